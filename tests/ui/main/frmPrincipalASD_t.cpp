// The ASD(json) export and its import as the base through the main window's
// real widgets: the refusals and the question by the number of bets, a file
// that imports back as the same bets and extras, and a damaged file that
// leaves the set-up untouched.
#include "core/EstadoTrabajo.h"
#include "io/FicheroASD.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "GuardarComo.h"
#include "PruebaPrincipal.h"

#include <memory>

using namespace zephalin;

namespace {

// Fixture over the extras-aware main-window fixture: it finds the ASD(json) save action and lets a
// test plant bets and their counter directly, without a Calcular run.
class VentanaASD : public PruebaPrincipalReintegro {
protected:
    // The action is found by its object name and triggered directly in these tests, not opened
    // from the menu.
    QAction* GuardarASD() { return Control<QAction>(QStringLiteral("menuGuardarASD")); }
    // `filas` bets held and shown in the reduced-bets counter.
    void Apuestas(std::size_t filas, const QString& contador)
    {
        // Rows and columns are 1-based: this replaces the whole matrix with `filas` rows of six.
        // With 0 it leaves the matrix empty.
        estado_->Apuestas = MatrizApuestas(filas, 6);
        // Every row holds 1..6, so all rows are the same bet. The cases below vary only the count,
        // never the content.
        for (std::size_t f = 1; f <= filas; ++f)
            for (int c = 1; c <= 6; ++c) estado_->Apuestas(f, c) = static_cast<uint8_t>(c);
        // The counter is set apart from the matrix and uses dot-grouped digits, as in "200.001".
        Control<QLineEdit>(QStringLiteral("txtApuestasReducidas"))->setText(contador);
    }
};

} // namespace

// Nine numbers give C(9,6) = 84 bets, below the minimum of 100, so the save is refused. A tenth
// number gives C(10,6) = 210 bets, and that file is saved and imported back.
TEST_F(VentanaASD, ExportedBetsWithExtrasImportBackAsTheBase)
{
    ASSERT_TRUE(GuardarASD()->isEnabled());
    // Number labels are zero-based: number x is `lblNumero(x-1)`, so 3 presses `lblNumero2`.
    for (int x : {3, 7, 11, 15, 20, 22, 31, 40, 44}) Pulsar(QStringLiteral("lblNumero%1").arg(x - 1));
    Pulsar(QStringLiteral("imgCalcular"));
    ASSERT_EQ(estado_->Apuestas.Filas(), 84u); // C(9, 6): too few for an ASD file
    GuardarASD()->trigger();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: NO SE PUEDE GENERAR EL FICHERO ASD(json) CON COMBINACIONES DE MENOS DE 100 APUESTAS"));
    // The refusal comes before any file dialog, so none is counted.
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);

    // `lblNumero48` is number 49, the tenth number, giving 210 bets.
    Pulsar(QStringLiteral("lblNumero48"));
    Pulsar(QStringLiteral("imgCalcular"));
    ASSERT_EQ(estado_->Apuestas.Filas(), 210u);
    const MatrizApuestas guardadas = estado_->Apuestas;
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(true);
    // Extras are saved only with a star selected (see ExtrasRefusedWritesNothing). Star 4 is
    // checked again after the import.
    Pulsar(QStringLiteral("lblEstrella4"));
    // Clearing drops the earlier refusal, so the assert on the file prints only this save's
    // message.
    ServicioMensajes::Limpiar();
    const QString ruta = carpeta_.filePath(QStringLiteral("apuestas.json"));
    // Queues the path that the next save dialog will answer with.
    pruebas::GuardarComo(ruta);
    GuardarASD()->trigger();
    ASSERT_TRUE(QFile::exists(ruta)) << ServicioMensajes::UltimoTexto().toStdString();
    // `Reintegros` is indexed from 1, so 211 entries cover the unused index 0 and bets 1..210.
    // That lets `extras[b]` line up with `Reintegros[b]`.
    const std::vector<uint8_t> extras(estado_->Reintegros.begin(), estado_->Reintegros.begin() + 211);

    // This selects a base from a file. With `chkCargarReintegros` checked, the import also loads
    // each bet's extra.
    Control<QRadioButton>(QStringLiteral("optBase1"))->click();
    Control<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(true);
    ServicioMensajes::Limpiar();
    ServicioDialogos::FijarSiguienteFichero(ruta);
    ServicioDialogos::FijarSiguienteIndiceFiltro(3); // "Ficheros ASD-json (ASD)"
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txtApuestasIniciales"))->text(), QStringLiteral("210"));
    EXPECT_EQ(estado_->NumApuestasImportadas, 210);
    EXPECT_EQ(estado_->Apuestas, guardadas);
    for (std::size_t b = 1; b <= 210; ++b) ASSERT_EQ(estado_->Reintegros[b], extras[b]) << b;
    EXPECT_TRUE(ventana_->EstrellaSeleccionada(4));
    EXPECT_FALSE(ventana_->EstrellaSeleccionada(8));
    // The ten numbers chosen before the save are the imported base.
    EXPECT_EQ(estado_->TotalNumerosBase, 10);
}

TEST_F(VentanaASD, TheNumberOfBetsDecidesRefusalQuestionOrFile)
{
    const QString ruta = carpeta_.filePath(QStringLiteral("limites.json"));
    // Extras are switched off so that no case is refused for lacking a selected star.
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    struct Caso {
        std::size_t filas;
        const char* contador;
        QMessageBox::StandardButton respuesta; // NoButton: no question expected
        const char* mensaje;                   // "" : the file is written
    };
    // The cases go from 0 rows to over the limit. The last one pairs an empty matrix with the
    // counter "1.000.000" and expects the over-999999 refusal, not the empty-bets one, so that
    // limit follows the counter's text.
    const Caso casos[] = {
        {0, "0", QMessageBox::NoButton, "ERROR: No hay apuestas generadas"},
        {99, "99", QMessageBox::NoButton,
         "ERROR: NO SE PUEDE GENERAR EL FICHERO ASD(json) CON COMBINACIONES DE MENOS DE 100 APUESTAS"},
        {100, "100", QMessageBox::NoButton, ""},
        {200'000, "200.000", QMessageBox::NoButton, ""},
        {200'001, "200.001", QMessageBox::No, "Se han generado más de 200.000 de apuestas, ¿ desea guardar ?"},
        {200'001, "200.001", QMessageBox::Yes, ""},
        {0, "1.000.000", QMessageBox::NoButton,
         "ERROR: NO SE PUEDE GENERAR EL FICHERO ASD(json) CON COMBINACIONES DE MAS DE 999999 APUESTAS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contador);
        // The file is removed first, so the existence check reflects only this case's save.
        QFile::remove(ruta);
        Apuestas(c.filas, QString::fromLatin1(c.contador));
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        // The answer is queued only for cases that expect the question, which is asked above
        // 200,000 bets.
        if (c.respuesta != QMessageBox::NoButton) ServicioMensajes::FijarSiguienteRespuesta(c.respuesta);
        pruebas::GuardarComo(ruta);
        GuardarASD()->trigger();
        if (*c.mensaje) {
            EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado().constLast().texto, QString::fromUtf8(c.mensaje).arg(ruta));
        } else {
            // A Yes answer expects one message left in the list; cases with no question expect
            // none.
            EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), c.respuesta == QMessageBox::Yes ? 1 : 0);
        }
        // The file exists exactly when no message is expected. With 200,001 bets, No leaves no
        // file and Yes writes one.
        EXPECT_EQ(QFile::exists(ruta), *c.mensaje == '\0');
    }
}

// With 150 bets and extras on but no star selected, there is one message, no dialog and no file.
TEST_F(VentanaASD, ExtrasRefusedWritesNothing)
{
    Apuestas(150, QStringLiteral("150"));
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(true);
    const QString ruta = carpeta_.filePath(QStringLiteral("sin.json"));
    ServicioDialogos::FijarSiguienteFichero(ruta);
    GuardarASD()->trigger();
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(VentanaASD, DamagedASDFileLeavesTheBetsAndSaysWhy)
{
    // Seven numbers give C(7,6) = 7 bets, the set-up that must survive the failed import.
    for (int x : {3, 7, 11, 15, 20, 22, 31}) Pulsar(QStringLiteral("lblNumero%1").arg(x - 1));
    Pulsar(QStringLiteral("imgCalcular"));
    const MatrizApuestas antes = estado_->Apuestas;
    ASSERT_EQ(antes.Filas(), 7u);
    const QString ruta = carpeta_.filePath(QStringLiteral("mal.json"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is valid except for 50 in the first bet, which is outside 1-49. The message names
    // Apuesta 1.
    f.write(R"({"formato":"ZEPHALIN-ASD","version":1,"K":6,"V":49,"apuestas":[[1,2,3,4,5,50]]})");
    f.close();
    Control<QRadioButton>(QStringLiteral("optBase1"))->click();
    ServicioMensajes::Limpiar();
    ServicioDialogos::FijarSiguienteFichero(ruta);
    ServicioDialogos::FijarSiguienteIndiceFiltro(3); // "Ficheros ASD-json (ASD)"
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( Apuestas con números fuera del "
                             "intervalo 1-49 (Apuesta 1))\nFichero: ")
                  + ruta + QStringLiteral("\nLa combinación actual no ha cambiado."));
    EXPECT_EQ(estado_->Apuestas, antes);
    // The import count stays 0 and the initial-bets box still reads 7, so nothing of the damaged
    // file was taken.
    EXPECT_EQ(estado_->NumApuestasImportadas, 0);
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txtApuestasIniciales"))->text(), QStringLiteral("7")); // as before
}

// A document of another program's keys is refused naming the key, in the
// window's language.
TEST_F(VentanaASD, AKeyOfAnotherFormatIsNamedInTheRefusal)
{
    // Copying the English language file into the program's folder lets the language box offer
    // "English".
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    const QString ruta = carpeta_.filePath(QStringLiteral("otro.json"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Every key is valid but "nota", which the format does not have. The refusal must name that
    // key.
    f.write(R"({"formato":"ZEPHALIN-ASD","version":1,"K":6,"V":49,"nota":"mía","apuestas":[[1,2,3,4,5,6]]})");
    f.close();
    const struct {
        const char* idioma;
        const char* mensaje;
    } casos[] = {
        {"Spanish", "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (El fichero no es un fichero ASD(json): tiene la "
                    "clave 'nota', que no es del formato)\nFichero: %1\nLa combinación actual no ha cambiado."},
        {"English", "ERROR WHILE IMPORTING THE FILE, FILE NOT IMPORTED (The file is not an ASD (json) file: it has the key "
                    "'nota', which is not part of the format)\nFile: %1\nThe current combination has not changed."},
    };
    Control<QRadioButton>(QStringLiteral("optBase1"))->click();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        // The language is chosen by its entry text, and the refusal below must read in that
        // language.
        Elegir(QStringLiteral("cboIdioma"), QString::fromLatin1(c.idioma));
        ServicioMensajes::Limpiar();
        ServicioDialogos::FijarSiguienteFichero(ruta);
        ServicioDialogos::FijarSiguienteIndiceFiltro(3); // the ASD(json) filter
        Pulsar(QStringLiteral("cmdDesdeFichero"));
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromUtf8(c.mensaje).arg(ruta));
        // Neither refusal imports a bet.
        EXPECT_EQ(estado_->NumApuestasImportadas, 0);
    }
}
