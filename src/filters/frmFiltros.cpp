/*
 * Hosts the modal list of filters. Each filter row holds its number, an on/off box, a button that
 * opens the filter's settings window through a table of openers, and the count of bets the filter
 * removed. Cargar syncs the boxes with FiltroActivo and switches off and locks the six-number
 * filters when K is not 6. It then shows the counts and appends the groups in use to the
 * group-type captions. While the dialog is open, the boxes hold the working state. CopiarCasillas
 * writes them back to FiltroActivo before the report and on every way out, and every way out goes
 * through tryLeave.
 */
#include "filters/frmFiltros.h"

#include "core/AgruparDigitos.h"
#include "filters/MotorFiltros.h"
#include "io/InformeTexto.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"
#include "ui/AbrirEnEditor.h"
#include "ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zephalin {

namespace {

struct FilaFiltro {
    const char* boton;
    const char* caption;
    // Group-type rows: the name ObtenerGruposUsados knows (their looked-up
    // caption is TextoGrupo's).
    const char* nombreGrupos = nullptr;
};

// Indexed by filter number: entry 0 is empty, so FILAS[i] describes filter i. For the valuations
// row, the group name differs from its button caption.
const FilaFiltro FILAS[17] = {
    {nullptr, nullptr},
    {"cmdFILTROBajosyAltos", "BAJOS Y ALTOS"},
    {"cmdFILTRODecenas", "DECENAS"},
    {"cmdFILTRODistancias", "DISTANCIAS"},
    {"cmdFILTROGruposdeNumeros", "GRUPOS DE NUMEROS", "GRUPOS DE NUMEROS"},
    {"cmdFILTROGruposRelacionados", "GRUPOS RELACIONADOS", "GRUPOS RELACIONADOS"},
    {"cmdFILTROParesImpares", "PARES E IMPARES"},
    {"cmdFILTROSeguidos", "SEGUIDOS"},
    {"cmdFILTROSumas", "SUMAS"},
    {"cmdFILTROTerminaciones", "TERMINACIONES"},
    {"cmdFILTROPosiciones", "POSICIONES"},
    {"cmdFILTROHomologos", "HOMOLOGOS"},
    {"cmdFILTROGruposApuestas", "GRUPOS DE APUESTAS", "GRUPOS DE APUESTAS"},
    {"cmdFILTROValoraciones", "GRUPOS VALORACIONES", "VALORACIONES"},
    {"cmdFILTROSumasPorTrios", "SUMAS POR TRIOS"},
    {"cmdFILTROColindantes", "COLINDANTES"},
    {"cmdFILTROGruposEntreLimites", "GRUPOS ENTRE LIMITES", "GRUPOS ENTRE LIMITES"},
};

// The page variable a group-type window opens on.
int16_t* PaginaGrupos(AjustesFiltros& a, int filtro)
{
    // Returns nullptr for a filter without pages; AbrirFiltro uses that both to skip the page
    // reset and to skip the caption refresh.
    switch (filtro) {
    case FILTRO_GRUPOS: return &a.BloqueActualGrupos;
    case FILTRO_GRUPOSRELACIONADOS: return &a.GrupoActualRelacionados;
    case FILTRO_GRUPOSDEAPUESTAS: return &a.GrupoActualApuestas;
    case FILTRO_VALORACIONES: return &a.GrupoActualValoraciones;
    case FILTRO_GRUPOSENTRELIMITES: return &a.BloqueActualEntreLimites;
    default: return nullptr;
    }
}

// The group-type captions hold a looked-up text of their own (the key's
// default is the button's caption).
QString TextoGrupo(int filtro, const QString& idioma)
{
    // Returns an empty string for any filter without groups.
    switch (filtro) {
    case FILTRO_GRUPOS: return MensajeEnIdioma("GRUPOS DE NUMEROS", "FPRINCIPAL0187", idioma);
    case FILTRO_GRUPOSRELACIONADOS: return MensajeEnIdioma("GRUPOS RELACIONADOS", "FPRINCIPAL0189", idioma);
    case FILTRO_GRUPOSDEAPUESTAS: return MensajeEnIdioma("GRUPOS DE APUESTAS", "FPRINCIPAL0193", idioma);
    case FILTRO_VALORACIONES: return MensajeEnIdioma("GRUPOS VALORACIONES", "FPRINCIPAL0194", idioma);
    case FILTRO_GRUPOSENTRELIMITES: return MensajeEnIdioma("GRUPOS ENTRE LIMITES", "FPRINCIPAL0195", idioma);
    default: return {};
    }
}

std::size_t U(int i) { return static_cast<std::size_t>(i); }

} // namespace

// The opener table is copied in before the rows are built, because HabilitarBoton reads it during
// Cargar.
frmFiltros::frmFiltros(EstadoTrabajo& estado, const QString& idioma, QWidget* padre)
    : QDialog(padre), estado_(estado), idioma_(idioma), abridores_(AbridoresFiltros())
{
    setObjectName(QStringLiteral("frmFiltros"));
    setWindowTitle(QStringLiteral("FILTROS"));
    setModal(true);

    auto* g = new QGridLayout(this);
    lblTitulo = Etiqueta(this, "lblTitulo", QStringLiteral("FILTROS DE CONDICIONES"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lblTitulo->setFont(grande);
    g->addWidget(lblTitulo, 0, 0, 1, 4);

    // Boxes and count labels are stored at index i - 1, while buttons, openers and every state
    // array use the filter number i. Each method below converts between the two.
    for (int i = 1; i <= NUMERO_FILTROS; ++i) {
        const int r = i - 1;
        auto* numero = Etiqueta(this, "", QString::number(i));
        numero->setObjectName(QStringLiteral("lbl1%1").arg(r));
        numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* chk = new QCheckBox(this);
        chk->setObjectName(QStringLiteral("chkFiltros%1").arg(r));
        chk->setToolTip(QStringLiteral("Activa o desactiva este filtro"));
        auto* boton = Nuevo<QPushButton>(this, FILAS[i].boton);
        boton->setText(QString::fromUtf8(FILAS[i].caption));
        boton->setAutoDefault(false);
        boton->setMinimumWidth(260);
        auto* cuenta = Etiqueta(this, "", QStringLiteral("-"));
        cuenta->setObjectName(QStringLiteral("lblNumeroELiminadas%1").arg(r));
        cuenta->setToolTip(QStringLiteral("Número de apuestas eliminadas por el filtro"));
        cuenta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cuenta->setMinimumWidth(110);
        chkFiltros_[U(r)] = chk;
        lblNumeroELiminadas_[U(r)] = cuenta;
        botones_[U(i)] = boton;
        g->addWidget(numero, i, 0);
        g->addWidget(chk, i, 1);
        g->addWidget(boton, i, 2);
        g->addWidget(cuenta, i, 3);
        connect(boton, &QPushButton::clicked, this, [this, i] { AbrirFiltro(i); });
        // The count goes with the box, however it changes: the player, the
        // clear-all, a settings window or the load.
        connect(chk, &QCheckBox::toggled, this, [this, i] { MostrarCuenta(i); });
    }

    // Stays hidden unless Cargar finds an active filter it had to switch off.
    lblAvisoK = Etiqueta(this, "lblAvisoK", QString());
    lblAvisoK->setWordWrap(true);
    lblAvisoK->hide();
    lblCalculoDetenido = Etiqueta(this, "lblCalculoDetenido",
                                  QStringLiteral("El último cálculo se detuvo durante el filtrado: sus cuentas están incompletas."));
    lblCalculoDetenido->setWordWrap(true);
    lblCalculoDetenido->hide();
    // Rows 17 and 18 come right after the filter rows, which start at row 1.
    g->addWidget(lblAvisoK, 17, 0, 1, 4);
    g->addWidget(lblCalculoDetenido, 18, 0, 1, 4);

    imgINIFiltros = Nuevo<QToolButton>(this, "imgINIFiltros");
    imgINIFiltros->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    imgINIFiltros->setToolTip(QStringLiteral("Desactiva todos los filtros sin eliminarlos"));
    cmdVerInformeEliminadas = Nuevo<QToolButton>(this, "cmdVerInformeEliminadas");
    cmdVerInformeEliminadas->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    cmdVerInformeEliminadas->setToolTip(QStringLiteral("Ver informe de apuestas eliminadas por cada filtro en el Bloc de Notas"));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    cmdVolver->setAutoDefault(false);
    g->addWidget(imgINIFiltros, 19, 0, 1, 2);
    g->addWidget(cmdVerInformeEliminadas, 19, 3, Qt::AlignRight);
    g->addWidget(cmdVolver, 20, 0, 1, 4);
    g->setSizeConstraint(QLayout::SetFixedSize);

    connect(imgINIFiltros, &QToolButton::clicked, this, &frmFiltros::imgINIFiltros_Click);
    connect(cmdVerInformeEliminadas, &QToolButton::clicked, this, &frmFiltros::cmdVerInformeEliminadas_Click);
    connect(cmdVolver, &QPushButton::clicked, this, &frmFiltros::tryLeave);

    // Cargar runs last, because it reaches every box, label and button built above.
    Cargar();
}

bool frmFiltros::SoloSeisDeshabilitado(int filtro) const
{
    // Looks only at K, not at how many numbers can be chosen: with K = 6, these filters stay
    // usable.
    return estado_.TipoK != 6 && FiltroSoloSeisDe49(filtro);
}

void frmFiltros::Cargar()
{
    auto& activo = estado_.Filtros.FiltroActivo;
    const int K = estado_.TipoK;
    // Filters that only work on six numbers up to 49 cannot be switched on
    // with another K. Their settings stay; the player is told which switches
    // went off, so nothing is lost without a word.
    QStringList apagados;
    // For each filter locked by K, its number is recorded only if it was on; then its box is
    // unchecked and disabled, and its FiltroActivo slot is cleared, while its settings are left as
    // they are.
    for (int i = 1; i <= NUMERO_FILTROS; ++i) {
        if (!SoloSeisDeshabilitado(i)) continue;
        if (activo[U(i)] == 1) apagados << QString::number(i);
        chkFiltros_[U(i - 1)]->setChecked(false);
        chkFiltros_[U(i - 1)]->setEnabled(false);
        activo[U(i)] = 0;
    }
    if (!apagados.isEmpty()) {
        // %1 is K and %2 the switched-off numbers joined with ", ": with K = 5 and two such
        // filters on, both numbers are listed.
        lblAvisoK->setText(MensajeEnIdioma("Con K = %1 los filtros %2 no se pueden aplicar (sólo valen para apuestas de 6 "
                                           "números hasta el 49): se han desactivado y sus ajustes se conservan.",
                                           "FPRINCIPAL1280", idioma_)
                               .arg(QString::number(K), apagados.join(QStringLiteral(", "))));
        lblAvisoK->show();
    }

    lblCalculoDetenido->setVisible(estado_.FiltradoDetenido != FALSO);
    for (int i = 1; i <= NUMERO_FILTROS; ++i) {
        // A box whose state changes refreshes its count through toggled. MostrarCuenta is still
        // called directly for boxes that stay as they were.
        chkFiltros_[U(i - 1)]->setChecked(activo[U(i)] == 1);
        MostrarCuenta(i);
        HabilitarBoton(i);
    }

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTitulo", "titulo.caption"},
        {"cmdVerInformeEliminadas", "VerInformeEliminadas.ToolTipText"},
        {"imgINIFiltros", "INIFiltros.ToolTipText"},
        {"cmdFILTROBajosyAltos", "FILTROBajosyAltos.caption"},
        {"cmdFILTRODecenas", "FILTRODecenas.caption"},
        {"cmdFILTRODistancias", "FILTRODistancias.caption"},
        {"cmdFILTROGruposdeNumeros", "FILTROGruposdeNumeros.caption"},
        {"cmdFILTROGruposRelacionados", "FILTROGruposRelacionados.caption"},
        {"cmdFILTROParesImpares", "FILTROParesImpares.caption"},
        {"cmdFILTROSeguidos", "FILTROSeguidos.caption"},
        {"cmdFILTROSumas", "FILTROSumas.caption"},
        {"cmdFILTROTerminaciones", "FILTROTerminaciones.caption"},
        {"cmdFILTROPosiciones", "FILTROPosiciones.caption"},
        {"cmdFILTROHomologos", "FILTROHomologos.caption"},
        {"cmdFILTROGruposApuestas", "FILTROGruposApuestas.caption"},
        {"cmdFILTROValoraciones", "FILTROValoraciones.caption"},
        {"cmdFILTROSumasPorTrios", "FILTROSumasPorTrios.caption"},
        {"cmdFILTROColindantes", "FILTROColindantes.caption"},
        {"cmdFILTROGruposEntreLimites", "FILTROGruposEntreLimites.caption"},
        {"chkFiltros", "Filtros.ToolTipText", true},
        {"lblNumeroELiminadas", "NumeroELiminadas.ToolTipText", true},
        {"lblCalculoDetenido", "CalculoDetenido.caption"},
    };
    // Translation replaces every button caption, so the group suffixes must be added afterwards or
    // they would be lost.
    TraducirFormulario(this, QStringLiteral("FFILTROS"), idioma_, entradas);

    // This first suffix is added to the translated caption; after a group window closes,
    // PonerTituloGrupos rebuilds the caption from TextoGrupo instead.
    for (int i = 1; i <= NUMERO_FILTROS; ++i)
        if (FILAS[i].nombreGrupos != nullptr)
            botones_[U(i)]->setText(botones_[U(i)]->text() + QStringLiteral(" (") +
                                    QString::fromStdString(ObtenerGruposUsados(estado_.Filtros, FILAS[i].nombreGrupos, K)) +
                                    QLatin1Char(')'));
}

void frmFiltros::MostrarCuenta(int filtro)
{
    // A filter that is off, or did not run in the last computation, removed
    // nothing the player can count on: it reads "-", not "0" nor an old
    // count; after a stop no count is complete.
    const bool corrio = estado_.FiltradoDetenido == FALSO && estado_.FiltrosAplicados[U(filtro)] == 1;
    lblNumeroELiminadas_[U(filtro - 1)]->setText(chkFiltros_[U(filtro - 1)]->isChecked() && corrio
                                                     ? AgruparDigitos(estado_.EliminadasPorFiltro[U(filtro)])
                                                     : QStringLiteral("-"));
}

void frmFiltros::HabilitarBoton(int filtro)
{
    // A button is usable only if its filter has an opener and K does not lock it.
    botones_[U(filtro)]->setEnabled(abridores_[U(filtro)] != nullptr && !SoloSeisDeshabilitado(filtro));
}

void frmFiltros::FijarAbridor(int filtro, Abridor abridor)
{
    // Numbers outside 1..NUMERO_FILTROS are ignored, as in AbrirFiltro and MarcaFiltroActivo.
    if (filtro < 1 || filtro > NUMERO_FILTROS) return;
    abridores_[U(filtro)] = abridor;
    HabilitarBoton(filtro);
}

void frmFiltros::PonerTituloGrupos(int filtro)
{
    // The caption is built from TextoGrupo each time rather than from the button's text, so
    // repeated calls replace the group suffix instead of adding another.
    botones_[U(filtro)]->setText(TextoGrupo(filtro, idioma_) + QStringLiteral(" (") +
                                 QString::fromStdString(ObtenerGruposUsados(estado_.Filtros, FILAS[filtro].nombreGrupos,
                                                                            estado_.TipoK)) +
                                 QLatin1Char(')'));
}

void frmFiltros::AbrirFiltro(int filtro)
{
    // A disabled button also blocks a direct call, so a filter locked by K cannot be opened from
    // code either.
    if (filtro < 1 || filtro > NUMERO_FILTROS || abridores_[U(filtro)] == nullptr || !botones_[U(filtro)]->isEnabled())
        return;
    int16_t* pagina = PaginaGrupos(estado_.Filtros, filtro);
    // Every opening starts on page 1, whatever page the window was on last time.
    if (pagina != nullptr) *pagina = 1;
    abridores_[U(filtro)](*this);
    // The caption is refreshed after the opener returns, so it shows the groups as they stand
    // then.
    if (pagina != nullptr) PonerTituloGrupos(filtro);
}

void frmFiltros::MarcaFiltroActivo(int filtro)
{
    if (filtro < 1 || filtro > NUMERO_FILTROS) return;
    // Box and state are set together; the box's toggled also refreshes its count.
    chkFiltros_[U(filtro - 1)]->setChecked(true);
    estado_.Filtros.FiltroActivo[U(filtro)] = 1;
}

void frmFiltros::imgINIFiltros_Click()
{
    // Only the boxes change: FiltroActivo is updated by CopiarCasillas on the way out, and no
    // filter's settings are touched.
    for (auto* chk : chkFiltros_) chk->setChecked(false);
}

void frmFiltros::CopiarCasillas()
{
    for (int i = 1; i <= NUMERO_FILTROS; ++i)
        estado_.Filtros.FiltroActivo[U(i)] = chkFiltros_[U(i - 1)]->isChecked() ? 1 : 0;
}

void frmFiltros::cmdVerInformeEliminadas_Click()
{
    // The boxes are copied first, so the report's list of active filters matches what the player
    // sees.
    CopiarCasillas();
    DatosInformeEliminadas d;
    d.iniciales = estado_.TotalGeneradas;
    d.condicionadas = ApuestasCondicionadas;
    d.reducidas = ApuestasReducidas;
    d.eliminadasPorFiltro = estado_.EliminadasPorFiltro;
    d.listados = estado_.Filtros.FiltroActivo;
    d.aplicados = estado_.FiltrosAplicados;
    d.detenido = estado_.FiltradoDetenido != FALSO;
    MostrarInformeEliminadas(this, d, idioma_);
}

bool frmFiltros::MostrarInformeEliminadas(QWidget* padre, const DatosInformeEliminadas& datos, const QString& idioma)
{
    // The report always goes to the same file name.
    return MostrarInforme(padre, QStringLiteral("ZEPHALIN_RESUMEN.txt"), LineasInformeEliminadas(datos), idioma);
}

bool frmFiltros::MostrarInforme(QWidget* padre, const QString& nombre, const QStringList& lineas, const QString& idioma)
{
    const ResultadoInforme r = EscribirInforme(nombre, lineas);
    // A write error is shown with the detail in brackets, and the method returns false without
    // trying to open an editor.
    if (!r.error.isEmpty()) {
        MostrarErrorVentana(padre, MensajeEnIdioma("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS", "FPRINCIPAL0003", idioma) +
                                       QStringLiteral(" (") + r.error + QLatin1Char(')'));
        return false;
    }
    // The report is written: without an editor the player is told where it
    // is, not that it failed.
    return AbrirEnEditorOAvisar(padre, r.ruta, idioma);
}

bool frmFiltros::tryLeave()
{
    CopiarCasillas();
    // saliendo_ is set before accept, so any close event that arrives while leaving goes to
    // QDialog instead of coming back here.
    saliendo_ = true;
    accept();
    return true;
}

void frmFiltros::closeEvent(QCloseEvent* e)
{
    // Closing from the title bar is turned into tryLeave, so the boxes are copied on that path
    // too.
    if (saliendo_) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    tryLeave();
}

// Escape also goes through tryLeave and ends in accept, so the dialog is never rejected.
void frmFiltros::reject() { tryLeave(); }

} // namespace zephalin
