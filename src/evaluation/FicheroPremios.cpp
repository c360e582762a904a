// The prizes file goes through the shared XML layer: the writer escapes
// every value (a jackpot text with "&" or an apostrophe stays well formed),
// the reader walks to the wrapper's third level, matches element names in
// capitals and attribute names exactly, and checks every value before
// anything is handed back, so a damaged file changes nothing in the window.
#include "evaluation/FicheroPremios.h"

#include "basefile/DocumentoXML.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

namespace {

// Index i here matches index i of Acertantes, Premios and HayFila (6, 5+C, 5, 4, 3). The names are
// written as they stand and compared upper-cased when read.
const char* const CATEGORIAS[5] = {"Premios_De6", "Premios_De5C", "Premios_De5", "Premios_De4", "Premios_De3"};
// The only values the dia attribute may take; "--" is also the default of SorteoPremios::Dia.
const QStringList DIAS = {u"--"_s, u"L"_s, u"M"_s, u"X"_s, u"J"_s, u"V"_s, u"S"_s, u"D"_s};

// A draw read before any of its elements: no row and no combination yet.
SorteoPremios SinFilas()
{
    // With every flag false, the first Sorteo read marks only the rows and combination it actually
    // holds, so the window keeps what it showed for the rest.
    SorteoPremios s;
    s.HayFila.fill(false);
    s.HayCombinacion = false;
    return s;
}

QString Falta(const QString& elemento, const char* atributo)
{
    return u"falta el atributo "_s + QLatin1String(atributo) + u" de "_s + elemento;
}

} // namespace

std::optional<QDate> LeerFechaSorteo(const QString& texto)
{
    // The text is trimmed first, so surrounding spaces are accepted. Anything other than exactly
    // two "/" separators is refused.
    const QStringList partes = texto.trimmed().split(u'/');
    if (partes.size() != 3) return std::nullopt;
    const auto dia = EnteroXML(partes[0], 1, 31), mes = EnteroXML(partes[1], 1, 12), anio = EnteroXML(partes[2], 1, 9999);
    // Day and month are limited to two characters, but the year is only range-checked. QDate then
    // refuses impossible days, for example day 31 of month 2.
    if (!dia || !mes || !anio || partes[0].size() > 2 || partes[1].size() > 2) return std::nullopt;
    const QDate fecha(static_cast<int>(*anio), static_cast<int>(*mes), static_cast<int>(*dia));
    if (!fecha.isValid()) return std::nullopt;
    return fecha;
}

QString TextoFicheroPremios(const SorteoPremios& s, const QDateTime& momento)
{
    EscritorXML x(momento);
    x.Abrir(u"Sorteos"_s);
    // An invalid date is written as an empty fecha attribute, which LeerFechaSorteo refuses when
    // the file is read back.
    const QString fecha = s.Fecha.isValid() ? s.Fecha.toString(u"dd/MM/yyyy"_s) : QString();
    // The idSorteo attribute is written only when there is an id. This is why the two branches
    // differ only by that pair.
    if (s.IdSorteo.isEmpty())
        x.Abrir(u"Sorteo"_s, {{u"idTipojuego"_s, QString::number(s.IdTipoJuego)}, {u"TipoJuego"_s, s.TipoJuego},
                              {u"fecha"_s, fecha}, {u"dia"_s, s.Dia}, {u"recaudacion"_s, s.Recaudacion}, {u"bote"_s, s.Bote}});
    else
        x.Abrir(u"Sorteo"_s, {{u"idTipojuego"_s, QString::number(s.IdTipoJuego)}, {u"TipoJuego"_s, s.TipoJuego},
                              {u"fecha"_s, fecha}, {u"dia"_s, s.Dia}, {u"recaudacion"_s, s.Recaudacion}, {u"bote"_s, s.Bote},
                              {u"idSorteo"_s, s.IdSorteo}});
    // The combination and all six prize rows are always written, whatever HayFila and
    // HayCombinacion say.
    x.Vacio(u"NumerosGanadores"_s, {{u"valor"_s, s.CombinacionGanadora}});
    x.Vacio(u"Premios_De6R"_s, {{u"numeroPremios"_s, s.Acertantes6R}, {u"euros"_s, s.Importe6R}});
    for (std::size_t i = 0; i < 5; ++i)
        x.Vacio(QLatin1String(CATEGORIAS[i]), {{u"numeroPremios"_s, s.Acertantes[i]}, {u"euros"_s, s.Premios[i]}});
    // The first call closes Sorteo and the second closes Sorteos.
    x.Cerrar();
    x.Cerrar();
    return x.Terminar();
}

namespace {

LecturaPremios DesdeDocumento(const LecturaXML& doc)
{
    LecturaPremios r;
    if (!doc.Correcta()) {
        r.Error = doc.Error;
        return r;
    }
    std::optional<SorteoPremios> leido;
    RecorrerNodosXML(*doc.Raiz, [&](const ElementoXML& nodo, const QString& nombre) {
        // Once an error is set, every later call of the visitor returns at once, so the first
        // fault is the one reported.
        if (!r.Error.isEmpty() || nombre != u"SORTEOS"_s) return;
        for (const ElementoXML& e : nodo.Hijos) {
            if (!r.Error.isEmpty()) return;
            if (e.NombreMayusculas() != u"SORTEO"_s) continue;
            // A later Sorteo sets only what it holds over the one before it.
            SorteoPremios s = leido.value_or(SinFilas());
            const auto id = e.Atributo(u"idTipojuego");
            const auto fecha = e.Atributo(u"fecha");
            const auto dia = e.Atributo(u"dia");
            const auto recaudacion = e.Atributo(u"recaudacion");
            const auto bote = e.Atributo(u"bote");
            // All five attributes are required. The reported one is the first missing in the order
            // idTipojuego, fecha, dia, recaudacion, bote.
            if (!id || !fecha || !dia || !recaudacion || !bote) {
                r.Error = Falta(e.Nombre, !id ? "idTipojuego" : !fecha ? "fecha" : !dia ? "dia" : !recaudacion ? "recaudacion" : "bote");
                return;
            }
            const auto tipo = EnteroXML(*id, 0, 1);
            if (!tipo) {
                r.Error = u"idTipojuego no es 0 ni 1: "_s + *id;
                return;
            }
            const auto f = LeerFechaSorteo(*fecha);
            if (!f) {
                r.Error = u"la fecha no es una fecha: "_s + *fecha;
                return;
            }
            if (!DIAS.contains(*dia)) {
                r.Error = u"día de la semana desconocido: "_s + *dia;
                return;
            }
            s.IdTipoJuego = static_cast<int>(*tipo);
            // TipoJuego is optional and defaults from the game id. Unlike the rows, the attributes
            // are always overwritten, never inherited from an earlier Sorteo.
            s.TipoJuego = e.Atributo(u"TipoJuego").value_or(s.IdTipoJuego == 0 ? u"Primitiva"_s : u"Bonoloto"_s);
            s.Fecha = *f;
            s.Dia = *dia;
            s.Recaudacion = *recaudacion;
            s.Bote = *bote;
            // A Sorteo without idSorteo clears any id an earlier one set.
            s.IdSorteo = e.Atributo(u"idSorteo").value_or(QString());
            for (const ElementoXML& h : e.Hijos) {
                const QString n = h.NombreMayusculas();
                if (n == u"NUMEROSGANADORES"_s) {
                    const auto valor = h.Atributo(u"valor");
                    if (!valor) {
                        r.Error = Falta(h.Nombre, "valor");
                        return;
                    }
                    s.CombinacionGanadora = *valor;
                    s.HayCombinacion = true;
                    continue;
                }
                int fila = -1;
                for (int i = 0; i < 5; ++i)
                    if (n == QString::fromLatin1(CATEGORIAS[i]).toUpper()) fila = i;
                const bool seisR = n == u"PREMIOS_DE6R"_s;
                if (fila < 0 && !seisR) continue;
                const auto numero = h.Atributo(u"numeroPremios");
                const auto euros = h.Atributo(u"euros");
                if (!numero || !euros) {
                    r.Error = Falta(h.Nombre, !numero ? "numeroPremios" : "euros");
                    return;
                }
                // The 6R row has no HayFila flag, so it is always taken from the last element that
                // held it.
                if (seisR) {
                    s.Acertantes6R = *numero;
                    s.Importe6R = *euros;
                } else {
                    s.Acertantes[static_cast<std::size_t>(fila)] = *numero;
                    s.Premios[static_cast<std::size_t>(fila)] = *euros;
                    s.HayFila[static_cast<std::size_t>(fila)] = true;
                }
            }
            // The merged draw is stored only after the whole element was read without fault.
            leido = s;
        }
    });
    // Any error discards the draw completely, including Sorteo elements read correctly before the
    // faulty one.
    if (r.Error.isEmpty()) r.Sorteo = leido;
    return r;
}

} // namespace

// The prize calculator is Spanish in every language: so is the reader's
// reason for a file it refuses.
LecturaPremios LeerTextoPremios(const QByteArray& bytes) { return DesdeDocumento(LeerTextoXML(bytes, u"Spanish"_s)); }

// The same reading as LeerTextoPremios, with the document taken from a file path instead of bytes.
LecturaPremios LeerFicheroPremios(const QString& ruta) { return DesdeDocumento(LeerFicheroXML(ruta, u"Spanish"_s)); }

} // namespace zephalin
