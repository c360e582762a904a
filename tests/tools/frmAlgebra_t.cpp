// The operations-on-systems window through its real controls: opening, loads
// of both systems (ordered, unordered with the check box, refused), the
// grids and counters, each option against a hand count, the checks before
// Calcular, what empties the result, the save with extras that imports back,
// the ways out and the main window's opener.
#include "tools/frmAlgebra.h"

#include "../reduction/PruebaVentanaReductor.h"
#include "GuardarComo.h"
#include "PulsacionFinal.h"

#include "io/ImportarFicheroApuestas.h"
#include "tools/AbrirAlgebra.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zephalin;

namespace {

// Builds on PruebaVentanaReductor, using its `estado`, `carpeta`, Fichero and EsCeldaSeleccionada.
// Each test opens its own window through Abrir, so no window state carries over between tests.
class VentanaAlgebra : public PruebaVentanaReductor {
protected:
    std::unique_ptr<frmAlgebra> Abrir()
    {
        frmAlgebra::DatosPrincipal d;
        d.tituloReintegros = QStringLiteral("Estrellas");
        // Only stars 0 to 9 are marked visible. The opening test then sees lblEstrella9 shown and
        // lblEstrella10 hidden.
        for (std::size_t e = 0; e < 10; ++e) d.estrellaVisible[e] = true;
        // Scans lblEstrella0..19 of the window it is given and takes the first selected star e. It
        // fills estado.Reintegros with n+1 copies of e, index 0 included; for example, n = 4 with
        // star 3 marked gives {3, 3, 3, 3, 3}. It returns false when no star is selected.
        d.comprobarReintegros = [this](QWidget* v, int32_t n, const QString&) {
            // Deals the marked extras "al directo", as the main window does for one extra.
            for (int e = 0; e < 20; ++e)
                if (EsCeldaSeleccionada(v->findChild<QWidget*>(QStringLiteral("lblEstrella%1").arg(e)))) {
                    estado.Reintegros.assign(static_cast<std::size_t>(n) + 1, static_cast<uint8_t>(e));
                    return true;
                }
            return false;
        };
        auto v = std::make_unique<frmAlgebra>(estado, QStringLiteral("Spanish"), d);
        // The window is shown so that the isVisible checks and mouse clicks act on a visible
        // widget.
        v->show();
        return v;
    }
    static void Pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Queues the file for the next file dialog and then clicks system s's load button. Index 0 is
    // system 1 and index 1 is system 2.
    void CargarSistema(frmAlgebra& v, int s, const char* nombre, const QByteArray& texto)
    {
        ServicioDialogos::FijarSiguienteFichero(Fichero(nombre, texto));
        Pulsar(v.cmdDesdeFichero[s]);
    }
    // SkipEmptyParts drops blank lines. An empty result gives an empty list, and removeFirst is
    // skipped in that case.
    static QStringList Lineas(const frmAlgebra& v)
    {
        QStringList l = v.txtVentanaResultados->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!l.isEmpty()) l.removeFirst(); // the count line
        return l;
    }

    // s1 has four bets over numbers 1..12, with 01..06 repeated. s2 has three bets, with 01..06
    // twice and then 40..45. The hand counts below rest on these repeats and overlaps.
    const QByteArray s1 = "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n01 02 03 04 05 06\r\n02 03 04 05 06 07\r\n";
    const QByteArray s2 = "01 02 03 04 05 06\r\n01 02 03 04 05 06\r\n40 41 42 43 44 45\r\n";
};

TEST_F(VentanaAlgebra, OpensEmptyOnTheFirstOptionWithTheMainWindowsExtras)
{
    auto v = Abrir();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ALGEBRA"));
    EXPECT_TRUE(v->optTipo[0]->isChecked());
    EXPECT_EQ(v->cboTipoOrdenacion->currentText(), QStringLiteral("Ascendente"));
    EXPECT_EQ(v->cboTipoReintegros->currentText(), QStringLiteral("Al directo"));
    EXPECT_EQ(v->lblTitReintegros->text(), QStringLiteral("Estrellas"));
    EXPECT_FALSE(v->chkNumerosSINOrden->isChecked());
    EXPECT_TRUE(v->lblEstrella[9]->isVisible());
    EXPECT_FALSE(v->lblEstrella[10]->isVisible());
    EXPECT_FALSE(v->lblCalculando->isVisible());
    EXPECT_FALSE(v->picVentanaEspera->isVisible());
    // Checks that controls built in arrays exist under their indexed object names.
    for (const char* n : {"lblNumero48", "lblNumeroS248", "txtApuCargadas1", "cmdDesdeFichero1", "imgINICombinacion0",
                          "lblUtilidad4", "lblTitNumerosS2", "picREINTEGROS", "lblProgressBar"})
        EXPECT_NE(v->findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
    Pulsar(v->cmdCalcular);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO ESTA CARGADO EL SISTEMA 1"));
}

TEST_F(VentanaAlgebra, LoadsMarkTheirOwnGridAndUnorderedBetsNeedTheCheckBox)
{
    auto v = Abrir();
    CargarSistema(*v, 0, "uno.txt", s1);
    // Four bets are loaded, using 12 distinct numbers. The grid is 0-based, so lblNumero[11] is
    // number 12 and lblNumero[12] is number 13.
    EXPECT_EQ(v->txtApuCargadas[0]->text(), QStringLiteral("4"));
    EXPECT_EQ(v->lblTitNumeros[0]->text(), QStringLiteral("12"));
    EXPECT_TRUE(v->lblNumero[11]->Seleccionada());
    EXPECT_FALSE(v->lblNumero[12]->Seleccionada());
    EXPECT_EQ(v->txtFicheroASCII[0]->text(), QStringLiteral("uno.txt"));
    EXPECT_EQ(v->lblTitNumeros[1]->text(), QStringLiteral("0"));

    ServicioMensajes::Limpiar();
    // With the check box off, a line that is not in ascending order refuses the whole load, and
    // system 2 stays at 0 bets.
    CargarSistema(*v, 1, "desorden.txt", "12 03 40 07 25 01\r\n");
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR AL IMPORTAR EL FICHERO")));
    EXPECT_EQ(v->txtApuCargadas[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(v->txtApuCargadas[0]->text(), QStringLiteral("4")); // system 1 untouched
    Pulsar(v->chkNumerosSINOrden);
    CargarSistema(*v, 1, "desorden.txt", "12 03 40 07 25 01\r\n");
    ASSERT_EQ(v->txtApuCargadas[1]->text(), QStringLiteral("1"));
    const auto f = v->ApuestasSistema[1].Fila(1);
    // Once the check box is on, the same line is accepted and stored sorted.
    EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.end()), (std::vector<uint8_t>{1, 3, 7, 12, 25, 40}));
    // lblNumeroS2[39] is number 40 on system 2's grid. System 1's marks stay as they were.
    EXPECT_TRUE(v->lblNumeroS2[39]->Seleccionada());
    EXPECT_TRUE(v->lblNumero[11]->Seleccionada());
}

TEST_F(VentanaAlgebra, ABetWithARepeatedNumberIsRefusedEvenUnordered)
{
    // Six numbers must be six different numbers, or the result saved would be
    // a file the importer itself refuses.
    auto v = Abrir();
    CargarSistema(*v, 0, "uno.txt", s1);
    Pulsar(v->chkNumerosSINOrden);
    struct Caso {
        QByteArray texto;
        int apuesta;
    };
    // The reported bet index is 1-based and counts only bets. In the third case the blank line is
    // not counted, so the repeated 45 is in bet 3. In the fourth case the digits are packed
    // without spaces, and 09 appears twice in bet 2.
    const Caso casos[] = {
        {"01 02 03 04 05 06\r\n01 02 02 04 05 06\r\n", 2},
        {"12 03 40 03 25 01\r\n", 1},
        {"01 02 03 04 05 06\r\n\r\n07 08 09 10 11 12\r\n45 44 45 43 42 41\r\n", 3},
        {"010203040506\r\n090807060509\r\n", 2},
    };
    for (const Caso& c : casos) {
        ServicioMensajes::Limpiar();
        CargarSistema(*v, 1, "repetido.txt", c.texto);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (Apuestas con números repetidos (Apuesta %1))")
                      .arg(c.apuesta))
            << c.texto.constData();
        EXPECT_EQ(v->txtApuCargadas[1]->text(), QStringLiteral("0"));
        EXPECT_EQ(v->lblTitNumeros[1]->text(), QStringLiteral("0"));
        EXPECT_FALSE(v->lblNumeroS2[0]->Seleccionada());
        // A refused load leaves system 2 fully empty: no count, no marks and no bets.
        EXPECT_TRUE(v->ApuestasSistema[1].Vacia());
    }
    EXPECT_EQ(v->txtApuCargadas[0]->text(), QStringLiteral("4")); // system 1 untouched

    // Nothing is left to add: Sumar asks for system 2.
    Pulsar(v->optTipo[1]);
    Pulsar(v->cmdCalcular);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO ESTA CARGADO EL SISTEMA 2"));
}

TEST_F(VentanaAlgebra, EachOptionGivesTheHandCount)
{
    auto v = Abrir();
    CargarSistema(*v, 0, "uno.txt", s1);
    // With system 1 alone, sorting runs; the other options ask for system 2.
    Pulsar(v->cmdCalcular);
    // Option 0 sorts system 1 ascending and keeps both copies of 01..06, giving four lines.
    EXPECT_EQ(Lineas(*v), (QStringList{QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01 02 03 04 05 06"),
                                       QStringLiteral("02 03 04 05 06 07"), QStringLiteral("07 08 09 10 11 12")}));
    Pulsar(v->optTipo[3]);
    // Changing the option empties the result before anything is calculated.
    EXPECT_TRUE(v->txtVentanaResultados->toPlainText().isEmpty());
    Pulsar(v->cmdCalcular);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO ESTA CARGADO EL SISTEMA 2"));

    CargarSistema(*v, 1, "dos.txt", s2);
    struct Caso { int opcion; QStringList esperado; };
    // Hand counts with s1 and s2 loaded. Option 1 appends s2 after s1 with repeats kept (7 lines).
    // Option 2 keeps each distinct bet once, in order of first appearance (4 lines). Option 3
    // keeps bets found in both systems (01..06 once). Option 4 keeps s1's bets that are not in s2,
    // in s1's order.
    const std::vector<Caso> casos = {
        {1, {QStringLiteral("01 02 03 04 05 06"), QStringLiteral("07 08 09 10 11 12"), QStringLiteral("01 02 03 04 05 06"),
             QStringLiteral("02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01 02 03 04 05 06"),
             QStringLiteral("40 41 42 43 44 45")}},
        {2, {QStringLiteral("01 02 03 04 05 06"), QStringLiteral("07 08 09 10 11 12"), QStringLiteral("02 03 04 05 06 07"),
             QStringLiteral("40 41 42 43 44 45")}},
        {3, {QStringLiteral("01 02 03 04 05 06")}},
        {4, {QStringLiteral("07 08 09 10 11 12"), QStringLiteral("02 03 04 05 06 07")}},
    };
    for (const Caso& c : casos) {
        Pulsar(v->optTipo[c.opcion]);
        Pulsar(v->cmdCalcular);
        EXPECT_EQ(Lineas(*v), c.esperado) << c.opcion;
    }
    Pulsar(v->optTipo[0]);
    // Order index 1 puts 07..12 first; the count line still reports all four bets.
    v->cboTipoOrdenacion->setCurrentIndex(1);
    Pulsar(v->cmdCalcular);
    EXPECT_EQ(Lineas(*v).front(), QStringLiteral("07 08 09 10 11 12"));
    EXPECT_TRUE(v->txtVentanaResultados->toPlainText().startsWith(QStringLiteral("Apuestas resultantes: 4")));

    // Clearing system 1 empties the result, and Calcular asks for it again.
    Pulsar(v->imgINICombinacion[0]);
    EXPECT_TRUE(v->txtVentanaResultados->toPlainText().isEmpty());
    EXPECT_EQ(v->lblTitNumeros[0]->text(), QStringLiteral("0"));
    EXPECT_FALSE(v->lblNumero[0]->Seleccionada());
    Pulsar(v->cmdCalcular);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO ESTA CARGADO EL SISTEMA 1"));
}

TEST_F(VentanaAlgebra, SavingWritesTheResultWithItsExtrasAndItImportsBack)
{
    auto v = Abrir();
    // Saving before any result is refused with its own message.
    Pulsar(v->cmdGuardar);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO HAY NINGUN RESULTADO QUE GUARDAR"));
    CargarSistema(*v, 0, "uno.txt", s1);
    CargarSistema(*v, 1, "dos.txt", s2);
    Pulsar(v->optTipo[2]);
    Pulsar(v->cmdCalcular);
    // Known values are placed in the shared extras before the save. Marking star 3 makes the
    // callback write 3s while the save runs, and the check after the save expects these values
    // back.
    estado.Reintegros = {0, 9, 9};
    Pulsar(v->lblEstrella[3]);
    v->chkGuardarREINTEGROS->setChecked(true);
    const QString ruta = carpeta.filePath(QStringLiteral("suma"));
    pruebas::GuardarComo(ruta);
    Pulsar(v->cmdGuardar);
    EXPECT_EQ(estado.Reintegros, (std::vector<uint8_t>{0, 9, 9})); // the current system's extras stay
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    std::vector<uint8_t> extras;
    // Reads back the file at the chosen name plus ".txt", collecting extras as well. Option 2 gave
    // four bets, so bet 4 is 40..45 and bet 1's extra is the marked star 3.
    const auto r = ImportarFicheroApuestas(ruta + QStringLiteral(".txt"), leidas, contador, &extras, 6, 49, true, 1);
    // The file is opened only so that its content can be printed if the import fails.
    QFile f(ruta + QStringLiteral(".txt"));
    f.open(QIODevice::ReadOnly);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString() << f.readAll().toStdString();
    ASSERT_EQ(r.apuestas, 4);
    EXPECT_EQ(leidas(4, 1), 40);
    EXPECT_EQ(extras[1], 3);
}

// A disk slow to take the saved result never holds the window: the disk
// takes the last sync only once the window has painted several times
// meanwhile, and the file is whole at the end.
TEST_F(VentanaAlgebra, ASlowDiskNeverHoldsTheWindow)
{
    auto v = Abrir();
    CargarSistema(*v, 0, "uno.txt", s1);
    CargarSistema(*v, 1, "dos.txt", s2);
    Pulsar(v->optTipo[2]);
    Pulsar(v->cmdCalcular);
    const QString ruta = carpeta.filePath(QStringLiteral("lento"));
    pruebas::GuardarComo(ruta);
    // RepintarConDiscoLento runs the save click while the disk is slowed, and reports whether the
    // last sync was reached, whether the wait ran out and how many paints happened.
    const pruebas::RepintadoEnEspera e = pruebas::RepintarConDiscoLento(v.get(), [&] { Pulsar(v->cmdGuardar); });
    ASSERT_TRUE(e.alcanzada) << "the save never reached the disk's last sync";
    EXPECT_FALSE(e.agotada) << "the window stood still while the disk took the save: " << e.pintadas << " paints";
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    const auto r = ImportarFicheroApuestas(ruta + QStringLiteral(".txt"), leidas, contador, nullptr, 6, 49, true, 0);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.apuestas, 4);
    // The Guardar button is enabled again once the slow save has ended.
    EXPECT_TRUE(v->cmdGuardar->isEnabled());
}

TEST_F(VentanaAlgebra, OnlyVolverLeavesAndTheMainWindowOpensIt)
{
    auto v = Abrir();
    // close() alone does not hide the window; only the Volver button does.
    v->close();
    EXPECT_TRUE(v->isVisible());
    Pulsar(v->cmdVolver);
    EXPECT_FALSE(v->isVisible());

    auto principalEstado = std::make_unique<EstadoTrabajo>();
    // The main window gets its own working state. ConectarAlgebra attaches the opener to the
    // action named "menuAlgebra".
    frmPrincipal principal(*principalEstado);
    ConectarAlgebra(principal, *principalEstado);
    auto* menu = principal.findChild<QAction*>(QStringLiteral("menuAlgebra"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    bool abierta = false;
    // trigger() opens the window modally and blocks, so the check is posted to run inside that
    // modal loop. It finds the active modal frmAlgebra, compares its extras title with the main
    // window's, and clicks Volver so that trigger returns.
    QTimer::singleShot(0, [&] {
        auto* a = dynamic_cast<frmAlgebra*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        abierta = true;
        EXPECT_EQ(a->lblTitReintegros->text(), principal.lblTitReintegros->text());
        Pulsar(a->cmdVolver);
    });
    menu->trigger();
    // abierta shows that the posted check ran before trigger() returned.
    EXPECT_TRUE(abierta);
}

// Each system's "Apue.:" label has a key of its own: a language file that
// gives only system 2's changes that one.
TEST_F(VentanaAlgebra, CadaSistemaTraduceSuEtiquetaDeApuestas)
{
    // The language file sets only TitApu1. lblTitApu1 takes the new text, and lblTitApu0 keeps its
    // default.
    Fichero("Custom.lng", "[FALGEBRA]\r\nTitApu1.caption=Bets 2:\r\n");
    frmAlgebra v(estado, QStringLiteral("Custom"), {});
    const auto* apu0 = v.findChild<QLabel*>(QStringLiteral("lblTitApu0"));
    const auto* apu1 = v.findChild<QLabel*>(QStringLiteral("lblTitApu1"));
    ASSERT_NE(apu0, nullptr);
    ASSERT_NE(apu1, nullptr);
    EXPECT_EQ(apu0->text(), QStringLiteral("Apue.:"));
    EXPECT_EQ(apu1->text(), QStringLiteral("Bets 2:"));
}

} // namespace
