#pragma once
// Whole numbers shown to the player, with digit grouping from three digits up
// ("1.620", "13.983.816" in Spanish). The locale's own formatting leaves
// four-digit numbers ungrouped in Spanish, so the grouping is done here with
// the locale's separator.
#include <QString>

namespace zephalin {

QString AgruparDigitos(qint64 valor);

// The value of a counter written with grouping; 0 when it is not a number.
qint64 LeerCuentaAgrupada(const QString& texto);

} // namespace zephalin
