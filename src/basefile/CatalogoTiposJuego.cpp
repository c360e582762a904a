// The catalogue is an XML document whose third level holds TIPOJUEGO
// elements (root XML, then BASE, then TIPOJUEGO); each BASE_TIPO child is one
// game type with the attributes DESCRIPCION, V, K and ESTRELLASVISIBLES.
// Values out of range are corrected; an entry that cannot be played even so
// (K above V, a V the V list does not offer) is left out and reported, and a
// broken entry ends the reading, so list entries and table rows never part.
#include "basefile/CatalogoTiposJuego.h"

#include "basefile/DocumentoXML.h"
#include "core/LeerEntero.h"
#include "io/RazonSistema.h"
#include "lang/Windows1252.h"

#include <QFile>
#include <QXmlStreamReader>

namespace zephalin {
namespace {

constexpr qint64 TAMANO_MAXIMO = 4 * 1024 * 1024;
constexpr int PROFUNDIDAD_MAXIMA = 64;
constexpr int LARGO_DESCRIPCION = 22;

// True when the XML declaration names a single-byte western code page, which
// the stream reader does not decode by itself.
bool DeclaraCodigoOccidental(const QByteArray& datos)
{
    const QByteArray cabecera = datos.left(200).toLower();
    const qsizetype fin = cabecera.indexOf("?>");
    if (!cabecera.startsWith("<?xml") || fin < 0)
        return false;
    const QByteArray declaracion = cabecera.left(fin);
    return declaracion.contains("windows-1252") || declaracion.contains("iso-8859-1") ||
           declaracion.contains("latin1") || declaracion.contains("cp1252");
}

std::optional<int64_t> LeerAtributo(const QXmlStreamAttributes& atributos, const QString& nombre, bool& falta)
{
    if (!atributos.hasAttribute(nombre)) {
        falta = true;
        return std::nullopt;
    }
    return LeerEntero(atributos.value(nombre).toString().toStdString());
}

QString NombreEntrada(int posicion, const QString& descripcion)
{
    return descripcion.isEmpty() ? QStringLiteral("Tipo %1").arg(posicion)
                                 : QStringLiteral("Tipo %1 (%2)").arg(posicion).arg(descripcion);
}

} // namespace

ResultadoCatalogo LeerCatalogoTiposJuego(const QString& ruta)
{
    QFile fichero(ruta);
    if (!fichero.exists())
        return {};
    if (!fichero.open(QIODevice::ReadOnly)) {
        ResultadoCatalogo resultado;
        resultado.Existe = true;
        resultado.Avisos << QStringLiteral("No se ha podido abrir el fichero: %1").arg(RazonDeFichero(fichero));
        return resultado;
    }
    if (fichero.size() > TAMANO_MAXIMO) {
        ResultadoCatalogo resultado;
        resultado.Existe = true;
        resultado.Avisos << QStringLiteral("El fichero es demasiado grande para ser un catálogo.");
        return resultado;
    }
    ResultadoCatalogo resultado = LeerCatalogoTiposJuegoDatos(fichero.readAll());
    resultado.Existe = true;
    return resultado;
}

ResultadoCatalogo LeerCatalogoTiposJuegoDatos(const QByteArray& datos)
{
    ResultadoCatalogo resultado;
    resultado.Existe = true;
    if (datos.size() > TAMANO_MAXIMO) {
        resultado.Avisos << QStringLiteral("El fichero es demasiado grande para ser un catálogo.");
        return resultado;
    }

    // A tag over the shared caps is refused before the parser spends on it.
    auto excesiva = [&](const std::optional<EtiquetaExcesivaXML>& e) {
        if (!e) return false;
        resultado.Avisos << QStringLiteral("No se ha podido leer el fichero (línea %1): %2").arg(e->Linea).arg(e->Motivo);
        return true;
    };
    QXmlStreamReader lector;
    if (DeclaraCodigoOccidental(datos)) {
        QString texto = ::DecodificarWindows1252(datos);
        // Once decoded, the declaration would only confuse the reader.
        const qsizetype fin = texto.indexOf(QStringLiteral("?>"));
        texto.remove(0, fin + 2);
        if (excesiva(RevisarEtiquetasXML(texto))) return resultado;
        lector.addData(texto);
    } else {
        if (excesiva(RevisarEtiquetasXML(datos))) return resultado;
        lector.addData(datos);
    }

    int profundidad = 0;
    bool dentroTipoJuego = false;
    bool detenido = false;       // a broken entry ended the reading
    int posicion = 0;            // BASE_TIPO elements met, for the messages
    while (!lector.atEnd() && !detenido) {
        const auto token = lector.readNext();
        if (token == QXmlStreamReader::DTD) {
            lector.raiseError(QStringLiteral("el documento declara un tipo de documento (DTD)"));
            break;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (profundidad == 3)
                dentroTipoJuego = false;
            --profundidad;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++profundidad > PROFUNDIDAD_MAXIMA) {
            lector.raiseError(QStringLiteral("demasiados niveles de elementos"));
            break;
        }
        const QString nombre = lector.name().toString().toUpper();
        if (profundidad == 3) {
            dentroTipoJuego = nombre == QStringLiteral("TIPOJUEGO");
            continue;
        }
        if (profundidad != 4 || !dentroTipoJuego || nombre != QStringLiteral("BASE_TIPO"))
            continue;
        if (static_cast<int>(resultado.Tipos.size()) >= MAX_TIPOS_CATALOGO)
            break;

        ++posicion;
        const QXmlStreamAttributes atributos = lector.attributes();
        const QString descripcion = atributos.value(QStringLiteral("DESCRIPCION")).toString().left(LARGO_DESCRIPCION);
        bool falta = !atributos.hasAttribute(QStringLiteral("DESCRIPCION"));
        const auto v = LeerAtributo(atributos, QStringLiteral("V"), falta);
        const auto k = LeerAtributo(atributos, QStringLiteral("K"), falta);
        const auto estrellas = LeerAtributo(atributos, QStringLiteral("ESTRELLASVISIBLES"), falta);
        if (falta || !v || !k || !estrellas) {
            resultado.Avisos << NombreEntrada(posicion, descripcion) +
                                    (falta ? QStringLiteral(": le falta un atributo (DESCRIPCION, V, K, ESTRELLASVISIBLES)")
                                           : QStringLiteral(": V, K o ESTRELLASVISIBLES no es un número entero")) +
                                    QStringLiteral("; los tipos siguientes no se han leído.");
            detenido = true;
            break;
        }
        TipoJuegoUsuario tipo = CorregirTipoJuego(descripcion.toStdString(), *v, *k, *estrellas);
        switch (DefectoDe(tipo)) {
        case DefectoTipoJuego::VFueraDeLista:
            resultado.Avisos << NombreEntrada(posicion, descripcion) +
                                    QStringLiteral(": V = %1 no es una entrada de la lista de V (2 a 90); descartado.").arg(tipo.V);
            continue;
        case DefectoTipoJuego::KMayorQueV:
            resultado.Avisos << NombreEntrada(posicion, descripcion) +
                                    QStringLiteral(": K = %1 es mayor que V = %2; descartado.").arg(tipo.K).arg(tipo.V);
            continue;
        case DefectoTipoJuego::Ninguno:
            break;
        }
        resultado.Tipos.push_back(std::move(tipo));
    }

    if (lector.hasError() && !detenido) {
        resultado.Tipos.clear();
        resultado.Avisos << QStringLiteral("No se ha podido leer el fichero (línea %1): %2")
                                .arg(lector.lineNumber())
                                .arg(lector.errorString());
    }
    return resultado;
}

} // namespace zephalin
