// A bet file saved with its extras reads back through the main window: every
// game with extras, built in or of the catalogue, every number style and every
// separator of the save options, the extras the panel offers. An extra the
// game does not offer is refused as such.
#include "core/EstadoTrabajo.h"
#include "core/MatrizApuestas.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "GuardarComo.h"
#include "PruebaPrincipal.h"

#include <memory>
#include <vector>

using namespace zephalin;

// Lets gtest print QString values in failed assertions as quoted text, so empty strings and spaces
// stay visible in the output.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// An own game of five numbers whose extras panel offers 0..18.
constexpr char CATALOGO[] = "<XML><BASE><TIPOJUEGO>"
                            "<BASE_TIPO DESCRIPCION=\"Loto 5/40\" V=\"40\" K=\"5\" ESTRELLASVISIBLES=\"19\"/>"
                            "</TIPOJUEGO></BASE></XML>";
// The label the game combo shows for the catalogue game, used to select it by text.
const QString JUEGO_PROPIO = QStringLiteral("09: Loto 5/40");

// Each test runs against a window rebuilt after the catalogue file is written, so the catalogue
// game is in the game list.
class FicheroApuestasPrincipal : public PruebaPrincipal {
protected:
    void SetUp() override
    {
        // The base setup has already built a window, and that window loaded the folder before the
        // catalogue existed.
        PruebaPrincipal::SetUp();
        // The catalogue is read when the window loads: open it again.
        QFile f(carpeta_.filePath(QStringLiteral("ZEPHALIN_TIPOJUEGO.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CATALOGO);
        f.close();
        // The old window is destroyed before the new one is built over the same state.
        ventana_.reset();
        ventana_ = std::make_unique<frmPrincipal>(*estado_);
        ventana_->show();
        // Messages produced while the new window loaded are dropped, so each test starts with an
        // empty list.
        ServicioMensajes::Limpiar();
    }

    QString Texto(const QString& nombre) { return Control<QLineEdit>(nombre)->text(); }
    // Joins every pending message, one per line, for use as failure text.
    QString Errores()
    {
        QString t;
        for (const auto& m : ServicioMensajes::Mensajes()) t += m.texto + QLatin1Char('\n');
        return t;
    }

    // The game (and K for the free game) chosen from scratch.
    void ElegirJuego(const QString& juego, int K)
    {
        // Switching the bet source may ask a question, so a Yes answer is queued first. The click
        // happens only when the from-scratch source is not already chosen.
        if (!Control<QRadioButton>(QStringLiteral("optBase0"))->isChecked()) {
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
            Control<QRadioButton>(QStringLiteral("optBase0"))->click();
        }
        Elegir(QStringLiteral("cboTipoJuego"), juego);
        // K is chosen only when the combo shows another value. The assert then checks that the
        // state took the value.
        if (Control<QComboBox>(QStringLiteral("cboK"))->currentText() != QString::number(K))
            Elegir(QStringLiteral("cboK"), QString::number(K));
        ASSERT_EQ(estado_->TipoK, K);
    }

    // From a file, with the extras loaded from it.
    void DesdeFicheroConExtras()
    {
        // The queued Yes answers the question the switch to the file source may ask.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        Control<QRadioButton>(QStringLiteral("optBase1"))->click();
        ASSERT_TRUE(Control<QRadioButton>(QStringLiteral("optBase1"))->isChecked());
        auto* cargar = Control<QCheckBox>(QStringLiteral("chkCargarReintegros"));
        EXPECT_FALSE(cargar->isHidden()) << "the load-extras box is offered";
        cargar->setChecked(true);
        // Drops the messages from switching, so later checks see only import messages.
        ServicioMensajes::Limpiar();
    }

    void Importar(const QString& ruta)
    {
        ServicioMensajes::Limpiar();
        // The path and filter index are queued before the button is pressed, so the file dialog
        // returns them without a user.
        ServicioDialogos::FijarSiguienteFichero(ruta);
        ServicioDialogos::FijarSiguienteIndiceFiltro(1);
        Pulsar(QStringLiteral("cmdDesdeFichero"));
    }
};

struct Juego {
    QString nombre;
    int K;
    // Each extra is tested in a separate round for that game.
    std::vector<int> extras; // of 0, 9, 11 and 19, those its panel offers
};

} // namespace

// For each game and extra, all K-subsets of K+2 numbers are computed and saved in 20 ways. Each
// file must import back to the same bets, with that extra on every bet.
TEST_F(FicheroApuestasPrincipal, EveryStyleAndSeparatorReadsBackTheSameBetsAndExtras)
{
    const Juego juegos[] = {
        {QStringLiteral("01: Juego Libre/Free Game"), 6, {0, 9, 11, 19}},
        {QStringLiteral("01: Juego Libre/Free Game"), 7, {9, 19}},
        {QStringLiteral("02: 5/50 + 2/12"), 5, {9, 11}},
        {QStringLiteral("03: 5/54 + 1/10"), 5, {0, 9}},
        {QStringLiteral("07: 6/31 + 1/12"), 6, {9, 11}},
        {QStringLiteral("08: Primitiva con Reintegro"), 6, {0, 9}},
        {JUEGO_PROPIO, 5, {0, 9, 11}},
    };
    // The longest run is K=7, which uses all nine numbers.
    const int numeros[] = {2, 3, 4, 7, 10, 12, 25, 30, 31};
    for (const Juego& j : juegos) {
        for (int extra : j.extras) {
            SCOPED_TRACE(testing::Message() << j.nombre.toStdString() << " K=" << j.K << " extra=" << extra);
            ElegirJuego(j.nombre, j.K);
            // Number buttons are zero-based, so number 25 is lblNumero24. With K=5, seven numbers
            // from 2 to 25 are picked.
            for (int i = 0; i < j.K + 2; ++i) Pulsar(QStringLiteral("lblNumero%1").arg(numeros[i] - 1));
            // Extra buttons are indexed by the extra's own value.
            Pulsar(QStringLiteral("lblEstrella%1").arg(extra));
            ASSERT_TRUE(ventana_->EstrellaSeleccionada(extra));
            // Without this box the saved files would hold no extras to read back.
            Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(true);
            Pulsar(QStringLiteral("imgCalcular"));
            const MatrizApuestas calculadas = estado_->Apuestas;
            const auto A = static_cast<int>(calculadas.Filas());
            // Choosing K of K+2 numbers gives C(K+2,2) bets. For example, K=6 gives 8*7/2 = 28.
            ASSERT_EQ(A, (j.K + 2) * (j.K + 1) / 2) << Errores().toStdString();

            // Saved in every style and with every separator of the options.
            std::vector<QString> rutas;
            // Five number styles times four separators give 20 files per game and extra. Files are
            // rewritten for each game, because names repeat across games.
            for (int formato = 0; formato < 5; ++formato) {
                for (int separador = 0; separador < 4; ++separador) {
                    estado_->FormatoNumero = static_cast<int16_t>(formato);
                    estado_->SeparacionEstrellas = static_cast<int16_t>(separador);
                    rutas.push_back(carpeta_.filePath(QStringLiteral("e%1_%2_%3.txt").arg(extra).arg(formato).arg(separador)));
                    ServicioMensajes::Limpiar();
                    pruebas::GuardarComo(rutas.back());
                    // GuardarComo queues the target path, then the menu action writes the ASCII
                    // file.
                    Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
                    ASSERT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << Errores().toStdString();
                    ASSERT_TRUE(QFile::exists(rutas.back()));
                }
            }

            // The file source is chosen once. Each import then replaces the bets of the one
            // before.
            DesdeFicheroConExtras();
            for (const QString& ruta : rutas) {
                SCOPED_TRACE(ruta.mid(ruta.lastIndexOf(QLatin1Char('/')) + 1).toStdString());
                Importar(ruta);
                ASSERT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << Errores().toStdString();
                EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QString::number(A));
                EXPECT_EQ(estado_->Apuestas, calculadas);
                // Extras are read at indices 1..A, so the vector must be longer than A.
                ASSERT_GT(estado_->Reintegros.size(), static_cast<std::size_t>(A));
                for (int b = 1; b <= A; ++b) ASSERT_EQ(estado_->Reintegros[static_cast<std::size_t>(b)], extra) << b;
                // Over the whole 0..19 panel, only the saved extra may be selected after import.
                for (int e = 0; e < 20; ++e) EXPECT_EQ(ventana_->EstrellaSeleccionada(e), e == extra) << e;
            }
        }
    }
}

// Each file holds one bet whose extra lies outside the game's range. The import must fail with one
// message naming that range and bet 1, and nothing is imported.
TEST_F(FicheroApuestasPrincipal, AnExtraTheGameDoesNotOfferIsRefusedAsSuch)
{
    struct Caso {
        QString juego;
        int K;
        const char* linea;
        const char* intervalo;
    };
    // The lines use different number styles and separators. Each extra lies just past an end of
    // the range, for example 13 over 1-12, 0 under 1-12, or 19 over the catalogue game's 0-18.
    const Caso casos[] = {
        {QStringLiteral("02: 5/50 + 2/12"), 5, "0304071012*13", "1-12"},
        {QStringLiteral("02: 5/50 + 2/12"), 5, "03 04 07 10 12 0", "1-12"},
        {QStringLiteral("03: 5/54 + 1/10"), 5, "03,04,07,10,12,10", "0-9"},
        {QStringLiteral("07: 6/31 + 1/12"), 6, "03-04-07-10-12-25+19", "1-12"},
        {QStringLiteral("08: Primitiva con Reintegro"), 6, "03 04 07 10 12 25 11", "0-9"},
        {QStringLiteral("01: Juego Libre/Free Game"), 6, "030407101225*20", "0-19"},
        {JUEGO_PROPIO, 5, "3 4 7 10 12*19", "0-18"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        ElegirJuego(c.juego, c.K);
        DesdeFicheroConExtras();
        const QString ruta = carpeta_.filePath(QStringLiteral("fuera.txt"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.linea);
        // The line ends with CR LF, as a saved file would.
        f.write("\r\n");
        f.close();
        Importar(ruta);
        // Exactly one message is expected, the refusal, with no second error for the same bet.
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( Apuestas con reintegros fuera del "
                                 "intervalo %1 (Apuesta 1))\nFichero: %2\nLa combinación actual no ha cambiado.")
                      .arg(QLatin1String(c.intervalo), ruta));
        // The bet counts stay at zero, because the refused file changes nothing.
        EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
        EXPECT_EQ(estado_->NumApuestasImportadas, 0);
    }
}
