#pragma once
// What the two ticket-printing windows share of their controls: the printer
// list, the margin boxes and the calibration they hold, the ticket-type
// choice, the placement test and the range of tickets.
#include "core/EstadoTrabajo.h"
#include "printing/ImagenBoleto.h"
#include "ui/DialogoSoloVolver.h"
#include "ui/ServicioImpresora.h"

#include <QDialog>
#include <QPageLayout>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zephalin {

// Selects `indice` and runs the list's change handler even when the index
// does not change.
void ElegirEntrada(QComboBox* lista, int indice);

// Once per window: the installed printers in the system's order, then the PDF entry; the
// current printer selected (the PDF entry when there is none) and named in
// the tooltip, which follows every later choice. A translated window passes
// the PDF entry in its language.
void LlenarImpresoras(QComboBox* lista, const QString& entradaPDF = EntradaPDF());

// ValidarMargenes: a box that is blank or not a whole number gets its
// default (left "900", top "1000"); negative numbers stay.
void ValidarMargenes(QLineEdit* izquierdo, QLineEdit* superior);
int32_t ValorMargen(const QLineEdit* caja);

// The two margin boxes of the reverse tickets ("txtAnchuraREVERSOBOLETOS",
// "txtAlturaREVERSOBOLETOS"), made into the window's members: seven
// characters, digits and a minus sign.
void CrearCajasMargenes(QWidget* padre, QLineEdit*& izquierdo, QLineEdit*& superior);

// The ticket's check boxes, named and captioned alike in both windows but for
// the extras box (`textoReintegro`), made into the window's members.
struct CasillasBoleto {
    QCheckBox*& cabecera;     // chkCabeceraBoleto
    QCheckBox*& codigoBarras; // chkCodigoBarras
    QCheckBox*& info;         // chkInfoCombi
    QCheckBox*& joker;        // chkJOKER
    QCheckBox*& reintegro;    // chkREINTEGRO
};
void CrearCasillasBoleto(QWidget* ventana, const char* textoReintegro, const CasillasBoleto& casillas);

// The calibration of the working state shown in the margin boxes and the
// orientation list (its change handler run).
void MostrarCalibracion(const EstadoTrabajo& estado, QLineEdit* izquierdo, QLineEdit* superior, QComboBox* orientacion);

// The calibration from the two margin boxes (normalised first) and the
// orientation entry into the working state (`orientacion` null: the
// orientation stays as it was); with `guardar` also written to
// config_imp.txt, a failure shown to the player in Spanish, the language
// of the printing windows.
void TomarCalibracion(QWidget* ventana, EstadoTrabajo& estado, QLineEdit* izquierdo, QLineEdit* superior,
                      const QComboBox* orientacion, bool guardar);

// "Prueba colocación": the test marks on the ticket picture, shown in
// `vista`, then "terminado".
void PruebaColocacion(QWidget* ventana, ImagenBoleto& imagen, QWidget* vista);

// PrepararBoleto's options from the window's controls.
OpcionesBoleto LeerOpcionesBoleto(const QComboBox* tipo, int estilo, const QCheckBox* joker, const QComboBox* sorteo,
                                  const QCheckBox* marcas, const QCheckBox* info, const QCheckBox* cabecera,
                                  const QLineEdit* nombre);

// "Horizontal" (entry 0) has always meant portrait paper, "Vertical" landscape.
QPageLayout::Orientation OrientacionPapel(int indice);

// The ticket-type change: the colour label and which of Joker and extras
// may be ticked.
void CambiarTipoBoleto(int tipo, QCheckBox* joker, QCheckBox* reintegro, QLabel* color);

// The range of the three options (all, interval, one ticket) among `total`
// tickets; nullopt after the message (the box focused). "All" asks first.
struct RangoBoletos {
    int32_t primero = 1;
    int32_t ultimo = 0;
};
// The range controls, made into the window's members: the options
// "optImBoletos0..2", the interval frame "picIntervalo" (txtPriBoleto,
// txtUltBoleto) and the one-ticket frame named `nombreUnBoleto`
// (txtNBoleto), the boxes taking nine digits. `alElegir` runs with the option
// just chosen. The window places them.
struct ControlesRango {
    std::array<QRadioButton*, 3>& opciones;
    QFrame*& intervalo;
    QFrame*& unBoleto;
    QLineEdit*& primero;
    QLineEdit*& ultimo;
    QLineEdit*& uno;
};
void CrearControlesRango(QWidget* ventana, const char* nombreUnBoleto, const ControlesRango& r,
                         std::function<void(int)> alElegir);

std::optional<RangoBoletos> LeerRangoBoletos(QWidget* ventana, const std::array<QRadioButton*, 3>& opciones,
                                             QLineEdit* primero, QLineEdit* ultimo, QLineEdit* uno, int32_t total);

} // namespace zephalin
