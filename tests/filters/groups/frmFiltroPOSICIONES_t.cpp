// The positions window through its widgets: six columns of 49 numbers, the
// drop of numbers no longer selected at every opening, and what ticks the
// filter's box.
#include "PruebaVentanaFiltro.h"

#include "filters/groups/frmFiltroPOSICIONES.h"

using namespace zephalin;

namespace {

// Fixture for the positions window; Bola(p) returns the stored number row of ball p, and Prefijo
// maps p in 1..6 to the name prefix of its column of cells.
class FiltroPosiciones : public PruebaVentanaFiltro {
protected:
    std::unique_ptr<frmFiltroPOSICIONES> Abrir() { return AbrirVentana<frmFiltroPOSICIONES>(); }
    auto& Bola(int p) { return estado->Filtros.PosicionesNumeros[static_cast<std::size_t>(p)]; }
    static const char* Prefijo(int p)
    {
        static const char* const prefijos[] = {"lblNumero", "lblNumero_G2", "lblNumero_G3",
                                               "lblNumero_G4", "lblNumero_G5", "lblNumero_G6"};
        return prefijos[p - 1];
    }
};

// With 1, 2, 3 and 40 selected, opening removes 20 from all six rows while 3 stays, and in each
// column cell 40 is enabled and cell 41 is not.
TEST_F(FiltroPosiciones, AlAbrirSeQuitanDeTodasLasColumnasLosNumerosYaNoElegidos)
{
    Elegir({1, 2, 3, 40});
    for (int p = 1; p <= 6; ++p) {
        Bola(p)[3] = 1;
        Bola(p)[20] = 1; // no longer selected
    }
    auto v = Abrir();
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(Conjunto(Bola(p)), (std::set<int>{3})) << p;
        EXPECT_EQ(Marcados(*v, Prefijo(p), 49), (std::set<int>{3})) << p;
        EXPECT_EQ(Hijo<QLabel>(*v, QStringLiteral("lblTitBola%1").arg(p - 1))->text(), QStringLiteral("BOLA %1").arg(p));
        EXPECT_TRUE(Celda(*v, Prefijo(p), 40)->isEnabled());
        EXPECT_FALSE(Celda(*v, Prefijo(p), 41)->isEnabled());
    }
    EXPECT_EQ(v->findChild<QWidget*>(QStringLiteral("lblNumero49")), nullptr); // 49 cells only
}

// Select-all takes only the selected numbers up to 49 (1, 5 and 49, not 60); neither it nor
// clearing ticks the box, while one cell click ticks it once.
TEST_F(FiltroPosiciones, SeleccionarTodosNoMarcaLaCasillaYUnaPulsacionSi)
{
    Elegir({1, 5, 49, 60});
    auto v = Abrir();
    Pulsar(*v, "imgALLNumeros2");
    EXPECT_EQ(Conjunto(Bola(3)), (std::set<int>{1, 5, 49}));
    EXPECT_TRUE(casillas.empty());
    Pulsar(*v, "imgININumeros2");
    EXPECT_TRUE(Conjunto(Bola(3)).empty());
    EXPECT_TRUE(casillas.empty());
    Pulsar(Celda(*v, Prefijo(6), 5));
    EXPECT_EQ(Conjunto(Bola(6)), (std::set<int>{5}));
    EXPECT_EQ(casillas, (std::vector<int>{FILTRO_POSICIONES}));
    // The box of the list is ticked; the list turns the switch on when it closes.
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_POSICIONES], 0);
}

// When every selected number is above 49, all 49 cells are disabled and select-all adds nothing.
TEST_F(FiltroPosiciones, ConTodoPorEncimaDe49NoHayNadaQueMarcar)
{
    Elegir({50, 60, 90});
    auto v = Abrir();
    for (int n = 1; n <= 49; ++n) EXPECT_FALSE(Celda(*v, "lblNumero_G4", n)->isEnabled());
    Pulsar(*v, "imgALLNumeros3");
    EXPECT_TRUE(Conjunto(Bola(4)).empty());
}

// Closing from the title is accepted and keeps the clicked 7; a reopened window closes through
// Volver.
TEST_F(FiltroPosiciones, ElTituloCierraYConservaLoHecho)
{
    Elegir({7});
    auto v = Abrir();
    Pulsar(Celda(*v, "lblNumero", 7));
    EXPECT_TRUE(CerrarDesdeTitulo(*v));
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Conjunto(Bola(1)), (std::set<int>{7}));
    auto w = Abrir();
    Pulsar(*w, "cmdVolver");
    EXPECT_FALSE(w->isVisible());
}

} // namespace
