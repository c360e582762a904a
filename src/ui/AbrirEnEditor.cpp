#include "ui/AbrirEnEditor.h"

#include "ui/MensajesVentana.h"
#include "ui/ServicioEscritorio.h"

#include <QDir>
#include <QFileInfo>

bool AbrirEnEditorOAvisar(QWidget* padre, const QString& ruta, const QString& idioma)
{
    if (ServicioEscritorio::AbrirEnEditorTexto(ruta)) return true;
    // A notice, not an error: the file was written and is where it says.
    ServicioMensajes::Mostrar(
        padre, zephalin::MensajeEnIdioma("AVISO: No hay ninguna aplicación para abrir ficheros de texto. El fichero está guardado en:", "FPRINCIPAL0730", idioma)
                   + QLatin1Char('\n')
                   + QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()),
        QMessageBox::Information);
    return false;
}
