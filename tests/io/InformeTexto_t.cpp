// Both report writers put their file where RutaInforme says (the program's
// folder when it can be written to, else the user's data folder) and write
// UTF-8, the encoding of every report the text editor shows.
#include "evaluation/InformeTexto.h"
#include "io/CarpetaPrograma.h"
#include "io/InformeTexto.h"
#include "lang/Idioma.h"

#include "ApoyoPruebas.h"
#include "SinCarpetaEscribible.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the file's bytes, or a marker text when it cannot be opened, so a failed read fails the
// byte comparison instead of yielding an empty array.
QByteArray Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

// Points the program folder at the given folder for one test's scope; the destructor clears it
// with an empty path even when an ASSERT leaves the test early.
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

    // The temporary folder can be written to, so the report resolves inside it rather than in the
    // user's data folder.
    EXPECT_EQ(RutaInforme(QStringLiteral("a.txt")), dir.filePath(QStringLiteral("a.txt")));
    const ResultadoInforme lineas = EscribirInforme(QStringLiteral("a.txt"), {QStringLiteral("Año"), QStringLiteral("€")});
    ASSERT_TRUE(lineas.correcto()) << lineas.error.toStdString();
    EXPECT_EQ(lineas.ruta, dir.filePath(QStringLiteral("a.txt")));
    // Each entry of the list is written as UTF-8 and followed by "\r\n", so two entries give two
    // CRLF-ended lines.
    EXPECT_EQ(Leer(lineas.ruta), QByteArray("A\xC3\xB1o\r\n\xE2\x82\xAC\r\n"));

    // This writer adds no line end of its own: the expected bytes end only with the CRLF already
    // in the text.
    const ResultadoInforme utf8 = zephalin::EscribirInformeTexto(QStringLiteral("b.txt"), QStringLiteral("Año\r\n"));
    ASSERT_TRUE(utf8.correcto()) << utf8.error.toStdString();
    EXPECT_EQ(utf8.ruta, dir.filePath(QStringLiteral("b.txt")));
    EXPECT_EQ(Leer(utf8.ruta), QByteArray("A\xC3\xB1o\r\n"));
}

TEST(InformeTexto, SinCarpetaDelProgramaVanALosDatosDelUsuario)
{
    // Qt's test mode gives writableLocation a test-only folder, so the fallback is checked without
    // touching the real user's data.
    QStandardPaths::setTestModeEnabled(true);
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(datos.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A program folder that does not exist cannot be written to, which forces both writers onto
    // the fallback.
    CarpetaDePrueba carpeta(dir.filePath(QStringLiteral("no-existe")));

    const ResultadoInforme lineas = EscribirInforme(QStringLiteral("zephalin_prueba_a.txt"), {QStringLiteral("x")});
    const ResultadoInforme utf8 = zephalin::EscribirInformeTexto(QStringLiteral("zephalin_prueba_b.txt"), QStringLiteral("y\r\n"));
    for (const ResultadoInforme& r : {lineas, utf8}) {
        ASSERT_TRUE(r.correcto()) << r.error.toStdString();
        EXPECT_EQ(QDir::cleanPath(QFileInfo(r.ruta).absolutePath()), QDir::cleanPath(datos));
        // The data folder outlives the temporary directory, so each report is removed by hand.
        QFile::remove(r.ruta);
    }
    // The fallback must not create the missing program folder on the way.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no-existe"))));
    QStandardPaths::setTestModeEnabled(false);
}

// A player who may write neither the program's folder nor his home folder:
// a report's refusal names both places tried, each with its own reason (the
// data folder could not be made), never a file missing from a folder that
// is not there. In the language chosen.
TEST(InformeTexto, SinCarpetaEscribibleSeNombranLosDosSitiosConSuRazon)
{
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    // English needs its language file in the program folder; Spanish does not, since it is the
    // built-in text.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), programa.filePath(QStringLiteral("English.lng"))));
    CarpetaDePrueba carpeta(programa.path());
    zephalin::pruebas::SinCarpetaEscribible nada(programa.path());
    ASSERT_TRUE(nada.Valida());
    const QString& datos = nada.Datos();

    const struct {
        const char* idioma;
        const char* permiso;
        const char* carpeta;
    } casos[] = {{"Spanish", "Permiso denegado", "no se puede crear la carpeta "},
                 {"English", "Permission denied", "cannot create the folder "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        FijarIdiomaActual(QString::fromLatin1(c.idioma));
        ResultadoInforme lineas, texto;
        {
            // The block limits jugador to the two writes, so the checks and the next language run
            // outside it.
            zephalin::pruebas::SinPrivilegios jugador;
            if (!jugador.Activo()) GTEST_SKIP() << "no ordinary user to act as";
            lineas = EscribirInforme(QStringLiteral("ZEPHALIN_INFORME.txt"), {QStringLiteral("x")});
            texto = zephalin::EscribirInformeTexto(QStringLiteral("ZEPHALIN_PREMIOS.txt"), QStringLiteral("y\r\n"));
        }
        // In English the expected text reads "<program>/ZEPHALIN_INFORME.txt: Permission denied;
        // cannot create the folder <data>: Permission denied", both paths in native separators.
        for (const auto& [r, nombre] : {std::pair{lineas, "ZEPHALIN_INFORME.txt"}, std::pair{texto, "ZEPHALIN_PREMIOS.txt"}})
            EXPECT_EQ(r.error.toStdString(),
                      QString(QDir::toNativeSeparators(programa.filePath(QLatin1String(nombre))) + QStringLiteral(": ")
                       + QString::fromUtf8(c.permiso) + QStringLiteral("; ") + QLatin1String(c.carpeta)
                       + QDir::toNativeSeparators(datos) + QStringLiteral(": ") + QString::fromUtf8(c.permiso))
                          .toStdString());
    }
    FijarIdiomaActual(QString());
    // Neither refused report left a file behind: only the copied language file is there.
    EXPECT_EQ(QDir(programa.path()).entryList(QDir::Files), QStringList{QStringLiteral("English.lng")});
    EXPECT_TRUE(nada.CasaVacia());
}
