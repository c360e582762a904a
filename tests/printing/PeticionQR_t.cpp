#include "printing/ClsQrCode.h"
#include "printing/PeticionQR.h"
#include "io/CarpetaPrograma.h"

#include "ApoyoPruebas.h"
#include "LeerQR.h"

#include "DescargasDePrueba.h"
#include "ServidorPrueba.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

using pruebas::ServidorPrueba;
using Forma = ServidorPrueba::Forma;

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
        // Written afresh each time: a shorter setting leaves nothing of a longer one.
        QFile f(carpeta.filePath(QStringLiteral("servicios_qr.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
    }
    void ConfigurarRapido(const QString& direccion)
    {
        Configurar((QStringLiteral("[QR]\r\nRapido=") + direccion + QStringLiteral("\r\n")).toUtf8());
    }
    QImage Pedir(ClsQrCode& cliente, int tipo = 0)
    {
        return cliente.GetPictureQrCode(tipo, TEXTO, 282, 266, QStringLiteral("UTF-8"), QStringLiteral("L"), 0xFFFFFF, 0, 0);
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
                             "http://127.0.0.1/?a=1", "http://127.0.0.1/#a", "http://127.0.0.1/svc#", "http://127.0.0.1/a b"}) {
        Configurar(QByteArray("[QR]\r\nRapido=") + mala + "\r\n");
        EXPECT_TRUE(DireccionServicioQR(0).isEmpty()) << mala;
    }
    Configurar("[QR]\r\nRapido= http://127.0.0.1:8080/base/ \r\nNormal=https://127.0.0.1\r\n");
    EXPECT_EQ(DireccionServicioQR(0), QStringLiteral("http://127.0.0.1:8080/base/"));
    EXPECT_EQ(DireccionServicioQR(1), QStringLiteral("https://127.0.0.1"));
    EXPECT_EQ(DireccionPeticionQR(DireccionServicioQR(0), QStringLiteral("/chart?cht=qr")),
              QByteArray("http://127.0.0.1:8080/base/chart?cht=qr"));
    EXPECT_EQ(DireccionPeticionQR(DireccionServicioQR(1), QStringLiteral("/chart?cht=qr")),
              QByteArray("https://127.0.0.1/chart?cht=qr"));
}

TEST_F(ClienteQRPrueba, ServidorLocal)
{
    ServidorPrueba servidor;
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
    servidor.Responder(200, BytesPNG(codigo));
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
    for (const auto forma : {Forma::Trozos, Forma::HastaCierre}) {
        servidor.Responder(200, BytesPNG(codigo), "Content-Type: image/png\r\n", forma);
        EXPECT_EQ(LeerCodigosQR(pedir(0)), QStringList{TEXTO}) << static_cast<int>(forma);
    }

    // Only a 200 with a picture counts.
    servidor.Responder(302, BytesPNG(codigo), "Location: http://127.0.0.1:1/\r\nContent-Type: image/png\r\n");
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(500, BytesPNG(codigo));
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(404, QByteArray());
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(200, QByteArray());
    EXPECT_TRUE(pedir(0).isNull());
    servidor.Responder(200, QByteArray("esto no es una imagen"));
    EXPECT_TRUE(pedir(0).isNull());

    // Too big a body, however framed, or too big a picture.
    cliente.limites.bytesMaximos = 1000;
    for (const auto forma : {Forma::Longitud, Forma::Trozos, Forma::HastaCierre}) {
        servidor.Responder(200, QByteArray(5000, 'x'), "Content-Type: image/png\r\n", forma);
        EXPECT_TRUE(pedir(0).isNull()) << static_cast<int>(forma);
    }
    cliente.limites.bytesMaximos = 2 * 1024 * 1024;
    QImage enorme(LADO_MAXIMO_QR + 1, 8, QImage::Format_Mono);
    enorme.fill(1);
    servidor.Responder(200, BytesPNG(enorme));
    EXPECT_TRUE(pedir(0).isNull());

    // A server that never answers, or that drips a reply a byte at a time,
    // is given up at the deadline: the client hangs up while the server is
    // still silent, or still has most of the reply to send. The deadline is
    // short only so the test is quick; the drip would last half an hour.
    cliente.limites.plazoMs = 300;
    servidor.Callar();
    EXPECT_TRUE(pedir(0).isNull());
    EXPECT_EQ(servidor.Peticiones(), 1);
    ASSERT_TRUE(servidor.EsperarFinConexion());
    EXPECT_TRUE(servidor.CortadaPorCliente());
    constexpr int64_t GOTEO = 1'000'000;
    servidor.Gotear(GOTEO);
    EXPECT_TRUE(pedir(0).isNull());
    ASSERT_TRUE(servidor.EsperarFinConexion());
    EXPECT_TRUE(servidor.CortadaPorCliente());
    EXPECT_GE(servidor.Enviados(), 1);
    EXPECT_LT(servidor.Enviados(), GOTEO);
}

// A service address with a "#", a bare one at its end too, is no service
// address: libcurl would send it cut at the "#", without the ticket's text.
// The code is drawn here, and nothing reaches the server.
TEST_F(ClienteQRPrueba, UnaAlmohadillaNoLlegaAlServicio)
{
    ServidorPrueba servidor;
    servidor.Responder(200, BytesPNG(DibujarCodigoQRLocal(QStringLiteral("otro texto"), 200, 200, QStringLiteral("L"))));
    ClsQrCode cliente;
    for (const QString& ruta : {QStringLiteral("/svc#"), QStringLiteral("#"), QStringLiteral("/svc#x")}) {
        SCOPED_TRACE(ruta.toStdString());
        ConfigurarRapido(servidor.Direccion() + ruta);
        EXPECT_EQ(LeerCodigosQR(Pedir(cliente)), QStringList{TEXTO});
    }
    EXPECT_TRUE(servidor.Peticion().isEmpty()) << servidor.Peticion().toStdString();
}

// A service address is read whole from its setting, however long: asked
// as written, every byte of it, or refused for a "#" far along it, never
// cut where a line reader would stop.
TEST_F(ClienteQRPrueba, UnaDireccionLargaSePideEnteraOSeRechaza)
{
    ServidorPrueba servidor;
    servidor.Responder(200, BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"))));
    ClsQrCode cliente;
    const QString ruta = QLatin1Char('/') + QString(4980, QLatin1Char('a'));
    ConfigurarRapido(servidor.Direccion() + ruta + QStringLiteral("#x"));
    EXPECT_EQ(LeerCodigosQR(Pedir(cliente)), QStringList{TEXTO});
    EXPECT_TRUE(servidor.Peticion().isEmpty()) << servidor.Peticion().left(200).toStdString();
    ConfigurarRapido(servidor.Direccion() + ruta);
    EXPECT_EQ(LeerCodigosQR(Pedir(cliente)), QStringList{TEXTO});
    EXPECT_TRUE(servidor.LineaPeticion().startsWith(QByteArray("GET " + ruta.toLatin1() + "/chart?cht=qr&")))
        << servidor.LineaPeticion().left(200).toStdString();
}

// A service that is set but cannot even be asked (the network library will
// not start) gives no picture, as one that does not answer: the code is
// not drawn here in its place, so the player is told instead of printing
// codes that never went where the settings say.
TEST_F(ClienteQRPrueba, UnServicioQueNoSePuedePedirNoDaImagen)
{
    ServidorPrueba servidor;
    servidor.Responder(200, BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"))));
    ConfigurarRapido(servidor.Direccion());
    ClsQrCode cliente;
    EXPECT_EQ(DireccionServicioQR(0), servidor.Direccion());
    for (const PruebaDescarga& prueba : {PruebaDescarga{{}, true, 0}, PruebaDescarga{{}, false, 3}}) {
        const pruebas::DescargasDePrueba conPrueba(prueba);
        EXPECT_TRUE(Pedir(cliente).isNull());
    }
    EXPECT_TRUE(servidor.Peticion().isEmpty()) << servidor.Peticion().toStdString();
}

// An https address is spoken to over TLS, never in clear.
TEST_F(ClienteQRPrueba, UnaDireccionHttpsSeHablaCifrada)
{
    ServidorPrueba servidor;
    servidor.Responder(200, BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"))));
    ConfigurarRapido(servidor.Direccion("https"));
    ClsQrCode cliente;
    cliente.limites.plazoMs = 300;
    // This server speaks no TLS: no picture, and what it got was a handshake.
    EXPECT_TRUE(Pedir(cliente).isNull());
    ASSERT_TRUE(servidor.EsperarFinConexion());
    ASSERT_FALSE(servidor.Peticion().isEmpty());
    EXPECT_EQ(servidor.Peticion().at(0), '\x16'); // a TLS handshake record
    EXPECT_FALSE(servidor.Peticion().contains("GET "));
}

// Over TLS the service's certificate and its host name are verified: one
// signed by itself, or by a trusted authority for another host, gives no
// picture and gets no request; the right one gives the picture.
TEST_F(ClienteQRPrueba, ElCertificadoDelServicioSeVerifica)
{
    const auto& cert = pruebas::Certificados();
    ServidorPrueba servidor;
    servidor.Responder(200, BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"))));
    ConfigurarRapido(servidor.Direccion("https"));
    ClsQrCode cliente;
    const pruebas::DescargasDePrueba confiar(PruebaDescarga{cert.autoridad});
    servidor.Cifrar(&cert.bueno);
    EXPECT_EQ(LeerCodigosQR(Pedir(cliente)), QStringList{TEXTO});
    for (const pruebas::ParCertificado* malo : {&cert.propio, &cert.otroNombre}) {
        servidor.Cifrar(malo);
        servidor.Olvidar();
        EXPECT_TRUE(Pedir(cliente).isNull());
        EXPECT_EQ(servidor.Peticiones(), 0);
    }
}

// The service's own path in the settings goes out as written, escapes and
// all, before the request's own.
TEST_F(ClienteQRPrueba, ElCaminoConfiguradoSaleTalCual)
{
    ServidorPrueba servidor;
    servidor.Responder(200, BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L"))));
    Configurar((QStringLiteral("[QR]\r\nRapido=") + servidor.Direccion() + QStringLiteral("/p%7Eq\r\nNormal=") +
                servidor.Direccion() + QStringLiteral("/b%2Ex/\r\n"))
                   .toUtf8());
    ClsQrCode cliente;
    const QByteArray codificado = CodificarURL(TEXTO).toLatin1();
    ASSERT_FALSE(Pedir(cliente, 0).isNull());
    EXPECT_EQ(servidor.LineaPeticion().toStdString(),
              QByteArray("GET /p%7Eq/chart?cht=qr&chs=282x266&chl=" + codificado + "&choe=UTF-8&chld=L HTTP/1.1").toStdString());
    ASSERT_FALSE(Pedir(cliente, 1).isNull());
    EXPECT_EQ(servidor.LineaPeticion().toStdString(),
              QByteArray("GET /b%2Ex/qr/php/qr_img.php?d=" + codificado + "&s=4&e=m HTTP/1.1").toStdString());
}

// A reply the server did not finish gives no picture, even when every
// byte of the picture came before the break; nor does a reply that opens
// with a flood of interim heads, however whole the picture after them.
TEST_F(ClienteQRPrueba, UnaRespuestaRotaNoDaImagen)
{
    ServidorPrueba servidor;
    ConfigurarRapido(servidor.Direccion());
    ClsQrCode cliente;
    const QByteArray png = BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L")));
    for (const Forma forma : {Forma::Reinicio, Forma::LongitudCorta, Forma::TrozosCortados, Forma::TrozosMalos, Forma::Continuaciones}) {
        SCOPED_TRACE(static_cast<int>(forma));
        servidor.Responder(200, png, "Content-Type: image/png\r\n", forma);
        EXPECT_TRUE(Pedir(cliente).isNull());
    }
    // The same server framing the picture whole gives it.
    servidor.Responder(200, png, "Content-Type: image/png\r\n", Forma::HastaCierre);
    EXPECT_EQ(LeerCodigosQR(Pedir(cliente)), QStringList{TEXTO});
}

// Damaged replies, whatever their framing, give the right picture or none:
// never a crash, never a wait past the server's close, never a picture of
// something else; and each is asked for once.
TEST_F(ClienteQRPrueba, RespuestasDanadasDelServidor)
{
    ServidorPrueba servidor;
    ConfigurarRapido(servidor.Direccion());
    ClsQrCode cliente;
    const QByteArray png = BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L")));
    int pedidas = 0;
    for (const auto forma : {Forma::Longitud, Forma::Trozos, Forma::HastaCierre}) {
        const std::string original = ServidorPrueba::Respuesta(200, png, "Content-Type: image/png\r\n", forma).toStdString();
        servidor.Responder(200, QByteArray::fromStdString(original), {}, Forma::Cruda);
        EXPECT_EQ(LeerCodigosQR(Pedir(cliente)), QStringList{TEXTO}) << static_cast<int>(forma);
        ++pedidas;
        for (uint32_t semilla = 1; semilla <= 150; ++semilla) {
            servidor.Responder(200, QByteArray::fromStdString(pruebas::DanarCopia(original, semilla)), {}, Forma::Cruda);
            const QImage img = Pedir(cliente);
            ++pedidas;
            ASSERT_LE(img.width(), LADO_MAXIMO_QR);
            ASSERT_LE(img.height(), LADO_MAXIMO_QR);
            if (!img.isNull()) {
                EXPECT_EQ(LeerCodigosQR(img), QStringList{TEXTO}) << static_cast<int>(forma) << " " << semilla;
            }
        }
    }
    EXPECT_EQ(servidor.Peticiones(), pedidas);
}

TEST(PeticionQR, RespuestasDanadasNuncaRompenLaDecodificacion)
{
    const QByteArray png = BytesPNG(DibujarCodigoQRLocal(TEXTO, 200, 200, QStringLiteral("L")));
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
