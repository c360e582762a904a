/*
 * Shows and edits the reduction options kept in the shared EstadoTrabajo's Reduccion record, in a
 * modal dialog. The constructor builds and wires the controls, then Cargar copies the record into
 * them and translates the captions. ElegirTipo switches between the percentage inputs and the
 * bet-count inputs. Every exit goes through tryLeave: with guardar it reads the controls back into
 * the record and accepts; otherwise it rejects and leaves the record as Cargar left it. The
 * saliendo_ flag lets closeEvent tell a close started by tryLeave from one started by the user.
 */
#include "reduction/frmReduccion.h"

#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/TraducirFormulario.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace zephalin;

namespace {

// A box's value; `vacio` when its trimmed text is empty.
int64_t ValorCaja(const QLineEdit* caja, int64_t vacio, int64_t maximo)
{
    // Surrounding blanks are ignored, so " 42 " reads as 42 and a box of spaces counts as empty.
    const QString texto = caja->text().trimmed();
    if (texto.isEmpty()) return vacio;
    // LeerEntero is given the range 0 to maximo. A text it returns no value for also falls back to
    // vacio, the same as an empty box.
    return LeerEntero(texto.toStdString(), 0, maximo).value_or(vacio);
}

} // namespace

frmReduccion::frmReduccion(EstadoTrabajo& estado, const QString& idioma, QWidget* padre)
    : QDialog(padre), estado_(estado), idioma_(idioma)
{
    setObjectName(QStringLiteral("frmReduccion"));
    setWindowTitle(QStringLiteral("Opciones de Reducción"));
    setModal(true);

    auto* g = new QGridLayout(this);
    lblTipo = Etiqueta(this, "lblTipo", QStringLiteral("Tipo :"));
    cboTipoReduccion = Nuevo<QComboBox>(this, "cboTipoReduccion");
    lblMetodo = Etiqueta(this, "lblMetodo", QStringLiteral("Método :"));
    cboMetodo = Nuevo<QComboBox>(this, "cboMetodo");
    cboMetodo->addItems({QStringLiteral("Fast"), QStringLiteral("Optimus")});
    optTipo[1] = Nuevo<QRadioButton>(this, "optTipo1");
    optTipo[1]->setText(QStringLiteral("Porcentaje"));
    txtPorcentaje = Nuevo<QLineEdit>(this, "txtPorcentaje");
    txtPorcentaje->setMaxLength(3);
    txtPorcentaje->setText(QStringLiteral("100"));
    cmdPorcentaje = Nuevo<QPushButton>(this, "cmdPorcentaje");
    cmdPorcentaje->setText(QStringLiteral("%"));
    cmdPorcentaje->setToolTip(QStringLiteral("Inicializa a 100 el %"));
    // With autoDefault off, pressing Enter in a box does not press this button.
    cmdPorcentaje->setAutoDefault(false);
    // This radio button has no text of its own. lblNApuestas, in the cell beside it, serves as its
    // caption.
    optTipo[0] = Nuevo<QRadioButton>(this, "optTipo0");
    lblNApuestas = Etiqueta(this, "lblNApuestas", QStringLiteral("Nº de Apuestas"));
    txtNColumnas = Nuevo<QLineEdit>(this, "txtNColumnas");
    txtNColumnas->setMaxLength(8);
    txtNColumnas->setText(QStringLiteral("1"));
    lblApuestasExactas = Etiqueta(this, "lblApuestasExactas", QStringLiteral("Generar Número de Apuestas Exactas"));
    chkApuestasExactas = Nuevo<QCheckBox>(this, "chkApuestasExactas");
    lblCiclos = Etiqueta(this, "lblCiclos", QStringLiteral("Ciclos"));
    chkActivarCiclos = Nuevo<QCheckBox>(this, "chkActivarCiclos");
    chkActivarCiclos->setToolTip(QStringLiteral("Activa y desactiva los ciclos en la reducción"));
    lblAleatorio = Etiqueta(this, "lblAleatorio", QStringLiteral("Aleatorio"));
    chkAleatorio = Nuevo<QCheckBox>(this, "chkAleatorio");
    chkAleatorio->setToolTip(QStringLiteral("Activa y desactiva el modo aleatorio de reducción"));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    cmdVolver->setAutoDefault(false);

    // The boxes without text of their own keep the size of their indicator.
    for (QWidget* w : {static_cast<QWidget*>(optTipo[0]), static_cast<QWidget*>(chkApuestasExactas),
                       static_cast<QWidget*>(chkActivarCiclos), static_cast<QWidget*>(chkAleatorio)})
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    g->addWidget(lblTipo, 0, 0);
    g->addWidget(cboTipoReduccion, 0, 1, 1, 2);
    g->addWidget(lblMetodo, 1, 0);
    g->addWidget(cboMetodo, 1, 1, 1, 2);
    g->addWidget(optTipo[1], 2, 0);
    g->addWidget(txtPorcentaje, 2, 1);
    g->addWidget(cmdPorcentaje, 2, 2);
    g->addWidget(optTipo[0], 3, 0);
    g->addWidget(lblNApuestas, 3, 1);
    g->addWidget(txtNColumnas, 3, 2);
    g->addWidget(chkApuestasExactas, 4, 0);
    g->addWidget(lblApuestasExactas, 4, 1, 1, 2);
    g->addWidget(chkActivarCiclos, 5, 0);
    g->addWidget(lblCiclos, 5, 1);
    g->addWidget(chkAleatorio, 6, 0);
    g->addWidget(lblAleatorio, 6, 1);
    g->addWidget(cmdVolver, 7, 0, 1, 3);

    auto* grupo = new QButtonGroup(this);
    grupo->addButton(optTipo[0], 0);
    grupo->addButton(optTipo[1], 1);
    // idClicked fires only on user clicks, while toggled also catches setChecked from code. A user
    // click therefore runs ElegirTipo twice, which changes nothing because it only sets enabled
    // and checked states.
    connect(grupo, &QButtonGroup::idClicked, this, &frmReduccion::ElegirTipo);
    connect(optTipo[0], &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirTipo(0); });
    connect(optTipo[1], &QRadioButton::toggled, this, [this](bool si) { if (si) ElegirTipo(1); });
    connect(cmdPorcentaje, &QPushButton::clicked, this, [this] { txtPorcentaje->setText(QStringLiteral("100")); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { tryLeave(true); });
    InstalarFiltroTecla(txtPorcentaje, TECLA_SOLO_DIGITOS);
    InstalarFiltroTecla(txtNColumnas, TECLA_SOLO_DIGITOS);

    BloquearBotonCerrar(this, true);
    // Cargar runs last because it fills and translates controls that must already exist.
    Cargar(idioma);
}

void frmReduccion::Cargar(const QString& idioma)
{
    const int K = estado_.TipoK;
    auto& op = estado_.Reduccion;
    cboTipoReduccion->clear();
    // Builds up to five entries, stopping before the count would fall below 1, and each item's
    // index is the stored TipoReduccion. For K=6 the list reads "6 (n)" down to "2 (n-4)"; for K=3
    // it is "3 (n)", "2 (n-1)", "1 (n-2)".
    for (int i = 0; i <= 4 && K - i >= 1; ++i)
        cboTipoReduccion->addItem(QString::number(K - i) + (i == 0 ? QStringLiteral(" (n)") : QString(QStringLiteral(" (n-") + QString::number(i) + QStringLiteral(")"))));
    // Any stored Metodo other than 0 shows as Optimus.
    cboMetodo->setCurrentIndex(op.Metodo == 0 ? 0 : 1);
    // A stored index past the list's end lands on the last item. For example, TipoReduccion 4 with
    // K=3 selects index 2.
    cboTipoReduccion->setCurrentIndex(std::clamp<int>(op.TipoReduccion, 0, cboTipoReduccion->count() - 1));
    txtPorcentaje->setText(QString::number(op.Porcentaje));
    txtNColumnas->setText(QString::number(op.NuApuestas));
    // The exact-bets option exists only for K=6. For any other K the stored flag is cleared here,
    // so it stays 0 even if the dialog is then left with Esc.
    if (K != 6) {
        lblApuestasExactas->hide();
        chkApuestasExactas->hide();
        op.ApuestasExactas = 0;
    }
    chkApuestasExactas->setChecked(op.ApuestasExactas != 0);
    chkActivarCiclos->setChecked(op.ActivarCiclos != 0);
    chkAleatorio->setChecked(op.Aleatorio != 0);
    // A stored 1 selects the bet-count button (index 0); any other value selects the percentage
    // button.
    const int tipo = op.ActivarNumeroApuestas == 1 ? 0 : 1;
    optTipo[tipo]->setChecked(true);
    ElegirTipo(tipo); // the handler runs even when the option was already set

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTipo", "Tipo.caption"},
        {"lblNApuestas", "NApuestas.caption"},
        {"lblCiclos", "Ciclos.caption"},
        {"lblAleatorio", "Aleatorio.caption"},
        {"cmdPorcentaje", "Porcentaje.ToolTipText"},
        {"chkActivarCiclos", "ActivarCiclos.ToolTipText"},
        {"chkAleatorio", "Aleatorio.ToolTipText"},
        {"lblApuestasExactas", "ApuestasExactas.caption"},
        {"lblMetodo", "Metodo.caption"},
        {"optTipo1", "TipoPorcentaje.caption"},
    };
    // Captions and tooltips are looked up in the "FREDUCCION" section for the chosen language.
    TraducirFormulario(this, QStringLiteral("FREDUCCION"), idioma, entradas);
}

void frmReduccion::ElegirTipo(int indice)
{
    // Index 0 is bet-count mode, which enables the count box and the exact-bets box. Index 1 is
    // percentage mode, which enables the percentage box and its reset button.
    const bool numero = indice == 0;
    txtNColumnas->setEnabled(numero);
    txtPorcentaje->setEnabled(!numero);
    cmdPorcentaje->setEnabled(!numero);
    chkApuestasExactas->setEnabled(numero);
    // Exact bets belong only to bet-count mode, so switching to percentage also unchecks the box.
    if (!numero) chkApuestasExactas->setChecked(false);
}

bool frmReduccion::tryLeave(bool guardar)
{
    // The check runs only when saving. If it refuses, false is returned with saliendo_ still
    // false, so later closes still take the normal route.
    if (guardar && RechazarCajaNoNumerica(this, idioma_)) return false;
    // Set before accept or reject, so any closeEvent reaching the window from here on goes to
    // QDialog instead of starting another tryLeave.
    saliendo_ = true;
    if (!guardar) {
        // QDialog::reject is called by name because this class's reject calls tryLeave(false),
        // which would loop back here.
        QDialog::reject();
        return true;
    }
    auto& op = estado_.Reduccion;
    // A combo with no selection reports -1, which is stored as 0.
    op.TipoReduccion = static_cast<int16_t>(std::max(cboTipoReduccion->currentIndex(), 0));
    op.Metodo = static_cast<int16_t>(std::max(cboMetodo->currentIndex(), 0));
    // An empty or unreadable box stores 100. The 0 to 999 range fits in int16_t.
    op.Porcentaje = static_cast<int16_t>(ValorCaja(txtPorcentaje, 100, 999));
    // An empty or unreadable box stores 1. 99999999 fits in int32_t.
    op.NuApuestas = static_cast<int32_t>(ValorCaja(txtNColumnas, 1, 99999999));
    op.ActivarCiclos = chkActivarCiclos->isChecked() ? 1 : 0;
    op.ApuestasExactas = chkApuestasExactas->isChecked() ? 1 : 0;
    op.Aleatorio = chkAleatorio->isChecked() ? 1 : 0;
    // Writes 1 for bet-count mode, matching the test Cargar uses to pick the radio button.
    op.ActivarNumeroApuestas = optTipo[0]->isChecked() ? 1 : 0;
    accept();
    return true;
}

void frmReduccion::closeEvent(QCloseEvent* e)
{
    if (saliendo_) {
        QDialog::closeEvent(e);
        return;
    }
    // A close from the title bar is ignored here and turned into a rejection through
    // tryLeave(false).
    e->ignore();
    tryLeave(false);
}

// Esc reaches reject, so it also leaves through tryLeave(false) without writing the options.
void frmReduccion::reject() { tryLeave(false); }
