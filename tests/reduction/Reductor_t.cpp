#include "reduction/Reductor.h"

#include "ReductorLiteral.h"
#include "reduction/VecindarioCandidatas.h"
#include "core/Comprobador.h"
#include "reduction/TrabajoTablas.h"
#include "AnfitrionQueLanza.h"
#include "TramosPorTrabajo.h"
#include "core/Combinatoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

using namespace zephalin;
using zephalin::pruebas::ReducirLiteral;

namespace {

class AnfitrionPrueba : public AnfitrionReduccion {
public:
    explicit AnfitrionPrueba(EstadoTrabajo& e, int64_t limite = 0) : e_(e), limite_(limite) {}
    bool Ceder() override { return pararEnLlamada_ > 0 && ++llamadas_ >= pararEnLlamada_; }
    void NuevoMejorSistema(int32_t apuestas, int64_t ciclo) override
    {
        EXPECT_EQ(static_cast<std::size_t>(apuestas), e_.Apuestas.Filas());
        sistemas.push_back(e_.Apuestas);
        ciclosDeMejora.push_back(ciclo);
    }
    int64_t LimiteCiclos() const override { return limite_; }

    std::vector<MatrizApuestas> sistemas;
    std::vector<int64_t> ciclosDeMejora;
    int64_t pararEnLlamada_ = 0, llamadas_ = 0;

private:
    EstadoTrabajo& e_;
    int64_t limite_;
};

// All K-subsets of 1..n (positions) in lexicographic order.
MatrizApuestas Todas(int n, int K)
{
    std::vector<std::vector<uint8_t>> filas;
    std::vector<uint8_t> c(K);
    std::iota(c.begin(), c.end(), 1);
    for (;;) {
        filas.push_back(c);
        int i = K - 1;
        while (i >= 0 && c[i] == n - K + i + 1) --i;
        if (i < 0) break;
        ++c[i];
        for (int j = i + 1; j < K; ++j) c[j] = static_cast<uint8_t>(c[j - 1] + 1);
    }
    MatrizApuestas m(filas.size(), K);
    for (std::size_t r = 0; r < filas.size(); ++r)
        for (int j = 0; j < K; ++j) m(r + 1, j + 1) = filas[r][j];
    return m;
}

// A working state as Calcular leaves it: n numbers spread over 1..tope, the
// conditioned bets (a random share of all combinations), options set.
EstadoTrabajo Estado(int n, int K, int t, double quedan, GeneradorAleatorio& g, int tope = 49)
{
    EstadoTrabajo e;
    e.TipoK = static_cast<int16_t>(K);
    e.TotalNumerosBase = static_cast<int16_t>(n);
    std::vector<uint8_t> numeros(tope);
    std::iota(numeros.begin(), numeros.end(), 1);
    for (int i = 0; i < tope; ++i) std::swap(numeros[i], numeros[g.Entre1Y(tope) - 1]);
    numeros.resize(n);
    std::sort(numeros.begin(), numeros.end());
    e.NumerosBase.assign(1, 0);
    e.NumerosBase.insert(e.NumerosBase.end(), numeros.begin(), numeros.end());
    const MatrizApuestas todas = Todas(n, K);
    std::vector<std::size_t> filas;
    for (std::size_t r = 1; r <= todas.Filas(); ++r)
        if (quedan >= 1.0 || g.Siguiente() < quedan) filas.push_back(r);
    if (filas.empty()) filas.push_back(1);
    e.ApuestasCondicionadas.Redimensionar(filas.size(), K);
    for (std::size_t i = 0; i < filas.size(); ++i)
        for (int c = 1; c <= K; ++c) e.ApuestasCondicionadas(i + 1, c) = todas(filas[i], c);
    e.SinFiltrar = filas.size() == todas.Filas() ? VERDADERO : FALSO;
    e.Reduccion.TipoReduccion = static_cast<int16_t>(t);
    return e;
}

// The conditioned bets in real numbers, for the checker.
MatrizApuestas Objetivos(const EstadoTrabajo& e)
{
    MatrizApuestas m(e.ApuestasCondicionadas.Filas(), e.TipoK);
    for (std::size_t r = 1; r <= m.Filas(); ++r)
        for (int c = 1; c <= e.TipoK; ++c) m(r, c) = e.NumerosBase[e.ApuestasCondicionadas(r, c)];
    return m;
}

void CompararConLiteral(EstadoTrabajo e, int64_t limite, const std::string& caso)
{
    PrepararReduccion(e);
    const auto literal = ReducirLiteral(e, limite);
    AnfitrionPrueba anfitrion(e, limite);
    const auto r = Reducir(e, anfitrion);
    ASSERT_EQ(r.Metodo.Voraz, literal.Voraz) << caso;
    ASSERT_EQ(r.Metodo.Distancia, literal.Distancia) << caso;
    ASSERT_EQ(r.Ciclos, literal.Ciclos) << caso;
    ASSERT_EQ(anfitrion.sistemas.size(), literal.Sistemas.size()) << caso;
    for (std::size_t i = 0; i < literal.Sistemas.size(); ++i) ASSERT_EQ(anfitrion.sistemas[i], literal.Sistemas[i]) << caso << " mejora " << i;

    // Every system that claims full coverage is checked independently.
    const auto& op = e.Reduccion;
    const bool total = op.ActivarNumeroApuestas ? (op.ActivarCiclos || op.ApuestasExactas) : op.Porcentaje == 100;
    if (total && !anfitrion.sistemas.empty()) {
        const auto objetivos = Objetivos(e);
        for (const auto& s : anfitrion.sistemas) ASSERT_EQ(ContarObjetivosSinCubrir(s, objetivos, e.TipoK - op.TipoReduccion), 0) << caso;
    }
}

struct CasoAleatorio {
    int n, K, t;
    double quedan;
};

void ProbarCasosAleatorios(bool voraz, uint32_t semilla, int cuantos)
{
    GeneradorAleatorio g(semilla);
    for (int i = 0; i < cuantos; ++i) {
        const int K = static_cast<int>(g.Entre1Y(5)) + 1;          // 2..6
        const int n = K + static_cast<int>(g.Entre1Y(voraz ? 8 : 10)); // up to K + 10
        const int tMax = std::min(K - 1, voraz ? 2 : 4);
        const int t = static_cast<int>(g.Entre1Y(tMax + 1)) - 1;
        const double quedan = g.Siguiente() < 0.3 ? 1.0 : 0.2 + 0.8 * g.Siguiente();
        EstadoTrabajo e = Estado(n, K, t, quedan, g);
        auto& op = e.Reduccion;
        op.Metodo = voraz ? 1 : 0;
        op.ActivarNumeroApuestas = g.Siguiente() < 0.3;
        op.NuApuestas = static_cast<int32_t>(g.Entre1Y(12));
        op.Porcentaje = g.Siguiente() < 0.5 ? 100 : static_cast<int16_t>(g.Entre1Y(100));
        op.ActivarCiclos = g.Siguiente() < 0.8;
        op.ApuestasExactas = 0;
        const int64_t limite = g.Entre1Y(12);
        const std::string caso = "caso " + std::to_string(i) + ": n=" + std::to_string(n) + " K=" + std::to_string(K) +
                                 " t=" + std::to_string(t) + " filas=" + std::to_string(e.ApuestasCondicionadas.Filas());
        CompararConLiteral(std::move(e), limite, caso);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

} // namespace

TEST(Reductor, EleccionDelMetodo)
{
    struct Caso { int metodo, n, t; bool voraz; int distancia; };
    const Caso casos[] = {
        {0, 10, 1, false, 1}, {0, 49, 3, false, 3},
        {1, 24, 1, true, 2},  {1, 24, 2, true, 4},  {1, 24, 3, false, 3},
        {1, 25, 1, true, 2},  {1, 25, 2, false, 2}, {1, 53, 0, true, 0},
        {1, 54, 0, false, 0}, {1, 90, 1, false, 1}, {5, 12, 0, true, 0},
    };
    for (const auto& c : casos) {
        const auto m = ElegirMetodo(c.metodo, c.n, c.t);
        EXPECT_EQ(m.Voraz, c.voraz) << c.metodo << " " << c.n << " " << c.t;
        EXPECT_EQ(m.Distancia, c.distancia) << c.metodo << " " << c.n << " " << c.t;
    }
}

TEST(Reductor, VorazIgualQueLiteral) { ProbarCasosAleatorios(true, 11, 150); }

TEST(Reductor, SecuencialIgualQueLiteral) { ProbarCasosAleatorios(false, 22, 200); }

TEST(Reductor, VorazPorBusquedaDeClavesIgualQueLiteral)
{
    // From 25 numbers on the greedy finds candidates by searching keys.
    GeneradorAleatorio g(33);
    for (int i = 0; i < 6; ++i) {
        const int n = 25 + static_cast<int>(g.Entre1Y(3)) - 1, K = 3;
        EstadoTrabajo e = Estado(n, K, 1, i % 2 ? 1.0 : 0.4, g);
        e.Reduccion.Metodo = 1;
        CompararConLiteral(std::move(e), 4, "n=" + std::to_string(n));
        if (HasFatalFailure()) return;
    }
}

TEST(Reductor, SecuencialConMuchosNumerosIgualQueLiteral)
{
    // Large n: the rank space is too big for a bit set, so only the list of
    // pending targets is used; the systems must not change.
    GeneradorAleatorio g(44);
    for (int i = 0; i < 4; ++i) {
        EstadoTrabajo e = Estado(60 + i * 7, 4, 1 + i % 3, 1.0, g, 90);
        // keep a thin, scattered share of the combinations
        MatrizApuestas pocas(400, 4);
        for (std::size_t r = 1; r <= 400; ++r)
            for (int c = 1; c <= 4; ++c) pocas(r, c) = e.ApuestasCondicionadas((r * 7919) % e.ApuestasCondicionadas.Filas() + 1, c);
        e.ApuestasCondicionadas = pocas;
        e.SinFiltrar = FALSO;
        e.Reduccion.Metodo = 0;
        CompararConLiteral(std::move(e), 3, "grande " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

TEST(Reductor, ApuestasRepetidasSeReducenUnaVez)
{
    // An imported base can hold the same bet twice, in any column order.
    GeneradorAleatorio g(5);
    EstadoTrabajo e = Estado(9, 4, 1, 1.0, g);
    const auto original = e.ApuestasCondicionadas;
    MatrizApuestas conRepetidas(original.Filas() + 20, 4);
    for (std::size_t r = 1; r <= original.Filas(); ++r)
        for (int c = 1; c <= 4; ++c) conRepetidas(r, c) = original(r, c);
    for (std::size_t r = 1; r <= 20; ++r)
        for (int c = 1; c <= 4; ++c) conRepetidas(original.Filas() + r, c) = original(r * 3, 5 - c);
    e.ApuestasCondicionadas = conRepetidas;
    e.SinFiltrar = FALSO;
    PrepararReduccion(e);
    EXPECT_EQ(e.TotalCandidatas, static_cast<int32_t>(original.Filas()));
    for (const int metodo : {0, 1}) {
        EstadoTrabajo copia = e;
        copia.Reduccion.Metodo = static_cast<int16_t>(metodo);
        AnfitrionPrueba anfitrion(copia, 3);
        Reducir(copia, anfitrion);
        ASSERT_FALSE(anfitrion.sistemas.empty());
        EXPECT_EQ(ContarObjetivosSinCubrir(copia.Apuestas, Objetivos(copia), 3), 0);
    }
    CompararConLiteral(e, 5, "repetidas");
}

TEST(Reductor, MismasOpcionesMismosSistemas)
{
    GeneradorAleatorio g(8);
    const EstadoTrabajo base = Estado(14, 5, 1, 1.0, g);
    std::vector<MatrizApuestas> primera;
    for (int vez = 0; vez < 2; ++vez) {
        EstadoTrabajo e = base;
        PrepararReduccion(e);
        AnfitrionPrueba anfitrion(e, 6);
        Reducir(e, anfitrion);
        if (vez == 0) primera = anfitrion.sistemas;
        else EXPECT_EQ(anfitrion.sistemas, primera);
    }
}

TEST(Reductor, DetenerConservaElMejorDeLosCiclosTerminados)
{
    GeneradorAleatorio g(9);
    EstadoTrabajo base = Estado(12, 5, 1, 1.0, g);
    PrepararReduccion(base);
    EstadoTrabajo e = base;
    AnfitrionPrueba completo(e, 10);
    Reducir(e, completo);

    // Stop somewhere inside a later cycle: the best of the ended cycles stays.
    EstadoTrabajo d = base;
    AnfitrionPrueba parado(d, 0);
    parado.pararEnLlamada_ = 300;
    const auto r = Reducir(d, parado);
    EXPECT_TRUE(r.Detenida);
    ASSERT_FALSE(parado.sistemas.empty());
    EXPECT_EQ(d.Apuestas, parado.sistemas.back());
    ASSERT_LE(parado.sistemas.size(), completo.sistemas.size());
    for (std::size_t i = 0; i < parado.sistemas.size(); ++i) EXPECT_EQ(parado.sistemas[i], completo.sistemas[i]);
    EXPECT_EQ(ContarObjetivosSinCubrir(d.Apuestas, Objetivos(d), 4), 0);
}

TEST(Reductor, DetenerAntesDelPrimerSistemaNoTocaApuestas)
{
    GeneradorAleatorio g(10);
    EstadoTrabajo e = Estado(12, 5, 2, 0.5, g);
    e.Apuestas.Redimensionar(1, 5);
    e.Apuestas(1, 1) = 77;
    const auto antes = e.Apuestas;
    PrepararReduccion(e);
    AnfitrionPrueba anfitrion(e);
    anfitrion.pararEnLlamada_ = 1; // during the initial scores
    const auto r = Reducir(e, anfitrion);
    EXPECT_TRUE(r.Detenida);
    EXPECT_EQ(r.Ciclos, 0);
    EXPECT_EQ(e.Apuestas, antes);
}

TEST(Reductor, CorrigeOpcionesFueraDeRango)
{
    GeneradorAleatorio g(12);
    EstadoTrabajo e = Estado(8, 5, 1, 1.0, g);
    e.Reduccion.Porcentaje = 0;
    e.Reduccion.NuApuestas = 0;
    e.Reduccion.ApuestasExactas = 1; // K = 5: switched off
    PrepararReduccion(e);
    AnfitrionPrueba anfitrion(e, 2);
    const auto r = Reducir(e, anfitrion);
    EXPECT_EQ(e.Reduccion.Porcentaje, 100);
    EXPECT_EQ(e.Reduccion.NuApuestas, 1);
    EXPECT_EQ(e.Reduccion.ApuestasExactas, 0);
    EXPECT_FALSE(r.Ajustada);
    e.Reduccion.Porcentaje = 150;
    Reducir(e, anfitrion);
    EXPECT_EQ(e.Reduccion.Porcentaje, 100);
}

TEST(Reductor, GarantiaCompletaTomaTodasLasApuestas)
{
    // Guarantee "(n)": a bet covers only itself, so the system is every bet.
    GeneradorAleatorio g(13);
    for (const int metodo : {0, 1}) {
        EstadoTrabajo e = Estado(9, 4, 0, 0.6, g);
        e.Reduccion.Metodo = static_cast<int16_t>(metodo);
        e.Reduccion.ActivarNumeroApuestas = 1;
        PrepararReduccion(e);
        AnfitrionPrueba anfitrion(e, 3);
        Reducir(e, anfitrion);
        EXPECT_EQ(e.Apuestas.Filas(), e.ApuestasCondicionadas.Filas());
    }
}

TEST(Reductor, SistemaDeUnaApuestaCuentaSuCiclo)
{
    // Every bet within the radius of one: the run ends at once on a system
    // of one bet, and that cycle counts (so an exact-bets adjustment follows).
    GeneradorAleatorio g(14);
    for (const int metodo : {0, 1}) {
        EstadoTrabajo e = Estado(7, 6, 1, 1.0, g);
        e.Reduccion.Metodo = static_cast<int16_t>(metodo);
        PrepararReduccion(e);
        AnfitrionPrueba anfitrion(e);
        const auto r = Reducir(e, anfitrion);
        EXPECT_EQ(e.Apuestas.Filas(), 1u);
        EXPECT_EQ(r.Ciclos, 1);
    }
}

TEST(Reductor, BarajarOrdenEsReproducible)
{
    GeneradorAleatorio g;
    std::vector<int32_t> a(101), b(101);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    BarajarOrden(a, 100, 3, false, g);
    BarajarOrden(b, 100, 3, false, g);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[0], 0);
    std::vector<int32_t> c = a;
    std::sort(c.begin(), c.end());
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(c[i], i);
    // the system's swap formula, drawn by hand
    std::vector<int32_t> d(11);
    std::iota(d.begin(), d.end(), 0);
    std::vector<int32_t> esperado = d;
    GeneradorAleatorio h(1234 + 2);
    for (int i = 1; i <= 10; ++i) std::swap(esperado[i], esperado[static_cast<int>(h.Siguiente() * 10 + 1)]);
    BarajarOrden(d, 10, 2, false, g);
    EXPECT_EQ(d, esperado);
}

TEST(Reductor, VorazConMilesDeCandidatasIgualQueLiteral)
{
    // Thousands of candidates: the pick scan skips whole blocks of positions.
    GeneradorAleatorio g(55);
    const struct { int n, K, t; double quedan; } casos[] = {{16, 6, 1, 1.0}, {17, 6, 1, 0.7}, {15, 7, 2, 0.9}};
    for (const auto& c : casos) {
        EstadoTrabajo e = Estado(c.n, c.K, c.t, c.quedan, g);
        e.Reduccion.Metodo = 1;
        CompararConLiteral(std::move(e), 3, "n=" + std::to_string(c.n));
        if (HasFatalFailure()) return;
    }
}

TEST(Reductor, RangosDeVecinosComoRangoDirecto)
{
    // The prefix-sum ranks of neighbours equal ranks taken from scratch.
    using namespace zephalin::reduccion;
    GeneradorAleatorio g(66);
    for (int caso = 0; caso < 60; ++caso) {
        const int K = static_cast<int>(g.Entre1Y(8)) + 1;
        const int n = K + static_cast<int>(g.Entre1Y(std::min(12, 90 - K)));
        const int s = static_cast<int>(g.Entre1Y(4));
        Mascara v = 0;
        while (ContarBits(v) < K) v |= BitPosicion(static_cast<int>(g.Entre1Y(n)));
        Vecindario vecinos(n, K, s);
        uint64_t cuantos = 0;
        vecinos.ParaCadaConRango(v, [&](Mascara u, uint64_t r) {
            ASSERT_EQ(ContarBits(u), K);
            ASSERT_EQ(r, RangoLex(u, n, K)) << "n=" << n << " K=" << K << " s=" << s;
            ++cuantos;
        });
        EXPECT_EQ(cuantos, TamanoVecindario(n, K, std::min({s, K, n - K})));
    }
    // Past 64 positions the masks use both words.
    Mascara v = BitPosicion(3) | BitPosicion(40) | BitPosicion(66) | BitPosicion(90);
    Vecindario vecinos(90, 4, 2);
    vecinos.ParaCadaConRango(v, [&](Mascara u, uint64_t r) { ASSERT_EQ(r, RangoLex(u, 90, 4)); });
}

TEST(Reductor, MemoriaEstimada)
{
    OpcionesReduccion fast;
    fast.Metodo = 0;
    fast.TipoReduccion = 3;
    const int64_t todas49 = MemoriaReduccion(49, 6, 13983816, fast);
    EXPECT_GT(todas49, 13983816LL * 4);
    EXPECT_LT(todas49, 400LL << 20);
    OpcionesReduccion optimus;
    optimus.TipoReduccion = 2;
    // Optimus at 24 numbers: well under 100 MB, with no table sized 2^n.
    EXPECT_LT(MemoriaReduccion(24, 6, 134596, optimus), 100LL << 20);
    EXPECT_LT(MemoriaReduccion(24, 6, 1000, optimus), MemoriaReduccion(24, 6, 134596, optimus));
}

TEST(Reductor, VorazConEspacioGrandeIgualQueLiteral)
{
    // 53 or 40 numbers with a few hundred candidates: the rank space is far
    // bigger than the candidates, so they are found by hash.
    const struct { int n, K, t; std::size_t filas; } casos[] = {{53, 6, 1, 300}, {40, 7, 1, 250}, {24, 9, 2, 200}};
    for (const auto& c : casos) {
        EstadoTrabajo e;
        e.TipoK = static_cast<int16_t>(c.K);
        e.TotalNumerosBase = static_cast<int16_t>(c.n);
        e.NumerosBase.resize(c.n + 1);
        for (int p = 0; p <= c.n; ++p) e.NumerosBase[p] = static_cast<uint8_t>(p);
        // Clustered bets (random subsets of the first K + 4 numbers, plus a
        // few scattered ones) so that neighbours exist among the candidates.
        GeneradorAleatorio g(static_cast<uint32_t>(c.n * 100 + c.K));
        std::set<std::vector<uint8_t>> vistas;
        for (int intento = 0; vistas.size() < c.filas; ++intento) {
            std::set<uint8_t> bet;
            const int tope = intento % 3 == 0 ? c.n : c.K + 4;
            while (static_cast<int>(bet.size()) < c.K) bet.insert(static_cast<uint8_t>(g.Entre1Y(tope)));
            vistas.insert(std::vector<uint8_t>(bet.begin(), bet.end()));
        }
        e.ApuestasCondicionadas.Redimensionar(vistas.size(), c.K);
        std::size_t r = 1;
        for (const auto& v : vistas) {
            for (int j = 0; j < c.K; ++j) e.ApuestasCondicionadas(r, j + 1) = v[j];
            ++r;
        }
        e.SinFiltrar = FALSO;
        e.Reduccion.TipoReduccion = static_cast<int16_t>(c.t);
        e.Reduccion.Metodo = 1;
        CompararConLiteral(std::move(e), 4, "n=" + std::to_string(c.n) + " K=" + std::to_string(c.K));
        if (HasFatalFailure()) return;
    }
}

// A host that measures the stretches of a run by the work it does
// (core/Anfitrion.h), notes the work done when the set-up ends (the first
// cycle is prepared) and at the first pick, and stops the run at its first
// pick, or once it has done `pedirParada` items of work (a stop pressed
// then: it is answered at the next yield, `alParar`).
struct AnfitrionTramos : pruebas::TramosPorTrabajo<AnfitrionReduccion> {
    int64_t alPrepararCiclo = -1, alElegir = -1;
    int avances = 0;
    bool PararAhora() override { return ParadaPulsada() || alElegir >= 0; }
    void Avance(long long, long long) override { ++avances; }
    void PreparandoCiclo() override
    {
        if (alPrepararCiclo < 0) alPrepararCiclo = Hecho();
    }
    void Progreso(int32_t, int) override
    {
        if (alElegir < 0) alElegir = Hecho();
    }
};

// The set-up of a large run (masks, ranks, scores, the first shuffle), the
// start of its first cycle, its first pick and the release of its tables
// call the host often, report their progress and take a stop: no stretch
// between two calls is longer than two stretches of the engine's work
// (about two milliseconds), whatever else the machine does. The run counts
// at least the work each phase must do (a pass over the rows for each table
// of the set-up, a swap for each candidate, the neighbours of a filtered
// candidate's score, the tables of the cycle, the neighbourhood of the
// first pick, the release of the tables), so a phase that did its work
// without counting it fails here rather than look short. A stop asked
// during the set-up (after 3, 30 or 60 % of its work) is taken within a
// stretch and ends the run before any cycle, with nothing after it but the
// release of the tables. Both drivers, all candidates and a filtered set
// (the scores are then counted), from the inputs Calcular gives.
TEST(Reductor, SetUpOfALargeRunNeverGoesSilentAndTakesAStop)
{
    const int n = 30, K = 6;
    const int64_t C = static_cast<int64_t>(reduccion::Binomial(n, K));
    const int64_t vecindario = 1 + K * (n - K); // a bet and those one number away
    // Every run here ends on a stop.
    const auto reducir = [](EstadoTrabajo& d, AnfitrionTramos& h) {
        const auto r = Reducir(d, h);
        h.Terminar();
        EXPECT_TRUE(r.Detenida);
        return r;
    };
    for (const int metodo : {1, 0})
        for (const bool filtradas : {false, true}) {
            SCOPED_TRACE(testing::Message() << "metodo=" << metodo << " filtradas=" << filtradas);
            EstadoTrabajo e;
            e.TipoK = K;
            e.TotalNumerosBase = n;
            e.NumerosBase.assign(1, 0);
            for (int x = 1; x <= n; ++x) e.NumerosBase.push_back(static_cast<uint8_t>(x));
            const MatrizApuestas todas = Todas(n, K);
            if (filtradas) { // every bet but those holding both 1 and 2
                std::vector<std::size_t> quedan;
                for (std::size_t r = 1; r <= todas.Filas(); ++r)
                    if (!(todas(r, 1) == 1 && todas(r, 2) == 2)) quedan.push_back(r);
                MatrizApuestas m(quedan.size(), K);
                for (std::size_t i = 0; i < quedan.size(); ++i)
                    for (int c = 1; c <= K; ++c) m(i + 1, c) = todas(quedan[i], c);
                e.ApuestasCondicionadas = std::move(m);
            } else {
                e.ApuestasCondicionadas = todas;
            }
            e.Reduccion.TipoReduccion = 1;
            e.Reduccion.Metodo = metodo;
            const EstadoTrabajo copia = e;
            const auto N = static_cast<int64_t>(e.ApuestasCondicionadas.Filas());

            AnfitrionTramos host;
            host.EmpezarAMedir();
            ASSERT_TRUE(PrepararReduccion(e, &host));
            const int64_t preparada = host.Hecho();
            reducir(e, host);
            ASSERT_GE(host.alElegir, 0);
            ASSERT_GE(host.alPrepararCiclo, 0);
            EXPECT_GT(host.avances, 0);
            EXPECT_LE(host.MayorTramo(), 2 * ELEMENTOS_POR_TRAMO);

            // The rows checked and the visiting order written.
            EXPECT_GE(preparada, 2 * N);
            // The set-up's tables by row and by rank, the initial scores (a
            // filtered candidate's count its neighbours), the first shuffle
            // and the highest score (greedy); the covered bits by rank and
            // the rows' ranks (first-fit).
            const int64_t preparacion = metodo == 1 ? 7 * N + 2 * C + (filtradas ? vecindario * N : 0)
                                                    : 2 * N + C / 64;
            EXPECT_GE(host.alPrepararCiclo - preparada, preparacion);
            // The cycle's tables (the scores and covered flags by rank and
            // the slots in visiting order; the covered bits) and the first
            // pick's neighbourhood.
            const int64_t ciclo = metodo == 1 ? 2 * C + N + 2 * vecindario : C / 64 + vecindario;
            EXPECT_GE(host.alElegir - host.alPrepararCiclo, ciclo);
            // What follows the stop is the release of the tables: the masks
            // and slots by row, the scores and flags by rank (greedy), the
            // covered bits (first-fit); what a table holds below a unit goes
            // uncounted.
            const int64_t tablas = metodo == 1 ? 24 * N + 10 * C : 2 * C / 8;
            EXPECT_GE(host.TrasParada(), tablas / BYTES_LIBERADOS_POR_UNIDAD - 8);

            for (int centesimas : {3, 30, 60}) {
                SCOPED_TRACE(testing::Message() << "stop at " << centesimas << "% of the set-up");
                EstadoTrabajo d = copia;
                PrepararReduccion(d);
                AnfitrionTramos parado;
                parado.pedirParada = (host.alPrepararCiclo - preparada) * centesimas / 100;
                parado.EmpezarAMedir();
                const auto rp = reducir(d, parado);
                EXPECT_EQ(rp.Ciclos, 0);
                EXPECT_EQ(rp.MejorNumeroApuestas, 0);
                EXPECT_LT(parado.alElegir, 0);
                ASSERT_GE(parado.alParar, 0);
                EXPECT_LE(parado.alParar - parado.pedirParada, ELEMENTOS_POR_TRAMO);
                EXPECT_LE(parado.TrasParada(), ELEMENTOS_POR_TRAMO + (48 * N + 10 * C) / BYTES_LIBERADOS_POR_UNIDAD);
            }
        }
}

// A host that throws std::bad_alloc (a window whose repaint runs out of
// memory) from any of its calls on gets its exception back from the
// preparation of C(46, 6) conditioned bets, in order (the visiting order
// only) or not (keys sorted, repeats marked): no destructor calls the host
// while the exception passes (which would end the program), the tables go
// with their own free.
TEST(Reductor, AHostThatThrowsGetsItsExceptionBack)
{
    EstadoTrabajo e;
    e.TipoK = 6;
    GenerarCombinaciones(e.ApuestasCondicionadas, 46, 6);
    for (const bool enOrden : {true, false}) {
        SCOPED_TRACE(enOrden ? "bets in order" : "bets in reverse order");
        if (!enOrden) {
            auto& m = e.ApuestasCondicionadas;
            const std::size_t N = m.Filas();
            for (std::size_t r = 1; r <= N / 2; ++r)
                std::swap_ranges(m.Fila(r).begin(), m.Fila(r).end(), m.Fila(N + 1 - r).begin());
        }
        pruebas::AnfitrionQueLanza<> contar;
        ASSERT_TRUE(PrepararReduccion(e, &contar));
        ASSERT_EQ(e.TotalCandidatas, static_cast<int32_t>(e.ApuestasCondicionadas.Filas()));
        ASSERT_GT(contar.llamadas, 100);
        pruebas::SinTerminarAlLanzar(pruebas::LlamadasRepartidas(contar.llamadas, 3), [&](int64_t desde) {
            pruebas::AnfitrionQueLanza<> host(desde);
            PrepararReduccion(e, &host);
            return false; // the host threw before the end
        });
    }
}

// A bar that would stand still for long says what runs: the set-up's
// progress reaches its end only with the set-up's last step (the first
// shuffle and the highest score included), and before every cycle the host
// hears that the cycle is being prepared, then the shuffle's progress up to
// its end, before the cycle's first pick. Both drivers, two cycles each.
TEST(Reductor, EveryLongStepReportsWhatRunsAndHowFar)
{
    struct Registro : AnfitrionReduccion {
        enum class Fase { Inicio, Analisis, Preparando, Ciclo } fase = Fase::Inicio;
        long long ultimo = -1, total = 1;
        // Progress is a share: a step's parts may count in units of their own.
        bool Retrocede(long long hecho, long long t) const { return ultimo >= 0 && hecho * total < ultimo * t; }
        int preparaciones = 0, cicloSinPreparar = 0, avancesFuera = 0, barajadosCompletos = 0;
        bool analisisCompleto = false, avanceTrasFin = false;
        void Analizando() override { fase = Fase::Analisis; ultimo = -1; }
        void Avance(long long hecho, long long t) override
        {
            if (fase == Fase::Analisis) {
                if (Retrocede(hecho, t) || hecho > t) ++avancesFuera;
                if (analisisCompleto) avanceTrasFin = true; // the bar stood full while work went on
                analisisCompleto = hecho == t;
            } else if (fase == Fase::Preparando) {
                if (Retrocede(hecho, t) || hecho > t) ++avancesFuera;
                if (hecho == t) ++barajadosCompletos;
            }
            ultimo = hecho;
            total = t;
        }
        void PreparandoCiclo() override
        {
            fase = Fase::Preparando;
            ultimo = -1;
            ++preparaciones;
        }
        void Progreso(int32_t, int) override
        {
            if (fase != Fase::Preparando && fase != Fase::Ciclo) ++cicloSinPreparar;
            fase = Fase::Ciclo;
        }
        void CiclosContados(int64_t) override
        {
            if (fase == Fase::Ciclo) fase = Fase::Inicio;
        }
        int64_t LimiteCiclos() const override { return 2; }
    };
    const int n = 20, K = 6;
    for (const int metodo : {1, 0})
        for (const int t : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "metodo=" << metodo << " t=" << t);
            EstadoTrabajo e;
            e.TipoK = K;
            e.TotalNumerosBase = n;
            e.NumerosBase.assign(1, 0);
            for (int x = 1; x <= n; ++x) e.NumerosBase.push_back(static_cast<uint8_t>(x));
            e.ApuestasCondicionadas = Todas(n, K);
            e.Reduccion.TipoReduccion = static_cast<int16_t>(t);
            e.Reduccion.Metodo = static_cast<int16_t>(metodo);
            e.Reduccion.ActivarCiclos = 1;
            e.Reduccion.Porcentaje = 100;
            ASSERT_TRUE(PrepararReduccion(e));
            Registro r;
            const auto resultado = Reducir(e, r);
            EXPECT_EQ(resultado.Ciclos, 2);
            EXPECT_EQ(r.avancesFuera, 0);
            EXPECT_FALSE(r.avanceTrasFin);
            EXPECT_EQ(r.cicloSinPreparar, 0);
            EXPECT_GE(r.preparaciones, 2);
            // The shuffle before the second cycle ran to its end, reported.
            EXPECT_GE(r.barajadosCompletos, 1);
        }
}
