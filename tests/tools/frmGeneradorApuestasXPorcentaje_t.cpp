/*
 * Drives the percentage-based bet generator window through simulated clicks and typing, then
 * checks its labels, messages and written files. The fixture opens the window; `AbrirPorcentajes`
 * writes bytes to a temporary file, queues that path for the next file dialog and clicks the open
 * button. `pruebas::GuardarComo` is called before a click that saves, so that the save lands in
 * the same temporary directory. `ServicioMensajes` records the messages shown, and the tests
 * compare its last text.
 */
#include "tools/frmGeneradorApuestasXPorcentaje.h"

#include "PruebaVentanaHerramienta.h"

#include "io/ImportarFicheroApuestas.h"
#include "tools/GeneradorPorcentajes.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;

namespace {

// Numbers are 1-based while widget names are 0-based, so list 3 is `cboPorcentaje2`.
QComboBox* Lista(QWidget& v, int n) { return Hijo<QComboBox>(v, QStringLiteral("cboPorcentaje%1").arg(n - 1)); }

class VentanaGenerador : public PruebaVentanaHerramienta<frmGeneradorApuestasXPorcentaje> {
protected:
    void SetUp() override
    {
        PruebaVentanaHerramienta::SetUp();
        v_->show(); // its picture commands get their size from the layout
    }
    // Writes `bytes` to a file and reads it with the window's Abrir.
    void AbrirPorcentajes(const char* nombre, const QByteArray& bytes)
    {
        // `dir_` is the fixture's temporary directory, so each test's files are kept apart.
        const QString ruta = dir_.filePath(QString::fromLatin1(nombre));
        {
            // The scope closes the `QFile` so the bytes are flushed before the window reads the
            // path.
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // The queued path replaces the file dialog, so the click below opens this file without any
        // user input.
        ServicioDialogos::FijarSiguienteFichero(ruta);
        QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("cmdAbrirPorcentajes")), Qt::LeftButton);
    }
};

} // namespace

TEST_F(VentanaGenerador, AlAbrirYCuentas)
{
    EXPECT_EQ(Lista(*v_, 1)->currentText(), QStringLiteral("------"));
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblTitNumeros"))->text(), QStringLiteral("0"));
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblSumaPorcentajes"))->text(), QStringLiteral("0"));
    EXPECT_EQ(Hijo<QLineEdit>(*v_, QStringLiteral("txtApuestas"))->text(), QStringLiteral("1"));
    // Index i shows the value i, as the later checks of "10" and "25" show, so the labels below
    // read two numbers and 20 + 30 = 50.
    Lista(*v_, 3)->setCurrentIndex(20);
    Lista(*v_, 10)->setCurrentIndex(30);
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblTitNumeros"))->text(), QStringLiteral("2"));
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblSumaPorcentajes"))->text(), QStringLiteral("50"));
    // This reset puts every list back to "------" and both counters back to 0.
    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("imgININumeros")), Qt::LeftButton);
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblTitNumeros"))->text(), QStringLiteral("0"));
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblSumaPorcentajes"))->text(), QStringLiteral("0"));
    auto* n = Hijo<QLineEdit>(*v_, QStringLiteral("txtApuestas"));
    n->clear();
    // The 'a' is rejected and only eight digits fit, so "12a3456789" ends as "12345678".
    QTest::keyClicks(n, QStringLiteral("12a3456789"));
    EXPECT_EQ(n->text(), QStringLiteral("12345678"));
}

TEST_F(VentanaGenerador, MilApuestasDesdeUnFicheroDePorcentajes)
{
    QByteArray linea;
    for (int n = 1; n <= 49; ++n)
        linea += (n > 1 ? " " : "") + QByteArray(n == 3 ? "20" : n == 10 ? "35" : n == 49 ? "7" : "0");
    AbrirPorcentajes("p.txt", linea + "\r\n");
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblSumaPorcentajes"))->text(), QStringLiteral("62"));
    auto* n = Hijo<QLineEdit>(*v_, QStringLiteral("txtApuestas"));
    n->setText(QStringLiteral("1000"));
    // Only "generadas" is given, and the file is read back as "generadas.txt", so the window adds
    // the extension.
    pruebas::GuardarComo(dir_.filePath(QStringLiteral("generadas")));
    QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdGenerar")), Qt::LeftButton);
    // The message writes the count with a dot as the thousands separator.
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("APUESTAS GENERADAS: 1.000"));

    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    // The arguments 6 and 49 match six numbers per bet drawn from 1 to 49. `contador` is indexed
    // by number.
    const auto r = ImportarFicheroApuestas(dir_.filePath(QStringLiteral("generadas.txt")), leidas, contador, nullptr, 6, 49, true, 0);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    ASSERT_EQ(r.apuestas, 1000);
    // Each percentage becomes an exact share of the bets: 20% of 1000 is 200, 35% is 350 and 7% is
    // 70.
    EXPECT_EQ(contador[3], 200);
    EXPECT_EQ(contador[10], 350);
    EXPECT_EQ(contador[49], 70);
}

TEST_F(VentanaGenerador, RechazosYFicheros)
{
    for (int n = 1; n <= 7; ++n)
        Lista(*v_, n)->setCurrentIndex(100);
    QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdGenerar")), Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: LA SUMA DE LOS PORCENTAJES NO PUEDE SUPERAR 600 (SEIS NUMEROS POR APUESTA)"));
    // No save dialog was shown, so this check runs before the window asks where to save.
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);
    Hijo<QLineEdit>(*v_, QStringLiteral("txtApuestas"))->clear();
    // The sum is still 700 here, yet the empty count is the error reported, so the count is
    // checked before the sum.
    QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdGenerar")), Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: EL NUMERO DE APUESTAS A GENERAR HA DE SER MAYOR QUE 0"));

    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("imgININumeros")), Qt::LeftButton);
    pruebas::GuardarComo(dir_.filePath(QStringLiteral("ceros")));
    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("cmdGuardarPorcentajes")), Qt::LeftButton);
    QFile f(dir_.filePath(QStringLiteral("ceros.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray ceros = "0";
    for (int i = 2; i <= 49; ++i)
        ceros += " 0";
    // A saved file is one line of 49 space-separated values ending in CRLF.
    EXPECT_EQ(f.readAll(), ceros + "\r\n");

    // 12,60 is not one of the items: the message, and nothing changes.
    Lista(*v_, 1)->setCurrentIndex(10);
    // The line has no CRLF, and its first value 5 is not applied either, because list 1 keeps
    // "10".
    QByteArray mala = "5 12,60";
    for (int i = 3; i <= 49; ++i)
        mala += " 0";
    AbrirPorcentajes("mala.txt", mala);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES DE LOS PORCENTAJES"));
    EXPECT_EQ(Lista(*v_, 1)->currentText(), QStringLiteral("10"));
}

TEST_F(VentanaGenerador, UnCeroDelFicheroDejaLaListaComoEstaba)
{
    Lista(*v_, 3)->setCurrentIndex(25);
    Lista(*v_, 1)->setCurrentIndex(40);
    QByteArray linea = "10";
    for (int i = 2; i <= 49; ++i)
        linea += " 0";
    // The file sets number 1 to 10 and gives 0 for every other number.
    AbrirPorcentajes("diez.txt", linea + "\r\n");
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
    EXPECT_EQ(Lista(*v_, 1)->currentText(), QStringLiteral("10"));
    // A 0 in the file leaves a list as it was, so list 3 keeps 25, and the count 2 and the sum 10
    // + 25 = 35 follow from it.
    EXPECT_EQ(Lista(*v_, 3)->currentText(), QStringLiteral("25"));
    EXPECT_EQ(Lista(*v_, 4)->currentText(), QStringLiteral("------"));
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblTitNumeros"))->text(), QStringLiteral("2"));
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblSumaPorcentajes"))->text(), QStringLiteral("35"));
}

// "Detener" pressed as the generated bets' save ends
// (ComprobarDetenerAlTerminar): the old file stays, or the player is told
// it was saved whole along with the count generated, never silence.
TEST_F(VentanaGenerador, AStopAsTheSaveEndsKeepsTheOldFileOrIsTold)
{
    // The window must be exposed before the clicks inside `ComprobarDetenerAlTerminar` reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v_.get()));
    Hijo<QLineEdit>(*v_, QStringLiteral("txtApuestas"))->setText(QStringLiteral("100"));
    const QString ruta = dir_.filePath(QStringLiteral("generadas.txt"));
    // The figure 100 * 14 is tied to the 100 bets set just above.
    ComprobarDetenerAlTerminar(Hijo<QPushButton>(*v_, QStringLiteral("cmdDetener")), ruta, 100 * 14,
                               QStringLiteral("AVISO: EL FICHERO YA ESTABA GUARDADO COMPLETO CUANDO SE PULSÓ DETENER: ") + ruta
                                   + QStringLiteral("\nAPUESTAS GENERADAS: 100"),
                               [this] { QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdGenerar")), Qt::LeftButton); });
    // After the stop, the window returns to idle: Detener is disabled and Generar works again.
    EXPECT_FALSE(Hijo<QPushButton>(*v_, QStringLiteral("cmdDetener"))->isEnabled());
    EXPECT_TRUE(Hijo<QPushButton>(*v_, QStringLiteral("cmdGenerar"))->isEnabled());
}
