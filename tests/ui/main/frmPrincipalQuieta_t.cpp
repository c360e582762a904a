// The main window holds still and every figure in it reads whole, whatever
// the player sets: the base source, the game (built-in, free, or of the
// catalogue, with or without extras), V, K, the guarantee, every check box,
// every list entry, the language, and the counters at the largest count they
// can show. After each step the window has the size it opened with, every
// control seen then and now stands where it stood, at the same size, and
// every text of a label, box, list or button fits its control.
#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "core/TiposJuego.h"
#include "ui/AnchoCaja.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include "PruebaPrincipal.h"
#include "VentanaQuieta.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

using namespace zephalin;

namespace {

// The cells of 10, 20, 30 and 40 take their places on the paper ticket in
// the ticket games, as the ticket itself has them: that move is the layout
// the player expects, not a control jumping under the mouse.
bool CeldaDeBoleto(const QString& nombre)
{
    for (const char* celda : {"lblNumero9", "lblNumero19", "lblNumero29", "lblNumero39"})
        if (nombre == QLatin1String(celda)) return true;
    return false;
}

// The window's size and where every control the player sees stands.
struct Foto {
    QSize ventana;
    pruebas::Lugares lugares;
};

Foto Fotografiar(const QWidget* ventana)
{
    QCoreApplication::processEvents();
    return {ventana->size(), pruebas::LugaresVisibles(ventana, [](const QWidget* w) { return !CeldaDeBoleto(w->objectName()); })};
}

// The controls seen in both photos that moved or changed size, and the
// window's own change of size; empty when nothing moved.
std::string Movidos(const Foto& antes, const Foto& ahora)
{
    std::string movidos = pruebas::MovidosVisiblesEnAmbos(antes.lugares, ahora.lugares);
    if (antes.ventana != ahora.ventana)
        movidos += QStringLiteral("; window %1x%2 -> %3x%4")
                       .arg(antes.ventana.width()).arg(antes.ventana.height())
                       .arg(ahora.ventana.width()).arg(ahora.ventana.height())
                       .toStdString();
    return movidos;
}

class VentanaPrincipalQuieta : public PruebaPrincipal {
protected:
    void SetUp() override
    {
        // English beside Spanish, and the catalogue the program ships, so its
        // games (one with extras, two without) are in the list.
        for (const char* fichero : {"English.lng", "ZEPHALIN_TIPOJUEGO.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/") + QLatin1String(fichero),
                                    carpeta_.filePath(QLatin1String(fichero))))
                << fichero;
        PruebaPrincipal::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana_.get()));
        inicial_ = Fotografiar(ventana_.get());
    }

    // Picks entry `i` of the list as a click would, so the window reacts.
    void ElegirEntrada(const QString& lista, int i)
    {
        auto* cbo = Control<QComboBox>(lista);
        cbo->setCurrentIndex(i);
        emit cbo->activated(i);
    }
    // A click on the base source `x`, answering Yes when the window asks
    // whether to drop what the player set.
    void Base(int x)
    {
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        Pulsar(QStringLiteral("optBase%1").arg(x));
        ServicioMensajes::Limpiar();
    }
    // After a step: nothing moved since the window opened, every text whole.
    void Comprobar(const QString& paso)
    {
        SCOPED_TRACE(paso.toStdString());
        EXPECT_EQ(Movidos(inicial_, Fotografiar(ventana_.get())), "");
        EXPECT_EQ(pruebas::Cortados(ventana_.get()), "");
    }
    // Runs `recorrer` in Spanish, in English and in Spanish again, each
    // language chosen in the window as the player chooses it.
    void EnCadaIdioma(const std::function<void()>& recorrer)
    {
        for (const auto& [idioma, desdeCero] : {std::pair{"Spanish", "Desde cero ..."}, std::pair{"English", "From scratch ..."},
                                                 std::pair{"Spanish", "Desde cero ..."}}) {
            SCOPED_TRACE(idioma);
            Elegir(QStringLiteral("cboIdioma"), QLatin1String(idioma));
            ASSERT_EQ(Control<QLabel>(QStringLiteral("lblTitDesdeCero"))->text(), QLatin1String(desdeCero));
            Comprobar(QLatin1String(idioma));
            recorrer();
        }
    }

    Foto inicial_;
};

} // namespace

// Free game, K 12, all 90 numbers: C(90,12) = 273.897.571.557.780, the
// largest count the window can show, reads whole in each counter, and so
// does a reduced count as large.
TEST_F(VentanaPrincipalQuieta, CountersHoldTheLargestCountWhole)
{
    const QString mayor = AgruparDigitos(Combinaciones(MAX_V, MAX_K));
    ASSERT_EQ(mayor, QStringLiteral("273.897.571.557.780"));
    EnCadaIdioma([&] {
        Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
        Elegir(QStringLiteral("cboV"), QString::number(MAX_V));
        Elegir(QStringLiteral("cboK"), QString::number(MAX_K));
        Pulsar(QStringLiteral("imgALLNumeros"));
        ventana_->txtApuestasReducidas->setText(mayor);
        for (const char* nombre : {"txtApuestasIniciales", "txtApuestasCondicionadas", "txtApuestasReducidas"}) {
            auto* caja = Control<QLineEdit>(QLatin1String(nombre));
            EXPECT_EQ(caja->text(), mayor) << nombre;
            EXPECT_LE(AnchoCajaParaTexto(caja, caja->text()), caja->width()) << nombre;
        }
        Comprobar(QStringLiteral("C(90,12) in every counter"));
        // The widest digits of the font, at the same length, fit as well.
        ventana_->txtApuestasReducidas->setText(CuentaMasAncha(ventana_->txtApuestasReducidas->fontMetrics(),
                                                               Combinaciones(MAX_V, MAX_K)));
        Comprobar(QStringLiteral("the widest reduced count"));
        ventana_->txtApuestasReducidas->setText(QStringLiteral("0"));
    });
}

// Either base source, in either language and in every game: the radio row,
// the language list, the counters, Calcular and the bets row stay put. A
// language without its file keeps the texts shown, and moves nothing either.
TEST_F(VentanaPrincipalQuieta, BaseSourceAndLanguageMoveNothing)
{
    for (int idioma = 0; idioma < ventana_->cboIdioma->count(); ++idioma) {
        ElegirEntrada(QStringLiteral("cboIdioma"), idioma);
        Comprobar(ventana_->cboIdioma->itemText(idioma));
    }
    EnCadaIdioma([&] {
        for (int juego = 0; juego < ventana_->cboTipoJuego->count(); ++juego) {
            const QString nombre = ventana_->cboTipoJuego->itemText(juego);
            ElegirEntrada(QStringLiteral("cboTipoJuego"), juego);
            Comprobar(nombre);
            Base(1);
            Comprobar(nombre + QStringLiteral(", Desde fichero"));
            if (ventana_->chkCargarReintegros->isVisible()) {
                Pulsar(QStringLiteral("chkCargarReintegros"));
                Comprobar(nombre + QStringLiteral(", Cargar ticked"));
                Pulsar(QStringLiteral("chkCargarReintegros"));
            }
            Base(0);
            Comprobar(nombre + QStringLiteral(", Desde cero"));
        }
    });
}

// Every game, V, K and guarantee of the lists, with none, some and all of
// the numbers selected.
TEST_F(VentanaPrincipalQuieta, GamesAndTheirListsMoveNothing)
{
    EnCadaIdioma([&] {
        for (int juego = 0; juego < ventana_->cboTipoJuego->count(); ++juego) {
            ElegirEntrada(QStringLiteral("cboTipoJuego"), juego);
            Pulsar(QStringLiteral("imgALLNumeros"));
            Comprobar(ventana_->cboTipoJuego->itemText(juego) + QStringLiteral(", all selected"));
            for (int modo = 0; modo < ventana_->cboTipoReintegros->count(); ++modo) {
                ElegirEntrada(QStringLiteral("cboTipoReintegros"), modo);
                Comprobar(QStringLiteral("extras mode %1").arg(modo));
            }
            Pulsar(QStringLiteral("imgININumeros"));
        }
        Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
        for (int v = 0; v < ventana_->cboV->count(); ++v) {
            ElegirEntrada(QStringLiteral("cboV"), v);
            Pulsar(QStringLiteral("imgALLNumeros"));
            Comprobar(QStringLiteral("V ") + ventana_->cboV->itemText(v));
        }
        for (int k = 0; k < ventana_->cboK->count(); ++k) {
            ElegirEntrada(QStringLiteral("cboK"), k);
            for (int t = 0; t < ventana_->cboT->count(); ++t) {
                ElegirEntrada(QStringLiteral("cboT"), t);
                Comprobar(QStringLiteral("K %1, T %2").arg(ventana_->cboK->itemText(k), ventana_->cboT->itemText(t)));
            }
        }
        for (int n = 0; n < ventana_->cboNumeros->count(); ++n) {
            ElegirEntrada(QStringLiteral("cboNumeros"), n);
            Pulsar(QStringLiteral("cmdAlazar"));
            Comprobar(QStringLiteral("%1 at random").arg(n + 1));
        }
    });
}

// Every check box of the window ticked and unticked, and the busy overlay
// shown over it.
TEST_F(VentanaPrincipalQuieta, CheckBoxesAndTheBusyOverlayMoveNothing)
{
    EnCadaIdioma([&] {
        for (const char* juego : {"08: Primitiva con Reintegro", "04: 6/49", "01: Juego Libre/Free Game"}) {
            Elegir(QStringLiteral("cboTipoJuego"), QString::fromUtf8(juego));
            for (const char* casilla : {"chkGuardarREINTEGROS", "chkGuardarAutomaticamente", "chkGenerarADISCO"}) {
                if (!Control<QWidget>(QLatin1String(casilla))->isVisible()) continue;
                Pulsar(QLatin1String(casilla));
                Comprobar(QString::fromUtf8(juego) + QLatin1Char(' ') + QLatin1String(casilla) + QStringLiteral(" changed"));
                Pulsar(QLatin1String(casilla));
                Comprobar(QString::fromUtf8(juego) + QLatin1Char(' ') + QLatin1String(casilla) + QStringLiteral(" back"));
            }
        }
        ventana_->MostrarEspera(QStringLiteral("Calculando ..."));
        Comprobar(QStringLiteral("busy"));
        ventana_->OcultarEspera();
        Comprobar(QStringLiteral("idle again"));
    });
}
