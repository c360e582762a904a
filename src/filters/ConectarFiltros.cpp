/*
 * Collects what the filter reports need from the main window and hooks three of its commands to
 * the filter list and the two reports. Each handler reads the window and the working state at the
 * moment it runs, not when it was connected.
 */
#include "filters/ConectarFiltros.h"

#include "core/AgruparDigitos.h"
#include "filters/InformeFiltros.h"
#include "filters/frmFiltros.h"
#include "ui/main/CeldaNumero.h"
#include "ui/main/frmComprobarVersion.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zephalin {

DatosInformeFiltros DatosResumenFiltros(const frmPrincipal& principal)
{
    const EstadoTrabajo& estado = principal.Estado();
    DatosInformeFiltros d;
    d.version = frmComprobarVersion::VersionPrograma();
    d.nombreBase = principal.txtFicheroBASE->text();
    d.apuestasReducidas = principal.ApuestasReducidas();
    d.V = estado.NumerosSeleccionables;
    // The main window's K wins when it is positive; otherwise the K stored in the state is
    // reported.
    d.K = principal.ValorK() > 0 ? principal.ValorK() : estado.TipoK;
    // Entries 1..90 are filled; entry 0 keeps its default.
    for (int n = 1; n <= 90; ++n) d.numeros[static_cast<std::size_t>(n)] = principal.NumeroSeleccionado(n);
    d.guardarExtras = principal.chkGuardarREINTEGROS->isChecked();
    d.tituloExtras = principal.lblTitReintegros->text();
    d.tipoExtras = principal.cboTipoReintegros->currentText();
    for (int e = 0; e < 20; ++e) {
        const CeldaNumero* celda = principal.lblEstrella[static_cast<std::size_t>(e)];
        // Three states per extra cell: -1 hidden, 1 selected, 0 shown but not selected.
        d.extras[static_cast<std::size_t>(e)] = celda->isHidden() ? -1 : (celda->Seleccionada() ? 1 : 0);
    }
    d.desdeFichero = principal.optBase[1]->isChecked();
    // The bets file is taken from the box's tooltip, not from its visible text.
    d.ficheroApuestas = principal.txtFicheroASCII->toolTip();
    // A pointer into the working state, so the returned data is usable only while that state
    // lives.
    d.filtros = &estado.Filtros;
    return d;
}

void ConectarFiltros(frmPrincipal& principal)
{
    // principal is captured by reference, so each handler needs the main window alive whenever it
    // runs.
    principal.ConectarAbridor(QStringLiteral("cmdFiltros"), [&principal] {
        EstadoTrabajo& estado = principal.Estado();
        // The state's TipoK is overwritten from the main window's K before the list opens, even
        // when that K is 0 or less.
        estado.TipoK = static_cast<int16_t>(principal.ValorK());
        frmFiltros ventana(estado, principal.Idioma(), &principal);
        ventana.ApuestasCondicionadas = LeerCuentaAgrupada(principal.txtApuestasCondicionadas->text());
        ventana.ApuestasReducidas = principal.ApuestasReducidas();
        ventana.exec();
    });
    // GenerarInformeEliminadas: the initial total is the main window's
    // counter and the listed filters are those switched on as they stand.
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
    // GenerarInformeFiltros: the base as the main window shows it and the
    // settings of the filters switched on.
    principal.ConectarAbridor(QStringLiteral("menuVerFiltros"), [&principal] {
        // The summary lines are built afresh on each call from DatosResumenFiltros.
        frmFiltros::MostrarInforme(&principal, QStringLiteral("ZEPHALIN_INFORME.txt"),
                                   LineasInformeFiltros(DatosResumenFiltros(principal)), principal.Idioma());
    });
}

} // namespace zephalin
