/*
 * Keeps the coverage state that both reduction methods drive: each candidate id (a grid rank or a
 * file row) is also a target, and its score counts the still uncovered targets within t numbers of
 * it. PrepararRejilla or PrepararFichero sizes every table for a source; InicializarPuntuaciones
 * or MarcarCandidatas then sets the scores, which GuardarPuntuaciones saves once and
 * RestaurarPuntuaciones brings back. A pick scans the visiting order from posicionInicio through
 * candidata_, and ActualizarCobertura or ActualizarCoberturaRapida walks the pick's neighbourhood,
 * read from the neighbour table when GuardarVecinos built one and enumerated live otherwise. Work
 * is counted in stretches so that a stop can be asked in the middle of a pick.
 */
#include "reduction/IndependienteCobertura.h"

#include <algorithm>

namespace zephalin::independiente {

int64_t Cobertura::BytesVecinos(int64_t N, int V, int K, int t, int64_t bytesMaximos)
{
    // A 4-byte neighbour id for each member of each neighbourhood, plus one 8-byte start per
    // target and a closing one. For example, N = 1,000 and a neighbourhood of 50 give 200,000 +
    // 8,008 = 208,008 bytes; 0 means the table is not worth building within the bound.
    const int64_t bytes = N * TamanoVecindad(V, K, t) * 4 + (N + 1) * 8;
    return bytes > bytesMaximos ? 0 : bytes;
}

bool Cobertura::GuardarVecinos(int64_t bytesMaximos, TramosTablas* tramos)
{
    // Both tables are emptied first so that VecinosCandidatos below walks neighbourhoods live
    // instead of reading a stale table. On a refusal or a stop they stay empty, and later walks
    // stay live.
    inicioVecinos_.clear();
    vecinos_.clear();
    if (BytesVecinos(N_, V_, K_, t_, bytesMaximos) == 0) return false;
    TramosTablas sinAnfitrion;
    TramosTablas& t = tramos ? *tramos : sinAnfitrion;
    const int64_t tamano = TamanoVecindad(V_, K_, t_);
    std::vector<int64_t> inicio(static_cast<std::size_t>(N_) + 1);
    std::vector<int32_t> vecinos;
    // Room for every neighbour of every target, within the bound above: the
    // table never grows by copying, and the pages a file source leaves
    // unused are never touched.
    vecinos.reserve(static_cast<std::size_t>(static_cast<int64_t>(N_) * tamano));
    // A neighbour written in order; a file's also looked up in its rank map.
    const int64_t porVecino = sinFiltrar_ ? 4 : 4 + BytesPorAcceso(4 * rl_.Total(), 4);
    // Each target costs its neighbour writes plus its 8-byte start. When Recorrer answers false (a
    // stop), nothing is kept.
    if (!t.Recorrer(N_, porVecino * tamano + 8, [&](int64_t desde, int64_t hasta) {
            for (auto id = static_cast<int32_t>(desde); id < hasta; ++id) {
                inicio[static_cast<std::size_t>(id)] = static_cast<int64_t>(vecinos.size());
                VecinosCandidatos(id, [&](int32_t m) { vecinos.push_back(m); });
            }
        }))
        return false;
    // The closing start lets target id read its neighbours as [inicio[id], inicio[id + 1]).
    inicio[static_cast<std::size_t>(N_)] = static_cast<int64_t>(vecinos.size());
    vecinos_ = std::move(vecinos);
    inicioVecinos_ = std::move(inicio);
    return true;
}

int64_t Cobertura::BytesPreparacion(int64_t N, int64_t rangos, bool desdeFichero)
{
    // Candidate numbers and visiting order (4 + 4), scores (4), covered
    // flags (1); a file adds its rank map and one pass over its bets, each
    // written somewhere in that map.
    int64_t bytes = 13 * (N + 1);
    // Example: N = 1,000 from the grid gives 13 * 1,001 = 13,013 bytes.
    if (desdeFichero) bytes += 4 * rangos + BytesPorAcceso(4 * rangos, 4) * N;
    return bytes;
}

void Cobertura::ReservarTablas(TramosTablas& t)
{
    inicioVecinos_.clear();
    vecinos_.clear();
    // Emptied and trimmed so that no earlier run's scores survive until the next save.
    guardados_.clear(); // written whole by GuardarPuntuaciones
    guardados_.shrink_to_fit();
    // Candidate c is target c - 1 and the visiting order is the identity
    // until a driver changes them.
    const auto n = static_cast<std::size_t>(N_);
    // Each fill runs only when the one before it finished, so a stop leaves the remaining tables
    // unfilled.
    if (t.Secuencia(candidata_, n + 1, int32_t{-1}) && t.Secuencia(orden, n + 1, int32_t{0}))
        if (t.Llenar(puntos_, n, int32_t{0})) t.Llenar(cubierto_, n, uint8_t{0});
}

void Cobertura::PrepararRejilla(int V, int K, int t, TramosTablas* tramos)
{
    V_ = V;
    K_ = K;
    t_ = t;
    sinFiltrar_ = true;
    rl_.Preparar(V, K);
    // Every K-combination is a candidate, so ids are ranks and N is the full count.
    N_ = static_cast<int32_t>(rl_.Total());
    tamanoVecindad_ = TamanoVecindad(V, K, t);
    posiciones_.clear();
    posiciones_.shrink_to_fit();
    // The file tables are dropped: a grid source reads neither of them.
    idDeRango_.clear();
    idDeRango_.shrink_to_fit();
    TramosTablas sinAnfitrion;
    ReservarTablas(tramos ? *tramos : sinAnfitrion);
}

bool Cobertura::PrepararFichero(int V, int K, int t, std::vector<uint8_t> posiciones, TramosTablas* tramos)
{
    V_ = V;
    K_ = K;
    t_ = t;
    sinFiltrar_ = false;
    rl_.Preparar(V, K);
    // posiciones holds K positions per bet, back to back, so bet id starts at id * K.
    N_ = static_cast<int32_t>(posiciones.size() / K);
    tamanoVecindad_ = TamanoVecindad(V, K, t);
    posiciones_ = std::move(posiciones);
    TramosTablas sinAnfitrion;
    TramosTablas& tr = tramos ? *tramos : sinAnfitrion;
    // Rank to id, with -1 for a rank that is no candidate.
    if (!tr.Llenar(idDeRango_, static_cast<std::size_t>(rl_.Total()), int32_t{-1})) return false;
    bool distintas = true;
    if (!tr.Recorrer(N_, BytesPorAcceso(4 * rl_.Total(), 4), [&](int64_t desde, int64_t hasta) {
            for (auto id = static_cast<int32_t>(desde); id < hasta && distintas; ++id) {
                // A cell already set means two bets share a rank. The pass stops there, and the
                // preparation fails.
                int32_t& celda = idDeRango_[static_cast<std::size_t>(rl_.Rango(&posiciones_[static_cast<std::size_t>(id) * K]))];
                if (celda >= 0) distintas = false;
                celda = id;
            }
        }))
        return false;
    if (!distintas) return false;
    ReservarTablas(tr);
    // The tables can be partly filled after a stop; the caller learns this from the false result.
    return !tr.Detenido();
}

const uint8_t* Cobertura::Posiciones(int32_t id, uint8_t* buffer) const
{
    // A file bet is read in place; a grid id is its rank and is decoded into the caller's buffer.
    if (!sinFiltrar_) return &posiciones_[static_cast<std::size_t>(id) * K_];
    rl_.Posiciones(id, buffer);
    return buffer;
}

template <class F>
int64_t Cobertura::VecinosCandidatos(int32_t id, F&& f) const
{
    // When the table exists it returns only candidate neighbours, and the count it returns is
    // theirs.
    if (!inicioVecinos_.empty()) {
        const int32_t* v = vecinos_.data();
        const int64_t inicio = inicioVecinos_.data()[id], fin = inicioVecinos_.data()[id + 1];
        for (int64_t i = inicio; i < fin; ++i) f(v[i]);
        return fin - inicio;
    }
    uint8_t buffer[K_MAXIMO];
    const uint8_t* x = Posiciones(id, buffer);
    if (sinFiltrar_) {
        // On the grid every rank is a candidate, so ranks are passed straight through as ids.
        RecorrerVecindad(rl_, x, t_, f);
    } else {
        const int32_t* mapa = idDeRango_.data();
        RecorrerVecindad(rl_, x, t_, [&](int32_t r) {
            const int32_t m = mapa[r];
            // Ranks with no file bet are walked but skipped, and they still count in the returned
            // size, which measures work.
            if (m >= 0) f(m);
        });
    }
    return tamanoVecindad_;
}

bool Cobertura::InicializarPuntuaciones(Anfitrion* anfitrion, bool& detenido, TramosTablas* tramos)
{
    TramosTablas sinAnfitrion;
    TramosTablas& t = tramos ? *tramos : sinAnfitrion;
    // The grid covers the whole neighbourhood of every target, so every score starts at the same
    // size and that size is the first objective.
    if (sinFiltrar_) {
        const auto tamano = static_cast<int32_t>(TamanoVecindad(V_, K_, t_));
        maximoInicial_ = N_ > 0 ? tamano : 0;
        if (!t.Llenar(puntos_, static_cast<std::size_t>(N_), tamano)) detenido = true;
        return !detenido;
    }
    // Every bet of the V positions is counted, candidate or not: the largest
    // count sets the first objective and the cap levels.
    std::vector<int32_t> cuenta;
    if (!t.Llenar(cuenta, static_cast<std::size_t>(rl_.Total()), int32_t{0})) {
        detenido = true;
        return false;
    }
    // Each candidate's walk adds to counts all over the table (a unit a
    // member where the table is large): the host is asked every 200
    // candidates, and sooner when their walks add up to a stretch of work.
    const int64_t porCandidata = tamanoVecindad_ * BytesPorAcceso(4 * rl_.Total(), 4);
    TrabajoDesdeCesion<BYTES_POR_UNIDAD> bytes;
    for (int32_t j = 1; j <= N_ && !detenido; ++j) {
        if (j % 200 == 0 || bytes.TramoCumplido()) {
            bytes.NuevoTramo();
            // This path assumes a host is present, since anfitrion is dereferenced here.
            anfitrion->Avance(j, N_);
            if (anfitrion->Ceder()) detenido = true;
            if (detenido) break;
        }
        // The neighbourhood relation is symmetric: after all walks, cuenta[r] is how many
        // candidates lie within t of rank r, so it is also how many candidates rank r would cover.
        RecorrerVecindad(rl_, &posiciones_[static_cast<std::size_t>(j - 1) * K_], t_,
                         [&](int32_t r) { ++cuenta[static_cast<std::size_t>(r)]; });
        bytes.Sumar(porCandidata);
    }
    // Work counted since the last yield is recorded before the passes below.
    bytes.Contar();
    maximoInicial_ = 0;
    const bool completo =
        !detenido &&
        t.Recorrer(static_cast<int64_t>(cuenta.size()), 1,
                   [&](int64_t desde, int64_t hasta) {
                       for (int64_t r = desde; r < hasta; ++r)
                           maximoInicial_ = std::max(maximoInicial_, cuenta[static_cast<std::size_t>(r)]);
                   }) &&
        t.Recorrer(N_, BytesPorAcceso(4 * rl_.Total(), 4), [&](int64_t desde, int64_t hasta) {
            for (auto id = static_cast<int32_t>(desde); id < hasta; ++id)
                puntos_[static_cast<std::size_t>(id)] =
                    cuenta[static_cast<std::size_t>(rl_.Rango(&posiciones_[static_cast<std::size_t>(id) * K_]))];
        });
    LiberacionTablas(anfitrion).Vaciar(cuenta);
    // A stop at any of these steps leaves the scores incomplete and reports failure.
    if (!completo) detenido = true;
    return completo;
}

void Cobertura::MarcarCandidatas(TramosTablas* tramos)
{
    TramosTablas sinAnfitrion;
    (tramos ? *tramos : sinAnfitrion).Llenar(puntos_, static_cast<std::size_t>(N_), int32_t{1});
    maximoInicial_ = N_ > 0 ? 1 : 0;
}

int32_t Cobertura::GuardarPuntuaciones(TramosTablas* tramos)
{
    TramosTablas sinAnfitrion;
    (tramos ? *tramos : sinAnfitrion).Copiar(guardados_, puntos_);
    return maximoInicial_;
}

void Cobertura::RestaurarPuntuaciones(TramosTablas* tramos)
{
    TramosTablas sinAnfitrion;
    TramosTablas& t = tramos ? *tramos : sinAnfitrion;
    // The flags are cleared only after the scores were copied back, so a stopped copy leaves both
    // tables as they were.
    if (t.Copiar(puntos_, guardados_))
        t.Recorrer(static_cast<int64_t>(cubierto_.size()), 1, [&](int64_t desde, int64_t hasta) {
            std::fill(cubierto_.begin() + desde, cubierto_.begin() + hasta, uint8_t{0});
        });
}

int64_t Cobertura::Descontar(int32_t id)
{
    int32_t* puntos = puntos_.data();
    // Target id has just been covered, so every candidate that covers it loses one point. The walk
    // size is returned as work.
    return VecinosCandidatos(id, [puntos](int32_t m) { --puntos[m]; });
}

bool Cobertura::TrabajoDeEleccion(int64_t unidades, const std::function<bool()>& parar)
{
    trabajo_.Sumar(unidades);
    trabajo_.Contar();
    // The stop is asked only once a stretch is full. An empty `parar` never stops, and it is
    // passed where the count must be kept and nothing more.
    if (!trabajo_.TramoCumplido()) return false;
    trabajo_.NuevoTramo();
    return parar && parar();
}

template <class Elegir>
Cobertura::Escaneo Cobertura::Escanear(const std::function<bool()>& parar, Elegir&& elegir)
{
    // The scan stops at each stretch's end to ask about a stop. For example, with 100 units left
    // in the stretch and desde = 1, it looks at positions 1..100.
    for (int32_t desde = posicionInicio; desde <= N_;) {
        const auto hasta = static_cast<int32_t>(
            std::min<int64_t>(N_, desde + std::max<int64_t>(1, trabajo_.RestoDelTramo()) - 1));
        for (int32_t p = desde; p <= hasta; ++p) {
            if (elegir(orden[p])) {
                // The next pick resumes after this position.
                posicionInicio = p + 1;
                TrabajoDeEleccion(p - desde + 1, {});
                return Escaneo::Elegida;
            }
        }
        if (TrabajoDeEleccion(hasta - desde + 1, parar)) return Escaneo::Detenida;
        desde = hasta + 1;
    }
    return Escaneo::Agotadas;
}

bool Cobertura::ActualizarCobertura(int32_t candidataElegida, const std::function<bool()>& parar)
{
    bool detenida = false;
    int64_t vistos = 0, contados = 0; // members seen since the last count, and counted
    // Each target newly covered costs its members seen so far plus the walk of Descontar. Once a
    // stop is asked, the rest of the walk is skipped.
    const int64_t recorridos = VecinosCandidatos(candidata_[candidataElegida], [&](int32_t m) {
        ++vistos;
        if (detenida || cubierto_[m]) return;
        cubierto_[m] = 1;
        const int64_t descontados = Descontar(m);
        detenida = TrabajoDeEleccion(vistos + descontados, parar);
        contados += vistos;
        vistos = 0;
    });
    // The rest of the walk (the members that are no candidate included).
    TrabajoDeEleccion(recorridos - contados, {});
    return !detenida;
}

void Cobertura::ActualizarCoberturaRapida(int32_t candidataElegida)
{
    int32_t* puntos = puntos_.data();
    int64_t nuevas = 0;
    const int64_t recorridos = VecinosCandidatos(candidata_[candidataElegida], [&](int32_t m) {
        // Covering sets a score to 0, so a repeated member is not counted twice in
        // nuevasCubiertas.
        if (puntos[m] > 0) {
            puntos[m] = 0;
            ++nuevas;
        }
    });
    nuevasCubiertas += nuevas;
    TrabajoDeEleccion(recorridos, {});
}

bool Cobertura::SeleccionarSiguienteSinCubrir(const std::function<bool()>& parar)
{
    const Escaneo e = Escanear(parar, [this](int32_t c) {
        if (puntos_[candidata_[c]] <= 0) return false;
        filaElegida = c;
        return true;
    });
    // Nothing uncovered from here on (also when the scan starts past the end).
    if (e == Escaneo::Agotadas) candidatasAgotadas = true;
    return e != Escaneo::Detenida;
}

bool Cobertura::SeleccionarMejorApuesta(int32_t tope, const std::function<bool()>& parar)
{
    int32_t mejor = 0;
    // Loop. A scan from posicionInicio that finds no candidate at the objective is run again from
    // position 1 with the objective one lower. Example: objective 10, best 8 in the tail, so the
    // rescan runs with objective 9, and mejor drops to 7 so that an earlier 8 can take its place.
    // A scan that started at 1 ends the search with the best it saw.
    for (;;) {
        const Escaneo e = Escanear(parar, [&](int32_t c) {
            const int32_t s = puntos_[candidata_[c]];
            // Once the running best has reached the cap, the next candidate
            // that still covers something takes its place; a candidate that
            // covers nothing (every pick already in the system is one) never does.
            if ((mejor >= tope && s > 0) || s > mejor) {
                filaElegida = c;
                mejor = s;
                // Reaching the objective ends the scan at once, keeping the earliest such
                // candidate in visiting order.
                return mejor == puntuacionObjetivo;
            }
            return false;
        });
        if (e == Escaneo::Detenida) return false;
        if (e == Escaneo::Elegida || posicionInicio == 1) break;
        posicionInicio = 1;
        --puntuacionObjetivo;
        --mejor;
    }
    // The next pick aims at this pick's score, since scores only fall as targets are covered.
    puntuacionObjetivo = mejor;
    cubiertas += mejor;
    return true;
}

void Cobertura::OrdenIdentidad(TramosTablas* tramos)
{
    TramosTablas sinAnfitrion;
    int32_t* o = orden.data();
    (tramos ? *tramos : sinAnfitrion).Recorrer(N_, 4, [o](int64_t desde, int64_t hasta) {
        // Positions 1..N, so the Recorrer range 0..N-1 is shifted by one; position 0 keeps what it
        // held.
        for (int64_t j = desde + 1; j <= hasta; ++j) o[j] = static_cast<int32_t>(j);
    });
}

void Cobertura::ReordenarCandidatas(const std::vector<int32_t>& idsSistema, TramosTablas* tramos)
{
    TramosTablas sinAnfitrion;
    TramosTablas& t = tramos ? *tramos : sinAnfitrion;
    std::vector<uint8_t> visto;
    // If the fill is stopped, candidata_ keeps its old order.
    if (!t.Llenar(visto, static_cast<std::size_t>(N_), uint8_t{0})) return;
    int32_t siguiente = 0;
    // The system's bets come first, in their order, with repeats skipped. For example, the system
    // {7, 3, 7} gives candidates 1 = 7 and 2 = 3, and the other ids follow in ascending order.
    for (int32_t id : idsSistema) {
        if (visto[id]) continue;
        visto[id] = 1;
        candidata_[++siguiente] = id;
    }
    t.Recorrer(N_, 8, [&](int64_t desde, int64_t hasta) {
        for (auto id = static_cast<int32_t>(desde); id < hasta; ++id)
            if (!visto[id]) candidata_[++siguiente] = id;
    });
}

void Cobertura::Liberar(LiberacionTablas& liberacion)
{
    // Every table is handed over, so the object must be prepared again before any further use.
    liberacion.Vaciar(posiciones_, idDeRango_, candidata_, puntos_, guardados_, cubierto_, inicioVecinos_, vecinos_,
                      orden);
}

} // namespace zephalin::independiente
