#pragma once
// The engine part of Calcular: builds the candidate bets (every K-subset of
// the selected positions, or the imported bets translated to positions),
// lets the filters mark the rejected ones, keeps the survivors in order and
// hands them to the reducer or takes them as the result. Also the generate-
// to-disk run, which streams the surviving bets without holding them.
// No user interface: progress, stop and captions go through the host.
#include "core/Anfitrion.h"
#include "core/EstadoTrabajo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zephalin {

struct ControlCalculo {
    // Ceder() every 2,000 generated rows (a stop ends the run there, before
    // the filters) and every 4,000 filtered rows (a stop ends the
    // filtering); the phases in between (marks, count, copy of the
    // survivors) yield every stretch, and a stop asked there ends the run
    // as soon as what is already done allows.
    Anfitrion* anfitrion = nullptr;
    // Caption of each active filter when there is more than one candidate:
    // message key and Spanish text. Empty: captions go to Anfitrion::Titulo().
    std::function<void(const std::string& clave, const std::string& textoDefecto)> titulo;
    // Bytes the run may take; 0 = what the system says is available now.
    int64_t memoriaDisponible = 0;
};

enum class FalloCalculo {
    Ninguno,
    DemasiadasApuestas, // C(n, K) beyond 2,147,483,647 bets
    SinMemoria,         // the estimated peak does not fit in the memory available
    BaseNoCoincide,     // the imported base no longer matches K or the selected numbers
};

struct ResultadoCalculo {
    FalloCalculo fallo = FalloCalculo::Ninguno;
    int64_t apuestasNecesarias = 0; // C: the candidates the run needs
    int64_t bytesNecesarios = 0;    // estimated peak of the run
    int64_t bytesDisponibles = 0;
    int32_t apuestaNoCoincide = 0;  // BaseNoCoincide: the imported bet that does not fit
    int32_t eliminadas = 0;         // e, the filters' sum
    int32_t condicionadas = 0;      // N, the rows no filter marked
    bool detenido = false;          // the host asked to stop during the generation or the filtering
};

// Bytes the system can give now (available physical memory).
int64_t MemoriaDisponibleSistema();

// Estimated peak of a Calcular over C candidates of K numbers: the candidate
// table, one byte of marks per candidate and the survivors (as many as the
// candidates at worst); with a reduction, the reducer's inputs once the big
// tables are freed; for an imported base, the sort that finds repeated bets.
int64_t MemoriaCalculo(int64_t C, int K, bool conReduccion, bool desdeFichero);

// A reduction is asked when the percentage is not 100, the guarantee is
// below K or a number of bets is asked for.
bool ReduccionPedida(const OpcionesReduccion& opciones);

// Steps from the candidates to the survivors. Needs TipoK, TotalNumerosBase
// (n) and NumerosBase(1..n) set. From scratch (desdeFichero false) the
// candidates are the C(n, K) subsets in lexicographic order; from a file, the
// NumApuestasImportadas rows of ApuestasImportadas translated to positions.
// Before allocating, the peak is estimated and a run that cannot fit is
// refused with nothing changed. Otherwise: TotalGeneradas = C,
// EliminadasPorFiltro cleared and filled by the filters, SinFiltrar set,
// ApuestasCondicionadas = the unmarked rows in order (kept as it was when
// none is left), ApuestasGeneradas and Eliminadas freed again. A stop during
// the generation (or while the marks are cleared) ends the run there: no
// survivors (N = 0, ApuestasCondicionadas emptied), no filter counted, the
// tables freed. After a stop during the filtering the survivors stay in the
// candidate table, moved down, which keeps its room until the next run.
ResultadoCalculo CalcularCondicionadas(EstadoTrabajo& estado, bool desdeFichero, int numeroMayor,
                                       bool conReduccion, const ControlCalculo& control = {});

// After the survivors: with a reduction, the reducer's inputs
// (PrepararReduccion); without, Apuestas(1..N) = the survivors in real numbers.
// Calls the host's Ceder() every stretch; false when it asked to stop, and
// then Apuestas keeps the previous result.
bool PrepararResultado(EstadoTrabajo& estado, bool conReduccion, Anfitrion* anfitrion = nullptr);

// Where the generate-to-disk run puts each surviving bet (K real numbers,
// ascending). False ends the run (the writer failed).
class SumideroApuestas {
public:
    virtual ~SumideroApuestas() = default;
    virtual bool Escribir(const uint8_t* numeros, int K) = 0;
};

struct ResultadoDisco {
    FalloCalculo fallo = FalloCalculo::Ninguno; // DemasiadasApuestas only
    int64_t generadas = 0; // candidates examined in whole blocks
    int64_t escritas = 0;  // bets handed to the sink
    bool detenido = false; // stopped: the sink holds every survivor of the blocks before the stop
    bool falloEscritura = false;
};

// Candidates per block of the generate-to-disk run.
inline constexpr int32_t FILAS_BLOQUE_DISCO = 1 << 16;

// Generates every K-subset of the n selected positions in blocks, filters
// each block and hands its survivors, in lexicographic order and real
// numbers, to the sink. EliminadasPorFiltro is cleared first and adds up the
// blocks; TotalGeneradas = C. A stop (asked through the host) drops the block
// under way, so the sink ends with whole blocks only. Memory: one block.
ResultadoDisco GenerarADisco(EstadoTrabajo& estado, int numeroMayor, SumideroApuestas& sumidero,
                             const ControlCalculo& control = {});

} // namespace zephalin
