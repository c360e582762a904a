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

namespace zephalin {

// The text as UTF-8 with every byte that is not an ASCII letter or digit
// written as "%" and two upper-case hexadecimal digits.
QString CodificarURL(const QString& texto);

// Path and query of service `tipo` (0 "Rápido", any other "Normal").
QString PeticionQR(int tipo, const QString& texto, int ancho, int alto, const QString& codificacion,
                   const QString& nivelCorreccion);

// The configured address of service `tipo` as written (scheme http or
// https, a host, an optional port and path); empty when none is set or the
// setting is not such an address.
QString DireccionServicioQR(int tipo);

// The address of a request to the service at `direccion`: the service's
// own address as written, without its last '/', then the request's path and
// query; every byte goes on the wire as it stands here. The services are
// owed every byte of the text that is not a letter or a digit as an escape
// ("%2E", never "."), and the player's own path is theirs to write.
QByteArray DireccionPeticionQR(const QString& direccion, const QString& rutaYConsulta);

} // namespace zephalin
