// The independent reducer window through its real controls: opening state,
// guarantee lists, counters, options, checks before a run, runs, seeds,
// stop, the bet-file import without repeated bets, saving and viewing.
#include "reduction/frmReductorIndependiente.h"

#include "EsperaConTope.h"
#include "PruebaVentanaReductor.h"
#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include "core/AgruparDigitos.h"
#include "core/Comprobador.h"
#include "core/Combinatoria.h"
#include "core/LiberarMemoria.h"
#include "io/CarpetaPrograma.h"
#include "io/ImportarFicheroApuestas.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace zephalin;

namespace {

class VentanaIndependiente : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        PruebaVentanaReductor::SetUp();
        if (HasFatalFailure()) return;
        v = std::make_unique<frmReductorIndependiente>(estado, QStringLiteral("Spanish"));
        v->show();
    }
    void TearDown() override
    {
        v.reset();
        PruebaVentanaReductor::TearDown();
    }

    // The window anew, in `idioma`, on the screen and laid out.
    void AbrirEn(const char* idioma)
    {
        v = std::make_unique<frmReductorIndependiente>(estado, QString::fromLatin1(idioma));
        v->show();
        QCoreApplication::processEvents();
    }

    template <class W>
    W* C(const char* nombre)
    {
        W* w = v->findChild<W*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    QLabel* Etiqueta(const char* nombre) { return C<QLabel>(nombre); }
    QString Texto(const char* nombre) { return Etiqueta(nombre)->text(); }
    QLabel* Celda(int numero) { return v->findChild<QLabel*>(QStringLiteral("lblNumero") + QString::number(numero - 1)); }
    void Pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void Pulsar(const char* nombre) { Pulsar(v->findChild<QWidget*>(QString::fromLatin1(nombre))); }
    void ElegirK(int K) { C<QComboBox>("cboK")->setCurrentIndex(K - 5); }
    void Seleccionar(int desde, int hasta)
    {
        for (int n = desde; n <= hasta; ++n) Pulsar(Celda(n));
    }
    QStringList Elementos(const char* combo)
    {
        QStringList l;
        auto* c = C<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    void Importar(const QString& ruta)
    {
        Pulsar(C<QRadioButton>("optTipo1"));
        ServicioDialogos::FijarSiguienteFichero(ruta);
        Pulsar("cmdDesdeFichero");
    }
    // A system to save: 20..30 reduced for K = 6, one run with no cycles.
    void ReducirOnceNumeros()
    {
        ElegirK(6);
        Seleccionar(20, 30);
        C<QComboBox>("cboTipoReduccion")->setCurrentIndex(2);
        Pulsar(C<QCheckBox>("chkActivarCiclos"));
        Pulsar("cmdReducir");
    }
    // Every K-combination of the given numbers.
    MatrizApuestas Todas(const std::vector<uint8_t>& numeros, int K)
    {
        MatrizApuestas m;
        GenerarCombinaciones(m, static_cast<int>(numeros.size()), K);
        for (std::size_t f = 1; f <= m.Filas(); ++f)
            for (int k = 1; k <= K; ++k) m(f, k) = numeros[m(f, k) - 1];
        return m;
    }

    std::unique_ptr<frmReductorIndependiente> v;
};

TEST_F(VentanaIndependiente, EstadoAlAbrir)
{
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REDUCTOR INDEPENDIENTE"));
    EXPECT_EQ(C<QComboBox>("cboK")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Elementos("cboTipoReduccion"),
              QStringList({QStringLiteral("5 (n)"), QStringLiteral("4 (n-1)"), QStringLiteral("3 (n-2)"), QStringLiteral("2 (n-3)")}));
    EXPECT_EQ(C<QComboBox>("cboTipoReduccion")->currentIndex(), 1);
    EXPECT_EQ(C<QComboBox>("cboMetodo")->currentText(), QStringLiteral("Optimus"));
    EXPECT_FALSE(C<QLineEdit>("txtSEC")->isHidden());
    EXPECT_EQ(C<QLineEdit>("txtSEC")->text(), QStringLiteral("5"));
    EXPECT_FALSE(C<QComboBox>("cboFactor")->isHidden());
    EXPECT_EQ(C<QComboBox>("cboFactor")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(C<QLineEdit>("txtPasadas")->text(), QStringLiteral("0"));
    EXPECT_FALSE(C<QLineEdit>("txtPasadas")->isEnabled());
    EXPECT_TRUE(C<QCheckBox>("chkActivarCiclos")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("chkAleatorio")->isChecked());
    EXPECT_TRUE(C<QLineEdit>("txtSemilla")->isHidden());
    EXPECT_TRUE(Etiqueta("lblTitSemilla")->isHidden());
    EXPECT_TRUE(C<QRadioButton>("optTipo0")->isChecked());
    EXPECT_FALSE(C<QLineEdit>("txtFicheroASCII")->isEnabled());
    EXPECT_FALSE(C<QToolButton>("cmdDesdeFichero")->isEnabled());
    EXPECT_FALSE(C<QToolButton>("imgINICombinacion")->isEnabled());
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("0"));
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("0"));
    EXPECT_EQ(C<QLineEdit>("txtMejorReduccion")->text(), QStringLiteral("0"));
    EXPECT_EQ(C<QComboBox>("cboNumeros")->currentText(), QStringLiteral("5"));
    EXPECT_TRUE(C<QFrame>("picVentanaEspera")->isHidden());
    for (int n = 1; n <= 90; ++n) ASSERT_EQ(Celda(n)->text(), QString::number(n));
    for (const char* nombre : {"lblTitTipoJuego", "lblTitTipoReduccion", "lblTitMetodo", "lblTitSector", "lblTitFactor",
                               "lblTitPorcentaje", "Label1", "lblTitCiclos", "lblTitAleatorio", "Label3", "lblTitAldirecto",
                               "lblTitDesdeFichero", "lblTitNumeros", "lblTitApuestas", "lblTitMejorReduccion",
                               "lblEtiquetaVerde", "lblCiclos", "lblNumeroCiclo", "lbltituloProgress", "lblProgressBar"})
        EXPECT_NE(v->findChild<QLabel*>(QString::fromLatin1(nombre)), nullptr) << nombre;
    for (const char* nombre : {"picOpciones", "picNumeros", "picFondoProgressBar", "cmdStop", "cmdAlazar", "imgALLNumeros",
                               "imgININumeros", "cmdReducir", "cmdGuardarASCII", "cmdVerBlocNotas", "cmdVolver",
                               "txtPorcentaje"})
        EXPECT_NE(v->findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;
}

TEST_F(VentanaIndependiente, ListaDeGarantiasPorK)
{
    ElegirK(6);
    EXPECT_EQ(Elementos("cboTipoReduccion"),
              QStringList({QStringLiteral("6 (n)"), QStringLiteral("5 (n-1)"), QStringLiteral("4 (n-2)"),
                           QStringLiteral("3 (n-3)"), QStringLiteral("2 (n-4)")}));
    EXPECT_EQ(C<QComboBox>("cboTipoReduccion")->currentIndex(), 1);
    ElegirK(12);
    EXPECT_EQ(Elementos("cboTipoReduccion"),
              QStringList({QStringLiteral("12 (n)"), QStringLiteral("11 (n-1)"), QStringLiteral("10 (n-2)"),
                           QStringLiteral("9 (n-3)"), QStringLiteral("8 (n-4)")}));
    EXPECT_EQ(C<QComboBox>("cboTipoReduccion")->currentIndex(), 1);
}

TEST_F(VentanaIndependiente, ContadoresDeLaRejilla)
{
    ElegirK(6);
    Seleccionar(1, 10);
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("210"));
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("10"));
    ElegirK(12);
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("0"));
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("10"));
    Pulsar(Celda(10)); // a second click deselects
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("9"));
    ElegirK(6);
    Pulsar("imgALLNumeros");
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("622.614.630"));
    Pulsar("imgININumeros");
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("0"));
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("0"));
}

TEST_F(VentanaIndependiente, AlAzarEligeTantosComoDiceLaLista)
{
    for (int n : {1, 7, 90}) {
        C<QComboBox>("cboNumeros")->setCurrentIndex(n - 1);
        Pulsar("cmdAlazar");
        EXPECT_EQ(Texto("lblNumerosCombinacion"), QString::number(n));
        EXPECT_EQ(v->ContarNumerosSeleccionados(), n);
    }
}

TEST_F(VentanaIndependiente, MetodoYModoAleatorio)
{
    auto* metodo = C<QComboBox>("cboMetodo");
    auto* pasadas = C<QLineEdit>("txtPasadas");
    metodo->setCurrentIndex(0); // Fast
    EXPECT_TRUE(pasadas->isEnabled());
    EXPECT_TRUE(C<QLineEdit>("txtSEC")->isHidden());
    EXPECT_TRUE(C<QComboBox>("cboFactor")->isHidden());
    EXPECT_EQ(C<QComboBox>("cboFactor")->currentText(), QStringLiteral("1"));
    QTest::keyClicks(pasadas, QStringLiteral("3"));
    Pulsar(C<QCheckBox>("chkAleatorio"));
    EXPECT_FALSE(C<QLineEdit>("txtSemilla")->isHidden());
    EXPECT_EQ(pasadas->text(), QStringLiteral("0"));
    EXPECT_FALSE(pasadas->isEnabled());
    Pulsar(C<QCheckBox>("chkAleatorio"));
    EXPECT_TRUE(C<QLineEdit>("txtSemilla")->isHidden());
    EXPECT_FALSE(pasadas->isEnabled());
    metodo->setCurrentIndex(1); // Optimus
    EXPECT_EQ(C<QComboBox>("cboFactor")->currentText(), QStringLiteral("10"));
    EXPECT_FALSE(C<QLineEdit>("txtSEC")->isHidden());
}

TEST_F(VentanaIndependiente, CajasSoloDigitos)
{
    auto* pct = C<QLineEdit>("txtPorcentaje");
    pct->clear();
    QTest::keyClicks(pct, QStringLiteral("a9b5"));
    EXPECT_EQ(pct->text(), QStringLiteral("95"));
}

TEST_F(VentanaIndependiente, ComprobacionesAntesDeReducir)
{
    Pulsar("cmdReducir");
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay apuestas generadas"));
    ElegirK(6);
    Seleccionar(1, 6);
    Pulsar("cmdReducir");
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: No se puede reducir con 6 números para TIPO de K=6 , seleccione más números"));
    Seleccionar(7, 61);
    Pulsar("cmdReducir");
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: Demasiados números seleccionados para tipo de K=6, seleccione menos números"));
    EXPECT_EQ(ServicioMensajes::Mensajes().last().icono, QMessageBox::Critical);
    EXPECT_TRUE(C<QPushButton>("cmdReducir")->isEnabled());
    // K = 12 with all 90 numbers: a count far beyond 32 bits passes the gate
    // and the capacity check refuses it.
    ElegirK(12);
    Pulsar("imgALLNumeros");
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("273.897.571.557.780"));
    Pulsar("cmdReducir");
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: Demasiados números seleccionados para tipo de K=12, seleccione menos números"));
}

TEST_F(VentanaIndependiente, DiezNumerosTipoCuatroUnaApuesta)
{
    ElegirK(6);
    Seleccionar(1, 10);
    C<QComboBox>("cboTipoReduccion")->setCurrentIndex(4);
    Pulsar("cmdReducir");
    EXPECT_EQ(C<QLineEdit>("txtMejorReduccion")->text(), QStringLiteral("1"));
    EXPECT_EQ(C<QLineEdit>("txtMejorReduccion")->toolTip(), QStringLiteral("Obtenida en el ciclo: 1"));
    EXPECT_EQ(v->MejorNumeroApuestas(), 1);
    EXPECT_TRUE(C<QFrame>("picVentanaEspera")->isHidden());
    EXPECT_TRUE(C<QPushButton>("cmdVolver")->isEnabled());
}

// On many numbers the tables take a while to set up: the panel is on the
// screen before that work, and a stop pressed at once ends the run with the
// previous system kept and the window usable again.
TEST_F(VentanaIndependiente, ElPanelSaleAntesDeLaPreparacionYSePuedeDetener)
{
    ElegirK(6);
    Seleccionar(1, 10);
    C<QComboBox>("cboTipoReduccion")->setCurrentIndex(4);
    Pulsar("cmdReducir");
    ASSERT_EQ(v->MejorNumeroApuestas(), 1);
    const MatrizApuestas anterior = v->SistemaReducido();

    ElegirK(5);
    Seleccionar(11, 49); // 49 numbers: 1,906,884 candidates
    ASSERT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("49"));
    QString etiqueta, titulo;
    bool panelVisible = false, pulsado = false;
    QTimer::singleShot(0, v.get(), [&] {
        panelVisible = C<QFrame>("picVentanaEspera")->isVisible();
        titulo = Texto("lbltituloProgress");
        etiqueta = Texto("lblEtiquetaVerde");
        pulsado = true;
        Pulsar("cmdStop");
    });
    pruebas::CorrerHastaVer("the stop pressed at the run's first turn of the event loop", [&] { return pulsado; },
                            [&] { Pulsar("cmdStop"); }, [&] { Pulsar("cmdReducir"); });
    EXPECT_TRUE(panelVisible);
    EXPECT_EQ(titulo, QStringLiteral("Reduciendo ..."));
    EXPECT_EQ(etiqueta, QStringLiteral("- (-%)")); // no pick made yet
    EXPECT_EQ(v->SistemaReducido(), anterior);
    EXPECT_EQ(C<QLineEdit>("txtMejorReduccion")->text(), QStringLiteral("0"));
    EXPECT_TRUE(C<QFrame>("picVentanaEspera")->isHidden());
    EXPECT_TRUE(C<QPushButton>("cmdVolver")->isEnabled());
    EXPECT_TRUE(C<QPushButton>("cmdReducir")->isEnabled());
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
}

// The window keeps its shape: the progress panel of a run leaves no gap once
// it is gone, and the player cannot stretch the window into empty space.
TEST_F(VentanaIndependiente, ConservaSuTamanoTrasReducir)
{
    ElegirK(6);
    Seleccionar(1, 10);
    C<QComboBox>("cboTipoReduccion")->setCurrentIndex(4);
    QCoreApplication::processEvents();
    const QSize antes = v->size();
    EXPECT_EQ(v->minimumSize(), v->maximumSize());
    Pulsar("cmdReducir");
    QCoreApplication::processEvents();
    EXPECT_EQ(v->size(), antes);
    EXPECT_EQ(v->minimumSize(), v->maximumSize());
}

// The counts grow as numbers are picked (all 90: 622.614.630 candidates with
// K = 6, and 273.897.571.557.780 with K = 12, the longest the window shows)
// and a run shows its panel. In either language each number stays where it
// was when the window opened, so the numbers clicked there one after another
// are all picked, and no control moves, idle or working.
TEST_F(VentanaIndependiente, CadaControlSigueDondeEstabaDigaLoQueDiganLasCuentas)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        AbrirEn(idioma);
        auto* panel = C<QFrame>("picVentanaEspera");
        const QSize tamano = v->size();
        const std::map<QString, QRect> antes = Lugares(v.get(), panel, false);
        std::vector<QPoint> numeros;
        for (int n = 1; n <= 90; ++n) numeros.push_back(Centro(v.get(), Celda(n)));
        const QPoint limpiar = Centro(v.get(), C<QWidget>("imgININumeros"));

        ElegirK(6);
        for (const QPoint& p : numeros) PulsarEn(v.get(), p);
        EXPECT_EQ(v->ContarNumerosSeleccionados(), 90);
        EXPECT_EQ(Texto("lblNumerosCombinacion").toStdString(), "90");
        EXPECT_EQ(Texto("lblApuestasIniciales").toStdString(), "622.614.630");
        EXPECT_EQ(v->size(), tamano) << v->width() << "x" << v->height();
        EXPECT_EQ(Movidos(antes, Lugares(v.get(), panel, false)), "");
        ElegirK(12);
        QCoreApplication::processEvents();
        EXPECT_EQ(Texto("lblApuestasIniciales").toStdString(), "273.897.571.557.780");
        EXPECT_EQ(v->size(), tamano) << v->width() << "x" << v->height();
        EXPECT_EQ(Movidos(antes, Lugares(v.get(), panel, false)), "");

        // Working: sixteen numbers picked at their opening places, and a run
        // watched until its cycles go on, then stopped.
        ElegirK(6);
        PulsarEn(v.get(), limpiar);
        for (int n = 1; n <= 16; ++n) PulsarEn(v.get(), numeros[static_cast<std::size_t>(n - 1)]);
        ASSERT_EQ(Texto("lblNumerosCombinacion").toStdString(), "16");
        C<QComboBox>("cboTipoReduccion")->setCurrentIndex(2);
        std::map<QString, QRect> figuras;
        int muestras = 0;
        const auto visto = [&] { return (muestras >= 3 && Texto("lblNumeroCiclo").toInt() >= 2) || muestras >= 2000; };
        QTimer sonda;
        sonda.setInterval(0);
        QObject::connect(&sonda, &QTimer::timeout, v.get(), [&] {
            if (!panel->isVisible()) return;
            ++muestras;
            EXPECT_EQ(v->size(), tamano) << v->width() << "x" << v->height();
            EXPECT_EQ(Movidos(antes, Lugares(v.get(), panel, false)), "");
            if (figuras.empty()) figuras = Lugares(v.get(), panel, true);
            EXPECT_EQ(Movidos(figuras, Lugares(v.get(), panel, true)), "");
            if (visto()) Pulsar("cmdStop");
        });
        sonda.start();
        pruebas::CorrerHastaVer("the progress panel on screen through two cycles", visto, [&] { Pulsar("cmdStop"); },
                                [&] { Pulsar("cmdReducir"); });
        sonda.stop();
        EXPECT_GE(muestras, 3);
        EXPECT_GT(v->MejorNumeroApuestas(), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(v->size(), tamano) << v->width() << "x" << v->height();
        EXPECT_EQ(Movidos(antes, Lugares(v.get(), panel, false)), "");
    }
}

// "Desde Fichero" hides the random pick and the grid's two images, and they
// keep their room: the counts, "Mejor Reducción" and the buttons stay where
// they were, so a click where "Volver" stood when the window opened leaves.
TEST_F(VentanaIndependiente, DesdeFicheroDejaCadaBotonEnSuSitio)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        AbrirEn(idioma);
        const QSize tamano = v->size();
        const QPoint volver = Centro(v.get(), C<QWidget>("cmdVolver"));

        PulsarEn(v.get(), Centro(v.get(), C<QRadioButton>("optTipo1")));
        ASSERT_TRUE(C<QRadioButton>("optTipo1")->isChecked());
        ASSERT_TRUE(C<QWidget>("cmdAlazar")->isHidden());
        EXPECT_EQ(v->size(), tamano) << v->width() << "x" << v->height();
        PulsarEn(v.get(), volver);
        EXPECT_FALSE(v->isVisible());
    }
}

// Whatever the player ticks, chooses or types, with every count at the
// largest it can read (all 90 numbers with K 12: 273.897.571.557.780) and the
// progress panel shown with its longest figures, the window keeps its size,
// each control it shows stays where it was when the window opened (what
// "Fast", a cleared "Aleatorio" or "Desde Fichero" hides keeps its room), and
// every text reads whole, in either language.
TEST_F(VentanaIndependiente, QuietaYEnteraEnCadaEstado)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        AbrirEn(idioma);
        auto* K = C<QComboBox>("cboK");
        auto* T = C<QComboBox>("cboTipoReduccion");
        auto* metodo = C<QComboBox>("cboMetodo");
        const auto marcar = [this](const char* casilla) { return [this, casilla] { Pulsar(C<QCheckBox>(casilla)); }; };
        const auto teclear = [this](const char* caja) { return [this, caja] { TeclearLoMasAncho(C<QLineEdit>(caja)); }; };
        std::vector<EstadoVentana> estados = {
            {"Fast", [metodo] { ElegirEntrada(metodo, 0); }},
            {"the most passes typed", teclear("txtPasadas")},
            {"Aleatorio ticked", marcar("chkAleatorio")},
            {"the longest seed typed", teclear("txtSemilla")},
            {"Optimus", [metodo] { ElegirEntrada(metodo, 1); }},
            {"the longest sector typed", teclear("txtSEC")},
            {"the longest percentage typed", teclear("txtPorcentaje")},
            {"Ciclos unticked", marcar("chkActivarCiclos")},
            {"Desde Fichero", [this] { Pulsar(C<QRadioButton>("optTipo1")); }},
            {"Aleatorio unticked from a file", marcar("chkAleatorio")},
            {"Fast from a file", [metodo] { ElegirEntrada(metodo, 0); }},
            {"Al Directo", [this] { Pulsar(C<QRadioButton>("optTipo0")); }},
            {"Optimus again", [metodo] { ElegirEntrada(metodo, 1); }},
            {"Aleatorio ticked again", marcar("chkAleatorio")},
            {"Ciclos ticked", marcar("chkActivarCiclos")},
        };
        for (int i = 0; i < C<QComboBox>("cboFactor")->count(); ++i)
            estados.push_back({"F. " + std::to_string(i + 1), [this, i] { ElegirEntrada(C<QComboBox>("cboFactor"), i); }});
        for (int k = 0; k < K->count(); ++k) {
            estados.push_back({"K " + K->itemText(k).toStdString(), [K, k] { ElegirEntrada(K, k); }});
            for (int t = 0; t < 5; ++t)
                estados.push_back({"K " + K->itemText(k).toStdString() + ", T entry " + std::to_string(t), [T, t] {
                                       if (t < T->count()) ElegirEntrada(T, t);
                                   }});
        }
        for (int i = 0; i < C<QComboBox>("cboNumeros")->count(); ++i)
            estados.push_back({"cboNumeros " + std::to_string(i + 1), [this, i] { ElegirEntrada(C<QComboBox>("cboNumeros"), i); }});
        const QString mayor = AgruparDigitos(Combinaciones(90, 12));
        estados.insert(estados.end(), {
            {"every number with K 12", [this, K, mayor] {
                 ElegirEntrada(K, K->count() - 1);
                 Pulsar("imgALLNumeros");
                 ASSERT_EQ(Texto("lblApuestasIniciales"), mayor);
             }},
            {"the largest best reduction", [this, mayor] { C<QLineEdit>("txtMejorReduccion")->setText(mayor); }},
            {"the run panel with its longest figures", [this] {
                 Etiqueta("lblEtiquetaVerde")->setText(QStringLiteral("9999999999 (100%)"));
                 Etiqueta("lblNumeroCiclo")->setText(QStringLiteral("9999999999"));
                 C<QFrame>("picVentanaEspera")->show();
             }},
            {"the run panel gone", [this] { C<QFrame>("picVentanaEspera")->hide(); }},
            {"Aleatorio unticked", marcar("chkAleatorio")},
            {"Fast", [metodo] { ElegirEntrada(metodo, 0); }},
            {"Desde Fichero", [this] { Pulsar(C<QRadioButton>("optTipo1")); }},
        });
        RecorrerEstados(v.get(), estados);
    }
}

TEST_F(VentanaIndependiente, SistemaCubreLaGarantia)
{
    ElegirK(6);
    Seleccionar(11, 22);
    C<QComboBox>("cboTipoReduccion")->setCurrentIndex(2); // 4 (n-2)
    Pulsar(C<QCheckBox>("chkActivarCiclos"));
    for (int metodo : {0, 1}) {
        C<QComboBox>("cboMetodo")->setCurrentIndex(metodo);
        Pulsar("cmdReducir");
        ASSERT_GT(v->MejorNumeroApuestas(), 1);
        std::vector<uint8_t> numeros;
        for (int n = 11; n <= 22; ++n) numeros.push_back(static_cast<uint8_t>(n));
        EXPECT_EQ(ContarObjetivosSinCubrir(v->SistemaReducido(), Todas(numeros, 6), 4), 0);
        EXPECT_EQ(C<QLineEdit>("txtMejorReduccion")->text(), QString::number(v->MejorNumeroApuestas()));
    }
}

TEST_F(VentanaIndependiente, SemillaRecordadaRepiteElSistema)
{
    ElegirK(6);
    Seleccionar(1, 12);
    C<QComboBox>("cboTipoReduccion")->setCurrentIndex(2);
    auto* semilla = C<QLineEdit>("txtSemilla");
    QTest::mouseDClick(semilla, Qt::LeftButton); // no seed yet: nothing happens
    EXPECT_EQ(semilla->text(), QStringLiteral("0"));
    Pulsar(C<QCheckBox>("chkAleatorio"));
    v->FijarMaximoCiclos(4);
    Pulsar("cmdReducir");
    const MatrizApuestas primero = v->SistemaReducido();
    const QString consejo = semilla->toolTip();
    ASSERT_TRUE(consejo.startsWith(QStringLiteral("Ultima semilla: ")));
    const QString numero = consejo.mid(16);
    EXPECT_GE(numero.toLongLong(), 1);
    EXPECT_LE(numero.toLongLong(), 9999999);
    QTest::mouseDClick(semilla, Qt::LeftButton);
    EXPECT_EQ(semilla->text(), numero);
    Pulsar("cmdReducir");
    EXPECT_EQ(v->SistemaReducido(), primero);
    EXPECT_TRUE(semilla->toolTip().isEmpty()); // a typed seed clears the tooltip
}

TEST_F(VentanaIndependiente, DetenerConservaElMejorSistema)
{
    ElegirK(6);
    Seleccionar(1, 16);
    C<QComboBox>("cboTipoReduccion")->setCurrentIndex(2);
    // Cycles on and no limit: only the stop button ends the run. It is
    // pressed once a cycle has ended, as a player watching the counter would.
    bool bloqueadaDuranteLaEjecucion = false, pulsado = false;
    QTimer reloj;
    reloj.setInterval(20);
    QObject::connect(&reloj, &QTimer::timeout, v.get(), [&] {
        if (Texto("lblNumeroCiclo") == QStringLiteral("0")) return;
        reloj.stop();
        bloqueadaDuranteLaEjecucion = !C<QPushButton>("cmdVolver")->isEnabled() &&
                                      !C<QFrame>("picVentanaEspera")->isHidden();
        pulsado = true;
        Pulsar("cmdStop");
    });
    reloj.start();
    pruebas::CorrerHastaVer("a cycle ended", [&] { return pulsado; }, [&] { Pulsar("cmdStop"); },
                            [&] { Pulsar("cmdReducir"); });
    EXPECT_TRUE(bloqueadaDuranteLaEjecucion);
    EXPECT_TRUE(C<QFrame>("picVentanaEspera")->isHidden());
    EXPECT_TRUE(C<QPushButton>("cmdVolver")->isEnabled());
    ASSERT_GT(v->MejorNumeroApuestas(), 0);
    std::vector<uint8_t> numeros;
    for (int n = 1; n <= 16; ++n) numeros.push_back(static_cast<uint8_t>(n));
    EXPECT_EQ(ContarObjetivosSinCubrir(v->SistemaReducido(), Todas(numeros, 6), 4), 0);
}

TEST_F(VentanaIndependiente, ImportarQuitaLasRepetidas)
{
    ElegirK(6);
    const QString ruta = Fichero("rep.txt", "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n01 02 03 04 05 06\r\n");
    Importar(ruta);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("AVISO: El sistema importado tiene apuestas repetidas y estas han sido eliminadas\n"
                             "TOTAL apuestas repetidas: 1"));
    EXPECT_EQ(ServicioMensajes::Mensajes().last().icono, QMessageBox::Warning);
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("2"));
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("12"));
    EXPECT_EQ(v->NumApuestasIniciales(), 2);
    EXPECT_EQ(C<QLineEdit>("txtFicheroASCII")->text(), QStringLiteral("rep.txt"));
    EXPECT_EQ(C<QLineEdit>("txtFicheroASCII")->toolTip(), ruta);
    EXPECT_FALSE(C<QFrame>("picNumeros")->isEnabled());
    EXPECT_TRUE(C<QPushButton>("cmdReducir")->isEnabled());
    // The file's bets reduce: two far-apart bets stay two.
    Pulsar(C<QCheckBox>("chkActivarCiclos"));
    Pulsar("cmdReducir");
    EXPECT_EQ(v->MejorNumeroApuestas(), 2);
    EXPECT_EQ(ContarObjetivosSinCubrir(v->SistemaReducido(), v->ApuestasDesdeFichero(), 5), 0);
}

// "Desde Fichero" with a million different bets: from the click to the
// last bet read, the importer's count in "Mejor Reducción" moves (the lines
// counted as the file is read, then the bets read) at least every megabyte
// and a quarter of the import's work, whatever the machine's speed; then
// only the file's bytes go back (at an eighth of a byte read) before
// "Apuestas" shows the count. The work is read at every yield of the
// window's host.
TEST_F(VentanaIndependiente, ImportarUnFicheroGrandeSeVeAvanzarDesdeElPrincipio)
{
    ElegirK(6);
    // Bet b: its k-th number is 10 k + 1 + the k-th decimal digit of b.
    constexpr int N = 1'000'000;
    QByteArray texto;
    for (int b = 0; b < N; ++b)
        for (int k = 0, resto = b; k < 6; ++k, resto /= 10)
            texto += QByteArray::number(10 * k + 1 + resto % 10) + (k < 5 ? " " : "\r\n");
    const QString ruta = Fichero("grande.txt", texto);
    QString cuenta = C<QLineEdit>("txtMejorReduccion")->text();
    std::vector<int64_t> movimientos{TrabajoHecho()};
    int64_t contadas = -1; // the work done when "Apuestas" showed the count
    AnfitrionVentana::FijarObservadorCesiones([&] {
        if (contadas >= 0) return;
        if (Texto("lblApuestasIniciales") == AgruparDigitos(N)) contadas = TrabajoHecho();
        else if (C<QLineEdit>("txtMejorReduccion")->text() != cuenta) {
            cuenta = C<QLineEdit>("txtMejorReduccion")->text();
            movimientos.push_back(TrabajoHecho());
        }
    });
    Importar(ruta);
    AnfitrionVentana::FijarObservadorCesiones({});
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ASSERT_EQ(v->NumApuestasIniciales(), N);
    ASSERT_GE(contadas, 0);
    ASSERT_GT(movimientos.size(), 20u);
    int64_t mayor = 0;
    for (std::size_t i = 1; i < movimientos.size(); ++i) mayor = std::max(mayor, movimientos[i] - movimientos[i - 1]);
    EXPECT_LE(mayor, (int64_t{5} << 20) / 4);
    EXPECT_LE(contadas - movimientos.back(), texto.size() / LIBERADOS_POR_BYTE_LEIDO + (int64_t{5} << 20) / 4);
}

// "Desde Fichero" over a file imported before, with repeated bets: from the
// click to the end something on screen moves at least every megabyte and a
// quarter of the import's work, the last phases included (the file's bytes
// given back, the look for repeats, the copy of the distinct bets, the bets
// of the file before and those with repeats given back). The texts are read
// at every yield of the window's host.
TEST_F(VentanaIndependiente, ImportarUnFicheroConRepetidasSeVeAvanzarHastaElFinal)
{
    ElegirK(6);
    // Bet b: its k-th number is 10 k + 1 + the k-th decimal digit of b.
    const auto texto = [](int apuestas, int distintas) {
        QByteArray t;
        for (int b = 0; b < apuestas; ++b)
            for (int k = 0, resto = b % distintas; k < 6; ++k, resto /= 10)
                t += QByteArray::number(10 * k + 1 + resto % 10) + (k < 5 ? " " : "\r\n");
        return t;
    };
    Importar(Fichero("antes.txt", texto(1'000'000, 1'000'000)));
    ASSERT_EQ(v->NumApuestasIniciales(), 1'000'000);
    ServicioMensajes::Limpiar();
    constexpr int N = 1'500'000, DISTINTAS = 1'000'000;
    const QString ruta = Fichero("repetidas.txt", texto(N, DISTINTAS));
    const auto pantalla = [this] {
        return QStringList{C<QLineEdit>("txtFicheroASCII")->text(), C<QLineEdit>("txtMejorReduccion")->text(),
                           Texto("lblApuestasIniciales"), Texto("lblNumerosCombinacion")};
    };
    QStringList ultima = pantalla();
    std::vector<int64_t> movimientos{TrabajoHecho()};
    AnfitrionVentana::FijarObservadorCesiones([&] {
        const QStringList p = pantalla();
        if (p != ultima) movimientos.push_back(TrabajoHecho());
        ultima = p;
    });
    Importar(ruta);
    AnfitrionVentana::FijarObservadorCesiones({});
    movimientos.push_back(TrabajoHecho());
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("AVISO: El sistema importado tiene apuestas repetidas y estas han sido eliminadas\n"
                             "TOTAL apuestas repetidas: 500000"));
    ASSERT_EQ(v->NumApuestasIniciales(), DISTINTAS);
    EXPECT_EQ(Texto("lblApuestasIniciales"), AgruparDigitos(DISTINTAS));
    ASSERT_GT(movimientos.size(), 20u);
    int64_t mayor = 0;
    for (std::size_t i = 1; i < movimientos.size(); ++i) mayor = std::max(mayor, movimientos[i] - movimientos[i - 1]);
    EXPECT_LE(mayor, (int64_t{5} << 20) / 4);
}

TEST_F(VentanaIndependiente, ImportarDemasiadosNumerosParaK)
{
    ElegirK(6);
    QByteArray texto;
    // Eleven bets over 61 distinct numbers (the last repeats some).
    for (int b = 0; b < 11; ++b) {
        for (int k = 0; k < 6; ++k) {
            const int n = std::min(b * 6 + k + 1, 61 - (5 - k));
            texto += QByteArray::number(n).rightJustified(2, '0');
            texto += k < 5 ? " " : "\r\n";
        }
    }
    Importar(Fichero("muchos.txt", texto));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(
        QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (")));
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("0"));
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("0"));
    EXPECT_EQ(C<QLineEdit>("txtFicheroASCII")->text(), QStringLiteral("muchos.txt"));
    EXPECT_TRUE(C<QPushButton>("cmdVolver")->isEnabled());
    // Five-number bets over all 90 numbers import at K = 5.
    ElegirK(5);
    QByteArray cinco;
    for (int b = 0; b < 18; ++b)
        for (int k = 0; k < 5; ++k) {
            cinco += QByteArray::number(b * 5 + k + 1);
            cinco += k < 4 ? " " : "\r\n";
        }
    Importar(Fichero("cinco.txt", cinco));
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("18"));
    EXPECT_EQ(Texto("lblNumerosCombinacion"), QStringLiteral("90"));
}

TEST_F(VentanaIndependiente, CambiarKConFicheroCargado)
{
    ElegirK(6);
    Pulsar(C<QRadioButton>("optTipo1"));
    const int antes = ServicioMensajes::Mensajes().size();
    ElegirK(7); // no file yet: no message
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), antes);
    ElegirK(6);
    Importar(Fichero("uno.txt", "01 02 03 04 05 06\r\n"));
    ServicioDialogos::FijarSiguienteFichero(QString()); // a cancelled dialog keeps the file
    Pulsar("cmdDesdeFichero");
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("1"));
    ElegirK(7);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("AVISO: Hay un fichero ya cargado, al cambiar el TIPO de K tendrá que abrirlo de nuevo"));
    EXPECT_TRUE(C<QLineEdit>("txtFicheroASCII")->text().isEmpty());
    EXPECT_TRUE(C<QLineEdit>("txtMejorReduccion")->text().isEmpty());
    EXPECT_EQ(Texto("lblApuestasIniciales"), QStringLiteral("0"));
}

TEST_F(VentanaIndependiente, GuardarYVerLaMejorReduccion)
{
    Pulsar("cmdGuardarASCII"); // nothing reduced yet
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay apuestas generadas"));
    ReducirOnceNumeros();
    ASSERT_GT(v->MejorNumeroApuestas(), 0);
    const QString ruta = carpeta.filePath(QStringLiteral("sistema.dat"));
    pruebas::GuardarComo(ruta);
    Pulsar("cmdGuardarASCII");
    const QString guardado = carpeta.filePath(QStringLiteral("sistema.txt"));
    ASSERT_TRUE(QFile::exists(guardado));
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    const auto r = ImportarFicheroApuestas(guardado, leidas, contador, nullptr, 6, 90, true, 0);
    ASSERT_TRUE(r.Correcto());
    ASSERT_EQ(r.apuestas, v->MejorNumeroApuestas());
    for (int f = 1; f <= r.apuestas; ++f)
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(leidas(f, k), v->SistemaReducido()(f, k));
    Pulsar("cmdVerBlocNotas");
    EXPECT_TRUE(ServicioEscritorio::UltimaPeticion().toLocalFile().endsWith(
        QStringLiteral("ZEPHALIN_REDUCTOR_INDEPENDIENTE.txt")));
}

// The save dialog is handed no default extension, so it adds none and leaves
// none to the save dialog of another window; the ".txt" comes from the
// window's own rule, which asks before replacing a file that the rule, not
// the player, named.
TEST_F(VentanaIndependiente, GuardarNoDejaExtensionAlDialogoYPreguntaAntesDeReemplazar)
{
    ReducirOnceNumeros();
    ASSERT_GT(v->MejorNumeroApuestas(), 0);
    const QString viejo = Fichero("sistema.txt", "01 02 03 04 05 06\n");
    for (const auto respuesta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(respuesta == QMessageBox::Yes ? "Yes" : "No");
        ServicioMensajes::Limpiar();
        ServicioMensajes::FijarSiguienteRespuesta(respuesta);
        ServicioDialogos::FijarSiguienteFichero(carpeta.filePath(QStringLiteral("sistema")));
        Pulsar("cmdGuardarASCII");
        EXPECT_TRUE(ServicioDialogos::UltimaPeticion().guardar);
        EXPECT_EQ(ServicioDialogos::UltimaPeticion().extension.toStdString(), "");
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(ServicioMensajes::Mensajes()[0].icono, QMessageBox::Question);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().endsWith(viejo)) << ServicioMensajes::UltimoTexto().toStdString();
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.size() > 18, respuesta == QMessageBox::Yes);
    }

    // The next save dialog, of a window whose files are XML: its own extension.
    PrepararDialogo(nullptr, QStringLiteral("Todos los archivos (*.*)|*.*|"), QStringLiteral("Guardar Sistema"));
    pruebas::GuardarComo(carpeta.filePath(QStringLiteral("otro")));
    EXPECT_EQ(MostrarDialogoGuardar(QStringLiteral(".xml"), QStringLiteral("Spanish")), carpeta.filePath(QStringLiteral("otro.xml")));
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().extension.toStdString(), "");
}

// A disk that takes all but the last bytes of the best system: the player is
// told, with the file's name, and his old file stays.
TEST_F(VentanaIndependiente, UnSistemaCortadoEnSusUltimosBytesAvisaYConservaElFicheroViejo)
{
    ReducirOnceNumeros();
    ASSERT_GT(v->MejorNumeroApuestas(), 0);
    pruebas::ComprobarGuardadoCortado(QStringLiteral("sistema.txt"), QStringLiteral("ERROR AL GUARDAR EL FICHERO"), [&](const QString& c) {
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + QStringLiteral("/sistema.txt"));
        Pulsar("cmdGuardarASCII");
        return ServicioMensajes::UltimoTexto();
    });
}

TEST_F(VentanaIndependiente, VolverCierraLaVentana)
{
    EXPECT_TRUE(v->isVisible());
    static_cast<QDialog*>(v.get())->reject(); // Esc does not leave
    EXPECT_TRUE(v->isVisible());
    Pulsar("cmdVolver");
    EXPECT_FALSE(v->isVisible());
}

} // namespace
