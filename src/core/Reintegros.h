#pragma once
// Extras (reintegro, star, key number, horse number) dealt to a set of bets.
// The check says which message refuses a selection; the dealing fills one
// extra per bet: the same for all, the selected ones in turn, or a
// pseudo-random one that depends only on the bet's number.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zephalin {

enum ModoReintegros : int { REINTEGROS_AL_DIRECTO = 0, REINTEGROS_SECUENCIALES = 1, REINTEGROS_ALEATORIOS = 2 };

// Message that refuses a selection of extras; Ninguno = accepted.
enum class RechazoReintegros {
    Ninguno,
    SinSeleccion,        // FPRINCIPAL0181 + title + FPRINCIPAL0182 + title
    AlDirectoMaximo2,    // FPRINCIPAL0183 + title
    SoloUno,             // FPRINCIPAL0184 + title
    TipoSinExtras,       // FPRINCIPAL0185 + title
    ModoNoPermitido,     // FPRINCIPAL0186
};

struct ComprobacionReintegros {
    RechazoReintegros Rechazo = RechazoReintegros::Ninguno;
    bool Repartir = false; // accepted and the extras must be dealt
};

// seleccionadas: how many extras cells are selected; desdeFichero: the base
// was imported from a bet file (its extras came with it); modo: index of the
// dealing list; tipoJuego: index of the game-type list.
ComprobacionReintegros ComprobarSeleccionReintegros(int seleccionadas, bool desdeFichero, int modo, int tipoJuego);

// The extras of bets 1..numApuestas (entry 0 unused, entries 0 when the mode
// is unknown). seleccion: the selected extras in increasing order, not empty.
std::vector<uint8_t> RepartirReintegros(std::span<const uint8_t> seleccion, int modo, int32_t numApuestas);

} // namespace zephalin
