/*
 * Runs the same set-cover reduction as the engine over 1-based tables, so a test can compare both
 * runs result by result and host call by host call. Reducir maps the numbers to positions 1..V,
 * builds one V-flag row and one rank per candidate, then runs either the greedy "Optimus" cycles
 * or the sequential "Fast" cycles. Both kinds of cycle share PuntuacionesRango, indexed by rank.
 * Each cycle restores the saved scores, shuffles the visiting order and keeps a system only when
 * it has fewer bets than the best so far. The host is told of stages, picks and cycles, and is
 * asked to yield at fixed points.
 */
#pragma once
// Plain, literal form of the independent reducer, kept to check the fast one:
// tables by combination rank over the whole rank capacity, the incidence
// matrix of V flags per candidate, the neighbourhood walked over every set
// of 2s positions, "is this target new" answered by comparing with every
// earlier pick. Slow on purpose; shares no code with the engine's core.
// The same mended rules as the engine: percentage clamped to 0..100, exact
// integer percentage, the score cap never takes a candidate that covers
// nothing, a scan with nothing uncovered ends the "Fast" cycle.
#include "core/Combinatoria.h"
#include "core/GeneradorAleatorio.h"
#include "core/MatrizApuestas.h"
#include "reduction/Independiente.h"
#include "reduction/RangoCombinaciones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zephalin::pruebas {

class ReductorIndependienteLiteral {
public:
    // capacidad: the size of the rank space (MaxCombinacionesCSN); 0 takes
    // the rank capacity of K.
    ResultadoIndependiente Reducir(std::span<const uint8_t> numeros, const MatrizApuestas* fichero,
                                   const OpcionesIndependiente& op, GeneradorAleatorio& gen,
                                   AnfitrionIndependiente& anf, int32_t capacidad = 0)
    {
        ResultadoIndependiente res;
        op_ = op;
        gen_ = &gen;
        anf_ = &anf;
        // Refused before any table is sized; the same happens when the capacity comes out as 0.
        V = static_cast<int>(numeros.size());
        K = op.K;
        if (V <= K) {
            res.Estado = EstadoIndependiente::PocosNumeros;
            return res;
        }
        // Index 0 is unused: NumerosCombinacion[p] is the p-th number, so a candidate holds
        // positions and is turned into numbers only for output.
        NumerosCombinacion.assign(V + 1, 0);
        for (int p = 1; p <= V; ++p) NumerosCombinacion[p] = numeros[p - 1];
        MaxCombinacionesCSN = capacidad > 0 ? capacidad : MaxCombinaciones(K, V);
        if (MaxCombinacionesCSN == 0) {
            res.Estado = EstadoIndependiente::DemasiadosNumeros;
            return res;
        }
        CalcularTablaCombinatoria(tabla_, K, V);
        VectorReductor.assign(V + 1, 0);
        PosicionesApuesta.assign(K + 1, 0);
        // With no file, every K-subset of positions is a candidate, e.g. V = 10, K = 6 gives N =
        // 210.
        if (!fichero) {
            N = static_cast<int32_t>(Combinaciones(V, K));
            GenerarCombinaciones(Candidatas, V, K);
            SinFiltrar = true;
        } else {
            N = static_cast<int32_t>(fichero->Filas());
            Candidatas.Redimensionar(N, K);
            // Each number of a bet is turned into its position by a linear search over all V
            // numbers.
            for (int32_t i = 1; i <= N; ++i)
                for (int k = 1; k <= K; ++k)
                    for (int p = 1; p <= V; ++p)
                        if (NumerosCombinacion[p] == (*fichero)(i, k)) Candidatas(i, k) = static_cast<uint8_t>(p);
            SinFiltrar = false;
        }
        optimus_ = op.Metodo == MetodoIndependiente::Optimus;
        PuntuacionesRango.assign(MaxCombinacionesCSN + 1, 0);
        PuntuacionesRangoGuardadas.assign(MaxCombinacionesCSN + 1, 0);
        // Marks the ranks present in the file, so neighbours that are not file bets are skipped as
        // targets (EsApuestaValida).
        if (optimus_ && !SinFiltrar) RangoPresente.assign(MaxCombinacionesCSN + 1, 0);
        MatrizCandidatas.assign(static_cast<std::size_t>(V) * N, 0);
        RangoCandidatas.assign(N + 1, 0);
        OrdenCandidatas.assign(N + 1, 0);
        for (int32_t c = 1; c <= N; ++c) {
            for (int k = 1; k <= K; ++k) {
                PosicionesApuesta[k] = Candidatas(c, k);
                M(PosicionesApuesta[k], c) = 1;
            }
            RangoCandidatas[c] = RangoPosiciones();
            if (optimus_ && !SinFiltrar) RangoPresente[RangoCandidatas[c]] = 1;
            OrdenCandidatas[c] = c;
        }
        Ciclos = 0;
        detenido_ = false;
        Semilla = op.Semilla;
        gen.Sembrar(op.ModoAleatorio ? static_cast<uint32_t>(Semilla) : 1234u);
        PorcentajeObjetivo = std::clamp(op.Porcentaje, 0, 100);
        // Two bets sharing K - t numbers differ in 2t of the V flags, so t = 2 gives a flag
        // distance of 4.
        Distancia = 2 * op.TipoReduccion;
        anf.Etapa(EtapaIndependiente::Reduciendo);
        A = 0;
        // "Optimus" stores positions in SistemaReducido and translates them here at the end;
        // "Fast" stores numbers directly (see NuevoMejor).
        if (optimus_) {
            ReducirVoraz();
            for (int32_t f = 1; f <= A; ++f)
                for (int k = 1; k <= K; ++k) SistemaReducido(f, k) = NumerosCombinacion[SistemaReducido(f, k)];
        } else {
            AplicarPasadas();
            ReducirSecuencial();
        }
        // A holds the last best system, so a stopped run still returns the best of its ended
        // cycles, or nothing if none ended.
        res.Estado = detenido_ ? EstadoIndependiente::Detenido : EstadoIndependiente::Terminado;
        res.Ciclos = Ciclos;
        res.CicloMejor = cicloMejor_;
        res.Sistema.Redimensionar(A, K);
        for (int32_t f = 1; f <= A; ++f)
            for (int k = 1; k <= K; ++k) res.Sistema(f, k) = SistemaReducido(f, k);
        return res;
    }

private:
    // Candidates take one row of V bytes each; both p and c are 1-based.
    uint8_t& M(int p, int32_t c) { return MatrizCandidatas[static_cast<std::size_t>(c - 1) * V + (p - 1)]; }

    int32_t RangoPosiciones()
    {
        // Ranks PosicionesApuesta[1..K]; the score tables are sized 1..MaxCombinacionesCSN to hold
        // any rank this returns.
        return ObtenerPosicionCSNTabla(tabla_, MaxCombinacionesCSN, K, V,
                                       std::span<const uint8_t>(PosicionesApuesta.data() + 1, K));
    }
    // Reads the set flags in ascending order, so PosicionesApuesta ends sorted, and leaves it
    // holding the vector's bet for EsObjetivoNuevo to read.
    int32_t RangoVector()
    {
        int k = 0;
        for (int p = 1; p <= V && k < K; ++p)
            if (VectorReductor[p]) PosicionesApuesta[++k] = static_cast<uint8_t>(p);
        return RangoPosiciones();
    }
    void CopiarColumna(int32_t c)
    {
        for (int p = 1; p <= V; ++p) VectorReductor[p] = M(p, c);
    }

    // The vector itself, then every set of 2s positions holding s ones and s
    // zeros, in lexicographic order, for s = 1.. while 2s <= Distancia.
    void Recorrer(const std::function<void()>& visitar)
    {
        visitar();
        // Swapping s ones for s zeros keeps K ones, giving a bet that shares K - s numbers. For V
        // = 10, K = 6 and Distancia 2: 6·4 = 24 neighbours plus the bet itself, 25 visits.
        for (int s = 1; s <= 4 && 2 * s <= Distancia; ++s) {
            const int m = 2 * s;
            if (m > V) break;
            std::vector<int> idx(m);
            for (int i = 0; i < m; ++i) idx[i] = i + 1;
            for (;;) {
                int unos = 0;
                for (int i : idx) unos += VectorReductor[i];
                // Only sets with exactly s ones are flipped, and they are flipped back after the
                // visit, so VectorReductor is unchanged between visits and nested walks see a
                // consistent vector.
                if (unos == s) {
                    for (int i : idx) VectorReductor[i] ^= 1;
                    visitar();
                    for (int i : idx) VectorReductor[i] ^= 1;
                }
                // Steps to the next m-subset of 1..V in lexicographic order: bump the rightmost
                // index below its maximum V - m + i + 1 and refill the rest upward, e.g. V = 5, m
                // = 2: {1,5} → {2,3}.
                int i = m - 1;
                while (i >= 0 && idx[i] == V - m + i + 1) --i;
                if (i < 0) break;
                ++idx[i];
                for (int j = i + 1; j < m; ++j) idx[j] = idx[j - 1] + 1;
            }
        }
    }

    bool EsApuestaValida()
    {
        if (SinFiltrar) return true;
        return RangoPresente[RangoVector()] == 1;
    }
    bool EsObjetivoNuevo()
    {
        // The first pick has no earlier pick to share its targets.
        if (NumeroElegidas < 2) return true;
        // A target's own score counts itself while it is uncovered, so a score of 0 means it is
        // already covered.
        if (PuntuacionesRango[RangoVector()] == 0) return false;
        // ApuestasElegidas[NumeroElegidas] is the current pick, so only earlier picks are
        // compared. A target missing at most t numbers of one of them (2d ≤ Distancia) was covered
        // before this pick.
        for (int32_t e = 1; e <= NumeroElegidas - 1; ++e) {
            const int32_t c = ApuestasElegidas[e];
            int d = 0;
            bool lejos = false;
            for (int k = 1; k <= K; ++k) {
                if (M(PosicionesApuesta[k], c) == 0) {
                    ++d;
                    if (2 * d > Distancia) {
                        lejos = true;
                        break;
                    }
                }
            }
            if (!lejos) return false;
        }
        return true;
    }
    // A newly covered target lowers by one the score of every bet in its neighbourhood, itself
    // included.
    void DescontarPuntuaciones()
    {
        Recorrer([&] { --PuntuacionesRango[RangoVector()]; });
    }
    void ActualizarCobertura()
    {
        if (EsObjetivoNuevo()) DescontarPuntuaciones();
        bool primero = true;
        // The first visit is the pick itself, already handled above; later visits are its
        // neighbours, counted only if they are candidates.
        Recorrer([&] {
            if (primero) {
                primero = false;
                return;
            }
            if (EsApuestaValida() && EsObjetivoNuevo()) DescontarPuntuaciones();
        });
    }
    // In "Fast" the scores are 0/1 uncovered flags, so clearing a flag counts one newly covered
    // target. Ranks that are not candidates hold 0 and are never counted.
    void ActualizarCoberturaRapida()
    {
        Recorrer([&] {
            int32_t& v = PuntuacionesRango[RangoVector()];
            if (v > 0) {
                v = 0;
                ++NuevasCubiertas;
            }
        });
    }
    void SeleccionarSiguienteSinCubrir()
    {
        bool hallada = false;
        // The scan resumes after the last pick, so one cycle passes through the order once.
        for (int32_t p = PosicionInicio; p <= N; ++p) {
            const int32_t c = OrdenCandidatas[p];
            if (PuntuacionesRango[RangoCandidatas[c]] > 0) {
                FilaElegida = c;
                PosicionInicio = p + 1;
                hallada = true;
                break;
            }
        }
        CopiarColumna(FilaElegida);
        // With nothing uncovered left, the flag ends the cycle before the pick is counted.
        if (!hallada) CandidatasAgotadas = true;
    }
    void SeleccionarMejorApuesta(int32_t tope)
    {
        int32_t mejor = 0;
        bool fin = false;
        while (!fin) {
            for (int32_t p = PosicionInicio; p <= N; ++p) {
                const int32_t c = OrdenCandidatas[p];
                const int32_t s = PuntuacionesRango[RangoCandidatas[c]];
                // Once the best reaches tope, any later positive score replaces it. A score of 0
                // is never taken.
                if ((mejor >= tope && s > 0) || s > mejor) {
                    FilaElegida = c;
                    mejor = s;
                    if (mejor == PuntuacionObjetivo) {
                        PosicionInicio = p + 1;
                        fin = true;
                        break;
                    }
                }
            }
            if (fin) break;
            // A pass that began at position 1 has seen every candidate. Otherwise the scan
            // restarts from 1 with target and best one lower, so a score equal to the old best can
            // still win.
            if (PosicionInicio == 1) break;
            PosicionInicio = 1;
            --PuntuacionObjetivo;
            --mejor;
        }
        CopiarColumna(FilaElegida);
        // Scores only fall during a cycle, so this pick's score is the highest the next pick can
        // hope for.
        PuntuacionObjetivo = mejor;
        Cubiertas += mejor;
    }
    double Factorial(double x) { return x <= 1 ? 1 : x * Factorial(x - 1); }
    int64_t CombinacionesF(int n, int k)
    {
        if (n < k) return 0;
        // Rounds a ratio of double factorials; n < k gives 0.
        return std::llround(Factorial(n) / (Factorial(n - k) * Factorial(k)));
    }
    bool InicializarPuntuaciones()
    {
        if (SinFiltrar) {
            int64_t s[5];
            s[0] = 1;
            // Without a file every candidate has the same neighbourhood size, the sum over i ≤ t
            // of C(K, K-i)·C(V-K, i); V = 10, K = 6 gives 1, 25, 115, 195, 210. TipoReduccion must
            // be 0..4.
            for (int i = 1; i <= 4; ++i) s[i] = s[i - 1] + CombinacionesF(K, K - i) * CombinacionesF(V - K, i);
            const int32_t valor = static_cast<int32_t>(s[op_.TipoReduccion]);
            for (int32_t c = 1; c <= N; ++c) PuntuacionesRango[RangoCandidatas[c]] = valor;
            return true;
        }
        anf_->Etapa(EtapaIndependiente::Analizando);
        if (anf_->Ceder()) detenido_ = true;
        for (int32_t j = 1; j <= N; ++j) {
            // Progress and a yield every 200 candidates. A stop reports cycle 0 and returns false,
            // so ReducirVoraz ends with A = 0.
            if (j % 200 == 0) {
                anf_->Avance(j, N);
                if (anf_->Ceder()) detenido_ = true;
                if (detenido_) {
                    anf_->NumeroCiclo(0);
                    return false;
                }
            }
            CopiarColumna(j);
            // Each file bet adds one to every rank within distance, so a candidate's score counts
            // the file bets it would cover.
            Recorrer([&] { ++PuntuacionesRango[RangoVector()]; });
        }
        anf_->Etapa(EtapaIndependiente::Reduciendo);
        return true;
    }
    int32_t GuardarPuntuaciones()
    {
        int32_t m = 0;
        // The maximum becomes the first target and the starting tope of the greedy cycles.
        for (int32_t r = 1; r <= MaxCombinacionesCSN; ++r) {
            PuntuacionesRangoGuardadas[r] = PuntuacionesRango[r];
            m = std::max(m, PuntuacionesRango[r]);
        }
        return m;
    }
    void RestaurarPuntuaciones() { PuntuacionesRango = PuntuacionesRangoGuardadas; }
    bool Parar()
    {
        if (anf_->Ceder()) detenido_ = true;
        return detenido_;
    }
    void BarajarOrden(int64_t n)
    {
        // Reseeded from the cycle count, so each cycle's shuffle depends only on the cycle number
        // and the seed.
        gen_->Sembrar(static_cast<uint32_t>(Ciclos + (op_.ModoAleatorio ? Semilla : 1234)));
        // Only positions 1..n of the order are mixed; n ≤ 0 leaves the order as it is.
        for (int64_t i = 1; i <= n; ++i) {
            const int64_t j = static_cast<int64_t>(gen_->Siguiente() * static_cast<double>(n)) + 1;
            std::swap(OrdenCandidatas[i], OrdenCandidatas[j]);
        }
    }
    bool Seguir()
    {
        ++ciclosEjecucion_;
        // Counts cycles independently of Ciclos, which passes offset. With MaximoCiclos = 4, calls
        // after cycles 1 to 3 continue and the fourth stops.
        if (!op_.CiclosActivos) return false;
        return op_.MaximoCiclos <= 0 || ciclosEjecucion_ < op_.MaximoCiclos;
    }
    // Integer floor: 209 of 210 gives 99, so 100 % needs every target covered.
    int Pct() const { return static_cast<int>(Cubiertas * 100 / N); }
    void NuevoMejor()
    {
        MejorNumeroApuestas = NumeroElegidas;
        cicloMejor_ = Ciclos;
        A = NumeroElegidas;
        anf_->NuevoMejor(NumeroElegidas, Ciclos);
        SistemaReducido.Redimensionar(NumeroElegidas, K);
        for (int32_t j = 1; j <= NumeroElegidas; ++j) {
            int k = 0;
            for (int p = 1; p <= V; ++p)
                if (M(p, ApuestasElegidas[j]))
                    SistemaReducido(j, ++k) = static_cast<uint8_t>(optimus_ ? p : NumerosCombinacion[p]);
        }
    }
    void ReordenarCandidatas()
    {
        // Rebuilds the candidate rows with the best system's distinct ranks first and the
        // remaining candidates after them in file order. With the order reset to identity, the
        // next cycle scans the best system first.
        const int32_t R = static_cast<int32_t>(Candidatas.Filas());
        MatrizCandidatas.assign(static_cast<std::size_t>(V) * R, 0);
        std::vector<uint8_t> RangosVistos(MaxCombinacionesCSN + 1, 0);
        int32_t siguiente = 0;
        for (int32_t c = 1; c <= A; ++c) {
            for (int k = 1; k <= K; ++k) PosicionesApuesta[k] = SistemaReducido(c, k);
            const int32_t r = RangoPosiciones();
            if (RangosVistos[r]) continue;
            ++siguiente;
            for (int k = 1; k <= K; ++k) M(SistemaReducido(c, k), siguiente) = 1;
            RangoCandidatas[siguiente] = r;
            RangosVistos[r] = 1;
        }
        for (int32_t c = 1; c <= R; ++c) {
            for (int k = 1; k <= K; ++k) PosicionesApuesta[k] = Candidatas(c, k);
            const int32_t r = RangoPosiciones();
            if (RangosVistos[r] == 0) {
                ++siguiente;
                for (int k = 1; k <= K; ++k) M(Candidatas(c, k), siguiente) = 1;
                RangoCandidatas[siguiente] = r;
            }
        }
    }
    void ReducirVoraz()
    {
        if (!InicializarPuntuaciones()) return;
        const int factor = op_.Factor;
        const int sector = op_.Sector;
        // N + 1 makes the first ended cycle always a new best.
        MejorNumeroApuestas = N + 1;
        anf_->InicioCiclos();
        PuntuacionMaxima = GuardarPuntuaciones();
        int32_t TopePuntuacion = PuntuacionMaxima;
        // E.g. a maximum of 115 gives a step of 10.
        Paso = PuntuacionMaxima > 1000 ? 100 : PuntuacionMaxima > 500 ? 50 : PuntuacionMaxima > 200 ? 20
             : PuntuacionMaxima > 50 ? 10 : 1;
        int enTope = 0;
        for (;;) {
            ApuestasElegidas.assign(1, 0);
            Cubiertas = 0;
            NumeroElegidas = 0;
            PuntuacionObjetivo = PuntuacionMaxima;
            PosicionInicio = 1;
            for (;;) {
                SeleccionarMejorApuesta(TopePuntuacion);
                ++NumeroElegidas;
                // Reaching the best count cannot improve on it, so the cycle ends without keeping
                // the pick.
                if (NumeroElegidas == MejorNumeroApuestas) break;
                ApuestasElegidas.push_back(FilaElegida);
                const int pct = Pct();
                anf_->Eleccion(NumeroElegidas, pct);
                if (Parar()) return;
                if (pct >= PorcentajeObjetivo) break;
                ActualizarCobertura();
            }
            ++Ciclos;
            anf_->NumeroCiclo(Ciclos);
            if (NumeroElegidas < MejorNumeroApuestas) {
                NuevoMejor();
                if (NumeroElegidas == 1) return;
                for (int32_t j = 1; j <= N; ++j) OrdenCandidatas[j] = j;
                ReordenarCandidatas();
            }
            RestaurarPuntuaciones();
            // Uses the tope of this cycle. At full tope, the first N / factor - 1 positions are
            // shuffled (210 / 10 gives 20); otherwise the first MejorNumeroApuestas - 1, where the
            // reordered best system sits.
            const int64_t tramo = TopePuntuacion >= PuntuacionMaxima ? N / factor - 1 : MejorNumeroApuestas - 1;
            // After sector cycles the order is reset, and the tope drops by Paso, wrapping to the
            // maximum, e.g. 115, 105, …, 5, then 115.
            if (++enTope > sector) {
                for (int32_t j = 1; j <= N; ++j) OrdenCandidatas[j] = j;
                enTope = 1;
                if (TopePuntuacion <= 1) {
                    TopePuntuacion = PuntuacionMaxima;
                } else {
                    TopePuntuacion -= Paso;
                    if (TopePuntuacion < 1) TopePuntuacion = PuntuacionMaxima;
                }
            }
            BarajarOrden(tramo);
            if (!Seguir()) return;
        }
    }
    void AplicarPasadas()
    {
        // Random mode skips the passes. Ciclos starts at P, so with 3 passes the first cycle is
        // numbered 4.
        const int64_t P = op_.ModoAleatorio ? 0 : op_.Pasadas;
        Ciclos = P;
        if (P <= 0) return;
        anf_->Etapa(EtapaIndependiente::Posicionando);
        for (int64_t i = 1; i <= P; ++i) {
            // Each pass is reseeded from its own index, so the passes are the same on every run.
            gen_->Sembrar(static_cast<uint32_t>(i + 1234));
            for (int32_t j = 1; j <= N; ++j) {
                const int64_t r = static_cast<int64_t>(gen_->Siguiente() * N) + 1;
                std::swap(OrdenCandidatas[j], OrdenCandidatas[r]);
            }
            if (i % 2000 == 0) {
                anf_->NumeroCiclo(i);
                // A stop here is kept in detenido_; the first pick's Parar in ReducirSecuencial
                // then returns.
                if (Parar()) return;
            }
        }
        anf_->NumeroCiclo(P);
        anf_->Etapa(EtapaIndependiente::Reduciendo);
    }
    void ReducirSecuencial()
    {
        // Each candidate starts as one uncovered target; there is no analysis stage.
        for (int32_t c = 1; c <= N; ++c) PuntuacionesRango[RangoCandidatas[c]] = 1;
        MejorNumeroApuestas = N + 1;
        anf_->InicioCiclos();
        PuntuacionMaxima = GuardarPuntuaciones();
        for (;;) {
            ApuestasElegidas.assign(1, 0);
            Cubiertas = 0;
            NumeroElegidas = 0;
            PosicionInicio = 1;
            CandidatasAgotadas = false;
            for (;;) {
                NuevasCubiertas = 0;
                SeleccionarSiguienteSinCubrir();
                if (CandidatasAgotadas) break;
                ++NumeroElegidas;
                if (NumeroElegidas == MejorNumeroApuestas) break;
                ActualizarCoberturaRapida();
                ApuestasElegidas.push_back(FilaElegida);
                Cubiertas += NuevasCubiertas;
                const int pct = Pct();
                anf_->Eleccion(NumeroElegidas, pct);
                if (Parar()) return;
                if (pct >= PorcentajeObjetivo) break;
            }
            ++Ciclos;
            anf_->NumeroCiclo(Ciclos);
            if (NumeroElegidas < MejorNumeroApuestas) {
                NuevoMejor();
                if (NumeroElegidas == 1) return;
            }
            RestaurarPuntuaciones();
            // The whole order is reshuffled each cycle, with no reordering by the best system.
            BarajarOrden(N);
            if (!Seguir()) return;
        }
    }

    OpcionesIndependiente op_;
    GeneradorAleatorio* gen_ = nullptr;
    AnfitrionIndependiente* anf_ = nullptr;
    bool optimus_ = true;
    bool detenido_ = false;
    // Not reset by Reducir.
    int64_t ciclosEjecucion_ = 0;
    int64_t cicloMejor_ = 0;
    std::vector<int32_t> tabla_;

    int V = 0, K = 0;
    int32_t N = 0, A = 0;
    bool SinFiltrar = true;
    int32_t MaxCombinacionesCSN = 0;
    std::vector<uint8_t> NumerosCombinacion, VectorReductor, PosicionesApuesta, MatrizCandidatas, RangoPresente;
    MatrizApuestas Candidatas, SistemaReducido;
    // PuntuacionesRango is indexed by rank and holds scores ("Optimus") or uncovered flags
    // ("Fast"). ApuestasElegidas[0] is a placeholder so picks start at 1.
    std::vector<int32_t> RangoCandidatas, OrdenCandidatas, PuntuacionesRango, PuntuacionesRangoGuardadas,
        ApuestasElegidas;
    int Distancia = 0, PorcentajeObjetivo = 100, Paso = 1;
    int64_t Cubiertas = 0, NuevasCubiertas = 0, Ciclos = 0;
    int32_t PuntuacionObjetivo = 0, PosicionInicio = 1, FilaElegida = 0, NumeroElegidas = 0, MejorNumeroApuestas = 0,
            PuntuacionMaxima = 0, Semilla = 0;
    bool CandidatasAgotadas = false;
};

} // namespace zephalin::pruebas
