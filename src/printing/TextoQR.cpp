/*
 * Splits a bet table into tickets and writes the QR text of one ticket. FilasDeBoleto picks the
 * 1-based table rows a ticket covers, and ComponerTextoQR writes those rows' numbers between a
 * fixed header and trailer.
 */
#include "printing/TextoQR.h"

namespace zephalin {

FilasBoleto FilasDeBoleto(int64_t t, int p, int64_t filas, bool ultimoUnaApuesta, int64_t numeroBoletos)
{
    FilasBoleto f;
    // A zero or negative ticket or bets-per-ticket returns the default {1, 0}, an empty ticket.
    if (p < 1 || t < 1) return f;
    f.primera = (t - 1) * p + 1;
    f.ultima = t * p;
    if (ultimoUnaApuesta && numeroBoletos >= 2) {
        if (t == numeroBoletos) {
            // The last ticket starts one row early. With filas = 13, p = 6 and 3 tickets, ticket 3
            // covers rows 12..13 and ticket 2 covers rows 7..11.
            f.primera = (t - 1) * p;
            f.ultima = (t - 1) * p + p;
        } else if (t == numeroBoletos - 1) {
            f.ultima = (t - 1) * p + p - 1;
        }
    }
    // Only the end is clamped, so a ticket past the table gives first > last and the loop below
    // writes no bets.
    f.ultima = std::min(f.ultima, filas);
    return f;
}

QString ComponerTextoQR(const MatrizApuestas& tabla, const std::vector<int>& extras, int64_t t, int p,
                        const OpcionesTextoQR& o)
{
    const bool primitiva = o.juego.compare(QLatin1String("PRIMITIVA"), Qt::CaseInsensitive) == 0;
    QString texto = QStringLiteral("A=0;P=") + (primitiva ? QLatin1Char('1') : QLatin1Char('2')) +
                    QStringLiteral(";S=0:1;W=") + QString::number(o.tipoSorteo) + QLatin1Char(';');
    const FilasBoleto f = FilasDeBoleto(t, p, static_cast<int64_t>(tabla.Filas()), o.ultimoUnaApuesta, o.numeroBoletos);
    int k = 0;
    for (int64_t fila = f.primera; fila <= f.ultima; ++fila) {
        // k counts bets within the ticket from 1, whatever their table rows.
        texto += QLatin1Char('.') + QString::number(++k) + QLatin1Char('=');
        for (const uint8_t n : tabla.Fila(static_cast<size_t>(fila)))
            texto += QString::number(n).rightJustified(2, QLatin1Char('0'));
    }
    if (primitiva) {
        // A negative extra, such as the -1 that frmImprimir stores for bets without a saved
        // reintegro, writes no R field.
        if (o.imprimirReintegros && extras.size() > 1 && extras[1] >= 0) texto += QStringLiteral(";R=") + QString::number(extras[1]);
        texto += o.joker ? QStringLiteral(";J=1") : QStringLiteral(";J=NO");
    }
    texto += QStringLiteral(";T=00000-0;");
    return texto;
}

} // namespace zephalin
