/*
 * Holds the bet-groups filter window: it shows one of ten groups of reference bets at a time, lets
 * the player fill that group from a bets text file or the group's XML file, and lets the player
 * set the accepted hit range for a run of bets and the group's minimum and maximum limits. Every
 * command reads and writes the group selected by estado_.Filtros.GrupoActualApuestas, with bets,
 * groups and bet positions numbered from 1. The list widget mirrors the stored bets line by line,
 * so its count is used as the group's bet count. Loads run with the window made busy through
 * Ocupado, and the stored group changes only after a read succeeds. Leaving goes through tryLeave,
 * which stores the boxes and checks all ten groups first.
 */
#include "filters/groups/frmFiltroGRUPOSApuestas.h"

#include "core/AgruparDigitos.h"
#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "filters/MotorFiltros.h"
#include "filters/frmFiltros.h"
#include "filters/groups/FicheroGrupoApuestas.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesHerramientas.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"
#include "ui/SitioFijo.h"
#include "ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace zephalin;

namespace {

// One constant serves as the index into FiltroActivo and, minus one, into the filter list's check
// boxes.
constexpr int G_FILTRO = FILTRO_GRUPOSDEAPUESTAS;
// A bets file of 12,000 lines is a few hundred kilobytes; far larger is not one.
constexpr qint64 TAMANO_MAXIMO_TEXTO = 64 * 1024 * 1024;

// The group file's filters, in the window's language.
QString FiltroGrupos(const QString& idioma)
{
    // The dialog filter string joins the translated description, the XML pattern and the all-files
    // entry, with '|' between them.
    return MensajeEnIdioma("Ficheros de Grupos", "FDIALOGOS0023", idioma) + QStringLiteral(" (*.XML)|*.XML|") +
           FiltroTodosLosArchivos(idioma);
}

// Line i of the list: i ending in the fifth column, ". ", the twelve digits,
// four blanks and the range a-b.
QString LineaApuesta(int i, const uint8_t* numeros, int a, int b)
{
    // The index is right-aligned in five characters, so the '.' always sits at position 5 for
    // indexes up to 99999. Modificar relies on this when it cuts a line. For i = 7 with bet
    // 1,2,3,4,5,6 and range 0-6, the line is "    7. 010203040506    0-6".
    QString s = QStringLiteral("%1. ").arg(i, 5);
    for (int p = 0; p < 6; ++p)
        s += QStringLiteral("%1").arg(numeros[p], 2, 10, QLatin1Char('0'));
    return s + QStringLiteral("    ") + QString::number(a) + QLatin1Char('-') + QString::number(b);
}

// A limit box that passed RechazarCajaNoNumerica: blank is 0.
int32_t ValorLimite(QLineEdit* caja)
{
    // A blank box is written back as "0", so the player sees the value that is stored. Text
    // outside 0..99999 becomes 0.
    if (caja->text().trimmed().isEmpty())
        caja->setText(QStringLiteral("0"));
    return static_cast<int32_t>(LeerEntero(caja->text().toStdString(), 0, 99999).value_or(0));
}

} // namespace

// Builds the widgets, places them on a fourteen-row grid, connects the buttons, translates the
// texts and then shows group 1.
frmFiltroGRUPOSApuestas::frmFiltroGRUPOSApuestas(EstadoTrabajo& estado, const QString& idioma, QCheckBox* chkFiltro,
                                                 QWidget* padre)
    : VentanaDiezGrupos(estado, idioma, chkFiltro,
                        {&AjustesFiltros::GrupoActualApuestas, "GRUPOS DE APUESTAS", "GRUPOS DE APUESTAS", "FPRINCIPAL0193"},
                        padre)
{
    setObjectName(QStringLiteral("frmFiltroGRUPOSApuestas"));
    setWindowTitle(QStringLiteral("GRUPOS DE APUESTAS"));
    setModal(true);

    QHBoxLayout* cabecera = CrearCabeceraGrupos();
    lblTitFicheroCargado = Etiqueta(this, "lblTitFicheroCargado", QStringLiteral("FICHERO CARGADO"));
    txtFichero = Nuevo<QLineEdit>(this, "txtFichero");
    txtFichero->setReadOnly(true);
    txtFichero->setFocusPolicy(Qt::NoFocus);
    cmdCargarColumnas = BotonImagen(this, "cmdCargarColumnas", QStyle::SP_FileIcon, QStringLiteral("Cargar"),
                               QStringLiteral("Cargar Apuestas desde un fichero de texto"));
    cmdBorrarColumnas = BotonImagen(this, "cmdBorrarColumnas", QStyle::SP_TrashIcon, QStringLiteral("Borrar"),
                               QStringLiteral("Borrar las Apuestas del grupo"));
    cmdAbrirColumnasXML = BotonImagen(this, "cmdAbrirColumnasXML", QStyle::SP_DialogOpenButton, QStringLiteral("Abrir XML"),
                                 QStringLiteral("Abrir Grupo en XML"));
    cmdGuardarColumnasXML = BotonImagen(this, "cmdGuardarColumnasXML", QStyle::SP_DialogSaveButton, QStringLiteral("Guardar XML"),
                                   QStringLiteral("Guardar Grupo en formato XML"));
    lblTitApuestasTratar = Etiqueta(this, "lblTitApuestasTratar", QStringLiteral("APUESTAS A TRATAR"));
    lblTitAciertos = Etiqueta(this, "lblTitAciertos", QStringLiteral("ACIERTOS"));
    lstColumnas = Nuevo<QListWidget>(this, "lstColumnas");
    // A fixed-width font keeps the columns of every line aligned.
    lstColumnas->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lstColumnas->setToolTip(QStringLiteral("Formato: 010203040506"));
    lstColumnas->setUniformItemSizes(true);
    lstColumnas->setMinimumWidth(260);
    lblTitAcertarPorLoMenos = Etiqueta(this, "lblTitAcertarPorLoMenos", QStringLiteral("ACERTAR POR LO MENOS EN"));
    lblTitAcertarComoMaximo = Etiqueta(this, "lblTitAcertarComoMaximo", QStringLiteral("ACERTAR COMO MAXIMO EN"));
    lblTitApuestas[0] = Etiqueta(this, "lblTitApuestas0", QStringLiteral("APUESTAS"));
    lblTitApuestas[1] = Etiqueta(this, "lblTitApuestas1", QStringLiteral("APUESTAS"));
    txtAciertosMINIMO = Nuevo<QLineEdit>(this, "txtAciertosMINIMO");
    txtAciertosMAXIMO = Nuevo<QLineEdit>(this, "txtAciertosMAXIMO");
    for (QLineEdit* c : {txtAciertosMINIMO, txtAciertosMAXIMO}) {
        c->setMaxLength(5);
        c->setText(QStringLiteral("0"));
        // Any five digits the box takes show whole (a group's 12000 bets).
        c->setMinimumWidth(AnchoCajaParaCifras(c, 5));
        // The maximum width is at least 70 pixels and never less than the minimum, so the layout
        // cannot squeeze the box below five digits.
        c->setMaximumWidth(std::max(70, c->minimumWidth()));
        c->setAlignment(Qt::AlignRight);
        InstalarFiltroTecla(c, TECLA_SOLO_DIGITOS);
    }
    lblApuestasGrupo = Etiqueta(this, "lblApuestasGrupo", QStringLiteral("NºAPUESTAS"));
    lblAciertosGrupo = Etiqueta(this, "lblAciertosGrupo", QStringLiteral("ACIERTOS"));
    cboI1 = Nuevo<QComboBox>(this, "cboI1");
    cboI2 = Nuevo<QComboBox>(this, "cboI2");
    cboAciertosMIN = Nuevo<QComboBox>(this, "cboAciertosMIN");
    cboAciertosMAX = Nuevo<QComboBox>(this, "cboAciertosMAX");
    // The bet-number combos hold a single "0" and stay disabled until a group with bets fills them
    // through LlenarIndices.
    for (QComboBox* c : {cboI1, cboI2}) {
        c->addItem(QStringLiteral("0"));
        c->setEnabled(false);
        c->setMinimumContentsLength(5);
    }
    // Items 0..6 are added in order, so a combo's current index equals the number of hits it
    // shows. Modificar reads the index as the value.
    for (QComboBox* c : {cboAciertosMIN, cboAciertosMAX}) {
        for (int i = 0; i <= 6; ++i)
            c->addItem(QString::number(i));
        c->setEnabled(false);
    }
    // The Volver button is wired to tryLeave below. The window has no other way out, because the
    // close button is blocked at the end of the constructor.
    cmdModificar = Boton("cmdModificar", QStringLiteral("&MODIFICAR"));
    cmdVolver = Boton("cmdVolver", QStringLiteral("&Volver"));
    lblNota1 = Etiqueta(this, "lblNota1",
                        QStringLiteral("NOTA : Las apuestas cargadas en este filtro NO se guardarán cuando se guarde la Combinación "
                                       "general en XML, sólo se guardarán los aciertos generales, "));
    lblNota2 = Etiqueta(this, "lblNota2",
                        QStringLiteral("además en el informe de condiciones sólo saldrá un breve resumen de este filtro, en NINGUN "
                                       "caso se mostrarán las apuestas cargadas. Puede guardar independientemente las apuestas con "
                                       "sus aciertos de cada grupo en formato XML con los botones de aquí abajo."));
    for (QLabel* l : {lblNota1, lblNota2})
        l->setWordWrap(true);
    // Shown only while a file loads: its progress and the stop, in room kept
    // for them from the opening, so the list, the limits and the notes stay
    // where they were while a file loads.
    prgCarga = Nuevo<QProgressBar>(this, "prgCarga");
    prgCarga->setTextVisible(false);
    prgCarga->hide();
    cmdDetener = Boton("cmdDetener", QStringLiteral("&Detener"));
    cmdDetener->hide();
    ConservarSitio({prgCarga, cmdDetener});

    // Rows 0–8 hold the header, the file name, the image buttons, the list and the limit controls.
    // Row 9 stretches, row 10 holds the kept progress area, and rows 11–13 hold the notes and
    // Volver.
    auto* g = new QGridLayout(this);
    g->addLayout(cabecera, 0, 0, 1, 4);
    g->addWidget(lblTitFicheroCargado, 1, 0);
    g->addWidget(txtFichero, 1, 1, 1, 3);
    auto* imagenes = new QHBoxLayout;
    for (QToolButton* b : {cmdCargarColumnas, cmdBorrarColumnas, cmdAbrirColumnasXML, cmdGuardarColumnasXML})
        imagenes->addWidget(b);
    imagenes->addStretch();
    g->addLayout(imagenes, 2, 0, 1, 4);
    g->addWidget(lblTitApuestasTratar, 3, 0);
    g->addWidget(lblTitAciertos, 3, 1);
    g->addWidget(lstColumnas, 4, 0, 6, 2);
    auto* limites = new QGridLayout;
    limites->addWidget(lblTitAcertarPorLoMenos, 0, 0);
    limites->addWidget(txtAciertosMINIMO, 0, 1);
    limites->addWidget(lblTitApuestas[0], 0, 2);
    limites->addWidget(lblTitAcertarComoMaximo, 1, 0);
    limites->addWidget(txtAciertosMAXIMO, 1, 1);
    limites->addWidget(lblTitApuestas[1], 1, 2);
    g->addLayout(limites, 4, 2, 1, 2);
    g->addWidget(lblApuestasGrupo, 5, 2);
    g->addWidget(lblAciertosGrupo, 5, 3);
    g->addWidget(cboI1, 6, 2);
    g->addWidget(cboAciertosMIN, 6, 3);
    g->addWidget(cboI2, 7, 2);
    g->addWidget(cboAciertosMAX, 7, 3);
    g->addWidget(cmdModificar, 8, 2, 1, 2);
    // The empty stretching row takes any extra height, so the rows below it stay at the bottom of
    // the window.
    g->setRowStretch(9, 1);
    g->addWidget(prgCarga, 10, 0, 1, 3);
    g->addWidget(cmdDetener, 10, 3);
    g->addWidget(lblNota1, 11, 0, 1, 4);
    g->addWidget(lblNota2, 12, 0, 1, 4);
    g->addWidget(cmdVolver, 13, 0, 1, 4);

    connect(cmdCargarColumnas, &QToolButton::clicked, this, &frmFiltroGRUPOSApuestas::CargarColumnas);
    connect(cmdBorrarColumnas, &QToolButton::clicked, this, &frmFiltroGRUPOSApuestas::BorrarColumnas);
    connect(cmdAbrirColumnasXML, &QToolButton::clicked, this, &frmFiltroGRUPOSApuestas::AbrirColumnasXML);
    connect(cmdGuardarColumnasXML, &QToolButton::clicked, this, &frmFiltroGRUPOSApuestas::GuardarColumnasXML);
    connect(cmdModificar, &QPushButton::clicked, this, &frmFiltroGRUPOSApuestas::Modificar);
    connect(cmdVolver, &QPushButton::clicked, this, &frmFiltroGRUPOSApuestas::tryLeave);
    // Detener only raises the flag. A running load sees it through the address handed to
    // AnfitrionVentana in CargarColumnas.
    connect(cmdDetener, &QPushButton::clicked, this, [this] { detenido_ = VERDADERO; });

    // The caption is rebuilt with the groups in use right after.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"cmdModificar", "Modificar.caption"},
        {"lblTitFicheroCargado", "TitFicheroCargado.Caption"},
        {"cmdCargarColumnas", "CargarColumnas.ToolTipText"},
        {"cmdBorrarColumnas", "BorrarColumnas.ToolTipText"},
        {"lblTitApuestasTratar", "TitApuestasTratar.caption"},
        {"lblTitAciertos", "TitAciertos.caption"},
        {"lblApuestasGrupo", "ApuestasGrupo.caption"},
        {"lblAciertosGrupo", "AciertosGrupo.caption"},
        {"lblTitAcertarPorLoMenos", "TitAcertarPorLoMenos.caption"},
        {"lblTitAcertarComoMaximo", "TitAcertarComoMaximo.caption"},
        {"lblTitApuestas", "TitApuestas.Caption", true},
        {"cmdAbrirColumnasXML", "AbrirColumnasXML.ToolTipText"},
        {"cmdGuardarColumnasXML", "GuardarColumnasXML.ToolTipText"},
        {"lblNota1", "Nota1.caption"},
        {"lblNota2", "Nota2.caption"},
        {"cmdDetener", "Detener.caption"},
        {"lstColumnas", "Columnas.ToolTipText"},
        {"cmdCargarColumnas", "CargarColumnas.caption"},
        {"cmdBorrarColumnas", "BorrarColumnas.caption"},
        {"cmdAbrirColumnasXML", "AbrirColumnasXML.caption"},
        {"cmdGuardarColumnasXML", "GuardarColumnasXML.caption"},
    };
    // Translation runs before the first ActualizarTitulo, so the caption rebuilt there replaces
    // the translated form caption.
    TraducirFormulario(this, QStringLiteral("FFILTROGRUPOSAPUESTAS"), idioma_, entradas);

    // The window always opens on group 1, whichever group was selected before.
    estado_.Filtros.GrupoActualApuestas = 1;
    cboAciertosMIN->setCurrentIndex(0);
    // Index 6 shows "6", the widest hit range for a bet.
    cboAciertosMAX->setCurrentIndex(6);
    ActualizarTitulo();
    MostrarGrupoApuestas();
    // The MENOS button starts disabled with group 1 shown.
    cmdMENOSBloque->setEnabled(false);
    // With the close button blocked, the window can only be left through Volver and its checks.
    BloquearBotonCerrar(this, true);
}

// Delegates to the main constructor with the list's state, language and check box, and makes the
// list the parent.
frmFiltroGRUPOSApuestas::frmFiltroGRUPOSApuestas(frmFiltros& lista)
    : frmFiltroGRUPOSApuestas(lista.Estado(), lista.Idioma(), lista.chkFiltros(G_FILTRO - 1), &lista)
{
}

// Marks the filter active in two places: the list's check box, through MarcarCasilla, and the
// stored FiltroActivo flag.
void frmFiltroGRUPOSApuestas::MarcaFiltroActivo()
{
    MarcarCasilla();
    estado_.Filtros.FiltroActivo[G_FILTRO] = 1;
}

// Rebuilds the list from the stored bets 1..n of the current group. Each bet's six numbers and its
// range come from the state, not from the widget.
void frmFiltroGRUPOSApuestas::LlenarLista(int n)
{
    const int g = estado_.Filtros.GrupoActualApuestas;
    const auto& aj = estado_.Filtros;
    QStringList lineas;
    // All lines are built first and added with one addItems call, instead of one insert for each
    // of up to MAX_APUESTAS_GRUPO lines.
    lineas.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const uint8_t numeros[6] = {aj.ApuestasGrupo(g, i, 1), aj.ApuestasGrupo(g, i, 2), aj.ApuestasGrupo(g, i, 3),
                                    aj.ApuestasGrupo(g, i, 4), aj.ApuestasGrupo(g, i, 5), aj.ApuestasGrupo(g, i, 6)};
        lineas << LineaApuesta(i, numeros, aj.AciertosMinimoApuesta(g, i), aj.AciertosMaximoApuesta(g, i));
    }
    // The old lines are cleared after the new ones are built, so the list is never left half
    // filled.
    lstColumnas->clear();
    lstColumnas->addItems(lineas);
}

// Fills both bet-number combos with 1..n and enables all four combos. The default range covers
// every bet, from the first to the last.
void frmFiltroGRUPOSApuestas::LlenarIndices(int n)
{
    QStringList indices;
    indices.reserve(n);
    for (int i = 1; i <= n; ++i)
        indices << QString::number(i);
    for (QComboBox* c : {cboI1, cboI2}) {
        c->clear();
        c->addItems(indices);
        c->setEnabled(true);
    }
    cboAciertosMIN->setEnabled(true);
    cboAciertosMAX->setEnabled(true);
    cboI1->setCurrentIndex(0);
    // The index n - 1 selects the last bet. MostrarGrupoApuestas calls this only when n > 0.
    cboI2->setCurrentIndex(n - 1);
}

// Shows the stored state of the current group: its name, limits, bets and combos. This is the
// page-change hook through MostrarGrupo.
void frmFiltroGRUPOSApuestas::MostrarGrupoApuestas()
{
    const int g = Grupo();
    auto& aj = estado_.Filtros;
    MostrarNumeroGrupo();
    // The path tooltip is cleared because only a text load in CargarColumnas knows the full path.
    txtFichero->setText(QString::fromStdString(aj.FicheroGrupoApuestas[g]).trimmed());
    txtFichero->setToolTip(QString());
    txtAciertosMINIMO->setText(QString::number(aj.AciertosMinimoGrupo[g]));
    txtAciertosMAXIMO->setText(QString::number(aj.AciertosMaximoGrupo[g]));
    lstColumnas->clear();
    // A stored count outside the array is clamped for display. For example, 15000 shows
    // MAX_APUESTAS_GRUPO bets and a negative count shows none.
    const int n = std::clamp<int32_t>(aj.NumApuestasGrupo[g], 0, MAX_APUESTAS_GRUPO);
    if (n <= 0) {
        // A named group without bets (as after opening a base) keeps its name
        // and limits; an unnamed one is cleared.
        if (txtFichero->text().trimmed().isEmpty())
            BorrarGrupoApuestas();
        else {
            // Only the combos are reset here, so the stored name and limits shown above survive.
            for (QComboBox* c : {cboI1, cboI2}) {
                c->clear();
                c->addItem(QStringLiteral("0"));
                c->setEnabled(false);
            }
            cboAciertosMIN->setEnabled(false);
            cboAciertosMAX->setEnabled(false);
        }
        return;
    }
    LlenarLista(n);
    LlenarIndices(n);
}

// Empties the current group in both the widgets and the state: no bets, no name, both limits 0,
// and every bet's range reset to 0-6. The title is refreshed afterwards.
void frmFiltroGRUPOSApuestas::BorrarGrupoApuestas()
{
    const int g = estado_.Filtros.GrupoActualApuestas;
    auto& aj = estado_.Filtros;
    for (QComboBox* c : {cboI1, cboI2}) {
        c->setEnabled(false);
        c->clear();
        c->addItem(QStringLiteral("0"));
        c->setCurrentIndex(0);
    }
    cboAciertosMIN->setEnabled(false);
    cboAciertosMAX->setEnabled(false);
    cboAciertosMIN->setCurrentIndex(0);
    cboAciertosMAX->setCurrentIndex(6);
    lstColumnas->clear();
    txtFichero->clear();
    txtFichero->setToolTip(QString());
    txtAciertosMINIMO->setText(QStringLiteral("0"));
    txtAciertosMAXIMO->setText(QStringLiteral("0"));
    // All MAX_APUESTAS_GRUPO slots are reset, not just the loaded ones, so a later load with more
    // bets starts every bet at 0-6.
    for (int i = 1; i <= MAX_APUESTAS_GRUPO; ++i) {
        aj.AciertosMinimoApuesta(g, i) = 0;
        aj.AciertosMaximoApuesta(g, i) = 6;
    }
    // The bet numbers are left in place. With the count at 0, the list, the XML save and
    // LlenarLista read none of them.
    aj.NumApuestasGrupo[g] = 0;
    aj.FicheroGrupoApuestas[g].clear();
    aj.AciertosMinimoGrupo[g] = 0;
    aj.AciertosMaximoGrupo[g] = 0;
    ActualizarTitulo();
}

// Ocupado(true) saves each control's enabled state in the "zephalinAntes" property and disables
// it. Ocupado(false) restores the saved states. Calls must come in pairs: a second Ocupado(true)
// would save the already disabled states.
void frmFiltroGRUPOSApuestas::Ocupado(bool si)
{
    // First pass: when going busy, record the current enabled state. When leaving, write back the
    // property unchanged.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMENOSBloque, cmdMASBloque, cmdCargarColumnas, cmdBorrarColumnas,
                                                      cmdAbrirColumnasXML, cmdGuardarColumnasXML, cmdModificar, cmdVolver,
                                                      txtAciertosMINIMO, txtAciertosMAXIMO, cboI1, cboI2, cboAciertosMIN,
                                                      cboAciertosMAX, lstColumnas})
        w->setProperty("zephalinAntes", si ? QVariant(w->isEnabled()) : w->property("zephalinAntes"));
    // Second pass: it must follow the first, or the states would be recorded after they were
    // disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMENOSBloque, cmdMASBloque, cmdCargarColumnas, cmdBorrarColumnas,
                                                      cmdAbrirColumnasXML, cmdGuardarColumnasXML, cmdModificar, cmdVolver,
                                                      txtAciertosMINIMO, txtAciertosMAXIMO, cboI1, cboI2, cboAciertosMIN,
                                                      cboAciertosMAX, lstColumnas})
        w->setEnabled(si ? false : w->property("zephalinAntes").toBool());
    // The progress bar restarts from 0 on both entering and leaving, so each load begins empty.
    prgCarga->setVisible(si);
    prgCarga->setValue(0);
    cmdDetener->setVisible(si);
    cmdDetener->setEnabled(si);
}

// Loads a bets text file into the current group. The file is read whole into memory, parsed with
// progress and Detener, and only a complete result replaces the group. The filter is then marked
// active.
void frmFiltroGRUPOSApuestas::CargarColumnas()
{
    // Title and filters both in the window's language: one dialog, one language.
    RegistroDialogo& d =
        PrepararDialogo(this, FiltroAbrirApuestas(idioma_), M("Cargar Apuestas - Formato: 010203040506", "FDIALOGOS0017"));
    d.DialogoMultiple = 0;
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty())
        return;
    const QString error = M("Error al cargar algunas Apuestas.", "FPRINCIPAL0225");

    QFile f(ruta);
    // Files larger than TAMANO_MAXIMO_TEXTO are rejected before being read into memory, with the
    // same message as an unreadable file.
    if (!f.open(QIODevice::ReadOnly) || f.size() > TAMANO_MAXIMO_TEXTO) {
        MostrarErrorVentana(this, error);
        return;
    }
    // The file is closed before parsing, so the parse works only on the bytes in memory.
    const QByteArray bytes = f.readAll();
    f.close();

    ResultadoTextoGrupo r;
    {
        // The stop flag is cleared before each load, so a Detener pressed during an earlier load
        // does not stop this one.
        detenido_ = FALSO;
        // Ocupado(false) runs inside the same block, before bloqueo and anfitrion are destroyed.
        // The controls are restored whether the parse ends, fails or stops.
        Ocupado(true);
        TrabajoEnCurso bloqueo(this);
        AnfitrionVentana anfitrion(&detenido_);
        // Progress is scaled to per-mille, so large totals fit the bar's int range. For example,
        // 300 of 1200 gives 250 of 1000, and a zero total gives 0.
        anfitrion.AlAvance([this](long long hecho, long long total) {
            prgCarga->setMaximum(1000);
            prgCarga->setValue(total > 0 ? static_cast<int>(hecho * 1000 / total) : 0);
        });
        // The parser gets a view over the buffer, which stays alive until the end of this method.
        r = LeerTextoGrupoApuestas(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &anfitrion);
        Ocupado(false);
    }
    // Neither a stop nor an error has touched estado_, so returning here leaves the stored group
    // and its display unchanged.
    if (r.tipo == ResultadoTextoGrupo::Tipo::Detenido)
        return; // the group stays as it was
    if (r.tipo == ResultadoTextoGrupo::Tipo::Error) {
        MostrarErrorVentana(this, error);
        return;
    }

    // The parsed bets are copied to positions 1..n of the current group, position p taking element
    // p - 1.
    const int g = estado_.Filtros.GrupoActualApuestas;
    auto& aj = estado_.Filtros;
    const int n = static_cast<int>(r.apuestas.size());
    for (int i = 1; i <= n; ++i)
        for (int p = 1; p <= 6; ++p)
            aj.ApuestasGrupo(g, i, p) = r.apuestas[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(p - 1)];
    // Every slot's range is reset to 0-6, matching the combos' defaults, so ranges from the
    // previous bets do not carry over.
    for (int i = 1; i <= MAX_APUESTAS_GRUPO; ++i) {
        aj.AciertosMinimoApuesta(g, i) = 0;
        aj.AciertosMaximoApuesta(g, i) = 6;
    }
    // Only the name shown is set here. It reaches FicheroGrupoApuestas when GuardarCajas runs on a
    // page change or on Volver.
    aj.NumApuestasGrupo[g] = n;
    // The name is whatever follows the last '/' or '\\'. For example, "C:\\datos\\a.txt" gives
    // "a.txt", and a path with neither separator is kept whole, since -1 + 1 is 0.
    const QString nombre = ruta.mid(std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\'))) + 1);
    txtFichero->setText(nombre);
    txtFichero->setToolTip(ruta);
    txtAciertosMINIMO->setText(QStringLiteral("0"));
    // The limits become 0 and n, the widest range for n bets. tryLeave rejects a maximum above the
    // loaded count.
    txtAciertosMAXIMO->setText(QString::number(n));
    LlenarLista(n);
    LlenarIndices(n);
    // The filter is marked active only after a successful load.
    MarcaFiltroActivo();
    ServicioMensajes::Mostrar(this,
                              M("Se han cargado", "FPRINCIPAL0223") + QLatin1Char(' ') + QString::number(n) +
                                  M(" Apuestas (máximo ", "FPRINCIPAL0224") + QString::number(MAX_APUESTAS_GRUPO) + QLatin1Char(')'),
                              QMessageBox::Warning);
}

// Clears the group and still marks the filter active, so the emptied group is part of the filter's
// settings.
void frmFiltroGRUPOSApuestas::BorrarColumnas()
{
    BorrarGrupoApuestas();
    MarcaFiltroActivo();
}

// Applies one hit range to the bets from cboI1 through cboI2. It updates each stored range and
// rewrites only the range part of each list line.
void frmFiltroGRUPOSApuestas::Modificar()
{
    if (lstColumnas->count() == 0) {
        ServicioMensajes::Mostrar(this, M("No hay ningún fichero cargado", "FPRINCIPAL0221"), QMessageBox::Warning);
        return;
    }
    // These indexes are the hit counts themselves, since the combos hold 0..6 in order.
    const int a = cboAciertosMIN->currentIndex();
    const int b = cboAciertosMAX->currentIndex();
    if (b < a) {
        MostrarErrorVentana(this, M("ERROR: El número de aciertos mínimo de la Apuesta ha de ser menor que el máximo", "FPRINCIPAL0226"));
        return;
    }
    // Combo index 0 is bet 1, so one is added to get bet numbers.
    const int desde = cboI1->currentIndex() + 1;
    const int hasta = cboI2->currentIndex() + 1;
    if (hasta < desde) {
        MostrarErrorVentana(this, M("ERROR: El número mínimo de Apuestas a modificar no puede ser mayor que el máximo", "FPRINCIPAL0227"));
        return;
    }
    const int g = estado_.Filtros.GrupoActualApuestas;
    auto& aj = estado_.Filtros;
    // Repainting is paused while up to MAX_APUESTAS_GRUPO items change, then resumed once.
    lstColumnas->setUpdatesEnabled(false);
    // The loop also stops at the list's count, so a range past the loaded bets changes nothing
    // beyond them.
    for (int i = desde; i <= hasta && i <= lstColumnas->count(); ++i) {
        aj.AciertosMinimoApuesta(g, i) = static_cast<uint8_t>(a);
        aj.AciertosMaximoApuesta(g, i) = static_cast<uint8_t>(b);
        QListWidgetItem* item = lstColumnas->item(i - 1);
        const QString texto = item->text();
        const qsizetype punto = texto.indexOf(QLatin1Char('.'));
        // The line is kept up to the '.' plus 14 characters: ". " and the twelve digits. For
        // example, in "    1. 010203040506    0-6" the '.' is at 5, the first 19 characters are
        // kept, and "    2-5" is appended.
        item->setText(texto.left(punto + 14) + QStringLiteral("    ") + QString::number(a) + QLatin1Char('-') + QString::number(b));
    }
    lstColumnas->setUpdatesEnabled(true);
    MarcaFiltroActivo();
}

// The page-change hook: a non-numeric limit box cancels the change. Otherwise the boxes are stored
// with the name untrimmed.
bool frmFiltroGRUPOSApuestas::GuardarGrupo()
{
    if (RechazarCajaNoNumerica(this, idioma_))
        return false;
    GuardarCajas(false);
    return true;
}

// Copies the name box and both limit boxes of the shown page into the current group's stored
// values.
void frmFiltroGRUPOSApuestas::GuardarCajas(bool recortarNombre)
{
    const int g = estado_.Filtros.GrupoActualApuestas;
    auto& aj = estado_.Filtros;
    // Volver stores the name trimmed, while the page-change path stores the box text as it is.
    const QString nombre = recortarNombre ? txtFichero->text().trimmed() : txtFichero->text();
    aj.FicheroGrupoApuestas[g] = nombre.toStdString();
    aj.AciertosMinimoGrupo[g] = ValorLimite(txtAciertosMINIMO);
    aj.AciertosMaximoGrupo[g] = ValorLimite(txtAciertosMAXIMO);
}

// Stores the shown group, then checks all ten groups. The first failing group shows its error and
// the window stays open.
bool frmFiltroGRUPOSApuestas::tryLeave()
{
    if (RechazarCajaNoNumerica(this, idioma_))
        return false;
    // The shown page is stored before the checks, so its latest limits are the ones that get
    // checked.
    GuardarCajas(true);
    auto& aj = estado_.Filtros;
    // Groups are numbered 1..10, so the arrays are indexed from 1 here.
    for (int G = 1; G <= 10; ++G) {
        if (aj.AciertosMaximoGrupo[G] < aj.AciertosMinimoGrupo[G]) {
            MostrarErrorVentana(this, M("ERROR en GRUPO", "FPRINCIPAL0207") + QLatin1Char(' ') + QString::number(G) +
                                          M(": El número de aciertos mínimo ha de ser menor que el máximo", "FPRINCIPAL0228"));
            return false;
        }
        // The maximum limit may not exceed the bets loaded. For example, a group with 100 bets and
        // a maximum of 150 stops Volver, and a named group with no bets passes only with a maximum
        // of 0.
        if (aj.NumApuestasGrupo[G] < aj.AciertosMaximoGrupo[G]) {
            MostrarErrorVentana(
                this, M("ERROR en GRUPO", "FPRINCIPAL0207") + QLatin1Char(' ') + QString::number(G) +
                          M(": El número de aciertos máximo es mayor que el número Total de Apuestas cargadas (Hay ", "FPRINCIPAL0229") +
                          AgruparDigitos(aj.NumApuestasGrupo[G]) + M(" cargadas)", "FPRINCIPAL0230"));
            return false;
        }
    }
    // A group with a name but no bets, as after opening a base, cannot filter. The first one found
    // warns once and switches the whole filter off, but Volver still succeeds.
    for (int G = 1; G <= 10; ++G) {
        if (!aj.FicheroGrupoApuestas[G].empty() && aj.NumApuestasGrupo[G] == 0) {
            ServicioMensajes::Mostrar(this,
                                      M("AVISO GRUPO", "FPRINCIPAL0231") + QLatin1Char(' ') + QString::number(G) +
                                          M(": Las Apuestas NO se han cargado, tiene que cargar manualmente el fichero.", "FPRINCIPAL0232") +
                                          QLatin1Char('\n') + M("El filtro será desactivado si no lo hace.", "FPRINCIPAL0233"),
                                      QMessageBox::Warning);
            if (chkFiltro_ != nullptr)
                chkFiltro_->setChecked(false);
            aj.FiltroActivo[G_FILTRO] = 0;
            // One warning is enough, because the filter is already off for every group.
            break;
        }
    }
    // Reached only after every group has passed both checks.
    SalirPorVolver();
    return true;
}

// Writes the current group to an XML file chosen by the player. The file holds the shown name and
// limits, every listed bet with its range, and whether the filter is ticked.
void frmFiltroGRUPOSApuestas::GuardarColumnasXML()
{
    if (lstColumnas->count() == 0) {
        ServicioMensajes::Mostrar(this, M("No hay ningún fichero cargado", "FPRINCIPAL0221"), QMessageBox::Warning);
        return;
    }
    // This check runs before the dialog opens, so a bad limit box never leads to a chosen path
    // that is then abandoned.
    if (RechazarCajaNoNumerica(this, idioma_))
        return;
    const int g = estado_.Filtros.GrupoActualApuestas;
    const QString ruta = ElegirRutaGuardar(this, FiltroGrupos(idioma_), M("Guardar Grupo %1 en formato XML", "FDIALOGOS0024").arg(g),
                                           QStringLiteral("Grupo") + QString::number(g) + QStringLiteral(".xml"),
                                           QStringLiteral(".xml"), idioma_);
    if (ruta.isEmpty())
        return;
    // The name and limits written are the ones the player sees.
    const auto& aj = estado_.Filtros;
    // The limits come from the boxes, not the state. ValorLimite also writes "0" into a blank box
    // here.
    GrupoApuestasXML grupo;
    grupo.Nombre = txtFichero->text().trimmed();
    grupo.Minimo = ValorLimite(txtAciertosMINIMO);
    grupo.Maximo = ValorLimite(txtAciertosMAXIMO);
    // The list's count gives the number of bets written, bets 1..count of the group.
    for (int i = 1; i <= lstColumnas->count(); ++i) {
        grupo.Apuestas.push_back({aj.ApuestasGrupo(g, i, 1), aj.ApuestasGrupo(g, i, 2), aj.ApuestasGrupo(g, i, 3),
                                  aj.ApuestasGrupo(g, i, 4), aj.ApuestasGrupo(g, i, 5), aj.ApuestasGrupo(g, i, 6)});
        grupo.Aciertos.emplace_back(aj.AciertosMinimoApuesta(g, i), aj.AciertosMaximoApuesta(g, i));
    }
    // The check box, when the window has one, wins over the stored flag, because it reflects what
    // the player sees now.
    const bool activado = chkFiltro_ != nullptr ? chkFiltro_->isChecked() : aj.FiltroActivo[G_FILTRO] == 1;
    const ResultadoGuardarXML r = GuardarTextoXML(ruta, TextoGrupoApuestasXML(grupo, g, activado));
    if (!r.Correcto)
        MostrarErrorVentana(this, M("ERROR AL GUARDAR EL GRUPO EN XML", "FPRINCIPAL0222") + QStringLiteral(" (") + r.Error + QLatin1Char(')'));
}

// Replaces the current group with one read from an XML file. A group that already has bets needs a
// Yes first, and a failed read leaves everything unchanged.
void frmFiltroGRUPOSApuestas::AbrirColumnasXML()
{
    if (lstColumnas->count() > 0) {
        const auto respuesta = ServicioMensajes::Mostrar(
            this,
            M("EL GRUPO YA TIENE DATOS CARGADOS Y ESTOS SE PERDERAN, ¿ DESEA CARGAR EL FICHERO XML CON DATOS DE TODAS FORMAS ?",
              "FPRINCIPAL0219"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (respuesta != QMessageBox::Yes)
            return;
    }
    RegistroDialogo& d = PrepararDialogo(this, FiltroGrupos(idioma_), M("Abrir Grupo en XML", "FDIALOGOS0022"));
    d.DialogoMultiple = 0;
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty())
        return;

    LecturaGrupoApuestasXML l;
    {
        Ocupado(true);
        TrabajoEnCurso bloqueo(this);
        // Pending events except input are processed, so the disabled controls are painted before
        // the blocking read starts.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        l = LeerFicheroGrupoApuestasXML(ruta);
        Ocupado(false);
    }
    if (l.tipo != LecturaGrupoApuestasXML::Tipo::Correcta) {
        // The group stays as it was and the filter is not switched on.
        MostrarErrorVentana(this, M("ERROR AL ABRIR EL GRUPO EN XML", "FPRINCIPAL0220") + QStringLiteral(" (") + l.Detalle + QLatin1Char(')'));
        return;
    }
    // Clearing first resets every slot's range and the widgets, so bets beyond the file's count
    // keep no old ranges.
    BorrarGrupoApuestas();
    const int g = estado_.Filtros.GrupoActualApuestas;
    auto& aj = estado_.Filtros;
    const GrupoApuestasXML& grupo = l.Grupo;
    // Unlike CargarColumnas, the file's name and limits go straight into the state, then
    // MostrarGrupoApuestas copies them into the boxes.
    aj.FicheroGrupoApuestas[g] = grupo.Nombre.toStdString();
    aj.NumApuestasGrupo[g] = static_cast<int32_t>(grupo.Apuestas.size());
    aj.AciertosMinimoGrupo[g] = grupo.Minimo;
    aj.AciertosMaximoGrupo[g] = grupo.Maximo;
    for (std::size_t i = 0; i < grupo.Apuestas.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        for (int p = 1; p <= 6; ++p)
            aj.ApuestasGrupo(g, fila, p) = grupo.Apuestas[i][static_cast<std::size_t>(p - 1)];
        aj.AciertosMinimoApuesta(g, fila) = grupo.Aciertos[i].first;
        aj.AciertosMaximoApuesta(g, fila) = grupo.Aciertos[i].second;
    }
    // Rebuilds the name, limits, list and combos from the state just written.
    MostrarGrupoApuestas();
    // The title is refreshed again because BorrarGrupoApuestas refreshed it while the group was
    // still empty.
    ActualizarTitulo();
    MarcaFiltroActivo();
}
