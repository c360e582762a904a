/*
 * Converts the report text to UTF-8 bytes and saves it through GuardarInforme.
 */
#include "evaluation/InformeTexto.h"

namespace zephalin {

ResultadoInforme EscribirInformeTexto(const QString& nombre, const QString& texto, const QString& idioma)
{
    return GuardarInforme(nombre, texto.toUtf8(), idioma);
}

} // namespace zephalin
