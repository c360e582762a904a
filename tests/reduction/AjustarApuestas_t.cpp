#include "reduction/Reductor.h"

#include "core/Combinatoria.h"
#include "core/Comprobador.h"
#include "reduction/TrabajoTablas.h"
#include "TramosSilenciosos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zephalin;

namespace {

using Apuesta = std::array<uint8_t, 6>;

// Conditioned bets: the 6-subsets of 9 numbers spread over 1..49 (84 bets).
EstadoTrabajo EstadoSeisDeNueve()
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.TotalNumerosBase = 9;
    e.NumerosBase = {0, 3, 8, 11, 17, 25, 30, 38, 44, 49};
    std::vector<Apuesta> filas;
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            for (int c = b + 1; c <= 9; ++c)
                for (int d = c + 1; d <= 9; ++d)
                    for (int f = d + 1; f <= 9; ++f)
                        for (int h = f + 1; h <= 9; ++h) filas.push_back({uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d), uint8_t(f), uint8_t(h)});
    e.ApuestasCondicionadas.Redimensionar(filas.size(), 6);
    for (std::size_t r = 0; r < filas.size(); ++r)
        for (int c = 0; c < 6; ++c) e.ApuestasCondicionadas(r + 1, c + 1) = filas[r][c];
    return e;
}

Apuesta Reales(const EstadoTrabajo& e, std::size_t fila)
{
    Apuesta a{};
    for (int c = 0; c < 6; ++c) a[c] = e.NumerosBase[e.ApuestasCondicionadas(fila, c + 1)];
    return a;
}

Apuesta Fila(const MatrizApuestas& m, std::size_t r)
{
    Apuesta a{};
    std::copy(m.Fila(r).begin(), m.Fila(r).end(), a.begin());
    return a;
}

// A system of the first `cuantas` conditioned bets, in real numbers.
void Sistema(EstadoTrabajo& e, std::size_t cuantas)
{
    e.Apuestas.Redimensionar(cuantas, 6);
    for (std::size_t r = 1; r <= cuantas; ++r) {
        const auto a = Reales(e, r * 3);
        std::copy(a.begin(), a.end(), e.Apuestas.Fila(r).begin());
    }
}

// FNV-1a over every number of rows 1..Filas, row by row: a padding's whole
// content and order in one figure.
uint64_t Huella(const MatrizApuestas& m)
{
    uint64_t h = 1469598103934665603ULL;
    for (std::size_t r = 1; r <= m.Filas(); ++r)
        for (int c = 1; c <= m.Columnas(); ++c) {
            h ^= m(r, c);
            h *= 1099511628211ULL;
        }
    return h;
}

// Conditioned bets: every 6-subset of 12 numbers over 1..49 (924 bets).
EstadoTrabajo EstadoSeisDeDoce()
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.TotalNumerosBase = 12;
    e.NumerosBase = {0, 1, 5, 9, 13, 17, 21, 26, 30, 34, 38, 44, 49};
    GenerarCombinaciones(e.ApuestasCondicionadas, 12, 6);
    return e;
}

} // namespace

// The padding of a game of numbers up to 49 as it has always been: these
// rows and figures were taken from the adjustment before it learnt other
// fields, so every system padded in 1..49 keeps the same bets in the same rows.
TEST(AjustarApuestas, RellenoDeSeisDe49FijadoFilaAFila)
{
    {
        EstadoTrabajo e = EstadoSeisDeNueve();
        Sistema(e, 20);
        e.Reduccion.NuApuestas = 25;
        AjustarApuestas(e);
        ASSERT_EQ(e.Apuestas.Filas(), 25u);
        const Apuesta anadidas[] = {{3, 8, 11, 17, 38, 44}, {8, 17, 25, 30, 38, 44}, {8, 11, 17, 30, 44, 49},
                                    {8, 25, 30, 38, 44, 49}, {3, 11, 17, 25, 44, 49}};
        for (std::size_t r = 21; r <= 25; ++r) EXPECT_EQ(Fila(e.Apuestas, r), anadidas[r - 21]) << r;
        EXPECT_EQ(Huella(e.Apuestas), 2589479074837917473ULL);
    }
    // 40 bets of 924 padded part of the way and to the whole conditioned set.
    const struct {
        int W;
        uint64_t huella;
    } casos[] = {{300, 1379642095433969497ULL}, {924, 14087135478779065191ULL}};
    for (const auto& caso : casos) {
        EstadoTrabajo e = EstadoSeisDeDoce();
        e.Apuestas.Redimensionar(40, 6);
        for (std::size_t r = 1; r <= 40; ++r)
            for (int c = 1; c <= 6; ++c) e.Apuestas(r, c) = e.NumerosBase[e.ApuestasCondicionadas(r * 23, c)];
        e.Reduccion.NuApuestas = caso.W;
        AjustarApuestas(e);
        ASSERT_EQ(e.Apuestas.Filas(), static_cast<std::size_t>(caso.W));
        EXPECT_EQ(Fila(e.Apuestas, 41), (Apuesta{1, 5, 13, 26, 34, 38})) << caso.W;
        EXPECT_EQ(Huella(e.Apuestas), caso.huella) << caso.W;
    }
}

TEST(AjustarApuestas, IgualOCortar)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    Sistema(e, 20);
    const auto antes = e.Apuestas;
    e.Reduccion.NuApuestas = 20;
    EXPECT_EQ(AjustarApuestas(e).Fin, FinAjuste::Exacto);
    EXPECT_EQ(e.Apuestas, antes);
    e.Reduccion.NuApuestas = 15;
    EXPECT_EQ(AjustarApuestas(e).Fin, FinAjuste::Exacto);
    ASSERT_EQ(e.Apuestas.Filas(), 15u);
    for (std::size_t r = 1; r <= 15; ++r) EXPECT_EQ(Fila(e.Apuestas, r), Fila(antes, r));
}

TEST(AjustarApuestas, RellenaConCondicionadasNuevasYReproducibles)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    Sistema(e, 20);
    const auto antes = e.Apuestas;
    e.Reduccion.NuApuestas = 25;
    EstadoTrabajo otra = e;
    ASSERT_EQ(AjustarApuestas(e).Fin, FinAjuste::Exacto);
    ASSERT_EQ(e.Apuestas.Filas(), 25u);
    std::set<Apuesta> condicionadas, vistas;
    for (std::size_t r = 1; r <= e.ApuestasCondicionadas.Filas(); ++r) condicionadas.insert(Reales(e, r));
    for (std::size_t r = 1; r <= 25; ++r) {
        const auto a = Fila(e.Apuestas, r);
        if (r <= 20) {
            EXPECT_EQ(a, Fila(antes, r));
        }
        EXPECT_TRUE(condicionadas.count(a)) << r;
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
        EXPECT_TRUE(vistas.insert(a).second) << "repeated bet in row " << r;
    }
    ASSERT_EQ(AjustarApuestas(otra).Fin, FinAjuste::Exacto);
    EXPECT_EQ(otra.Apuestas, e.Apuestas);
}

TEST(AjustarApuestas, RellenarHastaElConjuntoCondicionadoEntero)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    Sistema(e, 10);
    e.Reduccion.NuApuestas = 84;
    ASSERT_EQ(AjustarApuestas(e).Fin, FinAjuste::Exacto);
    ASSERT_EQ(e.Apuestas.Filas(), 84u);
    std::set<Apuesta> todas;
    for (std::size_t r = 1; r <= 84; ++r) todas.insert(Fila(e.Apuestas, r));
    EXPECT_EQ(todas.size(), 84u);
    // Asked for more than exist (a conditioned bet held twice): no empty
    // rows, and the caller hears how many there are of how many asked.
    Sistema(e, 10);
    e.Reduccion.NuApuestas = 90;
    const ResultadoAjuste r = AjustarApuestas(e);
    EXPECT_EQ(r.Fin, FinAjuste::FaltanCondicionadas);
    EXPECT_EQ(r.Apuestas, 84);
    EXPECT_EQ(r.Pedidas, 90);
    EXPECT_EQ(e.Apuestas.Filas(), 84u);
    for (std::size_t r = 1; r <= e.Apuestas.Filas(); ++r) EXPECT_NE(e.Apuestas(r, 1), 0);
}

// A number above 49 in a free game of 90 numbers: padding would rank
// C(90, 6) combinations, more than the tables may take. The system stays as
// it was and the caller hears both counts and the memory.
TEST(AjustarApuestas, CampoDe90NoSeRellenaYLoDice)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    e.NumerosSeleccionables = 90;
    e.NumerosBase[9] = 50;
    Sistema(e, 5);
    const auto antes = e.Apuestas;
    e.Reduccion.NuApuestas = 8;
    const ResultadoAjuste r = AjustarApuestas(e);
    EXPECT_EQ(r.Fin, FinAjuste::SinMemoria);
    EXPECT_EQ(r.Apuestas, 5);
    EXPECT_EQ(r.Pedidas, 8);
    EXPECT_EQ(r.Campo, 90);
    EXPECT_EQ(r.MemoriaNecesaria, 5 * (int64_t{622'614'630} + 1));
    EXPECT_EQ(r.MemoriaDisponible, MEMORIA_MAXIMA_AJUSTE);
    EXPECT_EQ(e.Apuestas, antes);
}

TEST(AjustarApuestas, ReducirConApuestasExactas)
{
    for (const int metodo : {0, 1}) {
        EstadoTrabajo e = EstadoSeisDeNueve();
        e.Reduccion.TipoReduccion = 2;
        e.Reduccion.Metodo = static_cast<int16_t>(metodo);
        e.Reduccion.ActivarNumeroApuestas = 1;
        e.Reduccion.ApuestasExactas = 1;
        e.Reduccion.NuApuestas = 30;
        PrepararReduccion(e);
        struct : AnfitrionReduccion {
            int64_t LimiteCiclos() const override { return 3; }
        } anfitrion;
        const auto r = Reducir(e, anfitrion);
        EXPECT_TRUE(r.Ajustada);
        EXPECT_EQ(e.Apuestas.Filas(), 30u);
        EXPECT_EQ(r.MejorNumeroApuestas, 30);
    }
}

namespace {

// A game of `campo` numbers with `numeros` selected (ascending) and every
// 6-subset of them conditioned, as Calcular leaves it; the system holds the
// conditioned bets of rows 1, 1 + paso, 1 + 2 paso, ... in real numbers.
EstadoTrabajo EstadoJuego(int campo, const std::vector<uint8_t>& numeros, std::size_t sistema, std::size_t paso)
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.NumerosSeleccionables = static_cast<int16_t>(campo);
    e.TotalNumerosBase = static_cast<int16_t>(numeros.size());
    e.NumerosBase.assign(1, 0);
    e.NumerosBase.insert(e.NumerosBase.end(), numeros.begin(), numeros.end());
    GenerarCombinaciones(e.ApuestasCondicionadas, static_cast<int>(numeros.size()), 6);
    e.Apuestas.Redimensionar(sistema, 6);
    for (std::size_t r = 1; r <= sistema; ++r) {
        const auto a = Reales(e, 1 + (r - 1) * paso);
        std::copy(a.begin(), a.end(), e.Apuestas.Fila(r).begin());
    }
    return e;
}

std::vector<uint8_t> UnoADiezY(uint8_t ultimo) { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ultimo}; }

// Independent check of a padded system, sharing nothing with the
// adjustment: W rows, the system's rows first and unchanged, six ascending
// numbers a row, no bet twice, every added bet a conditioned bet not in the
// system.
::testing::AssertionResult RellenoCorrecto(const EstadoTrabajo& e, const MatrizApuestas& antes, std::size_t W)
{
    const MatrizApuestas& m = e.Apuestas;
    if (m.Filas() != W || m.Columnas() != 6)
        return ::testing::AssertionFailure() << m.Filas() << " rows of " << m.Columnas() << ", wanted " << W << " of 6";
    std::set<Apuesta> condicionadas, sistema, vistas;
    for (std::size_t r = 1; r <= e.ApuestasCondicionadas.Filas(); ++r) {
        Apuesta a = Reales(e, r);
        std::sort(a.begin(), a.end());
        condicionadas.insert(a);
    }
    for (std::size_t r = 1; r <= antes.Filas(); ++r) sistema.insert(Fila(antes, r));
    for (std::size_t r = 1; r <= W; ++r) {
        const Apuesta a = Fila(m, r);
        if (r <= antes.Filas() && a != Fila(antes, r)) return ::testing::AssertionFailure() << "row " << r << " of the system changed";
        if (std::adjacent_find(a.begin(), a.end(), std::greater_equal<>()) != a.end())
            return ::testing::AssertionFailure() << "row " << r << " is not six ascending numbers";
        if (!vistas.insert(a).second) return ::testing::AssertionFailure() << "row " << r << " repeats a bet";
        if (r > antes.Filas() && !condicionadas.count(a)) return ::testing::AssertionFailure() << "row " << r << " is no conditioned bet";
        if (r > antes.Filas() && sistema.count(a)) return ::testing::AssertionFailure() << "row " << r << " was in the system";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// The cut needs no ranking: whatever numbers the game has, a larger system
// keeps its first W bets.
TEST(AjustarApuestas, CortarGuardaLasPrimerasApuestasEnCadaJuego)
{
    const struct {
        const char* juego;
        int campo;
        uint8_t ultimo;
    } juegos[] = {{"6/49", 49, 45}, {"6/59", 59, 55}, {"libre de 90", 90, 88}};
    for (const auto& j : juegos) {
        SCOPED_TRACE(j.juego);
        EstadoTrabajo e = EstadoJuego(j.campo, UnoADiezY(j.ultimo), 8, 57);
        const MatrizApuestas antes = e.Apuestas;
        e.Reduccion.NuApuestas = 3;
        const ResultadoAjuste r = AjustarApuestas(e);
        EXPECT_EQ(r.Fin, FinAjuste::Exacto);
        EXPECT_EQ(r.Apuestas, 3);
        ASSERT_EQ(e.Apuestas.Filas(), 3u);
        for (std::size_t r = 1; r <= 3; ++r) EXPECT_EQ(Fila(e.Apuestas, r), Fila(antes, r)) << r;
    }
}

// A selected number above 49 pads over the game's own numbers: exactly W
// distinct conditioned bets, the system's first, the same on every run. A
// game of more numbers whose selection stays within 1..49 pads as a 6/49 does.
TEST(AjustarApuestas, RellenaSobreLosNumerosDelJuego)
{
    EstadoTrabajo e59 = EstadoJuego(59, UnoADiezY(55), 5, 90);
    const MatrizApuestas antes = e59.Apuestas;
    e59.Reduccion.NuApuestas = 20;
    EstadoTrabajo otra = e59;
    const ResultadoAjuste r = AjustarApuestas(e59);
    EXPECT_EQ(r.Fin, FinAjuste::Exacto);
    EXPECT_EQ(r.Campo, 59);
    EXPECT_TRUE(RellenoCorrecto(e59, antes, 20));
    AjustarApuestas(otra);
    EXPECT_EQ(otra.Apuestas, e59.Apuestas);

    EstadoTrabajo e49 = EstadoJuego(49, UnoADiezY(45), 5, 90);
    EstadoTrabajo hasta49 = EstadoJuego(59, UnoADiezY(45), 5, 90);
    const MatrizApuestas antes49 = e49.Apuestas;
    e49.Reduccion.NuApuestas = hasta49.Reduccion.NuApuestas = 20;
    AjustarApuestas(e49);
    EXPECT_EQ(AjustarApuestas(hasta49).Campo, 49);
    EXPECT_TRUE(RellenoCorrecto(e49, antes49, 20));
    EXPECT_EQ(hasta49.Apuestas, e49.Apuestas);
}

// The adjustment has no stop, but the window repaints throughout: the
// fills, the marks, the shuffle, the system copied and the walk (to near the
// last rank, when every conditioned bet is wanted) call the host a stretch
// at a time, and so does a cut of a large system. No stretch is longer than
// two of the engine's own, counted in its units (an entry of the tables, a
// bet ranked or copied); and the work counted covers what the test reckons:
// the fills, the three passes and half the walk at least (the last of
// hundreds of conditioned bets scattered over the shuffled ranks lies past
// half of them), or every bet the cut keeps.
TEST(AjustarApuestas, RellenarNuncaSeQuedaCallado)
{
    for (const uint8_t ultimo : {uint8_t{45}, uint8_t{55}}) {
        SCOPED_TRACE(int{ultimo});
        EstadoTrabajo e = EstadoJuego(59, UnoADiezY(ultimo), 5, 90);
        e.Reduccion.NuApuestas = static_cast<int32_t>(e.ApuestasCondicionadas.Filas());
        const int64_t rangos = Combinaciones(ultimo <= 49 ? 49 : 59, 6);
        pruebas::TramosSilenciosos<> host;
        host.EmpezarPorTrabajo();
        AjustarApuestas(e, &host);
        host.Terminar();
        ASSERT_EQ(e.Apuestas.Filas(), e.ApuestasCondicionadas.Filas());
        EXPECT_GE(host.Total(), rangos + 3 * rangos + rangos / 2);
        EXPECT_LE(host.MayorTramo(), 2 * AJUSTE_ENTRE_CESIONES);
    }

    // 800,000 bets cut to 700,000: a copy of 4 MB.
    EstadoTrabajo e = EstadoJuego(49, UnoADiezY(45), 0, 1);
    e.Apuestas.Redimensionar(800'000, 6);
    for (std::size_t r = 1; r <= 800'000; ++r) {
        const auto a = Reales(e, 1 + (r - 1) % e.ApuestasCondicionadas.Filas());
        std::copy(a.begin(), a.end(), e.Apuestas.Fila(r).begin());
    }
    const MatrizApuestas antes = e.Apuestas;
    e.Reduccion.NuApuestas = 700'000;
    pruebas::TramosSilenciosos<> host;
    host.EmpezarPorTrabajo();
    EXPECT_EQ(AjustarApuestas(e, &host).Fin, FinAjuste::Exacto);
    host.Terminar();
    ASSERT_EQ(e.Apuestas.Filas(), 700'000u);
    EXPECT_TRUE(std::equal(e.Apuestas.DatosFilas(), e.Apuestas.DatosFilas() + 700'000 * 6, antes.DatosFilas()));
    EXPECT_GE(host.Total(), 700'000);
    EXPECT_LE(host.MayorTramo(), 2 * AJUSTE_ENTRE_CESIONES);
}

// The machine's memory counts too: a 6/59 padding (225 MB of tables) with
// less at hand keeps the system and says how much it needed and had.
TEST(AjustarApuestas, SinMemoriaBastanteConservaElSistema)
{
    EstadoTrabajo e = EstadoJuego(59, UnoADiezY(55), 5, 90);
    const MatrizApuestas antes = e.Apuestas;
    e.Reduccion.NuApuestas = 20;
    const ResultadoAjuste r = AjustarApuestas(e, nullptr, 100 << 20);
    EXPECT_EQ(r.Fin, FinAjuste::SinMemoria);
    EXPECT_EQ(r.Apuestas, 5);
    EXPECT_EQ(r.Pedidas, 20);
    EXPECT_EQ(r.MemoriaNecesaria, MemoriaAjusteApuestas(59));
    EXPECT_EQ(r.MemoriaNecesaria, 5 * (int64_t{45'057'474} + 1));
    EXPECT_EQ(r.MemoriaDisponible, 100 << 20);
    EXPECT_EQ(e.Apuestas, antes);
    // The cut needs no tables at all.
    e.Reduccion.NuApuestas = 2;
    EXPECT_EQ(AjustarApuestas(e, nullptr, 1).Fin, FinAjuste::Exacto);
    EXPECT_EQ(e.Apuestas.Filas(), 2u);
}
