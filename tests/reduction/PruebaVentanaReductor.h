#pragma once
// What the reducer window tests share: the message, dialog and desktop
// services in test mode with nothing left from an earlier test, a temporary
// program folder, and small files written into it.
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    QTemporaryDir carpeta;
    zephalin::EstadoTrabajo estado;
};
