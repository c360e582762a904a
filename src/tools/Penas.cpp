/*
 * Converts a syndicate between its window form and its file, and builds the plain text of its
 * base. TextoQuinielaBase lays the marked numbers and the visible extras out in fixed
 * four-character cells. The amount, participation and number-list helpers turn window text into
 * values and back. TextoFicheroPena writes every part of a DatosPena to XML, using defaults for
 * the parts it lacks. LeerTextoPena and LeerFicheroPena parse the XML, and Analizar hands each
 * PENIA element to LectorPena, which fills one DatosPena and stops at the first refusal with a
 * Spanish reason. Multi-line texts hold LF in memory and CR LF in the file.
 */
#include "tools/Penas.h"

#include "basefile/DocumentoXML.h"
#include "core/LeerEntero.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

namespace {

// Line break used both in the base text and in the texts the file keeps.
const QString CRLF = u"\r\n"_s;

// A cell of four characters: " n  " left-aligned after one blank, or " -- ".
QString Celda(bool marcado, int valor, bool dosCifras)
{
    if (!marcado) return u" -- "_s;
    // Two digits only when asked: 7 gives " 7  " without them and " 07 " with them. Numbers up to
    // 90 keep every cell four characters wide.
    const QString n = dosCifras ? QString::number(valor).rightJustified(2, u'0') : QString::number(valor);
    return u" "_s + n.leftJustified(2, u' ') + u" "_s;
}

} // namespace

QString TextoQuinielaBase(const DatosPrincipalPena& p)
{
    // Index 0 stays unused so a number indexes its own flag; numbers outside 1..90 are ignored.
    std::array<bool, 91> marcado{};
    for (int n : p.Numeros)
        if (n >= 1 && n <= 90) marcado[static_cast<std::size_t>(n)] = true;
    QString t = u"Números"_s + CRLF;
    // Ten rows, with numbers running down the columns: row r holds r+1, r+11, r+21... below
    // NumerosSeleccionables. With 49 selectable, row 0 is 1, 11, 21, 31, 41 and row 9 is 10, 20,
    // 30, 40.
    for (int r = 0; r < 10; ++r) {
        for (int indice = r; indice < 90 && indice < p.NumerosSeleccionables; indice += 10)
            t += Celda(marcado[static_cast<std::size_t>(indice + 1)], indice + 1, false);
        t += CRLF;
    }
    if (p.ConExtras) {
        t += CRLF + p.TituloExtras + u" ("_s + p.TipoExtras + u")"_s + CRLF;
        // Extras 0..19, hidden ones leaving no cell. The break after extra 9 splits them into two
        // lines and is written even when extra 9 is hidden.
        for (int i = 0; i < 20; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (p.ExtraVisible[k]) t += Celda(p.ExtraSeleccionado[k], i, true);
            if (i == 9) t += CRLF;
        }
    }
    return t;
}

std::optional<double> LeerImporte(const QString& texto, const QLocale& local)
{
    bool ok = false;
    // Surrounding blanks are trimmed first; infinities and NaN are refused even when the locale
    // parses them.
    const double v = local.toDouble(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString EscribirImporte(double valor, const QLocale& local)
{
    QLocale sinGrupos = local;
    // Without group separators and with up to 15 significant digits, trailing zeros dropped:
    // 1234.5 becomes "1234,5" under a comma-decimal locale, not "1.234,5".
    sinGrupos.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    return sinGrupos.toString(valor, 'g', 15);
}

std::optional<int64_t> LeerParticipaciones(const QString& texto)
{
    const QString t = texto.trimmed();
    // Only digits get through, so signs, inner blanks and separators are refused before EnteroXML
    // checks the range 0..MAX_PARTICIPACIONES.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return EnteroXML(t, 0, MAX_PARTICIPACIONES);
}

QString EscribirNumerosPena(const std::vector<int>& numeros)
{
    // Comma-joined without spaces: {3, 17, 42} gives "3,17,42". An empty list gives an empty
    // string, which LeerNumerosPena reads back as an empty list.
    QStringList partes;
    for (int n : numeros) partes.append(QString::number(n));
    return partes.join(u',');
}

std::optional<std::vector<int>> LeerNumerosPena(const QString& texto)
{
    std::vector<int> numeros;
    // Blank text is a valid empty list, not a refusal.
    if (texto.trimmed().isEmpty()) return numeros;
    const auto partes = QStringView(texto).split(u',');
    // More than 360 parts are refused before any is parsed; within that count, repeats are
    // accepted and merged below.
    if (partes.size() > 90 * 4) return std::nullopt;
    for (const auto& parte : partes) {
        const auto n = EnteroXML(parte, 1, 90);
        if (!n) return std::nullopt;
        numeros.push_back(static_cast<int>(*n));
    }
    // Sorted and deduplicated, so "5,3,5" yields {3, 5}.
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    return numeros;
}

QString RecortarBlancos(const QString& texto)
{
    // Only spaces are trimmed: tabs and the CR LF at the ends of a multi-line text stay.
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ') ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ') --fin;
    return texto.mid(inicio, fin - inicio);
}

namespace {

// The window's texts hold LF; the file keeps CR LF, as the texts always had.
QString ConCrLf(const QString& texto)
{
    QString t = texto;
    // The order matters. CR LF becomes LF first so it is not doubled, then a lone CR becomes LF,
    // then every LF becomes CR LF: "a\r\nb\rc" gives "a\r\nb\r\nc".
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    t.replace(u"\n"_s, CRLF);
    return t;
}

QString ConLf(const QString& texto)
{
    QString t = texto;
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    return t;
}

} // namespace

QString TextoFicheroPena(const DatosPena& d, const QDateTime& momento)
{
    EscritorXML x(momento);
    x.Abrir(u"Penia"_s, {{u"tipo"_s, u"Primitiva"_s}});
    x.Vacio(u"Nombre"_s, {{u"valor"_s, RecortarBlancos(d.Nombre.value_or(QString()))}});
    x.Vacio(u"Imagen"_s, {{u"ruta"_s, RecortarBlancos(d.Imagen.value_or(QString()))}});
    // A part the data lacks is written from its default, so every element appears in the file.
    const DatosPena::Combinacion c = d.Combinacion_.value_or(DatosPena::Combinacion{});
    x.Vacio(u"Combinacion"_s, {{u"Numeros"_s, c.Descripcion},
                                {u"apuestas"_s, RecortarBlancos(c.Apuestas)},
                                {u"precio"_s, RecortarBlancos(c.Precio)},
                                {u"NumerosMarcados"_s, EscribirNumerosPena(c.Numeros.value_or(std::vector<int>{}))}});
    const DatosPena::Participaciones p = d.Participaciones_.value_or(DatosPena::Participaciones{});
    x.Vacio(u"Participaciones"_s, {{u"numeroTotal"_s, RecortarBlancos(p.NumeroTotal)},
                                   {u"JugadoPorParticipacion"_s, RecortarBlancos(p.Jugado.value_or(QString()))},
                                   {u"ComisionPorParticipacion"_s, RecortarBlancos(p.Comision.value_or(QString()))}});
    x.AbrirLista(u"Participantes"_s);
    const QStringList participantes = d.Participantes.value_or(QStringList{});
    // Participants are numbered from 1 in list order.
    for (qsizetype i = 0; i < participantes.size(); ++i)
        x.Vacio(u"participante"_s, {{u"numero"_s, QString::number(i + 1)}, {u"nombre"_s, participantes[i]}});
    x.Cerrar();
    // Any stored value outside 0..1 is clamped to the nearest end, so the index into
    // FONDOS_PARTICIPACION stays within 0..1; reading accepts only 0 and 1 as well.
    const int fondo = std::clamp(d.Fondo.value_or(0), 0, 1);
    x.Vacio(u"FondoParticipacion"_s, {{u"id"_s, QString::number(fondo)}, {u"descripcion"_s, FONDOS_PARTICIPACION[fondo]}});
    // Converted to CR LF before trimming, so only spaces are removed from the ends.
    x.Vacio(u"Base"_s, {{u"texto"_s, RecortarBlancos(ConCrLf(d.Base.value_or(QString())))}});
    x.Vacio(u"OtrosDatos"_s, {{u"texto"_s, RecortarBlancos(ConCrLf(d.OtrosDatos.value_or(QString())))}});
    x.Vacio(u"Pie"_s, {{u"texto"_s, RecortarBlancos(ConCrLf(d.Pie.value_or(QString())))}});
    x.Cerrar();
    return x.Terminar();
}

namespace {

// One element of the syndicate read into `d`, or the reason it is refused.
class LectorPena {
public:
    explicit LectorPena(const QLocale& local) : local_(local) {}

    // Children are taken in file order. Unknown names are skipped, and a repeated element
    // overwrites the earlier value. On the first refusal it returns false with `error` set, while
    // `d` keeps whatever the earlier children filled.
    bool Leer(const ElementoXML& penia, DatosPena& d)
    {
        for (const auto& hijo : penia.Hijos) {
            // Element names are compared in upper case, so their case in the file does not matter.
            const QString nombre = hijo.NombreMayusculas();
            if (nombre == u"NOMBRE"_s) {
                const auto v = Texto(hijo, u"valor", LARGO_NOMBRE_PENA);
                if (!v) return false;
                d.Nombre = *v;
            } else if (nombre == u"IMAGEN"_s) {
                const auto v = Texto(hijo, u"ruta", -1);
                if (!v) return false;
                d.Imagen = *v;
            } else if (nombre == u"COMBINACION"_s) {
                DatosPena::Combinacion c;
                const auto desc = Texto(hijo, u"Numeros", LARGO_COMBINACION);
                const auto apuestas = Texto(hijo, u"apuestas", LARGO_APUESTAS);
                // The price is required, so when accepted its inner value is present and the
                // double dereference below holds.
                const auto precio = Importe(hijo, u"precio", true);
                if (!desc || !apuestas || !precio) return false;
                // Digits only; an empty count passes.
                if (!std::all_of(apuestas->begin(), apuestas->end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
                    return Fallo(u"el número de apuestas \""_s + *apuestas + u"\" no es un número entero"_s);
                c.Descripcion = *desc;
                c.Apuestas = *apuestas;
                c.Precio = **precio;
                // NumerosMarcados is optional: without it c.Numeros stays unset, unlike an empty
                // list.
                if (const auto marcados = hijo.Atributo(u"NumerosMarcados")) {
                    c.Numeros = LeerNumerosPena(*marcados);
                    if (!c.Numeros) return Fallo(u"la lista de números de la peña no es válida"_s);
                }
                d.Combinacion_ = std::move(c);
            } else if (nombre == u"PARTICIPACIONES"_s) {
                DatosPena::Participaciones p;
                const auto total = Texto(hijo, u"numeroTotal", LARGO_PARTICIPACIONES);
                if (!total) return false;
                // An empty total is accepted; any other must be digits within MAX_PARTICIPACIONES.
                if (!total->isEmpty() && !LeerParticipaciones(*total))
                    return Fallo(u"el número de participaciones \""_s + *total + u"\" no es válido (como mucho "_s
                                 + u"2.147.483.647"_s + u")"_s);
                const auto jugado = Importe(hijo, u"JugadoPorParticipacion", false);
                const auto comision = Importe(hijo, u"ComisionPorParticipacion", false);
                if (!jugado || !comision) return false;
                p.NumeroTotal = *total;
                p.Jugado = *jugado;
                p.Comision = *comision;
                d.Participaciones_ = std::move(p);
            } else if (nombre == u"PARTICIPANTES"_s) {
                QStringList lista;
                for (const auto& participante : hijo.Hijos) {
                    // Every child counts toward the limit whatever its name, and the check comes
                    // before appending, so exactly MAX_PARTICIPANTES names are allowed.
                    if (lista.size() >= MAX_PARTICIPANTES)
                        return Fallo(u"el fichero tiene más de 10.000 participantes"_s);
                    const auto v = Texto(participante, u"nombre", -1);
                    if (!v) return false;
                    lista.append(*v);
                }
                d.Participantes = std::move(lista);
            } else if (nombre == u"FONDOPARTICIPACION"_s) {
                const auto id = hijo.Atributo(u"id");
                if (!id) return Falta(hijo, u"id");
                // Only 0 and 1 are valid ids.
                const auto n = EnteroXML(*id, 0, 1);
                if (!n) return Fallo(u"el fondo de participación \""_s + *id + u"\" no existe"_s);
                d.Fondo = static_cast<int>(*n);
            } else if (nombre == u"BASE"_s || nombre == u"OTROSDATOS"_s || nombre == u"PIE"_s) {
                const auto v = Texto(hijo, u"texto", -1);
                if (!v) return false;
                // The three texts share one branch, and the name picks the field that receives the
                // text.
                auto& destino = nombre == u"BASE"_s ? d.Base : nombre == u"PIE"_s ? d.Pie : d.OtrosDatos;
                // The file's CR LF and lone CR become LF for the window.
                destino = ConLf(*v);
            }
        }
        return true;
    }

    // The reason for the last refusal, which Analizar returns as the read's error.
    QString error;

private:
    bool Fallo(const QString& motivo)
    {
        error = motivo;
        return false;
    }
    bool Falta(const ElementoXML& e, QStringView atributo)
    {
        return Fallo(u"falta el atributo "_s + atributo.toString() + u" de "_s + e.Nombre);
    }
    // An attribute that must be there and fit its box (`largo` < 0: any length).
    std::optional<QString> Texto(const ElementoXML& e, QStringView atributo, int largo)
    {
        const auto v = e.Atributo(atributo);
        if (!v) {
            Falta(e, atributo);
            return std::nullopt;
        }
        // A negative `largo` skips the length check; any other limit is counted in UTF-16 units.
        if (largo >= 0 && v->size() > largo) {
            Fallo(u"el valor de "_s + atributo.toString() + u" tiene más de "_s + QString::number(largo) + u" caracteres"_s);
            return std::nullopt;
        }
        return v;
    }
    // An amount (empty allowed). Outer nullopt: refused; inner nullopt: absent
    // and optional.
    std::optional<std::optional<QString>> Importe(const ElementoXML& e, QStringView atributo, bool obligatorio)
    {
        const auto v = e.Atributo(atributo);
        if (!v) {
            if (obligatorio) {
                Falta(e, atributo);
                return std::nullopt;
            }
            return std::optional<QString>{};
        }
        // The length is checked on the raw text, blanks included, before any parse.
        if (v->size() > LARGO_IMPORTE) {
            Fallo(u"el valor de "_s + atributo.toString() + u" tiene más de "_s + QString::number(LARGO_IMPORTE)
                  + u" caracteres"_s);
            return std::nullopt;
        }
        // A blank amount is accepted, and any other must parse in this machine's locale. The
        // original text is kept, not the parsed number.
        if (!v->trimmed().isEmpty() && !LeerImporte(*v, local_)) {
            Fallo(u"el importe \""_s + *v + u"\" de "_s + atributo.toString() + u" no es un número en el formato de este equipo"_s);
            return std::nullopt;
        }
        return std::optional<QString>{*v};
    }

    QLocale local_;
};

// An XML error passes through as is. Every PENIA element at any depth is read into the same `d`,
// so later ones overwrite earlier fields. Once one is refused, the rest are skipped.
LecturaPena Analizar(const LecturaXML& xml, const QLocale& local)
{
    LecturaPena r;
    if (!xml.Correcta()) {
        r.Error = xml.Error;
        return r;
    }
    DatosPena d;
    bool hayPena = false;
    LectorPena lector(local);
    bool correcto = true;
    RecorrerNodosXML(*xml.Raiz, [&](const ElementoXML& e, const QString& nombre) {
        if (!correcto || nombre != u"PENIA"_s) return;
        hayPena = true;
        correcto = lector.Leer(e, d);
    });
    if (!correcto) {
        r.Error = lector.error;
        return r;
    }
    // A well-formed file with no PENIA element is still refused.
    if (!hayPena) {
        r.Error = u"el fichero no contiene los datos de una peña"_s;
        return r;
    }
    r.Datos = std::move(d);
    return r;
}

} // namespace

// The syndicate window is Spanish in every language: so is the reader's
// reason for a file it refuses.
LecturaPena LeerTextoPena(const QByteArray& bytes, const QLocale& local)
{
    return Analizar(LeerTextoXML(bytes, u"Spanish"_s), local);
}

LecturaPena LeerFicheroPena(const QString& ruta, const QLocale& local)
{
    return Analizar(LeerFicheroXML(ruta, u"Spanish"_s), local);
}

} // namespace zephalin
