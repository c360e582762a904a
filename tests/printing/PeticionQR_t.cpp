#include "printing/ClsQrCode.h"
#include "printing/PeticionQR.h"
#include "io/CarpetaPrograma.h"

#include "ApoyoPruebas.h"
#include "LeerQR.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

// A tiny HTTP server on 127.0.0.1: answers every request with the canned
// status, headers and body, or keeps quiet.
class ServidorQR : public QObject {
public:
    ServidorQR()
    {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    peticion_ += s->readAll();
                    if (!peticion_.contains("\r\n\r\n") || callar_) return;
                    s->write("HTTP/1.1 " + QByteArray::number(estado_) + " X\r\n" + cabeceras_ +
                             "Content-Length: " + QByteArray::number(cuerpo_.size()) + "\r\nConnection: close\r\n\r\n" +
                             cuerpo_);
                    s->disconnectFromHost();
                });
            }
        });
    }
    void Responder(int estado, const QByteArray& cuerpo, const QByteArray& cabeceras = "Content-Type: image/png\r\n")
    {
        estado_ = estado;
        cuerpo_ = cuerpo;
        cabeceras_ = cabeceras;
        callar_ = false;
    }
    void Callar() { callar_ = true; }
    QString Direccion() const { return QStringLiteral("http://127.0.0.1:") + QString::number(servidor_.serverPort()); }
    // The request line with every percent escape decoded: Qt's URL handling
    // writes ".", "-", "_" and "~" plainly, which RFC 3986 counts as the same.
    QString LineaPeticion() const
    {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(peticion_.left(peticion_.indexOf("\r\n"))));
    }
    void Olvidar() { peticion_.clear(); }

private:
    QTcpServer servidor_;
    int estado_ = 200;
    QByteArray cuerpo_, cabeceras_;
    QByteArray peticion_;
    bool callar_ = false;
};

QByteArray Png(const QImage& img)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

QString Decodificada(const QString& linea)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(linea.toLatin1()));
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
    EXPECT_EQ(UrlPeticionQR(DireccionServicioQR(0), QStringLiteral("/chart?cht=qr")).toString(),
              QStringLiteral("http://127.0.0.1:8080/base/chart?cht=qr"));
}

TEST_F(ClienteQRPrueba, ServidorLocal)
{
    ServidorQR servidor;
    Configurar(QString(QStringLiteral("[QR]\r\nRapido=") + servidor.Direccion() + QStringLiteral("\r\nNormal=") +
                       servidor.Direccion() + QStringLiteral("/otro\r\n"))
                   .toUtf8());
    ClsQrCode cliente;
    cliente.limites.tiempoMs = 1500;
    const QImage codigo = DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"));
    const auto pedir = [&](int tipo) {
        servidor.Olvidar();
        return cliente.GetPictureQrCode(tipo, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L"), 0xFFFFFF, 0, 0);
    };

    servidor.Responder(200, Png(codigo));
    const QImage bien = pedir(0);
    ASSERT_FALSE(bien.isNull());
    EXPECT_EQ(LeerCodigosQR(bien), QStringList{TEXTO});
    EXPECT_EQ(servidor.LineaPeticion(),
              Decodificada(QStringLiteral("GET ") + PeticionQR(0, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L")) +
                           QStringLiteral(" HTTP/1.1")));
    EXPECT_FALSE(pedir(1).isNull());
    EXPECT_EQ(servidor.LineaPeticion(),
              Decodificada(QStringLiteral("GET /otro") + PeticionQR(1, TEXTO, 0, 0, QString(), QString()) +
                           QStringLiteral(" HTTP/1.1")));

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

    // Too big a body, or too big a picture.
    cliente.limites.bytesMaximos = 1000;
    servidor.Responder(200, QByteArray(5000, 'x'));
    EXPECT_TRUE(pedir(0).isNull());
    cliente.limites.bytesMaximos = 2 * 1024 * 1024;
    QImage enorme(LADO_MAXIMO_QR + 1, 8, QImage::Format_Mono);
    enorme.fill(1);
    servidor.Responder(200, Png(enorme));
    EXPECT_TRUE(pedir(0).isNull());

    // A server that never answers is given up at the time limit.
    servidor.Callar();
    cliente.limites.tiempoMs = 300;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(pedir(0).isNull());
    EXPECT_LT(reloj.elapsed(), 5000);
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
