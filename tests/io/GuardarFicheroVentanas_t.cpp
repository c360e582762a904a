// A save of every kind, made from its window as the player makes it, over a
// file already there, while the disk holds the last sync: the disk takes it
// only once the window has painted several times meanwhile, which a window
// held by the wait never does; a click and a key on a control that would
// save again and a close from the title bar, sent during that wait, do
// nothing, then or after; and the file is the new one, whole. The same disk
// failing that sync at its end leaves the old file byte for byte and nothing
// beside it, and the player reads the file and the reason.
#include "core/EstadoTrabajo.h"
#include "core/MatrizApuestas.h"
#include "evaluation/frmCalculadoraPremios.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "filters/groups/frmFiltroVALORACIONES.h"
#include "io/CarpetaPrograma.h"
#include "io/FicheroASD.h"
#include "io/FicheroPorcentajes.h"
#include "io/RazonSistema.h"
#include "printing/frmImprimirInformePDF.h"
#include "printing/frmImprimirMultiple.h"
#include "tools/frmPenas.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include "ApoyoPruebas.h"
#include "PulsacionFinal.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zephalin;
using namespace Qt::StringLiterals;
using zephalin::pruebas::LeerBytes;
using zephalin::pruebas::NombresEnCarpeta;

namespace {

const QByteArray VIEJO = "el fichero de antes\r\n";

// A save as the player makes it from its window.
struct Guardado {
    std::unique_ptr<QWidget> ventana;             // shown
    QString ruta;                                 // the file the save writes
    std::function<void()> guardar;                // the player's command
    QWidget* otraVez = nullptr;                   // a control whose click or key would save again
    bool sale = false;                            // the command also leaves the window ("Volver")
    std::function<bool(const QByteArray&)> entero; // the new file reads whole
};

template <class T>
T* Hijo(QWidget* v, const QString& nombre)
{
    auto* w = v->findChild<T*>(nombre);
    EXPECT_NE(w, nullptr) << nombre.toStdString();
    return w;
}

void Pulsar(QWidget* v, const QString& nombre) { QTest::mouseClick(Hijo<QWidget>(v, nombre), Qt::LeftButton); }

bool EsXMLEntero(const QByteArray& b) { return b.startsWith("<XML>") && b.trimmed().endsWith("</XML>"); }

// A close from the title bar: the window system hands it to the window,
// marked spontaneous (sendEvent() would clear the mark). True when the
// window took it.
bool CerrarDesdeTitulo(QWidget* ventana)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QObject* destino = ventana->windowHandle() ? static_cast<QObject*>(ventana->windowHandle()) : ventana;
    QCoreApplication::instance()->notify(destino, &e);
    return e.isAccepted();
}

class GuardarFicheroVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioDialogos::ModoPrueba(true);
        ServicioEscritorio::ModoPrueba(true);
        ServicioImpresora::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        ServicioEscritorio::Limpiar();
        ServicioImpresora::Limpiar();
        ASSERT_TRUE(carpeta.isValid());
        FijarCarpetaPrograma(carpeta.path());
    }
    void TearDown() override
    {
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        FijarCarpetaPrograma(QString());
    }

    QString Ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
    // A file the player saves over, its name answered to the save dialog.
    QString Elegido(const QString& nombre)
    {
        ServicioDialogos::FijarSiguienteFichero(Ruta(nombre));
        return Ruta(nombre);
    }
    void Apuestas(std::size_t filas)
    {
        estado->TipoK = 6;
        estado->Apuestas = MatrizApuestas(filas, 6);
        for (std::size_t f = 1; f <= filas; ++f)
            for (int c = 1; c <= 6; ++c) estado->Apuestas(f, c) = static_cast<uint8_t>(static_cast<std::size_t>(c) + f % 43);
    }

    // ---------------------------------------------------------------- the saves

    Guardado BaseXML()
    {
        auto v = std::make_unique<frmPrincipal>(*estado);
        Pulsar(v.get(), u"lblNumero4"_s);
        Guardado g;
        g.ruta = Elegido(u"base.xml"_s);
        QAction* menu = Hijo<QAction>(v.get(), u"menuGuardarBaseXML"_s);
        g.guardar = [menu] { menu->trigger(); };
        g.otraVez = Hijo<QWidget>(v.get(), u"cmdGuardarBASE"_s);
        g.entero = [](const QByteArray& b) { return EsXMLEntero(b) && b.contains("<BASE"); };
        g.ventana = std::move(v);
        return g;
    }

    Guardado ASD()
    {
        auto v = std::make_unique<frmPrincipal>(*estado);
        auto* juego = Hijo<QComboBox>(v.get(), u"cboTipoJuego"_s);
        const int i = juego->findText(u"08: Primitiva con Reintegro"_s);
        EXPECT_GE(i, 0);
        juego->setCurrentIndex(i);
        emit juego->activated(i);
        Hijo<QCheckBox>(v.get(), u"chkGuardarREINTEGROS"_s)->setChecked(false);
        Apuestas(100);
        Hijo<QLineEdit>(v.get(), u"txtApuestasReducidas"_s)->setText(u"100"_s);
        Guardado g;
        g.ruta = Elegido(u"sistema.json"_s);
        QAction* menu = Hijo<QAction>(v.get(), u"menuGuardarASD"_s);
        g.guardar = [menu] { menu->trigger(); };
        g.otraVez = Hijo<QWidget>(v.get(), u"cmdGuardarBASE"_s); // would ask where to save the base
        g.entero = [](const QByteArray& b) {
            MatrizApuestas leidas;
            std::vector<int32_t> cuenta;
            return ImportarBytesASD(b, leidas, cuenta, nullptr, 6, 49, 0).Correcto() && leidas.Filas() == 100;
        };
        g.ventana = std::move(v);
        return g;
    }

    Guardado Porcentajes()
    {
        auto v = std::make_unique<frmFiltroVALORACIONES>(*estado, u"Spanish"_s, [](int n) { return n <= 10; }, &chk);
        Hijo<QComboBox>(v.get(), u"cboPorcentaje0"_s)->setCurrentIndex(10);
        Guardado g;
        g.ruta = Elegido(u"porcentajes.txt"_s);
        QWidget* boton = Hijo<QWidget>(v.get(), u"cmdGuardarPorcentajes"_s);
        g.guardar = [boton] { QTest::mouseClick(boton, Qt::LeftButton); };
        g.otraVez = boton;
        g.entero = [](const QByteArray& b) {
            const LecturaPorcentajes l = LeerPorcentajes(b, [](int, const QString& c) { return std::optional<QString>(c); });
            return l.Correcta && l.Valores[1] == u"10"_s;
        };
        g.ventana = std::move(v);
        return g;
    }

    Guardado Premios()
    {
        auto v = std::make_unique<frmCalculadoraPremios>(*estado, 10, std::array<QString, 5>{u"0"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s});
        Hijo<QLineEdit>(v.get(), u"txtAnio"_s)->setText(u"2020"_s);
        Hijo<QLineEdit>(v.get(), u"txtRecaudacion"_s)->setText(u"3.456.789"_s);
        Hijo<QLineEdit>(v.get(), u"txtCombinacionGanadora"_s)->setText(u"01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s);
        Guardado g;
        g.ruta = Elegido(u"premios.xml"_s);
        QWidget* boton = Hijo<QWidget>(v.get(), u"cmdGuardarPremiosXML"_s);
        g.guardar = [boton] { QTest::mouseClick(boton, Qt::LeftButton); };
        g.otraVez = boton;
        g.entero = EsXMLEntero;
        g.ventana = std::move(v);
        return g;
    }

    Guardado Pena()
    {
        DatosPrincipalPena principal;
        principal.TipoCombinacion = u"8"_s;
        principal.ApuestasReducidas = 28;
        principal.NumerosSeleccionables = 49;
        principal.Numeros = {2, 9, 14, 22, 31, 38, 40, 47};
        auto v = std::make_unique<frmPenas>(principal, AbridorParticipacion{});
        Hijo<QLineEdit>(v.get(), u"txtNombrePeña"_s)->setText(u"Peña del Bar"_s);
        Guardado g;
        g.ruta = Elegido(u"peña.xml"_s);
        QWidget* boton = Hijo<QWidget>(v.get(), u"cmdGuardarXML"_s);
        g.guardar = [boton] { QTest::mouseClick(boton, Qt::LeftButton); };
        g.otraVez = boton;
        g.entero = [](const QByteArray& b) { return EsXMLEntero(b) && b.contains("Peña del Bar"); };
        g.ventana = std::move(v);
        return g;
    }

    Guardado GrupoApuestas()
    {
        auto v = std::make_unique<frmFiltroGRUPOSApuestas>(*estado, u"Spanish"_s, &chk);
        const QString apuestas = Ruta(u"grupo.txt"_s);
        QFile f(apuestas);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("010203040506\r\n030405060708\r\n071011121314\r\n");
        f.close();
        ServicioDialogos::FijarSiguienteFichero(apuestas);
        Pulsar(v.get(), u"cmdCargarColumnas"_s);
        Guardado g;
        g.ruta = Elegido(u"grupo.xml"_s);
        QWidget* boton = Hijo<QWidget>(v.get(), u"cmdGuardarColumnasXML"_s);
        g.guardar = [boton] { QTest::mouseClick(boton, Qt::LeftButton); };
        g.otraVez = boton;
        g.entero = EsXMLEntero;
        g.ventana = std::move(v);
        return g;
    }

    Guardado Informe()
    {
        auto v = std::make_unique<frmCalculadoraPremios>(*estado, 10, std::array<QString, 5>{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"4"_s});
        Guardado g;
        g.ruta = Ruta(frmCalculadoraPremios::NombreFicheroInforme());
        QWidget* boton = Hijo<QWidget>(v.get(), u"cmdVerInformePremios"_s);
        g.guardar = [boton] { QTest::mouseClick(boton, Qt::LeftButton); };
        g.otraVez = boton;
        g.entero = [](const QByteArray& b) { return b.startsWith("CALCULADORA DE PREMIOS") && b.endsWith("\r\n"); };
        g.ventana = std::move(v);
        return g;
    }

    Guardado PDF()
    {
        Apuestas(40);
        auto v = std::make_unique<frmImprimirInformePDF>(*estado, u"Spanish"_s, [] { return false; }, 0, 40);
        Guardado g;
        g.ruta = Elegido(u"informe.pdf"_s);
        QWidget* boton = Hijo<QWidget>(v.get(), u"cmdImprimir"_s);
        g.guardar = [boton] { QTest::mouseClick(boton, Qt::LeftButton); };
        g.otraVez = boton;
        g.entero = [](const QByteArray& b) { return b.startsWith("%PDF-") && b.trimmed().endsWith("%%EOF"); };
        g.ventana = std::move(v);
        return g;
    }

    Guardado ConfigImp()
    {
        auto v = std::make_unique<frmImprimirMultiple>(*estado);
        Hijo<QLineEdit>(v.get(), u"txtAlturaREVERSOBOLETOS"_s)->setText(u"750"_s);
        Guardado g;
        g.ruta = Ruta(u"config_imp.txt"_s);
        QWidget* boton = Hijo<QWidget>(v.get(), u"cmdVolver"_s);
        g.guardar = [boton] { QTest::mouseClick(boton, Qt::LeftButton); };
        g.otraVez = boton;
        g.sale = true;
        g.entero = [](const QByteArray& b) { return b.contains("750") && b.endsWith("\r\n"); };
        g.ventana = std::move(v);
        return g;
    }

    struct Caso {
        const char* nombre;
        Guardado (GuardarFicheroVentanas::*preparar)();
    };
    static constexpr Caso CASOS[] = {
        {"base XML from the main window's menu", &GuardarFicheroVentanas::BaseXML},
        {"ASD from the main window's menu", &GuardarFicheroVentanas::ASD},
        {"percentages", &GuardarFicheroVentanas::Porcentajes},
        {"prizes XML", &GuardarFicheroVentanas::Premios},
        {"syndicate XML", &GuardarFicheroVentanas::Pena},
        {"bet group XML", &GuardarFicheroVentanas::GrupoApuestas},
        {"prizes report", &GuardarFicheroVentanas::Informe},
        {"PDF", &GuardarFicheroVentanas::PDF},
        {"config_imp.txt on Volver", &GuardarFicheroVentanas::ConfigImp},
    };

    // What the player saw of one save through a disk that held its last
    // sync until the window had painted several times, then took it or
    // failed it with `fallo`.
    struct Vista {
        bool alcanzada = false;         // the save reached its last sync, and the sync ended
        bool agotada = false;           // the window never painted enough: the sync ended at the cap
        int pintadas = 0;               // paints during the wait
        bool pulsadoDurante = false;    // the click, the key and the close went in during the wait
        bool cierreAceptado = false;    // the window took the close
        int sincronizaciones = 0;       // last syncs made: a second one is a second save
        int dialogosDesdeEspera = 0;    // dialogs asked for since the wait began
        std::vector<std::string> antes, despues; // the file's folder before and after the save
    };
    Vista GuardarConDiscoLento(const Caso& caso, int fallo, Guardado& g)
    {
        Vista vista;
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        g = (this->*caso.preparar)();
        g.ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(g.ventana.get()));
        QFile viejo(g.ruta);
        EXPECT_TRUE(viejo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        viejo.write(VIEJO);
        viejo.close();
        const std::string carpetaFichero = QFileInfo(g.ruta).absolutePath().toStdString();
        vista.antes = NombresEnCarpeta(carpetaFichero);
        ServicioMensajes::Limpiar();
        // Yes to the question a save from the dialog asks before it replaces the old file.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);

        pruebas::DiscoLento lento(EsperaDisco::Asentar, 1, fallo);
        pruebas::SoltarAlRepintar repintado(g.ventana.get(), lento);
        int dialogos = 0;
        pruebas::DuranteLaEspera(lento, g.guardar, [&] {
            dialogos = ServicioDialogos::DialogosMostrados();
            QTest::mouseClick(g.otraVez, Qt::LeftButton);
            QTest::keyClick(g.otraVez, Qt::Key_Space);
            vista.cierreAceptado = CerrarDesdeTitulo(g.ventana.get());
            vista.pulsadoDurante = !lento.Terminada();
        });
        pruebas::DarVueltas(); // whatever was kept for later acts now
        vista.alcanzada = lento.Terminada();
        vista.agotada = lento.Agotada();
        vista.pintadas = repintado.Pintadas();
        vista.sincronizaciones = lento.Vistas();
        vista.dialogosDesdeEspera = ServicioDialogos::DialogosMostrados() - dialogos;
        vista.despues = NombresEnCarpeta(carpetaFichero);
        return vista;
    }

    static void ComprobarVista(const Vista& v, const Guardado& g)
    {
        ASSERT_TRUE(v.alcanzada) << "the save never reached its last sync: " << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_FALSE(v.agotada) << "the window stood still while the disk took the save: " << v.pintadas << " paints";
        EXPECT_TRUE(v.pulsadoDurante) << "the window took no events during the wait";
        EXPECT_EQ(v.sincronizaciones, 1) << "a click or a key sent during the wait saved again";
        EXPECT_EQ(v.dialogosDesdeEspera, 0) << "a click or a key sent during the wait asked for a file";
        EXPECT_FALSE(v.cierreAceptado) << "a close from the title bar was taken during the wait";
        if (!g.sale) {
            EXPECT_TRUE(g.ventana->isVisible()) << "a close from the title bar closed the window";
        }
        EXPECT_EQ(v.despues, v.antes) << "something was left beside the file";
    }

    QTemporaryDir carpeta;
    std::unique_ptr<EstadoTrabajo> estado = std::make_unique<EstadoTrabajo>();
    QCheckBox chk;
};

} // namespace

TEST_F(GuardarFicheroVentanas, EverySaveKeepsItsWindowPaintedAndDeafWhileTheDiskTakesIt)
{
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.nombre);
        Guardado g;
        const Vista v = GuardarConDiscoLento(c, 0, g);
        ComprobarVista(v, g);
        QFile f(g.ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray nuevo = f.readAll();
        EXPECT_NE(nuevo, VIEJO) << "the old file is still there";
        EXPECT_TRUE(g.entero(nuevo)) << nuevo.left(200).toStdString() << " ... " << nuevo.right(200).toStdString();
    }
}

TEST_F(GuardarFicheroVentanas, ADiskThatFailsTheWaitKeepsTheOldFileAndNamesFileAndReason)
{
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.nombre);
        Guardado g;
        const Vista v = GuardarConDiscoLento(c, EIO, g);
        ComprobarVista(v, g);
        EXPECT_TRUE(LeerBytes(g.ruta.toStdString()) == VIEJO.toStdString()) << LeerBytes(g.ruta.toStdString());
        const QString motivo = QDir::toNativeSeparators(g.ruta) + u": "_s + RazonDelSistema(EIO);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(motivo))
            << ServicioMensajes::UltimoTexto().toStdString() << "\nlooked for: " << motivo.toStdString();
    }
}
