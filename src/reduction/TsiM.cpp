// T-if-M covering engine (see TsiM.h for what a run does).
//
// Why it is fast. The plain way scans every target for every candidate of a
// cycle. Here each target (an M-subset of the n selected positions) is named
// by its lexicographic rank, and "covered" is one bit per rank. A candidate
// visits only the targets it can cover: a depth-first walk over the M-subsets
// that share at least T positions with it, carrying the rank sum along (and,
// once it may leave the candidate no more, the place of the candidate's next
// own position in its row). In lexicographic order the subsets that differ
// only in their last element have consecutive ranks, so the last level of the
// walk tests and sets whole runs of bits with a few word operations; its first
// level is written into the cycle's loop. Late in a cycle, when fewer targets
// remain uncovered than a candidate's walk would visit, the cycle switches to
// a compact list of the uncovered targets as 128-bit masks, tested with two
// popcounts each and dropped from the list once covered. Both ways cover
// exactly the same targets, so the systems are the ones the plain scan gives.
// The targets of a bet file are built from each bet's own M-subsets, never by
// testing every M-subset of the selection. With the direct source and T < M a
// cycle keeps, instead of its covered targets, the T-subsets of the bets it
// took (a target is covered exactly when it holds one of them), and searches
// for uncovered targets with a pruned walk; see PrepararActivacion. The
// shuffle of each cycle takes its draws in blocks (SorteosEnBloque) and
// fetches the entries it will swap ahead. On many numbers the set-up writes
// close to two gigabytes (every bet of 70 numbers, their targets, the visiting
// order): nothing of it is filled twice, and it goes a stretch at a time
// (TramosTablas), so the host keeps the screen live and takes a stop
// throughout. The candidates and the targets are listed a run at a time:
// the subsets that differ only in their last position are written a byte or
// a bit apart, with no step of the enumerator between them.
#include "reduction/TsiM.h"

#include "reduction/TrabajoTablas.h"
#include "reduction/TsiMSorteos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zephalin {
namespace {

// A set of positions 0..127.
struct Mascara {
    uint64_t lo = 0;
    uint64_t hi = 0;
    friend bool operator==(const Mascara&, const Mascara&) = default;
    friend bool operator<(const Mascara& a, const Mascara& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
};

inline void PonerPosicion(Mascara& m, int p)
{
    if (p < 64) m.lo |= uint64_t{1} << p; else m.hi |= uint64_t{1} << (p - 64);
}

// Bit counts by halving (the build targets processors without a popcount
// instruction, where std::popcount becomes a library call per word).
inline uint64_t CuentaPorOcteto(uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    return (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
}

inline int ContarBits(uint64_t x) { return static_cast<int>((CuentaPorOcteto(x) * 0x0101010101010101ull) >> 56); }

inline int Comunes(const Mascara& a, const Mascara& b)
{
    // Each byte holds at most 8 + 8, so the two words add before the fold.
    const uint64_t suma = CuentaPorOcteto(a.lo & b.lo) + CuentaPorOcteto(a.hi & b.hi);
    return static_cast<int>((suma * 0x0101010101010101ull) >> 56);
}

constexpr int MAXIMO_POSICIONES = 90;
constexpr int MAXIMO_K = 12;

// C(v, i) for v 0..90 and i 0..12. C(90, 12) fits in 64 bits.
struct TablaBinomios {
    std::array<std::array<uint64_t, MAXIMO_K + 1>, MAXIMO_POSICIONES + 1> c{};
    TablaBinomios()
    {
        for (int v = 0; v <= MAXIMO_POSICIONES; ++v) {
            c[v][0] = 1;
            for (int i = 1; i <= MAXIMO_K; ++i) c[v][i] = v == 0 ? 0 : c[v - 1][i] + c[v - 1][i - 1];
        }
    }
};

uint64_t Binomio(int n, int k)
{
    static const TablaBinomios tabla;
    if (n < 0 || k < 0 || k > n || k > MAXIMO_K || n > MAXIMO_POSICIONES) return 0;
    return tabla.c[n][k];
}

// Lexicographic rank of M ascending positions a_0 < ... < a_{M-1} of 0..n-1:
//   C(n, M) - 1 - sum_j C(n-1-a_j, M-j)
// (the subsets after it, counted element by element). Each element adds its
// own term, so a walk can carry the sum; the last element's term is
// n-1-a_{M-1}, which makes subsets differing in the last element adjacent.
class RangoLex {
public:
    RangoLex(int n, int M) : n_(n), M_(M), total_(Binomio(n, M))
    {
        for (int j = 0; j < M; ++j)
            for (int v = 0; v < n; ++v) termino_[j][v] = Binomio(n - 1 - v, M - j);
    }
    uint64_t Total() const { return total_; }
    uint64_t Termino(int j, int v) const { return termino_[j][v]; }
    // Rank of the subset whose first M-1 terms sum to `base` and whose last
    // element is v: Base0(base) + v.
    uint64_t Base0(uint64_t base) const { return total_ - static_cast<uint64_t>(n_) - base; }
    uint64_t Rango(const uint8_t* a) const
    {
        uint64_t suma = 0;
        for (int j = 0; j < M_; ++j) suma += termino_[j][a[j]];
        return total_ - 1 - suma;
    }

private:
    int n_;
    int M_;
    uint64_t total_;
    std::array<std::array<uint64_t, MAXIMO_POSICIONES>, MAXIMO_K> termino_{};
};

// Every k-subset of 0..n-1 in lexicographic order (the order the rest of the
// system numbers the bets of a selection), one at a time, as 0-based
// positions.
class SubconjuntosLex {
public:
    SubconjuntosLex(int n, int k) : n_(n), k_(k)
    {
        for (int i = 0; i < k; ++i) a_[i] = static_cast<uint8_t>(i);
    }
    // MAXIMO_K bytes, the first k the subset.
    const uint8_t* Actual() const { return a_.data(); }
    // On to the next subset; false after the last.
    bool Siguiente()
    {
        int i = k_ - 1;
        while (i >= 0 && a_[i] == n_ - k_ + i) --i;
        if (i < 0) return false;
        ++a_[i];
        for (int j = i + 1; j < k_; ++j) a_[j] = static_cast<uint8_t>(a_[j - 1] + 1);
        return true;
    }
    // The next `cuantos` subsets (there must be as many), a run at a time:
    // seguidos(s, r) with s the run's first subset (MAXIMO_K bytes) and r
    // the subsets of the run, which differ from s only in their last
    // position, one more each. Most of the work of a listing of millions
    // goes there, a byte or a bit apart, with no step of the enumerator in
    // between. Leaves the enumerator at the subset after them.
    template <class Seguidos>
    void PorSeguidos(int64_t cuantos, Seguidos&& seguidos)
    {
        while (cuantos > 0) {
            const int ultimo = a_[k_ - 1];
            const int64_t r = std::min<int64_t>(cuantos, n_ - ultimo);
            seguidos(static_cast<const uint8_t*>(a_.data()), r);
            cuantos -= r;
            a_[k_ - 1] = static_cast<uint8_t>(ultimo + r - 1);
            Siguiente();
        }
    }

private:
    int n_;
    int k_;
    std::array<uint8_t, MAXIMO_K> a_{};
};

// The candidates' rows and the visiting order: hundreds of megabytes on many
// numbers, left unfilled here (a zero fill would hold the host for a second)
// and written by the set-up a stretch at a time. On Linux the visiting order
// asks for large pages, which spare the shuffle's random swaps most of their
// address-translation misses (where the machine must first gather free
// memory for them, its first writes cost more).
template <class T>
class TablaGrande {
public:
    void Redimensionar(std::size_t entradas, [[maybe_unused]] bool paginasGrandes)
    {
        void* memoria = nullptr;
#if defined(__linux__)
        if (paginasGrandes) {
            constexpr std::size_t PAGINA = std::size_t{2} << 20;
            const std::size_t bytes = (entradas * sizeof(T) + PAGINA - 1) / PAGINA * PAGINA;
            memoria = std::aligned_alloc(PAGINA, bytes);
            if (memoria) madvise(memoria, bytes, MADV_HUGEPAGE);
        }
#endif
        if (!memoria) memoria = std::malloc(std::max<std::size_t>(entradas * sizeof(T), 1));
        if (!memoria) throw std::bad_alloc();
        datos_.reset(static_cast<T*>(memoria));
        bytes_ = entradas * sizeof(T);
    }
    // The table goes back to the system, a stretch at a time.
    void Soltar(LiberacionTablas& liberacion)
    {
        liberacion.Soltar(datos_.get(), bytes_);
        datos_.reset();
        bytes_ = 0;
    }
    T* data() { return datos_.get(); }
    const T* data() const { return datos_.get(); }
    T& operator[](std::size_t i) { return datos_[i]; }
    T operator[](std::size_t i) const { return datos_[i]; }

private:
    struct Liberar {
        void operator()(T* p) const { std::free(p); }
    };
    std::unique_ptr<T[], Liberar> datos_;
    std::size_t bytes_ = 0;
};

enum class FinCiclo { Detenido, Abandonado, Completo, Mejor };

class MotorTsiM {
public:
    MotorTsiM(const AjustesTsiM& ajustes, AnfitrionTsiM* anfitrion, std::vector<uint8_t> numeros)
        : a_(ajustes), anfitrion_(anfitrion), numeros_(std::move(numeros)), n_(static_cast<int>(numeros_.size())),
          rango_(n_, a_.M), rangoT_(n_, a_.T)
    {
    }

    // Direct source: all K-subsets are candidates, all M-subsets targets.
    bool PrepararDirecta(ResultadoTsiM& r)
    {
        const uint64_t c = Binomio(n_, a_.K);
        espacio_ = rango_.Total();
        constexpr uint64_t maximo = static_cast<uint64_t>(std::numeric_limits<int32_t>::max() - 1);
        if (c > maximo || espacio_ > maximo) {
            r.Fin = FinTsiM::MemoriaInsuficiente;
            r.MemoriaNecesaria = std::numeric_limits<int64_t>::max();
            return false;
        }
        directa_ = true;
        C_ = static_cast<int64_t>(c);
        J_ = static_cast<int64_t>(espacio_);
        if (a_.T < a_.M && Binomio(n_, a_.T) <= a_.EspacioRangosMaximo) {
            // The targets are never listed: see PrepararActivacion.
            porRango_ = false;
            const int64_t bitsT = static_cast<int64_t>(Palabras(Binomio(n_, a_.T))) * 8;
            if (!MemoriaSuficiente(r, 0, bitsT + C_ * 4)) return false;
            PlanearCandidatasYOrden();
            tramos_.Planear(bitsT + BYTES_SUMAS);
            if (!ListarCandidatas() || !PrepararActivacion()) return Detenida(r);
            return true;
        }
        porRango_ = espacio_ <= a_.EspacioRangosMaximo;
        if (!MemoriaSuficiente(r, J_, 0)) return false;

        PlanearCandidatasYOrden();
        tramos_.Planear(J_ * static_cast<int64_t>(sizeof(Mascara)) + BytesCubiertos());
        if (!ListarCandidatas()) return Detenida(r);

        // Targets in lexicographic order, so target j has rank j.
        objetivos_.reserve(static_cast<std::size_t>(J_));
        SubconjuntosLex objetivo(n_, a_.M);
        if (!tramos_.Recorrer(J_, sizeof(Mascara), [&](int64_t desde, int64_t hasta) {
                objetivo.PorSeguidos(hasta - desde, [&](const uint8_t* s, int64_t seguidos) {
                    Mascara prefijo;
                    for (int i = 0; i + 1 < a_.M; ++i) PonerPosicion(prefijo, s[i]);
                    const int ultimo = s[a_.M - 1];
                    for (int v = ultimo; v < ultimo + seguidos; ++v) {
                        Mascara m = prefijo;
                        PonerPosicion(m, v);
                        objetivos_.push_back(m);
                    }
                });
            }))
            return Detenida(r);
        if (porRango_ && !tramos_.Llenar(baseCubierto_, Palabras(espacio_), uint64_t{0})) return Detenida(r);
        return true;
    }

    // Bytes the set-up writes for the candidates' rows and the visiting order.
    void PlanearCandidatasYOrden() { tramos_.Planear(C_ * a_.K + (C_ + 1) * static_cast<int64_t>(sizeof(int32_t))); }
    // Bytes of the covered bits by rank a run starts from and of those of a
    // cycle (0 without them).
    int64_t BytesCubiertos() const { return porRango_ ? 2 * static_cast<int64_t>(Palabras(espacio_)) * 8 : 0; }

    // Direct source: every K-subset of the positions, in lexicographic order.
    // Each row is written as a whole buffer, two moves of fixed size (where
    // one of K bytes is a slow string copy), and then its last position: the
    // rows of a run of the enumerator share the buffer, held in two words
    // (as bytes the compiler would read them again after every byte written
    // to the table). The table has room for the last one, and each row
    // overwrites the spill of the one before.
    bool ListarCandidatas()
    {
        static_assert(MAXIMO_K == 8 + 4);
        candidatas_.Redimensionar(static_cast<std::size_t>(C_) * a_.K + MAXIMO_K, false);
        SubconjuntosLex candidata(n_, a_.K);
        const auto K = static_cast<std::size_t>(a_.K);
        return tramos_.Recorrer(C_, a_.K, [&](int64_t desde, int64_t hasta) {
            uint8_t* fila = candidatas_.data() + static_cast<std::size_t>(desde) * K;
            candidata.PorSeguidos(hasta - desde, [&](const uint8_t* s, int64_t seguidos) {
                uint64_t inicio;
                uint32_t resto;
                std::memcpy(&inicio, s, 8);
                std::memcpy(&resto, s + 8, 4);
                const int ultimo = s[K - 1];
                for (int v = ultimo; v < ultimo + seguidos; ++v, fila += K) {
                    std::memcpy(fila, &inicio, 8);
                    std::memcpy(fila + 8, &resto, 4);
                    fila[K - 1] = static_cast<uint8_t>(v);
                }
            });
        });
    }

    static bool Detenida(ResultadoTsiM& r)
    {
        r.Fin = FinTsiM::Detenida;
        return false;
    }

    // File source: the bets are the candidates; the targets are built from
    // each bet's own M-subsets, each kept once.
    bool PrepararFichero(const MatrizApuestas& apuestas, int32_t numApuestas, ResultadoTsiM& r)
    {
        std::array<int16_t, 256> posicion;
        posicion.fill(-1);
        for (int p = 0; p < n_; ++p) posicion[numeros_[p]] = static_cast<int16_t>(p);

        C_ = numApuestas;
        espacio_ = rango_.Total();
        porRango_ = espacio_ <= a_.EspacioRangosMaximo;
        const uint64_t propios = Binomio(a_.K, a_.M);
        const int64_t cotaJ =
            static_cast<int64_t>(std::min<uint64_t>(espacio_, propios * static_cast<uint64_t>(C_)));
        if (!MemoriaSuficiente(r, cotaJ, porRango_ ? 0 : static_cast<int64_t>(propios) * C_ * 16)) return false;
        // The targets of a bet: its own M-subsets, each a mask (and a rank).
        const int64_t porApuesta = static_cast<int64_t>(propios) * (sizeof(Mascara) + (porRango_ ? 8 : 0));
        const int64_t todos = static_cast<int64_t>(propios) * C_; // targets before repeats are dropped
        PlanearCandidatasYOrden();
        tramos_.Planear(C_ * porApuesta + (porRango_ ? BytesCubiertos() + static_cast<int64_t>(Palabras(espacio_)) * 8
                                                     : 2 * todos * static_cast<int64_t>(sizeof(Mascara))));
        // Room for every target at once: a list that grew would copy itself
        // whole into new memory in one stretch.
        objetivos_.reserve(static_cast<std::size_t>(porRango_ ? cotaJ : todos));
        if (porRango_) rangosObjetivo_.reserve(static_cast<std::size_t>(cotaJ));

        candidatas_.Redimensionar(static_cast<std::size_t>(C_) * a_.K, false);
        bool validas = true;
        const bool completas = tramos_.Recorrer(C_, a_.K, [&](int64_t desde, int64_t hasta) {
            for (int64_t f = desde; f < hasta && validas; ++f) {
                uint8_t* destino = candidatas_.data() + f * a_.K;
                for (int col = 1; col <= a_.K && validas; ++col) {
                    const int p = posicion[apuestas(static_cast<std::size_t>(f + 1), col)];
                    validas = p >= 0 && (col == 1 || p > destino[col - 2]);
                    destino[col - 1] = static_cast<uint8_t>(p);
                }
            }
        });
        if (!validas) {
            r.Fin = FinTsiM::DatosInvalidos;
            return false;
        }
        if (!completas) return Detenida(r);

        // First the set of targets.
        if (porRango_ && !tramos_.Llenar(baseCubierto_, Palabras(espacio_), uint64_t{0})) return Detenida(r);
        std::array<uint8_t, MAXIMO_K> sub{};
        if (!tramos_.Recorrer(C_, porApuesta, [&](int64_t desde, int64_t hasta) {
                for (int64_t f = desde; f < hasta; ++f) {
                    const uint8_t* bet = candidatas_.data() + f * a_.K;
                    SubconjuntosLex idx(a_.K, a_.M);
                    do {
                        Mascara m;
                        for (int i = 0; i < a_.M; ++i) {
                            sub[i] = bet[idx.Actual()[i]];
                            PonerPosicion(m, sub[i]);
                        }
                        if (porRango_) {
                            const uint64_t rango = rango_.Rango(sub.data());
                            uint64_t& w = baseCubierto_[rango >> 6];
                            const uint64_t b = uint64_t{1} << (rango & 63);
                            if (!(w & b)) {
                                w |= b;
                                objetivos_.push_back(m);
                                rangosObjetivo_.push_back(rango);
                            }
                        } else {
                            objetivos_.push_back(m);
                        }
                    } while (idx.Siguiente());
                }
            }))
            return Detenida(r);
        if (porRango_) {
            // Ranks that are no target count as covered from the start.
            uint64_t* w = baseCubierto_.data();
            if (!tramos_.Recorrer(static_cast<int64_t>(baseCubierto_.size()), 8, [w](int64_t desde, int64_t hasta) {
                    for (int64_t i = desde; i < hasta; ++i) w[i] = ~w[i];
                }))
                return Detenida(r);
        } else if (!QuitarRepetidos()) {
            return Detenida(r);
        }
        J_ = static_cast<int64_t>(objetivos_.size());
        return true;
    }

    // The file's targets sorted, each kept once, in a list of their exact
    // size. The sort has no check point of its own: its comparisons count
    // the work and call the host every stretch (a stop takes effect once it
    // ends). False when stopped.
    bool QuitarRepetidos()
    {
        if (!OrdenarPorTramos<COMPARACIONES_POR_UNIDAD>(objetivos_.begin(), objetivos_.end(), std::less<>{},
                                                         [this] { return tramos_.Ceder(); }))
            return false;
        Mascara* o = objetivos_.data();
        std::size_t quedan = 0;
        if (!tramos_.Recorrer(static_cast<int64_t>(objetivos_.size()), sizeof(Mascara), [&](int64_t desde, int64_t hasta) {
                for (auto i = static_cast<std::size_t>(desde); i < static_cast<std::size_t>(hasta); ++i)
                    if (quedan == 0 || !(o[i] == o[quedan - 1])) o[quedan++] = o[i];
            }))
            return false;
        std::vector<Mascara> justos;
        justos.reserve(quedan);
        if (!tramos_.Recorrer(static_cast<int64_t>(quedan), sizeof(Mascara), [&](int64_t desde, int64_t hasta) {
                justos.insert(justos.end(), o + desde, o + hasta);
            }))
            return false;
        LiberacionTablas(anfitrion_).Vaciar(objetivos_);
        objetivos_ = std::move(justos);
        return true;
    }

    void Ejecutar(ResultadoTsiM& r)
    {
        r.Objetivos = J_;
        r.Candidatas = C_;
        // Every M-subset sharing at least T positions with a candidate.
        alcance_ = 0;
        for (int s = a_.T; s <= a_.M; ++s)
            alcance_ += static_cast<int64_t>(Binomio(a_.K, s) * Binomio(n_ - a_.K, a_.M - s));
        if (porRango_ && !tramos_.Llenar(cubierto_, baseCubierto_.size(), uint64_t{0})) {
            r.Fin = FinTsiM::Detenida;
            return;
        }
        const int hay = HaySistemaMenor();
        if (hay < 0) {
            r.Fin = FinTsiM::Detenida;
            return;
        }
        if (hay == 0) {
            r.Fin = FinTsiM::SinSistemaMenor;
            return;
        }

        orden_.Redimensionar(static_cast<std::size_t>(C_) + 1, true);
        int32_t* o = orden_.data();
        if (!tramos_.Recorrer(C_ + 1, sizeof(int32_t), [o](int64_t desde, int64_t hasta) {
                for (int64_t i = desde; i < hasta; ++i) o[i] = static_cast<int32_t>(i);
            })) {
            r.Fin = FinTsiM::Detenida;
            return;
        }
        tramos_.Terminar();
        elegidas_.reserve(static_cast<std::size_t>(std::min(C_, J_)));
        if (!activacion_)
            pendientes_.reserve(static_cast<std::size_t>(porRango_ ? std::min<int64_t>(J_, 1 << 16) : J_));
        else
            // Room for the longest listing of free targets, taken once: its
            // pages are touched only as the listing fills them, where growing
            // the list would copy it whole into new memory in one stretch.
            pendientes_.reserve(static_cast<std::size_t>(std::min(J_, LISTA_MAXIMA)));
        mejor_ = J_;
        if (anfitrion_) anfitrion_->InicioCiclos(J_, C_);

        int64_t ciclos = 0;
        for (;;) {
            const FinCiclo fin = Ciclo(ciclos);
            if (fin == FinCiclo::Detenido) {
                r.Fin = FinTsiM::Detenida;
                break;
            }
            if (fin == FinCiclo::Mejor) {
                mejor_ = static_cast<int64_t>(elegidas_.size());
                // The earlier best goes (its release counted as such).
                SumarTrabajo(static_cast<int64_t>((r.Sistema.Filas() + 1) * static_cast<std::size_t>(a_.K)) /
                             BYTES_LIBERADOS_POR_UNIDAD);
                r.Sistema = SistemaEnNumeros();
                r.CicloMejor = ciclos + 1;
                if (anfitrion_) anfitrion_->NuevaMejor(r.Sistema, ciclos + 1);
                if (!a_.ActivarCiclos) {
                    r.Fin = FinTsiM::PrimerSistema;
                    break;
                }
            }
            ++ciclos;
            if (anfitrion_) anfitrion_->CicloTerminado(ciclos);
            if (!a_.ActivarCiclos) {
                // Cannot happen once HaySistemaMenor() holds (the first bet a
                // cycle takes covers two targets), but a run with cycles off
                // must end here whatever the first cycle gave.
                r.Fin = FinTsiM::PrimerCicloSinMejora;
                break;
            }
            if (a_.LimiteCiclos > 0 && ciclos >= a_.LimiteCiclos) {
                r.Fin = FinTsiM::LimiteCiclos;
                break;
            }
            if (paradaPedida_) {
                r.Fin = FinTsiM::Detenida;
                break;
            }
        }
        r.Ciclos = ciclos;
    }

private:
    // The work of every phase is counted in the units of TrabajoTablas.h: a
    // byte of the set-up's tables written in order counts a 64th; a swap of
    // a shuffle (an entry fetched from anywhere in the visiting order), a
    // step of a candidate's walk, a sum checked by a listing of free targets,
    // a row of a new best (fetched from anywhere in the candidates) count
    // one each; LISTA_POR_PASO entries of the list of uncovered targets
    // count one, as do COMPARACIONES_POR_UNIDAD comparisons of two masks.
    //
    // Candidates between two check points of a cycle, and the work that
    // forces one earlier (the listing of free targets counts the sums its
    // extensions check: a deep step checks ten times what a shallow one
    // does, so steps alone left some stretches far longer than others);
    // entries of a shuffle between two check points.
    static constexpr int64_t CANDIDATAS_ENTRE_CESIONES = 32;
    static constexpr int64_t TRABAJO_ENTRE_CESIONES = ELEMENTOS_POR_TRAMO;
    static constexpr int64_t PERMUTACIONES_ENTRE_CESIONES = ELEMENTOS_POR_TRAMO;
    static constexpr int64_t COMPARACIONES_POR_UNIDAD = 4;
    // A shuffle of this many entries or more lasts a fair part of a second
    // and is named while it runs; a shorter one is over within a repaint or
    // two, and naming it would only make the caption flicker every cycle.
    static constexpr int64_t PERMUTACIONES_PARA_NOMBRAR = int64_t{1} << 24;
    // Draws taken, and entries fetched ahead, per stretch of the shuffle.
    static constexpr int64_t LOTE_SORTEOS = 256;
    // How many list entries cost as much as one step of the walk, and the
    // entries run through between two looks at the work done.
    static constexpr int64_t LISTA_POR_PASO = 3;
    static constexpr std::size_t ENTRADAS_LISTA_POR_TRAMO = std::size_t{1} << 14;
    // Candidate rows fetched ahead of the visit.
    static constexpr int64_t ANTICIPO_CANDIDATAS = 8;
    // Rows of a new best written out between two check points.
    static constexpr int64_t FILAS_ENTRE_CESIONES = int64_t{1} << 14;

    static std::size_t Palabras(uint64_t bits) { return static_cast<std::size_t>((bits + 63) / 64); }

    bool Ceder() { return anfitrion_ && anfitrion_->Ceder(); }

    bool MemoriaSuficiente(ResultadoTsiM& r, int64_t cotaJ, int64_t extra)
    {
        const int64_t bitmap = porRango_ ? static_cast<int64_t>(Palabras(espacio_)) * 8 : 0;
        const int64_t bytes = C_ * a_.K                     // candidates
                              + (C_ + 1) * 4                // visiting order
                              + cotaJ * (16 + 8)            // target masks and ranks
                              + cotaJ * 16                  // list of uncovered targets
                              + std::min(C_, cotaJ) * 4     // bets of a cycle
                              + 2 * bitmap + extra;
        if (bytes > a_.MemoriaMaxima) {
            r.Fin = FinTsiM::MemoriaInsuficiente;
            r.MemoriaNecesaria = bytes;
            return false;
        }
        return true;
    }

    Mascara MascaraCandidata(int64_t c) const
    {
        Mascara m;
        const uint8_t* p = candidatas_.data() + c * a_.K;
        for (int i = 0; i < a_.K; ++i) PonerPosicion(m, p[i]);
        return m;
    }

    // 1: some candidate covers two targets or more, so a system smaller than
    // J exists (that candidate plus one bet per remaining target); 0: none
    // does; -1: stopped.
    int HaySistemaMenor()
    {
        if (directa_) return alcance_ >= 2 ? 1 : 0; // every reachable M-subset is a target
        if (a_.M < a_.K) return 1;                   // a bet holds C(K, M) >= 2 targets of its own
        // A candidate may compare itself with millions of targets: the host
        // is called within one candidate's comparisons too.
        TrabajoDesdeCesion<COMPARACIONES_POR_UNIDAD> comparaciones;
        for (int64_t c = 0; c < C_; ++c) {
            const Mascara mc = MascaraCandidata(c);
            int cubre = 0;
            for (int64_t j = 0; j < J_ && cubre < 2; ++j) {
                cubre += Comunes(mc, objetivos_[static_cast<std::size_t>(j)]) >= a_.T;
                if (comparaciones.Avanzar(1) && Ceder()) return -1;
            }
            if (cubre >= 2) {
                comparaciones.Contar();
                return 1;
            }
        }
        comparaciones.Contar();
        return 0;
    }

    bool Barajar(int64_t ciclos)
    {
        const int64_t semilla = a_.ModoAleatorio ? a_.Semilla + ciclos : ciclos + 1234;
        sorteos_.Sembrar(static_cast<uint32_t>(static_cast<uint64_t>(semilla)));
        int32_t* o = orden_.data();
        const auto C = static_cast<int32_t>(C_);
        std::array<int32_t, LOTE_SORTEOS> destinos{};
        const bool nombrar = anfitrion_ && C_ >= PERMUTACIONES_PARA_NOMBRAR;
        bool nombrada = false;
        // A stretch is a whole number of batches: the host is called between
        // two of them.
        static_assert(PERMUTACIONES_ENTRE_CESIONES % LOTE_SORTEOS == 0);
        TrabajoDesdeCesion<> permutaciones(PERMUTACIONES_ENTRE_CESIONES);
        for (int64_t i = 1; i <= C_; i += LOTE_SORTEOS) {
            if (permutaciones.TramoCumplido()) {
                permutaciones.NuevoTramo();
                if (nombrar) {
                    if (!nombrada) anfitrion_->Etapa(EtapaTsiM::Barajando);
                    nombrada = true;
                    anfitrion_->Avance(i - 1, C_);
                }
                if (Ceder()) return false;
            }
            const auto cuantos = static_cast<std::size_t>(std::min(LOTE_SORTEOS, C_ - i + 1));
            // The draws do not depend on the array, so they are taken ahead
            // of the swaps and the far entries fetched early; the swaps keep
            // their order.
            sorteos_.Entre1Y(C, destinos.data(), cuantos);
            for (std::size_t k = 0; k < cuantos; ++k) __builtin_prefetch(o + destinos[k], 1);
            for (std::size_t k = 0; k < cuantos; ++k) std::swap(o[i + static_cast<int64_t>(k)], o[destinos[k]]);
            permutaciones.Sumar(static_cast<int64_t>(cuantos));
        }
        permutaciones.Contar();
        if (nombrada) anfitrion_->Etapa(EtapaTsiM::Reduciendo);
        return true;
    }

    // The table `origen` into `destino`, a stretch at a time; `copiar(a, b)`
    // copies its entries a..b-1. False when stopped.
    template <class T, class Copiar>
    bool CopiarPorTramos(const std::vector<T>& origen, Copiar&& copiar)
    {
        constexpr auto porUnidad = static_cast<std::size_t>(std::max<int64_t>(1, BYTES_POR_UNIDAD / int64_t{sizeof(T)}));
        const std::size_t n = origen.size();
        return PorTramos(anfitrion_, static_cast<int64_t>((n + porUnidad - 1) / porUnidad), [&](int64_t desde, int64_t hasta) {
            copiar(static_cast<std::size_t>(desde) * porUnidad, std::min(n, static_cast<std::size_t>(hasta) * porUnidad));
        });
    }

    // A cycle's covered targets as the run's start left them: the bits by
    // rank, or the list of every target (within the room taken once for
    // it). False when stopped.
    bool EmpezarCubiertos()
    {
        if (porRango_)
            return CopiarPorTramos(baseCubierto_, [this](std::size_t a, std::size_t b) {
                std::copy(baseCubierto_.begin() + a, baseCubierto_.begin() + b, cubierto_.begin() + a);
            });
        pendientes_.clear();
        return CopiarPorTramos(objetivos_, [this](std::size_t a, std::size_t b) {
            pendientes_.insert(pendientes_.end(), objetivos_.begin() + a, objetivos_.begin() + b);
        });
    }

    FinCiclo Ciclo(int64_t ciclos)
    {
        if (!Barajar(ciclos)) return FinCiclo::Detenido;
        if (anfitrion_) anfitrion_->Progreso(0, 0, J_);
        if (Ceder()) return FinCiclo::Detenido;
        if (activacion_) return CicloActivacion();

        elegidas_.clear();
        int64_t cubiertas = 0;
        bool enLista = !porRango_;
        if (!EmpezarCubiertos()) return FinCiclo::Detenido;
        pasosUltimoRecorrido_ = alcance_;

        // The work is a candidate's row, and the steps of its walk or the
        // entries of the list it runs through, all in pasos_.
        pasos_ = TrabajoDesdeCesion<>(TRABAJO_ENTRE_CESIONES);
        const auto fin = [this](FinCiclo f) {
            ContarPasos();
            return f;
        };
        for (int64_t m = 1; m <= C_; ++m) {
            if ((m % CANDIDATAS_ENTRE_CESIONES) == 0 || pasos_.TramoCumplido()) {
                ContarPasos();
                if (anfitrion_) anfitrion_->Progreso(static_cast<int32_t>(elegidas_.size()), cubiertas, J_);
                if (Ceder() || paradaPedida_) return FinCiclo::Detenido;
            }
            const int32_t c = CandidataDeTurno(m);
            pasos_.Sumar(1);
            if (!enLista && (J_ - cubiertas) < pasosUltimoRecorrido_ * LISTA_POR_PASO) {
                ContarPasos();
                if (!LlenarPendientes()) return FinCiclo::Detenido;
                enLista = true;
            }
            const int64_t nuevas = enLista ? CubrirDesdeLista(c) : CubrirPorRango(c);
            if (nuevas == 0) continue;
            cubiertas += nuevas;
            elegidas_.push_back(c);
            if (static_cast<int64_t>(elegidas_.size()) >= mejor_) return fin(FinCiclo::Abandonado);
            if (cubiertas == J_) return fin(FinCiclo::Mejor);
        }
        return fin(FinCiclo::Completo);
    }

    // The candidate visited m-th (0-based), with the row of one visited a few
    // places later fetched ahead.
    int32_t CandidataDeTurno(int64_t m)
    {
        if (m + ANTICIPO_CANDIDATAS <= C_)
            __builtin_prefetch(candidatas_.data() +
                               static_cast<int64_t>(orden_[static_cast<std::size_t>(m + ANTICIPO_CANDIDATAS)] - 1) * a_.K);
        return orden_[static_cast<std::size_t>(m)] - 1;
    }

    // The uncovered targets of the rank bits, as masks, a stretch at a time
    // (a line of bits, or a target looked up by its rank, a unit). False
    // when stopped.
    bool LlenarPendientes()
    {
        pendientes_.clear();
        if (directa_) {
            // Target j has rank j.
            const std::size_t palabras = Palabras(static_cast<uint64_t>(J_));
            constexpr std::size_t PALABRAS_POR_UNIDAD = BYTES_POR_UNIDAD / 8;
            const auto unidades = static_cast<int64_t>((palabras + PALABRAS_POR_UNIDAD - 1) / PALABRAS_POR_UNIDAD);
            return PorTramos(anfitrion_, unidades, [&](int64_t desde, int64_t hasta) {
                const std::size_t tope = std::min(palabras, static_cast<std::size_t>(hasta) * PALABRAS_POR_UNIDAD);
                for (std::size_t w = static_cast<std::size_t>(desde) * PALABRAS_POR_UNIDAD; w < tope; ++w) {
                    uint64_t libres = ~cubierto_[w];
                    if (w + 1 == palabras && (J_ & 63)) libres &= (uint64_t{1} << (J_ & 63)) - 1;
                    while (libres) {
                        const int b = std::countr_zero(libres);
                        libres &= libres - 1;
                        pendientes_.push_back(objetivos_[w * 64 + static_cast<std::size_t>(b)]);
                    }
                }
            });
        }
        return PorTramos(anfitrion_, static_cast<int64_t>(objetivos_.size()), [&](int64_t desde, int64_t hasta) {
            for (auto j = static_cast<std::size_t>(desde); j < static_cast<std::size_t>(hasta); ++j) {
                const uint64_t rango = rangosObjetivo_[j];
                if (!(cubierto_[rango >> 6] & (uint64_t{1} << (rango & 63)))) pendientes_.push_back(objetivos_[j]);
            }
        });
    }

    // Covers the listed targets candidate c reaches and drops them from the
    // list; returns how many. The entries count as steps (LISTA_POR_PASO a
    // step), and a list of millions calls the host as it goes (a stop asked
    // there ends the cycle at its next check point).
    int64_t CubrirDesdeLista(int32_t c)
    {
        const Mascara mc = MascaraCandidata(c);
        Mascara* p = pendientes_.data();
        const std::size_t total = pendientes_.size();
        std::size_t quedan = 0;
        const int T = a_.T;
        for (std::size_t i = 0; i < total;) {
            const std::size_t tramo = std::min(total - i, ENTRADAS_LISTA_POR_TRAMO);
            for (const std::size_t fin = i + tramo; i < fin; ++i) {
                const Mascara t = p[i];
                p[quedan] = t;
                quedan += Comunes(mc, t) < T;
            }
            pasos_.Sumar(static_cast<int64_t>(tramo) / LISTA_POR_PASO);
            if (i < total && pasos_.TramoCumplido()) CederEnRecorrido();
        }
        pendientes_.resize(quedan);
        return static_cast<int64_t>(total - quedan);
    }

    // Covers, through the rank bits, every uncovered target candidate c reaches.
    int64_t CubrirPorRango(int32_t c)
    {
        const uint8_t* p = candidatas_.data() + static_cast<int64_t>(c) * a_.K;
        for (int i = 0; i < a_.K; ++i) dentro_[p[i]] = 1;
        candidataActual_ = p;
        nuevas_ = 0;
        const int64_t antes = pasos_.Hecho();
        Nivel(0, 0, 0, 0, 0, [this](auto... a) { Recorrer(a...); });
        for (int i = 0; i < a_.K; ++i) dentro_[p[i]] = 0;
        pasosUltimoRecorrido_ = pasos_.Hecho() - antes;
        return nuevas_;
    }

    inline void MarcarBit(uint64_t rango)
    {
        uint64_t& w = cubierto_[rango >> 6];
        const uint64_t b = uint64_t{1} << (rango & 63);
        nuevas_ += !(w & b);
        w |= b;
    }

    // Ranks desde..hasta (inclusive), a word at a time.
    inline void MarcarTramo(uint64_t desde, uint64_t hasta)
    {
        uint64_t* w = cubierto_.data();
        std::size_t p = static_cast<std::size_t>(desde >> 6);
        const std::size_t u = static_cast<std::size_t>(hasta >> 6);
        uint64_t mascara = ~uint64_t{0} << (desde & 63);
        for (; p < u; ++p) {
            nuevas_ += ContarBits(~w[p] & mascara);
            w[p] |= mascara;
            mascara = ~uint64_t{0};
        }
        mascara &= ~uint64_t{0} >> (63 - (hasta & 63));
        nuevas_ += ContarBits(~w[p] & mascara);
        w[p] |= mascara;
    }

    // Depth-first walk over the M-subsets whose elements j.. are chosen from
    // positions desde.., holding `fuera` positions outside the candidate so
    // far, with rank terms summing to `base`; `propias` of the candidate's
    // positions lie before desde. At most M - T elements may lie outside the
    // candidate; once none may, only its own positions from desde on are
    // tried, the first of them found by that count, not by a scan.
    void Recorrer(int j, int desde, int fuera, int propias, uint64_t base)
    {
        Nivel(j, desde, fuera, propias, base, [this](auto... a) { Recorrer(a...); });
    }

    // One level of that walk, `bajar` the walk below it. The first level is
    // written into the cycle's loop (CubrirPorRango) whatever the compiler
    // would choose: a call of its own costs a good share of a short walk.
    template <class Bajar>
    [[gnu::always_inline]] inline void Nivel(int j, int desde, int fuera, int propias, uint64_t base, Bajar&& bajar)
    {
        pasos_.Sumar(1);
        const int resto = a_.M - j;
        const bool libre = fuera < a_.M - a_.T;
        const uint8_t* propia = candidataActual_;
        if (resto == 1) {
            const uint64_t r0 = rango_.Base0(base);
            if (libre) {
                if (desde < n_) MarcarTramo(r0 + static_cast<uint64_t>(desde), r0 + static_cast<uint64_t>(n_ - 1));
            } else {
                for (int k = propias; k < a_.K; ++k) MarcarBit(r0 + propia[k]);
            }
            return;
        }
        const int tope = n_ - resto;
        if (libre) {
            for (int v = desde; v <= tope; ++v) {
                const int dentro = dentro_[v];
                propias += dentro;
                bajar(j + 1, v + 1, fuera + 1 - dentro, propias, base + rango_.Termino(j, v));
            }
        } else {
            for (int k = propias; k < a_.K && propia[k] <= tope; ++k)
                bajar(j + 1, propia[k] + 1, fuera, k + 1, base + rango_.Termino(j, propia[k]));
        }
    }

    // ---- Direct source with T < M: the covered set as covered T-subsets ----
    //
    // A target (an M-subset) is covered exactly when it holds T positions of
    // some bet taken, that is when one of its T-subsets is a T-subset of a bet
    // taken ("active"). So a cycle can keep C(n, T) bits instead of C(n, M):
    // taking a bet activates its C(K, T) T-subsets; a candidate covers a new
    // target when some M-subset sharing T positions with it has no active
    // T-subset, found by a walk that drops every branch as soon as it holds an
    // active T-subset; and the targets are all covered when no M-subset at all
    // is free of active T-subsets. That search runs once forward over the
    // lexicographic order per cycle: the first uncovered target is kept, and
    // every target before it stays covered.

    // False when stopped while its tables are filled.
    bool PrepararActivacion()
    {
        activacion_ = true;
        totalT_ = rangoT_.Total();
        if (!tramos_.Llenar(activo_, Palabras(totalT_), uint64_t{0})
            || !tramos_.Llenar(sumas_, static_cast<std::size_t>(MAXIMO_K + 1) * CAPACIDAD_SUMAS, uint64_t{0}))
            return false;
        // Offsets of the k-subset sums (k < T) of a set of d elements.
        for (int d = 0; d <= MAXIMO_K; ++d) {
            int desplazamiento = 0;
            for (int k = 0; k < a_.T; ++k) {
                desplazamientoSumas_[d][k] = desplazamiento;
                desplazamiento += static_cast<int>(Binomio(d, k));
            }
            desplazamientoSumas_[d][a_.T] = desplazamiento;
        }
        subconjuntosT_K_ = IndicesSubconjuntos(a_.K, a_.T);
        subconjuntosT_M_ = IndicesSubconjuntos(a_.M, a_.T);
        // A T-subset and its C(n-T, M-T) completions against C(n, M) targets.
        proporcion_ = static_cast<double>(Binomio(a_.M, a_.T));
        return true;
    }

    static std::vector<uint8_t> IndicesSubconjuntos(int k, int t)
    {
        std::vector<uint8_t> r;
        SubconjuntosLex s(k, t);
        do r.insert(r.end(), s.Actual(), s.Actual() + t);
        while (s.Siguiente());
        return r;
    }

    bool ActivoT(uint64_t rango) const { return (activo_[rango >> 6] >> (rango & 63)) & 1; }

    // The steps since the last yield, counted.
    void ContarPasos() { pasos_.NuevoTramo(); }
    // Inside a long search for a free target, at each step down the walk
    // (between two of them at most a level's steps at each depth): once a
    // stretch of work has gone, the host may repaint; a stop asked here
    // ends the cycle at its next check point.
    void MirarRecorrido()
    {
        if (pasos_.TramoCumplido()) [[unlikely]]
            CederEnRecorrido();
    }
    [[gnu::noinline]] void CederEnRecorrido()
    {
        ContarPasos();
        paradaPedida_ = Ceder() || paradaPedida_;
    }
    // The listing's stretch counted and the host called: true on a stop.
    [[gnu::noinline]] bool CederEnListado()
    {
        ContarPasos();
        return Ceder();
    }

    // Activates the T-subsets of the positions `p` (K of them).
    void Activar(const uint8_t* p)
    {
        std::array<uint8_t, MAXIMO_K> s{};
        const std::size_t total = subconjuntosT_K_.size() / static_cast<std::size_t>(a_.T);
        for (std::size_t i = 0; i < total; ++i) {
            for (int j = 0; j < a_.T; ++j) s[j] = p[subconjuntosT_K_[i * a_.T + j]];
            const uint64_t r = rangoT_.Rango(s.data());
            uint64_t& w = activo_[r >> 6];
            const uint64_t b = uint64_t{1} << (r & 63);
            activos_ += !(w & b);
            w |= b;
        }
    }

    // True when some T-subset of the sorted positions p[0..k-1] is active.
    bool TieneActivo(const uint8_t* p, const std::vector<uint8_t>& indices) const
    {
        std::array<uint8_t, MAXIMO_K> s{};
        const std::size_t total = indices.size() / static_cast<std::size_t>(a_.T);
        for (std::size_t i = 0; i < total; ++i) {
            for (int j = 0; j < a_.T; ++j) s[j] = p[indices[i * a_.T + j]];
            if (ActivoT(rangoT_.Rango(s.data()))) return true;
        }
        return false;
    }

    uint64_t* Sumas(int d) { return sumas_.data() + static_cast<std::size_t>(d) * CAPACIDAD_SUMAS; }

    // Adding v (above every chosen element) to the d chosen elements: false
    // when it completes an active T-subset; otherwise the sums of level d+1.
    bool Extender(int d, int v)
    {
        const uint64_t* s = Sumas(d);
        const int desdeT = desplazamientoSumas_[d][a_.T - 1];
        const int hastaT = desplazamientoSumas_[d][a_.T];
        const uint64_t ultimo = rangoT_.Termino(a_.T - 1, v);
        const uint64_t tope = totalT_ - 1;
        for (int i = desdeT; i < hastaT; ++i)
            if (ActivoT(tope - (s[i] + ultimo))) return false;
        uint64_t* n = Sumas(d + 1);
        n[0] = 0;
        for (int k = 1; k < a_.T; ++k) {
            uint64_t* destino = n + desplazamientoSumas_[d + 1][k];
            const int cuantasK = desplazamientoSumas_[d][k + 1] - desplazamientoSumas_[d][k];
            std::memcpy(destino, s + desplazamientoSumas_[d][k], static_cast<std::size_t>(cuantasK) * 8);
            const uint64_t termino = rangoT_.Termino(k - 1, v);
            const int desde = desplazamientoSumas_[d][k - 1];
            const int hasta = desplazamientoSumas_[d][k];
            for (int i = desde; i < hasta; ++i) destino[cuantasK + (i - desde)] = s[i] + termino;
        }
        return true;
    }

    // The first M-subset free of active T-subsets at or after `inicio` in
    // lexicographic order (camino: the chosen elements so far equal inicio's).
    // Found: left in hallado_.
    bool PrimeroLibre(int d, int desde, bool camino)
    {
        if (d == a_.M) return true;
        MirarRecorrido();
        const int tope = n_ - (a_.M - d);
        for (int v = camino ? std::max<int>(desde, testigo_[d]) : desde; v <= tope; ++v) {
            const bool sigue = camino && v == testigo_[d];
            pasos_.Sumar(1);
            if (!Extender(d, v)) continue;
            hallado_[d] = static_cast<uint8_t>(v);
            if (PrimeroLibre(d + 1, v + 1, sigue)) return true;
        }
        return false;
    }

    // Every M-subset free of active T-subsets, as masks, into pendientes_.
    // On many numbers the walk takes a good part of a second: the host is
    // called every TRABAJO_ENTRE_CESIONES of work. False when stopped there.
    // (A function of its own even at the top: inlined into the cycle, it
    // would leave Extender out of line, a call for every step.)
    [[gnu::noinline]] bool ListarLibres(int d, int desde, Mascara m)
    {
        if (d == a_.M) {
            pendientes_.push_back(m);
            return true;
        }
        const int tope = n_ - (a_.M - d);
        for (int v = desde; v <= tope; ++v) {
            // A step costs what its extension checks: more the deeper it goes.
            pasos_.Sumar(1 + desplazamientoSumas_[d][a_.T] - desplazamientoSumas_[d][a_.T - 1]);
            if (pasos_.TramoCumplido() && CederEnListado()) [[unlikely]]
                return false;
            if (!Extender(d, v)) continue;
            Mascara siguiente = m;
            PonerPosicion(siguiente, v);
            if (!ListarLibres(d + 1, v + 1, siguiente)) return false;
        }
        return true;
    }

    // Some M-subset sharing at least T positions with the candidate and free
    // of active T-subsets: as in Recorrer, at most M - T elements outside it.
    bool LibreCercano(int d, int desde, int fuera)
    {
        if (d == a_.M) return true;
        MirarRecorrido();
        const int tope = n_ - (a_.M - d);
        if (fuera < a_.M - a_.T) {
            for (int v = desde; v <= tope; ++v) {
                pasos_.Sumar(1);
                if (!Extender(d, v)) continue;
                if (LibreCercano(d + 1, v + 1, fuera + 1 - dentro_[v])) return true;
            }
        } else {
            for (int k = 0; k < a_.K; ++k) {
                const int v = candidataActual_[k];
                if (v < desde) continue;
                if (v > tope) break;
                pasos_.Sumar(1);
                if (!Extender(d, v)) continue;
                if (LibreCercano(d + 1, v + 1, fuera)) return true;
            }
        }
        return false;
    }

    // Whether candidate c covers a target not yet covered.
    bool CubreLibre(int32_t c)
    {
        const uint8_t* p = candidatas_.data() + static_cast<int64_t>(c) * a_.K;
        // The first uncovered target is often close enough.
        if (hayTestigo_) {
            int comunes = 0;
            for (int i = 0, j = 0; i < a_.K && j < a_.M;) {
                if (p[i] == testigo_[j]) { ++comunes; ++i; ++j; }
                else if (p[i] < testigo_[j]) ++i;
                else ++j;
            }
            if (comunes >= a_.T) return true;
        }
        // Every target it reaches holds one of its T-subsets.
        bool algunoInactivo = false;
        {
            std::array<uint8_t, MAXIMO_K> s{};
            const std::size_t total = subconjuntosT_K_.size() / static_cast<std::size_t>(a_.T);
            for (std::size_t i = 0; i < total && !algunoInactivo; ++i) {
                for (int j = 0; j < a_.T; ++j) s[j] = p[subconjuntosT_K_[i * a_.T + j]];
                algunoInactivo = !ActivoT(rangoT_.Rango(s.data()));
            }
        }
        if (!algunoInactivo) return false;
        for (int i = 0; i < a_.K; ++i) dentro_[p[i]] = 1;
        candidataActual_ = p;
        Sumas(0)[0] = 0;
        const bool hay = LibreCercano(0, 0, 0);
        for (int i = 0; i < a_.K; ++i) dentro_[p[i]] = 0;
        return hay;
    }

    // After bets were taken: is some target still uncovered?
    bool QuedaLibre()
    {
        if (!hayTestigo_) return false;
        if (!TieneActivo(testigo_.data(), subconjuntosT_M_)) return true;
        Sumas(0)[0] = 0;
        hayTestigo_ = PrimeroLibre(0, 0, true);
        if (hayTestigo_) testigo_ = hallado_;
        return hayTestigo_;
    }

    // Covered targets for the progress display: what a share of active
    // T-subsets covers on average (the exact count is never needed here).
    int64_t CubiertasEstimadas() const
    {
        const double libres = 1.0 - static_cast<double>(activos_) / static_cast<double>(totalT_);
        double p = 1.0;
        for (int i = 0; i < static_cast<int>(proporcion_); ++i) p *= libres;
        return std::min<int64_t>(J_ - 1, static_cast<int64_t>(static_cast<double>(J_) * (1.0 - p)));
    }

    FinCiclo CicloActivacion()
    {
        elegidas_.clear();
        constexpr std::size_t PALABRAS_POR_UNIDAD = BYTES_POR_UNIDAD / 8;
        uint64_t* activo = activo_.data();
        const std::size_t palabras = activo_.size();
        if (!PorTramos(anfitrion_, static_cast<int64_t>((palabras + PALABRAS_POR_UNIDAD - 1) / PALABRAS_POR_UNIDAD),
                       [&](int64_t desde, int64_t hasta) {
                           const std::size_t a = static_cast<std::size_t>(desde) * PALABRAS_POR_UNIDAD;
                           std::fill(activo + a, activo + std::min(palabras, static_cast<std::size_t>(hasta) * PALABRAS_POR_UNIDAD), 0);
                       }))
            return FinCiclo::Detenido;
        activos_ = 0;
        for (int i = 0; i < a_.M; ++i) testigo_[i] = static_cast<uint8_t>(i);
        hayTestigo_ = true;
        pasos_ = TrabajoDesdeCesion<>(TRABAJO_ENTRE_CESIONES);
        bool enLista = false;
        // The work is the steps of the walks, the list entries a candidate
        // runs through, and a candidate's row and the ranks of its T-subsets
        // for every candidate visited, all in pasos_.
        const int64_t porCandidata = 1 + static_cast<int64_t>(subconjuntosT_K_.size()) / a_.T;
        const auto fin = [this](FinCiclo f) {
            ContarPasos();
            return f;
        };
        for (int64_t m = 1; m <= C_; ++m) {
            if ((m % CANDIDATAS_ENTRE_CESIONES) == 0 || pasos_.TramoCumplido()) {
                ContarPasos();
                const int64_t cubiertas =
                    enLista ? J_ - static_cast<int64_t>(pendientes_.size()) : CubiertasEstimadas();
                if (anfitrion_) anfitrion_->Progreso(static_cast<int32_t>(elegidas_.size()), cubiertas, J_);
                if (Ceder() || paradaPedida_) return FinCiclo::Detenido;
            }
            const int32_t c = CandidataDeTurno(m);
            pasos_.Sumar(porCandidata);
            if (enLista) {
                if (CubrirDesdeLista(c) == 0) continue;
            } else {
                const int64_t antes = pasos_.Hecho();
                const bool cubre = CubreLibre(c);
                if (pasos_.Hecho() - antes > a_.PasosParaListar && J_ - CubiertasEstimadas() <= LISTA_MAXIMA) {
                    // Few targets are left and walks to them grow long: list
                    // them (in the same stretches).
                    pendientes_.clear();
                    Sumas(0)[0] = 0;
                    if (!ListarLibres(0, 0, Mascara{})) return FinCiclo::Detenido;
                    enLista = true;
                }
                if (!cubre) continue;
                if (enLista) CubrirDesdeLista(c);
                else Activar(candidatas_.data() + static_cast<int64_t>(c) * a_.K);
            }
            elegidas_.push_back(c);
            if (static_cast<int64_t>(elegidas_.size()) >= mejor_) return fin(FinCiclo::Abandonado);
            if (enLista ? pendientes_.empty() : !QuedaLibre()) return fin(FinCiclo::Mejor);
        }
        return fin(FinCiclo::Completo);
    }

public:
    // The run's tables go back to the system, a stretch at a time (on many
    // numbers they are gigabytes, whose release holds the screen as long as
    // a good part of their set-up).
    void Liberar()
    {
        LiberacionTablas liberacion(anfitrion_);
        candidatas_.Soltar(liberacion);
        orden_.Soltar(liberacion);
        liberacion.Vaciar(objetivos_, rangosObjetivo_, baseCubierto_, cubierto_, pendientes_, elegidas_, activo_,
                          sumas_);
    }

private:
    // The bets taken, in real numbers. On many numbers they are millions of
    // rows read from all over the candidate table: each is fetched a few rows
    // ahead, and the host may repaint every stretch. The system is kept
    // whatever it answers; a stop asked there ends the run after this cycle.
    MatrizApuestas SistemaEnNumeros()
    {
        const std::size_t filas = elegidas_.size();
        MatrizApuestas s;
        s.RedimensionarSinIniciar(filas, a_.K); // every row is written below
        TrabajoDesdeCesion<> escritas(FILAS_ENTRE_CESIONES);
        for (std::size_t desde = 0; desde < filas;) {
            if (escritas.TramoCumplido()) {
                escritas.NuevoTramo();
                paradaPedida_ = Ceder() || paradaPedida_;
            }
            const std::size_t hasta = std::min(filas, desde + static_cast<std::size_t>(escritas.RestoDelTramo()));
            for (std::size_t f = desde; f < hasta; ++f) {
                if (f + ANTICIPO_CANDIDATAS < filas) {
                    const int64_t adelante = elegidas_[f + ANTICIPO_CANDIDATAS];
                    __builtin_prefetch(candidatas_.data() + adelante * a_.K);
                }
                const uint8_t* p = candidatas_.data() + static_cast<int64_t>(elegidas_[f]) * a_.K;
                for (int col = 1; col <= a_.K; ++col) s(f + 1, col) = numeros_[p[col - 1]];
            }
            escritas.Sumar(static_cast<int64_t>(hasta - desde));
            desde = hasta;
        }
        escritas.Contar();
        return s;
    }

    AjustesTsiM a_;
    AnfitrionTsiM* anfitrion_;
    std::vector<uint8_t> numeros_;
    int n_;
    RangoLex rango_;

    TablaGrande<uint8_t> candidatas_;      // C rows of K positions (0-based), ascending
    int64_t C_ = 0;
    std::vector<Mascara> objetivos_;       // J targets
    std::vector<uint64_t> rangosObjetivo_; // file source with rank bits: rank of each target
    int64_t J_ = 0;
    uint64_t espacio_ = 0;                 // C(n, M): all ranks
    bool porRango_ = false;
    bool directa_ = false;
    std::vector<uint64_t> baseCubierto_;   // covered bits a cycle starts from
    std::vector<uint64_t> cubierto_;
    int64_t alcance_ = 0;                  // M-subsets a candidate reaches

    TablaGrande<int32_t> orden_;           // 0..C, entries 1..C a permutation of 1..C
    std::vector<Mascara> pendientes_;
    std::vector<int32_t> elegidas_;
    int64_t mejor_ = 0;
    SorteosEnBloque sorteos_;
    // The set-up's stretches: at each call to the host it hears how far the
    // set-up has gone (bytes written out of those planned), and at the first
    // that the set-up runs; a stop asked there ends the set-up.
    TramosTablas tramos_{anfitrion_, [a = anfitrion_](bool empieza) {
                             a->Etapa(empieza ? EtapaTsiM::Preparando : EtapaTsiM::Reduciendo);
                         }};
    bool paradaPedida_ = false;            // a stop asked while a new best was written out or a free target sought

    // Direct source, T < M: the covered T-subsets (see PrepararActivacion).
    static constexpr std::size_t CAPACIDAD_SUMAS = 4096; // subsets of fewer than T of up to 12 elements
    static constexpr int64_t BYTES_SUMAS = int64_t{MAXIMO_K + 1} * CAPACIDAD_SUMAS * 8;
    // Targets a cycle may list (16 bytes each) when it leaves the T-subsets.
    static constexpr int64_t LISTA_MAXIMA = int64_t{1} << 22;
    bool activacion_ = false;
    RangoLex rangoT_;
    uint64_t totalT_ = 0;
    std::vector<uint64_t> activo_;
    int64_t activos_ = 0;
    std::vector<uint64_t> sumas_;
    std::array<std::array<int, MAXIMO_K + 2>, MAXIMO_K + 1> desplazamientoSumas_{};
    std::vector<uint8_t> subconjuntosT_K_;
    std::vector<uint8_t> subconjuntosT_M_;
    std::array<uint8_t, MAXIMO_K> testigo_{};
    std::array<uint8_t, MAXIMO_K> hallado_{};
    bool hayTestigo_ = false;
    double proporcion_ = 1.0;

    std::array<uint8_t, MAXIMO_POSICIONES + 1> dentro_{};
    const uint8_t* candidataActual_ = nullptr;
    int64_t nuevas_ = 0;
    TrabajoDesdeCesion<> pasos_{TRABAJO_ENTRE_CESIONES}; // the work of a cycle (see Ciclo)
    int64_t pasosUltimoRecorrido_ = 0;
};

bool AjustesValidos(const AjustesTsiM& a)
{
    return a.K >= 2 && a.K <= MAXIMO_K && a.M >= 1 && a.M <= a.K && a.T >= 1 && a.T <= a.M;
}

bool NumerosValidos(const std::vector<uint8_t>& numeros)
{
    if (numeros.size() > MAXIMO_POSICIONES) return false;
    for (std::size_t i = 0; i < numeros.size(); ++i)
        if (numeros[i] < 1 || numeros[i] > MAXIMO_POSICIONES || (i > 0 && numeros[i] <= numeros[i - 1])) return false;
    return true;
}

template <class Preparar>
ResultadoTsiM Correr(const std::vector<uint8_t>& numeros, const AjustesTsiM& ajustes, AnfitrionTsiM* anfitrion,
                     Preparar preparar)
{
    ResultadoTsiM r;
    if (!AjustesValidos(ajustes) || !NumerosValidos(numeros)) {
        r.Fin = FinTsiM::DatosInvalidos;
        return r;
    }
    if (static_cast<int>(numeros.size()) < ajustes.K) {
        r.Fin = FinTsiM::PocosNumeros;
        return r;
    }
    try {
        MotorTsiM motor(ajustes, anfitrion, numeros);
        if (preparar(motor, r)) motor.Ejecutar(r);
        motor.Liberar();
    } catch (const std::bad_alloc&) {
        r = ResultadoTsiM{};
        r.Fin = FinTsiM::MemoriaInsuficiente;
    } catch (const std::length_error&) {
        r = ResultadoTsiM{};
        r.Fin = FinTsiM::MemoriaInsuficiente;
    }
    return r;
}

} // namespace

ResultadoTsiM ReducirTsiM(const std::vector<uint8_t>& numeros, const AjustesTsiM& ajustes, AnfitrionTsiM* anfitrion)
{
    return Correr(numeros, ajustes, anfitrion,
                  [](MotorTsiM& motor, ResultadoTsiM& r) { return motor.PrepararDirecta(r); });
}

ResultadoTsiM ReducirTsiMFichero(const std::vector<uint8_t>& numeros, const MatrizApuestas& apuestas,
                                 int32_t numApuestas, const AjustesTsiM& ajustes, AnfitrionTsiM* anfitrion)
{
    if (numApuestas <= 0) {
        ResultadoTsiM r;
        r.Fin = FinTsiM::PocosNumeros;
        return r;
    }
    if (static_cast<std::size_t>(numApuestas) > apuestas.Filas() || apuestas.Columnas() != ajustes.K) {
        ResultadoTsiM r;
        r.Fin = FinTsiM::DatosInvalidos;
        return r;
    }
    return Correr(numeros, ajustes, anfitrion, [&](MotorTsiM& motor, ResultadoTsiM& r) {
        return motor.PrepararFichero(apuestas, numApuestas, r);
    });
}

} // namespace zephalin
