/*
 * Rates the bets of one 6-from-49 file by their profitability coefficient. The bets are loaded
 * into ApuestasCR, the two tables of 49 shares are read from their boxes, and CalcularCoeficientes
 * receives them. Each entry it returns becomes a line of lstCR, with its bet count at the same
 * index in ApuestasPorCR, while entradaDeApuesta_ maps every loaded bet to its entry. Selecting
 * lines sums their counts, and Guardar writes the rows of the bets whose entry is selected.
 * Loading, computing and saving share the stop flag detenido_, which cmdDetener sets, and they
 * swap the button row for the wait panel through pie_.
 */
#include "tools/frmCoeficienteRentabilidad.h"

#include "core/AgruparDigitos.h"
#include "core/FiltrarTecla.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "tools/CoeficienteRentabilidad.h"
#include "ui/AnchoCaja.h"
#include "ui/ControlesHerramientas.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/TraducirFormulario.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using namespace zephalin;

namespace {

// The staked shares of the 49 numbers as the window opens (they sum to 600,01).
const char* const APOSTADOS_INICIALES[49] = {
    "12,60", "11,87", "14,59", "12,66", "13,96", "12,27", "15,73", "12,90", "13,25", "11,89", "13,41", "13,36", "14,56",
    "12,46", "13,59", "11,15", "12,36", "12,12", "11,84", "10,60", "12,58", "12,59", "14,28", "12,76", "14,10", "12,15",
    "12,67", "11,87", "11,71", "10,63", "11,90", "12,02", "12,98", "11,65", "11,29", "12,25", "10,81", "11,04", "11,06",
    "9,92",  "11,07", "11,53", "11,00", "11,34", "11,93", "10,44", "12,51", "11,71", "11,05"};

// A coefficient as the list shows it: grouped whole part, the locale's
// decimal mark and two decimals, however many digits it has.
QString TextoCoeficiente(const Centesimas& c)
{
    // Pads the hundredths to at least three digits so the whole part always has one digit. For
    // example, 5 hundredths gives "005", which shows as "0" and "05", that is "0,05".
    const QString cifras = QString::fromStdString(CifrasCentesimas(c)).rightJustified(3, QLatin1Char('0'));
    return AgruparCifras(cifras.chopped(2)) + QLocale().decimalPoint() + cifras.right(2);
}

// A coefficient too long for its column, as a spreadsheet shows one
// ("3,379220508057E+21"): the mantissa rounded to what `ancho` characters
// hold. Only for values of many digits, so the exponent is positive.
QString CoeficienteAbreviado(const Centesimas& c, int ancho)
{
    // The last two digits are hundredths. In "3,379220508057E+21" the whole part has 22 digits, so
    // cifras has 24 digits and the exponent is 24 - 3 = 21.
    std::string cifras = CifrasCentesimas(c);
    int exponente = static_cast<int>(cifras.size()) - 3; // cifras are hundredths
    // The decimals are what `ancho` leaves after the first digit and the decimal mark (2), the
    // exponent's digits and "E+" (2). With ancho 18 and exponent 21 that gives 18 - 2 - 2 - 2 =
    // 12, which makes an 18-character text.
    const auto decimalesPara = [ancho](int e) { return std::max(1, ancho - 2 - static_cast<int>(std::to_string(e).size()) - 2); };
    int decimales = decimalesPara(exponente);
    // The plain text is kept for values under 10, or when cifras has too few digits for the
    // mantissa plus the digit that rounds it.
    if (exponente < 1 || cifras.size() < static_cast<std::size_t>(decimales) + 2)
        return TextoCoeficiente(c);
    // The first digit plus `decimales` more; the digit just after them decides the rounding.
    std::string mantisa = cifras.substr(0, static_cast<std::size_t>(decimales) + 1);
    // Rounds half up: a following 5 to 9 adds one to the last mantissa digit.
    if (cifras[static_cast<std::size_t>(decimales) + 1] >= '5') {
        // Carries through the trailing nines, turning each into 0 until a digit below 9 takes the
        // one.
        int i = static_cast<int>(mantisa.size()) - 1;
        for (; i >= 0 && mantisa[static_cast<std::size_t>(i)] == '9'; --i)
            mantisa[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++mantisa[static_cast<std::size_t>(i)];
        } else { // 9,99...9 rounds to 10: one more in the exponent
            ++exponente;
            decimales = decimalesPara(exponente);
            mantisa = '1' + std::string(static_cast<std::size_t>(decimales), '0');
        }
    }
    // The first digit, the locale's decimal mark, the remaining decimals, then "E+" and the
    // exponent.
    return QString(QLatin1Char(mantisa[0])) + QLocale().decimalPoint() + QString::fromStdString(mantisa.substr(1)) +
           QStringLiteral("E+") + QString::number(exponente);
}

// The list shows this many characters in its width: beside a count column,
// coefficients up to 10^12 whole ("999.999.999.999,99").
constexpr int CARACTERES_LISTA = 30;
// Spaces between the coefficient column and the count column, in the heading and in every line.
constexpr int SEPARACION_COLUMNAS = 2;

// The room an item view leaves before an item's text.
int MargenTextoLista(const QListWidget* lista)
{
    // Used on both sides of the text for the list's minimum width, and once for the heading's
    // indent, so the heading starts where the item text does.
    return lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
}

// The heading, the lines as shown, and each coefficient written in full (used for the tooltips),
// in the order of the computation's entries.
struct ListaCoeficientes {
    QString cabecera;
    QStringList lineas, completos;
};

// The heading and the lines of the list in two columns: the coefficients
// right-aligned under the heading's first words, each count right-aligned
// under its last word. The columns widen with what they hold, the heading
// with them, up to the list's width; a coefficient longer than that is
// abbreviated (the whole one goes to `completos`).
ListaCoeficientes ComponerLista(const QString& rotulo, const std::vector<EntradaCoeficiente>& entradas)
{
    // The heading splits at its last space. With "C.R.    NºApuestas", blanco is 7, the count
    // title is "NºApuestas" and the coefficient title is "C.R.". With no space, the whole text is
    // the count title and the coefficient title is empty.
    const QString t = rotulo.trimmed();
    const qsizetype blanco = t.lastIndexOf(QLatin1Char(' '));
    const QString tituloApuestas = t.mid(blanco + 1);
    const QString tituloCoeficiente = blanco < 0 ? QString() : t.left(blanco).trimmed();
    // The heading's own spacing is kept while the coefficients fit in it.
    const int inicioApuestas = static_cast<int>(std::max<qsizetype>(blanco + 1, tituloCoeficiente.size() + 1));

    ListaCoeficientes l;
    QStringList apuestas;
    // The count column starts as wide as its title, so it is never narrower than its heading.
    int anchoApuestas = static_cast<int>(tituloApuestas.size()), anchoCoeficiente = 0;
    // Writes every coefficient in full and every count grouped, and keeps the widest of each.
    for (const auto& e : entradas) {
        l.completos << TextoCoeficiente(e.centesimas);
        apuestas << AgruparDigitos(e.apuestas);
        anchoApuestas = std::max(anchoApuestas, static_cast<int>(apuestas.back().size()));
        anchoCoeficiente = std::max(anchoCoeficiente, static_cast<int>(l.completos.back().size()));
    }
    // The coefficient column is at least its title's width, and at least wide enough for the count
    // title to start where the heading's own spacing puts it. For "C.R.    NºApuestas" that is
    // max(4, 8 - 2) = 6.
    const int minimo = std::max(static_cast<int>(tituloCoeficiente.size()), inicioApuestas - SEPARACION_COLUMNAS);
    // What is left of the 30 characters after the separation and the count column, but never below
    // the minimum. With a count column of 10 that gives 30 - 2 - 10 = 18, and a widest coefficient
    // of 5 is then raised to 6.
    const int maximo = std::max(minimo, CARACTERES_LISTA - SEPARACION_COLUMNAS - anchoApuestas);
    anchoCoeficiente = std::clamp(anchoCoeficiente, minimo, maximo);

    // The coefficient title is padded to its column plus the separation, then the count title is
    // right-aligned in the count column.
    l.cabecera = tituloCoeficiente.leftJustified(anchoCoeficiente + SEPARACION_COLUMNAS) + tituloApuestas.rightJustified(anchoApuestas);
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const QString& completo = l.completos[static_cast<qsizetype>(i)];
        // Only a coefficient wider than its column is abbreviated; its tooltip still shows the
        // full text.
        const QString coeficiente = completo.size() <= anchoCoeficiente ? completo : CoeficienteAbreviado(entradas[i].centesimas, anchoCoeficiente);
        l.lineas << coeficiente.rightJustified(anchoCoeficiente) + QString(SEPARACION_COLUMNAS, QLatin1Char(' '))
                        + apuestas[static_cast<qsizetype>(i)].rightJustified(anchoApuestas);
    }
    return l;
}

} // namespace

// Builds the controls, lays them out, connects the handlers, then translates the window. The
// translated heading becomes the list's heading.
frmCoeficienteRentabilidad::frmCoeficienteRentabilidad(EstadoTrabajo& estado, const QString& idioma, QWidget* padre)
    : QDialog(padre), estado_(estado), idioma_(idioma)
{
    setObjectName(QStringLiteral("frmCoeficienteRentabilidad"));
    setWindowTitle(QStringLiteral("Utilidad Coeficiente Rentablidad"));
    setModal(true);

    // With autoDefault off, none of these buttons becomes the dialog's default, so Enter typed in
    // a share box does not press one.
    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = Nuevo<QPushButton>(this, nombre);
        b->setText(texto);
        b->setAutoDefault(false);
        return b;
    };
    // The file name and its loaded count are shown read-only; only cmdDesdeFichero changes them.
    lblTitFichero = Etiqueta(this, "lblTitFichero", QStringLiteral("Fichero :"));
    txtFicheroASCII = Nuevo<QLineEdit>(this, "txtFicheroASCII");
    txtFicheroASCII->setReadOnly(true);
    cmdDesdeFichero = BotonImagen(this, "cmdDesdeFichero", QStyle::SP_DialogOpenButton, QStringLiteral("Abrir"),
                                  QStringLiteral("Abrir un fichero en formato ASCII"));
    lblTitApuestas = Etiqueta(this, "lblTitApuestas", QStringLiteral("Apuestas :"));
    txtApuCargadas = Nuevo<QLineEdit>(this, "txtApuCargadas");
    txtApuCargadas->setReadOnly(true);
    txtApuCargadas->setAlignment(Qt::AlignRight);
    txtApuCargadas->setText(QStringLiteral("0"));
    txtApuCargadas->setMaximumWidth(110);

    // The staked table starts from APOSTADOS_INICIALES inside CrearTabla; the real table is filled
    // after the connections.
    CrearTabla(apostados_, true);
    CrearTabla(reales_, false);

    // A placeholder heading. The translation replaces it, and rotuloCR_ keeps whatever text the
    // translation leaves.
    lblRotuloCR = Etiqueta(this, "lblRotuloCR", QStringLiteral("C.R.    NºApuestas"));
    lstCR = Nuevo<QListWidget>(this, "lstCR");
    // MultiSelection lets each click toggle one line without clearing the others, so several
    // coefficients can be added up.
    lstCR->setSelectionMode(QAbstractItemView::MultiSelection);
    // A fixed-width font, so the padded columns of ComponerLista line up in characters. The
    // heading uses the same font to match.
    lstCR->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblRotuloCR->setFont(lstCR->font());
    // Its lines are laid out to its width (ComponerLista); the heading's text
    // starts where theirs does. The scroll bar is always there, so the width
    // the lines have does not change when the list fills.
    lstCR->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCR->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The width is 30 digit widths plus the text margin and the frame on both sides, plus the
    // scroll bar, which is always shown.
    lstCR->setMinimumWidth(lstCR->fontMetrics().horizontalAdvance(QString(CARACTERES_LISTA, QLatin1Char('0')))
                           + 2 * MargenTextoLista(lstCR) + 2 * lstCR->frameWidth()
                           + lstCR->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstCR));
    // Indents the heading by the list's frame and text margin, so its words sit over the columns.
    lblRotuloCR->setIndent(lstCR->frameWidth() + MargenTextoLista(lstCR));
    lblTitApuestasCR = Etiqueta(this, "lblTitApuestasCR", QStringLiteral("Apuestas:"));
    lblApuestasSeleccionadasCR = Etiqueta(this, "lblApuestasSeleccionadasCR", QStringLiteral("0"));
    // The selected bets reach every bet of the file: the room of that count
    // is kept from the opening, the figure right-aligned in it, so the
    // caption beside it stays put as the selection grows.
    lblApuestasSeleccionadasCR->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReservarAnchoEtiqueta(lblApuestasSeleccionadasCR,
                          {CuentaMasAncha(lblApuestasSeleccionadasCR->fontMetrics(), MAX_LINEAS_FICHERO_APUESTAS)});
    cmdCalcular = boton("cmdCalcular", QStringLiteral("&Calcular"));
    cmdGuardarApuestasCR = boton("cmdGuardarApuestasCR", QStringLiteral("&Guardar"));
    cmdVolver = boton("cmdVolver", QStringLiteral("&Volver"));

    // The wait panel of a computation or a save, with its stop.
    picVentanaEspera = Nuevo<QFrame>(this, "picVentanaEspera");
    picVentanaEspera->setFrameShape(QFrame::StyledPanel);
    // The title is rewritten for each job, "Calculando" in Calcular and "Guardando" in
    // GuardarApuestasCR.
    lbltituloProgress = Etiqueta(picVentanaEspera, "lbltituloProgress", QStringLiteral("Guardando por favor espere ..."));
    picFondoProgressBar = Nuevo<QFrame>(picVentanaEspera, "picFondoProgressBar");
    lblProgressBar = Nuevo<QProgressBar>(picFondoProgressBar, "lblProgressBar");
    // The bar has no text and fills its background frame through a margin-free layout.
    lblProgressBar->setTextVisible(false);
    auto* barra = new QVBoxLayout(picFondoProgressBar);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->addWidget(lblProgressBar);
    // The stop button is a child of the wait panel and not in the Controles list, so it stays
    // usable while the other controls are disabled.
    cmdDetener = Nuevo<QPushButton>(picVentanaEspera, "cmdDetener");
    cmdDetener->setText(QStringLiteral("&Detener"));
    cmdDetener->setAutoDefault(false);
    auto* espera = new QHBoxLayout(picVentanaEspera);
    espera->setContentsMargins(4, 2, 4, 2); // about the height of the buttons it stands in for
    espera->addWidget(lbltituloProgress);
    espera->addWidget(picFondoProgressBar, 1);
    espera->addWidget(cmdDetener);

    // Row 0 holds the file line across three columns, row 1 the two tables and the list, and row 2
    // the footer. Only the list's column stretches.
    auto* g = new QGridLayout(this);
    auto* fichero = new QHBoxLayout;
    fichero->addWidget(lblTitFichero);
    fichero->addWidget(txtFicheroASCII, 1);
    fichero->addWidget(cmdDesdeFichero);
    fichero->addWidget(lblTitApuestas);
    fichero->addWidget(txtApuCargadas);
    g->addLayout(fichero, 0, 0, 1, 3);
    g->addWidget(apostados_.marco, 1, 0);
    g->addWidget(reales_.marco, 1, 1);
    auto* lista = new QVBoxLayout;
    lista->addWidget(lblRotuloCR);
    lista->addWidget(lstCR, 1);
    auto* total = new QHBoxLayout;
    total->addWidget(lblTitApuestasCR);
    total->addWidget(lblApuestasSeleccionadasCR, 1);
    lista->addLayout(total);
    g->addLayout(lista, 1, 2);
    // The wait panel takes the buttons' place while it shows (they are
    // disabled meanwhile), so the window keeps its shape.
    auto* filaBotones = new QWidget(this);
    auto* botones = new QHBoxLayout(filaBotones);
    botones->setContentsMargins(0, 0, 0, 0);
    botones->addStretch();
    botones->addWidget(cmdCalcular);
    botones->addWidget(cmdGuardarApuestasCR);
    botones->addWidget(cmdVolver);
    // Page 0 is the button row and page 1 the wait panel; MostrarEspera switches between them.
    pie_ = new QStackedLayout;
    pie_->addWidget(filaBotones);
    pie_->addWidget(picVentanaEspera);
    g->addLayout(pie_, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);

    connect(cmdDesdeFichero, &QToolButton::clicked, this, &frmCoeficienteRentabilidad::DesdeFichero);
    connect(cmdCalcular, &QPushButton::clicked, this, &frmCoeficienteRentabilidad::Calcular);
    connect(cmdGuardarApuestasCR, &QPushButton::clicked, this, &frmCoeficienteRentabilidad::GuardarApuestasCR);
    connect(cmdVolver, &QPushButton::clicked, this, &frmCoeficienteRentabilidad::Volver);
    // A Stop is taken when pressed: one held until its release could come
    // after the file it was to keep had been replaced.
    connect(cmdDetener, &QPushButton::pressed, this, [this] { detenido_ = VERDADERO; });
    // Every change in the selection recounts the selected bets.
    connect(lstCR, &QListWidget::itemSelectionChanged, this, &frmCoeficienteRentabilidad::ActualizarSeleccion);

    // Every real share starts at "12,25".
    for (int i = 0; i < 49; ++i)
        reales_.cajas[i]->setText(QStringLiteral("12,25"));
    // Each entry pairs an object name with its key in the language file; the empty name stands for
    // the window's own caption. cmdDesdeFichero appears twice, once for its tooltip and once for
    // its caption.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"lblTitFichero", "TitFichero.caption"},
        {"lblTitApuestas", "TitApuestas.caption"},
        {"cmdDesdeFichero", "DesdeFichero.ToolTipText"},
        {"fraPorcentajesApostados", "PorcentajesApostados.caption"},
        {"fraPorcentajesReales", "PorcentajesReales.caption"},
        {"imgAbrirPorcentajesApostados", "AbrirPorcentajesApostados.ToolTipText"},
        {"imgAbrirPorcentajesReales", "AbrirPorcentajesReales.ToolTipText"},
        {"imgGuardarPorcentajesApostados", "GuardarPorcentajesApostados.ToolTipText"},
        {"imgGuardarPorcentajesReales", "GuardarPorcentajesReales.ToolTipText"},
        {"imgINIPorcentajesApostados", "INIPorcentajesApostados.ToolTipText"},
        {"imgINIPorcentajesReales", "INIPorcentajesReales.ToolTipText"},
        {"lblRotuloCR", "RotuloCR.caption"},
        {"lblTitApuestasCR", "TitApuestasCR.caption"},
        {"cmdCalcular", "Calcular.caption"},
        {"cmdGuardarApuestasCR", "GuardarApuestasCR.caption"},
        {"cmdVolver", "Volver.caption"},
        {"cmdDetener", "Detener.caption"},
        {"lbltituloProgress", "tituloProgress.caption"},
        {"cmdDesdeFichero", "DesdeFichero.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FCOEFICIENTERENTABILIDAD"), idioma_, entradas);
    // Stored after translation so every later heading is built from the translated text.
    rotuloCR_ = lblRotuloCR->text();
    // Rebuilds the heading for an empty list, which puts its columns at their minimum widths.
    BorrarLista();
}

void frmCoeficienteRentabilidad::MostrarEspera(bool si)
{
    // Only the visible page changes; the controls' enabled state is set separately by Controles.
    pie_->setCurrentIndex(si ? 1 : 0);
}

void frmCoeficienteRentabilidad::CrearTabla(Tabla& t, bool apostados)
{
    // Object names are a base plus the table's suffix and the number's index, for example
    // "txtPorcentajesReales48". These match the names in the translation entries.
    const char* sufijo = apostados ? "Apostados" : "Reales";
    const auto nombre = [sufijo](const char* base) { return QByteArray(QByteArray(base) + sufijo); };
    t.marco = Nuevo<QGroupBox>(this, nombre("fraPorcentajes").constData());
    t.marco->setTitle(apostados ? QStringLiteral("Porcentajes Probabilidad Apostada") : QStringLiteral("Porcentajes Probabilidad Real"));
    auto* rejilla = new QGridLayout;
    for (int i = 0; i < 49; ++i) {
        const QByteArray n = QByteArray::number(i);
        // The number labels of the second table carry its name, so every
        // control of the window has a name of its own.
        t.etiquetas[i] = Etiqueta(t.marco, QByteArray(QByteArray(apostados ? "lblNumeroFINAL" : "lblNumeroFINALReales") + n).constData(),
                                  QString::number(i + 1));
        t.cajas[i] = Nuevo<QLineEdit>(t.marco, QByteArray(QByteArray("txtPorcentajes") + sufijo + n).constData());
        // Five characters at most, such as "12,25" or "99999".
        t.cajas[i]->setMaxLength(5);
        // Wide enough for any five characters the box takes ("12,25",
        // "99999"), so no share reads as a smaller one.
        t.cajas[i]->setFixedWidth(AnchoCajaParaCifras(t.cajas[i], 5));
        t.cajas[i]->setAlignment(Qt::AlignRight);
        if (apostados)
            t.cajas[i]->setText(QString::fromLatin1(APOSTADOS_INICIALES[i]));
        InstalarFiltroTecla(t.cajas[i], TECLA_IMPORTE);
        // Places the number's label and box at the spot of number i + 1 on the grid.
        ColocarEnBoleto(rejilla, i + 1, t.etiquetas[i], t.cajas[i]);
    }
    t.abrir = BotonImagen(t.marco, nombre("imgAbrirPorcentajes").constData(), QStyle::SP_DialogOpenButton, QString(),
                          QStringLiteral("Abrir Fichero de Porcentajes"));
    t.guardar = BotonImagen(t.marco, nombre("imgGuardarPorcentajes").constData(), QStyle::SP_DialogSaveButton, QString(),
                            QStringLiteral("Guardar Fichero de Porcentajes"));
    t.iniciar = BotonImagen(t.marco, nombre("imgINIPorcentajes").constData(), QStyle::SP_DialogResetButton, QString(),
                            QStringLiteral("Inicializar todos los Porcentajes"));
    auto* imagenes = new QHBoxLayout;
    imagenes->addStretch();
    imagenes->addWidget(t.abrir);
    imagenes->addWidget(t.guardar);
    imagenes->addWidget(t.iniciar);
    auto* marco = new QVBoxLayout(t.marco);
    marco->addLayout(rejilla);
    marco->addLayout(imagenes);
    // These lambdas capture the table by reference. It is a member of the dialog, so it lives as
    // long as the buttons do.
    connect(t.abrir, &QToolButton::clicked, this, [this, &t] { AbrirTabla(t); });
    connect(t.guardar, &QToolButton::clicked, this, [this, &t] { GuardarTabla(t); });
    // Sets all 49 boxes to "0". In the staked table this makes Calcular refuse until every share
    // there is changed, since a staked 0 is rejected.
    connect(t.iniciar, &QToolButton::clicked, this, [&t] {
        for (QLineEdit* c : t.cajas)
            c->setText(QStringLiteral("0"));
    });
}

QString frmCoeficienteRentabilidad::M(const char* defecto, const char* clave) const
{
    // Returns the message for `clave` in the window's language, or `defecto`.
    return MensajeEnIdioma(defecto, clave, idioma_);
}

void frmCoeficienteRentabilidad::Controles(bool habilitados)
{
    // The wait panel's stop button is not in this list, so a job can still be stopped while these
    // controls are off.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdVolver, cmdGuardarApuestasCR, cmdCalcular, txtFicheroASCII,
                                                      cmdDesdeFichero, apostados_.marco, reales_.marco, lstCR})
        w->setEnabled(habilitados);
}

void frmCoeficienteRentabilidad::BorrarLista()
{
    // Empties the list together with its per-entry counts and the bet-to-entry map, so the three
    // stay the same length.
    lstCR->clear();
    ApuestasPorCR.clear();
    entradaDeApuesta_.clear();
    lblRotuloCR->setText(ComponerLista(rotuloCR_, {}).cabecera);
    lblApuestasSeleccionadasCR->setText(QStringLiteral("0"));
}

// Asks for one bet file, imports it with progress and a stop, and shows its count or its message.
void frmCoeficienteRentabilidad::DesdeFichero()
{
    PrepararAbrirApuestas(this, M("Abrir Fichero", "FDIALOGOS0020"), idioma_).DialogoMultiple = 0; // one file at a time
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty())
        return;
    // Read before BorrarLista empties the list; it decides whether to recompute at the end.
    const bool habiaLista = lstCR->count() > 0;

    Controles(false);
    txtApuCargadas->setText(QStringLiteral("0"));
    // Shows the name after the last '/' or '\'. With neither, lastIndexOf gives -1 and the whole
    // path is shown.
    txtFicheroASCII->setText(ruta.mid(std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\'))) + 1));
    txtFicheroASCII->setToolTip(ruta);
    std::vector<int32_t> contador;
    ResultadoImportacion r;
    {
        // The flag is cleared before each job, so a stop from an earlier job does not carry over.
        detenido_ = FALSO;
        // The block ends the busy lock and the host before the controls are enabled again.
        TrabajoEnCurso bloqueo(this);
        AnfitrionVentana anfitrion(&detenido_);
        // Shows the running count of bets read while importing.
        anfitrion.AlAvance([this](long long hecho, long long) { txtApuCargadas->setText(AgruparDigitos(hecho)); });
        r = ImportarFicheroApuestas(ruta, ApuestasCR, contador, nullptr, 6, 49, true, 0, &anfitrion,
                                    [this](const QString& defecto, const QString& clave) { return TraducirMensaje(defecto, clave, idioma_); });
    }
    Controles(true);
    // On failure the count is 0 and the matrix is emptied, so Calcular refuses with its "no file"
    // message.
    cargadas_ = r.Correcto() ? r.apuestas : 0;
    if (!r.Correcto())
        ApuestasCR.Borrar();
    txtApuCargadas->setText(AgruparDigitos(cargadas_));
    // An error is shown as an error box and a warning as a warning message; other outcomes show
    // nothing.
    if (r.tipo == ResultadoImportacion::Tipo::Error)
        MostrarErrorVentana(this, r.mensaje);
    else if (r.tipo == ResultadoImportacion::Tipo::Aviso)
        ServicioMensajes::Mostrar(this, r.mensaje, QMessageBox::Warning);
    // The list described the bets of the earlier file: it follows the new one.
    BorrarLista();
    // Recomputes only when a list was showing and the new file has bets, so the list follows the
    // file without a second click.
    if (habiaLista && cargadas_ > 0)
        Calcular();
}

std::optional<std::vector<int64_t>> frmCoeficienteRentabilidad::LeerTabla(const Tabla& t, bool apostados)
{
    // Index n holds number n and index 0 stays 0, so the arrays can be indexed directly by number.
    std::vector<int64_t> valores(50, 0); // in ten-thousandths, exact
    // Shows the message with the number's index, then yields nullopt, which converts to the empty
    // optional.
    const auto error = [&](int n, const QString& texto) {
        MostrarErrorVentana(this, M("ERROR EN NUMERO ", "FPRINCIPAL0129") + QString::number(n) + texto);
        return std::nullopt;
    };
    // A first pass over all 49 boxes, so any blank box is reported before any box that is not a
    // number. If box 3 is "abc" and box 10 is blank, box 10 is the one reported.
    for (int n = 1; n <= 49; ++n) {
        const QString texto = t.cajas[n - 1]->text().trimmed();
        if (texto.isEmpty())
            return apostados ? error(n, M(": EL % ESTA EN BLANCO (% APOSTADOS)", "FPRINCIPAL0130"))
                             : error(n, M(": EL % ESTA EN BLANCO (% REALES)", "FPRINCIPAL0131"));
    }
    for (int n = 1; n <= 49; ++n) {
        const auto v = DiezmilesimasPorcentaje(t.cajas[n - 1]->text().trimmed());
        if (!v)
            return apostados ? error(n, M(": EL % NO ES UN NUMERO (% APOSTADOS)", "FPRINCIPAL0941"))
                             : error(n, M(": EL % NO ES UN NUMERO (% REALES)", "FPRINCIPAL0942"));
        // A share of 0 staked would divide by zero.
        if (apostados && *v == 0)
            return error(n, M(": EL % APOSTADO NO PUEDE SER 0", "FPRINCIPAL0943"));
        // Stored in ten-thousandths of a percent, as DiezmilesimasPorcentaje returns it.
        valores[static_cast<std::size_t>(n)] = *v;
    }
    return valores;
}

std::optional<std::vector<int64_t>> frmCoeficienteRentabilidad::LeerPorcentajesApostados() { return LeerTabla(apostados_, true); }
std::optional<std::vector<int64_t>> frmCoeficienteRentabilidad::LeerPorcentajesReales() { return LeerTabla(reales_, false); }

void frmCoeficienteRentabilidad::Calcular()
{
    // A failed or missing load leaves cargadas_ at 0.
    if (cargadas_ == 0) {
        ServicioMensajes::Mostrar(this, M("No hay ningún fichero de apuestas cargado", "FPRINCIPAL0136"), QMessageBox::Warning);
        return;
    }
    // The staked table is checked before the real one, so only the first failing table shows a
    // message.
    const auto apostados = LeerPorcentajesApostados();
    if (!apostados)
        return;
    const auto reales = LeerPorcentajesReales();
    if (!reales)
        return;

    ResultadoCoeficientes r;
    {
        detenido_ = FALSO;
        Controles(false);
        lbltituloProgress->setText(M("Calculando ...", "FPRINCIPAL0944"));
        MostrarEspera(true);
        TrabajoEnCurso bloqueo(this);
        AnfitrionVentana anfitrion(&detenido_);
        // Progress is scaled to 0..1000 so that large counts fit the bar's int range. For example,
        // 3,000,000 of 12,000,000 gives 250; a total of 0 shows 0.
        anfitrion.AlAvance([this](long long hecho, long long total) {
            lblProgressBar->setMaximum(1000);
            lblProgressBar->setValue(total > 0 ? static_cast<int>(hecho * 1000 / total) : 0);
        });
        // The rows, their count, and both tables indexed by number 1..49.
        r = CalcularCoeficientes(ApuestasCR.DatosFilas(), static_cast<std::size_t>(cargadas_), reales->data(), apostados->data(),
                                 &anfitrion);
        MostrarEspera(false);
        Controles(true);
    }
    // The list is emptied even after a stop; a stopped computation leaves it empty.
    BorrarLista();
    if (r.detenido)
        return;
    // Kept for GuardarApuestasCR: for each loaded bet, the index of its entry and so of its line.
    entradaDeApuesta_ = std::move(r.entradaDeApuesta);
    const ListaCoeficientes l = ComponerLista(rotuloCR_, r.entradas);
    lblRotuloCR->setText(l.cabecera);
    for (qsizetype e = 0; e < l.lineas.size(); ++e) {
        auto* item = new QListWidgetItem(l.lineas[e], lstCR);
        item->setToolTip(l.completos[e]);
        // Each line's bet count is stored at the same index as the line.
        ApuestasPorCR.push_back(r.entradas[static_cast<std::size_t>(e)].apuestas);
    }
}

void frmCoeficienteRentabilidad::ActualizarSeleccion()
{
    // Sums the counts of the selected lines. Only lines that have a stored count are added.
    int64_t total = 0;
    for (int e = 0; e < lstCR->count(); ++e)
        if (lstCR->item(e)->isSelected() && e < static_cast<int>(ApuestasPorCR.size()))
            total += ApuestasPorCR[static_cast<std::size_t>(e)];
    lblApuestasSeleccionadasCR->setText(AgruparDigitos(total));
}

void frmCoeficienteRentabilidad::GuardarApuestasCR()
{
    if (lstCR->count() == 0) {
        MostrarErrorVentana(this, M("ANTES DE GUARDAR LAS APUESTAS HAY QUE CALCULAR LOS COEFICIENTES DE RENTABILIDAD", "FPRINCIPAL0132"));
        return;
    }
    // Marks the selected entries by their line index.
    std::vector<char> elegida(ApuestasPorCR.size(), 0);
    int64_t total = 0;
    for (int e = 0; e < lstCR->count(); ++e)
        if (lstCR->item(e)->isSelected()) {
            elegida[static_cast<std::size_t>(e)] = 1;
            total += ApuestasPorCR[static_cast<std::size_t>(e)];
        }
    // A total of 0 means either no line is selected or only lines with 0 bets are selected.
    if (total == 0) {
        MostrarErrorVentana(this, M("ERROR: TIENE QUE SELECCIONAR ALGUN COEFICIENTE DE RENTABILIDAD CON APUESTAS, HAY 0 SELECCIONADAS",
                                    "FPRINCIPAL0133"));
        return;
    }
    const QString ruta = ElegirRutaGuardar(this, FiltroFicherosApuestas(idioma_) + FiltroTodosLosArchivos(idioma_),
                                           M("Guardar Apuestas", "FDIALOGOS0008"), QString(),
                                           QStringLiteral(".txt"), idioma_);
    if (ruta.isEmpty())
        return;
    std::vector<uint8_t> filas;
    // Six numbers per bet, one byte each.
    filas.reserve(static_cast<std::size_t>(total) * 6);
    // Walks the bets in the loaded order and copies the six numbers of each bet whose entry is
    // selected, so the file keeps the loaded order.
    for (std::size_t i = 0; i < entradaDeApuesta_.size(); ++i)
        if (elegida[entradaDeApuesta_[i]])
            filas.insert(filas.end(), ApuestasCR.DatosFilas() + 6 * i, ApuestasCR.DatosFilas() + 6 * i + 6);

    detenido_ = FALSO;
    Controles(false);
    lbltituloProgress->setText(M("Guardando por favor espere ...", "FPRINCIPAL0945"));
    MostrarEspera(true);
    // The saver receives the stop flag, the bar and the stop button, and returns whether it
    // finished, was stopped or was stopped too late.
    const ResultadoGuardarApuestas r = GuardarApuestasSeis(this, ruta, filas, estado_, &detenido_, lblProgressBar, cmdDetener);
    MostrarEspera(false);
    Controles(true);
    // A late stop gets an explanatory message and a plain stop gets none; only a failure that was
    // not a stop shows an error.
    if (r.detenidoTarde)
        ServicioMensajes::Mostrar(this, TextoDetenerTardio(ruta, idioma_), QMessageBox::Information);
    else if (!r.correcto && !r.detenido)
        MostrarErrorVentana(this, M("ERROR AL GUARDAR EL FICHERO", "FPRINCIPAL0012") + QLatin1Char('\n') + r.error);
}

void frmCoeficienteRentabilidad::AbrirTabla(Tabla& t)
{
    // Each read field is checked with PorcentajeDecimal, and each accepted value goes into box n -
    // 1 for number n.
    AbrirFicheroPorcentajes(
        this, [](int, const QString& campo) { return PorcentajeDecimal(campo); }, M("ERROR AL ABRIR LOS PORCENTAJES", "FPRINCIPAL0134"),
        idioma_, [&t](int n, const QString& valor) { t.cajas[n - 1]->setText(valor); });
}

void frmCoeficienteRentabilidad::GuardarTabla(const Tabla& t)
{
    // Every box is checked before any file is touched.
    ValoresPorcentajes valores;
    for (int n = 1; n <= 49; ++n) {
        const QString texto = t.cajas[n - 1]->text().trimmed();
        const auto v = PorcentajeDecimal(texto);
        if (!v) {
            MostrarErrorVentana(this, M("ERROR AL GUARDAR LOS PORCENTAJES", "FPRINCIPAL0135") + QStringLiteral(" (") +
                                          M("ERROR EN NUMERO ", "FPRINCIPAL0129") + QString::number(n) + QStringLiteral(": '") + texto +
                                          QStringLiteral("')"));
            return;
        }
        // Index n holds number n, as in LeerTabla.
        valores[n] = *v;
    }
    GuardarFicheroPorcentajes(this, valores, idioma_);
}

void frmCoeficienteRentabilidad::Volver()
{
    // Lets closeEvent pass the close that accept starts.
    saliendo_ = true;
    accept();
}

void frmCoeficienteRentabilidad::closeEvent(QCloseEvent* e)
{
    if (saliendo_) {
        QDialog::closeEvent(e);
        return;
    }
    // Without saliendo_ set, the close is ignored and the window stays open.
    e->ignore(); // the title bar's close is refused; Volver leaves
}

// Empty, so Escape, which calls reject in a QDialog, does not close the window either.
void frmCoeficienteRentabilidad::reject() {}
