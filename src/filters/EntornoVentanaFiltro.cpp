/*
 * Builds the surroundings a group filter window reads from the main window and the filter list,
 * and gives those windows shared helpers. The helpers tick a filter's box and switch, edit and
 * show a row of accepted hit counts, create a count box with its button, handle the close event
 * and compose the caption. A window built without the list gets an environment whose box-ticking
 * callback is unset, and the helpers then touch only the working state.
 */
#include "filters/EntornoVentanaFiltro.h"

#include "core/TiposJuego.h"
#include "filters/IntercambioAciertos.h"
#include "filters/MotorFiltros.h"
#include "filters/frmFiltros.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace zephalin {

EntornoVentanaFiltro EntornoVentanaFiltro::DesdePrincipal(const frmPrincipal& principal)
{
    EntornoVentanaFiltro e;
    e.idioma = principal.Idioma();
    e.tipoJuego = principal.TipoJuego();
    // Element n holds number n's selection for 1..MAX_NUMERO; element 0 keeps its
    // value-initialised default.
    for (int n = 1; n <= MAX_NUMERO; ++n) e.elegidos[static_cast<std::size_t>(n)] = principal.NumeroSeleccionado(n);
    return e;
}

EntornoVentanaFiltro EntornoVentanaFiltro::DesdeLista(frmFiltros& lista)
{
    EntornoVentanaFiltro e;
    // The main window's part is taken first, when the list's parent is one, and then the list's
    // language overrides it. The lambda holds the list by reference, so the result must not be
    // used after the list is gone.
    if (const auto* principal = qobject_cast<const frmPrincipal*>(lista.parentWidget())) e = DesdePrincipal(*principal);
    e.idioma = lista.Idioma();
    // chkFiltros is indexed from zero and filters from one.
    e.marcarCasilla = [&lista](int filtro) { lista.chkFiltros(filtro - 1)->setChecked(true); };
    return e;
}

bool EntornoVentanaFiltro::DisposicionBoleto() const
{
    return tipoJuego == TIPO_BONOLOTO || tipoJuego == TIPO_PRIMITIVA_REINTEGRO;
}

void MarcarFiltroActivo(const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, int filtro)
{
    // Without the list only the working state's switch is set.
    if (entorno.marcarCasilla) entorno.marcarCasilla(filtro);
    estado.Filtros.FiltroActivo[static_cast<std::size_t>(filtro)] = 1;
}

QString ListaAciertos(const uint8_t* fila, int maximo)
{
    return TextoAciertos(std::span<const uint8_t>(fila, static_cast<std::size_t>(maximo) + 1), 0, maximo);
}

QString EditarAciertos(QWidget* ventana, const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, uint8_t* fila,
                       int maximo)
{
    RangoAciertos rango;
    rango.desde = rango.minimo = 0;
    rango.hasta = rango.maximo = maximo;
    // The exchange edits the maximo + 1 entries of `fila` in place, and the returned text is
    // rebuilt from the edited row.
    IntercambioAciertos(ventana, estado.Filtros.AciertosElegidos, std::span<uint8_t>(fila, static_cast<std::size_t>(maximo) + 1),
                        rango, entorno.idioma);
    return ListaAciertos(fila, maximo);
}

CajaAciertos CrearCajaAciertos(QWidget* padre, int indice)
{
    CajaAciertos c{Nuevo<QLineEdit>(padre, "txtAciertos"), Nuevo<QPushButton>(padre, "cmdModificar")};
    c.txtAciertos->setObjectName(QStringLiteral("txtAciertos%1").arg(indice));
    c.txtAciertos->setReadOnly(true);
    c.txtAciertos->setFocusPolicy(Qt::NoFocus);
    c.cmdModificar->setObjectName(QStringLiteral("cmdModificar%1").arg(indice));
    c.cmdModificar->setText(QStringLiteral("Modificar"));
    // With autoDefault off, Enter in the dialog does not press this button.
    c.cmdModificar->setAutoDefault(false);
    return c;
}

void CerrarComprobando(QDialog* ventana, QCloseEvent* e, bool saliendo, const std::function<bool()>& salir)
{
    if (saliendo) {
        e->accept();
        return;
    }
    // The event is refused here in every unfinished case, and salir() runs only when the user's
    // close is not refused as locked.
    e->ignore();
    if (!RechazarCierreUsuario(ventana, e)) salir();
}

QString TituloConGruposUsados(const QString& texto, const EstadoTrabajo& estado, const char* nombreGrupos)
{
    return texto + QStringLiteral(" (") +
           QString::fromStdString(ObtenerGruposUsados(estado.Filtros, nombreGrupos, estado.TipoK)) + QStringLiteral(")");
}

} // namespace zephalin
