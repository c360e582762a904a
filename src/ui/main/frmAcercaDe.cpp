/*
 * Builds the about dialog: three plain-text labels over a black field of 151 stars, with positions
 * kept in twips and drawn in pixels. The constructor places every star. A 16 ms timer calls
 * Avanzar, which moves each star right, places anew any star past the right edge, and asks for a
 * repaint that paintEvent draws. showEvent starts the timer unless a close has already stopped the
 * animation, and closeEvent stops it for good. A mouse release on the web label opens the web
 * address.
 */
#include "ui/main/frmAcercaDe.h"

#include "ui/ServicioEscritorio.h"
#include "ui/TraducirFormulario.h"
#include "ui/main/frmComprobarVersion.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace zephalin {

namespace {
// Every label of this window is built the same way: centred, grey on a dark band, and plain text,
// so a version or an address is never read as rich text.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("QLabel { background: #202020; color: #C0C0C0; padding: 4px; }"));
    return l;
}
} // namespace

frmAcercaDe::frmAcercaDe(const QString& idioma, QWidget* padre)
    : QDialog(padre)
    , azar_(SemillaDelReloj())
    , reloj_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmAcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de ..."));
    setModal(true);
    // The size must be fixed before the stars are placed below, because Colocar scales by
    // AnchoEscala() and AltoEscala(): here 420 × 15 = 6300 twips by 260 × 15 = 3900 twips.
    setFixedSize(420, 260);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    lblPrograma = Etiqueta(this, "lblPrograma", QStringLiteral("ZEPHALIN ") + frmComprobarVersion::VersionPrograma());
    lblFecha = Etiqueta(this, "lblFecha", QStringLiteral("(") + frmComprobarVersion::FechaPrograma() + QStringLiteral(")"));
    lblLinkNorvesta = Etiqueta(this, "lblLinkNorvesta", frmComprobarVersion::DireccionWeb());
    lblLinkNorvesta->setCursor(Qt::PointingHandCursor);
    lblLinkNorvesta->installEventFilter(this);
    QFont grande = lblPrograma->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    lblPrograma->setFont(grande);

    auto* capa = new QVBoxLayout(this);
    capa->addStretch();
    capa->addWidget(lblPrograma, 0, Qt::AlignHCenter);
    capa->addWidget(lblFecha, 0, Qt::AlignHCenter);
    capa->addStretch();
    capa->addWidget(lblLinkNorvesta, 0, Qt::AlignHCenter);

    // The table pairs object names with translation keys, which is why the labels above carry
    // object names.
    static const EntradaTraduccion tabla[] = {{"", "NombreForm.caption"}};
    TraducirFormulario(this, QStringLiteral("FACERCADE"), idioma, tabla);

    // Every star starts at a negative x, left of the field. The timer is only configured here;
    // showEvent is what starts it.
    for (int i = 0; i < NUMERO_ESTRELLAS; ++i) Colocar(i);
    reloj_->setInterval(16);
    connect(reloj_, &QTimer::timeout, this, &frmAcercaDe::Avanzar);
}

void frmAcercaDe::Colocar(int i)
{
    // x is negated, so the star enters from the left. y is scaled by the field's height in twips.
    // The radius, scaled by RadioMaximo, serves paintEvent as a pixel radius and Avanzar as a
    // speed.
    EstrellaX_[i] = static_cast<float>(-azar_.Siguiente() * AnchoEscala());
    EstrellaY_[i] = static_cast<float>(azar_.Siguiente() * AltoEscala());
    EstrellaRadio_[i] = static_cast<float>(azar_.Siguiente() * RadioMaximo);
}

void frmAcercaDe::Avanzar()
{
    if (AnimacionDetenida_) return;
    // The field lives in twips, where one step moves a star a fraction of a
    // pixel; a frame takes many steps so the drift is visible at screen rate.
    for (int paso = 0; paso < PASOS_POR_CUADRO; ++paso) {
        for (int i = 0; i < NUMERO_ESTRELLAS; ++i) {
            float x = EstrellaX_[i];
            if (x < -5) x += 10; // stars still far left come in faster
            // Speed grows with size. A star of radius 3 moves 3 / 5 = 0.6 twips per step, which is
            // 24 twips per frame over 40 steps, or 1.6 pixels at 15 twips a pixel.
            x += EstrellaRadio_[i] / static_cast<float>(DivisorVelocidad);
            if (x > AnchoEscala()) {
                // A star past the right edge is not moved further: it is placed anew off the left
                // side, and the loop skips storing x for it.
                Colocar(i);
                continue;
            }
            EstrellaX_[i] = x;
        }
    }
    update();
}

void frmAcercaDe::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::black);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0xC0, 0xC0, 0xC0));
    // Positions are divided from twips to pixels, but the radius is passed as it is stored, so it
    // is already in pixels.
    for (int i = 0; i < NUMERO_ESTRELLAS; ++i)
        pintor.drawEllipse(QPointF(EstrellaX_[i] / TWIPS_POR_PIXEL, EstrellaY_[i] / TWIPS_POR_PIXEL), EstrellaRadio_[i],
                           EstrellaRadio_[i]);
}

void frmAcercaDe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!AnimacionDetenida_) reloj_->start();
}

void frmAcercaDe::closeEvent(QCloseEvent* e)
{
    // The flag is set before the timer stops, so a later showEvent does not start the animation
    // again.
    AnimacionDetenida_ = true;
    reloj_->stop();
    QDialog::closeEvent(e);
}

bool frmAcercaDe::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == lblLinkNorvesta && e->type() == QEvent::MouseButtonRelease) {
        ServicioEscritorio::AbrirUrl(QUrl(frmComprobarVersion::DireccionWeb())); // a failure is of no consequence here
        // The release is consumed here, so the label never handles it as a click of its own.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

} // namespace zephalin
