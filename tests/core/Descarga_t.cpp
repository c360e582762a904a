// The rules every download keeps, against a loopback server per way of
// answering. How long the client waited is never read from a clock: a
// reply that would take far longer to send than the deadline shows the
// deadline held when the client closed while the server still had bytes
// to send. The deadlines are small only so that the tests are quick.
#include "core/Descarga.h"

#include "DescargasDePrueba.h"
#include "ServidorPrueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace zephalin;
using zephalin::pruebas::ServidorPrueba;
using Forma = ServidorPrueba::Forma;

namespace {

const char* NombreFallo(FalloDescarga f)
{
    switch (f) {
    case FalloDescarga::Ninguno: return "Ninguno";
    case FalloDescarga::Direccion: return "Direccion";
    case FalloDescarga::Conexion: return "Conexion";
    case FalloDescarga::Seguridad: return "Seguridad";
    case FalloDescarga::Plazo: return "Plazo";
    case FalloDescarga::Estado: return "Estado";
    case FalloDescarga::Demasiado: return "Demasiado";
    case FalloDescarga::Cortada: return "Cortada";
    case FalloDescarga::Interno: return "Interno";
    }
    return "?";
}

// A deadline only a server that never answers reaches, for the replies
// that must come.
constexpr int PLAZO_HOLGADO_MS = 60'000;

Descarga Pedir(const std::string& direccion, LimitesDescarga limites = {PLAZO_HOLGADO_MS, 64 * 1024}, PruebaDescarga prueba = {})
{
    PedidoDescarga p;
    p.direccion = direccion;
    p.limites = limites;
    const pruebas::DescargasDePrueba conPrueba(std::move(prueba));
    return Descargar(p);
}

std::string En(const ServidorPrueba& s, const char* ruta = "/x", const char* esquema = "http")
{
    return s.Direccion(esquema).toStdString() + ruta;
}

// Every byte value, so a body is seen to come through untouched.
QByteArray CuerpoBinario(qsizetype largo)
{
    QByteArray b(largo, '\0');
    for (qsizetype i = 0; i < largo; ++i) b[i] = static_cast<char>(i * 7 + 3);
    return b;
}

} // namespace

TEST(Descarga, UnaRespuestaEnteraLlegaByteAByte)
{
    ServidorPrueba s;
    for (const Forma forma : {Forma::Longitud, Forma::Trozos, Forma::HastaCierre}) {
        SCOPED_TRACE(static_cast<int>(forma));
        // Exactly the cap is still a reply.
        const QByteArray cuerpo = CuerpoBinario(64 * 1024);
        s.Responder(200, cuerpo, "Content-Type: image/png\r\n", forma);
        const Descarga d = Pedir(En(s));
        ASSERT_TRUE(d.Correcta()) << NombreFallo(d.fallo) << " " << d.detalle;
        EXPECT_EQ(d.estado, 200);
        EXPECT_TRUE(QByteArray::fromStdString(d.cuerpo) == cuerpo);
    }
}

// Whatever is wrong with a reply, it is a failure that says why, and no
// part of its body is handed on.
TEST(Descarga, UnaRespuestaMalaNoDaNada)
{
    const QByteArray cuerpo = CuerpoBinario(2000);
    const QByteArray png = "Content-Type: image/png\r\n";
    struct Caso {
        const char* que;
        std::function<void(ServidorPrueba&)> preparar;
        FalloDescarga fallo;
    };
    const Caso casos[] = {
        {"a 404", [&](ServidorPrueba& s) { s.Responder(404, cuerpo, png); }, FalloDescarga::Estado},
        {"a 500", [&](ServidorPrueba& s) { s.Responder(500, cuerpo, png); }, FalloDescarga::Estado},
        {"a 204", [&](ServidorPrueba& s) { s.Responder(204, {}, png); }, FalloDescarga::Estado},
        {"a redirect", [&](ServidorPrueba& s) { s.Responder(302, cuerpo, png + "Location: /otra\r\n"); }, FalloDescarga::Estado},
        {"a body cut by a reset", [&](ServidorPrueba& s) { s.Responder(200, cuerpo, png, Forma::Reinicio); },
         FalloDescarga::Cortada},
        {"a length not reached", [&](ServidorPrueba& s) { s.Responder(200, cuerpo, png, Forma::LongitudCorta); },
         FalloDescarga::Cortada},
        {"chunks without the last one", [&](ServidorPrueba& s) { s.Responder(200, cuerpo, png, Forma::TrozosCortados); },
         FalloDescarga::Cortada},
        {"a chunk whose size is no number", [&](ServidorPrueba& s) { s.Responder(200, cuerpo, png, Forma::TrozosMalos); },
         FalloDescarga::Cortada},
        {"1 MB of interim heads", [&](ServidorPrueba& s) { s.Responder(200, cuerpo, png, Forma::Continuaciones); },
         FalloDescarga::Demasiado},
        {"a head past its cap",
         [&](ServidorPrueba& s) {
             s.Responder(200, cuerpo, png + QByteArray("X-Relleno: " + QByteArray(90, 'r') + "\r\n").repeated(1000));
         },
         FalloDescarga::Demasiado},
        {"a length past the cap", [&](ServidorPrueba& s) { s.Responder(200, CuerpoBinario(64 * 1024 + 1), png); },
         FalloDescarga::Demasiado},
        {"chunks past the cap", [&](ServidorPrueba& s) { s.Responder(200, CuerpoBinario(64 * 1024 + 1), png, Forma::Trozos); },
         FalloDescarga::Demasiado},
        {"a body to the close past the cap",
         [&](ServidorPrueba& s) { s.Responder(200, CuerpoBinario(64 * 1024 + 1), png, Forma::HastaCierre); },
         FalloDescarga::Demasiado},
        {"no HTTP at all", [&](ServidorPrueba& s) { s.Responder(200, "hola\r\n", {}, Forma::Cruda); }, FalloDescarga::Conexion},
        {"a reset before any reply", [&](ServidorPrueba& s) { s.Responder(200, cuerpo, png, Forma::Colgar); },
         FalloDescarga::Conexion},
        // Past the longest line libcurl takes, which it reports as memory
        // run out.
        {"a head line of 200 KB",
         [&](ServidorPrueba& s) { s.Responder(200, cuerpo, png + "X-Relleno: " + QByteArray(200 * 1024, 'r') + "\r\n"); },
         FalloDescarga::Demasiado},
        // Every status is from 100 to 599: a server that says another
        // speaks no HTTP, and its number is never shown as a status.
        {"a status HTTP has not",
         [&](ServidorPrueba& s) { s.Responder(200, "HTTP/1.1 099 X\r\nContent-Length: 2\r\n\r\nok", {}, Forma::Cruda); },
         FalloDescarga::Conexion},
        {"a status past 599", [&](ServidorPrueba& s) { s.Responder(600, cuerpo, png); }, FalloDescarga::Conexion},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ServidorPrueba s;
        c.preparar(s);
        const Descarga d = Pedir(En(s));
        EXPECT_FALSE(d.Correcta());
        EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(c.fallo))) << d.detalle;
        EXPECT_TRUE(d.cuerpo.empty());
        EXPECT_FALSE(d.detalle.empty());
        // A redirect is never followed: one request, the first.
        EXPECT_EQ(s.Peticiones(), 1);
        EXPECT_EQ(s.LineaPeticion(), QByteArray("GET /x HTTP/1.1"));
    }
}

TEST(Descarga, ElEstadoDelServidorSeDice)
{
    ServidorPrueba s;
    s.Responder(503, "no");
    const Descarga d = Pedir(En(s));
    EXPECT_EQ(d.fallo, FalloDescarga::Estado);
    EXPECT_EQ(d.estado, 503);
}

// A reply other than 200 is told by its status, whatever its framing: the
// body of a 404 is never read, so two framings in its head change nothing.
TEST(Descarga, ElEstadoSeDiceAntesQueElEncuadre)
{
    ServidorPrueba s;
    s.Responder(404,
                "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                "5\r\nabcde\r\n0\r\n\r\n",
                {}, Forma::Cruda);
    const Descarga d = Pedir(En(s));
    EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(FalloDescarga::Estado)));
    EXPECT_EQ(d.estado, 404);
    EXPECT_TRUE(d.cuerpo.empty());
}

// The empty line that ends a head may be a bare LF, as every line of it.
TEST(Descarga, UnaCabezaDeSaltosDeLineaSolosSeLee)
{
    ServidorPrueba s;
    s.Responder(200, "HTTP/1.1 200 OK\nContent-Length: 5\nConnection: close\n\nabcde", {}, Forma::Cruda);
    const Descarga d = Pedir(En(s));
    ASSERT_TRUE(d.Correcta()) << NombreFallo(d.fallo) << " " << d.detalle;
    EXPECT_EQ(d.cuerpo, "abcde");
}

// One deadline for the whole call, whatever the server sends: silence, a
// body a byte at a time (each byte well within any time-out of a silence),
// a body that never ends under a cap it never reaches. Each would take far
// longer than the deadline: the client gave up in time when it closed with
// the server still sending.
TEST(Descarga, ElPlazoSeCumpleMandeLoQueMandeElServidor)
{
    // A byte every 2 ms at most: half an hour at least.
    constexpr int64_t GOTEO = 1'000'000;
    struct Caso {
        const char* que;
        std::function<void(ServidorPrueba&)> preparar;
        std::function<bool(const ServidorPrueba&)> quedaba;
    };
    const Caso casos[] = {
        {"silence", [](ServidorPrueba& s) { s.Callar(); }, [](const ServidorPrueba&) { return true; }},
        {"a drip", [](ServidorPrueba& s) { s.Gotear(GOTEO); }, [](const ServidorPrueba& s) { return s.Enviados() < GOTEO; }},
        {"an endless body", [](ServidorPrueba& s) { s.SinFin(); }, [](const ServidorPrueba&) { return true; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ServidorPrueba s;
        c.preparar(s);
        const Descarga d = Pedir(En(s), {300, int64_t{1} << 40});
        EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(FalloDescarga::Plazo))) << d.detalle;
        EXPECT_TRUE(d.cuerpo.empty());
        ASSERT_TRUE(s.EsperarFinConexion()) << "the client kept the connection open";
        EXPECT_TRUE(s.CortadaPorCliente()) << "the server finished before the client gave up";
        EXPECT_TRUE(c.quedaba(s)) << "the client waited for the whole body";
    }
}

// The address goes out as written: no escape decoded, no dot segment
// removed, in the path and in the query.
TEST(Descarga, LaDireccionSaleTalCual)
{
    ServidorPrueba s;
    s.Responder(200, "ok");
    for (const char* ruta : {"/p%7Eq", "/b%2Ex", "/a/../b/./c", "/%41%zz", "/r?d=A%3D0%3B%2E1%3D01%2D02&s=4", "/x%2F..%2Fy"}) {
        SCOPED_TRACE(ruta);
        s.Olvidar();
        ASSERT_TRUE(Pedir(En(s, ruta)).Correcta());
        EXPECT_EQ(s.LineaPeticion().toStdString(), "GET " + std::string(ruta) + " HTTP/1.1");
    }
    PedidoDescarga p;
    p.direccion = En(s, "/h");
    p.cabeceras = {"Cache-Control: no-cache", "Pragma: no-cache"};
    s.Olvidar();
    ASSERT_TRUE(Descargar(p).Correcta());
    const QByteArray peticion = s.Peticion();
    EXPECT_TRUE(peticion.contains(QByteArray("\r\nHost: 127.0.0.1:" + QByteArray::number(s.Puerto()) + "\r\n")))
        << peticion.constData();
    EXPECT_TRUE(peticion.contains("\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n")) << peticion.constData();
    EXPECT_TRUE(peticion.contains("\r\nUser-Agent: IE\r\n")) << peticion.constData();
}

TEST(Descarga, SoloHttpYHttps)
{
    ServidorPrueba s;
    s.Responder(200, "ok");
    const std::string puerto = std::to_string(s.Puerto());
    for (const std::string& mala : std::vector<std::string>{"ftp://127.0.0.1:" + puerto + "/x", "file:///etc/passwd", "gopher://127.0.0.1:" + puerto + "/",
                                    "127.0.0.1:" + puerto + "/x", "http://127.0.0.1:" + puerto + "/a b",
                                    "http://127.0.0.1:" + puerto + "/\xC3\xB1", "http://127.0.0.1:" + puerto + "/x\r\nX: 1",
                                    std::string()}) {
        SCOPED_TRACE(mala);
        EXPECT_EQ(Pedir(mala).fallo, FalloDescarga::Direccion);
    }
    EXPECT_TRUE(s.Peticion().isEmpty());
}

TEST(Descarga, LeerDireccion)
{
    const auto h = LeerDireccion("HTTPS://Example.org:8443/a/b%2E/");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->esquema, "https");
    EXPECT_FALSE(h->conConsulta || h->conUsuario);
    EXPECT_TRUE(LeerDireccion("http://u:p@127.0.0.1/")->conUsuario);
    EXPECT_TRUE(LeerDireccion("http://127.0.0.1/?a=1")->conConsulta);
    // A "#" is refused by the character, a bare one too (libcurl finds no
    // fragment there).
    EXPECT_FALSE(LeerDireccion("http://127.0.0.1/#f"));
    EXPECT_FALSE(LeerDireccion("http://127.0.0.1/x#"));
    EXPECT_EQ(LeerDireccion("http://[::1]:80/")->anfitrion, "[::1]");
    for (const char* mala : {"", "http://", "127.0.0.1", "ftp://127.0.0.1/", "file:///etc/passwd", "http://127.0.0.1/a b"})
        EXPECT_FALSE(LeerDireccion(mala)) << mala;
}

// No proxy from anywhere: with every proxy variable of the environment
// naming another server, the request goes straight to its own.
TEST(Descarga, NingunProxyNiDelEntorno)
{
    ServidorPrueba destino, proxy;
    destino.Responder(200, "directo");
    proxy.Responder(200, "por el proxy");
    const std::string direccionProxy = proxy.Direccion().toStdString();
    const char* variables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
    std::vector<std::optional<std::string>> antes;
    for (const char* v : variables) {
        const char* valor = std::getenv(v);
        antes.push_back(valor ? std::optional<std::string>(valor) : std::nullopt);
        ::setenv(v, direccionProxy.c_str(), 1);
    }
    const char* sinProxy = std::getenv("no_proxy");
    const std::optional<std::string> noProxyAntes = sinProxy ? std::optional<std::string>(sinProxy) : std::nullopt;
    ::unsetenv("no_proxy");
    const Descarga d = Pedir(En(destino));
    for (size_t i = 0; i < std::size(variables); ++i) {
        if (antes[i]) ::setenv(variables[i], antes[i]->c_str(), 1);
        else ::unsetenv(variables[i]);
    }
    if (noProxyAntes) ::setenv("no_proxy", noProxyAntes->c_str(), 1);
    ASSERT_TRUE(d.Correcta()) << d.detalle;
    EXPECT_EQ(d.cuerpo, "directo");
    EXPECT_TRUE(proxy.Peticion().isEmpty()) << proxy.Peticion().constData();
}

// TLS verifies the peer and its host name: a certificate signed by itself,
// or by a trusted authority for another host, is refused before a byte of
// the request is sent; the right one is taken.
TEST(Descarga, TLSConElServidorYSuNombreVerificados)
{
    const auto& cert = pruebas::Certificados();
    ServidorPrueba s;
    s.Responder(200, "cifrado");
    {
        PruebaDescarga confiar;
        confiar.autoridades = cert.autoridad;
        s.Cifrar(&cert.bueno);
        const Descarga bien = Pedir(En(s, "/b%2Ex", "https"), {PLAZO_HOLGADO_MS, 64 * 1024}, confiar);
        ASSERT_TRUE(bien.Correcta()) << bien.detalle;
        EXPECT_EQ(bien.cuerpo, "cifrado");
        EXPECT_EQ(s.LineaPeticion(), QByteArray("GET /b%2Ex HTTP/1.1"));

        struct Caso {
            const char* que;
            const pruebas::ParCertificado* certificado;
        };
        for (const Caso& c : {Caso{"signed by itself", &cert.propio}, Caso{"for another host", &cert.otroNombre}}) {
            SCOPED_TRACE(c.que);
            s.Cifrar(c.certificado);
            s.Olvidar();
            const Descarga d = Pedir(En(s, "/x", "https"), {PLAZO_HOLGADO_MS, 64 * 1024}, confiar);
            EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(FalloDescarga::Seguridad))) << d.detalle;
            EXPECT_TRUE(d.cuerpo.empty());
            EXPECT_EQ(s.Peticiones(), 0);
        }
    }
    // Without the test's authority the system's are trusted: not that one.
    s.Cifrar(&cert.bueno);
    s.Olvidar();
    EXPECT_EQ(Pedir(En(s, "/x", "https")).fallo, FalloDescarga::Seguridad);
    EXPECT_EQ(s.Peticiones(), 0);
}

// A "#" anywhere in an address refuses it whole, the bare one at the end
// included: libcurl finds no fragment in that one, yet drops everything
// from it on. Not a byte leaves.
TEST(Descarga, UnaAlmohadillaEnLaDireccionLaRechaza)
{
    ServidorPrueba s;
    s.Responder(200, "ok");
    for (const char* ruta : {"/svc#", "/svc#/chart?cht=qr&chl=A%3D0", "/q#?juego=primitiva&consulta=fecha", "/x#f", "/x?a=1#", "#"}) {
        SCOPED_TRACE(ruta);
        EXPECT_FALSE(LeerDireccion(En(s, ruta)));
        const Descarga d = Pedir(En(s, ruta));
        EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(FalloDescarga::Direccion)));
    }
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().constData();
}

// A reply is framed as HTTP/1.1 frames it: a length said more than once
// must say the same each time, or nothing of the body is taken (libcurl
// keeps the last one said). Only the final head counts, never an interim
// one, and a head ends only at a line that is empty: a field whose name
// begins "HTTP/" or a line of blanks starts no new one, and a line led by
// a bare CR, which libcurl takes for the end, is refused. A length folded
// onto a second line is the two lines read as one value, and a length
// beside chunks is two framings at once (RFC 9112, 5.2 and 6.3): libcurl
// reads the first line alone, and takes the chunks.
TEST(Descarga, DosLongitudesDistintasNoSonUnaRespuesta)
{
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    const QByteArray png = CuerpoBinario(639);
    struct Caso {
        const char* que;
        QByteArray cabeza;
        QByteArray cuerpo;
        bool tomada;
    };
    const Caso casos[] = {
        {"632 then 639", ok + "Content-Length: 632\r\nContent-Length: 639\r\n", png, false},
        {"639 then 632", ok + "Content-Length: 639\r\nContent-Length: 632\r\n", png, false},
        {"a list of two", ok + "Content-Length: 3, 5\r\n", "abcdefgh", false},
        {"a length that is no number", ok + "Content-Length: 3x\r\n", "abcdefgh", false},
        {"the same twice", ok + "Content-Length: 5\r\ncontent-length:5\r\n", "abcde", true},
        {"the same in a list", ok + "Content-Length: 5 , 05\r\n", "abcde", true},
        {"another in an interim head", "HTTP/1.1 100 Continue\r\nContent-Length: 9\r\n\r\n" + ok + "Content-Length: 5\r\n", "abcde",
         true},
        {"a field named HTTP/ between two", ok + "Content-Length: 3\r\nHTTP/x: y\r\nContent-Length: 5\r\n", "abcde", false},
        {"a line of blanks between two", ok + "Content-Length: 3\r\n \r\nContent-Length: 5\r\n", "abcde", false},
        {"a length folded onto a second line", ok + "Content-Length: 5\r\n 7\r\n", "abcdefg", false},
        {"a length folded onto a tab", ok + "Content-Length: 5\r\n\t7\r\n", "abcdefg", false},
        {"a length and chunks", ok + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n", "5\r\nabcde\r\n0\r\n\r\n", false},
        {"chunks and a length", ok + "transfer-encoding: chunked\r\ncontent-length: 5\r\n", "5\r\nabcde\r\n0\r\n\r\n", false},
        {"a line led by a bare CR between two", ok + "Content-Length: 3\r\n\rX: y\r\nContent-Length: 5\r\n", "abcde", false},
        {"a line led by a bare CR after the length", ok + "Content-Length: 5\r\n\rX: y\r\n", "abcde", false},
        {"a line of a bare CR and CR LF", ok + "Content-Length: 3\r\n\r\r\nContent-Length: 5\r\n", "abcde", false},
        {"a line led by a bare CR in an interim head", "HTTP/1.1 100 Continue\r\n\rX: y\r\n\r\n" + ok + "Content-Length: 5\r\n",
         "abcde", false},
        {"a field named HTTP/ alone", ok + "HTTP/x: y\r\nContent-Length: 5\r\n", "abcde", true},
        {"another field folded", ok + "X-A: uno\r\n dos\r\nContent-Length: 5\r\n", "abcde", true},
        {"a length and chunks in an interim head only",
         "HTTP/1.1 100 Continue\r\nContent-Length: 9\r\nTransfer-Encoding: chunked\r\n\r\n" + ok + "Content-Length: 5\r\n", "abcde",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ServidorPrueba s;
        s.Responder(200, c.cabeza + "Connection: close\r\n\r\n" + c.cuerpo, {}, Forma::Cruda);
        const Descarga d = Pedir(En(s));
        if (c.tomada) {
            ASSERT_TRUE(d.Correcta()) << NombreFallo(d.fallo);
            EXPECT_EQ(d.cuerpo, c.cuerpo.toStdString());
        } else {
            EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(FalloDescarga::Cortada)));
            EXPECT_TRUE(d.cuerpo.empty());
        }
    }
}

// A user or a password in the address would go out in clear: such an
// address is refused before anything is sent.
TEST(Descarga, UnUsuarioEnLaDireccionNoSeManda)
{
    ServidorPrueba s;
    s.Responder(200, "ok");
    const std::string puerto = std::to_string(s.Puerto());
    for (const char* usuario : {"u:p@", "u@", ":p@"}) {
        SCOPED_TRACE(usuario);
        const Descarga d = Pedir("http://" + std::string(usuario) + "127.0.0.1:" + puerto + "/x");
        EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(FalloDescarga::Direccion)));
    }
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().constData();
}

// A header line goes out as one line of visible text or not at all: one
// with a line break in it would be two headers, one with a NUL half of one.
TEST(Descarga, UnaCabeceraQueNoEsTextoVisibleNoSale)
{
    ServidorPrueba s;
    s.Responder(200, "ok");
    for (const std::string& mala : {std::string("X-A: 1\r\nX-B: 2"), std::string("X-A: 1\n"), std::string("X-A: 1\r"),
                                    std::string("X-A: 1\0X-B: 2", 13), std::string("X-A: \x7F"), std::string("X-A: \xC3\xB1"),
                                    std::string()}) {
        SCOPED_TRACE(mala);
        PedidoDescarga p;
        p.direccion = En(s);
        p.cabeceras = {"Cache-Control: no-cache", mala};
        p.limites = {PLAZO_HOLGADO_MS, 1024};
        EXPECT_EQ(NombreFallo(Descargar(p).fallo), std::string(NombreFallo(FalloDescarga::Interno)));
    }
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().constData();
    // Blanks and tabs inside a value are text.
    PedidoDescarga p;
    p.direccion = En(s);
    p.cabeceras = {"X-A: uno dos\ttres"};
    ASSERT_TRUE(Descargar(p).Correcta());
    EXPECT_TRUE(s.Peticion().contains("\r\nX-A: uno dos\ttres\r\n")) << s.Peticion().constData();
}

// Every setting the transfer gives libcurl is checked: whichever one is
// refused (an old library, a protocol left out of its build), the call
// fails as the program's own trouble and not a byte leaves, rather than a
// request going out with one of the rules above dropped. So does a library
// that would not start.
TEST(Descarga, UnAjusteRechazadoTerminaLaLlamadaSinMandarNada)
{
    ServidorPrueba s;
    s.Responder(200, "ok");
    int ajustes = 0;
    for (int n = 1; n <= 100; ++n) {
        PruebaDescarga prueba;
        prueba.ajusteFallido = n;
        const Descarga d = Pedir(En(s), {PLAZO_HOLGADO_MS, 1024}, prueba);
        if (d.Correcta()) break; // past the last setting
        ajustes = n;
        EXPECT_EQ(NombreFallo(d.fallo), std::string(NombreFallo(FalloDescarga::Interno))) << n;
        EXPECT_NE(d.codigoRed, 0) << n;
        EXPECT_TRUE(s.Peticion().isEmpty()) << n << "\n" << s.Peticion().constData();
    }
    EXPECT_GE(ajustes, 25) << "fewer settings than the rules need";
    EXPECT_LT(ajustes, 100);
    s.Olvidar();
    PruebaDescarga sinLibreria;
    sinLibreria.inicioFallido = true;
    EXPECT_EQ(NombreFallo(Pedir(En(s), {PLAZO_HOLGADO_MS, 1024}, sinLibreria).fallo), std::string(NombreFallo(FalloDescarga::Interno)));
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().constData();
}
