/*
 * Holds the current language in a function-local static and turns a language name into a ".lng"
 * file in the program folder. Messages are looked up in that file's ERRORES section, and the
 * caller's default text is returned whenever the file or the key gives nothing.
 */
#include "lang/Idioma.h"

#include "io/CarpetaPrograma.h"
#include "lang/LectorINI.h"

#include <QFileInfo>

namespace {

QString& Actual()
{
    static QString idioma;
    return idioma;
}

} // namespace

QString RutaFicheroIdioma(const QString& idioma)
{
    // A name holding a slash, backslash or NUL gets no path, so it stays a single file name in the
    // program folder.
    if (idioma.contains(QLatin1Char('/')) || idioma.contains(QLatin1Char('\\')) || idioma.contains(QChar(u'\0')))
        return QString();
    return RutaEnCarpetaPrograma(idioma + QStringLiteral(".lng"));
}

bool ExisteFicheroIdioma(const QString& idioma)
{
    const QString ruta = RutaFicheroIdioma(idioma);
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

QString TraducirMensaje(const QString& textoDefecto, const QString& clave, const QString& idioma)
{
    const auto fichero = CargarFicheroINI(RutaFicheroIdioma(idioma));
    if (!fichero) return textoDefecto;
    const std::optional<QString> valor = fichero->Valor(QStringLiteral("ERRORES"), clave);
    // A blank entry counts as absent, so it never blanks a message.
    if (!valor || valor->isEmpty()) return textoDefecto;
    return valor->left(MAX_CARACTERES_INI);
}

QString TraducirMensaje(const QString& textoDefecto, const QString& clave)
{
    return TraducirMensaje(textoDefecto, clave, Actual());
}

QString IdiomaActual()
{
    return Actual();
}

void FijarIdiomaActual(const QString& idioma)
{
    Actual() = idioma;
}
