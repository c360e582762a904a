/*
 * Tests FiltrarTecla, which filters one keystroke for a box in a numbered mode, and TextoAdmitido,
 * which judges a whole text for a mode. FiltrarTecla can leave the key code as it is, rewrite it
 * to another character, or zero it with or without a beep, and it may also edit the box text
 * itself. A table checks single keys against a fixed text, with the caret at the end and
 * optionally some trailing characters selected. Teclear replays a whole key sequence the way a
 * window would, feeding each result back in as the next text, so masks and rules that span several
 * keys are checked end to end.
 */
#include "core/FiltrarTecla.h"

#include <gtest/gtest.h>

#include <string>

using namespace zephalin;

namespace {

// ACEPTA keeps the code, CONVIERTE replaces it with `convertida`, RECHAZA zeroes it with a beep,
// and DESCARTA zeroes it silently, as the switch in the table test checks.
enum Resultado { ACEPTA, CONVIERTE, RECHAZA, DESCARTA };

struct Caso {
    int modo;
    std::u16string texto;
    char32_t tecla;
    Resultado esperado;
    char32_t convertida = 0;
    // Number of trailing characters selected when the key arrives. The 14-character text in mode
    // 13 refuses 'c' with nothing selected, but converts it to 'C' when the last two characters
    // are selected.
    int32_t seleccion = 0;
};

// Reports the key as a number and the text only by its length, so a failure message never prints
// either one as characters.
std::string Describir(const Caso& c)
{
    return "modo " + std::to_string(c.modo) + " tecla " + std::to_string(static_cast<uint32_t>(c.tecla)) +
           " largo " + std::to_string(c.texto.size());
}

// Types `teclas` into a box as a window would: accepted keys are inserted at
// the caret, converted ones in their new form, masks edit the box.
std::u16string Teclear(int modo, std::u16string texto, const std::u32string& teclas, int* pitidos = nullptr)
{
    for (char32_t t : teclas) {
        // Each key sees the caret at the end with nothing selected, as when typing at the end of
        // the box.
        CajaTecla caja{texto, static_cast<int32_t>(texto.size()), 0};
        char32_t codigo = t;
        const EfectoTecla e = FiltrarTecla(caja, codigo, modo);
        if (pitidos && e.pitido) ++*pitidos;
        // The text is taken back before the key is applied, so a mask's own edit (such as an
        // inserted "/") comes first and any key left over follows it.
        texto = caja.texto;
        // A code left as backspace removes the last character. A zeroed code, or any other code
        // below 32, adds nothing. Every other code is appended as one UTF-16 unit.
        if (codigo == TECLA_RETROCESO) {
            if (!texto.empty()) texto.pop_back();
        } else if (codigo >= 32) {
            texto.push_back(static_cast<char16_t>(codigo));
        }
    }
    return texto;
}

} // namespace

TEST(FiltrarTecla, TablaDeModos)
{
    const std::u16string vacio;
    // Modes 0, 21 and -3 silently discard even a digit or a backspace. In mode 8 a sign is taken
    // only in an empty box: after "5", '-' is discarded without a beep.
    const Caso casos[] = {
        {1, vacio, U'7', ACEPTA}, {1, vacio, TECLA_RETROCESO, ACEPTA}, {1, vacio, TECLA_ESC, ACEPTA},
        {1, vacio, U'-', RECHAZA}, {1, vacio, U',', RECHAZA}, {1, vacio, U'.', RECHAZA}, {1, vacio, U' ', RECHAZA},
        {1, vacio, TECLA_INTRO, RECHAZA}, {1, vacio, U'a', RECHAZA},
        {2, vacio, U'a', ACEPTA}, {2, vacio, TECLA_INTRO, ACEPTA}, {2, vacio, U'5', RECHAZA},
        {3, vacio, U'a', ACEPTA}, {3, vacio, U'Z', ACEPTA}, {3, vacio, U'9', ACEPTA}, {3, vacio, U'ñ', RECHAZA},
        {3, vacio, U' ', RECHAZA},
        {4, u"12", U',', ACEPTA}, {4, u"12,5", U',', RECHAZA}, {4, u",5", U',', RECHAZA, 0, 1},
        {4, u"1.2", U'.', ACEPTA}, {4, vacio, U'x', RECHAZA},
        {5, vacio, TECLA_INTRO, ACEPTA}, {5, vacio, U'q', ACEPTA}, {5, vacio, U'-', RECHAZA},
        {8, vacio, U'-', ACEPTA}, {8, vacio, U'+', ACEPTA}, {8, u"5", U'-', DESCARTA}, {8, u"5", U'a', RECHAZA},
        {8, u"5", U'0', ACEPTA},
        {9, vacio, U' ', ACEPTA}, {9, vacio, U'b', ACEPTA}, {9, vacio, U'.', RECHAZA},
        {10, vacio, U'a', CONVIERTE, U'A'}, {10, vacio, U'ñ', CONVIERTE, U'Ñ'}, {10, vacio, U'Ñ', ACEPTA},
        {10, vacio, U'3', ACEPTA}, {10, vacio, U'é', RECHAZA},
        {11, vacio, U'\'', RECHAZA}, {11, vacio, U'"', ACEPTA}, {11, vacio, U'ñ', ACEPTA}, {11, vacio, U'ÿ', RECHAZA},
        {11, vacio, TECLA_INTRO, RECHAZA}, {11, vacio, TECLA_ESC, ACEPTA}, {11, vacio, 1, RECHAZA},
        {12, vacio, TECLA_RETROCESO, ACEPTA}, {12, vacio, TECLA_ESC, DESCARTA}, {12, vacio, U'1', DESCARTA},
        {13, vacio, U'b', CONVIERTE, U'B'}, {13, u"12345678901234", U'c', RECHAZA},
        {13, u"12345678901234", U'c', CONVIERTE, U'C', 2}, {13, u"1234567890123", U'c', CONVIERTE, U'C'},
        {13, vacio, U'-', RECHAZA},
        {14, vacio, U'ñ', CONVIERTE, U'Ñ'}, {14, vacio, U'á', RECHAZA}, {14, vacio, U'Ú', RECHAZA},
        {14, vacio, U'-', ACEPTA}, {14, vacio, U'ü', CONVIERTE, U'Ü'},
        {16, vacio, U'd', ACEPTA}, {16, vacio, U'%', ACEPTA}, {16, vacio, U'\\', ACEPTA}, {16, vacio, U'0', ACEPTA},
        {16, vacio, U'1', RECHAZA}, {16, vacio, U'D', RECHAZA},
        {17, vacio, TECLA_INTRO, ACEPTA}, {17, vacio, U'4', ACEPTA}, {17, vacio, U'a', RECHAZA},
        {18, vacio, U'x', ACEPTA}, {18, vacio, U'X', ACEPTA}, {18, vacio, U'3', RECHAZA}, {18, vacio, U' ', RECHAZA},
        {19, vacio, U' ', ACEPTA}, {19, vacio, TECLA_INTRO, ACEPTA}, {19, vacio, U'0', RECHAZA},
        {20, vacio, U',', ACEPTA}, {20, vacio, U'9', ACEPTA}, {20, vacio, U' ', RECHAZA},
        {0, vacio, U'1', DESCARTA}, {21, vacio, U'1', DESCARTA}, {-3, vacio, TECLA_RETROCESO, DESCARTA},
    };
    for (const Caso& c : casos) {
        // The selection starts `seleccion` characters before the end and runs to the end, e.g.
        // ",5" with 1 selects only "5".
        CajaTecla caja{c.texto, static_cast<int32_t>(c.texto.size()) - c.seleccion, c.seleccion};
        char32_t codigo = c.tecla;
        const EfectoTecla e = FiltrarTecla(caja, codigo, c.modo);
        // No single key in the table makes the box edit itself, so the text must come back
        // unchanged whatever the outcome.
        EXPECT_FALSE(e.cajaEditada) << Describir(c);
        EXPECT_EQ(caja.texto, c.texto) << Describir(c);
        switch (c.esperado) {
        case ACEPTA: EXPECT_EQ(codigo, c.tecla) << Describir(c); EXPECT_FALSE(e.pitido) << Describir(c); break;
        case CONVIERTE: EXPECT_EQ(codigo, c.convertida) << Describir(c); EXPECT_FALSE(e.pitido) << Describir(c); break;
        case RECHAZA: EXPECT_EQ(codigo, 0u) << Describir(c); EXPECT_TRUE(e.pitido) << Describir(c); break;
        case DESCARTA: EXPECT_EQ(codigo, 0u) << Describir(c); EXPECT_FALSE(e.pitido) << Describir(c); break;
        }
    }
}

TEST(FiltrarTecla, MascarasDeFechaYHora)
{
    // Mode 6 writes the "/" separators itself, after the day and after the month.
    EXPECT_EQ(Teclear(6, u"", U"12052020"), u"12/05/2020");
    int pitidos = 0;
    EXPECT_EQ(Teclear(6, u"12/05/2020", U"1", &pitidos), u"12/05/2020"); // a ninth digit
    EXPECT_EQ(pitidos, 1);
    // At full length in mode 6 a backspace is refused with a beep too, so the count reaches 2.
    EXPECT_EQ(Teclear(6, u"12/05/2020", std::u32string(1, TECLA_RETROCESO), &pitidos), u"12/05/2020");
    EXPECT_EQ(pitidos, 2);
    // At "12/05" the next digit only makes the mask add "/" and is swallowed; the year starts with
    // the following key.
    EXPECT_EQ(Teclear(6, u"12/05", U"2"), u"12/05/");  // the digit only restores the "/"
    EXPECT_EQ(Teclear(6, u"1", U"a", &pitidos), u"1");
    EXPECT_EQ(Teclear(7, u"", U"010120201234"), u"01/01/20201234"); // no length limit
    EXPECT_EQ(Teclear(7, u"01", U"x"), u"01");
    EXPECT_EQ(Teclear(15, u"", U"12"), u"12:");
    pitidos = 0;
    // The mask appends "4:" itself, then refuses the key for the length, which is one beep.
    EXPECT_EQ(Teclear(15, u"12:3", U"4", &pitidos), u"12:34:"); // edited, then refused for the length
    EXPECT_EQ(pitidos, 1);

    // The caret goes to the end after a mask edits the box.
    CajaTecla caja{u"1", 0, 0};
    char32_t codigo = U'2';
    // With the caret at 0, the mask rewrites "1" as "12/". The caret is then set to 3, the length
    // of that text, and the key itself is zeroed.
    const EfectoTecla e = FiltrarTecla(caja, codigo, 6);
    EXPECT_TRUE(e.cajaEditada);
    EXPECT_EQ(caja.selInicio, 3);
    EXPECT_EQ(codigo, 0u);
}

TEST(FiltrarTecla, Ejemplos)
{
    // Mode 4 takes a single comma, so the second comma is refused, while dots may repeat.
    EXPECT_EQ(Teclear(4, u"", U"12,5,"), u"12,5");
    EXPECT_EQ(Teclear(4, u"", U"1.2.3"), u"1.2.3");
    // Mode 20 takes digits and commas but refuses a space.
    EXPECT_EQ(Teclear(20, u"", U"1,2,3 "), u"1,2,3");
    // Only the leading '-' is kept; the later one is discarded.
    EXPECT_EQ(Teclear(8, u"", U"-15-"), u"-15");
    EXPECT_EQ(Teclear(1, u"", U"4a2"), u"42");
}

TEST(FiltrarTecla, TextoQueUnaCajaDeCifrasPuedeGuardar)
{
    struct Admitido {
        int modo;
        std::u16string texto;
        bool admitido;
    };
    const Admitido casos[] = {
        // Blank, numbers (a stored negative one included) and what the keys type.
        {TECLA_SOLO_DIGITOS, u"", true}, {TECLA_SOLO_DIGITOS, u"  ", true}, {TECLA_SOLO_DIGITOS, u"07", true},
        {TECLA_SOLO_DIGITOS, u" 15 ", true}, {TECLA_SOLO_DIGITOS, u"-5", true},
        {TECLA_IMPORTE, u"1.500,25", true}, {TECLA_MARGEN, u"-900", true}, {TECLA_IR_APUESTA, u"12", true},
        {TECLA_APUESTA_MULTIPLE, u"1,2,3", true},
        // Text a middle click or a drop could bring past the keys.
        {TECLA_SOLO_DIGITOS, u"1x5", false}, {TECLA_SOLO_DIGITOS, u"1 5", false}, {TECLA_SOLO_DIGITOS, u"1,5", false},
        {TECLA_SOLO_DIGITOS, u"--5", false}, {TECLA_SOLO_DIGITOS, u"5\b", false}, {TECLA_SOLO_DIGITOS, u"\u0665", false},
        {TECLA_IMPORTE, u"1,5,0", false}, {TECLA_IMPORTE, u"1x5", false}, {TECLA_MARGEN, u"5-", false},
        {TECLA_IR_APUESTA, u"1a", false}, {TECLA_APUESTA_MULTIPLE, u"1;2", false},
        // Boxes that do not take digits hold any text.
        {3, u"AB-1", true}, {11, u"1x5", true},
    };
    // TextoAdmitido judges text that did not come through the keys: digit modes take blanks, a
    // stored negative number and what their keys could type, while modes 3 and 11 accept anything.
    for (const Admitido& c : casos)
        EXPECT_EQ(TextoAdmitido(c.texto, c.modo), c.admitido)
            << "modo " << c.modo << " texto de " << c.texto.size() << " caracteres";
}
