#pragma once
// The prize calculator's official draw query. No public results service is
// built in: the address comes from a setting file in the program's folder
// ("config_sorteos.txt", first line), so the player or a syndicate can point
// the program at a service they trust. The service answers a prizes file
// (evaluation/FicheroPremios.h) for the draw asked.
//
// Only https is accepted (plain http only to the loopback host, for tests).
// The request goes through the download module (core/Descarga.h) with its
// rules: the address as written, status 200 only, no redirect, the body
// capped, one deadline for the whole call, TLS verified.
#include "core/Descarga.h"
#include "evaluation/FicheroPremios.h"

#include <QDate>
#include <QString>

namespace zephalin {

inline constexpr qint64 TAMANO_MAXIMO_CONSULTA = 256 * 1024;

enum class TipoConsulta { PorFecha = 1, Ultimo = 2, Anterior = 3, Siguiente = 4 };

// The configured address as written (the first line of the setting file),
// or empty when none is set, it is not acceptable, or the line is too long
// to be read whole (ComprobacionVersion.h).
QString DireccionResultados(const QString& carpetaPrograma);
QString NombreConfiguracionResultados();

// base?juego=primitiva|bonoloto&consulta=ultimo|anterior|siguiente|fecha[&id=...][&fecha=aaaa-mm-dd],
// the base as written ("&" in place of "?" when it has a query of its own)
// and the draw's identifier percent-encoded.
QString UrlConsulta(const QString& base, int tipoJuego, TipoConsulta tipo, const QString& idSorteo, const QDate& fecha);

struct RespuestaConsulta {
    bool Correcta = false;
    QString Error;          // why there is no draw
    SorteoPremios Sorteo;
};

// A synchronous GET, waited for as every download is: the windows repaint
// and drop what the player clicks or types meanwhile.
RespuestaConsulta ConsultarSorteo(const QString& direccion, int milisegundosEspera = 15000);

// Why a query has no draw, in the words of the prize calculator, which is
// Spanish whatever the language chosen: one fixed text for each failure of
// the download, never the network library's own (`estado`: the server's
// status, for FalloDescarga::Estado).
QString TextoFalloConsulta(FalloDescarga fallo, long estado);

} // namespace zephalin
