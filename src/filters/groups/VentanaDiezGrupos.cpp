/*
 * Base of the two ten-group filter windows. Each derived window builds the header with
 * CrearCabeceraGrupos and supplies GuardarGrupo and MostrarGrupo. CambiarPagina drives them: it
 * stores the page shown, moves the current group number held in AjustesFiltros, and redraws.
 */
#include "filters/groups/VentanaDiezGrupos.h"

#include "filters/EntornoVentanaFiltro.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zephalin {

VentanaDiezGrupos::VentanaDiezGrupos(EstadoTrabajo& estado, const QString& idioma, QCheckBox* chkFiltro,
                                     const Datos& datos, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado), idioma_(idioma), chkFiltro_(chkFiltro), datos_(datos)
{
}

QPushButton* VentanaDiezGrupos::Boton(const char* nombre, const QString& texto)
{
    auto* b = Nuevo<QPushButton>(this, nombre);
    b->setText(texto);
    // Keeps Enter in the page's fields from pressing - or + and changing the group.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* VentanaDiezGrupos::CrearCabeceraGrupos()
{
    // Starts as the untranslated "GRUPO 1" until MostrarNumeroGrupo writes the number in the
    // window's language.
    lblNumeroGrupo = Etiqueta(this, "lblNumeroGrupo", QStringLiteral("GRUPO 1"));
    cmdMENOSBloque = Boton("cmdMENOSBloque", QStringLiteral("-"));
    cmdMASBloque = Boton("cmdMASBloque", QStringLiteral("+"));
    connect(cmdMENOSBloque, &QPushButton::clicked, this, [this] { CambiarPagina(-1); });
    connect(cmdMASBloque, &QPushButton::clicked, this, [this] { CambiarPagina(+1); });
    // The heading takes the whole room between the buttons and centres its
    // text there: "GRUPO 10" moves nothing that "GRUPO 1" had.
    lblNumeroGrupo->setAlignment(Qt::AlignCenter);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(cmdMENOSBloque);
    cabecera->addWidget(lblNumeroGrupo, 1);
    cabecera->addWidget(cmdMASBloque);
    return cabecera;
}

void VentanaDiezGrupos::CambiarPagina(int paso)
{
    const int nuevo = Grupo() + paso;
    // The range test comes first, so + at group 10 returns without calling GuardarGrupo; a failed
    // store keeps the current group.
    if (nuevo < 1 || nuevo > GRUPOS || !GuardarGrupo())
        return;
    // Set before MostrarGrupo, so Grupo() already names the new page while it draws.
    estado_.Filtros.*datos_.grupoActual = static_cast<int16_t>(nuevo);
    MostrarGrupo();
    cmdMASBloque->setEnabled(nuevo < GRUPOS);
    cmdMENOSBloque->setEnabled(nuevo > 1);
    // Rebuilt because the store just made can change which groups are in use.
    ActualizarTitulo();
}

void VentanaDiezGrupos::MostrarNumeroGrupo()
{
    lblNumeroGrupo->setText(M("GRUPO", "FPRINCIPAL0188") + QLatin1Char(' ') + QString::number(Grupo()));
}

void VentanaDiezGrupos::ActualizarTitulo()
{
    setWindowTitle(TituloConGruposUsados(M(datos_.titulo, datos_.claveTitulo), estado_, datos_.nombreGrupos));
}

void VentanaDiezGrupos::MarcarCasilla()
{
    if (chkFiltro_ != nullptr)
        chkFiltro_->setChecked(true);
}

QString VentanaDiezGrupos::M(const char* defecto, const char* clave) const
{
    return MensajeEnIdioma(defecto, clave, idioma_);
}

} // namespace zephalin
