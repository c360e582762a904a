// The fast engine against the literal one on seeded random settings and
// candidate sets: same marks, same per-filter counts, same result, same
// switches afterwards, with one thread and with several.
#include "ApoyoFiltros.h"
#include "core/Combinatoria.h"
#include "filters/ContadorGruposApuestas.h"
#include "filters/MotorFiltros.h"

#include <gtest/gtest.h>

namespace zephalin::pruebas {
namespace {

// Returns the literal run, so callers can check that the cases bite.
SalidaFiltros Comparar(const CasoFiltros& caso, const AjustesFiltros& ajustes, const std::string& donde)
{
    const SalidaFiltros lento = EjecutarLiteral(caso, ajustes);
    for (int hilos : {1, 3}) {
        const SalidaFiltros rapido = EjecutarRapido(caso, ajustes, hilos);
        EXPECT_EQ(rapido.eliminadas, lento.eliminadas) << donde << " hilos " << hilos;
        EXPECT_EQ(rapido.porFiltro, lento.porFiltro) << donde << " hilos " << hilos;
        EXPECT_EQ(rapido.total, lento.total) << donde;
        EXPECT_EQ(rapido.activos, lento.activos) << donde;
        EXPECT_EQ(rapido.titulos, lento.titulos) << donde;
    }
    return lento;
}

// A case of the usual kinds: six from up to 49 (every filter can run), or any
// K from up to 90 (the filters that need six from 49 are switched off).
CasoFiltros CasoVariado(GeneradorAleatorio& g, uint32_t semilla)
{
    switch (semilla % 4) {
    case 0:
    case 1:
        return CasoAleatorio(g, 6, 10 + static_cast<int>(g.Entre1Y(8)), 49, 9000, 3000);
    case 2: {
        const int K = 1 + static_cast<int>(g.Entre1Y(11));
        return CasoAleatorio(g, K, 14 + static_cast<int>(g.Entre1Y(10)), 90, 3000, 2500);
    }
    default:
        return CasoAleatorio(g, 6, 6 + static_cast<int>(g.Entre1Y(14)), 60, 2000, 2000);
    }
}

TEST(MotorFiltrosDiferencial, CadaFiltroSoloComoElLiteral)
{
    for (int filtro = 1; filtro <= 16; ++filtro) {
        int64_t quitadas = 0, candidatas = 0;
        for (uint32_t semilla = 1; semilla <= 24; ++semilla) {
            GeneradorAleatorio g(semilla * 97 + filtro);
            const CasoFiltros caso = CasoVariado(g, semilla);
            const auto ajustes = AjustesAleatorios(g, caso.K, caso.NumerosBase.back(), {filtro}, caso.NumerosBase);
            quitadas += Comparar(caso, *ajustes, "filtro " + std::to_string(filtro) + " semilla " + std::to_string(semilla)).total;
            candidatas += caso.N;
        }
        // The random settings must remove some bets and keep others.
        EXPECT_GT(quitadas, candidatas / 50) << "filtro " << filtro;
        EXPECT_LT(quitadas, candidatas * 9 / 10) << "filtro " << filtro;
    }
}

TEST(MotorFiltrosDiferencial, TodosJuntosComoElLiteral)
{
    std::vector<int> todos;
    for (int i = 1; i <= 16; ++i)
        todos.push_back(i);
    int64_t quitadas = 0;
    for (uint32_t semilla = 1; semilla <= 120; ++semilla) {
        GeneradorAleatorio g(semilla);
        const CasoFiltros caso = CasoVariado(g, semilla);
        const auto ajustes = AjustesAleatorios(g, caso.K, caso.NumerosBase.back(), todos, caso.NumerosBase);
        quitadas += Comparar(caso, *ajustes, "semilla " + std::to_string(semilla)).total;
    }
    EXPECT_GT(quitadas, 0);
}

// Mixed subsets of filters, so that credit passes between neighbours.
TEST(MotorFiltrosDiferencial, MezclasDeFiltrosComoElLiteral)
{
    Tabla<int64_t, 17> acreditadas{};
    for (uint32_t semilla = 1; semilla <= 120; ++semilla) {
        GeneradorAleatorio g(5000 + semilla);
        const CasoFiltros caso = CasoVariado(g, semilla);
        std::vector<int> algunos;
        for (int i = 1; i <= 16; ++i)
            if (g.Siguiente() < 0.3)
                algunos.push_back(i);
        const auto ajustes = AjustesAleatorios(g, caso.K, caso.NumerosBase.back(), algunos, caso.NumerosBase);
        const SalidaFiltros lento = Comparar(caso, *ajustes, "semilla " + std::to_string(semilla));
        for (int i = 1; i <= 16; ++i)
            acreditadas[i] += lento.porFiltro[i];
    }
    // Every filter must take credit somewhere, or the comparison proves little.
    for (int i = 1; i <= 16; ++i)
        EXPECT_GT(acreditadas[i], 0) << "filtro " << i << " never credited";
}

// Six-number candidates in runs that share their first five, with rows
// repeated right after themselves, marks other than 1 set beforehand, and
// selected numbers either all below 64 or reaching up to 90.
TEST(MotorFiltrosDiferencial, FilasRepetidasYMarcasPreviasComoElLiteral)
{
    int64_t quitadas = 0;
    for (uint32_t semilla = 1; semilla <= 60; ++semilla) {
        GeneradorAleatorio g(9100 + semilla);
        const int tope = semilla % 3 == 0 ? 90 : 49;
        CasoFiltros caso = CasoAleatorio(g, 6, 12 + static_cast<int>(g.Entre1Y(6)), tope, 20000, 2000);
        MatrizApuestas filas;
        filas.Redimensionar(caso.N * 2, 6);
        int32_t n = 0;
        for (int32_t b = 1; b <= caso.N; ++b) {
            const int veces = g.Siguiente() < 0.1 ? 2 + static_cast<int>(g.Entre1Y(2)) - 1 : 1;
            for (int v = 0; v < veces && n < caso.N * 2; ++v) {
                ++n;
                for (int p = 1; p <= 6; ++p)
                    filas(n, p) = caso.filas(b, p);
            }
        }
        caso.filas = filas;
        caso.N = n;
        caso.eliminadas.assign(n + 1, 0);
        for (int32_t b = 1; b <= n; ++b) {
            const double u = g.Siguiente();
            caso.eliminadas[b] = u < 0.05 ? 1 : (u < 0.08 ? 2 : 0);
        }
        std::vector<int> algunos;
        for (int i = 1; i <= 16; ++i)
            if (i != 4 && i != 5 && i != 12 && i != 16 && g.Siguiente() < 0.6)
                algunos.push_back(i);
        const auto ajustes = AjustesAleatorios(g, 6, caso.NumerosBase.back(), algunos, caso.NumerosBase);
        quitadas += Comparar(caso, *ajustes, "semilla " + std::to_string(semilla)).total;
    }
    EXPECT_GT(quitadas, 0);
}

// Bet groups at full scale: large groups of random references against
// sampled 6/49 bets, counted by a plain scan.
TEST(MotorFiltrosDiferencial, GruposDeApuestasGrandesComoElRecorrido)
{
    GeneradorAleatorio g(777);
    auto ajustes = std::make_unique<AjustesFiltros>();
    const int grupos[3] = {1, 4, 10};
    for (int i : grupos) {
        ajustes->FicheroGrupoApuestas[i] = "g.xml";
        ajustes->NumApuestasGrupo[i] = 3000;
        for (int k = 1; k <= 3000; ++k) {
            uint64_t usados = 0;
            for (int p = 1; p <= 6; ++p) {
                int x;
                do
                    x = static_cast<int>(g.Entre1Y(49));
                while ((usados >> x) & 1);
                usados |= uint64_t{1} << x;
                ajustes->ApuestasGrupo(i, k, p) = static_cast<uint8_t>(x);
            }
            ajustes->AciertosMinimoApuesta(i, k) = static_cast<uint8_t>(g.Entre1Y(4) - 1);
            ajustes->AciertosMaximoApuesta(i, k) = static_cast<uint8_t>(ajustes->AciertosMinimoApuesta(i, k) + g.Entre1Y(4) - 1);
        }
    }
    ContadorGruposApuestas contador;
    contador.Preparar(*ajustes);
    for (int muestra = 0; muestra < 3000; ++muestra) {
        uint64_t mascara = 0;
        while (std::popcount(mascara) < 6)
            mascara |= uint64_t{1} << g.Entre1Y(49);
        uint8_t x[6];
        for (int n = 1, p = 0; n <= 49; ++n)
            if ((mascara >> n) & 1)
                x[p++] = static_cast<uint8_t>(n);
        int32_t rapido[16] = {};
        contador.Contar(mascara, x, rapido);
        for (int carril = 0; carril < 3; ++carril) {
            const int i = grupos[carril];
            int32_t aciertos = 0;
            for (int k = 1; k <= 3000; ++k) {
                int comunes = 0;
                for (int p = 1; p <= 6; ++p)
                    comunes += (mascara >> ajustes->ApuestasGrupo(i, k, p)) & 1;
                aciertos += ajustes->AciertosMinimoApuesta(i, k) <= comunes && comunes <= ajustes->AciertosMaximoApuesta(i, k);
            }
            ASSERT_EQ(rapido[carril], aciertos) << "muestra " << muestra << " grupo " << i;
        }
    }
}

} // namespace
} // namespace zephalin::pruebas
