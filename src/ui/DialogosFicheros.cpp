/*
 * Builds the file-dialog filter strings in the asking window's language, and uses the dialog
 * record to open bet files, choose a save path, and load or save the percentages file. Filters are
 * chains of "description (pattern)|pattern|" entries, so they concatenate directly. Saving
 * six-number bets puts a close lock and a late-stop guard around an EscritorApuestas. The host
 * drives the progress bar and the stop check, and the point of no return disables Stop. Stops,
 * failures and late presses come back together in one ResultadoGuardarApuestas.
 */
#include "ui/DialogosFicheros.h"

#include "basefile/EscritorApuestas.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"

#include <QDir>
#include <QProgressBar>

namespace zephalin {

namespace {

// The percentages file's filters, in the language of the window that asks.
QString FiltroPorcentajes(const QString& idioma)
{
    return MensajeEnIdioma("Ficheros de porcentajes", "FDIALOGOS0015", idioma) + QStringLiteral(" (*.TXT)|*.TXT|") +
           FiltroTodosLosArchivos(idioma);
}

} // namespace

QString FiltroFicherosApuestas(const QString& idioma, const QString& patron)
{
    return MensajeEnIdioma("Ficheros de Apuestas", "FDIALOGOS0001", idioma) + QStringLiteral(" (") + patron +
           QStringLiteral(")|") + patron + QLatin1Char('|');
}

QString FiltroTodosLosArchivos(const QString& idioma)
{
    return MensajeEnIdioma("Todos los archivos", "FDIALOGOS0002", idioma) + QStringLiteral(" (*.*)|*.*|");
}

QString FiltroAbrirApuestas(const QString& idioma)
{
    // Bet files of both extensions come first, then every file: three entries, each ending in '|'.
    return FiltroFicherosApuestas(idioma) + FiltroFicherosApuestas(idioma, QStringLiteral("*.ASC")) +
           FiltroTodosLosArchivos(idioma);
}

QString FiltroFicherosBase(const QString& idioma)
{
    return MensajeEnIdioma("Fichero BASE", "FDIALOGOS0018", idioma) + QStringLiteral(" (*.XML)|*.XML|") +
           FiltroTodosLosArchivos(idioma);
}

RegistroDialogo& PrepararAbrirApuestas(QWidget* ventana, const QString& titulo, const QString& idioma)
{
    RegistroDialogo& d = PrepararDialogo(ventana, FiltroAbrirApuestas(idioma), titulo);
    d.DialogoIndiceFiltro = 1;
    return d;
}

QString ElegirFicheroApuestas(QWidget* ventana, const QString& titulo, const QString& idioma)
{
    PrepararAbrirApuestas(ventana, titulo, idioma);
    return MostrarDialogoAbrir();
}

QString ElegirRutaGuardar(QWidget* ventana, const QString& filtro, const QString& titulo, const QString& inicial,
                          const QString& extension, const QString& idioma)
{
    // Filled field by field rather than through PrepararDialogo: selection is single and
    // DialogoExtension is emptied, and the extension is passed to MostrarDialogoGuardar instead.
    RegistroDialogo& d = Dialogo();
    d.DialogoHwnd = ventana;
    d.DialogoFiltro = filtro;
    d.DialogoTitulo = titulo;
    d.DialogoFichero = inicial;
    d.DialogoMultiple = 0;
    d.DialogoExtension.clear();
    return MostrarDialogoGuardar(extension, idioma);
}

bool AbrirFicheroPorcentajes(QWidget* ventana, const AceptarPorcentaje& aceptar, const QString& mensajeError,
                             const QString& idioma, const std::function<void(int numero, const QString& valor)>& poner)
{
    RegistroDialogo& d = PrepararDialogo(ventana, FiltroPorcentajes(idioma),
                                         MensajeEnIdioma("Cargar Porcentajes", "FDIALOGOS0013", idioma));
    d.DialogoMultiple = 0;
    const QString ruta = MostrarDialogoAbrir();
    if (ruta.isEmpty())
        return false;
    const LecturaPorcentajes l = LeerFicheroPorcentajes(ruta, aceptar);
    if (!l.Correcta) {
        MostrarErrorVentana(ventana, mensajeError);
        return false;
    }
    // Valores is indexed by number from 1, so index 0 is never read; an empty entry leaves that
    // number's box untouched, which merges the file into what the window shows.
    for (int n = 1; n <= NUMEROS_PORCENTAJES; ++n)
        if (!l.Valores[static_cast<std::size_t>(n)].isEmpty())
            poner(n, l.Valores[static_cast<std::size_t>(n)]);
    return true;
}

bool GuardarFicheroPorcentajes(QWidget* ventana, const ValoresPorcentajes& valores, const QString& idioma)
{
    const QString ruta = ElegirRutaGuardar(ventana, FiltroPorcentajes(idioma),
                                           MensajeEnIdioma("Guardar Porcentajes", "FDIALOGOS0014", idioma), QString(),
                                           QStringLiteral(".txt"), idioma);
    if (ruta.isEmpty())
        return false;
    const EscrituraPorcentajes e = EscribirFicheroPorcentajes(ruta, valores);
    if (!e.Correcta) {
        MostrarErrorVentana(ventana, MensajeEnIdioma("ERROR AL GUARDAR LOS PORCENTAJES", "FPRINCIPAL0135", idioma) +
                                         QStringLiteral(" (") + e.Error + QLatin1Char(')'));
        return false;
    }
    return true;
}

ResultadoGuardarApuestas GuardarApuestasSeis(QWidget* ventana, const QString& ruta, const std::vector<uint8_t>& filas,
                                             const EstadoTrabajo& estado, int16_t* detenido, QProgressBar* barra,
                                             QWidget* detener, int inicioBarra)
{
    ResultadoGuardarApuestas r;
    // These three are declared before the writer, so they are destroyed after it: the close stays
    // locked and Stop keeps its guard until the writer is gone and Mantener has run.
    TrabajoEnCurso bloqueo(ventana);
    AnfitrionVentana anfitrion(detenido);
    anfitrion.AlAvance([barra, inicioBarra](long long hecho, long long total) {
        barra->setMaximum(1000);
        // Scaled onto what is left of 1000: with inicioBarra 200, 8000 of 16000 rows gives 200 +
        // 8000 * 800 / 16000 = 600; a zero total leaves the bar at inicioBarra.
        barra->setValue(inicioBarra + (total > 0 ? static_cast<int>(hecho * (1000 - inicioBarra) / total) : 0));
    });
    DetenerSinVueltaAtras final(detener, ventana, [barra] { barra->setValue(barra->maximum()); });
    // When the host's SinVueltaAtras is called, Stop is disabled, the bar jumps to its end and the
    // panel is repainted.
    anfitrion.AlSinVueltaAtras([&final] { final.NoOfrecer(); });
    EscritorApuestas escritor(6, estado.FormatoNumero, estado.SeparacionEstrellas);
    if (!escritor.Abrir(ruta)) {
        r.error = escritor.Error();
        return r;
    }
    escritor.CederAlEsperar(&anfitrion, true);
    // A failed Anadir or Terminar counts as a stop if the writer saw the flag, otherwise as an
    // error whose text is kept; the writer is cancelled either way.
    const auto parar = [&r, &escritor] {
        r.detenido = escritor.Detenido();
        if (!r.detenido) r.error = escritor.Error();
        escritor.Cancelar();
        return r;
    };
    // Whole rows only: trailing bytes short of six are not written.
    const std::size_t n = filas.size() / 6;
    for (std::size_t i = 0; i < n; ++i) {
        if (!escritor.Anadir(filas.data() + 6 * i)) return parar();
        // Progress is reported and the stop checked every 4000 rows; a stop cancels the writer and
        // leaves no error text.
        if ((i + 1) % 4000 == 0) {
            anfitrion.Avance(static_cast<long long>(i + 1), static_cast<long long>(n));
            if (anfitrion.Ceder()) {
                escritor.Cancelar();
                r.detenido = true;
                return r;
            }
        }
    }
    if (!escritor.Terminar(&anfitrion)) return parar();
    r.correcto = true;
    // The finished panel stays a moment: a press aimed at its stop lands
    // there, and is told, rather than on the control beneath.
    r.detenidoTarde = final.Mantener();
    return r;
}

QString TextoDetenerTardio(const QString& ruta, const QString& idioma)
{
    return MensajeEnIdioma("AVISO: EL FICHERO YA ESTABA GUARDADO COMPLETO CUANDO SE PULSÓ DETENER: ", "FPRINCIPAL1248", idioma)
           + QDir::toNativeSeparators(ruta);
}

} // namespace zephalin
