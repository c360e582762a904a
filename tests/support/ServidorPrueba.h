#pragma once
// The one HTTP server of the tests: on 127.0.0.1, a port of its own, a
// thread of its own, so it answers whatever the thread under test does
// (blocked in a download, turning an event loop). It takes one connection
// at a time and answers every request with what the test set last, in one
// of the ways a server can answer well or badly (Forma). Over TLS with a
// certificate the test chooses (CertificadosPrueba), made at run time.
//
// How long a client waited is never read from a clock: a reply that takes
// far longer to send than any deadline (a drip, an endless body, silence)
// shows that the client gave up in time when the client closed while the
// server still had bytes to send (CortadaPorCliente(), Enviados()).
#include "TopeEspera.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace zephalin::pruebas {

// A certificate and its key, as PEM files.
struct ParCertificado {
    std::string certificado;
    std::string clave;
};

// A test authority and the certificates a server shows, made once a run
// with OpenSSL's library (elliptic-curve keys, valid from an hour ago for a
// day) in a folder of their own that goes at the end of the run.
struct CertificadosPrueba {
    std::string autoridad;  // the authority's certificate: what a client told to trust it trusts
    ParCertificado bueno;   // for 127.0.0.1 and localhost, signed by the authority
    ParCertificado otroNombre; // for otro.example only, signed by the authority
    ParCertificado propio;  // for 127.0.0.1, signed by itself
};
const CertificadosPrueba& Certificados();

class ServidorPrueba {
public:
    enum class Forma {
        Longitud,        // the head, Content-Length and the body, then the close
        Trozos,          // the body in chunks of 100 bytes (with an extension) and a trailer
        HastaCierre,     // the body runs to the close
        Cruda,           // the body set is the whole reply, sent as it is
        Reinicio,        // the body runs to the close, which is a reset
        Colgar,          // not a byte of reply: the request read, the connection reset
        LongitudCorta,   // Content-Length says 100 bytes more than come before the close
        TrozosCortados,  // the chunks without the last one, then the close
        TrozosMalos,     // a chunk whose size is no number
        Continuaciones,  // 1 MB of interim "100 Continue" heads in one write, then the reply
        Callar,          // nothing at all, until the client goes
        SinFin,          // a 200 with no length, then a body that never ends, paced
        Gotas,           // a 200 with its length, then the body a byte at a time
    };

    ServidorPrueba();
    ~ServidorPrueba();
    ServidorPrueba(const ServidorPrueba&) = delete;
    ServidorPrueba& operator=(const ServidorPrueba&) = delete;

    // What every request from now on is answered with.
    void Responder(int estado, const QByteArray& cuerpo, const QByteArray& cabeceras = "Content-Type: text/xml\r\n",
                   Forma forma = Forma::Longitud);
    void Callar();
    // A body without end, 16 KB at a time with a pause of a millisecond
    // between pieces: however fast the machine, a client that reads it until
    // its deadline holds a few MB, never what the loopback could pour in.
    void SinFin();
    // A 200 whose body of `bytes` bytes comes a byte at a time.
    void Gotear(int64_t bytes);
    // From the `n`-th request after Olvidar() on (1: the first), a bare
    // `estado` with no body in place of what was set; 0: never.
    void FallarDesde(int n, int estado = 404);
    // From the `n`-th request after Olvidar() on, silence in place of what
    // was set (Callar), until the client goes; 0: never.
    void CallarDesde(int n);
    // TLS with this certificate from the next connection on; null: none.
    void Cifrar(const ParCertificado* certificado);

    // The next requests are held, once read, until Soltar() (or the tests'
    // cap, TopeEspera.h, which Agotada() tells), then answered.
    void Retener();
    void Soltar();
    bool Empezada() const;  // a request was held
    bool Terminada() const; // the held request was answered
    bool Agotada() const;   // ... at the cap, never let go

    quint16 Puerto() const { return puerto_; }
    // "http://127.0.0.1:port" (or the scheme given).
    QString Direccion(const char* esquema = "http") const;

    // Every request since Olvidar() as it came, byte for byte (with what
    // came of one the client left unfinished, a TLS handshake sent in clear).
    QByteArray Peticion() const;
    // The first line of the last whole request.
    QByteArray LineaPeticion() const;
    // Whole requests since Olvidar().
    int Peticiones() const;
    void Olvidar();

    // Bytes of the last reply's body sent so far (the drip, the endless one).
    int64_t Enviados() const;
    // The client went before the last reply was all sent, or while nothing
    // was sent.
    bool CortadaPorCliente() const;
    // Waits until the last connection is over (the reply sent, or the
    // client gone); false at the cap.
    bool EsperarFinConexion() const;

    // A whole reply framed by its length, in chunks or by the close.
    static QByteArray Respuesta(int estado, const QByteArray& cuerpo, const QByteArray& cabeceras, Forma forma);

private:
    struct Estado;
    void Escuchar();

    std::shared_ptr<Estado> estado_;
    int escucha_ = -1;
    quint16 puerto_ = 0;
    std::thread hilo_;
};

// A port of 127.0.0.1 where no server listens, held for as long as this
// lives: bound and never listening, so a connection to it is refused and no
// other test can take the port meanwhile (a port only just freed can be).
class PuertoSinServidor {
public:
    PuertoSinServidor();
    ~PuertoSinServidor();
    PuertoSinServidor(const PuertoSinServidor&) = delete;
    PuertoSinServidor& operator=(const PuertoSinServidor&) = delete;

    quint16 Puerto() const { return puerto_; }
    QString Direccion(const char* esquema = "http") const;

private:
    int fd_ = -1;
    quint16 puerto_ = 0;
};

} // namespace zephalin::pruebas
