/*
 * Checks that TraducirFormulario reads a language file named after the language from the program
 * folder and, through a table of object names and keys, sets the texts of a window, its child
 * widgets, a menu and a menu action. The test points the program folder at a temporary directory
 * and writes an English file there. It then compares each text after the call. A second window,
 * asked for a language that has no file, checks the false result and the unchanged texts. The
 * program folder is reset at the end.
 */
#include "io/CarpetaPrograma.h"
#include "ui/TraducirFormulario.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Object names paired with language-file keys. The empty name stands for the form itself, whose
// key sets the window title. The entry marked true is the one the test expects to reach all three
// buttons named CMDMODIFICAR0 to CMDMODIFICAR2, which differ from it in case and carry an index.
const EntradaTraduccion TABLA[] = {
    {"", "NombreForm.caption"},
    {"cmdVolver", "Volver.caption"},
    {"cmdVolver", "Volver.ToolTipText"},
    {"lblTitApu0", "TitApu0.caption"},
    {"lblTitApu1", "TitApu1.caption"},
    {"cmdModificar", "Modificar.Caption", true},
    {"lblNota", "Nota.caption"},
    {"lblDestino", "Destino.caption"},
    {"menuArchivo", "menuArchivo.caption"},
    {"menuSalir", "menuSalir.caption"},
};

struct Ventana {
    // Declared first so that it exists before the children below are built with it as parent;
    // deleting it deletes them too.
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QPushButton* volver = new QPushButton(QStringLiteral("&Volver"), w.get());
    QLabel* apu0 = new QLabel(QStringLiteral("Apuestas 1"), w.get());
    QLabel* apu1 = new QLabel(QStringLiteral("Apuestas 2"), w.get());
    QPushButton* mod[3] = {new QPushButton(QStringLiteral("M0"), w.get()), new QPushButton(QStringLiteral("M1"), w.get()),
                           new QPushButton(QStringLiteral("M2"), w.get())};
    // Holds 200 characters, more than the 149 the translation leaves, and its key has no line in
    // the file.
    QLabel* nota = new QLabel(QString(200, QLatin1Char('n')), w.get());
    // Has spaces at both ends, so the result shows that only the right side is trimmed.
    QLabel* destino = new QLabel(QStringLiteral(" SISTEMA DESTINO "), w.get());
    QMenu* archivo = new QMenu(QStringLiteral("&Archivo"), w.get());
    QAction* salir = archivo->addAction(QStringLiteral("&Salir"));
    Ventana()
    {
        w->setWindowTitle(QStringLiteral("Álgebra"));
        volver->setObjectName(QStringLiteral("cmdVolver"));
        apu0->setObjectName(QStringLiteral("lblTitApu0"));
        apu1->setObjectName(QStringLiteral("lblTitApu1"));
        for (int i = 0; i < 3; ++i) mod[i]->setObjectName(QStringLiteral("CMDMODIFICAR") + QString::number(i));
        nota->setObjectName(QStringLiteral("lblNota"));
        destino->setObjectName(QStringLiteral("lblDestino"));
        archivo->setObjectName(QStringLiteral("menuArchivo"));
        salir->setObjectName(QStringLiteral("menuSalir"));
    }
};

} // namespace

TEST(TraducirFormulario, AplicaLaTablaDeLaVentana)
{
    QTemporaryDir dir;
    FijarCarpetaPrograma(dir.path());
    QFile f(dir.filePath(QStringLiteral("English.lng")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines end in CRLF. The section and several keys differ in case from the call and the table,
    // so the lookup must ignore case.
    f.write("[FALGEBRA]\r\nnombreform.CAPTION=Algebra\r\nVolver.caption=&Back\r\nvolver.tooltiptext=Go back\r\n"
            "TitApu1.caption=Bets 2\r\nModificar.Caption=Edit\r\nmenuArchivo.caption=&File\r\nmenuSalir.caption=E&xit\r\n");
    f.close();

    Ventana v;
    EXPECT_TRUE(TraducirFormulario(v.w.get(), QStringLiteral("FAlgebra"), QStringLiteral("English"), TABLA));
    EXPECT_EQ(v.w->windowTitle(), QStringLiteral("Algebra"));
    EXPECT_EQ(v.volver->text(), QStringLiteral("&Back"));
    EXPECT_EQ(v.volver->toolTip(), QStringLiteral("Go back"));
    EXPECT_EQ(v.apu0->text(), QStringLiteral("Apuestas 1")); // no key: as it was
    EXPECT_EQ(v.apu1->text(), QStringLiteral("Bets 2"));
    for (auto* b : v.mod) EXPECT_EQ(b->text(), QStringLiteral("Edit"));
    EXPECT_EQ(v.nota->text(), QString(149, QLatin1Char('n')));        // cut even without a key
    EXPECT_EQ(v.destino->text(), QStringLiteral(" SISTEMA DESTINO")); // trimmed on the right only
    EXPECT_EQ(v.archivo->title(), QStringLiteral("&File"));
    EXPECT_EQ(v.salir->text(), QStringLiteral("E&xit"));

    // No file for the language: false and nothing changes.
    Ventana otra;
    EXPECT_FALSE(TraducirFormulario(otra.w.get(), QStringLiteral("FALGEBRA"), QStringLiteral("German"), TABLA));
    EXPECT_EQ(otra.volver->text(), QStringLiteral("&Volver"));
    EXPECT_EQ(otra.nota->text().size(), 200);
    FijarCarpetaPrograma(QString());
}
