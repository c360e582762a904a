// A start of the program as far as its file dialogs go, for the tests of what
// the dialogs remember from one run to the next: Qt's own dialog, the
// settings where the user's are (XDG_CONFIG_HOME), run from the working
// folder it is given.
//   elegir <fichero>           an open dialog whose caller gives no folder,
//                              <fichero> typed into it whole and Return;
//                              prints "elegido <path>" and ends as the
//                              program ends.
//   elegir <fichero> esperar   the same, then runs on until it is ended.
//   abrir                      prints "carpeta <folder>", the folder an open
//                              dialog whose caller gives no folder opens in,
//                              and cancels it.
//   varios <fichero>           a dialog cancelled, one where <fichero> is
//                              typed and Return, a save dialog cancelled,
//                              and one whose owner window is deleted while
//                              it is up; prints "hecho" when each went as
//                              said.
#include "ui/ServicioDialogos.h"

#include "DialogoDeQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

using namespace zephalin::pruebas;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    // As the program starts.
    ServicioDialogos::ApartarAjustesDeQt();
    ServicioDialogos::UsarDialogoDeQt(true);
    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|");
    d.DialogoTitulo = QStringLiteral("Abrir");
    QTextStream salida(stdout);
    const QStringList argumentos = QCoreApplication::arguments();

    if (argumentos.value(1) == QLatin1String("elegir")) {
        const QString fichero = argumentos.value(2);
        AlMostrarse([&fichero](QFileDialog& q) {
            if (!Teclear(q, fichero)) {
                q.reject();
                return;
            }
            Enter(q);
        });
        const QString elegido = MostrarDialogoAbrir();
        salida << "elegido " << elegido << Qt::endl;
        if (elegido != fichero) return 1;
        if (argumentos.value(3) == QLatin1String("esperar")) return QApplication::exec();
        ServicioDialogos::Terminar();
        return 0;
    }
    if (argumentos.value(1) == QLatin1String("abrir")) {
        QString carpeta;
        AlMostrarse([&carpeta](QFileDialog& q) {
            carpeta = q.directory().absolutePath();
            q.reject();
        });
        MostrarDialogoAbrir();
        salida << "carpeta " << carpeta << Qt::endl;
        ServicioDialogos::Terminar();
        return 0;
    }
    if (argumentos.value(1) == QLatin1String("varios")) {
        const QString fichero = argumentos.value(2);
        AlMostrarse([](QFileDialog& q) { q.reject(); });
        if (!MostrarDialogoAbrir().isEmpty()) return 3;
        AlMostrarse([&fichero](QFileDialog& q) {
            if (!Teclear(q, fichero)) {
                q.reject();
                return;
            }
            Enter(q);
        });
        if (MostrarDialogoAbrir() != fichero) return 4;
        AlMostrarse([](QFileDialog& q) { q.reject(); });
        if (!MostrarDialogoGuardar(QStringLiteral(".txt"), QStringLiteral("Spanish")).isEmpty()) return 5;
        // The owner goes while its dialog is up, and the dialog with it.
        auto* dueno = new QWidget;
        dueno->show();
        QPointer<QFileDialog> visto;
        AlMostrarse([&visto, dueno](QFileDialog& q) {
            visto = &q;
            QTimer::singleShot(0, [dueno] { delete dueno; });
        });
        PrepararDialogo(dueno, QStringLiteral("Todos los archivos (*.*)|*.*|"), QStringLiteral("Abrir"));
        const QString elegido = MostrarDialogoAbrir();
        QCoreApplication::processEvents();
        if (!elegido.isEmpty() || !visto.isNull()) return 6;
        ServicioDialogos::Terminar();
        salida << "hecho" << Qt::endl;
        return 0;
    }
    return 2;
}
