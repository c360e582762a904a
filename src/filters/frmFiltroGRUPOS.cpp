/*
 * Builds the number-groups window on the shared VentanaGruposNumeros base. The constructor hands
 * the base this filter's number, its title and the two AjustesFiltros members it works on
 * (GruposNumeros and BloqueActualGrupos), then builds the grids, translates and shows the current
 * page. The three overrides supply the base with a group's hit table, the highest hit count and
 * the title text.
 */
#include "filters/frmFiltroGRUPOS.h"

#include "filters/frmFiltros.h"
#include "ui/BloqueoCerrar.h"
#include "ui/TraducirFormulario.h"

#include <algorithm>

namespace zephalin {

frmFiltroGRUPOS::frmFiltroGRUPOS(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno, QWidget* padre)
    : VentanaGruposNumeros(estado, entorno,
                           {FILTRO_GRUPOS, "GRUPOS DE NUMEROS", &AjustesFiltros::GruposNumeros,
                            &AjustesFiltros::BloqueActualGrupos, false, true},
                           padre)
{
    setObjectName(QStringLiteral("frmFiltroGRUPOS"));
    setWindowTitle(QStringLiteral("GRUPOS DE NUMEROS"));

    // The grids and page buttons are made before TraducirFormulario, whose entries name controls
    // such as cmdModificar by object name.
    PrepararRejillas();
    ActualizarBotonesPagina();
    // The caption is rebuilt with the groups in use right after.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"cmdModificar", "Modificar.Caption", true},
        {"imgALLNumeros", "ALLNumeros.ToolTipText", true},
        {"imgININumeros", "ININumeros.ToolTipText", true},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROGRUPOS"), entorno_.idioma, entradas);
    ActualizarTitulo();
    MostrarBloqueNumeros();
    MostrarBloqueAciertos();
    MostrarTitulosGrupos();
    BloquearBotonCerrar(this, true);
}

// Hands out a raw pointer into row grupo of GruposAciertos, so anything written through it changes
// the settings directly.
uint8_t* frmFiltroGRUPOS::Aciertos(int grupo) { return estado_.Filtros.GruposAciertos[static_cast<std::size_t>(grupo)].data(); }

// Caps the hit counts at 12 whatever TipoK holds: K = 15 gives 12, and a negative K gives 0.
int frmFiltroGRUPOS::MaximoAciertos() const { return std::clamp<int>(estado_.TipoK, 0, 12); }

QString frmFiltroGRUPOS::TextoTitulo() const { return Mensaje("GRUPOS DE NUMEROS", "FPRINCIPAL0187"); }

// Delegates with the list's state and environment, and the list as parent.
frmFiltroGRUPOS::frmFiltroGRUPOS(frmFiltros& lista)
    : frmFiltroGRUPOS(lista.Estado(), EntornoVentanaFiltro::DesdeLista(lista), &lista)
{
}

} // namespace zephalin
