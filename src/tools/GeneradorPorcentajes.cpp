#include "tools/GeneradorPorcentajes.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <utility>

namespace zephalin {

namespace {

using Tipo = ResultadoGeneradorPorcentajes::Tipo;

// Calls the host at a fixed stride of work units (a bet's tables made ready
// or a bet looked at by a pass, six for a number placed or moved, six for a
// bet completed) and tells whether a stop was asked. The units are the
// work meter's (core/Anfitrion.h): each stretch adds its own as it ends,
// before the host is called, and the last one as the run ends.
class Cesiones {
public:
    // A placement or a move reaches bets far apart in memory: it costs about
    // what completing a whole bet does.
    static constexpr int64_t COLOCACION = 6;

    Cesiones(Anfitrion* anfitrion, int64_t total) : anfitrion_(anfitrion), total_(total) {}
    ~Cesiones() { trabajo_.Contar(); }
    Cesiones(const Cesiones&) = delete;
    Cesiones& operator=(const Cesiones&) = delete;

    bool Avanzar(int64_t unidades = 1)
    {
        trabajo_.Sumar(unidades);
        if (anfitrion_ == nullptr || !trabajo_.TramoCumplido())
            return false;
        trabajo_.NuevoTramo();
        const int64_t hecho = trabajo_.Hecho() - pasados_;
        anfitrion_->Avance(std::min(hecho, total_), total_);
        return anfitrion_->Ceder();
    }
    // A bet looked at by a pass that the progress does not count (listing
    // the bets a later step needs): the host is called at the same stride.
    bool Pasar()
    {
        ++pasados_;
        trabajo_.Sumar(1);
        if (anfitrion_ == nullptr || !trabajo_.TramoCumplido())
            return false;
        trabajo_.NuevoTramo();
        return anfitrion_->Ceder();
    }

private:
    // Six numbers a bet: the work of 4,000 bets between two calls.
    static constexpr int64_t TRAMO = 6 * int64_t{APUESTAS_ENTRE_CESIONES_GENERADOR};
    Anfitrion* anfitrion_;
    int64_t total_;
    // Every unit so far, the passes' included (the bar leaves those out).
    TrabajoDesdeCesion<> trabajo_{TRAMO};
    int64_t pasados_ = 0;
};

uint64_t Mascara(const uint8_t* numeros, int cuantos)
{
    uint64_t m = 0;
    for (int i = 0; i < cuantos; ++i)
        m |= uint64_t{1} << numeros[i];
    return m;
}

// One of the `cuantos` numbers of `numeros` outside `fuera`, drawn uniformly
// (its position); the caller knows there is one.
int ElegirFuera(const uint8_t* numeros, int cuantos, uint64_t fuera, GeneradorAleatorio& azar)
{
    int libres = 0;
    for (int i = 0; i < cuantos; ++i)
        libres += (fuera >> numeros[i] & 1) == 0 ? 1 : 0;
    auto k = azar.Entre1Y(libres);
    for (int i = 0; i < cuantos; ++i)
        if ((fuera >> numeros[i] & 1) == 0 && --k == 0)
            return i;
    return cuantos - 1; // not reached
}

} // namespace

int64_t CuotaPorcentaje(int p, int64_t N) { return (static_cast<int64_t>(p) * N + 50) / 100; }

ResultadoGeneradorPorcentajes GenerarApuestasPorcentajes(int64_t N, const int16_t* porcentajes, GeneradorAleatorio& azar,
                                                         Anfitrion* anfitrion)
{
    ResultadoGeneradorPorcentajes r;
    int suma = 0;
    int64_t cuotas = 0;
    std::vector<int> conPorcentaje;
    std::vector<uint8_t> libres;
    for (int n = 1; n <= 49; ++n) {
        if (porcentajes[n] > 0) {
            suma += porcentajes[n];
            cuotas += CuotaPorcentaje(porcentajes[n], N);
            conPorcentaje.push_back(n);
        } else {
            libres.push_back(static_cast<uint8_t>(n));
        }
    }
    if (suma > 600) {
        r.tipo = Tipo::SumaExcesiva;
        return r;
    }
    // Each bet must end with between `minimo` and six placed numbers: the
    // free numbers complete it and there are only so many of them. The
    // counts fit exactly when their total lies within those bounds.
    const int minimo = std::max(0, 6 - static_cast<int>(libres.size()));
    if (cuotas > 6 * N || cuotas < minimo * N) {
        r.tipo = Tipo::NoCaben;
        return r;
    }

    const auto n = static_cast<std::size_t>(N);
    Cesiones cesiones(anfitrion, N + Cesiones::COLOCACION * cuotas + 6 * N);
    const auto parar = [&r] {
        r.tipo = Tipo::Detenido;
        r.apuestas.clear();
        return r;
    };

    // 0. The bets (empty), the numbers placed in each (none) and the bet
    // indices, made ready a stretch of bets at a time with the progress: on
    // millions of bets, filling them whole would hold the bar still.
    std::vector<uint8_t> llenos;
    std::vector<uint32_t> indices;
    r.apuestas.reserve(6 * n);
    llenos.reserve(n);
    indices.reserve(n);
    for (std::size_t desde = 0; desde < n; desde += APUESTAS_ENTRE_CESIONES_GENERADOR) {
        const std::size_t hasta = std::min<std::size_t>(n, desde + APUESTAS_ENTRE_CESIONES_GENERADOR);
        r.apuestas.insert(r.apuestas.end(), 6 * (hasta - desde), uint8_t{0});
        llenos.insert(llenos.end(), hasta - desde, uint8_t{0});
        for (std::size_t b = desde; b < hasta; ++b)
            indices.push_back(static_cast<uint32_t>(b));
        if (cesiones.Avanzar(static_cast<int64_t>(hasta - desde)))
            return parar();
    }
    // Placements beyond a bet's six places wait here until they are moved.
    // A deque: growing it never copies what it already holds, where a vector
    // of hundreds of thousands of them copied itself into new memory in one
    // stretch and held the screen.
    std::deque<std::pair<uint32_t, uint8_t>> sobrantes;
    uint8_t* const apuestas = r.apuestas.data();
    const auto poner = [&](std::size_t b, int numero) {
        if (llenos[b] < 6)
            apuestas[6 * b + llenos[b]] = static_cast<uint8_t>(numero);
        else
            sobrantes.emplace_back(static_cast<uint32_t>(b), static_cast<uint8_t>(numero));
        ++llenos[b];
    };
    // 1. Each number takes its exact count of bets, drawn uniformly and
    // independently of the other numbers: a partial Fisher-Yates over the bet
    // indices (a draw leaves them permuted, which does not bias the next).
    for (int numero : conPorcentaje) {
        const auto q = static_cast<std::size_t>(CuotaPorcentaje(porcentajes[numero], N));
        for (std::size_t t = 0; t < q; ++t) {
            const std::size_t j = t + static_cast<std::size_t>(azar.Entre1Y(static_cast<int64_t>(n - t)) - 1);
            std::swap(indices[t], indices[j]);
            poner(indices[t], numero);
            if (cesiones.Avanzar(Cesiones::COLOCACION))
                return parar();
        }
    }

    // 2. Independent draws may give a bet more than six numbers. Each surplus
    // placement goes to a bet drawn uniformly among those with room: the
    // number moved is drawn among the overflowing bet's six and the surplus
    // one, from those the receiving bet lacks (it holds at most five, so two
    // at least are left); a number of the six that moves leaves its place to
    // the surplus one. A bet with room exists while one overflows, as the
    // counts total at most six a bet.
    std::vector<uint32_t> lista = std::move(indices);
    if (!sobrantes.empty()) {
        lista.clear();
        for (std::size_t b = 0; b < n; ++b) {
            if (llenos[b] < 6)
                lista.push_back(static_cast<uint32_t>(b));
            if (cesiones.Pasar())
                return parar();
        }
        for (const auto& [a, sobrante] : sobrantes) {
            const auto i = static_cast<std::size_t>(azar.Entre1Y(static_cast<int64_t>(lista.size())) - 1);
            const uint32_t b = lista[i];
            uint8_t* const suyos = apuestas + 6 * std::size_t{a};
            uint8_t siete[7];
            std::copy(suyos, suyos + 6, siete);
            siete[6] = sobrante;
            const int x = ElegirFuera(siete, 7, Mascara(apuestas + 6 * std::size_t{b}, llenos[b]), azar);
            apuestas[6 * std::size_t{b} + llenos[b]++] = siete[x];
            if (x < 6)
                suyos[x] = sobrante;
            --llenos[a];
            if (llenos[b] == 6) {
                lista[i] = lista.back();
                lista.pop_back();
            }
            if (cesiones.Avanzar(Cesiones::COLOCACION))
                return parar();
        }
        sobrantes = {};
    }

    // 3. With fewer than six free numbers a bet needs at least `minimo`
    // placed ones. A bet short of them takes one from a bet drawn uniformly
    // among those above the minimum (which holds more numbers, so one it has
    // is missing here); the total guarantees such a bet while one is short.
    if (minimo > 0) {
        lista.clear();
        for (std::size_t b = 0; b < n; ++b) {
            if (llenos[b] > minimo)
                lista.push_back(static_cast<uint32_t>(b));
            if (cesiones.Pasar())
                return parar();
        }
        // Each bet is looked at, the short ones and the rest alike.
        for (std::size_t a = 0; a < n; ++a) {
            if (cesiones.Pasar())
                return parar();
            while (llenos[a] < minimo) {
                const auto i = static_cast<std::size_t>(azar.Entre1Y(static_cast<int64_t>(lista.size())) - 1);
                const uint32_t b = lista[i];
                uint8_t* const suyos = apuestas + 6 * std::size_t{b};
                const int x = ElegirFuera(suyos, llenos[b], Mascara(apuestas + 6 * a, llenos[a]), azar);
                apuestas[6 * a + llenos[a]++] = suyos[x];
                suyos[x] = suyos[--llenos[b]];
                if (llenos[b] == minimo) {
                    lista[i] = lista.back();
                    lista.pop_back();
                }
                if (cesiones.Avanzar(Cesiones::COLOCACION))
                    return parar();
            }
        }
    }
    lista = {};

    // 4. Each bet is completed with free numbers drawn uniformly without
    // replacement (a partial Fisher-Yates over the free table, j in i..m), so
    // its free numbers owe nothing to the bet before it.
    const auto m = static_cast<int64_t>(libres.size());
    for (std::size_t b = 0; b < n; ++b) {
        uint8_t* const a = apuestas + 6 * b;
        for (int i = llenos[b], t = 0; i < 6; ++i, ++t) {
            const auto j = static_cast<std::size_t>(t + azar.Entre1Y(m - t) - 1);
            std::swap(libres[static_cast<std::size_t>(t)], libres[j]);
            a[i] = libres[static_cast<std::size_t>(t)];
        }
        std::sort(a, a + 6);
        if (cesiones.Avanzar(6))
            return parar();
    }
    return r;
}

} // namespace zephalin
