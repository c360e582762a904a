#pragma once
// The one importer of plain-text bet files, for the main window and every
// tool window that loads bets. It reads the file, fills the caller's matrix,
// the per-number counts and optionally the extras, and answers with the
// message the caller's window shows (title "ZEPHALIN"); it never shows
// anything itself, so every caller and every test sees the same texts.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"
#include "io/LectorApuestas.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zephalin {

// Looks a message up in the language file: (Spanish default, key) -> text.
// An empty translator keeps the Spanish defaults.
using TraductorMensajes = std::function<QString(const QString& textoDefecto, const QString& clave)>;

// `defecto` (UTF-8) through `traducir`, or as it stands when there is no
// translator.
QString TextoTraducido(const TraductorMensajes& traducir, const char* defecto, const char* clave);

struct ResultadoImportacion {
    enum class Tipo {
        Correcto, // bets read, no message
        Aviso,    // warning box (too many lines, zero bets)
        Error,    // error box
        Detenido, // the host asked to stop: no message
    };
    Tipo tipo = Tipo::Correcto;
    int32_t apuestas = 0; // bets read; 0 whenever tipo is not Correcto
    QString mensaje;      // the box's text for Aviso and Error

    bool Correcto() const { return tipo == Tipo::Correcto; }
};

// Imports the bet file `fichero`: K numbers per bet (2..12), each 1..V
// (V up to 90), strictly ascending when `comprobarOrden`; with
// `cargarReintegros` = 1 each bet's extra, the field after its K numbers and
// within `extras` (the extras the game offers), goes to `*reintegros`
// (rows 1..R). On success the outputs are replaced: `apuestas` (1..R, 1..K),
// R being the lines long enough to hold a bet, with the bets in rows
// 1..result and zero rows after them, `contadorNumeros`
// (1..V) with the occurrences of each number. On any other answer the outputs
// stay exactly as they were, so nothing is ever half-imported. The outputs
// are read into tables of the importer's own and take the caller's place
// whole: whatever looks at them during a yield (a repaint) sees the old ones
// or the new ones, never a part; the old ones go afterwards, a stretch at a
// time.
// Progress: while the file is read, its lines counted so far
// (Avance(lines, 0)) every half a megabyte; then the host's Avance(bets so
// far, lines) and Ceder() every 8,000 bets, and a figure that moves at every
// megabyte between (LeerApuestas); the file's bytes go back as the bets are
// read; what the caller's tables held before, or what is left of the bytes,
// goes with Avance(its bets, or lines, given back so far, all of them)
// (core/VaciarConAvance.h). Something the caller shows moves from the first
// byte to the answer.
ResultadoImportacion ImportarFicheroApuestas(const QString& fichero, MatrizApuestas& apuestas,
                                             std::vector<int32_t>& contadorNumeros,
                                             std::vector<uint8_t>* reintegros, int K, int V,
                                             bool comprobarOrden, int cargarReintegros,
                                             Anfitrion* anfitrion = nullptr,
                                             const TraductorMensajes& traducir = {},
                                             IntervaloReintegros extras = {});

// The importer on bytes already read (the file's whole content); the same
// answers and the same rules for the outputs. `contadas`: the counts of the
// reader's first pass, made as the bytes were read (LeerApuestas).
ResultadoImportacion ImportarBytesApuestas(const QByteArray& bytes, MatrizApuestas& apuestas,
                                           std::vector<int32_t>& contadorNumeros,
                                           std::vector<uint8_t>* reintegros, int K, int V,
                                           bool comprobarOrden, int cargarReintegros,
                                           Anfitrion* anfitrion = nullptr,
                                           const TraductorMensajes& traducir = {},
                                           IntervaloReintegros extras = {},
                                           const RecuentoLineas* contadas = nullptr);

// The answer and text the player reads for a reader's result (shared by the
// readers of the other bet-file formats, so every format speaks alike);
// `extras` is the range an extra out of range is told against.
ResultadoImportacion RespuestaLectura(const ResultadoLectura& r, int K, int V, const TraductorMensajes& traducir = {},
                                      IntervaloReintegros extras = {});

// The descriptions of a file that cannot be opened or read, naming it.
QString TextoNoSeAbre(const TraductorMensajes& traducir, const QString& fichero);
QString TextoNoSeLee(const TraductorMensajes& traducir, const QString& fichero);

// An error answer: "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (descripcion)".
ResultadoImportacion ErrorImportacion(const QString& descripcion, const TraductorMensajes& traducir = {});

} // namespace zephalin
