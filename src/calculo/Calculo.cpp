// Calcular's engine part. The candidates are written once into one table and
// filtered in place by a byte of marks per row, so nothing is copied before
// the survivors are known; when no row was marked the table itself becomes
// the survivors (no copy at all), otherwise the unmarked rows are copied once
// and the big table is freed. The peak is estimated before any allocation so
// a run that cannot fit is refused instead of being killed by the system.
#include "calculo/Calculo.h"

#include "core/Combinatoria.h"
#include "filters/MotorFiltros.h"
#include "reduction/Reductor.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <string>

namespace zephalin {

namespace {

constexpr int64_t MAX_APUESTAS_CALCULO = std::numeric_limits<int32_t>::max();

// A number from the first line of a system file, or -1.
int64_t LeerNumeroFichero(const char* ruta)
{
    std::ifstream f(ruta);
    long long v = -1;
    if (f && (f >> v)) return v;
    return -1;
}

void LiberarCandidatas(EstadoTrabajo& estado)
{
    estado.ApuestasGeneradas.Borrar();
    estado.Eliminadas.clear();
    estado.Eliminadas.shrink_to_fit();
}

// After a filtering pass: the switches it ran with (the engine has already
// switched off in FiltroActivo what cannot run) and whether it was stopped.
void AnotarFiltrosAplicados(EstadoTrabajo& estado, bool detenido)
{
    for (int i = 1; i <= NUMERO_FILTROS; ++i)
        estado.FiltrosAplicados[static_cast<std::size_t>(i)] = estado.Filtros.FiltroActivo[static_cast<std::size_t>(i)] == 1 ? 1 : 0;
    if (detenido) estado.FiltradoDetenido = VERDADERO;
}

ControlFiltros ControlDeFiltros(const ControlCalculo& control, bool* detenido)
{
    ControlFiltros c;
    c.anfitrion = control.anfitrion;
    c.titulo = control.titulo;
    c.detenido = detenido;
    return c;
}

// The host as the filters of one block of the generate-to-disk run see it:
// the same stop and captions, but a block's progress is not the run's.
class AnfitrionBloque : public Anfitrion {
public:
    explicit AnfitrionBloque(Anfitrion* base) : base_(base) {}
    bool Ceder() override { return base_ != nullptr && base_->Ceder(); }
    void Titulo(const std::string& texto) override
    {
        if (base_) base_->Titulo(texto);
    }

private:
    Anfitrion* base_;
};

// A stop before the filters while the candidate table is still incomplete
// (cut short in its generation or in the clearing of its marks): the run ends
// there with no survivor and no filter counted, every table of the run
// freed; the previous result stays.
ResultadoCalculo DetenidoSinCandidatas(EstadoTrabajo& estado, ResultadoCalculo r, int64_t C)
{
    LiberarCandidatas(estado);
    estado.ApuestasCondicionadas.Borrar();
    estado.TotalGeneradas = static_cast<int32_t>(C);
    estado.BorrarCuentasFiltros();
    estado.SinFiltrar = FALSO;
    AnotarFiltrosAplicados(estado, true);
    r.detenido = true;
    r.condicionadas = 0;
    return r;
}

// The next K-subset of 1..n after `c` in lexicographic order; false after the last.
bool SiguienteCombinacion(std::array<uint8_t, 12>& c, int n, int K)
{
    int i = K - 1;
    while (i >= 0 && c[static_cast<std::size_t>(i)] == n - K + i + 1) --i;
    if (i < 0) return false;
    ++c[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < K; ++j) c[static_cast<std::size_t>(j)] = static_cast<uint8_t>(c[static_cast<std::size_t>(j - 1)] + 1);
    return true;
}

} // namespace

int64_t MemoriaDisponibleSistema()
{
    int64_t disponible = -1;
    {
        std::ifstream f("/proc/meminfo");
        std::string clave;
        long long valor = 0;
        std::string unidad;
        while (f >> clave >> valor >> unidad) {
            if (clave == "MemAvailable:") {
                disponible = static_cast<int64_t>(valor) * 1024;
                break;
            }
        }
    }
    if (disponible < 0) {
        const long paginas = sysconf(_SC_AVPHYS_PAGES);
        const long tamano = sysconf(_SC_PAGESIZE);
        if (paginas > 0 && tamano > 0) disponible = static_cast<int64_t>(paginas) * tamano;
    }
    // A memory limit on the process group counts too (cgroup v2, then v1).
    int64_t limite = LeerNumeroFichero("/sys/fs/cgroup/memory.max");
    int64_t usado = LeerNumeroFichero("/sys/fs/cgroup/memory.current");
    if (limite <= 0) {
        limite = LeerNumeroFichero("/sys/fs/cgroup/memory/memory.limit_in_bytes");
        usado = LeerNumeroFichero("/sys/fs/cgroup/memory/memory.usage_in_bytes");
    }
    if (limite > 0 && usado >= 0 && limite < (int64_t{1} << 60)) {
        const int64_t resto = std::max<int64_t>(0, limite - usado);
        disponible = disponible < 0 ? resto : std::min(disponible, resto);
    }
    return disponible < 0 ? std::numeric_limits<int64_t>::max() : disponible;
}

int64_t MemoriaCalculo(int64_t C, int K, bool conReduccion, bool desdeFichero)
{
    if (C <= 0) return 0;
    if (C > MAX_APUESTAS_CALCULO) return std::numeric_limits<int64_t>::max();
    // Candidates, marks and (at worst) as many survivors.
    const int64_t candidatas = C * K + (C + 1) + C * K;
    // After the candidates are freed: survivors plus the reducer's visiting
    // order, or survivors plus the result in real numbers.
    int64_t despues = C * K + (conReduccion ? 4 * (C + 1) : C * K);
    // An imported base is checked for repeated bets by sorting a copy.
    if (conReduccion && desdeFichero) despues += C * (16 + 1);
    return std::max(candidatas, despues);
}

bool ReduccionPedida(const OpcionesReduccion& o)
{
    return o.Porcentaje != 100 || o.TipoReduccion > 0 || o.ActivarNumeroApuestas == 1;
}

ResultadoCalculo CalcularCondicionadas(EstadoTrabajo& estado, bool desdeFichero, int numeroMayor,
                                       bool conReduccion, const ControlCalculo& control)
{
    ResultadoCalculo r;
    const int n = estado.TotalNumerosBase;
    const int K = estado.TipoK;
    const int64_t C = desdeFichero ? std::max<int64_t>(estado.NumApuestasImportadas, 0) : Combinaciones(n, K);
    r.apuestasNecesarias = C;
    if (C > MAX_APUESTAS_CALCULO) {
        r.fallo = FalloCalculo::DemasiadasApuestas;
        return r;
    }
    r.bytesNecesarios = MemoriaCalculo(C, K, conReduccion, desdeFichero);
    r.bytesDisponibles = control.memoriaDisponible > 0 ? control.memoriaDisponible : MemoriaDisponibleSistema();
    if (r.bytesNecesarios > r.bytesDisponibles) {
        r.fallo = FalloCalculo::SinMemoria;
        return r;
    }

    const auto filas = static_cast<std::size_t>(C);
    try {
        if (desdeFichero) {
            // The import selected exactly the numbers its bets use; a base
            // changed since then is refused rather than read out of bounds.
            const auto& importadas = estado.ApuestasImportadas;
            if (importadas.Columnas() != K || importadas.Filas() < filas
                || estado.NumerosBase.size() < static_cast<std::size_t>(n) + 1) {
                r.fallo = FalloCalculo::BaseNoCoincide;
                r.apuestaNoCoincide = 1;
                return r;
            }
            std::array<uint8_t, 256> posicion{};
            for (int h = n; h >= 1; --h) posicion[estado.NumerosBase[static_cast<std::size_t>(h)]] = static_cast<uint8_t>(h);
            MatrizApuestas candidatas(filas, K);
            for (std::size_t f = 1; f <= filas; ++f) {
                const uint8_t* origen = importadas.Fila(f).data();
                uint8_t* destino = candidatas.Fila(f).data();
                for (int j = 0; j < K; ++j) {
                    const uint8_t h = posicion[origen[j]];
                    if (h == 0) {
                        r.fallo = FalloCalculo::BaseNoCoincide;
                        r.apuestaNoCoincide = static_cast<int32_t>(f);
                        return r;
                    }
                    destino[j] = h;
                }
            }
            estado.ApuestasGeneradas = std::move(candidatas);
        } else if (GenerarCombinacionesDetenible(estado.ApuestasGeneradas, n, K, control.anfitrion) < C) {
            return DetenidoSinCandidatas(estado, r, C);
        }
        estado.TotalGeneradas = static_cast<int32_t>(C);
    } catch (const std::bad_alloc&) {
        LiberarCandidatas(estado);
        r.fallo = FalloCalculo::SinMemoria;
        return r;
    }

    estado.BorrarCuentasFiltros();
    // A stop asked at the end of the generation (or while an imported base
    // was translated) ends the run before any filter: no bet is removed, so
    // every candidate survives and there is nothing to mark or count.
    bool detenido = control.anfitrion != nullptr && control.anfitrion->Ceder();
    AnfitrionSinParada sinParada(control.anfitrion);
    int64_t N = C;
    const uint8_t* marcas = nullptr;
    if (!detenido) {
        try {
            // The marks, cleared stretch by stretch so the screen stays live.
            estado.Eliminadas.clear();
            estado.Eliminadas.shrink_to_fit();
            estado.Eliminadas.reserve(filas + 1);
            if (!PorTramos(control.anfitrion, static_cast<int64_t>(filas) + 1, [&](int64_t desde, int64_t hasta) {
                    estado.Eliminadas.insert(estado.Eliminadas.end(), static_cast<std::size_t>(hasta - desde), uint8_t{0});
                }))
                return DetenidoSinCandidatas(estado, r, C);
        } catch (const std::bad_alloc&) {
            LiberarCandidatas(estado);
            r.fallo = FalloCalculo::SinMemoria;
            return r;
        }
        r.eliminadas = AplicarFiltros(estado.ApuestasGeneradas, static_cast<int32_t>(C), K, estado.NumerosBase,
                                      numeroMayor, estado.Filtros, estado.Eliminadas, estado.EliminadasPorFiltro,
                                      ControlDeFiltros(control, &detenido));
        // N counts the unmarked rows: after a stop the interrupted filter's
        // marks stay although its count is lost, and those rows are not survivors.
        marcas = estado.Eliminadas.data();
        N = 0;
        PorTramosEnteros(sinParada, static_cast<int64_t>(filas), [&](int64_t desde, int64_t hasta) {
            N += std::count(marcas + 1 + desde, marcas + 1 + hasta, uint8_t{0});
        });
    }
    r.detenido = detenido;
    AnotarFiltrosAplicados(estado, detenido);
    r.condicionadas = static_cast<int32_t>(N);
    estado.SinFiltrar = (!desdeFichero && N == C) ? VERDADERO : FALSO;

    try {
        if (N == C && N > 0) {
            estado.ApuestasCondicionadas = std::move(estado.ApuestasGeneradas);
        } else if (N > 0) {
            // The survivors go to a table of their own, a stretch at a time.
            // Its pages are fresh, which on a large run takes seconds: once
            // a stop is asked (before or during the copy) they are moved down
            // within the candidate table instead, which touches no new page,
            // so the run ends at once; that table keeps its room until the
            // next run replaces it.
            const auto ancho = static_cast<std::size_t>(K);
            const auto copiarSupervivientes = [&](uint8_t* destino, Anfitrion* anfitrion) {
                const uint8_t* origen = estado.ApuestasGeneradas.DatosFilas();
                // Runs of consecutive survivors move as one block; a run
                // already in place (no row removed before it) is left alone.
                return PorTramos(anfitrion, static_cast<int64_t>(filas), [&](int64_t desde, int64_t hasta) {
                    const uint8_t* fin = marcas + hasta + 1;
                    for (const uint8_t* m = marcas + desde + 1; m < fin;) {
                        if (*m != 0) {
                            ++m;
                            continue;
                        }
                        const uint8_t* corte = std::find_if(m, fin, [](uint8_t x) { return x != 0; });
                        const uint8_t* fila = origen + static_cast<std::size_t>(m - marcas - 1) * ancho;
                        const auto bytes = static_cast<std::size_t>(corte - m) * ancho;
                        if (destino != fila) std::memmove(destino, fila, bytes);
                        destino += bytes;
                        m = corte;
                    }
                });
            };
            bool copiadas = false;
            if (!detenido && !sinParada.Pedida()) {
                MatrizApuestas supervivientes;
                supervivientes.RedimensionarSinIniciar(static_cast<std::size_t>(N), K);
                copiadas = copiarSupervivientes(supervivientes.DatosFilas(), control.anfitrion);
                if (copiadas) estado.ApuestasCondicionadas = std::move(supervivientes);
            }
            if (!copiadas) {
                // Each survivor moves to a row at or before its own.
                copiarSupervivientes(estado.ApuestasGeneradas.DatosFilas(), &sinParada);
                estado.ApuestasGeneradas.Recortar(static_cast<std::size_t>(N));
                estado.ApuestasCondicionadas = std::move(estado.ApuestasGeneradas);
            }
        }
    } catch (const std::bad_alloc&) {
        LiberarCandidatas(estado);
        r.fallo = FalloCalculo::SinMemoria;
        return r;
    }
    LiberarCandidatas(estado);
    return r;
}

bool PrepararResultado(EstadoTrabajo& estado, bool conReduccion, Anfitrion* anfitrion)
{
    if (conReduccion) return PrepararReduccion(estado, anfitrion);
    const auto& c = estado.ApuestasCondicionadas;
    const std::size_t N = c.Filas();
    const int K = c.Columnas();
    // Positions to real numbers through a table covering every byte value,
    // over the rows as one block, a stretch at a time.
    std::array<uint8_t, 256> real{};
    for (std::size_t h = 1; h < estado.NumerosBase.size() && h < real.size(); ++h) real[h] = estado.NumerosBase[h];
    MatrizApuestas apuestas;
    apuestas.RedimensionarSinIniciar(N, K);
    const uint8_t* origen = c.DatosFilas();
    uint8_t* destino = apuestas.DatosFilas();
    const auto total = static_cast<int64_t>(N) * K;
    bool identidad = true; // the numbers 1..n selected: positions are the numbers
    for (std::size_t h = 1; h < real.size() && identidad; ++h) identidad = real[h] == 0 || real[h] == h;
    const bool completo = PorTramos(anfitrion, total, [&](int64_t desde, int64_t hasta) {
        if (identidad) std::memcpy(destino + desde, origen + desde, static_cast<std::size_t>(hasta - desde));
        else
            for (int64_t i = desde; i < hasta; ++i) destino[i] = real[origen[i]];
    });
    if (!completo) return false; // stopped: the previous result stays
    estado.Apuestas = std::move(apuestas);
    return true;
}

ResultadoDisco GenerarADisco(EstadoTrabajo& estado, int numeroMayor, SumideroApuestas& sumidero,
                             const ControlCalculo& control)
{
    ResultadoDisco r;
    const int n = estado.TotalNumerosBase;
    const int K = estado.TipoK;
    const int64_t C = Combinaciones(n, K);
    if (C > MAX_APUESTAS_CALCULO) {
        r.fallo = FalloCalculo::DemasiadasApuestas;
        return r;
    }
    estado.TotalGeneradas = static_cast<int32_t>(C);
    estado.BorrarCuentasFiltros();
    if (C <= 0 || K < 1 || K > 12) return r;

    MatrizApuestas bloque(static_cast<std::size_t>(std::min<int64_t>(C, FILAS_BLOQUE_DISCO)), K);
    std::vector<uint8_t> marcas;
    std::array<uint8_t, 12> combinacion{};
    for (int j = 0; j < K; ++j) combinacion[static_cast<std::size_t>(j)] = static_cast<uint8_t>(j + 1);
    std::array<uint8_t, 12> reales{};
    AnfitrionBloque bloqueAnfitrion(control.anfitrion);
    bool quedan = true;
    while (quedan) {
        int32_t filas = 0;
        while (quedan && filas < static_cast<int32_t>(bloque.Filas())) {
            ++filas;
            std::memcpy(bloque.Fila(static_cast<std::size_t>(filas)).data(), combinacion.data(), static_cast<std::size_t>(K));
            quedan = SiguienteCombinacion(combinacion, n, K);
        }
        marcas.assign(static_cast<std::size_t>(filas) + 1, 0);
        bool detenido = false;
        ControlFiltros filtros = ControlDeFiltros(control, &detenido);
        filtros.anfitrion = &bloqueAnfitrion;
        AplicarFiltros(bloque, filas, K, estado.NumerosBase, numeroMayor, estado.Filtros, marcas,
                       estado.EliminadasPorFiltro, filtros);
        AnotarFiltrosAplicados(estado, detenido);
        if (detenido) {
            r.detenido = true;
            return r;
        }
        for (int32_t f = 1; f <= filas; ++f) {
            if (marcas[static_cast<std::size_t>(f)]) continue;
            const uint8_t* fila = bloque.Fila(static_cast<std::size_t>(f)).data();
            for (int j = 0; j < K; ++j) reales[static_cast<std::size_t>(j)] = estado.NumerosBase[fila[j]];
            if (!sumidero.Escribir(reales.data(), K)) {
                r.falloEscritura = true;
                return r;
            }
            ++r.escritas;
        }
        r.generadas += filas;
        if (control.anfitrion) {
            control.anfitrion->Avance(r.generadas, C);
            if (quedan && control.anfitrion->Ceder()) {
                estado.FiltradoDetenido = VERDADERO;
                r.detenido = true;
                return r;
            }
        }
    }
    return r;
}

} // namespace zephalin
