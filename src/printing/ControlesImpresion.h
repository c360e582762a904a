#pragma once
// What the two ticket-printing windows share of their controls: the printer
// list, the margin boxes, the ticket-type choice and the range of tickets.
#include "core/EstadoTrabajo.h"
#include "printing/ImagenBoleto.h"
#include "ui/DialogoSoloVolver.h"

#include <QDialog>
#include <QPageLayout>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QComboBox;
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
// the tooltip, which follows every later choice.
void LlenarImpresoras(QComboBox* lista);

// ValidarMargenes: a box that is blank or not a whole number gets its
// default (left "900", top "1000"); negative numbers stay.
void ValidarMargenes(QLineEdit* izquierdo, QLineEdit* superior);
int32_t ValorMargen(const QLineEdit* caja);

// The calibration from the two margin boxes (normalised first) and the
// orientation entry into the working state; with `guardar` also written to
// config_imp.txt, a failure shown to the player.
void TomarCalibracion(QWidget* ventana, EstadoTrabajo& estado, QLineEdit* izquierdo, QLineEdit* superior, int orientacion,
                      bool guardar);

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
std::optional<RangoBoletos> LeerRangoBoletos(QWidget* ventana, const std::array<QRadioButton*, 3>& opciones,
                                             QLineEdit* primero, QLineEdit* ultimo, QLineEdit* uno, int32_t total);

} // namespace zephalin
