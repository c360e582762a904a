#pragma once
// The analysis window, "ANALISIS": how many of the current bets hold each
// number of the game and, when the bets carry extra numbers, each extra;
// a button switches counts and percentages of the bets, a panel lists the
// numbers that occur, and a report shows the same in the text editor.
// Opened modally by the main window (publicApuestasAnalizar set first); it
// changes nothing outside itself.
#include "core/EstadoTrabajo.h"
#include "evaluation/AnalisisApuestas.h"
#include "evaluation/VistaPrincipal.h"

#include "evaluation/VentanaEvaluacion.h"

#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmAnalisis : public zephalin::DialogoSoloVolver {
public:
    frmAnalisis(const zephalin::EstadoTrabajo& estado, const zephalin::VistaPrincipal& principal, QWidget* padre = nullptr);
    ~frmAnalisis() override;

    int32_t publicApuestasAnalizar = 1;
    std::array<int64_t, 91> ApuestasPorNumero{};    // 1..90
    std::array<int64_t, 20> ApuestasPorReintegro{}; // 0..19

    // Controls, by their names.
    std::array<QLabel*, 90> lblNumero{};
    std::array<QLabel*, 90> lblN{};
    QLabel* lblNumeros{};
    QFrame* picVentanaReintegros{};
    QLabel* lblTitReintegros{};
    std::array<QLabel*, 20> lblReintegro{};
    std::array<QLabel*, 20> lblR{};
    QPushButton* cmdSwitch{};
    QPushButton* cmdVerDetalle{};
    QFrame* picDetalle{};
    QPlainTextEdit* txtNumeros{};
    QLabel* Label1{};
    QLabel* lblPareja{};
    QLabel* lblVeces{};
    std::array<QRadioButton*, 2> optOrdenacion{};
    std::array<QLabel*, 2> lblTipoOrden{};
    QPushButton* cmdCerrar{};
    QToolButton* cmdVerAnalisis{};
    QPushButton* cmdVolver{};

    // Counts and shows (each time the window becomes active).
    void Activar();
    void cmdSwitch_Click();
    void cmdVerDetalle_Click();
    void cmdCerrar_Click();
    void cmdVerAnalisis_Click();
    void cmdVolver_Click();

    // The detail list as written, lines ended by CR LF.
    const QString& TextoDetalle() const { return textoDetalle_; }
    QColor FondoN(int numero) const;         // background of lblN for number 1..90
    static QString NombreFicheroAnalisis();
    // A percentage of the bets as the window writes it: rounded to
    // `decimales`, halves to even, shortest form in the user's locale.
    QString Porcentaje(int64_t cuenta, int decimales) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CrearControles();
    void MostrarCuenta(QLabel* etiqueta, int64_t cuenta, bool porcentaje);

    const zephalin::EstadoTrabajo& estado_;
    zephalin::VistaPrincipal principal_;
    QString textoDetalle_;
    bool cargada_ = false;
};
