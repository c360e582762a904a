// The T-if-M engine against the plain step-by-step run (same systems, cycle
// for cycle) and against the independent checker; the run's endings.
#include "reduction/TsiM.h"
#include "reduction/TsiMSorteos.h"

#include "TramosPorTrabajo.h"
#include "TsiMLiteral.h"
#include "core/Combinatoria.h"
#include "core/Comprobador.h"
#include "core/GeneradorAleatorio.h"
#include "reduction/TrabajoTablas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace zephalin {
namespace {

class Registro : public AnfitrionTsiM {
public:
    bool Ceder() override
    {
        ++cesiones;
        return pararEnCesion > 0 && cesiones >= pararEnCesion;
    }
    void InicioCiclos(int64_t objetivos, int64_t) override { objetivosVistos = objetivos; }
    void NuevaMejor(const MatrizApuestas& sistema, int64_t ciclo) override
    {
        mejores.push_back({ciclo, sistema});
    }
    void CicloTerminado(int64_t ciclos) override { ultimoCiclo = ciclos; }

    int64_t pararEnCesion = 0;
    int64_t cesiones = 0;
    int64_t objetivosVistos = -1;
    int64_t ultimoCiclo = 0;
    std::vector<literal::MejorTsiM> mejores;
};

std::vector<uint8_t> Numeros(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

// Every M-subset of every bet: the targets of a bet file, built here without
// the engine's code.
MatrizApuestas ObjetivosDeFichero(const MatrizApuestas& apuestas, int32_t filas, int M)
{
    std::set<std::vector<uint8_t>> conjunto;
    const int K = apuestas.Columnas();
    for (int32_t f = 1; f <= filas; ++f) {
        for (uint32_t bits = 0; bits < (1u << K); ++bits) {
            if (std::popcount(bits) != M) continue;
            std::vector<uint8_t> s;
            for (int c = 0; c < K; ++c)
                if (bits & (1u << c)) s.push_back(apuestas(f, c + 1));
            conjunto.insert(s);
        }
    }
    MatrizApuestas m(conjunto.size(), M);
    std::size_t f = 0;
    for (const auto& s : conjunto) {
        ++f;
        for (int c = 0; c < M; ++c) m(f, c + 1) = s[c];
    }
    return m;
}

std::string Describir(int n, int K, int T, int M, bool fichero, uint32_t semilla)
{
    return "n=" + std::to_string(n) + " K=" + std::to_string(K) + " T=" + std::to_string(T) +
           " M=" + std::to_string(M) + (fichero ? " fichero" : " directo") + " caso=" + std::to_string(semilla);
}

struct Caso {
    std::vector<uint8_t> numeros;
    MatrizApuestas fichero;
    int32_t filas = 0;
    AjustesTsiM ajustes;
};

// A random small case: direct or file source, any guarantee except T = M = K.
Caso CasoAleatorio(uint32_t semilla, bool fichero)
{
    GeneradorAleatorio g(semilla);
    Caso c;
    auto& a = c.ajustes;
    a.K = static_cast<int>(g.Entre1Y(5)) + 1;                   // 2..6
    a.M = static_cast<int>(g.Entre1Y(a.K));
    a.T = static_cast<int>(g.Entre1Y(a.M));
    if (a.T == a.K) a.T = a.K - 1;
    a.ActivarCiclos = g.Entre1Y(4) != 1;
    a.ModoAleatorio = g.Entre1Y(3) == 1;
    a.Semilla = g.Entre1Y(9999999);
    a.LimiteCiclos = g.Entre1Y(6);
    if (g.Entre1Y(3) == 1) a.EspacioRangosMaximo = 0; // the list-only path
    if (g.Entre1Y(2) == 1) a.PasosParaListar = g.Entre1Y(40) - 1; // lists early in the cycle
    const int tope = a.K + static_cast<int>(g.Entre1Y(fichero ? 10 : 7)) - 1;
    if (!fichero) {
        for (int v = 1; v <= tope; ++v) c.numeros.push_back(static_cast<uint8_t>(v * 7 % 90 + 1));
        std::sort(c.numeros.begin(), c.numeros.end());
        return c;
    }
    c.filas = static_cast<int32_t>(g.Entre1Y(14));
    c.fichero.Redimensionar(static_cast<std::size_t>(c.filas), a.K);
    std::set<int> usados;
    for (int32_t f = 1; f <= c.filas; ++f) {
        if (f > 1 && g.Entre1Y(5) == 1) { // a repeated bet
            const auto otra = static_cast<std::size_t>(g.Entre1Y(f - 1));
            for (int col = 1; col <= a.K; ++col) c.fichero(f, col) = c.fichero(otra, col);
            continue;
        }
        std::vector<int> pool;
        for (int v = 1; v <= tope; ++v) pool.push_back(v * 7 % 90 + 1);
        for (int i = 0; i < a.K; ++i) std::swap(pool[i], pool[static_cast<std::size_t>(g.Entre1Y(tope) - 1)]);
        std::vector<int> bet(pool.begin(), pool.begin() + a.K);
        std::sort(bet.begin(), bet.end());
        for (int col = 1; col <= a.K; ++col) c.fichero(f, col) = static_cast<uint8_t>(bet[col - 1]);
    }
    for (int32_t f = 1; f <= c.filas; ++f)
        for (int col = 1; col <= a.K; ++col) usados.insert(c.fichero(f, col));
    for (int v : usados) c.numeros.push_back(static_cast<uint8_t>(v));
    return c;
}

void CompararConLiteral(const Caso& c, bool fichero, uint32_t semilla)
{
    const auto& a = c.ajustes;
    const int n = static_cast<int>(c.numeros.size());
    SCOPED_TRACE(Describir(n, a.K, a.T, a.M, fichero, semilla));
    Registro registro;
    const ResultadoTsiM r = fichero ? ReducirTsiMFichero(c.numeros, c.fichero, c.filas, a, &registro)
                                    : ReducirTsiM(c.numeros, a, &registro);
    const auto lit = literal::ReducirTsiMLiteral(c.numeros, fichero ? &c.fichero : nullptr, c.filas, a.K, a.T, a.M,
                                                 a.ActivarCiclos, a.ModoAleatorio, a.Semilla,
                                                 a.ActivarCiclos ? a.LimiteCiclos : 1);
    EXPECT_EQ(r.Objetivos, lit.objetivos);
    ASSERT_EQ(registro.mejores.size(), lit.mejores.size());
    for (std::size_t i = 0; i < lit.mejores.size(); ++i) {
        EXPECT_EQ(registro.mejores[i].ciclo, lit.mejores[i].ciclo);
        EXPECT_EQ(registro.mejores[i].sistema, lit.mejores[i].sistema);
    }
    if (r.Fin == FinTsiM::SinSistemaMenor) {
        EXPECT_TRUE(lit.mejores.empty());
        EXPECT_EQ(r.Ciclos, 0);
    } else if (!a.ActivarCiclos) {
        // Some candidate covers two targets, so the first cycle always wins.
        EXPECT_EQ(r.Fin, FinTsiM::PrimerSistema);
        EXPECT_EQ(r.Ciclos, 0);
    } else {
        EXPECT_EQ(r.Fin, FinTsiM::LimiteCiclos);
        EXPECT_EQ(r.Ciclos, lit.ciclos);
    }
    if (!lit.mejores.empty()) {
        EXPECT_EQ(r.Sistema, lit.mejores.back().sistema);
        EXPECT_EQ(r.CicloMejor, lit.mejores.back().ciclo);
    }
    for (const auto& m : registro.mejores) {
        EXPECT_LT(static_cast<int64_t>(m.sistema.Filas()), r.Objetivos);
        if (fichero) {
            EXPECT_EQ(ContarObjetivosSinCubrir(m.sistema, ObjetivosDeFichero(c.fichero, c.filas, a.M), a.T), 0);
        } else {
            EXPECT_TRUE(ComprobarTsiM(m.sistema, c.numeros, a.M, a.T));
        }
    }
}

// The block draws are the system generator's own, whatever the seed, the
// range and the way a run splits them into stretches.
TEST(TsiM, BlockDrawsEqualTheGeneratorsDraws)
{
    const uint32_t semillas[] = {0u, 1u, 1234u, 1235u, 9999999u, 4294967295u};
    const int32_t rangos[] = {1, 2, 7, 593775, 1947792, 2147483646};
    for (uint32_t semilla : semillas) {
        for (int32_t n : rangos) {
            GeneradorAleatorio g(semilla);
            SorteosEnBloque b(semilla);
            std::vector<int32_t> v(700);
            for (std::size_t tanda : {1u, 311u, 623u, 624u, 700u, 5u, 2u}) {
                b.Entre1Y(n, v.data(), tanda);
                for (std::size_t i = 0; i < tanda; ++i) ASSERT_EQ(v[i], g.Entre1Y(n)) << semilla << " " << n;
            }
        }
    }
}

TEST(TsiM, DirectSourceGivesThePlainRunsSystems)
{
    for (uint32_t s = 1; s <= 400; ++s) CompararConLiteral(CasoAleatorio(s, false), false, s);
}

TEST(TsiM, FileSourceGivesThePlainRunsSystems)
{
    for (uint32_t s = 1; s <= 400; ++s) CompararConLiteral(CasoAleatorio(1000 + s, true), true, 1000 + s);
}

// Cases large enough that a cycle switches from the rank bits to the list of
// uncovered targets part-way, and that the set-up lists their candidates
// over more than one stretch (bets of twelve numbers too).
TEST(TsiM, LargerCasesGiveThePlainRunsSystems)
{
    struct Fila { int n, K, T, M; bool ciclos; };
    const Fila filas[] = {{14, 6, 3, 4, true}, {16, 6, 4, 4, true}, {13, 5, 2, 3, true},
                          {15, 6, 5, 5, false}, {12, 6, 3, 6, true}, {18, 6, 3, 3, true},
                          {17, 12, 11, 12, false}};
    uint32_t caso = 0;
    for (const auto& f : filas) {
        Caso c;
        for (int i = 1; i <= f.n; ++i) c.numeros.push_back(static_cast<uint8_t>(i + 30));
        c.ajustes = {.K = f.K, .T = f.T, .M = f.M, .ActivarCiclos = f.ciclos, .LimiteCiclos = 3};
        CompararConLiteral(c, false, ++caso);
        c.ajustes.PasosParaListar = 50;
        CompararConLiteral(c, false, ++caso);
        c.ajustes.EspacioRangosMaximo = 0;
        CompararConLiteral(c, false, ++caso);
    }
}

TEST(TsiM, OpeningSettingsCoverEveryFiveNumbersInsideOneBet)
{
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 12; ++i) numeros.push_back(static_cast<uint8_t>(i * 4));
    AjustesTsiM a; // K 6, 5 si 5
    a.LimiteCiclos = 2;
    const auto r = ReducirTsiM(numeros, a);
    ASSERT_FALSE(r.Sistema.Vacia());
    EXPECT_EQ(r.Objetivos, 792);
    EXPECT_TRUE(ComprobarTsiM(r.Sistema, numeros, 5, 5));
}

TEST(TsiM, SameSeedSameSystemAndRandomModeFollowsTheSeed)
{
    const auto numeros = Numeros({2, 5, 9, 11, 17, 23, 31, 38, 40, 44, 47, 49});
    AjustesTsiM a{.K = 6, .T = 3, .M = 4, .LimiteCiclos = 4};
    EXPECT_EQ(ReducirTsiM(numeros, a).Sistema, ReducirTsiM(numeros, a).Sistema);
    a.ModoAleatorio = true;
    a.Semilla = 777;
    const auto r1 = ReducirTsiM(numeros, a);
    EXPECT_EQ(r1.Sistema, ReducirTsiM(numeros, a).Sistema);
    a.Semilla = 778;
    Registro otro;
    ReducirTsiM(numeros, a, &otro);
    // Seed 778 from cycle 0 repeats seed 777 from cycle 1: the shuffles chain
    // on the previous order, so only the first cycle's seed is comparable.
    EXPECT_FALSE(otro.mejores.empty());
}

TEST(TsiM, CyclesOffEndAtTheFirstSystem)
{
    const auto numeros = Numeros({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Registro registro;
    const auto r = ReducirTsiM(numeros, {.K = 6, .T = 4, .M = 4, .ActivarCiclos = false}, &registro);
    EXPECT_EQ(r.Fin, FinTsiM::PrimerSistema);
    ASSERT_EQ(registro.mejores.size(), 1u);
    EXPECT_EQ(registro.mejores[0].ciclo, 1);
    EXPECT_EQ(r.Ciclos, 0);
    EXPECT_TRUE(ComprobarTsiM(r.Sistema, numeros, 4, 4));
}

// With as many selected numbers as K and M = K there is one target, and one
// bet is never fewer than one target: the run ends at once, cycles on or off,
// instead of cycling for ever.
TEST(TsiM, NoSystemSmallerThanTheTargetsEndsTheRun)
{
    const auto numeros = Numeros({3, 8, 13, 21, 34, 45});
    for (bool ciclos : {true, false}) {
        Registro registro;
        const auto r = ReducirTsiM(numeros, {.K = 6, .T = 4, .M = 6, .ActivarCiclos = ciclos}, &registro);
        EXPECT_EQ(r.Fin, FinTsiM::SinSistemaMenor);
        EXPECT_EQ(r.Objetivos, 1);
        EXPECT_TRUE(r.Sistema.Vacia());
        EXPECT_TRUE(registro.mejores.empty());
    }
    // M below K: the one bet of all the numbers is the system.
    const auto r = ReducirTsiM(numeros, {.K = 6, .T = 3, .M = 4, .ActivarCiclos = false});
    EXPECT_EQ(r.Fin, FinTsiM::PrimerSistema);
    ASSERT_EQ(r.Sistema.Filas(), 1u);
    EXPECT_TRUE(ComprobarTsiM(r.Sistema, numeros, 4, 3));
}

TEST(TsiM, FileBetsThatShareTooLittleHaveNoSmallerSystem)
{
    MatrizApuestas f(3, 4);
    const int bets[3][4] = {{1, 2, 3, 4}, {1, 2, 5, 6}, {3, 4, 5, 6}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) f(r + 1, c + 1) = static_cast<uint8_t>(bets[r][c]);
    const auto numeros = Numeros({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ReducirTsiMFichero(numeros, f, 3, {.K = 4, .T = 3, .M = 4}).Fin, FinTsiM::SinSistemaMenor);
    // Two shared numbers are enough for T = 2: one bet now covers another.
    const auto r = ReducirTsiMFichero(numeros, f, 3, {.K = 4, .T = 2, .M = 4, .ActivarCiclos = false});
    EXPECT_EQ(r.Fin, FinTsiM::PrimerSistema);
    EXPECT_EQ(ContarObjetivosSinCubrir(r.Sistema, f, 2), 0);
}

TEST(TsiM, RepeatedFileBetIsNeverTakenTwice)
{
    MatrizApuestas f(4, 6);
    const int bets[4][6] = {{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) f(r + 1, c + 1) = static_cast<uint8_t>(bets[r][c]);
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 12; ++i) numeros.push_back(static_cast<uint8_t>(i));
    const auto r = ReducirTsiMFichero(numeros, f, 4, {.K = 6, .T = 3, .M = 3, .LimiteCiclos = 20});
    std::set<std::vector<uint8_t>> filas;
    for (std::size_t i = 1; i <= r.Sistema.Filas(); ++i)
        EXPECT_TRUE(filas.insert({r.Sistema.Fila(i).begin(), r.Sistema.Fila(i).end()}).second);
    // Targets are the 3-subsets inside one bet; 3-subsets mixing bets are not.
    EXPECT_EQ(r.Objetivos, 3 * 20 - 2); // {4,5,6} and {7,8,9} lie in two bets each
}

TEST(TsiM, StopKeepsTheBestOfTheEndedCycles)
{
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 14; ++i) numeros.push_back(static_cast<uint8_t>(i));
    const AjustesTsiM a{.K = 6, .T = 3, .M = 4, .LimiteCiclos = 50};
    Registro todo;
    ReducirTsiM(numeros, a, &todo);
    ASSERT_GT(todo.cesiones, 10);
    Registro parcial;
    parcial.pararEnCesion = todo.cesiones / 2;
    const auto r = ReducirTsiM(numeros, a, &parcial);
    EXPECT_EQ(r.Fin, FinTsiM::Detenida);
    ASSERT_FALSE(parcial.mejores.empty());
    EXPECT_EQ(r.Sistema, parcial.mejores.back().sistema);
    EXPECT_LT(r.Ciclos, 50);
    for (std::size_t i = 0; i < parcial.mejores.size(); ++i)
        EXPECT_EQ(parcial.mejores[i].sistema, todo.mejores[i].sistema);
}

TEST(TsiM, SettingUpTheTargetsOfALargeFileCanBeStopped)
{
    const int F = 3000;
    MatrizApuestas f(F, 6);
    GeneradorAleatorio g(5);
    for (int r = 1; r <= F; ++r) {
        std::set<int> bet;
        while (bet.size() < 6) bet.insert(static_cast<int>(g.Entre1Y(40)));
        int c = 0;
        for (int v : bet) f(r, ++c) = static_cast<uint8_t>(v);
    }
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 40; ++i) numeros.push_back(static_cast<uint8_t>(i));
    Registro registro;
    registro.pararEnCesion = 1;
    const auto r = ReducirTsiMFichero(numeros, f, F, {.K = 6, .T = 4, .M = 5}, &registro);
    EXPECT_EQ(r.Fin, FinTsiM::Detenida);
    EXPECT_EQ(registro.objetivosVistos, -1); // stopped before the cycles
    EXPECT_TRUE(r.Sistema.Vacia());

    // Listing the 3,838,380 candidates of 40 numbers can be stopped too, in
    // both ways the direct source keeps its targets (T = M and T < M).
    for (int M : {5, 6}) {
        Registro directo;
        directo.pararEnCesion = 1;
        const auto d = ReducirTsiM(numeros, {.K = 6, .T = 5, .M = M}, &directo);
        EXPECT_EQ(d.Fin, FinTsiM::Detenida);
        EXPECT_EQ(directo.objetivosVistos, -1);
    }
}

// A host that measures the silent stretches of a run by the work it does
// (core/Anfitrion.h), records its stages, how far each went and the work
// done when each began, and stops the run once the first cycle has covered
// something (`hastaCubrir`), or once the run has done `pedirParada` units of
// work (a stop pressed then: it is answered at the next yield, `alParar`).
// It also keeps the stretches that end in a call within a cycle's picks with
// no progress told since the previous one: the calls a candidate's own work
// makes (the listing of the targets left, a long search or list).
struct AnfitrionTramos : pruebas::TramosPorTrabajo<AnfitrionTsiM> {
    int64_t anterior = 0, alEmpezarCiclos = -1;
    bool hastaCubrir = true, cubierto = false, eligiendo = false, progresoDesdeCesion = false;
    std::vector<EtapaTsiM> etapas;
    std::vector<int64_t> alEmpezarEtapa;         // work done when each stage began
    std::vector<std::vector<long long>> avances; // per stage
    std::vector<int64_t> tramosSinProgreso;      // in a cycle's picks
    void Etapa(EtapaTsiM e) override
    {
        etapas.push_back(e);
        alEmpezarEtapa.push_back(Hecho());
        avances.emplace_back();
    }
    void Avance(long long hecho, long long total) override
    {
        EXPECT_LE(hecho, total);
        ASSERT_FALSE(avances.empty());
        avances.back().push_back(hecho);
    }
    bool PararAhora() override
    {
        const int64_t hecho = Hecho();
        if (eligiendo && !progresoDesdeCesion) tramosSinProgreso.push_back(hecho - anterior);
        anterior = hecho;
        progresoDesdeCesion = false;
        return ParadaPulsada() || (hastaCubrir && cubierto);
    }
    void InicioCiclos(int64_t, int64_t) override { alEmpezarCiclos = Hecho(); }
    void Progreso(int32_t elegidas, int64_t cubiertas, int64_t) override
    {
        cubierto = cubierto || cubiertas > 0;
        eligiendo = elegidas > 0;
        progresoDesdeCesion = true;
    }
    void NuevaMejor(const MatrizApuestas&, int64_t) override { eligiendo = false; }
    void CicloTerminado(int64_t) override { eligiendo = false; }
};

std::vector<uint8_t> Primeros(int n)
{
    std::vector<uint8_t> v;
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<uint8_t>(i));
    return v;
}

int64_t Palabras(int64_t bits) { return (bits + 63) / 64; }

// Bytes the set-up of a direct run on n numbers writes: the candidates' rows,
// the visiting order, and the targets with their covered bits (T = M) or
// the bits of the covered T-subsets and the table of their rank sums
// (T < M).
int64_t BytesPreparacion(int n, const AjustesTsiM& a)
{
    const int64_t C = Combinaciones(n, a.K);
    int64_t bytes = C * a.K + 4 * (C + 1);
    if (a.T < a.M) return bytes + 8 * Palabras(Combinaciones(n, a.T)) + 13 * 4096 * 8;
    const int64_t J = Combinaciones(n, a.M);
    return bytes + 16 * J + 2 * 8 * Palabras(J);
}

// The most work the release of a direct run's tables (T = M) counts: the
// set-up's tables, the room of the list of targets left and of the bets of a
// cycle.
int64_t BytesTablas(int n, const AjustesTsiM& a)
{
    const int64_t C = Combinaciones(n, a.K), J = Combinaciones(n, a.M);
    return BytesPreparacion(n, a) + 12 + 16 * J + 4 * std::min(C, J);
}

// The set-up of a run over many numbers (every 6-subset of 51 numbers:
// 18,009,460 candidates, and their targets and visiting order), the shuffle
// of the first cycle and the release of the tables at the end call the host
// as they go: no stretch of the run is longer than two stretches of the
// engine's work (about two milliseconds), whatever else the machine does,
// and both stages are named while they run, with their progress moving. The
// run counts at least the work each phase must do (the bytes the set-up
// writes, a swap for every candidate, the covered bits a cycle starts from,
// the release of what the set-up wrote), so a phase that did its work
// without counting it would fail here rather than look short. The phases
// are those of 70 numbers (131 million candidates), at a seventh of the
// memory; both ways the direct source keeps its targets are run (T = M: the
// target table; T < M: covered T-subsets).
TEST(TsiM, TheSetUpOfManyNumbersNeverGoesSilent)
{
    for (int T : {5, 4}) {
        SCOPED_TRACE(testing::Message() << "T=" << T);
        const AjustesTsiM a{.K = 6, .T = T, .M = 5};
        AnfitrionTramos host;
        host.EmpezarAMedir();
        const auto r = ReducirTsiM(Primeros(51), a, &host);
        host.Terminar();
        ASSERT_EQ(r.Fin, FinTsiM::Detenida);
        ASSERT_TRUE(host.cubierto);
        ASSERT_EQ(host.etapas, (std::vector<EtapaTsiM>{EtapaTsiM::Preparando, EtapaTsiM::Reduciendo,
                                                        EtapaTsiM::Barajando, EtapaTsiM::Reduciendo}));
        for (std::size_t e : {0u, 2u}) {
            EXPECT_GT(host.avances[e].size(), 10u);
            EXPECT_TRUE(std::is_sorted(host.avances[e].begin(), host.avances[e].end()));
        }
        EXPECT_LE(host.MayorTramo(), 2 * ELEMENTOS_POR_TRAMO);

        const int64_t C = Combinaciones(51, 6);
        const int64_t preparacion = BytesPreparacion(51, a);
        EXPECT_GE(host.alEmpezarCiclos, preparacion / BYTES_POR_UNIDAD);
        EXPECT_GE(host.alEmpezarEtapa[3] - host.alEmpezarCiclos, C); // the shuffle
        // The cycle starts from its covered bits (T = M) or clears those of
        // its T-subsets (T < M), and visits a candidate at least.
        const int64_t cubiertos = 8 * Palabras(Combinaciones(51, T == 5 ? 5 : 4));
        const int64_t hastaParar = host.Total() - host.TrasParada();
        EXPECT_GE(hastaParar - host.alEmpezarEtapa[3], cubiertos / BYTES_POR_UNIDAD + 1);
        // What follows the stop is the release of the tables the set-up wrote.
        EXPECT_GE(host.TrasParada(), preparacion / BYTES_LIBERADOS_POR_UNIDAD);
    }
}

// The cycles of a guarantee far below M on many numbers (3 if 6 over 45
// numbers: 8,145,060 targets kept as covered 3-subsets) list the targets
// still free once few are left, a walk over the whole space of 6-subsets;
// it calls the host as it goes, and no stretch of three cycles is longer
// than two stretches of the engine's work. The listing ran and counted what
// it walked: each call to the host within a candidate's work (the listing's
// among them) ends a whole stretch of that work, so none is short; the
// shuffles count a swap for each candidate.
TEST(TsiM, ListingTheTargetsLeftInACycleNeverGoesSilent)
{
    AnfitrionTramos host;
    host.hastaCubrir = false;
    host.EmpezarAMedir();
    const auto r = ReducirTsiM(Primeros(45), {.K = 6, .T = 3, .M = 6, .LimiteCiclos = 3}, &host);
    host.Terminar();
    ASSERT_EQ(r.Fin, FinTsiM::LimiteCiclos);
    EXPECT_LE(host.MayorTramo(), 2 * ELEMENTOS_POR_TRAMO);
    ASSERT_FALSE(host.tramosSinProgreso.empty());
    EXPECT_GE(*std::min_element(host.tramosSinProgreso.begin(), host.tramosSinProgreso.end()), ELEMENTOS_POR_TRAMO);
    EXPECT_GE(host.Total() - host.alEmpezarCiclos, 3 * Combinaciones(45, 6));
}

// A stop pressed at any moment of that set-up (after 3, 30 or 60 % of its
// work) is taken within a stretch of the engine's work, and what follows is
// only the release of the tables: no cycle, no system, and the work after
// the answer is that release (at most what the run's tables hold, at least
// what the set-up wrote before the stop) and less than a stretch besides.
TEST(TsiM, AStopDuringTheSetUpOfManyNumbersEndsTheRunAtOnce)
{
    const AjustesTsiM a{.K = 6, .T = 5, .M = 5};
    AnfitrionTramos entera;
    entera.EmpezarAMedir();
    ReducirTsiM(Primeros(51), a, &entera);
    entera.Terminar();
    ASSERT_TRUE(entera.cubierto);
    const int64_t preparacion = entera.alEmpezarCiclos;
    ASSERT_GE(preparacion, BytesPreparacion(51, a) / BYTES_POR_UNIDAD);
    for (int centesimas : {3, 30, 60}) {
        SCOPED_TRACE(testing::Message() << "stop at " << centesimas << "% of the set-up");
        AnfitrionTramos host;
        host.hastaCubrir = false;
        host.pedirParada = preparacion * centesimas / 100;
        host.EmpezarAMedir();
        const auto r = ReducirTsiM(Primeros(51), a, &host);
        host.Terminar();
        EXPECT_EQ(r.Fin, FinTsiM::Detenida);
        EXPECT_TRUE(r.Sistema.Vacia());
        EXPECT_EQ(r.Ciclos, 0);
        ASSERT_GE(host.alParar, 0);
        ASSERT_FALSE(host.etapas.empty());
        EXPECT_EQ(host.etapas.front(), EtapaTsiM::Preparando);
        EXPECT_EQ(host.alEmpezarCiclos, -1);
        EXPECT_LE(host.alParar - host.pedirParada, ELEMENTOS_POR_TRAMO);
        EXPECT_GE(host.TrasParada(), host.alParar * BYTES_POR_UNIDAD / BYTES_LIBERADOS_POR_UNIDAD - 1);
        EXPECT_LE(host.TrasParada(), ELEMENTOS_POR_TRAMO + BytesTablas(51, a) / BYTES_LIBERADOS_POR_UNIDAD);
    }
}

// A cycle that finds a new best on many numbers writes out a system of
// hundreds of thousands of rows read from all over the candidate table
// (every 6-subset of 40 numbers, 5 if 5): the host is called as it goes. A
// stop asked then, whether the host keeps answering it or says it once,
// keeps that system and ends the run before another cycle.
TEST(TsiM, WritingOutALargeNewBestCallsTheHost)
{
    struct Host : AnfitrionTsiM {
        int64_t cesiones = 0, alUltimoProgreso = 0, alMejor = -1, pararEn = -1;
        bool unaVez = false;
        std::vector<MatrizApuestas> mejores;
        bool Ceder() override
        {
            ++cesiones;
            return pararEn > 0 && (unaVez ? cesiones == pararEn : cesiones >= pararEn);
        }
        void Progreso(int32_t, int64_t, int64_t) override
        {
            if (mejores.empty()) alUltimoProgreso = cesiones;
        }
        void NuevaMejor(const MatrizApuestas& s, int64_t) override
        {
            if (mejores.empty()) alMejor = cesiones;
            mejores.push_back(s);
        }
    };
    const AjustesTsiM a{.K = 6, .T = 5, .M = 5, .LimiteCiclos = 2};
    Host entera;
    const auto r = ReducirTsiM(Primeros(40), a, &entera);
    ASSERT_EQ(r.Fin, FinTsiM::LimiteCiclos);
    ASSERT_FALSE(entera.mejores.empty());
    const std::size_t filas = entera.mejores.front().Filas();
    ASSERT_GT(filas, 100000u);
    EXPECT_GE(entera.alMejor - entera.alUltimoProgreso, static_cast<int64_t>(filas / 25000));

    for (bool unaVez : {false, true}) {
        SCOPED_TRACE(testing::Message() << "stop said once: " << unaVez);
        Host parada;
        parada.pararEn = (entera.alUltimoProgreso + entera.alMejor) / 2 + 1;
        parada.unaVez = unaVez;
        const auto p = ReducirTsiM(Primeros(40), a, &parada);
        EXPECT_EQ(p.Fin, FinTsiM::Detenida);
        EXPECT_EQ(p.Ciclos, 1);
        ASSERT_EQ(parada.mejores.size(), 1u);
        EXPECT_EQ(p.Sistema, entera.mejores.front());
    }
}

TEST(TsiM, RefusesWhatItCannotRun)
{
    const auto seis = Numeros({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ReducirTsiM(Numeros({1, 2, 3, 4, 5}), {}).Fin, FinTsiM::PocosNumeros);
    EXPECT_EQ(ReducirTsiM(seis, {.K = 6, .T = 5, .M = 4}).Fin, FinTsiM::DatosInvalidos);
    EXPECT_EQ(ReducirTsiM(Numeros({1, 3, 2, 4, 5, 6}), {}).Fin, FinTsiM::DatosInvalidos);
    MatrizApuestas f(1, 6);
    for (int c = 1; c <= 6; ++c) f(1, c) = static_cast<uint8_t>(c + 1); // 7 is not selected
    EXPECT_EQ(ReducirTsiMFichero(seis, f, 1, {}).Fin, FinTsiM::DatosInvalidos);
    EXPECT_EQ(ReducirTsiMFichero(seis, f, 0, {}).Fin, FinTsiM::PocosNumeros);

    std::vector<uint8_t> muchos;
    for (int i = 1; i <= 60; ++i) muchos.push_back(static_cast<uint8_t>(i));
    const auto r = ReducirTsiM(muchos, {.K = 6, .T = 3, .M = 6, .MemoriaMaxima = 1 << 20});
    EXPECT_EQ(r.Fin, FinTsiM::MemoriaInsuficiente);
    EXPECT_GT(r.MemoriaNecesaria, 1 << 20);
}

} // namespace
} // namespace zephalin
