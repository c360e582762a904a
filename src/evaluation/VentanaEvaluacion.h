#pragma once
// What the scrutiny, analysis, calculator and multi-scrutiny windows share:
// named image buttons, push buttons and boxes, and the rule that only their
// own "Volver" closes them (the title bar's close and Esc are refused, and
// the close item leaves the system menu while they are open).
#include "ui/BloqueoCerrar.h"
#include "ui/DialogoSoloVolver.h"
#include "ui/ControlesNombrados.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zephalin {

inline QToolButton* ImagenEvaluacion(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono, const QString& ayuda)
{
    auto* b = Nuevo<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    return b;
}

inline QPushButton* BotonEvaluacion(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = Nuevo<QPushButton>(padre, nombre);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

inline QLineEdit* CajaEvaluacion(QWidget* padre, const char* nombre, const QString& texto, bool soloLectura)
{
    auto* c = Nuevo<QLineEdit>(padre, nombre);
    c->setText(texto);
    c->setReadOnly(soloLectura);
    return c;
}

} // namespace zephalin
