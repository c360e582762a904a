#pragma once
// Every message box of the system goes through here: title "ZEPHALIN", the
// icon, buttons and default button of the situation, the text shown as plain
// text (it may come from a language file).
//
// Test seam: FijarSiguienteRespuesta() queues the answer of the next box, and
// every box shown is recorded (Mensajes(), UltimoTexto()). Under the
// offscreen platform, or after ModoPrueba(true), no modal box is ever shown:
// the queued answer is returned, or the default button when none is queued
// (the first of the buttons when there is no default), so a test never hangs.
#include <QList>
#include <QMessageBox>
#include <QString>

class ServicioMensajes {
public:
    struct Mensaje {
        QString texto;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        QMessageBox::StandardButtons botones;
        QMessageBox::StandardButton defecto = QMessageBox::NoButton;
        QMessageBox::StandardButton respuesta = QMessageBox::NoButton;
    };

    static QMessageBox::StandardButton Mostrar(QWidget* padre, const QString& texto,
                                               QMessageBox::Icon icono = QMessageBox::Information,
                                               QMessageBox::StandardButtons botones = QMessageBox::Ok,
                                               QMessageBox::StandardButton defecto = QMessageBox::NoButton);

    // The box as it is shown (title, icon, text, buttons in Spanish, default).
    static QMessageBox* CrearCaja(QWidget* padre, const QString& texto, QMessageBox::Icon icono,
                                  QMessageBox::StandardButtons botones, QMessageBox::StandardButton defecto);

    // Test hooks.
    static void FijarSiguienteRespuesta(QMessageBox::StandardButton respuesta);
    static void ModoPrueba(bool activo);
    static QString UltimoTexto();
    static const QList<Mensaje>& Mensajes();
    static void Limpiar(); // forgets recorded messages and queued answers

private:
    static bool SinVentanas();
};
