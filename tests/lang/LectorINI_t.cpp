/*
 * Tests how language files are read: the rules `LeerValorINI` applies to quotes, blanks, line
 * ends, encodings, duplicates and over-long values; rereading after a file changes; the
 * Windows-1252 conversion; and `TraducirMensaje` against a temporary program folder and against
 * the shipped Spanish file. The program folder and the current language are global settings, so
 * tests that change them set them back to an empty string before ending. The last test parses
 * damaged and hostile copies of the Spanish file from memory and checks that every lookup still
 * yields a bounded, non-empty text.
 */
#include "io/CarpetaPrograma.h"
#include "lang/Idioma.h"
#include "lang/LectorINI.h"
#include "lang/Windows1252.h"

#include "ApoyoPruebas.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Truncates so each call replaces the whole file. A failed open fails the test, but `ASSERT_TRUE`
// only returns from this helper, so the caller goes on.
void Escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds expected texts from UTF-8 literals, so the non-ASCII characters written in this source
// compare correctly.
const QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(LectorINI, ReglasDelLector)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("prueba.lng"));
    // Longer than a value may be; its case expects the value cut to 149 characters.
    const QByteArray largo(200, 'x');
    // Windows-1252 bytes: 0xF1 is "ñ", 0x80 the euro sign; mixed line ends.
    Escribir(ruta, QByteArray("[Errores]\r\n"
                              "fprincipal0027=\" NUMEROS\"\r\n"
                              "FPRINCIPAL0028= NUMEROS \n"
                              "FPRINCIPAL0013=\r"
                              "FPRINCIPAL0014=''\r\n"
                              "FPRINCIPAL0015='comillas simples '\n"
                              "FPRINCIPAL0016=\"sin cerrar\n"
                              "FPRINCIPAL0017=Espa\xF1" "a \x80\n"
                              "FPRINCIPAL0018=" + largo + "\n"
                              "  ; comentario=no\n"
                              "sin igual\n"
                              "FPRINCIPAL0017=segunda\n"
                              "[  FReduccion ]\n"
                              "VOLVER.CAPTION=&Volver\n"));
    // The file writes `[Errores]`, so every lookup under this name checks that sections match
    // without regard to case.
    const QString E = QStringLiteral("ERRORES");
    struct Caso { QString seccion, clave, defecto, esperado; } casos[] = {
        {E, S("FPRINCIPAL0027"), S("x"), S(" NUMEROS")},            // quotes keep the blank
        {E, S("FPRINCIPAL0028"), S("x"), S("NUMEROS")},             // no quotes: trimmed
        {E, S("FPRINCIPAL0013"), S("SOLO SE PUEDEN IMPORTAR "), S("SOLO SE PUEDEN IMPORTAR ")}, // empty: default whole
        {E, S("FPRINCIPAL0014"), S("def "), S("def ")},             // quoted empty is empty
        {E, S("FPRINCIPAL0015"), S("x"), S("comillas simples ")},
        {E, S("FPRINCIPAL0016"), S("x"), S("\"sin cerrar")},
        {E, S("FPRINCIPAL0017"), S("x"), S("España €")},            // Windows-1252, first key wins
        {E, S("FPRINCIPAL0018"), S("x"), QString(149, QLatin1Char('x'))},
        {E, S("sin igual"), S("def"), S("def")},
        {E, S("; comentario"), S("def"), S("def")},
        {S("freduccion"), S("Volver.caption"), S("x"), S("&Volver")}, // any case, blanks in brackets
        {E, S("FPRINCIPAL9999"), S("falta  "), S("falta")},          // missing key: trimmed on the right
        {S("NOHAY"), S("x"), S(" falta "), S(" falta")},
        {E, S("FPRINCIPAL9999"), QString(160, QLatin1Char('d')), QString(149, QLatin1Char('d'))},
        {E, S("FPRINCIPAL9999"), S("   "), S("   ")},                // trims to nothing: unchanged
    };
    // Streams the key into any failure, to name the case that went wrong.
    for (const auto& c : casos)
        EXPECT_EQ(LeerValorINI(ruta, c.seccion, c.clave, c.defecto), c.esperado) << c.clave.toStdString();

    // Missing file: the default by the same rule.
    EXPECT_EQ(LeerValorINI(dir.filePath(QStringLiteral("no.lng")), E, S("a"), S("texto ")), S("texto"));
}

// The first file starts with a UTF-8 byte order mark and is read as UTF-8. The second has none, so
// its 0xE1 is read as Windows-1252 and must still come out as "á".
TEST(LectorINI, BomYRelectura)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("bom.lng"));
    Escribir(ruta, QByteArray("\xEF\xBB\xBF[A]\nb=ni\xC3\xB1o\n"));
    EXPECT_EQ(LeerValorINI(ruta, S("a"), S("B"), S("x")), S("niño"));
    // A changed file is read again.
    Escribir(ruta, QByteArray("[A]\nb=otro valor m\xE1s largo\n"));
    EXPECT_EQ(LeerValorINI(ruta, S("a"), S("B"), S("x")), S("otro valor más largo"));
    QFile::remove(ruta);
    // Once the file is gone the reader must not answer from what it read before; the default comes
    // back.
    EXPECT_EQ(LeerValorINI(ruta, S("a"), S("B"), S("x")), S("x"));
}

TEST(LectorINI, Windows1252IdaYVuelta)
{
    QByteArray todos;
    // Covers every byte value, including codes Windows-1252 leaves undefined, which must also
    // survive decoding and encoding back.
    for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
    EXPECT_EQ(CodificarWindows1252(DecodificarWindows1252(todos)), todos);
    EXPECT_EQ(DecodificarWindows1252("\x93" "a" "\x94"), S("“a”"));
    // Characters the code page cannot hold become "?", one per character.
    EXPECT_EQ(CodificarWindows1252(S("ñ→")), QByteArray("\xF1?"));
}

TEST(Idioma, TraducirMensaje)
{
    QTemporaryDir dir;
    // Points language-file lookups at the temporary folder; the reset at the end lets the next
    // test find the shipped files again.
    FijarCarpetaPrograma(dir.path());
    Escribir(dir.filePath(QStringLiteral("English.lng")),
             QByteArray("[ERRORES]\nFPRINCIPAL0013=\"ONLY \"\nFPRINCIPAL0027=\"NUMBERS\"\nFPRINCIPAL0085=\n"));
    const QString largo = S("AVISO : Algunas opciones serán deshabilitadas, con este modo SOLO se puede generar y "
                            "filtrar directamente a DISCO, no se puede reducir la combinación.");
    // Longer than a value can hold, so the next checks show that built-in Spanish texts are never
    // cut to the value limit.
    ASSERT_GT(largo.size(), MAX_CARACTERES_INI);

    // Without a file (or an empty language before start-up selects one) the
    // Spanish pieces keep their blanks and their full length.
    for (const QString& idioma : {S("Spanish"), QString(), S("Custom")}) {
        // The pieces keep their leading and trailing blanks, so joining them with a number gives a
        // sentence with correct spacing.
        EXPECT_EQ(TraducirMensaje(S("SOLO SE PUEDEN IMPORTAR "), S("FPRINCIPAL0013"), idioma) + S("999999999") +
                      TraducirMensaje(S(" APUESTAS"), S("FPRINCIPAL0014"), idioma),
                  S("SOLO SE PUEDEN IMPORTAR 999999999 APUESTAS"));
        EXPECT_EQ(TraducirMensaje(largo, S("FPRINCIPAL0002"), idioma), largo);
    }
    // A lowercase key still matches, and the quoted English value keeps its trailing blank.
    EXPECT_EQ(TraducirMensaje(S("SOLO SE PUEDEN IMPORTAR "), S("fprincipal0013"), S("English")), S("ONLY "));
    EXPECT_EQ(TraducirMensaje(S(" NUMEROS"), S("FPRINCIPAL0027"), S("English")), S("NUMBERS"));
    // Unlike `LeerValorINI`, which trims a default, an empty or missing value gives back the
    // built-in text untouched.
    EXPECT_EQ(TraducirMensaje(S("(Apuesta "), S("FPRINCIPAL0085"), S("English")), S("(Apuesta ")); // empty value
    EXPECT_EQ(TraducirMensaje(S(" falta "), S("FPRINCIPAL0200"), S("English")), S(" falta "));   // missing key

    // Sets the language that the two-argument overload uses; it is cleared again right after.
    FijarIdiomaActual(S("English"));
    EXPECT_EQ(TraducirMensaje(S("x"), S("FPRINCIPAL0013")), S("ONLY "));
    FijarIdiomaActual(QString());
    // A name that climbs out of the folder gets no path at all.
    EXPECT_EQ(RutaFicheroIdioma(S("../etc/x")), QString());
    EXPECT_TRUE(ExisteFicheroIdioma(S("English")));
    EXPECT_FALSE(ExisteFicheroIdioma(S("German")));
    FijarCarpetaPrograma(QString());
}

TEST(Idioma, FicheroEspanolDelPrograma)
{
    // The Spanish file shipped beside the program has the messages section
    // and reads its values with their blanks.
    FijarCarpetaPrograma(QString());
    ASSERT_TRUE(ExisteFicheroIdioma(S("Spanish"))) << RutaFicheroIdioma(S("Spanish")).toStdString();
    EXPECT_EQ(TraducirMensaje(S("x"), S("FPRINCIPAL0013"), S("Spanish")), S("SOLO SE PUEDEN IMPORTAR "));
    EXPECT_EQ(TraducirMensaje(S("x"), S("FPRINCIPAL0027"), S("Spanish")), S(" NUMEROS"));
    EXPECT_EQ(TraducirMensaje(S("x"), S("FPRINCIPAL0083"), S("Spanish")), S(" números (Apuesta "));
    // A key with two built-in texts has no value: each call site keeps its own.
    for (const char* texto : {"Reduciendo ...", "Posicionando ..."})
        EXPECT_EQ(TraducirMensaje(S(texto), S("FPRINCIPAL0087"), S("Spanish")), S(texto));
}

TEST(LectorINI, CopiasDanadas)
{
    QFile f(RutaFicheroIdioma(S("Spanish")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    const std::string bytes(original.constData(), static_cast<std::size_t>(original.size()));
    int leidos = 0;
    // Seeds 1 to 3000 give repeatable damaged copies; parsing the bytes directly avoids writing
    // thousands of files.
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const std::string copia = zephalin::pruebas::DanarCopia(bytes, semilla);
        const FicheroINI ini = FicheroINI::Analizar(QByteArrayView(copia.data(), static_cast<qsizetype>(copia.size())));
        for (const char* clave : {"FPRINCIPAL0013", "FPRINCIPAL0027", "FPRINCIPAL0051", "NombreForm.caption"}) {
            const QString v = ValorINI(&ini, S("ERRORES"), S(clave), S("defecto"));
            EXPECT_FALSE(v.isEmpty());
            // The bound is the larger of the value limit and the length of "defecto", so a real
            // value or the default both pass.
            EXPECT_LE(v.size(), std::max<qsizetype>(MAX_CARACTERES_INI, 7));
            leidos += v != S("defecto");
        }
    }
    // Across all copies at least one lookup must find a real value, so the damage did not leave
    // every read falling back to the default.
    EXPECT_GT(leidos, 0);
    // Hostile copies answer at once with values or the defaults.
    for (const auto& copia : zephalin::pruebas::CopiasHostiles(bytes)) {
        SCOPED_TRACE(copia.nombre);
        const FicheroINI ini =
            FicheroINI::Analizar(QByteArrayView(copia.bytes.data(), static_cast<qsizetype>(copia.bytes.size())));
        const QString v = ValorINI(&ini, S("ERRORES"), S("FPRINCIPAL0013"), S("defecto"));
        EXPECT_FALSE(v.isEmpty());
        EXPECT_LE(v.size(), std::max<qsizetype>(MAX_CARACTERES_INI, 7));
    }
}
