#include "ui/main/ComprobacionVersion.h"

#include "basefile/DocumentoXML.h"
#include "core/PlazoDescarga.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QXmlStreamReader>

#include <utility>

namespace zephalin {

namespace {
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
        if (token == QXmlStreamReader::DTD) return Rechazado(QStringLiteral("declaración de tipo de documento no admitida"));
        if (token == QXmlStreamReader::StartElement) {
            algunElemento = true;
            ++nivel;
            if (nivel > 64) return Rechazado(QStringLiteral("documento demasiado profundo"));
            if (nivel != 3) continue;
            const QString nombre = xml.name().toString().toUpper();
            const auto atributos = xml.attributes();
            if (nombre == QLatin1String("PROGRAMA")) {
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
    if (!partes(actual, a) || !partes(anunciada, b)) return Veredicto::NoSePuedeSaber;
    while (a.size() < b.size()) a.append(0);
    while (b.size() < a.size()) b.append(0);
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (b[i] > a[i]) return Veredicto::NuevaVersion;
        if (b[i] < a[i]) return Veredicto::AlDia;
    }
    return Veredicto::AlDia;
}

bool DireccionAceptable(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    const QString host = url.host();
    return url.scheme() == QLatin1String("http")
        && (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1"));
}

QUrl DireccionDocumentoVersion(const QString& carpetaPrograma)
{
    QFile f(QDir(carpetaPrograma).filePath(QStringLiteral("config_version.txt")));
    if (f.open(QIODevice::ReadOnly)) {
        const QUrl url(QString::fromUtf8(f.readLine(4096)).trimmed(), QUrl::StrictMode);
        if (DireccionAceptable(url)) return url;
    }
    return QUrl(QString::fromLatin1(DIRECCION_POR_DEFECTO));
}

PeticionVersion::PeticionVersion(QObject* padre)
    : QObject(padre)
    , red_(new QNetworkAccessManager(this))
{
}

void PeticionVersion::Enviar(const QUrl& url, int milisegundosEspera)
{
    if (respuesta_) return;
    if (!DireccionAceptable(url)) {
        emit Terminada(false, -1, QStringLiteral("dirección no admitida"), {});
        return;
    }
    QNetworkRequest peticion(url);
    peticion.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml"));
    peticion.setRawHeader("Pragma", "no-cache");
    peticion.setRawHeader("Cache-Control", "no-cache, no-store, must-revalidate");
    peticion.setRawHeader("Expires", "-1");
    peticion.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    demasiadoGrande_ = false;
    cuerpo_.clear();
    respuesta_ = PedirConPlazo(*red_, peticion, milisegundosEspera);
    // The body is taken out as it comes, into a buffer of the cap plus one
    // byte, and the reply is cut off as soon as it passes the cap: an endless
    // or huge reply never costs more than that. Qt's own buffer stays small.
    respuesta_->setReadBufferSize(64 * 1024);
    connect(respuesta_, &QNetworkReply::metaDataChanged, this, &PeticionVersion::Vigilar);
    connect(respuesta_, &QNetworkReply::readyRead, this, &PeticionVersion::Vigilar);
    connect(respuesta_, &QNetworkReply::finished, this, &PeticionVersion::Fin);
}

void PeticionVersion::Vigilar()
{
    QNetworkReply* r = respuesta_;
    if (!r || demasiadoGrande_) return;
    cuerpo_ += r->read(TAMANO_MAXIMO + 1 - cuerpo_.size());
    const QVariant largo = r->header(QNetworkRequest::ContentLengthHeader);
    if (cuerpo_.size() > TAMANO_MAXIMO || (largo.isValid() && largo.toLongLong() > TAMANO_MAXIMO)) {
        demasiadoGrande_ = true;
        cuerpo_.clear();
        if (!r->isFinished()) r->abort(); // finishes the reply at once: Fin() answers
    }
}

void PeticionVersion::Fin()
{
    Vigilar(); // the last bytes, which may come with the end
    QNetworkReply* r = respuesta_;
    respuesta_ = nullptr;
    r->deleteLater();
    if (demasiadoGrande_) {
        emit Terminada(false, -1, QStringLiteral("respuesta demasiado grande"), {});
        return;
    }
    const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply with an error status is the server's error page, never the document.
    if (estado != 0 && (estado < 200 || estado > 299)) {
        emit Terminada(false, estado, QStringLiteral("HTTP %1").arg(estado), {});
        return;
    }
    if (r->error() != QNetworkReply::NoError) {
        emit Terminada(false, static_cast<int>(r->error()), r->errorString(), {});
        return;
    }
    emit Terminada(true, estado, QString(), std::exchange(cuerpo_, QByteArray()));
}

} // namespace zephalin
