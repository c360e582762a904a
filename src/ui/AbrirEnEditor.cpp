#include "ui/AbrirEnEditor.h"

#include "ui/MensajesVentana.h"
#include "ui/ServicioEscritorio.h"

#include <QDir>
#include <QFileInfo>

bool AbrirEnEditorOAvisar(QWidget* padre, const QString& ruta, const QString& idioma)
{
    if (ServicioEscritorio::AbrirEnEditorTexto(ruta)) return true;
    zephalin::MostrarErrorVentana(
        padre, zephalin::MensajeEnIdioma("AVISO: No hay ninguna aplicación para abrir ficheros de texto. El fichero está guardado en:", "FPRINCIPAL0730", idioma)
                   + QLatin1Char('\n')
                   + QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()));
    return false;
}
