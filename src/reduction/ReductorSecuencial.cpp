// First-fit driver ("Fast"): walks the candidates in the cycle's visiting
// order and picks every one that no earlier pick covers.
//
// Why it is fast: the bets a pick covers (those sharing at least K - t of its
// numbers) are either generated directly and ticked in a covered bit set
// indexed by combination rank, or, once few targets remain, found by one
// popcount each over a shrinking list of the still uncovered ones. Which of
// the two runs is a matter of cost only; both tick the very same targets.
#include "reduction/ReductorInterno.h"

#include <algorithm>

namespace zephalin::reduccion {

namespace {

struct Pendiente {
    Mascara mascara;
    int32_t fila;
};

class Secuencial {
public:
    explicit Secuencial(Ejecucion& x)
        : x_(x), N_(x.Candidatas()), filas_(x.e.ApuestasCondicionadas.Filas()),
          minimoComun_(x.K - x.Distancia), vecinos_(x.n, x.K, std::min(x.Distancia, x.K))
    {
        const uint64_t espacio = Binomial(x.n, x.K);
        tamanoVecindario_ = TamanoVecindario(x.n, x.K, std::min(x.Distancia, x.K));
        denso_ = espacio > 0 && espacio <= (uint64_t{1} << 29) && espacio <= 64 * static_cast<uint64_t>(N_) + 4096 &&
                 tamanoVecindario_ < static_cast<uint64_t>(N_);
        if (denso_) {
            rangoDe_.assign(filas_ + 1, 0);
            base_.assign((espacio + 63) / 64, ~uint64_t{0});
            for (int32_t q = 1; q <= N_; ++q) {
                const int32_t fila = x.e.OrdenCandidatas[q];
                const uint64_t r = RangoColex(MascaraDeFila(x.e.ApuestasCondicionadas, fila));
                rangoDe_[fila] = static_cast<uint32_t>(r);
                base_[r >> 6] &= ~(uint64_t{1} << (r & 63));
            }
        }
    }

    void Ejecutar();

private:
    bool Cubierta(int32_t fila) const
    {
        if (denso_) {
            const uint32_t r = rangoDe_[fila];
            return (bits_[r >> 6] >> (r & 63)) & 1;
        }
        return porFila_[fila] != 0;
    }
    void Marcar(int32_t fila)
    {
        if (denso_) {
            const uint32_t r = rangoDe_[fila];
            bits_[r >> 6] |= uint64_t{1} << (r & 63);
        } else {
            porFila_[fila] = 1;
        }
    }
    void CubrirDesde(Mascara eleccion);
    void EscribirSistema(int32_t elegidas);

    Ejecucion& x_;
    const int32_t N_;
    const std::size_t filas_;
    const int minimoComun_;
    Vecindario vecinos_;
    uint64_t tamanoVecindario_ = 0;
    bool denso_ = false;
    std::vector<uint32_t> rangoDe_;    // row -> colex rank (dense mode)
    std::vector<uint64_t> base_, bits_; // covered by rank; non-candidates start covered
    std::vector<uint8_t> porFila_;     // covered by row (list mode)
    std::vector<Pendiente> pendientes_;
    bool conLista_ = false;
    int64_t cubiertas_ = 0;
    std::vector<int32_t> elegidasFilas_;
};

void Secuencial::CubrirDesde(Mascara eleccion)
{
    const int64_t sinCubrir = N_ - cubiertas_;
    if (!conLista_ && denso_ && static_cast<int64_t>(tamanoVecindario_) * 4 < sinCubrir) {
        vecinos_.ParaCada(eleccion, [&](Mascara u) {
            const uint64_t r = RangoColex(u);
            uint64_t& palabra = bits_[r >> 6];
            const uint64_t bit = uint64_t{1} << (r & 63);
            if (!(palabra & bit)) {
                palabra |= bit;
                ++cubiertas_;
            }
        });
        return;
    }
    if (!conLista_) {
        pendientes_.clear();
        for (int32_t q = 1; q <= N_; ++q) {
            const int32_t fila = x_.e.OrdenCandidatas[q];
            if (!Cubierta(fila)) pendientes_.push_back({MascaraDeFila(x_.e.ApuestasCondicionadas, fila), fila});
        }
        conLista_ = true;
    }
    std::size_t quedan = 0;
    for (const Pendiente& p : pendientes_) {
        if (Cubierta(p.fila)) continue;
        if (ContarBits(p.mascara & eleccion) >= minimoComun_) {
            Marcar(p.fila);
            ++cubiertas_;
            continue;
        }
        pendientes_[quedan++] = p;
    }
    pendientes_.resize(quedan);
}

void Secuencial::EscribirSistema(int32_t elegidas)
{
    auto& apuestas = x_.e.Apuestas;
    apuestas.Redimensionar(elegidas, x_.K);
    for (int32_t i = 1; i <= elegidas; ++i) {
        const auto fila = x_.e.ApuestasCondicionadas.Fila(elegidasFilas_[i - 1]);
        for (int c = 1; c <= x_.K; ++c) apuestas(i, c) = x_.e.NumerosBase[fila[c - 1]];
    }
}

void Secuencial::Ejecutar()
{
    x_.Ciclos = 0;
    int32_t mejorNumero = N_ + 1;
    if (x_.Distancia == 0) x_.Barajar();
    while (!x_.detenida) {
        cubiertas_ = 0;
        if (x_.anfitrion.Ceder()) {
            x_.detenida = true;
            return;
        }
        if (denso_) bits_ = base_;
        else porFila_.assign(filas_ + 1, 0);
        conLista_ = false;
        elegidasFilas_.clear();
        int32_t elegidas = 0;
        bool abandonado = false;
        for (int32_t q = 1; q <= N_; ++q) {
            if ((q & 4095) == 0 && x_.anfitrion.Ceder()) {
                x_.detenida = true;
                return;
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
            const int p = PorcentajeCubierto(cubiertas_, N_);
            x_.anfitrion.Progreso(elegidas, p);
            if (!x_.SigueCiclo(p, elegidas)) break;
            if (x_.anfitrion.Ceder()) {
                x_.detenida = true;
                return;
            }
        }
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
        if (x_.ContarCiclo()) return;
        x_.Barajar();
        if (!x_.ciclos) return;
    }
}

} // namespace

void ReducirSecuencial(Ejecucion& x) { Secuencial(x).Ejecutar(); }

} // namespace zephalin::reduccion
