#pragma once
// Reader of the game-type catalogue "ZEPHALIN_TIPOJUEGO.xml" kept in the
// program's folder: up to 99 game types of the player's own.
#include "core/TiposJuego.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zephalin {

inline constexpr char FICHERO_TIPOS_JUEGO[] = "ZEPHALIN_TIPOJUEGO.xml";

struct ResultadoCatalogo {
    bool Existe = false;                  // the file was there
    std::vector<TipoJuegoUsuario> Tipos;  // playable types, in file order
    QStringList Avisos;                   // one line per refused entry or read failure, for the player
};

// Reads the catalogue at ruta; a missing file gives no types and no warnings.
ResultadoCatalogo LeerCatalogoTiposJuego(const QString& ruta);

// The same on the file's bytes.
ResultadoCatalogo LeerCatalogoTiposJuegoDatos(const QByteArray& datos);

} // namespace zephalin
