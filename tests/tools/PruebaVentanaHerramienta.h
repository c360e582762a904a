#pragma once
// What the profitability and the bets-by-percentage window tests share: the
// message and dialog services in test mode with nothing left from another
// test, a fresh working state and the window on it in Spanish, a temporary
// folder, and a control fetched by its name.
#include "core/EstadoTrabajo.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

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
