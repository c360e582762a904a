#pragma once
// What the reducer window tests share: the message, dialog and desktop
// services in test mode with nothing left from an earlier test, a temporary
// program folder, and small files written into it; and where the controls
// of a window stand, and a click at a place of it.
#include "VentanaQuieta.h"
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "ui/AnchoCaja.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using zephalin::pruebas::Cortados;
using zephalin::pruebas::Movidos;
using zephalin::pruebas::MovidosVisiblesEnAmbos;

class PruebaVentanaReductor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioDialogos::ModoPrueba(true);
        ServicioEscritorio::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        ServicioEscritorio::Limpiar();
        ASSERT_TRUE(carpeta.isValid());
        FijarCarpetaPrograma(carpeta.path());
    }
    void TearDown() override { FijarCarpetaPrograma(QString()); }

    // Writes `contenido` to `nombre` in the program folder; returns its path.
    QString Fichero(const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = carpeta.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    QString Fichero(const char* nombre, const QByteArray& contenido)
    {
        return Fichero(QString::fromLatin1(nombre), contenido);
    }

    // Runs `pulsar` with no application for text files: the report at `ruta`
    // is written and the player is told where it is, not that it failed.
    template <class Pulsar>
    void EsperarAvisoSinEditor(Pulsar pulsar, const QString& ruta)
    {
        ServicioMensajes::Limpiar();
        ServicioEscritorio::SimularSinAplicacion(true);
        pulsar();
        ServicioEscritorio::SimularSinAplicacion(false);
        EXPECT_TRUE(QFile::exists(ruta)) << ruta.toStdString();
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QString::fromUtf8("AVISO: No hay ninguna aplicación")))
            << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().endsWith(QDir::toNativeSeparators(ruta)));
    }

    // The language files of `datos` beside the program, so that windows
    // translate themselves from them as the program's do.
    void CopiarIdiomas(const QString& datos)
    {
        for (const char* idioma : {"Spanish.lng", "English.lng"})
            ASSERT_TRUE(QFile::copy(QDir(datos).filePath(QString::fromLatin1(idioma)),
                                    carpeta.filePath(QString::fromLatin1(idioma))))
                << idioma;
    }

    // Where each control the player sees stands in `ventana`: those of
    // `panel` (with `delPanel`) or all the others; with no panel, all of them.
    // The bar that grows inside a progress panel is left out.
    static zephalin::pruebas::Lugares Lugares(const QWidget* ventana, const QWidget* panel, bool delPanel)
    {
        return zephalin::pruebas::LugaresVisibles(ventana, [panel, delPanel](const QWidget* w) {
            return w->objectName() != QStringLiteral("lblProgressBar")
                   && delPanel == (panel != nullptr && (w == panel || panel->isAncestorOf(w)));
        });
    }
    // Watches a window that shows a progress panel while it works: the
    // window keeps the size it had when the watch began, the controls outside
    // the panel stand where they stood then, and the panel's own where they
    // stood at the first look with the panel shown.
    class VigiaQuieto {
    public:
        VigiaQuieto(const QWidget* ventana, const QWidget* panel)
            : ventana_(ventana), panel_(panel), tamano_(ventana->size()), fuera_(Lugares(ventana, panel, false))
        {
        }
        // One look, at any turn of the event loop: false (and nothing
        // checked) while the panel is hidden.
        bool Mirar()
        {
            if (!panel_->isVisible()) return false;
            ++miradas_;
            ComprobarFuera();
            if (dentro_.empty()) dentro_ = Lugares(ventana_, panel_, true);
            EXPECT_EQ(Movidos(dentro_, Lugares(ventana_, panel_, true)), "");
            return true;
        }
        // The window's size and the controls outside the panel, idle or working.
        void ComprobarFuera() const
        {
            EXPECT_EQ(ventana_->size(), tamano_) << ventana_->width() << "x" << ventana_->height();
            EXPECT_EQ(Movidos(fuera_, Lugares(ventana_, panel_, false)), "");
        }
        int Miradas() const { return miradas_; }

    private:
        const QWidget* ventana_;
        const QWidget* panel_;
        QSize tamano_;
        zephalin::pruebas::Lugares fuera_, dentro_;
        int miradas_ = 0;
    };
    // One state a player can put a window in, and how he puts it there.
    struct EstadoVentana {
        std::string nombre;
        std::function<void()> poner;
    };
    // Puts `ventana`, as it stands now, through `estados` one after another:
    // after each the window has the size it had at the start, every control
    // seen both then and now is where it was, and every text reads whole.
    static void RecorrerEstados(QWidget* ventana, const std::vector<EstadoVentana>& estados)
    {
        QCoreApplication::processEvents();
        const QSize tamano = ventana->size();
        const zephalin::pruebas::Lugares antes = Lugares(ventana, nullptr, false);
        EXPECT_EQ(Cortados(ventana), "") << "at the start";
        for (const EstadoVentana& e : estados) {
            SCOPED_TRACE(e.nombre);
            e.poner();
            QCoreApplication::processEvents();
            EXPECT_EQ(ventana->size(), tamano) << ventana->width() << "x" << ventana->height();
            EXPECT_EQ(MovidosVisiblesEnAmbos(antes, Lugares(ventana, nullptr, false)), "");
            EXPECT_EQ(Cortados(ventana), "");
        }
    }
    // The player's choice of entry `indice` of a list.
    static void ElegirEntrada(QComboBox* lista, int indice)
    {
        lista->setCurrentIndex(indice);
        emit lista->activated(indice);
    }
    // The player fills `caja` to its last character with its font's widest
    // digit: the longest a digits-only box can read.
    static void TeclearLoMasAncho(QLineEdit* caja)
    {
        caja->selectAll();
        QTest::keyClicks(caja, QString(caja->maxLength(), zephalin::CifraMasAncha(caja->fontMetrics())));
    }
    // Opens the window with `abrir` in Spanish and in English: the stop of its
    // progress panel is the stop picture with that language's tooltip, and
    // has no caption of its own, so none in another language.
    template <class Abrir>
    static void EsperarImagenDeStop(Abrir abrir, const char* ayudaEspanol, const char* ayudaIngles)
    {
        for (const auto& [idioma, ayuda] : {std::pair{"Spanish", ayudaEspanol}, std::pair{"English", ayudaIngles}}) {
            SCOPED_TRACE(idioma);
            auto v = abrir(QString::fromLatin1(idioma));
            v->show();
            const auto* stop = v->template findChild<QAbstractButton*>(QStringLiteral("cmdStop"));
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->text().toStdString(), "");
            EXPECT_FALSE(stop->icon().isNull());
            EXPECT_EQ(stop->toolTip().toStdString(), ayuda);
        }
    }
    // The middle of `w`, in the window's coordinates.
    static QPoint Centro(const QWidget* ventana, const QWidget* w) { return w->mapTo(ventana, w->rect().center()); }
    // A click of the pointer at `p` of the window, on whatever stands there
    // now; the window then lays itself out again, as between two clicks.
    static void PulsarEn(QWidget* ventana, QPoint p)
    {
        QWidget* w = ventana->childAt(p);
        ASSERT_NE(w, nullptr) << p.x() << "," << p.y();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(ventana, p));
        QCoreApplication::processEvents();
    }

    QTemporaryDir carpeta;
    zephalin::EstadoTrabajo estado;
};
