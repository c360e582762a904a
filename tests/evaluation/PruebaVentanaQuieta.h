#pragma once
// What the guarantee window tests check a window that holds still by: its
// look in a state (its size and where its controls stand), what moved
// between two states, and every text it shows reading whole.
#include "../reduction/PruebaVentanaReductor.h"

#include "evaluation/ResultadoGarantias.h"
#include "ui/AnchoCaja.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>
#include <map>
#include <string>

class PruebaVentanaQuieta : public PruebaVentanaReductor {
protected:
    // A window's look in one state: its size and where each control it
    // shows stands, those of `panel` left out (Lugares).
    struct Aspecto {
        QSize tam;
        std::map<QString, QRect> lugares;
    };
    static Aspecto Mirar(const QWidget& ventana, const QWidget* panel)
    {
        return {ventana.size(), Lugares(&ventana, panel, false)};
    }
    // The places of `lugares` whose control `otros` also has, Qt's inner
    // parts left out: what two states of a window both show.
    static std::map<QString, QRect> Comunes(const std::map<QString, QRect>& lugares,
                                            const std::map<QString, QRect>& otros)
    {
        std::map<QString, QRect> r;
        for (const auto& [nombre, lugar] : lugares)
            if (otros.contains(nombre) && !nombre.startsWith(QStringLiteral("qt_"))) r[nombre] = lugar;
        return r;
    }
    // What changed from `antes` to `ahora`: the window's size, and each
    // control both show that no longer stands where it stood; empty when
    // nothing did.
    static std::string Cambios(const Aspecto& antes, const Aspecto& ahora)
    {
        std::string cambios = Movidos(Comunes(antes.lugares, ahora.lugares), Comunes(ahora.lugares, antes.lugares));
        if (antes.tam != ahora.tam)
            cambios += QStringLiteral(" window %1x%2 -> %3x%4")
                           .arg(antes.tam.width())
                           .arg(antes.tam.height())
                           .arg(ahora.tam.width())
                           .arg(ahora.tam.height())
                           .toStdString();
        return cambios;
    }
    // The window shows as it did at `inicio`, and every text reads whole.
    static void ExpectQuieta(const QWidget& ventana, const QWidget* panel, const Aspecto& inicio)
    {
        EXPECT_EQ(Cambios(inicio, Mirar(ventana, panel)), "");
        EXPECT_EQ(TextosCortados(&ventana), "");
    }
    // The first state seen in Spanish, the same state in English: the
    // window shows alike in both.
    static void ExpectIgualEnCadaIdioma(Aspecto& enEspanol, const Aspecto& aspecto)
    {
        if (enEspanol.tam.isEmpty())
            enEspanol = aspecto;
        else
            EXPECT_EQ(Cambios(enEspanol, aspecto), "");
    }

    // The texts of `ventana` that do not fit their boxes, each with its box's
    // name, the text, and the width it needs against the width it has; empty
    // when every one reads whole. Each visible named label, line edit, list
    // entry and button is measured with its own font against the room its box
    // gives it; the guarantee table's column headings, drawn a heading at a
    // time, heading by heading.
    static std::string TextosCortados(const QWidget* ventana)
    {
        QStringList cortados;
        const auto anotar = [&cortados](const QWidget* w, const QString& texto, int necesita, int tiene) {
            if (necesita > tiene)
                cortados << QStringLiteral("%1 '%2' %3>%4").arg(w->objectName(), texto).arg(necesita).arg(tiene);
        };
        for (const QWidget* w : ventana->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            if (const auto* e = dynamic_cast<const zephalin::EncabezadoColumnas*>(w)) {
                for (int i = 0; i < e->Encabezados().size(); ++i) {
                    const QRect caja = e->CajaEncabezado(i);
                    if (!caja.isEmpty() && !e->geometry().contains(caja))
                        cortados << QStringLiteral("%1 '%2' outside its label")
                                        .arg(e->objectName(), e->Encabezados()[i]);
                }
            } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
                if (!l->wordWrap())
                    anotar(l, l->text(), l->fontMetrics().horizontalAdvance(l->text()) + std::max(l->indent(), 0),
                           l->contentsRect().width());
            } else if (const auto* c = qobject_cast<const QLineEdit*>(w)) {
                anotar(c, c->text(), zephalin::AnchoCajaParaTexto(c, c->text()), c->width());
            } else if (const auto* lista = qobject_cast<const QComboBox*>(w)) {
                QStyleOptionComboBox opcion;
                opcion.initFrom(lista);
                const int campo = lista->style()
                                      ->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista)
                                      .width();
                for (int i = 0; i < lista->count(); ++i) {
                    const QString entrada = lista->itemText(i);
                    anotar(lista, entrada, lista->fontMetrics().horizontalAdvance(entrada), campo);
                }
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
};
