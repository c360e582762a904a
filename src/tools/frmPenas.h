#pragma once
// "Gestión de participaciones de Peñas": prepares a syndicate that shares the
// main window's combination: its name and picture, the combination's data,
// the participations and their price, the participants, the card's texts and
// background. Saves to and loads from the syndicate file (tools/Penas.h) and
// hands itself to the participation card for a preview. Spanish only: its
// texts and messages are fixed, not looked up in the language files.
//
// The card reads this window's controls by their names and may write back
// txtQuinielaBase, txtOtrosDatos and txtPie; that write-back does not count
// as an unsaved change. Everything the player types or chooses here does.
#include "tools/Penas.h"

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zephalin {

// Opens the participation card over `ventanaPenas` for the syndicate's
// numbers (1..90, ascending). Modal: returns when the card is closed.
using AbridorParticipacion = std::function<void(QWidget& ventanaPenas, std::vector<int> numerosMarcados)>;

class frmPenas : public QDialog {
    Q_OBJECT
public:
    frmPenas(DatosPrincipalPena principal, AbridorParticipacion abrirParticipacion, QWidget* padre = nullptr);

    // True when nothing changed since the window opened, was saved or loaded.
    bool PenaGuardada() const { return penaGuardada_; }
    // The syndicate's own numbers, which the card marks.
    const std::vector<int>& NumerosPena() const { return numeros_; }

    void CalcularTotales();
    void GuardarXML();
    void CargarXML();
    void Previsualizar();
    void Volver();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void CrearControles();
    void Conectar();
    void CopiarCombinacion();
    void QuinielaBaseCambiada(bool marcada);
    void FondoCambiado(int indice);
    void AnadirParticipante();
    void EliminarParticipante();
    void EliminarTodos();
    void AbrirImagen();
    void VerImagen();
    void BorrarImagen();
    bool CargarImagen(const QString& ruta);
    void IniciarDatosGenerales();
    void IniciarDatosParticipaciones();
    void IniciarDatosCombinacion();
    DatosPena DatosVentana() const;
    void AplicarDatos(const DatosPena& d);
    void Marcar() { if (!escribiendo_) penaGuardada_ = false; }
    void Aviso(const QString& texto, bool error);

    DatosPrincipalPena principal_;
    AbridorParticipacion abrirParticipacion_;
    std::vector<int> numeros_;
    bool penaGuardada_ = true;
    bool saliendo_ = false;
    // Code (a load, the card's write-back) is filling the boxes: their
    // change signals are not the player's edits.
    bool escribiendo_ = false;

public:
    QLabel* lblEtiquetaSpanish{};
    QToolButton *cmdCargarXML{}, *cmdGuardarXML{}, *cmdPrevisualizar{};
    QLineEdit *txtNombrePena{}, *txtImagen{};
    QToolButton *cmdAbrirImagen{}, *cmdVerImagen{}, *cmdINIImagen{};
    QFrame* picImagen{};
    QLabel* imgImagen{};
    QLineEdit *txtCombinacion{}, *txtApuestas{}, *txtPrecio{};
    QLineEdit *txtNParticipaciones{}, *txtJugadoParticipacion{}, *txtComision{}, *txtPrecioParticipacion{},
        *txtTOTALJugado{};
    QCheckBox* chkCombinacion{};
    QToolButton *cmdINIDatosGenerales{}, *cmdINIDatosParticipaciones{}, *cmdINIDatosCombinacion{};
    QLineEdit* txtNombreParticipante{};
    QToolButton *cmdADD{}, *cmdDEL{}, *cmdDELALL{};
    QListWidget* lstParticipantes{};
    QComboBox* cboFondoParticipacion{};
    QCheckBox* chkQuinielaBase{};
    QLabel* lblQuinielaBase{};
    QPlainTextEdit *txtQuinielaBase{}, *txtOtrosDatos{}, *txtPie{};
    QPushButton* cmdVolver{};
};

} // namespace zephalin
