// Greedy driver ("Optimus"): each pick is the candidate that covers the most
// still uncovered targets, ties to the first met in the cycle's visiting order.
//
// Why it is fast: every K-subset has a slot (its combination rank, or a
// hashed index where the rank space is too big), and scores and covered
// flags live by slot, so lowering a neighbour's score is one memory access.
// A target carries a covered flag, so the targets a pick newly covers are
// found without comparing them with every earlier pick, and when a target
// becomes covered only the scores of its own neighbours go down by one. The
// pick scan skips whole blocks of visiting positions whose score bound
// cannot beat the best met so far; scores only fall within a cycle, so a
// bound taken earlier in the cycle stays a bound.
#include "reduction/ReductorInterno.h"

#include <algorithm>

namespace zephalin::reduccion {

namespace {

constexpr int kBloque = 16;   // positions under one first-level bound
constexpr int kSuper = 64;    // first-level blocks under one second-level bound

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
        const uint64_t espacio = Binomial(x.n, x.K);
        porRango_ = espacio <= (uint64_t{1} << 24) || (espacio <= (uint64_t{1} << 27) && espacio <= 8 * static_cast<uint64_t>(N_));
        ranuraDe_.assign(filas_ + 1, 0);
        if (porRango_) {
            ranuras_ = espacio;
            for (int32_t q = 1; q <= N_; ++q) {
                const int32_t fila = x.e.OrdenCandidatas[q];
                ranuraDe_[fila] = static_cast<uint32_t>(RangoLex(mascaras_[fila], x.n, x.K));
            }
        } else {
            indice_.Construir(lista);
            ranuras_ = static_cast<uint64_t>(N_) + 1; // the last one stands for every non-candidate
            for (int32_t id = 0; id < N_; ++id) ranuraDe_[filaDeId_[id]] = static_cast<uint32_t>(id);
        }
        // Non-candidates count as covered from the start, so they are never counted.
        cubiertaBase_.assign(ranuras_, 1);
        for (int32_t q = 1; q <= N_; ++q) cubiertaBase_[ranuraDe_[x.e.OrdenCandidatas[q]]] = 0;
    }

    void Ejecutar();

private:
    // Slot of a K-subset; non-candidates get a slot that is never read.
    uint32_t Ranura(Mascara m) const
    {
        if (porRango_) return static_cast<uint32_t>(RangoLex(m, x_.n, x_.K));
        const int32_t id = indice_.Buscar(m);
        return id < 0 ? static_cast<uint32_t>(N_) : static_cast<uint32_t>(id);
    }
    bool InicializarPuntuaciones();
    void EmpezarCiclo();
    int32_t Explorar(int32_t desde, int32_t& mejor, bool& alcanzado);
    int32_t SeleccionarMejorApuesta();
    void ActualizarCobertura(int32_t fila);
    void EscribirSistema();

    Ejecucion& x_;
    const int32_t N_;
    const std::size_t filas_;
    Vecindario vecinos_, vecinosDelCubierto_;
    bool porRango_ = false;
    IndiceCandidatas indice_;
    std::vector<Mascara> mascaras_;       // by row
    std::vector<int32_t> filaDeId_;       // index id -> row (hashed lookup)
    uint64_t ranuras_ = 0;
    std::vector<uint32_t> ranuraDe_;      // row -> slot
    std::vector<uint32_t> ranuraEn_;      // visiting position 1..N -> slot
    std::vector<int32_t> guardadas_;      // initial score by slot
    std::vector<int32_t> puntuacion_;     // score by slot
    std::vector<int32_t> cotaBloque_, cotaSuper_; // score bounds per block of visiting positions
    std::vector<uint8_t> cubiertaBase_, cubierta_; // by slot
    std::vector<int32_t> elegidas_;       // rows picked this cycle
    int32_t puntuacionObjetivo_ = 0, posicionInicio_ = 1, filaElegida_ = 0;
    int64_t cubiertas_ = 0;
};

bool Voraz::InicializarPuntuaciones()
{
    guardadas_.assign(ranuras_, 0);
    if (static_cast<uint64_t>(N_) == Binomial(x_.n, x_.K)) {
        // Every K-subset is a candidate: a score is the neighbourhood's size.
        const auto s = static_cast<int32_t>(TamanoVecindario(x_.n, x_.K, x_.Distancia / 2));
        for (int32_t q = 1; q <= N_; ++q) guardadas_[ranuraDe_[x_.e.OrdenCandidatas[q]]] = s;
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
        if (porRango_) vecinos_.ParaCadaConRango(mascaras_[fila], [&](Mascara, uint64_t r) { cuenta += cubiertaBase_[r] == 0; });
        else vecinos_.ParaCada(mascaras_[fila], [&](Mascara u) { cuenta += cubiertaBase_[Ranura(u)] == 0; });
        guardadas_[ranuraDe_[fila]] = cuenta;
    }
    return true;
}

void Voraz::EmpezarCiclo()
{
    puntuacion_ = guardadas_;
    cubierta_ = cubiertaBase_;
    ranuraEn_.assign(static_cast<std::size_t>(N_) + 1, 0);
    for (int32_t p = 1; p <= N_; ++p) ranuraEn_[p] = ranuraDe_[x_.e.OrdenCandidatas[p]];
    const std::size_t bloques = static_cast<std::size_t>(N_) / kBloque + 1;
    cotaBloque_.assign(bloques, 0);
    for (int32_t p = 1; p <= N_; ++p) cotaBloque_[p / kBloque] = std::max(cotaBloque_[p / kBloque], puntuacion_[ranuraEn_[p]]);
    cotaSuper_.assign(bloques / kSuper + 1, 0);
    for (std::size_t b = 0; b < bloques; ++b) cotaSuper_[b / kSuper] = std::max(cotaSuper_[b / kSuper], cotaBloque_[b]);
    elegidas_.clear();
}

// One scan from `desde` to N: every position whose score beats `mejor`
// becomes the pick, and the scan stops at one that reaches the objective
// (its position is returned; 0 when the scan ran to the end). Blocks whose
// bound is not above `mejor` hold no such position and are skipped.
int32_t Voraz::Explorar(int32_t desde, int32_t& mejor, bool& alcanzado)
{
    const int32_t* puntos = puntuacion_.data();
    const uint32_t* ranura = ranuraEn_.data();
    int32_t p = desde;
    while (p <= N_) {
        const int32_t bloque = p / kBloque;
        const int32_t super = bloque / kSuper;
        if (p % (kBloque * kSuper) == 0 && cotaSuper_[super] <= mejor) {
            p += kBloque * kSuper;
            continue;
        }
        if (p % kBloque == 0 && cotaBloque_[bloque] <= mejor) {
            p += kBloque;
            continue;
        }
        // Walk the rest of this block position by position.
        const int32_t fin = std::min<int32_t>((bloque + 1) * kBloque - 1, N_);
        const bool entero = p % kBloque == 0 || bloque == 0;
        int32_t maximo = 0;
        for (; p <= fin; ++p) {
            const int32_t s = puntos[ranura[p]];
            maximo = std::max(maximo, s);
            if (s > mejor) {
                filaElegida_ = x_.e.OrdenCandidatas[p];
                mejor = s;
                if (mejor == puntuacionObjetivo_) {
                    alcanzado = true;
                    return p;
                }
            }
        }
        if (entero) cotaBloque_[bloque] = maximo; // a full walk tightens the bound
        if ((bloque + 1) % kSuper == 0 || p > N_) {
            int32_t m = 0;
            const int32_t primero = super * kSuper;
            const int32_t ultimo = std::min<int32_t>(primero + kSuper, static_cast<int32_t>(cotaBloque_.size()));
            for (int32_t b = primero; b < ultimo; ++b) m = std::max(m, cotaBloque_[b]);
            cotaSuper_[super] = m;
        }
    }
    return 0;
}

int32_t Voraz::SeleccionarMejorApuesta()
{
    int32_t mejor = 0;
    for (;;) {
        bool alcanzado = false;
        const int32_t p = Explorar(posicionInicio_, mejor, alcanzado);
        if (alcanzado) {
            posicionInicio_ = p + 1;
            break;
        }
        if (posicionInicio_ == 1) break;
        posicionInicio_ = 1;
        --puntuacionObjetivo_;
        --mejor;
    }
    puntuacionObjetivo_ = mejor;
    cubiertas_ += mejor;
    return filaElegida_;
}

void Voraz::ActualizarCobertura(int32_t fila)
{
    if (x_.Distancia == 0) {
        --puntuacion_[ranuraDe_[fila]];
        return;
    }
    int32_t* puntos = puntuacion_.data();
    if (porRango_) {
        vecinos_.ParaCadaConRango(mascaras_[fila], [&](Mascara u, uint64_t objetivo) {
            if (cubierta_[objetivo]) return;
            cubierta_[objetivo] = 1;
            vecinosDelCubierto_.ParaCadaConRango(u, [&](Mascara, uint64_t w) { --puntos[w]; });
        });
        return;
    }
    vecinos_.ParaCada(mascaras_[fila], [&](Mascara u) {
        const uint32_t objetivo = Ranura(u);
        if (cubierta_[objetivo]) return;
        cubierta_[objetivo] = 1;
        vecinosDelCubierto_.ParaCada(u, [&](Mascara w) { --puntos[Ranura(w)]; });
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
    int32_t puntuacionMaxima = 0;
    for (int32_t q = 1; q <= N_; ++q) puntuacionMaxima = std::max(puntuacionMaxima, guardadas_[ranuraDe_[x_.e.OrdenCandidatas[q]]]);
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
