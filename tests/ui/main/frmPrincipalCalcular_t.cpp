// Calcular, the bet import as the base and the bet writer through the main
// window's real widgets: counters, messages, the stop image, the lock of the
// window, and files that read back into the same bets.
#include "core/AgruparDigitos.h"
#include "calculo/Calculo.h"
#include "core/Combinatoria.h"
#include "core/Comprobador.h"
#include "core/LiberarMemoria.h"
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "io/ImportarFicheroApuestas.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <QFileInfo>
#include <gtest/gtest.h>

#include "ApoyoPruebas.h"
#include "GuardarComo.h"
#include "GuardadoCortado.h"
#include "PulsacionFinal.h"
#include "SinCarpetaEscribible.h"
#include "PruebaPrincipal.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace zephalin;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class VentanaCalcular : public PruebaPrincipal {
protected:
    QString Texto(const QString& nombre) { return Control<QLineEdit>(nombre)->text(); }
    void Calcular() { Pulsar(QStringLiteral("imgCalcular")); }
    std::set<int> Seleccionados()
    {
        std::set<int> s;
        for (int n = 1; n <= 90; ++n)
            if (ventana_->NumeroSeleccionado(n)) s.insert(n);
        return s;
    }
    QString Fichero(const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = carpeta_.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    void BaseDesdeFichero()
    {
        Control<QRadioButton>(QStringLiteral("optBase1"))->click();
        ASSERT_TRUE(Control<QRadioButton>(QStringLiteral("optBase1"))->isChecked());
    }
};

} // namespace

TEST_F(VentanaCalcular, TenNumbersGiveEveryCombination)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40, 44, 49});
    Calcular();
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("210"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("210"));
    ASSERT_EQ(estado_->Apuestas.Filas(), 210u);
    EXPECT_EQ(std::vector<int>(estado_->Apuestas.Fila(1).begin(), estado_->Apuestas.Fila(1).end()),
              (std::vector<int>{3, 7, 11, 15, 20, 22}));
    EXPECT_EQ(std::vector<int>(estado_->Apuestas.Fila(210).begin(), estado_->Apuestas.Fila(210).end()),
              (std::vector<int>{20, 22, 31, 40, 44, 49}));
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picVentanaEspera"))->isHidden());
}

TEST_F(VentanaCalcular, FewerThanKNumbersIsRefused)
{
    Seleccionar({1, 2, 3});
    Calcular();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("AVISO : DEBE SELECCIONAR MINIMO 6 NUMEROS"));
    EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Warning);
}

TEST_F(VentanaCalcular, StopGivesZeroKeepsTheResultAndUnlocks)
{
    Seleccionar({1, 2, 3, 4, 5, 6, 7});
    Calcular();
    ASSERT_EQ(estado_->Apuestas.Filas(), 7u);
    const MatrizApuestas anterior = estado_->Apuestas;

    ventana_->SeleccionarTodos();
    ASSERT_EQ(Seleccionados().size(), 49u);
    bool cierreRechazado = false;
    bool visibleEnMarcha = false;
    QTimer::singleShot(0, ventana_.get(), [&] {
        visibleEnMarcha = Control<QFrame>(QStringLiteral("picVentanaEspera"))->isVisible();
        cierreRechazado = !ventana_->close();
        Pulsar(QStringLiteral("cmdDETENER"));
    });
    Calcular();
    EXPECT_TRUE(visibleEnMarcha);
    EXPECT_TRUE(cierreRechazado);
    EXPECT_TRUE(ventana_->isVisible());
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
    EXPECT_EQ(estado_->Apuestas, anterior);
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picVentanaEspera"))->isHidden());
}

TEST_F(VentanaCalcular, ImportedBetFileBecomesTheBase)
{
    BaseDesdeFichero();
    const QString ruta = Fichero(QStringLiteral("tres.txt"), "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n10 20 30 40 45 49\r\n");
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Seleccionados(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 40, 45, 49}));
    EXPECT_EQ(estado_->TotalNumerosBase, 13);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("3"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("3"));
    EXPECT_EQ(Control<QLabel>(QStringLiteral("lblTipoCombinacion"))->text(), QStringLiteral("13"));
    EXPECT_EQ(Texto(QStringLiteral("txtFicheroASCII")), QStringLiteral("tres.txt"));
    EXPECT_FALSE(Control<QComboBox>(QStringLiteral("cboK"))->isEnabled());
    ASSERT_EQ(estado_->Apuestas.Filas(), 3u);
    EXPECT_EQ(estado_->Apuestas(3, 6), 49);
    EXPECT_EQ(ventana_->Ocupado, FALSO);

    Calcular();
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("3"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("3"));
    EXPECT_EQ(estado_->Apuestas(2, 6), 7);
    EXPECT_FALSE(Control<QComboBox>(QStringLiteral("cboK"))->isEnabled());
}

// The end of a long import through the window (the copy of the bets, the
// count of their extras, the release of the file's bytes and of the arrays
// the import replaces) goes a stretch at a time, as the reading does, so the
// window keeps repainting to the end of a file of a hundred million bets.
// Judged by the work counted between two yields of the window's host: no
// more than two stretches of it (2 MB), and all of it counted.
TEST_F(VentanaCalcular, TheEndOfAHugeImportKeepsYielding)
{
    BaseDesdeFichero();
    Control<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(true);
    constexpr int64_t N = 1'500'000;
    QByteArray texto;
    for (int64_t b = 0; b < N; ++b) {
        const int64_t x = 1 + b % 40;
        texto += QByteArray::number(x) + ' ' + QByteArray::number(x + 1) + " 44 45 46 47 3\r\n";
    }
    const QString ruta = Fichero(QStringLiteral("grande.txt"), texto);
    // A first import leaves arrays as large for the second to replace.
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    ASSERT_EQ(estado_->NumApuestasImportadas, N);

    std::vector<int64_t> trabajo{TrabajoHecho()};
    AnfitrionVentana::FijarObservadorCesiones([&trabajo] { trabajo.push_back(TrabajoHecho()); });
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    AnfitrionVentana::FijarObservadorCesiones({});
    trabajo.push_back(TrabajoHecho());

    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ASSERT_EQ(estado_->NumApuestasImportadas, N);
    ASSERT_EQ(estado_->Apuestas.Filas(), static_cast<std::size_t>(N));
    EXPECT_EQ(estado_->Apuestas(N, 1), 40);
    EXPECT_EQ(estado_->ApuestasImportadas(N, 6), 47);
    EXPECT_EQ(estado_->Reintegros[N], 3);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), AgruparDigitos(N));
    int64_t mayor = 0;
    for (std::size_t i = 1; i < trabajo.size(); ++i) mayor = std::max(mayor, trabajo[i] - trabajo[i - 1]);
    EXPECT_LE(mayor, int64_t{2} << 20);
    // The file read and scanned twice (the bets and their extras are
    // written once, as they are read), the bets copied and their extras
    // counted; the file's bytes and the bets replaced given back (at an
    // eighth of a byte read), but for the part pages at their ends; the
    // extras replaced are under a stretch of giving back.
    const int64_t S = texto.size();
    const int64_t liberados = S + 2 * 6 * N - 6 * 4096;
    EXPECT_GE(trabajo.back() - trabajo.front(), 3 * S + 7 * N + liberados / LIBERADOS_POR_BYTE_LEIDO);
}

// A file imported over a system on screen, as the player sees it at every
// turn of the window's host (whether it repaints then or not). The counters
// belong to one system at a time: the one on screen before (the box of the
// initial bets showing the import's progress) or the new one whole, the
// file's name, the numbers, the extras and every counter changed together.
// And something on screen moves at least every megabyte and a quarter of
// the import's work (bytes read, copied, counted, given back) from the click
// to the end, the last phases included: the file's bytes given back, the
// copy of the bets, the count of their extras and the old arrays given back.
// An import offers no stop: none shows, and the stop a Calcular left set
// does not cut it short.
TEST_F(VentanaCalcular, AnImportOverASystemMovesToTheEndAndShowsOneSystemAtATime)
{
    BaseDesdeFichero();
    Control<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(true);
    // Bet b of a file: x, x + 1 and 44..47 with x = 1 + b % primeros; every
    // bet with the same extra.
    const auto fichero = [&](const QString& nombre, int64_t apuestas, int primeros, int extra) {
        QByteArray texto;
        for (int64_t b = 0; b < apuestas; ++b) {
            const int64_t x = 1 + b % primeros;
            texto += QByteArray::number(x) + ' ' + QByteArray::number(x + 1) + " 44 45 46 47 "
                     + QByteArray::number(extra) + "\r\n";
        }
        return Fichero(nombre, texto);
    };
    struct Pantalla {
        QStringList textos; // the file's name and the counters
        std::set<int> numeros;
        std::set<int> extras;
        bool operator==(const Pantalla&) const = default;
    };
    const auto pantalla = [this] {
        Pantalla p;
        for (const char* nombre : {"txtFicheroASCII", "txtApuestasIniciales", "txtApuestasCondicionadas",
                                   "txtApuestasReducidas"})
            p.textos << Texto(QString::fromLatin1(nombre));
        p.textos << Control<QLabel>(QStringLiteral("lblTipoCombinacion"))->text();
        p.numeros = Seleccionados();
        for (int x = 0; x < 10; ++x)
            if (ventana_->EstrellaSeleccionada(x)) p.extras.insert(x);
        return p;
    };
    ServicioDialogos::FijarSiguienteFichero(fichero(QStringLiteral("viejo.txt"), 1'000'000, 40, 3));
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    ASSERT_EQ(estado_->NumApuestasImportadas, 1'000'000);
    const Pantalla vieja = pantalla();
    constexpr int64_t N = 1'500'000;
    const QString ruta = fichero(QStringLiteral("nuevo.txt"), N, 30, 5);
    std::set<int> numerosNuevos{44, 45, 46, 47};
    for (int x = 1; x <= 31; ++x) numerosNuevos.insert(x);
    const Pantalla nueva{{QStringLiteral("nuevo.txt"), AgruparDigitos(N), AgruparDigitos(N), QStringLiteral("0"),
                          QStringLiteral("35")},
                         numerosNuevos,
                         {5}};
    ASSERT_NE(vieja.textos, nueva.textos);

    Pantalla ultima = vieja;
    std::vector<int64_t> movimientos{TrabajoHecho()};
    int mezcladas = 0, conParada = 0;
    QString primeraMezcla;
    estado_->CalculoDetenido = VERDADERO;
    AnfitrionVentana::FijarObservadorCesiones([&] {
        if (Control<QFrame>(QStringLiteral("picDetener"))->isVisible()) ++conParada;
        const Pantalla p = pantalla();
        Pantalla sinProgreso = p;
        sinProgreso.textos[1] = vieja.textos[1];
        if (!(p == nueva) && !(sinProgreso == vieja) && ++mezcladas == 1) primeraMezcla = p.textos.join(QStringLiteral(" | "));
        if (!(p == ultima)) movimientos.push_back(TrabajoHecho());
        ultima = p;
    });
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    AnfitrionVentana::FijarObservadorCesiones({});
    movimientos.push_back(TrabajoHecho());

    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ASSERT_EQ(estado_->NumApuestasImportadas, N);
    EXPECT_EQ(pantalla(), nueva);
    EXPECT_EQ(mezcladas, 0) << "first seen: " << primeraMezcla.toStdString();
    EXPECT_EQ(conParada, 0);
    ASSERT_GT(movimientos.size(), 20u);
    int64_t mayor = 0;
    for (std::size_t i = 1; i < movimientos.size(); ++i) mayor = std::max(mayor, movimientos[i] - movimientos[i - 1]);
    EXPECT_LE(mayor, (int64_t{5} << 20) / 4);
}

TEST_F(VentanaCalcular, DamagedBetFileNamesTheBetAndImportsNothing)
{
    BaseDesdeFichero();
    const QString ruta = Fichero(QStringLiteral("mal.txt"), "01 02 03 04 05 06\r\n01 02 03 04 05 50\r\n");
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( Apuestas con números fuera del "
                             "intervalo 1-49 (Apuesta 2))\nFichero: ")
                  + ruta + QStringLiteral("\nLa combinación actual no ha cambiado."));
    EXPECT_TRUE(Seleccionados().empty());
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("0"));
    EXPECT_EQ(estado_->NumApuestasImportadas, 0);
    EXPECT_TRUE(estado_->ApuestasImportadas.Vacia());
    EXPECT_FALSE(Control<QComboBox>(QStringLiteral("cboK"))->isEnabled());
}

// What the player sees of the work on screen and what Calcular and the saves
// read of it.
struct TrabajoEnPantalla {
    MatrizApuestas apuestas, importadas;
    int32_t numImportadas = 0;
    std::vector<uint8_t> reintegros, numerosBase;
    std::vector<int32_t> contadorNumeros;
    int16_t totalNumerosBase = 0, combinacionGuardada = 0, tipoK = 0;
    Tabla<int32_t, 17> eliminadas{};
    std::set<int> numeros;
    std::vector<bool> extras;
    QStringList textos; // counters, file box and its tooltip, reduction type
    int tipoReduccion = 0;
    bool guardarReintegros = false, kLibre = false;
    friend bool operator==(const TrabajoEnPantalla&, const TrabajoEnPantalla&) = default;
};

// A failed import leaves the reduced system on screen as it was: its bets,
// the imported set, the numbers and extras, the three counters, the file box,
// the guarantee; the message names the file that could not be read.
TEST_F(VentanaCalcular, FailedImportKeepsTheReducedSystemOnScreen)
{
    const auto trabajo = [this] {
        TrabajoEnPantalla t;
        t.apuestas = estado_->Apuestas;
        t.importadas = estado_->ApuestasImportadas;
        t.numImportadas = estado_->NumApuestasImportadas;
        t.reintegros = estado_->Reintegros;
        t.numerosBase = estado_->NumerosBase;
        t.contadorNumeros = estado_->ContadorNumeros;
        t.totalNumerosBase = estado_->TotalNumerosBase;
        t.combinacionGuardada = estado_->CombinacionGuardada;
        t.tipoK = estado_->TipoK;
        t.eliminadas = estado_->EliminadasPorFiltro;
        t.numeros = Seleccionados();
        for (int e = 0; e < 20; ++e) t.extras.push_back(ventana_->EstrellaSeleccionada(e));
        for (const char* caja : {"txtApuestasIniciales", "txtApuestasCondicionadas", "txtApuestasReducidas", "txtFicheroASCII"})
            t.textos << Texto(QString::fromLatin1(caja));
        t.textos << Control<QLineEdit>(QStringLiteral("txtFicheroASCII"))->toolTip()
                 << Control<QLabel>(QStringLiteral("lblTipoCombinacion"))->text()
                 << Control<QLabel>(QStringLiteral("lblTipoReduccion"))->text();
        t.tipoReduccion = Control<QComboBox>(QStringLiteral("cboT"))->currentIndex();
        t.guardarReintegros = Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked();
        t.kLibre = Control<QComboBox>(QStringLiteral("cboK"))->isEnabled();
        return t;
    };

    BaseDesdeFichero();
    Control<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(true);
    const std::vector<int> numeros{2, 5, 9, 14, 18, 23, 27, 33, 41};
    QByteArray todas;
    MatrizApuestas posiciones;
    GenerarCombinaciones(posiciones, 9, 6);
    for (std::size_t f = 1; f <= posiciones.Filas(); ++f) {
        for (int c = 1; c <= 6; ++c) todas += QByteArray::number(numeros[posiciones(f, c) - 1]) + ' ';
        todas += "3\r\n";
    }
    const QString buena = Fichero(QStringLiteral("sistema.txt"), todas);
    ServicioDialogos::FijarSiguienteFichero(buena);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    ASSERT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("84"));
    Elegir(QStringLiteral("cboT"), QStringLiteral("5 (n-1)"));
    estado_->Reduccion.ActivarCiclos = 0;
    Calcular();
    ASSERT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ASSERT_GT(ventana_->ApuestasReducidas(), 0);
    ASSERT_LT(ventana_->ApuestasReducidas(), 84);
    const TrabajoEnPantalla antes = trabajo();

    QTemporaryDir otra;
    const QString carpetaComoFichero = otra.filePath(QStringLiteral("carpeta.txt"));
    ASSERT_TRUE(QDir().mkdir(carpetaComoFichero));
    const struct {
        const char* caso;
        QString ruta;
        int filtro; // 1 the bet files, 3 the ASD(json) files (the dialog keeps the last one chosen)
    } casos[] = {
        {"a damaged ASD(json) file", Fichero(QStringLiteral("mal.json"), R"({"formato":"ZEPHALIN-ASD","version":1,"K":6)"), 3},
        {"a number out of range", Fichero(QStringLiteral("mal.txt"), "01 02 03 04 05 06 3\r\n01 02 03 04 05 50 3\r\n"), 1},
        {"an empty file", Fichero(QStringLiteral("vacio.txt"), ""), 1},
        {"no bet in it", Fichero(QStringLiteral("texto.txt"), "hola\r\n"), 1},
        {"a file that is not there", otra.filePath(QStringLiteral("no_existe.txt")), 1},
        {"a folder", carpetaComoFichero, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ServicioMensajes::Limpiar();
        ServicioDialogos::FijarSiguienteFichero(c.ruta);
        ServicioDialogos::FijarSiguienteIndiceFiltro(c.filtro);
        Pulsar(QStringLiteral("cmdDesdeFichero"));
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(c.ruta)) << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_TRUE(trabajo() == antes);
        EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), antes.textos[2]);
        EXPECT_EQ(Seleccionados(), antes.numeros);
        EXPECT_EQ(Texto(QStringLiteral("txtFicheroASCII")), QStringLiteral("sistema.txt"));
        EXPECT_EQ(ventana_->Ocupado, FALSO);
        EXPECT_FALSE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled()); // a base from a file keeps its grid locked
    }

    // The work kept is the work: Calcular reduces the same imported set again.
    ServicioMensajes::Limpiar();
    Calcular();
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("84"));
}

TEST_F(VentanaCalcular, ExtrasOfTheImportedFileAreSelected)
{
    BaseDesdeFichero();
    Control<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(true);
    const QString ruta = Fichero(QStringLiteral("extras.txt"), "01 02 03 04 05 06 1\r\n01 02 03 04 05 07 1\r\n10 20 30 40 45 49 5\r\n");
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    EXPECT_TRUE(ventana_->EstrellaSeleccionada(1));
    EXPECT_TRUE(ventana_->EstrellaSeleccionada(5));
    EXPECT_FALSE(ventana_->EstrellaSeleccionada(0));
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("AVISO: LA COMBINACION IMPORTADA TIENE MAS DE 1 REINTEGRO")));
}

TEST_F(VentanaCalcular, SavedBetsImportBackAsTheSameBets)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40, 44, 49});
    Calcular();
    ASSERT_EQ(estado_->Apuestas.Filas(), 210u);
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(true);
    Pulsar(QStringLiteral("lblEstrella4"));
    ServicioMensajes::Limpiar();
    const QString ruta = carpeta_.filePath(QStringLiteral("apuestas.txt"));
    pruebas::GuardarComo(ruta);
    Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();

    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    std::vector<uint8_t> extras;
    const auto r = ImportarFicheroApuestas(ruta, leidas, contador, &extras, 6, 49, true, 1);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    ASSERT_EQ(r.apuestas, 210);
    for (std::size_t f = 1; f <= 210; ++f) {
        for (int c = 1; c <= 6; ++c) ASSERT_EQ(leidas(f, c), estado_->Apuestas(f, c));
        ASSERT_EQ(extras[f], estado_->Reintegros[f]);
    }
}

// Saving a huge result shows the busy panel with its bar and stop image, and
// keeps the window's close refused; a stop writes nothing: the old file stays
// byte for byte, no partial file is left beside it, no message is shown, and
// "Ver en el Bloc de Notas" opens no editor.
TEST_F(VentanaCalcular, StoppedSaveOfAHugeResultLeavesTheOldFile)
{
    ventana_->SeleccionarTodos(); // 49 numbers: 13,983,816 bets
    Calcular();
    ASSERT_EQ(estado_->Apuestas.Filas(), 13983816u);
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("viejo.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01 02 03 04 05 06\r\n");
    }
    ServicioMensajes::Limpiar();
    pruebas::GuardarComo(ruta);
    bool panel = false, cierreRechazado = false;
    QString titulo;
    QTimer::singleShot(0, ventana_.get(), [&] {
        panel = Control<QFrame>(QStringLiteral("picVentanaEspera"))->isVisible()
                && Control<QFrame>(QStringLiteral("picFondoProgressBar"))->isVisible()
                && Control<QWidget>(QStringLiteral("cmdDETENER"))->isVisible();
        titulo = Control<QLabel>(QStringLiteral("lbltituloProgress"))->text();
        cierreRechazado = !ventana_->close();
        Pulsar(QStringLiteral("cmdDETENER"));
    });
    Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
    EXPECT_TRUE(panel);
    EXPECT_EQ(titulo, QStringLiteral("Guardando por favor espere ..."));
    EXPECT_TRUE(cierreRechazado);
    EXPECT_TRUE(ventana_->isVisible());
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("viejo.txt")});
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("01 02 03 04 05 06\r\n"));
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picVentanaEspera"))->isHidden());
    EXPECT_TRUE(Control<QAction>(QStringLiteral("menuGuardarASCII"))->isEnabled());
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());

    const QUrl antes = ServicioEscritorio::UltimaPeticion();
    QTimer::singleShot(0, ventana_.get(), [&] { Pulsar(QStringLiteral("cmdDETENER")); });
    ventana_->GuardarApuestas(2);
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion(), antes);
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
}

// A disk that takes all but the last bytes of a bet file, saved from the
// disk icon or from "Guardar modo ASCII": the player is told, with the
// file's name, and his old file stays.
TEST_F(VentanaCalcular, ABetFileSaveCutAtItsLastBytesSaysSoAndKeepsTheOldFile)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40, 44, 49});
    Calcular();
    ASSERT_EQ(estado_->Apuestas.Filas(), 210u);
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    const std::function<void()> guardados[] = {
        [this] { Pulsar(QStringLiteral("imgGuardarReduccion")); },
        [this] { Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger(); },
    };
    for (const auto& guardar : guardados) {
        pruebas::ComprobarGuardadoCortado(QStringLiteral("apuestas.txt"), QStringLiteral("ERROR"), [&](const QString& c) {
            ServicioMensajes::Limpiar();
            pruebas::GuardarComo(c + QStringLiteral("/apuestas.txt"));
            guardar();
            return ServicioMensajes::UltimoTexto();
        });
        EXPECT_EQ(ventana_->Ocupado, FALSO);
    }
}

TEST_F(VentanaCalcular, SavingWithExtrasAndNoneSelectedIsRefused)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31});
    Calcular();
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(true);
    ServicioMensajes::Limpiar();
    Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);
}

TEST_F(VentanaCalcular, NoBetsToSaveIsRefused)
{
    Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay apuestas generadas"));
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);
}

TEST_F(VentanaCalcular, GenerateToDiskWritesTheSurvivors)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40});
    Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
    ServicioMensajes::Limpiar();
    const QString ruta = carpeta_.filePath(QStringLiteral("disco.txt"));
    pruebas::GuardarComo(ruta);
    Calcular();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("FICHERO GENERADO: "))) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("28"));
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    const auto r = ImportarFicheroApuestas(ruta, leidas, contador, nullptr, 6, 49, true, 0);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.apuestas, 28);
    EXPECT_EQ(leidas(1, 1), 3);
    EXPECT_EQ(leidas(28, 6), 40);
    EXPECT_EQ(ventana_->Ocupado, FALSO);
}

// Generate-to-disk whose disk refuses the file's last bytes ends in an error
// that names the file, never in "FICHERO GENERADO" over a cut file; the old
// file stays.
TEST_F(VentanaCalcular, GenerateToDiskCutAtItsLastBytesIsAnErrorNamingTheFile)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40, 44, 49});
    Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
    const auto g = pruebas::ComprobarGuardadoCortado(QStringLiteral("disco.txt"), QStringLiteral("ERROR"), [this](const QString& c) {
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + QStringLiteral("/disco.txt"));
        Calcular();
        EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
        return ServicioMensajes::UltimoTexto();
    });
    EXPECT_TRUE(g.textoBien.startsWith(QStringLiteral("FICHERO GENERADO: "))) << g.textoBien.toStdString();
    EXPECT_FALSE(g.textoMal.contains(QStringLiteral("FICHERO GENERADO"))) << g.textoMal.toStdString();
    EXPECT_EQ(ventana_->Ocupado, FALSO);
}

// Cancelling the file dialog of the generate-to-disk run changes nothing.
TEST_F(VentanaCalcular, CancelledGenerateToDiskLeavesTheCounters)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40});
    Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
    Control<QLineEdit>(QStringLiteral("txtApuestasCondicionadas"))->setText(QStringLiteral("28"));
    Control<QLineEdit>(QStringLiteral("txtApuestasReducidas"))->setText(QStringLiteral("0"));
    Control<QLineEdit>(QStringLiteral("txtApuestasCondicionadas"))->setText(QStringLiteral("12"));
    ServicioMensajes::Limpiar();
    ServicioDialogos::FijarSiguienteFichero(QString());
    Calcular();
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 1);
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("12"));
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picVentanaEspera"))->isHidden());
}

// "Ver Apuestas" with no application for text files says so and names the file written.
TEST_F(VentanaCalcular, ViewingBetsWithoutATextEditorNamesTheFile)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40});
    Calcular();
    ServicioMensajes::Limpiar();
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    ServicioEscritorio::SimularSinAplicacion(true);
    ventana_->GuardarApuestas(2);
    ServicioEscritorio::SimularSinAplicacion(false);
    const QString texto = ServicioMensajes::UltimoTexto();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("AVISO: No hay ninguna aplicación para abrir ficheros de texto."))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("ZEPHALIN_APUESTAS.txt"))) << texto.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ServicioEscritorio::UltimaPeticion().toLocalFile()));
}

TEST_F(VentanaCalcular, ReductionGivesACoveringSystem)
{
    const std::vector<int> numeros{2, 5, 9, 14, 18, 23, 27, 33, 41};
    for (int x : numeros) Pulsar(QStringLiteral("lblNumero%1").arg(x - 1));
    Elegir(QStringLiteral("cboT"), QStringLiteral("5 (n-1)"));
    ASSERT_EQ(estado_->Reduccion.TipoReduccion, 1);
    estado_->Reduccion.ActivarCiclos = 0; // one cycle: cycles otherwise run until Stop
    Calcular();
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("84"));
    const auto reducidas = static_cast<std::size_t>(ventana_->ApuestasReducidas());
    ASSERT_GT(reducidas, 0u);
    ASSERT_LT(reducidas, 84u);
    MatrizApuestas sistema(reducidas, 6);
    for (std::size_t f = 1; f <= reducidas; ++f)
        for (int c = 1; c <= 6; ++c) sistema(f, c) = estado_->Apuestas(f, c);
    MatrizApuestas posiciones, objetivos;
    GenerarCombinaciones(posiciones, 9, 6);
    objetivos.Redimensionar(posiciones.Filas(), 6);
    for (std::size_t f = 1; f <= posiciones.Filas(); ++f)
        for (int c = 1; c <= 6; ++c) objetivos(f, c) = static_cast<uint8_t>(numeros[posiciones(f, c) - 1]);
    EXPECT_EQ(ContarObjetivosSinCubrir(sistema, objetivos, 5), 0);
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
}

TEST_F(VentanaCalcular, AutomaticSaveAfterANormalRunOnly)
{
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    Control<QCheckBox>(QStringLiteral("chkGuardarAutomaticamente"))->setChecked(true);
    Seleccionar({1, 2, 3, 4, 5, 6, 7});
    const QString ruta = carpeta_.filePath(QStringLiteral("auto.txt"));
    pruebas::GuardarComo(ruta);
    Calcular();
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 1);
    EXPECT_TRUE(QFile::exists(ruta));

    // A stopped run saves nothing.
    ventana_->SeleccionarTodos();
    QTimer::singleShot(0, ventana_.get(), [&] { Pulsar(QStringLiteral("cmdDETENER")); });
    Calcular();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("0"));
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 1);
}

TEST_F(VentanaCalcular, BetsShownInTheTextEditor)
{
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    Seleccionar({1, 2, 3, 4, 5, 6, 9});
    Calcular();
    ventana_->GuardarApuestas(2);
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    const QString ruta = RutaEnCarpetaPrograma(QStringLiteral("ZEPHALIN_APUESTAS.txt"));
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion(), QUrl::fromLocalFile(ruta));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("010203040506\r\n010203040509\r\n"));
}

TEST_F(VentanaCalcular, CancelledImportChangesNothing)
{
    BaseDesdeFichero();
    const QString ruta = Fichero(QStringLiteral("uno.txt"), "01 02 03 04 05 06\r\n");
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    ASSERT_EQ(estado_->NumApuestasImportadas, 1);
    ServicioDialogos::FijarSiguienteFichero(QString());
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    EXPECT_EQ(estado_->NumApuestasImportadas, 1);
    EXPECT_EQ(Seleccionados(), (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasIniciales")), QStringLiteral("1"));
}

TEST_F(VentanaCalcular, A49Numbers9PerBetRunIsRefusedWithItsCount)
{
    if (MemoriaDisponibleSistema() >= MemoriaCalculo(2'054'455'634, 9, false, false))
        GTEST_SKIP() << "this machine could hold the whole run";
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
    Elegir(QStringLiteral("cboV"), QStringLiteral("49"));
    Elegir(QStringLiteral("cboK"), QStringLiteral("9"));
    ventana_->SeleccionarTodos();
    ServicioMensajes::Limpiar();
    Calcular();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(
        QStringLiteral("ERROR: NO HAY MEMORIA SUFICIENTE PARA CALCULAR 2.054.455.634 APUESTAS")))
        << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Critical);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picVentanaEspera"))->isHidden());
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
}

TEST_F(VentanaCalcular, StoppedGenerationToDiskLeavesWholeLinesAndSaysSo)
{
    ventana_->SeleccionarTodos(); // 49 numbers: 13,983,816 bets, far more than one block
    Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
    ServicioMensajes::Limpiar();
    const QString ruta = carpeta_.filePath(QStringLiteral("parcial.txt"));
    pruebas::GuardarComo(ruta);
    QTimer::singleShot(0, ventana_.get(), [&] { Pulsar(QStringLiteral("cmdDETENER")); });
    Calcular();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("AVISO: GENERACION DETENIDA")))
        << ServicioMensajes::UltimoTexto().toStdString();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    EXPECT_TRUE(contenido.isEmpty() || contenido.endsWith("\r\n"));
    const qint64 escritas = contenido.count('\n');
    EXPECT_LT(escritas, 13983816);
    EXPECT_EQ(escritas % FILAS_BLOQUE_DISCO, 0);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), AgruparDigitos(escritas));
    EXPECT_EQ(ventana_->Ocupado, FALSO);
}

TEST_F(VentanaCalcular, NoSurvivorOrTooManyExactBetsEndWithTheirMessage)
{
    Seleccionar({1, 3, 5, 7, 9, 11, 13}); // seven odd numbers: 7 bets, none with an even number
    estado_->Filtros.FiltroActivo[FILTRO_PARESIMPARES] = 1;
    estado_->Filtros.ParesActivos[3] = 1;
    Calcular();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: Se han generado 0 apuestas después de condicionar, cambie las condiciones"));
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
    EXPECT_EQ(estado_->EliminadasPorFiltro[FILTRO_PARESIMPARES], 7);

    estado_->Filtros.FiltroActivo[FILTRO_PARESIMPARES] = 0;
    estado_->Reduccion.ApuestasExactas = 1;
    estado_->Reduccion.NuApuestas = 7;
    ServicioMensajes::Limpiar();
    Calcular();
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    estado_->Reduccion.NuApuestas = 8;
    Calcular();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(
        QStringLiteral("ERROR: HA ELEGIDO REDUCIR CON NUMERO EXACTO DE APUESTAS Y DICHO NUMERO SUPERA")));
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
}

// The filters that need six numbers up to 49 are switched off by the run
// itself when K is not 6; the count of active filters beside "Filtros" then
// says so at once, as the filter list and the next saved base do.
TEST_F(VentanaCalcular, FiltersSwitchedOffByTheRunLeaveTheActiveCount)
{
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("02: 5/50 + 2/12"));
    Seleccionar({1, 2, 3, 4, 5, 6, 7});
    for (int f : {FILTRO_ALTOSBAJOS, FILTRO_DISTANCIAS, FILTRO_SUMASPORTRIOS}) estado_->Filtros.FiltroActivo[f] = 1;
    Calcular();
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("21"));
    EXPECT_EQ(estado_->Filtros.FiltroActivo[FILTRO_DISTANCIAS], 0);
    EXPECT_EQ(estado_->Filtros.FiltroActivo[FILTRO_SUMASPORTRIOS], 0);
    EXPECT_EQ(Control<QLabel>(QStringLiteral("lblNumeroFiltrosActivados"))->text(), QStringLiteral("(1)"));
}

// ---------------------------------------------------------------- a Stop at the end of a save

namespace {

// How the player's press on the stop image reaches the window.
enum class Pulsacion {
    TrasReemplazar,        // pressed and released once the new file has replaced the old one
    EnColaTrasReemplazar,  // the same, still queued when the window looks at it last
    SoloPulsarAntes,       // pressed while the save runs and held: its release comes after it
};

// What the window showed when the player pressed.
struct Vista {
    bool pulsado = false;
    bool detenerOfrecido = false;
    bool barraCompleta = false;
};

// The panel as the player sees it the moment he presses.
Vista AlPulsar(const frmPrincipal& v)
{
    return {true, v.cmdDETENER->isEnabled(), v.lblProgressBar->width() == v.picFondoProgressBar->width()};
}

} // namespace

// "Detener" pressed as a save ends: a press before the new file replaces the
// old one keeps the old file, whether or not it is released by then; from
// the replace on the bar reads its end and Stop is no longer offered, and a
// press that still reaches the window while the panel shows is told, never
// dropped: the player always finds his old file, or a message that the new
// one was already whole.
TEST_F(VentanaCalcular, AStopAtTheEndOfASaveKeepsTheOldFileOrIsTold)
{
    Seleccionar({2, 5, 9, 13, 17, 21, 26, 30, 33, 38, 41, 44, 46, 48, 49}); // 5,005 bets
    Calcular();
    ASSERT_EQ(estado_->Apuestas.Filas(), 5005u);
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    const QByteArray viejo("01 02 03 04 05 06\r\n");
    auto* detener = Control<QToolButton>(QStringLiteral("cmdDETENER"));
    auto* panel = Control<QFrame>(QStringLiteral("picVentanaEspera"));
    for (const Pulsacion p : {Pulsacion::TrasReemplazar, Pulsacion::EnColaTrasReemplazar, Pulsacion::SoloPulsarAntes}) {
        SCOPED_TRACE(static_cast<int>(p));
        const QString ruta = Fichero(QStringLiteral("apuestas.txt"), viejo);
        Vista vista;
        QTimer reloj; // runs each time the window lets events through
        reloj.setInterval(0);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            if (vista.pulsado || !panel->isVisible()) return;
            const bool reemplazado = QFileInfo(ruta).size() != viejo.size();
            if (reemplazado == (p == Pulsacion::SoloPulsarAntes)) return;
            vista = AlPulsar(*ventana_);
            const QPoint centro = detener->rect().center();
            switch (p) {
            case Pulsacion::TrasReemplazar: QTest::mouseClick(detener, Qt::LeftButton, {}, centro); break;
            case Pulsacion::EnColaTrasReemplazar:
                for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QCoreApplication::postEvent(detener, new QMouseEvent(t, QPointF(centro), detener->mapToGlobal(QPointF(centro)),
                                                                         Qt::LeftButton,
                                                                         t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                         Qt::NoModifier));
                break;
            case Pulsacion::SoloPulsarAntes: QTest::mousePress(detener, Qt::LeftButton, {}, centro); break;
            }
        });
        reloj.start();
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(ruta);
        Pulsar(QStringLiteral("imgGuardarReduccion"));
        reloj.stop();
        if (p == Pulsacion::SoloPulsarAntes) QTest::mouseRelease(detener, Qt::LeftButton);
        QCoreApplication::processEvents(); // whatever was still queued
        ASSERT_TRUE(vista.pulsado);

        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray ahora = f.readAll();
        if (p == Pulsacion::SoloPulsarAntes) {
            EXPECT_EQ(ahora, viejo) << "a press held until after the replace was not taken";
            EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
        } else {
            EXPECT_FALSE(vista.detenerOfrecido) << "Stop was offered after the old file was replaced";
            EXPECT_TRUE(vista.barraCompleta);
            EXPECT_EQ(ahora.size(), 5005 * 14);
            EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1) << "a Stop pressed after the replace was dropped unsaid";
            EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                      QStringLiteral("AVISO: EL FICHERO YA ESTABA GUARDADO COMPLETO CUANDO SE PULSÓ DETENER: ")
                          + QDir::toNativeSeparators(ruta));
        }
        EXPECT_EQ(ventana_->Ocupado, FALSO);
        EXPECT_TRUE(panel->isHidden());
        EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
    }

    // The next long work offers Stop again.
    bool ofrecido = false;
    QTimer::singleShot(0, ventana_.get(), [&] { ofrecido = panel->isVisible() && detener->isEnabled(); });
    pruebas::GuardarComo(carpeta_.filePath(QStringLiteral("otra.txt")));
    Pulsar(QStringLiteral("imgGuardarReduccion"));
    EXPECT_TRUE(ofrecido);
}

// Generate-to-disk: once every bet is written a Stop has nothing left to
// stop. The panel stays while the file replaces the old one, reading its end
// and offering no Stop, and a press then is told with the count written.
TEST_F(VentanaCalcular, AStopAsGenerateToDiskEndsIsTold)
{
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40});
    Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
    const QByteArray viejo("01 02 03 04 05 06\r\n");
    const QString ruta = Fichero(QStringLiteral("disco.txt"), viejo);
    auto* detener = Control<QToolButton>(QStringLiteral("cmdDETENER"));
    auto* panel = Control<QFrame>(QStringLiteral("picVentanaEspera"));
    Vista vista;
    QTimer reloj;
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (vista.pulsado || !panel->isVisible() || QFileInfo(ruta).size() == viejo.size()) return;
        vista = AlPulsar(*ventana_);
        QTest::mouseClick(detener, Qt::LeftButton);
    });
    reloj.start();
    ServicioMensajes::Limpiar();
    pruebas::GuardarComo(ruta);
    Calcular();
    reloj.stop();
    ASSERT_TRUE(vista.pulsado) << "the panel went before the file was saved";
    EXPECT_FALSE(vista.detenerOfrecido);
    EXPECT_TRUE(vista.barraCompleta);
    ASSERT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("AVISO: EL FICHERO YA ESTABA GUARDADO COMPLETO CUANDO SE PULSÓ DETENER: ")
                  + QDir::toNativeSeparators(ruta) + QStringLiteral("\nFICHERO GENERADO: ") + ruta
                  + QStringLiteral(" (28 APUESTAS)"));
    EXPECT_EQ(QFileInfo(ruta).size(), 28 * 14);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("28"));
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(panel->isHidden());
}

// ---------------------------------------------------------------- a disk slow to take the save

namespace {

// The saves of the main window that show the panel.
enum class Guardado { Icono, VerApuestas, GenerarADisco };

} // namespace

// A disk slow to take the last sync of a save (as a disk busy with another
// program's writing or a slow stick can be): it takes the sync only once the
// panel has painted several times meanwhile, which a window held by the
// wait never does, from the disk icon and at the end of generate-to-disk;
// and a Stop pressed during that sync is taken at once, while the disk still
// holds it, and keeps the old file byte for byte, with nothing beside it.
TEST_F(VentanaCalcular, ASlowDiskNeverHoldsTheWindowAndAStopDuringItKeepsTheOldFile)
{
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    const QByteArray viejo("01 02 03 04 05 06\r\n");
    auto* panel = Control<QFrame>(QStringLiteral("picVentanaEspera"));
    for (const Guardado g : {Guardado::GenerarADisco, Guardado::Icono}) {
        SCOPED_TRACE(static_cast<int>(g));
        const bool disco = g == Guardado::GenerarADisco;
        ventana_->LimpiarNumeros();
        Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(disco);
        if (disco) {
            Seleccionar({3, 7, 11, 15, 20, 22, 31, 40}); // 28 bets
            Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
        } else {
            Seleccionar({2, 5, 9, 13, 17, 21, 26, 30, 33, 38, 41, 44, 46, 48, 49}); // 5,005 bets
            Calcular();
            ASSERT_EQ(estado_->Apuestas.Filas(), 5005u);
        }
        const QString ruta = Fichero(QStringLiteral("lento.txt"), viejo);
        pruebas::DiscoLento lento(EsperaDisco::Asentar);
        pruebas::SoltarAlRepintar repintado(panel, lento);
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(ruta);
        if (disco) Calcular();
        else Pulsar(QStringLiteral("imgGuardarReduccion"));
        ASSERT_TRUE(lento.Terminada());
        EXPECT_FALSE(lento.Agotada()) << "the window stood still while the disk took the save: "
                                      << repintado.Pintadas() << " paints";
        EXPECT_EQ(QFileInfo(ruta).size(), (disco ? 28 : 5005) * 14);
        EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), disco ? 1 : 0) << ServicioMensajes::UltimoTexto().toStdString();
    }

    // "Detener" during that sync: the old file stays, and the window does not
    // wait for the disk to end it.
    const QString ruta = Fichero(QStringLiteral("lento.txt"), viejo);
    pruebas::DiscoLento lento(EsperaDisco::Asentar); // held until the test ends
    ServicioMensajes::Limpiar();
    pruebas::GuardarComo(ruta);
    ASSERT_TRUE(pruebas::PulsarDuranteEsperaLenta(Control<QToolButton>(QStringLiteral("cmdDETENER")), lento,
                                                  [this] { Pulsar(QStringLiteral("imgGuardarReduccion")); }));
    EXPECT_FALSE(lento.Terminada()) << "the Stop waited for the disk";
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), viejo);
    EXPECT_EQ(QDir(carpeta_.path()).entryList({QStringLiteral("lento*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("lento.txt")});
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(ventana_->Ocupado, FALSO);
}

// "Detener" pressed as a save ends, sent through the window to the place
// where the player sees it. Held across the replace, it keeps the old file.
// Pressed 0, 5 or 50 ms after the replace, it lands on the finished panel,
// which stays up a moment, and the player is told the file was saved whole:
// never silence, never a click on the control the panel covers. From the
// disk icon, "Ver las apuestas" (which then opens nothing) and at the end of
// generate-to-disk, where Stop is no longer offered once every bet is written.
TEST_F(VentanaCalcular, AStopAsThePanelClosesIsNeverLostNorReachesTheControlBeneath)
{
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    ServicioEscritorio::ModoPrueba(true);
    const QByteArray viejo("01 02 03 04 05 06\r\n");
    auto* detener = Control<QToolButton>(QStringLiteral("cmdDETENER"));
    for (const Guardado g : {Guardado::Icono, Guardado::VerApuestas, Guardado::GenerarADisco}) {
        const bool disco = g == Guardado::GenerarADisco;
        ventana_->LimpiarNumeros();
        Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(disco);
        if (disco) {
            Seleccionar({3, 7, 11, 15, 20, 22, 31, 40}); // 28 bets
        } else {
            Seleccionar({2, 5, 9, 13, 17, 21, 26, 30, 33, 38, 41, 44, 46, 48, 49}); // 5,005 bets
            Calcular();
            ASSERT_EQ(estado_->Apuestas.Filas(), 5005u);
        }
        const int64_t bytes = (disco ? 28 : 5005) * 14;
        for (const int retraso : {0, 5, 50, pruebas::PULSACION_MANTENIDA}) {
            SCOPED_TRACE(testing::Message() << "save " << static_cast<int>(g) << ", press " << retraso);
            const QString ruta = g == Guardado::VerApuestas
                                     ? Fichero(QStringLiteral("ZEPHALIN_APUESTAS.txt"), viejo)
                                     : Fichero(QStringLiteral("apuestas.txt"), viejo);
            if (g == Guardado::VerApuestas) {
                ASSERT_EQ(ruta, RutaEnCarpetaPrograma(QStringLiteral("ZEPHALIN_APUESTAS.txt")));
            }
            ServicioMensajes::Limpiar();
            ServicioEscritorio::Limpiar();
            if (g != Guardado::VerApuestas) pruebas::GuardarComo(ruta);
            const pruebas::Pulsacion p = pruebas::PulsarAlTerminarGuardado(detener, ruta, viejo.size(), retraso, [&] {
                if (disco) Calcular();
                else if (g == Guardado::Icono) Pulsar(QStringLiteral("imgGuardarReduccion"));
                else ventana_->GuardarApuestas(2);
            });
            EXPECT_TRUE(p.hecha) << "the stop was never seen after the replace";
            EXPECT_EQ(p.receptor, detener) << "the press reached "
                                           << (p.receptor ? p.receptor->objectName().toStdString() : std::string("nothing"));
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray ahora = f.readAll();
            const QString aviso = QStringLiteral("AVISO: EL FICHERO YA ESTABA GUARDADO COMPLETO CUANDO SE PULSÓ DETENER: ")
                                  + QDir::toNativeSeparators(ruta);
            if (retraso == pruebas::PULSACION_MANTENIDA && !disco) {
                EXPECT_EQ(ahora, viejo) << "a press held across the replace was not taken";
                EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
            } else {
                EXPECT_EQ(ahora.size(), bytes);
                EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1) << "a Stop pressed after the replace was dropped unsaid";
                EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(aviso)) << ServicioMensajes::UltimoTexto().toStdString();
            }
            EXPECT_TRUE(ServicioEscritorio::Peticiones().isEmpty()) << "the bets were opened against the player's Stop";
            EXPECT_EQ(ventana_->Ocupado, FALSO);
            EXPECT_TRUE(Control<QFrame>(QStringLiteral("picVentanaEspera"))->isHidden());
        }
    }
}

// A disk that fills inside one of the blocks a large bet file is written in
// takes the write in part: the message gives the system's reason for it (a
// file too large here, "No queda espacio en el dispositivo" for a full disk),
// never "Error desconocido". Saved from the disk icon and generated to disk.
TEST_F(VentanaCalcular, ASaveCutInsideABlockGivesTheSystemsReason)
{
    Seleccionar({2, 5, 9, 13, 17, 21, 26, 30, 33, 38, 41, 44, 46, 48, 49}); // 5,005 bets, 70,070 bytes
    Calcular();
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    const QString motivo = QStringLiteral(": ") + qt_error_string(EFBIG);
    const auto g = pruebas::ComprobarGuardadoCortado(
        QStringLiteral("apuestas.txt"), QStringLiteral("ERROR"),
        [this](const QString& c) {
            ServicioMensajes::Limpiar();
            pruebas::GuardarComo(c + QStringLiteral("/apuestas.txt"));
            Pulsar(QStringLiteral("imgGuardarReduccion"));
            return ServicioMensajes::UltimoTexto();
        },
        [](uint64_t tamano) { return tamano / 2; });
    EXPECT_TRUE(g.textoMal.endsWith(motivo)) << g.textoMal.toStdString();

    Control<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
    const auto d = pruebas::ComprobarGuardadoCortado(
        QStringLiteral("disco.txt"), QStringLiteral("ERROR"),
        [this](const QString& c) {
            ServicioMensajes::Limpiar();
            pruebas::GuardarComo(c + QStringLiteral("/disco.txt"));
            Calcular();
            return ServicioMensajes::UltimoTexto();
        },
        [](uint64_t tamano) { return tamano / 2; });
    EXPECT_TRUE(d.textoMal.endsWith(motivo)) << d.textoMal.toStdString();
}

// An old bet file the player may not write, in a folder he may: the refusal
// is one sentence in the player's language that names the file once and
// gives the system's reason, and the old file stays.
TEST_F(VentanaCalcular, AReadOnlyOldFileIsRefusedInOneSentence)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    const QFileDevice::Permissions todos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(carpeta_.path(), todos));
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40, 44, 49});
    Calcular();
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), todos));
    const QByteArray viejo("01 02 03 04 05 06\r\n");
    const QString ruta = dir.filePath(QStringLiteral("apuestas.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(viejo);
    }
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const struct {
        const char* idioma;
        const char* inicio;
        const char* permiso;
    } casos[] = {{"Spanish", "ERROR: No se puede escribir el fichero ", "Permiso denegado"},
                 {"English", "ERROR: Cannot write the file ", "Permission denied"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ASSERT_TRUE(ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QString::fromLatin1(c.idioma)));
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(ruta);
        {
            pruebas::SinPrivilegios jugador;
            if (!jugador.Activo()) GTEST_SKIP() << "no ordinary user to act as";
            Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
        }
        ASSERT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
        const QString texto = ServicioMensajes::UltimoTexto();
        EXPECT_EQ(texto, QString::fromLatin1(c.inicio) + QDir::toNativeSeparators(ruta) + QStringLiteral(": ")
                             + QLatin1String(c.permiso));
        EXPECT_EQ(texto.count(QFileInfo(ruta).fileName()), 1) << texto.toStdString();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), viejo);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("apuestas.txt")});
    }
    ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QStringLiteral("Spanish"));
}

// The reason of a refusal reads in the language the player chose, whatever
// the system's locale: a name longer than the disk takes is refused in
// Spanish words in the Spanish windows and in English ones in the English.
TEST_F(VentanaCalcular, ARefusalsReasonReadsInThePlayersLanguage)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    Seleccionar({3, 7, 11, 15, 20, 22, 31, 40, 44, 49});
    Calcular();
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".txt"));
    const struct {
        const char* idioma;
        const char* mensaje;
    } casos[] = {{"Spanish", "ERROR: No se puede escribir el fichero %1: Nombre de fichero demasiado largo"},
                 {"English", "ERROR: Cannot write the file %1: File name too long"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ASSERT_TRUE(ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QString::fromLatin1(c.idioma)));
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(ruta);
        Control<QAction>(QStringLiteral("menuGuardarASCII"))->trigger();
        ASSERT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromLatin1(c.mensaje).arg(QDir::toNativeSeparators(ruta)));
        EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
    ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QStringLiteral("Spanish"));
}

// A player who may write neither the program's folder nor his home folder:
// "Ver las apuestas" names both places tried, each with its own reason (the
// data folder could not be made), not a file missing from a folder that is
// not there; nothing is written and no editor is asked to open anything.
TEST_F(VentanaCalcular, ViewingBetsWithNowhereToWriteNamesBothPlaces)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    pruebas::SinCarpetaEscribible nada(carpeta_.path());
    ASSERT_TRUE(nada.Valida());
    // Connected as the program connects it.
    ventana_->ConectarAbridor(QStringLiteral("cmdVerenBlocdeNotas"), [this] { ventana_->GuardarApuestas(2); });
    Seleccionar({1, 2, 3, 4, 5, 6, 9});
    Calcular();
    Control<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
    const struct {
        const char* idioma;
        const char* mensaje;
    } casos[] = {
        {"Spanish", "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS\nNo se puede escribir el fichero %1: Permiso denegado; "
                    "no se puede crear la carpeta %2: Permiso denegado"},
        {"English", "ERROR WHILE OPENING THE FILE IN THE TEXT EDITOR\nCannot write the file %1: Permission denied; cannot "
                    "create the folder %2: Permission denied"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ASSERT_TRUE(ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QString::fromLatin1(c.idioma)));
        ServicioMensajes::Limpiar();
        ServicioEscritorio::Limpiar();
        {
            pruebas::SinPrivilegios jugador;
            if (!jugador.Activo()) GTEST_SKIP() << "no ordinary user to act as";
            Pulsar(QStringLiteral("cmdVerenBlocdeNotas"));
        }
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  QString::fromLatin1(c.mensaje)
                      .arg(QDir::toNativeSeparators(carpeta_.filePath(QStringLiteral("ZEPHALIN_APUESTAS.txt"))),
                           QDir::toNativeSeparators(nada.Datos())));
        EXPECT_TRUE(ServicioEscritorio::UltimaPeticion().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(carpeta_.filePath(QStringLiteral("ZEPHALIN_APUESTAS.txt"))));
    EXPECT_TRUE(nada.CasaVacia());
    ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QStringLiteral("Spanish"));
}

namespace {

// The main window over the shipped game catalogue, so its games are listed.
class VentanaCalcularCatalogo : public VentanaCalcular {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/ZEPHALIN_TIPOJUEGO.xml"),
                                carpeta_.filePath(QStringLiteral("ZEPHALIN_TIPOJUEGO.xml"))));
        VentanaCalcular::SetUp();
    }
};

// Optimus, one cycle, and an exact number of bets; without it, the full
// covering the exact run starts from.
void OpcionesExactas(EstadoTrabajo& e, bool exactas, int32_t W)
{
    e.Reduccion.Metodo = 1;
    e.Reduccion.ActivarNumeroApuestas = exactas ? 1 : 0;
    e.Reduccion.ActivarCiclos = 0;
    e.Reduccion.ApuestasExactas = exactas ? 1 : 0;
    e.Reduccion.NuApuestas = W;
}

MatrizApuestas Primeras(const MatrizApuestas& m, std::size_t filas)
{
    MatrizApuestas p(filas, m.Columnas());
    for (std::size_t r = 1; r <= filas; ++r)
        for (int c = 1; c <= m.Columnas(); ++c) p(r, c) = m(r, c);
    return p;
}

} // namespace

// "10: Lotto 6/59 + Bonus" with 1-10 and 55 (462 bets): three bets asked
// are the first three of the reduced system; twenty are that system and
// fifteen more conditioned bets, none twice. No message: the count asked is
// the count given.
TEST_F(VentanaCalcularCatalogo, ExactBetsWithANumberAbove49AreTheCountAsked)
{
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("10: Lotto 6/59 + Bonus"));
    const std::vector<int> numeros{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 55};
    for (int x : numeros) Pulsar(QStringLiteral("lblNumero%1").arg(x - 1));
    Elegir(QStringLiteral("cboT"), QStringLiteral("4 (n-2)"));
    ASSERT_EQ(estado_->Reduccion.TipoReduccion, 2);
    ServicioMensajes::Limpiar();
    OpcionesExactas(*estado_, false, 3);
    Calcular();
    ASSERT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("462"));
    const MatrizApuestas reducido = estado_->Apuestas;
    ASSERT_GT(reducido.Filas(), 3u);
    ASSERT_LT(reducido.Filas(), 20u);

    for (const int W : {3, 20}) {
        SCOPED_TRACE(W);
        OpcionesExactas(*estado_, true, W);
        Calcular();
        EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QString::number(W));
        ASSERT_EQ(estado_->Apuestas.Filas(), static_cast<std::size_t>(W));
        const std::size_t sistema = std::min<std::size_t>(W, reducido.Filas());
        EXPECT_EQ(Primeras(estado_->Apuestas, sistema), Primeras(reducido, sistema));
        std::set<std::vector<int>> vistas;
        for (std::size_t r = 1; r <= estado_->Apuestas.Filas(); ++r) {
            const std::vector<int> a(estado_->Apuestas.Fila(r).begin(), estado_->Apuestas.Fila(r).end());
            EXPECT_TRUE(std::is_sorted(a.begin(), a.end()) && std::adjacent_find(a.begin(), a.end()) == a.end()) << r;
            for (int x : a) EXPECT_TRUE(std::find(numeros.begin(), numeros.end(), x) != numeros.end()) << r;
            EXPECT_TRUE(vistas.insert(a).second) << "row " << r << " repeats a bet";
        }
    }
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
}

// A free game of 90 numbers with 88 selected would need C(90, 6) ranks to
// pad: the reduced system stays as it is and the player reads both counts.
TEST_F(VentanaCalcular, ExactBetsThatCannotBePaddedAreToldWithBothCounts)
{
    Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("01: Juego Libre/Free Game"));
    Elegir(QStringLiteral("cboV"), QStringLiteral("90"));
    Seleccionar({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 88});
    Elegir(QStringLiteral("cboT"), QStringLiteral("4 (n-2)"));
    ServicioMensajes::Limpiar();
    OpcionesExactas(*estado_, false, 20);
    Calcular();
    ASSERT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    const MatrizApuestas reducido = estado_->Apuestas;
    ASSERT_LT(reducido.Filas(), 20u);

    OpcionesExactas(*estado_, true, 20);
    Calcular();
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Warning);
    const QString texto = ServicioMensajes::UltimoTexto();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("AVISO: NO SE HA PODIDO GENERAR EL NUMERO EXACTO DE APUESTAS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("QUEDA CON %1 APUESTAS DE LAS 20 PEDIDAS").arg(reducido.Filas())))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DEL 1 AL 90"))) << texto.toStdString();
    EXPECT_EQ(estado_->Apuestas, reducido);
    EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QString::number(reducido.Filas()));
    EXPECT_EQ(ventana_->Ocupado, FALSO);
    EXPECT_TRUE(Control<QFrame>(QStringLiteral("picNumeros"))->isEnabled());
}

// An imported base that holds a bet twice has fewer distinct bets than
// rows: asked for as many bets as rows, the system takes every distinct
// bet and the player is told, in his language, it is one short.
TEST_F(VentanaCalcular, ExactBetsBeyondTheDistinctConditionedBetsAreTold)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta_.filePath(QStringLiteral("English.lng"))));
    BaseDesdeFichero();
    const QString ruta = Fichero(QStringLiteral("repetida.txt"),
                                 "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n01 02 03 04 06 07\r\n01 02 03 05 06 07\r\n"
                                 "01 02 04 05 06 07\r\n01 03 04 05 06 07\r\n02 03 04 05 06 07\r\n02 03 04 05 06 07\r\n");
    ServicioDialogos::FijarSiguienteFichero(ruta);
    Pulsar(QStringLiteral("cmdDesdeFichero"));
    ASSERT_EQ(Texto(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("8")) << ServicioMensajes::UltimoTexto().toStdString();
    Elegir(QStringLiteral("cboT"), QStringLiteral("5 (n-1)"));
    const struct {
        const char* idioma;
        const char* mensaje;
    } casos[] = {{"Spanish", "AVISO: NO SE HA PODIDO GENERAR EL NUMERO EXACTO DE APUESTAS. EL SISTEMA QUEDA CON 7 APUESTAS DE "
                             "LAS 8 PEDIDAS\nNO HAY MAS APUESTAS CONDICIONADAS DISTINTAS"},
                 {"English", "WARNING: THE EXACT NUMBER OF BETS COULD NOT BE GENERATED. THE SYSTEM KEEPS 7 BETS OF THE 8 "
                             "REQUESTED\nTHERE ARE NO MORE DISTINCT CONDITIONED BETS"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ASSERT_TRUE(ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QString::fromLatin1(c.idioma)));
        ServicioMensajes::Limpiar();
        OpcionesExactas(*estado_, true, 8);
        Calcular();
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1) << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Warning);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromLatin1(c.mensaje));
        EXPECT_EQ(estado_->Apuestas.Filas(), 7u);
        EXPECT_EQ(Texto(QStringLiteral("txtApuestasReducidas")), QStringLiteral("7"));
    }
    ventana_->SeleccionarEntradaTexto(ventana_->cboIdioma, QStringLiteral("Spanish"));
}
