// The reasons the system gives for a file it refuses read in the language the
// player chose, whatever the system's own locale and however much of them Qt
// translates; the rarer ones keep the system's own text.
#include "basefile/DocumentoXML.h"
#include "io/CarpetaPrograma.h"
#include "io/RazonSistema.h"
#include "lang/Idioma.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

using zephalin::RazonDeFichero;
using zephalin::RazonDelSistema;

namespace {

// The shipped language files in a temporary program folder, and the language
// chosen as the main window sets it, with Qt's own translations for it.
class RazonesPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        FijarCarpetaPrograma(carpeta_.path());
        for (const char* idioma : {"Spanish", "English"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/") + QLatin1String(idioma) + QStringLiteral(".lng"),
                                    carpeta_.filePath(QLatin1String(idioma) + QStringLiteral(".lng"))));
    }
    void TearDown() override
    {
        Elegir(QString());
        FijarCarpetaPrograma(QString());
    }
    void Elegir(const QString& idioma)
    {
        FijarIdiomaActual(idioma);
        if (traductor_) QCoreApplication::removeTranslator(traductor_.get());
        traductor_.reset();
        if (idioma != QLatin1String("Spanish")) return;
        // Qt words a few reasons itself, in the language of its translations.
        traductor_ = std::make_unique<QTranslator>();
        if (traductor_->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(traductor_.get());
    }

    QTemporaryDir carpeta_;
    std::unique_ptr<QTranslator> traductor_;
};

struct Razon {
    int codigo;
    const char* espanol;
    const char* ingles;
};

const Razon RAZONES[] = {
    {ENOSPC, "No queda espacio en el dispositivo", "No space left on device"},
    {EDQUOT, "Cuota de disco excedida", "Disk quota exceeded"},
    {EACCES, "Permiso denegado", "Permission denied"},
    {EPERM, "Permiso denegado", "Permission denied"},
    {EROFS, "Sistema de ficheros de sólo lectura", "Read-only file system"},
    {ENOENT, "No existe el fichero o el directorio", "No such file or directory"},
    {EISDIR, "Es un directorio", "Is a directory"},
    {ENAMETOOLONG, "Nombre de fichero demasiado largo", "File name too long"},
    {EIO, "Error de entrada/salida", "Input/output error"},
};

} // namespace

TEST_F(RazonesPrueba, CadaRazonEnElIdiomaElegido)
{
    // German has no file here: messages then come in Spanish, as the built-in texts.
    for (const char* idioma : {"Spanish", "English", "German"}) {
        SCOPED_TRACE(idioma);
        Elegir(QLatin1String(idioma));
        const bool ingles = QLatin1String(idioma) == QLatin1String("English");
        for (const Razon& r : RAZONES)
            EXPECT_EQ(RazonDelSistema(r.codigo).toStdString(), ingles ? r.ingles : r.espanol) << r.codigo;
        // A reason a player hardly meets keeps the system's text.
        EXPECT_EQ(RazonDelSistema(EFBIG), qt_error_string(EFBIG));
        EXPECT_EQ(RazonDelSistema(EMFILE), qt_error_string(EMFILE));
    }
}

TEST_F(RazonesPrueba, LoQueQtDiceDeUnFicheroEnElIdiomaElegido)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString falta = dir.filePath(QStringLiteral("no-existe.xml"));
    const QString largo = dir.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".txt"));
    const struct {
        const char* que;
        QString ruta;
        QIODevice::OpenMode modo;
        const char* espanol;
        const char* ingles;
    } casos[] = {
        {"a file that is not there", falta, QIODevice::ReadOnly, "No existe el fichero o el directorio",
         "No such file or directory"},
        {"a folder opened as a file", dir.path(), QIODevice::ReadOnly, "Es un directorio", "Is a directory"},
        {"a file made in a folder that is not there", dir.filePath(QStringLiteral("no-existe/a.txt")), QIODevice::WriteOnly,
         "No existe el fichero o el directorio", "No such file or directory"},
        {"a name too long", largo, QIODevice::WriteOnly, "Nombre de fichero demasiado largo", "File name too long"},
    };
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        Elegir(QLatin1String(idioma));
        const bool ingles = QLatin1String(idioma) == QLatin1String("English");
        for (const auto& c : casos) {
            SCOPED_TRACE(c.que);
            QFile f(c.ruta);
            ASSERT_FALSE(f.open(c.modo));
            EXPECT_EQ(RazonDeFichero(f).toStdString(), ingles ? c.ingles : c.espanol);
        }
        // Qt's own words for what is no system error stay as Qt says them.
        QFile nunca(falta);
        EXPECT_EQ(RazonDeFichero(nunca), nunca.errorString());
    }
}

// A folder chosen where a file is read (a base, prizes, a syndicate) was
// refused with "Error desconocido": it is a folder, and the player is told so.
TEST_F(RazonesPrueba, UnaCarpetaElegidaComoFicheroSeDiceDirectorio)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* idioma;
        const char* mensaje;
    } casos[] = {{"Spanish", "No se puede abrir el fichero: Es un directorio"},
                 {"English", "The file cannot be opened: Is a directory"}};
    for (const auto& c : casos) {
        Elegir(QLatin1String(c.idioma));
        EXPECT_EQ(zephalin::LeerFicheroXML(dir.path()).Error.toStdString(), c.mensaje) << c.idioma;
    }
}
