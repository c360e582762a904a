/*
 * Lets the player pick a guarantee row, a number format and, when raising a percentage, how many
 * bets to add. The constructor records the three working-state values it may change, builds the
 * controls and calls Cargar. Cargar fills both lists and keeps in filas_ the table row behind each
 * guarantee entry. cmdContinuar_Click writes the choice into the state, checks it and accepts.
 * reject and closeEvent put the recorded values back unless the window was accepted.
 */
#include "evaluation/frmOpcionesGuardarGarantias.h"

#include "core/LeerEntero.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zephalin {

namespace {

constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"lblTitFormatoNumero", "TitFormatoNumero.caption"},
    {"lblTitGuardarApuestas", "TitGuardarApuestas.caption"},
    // This label's key keeps a prefix, as language files have always written it.
    {"lblTitNumeroApuestas", "lblNumeroApuestas.caption"},
    {"cmdContinuar", "Continuar.caption"},
};

} // namespace

// The three values copied here are what a cancel restores; they are taken before Cargar or any
// click can change the state.
frmOpcionesGuardarGarantias::frmOpcionesGuardarGarantias(EstadoTrabajo& estado, const QString& idioma,
                                                         const ResultadoGarantias& tabla, const QString& formGarantias,
                                                         bool aumentar, QWidget* padre)
    : QDialog(padre), FormGarantias(formGarantias), estado_(estado), idioma_(idioma),
      aumentar_(aumentar), formatoAntes_(estado.FormatoNumero), tipoAntes_(estado.TipoGarantiaGuardar),
      aumentarAntes_(estado.NumeroApuestasAumentar)
{
    setObjectName(QStringLiteral("frmOpcionesGuardarGarantias"));
    setWindowTitle(QStringLiteral("Opciones"));
    setModal(true);
    auto* g = new QGridLayout(this);
    lblTitFormatoNumero = Etiqueta(this, "lblTitFormatoNumero", QStringLiteral("Formato :"));
    cboFormatoNumero = Nuevo<QComboBox>(this, "cboFormatoNumero");
    lblTitGuardarApuestas = Etiqueta(this, "lblTitGuardarApuestas", QStringLiteral("Guardar apuestas :"));
    cboTipoGarantia = Nuevo<QComboBox>(this, "cboTipoGarantia");
    lblTitNumeroApuestas = Etiqueta(this, "lblTitNumeroApuestas", QString::fromUtf8("Número apuestas :"));
    txtNumeroApuestas = Nuevo<QLineEdit>(this, "txtNumeroApuestas");
    txtNumeroApuestas->setText(QStringLiteral("0"));
    txtNumeroApuestas->setMaxLength(9);
    cmdContinuar = Nuevo<QPushButton>(this, "cmdContinuar");
    cmdContinuar->setText(QStringLiteral("&Continuar"));
    g->addWidget(lblTitFormatoNumero, 0, 0);
    g->addWidget(cboFormatoNumero, 0, 1);
    g->addWidget(lblTitGuardarApuestas, 1, 0);
    g->addWidget(cboTipoGarantia, 1, 1);
    g->addWidget(lblTitNumeroApuestas, 2, 0);
    g->addWidget(txtNumeroApuestas, 2, 1);
    g->addWidget(cmdContinuar, 3, 0, 1, 2);
    // The bets-to-add row is built in every case but shown only when raising, and only then does
    // Continuar check its value.
    lblTitNumeroApuestas->setVisible(aumentar);
    txtNumeroApuestas->setVisible(aumentar);
    InstalarFiltroTecla(txtNumeroApuestas, 1);
    connect(cmdContinuar, &QPushButton::clicked, this, [this] { cmdContinuar_Click(); });
    Cargar(tabla);
}

void frmOpcionesGuardarGarantias::Cargar(const ResultadoGarantias& tabla)
{
    for (const char* f : {"01020304nn ...", "01 02 03 04 nn ...", "01,02,03,04,nn, ...", "01-02-03-04-nn- ..."})
        cboFormatoNumero->addItem(QString::fromLatin1(f));
    const int K = tabla.K();
    // The comparison ignores case, so any casing of the caller's name picks the visible-rows
    // branch.
    const bool total = FormGarantias.toUpper() == QStringLiteral("FRMGARANTIASTOTAL");
    const QString si = QLatin1Char(' ') + MensajeEnIdioma("si ", "FGARANTIAS0011", idioma_);
    const QString apu = MensajeEnIdioma(" apu.", "FGARANTIAS0014", idioma_);
    if (total && K == 6) {
        // Only the rows the hits-of-M list leaves visible; the row of each
        // entry is kept, so a hidden row never shifts the choice.
        for (int r = FILAS_GARANTIAS - 1; r >= 0; --r) {
            if (!tabla.FilaVisible(r)) continue;
            // Drops everything up to the last '%' and the one character after it; the rest is kept
            // as the entry's hit description.
            const QString caption = tabla.lblPor[r]->text();
            cboTipoGarantia->addItem(caption.mid(caption.lastIndexOf(QLatin1Char('%')) + 2) + QStringLiteral(" - ") +
                                     tabla.lblApu[r]->text() + apu);
            filas_.push_back(r);
        }
    } else {
        // Entries run from K of K down to K - 6 (or 0), each on the next row down from the top.
        // With K = 4 that is five entries, "4 si 4" to "0 si 4", on the five highest rows.
        int r = FILAS_GARANTIAS - 1;
        for (int i = K; i >= std::max(K - 6, 0); --i, --r) {
            cboTipoGarantia->addItem(QString::number(i) + si + QString::number(K) + QStringLiteral(" - ") +
                                     tabla.lblApu[r]->text() + apu);
            filas_.push_back(r);
        }
    }
    // Entry 0 is always the top row listed. For the format below, a stored value of 7 clamps to 4
    // and so picks entry 1, and -1 picks entry 0.
    cboTipoGarantia->setCurrentIndex(0);
    // The fifth format of the general save options ("1 2 3 4 5 ...") has no
    // entry here: its nearest, the blank-separated one, is offered.
    cboFormatoNumero->setCurrentIndex(std::clamp<int>(estado_.FormatoNumero, 0, 4) == 4 ? 1
                                                                                         : std::clamp<int>(estado_.FormatoNumero, 0, 3));
    TraducirFormulario(this, QStringLiteral("FOPCIONESGUARDARGARANTIAS"), idioma_, TRADUCCIONES);
}

void frmOpcionesGuardarGarantias::cmdContinuar_Click()
{
    // When RechazarCajaNoNumerica refuses the window's input, nothing is written to the state.
    if (RechazarCajaNoNumerica(this, idioma_)) return;
    const int posicion = std::max(0, cboTipoGarantia->currentIndex());
    // The state is written before the checks below. An error return leaves the new values in place
    // until the window is accepted or cancelled, and a cancel restores them.
    estado_.FormatoNumero = static_cast<int16_t>(std::max(0, cboFormatoNumero->currentIndex()));
    // Derived from the entry's position, not its table row: entry 0 gives 16 and entry 2 gives 14,
    // even when hidden rows make the rows differ.
    estado_.TipoGarantiaGuardar = static_cast<int16_t>(16 - posicion);
    // A blank box is treated as 0, and text LeerEntero cannot read also falls back to 0.
    if (txtNumeroApuestas->text().trimmed().isEmpty()) txtNumeroApuestas->setText(QStringLiteral("0"));
    estado_.NumeroApuestasAumentar =
        static_cast<double>(LeerEntero(txtNumeroApuestas->text().toStdString(), 0, INT64_MAX).value_or(0));

    // The row's bets follow the last " - " of the entry, whatever words the
    // language puts around them.
    const QString entrada = cboTipoGarantia->currentText();
    const qsizetype guion = entrada.lastIndexOf(QStringLiteral(" - "));
    // For an entry such as "4 si 6 - 15 apu." the text after " - " is cut at the first blank,
    // giving "15". Without " - " the count is empty and reads as 0.
    const QString cuenta = guion < 0 ? QString() : entrada.mid(guion + 3).section(QLatin1Char(' '), 0, 0);
    const int64_t N = LeerEntero(cuenta.toStdString(), 0, INT64_MAX).value_or(0);
    const auto error = [this](const char* texto, const char* clave) {
        MostrarErrorVentana(this, MensajeEnIdioma(texto, clave, idioma_));
    };
    if (N == 0) {
        error("ERROR: HA ELEGIDO UNA OPCION DE GARANTIAS CON 0 APUESTAS", "FPRINCIPAL0048");
        return;
    }
    // filas_ has one row per entry. An empty list has empty text and was refused above, so -1 only
    // guards an index past filas_.
    const int fila = posicion < static_cast<int>(filas_.size()) ? filas_[static_cast<std::size_t>(posicion)] : -1;
    if (aumentar_) {
        // The top row counts the combinations that score K against a bet:
        // each is a bet of the system, and adding it would only repeat it.
        if (fila == FILAS_GARANTIAS - 1) {
            error("ERROR: LAS APUESTAS DE ESA OPCION DE GARANTIAS YA ESTAN EN EL SISTEMA: ELIJA UNA OPCION DE MENOS ACIERTOS",
                  "FPRINCIPAL1345");
            return;
        }
        if (estado_.NumeroApuestasAumentar == 0) {
            error("ERROR: HA ELEGIDO AUMENTAR 0 APUESTAS", "FPRINCIPAL0050");
            return;
        }
        // The count to add may equal the row's bets but not exceed them: a row of 15 accepts 15
        // and refuses 16.
        if (static_cast<double>(N) < estado_.NumeroApuestasAumentar) {
            error("ERROR: EL NUMERO DE APUESTAS INTRODUCIDO PARA AUMENTAR EL % ES MAYOR QUE LA OPCION DE GARANTIAS ELEGIDA",
                  "FPRINCIPAL0049");
            return;
        }
    }
    // Set only on this path, after every check has passed; aceptada_ keeps closeEvent from
    // restoring the state.
    FilaElegida = fila;
    aceptada_ = true;
    done(QDialog::Accepted);
}

void frmOpcionesGuardarGarantias::closeEvent(QCloseEvent* e)
{
    // After an accepted Continuar the values just written stay; any other close restores those the
    // constructor took.
    if (!aceptada_) {
        estado_.FormatoNumero = formatoAntes_;
        estado_.TipoGarantiaGuardar = tipoAntes_;
        estado_.NumeroApuestasAumentar = aumentarAntes_;
        FilaElegida = -1;
    }
    QDialog::closeEvent(e);
}

// Restores unconditionally, unlike closeEvent, and clears FilaElegida so the caller sees no
// choice.
void frmOpcionesGuardarGarantias::reject()
{
    // Esc, like the title bar, is a cancel.
    estado_.FormatoNumero = formatoAntes_;
    estado_.TipoGarantiaGuardar = tipoAntes_;
    estado_.NumeroApuestasAumentar = aumentarAntes_;
    FilaElegida = -1;
    QDialog::reject();
}

} // namespace zephalin
