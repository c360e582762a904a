// Hand-checked cases of the sixteen filters and the engine's rules: order and
// credit, switching off, captions, stop, reset and the group-usage texts.
#include "ApoyoFiltros.h"
#include "core/Combinatoria.h"
#include "filters/MotorFiltros.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace zephalin::pruebas {
namespace {

// One hand-checked case: a K-number bet run alone through both engines, the settings that switch
// on the filter under test, whether that bet must end up removed, and tope, the highest selectable
// number handed to CasoDeApuestas (90 for cases with numbers above 49).
struct CasoBorde {
    const char* nombre;
    int K;
    // A null ajustar makes CasosDeCadaFiltro load GruposDeApuestasDeEjemplo with a group minimum
    // of 1 instead.
    std::function<void(AjustesFiltros&)> ajustar;
    std::vector<int> apuesta;
    bool quitada;
    int tope = 49;
};

// Marks every number from desde to hasta, both included, in a row indexed by number; other entries
// keep their values, so calls can add to one row.
void Rango(Tabla<uint8_t, 91>& fila, int desde, int hasta)
{
    for (int n = desde; n <= hasta; ++n)
        fila[n] = 1;
}

// Built once in a function-local static and grouped by filter number; each lambda sets
// FiltroActivo at that filter's number to 1 and only the counts, figures or limits the case needs.
// For example the altos 3 cases accept only three numbers above 24: 1,2,3,25,26,27 passes and
// 1,2,25,26,27,28, with four, is removed.
const std::vector<CasoBorde>& CasosBorde()
{
    static const std::vector<CasoBorde> casos = {
        // 1 high and low
        {"altos 3 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[1] = 1; a.AciertosAltos[3] = 1; }, {1, 2, 3, 25, 26, 27}, false},
        {"altos 3 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[1] = 1; a.AciertosAltos[3] = 1; }, {1, 2, 25, 26, 27, 28}, true},
        {"altos y bajos sin poner", 6, [](AjustesFiltros& a) { a.FiltroActivo[1] = 1; }, {25, 26, 27, 28, 29, 30}, false},
        {"bajos 4 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[1] = 1; a.AciertosBajos[4] = 1; }, {1, 2, 3, 25, 26, 27}, true},
        {"numero sobre 49 es alto", 7, [](AjustesFiltros& a) { a.FiltroActivo[1] = 1; a.AciertosAltos[1] = 1; }, {1, 2, 3, 4, 5, 6, 80}, false, 90},
        // 2 decades
        {"decenas figura 3-2-1 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[6] = 1; }, {1, 2, 3, 10, 11, 20}, false},
        {"decenas figura 2-1-1-1-1 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[6] = 1; }, {1, 10, 20, 30, 40, 41}, true},
        {"decenas 1,0,2,3,0 es 3-2-1", 6, [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[6] = 1; }, {1, 20, 21, 30, 31, 32}, false},
        {"decenas sobre 49 sin figura", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[10] = 1; a.Decena0109[4] = 1; },
         {1, 2, 3, 4, 5, 50}, true, 90},
        {"decenas sobre 49 cuenta 5 aceptada", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[10] = 1; a.Decena0109[5] = 1; },
         {1, 2, 3, 4, 5, 50}, false, 90},
        {"decenas K 12 cuenta 10 ocupa dos cifras (figura 9)", 12,
         [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[7] = 1; },
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30}, true},
        {"decenas K 12 figura 9 aceptada", 12,
         [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[9] = 1; },
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30}, false},
        {"decenas figura aceptada aun pasa por las decenas", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[2] = 1; a.FigurasDecenas[6] = 1; a.Decena1019[1] = 1; },
         {1, 2, 3, 10, 11, 20}, true},
        // 3 distances
        {"distancias frescas", 6, [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; }, {1, 2, 3, 4, 5, 49}, false},
        {"distancia 12 1..1 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; a.Distancia12Minima = 1; a.Distancia12Maxima = 1; }, {1, 2, 5, 9, 20, 30}, false},
        {"distancia 12 1..1 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; a.Distancia12Minima = 1; a.Distancia12Maxima = 1; }, {1, 3, 5, 9, 20, 30}, true},
        {"distancias ordenadas 2..2 acepta", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; a.Distancia12Minima = 2; a.Distancia12Maxima = 2; a.DistanciasOrdenadas = 1; },
         {3, 10, 12, 20, 30, 40}, false},
        {"distancias sin ordenar 2..2 quita", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; a.Distancia12Minima = 2; a.Distancia12Maxima = 2; },
         {3, 10, 12, 20, 30, 40}, true},
        {"suma de distancias 0..10 acepta 10", 6, [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; a.SumaDistanciasMaxima = 10; }, {1, 2, 3, 4, 5, 11}, false},
        {"suma de distancias 0..10 quita 11", 6, [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; a.SumaDistanciasMaxima = 10; }, {1, 2, 3, 4, 5, 12}, true},
        {"distancia 0..5 esta encendida", 6, [](AjustesFiltros& a) { a.FiltroActivo[3] = 1; a.Distancia12Maxima = 5; }, {1, 7, 8, 9, 10, 11}, true},
        // 4 number groups
        {"grupo 1..10 acepta 2", 6, [](AjustesFiltros& a) { a.FiltroActivo[4] = 1; Rango(a.GruposNumeros[1], 1, 10); a.GruposAciertos[1][2] = a.GruposAciertos[1][3] = 1; }, {1, 2, 20, 30, 40, 45}, false},
        {"grupo 1..10 quita 4", 6, [](AjustesFiltros& a) { a.FiltroActivo[4] = 1; Rango(a.GruposNumeros[1], 1, 10); a.GruposAciertos[1][2] = a.GruposAciertos[1][3] = 1; }, {1, 2, 3, 4, 20, 30}, true},
        {"dos grupos: los dos cuentan", 6,
         [](AjustesFiltros& a) {
             // Group 1 accepts two or three of 1..10.
             a.FiltroActivo[4] = 1; Rango(a.GruposNumeros[1], 1, 10); a.GruposAciertos[1][2] = a.GruposAciertos[1][3] = 1;
             // Group 210, the last index, accepts none of 40..45; the bet passes group 1 with 1
             // and 2 but holds 40, so it is removed: every group with accepted counts must pass.
             Rango(a.GruposNumeros[210], 40, 45); a.GruposAciertos[210][0] = 1;
         },
         {1, 2, 20, 30, 40, 46}, true},
        {"grupo sin aciertos aceptados quita todo", 6, [](AjustesFiltros& a) { a.FiltroActivo[4] = 1; a.GruposNumeros[7][33] = 1; }, {1, 2, 3, 4, 5, 6}, true},
        {"grupo de numeros hasta 90", 8, [](AjustesFiltros& a) { a.FiltroActivo[4] = 1; Rango(a.GruposNumeros[3], 80, 90); a.GruposAciertos[3][2] = 1; }, {1, 2, 3, 4, 5, 6, 85, 90}, false, 90},
        // 5 related groups
        {"relacionados dos en el primero", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[5] = 1; Rango(a.SubgruposNumeros[1], 1, 10); Rango(a.SubgruposNumeros[2], 11, 20); a.SubgruposAciertos[1][2] = 1; a.SubgruposAciertos[2][0] = 1; },
         {1, 2, 30, 31, 32, 33}, false},
        {"relacionados condiciones cruzadas", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[5] = 1; Rango(a.SubgruposNumeros[1], 1, 10); Rango(a.SubgruposNumeros[2], 11, 20); a.SubgruposAciertos[1][2] = 1; a.SubgruposAciertos[2][0] = 1; },
         {11, 12, 30, 31, 32, 33}, false},
        {"relacionados uno y uno quita", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[5] = 1; Rango(a.SubgruposNumeros[1], 1, 10); Rango(a.SubgruposNumeros[2], 11, 20); a.SubgruposAciertos[1][2] = 1; a.SubgruposAciertos[2][0] = 1; },
         {1, 11, 30, 31, 32, 33}, true},
        {"relacionados un subgrupo y dos condiciones", 6,
         [](AjustesFiltros& a) { a.FiltroActivo[5] = 1; Rango(a.SubgruposNumeros[7], 1, 10); for (int h = 0; h <= 12; ++h) a.SubgruposAciertos[7][h] = a.SubgruposAciertos[8][h] = 1; },
         {1, 2, 30, 31, 32, 33}, true},
        {"relacionados sin condicion", 6, [](AjustesFiltros& a) { a.FiltroActivo[5] = 1; Rango(a.SubgruposNumeros[1], 1, 10); }, {1, 2, 30, 31, 32, 33}, true},
        // 6 even and odd
        {"pares sin aceptar", 6, [](AjustesFiltros& a) { a.FiltroActivo[6] = 1; }, {2, 4, 6, 8, 10, 12}, false},
        {"pares 3 quita 6", 6, [](AjustesFiltros& a) { a.FiltroActivo[6] = 1; a.ParesActivos[3] = 1; }, {2, 4, 6, 8, 10, 12}, true},
        // 7 runs
        {"seguidos 3-1-1-1 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[7] = 1; a.FigurasSeguidos[7] = 1; }, {1, 2, 3, 7, 9, 11}, false},
        {"seguidos 2-2-2 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[7] = 1; a.FigurasSeguidos[7] = 1; }, {1, 2, 5, 6, 9, 10}, true},
        {"seguidos 6-0 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[7] = 1; a.FigurasSeguidos[1] = 1; }, {5, 6, 7, 8, 9, 10}, false},
        {"seguidos racha 3 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[7] = 1; a.NumerosSeguidos[3] = 1; }, {1, 2, 3, 7, 9, 11}, false},
        {"seguidos racha 2 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[7] = 1; a.NumerosSeguidos[3] = 1; }, {1, 2, 5, 6, 9, 10}, true},
        {"seguidos figura aceptada: racha aun probada", 6, [](AjustesFiltros& a) { a.FiltroActivo[7] = 1; a.FigurasSeguidos[8] = 1; a.NumerosSeguidos[3] = 1; }, {1, 2, 5, 6, 9, 10}, true},
        // 8 sums
        {"sumas 0..0 apagado, 100..150", 6, [](AjustesFiltros& a) { a.FiltroActivo[8] = 1; a.SumaMinima[2] = 100; a.SumaMaxima[2] = 150; }, {1, 2, 3, 4, 5, 6}, true},
        {"sumas 100..150 acepta 135", 6, [](AjustesFiltros& a) { a.FiltroActivo[8] = 1; a.SumaMinima[2] = 100; a.SumaMaxima[2] = 150; }, {20, 21, 22, 23, 24, 25}, false},
        {"sumas todo 0..0", 6, [](AjustesFiltros& a) { a.FiltroActivo[8] = 1; }, {1, 2, 3, 4, 5, 6}, false},
        {"sumas maximo bajo el minimo", 6, [](AjustesFiltros& a) { a.FiltroActivo[8] = 1; a.SumaMinima[1] = 100; a.SumaMaxima[1] = 50; }, {10, 11, 12, 13, 14, 15}, true},
        // 9 endings
        // The reset range 2..53 is no limit: a bet of three numbers may add up to 0.
        {"terminaciones K 3 suma 0", 3, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; }, {10, 20, 30}, false},
        {"terminaciones K 3 suma 0 bajo 1", 3, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.SumaTerminacionesMinima = 1; }, {10, 20, 30}, true},
        {"terminaciones K 3 suma 1 sobre 0", 3, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.SumaTerminacionesMaxima = 0; a.SumaTerminacionesMinima = 0; }, {10, 20, 31}, true},
        {"terminaciones K 3 suma 6", 3, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; }, {1, 2, 3}, false},
        {"terminaciones 5-1", 6, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.FigurasTerminaciones[1] = 1; }, {1, 2, 11, 21, 31, 41}, false},
        {"terminaciones 4-2 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.FigurasTerminaciones[1] = 1; }, {4, 5, 14, 15, 24, 34}, true},
        {"terminaciones 4-2 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.FigurasTerminaciones[2] = 1; }, {4, 5, 14, 15, 24, 34}, false},
        {"terminaciones sobre 49 suma 5", 6, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.FigurasTerminaciones[3] = 1; a.SumaTerminacionesMinima = 5; }, {1, 11, 21, 31, 41, 50}, false, 90},
        {"terminaciones sobre 49 suma bajo 6", 6, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.SumaTerminacionesMinima = 6; }, {1, 11, 21, 31, 41, 50}, true, 90},
        {"terminados en 1 cuenta 5", 6, [](AjustesFiltros& a) { a.FiltroActivo[9] = 1; a.TerminadosEn[1][4] = 1; }, {1, 2, 11, 21, 31, 41}, true},
        // 10 positions
        {"posicion 1 hasta 5 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[10] = 1; for (int n = 1; n <= 5; ++n) a.PosicionesNumeros[1][n] = 1; }, {5, 40, 41, 42, 43, 44}, false},
        {"posicion 1 hasta 5 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[10] = 1; for (int n = 1; n <= 5; ++n) a.PosicionesNumeros[1][n] = 1; }, {6, 7, 8, 9, 10, 11}, true},
        {"posiciones sin poner", 6, [](AjustesFiltros& a) { a.FiltroActivo[10] = 1; }, {6, 7, 8, 9, 10, 11}, false},
        // 11 homologous numbers
        {"homologos 2 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[11] = 1; a.HomologosAcertados[2] = 1; }, {1, 2, 3, 4, 5, 10}, false},
        {"homologos 2 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[11] = 1; a.HomologosAcertados[2] = 1; }, {1, 2, 3, 4, 5, 6}, true},
        {"homologos 1 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[11] = 1; a.HomologosAcertados[1] = 1; }, {1, 2, 3, 10, 11, 12}, true},
        {"homologos 1 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[11] = 1; a.HomologosAcertados[1] = 1; }, {1, 2, 3, 4, 5, 6}, false},
        {"homologos 0 acepta todo", 6, [](AjustesFiltros& a) { a.FiltroActivo[11] = 1; a.HomologosAcertados[0] = 1; }, {1, 10, 19, 28, 37, 46}, false},
        {"homologos 6 del uno", 6, [](AjustesFiltros& a) { a.FiltroActivo[11] = 1; a.HomologosAcertados[6] = 1; }, {1, 10, 19, 28, 37, 46}, false},
        // 15 neighbours
        {"colindantes 0 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[15] = 1; a.ColindantesAcertados[0] = 1; }, {1, 3, 5, 7, 9, 49}, false},
        {"colindantes 0 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[15] = 1; a.ColindantesAcertados[0] = 1; }, {1, 2, 3, 4, 5, 6}, true},
        {"colindantes 5", 6, [](AjustesFiltros& a) { a.FiltroActivo[15] = 1; a.ColindantesAcertados[5] = 1; }, {1, 10, 25, 36, 47, 49}, false},
        {"9 y 10 no se tocan", 6, [](AjustesFiltros& a) { a.FiltroActivo[15] = 1; a.ColindantesAcertados[0] = 1; }, {9, 10, 30, 32, 34, 47}, false},
        // 13 valuations
        {"valoraciones 60 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[13] = 1; for (int n = 1; n <= 6; ++n) a.Valoraciones[1][n] = 10; a.ValoracionMaxima[1][1] = 30; }, {1, 2, 3, 4, 5, 6}, true},
        {"valoraciones 30 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[13] = 1; for (int n = 1; n <= 6; ++n) a.Valoraciones[1][n] = 10; a.ValoracionMaxima[1][1] = 30; }, {1, 2, 3, 40, 41, 42}, false},
        {"valoraciones 0 acepta", 6, [](AjustesFiltros& a) { a.FiltroActivo[13] = 1; for (int n = 1; n <= 6; ++n) a.Valoraciones[1][n] = 10; a.ValoracionMaxima[1][1] = 30; }, {40, 41, 42, 43, 44, 45}, false},
        {"valoraciones dos grupos", 6,
         [](AjustesFiltros& a) {
             // Group 1 values 1..6 at 10 each and caps interval 1 at 30, so 1,2,3 scores exactly
             // 30 and passes.
             a.FiltroActivo[13] = 1; for (int n = 1; n <= 6; ++n) a.Valoraciones[1][n] = 10; a.ValoracionMaxima[1][1] = 30;
             // Group 9 values only 40, at 5, and interval 4 accepts exactly 5; the bet has no 40,
             // scores 0 there and is removed.
             a.Valoraciones[9][40] = 5; a.ValoracionMinima[9][4] = 5; a.ValoracionMaxima[9][4] = 5;
         },
         {1, 2, 3, 41, 42, 43}, true},
        // 14 sums by trios
        {"trios solo lado 2 acepta 15", 6, [](AjustesFiltros& a) { a.FiltroActivo[14] = 1; a.SumaTrio2Minima[3] = 15; a.SumaTrio2Maxima[3] = 15; a.SumaTrio1Minima[1] = a.SumaTrio1Maxima[1] = 0; }, {1, 2, 3, 4, 5, 6}, false},
        {"trios solo lado 2 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[14] = 1; a.SumaTrio2Minima[3] = 16; a.SumaTrio2Maxima[3] = 20; }, {1, 2, 3, 4, 5, 6}, true},
        {"trios lado 1 quita", 6, [](AjustesFiltros& a) { a.FiltroActivo[14] = 1; a.SumaTrio1Minima[5] = 7; a.SumaTrio1Maxima[5] = 9; }, {1, 2, 3, 4, 5, 6}, true},
        // 12 bet groups: references 1-2-3-4-5-6, 1-2-3-7-8-9, 20-21-22-23-24-25, each 3..6, group 1..1
        {"grupos de apuestas uno acierta", 6, nullptr, {20, 21, 22, 30, 31, 32}, false},
        {"grupos de apuestas dos aciertan", 6, nullptr, {1, 2, 3, 30, 31, 32}, true},
        // 16 groups between limits
        {"entre limites dos grupos", 6,
         [](AjustesFiltros& a) {
             a.FiltroActivo[16] = 1;
             // Three groups cover 1..10, 11..20 and 21..30, each counted as hit only with exactly
             // one of its numbers in the bet.
             for (int g = 1; g <= 3; ++g) { Rango(a.LimitesNumeros[g], g * 10 - 9, g * 10); a.LimitesAciertos[g][1] = 1; }
             // A bet stays when 2 or 3 groups are hit: 1,11,40,... hits two and stays, 1,40,...
             // hits one and is removed.
             a.AciertosMinimoLimites = 2; a.AciertosMaximoLimites = 3;
         },
         {1, 11, 40, 41, 42, 43}, false},
        {"entre limites un grupo", 6,
         [](AjustesFiltros& a) {
             a.FiltroActivo[16] = 1;
             for (int g = 1; g <= 3; ++g) { Rango(a.LimitesNumeros[g], g * 10 - 9, g * 10); a.LimitesAciertos[g][1] = 1; }
             a.AciertosMinimoLimites = 2; a.AciertosMaximoLimites = 3;
         },
         {1, 40, 41, 42, 43, 44}, true},
        {"entre limites 7 aciertos no cuentan", 8,
         [](AjustesFiltros& a) { a.FiltroActivo[16] = 1; Rango(a.LimitesNumeros[1], 1, 10); for (int h = 0; h <= 6; ++h) a.LimitesAciertos[1][h] = 1; a.AciertosMinimoLimites = 1; a.AciertosMaximoLimites = 1; },
         {1, 2, 3, 4, 5, 6, 7, 20}, true},
        {"entre limites 6 aciertos cuentan", 8,
         [](AjustesFiltros& a) { a.FiltroActivo[16] = 1; Rango(a.LimitesNumeros[1], 1, 10); for (int h = 0; h <= 6; ++h) a.LimitesAciertos[1][h] = 1; a.AciertosMinimoLimites = 1; a.AciertosMaximoLimites = 1; },
         {1, 2, 3, 4, 5, 6, 20, 21}, false},
    };
    return casos;
}

// Group 1 of the bet-group filter gets three reference bets, each hit when a bet shares 3 to 6
// numbers with it, and the group accepts minimoGrupo to 1 references hit. 20,21,22,30,31,32 shares
// three with the third reference only and is kept; 1,2,3,30,31,32 shares three with each of the
// first two and is removed.
void GruposDeApuestasDeEjemplo(AjustesFiltros& a, int minimoGrupo)
{
    a.FiltroActivo[12] = 1;
    a.FicheroGrupoApuestas[1] = "grupo.xml";
    // Reference rows are read from 1 to NumApuestasGrupo through ApuestasGrupo(group, row,
    // position).
    a.NumApuestasGrupo[1] = 3;
    const int refs[3][6] = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {20, 21, 22, 23, 24, 25}};
    for (int k = 1; k <= 3; ++k) {
        for (int p = 1; p <= 6; ++p)
            a.ApuestasGrupo(1, k, p) = static_cast<uint8_t>(refs[k - 1][p - 1]);
        a.AciertosMinimoApuesta(1, k) = 3;
        a.AciertosMaximoApuesta(1, k) = 6;
    }
    a.AciertosMinimoGrupo[1] = minimoGrupo;
    a.AciertosMaximoGrupo[1] = 1;
}

TEST(MotorFiltros, CasosDeCadaFiltro)
{
    for (const CasoBorde& c : CasosBorde()) {
        // A fresh settings object per case keeps one case's switches and limits out of the next.
        auto ajustes = std::make_unique<AjustesFiltros>();
        if (c.ajustar)
            c.ajustar(*ajustes);
        else
            GruposDeApuestasDeEjemplo(*ajustes, 1);
        // The listed bet becomes row 1 of the candidate set, and tope sets the highest selectable
        // number.
        const CasoFiltros caso = CasoDeApuestas(c.K, {c.apuesta}, c.tope);
        const SalidaFiltros rapido = EjecutarRapido(caso, *ajustes);
        const SalidaFiltros lento = EjecutarLiteral(caso, *ajustes);
        // Both engines must match the expectation on row 1, and the fast one must report that
        // single removal as its total.
        EXPECT_EQ(rapido.eliminadas[1], c.quitada ? 1 : 0) << c.nombre;
        EXPECT_EQ(lento.eliminadas[1], c.quitada ? 1 : 0) << c.nombre << " (literal)";
        EXPECT_EQ(rapido.total, c.quitada ? 1 : 0) << c.nombre;
    }
}

TEST(MotorFiltros, GruposDeApuestasConMinimoCero)
{
    auto ajustes = std::make_unique<AjustesFiltros>();
    GruposDeApuestasDeEjemplo(*ajustes, 0);
    // The group now accepts 0 to 1 references hit: 30..35 hits none and is kept, while
    // 1,2,3,30,31,32 hits two and is removed; index 0 of the marks is unused.
    const CasoFiltros caso = CasoDeApuestas(6, {{30, 31, 32, 33, 34, 35}, {1, 2, 3, 30, 31, 32}});
    const SalidaFiltros salida = EjecutarRapido(caso, *ajustes);
    EXPECT_EQ(salida.eliminadas, (std::vector<uint8_t>{0, 0, 1}));
}

// A count of reference bets beyond the table is read as the table's 12,000.
TEST(MotorFiltros, GruposDeApuestasConDemasiadasReferencias)
{
    auto ajustes = std::make_unique<AjustesFiltros>();
    GruposDeApuestasDeEjemplo(*ajustes, 1);
    // 20000 exceeds MAX_APUESTAS_GRUPO; rows from 4 on get a minimum of 7, which no six-number bet
    // can reach, so only the three sample references can be hit.
    ajustes->NumApuestasGrupo[1] = 20000;
    for (int k = 4; k <= MAX_APUESTAS_GRUPO; ++k)
        ajustes->AciertosMinimoApuesta(1, k) = 7; // empty references that no bet hits
    const CasoFiltros caso = CasoDeApuestas(6, {{20, 21, 22, 30, 31, 32}, {1, 2, 3, 30, 31, 32}});
    EXPECT_EQ(EjecutarRapido(caso, *ajustes).eliminadas, (std::vector<uint8_t>{0, 0, 1}));
    EXPECT_EQ(EjecutarLiteral(caso, *ajustes).eliminadas, (std::vector<uint8_t>{0, 0, 1}));
}

// A candidate set of all 6-subsets of 1..14 for the engine rules.
CasoFiltros Todas(int n = 14, int K = 6)
{
    // Every K-subset of 1..n in the order GenerarCombinaciones writes them. It returns the row
    // count: Todas() gives 3003 rows, Todas(8, 6) 28 and Todas(16, 6) 8008. The marks get N + 1
    // entries because rows start at 1.
    CasoFiltros caso;
    caso.K = K;
    for (int x = 1; x <= n; ++x)
        caso.NumerosBase.push_back(static_cast<uint8_t>(x));
    caso.numeroMayor = n;
    caso.N = GenerarCombinaciones(caso.filas, n, K);
    caso.eliminadas.assign(caso.N + 1, 0);
    return caso;
}

TEST(MotorFiltros, CreditoAlPrimerFiltroQueRechaza)
{
    auto a = std::make_unique<AjustesFiltros>();
    a->FiltroActivo[2] = 1;
    a->Decena0109[6] = 1; // only bets with all six numbers in 1..9
    a->FiltroActivo[8] = 1;
    a->SumaMinima[1] = 1;
    a->SumaMaxima[1] = 21; // only 1 2 3 4 5 6
    // Row 2 keeps every number in 1..9 but sums to 22, so filter 8 takes its one removal; row 3
    // sums to exactly 21 and stays.
    const CasoFiltros caso = CasoDeApuestas(6, {{1, 2, 3, 4, 5, 40}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6}});
    const SalidaFiltros s = EjecutarRapido(caso, *a);
    EXPECT_EQ(s.eliminadas, (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(s.porFiltro[2], 1); // fails 2 and 8: counts for 2 only
    EXPECT_EQ(s.porFiltro[8], 1);
    EXPECT_EQ(s.total, 2);
}

TEST(MotorFiltros, FilasYaQuitadasNoSeTocan)
{
    auto a = std::make_unique<AjustesFiltros>();
    a->FiltroActivo[8] = 1;
    a->SumaMinima[1] = 200;
    a->SumaMaxima[1] = 300;
    CasoFiltros caso = CasoDeApuestas(6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
    // A row already marked is neither re-marked nor counted: only row 2 (sum 22, outside 200..300)
    // is new, so the total is 1.
    caso.eliminadas[1] = 1;
    const SalidaFiltros s = EjecutarRapido(caso, *a);
    EXPECT_EQ(s.eliminadas, (std::vector<uint8_t>{0, 1, 1}));
    EXPECT_EQ(s.total, 1);
}

TEST(MotorFiltros, ConKCincoSeApaganLosFiltrosDeSeisDe49)
{
    auto a = std::make_unique<AjustesFiltros>();
    for (int i = 1; i <= 16; ++i)
        a->FiltroActivo[i] = 1;
    a->Distancia12Minima = 30; // would remove everything
    a->Distancia12Maxima = 40;
    a->SumaTrio1Minima[1] = 200;
    a->SumaTrio1Maxima[1] = 300;
    const CasoFiltros caso = Todas(10, 5);
    // Running on a copy shows that the run writes its switch-offs back into the settings it is
    // given, while the limits of the switched-off filters stay as set.
    auto copia = std::make_unique<AjustesFiltros>(*a);
    std::vector<uint8_t> eliminadas = caso.eliminadas;
    Tabla<int32_t, 17> porFiltro{};
    // This overload takes the rows, their count, K, the selected numbers, the highest number, the
    // settings, the marks and the per-filter counts.
    AplicarFiltros(caso.filas, caso.N, 5, caso.NumerosBase, caso.numeroMayor, *copia, eliminadas, porFiltro);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(copia->FiltroActivo[i], FiltroSoloSeisDe49(i) ? 0 : 1) << i;
    EXPECT_EQ(copia->Distancia12Minima, 30);
    EXPECT_EQ(copia->SumaTrio1Maxima[1], 300);
    // Filters 3 and 14 were switched off before filtering, so their limits credit nothing.
    EXPECT_EQ(porFiltro[3], 0);
    EXPECT_EQ(porFiltro[14], 0);
    // They stay off for the next run.
    AplicarFiltros(caso.filas, caso.N, 5, caso.NumerosBase, caso.numeroMayor, *copia, eliminadas, porFiltro);
    EXPECT_EQ(copia->FiltroActivo[3], 0);
}

TEST(MotorFiltros, NumeroDe50OMasApagaLosFiltrosDeSeisDe49)
{
    auto a = std::make_unique<AjustesFiltros>();
    for (int i = 1; i <= 16; ++i)
        a->FiltroActivo[i] = 1;
    CasoFiltros caso = Todas(8, 6);
    // At K = 6, a highest number of 50 switches off the same filters FiltroSoloSeisDe49 names.
    caso.numeroMayor = 50;
    const SalidaFiltros s = EjecutarRapido(caso, *a);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(s.activos[i], FiltroSoloSeisDe49(i) ? 0 : 1) << i;
    // A selected number above 49 counts even when numeroMayor says less.
    CasoFiltros alto = CasoDeApuestas(6, {{1, 2, 3, 4, 5, 60}}, 60);
    alto.numeroMayor = 10;
    const SalidaFiltros s2 = EjecutarRapido(alto, *a);
    // Only filter 10 is checked for the high selected number.
    EXPECT_EQ(s2.activos[10], 0);
}

TEST(MotorFiltros, TitulosDeProgreso)
{
    auto a = std::make_unique<AjustesFiltros>();
    a->FiltroActivo[4] = 1;
    a->FiltroActivo[16] = 1;
    a->FiltroActivo[11] = 2; // not exactly 1: off
    // Captions come in filter-number order as key and text pairs; the key is FPRINCIPAL00 plus 61
    // plus the filter number, so filter 4 gives 0065 and filter 16 gives 0077.
    const SalidaFiltros varias = EjecutarRapido(Todas(8, 6), *a);
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"FPRINCIPAL0065", "Filtrando ... Grupos de números"}, {"FPRINCIPAL0077", "Filtrando ... Grupos entre Límites"}};
    EXPECT_EQ(varias.titulos, esperados);
    // One row, or none: no caption.
    EXPECT_TRUE(EjecutarRapido(CasoDeApuestas(6, {{1, 2, 3, 4, 5, 6}}), *a).titulos.empty());
    EXPECT_TRUE(EjecutarRapido(CasoDeApuestas(6, {}), *a).titulos.empty());
    // Names and keys exist for filters 1 to 16; 0 and 17 give null.
    for (int i = 1; i <= 16; ++i) {
        EXPECT_NE(NombreFiltro(i), nullptr);
        EXPECT_EQ(std::string(ClaveProgresoFiltro(i)), "FPRINCIPAL00" + std::to_string(61 + i));
    }
    EXPECT_EQ(NombreFiltro(0), nullptr);
    EXPECT_EQ(TextoProgresoFiltro(17), nullptr);
}

TEST(MotorFiltros, SinFiltrosOSinFilasNadaCambia)
{
    auto a = std::make_unique<AjustesFiltros>();
    const SalidaFiltros s = EjecutarRapido(Todas(), *a);
    EXPECT_EQ(s.total, 0);
    // With no filter on nothing is marked; with filter 16 demanding 5 groups but no rows, the
    // total stays 0.
    EXPECT_EQ(std::count(s.eliminadas.begin(), s.eliminadas.end(), 1), 0);
    a->FiltroActivo[16] = 1;
    a->AciertosMinimoLimites = 5; // would remove every bet
    EXPECT_EQ(EjecutarRapido(CasoDeApuestas(6, {}), *a).total, 0);
}

// Host that counts its calls and asks to stop at call `parada` (0 = never).
class AnfitrionPrueba : public Anfitrion {
public:
    // Notes the thread it was built on, so Ceder can tell whether the engine ever called it from
    // another thread.
    explicit AnfitrionPrueba(int parada) : parada_(parada) {}
    bool Ceder() override
    {
        ++llamadas;
        otroHilo |= std::this_thread::get_id() != hilo_;
        // Asks to stop once the call count reaches parada; with parada 0 it never does.
        return parada_ != 0 && llamadas >= parada_;
    }
    void Titulo(const std::string& texto) override { titulos.push_back(texto); }
    int llamadas = 0;
    bool otroHilo = false;
    std::vector<std::string> titulos;

private:
    int parada_;
    std::thread::id hilo_ = std::this_thread::get_id();
};

TEST(MotorFiltros, CederCadaCuatroMilFilas)
{
    auto a = std::make_unique<AjustesFiltros>();
    a->FiltroActivo[8] = 1;
    a->SumaMinima[1] = 40;
    a->SumaMaxima[1] = 60;
    const CasoFiltros caso = Todas(16, 6); // 8,008 rows: asks at rows 4,000 and 8,000
    for (int hilos : {1, 4}) {
        // With one thread or four the host sees the same two calls, always on the test's own
        // thread, and detenido, set true beforehand, is cleared by a run that finishes.
        AnfitrionPrueba anfitrion(0);
        auto copia = std::make_unique<AjustesFiltros>(*a);
        std::vector<uint8_t> eliminadas = caso.eliminadas;
        Tabla<int32_t, 17> porFiltro{};
        bool detenido = true;
        // The options carry the host, a null second entry, the thread count and the address where
        // the run records whether it stopped.
        AplicarFiltros(caso.filas, caso.N, 6, caso.NumerosBase, caso.numeroMayor, *copia, eliminadas, porFiltro,
                       {&anfitrion, nullptr, hilos, &detenido});
        EXPECT_EQ(anfitrion.llamadas, 2);
        EXPECT_FALSE(anfitrion.otroHilo);
        EXPECT_FALSE(detenido);
        EXPECT_EQ(anfitrion.titulos, std::vector<std::string>{"Filtrando ... Sumas"});
    }
}

TEST(MotorFiltros, UnaParadaTerminaEnSeguidaSinContar)
{
    auto a = std::make_unique<AjustesFiltros>();
    a->FiltroActivo[1] = 1;
    a->AciertosAltos[0] = 1; // removes every bet with a number above 24
    const CasoFiltros caso = Todas(30, 6); // 593,775 rows
    for (int hilos : {1, 3}) {
        // The host asks to stop at its second call, row 8000 of 593,775.
        AnfitrionPrueba anfitrion(2);
        auto copia = std::make_unique<AjustesFiltros>(*a);
        std::vector<uint8_t> eliminadas = caso.eliminadas;
        Tabla<int32_t, 17> porFiltro{};
        porFiltro[5] = 7; // from before: kept as it was
        bool detenido = false;
        const int32_t total = AplicarFiltros(caso.filas, caso.N, 6, caso.NumerosBase, caso.numeroMayor, *copia,
                                             eliminadas, porFiltro, {&anfitrion, nullptr, hilos, &detenido});
        EXPECT_TRUE(detenido);
        // The total of 7 is just the count already in porFiltro[5], and filter 1 keeps 0, so rows
        // marked before the stop add nothing to the counts.
        EXPECT_EQ(total, 7);
        EXPECT_EQ(porFiltro[1], 0);
        EXPECT_EQ(anfitrion.llamadas, 2);
        // The exact cut at row 8000 is checked for the one-thread run only.
        if (hilos == 1) {
            // Blocks before the stop are marked, rows from 8,000 on are not.
            EXPECT_EQ(eliminadas[7999], 1);
            EXPECT_EQ(std::count(eliminadas.begin() + 8000, eliminadas.end(), 1), 0);
        }
    }
}

TEST(MotorFiltros, UnaParadaEnElEstadoDeTrabajo)
{
    auto estado = std::make_unique<EstadoTrabajo>();
    for (int x = 1; x <= 20; ++x)
        estado->NumerosBase.push_back(static_cast<uint8_t>(x));
    // A leading 0 puts each selected number at its own index; the generated rows hold indices
    // 1..20 into this list.
    estado->NumerosBase.insert(estado->NumerosBase.begin(), 0);
    estado->TotalGeneradas = GenerarCombinaciones(estado->ApuestasGeneradas, 20, 6);
    estado->Eliminadas.assign(estado->TotalGeneradas + 1, 0);
    estado->Filtros.FiltroActivo[6] = 1;
    estado->Filtros.ParesActivos[3] = 1;
    AnfitrionPrueba sigue(0);
    // This overload reads rows, count, marks, settings and per-filter counts from the state; with
    // only filter 6 on, every removal is credited there and CalculoDetenido stays FALSO.
    const int32_t quitadas = AplicarFiltros(*estado, 20, {&sigue});
    EXPECT_GT(quitadas, 0);
    EXPECT_EQ(quitadas, estado->EliminadasPorFiltro[6]);
    EXPECT_EQ(estado->CalculoDetenido, FALSO);

    // Marks and counts are cleared so the second run starts fresh; a host that stops at its first
    // call (row 4000 of 38,760) leaves 0 removed and sets CalculoDetenido to VERDADERO.
    estado->Eliminadas.assign(estado->TotalGeneradas + 1, 0);
    estado->EliminadasPorFiltro = {};
    AnfitrionPrueba para(1);
    EXPECT_EQ(AplicarFiltros(*estado, 20, {&para}), 0);
    EXPECT_EQ(estado->CalculoDetenido, VERDADERO);
}

TEST(MotorFiltros, InicializarFiltrosDejaTodoFresco)
{
    auto estado = std::make_unique<EstadoTrabajo>();
    auto& f = estado->Filtros;
    f.FiltroActivo[7] = 1;
    f.AciertosAltos[3] = 1;
    f.SumaDistanciasMaxima = 40;
    f.SumaTerminacionesMinima = 9;
    f.GruposNumeros[210][90] = 1;
    f.FicheroGrupoApuestas[3] = "x.xml";
    f.NumApuestasGrupo[3] = 10;
    f.ApuestasGrupo(3, 10, 6) = 49;
    f.AciertosMaximoApuesta(3, 10) = 6;
    f.AciertosElegidos[4] = 1;
    f.AciertosMaximoLimites = 3;
    f.BloqueActualGrupos = 9;
    estado->EliminadasPorFiltro[2] = 5;
    estado->Reduccion.Porcentaje = 50;
    estado->Reduccion.Metodo = 0;
    // Every filter goes off and the fresh ranges come back: distance sum up to 294, ending sum
    // 2..53, limits up to 210, bet-group files and counts cleared and the group block back to 1.
    InicializarFiltros(*estado);
    EXPECT_EQ(f.FiltroActivo, (Tabla<uint8_t, 17>{}));
    EXPECT_EQ(f.AciertosAltos[3], 0);
    EXPECT_EQ(f.SumaDistanciasMaxima, 294);
    EXPECT_EQ(f.SumaTerminacionesMinima, 2);
    EXPECT_EQ(f.SumaTerminacionesMaxima, 53);
    EXPECT_EQ(f.GruposNumeros[210][90], 0);
    EXPECT_TRUE(f.FicheroGrupoApuestas[3].empty());
    EXPECT_EQ(f.NumApuestasGrupo[3], 0);
    EXPECT_EQ(f.AciertosMaximoLimites, 210);
    EXPECT_EQ(f.BloqueActualGrupos, 1);
    // Kept: the reference bets, the picker's buffer and the last counts.
    EXPECT_EQ(f.ApuestasGrupo(3, 10, 6), 49);
    EXPECT_EQ(f.AciertosMaximoApuesta(3, 10), 6);
    EXPECT_EQ(f.AciertosElegidos[4], 1);
    EXPECT_EQ(estado->EliminadasPorFiltro[2], 5);
    // The reduction options go back to their defaults too.
    EXPECT_EQ(estado->Reduccion.Porcentaje, 100);
    EXPECT_EQ(estado->Reduccion.Metodo, 1);
    EXPECT_EQ(estado->Reduccion.ActivarCiclos, 1);
}

TEST(MotorFiltros, GruposUsados)
{
    // ObtenerGruposUsados gives used/total for a filter named exactly in upper case and an empty
    // string for any other name; what marks a group as used differs per filter.
    auto a = std::make_unique<AjustesFiltros>();
    EXPECT_EQ(ObtenerGruposUsados(*a, "GRUPOS DE NUMEROS", 6), "0/210");
    // A number group counts only through an accepted hit count no larger than K: count 6 counts at
    // K = 6 but not at K = 5.
    a->GruposAciertos[5][6] = 1;
    EXPECT_EQ(ObtenerGruposUsados(*a, "GRUPOS DE NUMEROS", 5), "0/210");
    EXPECT_EQ(ObtenerGruposUsados(*a, "GRUPOS DE NUMEROS", 6), "1/210");
    EXPECT_EQ(ObtenerGruposUsados(*a, "grupos de numeros", 6), "");
    a->GruposNumeros[9][9] = 1; // numbers alone do not count
    EXPECT_EQ(ObtenerGruposUsados(*a, "GRUPOS DE NUMEROS", 6), "1/210");

    // Subgroup (60 - 1) * 6 + 6 = 360 is the last one of group 60; a number in it marks that group
    // used, out of 60.
    a->SubgruposNumeros[(60 - 1) * 6 + 6][90] = 1;
    a->SubgruposAciertos[1][1] = 1; // a condition alone does not count
    EXPECT_EQ(ObtenerGruposUsados(*a, "GRUPOS RELACIONADOS", 6), "1/60");

    // A bet group counts once its file name is set, even to a single blank.
    a->FicheroGrupoApuestas[10] = " ";
    EXPECT_EQ(ObtenerGruposUsados(*a, "GRUPOS DE APUESTAS", 6), "1/10");

    // A valuation group counts through an interval maximum.
    a->ValoracionMaxima[2][4] = 5;
    a->Valoraciones[3][1] = 9; // values alone do not count
    EXPECT_EQ(ObtenerGruposUsados(*a, "VALORACIONES", 6), "1/10");

    // For limits, count 6 still marks group 1 used at K = 3, so both groups count.
    a->LimitesAciertos[1][6] = 1;
    a->LimitesAciertos[2][0] = 1;
    EXPECT_EQ(ObtenerGruposUsados(*a, "GRUPOS ENTRE LIMITES", 3), "2/210");
    EXPECT_EQ(ObtenerGruposUsados(*a, "FILTRO", 6), "");
}

} // namespace
} // namespace zephalin::pruebas
