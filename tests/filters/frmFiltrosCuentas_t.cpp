// The six count filter windows, driven through their widgets over a real
// filter list, with the picker answered by the test hook.
#include "PruebaVentanasFiltros.h"

#include "calculo/Calculo.h"
#include "filters/MotorFiltros.h"
#include "filters/PanelFiguras.h"
#include "filters/frmFiltroALTOSBAJOS.h"
#include "filters/frmFiltroCOLINDANTES.h"
#include "filters/frmFiltroDECENAS.h"
#include "filters/frmFiltroHOMOLOGOS.h"
#include "filters/frmFiltroPARESIMPARES.h"
#include "filters/frmFiltroSEGUIDOS.h"
#include "filters/frmFiltroTERMINACIONES.h"
#include "ui/AnchoTitulo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>
#include <string>

using namespace zephalin;
using namespace zephalin::pruebas;

namespace {

class FiltrosCuentas : public PruebaFiltros {
protected:
    bool Marcado(int filtro)
    {
        return lista_->chkFiltros(filtro - 1)->isChecked() && estado_->Filtros.FiltroActivo[static_cast<std::size_t>(filtro)] == 1;
    }
    void PulsarM(QWidget& v, const char* boton) { QTest::mouseClick(Hijo<QPushButton>(v, QString::fromLatin1(boton)), Qt::LeftButton); }
    QString Caja(QWidget& v, const char* caja) { return Hijo<QLineEdit>(v, QString::fromLatin1(caja))->text(); }
};

} // namespace

// Each count list: its box, its "M", the flags it edits and the counts it offers.
TEST_F(FiltrosCuentas, CadaListaOfreceSuRangoYEscribeAlMomento)
{
    struct Caso {
        const char* ventana;
        int filtro, K;
        const char *caja, *boton;
        std::function<uint8_t*(AjustesFiltros&)> flags;
        int minimo, maximo;
        bool ceroOculto;
    };
    const Caso casos[] = {
        {"ALTOSBAJOS", 1, 12, "txtAciertos0124", "cmdModificar0124", [](AjustesFiltros& a) { return a.AciertosBajos.data(); }, 0, 12, false},
        {"ALTOSBAJOS", 1, 3, "txtAciertos2549", "cmdModificar2549", [](AjustesFiltros& a) { return a.AciertosAltos.data(); }, 0, 3, false},
        {"DECENAS", 2, 6, "txtAciertos0109", "cmdModificar0109", [](AjustesFiltros& a) { return a.Decena0109.data(); }, 0, 6, false},
        {"DECENAS", 2, 5, "txtAciertos4049", "cmdModificar4049", [](AjustesFiltros& a) { return a.Decena4049.data(); }, 0, 5, false},
        {"SEGUIDOS", 7, 6, "txtNumero", "cmdModificar", [](AjustesFiltros& a) { return a.NumerosSeguidos.data(); }, 1, 6, true},
        {"HOMOLOGOS", 11, 6, "txtAciertos", "cmdModificar", [](AjustesFiltros& a) { return a.HomologosAcertados.data(); }, 1, 6, true},
        {"COLINDANTES", 15, 6, "txtAciertos", "cmdModificar", [](AjustesFiltros& a) { return a.ColindantesAcertados.data(); }, 0, 6, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ventana) + " " + c.caja);
        estado_ = std::make_unique<EstadoTrabajo>();
        uint8_t* flags = c.flags(estado_->Filtros);
        flags[1] = 1;
        flags[2] = 1;
        if (c.maximo < 12 && c.maximo < 6) flags[c.maximo + 1] = 1; // above K: neither listed nor changed
        frmFiltros& l = Lista(c.K);
        std::unique_ptr<VentanaFiltro> v;
        const QString nombre = QString::fromLatin1(c.ventana);
        if (nombre == QStringLiteral("ALTOSBAJOS")) v = std::make_unique<frmFiltroALTOSBAJOS>(l);
        if (nombre == QStringLiteral("DECENAS")) v = std::make_unique<frmFiltroDECENAS>(l);
        if (nombre == QStringLiteral("SEGUIDOS")) v = std::make_unique<frmFiltroSEGUIDOS>(l);
        if (nombre == QStringLiteral("HOMOLOGOS")) v = std::make_unique<frmFiltroHOMOLOGOS>(l);
        if (nombre == QStringLiteral("COLINDANTES")) v = std::make_unique<frmFiltroCOLINDANTES>(l);
        EXPECT_EQ(Caja(*v, c.caja), QStringLiteral("1,2"));
        EXPECT_FALSE(Marcado(c.filtro));

        AlternarEnPicker({2, c.maximo});
        PulsarM(*v, c.boton);
        EXPECT_EQ(pickers_, 1);
        EXPECT_EQ(ultimoMinimo_, c.minimo);
        EXPECT_EQ(ultimoMaximo_, c.maximo);
        EXPECT_EQ(ceroOculto_, c.ceroOculto);
        EXPECT_EQ(Caja(*v, c.caja), QStringLiteral("1,%1").arg(c.maximo));
        EXPECT_EQ(flags[2], 0);
        EXPECT_EQ(flags[c.maximo], 1);
        if (c.maximo < 6) {
            EXPECT_EQ(flags[c.maximo + 1], 1);
        }
        EXPECT_TRUE(Marcado(c.filtro));

        // Unchanged in the picker: the box is rewritten the same and the filter still marked.
        lista_->chkFiltros(c.filtro - 1)->setChecked(false);
        AlternarEnPicker({});
        PulsarM(*v, c.boton);
        EXPECT_EQ(Caja(*v, c.caja), QStringLiteral("1,%1").arg(c.maximo));
        EXPECT_TRUE(lista_->chkFiltros(c.filtro - 1)->isChecked());
        pickers_ = 0;
    }
}

// A stored "0" of the runs (from a base file) is shown and can be taken
// away; without it the picker never offers 0.
TEST_F(FiltrosCuentas, ElCeroDeSeguidosGuardadoSeVeYSePuedeQuitar)
{
    estado_->Filtros.NumerosSeguidos[0] = 1;
    estado_->Filtros.NumerosSeguidos[3] = 1;
    frmFiltros& l = Lista(6);
    frmFiltroSEGUIDOS v(l);
    EXPECT_EQ(Caja(v, "txtNumero"), QStringLiteral("0,3"));
    AlternarEnPicker({0});
    PulsarM(v, "cmdModificar");
    EXPECT_EQ(ultimoMinimo_, 0);
    EXPECT_FALSE(ceroOculto_);
    EXPECT_EQ(estado_->Filtros.NumerosSeguidos[0], 0);
    EXPECT_EQ(Caja(v, "txtNumero"), QStringLiteral("3"));
    AlternarEnPicker({});
    PulsarM(v, "cmdModificar");
    EXPECT_EQ(ultimoMinimo_, 1);
    EXPECT_TRUE(ceroOculto_);

    estado_->Filtros.HomologosAcertados[0] = 1;
    frmFiltroHOMOLOGOS h(l);
    EXPECT_EQ(Caja(h, "txtAciertos"), QStringLiteral("0"));
}

TEST_F(FiltrosCuentas, UnaFiguraGuardadaMarcaElFiltroAlAbrirYSeEscribeAlSalir)
{
    // Every way out writes the figures: Volver, the title bar, Esc.
    for (int salida = 0; salida < 3; ++salida) {
        estado_ = std::make_unique<EstadoTrabajo>();
        {
            frmFiltros& l = Lista(6);
            frmFiltroDECENAS sin(l);
            EXPECT_FALSE(Marcado(2)); // nothing stored: the list stays as it was
        }
        estado_->Filtros.FigurasDecenas[6] = 1;
        frmFiltros& l = Lista(6);
        frmFiltroDECENAS v(l);
        EXPECT_TRUE(Marcado(2));
        EXPECT_TRUE(v.picFiguras->chkFigura(6)->isChecked());
        v.show();
        QTest::mouseClick(v.picFiguras->chkFigura(6), Qt::LeftButton);
        QTest::mouseClick(v.picFiguras->chkFigura(10), Qt::LeftButton);
        EXPECT_EQ(estado_->Filtros.FigurasDecenas[6], 1); // only when the window is left
        if (salida == 0) QTest::mouseClick(Hijo<QPushButton>(v, QStringLiteral("cmdVolver")), Qt::LeftButton);
        if (salida == 1) v.close();
        if (salida == 2) QTest::keyClick(&v, Qt::Key_Escape);
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(estado_->Filtros.FigurasDecenas[6], 0) << salida;
        EXPECT_EQ(estado_->Filtros.FigurasDecenas[10], 1) << salida;
    }
}

// Figures describe bets of six numbers: with another K each of the three
// windows hides its figures and unticks them, a stored figure still marks the
// filter as the unticking goes through the box's click, and every way out
// leaves every figure cleared, so none conditions bets the player cannot see
// it applied to. A note says figures are chosen with K = 6.
TEST_F(FiltrosCuentas, ConOtraKLasFigurasSeOcultanYSeBorranAlSalir)
{
    struct Caso {
        const char* ventana;
        int filtro, figuras;
        std::function<std::unique_ptr<VentanaFiltro>(frmFiltros&)> abrir;
        std::function<uint8_t*(AjustesFiltros&)> flags;
    };
    const Caso casos[] = {
        {"DECENAS", 2, 10, [](frmFiltros& l) { return std::make_unique<frmFiltroDECENAS>(l); },
         [](AjustesFiltros& a) { return a.FigurasDecenas.data(); }},
        {"SEGUIDOS", 7, 11, [](frmFiltros& l) { return std::make_unique<frmFiltroSEGUIDOS>(l); },
         [](AjustesFiltros& a) { return a.FigurasSeguidos.data(); }},
        {"TERMINACIONES", 9, 10, [](frmFiltros& l) { return std::make_unique<frmFiltroTERMINACIONES>(l); },
         [](AjustesFiltros& a) { return a.FigurasTerminaciones.data(); }},
    };
    for (const Caso& c : casos) {
        for (int salida = 0; salida < 3; ++salida) {
            SCOPED_TRACE(std::string(c.ventana) + " salida " + std::to_string(salida));
            estado_ = std::make_unique<EstadoTrabajo>();
            uint8_t* flags = c.flags(estado_->Filtros);
            flags[1] = flags[6] = flags[c.figuras] = 1;
            frmFiltros& l = Lista(5);
            const auto v = c.abrir(l);
            v->show();
            auto* panel = Hijo<PanelFiguras>(*v, QStringLiteral("picFiguras"));
            EXPECT_TRUE(panel->isHidden());
            for (int j = 1; j <= c.figuras; ++j) EXPECT_FALSE(panel->chkFigura(j)->isChecked()) << j;
            EXPECT_TRUE(Marcado(c.filtro));
            auto* nota = Hijo<QLabel>(*v, QStringLiteral("lblAvisoFiguras"));
            EXPECT_TRUE(nota->isVisible());
            EXPECT_EQ(nota->text(), QStringLiteral("Las figuras sólo se eligen con K = 6."));
            if (salida == 0) QTest::mouseClick(Hijo<QPushButton>(*v, QStringLiteral("cmdVolver")), Qt::LeftButton);
            if (salida == 1) v->close();
            if (salida == 2) QTest::keyClick(v.get(), Qt::Key_Escape);
            EXPECT_FALSE(v->isVisible());
            for (int j = 1; j <= c.figuras; ++j) EXPECT_EQ(flags[j], 0) << j;
        }
    }
}

TEST_F(FiltrosCuentas, ParesEImparesEscribeCadaClicAlMomento)
{
    estado_->Filtros.ParesActivos[3] = 1;
    estado_->Filtros.ParesActivos[9] = 1; // beyond the seven rows: kept
    frmFiltros& l = Lista(8);
    frmFiltroPARESIMPARES v(l);
    v.show();
    EXPECT_TRUE(Marcado(6)); // a stored tick marks the filter at opening
    EXPECT_EQ(v.chkParesImpares[4]->text(), QStringLiteral("  4            2"));
    EXPECT_TRUE(v.chkParesImpares[3]->isChecked());
    QTest::mouseClick(v.chkParesImpares[4], Qt::LeftButton);
    EXPECT_EQ(estado_->Filtros.ParesActivos[4], 1);
    QTest::mouseClick(v.chkParesImpares[4], Qt::LeftButton);
    EXPECT_EQ(estado_->Filtros.ParesActivos[4], 0);
    v.close();
    EXPECT_EQ(estado_->Filtros.ParesActivos[3], 1);
    EXPECT_EQ(estado_->Filtros.ParesActivos[9], 1);
}

// A narrow window still shows its whole title ("PARES E IMPARES", not
// "PAR…ES"): in a title bar of the window's width, as the style lays one out
// with the buttons a desktop puts there, the title's text fits its place.
TEST_F(FiltrosCuentas, CadaVentanaMuestraSuTituloEntero)
{
    frmFiltros& l = Lista(6);
    std::vector<std::unique_ptr<VentanaFiltro>> ventanas;
    ventanas.push_back(std::make_unique<frmFiltroALTOSBAJOS>(l));
    ventanas.push_back(std::make_unique<frmFiltroDECENAS>(l));
    ventanas.push_back(std::make_unique<frmFiltroPARESIMPARES>(l));
    ventanas.push_back(std::make_unique<frmFiltroSEGUIDOS>(l));
    ventanas.push_back(std::make_unique<frmFiltroHOMOLOGOS>(l));
    ventanas.push_back(std::make_unique<frmFiltroCOLINDANTES>(l));
    for (auto& v : ventanas) {
        SCOPED_TRACE(v->objectName().toStdString());
        v->show();
        const QStyleOptionTitleBar barra = BarraDeTitulo(v.get(), v->width());
        const QRect sitio = v->style()->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarLabel, v.get());
        EXPECT_GE(sitio.width(), barra.fontMetrics.horizontalAdvance(barra.text)) << v->windowTitle().toStdString();
        v->tryLeave();
    }
}

// What a window sets conditions the next computation exactly as the same
// settings set in code.
TEST_F(FiltrosCuentas, LoQuePoneUnaVentanaCondicionaComoElMotor)
{
    const auto condicionadas = [](EstadoTrabajo& e) {
        e.TipoK = 6;
        e.TotalNumerosBase = 20;
        e.NumerosBase.assign(21, 0);
        for (int i = 1; i <= 20; ++i) e.NumerosBase[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 2);
        return CalcularCondicionadas(e, false, 40, false).condicionadas;
    };
    auto codigo = std::make_unique<EstadoTrabajo>();
    codigo->Filtros.FiltroActivo[1] = 1;
    codigo->Filtros.AciertosBajos[3] = 1;
    codigo->Filtros.AciertosBajos[4] = 1;
    codigo->Filtros.FiltroActivo[6] = 1; // all even: only "6 even" keeps bets
    codigo->Filtros.ParesActivos[6] = 1;
    const int32_t esperadas = condicionadas(*codigo);

    frmFiltros& l = Lista(6);
    {
        frmFiltroALTOSBAJOS v(l);
        AlternarEnPicker({3, 4});
        PulsarM(v, "cmdModificar0124");
        v.tryLeave();
    }
    {
        frmFiltroPARESIMPARES v(l);
        v.chkParesImpares[6]->setChecked(true);
        v.tryLeave();
    }
    l.tryLeave();
    const int32_t obtenidas = condicionadas(*estado_);
    EXPECT_EQ(obtenidas, esperadas);
    EXPECT_GT(obtenidas, 0);
    EXPECT_LT(obtenidas, 38760);
    EXPECT_EQ(estado_->FiltrosAplicados[1], 1);
    EXPECT_EQ(estado_->FiltrosAplicados[2], 0);
}
