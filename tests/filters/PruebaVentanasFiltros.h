/*
 * Fixture shared by the filter-window tests. SetUp puts the message and desktop services in test
 * mode and empties them, then makes a fresh working state on the heap. Lista writes K into that
 * state and builds a filter list over it, replacing any list built earlier. AlternarEnPicker
 * installs a hook that counts pickers, records each picker's range and whether its zero label is
 * hidden, then toggles the given counts. TearDown clears that hook so it cannot reach the next
 * test.
 */
#pragma once
// Shared by the filter window tests: a working state on the heap, a filter
// list over it, and controls fetched by name.
#include "core/EstadoTrabajo.h"
#include "filters/frmAciertos.h"
#include "filters/frmFiltros.h"
#include "filters/IntercambioAciertos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zephalin::pruebas {

template <class T>
T* Hijo(QWidget& v, const QString& nombre)
{
    auto* w = v.findChild<T*>(nombre);
    // The check is non-fatal: a missing child is reported by name, and the null pointer is still
    // returned to the caller.
    EXPECT_NE(w, nullptr) << nombre.toStdString();
    return w;
}

class PruebaFiltros : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ServicioEscritorio::ModoPrueba(true);
        ServicioEscritorio::Limpiar();
        estado_ = std::make_unique<EstadoTrabajo>();
    }
    void TearDown() override
    {
        FijarPruebaAciertos({});
        ServicioMensajes::Limpiar();
        ServicioEscritorio::Limpiar();
    }

    frmFiltros& Lista(int K = 6)
    {
        estado_->TipoK = static_cast<int16_t>(K);
        // Assigning to lista_ destroys any list an earlier call built over the same state.
        lista_ = std::make_unique<frmFiltros>(*estado_, QStringLiteral("Spanish"));
        return *lista_;
    }

    // The next picker shown gets these counts toggled, then "&Volver".
    void AlternarEnPicker(std::vector<int> cuentas)
    {
        FijarPruebaAciertos([this, cuentas](frmAciertos& p) {
            ++pickers_;
            ultimoMinimo_ = p.MinimoAcierto;
            ultimoMaximo_ = p.MaximoAcierto;
            // Read before any toggle, so it shows how the window under test set up the picker, not
            // what the hook did.
            ceroOculto_ = p.findChild<QWidget*>(QStringLiteral("lblAciertos0"))->isHidden();
            for (int c : cuentas) p.Alternar(c);
        });
    }

    std::unique_ptr<EstadoTrabajo> estado_;
    std::unique_ptr<frmFiltros> lista_;
    int pickers_ = 0, ultimoMinimo_ = -1, ultimoMaximo_ = -1;
    bool ceroOculto_ = false;
};

} // namespace zephalin::pruebas
