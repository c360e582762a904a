#include "printing/PeticionQR.h"

#include "core/PlazoDescarga.h"
#include "io/CarpetaPrograma.h"
#include "lang/LectorINI.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zephalin {

QString CodificarURL(const QString& texto)
{
    static const char HEX[] = "0123456789ABCDEF";
    const QByteArray bytes = texto.toUtf8();
    QString salida;
    salida.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            salida += QLatin1Char(static_cast<char>(b));
        } else {
            salida += QLatin1Char('%');
            salida += QLatin1Char(HEX[b >> 4]);
            salida += QLatin1Char(HEX[b & 15]);
        }
    }
    return salida;
}

QString PeticionQR(int tipo, const QString& texto, int ancho, int alto, const QString& codificacion,
                   const QString& nivelCorreccion)
{
    if (tipo == 0)
        return QStringLiteral("/chart?cht=qr&chs=") + QString::number(ancho) + QLatin1Char('x') + QString::number(alto) +
               QStringLiteral("&chl=") + CodificarURL(texto) + QStringLiteral("&choe=") + codificacion +
               QStringLiteral("&chld=") + nivelCorreccion;
    return QStringLiteral("/qr/php/qr_img.php?d=") + CodificarURL(texto) + QStringLiteral("&s=4&e=m");
}

QUrl DireccionServicioQR(int tipo)
{
    const auto ini = CargarFicheroINI(RutaEnCarpetaPrograma(QStringLiteral("servicios_qr.ini")));
    if (!ini) return {};
    const auto valor = ini->Valor(QStringLiteral("QR"), tipo == 0 ? QStringLiteral("Rapido") : QStringLiteral("Normal"));
    if (!valor || valor->trimmed().isEmpty()) return {};
    const QUrl url(valor->trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    return url;
}

QUrl UrlPeticionQR(const QUrl& base, const QString& rutaYConsulta)
{
    QString raiz = base.toString(QUrl::FullyEncoded);
    while (raiz.endsWith(QLatin1Char('/'))) raiz.chop(1);
    return QUrl(raiz + rutaYConsulta, QUrl::StrictMode);
}

std::optional<QByteArray> DescargarURL(const QUrl& url, const LimitesDescarga& limites)
{
    if (!url.isValid()) return std::nullopt;
    QNetworkAccessManager red;
    red.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest peticion(url);
    peticion.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    peticion.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    peticion.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("ZEPHALIN"));

    QNetworkReply* respuesta = PedirConPlazo(red, peticion, limites.tiempoMs);
    QByteArray cuerpo;
    bool demasiado = false;
    QEventLoop bucle;
    QObject::connect(respuesta, &QNetworkReply::readyRead, respuesta, [&] {
        cuerpo += respuesta->readAll();
        if (cuerpo.size() > limites.bytesMaximos) {
            demasiado = true;
            respuesta->abort();
        }
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    if (!respuesta->isFinished()) bucle.exec(QEventLoop::ExcludeUserInputEvents);
    cuerpo += respuesta->readAll();
    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool bien = respuesta->error() == QNetworkReply::NoError && estado == 200 && !demasiado &&
                      cuerpo.size() <= limites.bytesMaximos;
    delete respuesta;
    if (!bien) return std::nullopt;
    return cuerpo;
}

} // namespace zephalin
