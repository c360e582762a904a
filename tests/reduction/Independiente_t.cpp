// The independent reducer's engine against its literal twin, the checker and
// the cases a player meets.
#include "IndependienteLiteral.h"

#include "core/Combinatoria.h"
#include "core/Comprobador.h"
#include "reduction/Independiente.h"
#include "reduction/IndependienteCobertura.h"
#include "reduction/IndependienteVecindad.h"
#include "reduction/RangoCombinaciones.h"
#include "reduction/TrabajoTablas.h"
#include "AnfitrionQueLanza.h"
#include "TramosPorTrabajo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace zephalin {
namespace {

using independiente::RangoLexicografico;
using independiente::RecorrerVecindad;
using independiente::TamanoVecindad;

// Records every call of the engine, so two runs can be compared step by step;
// answers "stop" from the pararTras-th yield on.
class Registro : public AnfitrionIndependiente {
public:
    explicit Registro(int64_t pararTras = -1) : pararTras_(pararTras) {}
    bool Ceder() override
    {
        ++cedidas_;
        eventos.push_back("C");
        return pararTras_ >= 0 && cedidas_ >= pararTras_;
    }
    void Avance(long long hecho, long long total) override
    {
        eventos.push_back("A" + std::to_string(hecho) + "/" + std::to_string(total));
    }
    // The questions inside a pick come every stretch of its work, not at the
    // fixed points: not recorded, and they never ask for a stop the fixed
    // points have not asked for.
    bool CederDuranteEleccion() override { return pararTras_ >= 0 && cedidas_ >= pararTras_; }
    void Etapa(EtapaIndependiente e) override { eventos.push_back("E" + std::to_string(static_cast<int>(e))); }
    void Eleccion(int32_t n, int pct) override
    {
        eventos.push_back("P" + std::to_string(n) + "(" + std::to_string(pct) + ")");
    }
    void InicioCiclos() override { eventos.push_back("I"); }
    void NumeroCiclo(int64_t c) override { eventos.push_back("N" + std::to_string(c)); }
    void NuevoMejor(int32_t a, int64_t c) override
    {
        eventos.push_back("M" + std::to_string(a) + "@" + std::to_string(c));
    }
    std::vector<std::string> eventos;

private:
    int64_t pararTras_;
    int64_t cedidas_ = 0;
};

std::vector<uint8_t> Numeros(std::initializer_list<int> l)
{
    return std::vector<uint8_t>(l.begin(), l.end());
}

// Every K-subset of `numeros` (or the file's bets) as real numbers.
MatrizApuestas Objetivos(const std::vector<uint8_t>& numeros, int K, const MatrizApuestas* fichero)
{
    if (fichero) return *fichero;
    MatrizApuestas pos;
    GenerarCombinaciones(pos, static_cast<int>(numeros.size()), K);
    for (std::size_t f = 1; f <= pos.Filas(); ++f)
        for (int k = 1; k <= K; ++k) pos(f, k) = numeros[pos(f, k) - 1];
    return pos;
}

int Comunes(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    int n = 0;
    for (uint8_t x : a) n += std::count(b.begin(), b.end(), x) > 0;
    return n;
}

// The system covers at least the wanted share of the targets (checked by
// the independent checker), and each of its bets covers some target that the
// bets before it left uncovered: no bet is idle or repeated.
void ComprobarSistema(const ResultadoIndependiente& r, const std::vector<uint8_t>& numeros,
                      const OpcionesIndependiente& op, const MatrizApuestas* fichero)
{
    if (r.Sistema.Filas() == 0) return;
    const MatrizApuestas objetivos = Objetivos(numeros, op.K, fichero);
    const int64_t N = static_cast<int64_t>(objetivos.Filas());
    const int minimo = op.K - op.TipoReduccion;
    const int64_t sinCubrir = ContarObjetivosSinCubrir(r.Sistema, objetivos, minimo);
    const int pct = std::clamp(op.Porcentaje, 0, 100);
    EXPECT_GE((N - sinCubrir) * 100, static_cast<int64_t>(pct) * N);
    std::vector<uint8_t> cubierto(N + 1, 0);
    for (std::size_t f = 1; f <= r.Sistema.Filas(); ++f) {
        for (int k = 2; k <= op.K; ++k) ASSERT_LT(r.Sistema(f, k - 1), r.Sistema(f, k));
        int nuevos = 0;
        for (int64_t o = 1; o <= N; ++o)
            if (!cubierto[o] && Comunes(r.Sistema.Fila(f), objetivos.Fila(o)) >= minimo) {
                cubierto[o] = 1;
                ++nuevos;
            }
        EXPECT_GT(nuevos, 0) << "bet " << f << " covers nothing new";
    }
}

TEST(IndependienteVecindad, RangosLexicograficosComoLaTablaDeRangos)
{
    for (int K : {5, 6, 8}) {
        for (int V : {K, K + 1, 12, 15}) {
            RangoLexicografico rl;
            rl.Preparar(V, K);
            ASSERT_EQ(rl.Total(), Combinaciones(V, K));
            std::vector<int32_t> tabla;
            CalcularTablaCombinatoria(tabla, K, V);
            MatrizApuestas todas;
            GenerarCombinaciones(todas, V, K);
            for (std::size_t f = 1; f <= todas.Filas(); ++f) {
                const int32_t r = rl.Rango(todas.Fila(f).data());
                ASSERT_EQ(r, static_cast<int32_t>(f - 1));
                ASSERT_EQ(r + 1, ObtenerPosicionCSNTabla(tabla, static_cast<int32_t>(rl.Total()), K, V, todas.Fila(f)));
                uint8_t vuelta[12];
                rl.Posiciones(r, vuelta);
                ASSERT_TRUE(std::equal(vuelta, vuelta + K, todas.Fila(f).begin()));
            }
        }
    }
}

TEST(IndependienteVecindad, RecorreCadaVecinoUnaVezYNadaMas)
{
    GeneradorAleatorio gen(77);
    for (int caso = 0; caso < 300; ++caso) {
        const int K = 5 + static_cast<int>(gen.Entre1Y(4)) - 1; // 5..8
        const int V = K + static_cast<int>(gen.Entre1Y(8));       // K+1..K+8
        const int t = static_cast<int>(gen.Entre1Y(5)) - 1;       // 0..4
        RangoLexicografico rl;
        rl.Preparar(V, K);
        MatrizApuestas todas;
        GenerarCombinaciones(todas, V, K);
        const std::size_t x = static_cast<std::size_t>(gen.Entre1Y(static_cast<int64_t>(todas.Filas())));
        std::multiset<int32_t> vistos;
        RecorrerVecindad(rl, todas.Fila(x).data(), t, [&](int32_t r) { vistos.insert(r); });
        std::multiset<int32_t> esperados;
        for (std::size_t f = 1; f <= todas.Filas(); ++f)
            if (Comunes(todas.Fila(f), todas.Fila(x)) >= K - t) esperados.insert(static_cast<int32_t>(f - 1));
        ASSERT_EQ(vistos, esperados) << "V=" << V << " K=" << K << " t=" << t;
        ASSERT_EQ(static_cast<int64_t>(vistos.size()), TamanoVecindad(V, K, t));
    }
}

TEST(IndependienteVecindad, TamanosDeDiezNumerosConKSeis)
{
    // The initial score of every bet of 10 numbers with K = 6 by guarantee type.
    const int64_t esperado[] = {1, 25, 115, 195, 210};
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(TamanoVecindad(10, 6, t), esperado[t]);
    EXPECT_EQ(TamanoVecindad(90, 5, 3), 1023826);
    EXPECT_EQ(TamanoVecindad(60, 6, 4), 5261635);
}

struct Caso {
    std::vector<uint8_t> numeros;
    MatrizApuestas fichero;
    bool desdeFichero = false;
    OpcionesIndependiente op;
    int64_t pararTras = -1;
};

Caso CasoAleatorio(GeneradorAleatorio& gen)
{
    Caso c;
    c.op.K = 5 + static_cast<int>(gen.Entre1Y(3)) - 1; // 5..7
    const int V = c.op.K + static_cast<int>(gen.Entre1Y(5)); // K+1..K+5
    std::vector<uint8_t> todos(90);
    for (int i = 0; i < 90; ++i) todos[i] = static_cast<uint8_t>(i + 1);
    for (int i = 0; i < V; ++i) std::swap(todos[i], todos[i + gen.Entre1Y(90 - i) - 1]);
    c.numeros.assign(todos.begin(), todos.begin() + V);
    std::sort(c.numeros.begin(), c.numeros.end());
    const int tMax = c.op.K == 5 ? 3 : 4;
    c.op.TipoReduccion = static_cast<int>(gen.Entre1Y(tMax + 1)) - 1;
    c.op.Metodo = gen.Entre1Y(2) == 1 ? MetodoIndependiente::Fast : MetodoIndependiente::Optimus;
    const int64_t p = gen.Entre1Y(10);
    c.op.Porcentaje = p <= 5 ? 100 : (p <= 8 ? static_cast<int>(gen.Entre1Y(101)) - 1 : 100 + static_cast<int>(gen.Entre1Y(899)));
    c.op.Sector = static_cast<int>(gen.Entre1Y(7)) - 1;
    c.op.Factor = static_cast<int>(gen.Entre1Y(30));
    c.op.Pasadas = static_cast<int>(gen.Entre1Y(4)) - 1;
    c.op.CiclosActivos = gen.Entre1Y(5) != 1;
    c.op.MaximoCiclos = gen.Entre1Y(12);
    c.op.ModoAleatorio = gen.Entre1Y(3) == 1;
    c.op.Semilla = static_cast<int32_t>(gen.Entre1Y(9999999));
    if (gen.Entre1Y(6) == 1) c.pararTras = gen.Entre1Y(60);
    c.desdeFichero = gen.Entre1Y(2) == 1;
    if (c.desdeFichero) {
        // A random part of the combinations, in a random order, distinct.
        MatrizApuestas todas = Objetivos(c.numeros, c.op.K, nullptr);
        const std::size_t total = todas.Filas();
        std::vector<std::size_t> filas(total);
        for (std::size_t i = 0; i < total; ++i) filas[i] = i + 1;
        for (std::size_t i = 0; i < total; ++i) std::swap(filas[i], filas[i + gen.Entre1Y(static_cast<int64_t>(total - i)) - 1]);
        const std::size_t n = static_cast<std::size_t>(gen.Entre1Y(static_cast<int64_t>(total)));
        c.fichero.Redimensionar(n, c.op.K);
        for (std::size_t i = 1; i <= n; ++i)
            for (int k = 1; k <= c.op.K; ++k) c.fichero(i, k) = todas(filas[i - 1], k);
        // Only the numbers the bets use are in play, as after an import.
        std::set<uint8_t> usados;
        for (std::size_t i = 1; i <= n; ++i)
            for (int k = 1; k <= c.op.K; ++k) usados.insert(c.fichero(i, k));
        c.numeros.assign(usados.begin(), usados.end());
        if (static_cast<int>(c.numeros.size()) <= c.op.K) c.desdeFichero = false, c.numeros = std::vector<uint8_t>(todos.begin(), todos.begin() + V), std::sort(c.numeros.begin(), c.numeros.end());
    }
    return c;
}

TEST(ReductorIndependiente, IgualQueElLiteralEnCasosAleatorios)
{
    GeneradorAleatorio gen(20240611);
    int sistemas = 0;
    for (int i = 0; i < 400; ++i) {
        Caso c = CasoAleatorio(gen);
        const MatrizApuestas* fichero = c.desdeFichero ? &c.fichero : nullptr;
        const int V = static_cast<int>(c.numeros.size());
        SCOPED_TRACE("caso " + std::to_string(i) + " V=" + std::to_string(V) + " K=" + std::to_string(c.op.K) +
                     " t=" + std::to_string(c.op.TipoReduccion) + " metodo=" +
                     std::to_string(static_cast<int>(c.op.Metodo)) + " fichero=" + std::to_string(c.desdeFichero));
        Registro rapido(c.pararTras), literal(c.pararTras);
        GeneradorAleatorio g1(5), g2(5);
        const ResultadoIndependiente r1 = ReducirIndependiente(c.numeros, fichero, c.op, g1, &rapido);
        pruebas::ReductorIndependienteLiteral lit;
        // A rank space a little larger than C(V, K): the literal's ranks then
        // take the top of it, as with the real capacity.
        const auto capacidad = static_cast<int32_t>(Combinaciones(V + 2, c.op.K));
        const ResultadoIndependiente r2 = lit.Reducir(c.numeros, fichero, c.op, g2, literal, capacidad);
        ASSERT_EQ(static_cast<int>(r1.Estado), static_cast<int>(r2.Estado));
        ASSERT_EQ(r1.Sistema, r2.Sistema);
        ASSERT_EQ(r1.Ciclos, r2.Ciclos);
        ASSERT_EQ(r1.CicloMejor, r2.CicloMejor);
        ASSERT_EQ(rapido.eventos, literal.eventos);
        ASSERT_EQ(g1.Siguiente(), g2.Siguiente()); // the generator is left in the same state
        ComprobarSistema(r1, c.numeros, c.op, fichero);
        sistemas += r1.Sistema.Filas() > 0;
    }
    EXPECT_GT(sistemas, 300);
}

TEST(ReductorIndependiente, ConLaCapacidadRealDelRango)
{
    // K = 5 over 8 numbers, literal ranks over the whole capacity C(90, 5).
    OpcionesIndependiente op;
    op.K = 5;
    op.TipoReduccion = 1;
    op.MaximoCiclos = 1;
    const auto numeros = Numeros({3, 7, 11, 20, 33, 41, 58, 90});
    Registro a, b;
    GeneradorAleatorio g1, g2;
    const auto r1 = ReducirIndependiente(numeros, nullptr, op, g1, &a);
    pruebas::ReductorIndependienteLiteral lit;
    const auto r2 = lit.Reducir(numeros, nullptr, op, g2, b);
    EXPECT_EQ(r1.Sistema, r2.Sistema);
    EXPECT_EQ(a.eventos, b.eventos);
    ComprobarSistema(r1, numeros, op, nullptr);
}

TEST(ReductorIndependiente, DiezNumerosTipoCuatroUnaApuestaEnElPrimerCiclo)
{
    OpcionesIndependiente op;
    op.K = 6;
    op.TipoReduccion = 4;
    const auto numeros = Numeros({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Registro reg;
    GeneradorAleatorio gen;
    const auto r = ReducirIndependiente(numeros, nullptr, op, gen, &reg);
    EXPECT_EQ(r.Estado, EstadoIndependiente::Terminado);
    EXPECT_EQ(r.Apuestas(), 1);
    EXPECT_EQ(r.CicloMejor, 1);
    EXPECT_EQ(r.Ciclos, 1);
    EXPECT_NE(std::find(reg.eventos.begin(), reg.eventos.end(), "P1(100)"), reg.eventos.end());
    EXPECT_NE(std::find(reg.eventos.begin(), reg.eventos.end(), "M1@1"), reg.eventos.end());
}

TEST(ReductorIndependiente, ComprobacionesAntesDeReservarNada)
{
    OpcionesIndependiente op;
    op.K = 6;
    GeneradorAleatorio gen;
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 6; ++i) numeros.push_back(static_cast<uint8_t>(i));
    EXPECT_EQ(ReducirIndependiente(numeros, nullptr, op, gen).Estado, EstadoIndependiente::PocosNumeros);
    for (int i = 7; i <= 61; ++i) numeros.push_back(static_cast<uint8_t>(i));
    const auto r = ReducirIndependiente(numeros, nullptr, op, gen);
    EXPECT_EQ(r.Estado, EstadoIndependiente::DemasiadosNumeros);
    EXPECT_EQ(r.MemoriaNecesaria, 0); // refused before sizing anything
    // K = 12 with all 90 numbers: far beyond 32 bits of candidates, refused the same way.
    op.K = 12;
    for (int i = 62; i <= 90; ++i) numeros.push_back(static_cast<uint8_t>(i));
    EXPECT_EQ(ReducirIndependiente(numeros, nullptr, op, gen).Estado, EstadoIndependiente::DemasiadosNumeros);
}

TEST(ReductorIndependiente, TablaDeCapacidad)
{
    const int vmax[] = {90, 60, 45, 38, 34, 32, 30, 29};
    for (int K = 5; K <= 12; ++K) {
        EXPECT_EQ(VmaxIndependiente(K), vmax[K - 5]);
        EXPECT_EQ(MaxCombinaciones(K, vmax[K - 5]), Combinaciones(vmax[K - 5], K));
        EXPECT_EQ(MaxCombinaciones(K, vmax[K - 5] + 1), 0);
    }
    EXPECT_EQ(MaxCombinaciones(4, 10), 0);
    EXPECT_EQ(MaxCombinaciones(13, 20), 0);
}

TEST(ReductorIndependiente, DiezNumerosConKSeisOcupanPocaMemoria)
{
    EXPECT_LT(MemoriaIndependiente(10, 6, 210, false, MetodoIndependiente::Optimus), 64 * 1024);
    EXPECT_LT(MemoriaIndependiente(10, 6, 210, true, MetodoIndependiente::Optimus), 64 * 1024);
}

TEST(ReductorIndependiente, PorcentajesExtremos)
{
    const auto numeros = Numeros({2, 4, 6, 8, 10, 12, 14, 16, 18});
    OpcionesIndependiente op;
    op.K = 6;
    op.TipoReduccion = 1;
    op.MaximoCiclos = 4;
    GeneradorAleatorio gen;
    op.Porcentaje = 0;
    const auto cero = ReducirIndependiente(numeros, nullptr, op, gen);
    EXPECT_EQ(cero.Apuestas(), 1);
    EXPECT_EQ(cero.Ciclos, 1);
    for (auto metodo : {MetodoIndependiente::Fast, MetodoIndependiente::Optimus}) {
        op.Metodo = metodo;
        op.Porcentaje = 100;
        const auto cien = ReducirIndependiente(numeros, nullptr, op, gen);
        op.Porcentaje = 250; // clamped: the same system as 100
        const auto mas = ReducirIndependiente(numeros, nullptr, op, gen);
        EXPECT_GT(cien.Apuestas(), 1);
        EXPECT_EQ(cien.Sistema, mas.Sistema);
    }
}

TEST(ReductorIndependiente, MismaSemillaMismoSistema)
{
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 12; ++i) numeros.push_back(static_cast<uint8_t>(3 * i));
    OpcionesIndependiente op;
    op.K = 6;
    op.TipoReduccion = 2;
    op.ModoAleatorio = true;
    op.Semilla = 4321;
    op.MaximoCiclos = 6;
    GeneradorAleatorio g1(1), g2(999);
    const auto a = ReducirIndependiente(numeros, nullptr, op, g1);
    const auto b = ReducirIndependiente(numeros, nullptr, op, g2);
    EXPECT_EQ(a.Sistema, b.Sistema);
    EXPECT_EQ(a.CicloMejor, b.CicloMejor);
}

TEST(ReductorIndependiente, PasadasNumeranLosCiclos)
{
    // "Fast" with 3 passes: the first cycle is shown as cycle 4.
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 9; ++i) numeros.push_back(static_cast<uint8_t>(i));
    OpcionesIndependiente op;
    op.K = 6;
    op.Metodo = MetodoIndependiente::Fast;
    op.Pasadas = 3;
    op.CiclosActivos = false;
    Registro reg;
    GeneradorAleatorio gen;
    const auto r = ReducirIndependiente(numeros, nullptr, op, gen, &reg);
    EXPECT_EQ(r.Ciclos, 4);
    EXPECT_EQ(r.CicloMejor, 4);
    EXPECT_NE(std::find(reg.eventos.begin(), reg.eventos.end(), "N3"), reg.eventos.end());
    EXPECT_NE(std::find(reg.eventos.begin(), reg.eventos.end(), "N4"), reg.eventos.end());
}

TEST(ReductorIndependiente, ParadaConservaElMejorDeLosCiclosTerminados)
{
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 11; ++i) numeros.push_back(static_cast<uint8_t>(i));
    OpcionesIndependiente op;
    op.K = 6;
    op.TipoReduccion = 2;
    GeneradorAleatorio gen;
    // Stopped at the first yield: no cycle ended, so no system.
    Registro enseguida(1);
    const auto nada = ReducirIndependiente(numeros, nullptr, op, gen, &enseguida);
    EXPECT_EQ(nada.Estado, EstadoIndependiente::Detenido);
    EXPECT_EQ(nada.Apuestas(), 0);
    // Stopped later: the best of the ended cycles stays, and it covers.
    Registro despues(200);
    const auto algo = ReducirIndependiente(numeros, nullptr, op, gen, &despues);
    EXPECT_EQ(algo.Estado, EstadoIndependiente::Detenido);
    ASSERT_GT(algo.Apuestas(), 0);
    ComprobarSistema(algo, numeros, op, nullptr);
}

TEST(ReductorIndependiente, FicheroSoloCuentaSusApuestas)
{
    // Three bets far apart: each is only its own target.
    MatrizApuestas fichero(3, 5);
    const uint8_t filas[3][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 5; ++k) fichero(f + 1, k + 1) = filas[f][k];
    std::vector<uint8_t> numeros;
    for (int i = 1; i <= 15; ++i) numeros.push_back(static_cast<uint8_t>(i));
    OpcionesIndependiente op;
    op.K = 5;
    op.TipoReduccion = 2;
    op.MaximoCiclos = 3;
    GeneradorAleatorio gen;
    const auto r = ReducirIndependiente(numeros, &fichero, op, gen);
    EXPECT_EQ(r.Apuestas(), 3);
    ComprobarSistema(r, numeros, op, &fichero);
    // A bet with a number outside the ones in play is refused.
    fichero(2, 5) = 40;
    EXPECT_EQ(ReducirIndependiente(numeros, &fichero, op, gen).Estado, EstadoIndependiente::ApuestaNoValida);
}

// A host that measures the silent stretches of a run by the work it does
// (core/Anfitrion.h), records its stages (and the work done when each
// began), its set-up progress and its picks, and stops it at pick
// `eleccionParada` of the first cycle after `ciclosAntes` ended ones, or
// once it has done `pedirParada` units of work (a stop pressed then: it is
// answered at the next yield, `alParar`).
struct AnfitrionTramos : pruebas::TramosPorTrabajo<AnfitrionIndependiente> {
    int64_t ciclosAntes = 0, eleccionParada = 1, terminados = 0;
    int64_t alEmpezarCiclos = -1, alTerminarCiclo = -1, eleccionesPrimerCiclo = 0;
    bool elegida = false, ciclos = false;
    std::vector<EtapaIndependiente> etapas;
    std::vector<int64_t> alEmpezarEtapa;
    std::vector<long long> avances;
    bool PararAhora() override { return ParadaPulsada() || elegida; }
    void Eleccion(int32_t elegidas, int) override
    {
        if (terminados == 0) eleccionesPrimerCiclo = elegidas;
        elegida = elegida || (terminados >= ciclosAntes && elegidas >= eleccionParada);
    }
    void InicioCiclos() override
    {
        ciclos = true;
        alEmpezarCiclos = Hecho();
    }
    void NumeroCiclo(int64_t) override
    {
        if (ciclos && terminados++ == 0) alTerminarCiclo = Hecho();
    }
    void Etapa(EtapaIndependiente e) override
    {
        etapas.push_back(e);
        alEmpezarEtapa.push_back(Hecho());
    }
    void Avance(long long hecho, long long total) override
    {
        EXPECT_LE(hecho, total);
        if (!ciclos) avances.push_back(hecho);
    }
};

std::vector<uint8_t> Primeros(int V)
{
    std::vector<uint8_t> n;
    for (int i = 1; i <= V; ++i) n.push_back(static_cast<uint8_t>(i));
    return n;
}

// Bytes of the tables of a grid run over N candidates: candidate numbers and
// visiting order (N + 1 each, 4 bytes), scores (4) and covered flags (1),
// the scores written once more ("Optimus") or the candidates marked
// ("Fast"), 4 bytes each.
int64_t BytesPreparacionRejilla(int64_t N) { return 4 * (N + 1) * 2 + 4 * N + N + 4 * N; }

// The set-up of a large run (every 5-subset of 49 numbers: 1,906,884
// candidates and their tables), the first picks of "Optimus", the passes of
// "Fast", its first cycle and the work between its cycles, and the release
// of the tables at the end call the host as they go: the set-up shows
// itself as a stage with a moving bar, and no stretch up to the second pick
// ("Optimus") or to the first pick of the second cycle ("Fast"), the
// release included, is longer
// than two stretches of the engine's work (about two milliseconds),
// whatever else the machine does. The run counts at least the work each
// phase must do (the bytes of the tables, a swap for each candidate of a
// pass or a shuffle, the neighbourhoods a pick walks, the release of the
// tables), so a phase that did its work without counting it fails here.
TEST(ReductorIndependiente, LaPreparacionDeUnaEjecucionGrandeCede)
{
    struct Metodo {
        MetodoIndependiente metodo;
        int64_t pasadas, ciclosAntes, eleccion;
    } metodos[] = {{MetodoIndependiente::Optimus, 0, 0, 2}, {MetodoIndependiente::Fast, 2, 1, 1}};
    const int64_t N = Combinaciones(49, 5);
    const int64_t vecindad = 1 + 5 * 44; // a bet and those one number away
    for (const auto& m : metodos) {
        SCOPED_TRACE(testing::Message() << "metodo=" << static_cast<int>(m.metodo));
        OpcionesIndependiente op;
        op.K = 5;
        op.Metodo = m.metodo;
        op.Pasadas = m.pasadas;
        AnfitrionTramos host;
        host.ciclosAntes = m.ciclosAntes;
        host.eleccionParada = m.eleccion;
        GeneradorAleatorio gen;
        host.EmpezarAMedir();
        const auto r = ReducirIndependiente(Primeros(49), nullptr, op, gen, &host);
        host.Terminar();
        ASSERT_EQ(r.Estado, EstadoIndependiente::Detenido);
        ASSERT_TRUE(host.elegida);
        ASSERT_GE(host.etapas.size(), 2u);
        EXPECT_EQ(host.etapas.front(), EtapaIndependiente::Analizando);
        EXPECT_EQ(host.etapas.back(), EtapaIndependiente::Reduciendo);
        EXPECT_GT(host.avances.size(), 10u);
        EXPECT_TRUE(std::is_sorted(host.avances.begin(), host.avances.end()));
        EXPECT_LE(host.MayorTramo(), 2 * ELEMENTOS_POR_TRAMO);

        // The set-up ends where the run names its next stage.
        EXPECT_GE(host.alEmpezarEtapa[1], BytesPreparacionRejilla(N) / BYTES_POR_UNIDAD);
        const int64_t hastaParar = host.Total() - host.TrasParada();
        if (m.metodo == MetodoIndependiente::Optimus) {
            // The scores saved, and the first pick's update: each target of
            // its neighbourhood newly covered lowers its own neighbours.
            EXPECT_GE(hastaParar - host.alEmpezarCiclos, 4 * N / BYTES_POR_UNIDAD + vecindad * (1 + vecindad));
        } else {
            ASSERT_EQ(host.etapas[2], EtapaIndependiente::Posicionando);
            EXPECT_GE(host.alEmpezarCiclos - host.alEmpezarEtapa[2], 2 * N); // the passes
            // Every pick of the first cycle walks its neighbourhood.
            ASSERT_GT(host.eleccionesPrimerCiclo, 0);
            EXPECT_GE(host.alTerminarCiclo - host.alEmpezarCiclos, host.eleccionesPrimerCiclo * vecindad);
            // Between the cycles: the scores back and the order shuffled.
            EXPECT_GE(hastaParar - host.alTerminarCiclo, N + 5 * N / BYTES_POR_UNIDAD);
        }
        // What follows the stop is the release of the tables.
        EXPECT_GE(host.TrasParada(), (BytesPreparacionRejilla(N) - 4 * N) / BYTES_LIBERADOS_POR_UNIDAD);
    }
}

// A stop asked while the tables are set up (after 3, 30 or 60 % of their
// work) is taken within a stretch of the engine's work, and ends the run
// there: no cycle, no system (the window keeps the previous one), and after
// the answer only the release of the tables (at least what was written
// before the stop, at most what they hold) and less than a stretch besides.
TEST(ReductorIndependiente, ParadaDuranteLaPreparacion)
{
    OpcionesIndependiente op;
    op.K = 5;
    const int64_t N = Combinaciones(49, 5);
    AnfitrionTramos entera;
    GeneradorAleatorio gen;
    entera.EmpezarAMedir();
    ReducirIndependiente(Primeros(49), nullptr, op, gen, &entera);
    ASSERT_TRUE(entera.elegida);
    ASSERT_GE(entera.alEmpezarEtapa.size(), 2u);
    const int64_t preparacion = entera.alEmpezarEtapa[1];
    ASSERT_GE(preparacion, BytesPreparacionRejilla(N) / BYTES_POR_UNIDAD);
    for (int centesimas : {3, 30, 60}) {
        SCOPED_TRACE(testing::Message() << "stop at " << centesimas << "% of the set-up");
        AnfitrionTramos host;
        host.pedirParada = preparacion * centesimas / 100;
        host.EmpezarAMedir();
        const auto r = ReducirIndependiente(Primeros(49), nullptr, op, gen, &host);
        host.Terminar();
        EXPECT_EQ(r.Estado, EstadoIndependiente::Detenido);
        EXPECT_EQ(r.Apuestas(), 0);
        EXPECT_EQ(r.Ciclos, 0);
        EXPECT_FALSE(host.ciclos);
        EXPECT_FALSE(host.elegida);
        EXPECT_EQ(host.etapas, std::vector<EtapaIndependiente>{EtapaIndependiente::Analizando});
        ASSERT_GE(host.alParar, 0);
        EXPECT_LE(host.alParar - host.pedirParada, ELEMENTOS_POR_TRAMO);
        EXPECT_GE(host.TrasParada(), host.alParar * BYTES_POR_UNIDAD / BYTES_LIBERADOS_POR_UNIDAD - 1);
        EXPECT_LE(host.TrasParada(), ELEMENTOS_POR_TRAMO + BytesPreparacionRejilla(N) / BYTES_LIBERADOS_POR_UNIDAD);
    }
}

// A host that throws std::bad_alloc (a window whose repaint runs out of
// memory) from any of its calls on gets its exception back, or the run's
// answer when the engine took it for its own lack of memory: 1..46, K = 6,
// "Fast", one cycle, tables of tens of megabytes given back a stretch at a
// time. No destructor calls the host, so none throws while the exception
// passes (which would end the program).
TEST(ReductorIndependiente, UnAnfitrionQueLanzaRecibeSuExcepcion)
{
    OpcionesIndependiente op;
    op.K = 6;
    op.Metodo = MetodoIndependiente::Fast;
    op.CiclosActivos = false;
    const auto numeros = Primeros(46);
    const auto reducir = [&](pruebas::AnfitrionQueLanza<AnfitrionIndependiente>& host) {
        GeneradorAleatorio gen;
        return ReducirIndependiente(numeros, nullptr, op, gen, &host);
    };
    pruebas::AnfitrionQueLanza<AnfitrionIndependiente> contar;
    ASSERT_EQ(reducir(contar).Estado, EstadoIndependiente::Terminado);
    ASSERT_GT(contar.llamadas, 100);
    pruebas::SinTerminarAlLanzar(pruebas::LlamadasRepartidas(contar.llamadas, 3), [&](int64_t desde) {
        pruebas::AnfitrionQueLanza<AnfitrionIndependiente> host(desde);
        return reducir(host).Estado == EstadoIndependiente::SinMemoria;
    });
}

TEST(CoberturaIndependiente, UnaEleccionLargaSePuedeDetener)
{
    // 12 numbers, K = 6, radius 4: the first pick newly covers 262 targets,
    // and each lowers the scores of its 262 neighbours: more than a stretch
    // of work, so the stop question comes once inside its update.
    independiente::Cobertura cob;
    cob.PrepararRejilla(12, 6, 2);
    bool detenido = false;
    ASSERT_TRUE(cob.InicializarPuntuaciones(nullptr, detenido));
    cob.GuardarPuntuaciones();
    int preguntas = 0;
    EXPECT_FALSE(cob.ActualizarCobertura(1, [&] { return ++preguntas > 0; }));
    EXPECT_EQ(preguntas, 1);
    cob.RestaurarPuntuaciones();
    EXPECT_TRUE(cob.ActualizarCobertura(1, [] { return false; }));
}

TEST(QuitarApuestasRepetidas, ConservaLaPrimeraDeCadaUna)
{
    MatrizApuestas m(5, 5);
    const uint8_t filas[5][5] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, {1, 3, 4, 5, 6}};
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k < 5; ++k) m(f + 1, k + 1) = filas[f][k];
    const auto numeros = Numeros({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(QuitarApuestasRepetidas(m, 5, numeros), 2);
    ASSERT_EQ(m.Filas(), 3u);
    EXPECT_EQ(m(1, 1), 1);
    EXPECT_EQ(m(2, 1), 2);
    EXPECT_EQ(m(3, 2), 3);
}

} // namespace
} // namespace zephalin
