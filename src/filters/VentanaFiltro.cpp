/*
 * Base of the filter settings dialogs. Each one is a modal child of the filter list and takes the
 * list's working state and language once, at construction. Every way out goes through tryLeave,
 * which checks, saves and only then accepts.
 */
#include "filters/VentanaFiltro.h"

#include "filters/frmFiltros.h"
#include "ui/AnchoTitulo.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"

#include <QCloseEvent>
#include <QPushButton>

namespace zephalin {

VentanaFiltro::VentanaFiltro(frmFiltros& lista, int filtro, const char* nombre, const QString& titulo)
    : QDialog(&lista), lista_(lista), estado_(lista.Estado()), aj_(lista.Estado().Filtros), filtro_(filtro),
      idioma_(lista.Idioma())
{
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(titulo);
    setModal(true);
}

QPushButton* VentanaFiltro::BotonVolver()
{
    // The button is created on the first request only, so later calls return the same button.
    if (cmdVolver_ == nullptr) {
        cmdVolver_ = Nuevo<QPushButton>(this, "cmdVolver");
        cmdVolver_->setText(QStringLiteral("&Volver"));
        cmdVolver_->setAutoDefault(false);
        connect(cmdVolver_, &QPushButton::clicked, this, &VentanaFiltro::tryLeave);
    }
    return cmdVolver_;
}

QLabel* VentanaFiltro::Cabecera(const char* nombre, const QString& texto)
{
    auto* l = Etiqueta(this, nombre, texto);
    QFont negrita = l->font();
    negrita.setBold(true);
    l->setFont(negrita);
    return l;
}

void VentanaFiltro::ActivarFiltro() { lista_.MarcaFiltroActivo(filtro_); }

bool VentanaFiltro::tryLeave()
{
    if (RechazarCajaNoNumerica(this, idioma_) || !Comprobar()) return false;
    Guardar();
    // Set before accept so that a later closeEvent goes straight through instead of running the
    // checks again.
    saliendo_ = true;
    accept();
    return true;
}

void VentanaFiltro::showEvent(QShowEvent* e)
{
    // Its final title and layout are known now: a window narrower than its
    // title widens before it is first painted.
    EnsancharParaTitulo(this);
    QDialog::showEvent(e);
}

void VentanaFiltro::closeEvent(QCloseEvent* e)
{
    if (saliendo_) {
        QDialog::closeEvent(e);
        return;
    }
    // A title-bar close is refused here and handed to tryLeave. The window closes only if the
    // checks pass.
    e->ignore();
    tryLeave();
}

void VentanaFiltro::reject() { tryLeave(); }

} // namespace zephalin
