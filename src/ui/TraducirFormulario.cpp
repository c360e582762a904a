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

} // namespace

bool TraducirFormulario(QWidget* ventana, const QString& seccion, const QString& idioma,
                        std::span<const EntradaTraduccion> entradas)
{
    const auto fichero = CargarFicheroINI(RutaFicheroIdioma(idioma));
    if (!fichero) return false;
    if (!ventana) return true;

    QHash<QString, QObject*> porNombre;
    for (QObject* o : ventana->findChildren<QObject*>())
        if (!o->objectName().isEmpty()) porNombre.insert(o->objectName().toCaseFolded(), o);

    for (const EntradaTraduccion& e : entradas) {
        const QString clave = QString::fromUtf8(e.clave);
        const bool esAyuda = clave.endsWith(QLatin1String(".tooltiptext"), Qt::CaseInsensitive);
        if (!esAyuda && !clave.endsWith(QLatin1String(".caption"), Qt::CaseInsensitive)) continue;
        const QString control = QString::fromUtf8(e.control).toCaseFolded();

        if (control.isEmpty()) {
            Traducir(ventana, ventana, esAyuda, fichero.get(), seccion, clave);
        } else if (!e.todos) {
            if (QObject* o = porNombre.value(control)) Traducir(o, ventana, esAyuda, fichero.get(), seccion, clave);
        } else {
            // Elements in index order: name = control followed by digits only.
            std::map<int, QObject*> elementos;
            for (auto it = porNombre.cbegin(); it != porNombre.cend(); ++it) {
                if (!it.key().startsWith(control) || it.key().size() == control.size()) continue;
                const QStringView cola = QStringView(it.key()).mid(control.size());
                if (cola.size() > 4 || !std::all_of(cola.begin(), cola.end(), [](QChar c) { return c.isDigit(); }))
                    continue;
                elementos.emplace(cola.toInt(), it.value());
            }
            for (const auto& [indice, o] : elementos) Traducir(o, ventana, esAyuda, fichero.get(), seccion, clave);
        }
    }
    return true;
}
