#include "evaluation/CalculoPremios.h"

#include <cctype>

namespace zephalin {

namespace {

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

std::optional<int64_t> LeerImporteMicros(std::string_view texto, char decimal, char grupo)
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
                if (entero > 1'000'000'000) return std::nullopt;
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
    const __int128 micros = entero * MICROS_POR_EURO + DividirPar(fraccion * MICROS_POR_EURO, escala);
    return static_cast<int64_t>(micros);
}

std::optional<int64_t> SumarPremiosCentimos(const std::array<FilaPremio, 5>& filas)
{
    __int128 total = 0;
    for (const FilaPremio& f : filas) {
        if (!f.acertantes || !f.importeMicros) return std::nullopt;
        total += static_cast<__int128>(*f.acertantes) * *f.importeMicros;
    }
    const __int128 centimos = DividirPar(total, MICROS_POR_EURO / 100);
    if (centimos > INT64_MAX / 10000 || centimos < -(INT64_MAX / 10000)) return std::nullopt;
    return static_cast<int64_t>(centimos);
}

Rentabilidad CalcularRentabilidad(int64_t totalCentimos, int64_t apuestas, bool mediaApuesta)
{
    Rentabilidad r;
    const int64_t apuestaCentimos = apuestas * (mediaApuesta ? 50 : 100);
    if (totalCentimos <= 0 || apuestaCentimos <= 0) return r;
    // total / stake x 100 %, in hundredths of a percent.
    r.centesimas = static_cast<int64_t>(DividirPar(static_cast<__int128>(totalCentimos) * 10000, apuestaCentimos));
    r.bajoCien = r.centesimas < 10000;
    r.entero = (r.centesimas + 50) / 100;
    return r;
}

} // namespace zephalin
