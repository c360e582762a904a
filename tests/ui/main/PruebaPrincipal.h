#pragma once
// The real main window over a fresh working state, shown, with the shipped
// Spanish language file in a temporary program folder and the message and
// dialog services in test mode; controls are fetched and clicked by name.
#include "core/EstadoTrabajo.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include "CarpetaProgramaPrueba.h"

#include <initializer_list>
#include <memory>

class PruebaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        ventana_ = std::make_unique<zephalin::frmPrincipal>(*estado_);
        ventana_->show();
        ServicioMensajes::Limpiar();
    }
    void TearDown() override
    {
        ventana_.reset();
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
    }

    template <typename W> W* Control(const QString& nombre)
    {
        W* w = ventana_->findChild<W*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    void Pulsar(const QString& nombre) { QTest::mouseClick(Control<QWidget>(nombre), Qt::LeftButton); }
    void Seleccionar(std::initializer_list<int> numeros)
    {
        for (int x : numeros) Pulsar(QStringLiteral("lblNumero%1").arg(x - 1));
    }
    // Picks `texto` in the list as a click would, so the window reacts.
    void Elegir(const QString& lista, const QString& texto)
    {
        auto* cbo = Control<QComboBox>(lista);
        const int i = cbo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        cbo->setCurrentIndex(i);
        emit cbo->activated(i);
    }

    CarpetaProgramaPrueba carpeta_;
    std::unique_ptr<zephalin::EstadoTrabajo> estado_ = std::make_unique<zephalin::EstadoTrabajo>();
    std::unique_ptr<zephalin::frmPrincipal> ventana_;
};

// The same on "08: Primitiva con Reintegro", the game with one extra number.
class PruebaPrincipalReintegro : public PruebaPrincipal {
protected:
    void SetUp() override
    {
        PruebaPrincipal::SetUp();
        Elegir(QStringLiteral("cboTipoJuego"), QStringLiteral("08: Primitiva con Reintegro"));
        ServicioMensajes::Limpiar();
    }
};
