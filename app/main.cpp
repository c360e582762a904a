// ZEPHALIN: one working state shared by every window, the program's folder
// beside the executable, and the main window, whose closing ends the program.
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "ui/main/frmPrincipal.h"

#include <QApplication>
#include <QLocale>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Counters are grouped with the locale's separator; a machine without a
    // language of its own gets the program's language, Spanish.
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    FijarCarpetaPrograma(QCoreApplication::applicationDirPath());

    // Over a megabyte of filter settings: on the heap.
    auto estado = std::make_unique<zephalin::EstadoTrabajo>();
    zephalin::frmPrincipal ventana(*estado);
    ventana.show();
    return app.exec();
}
