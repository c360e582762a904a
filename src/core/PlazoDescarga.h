#pragma once
// The limits every download of the program shares. Qt's transfer time-out
// counts only a silence: a server that sends a byte now and then would keep
// a request open for ever. So the request also gets a deadline for the whole
// transfer, counted from its start; past it the reply is aborted and
// finishes with an error, as after a silence.
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace zephalin {

// Sends `peticion` as a GET through `red`: no silence of `milisegundos`, and
// the whole transfer over within `milisegundos` of now. The reply belongs to
// the caller as any other reply of `red`.
QNetworkReply* PedirConPlazo(QNetworkAccessManager& red, QNetworkRequest peticion, int milisegundos);

} // namespace zephalin
