#include "ui/main/ComprobacionVersion.h"

#include "ApoyoPruebas.h"
#include "ServidorPrueba.h"

#include <QTemporaryDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace zephalin;
using zephalin::pruebas::ServidorPrueba;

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
    const QString porDefecto = DireccionDocumentoVersion(dir.path());
    EXPECT_TRUE(porDefecto.startsWith(QStringLiteral("https://"))) << porDefecto.toStdString();
    QFile f(dir.filePath(QStringLiteral("config_version.txt")));
    // Nothing set in it: the maker's.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" \r\n");
    f.close();
    EXPECT_EQ(DireccionDocumentoVersion(dir.path()), porDefecto);
    // The setting as written, escapes and all.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("http://127.0.0.1:8080/xml/%7Ev%2E.xml\n");
    f.close();
    EXPECT_EQ(DireccionDocumentoVersion(dir.path()), QStringLiteral("http://127.0.0.1:8080/xml/%7Ev%2E.xml"));
}

namespace {
struct Resultado { bool exito; FalloDescarga fallo; int codigo; QByteArray cuerpo; };
// The deadline of a reply that must come: only a server that never
// answers reaches it.
constexpr int ESPERA_HOLGADA_MS = 60'000;

Resultado Pedir(ServidorPrueba& s, int espera = ESPERA_HOLGADA_MS, const char* ruta = "/xml/norvestaversion.xml")
{
    const RespuestaVersion r = PedirDocumentoVersion(s.Direccion() + QString::fromLatin1(ruta), espera);
    return {r.exito, r.fallo, r.codigo, r.cuerpo};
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

// The configured address goes out as written.
TEST(PeticionVersion, LaDireccionSaleTalCual)
{
    ServidorPrueba s;
    s.Responder(200, "<r/>");
    ASSERT_TRUE(Pedir(s, ESPERA_HOLGADA_MS, "/p%7Eq/b%2Ex.xml").exito);
    EXPECT_EQ(s.LineaPeticion(), QByteArray("GET /p%7Eq/b%2Ex.xml HTTP/1.1"));
}

TEST(PeticionVersion, EstadoDeErrorNoSeLeeComoDocumento)
{
    ServidorPrueba s;
    s.Responder(500, "<r><a><PROGRAMA nombre='ZEPHALIN' version='9.0'/></a></r>");
    const auto r = Pedir(s);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.codigo, 500);
    EXPECT_TRUE(r.cuerpo.isEmpty());
}

// Silence past the deadline: the client gives up, and the server sees it
// go with nothing sent.
TEST(PeticionVersion, TiempoAgotado)
{
    ServidorPrueba s;
    s.Callar();
    const auto r = Pedir(s, 300);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.fallo, FalloDescarga::Plazo);
    EXPECT_EQ(r.codigo, 4);
    ASSERT_TRUE(s.EsperarFinConexion());
    EXPECT_TRUE(s.CortadaPorCliente());
}

TEST(PeticionVersion, SinServidor)
{
    const pruebas::PuertoSinServidor cerrado;
    EXPECT_FALSE(PedirDocumentoVersion(cerrado.Direccion() + QStringLiteral("/x.xml")).exito);
}

// A set address that is not accepted ("#" anywhere, a user, plain http to
// another host) is the address still: the check says it is not accepted
// (1), sends nothing to it and asks no other address in its place (libcurl
// would send the address cut at the "#").
TEST(PeticionVersion, UnaDireccionConfiguradaNoAdmitidaNoSePideNiSeCambia)
{
    QTemporaryDir dir;
    ServidorPrueba s;
    s.Responder(200, "<r><a><PROGRAMA nombre='ZEPHALIN' version='9.0'/></a></r>");
    const QString raiz = s.Direccion();
    const QString conUsuario = QStringLiteral("http://u@127.0.0.1:%1").arg(s.Puerto());
    const QStringList malas = {raiz + QStringLiteral("/v.xml#"), raiz + QStringLiteral("/v.xml#x"), raiz + QStringLiteral("/v#/w.xml"),
                               conUsuario + QStringLiteral("/v.xml"), QStringLiteral("http://example.com/v.xml")};
    for (const QString& mala : malas) {
        SCOPED_TRACE(mala.toStdString());
        EXPECT_FALSE(DireccionAceptable(mala));
        QFile f(dir.filePath(QStringLiteral("config_version.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mala.toUtf8() + "\n");
        f.close();
        const QString direccion = DireccionDocumentoVersion(dir.path());
        // Asked of nothing else, the maker's server included.
        ASSERT_EQ(direccion.toStdString(), mala.toStdString());
        const RespuestaVersion r = PedirDocumentoVersion(direccion, ESPERA_HOLGADA_MS);
        EXPECT_FALSE(r.exito);
        EXPECT_EQ(r.fallo, FalloDescarga::Direccion);
        EXPECT_EQ(r.codigo, 1);
    }
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().constData();
}

// A setting's first line is read whole or refused: the longest that fits
// is asked as written, byte for byte; one byte more, with a "#" past where
// a cut would fall or without, and nothing is asked.
TEST(PeticionVersion, LaPrimeraLineaSeLeeEnteraORechaza)
{
    QTemporaryDir dir;
    ServidorPrueba s;
    s.Responder(200, "<r><a><PROGRAMA nombre='ZEPHALIN' version='9.0'/></a></r>");
    const QByteArray raiz = s.Direccion().toUtf8() + '/';
    const auto poner = [&](const QByteArray& contenido) {
        QFile f(dir.filePath(QStringLiteral("config_version.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    };
    const QByteArray cabe = raiz + QByteArray(BYTES_MAXIMOS_LINEA_DIRECCION - raiz.size(), 'a');
    for (const QByteArray& fin : {QByteArray(), QByteArray("\n"), QByteArray("\r\nhttp://127.0.0.1:1/otra\n")}) {
        SCOPED_TRACE(fin.toStdString());
        poner(cabe + fin);
        const QString direccion = DireccionDocumentoVersion(dir.path());
        ASSERT_EQ(direccion.toUtf8(), cabe);
        s.Olvidar();
        EXPECT_TRUE(PedirDocumentoVersion(direccion, ESPERA_HOLGADA_MS).exito);
        EXPECT_EQ(s.LineaPeticion(), "GET " + cabe.mid(raiz.size() - 1) + " HTTP/1.1");
    }
    s.Olvidar();
    const QByteArray largas[] = {
        cabe + "a",
        cabe + "a\n",
        raiz + QByteArray(4980, 'a') + "#x",
        raiz + QByteArray(4980, 'a') + "#x\n",
        raiz + QByteArray(BYTES_MAXIMOS_LINEA_DIRECCION, 'a') + "\n" + raiz + "b",
    };
    for (const QByteArray& larga : largas) {
        SCOPED_TRACE(larga.size());
        poner(larga);
        const QString direccion = DireccionDocumentoVersion(dir.path());
        EXPECT_TRUE(direccion.isEmpty()) << direccion.size();
        const RespuestaVersion r = PedirDocumentoVersion(direccion, ESPERA_HOLGADA_MS);
        EXPECT_EQ(r.fallo, FalloDescarga::Direccion);
        EXPECT_EQ(r.codigo, 1);
    }
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().left(200).constData();
}

// An endless reply is cut off at the size cap, not at the deadline: with a
// deadline of a minute, the reply ends as too large, while the server was
// still sending.
TEST(PeticionVersion, UnaRespuestaSinFinSeCortaEnElTope)
{
    ServidorPrueba s;
    s.SinFin();
    const auto r = Pedir(s, 60000);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.fallo, FalloDescarga::Demasiado);
    EXPECT_EQ(r.codigo, 5);
    EXPECT_TRUE(r.cuerpo.isEmpty());
    ASSERT_TRUE(s.EsperarFinConexion());
    EXPECT_TRUE(s.CortadaPorCliente());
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
    const auto r = Pedir(s, ESPERA_HOLGADA_MS, "/v.xml");
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.fallo, FalloDescarga::Demasiado);
}
