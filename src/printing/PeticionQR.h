#pragma once
// Requests of QR pictures to the two QR-picture web services, "Rápido" and
// "Normal". The path and query of each service are fixed; the services'
// addresses are the player's settings ("servicios_qr.ini" in the program's
// folder, section [QR], keys Rapido and Normal): there is no built-in host,
// and with no address the code is drawn on this machine instead.
//
// A configured service receives the bets of every ticket in clear.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace zephalin {

// The text as UTF-8 with every byte that is not an ASCII letter or digit
// written as "%" and two upper-case hexadecimal digits.
QString CodificarURL(const QString& texto);

// Path and query of service `tipo` (0 "Rápido", any other "Normal").
QString PeticionQR(int tipo, const QString& texto, int ancho, int alto, const QString& codificacion,
                   const QString& nivelCorreccion);

// The configured address of service `tipo` (scheme http or https, a host, an
// optional port and path); empty when none is set or the setting is not such
// an address.
QUrl DireccionServicioQR(int tipo);

struct LimitesDescarga {
    int tiempoMs = 10000;                 // the whole request
    qint64 bytesMaximos = 2 * 1024 * 1024;
};

// A plain GET to the service at `servidor` (its scheme, http or https, its
// host and port) of the request target `destino`, sent byte for byte: a URL
// class would write "%2E" and "%2D" back as "." and "-", and the services
// are owed every byte that is not a letter or a digit as an escape. No
// proxy, no redirect followed, no cache, status 200 only, the body cut off
// (and refused) past the limit, the request abandoned at the time limit.
// nullopt on every failure, and for a target that is not a path of visible
// ASCII characters; the body on success.
std::optional<QByteArray> DescargarURL(const QUrl& servidor, const QByteArray& destino, const LimitesDescarga& limites = {});

// The request target of a request to the service at `base`: the base's path
// and the request's path and query, as they go on the wire.
QByteArray DestinoPeticionQR(const QUrl& base, const QString& rutaYConsulta);

} // namespace zephalin
