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
    const char* propiedad = esAyuda ? "toolTip" : PropiedadTexto(objetivo, ventana);
    const QVariant actual = objetivo->property(propiedad);
    if (!actual.isValid()) return;
    objetivo->setProperty(propiedad, ValorINI(fichero, seccion, clave, actual.toString()));
}

QHash<QString, QObject*> PorNombre(QWidget* ventana)
{
    QHash<QString, QObject*> porNombre;
    for (QObject* o : ventana->findChildren<QObject*>())
        if (!o->objectName().isEmpty()) porNombre.insert(o->objectName().toCaseFolded(), o);
    return porNombre;
}

// The controls an entry names: the window itself, one control, or every
// element of a control array in index order (name = control followed by
// digits only).
std::vector<QObject*> Objetivos(QWidget* ventana, const QHash<QString, QObject*>& porNombre, const EntradaTraduccion& e)
{
    const QString control = QString::fromUtf8(e.control).toCaseFolded();
    if (control.isEmpty()) return {ventana};
    if (!e.todos) {
        if (QObject* o = porNombre.value(control)) return {o};
        return {};
    }
    std::map<int, QObject*> elementos;
    for (auto it = porNombre.cbegin(); it != porNombre.cend(); ++it) {
        if (!it.key().startsWith(control) || it.key().size() == control.size()) continue;
        const QStringView cola = QStringView(it.key()).mid(control.size());
        if (cola.size() > 4 || !std::all_of(cola.begin(), cola.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        elementos.emplace(cola.toInt(), it.value());
    }
    std::vector<QObject*> objetivos;
    for (const auto& [indice, o] : elementos) objetivos.push_back(o);
    return objetivos;
}

} // namespace

bool TraducirFormulario(QWidget* ventana, const QString& seccion, const QString& idioma,
                        std::span<const EntradaTraduccion> entradas)
{
    const auto fichero = CargarFicheroINI(RutaFicheroIdioma(idioma));
    if (!fichero) return false;
    if (!ventana) return true;

    const QHash<QString, QObject*> porNombre = PorNombre(ventana);
    for (const EntradaTraduccion& e : entradas) {
        const QString clave = QString::fromUtf8(e.clave);
        const bool esAyuda = clave.endsWith(QLatin1String(".tooltiptext"), Qt::CaseInsensitive);
        if (!esAyuda && !clave.endsWith(QLatin1String(".caption"), Qt::CaseInsensitive)) continue;
        for (QObject* o : Objetivos(ventana, porNombre, e)) Traducir(o, ventana, esAyuda, fichero.get(), seccion, clave);
    }
    return true;
}

void ReservarAnchoCaptions(QWidget* ventana, const QString& seccion, const QStringList& idiomas,
                           std::span<const EntradaTraduccion> entradas)
{
    std::vector<std::shared_ptr<const FicheroINI>> ficheros;
    for (const QString& idioma : idiomas)
        if (auto fichero = CargarFicheroINI(RutaFicheroIdioma(idioma))) ficheros.push_back(std::move(fichero));

    const QHash<QString, QObject*> porNombre = PorNombre(ventana);
    for (const EntradaTraduccion& e : entradas) {
        const QString clave = QString::fromUtf8(e.clave);
        if (!clave.endsWith(QLatin1String(".caption"), Qt::CaseInsensitive)) continue;
        for (QObject* o : Objetivos(ventana, porNombre, e)) {
            auto* w = qobject_cast<QWidget*>(o);
            // Only a control a layout places moves what stands beside it; one
            // placed by hand keeps the place and size it was given.
            if (w == nullptr || w == ventana || w->parentWidget() == nullptr || w->parentWidget()->layout() == nullptr)
                continue;
            const QVariant actual = w->property("text");
            if (!actual.isValid() || actual.typeId() != QMetaType::QString) continue;
            int ancho = w->sizeHint().width();
            for (const auto& fichero : ficheros) {
                w->setProperty("text", ValorINI(fichero.get(), seccion, clave, actual.toString()));
                ancho = std::max(ancho, w->sizeHint().width());
            }
            w->setProperty("text", actual);
            w->setMinimumWidth(std::max(ancho, w->minimumWidth()));
        }
    }
}
