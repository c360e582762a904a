#pragma once
// The text carried by the QR code of one ticket (TextoQRBoleto) and the bets
// each ticket holds.
#include "core/MatrizApuestas.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zephalin {

// Rows first..last (1-based, inclusive) of ticket t of a table of `filas`
// bets with p bets per ticket. With `ultimoUnaApuesta` the last ticket also
// takes the last bet of the one before it. Rows past the table are left
// out; an empty ticket gives first > last.
struct FilasBoleto {
    int64_t primera = 1;
    int64_t ultima = 0;
};
FilasBoleto FilasDeBoleto(int64_t t, int p, int64_t filas, bool ultimoUnaApuesta, int64_t numeroBoletos);

struct OpcionesTextoQR {
    QString juego = QStringLiteral("PRIMITIVA"); // or "BONOLOTO", any case
    int tipoSorteo = 0;
    bool imprimirReintegros = false;
    bool joker = false;
    bool ultimoUnaApuesta = false;
    int64_t numeroBoletos = 0;
};

// TextoQRBoleto of ticket t: "A=0;P=<game>;S=0:1;W=<draw>;" then ".<k>=" and
// the numbers of each bet in two digits, then ";R=<extra>" and ";J=1|NO" for
// PRIMITIVA, then ";T=00000-0;". The extra is that of the table's first bet
// (`extras[1]`); a table without extras writes none.
QString ComponerTextoQR(const MatrizApuestas& tabla, const std::vector<int>& extras, int64_t t, int p,
                        const OpcionesTextoQR& opciones);

} // namespace zephalin
