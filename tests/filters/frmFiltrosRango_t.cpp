// The four range filter windows through their boxes: digits only, a mark at
// every key, the checks in their order on every way out, and the settings
// written in one go.
#include "PruebaVentanasFiltros.h"

#include "calculo/Calculo.h"
#include "filters/FilaCuentas.h"
#include "filters/PanelFiguras.h"
#include "filters/frmFiltroDISTANCIAS.h"
#include "filters/frmFiltroSUMAS.h"
#include "filters/frmFiltroSUMASPORTRIOS.h"
#include "filters/frmFiltroTERMINACIONES.h"
#include "ui/FiltroTeclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zephalin;
using namespace zephalin::pruebas;

namespace {

class FiltrosRango : public PruebaFiltros {
protected:
    QLineEdit* Caja(QWidget& v, const QString& nombre) { return Hijo<QLineEdit>(v, nombre); }
    void Poner(QWidget& v, const QString& nombre, const QString& texto) { Caja(v, nombre)->setText(texto); }
    // Leaves the window; the message shown, empty when it closed.
    QString Salir(VentanaFiltro& v, int como = 0)
    {
        ServicioMensajes::Limpiar();
        if (como == 0) QTest::mouseClick(Hijo<QPushButton>(v, QStringLiteral("cmdVolver")), Qt::LeftButton);
        if (como == 1) v.close();
        if (como == 2) QTest::keyClick(&v, Qt::Key_Escape);
        if (ServicioMensajes::Mensajes().isEmpty()) {
            EXPECT_FALSE(v.isVisible());
            return {};
        }
        EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(ServicioMensajes::Mensajes().front().icono, QMessageBox::Critical);
        EXPECT_TRUE(v.isVisible());
        return ServicioMensajes::UltimoTexto();
    }
    bool Marcado(int filtro)
    {
        return lista_->chkFiltros(filtro - 1)->isChecked() && estado_->Filtros.FiltroActivo[static_cast<std::size_t>(filtro)] == 1;
    }
};

} // namespace

TEST_F(FiltrosRango, UnaLetraPitaNoEntraYAunAsiMarcaElFiltro)
{
    frmFiltros& l = Lista();
    frmFiltroSUMAS v(l);
    v.show();
    auto* caja = Caja(v, QStringLiteral("txtSumaMinima0"));
    caja->setFocus();
    caja->selectAll();
    EXPECT_FALSE(Marcado(8));
    QTest::keyClick(caja, Qt::Key_A);
    EXPECT_EQ(caja->text(), QStringLiteral("0"));
    EXPECT_TRUE(Marcado(8));
    // A paste goes through the same filter: the letters never arrive.
    caja->clear();
    PegarFiltrado(caja, QStringLiteral("4x5"), 1);
    EXPECT_EQ(caja->text(), QStringLiteral("45"));
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), QStringLiteral("4"));
    EXPECT_EQ(caja->maxLength(), 3);
}

TEST_F(FiltrosRango, DistanciasAvisaEnSuOrdenYNoEscribeHastaQueTodoPasa)
{
    frmFiltros& l = Lista();
    frmFiltroDISTANCIAS v(l);
    v.show();
    // A blank minimum and a minimum above its maximum elsewhere: the blank first.
    Poner(v, QStringLiteral("txtDistancia12Min"), QString());
    Poner(v, QStringLiteral("txtDistancia23Min"), QString());
    Poner(v, QStringLiteral("txtDistancia34Min"), QStringLiteral("6"));
    Poner(v, QStringLiteral("txtDistancia34Max"), QStringLiteral("5"));
    for (int como = 0; como < 3; ++como)
        EXPECT_EQ(Salir(v, como), QStringLiteral("ERROR: algún valor de distancia mínima esta en blanco")) << como;
    Poner(v, QStringLiteral("txtDistancia12Min"), QStringLiteral("5"));
    Poner(v, QStringLiteral("txtDistancia12Max"), QStringLiteral("5")); // equal bounds pass
    Poner(v, QStringLiteral("txtDistancia23Min"), QStringLiteral("07")); // leading zero: 7
    Poner(v, QStringLiteral("txtDistancia23Max"), QString());
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: algún valor de distancia máxima esta en blanco"));
    Poner(v, QStringLiteral("txtDistancia23Max"), QStringLiteral("9"));
    Poner(v, QStringLiteral("txtSumaDistanciasMaximo"), QString());
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: algún valor de suma de distancias esta en blanco"));
    Poner(v, QStringLiteral("txtSumaDistanciasMaximo"), QStringLiteral("100"));
    Poner(v, QStringLiteral("txtSumaDistanciasMinimo"), QStringLiteral("200")); // not compared
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: La distancia máxima debe ser mayor que la mínima(números 3 y 4)"));
    EXPECT_EQ(estado_->Filtros.Distancia12Minima, 0); // nothing written yet
    Poner(v, QStringLiteral("txtDistancia34Max"), QStringLiteral("6"));
    Poner(v, QStringLiteral("txtDistancia16Min"), QStringLiteral("9"));
    Poner(v, QStringLiteral("txtDistancia16Max"), QStringLiteral("8"));
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: La distancia máxima debe ser mayor que la mínima(números del 1 al 6)"));
    Poner(v, QStringLiteral("txtDistancia16Max"), QStringLiteral("48"));
    v.chkOrdenadas->setChecked(true);
    EXPECT_FALSE(Marcado(3)); // the sort box and text set from code do not mark
    EXPECT_EQ(Salir(v), QString());
    const auto& a = estado_->Filtros;
    EXPECT_EQ(a.Distancia12Minima, 5);
    EXPECT_EQ(a.Distancia12Maxima, 5);
    EXPECT_EQ(a.Distancia23Minima, 7);
    EXPECT_EQ(a.Distancia23Maxima, 9);
    EXPECT_EQ(a.Distancia34Minima, 6);
    EXPECT_EQ(a.Distancia16Minima, 9);
    EXPECT_EQ(a.Distancia16Maxima, 48);
    EXPECT_EQ(a.DistanciasOrdenadas, 1);
    EXPECT_EQ(a.SumaDistanciasMinima, 200);
    EXPECT_EQ(a.SumaDistanciasMaxima, 100);
}

TEST_F(FiltrosRango, DistanciasMuestraLaDiferenciaAlSalirDeUnaCaja)
{
    estado_->Filtros.Distancia12Maxima = 4;
    frmFiltros& l = Lista();
    frmFiltroDISTANCIAS v(l);
    v.show();
    EXPECT_EQ(v.lblDiferencia[0]->text(), QStringLiteral("4"));
    auto* min23 = Caja(v, QStringLiteral("txtDistancia23Min"));
    auto* max23 = Caja(v, QStringLiteral("txtDistancia23Max"));
    // The focus moving away, as the platform would report it.
    const auto salirDe = [](QWidget* caja) {
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(caja, &fuera);
    };
    min23->selectAll();
    QTest::keyClicks(min23, QStringLiteral("3"));
    salirDe(min23);
    EXPECT_EQ(v.lblDiferencia[1]->text(), QStringLiteral("-3"));
    max23->selectAll();
    QTest::keyClicks(max23, QStringLiteral("9"));
    salirDe(max23);
    EXPECT_EQ(v.lblDiferencia[1]->text(), QStringLiteral("6"));
    EXPECT_TRUE(Marcado(3));
    auto* min12 = Caja(v, QStringLiteral("txtDistancia12Min"));
    min12->clear();
    salirDe(min12);
    EXPECT_EQ(v.lblDiferencia[0]->text(), QStringLiteral("4")); // a blank keeps the label
    // The gap-sum boxes are limited so no typed value overflows 16 bits.
    EXPECT_LE(Caja(v, QStringLiteral("txtSumaDistanciasMinimo"))->maxLength(), 4);
}

TEST_F(FiltrosRango, SumasLimitesSoloEnSeisDe49)
{
    struct Caso {
        int K, V;
        const char *minimo, *maximo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {6, 49, "0", "0", ""},
        {6, 49, "0", "100", "ERROR: La suma mínima de los intervalos activados(<>0) debe ser mayor que 21"},
        {6, 49, "21", "279", ""},
        {6, 49, "30", "280", "ERROR: La suma máxima de los intervalos activados(<>0) debe ser menor que 279"},
        {6, 49, "100", "50", "ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima"},
        {5, 49, "5", "300", ""},
        {6, 90, "30", "500", ""}, // a free game up to 90: its sums reach 525
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.minimo) + "-" + c.maximo + " K=" + std::to_string(c.K) + " V=" + std::to_string(c.V));
        estado_ = std::make_unique<EstadoTrabajo>();
        estado_->NumerosSeleccionables = static_cast<int16_t>(c.V);
        frmFiltros& l = Lista(c.K);
        frmFiltroSUMAS v(l);
        v.show();
        Poner(v, QStringLiteral("txtSumaMinima3"), QString::fromLatin1(c.minimo));
        Poner(v, QStringLiteral("txtSumaMaxima3"), QString::fromLatin1(c.maximo));
        EXPECT_EQ(Salir(v).toStdString(), c.mensaje);
        if (*c.mensaje == '\0') {
            EXPECT_EQ(estado_->Filtros.SumaMinima[4], QString::fromLatin1(c.minimo).toInt());
            EXPECT_EQ(estado_->Filtros.SumaMaxima[4], QString::fromLatin1(c.maximo).toInt());
        }
    }
    // An interval runs all its checks before the next one is looked at.
    estado_ = std::make_unique<EstadoTrabajo>();
    frmFiltros& l = Lista(6);
    frmFiltroSUMAS v(l);
    v.show();
    Poner(v, QStringLiteral("txtSumaMinima3"), QString());
    Poner(v, QStringLiteral("txtSumaMinima1"), QStringLiteral("90"));
    Poner(v, QStringLiteral("txtSumaMaxima1"), QStringLiteral("80"));
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima"));
}

TEST_F(FiltrosRango, TriosSinLimitesYEnSuOrden)
{
    frmFiltros& l = Lista();
    frmFiltroSUMASPORTRIOS v(l);
    v.show();
    Poner(v, QStringLiteral("txtSumaMaximaT20"), QString());
    Poner(v, QStringLiteral("txtSumaMinimaT11"), QStringLiteral("40"));
    Poner(v, QStringLiteral("txtSumaMaximaT11"), QStringLiteral("30"));
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: No se permiten valores nulos en los intervalos (Tres últimos números)"));
    Poner(v, QStringLiteral("txtSumaMaximaT20"), QStringLiteral("500"));
    EXPECT_EQ(Salir(v),
              QStringLiteral("ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima (Tres primeros números)"));
    Poner(v, QStringLiteral("txtSumaMaximaT11"), QStringLiteral("40"));
    EXPECT_EQ(Salir(v), QString());
    EXPECT_EQ(estado_->Filtros.SumaTrio2Maxima[1], 500);
    EXPECT_EQ(estado_->Filtros.SumaTrio1Minima[2], 40);
    EXPECT_EQ(estado_->Filtros.SumaTrio1Maxima[2], 40);
}

TEST_F(FiltrosRango, TerminacionesCuentasAlMomentoFigurasYSumaAlSalir)
{
    auto& a = estado_->Filtros;
    a.TerminadosEn[3][1] = 1;
    a.TerminadosEn[3][2] = 1;
    a.FigurasTerminaciones[4] = 1;
    frmFiltros& l = Lista(6);
    frmFiltroTERMINACIONES v(l);
    v.show();
    EXPECT_TRUE(Marcado(9)); // a stored figure marks the filter at opening
    EXPECT_EQ(Hijo<QLabel>(v, QStringLiteral("lblTitTerminados3"))->text(), QStringLiteral("Terminados en 3 :"));
    EXPECT_EQ(Caja(v, QStringLiteral("txtAciertos3"))->text(), QStringLiteral("1,2"));
    EXPECT_EQ(Hijo<QLabel>(v, QStringLiteral("lblTipoFigura1"))->text(), QStringLiteral("5-1"));
    AlternarEnPicker({0});
    QTest::mouseClick(Hijo<QPushButton>(v, QStringLiteral("cmdModificar3")), Qt::LeftButton);
    EXPECT_EQ(ultimoMaximo_, 6);
    EXPECT_EQ(Caja(v, QStringLiteral("txtAciertos3"))->text(), QStringLiteral("0,1,2"));
    EXPECT_EQ(a.TerminadosEn[3][0], 1); // at once
    QTest::mouseClick(v.picFiguras->chkFigura(7), Qt::LeftButton);
    Poner(v, QStringLiteral("txtSumaTerminacionesMinimo"), QString());
    Poner(v, QStringLiteral("txtSumaTerminacionesMaximo"), QString());
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: el valor de la suma de terminaciones mínima esta en blanco"));
    EXPECT_EQ(a.FigurasTerminaciones[7], 0);
    Poner(v, QStringLiteral("txtSumaTerminacionesMinimo"), QStringLiteral("30"));
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: el valor de la suma de terminaciones máxima esta en blanco"));
    Poner(v, QStringLiteral("txtSumaTerminacionesMaximo"), QStringLiteral("20"));
    EXPECT_EQ(Salir(v), QStringLiteral("ERROR: la suma de terminaciones máxima debe ser mayor que la mínima"));
    Poner(v, QStringLiteral("txtSumaTerminacionesMaximo"), QStringLiteral("30"));
    EXPECT_EQ(Salir(v, 1), QString());
    EXPECT_EQ(a.FigurasTerminaciones[7], 1);
    EXPECT_EQ(a.FigurasTerminaciones[4], 1);
    EXPECT_EQ(a.SumaTerminacionesMinima, 30);
    EXPECT_EQ(a.SumaTerminacionesMaxima, 30);
}

// The figures follow their heading at the spacing of their own rows: the
// panel is as tall as the endings beside it, and what it has to spare goes
// under the last figure, not between the heading and the first.
TEST_F(FiltrosRango, TerminacionesLasFigurasSiguenASuTitulo)
{
    frmFiltros& l = Lista(6);
    frmFiltroTERMINACIONES v(l);
    v.show();
    QApplication::processEvents();
    const QWidget* titulo = Hijo<QLabel>(v, QStringLiteral("lblTitFigurasTerminaciones"));
    const QWidget* primera = v.picFiguras->chkFigura(1);
    const QWidget* segunda = v.picFiguras->chkFigura(2);
    // The heading is as tall as its text (a taller one shows it in the middle
    // of an empty band), and the first figure follows it as the rows follow
    // each other.
    EXPECT_LE(titulo->height(), titulo->sizeHint().height() + 2) << "heading " << titulo->height() << " px high";
    const int entreFiguras = segunda->y() - primera->geometry().bottom();
    const int bajoTitulo = primera->y() - titulo->geometry().bottom();
    EXPECT_LE(bajoTitulo, entreFiguras + 2) << "heading bottom " << titulo->geometry().bottom() << ", first figure "
                                            << primera->y();
}

TEST_F(FiltrosRango, TerminacionesConOtraKOfreceHastaKYConservaLoDemas)
{
    auto& a = estado_->Filtros;
    a.TerminadosEn[5][6] = 1; // above K = 5: kept
    frmFiltros& l = Lista(5);
    frmFiltroTERMINACIONES v(l);
    EXPECT_TRUE(v.picFiguras->isHidden());
    EXPECT_FALSE(Marcado(9));
    AlternarEnPicker({});
    QTest::mouseClick(Hijo<QPushButton>(v, QStringLiteral("cmdModificar5")), Qt::LeftButton);
    EXPECT_EQ(ultimoMaximo_, 5);
    EXPECT_TRUE(Marcado(9)); // the picker was shown: marked, even unchanged
    EXPECT_TRUE(v.tryLeave());
    EXPECT_EQ(a.TerminadosEn[5][6], 1);
}

// A setting stored out of reach of the boxes (a base file) is shown whole
// and keeps the window open until corrected when it fails a check.
TEST_F(FiltrosRango, UnAjusteGuardadoQueFallaRetieneLaVentana)
{
    estado_->Filtros.SumaTrio1Minima[1] = 900;
    estado_->Filtros.SumaTrio1Maxima[1] = 5;
    frmFiltros& l = Lista();
    frmFiltroSUMASPORTRIOS v(l);
    v.show();
    EXPECT_EQ(Caja(v, QStringLiteral("txtSumaMinimaT10"))->text(), QStringLiteral("900"));
    EXPECT_FALSE(Salir(v).isEmpty());
    Poner(v, QStringLiteral("txtSumaMinimaT10"), QStringLiteral("5"));
    EXPECT_EQ(Salir(v), QString());
}

// The ending-sum range left at its reset value never removes a bet, with any K.
TEST_F(FiltrosRango, LaSumaDeTerminacionesSinTocarNoEliminaConOtraK)
{
    auto& e = *estado_;
    e.TipoK = 5;
    e.TotalNumerosBase = 12;
    e.NumerosBase.assign(13, 0);
    // 10, 20, 30, 40 and 1 make a bet whose last digits add up to 1.
    const uint8_t numeros[12] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 30, 40};
    for (int i = 1; i <= 12; ++i) e.NumerosBase[static_cast<std::size_t>(i)] = numeros[i - 1];
    e.Filtros.FiltroActivo[9] = 1;
    const auto r = CalcularCondicionadas(e, false, 49, false);
    EXPECT_EQ(r.condicionadas, 792);
    EXPECT_EQ(e.EliminadasPorFiltro[9], 0);
    e.Filtros.SumaTerminacionesMinima = 3;
    const auto r2 = CalcularCondicionadas(e, false, 49, false);
    EXPECT_LT(r2.condicionadas, 792);
}
