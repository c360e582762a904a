// The game-type catalogue reader and the grouping of counters.
#include "core/AgruparDigitos.h"
#include "basefile/CatalogoTiposJuego.h"

#include "ApoyoPruebas.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

QByteArray Catalogo(const QByteArray& tipos, const QByteArray& cabecera = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
{
    return cabecera + "\n<XML><BASE><TIPOJUEGO>\n" + tipos + "</TIPOJUEGO></BASE></XML>\n";
}

// Builds one self-closing BASE_TIPO element with its four attributes in upper case. The values go
// in unescaped, so a test can pass text that is not a number; callers pass no quotes or
// ampersands.
QByteArray Tipo(const char* descripcion, const char* v, const char* k, const char* e)
{
    return QByteArray("<BASE_TIPO DESCRIPCION=\"") + descripcion + "\" V=\"" + v + "\" K=\"" + k +
           "\" ESTRELLASVISIBLES=\"" + e + "\"/>\n";
}

// What every type handed to the window must satisfy, whatever the file held.
void ComprobarJugable(const ResultadoCatalogo& r)
{
    // An ASSERT in a void helper returns from the helper only; the failure is still recorded and
    // the calling test goes on.
    ASSERT_LE(r.Tipos.size(), 99u);
    for (const TipoJuegoUsuario& t : r.Tipos) {
        ASSERT_GE(t.V, 2);
        ASSERT_LE(t.V, 90);
        ASSERT_GE(t.K, 2);
        ASSERT_LE(t.K, 12);
        ASSERT_LE(t.K, t.V);
        ASSERT_GE(t.EstrellasVisibles, 0);
        ASSERT_LE(t.EstrellasVisibles, 19);
        // Counted in UTF-16 units of a QString, not in bytes of the std::string, so an accented
        // description may hold more than 22 bytes.
        ASSERT_LE(QString::fromStdString(t.Descripcion).size(), 22);
    }
}

} // namespace

// An absent catalogue is a normal case: Existe is false, with no types and no warnings.
TEST(CatalogoTiposJuego, MissingFileGivesNothingAndNoWarning)
{
    QTemporaryDir carpeta;
    const ResultadoCatalogo r = LeerCatalogoTiposJuego(carpeta.filePath(QStringLiteral("ZEPHALIN_TIPOJUEGO.xml")));
    EXPECT_FALSE(r.Existe);
    EXPECT_TRUE(r.Tipos.empty());
    EXPECT_TRUE(r.Avisos.isEmpty());
}

// ZEPHALIN_DATOS expands to a string literal joined to the file name. The bytes go through the
// byte-level entry point, skipping the file lookup.
TEST(CatalogoTiposJuego, ReadsTheShippedExample)
{
    QFile fichero(QStringLiteral(ZEPHALIN_DATOS "/ZEPHALIN_TIPOJUEGO.xml"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(fichero.readAll());
    // The warnings are joined so that a failure prints every one of them.
    EXPECT_TRUE(r.Avisos.isEmpty()) << r.Avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(r.Tipos.size(), 2u);
    ComprobarJugable(r);
}

TEST(CatalogoTiposJuego, CorrectionsAndCuts)
{
    // Out-of-range values are replaced, not refused, and give no warning. V 95 is set to the bound
    // 90, but K 1 becomes 6 and 25 stars become 0 rather than the nearest bound. The 30-character
    // description keeps its first 22.
    const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(
        Catalogo(Tipo("Una descripcion de treinta car", "95", "1", "25") + Tipo("Loto 6/45", "45", "6", "3")));
    ASSERT_EQ(r.Tipos.size(), 2u);
    EXPECT_EQ(r.Tipos[0].Descripcion, "Una descripcion de tre");
    EXPECT_EQ(r.Tipos[0].V, 90);
    EXPECT_EQ(r.Tipos[0].K, 6);
    EXPECT_EQ(r.Tipos[0].EstrellasVisibles, 0);
    EXPECT_EQ(r.Tipos[1].V, 45);
    EXPECT_EQ(r.Tipos[1].EstrellasVisibles, 3);
    EXPECT_TRUE(r.Avisos.isEmpty());
}

TEST(CatalogoTiposJuego, ElementNamesIgnoreCaseAttributeNamesDoNot)
{
    // Lower-case element names at every level are still read as one type.
    const QByteArray minusculas = "<xml><base><tipojuego>" + Tipo("A", "40", "5", "0").replace("BASE_TIPO", "base_tipo") +
                                  "</tipojuego></base></xml>";
    EXPECT_EQ(LeerCatalogoTiposJuegoDatos(minusculas).Tipos.size(), 1u);

    // Only the V attribute is in lower case. That is enough for the entry to leave no type and one
    // warning naming it by position and description as "Tipo 1 (A)".
    const QByteArray atributo = Catalogo("<BASE_TIPO DESCRIPCION=\"A\" v=\"40\" K=\"5\" ESTRELLASVISIBLES=\"0\"/>");
    const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(atributo);
    EXPECT_TRUE(r.Tipos.empty());
    ASSERT_EQ(r.Avisos.size(), 1);
    EXPECT_TRUE(r.Avisos[0].contains(QStringLiteral("Tipo 1 (A)")));
}

TEST(CatalogoTiposJuego, AtMost99Types)
{
    QByteArray tipos;
    // Each description is its index, so the last one kept must be "98": the first 99 are kept in
    // file order and the other 21 dropped.
    for (int i = 0; i < 120; ++i)
        tipos += Tipo(QByteArray::number(i).constData(), "49", "6", "0");
    const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(Catalogo(tipos));
    ASSERT_EQ(r.Tipos.size(), 99u);
    EXPECT_EQ(r.Tipos[98].Descripcion, "98");
}

TEST(CatalogoTiposJuego, UnplayableEntriesAreLeftOutAndNamed)
{
    // The second and third entries break a rule (K 7 above V 5; V 1 under 2). Each is left out
    // with its own warning, in file order, while the entries around them are kept, so "Otro" moves
    // to index 1.
    const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(
        Catalogo(Tipo("Bueno", "40", "5", "0") + Tipo("K sobre V", "5", "7", "0") + Tipo("Uno", "1", "2", "0") +
                 Tipo("Otro", "30", "4", "2")));
    ASSERT_EQ(r.Tipos.size(), 2u);
    EXPECT_EQ(r.Tipos[1].Descripcion, "Otro");
    ASSERT_EQ(r.Avisos.size(), 2);
    EXPECT_TRUE(r.Avisos[0].contains(QStringLiteral("K sobre V")));
    EXPECT_TRUE(r.Avisos[1].contains(QStringLiteral("Uno")));
}

TEST(CatalogoTiposJuego, BrokenEntryEndsTheReadingKeepingEarlierOnes)
{
    // A value that is not a number ends the reading at that entry. The entry before it stays, the
    // broken one gets the only warning, and "Tarde" after it is not kept.
    const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(
        Catalogo(Tipo("Bueno", "40", "5", "0") + Tipo("Malo", "cuarenta", "5", "0") + Tipo("Tarde", "30", "4", "2")));
    ASSERT_EQ(r.Tipos.size(), 1u);
    ASSERT_EQ(r.Avisos.size(), 1);
    EXPECT_TRUE(r.Avisos[0].contains(QStringLiteral("Malo")));
}

TEST(CatalogoTiposJuego, UnreadableDocumentGivesNoTypes)
{
    // Four inputs: a missing closing BASE tag, a DOCTYPE declaring an entity, plain text and no
    // bytes at all. None may give a type.
    const QByteArray casos[] = {QByteArray(Catalogo(Tipo("A", "40", "5", "0")).replace("</BASE>", "")),
                                QByteArray(QByteArray("<!DOCTYPE XML [<!ENTITY a \"b\">]>") + Catalogo(Tipo("A", "40", "5", "0"))),
                                QByteArray("no es xml"), QByteArray()};
    for (const QByteArray& datos : casos) {
        const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(datos);
        EXPECT_TRUE(r.Tipos.empty());
    }
    // Only the plain-text case is also required to leave a warning.
    EXPECT_FALSE(LeerCatalogoTiposJuegoDatos(QByteArray("no es xml")).Avisos.isEmpty());
}

TEST(CatalogoTiposJuego, WesternCodePageDescriptions)
{
    // The declaration names windows-1252, so the non-ASCII bytes of the description must be
    // decoded by that code page into the expected text, not as UTF-8.
    QByteArray datos = Catalogo(Tipo("Loter\xED" "a \x80", "40", "5", "0"), "<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(datos);
    ASSERT_EQ(r.Tipos.size(), 1u);
    EXPECT_EQ(QString::fromStdString(r.Tipos[0].Descripcion), QStringLiteral("Lotería €"));
}

TEST(CatalogoTiposJuego, DamagedCopiesGiveCleanResults)
{
    QFile fichero(QStringLiteral(ZEPHALIN_DATOS "/ZEPHALIN_TIPOJUEGO.xml"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray original = fichero.readAll();
    // Each seed gives a reproducible damaged copy. Whatever the reader makes of it, every type
    // returned must pass ComprobarJugable.
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const std::string copia = pruebas::DanarCopia(original.toStdString(), semilla);
        const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(QByteArray::fromStdString(copia));
        ComprobarJugable(r);
    }
}

TEST(CatalogoTiposJuego, HostileCopiesGiveOnlyPlayableTypesAndAWarning)
{
    QFile fichero(QStringLiteral(ZEPHALIN_DATOS "/ZEPHALIN_TIPOJUEGO.xml"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray original = fichero.readAll();
    // How soon each copy is answered: bench/LectoresHostiles_bench.cpp.
    for (const auto& copia : pruebas::CopiasHostiles(original.toStdString())) {
        SCOPED_TRACE(copia.nombre);
        const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(QByteArray::fromStdString(copia.bytes));
        ComprobarJugable(r);
        EXPECT_FALSE(r.Avisos.isEmpty());
    }
    // A type of the western code page with too many attributes is refused as
    // the same type in UTF-8 is: with the line, before the parser sees it.
    const QByteArray tipo = QByteArray("\n\n") + pruebas::ElementoMuchosAtributos(60'000, "BASE_TIPO").c_str();
    for (const char* codigo : {"windows-1252", "UTF-8"}) {
        const QByteArray datos = Catalogo(tipo, QByteArray("<?xml version=\"1.0\" encoding=\"") + codigo + "\"?>");
        const ResultadoCatalogo r = LeerCatalogoTiposJuegoDatos(datos);
        EXPECT_TRUE(r.Tipos.empty());
        ASSERT_EQ(r.Avisos.size(), 1);
        // The same message, line number and reason for both declared encodings, and no type.
        EXPECT_EQ(r.Avisos[0], QStringLiteral("No se ha podido leer el fichero (línea 5): Un elemento tiene demasiados atributos"));
    }
}

TEST(AgruparDigitos, SpanishGroupingFromFourDigits)
{
    // Spain's Spanish locale groups with '.'; every expected text here depends on it, and the
    // default stays set for later tests in the process.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(AgruparDigitos(0), QStringLiteral("0"));
    EXPECT_EQ(AgruparDigitos(999), QStringLiteral("999"));
    // Grouping starts at four digits: 999 stays plain while 1620 becomes "1.620".
    EXPECT_EQ(AgruparDigitos(1620), QStringLiteral("1.620"));
    EXPECT_EQ(AgruparDigitos(13983816), QStringLiteral("13.983.816"));
    EXPECT_EQ(AgruparDigitos(-1620), QStringLiteral("-1.620"));
    // INT64_MIN has no positive int64 counterpart, yet it is grouped whole with its sign.
    EXPECT_EQ(AgruparDigitos(INT64_MIN), QStringLiteral("-9.223.372.036.854.775.808"));
    // The wide variant takes a 128-bit value, here INT64_MAX times 1000, past the int64 range.
    EXPECT_EQ(AgruparDigitosAnchos(static_cast<__int128>(INT64_MAX) * 1000), QStringLiteral("9.223.372.036.854.775.807.000"));
    // A digit string is grouped as given, leading zeros included.
    EXPECT_EQ(AgruparCifras(QStringLiteral("0001234567")), QStringLiteral("0.001.234.567"));
    // LeerCuentaAgrupada undoes the grouping; an empty string reads as 0.
    EXPECT_EQ(LeerCuentaAgrupada(QStringLiteral("13.983.816")), 13983816);
    EXPECT_EQ(LeerCuentaAgrupada(QStringLiteral("0")), 0);
    EXPECT_EQ(LeerCuentaAgrupada(QString()), 0);
}
