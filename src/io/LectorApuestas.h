#pragma once
// The reader of plain-text bet files, on the file's bytes. Plain C++ so the
// engine benchmarks and the model-layer importer share one parser; the
// importer adds the file, the messages and the translation around it.
//
// Every character that means something in a bet file (digits, blank, "*",
// "+", "-", ",", CR, LF) is ASCII and encodes the same in Windows-1252, so the
// bytes are parsed as they are: any other byte is simply not a digit.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephalin {

inline constexpr int64_t MAX_LINEAS_FICHERO_APUESTAS = 999'999'999;
// Accepted bets between two progress reports (and yields) of an import.
inline constexpr int32_t APUESTAS_ENTRE_CESIONES_IMPORTACION = 8000;

// The three helpers that decide and prepare the layout of a line.
// DetectarSeparador: 0 and " " when the text holds a blank; 0 and "," when it
// holds "," or "-"; otherwise 1 and "" (fixed two-digit fields).
int DetectarSeparador(std::string_view texto, std::string& separador);
// The text without any "*", "-", ",", "+" or blank.
std::string QuitarSeparadores(std::string_view texto);
// The text with every "*", "+" and "-" replaced by `separador` (one character).
std::string CambiarSeparadores(std::string_view texto, char separador);

enum class FalloLectura {
    Ninguno,          // bets read
    DemasiadasLineas, // more lines than MAX_LINEAS_FICHERO_APUESTAS
    SinLineas,        // the file holds no line at all
    CeroApuestas,     // no line gave a bet
    MenosCampos,      // a separated line with fewer than K fields
    FueraIntervalo,   // a number outside 1..V
    NoAscendente,     // a number not above the one before it (order check on)
    SinReintegros,    // extras asked and a separated line has no field after its K numbers
    ReintegroFuera,   // an extra outside the range the game offers
    NoEsNumero,       // a field that is not a whole number (or a fixed field missing)
    ArgumentosNoValidos, // K outside 1..12 or V outside K..90
    SinMemoria,       // the outputs do not fit in memory
    Detenido,         // the host asked to stop
};

// The extras a file may carry: those the game's extras panel offers.
struct IntervaloReintegros {
    int minimo = 0;
    int maximo = 9;
};

struct ResultadoLectura {
    FalloLectura fallo = FalloLectura::Ninguno;
    int32_t apuestas = 0; // bets read (fallo == Ninguno)
    int32_t apuesta = 0;  // number of the bet a failure is about: accepted bets + 1
    int32_t campos = 0;   // fields of the failing line (MenosCampos)
    int64_t lineas = 0;   // lines of the file
};

// What a successful read fills. One row is allocated per line long enough to
// hold a bet (never per blank or short line); rows 1..apuestas hold the bets
// in file order and the rest stay 0.
struct ApuestasLeidas {
    MatrizApuestas apuestas;              // (1..rows, 1..K)
    std::vector<int32_t> contadorNumeros; // 1..V: occurrences of each number
    std::vector<uint8_t> reintegros;      // 1..rows, only when extras are read
};

// Lines of the text: each ends at CR LF, LF or CR; a last line without an end
// counts too. A UTF-8 byte-order mark must already be removed.
int64_t ContarLineas(std::string_view bytes);

// Reads every bet of `bytes` (a whole bet file; a leading UTF-8 byte-order
// mark is skipped). The layout is decided by the first line. A line shorter
// than K characters once prepared is skipped without a message. Extras, when
// asked, are the field right after the K numbers, as the bet writer puts them
// for every K: characters 2K+1 and 2K+2 of a fixed line (a last field of one
// character reads too, as in 0102030405067 for K = 6), field K+1 of a
// separated one; each must lie in `extras`.
// The host gets Avance(bets, lines) and Ceder() after every 8,000th bet, and
// Ceder() alone every MB while the lines are counted and the outputs cleared
// before the first bet, and every MB of lines that give no bet; a stop
// answers Detenido. The bytes scanned and cleared count as the work
// (core/Anfitrion.h). `salida` is meaningful only when fallo == Ninguno.
ResultadoLectura LeerApuestas(std::string_view bytes, int K, int V, bool comprobarOrden,
                              bool cargarReintegros, ApuestasLeidas& salida,
                              Anfitrion* anfitrion = nullptr, IntervaloReintegros extras = {});

} // namespace zephalin
