#pragma once
// The syndicate (peña) kept apart from its window: the main window's data it
// copies, the base-combination text built from that data, the amounts read
// in the player's number format, and the syndicate file, read whole and
// checked before anything reaches the window so that a refused file leaves
// the window as it was.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zephalin {

inline constexpr int MAX_PARTICIPANTES = 10'000;
// Participations are counted in 32 bits wherever the card and the totals read them.
inline constexpr int64_t MAX_PARTICIPACIONES = 2'147'483'647;

// Box limits the file must respect as much as typing does.
inline constexpr int LARGO_NOMBRE_PENA = 200;
inline constexpr int LARGO_COMBINACION = 25;
inline constexpr int LARGO_APUESTAS = 10;
inline constexpr int LARGO_IMPORTE = 11;
inline constexpr int LARGO_PARTICIPACIONES = 11;
inline constexpr int LARGO_TOTAL = 20;

// What the syndicate window takes from the main window as it opens.
struct DatosPrincipalPena {
    QString TipoCombinacion;          // caption of lblTipoCombinacion: the count of selected numbers
    int64_t ApuestasReducidas = 0;    // txtApuestasReducidas as a whole number
    int NumerosSeleccionables = 49;
    std::vector<int> Numeros;         // selected numbers, ascending, 1..90
    bool ConExtras = false;           // chkGuardarREINTEGROS ticked
    QString TituloExtras;             // caption of lblTitReintegros
    QString TipoExtras;               // text of cboTipoReintegros
    std::array<bool, 20> ExtraVisible{};
    std::array<bool, 20> ExtraSeleccionado{};
};

// The base-combination text: "Números", then ten rows of four-character
// cells (row r holds the numbers r+1, r+11, ..., r+81 below the game's
// count; a selected one as " n ", an unselected one as " -- "), and, when the
// bets carry extras, their title and the visible extras 0..19 in two rows.
// Lines joined by CR LF.
QString TextoQuinielaBase(const DatosPrincipalPena& p);

// An amount as the player's locale writes it ("2,5" in Spanish); nullopt for
// text that is not one there ("2.5" in Spanish is refused, never read as 25).
std::optional<double> LeerImporte(const QString& texto, const QLocale& local);
// The general form of the locale, up to 15 significant digits, no grouping.
QString EscribirImporte(double valor, const QLocale& local);
// A participation count: digits only, 0..MAX_PARTICIPACIONES.
std::optional<int64_t> LeerParticipaciones(const QString& texto);

// "1,2,3" and back; nullopt for anything but numbers 1..90 (any order,
// repeats dropped; the result is ascending).
QString EscribirNumerosPena(const std::vector<int>& numeros);
std::optional<std::vector<int>> LeerNumerosPena(const QString& texto);

// Everything the syndicate file holds. Reading fills only what the file
// has; writing needs every part.
struct DatosPena {
    struct Combinacion {
        QString Descripcion; // attribute Numeros: "8 Números"
        QString Apuestas;
        QString Precio;
        // The syndicate's own numbers (attribute NumerosMarcados); files
        // written before it existed lack it.
        std::optional<std::vector<int>> Numeros;
    };
    struct Participaciones {
        QString NumeroTotal;
        std::optional<QString> Jugado;
        std::optional<QString> Comision;
    };
    std::optional<QString> Nombre;
    std::optional<QString> Imagen;
    std::optional<Combinacion> Combinacion_;
    std::optional<Participaciones> Participaciones_;
    std::optional<QStringList> Participantes;
    std::optional<int> Fondo;            // 0 "Color Blanco", 1 "Boleto Oficial"
    std::optional<QString> Base;         // texts with LF line ends
    std::optional<QString> OtrosDatos;
    std::optional<QString> Pie;
};

inline const QString FONDOS_PARTICIPACION[2] = {QStringLiteral("Color Blanco"), QStringLiteral("Boleto Oficial")};

// The file's text (CR LF lines, values escaped, line breaks of the three
// texts kept as character references). Leading and trailing blanks are
// trimmed where the file keeps them trimmed.
QString TextoFicheroPena(const DatosPena& datos, const QDateTime& momento);

struct LecturaPena {
    std::optional<DatosPena> Datos;
    QString Error; // why the file was refused
};

// Reads and checks the whole file: an unknown element is skipped, a missing
// attribute, a value its box could not hold, an amount that is not one in
// `local` or more than MAX_PARTICIPANTES participants refuse it.
LecturaPena LeerTextoPena(const QByteArray& bytes, const QLocale& local);
LecturaPena LeerFicheroPena(const QString& ruta, const QLocale& local);

// Blanks (the space character only) removed from both ends; line breaks stay.
QString RecortarBlancos(const QString& texto);

} // namespace zephalin
