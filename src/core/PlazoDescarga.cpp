#include "core/PlazoDescarga.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zephalin {

QNetworkReply* PedirConPlazo(QNetworkAccessManager& red, QNetworkRequest peticion, int milisegundos)
{
    peticion.setTransferTimeout(milisegundos);
    QNetworkReply* respuesta = red.get(peticion);
    // Owned by the reply, so it goes with it; stopped when the reply ends.
    auto* plazo = new QTimer(respuesta);
    plazo->setSingleShot(true);
    QObject::connect(plazo, &QTimer::timeout, respuesta, &QNetworkReply::abort);
    QObject::connect(respuesta, &QNetworkReply::finished, plazo, &QTimer::stop);
    plazo->start(milisegundos);
    return respuesta;
}

} // namespace zephalin
