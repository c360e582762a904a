// Every window with English chosen in the main window shows no Spanish text.
//
// Each window is opened twice, as its command opens it, from a main window
// whose cboIdioma reads "Spanish" and from one that reads "English", with the
// shipped language files in the program's folder. Every text of the window
// (title, labels, buttons, group boxes, list and combo entries, menus,
// read-only boxes; shown or hidden, since panels appear later) is paired
// with the same control's text in Spanish: a text that reads the same in
// both is still the Spanish one, unless its words are the same in both
// languages (numbers, game names, "OK", ...).
//
// The registry of openers below must name every window class of the
// program but those kept in Spanish on purpose, so a new window cannot
// ship untranslated unnoticed.
#include "core/EstadoTrabajo.h"
#include "core/TiposJuego.h"
#include "basefile/frmOpcionesGuardar.h"
#include "evaluation/VistaPrincipal.h"
#include "evaluation/frmAnalisis.h"
#include "evaluation/frmEscrutarSimple.h"
#include "evaluation/frmGarantiasSobreSISTEMA.h"
#include "evaluation/frmGarantiasTOTAL.h"
#include "evaluation/frmMultiEscrutinio.h"
#include "evaluation/frmOpcionesGuardarGarantias.h"
#include "filters/frmAciertos.h"
#include "filters/frmFiltroALTOSBAJOS.h"
#include "filters/frmFiltroCOLINDANTES.h"
#include "filters/frmFiltroDECENAS.h"
#include "filters/frmFiltroDISTANCIAS.h"
#include "filters/frmFiltroGRUPOS.h"
#include "filters/frmFiltroHOMOLOGOS.h"
#include "filters/frmFiltroPARESIMPARES.h"
#include "filters/frmFiltroSEGUIDOS.h"
#include "filters/frmFiltroSUMAS.h"
#include "filters/frmFiltroSUMASPORTRIOS.h"
#include "filters/frmFiltroTERMINACIONES.h"
#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "filters/groups/frmFiltroGRUPOSENTRELIMITES.h"
#include "filters/groups/frmFiltroGRURELACIONADOS.h"
#include "filters/groups/frmFiltroPOSICIONES.h"
#include "filters/groups/frmFiltroVALORACIONES.h"
#include "io/CarpetaPrograma.h"
#include "printing/frmImprimirInformePDF.h"
#include "reduction/frmReduccion.h"
#include "reduction/frmReductorIndependiente.h"
#include "reduction/frmReductorTsiM.h"
#include "reduction/frmVentanaProceso.h"
#include "tools/frmAlgebra.h"
#include "tools/frmCoeficienteRentabilidad.h"
#include "tools/frmFraccionador.h"
#include "tools/frmGeneradorApuestasNumeros.h"
#include "tools/frmGeneradorApuestasXPorcentaje.h"
#include "tools/frmSistemasPropios.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"
#include "ui/main/frmAcercaDe.h"
#include "ui/main/frmComprobarVersion.h"
#include "ui/main/frmPrincipal.h"

#include "AbridoresVentanas.h"
#include "VentanaQuieta.h"
#include "InformesYDialogos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace zephalin;
using zephalin::pruebas::Abierta;
using zephalin::pruebas::Ruta;

namespace {

const pruebas::Abridores& Abridores() { return pruebas::AbridoresTraducidas(); }

const QString DATOS = QStringLiteral(ZEPHALIN_DATOS);
const QString FUENTES = QStringLiteral(ZEPHALIN_FUENTES);

const QSet<QString>& SIEMPRE_EN_ESPANOL = pruebas::VentanasSiempreEnEspanol();

// Words that read the same in English (compared without regard to case):
// names, abbreviations, and Spanish words English spells alike.
const QSet<QString> PALABRAS_COMUNES = {
    QStringLiteral("ok"),      QStringLiteral("pdf"),     QStringLiteral("qr"),      QStringLiteral("xml"),
    QStringLiteral("ascii"),   QStringLiteral("asd"),     QStringLiteral("json"),    QStringLiteral("txt"),
    QStringLiteral("zephalin"), QStringLiteral("web"),    QStringLiteral("twitter"), QStringLiteral("total"),
    QStringLiteral("fast"),    QStringLiteral("optimus"), QStringLiteral("min"),     QStringLiteral("max"),
    QStringLiteral("int"),     QStringLiteral("ic"),      QStringLiteral("sec"),     QStringLiteral("nn"),
    QStringLiteral("base"),    QStringLiteral("sector"),  QStringLiteral("stop"),    QStringLiteral("or"),
    QStringLiteral("error"),   QStringLiteral("mb"),      QStringLiteral("lng"),
    // The language list names the language files.
    QStringLiteral("spanish"), QStringLiteral("english"), QStringLiteral("german"),  QStringLiteral("italian"),
    QStringLiteral("french"),  QStringLiteral("custom"),
};

// Texts that are no captions, by window and the place of the control.
struct Excepcion {
    const char* ventana;
    const char* donde; // the control, or a panel holding the controls
};
const Excepcion NO_SON_CAPTIONS[] = {
    // The base's file name: an unsaved base is written as "Sin guardar.xml".
    {"frmPrincipal", "centralPrincipal/picBase/txtFicheroBASE"},
    // The preview of the printed page: the report prints in Spanish.
    {"frmImprimirInformePDF", "picContenedor/picPagina/"},
    // "Separación " before the extras' name is kept as the window always
    // wrote it, after its translation.
    {"frmOpcionesGuardar", "lblEtqEstrellas"},
};

bool NoEsCaption(const QString& ventana, const QString& donde)
{
    for (const Excepcion& e : NO_SON_CAPTIONS) {
        const QString lugar = QString::fromLatin1(e.donde);
        if (ventana == QLatin1String(e.ventana) && (donde == lugar || (lugar.endsWith(u'/') && donde.startsWith(lugar))))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- texts

// "&Volver" reads "Volver"; "&&" stays one "&"; blanks are folded.
QString Normalizar(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t.simplified();
}

QString Llano(const QLabel* l)
{
    if (l->textFormat() == Qt::PlainText || (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())))
        return l->text();
    QTextDocument d;
    d.setHtml(l->text());
    return d.toPlainText();
}

using Textos = QMap<QString, QString>; // where -> text

void Anotar(Textos& t, const QString& donde, const QString& texto)
{
    const QString n = Normalizar(texto);
    if (!n.isEmpty()) t.insert(donde, n);
}

Textos Recoger(QWidget* ventana)
{
    Textos t;
    Anotar(t, QStringLiteral("(title)"), ventana->windowTitle());
    for (QObject* o : ventana->findChildren<QObject*>()) {
        const QString donde = Ruta(o, ventana);
        if (auto* l = qobject_cast<QLabel*>(o)) {
            Anotar(t, donde, Llano(l));
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            Anotar(t, donde, b->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            Anotar(t, donde, g->title());
        } else if (auto* c = qobject_cast<QComboBox*>(o)) {
            for (int i = 0; i < c->count(); ++i) Anotar(t, donde + QStringLiteral("[%1]").arg(i), c->itemText(i));
        } else if (auto* lw = qobject_cast<QListWidget*>(o)) {
            for (int i = 0; i < lw->count(); ++i) Anotar(t, donde + QStringLiteral("[%1]").arg(i), lw->item(i)->text());
        } else if (auto* tb = qobject_cast<QTabBar*>(o)) {
            for (int i = 0; i < tb->count(); ++i) Anotar(t, donde + QStringLiteral("[%1]").arg(i), tb->tabText(i));
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            Anotar(t, donde, m->title());
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (!a->isSeparator()) Anotar(t, donde, a->text());
        } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
            if (e->isReadOnly()) Anotar(t, donde, e->text());
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(o)) {
            if (p->isReadOnly()) Anotar(t, donde, p->toPlainText());
        }
    }
    return t;
}

// Texts the language files keep alike in both languages (a key whose
// English value is its Spanish value).
QSet<QString> IgualesEnLosFicheros()
{
    const auto leer = [](const QString& idioma) {
        QMap<QString, QString> valores; // "section/key" -> text
        QFile f(DATOS + u'/' + idioma + QStringLiteral(".lng"));
        if (!f.open(QIODevice::ReadOnly)) return valores;
        QString seccion;
        for (const QByteArray& bruta : f.readAll().split('\n')) {
            const QString linea = QString::fromLatin1(bruta).trimmed();
            if (linea.startsWith(u'[')) {
                seccion = linea.toUpper();
            } else if (const qsizetype igual = linea.indexOf(u'='); igual > 0) {
                QString v = linea.mid(igual + 1).trimmed();
                if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"') v = v.mid(1, v.size() - 2);
                valores.insert(seccion + u'/' + linea.left(igual).toUpper(), Normalizar(v));
            }
        }
        return valores;
    };
    const auto es = leer(QStringLiteral("Spanish"));
    const auto en = leer(QStringLiteral("English"));
    QSet<QString> iguales;
    for (auto it = es.cbegin(); it != es.cend(); ++it)
        if (!it.value().isEmpty() && en.value(it.key()) == it.value()) iguales.insert(it.value());
    return iguales;
}

// True when `texto` can read the same in both languages: no word of two
// letters or more outside the common words, a game's own name, an address,
// or a text both language files give alike.
bool IgualEnAmbos(const QString& texto, const QSet<QString>& iguales)
{
    if (iguales.contains(texto) || texto.contains(QStringLiteral("://"))) return true;
    for (const TipoJuegoIncorporado& t : TiposJuegoIncorporados())
        if (texto == QString::fromUtf8(t.Texto.data(), static_cast<qsizetype>(t.Texto.size()))) return true;
    static const QRegularExpression palabra(QStringLiteral("\\p{L}{2,}"));
    auto it = palabra.globalMatch(texto);
    while (it.hasNext())
        if (!PALABRAS_COMUNES.contains(it.next().captured(0).toLower())) return false;
    return true;
}

// Every window class the sources declare.
QSet<QString> ClasesVentana()
{
    QSet<QString> clases;
    static const QRegularExpression clase(QStringLiteral("\\bclass\\s+(frm\\w+)\\s*(?:final\\s*)?:\\s*public\\b"));
    QDirIterator it(FUENTES, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        auto m = clase.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) clases.insert(m.next().captured(1));
    }
    return clases;
}

std::string S(const QString& s) { return s.toStdString(); }

class VentanasEnIngles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(entorno_.Listo()); }

    // The texts of every registered window opened from a main window in
    // `idioma`, in the order of the openers.
    std::vector<Textos> Abrir(const QString& idioma)
    {
        std::vector<Textos> porVentana;
        auto estado = std::make_unique<EstadoTrabajo>();
        frmPrincipal principal(*estado);
        principal.show();
        EXPECT_TRUE(principal.SeleccionarEntradaTexto(principal.cboIdioma, idioma));
        for (const auto& [clase, abrir] : Abridores()) {
            Abierta a = abrir(principal, *estado);
            EXPECT_EQ(S(a.ventana->objectName()), S(clase)) << "the opener of " << S(clase) << " opens another window";
            a.ventana->show();
            QApplication::processEvents();
            porVentana.push_back(Recoger(a.ventana));
            a.ventana->hide();
            a.duena.reset();
            QApplication::processEvents();
        }
        return porVentana;
    }

    pruebas::EntornoVentanas entorno_{DATOS};
};

} // namespace

TEST_F(VentanasEnIngles, CadaVentanaTraducibleTieneAbridor)
{
    QSet<QString> registradas;
    for (const auto& [clase, abrir] : Abridores()) registradas.insert(clase);
    const QSet<QString> clases = ClasesVentana();
    EXPECT_GE(clases.size(), 40);
    for (const QString& c : clases)
        EXPECT_TRUE(registradas.contains(c) || SIEMPRE_EN_ESPANOL.contains(c))
            << "window class " << S(c) << " has no opener here: add it to Abridores()";
    for (const QString& c : registradas + SIEMPRE_EN_ESPANOL)
        EXPECT_TRUE(clases.contains(c)) << S(c) << " is no window class of the sources";
    EXPECT_TRUE((registradas & SIEMPRE_EN_ESPANOL).isEmpty());
}

TEST_F(VentanasEnIngles, NingunTextoQuedaEnEspanol)
{
    const auto espanol = Abrir(QStringLiteral("Spanish"));
    const auto ingles = Abrir(QStringLiteral("English"));
    const QSet<QString> iguales = IgualesEnLosFicheros();
    int comparados = 0;
    ASSERT_EQ(espanol.size(), Abridores().size());
    ASSERT_EQ(ingles.size(), Abridores().size());
    for (std::size_t i = 0; i < ingles.size(); ++i) {
        const QString& clase = Abridores()[i].first;
        const Textos& textos = ingles[i];
        const Textos& es = espanol[i];
        EXPECT_FALSE(textos.isEmpty()) << S(clase);
        for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
            const auto enEspanol = es.constFind(it.key());
            if (enEspanol == es.cend()) continue;
            ++comparados;
            if (it.value() == enEspanol.value() && !IgualEnAmbos(it.value(), iguales) && !NoEsCaption(clase, it.key()))
                ADD_FAILURE() << S(clase) << " " << S(it.key()) << ": \"" << S(it.value()) << "\" is still Spanish";
        }
    }
    EXPECT_GT(comparados, 1000);
}

// ---------------------------------------------------------------- reports and file dialogs

namespace {

// The texts of every case, run from a main window in `idioma`.
std::vector<QStringList> Correr(const std::vector<CasoSalida>& casos, const QString& idioma)
{
    std::vector<QStringList> salidas;
    auto estado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*estado);
    principal.show();
    EXPECT_TRUE(principal.SeleccionarEntradaTexto(principal.cboIdioma, idioma));
    for (const CasoSalida& caso : casos) {
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        ServicioEscritorio::Limpiar();
        salidas.push_back(caso.correr(principal));
        EXPECT_FALSE(salidas.back().isEmpty()) << S(caso.nombre) << " in " << S(idioma) << " wrote or asked nothing: "
                                               << S(ServicioMensajes::UltimoTexto());
        QApplication::processEvents();
    }
    return salidas;
}

// Pairs each text of each case in English with the same text in Spanish: one
// that reads the same is still Spanish, unless the system keeps it so.
void CompararCasos(const std::vector<CasoSalida>& casos)
{
    ServicioEscritorio::ModoPrueba(true);
    const auto espanol = Correr(casos, QStringLiteral("Spanish"));
    const auto ingles = Correr(casos, QStringLiteral("English"));
    const QSet<QString> iguales = IgualesEnLosFicheros();
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const CasoSalida& caso = casos[i];
        const QStringList& en = ingles[i];
        const QStringList& es = espanol[i];
        if (en.size() != es.size()) {
            ADD_FAILURE() << S(caso.nombre) << ": " << en.size() << " texts in English, " << es.size() << " in Spanish";
            continue;
        }
        for (qsizetype j = 0; j < en.size(); ++j) {
            const bool fijo = caso.fijos == TextosFijos::Todos;
            const QString ingl = Normalizar(en[j]);
            if (fijo)
                EXPECT_EQ(S(ingl), S(Normalizar(es[j]))) << S(caso.nombre) << " text " << j << ": the system keeps it";
            else if (ingl == Normalizar(es[j]) && !IgualEnAmbos(ingl, iguales))
                ADD_FAILURE() << S(caso.nombre) << " text " << j << ": \"" << S(ingl) << "\" is still Spanish";
        }
    }
    ServicioEscritorio::Limpiar();
}

} // namespace

// The reports a window writes for the text editor, and the summaries it
// fills, follow the language; the filter reports keep their fixed Spanish.
TEST_F(VentanasEnIngles, NingunInformeQuedaEnEspanol)
{
    CompararCasos(CasosInformes());
}

// Every file dialog of a translated window reads in its language, title and
// filters alike: none joins a Spanish file type to an English title.
TEST_F(VentanasEnIngles, NingunDialogoDeFicherosQuedaEnEspanol)
{
    CompararCasos(CasosDialogos());
}

// Messages the program adds, driven in both languages: no word of the Spanish
// text may stand in the English one (the paths they name left aside), so a
// Spanish piece inside an English message is caught too.
TEST_F(VentanasEnIngles, NingunMensajeAnadidoQuedaEnEspanol)
{
    const auto palabras = [](QString texto) {
        static const QRegularExpression ruta(QStringLiteral("[^\\s()]*/[^\\s()]*"));
        texto.replace(ruta, QStringLiteral(" "));
        static const QRegularExpression palabra(QStringLiteral("\\p{L}{2,}"));
        QSet<QString> p;
        auto it = palabra.globalMatch(texto);
        while (it.hasNext()) {
            const QString w = it.next().captured(0).toLower();
            if (!PALABRAS_COMUNES.contains(w)) p.insert(w);
        }
        return p;
    };
    const auto espanol = Correr(CasosMensajes(), QStringLiteral("Spanish"));
    const auto ingles = Correr(CasosMensajes(), QStringLiteral("English"));
    for (std::size_t i = 0; i < CasosMensajes().size(); ++i) {
        const QString nombre = CasosMensajes()[i].nombre;
        ASSERT_EQ(espanol[i].size(), 1) << S(nombre);
        ASSERT_EQ(ingles[i].size(), 1) << S(nombre);
        const QSet<QString> comunes = palabras(espanol[i].front()) & palabras(ingles[i].front());
        EXPECT_TRUE(comunes.isEmpty()) << S(nombre) << ": \"" << S(ingles[i].front()) << "\" keeps the Spanish words "
                                       << S(QStringList(comunes.cbegin(), comunes.cend()).join(u' '));
    }
}

// The windows kept in Spanish keep their messages Spanish, whole: a piece
// the program adds to one (what became of the file, say, or why the system
// would not save or read it) follows the window, not the language chosen.
TEST_F(VentanasEnIngles, LosMensajesDeLasVentanasEnEspanolNoMezclanIdiomas)
{
    CompararCasos(CasosMensajesFijos());
}

// ---------------------------------------------------------------- messages in the sources

namespace {

// A source file read for its messages: comments and character literals
// blanked, each string literal (adjacent ones joined, as the compiler joins
// them) replaced by the token "#n" indexing `literales`, so brackets can be
// matched on the text alone. Line ends are kept for the report.
struct Fuente {
    QString ruta; // under the sources' folder
    QString texto;
    QStringList literales;

    int Linea(qsizetype posicion) const { return static_cast<int>(texto.left(posicion).count(u'\n')) + 1; }
};

QChar Escapado(QChar c)
{
    switch (c.unicode()) {
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    default: return c;
    }
}

Fuente Preparar(const QString& ruta, const QString& codigo)
{
    Fuente f{ruta, {}, {}};
    QString& t = f.texto;
    const qsizetype n = codigo.size();
    qsizetype i = 0;
    bool pegar = false; // the literal being read joins the one before it
    while (i < n) {
        const QChar c = codigo[i];
        if (c == u'/' && i + 1 < n && codigo[i + 1] == u'/') {
            while (i < n && codigo[i] != u'\n') ++i;
            t += u' ';
        } else if (c == u'/' && i + 1 < n && codigo[i + 1] == u'*') {
            const qsizetype fin = codigo.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype hasta = fin < 0 ? n : fin + 2;
            t += u' ' + QString(codigo.mid(i, hasta - i).count(u'\n'), u'\n');
            i = hasta;
        } else if (c == u'\'') {
            // 1'000 is a number, u'x' a character.
            qsizetype b = i;
            while (b > 0 && (codigo[b - 1].isLetterOrNumber() || codigo[b - 1] == u'_' || codigo[b - 1] == u'\'')) --b;
            if (b < i && codigo[b].isDigit()) {
                t += c;
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && codigo[j] != u'\'') j += codigo[j] == u'\\' ? 2 : 1;
            i = j + 1;
            t += u' ';
        } else if (c == u'"') {
            QString valor;
            qsizetype j = i + 1;
            while (j < n && codigo[j] != u'"') {
                if (codigo[j] == u'\\' && j + 1 < n) {
                    valor += Escapado(codigo[j + 1]);
                    j += 2;
                } else {
                    valor += codigo[j++];
                }
            }
            i = j + 1;
            if (pegar) {
                f.literales.back() += valor;
            } else {
                f.literales.append(valor);
                t += QStringLiteral("\"#%1\"").arg(f.literales.size() - 1);
            }
            qsizetype k = i;
            while (k < n && codigo[k].isSpace()) ++k;
            qsizetype p = k;
            while (p < n && p - k < 2 && (codigo[p] == u'u' || codigo[p] == u'U' || codigo[p] == u'L' || codigo[p] == u'8')) ++p;
            pegar = p < n && codigo[p] == u'"';
            if (pegar) {
                t += QString(codigo.mid(i, k - i).count(u'\n'), u'\n');
                i = p;
            }
        } else {
            t += c;
            ++i;
        }
    }
    return f;
}

// The index of the bracket that closes the one at `abre`, or the end.
qsizetype Cierre(const QString& t, qsizetype abre)
{
    int nivel = 0;
    for (qsizetype i = abre; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++nivel;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--nivel == 0) return i;
        }
    }
    return t.size() - 1;
}

// The pieces of an argument or parameter list, split at its top-level commas.
QStringList Piezas(const QString& lista)
{
    QStringList piezas;
    int nivel = 0;
    qsizetype desde = 0;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        if (c == u'(' || c == u'[' || c == u'{' || c == u'<') {
            ++nivel;
        } else if (c == u')' || c == u']' || c == u'}' || c == u'>') {
            --nivel;
        } else if (c == u',' && nivel == 0) {
            piezas << lista.mid(desde, i - desde);
            desde = i + 1;
        }
    }
    piezas << lista.mid(desde);
    return piezas;
}

// Functions that show a text in a message box: for each name, the places of
// its arguments that end up in the box.
using Mostradores = QMap<QString, QSet<int>>;

struct Llamada {
    qsizetype inicio;          // where the name stands
    QStringList argumentos;    // the arguments shown, as written
};

// Every call in `t` of a function of `mostradores`, with the arguments it
// shows; definitions are not calls.
std::vector<Llamada> Llamadas(const QString& t, const Mostradores& mostradores)
{
    QStringList alternativas;
    for (auto it = mostradores.cbegin(); it != mostradores.cend(); ++it)
        alternativas << (it.key().contains(u':') ? QRegularExpression::escape(it.key())
                                                 : QStringLiteral("(?<![\\w:])") + QRegularExpression::escape(it.key()));
    const QRegularExpression llamada(QStringLiteral("(%1)\\s*\\(").arg(alternativas.join(u'|')));
    static const QRegularExpression definicion(QStringLiteral("^\\s*(?:const\\s*)?(?:override\\s*)?(?:noexcept\\s*)?(?:->[^{;]*)?\\{"));
    std::vector<Llamada> llamadas;
    auto it = llamada.globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype abre = m.capturedEnd() - 1;
        const qsizetype cierra = Cierre(t, abre);
        if (definicion.match(t.mid(cierra + 1, 80)).hasMatch()) continue;
        const QStringList piezas = Piezas(t.mid(abre + 1, cierra - abre - 1));
        Llamada l{m.capturedStart(), {}};
        for (int i : mostradores.value(m.captured(1)))
            if (i < piezas.size()) l.argumentos << piezas[i];
        llamadas.push_back(l);
    }
    return llamadas;
}

// The message service, then every function or lambda that hands one of its
// text parameters on to something that shows it, by name.
Mostradores QueMuestranMensajes(const std::vector<Fuente>& fuentes)
{
    Mostradores mostradores{{QStringLiteral("ServicioMensajes::Mostrar"), {1}}};
    static const QRegularExpression definicion(QStringLiteral(
        "(?:\\b(\\w+)\\s*\\(([^()]*)\\)\\s*(?:const\\s*)?(?:override\\s*)?(?:->\\s*[\\w:<>]+\\s*)?\\{)"
        "|(?:\\bauto\\s+(\\w+)\\s*=\\s*\\[[^\\]]*\\]\\s*\\(([^()]*)\\)\\s*(?:mutable\\s*)?(?:->\\s*[\\w:<>]+\\s*)?\\{)"));
    static const QRegularExpression texto(QStringLiteral("QString\\s*&?\\s*(\\w+)\\s*(?:=.*)?$"));
    static const QSet<QString> noSonFunciones{QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
                                              QStringLiteral("switch"), QStringLiteral("catch")};
    for (bool mas = true; mas;) {
        mas = false;
        for (const Fuente& f : fuentes) {
            auto it = definicion.globalMatch(f.texto);
            while (it.hasNext()) {
                const auto m = it.next();
                const bool lambda = m.captured(1).isEmpty();
                const QString nombre = m.captured(lambda ? 3 : 1);
                if (noSonFunciones.contains(nombre)) continue;
                const qsizetype abre = m.capturedEnd() - 1;
                const QString cuerpo = f.texto.mid(abre, Cierre(f.texto, abre) - abre + 1);
                const QStringList parametros = Piezas(m.captured(lambda ? 4 : 2));
                std::vector<Llamada> llamadas;
                for (int i = 0; i < parametros.size(); ++i) {
                    const auto p = texto.match(parametros[i].trimmed());
                    if (!p.hasMatch() || mostradores.value(nombre).contains(i)) continue;
                    if (llamadas.empty()) llamadas = Llamadas(cuerpo, mostradores);
                    const QRegularExpression uso(QStringLiteral("\\b%1\\b").arg(p.captured(1)));
                    for (const Llamada& l : llamadas)
                        if (uso.match(l.argumentos.join(u',')).hasMatch()) {
                            mostradores[nombre].insert(i);
                            mas = true;
                            break;
                        }
                }
            }
        }
    }
    return mostradores;
}

// Sources whose messages the system keeps in Spanish: the printing windows
// (the report preview, a translated window, aside), the prize calculator and
// its prizes file, the syndicates, the draw statistics, the author's card.
bool MensajesFijosEnEspanol(const QString& ruta)
{
    const QString nombre = QFileInfo(ruta).completeBaseName();
    if (ruta.startsWith(QStringLiteral("printing/"))) return nombre != QLatin1String("frmImprimirInformePDF");
    static const QSet<QString> otras{QStringLiteral("ConsultaSorteos"), QStringLiteral("FicheroPremios"),
                                     QStringLiteral("Penas"), QStringLiteral("ConfigImpresion"),
                                     QStringLiteral("EstadisticasSorteos")};
    return SIEMPRE_EN_ESPANOL.contains(nombre) || otras.contains(nombre);
}

// Texts the system shows as they stand in every language.
const QSet<QString> TEXTOS_FIJOS = {
    QStringLiteral("Debe importarlo de nuevo con la opción 'Desde fichero' si quiere que su Combinación parta de "
                   "dicho fichero."),
    QStringLiteral("Ha elegido la opción de Cargar Reintegros y el fichero no tiene reintegros en sus apuestas (Apuesta "),
    QStringLiteral("ERROR AL ABRIR EL FICHERO"), // the own systems' base file that does not parse
};

bool EsClave(const QString& t)
{
    static const QRegularExpression clave(QStringLiteral("^F[A-Z]+\\d{4}$"));
    return clave.match(t).hasMatch();
}

// A literal next to a key in the same call is the key's Spanish default.
bool JuntoAUnaClave(const Fuente& f, const QString& argumentos, qsizetype desde, qsizetype hasta)
{
    static const QRegularExpression despues(QStringLiteral(
        "^(?:_\\w+)?\\s*\\)?\\s*,\\s*(?:QStringLiteral\\(|QString::from\\w+\\(|QLatin1String\\(|u8?)?\"#(\\d+)\""));
    static const QRegularExpression antes(QStringLiteral(
        "\"#(\\d+)\"(?:_\\w+)?\\s*\\)?\\s*,\\s*(?:QStringLiteral\\(|QString::from\\w+\\(|u8?)?$"));
    const auto d = despues.match(argumentos.mid(hasta));
    if (d.hasMatch() && EsClave(f.literales.value(d.captured(1).toInt()))) return true;
    const auto a = antes.match(argumentos.left(desde));
    return a.hasMatch() && EsClave(f.literales.value(a.captured(1).toInt()));
}

} // namespace

// A message box's text written in the sources must come from the language
// files: a literal with Spanish words handed to the message service (or to a
// window's helper that shows it) without its key would stay Spanish in
// English. The windows the system keeps in Spanish, and the few texts it
// fixes, are left out.
TEST_F(VentanasEnIngles, NingunMensajeDelProgramaQuedaSinClave)
{
    std::vector<Fuente> fuentes;
    QDirIterator it(FUENTES, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        fuentes.push_back(Preparar(QDir(FUENTES).relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll())));
    }
    ASSERT_GT(fuentes.size(), 100u);
    const Mostradores mostradores = QueMuestranMensajes(fuentes);
    for (const char* n : {"MostrarErrorVentana", "Preguntar", "terminarConError"})
        EXPECT_TRUE(mostradores.contains(QLatin1String(n))) << n << " is not seen to show a message";

    static const QRegularExpression token(QStringLiteral("\"#(\\d+)\""));
    const QSet<QString> iguales = IgualesEnLosFicheros();
    int conClave = 0;
    for (const Fuente& f : fuentes) {
        if (MensajesFijosEnEspanol(f.ruta)) continue;
        for (const Llamada& l : Llamadas(f.texto, mostradores)) {
            const QString argumentos = l.argumentos.join(u',');
            auto t = token.globalMatch(argumentos);
            while (t.hasNext()) {
                const auto m = t.next();
                const QString literal = f.literales.value(m.captured(1).toInt());
                if (EsClave(literal)) {
                    ++conClave;
                    continue;
                }
                if (IgualEnAmbos(literal.simplified(), iguales) || TEXTOS_FIJOS.contains(literal)
                    || JuntoAUnaClave(f, argumentos, m.capturedStart(), m.capturedEnd()))
                    continue;
                ADD_FAILURE() << S(f.ruta) << ":" << f.Linea(l.inicio) << ": \"" << S(literal)
                              << "\" is shown without a key: English shows it in Spanish";
            }
        }
    }
    EXPECT_GT(conClave, 150);
}
