// Every window holds still, every figure reads whole and nothing covers
// anything, whatever the player ticks, chooses or types.
//
// Each window of the opener registry is opened from a main window in Spanish
// and from one in English, and the place and size of every control it shows
// is noted. The window is then put through each state a player can set
// without a file or a long run: every check box ticked and unticked, every
// radio button chosen, every entry of every list, all the check boxes ticked
// at once, every box typed full, and the states a window adds of its own
// (its counts and totals at the largest value they can show, its run panel
// shown). After each state:
// - the window has the size it opened with;
// - every control shown both then and at the opening has its place and size;
// - every text of a label, box, button or cell shows whole in its box, and
//   every control lies inside the control that holds it;
// - no two controls cross where they paint (a label's text, a box's frame),
//   but for what is laid on a picture or a frame on purpose, and a panel
//   raised over the window while it is up;
// - no text a drawing of the program's own paints (a picture that is one
//   control) crosses another thing it paints or leaves its box.
// A control a state hides keeps its room, one it shows takes room kept for
// it: a player clicks where things were, and a figure cut at its first digits
// is a wrong figure.
#include "AbridoresVentanas.h"
#include "VentanaQuieta.h"
#include "VentanasQuietasEstados.h"

#include "core/EstadoTrabajo.h"
#include "ui/AnchoCaja.h"
#include "ui/main/frmPrincipal.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zephalin;
using namespace zephalin::pruebas;

namespace {

const QString DATOS = QStringLiteral(ZEPHALIN_DATOS);

std::string S(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------- what is looked at

// The controls the window shows, each with its place in the window.
struct Foto {
    QSize tamano;
    Lugares controles;
    QMap<QString, QPointer<QWidget>> widgets;
};

Foto Fotografiar(QWidget* ventana)
{
    Foto f{ventana->size(), LugaresVisibles(ventana), {}};
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->isVisible() && !w->isWindow() && !ParteDeOtroControl(w, ventana)) f.widgets.insert(Ruta(w, ventana), w);
    return f;
}

// Moves the windows make on purpose: a bar grows with its run, and the main
// window lays its number grid out as the chosen game's paper ticket (the
// cells of 10, 20, 30 and 40 at the top of their columns, or at the bottom),
// which only a change of game does.
bool MovimientoBuscado(const QString& ventana, const QString& control)
{
    if (control.endsWith(QStringLiteral("/lblProgressBar"))) return true;
    static const QRegularExpression decenas(QStringLiteral("/picNumeros/lblNumero[1-3]?9$"));
    return ventana == QStringLiteral("frmPrincipal") && decenas.match(control).hasMatch();
}

// ---------------------------------------------------------------- the walk

class Recorrido {
public:
    Recorrido(QWidget* ventana, QString nombre) : ventana_(ventana), nombre_(std::move(nombre))
    {
        // What the window still lays out after it shows is part of its
        // opening, not a state.
        inicial_ = Fotografiar(ventana_);
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            const Foto f = Fotografiar(ventana_);
            if (f.tamano == inicial_.tamano && f.controles == inicial_.controles) break;
            inicial_ = f;
        }
        Comprobar(QStringLiteral("opened"));
    }

    // Compares the window now with the window as it opened.
    void Comprobar(const QString& estado)
    {
        QApplication::processEvents();
        const Foto ahora = Fotografiar(ventana_);
        QStringList fallos;
        if (ahora.tamano != inicial_.tamano)
            fallos << QStringLiteral("window %1x%2 -> %3x%4")
                          .arg(inicial_.tamano.width())
                          .arg(inicial_.tamano.height())
                          .arg(ahora.tamano.width())
                          .arg(ahora.tamano.height());
        for (const auto& [ruta, lugar] : ahora.controles) {
            const auto antes = inicial_.controles.find(ruta);
            if (antes != inicial_.controles.end() && antes->second != lugar && !MovimientoBuscado(nombre_, ruta))
                fallos << QStringLiteral("%1 %2 -> %3").arg(ruta, Lugar(antes->second), Lugar(lugar));
        }
        for (auto it = ahora.widgets.cbegin(); it != ahora.widgets.cend(); ++it) {
            const QWidget* w = it.value();
            if (w == nullptr) continue;
            const QString cortado = TextoCortado(w);
            if (!cortado.isEmpty()) fallos << QStringLiteral("%1: cut: %2").arg(it.key(), cortado);
            // A canvas larger than its frame is scrolled in it (the page of a
            // preview, a ticket's picture), and a holder of texts kept wholly
            // beyond the window's edge is never seen; anything else must fit
            // its holder, or the player sees it cut.
            const QWidget* padre = w->parentWidget();
            const bool lienzo = padre != nullptr && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()
                                && (w->width() > padre->width() || w->height() > padre->height());
            if (padre != nullptr && !lienzo && padre->rect().intersects(w->geometry())
                && !padre->rect().contains(w->geometry()))
                fallos << QStringLiteral("%1 %2 lies partly outside %3 %4")
                              .arg(it.key(), Lugar(w->geometry()), padre == ventana_ ? nombre_ : Ruta(padre, ventana_),
                                   Lugar(padre->rect()));
        }
        fallos << Solapados(ventana_);
        fallos << CrucesPintados(ventana_);
        fallos.removeDuplicates();
        // Each fault once, in the first state that shows it.
        for (const QString& f : fallos) {
            if (vistos_.contains(f)) continue;
            vistos_.insert(f);
            faltas_ << QStringLiteral("%1: %2").arg(estado, f);
        }
    }

    void CasillasUnaAUna()
    {
        for (QCheckBox* c : ventana_->findChildren<QCheckBox*>()) {
            if (!Pulsable(c)) continue;
            const QString n = Ruta(c, ventana_);
            c->click();
            Comprobar(QStringLiteral("%1 %2").arg(n, c->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked")));
            Cajas();
            if (!Pulsable(c)) continue;
            c->click();
            Comprobar(QStringLiteral("%1 %2").arg(n, c->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked")));
        }
    }

    void CasillasTodasALaVez()
    {
        std::vector<QPointer<QCheckBox>> pulsadas;
        for (QCheckBox* c : ventana_->findChildren<QCheckBox*>())
            if (Pulsable(c)) {
                c->click();
                pulsadas.emplace_back(c);
            }
        if (pulsadas.empty()) return;
        Comprobar(QStringLiteral("every check box switched"));
        for (auto it = pulsadas.rbegin(); it != pulsadas.rend(); ++it)
            if (*it != nullptr && Pulsable(*it)) (*it)->click();
        Comprobar(QStringLiteral("every check box back"));
    }

    void Opciones()
    {
        std::vector<QPointer<QRadioButton>> elegidas;
        for (QRadioButton* r : ventana_->findChildren<QRadioButton*>())
            if (r->isChecked()) elegidas.emplace_back(r);
        for (QRadioButton* r : ventana_->findChildren<QRadioButton*>()) {
            if (!Pulsable(r)) continue;
            r->click();
            Comprobar(QStringLiteral("%1 chosen").arg(Ruta(r, ventana_)));
            Cajas();
        }
        for (const auto& r : elegidas)
            if (r != nullptr && Pulsable(r) && !r->isChecked()) r->click();
        Comprobar(QStringLiteral("radio buttons back"));
    }

    void Listas()
    {
        for (QComboBox* c : ventana_->findChildren<QComboBox*>()) {
            if (!Pulsable(c) || ParteDeOtroControl(c, ventana_)) continue;
            const int original = c->currentIndex();
            const QString n = Ruta(c, ventana_);
            for (int i = 0; i < c->count(); ++i) {
                if (!Pulsable(c)) break;
                Elegir(c, i);
                Comprobar(QStringLiteral("%1 = \"%2\"").arg(n, c->itemText(i)));
            }
            if (Pulsable(c)) Elegir(c, original);
            Comprobar(QStringLiteral("%1 back").arg(n));
        }
    }

    // Types into every box the longest value it takes, key by key as a
    // player types it, so the box's own filter decides what enters: a box
    // must show whole all it accepts. Each box once, in the first state that
    // shows it (a tick or a choice may show boxes of its own). A box of
    // unlimited length may scroll, and so may one whose limit only bounds
    // what is kept (a syndicate's name of 200 characters), far beyond any
    // line a window can show.
    void Cajas()
    {
        bool escrita = false;
        for (QLineEdit* caja : ventana_->findChildren<QLineEdit*>()) {
            const QPointer<QLineEdit> e(caja);
            if (!Pulsable(e) || e->isReadOnly() || ParteDeOtroControl(e, ventana_) || e->maxLength() > LARGO_DE_UNA_LINEA
                || escritas_.contains(e))
                continue;
            escritas_.insert(e);
            escrita = true;
            const QString antes = e->text();
            const QString valor = ValorMasAncho(e);
            Comprobar(QStringLiteral("%1 typed \"%2\"").arg(Ruta(e, ventana_), valor));
            if (e != nullptr && e->text() != antes) e->setText(antes);
        }
        if (escrita) Comprobar(QStringLiteral("boxes back"));
    }

    void Propios(const std::vector<EstadoPropio>& estados)
    {
        for (const EstadoPropio& e : estados) {
            e.poner(*ventana_);
            Comprobar(e.nombre);
            if (e.quitar) {
                e.quitar(*ventana_);
                Comprobar(e.nombre + QStringLiteral(", undone"));
            }
        }
    }

    const QStringList& Faltas() const { return faltas_; }

private:
    // The longest text a box is made to show on one line; a longer limit
    // bounds what is kept, not what is shown.
    static constexpr int LARGO_DE_UNA_LINEA = 100;

    // Fills `e` to its length with the widest digit of its font, typed, and
    // returns what the box then holds. Every box takes digits, the figures
    // most boxes hold, and a digit is wider than most letters of a name.
    static QString ValorMasAncho(QLineEdit* e)
    {
        e->clear();
        QTest::keyClicks(e, QString(CifraMasAncha(e->fontMetrics())).repeated(e->maxLength()));
        return e->text();
    }

    // As a player picks an entry from the list: the list tells both that its
    // entry changed and that one was chosen, even the one it had.
    static void Elegir(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
        emit c->textActivated(c->itemText(i));
    }

    bool Pulsable(const QWidget* w) const { return w != nullptr && w->isVisible() && w->isEnabled() && w->window() == ventana_; }

    QWidget* ventana_;
    QString nombre_;
    Foto inicial_;
    QStringList faltas_;
    QSet<QString> vistos_;
    QSet<const QLineEdit*> escritas_;
};

// ---------------------------------------------------------------- the test

struct Caso {
    QString clase;
    Abridor abrir;
    int indice; // among the openers of the same class
};

std::vector<Caso> Casos()
{
    std::vector<Caso> casos;
    for (const Abridores* lista : {&AbridoresTraducidas(), &AbridoresEnEspanol()})
        for (const auto& [clase, abrir] : *lista) {
            int indice = 0;
            for (const Caso& c : casos)
                if (c.clase == clase) ++indice;
            casos.push_back({clase, abrir, indice});
        }
    return casos;
}

class VentanasQuietas : public ::testing::TestWithParam<std::tuple<int, std::string>> {
protected:
    void SetUp() override { ASSERT_TRUE(entorno_.Listo()); }
    EntornoVentanas entorno_{DATOS};
};

TEST_P(VentanasQuietas, NadaSeMueveYTodoSeLee)
{
    const Caso caso = Casos()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const QString idioma = QString::fromStdString(std::get<1>(GetParam()));
    auto estado = std::make_unique<EstadoTrabajo>();
    auto principal = std::make_unique<frmPrincipal>(*estado);
    principal->show();
    ASSERT_TRUE(principal->SeleccionarEntradaTexto(principal->cboIdioma, idioma));

    Abierta a = caso.abrir(*principal, *estado);
    ASSERT_NE(a.ventana, nullptr);
    // A window a state opens over this one (a modal question, a picker) is
    // answered with its close: the walk looks only at the window itself.
    QWidget* ventana = a.ventana;
    QTimer cerrarOtras;
    QObject::connect(&cerrarOtras, &QTimer::timeout, [ventana] {
        if (QWidget* m = QApplication::activeModalWidget(); m != nullptr && m != ventana) m->close();
    });
    cerrarOtras.start(50);

    ventana->show();
    QApplication::processEvents();
    Recorrido r(ventana, caso.clase);
    r.Cajas();
    r.CasillasUnaAUna();
    r.Opciones();
    r.Listas();
    r.CasillasTodasALaVez();
    r.Propios(EstadosPropios(caso.clase));
    EXPECT_TRUE(r.Faltas().isEmpty()) << S(caso.clase) << " in " << S(idioma) << ":\n  " << S(r.Faltas().join(QStringLiteral("\n  ")));

    ventana->hide();
    a = Abierta();
    principal.reset();
    QApplication::processEvents();
}

// Every window the sources declare is walked: the translated ones through
// the registry the English test checks, the Spanish ones through their own.
TEST(VentanasQuietasRegistro, CadaVentanaEnEspanolTieneAbridor)
{
    QSet<QString> registradas;
    for (const auto& [clase, abrir] : AbridoresEnEspanol()) registradas.insert(clase);
    EXPECT_EQ(registradas, VentanasSiempreEnEspanol());
}

std::vector<int> Indices()
{
    std::vector<int> v(Casos().size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int>(i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(CadaVentana, VentanasQuietas,
                         ::testing::Combine(::testing::ValuesIn(Indices()),
                                            ::testing::Values(std::string("Spanish"), std::string("English"))),
                         [](const ::testing::TestParamInfo<std::tuple<int, std::string>>& info) {
                             const Caso c = Casos()[static_cast<std::size_t>(std::get<0>(info.param))];
                             return S(c.clase) + (c.indice > 0 ? std::to_string(c.indice) : std::string()) + "_"
                                    + std::get<1>(info.param);
                         });

} // namespace
