#include "printing/PeticionQR.h"

#include "core/LeerEntero.h"
#include "io/CarpetaPrograma.h"
#include "lang/LectorINI.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace zephalin {

QString CodificarURL(const QString& texto)
{
    static const char HEX[] = "0123456789ABCDEF";
    const QByteArray bytes = texto.toUtf8();
    QString salida;
    salida.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            salida += QLatin1Char(static_cast<char>(b));
        } else {
            salida += QLatin1Char('%');
            salida += QLatin1Char(HEX[b >> 4]);
            salida += QLatin1Char(HEX[b & 15]);
        }
    }
    return salida;
}

QString PeticionQR(int tipo, const QString& texto, int ancho, int alto, const QString& codificacion,
                   const QString& nivelCorreccion)
{
    if (tipo == 0)
        return QStringLiteral("/chart?cht=qr&chs=") + QString::number(ancho) + QLatin1Char('x') + QString::number(alto) +
               QStringLiteral("&chl=") + CodificarURL(texto) + QStringLiteral("&choe=") + codificacion +
               QStringLiteral("&chld=") + nivelCorreccion;
    return QStringLiteral("/qr/php/qr_img.php?d=") + CodificarURL(texto) + QStringLiteral("&s=4&e=m");
}

QUrl DireccionServicioQR(int tipo)
{
    const auto ini = CargarFicheroINI(RutaEnCarpetaPrograma(QStringLiteral("servicios_qr.ini")));
    if (!ini) return {};
    const auto valor = ini->Valor(QStringLiteral("QR"), tipo == 0 ? QStringLiteral("Rapido") : QStringLiteral("Normal"));
    if (!valor || valor->trimmed().isEmpty()) return {};
    const QUrl url(valor->trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    return url;
}

QByteArray DestinoPeticionQR(const QUrl& base, const QString& rutaYConsulta)
{
    QByteArray raiz = base.path(QUrl::FullyEncoded).toLatin1();
    while (raiz.endsWith('/')) raiz.chop(1);
    return raiz + rutaYConsulta.toUtf8();
}

namespace {

// The reply of one request, read as it arrives: the head, then the body by
// its length, in chunks, or up to the close. It keeps no more than the
// body's cap and a head's worth of bytes, and it stops at the first sign
// that the reply will not do (a status other than 200, a body past the cap).
class LectorRespuestaHTTP {
public:
    enum class Estado { Sigue, Completa, Fallida };

    explicit LectorRespuestaHTTP(qint64 maximo) : maximo_(maximo) {}

    Estado Anadir(const QByteArray& datos)
    {
        if (estado_ != Estado::Sigue) return estado_;
        if (fase_ == Fase::HastaCierre) return AnadirCuerpo(datos);
        pendiente_ += datos;
        while (estado_ == Estado::Sigue && Avanzar()) {}
        return estado_;
    }

    // The server closed the connection: only a body that runs to the close
    // ends there; any other is cut short.
    Estado Cerrada()
    {
        if (estado_ == Estado::Sigue) estado_ = fase_ == Fase::HastaCierre ? Estado::Completa : Estado::Fallida;
        return estado_;
    }

    const QByteArray& Cuerpo() const { return cuerpo_; }

private:
    enum class Fase { Cabecera, Longitud, TamanoTrozo, Trozo, FinTrozo, Remolque, HastaCierre };

    // A head, a chunk's size line or a trailer longer than this is no reply
    // of a picture service.
    static constexpr qsizetype LINEA_MAXIMA = 64 * 1024;

    // One step over what is pending; false when it needs more bytes.
    bool Avanzar()
    {
        switch (fase_) {
        case Fase::Cabecera: return LeerCabecera();
        case Fase::Longitud:
            if (!TomarRestante()) return false;
            if (restante_ == 0 && estado_ == Estado::Sigue) estado_ = Estado::Completa;
            return true;
        case Fase::TamanoTrozo: {
            const auto linea = TomarLinea();
            if (!linea) return false;
            const qsizetype extension = linea->indexOf(';');
            const QByteArray tamano = (extension < 0 ? *linea : linea->left(extension)).trimmed();
            bool bien = !tamano.isEmpty() && tamano.size() <= 15;
            for (const char c : tamano) bien = bien && std::isxdigit(static_cast<unsigned char>(c));
            if (!bien) return Fallar();
            restante_ = tamano.toLongLong(nullptr, 16);
            fase_ = restante_ == 0 ? Fase::Remolque : Fase::Trozo;
            return true;
        }
        case Fase::Trozo:
            if (!TomarRestante()) return false;
            if (restante_ == 0) fase_ = Fase::FinTrozo;
            return true;
        case Fase::FinTrozo: {
            const auto linea = TomarLinea();
            if (!linea) return false;
            if (!linea->isEmpty()) return Fallar();
            fase_ = Fase::TamanoTrozo;
            return true;
        }
        case Fase::Remolque: {
            const auto linea = TomarLinea();
            if (!linea) return false;
            if (linea->isEmpty()) estado_ = Estado::Completa;
            return true;
        }
        case Fase::HastaCierre: return false;
        }
        return false;
    }

    bool LeerCabecera()
    {
        qsizetype fin = pendiente_.indexOf("\r\n\r\n");
        qsizetype largoFin = 4;
        if (const qsizetype lf = pendiente_.indexOf("\n\n"); lf >= 0 && (fin < 0 || lf < fin)) {
            fin = lf;
            largoFin = 2;
        }
        if (fin < 0) return pendiente_.size() > LINEA_MAXIMA ? Fallar() : false;
        if (fin > LINEA_MAXIMA) return Fallar();
        const QList<QByteArray> lineas = pendiente_.left(fin).split('\n');
        pendiente_.remove(0, fin + largoFin);

        // "HTTP/1.x 200 reason"
        const QByteArray estado = lineas.front().trimmed();
        if (!estado.startsWith("HTTP/1.") || estado.size() < 12 || estado.at(8) != ' '
            || (estado.size() > 12 && estado.at(12) != ' '))
            return Fallar();
        const auto codigo = LeerEntero(std::string_view(estado.constData() + 9, 3), 100, 999);
        if (!codigo) return Fallar();
        // An interim reply is followed by the real one.
        if (*codigo >= 100 && *codigo < 200 && *codigo != 101) return true;
        if (*codigo != 200) return Fallar();

        bool trozos = false;
        std::optional<int64_t> longitud;
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const QByteArray& l = lineas[i];
            const qsizetype dos = l.indexOf(':');
            if (dos <= 0) continue;
            const QByteArray nombre = l.left(dos).trimmed().toLower();
            const QByteArray valor = l.mid(dos + 1).trimmed();
            if (nombre == "transfer-encoding") {
                trozos = valor.toLower().endsWith("chunked");
            } else if (nombre == "content-length") {
                const auto n = LeerEntero(std::string_view(valor.constData(), static_cast<std::size_t>(valor.size())), 0);
                if (!n || (longitud && *longitud != *n)) return Fallar();
                longitud = n;
            }
        }
        if (trozos) {
            fase_ = Fase::TamanoTrozo;
        } else if (longitud) {
            if (*longitud > maximo_) return Fallar();
            restante_ = *longitud;
            fase_ = Fase::Longitud;
            if (restante_ == 0) estado_ = Estado::Completa;
        } else {
            fase_ = Fase::HastaCierre;
            const QByteArray resto = std::exchange(pendiente_, QByteArray());
            AnadirCuerpo(resto);
            return false;
        }
        return true;
    }

    // The next line without its end, or nothing while it has not all come.
    std::optional<QByteArray> TomarLinea()
    {
        const qsizetype fin = pendiente_.indexOf('\n');
        if (fin < 0) {
            if (pendiente_.size() > LINEA_MAXIMA) Fallar();
            return std::nullopt;
        }
        QByteArray linea = pendiente_.left(fin);
        pendiente_.remove(0, fin + 1);
        if (linea.endsWith('\r')) linea.chop(1);
        return linea;
    }

    // Moves what has come of the body's current stretch (its length, or a
    // chunk) into the body; false when nothing of it is pending.
    bool TomarRestante()
    {
        const qint64 n = std::min<qint64>(restante_, pendiente_.size());
        if (n == 0) return false;
        AnadirCuerpo(pendiente_.left(n));
        pendiente_.remove(0, n);
        restante_ -= n;
        return true;
    }

    Estado AnadirCuerpo(const QByteArray& datos)
    {
        if (cuerpo_.size() + datos.size() > maximo_) {
            Fallar();
        } else {
            cuerpo_ += datos;
        }
        return estado_;
    }

    bool Fallar()
    {
        estado_ = Estado::Fallida;
        return false;
    }

    qint64 maximo_;
    Estado estado_ = Estado::Sigue;
    Fase fase_ = Fase::Cabecera;
    QByteArray pendiente_;
    QByteArray cuerpo_;
    qint64 restante_ = 0;
};

// A target fit for a request line: a path of visible ASCII characters, so
// nothing the services get can end the line or add a header.
bool DestinoValido(const QByteArray& destino)
{
    if (!destino.startsWith('/')) return false;
    return std::all_of(destino.begin(), destino.end(), [](char c) { return c > ' ' && c < 127; });
}

} // namespace

std::optional<QByteArray> DescargarURL(const QUrl& servidor, const QByteArray& destino, const LimitesDescarga& limites)
{
    const QString esquema = servidor.scheme().toLower();
    const bool seguro = esquema == QLatin1String("https");
    if (!servidor.isValid() || servidor.host().isEmpty() || (!seguro && esquema != QLatin1String("http"))
        || !DestinoValido(destino))
        return std::nullopt;
#if QT_CONFIG(ssl)
    if (seguro && !QSslSocket::supportsSsl()) return std::nullopt;
    std::unique_ptr<QTcpSocket> conexion = seguro ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
#else
    if (seguro) return std::nullopt;
    auto conexion = std::make_unique<QTcpSocket>();
#endif
    conexion->setProxy(QNetworkProxy::NoProxy);
    const quint16 puerto = static_cast<quint16>(servidor.port(seguro ? 443 : 80));

    QByteArray anfitrion = servidor.host(QUrl::FullyEncoded).toLatin1();
    if (anfitrion.contains(':')) anfitrion = '[' + anfitrion + ']';
    if (servidor.port() != -1) anfitrion += ':' + QByteArray::number(servidor.port());
    // The services are asked afresh every time, never from a cache on the way.
    const QByteArray peticion = "GET " + destino + " HTTP/1.1\r\nHost: " + anfitrion +
                                "\r\nUser-Agent: ZEPHALIN\r\nAccept-Encoding: identity\r\nCache-Control: no-cache\r\n"
                                "Pragma: no-cache\r\nConnection: close\r\n\r\n";

    LectorRespuestaHTTP lector(limites.bytesMaximos);
    auto estado = LectorRespuestaHTTP::Estado::Sigue;
    QEventLoop bucle;
    const auto acabar = [&](LectorRespuestaHTTP::Estado e) {
        estado = e;
        if (estado != LectorRespuestaHTTP::Estado::Sigue) bucle.quit();
    };
    QTcpSocket* c = conexion.get();
    QObject::connect(c, &QTcpSocket::readyRead, &bucle, [&] { acabar(lector.Anadir(c->readAll())); });
    // A close by the server ends a body that runs to it, after what came last.
    const auto cerrada = [&] {
        if (estado != LectorRespuestaHTTP::Estado::Sigue) return;
        lector.Anadir(c->readAll());
        acabar(lector.Cerrada());
    };
    QObject::connect(c, &QTcpSocket::disconnected, &bucle, cerrada);
    QObject::connect(c, &QTcpSocket::errorOccurred, &bucle, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            cerrada();
        else
            acabar(LectorRespuestaHTTP::Estado::Fallida);
    });
    QTimer plazo;
    plazo.setSingleShot(true);
    QObject::connect(&plazo, &QTimer::timeout, &bucle, [&] { acabar(LectorRespuestaHTTP::Estado::Fallida); });
    plazo.start(limites.tiempoMs);

#if QT_CONFIG(ssl)
    if (seguro) {
        auto* s = static_cast<QSslSocket*>(c);
        QObject::connect(s, &QSslSocket::encrypted, &bucle, [c, &peticion] { c->write(peticion); });
        s->connectToHostEncrypted(servidor.host(), puerto);
    } else
#endif
    {
        QObject::connect(c, &QTcpSocket::connected, &bucle, [c, &peticion] { c->write(peticion); });
        c->connectToHost(servidor.host(), puerto);
    }
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
    conexion->disconnect(&bucle);
    conexion->abort();
    if (estado != LectorRespuestaHTTP::Estado::Completa) return std::nullopt;
    return lector.Cuerpo();
}

} // namespace zephalin
