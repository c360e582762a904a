// The main window: its controls, the start-up sequence, closing, the busy
// overlay and the lock of the window during long work.
//
// Control geometry of the two grids follows the paper ticket, given in twips
// (1/15 px at 96 dpi) and drawn here at 1.5 times that size, so two-digit
// numbers stay readable; Qt scales the whole window on high-dpi screens.
#include "ui/main/frmPrincipal.h"

#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "filters/MotorFiltros.h"
#include "ui/AnchoCaja.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"
#include "ui/SitioFijo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zephalin {
namespace {

// Twips of the ticket layout to pixels of this window.
constexpr int Tw(int twips) { return twips / 10; }

// This is Timer1's starting interval, and MostrarEspera never lets the interval drop below it.
constexpr int INTERVALO_COLORES_MS = 300;

// These are the tops of the ten number rows, in twips. Steps are 315 or 330, which becomes 72,
// 103, 136 … 360 pixels through Tw.
constexpr int FILAS_TOP[10] = {720, 1035, 1365, 1680, 1995, 2325, 2640, 2955, 3285, 3600};

// The widget comes back with its own type, so it can be created, named and stored in one
// expression.
template <typename W> W* Nombrar(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* l = Nombrar(new QLabel(texto, padre), nombre);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Each image button is square. Its icon is the parent's style icon, 8 pixels smaller so a 4-pixel
// margin stays around it; for example, a side of 36 gives a 28-pixel icon.
QToolButton* Imagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& ayuda, int lado)
{
    auto* b = Nombrar(new QToolButton(padre), nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setIconSize(QSize(lado - 8, lado - 8));
    b->setFixedSize(lado, lado);
    b->setAutoRaise(true);   // the highlight under the mouse
    b->setToolTip(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Boxes built this way only display values; the player cannot type in them.
QLineEdit* Caja(QWidget* padre, const QString& nombre)
{
    auto* t = Nombrar(new QLineEdit(padre), nombre);
    t->setReadOnly(true);
    return t;
}

QFrame* Panel(QWidget* padre, const QString& nombre)
{
    auto* p = Nombrar(new QFrame(padre), nombre);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

} // namespace

// estado_ is a reference, so the working state is owned elsewhere and must outlive this window.
frmPrincipal::frmPrincipal(EstadoTrabajo& estado, QWidget* padre) : QMainWindow(padre), estado_(estado)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    // The generator is seeded from the clock, so the colours of the busy title differ from one run
    // to the next.
    colores_.Sembrar(SemillaDelReloj());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralPrincipal"));
    setCentralWidget(central);

    // Every control must exist before the layouts below place it.
    CrearMenus();
    CrearHerramientas();
    CrearPanelNumeros();
    CrearPanelReintegros();
    CrearPanelParametros();
    CrearPanelBase();
    CrearPanelApuestas();

    auto* barra = new QHBoxLayout;
    // The first seven tools sit to the left; imgAyuda, the eighth, sits alone at the right after
    // the stretch.
    for (int i = 0; i < 7; ++i)
        barra->addWidget(herramientas[i]);
    barra->addStretch(1);
    barra->addWidget(imgAyuda);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(picNumeros);
    izquierda->addWidget(picREINTEGROS);
    izquierda->addStretch(1);

    auto* derecha = new QVBoxLayout;
    auto* juego = new QGridLayout;
    juego->addWidget(lblTipoJuego, 0, 0);
    juego->addWidget(cboTipoJuego, 0, 1);
    juego->addWidget(lblNumerosAcertar, 1, 0);
    juego->addWidget(cboK, 1, 1);
    juego->addWidget(lblTipoGarantia, 2, 0);
    juego->addWidget(cboT, 2, 1);
    derecha->addLayout(juego);
    derecha->addWidget(picCombinacion);
    derecha->addWidget(picBase);
    derecha->addWidget(picApuestas);
    derecha->addStretch(1);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda);
    cuerpo->addLayout(derecha, 1);

    auto* todo = new QVBoxLayout(central);
    todo->addLayout(barra);
    todo->addLayout(cuerpo, 1);
    // The grids have a fixed size and nothing else gains by growing, so the
    // window keeps the size of its content instead of stretching the
    // counter boxes and opening an empty band.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Conectar must come before Cargar: Cargar's list selections run the handlers that Conectar
    // records in manejadores_.
    CrearVentanaEspera();
    CrearMenuItems();
    Conectar();
    Cargar();
    ReservarAnchos();
}

frmPrincipal::~frmPrincipal() = default;

void frmPrincipal::CrearHerramientas()
{
    QWidget* c = centralWidget();
    imgCalcular = Imagen(c, QStringLiteral("imgCalcular"), QStyle::SP_MediaPlay, QStringLiteral("Calcular"), 36);
    imgGarantias = Imagen(c, QStringLiteral("imgGarantias"), QStyle::SP_DialogApplyButton, QStringLiteral("Garantías"), 36);
    imgEscrutadorSimple = Imagen(c, QStringLiteral("imgEscrutadorSimple"), QStyle::SP_FileDialogContentsView,
                                 QStringLiteral("Escrutador Simple"), 36);
    imgAnalisis = Imagen(c, QStringLiteral("imgAnalisis"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Análisis"), 36);
    imgSistemasPropios = Imagen(c, QStringLiteral("imgSistemasPropios"), QStyle::SP_DirIcon,
                                QStringLiteral("Sistemas Propios"), 36);
    imgImprimir = Imagen(c, QStringLiteral("imgImprimir"), QStyle::SP_ComputerIcon, QStringLiteral("Imprimir"), 36);
    imgReductorTsiM = Imagen(c, QStringLiteral("imgReductorTsiM"), QStyle::SP_BrowserReload,
                             QStringLiteral("Reductor T si M"), 36);
    imgAyuda = Imagen(c, QStringLiteral("imgAyuda"), QStyle::SP_DialogHelpButton, QStringLiteral("Ayuda"), 36);
    // The order in this array matters: the tool bar in the constructor takes its first seven
    // entries and places imgAyuda separately.
    herramientas = {imgCalcular, imgGarantias, imgEscrutadorSimple, imgAnalisis,
                    imgSistemasPropios, imgImprimir, imgReductorTsiM, imgAyuda};
    for (QToolButton* b : herramientas)
        ConservarSitio({b});
}

void frmPrincipal::CrearPanelNumeros()
{
    picNumeros = Panel(centralWidget(), QStringLiteral("picNumeros"));
    // Nine columns of 360 twips plus margins give Tw(3840) = 384 pixels across. Ten rows up to
    // 3600, plus room above and below, give Tw(4440) = 444 pixels down.
    picNumeros->setFixedSize(Tw(480 + 360 * 9 + 120), Tw(3600 + 240 + 600));

    lblNumeros = Etiqueta(picNumeros, QStringLiteral("lblNumeros"), QStringLiteral("Números"));
    lblNumeros->setGeometry(Tw(120), Tw(60), Tw(1000), Tw(240));
    imgALLNumeros = Imagen(picNumeros, QStringLiteral("imgALLNumeros"), QStyle::SP_DialogYesButton,
                           QStringLiteral("Selecciona todos los números"), Tw(300));
    imgALLNumeros->move(Tw(1200), Tw(30));
    imgININumeros = Imagen(picNumeros, QStringLiteral("imgININumeros"), QStyle::SP_DialogResetButton,
                           QStringLiteral("Inicializa todos los números"), Tw(300));
    imgININumeros->move(Tw(1560), Tw(30));

    cboNumeros = Nombrar(new QComboBox(picNumeros), QStringLiteral("cboNumeros"));
    cboNumeros->setGeometry(Tw(2000), Tw(30), Tw(600), Tw(300));
    cmdAlazar = Nombrar(new QPushButton(QStringLiteral("Al azar"), picNumeros), QStringLiteral("cmdAlazar"));
    cmdAlazar->setToolTip(QStringLiteral("Genera X números al azar"));
    cmdAlazar->setGeometry(Tw(2640), Tw(30), Tw(800), Tw(300));
    cmdGeneradorApuestas = Nombrar(new QPushButton(QStringLiteral("G"), picNumeros), QStringLiteral("cmdGeneradorApuestas"));
    cmdGeneradorApuestas->setToolTip(QStringLiteral("Genera X apuestas al azar"));
    cmdGeneradorApuestas->setGeometry(Tw(3480), Tw(30), Tw(320), Tw(300));

    for (int c = 0; c < 9; ++c) {
        imgINIColumna[c] = Imagen(picNumeros, QStringLiteral("imgINIColumna%1").arg(c), QStyle::SP_ArrowDown,
                                  QStringLiteral("Selecciona o deselecciona la columna"), Tw(240));
        // The +38 centres a 240-twip button over a 315-twip cell, since (315 − 240) / 2 = 37.5.
        imgINIColumna[c]->move(Tw(480 + 360 * c + 38), Tw(420));
    }
    for (int r = 0; r < 10; ++r) {
        imgINIFila[r] = Imagen(picNumeros, QStringLiteral("imgINIFila%1").arg(r), QStyle::SP_ArrowRight,
                               QStringLiteral("Selecciona o deselecciona la fila"), Tw(240));
        // Each row button shares its row's top with the numbers it selects.
        imgINIFila[r]->move(Tw(160), Tw(FILAS_TOP[r]));
    }
    // Numbers run down the columns, ten per column. For example, number 23 (i = 22) lands in
    // column 2, row 2, at (120, 136) pixels. The panel's width has room for nine columns.
    for (int i = 0; i < MAX_NUMERO; ++i) {
        auto* celda = Nombrar(new CeldaNumero(QString::number(i + 1), picNumeros), QStringLiteral("lblNumero%1").arg(i));
        const int columna = i / 10;
        const int fila = i % 10;
        celda->setGeometry(Tw(480 + 360 * columna), Tw(FILAS_TOP[fila]), Tw(315), Tw(240));
        lblNumero[i] = celda;
    }
}

void frmPrincipal::CrearPanelReintegros()
{
    picREINTEGROS = Panel(centralWidget(), QStringLiteral("picREINTEGROS"));
    picREINTEGROS->setFixedSize(Tw(480 + 360 * 9 + 120), Tw(1300));
    ConservarSitio({picREINTEGROS});
    lblTitReintegros = Etiqueta(picREINTEGROS, QStringLiteral("lblTitReintegros"), QStringLiteral("Números Extras"));
    lblTitReintegros->setGeometry(Tw(120), Tw(30), Tw(2400), Tw(240));
    // Extras are labelled from 0. Extras 0 to 9 fill the first row and the rest start a second;
    // extra 12, for example, sits at x = Tw(840) = 84, y = Tw(600) = 60.
    for (int e = 0; e < MAX_ESTRELLAS; ++e) {
        auto* celda = Nombrar(new CeldaNumero(QString::number(e), picREINTEGROS), QStringLiteral("lblEstrella%1").arg(e));
        celda->setGeometry(Tw(120 + 360 * (e % 10)), Tw(e < 10 ? 300 : 600), Tw(315), Tw(240));
        lblEstrella[e] = celda;
    }
    cboTipoReintegros = Nombrar(new QComboBox(picREINTEGROS), QStringLiteral("cboTipoReintegros"));
    cboTipoReintegros->addItems({QStringLiteral("Al directo"), QStringLiteral("Secuenciales"), QStringLiteral("Aleatorios")});
    cboTipoReintegros->setGeometry(Tw(120), Tw(920), Tw(1500), Tw(300));
    chkGuardarREINTEGROS = Nombrar(new QCheckBox(QStringLiteral("Guardar"), picREINTEGROS), QStringLiteral("chkGuardarREINTEGROS"));
    chkGuardarREINTEGROS->setToolTip(QStringLiteral("Las apuestas llevan un número extra"));
    chkGuardarREINTEGROS->setGeometry(Tw(1800), Tw(920), Tw(1800), Tw(300));
}

void frmPrincipal::CrearPanelParametros()
{
    QWidget* c = centralWidget();
    lblTipoJuego = Etiqueta(c, QStringLiteral("lblTipoJuego"), QStringLiteral("Tipo de Juego :"));
    cboTipoJuego = Nombrar(new QComboBox(c), QStringLiteral("cboTipoJuego"));
    // The list stays wide enough for 24 characters whatever game names it holds.
    cboTipoJuego->setMinimumContentsLength(24);
    lblNumerosAcertar = Etiqueta(c, QStringLiteral("lblNumerosAcertar"), QStringLiteral("Números por apuesta (K) :"));
    cboK = Nombrar(new QComboBox(c), QStringLiteral("cboK"));
    lblTipoGarantia = Etiqueta(c, QStringLiteral("lblTipoGarantia"), QStringLiteral("Garantía (T) :"));
    cboT = Nombrar(new QComboBox(c), QStringLiteral("cboT"));

    picCombinacion = Panel(c, QStringLiteral("picCombinacion"));
    lblParametrosCombinacion = Etiqueta(picCombinacion, QStringLiteral("lblParametrosCombinacion"),
                                        QStringLiteral("Parámetros de la Combinación"));
    QFont negrita = lblParametrosCombinacion->font();
    negrita.setBold(true);
    lblParametrosCombinacion->setFont(negrita);
    lblNumerosSeleccionables = Etiqueta(picCombinacion, QStringLiteral("lblNumerosSeleccionables"),
                                        QStringLiteral("Números del juego (V) :"));
    cboV = Nombrar(new QComboBox(picCombinacion), QStringLiteral("cboV"));
    lblTipoCombinacion = Etiqueta(picCombinacion, QStringLiteral("lblTipoCombinacion"), QStringLiteral("0"));
    lblTipoReduccion = Etiqueta(picCombinacion, QStringLiteral("lblTipoReduccion"), QString());
    lblNumeroPremios = Etiqueta(picCombinacion, QStringLiteral("lblNumeroPremios"), QStringLiteral("Si se aciertan (M) :"));
    lblM = Etiqueta(picCombinacion, QStringLiteral("lblM"), QString());
    lblL = Etiqueta(picCombinacion, QStringLiteral("lblL"), QStringLiteral("1"));
    txtTipologiaCombinacion = Caja(picCombinacion, QStringLiteral("txtTipologiaCombinacion"));
    txtInversaCombinacion = Caja(picCombinacion, QStringLiteral("txtInversaCombinacion"));
    txtInversaCombinacion->setToolTip(QStringLiteral("Tipología inversa"));
    // This checkbox has no text of its own; the label beside it carries the caption.
    chkGenerarADISCO = Nombrar(new QCheckBox(picCombinacion), QStringLiteral("chkGenerarADISCO"));
    lblModoGenerarADISCO = Etiqueta(picCombinacion, QStringLiteral("lblModoGenerarADISCO"),
                                    QStringLiteral("Activar Modo generar a Disco"));

    auto* g = new QGridLayout(picCombinacion);
    g->addWidget(lblParametrosCombinacion, 0, 0, 1, 4);
    g->addWidget(lblNumerosSeleccionables, 1, 0);
    g->addWidget(cboV, 1, 1);
    g->addWidget(Etiqueta(picCombinacion, QStringLiteral("lblTitSeleccionados"), QStringLiteral("Seleccionados (n) :")), 2, 0);
    g->addWidget(lblTipoCombinacion, 2, 1);
    g->addWidget(Etiqueta(picCombinacion, QStringLiteral("lblTitGarantia"), QStringLiteral("Garantía :")), 2, 2);
    g->addWidget(lblTipoReduccion, 2, 3);
    g->addWidget(lblNumeroPremios, 3, 0);
    g->addWidget(lblM, 3, 1);
    g->addWidget(Etiqueta(picCombinacion, QStringLiteral("lblTitL"), QStringLiteral("L :")), 3, 2);
    g->addWidget(lblL, 3, 3);
    g->addWidget(txtTipologiaCombinacion, 4, 0, 1, 4);
    g->addWidget(txtInversaCombinacion, 5, 0, 1, 4);
    auto* disco = new QHBoxLayout;
    disco->addWidget(chkGenerarADISCO);
    disco->addWidget(lblModoGenerarADISCO, 1);
    g->addLayout(disco, 6, 0, 1, 4);
    ConservarSitio({chkGenerarADISCO, lblModoGenerarADISCO});
}

void frmPrincipal::CrearPanelBase()
{
    picBase = Panel(centralWidget(), QStringLiteral("picBase"));
    optBase[0] = Nombrar(new QRadioButton(picBase), QStringLiteral("optBase0"));
    optBase[1] = Nombrar(new QRadioButton(picBase), QStringLiteral("optBase1"));
    // Checked before Conectar runs, so optBase_Click is not called for this initial choice.
    optBase[0]->setChecked(true);
    // The captions of the two radios stay enabled (both radios answer clicks
    // at all times) and a click on a caption chooses its radio.
    const QString titulos[2] = {QStringLiteral("Desde cero ..."), QStringLiteral("Desde fichero")};
    const QString nombres[2] = {QStringLiteral("lblTitDesdeCero"), QStringLiteral("lblTitDesdeFichero")};
    for (int x = 0; x < 2; ++x) {
        auto* titulo = Nombrar(new EtiquetaPulsable(titulos[x], picBase), nombres[x]);
        titulo->setTextFormat(Qt::PlainText);
        // The connection's context is the radio itself, and the radio is captured by value. A
        // disabled radio is not chosen through its caption.
        connect(titulo, &EtiquetaPulsable::pulsada, optBase[x], [boton = optBase[x]] {
            if (boton->isEnabled())
                boton->click();
        });
        (x == 0 ? lblTitDesdeCero : lblTitDesdeFichero) = titulo;
    }
    cmdAbrirBASE = Imagen(picBase, QStringLiteral("cmdAbrirBASE"), QStyle::SP_DialogOpenButton,
                          QStringLiteral("Abrir una BASE y filtros en XML"), 28);
    cmdGuardarBASE = Imagen(picBase, QStringLiteral("cmdGuardarBASE"), QStyle::SP_DialogSaveButton,
                            QStringLiteral("Guardar una BASE y filtros en XML"), 28);
    cmdVerResumenFiltros = Imagen(picBase, QStringLiteral("cmdVerResumenFiltros"), QStyle::SP_FileDialogInfoView,
                                  QStringLiteral("Muestra en el Bloc de Notas un resumen de la combinación BASE y sus filtros activos"), 28);
    imgINICombinacion = Imagen(picBase, QStringLiteral("imgINICombinacion"), QStyle::SP_FileIcon,
                               QStringLiteral("Inicializa toda la combinación y los filtros"), 28);
    txtFicheroBASE = Caja(picBase, QStringLiteral("txtFicheroBASE"));
    // A new base starts under this file name until it is saved.
    txtFicheroBASE->setText(QStringLiteral("Sin guardar.xml"));
    lblTitFichero = Etiqueta(picBase, QStringLiteral("lblTitFichero"), QStringLiteral("Fichero :"));
    txtFicheroASCII = Caja(picBase, QStringLiteral("txtFicheroASCII"));
    cmdDesdeFichero = Imagen(picBase, QStringLiteral("cmdDesdeFichero"), QStyle::SP_DirOpenIcon,
                             QStringLiteral("Abrir una combinación en ASCII"), 28);
    lblTitCargarReintegros = Etiqueta(picBase, QStringLiteral("lblTitCargarReintegros"), QStringLiteral("Cargar Reintegros :"));
    chkCargarReintegros = Nombrar(new QCheckBox(picBase), QStringLiteral("chkCargarReintegros"));
    chkCargarReintegros->setToolTip(QStringLiteral("Toma el número extra de cada apuesta del fichero"));
    lblIdioma = Etiqueta(picBase, QStringLiteral("lblIdioma"), QStringLiteral("Idioma :"));
    cboIdioma = Nombrar(new QComboBox(picBase), QStringLiteral("cboIdioma"));
    // Cargar selects index 0, Spanish. Idioma() returns the current text, so these exact texts are
    // what the language lookups receive.
    cboIdioma->addItems({QStringLiteral("Spanish"), QStringLiteral("English"), QStringLiteral("German"),
                         QStringLiteral("Italian"), QStringLiteral("French"), QStringLiteral("Custom")});

    auto* g = new QGridLayout(picBase);
    auto* origen = new QHBoxLayout;
    origen->addWidget(optBase[0]);
    origen->addWidget(lblTitDesdeCero);
    origen->addSpacing(12);
    origen->addWidget(optBase[1]);
    origen->addWidget(lblTitDesdeFichero);
    origen->addStretch(1);
    origen->addWidget(imgINICombinacion);
    origen->addWidget(cmdAbrirBASE);
    origen->addWidget(cmdGuardarBASE);
    origen->addWidget(cmdVerResumenFiltros);
    g->addLayout(origen, 0, 0, 1, 3);
    g->addWidget(Etiqueta(picBase, QStringLiteral("lblTitBase"), QStringLiteral("Base :")), 1, 0);
    g->addWidget(txtFicheroBASE, 1, 1, 1, 2);
    g->addWidget(lblTitFichero, 2, 0);
    g->addWidget(txtFicheroASCII, 2, 1);
    g->addWidget(cmdDesdeFichero, 2, 2);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblTitCargarReintegros);
    pie->addWidget(chkCargarReintegros);
    pie->addStretch(1);
    pie->addWidget(lblIdioma);
    pie->addWidget(cboIdioma);
    g->addLayout(pie, 3, 0, 1, 3);
    g->setColumnStretch(1, 1);
    // The bet file's row and the load-extras box show with "Desde fichero"
    // in room kept for them from the start.
    for (QWidget* w : std::initializer_list<QWidget*>{txtFicheroASCII, cmdDesdeFichero, lblTitFichero,
                                                      lblTitCargarReintegros, chkCargarReintegros}) {
        ConservarSitio({w});
        w->hide();
    }
}

void frmPrincipal::CrearPanelApuestas()
{
    picApuestas = Panel(centralWidget(), QStringLiteral("picApuestas"));
    lblApuestasDirecto = Etiqueta(picApuestas, QStringLiteral("lblApuestasDirecto"), QStringLiteral("Apuestas iniciales :"));
    lblApuestasCondicionadas = Etiqueta(picApuestas, QStringLiteral("lblApuestasCondicionadas"),
                                        QStringLiteral("Apuestas condicionadas :"));
    lblTitApuestasReducidas = Etiqueta(picApuestas, QStringLiteral("lblTitApuestasReducidas"),
                                       QStringLiteral("Apuestas reducidas :"));
    txtApuestasIniciales = Caja(picApuestas, QStringLiteral("txtApuestasIniciales"));
    txtApuestasCondicionadas = Caja(picApuestas, QStringLiteral("txtApuestasCondicionadas"));
    txtApuestasReducidas = Caja(picApuestas, QStringLiteral("txtApuestasReducidas"));
    // All three counts are right-aligned and start at "0".
    for (QLineEdit* t : {txtApuestasIniciales, txtApuestasCondicionadas, txtApuestasReducidas}) {
        t->setAlignment(Qt::AlignRight);
        // Room for the largest count, C(90,12) = 273.897.571.557.780 bets of
        // the free game: a box that scrolled its text would hide the first
        // digits. No count of the window is larger: the conditioned and the
        // reduced bets are a part of the initial ones.
        t->setMinimumWidth(AnchoCajaParaTexto(t, CuentaMasAncha(t->fontMetrics(), Combinaciones(MAX_V, MAX_K))));
        t->setText(QStringLiteral("0"));
    }

    lblCalcular = Nombrar(new EtiquetaPulsable(QStringLiteral("   Calcular"), picApuestas), QStringLiteral("lblCalcular"));
    lblCalcular->setToolTip(QStringLiteral("Calcular"));
    lblCalcular->setCursor(Qt::PointingHandCursor);
    lblCalcular->setFrameShape(QFrame::StyledPanel);
    // Light grey under the mouse, like the tool images.
    lblCalcular->setStyleSheet(QStringLiteral("QLabel#lblCalcular:hover { background-color: #c0c0c0; }"));
    QFont grande = lblCalcular->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lblCalcular->setFont(grande);
    lblCalcular->setMinimumHeight(34);
    imgIcoCalcular = Nombrar(new QLabel(picApuestas), QStringLiteral("imgIcoCalcular"));
    imgIcoCalcular->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(24, 24));

    cmdFiltros = Nombrar(new QPushButton(QStringLiteral("Filtros"), picApuestas), QStringLiteral("cmdFiltros"));
    cmdFiltros->setToolTip(QStringLiteral("Activa o desactiva los filtros de condiciones"));
    lblNumeroFiltrosActivados = Etiqueta(picApuestas, QStringLiteral("lblNumeroFiltrosActivados"), QStringLiteral("(0)"));
    lblNumeroFiltrosActivados->setToolTip(QStringLiteral("Número de filtros activados"));
    // Room for two digits from the start: the window keeps its width when
    // the count reaches ten.
    lblNumeroFiltrosActivados->setAlignment(Qt::AlignCenter);
    lblNumeroFiltrosActivados->setMinimumWidth(
        lblNumeroFiltrosActivados->fontMetrics().horizontalAdvance(QStringLiteral("(%1)").arg(NUMERO_FILTROS)));
    cmdVerInformeEliminadas = Imagen(picApuestas, QStringLiteral("cmdVerInformeEliminadas"), QStyle::SP_FileDialogListView,
                                     QStringLiteral("Ver informe de apuestas eliminadas por cada filtro en el Bloc de Notas"), 28);
    cmdVerOpcionesReduccion = Nombrar(new QPushButton(QStringLiteral("Opciones"), picApuestas),
                                      QStringLiteral("cmdVerOpcionesReduccion"));
    cmdVerOpcionesReduccion->setToolTip(QStringLiteral("Ver opciones de reducción"));

    picOpcionesGuardar = Panel(picApuestas, QStringLiteral("picOpcionesGuardar"));
    lblGuardarApuestas = Etiqueta(picOpcionesGuardar, QStringLiteral("lblGuardarApuestas"), QStringLiteral("Apuestas :"));
    imgGuardarReduccion = Imagen(picOpcionesGuardar, QStringLiteral("imgGuardarReduccion"), QStyle::SP_DialogSaveButton,
                                 QStringLiteral("Guardar las apuestas en Modo ASCII"), 28);
    cmdImprimirInformeApuestas = Imagen(picOpcionesGuardar, QStringLiteral("cmdImprimirInformeApuestas"),
                                        QStyle::SP_FileDialogDetailedView,
                                        QStringLiteral("Imprimir informe de apuestas detallado"), 28);
    cmdVerenBlocdeNotas = Imagen(picOpcionesGuardar, QStringLiteral("cmdVerenBlocdeNotas"), QStyle::SP_FileIcon,
                                 QStringLiteral("Ver las apuestas en el Bloc de Notas"), 28);
    chkGuardarAutomaticamente = Nombrar(new QCheckBox(QStringLiteral("Guardar modo Auto :"), picOpcionesGuardar),
                                        QStringLiteral("chkGuardarAutomaticamente"));
    // Right to left puts the box after its text, so the line reads as a caption followed by its
    // checkbox.
    chkGuardarAutomaticamente->setLayoutDirection(Qt::RightToLeft);
    chkGuardarAutomaticamente->setToolTip(QStringLiteral("Guarda las apuestas en un fichero al terminar el cálculo"));
    // Offered only for six numbers out of 49 and hidden with the whole row
    // in generate-to-disk mode: the room stays.
    ConservarSitio({cmdImprimirInformeApuestas, picOpcionesGuardar});
    auto* guardar = new QHBoxLayout(picOpcionesGuardar);
    guardar->setContentsMargins(4, 2, 4, 2);
    guardar->addWidget(lblGuardarApuestas);
    guardar->addWidget(imgGuardarReduccion);
    guardar->addWidget(cmdImprimirInformeApuestas);
    guardar->addWidget(cmdVerenBlocdeNotas);
    guardar->addStretch(1);
    guardar->addWidget(chkGuardarAutomaticamente);

    auto* g = new QGridLayout(picApuestas);
    g->addWidget(lblApuestasDirecto, 0, 0);
    g->addWidget(txtApuestasIniciales, 0, 1);
    g->addWidget(lblApuestasCondicionadas, 1, 0);
    g->addWidget(txtApuestasCondicionadas, 1, 1);
    g->addWidget(lblTitApuestasReducidas, 2, 0);
    g->addWidget(txtApuestasReducidas, 2, 1);
    auto* calcular = new QHBoxLayout;
    calcular->addWidget(imgIcoCalcular);
    calcular->addWidget(lblCalcular, 1);
    // The Calcular caption spans rows 0 and 1 and both right-hand columns, beside the first two
    // counts.
    g->addLayout(calcular, 0, 2, 2, 2);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(cmdFiltros);
    filtros->addWidget(lblNumeroFiltrosActivados);
    filtros->addWidget(cmdVerInformeEliminadas);
    filtros->addWidget(cmdVerOpcionesReduccion);
    g->addLayout(filtros, 2, 2, 1, 2);
    // The save row spans all four columns under the counts.
    g->addWidget(picOpcionesGuardar, 3, 0, 1, 4);
    g->setColumnStretch(1, 1);
}

void frmPrincipal::CrearVentanaEspera()
{
    picVentanaEspera = Nombrar(new QFrame(centralWidget()), QStringLiteral("picVentanaEspera"));
    picVentanaEspera->setFrameShape(QFrame::Box);
    // The overlay fills its background, so the controls beneath it do not show through while it is
    // up.
    picVentanaEspera->setAutoFillBackground(true);
    lbltituloProgress = Etiqueta(picVentanaEspera, QStringLiteral("lbltituloProgress"), QString());
    lbltituloProgress->setAlignment(Qt::AlignCenter);
    QFont titulo = lbltituloProgress->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.6);
    lbltituloProgress->setFont(titulo);
    picFondoProgressBar = Panel(picVentanaEspera, QStringLiteral("picFondoProgressBar"));
    picFondoProgressBar->setFixedHeight(16);
    lblProgressBar = Nombrar(new QFrame(picFondoProgressBar), QStringLiteral("lblProgressBar"));
    lblProgressBar->setStyleSheet(QStringLiteral("background-color:#2a7a2a;"));
    // The bar starts empty inside its background frame. The callback built in
    // DetenerHastaReemplazar widens it to the frame's full width.
    lblProgressBar->setGeometry(0, 0, 0, 16);
    picDetener = Nombrar(new QFrame(picVentanaEspera), QStringLiteral("picDetener"));
    cmdDETENER = Imagen(picDetener, QStringLiteral("cmdDETENER"), QStyle::SP_BrowserStop, QStringLiteral("Detener"), 48);
    auto* d = new QHBoxLayout(picDetener);
    d->addStretch(1);
    d->addWidget(cmdDETENER);
    d->addStretch(1);
    auto* v = new QVBoxLayout(picVentanaEspera);
    v->addStretch(1);
    v->addWidget(lbltituloProgress);
    v->addWidget(picFondoProgressBar);
    v->addWidget(picDetener);
    v->addStretch(1);
    // The overlay starts hidden; MostrarEspera shows it over the whole central area.
    picVentanaEspera->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here. MostrarEspera starts the timer and OcultarEspera stops it.
    Timer1->setInterval(INTERVALO_COLORES_MS);
}

void frmPrincipal::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    // The overlay must always cover the whole central area, so it follows every resize. The check
    // skips resizes that come before the overlay has been built.
    if (picVentanaEspera)
        picVentanaEspera->setGeometry(centralWidget()->rect());
}

void frmPrincipal::Conectar()
{
    // Each list's handler is recorded twice. It is connected to activated, which Qt emits only for
    // a choice the player makes, and it is stored in manejadores_ so SeleccionarEntrada can run it
    // after a choice made in code.
    const auto lista = [this](QComboBox* cbo, void (frmPrincipal::*manejador)()) {
        manejadores_[cbo] = [this, manejador] { (this->*manejador)(); };
        connect(cbo, &QComboBox::activated, this, [this, manejador](int) { (this->*manejador)(); });
    };
    lista(cboTipoJuego, &frmPrincipal::cboTipoJuego_Click);
    lista(cboV, &frmPrincipal::cboV_Click);
    lista(cboK, &frmPrincipal::cboK_Click);
    lista(cboT, &frmPrincipal::cboT_Click);
    lista(cboIdioma, &frmPrincipal::cboIdioma_Click);

    // Each lambda captures its index, so one handler serves every cell and still knows which one
    // was clicked.
    for (int i = 0; i < MAX_NUMERO; ++i)
        connect(lblNumero[i], &EtiquetaPulsable::pulsada, this, [this, i] { lblNumero_Click(i); });
    for (int e = 0; e < MAX_ESTRELLAS; ++e)
        connect(lblEstrella[e], &EtiquetaPulsable::pulsada, this, [this, e] { lblEstrella_Click(e); });
    for (int r = 0; r < 10; ++r)
        connect(imgINIFila[r], &QToolButton::clicked, this, [this, r] { imgINIFila_Click(r); });
    for (int c = 0; c < 9; ++c)
        connect(imgINIColumna[c], &QToolButton::clicked, this, [this, c] { imgINIColumna_Click(c); });
    connect(imgALLNumeros, &QToolButton::clicked, this, &frmPrincipal::SeleccionarTodos);
    connect(imgININumeros, &QToolButton::clicked, this, &frmPrincipal::LimpiarNumeros);
    connect(imgINICombinacion, &QToolButton::clicked, this, &frmPrincipal::NuevaBase);
    connect(cmdAlazar, &QPushButton::clicked, this, &frmPrincipal::cmdAlazar_Click);
    // cmdAlazar's events also pass through this window's eventFilter.
    cmdAlazar->installEventFilter(this);

    for (int x = 0; x < 2; ++x)
        connect(optBase[x], &QRadioButton::toggled, this, [this, x](bool marcado) {
            // toggled fires for both radios on every change. Only the radio that becomes checked
            // calls optBase_Click, so each change gives one call, with that radio's index.
            if (marcado)
                optBase_Click(x);
        });
    // toggled is emitted on any change of state, including one made in code with setChecked, so
    // these handlers also run then.
    connect(chkGenerarADISCO, &QCheckBox::toggled, this, &frmPrincipal::chkGenerarADISCO_Click);
    connect(chkGuardarREINTEGROS, &QCheckBox::toggled, this, &frmPrincipal::chkGuardarREINTEGROS_Click);
    connect(chkCargarReintegros, &QCheckBox::toggled, this, &frmPrincipal::chkCargarReintegros_Click);

    // A Stop is taken when pressed: one held until its release could come
    // after the file it was to keep had been replaced.
    connect(cmdDETENER, &QToolButton::pressed, this, [this] { estado_.CalculoDetenido = VERDADERO; });
    connect(Timer1, &QTimer::timeout, this, &frmPrincipal::Timer1_Timer);

    // The three Calcular controls and the commands kept in other files.
    connect(lblCalcular, &EtiquetaPulsable::pulsada, this, &frmPrincipal::Calcular);
    connect(imgCalcular, &QToolButton::clicked, this, &frmPrincipal::Calcular);
    connect(menuCalcularCombinacion, &QAction::triggered, this, &frmPrincipal::Calcular);
    connect(cmdDesdeFichero, &QToolButton::clicked, this, &frmPrincipal::cmdDesdeFichero_Click);
    connect(cmdAbrirBASE, &QToolButton::clicked, this, &frmPrincipal::AbrirBaseXML);
    connect(menuAbrirBaseXML, &QAction::triggered, this, &frmPrincipal::AbrirBaseXML);
    connect(cmdGuardarBASE, &QToolButton::clicked, this, &frmPrincipal::GuardarBaseXML);
    connect(menuGuardarBaseXML, &QAction::triggered, this, &frmPrincipal::GuardarBaseXML);
    connect(menuNuevaBaseXML, &QAction::triggered, this, &frmPrincipal::NuevaBase);
    // The menu item and the save image both save with the same argument, 1.
    connect(menuGuardarASCII, &QAction::triggered, this, [this] { GuardarApuestas(1); });
    connect(menuGuardarASD, &QAction::triggered, this, [this] { GuardarASD(); });
    connect(menuOpcionesGuardar, &QAction::triggered, this, &frmPrincipal::menuOpcionesGuardar_Click);
    connect(imgGuardarReduccion, &QToolButton::clicked, this, [this] { GuardarApuestas(1); });
    connect(menuSalir, &QAction::triggered, this, &frmPrincipal::Salir);
    connect(menuManual, &QAction::triggered, this, &frmPrincipal::AbrirManual);
    connect(imgAyuda, &QToolButton::clicked, this, &frmPrincipal::AbrirManual);
    connect(cmdFiltros, &QPushButton::clicked, this, &frmPrincipal::cmdFiltros_Click);
    connect(cmdVerOpcionesReduccion, &QPushButton::clicked, this, &frmPrincipal::cmdVerOpcionesReduccion_Click);
    connect(cmdGeneradorApuestas, &QPushButton::clicked, this, [this] { Abrir(cmdGeneradorApuestas); });
}

// ---------------------------------------------------------------- start-up

void frmPrincipal::Cargar()
{
    // Handlers run during steps 2 to 4 see EventosActivos as FALSO; those run from step 6 on see
    // VERDADERO.
    EventosActivos = FALSO;
    setWindowTitle(QStringLiteral("ZEPHALIN"));                     // 1
    CargarTiposJuego();                                             // 2

    for (int v = MIN_V; v <= MAX_V; ++v)                            // 3
        cboV->addItem(QString::number(v));
    // If "90" is not among MIN_V..MAX_V, the lookup fails quietly: nothing is selected and no
    // handler runs.
    SeleccionarEntradaTexto(cboV, QStringLiteral("90"));

    for (int n = 1; n <= MAX_NUMERO; ++n)                           // 4
        cboNumeros->addItem(QString::number(n));
    // cboNumeros has no recorded handler, so setting its index directly runs nothing.
    cboNumeros->setCurrentIndex(cboNumeros->findText(QStringLiteral("6")));

    EventosActivos = VERDADERO;                                     // 5
    // cboTipoReintegros has no recorded handler either; index 0 is "Al directo".
    cboTipoReintegros->setCurrentIndex(0);                          // 6

    // The K list is filled before steps 8 and 9, which both read the chosen K from it.
    cboK->clear();                                                  // 7
    for (int k = MIN_K; k <= MAX_K; ++k)
        cboK->addItem(QString::number(k));
    SeleccionarEntradaTexto(cboK, QStringLiteral("6"));

    lblM->setText(cboK->currentText());                             // 8
    // If the current text is not a number, ValorK() gives 0 and TipoK becomes 0.
    estado_.TipoK = static_cast<int16_t>(ValorK());

    // This step must follow step 7, because the guarantee entries depend on ValorK().
    ElegirGarantiaInicial();                                        // 9
    // Set directly, to match the "90" chosen in cboV in step 3.
    estado_.NumerosSeleccionables = 90;                             // 10
    // This runs cboTipoJuego_Click, which still sees the old TipoJuegoAnterior, since step 12 only
    // sets it afterwards.
    SeleccionarEntrada(cboTipoJuego, TIPO_PRIMITIVA_REINTEGRO);     // 11
    TipoJuegoAnterior = TIPO_PRIMITIVA_REINTEGRO;                   // 12

    // There is one slot more than K, all zeroed; with K = 6 that makes 7 slots.
    estado_.CombinacionGanadora.assign(static_cast<std::size_t>(estado_.TipoK) + 1, 0); // 13
    estado_.Complementario = 0;
    estado_.ReintegroGanador = 0;

    LeerCalibracion();                                              // 14
    // The combination counts as saved, so ConfirmarSalida lets the window close right after
    // start-up without asking.
    estado_.CombinacionGuardada = VERDADERO;                        // 15
    InicializarFiltros();                                           // 16
    // Index 0 is usually already current, but SeleccionarEntrada runs cboIdioma_Click anyway.
    SeleccionarEntrada(cboIdioma, 0);                               // 17
}

void frmPrincipal::ElegirGarantiaInicial()
{
    // The list is refilled for the current K, and its first entry is chosen and copied into
    // lblTipoReduccion.
    cboT->clear();
    for (const std::string& entrada : EntradasGarantia(ValorK()))
        cboT->addItem(QString::fromStdString(entrada));
    SeleccionarEntrada(cboT, 0);
    // If EntradasGarantia gives no entries, no handler runs and the label gets the empty text of
    // an empty list.
    lblTipoReduccion->setText(cboT->currentText());
}

void frmPrincipal::SeleccionarEntrada(QComboBox* lista, int indice)
{
    // A null list or an index out of range changes nothing and runs no handler.
    if (lista == nullptr || indice < 0 || indice >= lista->count())
        return;
    lista->setCurrentIndex(indice);
    const auto manejador = manejadores_.find(lista);
    // The handler runs even when the index was already current. A list with no recorded handler
    // only has its index set.
    if (manejador != manejadores_.end())
        manejador->second();
}

bool frmPrincipal::SeleccionarEntradaTexto(QComboBox* lista, const QString& texto)
{
    const int indice = lista->findText(texto);
    // When the text is missing, the function returns false before anything is selected.
    if (indice < 0)
        return false;
    SeleccionarEntrada(lista, indice);
    return true;
}

QString frmPrincipal::Idioma() const
{
    return cboIdioma->currentText();
}

// This is the list's position, which is compared against constants such as TIPO_JUEGO_LIBRE.
int frmPrincipal::TipoJuego() const
{
    return cboTipoJuego->currentIndex();
}

int frmPrincipal::ValorK() const
{
    bool ok = false;
    const int k = cboK->currentText().toInt(&ok);
    // For example, "6" gives 6, while an empty list or a non-numeric text gives 0.
    return ok ? k : 0;
}

bool frmPrincipal::BaseDesdeCero() const
{
    return optBase[0]->isChecked();
}

qint64 frmPrincipal::ApuestasReducidas() const
{
    // The count is read back from the grouped digits the box shows, not from a separate stored
    // number.
    return LeerCuentaAgrupada(txtApuestasReducidas->text());
}

void frmPrincipal::InicializarFiltros()
{
    ::zephalin::InicializarFiltros(estado_);
    MostrarFiltrosActivos();
}

void frmPrincipal::MostrarFiltrosActivos()
{
    int activos = 0;
    // Filters are numbered from 1 to NUMERO_FILTROS, and only the value 1 counts as active. For
    // example, three filters at 1 show "(3)".
    for (int i = 1; i <= NUMERO_FILTROS; ++i)
        activos += estado_.Filtros.FiltroActivo[i] == 1 ? 1 : 0;
    lblNumeroFiltrosActivados->setText(QStringLiteral("(%1)").arg(activos));
}

// ---------------------------------------------------------------- closing

void frmPrincipal::closeEvent(QCloseEvent* evento)
{
    // Long work holds pointers into the working state: no close of any kind
    // may free it underneath.
    if (Ocupado != FALSO) {
        // The event is ignored, so the window stays open; this covers the system's close as well
        // as Salir.
        evento->ignore();
        return;
    }
    // cierrePorCodigo_ is true only when Salir has already asked the question, so the player is
    // not asked twice.
    if (!cierrePorCodigo_ && !ConfirmarSalida()) {
        evento->ignore();
        return;
    }
    // The flag is cleared before any later close, so that close asks again.
    cierrePorCodigo_ = false;
    // The large containers are emptied before the close is accepted.
    Descargar();
    evento->accept();
}

void frmPrincipal::Salir()
{
    // The question comes before close(), so that a refusal leaves the window exactly as it was.
    if (!ConfirmarSalida())
        return;
    cierrePorCodigo_ = true;
    // close() returns false when closeEvent ignores the event, for example while Ocupado is set.
    // The flag is then cleared so the player's next close still asks.
    if (!close())
        cierrePorCodigo_ = false;
}

bool frmPrincipal::ConfirmarSalida()
{
    // Thanks to the short-circuit, the question is asked only when the combination is unsaved, and
    // the window closes only if Preguntar returns true.
    return estado_.CombinacionGuardada != FALSO ||
           Preguntar(QStringLiteral("FPRINCIPAL0007"),
                     QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?"));
}

void frmPrincipal::Descargar()
{
    estado_.ApuestasCondicionadas.Borrar();
    estado_.ClavesCandidatas.clear();
    // clear() keeps the vector's storage; shrink_to_fit() then asks for it to be released. The
    // same applies to Reintegros below.
    estado_.ClavesCandidatas.shrink_to_fit();
    estado_.ApuestasGeneradas.Borrar();
    estado_.ApuestasImportadas.Borrar();
    estado_.Apuestas.Borrar();
    estado_.Reintegros.clear();
    estado_.Reintegros.shrink_to_fit();
}

// ---------------------------------------------------------------- long work

void frmPrincipal::MostrarEspera(const QString& titulo)
{
    lbltituloProgress->setText(titulo);
    // The progress bar stays hidden unless the work shows it. The stop button is enabled again in
    // case an earlier run left it disabled.
    picFondoProgressBar->hide();
    cmdDETENER->setEnabled(true);
    picDetener->show();
    // The overlay is placed again and raised above every sibling, including widgets created after
    // it.
    picVentanaEspera->setGeometry(centralWidget()->rect());
    picVentanaEspera->raise();
    picVentanaEspera->show();
    // The title changes colour a few times a second at most: faster reads as
    // flashing.
    Timer1->setInterval(std::max(Timer1->interval(), INTERVALO_COLORES_MS));
    // Starting an active timer restarts it, so every call begins a fresh interval.
    Timer1->start();
}

std::unique_ptr<DetenerSinVueltaAtras> frmPrincipal::DetenerHastaReemplazar()
{
    // The caller owns the returned object. The callback fills the bar to its frame's full width,
    // but only when the bar is showing.
    return std::make_unique<DetenerSinVueltaAtras>(cmdDETENER, picVentanaEspera, [this] {
        if (!picFondoProgressBar->isHidden()) lblProgressBar->setFixedWidth(picFondoProgressBar->width());
    });
}

void frmPrincipal::OcultarEspera()
{
    // The timer stops first, so the title is not recoloured while hidden. picDetener is hidden
    // too, and the next MostrarEspera shows it again.
    Timer1->stop();
    picVentanaEspera->hide();
    picDetener->hide();
    lbltituloProgress->clear();
}

void frmPrincipal::Timer1_Timer()
{
    // The clamp keeps each channel at most 255 when the product rounds up. For example, 0.999 ×
    // 256 = 255.7, which rounds to 256 and is kept as 255.
    const auto canal = [this] { return std::min(255, static_cast<int>(std::lround(256.0 * colores_.Siguiente()))); };
    const int rojo = canal();
    const int verde = canal();
    const int azul = canal();
    QPalette paleta = lbltituloProgress->palette();
    paleta.setColor(QPalette::WindowText, QColor(rojo, verde, azul));
    lbltituloProgress->setPalette(paleta);
}

void frmPrincipal::BloquearPantalla()
{
    // Disabling a menu's action greys its whole title in the menu bar.
    for (QMenu* m : {menuArchivo, menuDesarrollos, menuUtilidades, menuAyuda})
        m->menuAction()->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{picCombinacion, picNumeros, picBase, picApuestas, picREINTEGROS,
                                                      cboTipoJuego, cboIdioma, cboK, cboT, cmdFiltros,
                                                      cmdVerOpcionesReduccion, cmdDesdeFichero})
        w->setEnabled(false);
    // The list includes imgAyuda, so no tool answers during long work.
    for (QToolButton* b : herramientas)
        b->setEnabled(false);
}

void frmPrincipal::DesbloquearPantalla()
{
    // Both choices are read first, because they decide which controls stay disabled below.
    const bool desdeCero = BaseDesdeCero();
    const bool disco = chkGenerarADISCO->isChecked();
    for (QMenu* m : {menuArchivo, menuDesarrollos, menuUtilidades, menuAyuda})
        m->menuAction()->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{picBase, picApuestas, cboTipoJuego, cboIdioma, cmdDesdeFichero})
        w->setEnabled(true);
    // With a base loaded from a file, the combination, number and extras panels all stay disabled.
    picCombinacion->setEnabled(desdeCero);
    picNumeros->setEnabled(desdeCero);
    picREINTEGROS->setEnabled(desdeCero);
    // K can be changed only in the free game with a base built from scratch.
    cboK->setEnabled(TipoJuego() == TIPO_JUEGO_LIBRE && desdeCero);
    // In generate-to-disk mode, the guarantee list stays disabled, and so do the reduction options
    // below.
    cboT->setEnabled(!disco);
    Habilitar(cmdFiltros, true);
    Habilitar(cmdVerOpcionesReduccion, !disco);
    for (QToolButton* b : herramientas)
        Habilitar(b, true);
}

} // namespace zephalin
