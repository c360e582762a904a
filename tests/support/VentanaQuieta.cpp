/*
 * Checks a laid-out window for visual faults and reports each as readable text: captions too wide
 * or tall for their control, controls whose painted areas cover one another, text that the
 * program's own widgets paint across lines, fills or their own edges, and controls that moved
 * between two snapshots of their places. Every check walks the window's visible non-window
 * descendants, leaves out the widgets held inside a combo box, spin box or scroll area, and names
 * each control by its path of object names below the window. Painted text is found by rendering a
 * widget onto a device whose engine draws nothing and only records shapes.
 */
#include "VentanaQuieta.h"

#include "evaluation/ResultadoGarantias.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace zephalin::pruebas {

namespace {

// An object's name, or else its class name with its index among the earlier unnamed siblings of
// the same class: the third unnamed QLabel under one parent is "QLabel#2". Only siblings before
// `o` count, so the name holds while those earlier siblings stay.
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

// Strips mnemonic markers: "&&" stands for a literal ampersand, so it is parked as \x01 while
// every single '&' is removed, then restored; "Save && &Quit" becomes "Save & Quit".
QString SinAtajo(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

// The width of the widest line; text without newlines is one line, and empty text gives 0.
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
    // Rich text is measured by a QTextDocument in the label's font with no margin, its ideal width
    // rounded up.
    const bool rico = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    if (!rico) return AnchoLineas(l->fontMetrics(), t);
    QTextDocument d;
    d.setDefaultFont(l->font());
    d.setDocumentMargin(0);
    d.setHtml(t);
    return static_cast<int>(std::ceil(d.idealWidth()));
}

QString Falta(const QString& texto, int necesita, int tiene)
{
    return QStringLiteral("\"%1\" needs %2 px, has %3").arg(texto).arg(necesita).arg(tiene);
}

} // namespace

// Formats a rectangle as "(x,y wxh)": QRect(10, 20, 30, 40) gives "(10,20 30x40)".
QString Lugar(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Names from just below `ventana` down to `o`, joined by '/'; `ventana` itself is not part of the
// path.
QString Ruta(const QObject* o, const QObject* ventana)
{
    QStringList partes;
    for (; o != nullptr && o != ventana; o = o->parent()) partes.prepend(Nombre(o));
    return partes.join(u'/');
}

// Widgets held inside a combo box, spin box or scroll area are parts of that control; the checks
// judge the outer control instead.
bool ParteDeOtroControl(const QWidget* w, const QWidget* ventana)
{
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// Keys are paths, so two widgets with the same path keep only the last one found; `incluir`, when
// given, filters further.
Lugares LugaresVisibles(const QWidget* ventana, const std::function<bool(const QWidget*)>& incluir)
{
    Lugares lugares;
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || ParteDeOtroControl(w, ventana) || (incluir && !incluir(w))) continue;
        // The place is in the window's coordinates, so a move of any holder shows up in the
        // controls it holds.
        lugares[Ruta(w, ventana)] = QRect(w->mapTo(ventana, QPoint(0, 0)), w->size());
    }
    return lugares;
}

// One entry per control that disappeared ("gone"), moved ("old -> new") or appeared ("new"),
// joined with "; "; an empty string means both snapshots match.
std::string Movidos(const Lugares& antes, const Lugares& ahora)
{
    QStringList movidos;
    for (const auto& [nombre, lugar] : antes) {
        const auto otro = ahora.find(nombre);
        if (otro == ahora.end())
            movidos << nombre + QStringLiteral(" gone");
        else if (otro->second != lugar)
            movidos << nombre + u' ' + Lugar(lugar) + QStringLiteral(" -> ") + Lugar(otro->second);
    }
    for (const auto& [nombre, lugar] : ahora)
        if (!antes.contains(nombre)) movidos << nombre + QStringLiteral(" new");
    return movidos.join(QStringLiteral("; ")).toStdString();
}

// Compares only the controls present in both snapshots, so showing or hiding a control is not
// reported, only a change of place of one visible both times.
std::string MovidosVisiblesEnAmbos(const Lugares& antes, const Lugares& ahora)
{
    Lugares a, b;
    for (const auto& [nombre, lugar] : antes)
        if (const auto otro = ahora.find(nombre); otro != ahora.end()) {
            a[nombre] = lugar;
            b[nombre] = otro->second;
        }
    return Movidos(a, b);
}

// The reason a control's text does not fit, or an empty string. The column heading class is tested
// before the QLabel case; the button case also takes check boxes and radio buttons, as
// qobject_cast matches subclasses.
QString TextoCortado(const QWidget* w)
{
    // The guarantee table's headings are drawn one by one over their columns,
    // each inside the label (what falls outside it is not painted).
    if (const auto* e = dynamic_cast<const EncabezadoColumnas*>(w)) {
        for (int i = 0; i < e->Encabezados().size(); ++i)
            if (const QRect caja = e->CajaEncabezado(i); !caja.isEmpty() && !e->geometry().contains(caja))
                return QStringLiteral("heading \"%1\" drawn at %2, outside the label at %3")
                    .arg(e->Encabezados()[i], Lugar(caja), Lugar(e->geometry()));
        return {};
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A label showing a picture, or no text, has nothing to cut.
        if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
        if (l->wordWrap()) {
            // A wrapping label is judged by the height it needs at its current width.
            const int alto = l->heightForWidth(l->width());
            return alto > l->height() ? QStringLiteral("needs %1 px of height, has %2").arg(alto).arg(l->height()) : QString();
        }
        // The room for text is the contents width less the margin on both sides and any positive
        // indent; a negative indent counts as 0. Contents of 120 px with margin 4 leave 112.
        const int hueco = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
        if (const int ancho = AnchoEtiqueta(l); ancho > hueco) return Falta(l->text(), ancho, hueco);
        // Each line takes one font height: "a\nb" needs twice the font height.
        const int alto = l->fontMetrics().height() * static_cast<int>(l->text().count(u'\n') + 1);
        if (alto > l->contentsRect().height())
            return QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(l->text()).arg(alto).arg(l->contentsRect().height());
        return {};
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        // Password-style echo modes are skipped, as their own text is not what is shown.
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return {};
        // As the box paints itself: two pixels each side of its line and one
        // for the cursor; a longer text scrolls and hides its first characters.
        QStyleOptionFrame o;
        o.initFrom(e);
        o.rect = e->rect();
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
        const int ancho = e->fontMetrics().horizontalAdvance(e->text()) + 1;
        // The text plus one pixel for the cursor must fit the contents less two pixels each side:
        // a field 100 px wide takes text of at most 95 px.
        return ancho > r.width() - 4 ? Falta(e->text(), ancho, r.width() - 4) : QString();
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        // Editable combo boxes are skipped; only the shown entry of a non-editable one is
        // measured.
        if (c->currentText().isEmpty() || c->isEditable()) return {};
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = false;
        o.frame = c->hasFrame();
        o.currentText = c->currentText();
        // The style draws the entry a pixel inside each side of its field.
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        const int ancho = c->fontMetrics().horizontalAdvance(c->currentText());
        return ancho > campo.width() - 2 ? Falta(c->currentText(), ancho, campo.width() - 2) : QString();
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString t = SinAtajo(b->text());
        if (t.isEmpty()) return {};
        int ancho = 0;
        // For a check box or radio button the size hint already counts the mark and its spacing.
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            ancho = b->sizeHint().width();
        } else {
            // The style's least width of a button with a caption is no part
            // of what its caption needs.
            const QStyle* st = b->style();
            // Need = widest caption line + the style's button margin + its frame width on both
            // sides, plus the icon's width and 4 px when an icon is set.
            ancho = AnchoLineas(b->fontMetrics(), t) + st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                    + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            if (!b->icon().isNull()) ancho += b->iconSize().width() + 4;
        }
        return ancho > b->width() ? Falta(t, ancho, b->width()) : QString();
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect etiqueta = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        // The title fails when its label rectangle, as the style places it (with a check box when
        // checkable), ends past the box's width.
        if (etiqueta.right() > g->width())
            return QStringLiteral("title \"%1\" ends at %2 px, the box is %3").arg(SinAtajo(g->title())).arg(etiqueta.right()).arg(g->width());
        return {};
    }
    // Only read-only plain text views are checked, for figures run together rather than for width.
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w); p != nullptr && p->isReadOnly()) {
        // Counts are grouped by threes: four digits after a separator are
        // two figures with no blank between them ("57.876.6801.051.920").
        static const QRegularExpression pegadas(QStringLiteral("\\d[.]\\d{4}"));
        const QString texto = p->toPlainText();
        if (const auto m = pegadas.match(texto); m.hasMatch())
            return QStringLiteral("figures run together: \"%1\"").arg(texto.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 40));
        return {};
    }
    if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
        // A cell needs its text's width plus twice the focus frame margin plus one on each side;
        // hidden rows and columns are skipped, and only the first cell that overflows is reported.
        const int margen = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* i = t->item(r, c);
                if (i == nullptr || i->text().isEmpty() || t->isColumnHidden(c) || t->isRowHidden(r)) continue;
                const int ancho = QFontMetrics(i->font()).horizontalAdvance(i->text()) + margen;
                if (ancho > t->columnWidth(c))
                    return QStringLiteral("cell %1,%2 ").arg(r).arg(c) + Falta(i->text(), ancho, t->columnWidth(c));
            }
    }
    return {};
}

// One entry per visible control with text cut, "path: reason", joined with "; "; empty when
// everything fits.
std::string Cortados(const QWidget* ventana)
{
    QStringList cortados;
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || ParteDeOtroControl(w, ventana)) continue;
        if (const QString porque = TextoCortado(w); !porque.isEmpty()) cortados << Ruta(w, ventana) + QStringLiteral(": ") + porque;
    }
    return cortados.join(QStringLiteral("; ")).toStdString();
}

} // namespace zephalin::pruebas

namespace zephalin::pruebas {

namespace {

// Whether `w` paints a background of its own.
bool PintaSuFondo(const QWidget* w)
{
    // Any style sheet that mentions "background" anywhere counts as painting one.
    return w->autoFillBackground() || w->styleSheet().contains(QStringLiteral("background"));
}

// Whether `w` paints its whole box: a frame, or a background of its own.
bool PintaSuCaja(const QWidget* w)
{
    if (PintaSuFondo(w)) return true;
    // A frame with any shape but NoFrame paints its border around the whole box.
    if (const auto* f = qobject_cast<const QFrame*>(w)) return f->frameShape() != QFrame::NoFrame;
    return false;
}

// Where a label paints its text or picture, in its own coordinates, the way
// QLabel lays it out: inside its contents less margin and indent, aligned.
QRect DibujoEtiqueta(const QLabel* l)
{
    // Mirrors QLabel's layout: margins come off the contents rectangle, then the indent comes off
    // the aligned sides.
    QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const Qt::Alignment alin = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int sangria = l->indent();
    // A negative indent on a framed label becomes half the width of an 'x'; without a frame it
    // stays unused.
    if (sangria < 0 && l->frameWidth() > 0) sangria = l->fontMetrics().horizontalAdvance(u'x') / 2;
    if (sangria > 0) {
        if (alin & Qt::AlignLeft) cr.setLeft(cr.left() + sangria);
        if (alin & Qt::AlignRight) cr.setRight(cr.right() - sangria);
        if (alin & Qt::AlignTop) cr.setTop(cr.top() + sangria);
        if (alin & Qt::AlignBottom) cr.setBottom(cr.bottom() - sangria);
    }
    if (!l->pixmap().isNull()) {
        if (l->hasScaledContents()) return cr;
        const QPixmap p = l->pixmap();
        // A picture keeps its device-independent size and is aligned inside the area unless the
        // label scales it to fill the area.
        return QStyle::alignedRect(l->layoutDirection(), alin, p.deviceIndependentSize().toSize(), cr);
    }
    const QString t = l->text();
    if (t.isEmpty()) return {};
    const bool rico = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    if (rico) {
        QTextDocument d;
        d.setDefaultFont(l->font());
        d.setDocumentMargin(0);
        d.setHtml(t);
        // Wrapped rich text is laid out at the area's width and takes all of it; unwrapped takes
        // its ideal width. Height comes from the laid-out document.
        if (l->wordWrap()) d.setTextWidth(cr.width());
        const QSize tamano(static_cast<int>(std::ceil(l->wordWrap() ? cr.width() : d.idealWidth())),
                           static_cast<int>(std::ceil(d.size().height())));
        return QStyle::alignedRect(l->layoutDirection(), alin, tamano, cr);
    }
    int banderas = static_cast<int>(alin);
    if (l->wordWrap()) banderas |= Qt::TextWordWrap;
    // Plain text gets its bounding box from the font metrics with the same alignment and wrapping
    // flags.
    return l->fontMetrics().boundingRect(cr, banderas, t);
}

// A check box's or a radio button's mark and caption, in its own coordinates.
QRect DibujoCasilla(const QAbstractButton* b)
{
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QStyle* st = b->style();
    // The mark's rectangle, united with the caption's box laid left and vertically centred in the
    // contents area when there is a caption.
    QRect dibujo = st->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
    const QString t = SinAtajo(b->text());
    if (!t.isEmpty()) {
        const QRect contenido = st->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
        dibujo |= b->fontMetrics().boundingRect(contenido, static_cast<int>(Qt::AlignVCenter | Qt::AlignLeft), t);
    }
    return dibujo;
}

// True only for a strict ancestor: a widget does not contain itself.
bool Contiene(const QWidget* antepasado, const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (p == antepasado) return true;
    return false;
}

// `w` and its holders up to, not including, `tope`, `w` first.
std::vector<const QWidget*> Cadena(const QWidget* w, const QWidget* tope)
{
    std::vector<const QWidget*> c;
    for (; w != nullptr && w != tope; w = w->parentWidget()) c.push_back(w);
    return c;
}

// The nearest ancestor of `a` that is `b` or holds `b`; null when they share no ancestor.
const QWidget* Comun(const QWidget* a, const QWidget* b)
{
    for (const QWidget* p = a->parentWidget(); p != nullptr; p = p->parentWidget())
        if (p == b || Contiene(p, b)) return p;
    return nullptr;
}

// Whether `a` is painted over `b`: of the two holders of theirs that share
// a parent, the later child is on top.
bool Encima(const QWidget* a, const QWidget* b)
{
    const QWidget* comun = Comun(a, b);
    if (comun == nullptr) return false;
    const QWidget* ca = Cadena(a, comun).back();
    const QWidget* cb = Cadena(b, comun).back();
    const QObjectList& hijos = comun->children();
    return hijos.indexOf(ca) > hijos.indexOf(cb);
}

// A control that only holds or frames others, a picture or a coloured cell:
// what stands wholly on it is laid on it, as on a ticket's picture.
bool Soporte(const QWidget* w)
{
    // A label counts as a support when it shows no text or shows a picture. Scroll areas are
    // excluded here because they are also QFrames; a plain QWidget is matched by its exact class
    // name, not its subclasses.
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().isEmpty() || !l->pixmap().isNull();
    if (qobject_cast<const QAbstractScrollArea*>(w)) return false;
    return qobject_cast<const QGroupBox*>(w) != nullptr || qobject_cast<const QFrame*>(w) != nullptr
           || QByteArrayView(w->metaObject()->className()) == "QWidget";
}

// A panel raised over the window while it is up (a run's progress, a wait,
// a viewer): a holder of controls that paints its whole box, so what lies
// under it is hidden, not crossed.
bool PanelOpaco(const QWidget* w)
{
    // A support that paints its own background and has at least one direct child widget.
    return Soporte(w) && PintaSuFondo(w) && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// A bar that grows under its own figure is drawn beneath it on purpose.
bool Barra(const QWidget* w) { return w->objectName() == QStringLiteral("lblProgressBar"); }

// Whether two controls whose drawn parts cross are laid out so on purpose:
// the upper stands wholly on a holder of the lower's, or a raised panel of
// the upper's hides the lower.
bool CruceBuscado(const QWidget* arriba, const QRect& rArriba, const QWidget* abajo, const QWidget* ventana)
{
    // The first test looks down the lower control's chain, itself included, for a support whose
    // drawn part wholly contains the upper's; the second looks up the upper's chain for an opaque
    // panel.
    if (Barra(arriba) || Barra(abajo)) return true;
    const QWidget* comun = Comun(arriba, abajo);
    for (const QWidget* h : Cadena(abajo, comun))
        if (Soporte(h) && ParteDibujada(h, ventana).contains(rArriba)) return true;
    for (const QWidget* h : Cadena(arriba, comun))
        if (PanelOpaco(h)) return true;
    return false;
}

// ---------------------------------------------------------------- what a control paints itself

// One thing a control's paint code drew, in the control's coordinates: a
// text's box, a filled area, or the band a pen stroked.
struct Pintado {
    // A text's box, the inside of a filled shape, or the band a pen stroked, all in the control's
    // coordinates.
    enum class Tipo { Texto, Relleno, Trazo };
    Tipo tipo;
    QPainterPath forma;
    QString texto;
};

// A paint engine that draws nothing and notes what it is asked to draw.
class MotorAnotador : public QPaintEngine {
public:
    // Declaring every feature keeps QPainter from converting primitives before they reach this
    // engine; `medidas` is the device that text is measured against.
    explicit MotorAnotador(const QWidget* medidas) : QPaintEngine(QPaintEngine::AllFeatures), medidas_(medidas) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the transform, pen and brush are kept; other state changes do not affect what is
    // recorded.
    void updateState(const QPaintEngineState& e) override
    {
        if (e.state() & QPaintEngine::DirtyTransform) transformacion_ = e.transform();
        if (e.state() & QPaintEngine::DirtyPen) pluma_ = e.pen();
        if (e.state() & QPaintEngine::DirtyBrush) brocha_ = e.brush();
    }

    void drawRects(const QRectF* r, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath p;
            p.addRect(r[i]);
            // Rectangles are closed shapes: filled by the brush, outlined by the pen.
            Forma(p, true);
        }
    }
    void drawRects(const QRect* r, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath p;
            p.addRect(QRectF(r[i]));
            Forma(p, true);
        }
    }
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath p(l[i].p1());
            p.lineTo(l[i].p2());
            // Lines are open, so only the pen's band is recorded.
            Forma(p, false);
        }
    }
    void drawLines(const QLine* l, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath p(QPointF(l[i].p1()));
            p.lineTo(QPointF(l[i].p2()));
            Forma(p, false);
        }
    }
    void drawEllipse(const QRectF& r) override
    {
        QPainterPath p;
        p.addEllipse(r);
        Forma(p, true);
    }
    void drawPath(const QPainterPath& p) override { Forma(p, true); }
    void drawPolygon(const QPointF* puntos, int n, PolygonDrawMode modo) override
    {
        QPainterPath p;
        p.addPolygon(QPolygonF(QList<QPointF>(puntos, puntos + n)));
        // Polyline mode leaves the path open and unfilled; the other modes close and fill it.
        if (modo != PolylineMode) p.closeSubpath();
        Forma(p, modo != PolylineMode);
    }
    // Each point is recorded as a 1×1 square stroke, whatever the pen's width.
    void drawPoints(const QPointF* puntos, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath p;
            p.addRect(QRectF(puntos[i], QSizeF(1, 1)));
            Anotar(Pintado::Tipo::Trazo, transformacion_.map(p));
        }
    }
    // Pictures are recorded as fills of their target rectangle.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Rectangulo(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { Rectangulo(r); }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { Rectangulo(r); }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        const QString t = ti.text();
        // Text that is only whitespace draws nothing visible and is not recorded.
        if (t.trimmed().isEmpty()) return;
        const QFontMetricsF fm(ti.font(), medidas_);
        QPainterPath caja;
        // The metrics' box is relative to the baseline, so it is moved to the item's baseline
        // point `p` and then through the current transform.
        caja.addRect(fm.boundingRect(t).translated(p));
        anotados_.push_back({Pintado::Tipo::Texto, transformacion_.map(caja), t});
    }

    const std::vector<Pintado>& Anotados() const { return anotados_; }

private:
    void Anotar(Pintado::Tipo tipo, const QPainterPath& p) { anotados_.push_back({tipo, p, QString()}); }
    void Rectangulo(const QRectF& r)
    {
        QPainterPath p;
        p.addRect(r);
        Anotar(Pintado::Tipo::Relleno, transformacion_.map(p));
    }
    // A shape: its inside where a brush fills it, the band its pen strokes.
    void Forma(const QPainterPath& p, bool cerrada)
    {
        // A closed shape is recorded as a fill only when a brush is set; its outline only when a
        // pen is set.
        if (cerrada && brocha_.style() != Qt::NoBrush) Anotar(Pintado::Tipo::Relleno, transformacion_.map(p));
        if (pluma_.style() == Qt::NoPen) return;
        QPainterPathStroker trazo;
        // The width is at least 1, so a zero-width pen still gives a band that other shapes can
        // cross.
        trazo.setWidth(std::max(1.0, pluma_.widthF()));
        trazo.setCapStyle(pluma_.capStyle());
        trazo.setJoinStyle(pluma_.joinStyle());
        // A cosmetic pen keeps its width whatever the scale.
        Anotar(Pintado::Tipo::Trazo, pluma_.isCosmetic() ? trazo.createStroke(transformacion_.map(p))
                                                         : transformacion_.map(trazo.createStroke(p)));
    }

    const QWidget* medidas_;
    QTransform transformacion_;
    QPen pluma_;
    QBrush brocha_;
    std::vector<Pintado> anotados_;
};

// A device of the control's size and resolution whose painter only notes.
class LienzoAnotador : public QPaintDevice {
public:
    // The device takes the widget's size and resolution, so text measured on it matches what the
    // widget would draw.
    explicit LienzoAnotador(const QWidget* w) : w_(w), motor_(w) {}
    QPaintEngine* paintEngine() const override { return &motor_; }
    const std::vector<Pintado>& Anotados() const { return motor_.Anotados(); }

protected:
    // Size, millimetres and dots per inch come from the widget; the device pixel ratio is fixed at
    // 1, so coordinates stay logical.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return w_->width();
        case PdmHeight: return w_->height();
        case PdmWidthMM: return w_->widthMM();
        case PdmHeightMM: return w_->heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: return w_->logicalDpiX();
        case PdmDpiY: return w_->logicalDpiY();
        case PdmPhysicalDpiX: return w_->physicalDpiX();
        case PdmPhysicalDpiY: return w_->physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* w_;
    // Mutable because paintEngine() is const yet must hand out the engine.
    mutable MotorAnotador motor_;
};

// Whether the program's own code paints `w` (a class of ours), as opposed
// to a control that Qt paints from its own state.
bool PintadoPorElPrograma(const QWidget* w)
{
    return std::string(typeid(*w).name()).find("zephalin") != std::string::npos;
}

} // namespace

// Where a control paints, in window coordinates, or an empty rectangle. QLabel is tested before
// the QFrame case and scroll areas before it too, as both are QFrames; frames and plain QWidgets
// count only when they paint their box, and any other control counts whole.
QRect ParteDibujada(const QWidget* w, const QWidget* ventana)
{
    QRect propia;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        propia = l->text().isEmpty() && l->pixmap().isNull() ? (PintaSuCaja(l) ? l->rect() : QRect()) : DibujoEtiqueta(l);
    else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        propia = PintaSuCaja(w) ? w->rect() : DibujoCasilla(static_cast<const QAbstractButton*>(w));
    else if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QGroupBox*>(w))
        propia = w->rect();
    else if (qobject_cast<const QFrame*>(w) || QByteArrayView(w->metaObject()->className()) == "QWidget")
        propia = PintaSuCaja(w) ? w->rect() : QRect();
    else
        propia = w->rect();
    if (propia.isEmpty()) return {};
    // What falls outside a holder is not painted.
    QRect r = propia.intersected(w->rect()).translated(w->mapTo(ventana, QPoint(0, 0)));
    // Clips by each holder up to and including `ventana`, stopping once nothing is left.
    for (const QWidget* p = w->parentWidget(); p != nullptr && r.isValid(); p = p->parentWidget()) {
        r = r.intersected(QRect(p->mapTo(ventana, QPoint(0, 0)), p->size()));
        if (p == ventana) break;
    }
    return r.isValid() ? r : QRect();
}

QStringList Solapados(const QWidget* ventana)
{
    // Collects each visible control's drawn part once, then tests every pair.
    std::vector<std::pair<const QWidget*, QRect>> dibujados;
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || ParteDeOtroControl(w, ventana)) continue;
        if (const QRect r = ParteDibujada(w, ventana); !r.isEmpty()) dibujados.emplace_back(w, r);
    }
    QStringList solapados;
    for (std::size_t i = 0; i < dibujados.size(); ++i)
        for (std::size_t j = i + 1; j < dibujados.size(); ++j) {
            const auto& [a, ra] = dibujados[i];
            const auto& [b, rb] = dibujados[j];
            // A holder always covers what it holds, so ancestor and descendant pairs are skipped
            // with pairs that do not touch.
            if (!ra.intersects(rb) || Contiene(a, b) || Contiene(b, a)) continue;
            const bool aArriba = Encima(a, b);
            const QWidget* arriba = aArriba ? a : b;
            const QWidget* abajo = aArriba ? b : a;
            const QRect& rArriba = aArriba ? ra : rb;
            const QRect& rAbajo = aArriba ? rb : ra;
            // The upper of the two is the later child under their common holder; crossings laid
            // out on purpose are not reported.
            if (CruceBuscado(arriba, rArriba, abajo, ventana)) continue;
            solapados << QStringLiteral("%1 %2 covers %3 %4")
                             .arg(Ruta(arriba, ventana), Lugar(rArriba), Ruta(abajo, ventana), Lugar(rAbajo));
        }
    return solapados;
}

// Only widgets of the program's own classes are rendered and recorded; each painted text is
// checked against the widget's box and against every other recorded shape.
QStringList CrucesPintados(const QWidget* ventana)
{
    QStringList cruces;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || ParteDeOtroControl(w, ventana) || !PintadoPorElPrograma(w)) continue;
        LienzoAnotador lienzo(w);
        // Empty render flags leave out both the window background and the children, so only the
        // widget's own painting is recorded.
        w->render(&lienzo, QPoint(), QRegion(), QWidget::RenderFlags());
        const std::vector<Pintado>& pintados = lienzo.Anotados();
        const QPoint origen = w->mapTo(ventana, QPoint(0, 0));
        const auto lugar = [&](const QPainterPath& p) { return Lugar(p.boundingRect().toAlignedRect().translated(origen)); };
        const QString ruta = Ruta(w, ventana);
        for (std::size_t i = 0; i < pintados.size(); ++i) {
            const Pintado& t = pintados[i];
            if (t.tipo != Pintado::Tipo::Texto) continue;
            const QRectF caja = t.forma.boundingRect();
            const QString texto = QStringLiteral("%1: \"%2\" %3").arg(ruta, t.texto, lugar(t.forma));
            if (!QRectF(w->rect()).contains(caja))
                cruces << QStringLiteral("%1 runs out of its control %2").arg(texto, Lugar(QRect(origen, w->size())));
            for (std::size_t j = 0; j < pintados.size(); ++j) {
                const Pintado& o = pintados[j];
                // Shapes are tested against the text's box, not its glyphs.
                if (j == i || !o.forma.intersects(caja)) continue;
                switch (o.tipo) {
                case Pintado::Tipo::Texto:
                    // `j > i` reports each pair of crossing texts once.
                    if (j > i) cruces << QStringLiteral("%1 crosses the text \"%2\" %3").arg(texto, o.texto, lugar(o.forma));
                    break;
                case Pintado::Tipo::Relleno:
                    // A fill that wholly holds the text, such as a background, is allowed; only a
                    // text over the fill's edge is reported.
                    if (!o.forma.contains(caja))
                        cruces << QStringLiteral("%1 runs over the edge of a filled area %2").arg(texto, lugar(o.forma));
                    break;
                case Pintado::Tipo::Trazo:
                    cruces << QStringLiteral("%1 crosses a line %2").arg(texto, lugar(o.forma));
                    break;
                }
            }
        }
    }
    // The same text can be drawn over the same shape more than once, giving identical messages.
    cruces.removeDuplicates();
    return cruces;
}

} // namespace zephalin::pruebas
