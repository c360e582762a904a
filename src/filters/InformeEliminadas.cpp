/*
 * Turns the figures of the last computation into the lines of the eliminated-bets report. The
 * total of eliminated bets is the sum of the per-filter counts, not a separate figure. While
 * filtering was stopped, every eliminated count reads "-". Otherwise, each listed filter shows its
 * own count or "-" when it did not run.
 */
#include "filters/InformeEliminadas.h"

#include "core/AgruparDigitos.h"
#include "filters/MotorFiltros.h"

namespace zephalin {

QStringList LineasInformeEliminadas(const DatosInformeEliminadas& d)
{
    qint64 eliminadas = 0;
    // Slot 0 of the table is not counted; only filters 1..NUMERO_FILTROS add to the total.
    for (int i = 1; i <= NUMERO_FILTROS; ++i) eliminadas += d.eliminadasPorFiltro[static_cast<std::size_t>(i)];
    const QString sinCuenta = QStringLiteral("-");
    QStringList l;
    l << QStringLiteral("TOTAL Apuestas Iniciales     : ") + AgruparDigitos(d.iniciales)
      << QStringLiteral("TOTAL Apuestas Eliminadas    : ") + (d.detenido ? sinCuenta : AgruparDigitos(eliminadas))
      << QStringLiteral("TOTAL Apuestas Condicionadas : ") + AgruparDigitos(d.condicionadas)
      << QStringLiteral("TOTAL Apuestas Reducidas     : ") + AgruparDigitos(d.reducidas)
      << QString()
      << QStringLiteral("Eliminadas por cada Filtro Activo:");
    if (d.detenido)
        l << QStringLiteral("(El último cálculo se detuvo durante el filtrado: sus cuentas están incompletas.)");
    for (int i = 1; i <= NUMERO_FILTROS; ++i) {
        const auto f = static_cast<std::size_t>(i);
        // A stored switch other than 1 (a base may hold 2) leaves the filter
        // off: it gets no line, as Calcular never ran it.
        if (d.listados[f] != 1) continue;
        QString linea = QString::fromUtf8(NombreFiltro(i)) + QStringLiteral(": ");
        // Being stopped takes precedence, so a stopped run shows "-" even for filters that ran.
        if (d.detenido)
            linea += sinCuenta;
        else if (d.aplicados[f] == 0)
            linea += sinCuenta + QStringLiteral(" (no aplicado en el último cálculo)");
        else
            linea += AgruparDigitos(d.eliminadasPorFiltro[f]);
        l << linea;
    }
    l << QString();
    return l;
}

} // namespace zephalin
