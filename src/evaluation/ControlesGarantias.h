#pragma once
// Controls both guarantee windows (over the whole system and over a base
// system) build alike: the summary box and the foot's report images and
// "&Calcular" / "&Volver" buttons. Each window places them at its own
// height; they are created in the order both windows always had, so the tab
// order stays as it was.
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace zephalin {

// txtResumen: read-only, lines not wrapped, with its copy-and-paste hint.
QPlainTextEdit* CrearResumenGarantias(QWidget* ventana);

// The window's own members the report images go into.
struct ImagenesInformeGarantias {
    QToolButton*& cmdGuardar;
    QToolButton*& cmdVerInformeTabulado;
};

// "Guardar apuestas" and "Ver informe tabulado", side by side at the
// window's left edge, `arriba` twips down.
void CrearImagenesInforme(QWidget* ventana, int arriba, const ImagenesInformeGarantias& imagenes);

// The window's own members the two buttons go into.
struct BotonesCalcularVolver {
    QPushButton*& cmdCalcularGarantias;
    QPushButton*& cmdVolver;
};

// "&Calcular" at (izquierda, arriba) twips and "&Volver" beside it.
void CrearCalcularYVolver(QWidget* ventana, int izquierda, int arriba, const BotonesCalcularVolver& botones);

} // namespace zephalin
