#pragma once
// The player's answers to a save of a window: the name given in the save
// dialog and Yes to the one question the save asks before it writes (whether
// to create the file, or to replace it when it is there); and what the window
// said besides that question.
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QDir>
#include <QList>
#include <QString>

#include <algorithm>

namespace zephalin::pruebas {

inline void GuardarComo(const QString& ruta)
{
    ServicioDialogos::FijarSiguienteFichero(ruta);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
}

// The question a save asks before it writes: Yes or No, No the default, the
// files it names on the lines after the first (under a heading ending in ":"
// for those it replaces and those it creates, when it does both).
inline bool EsPreguntaDeGuardado(const ServicioMensajes::Mensaje& m)
{
    const QStringList lineas = m.texto.split(QLatin1Char('\n'));
    return m.icono == QMessageBox::Question && m.botones == (QMessageBox::Yes | QMessageBox::No) && m.defecto == QMessageBox::No
           && lineas.size() > 1 && std::all_of(lineas.begin() + 1, lineas.end(), [](const QString& l) {
                  return QDir::isAbsolutePath(l) || l.endsWith(QLatin1Char(':'));
              });
}

// The messages recorded, less the questions asked before a save wrote.
inline QList<ServicioMensajes::Mensaje> MensajesSinPreguntaDeGuardado()
{
    QList<ServicioMensajes::Mensaje> dichos;
    for (const ServicioMensajes::Mensaje& m : ServicioMensajes::Mensajes())
        if (!EsPreguntaDeGuardado(m)) dichos.append(m);
    return dichos;
}

} // namespace zephalin::pruebas
