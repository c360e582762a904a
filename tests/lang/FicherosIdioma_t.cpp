// The language files shipped beside the program (data/Spanish.lng and
// data/English.lng) against the code that reads them:
// - both files are clean INI text in Windows-1252, every value at most 149
//   characters, a value with an edge blank written in quotes;
// - both hold the same sections and keys;
// - an empty value is allowed: the reader then keeps the built-in text;
// - every message key the code looks up, and every key of every window's
//   caption table, has an entry (so a new message or window cannot ship
//   without its texts);
// - translating each existing window with Spanish.lng leaves its built-in
//   texts exactly as they are, and English.lng gives every caption entry a
//   text.
#include "VentanasTraducibles.h"
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "lang/LectorINI.h"
#include "lang/Windows1252.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraducirFormulario.h"

#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString DATOS = QStringLiteral(ZEPHALIN_DATOS);
const QString FUENTES = QStringLiteral(ZEPHALIN_FUENTES);

// Message keys the Spanish file leaves out on purpose, so the program shows
// its own Spanish text: two call sites pass different texts under one key
// (a file value would replace both), or the text is longer than the 149
// characters a file value may have. The other languages translate them.
const QSet<QString> SOLO_TRADUCIDAS = {
    QStringLiteral("FPRINCIPAL0002"),
    QStringLiteral("FPRINCIPAL0010"),
    QStringLiteral("FPRINCIPAL0087"),
};

struct Valor {
    int linea = 0;
    QString clave;     // as written
    QString crudo;     // the text after '='
    QString texto;     // what the reader returns (quotes removed)
};

struct Listado {
    QStringList fallos;
    QStringList secciones; // as written, in file order
    std::map<QString, std::map<QString, Valor>> valores; // case-folded section -> case-folded key
};

QString Plegar(const QString& s) { return s.toCaseFolded(); }

QString QuitarComillas(const QString& s)
{
    if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front()) return s.mid(1, s.size() - 2);
    return s;
}

// A strict reading of a shipped file: what the reader tolerates (stray lines,
// duplicate keys, blanks it would lose) is a fault in a file we ship.
Listado Listar(const QString& ruta)
{
    Listado l;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        l.fallos << QStringLiteral("cannot open ") + ruta;
        return l;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) l.fallos << QStringLiteral("UTF-8 byte-order mark: the file must be Windows-1252");
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0 || (b < 0x20 && b != '\r' && b != '\n' && b != '\t'))
            l.fallos << QStringLiteral("byte 0x%1 at offset %2 is no Windows-1252 text").arg(b, 2, 16, QLatin1Char('0')).arg(i);
    }
    // A run of UTF-8 (an accent saved in the wrong code page) reads as "Ã".
    const QString texto = DecodificarWindows1252(bytes);
    if (texto.contains(QStringLiteral("\u00C3"))) l.fallos << QStringLiteral("text looks UTF-8 encoded (\u00C3 found)");

    QString seccion;
    const QStringList lineas = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (int n = 0; n < lineas.size(); ++n) {
        const QString& linea = lineas[n];
        const QString limpia = linea.trimmed();
        const QString donde = QStringLiteral("line %1: ").arg(n + 1);
        if (limpia.isEmpty() || limpia.startsWith(u';') || limpia.startsWith(u'#')) continue;
        if (limpia.startsWith(u'[')) {
            if (!limpia.endsWith(u']')) l.fallos << donde + QStringLiteral("unclosed section name");
            seccion = limpia.mid(1, limpia.size() - 2).trimmed();
            if (l.valores.count(Plegar(seccion))) l.fallos << donde + QStringLiteral("section repeated: ") + seccion;
            l.secciones << seccion;
            l.valores[Plegar(seccion)];
            continue;
        }
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0) {
            l.fallos << donde + QStringLiteral("line without '=': ") + linea;
            continue;
        }
        if (seccion.isEmpty()) {
            l.fallos << donde + QStringLiteral("key before any section");
            continue;
        }
        Valor v;
        v.linea = n + 1;
        v.clave = linea.left(igual);
        v.crudo = linea.mid(igual + 1);
        v.texto = QuitarComillas(v.crudo.trimmed());
        if (v.clave != v.clave.trimmed() || v.clave.isEmpty()) l.fallos << donde + QStringLiteral("blank around the key name");
        if (v.crudo != v.crudo.trimmed())
            l.fallos << donde + v.clave + QStringLiteral(": a blank at the edge of a value is lost unless the value is quoted");
        if (v.texto.size() > MAX_CARACTERES_INI)
            l.fallos << donde + v.clave + QStringLiteral(": %1 characters, only 149 are read").arg(v.texto.size());
        auto& claves = l.valores[Plegar(seccion)];
        if (claves.count(Plegar(v.clave))) l.fallos << donde + QStringLiteral("key repeated: ") + v.clave;
        claves.emplace(Plegar(v.clave), v);
    }
    return l;
}

QString Ruta(const char* idioma) { return DATOS + u'/' + QLatin1String(idioma) + QStringLiteral(".lng"); }

std::string S(const QString& s) { return s.toStdString(); }

// Every source file of the program, read once.
const QMap<QString, QString>& Fuentes()
{
    static const QMap<QString, QString> fuentes = [] {
        QMap<QString, QString> m;
        QDirIterator it(FUENTES, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            QFile f(ruta);
            if (f.open(QIODevice::ReadOnly)) m.insert(ruta.mid(FUENTES.size() + 1), QString::fromUtf8(f.readAll()));
        }
        return m;
    }();
    return fuentes;
}

QSet<QString> ClavesMensajes()
{
    QSet<QString> claves;
    static const QRegularExpression re(QStringLiteral("\"(F[A-Z]+\\d{4})\""));
    for (const QString& texto : Fuentes()) {
        auto it = re.globalMatch(texto);
        while (it.hasNext()) claves.insert(it.next().captured(1));
    }
    return claves;
}

// The Spanish text each call site passes with a message key: the string
// literal right beside the key in the same argument list or table row
// (Mensaje("FPRINCIPAL0001", "AVISO ..."), tx("SOLO ...", "FPRINCIPAL0013"),
// {"SUMAS", "FPRINCIPAL0069", "Filtrando ... Sumas"}). Keys used without a
// literal beside them (built at run time) have no entry.
std::map<QString, QSet<QString>> TextosMensajes()
{
    std::map<QString, QSet<QString>> textos;
    static const QRegularExpression literal(QStringLiteral("'(?:[^'\\\\\\n]|\\\\.)*'|(?:u8|u|L)?\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression separacion(QStringLiteral(
        "^(?:_s)?\\s*\\)?\\s*,\\s*(?:QStringLiteral\\s*\\(|QString::fromUtf8\\s*\\(|QLatin1String\\s*\\()?\\s*$"));
    static const QRegularExpression clave(QStringLiteral("^F[A-Z]+\\d{4}$"));
    struct Trozo {
        qsizetype inicio, fin;
        QString texto;
    };
    for (const QString& fuente : Fuentes()) {
        std::vector<Trozo> trozos;
        auto it = literal.globalMatch(fuente);
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.captured(0).startsWith(u'\'')) continue; // a character literal such as '"'
            QString texto = m.captured(1);
            texto.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            // Adjacent literals are one text.
            if (!trozos.empty() && fuente.mid(trozos.back().fin, m.capturedStart() - trozos.back().fin).trimmed().isEmpty()) {
                trozos.back().fin = m.capturedEnd();
                trozos.back().texto += texto;
            } else {
                trozos.push_back({m.capturedStart(), m.capturedEnd(), texto});
            }
        }
        const auto junto = [&](const Trozo& a, const Trozo& b) {
            return separacion.match(fuente.mid(a.fin, b.inicio - a.fin)).hasMatch();
        };
        for (size_t i = 0; i < trozos.size(); ++i) {
            if (!clave.match(trozos[i].texto).hasMatch()) continue;
            const Trozo* texto = nullptr;
            if (i + 1 < trozos.size() && junto(trozos[i], trozos[i + 1]))
                texto = &trozos[i + 1];
            else if (i > 0 && junto(trozos[i - 1], trozos[i]))
                texto = &trozos[i - 1];
            if (texto && !clave.match(texto->texto).hasMatch()) textos[trozos[i].texto].insert(texto->texto);
        }
    }
    return textos;
}

struct Entrada {
    QString control, clave;
    bool todos = false;
};

// The caption tables as the windows pass them: each source file that
// translates a window names one section, and its table entries are
// {"control", "Key.caption"} or {"control", "Key.ToolTipText", true}.
std::map<QString, std::vector<Entrada>> TablasCaptions(QStringList* fallos)
{
    std::map<QString, std::vector<Entrada>> tablas;
    static const QRegularExpression llamada(QStringLiteral("TraducirFormulario\\s*\\("));
    static const QRegularExpression seccion(
        QStringLiteral("TraducirFormulario\\s*\\(\\s*this\\s*,\\s*QStringLiteral\\(\\s*\"(F[A-Z0-9]+)\"\\s*\\)"));
    static const QRegularExpression entrada(
        QStringLiteral("\\{\\s*\"(\\w*)\"\\s*,\\s*\"(\\w+\\.(?:caption|tooltiptext))\"\\s*(,\\s*true\\s*)?\\}"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = Fuentes().cbegin(); it != Fuentes().cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("ui/TraducirFormulario"))) continue;
        if (!it.value().contains(llamada)) continue;
        QStringList nombres;
        auto s = seccion.globalMatch(it.value());
        while (s.hasNext()) nombres << s.next().captured(1);
        nombres.removeDuplicates();
        if (nombres.size() != 1) {
            fallos->append(it.key() + QStringLiteral(": cannot tell which section its caption table reads"));
            continue;
        }
        auto e = entrada.globalMatch(it.value());
        while (e.hasNext()) {
            const auto m = e.next();
            tablas[nombres[0]].push_back({m.captured(1), m.captured(2), !m.captured(3).isEmpty()});
        }
    }
    return tablas;
}

TEST(FicherosIdioma, SonTextoINILimpio)
{
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        const Listado l = Listar(Ruta(idioma));
        for (const QString& f : l.fallos) ADD_FAILURE() << S(f);
        EXPECT_TRUE(l.valores.count(QStringLiteral("errores")));

        // The program's own reader returns what the file says.
        const auto fichero = CargarFicheroINI(Ruta(idioma));
        ASSERT_NE(fichero, nullptr);
        for (const QString& seccion : l.secciones)
            for (const auto& [clave, v] : l.valores.at(Plegar(seccion)))
                EXPECT_EQ(S(ValorINI(fichero.get(), seccion, v.clave, QStringLiteral("?"))),
                          v.texto.isEmpty() ? std::string("?") : S(v.texto)) // empty: the default stays
                    << "[" << S(seccion) << "] " << S(v.clave);
    }
}

TEST(FicherosIdioma, TienenLasMismasClaves)
{
    const Listado es = Listar(Ruta("Spanish"));
    const Listado en = Listar(Ruta("English"));
    EXPECT_EQ(es.secciones, en.secciones);
    for (const auto& [seccion, claves] : es.valores)
        for (const auto& [clave, v] : claves)
            if (!en.valores.count(seccion) || !en.valores.at(seccion).count(clave))
                ADD_FAILURE() << "English.lng lacks [" << S(seccion) << "] " << S(v.clave);
    for (const auto& [seccion, claves] : en.valores)
        for (const auto& [clave, v] : claves) {
            const bool enEspanol = es.valores.count(seccion) && es.valores.at(seccion).count(clave);
            const bool omitida = seccion == QStringLiteral("errores") && SOLO_TRADUCIDAS.contains(v.clave);
            if (enEspanol == omitida)
                ADD_FAILURE() << "[" << S(seccion) << "] " << S(v.clave)
                              << (omitida ? " must stay out of Spanish.lng" : " is missing from Spanish.lng");
        }
}

TEST(FicherosIdioma, CubrenCadaMensajeDelCodigo)
{
    const QSet<QString> claves = ClavesMensajes();
    ASSERT_GT(claves.size(), 50); // the sources were found
    const Listado es = Listar(Ruta("Spanish"));
    const Listado en = Listar(Ruta("English"));
    const auto tiene = [](const Listado& l, const QString& clave) {
        return l.valores.count(QStringLiteral("errores")) && l.valores.at(QStringLiteral("errores")).count(Plegar(clave));
    };
    for (const QString& clave : claves) {
        EXPECT_TRUE(tiene(en, clave)) << "English.lng lacks message " << S(clave);
        if (!SOLO_TRADUCIDAS.contains(clave)) {
            EXPECT_TRUE(tiene(es, clave)) << "Spanish.lng lacks message " << S(clave);
        }
    }
}

// Spanish.lng must read exactly as the program: each message its Spanish
// text, edge blanks included. A key left out of it must really need that
// (two texts under one key, or a text over 149 characters).
TEST(FicherosIdioma, ElEspanolEsElTextoDelCodigo)
{
    const auto textos = TextosMensajes();
    ASSERT_GT(textos.size(), 50u);
    EXPECT_EQ(textos.at(QStringLiteral("FPRINCIPAL0013")), QSet<QString>{QStringLiteral("SOLO SE PUEDEN IMPORTAR ")});
    EXPECT_EQ(textos.at(QStringLiteral("FPRINCIPAL0069")), QSet<QString>{QStringLiteral("Filtrando ... Sumas")});
    const Listado es = Listar(Ruta("Spanish"));
    const auto& errores = es.valores.at(QStringLiteral("errores"));
    for (const auto& [clave, conjunto] : textos) {
        const QStringList lista(conjunto.begin(), conjunto.end());
        const bool largo = std::any_of(lista.begin(), lista.end(), [](const QString& t) { return t.size() > MAX_CARACTERES_INI; });
        if (SOLO_TRADUCIDAS.contains(clave)) {
            EXPECT_TRUE(lista.size() > 1 || largo) << S(clave) << " has one short text and belongs in Spanish.lng";
            continue;
        }
        EXPECT_EQ(lista.size(), 1) << S(clave) << " has several built-in texts: " << S(lista.join(QStringLiteral(" | ")));
        const auto v = errores.find(Plegar(clave));
        if (v == errores.end()) continue; // reported by CubrenCadaMensajeDelCodigo
        EXPECT_TRUE(conjunto.contains(v->second.texto))
            << S(clave) << ": Spanish.lng reads '" << S(v->second.texto) << "', the code '" << S(lista.join(QStringLiteral(" | "))) << "'";
    }
}

TEST(FicherosIdioma, CubrenCadaTablaDeCaptions)
{
    QStringList fallos;
    const auto tablas = TablasCaptions(&fallos);
    for (const QString& f : fallos) ADD_FAILURE() << S(f);
    ASSERT_GE(tablas.size(), 7u); // the windows were found
    for (const char* idioma : {"Spanish", "English"}) {
        const Listado l = Listar(Ruta(idioma));
        for (const auto& [seccion, entradas] : tablas)
            for (const Entrada& e : entradas)
                if (!l.valores.count(Plegar(seccion)) || !l.valores.at(Plegar(seccion)).count(Plegar(e.clave)))
                    ADD_FAILURE() << idioma << ".lng lacks [" << S(seccion) << "] " << S(e.clave);
    }
}

// ---- The windows that exist, translated through their own tables ----

const char* Propiedad(QObject* o, QWidget* ventana, const QString& clave)
{
    if (clave.endsWith(QStringLiteral(".tooltiptext"), Qt::CaseInsensitive)) return "toolTip";
    if (o == ventana) return "windowTitle";
    if (qobject_cast<QMenu*>(o) || qobject_cast<QGroupBox*>(o)) return "title";
    return "text";
}

// The targets of one entry, found the way the translation finds them.
std::vector<QObject*> Objetivos(QWidget* ventana, const Entrada& e)
{
    if (e.control.isEmpty()) return {ventana};
    std::map<int, QObject*> elementos;
    for (QObject* o : ventana->findChildren<QObject*>()) {
        const QString nombre = o->objectName().toCaseFolded();
        const QString control = e.control.toCaseFolded();
        if (!e.todos) {
            if (nombre == control) return {o};
            continue;
        }
        static const QRegularExpression digitos(QStringLiteral("^\\d{1,4}$"));
        if (nombre.startsWith(control) && digitos.match(nombre.mid(control.size())).hasMatch())
            elementos.emplace(nombre.mid(control.size()).toInt(), o);
    }
    std::vector<QObject*> v;
    for (const auto& [i, o] : elementos) v.push_back(o);
    return v;
}

class VentanasTraducidas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        QStringList fallos;
        tablas_ = TablasCaptions(&fallos);
    }
    void TearDown() override
    {
        FijarCarpetaPrograma(QString());
        ServicioMensajes::Limpiar();
    }

    // Builds the window with its built-in texts (no language file in its
    // folder), then applies `idioma` through the window's own table and calls
    // `comprobar` for every target with its text before and after.
    void Traducir(const char* idioma,
                  const std::function<void(const QString& seccion, const Entrada&, const QString& antes, const QString& despues)>& comprobar)
    {
        for (const auto& [seccion, fabrica] : zephalin::pruebas::VentanasTraducibles()) {
            SCOPED_TRACE(S(seccion));
            ASSERT_TRUE(tablas_.count(seccion)) << "no caption table names section " << S(seccion);
            QTemporaryDir vacia;
            FijarCarpetaPrograma(vacia.path());
            auto estado = std::make_unique<zephalin::EstadoTrabajo>();
            std::unique_ptr<QWidget> ventana = fabrica(*estado, QString());
            const std::vector<Entrada>& tabla = tablas_.at(seccion);

            std::vector<std::vector<QString>> antes;
            for (const Entrada& e : tabla) {
                antes.emplace_back();
                const auto objetivos = Objetivos(ventana.get(), e);
                EXPECT_FALSE(objetivos.empty()) << "no control " << S(e.control) << " for " << S(e.clave);
                for (QObject* o : objetivos)
                    antes.back().push_back(o->property(Propiedad(o, ventana.get(), e.clave)).toString());
            }
            FijarCarpetaPrograma(DATOS);
            std::vector<EntradaTraduccion> entradas;
            std::vector<QByteArray> guardadas;
            for (const Entrada& e : tabla) {
                guardadas.push_back(e.control.toLatin1());
                guardadas.push_back(e.clave.toLatin1());
            }
            for (size_t i = 0; i < tabla.size(); ++i)
                entradas.push_back({guardadas[2 * i].constData(), guardadas[2 * i + 1].constData(), tabla[i].todos});
            ASSERT_TRUE(TraducirFormulario(ventana.get(), seccion, QLatin1String(idioma), entradas));
            for (size_t i = 0; i < tabla.size(); ++i) {
                const auto objetivos = Objetivos(ventana.get(), tabla[i]);
                for (size_t j = 0; j < objetivos.size() && j < antes[i].size(); ++j)
                    comprobar(seccion, tabla[i], antes[i][j],
                              objetivos[j]->property(Propiedad(objetivos[j], ventana.get(), tabla[i].clave)).toString());
            }
        }
    }

    std::map<QString, std::vector<Entrada>> tablas_;
};

TEST_F(VentanasTraducidas, EnEspanolQuedanComoSeConstruyen)
{
    Traducir("Spanish", [](const QString& seccion, const Entrada& e, const QString& antesCargar, const QString& despues) {
        // The group-type buttons of the filter list, and the captions of the
        // group windows, get their groups in use, " (n/max)", after the
        // translation.
        static const QRegularExpression grupos(QStringLiteral(" \\(\\d+/\\d+\\)$"));
        QString antes = antesCargar;
        if (seccion == QStringLiteral("FFILTROS") || e.control.isEmpty()) antes.remove(grupos);
        // The save options write "Separación " and the extras' name after
        // their translation.
        if (seccion == QStringLiteral("FOPCIONESGUARDAR") && e.clave == QStringLiteral("EtqEstrellas.caption")) return;
        EXPECT_EQ(S(despues), S(antes)) << "[" << S(seccion) << "] " << S(e.clave) << " (" << S(e.control)
                                        << "): Spanish.lng should read " << S(e.clave) << "=" << S(antes);
    });
}

TEST_F(VentanasTraducidas, EnInglesCadaEntradaTieneTexto)
{
    const Listado en = Listar(Ruta("English"));
    Traducir("English", [&en](const QString& seccion, const Entrada& e, const QString& antes, const QString& despues) {
        const auto& claves = en.valores.at(Plegar(seccion));
        ASSERT_TRUE(claves.count(Plegar(e.clave))) << S(e.clave);
        EXPECT_EQ(S(despues), S(claves.at(Plegar(e.clave)).texto)) << "[" << S(seccion) << "] " << S(e.clave);
        // A caption keeps its keyboard shortcut marker when it had one.
        if (!e.clave.endsWith(QStringLiteral(".tooltiptext"), Qt::CaseInsensitive)) {
            EXPECT_EQ(antes.contains(u'&'), despues.contains(u'&')) << "[" << S(seccion) << "] " << S(e.clave);
        }
    });
}

} // namespace
