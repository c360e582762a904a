#pragma once
// Multiple bets: sets of 5 or 7 to 11 different numbers of 1..49, one per
// ticket, written as numbers separated by commas; and the multiple-bet text
// file, one such bet per line.
#include "core/MatrizApuestas.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace zephalin {

inline constexpr int MAXIMO_APUESTAS_MULTIPLES = 32000;
// 32,000 bets of eleven two-digit numbers take about 1 MB; a file of more
// than a thousand bytes per bet is no list of them and is refused unread.
inline constexpr qint64 MAXIMO_BYTES_APUESTAS_MULTIPLES = 32LL << 20;
// A bet is at most 32 characters; a line much longer than that is no bet
// whatever it holds: it is read past, not kept, and counted as incorrect.
inline constexpr qsizetype MAXIMO_LARGO_LINEA_MULTIPLE = 4096;

struct ValidacionMultiple {
    QString error;            // the first rule that fails; empty when valid
    bool conversion = false;  // a part that is not a number at all
    bool Valida() const { return error.isEmpty() && !conversion; }
};

// ValidarApuestaMultiple: the rules in their order (separators, minimum,
// maximum, six numbers, each part's format and range, repeats).
ValidacionMultiple ValidarApuestaMultiple(const QString& apuesta);

// The numbers of a valid bet as written.
std::vector<uint8_t> NumerosMultiple(const QString& apuesta);

// Box of the ticket picture for a bet of `cuenta` numbers (0..5 for 5, 7..11),
// -1 for any other count.
int CasillaMultiple(int cuenta);

struct LecturaMultiples {
    QStringList apuestas;   // valid lines as read, at most MAXIMO_APUESTAS_MULTIPLES
    int64_t leidas = 0;     // non-empty lines read
    QString error;          // why reading stopped early; empty when it did not
    bool sinLeer = false;   // refused before a line was read: the caller keeps what it had
};

// Reads a multiple-bet file line by line as it comes (Windows-1252; CR LF,
// LF or CR line ends): empty lines skipped and not counted, invalid lines
// counted and left out, reading stopped at the 32,000th valid bet or at a
// part that is not a number. A file larger than MAXIMO_BYTES_APUESTAS_MULTIPLES
// is refused before its first byte is read; a line is never held beyond
// MAXIMO_LARGO_LINEA_MULTIPLE bytes.
LecturaMultiples LeerFicheroApuestasMultiples(QIODevice& origen);
LecturaMultiples LeerFicheroApuestasMultiples(const QByteArray& bytes);

// CargarApuestasDeLista: rows 1..n of 12 columns, the numbers as written,
// 0 after the last.
MatrizApuestas CargarApuestasDeLista(const QStringList& lista);

} // namespace zephalin
