// Bet-file writer: every style and separator reads back through the importer
// into the same bets and extras; the line shapes a player sees; a failed or
// abandoned write leaves the old file as it was.
#include "basefile/EscritorApuestas.h"
#include "core/GeneradorAleatorio.h"
#include "io/ImportarFicheroApuestas.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zephalin;
using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// `filas` random ascending bets of K numbers out of 1..V, with extras 0..9.
MatrizApuestas BetsAlAzar(int filas, int K, int V, uint32_t semilla, std::vector<uint8_t>& reintegros)
{
    GeneradorAleatorio g(semilla);
    MatrizApuestas m(static_cast<std::size_t>(filas), K);
    reintegros.assign(static_cast<std::size_t>(filas) + 1, 0);
    for (int r = 1; r <= filas; ++r) {
        std::vector<bool> usado(static_cast<std::size_t>(V) + 1, false);
        for (int i = 0; i < K; ++i) {
            int x;
            do x = static_cast<int>(g.Entre1Y(V));
            while (usado[static_cast<std::size_t>(x)]);
            usado[static_cast<std::size_t>(x)] = true;
        }
        int c = 1;
        for (int x = 1; x <= V; ++x)
            if (usado[static_cast<std::size_t>(x)]) m(static_cast<std::size_t>(r), c++) = static_cast<uint8_t>(x);
        reintegros[static_cast<std::size_t>(r)] = static_cast<uint8_t>(g.Entre1Y(10) - 1);
    }
    return m;
}

std::string Linea(std::vector<uint8_t> numeros, int reintegro, int formato, int separador)
{
    std::string s;
    AnadirLineaApuesta(s, numeros.data(), static_cast<int>(numeros.size()), reintegro, formato, separador);
    return s;
}

} // namespace

TEST(EscritorApuestas, EveryStyleAndSeparatorReadsBack)
{
    QTemporaryDir dir;
    for (int K : {2, 5, 6, 7, 12}) {
        for (int formato = 0; formato < NUMERO_FORMATOS; ++formato) {
            for (int separador = 0; separador < NUMERO_SEPARADORES; ++separador) {
                for (bool extras : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "K=" << K << " formato=" << formato << " separador="
                                                    << separador << " extras=" << extras);
                    std::vector<uint8_t> reintegros;
                    const MatrizApuestas m = BetsAlAzar(40, K, 90, static_cast<uint32_t>(K * 100 + formato * 10 + separador), reintegros);
                    const QString ruta = dir.filePath(u"r.txt"_s);
                    const auto e = EscribirFicheroApuestas(ruta, m, 40, extras ? &reintegros : nullptr, formato, separador);
                    ASSERT_TRUE(e.correcto) << e.mensaje.toStdString();

                    // Extras are read after six numbers, so they come back for K = 6.
                    const bool leerExtras = extras && K == 6;
                    MatrizApuestas leidas;
                    std::vector<int32_t> contador;
                    std::vector<uint8_t> extrasLeidos;
                    const auto r = ImportarFicheroApuestas(ruta, leidas, contador, &extrasLeidos, K, 90, true,
                                                           leerExtras ? 1 : 0);
                    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
                    ASSERT_EQ(r.apuestas, 40);
                    for (std::size_t f = 1; f <= 40; ++f) {
                        for (int c = 1; c <= K; ++c) ASSERT_EQ(leidas(f, c), m(f, c));
                        if (leerExtras) {
                            ASSERT_EQ(extrasLeidos[f], reintegros[f]);
                        }
                    }
                }
            }
        }
    }
}

TEST(EscritorApuestas, LineShapes)
{
    const std::vector<uint8_t> b{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Linea(b, -1, FORMATO_FIJO, 0), "010203040506\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_FIJO, 0), "010203040506*07\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_FIJO, 2), "01020304050607\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_BLANCOS, 1), "01 02 03 04 05 06+7\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_BLANCOS, 3), "01 02 03 04 05 06 7\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_COMAS, 3), "01,02,03,04,05,06,7\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_GUIONES, 2), "01-02-03-04-05-06-7\r\n");
    EXPECT_EQ(Linea({1, 22, 90}, 0, FORMATO_SIN_CEROS, 0), "1 22 90*0\r\n");
}

TEST(EscritorApuestas, FailedOrAbandonedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"viejo.txt"_s);
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01 02 03 04 05 06\r\n");
    }
    const std::vector<uint8_t> b{7, 8, 9, 10, 11, 12};
    {
        EscritorApuestas e(6, FORMATO_BLANCOS, 0);
        ASSERT_TRUE(e.Abrir(ruta));
        ASSERT_TRUE(e.Anadir(b.data()));
        e.Cancelar();
    }
    {
        EscritorApuestas e(6, FORMATO_BLANCOS, 0);
        ASSERT_TRUE(e.Abrir(ruta));
        ASSERT_TRUE(e.Anadir(b.data()));
        // Dropped without Terminar(): nothing replaces the file either.
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("01 02 03 04 05 06\r\n"));

    MatrizApuestas m(1, 6);
    const auto r = EscribirFicheroApuestas(dir.filePath(u"no/existe/x.txt"_s), m, 1, nullptr, 0, 0);
    EXPECT_FALSE(r.correcto);
    EXPECT_TRUE(r.mensaje.startsWith(u"ERROR: No se puede escribir el fichero"_s)) << r.mensaje.toStdString();
}

TEST(EscritorApuestas, StreamsManyBetsInBlocks)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"muchas.txt"_s);
    EscritorApuestas e(6, FORMATO_FIJO, 0);
    ASSERT_TRUE(e.Abrir(ruta));
    const std::vector<uint8_t> b{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 50000; ++i) ASSERT_TRUE(e.Anadir(b.data()));
    ASSERT_TRUE(e.Terminar());
    EXPECT_EQ(e.Lineas(), 50000);
    EXPECT_EQ(QFileInfo(ruta).size(), 50000 * 14);
}
