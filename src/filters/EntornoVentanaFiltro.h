#pragma once
// What a filter settings window reads of the windows around it: of the main
// window its language, its game list position and its selected numbers; of
// the filter list the way to tick a filter's box; and the hit-count picker.
// The opener fills it (DesdePrincipal() takes the main window's part), so a
// window can be built and tested without either of them.
#include "core/EstadoTrabajo.h"
#include "ui/RejillaNumeros.h"

#include <QString>

#include <functional>

class QCloseEvent;
class QDialog;
class QLineEdit;
class QPushButton;

namespace zephalin {

class frmPrincipal;

struct EntornoVentanaFiltro {
    QString idioma;               // the text of the main window's cboIdioma
    int tipoJuego = -1;           // the list position of its cboTipoJuego
    NumerosElegidos elegidos{};   // its number cells lblNumero: element n for number n

    // Ticks the filter list's box chkFiltros(filtro - 1). Unset when the list
    // is not open: the switch in the working state is then all there is.
    std::function<void(int filtro)> marcarCasilla;

    // Shows the hit-count picker modally over the working state's
    // AciertosElegidos, offering the counts minimo..maximo (label "0" hidden
    // when ocultarCero); returns when it closes. Unset: no picker to show,
    // and the windows keep their "Modificar" buttons disabled.
    std::function<void(int minimo, int maximo, bool ocultarCero)> elegirAciertos;

    // The main window's part, read when the opener shows the window.
    static EntornoVentanaFiltro DesdePrincipal(const frmPrincipal& principal);

    // The games whose number grids follow the ticket layout.
    bool DisposicionBoleto() const;
};

// MarcaFiltroActivo: the filter list's box of `filtro`, then its switch.
void MarcarFiltroActivo(const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, int filtro);

// The accepted counts 0..maximo of `fila` as a box shows them: ascending,
// separated by commas without blanks ("0,2,3"), empty when none.
QString ListaAciertos(const uint8_t* fila, int maximo);

// The hit-count exchange for the counts 0..maximo of `fila`: copies them to
// AciertosElegidos, shows the picker offering 0..maximo, and takes back what
// it holds. The caller then marks its filter active. Nothing happens when
// the environment has no picker.
void EditarAciertos(const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, uint8_t* fila, int maximo);

// A box of accepted counts (read-only, never focused) and its "Modificar"
// button, element `indice` of txtAciertos and cmdModificar; the button is
// enabled only when the environment has a picker.
struct CajaAciertos {
    QLineEdit* txtAciertos;
    QPushButton* cmdModificar;
};
CajaAciertos CrearCajaAciertos(QWidget* padre, int indice, const EntornoVentanaFiltro& entorno);

// The close event of a window that checks its settings on the way out.
// Once `saliendo` (the check passed) the close proceeds; otherwise a close
// the user asks for while the window is locked is refused without a word,
// and any other close (the title bar of an unlocked window, code) goes
// through `salir`, the window's tryLeave().
void CerrarComprobando(QDialog* ventana, QCloseEvent* e, bool saliendo, const std::function<bool()>& salir);

// The group-type windows' caption text: `texto`, " (", usage, ")".
QString TituloConGruposUsados(const QString& texto, const EstadoTrabajo& estado, const char* nombreGrupos);

} // namespace zephalin
