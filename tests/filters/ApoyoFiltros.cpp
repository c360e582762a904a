/*
 * Builds random filter cases and random filter settings from a seeded GeneradorAleatorio, or a
 * case from given bets, and runs a case through two engines: literal::AplicarFiltros on a Modulo,
 * and the AplicarFiltros that takes a thread count. Both runners fill the same SalidaFiltros shape
 * from a copy of the settings and of the case's eliminations. The same seed drives the same
 * sequence of calls, so a case and its settings can be rebuilt from the seed alone.
 */
#include "ApoyoFiltros.h"

#include "core/Combinatoria.h"
#include "filters/MotorFiltros.h"

#include <algorithm>

namespace zephalin::pruebas {

namespace {

// Entre1Y yields 1..n, so subtracting one gives a zero-based index or offset.
int Azar(GeneradorAleatorio& g, int n) { return static_cast<int>(g.Entre1Y(n)) - 1; } // 0..n-1
// True when the generator's next value is below p; every random choice below goes through this
// comparison.
bool Prob(GeneradorAleatorio& g, double p) { return g.Siguiente() < p; }

// 1 with probability p, now and then 2 (neither "accepted" nor 0), else 0.
uint8_t Bandera(GeneradorAleatorio& g, double p)
{
    const double u = g.Siguiente();
    // Worked example with p = 0.6: u = 0.61 gives 2, u = 0.64 gives 0, u = 0.2 gives 1.
    return u < p ? 1 : (u < p + 0.03 ? 2 : 0);
}

// Fills positions desde..N-1. The Figuras* arrays are called with desde = 1, which leaves their
// slot 0 as it was.
template <std::size_t N> void Banderas(GeneradorAleatorio& g, std::array<uint8_t, N>& fila, int desde, double p)
{
    for (std::size_t i = desde; i < N; ++i)
        fila[i] = Bandera(g, p);
}

// Returns min(tamano, tope) distinct numbers of 1..tope, sorted ascending, by a partial shuffle:
// step i swaps slot i with a slot from i..tope-1. With tope = 5 and tamano = 2, two swaps fix the
// first two slots, and the rest is cut off.
std::vector<int> Subconjunto(GeneradorAleatorio& g, int tope, int tamano)
{
    std::vector<int> todos(tope);
    for (int i = 0; i < tope; ++i)
        todos[i] = i + 1;
    for (int i = 0; i < tamano && i < tope; ++i)
        std::swap(todos[i], todos[i + Azar(g, tope - i)]);
    todos.resize(std::min(tamano, tope));
    std::sort(todos.begin(), todos.end());
    return todos;
}

// minimo falls in 0..base and maximo in minimo..minimo+ancho. The swap only leaves minimo above
// maximo when the two differ.
void Intervalo(GeneradorAleatorio& g, int16_t& minimo, int16_t& maximo, int base, int ancho)
{
    minimo = static_cast<int16_t>(Azar(g, base + 1));
    maximo = static_cast<int16_t>(minimo + Azar(g, ancho + 1));
    if (Prob(g, 0.05))
        std::swap(minimo, maximo); // an interval that holds nothing
}

} // namespace

// The base numbers are n sorted distinct values of 1..tope, so numeroMayor, the last of them, is
// the largest. When C(n, K) fits in todas, the case takes every combination and N is the count
// returned. Otherwise it takes muestra random rows, each holding K sorted distinct values of 1..n.
CasoFiltros CasoAleatorio(GeneradorAleatorio& g, int K, int n, int tope, int64_t todas, int muestra)
{
    CasoFiltros caso;
    caso.K = K;
    const std::vector<int> numeros = Subconjunto(g, tope, n);
    for (int x : numeros)
        caso.NumerosBase.push_back(static_cast<uint8_t>(x));
    caso.numeroMayor = numeros.back();
    if (Combinaciones(n, K) <= todas) {
        caso.N = GenerarCombinaciones(caso.filas, n, K);
    } else {
        caso.N = muestra;
        caso.filas.Redimensionar(muestra, K);
        for (int b = 1; b <= muestra; ++b) {
            const std::vector<int> fila = Subconjunto(g, n, K);
            for (int p = 1; p <= K; ++p)
                caso.filas(b, p) = static_cast<uint8_t>(fila[p - 1]);
        }
    }
    // eliminadas is indexed 1..N, and slot 0 goes unused. Each row starts eliminated when Prob(g,
    // 0.05) is true.
    caso.eliminadas.assign(caso.N + 1, 0);
    for (int32_t b = 1; b <= caso.N; ++b)
        caso.eliminadas[b] = Prob(g, 0.05) ? 1 : 0;
    return caso;
}

// Only the filter numbers in filtros get a nonzero FiltroActivo: 1 when Prob(g, 0.9) is true, else
// 2.
std::unique_ptr<AjustesFiltros> AjustesAleatorios(GeneradorAleatorio& g, int K, int tope, const std::vector<int>& filtros,
                                                  const std::vector<uint8_t>& seleccionados)
{
    // seleccionados is read from index 1, and only its values up to 49 are kept for the group bets
    // further down.
    std::vector<int> hasta49;
    for (std::size_t p = 1; p < seleccionados.size(); ++p)
        if (seleccionados[p] <= 49)
            hasta49.push_back(seleccionados[p]);
    auto a = std::make_unique<AjustesFiltros>();
    const auto quiere = [&](int i) { return std::find(filtros.begin(), filtros.end(), i) != filtros.end(); };
    for (int i = 1; i <= 16; ++i)
        a->FiltroActivo[i] = quiere(i) ? (Prob(g, 0.9) ? 1 : 2) : 0;
    const int tope49 = std::min(tope, 49);

    if (Prob(g, 0.7))
        Banderas(g, a->AciertosAltos, 0, 0.6);
    if (Prob(g, 0.5))
        Banderas(g, a->AciertosBajos, 0, 0.6);

    for (auto* d : {&a->Decena0109, &a->Decena1019, &a->Decena2029, &a->Decena3039, &a->Decena4049})
        if (Prob(g, 0.4))
            Banderas(g, *d, 0, 0.7);
    if (Prob(g, 0.5))
        Banderas(g, a->FigurasDecenas, 1, 0.7);

    int16_t* minimos[6] = {&a->Distancia12Minima, &a->Distancia23Minima, &a->Distancia34Minima,
                           &a->Distancia45Minima, &a->Distancia56Minima, &a->Distancia16Minima};
    int16_t* maximos[6] = {&a->Distancia12Maxima, &a->Distancia23Maxima, &a->Distancia34Maxima,
                           &a->Distancia45Maxima, &a->Distancia56Maxima, &a->Distancia16Maxima};
    // Index 5 is the 1-to-6 distance, and it gets a wider range (base 20, width 40) than the
    // neighbouring distances (base 4, width 12).
    for (int j = 0; j < 6; ++j)
        if (Prob(g, 0.3))
            Intervalo(g, *minimos[j], *maximos[j], j == 5 ? 20 : 4, j == 5 ? 40 : 12);
    a->DistanciasOrdenadas = static_cast<int16_t>(Prob(g, 0.5) ? 1 : (Prob(g, 0.2) ? 2 : 0));
    if (Prob(g, 0.3))
        Intervalo(g, a->SumaDistanciasMinima, a->SumaDistanciasMaxima, 15, 40);

    for (int veces = Azar(g, 4); veces > 0; --veces) {
        const int grupo = 1 + Azar(g, 210);
        for (int x : Subconjunto(g, tope, 1 + Azar(g, 14)))
            a->GruposNumeros[grupo][x] = Prob(g, 0.95) ? 1 : 2;
        Banderas(g, a->GruposAciertos[grupo], 0, 0.7);
    }

    for (int veces = Azar(g, 3); veces > 0; --veces) {
        const int grupo = 1 + Azar(g, 60);
        const int llenos = 1 + Azar(g, 6);
        // Slot indices are (grupo-1)*6+s. For grupo 2 they run 7..12. With primero = 2, slot 7
        // gets no numbers.
        const int primero = Prob(g, 0.1) ? 2 : 1; // now and then an empty first slot
        // The slots run from primero to primero+llenos-1 but stop at 6. With primero = 2 and
        // llenos = 6, that is slots 2..6.
        for (int s = primero; s <= std::min(6, primero + llenos - 1); ++s)
            for (int x : Subconjunto(g, tope, 1 + Azar(g, 12)))
                a->SubgruposNumeros[(grupo - 1) * 6 + s][x] = Prob(g, 0.97) ? 1 : 2;
        for (int s = 1; s <= 6; ++s)
            if (Prob(g, 0.5))
                Banderas(g, a->SubgruposAciertos[(grupo - 1) * 6 + s], 0, 0.6);
    }

    if (Prob(g, 0.7))
        Banderas(g, a->ParesActivos, 0, 0.6);
    if (Prob(g, 0.5))
        Banderas(g, a->NumerosSeguidos, 0, 0.7);
    if (Prob(g, 0.5))
        Banderas(g, a->FigurasSeguidos, 1, 0.7);

    for (int veces = Azar(g, 4); veces > 0; --veces) {
        const int i = 1 + Azar(g, 10);
        // The base and the width both scale with K*tope/2. For K = 6 and tope = 49 that is 147, so
        // minimo falls in 0..147.
        Intervalo(g, a->SumaMinima[i], a->SumaMaxima[i], K * tope / 2, K * tope / 2);
    }

    for (int d = 0; d <= 9; ++d)
        if (Prob(g, 0.25))
            Banderas(g, a->TerminadosEn[d], 0, 0.75);
    if (Prob(g, 0.4))
        Banderas(g, a->FigurasTerminaciones, 1, 0.7);
    if (Prob(g, 0.4)) {
        // minimo is at most 14 and maximo at least 15, so this pair never comes out reversed.
        a->SumaTerminacionesMinima = static_cast<uint8_t>(Azar(g, 15));
        a->SumaTerminacionesMaxima = static_cast<uint8_t>(15 + Azar(g, 40));
    }

    for (int p = 1; p <= 6; ++p)
        if (Prob(g, 0.3))
            for (int x = 1; x <= 49; ++x)
                a->PosicionesNumeros[p][x] = Bandera(g, 0.75);

    if (Prob(g, 0.7))
        Banderas(g, a->HomologosAcertados, 0, 0.5);

    for (int veces = Azar(g, 4); veces > 0; --veces) {
        const int i = 1 + Azar(g, 10);
        // FicheroGrupoApuestas is set to a blank name when Prob(g, 0.1) is true.
        // AciertosMaximoGrupo is set to -1 when Prob(g, 0.05) is true.
        a->FicheroGrupoApuestas[i] = Prob(g, 0.1) ? " " : "grupo.xml";
        const int referencias = Azar(g, 40);
        a->NumApuestasGrupo[i] = referencias;
        a->AciertosMinimoGrupo[i] = Azar(g, 3);
        a->AciertosMaximoGrupo[i] = a->AciertosMinimoGrupo[i] + Azar(g, referencias + 1);
        if (Prob(g, 0.05))
            a->AciertosMaximoGrupo[i] = -1;
        for (int k = 1; k <= referencias; ++k) {
            std::vector<int> numeros = Subconjunto(g, tope49, 6);
            // When at least six selected numbers are up to 49, the bet is drawn 70% of the time
            // from them. Subconjunto gives 1-based positions, which are mapped to values through
            // hasta49[x-1].
            if (hasta49.size() >= 6 && Prob(g, 0.7))
                for (int& x : numeros = Subconjunto(g, static_cast<int>(hasta49.size()), 6))
                    x = hasta49[x - 1];
            for (int p = 1; p <= 6; ++p)
                a->ApuestasGrupo(i, k, p) = static_cast<uint8_t>(numeros[p - 1]);
            if (Prob(g, 0.05))
                a->ApuestasGrupo(i, k, 1 + Azar(g, 6)) = a->ApuestasGrupo(i, k, 1 + Azar(g, 6)); // a repeated number
            if (Prob(g, 0.05))
                a->ApuestasGrupo(i, k, 1 + Azar(g, 6)) = static_cast<uint8_t>(Prob(g, 0.5) ? 0 : 50 + Azar(g, 50));
            a->AciertosMinimoApuesta(i, k) = static_cast<uint8_t>(Azar(g, 4));
            a->AciertosMaximoApuesta(i, k) = static_cast<uint8_t>(a->AciertosMinimoApuesta(i, k) + Azar(g, 5));
            if (Prob(g, 0.05))
                std::swap(a->AciertosMinimoApuesta(i, k), a->AciertosMaximoApuesta(i, k));
        }
    }

    for (int veces = Azar(g, 4); veces > 0; --veces) {
        const int grupo = 1 + Azar(g, 10);
        for (int x = 1; x <= 49; ++x)
            a->Valoraciones[grupo][x] = static_cast<int16_t>(Prob(g, 0.5) ? 1 + Azar(g, 100) : 0);
        for (int j = 1 + Azar(g, 4); j > 0; --j) {
            const int cual = 1 + Azar(g, 4);
            Intervalo(g, a->ValoracionMinima[grupo][cual], a->ValoracionMaxima[grupo][cual], 150, 250);
        }
    }

    for (int lado = 0; lado < 2; ++lado)
        if (Prob(g, 0.4))
            for (int veces = 1 + Azar(g, 3); veces > 0; --veces) {
                const int i = 1 + Azar(g, 5);
                if (lado == 0)
                    Intervalo(g, a->SumaTrio1Minima[i], a->SumaTrio1Maxima[i], 60, 60);
                else
                    Intervalo(g, a->SumaTrio2Minima[i], a->SumaTrio2Maxima[i], 80, 70);
            }

    if (Prob(g, 0.7))
        Banderas(g, a->ColindantesAcertados, 0, 0.6);

    for (int veces = Azar(g, 6); veces > 0; --veces) {
        const int grupo = 1 + Azar(g, 210);
        for (int x : Subconjunto(g, tope, 1 + Azar(g, 20)))
            a->LimitesNumeros[grupo][x] = Prob(g, 0.95) ? 1 : 2;
        Banderas(g, a->LimitesAciertos[grupo], 0, 0.5);
    }
    if (Prob(g, 0.6)) {
        a->AciertosMinimoLimites = Azar(g, 3);
        a->AciertosMaximoLimites = a->AciertosMinimoLimites + Azar(g, 4);
    }
    return a;
}

// Every number of 1..tope is a base number, and the case starts with nothing eliminated. Each bet
// must hold at least K values, since positions 1..K are read from it.
CasoFiltros CasoDeApuestas(int K, const std::vector<std::vector<int>>& apuestas, int tope)
{
    CasoFiltros caso;
    caso.K = K;
    for (int x = 1; x <= tope; ++x)
        caso.NumerosBase.push_back(static_cast<uint8_t>(x));
    caso.numeroMayor = tope;
    caso.N = static_cast<int32_t>(apuestas.size());
    caso.filas.Redimensionar(apuestas.size(), K);
    for (std::size_t b = 0; b < apuestas.size(); ++b)
        for (int p = 1; p <= K; ++p)
            caso.filas(b + 1, p) = static_cast<uint8_t>(apuestas[b][p - 1]);
    caso.eliminadas.assign(caso.N + 1, 0);
    return caso;
}

SalidaFiltros EjecutarLiteral(const CasoFiltros& caso, const AjustesFiltros& ajustes)
{
    // Both runners work on a copy of the settings, and activos is read from that copy after the
    // run. It therefore records FiltroActivo as the run leaves it.
    auto copia = std::make_unique<AjustesFiltros>(ajustes);
    SalidaFiltros salida;
    salida.eliminadas = caso.eliminadas;
    literal::Modulo m;
    m.aj = copia.get();
    m.ApuestasGeneradas = &caso.filas;
    m.NumerosBase = caso.NumerosBase;
    m.TipoK = caso.K;
    // The module writes through these pointers into salida, so salida must outlive the call. It
    // does, since salida lives until return.
    m.Eliminadas = &salida.eliminadas;
    m.EliminadasPorFiltro = &salida.porFiltro;
    salida.total = literal::AplicarFiltros(m, caso.N, caso.numeroMayor);
    salida.activos = copia->FiltroActivo;
    salida.titulos = m.Titulos;
    return salida;
}

SalidaFiltros EjecutarRapido(const CasoFiltros& caso, const AjustesFiltros& ajustes, int hilos)
{
    auto copia = std::make_unique<AjustesFiltros>(ajustes);
    SalidaFiltros salida;
    salida.eliminadas = caso.eliminadas;
    ControlFiltros control;
    control.hilos = hilos;
    // Titles are stored in the order the engine reports them, as key and text pairs.
    control.titulo = [&](const std::string& clave, const std::string& texto) { salida.titulos.push_back({clave, texto}); };
    salida.total = AplicarFiltros(caso.filas, caso.N, caso.K, caso.NumerosBase, caso.numeroMayor, *copia,
                                  salida.eliminadas, salida.porFiltro, control);
    salida.activos = copia->FiltroActivo;
    return salida;
}

} // namespace zephalin::pruebas
