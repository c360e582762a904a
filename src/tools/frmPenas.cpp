/*
 * The syndicate window keeps a syndicate's name, picture path, combination, amounts, participant
 * list and card texts. It recomputes the price per participation and the syndicate's total
 * whenever an amount box is left. penaGuardada_ records whether anything changed since the last
 * save or load, and escribiendo_ is raised while code rather than the player writes texts.
 * DatosVentana gathers the controls into a DatosPena, and AplicarDatos writes one back; saving
 * checks that the text reads back before writing it, and loading reads the whole file before
 * applying it. Volver is the one way out and asks first when there are unsaved changes.
 */
#include "tools/frmPenas.h"

#include "basefile/DocumentoXML.h"
#include "core/FiltrarTecla.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesHerramientas.h"
#include "ui/DialogosFicheros.h"
#include "ui/FiltroTeclado.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

namespace {

// Descriptions and patterns alternate, separated by "|", for PrepararDialogo and
// ElegirRutaGuardar.
const QString FILTRO_PENAS = u"Ficheros de Peñas (*.XML)|*.XML|Todos los archivos (*.*)|*.*|"_s;
const QString FILTRO_IMAGENES = u"Ficheros gráficos (*.bmp)|*.bmp|Ficheros gráficos (*.gif)|*.gif|"_s
                                u"Ficheros gráficos (*.jpg)|*.jpg|"_s;
// Shown after "ERROR: " or "AVISO: " whenever a picture path does not load.
const QString IMAGEN_NO_ENCONTRADA = u"NO SE HA ENCONTRADO LA IMAGEN EN LA RUTA ESPECIFICADA"_s;

// The picture box: 2415 x 1815 twips.
constexpr int ANCHO_IMAGEN = 161;
// At 15 twips per pixel: 2415 / 15 = 161 and 1815 / 15 = 121.
constexpr int ALTO_IMAGEN = 121;

// Used for the participant list and the three card texts so their columns line up; the Monospace
// hint lets Qt fall back to another fixed-width font when Courier New is absent.
QFont FuenteFija()
{
    QFont f(u"Courier New"_s);
    f.setStyleHint(QFont::Monospace);
    return f;
}

// A name the file dialog can offer: characters no file name may hold become "_".
QString NombreSugerido(const QString& nombre)
{
    // Trimmed first, so "  Peña 1/2 " gives "Peña 1_2.xml"; an empty or all-blank name gives just
    // ".xml".
    QString n = RecortarBlancos(nombre);
    for (QChar& c : n)
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = u'_';
    return n + u".xml"_s;
}

// Restores a flag on every way out of a scope.
class Bandera {
public:
    // std::exchange saves the old value and raises the flag in one step; the destructor puts the
    // saved value back, so nested Banderas unwind correctly, and a return or exception cannot
    // leave the flag raised.
    explicit Bandera(bool& b) : b_(b), antes_(std::exchange(b, true)) {}
    ~Bandera() { b_ = antes_; }
    Bandera(const Bandera&) = delete;
    Bandera& operator=(const Bandera&) = delete;

private:
    bool& b_;
    bool antes_;
};

} // namespace

// CrearControles must run before Conectar, because connect needs the widgets to exist.
frmPenas::frmPenas(DatosPrincipalPena principal, AbridorParticipacion abrirParticipacion, QWidget* padre)
    : QDialog(padre), principal_(std::move(principal)), abrirParticipacion_(std::move(abrirParticipacion))
{
    setObjectName(u"frmPenas"_s);
    setWindowTitle(u"Gestión de participaciones de Peñas"_s);
    setModal(true);
    CrearControles();
    Conectar();

    // Set-up: the text card, the main window's combination, no participations.
    cboFondoParticipacion->setCurrentIndex(0);
    // The combo box already stands at index 0 once it is filled, so setCurrentIndex(0) emits no
    // change and FondoCambiado is called directly.
    FondoCambiado(0);
    CopiarCombinacion();
    // setText does not emit textEdited, so these writes leave the window counted as saved.
    txtNParticipaciones->setText(u"0"_s);
    txtJugadoParticipacion->setText(u"0"_s);
    txtComision->setText(u"0"_s);
    txtPrecioParticipacion->setText(u"0"_s);
    txtTOTALJugado->setText(txtPrecio->text());
    penaGuardada_ = true;
    BloquearBotonCerrar(this, true);
}

void frmPenas::CrearControles()
{
    // A length of 0 keeps Qt's default maximum length.
    const auto caja = [this](const char* nombre, int largo) {
        auto* c = Nuevo<QLineEdit>(this, nombre);
        if (largo > 0) c->setMaxLength(largo);
        return c;
    };
    // The 150-pixel cap also tells linea to keep the box narrow and push the "euros" label beside
    // it.
    const auto importe = [&caja](const char* nombre, int largo) {
        auto* c = caja(nombre, largo);
        c->setAlignment(Qt::AlignRight);
        c->setMaximumWidth(150);
        return c;
    };
    const auto texto = [this](const char* nombre) {
        auto* t = Nuevo<QPlainTextEdit>(this, nombre);
        t->setFont(FuenteFija());
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        return t;
    };
    // Icon-only buttons: the text is empty and the help goes into the tooltip.
    const auto imagen = [this](const char* nombre, QStyle::StandardPixmap icono, const QString& ayuda) {
        return BotonImagen(this, nombre, icono, QString(), ayuda);
    };

    lblEtiquetaSpanish = Etiqueta(this, "lblEtiquetaSpanish", u"(Spanish only)"_s);
    cmdCargarXML = imagen("cmdCargarXML", QStyle::SP_DialogOpenButton, u"Cargar datos Peña en formato xml"_s);
    cmdGuardarXML = imagen("cmdGuardarXML", QStyle::SP_DialogSaveButton, u"Guardar datos Peña en formato xml"_s);
    cmdPrevisualizar = imagen("cmdPrevisualizar", QStyle::SP_FileDialogContentsView, u"Previsualizar/Imprimir Participaciones"_s);

    // The object name holds "ñ", so it is set from a QString after creation; the card window finds
    // controls by their names.
    txtNombrePena = caja("", LARGO_NOMBRE_PENA);
    txtNombrePena->setObjectName(u"txtNombrePeña"_s);
    txtImagen = caja("txtImagen", 0);
    // The path changes only through AbrirImagen, BorrarImagen or a loaded file, which keeps path
    // and picture paired.
    txtImagen->setReadOnly(true);
    cmdAbrirImagen = Nuevo<QToolButton>(this, "cmdAbrirImagen");
    cmdAbrirImagen->setText(u"..."_s);
    cmdAbrirImagen->setToolTip(u"Abrir Imagen"_s);
    cmdVerImagen = imagen("cmdVerImagen", QStyle::SP_FileDialogDetailedView, u"Ver Imagen"_s);
    cmdINIImagen = imagen("cmdINIImagen", QStyle::SP_DialogDiscardButton, u"Borrar Imagen"_s);

    // The picture floats over the window when shown, so the layout keeps its shape.
    picImagen = Nuevo<QFrame>(this, "picImagen");
    picImagen->setFrameShape(QFrame::Box);
    // The frame is sized to the picture box, and the label fills it with the picture scaled to
    // fit.
    picImagen->setFixedSize(ANCHO_IMAGEN, ALTO_IMAGEN);
    imgImagen = Nuevo<QLabel>(picImagen, "imgImagen");
    imgImagen->setScaledContents(true);
    imgImagen->setGeometry(0, 0, ANCHO_IMAGEN, ALTO_IMAGEN);
    // A click on the picture hides it (see eventFilter).
    imgImagen->setCursor(Qt::PointingHandCursor);
    imgImagen->hide();
    picImagen->hide();

    txtCombinacion = caja("txtCombinacion", LARGO_COMBINACION);
    txtApuestas = importe("txtApuestas", LARGO_APUESTAS);
    txtPrecio = importe("txtPrecio", LARGO_IMPORTE);
    txtNParticipaciones = importe("txtNParticipaciones", LARGO_PARTICIPACIONES);
    txtJugadoParticipacion = importe("txtJugadoParticipacion", LARGO_IMPORTE);
    txtComision = importe("txtComision", LARGO_IMPORTE);
    txtPrecioParticipacion = importe("txtPrecioParticipacion", 0);
    txtPrecioParticipacion->setReadOnly(true);
    txtTOTALJugado = importe("txtTOTALJugado", LARGO_TOTAL);
    // The total keeps every character it may hold ("4,29496729395705E+20").
    txtTOTALJugado->setFixedWidth(AnchoCajaParaCifras(txtTOTALJugado, LARGO_TOTAL));
    // Whole-number boxes accept digits only; the four amount boxes get the amount filter instead.
    InstalarFiltroTecla(txtApuestas, TECLA_SOLO_DIGITOS);
    InstalarFiltroTecla(txtNParticipaciones, TECLA_SOLO_DIGITOS);
    for (QLineEdit* c : {txtPrecio, txtJugadoParticipacion, txtComision, txtTOTALJugado}) InstalarFiltroTecla(c, TECLA_IMPORTE);

    chkCombinacion = Nuevo<QCheckBox>(this, "chkCombinacion");
    chkCombinacion->setToolTip(u"Añade automáticamente los datos de la combinación actual"_s);
    cmdINIDatosGenerales = imagen("cmdINIDatosGenerales", QStyle::SP_DialogResetButton, u"Inicializar Datos Generales"_s);
    cmdINIDatosParticipaciones =
        imagen("cmdINIDatosParticipaciones", QStyle::SP_DialogResetButton, u"Inicializar Datos Participaciones"_s);
    cmdINIDatosCombinacion = imagen("cmdINIDatosCombinacion", QStyle::SP_DialogResetButton, u"Inicializar Datos Combinación"_s);

    txtNombreParticipante = caja("txtNombreParticipante", 0);
    cmdADD = imagen("cmdADD", QStyle::SP_ArrowDown, u"Añade un participante"_s);
    cmdDEL = imagen("cmdDEL", QStyle::SP_DialogCancelButton, u"Elimina un participante"_s);
    cmdDELALL = imagen("cmdDELALL", QStyle::SP_TrashIcon, u"Borra toda la lista de participantes"_s);
    lstParticipantes = Nuevo<QListWidget>(this, "lstParticipantes");
    lstParticipantes->setFont(FuenteFija());
    lstParticipantes->setUniformItemSizes(true);

    cboFondoParticipacion = Nuevo<QComboBox>(this, "cboFondoParticipacion");
    // Index 0 is the text card on white, the one FondoCambiado shows the base and footer for.
    cboFondoParticipacion->addItems({FONDOS_PARTICIPACION[0], FONDOS_PARTICIPACION[1]});
    chkQuinielaBase = Nuevo<QCheckBox>(this, "chkQuinielaBase");
    chkQuinielaBase->setToolTip(u"Añade automáticamente la Quiniela Base"_s);
    lblQuinielaBase = Etiqueta(this, "lblQuinielaBase", u"Combinación Base"_s);
    txtQuinielaBase = texto("txtQuinielaBase");
    txtOtrosDatos = texto("txtOtrosDatos");
    txtPie = texto("txtPie");
    txtPie->setPlaceholderText(u"Pie de la participación"_s);
    txtPie->setMaximumHeight(70);
    // The ticket-style card hides the base and the footer; the rest stays put.
    for (QWidget* w : std::initializer_list<QWidget*>{txtQuinielaBase, txtPie, lblQuinielaBase, chkQuinielaBase}) {
        QSizePolicy p = w->sizePolicy();
        // Hidden controls keep their room, so switching the card style does not reflow the grid.
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(u"&Volver"_s);
    // Without auto-default, Enter in the participant box (which adds a name) does not also press
    // "Volver".
    cmdVolver->setAutoDefault(false);

    // ---- layout ----
    const auto euros = [this] { return Etiqueta(this, "", u"euros"_s); };
    auto* general = Nuevo<QGroupBox>(this, "fraDatosGenerales");
    general->setTitle(u" Datos Generales"_s);
    auto* g = new QGridLayout(general);
    int fila = 0;
    // The box and what follows it ("euros", a tick box) stand together.
    const auto linea = [&](const char* nombre, const QString& rotulo, QWidget* w, QWidget* despues = nullptr) {
        g->addWidget(Etiqueta(general, nombre, rotulo), fila, 0);
        auto* h = new QHBoxLayout;
        // A capped box such as txtPrecio (maximum 150) gets stretch 0 and a trailing stretch, so
        // its label stays beside it. An uncapped box such as txtNombrePena (QWIDGETSIZE_MAX) gets
        // stretch 1 and takes the whole row.
        h->addWidget(w, w->maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
        if (despues) h->addWidget(despues);
        if (w->maximumWidth() < QWIDGETSIZE_MAX) h->addStretch(1);
        g->addLayout(h, fila, 1, 1, 2);
        ++fila;
    };
    linea("lblTitNombrePena", u"Nombre de la Peña :"_s, txtNombrePena);
    auto* imagenFila = new QHBoxLayout;
    imagenFila->addWidget(txtImagen, 1);
    imagenFila->addWidget(cmdAbrirImagen);
    imagenFila->addWidget(cmdVerImagen);
    imagenFila->addWidget(cmdINIImagen);
    g->addWidget(Etiqueta(general, "lblTitImagen", u"Imagen :"_s), fila, 0);
    // fila++ places the row at the current index and then advances, as linea does.
    g->addLayout(imagenFila, fila++, 1, 1, 2);
    linea("lblTitCombinacion", u"Combinación :"_s, txtCombinacion, chkCombinacion);
    linea("lblTitApuestas", u"Apuestas :"_s, txtApuestas);
    linea("lblTitPrecio", u"Precio :"_s, txtPrecio, euros());
    // The reset button takes a row of its own in the last column, under the combination amounts.
    g->addWidget(cmdINIDatosGenerales, fila++, 2, Qt::AlignRight);
    linea("lblTitNParticipaciones", u"Nº participaciones ........... :"_s, txtNParticipaciones);
    linea("lblTitJugadoParticipacion", u"Jugado por participación .. :"_s, txtJugadoParticipacion, euros());
    linea("lblTitComision", u"Comisión por participación :"_s, txtComision, euros());
    linea("lblTitPrecioParticipacion", u"Precio por participación ... :"_s, txtPrecioParticipacion, euros());
    linea("lblTitTOTALJugado", u"TOTAL Jugado Peña :"_s, txtTOTALJugado, euros());
    g->addWidget(cmdINIDatosParticipaciones, fila++, 2, Qt::AlignRight);
    // Column 1, the boxes, takes any spare width.
    g->setColumnStretch(1, 1);

    auto* participantes = Nuevo<QGroupBox>(this, "fraParticipantes");
    participantes->setTitle(u" Participantes"_s);
    auto* p = new QVBoxLayout(participantes);
    auto* nombreFila = new QHBoxLayout;
    nombreFila->addWidget(Etiqueta(participantes, "lblTitNombreParticipante", u"Nombre Participante :"_s));
    nombreFila->addWidget(txtNombreParticipante, 1);
    nombreFila->addWidget(cmdADD);
    nombreFila->addWidget(cmdDEL);
    nombreFila->addWidget(cmdDELALL);
    p->addLayout(nombreFila);
    p->addWidget(lstParticipantes, 1);

    auto* combinacion = Nuevo<QGroupBox>(this, "fraDatosCombinacion");
    combinacion->setTitle(u" Datos de la Combinación"_s);
    auto* c = new QGridLayout(combinacion);
    auto* fondoFila = new QHBoxLayout;
    fondoFila->addWidget(Etiqueta(combinacion, "lblTitFondoParticipacion", u"Fondo Participación :"_s));
    fondoFila->addWidget(cboFondoParticipacion);
    fondoFila->addStretch();
    fondoFila->addWidget(cmdINIDatosCombinacion);
    c->addLayout(fondoFila, 0, 0, 1, 2);
    auto* baseFila = new QHBoxLayout;
    baseFila->addWidget(chkQuinielaBase);
    baseFila->addWidget(lblQuinielaBase, 1);
    c->addLayout(baseFila, 1, 0);
    c->addWidget(Etiqueta(combinacion, "lblOtrosDatos", u"Otros Datos"_s), 1, 1);
    c->addWidget(txtQuinielaBase, 2, 0);
    c->addWidget(txtOtrosDatos, 2, 1);
    c->addWidget(txtPie, 3, 0, 1, 2);
    c->setRowStretch(2, 1);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cmdCargarXML);
    arriba->addWidget(cmdGuardarXML);
    arriba->addWidget(cmdPrevisualizar);
    arriba->addStretch();
    arriba->addWidget(lblEtiquetaSpanish);

    // Top bar; general data beside the participants; the card texts across the full width;
    // "Volver" at the bottom right.
    auto* principal = new QGridLayout(this);
    principal->addLayout(arriba, 0, 0, 1, 2);
    principal->addWidget(general, 1, 0);
    principal->addWidget(participantes, 1, 1);
    principal->addWidget(combinacion, 2, 0, 1, 2);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(cmdVolver);
    principal->addLayout(abajo, 3, 0, 1, 2);
    principal->setColumnStretch(1, 1);
    principal->setRowStretch(2, 1);
    resize(900, 720);
}

void frmPenas::Conectar()
{
    connect(cmdCargarXML, &QToolButton::clicked, this, &frmPenas::CargarXML);
    connect(cmdGuardarXML, &QToolButton::clicked, this, &frmPenas::GuardarXML);
    connect(cmdPrevisualizar, &QToolButton::clicked, this, &frmPenas::Previsualizar);
    connect(cmdAbrirImagen, &QToolButton::clicked, this, &frmPenas::AbrirImagen);
    connect(cmdVerImagen, &QToolButton::clicked, this, &frmPenas::VerImagen);
    connect(cmdINIImagen, &QToolButton::clicked, this, &frmPenas::BorrarImagen);
    connect(cmdINIDatosGenerales, &QToolButton::clicked, this, &frmPenas::IniciarDatosGenerales);
    connect(cmdINIDatosParticipaciones, &QToolButton::clicked, this, &frmPenas::IniciarDatosParticipaciones);
    connect(cmdINIDatosCombinacion, &QToolButton::clicked, this, &frmPenas::IniciarDatosCombinacion);
    connect(cmdADD, &QToolButton::clicked, this, &frmPenas::AnadirParticipante);
    // Enter in the name box adds the name, like the button does.
    connect(txtNombreParticipante, &QLineEdit::returnPressed, this, &frmPenas::AnadirParticipante);
    connect(cmdDEL, &QToolButton::clicked, this, &frmPenas::EliminarParticipante);
    connect(cmdDELALL, &QToolButton::clicked, this, &frmPenas::EliminarTodos);
    connect(cmdVolver, &QPushButton::clicked, this, &frmPenas::Volver);
    // Ticking the box copies the main window's combination again and recomputes. Unticking keeps
    // the texts as they are. Either way counts as a change.
    connect(chkCombinacion, &QCheckBox::toggled, this, [this](bool marcada) {
        if (marcada) {
            CopiarCombinacion();
            CalcularTotales();
        }
        penaGuardada_ = false;
    });
    connect(chkQuinielaBase, &QCheckBox::toggled, this, &frmPenas::QuinielaBaseCambiada);
    // currentIndexChanged fires for code and player alike, so the visible controls follow the
    // style even when AplicarDatos sets it.
    connect(cboFondoParticipacion, &QComboBox::currentIndexChanged, this, &frmPenas::FondoCambiado);
    // What the player types or chooses is an unsaved change; text set by code is not.
    for (QLineEdit* c : {txtNombrePena, txtCombinacion, txtApuestas, txtPrecio, txtNParticipaciones,
                         txtJugadoParticipacion, txtComision, txtTOTALJugado})
        connect(c, &QLineEdit::textEdited, this, [this] { Marcar(); });
    // textChanged also fires for text set by code, which is why code writes to these boxes happen
    // under a Bandera on escribiendo_.
    for (QPlainTextEdit* t : {txtQuinielaBase, txtOtrosDatos, txtPie})
        connect(t, &QPlainTextEdit::textChanged, this, [this] { Marcar(); });
    // activated fires only for the player's choice, unlike currentIndexChanged.
    connect(cboFondoParticipacion, &QComboBox::activated, this, [this] { Marcar(); });
    // Only these four boxes recompute when left; the total box is not among them.
    for (QLineEdit* c : {txtPrecio, txtNParticipaciones, txtJugadoParticipacion, txtComision}) c->installEventFilter(this);
    imgImagen->installEventFilter(this);
}

bool frmPenas::eventFilter(QObject* objeto, QEvent* evento)
{
    // The press is consumed, so the picture label does nothing else with it.
    if (objeto == imgImagen && evento->type() == QEvent::MouseButtonPress) {
        picImagen->hide();
        imgImagen->hide();
        return true;
    }
    if (evento->type() == QEvent::FocusOut) {
        // Leaving a box recomputes; a box that loses focus to a message box
        // or a menu is not being left.
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) CalcularTotales();
    }
    // The FocusOut still reaches the box after the recomputation.
    return QDialog::eventFilter(objeto, evento);
}

void frmPenas::mousePressEvent(QMouseEvent* e)
{
    // A press that reaches the window itself hides the floating picture.
    picImagen->hide();
    imgImagen->hide();
    QDialog::mousePressEvent(e);
}

void frmPenas::Aviso(const QString& texto, bool error)
{
    // error picks the Critical icon; otherwise a Warning is shown.
    ServicioMensajes::Mostrar(this, texto, error ? QMessageBox::Critical : QMessageBox::Warning);
}

void frmPenas::CalcularTotales()
{
    // A blank box counts as zero and is shown as "0" from then on.
    for (QLineEdit* c : {txtPrecio, txtNParticipaciones, txtJugadoParticipacion, txtComision})
        if (c->text().isEmpty()) c->setText(u"0"_s);
    // The window counts as changed on every call, even when no value differs.
    penaGuardada_ = false;

    const QLocale local;
    QString problema;
    // Only the first bad value is reported, so one message box appears however many boxes are
    // wrong.
    const auto leer = [&](QLineEdit* c, const QString& nombre) {
        const auto v = LeerImporte(c->text(), local);
        if (!v && problema.isEmpty())
            problema = u"ERROR: EL IMPORTE \""_s + c->text() + u"\" DE \""_s + nombre + u"\" NO ES UN NÚMERO VÁLIDO"_s
                       + u" (LOS DECIMALES SE ESCRIBEN CON \""_s + local.decimalPoint() + u"\")"_s;
        return v;
    };
    const auto jugado = leer(txtJugadoParticipacion, u"Jugado por participación"_s);
    const auto comision = leer(txtComision, u"Comisión por participación"_s);
    // The price takes no part in the totals; it is read so that a bad value is reported.
    leer(txtPrecio, u"Precio"_s);
    // The count is empty-safe because blanks became "0" above; nullopt means it does not fit in 32
    // bits.
    const auto participaciones = LeerParticipaciones(txtNParticipaciones->text());
    if (!participaciones && problema.isEmpty())
        problema = u"ERROR: EL NÚMERO DE PARTICIPACIONES NO PUEDE SER MAYOR DE "_s
                   + u"2.147.483.647"_s;

    // A total that cannot be worked out is left empty rather than stale.
    std::optional<double> precio;
    if (jugado && comision) {
        txtPrecioParticipacion->setText(EscribirImporte(*jugado + *comision, local));
        // The price is read back from the text just written, so the total is worked out from the
        // amount as the box shows it. For example, if the box shows 1,75 and there are 100
        // participations, the total is 175.
        precio = LeerImporte(txtPrecioParticipacion->text(), local);
    } else {
        txtPrecioParticipacion->clear();
    }
    if (precio && participaciones)
        txtTOTALJugado->setText(EscribirImporte(*precio * static_cast<double>(*participaciones), local));
    else
        txtTOTALJugado->clear();
    // The message comes after both result boxes are updated or cleared.
    if (!problema.isEmpty()) Aviso(problema, true);
}

void frmPenas::CopiarCombinacion()
{
    // Both "Apuestas" and "Precio" take the reduced bet count; numeros_ takes the main window's
    // numbers, which the card marks.
    txtCombinacion->setText(principal_.TipoCombinacion + u" Números"_s);
    txtApuestas->setText(QString::number(principal_.ApuestasReducidas));
    txtPrecio->setText(QString::number(principal_.ApuestasReducidas));
    numeros_ = principal_.Numeros;
}

void frmPenas::QuinielaBaseCambiada(bool marcada)
{
    {
        // The Bandera covers only the text write; the change is marked after it is lowered.
        Bandera b(escribiendo_);
        if (marcada) {
            QString t = TextoQuinielaBase(principal_);
            // The base text's line breaks are turned into "\n" before it goes into the box.
            t.replace(u"\r\n"_s, u"\n"_s);
            txtQuinielaBase->setPlainText(t);
        } else {
            txtQuinielaBase->clear();
        }
    }
    penaGuardada_ = false;
}

void frmPenas::FondoCambiado(int indice)
{
    // Only index 0, the text card, shows the base and the footer.
    const bool textoBlanco = indice == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{txtQuinielaBase, txtPie, lblQuinielaBase, chkQuinielaBase})
        w->setVisible(textoBlanco);
}

void frmPenas::AnadirParticipante()
{
    // The limit is checked before the name is read, so a full list warns even when the name is
    // blank.
    if (lstParticipantes->count() >= MAX_PARTICIPANTES) {
        Aviso(u"SOLO SE PERMITEN CARGAR 10.000 PARTICIPANTES"_s, false);
        return;
    }
    const QString nombre = RecortarBlancos(txtNombreParticipante->text());
    // Blank names are ignored and the box keeps its contents.
    if (nombre.isEmpty()) return;
    lstParticipantes->addItem(nombre);
    txtNombreParticipante->clear();
    penaGuardada_ = false;
}

void frmPenas::EliminarParticipante()
{
    const auto elegidos = lstParticipantes->selectedItems();
    if (elegidos.isEmpty()) {
        Aviso(u"DEBE SELECCIONAR UN PARTICIPANTE DE LA LISTA PARA ELIMINARLO"_s, false);
        return;
    }
    // Only the first selected item goes; takeItem hands the item over, hence the delete.
    delete lstParticipantes->takeItem(lstParticipantes->row(elegidos.front()));
    penaGuardada_ = false;
}

void frmPenas::EliminarTodos()
{
    // An empty list asks nothing; the question defaults to No.
    if (lstParticipantes->count() == 0) return;
    if (ServicioMensajes::Mostrar(this, u"¿ ESTA SEGURO QUE QUIERE BORRAR TODA LA LISTA DE PARTICIPANTES ?"_s,
                                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    lstParticipantes->clear();
    penaGuardada_ = false;
}

bool frmPenas::CargarImagen(const QString& ruta)
{
    QPixmap imagen;
    // A blank or unloadable path returns false and leaves the shown picture untouched.
    if (ruta.trimmed().isEmpty() || !imagen.load(ruta)) return false;
    imgImagen->setPixmap(imagen);
    return true;
}

void frmPenas::AbrirImagen()
{
    RegistroDialogo& d = PrepararDialogo(this, FILTRO_IMAGENES, u"Abrir Imagen"_s);
    d.DialogoMultiple = 0;
    d.DialogoIndiceFiltro = 0;
    QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty()) return;
    // Doubled backslashes collapse to one, so "C:\\\\fotos" becomes "C:\\fotos".
    ruta.replace(u"\\\\"_s, u"\\"_s);
    // A picture that does not load leaves path and picture as they were, so
    // the two always go together.
    if (!CargarImagen(ruta)) {
        Aviso(u"ERROR: "_s + IMAGEN_NO_ENCONTRADA, true);
        return;
    }
    txtImagen->setText(ruta);
    penaGuardada_ = false;
}

void frmPenas::VerImagen()
{
    if (txtImagen->text().trimmed().isEmpty()) {
        Aviso(u"ERROR: NO HAY NINGUNA IMAGEN CARGADA"_s, true);
        return;
    }
    // The picture is reloaded from the path each time, so a file moved since it was chosen is
    // noticed.
    if (!CargarImagen(txtImagen->text())) {
        picImagen->hide();
        imgImagen->hide();
        Aviso(u"ERROR: "_s + IMAGEN_NO_ENCONTRADA, true);
        return;
    }
    // The frame sits outside the layout, so it is placed just under the path box in window
    // coordinates and raised above its siblings.
    picImagen->move(txtImagen->mapTo(this, QPoint(0, txtImagen->height() + 2)));
    picImagen->raise();
    picImagen->show();
    imgImagen->show();
}

void frmPenas::BorrarImagen()
{
    // The path is saved with the syndicate: clearing it is a change to save.
    if (!txtImagen->text().isEmpty() || !imgImagen->pixmap().isNull()) penaGuardada_ = false;
    txtImagen->clear();
    imgImagen->clear();
    imgImagen->hide();
    picImagen->hide();
}

void frmPenas::IniciarDatosGenerales()
{
    // These writes do not emit textEdited; CalcularTotales does the marking and recomputes the
    // totals from the zeroed boxes.
    txtNombrePena->clear();
    txtCombinacion->clear();
    txtApuestas->setText(u"0"_s);
    txtPrecio->setText(u"0"_s);
    CalcularTotales();
}

void frmPenas::IniciarDatosParticipaciones()
{
    // Resetting the count to "0" makes the recomputed total 0 whatever the price is.
    txtNParticipaciones->setText(u"0"_s);
    txtJugadoParticipacion->setText(u"0"_s);
    txtComision->setText(u"0"_s);
    CalcularTotales();
}

void frmPenas::IniciarDatosCombinacion()
{
    // The check is made before clearing, so emptying already-empty texts is not counted as a
    // change.
    const bool habiaTexto = !txtQuinielaBase->toPlainText().isEmpty() || !txtOtrosDatos->toPlainText().isEmpty()
                            || !txtPie->toPlainText().isEmpty();
    {
        Bandera b(escribiendo_);
        txtQuinielaBase->clear();
        txtOtrosDatos->clear();
        txtPie->clear();
    }
    if (chkQuinielaBase->isChecked()) chkQuinielaBase->setChecked(false); // its handler marks the change
    if (habiaTexto) penaGuardada_ = false;
}

void frmPenas::Previsualizar()
{
    // A picture that fails to load only warns; the card opens anyway.
    if (!txtImagen->text().trimmed().isEmpty() && !CargarImagen(txtImagen->text()))
        Aviso(u"AVISO: "_s + IMAGEN_NO_ENCONTRADA, false);
    // Without an opener the button does nothing beyond the picture check.
    if (!abrirParticipacion_) return;
    // The card writes its edited texts back; that is not the player's edit here.
    Bandera b(escribiendo_);
    abrirParticipacion_(*this, numeros_);
}

DatosPena frmPenas::DatosVentana() const
{
    // Every value is taken as typed text, with nothing parsed; the style is stored as the combo
    // box index.
    DatosPena d;
    d.Nombre = txtNombrePena->text();
    d.Imagen = txtImagen->text();
    d.Combinacion_ = DatosPena::Combinacion{txtCombinacion->text(), txtApuestas->text(), txtPrecio->text(), numeros_};
    d.Participaciones_ =
        DatosPena::Participaciones{txtNParticipaciones->text(), txtJugadoParticipacion->text(), txtComision->text()};
    QStringList nombres;
    nombres.reserve(lstParticipantes->count());
    for (int i = 0; i < lstParticipantes->count(); ++i) nombres.append(lstParticipantes->item(i)->text());
    d.Participantes = std::move(nombres);
    d.Fondo = cboFondoParticipacion->currentIndex();
    d.Base = txtQuinielaBase->toPlainText();
    d.OtrosDatos = txtOtrosDatos->toPlainText();
    d.Pie = txtPie->toPlainText();
    return d;
}

void frmPenas::AplicarDatos(const DatosPena& d)
{
    // Each field missing from the data leaves its control as it was.
    Bandera b(escribiendo_);
    if (d.Nombre) txtNombrePena->setText(*d.Nombre);
    if (d.Imagen) txtImagen->setText(*d.Imagen);
    if (d.Combinacion_) {
        txtCombinacion->setText(d.Combinacion_->Descripcion);
        txtApuestas->setText(d.Combinacion_->Apuestas);
        txtPrecio->setText(d.Combinacion_->Precio);
        // A file written before the syndicate kept its numbers plays the
        // main window's.
        numeros_ = d.Combinacion_->Numeros.value_or(principal_.Numeros);
    }
    if (d.Participaciones_) {
        txtNParticipaciones->setText(d.Participaciones_->NumeroTotal);
        if (d.Participaciones_->Jugado) txtJugadoParticipacion->setText(*d.Participaciones_->Jugado);
        if (d.Participaciones_->Comision) txtComision->setText(*d.Participaciones_->Comision);
    }
    if (d.Participantes) {
        // A participant list in the data replaces the whole list rather than adding to it.
        lstParticipantes->clear();
        lstParticipantes->addItems(*d.Participantes);
    }
    // Setting the index shows or hides the base and footer through FondoCambiado.
    if (d.Fondo) cboFondoParticipacion->setCurrentIndex(*d.Fondo);
    if (d.Base) txtQuinielaBase->setPlainText(*d.Base);
    if (d.OtrosDatos) txtOtrosDatos->setPlainText(*d.OtrosDatos);
    if (d.Pie) txtPie->setPlainText(*d.Pie);
}

void frmPenas::GuardarXML()
{
    const QString ruta = ElegirRutaGuardar(this, FILTRO_PENAS, u"Guardar datos Peña en formato XML"_s,
                                           NombreSugerido(txtNombrePena->text()), u".xml"_s, u"Spanish"_s);
    if (ruta.isEmpty()) return;
    // The current date and time go into the file text.
    const QString texto = TextoFicheroPena(DatosVentana(), QDateTime::currentDateTime());
    // A file the window could not load back (an amount that is not one) is
    // not written: the player mends the box first.
    const LecturaPena prueba = LeerTextoPena(texto.toUtf8(), QLocale());
    if (!prueba.Datos) {
        Aviso(u"ERROR AL GUARDAR EL FICHERO EN XML ("_s + prueba.Error + u")"_s, true);
        return;
    }
    // Only a check and a write that both succeed count as saved.
    const ResultadoGuardarXML r = GuardarTextoXML(ruta, texto, u"Spanish"_s);
    if (!r.Correcto) {
        Aviso(u"ERROR AL GUARDAR EL FICHERO EN XML ("_s + r.Error + u")"_s, true);
        return;
    }
    penaGuardada_ = true;
}

void frmPenas::CargarXML()
{
    RegistroDialogo& d = PrepararDialogo(this, FILTRO_PENAS, u"Cargar datos Peña en formato XML"_s);
    d.DialogoMultiple = 0;
    d.DialogoIndiceFiltro = 0;
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty()) return;
    // The whole file is read and checked first: a refused one changes nothing.
    const LecturaPena lectura = LeerFicheroPena(ruta, QLocale());
    if (!lectura.Datos) {
        Aviso(u"ERROR AL ABRIR EL FICHERO XML ("_s + lectura.Error + u")"_s, true);
        return;
    }
    AplicarDatos(*lectura.Datos);
    // The picture is refreshed only when the file names one; otherwise the former picture and path
    // stay.
    if (lectura.Datos->Imagen) {
        picImagen->hide();
        imgImagen->hide();
        // The path stays even when the picture is missing, so the player sees
        // which file to put back; the former syndicate's picture goes.
        if (!CargarImagen(txtImagen->text())) {
            imgImagen->clear();
            if (!txtImagen->text().trimmed().isEmpty()) Aviso(u"AVISO: "_s + IMAGEN_NO_ENCONTRADA, false);
        }
    }
    // CalcularTotales marks the window changed, so the saved state is set again after it: a
    // freshly loaded file counts as saved.
    CalcularTotales();
    penaGuardada_ = true;
}

void frmPenas::Volver()
{
    // Only unsaved data asks; answering No keeps the window open.
    if (!penaGuardada_
        && ServicioMensajes::Mostrar(this, u"NO HA GUARDADO LOS DATOS ACTUALES DE LA PEÑA, ¿ DESEA SALIR DE TODAS FORMAS ?"_s,
                                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::No)
        return;
    // Lets the close pass closeEvent without a second question.
    saliendo_ = true;
    accept();
}

void frmPenas::closeEvent(QCloseEvent* e)
{
    // A close that Volver did not start goes to RechazarCierreUsuario; when that returns true,
    // nothing more is done here.
    if (!saliendo_ && RechazarCierreUsuario(this, e)) return;
    QDialog::closeEvent(e);
}

// Esc does not leave: "Volver" is the one way out, and it asks when unsaved.
void frmPenas::reject() {}

} // namespace zephalin
