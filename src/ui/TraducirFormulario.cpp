/*
 * Applies a window's caption table. Each entry's key picks the property, and its control name
 * picks one object, the window, or every numbered element of an array. The language file's value
 * for that key replaces the property and falls back to its current text. Objects are looked up in
 * an index of case-folded names, built once per call from the window's descendants.
 * ReservarAnchoEnIdiomas walks the same targets but only measures each caption's translations and
 * raises the widget's minimum width.
 */
#include "ui/TraducirFormulario.h"

#include "lang/Idioma.h"
#include "lang/LectorINI.h"

#include <QGroupBox>
#include <QHash>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

const char* PropiedadTexto(QObject* objetivo, QWidget* ventana)
{
    if (objetivo == ventana) return "windowTitle";
    if (qobject_cast<QMenu*>(objetivo) || qobject_cast<QGroupBox*>(objetivo)) return "title";
    return "text";
}

void Traducir(QObject* objetivo, QWidget* ventana, bool esAyuda, const FicheroINI* fichero, const QString& seccion,
              const QString& clave)
{
    // Tooltip keys always target toolTip, whatever the object is.
    const char* propiedad = esAyuda ? "toolTip" : PropiedadTexto(objetivo, ventana);
    const QVariant actual = objetivo->property(propiedad);
    // An object that lacks the property gives an invalid variant and is skipped.
    if (!actual.isValid()) return;
    objetivo->setProperty(propiedad, ValorINI(fichero, seccion, clave, actual.toString()));
}

// The controls `e` names in `ventana`, found by `porNombre` (case-folded
// object names): the window itself for an empty name, or each element of a
// control array in index order.
std::vector<QObject*> Objetivos(QWidget* ventana, const QHash<QString, QObject*>& porNombre, const EntradaTraduccion& e)
{
    const QString control = QString::fromUtf8(e.control).toCaseFolded();
    if (control.isEmpty()) return {ventana};
    if (!e.todos) {
        if (QObject* o = porNombre.value(control)) return {o};
        return {};
    }
    // Elements in index order: name = control followed by digits only.
    std::map<int, QObject*> elementos;
    for (auto it = porNombre.cbegin(); it != porNombre.cend(); ++it) {
        // Skips names that do not start with the control's name, and the bare name itself, which
        // has no index.
        if (!it.key().startsWith(control) || it.key().size() == control.size()) continue;
        const QStringView cola = QStringView(it.key()).mid(control.size());
        // At most four digits, so toInt cannot overflow; for "opcion", opcion0, opcion2 and
        // opcion10 pass and opcionA does not.
        if (cola.size() > 4 || !std::all_of(cola.begin(), cola.end(), [](QChar c) { return c.isDigit(); })) continue;
        elementos.emplace(cola.toInt(), it.value());
    }
    std::vector<QObject*> r;
    // The map's int keys give numeric order 0, 2, 10, not the text order 0, 10, 2.
    for (const auto& [indice, o] : elementos) r.push_back(o);
    return r;
}

QHash<QString, QObject*> PorNombre(QWidget* ventana)
{
    QHash<QString, QObject*> porNombre;
    for (QObject* o : ventana->findChildren<QObject*>())
        if (!o->objectName().isEmpty()) porNombre.insert(o->objectName().toCaseFolded(), o);
    return porNombre;
}

bool EsAyuda(const QString& clave) { return clave.endsWith(QLatin1String(".tooltiptext"), Qt::CaseInsensitive); }
bool EsCaption(const QString& clave) { return clave.endsWith(QLatin1String(".caption"), Qt::CaseInsensitive); }

} // namespace

bool TraducirFormulario(QWidget* ventana, const QString& seccion, const QString& idioma,
                        std::span<const EntradaTraduccion> entradas)
{
    const auto fichero = CargarFicheroINI(RutaFicheroIdioma(idioma));
    if (!fichero) return false;
    // With no window, success only reports that the file exists.
    if (!ventana) return true;

    const QHash<QString, QObject*> porNombre = PorNombre(ventana);
    for (const EntradaTraduccion& e : entradas) {
        const QString clave = QString::fromUtf8(e.clave);
        const bool esAyuda = EsAyuda(clave);
        if (!esAyuda && !EsCaption(clave)) continue;
        for (QObject* o : Objetivos(ventana, porNombre, e)) Traducir(o, ventana, esAyuda, fichero.get(), seccion, clave);
    }
    return true;
}

void ReservarAnchoEnIdiomas(QWidget* ventana, const QString& seccion, std::span<const EntradaTraduccion> entradas,
                            const QStringList& idiomas)
{
    std::vector<std::shared_ptr<const FicheroINI>> ficheros;
    for (const QString& idioma : idiomas)
        if (auto f = CargarFicheroINI(RutaFicheroIdioma(idioma))) ficheros.push_back(std::move(f));

    const QHash<QString, QObject*> porNombre = PorNombre(ventana);
    for (const EntradaTraduccion& e : entradas) {
        const QString clave = QString::fromUtf8(e.clave);
        if (!EsCaption(clave)) continue;
        for (QObject* o : Objetivos(ventana, porNombre, e)) {
            auto* w = qobject_cast<QWidget*>(o);
            // Only widgets other than the window that have a text property are measured.
            if (w == nullptr || w == ventana || !w->property("text").isValid()) continue;
            // Each text in turn through the control's own size hint, which
            // counts its margins, frame and mnemonic as it lays itself out.
            const QString propio = w->property("text").toString();
            int ancho = w->sizeHint().width();
            for (const auto& f : ficheros) {
                w->setProperty("text", ValorINI(f.get(), seccion, clave, propio));
                ancho = std::max(ancho, w->sizeHint().width());
            }
            w->setProperty("text", propio);
            // The text is restored before widening, and a larger existing minimum stays; own width
            // 80 with one translation at 95 gives at least 95.
            w->setMinimumWidth(std::max(ancho, w->minimumWidth()));
        }
    }
}
