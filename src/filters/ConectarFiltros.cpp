#include "filters/ConectarFiltros.h"

#include "core/AgruparDigitos.h"
#include "filters/frmFiltros.h"
#include "ui/main/frmPrincipal.h"

#include <QLineEdit>

namespace zephalin {

void ConectarFiltros(frmPrincipal& principal)
{
    principal.ConectarAbridor(QStringLiteral("cmdFiltros"), [&principal] {
        EstadoTrabajo& estado = principal.Estado();
        estado.TipoK = static_cast<int16_t>(principal.ValorK());
        frmFiltros ventana(estado, principal.Idioma(), &principal);
        ventana.ApuestasCondicionadas = LeerCuentaAgrupada(principal.txtApuestasCondicionadas->text());
        ventana.ApuestasReducidas = principal.ApuestasReducidas();
        ventana.exec();
    });
    // GenerarInformeEliminadas: the initial total is the main window's
    // counter and the listed filters are the switches as they stand.
    principal.ConectarAbridor(QStringLiteral("menuVerInformeEliminadas"), [&principal] {
        const EstadoTrabajo& estado = principal.Estado();
        DatosInformeEliminadas d;
        d.iniciales = LeerCuentaAgrupada(principal.txtApuestasIniciales->text());
        d.condicionadas = LeerCuentaAgrupada(principal.txtApuestasCondicionadas->text());
        d.reducidas = principal.ApuestasReducidas();
        d.eliminadasPorFiltro = estado.EliminadasPorFiltro;
        d.listados = estado.Filtros.FiltroActivo;
        d.aplicados = estado.FiltrosAplicados;
        d.detenido = estado.FiltradoDetenido != FALSO;
        frmFiltros::MostrarInformeEliminadas(&principal, d, principal.Idioma());
    });
}

} // namespace zephalin
