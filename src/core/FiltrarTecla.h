#pragma once
// The one keystroke validator of the system's entry boxes. A box calls it for
// every typed character with its mode (1..20); the validator lets the
// character through, converts it (upper case), refuses it with a beep, drops
// it silently, or edits the box itself (the date and time masks).
// Pure: the window layer (ui/FiltroTeclado.h) applies it to a QLineEdit,
// pasted text included.
#include <cstdint>
#include <string>
#include <string_view>

namespace zephalin {

inline constexpr char32_t TECLA_RETROCESO = 8;
inline constexpr char32_t TECLA_INTRO = 13;
inline constexpr char32_t TECLA_ESC = 27;

// The box as the key finds it: its text, the caret and the selection length.
struct CajaTecla {
    std::u16string texto;
    int32_t selInicio = 0;
    int32_t selLongitud = 0;
};

struct EfectoTecla {
    bool pitido = false;      // the refused key sounds the system beep
    bool cajaEditada = false; // the mask edited `texto` itself; the caret went to its end
};

// `codigoTecla` is the typed character (Unicode; 8 Backspace, 13 Enter,
// 27 Esc). On return it is the character to insert: unchanged, converted, or
// 0 when the key must not reach the box.
EfectoTecla FiltrarTecla(CajaTecla& caja, char32_t& codigoTecla, int modo);

// Modes the windows use, by name.
inline constexpr int TECLA_SOLO_DIGITOS = 1;   // counts, seeds, percentages, page numbers
inline constexpr int TECLA_IMPORTE = 4;        // money amounts: digits, one ",", "."
inline constexpr int TECLA_MARGEN = 8;         // print margins: digits and a leading sign
inline constexpr int TECLA_IR_APUESTA = 17;    // digits and Enter
inline constexpr int TECLA_APUESTA_MULTIPLE = 20; // digits and ","

// The modes above: the boxes that take digits.
bool ModoDeCifras(int modo);

// Whether a box of `modo` may be read holding `texto`. A box that takes
// digits holds blanks, a whole number (a stored setting may be negative where
// the keys type no sign) or what typing `texto` key by key into the empty box
// gives; any other text, however it got in, is no number and must never be
// read as one. Boxes of other modes hold any text.
bool TextoAdmitido(std::u16string_view texto, int modo);

} // namespace zephalin
