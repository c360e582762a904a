#include "io/InformeTexto.h"

#include "io/CarpetaPrograma.h"
#include "io/GuardarFichero.h"
#include "io/RazonSistema.h"
#include "lang/Idioma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

using zephalin::RazonDelSistema;

namespace {

// "" when a file can really be made in `carpeta` (the permission bits alone
// lie on some file systems), else the system's reason why not: a folder that
// is missing, that may not be entered, that is a file, ...
QString MotivoCarpetaNoEscribible(const QString& carpeta, const QString& idioma)
{
    if (carpeta.isEmpty()) return RazonDelSistema(ENOENT, idioma);
    QTemporaryFile prueba(QDir(carpeta).filePath(QStringLiteral("zephalin_XXXXXX.tmp")));
    if (prueba.open()) return {};
    return zephalin::RazonDeFichero(prueba, idioma);
}

// Makes the folder `carpeta` with its parents; "" or the system's reason.
QString CrearCarpeta(const QString& carpeta, const QString& idioma)
{
    // QDir::mkpath() keeps no reason; the player is told the real one (no
    // right to make it, a read-only disk, ...).
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(carpeta).toStdString()), error);
    if (!error || QFileInfo(carpeta).isDir()) return {};
    return RazonDelSistema(error.value(), idioma);
}

} // namespace

DestinoInforme BuscarDestinoInforme(const QString& nombre, const QString& idioma)
{
    DestinoInforme destino;
    const QString motivo = MotivoCarpetaNoEscribible(CarpetaPrograma(), idioma);
    destino.ruta = RutaEnCarpetaPrograma(nombre);
    if (motivo.isEmpty()) return destino;
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (datos.isEmpty()) return destino;
    destino.rechazoPrograma = zephalin::DescribirFalloGuardado(destino.ruta, motivo);
    destino.ruta = QDir(datos).filePath(nombre);
    if (const QString fallo = CrearCarpeta(datos, idioma); !fallo.isEmpty())
        destino.rechazoDatos = TraducirMensaje(QStringLiteral("no se puede crear la carpeta "), QStringLiteral("FPRINCIPAL1329"), idioma)
                               + QDir::toNativeSeparators(datos) + QStringLiteral(": ") + fallo;
    return destino;
}

QString RutaInforme(const QString& nombre)
{
    return BuscarDestinoInforme(nombre).ruta;
}

QString DescribirFalloInforme(const DestinoInforme& destino, const QString& fallo)
{
    const QString alli = destino.rechazoDatos.isEmpty() ? fallo : destino.rechazoDatos;
    if (destino.rechazoPrograma.isEmpty()) return alli;
    return destino.rechazoPrograma + QStringLiteral("; ") + alli;
}

QString RechazoDestinoInforme(const DestinoInforme& destino)
{
    if (destino.rechazoDatos.isEmpty()) return {};
    return zephalin::TextoNoSePuedeEscribir(DescribirFalloInforme(destino, {}));
}

ResultadoInforme EscribirInforme(const QString& nombre, const QStringList& lineas, const QString& idioma)
{
    return GuardarInforme(nombre, (lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), idioma);
}

ResultadoInforme GuardarInforme(const QString& nombre, QByteArrayView bytes, const QString& idioma)
{
    const DestinoInforme destino = BuscarDestinoInforme(nombre, idioma);
    ResultadoInforme r;
    r.ruta = destino.ruta;
    if (!destino.rechazoDatos.isEmpty()) {
        r.error = DescribirFalloInforme(destino, {});
        return r;
    }
    if (const QString fallo = zephalin::GuardarBytes(r.ruta, bytes, idioma); !fallo.isEmpty())
        r.error = DescribirFalloInforme(destino, fallo);
    return r;
}
