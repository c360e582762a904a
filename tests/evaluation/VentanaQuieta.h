#pragma once
// What a window that holds still is checked by: every text it shows reads
// whole, and the controls two of its states both show (their places as
// PruebaVentanaReductor::Lugares records them) can be compared.
#include "evaluation/ResultadoGarantias.h"
#include "ui/AnchoCaja.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>
#include <map>
#include <string>

namespace zephalin::pruebas {

// The texts of `ventana` that do not fit their boxes, each with its box's
// name, the text, and the width it needs against the width it has; empty
// when every one reads whole. Each visible named label, line edit, list
// entry and button is measured with its own font against the room its box
// gives it; the guarantee table's column headings, drawn a heading at a
// time, heading by heading.
inline std::string TextosCortados(const QWidget* ventana)
{
    QStringList cortados;
    const auto anotar = [&cortados](const QWidget* w, const QString& texto, int necesita, int tiene) {
        if (necesita > tiene)
            cortados << QStringLiteral("%1 '%2' %3>%4").arg(w->objectName(), texto).arg(necesita).arg(tiene);
    };
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
        if (const auto* e = dynamic_cast<const EncabezadoColumnas*>(w)) {
            for (int i = 0; i < e->Encabezados().size(); ++i) {
                const QRect caja = e->CajaEncabezado(i);
                if (!caja.isEmpty() && !e->geometry().contains(caja))
                    cortados << QStringLiteral("%1 '%2' outside its label").arg(e->objectName(), e->Encabezados()[i]);
            }
        } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (!l->wordWrap())
                anotar(l, l->text(), l->fontMetrics().horizontalAdvance(l->text()) + std::max(l->indent(), 0),
                       l->contentsRect().width());
        } else if (const auto* c = qobject_cast<const QLineEdit*>(w)) {
            anotar(c, c->text(), AnchoCajaParaTexto(c, c->text()), c->width());
        } else if (const auto* lista = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox opcion;
            opcion.initFrom(lista);
            const int campo =
                lista->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista).width();
            for (int i = 0; i < lista->count(); ++i)
                anotar(lista, lista->itemText(i), lista->fontMetrics().horizontalAdvance(lista->itemText(i)), campo);
        } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
            const QString texto = QString(b->text()).remove(QLatin1Char('&'));
            if (!texto.isEmpty()) {
                const int margenes = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                                          b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
                anotar(b, texto, b->fontMetrics().horizontalAdvance(texto) + margenes, b->width());
            }
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (!b->text().isEmpty()) anotar(b, b->text(), b->sizeHint().width(), b->width());
        }
    }
    return cortados.join(QStringLiteral("; ")).toStdString();
}

// The places of `lugares` whose control `otros` also has, Qt's inner parts
// left out: what two states of a window both show.
inline std::map<QString, QRect> Comunes(const std::map<QString, QRect>& lugares, const std::map<QString, QRect>& otros)
{
    std::map<QString, QRect> r;
    for (const auto& [nombre, lugar] : lugares)
        if (otros.contains(nombre) && !nombre.startsWith(QStringLiteral("qt_"))) r[nombre] = lugar;
    return r;
}

} // namespace zephalin::pruebas
