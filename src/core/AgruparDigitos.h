#pragma once
// Whole numbers shown to the player, with digit grouping from three digits up
// ("1.620", "13.983.816" in Spanish). The locale's own formatting leaves
// four-digit numbers ungrouped in Spanish, so the grouping is done here with
// the locale's separator.
#include <QString>

namespace zephalin {

QString AgruparDigitos(qint64 valor);
// The same for values past 64 bits (money totals, 128-bit sums).
QString AgruparDigitosAnchos(__int128 valor);
// The same for a run of decimal digits with no sign, however long.
QString AgruparCifras(const QString& cifras);

// The value of a counter written with grouping; 0 when it is not a number.
qint64 LeerCuentaAgrupada(const QString& texto);

} // namespace zephalin
