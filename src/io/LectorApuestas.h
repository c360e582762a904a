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

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The lines of a bet file and, among them, those whose prepared form is at
// least K characters long (the only ones that can give a bet, the only ones
// the reader gives a row).
struct RecuentoLineas {
    int64_t lineas = 0;
    int64_t conApuesta = 0;
};

// The reader's first pass (LeerApuestas) on a bet file's bytes as they
// come, a piece at a time: an importer counts each piece as it reads it,
// while its bytes are still close to the processor, and can show the lines
// found so far. A leading UTF-8 byte-order mark is skipped and the layout
// comes from the first line, as the reader decides them; any split of the
// bytes into pieces gives the same counts.
class ContadorLineasApuestas {
public:
    explicit ContadorLineasApuestas(int K) : K_(K) {}
    void Contar(std::string_view trozo);
    // The counts of the bytes so far, a last line without its end included.
    RecuentoLineas Recuento() const;
    // The lines ended so far.
    int64_t LineasTerminadas() const { return r_.lineas; }

private:
    void ContarTexto(std::string_view texto);
    void Terminar();

    int K_;
    std::string inicio_;         // the first bytes, held until they tell whether a byte-order mark opens the file
    bool conInicio_ = false;     // inicio_ decided
    bool primeraLinea_ = true;   // the layout is known once the first line ends
    bool conBlanco_ = false, conComa_ = false; // what the first line holds so far
    bool fijo_ = false;
    int64_t largo_ = 0;          // the current line's characters that its layout keeps (all, until the first line ends)
    int64_t largoFijo_ = 0;      // the first line's characters that a fixed layout keeps
    bool enLinea_ = false;       // some byte of a line not yet ended
    bool trasCR_ = false;        // the last byte was a CR (an LF right after belongs to the same line end)
    RecuentoLineas r_;
};

// What an importer that owns the bytes does with those the reader has walked
// past: gives back to the system the whole pages before `hasta` (an offset
// into the bytes as given, a line's start) once enough of them lie behind,
// and answers the work that took, in units of the meter (core/Anfitrion.h),
// which the reader counts in its stretch. Nothing before `hasta` is read
// again.
using DevolverLeidos = std::function<int64_t(std::size_t hasta)>;

// Reads every bet of `bytes` (a whole bet file; a leading UTF-8 byte-order
// mark is skipped). The layout is decided by the first line. A line shorter
// than K characters once prepared is skipped without a message. Extras, when
// asked, are the field right after the K numbers, as the bet writer puts them
// for every K: characters 2K+1 and 2K+2 of a fixed line (a last field of one
// character reads too, as in 0102030405067 for K = 6), field K+1 of a
// separated one; each must lie in `extras`.
// The host gets Avance(bets, lines) and Ceder() after every 8,000th bet;
// before the first bet, Avance(lines so far, 0) and Ceder() every MB while
// the lines are counted (the caller's progress box counts the file's lines,
// then its bets); and Ceder() every MB of work between two of those, with
// Avance(bets, lines) when some bet came since it last heard of one, else
// Avance(lines read so far, 0): a stretch of lines that give no bet moves
// the box too. A stop answers Detenido. The bytes scanned count as the work
// (core/Anfitrion.h). `salida` is meaningful only when fallo == Ninguno.
// `contadas`: the counts of a caller that made the first pass itself as it
// read the same bytes (ContadorLineasApuestas); the host then hears nothing
// of that pass here. `devolver`: called at each yield of the second pass
// (the bytes given back are a stretch of work of their own).
ResultadoLectura LeerApuestas(std::string_view bytes, int K, int V, bool comprobarOrden,
                              bool cargarReintegros, ApuestasLeidas& salida,
                              Anfitrion* anfitrion = nullptr, IntervaloReintegros extras = {},
                              const RecuentoLineas* contadas = nullptr, const DevolverLeidos& devolver = {});

} // namespace zephalin
