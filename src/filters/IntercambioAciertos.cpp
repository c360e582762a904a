/*
 * Copies a filter's accepted hit counts into the picker's shared buffer, runs the picker over it,
 * then sets the flags back from the buffer. A test hook kept in a function-local static can
 * replace the modal run.
 */
#include "filters/IntercambioAciertos.h"

#include "filters/frmAciertos.h"

#include <algorithm>

namespace zephalin {

namespace {

std::function<void(frmAciertos&)>& Prueba()
{
    static std::function<void(frmAciertos&)> prueba;
    return prueba;
}

} // namespace

void FijarPruebaAciertos(std::function<void(frmAciertos&)> prueba) { Prueba() = std::move(prueba); }

QString TextoAciertos(std::span<const uint8_t> flags, int desde, int hasta)
{
    QStringList cuentas;
    // A negative desde starts at 0, and counts past the end of flags are skipped. Only a flag of
    // exactly 1 is listed.
    for (int c = std::max(desde, 0); c <= hasta && c < static_cast<int>(flags.size()); ++c)
        if (flags[static_cast<std::size_t>(c)] == 1) cuentas << QString::number(c);
    return cuentas.join(QLatin1Char(','));
}

void IntercambioAciertos(QWidget* padre, Tabla<uint8_t, 91>& buffer, std::span<uint8_t> flags,
                         const RangoAciertos& rango, const QString& idioma)
{
    const int desde = std::max(rango.desde, 0);
    // The range never goes above 12 or past the last flag. For example, hasta 12 with seven flags
    // gives 6.
    const int hasta = std::min({rango.hasta, static_cast<int>(flags.size()) - 1, 12});
    for (int c = desde; c <= hasta; ++c)
        buffer[static_cast<std::size_t>(c)] = flags[static_cast<std::size_t>(c)] == 1 ? 1 : 0;
    {
        // The picker lives in its own block, so it is destroyed before the buffer is read back.
        frmAciertos picker(buffer, rango.minimo, rango.maximo, idioma, padre);
        if (rango.ocultarCero) picker.OcultarCero();
        if (Prueba()) {
            picker.show();
            Prueba()(picker);
            picker.tryLeave();
        } else {
            picker.exec();
        }
    }
    for (int c = desde; c <= hasta; ++c)
        flags[static_cast<std::size_t>(c)] = buffer[static_cast<std::size_t>(c)] == 1 ? 1 : 0;
}

} // namespace zephalin
