// Guarantee table by an incremental walk over the reference combinations
// (see Garantias.h for why it is fast).
#include "evaluation/Garantias.h"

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
constexpr int64_t HOJAS_ENTRE_AVISOS = 8192;
constexpr int64_t FILAS_POR_TAREA = 4096;

// For every number, the bets (0-based) that hold it, each bet once.
struct ListasApuestas {
    std::vector<int32_t> inicio; // NUMEROS + 1
    std::vector<int32_t> apuestas;
    int32_t total = 0;
};

ListasApuestas ConstruirListas(const MatrizApuestas& sistema, int K)
{
    ListasApuestas l;
    l.total = static_cast<int32_t>(sistema.Filas());
    const int columnas = std::min(K, sistema.Columnas());
    std::vector<int32_t> cuenta(NUMEROS + 1, 0);
    const auto cada = [&](auto&& hacer) {
        for (int32_t b = 0; b < l.total; ++b) {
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
    cada([&](int32_t, uint8_t x) { ++cuenta[x + 1]; });
    for (int x = 0; x < NUMEROS; ++x) cuenta[x + 1] += cuenta[x];
    l.inicio = cuenta;
    l.apuestas.resize(static_cast<std::size_t>(l.inicio[NUMEROS]));
    cada([&](int32_t b, uint8_t x) { l.apuestas[static_cast<std::size_t>(cuenta[x]++)] = b; });
    return l;
}

// One walker: the hits of every bet against the numbers on the path, and the
// histogram of those hits at every depth of the path.
class Evaluador {
public:
    Evaluador(const ListasApuestas& listas, int K, TablaGarantias& tabla)
        : l_(listas), K_(K), tabla_(tabla), aciertos_(static_cast<std::size_t>(listas.total), 0)
    {
        histograma_[0].fill(0);
        histograma_[0][0] = listas.total;
    }

    int Profundidad() const { return d_; }
    uint8_t Camino(int i) const { return camino_[static_cast<std::size_t>(i)]; }
    bool Parar() const { return parar_; }

    void Empujar(uint8_t x)
    {
        auto& h = histograma_[static_cast<std::size_t>(d_) + 1];
        h = histograma_[static_cast<std::size_t>(d_)];
        const int32_t* p = l_.apuestas.data() + l_.inicio[x];
        const int32_t* fin = l_.apuestas.data() + l_.inicio[x + 1];
        uint8_t* a = aciertos_.data();
        for (; p != fin; ++p) {
            const uint8_t v = a[*p];
            --h[v];
            ++h[v + 1];
            a[*p] = static_cast<uint8_t>(v + 1);
        }
        camino_[static_cast<std::size_t>(d_++)] = x;
    }

    void Sacar()
    {
        const uint8_t x = camino_[static_cast<std::size_t>(--d_)];
        const int32_t* p = l_.apuestas.data() + l_.inicio[x];
        const int32_t* fin = l_.apuestas.data() + l_.inicio[x + 1];
        uint8_t* a = aciertos_.data();
        for (; p != fin; ++p) --a[*p];
    }

    // The combination of the path and x: its histogram is the path's moved
    // by the bets that hold x, and nothing is written back.
    void Hoja(uint8_t x)
    {
        std::array<int32_t, HISTOGRAMA> mov{};
        const int32_t* p = l_.apuestas.data() + l_.inicio[x];
        const int32_t* fin = l_.apuestas.data() + l_.inicio[x + 1];
        const uint8_t* a = aciertos_.data();
        for (; p != fin; ++p) ++mov[a[*p]];
        const auto& padre = histograma_[static_cast<std::size_t>(d_)];
        std::array<int64_t, HISTOGRAMA> h{};
        h[0] = padre[0] - mov[0];
        for (int g = 1; g <= d_ + 1; ++g) h[g] = padre[g] - mov[g] + mov[g - 1];
        Registrar(h, x);
    }

    void FijarOrdinal(int64_t ordinal) { ordinal_ = ordinal; }

    // Counts `hechas` combinations towards the next report; true when the
    // walk must stop.
    bool Punto(int64_t hechas)
    {
        pendientes_ += hechas;
        if (pendientes_ >= HOJAS_ENTRE_AVISOS) Avisar();
        return parar_;
    }
    void Avisar()
    {
        if (aviso_ && aviso_(pendientes_)) parar_ = true;
        pendientes_ = 0;
    }

    std::function<bool(int64_t)> aviso_;   // combinations done since the last call -> stop
    const VisitanteGarantias* visitar_ = nullptr;
    int filaVisitar_ = -1;

private:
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
    std::vector<uint8_t> aciertos_;
    std::array<std::array<int32_t, HISTOGRAMA>, 14> histograma_{};
    std::array<uint8_t, 14> camino_{};
    int d_ = 0;
    int64_t ordinal_ = 0;
    int64_t pendientes_ = 0;
    bool parar_ = false;
};

// ---- the two references as lists of tasks ----

// Every m-subset of `numeros`; task t is the subsets whose first number is
// numeros[t] (the first task is the largest).
struct ReferenciaTotal {
    std::span<const uint8_t> numeros;
    int m;

    int Tareas() const { return std::max(0, static_cast<int>(numeros.size()) - m + 1); }

    void Recorrer(Evaluador& ev, int inicio) const
    {
        const int n = static_cast<int>(numeros.size());
        const int d = ev.Profundidad();
        if (d == m - 1) {
            for (int i = inicio; i < n; ++i) ev.Hoja(numeros[static_cast<std::size_t>(i)]);
            ev.Punto(n - inicio);
            return;
        }
        for (int i = inicio; i <= n - (m - d); ++i) {
            ev.Empujar(numeros[static_cast<std::size_t>(i)]);
            Recorrer(ev, i + 1);
            ev.Sacar();
            if (ev.Parar()) return;
        }
    }

    void Tarea(Evaluador& ev, int t) const
    {
        if (m == 1) {
            ev.Hoja(numeros[static_cast<std::size_t>(t)]);
            ev.Punto(1);
            return;
        }
        ev.Empujar(numeros[static_cast<std::size_t>(t)]);
        Recorrer(ev, t + 1);
        ev.Sacar();
    }
};

// Rows 1..filas of a matrix; task t is FILAS_POR_TAREA rows. Each row shares
// with the previous one the numbers of its common start.
struct ReferenciaFilas {
    const MatrizApuestas* referencias;
    int64_t filas;
    std::span<const uint8_t> traduccion;
    int K;

    int Tareas() const { return static_cast<int>((filas + FILAS_POR_TAREA - 1) / FILAS_POR_TAREA); }

    uint8_t Numero(uint8_t celda) const
    {
        if (traduccion.empty()) return celda;
        return celda < traduccion.size() ? traduccion[celda] : 0;
    }

    void Tarea(Evaluador& ev, int t) const
    {
        const int64_t desde = static_cast<int64_t>(t) * FILAS_POR_TAREA + 1;
        const int64_t hasta = std::min(filas, desde + FILAS_POR_TAREA - 1);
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
            ev.Punto(1);
        }
        while (ev.Profundidad() > 0) ev.Sacar();
    }
};

bool Valido(const MatrizApuestas& sistema, int K, int m)
{
    return K >= 2 && K <= 12 && m >= 1 && m <= K && (sistema.Vacia() || sistema.Columnas() >= K);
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

// Runs every task of `ref` on `hilos` workers; the calling thread reports
// progress to the host and passes on its stop.
template <class Referencia>
CalculoGarantias Ejecutar(const MatrizApuestas& sistema, int K, const Referencia& ref, int64_t total,
                            Anfitrion* anfitrion, int hilos, bool bajaPrioridad)
{
    CalculoGarantias r;
    const int tareas = ref.Tareas();
    if (hilos <= 0) hilos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    hilos = std::max(1, std::min(hilos, tareas));

    std::atomic<int> siguiente{0};
    std::atomic<int64_t> hechas{0};
    std::atomic<bool> parar{false};
    ListasApuestas listas;
    std::vector<TablaGarantias> tablas;
    std::vector<std::unique_ptr<Evaluador>> evaluadores;
    try {
        listas = ConstruirListas(sistema, K);
        tablas.resize(static_cast<std::size_t>(hilos));
        for (int h = 0; h < hilos; ++h) {
            evaluadores.push_back(std::make_unique<Evaluador>(listas, K, tablas[static_cast<std::size_t>(h)]));
            evaluadores.back()->aviso_ = [&](int64_t n) {
                hechas.fetch_add(n, std::memory_order_relaxed);
                return parar.load(std::memory_order_relaxed);
            };
        }
    } catch (const std::bad_alloc&) {
        r.Fin = FinGarantias::MemoriaInsuficiente;
        return r;
    }

    std::mutex mutex;
    std::condition_variable avisar;
    int vivos = 0;
    const auto trabajar = [&](Evaluador& ev, bool enHilo) {
        if (enHilo && bajaPrioridad) CederPrioridad();
        for (int t = siguiente.fetch_add(1); t < tareas && !parar.load(std::memory_order_relaxed);
             t = siguiente.fetch_add(1))
            ref.Tarea(ev, t);
        ev.Avisar();
        std::lock_guard<std::mutex> bloqueo(mutex);
        --vivos;
        avisar.notify_all();
    };
    std::vector<std::thread> trabajadores;
    for (auto& ev : evaluadores) {
        {
            std::lock_guard<std::mutex> bloqueo(mutex);
            ++vivos;
        }
        try {
            trabajadores.emplace_back(trabajar, std::ref(*ev), true);
        } catch (const std::system_error&) {
            std::lock_guard<std::mutex> bloqueo(mutex);
            --vivos;
            break;
        }
    }
    if (trabajadores.empty()) {
        ++vivos;
        evaluadores.front()->aviso_ = [&](int64_t n) {
            hechas.fetch_add(n, std::memory_order_relaxed);
            if (anfitrion != nullptr) {
                anfitrion->Avance(hechas.load(), total);
                if (anfitrion->Ceder()) parar = true;
            }
            return parar.load();
        };
        trabajar(*evaluadores.front(), false);
    }
    {
        std::unique_lock<std::mutex> bloqueo(mutex);
        while (vivos > 0) {
            avisar.wait_for(bloqueo, std::chrono::milliseconds(15));
            if (anfitrion == nullptr || vivos == 0) continue;
            bloqueo.unlock();
            anfitrion->Avance(hechas.load(std::memory_order_relaxed), total);
            if (anfitrion->Ceder()) parar = true;
            bloqueo.lock();
        }
    }
    for (auto& t : trabajadores) t.join();
    if (parar.load()) {
        r.Fin = FinGarantias::Detenida;
        return r;
    }
    for (const auto& t : tablas) r.Tabla.Juntar(t);
    if (anfitrion != nullptr) anfitrion->Avance(total, total);
    return r;
}

} // namespace

CalculoGarantias CalcularGarantiasTotal(const MatrizApuestas& sistema, int K, std::span<const uint8_t> numeros, int m,
                                          Anfitrion* anfitrion, int hilos, bool bajaPrioridad)
{
    if (!Valido(sistema, K, m) || numeros.size() > 90) return {FinGarantias::DatosInvalidos, {}};
    const ReferenciaTotal ref{numeros, m};
    int64_t total = 1;
    for (int i = 0; i < m; ++i) total = total * (static_cast<int64_t>(numeros.size()) - i) / (i + 1);
    return Ejecutar(sistema, K, ref, std::max<int64_t>(total, 0), anfitrion, hilos, bajaPrioridad);
}

CalculoGarantias CalcularGarantiasFilas(const MatrizApuestas& sistema, int K, const MatrizApuestas& referencias,
                                          int64_t filas, std::span<const uint8_t> traduccion, Anfitrion* anfitrion,
                                          int hilos, bool bajaPrioridad)
{
    if (!Valido(sistema, K, K) || filas < 0 || (filas > 0 && referencias.Columnas() < K)) return {FinGarantias::DatosInvalidos, {}};
    filas = std::min<int64_t>(filas, static_cast<int64_t>(referencias.Filas()));
    const ReferenciaFilas ref{&referencias, filas, traduccion, K};
    return Ejecutar(sistema, K, ref, filas, anfitrion, hilos, bajaPrioridad);
}

FinGarantias RecorrerFilaGarantias(const MatrizApuestas& sistema, int K, std::span<const uint8_t> numeros, int m,
                                   const MatrizApuestas* referencias, int64_t filas,
                                   std::span<const uint8_t> traduccion, int fila, const VisitanteGarantias& visitar,
                                   Anfitrion* anfitrion)
{
    if (referencias != nullptr) m = K;
    if (!Valido(sistema, K, m)) return FinGarantias::DatosInvalidos;
    try {
        const ListasApuestas listas = ConstruirListas(sistema, K);
        TablaGarantias tabla;
        Evaluador ev(listas, K, tabla);
        ev.visitar_ = &visitar;
        ev.filaVisitar_ = fila;
        ev.aviso_ = [anfitrion](int64_t) { return anfitrion != nullptr && anfitrion->Ceder(); };
        if (referencias != nullptr) {
            filas = std::min<int64_t>(filas, static_cast<int64_t>(referencias->Filas()));
            const ReferenciaFilas ref{referencias, filas, traduccion, K};
            for (int t = 0; t < ref.Tareas() && !ev.Parar(); ++t) ref.Tarea(ev, t);
        } else {
            const ReferenciaTotal ref{numeros, m};
            for (int t = 0; t < ref.Tareas() && !ev.Parar(); ++t) ref.Tarea(ev, t);
        }
        return ev.Parar() ? FinGarantias::Detenida : FinGarantias::Completa;
    } catch (const std::bad_alloc&) {
        return FinGarantias::MemoriaInsuficiente;
    }
}

} // namespace zephalin
