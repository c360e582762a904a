/*
 * Checks LeerTextoGrupoApuestas, which turns text lines of six two-digit fields into
 * ApuestaReferencia bets. It reports Correcto, Error or Detenido, and whether the list was cut at
 * MAX_APUESTAS_GRUPO. Lineas builds large inputs with a chosen line ending. AnfitrionContador is
 * passed as the host: its Ceder is called during the read, and a true return stops it. A failing
 * result must carry no bets, a rule checked again on thousands of damaged copies.
 */
#include "filters/groups/TextoGrupoApuestas.h"

#include "ApoyoPruebas.h"
#include "core/AjustesFiltros.h"

#include <gtest/gtest.h>

#include <string>

using namespace zephalin;

namespace {

// Line i holds i % 44 + 1 to i % 44 + 6 as two digits each, so fields stay within 1..49; for i =
// 45 the line is 020304050607. The 16-byte buffer fits the twelve digits and the terminator.
std::string Lineas(int n, const char* fin = "\r\n")
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        char linea[16];
        std::snprintf(linea, sizeof linea, "%02d%02d%02d%02d%02d%02d", i % 44 + 1, i % 44 + 2, i % 44 + 3, i % 44 + 4,
                      i % 44 + 5, i % 44 + 6);
        s += linea;
        s += fin;
    }
    return s;
}

// Counts the lines read between two calls to the host.
struct AnfitrionContador : Anfitrion {
    long long llamadas = 0;
    // When true, the first Ceder call asks the reader to stop, which ends in Detenido with no
    // bets.
    bool pararEnPrimera = false;
    bool Ceder() override
    {
        ++llamadas;
        return pararEnPrimera;
    }
};

} // namespace

TEST(TextoGrupoApuestas, LineasSueltas)
{
    struct Caso {
        std::string texto;
        bool correcto;
        ApuestaReferencia primera;
    };
    // Fields come from fixed character pairs: in "00 02 03 04 05 06" the pairs " 0" and "2 " give
    // 0 and 2, hence {0, 0, 2, 3, 0, 4}.
    const Caso casos[] = {
        {"010203040506\r\n", true, {1, 2, 3, 4, 5, 6}},
        {"010203040506 resto ignorado\n", true, {1, 2, 3, 4, 5, 6}},
        {"00 02 03 04 05 06", true, {0, 0, 2, 3, 0, 4}},  // read at fixed places
        {"01020304050", true, {1, 2, 3, 4, 5, 0}},        // eleven: the sixth from its last digit
        {"0102030405", false, {}},                       // ten digits
        {"999501010101", true, {99, 95, 1, 1, 1, 1}},    // no range test
        {"0102030405-1", false, {}},                     // a negative field
        {"01020304ab06", false, {}},
        {"", false, {}},                                 // no line
        {"\r\n\r\n", false, {}},
        {"\xEF\xBB\xBF" "010203040506\r\n", true, {1, 2, 3, 4, 5, 6}}, // byte-order mark
        {"010203040506\r\n\r\n  \r\n", true, {1, 2, 3, 4, 5, 6}},      // empty lines at the end
        {"010203040506\r\rm\r", false, {}},                            // an empty line inside
    };
    for (const auto& c : casos) {
        const auto r = LeerTextoGrupoApuestas(c.texto);
        // The test stops at the first case whose outcome differs, printing its text.
        ASSERT_EQ(r.tipo == ResultadoTextoGrupo::Tipo::Correcto, c.correcto) << c.texto;
        if (c.correcto) {
            EXPECT_EQ(r.apuestas.size(), 1u) << c.texto;
            EXPECT_EQ(r.apuestas[0], c.primera) << c.texto;
        } else {
            EXPECT_TRUE(r.apuestas.empty());
        }
    }
}

TEST(TextoGrupoApuestas, FinesDeLineaYTope)
{
    for (const char* fin : {"\r\n", "\n", "\r"}) {
        const auto r = LeerTextoGrupoApuestas(Lineas(12005, fin));
        ASSERT_EQ(r.tipo, ResultadoTextoGrupo::Tipo::Correcto);
        EXPECT_EQ(r.apuestas.size(), static_cast<std::size_t>(MAX_APUESTAS_GRUPO));
        EXPECT_TRUE(r.recortado);
        EXPECT_EQ(r.apuestas[11999], (ApuestaReferencia{32, 33, 34, 35, 36, 37})); // 11999 % 44 = 31
    }
    const auto exacto = LeerTextoGrupoApuestas(Lineas(12000));
    EXPECT_EQ(exacto.apuestas.size(), 12000u);
    EXPECT_FALSE(exacto.recortado);
    // A bad line after the 12,000th is never read.
    const auto mas = LeerTextoGrupoApuestas(Lineas(12000) + "xx\r\n");
    EXPECT_EQ(mas.tipo, ResultadoTextoGrupo::Tipo::Correcto);
}

TEST(TextoGrupoApuestas, ElAnfitrionOyeCadaDosMilLineasYPuedeParar)
{
    AnfitrionContador a;
    const auto r = LeerTextoGrupoApuestas(Lineas(12000), &a);
    EXPECT_EQ(r.tipo, ResultadoTextoGrupo::Tipo::Correcto);
    // One call is made per full block of LINEAS_ENTRE_CESIONES_GRUPO lines read.
    EXPECT_EQ(a.llamadas, 12000 / LINEAS_ENTRE_CESIONES_GRUPO);
    AnfitrionContador parar;
    parar.pararEnPrimera = true;
    const auto d = LeerTextoGrupoApuestas(Lineas(5000), &parar);
    EXPECT_EQ(d.tipo, ResultadoTextoGrupo::Tipo::Detenido);
    // Stopping discards the lines already read rather than returning them.
    EXPECT_TRUE(d.apuestas.empty());
    EXPECT_EQ(parar.llamadas, 1);
}

TEST(TextoGrupoApuestas, CopiasDanadas)
{
    const std::string original = Lineas(300);
    int correctas = 0;
    // Whatever the damage, a correct result has between one and MAX_APUESTAS_GRUPO bets with no
    // field above 99, and any other result has none.
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        const auto r = LeerTextoGrupoApuestas(pruebas::DanarCopia(original, semilla));
        if (r.tipo == ResultadoTextoGrupo::Tipo::Correcto) {
            ++correctas;
            ASSERT_FALSE(r.apuestas.empty());
            ASSERT_LE(r.apuestas.size(), static_cast<std::size_t>(MAX_APUESTAS_GRUPO));
            for (const auto& a : r.apuestas)
                for (uint8_t n : a)
                    ASSERT_LE(n, 99);
        } else {
            ASSERT_TRUE(r.apuestas.empty());
        }
    }
    // At least one damaged copy must still parse, or the checks in the success branch would never
    // have run.
    EXPECT_GT(correctas, 0);
    // A file of blank lines only has no bet.
    EXPECT_EQ(LeerTextoGrupoApuestas(std::string(5000, '\n')).tipo, ResultadoTextoGrupo::Tipo::Error);
}
