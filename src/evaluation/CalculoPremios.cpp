#include "evaluation/CalculoPremios.h"

#include <cctype>

namespace zephalin {

namespace {

// Whole euros must stay below 10^22: the 22 characters of the prize box.
constexpr __int128 LIMITE_ENTERO = static_cast<__int128>(10'000'000'000'000'000'000ULL) * 1000;

// n / d rounded half to even, d > 0.
__int128 DividirPar(__int128 n, __int128 d)
{
    const bool negativo = n < 0;
    if (negativo) n = -n;
    __int128 q = n / d;
    const __int128 r = n % d;
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return negativo ? -q : q;
}

} // namespace

std::optional<__int128> LeerImporteMicros(std::string_view texto, char decimal, char grupo)
{
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    if (texto.empty()) return std::nullopt;
    // Group marks only in their places: 1..3 digits, then groups of three.
    const std::size_t marca = texto.find(decimal);
    const std::string_view parteEntera = texto.substr(0, marca);
    if (parteEntera.find(grupo) != std::string_view::npos) {
        std::size_t inicio = 0;
        for (bool primero = true;; primero = false) {
            const std::size_t fin = parteEntera.find(grupo, inicio);
            const std::size_t largo = (fin == std::string_view::npos ? parteEntera.size() : fin) - inicio;
            if (primero ? (largo < 1 || largo > 3) : largo != 3) return std::nullopt;
            if (fin == std::string_view::npos) break;
            inicio = fin + 1;
        }
    }
    __int128 entero = 0, fraccion = 0, escala = 1;
    bool enFraccion = false, algunDigito = false;
    int decimales = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c >= '0' && c <= '9') {
            algunDigito = true;
            if (enFraccion) {
                fraccion = fraccion * 10 + (c - '0');
                escala *= 10;
                if (++decimales > 30) return std::nullopt;
            } else {
                entero = entero * 10 + (c - '0');
                if (entero >= LIMITE_ENTERO) return std::nullopt;
            }
        } else if (c == decimal && !enFraccion) {
            enFraccion = true;
        } else if (c == grupo && !enFraccion && i > 0 && i + 1 < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i - 1])) &&
                   std::isdigit(static_cast<unsigned char>(texto[i + 1]))) {
            // a group mark between digits
        } else {
            return std::nullopt;
        }
    }
    if (!algunDigito) return std::nullopt;
    return entero * MICROS_POR_EURO + DividirPar(fraccion * MICROS_POR_EURO, escala);
}

std::optional<__int128> SumarPremiosCentimos(const std::array<FilaPremio, 5>& filas)
{
    __int128 total = 0;
    for (const FilaPremio& f : filas) {
        if (!f.acertantes || !f.importeMicros) return std::nullopt;
        // Past 2^127 only with more than the boxes hold: refused, never wrapped.
        __int128 producto = 0;
        if (__builtin_mul_overflow(static_cast<__int128>(*f.acertantes), *f.importeMicros, &producto) ||
            __builtin_add_overflow(total, producto, &total))
            return std::nullopt;
    }
    return DividirPar(total, MICROS_POR_EURO / 100);
}

Rentabilidad CalcularRentabilidad(__int128 totalCentimos, int64_t apuestas, bool mediaApuesta)
{
    Rentabilidad r;
    const int64_t apuestaCentimos = apuestas * (mediaApuesta ? 50 : 100);
    if (totalCentimos <= 0 || apuestaCentimos <= 0) return r;
    // total / stake x 100 %, in hundredths of a percent. The whole times the
    // stake goes into the total first, so no product outgrows 128 bits; it
    // gives a multiple of 10000, even, so the halves of the rest round as they
    // would on the whole.
    const __int128 veces = totalCentimos / apuestaCentimos, resto = totalCentimos % apuestaCentimos;
    r.centesimas = veces * 10000 + DividirPar(resto * 10000, apuestaCentimos);
    r.bajoCien = r.centesimas < 10000;
    r.entero = (r.centesimas + 50) / 100;
    return r;
}

} // namespace zephalin
