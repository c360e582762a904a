#pragma once
// The percentages file: one value for each number 1..49 on the first line,
// separated by single blanks, "0" for a number without a value. The
// valuations filter, the profitability coefficient and the percentage-based
// generator all read and write it through this one reader and writer; each
// window only says which values it accepts.
//
// Reading is all or nothing: the whole line is checked before any value is
// handed back, so a damaged file (48 values, a stray letter) changes nothing
// on the screen. A "0" means "no value here": the window keeps what the
// number's box shows, so a file of a few values merges into the screen (the
// reset buttons clear it first when the player wants only the file).
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace zephalin {

inline constexpr int NUMEROS_PORCENTAJES = 49;

// Entries 1..49 (entry 0 unused). An empty entry means "no value" and is
// written as "0".
using ValoresPorcentajes = std::array<QString, NUMEROS_PORCENTAJES + 1>;

// The window's rule for one field: nullopt refuses it; an empty text means
// "no value" (the field is a zero, which leaves the box alone); otherwise the
// text to show.
using AceptarPorcentaje = std::function<std::optional<QString>(int numero, const QString& campo)>;

struct LecturaPorcentajes {
    bool Correcta = false;
    ValoresPorcentajes Valores;
    QString Detalle; // why it was refused
};

LecturaPorcentajes LeerPorcentajes(const QByteArray& bytes, const AceptarPorcentaje& aceptar);
LecturaPorcentajes LeerFicheroPorcentajes(const QString& ruta, const AceptarPorcentaje& aceptar);

// The line as written: 49 fields joined by single blanks, CR LF at its end.
QByteArray LineaPorcentajes(const ValoresPorcentajes& valores);

struct EscrituraPorcentajes {
    bool Correcta = false;
    QString Error;
};
// Replaces the file only once it is written whole (QSaveFile).
EscrituraPorcentajes EscribirFicheroPorcentajes(const QString& ruta, const ValoresPorcentajes& valores);

// The two kinds of value the windows accept.
// A whole percentage 1..100 written without leading zeros ("0" or "00": no value).
std::optional<QString> PorcentajeEntero(const QString& campo);
// A decimal with one optional comma or point, at most five characters
// ("12,60"); a value worth 0 is no value. The text is kept as written.
std::optional<QString> PorcentajeDecimal(const QString& campo);
// The value of a decimal percentage text exactly, in ten-thousandths (five
// characters hold at most four decimals): "12,25" is 122500, ",0001" is 1,
// "99999" is 999990000; nullopt when the text is not one.
std::optional<int64_t> DiezmilesimasPorcentaje(const QString& texto);

} // namespace zephalin
