// The save-options window: it shows the stored style, stores a new one only
// through Continuar, names the extras as the main window does, and every
// style chosen from the main window's file menu writes a bet file that
// imports back as the same bets and extras.
#include "basefile/frmOpcionesGuardar.h"
#include "core/EstadoTrabajo.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../ui/main/PruebaPrincipal.h"
#include "GuardarComo.h"

#include <functional>
#include <memory>

using namespace zephalin;

namespace {

class OpcionesGuardar : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
    }
    void TearDown() override
    {
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
    }

    CarpetaProgramaPrueba carpeta_;
    EstadoTrabajo estado_;
};

TEST_F(OpcionesGuardar, ShowsTheStoredChoiceAndStoresOnlyThroughContinuar)
{
    // FormatoNumero and SeparacionEstrellas hold list indexes, not text: index 3 of the format
    // list shows "01-02-03-04-nn- ..." and index 1 of the separator list shows "+", as the checks
    // below confirm.
    estado_.FormatoNumero = 3;
    estado_.SeparacionEstrellas = 1;
    {
        // The third argument is the extras name; the label wraps it as "Separación " + name + "
        // :", so "Números Extras" shows as "Separación Números Extras :".
        frmOpcionesGuardar v(estado_, QStringLiteral("Spanish"), QString::fromUtf8("Números Extras"));
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Opciones"));
        EXPECT_EQ(v.cboFormatoNumero->count(), 5);
        EXPECT_EQ(v.cboFormatoNumero->currentText(), QStringLiteral("01-02-03-04-nn- ..."));
        EXPECT_EQ(v.cboSeparacionEstrellas->count(), 4);
        EXPECT_EQ(v.cboSeparacionEstrellas->currentText(), QStringLiteral("+"));
        EXPECT_EQ(v.lblEtqEstrellas->text(), QString::fromUtf8("Separación Números Extras :"));
        // Changed, then closed from the title bar: nothing stored.
        v.show();
        // Indexes 4 and 3 are the last entries of the 5-entry and 4-entry lists, so any write to
        // estado_ would show up as a change from 3 and 1.
        v.cboFormatoNumero->setCurrentIndex(4);
        v.cboSeparacionEstrellas->setCurrentIndex(3);
        v.close();
        EXPECT_EQ(estado_.FormatoNumero, 3);
        EXPECT_EQ(estado_.SeparacionEstrellas, 1);
    }
    {
        frmOpcionesGuardar v(estado_, QStringLiteral("Spanish"), QStringLiteral("Estrellas"));
        v.show();
        v.cboFormatoNumero->setCurrentIndex(4);
        // Escape rejects the window like a title-bar close: the changed format is still not
        // written to estado_.
        QTest::keyClick(&v, Qt::Key_Escape);
        EXPECT_EQ(estado_.FormatoNumero, 3);
        v.cboSeparacionEstrellas->setCurrentIndex(3);
        // Continuar writes both indexes at once, including the separator changed after the Escape
        // on a fresh window.
        QTest::mouseClick(v.cmdContinuar, Qt::LeftButton);
        EXPECT_EQ(estado_.FormatoNumero, 4);
        EXPECT_EQ(estado_.SeparacionEstrellas, 3);
    }
    // A new window built from the updated state shows the stored indexes 4 and 3, whose texts are
    // "1 2 3 4 5 ..." and ",".
    frmOpcionesGuardar v(estado_, QStringLiteral("Spanish"), QStringLiteral("Estrellas"));
    EXPECT_EQ(v.cboFormatoNumero->currentText(), QStringLiteral("1 2 3 4 5 ..."));
    EXPECT_EQ(v.cboSeparacionEstrellas->currentText(), QStringLiteral(","));
}

TEST_F(OpcionesGuardar, TranslatedExceptTheWordBeforeTheExtrasName)
{
    // With English.lng copied into the program folder, "English" loads: the title, labels and
    // button are translated, but the label keeps the Spanish word before the passed extras name.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    frmOpcionesGuardar v(estado_, QStringLiteral("English"), QStringLiteral("Stars"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(v.lblTitFormatoNumero->text(), QStringLiteral("Format :"));
    EXPECT_EQ(v.cmdContinuar->text(), QStringLiteral("&Continue"));
    EXPECT_EQ(v.lblEtqEstrellas->text(), QString::fromUtf8("Separación Stars :"));
}

TEST_F(OpcionesGuardar, StoredValuesOutOfTheListsShowTheFirstEntry)
{
    // 9 is past the five formats and -2 is negative; both fall back to index 0 instead of leaving
    // the combo with no selection.
    estado_.FormatoNumero = 9;
    estado_.SeparacionEstrellas = -2;
    frmOpcionesGuardar v(estado_, QStringLiteral("Spanish"), QStringLiteral("Estrellas"));
    EXPECT_EQ(v.cboFormatoNumero->currentIndex(), 0);
    EXPECT_EQ(v.cboSeparacionEstrellas->currentIndex(), 0);
}

// Through the main window: the file menu opens the window, and what it stores
// shapes the file "Guardar modo ASCII" writes.
class OpcionesDesdePrincipal : public PruebaPrincipalReintegro {
protected:
    // Opens the window from the menu and answers it with `responder`.
    void Opciones(std::function<void(frmOpcionesGuardar&)> responder)
    {
        // An ASSERT inside the lambda only returns from the lambda, so this flag is what tells the
        // test that the modal window was really found and answered.
        bool abierta = false;
        // The zero-delay timer runs once the modal window's own event loop is spinning, because
        // trigger() below blocks until that window closes.
        QTimer::singleShot(0, [&] {
            auto* o = dynamic_cast<frmOpcionesGuardar*>(QApplication::activeModalWidget());
            ASSERT_NE(o, nullptr);
            abierta = true;
            responder(*o);
        });
        Control<QAction>(QStringLiteral("menuOpcionesGuardar"))->trigger();
        EXPECT_TRUE(abierta);
    }
};

TEST_F(OpcionesDesdePrincipal, EveryStyleChosenWritesAFileThatImportsBack)
{
    auto* menu = Control<QAction>(QStringLiteral("menuOpcionesGuardar"));
    ASSERT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->text(), QStringLiteral("Opciones de Guardado"));
    // The labels are numbered from 0, so number x is lblNumero(x-1); nine numbers taken six at a
    // time give C(9,6) = 84 bets.
    for (int x : {3, 7, 11, 15, 20, 22, 31, 40, 49}) Pulsar(QStringLiteral("lblNumero%1").arg(x - 1));
    Pulsar(QStringLiteral("imgCalcular"));
    ASSERT_EQ(estado_->Apuestas.Filas(), 84u);
    // The computed bets are kept to compare with what each import reads back.
    const MatrizApuestas calculadas = estado_->Apuestas;

    // Style, separator, extras saved (all 4), the first line written.
    struct Caso {
        int formato, separador;
        bool extras;
        const char* primera;
    };
    // Each row gives format index, separator index, whether extras are saved, and the expected
    // first line; every line ends in CRLF, format 0 pads without separators, format 4 does not
    // pad, and the extra 4 follows the separator (+, -, * for indexes 1, 2, 0).
    const Caso casos[] = {
        {0, 0, false, "030711152022\r\n"},       {1, 1, true, "03 07 11 15 20 22+4\r\n"},
        {2, 2, true, "03,07,11,15,20,22-4\r\n"}, {3, 3, false, "03-07-11-15-20-22\r\n"},
        {4, 0, true, "3 7 11 15 20 22*4\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "formato=" << c.formato << " separador=" << c.separador);
        Opciones([&c](frmOpcionesGuardar& o) {
            o.cboFormatoNumero->setCurrentIndex(c.formato);
            o.cboSeparacionEstrellas->setCurrentIndex(c.separador);
            QTest::mouseClick(o.cmdContinuar, Qt::LeftButton);
        });
        ASSERT_EQ(estado_->FormatoNumero, c.formato);
        ASSERT_EQ(estado_->SeparacionEstrellas, c.separador);

        // The stored choice is shown again the next time, and a title-bar
        // close leaves it.
        Opciones([&c](frmOpcionesGuardar& o) {
            EXPECT_EQ(o.cboFormatoNumero->currentIndex(), c.formato);
            EXPECT_EQ(o.cboSeparacionEstrellas->currentIndex(), c.separador);
            // (formato + 1) % 5 always differs from the stored index and wraps 4 to 0, so the
            // close proves a changed choice is dropped.
            o.cboFormatoNumero->setCurrentIndex((c.formato + 1) % 5);
            o.close();
        });
        ASSERT_EQ(estado_->FormatoNumero, c.formato);

        // Pressing a star label toggles it, so star 4 is pressed only if a previous round has not
        // already selected it.
        if (!ventana_->EstrellaSeleccionada(4)) Pulsar(QStringLiteral("lblEstrella4"));
        Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(c.extras);
        // One file per format, so no round reads a file written by another.
        const QString ruta = carpeta_.filePath(QStringLiteral("estilo%1.txt").arg(c.formato));
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(ruta);
        Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
        QFile f(ruta);
        // If the file is missing, the last message shown is printed to explain the failed save.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ServicioMensajes::UltimoTexto().toStdString();
        const QByteArray texto = f.readAll();
        EXPECT_TRUE(texto.startsWith(c.primera)) << texto.left(40).toStdString();
        // The extras dealt for the save, rows 1..84.
        std::vector<uint8_t> extras;
        if (c.extras) {
            // Reintegros is indexed by bet row from 1, so rows 1..84 need 85 entries, and they are
            // copied now because the import below overwrites them.
            ASSERT_GE(estado_->Reintegros.size(), 85u);
            extras.assign(estado_->Reintegros.begin(), estado_->Reintegros.begin() + 85);
        }

        // optBase1 switches the main window to loading bets from a file; the extras box matches
        // whether this round's file has extras, and filter index 1 is the file type picked in the
        // open dialog.
        Control<QRadioButton>(QStringLiteral("optBase1"))->click();
        Control<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(c.extras);
        ServicioMensajes::Limpiar();
        ServicioDialogos::FijarSiguienteFichero(ruta);
        ServicioDialogos::FijarSiguienteIndiceFiltro(1);
        Pulsar(QStringLiteral("cmdDesdeFichero"));
        // All 84 rows must be read back; on failure the last message explains why.
        EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txtApuestasIniciales"))->text(), QStringLiteral("84"))
            << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_EQ(estado_->Apuestas, calculadas);
        if (c.extras) {
            for (std::size_t b = 1; b <= 84; ++b) ASSERT_EQ(estado_->Reintegros[b], extras[b]) << b;
        }
        // The window goes back to computing from numbers; labels toggle, so only unselected
        // numbers are pressed, and recomputing must give the same bets for the next round to start
        // from the same state.
        Control<QRadioButton>(QStringLiteral("optBase0"))->click();
        for (int x : {3, 7, 11, 15, 20, 22, 31, 40, 49})
            if (!ventana_->NumeroSeleccionado(x)) Pulsar(QStringLiteral("lblNumero%1").arg(x - 1));
        Pulsar(QStringLiteral("imgCalcular"));
        ASSERT_EQ(estado_->Apuestas, calculadas);
    }
}

} // namespace
