/*
 * Applies up to sixteen bet filters to candidate rows 1..N, marking each rejected row in the
 * shared removal vector and counting removals per filter. AplicarFiltros switches some filters off
 * by TipoK and numeroMayor, then calls Filtrar for each active one in order 1..16; Filtrar
 * dispatches to one filter function, which runs one or more passes through Pasada. Pasada visits
 * rows in order, skips rows already marked and marks rows its predicate rejects, so each filter
 * sees only the rows earlier filters kept, and filter order decides the per-filter counts. Every
 * 4000 rows the pass may call Ceder. Once a stop is seen, the current filter adds 0, its marks
 * stay and no later filter runs.
 */
#include "FiltrosLiteral.h"

#include <algorithm>
#include <cstdlib>

namespace zephalin::literal {

namespace {

// Key and text pairs indexed by filter number 1..16, with index 0 unused; each active filter
// pushes its pair into Titulos when N > 1.
const char* const CLAVES[17] = {"", "FPRINCIPAL0062", "FPRINCIPAL0063", "FPRINCIPAL0064", "FPRINCIPAL0065",
                                "FPRINCIPAL0066", "FPRINCIPAL0067", "FPRINCIPAL0068", "FPRINCIPAL0069",
                                "FPRINCIPAL0070", "FPRINCIPAL0071", "FPRINCIPAL0072", "FPRINCIPAL0073",
                                "FPRINCIPAL0074", "FPRINCIPAL0075", "FPRINCIPAL0076", "FPRINCIPAL0077"};
const char* const TEXTOS[17] = {"",
                                "Filtrando ... Bajos y Altos",
                                "Filtrando ... Decenas",
                                "Filtrando ... Distancias",
                                "Filtrando ... Grupos de números",
                                "Filtrando ... Gru. Relacionados",
                                "Filtrando ... Pares e Impares",
                                "Filtrando ... Seguidos",
                                "Filtrando ... Sumas",
                                "Filtrando ... Terminaciones",
                                "Filtrando ... Posiciones",
                                "Filtrando ... Homólogos",
                                "Filtrando ... Gru. de Apuestas",
                                "Filtrando ... Valoraciones",
                                "Filtrando ... Sumas por Trios",
                                "Filtrando ... Colindantes",
                                "Filtrando ... Grupos entre Límites"};

// Row b's checkpoint: true when the test must return 0.
bool Punto(Modulo& m, int32_t b)
{
    // Only rows that are multiples of 4000 check, so row 1 never does; a stop set earlier, by
    // Ceder or elsewhere, is acted on at the next such row.
    if (b % 4000 == 0) {
        if (m.Ceder && m.Ceder())
            m.CalculoDetenido = true;
        if (m.CalculoDetenido)
            return true;
    }
    return false;
}

// One pass of the test contract: rows in order, the checkpoint, rows already
// removed skipped, a rejected bet marked and counted. -1 when it stopped.
template <typename F> int32_t Pasada(Modulo& m, int32_t N, F&& quita)
{
    int32_t quitadas = 0;
    for (int32_t b = 1; b <= N; ++b) {
        if (Punto(m, b))
            return -1;
        // A row marked by an earlier filter or an earlier pass of the same filter is neither
        // tested nor counted again, so each removal counts once in all.
        if ((*m.Eliminadas)[b] != 0)
            continue;
        if (quita(b)) {
            (*m.Eliminadas)[b] = 1;
            ++quitadas;
        }
    }
    return quitadas;
}

// True when any flag at desde..hasta equals 1; an all-zero table of allowed values means that part
// of a filter is off.
template <typename A> bool Puesto(const A& conjunto, int desde, int hasta)
{
    for (int i = desde; i <= hasta; ++i)
        if (conjunto[i] == 1)
            return true;
    return false;
}

// Concatenates the nonzero counts in order, e.g. {2,0,3,1,0} gives "231"; the length is the number
// of nonempty groups, and the digits choose the figure.
std::string Cadena(const std::vector<int>& cuentas)
{
    std::string s;
    for (int c : cuentas)
        if (c > 0)
            s += std::to_string(c);
    return s;
}

bool Tiene(const std::string& s, char c) { return s.find(c) != std::string::npos; }

// Picks a figure by length and by which digits appear, e.g. "231" has length 3, no '4' and a '3',
// so 6; 0 means no figure, and callers then skip the figure test; six singles give 11 only for
// runs.
int FiguraDecenasOSeguidos(const std::string& s, bool seguidos)
{
    switch (s.size()) {
    case 1:
        if (Tiene(s, '6'))
            return 1;
        return 0;
    case 2:
        if (Tiene(s, '5'))
            return 2;
        if (Tiene(s, '4'))
            return 3;
        return 5;
    case 3:
        if (Tiene(s, '4'))
            return 4;
        if (Tiene(s, '3'))
            return 6;
        return 8;
    case 4:
        if (Tiene(s, '3'))
            return 7;
        return 9;
    case 5:
        return 10;
    case 6:
        return seguidos ? 11 : 0;
    default:
        return 0;
    }
}

// The same idea for last digits: e.g. "2211" has length 4 and no '3', so 8; a single distinct last
// digit (length 1) gives 0.
int FiguraTerminaciones(const std::string& s)
{
    switch (s.size()) {
    case 2:
        if (Tiene(s, '4'))
            return 2;
        if (Tiene(s, '5'))
            return 1;
        return 4;
    case 3:
        if (Tiene(s, '4'))
            return 3;
        if (Tiene(s, '3'))
            return 5;
        return 7;
    case 4:
        if (Tiene(s, '3'))
            return 6;
        return 8;
    case 5:
        return 9;
    case 6:
        return 10;
    default:
        return 0;
    }
}

// A linear search of positions 1..K for number n, used by every filter that asks whether a number
// is in the bet.
bool EnBet(const Modulo& m, int32_t b, int K, int n)
{
    for (int p = 1; p <= K; ++p)
        if (m.Numero(b, p) == n)
            return true;
    return false;
}

// Both bounds are inclusive.
bool Fuera(int v, int minimo, int maximo) { return v < minimo || v > maximo; }
// The pair 0,0 marks an interval as switched off.
bool On(int minimo, int maximo) { return !(minimo == 0 && maximo == 0); }

// A stopped pass gives 0 for the whole call.
int32_t Resultado(int32_t pasada) { return pasada < 0 ? 0 : pasada; }

// Counts numbers above 24 as high, so K - a are low; e.g. 3,10,25,30,40,49 give a = 4, and then
// AciertosAltos[4] and AciertosBajos[2] decide, each only if its table has any flag set.
int32_t BajosAltos(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    return Resultado(Pasada(m, N, [&](int32_t b) {
        int a = 0;
        for (int p = 1; p <= K; ++p)
            if (m.Numero(b, p) > 24)
                ++a;
        return (Puesto(aj.AciertosAltos, 0, K) && aj.AciertosAltos[a] == 0) ||
               (Puesto(aj.AciertosBajos, 0, K) && aj.AciertosBajos[K - a] == 0);
    }));
}

int32_t Decenas(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    // Numbers go into buckets 1-9, 10-19, 20-29, 30-39 and 40-49, and any number outside 1..49 is
    // counted in none; c[d] indexes the allowed table for bucket d.
    const Tabla<uint8_t, 13>* sets[5] = {&aj.Decena0109, &aj.Decena1019, &aj.Decena2029, &aj.Decena3039, &aj.Decena4049};
    const bool figuras = Puesto(aj.FigurasDecenas, 1, 10);
    return Resultado(Pasada(m, N, [&](int32_t b) {
        std::vector<int> c(5, 0);
        for (int p = 1; p <= K; ++p) {
            const int x = m.Numero(b, p);
            if (x >= 1 && x <= 9)
                ++c[0];
            else if (x >= 10 && x <= 19)
                ++c[1];
            else if (x >= 20 && x <= 29)
                ++c[2];
            else if (x >= 30 && x <= 39)
                ++c[3];
            else if (x >= 40 && x <= 49)
                ++c[4];
        }
        // The figure test comes first and applies only when any figure flag 1..10 is set.
        if (figuras) {
            const int fig = FiguraDecenasOSeguidos(Cadena(c), false);
            if (fig != 0 && aj.FigurasDecenas[fig] == 0)
                return true;
        }
        for (int d = 0; d < 5; ++d)
            if (Puesto(*sets[d], 0, K) && (*sets[d])[c[d]] == 0)
                return true;
        return false;
    }));
}

// Reads six positions whatever K is; AplicarFiltros keeps this filter on only when TipoK is 6.
int32_t Distancias(Modulo& m, int, int32_t N)
{
    auto& aj = *m.aj;
    const int minimos[6] = {aj.Distancia12Minima, aj.Distancia23Minima, aj.Distancia34Minima,
                            aj.Distancia45Minima, aj.Distancia56Minima, aj.Distancia16Minima};
    const int maximos[6] = {aj.Distancia12Maxima, aj.Distancia23Maxima, aj.Distancia34Maxima,
                            aj.Distancia45Maxima, aj.Distancia56Maxima, aj.Distancia16Maxima};
    return Resultado(Pasada(m, N, [&](int32_t b) {
        int x[7];
        for (int p = 1; p <= 6; ++p)
            x[p] = m.Numero(b, p);
        std::vector<int> gap = {x[2] - x[1], x[3] - x[2], x[4] - x[3], x[5] - x[4], x[6] - x[5]};
        const int span = x[6] - x[1];
        // S always equals span because the gaps telescope, e.g. 3,8,15,22,30,41 give gaps
        // 5,7,7,8,11, which add up to 38, that is 41 - 3.
        int S = 0;
        for (int g : gap)
            S += g;
        // With sorting, bound j applies to the j-th smallest gap rather than to the gap after
        // position j+1.
        if (aj.DistanciasOrdenadas == 1)
            std::sort(gap.begin(), gap.end());
        bool quitar = false;
        for (int j = 0; j < 5; ++j)
            if (On(minimos[j], maximos[j]) && Fuera(gap[j], minimos[j], maximos[j]))
                quitar = true;
        if (On(minimos[5], maximos[5]) && Fuera(span, minimos[5], maximos[5]))
            quitar = true;
        // The sum bound has no on/off test, unlike the gap and span bounds.
        if (Fuera(S, aj.SumaDistanciasMinima, aj.SumaDistanciasMaxima))
            quitar = true;
        return quitar;
    }));
}

// One pass per group 1..210 that has members among 1..90; a row survives only if
// GruposAciertos[g][h] is exactly 1, where h is how many members it holds, so a row removed by
// group 3 is never seen by group 4.
int32_t GruposNumeros(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    int32_t quitadas = 0;
    for (int g = 1; g <= 210; ++g) {
        std::vector<int> miembros;
        for (int n = 1; n <= 90; ++n)
            if (aj.GruposNumeros[g][n] == 1)
                miembros.push_back(n);
        if (miembros.empty())
            continue;
        const int32_t pasada = Pasada(m, N, [&](int32_t b) {
            int h = 0;
            for (int n : miembros)
                if (EnBet(m, b, K, n))
                    ++h;
            return aj.GruposAciertos[g][h] != 1;
        });
        if (pasada < 0)
            return 0;
        quitadas += pasada;
    }
    return quitadas;
}

// Tries, for condition i onwards, the subgroups 1..k not yet used.
bool Casar(const AjustesFiltros& aj, const std::vector<int>& condiciones, const std::vector<int>& aciertos,
           std::vector<bool>& usado, std::size_t i)
{
    // Backtracking gives each condition a distinct subgroup whose hit count it accepts; e.g. if A
    // accepts 1 or 2, B accepts only 1, and the hits are {1,2}, then A first takes hits 1, B fails
    // on 2, A retries with 2, and B takes 1.
    if (i == condiciones.size())
        return true;
    for (std::size_t f = 0; f < aciertos.size(); ++f) {
        if (usado[f])
            continue;
        if (aj.SubgruposAciertos[condiciones[i]][aciertos[f]] == 1) {
            usado[f] = true;
            if (Casar(aj, condiciones, aciertos, usado, i + 1))
                return true;
            usado[f] = false;
        }
    }
    return false;
}

// Group g owns subgroup rows (g-1)*6+1 to (g-1)*6+6; k counts those with any nonzero number flag,
// and conditions are the rows with any nonzero hit flag at 0..K.
int32_t GruposRelacionados(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    int32_t quitadas = 0;
    for (int g = 1; g <= 60; ++g) {
        int k = 0;
        for (int s = 1; s <= 6; ++s) {
            bool tiene = false;
            for (int n = 1; n <= 90; ++n)
                if (aj.SubgruposNumeros[(g - 1) * 6 + s][n] != 0)
                    tiene = true;
            if (tiene)
                ++k;
        }
        if (k == 0)
            continue;
        std::vector<int> condiciones;
        for (int s = 1; s <= 6; ++s) {
            const int fila = (g - 1) * 6 + s;
            bool alguna = false;
            for (int h = 0; h <= K; ++h)
                if (aj.SubgruposAciertos[fila][h] != 0)
                    alguna = true;
            if (alguna)
                condiciones.push_back(fila);
        }
        const int32_t pasada = Pasada(m, N, [&](int32_t b) {
            std::vector<int> aciertos(k, 0);
            // Hits are counted for subgroup rows 1..k only, and a number counts only when its flag
            // is exactly 1.
            for (int f = 1; f <= k; ++f)
                for (int n = 1; n <= 90; ++n)
                    if (aj.SubgruposNumeros[(g - 1) * 6 + f][n] == 1 && EnBet(m, b, K, n))
                        ++aciertos[f - 1];
            // When a group has subgroups but no conditions, every remaining row is rejected.
            if (condiciones.empty())
                return true;
            std::vector<bool> usado(k, false);
            return !Casar(aj, condiciones, aciertos, usado, 0);
        });
        if (pasada < 0)
            return 0;
        quitadas += pasada;
    }
    return quitadas;
}

int32_t ParesImpares(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    // The table is indexed by the count of even numbers; when all its flags 0..K are zero, the
    // filter removes nothing.
    if (!Puesto(aj.ParesActivos, 0, K))
        return 0;
    return Resultado(Pasada(m, N, [&](int32_t b) {
        int e = 0;
        for (int p = 1; p <= K; ++p)
            if (m.Numero(b, p) % 2 == 0)
                ++e;
        return aj.ParesActivos[e] == 0;
    }));
}

// Splits the bet into runs of consecutive numbers, which needs ascending positions; e.g.
// 4,5,6,20,21,33 give runs {3,2,1}, so the longest is 3 and "321" gives figure 6.
int32_t Seguidos(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    const bool numeros = Puesto(aj.NumerosSeguidos, 0, K);
    const bool figuras = Puesto(aj.FigurasSeguidos, 1, 11);
    if (!numeros && !figuras)
        return 0;
    return Resultado(Pasada(m, N, [&](int32_t b) {
        std::vector<int> rachas;
        int larga = 0;
        for (int p = 1; p <= K; ++p) {
            if (p > 1 && m.Numero(b, p) == m.Numero(b, p - 1) + 1)
                ++rachas.back();
            else
                rachas.push_back(1);
            larga = std::max(larga, rachas.back());
        }
        if (figuras) {
            const int fig = FiguraDecenasOSeguidos(Cadena(rachas), true);
            if (fig != 0 && aj.FigurasSeguidos[fig] == 0)
                return true;
        }
        // The longest run must have a flag of exactly 1 when that table is in use.
        return numeros && aj.NumerosSeguidos[larga] != 1;
    }));
}

// Some interval i = desde..hasta that is on holds v.
template <typename A> bool EnAlguno(const A& minimos, const A& maximos, int desde, int hasta, int v)
{
    // Intervals that are off are ignored, so with none on the result is false.
    for (int i = desde; i <= hasta; ++i)
        if (On(minimos[i], maximos[i]) && !Fuera(v, minimos[i], maximos[i]))
            return true;
    return false;
}

template <typename A> bool AlgunoOn(const A& minimos, const A& maximos, int desde, int hasta)
{
    for (int i = desde; i <= hasta; ++i)
        if (On(minimos[i], maximos[i]))
            return true;
    return false;
}

// A bet is kept when its sum falls in at least one interval that is on, e.g. with 100-120 and
// 150-170 on, a sum of 130 is removed.
int32_t Sumas(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    if (!AlgunoOn(aj.SumaMinima, aj.SumaMaxima, 1, 10))
        return 0;
    return Resultado(Pasada(m, N, [&](int32_t b) {
        int S = 0;
        for (int p = 1; p <= K; ++p)
            S += m.Numero(b, p);
        return !EnAlguno(aj.SumaMinima, aj.SumaMaxima, 1, 10, S);
    }));
}

// Counts last digits of numbers 1..49 and adds them into S; the figure, the sum and each per-digit
// table in use can each reject the bet.
int32_t Terminaciones(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    const bool figuras = Puesto(aj.FigurasTerminaciones, 1, 10);
    return Resultado(Pasada(m, N, [&](int32_t b) {
        std::vector<int> c(10, 0);
        int S = 0;
        for (int p = 1; p <= K; ++p) {
            const int x = m.Numero(b, p);
            if (x >= 1 && x <= 49) {
                ++c[x % 10];
                S += x % 10;
            }
        }
        if (figuras) {
            const int fig = FiguraTerminaciones(Cadena(c));
            if (fig != 0 && aj.FigurasTerminaciones[fig] == 0)
                return true;
        }
        // The pair 2,53 is the only pair that switches the sum bound off; any other pair is
        // enforced.
        if (!(aj.SumaTerminacionesMinima == 2 && aj.SumaTerminacionesMaxima == 53) &&
            (S < aj.SumaTerminacionesMinima || S > aj.SumaTerminacionesMaxima))
            return true;
        for (int d = 0; d <= 9; ++d)
            if (Puesto(aj.TerminadosEn[d], 0, K) && aj.TerminadosEn[d][c[d]] == 0)
                return true;
        return false;
    }));
}

// A position is tested only when its row has some number 1..49 flagged, and its number must then
// be flagged exactly 1.
int32_t Posiciones(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    std::vector<bool> probada(K + 1, false);
    for (int p = 1; p <= K; ++p)
        for (int n = 1; n <= 49; ++n)
            if (aj.PosicionesNumeros[p][n] == 1)
                probada[p] = true;
    return Resultado(Pasada(m, N, [&](int32_t b) {
        for (int p = 1; p <= K; ++p)
            if (probada[p] && aj.PosicionesNumeros[p][m.Numero(b, p)] != 1)
                return true;
        return false;
    }));
}

int32_t Homologos(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    if (!Puesto(aj.HomologosAcertados, 0, K))
        return 0;
    return Resultado(Pasada(m, N, [&](int32_t b) {
        int c[10] = {};
        for (int p = 1; p <= K; ++p) {
            int x = m.Numero(b, p);
            // Reduces each number to a single digit 1..9, e.g. 49 gives 13 and then 4.
            while (x > 9) { // repeated digit sum
                int s = 0;
                for (; x > 0; x /= 10)
                    s += x % 10;
                x = s;
            }
            ++c[x];
        }
        // The bet is kept when any digit's count has flag 1; zero counts are checked as well, so
        // with K = 6 at least three digits count 0 and flag 0 decides for them.
        for (int j = 1; j <= 9; ++j)
            if (aj.HomologosAcertados[c[j]] == 1)
                return false;
        return true;
    }));
}

int32_t GruposApuestas(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    int32_t quitadas = 0;
    for (int i = 1; i <= 10; ++i) {
        if (aj.FicheroGrupoApuestas[i].empty())
            continue;
        const int referencias = std::clamp<int32_t>(aj.NumApuestasGrupo[i], 0, MAX_APUESTAS_GRUPO);
        const int32_t pasada = Pasada(m, N, [&](int32_t b) {
            int32_t j = 0;
            for (int k = 1; k <= referencias; ++k) {
                // Calls Ceder every 600 references, but the loop goes on; the stop takes effect at
                // the next 4000-row checkpoint.
                if (k % 600 == 0 && m.Ceder && m.Ceder())
                    m.CalculoDetenido = true;
                int comunes = 0;
                for (int p = 1; p <= 6; ++p)
                    if (EnBet(m, b, K, aj.ApuestasGrupo(i, k, p)))
                        ++comunes;
                if (aj.AciertosMinimoApuesta(i, k) <= comunes && comunes <= aj.AciertosMaximoApuesta(i, k)) {
                    ++j;
                    // Once j passes the group maximum the row is already rejected, so the rest of
                    // the references are skipped.
                    if (j > aj.AciertosMaximoGrupo[i])
                        break;
                }
            }
            return j < aj.AciertosMinimoGrupo[i] || j > aj.AciertosMaximoGrupo[i];
        });
        if (pasada < 0)
            return 0;
        quitadas += pasada;
    }
    return quitadas;
}

int32_t Valoraciones(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    int32_t quitadas = 0;
    for (int g = 1; g <= 10; ++g) {
        // A group runs only if one of its four intervals is on; V adds up each number's score from
        // that group's table.
        if (!AlgunoOn(aj.ValoracionMinima[g], aj.ValoracionMaxima[g], 1, 4))
            continue;
        const int32_t pasada = Pasada(m, N, [&](int32_t b) {
            int V = 0;
            for (int p = 1; p <= K; ++p)
                V += aj.Valoraciones[g][m.Numero(b, p)];
            return !EnAlguno(aj.ValoracionMinima[g], aj.ValoracionMaxima[g], 1, 4, V);
        });
        if (pasada < 0)
            return 0;
        quitadas += pasada;
    }
    return quitadas;
}

int32_t SumasPorTrios(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    // The first side sums positions 1..3 and the second sums positions 4..K; each side is tested
    // only if one of its five intervals is on.
    const bool lado1 = AlgunoOn(aj.SumaTrio1Minima, aj.SumaTrio1Maxima, 1, 5);
    const bool lado2 = AlgunoOn(aj.SumaTrio2Minima, aj.SumaTrio2Maxima, 1, 5);
    if (!lado1 && !lado2)
        return 0;
    return Resultado(Pasada(m, N, [&](int32_t b) {
        if (lado1 && !EnAlguno(aj.SumaTrio1Minima, aj.SumaTrio1Maxima, 1, 5, m.Numero(b, 1) + m.Numero(b, 2) + m.Numero(b, 3)))
            return true;
        if (lado2) {
            int s = 0;
            for (int p = 4; p <= K; ++p)
                s += m.Numero(b, p);
            return !EnAlguno(aj.SumaTrio2Minima, aj.SumaTrio2Maxima, 1, 5, s);
        }
        return false;
    }));
}

int32_t Colindantes(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    if (!Puesto(aj.ColindantesAcertados, 0, K))
        return 0;
    // The ticket: column = tens digit, row = last digit.
    std::vector<std::vector<int>> vecinos(50);
    // Neighbours differ by at most 1 in both tens and last digit, e.g. 15 has
    // 4,5,6,14,16,24,25,26; numbers index this table directly, so they must be 1..49, which
    // AplicarFiltros ensures by switching this filter off when numeroMayor exceeds 49.
    for (int a = 1; a <= 49; ++a)
        for (int b = 1; b <= 49; ++b)
            if (a != b && std::abs(a / 10 - b / 10) <= 1 && std::abs(a % 10 - b % 10) <= 1)
                vecinos[a].push_back(b);
    return Resultado(Pasada(m, N, [&](int32_t b) {
        // c counts the bet numbers that have at least one neighbour in the same bet.
        int c = 0;
        for (int p = 1; p <= K; ++p) {
            bool toca = false;
            for (int q = 1; q <= K; ++q)
                if (q != p)
                    for (int v : vecinos[m.Numero(b, p)])
                        if (v == m.Numero(b, q))
                            toca = true;
            if (toca)
                ++c;
        }
        return aj.ColindantesAcertados[c] == 0;
    }));
}

int32_t GruposEntreLimites(Modulo& m, int K, int32_t N)
{
    auto& aj = *m.aj;
    // A single pass counts the groups whose hit count is flagged 1; the member lists are rebuilt
    // for every row, and the row is kept when that count lies in min..max.
    return Resultado(Pasada(m, N, [&](int32_t b) {
        int c = 0;
        for (int g = 1; g <= 210; ++g) {
            std::vector<int> miembros;
            for (int n = 1; n <= 90; ++n)
                if (aj.LimitesNumeros[g][n] == 1)
                    miembros.push_back(n);
            if (miembros.empty())
                continue;
            int h = 0;
            for (int n : miembros)
                if (EnBet(m, b, K, n))
                    ++h;
            // A count above 6 has no flag: not accepted.
            if (h <= 6 && aj.LimitesAciertos[g][h] == 1)
                ++c;
        }
        return c < aj.AciertosMinimoLimites || c > aj.AciertosMaximoLimites;
    }));
}

} // namespace

// A filter number outside 1..16 returns 0 and marks nothing.
int32_t Filtrar(Modulo& m, int filtro, int K, int32_t N)
{
    switch (filtro) {
    case 1: return BajosAltos(m, K, N);
    case 2: return Decenas(m, K, N);
    case 3: return Distancias(m, K, N);
    case 4: return GruposNumeros(m, K, N);
    case 5: return GruposRelacionados(m, K, N);
    case 6: return ParesImpares(m, K, N);
    case 7: return Seguidos(m, K, N);
    case 8: return Sumas(m, K, N);
    case 9: return Terminaciones(m, K, N);
    case 10: return Posiciones(m, K, N);
    case 11: return Homologos(m, K, N);
    case 12: return GruposApuestas(m, K, N);
    case 13: return Valoraciones(m, K, N);
    case 14: return SumasPorTrios(m, K, N);
    case 15: return Colindantes(m, K, N);
    case 16: return GruposEntreLimites(m, K, N);
    default: return 0;
    }
}

int32_t AplicarFiltros(Modulo& m, int32_t N, int numeroMayor)
{
    auto& activo = m.aj->FiltroActivo;
    // This writes to the settings' own switches, so the caller sees filters 3 and 10..15 turned
    // off after the call.
    if (m.TipoK != 6) {
        activo[3] = 0;
        for (int i = 10; i <= 15; ++i)
            activo[i] = 0;
    }
    // Together with the block above, filters 3 and 10..15 run only when TipoK is 6 and no number
    // exceeds 49.
    if (numeroMayor > 49 && m.TipoK == 6) {
        activo[3] = 0;
        for (int i = 10; i <= 15; ++i)
            activo[i] = 0;
    }
    for (int i = 1; i <= 16; ++i) {
        // Once a stop is seen, no later filter runs; the stopped filter keeps its marks but adds
        // 0.
        if (activo[i] == 1 && !m.CalculoDetenido) {
            if (N > 1)
                m.Titulos.push_back({CLAVES[i], TEXTOS[i]});
            (*m.EliminadasPorFiltro)[i] += Filtrar(m, i, m.TipoK, N);
        }
    }
    // The total sums all per-filter counters, so counts already there before this call are
    // included, since each filter adds with +=.
    int32_t total = 0;
    for (int i = 1; i <= 16; ++i)
        total += (*m.EliminadasPorFiltro)[i];
    return total;
}

} // namespace zephalin::literal
