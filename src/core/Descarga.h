#pragma once
// Every download of the program (the update document, the draw query, the
// QR picture) goes through here, over libcurl: a library whose reply
// parsing, TLS and time-outs are used and fuzzed everywhere, where a client
// of our own got them wrong. The rules every download keeps live here:
// - the address goes out as written, byte for byte: no escape decoded
//   ("%2E" stays "%2E", "%7E" stays "%7E"), no dot segment removed; only
//   http and https;
// - no proxy from anywhere, the environment's included;
// - no redirect followed: a 3xx is a failure, and only a 200 is a reply;
// - the head (interim heads included) and the body each have a cap, and
//   the transfer ends as soon as one is passed;
// - one deadline for the whole call, from the connection to the last byte,
//   however the server sends (a drip, a flood of interim heads);
// - TLS verifies the peer's certificate and its host name;
// - a body cut short (a reset, a length not reached, a chunk missing) is a
//   failure, never a reply.
// The transfer itself uses no Qt; the wait with the windows does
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

enum class FalloDescarga {
    Ninguno,
    Direccion,  // not an http or https address written in visible ASCII
    Conexion,   // no connection, or the server broke the exchange
    Seguridad,  // TLS refused: a certificate not trusted, or for another host
    Plazo,      // the deadline came first
    Estado,     // the final head said something other than 200
    Demasiado,  // the head or the body passed its cap
    Cortada,    // the body broke off: a reset, a length not reached, a chunk missing or unreadable
};

struct Descarga {
    FalloDescarga fallo = FalloDescarga::Conexion;
    long estado = 0;      // the status of the final head; 0 when none came
    int codigoRed = 0;    // libcurl's number of the failure; 0 when none
    std::string motivo;   // why it failed, in words
    std::string cuerpo;   // the whole body; empty on every failure
    bool Correcta() const { return fallo == FalloDescarga::Ninguno; }
};

// Blocks the calling thread for the whole call; any thread may call it.
Descarga Descargar(const PedidoDescarga& pedido);

// The same, waited for as every blocking call of the program is: from the
// program's main thread the transfer runs on a thread of its own while the
// windows repaint and drop whatever the player clicks or types meanwhile.
Descarga DescargarEsperando(const PedidoDescarga& pedido);

struct PartesDireccion {
    std::string esquema;     // "http" or "https"
    std::string anfitrion;   // as libcurl reads it ("[::1]" for an IPv6 one)
    bool conUsuario = false; // "usuario:clave@" before the host
    bool conConsulta = false;
    bool conFragmento = false;
};

// The parts of `texto`; nullopt when it is not an http or https address of
// a host written in visible ASCII, which no download takes.
std::optional<PartesDireccion> LeerDireccion(const std::string& texto);

// Test seam: the authorities a test trusts in place of the system's (a PEM
// file of a test authority); empty: the system's.
void FijarAutoridadesPrueba(const std::string& fichero);

} // namespace zephalin
