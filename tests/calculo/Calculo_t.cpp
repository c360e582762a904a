// Calcular's engine part against a literal pipeline written straight from
// the rules: every K-subset in lexicographic order (or the imported bets
// looked up position by position), the even-and-odd filter applied bet by
// bet, the survivors kept in order. Also the refusals (memory, a base that
// no longer matches), the stop during filtering, and the generate-to-disk run.
#include "calculo/Calculo.h"

#include "core/Combinatoria.h"
#include "core/GeneradorAleatorio.h"
#include "filters/MotorFiltros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zephalin;

namespace {

using Apuesta = std::vector<int>;

// NumerosBase(1..n) from a list of selected numbers.
std::vector<uint8_t> Base(const std::vector<int>& numeros)
{
    std::vector<uint8_t> b{0};
    for (int x : numeros) b.push_back(static_cast<uint8_t>(x));
    return b;
}

std::vector<int> SeleccionAlAzar(GeneradorAleatorio& g, int n, int V)
{
    std::vector<int> todos;
    for (int x = 1; x <= V; ++x) todos.push_back(x);
    for (int i = V; i >= 2; --i) std::swap(todos[static_cast<std::size_t>(i - 1)], todos[static_cast<std::size_t>(g.Entre1Y(i) - 1)]);
    todos.resize(static_cast<std::size_t>(n));
    std::sort(todos.begin(), todos.end());
    return todos;
}

void Subconjuntos(int n, int K, int desde, Apuesta& actual, std::vector<Apuesta>& salida)
{
    if (static_cast<int>(actual.size()) == K) {
        salida.push_back(actual);
        return;
    }
    for (int p = desde; p <= n; ++p) {
        actual.push_back(p);
        Subconjuntos(n, K, p + 1, actual, salida);
        actual.pop_back();
    }
}

// The even-and-odd filter as the rule reads: when some count 0..K is
// accepted, a bet whose number of even numbers is not accepted goes.
bool RechazaParesImpares(const AjustesFiltros& a, const Apuesta& posiciones, const std::vector<uint8_t>& base)
{
    bool puesto = false;
    for (std::size_t i = 0; i < posiciones.size() + 1; ++i) puesto = puesto || a.ParesActivos[i] == 1;
    if (!puesto || a.FiltroActivo[FILTRO_PARESIMPARES] != 1) return false;
    int pares = 0;
    for (int p : posiciones) pares += base[static_cast<std::size_t>(p)] % 2 == 0;
    return a.ParesActivos[static_cast<std::size_t>(pares)] == 0;
}

struct Literal {
    std::vector<Apuesta> candidatas, supervivientes;
};

Literal PipelineLiteral(const EstadoTrabajo& e, const std::vector<Apuesta>& candidatas)
{
    Literal l;
    l.candidatas = candidatas;
    for (const auto& c : candidatas)
        if (!RechazaParesImpares(e.Filtros, c, e.NumerosBase)) l.supervivientes.push_back(c);
    return l;
}

std::vector<Apuesta> Filas(const MatrizApuestas& m)
{
    std::vector<Apuesta> v;
    for (std::size_t f = 1; f <= m.Filas(); ++f) v.emplace_back(m.Fila(f).begin(), m.Fila(f).end());
    return v;
}

std::unique_ptr<EstadoTrabajo> EstadoCon(const std::vector<int>& seleccion, int K)
{
    auto e = std::make_unique<EstadoTrabajo>();
    e->TipoK = static_cast<int16_t>(K);
    e->TotalNumerosBase = static_cast<int16_t>(seleccion.size());
    e->NumerosBase = Base(seleccion);
    return e;
}

void PonerParesImpares(EstadoTrabajo& e, GeneradorAleatorio& g, int K)
{
    e.Filtros.FiltroActivo[FILTRO_PARESIMPARES] = 1;
    for (int i = 0; i <= K; ++i) e.Filtros.ParesActivos[static_cast<std::size_t>(i)] = g.Entre1Y(2) == 1;
}

constexpr int64_t MUCHA_MEMORIA = int64_t{1} << 40;

} // namespace

TEST(Calculo, FromScratchMatchesTheLiteralPipeline)
{
    GeneradorAleatorio g(7);
    for (int caso = 0; caso < 60; ++caso) {
        const int K = static_cast<int>(g.Entre1Y(5)) + 1; // 2..6
        const int n = K + static_cast<int>(g.Entre1Y(8)) - 1;
        const auto seleccion = SeleccionAlAzar(g, n, 49);
        auto e = EstadoCon(seleccion, K);
        const bool filtrar = caso % 3 != 0;
        if (filtrar) PonerParesImpares(*e, g, K);
        SCOPED_TRACE(testing::Message() << "caso " << caso << " n=" << n << " K=" << K);

        std::vector<Apuesta> todas;
        Apuesta actual;
        Subconjuntos(n, K, 1, actual, todas);
        const Literal l = PipelineLiteral(*e, todas);

        ControlCalculo control;
        control.memoriaDisponible = MUCHA_MEMORIA;
        const auto r = CalcularCondicionadas(*e, false, seleccion.back(), false, control);
        ASSERT_EQ(r.fallo, FalloCalculo::Ninguno);
        EXPECT_EQ(e->TotalGeneradas, static_cast<int32_t>(todas.size()));
        EXPECT_EQ(r.condicionadas, static_cast<int32_t>(l.supervivientes.size()));
        EXPECT_EQ(r.eliminadas, static_cast<int32_t>(todas.size() - l.supervivientes.size()));
        EXPECT_EQ(e->EliminadasPorFiltro[FILTRO_PARESIMPARES], r.eliminadas);
        EXPECT_EQ(e->SinFiltrar, r.eliminadas == 0 ? VERDADERO : FALSO);
        EXPECT_TRUE(e->ApuestasGeneradas.Vacia());
        EXPECT_TRUE(e->Eliminadas.empty());
        if (!l.supervivientes.empty()) {
            EXPECT_EQ(Filas(e->ApuestasCondicionadas), l.supervivientes);
            PrepararResultado(*e, false);
            ASSERT_EQ(e->Apuestas.Filas(), l.supervivientes.size());
            for (std::size_t f = 1; f <= e->Apuestas.Filas(); ++f)
                for (int j = 1; j <= K; ++j)
                    ASSERT_EQ(e->Apuestas(f, j), seleccion[static_cast<std::size_t>(l.supervivientes[f - 1][static_cast<std::size_t>(j - 1)] - 1)]);
        }
    }
}

TEST(Calculo, ImportedBaseMatchesTheLiteralPipelineAndKeepsRepeatedBets)
{
    GeneradorAleatorio g(11);
    for (int caso = 0; caso < 40; ++caso) {
        const int K = 6;
        const int M = static_cast<int>(g.Entre1Y(30));
        // Bets out of 1..30 in file order, some repeated.
        std::vector<Apuesta> reales;
        for (int b = 0; b < M; ++b) {
            if (b > 0 && g.Entre1Y(4) == 1) {
                reales.push_back(reales[static_cast<std::size_t>(g.Entre1Y(b) - 1)]);
                continue;
            }
            reales.push_back(SeleccionAlAzar(g, K, 30));
        }
        std::vector<int> seleccion;
        for (const auto& a : reales) seleccion.insert(seleccion.end(), a.begin(), a.end());
        std::sort(seleccion.begin(), seleccion.end());
        seleccion.erase(std::unique(seleccion.begin(), seleccion.end()), seleccion.end());

        auto e = EstadoCon(seleccion, K);
        e->ApuestasImportadas.Redimensionar(static_cast<std::size_t>(M) + 3, K); // spare zero rows, as the importer leaves them
        for (int b = 0; b < M; ++b)
            for (int j = 0; j < K; ++j) e->ApuestasImportadas(static_cast<std::size_t>(b) + 1, j + 1) = static_cast<uint8_t>(reales[static_cast<std::size_t>(b)][static_cast<std::size_t>(j)]);
        e->NumApuestasImportadas = M;
        if (caso % 2) PonerParesImpares(*e, g, K);

        std::vector<Apuesta> posiciones;
        for (const auto& a : reales) {
            Apuesta p;
            for (int x : a) p.push_back(static_cast<int>(std::find(seleccion.begin(), seleccion.end(), x) - seleccion.begin()) + 1);
            posiciones.push_back(p);
        }
        const Literal l = PipelineLiteral(*e, posiciones);

        ControlCalculo control;
        control.memoriaDisponible = MUCHA_MEMORIA;
        const auto r = CalcularCondicionadas(*e, true, seleccion.back(), true, control);
        ASSERT_EQ(r.fallo, FalloCalculo::Ninguno);
        EXPECT_EQ(e->SinFiltrar, FALSO);
        EXPECT_EQ(e->TotalGeneradas, M);
        ASSERT_EQ(r.condicionadas, static_cast<int32_t>(l.supervivientes.size()));
        if (l.supervivientes.empty()) continue;
        EXPECT_EQ(Filas(e->ApuestasCondicionadas), l.supervivientes);

        // The reducer's inputs list each distinct surviving bet once.
        PrepararResultado(*e, true);
        auto distintas = l.supervivientes;
        std::sort(distintas.begin(), distintas.end());
        distintas.erase(std::unique(distintas.begin(), distintas.end()), distintas.end());
        EXPECT_EQ(e->TotalCandidatas, static_cast<int32_t>(distintas.size()));
    }
}

TEST(Calculo, StopDuringFilteringKeepsOnlyUnmarkedRows)
{
    struct Parar : Anfitrion {
        int llamadas = 0;
        int pararEn = 0;
        bool Ceder() override { return ++llamadas >= pararEn; }
    };
    // 20 numbers, K = 6: 38,760 rows, so the filter yields several times.
    std::vector<int> seleccion;
    for (int x = 1; x <= 20; ++x) seleccion.push_back(x);
    for (int pararEn : {2, 3, 5}) {
        auto e = EstadoCon(seleccion, 6);
        e->Filtros.FiltroActivo[FILTRO_PARESIMPARES] = 1;
        e->Filtros.ParesActivos[3] = 1; // only 3 even and 3 odd
        // The generation's own yields (every 2,000 rows) come first: stop after them.
        Parar host;
        host.pararEn = static_cast<int>(Combinaciones(20, 6) / FILAS_ENTRE_CESIONES) + pararEn;
        ControlCalculo control;
        control.anfitrion = &host;
        control.memoriaDisponible = MUCHA_MEMORIA;
        const auto r = CalcularCondicionadas(*e, false, 20, false, control);
        ASSERT_EQ(r.fallo, FalloCalculo::Ninguno);
        EXPECT_TRUE(r.detenido);
        EXPECT_EQ(r.eliminadas, 0);
        EXPECT_EQ(e->EliminadasPorFiltro[FILTRO_PARESIMPARES], 0);
        EXPECT_LT(r.condicionadas, Combinaciones(20, 6));
        ASSERT_EQ(e->ApuestasCondicionadas.Filas(), static_cast<std::size_t>(r.condicionadas));
        // No trailing empty rows: every kept row is a real bet.
        for (std::size_t f = 1; f <= e->ApuestasCondicionadas.Filas(); ++f) ASSERT_NE(e->ApuestasCondicionadas(f, 1), 0);
    }
}

// A stop during the filtering of a large run ends it at once: the survivors
// are moved down within the table the candidates were generated into
// instead of being written to a fresh one (seconds of new pages on a large
// run). They are the same rows, in the same order.
TEST(Calculo, StopDuringFilteringKeepsTheSurvivorsWhereTheyWere)
{
    struct Parar : Anfitrion {
        EstadoTrabajo* e = nullptr;
        const uint8_t* tabla = nullptr;
        int llamadas = 0, pararEn = 0;
        bool Ceder() override
        {
            if (e->ApuestasGeneradas.Filas() > 0) tabla = e->ApuestasGeneradas.DatosFilas();
            return ++llamadas >= pararEn;
        }
    };
    std::vector<int> seleccion;
    for (int x = 1; x <= 20; ++x) seleccion.push_back(x);
    MatrizApuestas todas;
    GenerarCombinaciones(todas, 20, 6);
    for (int pararEn : {2, 5}) {
        SCOPED_TRACE(pararEn);
        auto e = EstadoCon(seleccion, 6);
        e->Filtros.FiltroActivo[FILTRO_PARESIMPARES] = 1;
        e->Filtros.ParesActivos[3] = 1;
        Parar host;
        host.e = e.get();
        host.pararEn = static_cast<int>(Combinaciones(20, 6) / FILAS_ENTRE_CESIONES) + pararEn;
        ControlCalculo control;
        control.anfitrion = &host;
        control.memoriaDisponible = MUCHA_MEMORIA;
        const auto r = CalcularCondicionadas(*e, false, 20, false, control);
        ASSERT_TRUE(r.detenido);
        const MatrizApuestas& c = e->ApuestasCondicionadas;
        ASSERT_EQ(c.Filas(), static_cast<std::size_t>(r.condicionadas));
        ASSERT_GT(c.Filas(), 0u);
        EXPECT_EQ(c.DatosFilas(), host.tabla);
        // The survivors are the rows of the enumeration in order; every row
        // left out is one the filter removes.
        std::size_t f = 1;
        for (std::size_t t = 1; t <= todas.Filas(); ++t) {
            if (f <= c.Filas() && std::equal(c.Fila(f).begin(), c.Fila(f).end(), todas.Fila(t).begin())) {
                ++f;
                continue;
            }
            int pares = 0;
            for (uint8_t x : todas.Fila(t)) pares += x % 2 == 0;
            ASSERT_NE(pares, 3) << "row " << t << " dropped";
        }
        EXPECT_EQ(f, c.Filas() + 1);
    }
}

TEST(Calculo, RefusesARunThatCannotFitAndSaysHowManyBets)
{
    std::vector<int> seleccion;
    for (int x = 1; x <= 49; ++x) seleccion.push_back(x);
    auto e = EstadoCon(seleccion, 9);
    e->ApuestasCondicionadas.Redimensionar(1, 9);
    e->ApuestasCondicionadas(1, 1) = 5;
    const auto antes = e->ApuestasCondicionadas;

    ControlCalculo control;
    control.memoriaDisponible = int64_t{8} << 30;
    auto r = CalcularCondicionadas(*e, false, 49, false, control);
    EXPECT_EQ(r.fallo, FalloCalculo::SinMemoria);
    EXPECT_EQ(r.apuestasNecesarias, 2'054'455'634);
    EXPECT_EQ(r.bytesNecesarios, MemoriaCalculo(2'054'455'634, 9, false, false));
    EXPECT_EQ(e->ApuestasCondicionadas, antes);
    EXPECT_TRUE(e->ApuestasGeneradas.Vacia());

    // The same with the machine's own answer, wherever it is below the need.
    if (MemoriaDisponibleSistema() < r.bytesNecesarios) {
        r = CalcularCondicionadas(*e, false, 49, false, {});
        EXPECT_EQ(r.fallo, FalloCalculo::SinMemoria);
        EXPECT_EQ(r.apuestasNecesarias, 2'054'455'634);
    }

    // Beyond 2,147,483,647 bets (90 numbers, K = 8).
    std::vector<int> noventa;
    for (int x = 1; x <= 90; ++x) noventa.push_back(x);
    auto e90 = EstadoCon(noventa, 8);
    r = CalcularCondicionadas(*e90, false, 90, false, control);
    EXPECT_EQ(r.fallo, FalloCalculo::DemasiadasApuestas);
    EXPECT_EQ(r.apuestasNecesarias, Combinaciones(90, 8));

    // 13 bytes per bet for 49 numbers and K = 6 without a reduction.
    EXPECT_EQ(MemoriaCalculo(13'983'816, 6, false, false), 13 * int64_t{13'983'816} + 1);
}

TEST(Calculo, ImportedBaseThatNoLongerMatchesIsRefused)
{
    auto e = EstadoCon({1, 2, 3, 4, 5, 6, 7}, 6);
    e->ApuestasImportadas.Redimensionar(2, 6);
    for (int j = 1; j <= 6; ++j) {
        e->ApuestasImportadas(1, j) = static_cast<uint8_t>(j);
        e->ApuestasImportadas(2, j) = static_cast<uint8_t>(j + 2); // 8 is not selected
    }
    e->NumApuestasImportadas = 2;
    ControlCalculo control;
    control.memoriaDisponible = MUCHA_MEMORIA;
    auto r = CalcularCondicionadas(*e, true, 7, false, control);
    EXPECT_EQ(r.fallo, FalloCalculo::BaseNoCoincide);
    EXPECT_EQ(r.apuestaNoCoincide, 2);
    EXPECT_TRUE(e->ApuestasGeneradas.Vacia());

    e->TipoK = 5; // K changed since the import
    r = CalcularCondicionadas(*e, true, 7, false, control);
    EXPECT_EQ(r.fallo, FalloCalculo::BaseNoCoincide);
}

TEST(Calculo, ReductionAskedByPercentageGuaranteeOrCount)
{
    OpcionesReduccion o;
    EXPECT_FALSE(ReduccionPedida(o));
    o.Porcentaje = 90;
    EXPECT_TRUE(ReduccionPedida(o));
    o = {};
    o.TipoReduccion = 1;
    EXPECT_TRUE(ReduccionPedida(o));
    o = {};
    o.ActivarNumeroApuestas = 1;
    EXPECT_TRUE(ReduccionPedida(o));
}

namespace {

struct Coleccion : SumideroApuestas {
    std::vector<Apuesta> apuestas;
    bool Escribir(const uint8_t* numeros, int K) override
    {
        apuestas.emplace_back(numeros, numeros + K);
        return true;
    }
};

} // namespace

TEST(Calculo, GenerateToDiskStreamsTheSurvivorsInRealNumbers)
{
    GeneradorAleatorio g(3);
    // 25 numbers, K = 5: 53,130 rows, so a block boundary is crossed.
    const auto seleccion = SeleccionAlAzar(g, 25, 49);
    auto e = EstadoCon(seleccion, 5);
    PonerParesImpares(*e, g, 5);
    std::vector<Apuesta> todas;
    Apuesta actual;
    Subconjuntos(25, 5, 1, actual, todas);
    const Literal l = PipelineLiteral(*e, todas);

    Coleccion destino;
    const auto r = GenerarADisco(*e, seleccion.back(), destino);
    EXPECT_FALSE(r.detenido);
    EXPECT_EQ(r.generadas, static_cast<int64_t>(todas.size()));
    ASSERT_EQ(destino.apuestas.size(), l.supervivientes.size());
    for (std::size_t b = 0; b < l.supervivientes.size(); ++b)
        for (int j = 0; j < 5; ++j)
            ASSERT_EQ(destino.apuestas[b][static_cast<std::size_t>(j)], seleccion[static_cast<std::size_t>(l.supervivientes[b][static_cast<std::size_t>(j)] - 1)]);
    EXPECT_EQ(e->EliminadasPorFiltro[FILTRO_PARESIMPARES], static_cast<int32_t>(todas.size() - l.supervivientes.size()));
}

TEST(Calculo, GenerateToDiskStopKeepsWholeBlocks)
{
    struct PararTrasBloque : Anfitrion {
        long long hecho = 0;
        void Avance(long long h, long long) override { hecho = h; }
        bool Ceder() override { return hecho >= FILAS_BLOQUE_DISCO; }
    };
    std::vector<int> seleccion;
    for (int x = 1; x <= 30; ++x) seleccion.push_back(x);
    auto e = EstadoCon(seleccion, 6);
    PararTrasBloque host;
    ControlCalculo control;
    control.anfitrion = &host;
    Coleccion destino;
    const auto r = GenerarADisco(*e, 30, destino, control);
    EXPECT_TRUE(r.detenido);
    EXPECT_EQ(r.generadas, FILAS_BLOQUE_DISCO);
    ASSERT_EQ(destino.apuestas.size(), static_cast<std::size_t>(FILAS_BLOQUE_DISCO));
    EXPECT_EQ(destino.apuestas.front(), (Apuesta{1, 2, 3, 4, 5, 6}));
}

// The screen stays live through every phase of a large Calcular: the
// generation, the marks, the filtering, the count, the survivors, the result
// in real numbers and the reducer's inputs each call the host at least once
// per stretch of the rows they walk. The host counts its calls and the test
// adds up, phase by phase, the fewest that keeps every stretch short, so a
// phase that went silent would leave the run short of calls. Nothing is
// timed: a slower build or a busy machine changes nothing.
TEST(Calculo, NoPhaseOfALargeRunGoesSilent)
{
    struct Contador : Anfitrion {
        int64_t cesiones = 0;
        bool Ceder() override
        {
            ++cesiones;
            return false;
        }
    };
    // Calls a phase of `elementos` makes when it yields after every stretch but the last.
    const auto entre = [](int64_t elementos, int64_t tramo) { return elementos <= 0 ? 0 : (elementos - 1) / tramo; };

    std::vector<int> seleccion;
    for (int x = 1; x <= 40; ++x) seleccion.push_back(x);
    const int64_t C = Combinaciones(40, 6); // 3,838,380 bets
    for (const bool filtrar : {false, true})
        for (const bool conReduccion : {false, true}) {
            SCOPED_TRACE(testing::Message() << "filtrar=" << filtrar << " reduccion=" << conReduccion);
            auto e = EstadoCon(seleccion, 6);
            if (filtrar) {
                e->Filtros.FiltroActivo[FILTRO_PARESIMPARES] = 1;
                e->Filtros.ParesActivos[3] = 1;
            }
            Contador host;
            ControlCalculo control;
            control.anfitrion = &host;
            control.memoriaDisponible = MUCHA_MEMORIA;
            const auto r = CalcularCondicionadas(*e, false, 40, conReduccion, control);
            ASSERT_EQ(r.fallo, FalloCalculo::Ninguno);
            ASSERT_FALSE(r.detenido);
            const int64_t N = r.condicionadas;
            ASSERT_GT(N, 0);
            ASSERT_EQ(N < C, filtrar);
            EXPECT_TRUE(PrepararResultado(*e, conReduccion, &host));

            int64_t minimo = C / FILAS_ENTRE_CESIONES // the generation
                             + 1                        // its end, before the filters
                             + entre(C + 1, ELEMENTOS_POR_TRAMO) // the marks cleared
                             + entre(C, ELEMENTOS_POR_TRAMO);    // the unmarked rows counted
            if (filtrar)
                minimo += C / FILAS_ENTRE_CESIONES_FILTROS // the filter
                          + entre(C, ELEMENTOS_POR_TRAMO); // the survivors copied out
            if (conReduccion) minimo += 2 * entre(N, ELEMENTOS_POR_TRAMO); // order checked, visiting order
            else minimo += entre(N * 6, ELEMENTOS_POR_TRAMO);             // real numbers
            EXPECT_GE(host.cesiones, minimo);
        }
}

// A stop asked before the filters while the candidate table is still being
// built ends the run there, as a stop before the filters does (no bet
// removed, no survivor, the filters' counts clear), instead of after the
// whole table is written and its marks cleared: in the first moments of the
// generation of a free game of 70 numbers, all selected (131,115,985 bets;
// only the rows written before the stop are touched, so the test stays
// small), and while the marks of 40 numbers are cleared. The call that
// answered the stop is the run's last: going on with the table or the marks
// would call the host again, every 2,000 rows or every stretch. Counted, not
// timed, so a slower build changes nothing.
TEST(Calculo, StopWhileTheCandidatesAreBuiltEndsTheRunThere)
{
    struct PararTras : Anfitrion {
        int64_t cesiones = 0, cesionesAntes = 0;
        bool Ceder() override { return ++cesiones > cesionesAntes; }
    };
    struct Caso {
        int n;
        int64_t cesionesAntes;
    } casos[] = {
        {70, 2'000}, // 4,000,000 rows written, about 3 % of the table
        {40, Combinaciones(40, 6) / FILAS_ENTRE_CESIONES + 2}, // the generation's yields, its end, a stretch of marks
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.n);
        std::vector<int> seleccion;
        for (int x = 1; x <= caso.n; ++x) seleccion.push_back(x);
        const int64_t C = Combinaciones(caso.n, 6);
        auto e = EstadoCon(seleccion, 6);
        e->Filtros.FiltroActivo[FILTRO_PARESIMPARES] = 1;
        e->Filtros.ParesActivos[3] = 1;
        e->EliminadasPorFiltro[FILTRO_PARESIMPARES] = 7; // from an earlier run
        PararTras host;
        host.cesionesAntes = caso.cesionesAntes;
        ControlCalculo control;
        control.anfitrion = &host;
        control.memoriaDisponible = MUCHA_MEMORIA;
        const auto r = CalcularCondicionadas(*e, false, caso.n, false, control);
        ASSERT_EQ(r.fallo, FalloCalculo::Ninguno);
        EXPECT_TRUE(r.detenido);
        EXPECT_EQ(host.cesiones, caso.cesionesAntes + 1);
        EXPECT_EQ(r.eliminadas, 0);
        EXPECT_EQ(r.condicionadas, 0);
        EXPECT_EQ(e->ApuestasCondicionadas.Filas(), 0u);
        EXPECT_EQ(e->EliminadasPorFiltro[FILTRO_PARESIMPARES], 0);
        EXPECT_EQ(e->TotalGeneradas, C);
        EXPECT_EQ(e->ApuestasGeneradas.Filas(), 0u);
        EXPECT_TRUE(e->Eliminadas.empty());
        EXPECT_NE(e->FiltradoDetenido, FALSO);
    }
}
