#pragma once
// The save and open steps every tool window repeats: the save dialog with the
// window's fixed extension; and the percentages file, read and written the
// same way by every window that keeps one.
#include "core/EstadoTrabajo.h"
#include "io/FicheroPorcentajes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QProgressBar;
class QWidget;
struct RegistroDialogo;

namespace zephalin {

// Filter entries of the file dialogs, in the language `idioma` of the
// window that owns the dialog ("description (pattern)|pattern|"): bet files
// of one extension ("*.TXT", "*.ASC"), and every file. The windows kept in
// Spanish write theirs as they stand.
QString FiltroFicherosApuestas(const QString& idioma, const QString& patron = QStringLiteral("*.TXT"));
QString FiltroTodosLosArchivos(const QString& idioma);
// The bet files to open: "Ficheros de Apuestas" (*.TXT, then *.ASC), and
// every file.
QString FiltroAbrirApuestas(const QString& idioma);
// The base file ("Fichero BASE (*.XML)"), and every file.
QString FiltroFicherosBase(const QString& idioma);

// The open dialog of a bet file, owned by `ventana` and titled `titulo`,
// offering FiltroAbrirApuestas(idioma), the first one chosen, no name
// proposed. DialogoMultiple is left as it is. Preparing only fills the
// record; choosing also shows the dialog and gives the chosen path (empty
// after a cancel).
RegistroDialogo& PrepararAbrirApuestas(QWidget* ventana, const QString& titulo, const QString& idioma);
QString ElegirFicheroApuestas(QWidget* ventana, const QString& titulo, const QString& idioma);

// The save dialog of `ventana`, filled with `filtro`, `titulo` and the name
// `inicial`, whose name is settled with `extension` (MostrarDialogoGuardar,
// which asks in `idioma` before replacing a file). Empty: cancelled.
QString ElegirRutaGuardar(QWidget* ventana, const QString& filtro, const QString& titulo, const QString& inicial,
                          const QString& extension, const QString& idioma);

// Shows the open dialog ("Cargar Porcentajes", its title and filters in the
// window's language `idioma`) and reads the file with the window's rule,
// then hands `poner` each number whose value is not 0, with its text as
// written: a 0 leaves the number's box as it was, so a file merges into
// what the window shows. A refused file changes nothing and shows
// `mensajeError` (critical). False when refused or cancelled.
bool AbrirFicheroPorcentajes(QWidget* ventana, const AceptarPorcentaje& aceptar, const QString& mensajeError,
                             const QString& idioma, const std::function<void(int numero, const QString& valor)>& poner);

// Shows the save dialog ("Guardar Porcentajes", in `idioma` as above),
// forces ".txt" and writes the values; a failure shows FPRINCIPAL0135 with
// its description. True when written.
bool GuardarFicheroPorcentajes(QWidget* ventana, const ValoresPorcentajes& valores, const QString& idioma);

struct ResultadoGuardarApuestas {
    bool correcto = false;
    bool detenido = false; // the player pressed stop: nothing was written
    // Saved whole, and the stop pressed from the replace on: too late to
    // keep the old file, which the player is told (TextoDetenerTardio).
    bool detenidoTarde = false;
    QString error;         // the failure's description
};

// Writes six-number bets (`filas`, one after another) as a bet file in the
// player's number style, through the long-work runner: the window's close is
// locked, `barra` advances from `inicioBarra` to its end (of 1000) and
// `detenido` is the stop flag, set by `detener`, the stop control, when
// pressed. A stop or a failure leaves an old file as it was. From the
// replace on `detener` is no longer offered and a press on it is a Stop come
// too late (ui/EjecutorTrabajo.h, DetenerSinVueltaAtras).
ResultadoGuardarApuestas GuardarApuestasSeis(QWidget* ventana, const QString& ruta, const std::vector<uint8_t>& filas,
                                             const EstadoTrabajo& estado, int16_t* detenido, QProgressBar* barra,
                                             QWidget* detener, int inicioBarra = 0);

// "AVISO: EL FICHERO YA ESTABA GUARDADO COMPLETO CUANDO SE PULSÓ DETENER: "
// and the file, in the language `idioma`: a Stop pressed once the save could
// no longer be undone.
QString TextoDetenerTardio(const QString& ruta, const QString& idioma);

} // namespace zephalin
