// Bet-file scrutiny against many draws. Bets and draws become 64-bit masks
// of their numbers, so the hits of a pair are one AND and one popcount.
// Per draw the common small counts are not kept one by one: the loop sums
// h and h / 2 in registers and counts only the rare winning pairs (3 hits or
// more) by hand; the pairs with 0, 1 and 2 hits follow from those sums
// exactly. A pair then costs a handful of instructions and no memory write,
// four draws share each load of a bet, and the draws are shared out between
// threads in blocks.
#include "evaluation/MultiEscrutinio.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

namespace zephalin {

namespace {

constexpr int64_t SORTEOS_POR_BLOQUE = 16;

std::vector<uint64_t> Mascaras(const MatrizApuestas& m, int64_t filas)
{
    std::vector<uint64_t> r(static_cast<std::size_t>(filas));
    const int columnas = m.Columnas();
    const uint8_t* fila = m.DatosFilas();
    for (int64_t i = 0; i < filas; ++i, fila += columnas) {
        uint64_t mascara = 0;
        for (int j = 0; j < columnas; ++j)
            if (fila[j] >= 1 && fila[j] <= 63) mascara |= uint64_t{1} << fila[j];
        r[static_cast<std::size_t>(i)] = mascara;
    }
    return r;
}

struct Cuenta {
    std::array<int64_t, 7> porAciertos{};
};

// Up to four draws against every bet: each bet is loaded once for the four.
// Per pair the loop keeps h and h / 2 summed in registers (no multiply, so
// the popcount has its port to itself) and counts the rare pairs of 3 hits
// or more one by one; c1 + 2 c2 + 3 c3 + ... = sum of h and
// c2 + c3 + 2 c4 + 2 c5 + 3 c6 = sum of h / 2 then give c1 and c2 exactly.
template <int D>
void EscrutarSorteos(const uint64_t* apuestas, int64_t n, const uint64_t* sorteos, Cuenta& cuenta, std::array<int32_t, 4>* premios)
{
    std::array<uint64_t, D> suma{}, mitades{};
    std::array<std::array<int64_t, 7>, D> altos{};
    for (int64_t b = 0; b < n; ++b) {
        const uint64_t a = apuestas[b];
        for (int d = 0; d < D; ++d) {
            const unsigned h = static_cast<unsigned>(std::popcount(a & sorteos[d]));
            suma[static_cast<std::size_t>(d)] += h;
            mitades[static_cast<std::size_t>(d)] += h >> 1;
            if (h >= 3) [[unlikely]]
                ++altos[static_cast<std::size_t>(d)][std::min(h, 6U)];
        }
    }
    for (int d = 0; d < D; ++d) {
        const auto& alto = altos[static_cast<std::size_t>(d)];
        int64_t s1 = static_cast<int64_t>(suma[static_cast<std::size_t>(d)]);
        int64_t s2 = static_cast<int64_t>(mitades[static_cast<std::size_t>(d)]);
        int64_t resto = n;
        for (int h = 3; h <= 6; ++h) {
            s1 -= h * alto[static_cast<std::size_t>(h)];
            s2 -= (h >> 1) * alto[static_cast<std::size_t>(h)];
            resto -= alto[static_cast<std::size_t>(h)];
        }
        // What is left: c1 + 2 c2 = s1 and c2 = s2.
        const int64_t c2 = s2;
        const int64_t c1 = s1 - 2 * c2;
        cuenta.porAciertos[0] += resto - c1 - c2;
        cuenta.porAciertos[1] += c1;
        cuenta.porAciertos[2] += c2;
        for (int h = 3; h <= 6; ++h) cuenta.porAciertos[static_cast<std::size_t>(h)] += alto[static_cast<std::size_t>(h)];
        if (premios)
            for (int h = 3; h <= 6; ++h) premios[d][static_cast<std::size_t>(h - 3)] = static_cast<int32_t>(alto[static_cast<std::size_t>(h)]);
    }
}

} // namespace

ResultadoMultiEscrutinio EscrutarContraSorteos(const MatrizApuestas& apuestas, int64_t n, const MatrizApuestas& sorteos,
                                              int64_t m, const ControlMultiEscrutinio& control)
{
    ResultadoMultiEscrutinio r;
    n = std::clamp<int64_t>(n, 0, static_cast<int64_t>(apuestas.Filas()));
    m = std::clamp<int64_t>(m, 0, static_cast<int64_t>(sorteos.Filas()));
    if (control.porSorteo) r.PorSorteo.assign(static_cast<std::size_t>(m), {});
    if (n == 0 || m == 0) return r;
    const std::vector<uint64_t> bets = Mascaras(apuestas, n);
    const std::vector<uint64_t> draws = Mascaras(sorteos, m);

    const int64_t bloques = (m + SORTEOS_POR_BLOQUE - 1) / SORTEOS_POR_BLOQUE;
    std::atomic<int64_t> siguiente{0}, hechos{0};
    std::atomic<bool> parar{false};
    const auto tomarBloque = [&](Cuenta& cuenta) {
        const int64_t j = siguiente.fetch_add(1);
        if (j >= bloques || parar.load(std::memory_order_relaxed)) return false;
        const int64_t desde = j * SORTEOS_POR_BLOQUE, hasta = std::min(m, desde + SORTEOS_POR_BLOQUE);
        for (int64_t d = desde; d < hasta;) {
            std::array<int32_t, 4>* premios = control.porSorteo ? &r.PorSorteo[static_cast<std::size_t>(d)] : nullptr;
            const uint64_t* sorteo = draws.data() + d;
            if (hasta - d >= 8) {
                EscrutarSorteos<8>(bets.data(), n, sorteo, cuenta, premios);
                d += 8;
            } else if (hasta - d >= 4) {
                EscrutarSorteos<4>(bets.data(), n, sorteo, cuenta, premios);
                d += 4;
            } else {
                EscrutarSorteos<1>(bets.data(), n, sorteo, cuenta, premios);
                d += 1;
            }
        }
        hechos.fetch_add(1);
        return true;
    };

    const int hilos = static_cast<int>(std::clamp<int64_t>(control.hilos, 1, bloques));
    std::vector<Cuenta> cuentas(static_cast<std::size_t>(hilos));
    std::vector<std::thread> ayudantes;
    for (int h = 1; h < hilos; ++h)
        ayudantes.emplace_back([&, h] {
            Cuenta propia; // on this thread's stack: no cache line shared
            while (tomarBloque(propia)) {
            }
            cuentas[static_cast<std::size_t>(h)] = propia;
        });

    // The calling thread works too and alone talks to the host, after each
    // block it finishes and while it waits for the others.
    int64_t avisados = 0;
    const auto ceder = [&] {
        const int64_t listos = hechos.load();
        if (listos == avisados) return;
        avisados = listos;
        if (control.anfitrion) {
            control.anfitrion->Avance(std::min(m, listos * SORTEOS_POR_BLOQUE), m);
            if (control.anfitrion->Ceder()) parar = true;
        }
    };
    while (tomarBloque(cuentas[0])) ceder();
    while (!parar && hechos.load() < bloques) {
        ceder();
        std::this_thread::yield();
    }
    for (auto& a : ayudantes) a.join();
    if (!parar && control.anfitrion) control.anfitrion->Avance(m, m);

    r.Detenido = parar.load();
    for (const Cuenta& c : cuentas)
        for (std::size_t h = 0; h < 7; ++h) r.PorAciertos[h] += c.porAciertos[h];
    return r;
}

} // namespace zephalin
