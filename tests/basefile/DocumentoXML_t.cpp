/*
 * Exercises the XML helpers: in-place escaping, the error log line, a writer that wraps elements
 * in XML and BASE with a header and a program line, a walk over third-level elements by
 * upper-cased name, and the reader on text and on files. The reader is checked against hostile and
 * damaged input. An attribute cap is applied by RevisarEtiquetasXML before any parsing and reports
 * the line where the offending tag starts. Text that is not valid UTF-8 is read as windows-1252,
 * files are refused by size, and error messages carry line and column in the current language.
 * GuardarTextoXML parses the text before writing and keeps the old file when it cannot write.
 */
#include "basefile/DocumentoXML.h"

#include "ApoyoPruebas.h"

#include "io/CarpetaPrograma.h"
#include "lang/Idioma.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zephalin;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as empty
// content.
QByteArray Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The QFile destructor closes the file, and the bytes are on disk when the helper returns.
    f.write(bytes);
}

} // namespace

TEST(EscaparXML, ReemplazaLosCincoCaracteresYDevuelveElMismoTexto)
{
    struct Caso { QString entrada, salida; };
    // The five characters become numeric references. An already escaped "&#38;" has its '&'
    // escaped again, so escaping twice does not give the same text.
    const Caso casos[] = {
        {u"a&b'c<d"_s, u"a&#38;b&#39;c&#60;d"_s},
        {u"sin especiales"_s, u"sin especiales"_s},
        {QString(), QString()},
        {u"&#38;"_s, u"&#38;#38;"_s},
        {u"\">"_s, u"&#34;&#62;"_s},
    };
    for (const auto& c : casos) {
        QString t = c.entrada;
        // EscaparXML returns the escaped text and also changes its argument, as the check after it
        // shows.
        EXPECT_EQ(EscaparXML(t), c.salida);
        EXPECT_EQ(t, c.salida);
    }
}

TEST(AnotarErrorXML, UnaLineaPorFalloYNadaSinTexto)
{
    QString log;
    // An empty message adds nothing. Otherwise each call appends "NAME : message" and CR LF after
    // what the log already holds.
    AnotarErrorXML(log, QString(), u"DECENAS"_s);
    EXPECT_TRUE(log.isEmpty());
    AnotarErrorXML(log, u"x"_s, u"DECENAS"_s);
    EXPECT_EQ(log, u"DECENAS : x\r\n"_s);
    AnotarErrorXML(log, u"y"_s, u"SUMAS"_s);
    EXPECT_EQ(log, u"DECENAS : x\r\nSUMAS : y\r\n"_s);
}

TEST(EscritorXML, UnElementoPorLineaConComillasSimplesYEnvoltura)
{
    // A fixed date keeps the header built from known input; only the header's start and end are
    // checked.
    EscritorXML w(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    w.Abrir(u"Filtros"_s);
    w.Abrir(u"Filtro"_s, {{u"nombre"_s, u"A&B"_s}});
    w.Vacio(u"Bajos"_s, {{u"valores"_s, u"1,2"_s}});
    w.Cerrar();
    w.Abrir(u"Vacio"_s, {{u"x"_s, u"o'k"_s}});
    w.Cerrar();
    w.Cerrar();
    const QString texto = w.Terminar();
    const QStringList lineas = texto.split(u"\r\n"_s);
    // Thirteen parts: four wrapper and header lines, six content lines in the order written, two
    // closing lines and the empty tail.
    ASSERT_EQ(lineas.size(), 13);
    EXPECT_EQ(lineas[0], u"<XML>"_s);
    EXPECT_EQ(lineas[1], u"<BASE>"_s);
    EXPECT_TRUE(lineas[2].startsWith(u"<DatosGeneracionFicheroXML fecha='"_s));
    EXPECT_TRUE(lineas[2].endsWith(u"'/>"_s));
    EXPECT_EQ(lineas[3], u"<Programa nombre='ZEPHALIN' version='"_s + EscritorXML::VersionPrograma() + u"'/>"_s);
    EXPECT_EQ(lineas[4], u"<Filtros>"_s);
    // Attribute values go in single quotes and are escaped, so '&' appears as &#38;.
    EXPECT_EQ(lineas[5], u"<Filtro nombre='A&#38;B'>"_s);
    EXPECT_EQ(lineas[6], u"<Bajos valores='1,2'/>"_s);
    EXPECT_EQ(lineas[7], u"</Filtro>"_s);
    // Vacio was opened and closed with no child, so the writer emits it as a self-closing tag.
    EXPECT_EQ(lineas[8], u"<Vacio x='o&#39;k'/>"_s);
    EXPECT_EQ(lineas[9], u"</Filtros>"_s);
    EXPECT_EQ(lineas[10], u"</BASE>"_s);
    EXPECT_EQ(lineas[11], u"</XML>"_s);
    EXPECT_TRUE(lineas[12].isEmpty()); // the last line ends with CR LF too

    // What the writer escaped comes back as written.
    const auto doc = LeerTextoXML(texto.toUtf8());
    ASSERT_TRUE(doc.Correcta()) << doc.Error.toStdString();
    // Root XML, its first child BASE, whose third child (after the header and program lines) is
    // Filtros, with children Filtro and Vacio.
    EXPECT_EQ(doc.Raiz->Hijos[0].Hijos[2].Hijos[0].Atributo(u"nombre"), u"A&B"_s);
    EXPECT_EQ(doc.Raiz->Hijos[0].Hijos[2].Hijos[1].Atributo(u"x"), u"o'k"_s);
}

TEST(RecorrerNodosXML, TercerNivelEnMayusculasSinMirarLosNivelesDeArriba)
{
    // The walk visits only the grandchildren of the root element, passing each name upper-cased.
    // The prolog and comment are skipped, "sin" is a direct child and "y" lies one level deeper,
    // so neither is visited.
    const auto doc = LeerTextoXML(
        "<?xml version='1.0'?><!-- nota --><Raiz><Otro><filtros a='1'/><FILTRO/><x><y/></x></Otro><sin/></Raiz>");
    ASSERT_TRUE(doc.Correcta()) << doc.Error.toStdString();
    QStringList vistos;
    RecorrerNodosXML(*doc.Raiz, [&](const ElementoXML& e, const QString& n) {
        vistos.append(n);
        if (n == u"FILTROS"_s) {
            EXPECT_EQ(e.Atributo(u"a"), u"1"_s);
            EXPECT_FALSE(e.Atributo(u"A").has_value()); // attribute names match exactly
        }
    });
    EXPECT_EQ(vistos, (QStringList{u"FILTROS"_s, u"FILTRO"_s, u"X"_s}));
}

TEST(LeerTextoXML, RechazaFicherosHostilesYDanados)
{
    // Two hundred nested levels, which the reader must refuse.
    const QByteArray profundo = QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200);
    // Nested entity expansion, an external SYSTEM reference, an undeclared entity, mismatched
    // tags, an unclosed document, plain text, empty input and the deep nesting. Each must fail
    // with a message.
    const QByteArray casos[] = {
        "<!DOCTYPE x [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;'>]><x v='&b;'/>",
        "<!DOCTYPE x SYSTEM 'file:///etc/passwd'><x/>",
        "<x v='&desconocida;'/>",
        "<x><y></x>",
        "<XML><BASE><Combinacion>",
        "esto no es XML",
        "",
        profundo,
    };
    for (const auto& c : casos) {
        const auto r = LeerTextoXML(c);
        EXPECT_FALSE(r.Correcta()) << c.left(60).toStdString();
        EXPECT_FALSE(r.Error.isEmpty());
    }
}

// The parser alone spends seconds on a tag of 60,000 attributes (the cost of
// its refusal: bench/XML_bench.cpp, BM_XML_Rechazar60000Atributos). The cap
// refuses it before any parser reads the document: the answer is the cap's,
// for its line, not the parser's for the element left open two lines after.
TEST(LeerTextoXML, UnElementoDeMuchosAtributosLoRechazaElTopeEnSuLinea)
{
    const QByteArray base = QByteArray("<XML><BASE>") + pruebas::ElementoMuchosAtributos(60'000).c_str()
                            + "\n</BASE>\n<abierto></XML>";
    ASSERT_TRUE(LeerTextoXML("<XML><BASE>\n</BASE>\n<abierto></XML>").Error.contains(u"(línea 3, "_s));
    const auto r = LeerTextoXML(base);
    EXPECT_FALSE(r.Correcta());
    EXPECT_EQ(r.Error, u"Un elemento tiene demasiados atributos (línea 1)"_s);

    // The cap itself still reads; the same tag in UTF-16 or declared in
    // another encoding is looked at as what it is.
    const auto enElCupo = LeerTextoXML(pruebas::ElementoMuchosAtributos(ATRIBUTOS_MAXIMOS_XML).c_str());
    // Exactly ATRIBUTOS_MAXIMOS_XML attributes still parse; one more is refused.
    EXPECT_TRUE(enElCupo.Correcta()) << enElCupo.Error.toStdString();
    const QString uno = QString::fromStdString(pruebas::ElementoMuchosAtributos(ATRIBUTOS_MAXIMOS_XML + 1));
    EXPECT_FALSE(LeerTextoXML(uno.toUtf8()).Correcta());
    // The same over-cap tag in UTF-16 LE with a byte-order mark, where a zero byte follows each
    // ASCII character. RevisarEtiquetasXML must still count its attributes.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray ancho = utf16(uno);
    EXPECT_EQ(RevisarEtiquetasXML(ancho)->Motivo, u"Un elemento tiene demasiados atributos"_s);
    EXPECT_FALSE(LeerTextoXML(ancho).Correcta());
    EXPECT_FALSE(LeerTextoXML("<?xml version='1.0' encoding='UTF-16'?>\n" + ancho).Correcta());
    // The tag, in Latin-1 bytes under an ISO-8859-1 declaration, still trips the cap: a result
    // that tests true means a tag broke a limit.
    EXPECT_TRUE(RevisarEtiquetasXML(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>\n") + uno.toLatin1()));
}

TEST(RevisarEtiquetasXML, CuentaSoloLosAtributosDeLasEtiquetas)
{
    // Twice the cap in '=' characters, too many attributes if counted inside a tag.
    const QByteArray iguales = QByteArray("=").repeated(ATRIBUTOS_MAXIMOS_XML * 2);
    // A run as long as the tag length limit; with the rest of a tag around it, the tag passes that
    // limit.
    const QByteArray largo = QByteArray("x").repeated(LARGO_MAXIMO_ETIQUETA_XML);
    struct Caso {
        QByteArray texto;
        qint64 linea; // 0: within the caps
    };
    // The cases with 0 keep the '=' run out of tag markup: in values, a comment, CDATA, a
    // processing instruction or text. The others give the line where the offending tag starts,
    // counting from 1.
    const Caso casos[] = {
        {"<a v='" + iguales + "'/>", 0},              // '=' inside a value
        {"<a v=\"" + iguales + "\">t</a>", 0},
        {"<a><!-- <b " + iguales + "> --></a>", 0},    // a comment
        {"<a><![CDATA[<b " + iguales + ">]]></a>", 0}, // CDATA
        {"<?pi " + iguales + "?><a/>", 0},
        {"<a>" + iguales + "</a>", 0},                  // text
        {"<a v='" + largo.left(1000) + "'/>", 0},
        {"<a>\n\n<b " + iguales + ">", 3},
        {"<a v='>'\n" + iguales + "/>", 1},             // a quoted '>' does not end the tag
        {"<a v='" + largo + "'/>", 1},
        {"<a\nv='" + largo, 1},                         // never closed
    };
    for (const auto& c : casos) {
        const auto r = RevisarEtiquetasXML(c.texto);
        EXPECT_EQ(r ? r->Linea : 0, c.linea) << c.texto.left(40).toStdString();
    }
}

TEST(LeerTextoXML, CopiasHostilesSeRechazanConUnMensaje)
{
    // A small well-formed document with CR LF endings, fed to the hostile-copy maker. Every copy
    // must fail with a message.
    const std::string original = "<?xml version='1.0'?>\r\n<XML>\r\n<BASE>\r\n<Tipo valor='1'/>\r\n</BASE>\r\n</XML>\r\n";
    // How soon each copy is answered: bench/LectoresHostiles_bench.cpp.
    for (const auto& copia : pruebas::CopiasHostiles(original)) {
        SCOPED_TRACE(copia.nombre);
        const auto r = LeerTextoXML(QByteArray::fromStdString(copia.bytes));
        EXPECT_FALSE(r.Correcta());
        EXPECT_FALSE(r.Error.isEmpty());
    }
}

TEST(LeerTextoXML, TextoAnsiSeLeeComoWindows1252)
{
    // These bytes are not valid UTF-8, so the text is read as windows-1252 and gives the expected
    // string; the real UTF-8 case after it is read as UTF-8.
    const auto r = LeerTextoXML(QByteArray("<x d='Pe\xF1\x61 \x80'/>"));
    ASSERT_TRUE(r.Correcta()) << r.Error.toStdString();
    EXPECT_EQ(r.Raiz->Atributo(u"d"), u"Peña €"_s);
    const auto utf8 = LeerTextoXML(u"<x d='Peña'/>"_s.toUtf8());
    ASSERT_TRUE(utf8.Correcta());
    EXPECT_EQ(utf8.Raiz->Atributo(u"d"), u"Peña"_s);
}

TEST(LeerFicheroXML, UnFicheroEnormeSeRechazaSinLeerlo)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"enorme.xml"_s);
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // At 300 MiB the reader must refuse the file by its size. A missing path and a folder path
        // must fail too.
        ASSERT_TRUE(f.resize(300LL * 1024 * 1024)); // sparse: nothing is really written
    }
    const auto r = LeerFicheroXML(ruta);
    EXPECT_FALSE(r.Correcta());
    EXPECT_FALSE(LeerFicheroXML(dir.filePath(u"no_existe.xml"_s)).Correcta());
    EXPECT_FALSE(LeerFicheroXML(dir.path()).Correcta());
}

TEST(GuardarTextoXML, UnFalloDejaElFicheroAnteriorIntacto)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"base.xml"_s);
    Escribir(ruta, "<XML><BASE/></XML>");

    // Text that does not parse is never written.
    auto r = GuardarTextoXML(ruta, u"<XML><a></XML>"_s);
    EXPECT_FALSE(r.Correcto);
    EXPECT_EQ(Leer(ruta), QByteArray("<XML><BASE/></XML>"));

    // A folder that vanished.
    r = GuardarTextoXML(dir.filePath(u"no_hay/base.xml"_s), u"<XML/>"_s);
    EXPECT_FALSE(r.Correcto);
    EXPECT_FALSE(r.Error.isEmpty());

    // The name is taken by a folder.
    QDir(dir.path()).mkdir(u"carpeta.xml"_s);
    r = GuardarTextoXML(dir.filePath(u"carpeta.xml"_s), u"<XML/>"_s);
    EXPECT_FALSE(r.Correcto);

    // Well-formed text is written byte for byte, CR LF endings kept.
    r = GuardarTextoXML(ruta, u"<XML>\r\n<BASE>\r\n</BASE>\r\n</XML>\r\n"_s);
    EXPECT_TRUE(r.Correcto) << r.Error.toStdString();
    EXPECT_EQ(Leer(ruta), QByteArray("<XML>\r\n<BASE>\r\n</BASE>\r\n</XML>\r\n"));
}

// A damaged document is described in the player's language, never in the
// parser's own English, and says on which line and column it went wrong.
TEST(LeerTextoXML, UnDocumentoDanadoSeDescribeEnElIdiomaElegidoConLineaYColumna)
{
    struct Caso {
        const char* texto;
        int linea;
        const char* espanol;
        const char* ingles;
    };
    const Caso casos[] = {
        {"<BASE>\n  <NUMEROS valor=\"1\">\n", 3, "El fichero se acaba antes de cerrar todos sus elementos",
         "The file ends before all its elements are closed"},
        {"<BASE>\n  <A></B>\n</BASE>\n", 2, "El texto no es XML bien formado", "The text is not well-formed XML"},
        {"<BASE>\n\n  <A valor=\"1\" valor=\"2\"/>\n</BASE>", 3, "El texto no es XML bien formado",
         "The text is not well-formed XML"},
        {"<BASE/>\n<OTRA/>", 2, "El texto no es XML bien formado", "The text is not well-formed XML"},
    };
    // Group 1 holds the message, 2 the line and 3 the column; the English pattern has the same
    // shape.
    const QRegularExpression espanol(u"^(.*) \\(línea (\\d+), columna (\\d+)\\)$"_s);
    const QRegularExpression ingles(u"^(.*) \\(line (\\d+), column (\\d+)\\)$"_s);
    const auto comprobar = [](const QRegularExpression& re, const QString& error, const char* texto, int linea) {
        const auto m = re.match(error);
        ASSERT_TRUE(m.hasMatch()) << error.toStdString();
        EXPECT_EQ(m.captured(1), QString::fromUtf8(texto));
        EXPECT_EQ(m.captured(2).toInt(), linea) << error.toStdString();
        EXPECT_GE(m.captured(3).toInt(), 0); // the end of the text is column 0
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const LecturaXML r = LeerTextoXML(QByteArray(c.texto));
        ASSERT_FALSE(r.Correcta());
        comprobar(espanol, r.Error, c.espanol, c.linea);
    }

    // With the English file the program ships.
    FijarCarpetaPrograma(QStringLiteral(ZEPHALIN_DATOS));
    FijarIdiomaActual(QStringLiteral("English"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        comprobar(ingles, LeerTextoXML(QByteArray(c.texto)).Error, c.ingles, c.linea);
    }
    FijarIdiomaActual(QString());
    FijarCarpetaPrograma(QString());
}
