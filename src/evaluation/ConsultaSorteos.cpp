/*
 * Runs the prize calculator's official draw query. DireccionResultados reads the service address
 * from the first line of a settings file in the program folder, and UrlConsulta adds the game, the
 * query kind and its id or date. ConsultarSorteo downloads that address, reads the body as a
 * prizes file and hands back one draw or a Spanish reason. TextoFalloConsulta turns each download
 * failure into that reason.
 */
#include "evaluation/ConsultaSorteos.h"

#include "core/EsperarSinEntrada.h"
#include "ui/main/ComprobacionVersion.h"

#include <QDir>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

QString NombreConfiguracionResultados() { return u"config_sorteos.txt"_s; }

QString DireccionResultados(const QString& carpetaPrograma)
{
    // A line too long to be read whole is refused, never asked cut.
    const LineaDireccion l = LeerLineaDireccion(QDir(carpetaPrograma).filePath(NombreConfiguracionResultados()));
    if (!l.cabe) return {};
    // An address that is read whole but refused by DireccionAceptable also gives an empty result,
    // the same as having no setting.
    return DireccionAceptable(l.texto) ? l.texto : QString();
}

QString UrlConsulta(const QString& base, int tipoJuego, TipoConsulta tipo, const QString& idSorteo, const QDate& fecha)
{
    // A base that already has its own query gets the parameters appended after "&", so its
    // existing parameters are kept as written.
    QString url = base + (base.contains(u'?') ? u'&' : u'?');
    // Any game other than 1 asks for primitiva, including values that are neither 0 nor 1.
    url += u"juego="_s + (tipoJuego == 1 ? u"bonoloto"_s : u"primitiva"_s);
    switch (tipo) {
    case TipoConsulta::Ultimo: url += u"&consulta=ultimo"_s; break;
    case TipoConsulta::Anterior: url += u"&consulta=anterior"_s; break;
    case TipoConsulta::Siguiente: url += u"&consulta=siguiente"_s; break;
    case TipoConsulta::PorFecha: url += u"&consulta=fecha"_s; break;
    }
    // Only Anterior and Siguiente send the id, and only PorFecha sends the date; the other kinds
    // ignore whatever idSorteo and fecha hold.
    if (tipo == TipoConsulta::Anterior || tipo == TipoConsulta::Siguiente)
        url += u"&id="_s + QString::fromLatin1(QUrl::toPercentEncoding(idSorteo));
    if (tipo == TipoConsulta::PorFecha) url += u"&fecha="_s + fecha.toString(u"yyyy-MM-dd"_s);
    return url;
}

QString TextoFalloConsulta(FalloDescarga fallo, long estado)
{
    switch (fallo) {
    case FalloDescarga::Ninguno: return {};
    case FalloDescarga::Direccion: return u"dirección no admitida (sólo https)"_s;
    case FalloDescarga::Conexion: return u"error de conexión con el servicio"_s;
    case FalloDescarga::Seguridad: return u"conexión segura rechazada: el certificado del servicio no es válido"_s;
    case FalloDescarga::Plazo: return u"tiempo de espera agotado"_s;
    case FalloDescarga::Estado: return u"el servicio respondió "_s + QString::number(estado);
    case FalloDescarga::Demasiado: return u"respuesta demasiado grande"_s;
    case FalloDescarga::Cortada: return u"respuesta incompleta o mal formada"_s;
    case FalloDescarga::Interno: return u"error interno de la descarga"_s;
    }
    // Reached only for a value outside the enumerators listed above.
    return {};
}

RespuestaConsulta ConsultarSorteo(const QString& direccion, int milisegundosEspera)
{
    RespuestaConsulta r;
    // Checked before any download, so a refused address is reported as Direccion with status 0.
    if (!DireccionAceptable(direccion)) {
        r.Error = TextoFalloConsulta(FalloDescarga::Direccion, 0);
        return r;
    }
    PedidoDescarga pedido;
    pedido.direccion = direccion.toStdString();
    pedido.cabeceras = {"Cache-Control: no-cache"};
    // The deadline covers the whole call, and a body above 256 KiB fails as Demasiado.
    pedido.limites = {milisegundosEspera, TAMANO_MAXIMO_CONSULTA};
    const Descarga d = DescargarEsperando(pedido);
    if (!d.Correcta()) {
        r.Error = TextoFalloConsulta(d.fallo, d.estado);
        return r;
    }
    const QByteArray cuerpo = QByteArray::fromStdString(d.cuerpo);
    const LecturaPremios l = LeerTextoPremios(cuerpo);
    if (!l.Correcta()) {
        // The reader's own words follow the language chosen; this window's
        // stay Spanish.
        r.Error = u"la respuesta no es un fichero de premios"_s;
        return r;
    }
    // The body parsed but held no Sorteo element where the reader looks for one.
    if (!l.Sorteo) {
        r.Error = u"la respuesta no trae ningún sorteo"_s;
        return r;
    }
    r.Sorteo = *l.Sorteo;
    // A missing id or an id of "0" is replaced by the draw's date as eight digits, year then month
    // then day. This leaves a later Anterior or Siguiente query an id to send.
    if (r.Sorteo.IdSorteo.isEmpty() || r.Sorteo.IdSorteo == u"0"_s) r.Sorteo.IdSorteo = r.Sorteo.Fecha.toString(u"yyyyMMdd"_s);
    r.Correcta = true;
    return r;
}

} // namespace zephalin
