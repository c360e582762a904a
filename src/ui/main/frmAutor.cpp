/*
 * Builds the author dialog from pictures it paints itself: an emblem in a label, and a rounded
 * Volver button in a normal and a lit version, both made once in the constructor. The dialog
 * filters the mouse events of the button label and of the panel around it. Entering or moving over
 * the button shows the lit pixmap, leaving it or moving over the rest of the panel restores the
 * normal one, and a release on the button accepts the dialog. The window is fixed to the size its
 * layout asks for.
 */
#include "ui/main/frmAutor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace zephalin {

// Boton is static, so both pixmaps can be painted in the initializer list before the rest of the
// window exists.
frmAutor::frmAutor(QWidget* padre)
    : QDialog(padre)
    , normal_(Boton(false))
    , resaltadoImagen_(Boton(true))
{
    setObjectName(QStringLiteral("frmAutor"));
    setWindowTitle(QStringLiteral("AUTOR"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Retrato());
    picICONOS = new QWidget(this);
    picICONOS->setObjectName(QStringLiteral("picICONOS"));
    picICONOS->setMouseTracking(true);
    picICONOS->installEventFilter(this);
    cmdVolver0 = new QLabel(picICONOS);
    cmdVolver0->setObjectName(QStringLiteral("cmdVolver0"));
    cmdVolver0->setPixmap(normal_);
    cmdVolver0->setCursor(Qt::PointingHandCursor);
    cmdVolver0->setMouseTracking(true);
    cmdVolver0->installEventFilter(this);
    auto* fila = new QHBoxLayout(picICONOS);
    fila->addStretch();
    fila->addWidget(cmdVolver0);
    fila->addStretch();

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Image1, 0, Qt::AlignHCenter);
    capa->addWidget(picICONOS);
    // The size is fixed only once the layout is filled, so sizeHint() already counts the 240-pixel
    // emblem and the button row.
    setFixedSize(sizeHint());
}

void frmAutor::Resaltar(bool si)
{
    // Mouse moves over the button arrive many times in a row. The early return keeps the pixmap
    // from being set again on each one.
    if (si == resaltado_) return;
    resaltado_ = si;
    cmdVolver0->setPixmap(si ? resaltadoImagen_ : normal_);
}

bool frmAutor::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == cmdVolver0) {
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) Resaltar(true);
        if (e->type() == QEvent::Leave) Resaltar(false);
        if (e->type() == QEvent::MouseButtonRelease) {
            // The release is consumed after the dialog is accepted, so nothing else handles it.
            accept();
            return true;
        }
    } else if (objeto == picICONOS && (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)) {
        // A label takes no mouse moves, so those over the button reach the
        // panel too: only the panel's own room turns the highlight off.
        const QPoint donde = e->type() == QEvent::MouseMove
                                 ? static_cast<QMouseEvent*>(e)->position().toPoint()
                                 : static_cast<QEnterEvent*>(e)->position().toPoint();
        // Both values are in the panel's coordinates: the position comes from the panel's own
        // event, and the button's geometry is relative to its parent, which is the panel.
        if (!cmdVolver0->geometry().contains(donde)) Resaltar(false);
    }
    return QDialog::eventFilter(objeto, e);
}

QPixmap frmAutor::Retrato()
{
    // An abstract emblem drawn here, not a photograph: a lit sphere with the
    // program's initial over a dark gradient.
    QPixmap img(240, 240);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 240);
    fondo.setColorAt(0, QColor(20, 24, 60));
    fondo.setColorAt(1, Qt::black);
    p.fillRect(img.rect(), fondo);
    // Placing the focal point up and to the left of the centre gives the sphere its lit spot; the
    // disc itself is centred and 90 pixels in radius.
    QRadialGradient esfera(QPointF(100, 95), 110, QPointF(80, 70));
    esfera.setColorAt(0, QColor(250, 220, 120));
    esfera.setColorAt(0.6, QColor(200, 110, 30));
    esfera.setColorAt(1, QColor(60, 20, 10));
    p.setBrush(esfera);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(120, 120), 90, 90);
    QFont letra(QStringLiteral("DejaVu Sans"), 72, QFont::Bold);
    p.setFont(letra);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Z"));
    return img;
}

QPixmap frmAutor::Boton(bool resaltado)
{
    QPixmap img(96, 32);
    // The pixmap is filled transparent first because the rounded corners leave pixels the painter
    // never touches.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(resaltado ? QColor(230, 180, 60) : QColor(90, 90, 90));
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawRoundedRect(QRectF(1, 1, 94, 30), 8, 8);
    p.setPen(resaltado ? Qt::black : Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Volver"));
    return img;
}

} // namespace zephalin
