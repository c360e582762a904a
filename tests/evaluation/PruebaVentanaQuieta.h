#pragma once
// What the guarantee window tests check a window that holds still by: its
// look in a state (its size and where its controls stand), what moved
// between two states, and every text it shows reading whole (the column
// headings of the table, drawn a heading at a time, heading by heading).
#include "../reduction/PruebaVentanaReductor.h"

#include <QRect>
#include <QSize>
#include <QWidget>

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
    // What changed from `antes` to `ahora`: the window's size, and each
    // control both show that no longer stands where it stood; empty when
    // nothing did.
    static std::string Cambios(const Aspecto& antes, const Aspecto& ahora)
    {
        std::string cambios = MovidosVisiblesEnAmbos(antes.lugares, ahora.lugares);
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
        EXPECT_EQ(Cortados(&ventana), "");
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
};
