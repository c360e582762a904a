#include "ui/SitioFijo.h"

#include <QGridLayout>
#include <QWidget>

namespace zephalin {

void ConservarSitio(QWidget* control)
{
    QSizePolicy p = control->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    control->setSizePolicy(p);
}

QWidget* MismoSitio(QWidget* padre, std::initializer_list<QWidget*> turnos)
{
    auto* sitio = new QWidget(padre);
    auto* rejilla = new QGridLayout(sitio);
    rejilla->setContentsMargins(0, 0, 0, 0);
    for (QWidget* t : turnos) {
        ConservarSitio(t);
        rejilla->addWidget(t, 0, 0);
    }
    return sitio;
}

} // namespace zephalin
