/*
 * Tests the 49-field percentage line, both as written and as read back, and the parsers that
 * accept integer or comma-decimal values. LineaPorcentajes turns the values into one
 * space-separated line ending in CRLF. LeerPorcentajes splits bytes into fields and passes each
 * field to an acceptor that takes the field index and the text. A rejected read returns a
 * non-empty Detalle and only empty values. The file functions wrap the same line format, with
 * write and read done as a round trip.
 */
#include "io/FicheroPorcentajes.h"

#include "ApoyoPruebas.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

// Fields are joined with exactly one space, so an empty field produces two spaces in a row.
QByteArray Linea(const QStringList& campos) { return campos.join(QLatin1Char(' ')).toLatin1(); }

QStringList Ceros(int n = 49)
{
    QStringList c;
    for (int i = 0; i < n; ++i)
        c << QStringLiteral("0");
    return c;
}

// Adapts PorcentajeEntero to the acceptor signature; the index is ignored.
std::optional<QString> Entero(int, const QString& c) { return PorcentajeEntero(c); }

} // namespace

TEST(FicheroPorcentajes, LineaEscrita)
{
    ValoresPorcentajes v;
    v[1] = QStringLiteral("10");
    v[49] = QStringLiteral("100");
    const QByteArray linea = LineaPorcentajes(v);
    EXPECT_TRUE(linea.startsWith("10 0 "));
    EXPECT_TRUE(linea.endsWith(" 100\r\n"));
    EXPECT_EQ(linea.trimmed().split(' ').size(), 49);
    // An empty value is written as "0", so all-empty values give the same line as 49 zeros.
    EXPECT_EQ(LineaPorcentajes(ValoresPorcentajes{}), Linea(Ceros()) + "\r\n");
}

TEST(FicheroPorcentajes, Lecturas)
{
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        bool correcta;
    };
    // Sixty fields with a trailing garbage line are still accepted; the read keeps field one as 7.
    QStringList con60 = Ceros(60);
    con60[0] = QStringLiteral("7");
    QStringList doble = Ceros();
    // An empty field makes Linea emit a double blank, which the reader rejects.
    doble[3] = QString();
    QStringList cero5 = Ceros();
    cero5[4] = QStringLiteral("05");
    QStringList decimal = Ceros();
    decimal[1] = QStringLiteral("12,5");
    QStringList fuera = Ceros();
    fuera[8] = QStringLiteral("101");
    const Caso casos[] = {
        {"49", Linea(Ceros()) + "\r\n", true},
        {"60 campos", Linea(con60) + "\r\nbasura\r\n", true},
        {"blancos en los bordes", "  " + Linea(Ceros()) + "  \n", true},
        {"marca de orden", "\xEF\xBB\xBF" + Linea(Ceros()), true},
        {"48", Linea(Ceros(48)) + "\r\n", false},
        {"vacio", "", false},
        {"linea vacia", "\r\n" + Linea(Ceros()), false},
        {"dos blancos", Linea(doble), false},
        {"cero delante", Linea(cero5), false},
        {"decimal", Linea(decimal), false},
        {"fuera de rango", Linea(fuera), false},
    };
    for (const auto& c : casos) {
        const auto l = LeerPorcentajes(c.bytes, Entero);
        EXPECT_EQ(l.Correcta, c.correcta) << c.nombre;
        if (!l.Correcta) {
            EXPECT_FALSE(l.Detalle.isEmpty()) << c.nombre;
            for (const QString& v : l.Valores)
                EXPECT_TRUE(v.isEmpty()) << c.nombre; // nothing is handed back
        }
    }
    const auto l = LeerPorcentajes(Linea(con60), Entero);
    EXPECT_EQ(l.Valores[1], QStringLiteral("7"));
    // A field written as "0" reads back empty, not as "0".
    EXPECT_TRUE(l.Valores[2].isEmpty());
}

TEST(FicheroPorcentajes, DecimalesConComa)
{
    EXPECT_EQ(PorcentajeDecimal(QStringLiteral("12,60")), QStringLiteral("12,60"));
    // A zero decimal also comes back empty, matching the integer reader.
    EXPECT_EQ(PorcentajeDecimal(QStringLiteral("0,00")), QString());
    EXPECT_EQ(PorcentajeDecimal(QStringLiteral("9.5")), QStringLiteral("9.5"));
    for (const char* malo : {",", "", "1,2,3", "123456", "12a", "-1"})
        EXPECT_FALSE(PorcentajeDecimal(QString::fromLatin1(malo))) << malo;
    struct Caso {
        const char* texto;
        int64_t diezmilesimas;
    };
    // The result is in ten-thousandths, e.g. "12,25" is 12.25 × 10000 = 122500, and "7," counts as
    // 7 = 70000.
    for (const Caso& c : {Caso{"12,25", 122500}, Caso{",0001", 1}, Caso{"99999", 999990000}, Caso{"1.005", 10050}, Caso{"7,", 70000}})
        EXPECT_EQ(DiezmilesimasPorcentaje(QString::fromLatin1(c.texto)), c.diezmilesimas) << c.texto;
}

TEST(FicheroPorcentajes, EscribirYLeer)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("p.txt"));
    ValoresPorcentajes v;
    v[3] = QStringLiteral("25");
    v[40] = QStringLiteral("1");
    ASSERT_TRUE(EscribirFicheroPorcentajes(ruta, v).Correcta);
    const auto l = LeerFicheroPorcentajes(ruta, Entero);
    ASSERT_TRUE(l.Correcta);
    // An exact round trip holds because unset entries are written as "0" and read back empty.
    EXPECT_EQ(l.Valores, v);
    // The write fails when the parent folders do not exist; they are not created.
    EXPECT_FALSE(EscribirFicheroPorcentajes(dir.filePath(QStringLiteral("no/existe/p.txt")), v).Correcta);
    EXPECT_FALSE(LeerFicheroPorcentajes(dir.filePath(QStringLiteral("falta.txt")), Entero).Correcta);
}

TEST(FicheroPorcentajes, CopiasDanadas)
{
    QStringList campos = Ceros();
    // Indices 0, 3, ..., 48 get i+1, so the values run 1 to 49 and the line is valid before it is
    // damaged.
    for (int i = 0; i < 49; i += 3)
        campos[i] = QString::number(i + 1);
    const QByteArray b = Linea(campos) + "\r\n";
    const std::string original(b.constData(), static_cast<std::size_t>(b.size()));
    int correctas = 0;
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const std::string d = pruebas::DanarCopia(original, semilla);
        // Every damaged copy is read with both the integer and the decimal acceptor.
        for (const auto& aceptar : {AceptarPorcentaje(Entero), AceptarPorcentaje([](int, const QString& c) { return PorcentajeDecimal(c); })}) {
            const auto l = LeerPorcentajes(QByteArray(d.data(), static_cast<qsizetype>(d.size())), aceptar);
            correctas += l.Correcta ? 1 : 0;
            if (!l.Correcta) {
                for (const QString& v : l.Valores)
                    ASSERT_TRUE(v.isEmpty());
            }
        }
    }
    // Some damage must leave a line that is still readable, so the loop exercises the accepting
    // path as well as the rejecting one.
    EXPECT_GT(correctas, 0);
    // Input made only of empty lines or only of blanks must be rejected, however long it is.
    EXPECT_FALSE(LeerPorcentajes(QByteArray(3000, '\n'), Entero).Correcta);
    EXPECT_FALSE(LeerPorcentajes(QByteArray(100000, ' '), Entero).Correcta);
}
