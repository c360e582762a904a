#include "printing/ApuestasMultiples.h"

#include "ApoyoPruebas.h"

#include <gtest/gtest.h>

using namespace zephalin;

TEST(ApuestasMultiples, ReglasEnSuOrden)
{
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
    EXPECT_EQ(CasillaMultiple(5), 0);
    EXPECT_EQ(CasillaMultiple(11), 5);
    EXPECT_EQ(CasillaMultiple(6), -1);
}

TEST(ApuestasMultiples, LecturaDelFichero)
{
    {
        const LecturaMultiples r = LeerFicheroApuestasMultiples("\r\n\r\n\r\n");
        EXPECT_TRUE(r.apuestas.isEmpty());
        EXPECT_EQ(r.leidas, 0);
    }
    {
        const LecturaMultiples r = LeerFicheroApuestasMultiples(
            "1,2,3,4,5\r\n\r\n1,2,3,4,5,6\r\n 7, 8,9,10,11,12,13 \r\n\r\n   \r\n\r\n\r\n11,12,13,14,15,16,17,18\r\n");
        ASSERT_EQ(r.apuestas.size(), 3);
        EXPECT_EQ(r.apuestas[1], QStringLiteral(" 7, 8,9,10,11,12,13 ")); // as read
        EXPECT_EQ(r.leidas, 5);
        EXPECT_TRUE(r.error.isEmpty());
    }
    {
        const LecturaMultiples r = LeerFicheroApuestasMultiples("1,2,3,4,5\n1,2,x,4,5\n6,7,8,9,10\n");
        EXPECT_EQ(r.apuestas.size(), 1);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("ERROR AL CARGAR EL FICHERO (")));
    }
    {
        QByteArray muchas;
        for (int i = 0; i < MAXIMO_APUESTAS_MULTIPLES + 50; ++i) muchas += "1,2,3,4,5\r\n";
        muchas += "mal\r\n";
        const LecturaMultiples r = LeerFicheroApuestasMultiples(muchas);
        EXPECT_EQ(r.apuestas.size(), MAXIMO_APUESTAS_MULTIPLES);
        EXPECT_EQ(r.leidas, MAXIMO_APUESTAS_MULTIPLES);
    }
    const MatrizApuestas t = CargarApuestasDeLista({QStringLiteral("3,15,22,30,41"), QStringLiteral(" 1 ,2,3,4,5,6,7,8,9,10,11")});
    EXPECT_EQ(t(1, 1), 3);
    EXPECT_EQ(t(1, 6), 0);
    EXPECT_EQ(t(2, 11), 11);
    EXPECT_EQ(t(2, 12), 0);
}

TEST(ApuestasMultiples, CopiasDanadasNuncaRompenLaLectura)
{
    std::string original;
    for (int i = 0; i < 40; ++i) original += "1,12,23,34,45,2,13\r\n7, 8 ,9,10,11\r\n\r\n1,2,3,4,5,6\r\n";
    original += std::string(200, ',') + "\r\n" + std::string(500, '\n');
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const std::string danada = pruebas::DanarCopia(original, semilla);
        const LecturaMultiples r = LeerFicheroApuestasMultiples(QByteArray::fromStdString(danada));
        ASSERT_LE(r.apuestas.size(), MAXIMO_APUESTAS_MULTIPLES);
        for (const QString& a : r.apuestas) {
            ASSERT_TRUE(ValidarApuestaMultiple(a).Valida()) << semilla;
            const auto n = NumerosMultiple(a);
            ASSERT_NE(CasillaMultiple(static_cast<int>(n.size())), -1) << semilla;
        }
        const MatrizApuestas t = CargarApuestasDeLista(r.apuestas);
        ASSERT_EQ(t.Filas(), static_cast<size_t>(r.apuestas.size()));
    }
}
