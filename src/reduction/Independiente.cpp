// Drivers of the independent reducer: the run's checks and set-up, then
// cycles of "Optimus" (greedy by score under a cap that steps down, the best
// system's bets moved to the front of the visiting order) or "Fast" (first
// uncovered candidate, whole order reshuffled), each cycle starting from the
// scores saved once. The covering work lives in IndependienteCobertura.
#include "reduction/Independiente.h"

#include "core/Combinatoria.h"
#include "core/VaciarConAvance.h"
#include "reduction/IndependienteCobertura.h"

#include <array>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace zephalin {

namespace {

struct Capacidad {
    int vmax;
    int32_t combinaciones;
};

constexpr std::array<Capacidad, 8> CAPACIDADES{{
    {90, 43949268}, // K = 5
    {60, 50063860},
    {45, 45379620},
    {38, 48903492},
    {34, 52451256},
    {32, 64512240},
    {30, 54627300},
    {29, 51895935}, // K = 12
}};

// Bets looked at or copied between two yields of the look for repeats.
constexpr int64_t FILAS_ENTRE_CESIONES_REPETIDAS = 10000;

// Largest neighbour table kept between cycles.
constexpr int64_t BYTES_VECINOS = int64_t{128} << 20;

AnfitrionIndependiente& AnfitrionNulo()
{
    static AnfitrionIndependiente nulo;
    return nulo;
}

class Ejecucion {
public:
    Ejecucion(independiente::Cobertura& cob, const OpcionesIndependiente& op, GeneradorAleatorio& gen,
              AnfitrionIndependiente& anfitrion)
        : cob_(cob), op_(op), gen_(gen), anf_(anfitrion), N_(cob.N())
    {
        porcentaje_ = op.Porcentaje < 0 ? 0 : (op.Porcentaje > 100 ? 100 : op.Porcentaje);
    }

    void Optimus();
    void Fast();

    bool detenido = false;
    int64_t ciclos = 0;
    int64_t cicloMejor = 0;
    std::vector<int32_t> idsMejor; // the best system, target ids in pick order

private:
    // Polled right after each yield; a stop once seen stays.
    bool Parar()
    {
        if (anf_.Ceder()) detenido = true;
        return detenido;
    }
    int Porcentaje() const { return static_cast<int>(cob_.cubiertas * 100 / N_); }
    // A swap of a shuffle: an entry fetched from anywhere in the visiting order.
    int64_t BytesPorPermutacion() const { return BytesPorAcceso(4 * (int64_t{N_} + 1), 8); }
    // Seeded shuffle of the first n entries of the visiting order.
    void BarajarOrden(int64_t n, TramosTablas& tramos)
    {
        gen_.Sembrar(static_cast<uint32_t>(ciclos + (op_.ModoAleatorio ? op_.Semilla : 1234)));
        auto& orden = cob_.orden;
        tramos.Recorrer(n, BytesPorPermutacion(), [&](int64_t desde, int64_t hasta) {
            for (int64_t i = desde + 1; i <= hasta; ++i) std::swap(orden[i], orden[gen_.Entre1Y(n)]);
        });
    }
    // The work between two cycles (the order reset after a new best, the
    // scores back, the order shuffled) is O(N): on a large run it goes by
    // stretches, and a stop there ends the run with the cycles already
    // ended.
    TramosTablas EntreCiclos(int64_t barajadas, int reordenados)
    {
        TramosTablas tramos = independiente::Tramos(&anf_);
        tramos.Planear(int64_t{9} * N_ + reordenados * cob_.BytesReordenar() +
                       BytesPorPermutacion() * std::max<int64_t>(barajadas, 0));
        return tramos;
    }
    void AplicarPasadas();
    bool OtroCiclo()
    {
        ++ciclosEjecucion_;
        if (!op_.CiclosActivos) return false;
        return op_.MaximoCiclos <= 0 || ciclosEjecucion_ < op_.MaximoCiclos;
    }
    void RegistrarMejor(const std::vector<int32_t>& elegidas)
    {
        idsMejor.clear();
        for (int32_t c : elegidas) idsMejor.push_back(cob_.Id(c));
        SumarTrabajo(static_cast<int64_t>(elegidas.size()));
        mejorNumero_ = static_cast<int32_t>(elegidas.size());
        cicloMejor = ciclos;
        anf_.NuevoMejor(mejorNumero_, ciclos);
    }
    // Asked by a pick every stretch of its work.
    bool PararEleccion() { return anf_.CederDuranteEleccion(); }

    independiente::Cobertura& cob_;
    const OpcionesIndependiente& op_;
    GeneradorAleatorio& gen_;
    AnfitrionIndependiente& anf_;
    const int32_t N_;
    int porcentaje_ = 100;
    int32_t mejorNumero_ = 0;
    int64_t ciclosEjecucion_ = 0;
};

void Ejecucion::Optimus()
{
    // A grid source's scores are set with the tables; a file's are counted
    // here, with a stage of their own.
    TramosTablas tramos = independiente::Tramos(&anf_);
    tramos.Planear(int64_t{4} * N_);
    if (!cob_.SinFiltrar()) {
        const int64_t rangos = Combinaciones(cob_.V(), cob_.K());
        tramos.Planear(5 * rangos + BytesPorAcceso(4 * rangos, 4) * N_);
        anf_.Etapa(EtapaIndependiente::Analizando);
        if (anf_.Ceder()) detenido = true;
        if (!cob_.InicializarPuntuaciones(&anf_, detenido, &tramos)) {
            anf_.NumeroCiclo(0);
            return;
        }
        anf_.Etapa(EtapaIndependiente::Reduciendo);
    }
    const int factor = op_.Factor;
    const int sector = op_.Sector;
    mejorNumero_ = N_ + 1;
    anf_.InicioCiclos();
    const int32_t puntuacionMaxima = cob_.GuardarPuntuaciones(&tramos);
    if (tramos.Detenido()) {
        detenido = true;
        return;
    }
    int32_t tope = puntuacionMaxima;
    const int32_t paso = puntuacionMaxima > 1000 ? 100
                         : puntuacionMaxima > 500 ? 50
                         : puntuacionMaxima > 200 ? 20
                         : puntuacionMaxima > 50  ? 10
                                                  : 1;
    int ciclosEnTope = 0;
    // A pick's scan and update are where a large run and a wide
    // neighbourhood spend their time: the host is asked there too, every
    // stretch of their work.
    const std::function<bool()> parar = [this] { return PararEleccion(); };
    std::vector<int32_t> elegidas;
    for (;;) {
        elegidas.clear();
        cob_.cubiertas = 0;
        cob_.puntuacionObjetivo = puntuacionMaxima;
        cob_.posicionInicio = 1;
        int32_t numeroElegidas = 0;
        for (;;) {
            if (!cob_.SeleccionarMejorApuesta(tope, parar)) {
                detenido = true;
                return; // the cycle under way is dropped
            }
            if (++numeroElegidas >= mejorNumero_) break; // cannot beat the best: abandoned
            elegidas.push_back(cob_.filaElegida);
            const int pct = Porcentaje();
            anf_.Eleccion(numeroElegidas, pct);
            if (Parar()) return; // the cycle under way is dropped
            if (pct >= porcentaje_) break;
            if (!cob_.ActualizarCobertura(cob_.filaElegida, parar)) {
                detenido = true;
                return; // the cycle under way is dropped
            }
        }
        ++ciclos;
        anf_.NumeroCiclo(ciclos);
        if (numeroElegidas < mejorNumero_) {
            RegistrarMejor(elegidas);
            if (numeroElegidas == 1) return;
        }
        const int64_t tramo = tope >= puntuacionMaxima ? N_ / factor - 1 : int64_t{mejorNumero_} - 1;
        const bool nuevoMejor = cicloMejor == ciclos;
        TramosTablas entreCiclos = EntreCiclos(tramo, (nuevoMejor ? 1 : 0) + (ciclosEnTope >= sector ? 1 : 0));
        if (nuevoMejor) {
            cob_.OrdenIdentidad(&entreCiclos);
            cob_.ReordenarCandidatas(idsMejor, &entreCiclos);
        }
        cob_.RestaurarPuntuaciones(&entreCiclos);
        if (++ciclosEnTope > sector) {
            cob_.OrdenIdentidad(&entreCiclos);
            ciclosEnTope = 1;
            if (tope <= 1) {
                tope = puntuacionMaxima;
            } else {
                tope -= paso;
                if (tope < 1) tope = puntuacionMaxima;
            }
        }
        BarajarOrden(tramo, entreCiclos);
        if (entreCiclos.Detenido()) {
            detenido = true;
            return;
        }
        if (!OtroCiclo()) return;
    }
}

void Ejecucion::AplicarPasadas()
{
    const int64_t pasadas = op_.ModoAleatorio || op_.Pasadas < 0 ? 0 : op_.Pasadas;
    ciclos = pasadas;
    if (pasadas <= 0) return;
    anf_.Etapa(EtapaIndependiente::Posicionando);
    auto& orden = cob_.orden;
    // A pass over many candidates is long: the host is also asked every
    // stretch of swaps (a unit each), and a stop there ends the passes as at
    // a fixed point.
    TrabajoDesdeCesion<> permutaciones;
    for (int64_t i = 1; i <= pasadas; ++i) {
        gen_.Sembrar(static_cast<uint32_t>(i + 1234));
        for (int32_t j = 1; j <= N_; ++j) {
            std::swap(orden[j], orden[gen_.Entre1Y(N_)]);
            if (permutaciones.Avanzar(1) && Parar()) return;
        }
        if (i % 2000 == 0) {
            permutaciones.NuevoTramo();
            anf_.NumeroCiclo(i);
            if (Parar()) return;
        }
    }
    permutaciones.Contar();
    anf_.NumeroCiclo(pasadas);
    anf_.Etapa(EtapaIndependiente::Reduciendo);
}

void Ejecucion::Fast()
{
    AplicarPasadas();
    mejorNumero_ = N_ + 1;
    anf_.InicioCiclos();
    TramosTablas tramos = independiente::Tramos(&anf_);
    tramos.Planear(int64_t{4} * N_);
    cob_.GuardarPuntuaciones(&tramos);
    if (tramos.Detenido()) {
        detenido = true;
        return;
    }
    // A scan past many covered candidates asks the host every stretch.
    const std::function<bool()> parar = [this] { return PararEleccion(); };
    std::vector<int32_t> elegidas;
    for (;;) {
        elegidas.clear();
        cob_.cubiertas = 0;
        cob_.posicionInicio = 1;
        cob_.candidatasAgotadas = false;
        int32_t numeroElegidas = 0;
        for (;;) {
            cob_.nuevasCubiertas = 0;
            if (!cob_.SeleccionarSiguienteSinCubrir(parar)) {
                detenido = true;
                return; // the cycle under way is dropped
            }
            if (cob_.candidatasAgotadas) break;
            if (++numeroElegidas >= mejorNumero_) break; // abandoned
            cob_.ActualizarCoberturaRapida(cob_.filaElegida);
            elegidas.push_back(cob_.filaElegida);
            cob_.cubiertas += cob_.nuevasCubiertas;
            const int pct = Porcentaje();
            anf_.Eleccion(numeroElegidas, pct);
            if (Parar()) return;
            if (pct >= porcentaje_) break;
        }
        ++ciclos;
        anf_.NumeroCiclo(ciclos);
        if (numeroElegidas < mejorNumero_) {
            RegistrarMejor(elegidas);
            if (numeroElegidas == 1) return;
        }
        TramosTablas entreCiclos = EntreCiclos(N_, 0);
        cob_.RestaurarPuntuaciones(&entreCiclos);
        BarajarOrden(N_, entreCiclos);
        if (entreCiclos.Detenido()) {
            detenido = true;
            return;
        }
        if (!OtroCiclo()) return;
    }
}

// The run on the tables of `cob`: its checks of the file's bets, the
// set-up, the cycles and the best system in real numbers, into `res`.
void Reducir(independiente::Cobertura& cob, ResultadoIndependiente& res, std::span<const uint8_t> numeros,
             const MatrizApuestas* apuestasFichero, const OpcionesIndependiente& op, GeneradorAleatorio& generador,
             AnfitrionIndependiente& anf, int64_t N)
{
    const int V = static_cast<int>(numeros.size());
    const int K = op.K;
    std::vector<int32_t> idsMejor;
    try {
        // The set-up of the tables, a stretch at a time: the panel shows it
        // as a stage with its bar, and a stop there ends the run with no
        // system, before any cycle.
        const bool optimus = op.Metodo == MetodoIndependiente::Optimus;
        const int64_t bytesVecinos = optimus && op.CiclosActivos && op.MaximoCiclos != 1
                                         ? independiente::Cobertura::BytesVecinos(N, V, K, op.TipoReduccion, BYTES_VECINOS)
                                         : 0;
        TramosTablas preparacion = independiente::Tramos(&anf, true);
        const int64_t recorrerVecinos =
            bytesVecinos > 0 && apuestasFichero
                ? N * independiente::TamanoVecindad(V, K, op.TipoReduccion) * BytesPorAcceso(4 * Combinaciones(V, K), 4)
                : 0;
        preparacion.Planear(independiente::Cobertura::BytesPreparacion(N, Combinaciones(V, K), apuestasFichero != nullptr)
                            + (apuestasFichero ? N * K : 0) + (optimus && apuestasFichero ? 0 : 4 * N) + bytesVecinos
                            + recorrerVecinos);
        if (apuestasFichero) {
            if (apuestasFichero->Columnas() < K) {
                res.Estado = EstadoIndependiente::ApuestaNoValida;
                return;
            }
            std::array<uint8_t, 256> posicion{};
            for (int p = 1; p <= V; ++p) posicion[numeros[p - 1]] = static_cast<uint8_t>(p);
            std::vector<uint8_t> posiciones;
            posiciones.reserve(static_cast<std::size_t>(N) * K);
            bool validas = true;
            preparacion.Recorrer(N, K, [&](int64_t desde, int64_t hasta) {
                for (int64_t i = desde + 1; i <= hasta && validas; ++i) {
                    uint8_t anterior = 0;
                    for (int k = 1; k <= K && validas; ++k) {
                        const uint8_t p = posicion[(*apuestasFichero)(static_cast<std::size_t>(i), k)];
                        validas = p != 0 && p > anterior;
                        posiciones.push_back(p);
                        anterior = p;
                    }
                }
            });
            if (!validas) {
                res.Estado = EstadoIndependiente::ApuestaNoValida;
                return;
            }
            if (!cob.PrepararFichero(V, K, op.TipoReduccion, std::move(posiciones), &preparacion)
                && !preparacion.Detenido()) {
                res.Estado = EstadoIndependiente::ApuestaNoValida;
                return;
            }
        } else {
            cob.PrepararRejilla(V, K, op.TipoReduccion, &preparacion);
        }
        bool detenida = false;
        if (!optimus) cob.MarcarCandidatas(&preparacion);
        else if (cob.SinFiltrar()) cob.InicializarPuntuaciones(&anf, detenida, &preparacion);
        // Every cycle walks each target's neighbourhood once: keep them when
        // the table is small and more than one cycle may run.
        if (bytesVecinos > 0) cob.GuardarVecinos(BYTES_VECINOS, &preparacion);
        if (detenida || preparacion.Detenido()) {
            res.Estado = EstadoIndependiente::Detenido;
            return;
        }

        generador.Sembrar(op.ModoAleatorio ? static_cast<uint32_t>(op.Semilla) : 1234u);
        anf.Etapa(EtapaIndependiente::Reduciendo);
        Ejecucion ej(cob, op, generador, anf);
        try {
            if (op.Metodo == MetodoIndependiente::Optimus) ej.Optimus();
            else ej.Fast();
        } catch (const std::bad_alloc&) {
            res.Estado = EstadoIndependiente::SinMemoria;
        }
        if (res.Estado != EstadoIndependiente::SinMemoria)
            res.Estado = ej.detenido ? EstadoIndependiente::Detenido : EstadoIndependiente::Terminado;
        res.Ciclos = ej.ciclos;
        res.CicloMejor = ej.cicloMejor;
        idsMejor = std::move(ej.idsMejor);
    } catch (const std::bad_alloc&) {
        res.Estado = EstadoIndependiente::SinMemoria;
        return;
    }

    // The best system in real numbers (also after a stop or a failure), a
    // unit a row.
    res.Sistema.Redimensionar(idsMejor.size(), K);
    uint8_t buffer[independiente::K_MAXIMO];
    for (std::size_t f = 0; f < idsMejor.size(); ++f) {
        const uint8_t* x = cob.Posiciones(idsMejor[f], buffer);
        for (int k = 1; k <= K; ++k) res.Sistema(f + 1, k) = numeros[x[k - 1] - 1];
    }
    SumarTrabajo(static_cast<int64_t>(idsMejor.size()));
}

} // namespace

int VmaxIndependiente(int K)
{
    return K >= 5 && K <= 12 ? CAPACIDADES[K - 5].vmax : 0;
}

int32_t MaxCombinaciones(int K, int V)
{
    if (K < 5 || K > 12) return 0;
    const Capacidad& c = CAPACIDADES[K - 5];
    return V <= c.vmax ? c.combinaciones : 0;
}

int64_t MemoriaIndependiente(int V, int K, int64_t N, bool desdeFichero, MetodoIndependiente metodo)
{
    // Per candidate: number and order (4 + 4), score and saved score
    // (4 + 4), covered flag (1). A file adds its positions and the rank map,
    // and "Optimus" counts every rank once more while scoring.
    int64_t bytes = 17 * (N + 1);
    if (desdeFichero) {
        const int64_t rangos = Combinaciones(V, K);
        bytes += N * K + 4 * rangos;
        if (metodo == MetodoIndependiente::Optimus) bytes += 4 * rangos;
    }
    return bytes;
}

ResultadoIndependiente ReducirIndependiente(std::span<const uint8_t> numeros, const MatrizApuestas* apuestasFichero,
                                            const OpcionesIndependiente& op, GeneradorAleatorio& generador,
                                            AnfitrionIndependiente* anfitrion)
{
    ResultadoIndependiente res;
    AnfitrionIndependiente& anf = anfitrion ? *anfitrion : AnfitrionNulo();
    const int V = static_cast<int>(numeros.size());
    const int K = op.K;
    if (V <= K) {
        res.Estado = EstadoIndependiente::PocosNumeros;
        return res;
    }
    // Capacity first: nothing is sized before V is known to fit K's ranks.
    if (MaxCombinaciones(K, V) == 0) {
        res.Estado = EstadoIndependiente::DemasiadosNumeros;
        return res;
    }
    if (op.TipoReduccion < 0 || op.TipoReduccion > independiente::T_MAXIMO || op.TipoReduccion >= K) {
        res.Estado = EstadoIndependiente::TipoNoValido;
        return res;
    }
    const int64_t N = apuestasFichero ? static_cast<int64_t>(apuestasFichero->Filas()) : Combinaciones(V, K);
    res.MemoriaNecesaria = MemoriaIndependiente(V, K, N, apuestasFichero != nullptr, op.Metodo);
    if (N == 0) {
        res.Estado = EstadoIndependiente::SinCandidatas;
        return res;
    }
    if (res.MemoriaNecesaria > MEMORIA_MAXIMA_INDEPENDIENTE) {
        res.Estado = EstadoIndependiente::SinMemoria;
        return res;
    }

    independiente::Cobertura cob;
    Reducir(cob, res, numeros, apuestasFichero, op, generador, anf, N);
    // However the run ends but by an exception, its tables go back to the
    // system a stretch at a time, the last of its work; an exception leaves
    // them to their own free, with no call to the host.
    LiberacionTablas liberacion(anfitrion);
    cob.Liberar(liberacion);
    return res;
}

int64_t QuitarApuestasRepetidas(MatrizApuestas& apuestas, std::size_t filas, std::span<const uint8_t> numeros,
                                Anfitrion* anfitrion)
{
    const int K = apuestas.Columnas();
    const int V = static_cast<int>(numeros.size());
    independiente::RangoLexicografico rl;
    rl.Preparar(V, K);
    std::array<uint8_t, 256> posicion{};
    for (int p = 1; p <= V; ++p) posicion[numeros[p - 1]] = static_cast<uint8_t>(p);
    // The host only repaints here (the bets must come out whole), a stretch
    // at a time: a bet looked up by its rank or a row copied counts a unit,
    // the bits are cleared a line a unit (TrabajoTablas.h). It hears how far
    // the look and the copy have gone (Avance: bets), and the release of the
    // bets with repeats counts them too, so the caller's box moves all along.
    AnfitrionSinParada repintar(anfitrion);
    // One bit per rank: equal bets, and only they, share a rank.
    const auto palabras = static_cast<std::size_t>(rl.Total() + 63) / 64;
    constexpr auto PALABRAS_POR_UNIDAD = static_cast<std::size_t>(BYTES_POR_UNIDAD / 8);
    std::vector<uint64_t> vistos;
    vistos.reserve(palabras);
    PorTramosEnteros(anfitrion, static_cast<int64_t>((palabras + PALABRAS_POR_UNIDAD - 1) / PALABRAS_POR_UNIDAD),
                     [&](int64_t, int64_t hasta) {
                         vistos.resize(std::min(palabras, static_cast<std::size_t>(hasta) * PALABRAS_POR_UNIDAD), 0);
                     });
    std::size_t conservadas = 0;
    uint8_t pos[independiente::K_MAXIMO];
    TrabajoDesdeCesion<> vistas(FILAS_ENTRE_CESIONES_REPETIDAS);
    for (std::size_t b = 1; b <= filas; ++b) {
        if (vistas.Avanzar(1)) {
            repintar.Avance(static_cast<long long>(b - 1), static_cast<long long>(filas));
            repintar.Ceder();
        }
        for (int k = 1; k <= K; ++k) pos[k - 1] = posicion[apuestas(b, k)];
        const int32_t r = rl.Rango(pos);
        uint64_t& palabra = vistos[static_cast<std::size_t>(r) / 64];
        const uint64_t bit = uint64_t{1} << (r % 64);
        if (palabra & bit) continue;
        palabra |= bit;
        ++conservadas;
        if (conservadas != b)
            for (int k = 1; k <= K; ++k) apuestas(conservadas, k) = apuestas(b, k);
    }
    vistas.Contar();
    LiberacionTablas(anfitrion).Vaciar(vistos);
    // Without repeats the bets stay where they are; otherwise the distinct
    // ones go to a table of their exact size.
    if (conservadas == filas && apuestas.Filas() == filas) return 0;
    MatrizApuestas distintas;
    distintas.RedimensionarSinIniciar(conservadas, K); // every row is copied below
    PorTramosEnteros(anfitrion, static_cast<int64_t>(conservadas), [&](int64_t desde, int64_t hasta) {
        for (auto b = static_cast<std::size_t>(desde) + 1; b <= static_cast<std::size_t>(hasta); ++b)
            for (int k = 1; k <= K; ++k) distintas(b, k) = apuestas(b, k);
        repintar.Avance(hasta, static_cast<long long>(conservadas));
    }, FILAS_ENTRE_CESIONES_REPETIDAS);
    // The table with the repeats goes, out of the caller's hands, a stretch
    // at a time.
    std::swap(apuestas, distintas);
    VaciarConAvance(anfitrion, LIBERACION_TABLAS, static_cast<int64_t>(filas), distintas);
    return static_cast<int64_t>(filas - conservadas);
}

} // namespace zephalin
