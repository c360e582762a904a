#include "evaluation/InformeTexto.h"

#include <QSaveFile>

namespace zephalin {

ResultadoInforme EscribirInformeTexto(const QString& nombre, const QString& texto)
{
    ResultadoInforme r;
    r.ruta = RutaInforme(nombre);
    const QByteArray bytes = texto.toUtf8();
    QSaveFile f(r.ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) r.error = f.errorString();
    return r;
}

} // namespace zephalin
