/*
 * Measures the current bets (estado_.Apuestas) against a chosen reference and shows in Resultados,
 * row by row, how many references the system hits at each level. The reference is one of three:
 * every combination of K of the selected numbers (or of M of them, when K is 6 and the list is
 * used), the imported bets, or the conditioned bets. The constructor builds the controls and
 * Cargar then translates and fills them; choosing a reference clears the table, while choosing a
 * list item recomputes it. Each long job goes through ConProgreso, which turns the controls off,
 * runs the work through Progreso with detener and turns them back on. CalcularGarantias records
 * the reference and M it used, and RecorrerFila walks one result row with those same values, which
 * saving a row and adding its combinations as bets both rely on.
 */
#include "evaluation/frmGarantiasTOTAL.h"

#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "evaluation/ControlesGarantias.h"
#include "evaluation/InformeGarantias.h"
#include "evaluation/PanelProgresoGarantias.h"
#include "evaluation/frmOpcionesGuardarGarantias.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraducirFormulario.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace zephalin {

namespace {

// Each entry pairs a control's object name with a translation key; cmdMiniGarantias appears twice,
// once for its caption key and once for its tooltip key.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"lbltitulo0", "titulo0.caption"},
    {"lbltitulo1", "titulo1.caption"},
    {"lbltitulo2", "titulo2.caption"},
    {"lblApuestas", "Apuestas.caption"},
    {"lblPorcentajes", "Porcentajes.caption"},
    {"lblApuestasActuales", "ApuestasActuales.caption"},
    {"cmdCalcularGarantias", "CalcularGarantias.caption"},
    {"cmdVolver", "Volver.caption"},
    {"cmdAumentarPorcentaje", "AumentarPorcentaje.ToolTipText"},
    {"cmdMiniGarantias", "MiniGarantias.caption"},
    {"cmdMiniGarantias", "MiniGarantias.ToolTipText"},
    {"cmdGuardar", "Guardar.ToolTipText"},
    {"cmdVerInformeTabulado", "VerInformeTabulado.ToolTipText"},
    {"txtResumen", "Resumen.ToolTipText"},
    {"lbltituloProgress", "tituloProgress.caption"},
    {"cmdSTOP", "STOP.ToolTipText"},
    {"cmdCerrarpicMiniGarantias", "CerrarpicMiniGarantias.ToolTipText"},
};

// A bet as the set of its numbers (1..90), whatever their order.
using ClaveApuesta = unsigned __int128;

// Sets bit x-1 for each number, so order and repeats do not matter: {3,1,2} and {1,2,3} both give
// 7. Numbers outside 1..128 add no bit, and numbers up to 90 always fit in the 128 bits.
ClaveApuesta ClaveDe(std::span<const uint8_t> numeros)
{
    ClaveApuesta clave = 0;
    for (const uint8_t x : numeros)
        if (x >= 1 && x <= 128) clave |= ClaveApuesta{1} << (x - 1);
    return clave;
}

// Folds the 128-bit key to one 64-bit value: the high half is multiplied by an odd constant before
// being XORed with the low half, so bets that differ only in numbers above 64 still hash apart.
struct HashClaveApuesta {
    std::size_t operator()(ClaveApuesta c) const noexcept
    {
        return std::hash<uint64_t>{}(static_cast<uint64_t>(c) ^ (static_cast<uint64_t>(c >> 64) * 0x9E3779B97F4A7C15ULL));
    }
};

// Style of the chosen reference's title; APAGADO greys the other two.
const QString ENCENDIDO = QStringLiteral("color: #404040;");
const QString APAGADO = QStringLiteral("color: #808080;");

} // namespace

// K_ is clamped to 2..12. CrearControles must run before Cargar, which translates and fills the
// controls it builds.
frmGarantiasTOTAL::frmGarantiasTOTAL(EstadoTrabajo& estado, const QString& idioma, DatosPrincipal principal,
                                     QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), idioma_(idioma), principal_(principal),
      K_(std::clamp<int>(estado.TipoK, 2, 12))
{
    setObjectName(QStringLiteral("frmGarantiasTOTAL"));
    setWindowTitle(QString::fromUtf8("Cálculo de Garantías y de Porcentajes"));
    setModal(true);
    CrearControles();
    Cargar();
}

frmGarantiasTOTAL::~frmGarantiasTOTAL() = default;

QString frmGarantiasTOTAL::Mensaje(const char* texto, const char* clave) const
{
    return MensajeEnIdioma(texto, clave, idioma_);
}

void frmGarantiasTOTAL::MostrarError(const QString& texto) { MostrarErrorVentana(this, texto); }

void frmGarantiasTOTAL::CrearControles()
{
    // 10500 by 6750 twips at 15 twips a pixel: 700 by 450 pixels, before the table's height is
    // known.
    setFixedSize(10500 / 15, 6750 / 15);

    // The reference panel spans the window: the counts of the imported and
    // the conditioned systems (up to 2.147.483.647 bets) read whole on their
    // rows, which nothing else shares. The first row, beside "Apuestas
    // actuales", keeps its width, which holds any count of combinations
    // (273.897.571.557.780 for 90 numbers of K 12).
    picOpciones = Nuevo<QWidget>(this, "picOpciones");
    ColocarTwips(picOpciones, 120, 60, 10260, 1000);
    const char* titulos[] = {"Garantías sobre el SISTEMA TOTAL", "Garantías sobre el SISTEMA IMPORTADO",
                             "Garantías sobre el SISTEMA CONDICIONADO"};
    // Three rows, 320 twips apart, each a radio button plus its title.
    for (int i = 0; i < 3; ++i) {
        optTipoGarantias[i] = Nuevo<QRadioButton>(picOpciones, QStringLiteral("optTipoGarantias%1").arg(i).toLatin1().constData());
        ColocarTwips(optTipoGarantias[i], 0, 320 * i, 300, 300);
        lbltitulo[i] = Etiqueta(picOpciones, QStringLiteral("lbltitulo%1").arg(i).toLatin1().constData(),
                                QString::fromUtf8(titulos[i]));
        ColocarTwips(lbltitulo[i], 330, 320 * i, i == 0 ? 6200 : 9930, 300);
        // i is captured by value, so each button reports its own row.
        connect(optTipoGarantias[i], &QRadioButton::clicked, this, [this, i] { optTipoGarantias_Click(i); });
    }

    lblApuestasActuales = Etiqueta(this, "lblApuestasActuales", QStringLiteral("Apuestas actuales : "));
    ColocarTwips(lblApuestasActuales, 6840, 60, 2000, 300);
    // Holds the current count of bets; cmdAumentarPorcentaje_Click rewrites it after adding bets.
    lblTituloApuestas = Etiqueta(this, "lblTituloApuestas", QStringLiteral(" 0"));
    ColocarTwips(lblTituloApuestas, 8850, 60, 1500, 300);

    lblApuestas = Etiqueta(this, "lblApuestas", QStringLiteral("Apuestas"));
    ColocarTwips(lblApuestas, 120, 1200, 1095, 255);
    lblApuestas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPorcentajes = Etiqueta(this, "lblPorcentajes", QStringLiteral("Porcentajes"));
    ColocarTwips(lblPorcentajes, 1260, 1200, 1575, 255);
    SangrarColumnaPorcentajes(lblPorcentajes);
    lblDe = Nuevo<EncabezadoColumnas>(this, "lblDe");
    lblDe->setTextFormat(Qt::PlainText);
    ColocarTwips(lblDe, 2880, 1200, 7560, 255);
    QFont fija(QStringLiteral("Courier New"));
    fija.setStyleHint(QFont::Monospace);
    fija.setPixelSize(15); // eight characters over each 72-pixel cell column
    lblDe->setFont(fija);

    txtResumen = CrearResumenGarantias(this);
    // The results table writes its summary into txtResumen and is told which labels head its
    // columns.
    Resultados = std::make_unique<ResultadoGarantias>(this, ResultadoGarantias::Ventana::Total, K_, txtResumen, idioma_);
    Resultados->Encabezados(lblApuestas, lblPorcentajes, lblDe);

    // The summary and the foot stand below the table's room, its scroll bar
    // included, as far under it as the summary stood under the last row;
    // the window is that much taller.
    const int bajada = 15 * std::max(0, Resultados->Fondo() + 7 - 4080 / 15);
    setFixedSize(10500 / 15, (6750 + bajada) / 15);
    ColocarTwips(txtResumen, 120, 4080 + bajada, 10215, 1935);
    const int pie = 6150 + bajada;
    // The save and report buttons, then the action buttons, all sit on the foot line pie.
    CrearImagenesInforme(this, pie, {cmdGuardar, cmdVerInformeTabulado});
    cmdAumentarPorcentaje = Nuevo<QPushButton>(this, "cmdAumentarPorcentaje");
    cmdAumentarPorcentaje->setText(QStringLiteral("^%"));
    cmdAumentarPorcentaje->setToolTip(QStringLiteral("Aumentar porcentaje"));
    ColocarTwips(cmdAumentarPorcentaje, 1140, pie, 600, 420);
    cboTipoGarantias = Nuevo<QComboBox>(this, "cboTipoGarantias");
    ColocarTwips(cboTipoGarantias, 2520, pie, 1755, 360);
    cmdMiniGarantias = Nuevo<QPushButton>(this, "cmdMiniGarantias");
    cmdMiniGarantias->setText(QString::fromUtf8("Mini garantías"));
    cmdMiniGarantias->setToolTip(QString::fromUtf8("Porcentajes de T si M para cada M"));
    ColocarTwips(cmdMiniGarantias, 4440, pie, 1800, 420);
    CrearCalcularYVolver(this, 6840, pie, {cmdCalcularGarantias, cmdVolver});

    // The progress panel gets the address of detener, the same flag ConProgreso passes to
    // Progreso.Ejecutar; the aliases below expose its controls under the names the translation
    // table uses.
    Progreso.Crear(this, 2880, 2280, &detener, idioma_);
    picVentanaGarantias = Progreso.picVentanaGarantias;
    lbltituloProgress = Progreso.lbltituloProgress;
    picFondoProgressBar = Progreso.picFondoProgressBar;
    lblProgressBar = Progreso.lblProgressBar;
    cmdSTOP = Progreso.cmdSTOP;

    // Hidden until cmdMiniGarantias_Click fills it; its close button re-enables the window.
    picVisorMiniGarantias = Nuevo<QFrame>(this, "picVisorMiniGarantias");
    picVisorMiniGarantias->setFrameShape(QFrame::Box);
    picVisorMiniGarantias->setAutoFillBackground(true);
    ColocarTwips(picVisorMiniGarantias, 2880, 1320, 5250, 4725);
    txtMiniGarantias = Nuevo<QPlainTextEdit>(picVisorMiniGarantias, "txtMiniGarantias");
    txtMiniGarantias->setReadOnly(true);
    txtMiniGarantias->setFont(fija);
    ColocarTwips(txtMiniGarantias, 60, 60, 5130, 4140);
    cmdCerrarpicMiniGarantias = Nuevo<QPushButton>(picVisorMiniGarantias, "cmdCerrarpicMiniGarantias");
    cmdCerrarpicMiniGarantias->setText(QStringLiteral("X"));
    cmdCerrarpicMiniGarantias->setToolTip(QStringLiteral("Cerrar"));
    ColocarTwips(cmdCerrarpicMiniGarantias, 4740, 4260, 420, 405);
    picVisorMiniGarantias->hide();

    // activated fires only on a user's choice, so the setCurrentIndex calls in Cargar and
    // optTipoGarantias_Click do not trigger a computation through this connection.
    connect(cboTipoGarantias, &QComboBox::activated, this, [this] { cboTipoGarantias_Click(); });
    connect(cmdCalcularGarantias, &QPushButton::clicked, this, [this] { cmdCalcularGarantias_Click(); });
    connect(cmdAumentarPorcentaje, &QPushButton::clicked, this, [this] { cmdAumentarPorcentaje_Click(); });
    connect(cmdGuardar, &QToolButton::clicked, this, [this] { cmdGuardar_Click(); });
    connect(cmdVerInformeTabulado, &QToolButton::clicked, this, [this] { cmdVerInformeTabulado_Click(); });
    connect(cmdMiniGarantias, &QPushButton::clicked, this, [this] { cmdMiniGarantias_Click(); });
    connect(cmdCerrarpicMiniGarantias, &QPushButton::clicked, this, [this] { cmdCerrarpicMiniGarantias_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

void frmGarantiasTOTAL::Cargar()
{
    // Translation comes first, so the counts appended below are added to the translated titles.
    TraducirFormulario(this, QStringLiteral("FGARANTIASTOTAL"), idioma_, TRADUCCIONES);
    QString de = QStringLiteral(" ");
    // One header from K_ down to max(K_ - 6, 0): K 12 gives "de 12" to "de 06", K 4 gives "de 04"
    // to "de 00", so min(K_, 6) + 1 columns.
    for (int g = K_; g >= std::max(K_ - 6, 0); --g)
        de += Mensaje("de ", "FGARANTIAS0013") + QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')) + QStringLiteral("   ");
    lblDe->setText(de);

    // While Cargando is set, cboTipoGarantias_Click only filters rows and does not compute.
    Cargando = true;
    UsarTipoGarantias = K_ == 6;
    cboTipoGarantias->setVisible(UsarTipoGarantias);
    // Index 0 is "Todas" and index i is "si i Aciertos", so index K_ selects the K-hits item, the
    // full reference.
    cboTipoGarantias->addItem(Mensaje("Todas", "FGARANTIAS0010"));
    for (int i = 1; i <= K_; ++i)
        cboTipoGarantias->addItem(Mensaje("si ", "FGARANTIAS0011") + QString::number(i) + Mensaje(" Aciertos", "FGARANTIAS0012"));
    cboTipoGarantias->setCurrentIndex(K_);
    cboTipoGarantias_Click();
    Cargando = false;

    // 64-bit: C(40, 12) is already beyond 32 bits, and nothing here stores
    // the combinations, so no count of the system is too large to measure.
    TotalCombinaciones = Combinaciones(estado_.TotalNumerosBase, K_);
    const QString apuestas = Mensaje(" Apuestas)", "FGARANTIAS0009");
    // Appends " (count Apuestas)" with grouped digits to a title's current text.
    const auto conCuenta = [&apuestas](QLabel* l, int64_t n) {
        l->setText(l->text() + QStringLiteral(" (") + AgruparDigitos(n) + apuestas);
    };
    conCuenta(lbltitulo[0], TotalCombinaciones);
    // Without an imported base its option cannot be chosen, so referencia 1 is reached only when
    // it exists.
    if (principal_.baseImportada)
        conCuenta(lbltitulo[1], estado_.NumApuestasImportadas);
    else
        optTipoGarantias[1]->setEnabled(false);
    conCuenta(lbltitulo[2], principal_.apuestasCondicionadas);
    // A row counts combinations of one reference: the counts' column holds
    // the largest of them whole.
    int64_t referencias = std::max<int64_t>(TotalCombinaciones, FilasCondicionadas());
    if (principal_.baseImportada) referencias = std::max<int64_t>(referencias, estado_.NumApuestasImportadas);
    // The counts' column is sized for the largest of the three references that can be chosen.
    Resultados->ReservarCuentaFilas(referencias);
    lblTituloApuestas->setText(QStringLiteral(" ") + AgruparDigitos(static_cast<qint64>(estado_.Apuestas.Filas())));

    optTipoGarantias[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) lbltitulo[i]->setStyleSheet(i == 0 ? ENCENDIDO : APAGADO);
    // Keeps the title bar's close button from leaving the window.
    BloquearBotonCerrar(this, true);
}

// Index of the checked reference button, or 0, the total reference, when none is checked.
int frmGarantiasTOTAL::ReferenciaElegida() const
{
    for (int i = 0; i < 3; ++i)
        if (optTipoGarantias[i]->isChecked()) return i;
    return 0;
}

// M comes from the list only for the total reference with K 6 and 1 <= M < K_; "Todas" (index 0)
// and the K-hits item both give K_. E.g. K 6 with index 3 gives 3.
int frmGarantiasTOTAL::NumerosReferencia() const
{
    const int M = cboTipoGarantias->currentIndex();
    if (UsarTipoGarantias && ReferenciaElegida() == 0 && M >= 1 && M < K_) return M;
    return K_;
}

// Results count as present while Resultados' label lblApu[6] holds text; LimpiarResultados and
// CalcularGarantias decide that.
bool frmGarantiasTOTAL::HayResultados() const { return !Resultados->lblApu[6]->text().isEmpty(); }

// A new reference clears the table without computing; the user must press Calcular.
void frmGarantiasTOTAL::optTipoGarantias_Click(int indice)
{
    optTipoGarantias[indice]->setChecked(true);
    for (int i = 0; i < 3; ++i) lbltitulo[i]->setStyleSheet(i == indice ? ENCENDIDO : APAGADO);
    if (indice == 0) {
        if (UsarTipoGarantias) cboTipoGarantias->show();
        cmdMiniGarantias->setEnabled(true);
    } else {
        // Other references use bets of K numbers only, so the list goes back to its K item.
        // setCurrentIndex does not emit activated, so the rows are shown again here directly.
        if (UsarTipoGarantias) {
            cboTipoGarantias->hide();
            cboTipoGarantias->setCurrentIndex(K_);
            Resultados->MostrarFilasResultados();
        }
        cmdMiniGarantias->setEnabled(false);
    }
    Resultados->IniciarResultadosGarantias();
    Resultados->LimpiarResultados();
}

// Reached on a user's choice from the list and once from Cargar; the row filter follows the chosen
// M before any computation.
void frmGarantiasTOTAL::cboTipoGarantias_Click()
{
    Resultados->MostrarFilasResultados();
    const int M = cboTipoGarantias->currentIndex();
    if (UsarTipoGarantias) Resultados->FiltrarAciertosM(M);
    if (!Cargando) CalcularGarantias();
}

// conProgreso false is used by the mini-guarantee viewer, which turns the controls off without
// showing the progress panel.
void frmGarantiasTOTAL::DeshabilitarControles(bool conProgreso)
{
    if (conProgreso) Progreso.Mostrar();
    for (QWidget* w : std::initializer_list<QWidget*>{txtResumen, cmdVolver, cmdCalcularGarantias, picOpciones,
                                                      cmdVerInformeTabulado, cmdGuardar, cmdAumentarPorcentaje,
                                                      cmdMiniGarantias, cboTipoGarantias})
        w->setEnabled(false);
}

// Hides the progress panel in every case, including after the mini-guarantee viewer, which never
// showed it.
void frmGarantiasTOTAL::HabilitarControles()
{
    Progreso.Ocultar();
    for (QWidget* w : std::initializer_list<QWidget*>{txtResumen, cmdVolver, cmdCalcularGarantias, picOpciones,
                                                      cmdVerInformeTabulado, cmdGuardar, cmdAumentarPorcentaje,
                                                      cboTipoGarantias})
        w->setEnabled(true);
    // The mini-guarantees read every combination of the selected numbers:
    // they stay off while another reference is chosen.
    cmdMiniGarantias->setEnabled(ReferenciaElegida() == 0);
}

// Runs trabajo with the controls off and returns whatever it returns, the controls coming back on
// afterwards in every return path of Ejecutar.
template <class F>
auto frmGarantiasTOTAL::ConProgreso(F&& trabajo)
{
    DeshabilitarControles();
    auto r = Progreso.Ejecutar(this, &detener, std::forward<F>(trabajo));
    HabilitarControles();
    return r;
}

// NumerosBase is used from index 1 and index 0 is skipped. n is TotalNumerosBase, floored at 0,
// capped at the entries present: a table of 11 with TotalNumerosBase 12 gives 10 numbers from
// index 1; an empty table gives an empty span.
std::span<const uint8_t> frmGarantiasTOTAL::NumerosSeleccionados() const
{
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(estado_.TotalNumerosBase, 0)),
                                                 estado_.NumerosBase.empty() ? 0 : estado_.NumerosBase.size() - 1);
    return std::span<const uint8_t>(estado_.NumerosBase.data() + (n > 0 ? 1 : 0), n);
}

// The rows held, capped at the count the main window shows when that is positive: 500 rows shown
// as 300 give 300; shown as 0 give 500.
int64_t frmGarantiasTOTAL::FilasCondicionadas() const
{
    int64_t filas = static_cast<int64_t>(estado_.ApuestasCondicionadas.Filas());
    if (principal_.apuestasCondicionadas > 0) filas = std::min(filas, principal_.apuestasCondicionadas);
    return filas;
}

bool frmGarantiasTOTAL::InformarFin(FinGarantias fin) { return InformarFinGarantias(this, idioma_, fin); }

// The table is cleared before work starts, so an interrupted or failed computation leaves it
// empty.
void frmGarantiasTOTAL::CalcularGarantias()
{
    Resultados->IniciarResultadosGarantias();
    Resultados->LimpiarResultados();
    const int referencia = ReferenciaElegida();
    const int m = NumerosReferencia();
    const auto calculo = ConProgreso([&](AnfitrionGarantias* anfitrion) {
        switch (referencia) {
        case 1:
            // Imported bets are passed without a number table, as their rows already hold numbers;
            // conditioned bets are passed with NumerosBase, the same table FormatearApuestaSistema
            // uses to turn their stored values into numbers.
            return CalcularGarantiasFilas(estado_.Apuestas, K_, estado_.ApuestasImportadas, estado_.NumApuestasImportadas,
                                          {}, anfitrion);
        case 2:
            return CalcularGarantiasFilas(estado_.Apuestas, K_, estado_.ApuestasCondicionadas, FilasCondicionadas(),
                                          estado_.NumerosBase, anfitrion);
        default: return CalcularGarantiasTotal(estado_.Apuestas, K_, NumerosSeleccionados(), m, anfitrion);
        }
    });
    // When InformarFin returns false nothing is loaded and the table stays empty.
    if (!InformarFin(calculo.Fin)) return;
    if (calculo.Tabla.Referencias == 0) {
        MostrarError(Mensaje("ERROR: EL SISTEMA DE REFERENCIA NO TIENE NINGUNA COMBINACIÓN", "FGARANTIAS0004"));
        return;
    }
    // Kept so RecorrerFila, and through it saving and adding bets, walks the reference that was
    // measured.
    referenciaCalculada_ = referencia;
    mCalculado_ = m;
    // The row caption follows the list item when one above "Todas" is chosen on the total
    // reference; "Todas" and other references use K_.
    Resultados->CondicionCaption = UsarTipoGarantias && referencia == 0 && cboTipoGarantias->currentIndex() >= 1
                                       ? cboTipoGarantias->currentIndex()
                                       : K_;
    Resultados->Cargar(calculo.Tabla);
    Resultados->MostrarResultadosGarantias(calculo.Tabla.Referencias);
}

// Calls visitar for each combination of result row fila, built from referenciaCalculada_ and
// mCalculado_ rather than the current selection, under the progress panel; the visitor's false
// return ends the walk.
FinGarantias frmGarantiasTOTAL::RecorrerFila(int fila, const VisitanteGarantias& visitar)
{
    return ConProgreso([&](AnfitrionGarantias* anfitrion) {
        switch (referenciaCalculada_) {
        case 1:
            return RecorrerFilaGarantias(estado_.Apuestas, K_, {}, K_, &estado_.ApuestasImportadas,
                                         estado_.NumApuestasImportadas, {}, fila, visitar, anfitrion);
        case 2:
            return RecorrerFilaGarantias(estado_.Apuestas, K_, {}, K_, &estado_.ApuestasCondicionadas, FilasCondicionadas(),
                                         estado_.NumerosBase, fila, visitar, anfitrion);
        default:
            return RecorrerFilaGarantias(estado_.Apuestas, K_, NumerosSeleccionados(), mCalculado_, nullptr, 0, {}, fila,
                                         visitar, anfitrion);
        }
    });
}

// Format 1 gives a space, 2 a comma, 3 a hyphen; any other format gives no separator.
QString frmGarantiasTOTAL::SeparadorFormato(int formatoNumero)
{
    switch (formatoNumero) {
    case 1: return QStringLiteral(" ");
    case 2: return QStringLiteral(",");
    case 3: return QStringLiteral("-");
    default: return QString();
    }
}

// Each number is two digits, zero-padded; with a format set, a separator follows each and the last
// is chopped. {3, 14, 27} gives "03,14,27" for format 2 and "031427" for format 0. chop(1) relies
// on SeparadorFormato's separators being one character.
QString frmGarantiasTOTAL::FormatearNumeros(std::span<const uint8_t> numeros, int formatoNumero, const QString& separador)
{
    QString linea;
    for (const uint8_t x : numeros) {
        linea += QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'));
        if (formatoNumero != 0) linea += separador;
    }
    if (formatoNumero != 0 && !linea.isEmpty()) linea.chop(1);
    return linea;
}

// tipo 1 reads the generated bets, 2 the conditioned and 3 the imported; any other tipo, a row
// outside 1..Filas() or more columns than the matrix has gives an empty string.
QString frmGarantiasTOTAL::FormatearApuestaSistema(int tipo, int64_t fila, const QString& separador, int cuantos) const
{
    const MatrizApuestas* m = tipo == 1 ? &estado_.ApuestasGeneradas
                              : tipo == 2 ? &estado_.ApuestasCondicionadas
                              : tipo == 3 ? &estado_.ApuestasImportadas
                                          : nullptr;
    if (m == nullptr || fila < 1 || static_cast<std::size_t>(fila) > m->Filas() || cuantos > m->Columnas()) return QString();
    std::vector<uint8_t> numeros;
    for (int j = 1; j <= cuantos; ++j) {
        const uint8_t c = (*m)(static_cast<std::size_t>(fila), j);
        // Generated and conditioned rows hold indexes into NumerosBase and are turned into
        // numbers, an index beyond the table giving 0; imported rows already hold numbers.
        numeros.push_back(tipo == 3 ? c : (c < estado_.NumerosBase.size() ? estado_.NumerosBase[c] : 0));
    }
    return FormatearNumeros(numeros, estado_.FormatoNumero, separador);
}

void frmGarantiasTOTAL::cmdGuardar_Click()
{
    if (!HayResultados()) {
        MostrarError(Mensaje("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES", "FPRINCIPAL0033"));
        return;
    }
    // mCalculado_ is below K_ only after a "si M Aciertos" computation.
    if (mCalculado_ != K_) {
        // The reference of "si M Aciertos" holds M numbers, not bets: a file
        // of them would not import back as bets of K numbers.
        MostrarError(Mensaje("ERROR: SOLO SE PUEDEN GUARDAR APUESTAS CON LA LISTA EN \"Todas\" O EN LA DE K ACIERTOS",
                             "FGARANTIAS0015"));
        return;
    }
    // The same options window as cmdAumentarPorcentaje_Click, with its flag false here and true
    // there.
    frmOpcionesGuardarGarantias opciones(estado_, idioma_, *Resultados, QStringLiteral("frmGarantiasTOTAL"), false, this);
    opciones.exec();
    if (!opciones.Aceptada() || opciones.FilaElegida < 0) return;
    // The row is walked again through RecorrerFila while being saved, and the walk's end is
    // reported through InformarFin.
    GuardarFilaGarantias(this, idioma_, estado_.FormatoNumero,
                         [this, &opciones](const VisitanteGarantias& v) { return RecorrerFila(opciones.FilaElegida, v); },
                         [this](FinGarantias fin) { return InformarFin(fin); });
}

void frmGarantiasTOTAL::cmdAumentarPorcentaje_Click()
{
    if (!HayResultados()) {
        MostrarError(Mensaje("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES", "FPRINCIPAL0033"));
        return;
    }
    if (mCalculado_ != K_) {
        // The reference of "si M Aciertos" holds M numbers, not bets.
        MostrarError(Mensaje("ERROR: SOLO SE PUEDEN AÑADIR APUESTAS CON LA LISTA EN \"Todas\" O EN LA DE K ACIERTOS",
                             "FGARANTIAS0005"));
        return;
    }
    frmOpcionesGuardarGarantias opciones(estado_, idioma_, *Resultados, QStringLiteral("frmGarantiasTOTAL"), true, this);
    opciones.exec();
    if (!opciones.Aceptada() || opciones.FilaElegida < 0) return;
    const int fila = opciones.FilaElegida;
    // The top row's combinations are the system's own bets (the options
    // window refuses it); every lower row scores less than K against every
    // bet, so none of its combinations is a bet the system holds.
    if (fila < 0 || fila >= FILAS_GARANTIAS - 1) return;
    const int64_t enFila = Resultados->ApuestasFila[fila];
    const auto N = static_cast<int64_t>(estado_.NumeroApuestasAumentar);
    // N must be between 1 and the row's count; e.g. asking for 50 from a row of 40 adds nothing.
    if (N <= 0 || N > enFila) return;

    // A reference of bets (imported or conditioned) may hold one bet more
    // than once; each is added once. Every combination of the selected
    // numbers comes once, so that reference needs no record of them.
    const bool repetibles = referenciaCalculada_ != 0;
    std::unordered_set<ClaveApuesta, HashClaveApuesta> yaTomadas;
    std::vector<uint8_t> nuevas;
    int64_t tomadas = 0;
    int64_t repetidas = 0;
    // Appends the K numbers of a combination to the flat list nuevas, unless the reference repeats
    // bets and this one was already taken; returns whether it was taken.
    const auto tomar = [&](std::span<const uint8_t> numeros) {
        if (repetibles && !yaTomadas.insert(ClaveDe(numeros)).second) {
            ++repetidas;
            return false;
        }
        nuevas.insert(nuevas.end(), numeros.begin(), numeros.end());
        ++tomadas;
        return true;
    };

    // N combinations of the row, spread evenly over it, so the new bets do
    // not all share the lowest numbers; a turn that falls on a combination
    // already taken passes to the next one that is not.
    int64_t indice = 0;
    int64_t siguiente = 0;
    int64_t debidas = 0;
    FinGarantias fin = RecorrerFila(fila, [&](int64_t, std::span<const uint8_t> numeros) {
        // Turn s falls due at combination floor(s * enFila / N); enFila 10 and N 4 give turns at
        // 0, 2, 5 and 7. The 128-bit product keeps counts near 2.7e14 from overflowing 64 bits.
        while (siguiente < N && indice >= static_cast<int64_t>(static_cast<__int128>(siguiente) * enFila / N)) {
            ++debidas;
            ++siguiente;
        }
        ++indice;
        // A duplicate leaves the turn owed, so the next combination taken pays it; e.g. a repeat
        // at index 2 moves that turn to index 3.
        if (debidas > 0 && tomar(numeros)) --debidas;
        // The walk stops as soon as N combinations are taken.
        return tomadas < N;
    });
    // Turns passed on at the end of the row: the first combinations not yet
    // taken fill them.
    if (tomadas < N && repetidas > 0 && fin == FinGarantias::Completa)
        fin = RecorrerFila(fila, [&](int64_t, std::span<const uint8_t> numeros) {
            tomar(numeros);
            return tomadas < N;
        });
    // A short count is reported; InformarFin returning false drops everything taken. When all N
    // were taken the visitor itself stopped the walk, so its end is not reported.
    if (tomadas < N && !InformarFin(fin)) return;
    if (tomadas == 0) return;

    const std::size_t antes = estado_.Apuestas.Filas();
    // Rows are 1-based: old rows are copied to 1..antes and new bet t goes to row antes + t + 1,
    // its numbers read from nuevas[t * K_ + j - 1]; with K 6, the third new bet starts at
    // nuevas[12].
    MatrizApuestas mayor(antes + static_cast<std::size_t>(tomadas), K_);
    for (std::size_t f = 1; f <= antes; ++f)
        for (int j = 1; j <= K_; ++j) mayor(f, j) = estado_.Apuestas(f, j);
    for (int64_t t = 0; t < tomadas; ++t)
        for (int j = 1; j <= K_; ++j)
            mayor(antes + static_cast<std::size_t>(t) + 1, j) = nuevas[static_cast<std::size_t>(t * K_ + j - 1)];
    estado_.Apuestas = std::move(mayor);
    // When refund data is in use it keeps one entry per row plus index 0, the new bets getting 0.
    if (!estado_.Reintegros.empty()) estado_.Reintegros.resize(estado_.Apuestas.Filas() + 1, 0);
    ApuestasAnadidas += tomadas;
    lblTituloApuestas->setText(QStringLiteral(" ") + AgruparDigitos(static_cast<qint64>(estado_.Apuestas.Filas())));
    // Recomputes so the table shows the percentages with the added bets.
    CalcularGarantias();
    if (tomadas < N)
        ServicioMensajes::Mostrar(this,
                                  Mensaje("AVISO: SOLO SE HAN AÑADIDO %1 APUESTAS: LA OPCION ELEGIDA NO TIENE MAS "
                                          "COMBINACIONES DISTINTAS QUE AÑADIR",
                                          "FPRINCIPAL1346")
                                      .arg(AgruparDigitos(tomadas)),
                                  QMessageBox::Information);
}

QString frmGarantiasTOTAL::NombreInforme() { return QStringLiteral("ZEPHALIN_GARANTIAS.txt"); }

// The report's head is the window title, the chosen reference's title with its count and the
// current bets, each line ending in CRLF, before the tabulated table.
QString frmGarantiasTOTAL::TextoInformeTabulado() const
{
    QString cabecera = windowTitle() + QStringLiteral("\r\n") + lbltitulo[ReferenciaElegida()]->text() +
                       QStringLiteral("\r\n") + lblApuestasActuales->text().trimmed() + lblTituloApuestas->text() +
                       QStringLiteral("\r\n\r\n");
    return cabecera + TablaTabulada(*Resultados, idioma_);
}

void frmGarantiasTOTAL::cmdVerInformeTabulado_Click()
{
    if (!HayResultados()) {
        MostrarError(Mensaje("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES", "FPRINCIPAL0033"));
        return;
    }
    EscribirYVerInforme(this, idioma_, NombreInforme(), TextoInformeTabulado());
}

// porM holds M from its size down to 1, so entry i is for M = size - i. Summing PorMejor from T =
// M downwards counts references hit at T or more. E.g. M 2 over 15 references with PorMejor[2] = 3
// and PorMejor[1] = 12 gives "2 si 2" 20% and "1 si 2" 100% with "*".
QString frmGarantiasTOTAL::TextoMiniGarantias(const std::vector<TablaGarantias>& porM) const
{
    const int n = static_cast<int>(NumerosSeleccionados().size());
    const QString si = QLatin1Char(' ') + Mensaje("si ", "FGARANTIAS0011");
    QString texto = Mensaje("Porcentaje de las combinaciones de M de los números seleccionados en que el sistema "
                            "acierta T o más (T si M):",
                            "FGARANTIAS0006") +
                    QStringLiteral("\n");
    for (std::size_t i = 0; i < porM.size(); ++i) {
        const int M = static_cast<int>(porM.size() - i);
        const TablaGarantias& t = porM[i];
        texto += QStringLiteral("\n");
        int64_t acumulado = 0;
        for (int T = M; T >= 1; --T) {
            acumulado += t.PorMejor[static_cast<std::size_t>(T)];
            const double pct = t.Referencias > 0 ? static_cast<double>(acumulado) * 100.0 / static_cast<double>(t.Referencias) : 0;
            texto += AlinearTexto(QString::number(T) + si + QString::number(M), 9, QStringLiteral("I")) +
                     FormatoPorcentajeGarantia(pct) + QStringLiteral("%") +
                     (acumulado == t.Referencias ? QStringLiteral("  *") : QString()) + QStringLiteral("\n");
        }
    }
    // "*" marks a line where every reference was hit; n is the count of selected numbers.
    texto += QStringLiteral("\n* ") + Mensaje("garantizado", "FGARANTIAS0007") + QStringLiteral(" (n = %1)").arg(n);
    return texto;
}

void frmGarantiasTOTAL::cmdMiniGarantias_Click()
{
    const auto numeros = NumerosSeleccionados();
    // M runs from min(K_, selected numbers) down to 1; with no numbers selected nothing is
    // computed and only the head and foot are written.
    const int mayor = std::min<int>(K_, static_cast<int>(numeros.size()));
    std::vector<TablaGarantias> porM;
    const FinGarantias fin = ConProgreso([&](AnfitrionGarantias* anfitrion) {
        for (int M = mayor; M >= 1; --M) {
            const auto r = CalcularGarantiasTotal(estado_.Apuestas, K_, numeros, M, anfitrion);
            // The first interrupted or failed M ends the loop and its end is returned, so nothing
            // is shown.
            if (r.Fin != FinGarantias::Completa) return r.Fin;
            porM.push_back(r.Tabla);
        }
        return FinGarantias::Completa;
    });
    if (!InformarFin(fin)) return;
    txtMiniGarantias->setPlainText(TextoMiniGarantias(porM));
    // The controls stay off while the viewer is open; only its close button turns them back on.
    DeshabilitarControles(false);
    picVisorMiniGarantias->show();
    picVisorMiniGarantias->raise();
}

void frmGarantiasTOTAL::cmdCerrarpicMiniGarantias_Click()
{
    picVisorMiniGarantias->hide();
    HabilitarControles();
}

// "Volver" is the only way out, and it is disabled while a computation
// runs, so the window is never left half-way through one.
void frmGarantiasTOTAL::cmdVolver_Click()
{
    // The generated bets, read as tipo 1 by FormatearApuestaSistema, are emptied before the window
    // is left.
    estado_.ApuestasGeneradas.Borrar();
    SalirPorVolver();
}

} // namespace zephalin
