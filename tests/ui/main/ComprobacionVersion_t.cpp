#include "ui/main/ComprobacionVersion.h"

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
struct Resultado { bool exito; int codigo; QByteArray cuerpo; };
Resultado Pedir(ServidorPrueba& s, int espera = 5000)
{
    PeticionVersion p;
    QSignalSpy espia(&p, &PeticionVersion::Terminada);
    p.Enviar(QUrl(QStringLiteral("http://127.0.0.1:%1/xml/norvestaversion.xml").arg(s.Puerto())), espera);
    EXPECT_TRUE(espia.wait(10000));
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
    ASSERT_TRUE(espia.wait(10000));
    EXPECT_FALSE(espia.takeFirst().at(0).toBool());
}
