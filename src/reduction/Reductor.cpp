// Run set-up of the main reducer: the inputs Calcular prepares, the option
// corrections, the choice of driver and the reproducible shuffle.
#include "reduction/Reductor.h"

#include "reduction/ReductorInterno.h"
#include "reduction/TrabajoTablas.h"
#include "reduction/VecindarioCandidatas.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace zephalin {

using reduccion::Ejecucion;

EleccionMetodo ElegirMetodo(int metodo, int n, int t)
{
    const bool voraz = metodo != 0 && ((n <= 24 && t <= 2) || (n <= 53 && t <= 1));
    return voraz ? EleccionMetodo{true, 2 * std::max(t, 0)} : EleccionMetodo{false, std::max(t, 0)};
}

namespace {

using Clave = std::pair<std::array<uint8_t, 12>, int32_t>;

// The visiting order of the conditioned bets into estado (see
// PrepararReduccion), built in the caller's tables.
bool OrdenarCandidatas(EstadoTrabajo& estado, Anfitrion* anfitrion, std::vector<int32_t>& orden,
                       std::vector<Clave>& claves, std::vector<uint8_t>& repetida)
{
    const auto& filas = estado.ApuestasCondicionadas;
    const auto N = static_cast<int32_t>(filas.Filas());
    const int K = filas.Columnas();

    // Generated rows come strictly ascending and need no more; an imported
    // base may repeat a bet (in any column order), which is reduced once.
    // Every pass goes a stretch at a time so the screen stays live and a stop
    // is taken; a stop leaves no visiting order (TotalCandidatas 0).
    const auto ordenada = [&](std::size_t r) {
        std::array<uint8_t, 12> a{};
        std::copy(filas.Fila(r).begin(), filas.Fila(r).end(), a.begin());
        std::sort(a.begin(), a.begin() + K);
        return a;
    };
    bool ascendente = true;
    if (!PorTramos(anfitrion, N, [&](int64_t desde, int64_t hasta) {
            for (auto r = static_cast<int32_t>(desde) + 1; r <= hasta && ascendente; ++r) {
                ascendente = std::is_sorted(filas.Fila(r).begin(), filas.Fila(r).end());
                if (r >= 2 && ascendente)
                    ascendente = std::lexicographical_compare(filas.Fila(r - 1).begin(), filas.Fila(r - 1).end(),
                                                              filas.Fila(r).begin(), filas.Fila(r).end());
            }
        }))
        return false;
    orden.reserve(static_cast<std::size_t>(N) + 1);
    orden.push_back(0);
    if (ascendente) {
        if (!PorTramos(anfitrion, N, [&](int64_t desde, int64_t hasta) {
                for (auto r = static_cast<int32_t>(desde) + 1; r <= hasta; ++r) orden.push_back(r);
            }))
            return false;
        estado.OrdenCandidatas = std::move(orden);
        estado.TotalCandidatas = N;
        return true;
    }
    claves.reserve(static_cast<std::size_t>(N));
    if (!PorTramos(anfitrion, N, [&](int64_t desde, int64_t hasta) {
            for (auto r = static_cast<int32_t>(desde) + 1; r <= hasta; ++r) claves.emplace_back(ordenada(r), r);
        }))
        return false;
    // A comparison counts an item.
    if (!OrdenarPorTramos<1>(claves.begin(), claves.end(), std::less<>{},
                             [anfitrion] { return anfitrion && anfitrion->Ceder(); }))
        return false;
    // The repeated bets marked, and the first of each kept, pass by pass.
    repetida.reserve(static_cast<std::size_t>(N) + 1);
    const bool completa =
        PorTramos(anfitrion, int64_t{N} + 1, [&](int64_t desde, int64_t hasta) {
            repetida.insert(repetida.end(), static_cast<std::size_t>(hasta - desde), uint8_t{0});
        }) &&
        PorTramos(anfitrion, static_cast<int64_t>(claves.size()), [&](int64_t desde, int64_t hasta) {
            for (auto i = static_cast<std::size_t>(std::max<int64_t>(desde, 1)); i < static_cast<std::size_t>(hasta); ++i)
                if (claves[i].first == claves[i - 1].first) repetida[static_cast<std::size_t>(claves[i].second)] = 1;
        }) &&
        PorTramos(anfitrion, N, [&](int64_t desde, int64_t hasta) {
            for (auto r = static_cast<int32_t>(desde) + 1; r <= hasta; ++r)
                if (!repetida[static_cast<std::size_t>(r)]) orden.push_back(r);
        });
    if (!completa) return false;
    estado.TotalCandidatas = static_cast<int32_t>(orden.size()) - 1;
    estado.OrdenCandidatas = std::move(orden);
    return true;
}

} // namespace

bool PrepararReduccion(EstadoTrabajo& estado, Anfitrion* anfitrion)
{
    estado.ClavesCandidatas.clear();
    estado.ClavesCandidatas.shrink_to_fit();
    estado.OrdenCandidatas.clear();
    estado.TotalCandidatas = 0;
    std::vector<int32_t> orden;
    std::vector<Clave> claves;
    std::vector<uint8_t> repetida;
    const bool preparada = OrdenarCandidatas(estado, anfitrion, orden, claves, repetida);
    // The tables of this work go back to the system as it ends, stopped or
    // not (the visiting order stays when it is kept); an exception leaves
    // them to their own free, with no call to the host.
    LiberacionTablas(anfitrion).Vaciar(orden, claves, repetida);
    return preparada;
}

int64_t MemoriaReduccion(int n, int K, int64_t N, const OpcionesReduccion& opciones)
{
    const auto metodo = ElegirMetodo(opciones.Metodo, n, opciones.TipoReduccion);
    const auto espacio = static_cast<int64_t>(reduccion::Binomial(n, K));
    const int64_t orden = 4 * (N + 1);
    if (metodo.Voraz) {
        const bool porRango = espacio <= (int64_t{1} << 24) || (espacio <= (int64_t{1} << 27) && espacio <= 8 * N);
        const int64_t ranuras = porRango ? espacio : N + 1;
        const int64_t hash = porRango ? 0 : 20 * 4 * N;
        // masks by row and a copy while the index is built, slot of each row
        // and position, row of each index; scores (initial and current) and
        // covered flags (current and initial) by slot.
        return orden + 32 * N + 12 * N + hash + 10 * ranuras;
    }
    const bool denso = espacio > 0 && espacio <= (int64_t{1} << 29) && espacio <= 64 * N + 4096;
    const int64_t pendiente = (n > 64 ? 20 : 12) * N;
    const int64_t marcas = denso ? 2 * ((espacio + 63) / 64) * 8 + 4 * N : N;
    return orden + marcas + pendiente + 4 * N;
}

bool BarajarOrden(std::vector<int32_t>& orden, int32_t cuantos, int64_t ciclos, bool aleatorio, GeneradorAleatorio& generador,
                  Anfitrion* anfitrion)
{
    generador.Sembrar(aleatorio ? SemillaDelReloj() : static_cast<uint32_t>(ciclos + 1234));
    return PorTramos(anfitrion, cuantos, [&](int64_t desde, int64_t hasta) {
        for (auto i = static_cast<int32_t>(desde) + 1; i <= hasta; ++i) std::swap(orden[i], orden[generador.Entre1Y(cuantos)]);
        if (anfitrion) anfitrion->Avance(hasta, cuantos);
    }, ELEMENTOS_POR_TRAMO / 4);
}

ResultadoReduccion Reducir(EstadoTrabajo& estado, AnfitrionReduccion& anfitrion)
{
    auto& op = estado.Reduccion;
    if (op.Porcentaje <= 0 || op.Porcentaje > 100) op.Porcentaje = 100;
    if (op.NuApuestas <= 0) op.NuApuestas = 1;
    if (estado.TipoK != 6) op.ApuestasExactas = 0;

    Ejecucion x{estado, anfitrion};
    x.n = estado.TotalNumerosBase;
    x.K = estado.TipoK;
    x.modoNumero = op.ActivarNumeroApuestas != 0;
    x.ciclos = op.ActivarCiclos != 0;
    x.aleatorio = op.Aleatorio != 0;
    x.exactas = op.ApuestasExactas == 1;
    x.NuApuestas = op.NuApuestas;
    x.PorcentajeObjetivo = (x.exactas || x.modoNumero) ? 100 : op.Porcentaje;

    ResultadoReduccion r;
    r.Metodo = ElegirMetodo(op.Metodo, x.n, op.TipoReduccion);
    x.Distancia = r.Metodo.Distancia;
    if (estado.TotalCandidatas > 0 && !estado.OrdenCandidatas.empty()) {
        if (r.Metodo.Voraz) reduccion::ReducirVoraz(x);
        else reduccion::ReducirSecuencial(x);
    }
    r.Ciclos = x.Ciclos;
    r.MejorNumeroApuestas = x.MejorNumeroApuestas;
    r.Detenida = x.detenida;
    if (x.exactas && x.Ciclos > 0) {
        anfitrion.Ajustando();
        r.Ajuste = AjustarApuestas(estado, &anfitrion, anfitrion.MemoriaDisponible());
        r.Ajustada = r.Ajuste.Fin != FinAjuste::NoAplica;
        if (r.Ajustada) r.MejorNumeroApuestas = r.Ajuste.Apuestas;
    }
    return r;
}

} // namespace zephalin
