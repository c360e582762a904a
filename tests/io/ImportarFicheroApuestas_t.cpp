// Bet-file importer: every layout, every message with its bet number, the
// outputs a player relies on, and damaged files answered cleanly. A literal
// twin of the reading rules, written line by line with plain strings, checks
// the fast reader on thousands of damaged copies.
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "core/LiberarMemoria.h"

#include "ApoyoPruebas.h"
#include "TramosSilenciosos.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace zephalin;
using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString ERROR14 = u"ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO"_s;

struct Importacion {
    ResultadoImportacion r;
    MatrizApuestas apuestas;
    std::vector<int32_t> contador;
    std::vector<uint8_t> reintegros;
};

Importacion Importar(const std::string& texto, int K = 6, int V = 49, bool orden = true, int extras = 0,
                     Anfitrion* anfitrion = nullptr, IntervaloReintegros intervalo = {})
{
    Importacion i;
    i.r = ImportarBytesApuestas(QByteArray::fromStdString(texto), i.apuestas, i.contador, &i.reintegros, K, V,
                                orden, extras, anfitrion, {}, intervalo);
    return i;
}

std::vector<int> Fila(const MatrizApuestas& m, int r)
{
    std::vector<int> v;
    for (int c = 1; c <= m.Columnas(); ++c) v.push_back(m(static_cast<std::size_t>(r), c));
    return v;
}

const std::vector<int> UNO_A_SEIS{1, 2, 3, 4, 5, 6};

std::string Repetir(const std::string& s, long long veces)
{
    std::string r;
    r.reserve(s.size() * static_cast<std::size_t>(veces));
    for (long long i = 0; i < veces; ++i) r += s;
    return r;
}

} // namespace

TEST(ImportarFicheroApuestas, EveryLayoutWithAnExtraReadsTheSameBet)
{
    for (const char* linea : {"01020304050607", "0102030405067", "01,02,03,04,05,06,7", "01 02 03 04 05 06 7",
                              "01-02-03-04-05-06-7", "1 2 3 4 5 6*7", "01,02,03,04,05,06+7", "01 02 03 04 05 06-7"}) {
        SCOPED_TRACE(linea);
        const auto i = Importar(std::string(linea) + "\r\n", 6, 49, true, 1);
        ASSERT_TRUE(i.r.Correcto()) << i.r.mensaje.toStdString();
        EXPECT_EQ(i.r.apuestas, 1);
        EXPECT_EQ(Fila(i.apuestas, 1), UNO_A_SEIS);
        EXPECT_EQ(i.reintegros.at(1), 7);
    }
}

// The extra is the field right after the K numbers, whatever K is: every
// line the bet writer makes for five, six or seven numbers, in each style and
// with each separator, reads back with extras up to 19.
TEST(ImportarFicheroApuestas, TheExtraFollowsTheKNumbers)
{
    const IntervaloReintegros hasta19{0, 19};
    struct Caso {
        int K;
        const char* linea;
        std::vector<int> apuesta;
    };
    const std::vector<int> cinco{3, 4, 7, 10, 12};
    const std::vector<int> siete{3, 4, 7, 10, 12, 25, 30};
    for (const int extra : {0, 9, 11, 19}) {
        const std::string e = std::to_string(extra);
        const std::string e2 = extra < 10 ? "0" + e : e;
        const Caso casos[] = {
            {5, "0304071012*", cinco}, {5, "0304071012+", cinco}, {5, "0304071012", cinco},
            {5, "03 04 07 10 12*", cinco}, {5, "03 04 07 10 12 ", cinco}, {5, "03,04,07,10,12-", cinco},
            {5, "03-04-07-10-12,", cinco}, {5, "3 4 7 10 12+", cinco}, {7, "03040710122530*", siete},
            {7, "03 04 07 10 12 25 30-", siete}, {7, "3,4,7,10,12,25,30,", siete},
        };
        for (const Caso& c : casos) {
            // The fixed style writes the extra in two digits; the others as it is.
            const std::string linea = c.linea + (std::string(c.linea).find_first_of(" ,-") == std::string::npos ? e2 : e);
            SCOPED_TRACE(linea);
            const auto i = Importar(linea + "\r\n" + linea + "\r\n", c.K, 50, true, 1, nullptr, hasta19);
            ASSERT_TRUE(i.r.Correcto()) << i.r.mensaje.toStdString();
            EXPECT_EQ(i.r.apuestas, 2);
            EXPECT_EQ(Fila(i.apuestas, 2), c.apuesta);
            EXPECT_EQ(i.reintegros, (std::vector<uint8_t>{0, static_cast<uint8_t>(extra), static_cast<uint8_t>(extra)}));
        }
    }
    // A fixed line whose last field is one character reads it, for any K.
    for (const auto& [K, linea] : {std::pair{5, "03040710127"}, std::pair{6, "0304071012257"}}) {
        const auto i = Importar(std::string(linea) + "\n", K, 50, true, 1, nullptr, hasta19);
        ASSERT_TRUE(i.r.Correcto()) << i.r.mensaje.toStdString();
        EXPECT_EQ(i.reintegros.at(1), 7);
    }
    // Numbers beyond the K-th are not taken for the extra.
    const auto sin = Importar("03 04 07 10 12\n", 5, 50, true, 1, nullptr, hasta19);
    EXPECT_EQ(sin.r.mensaje,
              ERROR14 + u" ( Ha elegido la opción de Cargar Reintegros y el fichero no tiene reintegros en sus apuestas (Apuesta 1))"_s);
}

// An extra the game does not offer is refused naming the game's range, never
// as a field that is not a number.
TEST(ImportarFicheroApuestas, AnExtraOutOfTheGamesRangeIsRefusedAsSuch)
{
    struct Caso {
        const char* texto;
        int K;
        IntervaloReintegros intervalo;
        QString detalle;
    };
    const Caso casos[] = {
        {"0304071012*13\n", 5, {1, 12}, u" ( Apuestas con reintegros fuera del intervalo 1-12 (Apuesta 1))"_s},
        {"03 04 07 10 12 0\n", 5, {1, 12}, u" ( Apuestas con reintegros fuera del intervalo 1-12 (Apuesta 1))"_s},
        {"01 02 03 04 05 06 7\n01 02 03 04 05 07 20\n", 6, {0, 19},
         u" ( Apuestas con reintegros fuera del intervalo 0-19 (Apuesta 2))"_s},
        {"3,4,7,10,12,99999999999999999999999\n", 5, {0, 9},
         u" ( Apuestas con reintegros fuera del intervalo 0-9 (Apuesta 1))"_s},
        {"3,4,7,10,12,1x\n", 5, {0, 9}, u" (Hay un dato que no es un número (Apuesta 1) )"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto i = Importar(c.texto, c.K, 50, true, 1, nullptr, c.intervalo);
        EXPECT_EQ(i.r.tipo, ResultadoImportacion::Tipo::Error);
        EXPECT_EQ(i.r.mensaje, ERROR14 + c.detalle);
    }
    // The range's words come from the language file.
    const TraductorMensajes traducir = [](const QString& defecto, const QString& clave) {
        return clave == u"FPRINCIPAL1017"_s ? u"Bets with extra numbers outside the range "_s : defecto;
    };
    MatrizApuestas m;
    std::vector<int32_t> c;
    std::vector<uint8_t> e;
    const auto r = ImportarBytesApuestas(QByteArray("0304071012*13\n"), m, c, &e, 5, 50, true, 1, nullptr, traducir,
                                         IntervaloReintegros{1, 12});
    EXPECT_EQ(r.mensaje, ERROR14 + u" ( Bets with extra numbers outside the range 1-12 (Apuesta 1))"_s);
}

TEST(ImportarFicheroApuestas, LayoutComesFromTheFirstLine)
{
    // Fixed first line: a later dashed line is read as fixed fields too.
    auto i = Importar("010203040506\n01-02-03-04-05-07\n");
    ASSERT_TRUE(i.r.Correcto());
    EXPECT_EQ(Fila(i.apuestas, 2), (std::vector<int>{1, 2, 3, 4, 5, 7}));

    // Blank-separated: the fourth bet with three numbers fails naming it.
    i = Importar("01 02 03 04 05 06\n01 02 03 04 05 07\n01 02 03 04 05 08\n01 02 03\n");
    EXPECT_EQ(i.r.tipo, ResultadoImportacion::Tipo::Error);
    EXPECT_EQ(i.r.apuestas, 0);
    EXPECT_EQ(i.r.mensaje, ERROR14 + u" ( Ha elegido K=6) y hay apuestas con 3 números (Apuesta 4))"_s);
}

TEST(ImportarFicheroApuestas, FailuresNameTheBet)
{
    struct Caso {
        const char* texto;
        int extras;
        QString detalle;
    };
    const Caso casos[] = {
        {"\n01 02 03 04 05 06\n\n01 02 03 05 04 06\n", 0,
         u" ( Apuestas con números no en orden ascendente (Apuesta 2))"_s},
        {"01 02 03 04 05 06\n01 02 03 04 05 50\n", 0, u" ( Apuestas con números fuera del intervalo 1-49 (Apuesta 2))"_s},
        // Field by field: the range and the order of a field come before a
        // missing later field, a field that is not a number comes before both.
        {"01 02 03 04 05 06\n01 02 50\n", 0, u" ( Apuestas con números fuera del intervalo 1-49 (Apuesta 2))"_s},
        {"01 02 03 04 05 06\n03 02 01\n", 0, u" ( Apuestas con números no en orden ascendente (Apuesta 2))"_s},
        {"01 02 03 04 05 06\n01 x2 03\n", 0, u" (Hay un dato que no es un número (Apuesta 2) )"_s},
        {"01,02,03,04,05,06\n01,02,03,04\n", 0, u" ( Ha elegido K=6) y hay apuestas con 4 números (Apuesta 2))"_s},
        {"01 02 03 04 05 06 7\n01 02 03 05 04\n", 1, u" ( Apuestas con números no en orden ascendente (Apuesta 2))"_s},
        // A trailing blank makes the first line blank-separated: one field of
        // twelve digits, out of range, not a missing field.
        {"010203040506 \n", 0, u" ( Apuestas con números fuera del intervalo 1-49 (Apuesta 1))"_s},
        {"01 02 03 04 05 00\n", 0, u" ( Apuestas con números fuera del intervalo 1-49 (Apuesta 1))"_s},
        {"01 02 03 04 05 06\n", 1,
         u" ( Ha elegido la opción de Cargar Reintegros y el fichero no tiene reintegros en sus apuestas (Apuesta 1))"_s},
        {"01 02 03 04 05 06 12\n", 1, u" ( Apuestas con reintegros fuera del intervalo 0-9 (Apuesta 1))"_s},
        {"01 02 03 04 05 06 7\n01 02 03 04 05 07 x\n", 1, u" (Hay un dato que no es un número (Apuesta 2) )"_s},
        {"01 02 03 04 0x 06\n", 0, u" (Hay un dato que no es un número (Apuesta 1) )"_s},
        {"01020304\n", 0, u" (Hay un dato que no es un número (Apuesta 1) )"_s},   // fixed line too short
        {"010203040506\n", 1, u" (Hay un dato que no es un número (Apuesta 1) )"_s}, // fixed line without its extra
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto i = Importar(c.texto, 6, 49, true, c.extras);
        EXPECT_EQ(i.r.tipo, ResultadoImportacion::Tipo::Error);
        EXPECT_EQ(i.r.apuestas, 0);
        EXPECT_EQ(i.r.mensaje, ERROR14 + c.detalle);
    }
}

TEST(ImportarFicheroApuestas, ExtraNumbersAreIgnoredAndOrderCheckCanBeOff)
{
    auto i = Importar("01 02 03 04 05 06 07 08\n");
    ASSERT_TRUE(i.r.Correcto());
    EXPECT_EQ(Fila(i.apuestas, 1), UNO_A_SEIS);

    i = Importar("06 05 04 03 02 01\n", 6, 49, false);
    ASSERT_TRUE(i.r.Correcto());
    EXPECT_EQ(Fila(i.apuestas, 1), (std::vector<int>{6, 5, 4, 3, 2, 1}));

    // K = 9 reads nine fields.
    i = Importar("1 2 3 4 5 6 7 8 9\n", 9, 90);
    ASSERT_TRUE(i.r.Correcto());
    EXPECT_EQ(i.apuestas(1, 9), 9);
}

TEST(ImportarFicheroApuestas, LineEndsBomAndBlankLines)
{
    for (const char* texto : {"01 02 03 04 05 06\r\n\r\n01 02 03 04 05 07\r\n", "01 02 03 04 05 06\n\n01 02 03 04 05 07",
                              "01 02 03 04 05 06\r\r01 02 03 04 05 07\r", "\xEF\xBB\xBF" "01 02 03 04 05 06\n01 02 03 04 05 07\n"}) {
        const auto i = Importar(texto);
        ASSERT_TRUE(i.r.Correcto()) << i.r.mensaje.toStdString();
        EXPECT_EQ(i.r.apuestas, 2);
        EXPECT_EQ(Fila(i.apuestas, 2), (std::vector<int>{1, 2, 3, 4, 5, 7}));
        // Counts: 1..5 in both bets, 6 and 7 in one each.
        EXPECT_EQ(i.contador, (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(ContarLineas("a\r\nb\rc\nd"), 4);
    EXPECT_EQ(ContarLineas("\n\n"), 2);
    EXPECT_EQ(ContarLineas(""), 0);
}

TEST(ImportarFicheroApuestas, ZeroBetsWarningNamesK)
{
    const auto i = Importar("\n   \n01 02\n", 7, 49);
    EXPECT_EQ(i.r.tipo, ResultadoImportacion::Tipo::Aviso);
    EXPECT_EQ(i.r.apuestas, 0);
    EXPECT_EQ(i.r.mensaje,
              u"AVISO: Se han importado 0 apuestas.\nEl fichero ha de estar en formato: 01020304nn ... o "
              u"01,02,03,04,nn, ... o 01 02 03 04 nn ... o 01-02-03-04-nn- ...\nTipo de Loto seleccionada (K=7)."_s);
}

TEST(ImportarFicheroApuestas, TheMatrixHasARowPerLineThatCanHoldABet)
{
    // Blank and short lines get no row: a file of blank lines costs nothing.
    const std::string blancas = pruebas::LineasEnBlanco(100'000);
    ApuestasLeidas salida;
    auto r = LeerApuestas("01 02 03 04 05 06 7\r\n" + blancas + "01\r\n" + blancas + "01 02 03 04 05 07 8\r\n", 6, 49, true,
                          true, salida);
    ASSERT_EQ(r.fallo, FalloLectura::Ninguno);
    EXPECT_EQ(r.apuestas, 2);
    EXPECT_EQ(r.lineas, 200'003);
    EXPECT_EQ(salida.apuestas.Filas(), 2u);
    EXPECT_EQ(salida.reintegros, (std::vector<uint8_t>{0, 7, 8}));

    // The fixed layout counts a line once its separators are gone.
    r = LeerApuestas("010203040506\n- - - - - - - -\n01-02-03-04-05-07\n", 6, 49, true, false, salida);
    ASSERT_EQ(r.fallo, FalloLectura::Ninguno);
    EXPECT_EQ(salida.apuestas.Filas(), 2u);

    r = LeerApuestas(blancas, 12, 90, true, true, salida);
    EXPECT_EQ(r.fallo, FalloLectura::CeroApuestas);
}

TEST(ImportarFicheroApuestas, HundredMegabytesOfBlankLinesGiveTheWarningInLittleMemory)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"blancas.txt"_s);
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray mega(1 << 20, '\n');
        for (int i = 0; i < 100; ++i) ASSERT_EQ(f.write(mega), mega.size());
    }
    rusage antes{};
    getrusage(RUSAGE_SELF, &antes);
    MatrizApuestas m;
    std::vector<int32_t> c;
    std::vector<uint8_t> extras;
    const auto r = ImportarFicheroApuestas(ruta, m, c, &extras, 12, 90, true, 1);
    rusage despues{};
    getrusage(RUSAGE_SELF, &despues);
    EXPECT_EQ(r.tipo, ResultadoImportacion::Tipo::Aviso);
    EXPECT_TRUE(r.mensaje.endsWith(u"(K=12)."_s));
    // The file's bytes (100 MB) and little else: no row per blank line.
    EXPECT_LT(despues.ru_maxrss - antes.ru_maxrss, 300L * 1024) << "KB";
}

TEST(ImportarFicheroApuestas, EmptyOrMissingFileIsAnError)
{
    auto i = Importar("");
    EXPECT_EQ(i.r.tipo, ResultadoImportacion::Tipo::Error);
    EXPECT_EQ(i.r.mensaje, ERROR14 + u" (El fichero está vacío )"_s);

    MatrizApuestas m;
    std::vector<int32_t> c;
    const auto r = ImportarFicheroApuestas(u"/no/existe/apuestas.txt"_s, m, c, nullptr, 6, 49, true, 0);
    EXPECT_EQ(r.tipo, ResultadoImportacion::Tipo::Error);
    EXPECT_EQ(r.apuestas, 0);
    EXPECT_TRUE(r.mensaje.startsWith(ERROR14 + u" (No se puede abrir el fichero"_s)) << r.mensaje.toStdString();
}

TEST(ImportarFicheroApuestas, FailureLeavesTheOutputsAsTheyWere)
{
    Importacion i = Importar("01 02 03 04 05 06 1\n", 6, 49, true, 1);
    ASSERT_TRUE(i.r.Correcto());
    const auto apuestas = i.apuestas;
    const auto contador = i.contador;
    const auto reintegros = i.reintegros;
    i.r = ImportarBytesApuestas(QByteArray("07 08 09 10 11 12 3\n01 02 03 04 05 60 4\n"), i.apuestas, i.contador,
                                &i.reintegros, 6, 49, true, 1);
    EXPECT_EQ(i.r.tipo, ResultadoImportacion::Tipo::Error);
    EXPECT_EQ(i.apuestas, apuestas);
    EXPECT_EQ(i.contador, contador);
    EXPECT_EQ(i.reintegros, reintegros);
}

TEST(ImportarFicheroApuestas, ProgressEvery8000BetsAndStop)
{
    struct Registro : Anfitrion {
        std::vector<long long> avances;
        bool parar = false;
        void Avance(long long hecho, long long) override { avances.push_back(hecho); }
        bool Ceder() override { return parar; }
    };
    std::string texto;
    for (int b = 0; b < 20000; ++b) texto += "01 02 03 04 05 06\r\n";

    Registro reg;
    auto i = Importar(texto, 6, 49, true, 0, &reg);
    ASSERT_TRUE(i.r.Correcto());
    EXPECT_EQ(i.r.apuestas, 20000);
    EXPECT_EQ(reg.avances, (std::vector<long long>{8000, 16000}));

    Registro alto;
    alto.parar = true;
    i = Importar(texto, 6, 49, true, 0, &alto);
    EXPECT_EQ(i.r.tipo, ResultadoImportacion::Tipo::Detenido);
    EXPECT_EQ(i.r.apuestas, 0);
    EXPECT_TRUE(i.r.mensaje.isEmpty());
    EXPECT_TRUE(i.apuestas.Vacia());
}

// A file of a million bets keeps the screen live from its first byte to its
// last: the file is read, its lines counted, the outputs prepared and the
// bets read a stretch at a time, and so go the file's bytes once read, and a
// file's lines that give no bet. Judged by the work counted (bytes read,
// scanned, cleared and given back), which every phase adds as it goes: no
// more than two stretches of it (2 MB) between two yields, and all of it
// counted.
TEST(ImportarFicheroApuestas, AHugeFileNeverGoesSilent)
{
    QTemporaryDir dir;
    struct Caso {
        const char* nombre;
        QByteArray blancas; // lines halfway through the bets (the first line sets the layout)
        int apuestas;
    };
    const Caso casos[] = {
        {"a million bets", {}, 1'000'000},
        {"twelve megabytes of blank lines amid the bets", QByteArray(12 << 20, '\n'), 1000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre));
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            QByteArray texto;
            for (int b = 0; b < c.apuestas; ++b) {
                if (b == c.apuestas / 2) texto += c.blancas;
                const int x = 1 + b % 40;
                texto += QByteArray::number(x) + ' ' + QByteArray::number(x + 1) + " 44 45 46 47 "
                         + QByteArray::number(b % 10) + "\r\n";
            }
            ASSERT_EQ(f.write(texto), texto.size());
        }
        const int64_t tamano = QFileInfo(ruta).size();
        MatrizApuestas m;
        std::vector<int32_t> cuentas;
        std::vector<uint8_t> extras;
        pruebas::TramosSilenciosos<> host;
        host.EmpezarPorTrabajo();
        const auto r = ImportarFicheroApuestas(ruta, m, cuentas, &extras, 6, 49, true, 1, &host);
        host.Terminar();
        ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
        ASSERT_EQ(r.apuestas, c.apuestas);
        EXPECT_EQ(Fila(m, c.apuestas), (std::vector<int>{40, 41, 44, 45, 46, 47}));
        EXPECT_EQ(extras[static_cast<std::size_t>(c.apuestas)], (c.apuestas - 1) % 10);
        EXPECT_LE(host.MayorTramo(), int64_t{2} << 20);
        // The file read and scanned twice (the bets and their extras are
        // written once, by the second pass), and the file's bytes given back
        // (each at an eighth of a byte read), but for the part pages at
        // their ends; the outputs replaced are under a stretch of giving
        // back.
        EXPECT_GE(host.Total(), 3 * tamano + (tamano - 2 * 4096) / LIBERADOS_POR_BYTE_LEIDO);
    }
}

// What moves on screen while a file is imported is the caller's progress
// box (Avance): the lines counted as the file is read, then the bets read
// (or, through lines that give no bet, the lines read again), then what is
// given back (the tables the import replaces, what is left of the file's
// bytes). From the first byte to the answer no more than a megabyte and a
// quarter of the import's work (bytes read, scanned and given back) goes by
// without it moving: in a file of bets, in one of hundreds of MB of blank
// lines before its bets, in one of blank lines only, which reads no bet and
// says so.
TEST(ImportarFicheroApuestas, TheProgressBoxMovesFromTheFirstByte)
{
    QTemporaryDir dir;
    struct Caso {
        const char* nombre;
        QByteArray texto;
        int apuestas;
    };
    const QByteArray apuesta("01 02 03 04 05 06 7\r\n");
    const Caso casos[] = {
        {"a million bets", apuesta.repeated(1'000'000), 1'000'000},
        {"sixteen megabytes of blank lines, then the bets", QByteArray("\r\n").repeated(8 << 20) + apuesta.repeated(20'000),
         20'000},
        {"sixteen megabytes of blank lines", QByteArray(8 << 20, '\n').repeated(2), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre));
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.texto), c.texto.size());
        }
        // The work done at each move of the box, and what it showed.
        struct Caja : Anfitrion {
            std::vector<int64_t> trabajo;
            std::vector<long long> mostrado;
            void Avance(long long hecho, long long) override
            {
                trabajo.push_back(TrabajoHecho());
                mostrado.push_back(hecho);
            }
        } caja;
        // The tables of an import before, which a new one replaces.
        MatrizApuestas m(2'000'000, 6);
        std::vector<int32_t> cuentas(50, 1);
        std::vector<uint8_t> extras(2'000'001, 3);
        const int64_t inicio = TrabajoHecho();
        const auto r = ImportarFicheroApuestas(ruta, m, cuentas, &extras, 6, 49, true, 1, &caja);
        const int64_t fin = TrabajoHecho();
        ASSERT_EQ(r.apuestas, c.apuestas) << r.mensaje.toStdString();
        ASSERT_GT(caja.trabajo.size(), 10u);
        int64_t mayor = std::max(caja.trabajo.front() - inicio, fin - caja.trabajo.back());
        for (std::size_t i = 1; i < caja.trabajo.size(); ++i) {
            mayor = std::max(mayor, caja.trabajo[i] - caja.trabajo[i - 1]);
            EXPECT_NE(caja.mostrado[i], caja.mostrado[i - 1]) << "the box stood still at move " << i;
        }
        if (c.apuestas == 0) {
            EXPECT_EQ(r.tipo, ResultadoImportacion::Tipo::Aviso);
        } else {
            // The bets read reach their last 8,000th.
            EXPECT_NE(std::find(caja.mostrado.begin(), caja.mostrado.end(), c.apuestas - c.apuestas % 8000),
                      caja.mostrado.end());
        }
        EXPECT_LE(mayor, (int64_t{5} << 20) / 4);
    }
}

// What the box reads through lines that give no bet, once the lines are
// counted: the reader yields every megabyte of text, and at each yield of a
// stretch without a bet the box reads the bets so far and the lines of every
// such stretch (a stretch with a bet reads its bets). With lines of one byte
// the yields fall on whole megabytes, so each figure is known.
TEST(ImportarFicheroApuestas, ThroughLinesWithoutABetTheBoxCountsThemAsRead)
{
    constexpr long long MB = 1 << 20;
    const std::string apuesta = "01 02 03 04 05 06\n";
    struct Caso {
        const char* nombre;
        std::string texto;
        std::vector<long long> mostrado;
    };
    const Caso casos[] = {
        {"three megabytes of blank lines, then a bet", std::string(3 * MB + 5, '\n') + apuesta, {MB, 2 * MB, 3 * MB}},
        {"a bet, three megabytes of blank lines, a bet", apuesta + std::string(3 * MB, '\n') + apuesta,
         {1, 1 + MB, 1 + 2 * MB}},
        {"lines too short for a bet amid the bets, four bytes each",
         "1 2 13 14 15 16\n" + Repetir("0 1\n", 3 * MB / 4) + "1 2 13 14 15 17\n", {1, 1 + MB / 4, 1 + MB / 2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        struct Caja : Anfitrion {
            std::vector<long long> mostrado;
            void Avance(long long hecho, long long) override { mostrado.push_back(hecho); }
        } caja;
        ContadorLineasApuestas contador(6);
        contador.Contar(c.texto);
        const RecuentoLineas contadas = contador.Recuento();
        ApuestasLeidas salida;
        const auto r = LeerApuestas(c.texto, 6, 49, true, false, salida, &caja, {}, &contadas);
        ASSERT_EQ(r.fallo, FalloLectura::Ninguno);
        EXPECT_EQ(caja.mostrado, c.mostrado);
    }
}

// A second import into the same tables (a window's draws, bets or systems,
// which a repaint may read at any yield of the import): at every call to
// the host the caller's tables hold the old bets whole or the new ones
// whole, never a part; the old ones are given back (a stretch at a time,
// each a yield) only once the new ones have taken their place.
TEST(ImportarFicheroApuestas, AtEveryYieldTheCallersTablesAreTheOldOrTheNew)
{
    struct Tablas {
        int apuestas;
        std::vector<int> fila;
        int extra;
    };
    const Tablas viejas{1'500'000, {1, 2, 3, 4, 5, 6}, 7}; // 9 MB of bets
    const Tablas nuevas{1'200'000, {7, 8, 9, 10, 11, 12}, 3};
    QTemporaryDir dir;
    const auto fichero = [&](const Tablas& t) {
        const QString ruta = dir.filePath(QString::number(t.apuestas));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray linea;
        for (int x : t.fila) linea += QByteArray::number(x) + ' ';
        linea += QByteArray::number(t.extra) + "\r\n";
        f.write(linea.repeated(t.apuestas));
        return ruta;
    };
    MatrizApuestas m;
    std::vector<int32_t> cuentas;
    std::vector<uint8_t> extras;
    ASSERT_TRUE(ImportarFicheroApuestas(fichero(viejas), m, cuentas, &extras, 6, 49, true, 1).Correcto());

    // Whether the caller's tables hold `t` whole (a row of every page, and
    // the last one, looked at).
    const auto son = [&](const Tablas& t) {
        if (m.Filas() != static_cast<std::size_t>(t.apuestas) || extras.size() != m.Filas() + 1
            || cuentas.size() != 50 || cuentas[static_cast<std::size_t>(t.fila[0])] != t.apuestas)
            return false;
        const auto fila = [&](std::size_t r) { return Fila(m, static_cast<int>(r)) == t.fila && extras[r] == t.extra; };
        for (std::size_t r = 1; r < m.Filas(); r += 512)
            if (!fila(r)) return false;
        return fila(m.Filas());
    };
    struct Mirar : Anfitrion {
        std::function<void()> mirar;
        bool Ceder() override
        {
            mirar();
            return false;
        }
    } host;
    int conViejas = 0, conNuevas = 0, conParte = 0;
    host.mirar = [&] {
        if (son(viejas)) ++conViejas;
        else if (son(nuevas)) ++conNuevas;
        else ++conParte;
    };
    const auto r = ImportarFicheroApuestas(fichero(nuevas), m, cuentas, &extras, 6, 49, true, 1, &host);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    EXPECT_TRUE(son(nuevas));
    EXPECT_EQ(conParte, 0);
    EXPECT_GT(conViejas, 0);
    // The old bets and extras were given back with yields between.
    EXPECT_GT(conNuevas, 0);
}

TEST(ImportarFicheroApuestas, ReadsAFileAndTranslatesMessages)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"a.txt"_s);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("01 02 03 04 05 06\r\n01 02 03 04 05 99\r\n");
    f.close();
    MatrizApuestas m;
    std::vector<int32_t> c;
    const TraductorMensajes traducir = [](const QString& defecto, const QString& clave) {
        return clave == u"FPRINCIPAL0085"_s ? u"Numbers out of range 1-"_s : defecto;
    };
    const auto r = ImportarFicheroApuestas(ruta, m, c, nullptr, 6, 49, true, 0, nullptr, traducir);
    EXPECT_EQ(r.mensaje, ERROR14 + u" ( Numbers out of range 1-49 (Apuesta 2))"_s);
}

// ---- the literal twin ----------------------------------------------------

namespace {

struct Literal {
    FalloLectura fallo = FalloLectura::Ninguno;
    int32_t n = 0;
    int campos = 0; // fields of the line (MenosCampos)
    std::vector<std::vector<int>> apuestas;
    std::vector<int> reintegros;
};

long long ValorLiteral(std::string s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (s.empty() || s.size() > 18) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    return std::stoll(s);
}

Literal LeerLiteral(std::string texto, int K, int V, bool orden, bool extras, IntervaloReintegros intervalo)
{
    Literal r;
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);
    std::vector<std::string> lineas;
    std::string actual;
    bool abierta = false;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(actual);
            actual.clear();
            abierta = false;
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            actual += c;
            abierta = true;
        }
    }
    if (abierta) lineas.push_back(actual);
    if (lineas.empty()) {
        r.fallo = FalloLectura::SinLineas;
        return r;
    }
    const std::string& primera = lineas[0];
    char sep = 0;
    if (primera.find(' ') != std::string::npos) sep = ' ';
    else if (primera.find(',') != std::string::npos || primera.find('-') != std::string::npos) sep = ',';
    int n = 1;
    for (const std::string& cruda : lineas) {
        std::string l;
        for (char c : cruda) {
            const bool separador = c == '*' || c == '+' || c == '-';
            if (sep == 0) {
                if (!separador && c != ',' && c != ' ') l += c;
            } else {
                l += separador ? sep : c;
            }
        }
        if (static_cast<int>(l.size()) < K) continue;
        std::vector<std::string> campos;
        if (sep == 0) {
            for (int i = 1; i <= K; ++i) campos.push_back(2 * i - 2 < static_cast<int>(l.size()) ? l.substr(2 * i - 2, 2) : "");
        } else {
            std::string campo;
            l.push_back(sep);
            for (char c : l) {
                if (c == sep) {
                    if (!campo.empty()) campos.push_back(campo);
                    campo.clear();
                } else {
                    campo += c;
                }
            }
        }
        // Field by field: missing, not a number, out of range, out of order.
        std::vector<int> apuesta;
        long long previo = 0;
        for (int i = 0; i < K; ++i) {
            if (i >= static_cast<int>(campos.size())) {
                r.fallo = FalloLectura::MenosCampos;
                r.n = n;
                r.campos = static_cast<int>(campos.size());
                return r;
            }
            const long long x = ValorLiteral(campos[static_cast<std::size_t>(i)]);
            FalloLectura f = FalloLectura::Ninguno;
            if (x < 0) f = FalloLectura::NoEsNumero;
            else if (x < 1 || x > V) f = FalloLectura::FueraIntervalo;
            else if (orden && x <= previo) f = FalloLectura::NoAscendente;
            if (f != FalloLectura::Ninguno) {
                r.fallo = f;
                r.n = n;
                return r;
            }
            previo = x;
            apuesta.push_back(static_cast<int>(x));
        }
        if (extras) {
            // The field right after the K numbers.
            std::string campo;
            const auto k = static_cast<std::size_t>(K);
            if (sep == 0) {
                campo = l.size() > 2 * k ? l.substr(2 * k, 2) : "";
            } else if (campos.size() <= k) {
                r.fallo = FalloLectura::SinReintegros;
                r.n = n;
                return r;
            } else {
                campo = campos[k];
            }
            // Digits only: a number however long, too large for any range.
            std::string cifras = campo;
            while (!cifras.empty() && (cifras.front() == ' ' || cifras.front() == '\t')) cifras.erase(cifras.begin());
            while (!cifras.empty() && (cifras.back() == ' ' || cifras.back() == '\t')) cifras.pop_back();
            const bool soloCifras = !cifras.empty() && cifras.find_first_not_of("0123456789") == std::string::npos;
            while (cifras.size() > 1 && cifras.front() == '0') cifras.erase(cifras.begin());
            const long long e = !soloCifras ? -1 : cifras.size() > 18 ? intervalo.maximo + 1LL : std::stoll(cifras);
            if (e < intervalo.minimo || e > intervalo.maximo) {
                r.fallo = e < 0 ? FalloLectura::NoEsNumero : FalloLectura::ReintegroFuera;
                r.n = n;
                return r;
            }
            r.reintegros.push_back(static_cast<int>(e));
        }
        r.apuestas.push_back(apuesta);
        ++n;
    }
    if (n == 1) {
        r.fallo = FalloLectura::CeroApuestas;
        r.n = 1;
    }
    return r;
}

void CompararConLiteral(const std::string& texto, int K, int V, bool orden, bool extras,
                        IntervaloReintegros intervalo = {})
{
    ApuestasLeidas salida;
    const ResultadoLectura r = LeerApuestas(texto, K, V, orden, extras, salida, nullptr, intervalo);
    const Literal l = LeerLiteral(texto, K, V, orden, extras, intervalo);
    ASSERT_EQ(r.fallo, l.fallo);
    if (r.fallo != FalloLectura::Ninguno) {
        if (r.fallo != FalloLectura::SinLineas) {
            EXPECT_EQ(r.apuesta, l.n);
        }
        if (r.fallo == FalloLectura::MenosCampos) {
            EXPECT_EQ(r.campos, l.campos);
        }
        return;
    }
    ASSERT_EQ(static_cast<std::size_t>(r.apuestas), l.apuestas.size());
    std::vector<int32_t> contador(static_cast<std::size_t>(V) + 1, 0);
    for (std::size_t b = 0; b < l.apuestas.size(); ++b) {
        for (int c = 1; c <= K; ++c) {
            ASSERT_EQ(salida.apuestas(b + 1, c), l.apuestas[b][static_cast<std::size_t>(c - 1)]);
            ++contador[static_cast<std::size_t>(l.apuestas[b][static_cast<std::size_t>(c - 1)])];
        }
        if (extras) {
            ASSERT_EQ(salida.reintegros[b + 1], l.reintegros[b]);
        }
    }
    EXPECT_EQ(salida.contadorNumeros, contador);
    // Rows after the last bet stay zero.
    for (std::size_t b = l.apuestas.size() + 1; b <= salida.apuestas.Filas(); ++b)
        for (int c = 1; c <= K; ++c) ASSERT_EQ(salida.apuestas(b, c), 0);
}

} // namespace

TEST(ImportarFicheroApuestas, DamagedCopiesMatchTheLiteralReaderAndNeverCrash)
{
    const std::string originales[] = {
        "01 02 03 04 05 06 7\r\n03 09 12 25 33 49 0\r\n\r\n10 20 30 40 45 49 5\r\n07 08 09 10 11 12 9\r\n",
        "01,02,03,04,05,06,7\n11,12,13,14,15,16,2\n21-22-23-24-25-26-3\n",
        "01020304050607\r\n0910111213140\r\n20212223242501\r\n",
        "\xEF\xBB\xBF" "1 2 3 4 5 6*7\r1 2 3 4 5 7+8\r40 41 42 43 44 45-9\r",
        "0304071012*11\r\n0304071012+19\r\n030407101200\r\n",
        "03 04 07 10 12*11\r\n03,04,07,10,12-9\r\n3 4 7 10 12 19\r\n",
    };
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const std::string& original = originales[semilla % 6];
        const std::string copia = pruebas::DanarCopia(original, semilla);
        SCOPED_TRACE(semilla);
        CompararConLiteral(copia, 6, 49, true, true);
        CompararConLiteral(copia, 6, 49, true, false);
        CompararConLiteral(copia, 5, 90, false, false);
        CompararConLiteral(copia, 5, 50, true, true, {0, 19});
        CompararConLiteral(copia, 5, 50, true, true, {1, 12});
        // Counted a few bytes at a time, as the importer counts each piece
        // it reads, every copy gives the counts the reader's own first pass
        // gives (the whole copy at once).
        for (const int K : {5, 6}) {
            ContadorLineasApuestas entero(K), porTrozos(K);
            entero.Contar(copia);
            for (std::size_t desde = 0, largo = 1; desde < copia.size(); desde += largo, largo = 1 + (desde * 7 + semilla) % 9)
                porTrozos.Contar(std::string_view(copia).substr(desde, largo));
            EXPECT_EQ(porTrozos.Recuento().lineas, entero.Recuento().lineas);
            EXPECT_EQ(porTrozos.Recuento().conApuesta, entero.Recuento().conApuesta);
        }
        // The model layer answers every copy with a result or a message.
        const auto i = Importar(copia, 6, 49, true, 1);
        EXPECT_TRUE(i.r.Correcto() ? i.r.apuestas > 0 : !i.r.mensaje.isEmpty() && i.r.apuestas == 0);
    }
}

TEST(ImportarFicheroApuestas, HostileCopiesAreAnsweredInTwoPassesOverTheirBytes)
{
    const std::string original = "01 02 03 04 05 06 7\r\n03 09 12 25 33 49 0\r\n";
    for (const auto& copia : pruebas::CopiasHostiles(original)) {
        SCOPED_TRACE(copia.nombre);
        // The work is that of two passes over the copy and of the outputs of
        // its lines, however the copy is laid out (how long that takes is
        // bench/Importar_bench.cpp's).
        const int64_t antes = TrabajoHecho();
        const auto i = Importar(copia.bytes, 6, 49, true, 1);
        const auto bytes = static_cast<int64_t>(copia.bytes.size());
        EXPECT_LE(TrabajoHecho() - antes, 2 * bytes + 8 * (bytes + 1));
        EXPECT_TRUE(i.r.Correcto() ? i.r.apuestas > 0 : !i.r.mensaje.isEmpty() && i.r.apuestas == 0);
        CompararConLiteral(copia.bytes, 6, 49, true, true);
    }
}

TEST(ImportarFicheroApuestas, SeparatorRoutines)
{
    std::string sep;
    EXPECT_EQ(DetectarSeparador("01 02", sep), 0);
    EXPECT_EQ(sep, " ");
    EXPECT_EQ(DetectarSeparador("01-02", sep), 0);
    EXPECT_EQ(sep, ",");
    EXPECT_EQ(DetectarSeparador("0102", sep), 1);
    EXPECT_EQ(sep, "");
    EXPECT_EQ(QuitarSeparadores("01*02-03,04+05 06"), "010203040506");
    EXPECT_EQ(CambiarSeparadores("01*02-03,04+05", ','), "01,02,03,04,05");
}
