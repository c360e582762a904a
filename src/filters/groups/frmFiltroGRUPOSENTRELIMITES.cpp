/*
 * Adds two lists to the shared number-group window, for the fewest and the most groups a bet may
 * hit. The constructor hands the base window the filter id, the title and two settings members,
 * then builds the lists. Then, in order, it calls PrepararRejillas, loads the stored limits,
 * translates the form and draws the current page. Group hit counts go straight into the working
 * state through Aciertos, capped at 6 hits by MaximoAciertos. ValidarResto runs on leaving and
 * copies the two list positions back, refusing a maximum below the minimum.
 */
#include "filters/groups/frmFiltroGRUPOSENTRELIMITES.h"

#include "filters/frmFiltros.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace zephalin {

// The base gets the filter id, the default title and pointers to the AjustesFiltros members
// LimitesNumeros and BloqueActualEntreLimites, so it reads and writes those fields of the shared
// state itself.
frmFiltroGRUPOSENTRELIMITES::frmFiltroGRUPOSENTRELIMITES(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno,
                                                         QWidget* padre)
    : VentanaGruposNumeros(estado, entorno,
                           {FILTRO_GRUPOSENTRELIMITES, "GRUPOS ENTRE LIMITES", &AjustesFiltros::LimitesNumeros,
                            &AjustesFiltros::BloqueActualEntreLimites, true, false},
                           padre)
{
    setObjectName(QStringLiteral("frmFiltroGRUPOSENTRELIMITES"));
    setWindowTitle(QStringLiteral("GRUPOS ENTRE LIMITES"));

    lblTitLimitesGrupos = Etiqueta(this, "lblTitLimitesGrupos", QStringLiteral("LIMITES DE GRUPOS ACERTADOS"));
    lblTitMinimo = Etiqueta(this, "lblTitMinimo", QStringLiteral("Mínimo"));
    cboIntervalo1 = Nuevo<QComboBox>(this, "cboIntervalo1");
    Label2 = Etiqueta(this, "Label2", QStringLiteral("-----"));
    lblTitMaximo = Etiqueta(this, "lblTitMaximo", QStringLiteral("Máximo"));
    cboIntervalo2 = Nuevo<QComboBox>(this, "cboIntervalo2");
    // Stretches at both ends centre the row; it goes into the base's lower zone, under the group
    // grids.
    auto* limites = new QHBoxLayout;
    limites->addStretch(1);
    limites->addWidget(lblTitLimitesGrupos);
    limites->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitMinimo, cboIntervalo1, Label2, lblTitMaximo, cboIntervalo2})
        limites->addWidget(w);
    limites->addStretch(1);
    zonaInferior_->addLayout(limites);

    // Called before any state is loaded or drawn below, since the Mostrar calls at the end of the
    // constructor draw into what it sets up.
    PrepararRejillas();
    // A list position is the value it shows. A limit outside 0..210 cannot be
    // shown; it is taken as the nearest one, which leaving then stores.
    QStringList valores;
    // Item v shows the text of v, so index and value match. There are GRUPOS + 1 items, from 0 to
    // GRUPOS inclusive.
    for (int v = 0; v <= GRUPOS; ++v) valores << QString::number(v);
    auto& f = estado_.Filtros;
    for (auto [lista, limite] : {std::pair{cboIntervalo1, f.AciertosMinimoLimites}, std::pair{cboIntervalo2, f.AciertosMaximoLimites}}) {
        lista->addItems(valores);
        lista->setMaxVisibleItems(20);
        // For example, a stored -3 shows as item 0, and a value past GRUPOS shows as the last
        // item.
        lista->setCurrentIndex(std::clamp<int32_t>(limite, 0, GRUPOS));
    }
    // The caption is rebuilt with the groups in use right after.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"cmdModificar", "Modificar.Caption", true},
        {"imgALLNumeros", "ALLNumeros.ToolTipText", true},
        {"imgININumeros", "ININumeros.ToolTipText", true},
        {"lblTitLimitesGrupos", "TitLimitesGrupos.caption"},
        {"lblTitMinimo", "TitMinimo.caption"},
        {"lblTitMaximo", "TitMaximo.caption"},
    };
    // Translation runs before the page and title are drawn, so the rebuilt caption uses the
    // translated texts.
    TraducirFormulario(this, QStringLiteral("FFILTROGRUPOSENTRELIMITES"), entorno_.idioma, entradas);
    ActualizarBotonesPagina();
    MostrarTitulosGrupos();
    ActualizarTitulo();
    MostrarBloqueNumeros();
    MostrarBloqueAciertos();
}

// Hands the base a pointer into the working state's row for this group, so each edit lands in
// LimitesAciertos at once; the index is not checked here.
uint8_t* frmFiltroGRUPOSENTRELIMITES::Aciertos(int grupo)
{
    return estado_.Filtros.LimitesAciertos[static_cast<std::size_t>(grupo)].data();
}

// Default text and message key; Mensaje gives the text in the window's language.
QString frmFiltroGRUPOSENTRELIMITES::TextoTitulo() const { return Mensaje("GRUPOS ENTRE LIMITES", "FPRINCIPAL0195"); }

// Both limits are written to the state before they are compared, so a refused pair stays stored
// until corrected. An empty list has index -1 and is stored as 0. Example: minimum 5 and maximum 3
// show the error and return false; 4 and 4 pass.
bool frmFiltroGRUPOSENTRELIMITES::ValidarResto()
{
    auto& f = estado_.Filtros;
    f.AciertosMinimoLimites = std::max(cboIntervalo1->currentIndex(), 0);
    f.AciertosMaximoLimites = std::max(cboIntervalo2->currentIndex(), 0);
    if (f.AciertosMaximoLimites < f.AciertosMinimoLimites) {
        MostrarErrorVentana(this, Mensaje("ERROR en LIMITE DE GRUPOS : El número de aciertos máximo es menor que el mínimo",
                                          "FPRINCIPAL0242"));
        return false;
    }
    return true;
}

// Takes the working state, the environment and the parent from the filter list, so the window
// opens modal over it.
frmFiltroGRUPOSENTRELIMITES::frmFiltroGRUPOSENTRELIMITES(frmFiltros& lista)
    : frmFiltroGRUPOSENTRELIMITES(lista.Estado(), EntornoVentanaFiltro::DesdeLista(lista), &lista)
{
}

} // namespace zephalin
