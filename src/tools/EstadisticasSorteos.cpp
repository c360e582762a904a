// Draw statistics. The reader keeps the draws in one growable table of
// fixed-size records; each counter is one pass over it with a table of a few
// dozen counts, so 5,000 draws take microseconds whatever the statistic.
#include "tools/EstadisticasSorteos.h"

#include "core/LeerEntero.h"

#include <algorithm>

namespace zephalin {

namespace {

// Returns the text up to the next CR or LF and moves pos past the line end, reading CR LF as one
// end. A lone CR or a lone LF also ends a line, so LF followed by CR yields an empty line between
// them. At a last line with no end, pos becomes bytes.size(), which stops the reader's loop.
std::string_view SiguienteLinea(std::string_view bytes, std::size_t& pos)
{
    const std::size_t inicio = pos;
    std::size_t i = pos;
    while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    const std::string_view linea = bytes.substr(inicio, i - inicio);
    if (i < bytes.size()) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        ++i;
    }
    pos = i;
    return linea;
}

// Splits at every `separador`, keeping empty pieces, up to `maximo` pieces
// (the rest of the text is ignored).
template <std::size_t N>
std::size_t Partir(std::string_view texto, char separador, std::array<std::string_view, N>& piezas)
{
    std::size_t n = 0;
    std::size_t inicio = 0;
    // Returns how many pieces were taken. This is below N when the text has fewer than N - 1
    // separators, so "1,2,3" gives 3 for N = 6. Two separators in a row give an empty piece. A
    // missing separator (npos) makes the last piece run to the end of the text.
    while (n < N) {
        const std::size_t fin = texto.find(separador, inicio);
        piezas[n++] = texto.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio);
        if (fin == std::string_view::npos) break;
        inicio = fin + 1;
    }
    return n;
}

// Zero-padded to two and three digits: 7 gives "07" and "007", and 21 gives "21" and "021".
std::string Dos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string Tres(int n) { return std::string(n < 100 ? (n < 10 ? "00" : "0") : "") + std::to_string(n); }

// The season and draw number of the first and last draws as the figures
// read, not as the fields were written: blanks, a sign or leading zeros would
// make the window's labels as long as a line allows.
void NombrarExtremos(LecturaHistorico& r)
{
    if (r.Sorteos.empty()) return;
    // Built from the stored integers, so a field written "0042" shows as "42".
    r.PrimeraTemporada = std::to_string(r.Sorteos.front().Temporada);
    r.PrimerSorteo = std::to_string(r.Sorteos.front().NumSorteo);
    r.UltimaTemporada = std::to_string(r.Sorteos.back().Temporada);
    r.UltimoSorteo = std::to_string(r.Sorteos.back().NumSorteo);
}

} // namespace

LecturaHistorico LeerHistoricoSorteos(std::string_view bytes, Anfitrion* anfitrion)
{
    LecturaHistorico r;
    // On a failure, the draws read so far are cleared and r is moved out as the result. Only the
    // cap below keeps the draws.
    auto fallar = [&r](FalloHistorico f, int64_t linea, std::string descripcion) {
        r.Fallo = f;
        r.Linea = linea;
        r.Descripcion = std::move(descripcion);
        r.Sorteos.clear();
        return std::move(r);
    };
    std::size_t pos = 0;
    int64_t numeroLinea = 0;
    while (pos < bytes.size()) {
        const std::string_view linea = SiguienteLinea(bytes, pos);
        ++numeroLinea;
        // Short lines are skipped but still counted, so Linea stays the file's own line number.
        if (linea.size() < static_cast<std::size_t>(LARGO_MINIMO_LINEA_HISTORICO)) continue;
        const std::string enLinea = " en la línea " + std::to_string(numeroLinea);
        std::array<std::string_view, 4> campos{};
        if (Partir(linea, ' ', campos) < 4) return fallar(FalloHistorico::Formato, numeroLinea, "Faltan campos" + enLinea);
        std::array<std::string_view, 6> items{};
        // Only the first six comma pieces are read, so any pieces after the six numbers are
        // ignored.
        if (Partir(campos[0], ',', items) < 6)
            return fallar(FalloHistorico::Formato, numeroLinea, "Faltan números" + enLinea);
        SorteoHistorico s;
        // Starting from 0 lets any first number pass. Each later number must exceed the one before
        // it, so 3,3 or 5,4 fails as NoAscendente.
        int anterior = 0;
        for (std::size_t p = 0; p < 6; ++p) {
            const auto x = LeerEntero(items[p]);
            if (!x) return fallar(FalloHistorico::Formato, numeroLinea, "Hay un dato que no es un número" + enLinea);
            if (*x < 1 || *x > 49) return fallar(FalloHistorico::NumeroFuera, numeroLinea, {});
            if (*x <= anterior)
                return fallar(FalloHistorico::NoAscendente, numeroLinea,
                              "Números repetidos o no en orden ascendente" + enLinea);
            anterior = static_cast<int>(*x);
            s.Numeros[p] = static_cast<uint8_t>(*x);
        }
        const auto temporada = LeerEntero(campos[1], INT16_MIN, INT16_MAX);
        if (!temporada) return fallar(FalloHistorico::Formato, numeroLinea, "Año no válido" + enLinea);
        const auto sorteo = LeerEntero(campos[2], 0, 255);
        if (!sorteo)
            return fallar(FalloHistorico::Formato, numeroLinea, "Número de sorteo fuera de 0-255" + enLinea);
        s.Temporada = static_cast<int16_t>(*temporada);
        s.NumSorteo = static_cast<uint8_t>(*sorteo);
        // Any day field other than J or j counts as the other draw day (2). Lines read here never
        // get 0.
        s.Dia = (campos[3] == "J" || campos[3] == "j") ? 1 : 2;
        r.Sorteos.push_back(s);
        const auto leidos = static_cast<int64_t>(r.Sorteos.size());
        // Progress carries no total (0), because the number of draws is not known until the end.
        if (leidos % 8000 == 0 && anfitrion) {
            anfitrion->Avance(leidos, 0);
            if (anfitrion->Ceder()) return fallar(FalloHistorico::Detenido, numeroLinea, {});
        }
        // Reaching the cap ends the read with the draws so far kept and the extremes named, unlike
        // every failure that goes through fallar.
        if (leidos == MAX_SORTEOS_HISTORICO) {
            r.Fallo = FalloHistorico::DemasiadosSorteos;
            NombrarExtremos(r);
            return r;
        }
    }
    // An empty file, or one of only short lines, yields CeroSorteos. NombrarExtremos then leaves
    // the four names empty.
    if (r.Sorteos.empty()) r.Fallo = FalloHistorico::CeroSorteos;
    NombrarExtremos(r);
    return r;
}

ResultadoEstadistica ContarEstadistica(Estadistica e, std::span<const SorteoHistorico> sorteos,
                                       const ConsultaSorteos& consulta)
{
    // One table size per statistic, in the enum's order: numbers up to 49; counts of highs, evens
    // or run lengths 0..6; decades 0..4; gaps 1..44; sums up to 279; digits 0..9. Reordering the
    // enum without this table breaks the indexing.
    static constexpr std::size_t TAMANOS[NUM_ESTADISTICAS] = {50, 7, 5, 45, 7, 7, 280, 10};
    ResultadoEstadistica r;
    r.Cuentas.assign(TAMANOS[static_cast<int>(e)], 0);
    int32_t* c = r.Cuentas.data();
    for (const SorteoHistorico& s : sorteos) {
        if (!consulta.Coincide(s)) continue;
        ++r.Consultados;
        const auto& n = s.Numeros;
        switch (e) {
        case Estadistica::Numeros:
            // The range guards keep the index inside the table even for draws that did not pass
            // this file's reader.
            for (uint8_t x : n)
                if (x >= 1 && x <= 49) ++c[x];
            break;
        case Estadistica::BajosAltos:
            // Numbers above 24 count as high. The index is how many of the six are high, from 0 to
            // 6.
            ++c[std::count_if(n.begin(), n.end(), [](uint8_t x) { return x > 24; })];
            break;
        case Estadistica::Decenas:
            for (uint8_t x : n)
                if (x >= 1 && x <= 49) ++c[x / 10];
            break;
        case Estadistica::Distancias:
            // There are five gaps between neighbours. With six ascending numbers, each gap is at
            // least 1 and at most 49 - 5 = 44.
            for (std::size_t p = 0; p + 1 < 6; ++p) {
                const int g = n[p + 1] - n[p];
                if (g >= 1 && g <= 44) ++c[g];
            }
            break;
        case Estadistica::ParesImpares:
            ++c[std::count_if(n.begin(), n.end(), [](uint8_t x) { return x % 2 == 0; })];
            break;
        // Longest run of consecutive numbers. For 3,4,5,10,11,20 the runs are 3, 2 and 1, so c[3]
        // rises. The final max covers a run that ends at the sixth number.
        case Estadistica::Seguidos: {
            int racha = 1, mayor = 1;
            for (std::size_t p = 1; p < 6; ++p) {
                if (n[p] == n[p - 1] + 1) {
                    ++racha;
                } else {
                    mayor = std::max(mayor, racha);
                    racha = 1;
                }
            }
            ++c[std::max(mayor, racha)];
            break;
        }
        case Estadistica::Sumas: {
            int suma = 0;
            for (uint8_t x : n) suma += x;
            // Six ascending numbers of 1..49 sum from 21 (1..6) to 279 (44..49).
            if (suma >= 21 && suma <= 279) ++c[suma];
            break;
        }
        case Estadistica::Terminaciones:
            for (uint8_t x : n)
                if (x >= 1 && x <= 49) ++c[x % 10];
            break;
        }
    }
    return r;
}

std::string CabeceraEstadistica(Estadistica e)
{
    switch (e) {
    case Estadistica::Numeros: return "Número     Apariciones";
    case Estadistica::BajosAltos: return "Bajos  Altos          Apariciones";
    case Estadistica::Decenas: return "Decena            Apariciones";
    case Estadistica::Distancias: return "Distancias      Veces";
    case Estadistica::ParesImpares: return "Pares    Impares       Apariciones";
    case Estadistica::Seguidos: return "Seguidos     Apariciones";
    case Estadistica::Sumas: return "Sumas                 Apariciones";
    case Estadistica::Terminaciones: return "Terminados en         Apariciones";
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string LineasEstadistica(Estadistica e, const ResultadoEstadistica& r)
{
    const auto& c = r.Cuentas;
    auto cuenta = [&c](int i) { return std::to_string(c[static_cast<std::size_t>(i)]); };
    const std::string fin = "\r\n";
    std::string t;
    switch (e) {
    case Estadistica::Numeros:
        for (int x = 1; x <= 49; ++x)
            if (c[static_cast<std::size_t>(x)] > 0) t += Dos(x) + " ---> " + cuenta(x) + fin;
        break;
    case Estadistica::BajosAltos:
        // The index h is the count of highs, so each line shows the 6 - h lows first.
        for (int h = 0; h <= 6; ++h) t += std::to_string(6 - h) + "    " + std::to_string(h) + "  ---> " + cuenta(h) + fin;
        break;
    case Estadistica::Decenas: {
        static const char* const NOMBRES[5] = {"01-09", "10-19", "20-29", "30-39", "40-49"};
        for (int d = 0; d < 5; ++d) t += std::string(NOMBRES[d]) + " ---> " + cuenta(d) + (d < 4 ? fin : "");
        break;
    }
    case Estadistica::Distancias:
        for (int g = 1; g <= 44; ++g) {
            std::string s = std::to_string(g);
            // resize pads one-digit gaps with a space, so the arrows line up with the two-digit
            // ones.
            s.resize(2, ' ');
            t += s + "  --->  " + cuenta(g) + fin;
        }
        break;
    case Estadistica::ParesImpares:
        // Lines run from six evens down to none; the second column is the count of odds.
        for (int p = 6; p >= 0; --p) t += std::to_string(p) + "     " + std::to_string(6 - p) + "  --->  " + cuenta(p) + fin;
        break;
    case Estadistica::Seguidos:
        for (int l = 1; l <= 6; ++l) t += std::to_string(l) + "  --->  " + cuenta(l) + fin;
        break;
    case Estadistica::Sumas:
        // Sums are printed in groups of ten: 21..30, 31..40, and so on up to 271..279. Each line
        // gives the group's total, and groups with no draws are left out.
        for (int lo = 21; lo <= 271; lo += 10) {
            int64_t total = 0;
            for (int s = lo; s <= std::min(lo + 9, 279); ++s) total += c[static_cast<std::size_t>(s)];
            if (total > 0) t += Tres(lo) + "-" + Tres(lo + 10) + " ---> " + std::to_string(total) + fin;
        }
        break;
    case Estadistica::Terminaciones:
        for (int d = 0; d <= 9; ++d) t += "   " + std::to_string(d) + "    --->   " + cuenta(d) + fin;
        break;
    }
    return t;
}

} // namespace zephalin
