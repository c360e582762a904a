// The main window through its real widgets: start-up, game changes, the
// grids and the counters, the base source, the generate-to-disk switch, the
// extras check and the questions of closing.
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "CarpetaProgramaPrueba.h"

#include <map>
#include <memory>
#include <set>

using namespace zephalin;

namespace {

// Each test starts from a fresh program folder and a fresh EstadoTrabajo. The window is built only
// when the test calls Abrir, so whatever files are written into or removed from carpeta_
// beforehand (catalogue, language files) are what the window finds when it opens.
class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must exist before anything is copied into it. Clearing ServicioMensajes makes
        // every count of Mensajes() in a test start from zero, since its record of messages and
        // prepared answers outlives a single test.
        ASSERT_TRUE(carpeta_.isValid());
        ServicioMensajes::Limpiar();
    }
    void TearDown() override
    {
        // The window goes first and the queue second, so anything recorded while the window is
        // torn down does not reach the next test.
        ventana_.reset();
        ServicioMensajes::Limpiar();
    }

    // The window works on *estado_, which the tests read afterwards to see what it wrote. show()
    // matters because isVisible() is false for any widget never shown, and several checks rely on
    // it. A second call replaces the earlier window and destroys it.
    frmPrincipal& Abrir()
    {
        ventana_ = std::make_unique<frmPrincipal>(*estado_);
        ventana_->show();
        return *ventana_;
    }
    // Replaces the catalogue in the program folder with exactly these bytes. It has to run before
    // Abrir, because the window reads the catalogue when it opens.
    void EscribirCatalogo(const QByteArray& contenido)
    {
        QFile f(carpeta_.filePath(QStringLiteral("ZEPHALIN_TIPOJUEGO.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    // findChild searches the whole tree of children by object name. When nothing matches, the
    // recorded failure names the control.
    template <typename W> W* Control(const QString& nombre)
    {
        W* w = ventana_->findChild<W*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    // A real left click at the widget's centre, so the same handlers run as for the player. Cells
    // are named from zero: number 13 is lblNumero12, hence numero - 1.
    void Pulsar(const QString& nombre) { QTest::mouseClick(Control<QWidget>(nombre), Qt::LeftButton); }
    void PulsarNumero(int numero) { Pulsar(QStringLiteral("lblNumero%1").arg(numero - 1)); }
    // A choice made by the player in a list.
    void Elegir(const QString& lista, const QString& texto)
    {
        auto* cbo = Control<QComboBox>(lista);
        // findText needs the whole text to match, e.g. "4 (n-2)" and not "4". An absent entry
        // stops the helper and reports its text.
        const int i = cbo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        // setCurrentIndex alone emits only currentIndexChanged. activated is the signal a player's
        // choice sends, so emitting it by hand makes the window's handler run as after a real
        // pick.
        cbo->setCurrentIndex(i);
        emit cbo->activated(i);
    }
    // Counters and typologies live in line edits and titles in labels. A line edit of that name
    // wins; otherwise a label of that name must exist.
    QString Texto(const QString& nombre)
    {
        if (auto* t = ventana_->findChild<QLineEdit*>(nombre))
            return t->text();
        return Control<QLabel>(nombre)->text();
    }
    // Asks about every number from 1 to 90 whatever the game, so a number left selected beyond the
    // game's V would show up here.
    std::set<int> Seleccionados()
    {
        std::set<int> s;
        for (int n = 1; n <= 90; ++n)
            if (ventana_->NumeroSeleccionado(n))
                s.insert(n);
        return s;
    }
    // All entries of a list in order, so whole lists such as the T choices can be compared at
    // once.
    QStringList Entradas(const QString& lista)
    {
        QStringList e;
        auto* cbo = Control<QComboBox>(lista);
        for (int i = 0; i < cbo->count(); ++i)
            e << cbo->itemText(i);
        return e;
    }

    CarpetaProgramaPrueba carpeta_;
    // Declared before ventana_, so the state outlives the window that holds a reference to it.
    std::unique_ptr<EstadoTrabajo> estado_ = std::make_unique<EstadoTrabajo>();
    std::unique_ptr<frmPrincipal> ventana_;
};

} // namespace

TEST_F(VentanaPrincipal, StartUpState)
{
    frmPrincipal& v = Abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("ZEPHALIN"));
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
    auto* juego = Control<QComboBox>(QStringLiteral("cboTipoJuego"));
    // Eight entries with this program folder, the last of them (index 7) chosen at start.
    EXPECT_EQ(juego->count(), 8);
    EXPECT_EQ(juego->currentText(), QStringLiteral("08: Primitiva con Reintegro"));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboV"))->currentText(), QStringLiteral("49"));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboK"))->currentText(), QStringLiteral("6"));
    // For K 6 the reduction choices run from K down to K-4, five entries, with the first one
    // selected.
    EXPECT_EQ(Entradas(QStringLiteral("cboT")),
              (QStringList{QStringLiteral("6 (n)"), QStringLiteral("5 (n-1)"), QStringLiteral("4 (n-2)"),
                           QStringLiteral("3 (n-3)"), QStringLiteral("2 (n-4)")}));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboT"))->currentIndex(), 0);
    EXPECT_EQ(Texto(QStringLiteral("lblTipoReduccion")), QStringLiteral("6 (n)"));
    EXPECT_EQ(Texto(QStringLiteral("lblNumeroFiltrosActivados")), QStringLiteral("(0)"));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboNumeros"))->currentText(), QStringLiteral("6"));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboNumeros"))->count(), 49);
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboTipoReintegros"))->currentText(), QStringLiteral("Al directo"));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboIdioma"))->currentText(), QStringLiteral("Spanish"));
    EXPECT_EQ(v.Idioma(), QStringLiteral("Spanish"));
    EXPECT_TRUE(Control<QRadioButton>(QStringLiteral("optBase0"))->isChecked());
    EXPECT_EQ(Texto(QStringLiteral("txtFicheroBASE")), QStringLiteral("Sin guardar.xml"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("lblTitReintegros")), QStringLiteral("Reintegros"));
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());
    // Cells 0 to 48 (numbers 1 to 49) show for this V 49 game and the rest hide. Of the 20 extras
    // cells, only the first ten show.
    for (int i = 0; i < 90; ++i)
        EXPECT_EQ(Control<QWidget>(QStringLiteral("lblNumero%1").arg(i))->isHidden(), i >= 49) << i;
    for (int e = 0; e < 20; ++e)
        EXPECT_EQ(Control<QWidget>(QStringLiteral("lblEstrella%1").arg(e))->isHidden(), e >= 10) << e;
    // Ticket layout: no row or column selectors, 10 heads the column of 11..19.
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("imgINIFila0"))->isHidden());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("imgINIColumna0"))->isHidden());
    // On the ticket, 10 heads the column of 11..19: lblNumero9 has the same x as lblNumero10
    // (number 11) and sits above it.
    EXPECT_EQ(Control<QWidget>(QStringLiteral("lblNumero9"))->x(), Control<QWidget>(QStringLiteral("lblNumero10"))->x());
    EXPECT_LT(Control<QWidget>(QStringLiteral("lblNumero9"))->y(), Control<QWidget>(QStringLiteral("lblNumero10"))->y());

    EXPECT_EQ(estado_->TipoK, 6);
    EXPECT_EQ(estado_->NumerosSeleccionables, 49);
    EXPECT_EQ(estado_->CombinacionGuardada, VERDADERO);
    // One slot more than K: 7 for K 6 here, and 8 for K 7 in the 7/39 game.
    EXPECT_EQ(estado_->CombinacionGanadora.size(), 7u);
    EXPECT_EQ(estado_->Reduccion.Metodo, 1);
    // The zero-based index of the game list, matching currentIndex 7.
    EXPECT_EQ(v.TipoJuegoAnterior, 7);
    EXPECT_EQ(v.EventosActivos, VERDADERO);

    // Closing straight away asks nothing.
    EXPECT_TRUE(v.close());
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
}

TEST_F(VentanaPrincipal, MissingLanguageFileIsReportedOnce)
{
    // With Spanish.lng removed before the window opens, the absent file is reported exactly once
    // and the texts the window was built with stay in Spanish.
    QFile::remove(carpeta_.filePath(QStringLiteral("Spanish.lng")));
    Abrir();
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No existe el fichero de idiomas 'Spanish.lng'"));
    EXPECT_EQ(Texto(QStringLiteral("lblTitDesdeCero")), QStringLiteral("Desde cero ..."));
}

TEST_F(VentanaPrincipal, CountersAndTypologyFollowTheClicks)
{
    Abrir();
    // Ten numbers with K 6 give C(10,6) = 210 initial bets. With no filter active, the conditioned
    // count equals that, and the reduced count stays 0 until a calculation runs.
    for (int n = 1; n <= 10; ++n)
        PulsarNumero(n);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("210"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("210"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("lblTipoCombinacion")), QStringLiteral("10"));
    EXPECT_EQ(Texto(QStringLiteral("txtTipologiaCombinacion")), QStringLiteral("C(V,K,T,M L=1)=>C(10,6,6,6 L=1)"));
    EXPECT_EQ(Texto(QStringLiteral("txtInversaCombinacion")), QStringLiteral("IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(10,4,4,4 L=1)"));
    EXPECT_EQ(estado_->CombinacionGuardada, FALSO);

    PulsarNumero(11);
    PulsarNumero(12);
    PulsarNumero(13);
    // C(13,6) = 1716, shown as "1.716". Clicking 13 again deselects it, leaving C(12,6) = 924.
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("1.716")); // four digits grouped too
    PulsarNumero(13);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("924"));

    Pulsar(QStringLiteral("imgALLNumeros"));
    // All 49 numbers: C(49,6) = 13.983.816. While T equals K, the inverse has V-K = 49-6 = 43 in
    // its last three values.
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("13.983.816"));
    EXPECT_EQ(Texto(QStringLiteral("txtTipologiaCombinacion")), QStringLiteral("C(V,K,T,M L=1)=>C(49,6,6,6 L=1)"));
    EXPECT_EQ(Texto(QStringLiteral("txtInversaCombinacion")), QStringLiteral("IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(49,43,43,43 L=1)"));
    // With T 4 the inverse's third value becomes (V-M)-(K-T) = (49-6)-(6-4) = 41, and
    // TipoReduccion takes the list index 2.
    Elegir(QStringLiteral("cboT"), QStringLiteral("4 (n-2)"));
    EXPECT_EQ(estado_->Reduccion.TipoReduccion, 2);
    EXPECT_EQ(Texto(QStringLiteral("lblTipoReduccion")), QStringLiteral("4 (n-2)"));
    EXPECT_EQ(Texto(QStringLiteral("txtTipologiaCombinacion")), QStringLiteral("C(V,K,T,M L=1)=>C(49,6,4,6 L=1)"));
    EXPECT_EQ(Texto(QStringLiteral("txtInversaCombinacion")), QStringLiteral("IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(49,43,41,43 L=1)"));

    Pulsar(QStringLiteral("imgININumeros"));
    for (int n : {1, 2, 3})
        PulsarNumero(n);
    // Three numbers are fewer than K 6, so no bet can be formed: the count is 0 and the inverse
    // reads as impossible.
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("txtTipologiaCombinacion")), QStringLiteral("C(V,K,T,M L=1)=>C(3,6,4,6 L=1)"));
    EXPECT_EQ(Texto(QStringLiteral("txtInversaCombinacion")), QStringLiteral("IC(V,V-K,(V-M)-(K-T),V-M L=1)=>Imposible construcción"));
}

TEST_F(VentanaPrincipal, GameChangeKeepsTheNumbersThatFit)
{
    Abrir();
    for (int n : {1, 20, 45})
        PulsarNumero(n);
    // 45 lies beyond this game's V of 39, so only 1 and 20 survive the change. Cell lblNumero44
    // (number 45) hides, and lblNumero38 (number 39) stays.
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("05: 7/39"));
    EXPECT_EQ(Seleccionados(), (std::set<int>{1, 20}));
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("lblNumero44"))->isHidden());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("lblNumero38"))->isHidden());
    // K 7 gives T choices from 7 down to 3, with the selection reset to the first.
    EXPECT_EQ(Entradas(QStringLiteral("cboT")),
              (QStringList{QStringLiteral("7 (n)"), QStringLiteral("6 (n-1)"), QStringLiteral("5 (n-2)"),
                           QStringLiteral("4 (n-3)"), QStringLiteral("3 (n-4)")}));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboT"))->currentIndex(), 0);
    EXPECT_EQ(estado_->TipoK, 7);
    EXPECT_EQ(estado_->NumerosSeleccionables, 39);
    EXPECT_EQ(estado_->CombinacionGanadora.size(), 8u);
    // This game shows no extras, so their list, title, check and cells hide, and so does
    // cmdImprimirInformeApuestas. Arrow 4 (41 to 49) goes, while arrow 3 (31 to 39) and the row
    // arrows show, unlike in the ticket layout of game 08.
    for (const char* oculto : {"cboTipoReintegros", "lblTitReintegros", "chkGuardarREINTEGROS", "cmdImprimirInformeApuestas",
                               "lblEstrella0", "imgINIColumna4"})
        EXPECT_TRUE(Control<QWidget>(QString::fromLatin1(oculto))->isHidden()) << oculto;
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("imgINIColumna3"))->isHidden());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("imgINIFila0"))->isHidden());
    // A fixed game keeps K locked. cboNumeros has as many entries as V, here 39, and defaults to
    // K.
    EXPECT_FALSE(Control<QComboBox>(QStringLiteral("cboK"))->isEnabled());
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboNumeros"))->count(), 39);
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboNumeros"))->currentText(), QStringLiteral("7"));

    // The free game: V and K chosen by the player, cells above V hidden.
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
    // The free game enables V and K, shows all 20 extras cells, and titles its extras "Números
    // Extras".
    EXPECT_TRUE(Control<QComboBox>(QStringLiteral("cboV"))->isEnabled());
    EXPECT_TRUE(Control<QComboBox>(QStringLiteral("cboK"))->isEnabled());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("lblEstrella19"))->isHidden());
    EXPECT_EQ(Texto(QStringLiteral("lblTitReintegros")), QStringLiteral("Números Extras"));
    Elegir(QStringLiteral("cboK"), QStringLiteral("2"));
    // K 2 leaves only T 2 and 1: the list runs from K down to K-4 but never below 1.
    EXPECT_EQ(Entradas(QStringLiteral("cboT")), (QStringList{QStringLiteral("2 (n)"), QStringLiteral("1 (n-1)")}));
    PulsarNumero(60);
    Elegir(QStringLiteral("cboV"), QStringLiteral("49"));
    // Lowering V to 49 hides cell 59 (number 60) and also drops it from the selection.
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("lblNumero59"))->isHidden());
    EXPECT_FALSE(ventana_->NumeroSeleccionado(60));
    EXPECT_EQ(estado_->NumerosSeleccionables, 49);
}

TEST_F(VentanaPrincipal, CatalogueTypesComeAfterTheBuiltInOnes)
{
    // Three catalogue entries; the second has K 7 above V 5.
    EscribirCatalogo(
        "<XML><BASE><TIPOJUEGO>"
        "<BASE_TIPO DESCRIPCION=\"Loto 6/45\" V=\"45\" K=\"6\" ESTRELLASVISIBLES=\"3\"/>"
        "<BASE_TIPO DESCRIPCION=\"Imposible\" V=\"5\" K=\"7\" ESTRELLASVISIBLES=\"0\"/>"
        "<BASE_TIPO DESCRIPCION=\"Keno 10/70\" V=\"70\" K=\"10\" ESTRELLASVISIBLES=\"0\"/>"
        "</TIPOJUEGO></BASE></XML>");
    Abrir();
    // Catalogue games follow the eight built-in ones and are numbered by their place in the list.
    // The rejected entry takes no number, so Keno gets 10, not 11.
    EXPECT_EQ(Entradas(QStringLiteral("cboTipoJuego")).mid(8),
              (QStringList{QStringLiteral("09: Loto 6/45"), QStringLiteral("10: Keno 10/70")}));
    // The impossible entry is reported once, in a message that names it.
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(QStringLiteral("Imposible")));

    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("09: Loto 6/45"));
    EXPECT_EQ(estado_->NumerosSeleccionables, 45);
    // V 45 hides cell 45 (number 46), and ESTRELLASVISIBLES 3 shows extras cells 0 to 2 only. The
    // extras mode list shows, while the load check stays hidden in scratch mode.
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("lblNumero45"))->isHidden());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("lblEstrella2"))->isHidden());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("lblEstrella3"))->isHidden());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("cboTipoReintegros"))->isHidden());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("chkCargarReintegros"))->isHidden());
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("10: Keno 10/70"));
    // The catalogue's K 10 goes into cboK and into the state.
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboK"))->currentText(), QStringLiteral("10"));
    EXPECT_EQ(estado_->TipoK, 10);
}

TEST_F(VentanaPrincipal, RowAndColumnSelectors)
{
    Abrir();
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("04: 6/49"));
    // On 6/49, column 4 holds 41 to 49 (tens digit 4), and row 9 holds the numbers ending in 0:
    // 10, 20, 30 and 40.
    Pulsar(QStringLiteral("imgINIColumna4"));
    EXPECT_EQ(Seleccionados(), (std::set<int>{41, 42, 43, 44, 45, 46, 47, 48, 49}));
    Pulsar(QStringLiteral("imgININumeros"));
    Pulsar(QStringLiteral("imgINIFila9"));
    EXPECT_EQ(Seleccionados(), (std::set<int>{10, 20, 30, 40}));
    Pulsar(QStringLiteral("imgININumeros"));
    PulsarNumero(1);
    PulsarNumero(11);
    // Whether a row or column is cleared or filled follows its first number. Here 1 is selected,
    // so the whole row, 11 included, is cleared.
    Pulsar(QStringLiteral("imgINIFila0"));        // 1 selected: the row is cleared
    EXPECT_TRUE(Seleccionados().empty());
    PulsarNumero(2);
    Pulsar(QStringLiteral("imgINIColumna0"));     // 1 not selected: the column is filled
    // Filling column 0 adds 1 and 3..10 to the already selected 2, ten numbers in all, hence
    // C(10,6) = 210.
    EXPECT_EQ(Seleccionados(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("210"));
}

// The column arrows shown are those of the columns holding numbers of the
// game, however the grid got there (game change, file base and back, V).
TEST_F(VentanaPrincipal, ColumnArrowsFollowTheGamesColumns)
{
    // Keno is the only catalogue entry, so it becomes entry 09.
    EscribirCatalogo(
        "<XML><BASE><TIPOJUEGO>"
        "<BASE_TIPO DESCRIPCION=\"Keno 10/70\" V=\"70\" K=\"10\" ESTRELLASVISIBLES=\"0\"/>"
        "</TIPOJUEGO></BASE></XML>");
    Abrir();
    // Counts the visible arrows among the nine columns. n == c holds only while every earlier
    // arrow was visible, so an arrow shown after a hidden one fails.
    const auto columnasConFlecha = [this] {
        int n = 0;
        for (int c = 0; c < 9; ++c) {
            const bool visible = !Control<QWidget>(QStringLiteral("imgINIColumna%1").arg(c))->isHidden();
            EXPECT_TRUE(!visible || n == c) << "column " << c << " shown after a hidden one";
            n += visible ? 1 : 0;
        }
        return n;
    };
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("04: 6/49"));
    // 6/49 fills columns 0 to 4. The file base hides every arrow, and scratch brings the five
    // back.
    EXPECT_EQ(columnasConFlecha(), 5);
    Pulsar(QStringLiteral("optBase1"));
    EXPECT_EQ(columnasConFlecha(), 0);
    Pulsar(QStringLiteral("optBase0"));
    EXPECT_EQ(columnasConFlecha(), 5);
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("09: Keno 10/70"));
    // Keno's 70 numbers span seven columns and the free game's 90 span all nine. V 31 spans four
    // (1-10, 11-20, 21-30, 31), and Bonoloto shows none.
    EXPECT_EQ(columnasConFlecha(), 7);
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
    EXPECT_EQ(columnasConFlecha(), 9);
    Elegir(QStringLiteral("cboV"), QStringLiteral("31"));
    EXPECT_EQ(columnasConFlecha(), 4);
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("06: Bonoloto"));
    EXPECT_EQ(columnasConFlecha(), 0);
}

// What a control looks like is what a click on it does: both base-source
// captions stay live (a click on one chooses its radio), and the grids that
// ignore clicks in file mode look disabled.
TEST_F(VentanaPrincipal, BaseSourceControlsLookAsTheyAct)
{
    Abrir();
    auto* cero = Control<QRadioButton>(QStringLiteral("optBase0"));
    auto* fichero = Control<QRadioButton>(QStringLiteral("optBase1"));
    auto* numero = Control<QWidget>(QStringLiteral("lblNumero0"));
    auto* extra = Control<QWidget>(QStringLiteral("lblEstrella1"));
    // Images of a cell and an extra in scratch mode, compared pixel by pixel after each switch.
    const QImage numeroActivo = numero->grab().toImage();
    const QImage extraActivo = extra->grab().toImage();
    EXPECT_EQ(numero->cursor().shape(), Qt::PointingHandCursor);

    // A click on a caption label selects its radio button. Both captions and both radios stay
    // enabled in either mode.
    Pulsar(QStringLiteral("lblTitDesdeFichero"));
    EXPECT_TRUE(fichero->isChecked());
    for (const char* nombre : {"optBase0", "optBase1", "lblTitDesdeCero", "lblTitDesdeFichero"})
        EXPECT_TRUE(Control<QWidget>(QString::fromLatin1(nombre))->isEnabled()) << nombre;
    // In file mode the cells are disabled, drawn differently and lose the pointing-hand cursor,
    // and a click on number 1 selects nothing.
    EXPECT_FALSE(numero->isEnabled());
    EXPECT_FALSE(extra->isEnabled());
    EXPECT_NE(numero->grab().toImage(), numeroActivo);   // faded, not the clickable look
    EXPECT_NE(extra->grab().toImage(), extraActivo);
    EXPECT_NE(numero->cursor().shape(), Qt::PointingHandCursor);
    PulsarNumero(1);
    EXPECT_TRUE(Seleccionados().empty());

    Pulsar(QStringLiteral("lblTitDesdeCero"));
    EXPECT_TRUE(cero->isChecked());
    for (const char* nombre : {"optBase0", "optBase1", "lblTitDesdeCero", "lblTitDesdeFichero"})
        EXPECT_TRUE(Control<QWidget>(QString::fromLatin1(nombre))->isEnabled()) << nombre;
    EXPECT_TRUE(numero->isEnabled());
    // Back in scratch, the cells look exactly as they did at first and take clicks again.
    EXPECT_EQ(numero->grab().toImage(), numeroActivo);
    EXPECT_EQ(extra->grab().toImage(), extraActivo);
    EXPECT_EQ(numero->cursor().shape(), Qt::PointingHandCursor);
    PulsarNumero(1);
    EXPECT_EQ(Seleccionados(), (std::set<int>{1}));
}

// Nothing in the window gains by growing, so it keeps the size of its
// content: no stretched counter boxes, no empty band.
TEST_F(VentanaPrincipal, KeepsTheSizeOfItsContent)
{
    frmPrincipal& v = Abrir();
    // Sizes are read only after pending events have run, so the layout has settled.
    QCoreApplication::processEvents();
    // A minimum equal to the maximum fixes the size, so a resize 300 by 200 larger leaves it
    // unchanged.
    EXPECT_EQ(v.minimumSize(), v.maximumSize());
    const QSize antes = v.size();
    v.resize(antes + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(v.size(), antes);
}

// The active-filter counter has room for two digits from the start: the
// window keeps its width whatever the count, "(0)" to "(16)".
TEST_F(VentanaPrincipal, FilterCounterNeverWidensTheWindow)
{
    frmPrincipal& v = Abrir();
    QCoreApplication::processEvents();
    const QSize antes = v.size();
    for (int activos : {1, 9, 10, 12, 16}) {
        // Filter flags count from index 1 to NUMERO_FILTROS, and the first `activos` of them are
        // set. Going from 9 to 10 brings the second digit, which must fit without widening.
        for (int i = 1; i <= NUMERO_FILTROS; ++i) estado_->Filtros.FiltroActivo[i] = i <= activos ? 1 : 0;
        // The label is recomputed only on this call, and the size is checked after processEvents
        // so any relayout shows.
        v.MostrarFiltrosActivos();
        QCoreApplication::processEvents();
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lblNumeroFiltrosActivados"))->text(),
                  QStringLiteral("(%1)").arg(activos));
        EXPECT_EQ(v.size(), antes) << activos;
    }
}

TEST_F(VentanaPrincipal, RandomBaseDrawsDistinctNumbers)
{
    Abrir();
    // An extra marked before the draw is cleared by it.
    ventana_->MarcarEstrella(3, true);
    Elegir(QStringLiteral("cboNumeros"), QStringLiteral("10"));
    Pulsar(QStringLiteral("cmdAlazar"));
    const auto s = Seleccionados();
    // Ten distinct numbers, all within V 49, give C(10,6) = 210.
    EXPECT_EQ(s.size(), 10u);
    EXPECT_LE(*s.rbegin(), 49);
    EXPECT_FALSE(ventana_->EstrellaSeleccionada(3));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("210"));

    // Free game, V lowered to 49 while the count list still offers 60.
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
    Elegir(QStringLiteral("cboV"), QStringLiteral("49"));
    // The count asked for, 60, exceeds V 49, so the draw stops at all 49 numbers.
    Elegir(QStringLiteral("cboNumeros"), QStringLiteral("60"));
    Pulsar(QStringLiteral("cmdAlazar"));
    EXPECT_EQ(Seleccionados().size(), 49u);
}

TEST_F(VentanaPrincipal, ExtrasCheckAndDealing)
{
    frmPrincipal& v = Abrir();
    v.MarcarEstrella(3, true);
    v.MarcarEstrella(7, true);
    // Game 08 allows one Reintegro. Two marked fail the check, leave Reintegros empty, and produce
    // a message naming the limit.
    EXPECT_FALSE(v.ComprobarReintegros(&v, 5, QStringLiteral("Reintegros")));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: El tipo de loto elegido sólo permite seleccionar 1 Reintegros"));
    EXPECT_TRUE(estado_->Reintegros.empty());
    v.MarcarEstrella(3, false);
    EXPECT_TRUE(v.ComprobarReintegros(&v, 5, QStringLiteral("Reintegros")));
    // With one extra (7) and 5 bets, the list has bets + 1 entries: slot 0 holds 0 and each bet
    // gets 7.
    EXPECT_EQ(estado_->Reintegros, (std::vector<uint8_t>{0, 7, 7, 7, 7, 7}));

    v.MarcarEstrella(7, false);
    // With none marked and chkGuardarREINTEGROS ticked, as it is at start-up, at least one is
    // required.
    EXPECT_FALSE(v.ComprobarReintegros(&v, 5, QStringLiteral("Reintegros")));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: Si marca el Check de Guardar Reintegros, ha de seleccionar mínimo 1 Reintegros"));

    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
    for (int e : {1, 4, 8})
        QTest::mouseClick(Control<QWidget>(QStringLiteral("lblEstrella%1").arg(e)), Qt::LeftButton);
    // Three extras clicked in the free game. Direct mode (index 0) allows at most 2.
    EXPECT_FALSE(v.ComprobarReintegros(&v, 7, QStringLiteral("Números Extras")));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: Al directo sólo se pueden seleccionar máximo 2 Números Extras"));
    Control<QComboBox>(QStringLiteral("cboTipoReintegros"))->setCurrentIndex(1);
    EXPECT_TRUE(v.ComprobarReintegros(&v, 7, QStringLiteral("Números Extras")));
    // Mode 1 deals the marked extras in turn after the leading 0: 1, 4, 8, 1, 4, 8, 1 for 7 bets.
    EXPECT_EQ(estado_->Reintegros, (std::vector<uint8_t>{0, 1, 4, 8, 1, 4, 8, 1}));
    Control<QComboBox>(QStringLiteral("cboTipoReintegros"))->setCurrentIndex(2);
    EXPECT_TRUE(v.ComprobarReintegros(&v, 30, QStringLiteral("Números Extras")));
    // Mode 2, run twice with the same marks and 30 bets, yields the same list both times.
    const auto primera = estado_->Reintegros;
    EXPECT_TRUE(v.ComprobarReintegros(&v, 30, QStringLiteral("Números Extras")));
    EXPECT_EQ(estado_->Reintegros, primera);

    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("02: 5/50 + 2/12"));
    v.MarcarEstrella(2, true);
    v.MarcarEstrella(9, true);
    Control<QComboBox>(QStringLiteral("cboTipoReintegros"))->setCurrentIndex(1);
    // 5/50 + 2/12 refuses mode 1. In direct mode with stars 2 and 9 marked, three bets give {0, 2,
    // 2, 2}.
    EXPECT_FALSE(v.ComprobarReintegros(&v, 3, QStringLiteral("Estrellas")));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: El tipo de loto elegido no permite seleccionar Modo de generación Aleatorio o Secuencial"));
    Control<QComboBox>(QStringLiteral("cboTipoReintegros"))->setCurrentIndex(0);
    EXPECT_TRUE(v.ComprobarReintegros(&v, 3, QStringLiteral("Estrellas")));
    EXPECT_EQ(estado_->Reintegros, (std::vector<uint8_t>{0, 2, 2, 2}));
}

TEST_F(VentanaPrincipal, ClosingAsksWhenUnsavedAndNeverWhileBusy)
{
    frmPrincipal& v = Abrir();
    // One clicked number makes the base unsaved, so closing asks first.
    PulsarNumero(5);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    // With the answer No, close() reports the refusal and the window stays open. The question
    // defaults to No and shows a question icon.
    EXPECT_FALSE(v.close());
    EXPECT_TRUE(v.isVisible());
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    const auto& pregunta = ServicioMensajes::Mensajes().back();
    EXPECT_EQ(pregunta.texto, QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?"));
    EXPECT_EQ(pregunta.defecto, QMessageBox::No);
    EXPECT_EQ(pregunta.icono, QMessageBox::Question);

    // Busy: refused without a word, whatever the base.
    v.Ocupado = VERDADERO;
    // While Ocupado is VERDADERO, close() is refused before any question, so the count stays at 1.
    // The flag is put back so the next close can go through.
    EXPECT_FALSE(v.close());
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);
    v.Ocupado = FALSO;

    // "Salir" asks the same once; Yes ends.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    // The Salir menu item goes through the same question. Yes hides the window and raises the
    // count to 2.
    Control<QAction>(QStringLiteral("menuSalir"))->trigger();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 2);
}

TEST_F(VentanaPrincipal, NewBaseAsksAndResets)
{
    frmPrincipal& v = Abrir();
    PulsarNumero(5);
    // Filter 3 and T 5 (n-1) are set so that the reset can be seen on both.
    estado_->Filtros.FiltroActivo[3] = 1;
    Elegir(QStringLiteral("cboT"), QStringLiteral("5 (n-1)"));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    // imgINICombinacion asks before dropping an unsaved base. No leaves number 5 selected.
    Pulsar(QStringLiteral("imgINICombinacion"));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?"));
    EXPECT_TRUE(v.NumeroSeleccionado(5));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    Pulsar(QStringLiteral("imgINICombinacion"));
    // Yes clears numbers and filters, marks the base saved and puts T back at index 0. The game
    // stays at index 7, and chkGuardarREINTEGROS ends unticked, unlike at start-up.
    EXPECT_FALSE(v.NumeroSeleccionado(5));
    EXPECT_EQ(estado_->Filtros.FiltroActivo[3], 0);
    EXPECT_EQ(estado_->CombinacionGuardada, VERDADERO);
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboT"))->currentIndex(), 0);
    EXPECT_EQ(estado_->Reduccion.TipoReduccion, 0);
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboTipoJuego"))->currentIndex(), 7);
    EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());
}

TEST_F(VentanaPrincipal, BaseSourceSwitch)
{
    frmPrincipal& v = Abrir();
    for (int n = 1; n <= 7; ++n)
        PulsarNumero(n);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    // Seven numbers make the base changed, so switching to the file source asks. No keeps scratch
    // and the selection, and EventosActivos reads VERDADERO again after the refusal.
    Pulsar(QStringLiteral("optBase1"));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("Ha habido cambios en su pronóstico")));
    EXPECT_TRUE(Control<QRadioButton>(QStringLiteral("optBase0"))->isChecked());
    EXPECT_TRUE(v.NumeroSeleccionado(7));
    EXPECT_EQ(v.EventosActivos, VERDADERO);

    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    // Yes switches sources: the selection is dropped, the grid disabled and the file box and
    // button shown. chkGenerarADISCO hides, the load-extras check shows, and the typology reads
    // "Combinación Importada".
    Pulsar(QStringLiteral("optBase1"));
    EXPECT_TRUE(Control<QRadioButton>(QStringLiteral("optBase1"))->isChecked());
    EXPECT_TRUE(Seleccionados().empty());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("picNumeros"))->isEnabled());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("txtFicheroASCII"))->isHidden());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("cmdDesdeFichero"))->isHidden());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("chkGenerarADISCO"))->isHidden());
    EXPECT_EQ(Texto(QStringLiteral("lblTitCargarReintegros")), QStringLiteral("Cargar Reintegros :"));
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("chkCargarReintegros"))->isHidden());
    EXPECT_EQ(Texto(QStringLiteral("txtTipologiaCombinacion")), QStringLiteral("C(V,K,T,M L=1)=>Combinación Importada"));
    EXPECT_EQ(estado_->CombinacionGuardada, VERDADERO);

    // Loading extras from the file means the bets carry them.
    Pulsar(QStringLiteral("chkCargarReintegros"));
    // Ticking the load check ticks chkGuardarREINTEGROS along with it, and unticking it unticks
    // that box too.
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());
    Pulsar(QStringLiteral("chkCargarReintegros"));
    EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());

    // Nothing imported: back to scratch without a question.
    const auto antes = ServicioMensajes::Mensajes().size();
    // With nothing imported, the return to scratch asks nothing, so the message count is
    // unchanged.
    Pulsar(QStringLiteral("optBase0"));
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), antes);
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("picNumeros"))->isEnabled());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("txtFicheroASCII"))->isHidden());
}

TEST_F(VentanaPrincipal, GameChangeWithImportedBetsAsks)
{
    frmPrincipal& v = Abrir();
    Pulsar(QStringLiteral("optBase1"));
    // MarcarNumero sets numbers directly, as clicks on the disabled grid would select nothing. A
    // conditioned count of 10 makes the window see imported bets.
    for (int n = 1; n <= 10; ++n)
        v.MarcarNumero(n, true);
    v.txtApuestasCondicionadas->setText(QStringLiteral("10"));
    estado_->Filtros.FiltroActivo[1] = 1;
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    // With imported bets a game change asks first. No puts the list back on index 7 and keeps the
    // count.
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("04: 6/49"));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("Hay apuestas importadas")));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboTipoJuego"))->currentIndex(), 7);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("10"));
    EXPECT_EQ(v.EventosActivos, VERDADERO);

    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("04: 6/49"));
    // Yes takes game index 3 (04: 6/49) and clears the selection, counters, file name and filter
    // 1. It also records 3 as TipoJuegoAnterior.
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboTipoJuego"))->currentIndex(), 3);
    EXPECT_TRUE(Seleccionados().empty());
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("txtFicheroBASE")), QStringLiteral("Sin guardar.xml"));
    EXPECT_EQ(estado_->Filtros.FiltroActivo[1], 0);
    EXPECT_EQ(estado_->CombinacionGuardada, VERDADERO);
    EXPECT_EQ(v.TipoJuegoAnterior, 3);
}

TEST_F(VentanaPrincipal, GenerateToDiskSwitch)
{
    frmPrincipal& v = Abrir();
    // T is moved first so that the reset of TipoReduccion to 0 on switching is visible.
    Elegir(QStringLiteral("cboT"), QStringLiteral("4 (n-2)"));
    Pulsar(QStringLiteral("chkGenerarADISCO"));
    // Ticking shows a warning, hides the save options, the analysis button and the extras panel,
    // and locks cboT.
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("AVISO : Algunas opciones serán deshabilitadas")));
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("picOpcionesGuardar"))->isHidden());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("imgAnalisis"))->isHidden());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("picREINTEGROS"))->isHidden());
    EXPECT_FALSE(Control<QComboBox>(QStringLiteral("cboT"))->isEnabled());
    EXPECT_EQ(estado_->Reduccion.TipoReduccion, 0);

    // A reduced count of 120 makes unticking ask. No keeps the box ticked, the panels hidden and
    // the count.
    v.txtApuestasReducidas->setText(QStringLiteral("120"));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    Pulsar(QStringLiteral("chkGenerarADISCO"));
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->isChecked());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("picOpcionesGuardar"))->isHidden());
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("120"));
    EXPECT_EQ(v.EventosActivos, VERDADERO);

    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    // Yes unticks the box, zeroes the reduced count, and shows the panels and cboT again.
    Pulsar(QStringLiteral("chkGenerarADISCO"));
    EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->isChecked());
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("picOpcionesGuardar"))->isHidden());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("imgAnalisis"))->isHidden());
    EXPECT_TRUE(Control<QComboBox>(QStringLiteral("cboT"))->isEnabled());
}

TEST_F(VentanaPrincipal, OpenersCheckBeforeOpening)
{
    frmPrincipal& v = Abrir();
    int abiertas = 0;
    // ConectarAbridor puts a counter in place of the real window, so the count tells whether the
    // opener was reached.
    v.ConectarAbridor(QStringLiteral("menuAnalisis"), [&abiertas] { ++abiertas; });
    v.ConectarAbridor(QStringLiteral("menuImprimirCombinacion"), [&abiertas] { ++abiertas; });
    EXPECT_TRUE(Control<QAction>(QStringLiteral("menuAnalisis"))->isEnabled());
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("imgAnalisis"))->isEnabled());
    EXPECT_FALSE(Control<QAction>(QStringLiteral("menuPenas"))->isEnabled());

    // With a reduced count of 0 the analysis is refused with a message, and the opener is not
    // called.
    Pulsar(QStringLiteral("imgAnalisis"));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay apuestas generadas"));
    EXPECT_EQ(abiertas, 0);

    // The grouped "1.620" is read as 1620 bets. With extra 4 marked the extras check passes, and
    // Reintegros gets 1620 + 1 = 1621 entries.
    v.txtApuestasReducidas->setText(QStringLiteral("1.620"));
    v.MarcarEstrella(4, true);
    Pulsar(QStringLiteral("imgAnalisis"));
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(estado_->Reintegros.size(), 1621u);

    PulsarNumero(49);
    Control<QComboBox>(QStringLiteral("cboTipoJuego"))->setCurrentIndex(0);
    // SeleccionarEntrada brings the window to entry 0, the free game, whose grid holds number 55.
    v.SeleccionarEntrada(v.cboTipoJuego, 0);
    PulsarNumero(55);
    v.txtApuestasReducidas->setText(QStringLiteral("10"));
    // Printing the combination refuses numbers above 49 before the opener, so the count stays at
    // 1.
    Control<QAction>(QStringLiteral("menuImprimirCombinacion"))->trigger();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No se pueden imprimir combinaciones con números más altos del 49."));
    EXPECT_EQ(abiertas, 1);
}

TEST_F(VentanaPrincipal, LanguageFileTranslatesTheWindow)
{
    QFile ingles(carpeta_.filePath(QStringLiteral("English.lng")));
    ASSERT_TRUE(ingles.open(QIODevice::WriteOnly));
    // INI-style sections: captions and tooltips go under [FPRINCIPAL] as control.caption and
    // control.ToolTipText, and error words go under [ERRORES]. A single INIFila key sets the
    // tooltip of every row arrow, 0 to 9.
    ingles.write("[ERRORES]\r\nFPRINCIPAL0251=Impossible\r\n"
                 "[FPRINCIPAL]\r\nTitDesdeCero.caption=From scratch ...\r\nmenuArchivo.caption=&File\r\n"
                 "imgCalcular.ToolTipText=Calculate\r\nINIFila.ToolTipText=Toggle the row\r\nmenuSalir.caption=Exit\r\n");
    ingles.close();
    frmPrincipal& v = Abrir();
    Elegir(QStringLiteral("cboIdioma"), QStringLiteral("English"));
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
    EXPECT_EQ(Texto(QStringLiteral("lblTitDesdeCero")), QStringLiteral("From scratch ..."));
    EXPECT_EQ(Control<QMenu>(QStringLiteral("menuArchivo"))->title(), QStringLiteral("&File"));
    EXPECT_EQ(Control<QAction>(QStringLiteral("menuSalir"))->text(), QStringLiteral("Exit"));
    EXPECT_EQ(Control<QWidget>(QStringLiteral("imgCalcular"))->toolTip(), QStringLiteral("Calculate"));
    EXPECT_EQ(Control<QWidget>(QStringLiteral("imgINIFila0"))->toolTip(), QStringLiteral("Toggle the row"));
    EXPECT_EQ(Control<QWidget>(QStringLiteral("imgINIFila9"))->toolTip(), QStringLiteral("Toggle the row"));
    // Keys the file lacks leave the Spanish text, and the window title stays as it was.
    EXPECT_EQ(Texto(QStringLiteral("lblTitDesdeFichero")), QStringLiteral("Desde fichero"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("ZEPHALIN"));
    PulsarNumero(1);
    // One number against K 6 makes the inverse impossible, and that word comes from the [ERRORES]
    // section.
    EXPECT_EQ(Texto(QStringLiteral("txtInversaCombinacion")), QStringLiteral("IC(V,V-K,(V-M)-(K-T),V-M L=1)=>Impossible"));

    // A language without its file is reported and leaves the English texts shown.
    Elegir(QStringLiteral("cboIdioma"), QStringLiteral("Custom"));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No existe el fichero de idiomas 'Custom.lng'"));
    EXPECT_EQ(Texto(QStringLiteral("lblTitDesdeCero")), QStringLiteral("From scratch ..."));
}

// A language chosen without its file leaves every window's texts as they
// were, and the standard buttons of the message boxes keep their language
// with them: no German "Abbrechen" beside Spanish or English texts.
TEST_F(VentanaPrincipal, ALanguageWithoutItsFileKeepsTheStandardButtonsOfTheTextsShown)
{
    // The shipped English.lng is copied in, while German, French and Italian find no file and so
    // leave the previous texts.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    Abrir();
    // A new box on each call, so its Cancel text shows the standard-button language in force at
    // that moment.
    const auto cancelar = [] {
        std::unique_ptr<QMessageBox> caja(ServicioMensajes::CrearCaja(nullptr, QStringLiteral("x"), QMessageBox::Question,
                                                                      QMessageBox::Ok | QMessageBox::Cancel,
                                                                      QMessageBox::NoButton));
        return caja->button(QMessageBox::Cancel)->text();
    };
    const struct {
        const char* idioma;
        const char* titulo; // lblTitDesdeCero, the texts the window shows
        const char* cancelar;
    } pasos[] = {
        {"German", "Desde cero ...", "Cancelar"},  {"English", "From scratch ...", "Cancel"},
        {"French", "From scratch ...", "Cancel"},  {"Spanish", "Desde cero ...", "Cancelar"},
        {"Italian", "Desde cero ...", "Cancelar"},
    };
    // After a language without a file, the title and Cancel both keep the last language that had
    // one: French after English keeps "Cancel", and Italian after Spanish keeps "Cancelar".
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.idioma);
        Elegir(QStringLiteral("cboIdioma"), QString::fromLatin1(p.idioma));
        EXPECT_EQ(Texto(QStringLiteral("lblTitDesdeCero")), QString::fromUtf8(p.titulo));
        EXPECT_EQ(cancelar(), QString::fromUtf8(p.cancelar));
    }
}

// Every text the main window shows, by control: captions, box texts, list
// entries, menu titles and tooltips.
std::map<QString, QString> TextosVisibles(QWidget& v)
{
    std::map<QString, QString> t;
    for (QObject* o : v.findChildren<QObject*>()) {
        const QString n = o->objectName();
        // The map is keyed by object name, so unnamed objects cannot be compared and are skipped.
        if (n.isEmpty()) continue;
        if (auto* l = qobject_cast<QLabel*>(o)) t[n] = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) t[n] = b->text();
        if (auto* e = qobject_cast<QLineEdit*>(o)) t[n] = e->text();
        if (auto* m = qobject_cast<QMenu*>(o)) t[n] = m->title();
        if (auto* a = qobject_cast<QAction*>(o)) t[n] = a->text();
        // Entries are joined, each followed by '|', e.g. "Direct|Sequential|Random|".
        if (auto* c = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < c->count(); ++i) t[n] += c->itemText(i) + QLatin1Char('|');
        // Tooltips go under name + ".toolTip", so they never overwrite the caption stored under
        // the bare name.
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->toolTip().isEmpty()) t[n + QStringLiteral(".toolTip")] = w->toolTip();
    }
    return t;
}

// A language chosen without its file changes no text the window shows, also
// the texts it builds from looked-up words (the extras' title, the extras
// modes, the typology): after English, German leaves every one in English.
TEST_F(VentanaPrincipal, ALanguageWithoutItsFileChangesNoTextShown)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    struct Caso {
        const char* juego;
        bool desdeFichero;
    };
    const Caso casos[] = {
        {"01: Juego Libre/Free Game", false}, // "Extra Numbers", a typology "Impossible"
        {"08: Primitiva con Reintegro", true}, // "Refunds", a typology "Imported Combination"
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.juego);
        // Each case opens a new window, which replaces the previous one.
        Abrir();
        Elegir(QStringLiteral("cboTipoJuego"), QString::fromUtf8(c.juego));
        PulsarNumero(1);
        if (c.desdeFichero) Control<QRadioButton>(QStringLiteral("optBase1"))->click();
        Elegir(QStringLiteral("cboIdioma"), QStringLiteral("English"));
        // Switching to English must raise nothing itself, so any later message can only come from
        // German.
        ASSERT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
        const auto ingles = TextosVisibles(*ventana_);
        ASSERT_EQ(ingles.at(QStringLiteral("cboTipoReintegros")), QStringLiteral("Direct|Sequential|Random|"));
        Elegir(QStringLiteral("cboIdioma"), QStringLiteral("German"));
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No existe el fichero de idiomas 'German.lng'"));
        const auto aleman = TextosVisibles(*ventana_);
        // Every named text seen in English must still exist and read the same after German; at()
        // throws for a control the German map lacks.
        for (const auto& [control, texto] : ingles)
            EXPECT_EQ(aleman.at(control).toStdString(), texto.toStdString()) << control.toStdString();
        // Cleared so that the next case's no-message check starts from empty.
        ServicioMensajes::Limpiar();
    }
}

// The extras' title is the game's own name for its extras in the chosen
// language, also when the language is chosen after the game; the line that
// offers to load them from a bet file names them the same way.
TEST_F(VentanaPrincipal, ExtrasTitleFollowsTheLanguage)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    Abrir();
    struct Caso {
        const char* juego;
        const char* espanol;
        const char* ingles;
    };
    const Caso casos[] = {
        {"08: Primitiva con Reintegro", "Reintegros", "Refunds"},
        {"01: Juego Libre/Free Game", "Números Extras", "Extra Numbers"},
        {"02: 5/50 + 2/12", "Estrellas", "Stars"},
        {"07: 6/31 + 1/12", "Número de Caballo", "Horse Number"},
    };
    // Each game is checked with the language chosen after it, and also, by switching to 04: 6/49
    // and back, with the game chosen after the language.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.juego);
        Elegir(QStringLiteral("cboIdioma"), QStringLiteral("Spanish"));
        Elegir(QStringLiteral("cboTipoJuego"), QString::fromUtf8(c.juego));
        EXPECT_EQ(Texto(QStringLiteral("lblTitReintegros")), QString::fromUtf8(c.espanol));
        Elegir(QStringLiteral("cboIdioma"), QStringLiteral("English"));
        EXPECT_EQ(Texto(QStringLiteral("lblTitReintegros")), QString::fromUtf8(c.ingles));
        // The load line is built as "Load " or "Cargar ", then the extras' name, then " :".
        EXPECT_EQ(Texto(QStringLiteral("lblTitCargarReintegros")), QStringLiteral("Load ") + QString::fromUtf8(c.ingles) + QStringLiteral(" :"));
        Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("04: 6/49"));
        Elegir(QStringLiteral("cboTipoJuego"), QString::fromUtf8(c.juego));
        EXPECT_EQ(Texto(QStringLiteral("lblTitReintegros")), QString::fromUtf8(c.ingles));
        Elegir(QStringLiteral("cboIdioma"), QStringLiteral("Spanish"));
        EXPECT_EQ(Texto(QStringLiteral("lblTitReintegros")), QString::fromUtf8(c.espanol));
        EXPECT_EQ(Texto(QStringLiteral("lblTitCargarReintegros")), QStringLiteral("Cargar ") + QString::fromUtf8(c.espanol) + QStringLiteral(" :"));
    }
    // Both language files exist, so none of these switches reports anything.
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
}

TEST_F(VentanaPrincipal, BusyOverlayAndLock)
{
    frmPrincipal& v = Abrir();
    // The interval is set low first so that MostrarEspera can be seen raising it to at least 200
    // ms.
    v.Timer1->setInterval(5);
    v.MostrarEspera(QStringLiteral("Analizando ..."));
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("picVentanaEspera"))->isVisible());
    EXPECT_EQ(Texto(QStringLiteral("lbltituloProgress")), QStringLiteral("Analizando ..."));
    EXPECT_TRUE(v.Timer1->isActive());
    EXPECT_GE(v.Timer1->interval(), 200); // recoloured, never flashing
    // BloquearPantalla disables the lists, grids, panels, main buttons and the File menu.
    // cmdDETENER still takes a click and sets CalculoDetenido.
    v.BloquearPantalla();
    for (const char* bloqueado : {"cboTipoJuego", "cboIdioma", "cboK", "cboT", "picNumeros", "picBase", "picApuestas",
                                  "imgCalcular", "imgAyuda", "cmdDesdeFichero"})
        EXPECT_FALSE(Control<QWidget>(QString::fromLatin1(bloqueado))->isEnabled()) << bloqueado;
    EXPECT_FALSE(Control<QMenu>(QStringLiteral("menuArchivo"))->menuAction()->isEnabled());
    estado_->CalculoDetenido = FALSO;
    Pulsar(QStringLiteral("cmdDETENER"));
    EXPECT_EQ(estado_->CalculoDetenido, VERDADERO);

    // The overlay hides and its timer stops. Unlocking re-enables the controls, but K stays locked
    // in a fixed game and imgAnalisis stays off with no opener connected.
    v.OcultarEspera();
    v.DesbloquearPantalla();
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("picVentanaEspera"))->isHidden());
    EXPECT_FALSE(v.Timer1->isActive());
    for (const char* libre : {"cboTipoJuego", "cboIdioma", "cboT", "picNumeros", "imgCalcular", "imgAyuda"})
        EXPECT_TRUE(Control<QWidget>(QString::fromLatin1(libre))->isEnabled()) << libre;
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("cboK"))->isEnabled());           // only the free game picks K
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("imgAnalisis"))->isEnabled());    // no window wired yet
    EXPECT_TRUE(Control<QMenu>(QStringLiteral("menuArchivo"))->menuAction()->isEnabled());
}

TEST_F(VentanaPrincipal, KeyboardChoiceRunsTheHandlerAndIsRestoredOnRefusal)
{
    frmPrincipal& v = Abrir();
    auto* juego = Control<QComboBox>(QStringLiteral("cboTipoJuego"));
    // Up moves from index 7 to 6 (07: 6/31 + 1/12). A keyboard change sends activated, so the game
    // handler runs: V 31, "Número de Caballo", TipoJuegoAnterior 6.
    QTest::keyClick(juego, Qt::Key_Up);                                          // 07: 6/31 + 1/12
    EXPECT_EQ(juego->currentIndex(), 6);
    EXPECT_EQ(estado_->NumerosSeleccionables, 31);
    EXPECT_EQ(Texto(QStringLiteral("lblTitReintegros")), QStringLiteral("Número de Caballo"));
    EXPECT_EQ(v.TipoJuegoAnterior, 6);

    Pulsar(QStringLiteral("optBase1"));
    v.txtApuestasCondicionadas->setText(QStringLiteral("10"));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    // With a conditioned count in file mode the change asks first. No puts the list back on 6 and
    // V stays 31.
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("04: 6/49"));
    EXPECT_EQ(juego->currentIndex(), 6);
    EXPECT_EQ(estado_->NumerosSeleccionables, 31);
}

TEST_F(VentanaPrincipal, RefreshAfterTheFiltersAndOptionsWindows)
{
    frmPrincipal& v = Abrir();
    // The openers become lambdas that change the state as the filters and options windows would;
    // after each returns, the window refreshes from estado_.
    v.ConectarAbridor(QStringLiteral("cmdFiltros"), [this] {
        estado_->Filtros.FiltroActivo[2] = 1;
        estado_->Filtros.FiltroActivo[8] = 1;
    });
    v.ConectarAbridor(QStringLiteral("cmdVerOpcionesReduccion"), [this] { estado_->Reduccion.TipoReduccion = 2; });
    Pulsar(QStringLiteral("cmdFiltros"));
    // Two active filters read "(2)" and mark the base unsaved.
    EXPECT_EQ(Texto(QStringLiteral("lblNumeroFiltrosActivados")), QStringLiteral("(2)"));
    EXPECT_EQ(estado_->CombinacionGuardada, FALSO);
    Pulsar(QStringLiteral("cmdVerOpcionesReduccion"));
    // TipoReduccion 2 selects index 2, "4 (n-2)". With no number selected, the typology reads
    // C(0,6,4,6).
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboT"))->currentText(), QStringLiteral("4 (n-2)"));
    EXPECT_EQ(Texto(QStringLiteral("lblTipoReduccion")), QStringLiteral("4 (n-2)"));
    EXPECT_EQ(Texto(QStringLiteral("txtTipologiaCombinacion")), QStringLiteral("C(V,K,T,M L=1)=>C(0,6,4,6 L=1)"));
}

TEST_F(VentanaPrincipal, AuthorWindowOnlyWithAltAndTheRightButton)
{
    frmPrincipal& v = Abrir();
    int autor = 0;
    v.ConectarAbridor(QStringLiteral("frmAutor"), [&autor] { ++autor; });
    auto* alazar = Control<QWidget>(QStringLiteral("cmdAlazar"));
    // A press, not a click: a right press with Alt alone calls the opener and draws nothing.
    QTest::mousePress(alazar, Qt::RightButton, Qt::AltModifier);
    EXPECT_EQ(autor, 1);
    EXPECT_TRUE(Seleccionados().empty());
    // Alt together with Ctrl or Shift calls nothing. A left click with Alt still makes the random
    // draw, six numbers from cboNumeros' default of 6.
    QTest::mousePress(alazar, Qt::RightButton, Qt::AltModifier | Qt::ControlModifier);
    QTest::mousePress(alazar, Qt::RightButton, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(autor, 1);
    QTest::mouseClick(alazar, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(autor, 1);
    EXPECT_EQ(Seleccionados().size(), 6u);
}

TEST_F(VentanaPrincipal, MissingManualIsReported)
{
    Abrir();
    // The program folder holds no help PDF, so the manual item reports that it was not found.
    Control<QAction>(QStringLiteral("menuManual"))->trigger();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: FICHERO DE AYUDA(ayudaZEPHALIN.pdf) NO ENCONTRADO O ERRONEO"));
}
