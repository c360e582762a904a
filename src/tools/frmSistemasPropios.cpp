/*
 * Takes bets imported from a text file as the origin system, lets the player mark origin and
 * destination numbers among 1..V_, and turns every origin bet into a destination bet by swapping
 * each origin number for the destination number it maps to. That mapping is either the two marked
 * lists paired in order or, with "Elegir orden" ticked, one origin number chosen per destination
 * in its combo. The import fills ApuestasOrigen_, ContadorNumeros_ and N_, which the percentage
 * list, the ordering and Desarrollar all read. Desarrollar must succeed before printing or saving.
 * The ActualizandoCombos flag stops the combo handlers from acting while code refills the combos.
 */
#include "tools/frmSistemasPropios.h"

#include "basefile/DocumentoXML.h"
#include "basefile/EscritorApuestas.h"
#include "core/AgruparDigitos.h"
#include "core/GeneradorAleatorio.h"
#include "core/Reintegros.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/InformeTexto.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/AbrirEnEditor.h"
#include "ui/DialogosFicheros.h"
#include "ui/TraducirFormulario.h"
#include "ui/main/CeldaNumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>

using namespace zephalin;

namespace {

// Each pair ties a control's object name to a key of the FSISTEMASPROPIOS section, applied by
// TraducirFormulario in Cargar; a control listed twice gets both its caption and its tooltip.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"cmdVolver", "Volver.caption"},
    {"cmdAlazar", "Alazar.caption"},
    {"cmdAlazar", "Alazar.tooltiptext"},
    {"cmdAlazarOrden", "AlazarOrden.Caption"},
    {"cmdAlazarOrden", "AlazarOrden.tooltiptext"},
    {"lblNumerosOrigen", "NumerosOrigen.caption"},
    {"lblNumerosDestino", "NumerosDestino.caption"},
    {"lbltituloProgress", "tituloProgress.caption"},
    {"cmdCargarNumerosXML", "CargarNumerosXML.ToolTipText"},
    {"cmdDesdeFichero", "DesdeFichero.ToolTipText"},
    {"cmdVer", "Ver.ToolTipText"},
    {"cmdGuardar", "Guardar.ToolTipText"},
    {"lblTitAbrirFicheroASCII", "TitAbrirFicheroASCII.caption"},
    {"lblTitApuestasCargadas", "TitApuestasCargadas.caption"},
    {"lblTitTipoJuego", "TitTipoJuego.caption"},
    {"lblTitSistemaOrigen", "TitSistemaOrigen.caption"},
    {"lblTitSistemaDestino", "TitSistemaDestino.caption"},
    {"lblTitElegirOrden", "TitElegirOrden.caption"},
    {"cmdImprimir", "Imprimir.ToolTipText"},
    {"cboTipoOrdenacion", "TipoOrdenacion.ToolTipText"},
    {"chkGuardarREINTEGROS", "GuardarREINTEGROS.ToolTipText"},
    {"chkGuardarREINTEGROS", "GuardarREINTEGROS.caption"},
};

// Cell size in pixels, shared by the origin, destination and reintegro grids; the destination
// column step is also built from CELDA_ANCHO.
constexpr int CELDA_ANCHO = 24, CELDA_ALTO = 18;

// "12,5", "8", "33,33": the exact hundredths with the locale's separator and
// no trailing zeros.
QString TextoPorcentaje(int64_t centesimas)
{
    // Integer part first. For example, 1250 gives "12", and a remainder of 50 becomes "50", then
    // "5", so the result is "12,5" in a comma locale; 805 gives "8" and then "8,05".
    QString t = QString::number(centesimas / 100);
    const int64_t resto = centesimas % 100;
    if (resto != 0) {
        // Two digits with a leading zero, so 5 hundredths read as "05", not "5"; only one trailing
        // zero can be dropped, because a remainder of 0 never gets here.
        QString fraccion = QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0'));
        if (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
        t += QLocale().decimalPoint() + fraccion;
    }
    return t;
}

void Seleccionar(QComboBox* combo, int indice)
{
    // setCurrentIndex does nothing when the index is unchanged, so the signal is sent by hand.
    // This lets the handler run even when the combo already shows that entry: a fresh cboK already
    // sits at 0, and without this an IndiceK of 0 would never run cboK_Click or set
    // TipoK_SistemasPropios.
    if (combo->currentIndex() == indice && indice >= 0)
        emit combo->currentIndexChanged(indice);
    else
        combo->setCurrentIndex(indice);
}

// The entry of a correspondence combo that stands for no origin number.
const QString SIN_ORIGEN = QStringLiteral("----");

// A correspondence combo shows its entry whole: two digits, or the "----"
// of no number, beside the style's arrow.
int AnchoComboOrden()
{
    // A throwaway combo sized to its widest entry gives the width that every destination combo
    // uses and that the column step is built from.
    QComboBox muestra;
    muestra.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    muestra.addItems({QStringLiteral("88"), SIN_ORIGEN});
    return muestra.sizeHint().width();
}

QFrame* Panel(QWidget* padre, const char* nombre)
{
    auto* p = Nuevo<QFrame>(padre, nombre);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

} // namespace

// V_ is clamped before Cargar reads it: the cell arrays hold 90 entries, and at least one number
// is needed so that the cboNumeros index V_ - 1 is never negative.
frmSistemasPropios::frmSistemasPropios(EstadoTrabajo& estado, const EntradaSistemasPropios& entrada,
                                       AbridorImpresion imprimir, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), imprimir_(std::move(imprimir)), idioma_(entrada.Idioma)
{
    setObjectName(QStringLiteral("frmSistemasPropios"));
    setWindowTitle(QStringLiteral("SISTEMAS PROPIOS"));
    setModal(true);
    V_ = std::clamp<int>(estado_.NumerosSeleccionables, 1, 90);
    CrearControles();
    Cargar(entrada);
}

frmSistemasPropios::~frmSistemasPropios()
{
    // What the window owns in the working state goes with it.
    estado_.ApuestasSistemaPropio.Borrar();
}

// ------------------------------------------------------------------ controls

void frmSistemasPropios::CrearControles()
{

    lblTitTipoJuego = Etiqueta(this, "lblTitTipoJuego", QStringLiteral("Tipo de Juego (K) :"));
    lblTitTipoJuego->setGeometry(10, 10, 130, 22);
    cboK = Nuevo<QComboBox>(this, "cboK");
    // Entries 2..12 in order, so the selected index plus 2 is K (see cboK_Click).
    for (int k = 2; k <= 12; ++k) cboK->addItem(QString::number(k));
    cboK->setGeometry(140, 8, 60, 24);
    lblTitAbrirFicheroASCII = Etiqueta(this, "lblTitAbrirFicheroASCII", QStringLiteral("Abrir fichero en ASCII :"));
    lblTitAbrirFicheroASCII->setGeometry(220, 10, 160, 22);
    cmdDesdeFichero = ImagenEvaluacion(this, "cmdDesdeFichero", QStyle::SP_DialogOpenButton,
                                       QStringLiteral("Abrir un fichero en formato ASCII"));
    cmdDesdeFichero->setGeometry(380, 6, 28, 28);
    txtFicheroASCII = CajaEvaluacion(this, "txtFicheroASCII", QString(), true);
    txtFicheroASCII->setGeometry(412, 8, 260, 24);
    lblTitApuestasCargadas = Etiqueta(this, "lblTitApuestasCargadas", QStringLiteral("Apuestas cargadas .. :"));
    lblTitApuestasCargadas->setGeometry(690, 10, 150, 22);
    txtApuCargadas = CajaEvaluacion(this, "txtApuCargadas", QStringLiteral("0"), true);
    txtApuCargadas->setAlignment(Qt::AlignRight);
    txtApuCargadas->setGeometry(840, 8, 110, 24);

    CrearPanelOrigen();
    CrearPanelDestino();
    CrearPanelReintegros();
    // As wide as the destination panel needs for its nine columns.
    const int ancho = picNumerosDESTINO->geometry().right() + 11;
    // Only the width depends on the combo width; the height is fixed.
    setFixedSize(ancho, 560);

    cmdGuardar = ImagenEvaluacion(this, "cmdGuardar", QStyle::SP_DialogSaveButton,
                                  QStringLiteral("Guardar las apuestas finales en Modo ASCII"));
    cmdVer = ImagenEvaluacion(this, "cmdVer", QStyle::SP_FileDialogContentsView,
                              QStringLiteral("Visualiza las apuestas finales en el Bloc de Notas"));
    cmdImprimir = ImagenEvaluacion(this, "cmdImprimir", QStyle::SP_FileDialogDetailedView,
                                   QStringLiteral("Imprime las apuestas finales"));
    int x = 560;
    // Three bet buttons in a row, 56 px apart, each with a box frame at the same index of
    // BordeApuestas. The frame is 42 px square around the 36 px button and starts hidden;
    // eventFilter shows it when the pointer enters that button.
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = std::array<QToolButton*, 3>{cmdGuardar, cmdVer, cmdImprimir}[static_cast<std::size_t>(i)];
        auto* borde = Nuevo<QFrame>(this, "");
        borde->setObjectName(QStringLiteral("BordeApuestas%1").arg(i));
        borde->setFrameShape(QFrame::Box);
        borde->setGeometry(x - 3, 467, 42, 42);
        // A frame drawn around the button must never take its clicks.
        borde->setAttribute(Qt::WA_TransparentForMouseEvents);
        borde->hide();
        BordeApuestas[static_cast<std::size_t>(i)] = borde;
        b->setIconSize(QSize(28, 28));
        b->setGeometry(x, 470, 36, 36);
        // Routes the button's enter events to this window's eventFilter.
        b->installEventFilter(this);
        x += 56;
    }
    // Entering the destination panel hides all three frames again.
    picNumerosDESTINO->installEventFilter(this);
    cmdVolver = BotonEvaluacion(this, "cmdVolver", QStringLiteral("&Volver"));
    cmdVolver->setGeometry(ancho - 130, 510, 120, 32);

    // Shown only while cmdGuardar_Click writes; the filled background covers the controls beneath
    // it.
    picVentanaEspera = Panel(this, "picVentanaEspera");
    picVentanaEspera->setGeometry(380, 240, 260, 60);
    picVentanaEspera->setAutoFillBackground(true);
    lbltituloProgress = Etiqueta(picVentanaEspera, "lbltituloProgress", QStringLiteral("Guardando por favor espere ..."));
    lbltituloProgress->setGeometry(10, 18, 240, 22);
    picVentanaEspera->hide();

    // These are connected after every control exists. The cboK connection is live before Cargar,
    // so Seleccionar there runs cboK_Click.
    connect(cboK, &QComboBox::currentIndexChanged, this, [this] { cboK_Click(); });
    connect(cmdDesdeFichero, &QToolButton::clicked, this, [this] { cmdDesdeFichero_Click(); });
    connect(cboTipoOrdenacion, &QComboBox::currentIndexChanged, this, [this] { cboTipoOrdenacion_Click(); });
    connect(cmdAlazar, &QPushButton::clicked, this, [this] { cmdAlazar_Click(); });
    connect(cmdCargarNumerosXML, &QToolButton::clicked, this, [this] { cmdCargarNumerosXML_Click(); });
    connect(chkElegirOrden, &QCheckBox::toggled, this, [this](bool m) { chkElegirOrden_Click(m); });
    connect(cmdAlazarOrden, &QPushButton::clicked, this, [this] { cmdAlazarOrden_Click(); });
    connect(cmdImprimir, &QToolButton::clicked, this, [this] { cmdImprimir_Click(); });
    // Guardar and Ver share one handler; true writes to a fixed report file and opens it in the
    // editor.
    connect(cmdGuardar, &QToolButton::clicked, this, [this] { cmdGuardar_Click(false); });
    connect(cmdVer, &QToolButton::clicked, this, [this] { cmdGuardar_Click(true); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

void frmSistemasPropios::CrearPanelOrigen()
{
    picNumerosORIGEN = Panel(this, "picNumerosORIGEN");
    picNumerosORIGEN->setGeometry(10, 44, 420, 300);
    lblTitSistemaOrigen = Etiqueta(picNumerosORIGEN, "lblTitSistemaOrigen", QStringLiteral(" SISTEMA ORIGEN "));
    lblTitSistemaOrigen->setGeometry(8, 4, 200, 20);
    // Nine columns of ten: number i+1 goes to column i/10, row i%10. For example, 37 (i = 36)
    // lands in column 3, row 6, at x 86, y 162.
    for (int i = 0; i < 90; ++i) {
        auto* celda = new CeldaRejilla(i + 1, picNumerosORIGEN);
        celda->setGeometry(8 + 26 * (i / 10), 30 + 22 * (i % 10), CELDA_ANCHO, CELDA_ALTO);
        lblNumero[static_cast<std::size_t>(i)] = celda;
    }
    lblNumerosOrigen = Etiqueta(picNumerosORIGEN, "lblNumerosOrigen", QStringLiteral("Números"));
    lblNumerosOrigen->setGeometry(8, 262, 70, 22);
    lblTitNumerosORIGEN = Etiqueta(picNumerosORIGEN, "lblTitNumerosORIGEN", QStringLiteral("0"));
    lblTitNumerosORIGEN->setGeometry(80, 262, 50, 22);
    txtPorcentajesNumeros = Nuevo<QPlainTextEdit>(picNumerosORIGEN, "txtPorcentajesNumeros");
    txtPorcentajesNumeros->setReadOnly(true);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    txtPorcentajesNumeros->setFont(mono);
    txtPorcentajesNumeros->setGeometry(250, 30, 160, 222);
    cboTipoOrdenacion = Nuevo<QComboBox>(picNumerosORIGEN, "cboTipoOrdenacion");
    cboTipoOrdenacion->addItems({QStringLiteral("Por números"), QStringLiteral("Por %")});
    cboTipoOrdenacion->setToolTip(QStringLiteral("Tipo de orden de los %"));
    cboTipoOrdenacion->setGeometry(250, 260, 160, 24);
}

void frmSistemasPropios::CrearPanelDestino()
{
    const int anchoCombo = AnchoComboOrden();
    // One cell, a 1 px gap, the combo and a 4 px gap per destination column.
    const int paso = CELDA_ANCHO + 1 + anchoCombo + 4; // from one column to the next
    picNumerosDESTINO = Panel(this, "picNumerosDESTINO");
    // At least 560 px wide, or wider when nine columns of the measured combo need it.
    picNumerosDESTINO->setGeometry(440, 44, std::max(560, 8 + 9 * paso + 4), 410);
    lblTitSistemaDestino = Etiqueta(picNumerosDESTINO, "lblTitSistemaDestino", QStringLiteral(" SISTEMA DESTINO "));
    lblTitSistemaDestino->setGeometry(8, 4, 200, 20);
    for (int i = 0; i < 90; ++i) {
        // Same column and row layout as the origin grid, but rows are 26 px apart to fit a combo,
        // and columns are paso apart.
        const int x = 8 + paso * (i / 10), y = 30 + 26 * (i % 10);
        auto* celda = new CeldaRejilla(i + 1, picNumerosDESTINO, QStringLiteral("lblNumeroFINAL"));
        celda->setGeometry(x, y + 3, CELDA_ANCHO, CELDA_ALTO);
        // A click toggles the cell and refreshes the destination count.
        celda->AlPulsar([this, celda] {
            celda->Seleccionar(!celda->Seleccionada());
            lblNumeroFINAL_Click();
        });
        lblNumeroFINAL[static_cast<std::size_t>(i)] = celda;
        auto* combo = Nuevo<QComboBox>(picNumerosDESTINO, "");
        combo->setObjectName(QStringLiteral("cboOrden%1").arg(i));
        // Starts with only the no-origin entry and disabled; chkElegirOrden_Click fills and
        // enables it.
        combo->addItem(SIN_ORIGEN);
        combo->setEnabled(false);
        combo->setGeometry(x + CELDA_ANCHO + 1, y, anchoCombo, 24);
        // i is 0-based here, and cboOrden_Click indexes cboOrden with it directly.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { cboOrden_Click(i); });
        cboOrden[static_cast<std::size_t>(i)] = combo;
    }
    // Below the last grid row, which ends at 30 + 26*9 + 24 = 288.
    const int y = 300;
    cmdAlazar = BotonEvaluacion(picNumerosDESTINO, "cmdAlazar", QStringLiteral("Al azar"));
    cmdAlazar->setToolTip(QStringLiteral("Genera X números al azar"));
    cmdAlazar->setGeometry(8, y, 90, 28);
    cboNumeros = Nuevo<QComboBox>(picNumerosDESTINO, "cboNumeros");
    cboNumeros->setGeometry(102, y + 2, 56, 24);
    cmdCargarNumerosXML = ImagenEvaluacion(picNumerosDESTINO, "cmdCargarNumerosXML", QStyle::SP_DialogOpenButton,
                                           QStringLiteral("Abre un fichero XML con los números"));
    cmdCargarNumerosXML->setGeometry(170, y, 28, 28);
    lblNumerosDestino = Etiqueta(picNumerosDESTINO, "lblNumerosDestino", QStringLiteral("Números"));
    lblNumerosDestino->setGeometry(400, y + 4, 70, 22);
    lblTitNumerosDESTINO = Etiqueta(picNumerosDESTINO, "lblTitNumerosDESTINO", QStringLiteral("0"));
    lblTitNumerosDESTINO->setGeometry(470, y + 4, 60, 22);
    chkElegirOrden = Nuevo<QCheckBox>(picNumerosDESTINO, "chkElegirOrden");
    chkElegirOrden->setGeometry(8, y + 44, 20, 22);
    // Enabled only after an import loads at least one bet.
    chkElegirOrden->setEnabled(false);
    lblTitElegirOrden = Etiqueta(picNumerosDESTINO, "lblTitElegirOrden", QStringLiteral("Elegir orden"));
    lblTitElegirOrden->setGeometry(30, y + 44, 110, 22);
    cmdAlazarOrden = BotonEvaluacion(picNumerosDESTINO, "cmdAlazarOrden", QStringLiteral("Orden al azar"));
    cmdAlazarOrden->setToolTip(QStringLiteral(
        "Genera el orden al azar (antes tienen que estar marcados los números del Sistema Destino)"));
    cmdAlazarOrden->setGeometry(150, y + 40, 130, 28);
    cmdAlazarOrden->setEnabled(false);
}

void frmSistemasPropios::CrearPanelReintegros()
{
    picREINTEGROS = Panel(this, "picREINTEGROS");
    picREINTEGROS->setGeometry(10, 354, 420, 110);
    lblTitReintegros = Etiqueta(picREINTEGROS, "lblTitReintegros", QStringLiteral("Reintegros"));
    lblTitReintegros->setGeometry(8, 4, 200, 20);
    // Twenty reintegro cells 0..19, laid out by rows (e%10 is the column). A click only toggles
    // the cell; ValidarReintegros and cmdGuardar_Click read the marks.
    for (int e = 0; e < 20; ++e) {
        auto* celda = new CeldaNumero(QString::number(e), picREINTEGROS);
        celda->setObjectName(QStringLiteral("lblEstrella%1").arg(e));
        celda->setGeometry(8 + 26 * (e % 10), 28 + 22 * (e / 10), CELDA_ANCHO, CELDA_ALTO);
        connect(celda, &EtiquetaPulsable::pulsada, this, [celda] { celda->Alternar(); });
        lblEstrella[static_cast<std::size_t>(e)] = celda;
    }
    cboTipoReintegros = Nuevo<QComboBox>(picREINTEGROS, "cboTipoReintegros");
    // The entry index is the mode handed to RepartirReintegros.
    cboTipoReintegros->addItems({QStringLiteral("Al directo"), QStringLiteral("Secuenciales"), QStringLiteral("Aleatorios")});
    cboTipoReintegros->setGeometry(8, 76, 130, 24);
    chkGuardarREINTEGROS = Nuevo<QCheckBox>(picREINTEGROS, "chkGuardarREINTEGROS");
    chkGuardarREINTEGROS->setText(QStringLiteral("Guardar"));
    chkGuardarREINTEGROS->setToolTip(QStringLiteral("Añadir al generar el Sistema Propio"));
    chkGuardarREINTEGROS->setGeometry(150, 76, 120, 24);
}

void frmSistemasPropios::Cargar(const EntradaSistemasPropios& entrada)
{
    // Holds back cboOrden_Click and cboTipoOrdenacion_Click during setup. cboK_Click is not
    // guarded and still runs, resetting the origin and setting TipoK_SistemasPropios.
    ActualizandoCombos = true;
    Seleccionar(cboK, std::clamp(entrada.IndiceK, 0, 10));
    cboTipoReintegros->setCurrentIndex(0);
    // Only numbers 1..V_ are in play; every later loop stops at V_, so the hidden cells are never
    // read.
    for (int n = 1; n <= 90; ++n) {
        const bool visible = n <= V_;
        lblNumeroFINAL[static_cast<std::size_t>(n - 1)]->setVisible(visible);
        cboOrden[static_cast<std::size_t>(n - 1)]->setVisible(visible);
        lblNumero[static_cast<std::size_t>(n - 1)]->setVisible(visible);
    }
    for (int n = 1; n <= V_; ++n) cboOrden[static_cast<std::size_t>(n - 1)]->setCurrentIndex(0);
    // Entry m-1 stands for m numbers, which cmdAlazar_Click relies on.
    for (int m = 1; m <= V_; ++m) cboNumeros->addItem(QString::number(m));
    // With fewer than six numbers in the game, the last one.
    cboNumeros->setCurrentIndex(std::min(5, V_ - 1));
    Seleccionar(cboTipoOrdenacion, 0);
    TraducirFormulario(this, QStringLiteral("FSISTEMASPROPIOS"), idioma_, TRADUCCIONES);
    // List entries, which a caption table does not reach.
    cboTipoOrdenacion->setItemText(0, Mensaje("Por números", "FSISTEMASPROPIOS0002"));
    cboTipoOrdenacion->setItemText(1, Mensaje("Por %", "FSISTEMASPROPIOS0003"));
    const QStringList modos = ModosReintegros(idioma_);
    // Only as many entries as both the combo and the translated list have are replaced.
    for (int i = 0; i < cboTipoReintegros->count() && i < modos.size(); ++i) cboTipoReintegros->setItemText(i, modos[i]);
    ActualizandoCombos = false;
    lblTitReintegros->setText(entrada.TituloReintegros);
    BloquearBotonCerrar(this, true);
}

bool frmSistemasPropios::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::HoverEnter) {
        const std::array<QObject*, 3> botones{cmdGuardar, cmdVer, cmdImprimir};
        for (std::size_t i = 0; i < 3; ++i)
            if (objeto == botones[i]) BordeApuestas[i]->show();
        if (objeto == picNumerosDESTINO)
            for (QFrame* b : BordeApuestas) b->hide();
    }
    // The base filter decides, so these enter events are never consumed here.
    return DialogoSoloVolver::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------- helpers

QString frmSistemasPropios::Mensaje(const char* defecto, const char* clave) const
{
    return MensajeEnIdioma(defecto, clave, idioma_);
}

void frmSistemasPropios::Error(const QString& texto)
{
    MostrarErrorVentana(this, texto);
}

// The marked numbers among 1..V of a grid, ascending.
static std::vector<uint8_t> Marcados(const CeldasRejilla& celdas, int V)
{
    std::vector<uint8_t> r;
    for (int x = 1; x <= V; ++x)
        if (celdas[static_cast<std::size_t>(x - 1)]->Seleccionada()) r.push_back(static_cast<uint8_t>(x));
    return r;
}

int frmSistemasPropios::ContarNumerosOrigen() const
{
    return static_cast<int>(Marcados(lblNumero, V_).size());
}

int frmSistemasPropios::ContarNumerosDestino() const
{
    return static_cast<int>(Marcados(lblNumeroFINAL, V_).size());
}

void frmSistemasPropios::ListarNumerosOrigen()
{
    NumerosOrigen = Marcados(lblNumero, V_);
}

std::vector<uint8_t> frmSistemasPropios::NumerosDestino() const
{
    return Marcados(lblNumeroFINAL, V_);
}

// False as soon as a marked destination still has its combo on entry 0, the no-origin entry.
bool frmSistemasPropios::chequearCOMBOS() const
{
    for (int d = 1; d <= V_; ++d)
        if (lblNumeroFINAL[static_cast<std::size_t>(d - 1)]->Seleccionada() &&
            cboOrden[static_cast<std::size_t>(d - 1)]->currentIndex() <= 0)
            return false;
    return true;
}

// Accepts only one or two marked reintegros.
bool frmSistemasPropios::ValidarReintegros()
{
    int marcadas = 0;
    for (const CeldaNumero* c : lblEstrella) marcadas += c->Seleccionada() ? 1 : 0;
    if (marcadas == 0) {
        Error(Mensaje("ERROR: Si marca el check de añadir números EXTRAS, tiene que seleccionar mínimo 1 número.",
                      "FPRINCIPAL0179"));
        return false;
    }
    if (marcadas >= 3) {
        Error(Mensaje("ERROR: Sólo se pueden seleccionar 2 números EXTRAS máximo.", "FPRINCIPAL0180"));
        return false;
    }
    return true;
}

void frmSistemasPropios::DeshabilitarControles()
{
    // Disabling a panel also disables every cell and combo inside it.
    for (QWidget* w : std::initializer_list<QWidget*>{picNumerosORIGEN, picNumerosDESTINO, cmdDesdeFichero, cmdVolver,
                                                      cboK, cboTipoOrdenacion})
        w->setEnabled(false);
}

void frmSistemasPropios::HabilitarControles()
{
    for (QWidget* w : std::initializer_list<QWidget*>{picNumerosORIGEN, picNumerosDESTINO, cmdDesdeFichero, cmdVolver,
                                                      cboK, cboTipoOrdenacion})
        w->setEnabled(true);
}

// Origin counter, N and the list to nothing; every origin cell unmarked.
void frmSistemasPropios::VaciarOrigen()
{
    lblTitNumerosORIGEN->setText(QStringLiteral("0"));
    N_ = 0;
    txtApuCargadas->setText(QStringLiteral("0"));
    txtPorcentajesNumeros->clear();
    for (CeldaRejilla* c : lblNumero) {
        c->Seleccionar(false);
        c->setToolTip(QString());
    }
}

// The check box unticked and disabled, every combo on the single "----".
void frmSistemasPropios::ReiniciarCombos()
{
    ActualizandoCombos = true;
    // Unticking sends toggled, which runs chkElegirOrden_Click(false) to disable the combos; that
    // handler saves and restores this flag.
    chkElegirOrden->setChecked(false);
    chkElegirOrden->setEnabled(false);
    for (int d = 1; d <= V_; ++d) {
        QComboBox* c = cboOrden[static_cast<std::size_t>(d - 1)];
        c->clear();
        c->addItem(SIN_ORIGEN);
        c->setCurrentIndex(0);
    }
    ActualizandoCombos = false;
}

void frmSistemasPropios::MostrarPorcentajes(OrdenPorcentajes orden)
{
    QString texto;
    // One line per number with two-digit padding and CRLF ends, for example "07-12,5%".
    for (const LineaPorcentaje& l : ListaPorcentajes(ContadorNumeros_, N_, V_, orden))
        texto += QStringLiteral("%1-%2%\r\n").arg(l.Numero, 2, 10, QLatin1Char('0')).arg(TextoPorcentaje(l.Centesimas));
    txtPorcentajesNumeros->setPlainText(texto);
}

void frmSistemasPropios::MostrarDestino()
{
    lblTitNumerosDESTINO->setText(QString::number(ContarNumerosDestino()));
}

// ------------------------------------------------------------------- actions

void frmSistemasPropios::cboK_Click()
{
    // Loaded bets were read for the old K, so changing K discards them. Index 4, for example,
    // gives K = 6.
    VaciarOrigen();
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
    ApuestasOrigen_.Borrar();
    ContadorNumeros_.clear();
    TipoK_SistemasPropios = cboK->currentIndex() + 2;
}

void frmSistemasPropios::cmdDesdeFichero_Click()
{
    PrepararDialogo(this, FiltroAbrirApuestas(idioma_),
                    Mensaje("Abrir Fichero Tipo Loto:", "FDIALOGOS0019") + QStringLiteral(" K=") +
                        QString::number(TipoK_SistemasPropios));
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty()) return;
    estado_.NombreFichero = ruta.toStdString();

    DeshabilitarControles();
    VaciarOrigen();
    // The ordering is reset under the flag, so its handler does not redraw from the old data.
    ActualizandoCombos = true;
    cboTipoOrdenacion->setCurrentIndex(0);
    ActualizandoCombos = false;
    txtFicheroASCII->setText(QFileInfo(ruta).fileName());
    txtFicheroASCII->setToolTip(ruta);
    ReiniciarCombos();

    const auto traducir = [this](const QString& defecto, const QString& clave) {
        return TraducirMensaje(defecto, clave, idioma_);
    };
    // ApuestasOrigen_ and ContadorNumeros_ are handed over for the current K and V_; the result
    // tells the bet count and any warning or error.
    const ResultadoImportacion r = ImportarFicheroApuestas(ruta, ApuestasOrigen_, ContadorNumeros_, nullptr,
                                                           TipoK_SistemasPropios, V_, true, 0, nullptr, traducir);
    if (r.tipo == ResultadoImportacion::Tipo::Aviso)
        ServicioMensajes::Mostrar(this, r.mensaje, QMessageBox::Warning);
    else if (r.tipo == ResultadoImportacion::Tipo::Error)
        Error(r.mensaje);
    // On failure both the bets and N_ are dropped, so every later action stops at the "0 apuestas"
    // check.
    if (!r.Correcto()) ApuestasOrigen_.Borrar();
    N_ = r.Correcto() ? r.apuestas : 0;
    txtApuCargadas->setText(AgruparDigitos(N_));

    // Each number the percentage list returns is marked on the origin grid with its share as a
    // tooltip. Their count becomes the origin count, and cboNumeros preselects that many, so "Al
    // azar" draws as many destination numbers as there are origin numbers.
    if (N_ >= 1) {
        chkElegirOrden->setEnabled(true);
        MostrarPorcentajes(OrdenPorcentajes::Ascendente);
        int usados = 0;
        for (const LineaPorcentaje& l : ListaPorcentajes(ContadorNumeros_, N_, V_, OrdenPorcentajes::Ascendente)) {
            CeldaRejilla* c = lblNumero[static_cast<std::size_t>(l.Numero - 1)];
            c->Seleccionar(true);
            c->setToolTip(TextoPorcentaje(l.Centesimas) + QStringLiteral(" %"));
            ++usados;
        }
        lblTitNumerosORIGEN->setText(QString::number(usados));
        if (usados >= 1) cboNumeros->setCurrentIndex(usados - 1);
    }
    HabilitarControles();
}

void frmSistemasPropios::cboTipoOrdenacion_Click()
{
    // Nothing is redrawn while code changes the combo, before an import, or with no bets.
    if (ActualizandoCombos || txtPorcentajesNumeros->toPlainText().isEmpty() || N_ < 1) return;
    MostrarPorcentajes(cboTipoOrdenacion->currentIndex() == 0 ? OrdenPorcentajes::PorNumeros
                                                              : OrdenPorcentajes::PorPorcentaje);
}

void frmSistemasPropios::lblNumeroFINAL_Click()
{
    MostrarDestino();
}

void frmSistemasPropios::cmdAlazar_Click()
{
    const int m = std::clamp(cboNumeros->currentIndex() + 1, 1, V_);
    for (int d = 1; d <= V_; ++d) lblNumeroFINAL[static_cast<std::size_t>(d - 1)]->Seleccionar(false);
    // lista[1..V_] starts as 1..V_. Each of the first m positions is swapped with a random
    // position 1..V_, so the first m entries are always m distinct numbers, because swaps only
    // reorder them. For example, with V = 10 and m = 3, three different cells end up marked.
    std::vector<int> lista(static_cast<std::size_t>(V_) + 1);
    for (int i = 1; i <= V_; ++i) lista[static_cast<std::size_t>(i)] = i;
    GeneradorAleatorio azar(SemillaDelReloj());
    for (int i = 1; i <= m; ++i)
        std::swap(lista[static_cast<std::size_t>(i)], lista[static_cast<std::size_t>(azar.Entre1Y(V_))]);
    for (int i = 1; i <= m; ++i) lblNumeroFINAL[static_cast<std::size_t>(lista[static_cast<std::size_t>(i)] - 1)]->Seleccionar(true);
    MostrarDestino();
}

void frmSistemasPropios::cmdCargarNumerosXML_Click()
{
    PrepararDialogo(this, FiltroFicherosBase(idioma_), Mensaje("Abrir una BASE en XML", "FPRINCIPAL0015"));
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty()) return;

    const LecturaXML lectura = LeerFicheroXML(ruta);
    if (!lectura.Correcta()) {
        Error(QStringLiteral("ERROR AL ABRIR EL FICHERO"));
        return;
    }
    // Each COMBINACION element clears the destination grid before marking, so only the last one
    // visited stays marked.
    RecorrerNodosXML(*lectura.Raiz, [this](const ElementoXML& elemento, const QString& nombre) {
        if (nombre != QStringLiteral("COMBINACION")) return;
        for (int x = 1; x <= V_; ++x) lblNumeroFINAL[static_cast<std::size_t>(x - 1)]->Seleccionar(false);
        for (const ElementoXML& hijo : elemento.Hijos) {
            if (hijo.NombreMayusculas() != QStringLiteral("BASE_NUMEROS")) continue;
            const std::optional<QString> numeros = hijo.Atributo(u"numeros");
            if (!numeros) continue;
            // A comma-separated list; parts that are not numbers within 1..V_ mark nothing.
            for (const QString& parte : numeros->split(QLatin1Char(',')))
                if (const auto x = EnteroXML(parte, 1, V_))
                    lblNumeroFINAL[static_cast<std::size_t>(*x - 1)]->Seleccionar(true);
        }
        MostrarDestino();
    });
}

void frmSistemasPropios::chkElegirOrden_Click(bool marcado)
{
    // The previous value is restored rather than cleared, because ReiniciarCombos calls this with
    // the flag already set.
    const bool antes = ActualizandoCombos;
    ActualizandoCombos = true;
    if (marcado) {
        for (int d = 1; d <= V_; ++d) cboOrden[static_cast<std::size_t>(d - 1)]->setEnabled(true);
        cmdAlazarOrden->setEnabled(true);
        // Combos are filled only when origin numbers are marked: "---" followed by the origin
        // numbers in ascending order, so combo index i stands for NumerosOrigen[i-1].
        // NumerosOrigen is refreshed here, and cmdAlazarOrden_Click later shuffles it.
        if (ContarNumerosOrigen() >= 1) {
            ListarNumerosOrigen();
            for (int d = 1; d <= V_; ++d) {
                QComboBox* c = cboOrden[static_cast<std::size_t>(d - 1)];
                c->clear();
                c->addItem(QStringLiteral("---"));
                for (uint8_t o : NumerosOrigen) c->addItem(QString::number(o));
                c->setCurrentIndex(0);
            }
        }
    } else {
        // Unticking keeps each combo's list but disables it and sets it back to entry 0.
        for (int d = 1; d <= V_; ++d) {
            QComboBox* c = cboOrden[static_cast<std::size_t>(d - 1)];
            c->setEnabled(false);
            c->setCurrentIndex(0);
        }
        cmdAlazarOrden->setEnabled(false);
    }
    ActualizandoCombos = antes;
}

void frmSistemasPropios::cboOrden_Click(int d)
{
    // Every combo holds the same list, so the same index means the same origin number. If
    // destinations 3 and 8 both pick index 2, the later pick is rejected and reset.
    if (ActualizandoCombos) return;
    QComboBox* combo = cboOrden[static_cast<std::size_t>(d)];
    const int indice = combo->currentIndex();
    if (indice <= 0) return;
    for (int otro = 0; otro < V_; ++otro)
        if (otro != d && cboOrden[static_cast<std::size_t>(otro)]->currentIndex() == indice) {
            Error(Mensaje("ERROR: Ese número del sistema ORIGEN ya esta seleccionado", "FPRINCIPAL0176"));
            // This sets off cboOrden_Click again with index 0, which returns at once.
            combo->setCurrentIndex(0);
            return;
        }
}

void frmSistemasPropios::cmdAlazarOrden_Click()
{
    if (N_ == 0) {
        Error(Mensaje("ERROR: Hay 0 apuestas importadas", "FPRINCIPAL0173"));
        return;
    }
    if (ContarNumerosOrigen() != ContarNumerosDestino()) {
        Error(Mensaje("ERROR: Cantidad de números seleccionados del sistema DESTINO distinto del sistema ORIGEN",
                      "FPRINCIPAL0174"));
        return;
    }
    // A count of one or fewer means only the placeholder is there: the box was never ticked, or no
    // origin number was marked when it was.
    if (cboOrden[0]->count() <= 1) {
        Error(Mensaje("ERROR: Marque la casilla elegir orden", "FPRINCIPAL0175"));
        return;
    }
    // n origin numbers are shuffled, and the k-th marked destination (ascending) gets lista[k]
    // through findText. For example, origin {5, 9, 14} shuffled to {14, 5, 9} with destinations 2,
    // 4 and 7 marked gives 2←14, 4←5 and 7←9.
    const int n = cboOrden[0]->count() - 1;
    std::vector<int> lista(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        lista[static_cast<std::size_t>(i)] = i <= static_cast<int>(NumerosOrigen.size()) ? NumerosOrigen[static_cast<std::size_t>(i - 1)] : 0;
    GeneradorAleatorio azar(SemillaDelReloj());
    for (int i = 1; i <= n; ++i)
        std::swap(lista[static_cast<std::size_t>(i)], lista[static_cast<std::size_t>(azar.Entre1Y(n))]);
    // Under the flag, each assignment skips the duplicate check in cboOrden_Click.
    ActualizandoCombos = true;
    for (int d = 1; d <= V_; ++d) cboOrden[static_cast<std::size_t>(d - 1)]->setCurrentIndex(0);
    int k = 0;
    for (int d = 1; d <= V_ && k < n; ++d) {
        if (!lblNumeroFINAL[static_cast<std::size_t>(d - 1)]->Seleccionada()) continue;
        ++k;
        QComboBox* c = cboOrden[static_cast<std::size_t>(d - 1)];
        c->setCurrentIndex(c->findText(QString::number(lista[static_cast<std::size_t>(k)])));
    }
    ActualizandoCombos = false;
}

bool frmSistemasPropios::Desarrollar()
{
    if (N_ == 0) {
        Error(Mensaje("ERROR: Hay 0 apuestas importadas", "FPRINCIPAL0173"));
        return false;
    }
    if (ContarNumerosOrigen() != ContarNumerosDestino()) {
        Error(Mensaje("ERROR: Cantidad de números seleccionados del sistema DESTINO distinto del sistema ORIGEN",
                      "FPRINCIPAL0177"));
        return false;
    }
    ListarNumerosOrigen();
    estado_.ApuestasSistemaPropio = MatrizApuestas(static_cast<std::size_t>(N_), TipoK_SistemasPropios);
    if (!chkElegirOrden->isChecked()) {
        // Built from two ascending lists that the count check above has just made equal in length.
        MapaNumeros_ = MapearEnOrden(NumerosOrigen, NumerosDestino());
    } else {
        if (!chequearCOMBOS()) {
            Error(Mensaje("ERROR: Algún número DESTINO no tiene asignado número ORIGEN (Rellene los Combos)",
                          "FPRINCIPAL0178"));
            return false;
        }
        MapaNumeros_ = {};
        // The index is the origin number and the value is its destination; unmarked destinations
        // are skipped. For example, destination 4 showing "9" sets MapaNumeros_[9] = 4.
        for (int d = 1; d <= V_; ++d) {
            if (!lblNumeroFINAL[static_cast<std::size_t>(d - 1)]->Seleccionada()) continue;
            const auto o = EnteroXML(cboOrden[static_cast<std::size_t>(d - 1)]->currentText(), 1, 90);
            if (o) MapaNumeros_[static_cast<std::size_t>(*o)] = static_cast<uint8_t>(d);
        }
    }
    // The developed bets replace the matrix that was just sized above.
    estado_.ApuestasSistemaPropio = DesarrollarSistema(ApuestasOrigen_, N_, TipoK_SistemasPropios, MapaNumeros_);
    return true;
}

void frmSistemasPropios::cmdImprimir_Click()
{
    if (!Desarrollar()) return;
    // The tickets have boxes for six numbers of 1..49 only: anything else
    // would print wrong or empty boxes, so it stops here with the reason.
    switch (ComprobarImprimible(estado_.ApuestasSistemaPropio, N_, TipoK_SistemasPropios)) {
    case RechazoImpresion::KNoSeis:
        Error(Mensaje("ERROR: Sólo se pueden imprimir apuestas de 6 números.", "FSISTEMASPROPIOS0001"));
        return;
    case RechazoImpresion::NumeroMayor49:
        Error(Mensaje("ERROR: No se pueden imprimir combinaciones con números más altos del 49.", "FPRINCIPAL0008"));
        return;
    case RechazoImpresion::Ninguno:
        break;
    }
    // Nothing happens when no print opener was given.
    if (imprimir_) imprimir_(N_);
}

void frmSistemasPropios::cmdGuardar_Click(bool ver)
{
    if (!Desarrollar()) return;
    std::vector<uint8_t> extras;
    if (chkGuardarREINTEGROS->isChecked()) {
        if (!ValidarReintegros()) return;
        std::vector<uint8_t> seleccion;
        // Reintegro values are the cell indices 0..19, spread over the N_ bets by the mode in
        // cboTipoReintegros.
        for (int e = 0; e < 20; ++e)
            if (lblEstrella[static_cast<std::size_t>(e)]->Seleccionada()) seleccion.push_back(static_cast<uint8_t>(e));
        extras = RepartirReintegros(seleccion, cboTipoReintegros->currentIndex(), N_);
    }
    QString ruta;
    if (ver) {
        const DestinoInforme destino = BuscarDestinoInforme(QStringLiteral("ZEPHALIN_SISTEMA_PROPIO.txt"));
        if (const QString rechazo = RechazoDestinoInforme(destino); !rechazo.isEmpty()) {
            Error(rechazo);
            return;
        }
        ruta = destino.ruta;
    } else {
        PrepararDialogo(this, FiltroFicherosApuestas(idioma_) + FiltroTodosLosArchivos(idioma_),
                        Mensaje("Guardar Sistema Propio", "FDIALOGOS0010"));
        ruta = MostrarDialogoGuardar(QStringLiteral(".txt"), idioma_);
        if (ruta.isEmpty()) return;
    }
    // Each bet ascending, so the file passes the importer's order check and
    // comes back as the same bets.
    MatrizApuestas ordenadas = estado_.ApuestasSistemaPropio;
    OrdenarDentroDeApuestas(ordenadas);
    // FormatoNumero is kept only within [0, FORMATO_SIN_CEROS); anything else falls back to
    // FORMATO_BLANCOS.
    const int formato = estado_.FormatoNumero >= 0 && estado_.FormatoNumero < FORMATO_SIN_CEROS ? estado_.FormatoNumero
                                                                                                : static_cast<int>(FORMATO_BLANCOS);
    picVentanaEspera->show();
    picVentanaEspera->raise();
    ResultadoEscritura r;
    {
        // The window repaints while the bets are written and the disk takes
        // them; the save has no stop, so nothing but its panel is live.
        std::vector<QPointer<QWidget>> apagados;
        // Only direct children that were enabled are switched off and remembered through QPointer.
        // The restore then re-enables just those, and skips any that were destroyed meanwhile.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != picVentanaEspera && w->isEnabled()) {
                w->setEnabled(false);
                apagados.emplace_back(w);
            }
        TrabajoEnCurso bloqueo(this);
        AnfitrionVentana anfitrion(static_cast<const int16_t*>(nullptr));
        anfitrion.Empezar();
        // No extras array is passed when the reintegros are not saved.
        r = EscribirFicheroApuestas(ruta, ordenadas, N_, extras.empty() ? nullptr : &extras, formato,
                                    estado_.SeparacionEstrellas, &anfitrion);
        for (const QPointer<QWidget>& w : apagados)
            if (w) w->setEnabled(true);
    }
    // The panel is hidden before any error message, so it never stays up behind the dialog.
    picVentanaEspera->hide();
    if (!r.correcto) {
        Error(r.mensaje);
        return;
    }
    // The editor opens only after a successful write.
    if (ver) AbrirEnEditorOAvisar(this, ruta, idioma_);
}

void frmSistemasPropios::cmdVolver_Click()
{
    // Both the origin bets and the developed bets are dropped before the window leaves.
    ApuestasOrigen_.Borrar();
    estado_.ApuestasSistemaPropio.Borrar();
    SalirPorVolver();
}
