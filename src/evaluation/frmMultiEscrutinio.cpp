/*
 * Runs a batch scrutiny: every bet file in the list is imported in turn and checked against either
 * the draws loaded from a file (kept in TablaSorteos) or one typed six-number bet, and each file
 * gets its counts of pairs with 6, 5, 4 and 3 hits. The player picks the mode with optTipo, loads
 * the draws or types the bet, then adds files. cmdEscrutar_Click validates that input and hands it
 * to EscrutarFicheros, which imports, scrutinises and collects one ResultadoFichero per file in
 * resultados_. It can also stream a detailed file, and TextoResumen turns the results into the
 * table shown in txtInforme. The ImportandoSorteos and EscrutinioDetenido flags and the
 * deshabilitables_ list keep controls locked while a load or a run is under way.
 */
#include "evaluation/frmMultiEscrutinio.h"

#include "core/AgruparDigitos.h"
#include "core/LeerEntero.h"
#include "evaluation/InformeTexto.h"
#include "evaluation/MultiEscrutinio.h"
#include "io/GuardarFichero.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "ui/AbrirEnEditor.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/SitioFijo.h"
#include "ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

// Width in pixels of the progress bar's white background; the green bar inside is scaled to it as
// files and draws are done.
constexpr int ANCHO_BARRA = 300;
// Most file names one multi-select add may bring; a larger selection is refused whole.
constexpr int MAXIMO_FICHEROS_SELECCION = 1000;
// Most draws a scrutiny accepts, checked at Escrutar against the count shown in the loaded-draws
// box, not at load time.
constexpr int64_t MAXIMO_SORTEOS = 999'999;

// Pairs an objectName given in CrearControles with its translation key; the empty name stands for
// the form's own caption. ReservarAnchoCaptions and TraducirFormulario both read this table, so a
// control renamed in one place without the other loses its text.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"cmdVolver", "Volver.caption"},
    {"cmdEscrutar", "Escrutar.caption"},
    {"lblTitFicheros", "TitFicheros.caption"},
    {"lblTitResumenPremios", "TitResumenPremios.caption"},
    {"lblTitSorteosCargados", "TitSorteosCargados.caption"},
    {"lblTitContraFichero", "TitContraFichero.caption"},
    {"lblTitContraApuesta", "TitContraApuesta.caption"},
    {"lbltituloProgress", "tituloProgress.caption"},
    {"cmdDesdeFicheroSORTEOS", "DesdeFicheroSORTEOS.ToolTipText"},
    {"imgINICombinacionSORTEOS", "INICombinacionSORTEOS.ToolTipText"},
    {"cmdGenerarAlAzar", "GenerarAlAzar.ToolTipText"},
    {"cmdADD", "ADD.ToolTipText"},
    {"cmdDEL", "DEL.ToolTipText"},
    {"cmdDELALL", "DELALL.ToolTipText"},
    {"imgVerInformeResumenPremios", "VerInformeResumenPremios.ToolTipText"},
    {"cmdStop", "Stop.ToolTipText"},
    {"chkTipoListadoPremios", "TipoListadoPremios.ToolTipText"},
    {"lblEtqEstado", "EtqEstado.caption"},
};




// Pads on the left to ancho; rightJustified does not cut, so longer text keeps its full length and
// pushes the line wider.
QString Derecha(const QString& t, int ancho) { return t.rightJustified(ancho); }

} // namespace

// The generator is seeded here and seeded again from the clock at each random bet, so two bets
// drawn in a row still differ.
frmMultiEscrutinio::frmMultiEscrutinio(EstadoTrabajo& estado, const QString& idioma, const QString& textoTipoJuego, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), idioma_(idioma), textoTipoJuego_(textoTipoJuego), generador_(SemillaDelReloj())
{
    setObjectName(u"frmMultiEscrutinio"_s);
    setWindowTitle(u"MultiEscrutinios"_s);
    setModal(true);
    CrearControles();
    Cargar();
}

frmMultiEscrutinio::~frmMultiEscrutinio() = default;

QString frmMultiEscrutinio::Mensaje(const char* textoDefecto, const char* clave) const
{
    return MensajeEnIdioma(textoDefecto, clave, idioma_);
}

// Written by imgVerInformeResumenPremios_Click from whatever the summary box holds.
QString frmMultiEscrutinio::NombreFicheroResumen() { return u"ZEPHALIN_MULTIESCRUTINIO.txt"_s; }
// The detailed report, written during the run only when the Detallado box is checked.
QString frmMultiEscrutinio::NombreFicheroDetalle() { return u"ZEPHALIN_MULTIESCRUTINIO_DETALLE.txt"_s; }

void frmMultiEscrutinio::CrearControles()
{
    auto* raiz = new QVBoxLayout(this);
    txtTipoJuego = CajaEvaluacion(this, "txtTipoJuego", u"TIPO JUEGO"_s, true);
    txtTipoJuego->setAlignment(Qt::AlignCenter);
    raiz->addWidget(txtTipoJuego);

    picOpciones = Nuevo<QFrame>(this, "picOpciones");
    picOpciones->setFrameShape(QFrame::Box);
    auto* modos = new QGridLayout(picOpciones);
    optTipo[0] = Nuevo<QRadioButton>(picOpciones, "optTipo0");
    optTipo[1] = Nuevo<QRadioButton>(picOpciones, "optTipo1");
    lblTitContraFichero = Etiqueta(picOpciones, "lblTitContraFichero", u"Contra Fichero de Sorteos :"_s);
    txtFicheroASCIISORTEOS = CajaEvaluacion(picOpciones, "txtFicheroASCIISORTEOS", QString(), true);
    cmdDesdeFicheroSORTEOS = ImagenEvaluacion(picOpciones, "cmdDesdeFicheroSORTEOS", QStyle::SP_DialogOpenButton, u"Abrir un fichero en formato ASCII"_s);
    imgINICombinacionSORTEOS = ImagenEvaluacion(picOpciones, "imgINICombinacionSORTEOS", QStyle::SP_DialogResetButton, u"Inicializa la combinación"_s);
    lblTitSorteosCargados = Etiqueta(picOpciones, "lblTitSorteosCargados", u"Sorteos Cargados:"_s);
    txtApuCargadasSORTEOS = CajaEvaluacion(picOpciones, "txtApuCargadasSORTEOS", u"0"_s, true);
    // Right-aligned so the grouped digits of the running import count line up at the end of the
    // box.
    txtApuCargadasSORTEOS->setAlignment(Qt::AlignRight);
    // The count runs up to the lines of the largest file the importer reads,
    // whole: the check against the window's limit comes at Escrutar.
    txtApuCargadasSORTEOS->setFixedWidth(
        std::max(90, AnchoCajaParaTexto(txtApuCargadasSORTEOS,
                                        CuentaMasAncha(txtApuCargadasSORTEOS->fontMetrics(), MAX_LINEAS_FICHERO_APUESTAS))));
    lblTitContraApuesta = Etiqueta(picOpciones, "lblTitContraApuesta", u"Contra Apuesta sencilla     :"_s);
    txtColumnaSencilla = CajaEvaluacion(picOpciones, "txtColumnaSencilla", QString(), false);
    txtColumnaSencilla->setMaxLength(40);
    // Whatever the player types in it shows whole, the first numbers too.
    txtColumnaSencilla->setMinimumWidth(AnchoCajaParaCifras(txtColumnaSencilla, txtColumnaSencilla->maxLength()));
    cmdGenerarAlAzar = BotonEvaluacion(picOpciones, "cmdGenerarAlAzar", u"A"_s);
    cmdGenerarAlAzar->setToolTip(u"Genera una apuesta al Azar"_s);
    modos->addWidget(optTipo[0], 0, 0);
    modos->addWidget(lblTitContraFichero, 0, 1);
    modos->addWidget(txtFicheroASCIISORTEOS, 0, 2);
    modos->addWidget(cmdDesdeFicheroSORTEOS, 0, 3);
    modos->addWidget(imgINICombinacionSORTEOS, 0, 4);
    modos->addWidget(lblTitSorteosCargados, 0, 5);
    modos->addWidget(txtApuCargadasSORTEOS, 0, 6);
    modos->addWidget(optTipo[1], 1, 0);
    modos->addWidget(lblTitContraApuesta, 1, 1);
    modos->addWidget(txtColumnaSencilla, 1, 2);
    modos->addWidget(cmdGenerarAlAzar, 1, 3);
    // Only the file-name and typed-bet column grows with the window; buttons and labels keep their
    // width.
    modos->setColumnStretch(2, 1);
    raiz->addWidget(picOpciones);

    auto* cabecera = new QHBoxLayout();
    lblTitFicheros = Etiqueta(this, "lblTitFicheros", u" Ficheros "_s);
    cmdADD = ImagenEvaluacion(this, "cmdADD", QStyle::SP_FileDialogNewFolder, u"Añade un Fichero"_s);
    cmdDEL = ImagenEvaluacion(this, "cmdDEL", QStyle::SP_DialogDiscardButton, u"Elimina el Fichero seleccionado"_s);
    cmdDELALL = ImagenEvaluacion(this, "cmdDELALL", QStyle::SP_TrashIcon, u"Elimina todos los ficheros de la lista"_s);
    cabecera->addWidget(lblTitFicheros);
    cabecera->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdADD, cmdDEL, cmdDELALL}) cabecera->addWidget(w);
    raiz->addLayout(cabecera);
    QFont mono(u"Courier New"_s);
    mono.setStyleHint(QFont::Monospace);
    lstFicheros = Nuevo<QListWidget>(this, "lstFicheros");
    lstFicheros->setFont(mono);
    lstFicheros->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstFicheros->setMinimumHeight(120);
    raiz->addWidget(lstFicheros, 1);

    auto* resumen = new QHBoxLayout();
    lblTitResumenPremios = Etiqueta(this, "lblTitResumenPremios", u" Resumen de Premios                             Detallado"_s);
    chkTipoListadoPremios = Nuevo<QCheckBox>(this, "chkTipoListadoPremios");
    chkTipoListadoPremios->setToolTip(u"Activar generación de informe detallado (se generará en un fichero)"_s);
    imgVerInformeResumenPremios = ImagenEvaluacion(this, "imgVerInformeResumenPremios", QStyle::SP_FileDialogDetailedView,
                                         u"Muestra en el Bloc de Notas el informe resumen de premios"_s);
    resumen->addWidget(lblTitResumenPremios);
    resumen->addWidget(chkTipoListadoPremios);
    resumen->addStretch(1);
    resumen->addWidget(imgVerInformeResumenPremios);
    raiz->addLayout(resumen);
    txtInforme = Nuevo<QPlainTextEdit>(this, "txtInforme");
    txtInforme->setReadOnly(true);
    txtInforme->setFont(mono);
    txtInforme->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtInforme->setMinimumHeight(180);
    raiz->addWidget(txtInforme, 2);

    picVentanaEspera = Nuevo<QFrame>(this, "picVentanaEspera");
    picVentanaEspera->setFrameShape(QFrame::Box);
    auto* espera = new QHBoxLayout(picVentanaEspera);
    lbltituloProgress = Etiqueta(picVentanaEspera, "lbltituloProgress", u"Escrutando ..."_s);
    picFondoProgressBar = Nuevo<QFrame>(picVentanaEspera, "picFondoProgressBar");
    // The background is fixed at ANCHO_BARRA wide and the bar starts at width 0; EscrutarFicheros
    // widens the bar with setFixedWidth.
    picFondoProgressBar->setFixedSize(ANCHO_BARRA, 14);
    picFondoProgressBar->setStyleSheet(u"background-color: white;"_s);
    lblProgressBar = Etiqueta(picFondoProgressBar, "lblProgressBar", QString());
    lblProgressBar->setStyleSheet(u"background-color: #008000;"_s);
    lblProgressBar->setGeometry(0, 0, 0, 14);
    cmdStop = ImagenEvaluacion(picVentanaEspera, "cmdStop", QStyle::SP_BrowserStop, u"Detener el proceso"_s);
    espera->addWidget(lbltituloProgress);
    espera->addWidget(picFondoProgressBar);
    espera->addWidget(cmdStop);
    espera->addStretch(1);
    // The panel keeps its row while hidden, so showing it moves nothing.
    ConservarSitio({picVentanaEspera});
    raiz->addWidget(picVentanaEspera);

    auto* pie = new QHBoxLayout();
    lblEtqEstado = Etiqueta(this, "lblEtqEstado", u"Barra de estado : "_s);
    lblEstado = Etiqueta(this, "lblEstado", u"-"_s);
    // The status takes the room the line leaves it: a long file name there
    // never widens the window (MostrarEstado shortens it to fit).
    lblEstado->setSizePolicy(QSizePolicy::Ignored, lblEstado->sizePolicy().verticalPolicy());
    txtImportando = CajaEvaluacion(this, "txtImportando", u"0"_s, true);
    txtImportando->setAlignment(Qt::AlignRight);
    txtImportando->setFixedWidth(
        std::max(110, AnchoCajaParaTexto(txtImportando, CuentaMasAncha(txtImportando->fontMetrics(), MAX_LINEAS_FICHERO_APUESTAS))));
    cmdEscrutar = BotonEvaluacion(this, "cmdEscrutar", u"&Escrutar"_s);
    cmdVolver = BotonEvaluacion(this, "cmdVolver", u"&Volver"_s);
    pie->addWidget(lblEtqEstado);
    pie->addWidget(lblEstado, 1);
    pie->addWidget(txtImportando);
    pie->addWidget(cmdEscrutar);
    pie->addWidget(cmdVolver);
    raiz->addLayout(pie);

    // Order matters: HabilitarControles turns the first ten entries back on as a block, then sets
    // the rest by the chosen mode. A control inserted before the tenth place changes which ones
    // come back unconditionally.
    deshabilitables_ = {imgVerInformeResumenPremios, chkTipoListadoPremios, cmdADD, cmdDEL, cmdDELALL, lstFicheros, cmdEscrutar,
                        cmdVolver, txtInforme, picOpciones, txtFicheroASCIISORTEOS, cmdDesdeFicheroSORTEOS,
                        imgINICombinacionSORTEOS, txtApuCargadasSORTEOS, txtColumnaSencilla, cmdGenerarAlAzar};

    connect(optTipo[0], &QRadioButton::clicked, this, [this] { optTipo_Click(0); });
    connect(optTipo[1], &QRadioButton::clicked, this, [this] { optTipo_Click(1); });
    connect(cmdDesdeFicheroSORTEOS, &QToolButton::clicked, this, [this] { cmdDesdeFicheroSORTEOS_Click(); });
    connect(imgINICombinacionSORTEOS, &QToolButton::clicked, this, [this] { imgINICombinacionSORTEOS_Click(); });
    connect(cmdGenerarAlAzar, &QPushButton::clicked, this, [this] { cmdGenerarAlAzar_Click(); });
    connect(cmdADD, &QToolButton::clicked, this, [this] { cmdADD_Click(); });
    connect(cmdDEL, &QToolButton::clicked, this, [this] { cmdDEL_Click(); });
    connect(cmdDELALL, &QToolButton::clicked, this, [this] { cmdDELALL_Click(); });
    connect(cmdEscrutar, &QPushButton::clicked, this, [this] { cmdEscrutar_Click(); });
    connect(cmdStop, &QToolButton::clicked, this, [this] { cmdStop_Click(); });
    connect(imgVerInformeResumenPremios, &QToolButton::clicked, this, [this] { imgVerInformeResumenPremios_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

void frmMultiEscrutinio::Cargar()
{
    // Long paths scroll sideways instead of being cut.
    lstFicheros->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The caption becomes the translated "Tipo Juego" label, the game text in quotes, all in upper
    // case.
    txtTipoJuego->setText((Mensaje("Tipo Juego", "FPRINCIPAL0244") + u" '"_s + textoTipoJuego_ + u"'"_s).toUpper());
    optTipo[0]->setChecked(true);
    // Called by hand as well as checked, so the file-mode controls start enabled and the typed-bet
    // controls disabled.
    optTipo_Click(0);
    picVentanaEspera->hide();
    // The title-bar close button is locked, so the window is left through Volver, which also
    // clears the loaded draws.
    BloquearBotonCerrar(this, true);
    ReservarAnchoCaptions(this, QStringLiteral("FMULTIESCRUTINIO"), {QStringLiteral("Spanish"), QStringLiteral("English")},
                          TRADUCCIONES);
    TraducirFormulario(this, QStringLiteral("FMULTIESCRUTINIO"), idioma_, TRADUCCIONES);
    // Opened at the size of its largest state: the run panel's row is added
    // to the height the list and the summary have when idle.
    resize(std::max(820, minimumSizeHint().width()), 620 + picVentanaEspera->sizeHint().height() + layout()->spacing());
}

void frmMultiEscrutinio::MostrarEstado(const QString& accion, int fichero, int ficheros, const QString& ruta)
{
    // The action and the count read whole; a file name longer than the room
    // left is shortened in its middle, its end (the extension) still shown.
    const QString cabeza = accion + QStringLiteral(" %1/%2: ").arg(fichero).arg(ficheros);
    const QFontMetrics fm(lblEstado->font());
    // Room left for the name; with a very long heading it goes negative, and the max at the call
    // turns that into 0 so only the heading remains.
    const int sitio = lblEstado->contentsRect().width() - fm.horizontalAdvance(cabeza);
    lblEstado->setText(cabeza + fm.elidedText(QFileInfo(ruta).fileName(), Qt::ElideMiddle, std::max(sitio, 0)));
}

void frmMultiEscrutinio::DeshabilitarControles()
{
    // Every control in the list is disabled, Volver included, so nothing can start a second load
    // or run or leave the window until the current one ends.
    for (QWidget* w : deshabilitables_) w->setEnabled(false);
}

void frmMultiEscrutinio::HabilitarControles()
{
    // The first ten entries are the list, report, file buttons, Escrutar, Volver and the options
    // frame; the others follow the mode below.
    for (std::size_t i = 0; i < 10; ++i) deshabilitables_[i]->setEnabled(true);
    const bool fichero = optTipo[0]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtFicheroASCIISORTEOS, cmdDesdeFicheroSORTEOS, imgINICombinacionSORTEOS,
                                                      txtApuCargadasSORTEOS})
        w->setEnabled(fichero);
    txtColumnaSencilla->setEnabled(!fichero);
    cmdGenerarAlAzar->setEnabled(!fichero);
    // The loaded-draws count box ends up enabled in both modes, after the mode loop above.
    txtApuCargadasSORTEOS->setEnabled(true);
}

void frmMultiEscrutinio::optTipo_Click(int indice)
{
    // Ignored while draws are being imported, so the mode cannot change under a running load.
    if (ImportandoSorteos != FALSO) return;
    optTipo[static_cast<std::size_t>(indice)]->setChecked(true);
    const bool fichero = indice == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{txtFicheroASCIISORTEOS, cmdDesdeFicheroSORTEOS, imgINICombinacionSORTEOS,
                                                      txtApuCargadasSORTEOS})
        w->setEnabled(fichero);
    txtColumnaSencilla->setEnabled(!fichero);
    cmdGenerarAlAzar->setEnabled(!fichero);
    // Leaving file mode resets the shown count to 0. Escrutar reads the count from that box, so
    // after switching back to file mode it reports no file loaded until one is loaded again, even
    // though the draws table is not cleared here.
    if (!fichero) {
        txtFicheroASCIISORTEOS->clear();
        txtApuCargadasSORTEOS->setText(u"0"_s);
    }
}

void frmMultiEscrutinio::cmdDesdeFicheroSORTEOS_Click()
{
    const QString ruta = ElegirFicheroApuestas(this, Mensaje("Abrir Fichero", "FDIALOGOS0020"), idioma_);
    if (ruta.isEmpty()) return;
    // The chosen path is kept in the shared working state before the import starts, whatever the
    // result.
    estado_.NombreFichero = ruta.toStdString();

    // Set before the controls are disabled and cleared only after they are enabled again, so
    // optTipo_Click stays a no-op for the whole load.
    ImportandoSorteos = VERDADERO;
    DeshabilitarControles();
    txtApuCargadasSORTEOS->setText(u"0"_s);
    txtFicheroASCIISORTEOS->setText(QFileInfo(ruta).fileName());
    txtFicheroASCIISORTEOS->setToolTip(ruta);
    // This host gets no stop flag, unlike the scrutiny run's host, which is bound to
    // EscrutinioDetenido.
    AnfitrionVentana anfitrion(static_cast<const int16_t*>(nullptr));
    anfitrion.AlAvance([this](long long hecho, long long) { txtApuCargadasSORTEOS->setText(AgruparDigitos(hecho)); });
    std::vector<int32_t> contador;
    const QString idioma = idioma_;
    ResultadoImportacion r;
    {
        TrabajoEnCurso trabajo(this);
        r = ImportarFicheroApuestas(ruta, TablaSorteos, contador, nullptr, 6, 49, true, 0, &anfitrion,
                                    [idioma](const QString& t, const QString& c) { return TraducirMensaje(t, c, idioma); });
    }
    // On any failure the draws table is emptied, so a half-read file is never scrutinised.
    if (!r.Correcto()) {
        // No draws stay loaded, so no file name stays in the box either.
        TablaSorteos.Borrar();
        txtFicheroASCIISORTEOS->clear();
        txtFicheroASCIISORTEOS->setToolTip(QString());
        // An empty message shows nothing; an Aviso result is shown as a warning and any other
        // failure as critical.
        if (!r.mensaje.isEmpty())
            ServicioMensajes::Mostrar(this, r.mensaje,
                                      r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning : QMessageBox::Critical);
    }
    // The count is only shown on success; cmdEscrutar_Click later reads exactly this text as the
    // number of loaded draws.
    txtApuCargadasSORTEOS->setText(AgruparDigitos(r.Correcto() ? r.apuestas : 0));
    HabilitarControles();
    ImportandoSorteos = FALSO;
}

void frmMultiEscrutinio::imgINICombinacionSORTEOS_Click()
{
    txtApuCargadasSORTEOS->setText(u"0"_s);
    txtFicheroASCIISORTEOS->clear();
    txtFicheroASCIISORTEOS->setToolTip(QString());
    TablaSorteos.Borrar();
}

void frmMultiEscrutinio::cmdGenerarAlAzar_Click()
{
    txtColumnaSencilla->clear();
    // Slot 0 is unused so that slots 1..49 hold the numbers 1..49 themselves.
    std::array<int, 50> tabla{};
    for (int i = 1; i <= 49; ++i) tabla[static_cast<std::size_t>(i)] = i;
    generador_.Sembrar(SemillaDelReloj());
    // Swaps keep the table a rearrangement of 1..49, so the six numbers taken from slots 1..6 are
    // always distinct.
    for (int i = 1; i <= 6; ++i) std::swap(tabla[static_cast<std::size_t>(i)], tabla[static_cast<std::size_t>(generador_.Entre1Y(49))]);
    // Only slots 1..6 are sorted, because cmdEscrutar_Click refuses a bet that is not in strictly
    // ascending order.
    std::sort(tabla.begin() + 1, tabla.begin() + 7);
    QStringList partes;
    for (int i = 1; i <= 6; ++i) partes << QString::number(tabla[static_cast<std::size_t>(i)]);
    // The result looks like "4,11,17,23,38,45", the comma form cmdEscrutar_Click splits.
    txtColumnaSencilla->setText(partes.join(u','));
}

void frmMultiEscrutinio::cmdADD_Click()
{
    RegistroDialogo& d = PrepararAbrirApuestas(this, Mensaje("Abrir Fichero", "FDIALOGOS0020"), idioma_);
    // Multi-select is switched on only for this one dialog and back off right after it closes.
    d.DialogoMultiple = VERDADERO;
    const QString resultado = MostrarDialogoAbrir();
    d.DialogoMultiple = FALSO; // every other open dialog stays single-select
    if (resultado.isEmpty()) return;
    estado_.NombreFichero = resultado.toStdString();
    // A multi-select answer is the folder followed by the bare file names, all joined by ';'. For
    // example "dir;a.txt;b.txt" splits into three parts and adds two full paths.
    const QStringList partes = resultado.split(u';');
    // One part means a single file was chosen and the answer is already a full path.
    if (partes.size() == 1) {
        lstFicheros->addItem(partes[0]);
        return;
    }
    // The first part is the folder, so 1001 parts means exactly the 1000-file limit and is still
    // accepted.
    if (partes.size() - 1 > MAXIMO_FICHEROS_SELECCION) {
        ServicioMensajes::Mostrar(this, Mensaje("SOLO SE PERMITEN CARGAR 1000 FICHEROS PARA ESCRUTAR", "FPRINCIPAL0100"),
                                  QMessageBox::Warning);
        return;
    }
    const QDir carpeta(partes[0]);
    // Each name is joined to the folder and stored with native separators; EscrutarFicheros
    // converts them back before importing.
    for (qsizetype i = 1; i < partes.size(); ++i) lstFicheros->addItem(QDir::toNativeSeparators(carpeta.filePath(partes[i])));
}

void frmMultiEscrutinio::cmdDEL_Click()
{
    QListWidgetItem* elegido = lstFicheros->currentItem();
    // The current item alone is not enough: it must also be selected, otherwise the player is
    // warned and nothing is removed.
    if (elegido == nullptr || !elegido->isSelected()) {
        ServicioMensajes::Mostrar(this, Mensaje("DEBE SELECCIONAR UN FICHERO DE LA LISTA PARA ELIMINARLO", "FPRINCIPAL0102"),
                                  QMessageBox::Warning);
        return;
    }
    // takeItem hands the item back to the caller, so it is deleted here.
    delete lstFicheros->takeItem(lstFicheros->row(elegido));
}

void frmMultiEscrutinio::cmdDELALL_Click()
{
    // An empty list returns at once, without asking.
    if (lstFicheros->count() == 0) return;
    // The question defaults to No, so pressing Enter keeps the list.
    if (ServicioMensajes::Mostrar(this, Mensaje("¿ ESTA SEGURO QUE QUIERE BORRAR TODA LA LISTA DE FICHEROS ?", "FPRINCIPAL0107"),
                                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    lstFicheros->clear();
    // The status line, import count and summary belong to the files just cleared, so they are
    // reset too.
    lblEstado->setText(u"-"_s);
    txtImportando->setText(u"0"_s);
    txtInforme->clear();
}

void frmMultiEscrutinio::cmdEscrutar_Click()
{
    MatrizApuestas sorteos;
    int64_t numeroSorteos = 0;
    QString contra;
    if (optTipo[0]->isChecked()) {
        // The shown count is grouped for reading, so it is read back with LeerCuentaAgrupada; 0
        // means no draws file is loaded.
        const int64_t n = LeerCuentaAgrupada(txtApuCargadasSORTEOS->text());
        if (n == 0) {
            MostrarErrorVentana(this, Mensaje("ERROR: No hay Fichero de SORTEOS cargado para escrutar", "FPRINCIPAL0103"));
            return;
        }
        if (n > MAXIMO_SORTEOS) {
            MostrarErrorVentana(this, Mensaje("ERROR: El Fichero de SORTEOS tienes más de 999.999 apuestas que es el máximo permitido para ser escrutado",
                                              "FPRINCIPAL0104"));
            return;
        }
        // The count used never exceeds the rows actually held in TablaSorteos.
        numeroSorteos = std::min<int64_t>(n, static_cast<int64_t>(TablaSorteos.Filas()));
        contra = Mensaje("Sorteos", "FPRINCIPAL0992") + u": "_s + AgruparDigitos(numeroSorteos) + u" ("_s +
                 txtFicheroASCIISORTEOS->text() + u")"_s;
    } else {
        // Surrounding blanks are trimmed and the trimmed text is written back to the box before
        // the checks.
        const QString texto = txtColumnaSencilla->text().trimmed();
        if (texto.isEmpty()) {
            MostrarErrorVentana(this, Mensaje("ERROR: La apuesta para escrutar esta vacía", "FPRINCIPAL0105"));
            return;
        }
        txtColumnaSencilla->setText(texto);
        // '-' is accepted as a separator as well, so "1-2-3-4-5-6" and "1,2,3,4,5,6" both give six
        // parts.
        const QStringList partes = QString(texto).replace(u'-', u',').split(u',');
        if (partes.size() != 6) {
            MostrarErrorVentana(this, Mensaje("ERROR: La apuesta tiene que tener sólo 6 números", "FPRINCIPAL0106"));
            return;
        }
        sorteos.Redimensionar(1, 6);
        int64_t anterior = 0;
        // Each number must be a whole integer in 0..49 and greater than the one before it. Because
        // the check starts from 0, a first number of 0 fails the order check; "3,7,7,9,10,12"
        // stops at position 3.
        for (int p = 1; p <= 6; ++p) {
            // A whole number only: "1.5" or "2,0" is no number of a bet.
            const QByteArray b = partes[p - 1].trimmed().toLatin1();
            const auto v = LeerEntero(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), INT32_MIN, INT32_MAX);
            const QString posicion = QString::number(p) + u")"_s;
            if (!v) {
                MostrarErrorVentana(this, Mensaje("ERROR: La apuesta tiene valores incorrectos (valor: ", "FPRINCIPAL0108") + posicion);
                return;
            }
            if (*v < 0 || *v > 49) {
                MostrarErrorVentana(this, Mensaje("ERROR: La apuesta tiene valores menores de 0 o mayores de 49 (valor: ", "FPRINCIPAL0109") +
                                              posicion);
                return;
            }
            if (*v <= anterior) {
                MostrarErrorVentana(this, Mensaje("ERROR: Apuesta con números no en orden ascendente (valor: ", "FPRINCIPAL0110") + posicion);
                return;
            }
            anterior = *v;
            sorteos(1, p) = static_cast<uint8_t>(*v);
        }
        numeroSorteos = 1;
        contra = Mensaje("Apuesta", "FPRINCIPAL0993") + u": "_s + texto;
    }
    if (lstFicheros->count() == 0) {
        ServicioMensajes::Mostrar(this, Mensaje("NO HAY NINGUN FICHERO CARGADO PARA ESCRUTAR", "FPRINCIPAL0111"), QMessageBox::Warning);
        return;
    }
    // In file mode the whole draws table is passed with the count found above; in bet mode the
    // one-row matrix built here is passed with a count of 1.
    EscrutarFicheros(optTipo[0]->isChecked() ? TablaSorteos : sorteos, numeroSorteos, contra);
}

void frmMultiEscrutinio::EscrutarFicheros(const MatrizApuestas& sorteos, int64_t numeroSorteos, const QString& contra)
{
    // The stop flag is cleared before the run, so a stop pressed during an earlier run does not
    // end this one at once.
    EscrutinioDetenido = FALSO;
    resultados_.clear();
    txtInforme->clear();
    DeshabilitarControles();
    // The bar starts empty and the panel is shown only for the length of the run.
    lblProgressBar->setFixedWidth(0);
    picVentanaEspera->show();
    const bool detallado = chkTipoListadoPremios->isChecked();
    const int ficheros = lstFicheros->count();
    // A positive hilos is used as given; otherwise the hardware thread count is used, with at
    // least 1 since hardware_concurrency may report 0.
    const int hilosRun = hilos > 0 ? hilos : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));

    // The detailed report goes to its file as the run goes: it can be long.
    std::unique_ptr<FicheroGuardado> detalle;
    QString errorDetalle;
    DestinoInforme destinoDetalle;
    if (detallado) {
        destinoDetalle = BuscarDestinoInforme(NombreFicheroDetalle());
        detalle = std::make_unique<FicheroGuardado>(destinoDetalle.ruta);
        // The file is only opened when the destination was not already refused; either failure
        // leaves detalle empty, so the run goes on without a detailed report and the reason
        // appears at the end of the summary.
        if (destinoDetalle.rechazoDatos.isEmpty()) errorDetalle = AbrirGuardado(*detalle);
        if (!destinoDetalle.rechazoDatos.isEmpty() || !errorDetalle.isEmpty()) {
            errorDetalle = DescribirFalloInforme(destinoDetalle, errorDetalle);
            detalle.reset();
        } else {
            // The header (title and what the files are scrutinised against) is written before any
            // file is read.
            detalle->write((Mensaje("INFORME DETALLADO DE PREMIOS", "FPRINCIPAL1002") + u"\r\n"_s + contra + u"\r\n\r\n"_s).toUtf8());
        }
    }

    AnfitrionVentana anfitrion(&EscrutinioDetenido);
    const QString idioma = idioma_;
    const QString importando = Mensaje("Importando", "FPRINCIPAL0994");
    const QString escrutando = Mensaje("Escrutando", "FPRINCIPAL0995");
    // "De " as the simple scrutiny writes a prize category.
    const QString de = Mensaje("De ", "FESCRUTAR0002");
    {
        TrabajoEnCurso trabajo(this);
        // Files are done one by one in list order; a stop ends the loop before the next file
        // starts.
        for (int f = 0; f < ficheros && EscrutinioDetenido == FALSO; ++f) {
            ResultadoFichero rf;
            rf.ruta = lstFicheros->item(f)->text();
            MostrarEstado(importando, f + 1, ficheros, rf.ruta);
            // The bar width is ANCHO_BARRA times the files done plus the fraction of the current
            // one, over all files. For example, with 4 files, f = 1 and half done: 300 × 1.5 / 4 =
            // 112 pixels.
            const auto barra = [&](double parte) {
                lblProgressBar->setFixedWidth(static_cast<int>(ANCHO_BARRA * (f + parte) / ficheros));
            };
            anfitrion.AlAvance([this](long long hecho, long long) { txtImportando->setText(AgruparDigitos(hecho)); });
            MatrizApuestas apuestas;
            std::vector<int32_t> contador;
            const ResultadoImportacion r = ImportarFicheroApuestas(
                QDir::fromNativeSeparators(rf.ruta), apuestas, contador, nullptr, 6, 49, true, 0, &anfitrion,
                [idioma](const QString& t, const QString& c) { return TraducirMensaje(t, c, idioma); });
            // A stop during import leaves the loop at once, and that file gets no row in the
            // summary.
            if (r.tipo == ResultadoImportacion::Tipo::Detenido) break;
            // An unreadable file is recorded with its message and zero counts.
            if (!r.Correcto()) {
                // One unreadable file is noted in the summary; the others are still scrutinised.
                rf.error = r.mensaje;
                resultados_.push_back(rf);
                continue;
            }
            rf.apuestas = r.apuestas;
            txtImportando->setText(AgruparDigitos(r.apuestas));
            MostrarEstado(escrutando, f + 1, ficheros, rf.ruta);
            // A total of 0 counts as finished, which avoids a division by zero.
            anfitrion.AlAvance([&](long long hecho, long long total) { barra(total > 0 ? static_cast<double>(hecho) / static_cast<double>(total) : 1.0); });
            const ResultadoMultiEscrutinio m =
                EscrutarContraSorteos(apuestas, r.apuestas, sorteos, numeroSorteos,
                                      {.anfitrion = &anfitrion, .hilos = hilosRun, .porSorteo = detalle != nullptr});
            rf.porAciertos = m.PorAciertos;
            // A stopped file still keeps its partial counts, marked "detenido" in the summary.
            if (m.Detenido) rf.error = Mensaje("detenido", "FPRINCIPAL1001");
            resultados_.push_back(rf);
            // The detail for a file is written only if its scrutiny ran to the end.
            if (detalle && !m.Detenido) {
                QString t = rf.ruta + u"\r\n"_s;
                for (std::size_t d = 0; d < m.PorSorteo.size(); ++d) {
                    const auto& p = m.PorSorteo[d];
                    // p holds the counts for 3, 4, 5 and 6 hits in that order, as the line below
                    // reads them; draws with no pair reaching 3 hits are left out.
                    if (p[0] + p[1] + p[2] + p[3] == 0) continue;
                    QString sorteo;
                    // Each draw number is printed with two digits, for example "07 ".
                    for (int j = 1; j <= 6; ++j) sorteo += QStringLiteral("%1 ").arg(sorteos(d + 1, j), 2, 10, QLatin1Char('0'));
                    t += Derecha(QString::number(d + 1), 9) + u": "_s + sorteo + u" "_s + de + u"6: "_s + QString::number(p[3]) +
                         u"  "_s + de + u"5: "_s + QString::number(p[2]) + u"  "_s + de + u"4: "_s + QString::number(p[1]) +
                         u"  "_s + de + u"3: "_s + QString::number(p[0]) + u"\r\n"_s;
                    // Text is written out once it passes 1 << 20 (1,048,576) characters, so a long
                    // file's detail is never built whole in memory.
                    if (t.size() > 1 << 20) {
                        detalle->write(t.toUtf8());
                        t.clear();
                    }
                }
                detalle->write((t + u"\r\n"_s).toUtf8());
            }
            barra(1.0);
        }
    }
    const bool detenido = EscrutinioDetenido != FALSO;

    const QString fin = u"\r\n"_s;
    QString t = TextoResumen(resultados_, contra);
    if (detenido) t += fin + Mensaje("ESCRUTINIO DETENIDO: los totales son parciales", "FPRINCIPAL0999") + fin;
    if (detallado) {
        // A finished run commits the detail file and names it in the summary. After a stop the
        // partial file is discarded with cancelWriting, so no partial detailed report is left
        // behind.
        if (detalle && !detenido) {
            errorDetalle = ConfirmarGuardado(*detalle);
            if (errorDetalle.isEmpty())
                t += fin + Mensaje("Informe detallado:", "FPRINCIPAL1000") + u" "_s + detalle->fileName() + fin;
            else
                errorDetalle = DescribirFalloInforme(destinoDetalle, errorDetalle);
        } else if (detalle) {
            detalle->cancelWriting();
        }
        if (!errorDetalle.isEmpty()) t += fin + u"ERROR: "_s + errorDetalle + fin;
    }
    // The report is built with "\r\n" line ends and shown with "\n";
    // imgVerInformeResumenPremios_Click turns them back before saving.
    txtInforme->setPlainText(QString(t).replace(fin, u"\n"_s));

    picVentanaEspera->hide();
    lblEstado->setText(u"-"_s);
    txtImportando->setText(u"0"_s);
    HabilitarControles();
}

QString frmMultiEscrutinio::TextoResumen(const std::vector<ResultadoFichero>& resultados, const QString& contra) const
{
    // A table: each column of figures is as wide as its widest
    // entry (heading and TOTAL included) and a blank, and never narrower than
    // its usual width, so large counts never run into their neighbours and
    // each heading stands over its column.
    const QString fin = u"\r\n"_s;
    const QString de = Mensaje("De ", "FESCRUTAR0002");
    struct Fila {
        // One summary row: the file name, its five figures already grouped as text, and a note
        // with the error or stop message.
        QString nombre;
        std::array<QString, 5> cifras; // bets, then pairs with 6, 5, 4 and 3 hits
        QString nota;
    };
    // Index 0 holds the bets; 7 - h places 6 hits at 1, 5 at 2, 4 at 3 and 3 at 4, the same order
    // as the headings.
    const auto cifrasDe = [](int64_t apuestas, const std::array<int64_t, 7>& porAciertos) {
        std::array<QString, 5> c{AgruparDigitos(apuestas)};
        for (int h = 6; h >= 3; --h) c[static_cast<std::size_t>(7 - h)] = AgruparDigitos(porAciertos[static_cast<std::size_t>(h)]);
        return c;
    };
    std::array<QString, 5> cabeceras{Mensaje("Apuestas", "FPRINCIPAL0998")};
    for (int h = 6; h >= 3; --h) cabeceras[static_cast<std::size_t>(7 - h)] = de + QString::number(h);
    std::vector<Fila> filas;
    std::array<int64_t, 7> total{};
    int64_t apuestasTotal = 0;
    for (const ResultadoFichero& rf : resultados) {
        QString nota;
        // Line breaks inside a message become blanks, so the note stays on its file's line.
        if (!rf.error.isEmpty()) nota = u"  ("_s + QString(rf.error).replace(u"\r\n"_s, u" "_s) + u")"_s;
        filas.push_back({QFileInfo(QDir::fromNativeSeparators(rf.ruta)).fileName(), cifrasDe(rf.apuestas, rf.porAciertos), nota});
        apuestasTotal += rf.apuestas;
        // Files that failed or stopped add their counts to the total as well; a failed file adds
        // zeros.
        for (std::size_t h = 0; h < 7; ++h) total[h] += rf.porAciertos[h];
    }
    const Fila filaTotal{u"TOTAL"_s, cifrasDe(apuestasTotal, total), {}};
    const QString tituloFichero = Mensaje("Fichero", "FPRINCIPAL0997");
    // The name column is 28 characters wide, or the translated "Fichero" heading plus one blank if
    // that is longer.
    const int anchoNombre = std::max<int>(28, static_cast<int>(tituloFichero.size()) + 1);
    std::array<int, 5> anchos{14, 12, 12, 12, 12};
    for (std::size_t c = 0; c < anchos.size(); ++c) {
        // A column is one wider than its longest entry. For example, a 13-character grouped count
        // widens its column from 14 to 14 and a 12-column to 14.
        anchos[c] = std::max<int>(anchos[c], static_cast<int>(cabeceras[c].size()) + 1);
        for (const Fila& f : filas) anchos[c] = std::max<int>(anchos[c], static_cast<int>(f.cifras[c].size()) + 1);
        anchos[c] = std::max<int>(anchos[c], static_cast<int>(filaTotal.cifras[c].size()) + 1);
    }
    const auto linea = [&](QString nombre, const std::array<QString, 5>& celdas) {
        // A name longer than its column is cut, and says so with a "~".
        if (nombre.size() > anchoNombre) nombre = nombre.left(anchoNombre - 1) + u"~"_s;
        QString l = nombre.leftJustified(anchoNombre);
        for (std::size_t c = 0; c < celdas.size(); ++c) l += Derecha(celdas[c], anchos[c]);
        return l;
    };
    QString t = Mensaje("RESUMEN DE PREMIOS", "FPRINCIPAL0996") + fin + contra + fin + fin;
    t += linea(tituloFichero, cabeceras) + fin;
    for (const Fila& f : filas) t += linea(f.nombre, f.cifras) + f.nota + fin;
    const QString lineaTotal = linea(filaTotal.nombre, filaTotal.cifras);
    // The dashed rule is exactly as long as the TOTAL line it sits over.
    t += QString(lineaTotal.size(), u'-') + fin + lineaTotal + fin;
    return t;
}

void frmMultiEscrutinio::imgVerInformeResumenPremios_Click()
{
    // The text is saved as shown, including any "ESCRUTINIO DETENIDO" or error note, with Windows
    // line ends restored.
    const QString texto = txtInforme->toPlainText().replace(u'\n', u"\r\n"_s);
    const ResultadoInforme r = EscribirInformeTexto(NombreFicheroResumen(), texto);
    const QString error = Mensaje("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS", "FPRINCIPAL0003");
    if (!r.correcto()) {
        MostrarErrorVentana(this, error + u" ("_s + r.error + u")"_s);
        return;
    }
    AbrirEnEditorOAvisar(this, r.ruta, idioma_);
}

void frmMultiEscrutinio::cmdVolver_Click()
{
    // The question defaults to No; only Yes clears the loaded draws and leaves the window.
    if (ServicioMensajes::Mostrar(this, Mensaje("Se perderán todos los cálculos, ¿ SEGURO QUE DESEAS VOLVER ? ", "FPRINCIPAL0114"),
                                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    TablaSorteos.Borrar();
    SalirPorVolver();
}


