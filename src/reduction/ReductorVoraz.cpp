// Greedy driver ("Optimus"): each pick is the candidate that covers the most
// still uncovered targets, ties to the first met in the cycle's visiting order.
//
// Why it is fast: scores live in an array laid out in visiting order, so the
// pick scan reads memory in sequence; a target carries a covered flag, so the
// targets a pick newly covers are found without comparing them with every
// earlier pick; and when a target becomes covered only the scores of its own
// neighbours (generated directly, found by rank or hash) go down by one.
#include "reduction/ReductorInterno.h"

#include <algorithm>

namespace zephalin::reduccion {

namespace {

class Voraz {
public:
    explicit Voraz(Ejecucion& x)
        : x_(x), N_(x.Candidatas()), filas_(x.e.ApuestasCondicionadas.Filas()),
          vecinos_(x.n, x.K, x.Distancia / 2), vecinosDelCubierto_(x.n, x.K, x.Distancia / 2)
    {
        mascaras_.assign(filas_ + 1, 0);
        std::vector<Mascara> lista;
        lista.reserve(N_);
        for (int32_t q = 1; q <= N_; ++q) {
            const int32_t fila = x.e.OrdenCandidatas[q];
            mascaras_[fila] = MascaraDeFila(x.e.ApuestasCondicionadas, fila);
            lista.push_back(mascaras_[fila]);
            filaDeId_.push_back(fila);
        }
        indice_.Construir(lista, x.n, x.K);
    }

    void Ejecutar();

private:
    int32_t Buscar(Mascara m) const
    {
        const int32_t id = indice_.Buscar(m);
        return id < 0 ? -1 : filaDeId_[id];
    }
    bool InicializarPuntuaciones();
    void EmpezarCiclo();
    int32_t SeleccionarMejorApuesta();
    void ActualizarCobertura(int32_t fila);
    void EscribirSistema();

    Ejecucion& x_;
    const int32_t N_;
    const std::size_t filas_;
    Vecindario vecinos_, vecinosDelCubierto_;
    IndiceCandidatas indice_;
    std::vector<Mascara> mascaras_;       // by row
    std::vector<int32_t> filaDeId_;       // index id -> row
    std::vector<int32_t> guardadas_;      // initial score by row
    std::vector<int32_t> puntuacion_;     // score by visiting position 1..N
    std::vector<int32_t> posicionDe_;     // row -> visiting position
    std::vector<uint8_t> cubierta_;       // by row
    std::vector<int32_t> elegidas_;       // rows picked this cycle
    int32_t puntuacionObjetivo_ = 0, posicionInicio_ = 1, filaElegida_ = 0;
    int64_t cubiertas_ = 0;
};

bool Voraz::InicializarPuntuaciones()
{
    guardadas_.assign(filas_ + 1, 0);
    if (static_cast<uint64_t>(N_) == Binomial(x_.n, x_.K)) {
        // Every K-subset is a candidate: a score is the neighbourhood's size.
        const auto s = static_cast<int32_t>(TamanoVecindario(x_.n, x_.K, x_.Distancia / 2));
        for (int32_t q = 1; q <= N_; ++q) guardadas_[x_.e.OrdenCandidatas[q]] = s;
        return true;
    }
    x_.anfitrion.Analizando();
    if (x_.anfitrion.Ceder()) return false;
    for (int32_t q = 1; q <= N_; ++q) {
        if (q % 500 == 0) {
            x_.anfitrion.Avance(q, N_);
            if (x_.anfitrion.Ceder()) return false;
        }
        const int32_t fila = x_.e.OrdenCandidatas[q];
        int32_t cuenta = 0;
        vecinos_.ParaCada(mascaras_[fila], [&](Mascara u) { cuenta += indice_.Buscar(u) >= 0; });
        guardadas_[fila] = cuenta;
    }
    return true;
}

void Voraz::EmpezarCiclo()
{
    puntuacion_.assign(static_cast<std::size_t>(N_) + 2, 0);
    posicionDe_.assign(filas_ + 1, 0);
    for (int32_t p = 1; p <= N_; ++p) {
        const int32_t fila = x_.e.OrdenCandidatas[p];
        posicionDe_[fila] = p;
        puntuacion_[p] = guardadas_[fila];
    }
    cubierta_.assign(filas_ + 1, 0);
    elegidas_.clear();
}

int32_t Voraz::SeleccionarMejorApuesta()
{
    int32_t mejor = 0;
    const int32_t* s = puntuacion_.data();
    for (;;) {
        for (int32_t p = posicionInicio_; p <= N_; ++p) {
            if (s[p] > mejor) {
                filaElegida_ = x_.e.OrdenCandidatas[p];
                mejor = s[p];
                if (mejor == puntuacionObjetivo_) {
                    posicionInicio_ = p + 1;
                    goto elegida;
                }
            }
        }
        if (posicionInicio_ == 1) break;
        posicionInicio_ = 1;
        --puntuacionObjetivo_;
        --mejor;
    }
elegida:
    puntuacionObjetivo_ = mejor;
    cubiertas_ += mejor;
    return filaElegida_;
}

void Voraz::ActualizarCobertura(int32_t fila)
{
    if (x_.Distancia == 0) {
        --puntuacion_[posicionDe_[fila]];
        return;
    }
    vecinos_.ParaCada(mascaras_[fila], [&](Mascara u) {
        const int32_t objetivo = Buscar(u);
        if (objetivo < 0 || cubierta_[objetivo]) return;
        cubierta_[objetivo] = 1;
        vecinosDelCubierto_.ParaCada(u, [&](Mascara w) {
            const int32_t v = Buscar(w);
            if (v >= 0) --puntuacion_[posicionDe_[v]];
        });
    });
}

void Voraz::EscribirSistema()
{
    auto& apuestas = x_.e.Apuestas;
    apuestas.Redimensionar(elegidas_.size(), x_.K);
    for (std::size_t i = 0; i < elegidas_.size(); ++i) {
        int c = 1;
        for (int p = 1; p <= x_.n; ++p)
            if (mascaras_[elegidas_[i]] & BitPosicion(p)) apuestas(i + 1, c++) = x_.e.NumerosBase[p];
    }
}

void Voraz::Ejecutar()
{
    if (!InicializarPuntuaciones()) {
        x_.detenida = true;
        x_.anfitrion.CiclosContados(0);
        return;
    }
    x_.Barajar();
    x_.anfitrion.CiclosContados(0);
    int32_t mejorNumero = N_ + 1;
    const int32_t puntuacionMaxima = N_ >= 1 ? *std::max_element(guardadas_.begin(), guardadas_.end()) : 0;
    for (;;) {
        EmpezarCiclo();
        cubiertas_ = 0;
        int32_t elegidas = 0;
        puntuacionObjetivo_ = puntuacionMaxima;
        posicionInicio_ = 1;
        for (;;) {
            const int32_t fila = SeleccionarMejorApuesta();
            if (++elegidas >= mejorNumero) break;
            ActualizarCobertura(fila);
            elegidas_.push_back(fila);
            const int p = PorcentajeCubierto(cubiertas_, N_);
            x_.anfitrion.Progreso(elegidas, p);
            if (x_.anfitrion.Ceder()) {
                x_.detenida = true;
                return;
            }
            if (!x_.SigueCiclo(p, elegidas)) break;
        }
        const bool limite = x_.ContarCiclo();
        if (elegidas < mejorNumero) {
            mejorNumero = elegidas;
            x_.MejorNumeroApuestas = elegidas;
            EscribirSistema();
            x_.anfitrion.NuevoMejorSistema(elegidas, x_.Ciclos);
            if (x_.MejorTerminaEjecucion(elegidas)) return;
        }
        if (limite) return;
        x_.Barajar();
        if (!x_.ciclos) return;
    }
}

} // namespace

void ReducirVoraz(Ejecucion& x) { Voraz(x).Ejecutar(); }

} // namespace zephalin::reduccion
