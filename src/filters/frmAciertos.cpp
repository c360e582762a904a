/*
 * Builds the modal picker of hit counts 0..12 as thirteen clickable labels in rows of seven, with
 * select-all, clear and "&Volver" buttons. A label click or a button writes 1 or 0 straight into
 * the caller's buffer, and Pintar then redraws every label from that buffer, so the buffer is the
 * only state and nothing is copied back on exit. The constructor paints once before the captions
 * are translated. Every way out ("&Volver", Esc through reject, the title bar through closeEvent)
 * ends in tryLeave, which sets saliendo_ and accepts.
 */
#include "filters/frmAciertos.h"

#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"
#include "ui/main/CeldaNumero.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace zephalin {

namespace {

// Three looks: a chosen count is dark, an offered but unchosen count is white, and a count outside
// the offered range is greyed.
const QString ESTILO_ELEGIDO = QStringLiteral("QLabel { background-color: #404040; color: #FFFFFF; border: 1px solid #404040; }");
const QString ESTILO_LIBRE = QStringLiteral("QLabel { background-color: #FFFFFF; color: #000000; border: 1px solid #404040; }");
const QString ESTILO_APAGADO = QStringLiteral("QLabel { background-color: #FFFFFF; color: #A0A0A0; border: 1px solid #C0C0C0; }");

} // namespace

frmAciertos::frmAciertos(Tabla<uint8_t, 91>& buffer, int minimo, int maximo, const QString& idioma, QWidget* padre)
    : QDialog(padre), buffer_(buffer)
{
    setObjectName(QStringLiteral("frmAciertos"));
    setWindowTitle(QStringLiteral("ACIERTOS"));
    setModal(true);
    // Both ends are clamped into 0..12, the labels that exist, and the maximum is never below the
    // minimum, so the range is never empty: minimo 5 with maximo 3 gives 5..5, and maximo 20 gives
    // 12.
    MinimoAcierto = static_cast<int16_t>(std::clamp(minimo, 0, 12));
    MaximoAcierto = static_cast<int16_t>(std::clamp(maximo, static_cast<int>(MinimoAcierto), 12));

    auto* g = new QGridLayout(this);
    for (int c = 0; c <= 12; ++c) {
        auto* l = new EtiquetaPulsable(this);
        l->setObjectName(QStringLiteral("lblAciertos%1").arg(c));
        l->setText(QString::number(c));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(32, 28);
        lblAciertos[static_cast<std::size_t>(c)] = l;
        // Count c goes to row c / 7, column c % 7: 0..6 fill the first row and 7..12 the second,
        // so 9 lands at row 1, column 2, leaving row 2 for the buttons.
        g->addWidget(l, c / 7, c % 7);
        connect(l, &EtiquetaPulsable::pulsada, this, [this, c] { Alternar(c); });
    }
    imgTodos = Nuevo<QToolButton>(this, "imgTodos");
    imgTodos->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    imgTodos->setToolTip(QStringLiteral("Selecciona todos los aciertos"));
    imgNinguno = Nuevo<QToolButton>(this, "imgNinguno");
    imgNinguno->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    imgNinguno->setToolTip(QStringLiteral("Inicializa todos los aciertos"));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    cmdVolver->setAutoDefault(false);
    g->addWidget(imgTodos, 2, 0);
    g->addWidget(imgNinguno, 2, 1);
    g->addWidget(cmdVolver, 2, 3, 1, 4);
    g->setSizeConstraint(QLayout::SetFixedSize);

    connect(imgTodos, &QToolButton::clicked, this, [this] { ElegirTodos(true); });
    connect(imgNinguno, &QToolButton::clicked, this, [this] { ElegirTodos(false); });
    connect(cmdVolver, &QPushButton::clicked, this, &frmAciertos::tryLeave);

    Pintar();
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"imgNinguno", "Ninguno.ToolTipText"},
        {"imgTodos", "Todos.ToolTipText"},
    };
    TraducirFormulario(this, QStringLiteral("FACIERTOS"), idioma, entradas);
}

void frmAciertos::OcultarCero() { lblAciertos[0]->hide(); }

void frmAciertos::Pintar()
{
    for (int c = 0; c <= 12; ++c) {
        auto* l = lblAciertos[static_cast<std::size_t>(c)];
        const bool ofrecido = Ofrecido(c);
        l->setEnabled(ofrecido);
        // Being outside the range decides first, so a stored 1 outside
        // MinimoAcierto..MaximoAcierto is drawn greyed, not dark.
        l->setStyleSheet(!ofrecido ? ESTILO_APAGADO : Elegido(c) ? ESTILO_ELEGIDO : ESTILO_LIBRE);
    }
}

void frmAciertos::Alternar(int c)
{
    if (!Ofrecido(c)) return;
    // Any value other than 1 reads as not chosen, so a stored 2 becomes 1 on the first click.
    buffer_[static_cast<std::size_t>(c)] = Elegido(c) ? 0 : 1;
    Pintar();
}

void frmAciertos::ElegirTodos(bool si)
{
    // Only the offered counts are written; flags outside the range keep whatever they held.
    for (int c = MinimoAcierto; c <= MaximoAcierto; ++c) buffer_[static_cast<std::size_t>(c)] = si ? 1 : 0;
    Pintar();
}

bool frmAciertos::tryLeave()
{
    // The flag is set before accept, so a close event arriving while leaving goes straight through
    // closeEvent instead of being turned back into tryLeave.
    saliendo_ = true;
    accept();
    return true;
}

void frmAciertos::closeEvent(QCloseEvent* e)
{
    if (saliendo_) {
        QDialog::closeEvent(e);
        return;
    }
    // A title-bar close is refused and rerouted, so it leaves the same way "&Volver" does.
    e->ignore();
    tryLeave();
}

// Esc lands here; routing it through tryLeave means the dialog ends accepted on every exit.
void frmAciertos::reject() { tryLeave(); }

} // namespace zephalin
