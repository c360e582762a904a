/*
 * Makes test certificates once per run with OpenSSL and runs a loopback HTTP or HTTPS server on
 * its own thread. The test thread changes the reply through setters that lock the mutex in
 * `Estado`. The server thread copies those settings as each connection is accepted, reads the
 * request head, may hold until Soltar(), then writes the reply in the chosen `Forma`. What the
 * server saw is kept in mutex-guarded fields or atomics for the test to read. Connections are
 * served one at a time, each to its end before the next accept.
 */
#include "ServidorPrueba.h"

#include <QTemporaryDir>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace zephalin::pruebas {

// ---------------------------------------------------------------- certificates

namespace {

using Clave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificado = std::unique_ptr<X509, decltype(&X509_free)>;

// An EC key on the P-256 curve; a failed generation throws instead of returning an empty pointer.
Clave NuevaClave()
{
    Clave clave(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!clave) throw std::runtime_error("no test key");
    return clave;
}

void Extension(X509* x, X509V3_CTX& ctx, int nid, const char* valor)
{
    // The extension is built from its text form in `ctx`, appended at the end (-1), and the local
    // copy freed once it has been added.
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    if (!e) throw std::runtime_error("no test certificate extension");
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
}

// A certificate of `clave` for `nombre` (and the names in `otros`), signed
// by `emisor` with its key, or by itself when there is none.
Certificado Firmar(EVP_PKEY* clave, const char* nombre, const char* otros, bool autoridad, X509* emisor, EVP_PKEY* claveEmisor)
{
    // One counter for the process: each certificate gets the next serial number, so the four made
    // in Certificados() never share one.
    static long serie = 1;
    Certificado x(X509_new(), &X509_free);
    // The value 2 means X.509 version 3, which the extensions added below require.
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), serie++);
    // Valid from an hour ago to a day ahead, so a small clock difference does not make the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), 24 * 3600);
    X509_set_pubkey(x.get(), clave);
    X509_NAME* sujeto = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(sujeto, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(nombre), -1, -1, 0);
    // With no issuer the certificate names itself as issuer, which makes it self-signed.
    X509_set_issuer_name(x.get(), emisor ? X509_get_subject_name(emisor) : sujeto);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The issuer in `ctx` is `emisor` or the certificate itself, which is what the "hash" key
    // identifier and other extensions are computed against.
    X509V3_set_ctx(&ctx, emisor ? emisor : x.get(), x.get(), nullptr, nullptr, 0);
    Extension(x.get(), ctx, NID_basic_constraints, autoridad ? "critical,CA:TRUE" : "critical,CA:FALSE");
    Extension(x.get(), ctx, NID_key_usage, autoridad ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    Extension(x.get(), ctx, NID_subject_key_identifier, "hash");
    if (otros) Extension(x.get(), ctx, NID_subject_alt_name, otros);
    // Signed with the issuer's key when given, otherwise with the certificate's own key.
    if (!X509_sign(x.get(), claveEmisor ? claveEmisor : clave, EVP_sha256())) throw std::runtime_error("no test signature");
    return x;
}

template <class Escribir>
std::string GuardarPem(const QTemporaryDir& carpeta, const char* nombre, Escribir escribir)
{
    // Writes one PEM file into `carpeta` through `escribir`, which returns false on a failed
    // write; a failure throws with the path.
    const std::string ruta = carpeta.filePath(QString::fromLatin1(nombre)).toStdString();
    FILE* f = std::fopen(ruta.c_str(), "w");
    if (!f || !escribir(f)) throw std::runtime_error("cannot write " + ruta);
    std::fclose(f);
    return ruta;
}

ParCertificado GuardarPar(const QTemporaryDir& carpeta, const char* nombre, X509* x, EVP_PKEY* clave)
{
    const std::string base(nombre);
    // The certificate and its key share a base name: "bueno" gives bueno.crt and bueno.key.
    return {GuardarPem(carpeta, (base + ".crt").c_str(), [x](FILE* f) { return PEM_write_X509(f, x) == 1; }),
            GuardarPem(carpeta, (base + ".key").c_str(), [clave](FILE* f) {
                return PEM_write_PrivateKey(f, clave, nullptr, nullptr, 0, nullptr, nullptr) == 1;
            })};
}

} // namespace

const CertificadosPrueba& Certificados()
{
    // The folder is static, so the PEM files stay on disk for every test until the program exits.
    static QTemporaryDir carpeta;
    // Built once, on the first call; later calls return the same paths.
    static const CertificadosPrueba hechos = [] {
        CertificadosPrueba c;
        const Clave claveAutoridad = NuevaClave();
        const Certificado autoridad = Firmar(claveAutoridad.get(), "Autoridad de pruebas", nullptr, true, nullptr, nullptr);
        c.autoridad = GuardarPem(carpeta, "autoridad.crt", [&](FILE* f) { return PEM_write_X509(f, autoridad.get()) == 1; });
        const Clave clave = NuevaClave();
        const Certificado bueno =
            Firmar(clave.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost", false, autoridad.get(), claveAutoridad.get());
        c.bueno = GuardarPar(carpeta, "bueno", bueno.get(), clave.get());
        const Certificado otro =
            Firmar(clave.get(), "otro.example", "DNS:otro.example", false, autoridad.get(), claveAutoridad.get());
        c.otroNombre = GuardarPar(carpeta, "otro", otro.get(), clave.get());
        const Certificado propio = Firmar(clave.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost", false, nullptr, nullptr);
        c.propio = GuardarPar(carpeta, "propio", propio.get(), clave.get());
        return c;
    }();
    return hechos;
}

// ---------------------------------------------------------------- server

struct ServidorPrueba::Estado {
    // Read by the poll loop, the handshake loop and every read and write of a `Conexion`, so a
    // stop is seen within one VISTAZO_MS.
    std::atomic<bool> parar{false};
    mutable std::mutex m;
    // Wakes a held connection on Soltar() or on destruction.
    std::condition_variable soltar;
    // What the test set.
    int estado = 200;
    QByteArray cuerpo, cabeceras = "Content-Type: text/xml\r\n";
    Forma forma = Forma::Longitud;
    int64_t largoGoteo = 0;
    // A value of 0 turns the rule off; otherwise it counts complete requests since the start or
    // since Olvidar().
    int fallarDesde = 0, estadoFallo = 404;
    int callarDesde = 0;
    std::shared_ptr<SSL_CTX> tls;
    // `retener` makes each new connection wait after its request head; `suelta` ends that wait.
    bool retener = false, suelta = false;
    // What the server saw.
    QByteArray peticion, ultima;
    int peticiones = 0;
    std::atomic<bool> empezada{false}, terminada{false}, agotada{false};
    std::atomic<int64_t> enviados{0};
    std::atomic<bool> cortada{false};
    std::atomic<bool> conexionAbierta{false};
};

namespace {

// How long one wait of the server's thread lasts before it looks whether
// it must stop: only how soon a finished test gets its thread back.
constexpr int VISTAZO_MS = 20;

// One connection, plain or over TLS, on a socket whose reads and writes
// give up every VISTAZO_MS so the thread can see that it must stop.
class Conexion {
public:
    // Borrows the socket and the SSL object without owning either; `parar_` must outlive it.
    Conexion(int fd, SSL* ssl, const std::atomic<bool>& parar) : fd_(fd), ssl_(ssl), parar_(parar) {}

    // Bytes read (> 0); 0 when the client closed, -1 on an error or a stop.
    long Leer(char* datos, size_t largo)
    {
        // The socket timeouts make a blocking read return every VISTAZO_MS, so this loop rechecks
        // `parar_` instead of blocking for good.
        while (!parar_) {
            if (ssl_) {
                const int r = SSL_read(ssl_, datos, static_cast<int>(largo));
                if (r > 0) return r;
                const int e = SSL_get_error(ssl_, r);
                // Over TLS a read timeout shows up as WANT_READ or WANT_WRITE and is simply
                // retried.
                if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) continue;
                // A TLS close_notify counts as the client closing (0); any other TLS error gives
                // -1.
                return e == SSL_ERROR_ZERO_RETURN ? 0 : -1;
            }
            const ssize_t r = ::recv(fd_, datos, largo, 0);
            // On a plain socket, 0 from recv means the client closed.
            if (r >= 0) return static_cast<long>(r);
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
        return -1;
    }

    // Writes everything; false once the client has gone (or on a stop).
    // Every byte taken counts in `enviados`.
    bool Escribir(const char* datos, size_t largo, std::atomic<int64_t>* enviados = nullptr)
    {
        // Loops over partial writes, counting each piece in `enviados` as it is taken.
        while (largo > 0) {
            if (parar_) return false;
            long r = 0;
            if (ssl_) {
                r = SSL_write(ssl_, datos, static_cast<int>(largo));
                if (r <= 0) {
                    const int e = SSL_get_error(ssl_, static_cast<int>(r));
                    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) continue;
                    return false;
                }
            } else {
                // MSG_NOSIGNAL keeps a plain write to a closed client from raising SIGPIPE; the
                // TLS path relies on the signal being blocked on the thread instead.
                r = ::send(fd_, datos, largo, MSG_NOSIGNAL);
                if (r < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                    return false;
                }
            }
            datos += r;
            largo -= static_cast<size_t>(r);
            if (enviados) *enviados += r;
        }
        return true;
    }
    bool Escribir(const QByteArray& b, std::atomic<int64_t>* enviados = nullptr)
    {
        return Escribir(b.constData(), static_cast<size_t>(b.size()), enviados);
    }

private:
    int fd_;
    SSL* ssl_;
    const std::atomic<bool>& parar_;
};

QByteArray Cabeza(int estado, const QByteArray& cabeceras)
{
    // The reason phrase is always "X"; each entry of `cabeceras` must end in CRLF, and the blank
    // line after the head is added per form below.
    return "HTTP/1.1 " + QByteArray::number(estado) + " X\r\n" + cabeceras;
}

} // namespace

QByteArray ServidorPrueba::Respuesta(int estado, const QByteArray& cuerpo, const QByteArray& cabeceras, Forma forma)
{
    QByteArray r = Cabeza(estado, cabeceras);
    // The body goes out in 100-byte chunks, each size in hex with a chunk extension: a 250-byte
    // body gives chunks of 64, 64 and 32. With `ultimo`, a zero chunk and an "X-Fin" trailer close
    // it.
    const auto trozos = [&](bool ultimo) {
        r += "Transfer-Encoding: chunked\r\n\r\n";
        for (qsizetype i = 0; i < cuerpo.size(); i += 100) {
            const QByteArray trozo = cuerpo.mid(i, 100);
            r += QByteArray::number(trozo.size(), 16) + ";x=1\r\n" + trozo + "\r\n";
        }
        if (ultimo) r += "0\r\nX-Fin: 1\r\n\r\n";
    };
    switch (forma) {
    case Forma::Longitud:
    case Forma::Continuaciones:
        r += "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
        break;
    case Forma::LongitudCorta:
        // Announces 100 bytes more than are sent, then closes.
        r += "Content-Length: " + QByteArray::number(cuerpo.size() + 100) + "\r\nConnection: close\r\n\r\n" + cuerpo;
        break;
    case Forma::Trozos: trozos(true); break;
    case Forma::TrozosCortados: trozos(false); break;
    case Forma::TrozosMalos:
        trozos(false);
        // After the valid chunks comes a size line that is not hex, then more body.
        r += "zz\r\n" + cuerpo + "\r\n0\r\n\r\n";
        break;
    case Forma::HastaCierre:
    // No length and no chunks: the body ends only when the connection closes.
    case Forma::Reinicio: r += "Connection: close\r\n\r\n" + cuerpo; break;
    // The body is sent as the whole reply, with no head of any kind.
    case Forma::Cruda: return cuerpo;
    case Forma::Callar:
    case Forma::Colgar:
    case Forma::SinFin:
    // Escuchar() writes these forms itself, so only the head is built here.
    case Forma::Gotas: break;
    }
    return r;
}

ServidorPrueba::ServidorPrueba() : estado_(std::make_shared<Estado>())
{
    // Port 0 lets the system pick a free port; getsockname reads back which one it chose.
    escucha_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = 0;
    socklen_t largo = sizeof dir;
    if (escucha_ < 0 || ::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 || ::listen(escucha_, 16) != 0
        || ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    puerto_ = ntohs(dir.sin_port);
    // The thread starts only after `puerto_` is known and the socket is listening.
    hilo_ = std::thread([this] {
        // OpenSSL writes to a client that has gone with no way to ask for
        // an error in place of SIGPIPE, which would end the whole test: the
        // signal is held on this thread, the write fails, and what is still
        // pending goes with the thread.
        sigset_t tubo;
        sigemptyset(&tubo);
        sigaddset(&tubo, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &tubo, nullptr);
        Escuchar();
    });
}

// `parar` is set before the notify so a held wait ends, and the thread is joined before the
// listening socket it polls is closed.
ServidorPrueba::~ServidorPrueba()
{
    estado_->parar = true;
    estado_->soltar.notify_all();
    hilo_.join();
    ::close(escucha_);
}

void ServidorPrueba::Escuchar()
{
    Estado& e = *estado_;
    while (!e.parar) {
        pollfd p{escucha_, POLLIN, 0};
        // The poll times out every VISTAZO_MS, so the loop sees `parar` even when no client comes.
        if (::poll(&p, 1, VISTAZO_MS) <= 0) continue;
        const int fd = ::accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        e.conexionAbierta = true;
        // VISTAZO_MS in microseconds: 20 ms becomes 20000.
        const timeval vistazo{0, VISTAZO_MS * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &vistazo, sizeof vistazo);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &vistazo, sizeof vistazo);

        // What the test set, as it stands when the connection comes.
        std::unique_lock<std::mutex> cerrojo(e.m);
        // The count includes this connection: with `fallarDesde` 3, the first two requests get the
        // normal reply and the third and later ones get `estadoFallo`.
        const bool fallar = e.fallarDesde > 0 && e.peticiones + 1 >= e.fallarDesde;
        const int estado = fallar ? e.estadoFallo : e.estado;
        const QByteArray cuerpo = fallar ? QByteArray() : e.cuerpo, cabeceras = e.cabeceras;
        const bool callar = e.callarDesde > 0 && e.peticiones + 1 >= e.callarDesde;
        // Silence takes priority over failure, and a failure is always sent with a length and an
        // empty body.
        const Forma forma = callar ? Forma::Callar : fallar ? Forma::Longitud : e.forma;
        const int64_t largoGoteo = e.largoGoteo;
        // Copying the shared pointer keeps this connection's TLS context alive even if Cifrar()
        // replaces it meanwhile.
        const std::shared_ptr<SSL_CTX> tls = e.tls;
        cerrojo.unlock();

        std::unique_ptr<SSL, decltype(&SSL_free)> ssl(tls ? SSL_new(tls.get()) : nullptr, &SSL_free);
        bool abierta = true;
        if (ssl) {
            SSL_set_fd(ssl.get(), fd);
            int r = 0;
            // The handshake is retried through read and write timeouts until it completes, fails
            // for another reason, or a stop is asked.
            while (!e.parar && (r = SSL_accept(ssl.get())) <= 0) {
                const int err = SSL_get_error(ssl.get(), r);
                if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) break;
            }
            // A failed handshake leaves the connection marked closed: nothing is read and nothing
            // is written.
            abierta = r > 0;
            ERR_clear_error();
        }
        Conexion c(fd, ssl.get(), e.parar);

        // The request's head; what came of one left unfinished is kept too.
        QByteArray peticion;
        char buffer[16 * 1024];
        // Reads only until the blank line that ends the head; a request body is read only as far
        // as it arrives in the same reads.
        while (abierta && !peticion.contains("\r\n\r\n")) {
            const long n = c.Leer(buffer, sizeof buffer);
            if (n <= 0) abierta = false;
            else peticion.append(buffer, n);
        }
        cerrojo.lock();
        e.peticion += peticion;
        if (abierta) {
            e.ultima = peticion;
            ++e.peticiones;
        }
        // These counters describe only the current connection.
        e.enviados = 0;
        e.cortada = false;
        if (abierta && e.retener) {
            e.empezada = true;
            // The wait releases the mutex, so setters and Soltar() can run during it. After
            // TOPE_ESPERA_PRUEBA the wait gives up, sets `agotada` and the reply goes out anyway.
            if (!e.soltar.wait_for(cerrojo, TOPE_ESPERA_PRUEBA, [&] { return e.suelta || e.parar; }))
                e.agotada = true;
        }
        cerrojo.unlock();

        if (abierta) {
            bool entera = true;
            switch (forma) {
            case Forma::Callar:
                // Reads and discards until the client leaves or a stop is asked; nothing is ever
                // sent.
                while (c.Leer(buffer, sizeof buffer) > 0) {}
                entera = false;
                break;
            case Forma::SinFin: {
                entera = c.Escribir("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<r><a>");
                const QByteArray trozo(16 * 1024, ' ');
                // Sends 16 KiB of spaces every millisecond and stops only when a write fails or a
                // stop is asked.
                while (entera && (entera = c.Escribir(trozo, &e.enviados)))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                break;
            }
            case Forma::Gotas:
                entera = c.Escribir(Cabeza(200, cabeceras) + "Content-Length: " + QByteArray::number(largoGoteo) + "\r\n\r\n");
                // One byte every 2 ms: Gotear(500) takes at least a second to send its body.
                for (int64_t i = 0; entera && i < largoGoteo; ++i) {
                    entera = c.Escribir(" ", 1, &e.enviados);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                break;
            case Forma::Continuaciones: {
                const QByteArray interina("HTTP/1.1 100 Continue\r\n\r\n");
                // About 1 MiB of interim replies before the real one: the 25-byte interim reply is
                // repeated 41943 times, 1048575 bytes in all.
                entera = c.Escribir(interina.repeated(1024 * 1024 / interina.size()), &e.enviados)
                         && c.Escribir(Respuesta(estado, cuerpo, cabeceras, forma));
                break;
            }
            case Forma::Colgar: break;
            default: entera = c.Escribir(Respuesta(estado, cuerpo, cabeceras, forma)); break;
            }
            // A reply not written whole counts as cut, and so does every silenced connection.
            e.cortada = !entera;
            // A linger time of zero makes close() send a reset instead of an orderly end.
            if (forma == Forma::Reinicio || forma == Forma::Colgar) {
                // A close that drops the connection: the client gets a reset, not an end.
                const linger corte{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &corte, sizeof corte);
            } else if (ssl && entera) {
                // The TLS close_notify is sent only after a reply that was written whole.
                SSL_shutdown(ssl.get());
            }
        }
        // `terminada` becomes true once a connection has ended after a hold began.
        e.terminada = e.empezada.load();
        ssl.reset();
        ::close(fd);
        // Cleared only after the socket is closed, which is the moment EsperarFinConexion() waits
        // for.
        e.conexionAbierta = false;
    }
}

void ServidorPrueba::Responder(int estado, const QByteArray& cuerpo, const QByteArray& cabeceras, Forma forma)
{
    // Takes effect from the next accepted connection, because Escuchar() copies the settings at
    // accept time.
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    estado_->estado = estado;
    estado_->cuerpo = cuerpo;
    estado_->cabeceras = cabeceras;
    estado_->forma = forma;
}

void ServidorPrueba::Callar()
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    estado_->forma = Forma::Callar;
}

void ServidorPrueba::SinFin()
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    estado_->forma = Forma::SinFin;
}

void ServidorPrueba::Gotear(int64_t bytes)
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    estado_->forma = Forma::Gotas;
    estado_->largoGoteo = bytes;
}

// Applies from the `n`th complete request counted since the start or since Olvidar().
void ServidorPrueba::FallarDesde(int n, int estado)
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    estado_->fallarDesde = n;
    estado_->estadoFallo = estado;
}

void ServidorPrueba::CallarDesde(int n)
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    estado_->callarDesde = n;
}

void ServidorPrueba::Cifrar(const ParCertificado* certificado)
{
    // A null certificate brings the server back to plain HTTP on the next connection.
    std::shared_ptr<SSL_CTX> tls;
    if (certificado) {
        tls.reset(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
        // The context is built before the lock is taken, so a bad certificate file throws and
        // leaves the current setting unchanged.
        if (!tls || SSL_CTX_use_certificate_file(tls.get(), certificado->certificado.c_str(), SSL_FILETYPE_PEM) != 1
            || SSL_CTX_use_PrivateKey_file(tls.get(), certificado->clave.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("the test server cannot take its certificate");
    }
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    estado_->tls = std::move(tls);
}

void ServidorPrueba::Retener()
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    // Resets the flags so Empezada(), Terminada() and Agotada() describe only the next held
    // connection.
    estado_->retener = true;
    estado_->suelta = false;
    estado_->empezada = false;
    estado_->terminada = false;
    estado_->agotada = false;
}

void ServidorPrueba::Soltar()
{
    {
        std::lock_guard<std::mutex> cerrojo(estado_->m);
        estado_->suelta = true;
    }
    // `suelta` is set under the mutex and the notify comes after it; the wait checks `suelta` as
    // its condition, so a release made before the wait starts is still seen.
    estado_->soltar.notify_all();
}

// These flags are atomics and are read without the mutex.
bool ServidorPrueba::Empezada() const { return estado_->empezada; }
bool ServidorPrueba::Terminada() const { return estado_->terminada; }
bool ServidorPrueba::Agotada() const { return estado_->agotada; }

QString ServidorPrueba::Direccion(const char* esquema) const
{
    return QString::fromLatin1(esquema) + QStringLiteral("://127.0.0.1:") + QString::number(puerto_);
}

QByteArray ServidorPrueba::Peticion() const
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    return estado_->peticion;
}

QByteArray ServidorPrueba::LineaPeticion() const
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    // The request line of the last complete head: the head up to its first CRLF.
    return estado_->ultima.left(estado_->ultima.indexOf("\r\n"));
}

int ServidorPrueba::Peticiones() const
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    return estado_->peticiones;
}

void ServidorPrueba::Olvidar()
{
    std::lock_guard<std::mutex> cerrojo(estado_->m);
    // Also resets the count that FallarDesde() and CallarDesde() compare against.
    estado_->peticion.clear();
    estado_->ultima.clear();
    estado_->peticiones = 0;
}

bool ServidorPrueba::EsperarFinConexion() const
{
    // Polls every VISTAZO_MS for up to TOPE_ESPERA_PRUEBA, then reports whether the connection has
    // closed by then.
    for (int vistazos = 0; vistazos < TOPE_ESPERA_PRUEBA.count() / VISTAZO_MS; ++vistazos) {
        if (!estado_->conexionAbierta) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(VISTAZO_MS));
    }
    return !estado_->conexionAbierta;
}

// Only bytes counted by the SinFin, Gotas and Continuaciones forms appear here; the count restarts
// at each connection.
int64_t ServidorPrueba::Enviados() const { return estado_->enviados; }

PuertoSinServidor::PuertoSinServidor()
{
    // Bound to a loopback port but never listening: connections to it are refused, and the port
    // stays held so no other socket can take it.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0
        || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0)
        throw std::runtime_error("no port of 127.0.0.1 can be held");
    puerto_ = ntohs(dir.sin_port);
}

PuertoSinServidor::~PuertoSinServidor() { ::close(fd_); }

QString PuertoSinServidor::Direccion(const char* esquema) const
{
    return QString::fromLatin1(esquema) + QStringLiteral("://127.0.0.1:") + QString::number(puerto_);
}
// True when the last reply could not be written whole, or when the connection was silenced.
bool ServidorPrueba::CortadaPorCliente() const { return estado_->cortada; }

} // namespace zephalin::pruebas
