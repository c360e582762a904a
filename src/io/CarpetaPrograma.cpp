#include "io/CarpetaPrograma.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString& CarpetaFijada()
{
    static QString carpeta;
    return carpeta;
}

} // namespace

QString CarpetaPrograma()
{
    if (!CarpetaFijada().isEmpty()) return CarpetaFijada();
    // Before the application object exists there is no executable path to ask.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void FijarCarpetaPrograma(const QString& carpeta)
{
    CarpetaFijada() = carpeta.isEmpty() ? QString() : QDir::cleanPath(carpeta);
}

QString RutaEnCarpetaPrograma(const QString& nombre)
{
    return QDir(CarpetaPrograma()).filePath(nombre);
}
