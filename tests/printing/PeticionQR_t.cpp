#include "printing/ClsQrCode.h"
#include "printing/PeticionQR.h"
#include "io/CarpetaPrograma.h"

#include "ApoyoPruebas.h"
#include "LeerQR.h"

#include <QBuffer>
#include <QFile>
#include <QHostAddress>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

// A tiny HTTP server on 127.0.0.1: answers every request with the canned
// status, headers and body, framed by its length, in chunks or by the close,
// or drips the body a byte at a time, or keeps quiet.
class ServidorQR : public QObject {
public:
    // Gotas drips the body; Cruda sends the canned body as the whole reply.
    enum class Forma { Longitud, Trozos, HastaCierre, Gotas, Cruda };

    ServidorQR()
    {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    peticion_ += s->readAll();
                    if (!peticion_.contains("\r\n\r\n") || callar_ || s->property("respondida").toBool()) return;
                    s->setProperty("respondida", true);
                    Responder(s);
                });
            }
        });
    }
    void Responder(int estado, const QByteArray& cuerpo, const QByteArray& cabeceras = "Content-Type: image/png\r\n",
                   Forma forma = Forma::Longitud)
    {
        estado_ = estado;
        cuerpo_ = cuerpo;
        cabeceras_ = cabeceras;
        forma_ = forma;
        callar_ = false;
    }
    void Callar() { callar_ = true; }
    QString Direccion(const char* esquema = "http") const
    {
        return QString::fromLatin1(esquema) + QStringLiteral("://127.0.0.1:") + QString::number(servidor_.serverPort());
    }
    // The request as it came, byte for byte.
    QByteArray Peticion() const { return peticion_; }
    QByteArray LineaPeticion() const { return peticion_.left(peticion_.indexOf("\r\n")); }
    void Olvidar() { peticion_.clear(); }
    // Bytes of body dripped so far.
    qsizetype Goteados() const { return goteados_; }

    // A whole reply framed by its length, in chunks or by the close.
    static QByteArray Respuesta(int estado, const QByteArray& cuerpo, const QByteArray& cabeceras, Forma forma)
    {
        QByteArray r = "HTTP/1.1 " + QByteArray::number(estado) + " X\r\n" + cabeceras;
        switch (forma) {
        case Forma::Longitud:
            r += "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
            break;
        case Forma::Trozos:
            r += "Transfer-Encoding: chunked\r\n\r\n";
            for (qsizetype i = 0; i < cuerpo.size(); i += 100) {
                const QByteArray trozo = cuerpo.mid(i, 100);
                r += QByteArray::number(trozo.size(), 16) + ";x=1\r\n" + trozo + "\r\n";
            }
            r += "0\r\nX-Fin: 1\r\n\r\n";
            break;
        case Forma::HastaCierre: r += "Connection: close\r\n\r\n" + cuerpo; break;
        case Forma::Gotas:
        case Forma::Cruda: break;
        }
        return r;
    }

private:
    void Responder(QTcpSocket* s)
    {
        if (forma_ == Forma::Gotas) {
            Gotear(s);
            return;
        }
        s->write(forma_ == Forma::Cruda ? cuerpo_ : Respuesta(estado_, cuerpo_, cabeceras_, forma_));
        s->disconnectFromHost();
    }

    void Gotear(QTcpSocket* s)
    {
        s->write("HTTP/1.1 " + QByteArray::number(estado_) + " X\r\n" + cabeceras_ + "Content-Length: " +
                 QByteArray::number(cuerpo_.size()) + "\r\n\r\n");
        goteados_ = 0;
        auto* gotero = new QTimer(s);
        const auto gota = [this, s, gotero] {
            if (goteados_ == cuerpo_.size() || s->state() != QAbstractSocket::ConnectedState)
                gotero->stop();
            else
                goteados_ += s->write(cuerpo_.mid(goteados_, 1));
        };
        QObject::connect(gotero, &QTimer::timeout, s, gota);
        gota();
        gotero->start(5);
    }

    QTcpServer servidor_;
    int estado_ = 200;
    QByteArray cuerpo_, cabeceras_;
    Forma forma_ = Forma::Longitud;
    QByteArray peticion_;
    bool callar_ = false;
    qsizetype goteados_ = 0;
};

QByteArray Png(const QImage& img)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

const QString TEXTO = QStringLiteral("A=0;P=2;S=0:1;W=1;.1=010203040506;T=00000-0;");

class ClienteQRPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        FijarCarpetaPrograma(carpeta.path());
    }
    void TearDown() override { FijarCarpetaPrograma(QString()); }
    void Configurar(const QByteArray& ini)
    {
        QFile f(carpeta.filePath(QStringLiteral("servicios_qr.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    QTemporaryDir carpeta;
};

} // namespace

TEST(PeticionQR, ConsultasExactas)
{
    const QString codificado =
        QStringLiteral("A%3D0%3BP%3D2%3BS%3D0%3A1%3BW%3D1%3B%2E1%3D010203040506%3BT%3D00000%2D0%3B");
    EXPECT_EQ(CodificarURL(TEXTO), codificado);
    EXPECT_EQ(PeticionQR(0, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L")),
              QStringLiteral("/chart?cht=qr&chs=282x266&chl=") + codificado + QStringLiteral("&choe=UTF-8&chld=L"));
    EXPECT_EQ(PeticionQR(1, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L")),
              QStringLiteral("/qr/php/qr_img.php?d=") + codificado + QStringLiteral("&s=4&e=m"));
    EXPECT_EQ(PeticionQR(7, TEXTO, 1, 1, QString(), QString()), PeticionQR(1, TEXTO, 9, 9, QString(), QString()));
}

TEST(PeticionQR, CodificaCadaByte)
{
    struct Caso { const char* texto; const char* codificado; };
    const Caso casos[] = {
        {"ñ", "%C3%B1"}, {"\n", "%0A"}, {"aZ09", "aZ09"}, {" ", "%20"}, {"€", "%E2%82%AC"}, {"", ""}, {"~_-.", "%7E%5F%2D%2E"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CodificarURL(QString::fromUtf8(c.texto)), QLatin1String(c.codificado)) << c.texto;
}

TEST_F(ClienteQRPrueba, SinDireccionDibujaElCodigoAqui)
{
    ClsQrCode cliente;
    const QImage img = cliente.GetPictureQrCode(0, TEXTO, 286, 270, QStringLiteral("UTF-8"), QStringLiteral("L"), 0xFFFFFF, 0, 0);
    ASSERT_FALSE(img.isNull());
    EXPECT_LE(img.width(), 286);
    EXPECT_LE(img.height(), 270);
    EXPECT_EQ(LeerCodigosQR(img), QStringList{TEXTO});
    const QString acentos = QStringLiteral("Peña ñandú");
    EXPECT_EQ(LeerCodigosQR(DibujarCodigoQRLocal(acentos, 300, 300, QStringLiteral("L"))), QStringList{acentos});
}

TEST_F(ClienteQRPrueba, DireccionesQueNoSonDeUnServicioSeIgnoran)
{
    for (const char* mala : {"ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1", "http://", "http://u:p@127.0.0.1/",
                             "http://127.0.0.1/?a=1"}) {
        Configurar(QByteArray("[QR]\r\nRapido=") + mala + "\r\n");
        EXPECT_TRUE(DireccionServicioQR(0).isEmpty()) << mala;
    }
    Configurar("[QR]\r\nRapido=http://127.0.0.1:8080/base/\r\nNormal=https://127.0.0.1\r\n");
    EXPECT_EQ(DireccionServicioQR(0).port(), 8080);
    EXPECT_EQ(DireccionServicioQR(1).scheme(), QStringLiteral("https"));
    EXPECT_EQ(DestinoPeticionQR(DireccionServicioQR(0), QStringLiteral("/chart?cht=qr")), QByteArray("/base/chart?cht=qr"));
    EXPECT_EQ(DestinoPeticionQR(DireccionServicioQR(1), QStringLiteral("/chart?cht=qr")), QByteArray("/chart?cht=qr"));
}

TEST_F(ClienteQRPrueba, ServidorLocal)
{
    ServidorQR servidor;
    Configurar(QString(QStringLiteral("[QR]\r\nRapido=") + servidor.Direccion() + QStringLiteral("\r\nNormal=") +
                       servidor.Direccion() + QStringLiteral("/otro\r\n"))
                   .toUtf8());
    ClsQrCode cliente;
    const QImage codigo = DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"));
    const auto pedir = [&](int tipo) {
        servidor.Olvidar();
        return cliente.GetPictureQrCode(tipo, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L"), 0xFFFFFF, 0, 0);
    };

    // What goes on the wire is the request as built, every escape kept: a
    // service that reads "." where it was sent "%2E" reads another text.
    const QByteArray codificado = "A%3D0%3BP%3D2%3BS%3D0%3A1%3BW%3D1%3B%2E1%3D010203040506%3BT%3D00000%2D0%3B";
    servidor.Responder(200, Png(codigo));
    const QImage bien = pedir(0);
    ASSERT_FALSE(bien.isNull());
    EXPECT_EQ(LeerCodigosQR(bien), QStringList{TEXTO});
    EXPECT_EQ(servidor.LineaPeticion().toStdString(),
              QByteArray("GET /chart?cht=qr&chs=282x266&chl=" + codificado + "&choe=UTF-8&chld=L HTTP/1.1").toStdString());
    const QByteArray anfitrion = "\r\nHost: 127.0.0.1:" + servidor.Direccion().section(QLatin1Char(':'), -1).toLatin1() + "\r\n";
    EXPECT_TRUE(servidor.Peticion().contains(anfitrion)) << servidor.Peticion().toStdString();
    EXPECT_TRUE(servidor.Peticion().contains("\r\nCache-Control: no-cache\r\n")) << servidor.Peticion().toStdString();
    EXPECT_FALSE(pedir(1).isNull());
    EXPECT_EQ(servidor.LineaPeticion().toStdString(),
              QByteArray("GET /otro/qr/php/qr_img.php?d=" + codificado + "&s=4&e=m HTTP/1.1").toStdString());

    // However the server frames the body.
    for (const auto forma : {ServidorQR::Forma::Trozos, ServidorQR::Forma::HastaCierre}) {
        servidor.Responder(200, Png(codigo), "Content-Type: image/png\r\n", forma);
        EXPECT_EQ(LeerCodigosQR(pedir(0)), QStringList{TEXTO}) << static_cast<int>(forma);
    }

    // Only a 200 with a picture counts.
    servidor.Responder(302, Png(codigo), "Location: http://127.0.0.1:1/\r\nContent-Type: image/png\r\n");
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(500, Png(codigo));
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(404, QByteArray());
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(200, QByteArray());
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(200, QByteArray("esto no es una imagen"));
    EXPECT_TRUE(pedir(0).isNull());

    // Too big a body, however framed, or too big a picture.
    cliente.limites.bytesMaximos = 1000;
    for (const auto forma : {ServidorQR::Forma::Longitud, ServidorQR::Forma::Trozos, ServidorQR::Forma::HastaCierre}) {
        servidor.Responder(200, QByteArray(5000, 'x'), "Content-Type: image/png\r\n", forma);
        EXPECT_TRUE(pedir(0).isNull()) << static_cast<int>(forma);
    }
    cliente.limites.bytesMaximos = 2 * 1024 * 1024;
    QImage enorme(LADO_MAXIMO_QR + 1, 8, QImage::Format_Mono);
    enorme.fill(1);
    servidor.Responder(200, Png(enorme));
    EXPECT_TRUE(pedir(0).isNull());

    // A server that never answers, or that drips a picture a byte at a time,
    // is given up at the time limit: the client hangs up while the drip
    // still has most of the picture to send.
    cliente.limites.tiempoMs = 300;
    servidor.Callar();
    EXPECT_TRUE(pedir(0).isNull());
    EXPECT_FALSE(servidor.Peticion().isEmpty());
    const QByteArray png = Png(codigo);
    ASSERT_GT(png.size(), 500);
    servidor.Responder(200, png, "Content-Type: image/png\r\n", ServidorQR::Forma::Gotas);
    EXPECT_TRUE(pedir(0).isNull());
    EXPECT_GE(servidor.Goteados(), 1);
    EXPECT_LT(servidor.Goteados(), png.size());
}

// An https address is spoken to over TLS, never in clear.
TEST_F(ClienteQRPrueba, UnaDireccionHttpsSeHablaCifrada)
{
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS on this machine";
    ServidorQR servidor;
    servidor.Responder(200, Png(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"))));
    Configurar(QString(QStringLiteral("[QR]\r\nRapido=") + servidor.Direccion("https") + QStringLiteral("\r\n")).toUtf8());
    ClsQrCode cliente;
    cliente.limites.tiempoMs = 300;
    // This server speaks no TLS: no picture, and what it got was a handshake.
    EXPECT_TRUE(cliente.GetPictureQrCode(0, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L"), 0xFFFFFF, 0, 0).isNull());
    ASSERT_FALSE(servidor.Peticion().isEmpty());
    EXPECT_EQ(servidor.Peticion().at(0), '\x16'); // a TLS handshake record
    EXPECT_FALSE(servidor.Peticion().contains("GET "));
}

// Damaged replies, whatever their framing, give a picture or none: never a
// crash, and never a wait past the server's close.
TEST_F(ClienteQRPrueba, RespuestasDanadasDelServidor)
{
    ServidorQR servidor;
    Configurar(QString(QStringLiteral("[QR]\r\nRapido=") + servidor.Direccion() + QStringLiteral("\r\n")).toUtf8());
    ClsQrCode cliente;
    const QByteArray png = Png(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L")));
    int pedidas = 0;
    for (const auto forma : {ServidorQR::Forma::Longitud, ServidorQR::Forma::Trozos, ServidorQR::Forma::HastaCierre}) {
        const std::string original = ServidorQR::Respuesta(200, png, "Content-Type: image/png\r\n", forma).toStdString();
        servidor.Responder(200, QByteArray::fromStdString(original), {}, ServidorQR::Forma::Cruda);
        EXPECT_EQ(LeerCodigosQR(cliente.GetPictureQrCode(0, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L"),
                                                         0xFFFFFF, 0, 0)),
                  QStringList{TEXTO})
            << static_cast<int>(forma);
        for (uint32_t semilla = 1; semilla <= 150; ++semilla) {
            servidor.Responder(200, QByteArray::fromStdString(pruebas::DanarCopia(original, semilla)), {},
                               ServidorQR::Forma::Cruda);
            const QImage img =
                cliente.GetPictureQrCode(0, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L"), 0xFFFFFF, 0, 0);
            ++pedidas;
            ASSERT_LE(img.width(), LADO_MAXIMO_QR);
            ASSERT_LE(img.height(), LADO_MAXIMO_QR);
        }
    }
    EXPECT_EQ(pedidas, 450);
}

TEST(PeticionQR, RespuestasDanadasNuncaRompenLaDecodificacion)
{
    const QByteArray png = Png(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L")));
    const std::string original = png.toStdString();
    int decodificadas = 0;
    for (uint32_t semilla = 1; semilla <= 1500; ++semilla) {
        const QImage img = DecodificarImagenQR(QByteArray::fromStdString(pruebas::DanarCopia(original, semilla)));
        if (img.isNull()) continue;
        ++decodificadas;
        ASSERT_LE(img.width(), LADO_MAXIMO_QR);
        ASSERT_LE(img.height(), LADO_MAXIMO_QR);
    }
    EXPECT_FALSE(DecodificarImagenQR(png).isNull());
    EXPECT_TRUE(DecodificarImagenQR(QByteArray(4000, '\n')).isNull());
    (void)decodificadas;
}
