// Both report writers put their file where RutaInforme says (the program's
// folder when it can be written to, else the user's data folder) and write
// UTF-8, the encoding of every report the text editor shows.
#include "evaluation/InformeTexto.h"
#include "io/CarpetaPrograma.h"
#include "io/InformeTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

struct CarpetaDePrueba {
    explicit CarpetaDePrueba(const QString& carpeta) { FijarCarpetaPrograma(carpeta); }
    ~CarpetaDePrueba() { FijarCarpetaPrograma(QString()); }
};

} // namespace

TEST(InformeTexto, EnLaCarpetaDelProgramaEnUTF8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CarpetaDePrueba carpeta(dir.path());

    EXPECT_EQ(RutaInforme(QStringLiteral("a.txt")), dir.filePath(QStringLiteral("a.txt")));
    const ResultadoInforme lineas = EscribirInforme(QStringLiteral("a.txt"), {QStringLiteral("Año"), QStringLiteral("€")});
    ASSERT_TRUE(lineas.correcto()) << lineas.error.toStdString();
    EXPECT_EQ(lineas.ruta, dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(Leer(lineas.ruta), QByteArray("A\xC3\xB1o\r\n\xE2\x82\xAC\r\n"));

    const ResultadoInforme utf8 = zephalin::EscribirInformeTexto(QStringLiteral("b.txt"), QStringLiteral("Año\r\n"));
    ASSERT_TRUE(utf8.correcto()) << utf8.error.toStdString();
    EXPECT_EQ(utf8.ruta, dir.filePath(QStringLiteral("b.txt")));
    EXPECT_EQ(Leer(utf8.ruta), QByteArray("A\xC3\xB1o\r\n"));
}

TEST(InformeTexto, SinCarpetaDelProgramaVanALosDatosDelUsuario)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(datos.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CarpetaDePrueba carpeta(dir.filePath(QStringLiteral("no-existe")));

    const ResultadoInforme lineas = EscribirInforme(QStringLiteral("zephalin_prueba_a.txt"), {QStringLiteral("x")});
    const ResultadoInforme utf8 = zephalin::EscribirInformeTexto(QStringLiteral("zephalin_prueba_b.txt"), QStringLiteral("y\r\n"));
    for (const ResultadoInforme& r : {lineas, utf8}) {
        ASSERT_TRUE(r.correcto()) << r.error.toStdString();
        EXPECT_EQ(QDir::cleanPath(QFileInfo(r.ruta).absolutePath()), QDir::cleanPath(datos));
        QFile::remove(r.ruta);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no-existe"))));
    QStandardPaths::setTestModeEnabled(false);
}
