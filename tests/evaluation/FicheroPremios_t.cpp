// The prizes file (written, read back, damaged) and the official draw query
// against a server of our own on 127.0.0.1.
#include "evaluation/ConsultaSorteos.h"
#include "evaluation/FicheroPremios.h"
#include "ui/main/ComprobacionVersion.h"

#include "ServidorPrueba.h"
#include "ApoyoPruebas.h"

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

// The jackpot text holds an ampersand, apostrophes and angle brackets, so writing must escape them
// and reading must restore them exactly.
SorteoPremios Ejemplo()
{
    SorteoPremios s;
    s.IdTipoJuego = 1;
    s.TipoJuego = u"Bonoloto"_s;
    s.Fecha = QDate(2020, 3, 7);
    s.Dia = u"S"_s;
    s.Recaudacion = u"3.456.789"_s;
    s.Bote = u"1.000.000 & 'más' <bote>"_s;
    s.CombinacionGanadora = u"01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s;
    s.Acertantes = {u"0"_s, u"1"_s, u"4"_s, u"210"_s, u"4.100"_s};
    s.Premios = {u"0"_s, u"50.000,10"_s, u"1.200"_s, u"30,5"_s, u"4"_s};
    return s;
}

TEST(FicheroPremios, WrittenTheSystemsWayAndReadBack)
{
    // The generation time is passed in so that the header is fixed; lines are split on CRLF.
    const QString texto = TextoFicheroPremios(Ejemplo(), QDateTime(QDate(2021, 1, 2), QTime(10, 20, 30)));
    const QStringList lineas = texto.split(u"\r\n"_s);
    ASSERT_GE(lineas.size(), 17);
    EXPECT_EQ(lineas[0], u"<XML>"_s);
    EXPECT_EQ(lineas[4], u"<Sorteos>"_s);
    EXPECT_TRUE(lineas[5].startsWith(u"<Sorteo idTipojuego='1' TipoJuego='Bonoloto' fecha='07/03/2020' dia='S'"_s)) << lineas[5].toStdString();
    // The special characters are written as numeric character references, and the apostrophe is
    // escaped too because attribute values are quoted with apostrophes.
    EXPECT_TRUE(lineas[5].contains(u"bote='1.000.000 &#38; &#39;más&#39; &#60;bote&#62;'"_s)) << lineas[5].toStdString();
    // Element 0 of Acertantes and Premios becomes the De6R row, and element 1 becomes the De5C
    // row.
    EXPECT_EQ(lineas[7], u"<Premios_De6R numeroPremios='0' euros='0'/>"_s);
    EXPECT_EQ(lineas[9], u"<Premios_De5C numeroPremios='1' euros='50.000,10'/>"_s);
    EXPECT_EQ(lineas[13], u"</Sorteo>"_s);

    // The written text, read back from its UTF-8 bytes, must give every field that was written.
    const LecturaPremios l = LeerTextoPremios(texto.toUtf8());
    ASSERT_TRUE(l.Correcta()) << l.Error.toStdString();
    ASSERT_TRUE(l.Sorteo);
    const SorteoPremios& s = *l.Sorteo;
    EXPECT_EQ(s.IdTipoJuego, 1);
    EXPECT_EQ(s.Fecha, QDate(2020, 3, 7));
    EXPECT_EQ(s.Dia, u"S"_s);
    EXPECT_EQ(s.Bote, Ejemplo().Bote);
    EXPECT_EQ(s.CombinacionGanadora, Ejemplo().CombinacionGanadora);
    EXPECT_EQ(s.Acertantes, Ejemplo().Acertantes);
    EXPECT_EQ(s.Premios, Ejemplo().Premios);
}

// The header's date is the program's short date, as in every XML file of
// the system: the Spanish one on a machine without a language of its own
// (the C locale here), never the C locale's "2 Jan 2021".
TEST(FicheroPremios, HeaderDateIsTheProgramsShortDate)
{
    // This guards the expected header text: if the default locale were not Spanish, the date
    // format checked below would not apply.
    ASSERT_EQ(QLocale().language(), QLocale::Spanish);
    const QStringList lineas =
        TextoFicheroPremios(Ejemplo(), QDateTime(QDate(2021, 1, 2), QTime(10, 20, 30))).split(u"\r\n"_s);
    ASSERT_GE(lineas.size(), 3);
    // Day and month are written without leading zeros and the year with two digits.
    EXPECT_EQ(lineas[2].toStdString(), "<DatosGeneracionFicheroXML fecha='2/1/21' hora='10:20:30'/>");
}

TEST(FicheroPremios, NamesCaseAndPlace)
{
    // Element names in any case; a Sorteos at another depth is not seen; a
    // second Sorteo replaces the first.
    const QByteArray minusculas =
        "<xml><base><sorteos><sorteo idTipojuego='0' fecha='1/2/2019' dia='L' recaudacion='5' bote='0'>"
        "<numerosganadores valor='x'/><premios_de3 numeroPremios='7' euros='4'/></sorteo>"
        "<Sorteo idTipojuego='1' fecha='31/12/2019' dia='M' recaudacion='6' bote='0'/></sorteos></base></xml>";
    // Lowercase element names are accepted. The second Sorteo's attributes replace the first
    // one's, so the id and date come from the second.
    const LecturaPremios l = LeerTextoPremios(minusculas);
    ASSERT_TRUE(l.Correcta());
    ASSERT_TRUE(l.Sorteo);
    EXPECT_EQ(l.Sorteo->IdTipoJuego, 1);
    EXPECT_EQ(l.Sorteo->Fecha, QDate(2019, 12, 31));
    // The second Sorteo has no element of its own: the first one's combination
    // and De 3 row stand, as they would in the window.
    EXPECT_EQ(l.Sorteo->CombinacionGanadora, u"x"_s);
    // Index 4 of the winners and prizes is the De 3 row.
    EXPECT_EQ(l.Sorteo->Acertantes[4], u"7"_s);
    EXPECT_EQ(l.Sorteo->Premios[4], u"4"_s);
    // Sorteos sits one level deeper, under X, so the read succeeds but finds no draw.
    const LecturaPremios hondo =
        LeerTextoPremios("<XML><BASE><X><Sorteos><Sorteo idTipojuego='0' fecha='1/2/2019' dia='L' recaudacion='5' bote='0'/></Sorteos></X></BASE></XML>");
    EXPECT_TRUE(hondo.Correcta());
    EXPECT_FALSE(hondo.Sorteo);
    // Attribute names are exact.
    EXPECT_FALSE(LeerTextoPremios("<XML><BASE><Sorteos><Sorteo IDTIPOJUEGO='0' fecha='1/2/2019' dia='L' recaudacion='5' bote='0'/></Sorteos></BASE></XML>").Correcta());
}

TEST(FicheroPremios, BadValuesAreErrorsAndGiveNothing)
{
    struct Caso {
        const char* sorteo;
        const char* error;
    };
    // Each case breaks exactly one thing: a game id other than 0 or 1, a fractional id, an
    // impossible or differently shaped date, a long day, a missing takings attribute, or a prize
    // row without its count. The error must name the attribute.
    const Caso casos[] = {
        {"<Sorteo idTipojuego='2' fecha='1/2/2019' dia='L' recaudacion='5' bote='0'/>", "idTipojuego"},
        {"<Sorteo idTipojuego='1.5' fecha='1/2/2019' dia='L' recaudacion='5' bote='0'/>", "idTipojuego"},
        {"<Sorteo idTipojuego='0' fecha='31/02/2019' dia='L' recaudacion='5' bote='0'/>", "fecha"},
        {"<Sorteo idTipojuego='0' fecha='2019-02-01' dia='L' recaudacion='5' bote='0'/>", "fecha"},
        {"<Sorteo idTipojuego='0' fecha='1/2/2019' dia='Lunes' recaudacion='5' bote='0'/>", "día"},
        {"<Sorteo idTipojuego='0' fecha='1/2/2019' dia='L' bote='0'/>", "recaudacion"},
        {"<Sorteo idTipojuego='0' fecha='1/2/2019' dia='L' recaudacion='5' bote='0'><Premios_De4 euros='3'/></Sorteo>", "numeroPremios"},
    };
    for (const Caso& c : casos) {
        const LecturaPremios l = LeerTextoPremios(QByteArray("<XML><BASE><Sorteos>") + c.sorteo + "</Sorteos></BASE></XML>");
        EXPECT_FALSE(l.Correcta()) << c.sorteo;
        EXPECT_TRUE(l.Error.contains(QString::fromUtf8(c.error))) << l.Error.toStdString();
        // A failed read returns no partial draw.
        EXPECT_FALSE(l.Sorteo);
    }
    // A document with a DOCTYPE that declares an entity is refused, and so is a document left
    // unclosed on the next line.
    EXPECT_FALSE(LeerTextoPremios("<!DOCTYPE x [<!ENTITY a 'b'>]><XML/>").Correcta());
    EXPECT_FALSE(LeerTextoPremios("<XML><BASE>").Correcta());
}

TEST(FicheroPremios, DamagedCopiesNeverBreakTheReader)
{
    const QByteArray bytes = TextoFicheroPremios(Ejemplo()).toUtf8();
    const std::string original(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    int legibles = 0;
    // Seeds 1..2000 make the damaged copies the same on every run. Each copy must either be
    // refused with no draw or give one whose date is valid and whose game id is 0 or 1.
    for (uint32_t semilla = 1; semilla <= 2000; ++semilla) {
        const std::string d = pruebas::DanarCopia(original, semilla);
        const LecturaPremios l = LeerTextoPremios(QByteArray(d.data(), static_cast<qsizetype>(d.size())));
        if (l.Correcta() && l.Sorteo) {
            ++legibles;
            ASSERT_TRUE(l.Sorteo->Fecha.isValid());
            ASSERT_TRUE(l.Sorteo->IdTipoJuego == 0 || l.Sorteo->IdTipoJuego == 1);
        }
        if (!l.Correcta()) {
            ASSERT_FALSE(l.Sorteo);
        }
    }
    // At least one damaged copy must still read, so that the checks on readable draws are not
    // empty.
    EXPECT_GT(legibles, 0);
    // An element with many attributes and a file of blank lines.
    QByteArray muchos = "<XML><BASE><Sorteos><Sorteo idTipojuego='0' fecha='1/2/2019' dia='L' recaudacion='5' bote='0'";
    // 5000 extra attributes are added to the single Sorteo element.
    for (int i = 0; i < 5000; ++i) muchos += " a" + QByteArray::number(i) + "='x'";
    muchos += "/></Sorteos></BASE></XML>";
    const LecturaPremios l = LeerTextoPremios(muchos); // refused by the shared layer's cap, cleanly
    // Whichever way this read ends, success and the presence of a draw must agree.
    EXPECT_FALSE(l.Correcta() && !l.Sorteo);
    EXPECT_FALSE(!l.Correcta() && l.Sorteo);
    // 100000 newlines and no element at all are refused.
    EXPECT_FALSE(LeerTextoPremios(QByteArray(100000, '\n')).Correcta());
}

TEST(FicheroPremios, FileOnDisk)
{
    // The temporary folder is removed when it goes out of scope, together with the file written
    // into it.
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(u"premios.xml"_s);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TextoFicheroPremios(Ejemplo()).toUtf8());
    f.close();
    EXPECT_EQ(LeerFicheroPremios(ruta).Sorteo->Bote, Ejemplo().Bote);
    // A file that does not exist reads as a failure.
    EXPECT_FALSE(LeerFicheroPremios(carpeta.filePath(u"no.xml"_s)).Correcta());
}

// Each test gets its own server; Base appends the service path to its address.
class Consulta : public ::testing::Test {
protected:
    QString Base() const { return servidor.Direccion() + u"/sorteos"_s; }
    pruebas::ServidorPrueba servidor;
};

TEST_F(Consulta, AnswersAPrizesFileWithItsIdentifier)
{
    SorteoPremios s = Ejemplo();
    s.IdSorteo = u"2020-028"_s;
    s.Acertantes6R = u"1"_s;
    s.Importe6R = u"4.000.000"_s;
    servidor.Responder(200, TextoFicheroPremios(s).toUtf8());
    // The arguments are the base address, game 1 (sent as "bonoloto"), the kind of query, the draw
    // id, and a date that this kind does not use.
    const QString url = UrlConsulta(Base(), 1, TipoConsulta::Anterior, u"2020-029"_s, {});
    const QUrlQuery q{QUrl(url)};
    EXPECT_EQ(q.queryItemValue(u"juego"_s), u"bonoloto"_s);
    EXPECT_EQ(q.queryItemValue(u"consulta"_s), u"anterior"_s);
    EXPECT_EQ(q.queryItemValue(u"id"_s), u"2020-029"_s);
    // The server answers with a prizes file whose own id differs from the one asked, and the
    // answer's id is the one taken.
    const RespuestaConsulta r = ConsultarSorteo(url, 60000);
    ASSERT_TRUE(r.Correcta) << r.Error.toStdString();
    EXPECT_EQ(r.Sorteo.IdSorteo, u"2020-028"_s);
    EXPECT_EQ(r.Sorteo.Importe6R, u"4.000.000"_s);
    // The server records the request it received, and the parameters must reach it in the order
    // game, query, id.
    EXPECT_TRUE(servidor.Peticion().startsWith("GET /sorteos?juego=bonoloto&consulta=anterior&id=2020-029"));
    // A query by date sends the date as year-month-day with zero padding.
    EXPECT_EQ(QUrlQuery(QUrl(UrlConsulta(Base(), 0, TipoConsulta::PorFecha, {}, QDate(2020, 3, 7)))).queryItemValue(u"fecha"_s),
              u"2020-03-07"_s);
    // The configured address as written, its own query kept.
    EXPECT_EQ(UrlConsulta(u"https://r.example/p%7Eq?k=%2E"_s, 0, TipoConsulta::Siguiente, u"a b"_s, {}),
              u"https://r.example/p%7Eq?k=%2E&juego=primitiva&consulta=siguiente&id=a%20b"_s);
}

TEST_F(Consulta, RefusesWhatItShouldNotTake)
{
    struct Caso {
        int estado;
        QByteArray cuerpo;
    };
    // The replies are a not-found, a redirect, a server error, two XML bodies with no draw, and a
    // body ten bytes past TAMANO_MAXIMO_CONSULTA.
    const Caso casos[] = {{404, "no"}, {302, ""}, {500, ""}, {200, "<XML>"}, {200, "<XML><BASE/></XML>"},
                          {200, QByteArray(TAMANO_MAXIMO_CONSULTA + 10, ' ')}};
    for (const Caso& c : casos) {
        servidor.Responder(c.estado, c.cuerpo);
        const RespuestaConsulta r = ConsultarSorteo(UrlConsulta(Base(), 0, TipoConsulta::Ultimo, {}, {}), 60000);
        EXPECT_FALSE(r.Correcta) << c.estado;
        EXPECT_FALSE(r.Error.isEmpty());
    }
    // No answer at all: the time-out ends the wait.
    servidor.Callar();
    // A 300 ms limit keeps this wait short.
    EXPECT_FALSE(ConsultarSorteo(UrlConsulta(Base(), 0, TipoConsulta::Ultimo, {}, {}), 300).Correcta);
    // Plain http anywhere but this machine is never tried.
    EXPECT_FALSE(ConsultarSorteo(u"http://example.invalid/x"_s, 300).Correcta);
}

// Whatever the network did, the query says it in the window's own fixed
// Spanish, one text for each kind of failure; never in the network
// library's English.
TEST_F(Consulta, EachFailureIsSaidInItsOwnSpanish)
{
    using Forma = pruebas::ServidorPrueba::Forma;
    // The body is a valid prizes file, so each failure below comes from the shape of the reply and
    // not from its content.
    const QByteArray cuerpo = TextoFicheroPremios(Ejemplo()).toUtf8();
    const QByteArray xml = "Content-Type: text/xml\r\n";
    // This port has nothing listening, so the connection itself fails.
    const pruebas::PuertoSinServidor cerrado;
    // Sends the given bytes as the whole reply, status line and headers included.
    const auto crudo = [&](const QByteArray& respuesta) {
        servidor.Responder(200, respuesta, {}, Forma::Cruda);
        return Base();
    };
    const auto responder = [&](int estado, const QByteArray& c, const QByteArray& cabeceras, Forma forma) {
        servidor.Responder(estado, c, cabeceras, forma);
        return Base();
    };
    const QString conexion = u"error de conexión con el servicio"_s, mal = u"respuesta incompleta o mal formada"_s,
                  grande = u"respuesta demasiado grande"_s;
    struct Caso {
        const char* que;
        std::function<QString()> preparar; // the base address
        QString error;
        // Only the silence case shortens the limit, to 300 ms.
        int plazoMs = 60000;
    };
    const Caso casos[] = {
        {"no server", [&]() -> QString { return cerrado.Direccion() + u"/s"_s; }, conexion},
        {"a reset before any reply", [&] { return responder(200, cuerpo, xml, Forma::Colgar); }, conexion},
        {"no HTTP at all", [&] { return crudo("hola\r\n"); }, conexion},
        {"a body cut by a reset", [&] { return responder(200, cuerpo, xml, Forma::Reinicio); }, mal},
        {"a length not reached", [&] { return responder(200, cuerpo, xml, Forma::LongitudCorta); }, mal},
        {"a chunk size too long",
         [&] { return crudo("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1" + QByteArray(40, '0') + "\r\nabc\r\n0\r\n\r\n"); },
         mal},
        {"two lengths",
         [&] {
             // The two Content-Length headers disagree by 7 bytes, and this is taken as malformed
             // rather than resolved in favour of either one.
             return crudo("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(cuerpo.size() - 7) + "\r\nContent-Length: "
                          + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo);
         },
         mal},
        {"a head line of 200 KB", [&] { return responder(200, cuerpo, xml + "X-R: " + QByteArray(200 * 1024, 'r') + "\r\n", Forma::Longitud); },
         grande},
        {"a body past the cap", [&] { return responder(200, QByteArray(TAMANO_MAXIMO_CONSULTA + 10, ' '), xml, Forma::Trozos); }, grande},
        {"silence",
         [&] {
             servidor.Callar();
             return Base();
         },
         u"tiempo de espera agotado"_s, 300},
        {"a 503", [&] { return responder(503, cuerpo, xml, Forma::Longitud); }, u"el servicio respondió 503"_s},
        {"a certificate signed by itself",
         [&]() -> QString {
             servidor.Responder(200, cuerpo);
             // The server switches to TLS with a self-signed certificate, and the address uses the
             // https scheme.
             servidor.Cifrar(&pruebas::Certificados().propio);
             return servidor.Direccion("https") + u"/s"_s;
         },
         u"conexión segura rechazada: el certificado del servicio no es válido"_s},
        {"no XML", [&] { return responder(200, "<XML>", xml, Forma::Longitud); }, u"la respuesta no es un fichero de premios"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // TLS is switched off before every case so that the self-signed case does not carry over
        // into the plain XML case that follows it.
        servidor.Cifrar(nullptr);
        // preparar runs first, setting the server's reply and giving the base address that the
        // query then uses.
        const RespuestaConsulta r = ConsultarSorteo(UrlConsulta(c.preparar(), 0, TipoConsulta::Ultimo, {}, {}), c.plazoMs);
        EXPECT_FALSE(r.Correcta);
        // The texts are compared as std::string so that a failure prints both texts readably.
        EXPECT_EQ(r.Error.toStdString(), c.error.toStdString());
    }
}

// Each kind of failure has a text of its own, those no server can cause
// here too (a network library that will not start).
TEST(ConsultaTextos, OneFixedTextForEachFailure)
{
    QSet<QString> textos;
    for (const FalloDescarga f : {FalloDescarga::Direccion, FalloDescarga::Conexion, FalloDescarga::Seguridad, FalloDescarga::Plazo,
                                  FalloDescarga::Estado, FalloDescarga::Demasiado, FalloDescarga::Cortada, FalloDescarga::Interno})
        textos.insert(TextoFalloConsulta(f, 500));
    // Eight distinct texts for eight kinds means no two failures share a text; none may be empty.
    EXPECT_EQ(textos.size(), 8);
    EXPECT_FALSE(textos.contains(QString()));
    EXPECT_EQ(TextoFalloConsulta(FalloDescarga::Interno, 0), u"error interno de la descarga"_s);
}

// A "#" in the address, a bare one at its end too, refuses it. libcurl would
// send the address cut at the "#", without the query, and whatever draw the
// service answers by default would be taken for the one asked.
TEST_F(Consulta, AnAddressWithAHashIsNeverAsked)
{
    // The server is ready with a valid answer, so any request that reached it would succeed; an
    // empty recorded request proves nothing was sent.
    servidor.Responder(200, TextoFicheroPremios(Ejemplo()).toUtf8());
    for (const QString& base : {QString(Base() + u"#"_s), QString(Base() + u"#x"_s)}) {
        SCOPED_TRACE(base.toStdString());
        const RespuestaConsulta r = ConsultarSorteo(UrlConsulta(base, 0, TipoConsulta::PorFecha, {}, QDate(2020, 3, 7)), 60000);
        EXPECT_FALSE(r.Correcta);
    }
    EXPECT_TRUE(servidor.Peticion().isEmpty()) << servidor.Peticion().constData();
}

TEST(ConsultaDireccion, ComesFromTheSettingFileAndMustBeSafe)
{
    QTemporaryDir carpeta;
    // With no setting file, there is no address.
    EXPECT_TRUE(DireccionResultados(carpeta.path()).isEmpty());
    const auto escribir = [&](const QByteArray& linea) {
        QFile f(carpeta.filePath(NombreConfiguracionResultados()));
        f.open(QIODevice::WriteOnly);
        f.write(linea);
    };
    // The trailing CRLF is not part of the address.
    escribir("https://resultados.example.org/api\r\n");
    EXPECT_EQ(DireccionResultados(carpeta.path()), u"https://resultados.example.org/api"_s);
    // Plain http to another host, a file scheme, and an address ending in "#" all give an empty
    // result, while plain http to the loopback address is kept.
    escribir("http://resultados.example.org/api");
    EXPECT_TRUE(DireccionResultados(carpeta.path()).isEmpty());
    escribir("file:///etc/passwd");
    EXPECT_TRUE(DireccionResultados(carpeta.path()).isEmpty());
    escribir("http://127.0.0.1:8080/r");
    EXPECT_FALSE(DireccionResultados(carpeta.path()).isEmpty());
    escribir("https://resultados.example.org/q#");
    EXPECT_TRUE(DireccionResultados(carpeta.path()).isEmpty());
    // A first line read whole, or refused: never the part of it that fits.
    const QByteArray raiz = "https://resultados.example.org/";
    // This line is exactly BYTES_MAXIMOS_LINEA_DIRECCION bytes long, the longest one accepted.
    const QByteArray cabe = raiz + QByteArray(BYTES_MAXIMOS_LINEA_DIRECCION - raiz.size(), 'a');
    escribir(cabe + "\r\n");
    EXPECT_EQ(DireccionResultados(carpeta.path()).toUtf8(), cabe);
    // These are one byte over the limit, the same with a CRLF after it, and a long line whose "#"
    // lies past the limit; each must be refused, not cut to fit.
    const QByteArray largas[] = {cabe + "a", cabe + "a\r\n", raiz + QByteArray(4980, 'a') + "#x"};
    for (const QByteArray& larga : largas) {
        escribir(larga);
        EXPECT_TRUE(DireccionResultados(carpeta.path()).isEmpty()) << larga.size();
    }
}

} // namespace
