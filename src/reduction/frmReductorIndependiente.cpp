/*
 * Reduces a set of candidate bets on its own, in a modal window. The candidates are either every
 * K-combination of the numbers picked on a 90-cell grid, or the bets of a file imported by
 * cmdDesdeFichero_Click. cmdReducir_Click checks the input and locks the controls. Reducir then
 * builds OpcionesIndependiente from the boxes, sizes the combinatorial tables in the shared
 * EstadoTrabajo and calls ReducirIndependiente. That call gets an AnfitrionVentanaIndependiente,
 * which paints stages, progress, cycles and each new best into the window, and which is given
 * ReduccionDetenida_, the flag cmdStop sets. The result is kept in SistemaReducido_ with
 * mejorNumero_ rows. GuardarMejorReduccion writes it as text, either to a file the player picks or
 * to a report file that is then opened in an editor. The handlers keep candidatas_,
 * NumApuestasIniciales_, ApuestasDesdeFichero_ and TipoKReductor_ in step with what the window
 * shows.
 */
#include "reduction/frmReductorIndependiente.h"

#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "io/GuardarFichero.h"
#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "core/VaciarConAvance.h"
#include "io/CarpetaPrograma.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "lang/Idioma.h"
#include "reduction/ControlesReductor.h"
#include "reduction/Independiente.h"
#include "reduction/RangoCombinaciones.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "io/InformeTexto.h"
#include "ui/AbrirEnEditor.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"
#include "ui/SitioFijo.h"
#include "ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <stdexcept>

using namespace zephalin;

namespace {

// The width in pixels of the progress bar's frame. FijarBarra scales the green label to it, so 50%
// paints 125 pixels.
constexpr int ANCHO_BARRA = 250;

QString Digitos(int64_t valor)
{
    // Plain decimal text with no digit grouping, used for cycle numbers and percentages.
    return QString::number(valor);
}

// The number typed in a digits-only box; `vacio` when it is empty.
int64_t LeerCaja(QLineEdit* caja, int64_t vacio)
{
    const QString texto = caja->text().trimmed();
    if (texto.isEmpty()) return vacio;
    // Unlike an empty box, which gives vacio, a text LeerEntero returns no value for gives 0.
    return LeerEntero(texto.toStdString(), 0, INT64_MAX).value_or(0);
}

// cmdAlazar appears twice, once for its caption and once for its tooltip. Cargar hands the whole
// table to TraducirFormulario.
const EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"imgININumeros", "ININumeros.ToolTipText"},
    {"imgALLNumeros", "ALLNumeros.ToolTipText"},
    {"cmdAlazar", "Alazar.Caption"},
    {"cmdAlazar", "Alazar.ToolTipText"},
    {"cmdStop", "Stop.ToolTipText"},
    {"cmdReducir", "Reducir.Caption"},
    {"cmdGuardarASCII", "GuardarASCII.Caption"},
    {"cmdVerBlocNotas", "VerBlocNotas.Caption"},
    {"cmdVolver", "Volver.Caption"},
    {"chkActivarCiclos", "ActivarCiclos.ToolTipText"},
    {"chkAleatorio", "Aleatorio.ToolTipText"},
    {"lblTitCiclos", "TitCiclos.Caption"},
    {"lblTitAleatorio", "TitAleatorio.Caption"},
    {"lblTitMejorReduccion", "TitMejorReduccion.Caption"},
    {"lblTitTipoReduccion", "TitTipoReduccion.Caption"},
    {"lblTitTipoJuego", "TitTipoJuego.Caption"},
    {"lblTitNumeros", "TitNumeros.Caption"},
    {"lblTitApuestas", "TitApuestas.Caption"},
    {"lbltituloProgress", "tituloProgress.Caption"},
    {"lblTitMetodo", "TitMetodo.caption"},
    {"lblTitPorcentaje", "TitPorcentaje.caption"},
    {"lblTitAldirecto", "TitAldirecto.caption"},
    {"lblTitDesdeFichero", "TitDesdeFichero.caption"},
    {"cmdDesdeFichero", "DesdeFichero.ToolTipText"},
    {"imgINICombinacion", "INICombinacion.ToolTipText"},
    {"lblTitSemilla", "TitSemilla.Caption"},
    {"Label3", "Label3.caption"},
    {"lblCiclos", "Ciclos.caption"},
};

} // namespace

// The window as the engine's host: progress into the panel, every new best
// into txtMejorReduccion, and the stop button through the shared runner.
class AnfitrionVentanaIndependiente : public AnfitrionIndependiente {
public:
    // ventana_ is given the address of the window's ReduccionDetenida_, which cmdStop sets to
    // VERDADERO. Ceder is answered by that runner.
    explicit AnfitrionVentanaIndependiente(frmReductorIndependiente& v) : v_(v), ventana_(&v.ReduccionDetenida_) {}

    // The panel and its stop button show now, before any work.
    void Empezar() { ventana_.Empezar(); }
    bool Ceder() override { return ventana_.Ceder(); }
    void Avance(long long hecho, long long total) override
    {
        // Integer percent of the work done. For example, 37 of 120 gives 30; a total of 0 gives 0.
        v_.FijarBarra(total > 0 ? static_cast<int>(hecho * 100 / total) : 0);
    }
    void Etapa(EtapaIndependiente etapa) override
    {
        // Each stage starts its bar from the left (the tables' set-up fills it).
        v_.FijarBarra(0);
        switch (etapa) {
        case EtapaIndependiente::Posicionando:
            v_.lbltituloProgress->setText(v_.Mensaje("Posicionando ...", "FPRINCIPAL0087"));
            break;
        case EtapaIndependiente::Analizando:
            v_.lbltituloProgress->setText(v_.Mensaje("Analizando ...", "FPRINCIPAL0028"));
            v_.lblCiclos->setText(v_.Mensaje("Ciclo actual: ", "FPRINCIPAL0098"));
            break;
        case EtapaIndependiente::Reduciendo:
            v_.lbltituloProgress->setText(v_.Mensaje("Reduciendo ...", "FPRINCIPAL0087"));
            break;
        }
    }
    // Shows the count chosen so far and its percent. For example, 1234 at 40 reads "1234 (40%)",
    // and the bar moves to 40.
    void Eleccion(int32_t elegidas, int porcentaje) override
    {
        v_.FijarBarra(porcentaje);
        v_.lblEtiquetaVerde->setText(Digitos(elegidas) + QStringLiteral(" (") + Digitos(porcentaje) +
                                     QStringLiteral("%)"));
    }
    // Clears the bar and the chosen-count label before the cycle phase starts counting.
    void InicioCiclos() override
    {
        v_.FijarBarra(0);
        v_.lblEtiquetaVerde->setText(QStringLiteral("0 (0%)"));
        v_.lblCiclos->setText(v_.Mensaje("Ciclo actual: ", "FPRINCIPAL0098"));
    }
    void NumeroCiclo(int64_t ciclo) override { v_.lblNumeroCiclo->setText(Digitos(ciclo)); }
    // mejorNumero_ is what GuardarMejorReduccion tests and what caps the rows EscribirSistema
    // writes. The tooltip records the cycle in which this best was found.
    void NuevoMejor(int32_t apuestas, int64_t ciclo) override
    {
        v_.mejorNumero_ = apuestas;
        v_.txtMejorReduccion->setText(AgruparDigitos(apuestas));
        v_.txtMejorReduccion->setToolTip(v_.Mensaje("Obtenida en el ciclo: ", "FPRINCIPAL0089") + Digitos(ciclo));
    }

private:
    frmReductorIndependiente& v_;
    AnfitrionVentana ventana_;
};

// generador_ is seeded from the clock. It serves both the "Al azar" draws and the seeds drawn in
// Reducir.
frmReductorIndependiente::frmReductorIndependiente(EstadoTrabajo& estado, const QString& idioma, QWidget* padre)
    : QDialog(padre), estado_(estado), idioma_(idioma), generador_(SemillaDelReloj())
{
    setObjectName(QStringLiteral("frmReductorIndependiente"));
    setWindowTitle(QStringLiteral("REDUCTOR INDEPENDIENTE"));
    setModal(true);
    // Cargar fills lists that CrearControles creates, so it must run second.
    CrearControles();
    Cargar();
}

frmReductorIndependiente::~frmReductorIndependiente() = default;

// Each message comes in the language fixed at construction.
QString frmReductorIndependiente::Mensaje(const char* defecto, const char* clave) const
{
    return MensajeEnIdioma(defecto, clave, idioma_);
}

void frmReductorIndependiente::MostrarError(const QString& texto)
{
    MostrarErrorVentana(this, texto);
}

void frmReductorIndependiente::CrearControles()
{
    setAutoFillBackground(true);
    QPalette fondo = palette();
    // The whole dialog is painted light grey. setAutoFillBackground makes the window colour paint
    // behind the child controls.
    fondo.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(fondo);

    auto* principal = new QVBoxLayout(this);
    // The window has one size whatever it shows: what "Aleatorio", the method
    // or the file source hides keeps its room, and the progress panel of a run
    // its place and the figures theirs (ReservarAnchos), so the window keeps
    // its size while it works and whatever its counts read.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    // Options.
    auto* opciones = new QGridLayout;
    lblTitTipoJuego = Etiqueta(this, "lblTitTipoJuego", QStringLiteral("Tipo de Juego (K) :"));
    cboK = Nuevo<QComboBox>(this, "cboK");
    lblTitTipoReduccion = Etiqueta(this, "lblTitTipoReduccion", QStringLiteral("Tipo Reducción (T) :"));
    cboTipoReduccion = Nuevo<QComboBox>(this, "cboTipoReduccion");
    lblTitMetodo = Etiqueta(this, "lblTitMetodo", QStringLiteral("Método :"));
    cboMetodo = Nuevo<QComboBox>(this, "cboMetodo");
    cboMetodo->addItems({QStringLiteral("Fast"), QStringLiteral("Optimus")});
    lblTitSector = Etiqueta(this, "lblTitSector", QStringLiteral("Sector :"));
    txtSEC = Nuevo<QLineEdit>(this, "txtSEC");
    // The sector defaults to 5, and Reducir restores that 5 if the box is left empty.
    txtSEC->setText(QStringLiteral("5"));
    txtSEC->setMaxLength(3);
    lblTitFactor = Etiqueta(this, "lblTitFactor", QStringLiteral("F.:"));
    cboFactor = Nuevo<QComboBox>(this, "cboFactor");
    lblTitPorcentaje = Etiqueta(this, "lblTitPorcentaje", QStringLiteral("Porcentaje :"));
    txtPorcentaje = Nuevo<QLineEdit>(this, "txtPorcentaje");
    txtPorcentaje->setText(QStringLiteral("100"));
    txtPorcentaje->setMaxLength(3);
    Label1 = Etiqueta(this, "Label1", QStringLiteral("%"));
    lblTitCiclos = Etiqueta(this, "lblTitCiclos", QStringLiteral("Ciclos"));
    chkActivarCiclos = Nuevo<QCheckBox>(this, "chkActivarCiclos");
    // Cycles are on by default.
    chkActivarCiclos->setChecked(true);
    chkActivarCiclos->setToolTip(QStringLiteral("Activa y desactiva los ciclos en la reducción"));
    lblTitAleatorio = Etiqueta(this, "lblTitAleatorio", QStringLiteral("Aleatorio"));
    chkAleatorio = Nuevo<QCheckBox>(this, "chkAleatorio");
    chkAleatorio->setToolTip(QStringLiteral("Activa y desactiva el modo aleatorio de reducción"));
    for (QCheckBox* c : {chkActivarCiclos, chkAleatorio}) c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lblTitSemilla = Etiqueta(this, "lblTitSemilla", QStringLiteral("Semilla :"));
    txtSemilla = Nuevo<QLineEdit>(this, "txtSemilla");
    txtSemilla->setText(QStringLiteral("0"));
    txtSemilla->setMaxLength(7);
    // The seed box and its caption stay hidden until chkAleatorio_Click shows them.
    txtSemilla->setVisible(false);
    lblTitSemilla->setVisible(false);
    Label3 = Etiqueta(this, "Label3", QStringLiteral("Nº :"));
    txtPasadas = Nuevo<QLineEdit>(this, "txtPasadas");
    txtPasadas->setText(QStringLiteral("0"));
    txtPasadas->setMaxLength(8);
    // The passes box starts disabled. cboMetodo_Click enables it only for Fast.
    txtPasadas->setEnabled(false);
    // Only digits can be typed into the four numeric boxes.
    for (QLineEdit* caja : {txtSEC, txtSemilla, txtPasadas, txtPorcentaje})
        InstalarFiltroTecla(caja, TECLA_SOLO_DIGITOS);

    // f counts rows, so the option grid has four rows of label and control pairs.
    int f = 0;
    opciones->addWidget(lblTitTipoJuego, f, 0);
    opciones->addWidget(cboK, f, 1);
    opciones->addWidget(lblTitTipoReduccion, f, 2);
    opciones->addWidget(cboTipoReduccion, f, 3);
    ++f;
    opciones->addWidget(lblTitMetodo, f, 0);
    opciones->addWidget(cboMetodo, f, 1);
    opciones->addWidget(lblTitSector, f, 2);
    opciones->addWidget(txtSEC, f, 3);
    opciones->addWidget(lblTitFactor, f, 4);
    opciones->addWidget(cboFactor, f, 5);
    ++f;
    opciones->addWidget(lblTitPorcentaje, f, 0);
    opciones->addWidget(txtPorcentaje, f, 1);
    opciones->addWidget(Label1, f, 2);
    opciones->addWidget(lblTitCiclos, f, 3);
    opciones->addWidget(chkActivarCiclos, f, 4);
    ++f;
    opciones->addWidget(lblTitAleatorio, f, 0);
    opciones->addWidget(chkAleatorio, f, 1);
    opciones->addWidget(lblTitSemilla, f, 2);
    opciones->addWidget(txtSemilla, f, 3);
    opciones->addWidget(Label3, f, 4);
    opciones->addWidget(txtPasadas, f, 5);
    principal->addLayout(opciones);

    // Source of the candidates.
    picOpciones = Nuevo<QFrame>(this, "picOpciones");
    // optTipo and the file controls are used right after this call, so this call gives them their
    // widgets inside picOpciones.
    CrearPanelFuente(picOpciones,
                     {optTipo, lblTitAldirecto, lblTitDesdeFichero, txtFicheroASCII, cmdDesdeFichero, imgINICombinacion});
    // This setChecked runs before the toggled handlers are connected, so optTipo_Click does not
    // run. The next lines set the file controls' state by hand to match grid mode.
    optTipo[0]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtFicheroASCII, cmdDesdeFichero, imgINICombinacion})
        w->setEnabled(false);
    principal->addWidget(picOpciones);

    // The grid: nine columns of ten, as on a ticket.
    picNumeros = Nuevo<QFrame>(this, "picNumeros");
    auto* rejillaYHerramientas = new QVBoxLayout(picNumeros);
    auto* rejilla = new QGridLayout;
    const FormaRejilla forma{.porColumnas = true, .tamano = QSize(24, 18), .tamanoFijo = false, .espacio = 1};
    // Every change to a cell recounts the numbers and candidates through ActualizarContadores.
    lblNumero = CrearRejillaNumeros(picNumeros, rejilla, forma, [this](int) { ActualizarContadores(); });
    rejillaYHerramientas->addLayout(rejilla);
    auto* herramientas = new QHBoxLayout;
    cboNumeros = Nuevo<QComboBox>(picNumeros, "cboNumeros");
    cmdAlazar = Nuevo<QPushButton>(picNumeros, "cmdAlazar");
    cmdAlazar->setText(QStringLiteral("Al azar"));
    cmdAlazar->setToolTip(QStringLiteral("Genera X números al azar"));
    imgALLNumeros = Nuevo<QToolButton>(picNumeros, "imgALLNumeros");
    imgALLNumeros->setText(QStringLiteral("+"));
    imgALLNumeros->setToolTip(QStringLiteral("Selecciona todos los números"));
    imgININumeros = Nuevo<QToolButton>(picNumeros, "imgININumeros");
    imgININumeros->setText(QStringLiteral("-"));
    imgININumeros->setToolTip(QStringLiteral("Inicializa todos los números"));
    herramientas->addWidget(cboNumeros);
    herramientas->addWidget(cmdAlazar);
    herramientas->addWidget(imgALLNumeros);
    herramientas->addWidget(imgININumeros);
    rejillaYHerramientas->addLayout(herramientas);
    principal->addWidget(picNumeros);

    // Counters and result.
    auto* cuentas = new QGridLayout;
    lblTitNumeros = Etiqueta(this, "lblTitNumeros", QStringLiteral("Números"));
    lblNumerosCombinacion = Etiqueta(this, "lblNumerosCombinacion", QStringLiteral("0"));
    lblTitApuestas = Etiqueta(this, "lblTitApuestas", QStringLiteral("Apuestas"));
    lblApuestasIniciales = Etiqueta(this, "lblApuestasIniciales", QStringLiteral("0"));
    lblTitMejorReduccion = Etiqueta(this, "lblTitMejorReduccion", QStringLiteral("Mejor Reducción :"));
    txtMejorReduccion = Nuevo<QLineEdit>(this, "txtMejorReduccion");
    txtMejorReduccion->setReadOnly(true);
    txtMejorReduccion->setText(QStringLiteral("0"));
    cuentas->addWidget(lblTitNumeros, 0, 0);
    cuentas->addWidget(lblNumerosCombinacion, 0, 1);
    cuentas->addWidget(lblTitApuestas, 0, 2);
    cuentas->addWidget(lblApuestasIniciales, 0, 3);
    cuentas->addWidget(lblTitMejorReduccion, 0, 4);
    cuentas->addWidget(txtMejorReduccion, 0, 5);
    principal->addLayout(cuentas);

    // Progress panel.
    picVentanaEspera = Nuevo<QFrame>(this, "picVentanaEspera");
    picVentanaEspera->setFrameShape(QFrame::Box);
    auto* espera = new QGridLayout(picVentanaEspera);
    lbltituloProgress = Etiqueta(picVentanaEspera, "lbltituloProgress", QStringLiteral("Reduciendo ..."));
    picFondoProgressBar = Nuevo<QFrame>(picVentanaEspera, "picFondoProgressBar");
    // The frame is fixed at ANCHO_BARRA by 14 pixels. The green label inside it starts 0 pixels
    // wide and FijarBarra widens it.
    picFondoProgressBar->setFixedSize(ANCHO_BARRA, 14);
    picFondoProgressBar->setFrameShape(QFrame::Panel);
    lblProgressBar = Nuevo<QLabel>(picFondoProgressBar, "lblProgressBar");
    lblProgressBar->setStyleSheet(QStringLiteral("QLabel { background-color: #00a000; }"));
    lblProgressBar->setGeometry(0, 0, 0, 14);
    lblEtiquetaVerde = Etiqueta(picVentanaEspera, "lblEtiquetaVerde", QStringLiteral("0 (0 %)"));
    lblCiclos = Etiqueta(picVentanaEspera, "lblCiclos", QStringLiteral("Ciclo actual:"));
    lblNumeroCiclo = Etiqueta(picVentanaEspera, "lblNumeroCiclo", QStringLiteral("0"));
    cmdStop = Nuevo<QToolButton>(picVentanaEspera, "cmdStop");
    cmdStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    cmdStop->setToolTip(QStringLiteral("Detener"));
    espera->addWidget(lbltituloProgress, 0, 0, 1, 3);
    espera->addWidget(picFondoProgressBar, 1, 0);
    espera->addWidget(lblEtiquetaVerde, 1, 1);
    espera->addWidget(cmdStop, 1, 2);
    espera->addWidget(lblCiclos, 2, 0);
    espera->addWidget(lblNumeroCiclo, 2, 1);
    // The panel stays hidden until Reducir shows it for the length of a run.
    picVentanaEspera->setVisible(false);
    principal->addWidget(picVentanaEspera);

    // Buttons.
    CrearBotonesReductor(this, principal, {cmdReducir, cmdGuardarASCII, cmdVerBlocNotas, cmdVolver});
    // These are the controls that chkAleatorio_Click, cboMetodo_Click and optTipo_Click hide and
    // show.
    ConservarSitio({lblTitSemilla, txtSemilla, lblTitSector, txtSEC, lblTitFactor, cboFactor, cboNumeros, cmdAlazar,
                    imgALLNumeros, imgININumeros});

    // Handlers.
    connect(cboK, &QComboBox::currentIndexChanged, this, [this] { cboK_Click(); });
    connect(cboMetodo, &QComboBox::currentIndexChanged, this, [this] { cboMetodo_Click(); });
    connect(chkAleatorio, &QCheckBox::toggled, this, [this] { chkAleatorio_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(optTipo[i], &QRadioButton::toggled, this, [this, i](bool activo) {
            if (activo) optTipo_Click(i);
        });
    connect(imgALLNumeros, &QToolButton::clicked, this, [this] { imgALLNumeros_Click(); });
    connect(imgININumeros, &QToolButton::clicked, this, [this] { LimpiarNumeros(); });
    connect(imgINICombinacion, &QToolButton::clicked, this, [this] { imgINICombinacion_Click(); });
    connect(cmdAlazar, &QPushButton::clicked, this, [this] { cmdAlazar_Click(); });
    connect(cmdDesdeFichero, &QToolButton::clicked, this, [this] { cmdDesdeFichero_Click(); });
    connect(cmdReducir, &QPushButton::clicked, this, [this] { cmdReducir_Click(); });
    connect(cmdGuardarASCII, &QPushButton::clicked, this, [this] { GuardarMejorReduccion(1); });
    connect(cmdVerBlocNotas, &QPushButton::clicked, this, [this] { GuardarMejorReduccion(2); });
    // Only raises the flag. The running reduction sees it through the host's Ceder.
    connect(cmdStop, &QToolButton::clicked, this, [this] { ReduccionDetenida_ = VERDADERO; });
    // cmdVolver is the only way out: reject is empty, and closeEvent refuses closes from the
    // window system.
    connect(cmdVolver, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The filter turns a double-click on the seed box into txtSemilla_DblClick.
    txtSemilla->installEventFilter(this);
}

// setCurrentIndex emits currentIndexChanged only when the index actually changes. When it would
// stay the same, the handler is called directly, so it runs exactly once either way.
void frmReductorIndependiente::ElegirEntrada(QComboBox* combo, int indice, void (frmReductorIndependiente::*manejador)())
{
    // A list changed from code runs its handler, also when the index stays.
    if (combo->currentIndex() != indice) combo->setCurrentIndex(indice);
    else (this->*manejador)();
}

void frmReductorIndependiente::Cargar()
{
    {
        // Blocked so that adding items does not run cboK_Click once per item.
        const QSignalBlocker b1(cboK), b2(cboNumeros);
        cboK->clear();
        cboNumeros->clear();
        for (int k = 5; k <= 12; ++k) cboK->addItem(QString::number(k));
        for (int n = 1; n <= 90; ++n) cboNumeros->addItem(QString::number(n));
        // Leaving cboK at -1 makes the choice of index 0 below a real change, so its signal fires.
        cboK->setCurrentIndex(-1);
    }
    // Selects K=5, and cboK_Click fills cboTipoReduccion for that K.
    ElegirEntrada(cboK, 0, &frmReductorIndependiente::cboK_Click);
    for (QLabel* celda : lblNumero) celda->setVisible(true);
    TipoKReductor_ = static_cast<int16_t>(cboK->currentText().toInt());
    // The "Al azar" count starts at K: index K-1 is the entry K.
    cboNumeros->setCurrentIndex(TipoKReductor_ - 1);
    for (int n = 1; n <= 30; ++n) cboFactor->addItem(QString::number(n));
    // Index 9 is factor 10.
    cboFactor->setCurrentIndex(9);
    {
        const QSignalBlocker b(cboMetodo);
        // Reset without a signal, so the ElegirEntrada call below runs cboMetodo_Click exactly
        // once.
        cboMetodo->setCurrentIndex(-1);
    }
    // Starts on Optimus (index 1). Its handler shows the sector and factor and disables the passes
    // box.
    ElegirEntrada(cboMetodo, 1, &frmReductorIndependiente::cboMetodo_Click);
    BloquearBotonCerrar(this, true);
    TraducirFormulario(this, QStringLiteral("FREDUCTORINDEPENDIENTE"), idioma_, TRADUCCIONES);
    // Runs after TraducirFormulario, so the widths are measured on the translated texts.
    ReservarAnchos();
}

void frmReductorIndependiente::ReservarAnchos()
{
    // The figures grow as numbers are picked and as a run goes on: each has
    // from the start the room of the longest it can read, and the progress
    // panel keeps its place while it is hidden, so no control moves under the
    // pointer, idle or working. The candidates reach every K-combination of
    // the 90 numbers for the largest K, or a bet file's most lines.
    int64_t candidatas = MAX_LINEAS_FICHERO_APUESTAS;
    // The largest K in the list gives the most combinations of 90. That count, or a bet file's
    // line limit if larger, sizes lblApuestasIniciales.
    for (int i = 0; i < cboK->count(); ++i) candidatas = std::max(candidatas, Combinaciones(90, cboK->itemText(i).toInt()));
    ReservarAnchoEtiqueta(lblApuestasIniciales, {CuentaMasAncha(lblApuestasIniciales->fontMetrics(), candidatas)});
    ReservarAnchoEtiqueta(lblNumerosCombinacion, {CuentaMasAncha(lblNumerosCombinacion->fontMetrics(), 90)});

    ConservarSitio({picVentanaEspera});
    // Ten copies of the widest digit, the room of a ten-digit figure.
    const QString cifras(10, CifraMasAncha(lblEtiquetaVerde->fontMetrics()));
    const QStringList figuras = {cifras + QStringLiteral(" (100%)"), cifras};
    for (QLabel* l : {lblEtiquetaVerde, lblNumeroCiclo}) ReservarAnchoEtiqueta(l, figuras);
    ReservarAnchoEtiqueta(lbltituloProgress, {Mensaje("Posicionando ...", "FPRINCIPAL0087"),
                                              Mensaje("Analizando ...", "FPRINCIPAL0028"),
                                              Mensaje("Reduciendo ...", "FPRINCIPAL0087")});
    ReservarAnchoEtiqueta(lblCiclos, {Mensaje("Ciclo actual: ", "FPRINCIPAL0098")});
}

void frmReductorIndependiente::closeEvent(QCloseEvent* e)
{
    // A close from the title bar is refused at every moment; "&Volver" leaves through done().
    if (e->spontaneous() || RechazarCierreUsuario(this, e)) {
        e->ignore();
        return;
    }
    e->accept();
    // An accepted close from code still ends the dialog with the Rejected result.
    done(QDialog::Rejected);
}

// QDialog calls reject on Esc. Leaving this body empty keeps the window open; done() from
// cmdVolver does not pass through here.
void frmReductorIndependiente::reject()
{
    // Esc does not leave: "&Volver" is the only way out.
}

bool frmReductorIndependiente::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtSemilla && evento->type() == QEvent::MouseButtonDblClick) {
        txtSemilla_DblClick();
        // The double-click is consumed, so the line edit does not also select a word.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- counters and grid ----

void frmReductorIndependiente::ActualizarContadores()
{
    // candidatas_ is the count of K-combinations of the picked numbers. For example, 10 numbers
    // with K=6 give 210.
    const int16_t V = ContarNumerosSeleccionados();
    candidatas_ = Combinaciones(V, TipoKReductor_);
    lblApuestasIniciales->setText(AgruparDigitos(candidatas_));
    lblNumerosCombinacion->setText(QString::number(V));
}

void frmReductorIndependiente::MarcarCelda(int indice, bool seleccionada)
{
    lblNumero[indice]->Seleccionar(seleccionada);
}

void frmReductorIndependiente::LimpiarNumeros()
{
    SeleccionarCeldas(lblNumero, false);
    ActualizarContadores();
}

int16_t frmReductorIndependiente::ContarNumerosSeleccionados() const
{
    return static_cast<int16_t>(ContarSeleccionadas(lblNumero));
}

void frmReductorIndependiente::ObtenerNumerosSeleccionados()
{
    // Fills the list in ascending order, numbers 1 to 90, from cell indices 0 to 89.
    NumerosCombinacion_.clear();
    for (int i = 0; i < 90; ++i)
        if (lblNumero[i]->Seleccionada()) NumerosCombinacion_.push_back(static_cast<uint8_t>(i + 1));
}

void frmReductorIndependiente::imgALLNumeros_Click()
{
    SeleccionarCeldas(lblNumero, true);
    ActualizarContadores();
}

void frmReductorIndependiente::imgINICombinacion_Click()
{
    // Drops the file name, the best result and the start count, then clears the grid.
    // ApuestasDesdeFichero_ itself is left untouched here.
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
    txtMejorReduccion->clear();
    txtMejorReduccion->setToolTip(QString());
    mejorNumero_ = 0;
    NumApuestasIniciales_ = 0;
    LimpiarNumeros();
}

void frmReductorIndependiente::cmdAlazar_Click()
{
    // Indices 1 to 90 are used and index 0 is never touched.
    uint8_t lista[91];
    for (int i = 1; i <= 90; ++i) lista[i] = static_cast<uint8_t>(i);
    LimpiarNumeros();
    // The combo's index 0 stands for one number, so n runs from 1 to 90.
    const int n = cboNumeros->currentIndex() + 1;
    // Reseeded from the clock on each click.
    generador_.Sembrar(SemillaDelReloj());
    // Each step draws over the whole list.
    for (int b = 1; b <= n; ++b) std::swap(lista[b], lista[generador_.Entre1Y(90)]);
    for (int b = 1; b <= n; ++b) MarcarCelda(lista[b] - 1, true);
    ActualizarContadores();
}

// ---- options ----

void frmReductorIndependiente::cboK_Click()
{
    // TipoKReductor_ comes from the combo text; the constructor's Cargar gives it 5 to 12.
    TipoKReductor_ = static_cast<int16_t>(cboK->currentText().toInt());
    const int K = TipoKReductor_;
    {
        const QSignalBlocker b(cboTipoReduccion);
        cboTipoReduccion->clear();
        const char* sufijos[] = {" (n)", " (n-1)", " (n-2)", " (n-3)", " (n-4)"};
        // t=3 and t=4 need at least 2 to remain. For example, K=5 lists 5, 4, 3 and 2 but not 1,
        // while K=6 lists all five entries.
        const int minimo[] = {1, 1, 1, 2, 2};
        for (int t = 0; t <= 4; ++t)
            if (K - t >= minimo[t]) cboTipoReduccion->addItem(QString::number(K - t) + QString::fromLatin1(sufijos[t]));
        // Each new K starts on the "(n-1)" entry.
        cboTipoReduccion->setCurrentIndex(1);
    }
    // A loaded file was read for the previous K, so the player is warned before it is dropped.
    if (optTipo[1]->isChecked() && !txtFicheroASCII->text().isEmpty()) {
        ServicioMensajes::Mostrar(this,
                                  Mensaje("AVISO: Hay un fichero ya cargado, al cambiar el TIPO de K tendrá que abrirlo de nuevo",
                                          "FPRINCIPAL0090"),
                                  QMessageBox::Warning);
        imgINICombinacion_Click(); // the file read for the old K is dropped
    } else {
        // Without a loaded file, only the candidate count is redone for the new K.
        ActualizarContadores();
    }
}

void frmReductorIndependiente::cboMetodo_Click()
{
    // Index 1 is Optimus. Only that method uses the sector and factor, and only Fast uses the
    // passes box.
    const bool optimus = cboMetodo->currentIndex() == 1;
    if (optimus) {
        txtPasadas->setText(QStringLiteral("0"));
        txtPasadas->setEnabled(false);
    } else {
        txtPasadas->setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitSector, txtSEC, cboFactor, lblTitFactor})
        w->setVisible(optimus);
    // Optimus starts on factor 10 (index 9); Fast is set to factor 1.
    cboFactor->setCurrentIndex(optimus ? 9 : 0);
}

void frmReductorIndependiente::chkAleatorio_Click()
{
    const bool activo = chkAleatorio->isChecked();
    txtSemilla->setVisible(activo);
    lblTitSemilla->setVisible(activo);
    // While Aleatorio is on, the passes are forced to 0. Turning it off leaves the passes box as
    // it is.
    if (activo) {
        txtPasadas->setText(QStringLiteral("0"));
        txtPasadas->setEnabled(false);
    }
}

void frmReductorIndependiente::optTipo_Click(int indice)
{
    // Index 1 is the file source. Its controls are enabled only there, and the grid only in grid
    // mode.
    const bool fichero = indice == 1;
    txtFicheroASCII->setEnabled(fichero);
    cmdDesdeFichero->setEnabled(fichero);
    imgINICombinacion->setEnabled(fichero);
    if (!fichero) {
        txtFicheroASCII->clear();
        txtFicheroASCII->setToolTip(QString());
    }
    // Each change of source starts from no bets, and the grid is cleared at the end.
    NumApuestasIniciales_ = 0;
    picNumeros->setEnabled(!fichero);
    // cboK turns pale yellow in file mode and white otherwise.
    cboK->setStyleSheet(fichero ? QStringLiteral("QComboBox { background-color: #ffffc0; }")
                                : QStringLiteral("QComboBox { background-color: #ffffff; }"));
    for (QWidget* w : std::initializer_list<QWidget*>{cboNumeros, cmdAlazar, imgININumeros, imgALLNumeros})
        w->setVisible(!fichero);
    LimpiarNumeros();
}

void frmReductorIndependiente::txtSemilla_DblClick()
{
    const QString consejo = txtSemilla->toolTip();
    if (consejo.isEmpty()) return;
    // The tooltip Reducir writes has the form "label: seed". Everything two characters past the
    // first colon is copied back, so "Ultima semilla: 123" restores 123.
    const qsizetype dosPuntos = consejo.indexOf(QLatin1Char(':'));
    if (dosPuntos < 0) return;
    txtSemilla->setText(consejo.mid(dosPuntos + 2));
}

// ---- lock ----

void frmReductorIndependiente::BloquearControles()
{
    // Disables every input while an import or a run is going on. cmdStop lives in
    // picVentanaEspera, which is not in this list.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtPorcentaje, picOpciones, txtSemilla, txtPasadas, cboMetodo, txtSEC, cboK, cboTipoReduccion, cmdReducir,
             cmdGuardarASCII, cmdVerBlocNotas, cmdVolver, chkActivarCiclos, chkAleatorio, picNumeros, cboFactor})
        w->setEnabled(false);
}

void frmReductorIndependiente::DesbloquearControles()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtPorcentaje, picOpciones, txtSemilla, cboMetodo, txtSEC, cboK,
                                                       cboTipoReduccion, cmdReducir, cmdGuardarASCII, cmdVerBlocNotas,
                                                       cmdVolver, chkActivarCiclos, chkAleatorio, cboFactor})
        w->setEnabled(true);
    // Restores two controls by the current state rather than enabling them: passes are enabled
    // unless Optimus, and the grid only in grid mode.
    txtPasadas->setEnabled(cboMetodo->currentIndex() != 1);
    picNumeros->setEnabled(optTipo[0]->isChecked());
}

// ---- import ----

void frmReductorIndependiente::cmdDesdeFichero_Click()
{
    const QString ruta = ElegirFicheroApuestas(this, Mensaje("Abrir Fichero", "FDIALOGOS0020"), idioma_);
    // Cancelling the dialog leaves the window and the loaded bets as they were.
    if (ruta.isEmpty()) return;
    // The chosen path is also recorded in the shared state.
    estado_.NombreFichero = ruta.toStdString();

    BloquearControles();
    LimpiarNumeros();
    txtFicheroASCII->setText(QFileInfo(ruta).fileName());
    txtFicheroASCII->setToolTip(ruta);
    txtMejorReduccion->setText(QStringLiteral("0"));
    txtMejorReduccion->setToolTip(QString());
    mejorNumero_ = 0;

    const int K = TipoKReductor_;
    try {
        MatrizApuestas leidas;
        // This host gets no stop flag. Its only use here is to show the number of bets read so far
        // in txtMejorReduccion.
        AnfitrionVentana anfitrion(static_cast<const int16_t*>(nullptr));
        anfitrion.AlAvance([this](long long hecho, long long) { txtMejorReduccion->setText(AgruparDigitos(hecho)); });
        // The numbers found are counted into estado_.ContadorNumeros. K and 90 bound what a bet
        // may hold.
        const ResultadoImportacion r = ImportarFicheroApuestas(
            ruta, leidas, estado_.ContadorNumeros, nullptr, K, 90, true, 0, &anfitrion,
            [this](const QString& defecto, const QString& clave) { return TraducirMensaje(defecto, clave, idioma_); });
        // A failed import counts as zero bets. Its message is shown only when one is given, as a
        // warning or an error depending on r.tipo.
        const int32_t M = r.Correcto() ? r.apuestas : 0;
        if (!r.Correcto() && !r.mensaje.isEmpty())
            ServicioMensajes::Mostrar(this, r.mensaje,
                                      r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning : QMessageBox::Critical);
        lblApuestasIniciales->setText(AgruparDigitos(M));
        candidatas_ = M;
        NumApuestasIniciales_ = M;
        if (M >= 1) {
            // Each number 1 to 90 that occurs in the file is marked on the grid. The size test
            // skips indices the count vector does not reach.
            for (int i = 1; i <= 90; ++i)
                if (i < static_cast<int>(estado_.ContadorNumeros.size()) && estado_.ContadorNumeros[i] > 0)
                    MarcarCelda(i - 1, true);
            TotalNumerosReductor_ = ContarNumerosSeleccionados();
            ObtenerNumerosSeleccionados();
            lblNumerosCombinacion->setText(QString::number(TotalNumerosReductor_));
            // The rank capacity is checked before any table by rank is sized.
            const int32_t capacidad = MaxCombinaciones(K, TotalNumerosReductor_);
            // A capacity of 0 is thrown, so the catch below reports it as a failed import and
            // drops the bets.
            if (capacidad == 0)
                throw std::runtime_error(
                    QString(Mensaje("ERROR: Demasiados números seleccionados para tipo de K=", "FPRINCIPAL0094") +
                            QString::number(K) + Mensaje(", seleccione menos números", "FPRINCIPAL0095"))
                        .toStdString());
            estado_.MaxCombinacionesCSN = capacidad;
            // The tables are built for K and the file's count of distinct numbers before the
            // repeats are looked for.
            CalcularTablaCombinatoria(estado_, K, TotalNumerosReductor_);
            // The look for repeats moves the import's box as the reading did.
            AnfitrionVentana repintar(static_cast<const int16_t*>(nullptr));
            repintar.AlAvance([this](long long hecho, long long) { txtMejorReduccion->setText(AgruparDigitos(hecho)); });
            const int64_t repetidas =
                QuitarApuestasRepetidas(leidas, static_cast<std::size_t>(M), NumerosCombinacion_, &repintar);
            if (repetidas >= 1)
                ServicioMensajes::Mostrar(
                    this,
                    Mensaje("AVISO: El sistema importado tiene apuestas repetidas y estas han sido eliminadas",
                            "FPRINCIPAL0115") +
                        QStringLiteral("\n") + Mensaje("TOTAL apuestas repetidas: ", "FPRINCIPAL0116") +
                        QString::number(repetidas),
                    QMessageBox::Warning);
            // The bets of the file imported before go a stretch at a time, the
            // box counting them, before the new ones take their place.
            VaciarConAvance(&repintar, LIBERACION_IMPORTACION, static_cast<int64_t>(ApuestasDesdeFichero_.Filas()),
                            ApuestasDesdeFichero_);
            // The start count is taken from leidas after QuitarApuestasRepetidas, not from the M
            // the import reported.
            NumApuestasIniciales_ = static_cast<int32_t>(leidas.Filas());
            candidatas_ = NumApuestasIniciales_;
            lblApuestasIniciales->setText(AgruparDigitos(candidatas_));
            ApuestasDesdeFichero_ = std::move(leidas);
        } else {
            // A file with no bets leaves the grid empty.
            LimpiarNumeros();
        }
    } catch (const std::exception& e) {
        ServicioMensajes::Mostrar(this,
                                  Mensaje("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO", "FPRINCIPAL0014") +
                                      QStringLiteral(" (") + QString::fromUtf8(e.what()) + QStringLiteral(")"),
                                  QMessageBox::Critical);
        // Any exception drops the loaded bets too, so no stale file stays behind a cleared grid.
        ApuestasDesdeFichero_.Borrar();
        LimpiarNumeros();
        NumApuestasIniciales_ = 0;
    }
    // Runs after success and after failure alike, so the controls are always unlocked again.
    FinImportacion();
}

void frmReductorIndependiente::FinImportacion()
{
    txtMejorReduccion->setText(QStringLiteral("0"));
    txtMejorReduccion->setToolTip(QString());
    mejorNumero_ = 0;
    // With no bets loaded, the candidate count shown and stored returns to 0.
    if (NumApuestasIniciales_ == 0) {
        candidatas_ = 0;
        lblApuestasIniciales->setText(QStringLiteral("0"));
    }
    DesbloquearControles();
}

// ---- reduction ----

void frmReductorIndependiente::FijarBarra(int porcentaje)
{
    // The percent is clamped to 0 to 100 before scaling. For example, 40 gives 100 pixels and 150
    // gives the full 250.
    lblProgressBar->setGeometry(0, 0, ANCHO_BARRA * std::clamp(porcentaje, 0, 100) / 100, lblProgressBar->height());
}

void frmReductorIndependiente::cmdReducir_Click()
{
    // A box holding non-numeric text stops the run before anything is changed.
    if (RechazarCajaNoNumerica(this, idioma_)) return;
    if (candidatas_ == 0) {
        MostrarError(Mensaje("ERROR: No hay apuestas generadas", "FPRINCIPAL0004"));
        return;
    }
    BloquearControles();
    // Reducir returns early on bad input, and the unlock after it runs in either case.
    Reducir();
    DesbloquearControles();
}

void frmReductorIndependiente::Reducir()
{
    const bool desdeFichero = optTipo[1]->isChecked();
    TotalNumerosReductor_ = ContarNumerosSeleccionados();
    const int V = TotalNumerosReductor_;
    const int K = TipoKReductor_;
    // V must exceed K. For example, 6 numbers with K=6 are refused.
    if (V <= K) {
        MostrarError(Mensaje("ERROR: No se puede reducir con ", "FPRINCIPAL0091") + QString::number(V) +
                     Mensaje(" números para TIPO de K=", "FPRINCIPAL0092") + QString::number(K) +
                     Mensaje(" , seleccione más números", "FPRINCIPAL0093"));
        return;
    }
    ObtenerNumerosSeleccionados();
    // A capacity of 0 means the numbers picked are too many for K, and the run stops before any
    // table is built.
    const int32_t capacidad = MaxCombinaciones(K, V);
    if (capacidad == 0) {
        MostrarError(Mensaje("ERROR: Demasiados números seleccionados para tipo de K=", "FPRINCIPAL0094") +
                     QString::number(K) + Mensaje(", seleccione menos números", "FPRINCIPAL0095"));
        return;
    }
    // Only grid mode marks the candidates as unfiltered.
    estado_.SinFiltrar = desdeFichero ? FALSO : VERDADERO;

    txtMejorReduccion->setText(QStringLiteral("0"));
    txtMejorReduccion->setToolTip(QString());
    mejorNumero_ = 0;
    if (txtSEC->text().trimmed().isEmpty()) txtSEC->setText(QStringLiteral("5"));
    // Cleared before the run so that a stop from an earlier run does not end this one at once. It
    // is raised again once the run is over.
    ReduccionDetenida_ = FALSO;
    lblNumeroCiclo->setText(QStringLiteral("0"));
    FijarBarra(0);

    OpcionesIndependiente op;
    op.K = K;
    op.TipoReduccion = cboTipoReduccion->currentIndex();
    op.Metodo = cboMetodo->currentIndex() == 0 ? MetodoIndependiente::Fast : MetodoIndependiente::Optimus;
    op.CiclosActivos = chkActivarCiclos->isChecked();
    op.ModoAleatorio = chkAleatorio->isChecked();
    op.MaximoCiclos = maximoCiclos_;
    if (txtPasadas->text().trimmed().isEmpty()) txtPasadas->setText(QStringLiteral("0"));
    if (txtSemilla->text().trimmed().isEmpty()) txtSemilla->setText(QStringLiteral("0"));
    const int64_t semillaCaja = LeerCaja(txtSemilla, 0);
    // A seed of 1 or more typed in the box is used as it stands, and the tooltip is cleared. A box
    // of 0 in Aleatorio mode draws 1 to 9999999 from generador_. A 0 outside Aleatorio keeps the
    // previous Semilla_.
    if (semillaCaja >= 1) {
        Semilla_ = static_cast<int32_t>(semillaCaja);
        txtSemilla->setToolTip(QString());
    } else if (op.ModoAleatorio) {
        // Drawn from the generator as it stands, then shown for recall.
        Semilla_ = static_cast<int32_t>(generador_.Entre1Y(9999999));
        // The drawn seed goes into the tooltip, where a double-click on the box copies it back.
        txtSemilla->setToolTip(Mensaje("Ultima semilla:", "FPRINCIPAL0197") + QStringLiteral(" ") +
                               QString::number(Semilla_));
    }
    op.Semilla = Semilla_;
    if (op.ModoAleatorio) {
        txtPasadas->setText(QStringLiteral("0"));
        txtPasadas->setEnabled(false);
    }
    if (txtPorcentaje->text().trimmed().isEmpty()) txtPorcentaje->setText(QStringLiteral("100"));
    // Values above 100 are cut to 100, so "150" reduces at 100%.
    op.Porcentaje = static_cast<int>(std::min<int64_t>(LeerCaja(txtPorcentaje, 100), 100));
    op.Sector = static_cast<int>(LeerCaja(txtSEC, 5));
    // Index 0 is factor 1, so factors run from 1 to 30.
    op.Factor = cboFactor->currentIndex() + 1;
    op.Pasadas = LeerCaja(txtPasadas, 0);

    picVentanaEspera->setVisible(true);
    lbltituloProgress->setText(Mensaje("Reduciendo ...", "FPRINCIPAL0087"));
    lblEtiquetaVerde->setText(QStringLiteral("- (-%)"));

    ResultadoIndependiente r;
    {
        AnfitrionVentanaIndependiente anfitrion(*this);
        TrabajoEnCurso bloqueo(this);
        // The panel is on the screen before the tables are built: on many
        // numbers their set-up is the first long stretch, shown as a stage.
        anfitrion.Empezar();
        estado_.MaxCombinacionesCSN = capacidad;
        CalcularTablaCombinatoria(estado_, K, V);
        // The file bets are passed only in file mode. In grid mode the engine works from the
        // numbers alone.
        r = ReducirIndependiente(NumerosCombinacion_, desdeFichero ? &ApuestasDesdeFichero_ : nullptr, op, generador_,
                                 &anfitrion);
    }
    // An empty result keeps the previous SistemaReducido_.
    if (r.Apuestas() > 0) {
        SistemaReducido_ = std::move(r.Sistema);
        mejorNumero_ = SistemaReducido_.Filas() > 0 ? static_cast<int32_t>(SistemaReducido_.Filas()) : 0;
    }
    switch (r.Estado) {
    case EstadoIndependiente::SinMemoria:
        // The needed memory is shown in whole megabytes. For example, 3221225472 bytes show as
        // 3072.
        MostrarError(Mensaje("ERROR: memoria insuficiente (%1 MB)", "FPRINCIPAL1279")
                         .arg(AgruparDigitos(r.MemoriaNecesaria / (1024 * 1024))));
        break;
    case EstadoIndependiente::ApuestaNoValida:
    case EstadoIndependiente::SinCandidatas:
    case EstadoIndependiente::TipoNoValido:
        MostrarError(Mensaje("ERROR: No hay apuestas generadas", "FPRINCIPAL0004"));
        break;
    default:
        break;
    }
    picVentanaEspera->setVisible(false);
    FijarBarra(0);
    // Raised once the run is over.
    ReduccionDetenida_ = VERDADERO;
}

// ---- save and view ----

bool frmReductorIndependiente::EscribirSistema(const QString& ruta, QString& error) const
{
    QByteArray texto;
    // Rows and columns are counted from 1. At most mejorNumero_ rows are written, even when the
    // system holds more.
    for (std::size_t f = 1; f <= SistemaReducido_.Filas() && f <= static_cast<std::size_t>(mejorNumero_); ++f) {
        for (int k = 1; k <= SistemaReducido_.Columnas(); ++k) {
            if (k > 1) texto += ' ';
            const int n = SistemaReducido_(f, k);
            // Each number is written as two digits with a leading zero, separated by spaces. A row
            // 3, 17, 45 becomes "03 17 45" followed by CRLF.
            texto += static_cast<char>('0' + n / 10);
            texto += static_cast<char>('0' + n % 10);
        }
        texto += "\r\n";
    }
    // GuardarBytes returns an empty text on success. Otherwise its text goes to error for the
    // message.
    error = GuardarBytes(ruta, texto);
    return error.isEmpty();
}

void frmReductorIndependiente::GuardarMejorReduccion(int modo)
{
    // Nothing is written until a run has produced a system.
    if (mejorNumero_ <= 0 || SistemaReducido_.Filas() == 0) {
        MostrarError(Mensaje("ERROR: No hay apuestas generadas", "FPRINCIPAL0004"));
        return;
    }
    QString ruta;
    DestinoInforme destino; // a file the player chose is the only place tried
    if (modo == 1) {
        // The save dialog reads its owner, filter, default name and title from this shared record,
        // so all of them are set before MostrarDialogoGuardar.
        RegistroDialogo& d = Dialogo();
        d.DialogoHwnd = this;
        d.DialogoFiltro = FiltroFicherosApuestas(idioma_);
        d.DialogoIndiceFiltro = 1;
        d.DialogoFichero = QStringLiteral("ReductorIndependiente.txt");
        d.DialogoTitulo = Mensaje("Guardar Fichero", "FDIALOGOS0007");
        ruta = MostrarDialogoGuardar(QStringLiteral(".txt"), idioma_);
        if (ruta.isEmpty()) return;
        estado_.NombreFichero = ruta.toStdString();
    } else {
        // The program's folder when writable, else the player's data folder.
        destino = BuscarDestinoInforme(QStringLiteral("ZEPHALIN_REDUCTOR_INDEPENDIENTE.txt"));
        ruta = destino.ruta;
    }
    QString error;
    // A destination that BuscarDestinoInforme refused is reported the same way as a failed write.
    if (!destino.rechazoDatos.isEmpty() || !EscribirSistema(ruta, error)) {
        MostrarError(Mensaje("ERROR AL GUARDAR EL FICHERO", "FPRINCIPAL0012") + QStringLiteral(" (")
                     + DescribirFalloInforme(destino, error) + QLatin1Char(')'));
        return;
    }
    // Only mode 2 opens the written file in an editor; mode 1 just saves it.
    if (modo == 2) AbrirEnEditorOAvisar(this, ruta, idioma_);
}
