/*
 * Lets the player give each of the numbers 1..49 a percentage from its list, where item i holds i.
 * The player can save or load these percentages as a file. Each change updates the count of
 * numbers with a percentage and their sum, except while CargandoPorcentajes is set. Generar checks
 * the bet count and the sum, asks for a path, and runs GenerarApuestasPorcentajes, which fills the
 * first half of a 1000-step bar. GuardarApuestasSeis then writes the bets and takes the bar from
 * 500. detenido_ is shared by the Stop button and both phases. The dialog closes only through
 * Volver: closeEvent refuses any other close and reject does nothing.
 */
#include "tools/frmGeneradorApuestasXPorcentaje.h"

#include "core/AgruparDigitos.h"
#include "core/FiltrarTecla.h"
#include "core/GeneradorAleatorio.h"
#include "core/LeerEntero.h"
#include "tools/GeneradorPorcentajes.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesHerramientas.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zephalin;

namespace {
// Six bytes a bet plus the placement tables: 10 million bets stay near 150 MB.
constexpr int64_t MAXIMO_APUESTAS = 10'000'000;
}

// Builds the 49 lists and count labels, the count box, the bar, the note and the buttons, then
// wires the signals and translates the window.
frmGeneradorApuestasXPorcentaje::frmGeneradorApuestasXPorcentaje(EstadoTrabajo& estado, const QString& idioma, QWidget* padre)
    : QDialog(padre), estado_(estado), idioma_(idioma)
{
    setObjectName(QStringLiteral("frmGeneradorApuestasXPorcentaje"));
    setWindowTitle(QStringLiteral("GENERAR APUESTAS ALEATORIAS POR PORCENTAJES"));
    setModal(true);

    fraPorcentajes = Nuevo<QGroupBox>(this, "fraPorcentajes");
    fraPorcentajes->hide(); // while it is filled
    auto* rejilla = new QGridLayout;
    // Stays true while the lists are created and set to item 0; the change handler below returns
    // at once while it is set.
    CargandoPorcentajes = true;
    CrearListasPorcentaje(fraPorcentajes, rejilla, cboPorcentaje, lblNumeroFINAL);
    for (QComboBox* c : cboPorcentaje)
        c->setCurrentIndex(0);
    CargandoPorcentajes = false;
    lblEtqPorcentajesSeleccionados = Etiqueta(fraPorcentajes, "lblEtqPorcentajesSeleccionados",
                                              QStringLiteral("Porcentajes de Números Seleccionados"));
    lblTitNumeros = Etiqueta(fraPorcentajes, "lblTitNumeros", QStringLiteral("0"));
    lblTitSumaPorcentajesSeleccionados = Etiqueta(fraPorcentajes, "lblTitSumaPorcentajesSeleccionados",
                                                  QStringLiteral("Suma de % Seleccionados :"));
    lblSumaPorcentajes = Etiqueta(fraPorcentajes, "lblSumaPorcentajes", QStringLiteral("0"));
    cmdAbrirPorcentajes = BotonImagen(fraPorcentajes, "cmdAbrirPorcentajes", QStyle::SP_DialogOpenButton, QStringLiteral("Abrir"),
                                      QStringLiteral("Abrir Fichero de Porcentajes"));
    cmdGuardarPorcentajes = BotonImagen(fraPorcentajes, "cmdGuardarPorcentajes", QStyle::SP_DialogSaveButton,
                                        QStringLiteral("Guardar"), QStringLiteral("Guardar Fichero de Porcentajes"));
    imgININumeros = BotonImagen(fraPorcentajes, "imgININumeros", QStyle::SP_DialogResetButton, QStringLiteral("Inicializar"),
                                QStringLiteral("Inicializa todos los porcentajes"));
    auto* cuentas = new QGridLayout;
    cuentas->addWidget(lblEtqPorcentajesSeleccionados, 0, 0);
    cuentas->addWidget(lblTitNumeros, 0, 1);
    cuentas->addWidget(lblTitSumaPorcentajesSeleccionados, 1, 0);
    cuentas->addWidget(lblSumaPorcentajes, 1, 1);
    auto* imagenes = new QHBoxLayout;
    imagenes->addWidget(cmdAbrirPorcentajes);
    imagenes->addWidget(cmdGuardarPorcentajes);
    imagenes->addWidget(imgININumeros);
    imagenes->addStretch();
    auto* marco = new QVBoxLayout(fraPorcentajes);
    marco->addLayout(rejilla);
    marco->addLayout(cuentas);
    marco->addLayout(imagenes);

    lbltitNumeroApuestas = Etiqueta(this, "lbltitNumeroApuestas", QStringLiteral("Nº Apuestas a Generar :"));
    txtApuestas = Nuevo<QLineEdit>(this, "txtApuestas");
    // Eight digits match the upper bound of 99,999,999 that Generar reads with.
    txtApuestas->setMaxLength(8);
    txtApuestas->setMaximumWidth(110);
    txtApuestas->setAlignment(Qt::AlignRight);
    txtApuestas->setText(QStringLiteral("1"));
    InstalarFiltroTecla(txtApuestas, TECLA_SOLO_DIGITOS);
    picFondoProgressBar = Nuevo<QFrame>(this, "picFondoProgressBar");
    lblProgressBar = Nuevo<QProgressBar>(picFondoProgressBar, "lblProgressBar");
    lblProgressBar->setTextVisible(false);
    lblProgressBar->setValue(0);
    (new QVBoxLayout(picFondoProgressBar))->addWidget(lblProgressBar);
    lblNota = Etiqueta(this, "lblNota",
                       QStringLiteral("NOTAS : Pueden generarse apuestas repetidas. Se generarán apuestas sobre los 49 números respetando "
                                      "los % de los números seleccionados."));
    lblNota->setWordWrap(true);
    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = Nuevo<QPushButton>(this, nombre);
        b->setText(texto);
        // With autoDefault off, Enter in the count box does not press Generar or Volver.
        b->setAutoDefault(false);
        return b;
    };
    cmdGenerar = boton("cmdGenerar", QStringLiteral("&Generar"));
    cmdVolver = boton("cmdVolver", QStringLiteral("&Volver"));
    cmdDetener = boton("cmdDetener", QStringLiteral("&Detener"));
    // Stop is enabled only during a run, through Controles(false).
    cmdDetener->setEnabled(false);

    auto* g = new QVBoxLayout(this);
    g->addWidget(fraPorcentajes);
    auto* numero = new QHBoxLayout;
    numero->addWidget(lbltitNumeroApuestas);
    numero->addWidget(txtApuestas);
    numero->addWidget(picFondoProgressBar, 1);
    numero->addWidget(cmdDetener);
    g->addLayout(numero);
    g->addWidget(lblNota);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdGenerar);
    botones->addWidget(cmdVolver);
    g->addLayout(botones);

    for (QComboBox* c : cboPorcentaje)
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Skips the recount while lists are being filled.
            if (CargandoPorcentajes)
                return;
            lblTitNumeros->setText(QString::number(ContarNumerosConPorcentaje()));
            SumarPorcentajes(); // the sum follows each choice at once
        });
    connect(cmdAbrirPorcentajes, &QToolButton::clicked, this, &frmGeneradorApuestasXPorcentaje::AbrirPorcentajes);
    connect(cmdGuardarPorcentajes, &QToolButton::clicked, this, &frmGeneradorApuestasXPorcentaje::GuardarPorcentajes);
    connect(imgININumeros, &QToolButton::clicked, this, &frmGeneradorApuestasXPorcentaje::IniciarNumeros);
    connect(cmdGenerar, &QPushButton::clicked, this, &frmGeneradorApuestasXPorcentaje::Generar);
    connect(cmdVolver, &QPushButton::clicked, this, &frmGeneradorApuestasXPorcentaje::Volver);
    // A Stop is taken when pressed: one held until its release could come
    // after the file it was to keep had been replaced.
    connect(cmdDetener, &QPushButton::pressed, this, [this] { detenido_ = VERDADERO; });

    fraPorcentajes->show();
    // Sets the first count, since the handler did not run during construction.
    lblTitNumeros->setText(QString::number(ContarNumerosConPorcentaje()));
    // Some objects appear twice, once for the caption and once for the tooltip.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"lblEtqPorcentajesSeleccionados", "EtqPorcentajesSeleccionados.caption"},
        {"lblTitSumaPorcentajesSeleccionados", "TitSumaPorcentajesSeleccionados.caption"},
        {"cmdAbrirPorcentajes", "AbrirPorcentajes.ToolTipText"},
        {"cmdGuardarPorcentajes", "GuardarPorcentajes.ToolTipText"},
        {"imgININumeros", "ININumeros.ToolTipText"},
        {"lbltitNumeroApuestas", "titNumeroApuestas.caption"},
        {"lblNota", "Nota.caption"},
        {"cmdGenerar", "Generar.caption"},
        {"cmdVolver", "Volver.caption"},
        {"cmdDetener", "Detener.caption"},
        {"cmdAbrirPorcentajes", "AbrirPorcentajes.caption"},
        {"cmdGuardarPorcentajes", "GuardarPorcentajes.caption"},
        {"imgININumeros", "ININumeros.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FGENERADORAPUESTASPORCENTAJES"), idioma_, entradas);
    BloquearBotonCerrar(this, true);
}

QString frmGeneradorApuestasXPorcentaje::M(const char* defecto, const char* clave) const
{
    return MensajeEnIdioma(defecto, clave, idioma_);
}

// Counts lists at an index above 0; an empty list (-1) and 0 per cent do not count.
int frmGeneradorApuestasXPorcentaje::ContarNumerosConPorcentaje() const
{
    int n = 0;
    for (const QComboBox* c : cboPorcentaje)
        n += c->currentIndex() > 0 ? 1 : 0;
    return n;
}

// Sums the indices, reading -1 as 0. For example, lists at 10, 20 and 30 give 60.
void frmGeneradorApuestasXPorcentaje::SumarPorcentajes()
{
    int suma = 0;
    for (const QComboBox* c : cboPorcentaje)
        suma += std::max(c->currentIndex(), 0); // item i holds the value i
    lblSumaPorcentajes->setText(QString::number(suma));
}

// Each reset fires the handler, which updates the count; the sum is then set once more at the end.
void frmGeneradorApuestasXPorcentaje::IniciarNumeros()
{
    for (QComboBox* c : cboPorcentaje)
        c->setCurrentIndex(0);
    SumarPorcentajes();
}

// The callback's n is 1-based, so number n goes to list n-1, and the value becomes its index.
void frmGeneradorApuestasXPorcentaje::AbrirPorcentajes()
{
    // Item i of a list holds the value i.
    AbrirFicheroPorcentajes(
        this, [](int, const QString& campo) { return PorcentajeEntero(campo); },
        M("ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES DE LOS PORCENTAJES", "FPRINCIPAL0113"), idioma_,
        [this](int n, const QString& valor) { cboPorcentaje[n - 1]->setCurrentIndex(valor.toInt()); });
    SumarPorcentajes();
}

// Saves only numbers with a percentage above 0, keyed by number.
void frmGeneradorApuestasXPorcentaje::GuardarPorcentajes()
{
    ValoresPorcentajes valores;
    for (int n = 1; n <= 49; ++n)
        if (cboPorcentaje[n - 1]->currentIndex() > 0)
            valores[n] = cboPorcentaje[n - 1]->currentText();
    GuardarFicheroPorcentajes(this, valores, idioma_);
}

// Stop is enabled exactly while the other controls are disabled.
void frmGeneradorApuestasXPorcentaje::Controles(bool habilitados)
{
    for (QWidget* w : std::initializer_list<QWidget*>{fraPorcentajes, cmdGenerar, txtApuestas, cmdVolver})
        w->setEnabled(habilitados);
    cmdDetener->setEnabled(!habilitados);
}

void frmGeneradorApuestasXPorcentaje::Generar()
{
    // Accepts 1..99,999,999; an empty result shows the greater-than-zero warning.
    const auto N = LeerEntero(txtApuestas->text().trimmed().toStdString(), 1, 99'999'999);
    if (!N) {
        ServicioMensajes::Mostrar(this, M("ERROR: EL NUMERO DE APUESTAS A GENERAR HA DE SER MAYOR QUE 0", "FPRINCIPAL0946"),
                                  QMessageBox::Warning);
        return;
    }
    // For example, 12,000,000 passes the read but is refused here.
    if (*N > MAXIMO_APUESTAS) {
        MostrarErrorVentana(this, M("ERROR: SE PUEDEN GENERAR COMO MAXIMO ", "FPRINCIPAL0947") + AgruparDigitos(MAXIMO_APUESTAS) +
                                      M(" APUESTAS", "FPRINCIPAL0948"));
        return;
    }
    // Index 0 is unused, so porcentajes[n] belongs to number n.
    int16_t porcentajes[50] = {};
    int suma = 0;
    for (int n = 1; n <= 49; ++n) {
        porcentajes[n] = static_cast<int16_t>(std::max(cboPorcentaje[n - 1]->currentIndex(), 0));
        suma += porcentajes[n];
    }
    // Six numbers a bet: more than 600 per cent cannot be placed (checked
    // before the file is asked for, and again by the engine).
    if (suma > 600) {
        MostrarErrorVentana(this, M("ERROR: LA SUMA DE LOS PORCENTAJES NO PUEDE SUPERAR 600 (SEIS NUMEROS POR APUESTA)", "FPRINCIPAL0949"));
        return;
    }
    const QString ruta = ElegirRutaGuardar(this, FiltroFicherosApuestas(idioma_) + FiltroTodosLosArchivos(idioma_),
                                           M("Guardar Apuestas", "FDIALOGOS0008"), QString(), QStringLiteral(".txt"), idioma_);
    if (ruta.isEmpty())
        return;

    // Cleared before each run, so a Stop from an earlier run does not end this one at once.
    detenido_ = FALSO;
    Controles(false);
    lblProgressBar->setValue(0);
    ResultadoGeneradorPorcentajes r;
    {
        // The block ends the work lock and the progress host before saving begins.
        TrabajoEnCurso bloqueo(this);
        AnfitrionVentana anfitrion(&detenido_);
        anfitrion.AlAvance([this](long long hecho, long long total) {
            lblProgressBar->setMaximum(1000);
            // Generation uses half of a 1000-step bar. For example, 3 of 6 bets gives 250.
            lblProgressBar->setValue(total > 0 ? static_cast<int>(hecho * 500 / total) : 0);
        });
        // Every press draws afresh from the clock.
        GeneradorAleatorio azar(haySemilla_ ? semilla_ : SemillaDelReloj());
        // A fixed seed serves only the next run; later runs use the clock.
        haySemilla_ = false;
        r = GenerarApuestasPorcentajes(*N, porcentajes, azar, &anfitrion);
    }
    using Tipo = ResultadoGeneradorPorcentajes::Tipo;
    if (r.tipo == Tipo::Correcto) {
        // Hands over the bar and the value 500, since generation used 0..500 of the bar's 1000
        // steps.
        const ResultadoGuardarApuestas g =
            GuardarApuestasSeis(this, ruta, r.apuestas, estado_, &detenido_, lblProgressBar, cmdDetener, 500);
        // Controls come back before any message is shown.
        Controles(true);
        if (g.correcto) {
            lblProgressBar->setValue(lblProgressBar->maximum());
            const QString generadas = M("APUESTAS GENERADAS: ", "FPRINCIPAL0950") + AgruparDigitos(*N);
            // If Stop came too late to keep the old file, its notice comes first, followed by the
            // count.
            ServicioMensajes::Mostrar(this, g.detenidoTarde ? TextoDetenerTardio(ruta, idioma_) + QLatin1Char('\n') + generadas : generadas,
                                      QMessageBox::Information);
        } else if (!g.detenido) {
            MostrarErrorVentana(this, M("ERROR AL GUARDAR EL FICHERO", "FPRINCIPAL0012") + QLatin1Char('\n') + g.error);
        }
        return;
    }
    // A result that is neither of the two errors below shows no message.
    Controles(true);
    if (r.tipo == Tipo::SumaExcesiva)
        MostrarErrorVentana(this, M("ERROR: LA SUMA DE LOS PORCENTAJES NO PUEDE SUPERAR 600 (SEIS NUMEROS POR APUESTA)", "FPRINCIPAL0949"));
    else if (r.tipo == Tipo::NoCaben)
        MostrarErrorVentana(this, M("ERROR: CON ESTOS PORCENTAJES NO SE PUEDEN FORMAR APUESTAS DE SEIS NUMEROS DISTINTOS", "FPRINCIPAL0951"));
}

void frmGeneradorApuestasXPorcentaje::Volver()
{
    // Lets closeEvent accept the close that accept() starts.
    saliendo_ = true;
    accept();
}

// Passes the close on only when Volver set saliendo_; every other close is ignored.
void frmGeneradorApuestasXPorcentaje::closeEvent(QCloseEvent* e)
{
    if (saliendo_) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore(); // Volver is the only way out
}

// Escape, which calls reject in a QDialog, does nothing here.
void frmGeneradorApuestasXPorcentaje::reject() {}
