#pragma once
// What a group filter window reads of the windows around it: of the main
// window its language, its game list position and its selected numbers; of
// the filter list the way to tick a filter's box. DesdeLista() fills it from
// the list that opens the window (and the main window behind the list), so a
// window can also be built and tested without either of them.
#include "core/EstadoTrabajo.h"
#include "ui/RejillaNumeros.h"

#include <QString>

#include <functional>

class QCloseEvent;
class QDialog;
class QLineEdit;
class QPushButton;

namespace zephalin {

class frmFiltros;
class frmPrincipal;

struct EntornoVentanaFiltro {
    QString idioma;               // the text of the main window's cboIdioma
    int tipoJuego = -1;           // the list position of its cboTipoJuego
    NumerosElegidos elegidos{};   // its number cells lblNumero: element n for number n

    // Ticks the filter list's box chkFiltros(filtro - 1). Unset when the list
    // is not open: the switch in the working state is then all there is.
    std::function<void(int filtro)> marcarCasilla;

    // The main window's part, read when the window is opened.
    static EntornoVentanaFiltro DesdePrincipal(const frmPrincipal& principal);
    // The list's language and boxes, and the main window that opened the list.
    static EntornoVentanaFiltro DesdeLista(frmFiltros& lista);

    // The games whose number grids follow the ticket layout.
    bool DisposicionBoleto() const;
};

// MarcaFiltroActivo: the filter list's box of `filtro`, then its switch.
void MarcarFiltroActivo(const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, int filtro);

// The hit-count exchange for the counts 0..maximo of `fila` (the picker
// offers 0..maximo, "0" shown); returns the box's new text. The caller then
// marks its filter active.
QString EditarAciertos(QWidget* ventana, const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, uint8_t* fila,
                       int maximo);
// The accepted counts 0..maximo of `fila` as a box shows them ("0,2,3").
QString ListaAciertos(const uint8_t* fila, int maximo);

// A box of accepted counts (read-only, never focused) and its "Modificar"
// button, element `indice` of txtAciertos and cmdModificar.
struct CajaAciertos {
    QLineEdit* txtAciertos;
    QPushButton* cmdModificar;
};
CajaAciertos CrearCajaAciertos(QWidget* padre, int indice);

// The close event of a window that checks its settings on the way out.
// Once `saliendo` (the check passed) the close proceeds; otherwise a close
// the user asks for while the window is locked is refused without a word,
// and any other close (the title bar of an unlocked window, code) goes
// through `salir`, the window's tryLeave().
void CerrarComprobando(QDialog* ventana, QCloseEvent* e, bool saliendo, const std::function<bool()>& salir);

// The group-type windows' caption text: `texto`, " (", usage, ")".
QString TituloConGruposUsados(const QString& texto, const EstadoTrabajo& estado, const char* nombreGrupos);

} // namespace zephalin
