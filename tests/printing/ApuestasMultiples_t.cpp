/*
 * Tests the checking and reading of multiple-bet files. ValidarApuestaMultiple tries its rules in
 * a fixed order and returns the first error text, or sets `conversion` when a field is not a
 * number. LeerFicheroApuestasMultiples reads bytes or an open file one line at a time, decoding
 * Windows-1252. It skips empty lines, counts the others in `leidas`, keeps valid lines exactly as
 * read, stops at MAXIMO_APUESTAS_MULTIPLES, and ends with an error naming the line of the first
 * unreadable number. CargarApuestasDeLista turns the kept lines into a MatrizApuestas, and
 * LecturaLiteral is the reference the line reader is checked against.
 */
#include "printing/ApuestasMultiples.h"

#include "lang/Windows1252.h"

#include "ApoyoPruebas.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

// The plain way of reading the file, kept to check the line-at-a-time reader
// against: the whole text decoded, split into lines, each line validated.
LecturaMultiples LecturaLiteral(const QByteArray& bytes)
{
    // The early `return r` keeps the bets found before an unreadable line, so a caller gets both
    // the error and those bets.
    LecturaMultiples r;
    QString texto = DecodificarWindows1252(bytes);
    // CR LF must be replaced before lone CR: the other order would turn each CR LF into two line
    // ends and push every later line number one higher per line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Counts every line, empty ones too, so the error names the line as a 1-based position in the
    // file.
    int64_t numero = 0;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        ++numero;
        // The cap is checked before the line is looked at. Once the list is full, the remaining
        // lines are neither counted in `leidas` nor checked, so a bad line after the cap gives no
        // error.
        if (r.apuestas.size() >= MAXIMO_APUESTAS_MULTIPLES) break;
        // Only a truly empty line is skipped; a line of blanks is counted and then rejected with
        // the "separated by commas" error.
        if (linea.isEmpty()) continue;
        ++r.leidas;
        const ValidacionMultiple v = ValidarApuestaMultiple(linea);
        if (v.conversion) {
            r.error = QStringLiteral("ERROR AL CARGAR EL FICHERO (la línea ") + QString::number(numero) +
                      QStringLiteral(" tiene un número que no se puede leer)");
            return r;
        }
        // A readable but invalid line is dropped without an error, and a kept line keeps its
        // blanks.
        if (v.Valida()) r.apuestas.append(linea);
    }
    return r;
}

} // namespace

TEST(ApuestasMultiples, ReglasEnSuOrden)
{
    // Several cases break more than one rule, so the expected error shows which rule is tried
    // first. "1,2,3,4,5," has six fields and gets the six-number error, while "1,2,3,4," has five
    // and gets the format error. A letter or a lone blank field gives no error text and sets
    // `conversion`.
    const QString separadas = QStringLiteral("ERROR: TODOS LOS NUMEROS DEBEN ESTAR SEPARADOS POR COMAS");
    const QString minimo = QStringLiteral("ERROR: TIENE QUE HABER MINIMO 5 NUMEROS");
    const QString maximo = QStringLiteral("ERROR: TIENE QUE HABER MAXIMO 11 NUMEROS");
    const QString seis = QStringLiteral("ERROR: EN MODO MULTIPLE NO SE PERMITEN APUESTAS CON 6 NUMEROS");
    const QString formato = QStringLiteral("ERROR: LA APUESTA TIENE UN FORMATO INCORRECTO");
    const QString rango = QStringLiteral("ERROR: TODOS LOS NUMEROS DEBEN ESTAR ENTRE 1 Y 49");
    const QString repetidos = QStringLiteral("ERROR: LA APUESTA TIENE NUMEROS REPETIDOS");
    struct Caso { const char* apuesta; QString error; bool conversion; };
    const Caso casos[] = {
        {"1,2,3,4,5", {}, false},
        {"1,2,3,4,5,6,7,8,9,10,11", {}, false},
        {" 3, 15 ,22,30,41 ", {}, false},
        {"", separadas, false},
        {"   ", separadas, false},
        {"1,2,3,4,5,6", seis, false},
        {"1,2,3,4,5,", seis, false},
        {"1,2,3,,5,6,7", formato, false},
        {"1,2,3,4,", formato, false},
        {"1,2,3,4,5,6,7,8,9,10,11,12", maximo, false},
        {"1,2,3,4", minimo, false},
        {"0,2,3,4,5", rango, false},
        {"1,2,3,4,50", rango, false},
        {"1,2,3,3,5", repetidos, false},
        {"60,,3,4,5", rango, false},
        {"1,2,a,4,5", {}, true},
        {"1,2, ,4,5", {}, true},
    };
    for (const Caso& c : casos) {
        const ValidacionMultiple v = ValidarApuestaMultiple(QString::fromUtf8(c.apuesta));
        EXPECT_EQ(v.error, c.error) << c.apuesta;
        EXPECT_EQ(v.conversion, c.conversion) << c.apuesta;
    }
    // Five numbers give box 0, eleven give box 5, and six numbers have no box (-1).
    EXPECT_EQ(CasillaMultiple(5), 0);
    EXPECT_EQ(CasillaMultiple(11), 5);
    EXPECT_EQ(CasillaMultiple(6), -1);
}

TEST(ApuestasMultiples, LecturaDelFichero)
{
    {
        // Line ends only: nothing is counted and nothing is kept.
        const LecturaMultiples r = LeerFicheroApuestasMultiples("\r\n\r\n\r\n");
        EXPECT_TRUE(r.apuestas.isEmpty());
        EXPECT_EQ(r.leidas, 0);
    }
    {
        // Five non-empty lines are read: the 5-, 6-, 7- and 8-number bets and "   ". The
        // six-number bet and the blank line are rejected, which leaves three bets.
        const LecturaMultiples r = LeerFicheroApuestasMultiples(
            "1,2,3,4,5\r\n\r\n1,2,3,4,5,6\r\n 7, 8,9,10,11,12,13 \r\n\r\n   \r\n\r\n\r\n11,12,13,14,15,16,17,18\r\n");
        ASSERT_EQ(r.apuestas.size(), 3);
        EXPECT_EQ(r.apuestas[1], QStringLiteral(" 7, 8,9,10,11,12,13 ")); // as read
        EXPECT_EQ(r.leidas, 5);
        EXPECT_TRUE(r.error.isEmpty());
    }
    {
        // Reading stops at "1,2,x,4,5": the bet before it is kept, and the one after it is never
        // read.
        const LecturaMultiples r = LeerFicheroApuestasMultiples("1,2,3,4,5\n1,2,x,4,5\n6,7,8,9,10\n");
        EXPECT_EQ(r.apuestas.size(), 1);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("ERROR AL CARGAR EL FICHERO (")));
    }
    {
        QByteArray muchas;
        // 50 good lines past the cap, then "mal". Only the cap's worth are read and counted, and
        // "mal" is never reached.
        for (int i = 0; i < MAXIMO_APUESTAS_MULTIPLES + 50; ++i) muchas += "1,2,3,4,5\r\n";
        muchas += "mal\r\n";
        const LecturaMultiples r = LeerFicheroApuestasMultiples(muchas);
        EXPECT_EQ(r.apuestas.size(), MAXIMO_APUESTAS_MULTIPLES);
        EXPECT_EQ(r.leidas, MAXIMO_APUESTAS_MULTIPLES);
    }
    // The matrix is indexed from 1, and columns past a bet's length hold 0. The leading blank in "
    // 1 ,2,…" still reads as 1, so row 2 holds 1 to 11.
    const MatrizApuestas t = CargarApuestasDeLista({QStringLiteral("3,15,22,30,41"), QStringLiteral(" 1 ,2,3,4,5,6,7,8,9,10,11")});
    EXPECT_EQ(t(1, 1), 3);
    EXPECT_EQ(t(1, 6), 0);
    EXPECT_EQ(t(2, 11), 11);
    EXPECT_EQ(t(2, 12), 0);
}

TEST(ApuestasMultiples, LosTresFinesDeLineaLeenLoMismo)
{
    const std::vector<std::string> lineas = {"1,2,3,4,5", "", " 7, 8,9,10,11,12,13 ", "1,2,3,4,5,6", "",
                                             "   ", "1,2,x,4,5", "3,4,5,6,7"};
    const auto unidas = [&](const std::string& fin) {
        std::string s;
        for (const auto& l : lineas) s += l + fin;
        return s;
    };
    // The file is read in pieces of 64 KB: a CR LF split between two pieces
    // is still one line end (the error names the same line).
    const std::size_t vacias = 65535 - lineas[0].size();
    // There are 65535 - 9 = 65526 newlines before "1,2,3,4,5". That line fills bytes up to 65534,
    // so its CR LF sits at bytes 65535 and 65536, across the first 64 KB boundary. The error line
    // becomes 7 + 65526.
    std::string partido = std::string(vacias, '\n') + unidas("\r\n");
    ASSERT_EQ(partido.substr(65535, 2), "\r\n");
    std::string mezclados;
    // Cycles CR LF, LF and CR over the lines, so all three kinds of line end occur in one file.
    for (std::size_t i = 0; i < lineas.size(); ++i) mezclados += lineas[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    struct Caso { const char* que; std::string bytes; int64_t lineaError; };
    const Caso casos[] = {
        {"CR LF", unidas("\r\n"), 7},
        {"LF", unidas("\n"), 7},
        {"CR", unidas("\r"), 7},
        {"mixed", mezclados, 7},
        {"CR LF across two pieces", partido, 7 + static_cast<int64_t>(vacias)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const LecturaMultiples r = LeerFicheroApuestasMultiples(QByteArray::fromStdString(c.bytes));
        // The five counted lines are the four non-empty ones before "1,2,x,4,5" plus that line
        // itself; "3,4,5,6,7" comes after the error and is never read.
        EXPECT_EQ(r.apuestas, QStringList({QStringLiteral("1,2,3,4,5"), QStringLiteral(" 7, 8,9,10,11,12,13 ")}));
        EXPECT_EQ(r.leidas, 5);
        EXPECT_EQ(r.error, QStringLiteral("ERROR AL CARGAR EL FICHERO (la línea ") + QString::number(c.lineaError) +
                               QStringLiteral(" tiene un número que no se puede leer)"));
        EXPECT_FALSE(r.sinLeer);
    }
    // Windows-1252: a no-break space (0xA0) around a number is a blank.
    const LecturaMultiples r = LeerFicheroApuestasMultiples("1,2,3,4,\xA0" "5\r\n");
    // The 0xA0 byte becomes U+00A0, and the kept line holds it as read.
    EXPECT_EQ(r.apuestas, QStringList({QString::fromUtf8("1,2,3,4,\u00A05")}));
}

TEST(ApuestasMultiples, UnaLineaLargaNoEsApuestaYSeSigueLeyendo)
{
    // No bet needs more than 32 characters: a line of thousands is counted as
    // an incorrect bet, whatever it holds, and the lines after it are read.
    const QByteArray bytes = "1,2,3,4,5\r\n" + QByteArray(" 1, 2, 3, 4, 5") + QByteArray(5000, ' ') + "\r\n" +
                             QByteArray(2 << 20, 'x') + "\r\n6,7,8,9,10\r\n";
    // Both oversized lines are counted in `leidas` (4 in all), but neither is kept, and the 2 MB
    // line of 'x' raises no unreadable-number error.
    const LecturaMultiples r = LeerFicheroApuestasMultiples(bytes);
    EXPECT_EQ(r.apuestas, QStringList({QStringLiteral("1,2,3,4,5"), QStringLiteral("6,7,8,9,10")}));
    EXPECT_EQ(r.leidas, 4);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
}

TEST(ApuestasMultiples, UnFicheroBajoElTopeSeLeeDeUnaPasadaEnPocaMemoria)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Holds one bet, then 16 MB of '7' without a line end, then 15 MB of newlines, then a last bet
    // with no line end. That is three counted lines, with the file kept under
    // MAXIMO_BYTES_APUESTAS_MULTIPLES.
    const QString ruta = dir.filePath(QStringLiteral("casi.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,2,3,4,5\n");
        const QByteArray mega(1 << 20, '7');
        for (int i = 0; i < 16; ++i) ASSERT_EQ(f.write(mega), mega.size());
        const QByteArray saltos(1 << 20, '\n');
        for (int i = 0; i < 15; ++i) ASSERT_EQ(f.write(saltos), saltos.size());
        f.write("6,7,8,9,10");
        ASSERT_LT(f.size(), MAXIMO_BYTES_APUESTAS_MULTIPLES);
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LecturaMultiples r;
    const pruebas::Coste coste = pruebas::MedirCoste([&] { r = LeerFicheroApuestasMultiples(f); });
    EXPECT_EQ(r.apuestas, QStringList({QStringLiteral("1,2,3,4,5"), QStringLiteral("6,7,8,9,10")}));
    EXPECT_EQ(r.leidas, 3);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    // One pass over the file (how long it takes: bench/LectoresHostiles_bench.cpp).
    EXPECT_GE(coste.bytesLeidos, f.size());
    // Bytes read must be at least the file's size and less than one extra MB beyond it: a single
    // pass.
    EXPECT_LT(coste.bytesLeidos, f.size() + (1 << 20));
    // Neither the file's bytes nor its lines are held.
    EXPECT_LT(coste.picoKB, 100L * 1024);
}

TEST(ApuestasMultiples, CopiasDanadasNuncaRompenLaLectura)
{
    std::string original;
    // Each of the 40 groups holds a 7-number bet, a 5-number bet with blanks, an empty line and a
    // rejected 6-number bet. A 200-comma line and 500 newlines follow.
    for (int i = 0; i < 40; ++i) original += "1,12,23,34,45,2,13\r\n7, 8 ,9,10,11\r\n\r\n1,2,3,4,5,6\r\n";
    original += std::string(200, ',') + "\r\n" + std::string(500, '\n');
    // Each seed damages the copy in its own way, and the line reader must agree with
    // LecturaLiteral on the bets, the count and the error.
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const std::string danada = pruebas::DanarCopia(original, semilla);
        const LecturaMultiples r = LeerFicheroApuestasMultiples(QByteArray::fromStdString(danada));
        // Lines of a sane length: the same answer as the plain reading.
        const LecturaMultiples literal = LecturaLiteral(QByteArray::fromStdString(danada));
        ASSERT_EQ(r.apuestas, literal.apuestas) << semilla;
        ASSERT_EQ(r.leidas, literal.leidas) << semilla;
        ASSERT_EQ(r.error, literal.error) << semilla;
        ASSERT_LE(r.apuestas.size(), MAXIMO_APUESTAS_MULTIPLES);
        for (const QString& a : r.apuestas) {
            ASSERT_TRUE(ValidarApuestaMultiple(a).Valida()) << semilla;
            const auto n = NumerosMultiple(a);
            // Each kept bet's length must have a box in the ticket.
            ASSERT_NE(CasillaMultiple(static_cast<int>(n.size())), -1) << semilla;
        }
        const MatrizApuestas t = CargarApuestasDeLista(r.apuestas);
        // One matrix row per kept bet.
        ASSERT_EQ(t.Filas(), static_cast<size_t>(r.apuestas.size()));
    }
    // How soon each copy is answered: bench/LectoresHostiles_bench.cpp.
    for (const auto& copia : pruebas::CopiasHostiles(original)) {
        SCOPED_TRACE(copia.nombre);
        // The hostile copies are checked only against the cap and for the validity of kept bets,
        // not against LecturaLiteral.
        const LecturaMultiples r = LeerFicheroApuestasMultiples(QByteArray::fromStdString(copia.bytes));
        EXPECT_LE(r.apuestas.size(), MAXIMO_APUESTAS_MULTIPLES);
        for (const QString& a : r.apuestas) EXPECT_TRUE(ValidarApuestaMultiple(a).Valida());
    }
}
