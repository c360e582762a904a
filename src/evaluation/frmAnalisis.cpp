/*
 * Shows, for each number of the game, how many of the analysed bets contain it, and optionally the
 * same for the 20 extra numbers. On the first show, Activar runs AnalizarApuestas over the work
 * state's bets, keeps the per-number and per-extra counts in ApuestasPorNumero and
 * ApuestasPorReintegro, and fills the count labels. cmdSwitch redraws those same labels either as
 * plain counts or as percentages of publicApuestasAnalizar. cmdVerDetalle lists the numbers that
 * have bets in a monospaced panel, and cmdVerAnalisis writes a text report to a fixed file name
 * and opens it. cmdVolver leaves through SalirPorVolver.
 */
#include "evaluation/frmAnalisis.h"

#include "core/AgruparDigitos.h"
#include "evaluation/InformeTexto.h"
#include "ui/AbrirEnEditor.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using namespace zephalin;

namespace {

// Pairs a control's object name with its translation key, and the empty name with the form's
// caption key; the object names set in CrearControles must match these for TraducirFormulario to
// reach the controls.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"cmdVolver", "Volver.caption"},
    {"lblNumeros", "Numeros.caption"},
    {"cmdVerAnalisis", "VerAnalisis.tooltiptext"},
    {"cmdVerDetalle", "VerDetalle.caption"},
    {"Label1", "Label1.caption"},
    {"lblPareja", "Pareja.caption"},
    {"lblTipoOrden0", "TipoOrden0.caption"},
    {"lblTipoOrden1", "TipoOrden1.caption"},
    {"cmdCerrar", "Cerrar.caption"},
};

// Twips to pixels at the usual 15 twips a pixel.
int P(int twips) { return twips / 15; }

// Background of a count cell whose count is above zero; SIN_CUENTA is the background of an empty
// cell.
const QColor CON_CUENTA(0xFF, 0xFF, 0xC0); // &HC0FFFF
const QColor SIN_CUENTA(Qt::white);

// The background is also stored in the "fondo" property, so FondoN can read a cell's colour back
// without parsing the style sheet.
void Pintar(QLabel* l, const QColor& fondo, const QColor& texto)
{
    l->setProperty("fondo", fondo);
    l->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(fondo.name(), texto.name()));
}

} // namespace

frmAnalisis::frmAnalisis(const EstadoTrabajo& estado, const VistaPrincipal& principal, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), principal_(principal)
{
    setObjectName(QStringLiteral("frmAnalisis"));
    setWindowTitle(QStringLiteral("ANALISIS"));
    setModal(true);
    CrearControles();
    BloquearBotonCerrar(this, true);
}

frmAnalisis::~frmAnalisis() = default;

void frmAnalisis::CrearControles()
{
    const QColor gris(0x80, 0x80, 0x80);
    const QColor texto(0x40, 0x40, 0x40);
    lblNumeros = Etiqueta(this, "lblNumeros", QStringLiteral("NUMEROS"));
    lblNumeros->setGeometry(P(120), P(120), P(3000), P(300));
    // Every one of the 90 numbers gets a grey caption label and a count label to its right; the
    // object names are zero-based, so lblNumero0 and lblN0 belong to number 1.
    for (int i = 1; i <= 90; ++i) {
        auto* numero = Etiqueta(this, "", QString::number(i));
        numero->setObjectName(QStringLiteral("lblNumero") + QString::number(i - 1));
        numero->setAlignment(Qt::AlignCenter);
        Pintar(numero, gris, Qt::white);
        auto* cuenta = Etiqueta(this, "", QString());
        cuenta->setObjectName(QStringLiteral("lblN") + QString::number(i - 1));
        Pintar(cuenta, SIN_CUENTA, texto);
        lblNumero[static_cast<std::size_t>(i - 1)] = numero;
        lblN[static_cast<std::size_t>(i - 1)] = cuenta;
    }
    // A count is of bets among at most 2.147.483.647 (a 32-bit count), shown
    // as a plain integer: ten of the font's widest digits. Where the font
    // draws them wider than the cell's 1035 twips, the cells and the columns
    // widen by the difference, so every count reads whole from the start and
    // the columns stay evenly apart.
    const int ancho = std::max(P(1035), AnchoEtiquetaParaTextos(lblN[0], {QString(10, CifraMasAncha(lblN[0]->fontMetrics()))}));
    // mas is how much wider than 1035 twips the count cell has to be, and column c moves right by
    // c * mas. Example: P(1035) is 69; if ten widest digits need 80 px, mas is 11 and column 3
    // starts at P(4320) + 33 = 288 + 33 = 321.
    const int mas = ancho - P(1035);
    const auto columna = [mas](int c) { return P(1440 * c) + mas * c; };
    for (int i = 1; i <= 90; ++i) {
        // Numbers run down columns of ten: 1..10 fill column 0 and 11..20 fill column 1; number 23
        // lands at c = 2, fila = 2.
        const int c = (i - 1) / 10, fila = (i - 1) % 10;
        lblNumero[static_cast<std::size_t>(i - 1)]->setGeometry(P(120) + columna(c), P(480 + 360 * fila), P(315), P(240));
        lblN[static_cast<std::size_t>(i - 1)]->setGeometry(P(120 + 360) + columna(c), P(480 + 360 * fila), ancho, P(240));
    }
    // The last column (c = 8) moves right by 8 * mas and its cell is mas wider, so the window
    // grows by 9 * mas.
    setFixedSize(P(13335) + 9 * mas, P(5880));

    picVentanaReintegros = Nuevo<QFrame>(this, "picVentanaReintegros");
    picVentanaReintegros->setGeometry(P(120), P(4080), P(12975) + 9 * mas, P(1335));
    lblTitReintegros = Etiqueta(picVentanaReintegros, "lblTitReintegros", QStringLiteral("XXX"));
    lblTitReintegros->setGeometry(0, 0, P(4000), P(300));
    // The extra numbers 0..19 fill rows of nine on the same column grid, so e = 10 falls at c = 1,
    // fila = 1. All of them start hidden, and Activar shows only those the main window shows.
    for (int e = 0; e < 20; ++e) {
        const int c = e % 9, fila = e / 9;
        auto* extra = Etiqueta(picVentanaReintegros, "", QString::number(e));
        extra->setObjectName(QStringLiteral("lblReintegro") + QString::number(e));
        extra->setAlignment(Qt::AlignCenter);
        extra->setGeometry(columna(c), P(360 + 360 * fila), P(315), P(240));
        Pintar(extra, gris, Qt::white);
        extra->hide();
        auto* cuenta = Etiqueta(picVentanaReintegros, "", QString());
        cuenta->setObjectName(QStringLiteral("lblR") + QString::number(e));
        cuenta->setGeometry(P(360) + columna(c), P(360 + 360 * fila), ancho, P(240));
        Pintar(cuenta, SIN_CUENTA, texto);
        cuenta->hide();
        lblReintegro[static_cast<std::size_t>(e)] = extra;
        lblR[static_cast<std::size_t>(e)] = cuenta;
    }
    // The extras' frame stays hidden unless the main window keeps reintegros.
    picVentanaReintegros->hide();

    cmdSwitch = Nuevo<QPushButton>(this, "cmdSwitch");
    cmdSwitch->setText(QStringLiteral("%"));
    // The bottom buttons move right by 9 * mas, so they keep their place against the widened grid.
    cmdSwitch->setGeometry(P(9000) + 9 * mas, P(5460), P(600), P(360));
    cmdVerDetalle = Nuevo<QPushButton>(this, "cmdVerDetalle");
    cmdVerDetalle->setText(QStringLiteral("Detalle"));
    cmdVerDetalle->setGeometry(P(9700) + 9 * mas, P(5460), P(1100), P(360));
    cmdVerAnalisis = Nuevo<QToolButton>(this, "cmdVerAnalisis");
    cmdVerAnalisis->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdVerAnalisis->setToolTip(QStringLiteral("Muestra en el Bloc de Notas el análisis"));
    cmdVerAnalisis->setAutoRaise(true);
    cmdVerAnalisis->setGeometry(P(10900) + 9 * mas, P(5460), P(400), P(360));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    cmdVolver->setGeometry(P(11700) + 9 * mas, P(5460), P(1400), P(360));

    picDetalle = Nuevo<QFrame>(this, "picDetalle");
    picDetalle->setFrameShape(QFrame::Box);
    picDetalle->setAutoFillBackground(true);
    picDetalle->setGeometry(P(4800), P(120), P(3975), P(3975));
    Label1 = Etiqueta(picDetalle, "Label1", QStringLiteral("Nº"));
    Label1->setGeometry(P(120), P(60), P(500), P(240));
    lblPareja = Etiqueta(picDetalle, "lblPareja", QStringLiteral("Apuestas"));
    lblPareja->setGeometry(P(700), P(60), P(1200), P(240));
    lblVeces = Etiqueta(picDetalle, "lblVeces", QStringLiteral("%"));
    lblVeces->setGeometry(P(2600), P(60), P(600), P(240));
    txtNumeros = Nuevo<QPlainTextEdit>(picDetalle, "txtNumeros");
    txtNumeros->setReadOnly(true);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    txtNumeros->setFont(mono);
    txtNumeros->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNumeros->setGeometry(P(60), P(330), P(3855), P(2700));
    for (int i = 0; i < 2; ++i) {
        optOrdenacion[static_cast<std::size_t>(i)] = Nuevo<QRadioButton>(picDetalle, "");
        optOrdenacion[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optOrdenacion") + QString::number(i));
        optOrdenacion[static_cast<std::size_t>(i)]->setGeometry(P(120), P(3100 + 300 * i), P(300), P(240));
        lblTipoOrden[static_cast<std::size_t>(i)] = Etiqueta(picDetalle, "", i == 0 ? QStringLiteral("ORDEN numérico") : QStringLiteral("ORDEN por apuestas"));
        lblTipoOrden[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("lblTipoOrden") + QString::number(i));
        lblTipoOrden[static_cast<std::size_t>(i)]->setGeometry(P(450), P(3100 + 300 * i), P(2000), P(240));
    }
    // Numeric order starts selected, and the by-bets option starts disabled.
    optOrdenacion[0]->setChecked(true);
    optOrdenacion[1]->setEnabled(false);
    cmdCerrar = Nuevo<QPushButton>(picDetalle, "cmdCerrar");
    cmdCerrar->setText(QStringLiteral("&Cerrar"));
    cmdCerrar->setGeometry(P(2700), P(3300), P(1150), P(500));
    picDetalle->hide();

    // No push button is auto-default, so Enter does not press one of them.
    for (QPushButton* b : {cmdSwitch, cmdVerDetalle, cmdVolver, cmdCerrar}) b->setAutoDefault(false);
    connect(cmdSwitch, &QPushButton::clicked, this, [this] { cmdSwitch_Click(); });
    connect(cmdVerDetalle, &QPushButton::clicked, this, [this] { cmdVerDetalle_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(cmdVerAnalisis, &QToolButton::clicked, this, [this] { cmdVerAnalisis_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

// The percentage comes from an integer scaled by 10^decimales, so the digits shown involve no
// floating rounding. With two decimals, a scaled 1250 gives "12" and a remainder of 50, whose
// fraction "50" is trimmed to "5", so the text is "12.5" with the locale's separator; a scaled
// 1205 gives "12.05"; a scaled 1200 gives "12".
QString frmAnalisis::Porcentaje(int64_t cuenta, int decimales) const
{
    const int64_t escalado = PorcentajeRedondeado(cuenta, publicApuestasAnalizar, decimales);
    int64_t escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    // Exact digits first, then the locale's decimal separator, no trailing zeros.
    QString t = QString::number(escalado / escala);
    int64_t resto = escalado % escala;
    if (resto != 0) {
        // The remainder is padded with zeros to decimales digits, so a small remainder keeps its
        // leading zeros: 5 with two decimals becomes "05".
        QString fraccion = QStringLiteral("%1").arg(resto, decimales, 10, QLatin1Char('0'));
        while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
        t += QLocale().decimalPoint() + fraccion;
    }
    return t;
}

// A zero or negative count empties the cell and paints it SIN_CUENTA. A positive count paints it
// CON_CUENTA and shows either the integer or its two-decimal percentage followed by " %".
void frmAnalisis::MostrarCuenta(QLabel* etiqueta, int64_t cuenta, bool porcentaje)
{
    const QColor texto(0x40, 0x40, 0x40);
    if (cuenta <= 0) {
        etiqueta->clear();
        Pintar(etiqueta, SIN_CUENTA, texto);
        return;
    }
    etiqueta->setText(porcentaje ? Porcentaje(cuenta, 2) + QStringLiteral(" %") : QString::number(cuenta));
    Pintar(etiqueta, CON_CUENTA, texto);
}

// The background that Pintar last recorded for number's count cell; a number outside 1..90 gives
// an invalid QColor.
QColor frmAnalisis::FondoN(int numero) const
{
    if (numero < 1 || numero > 90) return {};
    return lblN[static_cast<std::size_t>(numero - 1)]->property("fondo").value<QColor>();
}

void frmAnalisis::Activar()
{
    const int K = principal_.K;
    // The reintegros take part only when the main window keeps them; otherwise an empty span is
    // passed.
    const ResultadoAnalisis r = AnalizarApuestas(estado_.Apuestas, publicApuestasAnalizar, K,
                                                 principal_.GuardarReintegros ? std::span<const uint8_t>(estado_.Reintegros)
                                                                              : std::span<const uint8_t>());
    ApuestasPorNumero = r.ApuestasPorNumero;
    ApuestasPorReintegro = r.ApuestasPorReintegro;
    // V clamps the count of selectable numbers to 1..90. All 90 cells still receive their counts,
    // but the cells past V are hidden.
    const int V = std::clamp<int>(estado_.NumerosSeleccionables, 1, 90);
    for (int i = 1; i <= 90; ++i) {
        lblNumero[static_cast<std::size_t>(i - 1)]->setText(QString::number(i));
        MostrarCuenta(lblN[static_cast<std::size_t>(i - 1)], ApuestasPorNumero[static_cast<std::size_t>(i)], false);
    }
    for (int i = 1; i <= 90; ++i) {
        lblNumero[static_cast<std::size_t>(i - 1)]->setVisible(i <= V);
        lblN[static_cast<std::size_t>(i - 1)]->setVisible(i <= V);
    }
    // With reintegros off, the extras' frame stays hidden and their counts are never drawn.
    if (principal_.GuardarReintegros) {
        lblTitReintegros->setText(principal_.TituloReintegros);
        picVentanaReintegros->show();
        for (int e = 0; e < 20; ++e) {
            const bool visible = principal_.EstrellaVisible[static_cast<std::size_t>(e)];
            lblReintegro[static_cast<std::size_t>(e)]->setVisible(visible);
            lblR[static_cast<std::size_t>(e)]->setVisible(visible);
            MostrarCuenta(lblR[static_cast<std::size_t>(e)], ApuestasPorReintegro[static_cast<std::size_t>(e)], false);
        }
    }
    // The display starts with counts; the switch keeps its state while the
    // window is open, so a later activation shows what the switch says.
    if (cmdSwitch->text() != QStringLiteral("%")) {
        // The text is set back to "%" before the click, so cmdSwitch_Click switches to percentages
        // again and redraws the new counts in the mode the switch was showing.
        cmdSwitch->setText(QStringLiteral("%"));
        cmdSwitch_Click();
    }
    // Translation runs after the cells are filled. cmdSwitch is not in TRADUCCIONES, so its "%" or
    // "Nº" text stays as set.
    TraducirFormulario(this, QStringLiteral("FANALISIS"), principal_.Idioma, TRADUCCIONES);
}

void frmAnalisis::cmdSwitch_Click()
{
    // The button's text names the mode it switches to: "%" means percentages come next, and
    // afterwards the button shows the translated "Nº" so the user can go back to counts.
    const bool aPorcentajes = cmdSwitch->text() == QStringLiteral("%");
    cmdSwitch->setText(aPorcentajes ? MensajeEnIdioma("Nº", "FPRINCIPAL0991", principal_.Idioma) : QStringLiteral("%"));
    for (int i = 1; i <= 90; ++i)
        MostrarCuenta(lblN[static_cast<std::size_t>(i - 1)], ApuestasPorNumero[static_cast<std::size_t>(i)], aPorcentajes);
    if (principal_.GuardarReintegros)
        for (int e = 0; e < 20; ++e)
            MostrarCuenta(lblR[static_cast<std::size_t>(e)], ApuestasPorReintegro[static_cast<std::size_t>(e)], aPorcentajes);
}

void frmAnalisis::cmdVerDetalle_Click()
{
    txtNumeros->clear();
    picDetalle->show();
    picDetalle->raise();
    QString t;
    // Numbers without bets are left out. Each line holds the two-digit number, two blanks, the
    // count padded to 19 columns, then the one-decimal percentage and "%". Example: number 7 with
    // 1500 bets gives "07  1500", 15 blanks, then its percentage.
    for (int i = 1; i <= 90; ++i) {
        const int64_t c = ApuestasPorNumero[static_cast<std::size_t>(i)];
        if (c <= 0) continue;
        const QString cuenta = QString::number(c);
        t += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("  ") + cuenta +
             QString(std::max<qsizetype>(0, 19 - cuenta.size()), QLatin1Char(' ')) + Porcentaje(c, 1) + QStringLiteral("%\r\n");
    }
    // textoDetalle_ keeps the CRLF line ends, while the box receives plain newlines.
    textoDetalle_ = t;
    txtNumeros->setPlainText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmAnalisis::cmdCerrar_Click() { picDetalle->hide(); }

QString frmAnalisis::NombreFicheroAnalisis() { return QStringLiteral("ZEPHALIN_ANALISIS.txt"); }

// Unlike the detail panel, the report lists every number from 1 to V, including those with no
// bets, and gives percentages with two decimals.
void frmAnalisis::cmdVerAnalisis_Click()
{
    const QString fin = QStringLiteral("\r\n");
    const QString& idioma = principal_.Idioma;
    QString t = MensajeEnIdioma("ANALISIS DE ", "FINFORMES0001", idioma) + AgruparDigitos(publicApuestasAnalizar) +
                MensajeEnIdioma(" APUESTAS", "FPRINCIPAL0981", idioma) + fin + fin;
    // The columns widen to their headings, so the counts stand under their
    // heading in every language.
    const QString tituloNumero = MensajeEnIdioma("Nº", "FPRINCIPAL0991", idioma);
    const QString tituloApuestas = MensajeEnIdioma("Apuestas", "FPRINCIPAL0998", idioma);
    const qsizetype anchoNumero = std::max<qsizetype>(2, tituloNumero.size());
    // Each column is as wide as its translated heading, with a minimum of 2 and 19. The heading
    // line pads the bets heading to anchoCuenta + 1 before its "%", while the rows start their
    // percentage at anchoCuenta.
    const qsizetype anchoCuenta = std::max<qsizetype>(19, tituloApuestas.size() + 1);
    const auto fila = [&](int numero, int64_t c) -> QString {
        return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')).leftJustified(anchoNumero) + QStringLiteral("  ") +
               QString::number(c).leftJustified(anchoCuenta) + Porcentaje(c, 2) + QStringLiteral("%") + fin;
    };
    t += tituloNumero.leftJustified(anchoNumero) + QStringLiteral("  ") + tituloApuestas.leftJustified(anchoCuenta + 1) +
         QStringLiteral("%") + fin;
    const int V = std::clamp<int>(estado_.NumerosSeleccionables, 1, 90);
    for (int i = 1; i <= V; ++i) t += fila(i, ApuestasPorNumero[static_cast<std::size_t>(i)]);
    if (principal_.GuardarReintegros) {
        t += fin + principal_.TituloReintegros + fin;
        // Only the extras visible in the main window are listed, each printed as a two-digit
        // number.
        for (int e = 0; e < 20; ++e)
            if (principal_.EstrellaVisible[static_cast<std::size_t>(e)])
                t += fila(e, ApuestasPorReintegro[static_cast<std::size_t>(e)]);
    }
    const ResultadoInforme r = EscribirInformeTexto(NombreFicheroAnalisis(), t);
    const QString error = MensajeEnIdioma("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS", "FPRINCIPAL0003", principal_.Idioma);
    // When the file cannot be written, the translated error and its reason are shown and no editor
    // is opened.
    if (!r.correcto()) {
        MostrarErrorVentana(this, error + QStringLiteral(" (") + r.error + QLatin1Char(')'));
        return;
    }
    AbrirEnEditorOAvisar(this, r.ruta, principal_.Idioma);
}

void frmAnalisis::cmdVolver_Click()
{
    SalirPorVolver();
}

void frmAnalisis::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // cargada_ makes Activar run only on the first show, so showing the window again keeps the
    // counts computed then.
    if (!cargada_) {
        cargada_ = true;
        Activar();
    }
}


