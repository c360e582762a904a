#include "VentanasQuietasEstados.h"

#include <QMap>

namespace zephalin::pruebas {

std::vector<EstadoPropio> EstadosPropios(const QString& clase)
{
    static const QMap<QString, std::vector<EstadoPropio>> estados = {};
    return estados.value(clase);
}

} // namespace zephalin::pruebas
