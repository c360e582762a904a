#include "ui/main/ComprobacionVersion.h"

#include "ApoyoPruebas.h"
#include "ServidorPrueba.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zephalin;

TEST(DocumentoVersion, SoloCuentanLosNietosDeLaRaiz)
{
    struct Caso { const char* xml; const char* version; bool valido; };
    const Caso casos[] = {
        {"<r><a><PROGRAMA nombre='ZEPHALIN' version='2.1' revision='3' fechaversion='x'/></a></r>", "2.1", true},
        {"<r><a><programa nombre='zephalin' version='2.2'/></a></r>", "2.2", true},
        {"<r><a><PROGRAMA nombre='OTRO' version='9.9'/></a></r>", "", true},
        {"<r><PROGRAMA nombre='ZEPHALIN' version='3.0'/></r>", "", true},
        {"<r><a><PROGRAMA nombre='ZEPHALIN' version='1.0'/><PROGRAMA nombre='ZEPHALIN' version='1.5'/></a></r>", "1.5", true},
        {"<html><body>404", "", false},
        {"", "", false},
        {"<!DOCTYPE r [<!ENTITY e 'x'>]><r><a><PROGRAMA nombre='ZEPHALIN' version='&e;'/></a></r>", "", false},
    };
    for (const auto& c : casos) {
        const auto d = LeerDocumentoVersion(QByteArray(c.xml));
        EXPECT_EQ(d.valido, c.valido) << c.xml;
        EXPECT_EQ(d.version, QString::fromLatin1(c.version)) << c.xml;
    }
}

TEST(DocumentoVersion, NovedadesConSaltosDeLinea)
{
    const auto d = LeerDocumentoVersion("<r><a><NOVEDADES texto='uno&#10;dos'/></a></r>");
    ASSERT_TRUE(d.valido);
    EXPECT_EQ(d.novedades, QStringLiteral("uno\r\ndos"));
}

TEST(DocumentoVersion, UnDocumentoRechazadoNoConservaNadaDeLoLeido)
{
    const QByteArray leido = "<r><a><PROGRAMA nombre='ZEPHALIN' version='9.0'/><NOVEDADES texto='x'/></a>";
    const QByteArray casos[] = {
        leido + QByteArray("<b>").repeated(80) + "</r>", // too deep
        leido + "<b/>" + "<c " + QByteArray(" x='1'").repeated(40) + "/></r>", // too many attributes
        leido + "<b>", // cut
    };
    for (const auto& c : casos) {
        const auto d = LeerDocumentoVersion(c);
        EXPECT_FALSE(d.valido);
        EXPECT_FALSE(d.error.isEmpty());
        EXPECT_TRUE(d.version.isEmpty()) << d.error.toStdString();
        EXPECT_TRUE(d.novedades.isEmpty());
        EXPECT_FALSE(d.hayNovedades);
    }
}

TEST(DocumentoVersion, CopiasHostilesYDanadasSeRechazanSinDarVersion)
{
    const std::string original =
        "<?xml version='1.0'?><XML><BASE><PROGRAMA nombre='ZEPHALIN' version='2.1' revision='3' fechaversion='x'/>"
        "<NOVEDADES texto='uno&#10;dos'/></BASE></XML>";
    // How soon each copy is answered: bench/LectoresHostiles_bench.cpp.
    for (const auto& copia : zephalin::pruebas::CopiasHostiles(original)) {
        SCOPED_TRACE(copia.nombre);
        const auto d = LeerDocumentoVersion(QByteArray::fromStdString(copia.bytes));
        EXPECT_FALSE(d.valido);
        EXPECT_TRUE(d.version.isEmpty());
    }
    for (uint32_t semilla = 1; semilla <= 2000; ++semilla) {
        const auto d = LeerDocumentoVersion(QByteArray::fromStdString(zephalin::pruebas::DanarCopia(original, semilla)));
        EXPECT_TRUE(d.valido || (d.version.isEmpty() && !d.error.isEmpty())) << semilla;
    }
}

TEST(CompararVersiones, Numericamente)
{
    struct Caso { const char* actual; const char* anunciada; Veredicto v; };
    const Caso casos[] = {
        {"1.0.0", "1.0.0", Veredicto::AlDia},
        {"1.0.0", "1.0", Veredicto::AlDia},
        {"1.9.0", "1.10.0", Veredicto::NuevaVersion},
        {"2.0", "1.99", Veredicto::AlDia},
        {"1.0.0", "1.0.1", Veredicto::NuevaVersion},
        {"1.0.0", "", Veredicto::NoSePuedeSaber},
        {"1.0.0", "nueva", Veredicto::NoSePuedeSaber},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CompararVersiones(QString::fromLatin1(c.actual), QString::fromLatin1(c.anunciada)), c.v)
            << c.actual << " " << c.anunciada;
}

TEST(DireccionDocumentoVersion, AjusteEnLaCarpetaDelPrograma)
{
    QTemporaryDir dir;
    EXPECT_EQ(DireccionDocumentoVersion(dir.path()).scheme(), QStringLiteral("https"));
    QFile f(dir.filePath(QStringLiteral("config_version.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("http://example.com/v.xml\n");
    f.close();
    // Plain http to another host is never used: the default stays.
    EXPECT_EQ(DireccionDocumentoVersion(dir.path()).scheme(), QStringLiteral("https"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("http://127.0.0.1:8080/xml/v.xml\n");
    f.close();
    EXPECT_EQ(DireccionDocumentoVersion(dir.path()).port(), 8080);
}

namespace {
// How long a test waits for a request to end: far past every deadline the
// requests are given, so only a request that never ends reaches it.
constexpr int TOPE_MS = 180'000;

struct Resultado { bool exito; int codigo; QByteArray cuerpo; };
Resultado Pedir(ServidorPrueba& s, int espera = 5000)
{
    PeticionVersion p;
    QSignalSpy espia(&p, &PeticionVersion::Terminada);
    p.Enviar(QUrl(QStringLiteral("http://127.0.0.1:%1/xml/norvestaversion.xml").arg(s.Puerto())), espera);
    EXPECT_TRUE(espia.wait(TOPE_MS));
    const auto args = espia.takeFirst();
    return {args.at(0).toBool(), args.at(1).toInt(), args.at(3).toByteArray()};
}
} // namespace

TEST(PeticionVersion, RespuestaCorrecta)
{
    ServidorPrueba s;
    s.Responder(200, "<r><a><PROGRAMA nombre='ZEPHALIN' version='9.0'/></a></r>");
    const auto r = Pedir(s);
    EXPECT_TRUE(r.exito);
    EXPECT_EQ(LeerDocumentoVersion(r.cuerpo).version, QStringLiteral("9.0"));
    EXPECT_TRUE(s.Peticion().startsWith("GET /xml/norvestaversion.xml"));
    EXPECT_TRUE(s.Peticion().contains("no-cache"));
}

TEST(PeticionVersion, EstadoDeErrorNoSeLeeComoDocumento)
{
    ServidorPrueba s;
    s.Responder(500, "<r><a><PROGRAMA nombre='ZEPHALIN' version='9.0'/></a></r>");
    const auto r = Pedir(s);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.codigo, 500);
}

TEST(PeticionVersion, TiempoAgotado)
{
    ServidorPrueba s;
    s.Callar();
    const auto r = Pedir(s, 300);
    EXPECT_FALSE(r.exito);
}

TEST(PeticionVersion, SinServidor)
{
    quint16 puerto;
    {
        ServidorPrueba s;
        puerto = s.Puerto();
    }
    PeticionVersion p;
    QSignalSpy espia(&p, &PeticionVersion::Terminada);
    p.Enviar(QUrl(QStringLiteral("http://127.0.0.1:%1/x.xml").arg(puerto)));
    ASSERT_TRUE(espia.wait(TOPE_MS));
    EXPECT_FALSE(espia.takeFirst().at(0).toBool());
}

// An endless reply is cut off at the size cap, not at the deadline: with a
// deadline of a minute, the reply ends as too large, after the server got
// rid of a little more than the cap.
TEST(PeticionVersion, UnaRespuestaSinFinSeCortaEnElTope)
{
    ServidorPrueba s;
    s.SinFin();
    PeticionVersion p;
    QSignalSpy espia(&p, &PeticionVersion::Terminada);
    p.Enviar(QUrl(QStringLiteral("http://127.0.0.1:%1/xml/norvestaversion.xml").arg(s.Puerto())), 60000);
    ASSERT_TRUE(espia.wait(TOPE_MS));
    const auto args = espia.takeFirst();
    EXPECT_FALSE(args.at(0).toBool());
    EXPECT_EQ(args.at(2).toString(), QStringLiteral("respuesta demasiado grande"));
    EXPECT_TRUE(args.at(3).toByteArray().isEmpty());
    // Cut off once past the cap of 256 KB. What the server got rid of also
    // counts what the loopback socket buffers took in (several MB under a
    // loaded machine), never what the program kept: the bound only shows
    // the reply was ended instead of read on for a minute.
    EXPECT_GT(s.Enviados(), 200 * 1024);
    EXPECT_LT(s.Enviados(), 64 * 1024 * 1024);
}

TEST(PeticionVersion, UnaLongitudAnunciadaPorEncimaDelTopeSeRechazaSinLeerla)
{
    ServidorPrueba s;
    s.Responder(200, QByteArray(300 * 1024, ' '));
    PeticionVersion p;
    QSignalSpy espia(&p, &PeticionVersion::Terminada);
    p.Enviar(QUrl(QStringLiteral("http://127.0.0.1:%1/v.xml").arg(s.Puerto())));
    ASSERT_TRUE(espia.wait(TOPE_MS));
    const auto args = espia.takeFirst();
    EXPECT_FALSE(args.at(0).toBool());
    EXPECT_EQ(args.at(2).toString(), QStringLiteral("respuesta demasiado grande"));
}
