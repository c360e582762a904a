#pragma once
// Reads a bets text file into a group of reference bets of the bet-groups
// filter. The layout is fixed: the first twelve characters of each line are
// six two-digit numbers, whatever follows them is ignored, and at most
// MAX_APUESTAS_GRUPO lines are read. The numbers are taken as they stand (no
// range, order or repeat test), as the filter compares them as written.
//
// One pass over the bytes, no copy of a line: a full group of 12,000 lines is
// read in about a millisecond, and the host is still asked every 2,000 lines
// so a stop is honoured and the window repaints.
#include "core/Anfitrion.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zephalin {

using ApuestaReferencia = std::array<uint8_t, 6>;

struct ResultadoTextoGrupo {
    enum class Tipo { Correcto, Error, Detenido };
    Tipo tipo = Tipo::Correcto;
    std::vector<ApuestaReferencia> apuestas; // empty unless Correcto
    int64_t lineaErronea = 0;                // 1-based line that failed (Error)
    bool recortado = false;                  // lines after the last one read were left
};

// The six numbers of a bet written as twelve digits. A field the text covers
// only in part is padded with blanks; blanks before or after the digits of a
// field are allowed. False when the text is shorter than eleven characters or
// a field is not a whole number 0..99.
bool LeerCamposApuesta(std::string_view texto, ApuestaReferencia& apuesta);

// Reads the bytes of a bets text file. A UTF-8 byte-order mark and blank
// lines at the end are ignored; CR LF, LF and CR end a line. No line at all,
// or a line that LeerCamposApuesta refuses, is an error.
// Host: Ceder() and Avance(bytes read, bytes) every 2,000 lines.
ResultadoTextoGrupo LeerTextoGrupoApuestas(std::string_view bytes, Anfitrion* anfitrion = nullptr);

inline constexpr int LINEAS_ENTRE_CESIONES_GRUPO = 2000;

} // namespace zephalin
