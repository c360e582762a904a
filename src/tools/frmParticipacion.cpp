/*
 * Shows a modal preview of one syndicate participation card and prints it, or saves it as a
 * picture. All the data is read by object name from the syndicate window's child widgets. The
 * constructor builds two cards inside one scrolling container: a text card of labels, and a ticket
 * card that draws the ticket with an X on each marked number. Cargar chooses which card is
 * visible, and TarjetaVisible is the single place that answers that question for scrolling,
 * printing and saving. Five text labels can be edited in place through one shared editor. Volver
 * writes edited texts back to the syndicate window. Imprimir renders the visible card once per
 * participation number.
 */
#include "tools/frmParticipacion.h"

#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "io/GuardarFichero.h"
#include "printing/ControlesImpresion.h"
#include "printing/TextoAjustado.h"
#include "tools/BoletoParticipacion.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zephalin {

namespace {

// The card's own measures, twips.
constexpr int ALTO_TARJETA = 6720;
constexpr int ANCHO_TARJETA_TEXTO = 10335;
constexpr int ANCHO_TARJETA_BOLETO = 10320;
constexpr int IZQUIERDA_TARJETA = 240;
// Between two cards on one printed page, with the cutting line in its middle.
constexpr int SEPARACION_IMPRESA = 360;

const QColor GRIS_ROTULO{0xE0, 0xE0, 0xE0};
const QColor VERDE_EDICION{0xC0, 0xFF, 0xC0};

// Converts a rectangle in twips to pixels by integer division, so remainders are dropped. For
// example, at 15 twips per pixel, (120, 120, 6495, 285) becomes (8, 8, 433, 19).
QRect Twips(int izquierda, int top, int ancho, int alto)
{
    return {izquierda / UNIDAD_BOLETO_TWIPS, top / UNIDAD_BOLETO_TWIPS, ancho / UNIDAD_BOLETO_TWIPS,
            alto / UNIDAD_BOLETO_TWIPS};
}

// A font of `puntos` points at the card's scale (one pixel per 15 twips), so
// the card measures the same on the screen, in a picture and on paper.
QFont Letra(const char* familia, double puntos)
{
    // A point is 20 twips, so the pixel size is points × 20 / twips-per-pixel, rounded. For
    // example, 9.75 points gives 195 / 15 = 13 pixels, and 12 points gives 16 pixels.
    QFont f(QString::fromLatin1(familia));
    // The style hint lets Qt pick a similar monospaced or sans-serif family when the named one is
    // not installed.
    f.setStyleHint(qstrcmp(familia, "Courier New") == 0 ? QFont::TypeWriter : QFont::SansSerif);
    f.setPixelSize(static_cast<int>(puntos * 20.0 / UNIDAD_BOLETO_TWIPS + 0.5));
    f.setBold(true);
    return f;
}

// Makes a bold, word-wrapped, top-left label at a twips rectangle. A valid `fondo` paints a solid
// background behind it with black text; the default invalid colour leaves the background
// unpainted, which the ticket card's labels rely on so the drawn ticket shows through.
QLabel* EtiquetaTarjeta(QWidget* tarjeta, const char* nombre, QRect twips, const char* familia, double puntos,
                        const QColor& fondo = QColor())
{
    auto* l = new QLabel(tarjeta);
    l->setObjectName(QString::fromUtf8(nombre));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(twips);
    l->setFont(Letra(familia, puntos));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    // Auto-fill plus the Window palette colour is what makes a QLabel paint its own background;
    // setting only the palette would have no effect.
    if (fondo.isValid()) {
        l->setAutoFillBackground(true);
        QPalette paleta = l->palette();
        paleta.setColor(QPalette::Window, fondo);
        paleta.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(paleta);
    }
    return l;
}

// Scaled contents stretch any pixmap to the twips box, whatever the picture's own proportions.
QLabel* ImagenTarjeta(QWidget* tarjeta, const char* nombre, QRect twips)
{
    auto* l = new QLabel(tarjeta);
    l->setObjectName(QString::fromUtf8(nombre));
    l->setGeometry(twips);
    l->setScaledContents(true);
    return l;
}

// An amount as the syndicate window holds it, read in the player's number
// format and written back in the general form (up to 15 significant digits,
// no digit grouping): "2,50" reads 2,5. Group separators are refused, so a
// "2.5" typed under a Spanish setting never reads as 25; text that is not a
// number is shown as it stands.
QString ImporteGeneral(const QString& texto)
{
    // A default-constructed QLocale is the application's default locale, so the decimal separator
    // follows the player's setting.
    QLocale local;
    local.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    bool ok = false;
    const double valor = local.toDouble(texto.trimmed(), &ok);
    // For example, "1.234,5" under a Spanish setting fails because group separators are refused,
    // so it comes back exactly as typed.
    if (!ok) return texto;
    // 'g' with 15 digits drops trailing zeros: 2.50 is shown as "2,5" in Spanish or "2.5" in
    // English.
    return local.toString(valor, 'g', 15);
}

// The ticket-style card: the ticket drawn at the card's scale under its labels.
class TarjetaBoleto : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The painter is scaled down by the twips-per-pixel factor, so DibujarBoletoParticipacion
    // works in twips. Child labels are painted after this, so they sit on top of the drawing.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.scale(1.0 / UNIDAD_BOLETO_TWIPS, 1.0 / UNIDAD_BOLETO_TWIPS);
        DibujarBoletoParticipacion(p);
    }
};

} // namespace

// The construction order matters. CrearControles places picContenedor, which the two card builders
// create, and Cargar fills labels that already exist.
frmParticipacion::frmParticipacion(QWidget& ventanaPenas, std::vector<int> numerosMarcados, QWidget* padre)
    : QDialog(padre), penas_(ventanaPenas), numeros_(std::move(numerosMarcados))
{
    setObjectName(QStringLiteral("frmParticipacion"));
    setWindowTitle(QStringLiteral("Previsualizar/Imprimir Participaciones"));
    setModal(true);
    // The text card must be built first: it creates picContenedor, which the ticket card is
    // parented to.
    CrearTarjetaTexto();
    CrearTarjetaBoleto();
    CrearControles();
    Cargar();
}

void frmParticipacion::CrearTarjetaTexto()
{
    picContenedor = Nuevo<QFrame>(this, "picContenedor");
    picContenedor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picContenedor->setLineWidth(2);
    // The container's fixed size is its frame in twips. It is shorter than the 6720-twip card,
    // which is why the vertical bar exists.
    picContenedor->setFixedSize(Twips(0, 0, 10725, 5655).size());
    VScroll1 = Nuevo<QScrollBar>(this, "VScroll1");
    VScroll1->setOrientation(Qt::Vertical);
    // The bar matches the container's height so that the two sit flush side by side in the card
    // row.
    VScroll1->setFixedHeight(picContenedor->height());

    auto* t = Nuevo<QWidget>(picContenedor, "picParticipacion");
    picParticipacion = t;
    // The card is offset to the right by IZQUIERDA_TARJETA inside the container, and starts at the
    // top.
    t->setGeometry(Twips(IZQUIERDA_TARJETA, 0, ANCHO_TARJETA_TEXTO, ALTO_TARJETA));
    t->setAutoFillBackground(true);
    QPalette blanco = t->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    t->setPalette(blanco);

    // The card's labels at their places (twips): the fixed captions on grey,
    // the syndicate's data on white.
    struct Definicion {
        // A pointer to a frmParticipacion label member, so one table can both build each label and
        // store it in its field.
        QLabel* frmParticipacion::*miembro; // nullptr: a fixed caption
        const char* nombre;
        const char* texto;
        QRect lugar;
        const char* familia;
        double puntos;
        bool gris;
    };
    static const Definicion etiquetas[] = {
        {&frmParticipacion::lblNombrePena, "lblNombrePeña", "", {120, 120, 6495, 285}, "Verdana", 9.75, true},
        {&frmParticipacion::lblNombreParticipante, "lblNombreParticipante", "", {6720, 120, 3495, 285}, "Verdana", 9.75,
         true},
        {&frmParticipacion::lblInformacionGeneral, "lblInformacionGeneral", "", {120, 480, 6495, 1215}, "Courier New",
         8.25, false},
        {nullptr, "Label8", "Combinación  Base", {120, 1800, 4455, 255}, "Verdana", 9, true},
        {&frmParticipacion::lblQuinielaBase, "lblQuinielaBase", "", {120, 2040, 4455, 3735}, "Courier New", 8.25, false},
        {nullptr, "Label2", "Nº Participación", {4800, 1800, 2295, 375}, "Verdana", 12, true},
        {&frmParticipacion::lblNumeroParticipacion, "lblNumeroParticipacion", "", {7080, 1800, 3135, 375}, "Verdana",
         14.25, false},
        {nullptr, "Label3", "Jugado : ", {4800, 2160, 2295, 255}, "Verdana", 9, true},
        {&frmParticipacion::lblJugadoParticipacion, "lblJugadoParticipacion", "", {7080, 2160, 3135, 255}, "Verdana",
         9.75, false},
        {nullptr, "Label1", "Comisión : ", {4800, 2400, 2295, 255}, "Verdana", 9, true},
        {&frmParticipacion::lblComisionParticipacion, "lblComisionParticipacion", "", {7080, 2400, 3135, 255},
         "Verdana", 9.75, false},
        {nullptr, "Label5", "Precio Participación : ", {4800, 2640, 2295, 255}, "Verdana", 9, true},
        {&frmParticipacion::lblPrecioParticipacion, "lblPrecioParticipacion", "", {7080, 2640, 3135, 255}, "Verdana",
         9.75, false},
        {nullptr, "Label4", "Otros Datos", {4800, 3000, 5415, 255}, "Verdana", 9, true},
        {&frmParticipacion::lblOtrosDatos, "lblOtrosDatos", "", {4800, 3240, 5415, 2535}, "Courier New", 8.25, false},
        {&frmParticipacion::lblPie, "lblPie", "", {120, 5880, 10095, 735}, "Courier New", 8.25, false},
    };
    // The table is walked in order, so later labels are stacked above earlier ones wherever they
    // overlap.
    for (const Definicion& d : etiquetas) {
        QLabel* l = EtiquetaTarjeta(t, d.nombre,
                                    Twips(d.lugar.x(), d.lugar.y(), d.lugar.width(), d.lugar.height()), d.familia,
                                    d.puntos, d.gris ? GRIS_ROTULO : QColor(Qt::white));
        l->setText(QString::fromUtf8(d.texto));
        // Fixed captions have no member and are kept only through the card's parent and
        // textosTarjeta_.
        if (d.miembro != nullptr) this->*d.miembro = l;
        // Each label is stored with its starting font, so every later refit in
        // AjustarTextosTarjeta works from the original size and not from an earlier shrunken one.
        textosTarjeta_.emplace_back(l, l->font());
    }
    imgPena = ImagenTarjeta(t, "imgPeña", Twips(6720, 480, 3495, 1215));

    // The in-place editor: laid over the label being edited.
    txtEdicion = Nuevo<QPlainTextEdit>(t, "txtEdicion");
    txtEdicion->setFont(Letra("Courier New", 8.25));
    QPalette verde = txtEdicion->palette();
    verde.setColor(QPalette::Base, VERDE_EDICION);
    txtEdicion->setPalette(verde);
    txtEdicion->setFrameShape(QFrame::NoFrame);
    // With a zero margin, the edited text lines up with the label's text underneath.
    txtEdicion->document()->setDocumentMargin(0);
    txtEdicion->hide();
    // The filter makes the window see the editor's focus loss and Esc key, which is how an edit
    // ends.
    txtEdicion->installEventFilter(this);
    // These five labels are the only ones whose clicks start an edit. The filter swallows their
    // left clicks in eventFilter.
    for (QLabel* l : {lblInformacionGeneral, lblQuinielaBase, lblOtrosDatos, lblPie, lblPrecioParticipacion}) {
        l->installEventFilter(this);
        l->setCursor(Qt::IBeamCursor);
    }
}

void frmParticipacion::CrearTarjetaBoleto()
{
    auto* b = new TarjetaBoleto(picContenedor);
    b->setObjectName(QStringLiteral("picBoleto"));
    picBoleto = b;
    // The ticket card sits at the same place as the text card, and only one of the two is shown at
    // a time.
    b->setGeometry(Twips(IZQUIERDA_TARJETA, 0, ANCHO_TARJETA_BOLETO, ALTO_TARJETA));
    lblNombrePenaBOLETO = EtiquetaTarjeta(b, "lblNombrePeñaBOLETO", Twips(2280, 1200, 3255, 285), "Arial", 9.75);
    lblNombreParticipanteBOLETO =
        EtiquetaTarjeta(b, "lblNombreParticipanteBOLETO", Twips(2880, 1560, 4215, 375), "Arial", 12);
    lblNumeroParticipacionBOLETO =
        EtiquetaTarjeta(b, "lblNumeroParticipacionBOLETO", Twips(2880, 2040, 4215, 375), "Arial", 12);
    lblOtrosDatosBOLETO = EtiquetaTarjeta(b, "lblOtrosDatosBOLETO", Twips(2880, 2520, 4215, 3015), "Arial", 12);
    // The ticket's data labels join the same refit list as the text card's labels, so
    // MostrarParticipacion refits both cards together.
    for (QLabel* l : {lblNombrePenaBOLETO, lblNombreParticipanteBOLETO, lblNumeroParticipacionBOLETO, lblOtrosDatosBOLETO})
        textosTarjeta_.emplace_back(l, l->font());
    imgPenaBOLETO = ImagenTarjeta(b, "imgPeñaBOLETO", Twips(8160, 15, 2055, 1515));
    // One X label is made per number of the block, placed in twips by PosicionMarcaParticipacion.
    // lblNUMERO is zero-based, so number n is stored at n − 1.
    for (int n = 1; n <= NUMEROS_POR_BLOQUE; ++n) {
        const QPoint p = PosicionMarcaParticipacion(n);
        const QByteArray nombre = "lblNUMERO" + QByteArray::number(n - 1);
        QLabel* x = EtiquetaTarjeta(b, nombre.constData(),
                                    Twips(p.x(), p.y(), TAMANO_MARCA_PARTICIPACION.width(),
                                          TAMANO_MARCA_PARTICIPACION.height()),
                                    "Arial", 12);
        x->setText(QStringLiteral("X"));
        x->setAlignment(Qt::AlignCenter);
        // Wrapping is turned off so that a single "X" centred in a small box cannot break onto a
        // second line.
        x->setWordWrap(false);
        x->hide();
        lblNUMERO[static_cast<size_t>(n - 1)] = x;
    }
    // The ticket card starts hidden; Cargar decides which card is shown.
    b->hide();
}

void frmParticipacion::CrearControles()
{
    const auto boton = [this](const char* nombre, const QString& texto, const QString& consejo) {
        auto* b = Nuevo<QPushButton>(this, nombre);
        b->setText(texto);
        b->setToolTip(consejo);
        // Turning off auto-default stops Enter in the range boxes from clicking the first button.
        b->setAutoDefault(false);
        return b;
    };
    cboNombreImpresora = Nuevo<QComboBox>(this, "cboNombreImpresora");
    cboNombreImpresora->setMinimumWidth(260);
    cboNumeroParticipaciones = Nuevo<QComboBox>(this, "cboNumeroParticipaciones");
    // The index order is significant: 0 means all, 1 means one number, and 2 means a range.
    // CambiarNumeroParticipaciones and LeerRango both rely on these indices.
    cboNumeroParticipaciones->addItems({QStringLiteral("Todas"), QStringLiteral("Una"), QStringLiteral("Varias")});
    txtNParticipacionINI = Nuevo<QLineEdit>(this, "txtNParticipacionINI");
    txtNParticipacionFIN = Nuevo<QLineEdit>(this, "txtNParticipacionFIN");
    for (QLineEdit* c : {txtNParticipacionINI, txtNParticipacionFIN}) {
        c->setText(QStringLiteral("1"));
        // At most four digits, and only digits can be typed. LeerRango still checks the value
        // against the syndicate's total.
        c->setMaxLength(4);
        c->setFixedWidth(60);
        c->setAlignment(Qt::AlignRight);
        InstalarFiltroTecla(c, TECLA_SOLO_DIGITOS);
    }
    lineSeparacion = Nuevo<QFrame>(this, "lineSeparacion");
    lineSeparacion->setFrameShape(QFrame::HLine);
    lineSeparacion->setFixedWidth(20);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNParticipacionINI, txtNParticipacionFIN, lineSeparacion}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true); // the row keeps its shape whatever the choice
        w->setSizePolicy(politica);
    }
    cmdVolver = boton("cmdVolver", QStringLiteral("&Volver"), QStringLiteral("Vuelve al Menú anterior"));
    cmdImprimir = boton("cmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir Participaciones"));
    cmdGuardarImagen = boton("cmdGuardarImagen", QStringLiteral("&Generar Imagen"),
                             QStringLiteral("Generar imagen de la participación (en formato .bmp)"));

    lblImprimiendo = Etiqueta(this, "lblImprimiendo", QString());
    // The label is made wide enough for five-digit counts ahead of time, so the progress text does
    // not resize the row while printing.
    lblImprimiendo->setMinimumWidth(lblImprimiendo->fontMetrics().horizontalAdvance(
        QStringLiteral("Participación 00000 de 00000")));
    cmdDetener = boton("cmdDetener", QStringLiteral("&Detener"), QStringLiteral("Detener la impresión"));
    lblImprimiendo->hide();
    cmdDetener->hide();

    auto* raiz = new QVBoxLayout(this);
    auto* tarjeta = new QHBoxLayout;
    tarjeta->setSpacing(0);
    tarjeta->addWidget(picContenedor);
    tarjeta->addWidget(VScroll1);
    raiz->addLayout(tarjeta);
    // Printer and choice of participations on the left, the commands on the
    // right; the progress of a print stands above the commands, in a place
    // kept for it, so the window keeps its size while printing.
    auto* abajo = new QGridLayout;
    abajo->addWidget(Etiqueta(this, "lblImpresora", QStringLiteral("Impresora :")), 0, 0);
    abajo->addWidget(cboNombreImpresora, 0, 1, 1, 4);
    abajo->addWidget(Etiqueta(this, "lblNumeroParticipaciones", QStringLiteral("Nº Participaciones a Imprimir :")), 1,
                     0);
    abajo->addWidget(cboNumeroParticipaciones, 1, 1);
    abajo->addWidget(txtNParticipacionINI, 1, 2);
    abajo->addWidget(lineSeparacion, 1, 3);
    abajo->addWidget(txtNParticipacionFIN, 1, 4);
    abajo->setColumnStretch(5, 1);
    auto* progreso = new QHBoxLayout;
    progreso->addStretch();
    progreso->addWidget(lblImprimiendo);
    progreso->addWidget(cmdDetener);
    abajo->addLayout(progreso, 0, 6);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdGuardarImagen);
    botones->addWidget(cmdVolver);
    abajo->addLayout(botones, 1, 6);
    for (QWidget* w : std::initializer_list<QWidget*>{lblImprimiendo, cmdDetener}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
    }
    lblImprimiendo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raiz->addLayout(abajo);
    // A fixed-size constraint locks the dialog to its layout's size hint. The kept spaces for
    // hidden widgets are what stop it from jumping when they are shown.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int valor) { TarjetaVisible()->move(TarjetaVisible()->x(), -valor); });
    connect(cboNumeroParticipaciones, &QComboBox::currentIndexChanged, this,
            &frmParticipacion::CambiarNumeroParticipaciones);
    connect(cmdVolver, &QPushButton::clicked, this, &frmParticipacion::Volver);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmParticipacion::Imprimir);
    connect(cmdGuardarImagen, &QPushButton::clicked, this, &frmParticipacion::GuardarImagen);
    // The flag is only raised here. Imprimir's loop reads it through AnfitrionVentana's stop check
    // and clears it before each print.
    connect(cmdDetener, &QPushButton::clicked, this, [this] { detener_ = true; });
}

// ---------------------------------------------------------------- load

void frmParticipacion::Cargar()
{
    // Every lookup is by object name in the syndicate window's widget tree. A widget that is not
    // found yields an empty text, or is skipped, rather than causing an error.
    const auto caja = [this](const char* nombre) { return penas_.findChild<QLineEdit*>(QString::fromUtf8(nombre)); };
    const auto texto = [&caja](const char* nombre) {
        const QLineEdit* c = caja(nombre);
        return c != nullptr ? c->text() : QString();
    };
    const auto textoLargo = [this](const char* nombre) {
        const auto* c = penas_.findChild<QPlainTextEdit*>(QString::fromUtf8(nombre));
        return c != nullptr ? c->toPlainText() : QString();
    };
    // A blank box reads as 0 and shows "0" from now on. Not a change of the
    // syndicate's data: the window's change handlers are not told.
    const auto ceroSiVacia = [&caja](const char* nombre) {
        QLineEdit* c = caja(nombre);
        if (c == nullptr || !c->text().trimmed().isEmpty()) return;
        const QSignalBlocker bloqueo(c);
        c->setText(QStringLiteral("0"));
    };

    // This runs before the totals line is built, so an empty count reads as "0" there and in
    // textoParticipaciones_.
    ceroSiVacia("txtNParticipaciones");
    const auto* imagen = penas_.findChild<QLabel*>(QStringLiteral("imgImagen"));
    // The picture is copied once from the syndicate window's image label and shared by both cards.
    const QPixmap foto = imagen != nullptr ? imagen->pixmap() : QPixmap();
    imgPena->setPixmap(foto);
    lblNombrePena->setText(QStringLiteral("Nombre Peña : ") + texto("txtNombrePeña"));
    lblInformacionGeneral->setText(QStringLiteral("Total Jugado Peña : ") + texto("txtTOTALJugado") +
                                   QStringLiteral(" euros\nTotal Participaciones Peña : ") +
                                   texto("txtNParticipaciones") + QStringLiteral("\nCombinación : ") +
                                   texto("txtCombinacion"));
    lblQuinielaBase->setText(textoLargo("txtQuinielaBase"));
    lblOtrosDatos->setText(textoLargo("txtOtrosDatos"));
    lblPie->setText(textoLargo("txtPie"));

    textoParticipaciones_ = texto("txtNParticipaciones").trimmed();
    // When the text is not a whole number from 0 to INT32_MAX, participaciones_ stays empty. The
    // card then shows the raw text after the slash, and Imprimir refuses to start.
    const auto n = LeerEntero(textoParticipaciones_.toStdString(), 0, INT32_MAX);
    participaciones_ = n ? std::optional<int32_t>(static_cast<int32_t>(*n)) : std::nullopt;

    ceroSiVacia("txtPrecioParticipacion");
    ceroSiVacia("txtComision");
    ceroSiVacia("txtJugadoParticipacion");
    const QString euros = QStringLiteral(" euros");
    // These boxes were set to "0" just above if they were blank, so an empty amount shows "0
    // euros" and never " euros" alone.
    lblJugadoParticipacion->setText(ImporteGeneral(texto("txtJugadoParticipacion")) + euros);
    lblComisionParticipacion->setText(ImporteGeneral(texto("txtComision")) + euros);
    lblPrecioParticipacion->setText(ImporteGeneral(texto("txtPrecioParticipacion")) + euros);

    imgPenaBOLETO->setPixmap(foto);
    lblNombrePenaBOLETO->setText(texto("txtNombrePeña"));
    lblOtrosDatosBOLETO->setText(textoLargo("txtOtrosDatos"));
    // Participation 1 is shown on opening. Imprimir also comes back to it after printing.
    MostrarParticipacion(1);

    // An X is shown for each number from 1 to NUMEROS_POR_BLOQUE found in numeros_. Other values
    // in numeros_, and duplicates, have no effect.
    for (int n = 1; n <= NUMEROS_POR_BLOQUE; ++n)
        lblNUMERO[static_cast<size_t>(n - 1)]->setVisible(std::find(numeros_.begin(), numeros_.end(), n) !=
                                                           numeros_.end());

    const auto* fondo = penas_.findChild<QComboBox*>(QStringLiteral("cboFondoParticipacion"));
    // The ticket card is the default: it is chosen when the combo is missing or its index is
    // anything but 0.
    const bool boleto = fondo == nullptr || fondo->currentIndex() != 0;
    picBoleto->setVisible(boleto);
    picParticipacion->setVisible(!boleto);
    // This must run after the visibility is settled, because it sizes and positions whichever card
    // TarjetaVisible returns.
    ColocarDesplazamiento();

    LlenarImpresoras(cboNombreImpresora);
    ElegirEntrada(cboNumeroParticipaciones, 0);
}

// Participation numbers are 1-based, and entry k − 1 of the list belongs to participation k. An
// empty list, or a number past its end, gives an empty name.
QString frmParticipacion::Participante(int32_t k) const
{
    const auto* lista = penas_.findChild<QListWidget*>(QStringLiteral("lstParticipantes"));
    if (lista == nullptr || k < 1 || k > lista->count()) return {};
    return lista->item(k - 1)->text();
}

void frmParticipacion::MostrarParticipacion(int32_t k)
{
    // Builds "k/total", for example "3/120". When the total could not be read, the typed text
    // takes its place, as in "3/abc".
    const QString numero = QString::number(k) + QLatin1Char('/') +
                           (participaciones_ ? QString::number(*participaciones_) : textoParticipaciones_);
    const QString nombre = Participante(k);
    lblNombreParticipante->setText(nombre);
    lblNumeroParticipacion->setText(numero);
    // An empty name leaves the ticket label blank, instead of showing "Nombre: " with nothing
    // after it.
    lblNombreParticipanteBOLETO->setText(nombre.isEmpty() ? QString() : QStringLiteral("Nombre: ") + nombre);
    lblNumeroParticipacionBOLETO->setText(QStringLiteral("Participación: ") + numero);
    // The labels are refitted after every change of text, so a long name or number still fits its
    // box on each printed card.
    AjustarTextosTarjeta();
}

void frmParticipacion::AjustarTextosTarjeta()
{
    for (const auto& [etiqueta, fuente] : textosTarjeta_) AjustarEtiqueta(etiqueta, fuente);
}

void frmParticipacion::ColocarDesplazamiento()
{
    QWidget* tarjeta = TarjetaVisible();
    const int interior = picContenedor->contentsRect().height();
    // The full card height in pixels is 6720 / 15 = 448. The content height of the container is
    // its outer height minus the frame width.
    const int alto = ALTO_TARJETA / UNIDAD_BOLETO_TWIPS;
    tarjeta->resize(tarjeta->width(), alto);
    // The card slides up as the bar goes down: its top is minus the bar's value.
    if (alto > interior) {
        // Signals are blocked while the range and value are reset, so the valueChanged handler
        // does not move the card during setup; the card is then placed explicitly.
        const QSignalBlocker bloqueo(VScroll1);
        VScroll1->setRange(0, alto - interior);
        VScroll1->setPageStep(interior);
        // One arrow click scrolls a fifth of the visible height, and one page step scrolls the
        // whole visible height.
        VScroll1->setSingleStep(interior / 5);
        VScroll1->setValue(0);
        VScroll1->show();
        tarjeta->move(tarjeta->x(), 0);
    } else {
        tarjeta->move(0, 0);
        VScroll1->hide();
    }
}

QWidget* frmParticipacion::TarjetaVisible() const
{
    // isHidden reports the explicit hide state, so the answer is correct even before the dialog is
    // first shown.
    return picBoleto->isHidden() ? picParticipacion : picBoleto;
}

void frmParticipacion::CambiarNumeroParticipaciones(int indice)
{
    // A combo reports −1 when it has no selection, and that case is ignored.
    if (indice < 0) return;
    txtNParticipacionINI->setVisible(indice >= 1);
    txtNParticipacionFIN->setVisible(indice == 2);
    lineSeparacion->setVisible(indice == 2);
}

// ---------------------------------------------------------------- editing

bool frmParticipacion::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtEdicion) {
        // Focus lost to a popup, such as the editor's own context menu, keeps the edit open. Any
        // other loss of focus ends it and keeps the text.
        if (evento->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
            TerminarEdicion();
        // Esc in the edit box ends the edit, keeping it (there is no cancel),
        // instead of closing the window and losing it.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            TerminarEdicion();
            return true;
        }
        return false;
    }
    // Only these labels have this filter installed, besides the editor, so any QLabel reaching
    // here is one of the five editable ones.
    if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (auto* etiqueta = qobject_cast<QLabel*>(objeto)) {
            // While printing, the Detener button is visible, so clicks on the labels are swallowed
            // without starting an edit. A label cannot change in the middle of a print.
            if (cmdDetener->isHidden()) EmpezarEdicion(etiqueta);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmParticipacion::EmpezarEdicion(QLabel* etiqueta)
{
    // A click on a label leaves the focus in the edit box, so the edit under
    // way ends here.
    if (editando_ != nullptr) {
        // The earlier label gets the editor's text before the editor moves on. No focus-out ends
        // that edit, because focus never leaves the editor.
        editando_->setText(txtEdicion->toPlainText());
        AjustarTextosTarjeta();
    }
    editando_ = etiqueta;
    txtEdicion->setGeometry(etiqueta->geometry());
    txtEdicion->setPlainText(etiqueta->text());
    txtEdicion->show();
    txtEdicion->raise();
    txtEdicion->setFocus(Qt::MouseFocusReason);
}

void frmParticipacion::TerminarEdicion()
{
    // This also catches the editor's second focus-out, and calls made when no edit is open, as
    // Volver, Imprimir and GuardarImagen all do.
    if (editando_ == nullptr) return;
    // Cleared first: hiding the focused box sends another focus-out.
    QLabel* etiqueta = std::exchange(editando_, nullptr);
    etiqueta->setText(txtEdicion->toPlainText());
    AjustarTextosTarjeta();
    txtEdicion->hide();
    txtEdicion->clear();
}

// ---------------------------------------------------------------- ways out

void frmParticipacion::Volver()
{
    // An open edit is committed first, so the text being typed is the one written back.
    TerminarEdicion();
    // Only a text that differs is written: an edit made on the card reaches
    // the syndicate window as any typed change does, so it is not lost there
    // when the player leaves that window; an untouched text changes nothing.
    const auto devolver = [this](const char* nombre, const QLabel* etiqueta) {
        auto* c = penas_.findChild<QPlainTextEdit*>(QString::fromUtf8(nombre));
        if (c != nullptr && c->toPlainText() != etiqueta->text()) c->setPlainText(etiqueta->text());
    };
    devolver("txtQuinielaBase", lblQuinielaBase);
    devolver("txtOtrosDatos", lblOtrosDatos);
    devolver("txtPie", lblPie);
    // accept bypasses the reject override, so leaving through this button is not affected by the
    // close lock.
    accept();
}

void frmParticipacion::closeEvent(QCloseEvent* e)
{
    // When RechazarCierreUsuario reports that the close is refused, the event goes no further and
    // the base handler never runs.
    if (RechazarCierreUsuario(this, e)) return;
    QDialog::closeEvent(e);
}

void frmParticipacion::reject()
{
    // Esc and the title-bar close both reach the dialog through reject. While CierreBloqueado
    // reports true, the window stays open.
    if (CierreBloqueado(this)) return;
    QDialog::reject();
}

// ---------------------------------------------------------------- printing

std::optional<frmParticipacion::Rango> frmParticipacion::LeerRango(int32_t total)
{
    // Both boxes are read as integers from 1 to total. Out-of-range or non-numeric text gives an
    // empty result.
    const auto numero = [total](const QLineEdit* c) { return LeerEntero(c->text().trimmed().toStdString(), 1, total); };
    const auto error = [this](const QString& texto, QLineEdit* c) {
        ServicioMensajes::Mostrar(this, texto, QMessageBox::Critical);
        c->setFocus();
        c->selectAll();
    };
    switch (cboNumeroParticipaciones->currentIndex()) {
    // "Una": a single participation. Printing number k alone gives the range {k, k}.
    case 1: {
        const auto k = numero(txtNParticipacionINI);
        if (!k) {
            error(QStringLiteral("ERROR: EL NUMERO DE PARTICIPACION DEBE ESTAR ENTRE 1 y ") + QString::number(total),
                  txtNParticipacionINI);
            return std::nullopt;
        }
        return Rango{static_cast<int32_t>(*k), static_cast<int32_t>(*k)};
    }
    case 2: {
        const auto a = numero(txtNParticipacionINI), b = numero(txtNParticipacionFIN);
        // The range must be in increasing order, and equal ends are allowed. For example, FIN 3
        // after INI 5 is refused, and focus goes back to INI.
        if (!a || !b || *b < *a) {
            error(QStringLiteral("ERROR: EL INTERVALO DE PARTICIPACIONES DEBE IR DE MENOR A MAYOR ENTRE 1 y ") +
                      QString::number(total),
                  txtNParticipacionINI);
            return std::nullopt;
        }
        return Rango{static_cast<int32_t>(*a), static_cast<int32_t>(*b)};
    }
    default:
        // "Todas". Imprimir has already refused a total of 0, so the range {1, total} is never
        // empty.
        return Rango{1, total};
    }
}

void frmParticipacion::Imprimir()
{
    TerminarEdicion();
    // An unreadable count and a count of 0 are rejected separately, each with its own message,
    // before any printer is opened.
    if (!participaciones_) {
        ServicioMensajes::Mostrar(this,
                                  QStringLiteral("ERROR: EL NUMERO DE PARTICIPACIONES DEFINIDAS EN LA PEÑA NO ES VALIDO "
                                                 "(COMO MAXIMO 2147483647), CAMBIE EL NUMERO PARA PODER IMPRIMIR"),
                                  QMessageBox::Critical);
        return;
    }
    if (*participaciones_ == 0) {
        ServicioMensajes::Mostrar(this,
                                  QStringLiteral("ERROR: EL NUMERO DE PARTICIPACIONES DEFINIDAS EN LA PEÑA ES 0, "
                                                 "CAMBIE EL NUMERO PARA PODER IMPRIMIR"),
                                  QMessageBox::Critical);
        return;
    }
    const auto rango = LeerRango(*participaciones_);
    if (!rango) return;
    const QString impresora = cboNombreImpresora->currentText();
    auto documento = ServicioImpresora::Empezar(this, impresora, QPageLayout::Portrait, QStringLiteral("Participaciones"));
    // An empty document means printing could not start. ServicioImpresora::Empezar is left to
    // report that, and nothing more is done here.
    if (!documento) return;

    // As many cards on a page as fit one under the other, each shrunk to the
    // page's width when the page is narrower than the card.
    QWidget* tarjeta = TarjetaVisible();
    const QSize area = documento->AreaTwips();
    // The card width in twips is its pixel width times the unit. The scale never goes above 1, so
    // cards are only ever shrunk. For example, a 9000-twip area against a 10320-twip card gives a
    // scale of about 0.87.
    const double escala = std::min(1.0, static_cast<double>(area.width()) / (tarjeta->width() * UNIDAD_BOLETO_TWIPS));
    const int alto = static_cast<int>(ALTO_TARJETA * escala);
    // The gap is added to the top so that n cards need n − 1 gaps. For example, a 15840-twip area
    // at full scale gives (15840 + 360) / (6720 + 360) = 2 cards. At least one card goes on each
    // page, even when it does not fit.
    const int porPagina = std::max(1, (area.height() + SEPARACION_IMPRESA) / (alto + SEPARACION_IMPRESA));

    // Thousands of cards take minutes: the window stays live, shows how far
    // the print got and can stop it.
    detener_ = false;
    // k is 64-bit so that ++k past a last number of INT32_MAX cannot overflow. After the loop, k
    // also tells how far the print got.
    int64_t k = rango->primera;
    AnfitrionVentana anfitrion([this] { return detener_; });
    // The repaint hook captures k by reference, so the progress text shows the participation being
    // printed at that moment.
    anfitrion.AntesDeRepintar([this, &k, &rango] {
        lblImprimiendo->setText(QStringLiteral("Participación ") + QString::number(k) + QStringLiteral(" de ") +
                                QString::number(rango->ultima));
    });
    // The TrabajoEnCurso object lives until the end of the method, so its effect covers the whole
    // print, including the final Terminar.
    TrabajoEnCurso bloqueo(this);
    ControlesImprimiendo(true);
    anfitrion.Empezar();
    int enPagina = 0;
    for (; k <= rango->ultima; ++k) {
        // There is no yield before the first card, so at least one card is printed. When Ceder
        // returns true, the loop stops with k at the first card not printed.
        if (k > rango->primera && anfitrion.Ceder()) break;
        // A page break comes only before a card that needs a new page, so no empty page is left at
        // the end.
        if (enPagina == porPagina) {
            documento->NuevaPagina();
            enPagina = 0;
        }
        QPainter& p = documento->Pintor();
        const int top = enPagina * (alto + SEPARACION_IMPRESA);
        if (enPagina > 0) {
            p.setPen(QPen(Qt::gray, 15, Qt::DashLine));
            // The dashed cutting line goes in the middle of the gap above each card after the
            // first on a page.
            const int corte = top - SEPARACION_IMPRESA / 2;
            p.drawLine(0, corte, area.width(), corte);
        }
        // The card's labels are set to participation k before rendering, so each printed card
        // shows its own number and participant.
        MostrarParticipacion(static_cast<int32_t>(k));
        p.save();
        p.translate(0, top);
        // Page coordinates are in twips, so one card pixel becomes UNIDAD_BOLETO_TWIPS twips times
        // the scale.
        p.scale(UNIDAD_BOLETO_TWIPS * escala, UNIDAD_BOLETO_TWIPS * escala);
        tarjeta->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        // A thin edge to cut along.
        p.setPen(QPen(Qt::lightGray, 0));
        p.setBrush(Qt::NoBrush);
        // The rectangle is shrunk by one pixel on the right and bottom, so the edge stays inside
        // what was drawn. A pen width of 0 draws a cosmetic line one device pixel wide.
        p.drawRect(QRect(QPoint(), tarjeta->size()).adjusted(0, 0, -1, -1));
        p.restore();
        ++enPagina;
    }
    // The screen goes back to participation 1, which is what Cargar showed, whether the print
    // finished or was stopped.
    MostrarParticipacion(1);
    // Terminar runs on a stop too, so the pages already sent are finished. Its result alone
    // decides between the error message and the warning.
    const bool impreso = documento->Terminar();
    ControlesImprimiendo(false);
    if (!impreso) {
        ServicioMensajes::Mostrar(
            this, documento->MensajeError(QStringLiteral("ERROR: NO SE HAN PODIDO IMPRIMIR LAS PARTICIPACIONES EN ") + impresora),
            QMessageBox::Critical);
    } else if (k <= rango->ultima) {
        // What went out is kept; the message says where to start again.
        ServicioMensajes::Mostrar(this, QStringLiteral("IMPRESION DETENIDA: SE HAN IMPRESO LAS PARTICIPACIONES ") +
                                            QString::number(rango->primera) + QStringLiteral(" A ") +
                                            QString::number(k - 1),
                                  QMessageBox::Warning);
    }
}

void frmParticipacion::ControlesImprimiendo(bool imprimiendo)
{
    // The card itself stays enabled, since it is drawn as it stands (a
    // disabled card would print grey); its labels refuse edits meanwhile.
    for (QWidget* w : std::initializer_list<QWidget*>{cboNombreImpresora, cboNumeroParticipaciones,
                                                      txtNParticipacionINI, txtNParticipacionFIN, cmdVolver,
                                                      cmdImprimir, cmdGuardarImagen})
        w->setEnabled(!imprimiendo);
    // Both widgets keep their place when hidden, so showing them does not move the buttons.
    lblImprimiendo->setVisible(imprimiendo);
    cmdDetener->setVisible(imprimiendo);
}

void frmParticipacion::GuardarImagen()
{
    TerminarEdicion();
    // grab renders the visible card at screen size and in full, even the part that is scrolled out
    // of view, so the picture is 1 pixel per 15 twips.
    const QImage imagen = TarjetaVisible()->grab().toImage();
    RegistroDialogo& d = Dialogo();
    d.DialogoHwnd = this;
    d.DialogoTitulo = QStringLiteral("Generar Imagen");
    d.DialogoFiltro = QStringLiteral("Imagen de mapa de bits (*.bmp)|*.bmp|");
    d.DialogoIndiceFiltro = 1;
    d.DialogoFichero = QStringLiteral("Participacion.bmp");
    // The window speaks Spanish whatever the language chosen.
    const QString ruta = MostrarDialogoGuardar(QStringLiteral(".bmp"), QStringLiteral("Spanish"));
    if (ruta.isEmpty()) return;
    FicheroGuardado fichero(ruta, QStringLiteral("Spanish"));
    QString fallo = AbrirGuardado(fichero);
    if (fallo.isEmpty())
        fallo = imagen.save(&fichero, "BMP") ? ConfirmarGuardado(fichero) : CancelarGuardado(fichero);
    if (!fallo.isEmpty()) {
        ServicioMensajes::Mostrar(this, QStringLiteral("ERROR: NO SE HA PODIDO GUARDAR LA IMAGEN EN ") + fallo,
                                  QMessageBox::Critical);
        return;
    }
    ServicioMensajes::Mostrar(this, QStringLiteral("IMAGEN GUARDADA EN ") + ruta);
}

void AbrirParticipacion(QWidget& ventanaPenas, std::vector<int> numeros, QWidget* padre)
{
    // The syndicate window is the default parent, so the dialog stays on top of it. exec blocks
    // until Volver or a permitted close.
    frmParticipacion ventana(ventanaPenas, std::move(numeros), padre != nullptr ? padre : &ventanaPenas);
    ventana.exec();
}

} // namespace zephalin
