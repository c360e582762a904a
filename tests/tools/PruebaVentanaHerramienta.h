#pragma once
// What the profitability and the bets-by-percentage window tests share: the
// message and dialog services in test mode with nothing left from another
// test, a fresh working state and the window on it in Spanish, a temporary
// folder, a control fetched by its name, and the check of a Stop pressed as
// a save of bets ends.
#include "core/EstadoTrabajo.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include "GuardarComo.h"
#include "PulsacionFinal.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

template <class T>
T* Hijo(QWidget& v, const QString& nombre)
{
    auto* w = v.findChild<T*>(nombre);
    EXPECT_NE(w, nullptr) << nombre.toStdString();
    return w;
}

template <class Ventana>
class PruebaVentanaHerramienta : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ServicioDialogos::ModoPrueba(true);
        ServicioDialogos::Limpiar();
        estado_ = std::make_unique<zephalin::EstadoTrabajo>();
        v_ = std::make_unique<Ventana>(*estado_, QStringLiteral("Spanish"));
    }
    void TearDown() override
    {
        v_.reset();
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
    }

    QTemporaryDir dir_;
    std::unique_ptr<zephalin::EstadoTrabajo> estado_;
    std::unique_ptr<Ventana> v_;
};

// A save of bets that the stop control `detener` can stop, made by guardar()
// over the file `ruta` after its dialog: "Detener" pressed as it ends,
// through the window at the place where the player sees it. Held across the
// replace it keeps the old file; pressed 0, 5 or 50 ms after the replace it
// reaches the stop control, never what lies beneath, and the one message is
// `tarde` (the file saved whole, `bytes` long). Pressed during a slow last
// sync, it is taken at once, while the disk still holds it, and the old file
// stays with nothing beside it.
inline void ComprobarDetenerAlTerminar(QWidget* detener, const QString& ruta, qint64 bytes, const QString& tarde,
                                       const std::function<void()>& guardar)
{
    const QByteArray viejo("01 02 03 04 05 06\r\n");
    const auto escribirViejo = [&] {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(viejo);
    };
    const auto leer = [&] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const int retraso : {0, 5, 50, zephalin::pruebas::PULSACION_MANTENIDA}) {
        SCOPED_TRACE(testing::Message() << "press " << retraso);
        escribirViejo();
        ServicioMensajes::Limpiar();
        zephalin::pruebas::GuardarComo(ruta);
        const auto p = zephalin::pruebas::PulsarAlTerminarGuardado(detener, ruta, viejo.size(), retraso, guardar);
        EXPECT_TRUE(p.hecha) << "the stop was never seen after the replace";
        EXPECT_EQ(p.receptor, detener) << "the press reached "
                                       << (p.receptor ? p.receptor->objectName().toStdString() : std::string("nothing"));
        if (retraso == zephalin::pruebas::PULSACION_MANTENIDA) {
            EXPECT_EQ(leer(), viejo) << "a press held across the replace was not taken";
            EXPECT_TRUE(zephalin::pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
        } else {
            EXPECT_EQ(leer().size(), bytes);
            EXPECT_EQ(zephalin::pruebas::MensajesSinPreguntaDeGuardado().size(), 1) << "a Stop pressed after the replace was dropped unsaid";
            EXPECT_EQ(ServicioMensajes::UltimoTexto(), tarde);
        }
    }

    escribirViejo();
    zephalin::pruebas::DiscoLento lento(zephalin::EsperaDisco::Asentar); // held until the check ends
    ServicioMensajes::Limpiar();
    zephalin::pruebas::GuardarComo(ruta);
    ASSERT_TRUE(zephalin::pruebas::PulsarDuranteEsperaLenta(detener, lento, guardar));
    EXPECT_FALSE(lento.Terminada()) << "the Stop waited for the disk";
    EXPECT_EQ(leer(), viejo);
    EXPECT_EQ(QDir(QFileInfo(ruta).path()).entryList({QFileInfo(ruta).fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(ruta).fileName()});
    EXPECT_TRUE(zephalin::pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
}
