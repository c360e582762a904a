/*
 * Builds the lines of the settings report. Base writes the program line, the base's name and bet
 * count, a grid of the selected numbers and, if asked, the extras. LineasInformeFiltros then adds
 * one section per active filter, in filter-number order, through Filtro. Filtro picks each
 * filter's layout and uses Lista, Figuras, Alguno and Rango to turn flag tables (1 = set) and
 * bounds into text. Counts run up to K, or up to K capped at 6 for settings that hold at most six
 * positions or counts.
 */
#include "filters/InformeFiltros.h"

#include "core/AgruparDigitos.h"

#include <algorithm>

namespace zephalin {

namespace {

// Figure names by flag index (entry 0 unused).
const char* const FIGURAS_DECENAS[] = {"", "6-0", "5-1", "4-2", "4-1-1", "3-3", "3-2-1",
                                       "3-1-1-1", "2-2-2", "2-2-1-1", "2-1-1-1-1", "1-1-1-1-1-1"};
// This table has no "6-0" figure, so here index 1 is "5-1", one step behind FIGURAS_DECENAS.
const char* const FIGURAS_TERMINACIONES[] = {"", "5-1", "4-2", "4-1-1", "3-3", "3-2-1",
                                             "3-1-1-1", "2-2-2", "2-2-1-1", "2-1-1-1-1", "1-1-1-1-1-1"};
// Indexed by the number of even numbers: entry e reads e evens and 6 - e odds.
const char* const PARES_IMPARES[] = {"0-6", "1-5", "2-4", "3-3", "4-2", "5-1", "6-0"};

QString N(qint64 v) { return QString::number(v); }

// Ascending indices desde..hasta whose flag is set, joined by ",".
template <typename Tabla>
QString Lista(const Tabla& flags, int desde, int hasta)
{
    QStringList l;
    // The upper bound is clipped to the table, so a K or 90 beyond its size reads no further.
    hasta = std::min(hasta, static_cast<int>(flags.size()) - 1);
    for (int i = desde; i <= hasta; ++i)
        if (flags[static_cast<std::size_t>(i)] == 1) l << N(i);
    return l.join(QLatin1Char(','));
}

template <typename Tabla, std::size_t M>
QString Figuras(const Tabla& flags, const char* const (&nombres)[M])
{
    QStringList l;
    // The loop stops at the shorter of the name table and the flag table, and entry 0 is never
    // named.
    for (std::size_t i = 1; i < M && i < flags.size(); ++i)
        if (flags[i] == 1) l << QLatin1String(nombres[i]);
    return l.join(QLatin1Char(','));
}

template <typename Tabla>
bool Alguno(const Tabla& flags, int desde, int hasta)
{
    // Only a flag equal to 1 counts; other stored values read as unset here too.
    hasta = std::min(hasta, static_cast<int>(flags.size()) - 1);
    for (int i = desde; i <= hasta; ++i)
        if (flags[static_cast<std::size_t>(i)] == 1) return true;
    return false;
}

QString Rango(qint64 minimo, qint64 maximo) { return N(minimo) + QLatin1Char('-') + N(maximo); }

std::size_t U(int i) { return static_cast<std::size_t>(i); }

// "Intervalo i(Suma Mín-Máx): min-max" for every interval 1.. of the tables.
template <std::size_t M>
void IntervalosSuma(QStringList& l, const Tabla<int16_t, M>& minimos, const Tabla<int16_t, M>& maximos)
{
    // Interval 0 of the tables is skipped; one line is written for each interval 1..M-1, whether
    // or not it is empty.
    for (std::size_t k = 1; k < M; ++k)
        l << QStringLiteral("Intervalo ") + N(static_cast<qint64>(k)) + QStringLiteral("(Suma Mín-Máx): ") + Rango(minimos[k], maximos[k]);
}

// The grid has ten rows, and row r holds r, r+10, r+20, … up to V and never past 90. With V = 49,
// row 3 reads 3, 13, 23, 33, 43, each as a number or " -- ".
void Base(const DatosInformeFiltros& d, QStringList& l)
{
    l << QStringLiteral("RESUMEN") << QString()
      << QStringLiteral("Programa           : ZEPHALIN ") + d.version
      << QStringLiteral("Nombre combinación : ") + d.nombreBase
      << QStringLiteral("Nº de Apuestas     : ") + AgruparDigitos(d.apuestasReducidas) << QString()
      << QStringLiteral("COMBINACION BASE") << QString() << QStringLiteral("NUMEROS");
    for (int r = 1; r <= 10; ++r) {
        QString linea;
        for (int n = r; n <= d.V && n <= 90; n += 10)
            linea += d.numeros[U(n)] ? QLatin1Char(' ') + N(n).leftJustified(2) + QLatin1Char(' ') : QStringLiteral(" -- ");
        l << linea;
    }
    // Without extras the section ends with one blank line, so the extras title and rows are left
    // out entirely.
    if (!d.guardarExtras) {
        l << QString();
        return;
    }
    l << QString() << d.tituloExtras + QStringLiteral(" (") + d.tipoExtras + QLatin1Char(')');
    // Extras 0..19 are drawn as two rows of ten.
    for (int desde : {0, 10}) {
        QString linea;
        for (int e = desde; e < desde + 10; ++e) {
            // A negative entry gets no cell at all, which shortens its row. A positive entry shows
            // as a zero-padded number, and a zero as " -- ".
            if (d.extras[U(e)] < 0) continue;
            linea += d.extras[U(e)] > 0 ? QLatin1Char(' ') + N(e).rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ')
                                        : QStringLiteral(" -- ");
        }
        l << linea;
    }
}

// All 210 groups are scanned, but a group is written only when some count 0..K is accepted. Its
// members are listed from 1 to 90.
void GruposAciertos(QStringList& l, const auto& numeros, const auto& aciertos, int K)
{
    for (int g = 1; g <= 210; ++g) {
        if (!Alguno(aciertos[U(g)], 0, K)) continue;
        l << QStringLiteral("Grupo ") + N(g) << QStringLiteral("Números en el grupo: ") + Lista(numeros[U(g)], 1, 90)
          << QStringLiteral("Aciertos en el grupo: ") + Lista(aciertos[U(g)], 0, K) << QString();
    }
}

void Relacionados(const AjustesFiltros& a, int K, QStringList& l)
{
    // Group u owns subgroups 6(u-1)+1 .. 6u; for u = 2 that is 7..12.
    for (int u = 1; u <= 60; ++u) {
        QStringList numeros;
        for (int s = 6 * (u - 1) + 1; s <= 6 * u; ++s) {
            // Each subgroup that holds numbers is written under its own index,
            // so none is lost when an earlier slot of the group is empty.
            QString linea;
            for (int n = 1; n <= 90; ++n)
                if (a.SubgruposNumeros[U(s)][U(n)] == 1) linea += N(n) + QLatin1Char(' ');
            if (!linea.isEmpty()) numeros << QStringLiteral("Números en Subgrupo ") + N(s) + QStringLiteral(": ") + linea;
        }
        // A group none of whose subgroups holds a number is left out, hit counts included.
        if (numeros.isEmpty()) continue;
        l << QStringLiteral("GRUPO ") + N(u) << numeros;
        // The hit-count lines carry no subgroup index; only subgroups with some accepted count
        // 0..K add one.
        for (int s = 6 * (u - 1) + 1; s <= 6 * u; ++s)
            if (Alguno(a.SubgruposAciertos[U(s)], 0, K))
                l << QStringLiteral("Aciertos en algún Subgrupo: ") + Lista(a.SubgruposAciertos[U(s)], 0, K);
    }
    l << QString();
}

QString CeldaValoracion(int v)
{
    // A value of 0 shows as "---", and every cell is four characters wide so columns line up.
    return v != 0 ? QLatin1Char(' ') + N(v).leftJustified(3) : QStringLiteral(" ---");
}

void Valoraciones(const AjustesFiltros& a, QStringList& l)
{
    // A valuation group is written only when one of its four interval bounds is nonzero. Its
    // values alone do not make it appear.
    for (int g = 1; g <= 10; ++g) {
        bool usado = false;
        for (int i = 1; i <= 4; ++i)
            usado = usado || a.ValoracionMinima[U(g)][U(i)] != 0 || a.ValoracionMaxima[U(g)][U(i)] != 0;
        if (!usado) continue;
        l << QStringLiteral("Grupo ") + N(g);
        for (int i = 1; i <= 4; ++i)
            l << QStringLiteral("Intervalo ") + N(i) + QStringLiteral("(Mín-Máx): ") +
                     Rango(a.ValoracionMinima[U(g)][U(i)], a.ValoracionMaxima[U(g)][U(i)]);
        l << QStringLiteral("Valoraciones:");
        // Row t shows numbers t, 10+t, …, 40+t, so row 0 starts with a blank four-space cell in
        // place of number 0.
        for (int t = 0; t <= 9; ++t) {
            QString linea;
            for (int c = 0; c <= 4; ++c) {
                const int n = 10 * c + t;
                linea += n == 0 ? QStringLiteral("    ") : CeldaValoracion(a.Valoraciones[U(g)][U(n)]);
            }
            l << linea;
        }
        l << QString();
    }
}

void Filtro(const AjustesFiltros& a, int i, int K, QStringList& l)
{
    // Settings that hold positions 1..6 or counts 0..6 are read no further.
    const int K6 = std::min(K, 6);
    switch (i) {
    case FILTRO_ALTOSBAJOS:
        l << QStringLiteral("Filtro BAJOS Y ALTOS:") << QStringLiteral("Números 01 al 24: ") + Lista(a.AciertosBajos, 0, K)
          << QStringLiteral("Números 25 al 49: ") + Lista(a.AciertosAltos, 0, K) << QString();
        break;
    case FILTRO_DECENAS:
        l << QStringLiteral("Filtro DECENAS:") << QStringLiteral("Decena del 01 al 09: ") + Lista(a.Decena0109, 0, K)
          << QStringLiteral("Decena del 10 al 19: ") + Lista(a.Decena1019, 0, K)
          << QStringLiteral("Decena del 20 al 29: ") + Lista(a.Decena2029, 0, K)
          << QStringLiteral("Decena del 30 al 39: ") + Lista(a.Decena3039, 0, K)
          << QStringLiteral("Decena del 40 al 49: ") + Lista(a.Decena4049, 0, K)
          << QStringLiteral("Figuras jugadas: ") + Figuras(a.FigurasDecenas, FIGURAS_DECENAS) << QString();
        break;
    case FILTRO_DISTANCIAS: {
        const int16_t minimos[] = {a.Distancia12Minima, a.Distancia23Minima, a.Distancia34Minima, a.Distancia45Minima,
                                   a.Distancia56Minima};
        const int16_t maximos[] = {a.Distancia12Maxima, a.Distancia23Maxima, a.Distancia34Maxima, a.Distancia45Maxima,
                                   a.Distancia56Maxima};
        l << QStringLiteral("Filtro DISTANCIAS:");
        for (int k = 0; k < 5; ++k)
            l << QStringLiteral("Distancia entre números %1 y %2(Mín-Máx): ").arg(k + 1).arg(k + 2) +
                     Rango(minimos[k], maximos[k]);
        l << QStringLiteral("Distancias ordenadas: ") + (a.DistanciasOrdenadas != 0 ? QStringLiteral("Si") : QStringLiteral("No"))
          << QStringLiteral("Distancia general números del 1 al 6(Mín-Máx): ") + Rango(a.Distancia16Minima, a.Distancia16Maxima)
          << QStringLiteral("Suma de Distancias: ") + Rango(a.SumaDistanciasMinima, a.SumaDistanciasMaxima) << QString();
        break;
    }
    case FILTRO_GRUPOS:
        l << QStringLiteral("Filtro GRUPOS DE NUMEROS:");
        GruposAciertos(l, a.GruposNumeros, a.GruposAciertos, K);
        break;
    case FILTRO_GRUPOSRELACIONADOS:
        l << QStringLiteral("Filtro GRUPOS RELACIONADOS:");
        Relacionados(a, K, l);
        break;
    case FILTRO_PARESIMPARES: {
        QStringList nombres;
        for (int e = 0; e <= K6; ++e)
            if (a.ParesActivos[U(e)] == 1) nombres << QLatin1String(PARES_IMPARES[e]);
        l << QStringLiteral("Filtro PARES E IMPARES:")
          << QStringLiteral("Números jugados (Pares-Impares): ") + nombres.join(QLatin1Char(',')) << QString();
        break;
    }
    case FILTRO_SEGUIDOS:
        // Consecutive-number figures are named with the decade table.
        l << QStringLiteral("Filtro SEGUIDOS:") << QStringLiteral("Números Seguidos: ") + Lista(a.NumerosSeguidos, 1, K)
          << QStringLiteral("Figuras jugadas: ") + Figuras(a.FigurasSeguidos, FIGURAS_DECENAS) << QString();
        break;
    case FILTRO_SUMAS:
        l << QStringLiteral("Filtro SUMAS:");
        IntervalosSuma(l, a.SumaMinima, a.SumaMaxima);
        l << QString();
        break;
    case FILTRO_TERMINACIONES:
        l << QStringLiteral("Filtro TERMINACIONES:");
        for (int t = 0; t <= 9; ++t) l << QStringLiteral("Terminados en ") + N(t) + QStringLiteral(": ") + Lista(a.TerminadosEn[U(t)], 0, K);
        l << QStringLiteral("Figuras jugadas: ") + Figuras(a.FigurasTerminaciones, FIGURAS_TERMINACIONES)
          << QStringLiteral("Suma de Terminaciones: ") + Rango(a.SumaTerminacionesMinima, a.SumaTerminacionesMaxima) << QString();
        break;
    case FILTRO_POSICIONES:
        l << QStringLiteral("Filtro POSICIONES:") << QStringLiteral("Números seleccionados en cada bola:");
        // Only balls 1..K6 are listed, and a ball with no number reads "-".
        for (int p = 1; p <= K6; ++p) {
            const QString lista = Lista(a.PosicionesNumeros[U(p)], 1, 49);
            l << QStringLiteral("BOLA ") + N(p) + QStringLiteral(": ") + (lista.isEmpty() ? QStringLiteral("-") : lista);
        }
        l << QString();
        break;
    case FILTRO_HOMOLOGOS:
        l << QStringLiteral("Filtro HOMOLOGOS:") << QStringLiteral("Homólogos acertados: ") + Lista(a.HomologosAcertados, 1, K6)
          << QString();
        break;
    case FILTRO_GRUPOSDEAPUESTAS:
        l << QStringLiteral("Filtro GRUPOS DE APUESTAS");
        for (int g = 1; g <= 10; ++g) {
            // A group whose trimmed file name is empty is skipped whole, whatever its counts hold.
            const QString nombre = QString::fromStdString(a.FicheroGrupoApuestas[U(g)]).trimmed();
            if (nombre.isEmpty()) continue;
            l << QString() << QStringLiteral("GRUPO ") + N(g) << QStringLiteral("Fichero cargado : ") + nombre
              << QStringLiteral("Nº de Apuestas  : ") + N(a.NumApuestasGrupo[U(g)])
              << QStringLiteral("Aciertos Mínimo : ") + N(a.AciertosMinimoGrupo[U(g)])
              << QStringLiteral("Aciertos Máximo : ") + N(a.AciertosMaximoGrupo[U(g)]);
        }
        l << QString();
        break;
    case FILTRO_VALORACIONES:
        l << QStringLiteral("Filtro VALORACIONES:");
        Valoraciones(a, l);
        break;
    case FILTRO_SUMASPORTRIOS:
        l << QStringLiteral("Filtro SUMAS POR TRIOS:") << QStringLiteral("Tres Primeros Números:");
        IntervalosSuma(l, a.SumaTrio1Minima, a.SumaTrio1Maxima);
        l << QStringLiteral("Tres Ultimos Números:");
        IntervalosSuma(l, a.SumaTrio2Minima, a.SumaTrio2Maxima);
        l << QString();
        break;
    case FILTRO_COLINDANTES:
        l << QStringLiteral("Filtro COLINDANTES:")
          << QStringLiteral("Colindantes acertados: ") + Lista(a.ColindantesAcertados, 0, K6) << QString();
        break;
    case FILTRO_GRUPOSENTRELIMITES:
        l << QStringLiteral("Filtro GRUPOS ENTRE LIMITES:");
        // The group lists stop at K6, and the accepted range of groups follows them.
        GruposAciertos(l, a.LimitesNumeros, a.LimitesAciertos, K6);
        l << QStringLiteral("Límites de Grupos Acertados: ") + N(a.AciertosMinimoLimites) + QStringLiteral(" - ") +
                 N(a.AciertosMaximoLimites);
        break;
    // An index with no case adds nothing.
    default:
        break;
    }
}

} // namespace

QStringList LineasInformeFiltros(const DatosInformeFiltros& d)
{
    QStringList l;
    Base(d, l);
    // The source file line goes between the base and the filters, whether or not any filter
    // follows.
    if (d.desdeFichero) l << QStringLiteral("Base desde Fichero : ") + d.ficheroApuestas << QString();
    // With no settings or no active filter, the report ends after the base and no "FILTROS"
    // heading is written.
    if (d.filtros == nullptr || !Alguno(d.filtros->FiltroActivo, 1, NUMERO_FILTROS)) return l;
    l << QStringLiteral("FILTROS") << QString();
    for (int i = 1; i <= NUMERO_FILTROS; ++i)
        if (d.filtros->FiltroActivo[U(i)] == 1) Filtro(*d.filtros, i, d.K, l);
    return l;
}

} // namespace zephalin
