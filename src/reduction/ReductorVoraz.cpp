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
// Rows of the initial scores between two calls to the host.
constexpr int64_t FILAS_PUNTUACION = 500;

class Voraz {
public:
    explicit Voraz(Ejecucion& x)
        : x_(x), N_(x.Candidatas()), filas_(x.e.ApuestasCondicionadas.Filas()),
          vecinos_(x.n, x.K, x.Distancia / 2), vecinosDelCubierto_(x.n, x.K, x.Distancia / 2),
          tamanoVecindario_(static_cast<int64_t>(TamanoVecindario(x.n, x.K, x.Distancia / 2)))
    {
    }

    void Ejecutar();
    // The run's tables go back to the system, a stretch at a time.
    void Liberar();

private:
    // Slot of a K-subset; non-candidates get a slot that is never read.
    uint32_t Ranura(Mascara m) const
    {
        if (porRango_) return static_cast<uint32_t>(RangoLex(m, x_.n, x_.K));
        const int32_t id = indice_.Buscar(m);
        return id < 0 ? static_cast<uint32_t>(N_) : static_cast<uint32_t>(id);
    }
    bool Preparar(Preparacion& preparacion);
    bool InicializarPuntuaciones(Preparacion& preparacion);
    bool EmpezarCiclo(Anfitrion& anfitrion);
    int32_t Explorar(int32_t desde, int32_t& mejor, bool& alcanzado);
    int32_t SeleccionarMejorApuesta();
    bool ActualizarCobertura(int32_t fila);
    void EscribirSistema();
    // A pick's work (positions and bounds of its scan, neighbours of its
    // update, a unit each) adds up here; once it makes a stretch the host
    // is called. True when it asked to stop (the pick is then dropped).
    bool CederPorTrabajo(int64_t unidades)
    {
        return trabajo_.Avanzar(unidades) && x_.anfitrion.Ceder();
    }
    void ContarTrabajo() { trabajo_.NuevoTramo(); }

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
    const int64_t tamanoVecindario_;
    TrabajoDesdeCesion<> trabajo_;        // units of the picks since they were last counted
};

// The tables of the run, pass by pass: masks by row, the slot of each row
// (its rank, or its id in a hashed index built only when ranks cannot be
// used), and the covered flags that exclude the non-candidates.
bool Voraz::Preparar(Preparacion& preparacion)
{
    const uint64_t espacio = Binomial(x_.n, x_.K);
    porRango_ = espacio <= (uint64_t{1} << 24) || (espacio <= (uint64_t{1} << 27) && espacio <= 8 * static_cast<uint64_t>(N_));
    const auto& orden = x_.e.OrdenCandidatas;
    if (!preparacion.Llenar(mascaras_, filas_ + 1, Mascara{0})) return false;
    if (!preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
            for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta; ++q) {
                const int32_t fila = orden[q];
                mascaras_[fila] = MascaraDeFila(x_.e.ApuestasCondicionadas, fila);
            }
        }))
        return false;
    if (!preparacion.Llenar(ranuraDe_, filas_ + 1, uint32_t{0})) return false;
    if (porRango_) {
        ranuras_ = espacio;
        if (!preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
                for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta; ++q)
                    ranuraDe_[orden[q]] = static_cast<uint32_t>(RangoLex(mascaras_[orden[q]], x_.n, x_.K));
            }))
            return false;
    } else {
        // The list of masks in visiting order lives only while the index is built.
        std::vector<Mascara> lista;
        lista.reserve(static_cast<std::size_t>(N_));
        filaDeId_.reserve(static_cast<std::size_t>(N_));
        if (!preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
                for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta; ++q) {
                    lista.push_back(mascaras_[orden[q]]);
                    filaDeId_.push_back(orden[q]);
                }
            }))
            return false;
        if (!indice_.Construir(lista, &x_.anfitrion)) return false;
        LiberacionTablas(&x_.anfitrion).Vaciar(lista);
        ranuras_ = static_cast<uint64_t>(N_) + 1; // the last one stands for every non-candidate
        if (!PorTramos(&x_.anfitrion, N_, [&](int64_t desde, int64_t hasta) {
                for (auto id = static_cast<int32_t>(desde); id < hasta; ++id) ranuraDe_[filaDeId_[id]] = static_cast<uint32_t>(id);
            }))
            return false;
    }
    // Non-candidates count as covered from the start, so they are never counted.
    if (!preparacion.Llenar(cubiertaBase_, ranuras_, uint8_t{1})) return false;
    return preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
        for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta; ++q) cubiertaBase_[ranuraDe_[orden[q]]] = 0;
    });
}

bool Voraz::InicializarPuntuaciones(Preparacion& preparacion)
{
    if (!preparacion.Llenar(guardadas_, ranuras_, int32_t{0})) return false;
    const auto& orden = x_.e.OrdenCandidatas;
    if (static_cast<uint64_t>(N_) == Binomial(x_.n, x_.K)) {
        // Every K-subset is a candidate: a score is the neighbourhood's size.
        const auto s = static_cast<int32_t>(TamanoVecindario(x_.n, x_.K, x_.Distancia / 2));
        return preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
            for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta; ++q) guardadas_[ranuraDe_[orden[q]]] = s;
        });
    }
    // A score counts the neighbours still to cover, a unit each: the rows
    // go 500 at a time, and their walks call the host too when they add up
    // to a stretch.
    bool parar = false;
    return preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
        TrabajoDesdeCesion<> vecinos;
        for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta && !parar; ++q) {
            const int32_t fila = orden[q];
            int32_t cuenta = 0;
            if (porRango_) vecinos_.ParaCadaConRango(mascaras_[fila], [&](Mascara, uint64_t r) { cuenta += cubiertaBase_[r] == 0; });
            else vecinos_.ParaCada(mascaras_[fila], [&](Mascara u) { cuenta += cubiertaBase_[Ranura(u)] == 0; });
            guardadas_[ranuraDe_[fila]] = cuenta;
            vecinos.Sumar(tamanoVecindario_);
            if (vecinos.TramoCumplido() && q < hasta) {
                vecinos.NuevoTramo();
                parar = x_.anfitrion.Ceder();
            }
        }
        vecinos.Contar();
    }, FILAS_PUNTUACION) && !parar;
}

// The cycle's tables from the run's, in three parts whose progress goes to
// `anfitrion`: the scores, the covered flags, the slots in visiting order.
bool Voraz::EmpezarCiclo(Anfitrion& anfitrion)
{
    AnfitrionParte puntuaciones(anfitrion, 0, 3), cubiertas(anfitrion, 1, 3);
    if (!Preparacion::Copiar(puntuaciones, puntuacion_, guardadas_)) return false;
    if (!Preparacion::Copiar(cubiertas, cubierta_, cubiertaBase_)) return false;
    const std::size_t bloques = static_cast<std::size_t>(N_) / kBloque + 1;
    cotaBloque_.clear();
    cotaBloque_.reserve(bloques);
    if (!PorTramos(&anfitrion, static_cast<int64_t>(bloques), [&](int64_t desde, int64_t hasta) {
            cotaBloque_.insert(cotaBloque_.end(), static_cast<std::size_t>(hasta - desde), 0);
        }))
        return false;
    // Written entry by entry in visiting order (its pages touched a stretch at a time).
    ranuraEn_.clear();
    ranuraEn_.reserve(static_cast<std::size_t>(N_) + 1);
    ranuraEn_.push_back(0);
    AnfitrionParte ranuras(anfitrion, 2, 3);
    if (!PorTramos(&ranuras, N_, [&](int64_t desde, int64_t hasta) {
            for (auto p = static_cast<int32_t>(desde) + 1; p <= hasta; ++p) {
                ranuraEn_.push_back(ranuraDe_[x_.e.OrdenCandidatas[p]]);
                cotaBloque_[p / kBloque] = std::max(cotaBloque_[p / kBloque], puntuacion_[ranuraEn_[p]]);
            }
            ranuras.Avance(hasta, N_);
        }, Preparacion::Tramo<uint32_t>()))
        return false;
    cotaSuper_.assign(bloques / kSuper + 1, 0);
    if (!PorTramos(&anfitrion, static_cast<int64_t>(bloques), [&](int64_t desde, int64_t hasta) {
            for (auto b = static_cast<std::size_t>(desde); b < static_cast<std::size_t>(hasta); ++b)
                cotaSuper_[b / kSuper] = std::max(cotaSuper_[b / kSuper], cotaBloque_[b]);
        }))
        return false;
    elegidas_.clear();
    return true;
}

// One scan from `desde` to N: every position whose score beats `mejor`
// becomes the pick, and the scan stops at one that reaches the objective
// (its position is returned; 0 when the scan ran to the end, -1 when the
// host asked to stop on the way). Blocks whose bound is not above `mejor`
// hold no such position and are skipped. A bound looked at or a position
// walked counts a unit.
int32_t Voraz::Explorar(int32_t desde, int32_t& mejor, bool& alcanzado)
{
    const int32_t* puntos = puntuacion_.data();
    const uint32_t* ranura = ranuraEn_.data();
    int32_t p = desde;
    int64_t vistas = 0;
    while (p <= N_) {
        if (vistas >= kBloque * kSuper) {
            if (CederPorTrabajo(vistas)) return -1;
            vistas = 0;
        }
        ++vistas;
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
        vistas += fin - p + 1;
        int32_t maximo = 0;
        for (; p <= fin; ++p) {
            const int32_t s = puntos[ranura[p]];
            maximo = std::max(maximo, s);
            if (s > mejor) {
                filaElegida_ = x_.e.OrdenCandidatas[p];
                mejor = s;
                if (mejor == puntuacionObjetivo_) {
                    alcanzado = true;
                    trabajo_.Sumar(vistas);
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
            vistas += ultimo - primero;
        }
    }
    trabajo_.Sumar(vistas);
    return 0;
}

// The pick's row; -1 when the host asked to stop during its scan.
int32_t Voraz::SeleccionarMejorApuesta()
{
    int32_t mejor = 0;
    for (;;) {
        bool alcanzado = false;
        const int32_t p = Explorar(posicionInicio_, mejor, alcanzado);
        if (p < 0) return -1;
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

// False when the host asked to stop during the update (left unfinished: the
// cycle is dropped). A neighbour looked at and a score lowered count a unit
// each, and every stretch of them calls the host.
bool Voraz::ActualizarCobertura(int32_t fila)
{
    if (x_.Distancia == 0) {
        --puntuacion_[ranuraDe_[fila]];
        trabajo_.Sumar(1);
        return true;
    }
    int32_t* puntos = puntuacion_.data();
    bool parar = false;
    int64_t vistos = 0;
    const auto cubrir = [&] {
        parar = CederPorTrabajo(vistos + tamanoVecindario_);
        vistos = 0;
    };
    if (porRango_) {
        vecinos_.ParaCadaConRango(mascaras_[fila], [&](Mascara u, uint64_t objetivo) {
            ++vistos;
            if (parar || cubierta_[objetivo]) return;
            cubierta_[objetivo] = 1;
            vecinosDelCubierto_.ParaCadaConRango(u, [&](Mascara, uint64_t w) { --puntos[w]; });
            cubrir();
        });
    } else {
        vecinos_.ParaCada(mascaras_[fila], [&](Mascara u) {
            ++vistos;
            if (parar) return;
            const uint32_t objetivo = Ranura(u);
            if (cubierta_[objetivo]) return;
            cubierta_[objetivo] = 1;
            vecinosDelCubierto_.ParaCada(u, [&](Mascara w) { --puntos[Ranura(w)]; });
            cubrir();
        });
    }
    trabajo_.Sumar(vistos);
    return !parar;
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
    SumarTrabajo(static_cast<int64_t>(elegidas_.size())); // a row each
}

void Voraz::Liberar()
{
    ContarTrabajo();
    LiberacionTablas liberacion(&x_.anfitrion);
    liberacion.Vaciar(ranuraDe_, ranuraEn_, guardadas_, puntuacion_, cotaBloque_, cotaSuper_, filaDeId_, elegidas_,
                      cubiertaBase_, cubierta_, mascaras_);
    indice_.Liberar(liberacion);
}

void Voraz::Ejecutar()
{
    // Set-up: the tables, the initial scores, the first shuffle and the
    // highest score, each reported as a pass of its progress and open to a stop.
    const bool todas = static_cast<uint64_t>(N_) == Binomial(x_.n, x_.K);
    Preparacion preparacion(x_.anfitrion, todas ? 10 : 12, N_);
    int32_t puntuacionMaxima = 0;
    const bool preparada = Preparar(preparacion) && InicializarPuntuaciones(preparacion) && preparacion.Barajar(x_)
                           && preparacion.Pasada(N_, [&](int64_t desde, int64_t hasta) {
                                  for (auto q = static_cast<int32_t>(desde) + 1; q <= hasta; ++q)
                                      puntuacionMaxima = std::max(puntuacionMaxima, guardadas_[ranuraDe_[x_.e.OrdenCandidatas[q]]]);
                              });
    x_.anfitrion.CiclosContados(0);
    if (!preparada) {
        x_.detenida = true;
        return;
    }
    int32_t mejorNumero = N_ + 1;
    // Each cycle is prepared under its own caption: the shuffle of its
    // visiting order (after the first) and its tables, with their progress.
    x_.anfitrion.PreparandoCiclo();
    bool barajado = false;
    for (;;) {
        AnfitrionParte tablas(x_.anfitrion, barajado ? 1 : 0, barajado ? 2 : 1);
        if (!EmpezarCiclo(tablas)) {
            x_.detenida = true;
            return;
        }
        cubiertas_ = 0;
        int32_t elegidas = 0;
        puntuacionObjetivo_ = puntuacionMaxima;
        posicionInicio_ = 1;
        for (;;) {
            const int32_t fila = SeleccionarMejorApuesta();
            if (fila < 0) {
                x_.detenida = true;
                return;
            }
            if (++elegidas >= mejorNumero) break;
            if (!ActualizarCobertura(fila)) {
                x_.detenida = true;
                return;
            }
            elegidas_.push_back(fila);
            ContarTrabajo();
            const int p = PorcentajeCubierto(cubiertas_, N_);
            x_.anfitrion.Progreso(elegidas, p);
            if (x_.anfitrion.Ceder()) {
                x_.detenida = true;
                return;
            }
            if (!x_.SigueCiclo(p, elegidas)) break;
        }
        ContarTrabajo();
        const bool limite = x_.ContarCiclo();
        if (elegidas < mejorNumero) {
            mejorNumero = elegidas;
            x_.MejorNumeroApuestas = elegidas;
            EscribirSistema();
            x_.anfitrion.NuevoMejorSistema(elegidas, x_.Ciclos);
            if (x_.MejorTerminaEjecucion(elegidas)) return;
        }
        // Without cycles no other cycle follows to use a new order.
        if (limite || !x_.ciclos) return;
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

void ReducirVoraz(Ejecucion& x)
{
    Voraz voraz(x);
    voraz.Ejecutar();
    voraz.Liberar();
}

} // namespace zephalin::reduccion
