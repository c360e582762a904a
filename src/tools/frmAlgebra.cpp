/*
 * A modal window that loads two bet systems of six numbers from 1 to 49 from files, combines them
 * (ordering system 1, summing with or without repeats, intersecting, or subtracting system 2 from
 * system 1), shows the result and saves it to a bet file. The constructor builds the controls and
 * then Cargar sets their first state and translations. Each system keeps its bets in
 * ApuestasSistema[s] and its bet count as text in txtApuCargadas[s], and cmdCalcular_Click reads
 * both back to fill Resultado. Loading, resetting a system or picking another operation empties
 * Resultado, so Guardar always writes the result of the last Calcular over the current systems.
 */
#include "tools/frmAlgebra.h"

#include "basefile/EscritorApuestas.h"
#include "core/AgruparDigitos.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "tools/Algebra.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/SitioFijo.h"
#include "ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace zephalin {

namespace {

// Pairs of control name and translation key that TraducirFormulario applies in Cargar; the names
// must match the object names set through Con and Etiqueta, or the entry reaches nothing.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"lblTitSistema1", "TitSistema1.Caption"},
    {"lblTitSistema2", "TitSistema2.Caption"},
    {"chkGuardarREINTEGROS", "GuardarREINTEGROS.ToolTipText"},
    // Each system's controls have keys of their own, so a file may word them apart.
    {"cmdDesdeFichero0", "DesdeFichero0.ToolTipText"},
    {"cmdDesdeFichero1", "DesdeFichero1.ToolTipText"},
    {"imgINICombinacion0", "INICombinacion0.ToolTipText"},
    {"imgINICombinacion1", "INICombinacion1.ToolTipText"},
    {"lblTitApu0", "TitApu0.caption"},
    {"lblTitApu1", "TitApu1.caption"},
    {"lblNumerosSINOrden", "NumerosSINOrden.caption"},
    {"lbltituloProgress", "tituloProgress.caption"},
    {"cmdVolver", "Volver.caption"},
    {"cmdCalcular", "Calcular.caption"},
    {"cmdGuardar", "Guardar.caption"},
    {"lblCalculando", "Calculando.caption"},
    {"lblUtilidad0", "Utilidad0.caption"},
    {"lblUtilidad1", "Utilidad1.caption"},
    {"lblUtilidad2", "Utilidad2.caption"},
    {"lblUtilidad3", "Utilidad3.caption"},
    {"lblUtilidad4", "Utilidad4.caption"},
    // One key for both systems' "Números", given element by element: taken as
    // an array by its prefix, lblNumeros would also reach system 2's cells
    // (lblNumeroS20 ...), since names match without regard to case.
    {"lblNumeros0", "Numeros.Caption"},
    {"lblNumeros1", "Numeros.Caption"},
    {"cmdDesdeFichero", "DesdeFichero.caption", true},
};

// Captions of the five optTipo buttons in order: index 0 is the ordering of system 1, and indices
// 1 to 4 are the operations cmdCalcular_Click takes from OPERACIONES[opcion - 1].
const char* const UTILIDADES[] = {"Ordenar sistema 1:", "Sumar Sistemas (directo)", "Sumar Sistemas (quitando repetidas)",
                                  "Intersección Sistemas (apu. comunes)", "Restar Sistemas (sistema 1-sistema 2)"};

// Creates a widget owned by its parent and gives it the object name that the translation table and
// the enable lists go by.
template <class W>
W* Con(QWidget* padre, const QString& nombre)
{
    auto* w = new W(padre);
    w->setObjectName(nombre);
    return w;
}

// Builds an indexed control name, for example Indice("txtFicheroASCII", 1) gives
// "txtFicheroASCII1".
QString Indice(const char* base, int i) { return QString::fromLatin1(base) + QString::number(i); }

// A 49-cell grid in columns of ten; the cells show the system's numbers and
// do not answer clicks.
CeldasRejilla Rejilla49(QWidget* panel, QGridLayout* g, const QString& prefijo)
{
    CeldasRejilla c{};
    for (int n = 1; n <= 49; ++n) {
        auto* celda = new CeldaRejilla(n, panel, prefijo);
        celda->setFixedSize(24, 18);
        // Number n goes to row (n-1)%10 and column (n-1)/10, so 23 lands in row 2, column 2 and 49
        // in row 8, column 4; the array keeps it at index n-1.
        g->addWidget(celda, (n - 1) % 10, (n - 1) / 10);
        c[static_cast<std::size_t>(n - 1)] = celda;
    }
    return c;
}

// Sorts each of the bets 1..n ascending (bets written in any order then read
// the same way); answers the first bet that holds a number twice, or 0.
int32_t OrdenarBuscarRepetidos(MatrizApuestas& apuestas, int32_t n)
{
    // Each bet is sorted in place, so bets before the one returned stay sorted and later ones are
    // untouched; for example, a bet read as 5,3,5 becomes 3,5,5, adjacent_find meets the two 5s
    // and that bet's index is returned.
    for (int32_t i = 1; i <= n; ++i) {
        auto f = apuestas.Fila(static_cast<std::size_t>(i));
        std::sort(f.begin(), f.end());
        if (std::adjacent_find(f.begin(), f.end()) != f.end()) return i;
    }
    return 0;
}

} // namespace

// estado_ is held by reference and is written by loading and saving, so it must outlive the
// window; CrearControles must run before Cargar, which sets the controls it makes.
frmAlgebra::frmAlgebra(EstadoTrabajo& estado, const QString& idioma, DatosPrincipal principal, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), idioma_(idioma), principal_(std::move(principal))
{
    setObjectName(QStringLiteral("frmAlgebra"));
    setWindowTitle(QStringLiteral("ALGEBRA"));
    setModal(true);
    CrearControles();
    Cargar();
}

frmAlgebra::~frmAlgebra() = default;

QString frmAlgebra::Mensaje(const char* texto, const char* clave) const { return MensajeEnIdioma(texto, clave, idioma_); }

void frmAlgebra::CrearControles()
{
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout();
    raiz->addLayout(izquierda);

    // The two systems side by side.
    auto* sistemas = new QHBoxLayout();
    izquierda->addLayout(sistemas);
    for (int s = 0; s < 2; ++s) {
        // Panels are named with s+1 (picSistema1, picSistema2) while the other controls of a
        // system carry s (0 or 1).
        auto* panel = Con<QFrame>(this, Indice("picSistema", s + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        auto* v = new QVBoxLayout(panel);
        v->addWidget(Etiqueta(panel, s == 0 ? "lblTitSistema1" : "lblTitSistema2", s == 0 ? QStringLiteral("Sistema 1")
                                                                                          : QStringLiteral("Sistema 2")));
        auto* fila = new QHBoxLayout();
        txtFicheroASCII[s] = Con<QLineEdit>(panel, Indice("txtFicheroASCII", s));
        txtFicheroASCII[s]->setReadOnly(true);
        cmdDesdeFichero[s] = Con<QPushButton>(panel, Indice("cmdDesdeFichero", s));
        cmdDesdeFichero[s]->setText(QStringLiteral("Ascii"));
        cmdDesdeFichero[s]->setToolTip(QStringLiteral("Abrir una combinación en ASCII"));
        imgINICombinacion[s] = Con<QToolButton>(panel, Indice("imgINICombinacion", s));
        imgINICombinacion[s]->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        imgINICombinacion[s]->setAutoRaise(true);
        imgINICombinacion[s]->setToolTip(QString::fromUtf8("Inicializa toda la combinación"));
        fila->addWidget(txtFicheroASCII[s]);
        fila->addWidget(cmdDesdeFichero[s]);
        fila->addWidget(imgINICombinacion[s]);
        v->addLayout(fila);
        auto* cuenta = new QHBoxLayout();
        cuenta->addWidget(Etiqueta(panel, s == 0 ? "lblTitApu0" : "lblTitApu1", QStringLiteral("Apue.:")));
        txtApuCargadas[s] = Con<QLineEdit>(panel, Indice("txtApuCargadas", s));
        txtApuCargadas[s]->setReadOnly(true);
        txtApuCargadas[s]->setText(QStringLiteral("0"));
        // Room from the opening for the largest count a bet file gives and
        // for all 49 numbers marked: nothing beside them moves as they grow.
        txtApuCargadas[s]->setMinimumWidth(AnchoCajaParaTexto(
            txtApuCargadas[s], CuentaMasAncha(txtApuCargadas[s]->fontMetrics(), MAX_LINEAS_FICHERO_APUESTAS)));
        cuenta->addWidget(txtApuCargadas[s]);
        cuenta->addWidget(Etiqueta(panel, s == 0 ? "lblNumeros0" : "lblNumeros1", QString::fromUtf8("Números")));
        lblTitNumeros[s] = Etiqueta(panel, s == 0 ? "lblTitNumerosS1" : "lblTitNumerosS2", QStringLiteral("0"));
        ReservarAnchoEtiqueta(lblTitNumeros[s], {CuentaMasAncha(lblTitNumeros[s]->fontMetrics(), 49)});
        cuenta->addWidget(lblTitNumeros[s]);
        v->addLayout(cuenta);
        auto* g = new QGridLayout();
        g->setSpacing(2);
        (s == 0 ? lblNumero : lblNumeroS2) = Rejilla49(panel, g, s == 0 ? QStringLiteral("lblNumero") : QStringLiteral("lblNumeroS2"));
        v->addLayout(g);
        sistemas->addWidget(panel);
        // The index is copied into the lambdas so that each button acts on its own system.
        const int cual = s;
        connect(cmdDesdeFichero[s], &QPushButton::clicked, this, [this, cual] { cmdDesdeFichero_Click(cual); });
        connect(imgINICombinacion[s], &QToolButton::clicked, this, [this, cual] { imgINICombinacion_Click(cual); });
    }

    auto* orden = new QHBoxLayout();
    chkNumerosSINOrden = Con<QCheckBox>(this, QStringLiteral("chkNumerosSINOrden"));
    orden->addWidget(chkNumerosSINOrden);
    orden->addWidget(Etiqueta(this, "lblNumerosSINOrden", QString::fromUtf8("     Permitir importar números sin orden  ")), 1);
    izquierda->addLayout(orden);

    picOpciones = Con<QWidget>(this, QStringLiteral("picOpciones"));
    auto* opciones = new QGridLayout(picOpciones);
    for (int i = 0; i < 5; ++i) {
        optTipo[i] = Con<QRadioButton>(picOpciones, Indice("optTipo", i));
        lblUtilidad[i] = Etiqueta(picOpciones, Indice("lblUtilidad", i).toLatin1().constData(), QString::fromUtf8(UTILIDADES[i]));
        opciones->addWidget(optTipo[i], i, 0);
        opciones->addWidget(lblUtilidad[i], i, 1);
        // Each radio button only clears the result; which one is checked is read in
        // cmdCalcular_Click.
        connect(optTipo[i], &QRadioButton::clicked, this, [this, i] { optTipo_Click(i); });
    }
    cboTipoOrdenacion = Con<QComboBox>(picOpciones, QStringLiteral("cboTipoOrdenacion"));
    cboTipoOrdenacion->addItems({QStringLiteral("Ascendente"), QStringLiteral("Descendente")});
    opciones->addWidget(cboTipoOrdenacion, 0, 2);
    // Room the wider counts above give the window goes to the captions: each
    // button stays beside its caption, all of it answering a click.
    opciones->setColumnStretch(1, 1);
    izquierda->addWidget(picOpciones);

    // Extras.
    picREINTEGROS = Con<QFrame>(this, QStringLiteral("picREINTEGROS"));
    picREINTEGROS->setFrameShape(QFrame::StyledPanel);
    auto* extras = new QGridLayout(picREINTEGROS);
    lblTitReintegros = Etiqueta(picREINTEGROS, "lblTitReintegros", QStringLiteral("Reintegros"));
    extras->addWidget(lblTitReintegros, 0, 0, 1, 10);
    // Twenty extras cells 0..19, ten to a row in grid rows 1 and 2; a click toggles a cell, and
    // Cargar shows only those the main window has visible.
    for (int e = 0; e < 20; ++e) {
        auto* celda = new CeldaNumero(QString::number(e), picREINTEGROS);
        celda->setObjectName(Indice("lblEstrella", e));
        celda->setFixedSize(24, 18);
        connect(celda, &EtiquetaPulsable::pulsada, this, [celda] { celda->Alternar(); });
        lblEstrella[static_cast<std::size_t>(e)] = celda;
        extras->addWidget(celda, 1 + e / 10, e % 10);
    }
    chkGuardarREINTEGROS = Con<QCheckBox>(picREINTEGROS, QStringLiteral("chkGuardarREINTEGROS"));
    chkGuardarREINTEGROS->setToolTip(QString::fromUtf8("Añadir al guardar"));
    cboTipoReintegros = Con<QComboBox>(picREINTEGROS, QStringLiteral("cboTipoReintegros"));
    cboTipoReintegros->addItems({QStringLiteral("Al directo"), QStringLiteral("Secuenciales"), QStringLiteral("Aleatorios")});
    extras->addWidget(chkGuardarREINTEGROS, 3, 0, 1, 2);
    extras->addWidget(cboTipoReintegros, 3, 2, 1, 8);
    izquierda->addWidget(picREINTEGROS);

    // The result and the commands.
    auto* derecha = new QVBoxLayout();
    raiz->addLayout(derecha, 1);
    txtVentanaResultados = Con<QPlainTextEdit>(this, QStringLiteral("txtVentanaResultados"));
    txtVentanaResultados->setReadOnly(true);
    txtVentanaResultados->setMinimumWidth(260);
    derecha->addWidget(txtVentanaResultados, 1);
    lblCalculando = Etiqueta(this, "lblCalculando", QStringLiteral("Calculando ..."));
    picVentanaEspera = Con<QFrame>(this, QStringLiteral("picVentanaEspera"));
    picVentanaEspera->setFrameShape(QFrame::Box);
    auto* espera = new QVBoxLayout(picVentanaEspera);
    espera->addWidget(Etiqueta(picVentanaEspera, "lbltituloProgress", QStringLiteral("Guardando por favor espere ...")));
    auto* fondo = Con<QFrame>(picVentanaEspera, QStringLiteral("picFondoProgressBar"));
    fondo->setFrameShape(QFrame::Box);
    fondo->setFixedHeight(16);
    lblProgressBar = Con<QFrame>(fondo, QStringLiteral("lblProgressBar"));
    lblProgressBar->setStyleSheet(QStringLiteral("background-color: #008000;"));
    lblProgressBar->setGeometry(0, 0, 0, 16);
    espera->addWidget(fondo);
    // "Calculando ..." and the save panel never show together: they take
    // turns in one place kept from the opening, so the result box keeps its
    // height whichever shows.
    derecha->addWidget(MismoSitio(this, {lblCalculando, picVentanaEspera}));
    auto* botones = new QHBoxLayout();
    cmdCalcular = Con<QPushButton>(this, QStringLiteral("cmdCalcular"));
    cmdCalcular->setText(QStringLiteral("&Calcular"));
    cmdGuardar = Con<QPushButton>(this, QStringLiteral("cmdGuardar"));
    cmdGuardar->setText(QStringLiteral("&Guardar"));
    cmdVolver = Con<QPushButton>(this, QStringLiteral("cmdVolver"));
    cmdVolver->setText(QStringLiteral("&Volver"));
    for (QPushButton* b : {cmdCalcular, cmdGuardar, cmdVolver}) botones->addWidget(b);
    derecha->addLayout(botones);

    connect(cmdCalcular, &QPushButton::clicked, this, [this] { cmdCalcular_Click(); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { cmdGuardar_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

// Sets every control to its opening state. The translation runs after the default captions are
// set, so translated texts replace them.
void frmAlgebra::Cargar()
{
    chkNumerosSINOrden->setChecked(false);
    for (std::size_t e = 0; e < 20; ++e) lblEstrella[e]->setVisible(principal_.estrellaVisible[e]);
    cboTipoOrdenacion->setCurrentIndex(0);
    cboTipoReintegros->setCurrentIndex(0);
    lblTitReintegros->setText(principal_.tituloReintegros);
    optTipo[0]->setChecked(true);
    lblCalculando->hide();
    picVentanaEspera->hide();
    BloquearBotonCerrar(this, true);
    TraducirFormulario(this, QStringLiteral("FALGEBRA"), idioma_, TRADUCCIONES);
    // List entries, which a caption table does not reach.
    cboTipoOrdenacion->setItemText(0, Mensaje("Ascendente", "FALGEBRA0005"));
    cboTipoOrdenacion->setItemText(1, Mensaje("Descendente", "FALGEBRA0006"));
    const QStringList modos = ModosReintegros(idioma_);
    // The loop stops at the shorter of the two lists, so a mode list with fewer entries leaves the
    // remaining items with their default text.
    for (int i = 0; i < cboTipoReintegros->count() && i < modos.size(); ++i) cboTipoReintegros->setItemText(i, modos[i]);
}

// The count shown in the box, with its digit groups, is read back as the number of bets, so the
// box text is what Calcular passes as n.
int64_t frmAlgebra::Cargadas(int s) const { return LeerCuentaAgrupada(txtApuCargadas[s]->text()); }

// The same controls as in HabilitarControles; a control added to one list needs adding to the
// other, or it stays disabled after a load or save.
void frmAlgebra::DeshabilitarControles()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDesdeFichero[0], cmdDesdeFichero[1], imgINICombinacion[0],
                                                      imgINICombinacion[1], cboTipoOrdenacion, txtVentanaResultados,
                                                      picOpciones, cmdVolver, cmdCalcular, cmdGuardar, chkNumerosSINOrden,
                                                      picREINTEGROS})
        w->setEnabled(false);
}

void frmAlgebra::HabilitarControles()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDesdeFichero[0], cmdDesdeFichero[1], imgINICombinacion[0],
                                                      imgINICombinacion[1], cboTipoOrdenacion, txtVentanaResultados,
                                                      picOpciones, cmdVolver, cmdCalcular, cmdGuardar, chkNumerosSINOrden,
                                                      picREINTEGROS})
        w->setEnabled(true);
}

// Empties one system's bets, counts and grid; the file name box and Resultado are left to the
// callers.
void frmAlgebra::Vaciar(int s)
{
    ApuestasSistema[static_cast<std::size_t>(s)].Borrar();
    lblTitNumeros[s]->setText(QStringLiteral("0"));
    txtApuCargadas[s]->setText(QStringLiteral("0"));
    for (int i = 0; i < 49; ++i) (s == 0 ? lblNumero : lblNumeroS2)[static_cast<std::size_t>(i)]->Seleccionar(false);
}

void frmAlgebra::cmdDesdeFichero_Click(int s)
{
    const QString ruta = ElegirFicheroApuestas(this, Mensaje("Abrir Sistema", "FDIALOGOS0021"), idioma_);
    // An empty path means the dialog was cancelled, and the systems and result stay as they were.
    if (ruta.isEmpty()) return;
    estado_.NombreFichero = ruta.toStdString();

    txtVentanaResultados->clear();
    Resultado.Borrar();
    DeshabilitarControles();
    // System s is emptied before importing, so an import that fails leaves it empty rather than
    // holding its earlier bets.
    Vaciar(s);
    txtFicheroASCII[s]->setText(QFileInfo(ruta).fileName());
    txtFicheroASCII[s]->setToolTip(ruta);
    const bool sinOrden = chkNumerosSINOrden->isChecked();
    const QString idioma = idioma_;
    const TraductorMensajes traducir = [idioma](const QString& texto, const QString& clave) {
        return TraducirMensaje(texto, clave, idioma);
    };
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    ResultadoImportacion r;
    int32_t repetida = 0;
    QString fallo;
    try {
        // Bets of 6 numbers of 1..49; the order check is asked for unless chkNumerosSINOrden is
        // ticked. An exception becomes the text of fallo instead of leaving the window disabled.
        r = ImportarFicheroApuestas(ruta, leidas, contador, nullptr, 6, 49, !sinOrden, 0, nullptr, traducir);
    } catch (const std::exception& e) {
        fallo = QString::fromLocal8Bit(e.what());
    }
    // The order check also keeps a number from coming twice in a bet; without
    // it such a bet is refused here, named as the importer names its others.
    if (fallo.isEmpty() && r.Correcto() && sinOrden) repetida = OrdenarBuscarRepetidos(leidas, r.apuestas);
    // Branches in priority order: exception, repeated number, success with at least one bet, then
    // any message from the importer. A correct import of zero bets with no message shows nothing
    // and leaves the system empty.
    if (!fallo.isEmpty()) {
        MostrarErrorVentana(this, Mensaje("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO", "FPRINCIPAL0014") +
                                      QStringLiteral(" (") + fallo + QStringLiteral(")"));
    } else if (repetida > 0) {
        MostrarErrorVentana(this, ErrorImportacion(Mensaje("Apuestas con números repetidos (Apuesta ", "FALGEBRA0007") +
                                                       QString::number(repetida) + QLatin1Char(')'),
                                                   traducir)
                                      .mensaje);
    } else if (r.Correcto() && r.apuestas > 0) {
        ApuestasSistema[static_cast<std::size_t>(s)] = std::move(leidas);
        txtApuCargadas[s]->setText(AgruparDigitos(r.apuestas));
        int marcados = 0;
        for (int n = 1; n <= 49; ++n) {
            // The counter is indexed by number, and the size check keeps a short counter from
            // being read past its end; marcados counts the numbers used in any bet, for example 8
            // for bets drawn from 1..8.
            const bool hay = static_cast<std::size_t>(n) < contador.size() && contador[static_cast<std::size_t>(n)] > 0;
            (s == 0 ? lblNumero : lblNumeroS2)[static_cast<std::size_t>(n - 1)]->Seleccionar(hay);
            marcados += hay ? 1 : 0;
        }
        lblTitNumeros[s]->setText(QString::number(marcados));
    } else if (!r.mensaje.isEmpty()) {
        ServicioMensajes::Mostrar(this, r.mensaje,
                                  r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning : QMessageBox::Critical);
    }
    // Reached on every path after DeshabilitarControles, since the method has no return in
    // between.
    HabilitarControles();
}

void frmAlgebra::imgINICombinacion_Click(int s)
{
    txtVentanaResultados->clear();
    // The result depended on this system, so it is dropped along with it.
    Resultado.Borrar();
    Vaciar(s);
    txtFicheroASCII[s]->clear();
    txtFicheroASCII[s]->setToolTip(QString());
}

void frmAlgebra::optTipo_Click(int indice)
{
    // Changing the operation drops the shown result, so Guardar cannot write a result of another
    // operation.
    optTipo[indice]->setChecked(true);
    txtVentanaResultados->clear();
    Resultado.Borrar();
}

void frmAlgebra::cmdCalcular_Click()
{
    const int64_t n1 = Cargadas(0);
    // Both the count and the matrix are checked, since either one alone could be out of step with
    // the other.
    if (n1 == 0 || ApuestasSistema[0].Vacia()) {
        MostrarErrorVentana(this, Mensaje("ERROR: NO ESTA CARGADO EL SISTEMA 1", "FPRINCIPAL0058"));
        return;
    }
    int opcion = 0;
    // The last checked button wins; the five share picOpciones as parent, so as auto-exclusive
    // radio buttons only one is checked.
    for (int i = 0; i < 5; ++i)
        if (optTipo[i]->isChecked()) opcion = i;
    // System 2 counts as 0 bets when empty, which is allowed only for the ordering option (opcion
    // 0).
    const int64_t n2 = ApuestasSistema[1].Vacia() ? 0 : Cargadas(1);
    if (opcion > 0 && n2 == 0) {
        MostrarErrorVentana(this, Mensaje("ERROR: NO ESTA CARGADO EL SISTEMA 2", "FALGEBRA0001"));
        return;
    }
    static constexpr OperacionAlgebra OPERACIONES[] = {OperacionAlgebra::Sumar, OperacionAlgebra::SumarSinRepetidas,
                                                       OperacionAlgebra::Interseccion, OperacionAlgebra::Resta};
    // Option 0 orders system 1 as cboTipoOrdenacion says (index 1 descending); options 1..4 map to
    // Sumar, SumarSinRepetidas, Interseccion and Resta.
    const OperacionAlgebra op = opcion == 0 ? (cboTipoOrdenacion->currentIndex() == 1 ? OperacionAlgebra::OrdenarDescendente
                                                                                      : OperacionAlgebra::OrdenarAscendente)
                                            : OPERACIONES[opcion - 1];
    lblCalculando->show();
    // repaint draws the label now, because OperarSistemas runs on this thread and no events are
    // handled until it returns.
    lblCalculando->repaint();
    Resultado = OperarSistemas(ApuestasSistema[0], n1, ApuestasSistema[1], n2, op);
    lblCalculando->hide();

    const auto filas = static_cast<int64_t>(Resultado.Filas());
    QString texto = Mensaje("Apuestas resultantes: ", "FALGEBRA0002") + AgruparDigitos(filas) + QLatin1Char('\n');
    std::string lineas;
    // Only the first LINEAS_MOSTRADAS bets are listed, each as 6 numbers; carriage returns are
    // removed from the lines so the box gets plain newline line ends.
    for (int64_t i = 1; i <= std::min(filas, LINEAS_MOSTRADAS); ++i)
        AnadirLineaApuesta(lineas, Resultado.Fila(static_cast<std::size_t>(i)).data(), 6, -1, FORMATO_BLANCOS, 0);
    texto += QString::fromLatin1(lineas).remove(QLatin1Char('\r'));
    if (filas > LINEAS_MOSTRADAS) texto += Mensaje("... (Guardar escribe todas)", "FALGEBRA0003");
    txtVentanaResultados->setPlainText(texto);
}

void frmAlgebra::cmdGuardar_Click()
{
    if (Resultado.Vacia()) {
        MostrarErrorVentana(this, Mensaje("ERROR: NO HAY NINGUN RESULTADO QUE GUARDAR", "FALGEBRA0004"));
        return;
    }
    // The row count is passed to the extras check and the writer as a 32-bit count.
    const auto filas = static_cast<int32_t>(Resultado.Filas());
    std::vector<uint8_t> extras;
    if (chkGuardarREINTEGROS->isChecked()) {
        // The main window's check and deal, kept away from the current
        // system's own extras.
        std::vector<uint8_t> antes = estado_.Reintegros;
        const bool valido = principal_.comprobarReintegros && principal_.comprobarReintegros(this, filas, lblTitReintegros->text());
        extras = std::move(estado_.Reintegros);
        estado_.Reintegros = std::move(antes);
        if (!valido) return;
    }
    RegistroDialogo& d = PrepararDialogo(this, FiltroFicherosApuestas(idioma_), Mensaje("Guardar Sistema", "FDIALOGOS0009"));
    d.DialogoIndiceFiltro = 1;
    const QString ruta = MostrarDialogoGuardar(QStringLiteral(".txt"), idioma_);
    // An empty path means the save dialog was cancelled; nothing has been disabled yet.
    if (ruta.isEmpty()) return;
    DeshabilitarControles();
    picVentanaEspera->show();
    // The progress bar starts empty each save.
    lblProgressBar->setFixedWidth(0);
    ResultadoEscritura r;
    {
        // The window repaints while the bets are written and the disk takes
        // them; the save has no stop, so nothing else of it can be pressed.
        TrabajoEnCurso bloqueo(this);
        AnfitrionVentana anfitrion(static_cast<const int16_t*>(nullptr));
        anfitrion.Empezar();
        // With no extras chosen, a null pointer is passed, so the writer adds none.
        r = EscribirFicheroApuestas(ruta, Resultado, filas, extras.empty() ? nullptr : &extras, estado_.FormatoNumero,
                                    estado_.SeparacionEstrellas, &anfitrion);
    }
    // Reached after the scope above ends, so the controls return whether or not the write
    // succeeded; only a failure shows a message.
    picVentanaEspera->hide();
    HabilitarControles();
    if (!r.correcto) MostrarErrorVentana(this, r.mensaje);
}

void frmAlgebra::cmdVolver_Click()
{
    // Both systems and the result are freed before the window leaves.
    ApuestasSistema[0].Borrar();
    ApuestasSistema[1].Borrar();
    Resultado.Borrar();
    SalirPorVolver();
}

} // namespace zephalin
