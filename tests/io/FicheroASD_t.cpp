// The ASD(json) bet file: what the export writes reads back as the same bets
// and extras, every document that is not such a file is refused with a
// message and nothing changed, and damaged or hostile copies are answered at
// once.
#include "io/FicheroASD.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ApoyoPruebas.h"

#include <algorithm>
#include <random>
#include <string>

using namespace zephalin;

namespace {

struct Lectura {
    ResultadoImportacion r;
    MatrizApuestas apuestas;
    std::vector<int32_t> contador;
    std::vector<uint8_t> extras;
};

// Outputs start as a recognisable earlier import so a refusal that touched
// them shows.
Lectura Leer(const QByteArray& bytes, int K, int V, int cargarReintegros)
{
    Lectura l;
    l.apuestas = MatrizApuestas(2, K);
    l.apuestas(1, 1) = 77;
    l.contador.assign(3, 55);
    l.extras.assign(4, 8);
    l.r = ImportarBytesASD(bytes, l.apuestas, l.contador, &l.extras, K, V, cargarReintegros);
    return l;
}

bool SinTocar(const Lectura& l, int K)
{
    return l.apuestas.Filas() == 2 && l.apuestas.Columnas() == K && l.apuestas(1, 1) == 77
           && l.contador == std::vector<int32_t>(3, 55) && l.extras == std::vector<uint8_t>(4, 8);
}

// What a correct answer must hold: every bet ascending in 1..V, the counts
// of each number, the extras 0..9.
void ComprobarEntregado(const Lectura& l, int K, int V, bool conExtras)
{
    ASSERT_TRUE(l.r.Correcto());
    const auto M = static_cast<std::size_t>(l.r.apuestas);
    ASSERT_GE(M, 1u);
    ASSERT_LE(M, static_cast<std::size_t>(MAX_APUESTAS_ASD));
    ASSERT_EQ(l.apuestas.Filas(), M);
    ASSERT_EQ(l.apuestas.Columnas(), K);
    std::vector<int32_t> cuenta(static_cast<std::size_t>(V) + 1, 0);
    for (std::size_t b = 1; b <= M; ++b)
        for (int c = 1; c <= K; ++c) {
            const int x = l.apuestas(b, c);
            ASSERT_GE(x, 1);
            ASSERT_LE(x, V);
            if (c > 1) {
                ASSERT_LT(l.apuestas(b, c - 1), x);
            }
            ++cuenta[static_cast<std::size_t>(x)];
        }
    EXPECT_EQ(l.contador, cuenta);
    if (conExtras) {
        ASSERT_EQ(l.extras.size(), M + 1);
        for (std::size_t b = 1; b <= M; ++b) ASSERT_LE(l.extras[b], 9);
    }
}

MatrizApuestas ApuestasAlAzar(std::size_t filas, int K, int V, uint32_t semilla)
{
    std::mt19937 azar(semilla);
    MatrizApuestas m(filas, K);
    for (std::size_t f = 1; f <= filas; ++f) {
        std::vector<int> todos(static_cast<std::size_t>(V));
        for (int i = 0; i < V; ++i) todos[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(todos.begin(), todos.end(), azar);
        todos.resize(static_cast<std::size_t>(K));
        std::sort(todos.begin(), todos.end());
        for (int c = 1; c <= K; ++c) m(f, c) = static_cast<uint8_t>(todos[static_cast<std::size_t>(c - 1)]);
    }
    return m;
}

const QByteArray kValido =
    R"({"formato":"ZEPHALIN-ASD","version":1,"K":6,"V":49,"apuestas":[[1,2,3,4,5,6],[10,20,30,40,45,49]],"reintegros":[3,9]})";

} // namespace

TEST(FicheroASD, WrittenBetsAndExtrasReadBackUnchanged)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("apuestas.json"));
    const MatrizApuestas apuestas = ApuestasAlAzar(150, 6, 49, 7);
    std::vector<uint8_t> extras(151);
    for (std::size_t b = 1; b <= 150; ++b) extras[b] = static_cast<uint8_t>(b % 10);
    ASSERT_TRUE(EscribirFicheroASD(ruta, apuestas, 150, 49, &extras).correcto);

    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    std::vector<uint8_t> leidosExtras;
    const auto r = ImportarFicheroASD(ruta, leidas, contador, &leidosExtras, 6, 49, 1);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.apuestas, 150);
    EXPECT_EQ(leidas, apuestas);
    EXPECT_EQ(leidosExtras, extras);
    EXPECT_EQ(contador.size(), 50u);

    // Saved without extras: reading it without extras works, asking for them is refused.
    ASSERT_TRUE(EscribirFicheroASD(ruta, apuestas, 150, 49, nullptr).correcto);
    EXPECT_TRUE(ImportarFicheroASD(ruta, leidas, contador, nullptr, 6, 49, 0).Correcto());
    EXPECT_FALSE(ImportarFicheroASD(ruta, leidas, contador, &leidosExtras, 6, 49, 1).Correcto());
}

TEST(FicheroASD, TheDocumentNamesItsFormatAndGame)
{
    MatrizApuestas m(1, 6);
    for (int c = 1; c <= 6; ++c) m(1, c) = static_cast<uint8_t>(c * 7);
    const std::vector<uint8_t> extras{0, 4};
    EXPECT_EQ(DocumentoASD(m, 1, 49, &extras),
              QByteArray(R"({"K":6,"V":49,"apuestas":[[7,14,21,28,35,42]],"formato":"ZEPHALIN-ASD","reintegros":[4],"version":1})"));
}

TEST(FicheroASD, AnythingElseIsRefusedAndChangesNothing)
{
    struct Caso {
        const char* que;
        QByteArray bytes;
        int cargar;
        const char* dice; // part of the message
    };
    const auto con = [](const char* de, const char* a) { return QByteArray(kValido).replace(de, a); };
    const Caso casos[] = {
        {"empty file", "", 0, "no es un fichero ASD"},
        {"text bet file", "01 02 03 04 05 06\r\n", 0, "no es un fichero ASD"},
        {"an array", "[[1,2,3,4,5,6]]", 0, "no es un fichero ASD"},
        {"other format", con("ZEPHALIN-ASD", "OTRO"), 0, "no es un fichero ASD"},
        {"cut short", kValido.left(60), 0, "no es un fichero ASD"},
        {"newer version", con(R"("version":1)", R"("version":2)"), 0, "Versión"},
        {"wrong K", con(R"("K":6)", R"("K":5)"), 0, "K=5"},
        {"K as text", con(R"("K":6)", R"("K":"6")"), 0, "(K)"},
        {"bad V", con(R"("V":49)", R"("V":91)"), 0, "(V)"},
        {"no bets", con("[[1,2,3,4,5,6],[10,20,30,40,45,49]]", "[]"), 0, "no tiene apuestas"},
        {"bets not a list", con("[[1,2,3,4,5,6],[10,20,30,40,45,49]]", "7"), 0, "lista de apuestas"},
        {"number above V", con("45,49]", "45,50]"), 0, "intervalo 1-49 (Apuesta 2)"},
        {"number zero", con("[1,2,", "[0,2,"), 0, "intervalo 1-49 (Apuesta 1)"},
        {"fraction", con("[1,2,", "[1.5,2,"), 0, "intervalo"},
        {"not ascending", con("[1,2,3", "[2,1,3"), 0, "ascendente (Apuesta 1)"},
        {"repeated", con("[1,2,3", "[2,2,3"), 0, "ascendente (Apuesta 1)"},
        {"five numbers", con("[1,2,3,4,5,6]", "[1,2,3,4,5]"), 0, "5 números (Apuesta 1)"},
        {"text number", con("[1,2,", R"(["1",2,)"), 0, "no es un número (Apuesta 1)"},
        {"bet not a list", con("[1,2,3,4,5,6]", "123456"), 0, "no es un número (Apuesta 1)"},
        {"extra 10", con("[3,9]", "[3,10]"), 0, "0-9 (Apuesta 2)"},
        {"extra negative", con("[3,9]", "[-1,9]"), 1, "0-9 (Apuesta 1)"},
        {"extras short", con("[3,9]", "[3]"), 1, "un reintegro por apuesta"},
        {"extras asked, none", con(R"(,"reintegros":[3,9])", ""), 1, "Cargar Reintegros"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const Lectura l = Leer(c.bytes, 6, 49, c.cargar);
        EXPECT_EQ(l.r.tipo, ResultadoImportacion::Tipo::Error);
        EXPECT_EQ(l.r.apuestas, 0);
        EXPECT_TRUE(l.r.mensaje.startsWith(QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (")))
            << l.r.mensaje.toStdString();
        EXPECT_TRUE(l.r.mensaje.contains(QString::fromUtf8(c.dice))) << l.r.mensaje.toStdString();
        EXPECT_TRUE(SinTocar(l, 6));
    }
    // The valid document itself is taken, with and without its extras.
    ComprobarEntregado(Leer(kValido, 6, 49, 1), 6, 49, true);
    EXPECT_EQ(Leer(kValido, 6, 49, 1).extras, (std::vector<uint8_t>{0, 3, 9}));
    ComprobarEntregado(Leer(kValido, 6, 49, 0), 6, 49, false);
}

TEST(FicheroASD, MoreThan999999BetsOrAnOversizedFileIsRefused)
{
    QByteArray muchas = R"({"formato":"ZEPHALIN-ASD","version":1,"K":2,"V":49,"apuestas":[)";
    for (int i = 0; i < MAX_APUESTAS_ASD + 1; ++i) muchas += i ? ",[1,2]" : "[1,2]";
    muchas += "]}";
    Lectura l = Leer(muchas, 2, 49, 0);
    EXPECT_TRUE(l.r.mensaje.contains(QStringLiteral("más de 999999 apuestas"))) << l.r.mensaje.toStdString();
    EXPECT_TRUE(SinTocar(l, 2));

    const QByteArray enorme = kValido + QByteArray(MAX_BYTES_ASD, ' ');
    l = Leer(enorme, 6, 49, 0);
    EXPECT_TRUE(l.r.mensaje.contains(QStringLiteral("demasiado grande"))) << l.r.mensaje.toStdString();
    EXPECT_TRUE(SinTocar(l, 6));
}

TEST(FicheroASD, DamagedCopiesGiveAResultOrAMessage)
{
    std::vector<uint8_t> extras(31);
    for (std::size_t b = 1; b <= 30; ++b) extras[b] = static_cast<uint8_t>(b % 10);
    const std::string originales[] = {
        DocumentoASD(ApuestasAlAzar(30, 6, 49, 3), 30, 49, &extras).toStdString(),
        DocumentoASD(ApuestasAlAzar(30, 6, 49, 4), 30, 49, nullptr).toStdString(),
        QJsonDocument::fromJson(kValido).toJson(QJsonDocument::Indented).toStdString(),
    };
    for (uint32_t semilla = 1; semilla <= 2000; ++semilla) {
        SCOPED_TRACE(semilla);
        const std::string copia = pruebas::DanarCopia(originales[semilla % 3], semilla);
        const QByteArray bytes = QByteArray::fromStdString(copia);
        for (int cargar : {0, 1}) {
            const Lectura l = Leer(bytes, 6, 49, cargar);
            if (l.r.Correcto()) {
                ComprobarEntregado(l, 6, 49, cargar == 1);
            } else {
                EXPECT_FALSE(l.r.mensaje.isEmpty());
                EXPECT_EQ(l.r.apuestas, 0);
                EXPECT_TRUE(SinTocar(l, 6));
            }
        }
    }
}

TEST(FicheroASD, HostileCopiesAreAnsweredAtOnce)
{
    for (const auto& copia : pruebas::CopiasHostiles(kValido.toStdString())) {
        SCOPED_TRACE(copia.nombre);
        QElapsedTimer reloj;
        reloj.start();
        const Lectura l = Leer(QByteArray::fromStdString(copia.bytes), 6, 49, 1);
        EXPECT_LT(reloj.elapsed(), 1000);
        if (l.r.Correcto()) {
            ComprobarEntregado(l, 6, 49, true);
        } else {
            EXPECT_FALSE(l.r.mensaje.isEmpty());
            EXPECT_TRUE(SinTocar(l, 6));
        }
    }
}
