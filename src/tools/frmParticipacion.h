#pragma once
// "Previsualizar/Imprimir Participaciones": the card each member of a
// syndicate receives for a participation, composed from the syndicate
// window's controls (read by their names) and the syndicate's numbers. Two
// styles: a text card on white, whose five texts can be edited in place, and
// a card laid over a 6-from-49 ticket with an "X" on each number. The card
// is printed (one or several participations, each with its own number and
// participant) or saved as a picture. "&Volver" writes the base text, the
// other data and the footer back into the syndicate window; the close box
// writes nothing back.
//
// Fixed Spanish texts: this window is not translated.
#include <QDialog>
#include <QFont>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace zephalin {

class frmParticipacion : public QDialog {
    Q_OBJECT
public:
    // `ventanaPenas`: the syndicate window, whose controls the card reads
    // and writes by name. `numerosMarcados`: the syndicate's numbers; those
    // from 1 to 49 get a mark on the ticket-style card.
    frmParticipacion(QWidget& ventanaPenas, std::vector<int> numerosMarcados, QWidget* padre = nullptr);

    // The ways out: "&Volver" writes the three texts back, the close box not.
    void Volver();
    // Ends an edit under way: the edited label takes the edit box's text.
    void TerminarEdicion();
    void Imprimir();
    void GuardarImagen();

    // The card shown (text card or ticket-style card).
    QWidget* TarjetaVisible() const;
    // Puts participation k (1-based) on the card: "k/" and the k-th
    // participant (nothing when the list is shorter). Printing shows each
    // participation this way, then participation 1 again.
    void MostrarParticipacion(int32_t k);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The close box and Esc leave without writing anything back, except
    // while the participations print.
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Rango {
        int32_t primera = 1;
        int32_t ultima = 0;
    };
    void CrearTarjetaTexto();
    void CrearTarjetaBoleto();
    void CrearControles();
    void Cargar();
    void ColocarDesplazamiento();
    void EmpezarEdicion(QLabel* etiqueta);
    void CambiarNumeroParticipaciones(int indice);
    // Locks the window's inputs while the participations print and shows
    // the progress and the stop in their place; unlocks them after.
    void ControlesImprimiendo(bool imprimiendo);
    std::optional<Rango> LeerRango(int32_t total);
    QString Participante(int32_t k) const;
    // The card's texts in the font that fits their boxes, after any change.
    void AjustarTextosTarjeta();

    QWidget& penas_;
    std::vector<int> numeros_;
    QLabel* editando_ = nullptr;   // the label being edited, nullptr when none
    std::optional<int32_t> participaciones_;   // nullopt: the count is not a 32-bit whole number
    QString textoParticipaciones_;
    // Every text label of both cards with the font its box is drawn for.
    std::vector<std::pair<QLabel*, QFont>> textosTarjeta_;

    QFrame* picContenedor = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QWidget* picParticipacion = nullptr;
    QWidget* picBoleto = nullptr;
    QLabel *lblNombrePena = nullptr, *lblNombreParticipante = nullptr, *lblInformacionGeneral = nullptr;
    QLabel *imgPena = nullptr, *lblQuinielaBase = nullptr, *lblNumeroParticipacion = nullptr;
    QLabel *lblJugadoParticipacion = nullptr, *lblComisionParticipacion = nullptr, *lblPrecioParticipacion = nullptr;
    QLabel *lblOtrosDatos = nullptr, *lblPie = nullptr;
    QLabel *lblNombrePenaBOLETO = nullptr, *lblNombreParticipanteBOLETO = nullptr, *lblNumeroParticipacionBOLETO = nullptr;
    QLabel *lblOtrosDatosBOLETO = nullptr, *imgPenaBOLETO = nullptr;
    std::array<QLabel*, 49> lblNUMERO{};
    QPlainTextEdit* txtEdicion = nullptr;
    QComboBox *cboNombreImpresora = nullptr, *cboNumeroParticipaciones = nullptr;
    QLineEdit *txtNParticipacionINI = nullptr, *txtNParticipacionFIN = nullptr;
    QFrame* lineSeparacion = nullptr;
    QPushButton *cmdVolver = nullptr, *cmdImprimir = nullptr, *cmdGuardarImagen = nullptr;
    // While printing: how far it got, and its stop.
    QLabel* lblImprimiendo = nullptr;
    QPushButton* cmdDetener = nullptr;
    bool detener_ = false;
};

// Builds the card window over `ventanaPenas` with the program's own printer,
// dialog and message services and shows it modally.
void AbrirParticipacion(QWidget& ventanaPenas, std::vector<int> numeros, QWidget* padre = nullptr);

} // namespace zephalin
