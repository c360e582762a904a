#include "evaluation/InformeTexto.h"

namespace zephalin {

ResultadoInforme EscribirInformeTexto(const QString& nombre, const QString& texto)
{
    return GuardarInforme(nombre, texto.toUtf8());
}

} // namespace zephalin
