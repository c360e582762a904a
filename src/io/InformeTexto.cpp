#include "io/InformeTexto.h"

#include "io/CarpetaPrograma.h"
#include "io/GuardarFichero.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// A folder counts as writable when a file can really be made in it: the
// permission bits alone lie on some file systems.
bool CarpetaEscribible(const QString& carpeta)
{
    if (!QFileInfo(carpeta).isDir()) return false;
    QTemporaryFile prueba(QDir(carpeta).filePath(QStringLiteral("zephalin_XXXXXX.tmp")));
    return prueba.open();
}

} // namespace

QString RutaInforme(const QString& nombre)
{
    if (CarpetaEscribible(CarpetaPrograma())) return RutaEnCarpetaPrograma(nombre);
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (datos.isEmpty()) return RutaEnCarpetaPrograma(nombre);
    QDir().mkpath(datos);
    return QDir(datos).filePath(nombre);
}

ResultadoInforme EscribirInforme(const QString& nombre, const QStringList& lineas)
{
    ResultadoInforme r;
    r.ruta = RutaInforme(nombre);
    const QString texto = lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    r.error = zephalin::GuardarBytes(r.ruta, texto.toUtf8());
    return r;
}
