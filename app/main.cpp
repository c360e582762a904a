// ZEPHALIN: one working state shared by every window, the program's folder
// beside the executable, and the main window, whose closing ends the program.
// The main window's commands are wired here to the windows they open.
#include "core/EstadoTrabajo.h"
#include "evaluation/AbrirGarantias.h"
#include "tools/AbrirAlgebra.h"
#include "evaluation/ConectarEscrutinio.h"
#include "filters/ConectarFiltros.h"
#include "io/CarpetaPrograma.h"
#include "printing/AbrirImprimir.h"
#include "reduction/frmReduccion.h"
#include "reduction/frmReductorIndependiente.h"
#include "reduction/frmReductorTsiM.h"
#include "tools/AbrirHerramientas.h"
#include "tools/AbrirPenas.h"
#include "tools/frmParticipacion.h"
#include "tools/AbrirSistemasPropios.h"
#include "tools/AbrirHerramientasPorcentajes.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/main/frmAcercaDe.h"
#include "ui/main/frmAutor.h"
#include "ui/main/frmComprobarVersion.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QUrl>

#include <memory>

namespace {

using zephalin::frmPrincipal;

void ConectarVentanas(frmPrincipal& principal, zephalin::EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuAcercade"), [&principal] {
        zephalin::frmAcercaDe ventana(principal.Idioma(), &principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("frmAutor"), [&principal] {
        zephalin::frmAutor ventana(&principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuComprobarVersion"), [&principal] {
        zephalin::frmComprobarVersion ventana(principal.Idioma(), CarpetaPrograma(), &principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuTsiM"), [&principal, &estado] {
        frmTsiM ventana(estado, principal.Idioma(), &principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuReductorIndependiente"), [&principal, &estado] {
        frmReductorIndependiente ventana(estado, principal.Idioma(), &principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("cmdVerOpcionesReduccion"), [&principal, &estado] {
        frmReduccion ventana(estado, principal.Idioma(), &principal);
        ventana.exec();
    });
    zephalin::ConectarEscrutinio(principal, estado);
    zephalin::ConectarGarantias(principal, estado);
    zephalin::ConectarAlgebra(principal, estado);
    zephalin::ConectarImpresion(principal, estado);
    zephalin::ConectarSistemasPropios(principal, estado);
    zephalin::ConectarFiltros(principal);
    zephalin::ConectarHerramientas(principal);
    zephalin::ConectarHerramientasPorcentajes(principal, estado);
    zephalin::ConectarPenas(principal, [](QWidget& ventanaPenas, std::vector<int> numeros) {
        zephalin::AbrirParticipacion(ventanaPenas, std::move(numeros), &ventanaPenas);
    });
    principal.ConectarAbridor(QStringLiteral("cmdVerenBlocdeNotas"), [&principal] { principal.GuardarApuestas(2); });
    principal.menuWeb->setText(QStringLiteral("Web: ") + zephalin::frmComprobarVersion::DireccionWeb());
    principal.ConectarAbridor(QStringLiteral("menuWeb"), [&principal] {
        principal.ResultadoShell = ServicioEscritorio::AbrirUrl(QUrl(zephalin::frmComprobarVersion::DireccionWeb())) ? 33 : 2;
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ServicioDialogos::ApartarAjustesDeQt();
    // Counters are grouped with the locale's separator; a machine without a
    // language of its own gets the program's language, Spanish.
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    FijarCarpetaPrograma(QCoreApplication::applicationDirPath());

    // Over a megabyte of filter settings: on the heap.
    auto estado = std::make_unique<zephalin::EstadoTrabajo>();
    int salida = 0;
    {
        frmPrincipal ventana(*estado);
        ConectarVentanas(ventana, *estado);
        ventana.show();
        salida = app.exec();
    }
    // What the file dialogs remember is written as each closes; the last
    // write may still be on its way.
    ServicioDialogos::Terminar();
    return salida;
}
