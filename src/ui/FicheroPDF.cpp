#include "ui/FicheroPDF.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes gathered before a write: the PDF engine hands over many small pieces.
constexpr qsizetype TAMANO_BLOQUE = qsizetype{64} << 10;
// Names tried for the new file before giving up.
constexpr int INTENTOS_NOMBRE = 100;

QByteArray Ruta(const QString& ruta)
{
    return QFile::encodeName(ruta);
}

// A name beside `destino` that no file has yet: "informe.pdf.k3Q9zX".
QString NombreNuevo(const QString& destino)
{
    static constexpr char LETRAS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString nombre = destino + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        nombre += QLatin1Char(LETRAS[QRandomGenerator::global()->bounded(static_cast<int>(sizeof(LETRAS) - 1))]);
    return nombre;
}

// The folder is synced so the rename itself survives a power cut; a file
// system that cannot sync a folder loses nothing more than before.
void SincronizarCarpeta(const QString& fichero)
{
    const int fd = ::open(Ruta(QFileInfo(fichero).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FicheroPDF::FicheroPDF(const QString& destino) : destino_(destino)
{
    const QFileInfo info(destino);
    if (info.isSymLink()) {
        const QString apuntado = info.canonicalFilePath();
        destino_ = apuntado.isEmpty() ? info.symLinkTarget() : apuntado;
    }
}

FicheroPDF::~FicheroPDF()
{
    Descartar();
}

void FicheroPDF::Fallar(int codigo)
{
    if (!fallo_) error_ = codigo;
    fallo_ = true;
}

bool FicheroPDF::Empezar()
{
    const QByteArray destino = Ruta(destino_);
    struct stat anterior{};
    habiaAnterior_ = ::stat(destino.constData(), &anterior) == 0;
    // A file the player may not write is refused as its own save would be,
    // though the folder would let a rename replace it.
    if (habiaAnterior_ && ::access(destino.constData(), W_OK) != 0) {
        Fallar(errno);
        return false;
    }
    for (int intento = 0; intento < INTENTOS_NOMBRE && fd_ < 0; ++intento) {
        nuevo_ = NombreNuevo(destino_);
        fd_ = ::open(Ruta(nuevo_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        Fallar(errno);
        nuevo_.clear();
        return false;
    }
    // The new file keeps the old one's permissions, as an edit in place would.
    if (habiaAnterior_) ::fchmod(fd_, anterior.st_mode & 07777);
    pendiente_.reserve(TAMANO_BLOQUE);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FicheroPDF::readData(char*, qint64)
{
    return -1;
}

qint64 FicheroPDF::writeData(const char* datos, qint64 n)
{
    if (fallo_ || fd_ < 0) return -1;
    pendiente_.append(datos, static_cast<qsizetype>(n));
    if (pendiente_.size() >= TAMANO_BLOQUE && !Vaciar()) return -1;
    return n;
}

bool FicheroPDF::Vaciar()
{
    const char* p = pendiente_.constData();
    qsizetype quedan = pendiente_.size();
    while (quedan > 0) {
        const ssize_t escritos = ::write(fd_, p, static_cast<size_t>(quedan));
        if (escritos < 0) {
            if (errno == EINTR) continue;
            Fallar(errno);
            return false;
        }
        p += escritos;
        quedan -= escritos;
    }
    pendiente_.clear();
    return true;
}

bool FicheroPDF::Confirmar()
{
    if (fd_ < 0) {
        Fallar(0);
        return false;
    }
    if (!fallo_ && Vaciar() && ::fdatasync(fd_) != 0) Fallar(errno);
    if (::close(fd_) != 0) Fallar(errno);
    fd_ = -1;
    QIODevice::close();
    if (!fallo_ && std::rename(Ruta(nuevo_).constData(), Ruta(destino_).constData()) != 0) Fallar(errno);
    if (fallo_) {
        ::unlink(Ruta(nuevo_).constData());
        nuevo_.clear();
        return false;
    }
    nuevo_.clear();
    SincronizarCarpeta(destino_);
    return true;
}

void FicheroPDF::Descartar()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (isOpen()) QIODevice::close();
    if (!nuevo_.isEmpty()) ::unlink(Ruta(nuevo_).constData());
    nuevo_.clear();
}
