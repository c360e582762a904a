// The syndicate apart from its window: the base-combination text, amounts in
// the player's locale, and the syndicate file written and read back, refused
// whole when damaged.
#include "tools/Penas.h"

#include "../support/ApoyoPruebas.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

// In this locale the comma is the decimal separator and the dot groups thousands, which the amount
// tests rely on.
const QLocale ESPANOL(QLocale::Spanish, QLocale::Spain);

// Fills every field of a syndicate with quotes, ampersands, angle brackets, apostrophes, blanks at
// the ends and line breaks, so writing must escape them and reading must give them back.
DatosPena Completa()
{
    DatosPena d;
    d.Nombre = u"Peña \"Los de Tom & Jerry\" <bar>"_s;
    d.Imagen = u"/tmp/fotos/l'equipo & cia.bmp"_s;
    d.Combinacion_ = DatosPena::Combinacion{u" 8 Números "_s, u"28"_s, u"28"_s, std::vector<int>{3, 17, 45}};
    // The amounts are written as the Spanish locale writes them, with a decimal comma.
    d.Participaciones_ = DatosPena::Participaciones{u"10"_s, u"2,5"_s, u"0,5"_s};
    d.Participantes = QStringList{u"Ana"_s, u"  Luis & Cía  "_s, u"O'Neill"_s};
    d.Fondo = 1;
    // The base lines carry blanks at their ends. Reading removes those blanks, as the check
    // against RecortarBlancos shows.
    d.Base = u"Números\n 1  -- \n -- "_s;
    d.OtrosDatos = u"Sorteo del jueves\nBar \"El Pilar\""_s;
    d.Pie = u"Primera línea\nSegunda línea"_s;
    return d;
}

// Reads text as the UTF-8 bytes of a file, with the Spanish locale for the amounts.
LecturaPena Leer(const QString& texto)
{
    return LeerTextoPena(texto.toUtf8(), ESPANOL);
}

// Wraps child elements in the XML, BASE and Penia frame that the reader looks for, with the CR LF
// line ends of a written file.
QString Envuelto(const QString& hijos)
{
    return u"<XML>\r\n<BASE>\r\n<Penia tipo='Primitiva'>\r\n"_s + hijos + u"</Penia>\r\n</BASE>\r\n</XML>\r\n"_s;
}

} // namespace

// Each row holds the numbers that share a units digit, in cells four wide, and each column holds
// one tens digit. For example, 12 sits in the row of the 2s, second cell, and 49 in the row of the
// 9s, fifth cell. Cells without a chosen number show " -- ".
TEST(TextoQuinielaBase, NumbersStandInColumnsByTensAndRowsByUnits)
{
    DatosPrincipalPena p;
    p.NumerosSeleccionables = 49;
    p.Numeros = {1, 12, 49};
    const QString t = TextoQuinielaBase(p);
    const QStringList filas = t.split(u"\r\n"_s);
    ASSERT_EQ(filas.size(), 12); // "Números", ten rows, the empty tail after the last CR LF
    EXPECT_EQ(filas[0], u"Números"_s);
    EXPECT_EQ(filas[1], u" 1  "_s + u" -- "_s.repeated(4));
    EXPECT_EQ(filas[2], u" -- "_s + u" 12 "_s + u" -- "_s.repeated(3));
    EXPECT_EQ(filas[9], u" -- "_s.repeated(4) + u" 49 "_s);
    EXPECT_EQ(filas[10], u" -- "_s.repeated(4)); // index 49 is not below 49
    EXPECT_EQ(filas[11], QString());
    // Passes only when the text has no bare LF, so every line break must be CR LF.
    EXPECT_FALSE(t.contains(u'\n') && t.count(u'\n') != t.count(u"\r\n"_s));
}

// All twelve extras are visible and 3 and 11 are chosen. The extras go ten to a row with two-digit
// numbers, so 03 is the fourth cell of the first row and 11 the second cell of the next.
TEST(TextoQuinielaBase, ExtrasFollowWithTheirTitleWhenTheBetsCarryThem)
{
    DatosPrincipalPena p;
    p.NumerosSeleccionables = 10;
    p.ConExtras = true;
    p.TituloExtras = u"Reintegros"_s;
    p.TipoExtras = u"Al Directo"_s;
    for (int i = 0; i <= 11; ++i) p.ExtraVisible[static_cast<std::size_t>(i)] = true;
    p.ExtraSeleccionado[3] = true;
    p.ExtraSeleccionado[11] = true;
    const QString t = TextoQuinielaBase(p);
    const QString esperado = u"\r\nReintegros (Al Directo)\r\n"_s + u" -- "_s.repeated(3) + u" 03 "_s + u" -- "_s.repeated(6)
                             + u"\r\n -- "_s + u" 11 "_s;
    EXPECT_TRUE(t.endsWith(esperado)) << t.toStdString();
}

// Under the Spanish locale "2.5" is refused rather than read as 25. A grouped "10.000,5" is
// accepted, as is a bare integer.
TEST(ImportesPena, ReadAsTheLocaleWritesThemNeverTenTimesOver)
{
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    };
    const Caso casos[] = {{"2,5", 2.5}, {"2.5", std::nullopt}, {"25", 25.0},   {",", std::nullopt},
                          {".", std::nullopt}, {"10.000,5", 10000.5}, {"0", 0.0}, {"abc", std::nullopt}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LeerImporte(QString::fromUtf8(c.texto), ESPANOL), c.valor);
    }
    // The same "2.5" is read under the US English locale, where the dot is the decimal point.
    EXPECT_EQ(LeerImporte(u"2.5"_s, QLocale(QLocale::English, QLocale::UnitedStates)), 2.5);
    // 2.8 has no exact binary value, yet the written text is the short "2,8".
    EXPECT_EQ(EscribirImporte(2.5 + 0.3, ESPANOL), u"2,8"_s);
    EXPECT_EQ(EscribirImporte(30.0, ESPANOL), u"30"_s);
    EXPECT_EQ(EscribirImporte(12345.5, ESPANOL), u"12345,5"_s); // no grouping
}

// 2147483647 is the largest 32-bit signed value, so one more is refused, as are a far larger
// number and a negative one.
TEST(ImportesPena, ParticipationsBeyondThirtyTwoBitsAreRefused)
{
    EXPECT_EQ(LeerParticipaciones(u"2147483647"_s), 2147483647);
    EXPECT_EQ(LeerParticipaciones(u"2147483648"_s), std::nullopt);
    EXPECT_EQ(LeerParticipaciones(u"99999999999"_s), std::nullopt);
    EXPECT_EQ(LeerParticipaciones(u"-1"_s), std::nullopt);
    EXPECT_EQ(LeerParticipaciones(u"12"_s), 12);
}

// Writes a full syndicate and reads it back. The checks on the text cover the frame, the
// participant numbering from 1, line breaks kept as character references, and escaping.
TEST(FicheroPena, WritesTheLayoutAndReadsEverythingBack)
{
    const DatosPena d = Completa();
    const QString texto = TextoFicheroPena(d, QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    EXPECT_TRUE(texto.startsWith(u"<XML>\r\n<BASE>\r\n"_s));
    EXPECT_TRUE(texto.endsWith(u"</Penia>\r\n</BASE>\r\n</XML>\r\n"_s));
    EXPECT_TRUE(texto.contains(u"<Penia tipo='Primitiva'>\r\n<Nombre valor="_s));
    EXPECT_TRUE(texto.contains(u"<participante numero='1' nombre='Ana'/>\r\n<participante numero='2'"_s));
    EXPECT_TRUE(texto.contains(u"<FondoParticipacion id='1' descripcion='Boleto Oficial'/>"_s));
    EXPECT_TRUE(texto.contains(u"Primera línea&#13;&#10;Segunda línea"_s)) << "line breaks kept as references";
    EXPECT_TRUE(texto.contains(u"NumerosMarcados='3,17,45'"_s));
    EXPECT_FALSE(texto.contains(u"Tom & Jerry"_s)) << "values escaped";

    // The amounts "2,5" and "0,5" read back only because Leer uses the Spanish locale.
    const LecturaPena r = Leer(texto);
    ASSERT_TRUE(r.Datos) << r.Error.toStdString();
    const DatosPena& l = *r.Datos;
    EXPECT_EQ(l.Nombre, d.Nombre);
    EXPECT_EQ(l.Imagen, d.Imagen);
    EXPECT_EQ(l.Combinacion_->Descripcion, u" 8 Números "_s); // kept untrimmed
    EXPECT_EQ(l.Combinacion_->Apuestas, u"28"_s);
    EXPECT_EQ(l.Combinacion_->Numeros, (std::vector<int>{3, 17, 45}));
    EXPECT_EQ(l.Participaciones_->NumeroTotal, u"10"_s);
    EXPECT_EQ(l.Participaciones_->Jugado, u"2,5"_s);
    EXPECT_EQ(l.Participaciones_->Comision, u"0,5"_s);
    EXPECT_EQ(l.Participantes, d.Participantes); // names unchanged, blanks and all
    EXPECT_EQ(l.Fondo, 1);
    EXPECT_EQ(l.Base, RecortarBlancos(*d.Base)); // trailing blanks go, lines stay
    EXPECT_EQ(l.OtrosDatos, d.OtrosDatos);
    EXPECT_EQ(l.Pie, d.Pie);
}

// An empty participant list still writes its opening and closing tags. On reading, only blanks at
// the ends are trimmed: "  \nfinal  " keeps its leading line break and becomes "\nfinal".
TEST(FicheroPena, EmptyListKeepsBothTagsAndTrimsOnlyBlanks)
{
    DatosPena d = Completa();
    d.Participantes = QStringList{};
    d.Nombre = u"  Peña  "_s;
    d.Pie = u"  \nfinal  "_s;
    const QString texto = TextoFicheroPena(d, QDateTime::currentDateTime());
    EXPECT_TRUE(texto.contains(u"<Participantes>\r\n</Participantes>\r\n"_s));
    const auto r = Leer(texto);
    ASSERT_TRUE(r.Datos);
    EXPECT_EQ(r.Datos->Nombre, u"Peña"_s);
    EXPECT_EQ(r.Datos->Pie, u"\nfinal"_s);
    EXPECT_EQ(r.Datos->Participantes, QStringList{});
}

// Participants come in document order whatever their tag or numero, so 7 before 3 gives Zoe then
// Ana. Unknown elements are skipped, the upper-case background tag is still read, a repeated
// Nombre keeps the last value, and absent attributes or elements leave their fields unset.
TEST(FicheroPena, ReadsWhatTheFileHasInDocumentOrder)
{
    const auto r = Leer(Envuelto(u"<Participantes>\r\n<participante numero='7' nombre='Zoe'/>\r\n"
                                 u"<otro numero='3' nombre='Ana'/>\r\n</Participantes>\r\n"
                                 u"<Participaciones numeroTotal='4'/>\r\n<Desconocido x='1'/>\r\n"
                                 u"<Combinacion Numeros='6 Números' apuestas='1' precio='1'/>\r\n"
                                 u"<FONDOPARTICIPACION id='1'/>\r\n<Nombre valor='A'/>\r\n<Nombre valor='B'/>\r\n"_s));
    ASSERT_TRUE(r.Datos) << r.Error.toStdString();
    EXPECT_EQ(r.Datos->Participantes, (QStringList{u"Zoe"_s, u"Ana"_s}));
    EXPECT_EQ(r.Datos->Participaciones_->NumeroTotal, u"4"_s);
    EXPECT_FALSE(r.Datos->Participaciones_->Jugado);
    EXPECT_FALSE(r.Datos->Participaciones_->Comision);
    EXPECT_FALSE(r.Datos->Combinacion_->Numeros) << "older files carry no numbers";
    EXPECT_EQ(r.Datos->Fondo, 1);
    EXPECT_EQ(r.Datos->Nombre, u"B"_s);
    EXPECT_FALSE(r.Datos->Imagen);
    EXPECT_FALSE(r.Datos->Pie);
}

// Each damaged case must give no data and a non-empty message, so one bad part refuses the whole
// file.
TEST(FicheroPena, RefusesAFileItCannotTakeWhole)
{
    QString muchos = u"<Participantes>"_s;
    // Counting from 0 through MAX_PARTICIPANTES gives one participant more than the limit.
    for (int i = 0; i <= MAX_PARTICIPANTES; ++i) muchos += u"<p nombre='x'/>"_s;
    muchos += u"</Participantes>"_s;
    const std::pair<const char*, QString> casos[] = {
        {"not XML", u"esto no es XML"_s},
        {"no syndicate", u"<XML><BASE><Otra/></BASE></XML>"_s},
        {"missing attribute", Envuelto(u"<Nombre/>"_s)},
        {"participant without name", Envuelto(u"<Participantes><participante numero='1'/></Participantes>"_s)},
        {"dot in a Spanish amount", Envuelto(u"<Participaciones numeroTotal='1' JugadoPorParticipacion='2.5'/>"_s)},
        {"price not a number", Envuelto(u"<Combinacion Numeros='' apuestas='1' precio='x'/>"_s)},
        {"bets not digits", Envuelto(u"<Combinacion Numeros='' apuestas='1,5' precio='1'/>"_s)},
        {"participations over 32 bits", Envuelto(u"<Participaciones numeroTotal='2147483648'/>"_s)},
        {"background out of the list", Envuelto(u"<FondoParticipacion id='2'/>"_s)},
        {"background not a number", Envuelto(u"<FondoParticipacion id='uno'/>"_s)},
        {"name longer than its box", Envuelto(u"<Nombre valor='"_s + QString(201, u'a') + u"'/>"_s)},
        {"number out of the game", Envuelto(u"<Combinacion Numeros='' apuestas='1' precio='1' NumerosMarcados='1,91'/>"_s)},
        {"more than 10,000 participants", Envuelto(muchos)},
    };
    for (const auto& [nombre, texto] : casos) {
        SCOPED_TRACE(nombre);
        const auto r = Leer(texto);
        EXPECT_FALSE(r.Datos);
        EXPECT_FALSE(r.Error.isEmpty());
    }
}

TEST(FicheroPena, DamagedAndHostileCopiesAreAnsweredCleanly)
{
    // The full written file as UTF-8 bytes, given to DanarCopia with each seed and to
    // CopiasHostiles.
    const std::string original = TextoFicheroPena(Completa(), QDateTime::currentDateTime()).toUtf8().toStdString();
    auto comprobar = [](const std::string& bytes) {
        const auto r = LeerTextoPena(QByteArray::fromStdString(bytes), ESPANOL);
        // A refused copy must say why.
        if (!r.Datos) {
            EXPECT_FALSE(r.Error.isEmpty());
            return;
        }
        // An accepted copy may lack any field, so each limit is checked only where a value was
        // read. Participants stay within MAX_PARTICIPANTES, the name within LARGO_NOMBRE_PENA, the
        // background is 0 or 1, and marked numbers stay from 1 to 90.
        if (r.Datos->Participantes) {
            EXPECT_LE(r.Datos->Participantes->size(), MAX_PARTICIPANTES);
        }
        if (r.Datos->Nombre) {
            EXPECT_LE(r.Datos->Nombre->size(), LARGO_NOMBRE_PENA);
        }
        if (r.Datos->Fondo) {
            EXPECT_TRUE(*r.Datos->Fondo == 0 || *r.Datos->Fondo == 1);
        }
        if (r.Datos->Combinacion_ && r.Datos->Combinacion_->Numeros)
            for (int n : *r.Datos->Combinacion_->Numeros) {
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 90);
            }
    };
    // Seeds 1 to 3000 each give one damaged copy. Every copy must either be refused with a message
    // or be read within the limits.
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) comprobar(pruebas::DanarCopia(original, semilla));
    for (const auto& copia : pruebas::CopiasHostiles(original)) {
        SCOPED_TRACE(copia.nombre);
        comprobar(copia.bytes);
    }
}
