#pragma once
// The picture of a 6-from-49 ticket behind the ticket-style participation
// card: eight blocks of 49 number boxes drawn by our own painter code, the
// boxes of the first block exactly where the card puts its "X" marks, so a
// syndicate's numbers stand in the ticket's boxes on the screen, in the
// picture made of the card and on paper.
//
// Everything is in twips (1/1440 inch) from the card's top-left corner; the
// card on the screen shows one pixel per 15 twips (UNIDAD_BOLETO_TWIPS).
#include "printing/ImagenBoleto.h"

#include <QPoint>
#include <QSize>

class QPainter;

namespace zephalin {

inline constexpr int ANCHO_BOLETO_PARTICIPACION = 687 * UNIDAD_BOLETO_TWIPS;
inline constexpr int ALTO_BOLETO_PARTICIPACION = 440 * UNIDAD_BOLETO_TWIPS;
inline constexpr QSize TAMANO_MARCA_PARTICIPACION{165, 225};

// Top-left corner of the mark of number n (1..49) of the first block: its
// column by the tens digit, its row by the units digit, the multiples of ten
// in the top row.
QPoint PosicionMarcaParticipacion(int numero);

// Draws the ticket with its top-left corner at the painter's origin; the
// painter's unit must be the twip.
void DibujarBoletoParticipacion(QPainter& pintor);

} // namespace zephalin
