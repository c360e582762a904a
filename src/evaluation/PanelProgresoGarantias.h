#pragma once
// The progress panel of both guarantee windows (picVentanaGarantias: the
// caption, the bar in its background, the combinations done and the stop
// image) and the way a long guarantee run goes through it: panel shown and
// painted, window close locked, the engine on the shared runner with the
// window's stop flag, panel hidden.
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
    // "done / total" reference combinations, under the bar: a run over a
    // system of millions of bets moves its bar a pixel in minutes.
    QLabel* lblCombinacionesProgress{};
    QToolButton* cmdSTOP{};
    QString idioma;
    int64_t totalMedido_ = -1; // the total lblCombinacionesProgress's font was fitted to

    // Creates the panel at (izquierda, arriba) in twips, hidden; the stop
    // image sets *detener.
    void Crear(QWidget* ventana, int izquierda, int arriba, int16_t* detener, const QString& idiomaVentana);
    void Mostrar();
    void Ocultar();
    void Avanzar(long long hecho, long long total);
    // "hechas / total" under the bar, in a font small enough for the
    // longest count of that total to fit beside the stop image.
    void MostrarCombinaciones(int64_t hechas, int64_t total);

    // Runs trabajo(AnfitrionGarantias*) with the panel shown and painted
    // first and the close locked.
    template <class F>
    auto Ejecutar(QWidget* ventana, int16_t* detener, F&& trabajo);
};

// The panel as the host of a guarantee run: the stage in the caption, the
// bar and the combinations done (written when the window repaints), and the
// shared runner's repaint and stop.
class AnfitrionPanelGarantias : public AnfitrionGarantias {
public:
    AnfitrionPanelGarantias(PanelProgresoGarantias& panel, const int16_t* detener);
    // The caption the run found is back when it ends.
    ~AnfitrionPanelGarantias() override;
    AnfitrionPanelGarantias(const AnfitrionPanelGarantias&) = delete;
    AnfitrionPanelGarantias& operator=(const AnfitrionPanelGarantias&) = delete;

    void Empezar() { ventana_.Empezar(); }
    bool Ceder() override { return ventana_.Ceder(); }
    void Avance(long long hecho, long long total) override;
    void Etapa(EtapaGarantias etapa) override;
    void Combinaciones(int64_t hechas, int64_t total) override;

private:
    void Escribir();

    PanelProgresoGarantias& panel_;
    AnfitrionVentana ventana_;
    QString titulo_;
    long long hecho_ = 0, total_ = 0;
    int64_t hechas_ = -1, combinaciones_ = 0;
};

template <class F>
auto PanelProgresoGarantias::Ejecutar(QWidget* ventana, int16_t* detener, F&& trabajo)
{
    *detener = 0;
    Mostrar();
    TrabajoEnCurso bloqueo(ventana);
    AnfitrionPanelGarantias anfitrion(*this, detener);
    anfitrion.Empezar();
    auto r = trabajo(static_cast<AnfitrionGarantias*>(&anfitrion));
    Ocultar();
    return r;
}

// Shows what a run that did not complete means to the player (a stop, no
// memory, bets that do not fit the game); true when it completed.
bool InformarFinGarantias(QWidget* ventana, const QString& idioma, FinGarantias fin);

// Window geometry is given in twips; 15 twips are one pixel.
void ColocarTwips(QWidget* w, int izquierda, int arriba, int ancho, int alto);

} // namespace zephalin
