/*
 * Computes the guarantees and percentages of the current reduced bets (estado_.Apuestas) against a
 * base system that the user loads from an ASCII bet file. The constructor builds the controls and
 * then Cargar translates them and fills in the K label and the two bet counts.
 * cmdDesdeFichero_Click imports the file under the progress panel into ApuestasSistemaBase and
 * ContadorBase, and writes the loaded count into txtApuCargadasSistemaBASE. ApuestasCargadas reads
 * the count back from that box, so the box, the matrix and the counter must change together, which
 * BorrarBase does. CalcularGarantias fills Resultados and the summary, and saving or the tabulated
 * report are refused until that summary has text. While a long job runs or the number viewer is
 * open, the window's controls stay disabled.
 */
#include "evaluation/frmGarantiasSobreSISTEMA.h"

#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "evaluation/ControlesGarantias.h"
#include "evaluation/InformeGarantias.h"
#include "evaluation/frmOpcionesGuardarGarantias.h"
#include "io/ImportarFicheroApuestas.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "evaluation/VentanaEvaluacion.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/TraducirFormulario.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace zephalin {

namespace {

// Each entry pairs a control's object name with its key in the FGARANTIASSOBRESISTEMA section that
// Cargar passes to TraducirFormulario; the entry with no name carries the form caption key.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"lblTitApuestasCondicionadas", "TitApuestasCondicionadas.caption"},
    {"lblTitApuestasReducidas", "TitApuestasReducidas.caption"},
    {"lblTitSistemaBASE", "TitSistemaBASE.caption"},
    {"lblTitApuestas", "TitApuestas.caption"},
    {"cmdDesdeFichero", "DesdeFichero.ToolTipText"},
    {"imgINICombinacion", "INICombinacion.ToolTipText"},
    {"cmdVisorNumeros", "VisorNumeros.ToolTipText"},
    {"lblTitNumerosSistemaBase", "TitNumerosSistemaBase.caption"},
    {"cmdCerrar", "Cerrar.caption"},
    {"cmdCalcularGarantias", "CalcularGarantias.caption"},
    {"cmdVolver", "Volver.caption"},
    {"cmdGuardar", "Guardar.ToolTipText"},
    {"cmdVerInformeTabulado", "VerInformeTabulado.ToolTipText"},
    {"txtResumen", "Resumen.ToolTipText"},
    {"lbltituloProgress", "tituloProgress.caption"},
    {"cmdSTOP", "STOP.ToolTipText"},
};

// Every box made here is read-only, so the counts and the file name change only when a base is
// loaded or reset.
QLineEdit* Caja(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* c = Nuevo<QLineEdit>(padre, nombre);
    c->setText(texto);
    c->setReadOnly(true);
    return c;
}

// These are the two looks of a cell in the number viewer: dark for a number that some bet of the
// base holds, transparent otherwise.
const QString MARCADA = QStringLiteral("background-color: #404040; color: white;");
const QString SIN_MARCAR = QStringLiteral("background-color: transparent; color: #404040;");

} // namespace

// K_ is clamped to 2..12, so a TipoK of 15 gives 12 and a TipoK of 1 gives 2. Cargar runs after
// CrearControles because it writes into the controls.
frmGarantiasSobreSISTEMA::frmGarantiasSobreSISTEMA(EstadoTrabajo& estado, const QString& idioma,
                                                   DatosPrincipal principal, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), idioma_(idioma), principal_(principal),
      K_(std::clamp<int>(estado.TipoK, 2, 12))
{
    setObjectName(QStringLiteral("frmGarantiasSobreSISTEMA"));
    setWindowTitle(QString::fromUtf8("Cálculo de Garantías y de Porcentajes sobre SISTEMA"));
    setModal(true);
    CrearControles();
    Cargar();
}

frmGarantiasSobreSISTEMA::~frmGarantiasSobreSISTEMA() = default;

void frmGarantiasSobreSISTEMA::CrearControles()
{
    // Sizes are given in twips and converted at 15 twips per pixel: 10950/15 = 730 by 5550/15 =
    // 370 pixels.
    setFixedSize(10950 / 15, 5550 / 15);

    lblEtiquetaK = Etiqueta(this, "lblEtiquetaK", QStringLiteral("K="));
    ColocarTwips(lblEtiquetaK, 120, 120, 900, 315);
    lblTitApuestasCondicionadas = Etiqueta(this, "lblTitApuestasCondicionadas", QStringLiteral("Apuestas Condicionadas :"));
    ColocarTwips(lblTitApuestasCondicionadas, 1080, 120, 2400, 315);
    txtApuCondicionadas = Caja(this, "txtApuCondicionadas", QString());
    ColocarTwips(txtApuCondicionadas, 3480, 90, 1500, 360);
    lblTitApuestasReducidas = Etiqueta(this, "lblTitApuestasReducidas", QStringLiteral("Apuestas Reducidas ...... :"));
    ColocarTwips(lblTitApuestasReducidas, 1080, 540, 2400, 315);
    txtApuReducidas = Caja(this, "txtApuReducidas", QString());
    ColocarTwips(txtApuReducidas, 3480, 510, 1500, 360);

    // The conditioned count is the main window's, up to C(90,12) with every
    // number at K 12: both counts get the room of the widest; the base's
    // file name gives up what they need of its room, and the base's captions,
    // its count and its button move right by as much.
    const QString cuentaMasAncha =
        QStringLiteral(" ") + CuentaMasAncha(txtApuCondicionadas->fontMetrics(), Combinaciones(90, 12));
    // The boxes are never made narrower than their own width, so corrimiento is 0 when the widest
    // possible count already fits.
    const int anchoCuentas = std::max(txtApuCondicionadas->width(), AnchoCajaParaTexto(txtApuCondicionadas, cuentaMasAncha));
    const int corrimiento = anchoCuentas - txtApuCondicionadas->width();
    for (QLineEdit* c : {txtApuCondicionadas, txtApuReducidas}) c->resize(anchoCuentas, c->height());
    lblTitSistemaBASE = Etiqueta(this, "lblTitSistemaBASE", QStringLiteral("Sistema BASE :"));
    ColocarTwips(lblTitSistemaBASE, 5280, 120, 1500, 315);
    // The base caption moves right by the same amount that the count boxes grew.
    lblTitSistemaBASE->move(lblTitSistemaBASE->x() + corrimiento, lblTitSistemaBASE->y());
    txtFicheroASCII = Caja(this, "txtFicheroASCII", QString());
    ColocarTwips(txtFicheroASCII, 6780, 90, 2700, 360);
    // adjusted moves only the left edge, so the file box keeps its right edge and shrinks by
    // corrimiento; a shift of 20 turns its 180 pixels (2700/15) into 160.
    txtFicheroASCII->setGeometry(txtFicheroASCII->geometry().adjusted(corrimiento, 0, 0, 0));
    cmdDesdeFichero = ImagenEvaluacion(this, "cmdDesdeFichero", QStyle::SP_DialogOpenButton,
                             QStringLiteral("Abrir un fichero en formato ASCII"));
    ColocarTwips(cmdDesdeFichero, 9540, 60, 420, 420);
    imgINICombinacion = ImagenEvaluacion(this, "imgINICombinacion", QStyle::SP_DialogResetButton,
                               QStringLiteral("Inicializa el sistema base"));
    ColocarTwips(imgINICombinacion, 10020, 60, 420, 420);
    lblTitApuestas = Etiqueta(this, "lblTitApuestas", QStringLiteral("Apuestas :"));
    ColocarTwips(lblTitApuestas, 5280, 540, 1500, 315);
    txtApuCargadasSistemaBASE = Caja(this, "txtApuCargadasSistemaBASE", QStringLiteral("0"));
    ColocarTwips(txtApuCargadasSistemaBASE, 6780, 510, 1500, 360);
    cmdVisorNumeros = Nuevo<QPushButton>(this, "cmdVisorNumeros");
    cmdVisorNumeros->setText(QStringLiteral("V"));
    cmdVisorNumeros->setToolTip(QStringLiteral("Ver los números del sistema base"));
    ColocarTwips(cmdVisorNumeros, 8400, 480, 420, 420);
    // The base's count row keeps its distance from the wider counts beside it.
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitApuestas, txtApuCargadasSistemaBASE, cmdVisorNumeros})
        w->move(w->x() + corrimiento, w->y());

    // A fixed-pitch font keeps the columns of the summary text aligned.
    txtResumen = CrearResumenGarantias(this);
    QFont fija(QStringLiteral("Courier New"));
    fija.setStyleHint(QFont::Monospace);
    fija.setPixelSize(13);
    txtResumen->setFont(fija);
    ColocarTwips(txtResumen, 120, 1440, 10695, 3375);
    // The table's labels stand beyond the window's width: they only hold the
    // texts that the summary and the save options read.
    Resultados = std::make_unique<ResultadoGarantias>(this, ResultadoGarantias::Ventana::Sistema, K_, txtResumen, idioma_, 11160);

    CrearImagenesInforme(this, 4950, {cmdGuardar, cmdVerInformeTabulado});
    CrearCalcularYVolver(this, 7260, 4950, {cmdCalcularGarantias, cmdVolver});

    // Progreso shares the detener flag with every Ejecutar call in this window.
    Progreso.Crear(this, 2880, 2280, &detener, idioma_);

    // The number viewer panel is drawn over the window and stays hidden until
    // cmdVisorNumeros_Click shows it.
    picNumerosSistemaBASE = Nuevo<QWidget>(this, "picNumerosSistemaBASE");
    picNumerosSistemaBASE->setAutoFillBackground(true);
    ColocarTwips(picNumerosSistemaBASE, 3840, 960, 3255, 3975);
    lblTitNumerosSistemaBase = Etiqueta(picNumerosSistemaBASE, "lblTitNumerosSistemaBase",
                                        QStringLiteral("NUMEROS SISTEMA BASE"));
    lblTitNumerosSistemaBase->setAlignment(Qt::AlignCenter);
    ColocarTwips(lblTitNumerosSistemaBase, 0, 60, 3255, 300);
    // The 90 cells are laid out in rows of ten. Number 37 (i = 36) sits in column 6, row 3, at
    // 60+315*6 = 1950 and 420+315*3 = 1365 twips.
    for (int i = 0; i < 90; ++i) {
        lblNumero[i] = Etiqueta(picNumerosSistemaBASE, QStringLiteral("lblNumero%1").arg(i).toLatin1().constData(),
                                QString::number(i + 1));
        lblNumero[i]->setAlignment(Qt::AlignCenter);
        lblNumero[i]->setStyleSheet(SIN_MARCAR);
        ColocarTwips(lblNumero[i], 60 + 315 * (i % 10), 420 + 315 * (i / 10), 300, 300);
    }
    cmdCerrar = Nuevo<QPushButton>(picNumerosSistemaBASE, "cmdCerrar");
    cmdCerrar->setText(QStringLiteral("&Cerrar"));
    ColocarTwips(cmdCerrar, 1020, 3420, 1200, 420);
    picNumerosSistemaBASE->hide();

    connect(cmdDesdeFichero, &QToolButton::clicked, this, [this] { cmdDesdeFichero_Click(); });
    connect(imgINICombinacion, &QToolButton::clicked, this, [this] { imgINICombinacion_Click(); });
    connect(cmdCalcularGarantias, &QPushButton::clicked, this, [this] { cmdCalcularGarantias_Click(); });
    connect(cmdGuardar, &QToolButton::clicked, this, [this] { cmdGuardar_Click(); });
    connect(cmdVerInformeTabulado, &QToolButton::clicked, this, [this] { cmdVerInformeTabulado_Click(); });
    connect(cmdVisorNumeros, &QPushButton::clicked, this, [this] { cmdVisorNumeros_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

void frmGarantiasSobreSISTEMA::Cargar()
{
    TraducirFormulario(this, QStringLiteral("FGARANTIASSOBRESISTEMA"), idioma_, TRADUCCIONES);
    lblEtiquetaK->setText(QStringLiteral("K=") + QString::number(K_));
    // Both counts start with a space, matching the width that CrearControles set aside for the
    // widest count.
    txtApuCondicionadas->setText(QStringLiteral(" ") + AgruparDigitos(principal_.apuestasCondicionadas));
    txtApuReducidas->setText(QStringLiteral(" ") + AgruparDigitos(static_cast<qint64>(estado_.Apuestas.Filas())));
    NumeroMayorSeleccionado = principal_.numeroMayorSeleccionado;
    BloquearBotonCerrar(this, true);
}

// The count is parsed back from the grouped text in the box, so it is 0 whenever BorrarBase has
// run or no load has succeeded.
int64_t frmGarantiasSobreSISTEMA::ApuestasCargadas() const { return LeerCuentaAgrupada(txtApuCargadasSistemaBASE->text()); }

void frmGarantiasSobreSISTEMA::DeshabilitarControles() { FijarControles(false); }

void frmGarantiasSobreSISTEMA::HabilitarControles() { FijarControles(true); }

// picNumerosSistemaBASE and its Cerrar button are not in this list, so they stay usable while
// everything else is disabled.
void frmGarantiasSobreSISTEMA::FijarControles(bool habilitados)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtFicheroASCII, cmdDesdeFichero, imgINICombinacion,
                                                      txtApuCargadasSistemaBASE, txtApuCondicionadas, txtApuReducidas,
                                                      txtResumen, cmdVolver, cmdCalcularGarantias, cmdVerInformeTabulado,
                                                      cmdGuardar, cmdVisorNumeros})
        w->setEnabled(habilitados);
}

// The matrix, the per-number counter, the highest number and the count box are reset together,
// which keeps ApuestasCargadas in step with the matrix.
void frmGarantiasSobreSISTEMA::BorrarBase()
{
    ApuestasSistemaBase.Borrar();
    ContadorBase.clear();
    NumeroMayorBase = 0;
    txtApuCargadasSistemaBASE->setText(QStringLiteral("0"));
}

void frmGarantiasSobreSISTEMA::cmdDesdeFichero_Click()
{
    const QString ruta = ElegirFicheroApuestas(this, MensajeEnIdioma("Abrir Fichero", "FDIALOGOS0020", idioma_), idioma_);
    if (ruta.isEmpty()) return;
    // The chosen path is stored in the shared state before the import starts, whatever the
    // import's outcome.
    estado_.NombreFichero = ruta.toStdString();

    DeshabilitarControles();
    txtFicheroASCII->setText(QFileInfo(ruta).fileName());
    txtFicheroASCII->setToolTip(ruta);
    txtResumen->clear();
    // A load that fails leaves no base and a count of 0: the count box never
    // names bets that are not loaded.
    BorrarBase();
    // The translator lambda captures its own copy of the language, so it does not depend on this
    // object while the import calls it.
    const QString idioma = idioma_;
    ResultadoImportacion r;
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    QString fallo;
    try {
        r = Progreso.Ejecutar(this, &detener, [&](AnfitrionGarantias* anfitrion) {
            return ImportarFicheroApuestas(ruta, leidas, contador, nullptr, K_, 90, true, 0, anfitrion,
                                           [idioma](const QString& texto, const QString& clave) {
                                               return TraducirMensaje(texto, clave, idioma);
                                           });
        });
    } catch (const std::exception& e) {
        // Only the exception's text is kept here and the progress panel is hidden; the error is
        // reported below, after the try block.
        fallo = QString::fromLocal8Bit(e.what());
        Progreso.Ocultar();
    }
    if (!fallo.isEmpty()) {
        MostrarErrorVentana(this, MensajeEnIdioma("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO", "FPRINCIPAL0014",
                                                  idioma_) +
                                      QStringLiteral(" (") + fallo + QStringLiteral(")"));
    } else if (r.Correcto() && r.apuestas > 0) {
        ApuestasSistemaBase = std::move(leidas);
        ContadorBase = std::move(contador);
        // NumeroMayorBase becomes the highest number that some bet holds. The scan runs from the
        // top down and stops at index 1, so with counts at 3, 17 and 49 it gives 49.
        for (int x = static_cast<int>(ContadorBase.size()) - 1; x >= 1; --x)
            if (ContadorBase[static_cast<std::size_t>(x)] > 0) {
                NumeroMayorBase = x;
                break;
            }
        txtApuCargadasSistemaBASE->setText(AgruparDigitos(r.apuestas));
    } else if (!r.mensaje.isEmpty()) {
        ServicioMensajes::Mostrar(this, r.mensaje,
                                  r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning : QMessageBox::Critical);
    }
    // Controls are re-enabled on every path, including a failure or an exception.
    HabilitarControles();
}

void frmGarantiasSobreSISTEMA::imgINICombinacion_Click()
{
    // Resetting clears the file name and its full-path tooltip along with the base.
    BorrarBase();
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
}

void frmGarantiasSobreSISTEMA::CalcularGarantias()
{
    const int64_t cargadas = ApuestasCargadas();
    // Both the count box and the matrix are checked, so a base is refused if either of them is
    // empty.
    if (cargadas == 0 || ApuestasSistemaBase.Vacia()) {
        MostrarErrorVentana(this, MensajeEnIdioma("ERROR: NO SE HA CARGADO NINGUN SISTEMA BASE", "FPRINCIPAL0099", idioma_));
        return;
    }
    // The previous results are cleared before the run, so a stopped run leaves none of them
    // behind.
    Resultados->IniciarResultadosGarantias();
    DeshabilitarControles();
    const auto calculo = Progreso.Ejecutar(this, &detener, [&](AnfitrionGarantias* anfitrion) {
        return CalcularGarantiasFilas(estado_.Apuestas, K_, ApuestasSistemaBase, cargadas, {}, anfitrion);
    });
    HabilitarControles();
    // When InformarFinGarantias returns false, the summary is emptied, and ComprobarResultados
    // then refuses saving and the report.
    if (!InformarFinGarantias(this, idioma_, calculo.Fin)) {
        txtResumen->clear();
        return;
    }
    Resultados->Cargar(calculo.Tabla);
    Resultados->MostrarResultadosGarantias(calculo.Tabla.Referencias);
}

bool frmGarantiasSobreSISTEMA::ComprobarResultados()
{
    if (ApuestasCargadas() == 0) {
        MostrarErrorVentana(this, MensajeEnIdioma("ERROR: NO SE HA CARGADO NINGUN SISTEMA BASE", "FPRINCIPAL0099", idioma_));
        return false;
    }
    // Text in the summary is the only sign this window keeps that guarantees were calculated.
    if (txtResumen->toPlainText().trimmed().isEmpty()) {
        MostrarErrorVentana(this, MensajeEnIdioma("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES",
                                                  "FPRINCIPAL0033", idioma_));
        return false;
    }
    return true;
}

void frmGarantiasSobreSISTEMA::cmdGuardar_Click()
{
    if (!ComprobarResultados()) return;
    frmOpcionesGuardarGarantias opciones(estado_, idioma_, *Resultados, QStringLiteral("frmGarantiasSobreSISTEMA"), false,
                                         this);
    opciones.exec();
    // Nothing is saved when the options are cancelled or no row is chosen.
    if (!opciones.Aceptada() || opciones.FilaElegida < 0) return;
    const int fila = opciones.FilaElegida;
    const int64_t cargadas = ApuestasCargadas();
    // GuardarFilaGarantias hands in the visitor; the callback walks the chosen row of the table
    // against the base with RecorrerFilaGarantias and disables the controls only for the walk.
    GuardarFilaGarantias(
        this, idioma_, estado_.FormatoNumero,
        [&](const VisitanteGarantias& visitar) {
            DeshabilitarControles();
            const FinGarantias fin = Progreso.Ejecutar(this, &detener, [&](AnfitrionGarantias* anfitrion) {
                return RecorrerFilaGarantias(estado_.Apuestas, K_, {}, K_, &ApuestasSistemaBase, cargadas, {}, fila, visitar,
                                             anfitrion);
            });
            HabilitarControles();
            return fin;
        },
        [this](FinGarantias fin) { return InformarFinGarantias(this, idioma_, fin); });
}

// The report is always written under this one file name, which each new report overwrites.
QString frmGarantiasSobreSISTEMA::NombreInforme() { return QStringLiteral("ZEPHALIN_GARANTIAS_SISTEMA.txt"); }

void frmGarantiasSobreSISTEMA::cmdVerInformeTabulado_Click()
{
    if (!ComprobarResultados()) return;
    // The report header holds the window title, the base caption with the file's full path from
    // the tooltip and its count, and then the reduced-bet count, followed by the tabulated table.
    const QString texto = windowTitle() + QStringLiteral("\r\n") + lblTitSistemaBASE->text() + QLatin1Char(' ') +
                          txtFicheroASCII->toolTip() + QStringLiteral(" (") + txtApuCargadasSistemaBASE->text() +
                          QStringLiteral(")\r\n") + lblTitApuestasReducidas->text() + txtApuReducidas->text() +
                          QStringLiteral("\r\n\r\n") + TablaTabulada(*Resultados, idioma_);
    EscribirYVerInforme(this, idioma_, NombreInforme(), texto);
}

void frmGarantiasSobreSISTEMA::cmdVisorNumeros_Click()
{
    // The numbers of the base marked with the grid's look; each cell's
    // tooltip tells how many bets of the base hold it.
    for (int i = 0; i < 90; ++i) {
        // ContadorBase is indexed by the number itself, so cell i reads index i+1. A counter that
        // is too short, such as the empty one after BorrarBase, leaves the cell unmarked.
        const int32_t veces = static_cast<std::size_t>(i + 1) < ContadorBase.size() ? ContadorBase[static_cast<std::size_t>(i + 1)] : 0;
        lblNumero[i]->setStyleSheet(veces > 0 ? MARCADA : SIN_MARCAR);
        lblNumero[i]->setToolTip(veces > 0 ? MensajeEnIdioma("%1 apuestas", "FPRINCIPAL1281", idioma_).arg(AgruparDigitos(veces))
                                           : QString());
    }
    // The window stays disabled while the panel is open, and cmdCerrar_Click re-enables it.
    DeshabilitarControles();
    picNumerosSistemaBASE->show();
    picNumerosSistemaBASE->raise();
}

void frmGarantiasSobreSISTEMA::cmdCerrar_Click()
{
    picNumerosSistemaBASE->hide();
    HabilitarControles();
}

QString frmGarantiasSobreSISTEMA::FormatearApuestaBase(int64_t fila, const QString& separador, int cuantos) const
{
    // Rows are 1-based. A row outside 1..Filas, or more columns than the base holds, gives an
    // empty string.
    if (fila < 1 || static_cast<std::size_t>(fila) > ApuestasSistemaBase.Filas() || cuantos > ApuestasSistemaBase.Columnas())
        return QString();
    QString linea;
    for (int j = 1; j <= cuantos; ++j) {
        const uint8_t x = ApuestasSistemaBase(static_cast<std::size_t>(fila), j);
        // Format 0 writes each number as two zero-padded digits with no separator, so 3 and 17
        // give "0317".
        if (estado_.FormatoNumero == 0) {
            linea += QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'));
            continue;
        }
        // Format 4 pads with spaces and the other formats pad with zeros. With separator "-" and
        // format 1, 3 and 17 give "03-17".
        linea += (estado_.FormatoNumero == 4 ? QStringLiteral("%1").arg(x, 2, 10, QLatin1Char(' '))
                                             : QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'))) +
                 separador;
    }
    // chop(1) removes a single character, which is the whole trailing separator only when the
    // separator is one character long.
    if (estado_.FormatoNumero != 0 && !linea.isEmpty()) linea.chop(1);
    return linea;
}

void frmGarantiasSobreSISTEMA::cmdVolver_Click()
{
    // Leaving also clears the shared ApuestasGeneradas along with the base bets.
    ApuestasSistemaBase.Borrar();
    estado_.ApuestasGeneradas.Borrar();
    SalirPorVolver();
}

} // namespace zephalin
