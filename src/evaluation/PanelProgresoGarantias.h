#pragma once
// The progress panel of both guarantee windows (picVentanaGarantias: the
// caption, the bar in its background and the stop image) and the way a long
// guarantee run goes through it: panel shown, window close locked, the
// engine on the shared runner with the window's stop flag, panel hidden.
#include "evaluation/Garantias.h"
#include "ui/EjecutorTrabajo.h"

#include <QString>

#include <algorithm>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace zephalin {

struct PanelProgresoGarantias {
    static constexpr int ANCHO_BARRA = 4785; // twips

    QFrame* picVentanaGarantias{};
    QLabel* lbltituloProgress{};
    QFrame* picFondoProgressBar{};
    QFrame* lblProgressBar{};
    QToolButton* cmdSTOP{};

    // Creates the panel at (izquierda, arriba) in twips, hidden; the stop
    // image sets *detener.
    void Crear(QWidget* ventana, int izquierda, int arriba, int16_t* detener);
    void Mostrar();
    void Ocultar();
    void Avanzar(long long hecho, long long total);

    // Runs trabajo(Anfitrion*) with the panel shown and the close locked.
    template <class F>
    auto Ejecutar(QWidget* ventana, int16_t* detener, F&& trabajo)
    {
        *detener = 0;
        Mostrar();
        AnfitrionVentana anfitrion(detener);
        anfitrion.AlAvance([this](long long hecho, long long total) { Avanzar(hecho, total); });
        TrabajoEnCurso bloqueo(ventana);
        auto r = trabajo(static_cast<Anfitrion*>(&anfitrion));
        Ocultar();
        return r;
    }
};

// Shows what a run that did not complete means to the player (a stop, no
// memory, bets that do not fit the game); true when it completed.
bool InformarFinGarantias(QWidget* ventana, const QString& idioma, FinGarantias fin);

// Window geometry is given in twips; 15 twips are one pixel.
void ColocarTwips(QWidget* w, int izquierda, int arriba, int ancho, int alto);

} // namespace zephalin
