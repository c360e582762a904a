/*
 * Sends every message box through one function, which answers from a queued test answer, from the
 * default button when no window may open, or from a real modal box, and records each box with its
 * answer. The record, the answer queue and the forced test flag are function-local statics that
 * every caller shares for the whole process; Limpiar empties the first two.
 */
#include "ui/ServicioMensajes.h"

#include <QGuiApplication>
#include <QPushButton>

#include <memory>

namespace {

// Mostrar keeps this list to its last 500 messages and drops the oldest first.
QList<ServicioMensajes::Mensaje>& Registro()
{
    static QList<ServicioMensajes::Mensaje> registro;
    return registro;
}

QList<QMessageBox::StandardButton>& Respuestas()
{
    static QList<QMessageBox::StandardButton> respuestas;
    return respuestas;
}

bool& PruebaForzada()
{
    static bool activo = false;
    return activo;
}

// Scans the flag bits from lowest to highest and returns the first one set, or Ok when none of
// them is set.
QMessageBox::StandardButton PrimerBoton(QMessageBox::StandardButtons botones)
{
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (botones.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    return QMessageBox::Ok;
}

} // namespace

QMessageBox* ServicioMensajes::CrearCaja(QWidget* padre, const QString& texto, QMessageBox::Icon icono,
                                        QMessageBox::StandardButtons botones, QMessageBox::StandardButton defecto)
{
    auto* caja = new QMessageBox(icono, QStringLiteral("ZEPHALIN"), texto, botones, padre);
    caja->setTextFormat(Qt::PlainText);
    if (defecto != QMessageBox::NoButton) caja->setDefaultButton(defecto);
    return caja;
}

bool ServicioMensajes::SinVentanas()
{
    return PruebaForzada() || QGuiApplication::platformName() == QLatin1String("offscreen");
}

QMessageBox::StandardButton ServicioMensajes::Mostrar(QWidget* padre, const QString& texto, QMessageBox::Icon icono,
                                                      QMessageBox::StandardButtons botones,
                                                      QMessageBox::StandardButton defecto)
{
    // An empty set is recorded and shown as Ok alone.
    if (botones == QMessageBox::NoButton) botones = QMessageBox::Ok;
    Mensaje m{texto, icono, botones, defecto, QMessageBox::NoButton};

    // Queued answers are taken first, oldest first, even when a real box could be shown.
    if (!Respuestas().isEmpty()) {
        m.respuesta = Respuestas().takeFirst();
    } else if (SinVentanas()) {
        m.respuesta = defecto != QMessageBox::NoButton ? defecto : PrimerBoton(botones);
    } else {
        std::unique_ptr<QMessageBox> propia(CrearCaja(padre, texto, icono, botones, defecto));
        QMessageBox& caja = *propia;
        const int r = caja.exec();
        // Closing the box with Esc or the title bar answers its escape button.
        m.respuesta = static_cast<QMessageBox::StandardButton>(r);
        // A result outside `botones` becomes the escape button's value; with no escape button, it
        // becomes the first of `botones`.
        if (!botones.testFlag(m.respuesta)) m.respuesta = caja.standardButton(caja.escapeButton());
        if (m.respuesta == QMessageBox::NoButton) m.respuesta = PrimerBoton(botones);
    }
    // A long session must not grow the record without end; tests clear it.
    if (Registro().size() >= 500) Registro().removeFirst();
    Registro().append(m);
    return m.respuesta;
}

void ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::StandardButton respuesta)
{
    Respuestas().append(respuesta);
}

void ServicioMensajes::ModoPrueba(bool activo)
{
    PruebaForzada() = activo;
}

QString ServicioMensajes::UltimoTexto()
{
    return Registro().isEmpty() ? QString() : Registro().constLast().texto;
}

const QList<ServicioMensajes::Mensaje>& ServicioMensajes::Mensajes()
{
    return Registro();
}

void ServicioMensajes::Limpiar()
{
    Registro().clear();
    Respuestas().clear();
}
