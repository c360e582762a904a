#include "tools/BoletoParticipacion.h"

#include "printing/TextoAjustado.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace zephalin {

namespace {

// The boxes' columns (by tens digit) and rows (by units digit) of the first
// block. The rows are not evenly spaced: they follow the paper ticket's boxes.
constexpr int IZQUIERDA_COLUMNA[5] = {390, 630, 870, 1110, 1365};
constexpr int TOP_FILA[10] = {1590, 1920, 2250, 2550, 2880, 3210, 3510, 3825, 4170, 4455};

constexpr int IZQUIERDA_BLOQUE = 360;   // frame of the first block
constexpr int PASO_BLOQUE = 1215;       // from one block to the next
constexpr int ANCHO_BLOQUE = 1200;
constexpr int TOP_BLOQUE = 1500;
constexpr int ALTO_BLOQUE = 3300;

// Pale inks, so the black marks and the bold texts laid over the ticket stay
// readable (and stand out on a printed page).
const QColor TINTA{0xD0, 0x40, 0x40};
const QColor TINTA_CLARA{0xEE, 0xB0, 0xB0};
const QColor FONDO{0xFF, 0xFB, 0xF5};
const QColor FONDO_BLOQUE{0xFF, 0xF0, 0xF0};

QFont Letra(const char* familia, int altoTwips, bool negrita)
{
    QFont f(QString::fromLatin1(familia));
    f.setPixelSize(altoTwips);
    f.setBold(negrita);
    return f;
}

// The box of number n of block b: the mark's place widened by a pen's width
// on each side.
QRect Casilla(int bloque, int numero)
{
    const QPoint p = PosicionMarcaParticipacion(numero) + QPoint(PASO_BLOQUE * (bloque - 1), 0);
    return {p.x() - 15, p.y(), TAMANO_MARCA_PARTICIPACION.width() + 30, TAMANO_MARCA_PARTICIPACION.height()};
}

void DibujarBloque(QPainter& p, int bloque)
{
    const int izquierda = IZQUIERDA_BLOQUE + PASO_BLOQUE * (bloque - 1);
    const QRect marco(izquierda, TOP_BLOQUE, ANCHO_BLOQUE, ALTO_BLOQUE);
    p.setPen(QPen(TINTA_CLARA, 15));
    p.setBrush(FONDO_BLOQUE);
    p.drawRoundedRect(marco, 60, 60);
    // The block's number on a tab above its frame.
    const QRect pestana(izquierda + ANCHO_BLOQUE / 2 - 150, TOP_BLOQUE - 210, 300, 195);
    p.setBrush(TINTA_CLARA);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(pestana, 45, 45);
    p.setPen(Qt::white);
    DibujarTextoAjustado(p, pestana, Qt::AlignCenter, QString::number(bloque), Letra("Arial", 150, true));

    p.setFont(Letra("Arial", 120, false));
    for (int n = 1; n <= NUMEROS_POR_BLOQUE; ++n) {
        const QRect c = Casilla(bloque, n);
        p.setPen(QPen(TINTA_CLARA, 15));
        p.setBrush(Qt::white);
        p.drawRect(c);
        p.setPen(TINTA_CLARA);
        p.drawText(c, Qt::AlignCenter, QString::number(n));
    }
}

} // namespace

QPoint PosicionMarcaParticipacion(int numero)
{
    return {IZQUIERDA_COLUMNA[(numero / 10) % 5], TOP_FILA[numero % 10]};
}

void DibujarBoletoParticipacion(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect todo(0, 0, ANCHO_BOLETO_PARTICIPACION, ALTO_BOLETO_PARTICIPACION);
    p.fillRect(todo, FONDO);
    p.setPen(QPen(TINTA, 30));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(todo.adjusted(30, 30, -30, -30), 120, 120);

    // Heading, left of the corner the syndicate's picture takes.
    p.setPen(TINTA);
    DibujarTextoAjustado(p, QRect(360, 120, 1800, 600), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("6/49"),
                         Letra("Arial", 420, true));
    DibujarTextoAjustado(p, QRect(360, 720, 4000, 240), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("BOLETO DE APUESTAS"), Letra("Arial", 165, true));
    p.setPen(QPen(TINTA_CLARA, 15, Qt::DashLine));
    p.drawRect(QRect(8160, 45, 2055, 1470));

    for (int b = 1; b <= BLOQUES_BOLETO; ++b)
        DibujarBloque(p, b);

    // The ticket's lower strip: the extra number, the extra game and the
    // draws, boxes left blank.
    const int top = TOP_BLOQUE + ALTO_BLOQUE + 240;
    p.setFont(Letra("Arial", 135, true));
    const auto rotulo = [&p](int x, int y, const QString& texto) {
        p.setPen(TINTA);
        DibujarTextoAjustado(p, QRect(x, y, 1500, 210), Qt::AlignLeft | Qt::AlignVCenter, texto, p.font());
    };
    const auto casilla = [&p](int x, int y, const QString& texto) {
        const QRect c(x, y, 195, 225);
        p.setPen(QPen(TINTA_CLARA, 15));
        p.setBrush(Qt::white);
        p.drawRect(c);
        p.setPen(TINTA_CLARA);
        p.drawText(c, Qt::AlignCenter, texto);
    };
    rotulo(360, top, QStringLiteral("REINTEGRO"));
    for (int r = 0; r < 10; ++r)
        casilla(360 + 240 * r, top + 240, QString::number(r));
    rotulo(3105, top, QStringLiteral("JUEGO EXTRA"));
    casilla(3105, top + 240, QStringLiteral("SÍ"));
    casilla(3345, top + 240, QStringLiteral("NO"));
    rotulo(4200, top, QStringLiteral("SORTEOS"));
    const char* sorteos[3] = {"1", "2", "4"};
    for (int s = 0; s < 3; ++s)
        casilla(4200 + 240 * s, top + 240, QString::fromLatin1(sorteos[s]));
    // Reading marks along the bottom edge.
    for (int i = 0; i < 20; ++i)
        p.fillRect(QRect(600 + 480 * i, ALTO_BOLETO_PARTICIPACION - 240, 120, 90), TINTA_CLARA);
    p.restore();
}

} // namespace zephalin
