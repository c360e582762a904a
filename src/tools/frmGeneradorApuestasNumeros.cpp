/*
 * Lets the player mark numbers among the first V cells of a 90-cell grid, pick K, and write a
 * requested number of random K-number bets drawn from the marked ones to a bet file. The
 * constructor builds the controls, hides the cells beyond V and sets K through cboK_Click, which
 * also clears the marks. Every change of marks ends in Contar, which shows how many are marked and
 * how many K-bets they make. cmdGenerar_Click checks the inputs and asks for a path, and Generar
 * feeds GenerarApuestasNumeros into an EscritorApuestas while a label grows as the progress bar.
 * Draws use the seed from FijarSemilla if one was set, else a clock seed.
 */
#include "tools/frmGeneradorApuestasNumeros.h"

#include "basefile/EscritorApuestas.h"
#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "core/GeneradorAleatorio.h"
#include "tools/Fraccionar.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraducirFormulario.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

using namespace zephalin;

namespace {

// Full width in pixels of the progress label. Generar sets it to ANCHO_BARRA * hecho / total, so
// 250 of 1000 bets gives 75 pixels.
constexpr int ANCHO_BARRA = 300;

// Pairs object names with translation keys; cmdAlazar appears twice, once for its caption and once
// for its tooltip.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"lblTitTipoJuego", "TitTipoJuego.caption"},
    {"lblTitNumeros", "TitNumeros.caption"},
    {"imgININumeros", "ININumeros.ToolTipText"},
    {"imgALLNumeros", "ALLNumeros.ToolTipText"},
    {"lblNumeros", "Numeros.caption"},
    {"lblApuestas", "Apuestas.caption"},
    {"cmdAlazar", "Alazar.caption"},
    {"cmdAlazar", "Alazar.ToolTipText"},
    {"lbltitNumeroApuestas", "titNumeroApuestas.caption"},
    {"cmdGenerar", "Generar.caption"},
    {"cmdVolver", "Volver.caption"},
};

} // namespace

// V is clamped to 1..90 because the grid has 90 cells and every loop over it indexes lblNumero by
// up to V-1.
frmGeneradorApuestasNumeros::frmGeneradorApuestasNumeros(int kPrincipal, int numerosSeleccionables, const QString& idioma,
                                                         QWidget* padre)
    : DialogoSoloVolver(padre), V_(std::clamp(numerosSeleccionables, 1, 90)), idioma_(idioma)
{
    CrearControles();
    txtApuestas->setText(QStringLiteral("1"));
    // The bar starts empty, with zero width.
    lblProgressBar->setFixedWidth(0);
    // Only cells 1..V stay visible; with V = 49, cells 50..90 are hidden and are never counted or
    // drawn.
    for (int i = 0; i < 90; ++i) lblNumero[static_cast<std::size_t>(i)]->setVisible(i < V_);
    SeleccionarCeldas(lblNumero, false);
    const int i = cboK->findText(QString::number(kPrincipal));
    // cboK holds 2..12, so index 4 is "6". That is the fallback when the main window's K is not in
    // the list, and it matches the default tipoK_.
    cboK->setCurrentIndex(i >= 0 ? i : 4);
    // Called by hand because the activated signal fires only on a user's choice, not on
    // setCurrentIndex. It must run before the next lines read tipoK_.
    cboK_Click();
    // Item i means i+1 numbers to draw, which cmdAlazar_Click relies on.
    for (int n = 1; n <= V_; ++n) cboNumeros->addItem(QString::number(n));
    // With V below K there is no entry K: the last one, V, stands in.
    cboNumeros->setCurrentIndex(std::min(tipoK_, V_) - 1);
    TraducirFormulario(this, QStringLiteral("FGENERADORAPUESTASNUMEROS"), idioma_, TRADUCCIONES);
    BloquearBotonCerrar(this, true);
}

frmGeneradorApuestasNumeros::~frmGeneradorApuestasNumeros() = default;

// Returns the text for clave in the window's language, with texto given as the default.
QString frmGeneradorApuestasNumeros::Mensaje(const char* texto, const char* clave) const
{
    return MensajeEnIdioma(texto, clave, idioma_);
}

// Builds the window top to bottom: the K row, the number grid with its reset and select-all
// buttons, the counts and random pick, the count box, and the progress bar with its buttons. It
// then wires the signals.
void frmGeneradorApuestasNumeros::CrearControles()
{
    setObjectName(QStringLiteral("frmGeneradorApuestasNumeros"));
    setWindowTitle(QStringLiteral("GENERAR APUESTAS ALEATORIAS POR NUMERO"));
    auto* raiz = new QVBoxLayout(this);

    Picture2 = Nuevo<QFrame>(this, "Picture2");
    auto* k = new QHBoxLayout(Picture2);
    lblTitTipoJuego = Etiqueta(Picture2, "lblTitTipoJuego", QStringLiteral("Tipo de Juego (K) :"));
    cboK = Nuevo<QComboBox>(Picture2, "cboK");
    for (int n = 2; n <= 12; ++n) cboK->addItem(QString::number(n));
    k->addWidget(lblTitTipoJuego);
    k->addWidget(cboK);
    k->addStretch(1);
    raiz->addWidget(Picture2);

    picNumeros = Nuevo<QFrame>(this, "picNumeros");
    picNumeros->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(picNumeros);
    auto* cabecera = new QHBoxLayout();
    lblTitNumeros = Etiqueta(picNumeros, "lblTitNumeros", QStringLiteral("NUMEROS"));
    imgININumeros = Nuevo<QToolButton>(picNumeros, "imgININumeros");
    imgININumeros->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    imgININumeros->setToolTip(QStringLiteral("Inicializa todos los números"));
    imgALLNumeros = Nuevo<QToolButton>(picNumeros, "imgALLNumeros");
    imgALLNumeros->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    imgALLNumeros->setToolTip(QStringLiteral("Selecciona todos los números"));
    cabecera->addWidget(lblTitNumeros);
    cabecera->addStretch(1);
    cabecera->addWidget(imgININumeros);
    cabecera->addWidget(imgALLNumeros);
    panel->addLayout(cabecera);
    auto* rejilla = new QGridLayout();
    // Every click on a cell recounts at once.
    lblNumero = CrearRejillaNumeros(picNumeros, rejilla, FormaRejilla{}, [this](int) { Contar(); });
    panel->addLayout(rejilla);
    raiz->addWidget(picNumeros);

    Picture1 = Nuevo<QFrame>(this, "Picture1");
    auto* cuentas = new QGridLayout(Picture1);
    lblNumeros = Etiqueta(Picture1, "lblNumeros", QStringLiteral("Números"));
    lblTipoCombinacion = Etiqueta(Picture1, "lblTipoCombinacion", QStringLiteral("0"));
    lblApuestas = Etiqueta(Picture1, "lblApuestas", QStringLiteral("Apuestas"));
    lblApuestasIniciales = Etiqueta(Picture1, "lblApuestasIniciales", QStringLiteral("0"));
    // Room from the opening for every number of the game marked and for the
    // most bets a K of the list makes of them: nothing beside the counts
    // moves, and no count is cut, as the player marks numbers.
    qint64 masApuestas = 0;
    // Takes the largest C(V, K) over every K in the list. The label is then wide enough for any
    // count the player can reach.
    for (int i = 0; i < cboK->count(); ++i)
        masApuestas = std::max<qint64>(masApuestas, Combinaciones(V_, cboK->itemText(i).toInt()));
    ReservarAnchoEtiqueta(lblTipoCombinacion, {CuentaMasAncha(lblTipoCombinacion->fontMetrics(), V_)});
    ReservarAnchoEtiqueta(lblApuestasIniciales, {CuentaMasAncha(lblApuestasIniciales->fontMetrics(), masApuestas)});
    cuentas->addWidget(lblNumeros, 0, 0);
    cuentas->addWidget(lblTipoCombinacion, 0, 1);
    cuentas->addWidget(lblApuestas, 1, 0);
    cuentas->addWidget(lblApuestasIniciales, 1, 1);

    picAlAzar = Nuevo<QFrame>(this, "picAlAzar");
    auto* azar = new QHBoxLayout(picAlAzar);
    cmdAlazar = Nuevo<QPushButton>(picAlAzar, "cmdAlazar");
    cmdAlazar->setText(QStringLiteral("Azar"));
    cmdAlazar->setToolTip(QStringLiteral("Genera X números al azar"));
    cboNumeros = Nuevo<QComboBox>(picAlAzar, "cboNumeros");
    azar->addWidget(cmdAlazar);
    azar->addWidget(cboNumeros);
    auto* medio = new QHBoxLayout();
    medio->addWidget(Picture1);
    medio->addStretch(1);
    medio->addWidget(picAlAzar);
    raiz->addLayout(medio);

    auto* generar = new QHBoxLayout();
    lbltitNumeroApuestas = Etiqueta(this, "lbltitNumeroApuestas", QStringLiteral("Nº Apuestas a Generar :"));
    txtApuestas = Nuevo<QLineEdit>(this, "txtApuestas");
    // At most 8 digits, so at most 99,999,999 bets can be typed.
    txtApuestas->setMaxLength(8);
    InstalarFiltroTecla(txtApuestas, 1);
    generar->addWidget(lbltitNumeroApuestas);
    generar->addWidget(txtApuestas);
    generar->addStretch(1);
    raiz->addLayout(generar);

    picFondoProgressBar = Nuevo<QFrame>(this, "picFondoProgressBar");
    picFondoProgressBar->setFrameShape(QFrame::Box);
    // The frame is 4 pixels wider than the bar. The label sits at (2,2) with height 12, leaving a
    // 2-pixel border inside the 16-pixel frame.
    picFondoProgressBar->setFixedSize(ANCHO_BARRA + 4, 16);
    lblProgressBar = Etiqueta(picFondoProgressBar, "lblProgressBar", QString());
    lblProgressBar->setAutoFillBackground(true);
    lblProgressBar->setStyleSheet(QStringLiteral("background-color: #000080;"));
    lblProgressBar->setGeometry(2, 2, 0, 12);
    auto* pie = new QHBoxLayout();
    cmdGenerar = Nuevo<QPushButton>(this, "cmdGenerar");
    cmdGenerar->setText(QStringLiteral("&Generar"));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    pie->addWidget(picFondoProgressBar);
    pie->addStretch(1);
    pie->addWidget(cmdGenerar);
    pie->addWidget(cmdVolver);
    raiz->addLayout(pie);

    connect(cboK, &QComboBox::activated, this, [this] { cboK_Click(); });
    connect(imgININumeros, &QToolButton::clicked, this, [this] { imgININumeros_Click(); });
    connect(imgALLNumeros, &QToolButton::clicked, this, [this] { imgALLNumeros_Click(); });
    connect(cmdAlazar, &QPushButton::clicked, this, [this] { cmdAlazar_Click(); });
    connect(cmdGenerar, &QPushButton::clicked, this, [this] { cmdGenerar_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

// Looks only at the first V cells, so hidden cells never add to the count.
int frmGeneradorApuestasNumeros::ContarSeleccionados() const
{
    int n = 0;
    for (int i = 0; i < V_; ++i) n += lblNumero[static_cast<std::size_t>(i)]->Seleccionada() ? 1 : 0;
    return n;
}

// Shows the number marked and C(m, K) with grouped digits. For example, 10 marked with K = 6 shows
// 10 and 210.
void frmGeneradorApuestasNumeros::Contar()
{
    const int m = ContarSeleccionados();
    lblApuestasIniciales->setText(AgruparDigitos(Combinaciones(m, tipoK_)));
    lblTipoCombinacion->setText(QString::number(m));
}

void frmGeneradorApuestasNumeros::BorrarSeleccion()
{
    SeleccionarCeldas(lblNumero, false, V_);
    Contar();
}

// Changing K wipes the marks, so the counts are always for the current K.
void frmGeneradorApuestasNumeros::cboK_Click()
{
    tipoK_ = cboK->currentText().toInt();
    BorrarSeleccion();
}

void frmGeneradorApuestasNumeros::imgININumeros_Click() { BorrarSeleccion(); }

void frmGeneradorApuestasNumeros::imgALLNumeros_Click()
{
    SeleccionarCeldas(lblNumero, true, V_);
    Contar();
}

// A fixed seed is reused on every draw until it is changed.
uint32_t frmGeneradorApuestasNumeros::Semilla() const { return semilla_ ? *semilla_ : SemillaDelReloj(); }

// Clears the marks, then marks exactly q distinct numbers. Position 0 of v is unused, and
// positions 1..V hold 1..V. Each of the first q positions swaps with a drawn position, so v stays
// a permutation. Example with V = 5 and q = 2: drawing 4 gives [0,4,2,3,1,5], then drawing 2
// leaves v unchanged, so numbers 4 and 2 are marked.
void frmGeneradorApuestasNumeros::cmdAlazar_Click()
{
    BorrarSeleccion();
    std::vector<int> v(static_cast<std::size_t>(V_) + 1);
    std::iota(v.begin(), v.end(), 0);
    GeneradorAleatorio g(Semilla());
    const int q = cboNumeros->currentIndex() + 1;
    // The partner is drawn over all positions; swaps keep the first q distinct.
    for (int i = 1; i <= q; ++i) std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(g.Entre1Y(V_))]);
    // Number x lives in cell x-1.
    for (int i = 1; i <= q; ++i) lblNumero[static_cast<std::size_t>(v[static_cast<std::size_t>(i)] - 1)]->Seleccionar(true);
    Contar();
}

// Freezes every input while a file is written; the progress frame stays as it is.
void frmGeneradorApuestasNumeros::Habilitar(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{picNumeros, cmdGenerar, txtApuestas, cmdVolver, picAlAzar, cboK})
        w->setEnabled(si);
}

// The checks run in order, and each failure shows its error and returns before any path is asked
// for.
void frmGeneradorApuestasNumeros::cmdGenerar_Click()
{
    if (RechazarCajaNoNumerica(this, idioma_)) return;
    const int m = ContarSeleccionados();
    if (m < tipoK_) {
        MostrarErrorVentana(this, Mensaje("ERROR: Hay menos números marcados que números por apuesta (K)", "FPRINCIPAL0810"));
        return;
    }
    // Text that does not parse gives 0 from toLongLong, which the next test rejects.
    const int64_t pedidas = txtApuestas->text().trimmed().toLongLong();
    if (pedidas <= 0) {
        MostrarErrorVentana(this, Mensaje("ERROR: El número de apuestas a generar ha de ser mayor que 0", "FPRINCIPAL0811"));
        return;
    }
    // A set of m numbers makes only C(m, K) different bets. With 7 marked and K = 6, asking for 8
    // is refused and "(7)" is shown.
    if (pedidas > Combinaciones(m, tipoK_)) {
        MostrarErrorVentana(this, Mensaje("ERROR: Los números marcados no permiten tantas apuestas distintas",
                                          "FPRINCIPAL0812") +
                                      QStringLiteral(" (") + AgruparDigitos(Combinaciones(m, tipoK_)) + QLatin1Char(')'));
        return;
    }
    const QString ruta = ElegirRutaGuardar(this, FiltroFicherosApuestas(idioma_) + FiltroTodosLosArchivos(idioma_),
                                           Mensaje("Guardar Fichero", "FDIALOGOS0007"), QString(), QStringLiteral(".txt"), idioma_);
    // An empty path means the dialog was cancelled.
    if (ruta.isEmpty()) return;
    Generar(ruta);
}

// Collects the marked numbers in ascending order and reads the count from the box again, as
// cmdGenerar_Click left it.
void frmGeneradorApuestasNumeros::Generar(const QString& ruta)
{
    std::vector<uint8_t> numeros;
    for (int i = 0; i < V_; ++i)
        if (lblNumero[static_cast<std::size_t>(i)]->Seleccionada()) numeros.push_back(static_cast<uint8_t>(i + 1));
    const int64_t pedidas = txtApuestas->text().trimmed().toLongLong();
    Habilitar(false);
    lblProgressBar->setFixedWidth(0);
    EscritorApuestas escritor(tipoK_, FORMATO_BLANCOS, 0);
    // Built with a null pointer where the percentage window passes its stop flag.
    AnfitrionVentana progreso(static_cast<const int16_t*>(nullptr));
    progreso.AlAvance([this](long long hecho, long long total) {
        // Scales progress into the bar's pixel width, and keeps the width at 0 when the total is
        // 0.
        lblProgressBar->setFixedWidth(total > 0 ? static_cast<int>(ANCHO_BARRA * hecho / total) : 0);
    });
    escritor.CederAlEsperar(&progreso); // the window stays live while the disk works
    GeneradorAleatorio g(Semilla());
    // Starts as Detenido, so a file that fails to open counts as a failure.
    ResultadoGeneracion r = ResultadoGeneracion::Detenido;
    if (escritor.Abrir(ruta))
        r = GenerarApuestasNumeros(numeros, tipoK_, pedidas, g, [&](const uint8_t* a) { return escritor.Anadir(a); },
                                   &progreso);
    // Terminar runs only after a Correcto generation. Any other outcome, or a failed Terminar,
    // cancels the writer.
    const bool ok = r == ResultadoGeneracion::Correcto && escritor.Terminar();
    if (!ok) escritor.Cancelar();
    lblProgressBar->setFixedWidth(ok ? ANCHO_BARRA : 0);
    // Inputs come back before any message is shown.
    Habilitar(true);
    if (!ok) {
        MostrarErrorVentana(this, Mensaje("ERROR AL GUARDAR EL FICHERO", "FPRINCIPAL0012") + QStringLiteral(" (") +
                                      QDir::toNativeSeparators(ruta) + QStringLiteral(": ") + escritor.Error() +
                                      QLatin1Char(')'));
        return;
    }
    ServicioMensajes::Mostrar(this, Mensaje("Apuestas generadas: ", "FPRINCIPAL0813") + AgruparDigitos(pedidas));
}

// Leaves the dialog through Volver.
void frmGeneradorApuestasNumeros::cmdVolver_Click()
{
    SalirPorVolver();
}
