// The caption table against the windows and the shipped language files:
// - both shipped files give every key of the table (English a text of its
//   own);
// - a language file that gives every key of the table a text of its own
//   translates every window: each control the table names shows the text of
//   its key, read from the window's section, on the property the key names
//   (a text the window rebuilds after its translation has shown it first).
#include "TablaCaptions.h"
#include "VentanasTraducibles.h"

#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "lang/LectorINI.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zephalin;
using namespace zephalin::pruebas;

namespace {

const QString DATOS = QStringLiteral(ZEPHALIN_DATOS);

std::string S(const QString& s) { return s.toStdString(); }
QString Q(const char* s) { return QString::fromLatin1(s); }

bool EsAyuda(const QString& clave) { return clave.endsWith(QStringLiteral(".tooltiptext"), Qt::CaseInsensitive); }

const char* Propiedad(QObject* o, QWidget* ventana, const QString& clave)
{
    if (EsAyuda(clave)) return "toolTip";
    if (o == ventana) return "windowTitle";
    if (qobject_cast<QMenu*>(o) || qobject_cast<QGroupBox*>(o)) return "title";
    return "text";
}

// The control named `nombre` (without regard to case), or null.
QObject* Buscar(QWidget* ventana, const QString& nombre)
{
    const QString plegado = nombre.toCaseFolded();
    for (QObject* o : ventana->findChildren<QObject*>())
        if (o->objectName().toCaseFolded() == plegado) return o;
    return nullptr;
}

// The targets of an entry by name: the window, one control, or each element
// of an array (null where an element is missing).
std::vector<std::pair<QString, QObject*>> Objetivos(QWidget* ventana, const EntradaCaption& e)
{
    if (*e.control == '\0') return {{QStringLiteral("(window)"), ventana}};
    if (e.elementos == 0) return {{Q(e.control), Buscar(ventana, Q(e.control))}};
    std::vector<std::pair<QString, QObject*>> v;
    for (int i = 0; i < e.elementos; ++i) {
        const QString nombre = Q(e.control) + QString::number(i);
        v.emplace_back(nombre, Buscar(ventana, nombre));
    }
    return v;
}

// Texts a window writes itself after its translation, as its own rules ask:
// the key's text is followed by a count, or gives way to a text the window
// builds (a window's caption then shows the key's text first), or keeps its
// words but spaces them to the columns it heads.
enum class Despues { Amplia, Reescribe, Espacia };
struct TextoPropio {
    const char* seccion;
    const char* clave;
    Despues como;
};
const TextoPropio TEXTOS_PROPIOS[] = {
    // "Cargar " and the extras' name.
    {"FPRINCIPAL", "TitCargarReintegros.caption", Despues::Reescribe},
    // "Separación " and the extras' name.
    {"FOPCIONESGUARDAR", "EtqEstrellas.caption", Despues::Reescribe},
    // The group-type buttons: the groups in use, " (n/max)".
    {"FFILTROS", "FILTROGruposdeNumeros.caption", Despues::Amplia},
    {"FFILTROS", "FILTROGruposRelacionados.caption", Despues::Amplia},
    {"FFILTROS", "FILTROGruposApuestas.caption", Despues::Amplia},
    {"FFILTROS", "FILTROValoraciones.caption", Despues::Amplia},
    {"FFILTROS", "FILTROGruposEntreLimites.caption", Despues::Amplia},
    // The systems' bet counts, " (n Apuestas)".
    {"FGARANTIASTOTAL", "titulo0.Caption", Despues::Amplia},
    {"FGARANTIASTOTAL", "titulo1.Caption", Despues::Amplia},
    {"FGARANTIASTOTAL", "titulo2.Caption", Despues::Amplia},
    // The group windows' captions: their title and the groups in use.
    {"FFILTROGRUPOS", "NombreForm.caption", Despues::Reescribe},
    {"FFILTROGRUPOSRELACIONADOS", "NombreForm.caption", Despues::Reescribe},
    {"FFILTROGRUPOSAPUESTAS", "NombreForm.caption", Despues::Reescribe},
    {"FFILTROVALORACIONES", "NombreForm.caption", Despues::Reescribe},
    {"FFILTROGRUPOSENTRELIMITES", "NombreForm.caption", Despues::Reescribe},
    // The coefficient list's heading stands over its two columns.
    {"FCOEFICIENTERENTABILIDAD", "RotuloCR.caption", Despues::Espacia},
};

const TextoPropio* Propio(const char* seccion, const char* clave)
{
    for (const TextoPropio& t : TEXTOS_PROPIOS)
        if (qstrcmp(t.seccion, seccion) == 0 && qstrcmp(t.clave, clave) == 0) return &t;
    return nullptr;
}

// Every caption each window has had, as the application saw them change.
class Titulos : public QObject {
public:
    Titulos() { qApp->installEventFilter(this); }
    ~Titulos() override { qApp->removeEventFilter(this); }
    bool Tuvo(QWidget* w, const QString& titulo) const { return vistos_.contains({w, titulo}); }
    void Olvidar() { vistos_.clear(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowTitleChange && o->isWidgetType())
            vistos_.insert({static_cast<QWidget*>(o), static_cast<QWidget*>(o)->windowTitle()});
        return false;
    }

private:
    QSet<std::pair<QWidget*, QString>> vistos_;
};

const FabricaVentana* Fabrica(const QString& seccion)
{
    for (const auto& [s, f] : VentanasTraducibles())
        if (s == seccion) return &f;
    return nullptr;
}

TEST(TablaCaptions, AmbosFicherosDanCadaClave)
{
    const auto es = CargarFicheroINI(DATOS + QStringLiteral("/Spanish.lng"));
    const auto en = CargarFicheroINI(DATOS + QStringLiteral("/English.lng"));
    ASSERT_TRUE(es && en);
    int claves = 0;
    for (const TablaVentana& t : TablaCaptions())
        for (const EntradaCaption& e : t.entradas) {
            ++claves;
            const QString seccion = Q(t.seccion), clave = Q(e.clave);
            // An empty Spanish value keeps the built-in Spanish text (one
            // longer than a value can hold, or none at all).
            EXPECT_TRUE(es->Valor(seccion, clave)) << "Spanish.lng lacks [" << t.seccion << "] " << e.clave;
            const auto ingles = en->Valor(seccion, clave);
            // The main window's busy title is empty until a piece of work
            // writes its own.
            const bool vacia = seccion == QStringLiteral("FPRINCIPAL") && clave == QStringLiteral("tituloProgress.caption");
            EXPECT_TRUE(ingles && (vacia || !ingles->isEmpty())) << "English.lng gives no text to [" << t.seccion << "] " << e.clave;
        }
    EXPECT_EQ(claves, 489);
    EXPECT_EQ(TablaCaptions().size(), 39u);
}

// Each key's text in the test's language file: its section and its name,
// so that no two keys read alike.
QString TextoDe(const char* seccion, const char* clave) { return Q(seccion) + u' ' + Q(clave); }

class TablaEnVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        ServicioMensajes::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ServicioDialogos::ModoPrueba(true);
        ServicioImpresora::ModoPrueba(true);
        ServicioImpresora::FijarImpresorasPrueba({}, {});
        QByteArray fichero;
        for (const TablaVentana& t : TablaCaptions()) {
            fichero += "[" + QByteArray(t.seccion) + "]\r\n";
            for (const EntradaCaption& e : t.entradas)
                fichero += QByteArray(e.clave) + "=" + TextoDe(t.seccion, e.clave).toLatin1() + "\r\n";
        }
        QFile f(carpeta_.filePath(QStringLiteral("Custom.lng")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fichero);
        f.close();
        FijarCarpetaPrograma(carpeta_.path());
    }
    void TearDown() override
    {
        FijarCarpetaPrograma(QString());
        ServicioMensajes::Limpiar();
    }

    QTemporaryDir carpeta_;
};

TEST_F(TablaEnVentanas, CadaControlMuestraElTextoDeSuClave)
{
    Titulos titulos;
    for (const TablaVentana& t : TablaCaptions()) {
        SCOPED_TRACE(t.ventana);
        titulos.Olvidar();
        const FabricaVentana* fabrica = Fabrica(Q(t.seccion));
        ASSERT_NE(fabrica, nullptr) << "no window reads section " << t.seccion;
        auto estado = std::make_unique<EstadoTrabajo>();
        std::unique_ptr<QWidget> ventana = (*fabrica)(*estado, QStringLiteral("Custom"));
        EXPECT_EQ(S(ventana->objectName()), t.ventana);
        // Windows translated on activation translate when they show.
        ventana->show();
        QApplication::processEvents();
        for (const EntradaCaption& e : t.entradas)
            for (const auto& [nombre, o] : Objetivos(ventana.get(), e)) {
                if (o == nullptr) {
                    ADD_FAILURE() << t.ventana << " has no control " << S(nombre) << " for " << e.clave;
                    continue;
                }
                const QString esperado = TextoDe(t.seccion, e.clave);
                const QString texto = o->property(Propiedad(o, ventana.get(), Q(e.clave))).toString();
                const TextoPropio* propio = Propio(t.seccion, e.clave);
                if (propio == nullptr) {
                    EXPECT_EQ(S(texto), S(esperado))
                        << t.ventana << " " << S(nombre) << " does not show [" << t.seccion << "] " << e.clave;
                } else if (propio->como == Despues::Espacia) {
                    EXPECT_EQ(S(texto.simplified()), S(esperado))
                        << t.ventana << " " << S(nombre) << " does not show the words of [" << t.seccion << "] " << e.clave;
                } else if (propio->como == Despues::Amplia) {
                    EXPECT_TRUE(texto.startsWith(esperado))
                        << t.ventana << " " << S(nombre) << " reads \"" << S(texto) << "\", not [" << t.seccion << "] " << e.clave;
                } else if (o == ventana.get()) {
                    EXPECT_TRUE(titulos.Tuvo(ventana.get(), esperado))
                        << t.ventana << " never showed [" << t.seccion << "] " << e.clave << " as its caption";
                }
            }
        ventana->hide();
        ventana.reset();
        QApplication::processEvents();
    }
}

} // namespace
