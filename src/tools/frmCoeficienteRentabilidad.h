#pragma once
// "Utilidad Coeficiente Rentablidad": rates the bets of a 6-from-49 file by
// their profitability coefficient (tools/CoeficienteRentabilidad.h) from two
// tables of 49 percentages, the share of the public's bets holding each
// number ("apostados") and the number's real probability ("reales"); lists
// each coefficient with its number of bets and saves the bets of the
// coefficients the player selects.
#include "core/EstadoTrabajo.h"
#include "core/MatrizApuestas.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QToolButton;

class frmCoeficienteRentabilidad : public QDialog {
    Q_OBJECT
public:
    frmCoeficienteRentabilidad(zephalin::EstadoTrabajo& estado, const QString& idioma, QWidget* padre = nullptr);

    void DesdeFichero();
    void Calcular();
    void GuardarApuestasCR();
    // The 49 values of a table, or nullopt after its message (a blank box,
    // a box that is not a number, a staked share of 0).
    std::optional<std::vector<int64_t>> LeerPorcentajesApostados();
    std::optional<std::vector<int64_t>> LeerPorcentajesReales();
    void Volver();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Tabla {
        QGroupBox* marco = nullptr;
        QLineEdit* cajas[49] = {};
        QLabel* etiquetas[49] = {};
        QToolButton *abrir = nullptr, *guardar = nullptr, *iniciar = nullptr;
    };
    void CrearTabla(Tabla& t, bool apostados);
    std::optional<std::vector<int64_t>> LeerTabla(const Tabla& t, bool apostados);
    void AbrirTabla(Tabla& t);
    void GuardarTabla(const Tabla& t);
    void ActualizarSeleccion();
    void Controles(bool habilitados);
    void BorrarLista();
    // The wait panel in the buttons' place, or the buttons back.
    void MostrarEspera(bool si);
    QString M(const char* defecto, const char* clave) const;

    zephalin::EstadoTrabajo& estado_;
    QString idioma_;
    bool saliendo_ = false;
    int16_t detenido_ = 0;
    zephalin::MatrizApuestas ApuestasCR;
    int32_t cargadas_ = 0;
    std::vector<uint32_t> entradaDeApuesta_; // per bet, its entry of lstCR (the computation's table)
    std::vector<int32_t> ApuestasPorCR;      // per entry of lstCR

    Tabla apostados_, reales_;
    QLabel *lblTitFichero = nullptr, *lblTitApuestas = nullptr, *lblRotuloCR = nullptr, *lblTitApuestasCR = nullptr;
    QLabel *lblApuestasSeleccionadasCR = nullptr, *lbltituloProgress = nullptr;
    QLineEdit *txtFicheroASCII = nullptr, *txtApuCargadas = nullptr;
    QToolButton* cmdDesdeFichero = nullptr;
    QListWidget* lstCR = nullptr;
    QPushButton *cmdCalcular = nullptr, *cmdGuardarApuestasCR = nullptr, *cmdVolver = nullptr, *cmdDetener = nullptr;
    QFrame *picVentanaEspera = nullptr, *picFondoProgressBar = nullptr;
    QProgressBar* lblProgressBar = nullptr;
    QStackedLayout* pie_ = nullptr;
    QString rotuloCR_; // the heading as the language file gives it
};
