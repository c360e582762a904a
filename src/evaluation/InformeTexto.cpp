#include "evaluation/InformeTexto.h"

#include "io/GuardarFichero.h"

namespace zephalin {

ResultadoInforme EscribirInformeTexto(const QString& nombre, const QString& texto)
{
    ResultadoInforme r;
    r.ruta = RutaInforme(nombre);
    r.error = GuardarBytes(r.ruta, texto.toUtf8());
    return r;
}

} // namespace zephalin
