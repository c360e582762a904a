#pragma once
// Controls the tool and filter windows share: the picture command, and the
// 49 percentage lists laid out as the columns of the lottery ticket.
#include "ui/ControlesNombrados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace zephalin {

// A picture command: a flat button with a standard icon and a short text,
// framed while the pointer is over it.
inline QToolButton* BotonImagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono, const QString& texto,
                                const QString& ayuda)
{
    auto* b = Nuevo<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

// Number n (1..49) and its box as on the ticket: column n div 10, row n mod 10
// (1 to 9 in the first column; 10, 20, 30, 40 at the top of the next ones).
inline void ColocarEnBoleto(QGridLayout* rejilla, int n, QWidget* etiqueta, QWidget* caja)
{
    rejilla->addWidget(etiqueta, n % 10, 2 * (n / 10), Qt::AlignRight);
    rejilla->addWidget(caja, n % 10, 2 * (n / 10) + 1);
}

inline const QString NINGUN_PORCENTAJE = QStringLiteral("------");

// The 49 lists "------", "1".."100" (cboPorcentaje0..48) with their number
// labels (lblNumeroFINAL0..48), placed on the ticket in `rejilla`.
inline void CrearListasPorcentaje(QWidget* marco, QGridLayout* rejilla, QComboBox* (&listas)[49], QLabel* (&etiquetas)[49])
{
    QStringList items{NINGUN_PORCENTAJE};
    for (int v = 1; v <= 100; ++v)
        items << QString::number(v);
    for (int i = 0; i < 49; ++i) {
        const QByteArray nl = QByteArray("lblNumeroFINAL") + QByteArray::number(i);
        const QByteArray nc = QByteArray("cboPorcentaje") + QByteArray::number(i);
        etiquetas[i] = Etiqueta(marco, nl.constData(), QString::number(i + 1));
        listas[i] = Nuevo<QComboBox>(marco, nc.constData());
        listas[i]->addItems(items);
        listas[i]->setMaxVisibleItems(15);
        ColocarEnBoleto(rejilla, i + 1, etiquetas[i], listas[i]);
    }
}

} // namespace zephalin
