/*
 * Builds the guarantee progress panel and lets a run update it. The run's host stores progress,
 * stage and combination counts as they arrive, and writes them to the labels only in Escribir.
 * Escribir runs just before the window repaints, through the callback the host registers with its
 * AnfitrionVentana. The stop button writes -1 into the caller's stop flag, which is the same
 * pointer given to that AnfitrionVentana. The host keeps the caption it finds when it is built and
 * puts it back when it is destroyed. InformarFinGarantias turns a run's end state into a message
 * for the player.
 */
#include "evaluation/PanelProgresoGarantias.h"

#include "core/AgruparDigitos.h"
#include "printing/TextoAjustado.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace zephalin {

void ColocarTwips(QWidget* w, int izquierda, int arriba, int ancho, int alto)
{
    // Each value is divided by 15 with truncation; for example, a width of 5055 twips becomes 337
    // pixels.
    w->setGeometry(izquierda / 15, arriba / 15, ancho / 15, alto / 15);
}

void PanelProgresoGarantias::Crear(QWidget* ventana, int izquierda, int arriba, int16_t* detener,
                                   const QString& idiomaVentana)
{
    idioma = idiomaVentana;
    picVentanaGarantias = Nuevo<QFrame>(ventana, "picVentanaGarantias");
    picVentanaGarantias->setFrameShape(QFrame::Box);
    picVentanaGarantias->setAutoFillBackground(true);
    ColocarTwips(picVentanaGarantias, izquierda, arriba, 5055, 1575);
    lbltituloProgress = Etiqueta(picVentanaGarantias, "lbltituloProgress",
                                 QString::fromUtf8("Calculando garantías y porcentajes ..."));
    ColocarTwips(lbltituloProgress, 120, 120, ANCHO_BARRA, 300);
    picFondoProgressBar = Nuevo<QFrame>(picVentanaGarantias, "picFondoProgressBar");
    picFondoProgressBar->setFrameShape(QFrame::Box);
    ColocarTwips(picFondoProgressBar, 120, 540, ANCHO_BARRA, 300);
    // The green bar is a child of its background frame, so it draws inside that frame. It starts
    // at zero width and only Avanzar changes its width.
    lblProgressBar = Nuevo<QFrame>(picFondoProgressBar, "lblProgressBar");
    lblProgressBar->setStyleSheet(QStringLiteral("background-color: #008000;"));
    lblProgressBar->setGeometry(0, 0, 0, 300 / 15);
    lblCombinacionesProgress = Etiqueta(picVentanaGarantias, "lblCombinacionesProgress", QString());
    ColocarTwips(lblCombinacionesProgress, 120, 1080, 2100, 300);
    lblCombinacionesProgress->setTextFormat(Qt::PlainText);
    cmdSTOP = Nuevo<QToolButton>(picVentanaGarantias, "cmdSTOP");
    cmdSTOP->setIcon(ventana->style()->standardIcon(QStyle::SP_BrowserStop));
    cmdSTOP->setToolTip(QStringLiteral("Detener"));
    cmdSTOP->setAutoRaise(true);
    ColocarTwips(cmdSTOP, 2280, 960, 480, 480);
    // The lambda keeps the raw pointer, so the flag must still exist whenever the button can be
    // clicked.
    QObject::connect(cmdSTOP, &QToolButton::clicked, ventana, [detener] { *detener = -1; });
    // The panel starts hidden; Mostrar shows it.
    picVentanaGarantias->hide();
}

void PanelProgresoGarantias::Mostrar()
{
    // Resets the bar and the count, so a new run never shows the previous run's progress. raise
    // keeps the panel above sibling widgets.
    lblProgressBar->setFixedWidth(0);
    lblCombinacionesProgress->clear();
    picVentanaGarantias->show();
    picVentanaGarantias->raise();
}

void PanelProgresoGarantias::Ocultar() { picVentanaGarantias->hide(); }

void PanelProgresoGarantias::Avanzar(long long hecho, long long total)
{
    // Multiplies before dividing to keep precision. With ANCHO_BARRA / 15 = 319 pixels, 50 of 200
    // gives 50 * 319 / 200 = 79. A total of zero or less gives an empty bar, and the clamp caps
    // any overshoot.
    const long long ancho = total > 0 ? hecho * (ANCHO_BARRA / 15) / total : 0;
    lblProgressBar->setFixedWidth(static_cast<int>(std::clamp<long long>(ancho, 0, ANCHO_BARRA / 15)));
}

AnfitrionPanelGarantias::AnfitrionPanelGarantias(PanelProgresoGarantias& panel, const int16_t* detener)
    : panel_(panel), ventana_(detener), titulo_(panel.lbltituloProgress->text())
{
    // Avance and Combinaciones only store values; the labels change here, once per repaint.
    ventana_.AntesDeRepintar([this] { Escribir(); });
}

AnfitrionPanelGarantias::~AnfitrionPanelGarantias() { panel_.lbltituloProgress->setText(titulo_); }

void AnfitrionPanelGarantias::Avance(long long hecho, long long total)
{
    hecho_ = hecho;
    total_ = total;
}

void AnfitrionPanelGarantias::Combinaciones(int64_t hechas, int64_t total)
{
    hechas_ = hechas;
    combinaciones_ = total;
}

void AnfitrionPanelGarantias::Etapa(EtapaGarantias etapa)
{
    // Each stage fills the bar from the left.
    hecho_ = 0;
    // -1 means no combination count yet, so Escribir clears that label until Combinaciones reports
    // one.
    hechas_ = -1;
    panel_.lbltituloProgress->setText(
        etapa == EtapaGarantias::PreparandoSistema
            ? MensajeEnIdioma("Preparando las apuestas del sistema ...", "FGARANTIAS0016", panel_.idioma)
            : titulo_);
    // Writes at once, not at the next repaint, so the new caption and empty bar appear as soon as
    // the stage changes.
    Escribir();
}

void AnfitrionPanelGarantias::Escribir()
{
    panel_.Avanzar(hecho_, total_);
    if (hechas_ < 0)
        panel_.lblCombinacionesProgress->clear();
    else
        panel_.MostrarCombinaciones(hechas_, combinaciones_);
}

void PanelProgresoGarantias::MostrarCombinaciones(int64_t hechas, int64_t total)
{
    const auto texto = [](int64_t h, int64_t t) -> QString { return AgruparDigitos(h) + QStringLiteral(" / ") + AgruparDigitos(t); };
    // The size that fits the longest count of this total, found once per
    // total; a number is never cut.
    if (total != totalMedido_) {
        totalMedido_ = total;
        lblCombinacionesProgress->setFont(FuenteQueCabe(picVentanaGarantias->font(), texto(total, total),
                                                        lblCombinacionesProgress->contentsRect().size(),
                                                        static_cast<int>(lblCombinacionesProgress->alignment()),
                                                        lblCombinacionesProgress, 0.0));
    }
    lblCombinacionesProgress->setText(texto(hechas, total));
}

bool InformarFinGarantias(QWidget* ventana, const QString& idioma, FinGarantias fin)
{
    switch (fin) {
    // Only a completed run returns true; every other outcome shows a message first.
    case FinGarantias::Completa: return true;
    case FinGarantias::Detenida:
        // A stop is shown as a warning, while the other failures are shown as errors.
        ServicioMensajes::Mostrar(ventana,
                                  MensajeEnIdioma("CÁLCULO DETENIDO: NO SE MUESTRA NINGÚN RESULTADO", "FGARANTIAS0001", idioma),
                                  QMessageBox::Warning);
        return false;
    case FinGarantias::MemoriaInsuficiente:
        MostrarErrorVentana(ventana,
                            MensajeEnIdioma("ERROR: MEMORIA INSUFICIENTE PARA CALCULAR LAS GARANTÍAS", "FGARANTIAS0002", idioma));
        return false;
    case FinGarantias::DatosInvalidos:
        MostrarErrorVentana(ventana, MensajeEnIdioma("ERROR: LAS APUESTAS ACTUALES NO CORRESPONDEN AL TIPO DE JUEGO ELEGIDO",
                                                     "FGARANTIAS0003", idioma));
        return false;
    }
    // Reached only for a value outside the enumerators listed above.
    return false;
}

} // namespace zephalin
