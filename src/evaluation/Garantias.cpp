// Guarantee table by an incremental walk over the reference combinations
// (see Garantias.h for why it is fast).
#include "evaluation/Garantias.h"

#include "core/Combinatoria.h"
#include "core/LiberarMemoria.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zephalin {

void TablaGarantias::Iniciar()
{
    ApuestasFila.fill(0);
    for (auto& fila : MaximoCelda) fila.fill(0);
    for (auto& fila : MinimoCelda) fila.fill(SIN_MINIMO);
    Referencias = 0;
    PorMejor.fill(0);
}

void TablaGarantias::Juntar(const TablaGarantias& otra)
{
    for (int r = 0; r < FILAS_GARANTIAS; ++r) {
        ApuestasFila[r] += otra.ApuestasFila[r];
        for (int c = 0; c < FILAS_GARANTIAS; ++c) {
            MaximoCelda[r][c] = std::max(MaximoCelda[r][c], otra.MaximoCelda[r][c]);
            MinimoCelda[r][c] = std::min(MinimoCelda[r][c], otra.MinimoCelda[r][c]);
        }
    }
    Referencias += otra.Referencias;
    for (std::size_t h = 0; h < PorMejor.size(); ++h) PorMejor[h] += otra.PorMejor[h];
}

namespace {

constexpr int NUMEROS = 256;        // any byte may stand in a cell; 0 is no number
constexpr int HISTOGRAMA = 16;      // hits 0..12, room for h + 1
// Bets of one list walked between two looks at the stop request, and the
// work (bets walked) between two reports: some tens of microseconds. A
// report comes once the work since the last reaches its stride, and a list
// adds at most a stretch at a time, so two reports are never further apart
// than the bound the header promises.
constexpr int64_t TRAMO_LISTA = TRABAJO_ENTRE_MIRADAS_GARANTIAS / 2;
constexpr int64_t TRABAJO_ENTRE_AVISOS = TRABAJO_ENTRE_MIRADAS_GARANTIAS / 2;
// The work a combination costs beyond its list: its histogram and its row.
constexpr int64_t TRABAJO_HOJA = 8;
static_assert(TRABAJO_ENTRE_AVISOS + std::max(TRAMO_LISTA, TRABAJO_HOJA) <= TRABAJO_ENTRE_MIRADAS_GARANTIAS);
constexpr int64_t FILAS_POR_TAREA = 4096;
// A bet walked costs about what a cache line touched does, as a unit of the
// reducers' work does, and a byte given back counts as theirs (an eighth of
// a byte read): the host is called every half a stretch, and lists up to a
// stretch's worth go with their own free.
static_assert(BYTES_LIBERADOS_POR_APUESTA == 64 * LIBERADOS_POR_BYTE_LEIDO);
constexpr RitmoLiberacion LIBERACION_LISTAS{BYTES_LIBERADOS_POR_APUESTA, ELEMENTOS_POR_TRAMO / 2,
                                           static_cast<std::size_t>(ELEMENTOS_POR_TRAMO * BYTES_LIBERADOS_POR_APUESTA)};

// For every number, the bets (0-based) that hold it, each bet once.
struct ListasApuestas {
    std::vector<int32_t> inicio; // NUMEROS + 1
    std::unique_ptr<int32_t[]> apuestas;
    int32_t total = 0;

    int64_t Largo(uint8_t x) const { return inicio[x + 1] - inicio[x]; }

    // Giving hundreds of megabytes back to the system in one call takes
    // tens of milliseconds, more the larger the system: the lists go back a
    // stretch at a time, with the host's Ceder() between stretches (its
    // answer changes nothing: the memory goes either way). Only on the
    // normal way out: an exception leaves them to their own free.
    void Soltar(Anfitrion* anfitrion)
    {
        if (apuestas)
            LiberacionPorTramos(anfitrion, LIBERACION_LISTAS)
                .Soltar(apuestas.get(), static_cast<std::size_t>(inicio[NUMEROS]) * sizeof(int32_t));
        apuestas.reset();
    }
};

// Builds the lists in stretches of bets (two passes: count, then place),
// reporting each stretch to the host, whose stop ends it (false).
bool ConstruirListas(const MatrizApuestas& sistema, int K, AnfitrionGarantias* anfitrion, int64_t avanceTotal,
                     ListasApuestas& l)
{
    if (anfitrion != nullptr) anfitrion->Etapa(EtapaGarantias::PreparandoSistema);
    l.total = static_cast<int32_t>(sistema.Filas());
    const int columnas = std::min(K, sistema.Columnas());
    std::vector<int32_t> cuenta(NUMEROS + 1, 0);
    const auto cada = [&](int64_t desde, int64_t hasta, auto&& hacer) {
        for (auto b = static_cast<int32_t>(desde); b < hasta; ++b) {
            const auto fila = sistema.Fila(static_cast<std::size_t>(b) + 1);
            for (int j = 0; j < columnas; ++j) {
                const uint8_t x = fila[static_cast<std::size_t>(j)];
                if (x == 0) continue;
                bool repetido = false;
                for (int i = 0; i < j; ++i) repetido = repetido || fila[static_cast<std::size_t>(i)] == x;
                if (!repetido) hacer(b, x);
            }
        }
    };
    const auto pasada = [&](int64_t antes, auto&& hacer) {
        return PorTramos(anfitrion, l.total, [&](int64_t desde, int64_t hasta) {
            cada(desde, hasta, hacer);
            if (anfitrion != nullptr) anfitrion->Avance(antes + hasta, avanceTotal);
        });
    };
    if (!pasada(0, [&](int32_t, uint8_t x) { ++cuenta[x + 1]; })) return false;
    for (int x = 0; x < NUMEROS; ++x) cuenta[x + 1] += cuenta[x];
    l.inicio = cuenta;
    // Every place is written by the second pass: no fill of its own.
    l.apuestas = std::make_unique_for_overwrite<int32_t[]>(static_cast<std::size_t>(l.inicio[NUMEROS]));
    return pasada(l.total, [&](int32_t b, uint8_t x) { l.apuestas[static_cast<std::size_t>(cuenta[x]++)] = b; });
}

// One walker: the hits of every bet against the numbers on the path, and the
// histogram of those hits at every depth of the path. Once stopped, a walk
// may have been left half-way: every later push, pop and combination does
// nothing.
class Evaluador {
public:
    // Reports the work (bets walked) and the combinations done so far;
    // answers whether to stop.
    using Aviso = std::function<bool(int64_t trabajo, int64_t combinaciones)>;

    // Takes the bets' byte of hits; Limpiar() must run before the walk.
    Evaluador(const ListasApuestas& listas, int K, TablaGarantias& tabla)
        : l_(listas), K_(K), tabla_(tabla),
          aciertos_(std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(listas.total)))
    {
        histograma_[0].fill(0);
        histograma_[0][0] = listas.total;
    }

    // Every bet at 0 hits, in stretches with the host's Ceder() between them
    // (a system of millions of bets); false when it asked to stop. A byte
    // cleared counts as a bet walked, and a stretch is a list's, so a
    // worker that clears its table looks at a stop as often as one that
    // walks.
    bool Limpiar(Anfitrion* anfitrion)
    {
        return PorTramos(anfitrion, l_.total, [this](int64_t desde, int64_t hasta) {
            std::fill(aciertos_.get() + desde, aciertos_.get() + hasta, uint8_t{0});
        }, TRAMO_LISTA);
    }

    int Profundidad() const { return d_; }
    uint8_t Camino(int i) const { return camino_[static_cast<std::size_t>(i)]; }
    bool Parar() const { return parar_; }

    void Empujar(uint8_t x)
    {
        const auto d = static_cast<std::size_t>(d_++);
        camino_[d] = x;
        if (parar_) return;
        auto& h = histograma_[d + 1];
        h = histograma_[d];
        uint8_t* a = aciertos_.get();
        Recorrer(x, [&](const int32_t* p, const int32_t* fin) {
            for (; p != fin; ++p) {
                const uint8_t v = a[*p];
                --h[v];
                ++h[v + 1];
                a[*p] = static_cast<uint8_t>(v + 1);
            }
        });
    }

    void Sacar()
    {
        const uint8_t x = camino_[static_cast<std::size_t>(--d_)];
        if (parar_) return;
        uint8_t* a = aciertos_.get();
        Recorrer(x, [a](const int32_t* p, const int32_t* fin) {
            for (; p != fin; ++p) --a[*p];
        });
    }

    // The combination of the path and x: its histogram is the path's moved
    // by the bets that hold x, and nothing is written back.
    void Hoja(uint8_t x)
    {
        if (parar_) return;
        std::array<int32_t, HISTOGRAMA> mov{};
        const uint8_t* a = aciertos_.get();
        Recorrer(x, [&](const int32_t* p, const int32_t* fin) {
            for (; p != fin; ++p) ++mov[a[*p]];
        });
        if (parar_) return;
        const auto& padre = histograma_[static_cast<std::size_t>(d_)];
        std::array<int64_t, HISTOGRAMA> h{};
        h[0] = padre[0] - mov[0];
        for (int g = 1; g <= d_ + 1; ++g) h[g] = padre[g] - mov[g] + mov[g - 1];
        Registrar(h, x);
        Trabajar(TRABAJO_HOJA);
    }

    void FijarOrdinal(int64_t ordinal) { ordinal_ = ordinal; }

    // Reports what is done now (the end of a walker's share). The work
    // since the last report goes to the work meter first, as a stretch
    // ends: one add a report, from whichever thread walks.
    void Avisar()
    {
        trabajo_.NuevoTramo();
        if (aviso_ && aviso_(trabajo_.Hecho(), tabla_.Referencias)) parar_ = true;
    }

    Aviso aviso_;
    const VisitanteGarantias* visitar_ = nullptr;
    int filaVisitar_ = -1;

private:
    // Walks the bets that hold x, a stretch at a time; after each, the work
    // is counted and, now and then, reported, which may stop the walk.
    template <class Tramo>
    void Recorrer(uint8_t x, Tramo&& tramo)
    {
        const int32_t* p = l_.apuestas.get() + l_.inicio[x];
        const int32_t* const fin = l_.apuestas.get() + l_.inicio[x + 1];
        do {
            const int32_t* corte = fin - p > TRAMO_LISTA ? p + TRAMO_LISTA : fin;
            tramo(p, corte);
            Trabajar(corte - p);
            p = corte;
        } while (p != fin && !parar_);
    }

    // A report comes once in thousands of bets: marked so, its calls (the
    // work meter's among them) stay out of the walk's loops.
    void Trabajar(int64_t n)
    {
        trabajo_.Sumar(n);
        if (trabajo_.TramoCumplido()) [[unlikely]]
            Avisar();
    }

    void Registrar(const std::array<int64_t, HISTOGRAMA>& h, uint8_t x)
    {
        ++ordinal_;
        ++tabla_.Referencias;
        int mejor = d_ + 1;
        while (mejor > 0 && h[mejor] == 0) --mejor;
        ++tabla_.PorMejor[static_cast<std::size_t>(mejor)];
        const int r = mejor - K_ + 6;
        if (r < 0) return;
        ++tabla_.ApuestasFila[r];
        auto& maximo = tabla_.MaximoCelda[r];
        auto& minimo = tabla_.MinimoCelda[r];
        for (int c = r; c >= 0 && K_ - 6 + c >= 0; --c) {
            const int64_t v = h[K_ - 6 + c];
            if (v > maximo[c]) maximo[c] = v;
            if (v < minimo[c]) minimo[c] = v;
        }
        if (visitar_ != nullptr && r == filaVisitar_ && !parar_) {
            std::array<uint8_t, 16> numeros{};
            for (int i = 0; i < d_; ++i) numeros[static_cast<std::size_t>(i)] = camino_[static_cast<std::size_t>(i)];
            numeros[static_cast<std::size_t>(d_)] = x;
            if (!(*visitar_)(ordinal_, std::span<const uint8_t>(numeros.data(), static_cast<std::size_t>(d_) + 1)))
                parar_ = true;
        }
    }

    const ListasApuestas& l_;
    int K_;
    TablaGarantias& tabla_;
    std::unique_ptr<uint8_t[]> aciertos_;
    std::array<std::array<int32_t, HISTOGRAMA>, 14> histograma_{};
    std::array<uint8_t, 14> camino_{};
    int d_ = 0;
    int64_t ordinal_ = 0;
    TrabajoDesdeCesion<> trabajo_{TRABAJO_ENTRE_AVISOS};
    bool parar_ = false;
};

// Walks a reference without evaluating anything: the work each push, pop
// and combination would cost, so the bar can show the work done.
class Medidor {
public:
    explicit Medidor(const ListasApuestas& listas) : l_(listas) {}
    int Profundidad() const { return d_; }
    uint8_t Camino(int i) const { return camino_[static_cast<std::size_t>(i)]; }
    static bool Parar() { return false; }
    void Empujar(uint8_t x)
    {
        camino_[static_cast<std::size_t>(d_++)] = x;
        trabajo_ += l_.Largo(x);
    }
    void Sacar() { trabajo_ += l_.Largo(camino_[static_cast<std::size_t>(--d_)]); }
    void Hoja(uint8_t x) { trabajo_ += l_.Largo(x) + TRABAJO_HOJA; }
    void FijarOrdinal(int64_t) {}
    int64_t Trabajo() const { return trabajo_; }

private:
    const ListasApuestas& l_;
    std::array<uint8_t, 14> camino_{};
    int d_ = 0;
    int64_t trabajo_ = 0;
};

int64_t Saturado(unsigned __int128 v)
{
    return v > static_cast<unsigned __int128>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v);
}

// ---- the two references as lists of tasks ----

// Every m-subset of `numeros`; task t is the subsets whose first number is
// numeros[t] (the first task is the largest).
struct ReferenciaTotal {
    std::span<const uint8_t> numeros;
    int m;

    int Tareas() const { return std::max(0, static_cast<int>(numeros.size()) - m + 1); }
    int64_t Combinaciones() const { return zephalin::Combinaciones(static_cast<int>(numeros.size()), m); }
    // Not one unit is added to the preparation's bar.
    static int64_t Preparacion() { return 0; }

    // The work of the whole walk, counted without walking: the number at
    // place i is pushed (and popped) at depth d below C(i, d) paths when
    // enough numbers follow it, and ends C(i, m - 1) combinations.
    bool Trabajo(const ListasApuestas& l, AnfitrionGarantias*, int64_t, int64_t& trabajo) const
    {
        const int n = static_cast<int>(numeros.size());
        unsigned __int128 t = 0;
        for (int i = 0; i < n; ++i) {
            const auto largo = static_cast<unsigned __int128>(l.Largo(numeros[static_cast<std::size_t>(i)]));
            t += static_cast<unsigned __int128>(zephalin::Combinaciones(i, m - 1)) * (largo + TRABAJO_HOJA);
            for (int d = 0; d <= m - 2; ++d)
                if (n - 1 - i >= m - 1 - d) t += static_cast<unsigned __int128>(zephalin::Combinaciones(i, d)) * 2 * largo;
        }
        trabajo = Saturado(t);
        return true;
    }

    template <class Ev>
    void Recorrer(Ev& ev, int inicio) const
    {
        const int n = static_cast<int>(numeros.size());
        const int d = ev.Profundidad();
        if (d == m - 1) {
            for (int i = inicio; i < n && !ev.Parar(); ++i) ev.Hoja(numeros[static_cast<std::size_t>(i)]);
            return;
        }
        for (int i = inicio; i <= n - (m - d); ++i) {
            ev.Empujar(numeros[static_cast<std::size_t>(i)]);
            Recorrer(ev, i + 1);
            ev.Sacar();
            if (ev.Parar()) return;
        }
    }

    template <class Ev>
    void Tarea(Ev& ev, int t) const
    {
        if (m == 1) {
            ev.Hoja(numeros[static_cast<std::size_t>(t)]);
            return;
        }
        ev.Empujar(numeros[static_cast<std::size_t>(t)]);
        Recorrer(ev, t + 1);
        ev.Sacar();
    }
};

// Rows 1..filas of a matrix; task t is `porTarea` rows. Each row shares
// with the previous one the numbers of its common start.
struct ReferenciaFilas {
    const MatrizApuestas* referencias;
    int64_t filas;
    std::span<const uint8_t> traduccion;
    int K;
    int64_t porTarea = FILAS_POR_TAREA;

    int Tareas() const { return static_cast<int>((filas + porTarea - 1) / porTarea); }
    int64_t Combinaciones() const { return filas; }
    // The rows are walked once, unevaluated, to count the work.
    int64_t Preparacion() const { return filas; }

    uint8_t Numero(uint8_t celda) const
    {
        if (traduccion.empty()) return celda;
        return celda < traduccion.size() ? traduccion[celda] : 0;
    }

    // The work of the whole walk: the rows walked once without evaluating,
    // a stretch of whole tasks at a time (counted in rows, as the system's
    // bets are while their lists are built), reported on the preparation's
    // bar after `antes` units; false when the host asked to stop.
    bool Trabajo(const ListasApuestas& l, AnfitrionGarantias* anfitrion, int64_t antes, int64_t& trabajo) const
    {
        const int64_t tramo = std::max<int64_t>(1, ELEMENTOS_POR_TRAMO / porTarea) * porTarea;
        Medidor medidor(l);
        const bool entero = PorTramos(anfitrion, filas, [&](int64_t desde, int64_t hasta) {
            for (int64_t t = desde / porTarea; t * porTarea < hasta; ++t) Tarea(medidor, static_cast<int>(t));
            if (anfitrion != nullptr) anfitrion->Avance(antes + hasta, antes + filas);
        }, tramo);
        trabajo = medidor.Trabajo();
        return entero;
    }

    template <class Ev>
    void Tarea(Ev& ev, int t) const
    {
        const int64_t desde = static_cast<int64_t>(t) * porTarea + 1;
        const int64_t hasta = std::min(filas, desde + porTarea - 1);
        std::array<uint8_t, 16> fila{};
        for (int64_t i = desde; i <= hasta && !ev.Parar(); ++i) {
            const auto celdas = referencias->Fila(static_cast<std::size_t>(i));
            for (int j = 0; j < K; ++j) fila[static_cast<std::size_t>(j)] = Numero(celdas[static_cast<std::size_t>(j)]);
            int comun = 0;
            while (comun < ev.Profundidad() && ev.Camino(comun) == fila[static_cast<std::size_t>(comun)]) ++comun;
            while (ev.Profundidad() > comun) ev.Sacar();
            while (ev.Profundidad() < K - 1) ev.Empujar(fila[static_cast<std::size_t>(ev.Profundidad())]);
            ev.FijarOrdinal(i - 1);
            ev.Hoja(fila[static_cast<std::size_t>(K - 1)]);
        }
        while (ev.Profundidad() > 0) ev.Sacar();
    }
};

bool Valido(const MatrizApuestas& sistema, int K, int m)
{
    return K >= 2 && K <= 12 && m >= 1 && m <= K && (sistema.Vacia() || sistema.Columnas() >= K);
}

int HilosPedidos(int hilos)
{
    return hilos > 0 ? hilos : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// A worker gives way to the rest of the machine: the window that waits for
// it, the display server and the thread that reads the mouse must keep the
// processor, or a click on Stop would not arrive until the run ends.
void CederPrioridad()
{
#if defined(__linux__)
    const auto hilo = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, hilo, std::min(19, getpriority(PRIO_PROCESS, hilo) + 10));
#endif
}

// The preparation every run shares: the system's lists, then the work the
// walk will take (the bar's end); the host sees both on one bar. Nothing is
// ready (false) when the host stopped it.
template <class Referencia>
bool Preparar(const MatrizApuestas& sistema, int K, const Referencia& ref, AnfitrionGarantias* anfitrion,
              ListasApuestas& listas, int64_t& trabajo)
{
    const int64_t bar = 2 * static_cast<int64_t>(sistema.Filas()) + ref.Preparacion();
    return ConstruirListas(sistema, K, anfitrion, bar, listas) &&
           ref.Trabajo(listas, anfitrion, 2 * static_cast<int64_t>(sistema.Filas()), trabajo);
}

// What one worker has done, on a cache line of its own: the calling thread
// reads it, only the worker writes it. The work is stored after the worker
// added it to the work meter (release, read with acquire), so the meter
// never shows less than the bar.
struct alignas(64) Hecho {
    std::atomic<int64_t> trabajo{0};
    std::atomic<int64_t> combinaciones{0};
};

// A worker's look at the stop request, for a phase that yields through
// PorTramos (its table cleared): the host is the calling thread's alone.
class MirarParada : public Anfitrion {
public:
    explicit MirarParada(const std::atomic<bool>& parar) : parar_(parar) {}
    bool Ceder() override { return parar_.load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>& parar_;
};

// Runs every task of `ref` on `hilos` workers; the calling thread reports
// progress to the host and passes on its stop.
template <class Referencia>
CalculoGarantias Ejecutar(const MatrizApuestas& sistema, int K, const Referencia& ref, AnfitrionGarantias* anfitrion,
                            int hilos, bool bajaPrioridad)
{
    CalculoGarantias r;
    const int tareas = ref.Tareas();
    const int64_t combinaciones = ref.Combinaciones();
    hilos = std::max(1, std::min(hilos, tareas));

    ListasApuestas listas;
    int64_t trabajoTotal = 0;
    std::vector<TablaGarantias> tablas;
    std::vector<Hecho> hechos;
    try {
        if (!Preparar(sistema, K, ref, anfitrion, listas, trabajoTotal)) {
            r.Fin = FinGarantias::Detenida;
            return r;
        }
        tablas.resize(static_cast<std::size_t>(hilos));
        hechos = std::vector<Hecho>(static_cast<std::size_t>(hilos));
    } catch (const std::bad_alloc&) {
        r.Fin = FinGarantias::MemoriaInsuficiente;
        return r;
    }
    if (anfitrion != nullptr) anfitrion->Etapa(EtapaGarantias::Calculando);

    std::atomic<int> siguiente{0};
    std::atomic<bool> parar{false};
    std::atomic<bool> sinMemoria{false};
    const auto informar = [&] {
        int64_t trabajo = 0, hechas = 0;
        for (const auto& h : hechos) {
            trabajo += h.trabajo.load(std::memory_order_acquire);
            hechas += h.combinaciones.load(std::memory_order_relaxed);
        }
        anfitrion->Avance(trabajo, trabajoTotal);
        anfitrion->Combinaciones(hechas, combinaciones);
    };
    std::mutex mutex;
    std::condition_variable avisar;
    int vivos = 0;
    // Worker w: its own hits table (filled here, off the calling thread) and
    // its share of tasks. Alone on the calling thread (no thread could be
    // started) it talks to the host itself.
    const auto trabajar = [&](int w, bool enHilo) {
        if (enHilo && bajaPrioridad) CederPrioridad();
        try {
            Evaluador ev(listas, K, tablas[static_cast<std::size_t>(w)]);
            Hecho& hecho = hechos[static_cast<std::size_t>(w)];
            ev.aviso_ = [&, enHilo](int64_t trabajo, int64_t hechas) {
                hecho.trabajo.store(trabajo, std::memory_order_release);
                hecho.combinaciones.store(hechas, std::memory_order_relaxed);
                if (!enHilo && anfitrion != nullptr) {
                    informar();
                    if (anfitrion->Ceder()) parar = true;
                }
                return parar.load(std::memory_order_relaxed);
            };
            MirarParada mirar(parar);
            if (ev.Limpiar(enHilo ? static_cast<Anfitrion*>(&mirar) : anfitrion))
                for (int t = siguiente.fetch_add(1); t < tareas && !parar.load(std::memory_order_relaxed);
                     t = siguiente.fetch_add(1))
                    ref.Tarea(ev, t);
            else
                parar = true;
            ev.Avisar();
        } catch (const std::bad_alloc&) {
            sinMemoria = true;
            parar = true;
        }
        std::lock_guard<std::mutex> bloqueo(mutex);
        --vivos;
        avisar.notify_all();
    };
    std::vector<std::thread> trabajadores;
    // However this function is left (a host that throws included), the
    // workers are told to stop and are joined first.
    struct Unir {
        std::vector<std::thread>& hilos;
        std::atomic<bool>& parar;
        ~Unir()
        {
            parar = true;
            for (auto& t : hilos)
                if (t.joinable()) t.join();
        }
    } unir{trabajadores, parar};
    for (int w = 0; w < hilos; ++w) {
        {
            std::lock_guard<std::mutex> bloqueo(mutex);
            ++vivos;
        }
        try {
            trabajadores.emplace_back(trabajar, w, true);
        } catch (const std::system_error&) {
            std::lock_guard<std::mutex> bloqueo(mutex);
            --vivos;
            break;
        }
    }
    if (trabajadores.empty()) {
        ++vivos;
        trabajar(0, false);
    }
    {
        std::unique_lock<std::mutex> bloqueo(mutex);
        while (vivos > 0) {
            avisar.wait_for(bloqueo, std::chrono::milliseconds(15));
            if (anfitrion == nullptr || vivos == 0) continue;
            bloqueo.unlock();
            informar();
            if (anfitrion->Ceder()) parar = true;
            bloqueo.lock();
        }
    }
    for (auto& t : trabajadores) t.join();
    listas.Soltar(anfitrion);
    if (sinMemoria.load()) {
        r.Fin = FinGarantias::MemoriaInsuficiente;
        return r;
    }
    if (parar.load()) {
        r.Fin = FinGarantias::Detenida;
        return r;
    }
    for (const auto& t : tablas) r.Tabla.Juntar(t);
    // The bar ends where the work did.
    if (anfitrion != nullptr) informar();
    return r;
}

} // namespace

CalculoGarantias CalcularGarantiasTotal(const MatrizApuestas& sistema, int K, std::span<const uint8_t> numeros, int m,
                                          AnfitrionGarantias* anfitrion, int hilos, bool bajaPrioridad)
{
    if (!Valido(sistema, K, m) || numeros.size() > 90) return {FinGarantias::DatosInvalidos, {}};
    const ReferenciaTotal ref{numeros, m};
    return Ejecutar(sistema, K, ref, anfitrion, HilosPedidos(hilos), bajaPrioridad);
}

CalculoGarantias CalcularGarantiasFilas(const MatrizApuestas& sistema, int K, const MatrizApuestas& referencias,
                                          int64_t filas, std::span<const uint8_t> traduccion,
                                          AnfitrionGarantias* anfitrion, int hilos, bool bajaPrioridad)
{
    if (!Valido(sistema, K, K) || filas < 0 || (filas > 0 && referencias.Columnas() < K)) return {FinGarantias::DatosInvalidos, {}};
    filas = std::min<int64_t>(filas, static_cast<int64_t>(referencias.Filas()));
    hilos = HilosPedidos(hilos);
    // A few rows against a large system still keep every worker busy: some
    // eight tasks a worker, of at least 16 rows (each task starts its walk
    // from nothing).
    const int64_t porTarea = std::clamp<int64_t>(filas / (8 * static_cast<int64_t>(hilos)), 16, FILAS_POR_TAREA);
    const ReferenciaFilas ref{&referencias, filas, traduccion, K, porTarea};
    return Ejecutar(sistema, K, ref, anfitrion, hilos, bajaPrioridad);
}

FinGarantias RecorrerFilaGarantias(const MatrizApuestas& sistema, int K, std::span<const uint8_t> numeros, int m,
                                   const MatrizApuestas* referencias, int64_t filas,
                                   std::span<const uint8_t> traduccion, int fila, const VisitanteGarantias& visitar,
                                   AnfitrionGarantias* anfitrion)
{
    if (referencias != nullptr) m = K;
    if (!Valido(sistema, K, m)) return FinGarantias::DatosInvalidos;
    const auto recorrer = [&](const auto& ref) {
        ListasApuestas listas;
        int64_t trabajoTotal = 0;
        if (!Preparar(sistema, K, ref, anfitrion, listas, trabajoTotal)) return FinGarantias::Detenida;
        if (anfitrion != nullptr) anfitrion->Etapa(EtapaGarantias::Calculando);
        TablaGarantias tabla;
        Evaluador ev(listas, K, tabla);
        ev.visitar_ = &visitar;
        ev.filaVisitar_ = fila;
        const int64_t combinaciones = ref.Combinaciones();
        ev.aviso_ = [&](int64_t trabajo, int64_t hechas) {
            if (anfitrion == nullptr) return false;
            anfitrion->Avance(trabajo, trabajoTotal);
            anfitrion->Combinaciones(hechas, combinaciones);
            return anfitrion->Ceder();
        };
        const bool limpio = ev.Limpiar(anfitrion);
        if (limpio) {
            for (int t = 0; t < ref.Tareas() && !ev.Parar(); ++t) ref.Tarea(ev, t);
            if (!ev.Parar()) ev.Avisar();
        }
        const FinGarantias fin = !limpio || ev.Parar() ? FinGarantias::Detenida : FinGarantias::Completa;
        listas.Soltar(anfitrion);
        return fin;
    };
    try {
        if (referencias != nullptr) {
            filas = std::min<int64_t>(filas, static_cast<int64_t>(referencias->Filas()));
            return recorrer(ReferenciaFilas{referencias, filas, traduccion, K});
        }
        return recorrer(ReferenciaTotal{numeros, m});
    } catch (const std::bad_alloc&) {
        return FinGarantias::MemoriaInsuficiente;
    }
}

} // namespace zephalin
