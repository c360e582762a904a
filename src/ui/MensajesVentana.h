#pragma once
// The two message helpers every reducer window needs: a text looked up in
// the window's language (the built-in Spanish text when the language file
// lacks the key) and the error box.
#include "lang/Idioma.h"
#include "ui/ServicioMensajes.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace zephalin {

// `defecto` is UTF-8 (accents), `clave` plain ASCII.
inline QString MensajeEnIdioma(const char* defecto, const char* clave, const QString& idioma)
{
    return TraducirMensaje(QString::fromUtf8(defecto), QString::fromLatin1(clave), idioma);
}

// The entries of an extras-mode list (cboTipoReintegros), in list order.
inline QStringList ModosReintegros(const QString& idioma)
{
    return {MensajeEnIdioma("Al directo", "FPRINCIPAL0982", idioma), MensajeEnIdioma("Secuenciales", "FPRINCIPAL0983", idioma),
            MensajeEnIdioma("Aleatorios", "FPRINCIPAL0984", idioma)};
}

inline void MostrarErrorVentana(QWidget* ventana, const QString& texto)
{
    ServicioMensajes::Mostrar(ventana, texto, QMessageBox::Critical);
}

} // namespace zephalin
