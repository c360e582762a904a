#pragma once
// What the reducer window tests share: the message, dialog and desktop
// services in test mode with nothing left from an earlier test, a temporary
// program folder, and small files written into it; and where the controls
// of a window stand, and a click at a place of it.
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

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

    // Where each named control the player sees stands in `ventana`: those of
    // `panel` (with `delPanel`) or all the others. The bar that grows inside a
    // progress panel is left out.
    static std::map<QString, QRect> Lugares(const QWidget* ventana, const QWidget* panel, bool delPanel)
    {
        std::map<QString, QRect> r;
        for (const QWidget* w : ventana->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->isVisible() && w->objectName() != QStringLiteral("lblProgressBar") &&
                delPanel == (w == panel || panel->isAncestorOf(w)))
                r[w->objectName()] = QRect(w->mapTo(ventana, QPoint(0, 0)), w->size());
        return r;
    }
    // The controls of `antes` that are no longer where they were, with both
    // places; empty when none has moved.
    static std::string Movidos(const std::map<QString, QRect>& antes, const std::map<QString, QRect>& ahora)
    {
        const auto texto = [](const QRect& r) {
            return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QStringList movidos;
        for (const auto& [nombre, lugar] : antes) {
            const auto otro = ahora.find(nombre);
            if (otro == ahora.end()) movidos << nombre + QStringLiteral(" gone");
            else if (otro->second != lugar) movidos << nombre + QLatin1Char(' ') + texto(lugar) + QStringLiteral(" -> ") + texto(otro->second);
        }
        for (const auto& [nombre, lugar] : ahora)
            if (!antes.contains(nombre)) movidos << nombre + QStringLiteral(" new");
        return movidos.join(QStringLiteral("; ")).toStdString();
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
        std::map<QString, QRect> fuera_, dentro_;
        int miradas_ = 0;
    };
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
