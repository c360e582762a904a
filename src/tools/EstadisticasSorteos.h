#pragma once
// Draw statistics: the reader of the draw-history file and the eight
// counters over the draws that match a query by season, draw number and day.
// Plain C++: the window reads the file's bytes and shows the lines made here.
#include "core/Anfitrion.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zephalin {

// One loaded draw. Dia: 1 Thursday, 2 the other draw day, 0 no day (draws
// loaded as combinations only).
struct SorteoHistorico {
    std::array<uint8_t, 6> Numeros{};
    int16_t Temporada = 0;
    uint8_t NumSorteo = 0;
    uint8_t Dia = 0;
};

// Bounds are inclusive; Dia 0 matches every day.
struct ConsultaSorteos {
    int TemporadaDesde = 1985, TemporadaHasta = 9999;
    int SorteoDesde = 1, SorteoHasta = 999;
    int Dia = 0;
    bool Coincide(const SorteoHistorico& s) const
    {
        return TemporadaDesde <= s.Temporada && s.Temporada <= TemporadaHasta && SorteoDesde <= s.NumSorteo
               && s.NumSorteo <= SorteoHasta && (Dia == 0 || Dia == s.Dia);
    }
};

inline constexpr int64_t MAX_SORTEOS_HISTORICO = 999'999'999;
inline constexpr int LARGO_MINIMO_LINEA_HISTORICO = 25;

enum class FalloHistorico {
    Ninguno,
    NumeroFuera,       // one of the six numbers outside 1..49 (empty description)
    NoAscendente,      // a number repeated or not above the one before it
    Formato,           // too few fields or numbers, a field that is not a number
    CeroSorteos,       // no line long enough to be read
    DemasiadosSorteos, // the cap was reached: the draws read so far stay
    Detenido,
};

struct LecturaHistorico {
    FalloHistorico Fallo = FalloHistorico::Ninguno;
    std::string Descripcion; // of a Formato or NoAscendente failure
    int64_t Linea = 0;       // line of the file the failure is on
    std::vector<SorteoHistorico> Sorteos; // grown as read: no capacity from the file's size
    // Season and draw number of the first and last line read, as the figures
    // read: at most "-32768" and "255" wide.
    std::string PrimeraTemporada, PrimerSorteo, UltimaTemporada, UltimoSorteo;
};

// Reads a draw-history file: lines "NN,NN,NN,NN,NN,NN[,CC,RR] YEAR DRAWNO DAY"
// ("J" in any case = Thursday), CR LF, LF or CR line ends, lines shorter than
// 25 characters skipped. The six numbers must be 1..49 and strictly
// ascending, so every counter's table holds every draw. The host gets
// Avance(draws, 0) and Ceder() every 8,000 draws.
LecturaHistorico LeerHistoricoSorteos(std::string_view bytes, Anfitrion* anfitrion = nullptr);

enum class Estadistica { Numeros, BajosAltos, Decenas, Distancias, ParesImpares, Seguidos, Sumas, Terminaciones };
inline constexpr int NUM_ESTADISTICAS = 8;

struct ResultadoEstadistica {
    std::vector<int32_t> Cuentas; // by the statistic's own index (number, gap, sum, ...)
    int64_t Consultados = 0;      // draws that matched the query
};

// One pass over the draws: the counts of one statistic over those matching.
ResultadoEstadistica ContarEstadistica(Estadistica e, std::span<const SorteoHistorico> sorteos,
                                       const ConsultaSorteos& consulta);

// The window's heading of the results of `e`.
std::string CabeceraEstadistica(Estadistica e);
// The result lines of `e`, each ended by CR LF (the decades' last one not).
std::string LineasEstadistica(Estadistica e, const ResultadoEstadistica& r);

} // namespace zephalin
