/*
 * Checks whether a newer program version exists. The address comes from the first line of
 * config_version.txt in the program folder, or is the built-in one. PedirDocumentoVersion
 * downloads the document within a time and size limit, LeerDocumentoVersion takes the version and
 * news out of it, and CompararVersiones tells whether the announced version is newer. Download
 * failures become small numeric codes, except a status failure, which passes the status through.
 */
#include "ui/main/ComprobacionVersion.h"

#include "basefile/DocumentoXML.h"
#include "core/EsperarSinEntrada.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace zephalin {

namespace {
// 262,144 bytes, the cap both on the download and on the body LeerDocumentoVersion accepts.
constexpr qsizetype TAMANO_MAXIMO = 256 * 1024;
const char* const DIRECCION_POR_DEFECTO = "https://www.zephalin.es/xml/norvestaversion.xml";
} // namespace

namespace {
// Every refusal leaves nothing read before it: no version, no news.
DocumentoVersion Rechazado(const QString& error)
{
    DocumentoVersion doc;
    doc.error = error;
    return doc;
}
} // namespace

DocumentoVersion LeerDocumentoVersion(const QByteArray& cuerpo)
{
    if (cuerpo.size() > TAMANO_MAXIMO) return Rechazado(QStringLiteral("documento demasiado grande"));
    if (const auto excesiva = RevisarEtiquetasXML(cuerpo))
        return Rechazado(excesiva->Motivo + QStringLiteral(" (línea %1)").arg(excesiva->Linea));
    DocumentoVersion doc;
    QXmlStreamReader xml(cuerpo);
    int nivel = 0;
    bool algunElemento = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // A document type declaration is refused outright rather than processed.
        if (token == QXmlStreamReader::DTD) return Rechazado(QStringLiteral("declaración de tipo de documento no admitida"));
        if (token == QXmlStreamReader::StartElement) {
            algunElemento = true;
            ++nivel;
            if (nivel > 64) return Rechazado(QStringLiteral("documento demasiado profundo"));
            // Only elements two levels under the root are read, as in <r><a><PROGRAMA/></a></r>;
            // element names match in any case, attribute names only as written.
            if (nivel != 3) continue;
            const QString nombre = xml.name().toString().toUpper();
            const auto atributos = xml.attributes();
            if (nombre == QLatin1String("PROGRAMA")) {
                // A PROGRAMA entry for another program is skipped, and a later matching one
                // overwrites an earlier one.
                if (atributos.value(QLatin1String("nombre")).toString().toUpper() != QLatin1String("ZEPHALIN"))
                    continue;
                doc.version = atributos.value(QLatin1String("version")).toString();
                doc.revision = atributos.value(QLatin1String("revision")).toString();
                doc.fechaVersion = atributos.value(QLatin1String("fechaversion")).toString();
            } else if (nombre == QLatin1String("NOVEDADES")) {
                QString texto = atributos.value(QLatin1String("texto")).toString();
                texto.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
                doc.novedades = texto;
                doc.hayNovedades = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --nivel;
        }
    }
    // A parse error anywhere discards what was read, and a body with no element at all is refused
    // as empty.
    if (xml.hasError() || !algunElemento)
        return Rechazado(xml.hasError() ? xml.errorString() : QStringLiteral("documento vacío"));
    doc.valido = true;
    return doc;
}

Veredicto CompararVersiones(const QString& actual, const QString& anunciada)
{
    auto partes = [](const QString& v, QList<qlonglong>& salida) {
        const QString t = v.trimmed();
        if (t.isEmpty()) return false;
        for (const QString& p : t.split(QLatin1Char('.'))) {
            bool ok = false;
            const qlonglong n = p.trimmed().toLongLong(&ok);
            if (!ok || n < 0) return false;
            salida.append(n);
        }
        return true;
    };
    QList<qlonglong> a, b;
    // An empty version, or a part that is not a number or is negative, gives NoSePuedeSaber; for
    // example, 1.2.b does.
    if (!partes(actual, a) || !partes(anunciada, b)) return Veredicto::NoSePuedeSaber;
    while (a.size() < b.size()) a.append(0);
    while (b.size() < a.size()) b.append(0);
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (b[i] > a[i]) return Veredicto::NuevaVersion;
        if (b[i] < a[i]) return Veredicto::AlDia;
    }
    return Veredicto::AlDia;
}

bool DireccionAceptable(const QString& direccion)
{
    const auto partes = LeerDireccion(direccion.toStdString());
    // An address that does not parse, or that carries user information, is refused.
    if (!partes || partes->conUsuario) return false;
    if (partes->esquema == "https") return true;
    const std::string& host = partes->anfitrion;
    // Any scheme other than https is allowed only for a loopback host.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

LineaDireccion LeerLineaDireccion(const QString& ruta)
{
    LineaDireccion l;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return l;
    // The longest line, its end and one byte more: enough to tell a line
    // that fits from one that goes on.
    const QByteArray inicio = f.read(BYTES_MAXIMOS_LINEA_DIRECCION + 2);
    qsizetype fin = inicio.indexOf('\n');
    if (fin < 0) {
        // If there is no line end within the bytes read and more file follows, the line is too
        // long.
        if (!f.atEnd()) {
            l.cabe = false;
            return l;
        }
        fin = inicio.size();
    }
    QByteArrayView linea(inicio.constData(), fin);
    // Thanks to the two extra bytes, a line of exactly the limit followed by CR LF still ends
    // inside the buffer and fits.
    if (linea.endsWith('\r')) linea.chop(1);
    if (linea.size() > BYTES_MAXIMOS_LINEA_DIRECCION) {
        l.cabe = false;
        return l;
    }
    l.texto = QString::fromUtf8(linea).trimmed();
    return l;
}

QString DireccionDocumentoVersion(const QString& carpetaPrograma)
{
    // A set address is the one asked, or none: one the check does not
    // accept is told as such, never swapped for the maker's.
    const LineaDireccion l = LeerLineaDireccion(QDir(carpetaPrograma).filePath(QStringLiteral("config_version.txt")));
    if (!l.cabe) return {};
    if (!l.texto.isEmpty()) return l.texto;
    // A blank or whitespace-only first line falls back to the built-in address.
    return QString::fromLatin1(DIRECCION_POR_DEFECTO);
}

int NumeroFalloVersion(FalloDescarga fallo, long estado)
{
    switch (fallo) {
    case FalloDescarga::Ninguno: return 0;
    case FalloDescarga::Direccion: return 1;
    case FalloDescarga::Conexion: return 2;
    case FalloDescarga::Seguridad: return 3;
    case FalloDescarga::Plazo: return 4;
    case FalloDescarga::Demasiado: return 5;
    case FalloDescarga::Cortada: return 6;
    case FalloDescarga::Interno: return 7;
    // A status failure reports the status itself, e.g. 404.
    case FalloDescarga::Estado: return static_cast<int>(estado);
    }
    return 0;
}

RespuestaVersion PedirDocumentoVersion(const QString& direccion, int milisegundosEspera)
{
    RespuestaVersion r;
    // A refused address is never requested and reports code 1.
    if (!DireccionAceptable(direccion)) {
        r.fallo = FalloDescarga::Direccion;
        r.codigo = NumeroFalloVersion(r.fallo, 0);
        return r;
    }
    PedidoDescarga pedido;
    pedido.direccion = direccion.toStdString();
    pedido.cabeceras = {"Content-Type: text/xml", "Pragma: no-cache", "Cache-Control: no-cache, no-store, must-revalidate",
                        "Expires: -1"};
    pedido.limites = {milisegundosEspera, TAMANO_MAXIMO};
    const Descarga d = DescargarEsperando(pedido);
    if (!d.Correcta()) {
        r.fallo = d.fallo;
        r.codigo = NumeroFalloVersion(d.fallo, d.estado);
        return r;
    }
    r.exito = true;
    // On success the code is the status the download returned.
    r.codigo = static_cast<int>(d.estado);
    r.cuerpo = QByteArray::fromStdString(d.cuerpo);
    return r;
}

} // namespace zephalin
