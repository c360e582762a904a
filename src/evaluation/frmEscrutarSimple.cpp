/*
 * Runs a simple scrutiny of the working state's bets against a winning combination the player
 * marks on a 90-number grid. For K equal to 6 the player also picks a complementary and a
 * reintegro. Activar, called on first show and after the prize calculator closes, rebuilds the
 * entry from estado_.CombinacionGanadora and scrutinises at once. Each later button first calls
 * LeerCombinacionGanadora, which writes the grid back into estado_ and stops the action on a bad
 * entry. Scrutiny fills AciertosPorApuesta, which the ticket pages (eight bets each) and the
 * winners list read. The six-number path also fills the hidden boxes that are handed to the
 * calculator.
 */
#include "evaluation/frmEscrutarSimple.h"

#include "core/AgruparDigitos.h"
#include "evaluation/Escrutinio.h"
#include "evaluation/InformeTexto.h"
#include "evaluation/frmCalculadoraPremios.h"
#include "evaluation/SorteoAleatorio.h"
#include "ui/AbrirEnEditor.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraducirFormulario.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace zephalin;

namespace {

// Each entry pairs a control's object name with a translation key for TraducirFormulario in
// Activar. A control appears twice when both its caption and its tooltip are translated.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"cmdVolver", "Volver.caption"},
    {"cmdEscrutar", "Escrutar.caption"},
    {"cmdVerBoletosPremiados", "VerBoletosPremiados.caption"},
    {"cmdCalculadoraPremios", "CalculadoraPremios.caption"},
    {"cmdEscrutar", "Escrutar.ToolTipText"},
    {"cmdVerBoletosPremiados", "VerBoletosPremiados.ToolTipText"},
    {"cmdCalculadoraPremios", "CalculadoraPremios.ToolTipText"},
    {"lblTitResumenPremios", "TitResumenPremios.caption"},
    {"lblTitPremios", "TitPremios.caption"},
    {"lblTitNumeros", "TitNumeros.caption"},
    {"lblComplementario", "Complementario.caption"},
    {"lblComplementario", "Complementario.ToolTipText"},
    {"cboComplementario", "cboComplementario.ToolTipText"},
    {"lblIRNumApuesta", "IRNumApuesta.caption"},
    {"lblTitApuestas", "TitApuestas.caption"},
    {"cmdPrimero", "Primero.ToolTipText"},
    {"cmdRetroceder", "Retroceder.ToolTipText"},
    {"cmdAvanzar", "Avanzar.ToolTipText"},
    {"cmdUltimo", "Ultimo.ToolTipText"},
    {"imgININumeros", "ININumeros.ToolTipText"},
    {"cmdAuto", "Auto.ToolTipText"},
    {"lblTitReintegro", "TitReintegro.caption"},
};

// Colours as the system gives them (&HBBGGRR).
QColor Vb(uint32_t bgr) { return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)); }

// Vb reads the low byte as red, so Vb(0x123456) gives red 0x56, green 0x34 and blue 0x12.
const QColor VERDE = Vb(0x8000);
const QColor ROJO = Vb(0xFF);
const QColor TEXTO = Vb(0x404040);
const QColor GRIS = Vb(0xE0E0E0);
const QColor FALLO = Vb(0xC0C0FF);
const QColor BLANCO = Vb(0xFFFFFF);
// The four legend colours, indexed by K minus the hits: 0 is a full hit and 3 is K-3 hits. Cells
// get them through the legend labels' stored "fondo" and never read this array directly.
const QColor COLOR_PREMIO[4] = {Vb(0xFF00), Vb(0xC0FFC0), Vb(0xC0E0FF), Vb(0xC0FFFF)};

// A label's background and text colour; the background is also kept as the
// property "fondo", which is how the page reads a legend colour back.
void Pintar(QWidget* w, const QColor& fondo, const QColor& texto = TEXTO, bool borde = false)
{
    // The property is set first so Fondo can read the exact colour back, including the alpha that
    // a stylesheet name would lose.
    w->setProperty("fondo", fondo);
    // QColor::name drops alpha, so Qt::transparent would come out as black; a fully transparent
    // colour is written as the CSS keyword instead.
    const QString fondoCss = fondo.alpha() == 0 ? QStringLiteral("transparent") : fondo.name();
    // The border is how PintarCelda marks a fixed number, whether or not it is also marked.
    w->setStyleSheet(QStringLiteral("background-color: %1; color: %2;%3")
                         .arg(fondoCss, texto.name(), borde ? QStringLiteral(" border: 1px solid black;") : QString()));
}

// A widget never passed to Pintar has no such property, and this returns a default-constructed,
// invalid QColor.
QColor Fondo(const QWidget* w) { return w->property("fondo").value<QColor>(); }

// The ticket page: the bets' cells over the ticket's background, which
// covers the whole page and is shown for six-number bets only; the cells
// show for every K.
class PaginaBoleto : public QWidget {
public:
    using QWidget::QWidget;
    // The frame stretched behind the page's grid. It is set by CrearControles and is not managed
    // by the grid layout.
    QFrame* fondo = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        // The base class runs first; the background then follows the page's new size.
        QWidget::resizeEvent(evento);
        // The frame is outside the layout, so without this it would keep its first geometry and
        // stop covering the page after a resize.
        if (fondo != nullptr) fondo->setGeometry(rect());
    }
};

// A read-only box as wide as its whole text (up to `tope` pixels), so a
// player reads it without scrolling through it.
void AnchoParaTexto(QLineEdit* caja, int tope)
{
    // Uses whichever is smaller, the tope or the width the text needs. With tope 600, a title
    // needing 750 pixels gets 600.
    caja->setMinimumWidth(std::min(tope, AnchoCajaParaTexto(caja, caja->text())));
}

// One cell of the ticket page, named `nombre` followed by its index.
QLabel* CeldaBoleto(QWidget* padre, const char* nombre, int indice, const QColor& fondo)
{
    // Created with no object name, then named by index so each cell can be found by its name.
    auto* celda = Etiqueta(padre, "", QString());
    // For example, nombre "lblColumna" with index 25 gives "lblColumna25".
    celda->setObjectName(QLatin1String(nombre) + QString::number(indice));
    celda->setAlignment(Qt::AlignCenter);
    // A fixed size keeps the eight columns aligned whatever text each cell holds.
    celda->setFixedSize(38, 17);
    Pintar(celda, fondo);
    return celda;
}



// The leading whole number of a text, 0 when there is none; a number longer
// than any count of bets stands as the largest value instead of overflowing.
int64_t ValorInicial(const QString& texto)
{
    // Surrounding spaces are ignored. For example, " 17x" reads as 17, "-3" reads as 0 because the
    // sign stops the loop, and "" reads as 0.
    const QString t = texto.trimmed();
    int64_t v = 0;
    for (QChar ch : t) {
        // isDigit also accepts non-ASCII digits, whose code minus '0' would give nonsense. Only
        // '0'..'9' continue the number.
        if (!ch.isDigit() || ch.unicode() > '9') break;
        // The cap of 2^40 lies far above any int32 count of bets, so a huge typed number is still
        // rejected as out of range instead of wrapping.
        v = std::min<int64_t>(v * 10 + (ch.unicode() - '0'), INT64_C(1) << 40);
    }
    return v;
}

} // namespace

// K_ is clamped to 1..12 because each ticket column has 12 rows. V_ is clamped to 1..90 because
// the grid has 90 cells. The generator is seeded here and reseeded on each cmdAuto.
frmEscrutarSimple::frmEscrutarSimple(EstadoTrabajo& estado, const VistaPrincipal& principal, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), principal_(principal), K_(std::clamp<int>(estado.TipoK, 1, 12)),
      V_(std::clamp<int>(estado.NumerosSeleccionables, 1, 90)), generador_(SemillaDelReloj())
{
    setObjectName(QStringLiteral("frmEscrutarSimple"));
    setWindowTitle(QStringLiteral("ESCRUTADOR SIMPLE"));
    setModal(true);
    CrearControles();
    // The default hook copies the five hidden category counts and ApuestasATRATAR into a
    // calculator parented to this window. It blocks in exec until the calculator closes.
    AbrirCalculadora = [this](frmEscrutarSimple& v) {
        std::array<QString, 5> acertantes;
        for (std::size_t i = 0; i < 5; ++i) acertantes[i] = v.txtCalculadoraPremios[i]->text();
        frmCalculadoraPremios calculadora(estado_, v.ApuestasATRATAR, acertantes, &v);
        calculadora.exec();
    };
}

frmEscrutarSimple::~frmEscrutarSimple() = default;

QString frmEscrutarSimple::Mensaje(const char* textoDefecto, const char* clave) const
{
    // Returns the text for the key in the main window's language, with textoDefecto as the
    // fallback text.
    return MensajeEnIdioma(textoDefecto, clave, principal_.Idioma);
}

// Builds two columns: the draw entry and summary on the left, the ticket page, hits, extras,
// legend, navigation and buttons on the right. Signals are connected only after every control
// exists.
void frmEscrutarSimple::CrearControles()
{
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout();
    auto* derecha = new QVBoxLayout();
    raiz->addLayout(izquierda);
    raiz->addLayout(derecha, 1);

    // The draw entry.
    lblNumeros = Etiqueta(this, "lblNumeros", QStringLiteral("Seleccione 6 números"));
    izquierda->addWidget(lblNumeros);
    picNumeros = Nuevo<QFrame>(this, "picNumeros");
    picNumeros->setFrameShape(QFrame::Box);
    auto* rejilla = new QGridLayout(picNumeros);
    // Laid out column by column with fixed 26 by 20 cells and 2 pixels between them.
    const FormaRejilla forma{.porColumnas = true, .tamano = QSize(26, 20), .tamanoFijo = true, .espacio = 2};
    lblNumero = CrearRejillaNumeros(picNumeros, rejilla, forma, nullptr);
    for (CeldaRejilla* celda : lblNumero) {
        celda->AlPulsar({}); // marking and fixing follow the press of either button
        // Presses reach lblNumero_MouseDown through this window's eventFilter, which tells the
        // left button from the right.
        celda->installEventFilter(this);
    }
    izquierda->addWidget(picNumeros);

    auto* extras = new QGridLayout();
    lblComplementario = Etiqueta(this, "lblComplementario", QStringLiteral("Complementario :"));
    lblComplementario->setToolTip(QStringLiteral("Número complementario del sorteo"));
    cboComplementario = Nuevo<QComboBox>(this, "cboComplementario");
    cboComplementario->setToolTip(QStringLiteral("Número complementario"));
    lblTitReintegro = Etiqueta(this, "lblTitReintegro", QStringLiteral("Reintegro :"));
    cboReintegro = Nuevo<QComboBox>(this, "cboReintegro");
    cmdAuto = BotonEvaluacion(this, "cmdAuto", QStringLiteral("A"));
    cmdAuto->setToolTip(QStringLiteral("Genera una combinación ganadora al azar"));
    imgININumeros = Nuevo<QToolButton>(this, "imgININumeros");
    imgININumeros->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    imgININumeros->setToolTip(QStringLiteral("Inicializa la combinación ganadora"));
    imgININumeros->setAutoRaise(true);
    lblTitNumeros = Etiqueta(this, "lblTitNumeros", QStringLiteral("Números"));
    extras->addWidget(lblComplementario, 0, 0);
    extras->addWidget(cboComplementario, 0, 1);
    extras->addWidget(lblTitReintegro, 1, 0);
    extras->addWidget(cboReintegro, 1, 1);
    extras->addWidget(lblTitNumeros, 2, 0);
    auto* botonesEntrada = new QHBoxLayout();
    botonesEntrada->addWidget(cmdAuto);
    botonesEntrada->addWidget(imgININumeros);
    extras->addLayout(botonesEntrada, 2, 1);
    izquierda->addLayout(extras);

    txtTipoJuego = CajaEvaluacion(this, "txtTipoJuego", QString(), true);
    txtTipologiaCombinacion = CajaEvaluacion(this, "txtTipologiaCombinacion", QString(), true);
    izquierda->addWidget(txtTipoJuego);
    izquierda->addWidget(txtTipologiaCombinacion);

    lblTitResumenPremios = Etiqueta(this, "lblTitResumenPremios", QStringLiteral("RESUMEN DE PREMIOS"));
    // A monospace font keeps the padded "De 6      :" rows that EscribirInforme writes lined up.
    txtPremios = Nuevo<QPlainTextEdit>(this, "txtPremios");
    txtPremios->setReadOnly(true);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    txtPremios->setFont(mono);
    txtPremios->setMinimumHeight(200);
    izquierda->addWidget(lblTitResumenPremios);
    izquierda->addWidget(txtPremios, 1);

    // The hidden row of five boxes carries the counts of categories 6, 5+C, 5, 4 and 3 from
    // EscrutarConComplementario to the calculator hook. It is never shown.
    picPremiosCalculadora = Nuevo<QFrame>(this, "picPremiosCalculadora");
    auto* ocultas = new QHBoxLayout(picPremiosCalculadora);
    for (int i = 0; i < 5; ++i) {
        txtCalculadoraPremios[static_cast<std::size_t>(i)] = CajaEvaluacion(picPremiosCalculadora, "", QStringLiteral("0"), true);
        txtCalculadoraPremios[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtCalculadoraPremios") + QString::number(i));
        ocultas->addWidget(txtCalculadoraPremios[static_cast<std::size_t>(i)]);
    }
    picPremiosCalculadora->hide();
    izquierda->addWidget(picPremiosCalculadora);

    // The ticket page.
    auto* pagina = new PaginaBoleto(this);
    // The background is a child of the page, but not of its grid, so PaginaBoleto::resizeEvent
    // sizes it.
    picFondoPrimitiva = Nuevo<QFrame>(pagina, "picFondoPrimitiva");
    picFondoPrimitiva->setFrameShape(QFrame::Box);
    pagina->fondo = picFondoPrimitiva;
    auto* boleto = new QGridLayout(pagina);
    boleto->setSpacing(3);
    // Placeholder text, replaced by MostrarNumerosBoleto on every page shown.
    lblNumeroBoleto = Etiqueta(pagina, "lblNumeroBoleto", QStringLiteral("9999999-9999999"));
    lblNumeroBoleto->setAlignment(Qt::AlignCenter);
    boleto->addWidget(lblNumeroBoleto, 0, 0, 1, 8);
    for (int i = 0; i < 8; ++i) {
        auto* nu = Etiqueta(pagina, "", QString());
        nu->setObjectName(QStringLiteral("lblNuApuesta") + QString::number(i));
        nu->setAlignment(Qt::AlignCenter);
        // A bet's number runs up to one past the largest system, 2.147.483.647
        // bets, as the last ticket numbers all eight of its columns: ten
        // digits, the column's width from the start.
        ReservarAnchoEtiqueta(nu, {QString(10, CifraMasAncha(nu->fontMetrics()))});
        lblNuApuesta[static_cast<std::size_t>(i)] = nu;
        boleto->addWidget(nu, 1, i);
        for (int j = 1; j <= 12; ++j) {
            // Cell index 12*i + j - 1 holds column i, row j. For example, column 2, row 1 is index
            // 24.
            auto* celda = CeldaBoleto(pagina, "lblColumna", 12 * i + j - 1, GRIS);
            lblColumna[static_cast<std::size_t>(12 * i + j - 1)] = celda;
            // Grid rows start at 2 because row 0 holds the ticket number and row 1 the bet
            // numbers.
            boleto->addWidget(celda, 1 + j, i, Qt::AlignHCenter);
        }
    }
    // Keeps the background under the cells, which were created after it.
    picFondoPrimitiva->lower();
    derecha->addWidget(pagina);

    Picture1 = Nuevo<QFrame>(this, "Picture1");
    // The hits and the extras stand under their bets: the ticket page's
    // columns, each cell in the middle of its column.
    const QMargins margenes(boleto->contentsMargins().left(), 0, boleto->contentsMargins().right(), 0);
    auto* premios = new QGridLayout(Picture1);
    premios->setSpacing(3);
    premios->setContentsMargins(margenes);
    lblTitPremios = Etiqueta(Picture1, "lblTitPremios", QStringLiteral("Premios"));
    premios->addWidget(lblTitPremios, 0, 0, 1, 8);
    for (int i = 0; i < 8; ++i) {
        auto* a = CeldaBoleto(Picture1, "lblAciertosN", i, GRIS);
        lblAciertosN[static_cast<std::size_t>(i)] = a;
        premios->addWidget(a, 1, i, Qt::AlignHCenter);
    }
    derecha->addWidget(Picture1);
    picCuadroReintegros = Nuevo<QFrame>(this, "picCuadroReintegros");
    auto* cuadro = new QHBoxLayout(picCuadroReintegros);
    cuadro->setSpacing(3);
    cuadro->setContentsMargins(margenes);
    for (int i = 0; i < 8; ++i) {
        auto* r = CeldaBoleto(picCuadroReintegros, "lblReintegro", i, BLANCO);
        lblReintegro[static_cast<std::size_t>(i)] = r;
        // Equal stretch for each extras cell spreads them across the row like the ticket columns
        // above.
        cuadro->addWidget(r, 1, Qt::AlignHCenter);
    }
    derecha->addWidget(picCuadroReintegros);

    // The legend.
    auto* leyenda = new QGridLayout();
    lblColorPremioN = Etiqueta(this, "lblColorPremioN", QString());
    lblColorPremioN_1 = Etiqueta(this, "lblColorPremioN_1", QString());
    lblColorPremioN_2 = Etiqueta(this, "lblColorPremioN_2", QString());
    lblColorPremioN_3 = Etiqueta(this, "lblColorPremioN_3", QString());
    const std::array<QLabel*, 4> cajas{lblColorPremioN, lblColorPremioN_1, lblColorPremioN_2, lblColorPremioN_3};
    for (int i = 0; i < 4; ++i) {
        cajas[static_cast<std::size_t>(i)]->setFixedSize(24, 14);
        // These backgrounds are the ones MostrarApuestasBoleto reads back with Fondo to colour
        // each bet's hits cell.
        Pintar(cajas[static_cast<std::size_t>(i)], COLOR_PREMIO[i]);
        auto* e = Etiqueta(this, "", QString());
        e->setObjectName(QStringLiteral("lblEtqPremio") + QString::number(i));
        lblEtqPremio[static_cast<std::size_t>(i)] = e;
        leyenda->addWidget(cajas[static_cast<std::size_t>(i)], 0, 2 * i);
        leyenda->addWidget(e, 0, 2 * i + 1);
    }
    derecha->addLayout(leyenda);

    // Navigation.
    auto* navegar = new QHBoxLayout();
    lblTitApuestas = Etiqueta(this, "lblTitApuestas", QStringLiteral("Apuestas : "));
    cmdPrimero = BotonEvaluacion(this, "cmdPrimero", QStringLiteral("<<"));
    cmdRetroceder = BotonEvaluacion(this, "cmdRetroceder", QStringLiteral("<"));
    cmdAvanzar = BotonEvaluacion(this, "cmdAvanzar", QStringLiteral(">"));
    cmdUltimo = BotonEvaluacion(this, "cmdUltimo", QStringLiteral(">>"));
    cmdPrimero->setToolTip(QStringLiteral("Primer boleto"));
    cmdRetroceder->setToolTip(QStringLiteral("Boleto anterior"));
    cmdAvanzar->setToolTip(QStringLiteral("Boleto siguiente"));
    cmdUltimo->setToolTip(QStringLiteral("Último boleto"));
    lblIRNumApuesta = Etiqueta(this, "lblIRNumApuesta", QStringLiteral("Ir Nº Apuesta :"));
    txtIrApuesta = CajaEvaluacion(this, "txtIrApuesta", QStringLiteral("1"), false);
    txtIrApuesta->setFixedWidth(90);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitApuestas, cmdPrimero, cmdRetroceder, cmdAvanzar, cmdUltimo,
                                                      lblIRNumApuesta, txtIrApuesta})
        navegar->addWidget(w);
    navegar->addStretch(1);
    derecha->addLayout(navegar);

    auto* ver = new QHBoxLayout();
    cboTipoPremioaMostrar = Nuevo<QComboBox>(this, "cboTipoPremioaMostrar");
    cmdVerBoletosPremiados = BotonEvaluacion(this, "cmdVerBoletosPremiados", QStringLiteral("V&er"));
    cmdVerBoletosPremiados->setToolTip(QStringLiteral("Muestra en el Bloc de Notas las apuestas premiadas"));
    ver->addWidget(cboTipoPremioaMostrar);
    ver->addWidget(cmdVerBoletosPremiados);
    ver->addStretch(1);
    derecha->addLayout(ver);
    derecha->addStretch(1);

    auto* botones = new QHBoxLayout();
    cmdEscrutar = BotonEvaluacion(this, "cmdEscrutar", QStringLiteral("&Escrutar"));
    cmdEscrutar->setToolTip(QStringLiteral("Escruta las apuestas con la combinación ganadora"));
    cmdCalculadoraPremios = BotonEvaluacion(this, "cmdCalculadoraPremios", QStringLiteral("RESUMEN DE PREMIOS"));
    cmdCalculadoraPremios->setToolTip(QStringLiteral("Calculadora de premios"));
    cmdVolver = BotonEvaluacion(this, "cmdVolver", QStringLiteral("&Volver"));
    botones->addWidget(cmdEscrutar);
    botones->addWidget(cmdCalculadoraPremios);
    botones->addStretch(1);
    botones->addWidget(cmdVolver);
    derecha->addLayout(botones);

    // activated fires only on a choice by the user. When code sets the index elsewhere, it calls
    // cboComplementario_Click itself to repaint.
    connect(cboComplementario, &QComboBox::activated, this, [this] { cboComplementario_Click(); });
    connect(cmdAuto, &QPushButton::clicked, this, [this] { cmdAuto_Click(); });
    connect(imgININumeros, &QToolButton::clicked, this, [this] { imgININumeros_Click(); });
    connect(cmdEscrutar, &QPushButton::clicked, this, [this] { cmdEscrutar_Click(); });
    connect(cmdPrimero, &QPushButton::clicked, this, [this] { cmdPrimero_Click(); });
    connect(cmdRetroceder, &QPushButton::clicked, this, [this] { cmdRetroceder_Click(); });
    connect(cmdAvanzar, &QPushButton::clicked, this, [this] { cmdAvanzar_Click(); });
    connect(cmdUltimo, &QPushButton::clicked, this, [this] { cmdUltimo_Click(); });
    connect(cmdCalculadoraPremios, &QPushButton::clicked, this, [this] { cmdCalculadoraPremios_Click(); });
    connect(cmdVerBoletosPremiados, &QPushButton::clicked, this, [this] { cmdVerBoletosPremiados_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
    // Return and Enter in this box are caught by this window's eventFilter, which jumps to the
    // typed bet.
    InstalarFiltroTecla(txtIrApuesta, 17);
    txtIrApuesta->installEventFilter(this);
}

// ---- the winning-draw entry ----

bool frmEscrutarSimple::Marcada(int numero) const { return numero >= 1 && numero <= 90 && marcada_[static_cast<std::size_t>(numero - 1)]; }

// Numbers outside 1..90 read as not fixed instead of indexing past the arrays; Marcada above does
// the same.
bool frmEscrutarSimple::Fijada(int numero) const { return numero >= 1 && numero <= 90 && fijada_[static_cast<std::size_t>(numero - 1)]; }

QColor frmEscrutarSimple::FondoCelda(int numero) const
{
    // An unmarked cell reports transparent whatever colour it last had.
    if (!Marcada(numero)) return Qt::transparent;
    return Fondo(lblNumero[static_cast<std::size_t>(numero - 1)]);
}

QColor frmEscrutarSimple::FondoComplementario() const { return Fondo(cboComplementario); }

// Paints one cell from marcada_ and fijada_. An unmarked cell is transparent. A marked one is
// green when its number is in estado_.NumerosBase[1..TotalNumerosBase] and red otherwise. With
// NumerosBase {0, 5, 12} and TotalNumerosBase 2, a marked 12 is green and a marked 13 is red.
void frmEscrutarSimple::PintarCelda(int indice)
{
    CeldaRejilla* celda = lblNumero[static_cast<std::size_t>(indice)];
    const bool marcada = marcada_[static_cast<std::size_t>(indice)];
    celda->Seleccionar(marcada);
    if (!marcada) {
        Pintar(celda, Qt::transparent, TEXTO, fijada_[static_cast<std::size_t>(indice)]);
        return;
    }
    const int numero = indice + 1;
    bool elegido = false;
    // Slot 0 is skipped, and the vector's size bounds the loop even when TotalNumerosBase says
    // more.
    for (int i = 1; i <= estado_.TotalNumerosBase && i < static_cast<int>(estado_.NumerosBase.size()); ++i)
        elegido = elegido || estado_.NumerosBase[static_cast<std::size_t>(i)] == numero;
    Pintar(celda, elegido ? VERDE : ROJO, Qt::white, fijada_[static_cast<std::size_t>(indice)]);
}

void frmEscrutarSimple::MarcarCelda(int indice)
{
    marcada_[static_cast<std::size_t>(indice)] = true;
    PintarCelda(indice);
}

// The left button toggles a mark, and unmarking also unfixes, so a fixed cell is always marked.
// The right button toggles the fix of a marked cell. Both marks and fixes are limited to K_, and
// presses past the limit are ignored. With K 6 and six marked, a left press on a seventh number
// does nothing.
void frmEscrutarSimple::lblNumero_MouseDown(int indice, Qt::MouseButton boton)
{
    if (indice < 0 || indice >= 90) return;
    const auto i = static_cast<std::size_t>(indice);
    if (boton == Qt::LeftButton) {
        if (marcada_[i]) {
            marcada_[i] = false;
            fijada_[i] = false;
            PintarCelda(indice);
            return;
        }
        if (std::count(marcada_.begin(), marcada_.end(), true) >= K_) return;
        MarcarCelda(indice);
    } else if (boton == Qt::RightButton) {
        if (!marcada_[i]) return;
        if (fijada_[i]) {
            fijada_[i] = false;
        } else {
            if (std::count(fijada_.begin(), fijada_.end(), true) >= K_) return;
            fijada_[i] = true;
        }
        PintarCelda(indice);
    }
}

// The combo's index equals the number, with 0 for "--". The combo is green when that number is one
// of the base numbers, and red otherwise, including "--".
void frmEscrutarSimple::cboComplementario_Click()
{
    const int indice = cboComplementario->currentIndex();
    bool elegido = false;
    for (int i = 1; i <= estado_.TotalNumerosBase && i < static_cast<int>(estado_.NumerosBase.size()); ++i)
        elegido = elegido || (indice > 0 && estado_.NumerosBase[static_cast<std::size_t>(i)] == indice);
    Pintar(cboComplementario, elegido ? VERDE : ROJO, Qt::white);
}

bool frmEscrutarSimple::LeerCombinacionGanadora()
{
    // Rebuilt each call with K_+1 slots, slot 0 unused, so numbers sit at 1..K_ in ascending
    // order.
    estado_.CombinacionGanadora.assign(static_cast<std::size_t>(K_) + 1, 0);
    int c = 0;
    for (int n = 1; n <= 90; ++n)
        if (marcada_[static_cast<std::size_t>(n - 1)] && c < K_) estado_.CombinacionGanadora[static_cast<std::size_t>(++c)] = static_cast<uint8_t>(n);
    // Either exactly K_ marked numbers or none are accepted. With K 6 and three marked, the
    // warning shows and the caller's action stops.
    if (c != K_ && c != 0) {
        ServicioMensajes::Mostrar(this,
                                  Mensaje("AVISO: tiene que marcar", "FPRINCIPAL0144") + QLatin1Char(' ') + QString::number(K_) +
                                      QLatin1Char(' ') + Mensaje("números", "FPRINCIPAL0145"),
                                  QMessageBox::Warning);
        return false;
    }
    // Only six-number games carry a complementary, so other K end here.
    if (!ComplementarioActivo) return true;
    const int indice = std::max(0, cboComplementario->currentIndex());
    // The complementary is stored in the state before it is checked.
    estado_.Complementario = static_cast<uint8_t>(indice);
    // For example, marking 7 and picking complementary 7 is rejected.
    for (int i = 1; i <= std::min(K_, 6); ++i)
        if (indice > 0 && estado_.CombinacionGanadora[static_cast<std::size_t>(i)] == indice) {
            ServicioMensajes::Mostrar(
                this, Mensaje("El número complementario ha de ser distinto de los 6 números elegidos", "FPRINCIPAL0146"),
                QMessageBox::Warning);
            return false;
        }
    // Six numbers without a complementary, or a complementary with no numbers, is rejected. An
    // empty entry, with no numbers and "--", passes, so scrutiny can run with no draw.
    if ((c == K_ && indice == 0) || (c == 0 && indice > 0)) {
        ServicioMensajes::Mostrar(this, Mensaje("AVISO: tiene que marcar 6 números y el complementario", "FPRINCIPAL0147"),
                                  QMessageBox::Warning);
        return false;
    }
    return true;
}

// Resets the complementary and reintegro, then unmarks the first V_ cells while keeping their fix
// flags. The fixed numbers go 1-based to GenerarSorteoAleatorio. The returned numbers and extras
// are marked and set, and the new draw is scrutinised through cmdEscrutar_Click, which reads the
// grid back.
void frmEscrutarSimple::cmdAuto_Click()
{
    if (ComplementarioActivo) {
        cboComplementario->setCurrentIndex(0);
        cboComplementario_Click();
        cboReintegro->setCurrentIndex(0);
    }
    for (int i = 0; i < V_; ++i) {
        marcada_[static_cast<std::size_t>(i)] = false;
        PintarCelda(i);
    }
    std::array<bool, 91> fijos{};
    // fijos is indexed by number, so slot 0 stays false and fijada_[n-1] moves to fijos[n].
    for (int i = 1; i <= V_; ++i) fijos[static_cast<std::size_t>(i)] = fijada_[static_cast<std::size_t>(i - 1)];
    generador_.Sembrar(SemillaDelReloj());
    const SorteoGenerado s = GenerarSorteoAleatorio(V_, K_, fijos, generador_, ComplementarioActivo);
    for (uint8_t x : s.Numeros) MarcarCelda(x - 1);
    if (ComplementarioActivo) {
        cboComplementario->setCurrentIndex(s.Complementario);
        cboComplementario_Click();
        cboReintegro->setCurrentIndex(s.Reintegro);
    }
    cmdEscrutar_Click();
}

// Clears every mark and fix on all 90 cells, then scrutinises the resulting empty entry, which
// LeerCombinacionGanadora accepts.
void frmEscrutarSimple::imgININumeros_Click()
{
    for (int i = 0; i < 90; ++i) {
        marcada_[static_cast<std::size_t>(i)] = false;
        fijada_[static_cast<std::size_t>(i)] = false;
        PintarCelda(i);
    }
    if (ComplementarioActivo) {
        cboComplementario->setCurrentIndex(0);
        cboComplementario_Click();
        cboReintegro->setCurrentIndex(0);
    }
    cmdEscrutar_Click();
}

// Unmarks all cells and hides those past V_. It then marks from estado_.CombinacionGanadora,
// skipping numbers outside 1..90. Fix flags are left as they were.
void frmEscrutarSimple::ReconstruirEntrada()
{
    lblNumeros->setText(Mensaje("Seleccione", "FPRINCIPAL0243") + QLatin1Char(' ') + QString::number(K_) + QLatin1Char(' ') +
                        Mensaje("números", "FPRINCIPAL0145"));
    for (int i = 0; i < 90; ++i) {
        marcada_[static_cast<std::size_t>(i)] = false;
        PintarCelda(i);
        lblNumero[static_cast<std::size_t>(i)]->setVisible(i < V_);
    }
    const auto& ganadora = estado_.CombinacionGanadora;
    for (int j = 1; j <= K_ && j < static_cast<int>(ganadora.size()); ++j) {
        const int x = ganadora[static_cast<std::size_t>(j)];
        if (x >= 1 && x <= 90) MarcarCelda(x - 1);
    }
    const bool seis = K_ == 6;
    lblComplementario->setVisible(seis);
    cboComplementario->setVisible(seis);
    // The reintegro shows only for six-number games whose main-window TipoJuego is 7.
    const bool conReintegro = seis && principal_.TipoJuego == 7;
    lblTitReintegro->setVisible(conReintegro);
    cboReintegro->setVisible(conReintegro);
    if (seis) {
        cboComplementario->clear();
        cboComplementario->addItem(QStringLiteral("--"));
        for (int i = 1; i <= 49; ++i) cboComplementario->addItem(QString::number(i));
        // The list shows 1..49 only; a complementary above that (from a
        // file or an older version) is shown as "--" rather than as a wrong number.
        cboComplementario->setCurrentIndex(estado_.Complementario <= 49 ? estado_.Complementario : 0);
        cboComplementario_Click();
        cboReintegro->clear();
        for (int i = 0; i <= 9; ++i) cboReintegro->addItem(QString::number(i));
        // A stored reintegro above 9 selects the last entry, 9.
        cboReintegro->setCurrentIndex(std::min<int>(estado_.ReintegroGanador, 9));
    }
}

// ---- scrutiny ----

void frmEscrutarSimple::EscrutarConComplementario()
{
    // The combos' current choices become the state's complementary and reintegro, with -1 for no
    // selection read as 0.
    estado_.Complementario = static_cast<uint8_t>(std::max(0, cboComplementario->currentIndex()));
    estado_.ReintegroGanador = static_cast<uint8_t>(std::max(0, cboReintegro->currentIndex()));
    SorteoEscrutinio sorteo;
    // Only the first six numbers count in this path.
    for (std::size_t j = 1; j < estado_.CombinacionGanadora.size() && j <= 6; ++j) sorteo.Numeros.push_back(estado_.CombinacionGanadora[j]);
    sorteo.Complementario = estado_.Complementario;
    sorteo.ContarReintegros = principal_.GuardarReintegros;
    sorteo.Reintegro = estado_.ReintegroGanador;
    ResultadoEscrutinio r = Escrutar(estado_.Apuestas, ApuestasATRATAR, sorteo, estado_.Reintegros);
    AciertosPorApuesta = std::move(r.AciertosPorApuesta);
    EscribirInforme(r.PorAciertos, r.ConComplementario, r.Reintegros);
    // The 5-hit count includes the bets with the complementary, so it is split. With
    // PorAciertos[5] 10 and ConComplementario 2, the boxes get 2 for 5+C and 8 for 5. The order 6,
    // 5+C, 5, 4, 3 is the order the calculator expects.
    const int64_t valores[5] = {r.PorAciertos[6], r.ConComplementario, r.PorAciertos[5] - r.ConComplementario, r.PorAciertos[4],
                                r.PorAciertos[3]};
    for (int i = 0; i < 5; ++i) txtCalculadoraPremios[static_cast<std::size_t>(i)]->setText(QString::number(valores[i]));
}

// Scrutinises with the K_ numbers only, so the summary gets zero complementary and zero extras.
void frmEscrutarSimple::EscrutarApuestas()
{
    SorteoEscrutinio sorteo;
    for (std::size_t j = 1; j < estado_.CombinacionGanadora.size() && j <= static_cast<std::size_t>(K_); ++j)
        sorteo.Numeros.push_back(estado_.CombinacionGanadora[j]);
    ResultadoEscrutinio r = Escrutar(estado_.Apuestas, ApuestasATRATAR, sorteo);
    AciertosPorApuesta = std::move(r.AciertosPorApuesta);
    EscribirInforme(r.PorAciertos, 0, 0);
}

// Writes the hit summary with CRLF endings into textoPremios_ and shows it with plain newlines.
// Zero counts appear as "-". c holds the count for each hit total 0..12.
void frmEscrutarSimple::EscribirInforme(const std::array<int64_t, 13>& c, int64_t j, int64_t r)
{
    const auto cuenta = [](int64_t v) { return v > 0 ? QString::number(v) : QStringLiteral("-"); };
    const QString fin = QStringLiteral("\r\n");
    const QString de = Mensaje("De ", "FESCRUTAR0002");
    QString t = Mensaje("Apuestas : ", "FESCRUTAR0001") + AgruparDigitos(ApuestasATRATAR) + fin;
    if (K_ == 6) {
        const QString raya = QString(18, QLatin1Char('-')) + fin;
        t += de + QStringLiteral("6      :  ") + cuenta(c[6]) + fin;
        t += de + QStringLiteral("5+C :  ") + cuenta(j) + fin;
        t += de + QStringLiteral("5      :  ") + cuenta(c[5] - j) + fin;
        t += de + QStringLiteral("4      :  ") + cuenta(c[4]) + fin;
        t += de + QStringLiteral("3      :  ") + cuenta(c[3]) + fin;
        t += raya;
        t += de + QStringLiteral("2      :  ") + cuenta(c[2]) + fin;
        t += de + QStringLiteral("1      :  ") + cuenta(c[1]) + fin;
        t += de + QStringLiteral("0      :  ") + cuenta(c[0]) + fin;
        t += raya;
        // The extras as the main window names them (Reintegros, Estrellas, ...).
        if (principal_.GuardarReintegros) t += principal_.TituloReintegros + QStringLiteral(":  ") + cuenta(r) + fin;
    } else {
        for (int h = K_; h >= 0; --h)
            t += de + QStringLiteral("%1     :  ").arg(h, 2, 10, QLatin1Char('0')) + cuenta(c[static_cast<std::size_t>(h)]) + fin;
    }
    textoPremios_ = t;
    QString visible = t;
    visible.replace(fin, QStringLiteral("\n"));
    txtPremios->setPlainText(visible);
}

// ---- pages ----

void frmEscrutarSimple::LimpiarBoleto()
{
    // Resets all eight columns: the numbers to empty grey, the hits to empty grey and the extras
    // to empty white.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 12; ++j) {
            QLabel* celda = lblColumna[static_cast<std::size_t>(12 * i + j)];
            celda->clear();
            Pintar(celda, GRIS);
        }
        lblAciertosN[static_cast<std::size_t>(i)]->clear();
        Pintar(lblAciertosN[static_cast<std::size_t>(i)], GRIS);
        lblReintegro[static_cast<std::size_t>(i)]->clear();
        Pintar(lblReintegro[static_cast<std::size_t>(i)], BLANCO);
    }
}

// Numbers the page's eight columns primera to primera+7. For primera 9 the header reads "9-16".
// The tooltip shows BoletoActual, so callers set it before calling.
void frmEscrutarSimple::MostrarNumerosBoleto(int32_t primera)
{
    for (int i = 0; i < 8; ++i) {
        // The last ticket of the largest system numbers a column past 32 bits.
        const int64_t numero = static_cast<int64_t>(primera) + i;
        lblNuApuesta[static_cast<std::size_t>(i)]->setText(QString::number(numero));
        lblNuApuesta[static_cast<std::size_t>(i)]->setToolTip(QString::number(numero));
    }
    lblNumeroBoleto->setText(lblNuApuesta[0]->text() + QLatin1Char('-') + lblNuApuesta[7]->text());
    lblNumeroBoleto->setToolTip(QStringLiteral("Boleto actual : ") + QString::number(BoletoActual));
}

// Fills columns 0..ultimaColumna with bets desplazamiento+1 onward, which are 1-based rows of
// estado_.Apuestas. Bets outside 1..Filas are skipped. Numbers in the winning combination are
// white and the others FALLO. The columns after the last one have only rows 1..K painted white.
void frmEscrutarSimple::MostrarApuestasBoleto(int ultimaColumna, int32_t desplazamiento)
{
    // The complementary is refreshed from the combo so the 5+C check below uses what is shown.
    if (ComplementarioActivo) estado_.Complementario = static_cast<uint8_t>(std::max(0, cboComplementario->currentIndex()));
    const auto& ganadora = estado_.CombinacionGanadora;
    const auto esGanador = [&](int x) {
        for (int j = 1; j <= K_ && j < static_cast<int>(ganadora.size()); ++j)
            if (ganadora[static_cast<std::size_t>(j)] == x) return true;
        return false;
    };
    const std::array<QLabel*, 4> leyenda{lblColorPremioN, lblColorPremioN_1, lblColorPremioN_2, lblColorPremioN_3};
    for (int i = 0; i <= ultimaColumna && i < 8; ++i) {
        const int64_t b = static_cast<int64_t>(desplazamiento) + i + 1;
        if (b < 1 || b > static_cast<int64_t>(estado_.Apuestas.Filas())) continue;
        bool conComplementario = false;
        for (int j = 1; j <= K_; ++j) {
            const int x = estado_.Apuestas(static_cast<std::size_t>(b), j);
            QLabel* celda = lblColumna[static_cast<std::size_t>(12 * i + j - 1)];
            celda->setText(QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0')));
            Pintar(celda, esGanador(x) ? BLANCO : FALLO);
            conComplementario = conComplementario || (estado_.Complementario != 0 && x == estado_.Complementario);
        }
        if (principal_.GuardarReintegros && static_cast<std::size_t>(b) < estado_.Reintegros.size()) {
            const int e = estado_.Reintegros[static_cast<std::size_t>(b)];
            lblReintegro[static_cast<std::size_t>(i)]->setText(QString::number(e));
            // The extra is white when it matches the combo's reintegro, and FALLO otherwise.
            Pintar(lblReintegro[static_cast<std::size_t>(i)], e == cboReintegro->currentIndex() ? BLANCO : FALLO);
        }
        const int h = static_cast<std::size_t>(b) < AciertosPorApuesta.size() ? AciertosPorApuesta[static_cast<std::size_t>(b)] : 0;
        QLabel* aciertos = lblAciertosN[static_cast<std::size_t>(i)];
        aciertos->setText(QString::number(h));
        // Bets with at least K-3 hits take the legend colour at index K minus hits, and fewer hits
        // stay grey. With K 6 and 4 hits, the colour is lblColorPremioN_2's background.
        Pintar(aciertos, h < K_ - 3 ? GRIS : Fondo(leyenda[static_cast<std::size_t>(K_ - h)]));
        // Only five hits plus the complementary among the bet's numbers reads "5+C".
        if (h == K_ - 1 && ComplementarioActivo && conComplementario) aciertos->setText(QStringLiteral("5+C"));
    }
    for (int i = ultimaColumna + 1; i < 8; ++i)
        for (int j = 1; j <= K_; ++j) Pintar(lblColumna[static_cast<std::size_t>(12 * i + j - 1)], BLANCO);
}

void frmEscrutarSimple::ActualizarNavegacion()
{
    // Pages remain while BoletoActual*8 is below the bet count, computed in 64 bits. With 20 bets,
    // page 2 gives 16 and stays enabled, while page 3 gives 24 and is disabled.
    cmdAvanzar->setEnabled(static_cast<int64_t>(BoletoActual) * 8 < ApuestasATRATAR);
    cmdRetroceder->setEnabled(BoletoActual != 1);
}

// Shows a page numbered from 1, with lower values raised to 1. A short last page is cleared first
// so the previous page's cells don't remain. With 20 bets, page 3 has offset 16 and fills four
// columns.
void frmEscrutarSimple::MostrarPagina(int32_t pagina)
{
    BoletoActual = std::max(1, pagina);
    const int32_t desplazamiento = (BoletoActual - 1) * 8;
    int32_t filas = 8;
    if (static_cast<int64_t>(ApuestasATRATAR) < static_cast<int64_t>(BoletoActual) * 8) {
        LimpiarBoleto();
        filas = ApuestasATRATAR - desplazamiento;
    }
    MostrarNumerosBoleto(desplazamiento + 1);
    MostrarApuestasBoleto(filas - 1, desplazamiento);
    ActualizarNavegacion();
}

// Translates, clears the summary and rebuilds the entry from the state. It sets the title, legend,
// extras row and filter list for K. It then scrutinises with the stored combination, without
// reading the grid, and shows page 1. The close button is blocked once, on the first activation.
void frmEscrutarSimple::Activar()
{
    TraducirFormulario(this, QStringLiteral("FESCRUTARSIMPLE"), principal_.Idioma, TRADUCCIONES);
    txtPremios->clear();
    textoPremios_.clear();
    txtTipologiaCombinacion->setText(principal_.Tipologia);
    ReconstruirEntrada();
    LimpiarBoleto();
    txtTipoJuego->setText((Mensaje("Tipo Juego", "FPRINCIPAL0244") + QStringLiteral(" '") + principal_.TextoTipoJuego +
                           QLatin1Char('\''))
                              .toUpper());
    txtTipoJuego->setCursorPosition(0);
    AnchoParaTexto(txtTipoJuego, 600);
    ComplementarioActivo = K_ == 6;
    cmdCalculadoraPremios->setVisible(ComplementarioActivo);
    picFondoPrimitiva->setVisible(ComplementarioActivo);
    if (ComplementarioActivo) {
        const char* leyendas[4] = {"6", "5+C/5", "4", "3"};
        for (int i = 0; i < 4; ++i)
            lblEtqPremio[static_cast<std::size_t>(i)]->setText(Mensaje("De ", "FESCRUTAR0002") + QString::fromLatin1(leyendas[i]));
        picCuadroReintegros->setVisible(principal_.TipoJuego == 7 && principal_.GuardarReintegros);
    } else {
        for (int i = 0; i < 4; ++i)
            lblEtqPremio[static_cast<std::size_t>(i)]->setText(K_ - i >= 0 ? Mensaje("De ", "FESCRUTAR0002") + QString::number(K_ - i) : QString());
        picCuadroReintegros->setVisible(false);
    }
    cboTipoPremioaMostrar->clear();
    cboTipoPremioaMostrar->addItem(Mensaje("Todas", "FESCRUTAR0003"));
    // The combo index equals the minimum used by cmdVerBoletosPremiados: index 0 is "Todas", and
    // index h is "Sólo>h" for h from 1 to K-1.
    for (int h = 1; h <= K_ - 1; ++h) cboTipoPremioaMostrar->addItem(Mensaje("Sólo>", "FESCRUTAR0004") + QString::number(h));
    cboTipoPremioaMostrar->setCurrentIndex(0);
    EscrutarYMostrarPrimera();
    if (!activadaUnaVez_) {
        activadaUnaVez_ = true;
        BloquearBotonCerrar(this, true);
    }
}

// ---- buttons ----

void frmEscrutarSimple::cmdEscrutar_Click()
{
    if (!LeerCombinacionGanadora()) return;
    EscrutarYMostrarPrimera();
}

void frmEscrutarSimple::EscrutarYMostrarPrimera()
{
    // Six-number games also count the complementary and reintegros and fill the calculator's
    // boxes.
    if (K_ == 6)
        EscrutarConComplementario();
    else
        EscrutarApuestas();
    // Page 1 without clearing the ticket first.
    BoletoActual = 1;
    MostrarNumerosBoleto(1);
    // With fewer than eight bets, only that many columns are filled.
    MostrarApuestasBoleto(std::min(ApuestasATRATAR, 8) - 1, 0);
    ActualizarNavegacion();
}

void frmEscrutarSimple::cmdPrimero_Click()
{
    if (!LeerCombinacionGanadora()) return;
    MostrarPagina(1);
}

void frmEscrutarSimple::cmdUltimo_Click()
{
    if (!LeerCombinacionGanadora()) return;
    // Rounds up; 20 bets give (20+7)/8 = 3 pages, with 64 bits keeping the sum from overflowing
    // near the int32 limit.
    MostrarPagina(static_cast<int32_t>((static_cast<int64_t>(ApuestasATRATAR) + 7) / 8));
}

void frmEscrutarSimple::cmdRetroceder_Click()
{
    if (!LeerCombinacionGanadora()) return;
    if (BoletoActual > 1) MostrarPagina(BoletoActual - 1);
    // Run even when nothing moved, so the buttons match the page shown.
    ActualizarNavegacion();
}

void frmEscrutarSimple::cmdAvanzar_Click()
{
    if (!LeerCombinacionGanadora()) return;
    if (static_cast<int64_t>(BoletoActual) * 8 < ApuestasATRATAR) MostrarPagina(BoletoActual + 1);
    ActualizarNavegacion();
}

void frmEscrutarSimple::txtIrApuesta_Intro()
{
    // A valid bet t goes to page (t-1)/8+1, so bet 17 shows page 3.
    const int64_t t = ValorInicial(txtIrApuesta->text());
    if (t > 0 && t <= ApuestasATRATAR) {
        if (!LeerCombinacionGanadora()) return;
        MostrarPagina(static_cast<int32_t>((t - 1) / 8 + 1));
        return;
    }
    MostrarErrorVentana(this, Mensaje("ERROR: EL NUMERO DE APUESTA DEBE ESTAR ENTRE 1 y", "FPRINCIPAL0032") + QLatin1Char(' ') +
                                  QString::number(ApuestasATRATAR));
    // After the error, the box is reset to the current page's first bet number.
    txtIrApuesta->setText(lblNuApuesta[0]->text());
}

void frmEscrutarSimple::cmdCalculadoraPremios_Click()
{
    if (!LeerCombinacionGanadora()) return;
    // With no calculator hook set, the button does nothing beyond checking the entry.
    if (!AbrirCalculadora) return;
    AbrirCalculadora(*this);
    // Back from the calculator: the window is active again, and a draw the
    // calculator took back is shown and scrutinised.
    Activar();
}

QString frmEscrutarSimple::NombreFicheroPremiados() { return QStringLiteral("ZEPHALIN_PREMIADOS.txt"); }

void frmEscrutarSimple::cmdVerBoletosPremiados_Click()
{
    // "Todas" lists every bet; "Sólo>h" the bets with more than h hits.
    const int minimo = std::max(0, cboTipoPremioaMostrar->currentIndex());
    const QString fin = QStringLiteral("\r\n");
    QString t = txtTipoJuego->text() + fin + Mensaje("Combinación ganadora:", "FINFORMES0003");
    for (std::size_t j = 1; j < estado_.CombinacionGanadora.size(); ++j)
        if (estado_.CombinacionGanadora[j] != 0) t += QStringLiteral(" %1").arg(estado_.CombinacionGanadora[j], 2, 10, QLatin1Char('0'));
    if (ComplementarioActivo && estado_.Complementario != 0) t += QStringLiteral(" C(%1)").arg(estado_.Complementario, 2, 10, QLatin1Char('0'));
    t += fin + cboTipoPremioaMostrar->currentText() + fin + fin;
    int64_t listadas = 0;
    for (int64_t b = 1; b <= ApuestasATRATAR && b < static_cast<int64_t>(AciertosPorApuesta.size()); ++b) {
        const int h = AciertosPorApuesta[static_cast<std::size_t>(b)];
        if (minimo > 0 && h <= minimo) continue;
        // Each line has the bet number right-aligned in 9 places, the bet's numbers in two digits
        // and "-> hits".
        QString linea = QStringLiteral("%1:").arg(b, 9);
        for (int j = 1; j <= K_; ++j) linea += QStringLiteral(" %1").arg(estado_.Apuestas(static_cast<std::size_t>(b), j), 2, 10, QLatin1Char('0'));
        t += linea + QStringLiteral("  -> ") + QString::number(h) + fin;
        ++listadas;
    }
    t += fin + Mensaje("Apuestas listadas: ", "FINFORMES0004") + AgruparDigitos(listadas) + fin;
    // When the text can't be written, the error text is shown; otherwise the written file is
    // opened in an editor, or the user is told why not.
    const ResultadoInforme r = EscribirInformeTexto(NombreFicheroPremiados(), t);
    if (!r.correcto()) {
        MostrarErrorVentana(this, Mensaje("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS", "FPRINCIPAL0003") +
                                      QStringLiteral(" (") + r.error + QLatin1Char(')'));
        return;
    }
    AbrirEnEditorOAvisar(this, r.ruta, principal_.Idioma);
}

void frmEscrutarSimple::cmdVolver_Click()
{
    // A bad entry keeps the window open, because this returns before leaving.
    if (!LeerCombinacionGanadora()) return;
    if (ComplementarioActivo) {
        estado_.Complementario = static_cast<uint8_t>(std::max(0, cboComplementario->currentIndex()));
        estado_.ReintegroGanador = static_cast<uint8_t>(std::max(0, cboReintegro->currentIndex()));
    }
    // The hits are dropped on leaving; the next window rebuilds them by scrutinising.
    AciertosPorApuesta = {};
    SalirPorVolver();
}

// ---- events ----

void frmEscrutarSimple::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Activar runs only on the first show. After that, only the calculator path calls it.
    if (!activadaUnaVez_) Activar();
}



// A mouse press on a grid cell is passed on with its button and consumed, so it goes no further.
// Return and Enter in the go-to box jump to the bet and are consumed too. Every other event goes
// to QDialog.
bool frmEscrutarSimple::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 90; ++i)
            if (objeto == lblNumero[static_cast<std::size_t>(i)]) {
                lblNumero_MouseDown(i, static_cast<QMouseEvent*>(evento)->button());
                return true;
            }
    }
    if (objeto == txtIrApuesta && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            txtIrApuesta_Intro();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
