/*
 * Loads past draws into sorteos_ and counts one statistic over the draws that match consulta_.
 * Draws come either from a draw-history file parsed by LeerHistoricoSorteos or, when
 * chkSolo6Numeros is checked, from a bet file read by ImportarFicheroApuestas. In the history
 * mode, cmdConsultar_Click rebuilds consulta_ from the four bound boxes and the day combo on each
 * query. In the combinations-only mode, the load fixes consulta_ and the query frame stays
 * disabled. Choosing a statistic reruns the query, and the report button writes the shown results
 * to a text file and opens it.
 */
#include "tools/frmEstadisticas.h"

#include "core/AgruparDigitos.h"
#include "evaluation/InformeTexto.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/RazonSistema.h"
#include "ui/AbrirEnEditor.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>
#include <new>

using namespace zephalin;

namespace {

// The prefix of every load failure; each caller appends its reason in parentheses.
const QString ERROR_IMPORTAR = QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO");
// Captions of the statistic options, in option order; optFiltro_Click turns index i into
// static_cast<Estadistica>(i), so this order pairs each caption with a statistic.
const char* const NOMBRES_FILTRO[NUM_ESTADISTICAS] = {"Números", "Bajos y Altos", "Decenas", "Distancias",
                                                      "Pares e Impares", "Seguidos", "Sumas", "Terminaciones"};
const QColor GRIS(0x80, 0x80, 0x80);

// Both helpers show a message box, critical or warning, over the given widget.
void Error(QWidget* w, const QString& t) { ServicioMensajes::Mostrar(w, t, QMessageBox::Critical); }
void Aviso(QWidget* w, const QString& t) { ServicioMensajes::Mostrar(w, t, QMessageBox::Warning); }

// QString::fromStdString reads the bytes as UTF-8.
QString Texto(const std::string& s) { return QString::fromStdString(s); }

// A named line edit; a largo of zero or less leaves Qt's default maximum length in place.
QLineEdit* Caja(QWidget* padre, const char* nombre, const QString& texto, int largo, bool soloLectura)
{
    auto* c = Nuevo<QLineEdit>(padre, nombre);
    c->setText(texto);
    if (largo > 0) c->setMaxLength(largo);
    c->setReadOnly(soloLectura);
    return c;
}

// A bound of the query: the box's number, or `vacio` when the box is empty.
int Cota(const QLineEdit* caja, int vacio)
{
    bool ok = false;
    // toInt fails on empty or non-numeric text, so " 2010 " gives 2010 and "" gives vacio.
    const int v = caja->text().trimmed().toInt(&ok);
    return ok ? v : vacio;
}

} // namespace

frmEstadisticas::frmEstadisticas(QWidget* padre) : DialogoSoloVolver(padre)
{
    setObjectName(QStringLiteral("frmEstadisticas"));
    setWindowTitle(QStringLiteral("ESTADISTICAS"));
    setModal(true);
    // Controls must exist before the load steps below touch them.
    CrearControles();
    // Load.
    cboDia->setCurrentIndex(0);
    txtDatos->clear();
    // The upper season starts at the current year; the lower one starts at 1985 in CrearControles.
    txtTemporadaHASTA->setText(QString::number(QDate::currentDate().year()));
    BloquearBotonCerrar(this, true);
}

frmEstadisticas::~frmEstadisticas() = default;

// Builds three group boxes (file, query, results) and a footer, then wires every button to its
// handler.
void frmEstadisticas::CrearControles()
{
    auto* raiz = new QVBoxLayout(this);

    // The file.
    fraFicheros = Nuevo<QGroupBox>(this, "fraFicheros");
    fraFicheros->setTitle(QStringLiteral("Datos Fichero Estadísticas"));
    auto* gf = new QGridLayout(fraFicheros);
    lblTitFicheroEstadisticas = Etiqueta(fraFicheros, "lblTitFicheroEstadisticas", QStringLiteral("Fichero Estadísticas"));
    Label3 = Etiqueta(fraFicheros, "Label3", QStringLiteral("Fichero estadísticas :"));
    txtFicheroASCII = Caja(fraFicheros, "txtFicheroASCII", QString(), 0, true);
    cmdDesdeFichero = Nuevo<QPushButton>(fraFicheros, "cmdDesdeFichero");
    cmdDesdeFichero->setText(QStringLiteral("Ascii"));
    cmdDesdeFichero->setToolTip(
        QStringLiteral("Abrir fichero de estadísticas (Formato: 01,02,03,04,05,06,CC,RR 2010 1 J)"));
    imgINIFichero = Nuevo<QToolButton>(fraFicheros, "imgINIFichero");
    imgINIFichero->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    imgINIFichero->setToolTip(QStringLiteral("Inicializar los datos cargados"));
    chkSolo6Numeros = Nuevo<QCheckBox>(fraFicheros, "chkSolo6Numeros");
    Label5 = Etiqueta(fraFicheros, "Label5", QStringLiteral("Cargar sólo combinaciones de 6 números (sin fechas)"));
    lblTitApuestasCargadas = Etiqueta(fraFicheros, "lblTitApuestasCargadas", QStringLiteral("Sorteos cargados : "));
    txtSorteosCargados = Caja(fraFicheros, "txtSorteosCargados", QStringLiteral("0"), 0, true);
    txtSorteosCargados->setAlignment(Qt::AlignRight);
    Label9 = Etiqueta(fraFicheros, "Label9", QStringLiteral("Temporada :"));
    lblTemporadaDESDE = Etiqueta(fraFicheros, "lblTemporadaDESDE", QStringLiteral("-"));
    Label8 = Etiqueta(fraFicheros, "Label8", QStringLiteral("Desde sorteo :"));
    lblSorteoDESDE = Etiqueta(fraFicheros, "lblSorteoDESDE", QStringLiteral("-"));
    Label11 = Etiqueta(fraFicheros, "Label11", QStringLiteral("Temporada :"));
    lblTemporadaHASTA = Etiqueta(fraFicheros, "lblTemporadaHASTA", QStringLiteral("-"));
    Label10 = Etiqueta(fraFicheros, "Label10", QStringLiteral("Hasta sorteo :"));
    lblSorteoHASTA = Etiqueta(fraFicheros, "lblSorteoHASTA", QStringLiteral("-"));
    // The first and last draws keep the room of the widest season and draw
    // number from the start: the captions beside them never move when a
    // file's figures replace the dashes.
    const QString temporada = QString::number(std::numeric_limits<int16_t>::min());
    // The minimum of int16_t, -32768, is six characters with its sign; the maximum of uint8_t,
    // 255, is three.
    const QString sorteo = QString::number(std::numeric_limits<uint8_t>::max());
    for (QLabel* l : {lblTemporadaDESDE, lblTemporadaHASTA}) ReservarAnchoEtiqueta(l, {CifrasMasAnchas(l->fontMetrics(), temporada)});
    for (QLabel* l : {lblSorteoDESDE, lblSorteoHASTA}) ReservarAnchoEtiqueta(l, {CifrasMasAnchas(l->fontMetrics(), sorteo)});
    gf->addWidget(lblTitFicheroEstadisticas, 0, 0, 1, 4);
    gf->addWidget(Label3, 1, 0);
    gf->addWidget(txtFicheroASCII, 1, 1, 1, 3);
    gf->addWidget(cmdDesdeFichero, 1, 4);
    gf->addWidget(imgINIFichero, 1, 5);
    auto* modo = new QHBoxLayout;
    modo->addWidget(chkSolo6Numeros);
    modo->addWidget(Label5, 1);
    gf->addLayout(modo, 2, 0, 1, 4);
    gf->addWidget(lblTitApuestasCargadas, 3, 0);
    gf->addWidget(txtSorteosCargados, 3, 1);
    gf->addWidget(Label9, 4, 0);
    gf->addWidget(lblTemporadaDESDE, 4, 1);
    gf->addWidget(Label8, 4, 2);
    gf->addWidget(lblSorteoDESDE, 4, 3);
    gf->addWidget(Label11, 5, 0);
    gf->addWidget(lblTemporadaHASTA, 5, 1);
    gf->addWidget(Label10, 5, 2);
    gf->addWidget(lblSorteoHASTA, 5, 3);
    raiz->addWidget(fraFicheros);

    // The query.
    fraConsultas = Nuevo<QGroupBox>(this, "fraConsultas");
    fraConsultas->setTitle(QStringLiteral("Consultas"));
    auto* gc = new QGridLayout(fraConsultas);
    lblTitConsultas = Etiqueta(fraConsultas, "lblTitConsultas", QStringLiteral("Consultas"));
    lblTitConsultas->hide(); // the frame's title shows it
    lblTitTipo = Etiqueta(fraConsultas, "lblTitTipo", QStringLiteral("Año :              -"));
    // This 1985 is the same lower season that the combinations-only load writes into consulta_.
    txtTemporadaDESDE = Caja(fraConsultas, "txtTemporadaDESDE", QStringLiteral("1985"), 4, false);
    txtTemporadaHASTA = Caja(fraConsultas, "txtTemporadaHASTA", QString(), 4, false);
    Label2 = Etiqueta(fraConsultas, "Label2", QStringLiteral("Nº Sorteo :           -"));
    txtSorteoDESDE = Caja(fraConsultas, "txtSorteoDESDE", QStringLiteral("1"), 3, false);
    // The draw bounds take up to three digits, so the 999 default covers every draw number a box
    // can hold.
    txtSorteoHASTA = Caja(fraConsultas, "txtSorteoHASTA", QStringLiteral("999"), 3, false);
    for (QLineEdit* c : {txtTemporadaDESDE, txtTemporadaHASTA, txtSorteoDESDE, txtSorteoHASTA}) InstalarFiltroTecla(c, 1);
    Label1 = Etiqueta(fraConsultas, "Label1", QStringLiteral("Dia :"));
    cboDia = Nuevo<QComboBox>(fraConsultas, "cboDia");
    // The combo index (0 all days, 1 Thursday, 2 Saturday) goes straight into consulta_.Dia.
    cboDia->addItems({QStringLiteral("Todos"), QStringLiteral("Jueves"), QStringLiteral("Sábado")});
    cmdConsultar = Nuevo<QPushButton>(fraConsultas, "cmdConsultar");
    cmdConsultar->setText(QStringLiteral("Consultar"));
    Label4 = Etiqueta(fraConsultas, "Label4", QStringLiteral("Número de sorteos de la última consulta :"));
    lblSorteosConsultados = Etiqueta(fraConsultas, "lblSorteosConsultados", QStringLiteral("0"));
    gc->addWidget(lblTitTipo, 0, 0);
    gc->addWidget(txtTemporadaDESDE, 0, 1);
    gc->addWidget(txtTemporadaHASTA, 0, 2);
    gc->addWidget(Label2, 1, 0);
    gc->addWidget(txtSorteoDESDE, 1, 1);
    gc->addWidget(txtSorteoHASTA, 1, 2);
    gc->addWidget(Label1, 2, 0);
    gc->addWidget(cboDia, 2, 1, 1, 2);
    gc->addWidget(cmdConsultar, 0, 3, 3, 1);
    gc->addWidget(Label4, 3, 0, 1, 3);
    gc->addWidget(lblSorteosConsultados, 3, 3);
    raiz->addWidget(fraConsultas);

    // The results.
    fraDatos = Nuevo<QGroupBox>(this, "fraDatos");
    fraDatos->setTitle(QStringLiteral("Datos"));
    auto* hd = new QHBoxLayout(fraDatos);
    lblTitDatos = Etiqueta(fraDatos, "lblTitDatos", QStringLiteral("Datos"));
    lblTitDatos->hide(); // the frame's title shows it
    auto* opciones = new QGridLayout;
    // One radio button and one caption per statistic; the lambda captures i so each click reports
    // its own index.
    for (int i = 0; i < NUM_ESTADISTICAS; ++i) {
        auto* o = new QRadioButton(fraDatos);
        o->setObjectName(QStringLiteral("optFiltro%1").arg(i));
        auto* l = Etiqueta(fraDatos, "", QString::fromUtf8(NOMBRES_FILTRO[i]));
        l->setObjectName(QStringLiteral("lblFiltro%1").arg(i));
        opciones->addWidget(o, i, 0);
        opciones->addWidget(l, i, 1);
        optFiltro[static_cast<std::size_t>(i)] = o;
        lblFiltro[static_cast<std::size_t>(i)] = l;
        // clicked, not toggled: only a user's click reruns the query, because setChecked below
        // emits no clicked.
        connect(o, &QRadioButton::clicked, this, [this, i] { optFiltro_Click(i); });
    }
    optFiltro[0]->setChecked(true);
    // Greys every caption except the first, matching what optFiltro_Click(0) would set.
    for (int i = 1; i < NUM_ESTADISTICAS; ++i)
        lblFiltro[static_cast<std::size_t>(i)]->setStyleSheet(QStringLiteral("color: #808080;"));
    // A stretch row after the last option keeps the options packed at the top.
    opciones->setRowStretch(NUM_ESTADISTICAS, 1);
    hd->addLayout(opciones);
    auto* resultados = new QVBoxLayout;
    // The header starts on Numeros because option 0 starts checked.
    lblDatos = Etiqueta(fraDatos, "lblDatos", Texto(CabeceraEstadistica(Estadistica::Numeros)));
    txtDatos = Nuevo<QPlainTextEdit>(fraDatos, "txtDatos");
    txtDatos->setReadOnly(true);
    // A fixed-width font keeps the header's columns aligned over the result lines.
    const QFont fijo = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lblDatos->setFont(fijo);
    txtDatos->setFont(fijo);
    txtDatos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDatos->setMinimumSize(360, 300);
    resultados->addWidget(lblDatos);
    resultados->addWidget(txtDatos, 1);
    hd->addLayout(resultados, 1);
    raiz->addWidget(fraDatos, 1);

    auto* pie = new QHBoxLayout;
    lblSoloEspanol = Etiqueta(this, "lblSoloEspanol", QStringLiteral("(Spanish only)"));
    cmdVerInformeTabulado = Nuevo<QToolButton>(this, "cmdVerInformeTabulado");
    cmdVerInformeTabulado->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdVerInformeTabulado->setToolTip(QStringLiteral("Ver informe de garantías en el Bloc de Notas"));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    pie->addWidget(lblSoloEspanol);
    pie->addStretch(1);
    pie->addWidget(cmdVerInformeTabulado);
    pie->addWidget(cmdVolver);
    raiz->addLayout(pie);

    connect(cmdDesdeFichero, &QPushButton::clicked, this, [this] { cmdDesdeFichero_Click(); });
    connect(imgINIFichero, &QToolButton::clicked, this, [this] { imgINIFichero_Click(); });
    // toggled also fires when the check changes by code, and each change wipes the loaded draws.
    connect(chkSolo6Numeros, &QCheckBox::toggled, this, [this] { chkSolo6Numeros_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdVerInformeTabulado, &QToolButton::clicked, this, [this] { cmdVerInformeTabulado_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

// Only a file name; EscribirInformeTexto decides the folder and returns the full path.
QString frmEstadisticas::NombreFicheroInforme()
{
    return QStringLiteral("Estadisticas.txt");
}

// Resets the shown figures only; sorteos_, consulta_ and the file name are kept.
void frmEstadisticas::LimpiarResultados()
{
    txtSorteosCargados->setText(QStringLiteral("0"));
    for (QLabel* l : {lblTemporadaDESDE, lblTemporadaHASTA, lblSorteoDESDE, lblSorteoHASTA}) l->setText(QStringLiteral("-"));
    txtDatos->clear();
    lblSorteosConsultados->clear();
}

// The full reset: shown figures, file name and tooltip, and the draws, whose memory shrink_to_fit
// returns.
void frmEstadisticas::InicializarDatosCargados()
{
    LimpiarResultados();
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
    sorteos_.clear();
    sorteos_.shrink_to_fit();
}

// Disables the controls during a load. Re-enabling restores the query frame and button only
// outside the combinations-only mode, so Habilitar(true) with the box checked leaves both
// disabled.
void frmEstadisticas::Habilitar(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDesdeFichero, cmdConsultar, cmdVolver, fraFicheros, fraConsultas, fraDatos})
        w->setEnabled(si);
    // Outside a load, the query follows the mode.
    if (si) {
        cmdConsultar->setEnabled(!chkSolo6Numeros->isChecked());
        fraConsultas->setEnabled(!chkSolo6Numeros->isChecked());
    }
}

void frmEstadisticas::cmdDesdeFichero_Click()
{
    RegistroDialogo& d =
        PrepararDialogo(this, QStringLiteral("Ficheros de Estadísticas (*.TXT)|*.TXT|todos los archivos (*.*)|*.*|"),
                        QStringLiteral("Abrir Fichero"));
    // The filter index is set on the registered dialog before MostrarDialogoAbrir shows it.
    d.DialogoIndiceFiltro = 1;
    const QString ruta = MostrarDialogoAbrir().trimmed();
    // An empty path means the dialog was cancelled; nothing loaded is touched.
    if (ruta.isEmpty()) return;
    Cargar(ruta);
}

void frmEstadisticas::Cargar(const QString& ruta)
{
    Habilitar(false);
    TrabajoEnCurso trabajo(this);
    // Name after the last slash or backslash: "C:\datos\h.txt" gives "h.txt", and a path with
    // neither gives index -1 and the whole path.
    const int barra = static_cast<int>(std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\'))));
    txtFicheroASCII->setText(ruta.mid(barra + 1));
    txtFicheroASCII->setToolTip(ruta);
    try {
        // The mode is read once, at load time; changing it later goes through
        // chkSolo6Numeros_Click, which drops the draws.
        if (chkSolo6Numeros->isChecked()) CargarSoloCombinaciones(ruta);
        else CargarFicheroEstadisticas(ruta);
    } catch (const std::bad_alloc&) {
        sorteos_.clear();
        LimpiarResultados();
        Error(this, ERROR_IMPORTAR + QStringLiteral(" (No hay memoria suficiente)"));
    }
    // Runs after both the normal and the out-of-memory paths.
    Habilitar(true);
}

// Imports six-number bets from a bet file and stores each bet as a draw with fixed season, draw
// number and day.
void frmEstadisticas::CargarSoloCombinaciones(const QString& ruta)
{
    sorteos_.clear();
    MatrizApuestas apuestas;
    std::vector<int32_t> contador;
    AnfitrionVentana progreso(static_cast<const int16_t*>(nullptr));
    // The progress callback shows the running count of bets read in the loaded-draws box.
    progreso.AlAvance([this](long long hecho, long long) { txtSorteosCargados->setText(QString::number(hecho)); });
    const ResultadoImportacion r = ImportarFicheroApuestas(ruta, apuestas, contador, nullptr, 6, 49, true, 0, &progreso);
    if (!r.mensaje.isEmpty())
        ServicioMensajes::Mostrar(this, r.mensaje,
                                  r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning : QMessageBox::Critical);
    // A failed import counts as zero bets even if some were read; the message above has told why.
    const int32_t n = r.Correcto() ? r.apuestas : 0;
    txtSorteosCargados->setText(AgruparDigitos(n));
    // With nothing read, sorteos_ stays empty and consulta_ keeps its last value.
    if (n == 0) return;
    // Every draw of a bet file matches the query the load sets.
    consulta_ = ConsultaSorteos{1985, QDate::currentDate().year(), 1, 999, 0};
    sorteos_.resize(static_cast<std::size_t>(n));
    // The bet matrix is indexed from 1 in rows and columns: bet 1, numbers 1 to 6, fill
    // sorteos_[0].
    for (int32_t b = 1; b <= n; ++b) {
        SorteoHistorico& s = sorteos_[static_cast<std::size_t>(b - 1)];
        for (int j = 1; j <= 6; ++j) s.Numeros[static_cast<std::size_t>(j - 1)] = apuestas(static_cast<std::size_t>(b), j);
        // Season 1985, draw 1 and day 0 fall inside the bounds set just above, so every stored bet
        // is counted.
        s.Temporada = 1985;
        s.NumSorteo = 1;
        s.Dia = 0;
    }
}

// Reads a whole draw-history file into memory and parses it with LeerHistoricoSorteos, showing the
// progress count as it goes.
void frmEstadisticas::CargarFicheroEstadisticas(const QString& ruta)
{
    LimpiarResultados();
    txtFicheroASCII->setToolTip(ruta);
    sorteos_.clear();
    QFile f(ruta);
    // An unopenable file shows the reason from RazonDeFichero and leaves nothing loaded.
    if (!f.open(QIODevice::ReadOnly)) {
        Error(this, ERROR_IMPORTAR + QStringLiteral(" (") + RazonDeFichero(f, QStringLiteral("Spanish")) + QLatin1Char(')'));
        LimpiarResultados();
        return;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    AnfitrionVentana progreso(static_cast<const int16_t*>(nullptr));
    progreso.AlAvance([this](long long hecho, long long) { txtSorteosCargados->setText(QString::number(hecho)); });
    // The string_view points into bytes, which outlives the call; the draws come back owned in
    // r.Sorteos.
    LecturaHistorico r = LeerHistoricoSorteos(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &progreso);
    // The four parse errors drop everything; zero draws only warns; too many warns but still keeps
    // the draws the reader returned.
    switch (r.Fallo) {
    case FalloHistorico::NumeroFuera:
    case FalloHistorico::NoAscendente:
    case FalloHistorico::Formato:
    case FalloHistorico::Detenido:
        Error(this, ERROR_IMPORTAR + QStringLiteral(" (") + Texto(r.Descripcion) + QLatin1Char(')'));
        LimpiarResultados();
        return;
    // sorteos_ was cleared at the start, so returning here leaves nothing loaded.
    case FalloHistorico::CeroSorteos:
        Aviso(this, QStringLiteral("AVISO: Se han importado 0 apuestas.\r\nEl fichero ha de estar en formato: "
                                   "01,02,03,04,05,06 2007 1 J"));
        return;
    case FalloHistorico::DemasiadosSorteos:
        Aviso(this, QStringLiteral("SOLO SE PUEDEN IMPORTAR %1 APUESTAS").arg(MAX_SORTEOS_HISTORICO));
        break;
    case FalloHistorico::Ninguno: break;
    }
    // Moved, not copied; r is not read for draws afterwards.
    sorteos_ = std::move(r.Sorteos);
    lblTemporadaDESDE->setText(Texto(r.PrimeraTemporada));
    lblSorteoDESDE->setText(Texto(r.PrimerSorteo));
    lblTemporadaHASTA->setText(Texto(r.UltimaTemporada));
    lblSorteoHASTA->setText(Texto(r.UltimoSorteo));
    // The count is the size of the stored vector, formatted by AgruparDigitos.
    txtSorteosCargados->setText(AgruparDigitos(static_cast<qint64>(sorteos_.size())));
}

void frmEstadisticas::imgINIFichero_Click()
{
    InicializarDatosCargados();
}

void frmEstadisticas::chkSolo6Numeros_Click()
{
    // Draws loaded in one mode do not belong to the other, so every switch also clears the loaded
    // data.
    const bool soloCombinaciones = chkSolo6Numeros->isChecked();
    cmdConsultar->setEnabled(!soloCombinaciones);
    fraConsultas->setEnabled(!soloCombinaciones);
    InicializarDatosCargados();
}

// The first checked option's index, or 0 when none is checked.
int frmEstadisticas::Seleccionada() const
{
    for (int i = 0; i < NUM_ESTADISTICAS; ++i)
        if (optFiltro[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

// Highlights the chosen caption, greys the rest, sets the matching header and reruns the query, so
// the results always match the chosen option.
void frmEstadisticas::optFiltro_Click(int i)
{
    txtDatos->clear();
    for (int j = 0; j < NUM_ESTADISTICAS; ++j)
        lblFiltro[static_cast<std::size_t>(j)]->setStyleSheet(j == i ? QStringLiteral("color: black;")
                                                                     : QStringLiteral("color: #808080;"));
    lblDatos->setText(Texto(CabeceraEstadistica(static_cast<Estadistica>(i))));
    cmdConsultar_Click();
}

void frmEstadisticas::cmdConsultar_Click()
{
    // The combinations-only load has set the query every loaded draw matches.
    if (!chkSolo6Numeros->isChecked()) {
        // A bound that is no number is refused, never taken as an open side;
        // the last result stays.
        if (RechazarCajaNoNumerica(this, QStringLiteral("Spanish"))) return;
        // An empty bound leaves that side open; reversed bounds match nothing.
        consulta_.TemporadaDesde = Cota(txtTemporadaDESDE, INT16_MIN);
        // Open sides take the type limits: an empty lower season and an upper 2010 give -32768 to
        // 2010; an empty upper draw gives 255.
        consulta_.TemporadaHasta = Cota(txtTemporadaHASTA, INT16_MAX);
        consulta_.SorteoDesde = Cota(txtSorteoDESDE, 0);
        consulta_.SorteoHasta = Cota(txtSorteoHASTA, 255);
        // Index 0 (all days) is passed unchanged for ContarEstadistica to read.
        consulta_.Dia = cboDia->currentIndex();
    }
    const auto e = static_cast<Estadistica>(Seleccionada());
    // With nothing loaded, the count runs over an empty vector and the shown number of draws comes
    // from r.Consultados.
    const ResultadoEstadistica r = ContarEstadistica(e, sorteos_, consulta_);
    txtDatos->setPlainText(Texto(LineasEstadistica(e, r)));
    lblSorteosConsultados->setText(AgruparDigitos(r.Consultados));
}

// Builds a CRLF-separated report from what the window shows (file, counts, chosen statistic,
// header, results) and opens the written file in an editor.
void frmEstadisticas::cmdVerInformeTabulado_Click()
{
    const QString fin = QStringLiteral("\r\n");
    QString t = QStringLiteral("ESTADISTICAS DE SORTEOS") + fin;
    // The tooltip holds the full path only while a file is loaded, since a reset clears it.
    if (!txtFicheroASCII->toolTip().isEmpty()) t += QStringLiteral("Fichero : ") + txtFicheroASCII->toolTip() + fin;
    t += QStringLiteral("Sorteos cargados : ") + txtSorteosCargados->text() + fin;
    t += QStringLiteral("Sorteos de la última consulta : ") + lblSorteosConsultados->text() + fin + fin;
    t += lblFiltro[static_cast<std::size_t>(Seleccionada())]->text() + fin;
    t += lblDatos->text() + fin;
    QString datos = txtDatos->toPlainText();
    // CRLF becomes LF first so the second step does not double it: "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    datos.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), fin);
    t += datos + fin;
    const ResultadoInforme r = EscribirInformeTexto(NombreFicheroInforme(), t, QStringLiteral("Spanish"));
    const QString error = QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS");
    // A write failure shows its reason and opens nothing.
    if (!r.correcto()) {
        Error(this, error + QStringLiteral(" (") + r.error + QLatin1Char(')'));
        return;
    }
    AbrirEnEditorOAvisar(this, r.ruta, QStringLiteral("Spanish"));
}

void frmEstadisticas::cmdVolver_Click()
{
    // Frees the draws before leaving the window.
    sorteos_.clear();
    SalirPorVolver();
}
