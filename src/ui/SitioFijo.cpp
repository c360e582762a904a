/*
 * Makes hidden controls keep their room in the layout, and stacks controls that take turns in one
 * grid cell with no margins.
 */
#include "ui/SitioFijo.h"

#include <QGridLayout>
#include <QWidget>

namespace zephalin {

void ConservarSitio(std::initializer_list<QWidget*> controles)
{
    for (QWidget* c : controles) {
        QSizePolicy p = c->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        c->setSizePolicy(p);
    }
}

QWidget* MismoSitio(QWidget* padre, std::initializer_list<QWidget*> turnos)
{
    auto* sitio = new QWidget(padre);
    auto* rejilla = new QGridLayout(sitio);
    rejilla->setContentsMargins(0, 0, 0, 0);
    for (QWidget* t : turnos) {
        ConservarSitio({t});
        // Every control goes in the same row and column, so the cell sizes to the largest of them.
        rejilla->addWidget(t, 0, 0);
    }
    return sitio;
}

} // namespace zephalin
