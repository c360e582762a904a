// Every window holds still and every figure reads whole, whatever the player
// ticks, chooses or types.
//
// Each window of the opener registry is opened from a main window in Spanish
// and from one in English, and the place and size of every control it shows
// is noted. The window is then put through each state a player can set
// without a file or a long run: every check box ticked and unticked, every
// radio button chosen, every entry of every list, all the check boxes ticked
// at once, and the states a window adds of its own (its counts and totals at
// the largest value they can show, its run panel shown). After each state:
// - the window has the size it opened with;
// - every control shown both then and at the opening has its place and size;
// - every text of a label, box, button or cell shows whole in its box, and
//   every control lies inside the control that holds it.
// A control a state hides keeps its room, one it shows takes room kept for
// it: a player clicks where things were, and a figure cut at its first digits
// is a wrong figure.
#include "AbridoresVentanas.h"
#include "VentanasQuietasEstados.h"

#include "core/EstadoTrabajo.h"
#include "evaluation/ResultadoGarantias.h"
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

// ---------------------------------------------------------------- where things are

// A control inside a list, a spin box or a scrolled area belongs to that
// control: it scrolls and lays out its own parts.
bool ParteDeOtroControl(const QWidget* w, const QWidget* ventana)
{
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

QString Nombre(const QObject* o)
{
    if (!o->objectName().isEmpty()) return o->objectName();
    int indice = 0;
    if (const QObject* padre = o->parent())
        for (const QObject* hermano : padre->children()) {
            if (hermano == o) break;
            if (hermano->objectName().isEmpty() && hermano->metaObject() == o->metaObject()) ++indice;
        }
    return QString::fromLatin1(o->metaObject()->className()) + u'#' + QString::number(indice);
}

QString Ruta(const QWidget* w, const QWidget* ventana)
{
    QStringList partes;
    for (const QObject* o = w; o != nullptr && o != ventana; o = o->parent()) partes.prepend(Nombre(o));
    return partes.join(u'/');
}

// The controls the window shows, each with its place in the window.
struct Foto {
    QSize tamano;
    QMap<QString, QRect> controles;
    QMap<QString, QPointer<QWidget>> widgets;
};

Foto Fotografiar(QWidget* ventana)
{
    Foto f;
    f.tamano = ventana->size();
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || ParteDeOtroControl(w, ventana)) continue;
        const QString ruta = Ruta(w, ventana);
        f.controles.insert(ruta, QRect(w->mapTo(ventana, QPoint(0, 0)), w->size()));
        f.widgets.insert(ruta, w);
    }
    return f;
}

QString Rect(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// ---------------------------------------------------------------- whole texts

QString SinAtajo(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

int AnchoLineas(const QFontMetrics& fm, const QString& texto)
{
    int ancho = 0;
    for (const QString& linea : texto.split(u'\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// The width `l` needs for its text on one line (each of its lines).
int AnchoEtiqueta(const QLabel* l)
{
    const QString t = l->text();
    const bool rico = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    if (!rico) return AnchoLineas(l->fontMetrics(), t);
    QTextDocument d;
    d.setDefaultFont(l->font());
    d.setDocumentMargin(0);
    d.setHtml(t);
    return static_cast<int>(std::ceil(d.idealWidth()));
}

// Why the text of `w` does not show whole, or "".
QString TextoCortado(const QWidget* w)
{
    // The guarantee table's headings are drawn one by one over their columns.
    if (const auto* e = dynamic_cast<const EncabezadoColumnas*>(w)) {
        const QRect dentro = e->parentWidget()->rect();
        for (int i = 0; i < e->Encabezados().size(); ++i)
            if (const QRect caja = e->CajaEncabezado(i); !caja.isEmpty() && !dentro.contains(caja))
                return QStringLiteral("heading \"%1\" drawn at %2, outside %3").arg(e->Encabezados()[i], Rect(caja), Rect(dentro));
        return {};
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
        const int margenes = 2 * l->margin() + std::max(0, l->indent());
        const int hueco = l->contentsRect().width() - margenes;
        if (l->wordWrap()) {
            const int alto = l->heightForWidth(l->width());
            if (alto > l->height()) return QStringLiteral("needs %1 px of height, has %2").arg(alto).arg(l->height());
            return {};
        }
        const int ancho = AnchoEtiqueta(l);
        if (ancho > hueco) return QStringLiteral("\"%1\" needs %2 px, has %3").arg(l->text()).arg(ancho).arg(hueco);
        if (l->fontMetrics().height() * (l->text().count(u'\n') + 1) > l->contentsRect().height())
            return QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(l->text()).arg(l->fontMetrics().height()).arg(l->contentsRect().height());
        return {};
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return {};
        const int ancho = AnchoCajaParaTexto(e, e->text()) + e->textMargins().left() + e->textMargins().right();
        if (ancho > e->width()) return QStringLiteral("\"%1\" needs %2 px, has %3").arg(e->text()).arg(ancho).arg(e->width());
        return {};
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->currentText().isEmpty() || c->isEditable()) return {};
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = false;
        o.currentText = c->currentText();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        // The style draws the entry a pixel inside each side of its field.
        const int ancho = c->fontMetrics().horizontalAdvance(c->currentText());
        if (ancho > campo.width() - 2)
            return QStringLiteral("\"%1\" needs %2 px, has %3").arg(c->currentText()).arg(ancho).arg(campo.width() - 2);
        return {};
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString t = SinAtajo(b->text());
        if (t.isEmpty()) return {};
        int ancho = 0;
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            ancho = b->sizeHint().width();
        } else {
            const QStyle* st = b->style();
            ancho = AnchoLineas(b->fontMetrics(), t) + st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                    + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            if (!b->icon().isNull()) ancho += b->iconSize().width() + 4;
        }
        if (ancho > b->width()) return QStringLiteral("\"%1\" needs %2 px, has %3").arg(t).arg(ancho).arg(b->width());
        return {};
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QString t = SinAtajo(g->title());
        if (t.isEmpty()) return {};
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect etiqueta = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        if (etiqueta.right() > g->width())
            return QStringLiteral("title \"%1\" ends at %2 px, the box is %3").arg(t).arg(etiqueta.right()).arg(g->width());
        return {};
    }
    if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* i = t->item(r, c);
                if (i == nullptr || i->text().isEmpty() || t->isColumnHidden(c) || t->isRowHidden(r)) continue;
                const QFontMetrics fm(i->font());
                const int ancho = fm.horizontalAdvance(i->text()) + 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
                if (ancho > t->columnWidth(c))
                    return QStringLiteral("cell %1,%2 \"%3\" needs %4 px, has %5")
                        .arg(r)
                        .arg(c)
                        .arg(i->text())
                        .arg(ancho)
                        .arg(t->columnWidth(c));
            }
    }
    return {};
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
        for (auto it = ahora.controles.cbegin(); it != ahora.controles.cend(); ++it) {
            const auto antes = inicial_.controles.constFind(it.key());
            if (antes != inicial_.controles.cend() && antes.value() != it.value()
                && !MovimientoBuscado(nombre_, it.key()))
                fallos << QStringLiteral("%1 %2 -> %3").arg(it.key(), Rect(antes.value()), Rect(it.value()));
        }
        for (auto it = ahora.widgets.cbegin(); it != ahora.widgets.cend(); ++it) {
            const QWidget* w = it.value();
            if (w == nullptr) continue;
            const QString cortado = TextoCortado(w);
            if (!cortado.isEmpty()) fallos << QStringLiteral("%1: cut: %2").arg(it.key(), cortado);
            // A canvas larger than its frame is scrolled in it (the page of a
            // preview, a ticket's picture); anything else must fit its holder.
            const QWidget* padre = w->parentWidget();
            const bool lienzo = padre != nullptr && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()
                                && (w->width() > padre->width() || w->height() > padre->height());
            if (padre != nullptr && !lienzo && !padre->rect().contains(w->geometry()))
                fallos << QStringLiteral("%1 %2 lies outside %3 %4")
                              .arg(it.key(), Rect(w->geometry()), Nombre(padre), Rect(padre->rect()));
        }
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
