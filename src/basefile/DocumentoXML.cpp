/*
 * Turns XML bytes or files into a tree of ElementoXML under fixed caps, and writes and saves the
 * system's XML text. LeerFicheroXML and LeerTextoXML check the size first. Bytes that are not
 * UTF-8 and declare no encoding are decoded as windows-1252. RevisarEtiquetasXML then makes one
 * cheap pass over every tag to refuse over-long tags and tags with too many attributes. Only after
 * that does Analizar build the tree with QXmlStreamReader, refusing DTDs, entity references, deep
 * nesting and too many elements. EscritorXML builds text inside the shared <XML><BASE> wrapper,
 * which opens with a date element and a program element. GuardarTextoXML parses that text again
 * before writing it.
 */
#include "basefile/DocumentoXML.h"

#include "io/GuardarFichero.h"
#include "io/RazonSistema.h"

#include "lang/Idioma.h"

#include "core/LeerEntero.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <string_view>

#ifndef ZEPHALIN_VERSION_TEXTO
#define ZEPHALIN_VERSION_TEXTO "1.0.0"
#endif

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

// Linear search by exact, case-sensitive name; the first match wins. An attribute present with an
// empty value returns an empty string, unlike a missing one.
std::optional<QString> ElementoXML::Atributo(QStringView nombre) const
{
    for (const auto& [n, v] : Atributos)
        if (n == nombre) return v;
    return std::nullopt;
}

namespace {

// Where the parser stopped, in `idioma`.
QString Lugar(qint64 linea, qint64 columna, const QString& idioma)
{
    // The leading blank lets the result be appended straight after a message, e.g. " (línea 3,
    // columna 14)" in Spanish.
    return TraducirMensaje(u" (línea "_s, u"FPRINCIPAL0988"_s, idioma) + QString::number(linea)
           + TraducirMensaje(u", columna "_s, u"FPRINCIPAL0989"_s, idioma) + QString::number(columna) + u")"_s;
}

QString Lugar(const QXmlStreamReader& lector, const QString& idioma)
{
    return Lugar(lector.lineNumber(), lector.columnNumber(), idioma);
}

// The parser's own description is English whatever the language chosen;
// the player reads what kind of failure it is in `idioma` instead.
QString DescribirFallo(const QXmlStreamReader& lector, const QString& idioma)
{
    // Only these two parser errors get their own wording; errors raised in other ways fall to the
    // general message.
    switch (lector.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return TraducirMensaje(u"El fichero se acaba antes de cerrar todos sus elementos"_s, u"FPRINCIPAL0985"_s, idioma);
    case QXmlStreamReader::NotWellFormedError:
        return TraducirMensaje(u"El texto no es XML bien formado"_s, u"FPRINCIPAL0986"_s, idioma);
    default:
        return TraducirMensaje(u"El fichero no es un documento XML válido"_s, u"FPRINCIPAL0987"_s, idioma);
    }
}

// True when the bytes are not UTF-8 and the document does not say what it is,
// which is how the files kept in the ANSI code page look.
bool EsTextoAnsi(const QByteArray& bytes)
{
    // A UTF-16 byte-order mark is checked first: such bytes always fail UTF-8 decoding and would
    // otherwise be taken for ANSI.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return false; // UTF-16
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The whole text is decoded only to learn whether it is valid UTF-8; the decoded string is not
    // used.
    const QString prueba = utf8(bytes);
    if (!utf8.hasError()) return false;
    const qsizetype fin = bytes.indexOf("?>");
    // A document that declares its encoding is left for the stream reader to decode by itself.
    if (bytes.startsWith("<?xml") && fin > 0 && bytes.left(fin).contains("encoding")) return false;
    return true;
}

QString DecodificarAnsi(const QByteArray& bytes)
{
    // The windows-1252 codec can be missing from a Qt build. Latin-1 is the fallback, and it
    // differs from that codec only in bytes 0x80–0x9F.
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid()) return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

// The one pass of RevisarEtiquetasXML over code units of any width (bytes of
// an ASCII-compatible encoding, or UTF-16). Only ASCII matters here.
template <typename Unidad>
std::optional<EtiquetaExcesivaXML> RevisarUnidades(const Unidad* s, qsizetype n)
{
    qint64 linea = 1;
    qsizetype i = 0;
    // Bounds-checked, so a look past the end reads as false rather than out of range.
    auto es = [&](qsizetype p, char c) { return p < n && s[p] == static_cast<Unidad>(c); };
    auto empieza = [&](qsizetype p, std::string_view lit) {
        if (p + static_cast<qsizetype>(lit.size()) > n) return false;
        for (std::size_t k = 0; k < lit.size(); ++k)
            if (s[p + static_cast<qsizetype>(k)] != static_cast<Unidad>(lit[k])) return false;
        return true;
    };
    // Moves i past the next `fin`, counting the lines passed.
    auto saltarHasta = [&](std::string_view fin) {
        while (i < n && !empieza(i, fin)) {
            if (es(i, '\n')) ++linea;
            ++i;
        }
        // When the terminator is never found, i stops at n instead of running past it.
        i = std::min(n, i + static_cast<qsizetype>(fin.size()));
    };
    while (i < n) {
        if (es(i, '\n')) ++linea;
        if (!es(i, '<')) {
            ++i;
            continue;
        }
        // Comments and CDATA both start with "<!", so they must be tested before the bare
        // declaration case. Their contents, and those of processing instructions, are skipped
        // whole, so an '=' inside them is never counted.
        if (empieza(i, "<!--")) {
            i += 4;
            saltarHasta("-->");
        } else if (empieza(i, "<![CDATA[")) {
            i += 9;
            saltarHasta("]]>");
        } else if (empieza(i, "<?")) {
            i += 2;
            saltarHasta("?>");
        } else if (empieza(i, "<!")) {
            // Only the two opening characters are passed; the rest of the declaration is scanned
            // as ordinary text.
            i += 2; // a declaration: the readers refuse it themselves
        } else {
            // A start or end tag: count the '=' outside quoted values, which
            // is one per attribute in a well-formed tag.
            const qsizetype inicio = i;
            // Kept so the message points at the line where the tag began, even if the tag runs
            // over several lines.
            const qint64 lineaEtiqueta = linea;
            Unidad comilla = 0;
            int atributos = 0;
            for (++i; i < n; ++i) {
                const Unidad c = s[i];
                // Length is measured in code units from the '<'. The check runs before each unit,
                // so a tag is refused as soon as it passes the cap, even without a closing '>'.
                if (i - inicio > LARGO_MAXIMO_ETIQUETA_XML)
                    return EtiquetaExcesivaXML{u"Una etiqueta es demasiado larga"_s, lineaEtiqueta};
                if (c == static_cast<Unidad>('\n')) ++linea;
                // Inside a quoted value nothing is counted and '>' does not end the tag. A quote
                // closes only on the same quote character, so in a='x"y' the double quote is just
                // text.
                if (comilla != 0) {
                    if (c == comilla) comilla = 0;
                } else if (c == static_cast<Unidad>('"') || c == static_cast<Unidad>('\'')) {
                    comilla = c;
                } else if (c == static_cast<Unidad>('=')) {
                    // For <E a1='1' a2='1'/> the count reaches 2. The tag is refused the moment
                    // the count reaches ATRIBUTOS_MAXIMOS_XML + 1.
                    if (++atributos > ATRIBUTOS_MAXIMOS_XML)
                        return EtiquetaExcesivaXML{u"Un elemento tiene demasiados atributos"_s, lineaEtiqueta};
                } else if (c == static_cast<Unidad>('>') || c == static_cast<Unidad>('<')) {
                    break;
                }
            }
            // Only a '>' is stepped over. When the scan stopped at '<', i stays on it so the outer
            // loop reads it as the next tag.
            if (es(i, '>')) ++i;
        }
    }
    return std::nullopt;
}

// The encoding a declaration names, empty when there is none.
QByteArray CodificacionDeclarada(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml")) return {};
    // If "?>" is missing, indexOf gives -1 and left(0) is empty, so nothing is found. The search
    // is also limited to the first 256 bytes.
    const QByteArray cabecera = bytes.left(bytes.indexOf("?>") + 1).left(256);
    const qsizetype e = cabecera.indexOf("encoding");
    if (e < 0) return {};
    qsizetype i = cabecera.indexOf('=', e);
    if (i < 0) return {};
    ++i;
    while (i < cabecera.size() && (cabecera[i] == ' ' || cabecera[i] == '\t')) ++i;
    // Only a quoted value counts: encoding = "UTF-16" gives UTF-16, and an unquoted value gives
    // nothing.
    if (i >= cabecera.size() || (cabecera[i] != '"' && cabecera[i] != '\'')) return {};
    const qsizetype fin = cabecera.indexOf(cabecera[i], i + 1);
    return fin < 0 ? QByteArray() : cabecera.mid(i + 1, fin - i - 1);
}

} // namespace

std::optional<EtiquetaExcesivaXML> RevisarEtiquetasXML(QStringView texto)
{
    return RevisarUnidades(texto.utf16(), texto.size());
}

std::optional<EtiquetaExcesivaXML> RevisarEtiquetasXML(const QByteArray& bytes)
{
    // Wide encodings are decoded first; so is any encoding the document
    // declares, in case it does not write ASCII as ASCII.
    const auto detectada = QStringConverter::encodingForData(bytes, u'<');
    if (detectada && *detectada != QStringConverter::Utf8 && *detectada != QStringConverter::Latin1) {
        QStringDecoder decodificar(*detectada);
        return RevisarEtiquetasXML(QString(decodificar(bytes)));
    }
    const QByteArray declarada = CodificacionDeclarada(bytes).toLower();
    if (!declarada.isEmpty() && declarada != "utf-8" && declarada != "us-ascii") {
        QStringDecoder decodificar(declarada.constData());
        // A declared encoding Qt cannot name gives an invalid decoder, and the bytes are then
        // scanned as they are.
        if (decodificar.isValid()) return RevisarEtiquetasXML(QString(decodificar(bytes)));
    }
    return RevisarUnidades(bytes.constData(), bytes.size());
}

namespace {

// Builds the tree with a stack: each start tag pushes an element, and each end tag pops it into
// its parent's children, or into Raiz when no parent is left.
LecturaXML Analizar(QXmlStreamReader& lector, const QString& idioma)
{
    LecturaXML resultado;
    std::vector<ElementoXML> pila; // the open elements, the root at the bottom
    int elementos = 0;
    while (!lector.atEnd()) {
        const auto token = lector.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            resultado.Error = u"El fichero declara un tipo de documento, que no se admite"_s + Lugar(lector, idioma);
            return resultado;
        case QXmlStreamReader::EntityReference:
            resultado.Error = u"Referencia a una entidad no admitida"_s + Lugar(lector, idioma);
            return resultado;
        case QXmlStreamReader::StartElement: {
            // The stack size is the depth of the new element's parent. The check comes before the
            // push, so the deepest element allowed sits at depth PROFUNDIDAD_MAXIMA_XML.
            if (static_cast<int>(pila.size()) >= PROFUNDIDAD_MAXIMA_XML) {
                resultado.Error = u"Anidamiento demasiado profundo"_s + Lugar(lector, idioma);
                return resultado;
            }
            // Every element opened in the document counts, closed ones included, not only those
            // still open.
            if (++elementos > ELEMENTOS_MAXIMOS_XML) {
                resultado.Error = u"Demasiados elementos"_s + Lugar(lector, idioma);
                return resultado;
            }
            ElementoXML e;
            e.Nombre = lector.qualifiedName().toString();
            const auto atributos = lector.attributes();
            e.Atributos.reserve(atributos.size());
            for (const auto& a : atributos) e.Atributos.append({a.qualifiedName().toString(), a.value().toString()});
            pila.push_back(std::move(e));
            break;
        }
        case QXmlStreamReader::EndElement: {
            // The stack is not empty here: QXmlStreamReader reports an unmatched end tag as an
            // error rather than as an EndElement.
            ElementoXML hecho = std::move(pila.back());
            pila.pop_back();
            if (pila.empty()) resultado.Raiz = std::move(hecho);
            else pila.back().Hijos.push_back(std::move(hecho));
            break;
        }
        default: break;
        }
    }
    // On any parser error the partial tree is dropped, so Raiz is empty whenever Error is set
    // here.
    if (lector.hasError()) {
        resultado.Raiz.reset();
        resultado.Error = DescribirFallo(lector, idioma) + Lugar(lector, idioma);
    } else if (!resultado.Raiz) {
        resultado.Error = u"El fichero no contiene ningún elemento"_s;
    }
    return resultado;
}

} // namespace

LecturaXML LeerTextoXML(const QByteArray& bytes, const QString& idioma)
{
    // The size cap comes first, so neither decoding nor the tag scan ever runs on oversized input.
    if (bytes.size() > TAMANO_MAXIMO_XML) {
        LecturaXML r;
        r.Error = TraducirMensaje(u"El fichero es demasiado grande"_s, u"FPRINCIPAL1308"_s, idioma);
        return r;
    }
    // The tag scan counts lines only, so these messages give no column.
    auto rechazar = [&idioma](const EtiquetaExcesivaXML& e) {
        LecturaXML r;
        r.Error = e.Motivo + TraducirMensaje(u" (línea "_s, u"FPRINCIPAL0988"_s, idioma) + QString::number(e.Linea) + u')';
        return r;
    };
    // ANSI bytes are decoded once, and both the tag scan and the parser work on that same text.
    if (EsTextoAnsi(bytes)) {
        const QString texto = DecodificarAnsi(bytes);
        if (const auto excesiva = RevisarEtiquetasXML(texto)) return rechazar(*excesiva);
        QXmlStreamReader lector(texto);
        return Analizar(lector, idioma);
    }
    if (const auto excesiva = RevisarEtiquetasXML(bytes)) return rechazar(*excesiva);
    QXmlStreamReader lector(bytes);
    return Analizar(lector, idioma);
}

LecturaXML LeerFicheroXML(const QString& ruta, const QString& idioma)
{
    LecturaXML r;
    QFile fichero(ruta);
    // A folder is refused up front, with the same message as a file that cannot be opened.
    if (QFileInfo(ruta).isDir() || !fichero.open(QIODevice::ReadOnly)) {
        r.Error = TraducirMensaje(u"No se puede abrir el fichero: %1"_s, u"FPRINCIPAL1309"_s, idioma)
                      .arg(RazonDeFichero(fichero, idioma));
        return r;
    }
    if (fichero.size() > TAMANO_MAXIMO_XML) {
        r.Error = TraducirMensaje(u"El fichero es demasiado grande"_s, u"FPRINCIPAL1308"_s, idioma);
        return r;
    }
    // Read one byte past the cap so a file that grows while it is read is still refused.
    const QByteArray bytes = fichero.read(TAMANO_MAXIMO_XML + 1);
    if (fichero.error() != QFileDevice::NoError) {
        r.Error = TraducirMensaje(u"No se puede leer el fichero: %1"_s, u"FPRINCIPAL1310"_s, idioma)
                      .arg(RazonDeFichero(fichero, idioma));
        return r;
    }
    return LeerTextoXML(bytes, idioma);
}

std::optional<int64_t> EnteroXML(QStringView texto, int64_t minimo, int64_t maximo)
{
    const QByteArray latin = texto.toLatin1(); // anything outside Latin-1 becomes '?' and fails
    // For example "7" with the range 0..19 gives 7. An Arabic-Indic digit becomes '?' and gives no
    // value.
    return LeerEntero(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), minimo, maximo);
}

// With datos[3] and datos[17] non-zero over 1..90, the result is "3,17"; with none set, it is an
// empty string. datos must hold at least hasta + 1 entries.
QString ListaIndicesXML(const uint8_t* datos, int desde, int hasta)
{
    QStringList partes;
    for (int i = desde; i <= hasta; ++i)
        if (datos[i] != 0) partes.append(QString::number(i));
    return partes.join(u',');
}

// Visits only third-level elements (root, then each second-level child, then its children),
// passing each one with its upper-cased name. Deeper elements are never visited.
void RecorrerNodosXML(const ElementoXML& raiz,
                      const std::function<void(const ElementoXML&, const QString&)>& visitar)
{
    if (raiz.Hijos.empty()) return;
    for (const auto& nivel2 : raiz.Hijos) {
        if (nivel2.Hijos.empty()) continue;
        for (const auto& nivel3 : nivel2.Hijos) visitar(nivel3, nivel3.NombreMayusculas());
    }
}

QString EscaparXML(QString& texto)
{
    // '&' must be replaced first, or the '&' of the references added below would be escaped a
    // second time. The text is changed in place, and a copy is returned.
    texto.replace(u'&', u"&#38;"_s);
    texto.replace(u'<', u"&#60;"_s);
    texto.replace(u'>', u"&#62;"_s);
    texto.replace(u'\'', u"&#39;"_s);
    texto.replace(u'"', u"&#34;"_s);
    return texto;
}

namespace {

QString EtiquetaXML(const ElementoXML& e) { return u"<"_s + e.Nombre + u">"_s; }

} // namespace

QString FaltaAtributoXML(QStringView atributo, const ElementoXML& e)
{
    return TraducirMensaje(u"Falta el atributo '%1' en %2"_s, u"FPRINCIPAL1300"_s).arg(atributo.toString(), EtiquetaXML(e));
}

QString ValorNoValidoXML(QStringView valor, const ElementoXML& e)
{
    // The value is cut to 40 characters, so a huge attribute cannot flood the log.
    return TraducirMensaje(u"Valor no válido '%1' en %2"_s, u"FPRINCIPAL1301"_s).arg(valor.left(40).toString(), EtiquetaXML(e));
}

QString FueraDeRangoXML(int64_t numero, const ElementoXML& e)
{
    return TraducirMensaje(u"Número fuera de rango %1 en %2"_s, u"FPRINCIPAL1304"_s).arg(QString::number(numero), EtiquetaXML(e));
}

void AnotarErrorXML(QString& errores, const QString& texto, const QString& seccion)
{
    // An empty text adds nothing, so callers may log after every section. A failure gives a line
    // such as "REDUCCION : <message>\r\n".
    if (texto.isEmpty()) return;
    errores += seccion + u" : "_s + texto + u"\r\n"_s;
}

// ---------------------------------------------------------------------------

EscritorXML::EscritorXML(const QDateTime& momento)
{
    // The program's short date: the system's, or Spanish on a machine
    // without a language of its own (never the C locale's "14 Dec 2026").
    const QLocale local;
    // Terminar writes the matching "</BASE></XML>".
    texto_ = u"<XML>\r\n<BASE>\r\n"_s;
    texto_ += Etiqueta(u"DatosGeneracionFicheroXML"_s,
                       {{u"fecha"_s, local.toString(momento.date(), QLocale::ShortFormat)},
                        {u"hora"_s, momento.time().toString(u"HH:mm:ss"_s)}})
              + u"/>\r\n"_s;
    texto_ += Etiqueta(u"Programa"_s, {{u"nombre"_s, u"ZEPHALIN"_s}, {u"version"_s, VersionPrograma()}})
              + u"/>\r\n"_s;
}

QString EscritorXML::VersionPrograma()
{
    return QStringLiteral(ZEPHALIN_VERSION_TEXTO);
}

// Returns the tag without its ending, so callers add ">" or "/>". Values are always single-quoted
// and escaped, so a quote inside a value cannot end it.
QString EscritorXML::Etiqueta(const QString& nombre, std::initializer_list<AtributoXML> atributos)
{
    QString t = u"<"_s + nombre;
    for (const auto& a : atributos) {
        QString valor = a.Valor;
        EscaparXML(valor);
        // Line ends and tabs would come back as blanks from an attribute.
        valor.replace(u'\r', u"&#13;"_s);
        valor.replace(u'\n', u"&#10;"_s);
        valor.replace(u'\t', u"&#9;"_s);
        // Each attribute is written as name='value', with a single blank before it.
        t += u" "_s + a.Nombre + u"='"_s + valor + u"'"_s;
    }
    return t;
}

// Any write other than Cerrar first ends the pending tag with '>', because the open element now
// has content.
void EscritorXML::EscribirPendiente()
{
    if (!hayPendiente_) return;
    texto_ += pendiente_ + u">\r\n"_s;
    pendiente_.clear();
    hayPendiente_ = false;
}

// The tag waits as pending. If Cerrar comes next, the element is written self-closed, as <Nombre
// .../>.
void EscritorXML::Abrir(const QString& nombre, std::initializer_list<AtributoXML> atributos)
{
    EscribirPendiente();
    pendiente_ = Etiqueta(nombre, atributos);
    hayPendiente_ = true;
    abiertos_.push_back(nombre);
}

// Written at once, so even an empty list gets a separate end tag.
void EscritorXML::AbrirLista(const QString& nombre, std::initializer_list<AtributoXML> atributos)
{
    EscribirPendiente();
    texto_ += Etiqueta(nombre, atributos) + u">\r\n"_s;
    abiertos_.push_back(nombre);
}

void EscritorXML::Vacio(const QString& nombre, std::initializer_list<AtributoXML> atributos, CierreVacioXML cierre)
{
    EscribirPendiente();
    // ConBlanco adds a blank before "/>"; the choice changes only the text, not how it parses.
    texto_ += Etiqueta(nombre, atributos) + (cierre == CierreVacioXML::ConBlanco ? u" />\r\n"_s : u"/>\r\n"_s);
}

void EscritorXML::Cerrar()
{
    // Closing with nothing open does nothing, so extra calls are harmless.
    if (abiertos_.empty()) return;
    if (hayPendiente_) {
        texto_ += pendiente_ + u"/>\r\n"_s;
        pendiente_.clear();
        hayPendiente_ = false;
    } else {
        texto_ += u"</"_s + abiertos_.back() + u">\r\n"_s;
    }
    abiertos_.pop_back();
}

QString EscritorXML::Terminar()
{
    while (!abiertos_.empty()) Cerrar();
    texto_ += u"</BASE>\r\n</XML>\r\n"_s;
    return texto_;
}

ResultadoGuardarXML GuardarTextoXML(const QString& ruta, const QString& texto, const QString& idioma)
{
    ResultadoGuardarXML r;
    const QByteArray bytes = texto.toUtf8();
    {
        // The whole text is parsed before anything is written, so malformed generated text never
        // reaches the disk.
        QXmlStreamReader comprobar(bytes);
        while (!comprobar.atEnd()) comprobar.readNext();
        if (comprobar.hasError()) {
            r.Error = TraducirMensaje(u"El texto generado no es XML válido: %1"_s, u"FPRINCIPAL1311"_s, idioma)
                          .arg(comprobar.errorString());
            return r;
        }
    }
    // An empty string from GuardarBytes is taken as success.
    r.Error = GuardarBytes(ruta, bytes, idioma);
    if (!r.Error.isEmpty()) return r;
    r.Correcto = true;
    return r;
}

} // namespace zephalin
