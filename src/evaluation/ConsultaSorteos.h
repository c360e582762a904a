#pragma once
// The prize calculator's official draw query. No public results service is
// built in: the address comes from a setting file in the program's folder
// ("config_sorteos.txt", first line), so the player or a syndicate can point
// the program at a service they trust. The service answers a prizes file
// (evaluation/FicheroPremios.h) for the draw asked.
//
// Only https is accepted (plain http only to the loopback host, for tests);
// status 200 only; redirects are not followed; the body is capped; the
// request gives up after a time-out. TLS verification is Qt's default and is
// never relaxed.
#include "evaluation/FicheroPremios.h"

#include <QDate>
#include <QString>
#include <QUrl>

namespace zephalin {

inline constexpr qint64 TAMANO_MAXIMO_CONSULTA = 256 * 1024;

enum class TipoConsulta { PorFecha = 1, Ultimo = 2, Anterior = 3, Siguiente = 4 };

// The configured address, or an empty URL when none is set or it is not acceptable.
QUrl DireccionResultados(const QString& carpetaPrograma);
QString NombreConfiguracionResultados();

// base?juego=primitiva|bonoloto&consulta=ultimo|anterior|siguiente|fecha[&id=...][&fecha=aaaa-mm-dd]
QUrl UrlConsulta(const QUrl& base, int tipoJuego, TipoConsulta tipo, const QString& idSorteo, const QDate& fecha);

struct RespuestaConsulta {
    bool Correcta = false;
    QString Error;          // why there is no draw
    SorteoPremios Sorteo;
};

// A synchronous GET: the caller's window stays painted while it waits (a
// local event loop) but takes no input of its own meanwhile.
RespuestaConsulta ConsultarSorteo(const QUrl& url, int milisegundosEspera = 15000);

} // namespace zephalin
