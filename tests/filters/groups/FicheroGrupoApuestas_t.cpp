/*
 * Tests for the bets-group XML. TextoGrupoApuestasXML writes a group as CR LF lines,
 * GuardarTextoXML saves them, and LeerGrupoApuestasXML or LeerFicheroGrupoApuestasXML reads them
 * back. Each read gives a result kind (Correcta, Error or ErrorAnalisis), a Detalle text and the
 * Grupo read. The tests cover round trips, the exact line layout and an older layout, refused
 * inputs and their translated details, and damaged copies. Whenever a read is refused, the tests
 * require a non-empty Detalle and no bets.
 */
#include "filters/groups/FicheroGrupoApuestas.h"

#include "ApoyoPruebas.h"
#include "io/CarpetaPrograma.h"
#include "lang/Idioma.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed moment passed to every write, so the output does not depend on the clock.
const QDateTime MOMENTO(QDate(2026, 12, 14), QTime(10, 30, 0));

// A group of n bets with XML-special characters in its name to test escaping. Bet i holds b+1..b+6
// with b = i % 40, so the numbers stay within 1..45. Its hits are (i % 3, 6 - i % 2): bet 0 gives
// (0,6) and bet 1 gives (1,5).
GrupoApuestasXML Ejemplo(int n = 2)
{
    GrupoApuestasXML g;
    g.Nombre = QStringLiteral("mis & <apuestas> 'de' \"prueba\".txt");
    g.Minimo = 1;
    g.Maximo = n;
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<uint8_t>(i % 40);
        g.Apuestas.push_back({static_cast<uint8_t>(b + 1), static_cast<uint8_t>(b + 2), static_cast<uint8_t>(b + 3),
                              static_cast<uint8_t>(b + 4), static_cast<uint8_t>(b + 5), static_cast<uint8_t>(b + 6)});
        g.Aciertos.emplace_back(static_cast<uint8_t>(i % 3), static_cast<uint8_t>(6 - i % 2));
    }
    return g;
}

// A file by hand around one `grupo` body.
QByteArray Fichero(const QString& filtro)
{
    return (QStringLiteral("<XML><BASE><DatosGeneracionFicheroXML fecha='1' hora='2'/><Programa nombre='ZEPHALIN' version='1'/>"
                           "<Filtros>") + filtro + QStringLiteral("</Filtros></BASE></XML>")).toUtf8();
}

// Group 3 with one bet list. cuenta is the declared bet count, and passing another value tests the
// check against the real count.
QString Grupo(const QString& apuestas, const QString& cuenta = QStringLiteral("1"))
{
    return QStringLiteral("<grupo numero='3'><nombreFicheroGRUPOSdeAPUESTAS valor='a.txt'/>"
                          "<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='") + cuenta +
           QStringLiteral("'/><aciertosMinimoGRUPOSdeAPUESTAS valor='0'/><aciertosMaximoGRUPOSdeAPUESTAS valor='1'/><apuestas>") +
           apuestas + QStringLiteral("</apuestas></grupo>");
}

} // namespace

// 12000 bets, the largest count the damaged-copy test allows and one below the refused n='12001'.
// valor packs the six numbers as two digits each, and either form of self-closing tag is accepted.
TEST(FicheroGrupoApuestas, IdaYVueltaConNombreEscapado)
{
    const GrupoApuestasXML g = Ejemplo(12000);
    const QString texto = TextoGrupoApuestasXML(g, 3, true, MOMENTO);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Filtro nombre='GRUPOSDEAPUESTAS' activado='1'>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<grupo numero='3'>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='12000' />")) ||
                texto.contains(QStringLiteral("<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='12000'/>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("n='1' valor='010203040506' aciertos='0-6'")));
    const auto l = LeerGrupoApuestasXML(texto.toUtf8());
    ASSERT_EQ(l.tipo, LecturaGrupoApuestasXML::Tipo::Correcta) << l.Detalle.toStdString();
    EXPECT_EQ(l.Grupo.Nombre, g.Nombre);
    EXPECT_EQ(l.Grupo.Minimo, 1);
    EXPECT_EQ(l.Grupo.Maximo, 12000);
    EXPECT_EQ(l.Grupo.Apuestas, g.Apuestas);
    EXPECT_EQ(l.Grupo.Aciertos, g.Aciertos);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("Grupo3.xml"));
    // The same text must also survive a trip through a saved file.
    ASSERT_TRUE(GuardarTextoXML(ruta, texto).Correcto);
    const auto f = LeerFicheroGrupoApuestasXML(ruta);
    ASSERT_EQ(f.tipo, LecturaGrupoApuestasXML::Tipo::Correcta);
    EXPECT_EQ(f.Grupo.Apuestas, g.Apuestas);
}

// The file is laid out line by line as the system writes it, in each shape a
// group can take: with bets, with a name and no bets, and without a name
// (then without its group). A file the program wrote before in its own
// layout reads as the same group.
TEST(FicheroGrupoApuestas, LasLineasDelFichero)
{
    GrupoApuestasXML dos;
    dos.Nombre = QStringLiteral("two.txt");
    dos.Minimo = 1;
    dos.Maximo = 2;
    dos.Apuestas = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 49}};
    dos.Aciertos = {{0, 6}, {5, 2}};
    GrupoApuestasXML sinApuestas;
    sinApuestas.Nombre = QStringLiteral("vacío & <raro>.txt");
    GrupoApuestasXML sinNombre = dos;
    sinNombre.Nombre = QStringLiteral("  ");
    struct Caso {
        const char* que;
        GrupoApuestasXML grupo;
        int numero;
        bool activado;
        QStringList lineas;   // between the wrapper's header and its closing lines
        QStringList antiguas; // the same group as the program wrote it before
    };
    const Caso casos[] = {
        {"dos apuestas", dos, 3, true,
         {u"<Filtros>"_s, u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='1'>"_s, u"<grupo numero='3'>"_s,
          u"<nombreFicheroGRUPOSdeAPUESTAS valor='two.txt' />"_s, u"<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='2' />"_s,
          u"<aciertosMinimoGRUPOSdeAPUESTAS valor='1' />"_s, u"<aciertosMaximoGRUPOSdeAPUESTAS valor='2' />"_s,
          u"<apuestas>"_s, u"<apuesta n='1' valor='010203040506' aciertos='0-6'/>"_s,
          u"<apuesta n='2' valor='070809101149' aciertos='5-2'/>"_s, u"</apuestas>"_s, u"</grupo>"_s, u"</Filtro>"_s,
          u"</Filtros>"_s},
         {u"<Filtros>"_s, u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='1'>"_s, u"<grupo numero='3'>"_s,
          u"<nombreFicheroGRUPOSdeAPUESTAS valor='two.txt'/>"_s, u"<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='2'/>"_s,
          u"<aciertosMinimoGRUPOSdeAPUESTAS valor='1'/>"_s, u"<aciertosMaximoGRUPOSdeAPUESTAS valor='2'/>"_s,
          u"<apuestas>"_s, u"<apuesta n='1' valor='010203040506' aciertos='0-6'/>"_s,
          u"<apuesta n='2' valor='070809101149' aciertos='5-2'/>"_s, u"</apuestas>"_s, u"</grupo>"_s, u"</Filtro>"_s,
          u"</Filtros>"_s}},
        {"sin apuestas", sinApuestas, 10, false,
         {u"<Filtros>"_s, u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='0'>"_s, u"<grupo numero='10'>"_s,
          u"<nombreFicheroGRUPOSdeAPUESTAS valor='vacío &#38; &#60;raro&#62;.txt' />"_s,
          u"<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='0' />"_s, u"<aciertosMinimoGRUPOSdeAPUESTAS valor='0' />"_s,
          u"<aciertosMaximoGRUPOSdeAPUESTAS valor='0' />"_s, u"<apuestas>"_s, u"</apuestas>"_s, u"</grupo>"_s,
          u"</Filtro>"_s, u"</Filtros>"_s},
         {u"<Filtros>"_s, u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='0'>"_s, u"<grupo numero='10'>"_s,
          u"<nombreFicheroGRUPOSdeAPUESTAS valor='vacío &#38; &#60;raro&#62;.txt'/>"_s,
          u"<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='0'/>"_s, u"<aciertosMinimoGRUPOSdeAPUESTAS valor='0'/>"_s,
          u"<aciertosMaximoGRUPOSdeAPUESTAS valor='0'/>"_s, u"<apuestas/>"_s, u"</grupo>"_s, u"</Filtro>"_s,
          u"</Filtros>"_s}},
        {"sin nombre", sinNombre, 1, false,
         {u"<Filtros>"_s, u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='0'>"_s, u"</Filtro>"_s, u"</Filtros>"_s},
         {u"<Filtros>"_s, u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='0'/>"_s, u"</Filtros>"_s}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString ruta = dir.filePath(QStringLiteral("Grupo.xml"));
        ASSERT_TRUE(GuardarTextoXML(ruta, TextoGrupoApuestasXML(c.grupo, c.numero, c.activado, MOMENTO)).Correcto);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();

        // Every line, the last too, ends with CR LF, and no line holds a break of its own.
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        QStringList lineas = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        lineas.removeLast();
        for (const QString& l : lineas) EXPECT_FALSE(l.contains(u'\r') || l.contains(u'\n')) << l.toStdString();
        // At least the four header lines plus the closing BASE and XML.
        ASSERT_GE(lineas.size(), 6);
        EXPECT_EQ(lineas[0], u"<XML>"_s);
        EXPECT_EQ(lineas[1], u"<BASE>"_s);
        EXPECT_TRUE(lineas[2].startsWith(u"<DatosGeneracionFicheroXML fecha='"_s)) << lineas[2].toStdString();
        EXPECT_TRUE(lineas[3].startsWith(u"<Programa nombre='ZEPHALIN' version='"_s)) << lineas[3].toStdString();
        const QStringList esperadas = c.lineas + QStringList({u"</BASE>"_s, u"</XML>"_s});
        // Compared as joined strings, so a failure prints the whole block at once.
        EXPECT_EQ(lineas.mid(4).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());

        const auto nueva = LeerFicheroGrupoApuestasXML(ruta);
        // The old text reuses the first four lines just written. The trailing empty string makes
        // the join end with CR LF, as the new file does.
        const auto antigua =
            LeerGrupoApuestasXML((lineas.mid(0, 4) + c.antiguas + QStringList{u"</BASE>"_s, u"</XML>"_s, QString()})
                                     .join(u"\r\n"_s)
                                     .toUtf8());
        ASSERT_EQ(nueva.tipo, LecturaGrupoApuestasXML::Tipo::Correcta) << nueva.Detalle.toStdString();
        ASSERT_EQ(antigua.tipo, LecturaGrupoApuestasXML::Tipo::Correcta) << antigua.Detalle.toStdString();
        // A blank name reads as an empty group: no name, minimum and maximum 0, no bets.
        const bool conGrupo = !c.grupo.Nombre.trimmed().isEmpty();
        const std::vector<ApuestaReferencia> apuestas = conGrupo ? c.grupo.Apuestas : std::vector<ApuestaReferencia>();
        const auto aciertos = conGrupo ? c.grupo.Aciertos : std::vector<std::pair<uint8_t, uint8_t>>();
        for (const auto* l : {&nueva, &antigua}) {
            EXPECT_EQ(l->Grupo.Nombre, conGrupo ? c.grupo.Nombre : QString());
            EXPECT_EQ(l->Grupo.Minimo, conGrupo ? c.grupo.Minimo : 0);
            EXPECT_EQ(l->Grupo.Maximo, conGrupo ? c.grupo.Maximo : 0);
            EXPECT_EQ(l->Grupo.Apuestas, apuestas);
            EXPECT_EQ(l->Grupo.Aciertos, aciertos);
        }
    }
}

TEST(FicheroGrupoApuestas, SinNombreNoHayGrupo)
{
    GrupoApuestasXML g = Ejemplo();
    g.Nombre = QStringLiteral("   ");
    const QString texto = TextoGrupoApuestasXML(g, 1, false, MOMENTO);
    EXPECT_FALSE(texto.contains(QStringLiteral("grupo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("activado='0'")));
    const auto l = LeerGrupoApuestasXML(texto.toUtf8());
    ASSERT_EQ(l.tipo, LecturaGrupoApuestasXML::Tipo::Correcta);
    EXPECT_TRUE(l.Grupo.Apuestas.empty()); // read as an empty group
}

TEST(FicheroGrupoApuestas, CasosDeLectura)
{
    using T = LecturaGrupoApuestasXML::Tipo;
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        T tipo;
        // Hit range expected for bet 1 when the read succeeds. Cases that leave it out expect 0-6.
        std::pair<uint8_t, uint8_t> rango{0, 6};
    };
    const QString f = QStringLiteral("<Filtro nombre='GRUPOSDEAPUESTAS' activado='1'>");
    const QString apuesta = QStringLiteral("<apuesta n='1' valor='010203040506' aciertos='%1'/>");
    // A range may be reversed ("5-2" stays 5-2), and one or three numbers read as the 0-6 default,
    // while letters are refused. The filter name and the GRUPO tag are matched case-insensitively.
    // An unrelated filter and a childless one read as correct, and only broken XML gives
    // ErrorAnalisis.
    const Caso casos[] = {
        {"rango", Fichero(f + Grupo(apuesta.arg(u"2-3")) + u"</Filtro>"), T::Correcta, {2, 3}},
        {"rango invertido", Fichero(f + Grupo(apuesta.arg(u"5-2")) + u"</Filtro>"), T::Correcta, {5, 2}},
        {"un numero", Fichero(f + Grupo(apuesta.arg(u"4")) + u"</Filtro>"), T::Correcta, {0, 6}},
        {"tres numeros", Fichero(f + Grupo(apuesta.arg(u"1-2-3")) + u"</Filtro>"), T::Correcta, {0, 6}},
        {"letras", Fichero(f + Grupo(apuesta.arg(u"a-3")) + u"</Filtro>"), T::Error},
        {"nombre en minusculas y GRUPO", Fichero(QStringLiteral("<Filtro nombre='gruposdeapuestas'>") +
                                                 Grupo(apuesta.arg(u"1-6")).replace(QStringLiteral("grupo numero"), QStringLiteral("GRUPO numero")).replace(QStringLiteral("</grupo>"), QStringLiteral("</GRUPO>")) + u"</Filtro>"),
         T::Correcta, {1, 6}},
        {"valor corto", Fichero(f + Grupo(QStringLiteral("<apuesta n='1' valor='0102030405' aciertos='0-6'/>")) + u"</Filtro>"), T::Error},
        {"sin atributo", Fichero(f + Grupo(QStringLiteral("<apuesta n='1' aciertos='0-6'/>")) + u"</Filtro>"), T::Error},
        {"n fuera", Fichero(f + Grupo(QStringLiteral("<apuesta n='12001' valor='010203040506' aciertos='0-6'/>")) + u"</Filtro>"), T::Error},
        {"cuenta distinta", Fichero(f + Grupo(apuesta.arg(u"0-6"), QStringLiteral("2")) + u"</Filtro>"), T::Error},
        {"filtro sin hijos", Fichero(QStringLiteral("<Filtro nombre='GRUPOSDEAPUESTAS'/>")), T::Correcta},
        {"otro filtro", Fichero(QStringLiteral("<Filtro nombre='SUMAS'><grupo/></Filtro>")), T::Correcta},
        {"mal formado", QByteArray("<XML><BASE><Filtros></BASE>"), T::ErrorAnalisis},
    };
    for (const auto& c : casos) {
        const auto l = LeerGrupoApuestasXML(c.bytes);
        EXPECT_EQ(l.tipo, c.tipo) << c.nombre << " " << l.Detalle.toStdString();
        // The first bet is checked only when a read succeeds with bets.
        if (l.tipo == T::Correcta && !l.Grupo.Apuestas.empty()) {
            EXPECT_EQ(l.Grupo.Apuestas[0], (ApuestaReferencia{1, 2, 3, 4, 5, 6})) << c.nombre;
            EXPECT_EQ(l.Grupo.Aciertos[0], c.rango) << c.nombre;
        }
        if (l.tipo != T::Correcta) {
            EXPECT_FALSE(l.Detalle.isEmpty()) << c.nombre;
            EXPECT_TRUE(l.Grupo.Apuestas.empty()) << c.nombre;
        }
    }
}

// What a refused file's detail says, in Spanish and in the language chosen
// in the main window.
TEST(FicheroGrupoApuestas, ElDetalleDeUnFalloVaEnElIdiomaElegido)
{
    // English.lng is copied into a temporary program folder so the language can be switched. Both
    // the language and the folder are restored at the end.
    QTemporaryDir carpeta;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    FijarCarpetaPrograma(carpeta.path());
    const QString idiomaAntes = IdiomaActual();
    const QString f = QStringLiteral("<Filtro nombre='GRUPOSDEAPUESTAS' activado='1'>");
    const QString apuesta = QStringLiteral("<apuesta n='1' valor='010203040506' aciertos='%1'/>");
    struct Caso {
        QByteArray bytes;
        const char* espanol;
        const char* ingles;
    };
    const Caso casos[] = {
        {Fichero(f + Grupo(QStringLiteral("<apuesta n='1' valor='0102030405' aciertos='0-6'/>")) + u"</Filtro>"),
         "apuesta 1: valor no válido '0102030405'", "bet 1: invalid value '0102030405'"},
        {Fichero(f + Grupo(apuesta.arg(u"a-3")) + u"</Filtro>"), "apuesta 1: aciertos no válidos 'a-3'", "bet 1: invalid hits 'a-3'"},
        {Fichero(f + Grupo(QStringLiteral("<apuesta n='1' aciertos='0-6'/>")) + u"</Filtro>"),
         "apuesta: falta el atributo valor", "apuesta: missing attribute valor"},
        {Fichero(f + Grupo(QStringLiteral("<apuesta n='x' valor='010203040506' aciertos='0-6'/>")) + u"</Filtro>"),
         "apuesta n: valor no válido 'x'", "apuesta n: invalid value 'x'"},
        {Fichero(f + Grupo(apuesta.arg(u"0-6") + apuesta.arg(u"0-6"), QStringLiteral("2")) + u"</Filtro>"),
         "apuesta 1 repetida", "bet 1 repeated"},
        {Fichero(f + Grupo(apuesta.arg(u"0-6"), QStringLiteral("2")) + u"</Filtro>"),
         "el número de apuestas (2) no coincide con las apuestas del fichero (1)",
         "the number of bets (2) does not match the bets of the file (1)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ingles);
        FijarIdiomaActual(QStringLiteral("Spanish"));
        EXPECT_EQ(LeerGrupoApuestasXML(c.bytes).Detalle.toStdString(), c.espanol);
        FijarIdiomaActual(QStringLiteral("English"));
        EXPECT_EQ(LeerGrupoApuestasXML(c.bytes).Detalle.toStdString(), c.ingles);
    }
    FijarIdiomaActual(idiomaAntes);
    FijarCarpetaPrograma(QString());
}

// 2000 seeded damaged copies. Any accepted copy must keep at most 12000 bets and one hit range per
// bet, and any refused copy must leave no bets. At least one copy must still be accepted.
TEST(FicheroGrupoApuestas, CopiasDanadas)
{
    const QByteArray texto = TextoGrupoApuestasXML(Ejemplo(60), 2, true, MOMENTO).toUtf8();
    const std::string original(texto.constData(), static_cast<std::size_t>(texto.size()));
    int correctas = 0;
    for (uint32_t semilla = 1; semilla <= 2000; ++semilla) {
        const std::string d = pruebas::DanarCopia(original, semilla);
        const auto l = LeerGrupoApuestasXML(QByteArray(d.data(), static_cast<qsizetype>(d.size())));
        if (l.tipo == LecturaGrupoApuestasXML::Tipo::Correcta) {
            ++correctas;
            ASSERT_LE(l.Grupo.Apuestas.size(), 12000u);
            ASSERT_EQ(l.Grupo.Apuestas.size(), l.Grupo.Aciertos.size());
        } else {
            ASSERT_TRUE(l.Grupo.Apuestas.empty());
        }
    }
    EXPECT_GT(correctas, 0);
    // An element with very many attributes, and a file of blank lines.
    QString muchos = QStringLiteral("<apuesta n='1' valor='010203040506' aciertos='0-6'");
    for (int i = 0; i < 20000; ++i)
        muchos += QStringLiteral(" a%1='%1'").arg(i);
    muchos += QStringLiteral("/>");
    const auto m = LeerGrupoApuestasXML(Fichero(QStringLiteral("<Filtro nombre='GRUPOSDEAPUESTAS'>") + Grupo(muchos) + u"</Filtro>"));
    if (m.tipo == LecturaGrupoApuestasXML::Tipo::Correcta)
        EXPECT_EQ(m.Grupo.Apuestas.size(), 1u);
    else
        EXPECT_FALSE(m.Detalle.isEmpty());
    // 4000 line breaks and no element read as an XML analysis error.
    EXPECT_EQ(LeerGrupoApuestasXML(QByteArray(4000, '\n')).tipo, LecturaGrupoApuestasXML::Tipo::ErrorAnalisis);
}
