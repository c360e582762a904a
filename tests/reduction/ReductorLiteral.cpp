/*
 * Reduces the candidate bets of an EstadoTrabajo to ever smaller systems of bets that cover them
 * within a reduction distance, keeping each system that beats the last. ReducirLiteral copies the
 * candidates into a Literal, ordered by the state's OrdenCandidatas. It then runs either the
 * greedy method, which scores candidates by how many uncovered bets lie near them, or the
 * sequential method, which walks the candidates and picks each one still uncovered. The greedy
 * method keys its scores by 0/1 incidence vectors, using VectorActual as scratch that Vecindad
 * flips and restores. Either method may repeat in cycles, each from a reshuffled order.
 */
#include "ReductorLiteral.h"

#include "core/GeneradorAleatorio.h"

#include <algorithm>
#include <cmath>

namespace zephalin::pruebas {
namespace {

struct Literal {
    // inputs
    int n = 0, K = 0, t = 0;
    bool SinFiltrar = false;
    std::vector<uint8_t> NumerosBase;
    // Each cell holds a position in NumerosBase, not the number itself.
    MatrizApuestas Condicionadas; // 1..N, positions in column order
    int32_t N = 0;
    // Calcular's preparation
    std::vector<std::vector<uint8_t>> MatrizIncidencia; // 1..N, 1..n
    std::vector<uint64_t> Presencia;                   // n <= 24
    std::vector<uint64_t> ClavesCandidatas;            // n >= 25, 1..N ascending
    uint64_t ClaveMinima = 0, ClaveMaxima = 0;
    std::vector<int64_t> Puntuaciones, PuntuacionesGuardadas; // index 0 plays the role of -1
    std::vector<int32_t> OrdenCandidatas;
    std::vector<uint8_t> VectorActual;
    // window state
    int Distancia = 0, PorcentajeObjetivo = 100;
    bool numero = false, ciclos = false, aleatorio = false, exactas = false;
    int32_t NuApuestas = 1;
    int64_t Ciclos = 0, limite = 0, topeElecciones = 0, elecciones = 0;
    bool detenida = false;
    int32_t Cubiertas = 0, PuntuacionObjetivo = 0, PosicionInicio = 1, FilaElegida = 0, NumeroElegidas = 0;
    std::vector<int32_t> ApuestasElegidas; // 1-based
    GeneradorAleatorio gen{1234};
    ResultadoLiteral res;

    // Reads positions 1..n as binary digits, first position most significant, and adds 1 so that
    // keys run 1..2^n. For n = 4, the vector 1,0,1,1 gives 11 + 1 = 12.
    uint64_t Clave(const std::vector<uint8_t>& v) const
    {
        uint64_t c = 0;
        for (int p = 1; p <= n; ++p) c = 2 * c + v[p];
        return c + 1;
    }
    int64_t Indice(uint64_t clave) const // -1 as 0 for scores
    {
        const int64_t i = BusquedaBinaria(clave);
        return i < 0 ? 0 : i;
    }
    // For n up to 24 the key itself is the index, valid when flagged in Presencia. Beyond that,
    // the index is the key's place in the sorted ClavesCandidatas, not a row number. Either way,
    // -1 means the vector is not a candidate.
    int64_t BusquedaBinaria(uint64_t clave) const
    {
        if (n <= 24) return clave < Presencia.size() && Presencia[clave] == 1 ? static_cast<int64_t>(clave) : -1;
        // Keys outside the candidates' span are rejected before searching.
        if (clave < ClaveMinima || clave > ClaveMaxima) return -1;
        int64_t lo = 1, hi = N;
        if (hi < 1) return -1;
        while (lo <= hi) {
            const int64_t mid = (lo + hi) / 2;
            if (ClavesCandidatas[mid] == clave) return mid;
            if (ClavesCandidatas[mid] < clave) lo = mid + 1;
            else hi = mid - 1;
        }
        return -1;
    }
    int Unos() const
    {
        int c = 0;
        for (int p = 1; p <= n; ++p) c += VectorActual[p];
        return c;
    }
    bool EsApuestaValida() const
    {
        if (Unos() != K) return false;
        if (SinFiltrar) return true;
        return BusquedaBinaria(Clave(VectorActual)) != -1;
    }
    // Measures Hamming distance from each earlier choice, leaving out the bet just picked:
    // NumeroElegidas already counts it, but ApuestasElegidas does not yet hold it. Counting stops
    // once the distance exceeds Distancia. A vector within Distancia of any earlier choice was
    // covered before, so the result is false.
    bool EstaLejosDeElegidas() const
    {
        for (int32_t e = 1; e <= NumeroElegidas - 1; ++e) {
            int suma = 0;
            bool lejos = false;
            for (int p = 1; p <= n; ++p) {
                suma += MatrizIncidencia[ApuestasElegidas[e]][p] != VectorActual[p];
                if (suma > Distancia) {
                    lejos = true;
                    break;
                }
            }
            if (!lejos) return false;
        }
        return true;
    }
    // Every member of VectorActual's neighbourhood, placed in VectorActual
    // in turn; `soloK` drops the quadruple swaps without exactly K ones.
    template <class F>
    void Vecindad(F&& f)
    {
        auto& v = VectorActual;
        f();
        if (Distancia >= 2)
            for (int i = 1; i <= n; ++i)
                for (int j = i + 1; j <= n; ++j) {
                    // Only pairs of one 1 and one 0 are swapped, so each neighbour keeps K ones at
                    // Hamming distance 2.
                    if (v[i] == v[j]) continue;
                    // Each flip is undone by the same XOR, so VectorActual is as before once f
                    // returns, which lets f call Vecindad again inside.
                    v[i] ^= 1, v[j] ^= 1;
                    f();
                    v[i] ^= 1, v[j] ^= 1;
                }
        if (Distancia >= 4)
            for (int i = 1; i <= n; ++i)
                for (int j = i + 1; j <= n; ++j)
                    for (int k = j + 1; k <= n; ++k)
                        for (int l = k + 1; l <= n; ++l) {
                            v[i] ^= 1, v[j] ^= 1, v[k] ^= 1, v[l] ^= 1;
                            // Of the four flips, only those turning two ones off and two zeros on
                            // keep K ones, giving distance 4.
                            if (Unos() == K) f();
                            v[i] ^= 1, v[j] ^= 1, v[k] ^= 1, v[l] ^= 1;
                        }
    }
    // Each candidate in VectorActual's neighbourhood now has one fewer uncovered bet near it.
    void DescontarPuntuaciones()
    {
        Vecindad([&] {
            const int64_t i = BusquedaBinaria(Clave(VectorActual));
            if (i != -1) Puntuaciones[i] -= 1;
        });
    }
    // For the bet just chosen, each valid vector in its neighbourhood that no earlier choice
    // covered becomes covered, and the scores around it are lowered. With Distancia 0 only the bet
    // itself counts, with no check against earlier choices.
    void ActualizarCobertura()
    {
        if (Distancia == 0) {
            if (EsApuestaValida()) DescontarPuntuaciones();
            return;
        }
        Vecindad([&] {
            if (EsApuestaValida() && EstaLejosDeElegidas()) DescontarPuntuaciones();
        });
    }
    // Scans the shuffled order from PosicionInicio for the highest score, stopping at the first
    // candidate that scores the target and resuming after it next time. If none reaches the
    // target, one rescan from position 1 follows with the target lowered by one, so there are at
    // most two passes. The best score becomes the next target and is added to Cubiertas.
    void SeleccionarMejorApuesta()
    {
        int64_t mejor = 0;
        for (;;) {
            bool alcanzado = false;
            for (int32_t p = PosicionInicio; p <= N; ++p) {
                const int32_t fila = OrdenCandidatas[p];
                const int64_t s = Puntuaciones[Indice(Clave(MatrizIncidencia[fila]))];
                if (s > mejor) {
                    FilaElegida = fila;
                    mejor = s;
                    if (s == PuntuacionObjetivo) {
                        PosicionInicio = p + 1;
                        alcanzado = true;
                        break;
                    }
                }
            }
            if (alcanzado || PosicionInicio == 1) break;
            PosicionInicio = 1;
            PuntuacionObjetivo -= 1;
            mejor -= 1;
        }
        // The chosen row goes into VectorActual, where ActualizarCobertura reads it next.
        VectorActual = MatrizIncidencia[FilaElegida];
        PuntuacionObjetivo = static_cast<int32_t>(mejor);
        Cubiertas += static_cast<int32_t>(mejor);
    }
    int64_t Binom(int a, int b) const
    {
        if (a < b) return 0;
        double r = 1;
        for (int i = 1; i <= b; ++i) r = r * (a - b + i) / i;
        return std::llround(r);
    }
    // For n up to 24, scores are indexed by key, 1..2^n; otherwise by place among the sorted keys,
    // 1..N.
    size_t TamanoPuntuaciones() const { return n <= 24 ? (size_t{1} << n) + 1 : static_cast<size_t>(N) + 1; }
    bool InicializarPuntuaciones()
    {
        Puntuaciones.assign(TamanoPuntuaciones() + 1, 0);
        // Unfiltered, every K-set counts, so each candidate's neighbourhood has full size, 1 +
        // K(n-K) + C(K,2)C(n-K,2) for t = 2. For K = 6 and n = 20 that is 1 + 84 + 15*91 = 1450.
        if (SinFiltrar) {
            int64_t s = 1;
            if (t >= 1) s += Binom(K, K - 1) * Binom(n - K, 1);
            if (t >= 2) s += Binom(K, K - 2) * Binom(n - K, 2);
            for (size_t i = 1; i < Puntuaciones.size(); ++i) Puntuaciones[i] = s;
            return true;
        }
        // Filtered, each candidate adds 1 to every candidate in its neighbourhood. Since nearness
        // is symmetric, each score becomes the number of candidates within Distancia.
        for (int32_t i = 1; i <= N; ++i) {
            VectorActual = MatrizIncidencia[i];
            Vecindad([&] {
                const int64_t x = BusquedaBinaria(Clave(VectorActual));
                if (x != -1) Puntuaciones[x] += 1;
            });
        }
        return true;
    }
    void Barajar(int32_t cuantos)
    {
        // Reseeding from Ciclos makes each cycle's order repeatable: seed 1234 before any cycle is
        // counted, 1235 after one.
        gen.Sembrar(static_cast<uint32_t>(Ciclos + 1234));
        for (int32_t i = 1; i <= cuantos; ++i) {
            const auto j = static_cast<int32_t>(std::floor(gen.Siguiente() * cuantos + 1));
            std::swap(OrdenCandidatas[i], OrdenCandidatas[j]);
        }
    }
    // The integer percentage of the N candidates covered, widened to 64 bits before multiplying.
    int Porcentaje() const { return static_cast<int>(int64_t{Cubiertas} * 100 / N); }
    bool Limite()
    {
        // Once set, detenida stays set, and a limit of 0 or less never sets it.
        if (limite > 0 && Ciclos >= limite) detenida = true;
        return detenida;
    }

    // mejorNumero starts at N+1, so the first complete system is always kept. The scores saved
    // before the first cycle are restored for each later one.
    void Voraz()
    {
        InicializarPuntuaciones();
        Barajar(N);
        int32_t mejorNumero = N + 1;
        PuntuacionesGuardadas = Puntuaciones;
        int64_t puntuacionMaxima = 0;
        // The highest initial score is the first target of every cycle.
        for (size_t i = 1; i < PuntuacionesGuardadas.size(); ++i) puntuacionMaxima = std::max(puntuacionMaxima, PuntuacionesGuardadas[i]);
        for (;;) {
            ApuestasElegidas.assign(1, 0);
            Cubiertas = 0;
            NumeroElegidas = 0;
            PuntuacionObjetivo = static_cast<int32_t>(puntuacionMaxima);
            PosicionInicio = 1;
            for (;;) {
                // topeElecciones caps picks over all cycles together and ends the run without
                // keeping the system in progress.
                if (topeElecciones > 0 && ++elecciones > topeElecciones) return;
                SeleccionarMejorApuesta();
                NumeroElegidas += 1;
                // A system that reaches the size of the best one kept is dropped unfinished.
                if (NumeroElegidas >= mejorNumero) break;
                ActualizarCobertura();
                ApuestasElegidas.push_back(FilaElegida);
                const int p = Porcentaje();
                // In percentage or exact mode, picks go on until the target percentage. In
                // by-number mode they go on until full coverage or, without cycles, until
                // NuApuestas bets are chosen.
                const bool sigue = (!numero || exactas) ? p < PorcentajeObjetivo : (p < 100 && (ciclos || NumeroElegidas != NuApuestas));
                if (!sigue) break;
            }
            Ciclos += 1;
            const bool parar = Limite();
            if (NumeroElegidas < mejorNumero) {
                mejorNumero = NumeroElegidas;
                MatrizApuestas a(NumeroElegidas, K);
                for (int32_t i = 1; i <= NumeroElegidas; ++i) {
                    int c = 1;
                    for (int p = 1; p <= n; ++p)
                        if (MatrizIncidencia[ApuestasElegidas[i]][p]) a(i, c++) = NumerosBase[p];
                }
                res.Sistemas.push_back(a);
                // A single bet cannot be beaten, and in by-number mode a system within NuApuestas
                // ends the run.
                if (NumeroElegidas == 1 || (numero && !exactas && NumeroElegidas <= NuApuestas)) return;
            }
            if (parar) return;
            // Ciclos has already been counted, so the reshuffle below gets a fresh seed.
            Puntuaciones = PuntuacionesGuardadas;
            Barajar(N);
            if (!ciclos) return;
        }
    }

    // Picks each candidate not yet covered, in the current order, and marks covered every
    // uncovered candidate sharing at least K - Distancia positions with it. With K = 6 and t = 1,
    // candidates sharing 5 of 6 positions are covered.
    void Secuencial()
    {
        Ciclos = 0;
        int32_t mejorNumero = N + 1;
        // Only with Distancia 0 is the first cycle shuffled; otherwise it walks the state's own
        // order.
        if (Distancia == 0) Barajar(N);
        MatrizApuestas elegidas(N, K);
        while (!detenida) {
            Cubiertas = 0;
            std::vector<uint8_t> cubierta(N + 1, 0);
            int32_t picks = 0;
            bool abandonado = false;
            for (int32_t q = 1; q <= N; ++q) {
                const int32_t fila = OrdenCandidatas[q];
                if (cubierta[fila]) continue;
                cubierta[fila] = 1;
                Cubiertas += 1;
                picks += 1;
                // Once picks exceed the best system's size, the cycle is abandoned.
                if (picks > mejorNumero) {
                    abandonado = true;
                    break;
                }
                // Flags the picked row's positions, so counting what another row shares with it
                // takes K lookups; positions must stay below 91.
                uint8_t marcas[91] = {};
                for (int c = 1; c <= K; ++c) marcas[Condicionadas(fila, c)] = 1;
                for (int c = 1; c <= K; ++c) elegidas(picks, c) = Condicionadas(fila, c);
                for (int32_t j = 1; j <= N; ++j) {
                    if (cubierta[j]) continue;
                    int comunes = 0;
                    for (int c = 1; c <= K; ++c) comunes += marcas[Condicionadas(j, c)];
                    if (comunes >= K - Distancia) {
                        cubierta[j] = 1;
                        Cubiertas += 1;
                    }
                }
                const int p = Porcentaje();
                if ((!numero || exactas) ? p >= PorcentajeObjetivo : (p >= 100 || (!ciclos && picks == NuApuestas))) break;
            }
            if (!abandonado && picks < mejorNumero) {
                MatrizApuestas a(picks, K);
                for (int32_t r = 1; r <= picks; ++r)
                    for (int c = 1; c <= K; ++c) a(r, c) = NumerosBase[elegidas(r, c)];
                res.Sistemas.push_back(a);
                mejorNumero = picks;
                // The run ends when neither by-number mode nor cycles are on, after a single bet,
                // or in by-number mode within NuApuestas. Ciclos counts this last cycle first.
                if ((!numero && !ciclos) || picks == 1 || (numero && !exactas && picks <= NuApuestas)) {
                    Ciclos += 1;
                    return;
                }
            }
            Ciclos += 1;
            if (Limite()) return;
            Barajar(N);
            if (!ciclos) return;
        }
    }
};

} // namespace

ResultadoLiteral ReducirLiteral(const EstadoTrabajo& estado, int64_t limiteCiclos, int64_t topeElecciones)
{
    Literal L;
    L.topeElecciones = topeElecciones;
    L.n = estado.TotalNumerosBase;
    L.K = estado.TipoK;
    const auto& op = estado.Reduccion;
    L.t = op.TipoReduccion;
    L.SinFiltrar = estado.SinFiltrar != 0;
    L.NumerosBase = estado.NumerosBase;
    L.N = estado.TotalCandidatas;
    L.limite = limiteCiclos;
    L.Condicionadas.Redimensionar(L.N, L.K);
    // Row r of the copy is the state's candidate OrdenCandidatas[r], so every walk starts from the
    // state's order.
    for (int32_t r = 1; r <= L.N; ++r)
        for (int c = 1; c <= L.K; ++c) L.Condicionadas(r, c) = estado.ApuestasCondicionadas(estado.OrdenCandidatas[r], c);
    L.VectorActual.assign(L.n + 1, 0);
    L.OrdenCandidatas.resize(L.N + 1);
    // Index 0 is unused, since rows are 1-based.
    for (int32_t i = 0; i <= L.N; ++i) L.OrdenCandidatas[i] = i;

    // A percentage outside 1..100 means 100, and a bet count of 0 or less means 1.
    const int porcentaje = (op.Porcentaje <= 0 || op.Porcentaje > 100) ? 100 : op.Porcentaje;
    L.NuApuestas = op.NuApuestas <= 0 ? 1 : op.NuApuestas;
    // Exact bets apply only to bets of 6 numbers, and exact or by-number mode aims at full
    // coverage.
    L.exactas = estado.TipoK == 6 && op.ApuestasExactas == 1;
    L.numero = op.ActivarNumeroApuestas != 0;
    L.ciclos = op.ActivarCiclos != 0;
    L.PorcentajeObjetivo = (L.exactas || L.numero) ? 100 : porcentaje;

    // The method table, as the window states it.
    bool voraz = false;
    // With Metodo 0 or n above 53, the sequential method runs; n = 30 with t = 2 falls to it as
    // well.
    if (op.Metodo != 0) {
        if (L.n <= 24) voraz = L.t <= 2;
        else if (L.n <= 53) voraz = L.t <= 1;
    }
    L.res.Voraz = voraz;
    if (voraz) {
        // Changing t numbers of a bet flips 2t positions of its incidence vector, so the greedy
        // distance is 2t, while the sequential one counts up to t differing positions.
        L.Distancia = 2 * L.t;
        L.MatrizIncidencia.assign(L.N + 1, std::vector<uint8_t>(L.n + 1, 0));
        for (int32_t r = 1; r <= L.N; ++r)
            for (int c = 1; c <= L.K; ++c) L.MatrizIncidencia[r][L.Condicionadas(r, c)] = 1;
        if (L.n <= 24) {
            // Keys run 1..2^n, so Presencia holds 2^n + 1 flags indexed directly by key.
            L.Presencia.assign((size_t{1} << L.n) + 1, 0);
            for (int32_t r = 1; r <= L.N; ++r) L.Presencia[L.Clave(L.MatrizIncidencia[r])] = 1;
        } else {
            L.ClavesCandidatas.assign(L.N + 1, 0);
            for (int32_t r = 1; r <= L.N; ++r) L.ClavesCandidatas[r] = L.Clave(L.MatrizIncidencia[r]);
            // Sorting lets BusquedaBinaria search the keys, and the two ends give the span it
            // checks first. With n at most 53, every key fits in 64 bits.
            std::sort(L.ClavesCandidatas.begin() + 1, L.ClavesCandidatas.end());
            L.ClaveMinima = L.ClavesCandidatas[1];
            L.ClaveMaxima = L.ClavesCandidatas[L.N];
        }
        L.Voraz();
    } else {
        L.Distancia = L.t;
        L.Secuencial();
    }
    L.res.Distancia = L.Distancia;
    L.res.Ciclos = L.Ciclos;
    return L.res;
}

} // namespace zephalin::pruebas
