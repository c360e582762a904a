#include "filters/EntornoVentanaFiltro.h"

#include "core/TiposJuego.h"
#include "filters/MotorFiltros.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/main/frmPrincipal.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace zephalin {

EntornoVentanaFiltro EntornoVentanaFiltro::DesdePrincipal(const frmPrincipal& principal)
{
    EntornoVentanaFiltro e;
    e.idioma = principal.Idioma();
    e.tipoJuego = principal.TipoJuego();
    for (int n = 1; n <= MAX_NUMERO; ++n) e.elegidos[static_cast<std::size_t>(n)] = principal.NumeroSeleccionado(n);
    return e;
}

bool EntornoVentanaFiltro::DisposicionBoleto() const
{
    return tipoJuego == TIPO_BONOLOTO || tipoJuego == TIPO_PRIMITIVA_REINTEGRO;
}

void MarcarFiltroActivo(const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, int filtro)
{
    if (entorno.marcarCasilla) entorno.marcarCasilla(filtro);
    estado.Filtros.FiltroActivo[static_cast<std::size_t>(filtro)] = 1;
}

QString ListaAciertos(const uint8_t* fila, int maximo)
{
    QStringList partes;
    for (int h = 0; h <= maximo; ++h)
        if (fila[h] == 1) partes << QString::number(h);
    return partes.join(QLatin1Char(','));
}

void EditarAciertos(const EntornoVentanaFiltro& entorno, EstadoTrabajo& estado, uint8_t* fila, int maximo)
{
    if (!entorno.elegirAciertos) return;
    auto& elegidos = estado.Filtros.AciertosElegidos;
    for (int h = 0; h <= maximo; ++h) elegidos[static_cast<std::size_t>(h)] = fila[h] == 1 ? 1 : 0;
    entorno.elegirAciertos(0, maximo, false);
    for (int h = 0; h <= maximo; ++h) fila[h] = elegidos[static_cast<std::size_t>(h)] == 1 ? 1 : 0;
}

CajaAciertos CrearCajaAciertos(QWidget* padre, int indice, const EntornoVentanaFiltro& entorno)
{
    CajaAciertos c{Nuevo<QLineEdit>(padre, "txtAciertos"), Nuevo<QPushButton>(padre, "cmdModificar")};
    c.txtAciertos->setObjectName(QStringLiteral("txtAciertos%1").arg(indice));
    c.txtAciertos->setReadOnly(true);
    c.txtAciertos->setFocusPolicy(Qt::NoFocus);
    c.cmdModificar->setObjectName(QStringLiteral("cmdModificar%1").arg(indice));
    c.cmdModificar->setText(QStringLiteral("Modificar"));
    c.cmdModificar->setAutoDefault(false);
    c.cmdModificar->setEnabled(static_cast<bool>(entorno.elegirAciertos));
    return c;
}

void CerrarComprobando(QDialog* ventana, QCloseEvent* e, bool saliendo, const std::function<bool()>& salir)
{
    if (saliendo) {
        e->accept();
        return;
    }
    e->ignore();
    if (!RechazarCierreUsuario(ventana, e)) salir();
}

QString TituloConGruposUsados(const QString& texto, const EstadoTrabajo& estado, const char* nombreGrupos)
{
    return texto + QStringLiteral(" (") +
           QString::fromStdString(ObtenerGruposUsados(estado.Filtros, nombreGrupos, estado.TipoK)) + QStringLiteral(")");
}

} // namespace zephalin
