#pragma once
// Settings of the sixteen filters, under the names the filter windows, the
// engine and the base file share. Arrays are indexed exactly as the system
// counts: an array "1 To 16" has 17 entries and entry 0 is never used, so
// code reads FiltroActivo[i] for filter i.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zephalin {

template <typename T, std::size_t N> using Tabla = std::array<T, N>;
template <typename T, std::size_t F, std::size_t C> using Tabla2 = std::array<std::array<T, C>, F>;

// Filter numbers in their fixed order of application.
enum NumeroFiltro : int {
    FILTRO_ALTOSBAJOS = 1, FILTRO_DECENAS, FILTRO_DISTANCIAS, FILTRO_GRUPOS, FILTRO_GRUPOSRELACIONADOS,
    FILTRO_PARESIMPARES, FILTRO_SEGUIDOS, FILTRO_SUMAS, FILTRO_TERMINACIONES, FILTRO_POSICIONES,
    FILTRO_HOMOLOGOS, FILTRO_GRUPOSDEAPUESTAS, FILTRO_VALORACIONES, FILTRO_SUMASPORTRIOS,
    FILTRO_COLINDANTES, FILTRO_GRUPOSENTRELIMITES
};
inline constexpr int NUMERO_FILTROS = 16;
inline constexpr int MAX_APUESTAS_GRUPO = 12000;

struct AjustesFiltros {
    Tabla<uint8_t, 17> FiltroActivo{};             // 1..16, 1 = on
    Tabla<uint8_t, 91> AciertosElegidos{};         // 0..90, exchange buffer of the hit-count picker

    // 1 high and low
    Tabla<uint8_t, 13> AciertosBajos{}, AciertosAltos{};
    // 2 decades
    Tabla<uint8_t, 13> Decena0109{}, Decena1019{}, Decena2029{}, Decena3039{}, Decena4049{};
    Tabla<uint8_t, 11> FigurasDecenas{};           // 1..10
    // 3 distances
    int16_t Distancia12Minima = 0, Distancia23Minima = 0, Distancia34Minima = 0, Distancia45Minima = 0,
            Distancia56Minima = 0, Distancia16Minima = 0;
    int16_t Distancia12Maxima = 0, Distancia23Maxima = 0, Distancia34Maxima = 0, Distancia45Maxima = 0,
            Distancia56Maxima = 0, Distancia16Maxima = 0;
    int16_t DistanciasOrdenadas = 0;
    int16_t SumaDistanciasMinima = 0, SumaDistanciasMaxima = 294;
    // 4 number groups
    int16_t BloqueActualGrupos = 1;                // 1..70
    Tabla2<uint8_t, 211, 91> GruposNumeros{};      // (1..210, 1..90)
    Tabla2<uint8_t, 211, 13> GruposAciertos{};     // (1..210, 0..12)
    // 5 related groups
    int16_t GrupoActualRelacionados = 1;           // 1..60
    Tabla2<uint8_t, 361, 91> SubgruposNumeros{};   // (1..360, 1..90)
    Tabla2<uint8_t, 361, 13> SubgruposAciertos{};  // (1..360, 0..12)
    // 6 even and odd
    Tabla<uint8_t, 13> ParesActivos{};
    // 7 runs
    Tabla<uint8_t, 13> NumerosSeguidos{};
    Tabla<uint8_t, 12> FigurasSeguidos{};          // 1..11
    // 8 sums
    Tabla<int16_t, 11> SumaMinima{}, SumaMaxima{}; // 1..10
    // 9 endings
    Tabla2<uint8_t, 10, 13> TerminadosEn{};        // (0..9, 0..12)
    uint8_t SumaTerminacionesMinima = 2, SumaTerminacionesMaxima = 53;
    Tabla<uint8_t, 11> FigurasTerminaciones{};     // 1..10
    // 10 positions
    Tabla2<uint8_t, 7, 50> PosicionesNumeros{};    // (1..6, 1..49)
    // 11 homologous numbers
    Tabla<uint8_t, 7> HomologosAcertados{};        // 0..6
    // 12 bet groups
    int16_t GrupoActualApuestas = 1;               // 1..10
    Tabla<std::string, 11> FicheroGrupoApuestas{}; // 1..10, empty = not in use
    Tabla<int32_t, 11> NumApuestasGrupo{}, AciertosMinimoGrupo{}, AciertosMaximoGrupo{};
    // (1..10, 1..12000, 1..6), kept by the reset; flat: ((g * 12001) + b) * 7 + p
    std::array<uint8_t, 11 * (MAX_APUESTAS_GRUPO + 1) * 7> ApuestasGrupoDatos{};
    std::array<uint8_t, 11 * (MAX_APUESTAS_GRUPO + 1)> AciertosMinimoApuestaDatos{}, AciertosMaximoApuestaDatos{};
    uint8_t& ApuestasGrupo(int g, int b, int p) { return ApuestasGrupoDatos[(static_cast<std::size_t>(g) * (MAX_APUESTAS_GRUPO + 1) + b) * 7 + p]; }
    uint8_t ApuestasGrupo(int g, int b, int p) const { return ApuestasGrupoDatos[(static_cast<std::size_t>(g) * (MAX_APUESTAS_GRUPO + 1) + b) * 7 + p]; }
    uint8_t& AciertosMinimoApuesta(int g, int b) { return AciertosMinimoApuestaDatos[static_cast<std::size_t>(g) * (MAX_APUESTAS_GRUPO + 1) + b]; }
    uint8_t AciertosMinimoApuesta(int g, int b) const { return AciertosMinimoApuestaDatos[static_cast<std::size_t>(g) * (MAX_APUESTAS_GRUPO + 1) + b]; }
    uint8_t& AciertosMaximoApuesta(int g, int b) { return AciertosMaximoApuestaDatos[static_cast<std::size_t>(g) * (MAX_APUESTAS_GRUPO + 1) + b]; }
    uint8_t AciertosMaximoApuesta(int g, int b) const { return AciertosMaximoApuestaDatos[static_cast<std::size_t>(g) * (MAX_APUESTAS_GRUPO + 1) + b]; }
    // 13 valuations
    int16_t GrupoActualValoraciones = 1;           // 1..10
    Tabla2<int16_t, 11, 5> ValoracionMinima{}, ValoracionMaxima{}; // (1..10, 1..4)
    Tabla2<int16_t, 11, 50> Valoraciones{};        // (1..10, 1..49)
    // 14 sums by trios
    Tabla<int16_t, 6> SumaTrio1Minima{}, SumaTrio1Maxima{}, SumaTrio2Minima{}, SumaTrio2Maxima{}; // 1..5
    // 15 neighbours
    Tabla<uint8_t, 7> ColindantesAcertados{};      // 0..6
    // 16 groups between limits
    int16_t BloqueActualEntreLimites = 1;          // 1..70
    Tabla2<uint8_t, 211, 91> LimitesNumeros{};     // (1..210, 1..90)
    Tabla2<uint8_t, 211, 7> LimitesAciertos{};     // (1..210, 0..6)
    int32_t AciertosMinimoLimites = 0, AciertosMaximoLimites = 210;

    // Every setting to its reset value; the per-bet data of the bet groups and
    // the picker's buffer are kept, as the reset leaves them.
    void Restablecer()
    {
        // Over a megabyte: built on the heap, never on the stack.
        auto limpio = std::make_unique<AjustesFiltros>();
        limpio->AciertosElegidos = AciertosElegidos;
        limpio->ApuestasGrupoDatos = ApuestasGrupoDatos;
        limpio->AciertosMinimoApuestaDatos = AciertosMinimoApuestaDatos;
        limpio->AciertosMaximoApuestaDatos = AciertosMaximoApuestaDatos;
        *this = *limpio;
    }
};

// The ending-sum range as the reset leaves it, 2..53: every sum of the last
// digits of six numbers up to 49 lies in it. The endings test reads it as no
// limit, so it never removes a bet of another game the player did not exclude.
inline bool SumaTerminacionesSinLimite(const AjustesFiltros& a)
{
    return a.SumaTerminacionesMinima == 2 && a.SumaTerminacionesMaxima == 53;
}

} // namespace zephalin
