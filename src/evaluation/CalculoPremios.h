#pragma once
// The prize calculator's arithmetic, exact: amounts are whole millionths of
// a euro, winners whole numbers, products and sums 128-bit integers, and the
// return on the stake is rounded once, half to even. A double would lose
// cents past 2^53 and decide halves by its binary error.
//
// The prize box holds at most 22 characters, so an amount below 10^22 euros:
// five rows of 2,147,483,647 winners of such amounts, in millionths, stay
// under 2^127, and so does the return in hundredths of a per cent.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zephalin {

inline constexpr int64_t MICROS_POR_EURO = 1'000'000;
inline constexpr int CIFRAS_IMPORTE = 22; // characters of the prize box

// An amount as the player types it: digits, at most one decimal mark, group
// marks only between digits; at most 6 decimals count (more are rounded half
// to even). nullopt for anything else or for more than 22 whole digits.
std::optional<__int128> LeerImporteMicros(std::string_view texto, char decimal, char grupo);

struct FilaPremio {
    std::optional<int64_t> acertantes;     // nullopt: the box is not a whole number
    std::optional<__int128> importeMicros; // nullopt: the box is not an amount
};

// Sum over the rows of winners x prize, in cents (half to even); nullopt when
// a row cannot be read (then the window shows 0). Rows of up to 2^31 - 1
// winners and 22-digit amounts always give the exact sum.
std::optional<__int128> SumarPremiosCentimos(const std::array<FilaPremio, 5>& filas);

struct Rentabilidad {
    __int128 centesimas = 0;   // percentage x 100, rounded half to even
    bool bajoCien = true;      // below 100,00 %: shown red
    __int128 entero = 0;       // the whole percentage shown (halves up)
};

// totalCentimos x 100 / stake, the stake being apuestas euros (Primitiva) or
// apuestas x 0.5 (Bonoloto). No stake or no prize gives 0.
Rentabilidad CalcularRentabilidad(__int128 totalCentimos, int64_t apuestas, bool mediaApuesta);

} // namespace zephalin
