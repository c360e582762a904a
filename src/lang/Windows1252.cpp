/*
 * Converts between bytes and text in Windows-1252, one byte per character in both directions, so a
 * text's length always equals its byte count. Only bytes 0x80..0x9F go through the table; every
 * other byte value is its own code point.
 */
#include "lang/Windows1252.h"

namespace {

// Unicode of bytes 0x80..0x9F.
constexpr char16_t TABLA_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString DecodificarWindows1252(QByteArrayView bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destino[i] = (b >= 0x80 && b <= 0x9F) ? QChar(TABLA_80_9F[b - 0x80]) : QChar(static_cast<char16_t>(b));
    }
    return texto;
}

QByteArray CodificarWindows1252(const QString& texto)
{
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            // A character outside those ranges is found by a linear search of the 32 table
            // entries; a miss leaves '?'.
            for (int j = 0; j < 32; ++j)
                if (TABLA_80_9F[j] == c) {
                    b = static_cast<char>(0x80 + j);
                    break;
                }
        }
        bytes[i] = b;
    }
    return bytes;
}
