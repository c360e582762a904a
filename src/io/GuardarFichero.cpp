#include "io/GuardarFichero.h"

#include "core/EsperarSinEntrada.h"
#include "io/RazonSistema.h"
#include "lang/Idioma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zephalin {

namespace {

std::function<int(EsperaDisco)>& EsperaDiscoPrueba()
{
    static std::function<int(EsperaDisco)> antes;
    return antes;
}

// The bytes Qt has already handed to the system may still sit in its cache;
// a disk that fills as they are laid down tells so only here. 0 or errno.
int SincronizarDatos(int fd)
{
#ifdef Q_OS_UNIX
    if (fd < 0) return 0;
    int r = 0;
    do {
        r = ::fdatasync(fd);
    } while (r != 0 && errno == EINTR);
    // A file system that cannot sync (some special or network ones) says
    // EINVAL or the like: the data is then as safe as it can be made.
    if (r != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS && errno != EROFS) return errno;
#else
    Q_UNUSED(fd);
#endif
    return 0;
}

// The system's reason why the file already at `ruta` may not be written
// (EACCES, EROFS, ...); 0 when it may, or when there is none.
int MotivoNoGrabable(const QString& ruta)
{
    const QFileInfo viejo(ruta);
    if (!viejo.exists()) return 0;
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(viejo.absoluteFilePath()).constData(), W_OK) == 0) return 0;
    return errno != 0 ? errno : EACCES;
#else
    return viejo.isWritable() ? 0 : EACCES;
#endif
}

} // namespace

void FicheroGuardado::AnotarFallo()
{
    // A write cut short by a full disk leaves its reason in errno; Qt
    // records none for it.
    falloEscritura_ = errno != 0 ? RazonDelSistema(errno, idioma_) : RazonDeFichero(*this, idioma_);
    if (falloEscritura_.trimmed().isEmpty()) falloEscritura_ = QStringLiteral("?");
}

qint64 FicheroGuardado::writeData(const char* datos, qint64 largo)
{
    if (!falloEscritura_.isEmpty()) return -1;
    errno = 0;
    const qint64 escritos = QSaveFile::writeData(datos, largo);
    if (escritos != largo) {
        AnotarFallo();
        return -1;
    }
    return escritos;
}

bool FicheroGuardado::Volcar()
{
    if (!falloEscritura_.isEmpty()) return false;
    errno = 0;
    if (flush()) return true;
    AnotarFallo();
    return false;
}

QString DescribirFalloGuardado(const QString& ruta, const QString& causa)
{
    const QString nombre = QDir::toNativeSeparators(ruta);
    const QString motivo = causa.trimmed().isEmpty() ? QStringLiteral("?") : causa.trimmed();
    // Some of Qt's descriptions already name the file.
    if (motivo.contains(nombre)) return motivo;
    return nombre + QStringLiteral(": ") + motivo;
}

QString DescribirFalloFichero(const FicheroGuardado& fichero)
{
    return DescribirFalloGuardado(fichero.fileName(), fichero.FalloEscritura().isEmpty()
                                                          ? RazonDeFichero(fichero, fichero.Idioma())
                                                          : fichero.FalloEscritura());
}

QString TextoNoSePuedeEscribir(const QString& descripcion, const QString& idioma)
{
    return TraducirMensaje(QStringLiteral("No se puede escribir el fichero "), QStringLiteral("FPRINCIPAL1247"), idioma) +
           descripcion;
}

QString AbrirGuardado(FicheroGuardado& fichero)
{
    if (QFileInfo(fichero.fileName()).isDir())
        return DescribirFalloGuardado(fichero.fileName(), TraducirMensaje(QStringLiteral("Ya existe una carpeta con ese nombre"),
                                                                           QStringLiteral("FPRINCIPAL1312"), fichero.Idioma()));
    // Qt refuses an old file the player may not write with a sentence of its
    // own that names the file again; the system's reason reads as one
    // sentence after the file's name.
    if (const int motivo = MotivoNoGrabable(fichero.fileName()); motivo != 0)
        return DescribirFalloGuardado(fichero.fileName(), RazonDelSistema(motivo, fichero.Idioma()));
    if (!fichero.open(QIODevice::WriteOnly))
        return DescribirFalloGuardado(fichero.fileName(), RazonDeFichero(fichero, fichero.Idioma()));
    return {};
}

QString CancelarGuardado(FicheroGuardado& fichero)
{
    const QString error = DescribirFalloFichero(fichero);
    // The temporary goes with the QSaveFile (its own close() may not be called).
    fichero.cancelWriting();
    return error;
}

void FijarEsperaDiscoPrueba(std::function<int(EsperaDisco)> antes) { EsperaDiscoPrueba() = std::move(antes); }

std::optional<int> EsperarDisco(FicheroGuardado& fichero, EsperaDisco espera, Anfitrion* anfitrion, bool detenible,
                                std::function<int(int fd)> esperar)
{
    int fd = fichero.handle();
    bool propio = false;
#ifdef Q_OS_UNIX
    // A descriptor of its own: the file may be dropped (its descriptor
    // closed, its name removed) while a wait left behind by a Stop goes on.
    if (anfitrion && fd >= 0) {
        const int copia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        propio = copia >= 0;
        if (propio) fd = copia;
    }
#endif
    if (!propio) detenible = false; // the wait then shares the file's own descriptor: it is waited for
    return EsperarSinEntrada(anfitrion, detenible, [fd, propio, espera, antes = EsperaDiscoPrueba(), esperar = std::move(esperar)] {
        const int fallo = antes ? antes(espera) : 0;
        const int r = fallo != 0 ? fallo : esperar(fd);
#ifdef Q_OS_UNIX
        if (propio) ::close(fd);
#endif
        return r;
    });
}

QString AsentarGuardado(FicheroGuardado& fichero, Anfitrion* anfitrion, bool* detenido)
{
    if (detenido) *detenido = false;
    if (!fichero.isOpen()) return DescribirFalloGuardado(fichero.fileName(), RazonDeFichero(fichero, fichero.Idioma()));
    // Even Qt's last buffered bytes may wait for a disk that holds back its
    // writers; they go out on the waiting thread too.
    if (EsperarSinEntrada(anfitrion, false, [&fichero] { return fichero.Volcar() ? 0 : 1; }) != 0)
        return CancelarGuardado(fichero);
    const std::optional<int> disco = EsperarDisco(fichero, EsperaDisco::Asentar, anfitrion, detenido != nullptr, SincronizarDatos);
    if (!disco) {
        *detenido = true;
        return {};
    }
    if (*disco != 0) {
        fichero.cancelWriting();
        return DescribirFalloGuardado(fichero.fileName(), RazonDelSistema(*disco, fichero.Idioma()));
    }
    return {};
}

QString ReemplazarGuardado(FicheroGuardado& fichero, Anfitrion* anfitrion)
{
    const std::optional<int> r = EsperarSinEntrada(anfitrion, false, [&fichero, antes = EsperaDiscoPrueba()] {
        if (const int fallo = antes ? antes(EsperaDisco::Reemplazar) : 0; fallo != 0) return fallo;
        return fichero.commit() ? 0 : -1;
    });
    if (r == 0) return {};
    if (r > 0) {
        // Refused before the replace was tried: the new file is dropped here.
        fichero.cancelWriting();
        return DescribirFalloGuardado(fichero.fileName(), RazonDelSistema(*r, fichero.Idioma()));
    }
    return DescribirFalloGuardado(fichero.fileName(), RazonDeFichero(fichero, fichero.Idioma()));
}

QString ConfirmarGuardado(FicheroGuardado& fichero)
{
    if (QString error = AsentarGuardado(fichero); !error.isEmpty()) return error;
    return ReemplazarGuardado(fichero);
}

QString BorrarFichero(const QString& ruta, const QString& idioma)
{
    const std::optional<int> r = EsperarSinEntrada(nullptr, false, [nombre = QFile::encodeName(ruta), antes = EsperaDiscoPrueba()] {
        if (const int fallo = antes ? antes(EsperaDisco::Borrar) : 0; fallo != 0) return fallo;
#ifdef Q_OS_UNIX
        return ::unlink(nombre.constData()) == 0 ? 0 : errno;
#else
        return QFile::remove(QFile::decodeName(nombre)) ? 0 : EACCES;
#endif
    });
    if (r == 0) return {};
    return DescribirFalloGuardado(ruta, RazonDelSistema(r.value_or(EIO), idioma));
}

QString GuardarBytes(const QString& ruta, QByteArrayView bytes, const QString& idioma)
{
    FicheroGuardado fichero(ruta, idioma);
    if (QString error = AbrirGuardado(fichero); !error.isEmpty()) return error;
    if (fichero.write(bytes.data(), bytes.size()) != bytes.size()) return CancelarGuardado(fichero);
    return ConfirmarGuardado(fichero);
}

} // namespace zephalin
