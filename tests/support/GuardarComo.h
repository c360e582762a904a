#pragma once
// The player's answers to a save of a window: the name given in the save
// dialog and, when a file of that name is there, Yes to the question the save
// asks before it replaces it; and what the window said besides that question.
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QFileInfo>
#include <QList>
#include <QString>

namespace zephalin::pruebas {

inline void GuardarComo(const QString& ruta)
{
    ServicioDialogos::FijarSiguienteFichero(ruta);
    if (QFileInfo::exists(ruta)) ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
}

// The messages recorded, less the questions asked before a file was replaced
// (a question that names a file on its last line).
inline QList<ServicioMensajes::Mensaje> MensajesSinPreguntaDeReemplazo()
{
    QList<ServicioMensajes::Mensaje> dichos;
    for (const ServicioMensajes::Mensaje& m : ServicioMensajes::Mensajes()) {
        const bool pregunta = m.icono == QMessageBox::Question && m.botones == (QMessageBox::Yes | QMessageBox::No)
                              && QFileInfo::exists(m.texto.section(QLatin1Char('\n'), -1));
        if (!pregunta) dichos.append(m);
    }
    return dichos;
}

} // namespace zephalin::pruebas
