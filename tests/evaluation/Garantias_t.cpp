// The guarantee engine: the fast walk against the plain twin on many random
// small cases (every K, systems of 1 to 200 bets, each kind of reference,
// several thread counts), the worked example of a one-bet system, the rows a
// K gives, the walk over one row's combinations, a stop, a host that throws,
// and how a run over a system of millions of bets keeps calling its host and
// ends soon after a stop.
#include "evaluation/Garantias.h"

#include "AnfitrionQueLanza.h"
#include "GarantiasLiteral.h"
#include "TramosSilenciosos.h"

#include "core/Combinatoria.h"
#include "core/Comprobador.h"
#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

using namespace zephalin;

namespace {

// `cuantas` random K-number bets (ascending) over 1..tope.
MatrizApuestas ApuestasAzar(GeneradorAleatorio& g, int cuantas, int K, int tope)
{
    MatrizApuestas m(static_cast<std::size_t>(cuantas), K);
    for (int b = 1; b <= cuantas; ++b) {
        std::vector<uint8_t> v;
        while (static_cast<int>(v.size()) < K) {
            const auto x = static_cast<uint8_t>(g.Entre1Y(tope));
            if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
        }
        std::sort(v.begin(), v.end());
        for (int j = 1; j <= K; ++j) m(static_cast<std::size_t>(b), j) = v[static_cast<std::size_t>(j - 1)];
    }
    return m;
}

std::vector<uint8_t> NumerosAzar(GeneradorAleatorio& g, int n, int tope)
{
    std::vector<uint8_t> v;
    while (static_cast<int>(v.size()) < n) {
        const auto x = static_cast<uint8_t>(g.Entre1Y(tope));
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    }
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::vector<uint8_t>> Filas(const MatrizApuestas& m, int64_t filas, const std::vector<uint8_t>& traduccion)
{
    std::vector<std::vector<uint8_t>> r;
    for (int64_t i = 1; i <= filas; ++i) {
        std::vector<uint8_t> f;
        for (int j = 1; j <= m.Columnas(); ++j) {
            const uint8_t c = m(static_cast<std::size_t>(i), j);
            f.push_back(traduccion.empty() ? c : traduccion[c]);
        }
        r.push_back(f);
    }
    return r;
}

// Every combination of n numbers as a system (positions 1..n are the numbers).
const MatrizApuestas& TodasLasCombinaciones(int n)
{
    static std::map<int, MatrizApuestas> sistemas;
    auto& m = sistemas[n];
    if (m.Vacia()) GenerarCombinaciones(m, n, 6);
    return m;
}

std::vector<uint8_t> Primeros(int n)
{
    std::vector<uint8_t> v;
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<uint8_t>(i));
    return v;
}

class AnfitrionParada : public AnfitrionGarantias {
public:
    bool Ceder() override { return ++llamadas >= 1; }
    int llamadas = 0;
};

} // namespace

TEST(Garantias, TheFastWalkMatchesThePlainCountOnRandomCases)
{
    GeneradorAleatorio g(20261214);
    for (int caso = 0; caso < 400; ++caso) {
        const int K = 2 + caso % 11;
        const int n = std::min(K + static_cast<int>(g.Entre1Y(K >= 9 ? 5 : 9)) - 1, 24);
        const int tope = std::min(90, n + static_cast<int>(g.Entre1Y(12)));
        const auto numeros = NumerosAzar(g, n, tope);
        const int apuestas = static_cast<int>(g.Entre1Y(caso % 5 == 0 ? 200 : 30));
        const auto sistema = ApuestasAzar(g, apuestas, K, tope);
        const int hilos = static_cast<int>(g.Entre1Y(4));
        SCOPED_TRACE(::testing::Message() << "caso " << caso << " K=" << K << " n=" << n << " apuestas=" << apuestas);

        // Every m-subset of the selection.
        const int m = caso % 3 == 0 ? static_cast<int>(g.Entre1Y(K)) : K;
        const auto total = CalcularGarantiasTotal(sistema, K, numeros, m, nullptr, hilos);
        ASSERT_EQ(total.Fin, FinGarantias::Completa);
        EXPECT_EQ(total.Tabla, literal::GarantiasLiteral(sistema, K, literal::SubconjuntosLiteral(numeros, m)));
        EXPECT_EQ(total.Tabla.Referencias, Combinaciones(n, m));

        // Rows of real numbers, in random order (imported bets).
        const int64_t filas = static_cast<int64_t>(g.Entre1Y(300));
        const auto importadas = ApuestasAzar(g, static_cast<int>(filas), K, tope);
        const auto r1 = CalcularGarantiasFilas(sistema, K, importadas, filas, {}, nullptr, hilos);
        ASSERT_EQ(r1.Fin, FinGarantias::Completa);
        EXPECT_EQ(r1.Tabla, literal::GarantiasLiteral(sistema, K, Filas(importadas, filas, {})));

        // Rows of positions in lexicographic order (conditioned bets).
        std::vector<uint8_t> traduccion{0};
        traduccion.insert(traduccion.end(), numeros.begin(), numeros.end());
        MatrizApuestas posiciones;
        GenerarCombinaciones(posiciones, n, K);
        int64_t quedan = 0;
        MatrizApuestas condicionadas(posiciones.Filas(), K);
        for (std::size_t i = 1; i <= posiciones.Filas(); ++i)
            if (g.Siguiente() < 0.6) {
                ++quedan;
                for (int j = 1; j <= K; ++j) condicionadas(static_cast<std::size_t>(quedan), j) = posiciones(i, j);
            }
        const auto r2 = CalcularGarantiasFilas(sistema, K, condicionadas, quedan, traduccion, nullptr, hilos);
        ASSERT_EQ(r2.Fin, FinGarantias::Completa);
        EXPECT_EQ(r2.Tabla, literal::GarantiasLiteral(sistema, K, Filas(condicionadas, quedan, traduccion)));
    }
}

// The host sees the preparation, then the computation, whose bar only moves
// forward and ends exactly where the work does, and the combinations done
// end at the reference's count: for both references, every m, and the walk
// over one row.
TEST(Garantias, TheBarMovesForwardAndEndsWhereTheWorkDoes)
{
    struct Registro : AnfitrionGarantias {
        std::vector<EtapaGarantias> etapas;
        long long hecho = -1, total = 0;
        int64_t hechas = -1, combinaciones = 0;
        bool atras = false;
        void Etapa(EtapaGarantias e) override
        {
            etapas.push_back(e);
            hecho = -1;
        }
        void Avance(long long h, long long t) override
        {
            atras = atras || h < hecho || (hecho >= 0 && t != total);
            hecho = h;
            total = t;
        }
        void Combinaciones(int64_t h, int64_t t) override
        {
            hechas = h;
            combinaciones = t;
        }
    };
    const std::vector<EtapaGarantias> etapas{EtapaGarantias::PreparandoSistema, EtapaGarantias::Calculando};
    GeneradorAleatorio g(4242);
    for (int caso = 0; caso < 60; ++caso) {
        const int K = 2 + caso % 11;
        const int n = std::min(K + static_cast<int>(g.Entre1Y(6)) - 1, 18);
        const auto numeros = NumerosAzar(g, n, 40);
        const auto sistema = ApuestasAzar(g, static_cast<int>(g.Entre1Y(caso % 4 == 0 ? 20000 : 300)), K, 40);
        const int m = caso % 3 == 0 ? static_cast<int>(g.Entre1Y(K)) : K;
        const auto filas = ApuestasAzar(g, static_cast<int>(g.Entre1Y(5000)), K, 40);
        SCOPED_TRACE(::testing::Message() << "caso " << caso << " K=" << K << " n=" << n << " m=" << m);
        for (int forma = 0; forma < 3; ++forma) {
            SCOPED_TRACE(forma);
            Registro host;
            int64_t referencias = 0;
            if (forma == 2) {
                ASSERT_EQ(RecorrerFilaGarantias(sistema, K, numeros, m, nullptr, 0, {}, 0,
                                                [](int64_t, std::span<const uint8_t>) { return true; }, &host),
                          FinGarantias::Completa);
                referencias = Combinaciones(n, m);
            } else {
                const auto r = forma == 0 ? CalcularGarantiasTotal(sistema, K, numeros, m, &host, 3)
                                          : CalcularGarantiasFilas(sistema, K, filas, static_cast<int64_t>(filas.Filas()),
                                                                   {}, &host, 3);
                ASSERT_EQ(r.Fin, FinGarantias::Completa);
                referencias = r.Tabla.Referencias;
            }
            EXPECT_EQ(host.etapas, etapas);
            EXPECT_FALSE(host.atras);
            EXPECT_GT(host.total, 0);
            EXPECT_EQ(host.hecho, host.total);
            EXPECT_EQ(host.hechas, referencias);
            EXPECT_EQ(host.combinaciones, referencias);
        }
    }
}

TEST(Garantias, OneBetAgainstItsOwnNumbersIsTheTopRowWithEveryCellZeroButTheFirst)
{
    MatrizApuestas sistema(1, 6);
    for (int j = 1; j <= 6; ++j) sistema(1, j) = static_cast<uint8_t>(j * 3);
    const std::vector<uint8_t> numeros{3, 6, 9, 12, 15, 18};
    const auto r = CalcularGarantiasTotal(sistema, 6, numeros, 6);
    ASSERT_EQ(r.Fin, FinGarantias::Completa);
    EXPECT_EQ(r.Tabla.ApuestasFila[6], 1);
    for (int r0 = 0; r0 < 6; ++r0) EXPECT_EQ(r.Tabla.ApuestasFila[static_cast<std::size_t>(r0)], 0);
    EXPECT_EQ(r.Tabla.MinimoCelda[6][6], 1);
    EXPECT_EQ(r.Tabla.MaximoCelda[6][6], 1);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(r.Tabla.MinimoCelda[6][static_cast<std::size_t>(c)], 0);
        EXPECT_EQ(r.Tabla.MaximoCelda[6][static_cast<std::size_t>(c)], 0);
    }
}

TEST(Garantias, TwelveNumbersReducedToFourIfSixAgreeWithTheIndependentChecker)
{
    // A 4-if-6 system over 12 numbers built greedily: every 6-subset meets
    // some bet in 4 numbers, so the table has nothing below row 4.
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 12; ++i) numeros.push_back(static_cast<uint8_t>(i));
    MatrizApuestas todas;
    GenerarCombinaciones(todas, 12, 6);
    MatrizApuestas sistema(0, 6);
    std::vector<MatrizApuestas> elegidas;
    for (std::size_t i = 1; i <= todas.Filas(); ++i) {
        MatrizApuestas una(1, 6);
        for (int j = 1; j <= 6; ++j) una(1, j) = todas(i, j);
        if (!sistema.Vacia() && ContarObjetivosSinCubrir(sistema, una, 4) == 0) continue;
        MatrizApuestas mayor(sistema.Filas() + 1, 6);
        for (std::size_t f = 1; f <= sistema.Filas(); ++f)
            for (int j = 1; j <= 6; ++j) mayor(f, j) = sistema(f, j);
        for (int j = 1; j <= 6; ++j) mayor(mayor.Filas(), j) = todas(i, j);
        sistema = mayor;
    }
    ASSERT_EQ(ContarObjetivosSinCubrir(sistema, todas, 4), 0);
    const auto r = CalcularGarantiasTotal(sistema, 6, numeros, 6);
    ASSERT_EQ(r.Fin, FinGarantias::Completa);
    EXPECT_EQ(r.Tabla.ApuestasFila[6] + r.Tabla.ApuestasFila[5] + r.Tabla.ApuestasFila[4], 924);
    EXPECT_EQ(r.Tabla.ApuestasFila[3], 0);
    EXPECT_EQ(r.Tabla.ApuestasFila[6], static_cast<int64_t>(sistema.Filas()));
}

TEST(Garantias, RowsOutsideTheTableAreNotCounted)
{
    // K = 12 against 13 numbers: a bet of 12 scores at least 11 on every
    // 12-subset; K = 2: three rows only.
    GeneradorAleatorio g(7);
    for (int K : {2, 12}) {
        const auto numeros = NumerosAzar(g, K + 1, 30);
        const auto sistema = ApuestasAzar(g, 3, K, 30);
        const auto r = CalcularGarantiasTotal(sistema, K, numeros, K);
        int64_t suma = 0;
        for (int64_t v : r.Tabla.ApuestasFila) suma += v;
        if (K == 2) {
            EXPECT_EQ(suma, Combinaciones(K + 1, K));
        }
        for (int f = 0; f < 7; ++f) {
            if (AciertosFila(K, f) < 0) {
                EXPECT_EQ(r.Tabla.ApuestasFila[static_cast<std::size_t>(f)], 0);
            }
        }
    }
}

TEST(Garantias, TheWalkOverOneRowGivesItsCombinationsInOrder)
{
    GeneradorAleatorio g(99);
    for (int caso = 0; caso < 40; ++caso) {
        const int K = 2 + caso % 7;
        const auto numeros = NumerosAzar(g, K + 4, 40);
        const auto sistema = ApuestasAzar(g, static_cast<int>(g.Entre1Y(15)), K, 40);
        const int m = caso % 2 == 0 ? K : static_cast<int>(g.Entre1Y(K));
        const auto referencia = literal::SubconjuntosLiteral(numeros, m);
        for (int fila = 0; fila < 7; ++fila) {
            std::vector<std::vector<uint8_t>> esperadas, vistas;
            for (const auto& c : referencia)
                if (literal::FilaLiteral(sistema, K, c) == fila) esperadas.push_back(c);
            const auto fin = RecorrerFilaGarantias(sistema, K, numeros, m, nullptr, 0, {}, fila,
                                                   [&](int64_t, std::span<const uint8_t> v) {
                                                       vistas.emplace_back(v.begin(), v.end());
                                                       return true;
                                                   });
            EXPECT_EQ(fin, FinGarantias::Completa);
            EXPECT_EQ(vistas, esperadas) << "caso " << caso << " fila " << fila;
        }
        // Rows of a matrix: the ordinal is the row number.
        const auto filas = ApuestasAzar(g, 50, K, 40);
        std::vector<int64_t> ordinales, esperados;
        for (int64_t i = 1; i <= 50; ++i)
            if (literal::FilaLiteral(sistema, K, Filas(filas, 50, {})[static_cast<std::size_t>(i - 1)]) == 6) esperados.push_back(i);
        RecorrerFilaGarantias(sistema, K, {}, K, &filas, 50, {}, 6, [&](int64_t o, std::span<const uint8_t>) {
            ordinales.push_back(o);
            return true;
        });
        EXPECT_EQ(ordinales, esperados);
    }
}

TEST(Garantias, AStopLeavesNoTable)
{
    GeneradorAleatorio g(3);
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 40; ++i) numeros.push_back(static_cast<uint8_t>(i));
    const auto sistema = ApuestasAzar(g, 300, 6, 40);
    AnfitrionParada parada;
    const auto r = CalcularGarantiasTotal(sistema, 6, numeros, 6, &parada, 2);
    EXPECT_EQ(r.Fin, FinGarantias::Detenida);
    EXPECT_GE(parada.llamadas, 1);
}

// A host that throws (a window whose repaint runs out of memory) gets its
// exception back once the workers are stopped and joined, instead of ending
// the program.
TEST(Garantias, AHostThatThrowsGetsItsExceptionBack)
{
    struct Lanza : AnfitrionGarantias {
        int llamadas = 0;
        bool Ceder() override
        {
            if (++llamadas > 2) throw std::runtime_error("host");
            return false;
        }
    };
    GeneradorAleatorio g(5);
    const auto sistema = ApuestasAzar(g, 20000, 6, 40);
    Lanza host;
    EXPECT_THROW(CalcularGarantiasTotal(sistema, 6, Primeros(40), 6, &host, 4), std::runtime_error);
}

// The same through the walk over one row of a system large enough to give
// its lists back a stretch at a time (every combination of 36 numbers:
// 1,947,792 bets, 47 MB of lists), the host throwing from its first calls,
// from calls spread over the run and from its last ones, which come as the
// lists go back: the run ends with its answer to the memory the host said
// it lacked, never with the end of the program.
TEST(Garantias, AHostThatThrowsAsTheListsGoBackGetsItsExceptionBack)
{
    const auto& sistema = TodasLasCombinaciones(36);
    const auto numeros = Primeros(8);
    const auto recorrer = [&](pruebas::AnfitrionQueLanza<AnfitrionGarantias>& host) {
        return RecorrerFilaGarantias(sistema, 6, numeros, 6, nullptr, 0, {}, 6,
                                     [](int64_t, std::span<const uint8_t>) { return true; }, &host);
    };
    pruebas::AnfitrionQueLanza<AnfitrionGarantias> contar;
    ASSERT_EQ(recorrer(contar), FinGarantias::Completa);
    pruebas::SinTerminarAlLanzar(pruebas::LlamadasRepartidas(contar.llamadas, 3), [&](int64_t desde) {
        pruebas::AnfitrionQueLanza<AnfitrionGarantias> host(desde);
        return recorrer(host) == FinGarantias::MemoriaInsuficiente;
    });
}

TEST(Garantias, InvalidInputsAreRefused)
{
    MatrizApuestas sistema(1, 6);
    const std::vector<uint8_t> numeros{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(CalcularGarantiasTotal(sistema, 13, numeros, 6).Fin, FinGarantias::DatosInvalidos);
    EXPECT_EQ(CalcularGarantiasTotal(sistema, 6, numeros, 7).Fin, FinGarantias::DatosInvalidos);
    EXPECT_EQ(CalcularGarantiasTotal(sistema, 6, numeros, 0).Fin, FinGarantias::DatosInvalidos);
    // Fewer numbers than m: no combination at all.
    const auto r = CalcularGarantiasTotal(sistema, 6, std::vector<uint8_t>{1, 2}, 6);
    EXPECT_EQ(r.Fin, FinGarantias::Completa);
    EXPECT_EQ(r.Tabla.Referencias, 0);
}


namespace {

// The work meter over a guarantee run (the stretches between two calls to
// the host, core/Anfitrion.h), with the preparation told apart: up to the
// stage where the workers start, the calling thread does all the work. From
// there, while workers walk on threads of their own, the calling thread's
// calls come by time and the work between two of them is the workers',
// whatever its pace; the workers' looks at a stop are judged by the work
// they do after one.
class TramosGarantias : public pruebas::TramosSilenciosos<AnfitrionGarantias> {
public:
    void EmpezarPorTrabajo()
    {
        TramosSilenciosos::EmpezarPorTrabajo();
        inicio_ = ultimaCesion_ = TrabajoHecho();
    }
    bool Ceder() override
    {
        if (!calculando_) ultimaCesion_ = TrabajoHecho();
        return TramosSilenciosos::Ceder();
    }
    void Etapa(EtapaGarantias etapa) override
    {
        if (etapa != EtapaGarantias::Calculando || calculando_) return;
        calculando_ = true;
        const int64_t ahora = TrabajoHecho();
        preparacion_ = ahora - inicio_;
        mayorPreparando_ = std::max(MayorTramo(), ahora - ultimaCesion_);
    }
    bool Calculando() const { return calculando_; }
    // The work of the preparation, and its longest stretch (the last one
    // ends where the computation starts).
    int64_t Preparacion() const { return preparacion_; }
    int64_t MayorTramoPreparando() const { return mayorPreparando_; }

private:
    bool calculando_ = false;
    int64_t inicio_ = 0, ultimaCesion_ = 0, preparacion_ = 0, mayorPreparando_ = 0;
};

// The work of a walk over `combinaciones` in the order given, counted by the
// test on its own: a number pushed on the path walks its list of bets, and
// again when it is popped; a combination's last number walks its list once.
// Every number's list holds `largo` bets. A walk split into tasks that each
// start from nothing pushes more, never less.
int64_t TrabajoDelRecorrido(const std::vector<std::vector<uint8_t>>& combinaciones, int64_t largo)
{
    int64_t empujados = 0;
    std::vector<uint8_t> camino;
    for (const auto& c : combinaciones) {
        std::size_t comun = 0;
        while (comun < camino.size() && camino[comun] == c[comun]) ++comun;
        empujados += static_cast<int64_t>(c.size() - 1 - comun);
        camino.assign(c.begin(), c.end() - 1);
    }
    return (2 * empujados + static_cast<int64_t>(combinaciones.size())) * largo;
}

} // namespace

// A system of every combination of 49 numbers (13,983,816 bets) against the
// 28 combinations of 8 of them: preparing the system's bets and walking each
// combination over the 1,712,304 of them that hold each number is the whole
// run, for both references and for the walk over one row, with the release
// of the system's lists at its end (over three hundred megabytes). The
// preparation never goes two stretches of its own without calling the host;
// the walk over one row and that release, all of it on the calling thread,
// do not either, whatever the phase (the workers' walk is judged by the stop
// below). The work counted covers what the test counts on its own, so a
// phase that works without counting shows up as a failure rather than as no
// work.
TEST(Garantias, ASystemOfFourteenMillionBetsNeverGoesSilent)
{
    const auto& sistema = TodasLasCombinaciones(49);
    const auto apuestas = static_cast<int64_t>(sistema.Filas());
    const auto numeros = Primeros(8);
    MatrizApuestas filas;
    GenerarCombinaciones(filas, 8, 6);
    const int64_t recorrido = TrabajoDelRecorrido(Filas(filas, 28, {}), Combinaciones(48, 5));
    // Six places in the lists for each bet, but for the pages the block
    // shares with its neighbours.
    const int64_t liberados = (6 * 4 * apuestas - 2 * 4096) / BYTES_LIBERADOS_POR_APUESTA - 1;
    for (const int caso : {0, 1, 2}) {
        SCOPED_TRACE(caso);
        TramosGarantias host;
        host.EmpezarPorTrabajo();
        int64_t vistas = 0;
        if (caso == 2) {
            const auto fin = RecorrerFilaGarantias(sistema, 6, numeros, 6, nullptr, 0, {}, 6,
                                                   [&](int64_t, std::span<const uint8_t>) { return ++vistas > 0; },
                                                   &host);
            ASSERT_EQ(fin, FinGarantias::Completa);
        } else {
            const auto r = caso == 0 ? CalcularGarantiasTotal(sistema, 6, numeros, 6, &host)
                                     : CalcularGarantiasFilas(sistema, 6, filas, 28, {}, &host);
            ASSERT_EQ(r.Fin, FinGarantias::Completa);
            vistas = r.Tabla.ApuestasFila[6];
        }
        host.Terminar();
        EXPECT_EQ(vistas, 28);
        // The system's bets listed in two passes (the rows of a reference
        // counted once more), then a walker's table cleared, the walk and
        // the lists given back.
        EXPECT_GE(host.Preparacion(), 2 * apuestas + (caso == 1 ? 28 : 0));
        EXPECT_GE(host.Total() - host.Preparacion(), apuestas + recorrido + liberados);
        EXPECT_LE(host.MayorTramoPreparando(), 2 * ELEMENTOS_POR_TRAMO);
        if (caso == 2) {
            EXPECT_LE(host.MayorTramo(), 2 * ELEMENTOS_POR_TRAMO);
        }
    }
}

// A stop asked while four workers walk, once the bar shows a combination
// done, ends the run within a short stretch of their work. Each worker
// looks at the stop at least every TRABAJO_ENTRE_MIRADAS_GARANTIAS of its
// work and counts it at each look, so the work counted after the host's
// answer is at most two such stretches a worker: the one under way, and one
// that may end between the answer and the flag it raises; then the system's
// lists go back, at most what they hold. The systems: every
// combination of 30 numbers (593,775 bets) against every combination of
// those numbers or against its own rows, and every combination of 49
// numbers against 8 of them, where a number's list is 1,712,304 bets long:
// a worker that looked only between combinations would go on for up to that
// much. The work counted before the stop covers the preparation, a walker's
// table and the walk the bar showed.
TEST(Garantias, AStopEndsTheWorkersWithinAShortStretch)
{
    struct Parada : TramosGarantias {
        int64_t hechas = 0, trabajo = 0, trabajoAlParar = -1;
        void Avance(long long hecho, long long) override { trabajo = hecho; }
        void Combinaciones(int64_t h, int64_t) override { hechas = h; }
        bool PararAhora() override
        {
            const bool parar = Calculando() && hechas > 0;
            if (parar && trabajoAlParar < 0) trabajoAlParar = trabajo;
            return parar;
        }
    };
    constexpr int hilos = 4;
    const struct {
        int n, m;         // the system: every combination of n numbers; the reference's first m numbers
        bool filas;       // the reference: the system's own rows
    } casos[] = {{30, 30, false}, {30, 30, true}, {49, 8, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.n << " " << c.m << " " << c.filas);
        const auto& sistema = TodasLasCombinaciones(c.n);
        const auto apuestas = static_cast<int64_t>(sistema.Filas());
        Parada host;
        host.EmpezarPorTrabajo();
        const auto r = c.filas ? CalcularGarantiasFilas(sistema, 6, sistema, apuestas, {}, &host, hilos)
                               : CalcularGarantiasTotal(sistema, 6, Primeros(c.m), 6, &host, hilos);
        host.Terminar();
        ASSERT_EQ(r.Fin, FinGarantias::Detenida);
        ASSERT_GT(host.trabajoAlParar, 0);
        EXPECT_GE(host.Preparacion(), 2 * apuestas + (c.filas ? apuestas : 0));
        EXPECT_GE(host.Total() - host.TrasParada() - host.Preparacion(), apuestas + host.trabajoAlParar);
        EXPECT_LE(host.TrasParada(),
                  hilos * 2 * TRABAJO_ENTRE_MIRADAS_GARANTIAS + 6 * 4 * apuestas / BYTES_LIBERADOS_POR_APUESTA);
    }
}
