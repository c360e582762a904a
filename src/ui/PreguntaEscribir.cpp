/*
 * Builds the translated texts a save shows before it writes: the question naming the files it will
 * create and replace, the heading of the created ones, and the refusal when a folder stands where
 * a file would go. Each text goes through TraducirMensaje with its built-in Spanish default and a
 * key, so a language file that has the key replaces the default.
 */
#include "ui/PreguntaEscribir.h"

#include "lang/Idioma.h"

#include <QDir>

namespace zephalin {

namespace {

QString Lineas(const QStringList& nombres)
{
    // A newline goes before every name, the first included, so the list starts on the line below
    // its heading; {"a", "b"} gives "\na\nb".
    return QLatin1Char('\n') + nombres.join(QLatin1Char('\n'));
}

} // namespace

QString TituloFicherosNuevos(const QString& idioma)
{
    return TraducirMensaje(QStringLiteral("Se crearán:"), QStringLiteral("FPRINCIPAL1362"), idioma);
}

QString TextoCarpetaEnSuLugar(const QString& ruta, const QString& idioma)
{
    // The path is shown with the platform's separators, between the fixed "ERROR: " prefix and the
    // reason.
    return QStringLiteral("ERROR: ")
           + TraducirMensaje(QStringLiteral("No se puede escribir el fichero "), QStringLiteral("FPRINCIPAL1247"), idioma)
           + QDir::toNativeSeparators(ruta) + QStringLiteral(": ")
           + TraducirMensaje(QStringLiteral("Ya existe una carpeta con ese nombre"), QStringLiteral("FPRINCIPAL1312"), idioma);
}

QString PreguntaAntesDeEscribir(const QStringList& existentes, const QStringList& nuevos, const QString& idioma)
{
    // Nothing there yet: the create question, in the singular only when exactly one file is new.
    if (existentes.isEmpty())
        return (nuevos.size() == 1
                    ? TraducirMensaje(QStringLiteral("El fichero no existe, ¿ desea crearlo ?"), QStringLiteral("FPRINCIPAL1347"), idioma)
                    : TraducirMensaje(QStringLiteral("Los ficheros no existen, ¿ desea crearlos ?"), QStringLiteral("FPRINCIPAL1348"),
                                      idioma))
               + Lineas(nuevos);
    // Everything already there: the replace question, singular for exactly one file.
    if (nuevos.isEmpty())
        return (existentes.size() == 1
                    ? TraducirMensaje(QStringLiteral("El fichero ya existe, ¿ desea reemplazarlo ?"), QStringLiteral("FPRINCIPAL0520"),
                                      idioma)
                    : TraducirMensaje(QStringLiteral("Ya existen ficheros con esos nombres, ¿ desea reemplazarlos ?"),
                                      QStringLiteral("FPRINCIPAL0805"), idioma))
               + Lineas(existentes);
    // Both kinds: the files to replace come first, each kind under its own heading.
    return TraducirMensaje(QStringLiteral("Algunos de los ficheros ya existen, ¿ desea reemplazarlos y crear los demás ?"),
                           QStringLiteral("FPRINCIPAL1360"), idioma)
           + QLatin1Char('\n') + TraducirMensaje(QStringLiteral("Se reemplazarán:"), QStringLiteral("FPRINCIPAL1361"), idioma)
           + Lineas(existentes) + QLatin1Char('\n') + TituloFicherosNuevos(idioma) + Lineas(nuevos);
}

} // namespace zephalin
