// The own-systems window through its real controls: opening, loading the
// origin system and its percentage list, the destination numbers (clicks,
// random, base file), the correspondence (ascending, by hand, random), the
// checks, the hand-off to printing and the save that the importer reads back.
#include "tools/frmSistemasPropios.h"

#include "../reduction/PruebaVentanaReductor.h"
#include "GuardarComo.h"
#include "PulsacionFinal.h"
#include "io/ImportarFicheroApuestas.h"
#include "ui/main/CeldaNumero.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

using namespace zephalin;

namespace {

// Drives the own-systems window through its widgets on a shared estado set to K 6 over 49 numbers.
// Origin files are queued through ServicioDialogos before a load button is clicked. Each test then
// reads the results from marked cells, labels, tooltips and the last message in ServicioMensajes.
// Bets handed to printing are caught by the callback given to the window. Saved files are checked
// by reading them back with ImportarFicheroApuestas, the same importer the program uses.
class VentanaSistemasPropios : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        // The base setup runs first, so K and the count of numbers are set on top of whatever it
        // leaves in estado.
        PruebaVentanaReductor::SetUp();
        estado.TipoK = 6;
        estado.NumerosSeleccionables = 49;
    }
    // indiceK is an index into cboK, not K itself: index 4 shows "6" and index 3 gives K 5 in the
    // tests below.
    std::unique_ptr<frmSistemasPropios> Abrir(int indiceK = 4)
    {
        EntradaSistemasPropios entrada;
        entrada.IndiceK = indiceK;
        entrada.TituloReintegros = QStringLiteral("Reintegros");
        // The callback copies estado.ApuestasSistemaPropio at the moment of hand-off, so impreso
        // keeps the printed bets even if the window later changes estado.
        auto v = std::make_unique<frmSistemasPropios>(estado, entrada, [this](int32_t n) {
            entrega = n;
            impreso = estado.ApuestasSistemaPropio;
        });
        // The window is shown so that visibility checks on its children and simulated mouse clicks
        // act on a visible window.
        v->show();
        return v;
    }
    // The queued file answers the next file dialog the window opens. The checks right after the
    // click rely on the load finishing inside it.
    void CargarOrigen(frmSistemasPropios& v, const char* nombre, const QByteArray& contenido)
    {
        ServicioDialogos::FijarSiguienteFichero(Fichero(nombre, contenido));
        v.cmdDesdeFichero->click();
    }
    // Numbers are 1-based and the cells 0-based: clicking 40 hits lblNumeroFINAL[39].
    static void Destino(frmSistemasPropios& v, std::initializer_list<int> numeros)
    {
        for (int x : numeros) QTest::mouseClick(v.lblNumeroFINAL[static_cast<std::size_t>(x - 1)], Qt::LeftButton);
    }
    // Returns the numbers of the selected cells in container order, which the tests expect to be
    // ascending.
    static std::vector<int> Marcados(const CeldasRejilla& celdas)
    {
        std::vector<int> r;
        for (const CeldaRejilla* c : celdas)
            if (c->Seleccionada()) r.push_back(c->Numero());
        return r;
    }
    static QString Ultimo() { return ServicioMensajes::UltimoTexto(); }

    std::optional<int32_t> entrega; // bets handed to printing
    // Empty until the print callback runs; compared row by row, not sorted.
    MatrizApuestas impreso;
};

TEST_F(VentanaSistemasPropios, OpensOnTheMainWindowsKAndGame)
{
    auto v = Abrir(4);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("SISTEMAS PROPIOS"));
    EXPECT_EQ(v->cboK->currentText(), QStringLiteral("6"));
    EXPECT_EQ(v->TipoK_SistemasPropios, 6);
    EXPECT_EQ(v->cboNumeros->count(), 49);
    // With nothing loaded, the count of numbers follows K.
    EXPECT_EQ(v->cboNumeros->currentText(), QStringLiteral("6"));
    // Index 48 is number 49, the last of this game. Number 50 exists but stays hidden, so the
    // arrays are sized past 49 (a 90-number game is used below).
    EXPECT_TRUE(v->lblNumeroFINAL[48]->isVisible());
    EXPECT_FALSE(v->lblNumeroFINAL[49]->isVisible());
    EXPECT_FALSE(v->cboOrden[49]->isVisible());
    EXPECT_FALSE(v->chkElegirOrden->isEnabled());
    EXPECT_FALSE(v->cmdAlazarOrden->isEnabled());
    EXPECT_EQ(v->cboTipoReintegros->currentText(), QStringLiteral("Al directo"));
    EXPECT_EQ(v->txtApuCargadas->text(), QStringLiteral("0"));
    ASSERT_NE(v->findChild<QWidget*>(QStringLiteral("picREINTEGROS")), nullptr);
    ASSERT_NE(v->findChild<QWidget*>(QStringLiteral("lblEstrella19")), nullptr);
    // The title bar's close is refused.
    v->close();
    EXPECT_TRUE(v->isVisible());
    // cmdVolver is the only way out of the window.
    v->cmdVolver->click();
    EXPECT_FALSE(v->isVisible());
}

TEST_F(VentanaSistemasPropios, LoadShowsUsedNumbersAndPercentages)
{
    auto v = Abrir();
    CargarOrigen(*v, "cuatro.txt",
                 "01 02 03 04 05 07\r\n01 02 03 04 06 07\r\n01 02 03 04 05 07\r\n01 02 03 04 05 06\r\n");
    // Four bets of six, using numbers 1 to 7.
    EXPECT_EQ(v->ApuestasCargadas(), 4);
    EXPECT_EQ(v->txtApuCargadas->text(), QStringLiteral("4"));
    EXPECT_EQ(v->txtFicheroASCII->text(), QStringLiteral("cuatro.txt"));
    EXPECT_EQ(Marcados(v->lblNumero), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(v->lblTitNumerosORIGEN->text(), QStringLiteral("7"));
    EXPECT_EQ(v->cboNumeros->currentText(), QStringLiteral("7"));
    // Number 7 is in three of four bets: 3 / 4 = 75 %.
    EXPECT_EQ(v->lblNumero[6]->toolTip(), QStringLiteral("75 %"));
    // Each line is "NN-P%" ending in a newline. Number 01, in all four bets, shows 100%.
    EXPECT_TRUE(v->txtPorcentajesNumeros->toPlainText().contains(QStringLiteral("07-75%\n")));
    EXPECT_TRUE(v->txtPorcentajesNumeros->toPlainText().startsWith(QStringLiteral("01-100%")));
    EXPECT_TRUE(v->chkElegirOrden->isEnabled());
    // "Por %" puts the most frequent first; "Por números" the highest number first.
    v->cboTipoOrdenacion->setCurrentIndex(1);
    // Index 1 sorts by percentage. 05 and 06 are both at 50%, the lowest, and 06 comes last.
    EXPECT_TRUE(v->txtPorcentajesNumeros->toPlainText().endsWith(QStringLiteral("06-50%\n")));
    v->cboTipoOrdenacion->setCurrentIndex(0);
    // Index 0 sorts by number, highest first, so 07 at 75% leads ahead of 01 to 04 at 100%.
    EXPECT_TRUE(v->txtPorcentajesNumeros->toPlainText().startsWith(QStringLiteral("07-75%")));

    // One bet in three: 33,33 with the decimal comma.
    CargarOrigen(*v, "tres.txt", "01 02 03 04 05 06\r\n01 02 03 04 05 06\r\n01 02 03 04 05 09\r\n");
    // Number 9 is in one bet of three: 33,33 %, with two decimals.
    EXPECT_EQ(v->lblNumero[8]->toolTip(), QStringLiteral("33,33 %"));
    // Changing K empties the origin system.
    v->cboK->setCurrentIndex(3);
    // Index 3 gives K 5, and the change drops everything loaded.
    EXPECT_EQ(v->TipoK_SistemasPropios, 5);
    EXPECT_EQ(v->ApuestasCargadas(), 0);
    EXPECT_TRUE(Marcados(v->lblNumero).empty());
    EXPECT_TRUE(v->txtFicheroASCII->text().isEmpty());
}

TEST_F(VentanaSistemasPropios, TenNumbersDevelopedSavedAndImportedBackAreTheSameBets)
{
    auto v = Abrir();
    // A 10-number system, bets ascending.
    CargarOrigen(*v, "diez.txt",
                 "01 02 03 04 05 06\r\n05 06 07 08 09 10\r\n01 03 05 07 09 10\r\n02 04 06 08 09 10\r\n");
    ASSERT_EQ(v->lblTitNumerosORIGEN->text(), QStringLiteral("10"));
    // Clicks go in any order. The marked set reads ascending: 3, 11, 12, 20, 21, 33, 34, 40, 45,
    // 49.
    Destino(*v, {40, 3, 11, 12, 20, 21, 33, 34, 45, 49});
    EXPECT_EQ(v->lblTitNumerosDESTINO->text(), QStringLiteral("10"));

    // By hand: reverse the order, so every developed bet comes out descending.
    v->chkElegirOrden->setChecked(true);
    const std::vector<int> destino = Marcados(v->lblNumeroFINAL);
    for (std::size_t i = 0; i < destino.size(); ++i)
        v->cboOrden[static_cast<std::size_t>(destino[i] - 1)]->setCurrentIndex(static_cast<int>(destino.size() - i));
    const QString ruta = carpeta.filePath(QStringLiteral("propio"));
    // The window adds the extension itself, which is why the importer below reads ruta + ".txt".
    pruebas::GuardarComo(ruta);
    // Through the mouse, with the highlight frame shown over the button.
    v->BordeApuestas[0]->show();
    QTest::mouseClick(v->cmdGuardar, Qt::LeftButton);
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << Ultimo().toStdString();
    // Rows keep origin positions, so bet 01 02 03 04 05 06 develops to 49 45 40 34 33 21.
    const MatrizApuestas desarrollo = estado.ApuestasSistemaPropio;
    ASSERT_EQ(desarrollo.Filas(), 4u);
    EXPECT_EQ(desarrollo(1, 1), 49); // 1 -> the highest destination, position kept
    // Origin 6 sits in entry 6, given where 10 − i = 6, that is i = 4, which is destino[4] = 21.
    EXPECT_EQ(desarrollo(1, 6), 21); // 6 -> the sixth from the top

    MatrizApuestas leidas;
    std::vector<int32_t> cuenta;
    const ResultadoImportacion r =
        ImportarFicheroApuestas(ruta + QStringLiteral(".txt"), leidas, cuenta, nullptr, 6, 49, true, 0);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    ASSERT_EQ(r.apuestas, 4);
    for (std::size_t j = 1; j <= 4; ++j) {
        // The importer returns rows ascending, so each developed row is sorted before the
        // comparison.
        std::vector<uint8_t> esperada(desarrollo.Fila(j).begin(), desarrollo.Fila(j).end());
        std::sort(esperada.begin(), esperada.end());
        EXPECT_EQ(std::vector<uint8_t>(leidas.Fila(j).begin(), leidas.Fila(j).end()), esperada);
    }

    // Ascending correspondence once "Elegir orden" is unticked.
    v->chkElegirOrden->setChecked(false);
    // With the ascending match, origin 1 to 10 map to 3, 11, …, 49 in order. Bet 01–06 therefore
    // prints as 3 11 12 20 21 33.
    v->cmdImprimir->click();
    ASSERT_TRUE(entrega.has_value());
    EXPECT_EQ(*entrega, 4);
    EXPECT_EQ(std::vector<uint8_t>(impreso.Fila(1).begin(), impreso.Fila(1).end()),
              (std::vector<uint8_t>{3, 11, 12, 20, 21, 33}));
}

// A disk slow to take the saved system never holds the window: the disk
// takes the last sync only once the window has painted several times
// meanwhile, and the file is whole at the end.
TEST_F(VentanaSistemasPropios, ASlowDiskNeverHoldsTheWindow)
{
    auto v = Abrir();
    CargarOrigen(*v, "diez.txt",
                 "01 02 03 04 05 06\r\n05 06 07 08 09 10\r\n01 03 05 07 09 10\r\n02 04 06 08 09 10\r\n");
    Destino(*v, {40, 3, 11, 12, 20, 21, 33, 34, 45, 49});
    const QString ruta = carpeta.filePath(QStringLiteral("lento"));
    pruebas::GuardarComo(ruta);
    // The helper runs the click while the disk is slowed down and reports whether the last sync
    // was reached, whether waiting ran out, and how many paints it counted.
    const pruebas::RepintadoEnEspera e = pruebas::RepintarConDiscoLento(v.get(), [&] { QTest::mouseClick(v->cmdGuardar, Qt::LeftButton); });
    ASSERT_TRUE(e.alcanzada) << "the save never reached the disk's last sync";
    EXPECT_FALSE(e.agotada) << "the window stood still while the disk took the save: " << e.pintadas << " paints";
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << Ultimo().toStdString();
    MatrizApuestas leidas;
    std::vector<int32_t> cuenta;
    const ResultadoImportacion r = ImportarFicheroApuestas(ruta + QStringLiteral(".txt"), leidas, cuenta, nullptr, 6, 49, true, 0);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.apuestas, 4);
    // The save button ends up enabled again once the file is on disk.
    EXPECT_TRUE(v->cmdGuardar->isEnabled());
}

// Every correspondence combo is wide enough for any of its entries ("45",
// not "4"; the "---" of no number) and stays clear of the next column's
// numbers, in a game of 49 and in one of 90 numbers.
TEST_F(VentanaSistemasPropios, OrderCombosShowTheirWholeNumbers)
{
    // The width a combo of the style needs to show one entry whole.
    std::map<QString, int> anchos;
    // Widths are cached by text, so each distinct entry builds only one sample combo.
    const auto AnchoNecesario = [&anchos](const QString& texto) {
        if (!anchos.contains(texto)) {
            QComboBox muestra;
            muestra.setSizeAdjustPolicy(QComboBox::AdjustToContents);
            muestra.addItem(texto);
            anchos[texto] = muestra.sizeHint().width();
        }
        return anchos[texto];
    };
    for (int V : {49, 90}) {
        estado.NumerosSeleccionables = static_cast<int16_t>(V);
        auto v = Abrir();
        // Two bets using 1, 3, 8, 20, 25, 33, 40 and 45: eight origin numbers.
        CargarOrigen(*v, "ocho.txt", "03 08 20 25 33 45\r\n01 08 20 25 40 45\r\n");
        ASSERT_EQ(v->lblTitNumerosORIGEN->text(), QStringLiteral("8"));
        // Four destinations at each end of the grid, so filled combos sit in both the first and
        // the last columns.
        Destino(*v, {1, 2, 3, 4, V - 3, V - 2, V - 1, V});
        v->chkElegirOrden->setChecked(true);
        // Random order fills the combos of every marked destination with origin numbers.
        v->cmdAlazarOrden->click();
        // Processing events lets the layout settle before any geometry is read.
        QApplication::processEvents();
        for (int d = 1; d <= V; ++d) {
            const QComboBox* c = v->cboOrden[static_cast<std::size_t>(d - 1)];
            // With Elegir orden ticked, every destination has a visible combo, not only the marked
            // ones.
            ASSERT_TRUE(c->isVisible()) << d;
            for (int i = 0; i < c->count(); ++i)
                EXPECT_GE(c->width(), AnchoNecesario(c->itemText(i)))
                    << V << ": combo " << d << ", \"" << c->itemText(i).toStdString() << "\"";
            // The number ten places on sits in the next column: combo 5 must end left of the label
            // for 15.
            if (d + 10 <= V) {
                EXPECT_LT(c->geometry().right(), v->lblNumeroFINAL[static_cast<std::size_t>(d + 9)]->x()) << V << ": " << d;
            }
            // No combo may spill past the contents of its parent.
            EXPECT_LE(c->geometry().right(), c->parentWidget()->contentsRect().right()) << V << ": " << d;
        }
    }
}

TEST_F(VentanaSistemasPropios, RefusalsOfTheCorrespondenceAndThePrint)
{
    auto v = Abrir();
    v->cmdImprimir->click();
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: Hay 0 apuestas importadas"));
    v->cmdAlazarOrden->click(); // disabled: nothing
    // One bet of six origin numbers.
    CargarOrigen(*v, "tres.txt", "03 08 20 21 22 23\r\n");
    // Five destinations against six origin numbers.
    Destino(*v, {1, 2, 40, 41, 42});
    v->cmdImprimir->click();
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: Cantidad de números seleccionados del sistema DESTINO distinto del sistema ORIGEN"));
    v->chkElegirOrden->setChecked(true);
    ServicioMensajes::Limpiar();
    // Random order refuses the same count mismatch once it is enabled.
    v->cmdAlazarOrden->click();
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: Cantidad de números seleccionados del sistema DESTINO distinto del sistema ORIGEN"));
    // The sixth destination makes the counts match.
    Destino(*v, {43});
    // The same origin number in two combos.
    v->cboOrden[29]->setCurrentIndex(1); // destination 30, not marked
    // The refused choice falls back to "---" instead of taking origin 1 a second time.
    v->cboOrden[11]->setCurrentIndex(1);
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: Ese número del sistema ORIGEN ya esta seleccionado"));
    EXPECT_EQ(v->cboOrden[11]->currentText(), QStringLiteral("---"));
    // Releasing origin 1 on combo 30 leaves the marked destinations with no origin assigned.
    v->cboOrden[29]->setCurrentIndex(0);
    v->cmdImprimir->click();
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: Algún número DESTINO no tiene asignado número ORIGEN (Rellene los Combos)"));
    // Random order: every marked destination gets a distinct origin number.
    v->cmdAlazarOrden->click();
    // chequearCOMBOS accepts the combos after random order has filled them.
    EXPECT_TRUE(v->chequearCOMBOS());
    std::vector<QString> elegidos;
    for (int d : {1, 2, 40, 41, 42, 43}) elegidos.push_back(v->cboOrden[static_cast<std::size_t>(d - 1)]->currentText());
    std::sort(elegidos.begin(), elegidos.end());
    // After sorting, std::unique only returns end when no two chosen entries are equal.
    EXPECT_EQ(std::unique(elegidos.begin(), elegidos.end()), elegidos.end());
    v->cmdImprimir->click();
    ASSERT_TRUE(entrega.has_value());
    std::vector<uint8_t> fila(impreso.Fila(1).begin(), impreso.Fila(1).end());
    std::sort(fila.begin(), fila.end());
    // The single bet uses all six origin numbers, so its sorted row is exactly the six
    // destinations.
    EXPECT_EQ(fila, (std::vector<uint8_t>{1, 2, 40, 41, 42, 43}));
}

TEST_F(VentanaSistemasPropios, NoHandOffOfBetsTheTicketCannotHold)
{
    estado.NumerosSeleccionables = 90;
    auto v = Abrir(3); // K = 5
    CargarOrigen(*v, "cinco.txt", "01 02 03 04 05\r\n");
    // A full K 5 correspondence, so only the ticket's rule can refuse the print.
    Destino(*v, {1, 2, 3, 4, 5});
    v->cmdImprimir->click();
    EXPECT_FALSE(entrega.has_value());
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: Sólo se pueden imprimir apuestas de 6 números."));
    // Index 4 brings back K 6. Changing K empties the origin, so it is loaded again.
    v->cboK->setCurrentIndex(4);
    CargarOrigen(*v, "seis.txt", "01 02 03 04 05 06\r\n");
    // Destinations 1 to 5 stay marked; 60 makes six, but it is above 49 in this 90-number game.
    Destino(*v, {60});
    v->cmdImprimir->click();
    EXPECT_FALSE(entrega.has_value());
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: No se pueden imprimir combinaciones con números más altos del 49."));
}

TEST_F(VentanaSistemasPropios, DestinationFromRandomAndFromABaseFile)
{
    auto v = Abrir();
    // Random marks as many destinations as K.
    v->cmdAlazar->click();
    EXPECT_EQ(Marcados(v->lblNumeroFINAL).size(), 6u);
    EXPECT_EQ(v->lblTitNumerosDESTINO->text(), QStringLiteral("6"));

    ServicioDialogos::FijarSiguienteFichero(Fichero(
        "base.xml", "<XML><BASE><Combinacion><Base_Numeros numeros='1,5,a,95'/></Combinacion></BASE></XML>"));
    v->cmdCargarNumerosXML->click();
    EXPECT_EQ(Marcados(v->lblNumeroFINAL), (std::vector<int>{1, 5}));
    EXPECT_EQ(v->lblTitNumerosDESTINO->text(), QStringLiteral("2"));

    ServicioDialogos::FijarSiguienteFichero(Fichero("roto.xml", "<XML><BASE>"));
    v->cmdCargarNumerosXML->click();
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR AL ABRIR EL FICHERO"));
    // A file that fails to parse leaves the previous destinations untouched.
    EXPECT_EQ(Marcados(v->lblNumeroFINAL), (std::vector<int>{1, 5}));
}

TEST_F(VentanaSistemasPropios, ExtrasAreCheckedAndWrittenWithTheSave)
{
    auto v = Abrir();
    CargarOrigen(*v, "uno.txt", "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n");
    // Seven destinations for the seven origin numbers 1 to 7.
    Destino(*v, {11, 12, 13, 14, 15, 16, 17});
    v->chkGuardarREINTEGROS->setChecked(true);
    // cmdVer writes the file and asks the desktop to open it.
    v->cmdVer->click();
    EXPECT_EQ(Ultimo(), QStringLiteral(
        "ERROR: Si marca el check de añadir números EXTRAS, tiene que seleccionar mínimo 1 número."));
    // Extras are indexed by their own number, not number − 1. Three are marked here.
    for (int e : {1, 2, 3}) QTest::mouseClick(v->lblEstrella[static_cast<std::size_t>(e)], Qt::LeftButton);
    v->cmdVer->click();
    EXPECT_EQ(Ultimo(), QStringLiteral("ERROR: Sólo se pueden seleccionar 2 números EXTRAS máximo."));
    // Clicking 3 again unmarks it, leaving the two allowed.
    QTest::mouseClick(v->lblEstrella[3], Qt::LeftButton);
    ServicioMensajes::Limpiar();
    v->cmdVer->click();
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << Ultimo().toStdString();
    // The written file is found through the path the window last asked the desktop to open.
    const QString ruta = ServicioEscritorio::UltimaPeticion().toLocalFile();
    MatrizApuestas leidas;
    std::vector<int32_t> cuenta;
    std::vector<uint8_t> extras;
    const ResultadoImportacion r = ImportarFicheroApuestas(ruta, leidas, cuenta, &extras, 6, 49, true, 1);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    // Bet 2, 01–05 and 07, develops to 11–15 and 17.
    EXPECT_EQ(std::vector<uint8_t>(leidas.Fila(2).begin(), leidas.Fila(2).end()),
              (std::vector<uint8_t>{11, 12, 13, 14, 15, 17}));
    EXPECT_EQ(extras[1], 1);
    // No application for text files: the file is written and the player is
    // told where, not that it failed.
    ServicioMensajes::Limpiar();
    ServicioEscritorio::SimularSinAplicacion(true);
    v->cmdVer->click();
    ServicioEscritorio::SimularSinAplicacion(false);
    // Only one message is shown, the notice, with no error alongside it.
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QString::fromUtf8("AVISO: No hay ninguna aplicación")))
        << ServicioMensajes::UltimoTexto().toStdString();
}

} // namespace
