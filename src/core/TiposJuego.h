#pragma once
// The game types the main window offers: the eight built into the program and
// the rules that turn a catalogue entry into a playable type. Plain data, so
// the window, the extras check and the tests read one table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephalin {

inline constexpr int NUMERO_TIPOS_INCORPORADOS = 8;
inline constexpr int MAX_TIPOS_CATALOGO = 99;
inline constexpr int MAX_NUMERO = 90;          // cells lblNumero(0..89)
inline constexpr int MAX_ESTRELLAS = 20;       // cells lblEstrella(0..19)
inline constexpr int MIN_V = 2, MAX_V = 90;    // entries of the V list
inline constexpr int MIN_K = 2, MAX_K = 12;    // entries of the K list

// Indexes of the game-type list with rules of their own.
inline constexpr int TIPO_JUEGO_LIBRE = 0;
inline constexpr int TIPO_5_50_2_12 = 1;
inline constexpr int TIPO_BONOLOTO = 5;
inline constexpr int TIPO_PRIMITIVA_REINTEGRO = 7;

struct TipoJuegoIncorporado {
    std::string_view Texto;          // list text, UTF-8
    int V;
    int K;
    int PrimeraEstrella;             // extras cells shown: PrimeraEstrella..UltimaEstrella; -1 = none
    int UltimaEstrella;
    std::string_view ClaveTitulo;    // message key of the extras' title; empty = fixed text
    std::string_view TituloDefecto;  // built-in Spanish title, UTF-8; empty = no extras
    bool Boleto;                     // grid laid out as the paper ticket
    int ColumnasVisibles;            // column selectors 0..ColumnasVisibles-1 stay shown
    bool Herramientas649;            // the 6/49 tools are offered
};

const std::array<TipoJuegoIncorporado, NUMERO_TIPOS_INCORPORADOS>& TiposJuegoIncorporados();

// A game type of the catalogue once its values have been checked.
struct TipoJuegoUsuario {
    std::string Descripcion;         // UTF-8, already cut to 22 characters
    int V = 0;
    int K = 0;
    int EstrellasVisibles = 0;       // extras cells 0..EstrellasVisibles-1
};

// Why a catalogue entry cannot be played even after the usual corrections.
enum class DefectoTipoJuego { Ninguno, VFueraDeLista, KMayorQueV };

// The silent corrections of a catalogue entry: V outside 1..90 becomes 90,
// K outside 2..12 becomes 6, extras outside 0..19 become 0.
TipoJuegoUsuario CorregirTipoJuego(std::string descripcion, int64_t v, int64_t k, int64_t estrellas);

// What still makes a corrected entry unplayable: a V that the V list does not
// offer (1) or more numbers per bet than the game has.
DefectoTipoJuego DefectoDe(const TipoJuegoUsuario& tipo);

// List text of the i-th catalogue type (i from 1): "09: " + description.
std::string TextoListaCatalogo(int i, std::string_view descripcion);

// The guarantee list for K: "6 (n)", "5 (n-1)", ... down to K - 4 while the
// leading number is at least 1. Entry i guarantees K - i hits.
std::vector<std::string> EntradasGarantia(int k);

} // namespace zephalin
