#pragma once
// The working state every window shares. The application owns one instance
// (on the heap: the filter settings alone pass a megabyte) and hands it to
// windows by reference. Names are the system's own; arrays keep the system's
// index bounds (entry 0 unused where the bound starts at 1).
#include "core/AjustesFiltros.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zephalin {

inline constexpr int16_t VERDADERO = -1; // flags saved or compared with check boxes
inline constexpr int16_t FALSO = 0;

// An exact candidate key: 1 + the bet's flag vector over the n selected
// positions read as a base-2 number, position 1 most significant. Up to 90
// positions, so 64 bits are not enough and a double loses exactness from 54.
using ClaveCandidata = unsigned __int128;

struct OpcionesReduccion {
    int16_t TipoReduccion = 0;
    int16_t Porcentaje = 100;
    int32_t NuApuestas = 1;
    int16_t ActivarNumeroApuestas = 0;
    int16_t ActivarCiclos = 1;
    int16_t Aleatorio = 0;
    int16_t ApuestasExactas = 0;
    int16_t Metodo = 1;
};

struct EstadoTrabajo {
    // Group 1: game and selection
    int16_t TipoK = 6;
    int16_t NumerosSeleccionables = 90;
    int16_t CombinacionGuardada = VERDADERO;

    // Group 2: numbers and bet pipeline
    int16_t TotalNumerosBase = 0;
    std::vector<uint8_t> NumerosBase;            // 1..n (entry 0 unused)
    int32_t TotalGeneradas = 0;
    MatrizApuestas ApuestasGeneradas;            // positions, rows 1..C
    std::vector<uint8_t> Eliminadas;             // index c for bet c (1..C); entry 0 not a bet
    Tabla<int32_t, 17> EliminadasPorFiltro{};    // 1..16
    // What the counts above stand for: the filters that ran in the last
    // computation (1 = ran; 0 = it did not, so its count is no "0 removed"),
    // and whether a stop cut that filtering short (the counts are then
    // incomplete: the fused pass cannot tell which filters had finished).
    Tabla<uint8_t, 17> FiltrosAplicados{};       // 1..16
    int16_t FiltradoDetenido = FALSO;
    int16_t SinFiltrar = FALSO;
    MatrizApuestas ApuestasCondicionadas;        // positions, rows 1..N
    int32_t TotalCandidatas = 0;
    MatrizApuestas MatrizIncidencia;             // (1..N, 1..n): 1 when bet r holds position p
    std::vector<ClaveCandidata> ClavesCandidatas;
    ClaveCandidata ClaveMinima = 0;              // key range of the search (n >= 25); exact, as the keys
    ClaveCandidata ClaveMaxima = 0;
    std::vector<int32_t> Puntuaciones;           // slots -1..m stored from index 0: slot s at s + 1
    std::vector<int32_t> PuntuacionesGuardadas;  // 1..m
    std::vector<uint8_t> VectorActual;           // 1..n, 0/1 over the positions being examined
    std::vector<int32_t> OrdenCandidatas;        // 0..N
    MatrizApuestas Apuestas;                     // real numbers, rows 1..A
    std::vector<uint8_t> Reintegros;             // 1..A

    // Group 3: imported base and winning draw
    MatrizApuestas ApuestasImportadas;
    int32_t NumApuestasImportadas = 0;
    std::vector<int32_t> ContadorNumeros;        // 1..V
    std::vector<uint8_t> CombinacionGanadora = std::vector<uint8_t>(7, 0); // 1..K
    uint8_t Complementario = 0;
    uint8_t ReintegroGanador = 0;

    // Group 4: reduction options
    OpcionesReduccion Reduccion;

    // Group 5: filter settings
    AjustesFiltros Filtros;

    // Group 6: print calibration (twips)
    int32_t AlturaReversoBoletos = 1000;
    int32_t AnchuraReversoBoletos = 1000;
    int32_t OrientacionImpresion = 0;

    // Group 7: save options and the file-dialog record
    int16_t FormatoNumero = 0;
    int16_t SeparacionEstrellas = 0;
    int16_t TipoGarantiaGuardar = 0;
    double NumeroApuestasAumentar = 0;
    std::string NombreFichero;

    // Group 8: busy and stop
    int16_t CalculoDetenido = FALSO;

    // Group 9: others
    int32_t MaxCombinacionesCSN = 0;
    std::vector<int32_t> TablaCombinatoria;      // (0..V, 1..K) flat: i * (K + 1) + j
    MatrizApuestas ApuestasSistemaPropio;
    MatrizApuestas ApuestasAjustadas;            // (1..A, 1..6), work array of the exact-bets adjustment
    std::vector<uint8_t> MarcasCombinaciones;    // 1..13,983,816, work array of the exact-bets adjustment
    std::string ErroresXML;

    // Not here: the file-dialog record (it holds the owner window) lives in
    // ui/ServicioDialogos.h as Dialogo(); the current language, the text of
    // the main window's cboIdioma, is lang/Idioma.h's IdiomaActual().

    // No computation behind the filter counts any more (new base, import).
    void BorrarCuentasFiltros()
    {
        EliminadasPorFiltro.fill(0);
        FiltrosAplicados.fill(0);
        FiltradoDetenido = FALSO;
    }

    // Reduction options to their defaults.
    void InicializarOpcionesReduccion() { Reduccion = OpcionesReduccion{}; }

    // What the reduction progress window releases when it closes.
    void BorrarTrabajoReduccion()
    {
        OrdenCandidatas = {};
        MatrizIncidencia.Borrar();
        PuntuacionesGuardadas = {};
        Puntuaciones = {};
    }

    // What the main window releases when it unloads.
    void BorrarApuestas()
    {
        ApuestasCondicionadas.Borrar();
        ClavesCandidatas = {};
        ApuestasGeneradas.Borrar();
        ApuestasImportadas.Borrar();
        Apuestas.Borrar();
        Reintegros = {};
    }
};

} // namespace zephalin
