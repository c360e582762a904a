// Qt's own save dialog where the name typed settles on a folder: the save's
// extension added to it names a folder that is there.
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogoDeQt.h"

using namespace zephalin::pruebas;

// "cosa" typed and Return, with a folder "cosa.txt" there and ".txt" the
// save's extension: the player is told that a folder has that name and
// stays in the dialog with the name as typed; the folder is neither offered
// for replacing nor given back as the file to write.
TEST(DialogoDeQtCarpeta, UnNombreQueDaEnUnaCarpetaSeRechazaConElDialogoArriba)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString inicio = QDir(carpeta.path()).absolutePath();
    ASSERT_TRUE(QDir(inicio).mkdir(QStringLiteral("cosa.txt")));
    const ConDialogoDeQt dialogoDeQt;
    ServicioDialogos::Limpiar();
    ServicioMensajes::Limpiar();
    Dialogo() = RegistroDialogo{};
    RegistroDialogo& d = PrepararDialogo(nullptr, QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|"), QStringLiteral("Guardar"));
    d.DialogoDirectorio = inicio;
    // Yes to whatever is asked.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);

    bool arriba = false;
    QString caja = QStringLiteral("?");
    AlMostrarse([&](QFileDialog& q) {
        if (!Teclear(q, QStringLiteral("cosa"))) {
            ADD_FAILURE() << "the dialog never took the keyboard";
            q.reject();
            return;
        }
        Enter(q);
        // Return has been answered once something was said or the dialog went.
        if (!QTest::qWaitFor([&q] { return !q.isVisible() || !ServicioMensajes::Mensajes().isEmpty(); }, ESPERA_DIALOGO_MS))
            ADD_FAILURE() << "Return did nothing";
        arriba = q.isVisible();
        caja = CajaNombre(q)->text();
        q.reject();
    });
    EXPECT_EQ(MostrarDialogoGuardar(QStringLiteral(".txt"), QStringLiteral("Spanish")), QString());
    EXPECT_TRUE(arriba) << "Return closed the dialog";
    EXPECT_EQ(caja, QStringLiteral("cosa"));
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    const ServicioMensajes::Mensaje& dicho = ServicioMensajes::Mensajes().constFirst();
    const QString rechazo =
        QStringLiteral("ERROR: No se puede escribir el fichero ") + inicio + QStringLiteral("/cosa.txt: Ya existe una carpeta con ese nombre");
    EXPECT_EQ(dicho.texto.toStdString(), rechazo.toStdString());
    EXPECT_EQ(dicho.icono, QMessageBox::Critical);
    EXPECT_TRUE(QFileInfo(inicio + QStringLiteral("/cosa.txt")).isDir());
}
