/*
 * Builds the controls both guarantee windows share: the summary box, the two report images and the
 * Calcular and Volver buttons. Each helper stores its controls through references into the
 * window's own members.
 */
#include "evaluation/ControlesGarantias.h"

#include "evaluation/PanelProgresoGarantias.h"
#include "evaluation/VentanaEvaluacion.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zephalin {

QPlainTextEdit* CrearResumenGarantias(QWidget* ventana)
{
    auto* resumen = Nuevo<QPlainTextEdit>(ventana, "txtResumen");
    resumen->setReadOnly(true);
    resumen->setLineWrapMode(QPlainTextEdit::NoWrap);
    resumen->setToolTip(QString::fromUtf8("Información para copiar y pegar en otro lugar"));
    return resumen;
}

// Both images are 450 by 420 twips. The second starts at 630, which leaves a 60-twip gap after the
// first (120 + 450 = 570).
void CrearImagenesInforme(QWidget* ventana, int arriba, const ImagenesInformeGarantias& imagenes)
{
    imagenes.cmdGuardar =
        ImagenEvaluacion(ventana, "cmdGuardar", QStyle::SP_DialogSaveButton, QStringLiteral("Guardar apuestas"));
    ColocarTwips(imagenes.cmdGuardar, 120, arriba, 450, 420);
    imagenes.cmdVerInformeTabulado = ImagenEvaluacion(ventana, "cmdVerInformeTabulado", QStyle::SP_FileDialogDetailedView,
                                                      QStringLiteral("Ver informe tabulado"));
    ColocarTwips(imagenes.cmdVerInformeTabulado, 630, arriba, 450, 420);
}

// Each button is 1680 twips wide, and Volver starts 1800 twips after Calcular, so there is a
// 120-twip gap between them.
void CrearCalcularYVolver(QWidget* ventana, int izquierda, int arriba, const BotonesCalcularVolver& botones)
{
    botones.cmdCalcularGarantias = Nuevo<QPushButton>(ventana, "cmdCalcularGarantias");
    botones.cmdCalcularGarantias->setText(QStringLiteral("&Calcular"));
    ColocarTwips(botones.cmdCalcularGarantias, izquierda, arriba, 1680, 420);
    botones.cmdVolver = Nuevo<QPushButton>(ventana, "cmdVolver");
    botones.cmdVolver->setText(QStringLiteral("&Volver"));
    ColocarTwips(botones.cmdVolver, izquierda + 1800, arriba, 1680, 420);
}

} // namespace zephalin
