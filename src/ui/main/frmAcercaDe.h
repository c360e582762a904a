#pragma once
// "Acerca de ...": product, version and date over a field of drifting stars.
// The stars move on a timer, so the window costs nothing while hidden and
// the rest of the program stays responsive.
#include "core/GeneradorAleatorio.h"

#include <QDialog>
#include <array>

class QLabel;
class QTimer;

namespace zephalin {

class frmAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercaDe(const QString& idioma, QWidget* padre = nullptr);

    static constexpr int NUMERO_ESTRELLAS = 151;
    static constexpr float TWIPS_POR_PIXEL = 15.0f;
    static constexpr int PASOS_POR_CUADRO = 40;
    // The field's size in twips: positions and speeds are kept in that unit.
    float AnchoEscala() const { return static_cast<float>(width()) * TWIPS_POR_PIXEL; }
    float AltoEscala() const { return static_cast<float>(height()) * TWIPS_POR_PIXEL; }
    // One frame of the animation (public so tests can step it).
    void Avanzar();
    float EstrellaX(int i) const { return EstrellaX_[i]; }
    float EstrellaY(int i) const { return EstrellaY_[i]; }
    float EstrellaRadio(int i) const { return EstrellaRadio_[i]; }
    bool AnimacionDetenida() const { return AnimacionDetenida_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Colocar(int i);

    std::array<float, NUMERO_ESTRELLAS> EstrellaX_{}, EstrellaY_{}, EstrellaRadio_{};
    int DivisorVelocidad = 5;
    int RadioMaximo = 3;
    bool AnimacionDetenida_ = false;
    GeneradorAleatorio azar_;
    QTimer* reloj_;
    QLabel* lblPrograma;
    QLabel* lblFecha;
    QLabel* lblLinkNorvesta;
};

} // namespace zephalin
