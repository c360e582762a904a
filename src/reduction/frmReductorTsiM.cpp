/*
 * Runs a "T if M" reduction in its own window. The game's K comes from the shared state. T and M
 * are picked from two lists. The numbers come from a 1..90 grid or from bets imported from a file.
 * Construction builds the widgets (CrearControles) and only then fills and sizes them (Cargar). A
 * run starts in cmdReducir_Click, which checks T and M, locks the controls and calls ReducirTsiM.
 * ReducirTsiM reads the seed, shows the progress panel and drives the engine through
 * AnfitrionVentanaTsiM. That host writes progress into the panel, shares the window's
 * ReduccionDetenida flag and copies each better system into SistemaReducido, which GuardarSistema
 * later writes to a file.
 */
#include "reduction/frmReductorTsiM.h"

#include "basefile/EscritorApuestas.h"
#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "core/LeerEntero.h"
#include "io/CarpetaPrograma.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "lang/Idioma.h"
#include "reduction/ControlesReductor.h"
#include "reduction/TsiM.h"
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
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zephalin;

namespace {

// Also the fixed width of the bar's background, so a full bar exactly fills it. Widths are scaled
// as done * 319 / total: half of the work gives 159 px.
constexpr int ANCHO_BARRA = 319; // the bar's background, in pixels

// Caption and tooltip keys of section "FTSIM", in the order they apply.
constexpr EntradaTraduccion TRADUCCIONES[] = {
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
    {"lblTitTipoGarantia", "TitTipoGarantia.Caption"},
    {"lblTitMejorReduccion", "TitMejorReduccion.Caption"},
    {"lblTitTipoReduccion", "TitTipoReduccion.Caption"},
    {"lblTitTipoJuego", "TitTipoJuego.Caption"},
    {"lblTitNumeros", "TitNumeros.Caption"},
    {"lblTitApuestas", "TitApuestas.Caption"},
    {"lbltituloProgress", "tituloProgress.Caption"},
    {"lblTitAldirecto", "TitAldirecto.caption"},
    {"lblTitDesdeFichero", "TitDesdeFichero.caption"},
    {"lblTitSemilla", "TitSemilla.Caption"},
    {"lblCiclos", "Ciclos.caption"},
};

// Returns the same pointer, so it can wrap a `new` expression. The object name is what
// TRADUCCIONES pairs with its caption keys.
template <class W>
W* Nombrar(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The icon comes from the parent's style. Auto-raise makes the button look like a flat image until
// the pointer is over it.
QToolButton* Imagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono, const QString& ayuda)
{
    auto* b = Nombrar(new QToolButton(padre), nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    return b;
}

// Selecting an entry from code runs the list's handler, even when the index
// does not change; the user's choice runs it through `activated`.
void Elegir(QComboBox* lista, int indice, const std::function<void()>& manejador)
{
    lista->setCurrentIndex(indice);
    // Called by hand because setCurrentIndex does not emit `activated`, the signal the lists are
    // connected to; without this call a choice made from code would not refresh the guarantee
    // texts.
    manejador();
}

// Covered share as a whole percentage, halves to the even neighbour.
int64_t PorcentajeRedondeado(int64_t cubiertas, int64_t total)
{
    // No targets yet (or a zero total) reads as 0% instead of dividing by zero.
    if (total <= 0) return 0;
    const int64_t q = cubiertas * 100 / total;
    const int64_t r = cubiertas * 100 % total;
    // Ties go to the even neighbour: 1 of 8 is 12.5 (q 12, r 4, 2r == 8), so it stays 12; 3 of 8
    // is 37.5 (q 37 is odd), so it becomes 38.
    if (2 * r > total || (2 * r == total && (q & 1))) return q + 1;
    return q;
}

// The window's host of a run: the shared runner's yields and stop flag, and
// the engine's news written into the progress panel.
//
// The engine reports a cycle's figures far more often than the screen
// repaints, and a cycle often ends between two repaints; the repaint that
// follows a shuffle would then always find the new cycle at "0 (0%)". So the
// figures are kept here and written right before each repaint, and a cycle
// that has not covered anything yet leaves the last cycle's figures standing:
// the bar shows how far the cycles get. On many numbers the set-up and each
// shuffle last seconds: the caption then names them and the bar shows how far
// they have gone, while the label keeps the cycles' figures.
class AnfitrionVentanaTsiM : public AnfitrionTsiM {
public:
    // base_ holds a pointer to the window's ReduccionDetenida, so the stop button and the engine's
    // yields see the same flag. The kept figures are written only in the hook that runs before
    // each repaint.
    explicit AnfitrionVentanaTsiM(frmTsiM& v) : v_(v), base_(&v.ReduccionDetenida)
    {
        base_.AntesDeRepintar([this] { Escribir(); });
    }

    // The panel and its stop button show now, before any work.
    void Empezar() { base_.Empezar(); }
    // The shared runner's answer goes back to the engine unchanged.
    bool Ceder() override { return base_.Ceder(); }

    // A new stage starts its own bar at zero. The caption names the stage in the window's
    // language, while the green label keeps the cycles' figures.
    void Etapa(EtapaTsiM etapa) override
    {
        etapa_ = etapa;
        anchoEtapa_ = 0;
        QString texto;
        switch (etapa) {
        case EtapaTsiM::Preparando:
            texto = TraducirMensaje(QStringLiteral("Analizando ..."), QStringLiteral("FPRINCIPAL0028"));
            break;
        case EtapaTsiM::Barajando:
            texto = TraducirMensaje(QStringLiteral("Barajando ..."), QStringLiteral("FTSIM0005"));
            break;
        case EtapaTsiM::Reduciendo:
            texto = TraducirMensaje(QStringLiteral("Reduciendo ..."), QStringLiteral("FPRINCIPAL0087"));
            break;
        }
        v_.lbltituloProgress->setText(texto);
    }

    void Avance(long long hecho, long long total) override
    {
        // This only stores the width; Escribir uses it outside the Reduciendo stage. For example,
        // 250 of 1000 gives 250 * 319 / 1000 = 79 px, truncated.
        anchoEtapa_ = total > 0 ? static_cast<int>(hecho * ANCHO_BARRA / total) : 0;
    }

    void InicioCiclos(int64_t, int64_t) override
    {
        // Each start of cycles clears the shown best and its "obtained in cycle" tooltip; the two
        // counts passed in are not used.
        v_.txtMejorReduccion->setText(QStringLiteral("0"));
        v_.txtMejorReduccion->setToolTip(QString());
    }

    void Progreso(int32_t elegidas, int64_t cubiertas, int64_t objetivos) override
    {
        // The very first report is always kept. Afterwards, a report with nothing picked and
        // nothing covered is dropped, so the previous cycle's figures stay. hayCifras_ becomes
        // false again after any report that covers nothing.
        if (cubiertas == 0 && elegidas == 0 && hayCifras_) return;
        elegidas_ = elegidas;
        cubiertas_ = cubiertas;
        objetivos_ = objetivos;
        hayCifras_ = cubiertas > 0;
    }

    // The bar and its label from the kept figures.
    void Escribir()
    {
        // Example: 300 of 1200 targets covered gives 300 * 319 / 1200 = 79 px. In the set-up or
        // shuffle stage the stage's own progress width replaces it, while the label still reads
        // from the kept cycle figures.
        int ancho = objetivos_ > 0 ? static_cast<int>(cubiertas_ * ANCHO_BARRA / objetivos_) : 0;
        if (etapa_ != EtapaTsiM::Reduciendo) ancho = anchoEtapa_;
        v_.lblProgressBar->setFixedWidth(ancho);
        v_.lblEtiquetaVerde->setText(QString::number(elegidas_) + QStringLiteral(" (") +
                                     QString::number(PorcentajeRedondeado(cubiertas_, objetivos_)) +
                                     QStringLiteral("%)"));
    }

    void NuevaMejor(const MatrizApuestas& sistema, int64_t ciclo) override
    {
        // The window's copy of the system is what GuardarSistema writes. The box shows its row
        // count with grouped digits, and the tooltip names the cycle that found it.
        v_.txtMejorReduccion->setText(AgruparDigitos(static_cast<qint64>(sistema.Filas())));
        v_.txtMejorReduccion->setToolTip(TraducirMensaje(QStringLiteral("Obtenida en el ciclo: "),
                                                         QStringLiteral("FPRINCIPAL0089")) +
                                         QString::number(ciclo));
        v_.SistemaReducido = sistema;
    }

    void CicloTerminado(int64_t ciclos) override
    {
        // The count is stored in the window's Ciclos as well as shown, so the window holds it
        // after the host is gone.
        v_.Ciclos = ciclos;
        v_.lblCiclos->setText(TraducirMensaje(QStringLiteral("Ciclo actual: "), QStringLiteral("FPRINCIPAL0098")) +
                              QString::number(ciclos));
    }

private:
    // The host is a local of ReducirTsiM and lives only for one run, so this reference never
    // outlives the window.
    frmTsiM& v_;
    AnfitrionVentana base_;
    int32_t elegidas_ = 0;
    int64_t cubiertas_ = 0;
    int64_t objetivos_ = 0;
    // True once a kept report has covered at least one target; it decides whether an all-zero
    // report is dropped.
    bool hayCifras_ = false;
    // Starts at Reduciendo, so until a stage is named the bar follows the covered share.
    EtapaTsiM etapa_ = EtapaTsiM::Reduciendo;
    int anchoEtapa_ = 0; // the bar in a stage other than the cycles'
};

} // namespace

// K is held to 2..12, for example TipoK 15 gives 12. The generator starts from the clock. Cargar
// fills widgets that CrearControles creates, so it must come second.
frmTsiM::frmTsiM(EstadoTrabajo& estado, const QString& idioma, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), idioma_(idioma), K_(std::clamp<int>(estado.TipoK, 2, 12)),
      generador_(SemillaDelReloj())
{
    setObjectName(QStringLiteral("frmTsiM"));
    setWindowTitle(QStringLiteral("REDUCTOR T SI M"));
    setModal(true);
    CrearControles();
    Cargar();
}

frmTsiM::~frmTsiM() = default;

// Texts follow the language passed in by the main window, not any global setting.
QString frmTsiM::Mensaje(const char* textoDefecto, const char* clave) const
{
    return MensajeEnIdioma(textoDefecto, clave, idioma_);
}

void frmTsiM::MostrarError(const QString& texto)
{
    MostrarErrorVentana(this, texto);
}

// Every widget is created with a parent in this window, so Qt owns and deletes them; the members
// are plain pointers into that tree.
void frmTsiM::CrearControles()
{
    auto* raiz = new QVBoxLayout(this);
    // The window has one size whatever it shows: what "Aleatorio" or the file
    // source hides keeps its room, and the progress panel of a run keeps its
    // place (ReservarPanel), so no number of the grid moves under the pointer.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // Guarantee and options.
    auto* ajustes = new QGridLayout();
    // Grid rows: 0 holds K, 1 holds T, 2 holds M, 3 holds the "T si M" text across both columns,
    // and rows 4 to 7 hold cycles, random mode, seed and best reduction.
    lblTitTipoJuego = Etiqueta(this, "lblTitTipoJuego", QStringLiteral("Números por apuesta (K):"));
    lblK = Etiqueta(this, "lblK", QStringLiteral("-"));
    lblTitTipoReduccion = Etiqueta(this, "lblTitTipoReduccion", QStringLiteral("Aciertos garantizados (T):"));
    cboTipoReduccion = Nombrar(new QComboBox(this), "cboTipoReduccion");
    lblTitTipoGarantia = Etiqueta(this, "lblTitTipoGarantia", QStringLiteral("Números acertados (M):"));
    cboM = Nombrar(new QComboBox(this), "cboM");
    lblTipoReduccion = Etiqueta(this, "lblTipoReduccion", QString());
    ajustes->addWidget(lblTitTipoJuego, 0, 0);
    ajustes->addWidget(lblK, 0, 1);
    ajustes->addWidget(lblTitTipoReduccion, 1, 0);
    ajustes->addWidget(cboTipoReduccion, 1, 1);
    ajustes->addWidget(lblTitTipoGarantia, 2, 0);
    ajustes->addWidget(cboM, 2, 1);
    ajustes->addWidget(lblTipoReduccion, 3, 0, 1, 2);

    chkActivarCiclos = Nombrar(new QCheckBox(this), "chkActivarCiclos");
    chkActivarCiclos->setToolTip(QStringLiteral("Activa y desactiva los ciclos en la reducción"));
    lblTitCiclos = Etiqueta(this, "lblTitCiclos", QStringLiteral("Ciclos"));
    chkAleatorio = Nombrar(new QCheckBox(this), "chkAleatorio");
    chkAleatorio->setToolTip(QStringLiteral("Activa y desactiva el modo aleatorio de reducción"));
    lblTitAleatorio = Etiqueta(this, "lblTitAleatorio", QStringLiteral("Aleatorio"));
    // A fixed size keeps the check boxes from stretching across the column their captions share.
    for (QCheckBox* c : {chkActivarCiclos, chkAleatorio}) c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lblTitSemilla = Etiqueta(this, "lblTitSemilla", QStringLiteral("Semilla"));
    txtSemilla = Nombrar(new QLineEdit(QStringLiteral("0"), this), "txtSemilla");
    // Nine digits always fit the 0..INT32_MAX range that ReducirTsiM reads the seed with;
    // 999999999 is the largest that can be typed.
    txtSemilla->setMaxLength(9);
    ajustes->addWidget(chkActivarCiclos, 4, 0);
    ajustes->addWidget(lblTitCiclos, 4, 1);
    ajustes->addWidget(chkAleatorio, 5, 0);
    ajustes->addWidget(lblTitAleatorio, 5, 1);
    ajustes->addWidget(lblTitSemilla, 6, 0);
    ajustes->addWidget(txtSemilla, 6, 1);

    lblTitMejorReduccion = Etiqueta(this, "lblTitMejorReduccion", QStringLiteral("Mejor Reducción"));
    txtMejorReduccion = Nombrar(new QLineEdit(QStringLiteral("0"), this), "txtMejorReduccion");
    txtMejorReduccion->setReadOnly(true);
    ajustes->addWidget(lblTitMejorReduccion, 7, 0);
    ajustes->addWidget(txtMejorReduccion, 7, 1);
    raiz->addLayout(ajustes);

    // Source.
    picOpciones = Nombrar(new QWidget(this), "picOpciones");
    // The connects below use optTipo and the file controls, so this call is what sets those
    // members on picOpciones.
    CrearPanelFuente(picOpciones,
                     {optTipo, lblTitAldirecto, lblTitDesdeFichero, txtFicheroASCII, cmdDesdeFichero, imgINICombinacion});
    for (QToolButton* b : {cmdDesdeFichero, imgINICombinacion}) b->setAutoRaise(true);
    raiz->addWidget(picOpciones);

    // Number grid.
    picNumeros = Nombrar(new QWidget(this), "picNumeros");
    auto* rejilla = new QGridLayout(picNumeros);
    // The numbers run by rows in 26x20 cells with 2 px gaps. Each click on a cell refreshes the
    // counters beside the grid.
    const FormaRejilla forma{.porColumnas = false, .tamano = QSize(26, 20), .tamanoFijo = true, .espacio = 2};
    lblNumero = CrearRejillaNumeros(picNumeros, rejilla, forma, [this](int) { ActualizarContadores(); });
    raiz->addWidget(picNumeros);

    // The random pick lives on the grid's panel, so it is locked with it.
    cboNumeros = Nombrar(new QComboBox(picNumeros), "cboNumeros");
    cmdAlazar = Nombrar(new QPushButton(QStringLiteral("Al azar"), picNumeros), "cmdAlazar");
    cmdAlazar->setToolTip(QStringLiteral("Genera X números al azar"));
    rejilla->addWidget(cboNumeros, 9, 0, 1, 3);
    rejilla->addWidget(cmdAlazar, 9, 3, 1, 3);

    auto* numeros = new QHBoxLayout();
    imgALLNumeros = Imagen(this, "imgALLNumeros", QStyle::SP_DialogYesButton, QStringLiteral("Selecciona todos los números"));
    imgININumeros = Imagen(this, "imgININumeros", QStyle::SP_DialogResetButton, QStringLiteral("Inicializa todos los números"));
    lblTitNumeros = Etiqueta(this, "lblTitNumeros", QStringLiteral("Números"));
    lblTipoCombinacion = Etiqueta(this, "lblTipoCombinacion", QStringLiteral("0"));
    lblTitApuestas = Etiqueta(this, "lblTitApuestas", QStringLiteral("Apuestas"));
    lblApuestasIniciales = Etiqueta(this, "lblApuestasIniciales", QStringLiteral("0"));
    txtTipologiaCombinacion = Nombrar(new QLineEdit(this), "txtTipologiaCombinacion");
    txtTipologiaCombinacion->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{imgALLNumeros, imgININumeros, lblTitNumeros,
                                                      lblTipoCombinacion, lblTitApuestas, lblApuestasIniciales,
                                                      txtTipologiaCombinacion})
        numeros->addWidget(w);
    raiz->addLayout(numeros);

    // Progress panel of a run.
    picVentanaEspera = Nombrar(new QFrame(this), "picVentanaEspera");
    picVentanaEspera->setFrameShape(QFrame::Box);
    auto* espera = new QGridLayout(picVentanaEspera);
    lbltituloProgress = Etiqueta(picVentanaEspera, "lbltituloProgress", QStringLiteral("Reduciendo ..."));
    cmdStop = Imagen(picVentanaEspera, "cmdStop", QStyle::SP_MediaStop, QStringLiteral("Detener"));
    picFondoProgressBar = Nombrar(new QFrame(picVentanaEspera), "picFondoProgressBar");
    // The green label inside it starts at width 0 and is widened with setFixedWidth as the run
    // advances.
    picFondoProgressBar->setFixedSize(ANCHO_BARRA, 14);
    picFondoProgressBar->setStyleSheet(QStringLiteral("background-color: white;"));
    lblProgressBar = Etiqueta(picFondoProgressBar, "lblProgressBar", QString());
    lblProgressBar->setStyleSheet(QStringLiteral("background-color: #008000;"));
    lblProgressBar->setGeometry(0, 0, 0, 14);
    lblEtiquetaVerde = Etiqueta(picVentanaEspera, "lblEtiquetaVerde", QStringLiteral("0 (0%)"));
    lblCiclos = Etiqueta(picVentanaEspera, "lblCiclos", QStringLiteral("Ciclo actual: 0"));
    espera->addWidget(lbltituloProgress, 0, 0);
    espera->addWidget(cmdStop, 0, 1);
    espera->addWidget(picFondoProgressBar, 1, 0, 1, 2);
    espera->addWidget(lblEtiquetaVerde, 2, 0);
    espera->addWidget(lblCiclos, 2, 1);
    raiz->addWidget(picVentanaEspera);

    CrearBotonesReductor(this, raiz, {cmdReducir, cmdGuardarASCII, cmdVerBlocNotas, cmdVolver});
    // These are hidden in some modes: the seed when Aleatorio is off, and the random pick and
    // combination box in file mode. They keep their room even then.
    ConservarSitio({lblTitSemilla, txtSemilla, cboNumeros, cmdAlazar, imgININumeros, imgALLNumeros,
                    txtTipologiaCombinacion});

    // Locked during an import or a run. The grid panel is included, and DesbloquearControles
    // enables it again only when the direct source is chosen.
    bloqueables_ = {cboTipoReduccion, cboM,          cmdReducir,       cmdGuardarASCII,         cmdVerBlocNotas,
                    cmdVolver,        imgININumeros, imgALLNumeros,    chkActivarCiclos,        chkAleatorio,
                    txtSemilla,       picNumeros,    txtTipologiaCombinacion, picOpciones};

    // `activated` fires only on the user's choice; code selections go through Elegir instead.
    connect(cboTipoReduccion, &QComboBox::activated, this, [this] { ActualizarGarantia(); });
    connect(cboM, &QComboBox::activated, this, [this] { ActualizarGarantia(); });
    connect(cmdReducir, &QPushButton::clicked, this, [this] { cmdReducir_Click(); });
    connect(cmdStop, &QToolButton::clicked, this, [this] { cmdStop_Click(); });
    connect(optTipo[0], &QRadioButton::clicked, this, [this] { optTipo_Click(0); });
    connect(optTipo[1], &QRadioButton::clicked, this, [this] { optTipo_Click(1); });
    connect(cmdDesdeFichero, &QToolButton::clicked, this, [this] { cmdDesdeFichero_Click(); });
    connect(imgINICombinacion, &QToolButton::clicked, this, [this] { imgINICombinacion_Click(); });
    connect(imgALLNumeros, &QToolButton::clicked, this, [this] { imgALLNumeros_Click(); });
    connect(imgININumeros, &QToolButton::clicked, this, [this] { LimpiarNumeros(); });
    connect(cmdAlazar, &QPushButton::clicked, this, [this] { cmdAlazar_Click(); });
    connect(chkAleatorio, &QCheckBox::toggled, this, [this] { chkAleatorio_Click(); });
    connect(cmdGuardarASCII, &QPushButton::clicked, this, [this] { cmdGuardarASCII_Click(); });
    connect(cmdVerBlocNotas, &QPushButton::clicked, this, [this] { cmdVerBlocNotas_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
    InstalarFiltroTecla(txtSemilla, 1);
    // The filter lets eventFilter catch a double-click on the seed box.
    txtSemilla->installEventFilter(this);
}

// The T list for K 6 reads "6 (n)", "5 (n-1)" … "1 (n-5)": at most 12 entries and never below 1.
// Index 1 is then chosen, so T starts at K-1.
void frmTsiM::Cargar()
{
    cboTipoReduccion->clear();
    for (int i = 0; i <= 11 && K_ - i >= 1; ++i)
        cboTipoReduccion->addItem(QString::number(K_ - i) +
                                  (i == 0 ? QStringLiteral(" (n)") : QStringLiteral(" (n-%1)").arg(i)));
    Elegir(cboTipoReduccion, 1, [this] { ActualizarGarantia(); });
    cboM->clear();
    // M runs from K down to 1, and index 1 makes M start at K-1; with K 6 the start is 5 si 5.
    for (int m = K_; m >= 1; --m) cboM->addItem(QString::number(m));
    Elegir(cboM, 1, [this] { ActualizarGarantia(); });
    lblK->setText(QString::number(K_));
    ActualizarGarantia();

    // Cells past the game's count are hidden. The random-pick list offers 1..visibles and starts
    // at K, or at visibles when that is smaller: with 49 numbers and K 6 it shows "6".
    const int visibles = std::clamp<int>(estado_.NumerosSeleccionables, 1, 90);
    for (int i = 0; i < 90; ++i) lblNumero[static_cast<std::size_t>(i)]->setVisible(i < visibles);
    cboNumeros->clear();
    for (int i = 1; i <= visibles; ++i) cboNumeros->addItem(QString::number(i));
    cboNumeros->setCurrentIndex(std::min(K_, visibles) - 1);

    chkActivarCiclos->setChecked(true);
    chkAleatorio->setChecked(false);
    // Called by hand because setChecked(false) on a box that is already unchecked emits no
    // `toggled`, yet the seed must be hidden from the start.
    chkAleatorio_Click();
    optTipo[0]->setChecked(true);
    // optTipo_Click is not run here, so the file controls are disabled by hand to match the direct
    // source just checked.
    txtFicheroASCII->setEnabled(false);
    cmdDesdeFichero->setEnabled(false);
    imgINICombinacion->setEnabled(false);
    picVentanaEspera->hide();
    BloquearBotonCerrar(this, true);
    // Translation comes before the width reservations, so they measure the translated texts.
    TraducirFormulario(this, QStringLiteral("FTSIM"), idioma_, TRADUCCIONES);
    ReservarContadores();
    ReservarPanel();
}

void frmTsiM::ReservarContadores()
{
    // The figures beside the grid grow as numbers are picked, and the grid
    // shares the window's width with them: each has from the start the room
    // of the longest it can read, so no number moves under the pointer. The
    // bets reach every K-combination of the game's numbers, or a bet file's
    // most lines; an import may mark any of the 90 numbers, hidden ones too.
    const int visibles = std::clamp<int>(estado_.NumerosSeleccionables, 1, 90);
    // The larger of the grid's worst case and a bet file's line limit. With 49 numbers and K 6 the
    // grid alone can reach C(49,6) = 13,983,816 bets.
    const int64_t apuestas = std::max(Combinaciones(visibles, K_), MAX_LINEAS_FICHERO_APUESTAS);
    ReservarAnchoEtiqueta(lblApuestasIniciales, {CuentaMasAncha(lblApuestasIniciales->fontMetrics(), apuestas)});
    ReservarAnchoEtiqueta(lblTipoCombinacion, {CuentaMasAncha(lblTipoCombinacion->fontMetrics(), 90)});
    QStringList garantias;
    // Every T and M pair from 1 to K is measured, so any guarantee that can be chosen fits the
    // reserved room.
    for (int t = 1; t <= K_; ++t)
        for (int m = 1; m <= K_; ++m)
            garantias << TextoGarantia(t, m);
    ReservarAnchoEtiqueta(lblTipoReduccion, garantias);
    // The width is sized for "C(90,K,K,K)" in the widest digits, because T and M never exceed K.
    const QString n = CuentaMasAncha(txtTipologiaCombinacion->fontMetrics(), 90);
    const QString k = CuentaMasAncha(txtTipologiaCombinacion->fontMetrics(), K_);
    txtTipologiaCombinacion->setMinimumWidth(
        AnchoCajaParaTexto(txtTipologiaCombinacion, QStringLiteral("C(%1,%2,%2,%2)").arg(n, k)));
}

// The widths come from the title's font metrics. The left column takes the widest of a ten-digit
// count with " (100%)" and each stage caption, including the one the label shows now.
void frmTsiM::ReservarPanel()
{
    // The window keeps its size while it works, from the first time the
    // progress panel shows to long after: the panel's place stays while it is
    // hidden, and its texts have room from the start for the longest they
    // read (each stage's name, ten-digit counts of bets and cycles).
    ConservarSitio({picVentanaEspera});
    const QFontMetrics fm(lbltituloProgress->font());
    const QString cifras = QStringLiteral("9999999999");
    int izquierda = fm.horizontalAdvance(cifras + QStringLiteral(" (100%)"));
    for (const QString& etapa : {lbltituloProgress->text(), Mensaje("Analizando ...", "FPRINCIPAL0028"),
                                 Mensaje("Barajando ...", "FTSIM0005"), Mensaje("Reduciendo ...", "FPRINCIPAL0087")})
        izquierda = std::max(izquierda, fm.horizontalAdvance(etapa));
    for (QLabel* l : {lbltituloProgress, lblEtiquetaVerde}) l->setMinimumWidth(izquierda);
    lblCiclos->setMinimumWidth(std::max(fm.horizontalAdvance(Mensaje("Ciclo actual: ", "FPRINCIPAL0098") + cifras),
                                        fm.horizontalAdvance(lblCiclos->text())));
}

QString frmTsiM::TextoGarantia(int T, int M) const
{
    // For example T 4 and M 5 give "4 si 5" when the default text is used.
    return QString::number(T) + QLatin1Char(' ') + Mensaje("si", "FPRINCIPAL0196") + QLatin1Char(' ') + QString::number(M);
}

// Entry i of the list means T = K - i, so index 1 with K 6 is 5. The clamp turns an empty list's
// -1 into T = K.
int frmTsiM::GarantiaT() const { return K_ - std::max(0, cboTipoReduccion->currentIndex()); }

// The list holds plain numbers. An empty list gives 0.
int frmTsiM::GarantiaM() const { return cboM->currentText().toInt(); }

int frmTsiM::ContarNumerosSeleccionados() const
{
    return ContarSeleccionadas(lblNumero);
}

void frmTsiM::LimpiarNumeros()
{
    SeleccionarCeldas(lblNumero, false);
    ActualizarContadores();
}

// The bet count is C(n, K) of the selected numbers, for example 10 numbers with K 6 give 210. The
// box shows C(n,K,T,M), such as C(10,6,5,5).
void frmTsiM::ActualizarContadores()
{
    const int n = ContarNumerosSeleccionados();
    lblApuestasIniciales->setText(AgruparDigitos(Combinaciones(n, K_)));
    lblTipoCombinacion->setText(QString::number(n));
    txtTipologiaCombinacion->setText(QStringLiteral("C(%1,%2,%3,%4)").arg(n).arg(K_).arg(GarantiaT()).arg(GarantiaM()));
}

// The shown best is reset whenever T or M changes, because it was found for the previous
// guarantee.
void frmTsiM::ActualizarGarantia()
{
    lblTipoReduccion->setText(TextoGarantia(GarantiaT(), GarantiaM()));
    txtTipologiaCombinacion->setText(QStringLiteral("C(%1,%2,%3,%4)")
                                         .arg(ContarNumerosSeleccionados())
                                         .arg(K_)
                                         .arg(GarantiaT())
                                         .arg(GarantiaM()));
    txtMejorReduccion->setText(QStringLiteral("0"));
    txtMejorReduccion->setToolTip(QString());
}

void frmTsiM::BloquearControles()
{
    for (QWidget* w : bloqueables_) w->setEnabled(false);
}

void frmTsiM::DesbloquearControles()
{
    // The grid panel stays locked in file mode, where the import marks its numbers.
    for (QWidget* w : bloqueables_) w->setEnabled(w != picNumeros || optTipo[0]->isChecked());
}

// The direct source clears the file's name and count. The random pick and select-all controls are
// hidden in file mode but keep their room, and the grid is always emptied.
void frmTsiM::optTipo_Click(int indice)
{
    optTipo[static_cast<std::size_t>(indice)]->setChecked(true);
    const bool directo = indice == 0;
    txtFicheroASCII->setEnabled(!directo);
    cmdDesdeFichero->setEnabled(!directo);
    imgINICombinacion->setEnabled(!directo);
    if (directo) {
        txtFicheroASCII->clear();
        txtFicheroASCII->setToolTip(QString());
        lblApuestasIniciales->setText(QStringLiteral("0"));
    }
    picNumeros->setEnabled(directo);
    for (QWidget* w : std::initializer_list<QWidget*>{cboNumeros, cmdAlazar, imgININumeros, imgALLNumeros,
                                                      txtTipologiaCombinacion})
        w->setVisible(directo);
    LimpiarNumeros();
}

// Clears the chosen file's name and path, the shown best and the grid.
void frmTsiM::imgINICombinacion_Click()
{
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
    txtMejorReduccion->clear();
    txtMejorReduccion->setToolTip(QString());
    LimpiarNumeros();
}

void frmTsiM::imgALLNumeros_Click()
{
    const int visibles = std::clamp<int>(estado_.NumerosSeleccionables, 1, 90);
    // Only the first `visibles` cells are marked, so hidden numbers are never picked.
    SeleccionarCeldas(lblNumero, true, visibles);
    ActualizarContadores();
}

// A partial shuffle. lista holds 0..V, and for i = 1..x position i is swapped with a random
// position in 1..V. Index 0 is never touched, so the first x entries are x distinct numbers from
// 1..V. With V 5 and x 2, swapping 1↔4 and then 2↔4 picks 4 and 1. The generator is reseeded from
// the clock on each press.
void frmTsiM::cmdAlazar_Click()
{
    const int V = std::clamp<int>(estado_.NumerosSeleccionables, 1, 90);
    std::vector<int> lista(static_cast<std::size_t>(V) + 1);
    for (int i = 0; i <= V; ++i) lista[static_cast<std::size_t>(i)] = i;
    LimpiarNumeros();
    // Capped at V, so a pick can never ask for more numbers than the game has.
    const int x = std::min(cboNumeros->currentText().toInt(), V);
    generador_.Sembrar(SemillaDelReloj());
    for (int i = 1; i <= x; ++i)
        std::swap(lista[static_cast<std::size_t>(i)], lista[static_cast<std::size_t>(generador_.Entre1Y(V))]);
    // Number v is cell v - 1.
    for (int i = 1; i <= x; ++i) lblNumero[static_cast<std::size_t>(lista[static_cast<std::size_t>(i)] - 1)]->Seleccionar(true);
    ActualizarContadores();
}

void frmTsiM::chkAleatorio_Click()
{
    // The seed box and its title show only in random mode.
    txtSemilla->setVisible(chkAleatorio->isChecked());
    lblTitSemilla->setVisible(chkAleatorio->isChecked());
}

void frmTsiM::txtSemilla_DblClick()
{
    const QString ayuda = txtSemilla->toolTip();
    if (ayuda.isEmpty()) return;
    const int dos = ayuda.indexOf(QLatin1Char(':'));
    // Takes the text after ": ", so a tooltip such as "Ultima semilla: 4821" puts 4821 back into
    // the box.
    txtSemilla->setText(ayuda.mid(dos + 2));
}

// The chosen path is stored in the shared state before the import. The controls stay locked and
// the grid empty until the import ends.
void frmTsiM::cmdDesdeFichero_Click()
{
    const QString ruta = ElegirFicheroApuestas(this, Mensaje("Abrir Fichero", "FDIALOGOS0020"), idioma_);
    if (ruta.isEmpty()) return;
    estado_.NombreFichero = ruta.toStdString();

    BloquearControles();
    LimpiarNumeros();
    txtFicheroASCII->setText(QFileInfo(ruta).fileName());
    txtFicheroASCII->setToolTip(ruta);
    txtMejorReduccion->setText(QStringLiteral("0"));
    txtMejorReduccion->setToolTip(QString());

    AnfitrionVentana anfitrion(static_cast<const int16_t*>(nullptr));
    // While the file is read, the best-reduction box shows how many lines have been read so far.
    anfitrion.AlAvance([this](long long hecho, long long) { txtMejorReduccion->setText(AgruparDigitos(hecho)); });
    MatrizApuestas leidas;
    // The language is copied so the translation callback captures a plain string rather than the
    // window.
    const QString idioma = idioma_;
    ResultadoImportacion r;
    {
        TrabajoEnCurso trabajo(this);
        r = ImportarFicheroApuestas(ruta, leidas, estado_.ContadorNumeros, nullptr, K_, 90, true, 0, &anfitrion,
                                    [idioma](const QString& texto, const QString& clave) {
                                        return TraducirMensaje(texto, clave, idioma);
                                    });
    }
    // A file that imports without error but has no bets is treated like a failure: any earlier
    // imported bets are dropped.
    if (r.Correcto() && r.apuestas > 0) {
        ApuestasDesdeFichero = std::move(leidas);
        NumApuestasIniciales = r.apuestas;
        // ContadorNumeros is indexed by the number itself, 1..90. A number is marked when the
        // import counted it at least once, and the size check skips numbers past the vector's end.
        for (int i = 1; i <= 90; ++i)
            if (static_cast<std::size_t>(i) < estado_.ContadorNumeros.size() && estado_.ContadorNumeros[static_cast<std::size_t>(i)] > 0)
                lblNumero[static_cast<std::size_t>(i - 1)]->Seleccionar(true);
        // Only the number count is refreshed. ActualizarContadores would overwrite the bet count
        // with C(n, K), and here it must show the file's bets, set just below.
        lblTipoCombinacion->setText(QString::number(ContarNumerosSeleccionados()));
    } else {
        ApuestasDesdeFichero.Borrar();
        NumApuestasIniciales = 0;
        LimpiarNumeros();
        // A warning-type result shows as a warning and anything else as critical. An empty message
        // shows nothing.
        if (!r.mensaje.isEmpty())
            ServicioMensajes::Mostrar(this, r.mensaje,
                                      r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning
                                                                                 : QMessageBox::Critical);
    }
    lblApuestasIniciales->setText(AgruparDigitos(NumApuestasIniciales));
    DesbloquearControles();
}

// Checks run before anything is locked. T 5 with M 4 cannot be reduced, and T = M = K is the full
// system of every combination.
void frmTsiM::cmdReducir_Click()
{
    if (RechazarCajaNoNumerica(this, idioma_)) return;
    const int T = GarantiaT();
    const int M = GarantiaM();
    if (T > M) {
        MostrarError(Mensaje("ERROR: IMPOSIBLE REDUCIR (T > M)", "FPRINCIPAL0045"));
        return;
    }
    if (M == K_ && T == K_) {
        MostrarError(Mensaje("ERROR: NO SE PUEDE REDUCIR CON LOS PARAMETROS SELECCIONADOS, LA COMBINACION ES AL DIRECTO",
                             "FPRINCIPAL0046"));
        return;
    }
    lbltituloProgress->setText(Mensaje("Reduciendo ...", "FPRINCIPAL0087"));
    BloquearControles();
    ReducirTsiM(M);
    DesbloquearControles();
}

// Seed rules: a typed value above 0 is used and the tooltip cleared. Otherwise, in random mode, a
// fresh seed in 1..9999999 is drawn and written to the tooltip, where a double-click can copy it
// back. Outside random mode a blank or 0 keeps the previous Semilla.
void frmTsiM::ReducirTsiM(int M)
{
    // The seed.
    const bool conCiclos = chkActivarCiclos->isChecked();
    if (txtSemilla->text().trimmed().isEmpty()) txtSemilla->setText(QStringLiteral("0"));
    ModoAleatorio = chkAleatorio->isChecked();
    // Text that is not a number, or that falls outside 0..INT32_MAX, reads as 0.
    const int64_t escrita = LeerEntero(txtSemilla->text().toStdString(), 0, INT32_MAX).value_or(0);
    if (escrita > 0) {
        Semilla = static_cast<int32_t>(escrita);
        txtSemilla->setToolTip(QString());
    } else if (ModoAleatorio) {
        Semilla = static_cast<int32_t>(generador_.Entre1Y(9999999));
        txtSemilla->setToolTip(Mensaje("Ultima semilla:", "FPRINCIPAL0197") + QLatin1Char(' ') + QString::number(Semilla));
    }

    const int n = ContarNumerosSeleccionados();
    // Too few numbers stops here, before the panel shows. The seed has already been chosen at this
    // point.
    if (n < K_) {
        ServicioMensajes::Mostrar(this,
                                  Mensaje("AVISO: DEBE SELECCIONAR MINIMO ", "FPRINCIPAL0047") + QString::number(K_) +
                                      Mensaje(" NUMEROS", "FPRINCIPAL0027"),
                                  QMessageBox::Warning);
        return;
    }
    txtMejorReduccion->setText(QStringLiteral("0"));
    txtMejorReduccion->setToolTip(QString());
    std::vector<uint8_t> numeros;
    // The cells are walked in array order, and each marked cell adds its number.
    for (const auto* c : lblNumero)
        if (c->Seleccionada()) numeros.push_back(static_cast<uint8_t>(c->Numero()));

    AjustesTsiM ajustes;
    ajustes.K = K_;
    ajustes.T = GarantiaT();
    ajustes.M = M;
    ajustes.ActivarCiclos = conCiclos;
    ajustes.ModoAleatorio = ModoAleatorio;
    ajustes.Semilla = Semilla;

    // The panel, and with it the stop button, is on the screen before the
    // candidates and targets are built: on many numbers, or from a large
    // file, that takes seconds and can be stopped.
    ReduccionDetenida = FALSO;
    Ciclos = 0;
    lblProgressBar->setFixedWidth(0);
    lblEtiquetaVerde->setText(QStringLiteral("0 (0%)"));
    lblCiclos->setText(Mensaje("Ciclo actual: ", "FPRINCIPAL0098") + QStringLiteral("0"));
    picVentanaEspera->show();

    AnfitrionVentanaTsiM anfitrion(*this);
    ResultadoTsiM r;
    {
        TrabajoEnCurso trabajo(this);
        anfitrion.Empezar();
        // The direct source reduces all K-combinations of the marked numbers. The file source also
        // passes the imported bets and their count.
        r = optTipo[0]->isChecked()
                ? zephalin::ReducirTsiM(numeros, ajustes, &anfitrion)
                : ReducirTsiMFichero(numeros, ApuestasDesdeFichero, NumApuestasIniciales, ajustes, &anfitrion);
    }
    // Hiding the panel leaves its room, so the window keeps its size.
    picVentanaEspera->hide();

    // Any other end reports nothing here, because the best found is already shown by NuevaMejor.
    switch (r.Fin) {
    case FinTsiM::SinSistemaMenor:
        ServicioMensajes::Mostrar(this,
                                  Mensaje("NO EXISTE NINGÚN SISTEMA CON MENOS APUESTAS QUE COMBINACIONES A CUBRIR (",
                                          "FTSIM0001") +
                                      AgruparDigitos(r.Objetivos) +
                                      Mensaje("): CADA APUESTA CUBRE UNA SOLA", "FTSIM0002"),
                                  QMessageBox::Information);
        break;
    case FinTsiM::PrimerCicloSinMejora:
        ServicioMensajes::Mostrar(this,
                                  Mensaje("EL PRIMER CICLO NO HA ENCONTRADO UN SISTEMA MENOR; ACTIVE LOS CICLOS",
                                          "FTSIM0003"),
                                  QMessageBox::Information);
        break;
    case FinTsiM::MemoriaInsuficiente:
        ReduccionDetenida = VERDADERO;
        // The size is shown in MB (bytes >> 20), for example 3,221,225,472 gives 3,072. A zero or
        // unbounded estimate falls back to the message without a size.
        MostrarError(r.MemoriaNecesaria > 0 && r.MemoriaNecesaria < INT64_MAX
                         ? Mensaje("ERROR: memoria insuficiente para esta reducción (necesita %1 MB)", "FPRINCIPAL1277")
                               .arg(AgruparDigitos(r.MemoriaNecesaria >> 20))
                         : Mensaje("ERROR: memoria insuficiente para esta reducción", "FPRINCIPAL1276"));
        break;
    case FinTsiM::DatosInvalidos:
    // Both ends mean the file's bets and the marked numbers disagree, so both show the same
    // message.
    case FinTsiM::PocosNumeros:
        ReduccionDetenida = VERDADERO;
        MostrarError(Mensaje("ERROR: las apuestas del fichero no corresponden a los números seleccionados", "FPRINCIPAL1278"));
        break;
    default:
        break;
    }
}

// The fixed file name the "view" mode writes and opens.
QString frmTsiM::NombreFicheroVer() { return QStringLiteral("ZEPHALIN_TSIM.txt"); }

// Mode 1 asks for a path, with the dialog on filter 1, and stores it in the shared state. Other
// modes write to the report destination, and mode 2 then opens the result in the editor. Every row
// is written with the shared number format and star separation.
void frmTsiM::GuardarSistema(int modo)
{
    if (SistemaReducido.Vacia()) {
        ServicioMensajes::Mostrar(this, Mensaje("NO HAY NINGÚN SISTEMA REDUCIDO", "FTSIM0004"), QMessageBox::Warning);
        return;
    }
    QString ruta;
    if (modo == 1) {
        RegistroDialogo& d = PrepararDialogo(this, FiltroFicherosApuestas(idioma_), Mensaje("Guardar Fichero", "FDIALOGOS0007"));
        d.DialogoIndiceFiltro = 1;
        ruta = MostrarDialogoGuardar(QStringLiteral(".txt"), idioma_);
        if (ruta.isEmpty()) return;
        estado_.NombreFichero = ruta.toStdString();
    } else {
        const DestinoInforme destino = BuscarDestinoInforme(NombreFicheroVer()); // the program's folder when writable
        // A non-empty rejection text means the destination cannot be used, so nothing is written.
        if (const QString rechazo = RechazoDestinoInforme(destino); !rechazo.isEmpty()) {
            MostrarError(rechazo);
            return;
        }
        ruta = destino.ruta;
    }
    const ResultadoEscritura r =
        EscribirFicheroApuestas(ruta, SistemaReducido, static_cast<int32_t>(SistemaReducido.Filas()), nullptr,
                                estado_.FormatoNumero, estado_.SeparacionEstrellas);
    if (!r.correcto) {
        MostrarError(r.mensaje);
        return;
    }
    // Opened only after the write succeeded.
    if (modo == 2) AbrirEnEditorOAvisar(this, ruta, idioma_);
}

// "Volver" is the only way out, and it is disabled while a computation
// runs, so the window is never left half-way through one.
void frmTsiM::cmdVolver_Click()
{
    // The kept system is dropped on the way out.
    SistemaReducido.Borrar();
    SalirPorVolver();
}

bool frmTsiM::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true stops the double-click here, so the line edit's own double-click handling
    // does not run after the seed is restored.
    if (objeto == txtSemilla && evento->type() == QEvent::MouseButtonDblClick) {
        txtSemilla_DblClick();
        return true;
    }
    return DialogoSoloVolver::eventFilter(objeto, evento);
}
