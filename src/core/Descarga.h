#pragma once
// Every download of the program (the update document, the draw query, the
// QR picture) goes through here, over libcurl: a library whose reply
// parsing, TLS and time-outs are used and fuzzed everywhere, where a client
// of our own got them wrong. The rules every download keeps live here:
// - the address goes out as written, byte for byte: no escape decoded
//   ("%2E" stays "%2E", "%7E" stays "%7E"), no dot segment removed; only
//   http and https, with no user or password in it, and no "#" anywhere
//   (libcurl would cut the address there and send the rest);
// - every header line is one line of visible text;
// - no proxy from anywhere, the environment's included;
// - no redirect followed: a 3xx is a failure, and only a 200 is a reply;
// - the head (interim heads included) and the body each have a cap, and
//   the transfer ends as soon as one is passed;
// - one deadline for the whole call, from the name lookup to the last
//   byte, however the name server or the server answers (never, a drip, a
//   flood of interim heads);
// - TLS verifies the peer's certificate and its host name;
// - a body is taken only whole and framed as HTTP/1.1 frames it: a reset, a
//   length not reached, a chunk missing or unreadable, two lengths that
//   differ, a length beside chunks, a length carried on to a second line,
//   a head line led by a bare CR (libcurl's end of a head) are failures,
//   never a reply; a status other than 200 is told as such, however the
//   reply is framed;
// - whatever goes wrong, libcurl's setting refused or an exception in one of
//   our callbacks, the call returns a failure: it never throws.
// No Qt here: the wait with the windows is DescargarEsperando()
// (core/EsperarSinEntrada.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zephalin {

struct LimitesDescarga {
    int plazoMs = 15000;                   // the whole call
    int64_t bytesMaximos = 256 * 1024;     // the body
};

// The heads of one reply together, interim ones included: a document or
// picture server answers a few hundred bytes of head.
inline constexpr int64_t BYTES_MAXIMOS_CABECERA = 64 * 1024;

struct PedidoDescarga {
    std::string direccion;               // the whole address, sent as written
    std::vector<std::string> cabeceras;  // more header lines, "Nombre: valor"
    LimitesDescarga limites;
};

// Each caller says each of these in its window's words.
enum class FalloDescarga {
    Ninguno,
    Direccion,  // not an http or https address written in visible ASCII, or one with a user or a "#"
    Conexion,   // no connection, or the server broke the exchange before a reply or spoke no HTTP
                // (a status outside 100..599 included)
    Seguridad,  // TLS refused: a certificate not trusted, or for another host
    Plazo,      // the deadline came first
    Estado,     // the final head said a status other than 200
    Demasiado,  // the head, a line of it or the body passed its cap
    Cortada,    // the reply broke off or is not framed as HTTP/1.1 says: a reset, a length not reached,
                // a chunk missing or unreadable, two lengths that differ, a length beside chunks, a head
                // line led by a bare CR
    Interno,    // the transfer could not be made here: libcurl would not start or took no setting, a
                // header line that is not text, memory ran out
};

struct Descarga {
    FalloDescarga fallo = FalloDescarga::Conexion;
    long estado = 0;      // the status of the final head; 0 when none came
    int codigoRed = 0;    // libcurl's number of the failure; 0 when none
    std::string detalle;  // libcurl's own words on the failure, in English: for a developer, never for a window
    std::string cuerpo;   // the whole body; empty on every failure
    bool Correcta() const { return fallo == FalloDescarga::Ninguno; }
};

// Blocks the calling thread for the whole call; any thread may call it.
Descarga Descargar(const PedidoDescarga& pedido);

struct PartesDireccion {
    std::string esquema;     // "http" or "https"
    std::string anfitrion;   // as libcurl reads it ("[::1]" for an IPv6 one)
    bool conUsuario = false; // "usuario:clave@" before the host
    bool conConsulta = false;
};

// The parts of `texto`; nullopt when it is not an http or https address of
// a host written in visible ASCII without a "#", which no download takes.
std::optional<PartesDireccion> LeerDireccion(const std::string& texto);

} // namespace zephalin
