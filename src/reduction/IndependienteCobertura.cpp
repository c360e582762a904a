#include "reduction/IndependienteCobertura.h"

#include <algorithm>
#include <numeric>

namespace zephalin::independiente {

bool Cobertura::GuardarVecinos(int64_t bytesMaximos)
{
    inicioVecinos_.clear();
    vecinos_.clear();
    const int64_t cota = static_cast<int64_t>(N_) * TamanoVecindad(V_, K_, t_);
    if (cota * 4 + (static_cast<int64_t>(N_) + 1) * 8 > bytesMaximos) return false;
    std::vector<int64_t> inicio(static_cast<std::size_t>(N_) + 1);
    std::vector<int32_t> vecinos;
    vecinos.reserve(static_cast<std::size_t>(sinFiltrar_ ? cota : cota / 4 + 1));
    for (int32_t id = 0; id < N_; ++id) {
        inicio[id] = static_cast<int64_t>(vecinos.size());
        VecinosCandidatos(id, [&](int32_t m) { vecinos.push_back(m); });
    }
    inicio[N_] = static_cast<int64_t>(vecinos.size());
    vecinos.shrink_to_fit();
    vecinos_ = std::move(vecinos);
    inicioVecinos_ = std::move(inicio);
    return true;
}

void Cobertura::ReservarTablas()
{
    inicioVecinos_.clear();
    vecinos_.clear();
    // Candidate c is target c - 1 and the visiting order is the identity
    // until a driver changes them.
    candidata_.resize(static_cast<std::size_t>(N_) + 1);
    std::iota(candidata_.begin(), candidata_.end(), -1);
    orden.resize(static_cast<std::size_t>(N_) + 1);
    std::iota(orden.begin(), orden.end(), 0);
    puntos_.assign(N_, 0);
    guardados_.assign(N_, 0);
    cubierto_.assign(N_, 0);
}

void Cobertura::PrepararRejilla(int V, int K, int t)
{
    V_ = V;
    K_ = K;
    t_ = t;
    sinFiltrar_ = true;
    rl_.Preparar(V, K);
    N_ = static_cast<int32_t>(rl_.Total());
    posiciones_.clear();
    posiciones_.shrink_to_fit();
    idDeRango_.clear();
    idDeRango_.shrink_to_fit();
    ReservarTablas();
}

bool Cobertura::PrepararFichero(int V, int K, int t, std::vector<uint8_t> posiciones)
{
    V_ = V;
    K_ = K;
    t_ = t;
    sinFiltrar_ = false;
    rl_.Preparar(V, K);
    N_ = static_cast<int32_t>(posiciones.size() / K);
    posiciones_ = std::move(posiciones);
    idDeRango_.assign(static_cast<std::size_t>(rl_.Total()), -1);
    for (int32_t id = 0; id < N_; ++id) {
        int32_t& celda = idDeRango_[rl_.Rango(&posiciones_[static_cast<std::size_t>(id) * K])];
        if (celda >= 0) return false;
        celda = id;
    }
    ReservarTablas();
    return true;
}

const uint8_t* Cobertura::Posiciones(int32_t id, uint8_t* buffer) const
{
    if (!sinFiltrar_) return &posiciones_[static_cast<std::size_t>(id) * K_];
    rl_.Posiciones(id, buffer);
    return buffer;
}

template <class F>
void Cobertura::VecinosCandidatos(int32_t id, F&& f) const
{
    if (!inicioVecinos_.empty()) {
        const int32_t* v = vecinos_.data();
        for (int64_t i = inicioVecinos_.data()[id], fin = inicioVecinos_.data()[id + 1]; i < fin; ++i) f(v[i]);
        return;
    }
    uint8_t buffer[K_MAXIMO];
    const uint8_t* x = Posiciones(id, buffer);
    if (sinFiltrar_) {
        RecorrerVecindad(rl_, x, t_, f);
    } else {
        const int32_t* mapa = idDeRango_.data();
        RecorrerVecindad(rl_, x, t_, [&](int32_t r) {
            const int32_t m = mapa[r];
            if (m >= 0) f(m);
        });
    }
}

bool Cobertura::InicializarPuntuaciones(Anfitrion* anfitrion, bool& detenido)
{
    if (sinFiltrar_) {
        const auto tamano = static_cast<int32_t>(TamanoVecindad(V_, K_, t_));
        std::fill(puntos_.begin(), puntos_.end(), tamano);
        maximoInicial_ = N_ > 0 ? tamano : 0;
        return true;
    }
    // Every bet of the V positions is counted, candidate or not: the largest
    // count sets the first objective and the cap levels.
    std::vector<int32_t> cuenta(static_cast<std::size_t>(rl_.Total()), 0);
    for (int32_t j = 1; j <= N_; ++j) {
        if (j % 200 == 0) {
            anfitrion->Avance(j, N_);
            if (anfitrion->Ceder()) detenido = true;
            if (detenido) return false;
        }
        RecorrerVecindad(rl_, &posiciones_[static_cast<std::size_t>(j - 1) * K_], t_,
                         [&](int32_t r) { ++cuenta[r]; });
    }
    maximoInicial_ = 0;
    for (int32_t v : cuenta) maximoInicial_ = std::max(maximoInicial_, v);
    for (int32_t id = 0; id < N_; ++id) puntos_[id] = cuenta[rl_.Rango(&posiciones_[static_cast<std::size_t>(id) * K_])];
    return true;
}

void Cobertura::MarcarCandidatas()
{
    std::fill(puntos_.begin(), puntos_.end(), 1);
    maximoInicial_ = N_ > 0 ? 1 : 0;
}

int32_t Cobertura::GuardarPuntuaciones()
{
    guardados_ = puntos_;
    return maximoInicial_;
}

void Cobertura::RestaurarPuntuaciones()
{
    std::copy(guardados_.begin(), guardados_.end(), puntos_.begin());
    std::fill(cubierto_.begin(), cubierto_.end(), 0);
}

void Cobertura::Descontar(int32_t id)
{
    int32_t* puntos = puntos_.data();
    VecinosCandidatos(id, [puntos](int32_t m) { --puntos[m]; });
}

bool Cobertura::ActualizarCobertura(int32_t candidataElegida, const std::function<bool()>& parar)
{
    bool detenida = false;
    int32_t hastaPregunta = 256;
    VecinosCandidatos(candidata_[candidataElegida], [&](int32_t m) {
        if (detenida || cubierto_[m]) return;
        cubierto_[m] = 1;
        Descontar(m);
        if (--hastaPregunta == 0) {
            hastaPregunta = 256;
            if (parar && parar()) detenida = true;
        }
    });
    return !detenida;
}

void Cobertura::ActualizarCoberturaRapida(int32_t candidataElegida)
{
    int32_t* puntos = puntos_.data();
    int64_t nuevas = 0;
    VecinosCandidatos(candidata_[candidataElegida], [&](int32_t m) {
        if (puntos[m] > 0) {
            puntos[m] = 0;
            ++nuevas;
        }
    });
    nuevasCubiertas += nuevas;
}

void Cobertura::SeleccionarSiguienteSinCubrir()
{
    for (int32_t p = posicionInicio; p <= N_; ++p) {
        const int32_t c = orden[p];
        if (puntos_[candidata_[c]] > 0) {
            filaElegida = c;
            posicionInicio = p + 1;
            return;
        }
    }
    // Nothing uncovered from here on (also when the scan starts past the end).
    candidatasAgotadas = true;
}

void Cobertura::SeleccionarMejorApuesta(int32_t tope)
{
    int32_t mejor = 0;
    for (;;) {
        for (int32_t p = posicionInicio; p <= N_; ++p) {
            const int32_t c = orden[p];
            const int32_t s = puntos_[candidata_[c]];
            // Once the running best has reached the cap, the next candidate
            // that still covers something takes its place; a candidate that
            // covers nothing (every pick already in the system is one) never does.
            if ((mejor >= tope && s > 0) || s > mejor) {
                filaElegida = c;
                mejor = s;
                if (mejor == puntuacionObjetivo) {
                    posicionInicio = p + 1;
                    goto elegida;
                }
            }
        }
        if (posicionInicio == 1) break;
        posicionInicio = 1;
        --puntuacionObjetivo;
        --mejor;
    }
elegida:
    puntuacionObjetivo = mejor;
    cubiertas += mejor;
}

void Cobertura::ReordenarCandidatas(const std::vector<int32_t>& idsSistema)
{
    std::vector<uint8_t> visto(N_, 0);
    int32_t siguiente = 0;
    for (int32_t id : idsSistema) {
        if (visto[id]) continue;
        visto[id] = 1;
        candidata_[++siguiente] = id;
    }
    for (int32_t id = 0; id < N_; ++id)
        if (!visto[id]) candidata_[++siguiente] = id;
}

} // namespace zephalin::independiente
