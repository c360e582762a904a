#pragma once
// State of one reduction run, shared by the two drivers.
//
// The work of every phase counts in items (core/Anfitrion.h): an entry of a
// table written or copied, a row read, a swap of a shuffle, a position of
// the visiting order looked at, a neighbour of a pick, a comparison of the
// sort; an entry of the first-fit's list of targets left, run through in
// order, counts a quarter (a cache line holds four). Each costs a few
// nanoseconds, so ELEMENTOS_POR_TRAMO of them make a stretch whatever the
// phase, and every phase calls the host at least every stretch.
#include "reduction/Reductor.h"
#include "reduction/TrabajoTablas.h"
#include "reduction/VecindarioCandidatas.h"

#include <algorithm>
#include <vector>

namespace zephalin::reduccion {

struct Ejecucion {
    EstadoTrabajo& e;
    AnfitrionReduccion& anfitrion;
    GeneradorAleatorio generador{1234};
    int n = 0, K = 0;
    int Distancia = 0;
    int PorcentajeObjetivo = 100;
    bool modoNumero = false, ciclos = false, aleatorio = false, exactas = false;
    int32_t NuApuestas = 1;
    int64_t Ciclos = 0;
    int32_t MejorNumeroApuestas = 0;
    bool detenida = false;

    int32_t Candidatas() const { return e.TotalCandidatas; }
    // False when the host asked to stop during the shuffle. `a`: the host as
    // the step the shuffle is part of sees it (its progress mapped).
    bool Barajar(Anfitrion* a = nullptr)
    {
        return BarajarOrden(e.OrdenCandidatas, e.TotalCandidatas, Ciclos, aleatorio, generador, a ? a : &anfitrion);
    }
    // Counts a cycle; true when the cycle limit asks the run to end here.
    bool ContarCiclo()
    {
        ++Ciclos;
        anfitrion.CiclosContados(Ciclos);
        const int64_t limite = anfitrion.LimiteCiclos();
        if (limite > 0 && Ciclos >= limite) detenida = true;
        return detenida;
    }
    // Whether a cycle at p % with `elegidas` picks goes on.
    bool SigueCiclo(int p, int32_t elegidas) const
    {
        if (!modoNumero || exactas) return p < PorcentajeObjetivo;
        return p < 100 && (ciclos || elegidas != NuApuestas);
    }
    // Whether a new best of `apuestas` bets ends the run.
    bool MejorTerminaEjecucion(int32_t apuestas) const
    {
        return apuestas == 1 || (modoNumero && !exactas && apuestas <= NuApuestas);
    }
};

// The host as part `parte` of `partes` equal parts of a longer step sees it:
// the part's Avance(hecho, total) becomes the step's progress.
class AnfitrionParte : public Anfitrion {
public:
    AnfitrionParte(Anfitrion& base, int64_t parte, int64_t partes) : base_(base), parte_(parte), partes_(partes) {}
    bool Ceder() override { return base_.Ceder(); }
    void Avance(long long hecho, long long total) override { base_.Avance(parte_ * total + hecho, partes_ * total); }

private:
    Anfitrion& base_;
    int64_t parte_, partes_;
};

// The set-up of a run (tables built before the first cycle) as `pasadas`
// passes over `total` items each: every pass goes a stretch at a time, the
// set-up's progress goes to Avance() and a stop is taken between stretches.
class Preparacion {
public:
    Preparacion(AnfitrionReduccion& anfitrion, int pasadas, int64_t total)
        : anfitrion_(anfitrion), pasadas_(std::max(pasadas, 1)), total_(std::max<int64_t>(total, 1))
    {
        anfitrion_.Analizando();
    }
    // Runs paso(desde, hasta) over [0, cuantos); false on a stop.
    template <class Paso>
    bool Pasada(int64_t cuantos, Paso&& paso, int64_t tramo = ELEMENTOS_POR_TRAMO)
    {
        const int64_t base = hechas_ * total_;
        ++hechas_;
        const bool completa = PorTramos(&anfitrion_, cuantos, [&](int64_t desde, int64_t hasta) {
            paso(desde, hasta);
            anfitrion_.Avance(base + hasta * total_ / std::max<int64_t>(cuantos, 1), pasadas_ * total_);
        }, tramo);
        return completa && !anfitrion_.Ceder();
    }
    // The first shuffle of the visiting order as one pass; false on a stop.
    bool Barajar(Ejecucion& x)
    {
        AnfitrionParte parte(anfitrion_, hechas_++, pasadas_);
        return x.Barajar(&parte) && !anfitrion_.Ceder();
    }
    // Stretch of a table of T: fresh pages cost more than the writes, so a
    // stretch is a fixed number of bytes.
    template <class T>
    static constexpr int64_t Tramo()
    {
        return std::max<int64_t>(1, ELEMENTOS_POR_TRAMO / static_cast<int64_t>(sizeof(T)));
    }
    // A table of `cuantos` entries of `valor`, written a stretch at a time.
    template <class T>
    bool Llenar(std::vector<T>& v, std::size_t cuantos, T valor)
    {
        v.clear();
        v.reserve(cuantos);
        return Pasada(static_cast<int64_t>(cuantos), [&](int64_t desde, int64_t hasta) {
            v.insert(v.end(), static_cast<std::size_t>(hasta - desde), valor);
        }, Tramo<T>());
    }
    // v = origen, copied a stretch at a time with its progress (no pass
    // counted: cycles use it).
    template <class T>
    static bool Copiar(Anfitrion& anfitrion, std::vector<T>& v, const std::vector<T>& origen)
    {
        v.clear();
        v.reserve(origen.size());
        return ConAvance<T>(anfitrion, origen.size(), [&](int64_t desde, int64_t hasta) {
            v.insert(v.end(), origen.begin() + desde, origen.begin() + hasta);
        });
    }
    // v = n copies of `valor`, the same way.
    template <class T>
    static bool Rellenar(Anfitrion& anfitrion, std::vector<T>& v, std::size_t n, T valor)
    {
        v.clear();
        v.reserve(n);
        return ConAvance<T>(anfitrion, n, [&](int64_t desde, int64_t hasta) {
            v.insert(v.end(), static_cast<std::size_t>(hasta - desde), valor);
        });
    }

private:
    template <class T, class Paso>
    static bool ConAvance(Anfitrion& anfitrion, std::size_t n, Paso&& paso)
    {
        const auto total = static_cast<int64_t>(n);
        return PorTramos(&anfitrion, total, [&](int64_t desde, int64_t hasta) {
            paso(desde, hasta);
            anfitrion.Avance(hasta, total);
        }, Tramo<T>());
    }

    AnfitrionReduccion& anfitrion_;
    const int64_t pasadas_;
    const int64_t total_;
    int64_t hechas_ = 0;
};

void ReducirVoraz(Ejecucion& x);
void ReducirSecuencial(Ejecucion& x);

} // namespace zephalin::reduccion
