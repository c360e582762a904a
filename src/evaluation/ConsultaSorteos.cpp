#include "evaluation/ConsultaSorteos.h"

#include "core/PlazoDescarga.h"
#include "ui/main/ComprobacionVersion.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

QString NombreConfiguracionResultados() { return u"config_sorteos.txt"_s; }

QUrl DireccionResultados(const QString& carpetaPrograma)
{
    QFile f(QDir(carpetaPrograma).filePath(NombreConfiguracionResultados()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QUrl url(QString::fromUtf8(f.readLine(4096)).trimmed(), QUrl::StrictMode);
    return DireccionAceptable(url) ? url : QUrl();
}

QUrl UrlConsulta(const QUrl& base, int tipoJuego, TipoConsulta tipo, const QString& idSorteo, const QDate& fecha)
{
    QUrl url = base;
    QUrlQuery q(base);
    q.addQueryItem(u"juego"_s, tipoJuego == 1 ? u"bonoloto"_s : u"primitiva"_s);
    switch (tipo) {
    case TipoConsulta::Ultimo: q.addQueryItem(u"consulta"_s, u"ultimo"_s); break;
    case TipoConsulta::Anterior: q.addQueryItem(u"consulta"_s, u"anterior"_s); break;
    case TipoConsulta::Siguiente: q.addQueryItem(u"consulta"_s, u"siguiente"_s); break;
    case TipoConsulta::PorFecha: q.addQueryItem(u"consulta"_s, u"fecha"_s); break;
    }
    if (tipo == TipoConsulta::Anterior || tipo == TipoConsulta::Siguiente)
        q.addQueryItem(u"id"_s, QString::fromLatin1(QUrl::toPercentEncoding(idSorteo)));
    if (tipo == TipoConsulta::PorFecha) q.addQueryItem(u"fecha"_s, fecha.toString(u"yyyy-MM-dd"_s));
    url.setQuery(q);
    return url;
}

RespuestaConsulta ConsultarSorteo(const QUrl& url, int milisegundosEspera)
{
    RespuestaConsulta r;
    if (!DireccionAceptable(url)) {
        r.Error = u"dirección no admitida (sólo https)"_s;
        return r;
    }
    QNetworkAccessManager red;
    QNetworkRequest peticion(url);
    peticion.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    peticion.setRawHeader("Cache-Control", "no-cache");
    QNetworkReply* respuesta = PedirConPlazo(red, peticion, milisegundosEspera);
    QByteArray cuerpo;
    bool demasiado = false;
    QEventLoop bucle;
    QObject::connect(respuesta, &QNetworkReply::readyRead, &bucle, [&] {
        cuerpo += respuesta->read(TAMANO_MAXIMO_CONSULTA + 1 - cuerpo.size());
        if (cuerpo.size() > TAMANO_MAXIMO_CONSULTA) {
            demasiado = true;
            respuesta->abort();
        }
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    if (!respuesta->isFinished()) bucle.exec(QEventLoop::ExcludeUserInputEvents);
    if (!demasiado) cuerpo += respuesta->read(TAMANO_MAXIMO_CONSULTA + 1 - cuerpo.size());
    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorRed = respuesta->errorString();
    const bool fallo = respuesta->error() != QNetworkReply::NoError;
    respuesta->deleteLater();

    if (demasiado || cuerpo.size() > TAMANO_MAXIMO_CONSULTA) {
        r.Error = u"respuesta demasiado grande"_s;
        return r;
    }
    if (estado != 200) {
        r.Error = estado > 0 ? u"el servicio respondió "_s + QString::number(estado) : errorRed;
        return r;
    }
    if (fallo) {
        r.Error = errorRed;
        return r;
    }
    const LecturaPremios l = LeerTextoPremios(cuerpo);
    if (!l.Correcta()) {
        r.Error = l.Error;
        return r;
    }
    if (!l.Sorteo) {
        r.Error = u"la respuesta no trae ningún sorteo"_s;
        return r;
    }
    r.Sorteo = *l.Sorteo;
    if (r.Sorteo.IdSorteo.isEmpty() || r.Sorteo.IdSorteo == u"0"_s) r.Sorteo.IdSorteo = r.Sorteo.Fecha.toString(u"yyyyMMdd"_s);
    r.Correcta = true;
    return r;
}

} // namespace zephalin
