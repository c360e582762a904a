#include "evaluation/InformeTexto.h"

#include "io/CarpetaPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace zephalin {

namespace {

bool Escribir(const QString& ruta, const QByteArray& bytes, QString& error)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

} // namespace

QString RutaInforme(const QString& nombre)
{
    if (QFileInfo(CarpetaPrograma()).isWritable()) return RutaEnCarpetaPrograma(nombre);
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (datos.isEmpty() || !QDir().mkpath(datos)) return RutaEnCarpetaPrograma(nombre);
    return QDir(datos).filePath(nombre);
}

ResultadoInforme EscribirInformeTexto(const QString& nombre, const QString& texto)
{
    ResultadoInforme r;
    const QByteArray bytes = texto.toUtf8();
    const QString programa = RutaEnCarpetaPrograma(nombre);
    if (QFileInfo(CarpetaPrograma()).isWritable() && Escribir(programa, bytes, r.Error)) {
        r.Correcto = true;
        r.Ruta = programa;
        return r;
    }
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!datos.isEmpty() && QDir().mkpath(datos)) {
        const QString ruta = QDir(datos).filePath(nombre);
        if (Escribir(ruta, bytes, r.Error)) {
            r.Correcto = true;
            r.Ruta = ruta;
            r.Error.clear();
        }
    }
    if (!r.Correcto && r.Error.isEmpty()) r.Error = QStringLiteral("no hay carpeta donde escribir");
    return r;
}

} // namespace zephalin
