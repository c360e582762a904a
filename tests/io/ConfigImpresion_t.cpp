#include "io/CarpetaPrograma.h"
#include "io/ConfigImpresion.h"

#include "ApoyoPruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ConfigImpresionPrueba : public ::testing::Test {
protected:
    void SetUp() override { FijarCarpetaPrograma(dir.path()); }
    void TearDown() override { FijarCarpetaPrograma(QString()); }

    void Escribir(const QByteArray& bytes)
    {
        QFile f(RutaConfigImpresion());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray Leer()
    {
        QFile f(RutaConfigImpresion());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::unique_ptr<zephalin::EstadoTrabajo> estado = std::make_unique<zephalin::EstadoTrabajo>();
};

} // namespace

TEST_F(ConfigImpresionPrueba, Lectura)
{
    struct Caso { const char* contenido; int32_t alto, ancho, orientacion; } casos[] = {
        {nullptr, 1000, 1000, 0},                        // no file
        {"500\r\n-200\r\n1\r\n", 500, -200, 1},
        {" 700 \n 800 \n 1 \n", 700, 800, 1},            // blanks around, LF ends
        {"500\r\n-200\r\n", 1000, 1000, 0},              // two lines: all defaults
        {"500\r\nabc\r\n1\r\n", 500, 1000, 0},           // a bad line stops the reading
        {"12.5\r\n13.5\r\n0.4\r\nextra\r\n", 12, 14, 0}, // fractions to the nearest, halves to even
        {"99999999999\r\n1\r\n1\r\n", 1000, 1000, 0},    // beyond 32 bits
        {"1\r2\r3", 1, 2, 3},                            // CR ends, no final end
        {"", 1000, 1000, 0},
    };
    for (const auto& c : casos) {
        QFile::remove(RutaConfigImpresion());
        if (c.contenido) Escribir(c.contenido);
        estado->AlturaReversoBoletos = estado->AnchuraReversoBoletos = estado->OrientacionImpresion = 7;
        LeerConfigImpresion(*estado);
        EXPECT_EQ(estado->AlturaReversoBoletos, c.alto) << (c.contenido ? c.contenido : "(none)");
        EXPECT_EQ(estado->AnchuraReversoBoletos, c.ancho) << (c.contenido ? c.contenido : "(none)");
        EXPECT_EQ(estado->OrientacionImpresion, c.orientacion) << (c.contenido ? c.contenido : "(none)");
    }
}

TEST_F(ConfigImpresionPrueba, EscrituraYRelectura)
{
    estado->AlturaReversoBoletos = 1000;
    estado->AnchuraReversoBoletos = -150;
    estado->OrientacionImpresion = 1;
    EXPECT_EQ(GuardarConfigImpresion(*estado, QStringLiteral("Spanish")), QString());
    EXPECT_EQ(Leer(), QByteArray(" 1000 \r\n-150 \r\n 1 \r\n"));
    estado->AlturaReversoBoletos = estado->AnchuraReversoBoletos = estado->OrientacionImpresion = 0;
    LeerConfigImpresion(*estado);
    EXPECT_EQ(estado->AlturaReversoBoletos, 1000);
    EXPECT_EQ(estado->AnchuraReversoBoletos, -150);
    EXPECT_EQ(estado->OrientacionImpresion, 1);
    EXPECT_EQ(TextoConfigImpresion(1000, 1000, 0), QByteArray(" 1000 \r\n 1000 \r\n 0 \r\n"));
}

TEST_F(ConfigImpresionPrueba, EscrituraFallidaSeInforma)
{
    // The file's name is taken by a folder: it stays a folder, and the
    // refusal names the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("config_imp.txt")));
    const QString error = GuardarConfigImpresion(*estado, QStringLiteral("Spanish"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("ERROR:"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(RutaConfigImpresion()))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(RutaConfigImpresion()).isDir());
    LeerConfigImpresion(*estado); // and reading it gives the defaults
    EXPECT_EQ(estado->AlturaReversoBoletos, 1000);
}

// A program installed where the player may not write (here: its folder is
// not there at all) keeps the margins in the player's data folder, as the
// reports, and reads them back from there.
TEST_F(ConfigImpresionPrueba, SinPermisoEnLaCarpetaDelProgramaVanALosDatosDelUsuario)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QFile::remove(QDir(datos).filePath(QStringLiteral("config_imp.txt")));

    FijarCarpetaPrograma(dir.filePath(QStringLiteral("no-existe")));
    estado->AlturaReversoBoletos = 321;
    estado->AnchuraReversoBoletos = -40;
    estado->OrientacionImpresion = 1;
    EXPECT_EQ(GuardarConfigImpresion(*estado, QStringLiteral("Spanish")), QString());
    EXPECT_EQ(QDir::cleanPath(QFileInfo(RutaConfigImpresion()).absolutePath()), QDir::cleanPath(datos));
    *estado = zephalin::EstadoTrabajo();
    LeerConfigImpresion(*estado);
    EXPECT_EQ(estado->AlturaReversoBoletos, 321);
    EXPECT_EQ(estado->AnchuraReversoBoletos, -40);
    EXPECT_EQ(estado->OrientacionImpresion, 1);
    QFile::remove(RutaConfigImpresion());
    QStandardPaths::setTestModeEnabled(false);
}

// The disk fills as the file is written: the old margins stay whole.
TEST_F(ConfigImpresionPrueba, UnDiscoLlenoDejaElFicheroAnterior)
{
    Escribir(" 500 \r\n 600 \r\n 0 \r\n");
    estado->AlturaReversoBoletos = 1234;
    QString error;
    {
        zephalin::pruebas::LimiteTamanoFichero disco(10);
        error = GuardarConfigImpresion(*estado, QStringLiteral("Spanish"));
    }
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(RutaConfigImpresion()))) << error.toStdString();
    EXPECT_EQ(Leer(), QByteArray(" 500 \r\n 600 \r\n 0 \r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("config_imp.txt")});
}

TEST_F(ConfigImpresionPrueba, CopiasDanadas)
{
    const std::string original = " 1000 \r\n-150 \r\n 1 \r\n";
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const std::string copia = zephalin::pruebas::DanarCopia(original, semilla);
        AplicarConfigImpresion(QByteArray(copia.data(), static_cast<qsizetype>(copia.size())), *estado);
        // Undamaged lines read as written; a damaged one is a number or its default.
        if (copia.rfind(" 1000 \r\n", 0) == 0) {
            EXPECT_EQ(estado->AlturaReversoBoletos, 1000);
        }
    }    for (const auto& copia : zephalin::pruebas::CopiasHostiles(original)) {
        SCOPED_TRACE(copia.nombre);
        estado->AnchuraReversoBoletos = 7;
        AplicarConfigImpresion(QByteArray::fromStdString(copia.bytes), *estado);
        // The original's three lines still read; anything else gives the defaults.
        EXPECT_EQ(estado->AnchuraReversoBoletos, copia.bytes.rfind(original, 0) == 0 ? -150 : MARGEN_IMPRESION_DEFECTO);
    }
}
