#pragma once
// What the windows put in front of the player besides their captions: the
// report files they write for the text editor (and the summaries they fill)
// and the file dialogs they open. Each case reaches its report or dialog
// through the window's real controls, from a main window in some language,
// so the English window test can run it in Spanish and in English and pair
// the texts.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zephalin {
class frmPrincipal;
}

// Whether the texts of a case are kept as they stand in every language.
enum class TextosFijos {
    Ninguno, // every text follows the language
    Todos,   // every text stays (a window kept in Spanish)
};

struct CasoSalida {
    QString nombre; // the window and the command
    TextosFijos fijos = TextosFijos::Ninguno;
    // A report: its lines. A dialog: its title, then each filter as shown.
    // Empty when the command wrote no report or opened no dialog.
    std::function<QStringList(zephalin::frmPrincipal& principal)> correr;
};

// Reports whose layout this program chose; the two filter reports keep their
// fixed Spanish layout and are not here.
const std::vector<CasoSalida>& CasosInformes();

// Every file dialog of the translated windows: its title and each filter in
// the window's language.
const std::vector<CasoSalida>& CasosDialogos();

// The player's click on `w`; a missing control fails the test.
void Pulsar(QWidget* w);

// The control of `ventana` named `nombre` (UTF-8); a missing one fails the test.
template <class T = QWidget>
T* Control(QWidget& ventana, const char* nombre)
{
    auto* c = ventana.findChild<T*>(QString::fromUtf8(nombre));
    if (c == nullptr) ADD_FAILURE() << ventana.objectName().toStdString() << " has no " << nombre;
    return c;
}

// Runs just before the command of a dialog case opens its dialog: nothing
// unless set, and the dialog is then cancelled; a test that answers the
// dialog (and what follows it) queues its answers here.
std::function<void()>& AntesDelDialogo();

// Messages the program adds to those of the system's tables: the text of the
// box each case ends with. Files named in them lie in the program's folder.
const std::vector<CasoSalida>& CasosMensajes();

// Messages of the windows kept in Spanish: the text of the box each case
// ends with, the same in every language, every piece of it.
const std::vector<CasoSalida>& CasosMensajesFijos();
