// What the scrutiny and analysis windows read of a real main window.
#include "evaluation/VistaPrincipal.h"

#include "core/EstadoTrabajo.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;

TEST(VistaPrincipal, ReadsTheMainWindowsControls)
{
    ServicioMensajes::ModoPrueba(true);
    auto estado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*estado);
    principal.chkGuardarREINTEGROS->setChecked(true);
    const VistaPrincipal v = LeerVistaPrincipal(principal);
    EXPECT_EQ(v.TipoJuego, 7);
    EXPECT_EQ(v.TextoTipoJuego, QStringLiteral("08: Primitiva con Reintegro"));
    EXPECT_EQ(v.K, 6);
    EXPECT_TRUE(v.GuardarReintegros);
    EXPECT_EQ(v.Tipologia, principal.txtTipologiaCombinacion->text());
    EXPECT_EQ(v.TituloReintegros, principal.lblTitReintegros->text());
    // Primitiva con Reintegro offers the extras 0..9.
    for (int e = 0; e < 20; ++e) EXPECT_EQ(v.EstrellaVisible[static_cast<std::size_t>(e)], e <= 9) << e;
    ServicioMensajes::Limpiar();
}
