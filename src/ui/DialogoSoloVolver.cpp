/*
 * Esc and the title bar's close are swallowed until SalirPorVolver raises saliendo_, which both
 * overrides check before passing the event on.
 */
#include "ui/DialogoSoloVolver.h"

#include "ui/BloqueoCerrar.h"

#include <QCloseEvent>

namespace zephalin {

void DialogoSoloVolver::SalirPorVolver()
{
    saliendo_ = true;
    BloquearBotonCerrar(this, false);
    accept();
}

void DialogoSoloVolver::closeEvent(QCloseEvent* e)
{
    if (!saliendo_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void DialogoSoloVolver::reject()
{
    if (saliendo_) QDialog::reject();
}

} // namespace zephalin
