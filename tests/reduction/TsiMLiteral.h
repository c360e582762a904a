#pragma once
// The T-if-M covering run written out step by step, the plain way: every
// candidate scans every target. The tests check that the fast engine gives
// exactly the systems this gives; the benchmarks measure against it.
#include "core/Combinatoria.h"
#include "core/GeneradorAleatorio.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <vector>

namespace zephalin::literal {

struct MejorTsiM {
    int64_t ciclo = 0;        // counted from 1
    MatrizApuestas sistema;   // real numbers, rows in the order taken
};

struct ResultadoTsiMLiteral {
    std::vector<MejorTsiM> mejores;
    int64_t ciclos = 0;       // cycles completed
    int64_t objetivos = 0;
};

// Direct source when fichero is null; otherwise rows 1..numApuestas of
// *fichero. The run ends at the first new best with cycles off, or after
// limiteCiclos cycles (which must be > 0: the plain run never ends on its own
// when no system beats the number of targets).
inline ResultadoTsiMLiteral ReducirTsiMLiteral(const std::vector<uint8_t>& numeros, const MatrizApuestas* fichero,
                                               int32_t numApuestas, int K, int T, int M, bool ciclosActivos,
                                               bool aleatorio, int64_t semilla, int64_t limiteCiclos)
{
    ResultadoTsiMLiteral r;
    const int n = static_cast<int>(numeros.size());
    MatrizApuestas candidatas;
    MatrizApuestas objetivos;
    int64_t C = 0;
    int64_t J = 0;
    if (!fichero) {
        C = GenerarCombinaciones(candidatas, n, K);
        J = GenerarCombinacionesRelleno(objetivos, n, M, K);
    } else {
        C = numApuestas;
        candidatas.Redimensionar(static_cast<std::size_t>(C), K);
        for (int64_t f = 1; f <= C; ++f)
            for (int col = 1; col <= K; ++col)
                for (int p = 0; p < n; ++p)
                    if (numeros[p] == (*fichero)(static_cast<std::size_t>(f), col)) candidatas(f, col) = static_cast<uint8_t>(p + 1);
        MatrizApuestas todos;
        const int64_t total = GenerarCombinacionesRelleno(todos, n, M, K);
        objetivos.Redimensionar(static_cast<std::size_t>(total), K);
        for (int64_t s = 1; s <= total; ++s) {
            for (int64_t c = 1; c <= C; ++c) {
                int dentro = 0;
                for (int i = 1; i <= M; ++i)
                    for (int j = 1; j <= K; ++j) dentro += todos(s, i) == candidatas(c, j);
                if (dentro == M) {
                    ++J;
                    for (int i = 1; i <= K; ++i) objetivos(J, i) = todos(s, i);
                    break;
                }
            }
        }
    }
    r.objetivos = J;

    std::vector<int32_t> orden(static_cast<std::size_t>(C) + 1);
    for (int64_t i = 0; i <= C; ++i) orden[i] = static_cast<int32_t>(i);
    std::vector<int32_t> cubierto(static_cast<std::size_t>(J) + 1);
    std::vector<int32_t> elegidas;
    int64_t mejor = J;
    int64_t ciclos = 0;
    GeneradorAleatorio generador;
    uint8_t marca[91] = {};

    for (;;) {
        std::fill(cubierto.begin(), cubierto.end(), 0);
        generador.Sembrar(static_cast<uint32_t>(aleatorio ? semilla + ciclos : ciclos + 1234));
        for (int64_t i = 1; i <= C; ++i) std::swap(orden[i], orden[generador.Entre1Y(C)]);
        int64_t cubiertas = 0;
        elegidas.clear();
        bool nuevaMejor = false;
        for (int64_t m = 1; m <= C; ++m) {
            const int32_t c = orden[m];
            for (int p = 1; p <= n; ++p) marca[p] = 0;
            for (int j = 1; j <= K; ++j) marca[candidatas(c, j)] = 1;
            bool tomada = false;
            for (int64_t o = 1; o <= J; ++o) {
                if (cubierto[o]) continue;
                int aciertos = 0;
                for (int i = 1; i <= M; ++i) aciertos += marca[objetivos(o, i)];
                if (aciertos >= T) {
                    cubierto[o] = 1;
                    ++cubiertas;
                    tomada = true;
                }
                if (cubiertas == J) break;
            }
            if (tomada) {
                elegidas.push_back(c);
                if (static_cast<int64_t>(elegidas.size()) == mejor) break;
            }
            if (cubiertas == J) {
                nuevaMejor = true;
                break;
            }
        }
        if (nuevaMejor) {
            mejor = static_cast<int64_t>(elegidas.size());
            MejorTsiM b;
            b.ciclo = ciclos + 1;
            b.sistema.Redimensionar(elegidas.size(), K);
            for (std::size_t f = 0; f < elegidas.size(); ++f)
                for (int j = 1; j <= K; ++j) b.sistema(f + 1, j) = numeros[candidatas(elegidas[f], j) - 1];
            r.mejores.push_back(std::move(b));
            if (!ciclosActivos) break;
        }
        ++ciclos;
        if (ciclos >= limiteCiclos) break;
    }
    r.ciclos = ciclos;
    return r;
}

} // namespace zephalin::literal
