// First-fit driver ("Fast"): walks the candidates in the cycle's visiting
// order and picks every one that no earlier pick covers.
//
// Why it is fast: the bets a pick covers (those sharing at least K - t of its
// numbers) are either generated directly and ticked in a covered bit set
// indexed by combination rank, or, once few targets remain, found by one
// popcount each over a shrinking list of the still uncovered ones. Which of
// the two runs is a matter of cost only; both tick the very same targets.
// When the candidates are all C(n, K) combinations in order, a row's rank is
// its own number and no rank table is kept.
#include "reduction/ReductorInterno.h"

#include <algorithm>

namespace zephalin::reduccion {

namespace {

// A generated neighbour (rank, bit test) costs about this many popcounts of
// a pending target; past that point the shrinking list is cheaper.
constexpr int64_t kCosteEnumerar = 6;
// Entries of the list of targets left run through between two looks at the
// work done.
constexpr std::size_t kEntradasPorTramo = std::size_t{1} << 14;

// True when rows 1..N are exactly every K-subset of 1..n in lexicographic
// order; false also when the host asked to stop (`parado` is then set).
bool TodasEnOrden(const MatrizApuestas& filas, int n, int K, Preparacion& preparacion, bool& parado)
{
    if (filas.Filas() != Binomial(n, K)) return false;
    bool enOrden = true;
    parado = !preparacion.Pasada(static_cast<int64_t>(filas.Filas()), [&](int64_t desde, int64_t hasta) {
        for (auto r = static_cast<std::size_t>(desde) + 1; r <= static_cast<std::size_t>(hasta) && enOrden; ++r) {
            const auto f = filas.Fila(r);
            for (int c = 1; c < K && enOrden; ++c) enOrden = f[c] > f[c - 1];
            if (r > 1 && enOrden) {
                const auto a = filas.Fila(r - 1);
                int c = 0;
                while (c < K && a[c] == f[c]) ++c;
                enOrden = c < K && a[c] < f[c];
            }
        }
    });
    return enOrden && !parado;
}

class Secuencial {
public:
    explicit Secuencial(Ejecucion& x)
        : x_(x), N_(x.Candidatas()), filas_(x.e.ApuestasCondicionadas.Filas()),
          minimoComun_(x.K - x.Distancia), vecinos_(x.n, x.K, std::min(x.Distancia, x.K)), ancho_(x.n > 64)
    {
    }

    // The covered bit set by rank (when it pays), pass by pass; false on a stop.
    bool Preparar()
    {
        const uint64_t espacio = Binomial(x_.n, x_.K);
        tamanoVecindario_ = TamanoVecindario(x_.n, x_.K, std::min(x_.Distancia, x_.K));
        denso_ = espacio > 0 && espacio <= (uint64_t{1} << 29) && espacio <= 64 * static_cast<uint64_t>(N_) + 4096 &&
                 tamanoVecindario_ < static_cast<uint64_t>(N_);
        if (!denso_) return true;
        Preparacion preparacion(x_.anfitrion, 4, N_);
        bool parado = false;
        rangoEsFila_ = static_cast<uint64_t>(N_) == espacio && TodasEnOrden(x_.e.ApuestasCondicionadas, x_.n, x_.K, preparacion, parado);
        if (parado) return false;
        if (!preparacion.Llenar(base_, static_cast<std::size_t>((espacio + 63) / 64), ~uint64_t{0})) return false;
        if (!rangoEsFila_ && !preparacion.Llenar(rangoDe_, filas_ + 1, uint32_t{0})) return false;
        return preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
            for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta; ++q) {
                const int32_t fila = x_.e.OrdenCandidatas[q];
                uint64_t r = static_cast<uint64_t>(fila) - 1;
                if (!rangoEsFila_) rangoDe_[fila] = static_cast<uint32_t>(r = RangoLex(MascaraDeFila(x_.e.ApuestasCondicionadas, fila), x_.n, x_.K));
                base_[r >> 6] &= ~(uint64_t{1} << (r & 63));
            }
        });
    }

    void Ejecutar();
    // The run's tables go back to the system, a stretch at a time.
    void Liberar()
    {
        ContarTrabajo();
        LiberacionTablas liberacion(&x_.anfitrion);
        liberacion.Vaciar(rangoDe_, base_, bits_, porFila_, pendBajo_, pendAlto_, pendFila_, elegidasFilas_);
    }

private:
    void ContarTrabajo() { trabajo_.NuevoTramo(); }
    uint32_t Rango(int32_t fila) const { return rangoEsFila_ ? static_cast<uint32_t>(fila - 1) : rangoDe_[fila]; }
    bool Cubierta(int32_t fila) const
    {
        if (denso_) {
            const uint32_t r = Rango(fila);
            return (bits_[r >> 6] >> (r & 63)) & 1;
        }
        return porFila_[fila] != 0;
    }
    void Marcar(int32_t fila)
    {
        if (denso_) {
            const uint32_t r = Rango(fila);
            bits_[r >> 6] |= uint64_t{1} << (r & 63);
        } else {
            porFila_[fila] = 1;
        }
    }
    void CubrirDesde(Mascara eleccion);
    template <bool Ancho>
    void CubrirDesdeLista(Mascara eleccion);
    void EscribirSistema(int32_t elegidas);

    Ejecucion& x_;
    const int32_t N_;
    const std::size_t filas_;
    const int minimoComun_;
    Vecindario vecinos_;
    const bool ancho_; // masks need more than 64 bits
    uint64_t tamanoVecindario_ = 0;
    bool denso_ = false, rangoEsFila_ = false;
    std::vector<uint32_t> rangoDe_;     // row -> lexicographic rank (dense mode)
    std::vector<uint64_t> base_, bits_; // covered by rank; non-candidates start covered
    std::vector<uint8_t> porFila_;      // covered by row (no bit set)
    // Still uncovered targets, as parallel arrays (low and high mask words, row).
    std::vector<uint64_t> pendBajo_, pendAlto_;
    std::vector<int32_t> pendFila_;
    bool conLista_ = false;
    int64_t cubiertas_ = 0;
    std::vector<int32_t> elegidasFilas_;
    TrabajoDesdeCesion<> trabajo_; // items since they were last counted
};

template <bool Ancho>
void Secuencial::CubrirDesdeLista(Mascara eleccion)
{
    // Only the pick itself was ticked since the list was last compacted, and
    // it meets itself in all K numbers: it leaves the list uncounted.
    const uint64_t eBajo = static_cast<uint64_t>(eleccion), eAlto = static_cast<uint64_t>(eleccion >> 64);
    const std::size_t total = pendFila_.size();
    uint64_t* bajo = pendBajo_.data();
    uint64_t* alto = pendAlto_.data();
    int32_t* fila = pendFila_.data();
    std::size_t quedan = 0;
    // A list of millions calls the host as it goes (a stop asked there ends
    // the run right after this pick).
    for (std::size_t desde = 0; desde < total; desde += kEntradasPorTramo) {
        const std::size_t hasta = std::min(total, desde + kEntradasPorTramo);
        for (std::size_t i = desde; i < hasta; ++i) {
            int comunes = std::popcount(bajo[i] & eBajo);
            if constexpr (Ancho) comunes += std::popcount(alto[i] & eAlto);
            if (comunes >= minimoComun_) {
                if (comunes != x_.K) {
                    Marcar(fila[i]);
                    ++cubiertas_;
                }
                continue;
            }
            bajo[quedan] = bajo[i];
            if constexpr (Ancho) alto[quedan] = alto[i];
            fila[quedan] = fila[i];
            ++quedan;
        }
        trabajo_.Sumar(static_cast<int64_t>(hasta - desde) / 4);
        if (trabajo_.TramoCumplido() && hasta < total) {
            ContarTrabajo();
            if (x_.anfitrion.Ceder()) x_.detenida = true;
        }
    }
    pendBajo_.resize(quedan);
    if constexpr (Ancho) pendAlto_.resize(quedan);
    pendFila_.resize(quedan);
}

void Secuencial::CubrirDesde(Mascara eleccion)
{
    const int64_t sinCubrir = N_ - cubiertas_;
    if (!conLista_ && denso_ && static_cast<int64_t>(tamanoVecindario_) * kCosteEnumerar < sinCubrir) {
        vecinos_.ParaCadaConRango(eleccion, [&](Mascara, uint64_t r) {
            uint64_t& palabra = bits_[r >> 6];
            const uint64_t bit = uint64_t{1} << (r & 63);
            if (!(palabra & bit)) {
                palabra |= bit;
                ++cubiertas_;
            }
        });
        trabajo_.Sumar(static_cast<int64_t>(tamanoVecindario_));
        return;
    }
    if (!conLista_) {
        pendBajo_.clear();
        pendAlto_.clear();
        pendFila_.clear();
        pendBajo_.reserve(static_cast<std::size_t>(sinCubrir));
        pendFila_.reserve(static_cast<std::size_t>(sinCubrir));
        if (ancho_) pendAlto_.reserve(static_cast<std::size_t>(sinCubrir));
        for (int32_t q = 1; q <= N_; ++q) {
            // A stop asked here ends the run right after this pick.
            if ((q & 0xFFFF) == 0) {
                trabajo_.Sumar(0x10000);
                ContarTrabajo();
                if (x_.anfitrion.Ceder()) x_.detenida = true;
            }
            const int32_t fila = x_.e.OrdenCandidatas[q];
            if (Cubierta(fila)) continue;
            const Mascara m = MascaraDeFila(x_.e.ApuestasCondicionadas, fila);
            pendBajo_.push_back(static_cast<uint64_t>(m));
            if (ancho_) pendAlto_.push_back(static_cast<uint64_t>(m >> 64));
            pendFila_.push_back(fila);
        }
        trabajo_.Sumar(N_ & 0xFFFF);
        conLista_ = true;
    }
    if (ancho_) CubrirDesdeLista<true>(eleccion);
    else CubrirDesdeLista<false>(eleccion);
}

void Secuencial::EscribirSistema(int32_t elegidas)
{
    auto& apuestas = x_.e.Apuestas;
    apuestas.Redimensionar(elegidas, x_.K);
    for (int32_t i = 1; i <= elegidas; ++i) {
        const auto fila = x_.e.ApuestasCondicionadas.Fila(elegidasFilas_[i - 1]);
        for (int c = 1; c <= x_.K; ++c) apuestas(i, c) = x_.e.NumerosBase[fila[c - 1]];
    }
    SumarTrabajo(elegidas); // a row each
}

void Secuencial::Ejecutar()
{
    x_.Ciclos = 0;
    int32_t mejorNumero = N_ + 1;
    if (!Preparar()) {
        x_.detenida = true;
        return;
    }
    // Each cycle is prepared under its own caption: the shuffle of its
    // visiting order, with its progress, and its covered set.
    x_.anfitrion.PreparandoCiclo();
    const bool barajar = x_.Distancia == 0;
    AnfitrionParte primerBarajado(x_.anfitrion, 0, 2);
    if (barajar && !x_.Barajar(&primerBarajado)) {
        x_.detenida = true;
        return;
    }
    bool barajado = barajar;
    while (!x_.detenida) {
        cubiertas_ = 0;
        if (x_.anfitrion.Ceder()) {
            x_.detenida = true;
            return;
        }
        AnfitrionParte tablas(x_.anfitrion, barajado ? 1 : 0, barajado ? 2 : 1);
        if (!(denso_ ? Preparacion::Copiar(tablas, bits_, base_) : Preparacion::Rellenar(tablas, porFila_, filas_ + 1, uint8_t{0}))) {
            x_.detenida = true;
            return;
        }
        conLista_ = false;
        elegidasFilas_.clear();
        int32_t elegidas = 0;
        bool abandonado = false;
        // The positions visited count a unit each, added up as they are
        // passed (1..q) when the work is counted.
        int32_t contadas = 0;
        const auto contar = [&](int32_t q) {
            trabajo_.Sumar(q - contadas);
            contadas = q;
            ContarTrabajo();
        };
        int32_t q = 1;
        for (; q <= N_; ++q) {
            if ((q & 4095) == 0) {
                contar(q - 1);
                if (x_.anfitrion.Ceder()) {
                    x_.detenida = true;
                    return;
                }
            }
            const int32_t fila = x_.e.OrdenCandidatas[q];
            if (Cubierta(fila)) continue;
            Marcar(fila);
            ++cubiertas_;
            if (++elegidas > mejorNumero) {
                abandonado = true;
                break;
            }
            elegidasFilas_.push_back(fila);
            CubrirDesde(MascaraDeFila(x_.e.ApuestasCondicionadas, fila));
            contar(q);
            if (x_.detenida) return;
            const int p = PorcentajeCubierto(cubiertas_, N_);
            x_.anfitrion.Progreso(elegidas, p);
            if (!x_.SigueCiclo(p, elegidas)) break;
            if (x_.anfitrion.Ceder()) {
                x_.detenida = true;
                return;
            }
        }
        contar(std::min(q, N_));
        if (!abandonado && elegidas < mejorNumero) {
            EscribirSistema(elegidas);
            mejorNumero = elegidas;
            x_.MejorNumeroApuestas = elegidas;
            x_.anfitrion.NuevoMejorSistema(elegidas, x_.Ciclos + 1);
            // A run that ends on its new best still counts that cycle, so
            // the exact-bets adjustment that needs a counted cycle follows.
            if ((!x_.modoNumero && !x_.ciclos) || x_.MejorTerminaEjecucion(elegidas)) {
                x_.ContarCiclo();
                return;
            }
        }
        // Without cycles no other cycle follows to use a new order.
        if (x_.ContarCiclo() || !x_.ciclos) return;
        x_.anfitrion.PreparandoCiclo();
        AnfitrionParte barajando(x_.anfitrion, 0, 2);
        if (!x_.Barajar(&barajando)) {
            x_.detenida = true;
            return;
        }
        barajado = true;
    }
}

} // namespace

void ReducirSecuencial(Ejecucion& x)
{
    Secuencial secuencial(x);
    secuencial.Ejecutar();
    secuencial.Liberar();
}

} // namespace zephalin::reduccion
