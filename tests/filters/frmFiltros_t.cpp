/*
 * Tests for the filter list window, frmFiltros, built by the fixture's Lista on the shared work
 * state estado_, alone or opened from frmPrincipal once ConectarFiltros has wired it. They check
 * four things: which boxes and buttons the value passed to Lista enables, when a row shows its
 * removal count or "-", when the boxes are copied into FiltroActivo, and what the two text reports
 * contain. ServicioMensajes and ServicioEscritorio record messages and open requests instead of
 * showing them. Modal windows are driven by a QTimer::singleShot(0) queued before the click that
 * opens them; it runs inside that window's event loop.
 */
#include "PruebaVentanasFiltros.h"

#include "CarpetaProgramaPrueba.h"
#include "calculo/Calculo.h"
#include "core/AgruparDigitos.h"
#include "filters/ConectarFiltros.h"
#include "filters/MotorFiltros.h"
#include "filters/PanelFiguras.h"
#include "filters/VentanaFiltro.h"
#include "ui/ServicioDialogos.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace zephalin;
using namespace zephalin::pruebas;

namespace {

class FiltrosLista : public PruebaFiltros {
protected:
    // Filters are numbered from 1, but the widget names count from 0: filter 1 is "chkFiltros0".
    QCheckBox* Casilla(frmFiltros& l, int filtro) { return Hijo<QCheckBox>(l, QStringLiteral("chkFiltros%1").arg(filtro - 1)); }
    // Reads the count label of a filter by the same 0-based naming, with the object name spelled
    // exactly as the window uses it.
    QString Cuenta(frmFiltros& l, int filtro)
    {
        return Hijo<QLabel>(l, QStringLiteral("lblNumeroELiminadas%1").arg(filtro - 1))->text();
    }
    // A failed open is only an EXPECT, so the helper still returns; readAll on the unopened file
    // then gives an empty string, and the caller's comparison fails with it.
    QString Informe(const CarpetaProgramaPrueba& carpeta)
    {
        QFile f(carpeta.filePath(QStringLiteral("ZEPHALIN_RESUMEN.txt")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
};

// The filters that only a K of 6 allows. The warning text in the next tests must list them in this
// order.
const int SOLO_SEIS[] = {3, 10, 11, 12, 13, 14, 15};

} // namespace

// With 6 every box is enabled, while a button is enabled just when AbridoresFiltros has an opener
// at that filter's 1-based index. The second loop pins the filters that must have a window.
TEST_F(FiltrosLista, ConKSeisTodoSeOfreceYLasVentanasQueExistenSeAbren)
{
    frmFiltros& l = Lista(6);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_TRUE(Casilla(l, i)->isEnabled()) << i;
        EXPECT_EQ(l.BotonFiltro(i)->isEnabled(), frmFiltros::AbridoresFiltros()[static_cast<std::size_t>(i)] != nullptr) << i;
    }
    for (int i : {1, 2, 6, 7, 11, 15}) EXPECT_TRUE(l.BotonFiltro(i)->isEnabled()) << i;
    // Button 16 carries its count of chosen groups, 0 of 210 on a fresh state.
    EXPECT_EQ(l.BotonFiltro(16)->text(), QStringLiteral("GRUPOS ENTRE LIMITES (0/210)"));
    EXPECT_EQ(Hijo<QLabel>(l, QStringLiteral("lblTitulo"))->text(), QStringLiteral("FILTROS DE CONDICIONES"));
}

// Every filter is on and HOMOLOGOS has a setting. Building the list with 5 must untick, disable
// and zero each filter of SOLO_SEIS in the state, but leave its other settings and the filters
// outside the list alone.
TEST_F(FiltrosLista, ConOtraKLosFiltrosDeSeisSeApaganAvisandoYConservanSusAjustes)
{
    for (int i = 1; i <= 16; ++i) estado_->Filtros.FiltroActivo[static_cast<std::size_t>(i)] = 1;
    estado_->Filtros.HomologosAcertados[2] = 1;
    frmFiltros& l = Lista(5);
    for (int i : SOLO_SEIS) {
        EXPECT_FALSE(Casilla(l, i)->isEnabled()) << i;
        EXPECT_FALSE(Casilla(l, i)->isChecked()) << i;
        EXPECT_FALSE(l.BotonFiltro(i)->isEnabled()) << i;
        EXPECT_EQ(estado_->Filtros.FiltroActivo[static_cast<std::size_t>(i)], 0) << i; // at once
    }
    EXPECT_TRUE(Casilla(l, 2)->isChecked());
    auto* aviso = Hijo<QLabel>(l, QStringLiteral("lblAvisoK"));
    EXPECT_FALSE(aviso->isHidden());
    EXPECT_TRUE(aviso->text().contains(QStringLiteral("3, 10, 11, 12, 13, 14, 15")));
    EXPECT_EQ(estado_->Filtros.HomologosAcertados[2], 1);
    // Leaving copies the boxes back, and the zeroed filters must not come back on.
    l.tryLeave();
    for (int i : SOLO_SEIS) EXPECT_EQ(estado_->Filtros.FiltroActivo[static_cast<std::size_t>(i)], 0) << i;
}

// A count shows only when the filter is both ticked and in FiltrosAplicados. Filter 2 ran but is
// unticked, and filter 8 is ticked but never ran, so both show "-". 1234 is grouped as "1.234".
TEST_F(FiltrosLista, CuentasSoloDeLosFiltrosQueCorrieronYNuncaTrasUnaParada)
{
    auto& e = *estado_;
    e.Filtros.FiltroActivo[1] = 1;
    e.Filtros.FiltroActivo[8] = 1; // ticked after the last computation
    e.EliminadasPorFiltro[1] = 1234;
    e.EliminadasPorFiltro[2] = 50; // ran, no longer ticked
    e.FiltrosAplicados[1] = 1;
    e.FiltrosAplicados[2] = 1;
    {
        frmFiltros& l = Lista();
        EXPECT_EQ(Cuenta(l, 1), QStringLiteral("1.234"));
        EXPECT_EQ(Cuenta(l, 2), QStringLiteral("-"));
        EXPECT_EQ(Cuenta(l, 8), QStringLiteral("-"));
        EXPECT_TRUE(Hijo<QLabel>(l, QStringLiteral("lblCalculoDetenido"))->isHidden());
    }
    // Once the computation is marked as stopped, even a filter that ran shows "-", and the stopped
    // label appears.
    e.FiltradoDetenido = VERDADERO;
    frmFiltros& l = Lista();
    EXPECT_EQ(Cuenta(l, 1), QStringLiteral("-"));
    EXPECT_FALSE(Hijo<QLabel>(l, QStringLiteral("lblCalculoDetenido"))->isHidden());
}

// A row whose box is off shows "-", whatever the last computation removed:
// clearing every box, or unticking one, takes its count away at once, and
// ticking it again brings back the count of the computation it ran in.
TEST_F(FiltrosLista, UnaCasillaQuitadaMuestraGuionYAlVolverAMarcarlaSuCuenta)
{
    auto& e = *estado_;
    // Filter, count it removed and text expected. 1117 checks the dot grouping, "1.117".
    const struct { int filtro; int32_t eliminadas; const char* texto; } corridos[] = {
        {1, 679, "679"}, {2, 373, "373"}, {6, 448, "448"}, {7, 1117, "1.117"}};
    for (const auto& c : corridos) {
        e.Filtros.FiltroActivo[static_cast<std::size_t>(c.filtro)] = 1;
        e.FiltrosAplicados[static_cast<std::size_t>(c.filtro)] = 1;
        e.EliminadasPorFiltro[static_cast<std::size_t>(c.filtro)] = c.eliminadas;
    }
    frmFiltros& l = Lista();
    l.show();
    for (const auto& c : corridos) EXPECT_EQ(Cuenta(l, c.filtro), QString::fromLatin1(c.texto)) << c.filtro;

    QTest::mouseClick(Casilla(l, 2), Qt::LeftButton);
    EXPECT_EQ(Cuenta(l, 2), QStringLiteral("-"));
    EXPECT_EQ(Cuenta(l, 1), QStringLiteral("679"));
    QTest::mouseClick(Casilla(l, 2), Qt::LeftButton);
    EXPECT_EQ(Cuenta(l, 2), QStringLiteral("373"));

    // imgINIFiltros clears every box, so every row falls back to "-".
    QTest::mouseClick(Hijo<QToolButton>(l, QStringLiteral("imgINIFiltros")), Qt::LeftButton);
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(Cuenta(l, i), QStringLiteral("-")) << i;

    // A filter ticked now did not run in that computation: still "-".
    QTest::mouseClick(Casilla(l, 8), Qt::LeftButton);
    EXPECT_EQ(Cuenta(l, 8), QStringLiteral("-"));
    // Filter 6 ran in the last computation, so ticking it again restores its stored 448.
    QTest::mouseClick(Casilla(l, 6), Qt::LeftButton);
    EXPECT_EQ(Cuenta(l, 6), QStringLiteral("448"));
    // A settings window that ticks its filter brings its count back too.
    l.MarcaFiltroActivo(7);
    EXPECT_EQ(Cuenta(l, 7), QStringLiteral("1.117"));
}

// Clear-all changes only the boxes. The state is written only on leaving, and all three exits must
// write the same result.
TEST_F(FiltrosLista, DesactivarTodoSoloTocaLasCasillasHastaSalir)
{
    // Every way out copies the boxes: Volver, the title bar, Esc.
    for (int salida = 0; salida < 3; ++salida) {
        // estado_ is shared by the three rounds, so each round resets the switches it checks.
        estado_->Filtros.FiltroActivo.fill(0);
        estado_->Filtros.FiltroActivo[2] = 1;
        estado_->Filtros.FiltroActivo[7] = 1;
        estado_->Filtros.Decena0109[1] = 1;
        frmFiltros& l = Lista();
        l.show();
        // Right after clear-all, the state still holds the old switch for filter 2.
        QTest::mouseClick(Hijo<QToolButton>(l, QStringLiteral("imgINIFiltros")), Qt::LeftButton);
        EXPECT_EQ(estado_->Filtros.FiltroActivo[2], 1);
        QTest::mouseClick(Casilla(l, 6), Qt::LeftButton);
        if (salida == 0) QTest::mouseClick(Hijo<QPushButton>(l, QStringLiteral("cmdVolver")), Qt::LeftButton);
        if (salida == 1) l.close();
        if (salida == 2) QTest::keyClick(&l, Qt::Key_Escape);
        EXPECT_FALSE(l.isVisible());
        // After leaving, only filter 6, ticked after clear-all, is on. The DECENAS setting
        // Decena0109 is kept.
        for (int i = 1; i <= 16; ++i) EXPECT_EQ(estado_->Filtros.FiltroActivo[static_cast<std::size_t>(i)], i == 6 ? 1 : 0) << i;
        EXPECT_EQ(estado_->Filtros.Decena0109[1], 1);
    }
}

TEST_F(FiltrosLista, UnaVentanaDeAjustesMarcaSuFiltroYLasDeGruposVuelvenConSuCuenta)
{
    // The opener lambda captures nothing, so it reaches the state through this static.
    static EstadoTrabajo* estado = nullptr;
    estado = estado_.get();
    // Set to 5 so the opener can show that the page was back at 1 when the window opened.
    estado_->Filtros.BloqueActualGrupos = 5;
    frmFiltros& l = Lista();
    // False unless button 4 is both enabled and has no opener. That would be a button that opens
    // nothing.
    EXPECT_FALSE(l.BotonFiltro(4)->isEnabled() && frmFiltros::AbridoresFiltros()[4] == nullptr);
    l.FijarAbridor(4, [](frmFiltros& lista) {
        EXPECT_EQ(estado->Filtros.BloqueActualGrupos, 1); // opens on its first page
        estado->Filtros.GruposAciertos[1][2] = 1;
        estado->Filtros.GruposAciertos[2][0] = 1;
        estado->Filtros.GruposAciertos[3][1] = 1;
        lista.MarcaFiltroActivo(4);
    });
    EXPECT_TRUE(l.BotonFiltro(4)->isEnabled());
    QTest::mouseClick(l.BotonFiltro(4), Qt::LeftButton);
    EXPECT_TRUE(Casilla(l, 4)->isChecked());
    EXPECT_EQ(estado_->Filtros.FiltroActivo[4], 1);
    // The three groups set in GruposAciertos give "(3/210)".
    EXPECT_EQ(l.BotonFiltro(4)->text(), QStringLiteral("GRUPOS DE NUMEROS (3/210)"));
}

// The eliminated total is initial minus conditioned bets: 13983816 - 13982462 = 1354, which is 100
// + 20 + 1234. So filter 2 counts in the total but gets no line. Filter 6, ticked after the
// computation, is listed as not applied. Filters 1, 6 and 8 print as BAJOS Y ALTOS, PARES E
// IMPARES and SUMAS.
TEST_F(FiltrosLista, ElInformeCopiaLasCasillasYSeEscribeEnLaCarpetaDelPrograma)
{
    CarpetaProgramaPrueba carpeta;
    ASSERT_TRUE(carpeta.isValid());
    auto& e = *estado_;
    e.TotalGeneradas = 13983816;
    e.Filtros.FiltroActivo[8] = 1;
    e.Filtros.FiltroActivo[1] = 1;
    e.EliminadasPorFiltro[1] = 100;
    e.EliminadasPorFiltro[2] = 20; // ran before, unticked now: counted in the total only
    e.EliminadasPorFiltro[8] = 1234;
    for (int i : {1, 2, 8}) e.FiltrosAplicados[static_cast<std::size_t>(i)] = 1;
    frmFiltros& l = Lista();
    l.ApuestasCondicionadas = 13983816 - 1354;
    l.ApuestasReducidas = 77;
    l.show();
    QTest::mouseClick(Casilla(l, 6), Qt::LeftButton); // ticked after the computation
    QTest::mouseClick(Hijo<QToolButton>(l, QStringLiteral("cmdVerInformeEliminadas")), Qt::LeftButton);
    // Asking for the report also copies the boxes into FiltroActivo, as leaving does.
    EXPECT_EQ(e.Filtros.FiltroActivo[6], 1);
    EXPECT_EQ(Informe(carpeta).toStdString(), QStringLiteral("TOTAL Apuestas Iniciales     : 13.983.816\r\n"
                                               "TOTAL Apuestas Eliminadas    : 1.354\r\n"
                                               "TOTAL Apuestas Condicionadas : 13.982.462\r\n"
                                               "TOTAL Apuestas Reducidas     : 77\r\n"
                                               "\r\n"
                                               "Eliminadas por cada Filtro Activo:\r\n"
                                               "BAJOS Y ALTOS: 100\r\n"
                                               "PARES E IMPARES: - (no aplicado en el último cálculo)\r\n"
                                               "SUMAS: 1.234\r\n"
                                               "\r\n").toStdString());
    // The written file is handed to the desktop service to open, and no message is shown.
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion().toLocalFile(), carpeta.filePath(QStringLiteral("ZEPHALIN_RESUMEN.txt")));
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());

    // Clear-all, then the report: the totals and the heading alone.
    QTest::mouseClick(Hijo<QToolButton>(l, QStringLiteral("imgINIFiltros")), Qt::LeftButton);
    // After clear-all the report lists no filter, and the state is cleared as well.
    l.cmdVerInformeEliminadas_Click();
    EXPECT_TRUE(Informe(carpeta).endsWith(QStringLiteral("Eliminadas por cada Filtro Activo:\r\n\r\n")));
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(e.Filtros.FiltroActivo[static_cast<std::size_t>(i)], 0);
}

TEST_F(FiltrosLista, UnInformeQueNoSePuedeEscribirLoDice)
{
    CarpetaProgramaPrueba carpeta;
    // A directory at the report's path makes the write fail.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("ZEPHALIN_RESUMEN.txt"))); // a folder in its place
    frmFiltros& l = Lista();
    l.cmdVerInformeEliminadas_Click();
    // The failure is one critical message, and nothing is handed to the desktop service.
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (")));
    EXPECT_EQ(ServicioMensajes::Mensajes().front().icono, QMessageBox::Critical);
    EXPECT_TRUE(ServicioEscritorio::Peticiones().isEmpty());
}

// The main window's commands reach the list and the report.
TEST_F(FiltrosLista, LaVentanaPrincipalAbreLaListaYEscribeSuInforme)
{
    CarpetaProgramaPrueba carpeta;
    frmPrincipal principal(*estado_);
    ConectarFiltros(principal);
    EXPECT_TRUE(principal.cmdFiltros->isEnabled());
    EXPECT_TRUE(principal.menuVerInformeEliminadas->isEnabled());
    EXPECT_TRUE(principal.cmdVerInformeEliminadas->isEnabled());

    bool vista = false;
    // Queued before the click: the click blocks in the list's modal loop, and this runs inside it.
    // It ticks filter 7, SEGUIDOS, and leaves.
    QTimer::singleShot(0, [&vista] {
        auto* lista = qobject_cast<frmFiltros*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        vista = true;
        lista->MarcaFiltroActivo(7);
        lista->tryLeave();
    });
    QTest::mouseClick(principal.cmdFiltros, Qt::LeftButton);
    EXPECT_TRUE(vista);
    // The main window's count of active filters follows what the list left in the state.
    EXPECT_EQ(principal.lblNumeroFiltrosActivados->text(), QStringLiteral("(1)"));

    // The report takes its initial total from the main window's text box.
    principal.txtApuestasIniciales->setText(QStringLiteral("2.118.760"));
    principal.menuVerInformeEliminadas->trigger();
    EXPECT_TRUE(Informe(carpeta).startsWith(QStringLiteral("TOTAL Apuestas Iniciales     : 2.118.760\r\n")));
    EXPECT_TRUE(Informe(carpeta).contains(QStringLiteral("SEGUIDOS: - (no aplicado en el último cálculo)\r\n")));
}

// A base keeps a switch of 2 for a filter the player left off: it stays off
// in Calcular, so neither report lists it, while the filter that ran keeps
// its count; the filter list shows it unticked and writes the same lines.
TEST_F(FiltrosLista, UnFiltroGuardadoConInterruptorDosNoSeListaEnNingunInforme)
{
    CarpetaProgramaPrueba carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // ModoPrueba makes the open dialog return the file set by FijarSiguienteFichero instead of
    // asking.
    ServicioDialogos::ModoPrueba(true);
    ServicioDialogos::Limpiar();
    const QString base = carpeta.filePath(QStringLiteral("decenas2.xml"));
    {
        QFile f(base);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // DECENAS, were it applied, would remove every bet with a number
        // under 10; SUMAS removes those whose sum is above 40.
        f.write("<XML><BASE>\r\n"
                "<Filtros>\r\n"
                "<Filtro nombre='DECENAS' activado='2'>\r\n<Decena0109 valores='0'/>\r\n</Filtro>\r\n"
                "<Filtro nombre='SUMAS' activado='1'>\r\n<intervalos>\r\n<i numero='1' suma='21-40'/>\r\n"
                "</intervalos>\r\n</Filtro>\r\n"
                "</Filtros>\r\n"
                "<Combinacion>\r\n<Base_Numeros numeros='1,2,3,4,5,6,7,8,9,10,11,12'/>\r\n</Combinacion>\r\n"
                "</BASE></XML>\r\n");
    }
    frmPrincipal principal(*estado_);
    ConectarFiltros(principal);
    principal.show();
    ServicioDialogos::FijarSiguienteFichero(base);
    principal.findChild<QAction*>(QStringLiteral("menuAbrirBaseXML"))->trigger();
    ASSERT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    // The switch of 2 is loaded as it stands, not turned into 1.
    ASSERT_EQ(estado_->Filtros.FiltroActivo[FILTRO_DECENAS], 2);
    EXPECT_EQ(principal.lblNumeroFiltrosActivados->text(), QStringLiteral("(1)"));
    QTest::mouseClick(principal.imgCalcular, Qt::LeftButton);
    ASSERT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ASSERT_EQ(principal.txtApuestasIniciales->text(), QStringLiteral("924"));
    const int32_t sumas = estado_->EliminadasPorFiltro[FILTRO_SUMAS];
    ASSERT_GT(sumas, 0);
    ASSERT_EQ(principal.txtApuestasCondicionadas->text(), AgruparDigitos(924 - sumas));

    const QString lineas = QStringLiteral("Eliminadas por cada Filtro Activo:\r\nSUMAS: ") + AgruparDigitos(sumas) +
                           QStringLiteral("\r\n\r\n");
    QTest::mouseClick(principal.cmdVerInformeEliminadas, Qt::LeftButton);
    EXPECT_TRUE(Informe(carpeta).endsWith(lineas)) << Informe(carpeta).toStdString();
    EXPECT_FALSE(Informe(carpeta).contains(QStringLiteral("DECENAS")));

    // Removed so that the check after the list reads the file the list writes, not the one written
    // before.
    ASSERT_TRUE(QFile::remove(carpeta.filePath(QStringLiteral("ZEPHALIN_RESUMEN.txt"))));
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<frmFiltros*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        vista = true;
        // The list shows a switch of 2 as unticked and writes the same lines as the main window.
        EXPECT_FALSE(Casilla(*lista, FILTRO_DECENAS)->isChecked());
        EXPECT_TRUE(Casilla(*lista, FILTRO_SUMAS)->isChecked());
        QTest::mouseClick(Hijo<QToolButton>(*lista, QStringLiteral("cmdVerInformeEliminadas")), Qt::LeftButton);
        lista->tryLeave();
    });
    QTest::mouseClick(principal.cmdFiltros, Qt::LeftButton);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(Informe(carpeta).endsWith(lineas)) << Informe(carpeta).toStdString();
    // Leaving the list does not turn the switch of 2 into an active filter.
    EXPECT_EQ(principal.lblNumeroFiltrosActivados->text(), QStringLiteral("(1)"));
    ServicioDialogos::Limpiar();
}

// With a K other than 6, a filter of six numbers whose stored switch is 2
// was never on: the list does not say it switched it off.
TEST_F(FiltrosLista, ConOtraKUnFiltroQueNoEstabaEncendidoNoSeDaPorApagado)
{
    // Only a switch of 1 counts as on. A stored 2 gives no "switched off" warning, while a 1 does.
    estado_->Filtros.FiltroActivo[FILTRO_HOMOLOGOS] = 2;
    frmFiltros& l = Lista(5);
    EXPECT_TRUE(Hijo<QLabel>(l, QStringLiteral("lblAvisoK"))->isHidden()) << Hijo<QLabel>(l, QStringLiteral("lblAvisoK"))->text().toStdString();
    estado_->Filtros.FiltroActivo[FILTRO_HOMOLOGOS] = 1;
    frmFiltros& otra = Lista(5);
    EXPECT_FALSE(Hijo<QLabel>(otra, QStringLiteral("lblAvisoK"))->isHidden());
}

// "Ver Resumen de Filtros": the summary of what the main window shows and the
// filters switched on, written and handed to the text editor.
TEST_F(FiltrosLista, LaVentanaPrincipalEscribeElResumenDeFiltros)
{
    // The summary goes to ZEPHALIN_INFORME.txt, with the base name, the marked number 3 and the
    // active HOMOLOGOS setting.
    CarpetaProgramaPrueba carpeta;
    frmPrincipal principal(*estado_);
    ConectarFiltros(principal);
    ASSERT_TRUE(principal.cmdVerResumenFiltros->isEnabled());
    ASSERT_TRUE(principal.menuVerFiltros->isEnabled());
    principal.txtFicheroBASE->setText(QStringLiteral("Prueba"));
    principal.MarcarNumero(3, true);
    estado_->Filtros.FiltroActivo[FILTRO_HOMOLOGOS] = 1;
    estado_->Filtros.HomologosAcertados[2] = 1;

    QTest::mouseClick(principal.cmdVerResumenFiltros, Qt::LeftButton);
    const QString ruta = carpeta.filePath(QStringLiteral("ZEPHALIN_INFORME.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // UTF-8, as every report the text editor shows.
    const QByteArray bytes = f.readAll();
    // Checked on the raw bytes: the accented name must be encoded as UTF-8, not as a one-byte code
    // page.
    EXPECT_TRUE(bytes.contains("Nombre combinaci\xC3\xB3n : "));
    // A stateless decoder reports any invalid UTF-8 through hasError.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(bytes);
    EXPECT_FALSE(utf8.hasError());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("RESUMEN\r\n\r\nPrograma           : ZEPHALIN ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nNombre combinación : Prueba\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NUMEROS\r\n -- ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n 3   -- ")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("FILTROS\r\n\r\nFiltro HOMOLOGOS:\r\nHomólogos acertados: 2\r\n\r\n")));
    ASSERT_FALSE(ServicioEscritorio::Peticiones().isEmpty());
    EXPECT_EQ(ServicioEscritorio::Peticiones().back().toLocalFile(), ruta);
    EXPECT_TRUE(ServicioMensajes::Mensajes().empty());

    // No application for text files: the report is written and the player is
    // told where, not that it failed.
    ServicioEscritorio::SimularSinAplicacion(true);
    principal.menuVerFiltros->trigger();
    ServicioEscritorio::SimularSinAplicacion(false);
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QString::fromUtf8("AVISO: No hay ninguna aplicación")));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().endsWith(QDir::toNativeSeparators(ruta)));
    EXPECT_TRUE(QFile::exists(ruta));
    ServicioMensajes::Limpiar();

    // A folder in the report's place: the failure is shown and no editor starts.
    const auto peticiones = ServicioEscritorio::Peticiones().size();
    ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("ZEPHALIN_INFORME.txt")));
    principal.menuVerFiltros->trigger();
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (")));
    EXPECT_EQ(ServicioEscritorio::Peticiones().size(), peticiones);
}

// A figure ticked with K = 6 conditions no bet of another K: the player
// switches game, opens and closes the window, and the figure is gone with the
// panel that showed it (Calcular then keeps every bet of 1 to 20, five a bet).
TEST_F(FiltrosLista, UnaFiguraElegidaConKSeisNoCondicionaLasApuestasDeOtraK)
{
    // Per case: the window's title, its filter number and the figure ticked in its panel.
    struct Caso {
        const char* ventana;
        int filtro, figura;
    };
    const Caso casos[] = {{"DECENAS", 2, 6}, {"SEGUIDOS", 7, 3}, {"TERMINACIONES", 9, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        CarpetaProgramaPrueba carpeta;
        // A fresh state per case, so a figure from the previous case cannot leak in.
        estado_ = std::make_unique<EstadoTrabajo>();
        frmPrincipal principal(*estado_);
        ConectarFiltros(principal);
        principal.show();
        // setCurrentIndex does not emit activated, which only user choices do, so it is emitted by
        // hand for the main window's handler.
        const auto elegir = [](QComboBox* cbo, const QString& texto) {
            const int i = cbo->findText(texto);
            ASSERT_GE(i, 0) << texto.toStdString();
            cbo->setCurrentIndex(i);
            emit cbo->activated(i);
        };
        // "Filtros", the filter's button, `hacer` on its figures, then
        // "&Volver" in the window and in the list.
        const auto enLaVentana = [&](const std::function<void(PanelFiguras&)>& hacer) {
            bool hecho = false;
            QTimer::singleShot(0, [&] {
                auto* lista = qobject_cast<frmFiltros*>(QApplication::activeModalWidget());
                ASSERT_NE(lista, nullptr);
                QTimer::singleShot(0, [&] {
                    auto* v = qobject_cast<VentanaFiltro*>(QApplication::activeModalWidget());
                    ASSERT_NE(v, nullptr);
                    hacer(*Hijo<PanelFiguras>(*v, QStringLiteral("picFiguras")));
                    QTest::mouseClick(Hijo<QPushButton>(*v, QStringLiteral("cmdVolver")), Qt::LeftButton);
                    hecho = true;
                });
                QTest::mouseClick(lista->BotonFiltro(c.filtro), Qt::LeftButton);
                QTest::mouseClick(Hijo<QPushButton>(*lista, QStringLiteral("cmdVolver")), Qt::LeftButton);
            });
            QTest::mouseClick(principal.cmdFiltros, Qt::LeftButton);
            EXPECT_TRUE(hecho);
        };

        enLaVentana([&](PanelFiguras& p) { QTest::mouseClick(p.chkFigura(c.figura), Qt::LeftButton); });
        // Switches to a game with five numbers. Reopening must show the panel hidden and the
        // figure unticked.
        elegir(principal.cboTipoJuego, QStringLiteral("02: 5/50 + 2/12"));
        enLaVentana([&](PanelFiguras& p) {
            EXPECT_TRUE(p.isHidden());
            EXPECT_FALSE(p.chkFigura(c.figura)->isChecked());
        });
        // With all 20 numbers marked and five a bet, C(20,5) = 15504. A conditioned total of
        // "15.504" proves the old figure removed nothing.
        for (int n = 1; n <= 20; ++n)
            QTest::mouseClick(Hijo<QWidget>(principal, QStringLiteral("lblNumero%1").arg(n - 1)), Qt::LeftButton);
        elegir(principal.cboT, QStringLiteral("5 (n)"));
        QTest::mouseClick(principal.imgCalcular, Qt::LeftButton);
        EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_EQ(principal.txtApuestasCondicionadas->text().toStdString(), "15.504");
    }
}
