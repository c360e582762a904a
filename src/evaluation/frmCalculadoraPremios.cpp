/*
 * A modal prize calculator. For each of five prize categories the player types a number of winners
 * and a prize; the window sums them exactly in cents and shows the total and its return on the
 * bets passed in, red when the return's bajoCien flag holds and green otherwise. A second panel
 * holds an official draw, which can be filled from a configured results service, from an XML file
 * or by hand, and saved back to XML. Its winning combination can be checked and written into the
 * shared EstadoTrabajo before the window closes. The constructor builds every control before
 * Cargar fills them, and CalcularRentabilidad runs again after each edit, game change, reset or
 * load. A report of both tables goes to a text file that is then opened in the editor.
 */
#include "evaluation/frmCalculadoraPremios.h"

#include "basefile/DocumentoXML.h"
#include "core/AgruparDigitos.h"
#include "core/LeerEntero.h"
#include "evaluation/InformeTexto.h"
#include "io/CarpetaPrograma.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/AbrirEnEditor.h"
#include "ui/ServicioMensajes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

// The five category captions, in the order of every five-element array in the window, so index 0
// is the top prize row; they head both the grid rows and the report rows.
const char* const FILAS[5] = {"De 6 :", "De 5+C :", "De 5 :", "De 4 :", "De 3 :"};
const QColor ROJO(0xFF, 0, 0);
const QColor VERDE(0, 0x80, 0);

// A locale mark is taken only when it is a single ASCII character, so the cast to char loses no
// bits; a multi-character or non-ASCII separator falls back to `defecto`.
char Marca(const QString& s, char defecto) { return s.size() == 1 && s[0].unicode() < 128 ? static_cast<char>(s[0].unicode()) : defecto; }

// Both reading (LeerImporte) and writing (Importe) take their marks from here, with comma and
// point as the fallbacks when the locale's marks don't fit in one ASCII character.
char Decimal() { return Marca(QLocale().decimalPoint(), ','); }
char Grupo() { return Marca(QLocale().groupSeparator(), '.'); }

// "#,##0.00" in the user's locale, from exact cents.
QString Importe(__int128 centimos)
{
    // Works on the magnitude and puts the sign in front, so the cents come from a non-negative
    // remainder. For example, -123456 cents gives "-", the grouped 1234, the decimal mark and
    // "56". For 5 cents the whole part is 0 and the cents are padded to "05".
    const bool negativo = centimos < 0;
    const __int128 a = negativo ? -centimos : centimos;
    return (negativo ? u"-"_s : QString()) + AgruparDigitosAnchos(a / 100) + QLatin1Char(Decimal()) +
           QStringLiteral("%1").arg(static_cast<int>(a % 100), 2, 10, QLatin1Char('0'));
}

std::optional<__int128> LeerImporte(const QString& texto)
{
    // Qt's toLatin1 turns any character outside Latin-1 into '?', which reaches the parser as
    // ordinary text.
    const QByteArray b = texto.toLatin1();
    // The amount comes back in micro-units, not cents; cmd6R_Click divides by MICROS_POR_EURO /
    // 100 before handing it to Importe.
    return LeerImporteMicros(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), Decimal(), Grupo());
}

std::optional<int64_t> LeerAcertantes(const QString& texto)
{
    // The winners text is trimmed first, and the bounds 0..INT32_MAX keep it within a 32-bit
    // count.
    const QByteArray b = texto.trimmed().toLatin1();
    return LeerEntero(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), 0, INT32_MAX);
}

// The largest figures the results show, from the calculator's own
// arithmetic: 2.147.483.647 winners (a 32-bit count) in every row, each of a
// prize of as many nines as its box takes, and that total returned on the
// least stake there is, one bet of Bonoloto.
struct CifrasMayores {
    QString total, porcentaje;
};

CifrasMayores CalcularCifrasMayores()
{
    std::array<FilaPremio, 5> filas;
    // Every row gets the most winners a count allows and a prize of CIFRAS_IMPORTE nines, the
    // longest text the calculator's prize boxes accept through setMaxLength.
    for (FilaPremio& f : filas) f = {INT32_MAX, LeerImporte(QString(CIFRAS_IMPORTE, u'9'))};
    // If the sum yields no value, 0 is used instead.
    const __int128 total = SumarPremiosCentimos(filas).value_or(0);
    // One bet with the Bonoloto flag set is the least stake described above. The total goes
    // through Importe, so the sample carries the same separators the box will show.
    return {Importe(total), AgruparDigitosAnchos(zephalin::CalcularRentabilidad(total, 1, true).entero) + u"%"_s};
}

// A result box is as wide as the widest figure of its longest value from the
// start: however far the figures grow, none is cut or drawn smaller and the
// box stays where the player saw it.
void AnchoResultado(QLineEdit* caja, const QString& mayor)
{
    // The width is measured from the font's widest digits for a string of this length, not from
    // the sample's own characters, so no later figure of equal length can outgrow the box.
    caja->setFixedWidth(AnchoCajaParaTexto(caja, CifrasMasAnchas(caja->fontMetrics(), mayor)));
}

// Every text box of the window is built here: named so it can be found by name, right-aligned for
// figures, and of fixed width, 90 unless a width is given.
QLineEdit* Caja(QWidget* padre, const QString& nombre, const QString& texto, int ancho = 90)
{
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(nombre);
    c->setFixedWidth(ancho);
    c->setAlignment(Qt::AlignRight);
    return c;
}



} // namespace

// The order matters: Cargar writes into controls that CrearControles must already have made.
// apuestas_ is the number of bets the return is measured against.
frmCalculadoraPremios::frmCalculadoraPremios(EstadoTrabajo& estado, int32_t apuestas, const std::array<QString, 5>& acertantes,
                                             QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), apuestas_(apuestas)
{
    setObjectName(u"frmCalculadoraPremios"_s);
    setWindowTitle(u"Calculadora de Premios"_s);
    setModal(true);
    CrearControles();
    Cargar(acertantes);
}

frmCalculadoraPremios::~frmCalculadoraPremios() = default;

// The report always goes under this one fixed name, which cmdVerInformePremios_Click hands to
// EscribirInformeTexto.
QString frmCalculadoraPremios::NombreFicheroInforme() { return u"ZEPHALIN_PREMIOS.txt"_s; }

// Every error message of the window is routed through here.
void frmCalculadoraPremios::Error(const QString& texto) { MostrarErrorVentana(this, texto); }

// Builds three blocks and then wires the signals. The prize grid has titles in rows 0-1, the five
// categories in rows 2-6, the total in row 7, the return in row 8, and the game and 6+R in row 9.
// Below it come a row of image buttons and then the official draw panel.
void frmCalculadoraPremios::CrearControles()
{
    auto* raiz = new QVBoxLayout(this);
    auto* tabla = new QGridLayout();
    raiz->addLayout(tabla);
    tabla->addWidget(Etiqueta(this, "lbltitulo2", u"Premios Sorteo"_s), 0, 1, 1, 2);
    tabla->addWidget(Etiqueta(this, "Label11", u"Acertantes     Premios"_s), 1, 1, 1, 2);
    tabla->addWidget(Etiqueta(this, "lbltitulo0", u"Calculadora"_s), 0, 3, 1, 2);
    tabla->addWidget(Etiqueta(this, "Label5", u"Aciertos       Premios"_s), 1, 3, 1, 2);
    // Columns 1-2 hold the draw's winners and prizes, columns 3-4 the calculator's. Only the
    // calculator boxes get key filters and recalculation, and only they are summed.
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* fila = Etiqueta(this, "", QString::fromLatin1(FILAS[i]));
        fila->setObjectName(u"Label1"_s + QString::number(i));
        tabla->addWidget(fila, 2 + i, 0);
        txtSorteoAciertos[k] = Caja(this, u"txtSorteoAciertos"_s + QString::number(i), u"0"_s);
        txtSorteoPremios[k] = Caja(this, u"txtSorteoPremios"_s + QString::number(i), u"0"_s, 110);
        txtCalculadoraAciertos[k] = Caja(this, u"txtCalculadoraAciertos"_s + QString::number(i), u"0"_s);
        txtCalculadoraPremios[k] = Caja(this, u"txtCalculadoraPremios"_s + QString::number(i), u"0"_s);
        tabla->addWidget(txtSorteoAciertos[k], 2 + i, 1);
        tabla->addWidget(txtSorteoPremios[k], 2 + i, 2);
        tabla->addWidget(txtCalculadoraAciertos[k], 2 + i, 3);
        tabla->addWidget(txtCalculadoraPremios[k], 2 + i, 4);
        InstalarFiltroTecla(txtCalculadoraAciertos[k], 1);
        InstalarFiltroTecla(txtCalculadoraPremios[k], 4);
        // Every amount this box holds sums exactly (see CalculoPremios.h),
        // and all of it shows.
        txtCalculadoraPremios[k]->setMaxLength(CIFRAS_IMPORTE);
        // The width follows the allowed digit count, so a full box shows every figure.
        txtCalculadoraPremios[k]->setFixedWidth(AnchoCajaParaCifras(txtCalculadoraPremios[k], CIFRAS_IMPORTE));
        // Leaving a box (or Enter in it) works the figures out again.
        for (QLineEdit* c : {txtCalculadoraAciertos[k], txtCalculadoraPremios[k]}) {
            // The event filter sends each FocusOut to eventFilter, and editingFinished covers
            // Enter. Both may fire for one edit; that is harmless, because CalcularRentabilidad
            // only rewrites the results from the boxes.
            c->installEventFilter(this);
            connect(c, &QLineEdit::editingFinished, this, [this] { CalcularRentabilidad(); });
        }
    }
    // The initial "0,00" and "0%" are replaced at once by the CalcularRentabilidad call in Cargar.
    // Both boxes are read-only because they only show results.
    txtPremiosTOTAL = Caja(this, u"txtPremiosTOTAL"_s, u"0,00"_s);
    txtPremiosTOTAL->setReadOnly(true);
    txtPorcentajeTOTAL = Caja(this, u"txtPorcentajeTOTAL"_s, u"0%"_s);
    txtPorcentajeTOTAL->setReadOnly(true);
    // The widths are fixed here from the largest figures the calculator can produce.
    const CifrasMayores mayores = CalcularCifrasMayores();
    AnchoResultado(txtPremiosTOTAL, mayores.total);
    AnchoResultado(txtPorcentajeTOTAL, mayores.porcentaje);
    cboTipoJuego = Nuevo<QComboBox>(this, "cboTipoJuego");
    // Index 0 is Primitiva and index 1 is Bonoloto. CalcularRentabilidad passes index 1 as its
    // Bonoloto flag, and cboTipoJuego_Click shows 6+R only at index 0, so reordering the items
    // changes both.
    cboTipoJuego->addItems({u"Primitiva"_s, u"Bonoloto"_s});
    // The total and the return each have a whole row below the prizes, their
    // figures ending under the prizes'.
    tabla->addWidget(txtPremiosTOTAL, 7, 0, 1, 5, Qt::AlignRight);
    tabla->addWidget(txtPorcentajeTOTAL, 8, 0, 1, 5, Qt::AlignRight);
    // The room the window has beyond what the boxes need goes to the
    // captions' column, as it always has.
    tabla->setColumnStretch(0, 1);
    tabla->addWidget(Etiqueta(this, "lblTitTipoJuego", u"Tipo de Juego :"_s), 9, 0);
    tabla->addWidget(cboTipoJuego, 9, 1, 1, 2);
    cmd6R = BotonEvaluacion(this, "cmd6R", u"6+R"_s);
    tabla->addWidget(cmd6R, 9, 3);

    auto* imagenes = new QHBoxLayout();
    cmdIniSorteos = ImagenEvaluacion(this, "cmdIniSorteos", QStyle::SP_DialogResetButton, u"Inicializa los premios del sorteo"_s);
    cmdCargarPremiosXML = ImagenEvaluacion(this, "cmdCargarPremiosXML", QStyle::SP_DialogOpenButton, u"Abrir Premios Sorteo en formato XML"_s);
    cmdGuardarPremiosXML = ImagenEvaluacion(this, "cmdGuardarPremiosXML", QStyle::SP_DialogSaveButton, u"Guardar Premios Sorteo en formato XML"_s);
    cmdVerInformePremios = ImagenEvaluacion(this, "cmdVerInformePremios", QStyle::SP_FileDialogDetailedView, u"Informe de premios"_s);
    cmdIniCalculadoraPremios = ImagenEvaluacion(this, "cmdIniCalculadoraPremios", QStyle::SP_DialogResetButton, u"Inicializa la calculadora"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdIniSorteos, cmdCargarPremiosXML, cmdGuardarPremiosXML, cmdVerInformePremios})
        imagenes->addWidget(w);
    imagenes->addStretch(1);
    imagenes->addWidget(cmdIniCalculadoraPremios);
    raiz->addLayout(imagenes);

    // The official draw.
    picVentanaEspera = Nuevo<QFrame>(this, "picVentanaEspera");
    picVentanaEspera->setFrameShape(QFrame::Box);
    auto* sorteo = new QGridLayout(picVentanaEspera);
    txtDia = Caja(picVentanaEspera, u"txtDia"_s, u"01"_s, 36);
    txtMes = Caja(picVentanaEspera, u"txtMes"_s, u"01"_s, 36);
    txtAnio = Caja(picVentanaEspera, u"txtAnio"_s, u"2015"_s, 56);
    for (QLineEdit* c : {txtDia, txtMes, txtAnio}) InstalarFiltroTecla(c, 1);
    // Cargar and MostrarSorteo write these boxes zero-padded to exactly these lengths.
    txtDia->setMaxLength(2);
    txtMes->setMaxLength(2);
    txtAnio->setMaxLength(4);
    cboDia = Nuevo<QComboBox>(picVentanaEspera, "cboDia");
    // Index 0, "--", is the no-day entry: Cargar starts on it, and MostrarSorteo falls back to it
    // for a day text it cannot find.
    cboDia->addItems({u"--"_s, u"L"_s, u"M"_s, u"X"_s, u"J"_s, u"V"_s, u"S"_s, u"D"_s});
    txtRecaudacion = Caja(picVentanaEspera, u"txtRecaudacion"_s, u"0"_s, 140);
    txtBote = Caja(picVentanaEspera, u"txtBote"_s, u"0"_s, 140);
    txtCombinacionGanadora = Caja(picVentanaEspera, u"txtCombinacionGanadora"_s, QString(), 300);
    txtCombinacionGanadora->setAlignment(Qt::AlignLeft);
    // "0" here means no draw came from a query. ConsultarSorteo refuses Anterior and Siguiente
    // while it shows, and MostrarSorteo writes it for a draw loaded from a file.
    txtIDSorteo = Caja(picVentanaEspera, u"txtIDSorteo"_s, u"0"_s, 90);
    txtIDSorteo->setReadOnly(true);
    cmdConsultarUltimoSorteo = BotonEvaluacion(picVentanaEspera, "cmdConsultarUltimoSorteo", u"&Datos Ultimo Sorteo"_s);
    cmdConsultarSorteo = BotonEvaluacion(picVentanaEspera, "cmdConsultarSorteo", u"&Consultar por Fecha"_s);
    cmdConsultarSorteoAnterior = BotonEvaluacion(picVentanaEspera, "cmdConsultarSorteoAnterior", u"<"_s);
    cmdConsultarSorteoSiguiente = BotonEvaluacion(picVentanaEspera, "cmdConsultarSorteoSiguiente", u">"_s);
    lblEtiquetaSpanish = Etiqueta(picVentanaEspera, "lblEtiquetaSpanish", u"(Spanish only)"_s);
    lblEtiquetaSpanish->setStyleSheet(u"color: red;"_s);
    cmdIniValoresSorteoActual = ImagenEvaluacion(picVentanaEspera, "cmdIniValoresSorteoActual", QStyle::SP_BrowserReload, QString());
    cmdCogerColumnaGanadora = BotonEvaluacion(picVentanaEspera, "cmdCogerColumnaGanadora", u"Com. Ganadora  :"_s);
    cmdCogerColumnaGanadora->setToolTip(u"Lleva esta combinación al escrutador"_s);
    auto* fecha = new QHBoxLayout();
    for (QWidget* w : std::initializer_list<QWidget*>{txtDia, txtMes, txtAnio}) fecha->addWidget(w);
    fecha->addWidget(Etiqueta(picVentanaEspera, "lblTitDia", u"Día :"_s));
    fecha->addWidget(cboDia);
    fecha->addStretch(1);
    sorteo->addWidget(Etiqueta(picVentanaEspera, "lblTitFecha", u"Fecha Sorteo  :"_s), 0, 0);
    sorteo->addLayout(fecha, 0, 1, 1, 3);
    sorteo->addWidget(Etiqueta(picVentanaEspera, "lblTitRecaudacion", u"Recaudación   :"_s), 1, 0);
    sorteo->addWidget(txtRecaudacion, 1, 1);
    sorteo->addWidget(Etiqueta(picVentanaEspera, "lblTitBote", u"Bote .............. :"_s), 2, 0);
    sorteo->addWidget(txtBote, 2, 1);
    sorteo->addWidget(cmdCogerColumnaGanadora, 3, 0);
    sorteo->addWidget(txtCombinacionGanadora, 3, 1, 1, 3);
    auto* consultas = new QHBoxLayout();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdConsultarUltimoSorteo, cmdConsultarSorteoAnterior, txtIDSorteo,
                                                      cmdConsultarSorteoSiguiente, cmdConsultarSorteo, cmdIniValoresSorteoActual,
                                                      lblEtiquetaSpanish})
        consultas->addWidget(w);
    sorteo->addLayout(consultas, 4, 0, 1, 4);
    Label20 = Etiqueta(picVentanaEspera, "Label20",
                       u"Compruebe siempre los datos oficiales en la web del operador de la lotería del Estado."_s);
    Label20->setWordWrap(true);
    sorteo->addWidget(Label20, 5, 0, 1, 4);
    raiz->addWidget(picVentanaEspera);

    auto* botones = new QHBoxLayout();
    cmdVolver = BotonEvaluacion(this, "cmdVolver", u"&Volver"_s);
    botones->addStretch(1);
    botones->addWidget(cmdVolver);
    raiz->addLayout(botones);

    // QComboBox::activated fires only on a user's choice, never on setCurrentIndex, so Cargar and
    // MostrarSorteo call cboTipoJuego_Click themselves after changing the game.
    connect(cboTipoJuego, &QComboBox::activated, this, [this] { cboTipoJuego_Click(); });
    connect(cmd6R, &QPushButton::clicked, this, [this] { cmd6R_Click(); });
    connect(cmdCogerColumnaGanadora, &QPushButton::clicked, this, [this] { cmdCogerColumnaGanadora_Click(); });
    connect(cmdIniCalculadoraPremios, &QToolButton::clicked, this, [this] { cmdIniCalculadoraPremios_Click(); });
    connect(cmdIniSorteos, &QToolButton::clicked, this, [this] { cmdIniSorteos_Click(); });
    // The four query buttons share ConsultarSorteo and differ only in the TipoConsulta they pass.
    connect(cmdConsultarUltimoSorteo, &QPushButton::clicked, this, [this] { ConsultarSorteo(TipoConsulta::Ultimo); });
    connect(cmdConsultarSorteoAnterior, &QPushButton::clicked, this, [this] { ConsultarSorteo(TipoConsulta::Anterior); });
    connect(cmdConsultarSorteoSiguiente, &QPushButton::clicked, this, [this] { ConsultarSorteo(TipoConsulta::Siguiente); });
    connect(cmdConsultarSorteo, &QPushButton::clicked, this, [this] { ConsultarSorteo(TipoConsulta::PorFecha); });
    connect(cmdGuardarPremiosXML, &QToolButton::clicked, this, [this] { cmdGuardarPremiosXML_Click(); });
    connect(cmdCargarPremiosXML, &QToolButton::clicked, this, [this] { cmdCargarPremiosXML_Click(); });
    connect(cmdVerInformePremios, &QToolButton::clicked, this, [this] { cmdVerInformePremios_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

void frmCalculadoraPremios::Cargar(const std::array<QString, 5>& acertantes)
{
    // The calculator's winners come from the caller while its prizes stay "0". The date starts as
    // today's, with no weekday chosen.
    for (std::size_t i = 0; i < 5; ++i) txtCalculadoraAciertos[i]->setText(acertantes[i]);
    cboDia->setCurrentIndex(0);
    const QDate hoy = QDate::currentDate();
    txtAnio->setText(QStringLiteral("%1").arg(hoy.year(), 4, 10, QLatin1Char('0')));
    txtMes->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    txtDia->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    cboTipoJuego->setCurrentIndex(0);
    // Called explicitly because activated does not fire on setCurrentIndex; it already
    // recalculates, so the next line repeats that work.
    cboTipoJuego_Click();
    CalcularRentabilidad();
    // The title-bar close is blocked, which leaves the window to be closed through
    // cmdVolver_Click.
    BloquearBotonCerrar(this, true);
}

std::optional<__int128> frmCalculadoraPremios::SumarPremios() const
{
    std::array<FilaPremio, 5> filas;
    // Each row pairs a winners count with a prize in micro-units. SumarPremiosCentimos returns the
    // total in cents or no value; a row that doesn't parse is passed on as an empty optional.
    for (std::size_t i = 0; i < 5; ++i)
        filas[i] = {LeerAcertantes(txtCalculadoraAciertos[i]->text()), LeerImporte(txtCalculadoraPremios[i]->text())};
    return SumarPremiosCentimos(filas);
}

void frmCalculadoraPremios::CalcularRentabilidad()
{
    // A missing or negative total is shown as 0,00.
    const __int128 total = std::max<__int128>(0, SumarPremios().value_or(0));
    txtPremiosTOTAL->setText(Importe(total));
    const Rentabilidad r = zephalin::CalcularRentabilidad(total, apuestas_, cboTipoJuego->currentIndex() == 1);
    // The colour is kept in a property for ColorPorcentaje and drawn through the style sheet. Both
    // come from the same r.bajoCien, so they always agree.
    txtPorcentajeTOTAL->setProperty("color", r.bajoCien ? ROJO : VERDE);
    txtPorcentajeTOTAL->setStyleSheet(u"color: %1;"_s.arg((r.bajoCien ? ROJO : VERDE).name()));
    txtPorcentajeTOTAL->setText(AgruparDigitosAnchos(r.entero) + u"%"_s);
}

// Cargar has already run CalcularRentabilidad by the end of the constructor, so this property
// holds red or green from then on.
QColor frmCalculadoraPremios::ColorPorcentaje() const { return txtPorcentajeTOTAL->property("color").value<QColor>(); }

void frmCalculadoraPremios::cboTipoJuego_Click()
{
    // 6+R exists only for Primitiva. Recalculating is needed because the return depends on the
    // game.
    cmd6R->setVisible(cboTipoJuego->currentIndex() == 0);
    CalcularRentabilidad();
}

void frmCalculadoraPremios::cmd6R_Click()
{
    // These strings come from the last query, and cmdIniSorteos_Click resets them to "0"; text
    // that cannot be read shows as zero.
    const int64_t acertantes = LeerAcertantes(AcertantesSorteo6R).value_or(0);
    // The amount is in micro-units. Dividing by MICROS_POR_EURO / 100 gives the whole cents
    // Importe takes and drops any fraction of a cent.
    const __int128 importe = LeerImporte(ImportesSorteo6R).value_or(0);
    ServicioMensajes::Mostrar(this,
                              u"Acertantes de 6+R : "_s + AgruparDigitos(acertantes) + u"\r\n"_s + u"Importe premio de 6+R : "_s +
                                  Importe(importe / (MICROS_POR_EURO / 100)),
                              QMessageBox::Warning);
}

void frmCalculadoraPremios::cmdCogerColumnaGanadora_Click()
{
    const QString t = txtCombinacionGanadora->text();
    // A blank box is ignored without an error.
    if (t.trimmed().isEmpty()) return;
    // Six numbers of 1..49, a complementary and a reintegro, or nothing at
    // all: a longer list would run past the draw's table and a piece that is
    // no number has no meaning, so such a text is refused whole.
    const auto entero = [](const QString& s, int minimo, int maximo) {
        const QByteArray b = s.toLatin1();
        return LeerEntero(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), minimo, maximo);
    };
    // The numbers are everything before the complementary's "C".
    const qsizetype c = t.indexOf(u'C');
    // For example, "01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)" keeps the text before "C", loses its
    // blanks, and splits into the six pieces "01" to "06".
    const QStringList piezas = t.left(c < 0 ? t.size() : c).remove(QLatin1Char(' ')).split(QLatin1Char('-'));
    std::vector<uint8_t> numeros;
    for (const QString& p : piezas) {
        const auto n = entero(p, 1, 49);
        // Reading stops at the first piece that is not a number of 1..49. numeros then holds fewer
        // than six, and the check below refuses the text.
        if (!n) break;
        numeros.push_back(static_cast<uint8_t>(*n));
    }
    // Reads up to four characters after the first occurrence of the letter and drops any
    // parentheses and blanks. "C(07)" yields 7 and "R(8)" yields 8; a missing letter yields no
    // value.
    const auto tras = [&](QChar letra) -> std::optional<int64_t> {
        const qsizetype p = t.indexOf(letra);
        if (p < 0) return std::nullopt;
        return entero(t.mid(p + 1, 4).remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed(), 0, 49);
    };
    const auto complementario = tras(u'C');
    const auto reintegro = tras(u'R');
    std::vector<uint8_t> ordenados = numeros;
    std::sort(ordenados.begin(), ordenados.end());
    // A sorted copy finds duplicates, while the state below keeps the numbers in the order typed.
    const bool distintos = std::adjacent_find(ordenados.begin(), ordenados.end()) == ordenados.end();
    // The reintegro is read within 0..49 by `tras` but accepted only up to 9 here. Exactly six
    // pieces are required, and all six must read.
    if (piezas.size() != 6 || numeros.size() != 6 || !distintos || !complementario || !reintegro || *reintegro > 9) {
        Error(u"ERROR: LA COMBINACION GANADORA NO TIENE LA FORMA 01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s);
        return;
    }
    // The vector gets max(TipoK, 6) + 1 zeroed slots. Index 0 stays unused and the numbers go to
    // slots 1..6; with TipoK 8 there are nine slots, and slots 7 and 8 stay 0.
    estado_.CombinacionGanadora.assign(static_cast<std::size_t>(std::max<int>(estado_.TipoK, 6)) + 1, 0);
    for (std::size_t k = 0; k < 6; ++k) estado_.CombinacionGanadora[k + 1] = numeros[k];
    estado_.Complementario = static_cast<uint8_t>(*complementario);
    estado_.ReintegroGanador = static_cast<uint8_t>(*reintegro);
    // A combination that passes every check closes the window at once.
    cmdVolver_Click();
}

void frmCalculadoraPremios::cmdIniCalculadoraPremios_Click()
{
    // Only the calculator is reset; the draw panel keeps its values.
    for (std::size_t i = 0; i < 5; ++i) {
        txtCalculadoraAciertos[i]->setText(u"0"_s);
        txtCalculadoraPremios[i]->setText(u"0"_s);
    }
    CalcularRentabilidad();
}

void frmCalculadoraPremios::cmdIniSorteos_Click()
{
    // Clears the draw's rows and its 6+R figures but keeps the date, collection, jackpot,
    // combination and ID. No recalculation follows, because the draw's rows are not part of the
    // total.
    AcertantesSorteo6R = u"0"_s;
    ImportesSorteo6R = u"0"_s;
    for (std::size_t i = 0; i < 5; ++i) {
        txtSorteoAciertos[i]->setText(u"0"_s);
        txtSorteoPremios[i]->setText(u"0"_s);
    }
}

void frmCalculadoraPremios::MostrarSorteo(const SorteoPremios& s, bool desdeConsulta)
{
    // The game index is set directly, so the click handler must be called by hand to update 6+R
    // and the return.
    cboTipoJuego->setCurrentIndex(s.IdTipoJuego);
    cboTipoJuego_Click();
    txtDia->setText(s.Fecha.toString(u"dd"_s));
    txtMes->setText(s.Fecha.toString(u"MM"_s));
    txtAnio->setText(QStringLiteral("%1").arg(s.Fecha.year(), 4, 10, QLatin1Char('0')));
    // findText gives -1 for an unknown day text, and the max maps that to index 0, "--".
    cboDia->setCurrentIndex(std::max(0, cboDia->findText(s.Dia)));
    // A draw from a file shows ID "0", so Anterior and Siguiente stay refused until a query loads
    // a draw.
    txtIDSorteo->setText(desdeConsulta ? s.IdSorteo : u"0"_s);
    txtRecaudacion->setText(s.Recaudacion);
    txtBote->setText(s.Bote);
    // A file sets only what it holds: a row or the combination without its
    // element keeps what the window showed. A query's answer is a whole draw.
    if (desdeConsulta || s.HayCombinacion) txtCombinacionGanadora->setText(s.CombinacionGanadora);
    for (std::size_t i = 0; i < 5; ++i) {
        if (!desdeConsulta && !s.HayFila[i]) continue;
        txtSorteoAciertos[i]->setText(s.Acertantes[i]);
        txtSorteoPremios[i]->setText(s.Premios[i]);
    }
    // The 6+R figures arrive only with a query; a file leaves the previous ones in place.
    if (desdeConsulta) {
        AcertantesSorteo6R = s.Acertantes6R;
        ImportesSorteo6R = s.Importe6R;
    }
}

void frmCalculadoraPremios::ConsultarSorteo(TipoConsulta tipo)
{
    // Anterior and Siguiente step from the ID on show, so they need a queried draw first.
    if ((tipo == TipoConsulta::Anterior || tipo == TipoConsulta::Siguiente) && txtIDSorteo->text() == u"0"_s) {
        Error(u"ERROR: TIENE QUE CARGAR PRIMERO UN SORTEO"_s);
        return;
    }
    // The base address comes from a configuration file in the program folder. When it is empty,
    // the player is warned which file to fill in.
    const QString base = DireccionResultados(CarpetaPrograma());
    if (base.isEmpty()) {
        ServicioMensajes::Mostrar(this,
                                  u"NO HAY NINGUNA FUENTE DE RESULTADOS CONFIGURADA: escriba la dirección https del servicio en "_s +
                                      NombreConfiguracionResultados() + u" en la carpeta del programa."_s,
                                  QMessageBox::Warning);
        return;
    }
    QDate fecha;
    if (tipo == TipoConsulta::PorFecha) {
        // The three date boxes are joined as day/month/year before parsing.
        const auto f = LeerFechaSorteo(txtDia->text().trimmed() + u'/' + txtMes->text().trimmed() + u'/' + txtAnio->text().trimmed());
        if (!f) {
            Error(u"ERROR: LA FECHA DEL SORTEO NO ES VALIDA"_s);
            return;
        }
        fecha = *f;
    }
    // The query returns its answer directly. Disabling the window keeps the boxes it reads, and
    // the other buttons, untouched until it returns.
    setEnabled(false);
    const RespuestaConsulta r = zephalin::ConsultarSorteo(UrlConsulta(base, cboTipoJuego->currentIndex(), tipo, txtIDSorteo->text(), fecha));
    setEnabled(true);
    if (!r.Correcta) {
        Error(u"ERROR AL CONSULTAR EL SORTEO ("_s + r.Error + u")"_s);
        return;
    }
    // The query fills the draw, never the player's own calculator rows.
    MostrarSorteo(r.Sorteo, true);
}

// Gathers the draw panel into a SorteoPremios. A date that cannot be parsed becomes an invalid
// QDate, which cmdGuardarPremiosXML_Click refuses; the ID and the calculator rows are not
// included.
SorteoPremios frmCalculadoraPremios::SorteoDeLaVentana() const
{
    SorteoPremios s;
    s.IdTipoJuego = cboTipoJuego->currentIndex();
    s.TipoJuego = cboTipoJuego->currentText();
    s.Fecha = LeerFechaSorteo(txtDia->text().trimmed() + u'/' + txtMes->text().trimmed() + u'/' + txtAnio->text().trimmed()).value_or(QDate());
    s.Dia = cboDia->currentText();
    s.Recaudacion = txtRecaudacion->text();
    s.Bote = txtBote->text();
    s.CombinacionGanadora = txtCombinacionGanadora->text();
    s.Acertantes6R = AcertantesSorteo6R;
    s.Importe6R = ImportesSorteo6R;
    for (std::size_t i = 0; i < 5; ++i) {
        s.Acertantes[i] = txtSorteoAciertos[i]->text();
        s.Premios[i] = txtSorteoPremios[i]->text();
    }
    return s;
}

void frmCalculadoraPremios::cmdGuardarPremiosXML_Click()
{
    // The collection as a whole number of euros: 0 means there is no draw.
    const auto recaudacion = LeerImporte(txtRecaudacion->text());
    // Any amount up to half a euro counts as no draw. For example, "0,40" and "0,50" are refused
    // while "0,60" passes; a text that is not a number gets its own error in the next check.
    if (recaudacion && *recaudacion <= MICROS_POR_EURO / 2) {
        Error(u"ERROR: NO HAY DATOS DE SORTEO PARA GUARDAR"_s);
        return;
    }
    if (!recaudacion) {
        Error(u"ERROR AL GUARDAR EL FICHERO EN XML (la recaudación no es un número)"_s);
        return;
    }
    const SorteoPremios s = SorteoDeLaVentana();
    if (!s.Fecha.isValid()) {
        Error(u"ERROR AL GUARDAR EL FICHERO EN XML (la fecha del sorteo no es válida)"_s);
        return;
    }
    // The save dialog is configured through the shared RegistroDialogo; its filter string lists
    // description and pattern pairs separated by '|'.
    RegistroDialogo& d = Dialogo();
    d.DialogoHwnd = this;
    d.DialogoFiltro = u"Ficheros de premios (*.XML)|*.XML|Todos los archivos (*.*)|*.*|"_s;
    d.DialogoIndiceFiltro = 1;
    d.DialogoFichero = u"Sin guardar.xml"_s;
    d.DialogoTitulo = u"Guardar Premios Sorteo en formato XML"_s;
    // The window speaks Spanish whatever the language chosen.
    const QString ruta = MostrarDialogoGuardar(u".xml"_s, u"Spanish"_s);
    if (ruta.isEmpty()) return;
    // The chosen path is stored in the shared state before the write runs, whatever the write's
    // result.
    estado_.NombreFichero = ruta.toStdString();
    const ResultadoGuardarXML r = GuardarTextoXML(ruta, TextoFicheroPremios(s), u"Spanish"_s);
    if (!r.Correcto) Error(u"ERROR AL GUARDAR EL FICHERO EN XML ("_s + r.Error + u")"_s);
}

void frmCalculadoraPremios::cmdCargarPremiosXML_Click()
{
    RegistroDialogo& d = PrepararDialogo(this, u"Ficheros de premios (*.XML)|*.XML|Todos los archivos (*.*)|*.*|"_s,
                                         u"Abrir Premios Sorteo en formato XML"_s);
    d.DialogoIndiceFiltro = 1;
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty()) return;
    estado_.NombreFichero = ruta.toStdString();
    const LecturaPremios l = LeerFicheroPremios(ruta);
    if (!l.Correcta()) {
        // Nothing of a damaged file reaches the window.
        Error(u"ERROR AL ABRIR EL FICHERO EN XML ("_s + l.Error + u")"_s);
        return;
    }
    // A file without a draw leaves the panel as it was, and the total is recalculated either way.
    if (l.Sorteo) MostrarSorteo(*l.Sorteo, false);
    CalcularRentabilidad();
}

void frmCalculadoraPremios::cmdVerInformePremios_Click()
{
    // The image takes no focus: the box typed in last may still hold it, its
    // focus-out not yet run. The total printed is that of the rows printed.
    CalcularRentabilidad();
    const QString fin = u"\r\n"_s;
    QString t = u"CALCULADORA DE PREMIOS ("_s + cboTipoJuego->currentText() + u")"_s + fin + fin;
    t += u"Apuestas : "_s + AgruparDigitos(apuestas_) + fin + fin;
    // Columns of 10, 10 and 15 characters, the figures right-justified. A
    // figure longer than its column widens it, for every row of both tables,
    // so the columns stay in line and a blank always stands before a prize:
    // "1" and "1.500.000.000,00" never read as 11.500.000.000,00. The label
    // column ends in blanks, so a winners count may fill its column.
    qsizetype anchoAciertos = 10, anchoPremios = 15;
    for (std::size_t i = 0; i < 5; ++i) {
        for (const QLineEdit* c : {txtCalculadoraAciertos[i], txtSorteoAciertos[i]})
            anchoAciertos = std::max(anchoAciertos, c->text().size());
        for (const QLineEdit* c : {txtCalculadoraPremios[i], txtSorteoPremios[i]})
            anchoPremios = std::max(anchoPremios, c->text().size() + 1);
    }
    const auto fila = [&](std::size_t i, const QLineEdit* aciertos, const QLineEdit* premio) -> QString {
        return QString::fromLatin1(FILAS[i]).leftJustified(10) + aciertos->text().rightJustified(anchoAciertos) +
               premio->text().rightJustified(anchoPremios) + fin;
    };
    // "Aciertos" is right-justified one character short of the winners column, and "Premios" over
    // the full prize column.
    t += QString(10, u' ') + u"Aciertos"_s.rightJustified(anchoAciertos - 1) + u"Premios"_s.rightJustified(anchoPremios) + fin;
    for (std::size_t i = 0; i < 5; ++i) t += fila(i, txtCalculadoraAciertos[i], txtCalculadoraPremios[i]);
    t += fin + u"Total premios : "_s + txtPremiosTOTAL->text() + fin;
    t += u"Rentabilidad  : "_s + txtPorcentajeTOTAL->text() + fin + fin;
    t += u"PREMIOS SORTEO "_s + txtDia->text() + u'/' + txtMes->text() + u'/' + txtAnio->text() + u"  "_s +
         txtCombinacionGanadora->text() + fin;
    t += u"Recaudación : "_s + txtRecaudacion->text() + fin + u"Bote : "_s + txtBote->text() + fin;
    for (std::size_t i = 0; i < 5; ++i) t += fila(i, txtSorteoAciertos[i], txtSorteoPremios[i]);
    // On success the file is opened in the text editor, or the player is told it could not be; on
    // failure only the error is shown.
    const ResultadoInforme r = EscribirInformeTexto(NombreFicheroInforme(), t, u"Spanish"_s);
    if (!r.correcto()) {
        Error(u"ERROR AL GENERAR EL INFORME DE PREMIOS ("_s + r.error + u")"_s);
        return;
    }
    AbrirEnEditorOAvisar(this, r.ruta, QStringLiteral("Spanish"));
}

void frmCalculadoraPremios::cmdVolver_Click()
{
    // With the close button blocked, this is how the window is left; cmdCogerColumnaGanadora_Click
    // also ends here after a successful transfer.
    SalirPorVolver();
}



bool frmCalculadoraPremios::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter is installed only on the calculator boxes, so each of their focus losses
    // recalculates. The event is then handed to the base class, so the box still receives it.
    if (evento->type() == QEvent::FocusOut) CalcularRentabilidad();
    return QDialog::eventFilter(objeto, evento);
}
