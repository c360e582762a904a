// The filter section of the base file. One table lists the sixteen filters
// and, for each, its elements in writing order; the writer walks it in order
// and the reader looks each child up in it by name in capitals. Simple
// settings (flag lists, vectors, single values, ranges) are described by
// data only; groups and lists of intervals have a reader and a writer of
// their own beside the table.
#include "basefile/FiltrosXML.h"

#include "lang/Idioma.h"

#include <limits>

#include <QStringList>

#include <span>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

namespace {

// ---------------------------------------------------------------- values

QString Etiqueta(const ElementoXML& e) { return u"<"_s + e.Nombre + u">"_s; }

// The failure remembered for the filter being read; the latest one wins.
struct Lectura {
    // The settings being filled: every reader writes straight into them, so values read before a
    // failure in the same filter stay set.
    AjustesFiltros& a;
    // Stays empty while the filter reads without a failure; LeerFiltrosXML hands it, with the
    // filter's label, to AnotarErrorXML once per filter.
    QString fallo;
    void Falla(const QString& texto) { fallo = texto; }
};

// Gives the attribute's text, or records a missing-attribute failure and returns nullopt, so
// callers can simply return when it is absent.
std::optional<QString> Atributo(const ElementoXML& e, QStringView nombre, Lectura& l)
{
    auto v = e.Atributo(nombre);
    if (!v) l.Falla(FaltaAtributoXML(nombre, e));
    return v;
}

// Parses the attribute as an integer that must fit in T. A missing attribute is reported once, by
// Atributo, and not again here.
template <typename T> std::optional<T> Valor(const ElementoXML& e, QStringView atributo, Lectura& l)
{
    const auto texto = Atributo(e, atributo, l);
    if (!texto) return std::nullopt;
    // The bounds are those of T itself: for uint8_t, "300" is reported as not valid rather than
    // wrapped to 44.
    const auto n = EnteroXML(*texto, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!n) {
        l.Falla(ValorNoValidoXML(*texto, e));
        return std::nullopt;
    }
    return static_cast<T>(*n);
}

// An index that must lie in [desde, hasta] before it addresses a table.
template <typename T> std::optional<int> Indice(const ElementoXML& e, QStringView atributo, int desde, int hasta, Lectura& l)
{
    // The text is first read as a T, then checked against [desde, hasta]. For Indice<int16_t> over
    // 1..210, "211" is out of range while "70000" is not valid.
    const auto v = Valor<T>(e, atributo, l);
    if (!v) return std::nullopt;
    if (*v < desde || *v > hasta) {
        l.Falla(FueraDeRangoXML(*v, e));
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

// A flag list: every piece n sets datos[n]. Pieces outside [desde, hasta]
// are failures; with soloPositivos a piece of 0 or less is passed over.
void LeerListaBanderas(const ElementoXML& e, uint8_t* datos, int desde, int hasta, bool blancosVacio,
                       bool soloPositivos, Lectura& l, QStringView atributo = u"valores")
{
    // A missing attribute is a failure, but an empty text leaves every flag as it was without one.
    const auto texto = Atributo(e, atributo, l);
    if (!texto || texto->isEmpty()) return;
    // With blancosVacio, a text of only blanks counts as empty too; without it the blanks go on to
    // the split and EnteroXML.
    if (blancosVacio && texto->trimmed().isEmpty()) return;
    // Each comma-separated piece stands on its own: "1,x,3" records one failure for "x" and still
    // sets datos[1] and datos[3]. Flags are only ever set here, never cleared.
    for (const auto& trozo : QStringView(*texto).split(u',')) {
        const auto n = EnteroXML(trozo, INT32_MIN, INT32_MAX);
        if (!n) {
            l.Falla(ValorNoValidoXML(trozo, e));
            continue;
        }
        // This check comes before the range check, so with desde = 1 a piece of "0" or "-2" is
        // skipped silently instead of failing.
        if (soloPositivos && *n <= 0) continue;
        if (*n < desde || *n > hasta) {
            l.Falla(FueraDeRangoXML(*n, e));
            continue;
        }
        // datos must hold at least hasta + 1 entries, since n reaches hasta.
        datos[*n] = 1;
    }
}

// A vector: piece k goes into datos[k], k = 1..largo.
template <typename T> void LeerVector(const ElementoXML& e, T* datos, int largo, Lectura& l)
{
    // The vector is 1-based: datos[0] is never touched, and entries past the last piece keep their
    // old values.
    const auto texto = Atributo(e, u"valores", l);
    if (!texto) return;
    const auto trozos = QStringView(*texto).split(u',');
    // With largo 10 and 12 pieces, datos[1..10] are written, then one failure is recorded at k =
    // 11 and the rest are dropped.
    for (qsizetype k = 1; k <= trozos.size(); ++k) {
        if (k > largo) {
            l.Falla(TraducirMensaje(u"Demasiados valores en %1"_s, u"FPRINCIPAL1305"_s).arg(Etiqueta(e)));
            break;
        }
        // Piece k lives at index k - 1 of the 0-based split.
        const auto n = EnteroXML(trozos[k - 1], std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (!n) {
            l.Falla(ValorNoValidoXML(trozos[k - 1], e));
            continue;
        }
        datos[k] = static_cast<T>(*n);
    }
}

// A range "min-max"; anything that does not split into two pieces is passed
// over without a failure, and each bound is taken on its own.
template <typename T> void LeerRango(const ElementoXML& e, QStringView atributo, T& minimo, T& maximo, Lectura& l)
{
    const auto texto = Atributo(e, atributo, l);
    if (!texto) return;
    // A text with a minus sign on a bound splits into more than two pieces and is passed over,
    // like any text without exactly one '-'.
    const auto trozos = QStringView(*texto).split(u'-');
    if (trozos.size() != 2) return;
    T* destino[2] = {&minimo, &maximo};
    // The bounds are set independently: "3-x" stores 3 as the minimum, keeps the old maximum and
    // records a failure for "x".
    for (int i = 0; i < 2; ++i) {
        const auto n = EnteroXML(trozos[i], std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (n) *destino[i] = static_cast<T>(*n);
        else l.Falla(ValorNoValidoXML(trozos[i], e));
    }
}

// ---------------------------------------------------------------- writing

template <typename T> QString Vector(const T* datos, int largo)
{
    // Mirrors LeerVector: entries 1..largo joined by commas. For largo 3 with {_, 4, 0, 7} the
    // result is "4,0,7"; entry 0 is not written.
    QStringList partes;
    for (int i = 1; i <= largo; ++i) partes.append(QString::number(datos[i]));
    return partes.join(u',');
}

template <typename T> QString Rango(T minimo, T maximo)
{
    // For 10 and 20 this gives "10-20", the shape LeerRango splits on '-'.
    return QString::number(minimo) + u"-"_s + QString::number(maximo);
}

// ---------------------------------------------------------------- the table

// Accessors give the address of a setting; the writer uses them on a const
// set-up and only reads through them.
using Bytes = uint8_t* (*)(AjustesFiltros&);
using Enteros16 = int16_t* (*)(AjustesFiltros&);
using Enteros32 = int32_t* (*)(AjustesFiltros&);

// desde and hasta bound both the reading of the flags and the list ListaIndicesXML writes; the two
// booleans go to LeerListaBanderas as they stand.
struct CampoBanderas { const char16_t* nombre; Bytes datos; int desde, hasta; bool blancosVacio, soloPositivos; };
// largo entries from index 1, read and written under the attribute "valores".
struct CampoVector { const char16_t* nombre; Bytes datos; int largo; };
// One int16_t under the attribute "valor", limited only by the type's range.
struct CampoValor16 { const char16_t* nombre; Enteros16 datos; };
// A value outside [desde, hasta] is a failure and leaves the setting as it was.
struct CampoValor32 { const char16_t* nombre; Enteros32 datos; int32_t desde = INT32_MIN, hasta = INT32_MAX; };
// Both bounds share one element, written as "min-max" under the attribute "suma".
struct CampoRango16 { const char16_t* nombre; Enteros16 minimo, maximo; };
// Same as CampoRango16 but over bytes, so each bound must fit 0..255.
struct CampoRangoBytes { const char16_t* nombre; Bytes minimo, maximo; };
// Elements with a structure of their own; the writer writes all of them.
struct CampoPropio {
    // On reading, the name every matching child is compared with (in capitals). On writing it is
    // not used: escribir writes its own elements, possibly many "grupo" elements.
    const char16_t* nombre;
    // Called once for each child whose name matches, so repeated elements such as "grupo" each
    // reach it.
    void (*leer)(const ElementoXML&, Lectura&);
    // Gets the whole set-up and decides by itself which groups or intervals to write.
    void (*escribir)(EscritorXML&, const AjustesFiltros&);
};
using Campo = std::variant<CampoBanderas, CampoVector, CampoValor16, CampoValor32, CampoRango16, CampoRangoBytes, CampoPropio>;

// One filter of the section: indice addresses FiltroActivo, clave is the "nombre" attribute
// (matched in capitals on reading), etiqueta names it in failures, and campos are kept in writing
// order.
struct Filtro {
    int indice;
    const char16_t* clave;
    const char16_t* etiqueta;
    std::vector<Campo> campos;
};

// Needed only because the accessors take a non-const AjustesFiltros&; the writer only reads
// through what they return.
AjustesFiltros& Mutable(const AjustesFiltros& a) { return const_cast<AjustesFiltros&>(a); }

// --- number groups and groups between limits: same shape, other tables

template <std::size_t ColumnasAciertos>
void LeerGrupoNumeros(const ElementoXML& e, Lectura& l, Tabla2<uint8_t, 211, 91> AjustesFiltros::*numeros,
                      Tabla2<uint8_t, 211, ColumnasAciertos> AjustesFiltros::*aciertos)
{
    // A group without a valid index between 1 and 210 skips all its children.
    const auto g = Indice<int16_t>(e, u"numero", 1, 210, l);
    if (!g) return;
    for (const auto& hijo : e.Hijos) {
        const QString n = hijo.NombreMayusculas();
        // Numbers are flags 1..90, and a blank-only list is not treated as empty here.
        if (n == u"NUMEROS"_s) LeerListaBanderas(hijo, (l.a.*numeros)[*g].data(), 1, 90, false, false, l);
        else if (n == u"ACIERTOS"_s)
            LeerListaBanderas(hijo, (l.a.*aciertos)[*g].data(), 0, static_cast<int>(ColumnasAciertos) - 1, true, false, l);
    }
}

// Writes only groups whose hit list is non-empty. A group that has numbers but no hits is left out
// of the file, so it reads back empty.
template <std::size_t ColumnasAciertos>
void EscribirGruposNumeros(EscritorXML& w, const Tabla2<uint8_t, 211, 91>& numeros,
                           const Tabla2<uint8_t, 211, ColumnasAciertos>& aciertos)
{
    // For a hits table of 13 columns, hits run 0..12.
    constexpr int ultimo = static_cast<int>(ColumnasAciertos) - 1;
    for (int g = 1; g <= 210; ++g) {
        const QString lista = ListaIndicesXML(aciertos[g].data(), 0, ultimo);
        if (lista.isEmpty()) continue;
        w.Abrir(u"grupo"_s, {{u"numero"_s, QString::number(g)}});
        w.Vacio(u"numeros"_s, {{u"valores"_s, ListaIndicesXML(numeros[g].data(), 1, 90)}});
        w.Vacio(u"aciertos"_s, {{u"valores"_s, lista}});
        w.Cerrar();
    }
}

// --- related groups

bool TieneNumeros(const Tabla<uint8_t, 91>& fila)
{
    // Index 0 is not looked at; a row counts as used when any of the numbers 1..90 is flagged.
    for (int n = 1; n <= 90; ++n)
        if (fila[n] != 0) return true;
    return false;
}

void LeerGrupoRelacionado(const ElementoXML& e, Lectura& l)
{
    // Each of the 60 groups owns six consecutive subgroup rows after base: group 3 uses rows
    // 13..18.
    const auto g = Indice<int16_t>(e, u"numero", 1, 60, l);
    if (!g) return;
    const int base = (*g - 1) * 6;
    for (const auto& hijo : e.Hijos) {
        const QString n = hijo.NombreMayusculas();
        if (n == u"SUBGRUPOS"_s) {
            // Subgroups come back by their order, packed into the first free
            // slots as the related-groups window keeps them: one that yields
            // no number takes no slot.
            for (const auto& sub : hijo.Hijos) {
                // The subgroup is read into a scratch row first, so a subgroup with no valid
                // number does not use up a slot.
                Tabla<uint8_t, 91> leidos{};
                LeerListaBanderas(sub, leidos.data(), 1, 90, false, false, l, u"numeros");
                if (!TieneNumeros(leidos)) continue;
                // Picks the lowest k whose row has no numbers: rows already filled, including
                // those from earlier subgroups of this element, are skipped.
                int hueco = 0;
                for (int k = 1; k <= 6 && hueco == 0; ++k)
                    if (!TieneNumeros(l.a.SubgruposNumeros[base + k])) hueco = k;
                // All six rows are in use, so the subgroup is dropped with a failure.
                if (hueco == 0) {
                    l.Falla(TraducirMensaje(u"Más de seis subgrupos en el grupo %1"_s, u"FPRINCIPAL1306"_s).arg(QString::number(*g)));
                    continue;
                }
                auto& fila = l.a.SubgruposNumeros[base + hueco];
                // The slot's 90 flags are overwritten whole by the scratch row.
                for (int x = 1; x <= 90; ++x) fila[x] = leidos[x];
            }
        } else if (n == u"CONDICIONES"_s) {
            for (const auto& cond : hijo.Hijos) {
                // Children other than "aciertos" are passed over without a failure.
                if (cond.NombreMayusculas() != u"ACIERTOS"_s) continue;
                // bloque 1..6 is relative to the group and addresses row base + bloque.
                const auto b = Indice<int16_t>(cond, u"bloque", 1, 6, l);
                if (!b) continue;
                // Hits are flags 0..12 for that subgroup row.
                LeerListaBanderas(cond, l.a.SubgruposAciertos[base + *b].data(), 0, 12, false, false, l);
            }
        }
    }
}

// A group is written only when at least one of its six rows has numbers, and its "condiciones"
// element is then always written, even when it holds no hits.
void EscribirGruposRelacionados(EscritorXML& w, const AjustesFiltros& a)
{
    for (int g = 1; g <= 60; ++g) {
        const int base = (g - 1) * 6;
        bool enUso = false;
        for (int k = 1; k <= 6; ++k) enUso = enUso || TieneNumeros(a.SubgruposNumeros[base + k]);
        if (!enUso) continue;
        w.Abrir(u"grupo"_s, {{u"numero"_s, QString::number(g)}});
        w.Abrir(u"subgrupos"_s);
        for (int k = 1; k <= 6; ++k)
            if (TieneNumeros(a.SubgruposNumeros[base + k]))
                w.Vacio(u"subgrupo"_s, {{u"numero"_s, QString::number(base + k)},
                                        {u"numeros"_s, ListaIndicesXML(a.SubgruposNumeros[base + k].data(), 1, 90)}});
        w.Cerrar();
        w.Abrir(u"condiciones"_s);
        for (int k = 1; k <= 6; ++k) {
            // Hit blocks use the relative index k and are written only when their list is
            // non-empty.
            const QString lista = ListaIndicesXML(a.SubgruposAciertos[base + k].data(), 0, 12);
            if (!lista.isEmpty()) w.Vacio(u"aciertos"_s, {{u"bloque"_s, QString::number(k)}, {u"valores"_s, lista}});
        }
        w.Cerrar();
        w.Cerrar();
    }
}

// --- sums (filter 8) and sums by trios (filter 14): lists of intervals

template <std::size_t N>
void LeerIntervalos(const ElementoXML& e, Lectura& l, Tabla<int16_t, N>& minimo, Tabla<int16_t, N>& maximo,
                    bool pasarPorAltoMayores)
{
    // Entries 1..N-1 are in use; entry 0 is never read or written.
    constexpr int ultimo = static_cast<int>(N) - 1;
    for (const auto& intervalo : e.Hijos) {
        // An interval whose "numero" is missing or not an int16_t is skipped, with the failure
        // already recorded.
        const auto i = Valor<int16_t>(intervalo, u"numero", l);
        if (!i) continue;
        // With pasarPorAltoMayores a number above the last is skipped silently, while 0 or below
        // still fails. Without it, both fail.
        if (*i > ultimo && pasarPorAltoMayores) continue;
        if (*i < 1 || *i > ultimo) {
            l.Falla(TraducirMensaje(u"Intervalo fuera de rango %1 en %2"_s, u"FPRINCIPAL1307"_s).arg(QString::number(*i), Etiqueta(e)));
            continue;
        }
        // The range sits under the attribute "suma" and goes to minimo[i] and maximo[i].
        LeerRango(intervalo, u"suma", minimo[*i], maximo[*i], l);
    }
}

template <std::size_t N>
void EscribirIntervalos(EscritorXML& w, const QString& nombre, const Tabla<int16_t, N>& minimo,
                        const Tabla<int16_t, N>& maximo)
{
    // Every interval 1..N-1 is written, zero bounds included, so the reader sees the full table
    // back.
    w.Abrir(nombre);
    for (int i = 1; i < static_cast<int>(N); ++i)
        w.Vacio(u"intervalo"_s, {{u"numero"_s, QString::number(i)}, {u"suma"_s, Rango(minimo[i], maximo[i])}});
    w.Cerrar();
}

// --- bet groups (filter 12)

void LeerGrupoApuestas(const ElementoXML& e, Lectura& l)
{
    // Bet groups are numbered 1..10.
    const auto g = Indice<int16_t>(e, u"numero", 1, 10, l);
    if (!g) return;
    for (const auto& hijo : e.Hijos) {
        const QString n = hijo.NombreMayusculas();
        if (n == u"NOMBREFICHEROGRUPOSDEAPUESTAS"_s) {
            // The file name is stored as a std::string through toStdString, which gives UTF-8.
            if (const auto v = Atributo(hijo, u"valor", l)) l.a.FicheroGrupoApuestas[*g] = v->toStdString();
        } else if (n == u"NUMEROAPUESTASTOTALESGRUPOSDEAPUESTAS"_s) {
            // The file never holds the reference bets, so its count is not
            // trusted: the group has none until its bet file is loaded again.
            if (Valor<int32_t>(hijo, u"valor", l)) l.a.NumApuestasGrupo[*g] = 0;
        } else if (n == u"ACIERTOSMINIMOGRUPOSDEAPUESTAS"_s) {
            // Any int32_t is taken; no tighter bound is checked for the hit limits.
            if (const auto v = Valor<int32_t>(hijo, u"valor", l)) l.a.AciertosMinimoGrupo[*g] = *v;
        } else if (n == u"ACIERTOSMAXIMOGRUPOSDEAPUESTAS"_s) {
            if (const auto v = Valor<int32_t>(hijo, u"valor", l)) l.a.AciertosMaximoGrupo[*g] = *v;
        }
    }
}

void EscribirGruposApuestas(EscritorXML& w, const AjustesFiltros& a)
{
    // A group is written only when it names a bet file; the limits of a group without one are not
    // kept.
    for (int g = 1; g <= 10; ++g) {
        if (a.FicheroGrupoApuestas[g].empty()) continue;
        w.Abrir(u"grupo"_s, {{u"numero"_s, QString::number(g)}});
        w.Vacio(u"nombreFicheroGRUPOSdeAPUESTAS"_s, {{u"valor"_s, QString::fromStdString(a.FicheroGrupoApuestas[g])}});
        // The count is always written as "0", in line with the reader, which sets 0 whenever the
        // value parses.
        w.Vacio(u"numeroApuestasTotalesGRUPOSdeAPUESTAS"_s, {{u"valor"_s, u"0"_s}});
        w.Vacio(u"aciertosMinimoGRUPOSdeAPUESTAS"_s, {{u"valor"_s, QString::number(a.AciertosMinimoGrupo[g])}});
        w.Vacio(u"aciertosMaximoGRUPOSdeAPUESTAS"_s, {{u"valor"_s, QString::number(a.AciertosMaximoGrupo[g])}});
        w.Cerrar();
    }
}

// --- valuations (filter 13)

void LeerGrupoValoraciones(const ElementoXML& e, Lectura& l)
{
    // Valuation groups are numbered 1..10, and each has intervals 1..4.
    const auto g = Indice<int16_t>(e, u"numero", 1, 10, l);
    if (!g) return;
    for (const auto& hijo : e.Hijos) {
        const QString n = hijo.NombreMayusculas();
        if (n == u"INTERVALOS"_s) {
            for (const auto& intervalo : hijo.Hijos) {
                const auto i = Indice<int16_t>(intervalo, u"numero", 1, 4, l);
                // The bounds of each interval sit under "valores", not "suma".
                if (i) LeerRango(intervalo, u"valores", l.a.ValoracionMinima[*g][*i], l.a.ValoracionMaxima[*g][*i], l);
            }
        } else if (n == u"VALORACIONES"_s) {
            // Each group holds 49 valuations, stored from index 1.
            LeerVector(hijo, l.a.Valoraciones[*g].data(), 49, l);
        }
    }
}

void EscribirGruposValoraciones(EscritorXML& w, const AjustesFiltros& a)
{
    for (int g = 1; g <= 10; ++g) {
        bool enUso = false;
        // A group is written only when some interval bound is non-zero; valuations alone do not
        // make it written.
        for (int i = 1; i <= 4; ++i) enUso = enUso || a.ValoracionMinima[g][i] != 0 || a.ValoracionMaxima[g][i] != 0;
        if (!enUso) continue;
        w.Abrir(u"grupo"_s, {{u"numero"_s, QString::number(g)}});
        w.Abrir(u"intervalos"_s);
        for (int i = 1; i <= 4; ++i)
            w.Vacio(u"intervalo"_s, {{u"numero"_s, QString::number(i)},
                                     {u"valores"_s, Rango(a.ValoracionMinima[g][i], a.ValoracionMaxima[g][i])}});
        w.Cerrar();
        // The 49 valuations are written whole, zeros included.
        w.Vacio(u"valoraciones"_s, {{u"valores"_s, Vector(a.Valoraciones[g].data(), 49)}});
        w.Cerrar();
    }
}

// --- endings by digit (filter 9) and positions (filter 10): repeated elements with an id

void LeerTerminadosEn(const ElementoXML& e, Lectura& l)
{
    // Digits run 0..9, and each holds hit flags 0..12.
    const auto d = Indice<int16_t>(e, u"id", 0, 9, l);
    if (d) LeerListaBanderas(e, l.a.TerminadosEn[*d].data(), 0, 12, true, false, l);
}

void EscribirTerminadosEn(EscritorXML& w, const AjustesFiltros& a)
{
    // All ten digits are written even when their list is empty; on reading an empty list changes
    // nothing.
    for (int d = 0; d <= 9; ++d)
        w.Vacio(u"TerminadosEn"_s, {{u"id"_s, QString::number(d)}, {u"valores"_s, ListaIndicesXML(a.TerminadosEn[d].data(), 0, 12)}});
}

void LeerBola(const ElementoXML& e, Lectura& l)
{
    // Positions run 1..6, and each holds number flags 1..49.
    const auto p = Indice<int16_t>(e, u"id", 1, 6, l);
    if (p) LeerListaBanderas(e, l.a.PosicionesNumeros[*p].data(), 1, 49, true, false, l);
}

void EscribirBolas(EscritorXML& w, const AjustesFiltros& a)
{
    for (int p = 1; p <= 6; ++p)
        w.Vacio(u"Bola"_s, {{u"id"_s, QString::number(p)}, {u"valores"_s, ListaIndicesXML(a.PosicionesNumeros[p].data(), 1, 49)}});
}

// Each macro makes a lambda with no capture, which turns into the plain function pointer the field
// types hold; `a` is the lambda's own parameter.
#define BYTES(x) [](AjustesFiltros& a) -> uint8_t* { return x; }
#define ENT16(x) [](AjustesFiltros& a) -> int16_t* { return x; }
#define ENT32(x) [](AjustesFiltros& a) -> int32_t* { return x; }

// Built once, on first use, and shared by the reader, the writer and EtiquetaFiltroXML. Its order
// is the order filters and fields are written in.
const std::vector<Filtro>& TablaFiltros()
{
    static const std::vector<Filtro> tabla = {
        {FILTRO_ALTOSBAJOS, u"ALTOSBAJOS", u"BAJOS Y ALTOS",
         {CampoBanderas{u"Bajos", BYTES(a.AciertosBajos.data()), 0, 12, true, false},
          CampoBanderas{u"Altos", BYTES(a.AciertosAltos.data()), 0, 12, true, false}}},
        {FILTRO_DECENAS, u"DECENAS", u"DECENAS",
         {CampoBanderas{u"Decena0109", BYTES(a.Decena0109.data()), 0, 12, true, false},
          CampoBanderas{u"Decena1019", BYTES(a.Decena1019.data()), 0, 12, true, false},
          CampoBanderas{u"Decena2029", BYTES(a.Decena2029.data()), 0, 12, true, false},
          CampoBanderas{u"Decena3039", BYTES(a.Decena3039.data()), 0, 12, true, false},
          CampoBanderas{u"Decena4049", BYTES(a.Decena4049.data()), 0, 12, true, false},
          CampoVector{u"FigurasDecenas", BYTES(a.FigurasDecenas.data()), 10}}},
        {FILTRO_DISTANCIAS, u"DISTANCIAS", u"DISTANCIAS",
         {CampoValor16{u"Distancia12Minima", ENT16(&a.Distancia12Minima)},
          CampoValor16{u"Distancia12Maxima", ENT16(&a.Distancia12Maxima)},
          CampoValor16{u"Distancia23Minima", ENT16(&a.Distancia23Minima)},
          CampoValor16{u"Distancia23Maxima", ENT16(&a.Distancia23Maxima)},
          CampoValor16{u"Distancia34Minima", ENT16(&a.Distancia34Minima)},
          CampoValor16{u"Distancia34Maxima", ENT16(&a.Distancia34Maxima)},
          CampoValor16{u"Distancia45Minima", ENT16(&a.Distancia45Minima)},
          CampoValor16{u"Distancia45Maxima", ENT16(&a.Distancia45Maxima)},
          CampoValor16{u"Distancia56Minima", ENT16(&a.Distancia56Minima)},
          CampoValor16{u"Distancia56Maxima", ENT16(&a.Distancia56Maxima)},
          CampoValor16{u"Distancia16Minima", ENT16(&a.Distancia16Minima)},
          CampoValor16{u"Distancia16Maxima", ENT16(&a.Distancia16Maxima)},
          CampoValor16{u"DistanciasOrdenadas", ENT16(&a.DistanciasOrdenadas)},
          CampoRango16{u"SumaDistancias", ENT16(&a.SumaDistanciasMinima), ENT16(&a.SumaDistanciasMaxima)}}},
        {FILTRO_GRUPOS, u"GRUPOS", u"GRUPOS DE NUMEROS",
         {CampoPropio{u"grupo",
                      [](const ElementoXML& e, Lectura& l) {
                          // Number groups and groups between limits share one reader and differ
                          // only in the member tables passed.
                          LeerGrupoNumeros(e, l, &AjustesFiltros::GruposNumeros, &AjustesFiltros::GruposAciertos);
                      },
                      [](EscritorXML& w, const AjustesFiltros& a) { EscribirGruposNumeros(w, a.GruposNumeros, a.GruposAciertos); }}}},
        {FILTRO_GRUPOSRELACIONADOS, u"GRUPOSRELACIONADOS", u"GRUPOSRELACIONADOS",
         {CampoPropio{u"grupo", LeerGrupoRelacionado, EscribirGruposRelacionados}}},
        {FILTRO_PARESIMPARES, u"PARESIMPARES", u"PARES E IMPARES",
         {CampoBanderas{u"ParesActivos", BYTES(a.ParesActivos.data()), 0, 12, true, false}}},
        {FILTRO_SEGUIDOS, u"SEGUIDOS", u"SEGUIDOS",
         {CampoBanderas{u"NumerosSeguidos", BYTES(a.NumerosSeguidos.data()), 1, 12, true, true},
          CampoVector{u"FigurasSeguidos", BYTES(a.FigurasSeguidos.data()), 11}}},
        {FILTRO_SUMAS, u"SUMAS", u"SUMAS",
         {CampoPropio{u"intervalos",
                      [](const ElementoXML& e, Lectura& l) { LeerIntervalos(e, l, l.a.SumaMinima, l.a.SumaMaxima, true); },
                      [](EscritorXML& w, const AjustesFiltros& a) { EscribirIntervalos(w, u"intervalos"_s, a.SumaMinima, a.SumaMaxima); }}}},
        {FILTRO_TERMINACIONES, u"TERMINACIONES", u"TERMINACIONES",
         {CampoPropio{u"TerminadosEn", LeerTerminadosEn, EscribirTerminadosEn},
          CampoRangoBytes{u"SumaTerminaciones", BYTES(&a.SumaTerminacionesMinima), BYTES(&a.SumaTerminacionesMaxima)},
          CampoVector{u"FigurasTerminaciones", BYTES(a.FigurasTerminaciones.data()), 10}}},
        {FILTRO_POSICIONES, u"POSICIONES", u"POSICIONES", {CampoPropio{u"Bola", LeerBola, EscribirBolas}}},
        {FILTRO_HOMOLOGOS, u"HOMOLOGOS", u"HOMOLOGOS",
         {CampoBanderas{u"HomologosAcertados", BYTES(a.HomologosAcertados.data()), 1, 6, true, true}}},
        {FILTRO_GRUPOSDEAPUESTAS, u"GRUPOSDEAPUESTAS", u"GRUPOSDEAPUESTAS",
         {CampoPropio{u"grupo", LeerGrupoApuestas, EscribirGruposApuestas}}},
        {FILTRO_VALORACIONES, u"VALORACIONES", u"VALORACIONES",
         {CampoPropio{u"grupo", LeerGrupoValoraciones, EscribirGruposValoraciones}}},
        {FILTRO_SUMASPORTRIOS, u"SUMASPORTRIOS", u"SUMASPORTRIOS",
         {CampoPropio{u"intervalosT1",
                      [](const ElementoXML& e, Lectura& l) { LeerIntervalos(e, l, l.a.SumaTrio1Minima, l.a.SumaTrio1Maxima, false); },
                      [](EscritorXML& w, const AjustesFiltros& a) { EscribirIntervalos(w, u"intervalosT1"_s, a.SumaTrio1Minima, a.SumaTrio1Maxima); }},
          CampoPropio{u"intervalosT2",
                      [](const ElementoXML& e, Lectura& l) { LeerIntervalos(e, l, l.a.SumaTrio2Minima, l.a.SumaTrio2Maxima, false); },
                      [](EscritorXML& w, const AjustesFiltros& a) { EscribirIntervalos(w, u"intervalosT2"_s, a.SumaTrio2Minima, a.SumaTrio2Maxima); }}}},
        {FILTRO_COLINDANTES, u"COLINDANTES", u"COLINDANTES",
         {CampoBanderas{u"ColindantesAcertados", BYTES(a.ColindantesAcertados.data()), 0, 6, true, false}}},
        {FILTRO_GRUPOSENTRELIMITES, u"GRUPOSENTRELIMITES", u"GRUPOS ENTRE LIMITES",
         {CampoPropio{u"grupo",
                      [](const ElementoXML& e, Lectura& l) {
                          // Same reader as the number groups, pointed at the limits tables.
                          LeerGrupoNumeros(e, l, &AjustesFiltros::LimitesNumeros, &AjustesFiltros::LimitesAciertos);
                      },
                      [](EscritorXML& w, const AjustesFiltros& a) { EscribirGruposNumeros(w, a.LimitesNumeros, a.LimitesAciertos); }},
          // The limits count groups: a value beyond 0..210 could never be met
          // (every bet removed) and the window cannot show it.
          CampoValor32{u"aciertosMinimoGRUPOSENTRELIMITES", ENT32(&a.AciertosMinimoLimites), 0, 210},
          CampoValor32{u"aciertosMaximoGRUPOSENTRELIMITES", ENT32(&a.AciertosMaximoLimites), 0, 210}}},
    };
    // A reference to the static table; its filters and fields live as long as the program.
    return tabla;
}

#undef BYTES
#undef ENT16
#undef ENT32

// Merges the lambdas given into one object with every operator(), so std::visit picks the one for
// each alternative.
template <class... F> struct Visitante : F... { using F::operator()...; };
// Lets Visitante{...} deduce its bases from the lambdas.
template <class... F> Visitante(F...) -> Visitante<F...>;

QString NombreCampo(const Campo& c)
{
    // Every field type has a nombre, so one generic lambda serves all the alternatives.
    return std::visit([](const auto& x) { return QString::fromUtf16(x.nombre); }, c);
}

// Sends the child element to the reader of the field's kind. Single values are read from "valor"
// and ranges from "suma".
void LeerCampo(const Campo& campo, const ElementoXML& e, Lectura& l)
{
    // The accessors need the settings by reference, and those are the ones held in the Lectura.
    AjustesFiltros& a = l.a;
    std::visit(Visitante{
                   [&](const CampoBanderas& c) { LeerListaBanderas(e, c.datos(a), c.desde, c.hasta, c.blancosVacio, c.soloPositivos, l); },
                   [&](const CampoVector& c) { LeerVector(e, c.datos(a), c.largo, l); },
                   [&](const CampoValor16& c) { if (const auto v = Valor<int16_t>(e, u"valor", l)) *c.datos(a) = *v; },
                   [&](const CampoValor32& c) { if (const auto v = Indice<int32_t>(e, u"valor", c.desde, c.hasta, l)) *c.datos(a) = *v; },
                   [&](const CampoRango16& c) { LeerRango(e, u"suma", *c.minimo(a), *c.maximo(a), l); },
                   [&](const CampoRangoBytes& c) { LeerRango(e, u"suma", *c.minimo(a), *c.maximo(a), l); },
                   [&](const CampoPropio& c) { c.leer(e, l); },
               },
               campo);
}

// The writing twin of LeerCampo: each kind writes one empty element named after the field, except
// CampoPropio, which writes what it likes.
void EscribirCampo(const Campo& campo, EscritorXML& w, const AjustesFiltros& a)
{
    // Only to call the accessors; nothing is written through m.
    AjustesFiltros& m = Mutable(a);
    // The name is taken as written in the table, including its capitals, as the reader compares
    // names in capitals.
    const QString nombre = NombreCampo(campo);
    std::visit(Visitante{
                   [&](const CampoBanderas& c) { w.Vacio(nombre, {{u"valores"_s, ListaIndicesXML(c.datos(m), c.desde, c.hasta)}}); },
                   [&](const CampoVector& c) { w.Vacio(nombre, {{u"valores"_s, Vector(c.datos(m), c.largo)}}); },
                   [&](const CampoValor16& c) { w.Vacio(nombre, {{u"valor"_s, QString::number(*c.datos(m))}}); },
                   [&](const CampoValor32& c) { w.Vacio(nombre, {{u"valor"_s, QString::number(*c.datos(m))}}); },
                   [&](const CampoRango16& c) { w.Vacio(nombre, {{u"suma"_s, Rango(*c.minimo(m), *c.maximo(m))}}); },
                   [&](const CampoRangoBytes& c) { w.Vacio(nombre, {{u"suma"_s, Rango(*c.minimo(m), *c.maximo(m))}}); },
                   [&](const CampoPropio& c) { c.escribir(w, a); },
               },
               campo);
}

} // namespace

// A plain search of the table; an index no filter has gives an empty string.
QString EtiquetaFiltroXML(int filtro)
{
    for (const auto& f : TablaFiltros())
        if (f.indice == filtro) return QString::fromUtf16(f.etiqueta);
    return {};
}

// Every filter in the table is written, active or not, with its flag as a number in "activado".
void EscribirFiltrosXML(EscritorXML& w, const AjustesFiltros& a)
{
    w.Abrir(u"Filtros"_s);
    for (const auto& f : TablaFiltros()) {
        // "nombre" is written as the key, in capitals, which the reader matches after turning it
        // to capitals.
        w.Abrir(u"Filtro"_s, {{u"nombre"_s, QString::fromUtf16(f.clave)}, {u"activado"_s, QString::number(a.FiltroActivo[f.indice])}});
        for (const auto& c : f.campos) EscribirCampo(c, w, a);
        w.Cerrar();
    }
    w.Cerrar();
}

// Filters and fields are looked up by name, so their order in the file does not matter, and
// whatever the file does not mention keeps its value in `ajustes`.
void LeerFiltrosXML(const ElementoXML& filtros, AjustesFiltros& ajustes, QString& errores)
{
    const auto& tabla = TablaFiltros();
    for (const auto& nodo : filtros.Hijos) {
        const auto nombre = nodo.Atributo(u"nombre");
        // A node without "nombre" is passed over without a failure.
        if (!nombre) continue;
        // Matching in capitals makes the names case-blind: "sumas" finds "SUMAS".
        const QString clave = nombre->toUpper();
        const Filtro* filtro = nullptr;
        // The search runs to the end without stopping early; the keys in the table are all
        // distinct, so at most one filter matches.
        for (const auto& f : tabla)
            if (clave == QStringView(f.clave)) filtro = &f;
        // Filter names not in the table are ignored without a failure.
        if (!filtro) continue;

        // A fresh Lectura for each filter, so each filter reports only its own last failure.
        Lectura l{ajustes, {}};
        // The flag must fit a uint8_t. If it is missing or invalid, a failure is recorded but the
        // filter's fields are still read.
        if (const auto activado = Valor<uint8_t>(nodo, u"activado", l)) ajustes.FiltroActivo[filtro->indice] = *activado;
        for (const auto& hijo : nodo.Hijos) {
            const QString n = hijo.NombreMayusculas();
            // The first field whose name matches in capitals takes the child. Children that match
            // no field are passed over without a failure.
            for (const auto& c : filtro->campos)
                if (NombreCampo(c).toUpper() == n) {
                    LeerCampo(c, hijo, l);
                    break;
                }
        }
        // Called for every filter that was found, whether or not its reading failed.
        AnotarErrorXML(errores, l.fallo, QString::fromUtf16(filtro->etiqueta));
    }
}

} // namespace zephalin
