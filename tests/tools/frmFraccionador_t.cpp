// The fractioning window and the number-based generator through their real
// controls: the split of a loaded file into pieces beside it, the list of
// sizes, the grid and its counts, the generation to a file and the refusals,
// and both openers of the main window.
#include "tools/frmFraccionador.h"
#include "tools/frmGeneradorApuestasNumeros.h"

#include "core/GeneradorAleatorio.h"
#include "io/ImportarFicheroApuestas.h"
#include "tools/AbrirHerramientas.h"
#include "ui/main/frmPrincipal.h"

#include "../reduction/PruebaVentanaReductor.h"
#include "ApoyoPruebas.h"
#include "DiscoLento.h"
#include "GuardarComo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace zephalin;

namespace {

// Fixture shared by the fractioning and generator tests. The Spanish locale gives counts their dot
// thousands separator, as in "1.003" and "13.983.816".
class Herramientas : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        PruebaVentanaReductor::SetUp();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    // Looks up a named child of any given window. A missing name fails the test but still returns
    // null.
    template <class W>
    static W* Control(QWidget* v, const char* nombre)
    {
        auto* w = v->findChild<W*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    static void Pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // `fuente` loaded into `v`, to be split by sections into `tramos` pieces.
    static void CargarPorTramos(frmFraccionador& v, const QString& fuente, int tramos)
    {
        // The file is queued before the load click asks for it. The piece count is only typed; no
        // split starts.
        ServicioDialogos::FijarSiguienteFichero(fuente);
        Pulsar(Control<QToolButton>(&v, "cmdDesdeFichero"));
        Control<QLineEdit>(&v, "txtNumeroTramos")->setText(QString::number(tramos));
    }

    // `n` different ascending six-number bets, one per line.
    QByteArray FicheroApuestas(int n)
    {
        // Seeded with n. The std::set makes each bet's six numbers distinct and ascending. Each
        // number is written with two digits followed by a space, so every line ends in a space
        // before CRLF.
        GeneradorAleatorio g(static_cast<uint32_t>(n));
        QByteArray t;
        for (int i = 0; i < n; ++i) {
            std::set<int> b;
            while (b.size() < 6) b.insert(static_cast<int>(g.Entre1Y(49)));
            for (int x : b) t += QByteArray::number(x).rightJustified(2, '0') + ' ';
            t += "\r\n";
        }
        return t;
    }
    // Reads a file through the application's importer with the given K and reports the bet count
    // through n. Rows are read from 1 to r.apuestas and their numbers are joined in file order, so
    // two files compare bet for bet.
    static std::vector<uint8_t> Importar(const QString& ruta, int K, int32_t* n)
    {
        MatrizApuestas m;
        std::vector<int32_t> contador;
        const auto r = ImportarFicheroApuestas(ruta, m, contador, nullptr, K, 90, true, 0);
        *n = r.apuestas;
        std::vector<uint8_t> todo;
        for (int32_t i = 1; i <= r.apuestas; ++i) {
            const auto f = m.Fila(static_cast<std::size_t>(i));
            todo.insert(todo.end(), f.begin(), f.end());
        }
        return todo;
    }
};

} // namespace

TEST_F(Herramientas, FractionsA1003BetFileIntoFourPiecesThatImportBackAsTheOriginal)
{
    frmFraccionador v(6, QStringLiteral("Spanish"));
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("FRACCIONADOR"));
    EXPECT_EQ(Control<QComboBox>(&v, "cboK")->currentText(), QStringLiteral("6"));
    const QString ruta = Fichero("sistema.txt", FicheroApuestas(1003));
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(Control<QToolButton>(&v, "cmdDesdeFichero"));
    // 1003 shown with the Spanish thousands separator.
    EXPECT_EQ(Control<QLineEdit>(&v, "txtApuCargadas")->text(), QStringLiteral("1.003"));
    EXPECT_EQ(Control<QLineEdit>(&v, "txtFicheroASCII")->text(), QStringLiteral("sistema.txt"));
    Control<QLineEdit>(&v, "txtNumeroTramos")->setText(QStringLiteral("4"));
    Pulsar(Control<QPushButton>(&v, "cmdFraccionar"));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("Ficheros creados: 4")))
        << ServicioMensajes::UltimoTexto().toStdString();

    int32_t n = 0;
    const std::vector<uint8_t> original = Importar(ruta, 6, &n);
    ASSERT_EQ(n, 1003);
    std::vector<uint8_t> juntas;
    // 1003 = 4×250 + 3, so the first three pieces take one extra bet each: 251, 251, 251, 250.
    const int32_t esperados[] = {251, 251, 251, 250};
    for (int i = 1; i <= 4; ++i) {
        const QString trozo = carpeta.filePath(QStringLiteral("sistema_F%1.txt").arg(i));
        int32_t m = 0;
        const auto bets = Importar(trozo, 6, &m);
        EXPECT_EQ(m, esperados[i - 1]) << i;
        juntas.insert(juntas.end(), bets.begin(), bets.end());
    }
    // The pieces, read in order F1..F4, give back exactly the original's bets in the original's
    // order.
    EXPECT_EQ(juntas, original);
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("sistema_F5.txt"))));

    // A second split asks first; "No" leaves the pieces as they were.
    Control<QLineEdit>(&v, "txtNumeroTramos")->setText(QStringLiteral("2"));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    Pulsar(Control<QPushButton>(&v, "cmdFraccionar"));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(QStringLiteral("desea reemplazarlos")));
    int32_t m = 0;
    Importar(carpeta.filePath(QStringLiteral("sistema_F1.txt")), 6, &m);
    EXPECT_EQ(m, 251);
}

TEST_F(Herramientas, AFewerPiecesSplitNamesTheOlderPiecesAndRemovesThemOnlyOnYes)
{
    frmFraccionador v(6, QStringLiteral("Spanish"));
    v.show();
    const QString ruta = Fichero("sistema.txt", FicheroApuestas(1003));
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(Control<QToolButton>(&v, "cmdDesdeFichero"));
    auto* tramos = Control<QLineEdit>(&v, "txtNumeroTramos");
    auto* fraccionar = Control<QPushButton>(&v, "cmdFraccionar");
    tramos->setText(QStringLiteral("4"));
    Pulsar(fraccionar);
    // Files that only look alike are not pieces of this file.
    for (const char* ajeno : {"sistema_F0.txt", "sistema_F03.txt", "sistema_F3.txt.bak", "otro_F3.txt", "sistema_Fx.txt"})
        Fichero(ajeno, "01 02 03 04 05 06\r\n");
    // sistema_F12.txt fits the pattern, so it counts as an older piece even though no split made
    // it.
    Fichero("sistema_F12.txt", "01 02 03 04 05 06\r\n");
    const auto existe = [&](int i) { return QFile::exists(carpeta.filePath(QStringLiteral("sistema_F%1.txt").arg(i))); };
    const auto apuestas = [&](int i) {
        int32_t n = 0;
        Importar(carpeta.filePath(QStringLiteral("sistema_F%1.txt").arg(i)), 6, &n);
        return n;
    };

    tramos->setText(QStringLiteral("2"));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    Pulsar(fraccionar);
    const QString pregunta = ServicioMensajes::UltimoTexto();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("desea reemplazarlos"))) << pregunta.toStdString();
    for (const char* nombre : {"sistema_F3.txt", "sistema_F4.txt", "sistema_F12.txt"})
        EXPECT_TRUE(pregunta.contains(QString::fromLatin1(nombre))) << nombre << "\n" << pregunta.toStdString();
    for (const char* nombre : {"sistema_F0.txt", "sistema_F03.txt", "otro_F3.txt", ".bak"})
        EXPECT_FALSE(pregunta.contains(QString::fromLatin1(nombre))) << nombre;
    // The pieces it replaces, then the older ones it removes.
    EXPECT_EQ(pregunta.toStdString(), "Ya existen ficheros con esos nombres, ¿ desea reemplazarlos ?\nsistema_F1.txt\nsistema_F2.txt\n\n"
                                      "Se borrarán las piezas de un fraccionado anterior que sobran:\n"
                                      "sistema_F3.txt\nsistema_F4.txt\nsistema_F12.txt");
    // No writes nothing and removes nothing.
    EXPECT_EQ(apuestas(1), 251);
    EXPECT_EQ(apuestas(2), 251);
    EXPECT_TRUE(existe(3) && existe(4) && existe(12));

    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    Pulsar(fraccionar);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("Ficheros creados: 2")))
        << ServicioMensajes::UltimoTexto().toStdString();
    // 1003 into two pieces: 502 and 501.
    EXPECT_EQ(apuestas(1), 502);
    EXPECT_EQ(apuestas(2), 501);
    // Yes removes every leftover of the pattern but leaves each look-alike file untouched.
    EXPECT_FALSE(existe(3) || existe(4) || existe(12));
    for (const char* ajeno : {"sistema_F0.txt", "sistema_F03.txt", "sistema_F3.txt.bak", "otro_F3.txt", "sistema_Fx.txt"})
        EXPECT_TRUE(QFile::exists(carpeta.filePath(QString::fromLatin1(ajeno)))) << ajeno;

    // Only older pieces beyond the new ones (the first ones removed by hand)
    // still ask.
    tramos->setText(QStringLiteral("1"));
    ASSERT_TRUE(QFile::remove(carpeta.filePath(QStringLiteral("sistema_F1.txt"))));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    Pulsar(fraccionar);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(QStringLiteral("sistema_F2.txt")));
    EXPECT_FALSE(existe(1));
}

// The one question before a split names every piece it replaces and every
// one it creates (and the older pieces it removes), in the player's
// language; No writes nothing.
TEST_F(Herramientas, TheSplitsQuestionNamesThePiecesItReplacesAndThoseItCreates)
{
    // The language data is copied before any window is built, so the English cases can show
    // English text.
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    const QByteArray viejo = "40 41 42 43 44 45\r\n";
    const struct Caso {
        const char* idioma;
        std::vector<int> hay; // the pieces there before
        const char* pregunta;
    } casos[] = {
        {"Spanish", {1},
         "Algunos de los ficheros ya existen, ¿ desea reemplazarlos y crear los demás ?\nSe reemplazarán:\nsrc_F1.txt\n"
         "Se crearán:\nsrc_F2.txt\nsrc_F3.txt"},
        {"English", {1, 3},
         "Some of the files already exist. Do you want to replace them and create the others?\nTo be replaced:\nsrc_F1.txt\n"
         "src_F3.txt\nTo be created:\nsrc_F2.txt"},
        {"Spanish", {1, 2, 3}, "Ya existen ficheros con esos nombres, ¿ desea reemplazarlos ?\nsrc_F1.txt\nsrc_F2.txt\nsrc_F3.txt"},
        {"Spanish", {2, 4},
         "Algunos de los ficheros ya existen, ¿ desea reemplazarlos y crear los demás ?\nSe reemplazarán:\nsrc_F2.txt\n"
         "Se crearán:\nsrc_F1.txt\nsrc_F3.txt\n\nSe borrarán las piezas de un fraccionado anterior que sobran:\nsrc_F4.txt"},
        {"English", {4},
         "To be created:\nsrc_F1.txt\nsrc_F2.txt\nsrc_F3.txt\n\nThe leftover pieces of an earlier split will be removed:\n"
         "src_F4.txt\n\nDo you want to continue?"},
    };
    const QString fuente = Fichero("src.txt", FicheroApuestas(9));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma + (" over " + std::to_string(c.hay.size()) + " pieces"));
        // Pieces from the previous case are deleted so that only this case's pieces exist before
        // the split.
        for (int i = 1; i <= 4; ++i) QFile::remove(carpeta.filePath(QStringLiteral("src_F%1.txt").arg(i)));
        for (int i : c.hay) Fichero(QStringLiteral("src_F%1.txt").arg(i), viejo);
        const std::vector<std::string> antes = pruebas::NombresEnCarpeta(carpeta.path().toStdString());
        // A new window per case, so its language follows c.idioma.
        frmFraccionador v(6, QString::fromLatin1(c.idioma));
        CargarPorTramos(v, fuente, 3);
        ASSERT_EQ(v.ApuestasCargadas(), 9);
        ServicioMensajes::Limpiar();
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
        Pulsar(Control<QPushButton>(&v, "cmdFraccionar"));
        // Exactly one message, the question. No comes back as the answer, and No is also the
        // question's default button.
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), std::string(c.pregunta));
        EXPECT_EQ(ServicioMensajes::Mensajes()[0].defecto, QMessageBox::No);
        // After No, the folder holds the same names and every old piece keeps its bytes.
        EXPECT_EQ(pruebas::NombresEnCarpeta(carpeta.path().toStdString()), antes);
        for (int i : c.hay) EXPECT_EQ(pruebas::LeerBytes(carpeta.filePath(QStringLiteral("src_F%1.txt").arg(i)).toStdString()), viejo.toStdString());
    }
}

// A split over three old pieces writes every new piece before it replaces
// any, and removes the older pieces beyond them only once every new one is
// in place. When the disk refuses a piece, every old piece stays byte for
// byte; when it refuses a replace part way (a read-only remount, a full
// disk), the message names exactly the pieces saved and those not. Either
// way the older piece beyond them stays and nothing is left beside. A
// folder in a piece's place is never offered for replacing.
TEST_F(Herramientas, ASplitOverOldPiecesReplacesNoneUntilAllAreWrittenAndSaysWhichWereSaved)
{
    const QString ruta = Fichero("src.txt", FicheroApuestas(9));
    const auto trozo = [&](int i) { return carpeta.filePath(QStringLiteral("src_F%1.txt").arg(i)); };
    // Each old piece gets a different first number (41, 42, ...), so a byte comparison shows which
    // piece is on disk.
    const auto viejo = [](int i) { return "4" + std::to_string(i) + " 41 42 43 44 45\r\n"; };
    const auto escribir = [](const QString& r, const std::string& bytes) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    // The new pieces: bets 1-3, 4-6, 7-9 of the file, as the split writes them.
    int32_t n = 0;
    const std::vector<uint8_t> apuestas = Importar(ruta, 6, &n);
    ASSERT_EQ(n, 9);
    // Expected bytes of new piece i. They cover bets (i-1)*3 to i*3-1; for i = 2 that is bets 3, 4
    // and 5 counted from 0. Each number has two digits, numbers are joined by single spaces, and
    // there is no trailing space before CRLF.
    const auto nuevo = [&](int i) {
        std::string t;
        for (int b = (i - 1) * 3; b < i * 3; ++b) {
            for (int k = 0; k < 6; ++k)
                t += (k ? " " : "") + std::string(1, static_cast<char>('0' + apuestas[static_cast<std::size_t>(b * 6 + k)] / 10))
                     + std::string(1, static_cast<char>('0' + apuestas[static_cast<std::size_t>(b * 6 + k)] % 10));
            t += "\r\n";
        }
        return t;
    };
    // The failing piece is always the second one, shown with native separators, followed by the
    // system's reason in Spanish.
    const QString noEscrito = QStringLiteral("ERROR: No se puede escribir el fichero ") + QDir::toNativeSeparators(trozo(2));
    const QString ninguno = QStringLiteral("\nNo se ha guardado ninguno de los 3 ficheros; los que ya existían no se han modificado.");
    const QString soloElPrimero = QStringLiteral("\nFicheros guardados: src_F1.txt\n"
                                                 "Ficheros no guardados (los que ya existían no se han modificado): src_F2.txt, src_F3.txt");
    // Builds a DiscoLento for the given stage and errno, calling Soltar at once. It is created
    // only inside the block around the click, so the refusal covers that one split.
    const auto rechazar = [](EsperaDisco espera, int fallo) {
        return [espera, fallo] {
            auto d = std::make_unique<pruebas::DiscoLento>(espera, 2, fallo);
            d->Soltar();
            return d;
        };
    };
    const struct Caso {
        const char* como;
        std::function<std::unique_ptr<pruebas::DiscoLento>()> disco;
        bool carpetaEnLaSegunda;
        int nuevos; // the first pieces replaced
        QString mensaje;
    } casos[] = {
        {"the second replace refused, a read-only remount", rechazar(EsperaDisco::Reemplazar, EROFS), false, 1,
         noEscrito + QStringLiteral(": Sistema de ficheros de sólo lectura") + soloElPrimero},
        {"the second replace refused, a full disk", rechazar(EsperaDisco::Reemplazar, ENOSPC), false, 1,
         noEscrito + QStringLiteral(": No queda espacio en el dispositivo") + soloElPrimero},
        {"the disk full as the second piece is settled", rechazar(EsperaDisco::Asentar, ENOSPC), false, 0,
         noEscrito + QStringLiteral(": No queda espacio en el dispositivo") + ninguno},
        {"a folder in the second piece's place (refused before anything is asked)", {}, true, 0,
         noEscrito + QStringLiteral(": Ya existe una carpeta con ese nombre")},
    };
    frmFraccionador v(6, QStringLiteral("Spanish"));
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(Control<QToolButton>(&v, "cmdDesdeFichero"));
    Control<QLineEdit>(&v, "txtNumeroTramos")->setText(QStringLiteral("3"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // Removes the folder the last case leaves where piece 2 goes, so every case starts from
        // four old files.
        QDir(trozo(2)).removeRecursively();
        for (int i = 1; i <= 4; ++i) escribir(trozo(i), viejo(i));
        if (c.carpetaEnLaSegunda) {
            // Puts a folder where piece 2 goes, for the case that must refuse before asking.
            ASSERT_TRUE(QFile::remove(trozo(2)) && QDir().mkpath(trozo(2)));
        }
        const std::vector<std::string> antes = pruebas::NombresEnCarpeta(carpeta.path().toStdString());
        ServicioMensajes::Limpiar();
        {
            const std::unique_ptr<pruebas::DiscoLento> disco = c.disco ? c.disco() : nullptr;
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
            Pulsar(Control<QPushButton>(&v, "cmdFraccionar"));
        }
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), c.mensaje.toStdString());
        EXPECT_EQ(ServicioMensajes::Mensajes().constLast().icono, QMessageBox::Critical);
        // Two messages (the question, then the failure). The folder case has only the failure.
        EXPECT_EQ(ServicioMensajes::Mensajes().size(), c.carpetaEnLaSegunda ? 1 : 2) << "the question, then the failure";
        for (int i = 1; i <= 4; ++i) {
            // Piece 2 is a folder in that case, so there are no bytes to compare.
            if (c.carpetaEnLaSegunda && i == 2) continue;
            EXPECT_EQ(pruebas::LeerBytes(trozo(i).toStdString()), i <= c.nuevos ? nuevo(i) : viejo(i)) << "piece " << i;
        }
        // Same names as before: no temporary file left behind, and the leftover F4 not removed
        // after a failure.
        EXPECT_EQ(pruebas::NombresEnCarpeta(carpeta.path().toStdString()), antes) << "something was left beside or removed";
        EXPECT_TRUE(Control<QPushButton>(&v, "cmdFraccionar")->isEnabled());
    }

    // With the disk willing: while the last piece replaces its old file,
    // the older piece beyond the new ones is still there; once the split
    // ends, the three new pieces and nothing else.
    QDir(trozo(2)).removeRecursively();
    for (int i = 1; i <= 4; ++i) escribir(trozo(i), viejo(i));
    ServicioMensajes::Limpiar();
    // Holds the third replace until Soltar is called.
    pruebas::DiscoLento ultimo(EsperaDisco::Reemplazar, 3);
    // Starts as "never seen", so the test fails if the third replace never begins.
    std::string enElUltimo = "never seen";
    QTimer vigia;
    // Polls every millisecond while the split runs. Once the third replace has started it checks
    // that pieces 1 and 2 are already new and F4 still exists, then releases the disk.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!ultimo.Empezada()) return;
        vigia.stop();
        enElUltimo.clear();
        for (int i = 1; i <= 2; ++i)
            if (pruebas::LeerBytes(trozo(i).toStdString()) != nuevo(i)) enElUltimo += "piece " + std::to_string(i) + " not replaced; ";
        if (!QFile::exists(trozo(4))) enElUltimo += "the older piece removed first";
        ultimo.Soltar();
    });
    vigia.start(1);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    Pulsar(Control<QPushButton>(&v, "cmdFraccionar"));
    EXPECT_FALSE(ultimo.Agotada());
    EXPECT_EQ(enElUltimo, "");
    EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), "Ficheros creados: 3");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(pruebas::LeerBytes(trozo(i).toStdString()), nuevo(i)) << "piece " << i;
    // After the split, F4 is gone and only the three new pieces remain.
    EXPECT_FALSE(QFile::exists(trozo(4)));
}

// Leftover pieces of an earlier split that the disk will not let go (a
// file the player may not delete): every leftover is still tried, and one
// message says the split was saved, its pieces named, which leftovers were
// removed and which are still there, in the window's language.
TEST_F(Herramientas, EveryLeftoverIsTriedAndTheMessageNamesThoseKept)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    const QString fuente = Fichero("src.txt", FicheroApuestas(9));
    const auto trozo = [&](int i) { return carpeta.filePath(QStringLiteral("src_F%1.txt").arg(i)); };
    const QByteArray viejo = "40 41 42 43 44 45\r\n";
    // The removals the disk refuses, counted from 1 in the order they come.
    class BorradosRechazados {
    public:
        // Installs a disk hook that counts only Borrar events, from 1 on a shared atomic. It
        // returns EACCES for the counts listed in veces and 0 for everything else. The destructor
        // clears the hook, so it lasts only for the block. Copying is deleted so the hook is
        // cleared once.
        explicit BorradosRechazados(std::set<int> veces)
        {
            // The counter lives behind a shared_ptr, so every copy of the stored function advances
            // the same count.
            FijarEsperaDiscoPrueba([veces = std::move(veces), vistas = std::make_shared<std::atomic<int>>(0)](EsperaDisco e) {
                if (e != EsperaDisco::Borrar) return 0;
                return veces.count(++*vistas) != 0 ? EACCES : 0;
            });
        }
        ~BorradosRechazados() { FijarEsperaDiscoPrueba({}); }
        BorradosRechazados(const BorradosRechazados&) = delete;
        BorradosRechazados& operator=(const BorradosRechazados&) = delete;
    };
    const struct Caso {
        const char* idioma;
        std::set<int> rechazados; // 1: src_F4.txt, 2: src_F5.txt
        std::set<int> quedan;     // the old pieces still there after
        const char* mensaje;      // with %1 for the refused piece's path
    } casos[] = {
        {"Spanish", {1}, {4},
         "ERROR AL BORRAR EL FICHERO (%1: Permiso denegado)\nFicheros creados: 3 (src_F1.txt, src_F2.txt, src_F3.txt)\n"
         "Piezas sobrantes borradas: src_F5.txt\nPiezas sobrantes no borradas (no son de este fraccionado): src_F4.txt"},
        {"English", {2}, {5},
         "ERROR REMOVING THE FILE (%1: Permission denied)\nFiles created: 3 (src_F1.txt, src_F2.txt, src_F3.txt)\n"
         "Leftover pieces removed: src_F4.txt\nLeftover pieces not removed (not of this split): src_F5.txt"},
        {"Spanish", {1, 2}, {4, 5},
         "ERROR AL BORRAR EL FICHERO (%1: Permiso denegado)\nFicheros creados: 3 (src_F1.txt, src_F2.txt, src_F3.txt)\n"
         "Piezas sobrantes no borradas (no son de este fraccionado): src_F4.txt, src_F5.txt"},
        {"Spanish", {}, {}, "Ficheros creados: 3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma + (" refusing " + std::to_string(c.rechazados.size())));
        // Five old pieces before a three-piece split: F1-F3 are replaced and F4, F5 are leftovers
        // removed in that order.
        for (int i = 1; i <= 5; ++i) Fichero(QStringLiteral("src_F%1.txt").arg(i), viejo);
        frmFraccionador v(6, QString::fromLatin1(c.idioma));
        CargarPorTramos(v, fuente, 3);
        ASSERT_EQ(v.ApuestasCargadas(), 9);
        ServicioMensajes::Limpiar();
        {
            const BorradosRechazados disco(c.rechazados);
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
            Pulsar(Control<QPushButton>(&v, "cmdFraccionar"));
        }
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 2) << "the question, then one message";
        // The first refused removal is 3 plus its index, so refusing {2} names src_F5.txt. With no
        // refusals the path is unused.
        const QString primero = QDir::toNativeSeparators(trozo(c.rechazados.empty() ? 4 : 3 + *c.rechazados.begin()));
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), QString::fromUtf8(c.mensaje).arg(primero).toStdString());
        // Any refused removal turns the single message critical; otherwise it is informational.
        EXPECT_EQ(ServicioMensajes::Mensajes().constLast().icono,
                  c.rechazados.empty() ? QMessageBox::Information : QMessageBox::Critical);
        // Whatever the leftovers did, each new piece holds its 3 of the 9 bets.
        for (int i = 1; i <= 3; ++i) {
            int32_t n = 0;
            Importar(trozo(i), 6, &n);
            EXPECT_EQ(n, 3) << "piece " << i;
        }
        for (int i = 4; i <= 5; ++i) EXPECT_EQ(QFile::exists(trozo(i)), c.quedan.count(i) != 0) << "piece " << i;
        EXPECT_TRUE(Control<QPushButton>(&v, "cmdFraccionar")->isEnabled());
    }
}

#ifdef Q_OS_UNIX
// A split into more pieces than the process may hold files open at once:
// every piece is held open until all are written, and the split still
// writes them all.
TEST_F(Herramientas, ASplitIntoMorePiecesThanFilesOpenAtOnce)
{
    frmFraccionador v(6, QStringLiteral("Spanish"));
    ServicioDialogos::FijarSiguienteFichero(Fichero("muchas.txt", FicheroApuestas(300)));
    Pulsar(Control<QToolButton>(&v, "cmdDesdeFichero"));
    ASSERT_EQ(v.ApuestasCargadas(), 300);
    Control<QLineEdit>(&v, "txtNumeroTramos")->setText(QStringLiteral("300"));
    struct rlimit antes {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
    struct rlimit pocos = antes;
    // Counts the descriptors open now under /proc/self/fd and allows only 64 more, far fewer than
    // the 300 pieces.
    const auto abiertos = static_cast<rlim_t>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    pocos.rlim_cur = abiertos + 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &pocos), 0);
    Pulsar(Control<QPushButton>(&v, "cmdFraccionar"));
    ::setrlimit(RLIMIT_NOFILE, &antes);
    EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), "Ficheros creados: 300");
    int32_t m = 0;
    // 300 bets into 300 pieces gives one bet each, down to F300.
    Importar(carpeta.filePath(QStringLiteral("muchas_F300.txt")), 6, &m);
    EXPECT_EQ(m, 1);
}
#endif

TEST_F(Herramientas, FractioningByListedSizesAndItsRefusals)
{
    frmFraccionador v(6, QStringLiteral("Spanish"));
    v.show();
    auto* fraccionar = Control<QPushButton>(&v, "cmdFraccionar");
    // The checks go in order: no file loaded, then more pieces (11) than bets (10), then an empty
    // size list.
    Pulsar(fraccionar);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay ningún fichero de apuestas cargado"));

    ServicioDialogos::FijarSiguienteFichero(Fichero("b.txt", FicheroApuestas(10)));
    Pulsar(Control<QToolButton>(&v, "cmdDesdeFichero"));
    ASSERT_EQ(v.ApuestasCargadas(), 10);
    Control<QLineEdit>(&v, "txtNumeroTramos")->setText(QStringLiteral("11"));
    Pulsar(fraccionar);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: El número de tramos")));

    // Choosing sizes from a list disables the piece-count box and enables the list.
    Pulsar(Control<QRadioButton>(&v, "optTipoFraccionado1"));
    EXPECT_FALSE(Control<QLineEdit>(&v, "txtNumeroTramos")->isEnabled());
    auto* lista = Control<QListWidget>(&v, "lstNumeroApuestas");
    EXPECT_TRUE(lista->isEnabled());
    Pulsar(fraccionar);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: La lista de número de apuestas está vacía"));
    auto* caja = Control<QLineEdit>(&v, "txtADD");
    auto* anadir = Control<QToolButton>(&v, "cmdADD");
    for (const char* t : {"100", "250", "0"}) {
        caja->setText(QString::fromLatin1(t));
        Pulsar(anadir);
    }
    EXPECT_EQ(Control<QLabel>(&v, "lblTotal")->text(), QStringLiteral("350"));
    const int mensajes = static_cast<int>(ServicioMensajes::Mensajes().size());
    // Removing with no row selected adds exactly one message and changes nothing.
    Pulsar(Control<QPushButton>(&v, "cmdBorrarUNA"));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("DEBE SELECCIONAR UN VALOR PARA ELIMINARLO"));
    EXPECT_EQ(static_cast<int>(ServicioMensajes::Mensajes().size()), mensajes + 1);
    // Row 1 holds the 250. Removing it leaves 100 and the 0, total 100.
    lista->setCurrentRow(1);
    Pulsar(Control<QPushButton>(&v, "cmdBorrarUNA"));
    EXPECT_EQ(Control<QLabel>(&v, "lblTotal")->text(), QStringLiteral("100"));
    Pulsar(fraccionar);
    // The zero entry is refused before the 100 total is checked against the 10 bets.
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: Ningún tramo puede tener 0 apuestas"));
    Pulsar(Control<QPushButton>(&v, "cmdBorrarTODAS"));
    EXPECT_EQ(Control<QLabel>(&v, "lblTotal")->text(), QStringLiteral("0"));
    for (const char* t : {"3", "3"}) {
        caja->setText(QString::fromLatin1(t));
        Pulsar(anadir);
    }
    Pulsar(fraccionar);
    // 3 + 3 = 6 is not the 10 loaded bets. Adding 4 makes 10, and the third piece then holds 4
    // bets.
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: El total de la lista")));
    caja->setText(QStringLiteral("4"));
    Pulsar(anadir);
    Pulsar(fraccionar);
    int32_t n = 0;
    Importar(carpeta.filePath(QStringLiteral("b_F3.txt")), 6, &n);
    EXPECT_EQ(n, 4);

    // The box still says "4"; the list fills to 30 entries and one more add is refused.
    for (int i = lista->count(); i < 30; ++i) Pulsar(anadir);
    Pulsar(anadir);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("SOLO SE PUEDEN AÑADIR 30 VALORES"));
    EXPECT_EQ(lista->count(), 30);

    // A change of K forgets the file.
    auto* k = Control<QComboBox>(&v, "cboK");
    // activated is emitted by hand because setCurrentIndex alone does not emit it. Changing K
    // unloads the file.
    k->setCurrentIndex(k->findText(QStringLiteral("7")));
    emit k->activated(k->currentIndex());
    EXPECT_EQ(Control<QLineEdit>(&v, "txtApuCargadas")->text(), QStringLiteral("0"));
    EXPECT_TRUE(Control<QLineEdit>(&v, "txtFicheroASCII")->text().isEmpty());
}

TEST_F(Herramientas, GeneratorCountsAndRandomChoice)
{
    frmGeneradorApuestasNumeros v(6, 49, QStringLiteral("Spanish"));
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("GENERAR APUESTAS ALEATORIAS POR NUMERO"));
    // Number labels count from 0, so 49 numbers use lblNumero0 to lblNumero48.
    EXPECT_TRUE(v.findChild<QLabel*>(QStringLiteral("lblNumero48"))->isVisible());
    EXPECT_FALSE(v.findChild<QLabel*>(QStringLiteral("lblNumero49"))->isVisible());
    EXPECT_EQ(Control<QComboBox>(&v, "cboNumeros")->currentText(), QStringLiteral("6"));
    Pulsar(Control<QToolButton>(&v, "imgALLNumeros"));
    EXPECT_EQ(Control<QLabel>(&v, "lblTipoCombinacion")->text(), QStringLiteral("49"));
    // All 49 marked with K 6: C(49,6) = 13.983.816.
    EXPECT_EQ(Control<QLabel>(&v, "lblApuestasIniciales")->text(), QStringLiteral("13.983.816"));
    // Clicking a number's label toggles it; unmarking number 1 leaves 48.
    Pulsar(v.findChild<QLabel*>(QStringLiteral("lblNumero0")));
    EXPECT_EQ(Control<QLabel>(&v, "lblTipoCombinacion")->text(), QStringLiteral("48"));
    Pulsar(Control<QToolButton>(&v, "imgININumeros"));
    EXPECT_EQ(Control<QLabel>(&v, "lblApuestasIniciales")->text(), QStringLiteral("0"));

    auto* azar = Control<QComboBox>(&v, "cboNumeros");
    // Index 9 means 10 numbers marked at random. C(10,6) = 210.
    azar->setCurrentIndex(9);
    Pulsar(Control<QPushButton>(&v, "cmdAlazar"));
    EXPECT_EQ(v.ContarSeleccionados(), 10);
    EXPECT_EQ(Control<QLabel>(&v, "lblApuestasIniciales")->text(), QStringLiteral("210"));
    azar->setCurrentIndex(48);
    Pulsar(Control<QPushButton>(&v, "cmdAlazar"));
    EXPECT_EQ(v.ContarSeleccionados(), 49);

    auto* k = Control<QComboBox>(&v, "cboK");
    k->setCurrentIndex(k->findText(QStringLiteral("7")));
    emit k->activated(k->currentIndex());
    // Changing K clears every marked number.
    EXPECT_EQ(v.ContarSeleccionados(), 0);
    EXPECT_EQ(Control<QLabel>(&v, "lblTipoCombinacion")->text(), QStringLiteral("0"));

    frmGeneradorApuestasNumeros noventa(12, 90, QStringLiteral("Spanish"));
    Pulsar(Control<QToolButton>(&noventa, "imgALLNumeros"));
    // 90 numbers with K 12: C(90,12) = 273.897.571.557.780.
    EXPECT_EQ(Control<QLabel>(&noventa, "lblApuestasIniciales")->text(), QStringLiteral("273.897.571.557.780"));
}

// A free game of 90 numbers, K 12, every number marked: the count reads its
// 273.897.571.557.780 bets whole, and neither it nor anything beside it has
// moved from where the window opened, as with every smaller count on the way.
TEST_F(Herramientas, GeneratorCountsHoldStillUpToEveryNumberOfNinety)
{
    frmGeneradorApuestasNumeros v(12, 90, QStringLiteral("Spanish"));
    v.show();
    QApplication::processEvents();
    const QSize tamano = v.size();
    const auto antes = Lugares(&v, nullptr, false);
    // Each count starts from a cleared grid, then marks numbers 1..marcados by clicking their
    // labels.
    for (int marcados : {1, 9, 45, 90}) {
        SCOPED_TRACE(marcados);
        Pulsar(Control<QToolButton>(&v, "imgININumeros"));
        for (int n = 0; n < marcados; ++n) Pulsar(v.findChild<QLabel*>(QStringLiteral("lblNumero%1").arg(n)));
        QApplication::processEvents();
        EXPECT_EQ(Control<QLabel>(&v, "lblTipoCombinacion")->text(), QString::number(marcados));
        EXPECT_EQ(v.size(), tamano);
        EXPECT_EQ(MovidosVisiblesEnAmbos(antes, Lugares(&v, nullptr, false)), "");
        EXPECT_EQ(Cortados(&v), "");
    }
    EXPECT_EQ(Control<QLabel>(&v, "lblApuestasIniciales")->text(), QStringLiteral("273.897.571.557.780"));
}

TEST_F(Herramientas, GeneratesFiftyDistinctBetsFromTenNumbersAndRefusesThreeHundred)
{
    frmGeneradorApuestasNumeros v(6, 49, QStringLiteral("Spanish"));
    // A fixed seed makes the random choice repeatable.
    v.FijarSemilla(27);
    v.show();
    auto* generar = Control<QPushButton>(&v, "cmdGenerar");
    Pulsar(generar);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: Hay menos números marcados")));
    const int elegidos[] = {2, 5, 9, 14, 20, 27, 33, 38, 44, 49};
    // Numbers are 1-based and labels 0-based, hence n - 1.
    for (int n : elegidos) Pulsar(v.findChild<QLabel*>(QStringLiteral("lblNumero%1").arg(n - 1)));
    ASSERT_EQ(v.ContarSeleccionados(), 10);

    auto* cuantas = Control<QLineEdit>(&v, "txtApuestas");
    cuantas->setText(QStringLiteral("300"));
    const int dialogos = ServicioDialogos::DialogosMostrados();
    Pulsar(generar);
    // 300 is more than the C(10,6) = 210 distinct bets, so it is refused before any save dialog
    // appears.
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: Los números marcados no permiten tantas apuestas distintas (210)"));
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), dialogos);
    cuantas->setText(QStringLiteral("0"));
    Pulsar(generar);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: El número de apuestas")));

    cuantas->setText(QStringLiteral("50"));
    const QString ruta = carpeta.filePath(QStringLiteral("generadas.txt"));
    pruebas::GuardarComo(ruta);
    Pulsar(generar);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("Apuestas generadas: 50"));
    EXPECT_TRUE(generar->isEnabled());
    int32_t n = 0;
    const auto todo = Importar(ruta, 6, &n);
    ASSERT_EQ(n, 50);
    std::set<std::vector<uint8_t>> distintas;
    for (int i = 0; i < 50; ++i) {
        std::vector<uint8_t> b(todo.begin() + i * 6, todo.begin() + i * 6 + 6);
        // Every generated number must be one of the ten marked, and all 50 bets must differ.
        for (uint8_t x : b) EXPECT_NE(std::find(std::begin(elegidos), std::end(elegidos), x), std::end(elegidos));
        distintas.insert(b);
    }
    EXPECT_EQ(distintas.size(), 50u);
}

TEST_F(Herramientas, GeneratedBetsGetTheTxtExtensionLikeEveryBetFileSave)
{
    frmGeneradorApuestasNumeros v(6, 49, QStringLiteral("Spanish"));
    v.FijarSemilla(5);
    v.show();
    Pulsar(Control<QToolButton>(&v, "imgALLNumeros"));
    Control<QLineEdit>(&v, "txtApuestas")->setText(QStringLiteral("3"));
    struct Caso {
        const char* elegido;
        const char* escrito;
    };
    // No extension gets .txt and .dat becomes .txt. .txt stays as it is. "mis.apuestas" keeps its
    // name with .txt added.
    const Caso casos[] = {{"gen150", "gen150.txt"}, {"gen.dat", "gen.txt"}, {"b.txt", "b.txt"}, {"mis.apuestas", "mis.apuestas.txt"}};
    for (const Caso& c : casos) {
        pruebas::GuardarComo(carpeta.filePath(QString::fromLatin1(c.elegido)));
        Pulsar(Control<QPushButton>(&v, "cmdGenerar"));
        int32_t n = 0;
        Importar(carpeta.filePath(QString::fromLatin1(c.escrito)), 6, &n);
        EXPECT_EQ(n, 3) << c.elegido;
        // When the name changed, no file is written under the name first chosen.
        if (QString::fromLatin1(c.elegido) != QString::fromLatin1(c.escrito)) {
            EXPECT_FALSE(QFile::exists(carpeta.filePath(QString::fromLatin1(c.elegido)))) << c.elegido;
        }
    }
    // A name the rule made that is already there is replaced only after asking.
    const QByteArray antes = "01 02 03 04 05 06\r\n";
    // gen150.txt already exists, so choosing "gen150" leads to a name already taken. The window
    // asks, and No keeps the old bytes.
    Fichero("gen150.txt", antes);
    ServicioDialogos::FijarSiguienteFichero(carpeta.filePath(QStringLiteral("gen150")));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    Pulsar(Control<QPushButton>(&v, "cmdGenerar"));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(QStringLiteral("desea reemplazarlo")));
    QFile f(carpeta.filePath(QStringLiteral("gen150.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(Herramientas, TheMainWindowOpensBoth)
{
    frmPrincipal principal(estado);
    ConectarHerramientas(principal);
    ASSERT_TRUE(principal.menuFraccionador->isEnabled());
    bool visto = false;
    // The menu call blocks while the fractioner is modal. This callback runs inside that window,
    // confirms its type and closes it so trigger() returns.
    QTimer::singleShot(0, [&visto] {
        auto* ventana = dynamic_cast<frmFraccionador*>(QApplication::activeModalWidget());
        ASSERT_NE(ventana, nullptr);
        visto = true;
        ventana->cmdVolver_Click();
    });
    principal.menuFraccionador->trigger();
    EXPECT_TRUE(visto);

    auto* g = principal.findChild<QPushButton*>(QStringLiteral("cmdGeneradorApuestas"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->isEnabled());
    visto = false;
    // The same pattern for the generator, opened from the main window's button.
    QTimer::singleShot(0, [&visto] {
        auto* ventana = dynamic_cast<frmGeneradorApuestasNumeros*>(QApplication::activeModalWidget());
        ASSERT_NE(ventana, nullptr);
        visto = true;
        ventana->cmdVolver_Click();
    });
    g->click();
    EXPECT_TRUE(visto);
    // The generator's menu entry is enabled as well, giving it a second opener.
    ASSERT_TRUE(principal.menuGeneradorApuestasNumeros->isEnabled());
}
