#include "io/ConfigImpresion.h"

#include "core/LeerEntero.h"
#include "io/CarpetaPrograma.h"
#include "io/InformeTexto.h"
#include "lang/Idioma.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// A whole number, or a decimal one rounded half to even; blanks around it allowed.
std::optional<int32_t> NumeroDeLinea(const QByteArray& linea)
{
    const std::string_view texto(linea.constData(), static_cast<std::size_t>(linea.size()));
    if (auto entero = zephalin::LeerEntero(texto, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()))
        return static_cast<int32_t>(*entero);

    const QByteArray limpio = linea.trimmed();
    qsizetype i = 0;
    if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) ++i;
    qsizetype digitos = 0;
    bool punto = false;
    for (; i < limpio.size(); ++i) {
        if (limpio[i] >= '0' && limpio[i] <= '9') ++digitos;
        else if (limpio[i] == '.' && !punto) punto = true;
        else return std::nullopt;
    }
    if (!punto || digitos == 0 || digitos > 30) return std::nullopt;
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    if (!ok) return std::nullopt;
    const double redondeado = std::nearbyint(valor); // default mode: to nearest, halves to even
    if (redondeado < std::numeric_limits<int32_t>::min() || redondeado > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(redondeado);
}

QList<QByteArray> Lineas(const QByteArray& bytes)
{
    QList<QByteArray> lineas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fin = inicio;
        while (fin < bytes.size() && bytes[fin] != '\r' && bytes[fin] != '\n') ++fin;
        lineas.append(bytes.mid(inicio, fin - inicio));
        if (fin < bytes.size() && bytes[fin] == '\r' && fin + 1 < bytes.size() && bytes[fin + 1] == '\n') ++fin;
        inicio = fin + 1;
    }
    return lineas;
}

} // namespace

QString RutaConfigImpresion()
{
    // As the reports: a program installed where the player may not write
    // keeps his margins in his data folder.
    return RutaInforme(QStringLiteral("config_imp.txt"));
}

void LeerConfigImpresion(zephalin::EstadoTrabajo& estado)
{
    estado.AlturaReversoBoletos = MARGEN_IMPRESION_DEFECTO;
    estado.AnchuraReversoBoletos = MARGEN_IMPRESION_DEFECTO;
    estado.OrientacionImpresion = 0;

    // Read from where the margins are written; until they first are, a file
    // installed beside the program still gives them.
    QString ruta = RutaConfigImpresion();
    if (!QFileInfo(ruta).isFile()) ruta = RutaEnCarpetaPrograma(QStringLiteral("config_imp.txt"));
    if (!QFileInfo(ruta).isFile()) return;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return;
    // Three short lines are all there is to read.
    AplicarConfigImpresion(f.read(64 * 1024), estado);
}

void AplicarConfigImpresion(const QByteArray& bytes, zephalin::EstadoTrabajo& estado)
{
    estado.AlturaReversoBoletos = MARGEN_IMPRESION_DEFECTO;
    estado.AnchuraReversoBoletos = MARGEN_IMPRESION_DEFECTO;
    estado.OrientacionImpresion = 0;
    const QList<QByteArray> lineas = Lineas(bytes);
    if (lineas.size() < 3) return;

    int32_t* destinos[3] = {&estado.AlturaReversoBoletos, &estado.AnchuraReversoBoletos, &estado.OrientacionImpresion};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int32_t> valor = NumeroDeLinea(lineas[i]);
        if (!valor) return;
        *destinos[i] = *valor;
    }
}

QByteArray TextoConfigImpresion(int32_t altura, int32_t anchura, int32_t orientacion)
{
    QByteArray texto;
    for (const int32_t v : {altura, anchura, orientacion}) {
        if (v >= 0) texto += ' ';
        texto += QByteArray::number(v) + " \r\n";
    }
    return texto;
}

QString GuardarConfigImpresion(const zephalin::EstadoTrabajo& estado, const QString& idioma)
{
    // Written where it is read from (RutaConfigImpresion); a refusal names
    // both places tried, each with its own reason.
    const ResultadoInforme r = GuardarInforme(
        QStringLiteral("config_imp.txt"),
        TextoConfigImpresion(estado.AlturaReversoBoletos, estado.AnchuraReversoBoletos, estado.OrientacionImpresion), idioma);
    if (r.correcto()) return {};
    return TraducirMensaje(QStringLiteral("ERROR: No se ha podido guardar la configuración de impresión (%1)"),
                           QStringLiteral("FPRINCIPAL1320"), idioma)
        .arg(r.error);
}
