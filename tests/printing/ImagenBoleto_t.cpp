/*
 * Tests the ticket picture ImagenBoleto: where each number box lies in twips, the placing of
 * blocks, marking bets, rejecting marks without a box, header and time marks by ticket type, and
 * the multiple-bet layout. Pintar draws the picture into an image at one pixel per unit, and
 * Oscuros counts dark pixels in a twips rectangle, so the tests can check what was drawn and not
 * only the flags that were set. Preparado runs the steps that come before marking.
 */
#include "printing/ImagenBoleto.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>

using namespace zephalin;

namespace {

// The picture drawn at one pixel per 15 twips (its own unit).
QImage Pintar(const ImagenBoleto& b)
{
    // The fill is magenta because its gray value is 127, above the dark threshold of 100, so
    // unpainted pixels never count as dark.
    QImage img(ANCHO_BOLETO_TWIPS / UNIDAD_BOLETO_TWIPS, ALTO_BOLETO_TWIPS / UNIDAD_BOLETO_TWIPS, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    // Scales down so Dibujar can paint in twips.
    p.scale(1.0 / UNIDAD_BOLETO_TWIPS, 1.0 / UNIDAD_BOLETO_TWIPS);
    b.Dibujar(p);
    return img;
}

// Dark pixels inside a rectangle given in twips.
int Oscuros(const QImage& img, QRect twips)
{
    // Integer division turns twips into pixels: a 135×195 box becomes 9×13 pixels at 15 twips
    // each.
    const QRect r(twips.left() / UNIDAD_BOLETO_TWIPS, twips.top() / UNIDAD_BOLETO_TWIPS,
                  twips.width() / UNIDAD_BOLETO_TWIPS, twips.height() / UNIDAD_BOLETO_TWIPS);
    int n = 0;
    // Inclusive bounds, since a QRect's right() and bottom() are its last pixel.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
}

ImagenBoleto Preparado(OpcionesBoleto o = {})
{
    // Placing the blocks, preparing with the options, blanking the boxes and then hiding them is
    // the setup before each marking.
    ImagenBoleto b;
    b.ColocarFilasBloques();
    b.PrepararBoleto(o);
    b.BlanquearCasillas();
    b.OcultarCasillas();
    return b;
}

} // namespace

TEST(ImagenBoleto, GeometriaDeLasCasillas)
{
    struct Caso { int n, bloque, indice, izquierda, arriba; };
    // IndiceCasilla is 49×(block−1)+n. Block 3, number 10 gives 98+10 = 108, and block 8, number
    // 40 gives 383. Blocks lie 1065 twips apart: block 8, number 40 is at 450 + 840 + 7×1065 =
    // 8745.
    const Caso casos[] = {
        {1, 1, 1, 450, 495},    {10, 1, 10, 660, 210},   {49, 1, 49, 1290, 2775}, {1, 2, 50, 1515, 495},
        {10, 3, 108, 2790, 210}, {40, 8, 383, 8745, 210}, {49, 8, 392, 8745, 2775}, {1, 4, 148, 3645, 495},
    };
    ImagenBoleto b;
    b.ColocarFilasBloques();
    for (const Caso& c : casos) {
        EXPECT_EQ(ImagenBoleto::IndiceCasilla(c.bloque, c.n), c.indice);
        const QRect r = b.Numero(c.indice).rect;
        EXPECT_EQ(r, QRect(c.izquierda, c.arriba, 135, 195)) << c.indice;
        EXPECT_EQ(r, ImagenBoleto::RectCasillaImpresa(c.bloque, c.n));
        // Each box top falls on a whole pixel row, so no box straddles two rows.
        EXPECT_EQ(r.top() % UNIDAD_BOLETO_TWIPS, 0);
    }
    EXPECT_EQ(b.Numero(148).consejo, QStringLiteral("148"));
    // The tooltip text is the index, and the top of 495 twips lies on pixel row 33.
    EXPECT_EQ(b.Numero(148).rect.top() / UNIDAD_BOLETO_TWIPS, 33);
}

TEST(ImagenBoleto, BloquesTresAOchoSoloColocadosAntesDeImprimir)
{
    ImagenBoleto b;
    // Before placement, block 3's numbers sit at other heights than block 1's; ColocarFilasBloques
    // moves them to block 1's rows.
    EXPECT_EQ(b.Numero(99).rect.top(), 480);  // block 3, number 1, before the placement
    EXPECT_EQ(b.Numero(108).rect.top(), 240); // block 3, number 10
    EXPECT_EQ(b.Numero(1).rect.top(), 495);
    b.ColocarFilasBloques();
    EXPECT_EQ(b.Numero(99).rect.top(), 495);
}

TEST(ImagenBoleto, MarcaUnaApuestaDondeDiceLaGeometria)
{
    ImagenBoleto b = Preparado();
    const std::array<uint8_t, 6> apuesta{10, 20, 30, 40, 7, 49};
    ASSERT_TRUE(b.MarcarApuesta(1, apuesta, 6, 3, ESTILO_CUADRO));
    const QImage img = Pintar(b);
    for (int n : {10, 20, 30, 40, 7, 49}) {
        const QRect r = ImagenBoleto::RectCasillaImpresa(1, n);
        // width×height/225 is the box's pixel count (117 for 135×195), so 8/10 of it is 93 dark
        // pixels.
        EXPECT_GT(Oscuros(img, r), r.width() * r.height() / 225 * 8 / 10) << n; // a solid square
    }
    // The top-row boxes of columns 1..4.
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(b.Numero(10 * c).rect.topLeft(), QPoint(450 + 210 * c, 210));
    EXPECT_EQ(Oscuros(img, ImagenBoleto::RectCasillaImpresa(1, 1)), 0);
    EXPECT_EQ(Oscuros(img, ImagenBoleto::RectCasillaImpresa(2, 10)), 0);
    // Passing 3 shows Reintegro 3 only, and Info(0) holds the bet's numbers in the order given.
    EXPECT_TRUE(b.Reintegro(3).visible);
    EXPECT_FALSE(b.Reintegro(2).visible);
    EXPECT_EQ(b.Info(0).texto, QStringLiteral("10,20,30,40,7,49"));
}

TEST(ImagenBoleto, EquisSobreBlanco)
{
    ImagenBoleto b = Preparado();
    const std::array<uint8_t, 1> uno{5};
    ASSERT_TRUE(b.MarcarApuesta(1, uno, 1, -1, ESTILO_EQUIS));
    EXPECT_EQ(b.Numero(5).fondo, QColor(Qt::white));
    const QImage img = Pintar(b);
    const QRect r = ImagenBoleto::RectCasillaImpresa(1, 5);
    const int oscuros = Oscuros(img, r);
    EXPECT_GT(oscuros, 5);                                 // the X
    // The X must darken more than 5 pixels but fewer than half of the 117, so it is not a filled
    // square.
    EXPECT_LT(oscuros, r.width() * r.height() / 225 / 2); // not a square
}

TEST(ImagenBoleto, OctavaApuestaVaAlBloqueOcho)
{
    ImagenBoleto b = Preparado();
    const std::array<uint8_t, 6> a{1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(b.MarcarApuesta(8, a, 6, -1, ESTILO_CUADRO));
    EXPECT_TRUE(b.Numero(ImagenBoleto::IndiceCasilla(8, 6)).visible);
    // Bet 8 goes to block 8 and Info index 7; the other seven infos stay empty.
    EXPECT_EQ(b.Info(7).texto, QStringLiteral("1,2,3,4,5,6"));
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(b.Info(i).texto.isEmpty());
}

TEST(ImagenBoleto, RechazaLoQueNoTieneCasilla)
{
    ImagenBoleto b = Preparado();
    const std::array<uint8_t, 6> alto{1, 2, 3, 4, 5, 50};
    const std::array<uint8_t, 6> cero{0, 2, 3, 4, 5, 6};
    const std::array<uint8_t, 6> bien{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(b.MarcarApuesta(1, alto, 6, -1, ESTILO_CUADRO));
    EXPECT_FALSE(b.MarcarApuesta(1, cero, 6, -1, ESTILO_CUADRO));
    EXPECT_FALSE(b.MarcarApuesta(1, bien, 6, 12, ESTILO_CUADRO)); // extras 10..19 have no box
    EXPECT_FALSE(b.MarcarApuesta(9, bien, 6, -1, ESTILO_CUADRO));
    EXPECT_FALSE(b.MarcarApuesta(1, bien, 7, -1, ESTILO_CUADRO));
    // After all five rejected calls, no box is left visible: a rejected mark shows no part of
    // itself.
    for (int i = 1; i <= CASILLAS_NUMERO; ++i) ASSERT_FALSE(b.Numero(i).visible) << i;
}

TEST(ImagenBoleto, CabeceraYMarcasSegunTipo)
{
    struct Caso { int tipo; std::vector<int> marcas; const char* codigo; const char* joker; const char* sorteo; };
    // For each ticket type: which of the ten time marks show, the type code, the joker label, and
    // the one draw label that shows out of the six.
    const Caso casos[] = {
        {BOLETO_117, {3, 6, 10}, "T-117", "lblJOKER_bloque7", "lblSEMANAENCURSO"},
        {BOLETO_342, {3, 5, 9}, "T-342", nullptr, "lblSEMANAENCURSO"},
        {BOLETO_118, {1, 6, 9, 10}, "T-118", "lblJOKER_bloque4", "lblSEMANAENCURSO_REINTEGRO"},
    };
    for (const Caso& c : casos) {
        OpcionesBoleto o;
        o.tipoBoleto = c.tipo;
        o.joker = true;
        o.tipoSorteo = 1;
        o.nombreBase = QStringLiteral("Mi base");
        ImagenBoleto b = Preparado(o);
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(b.Linea(i).visible, std::find(c.marcas.begin(), c.marcas.end(), i) != c.marcas.end()) << c.tipo << " " << i;
        EXPECT_EQ(b.Buscar(QStringLiteral("lblTipoBoleto"))->texto, QLatin1String(c.codigo));
        EXPECT_EQ(b.Buscar(QStringLiteral("lblNombreQuiniela"))->texto, QStringLiteral("Mi base"));
        EXPECT_FALSE(b.Buscar(QStringLiteral("lblEuro"))->texto.isEmpty());
        // Type 342 has no joker label, so that check is skipped.
        if (c.joker) {
            EXPECT_TRUE(b.Buscar(QLatin1String(c.joker))->visible);
        }
        EXPECT_TRUE(b.Buscar(QLatin1String(c.sorteo))->visible);
        int sorteos = 0;
        for (const char* n : {"lblUNSORTEO", "lblSEMANAENCURSO", "lblDOSSEMANAS", "lblUNSORTEO_REINTEGRO",
                              "lblSEMANAENCURSO_REINTEGRO", "lblDOSSEMANAS_REINTEGRO"})
            sorteos += b.Buscar(QLatin1String(n))->visible ? 1 : 0;
        EXPECT_EQ(sorteos, 1);
    }
    OpcionesBoleto sin;
    sin.cabecera = false;
    sin.marcasTiempo = false;
    sin.nombreBase = QStringLiteral("x");
    ImagenBoleto b = Preparado(sin);
    // With the header off, the base name is blanked and the ticket number and left square are
    // hidden.
    EXPECT_TRUE(b.Buscar(QStringLiteral("lblNombreQuiniela"))->texto.isEmpty());
    EXPECT_FALSE(b.Buscar(QStringLiteral("lblNumeroBoleto"))->visible);
    EXPECT_FALSE(b.Buscar(QStringLiteral("lblCuadradoIZQ"))->visible);
}

TEST(ImagenBoleto, NombreLargoPartidoTrasVeintisiete)
{
    const QString v27 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1");
    OpcionesBoleto o;
    o.nombreBase = v27;
    EXPECT_EQ(Preparado(o).Buscar(QStringLiteral("lblNombreQuiniela"))->texto, v27);
    o.nombreBase = v27 + QLatin1Char('2');
    // A name longer than 27 characters is split after the 27th with a space.
    EXPECT_EQ(Preparado(o).Buscar(QStringLiteral("lblNombreQuiniela"))->texto, v27 + QStringLiteral(" 2"));
}

TEST(ImagenBoleto, MarcasDeTiempoSonNegras)
{
    ImagenBoleto b = Preparado();
    const QImage img = Pintar(b);
    const QRect marca = b.Linea(1).rect;
    // Time mark 1 is drawn solid dark, while mark 2 stays hidden with the default options and
    // draws nothing.
    EXPECT_GE(Oscuros(img, marca), marca.width() * marca.height() / 225 * 8 / 10);
    EXPECT_EQ(Oscuros(img, b.Linea(2).rect), 0);
}

TEST(ImagenBoleto, PictureDeMultiples)
{
    ImagenBoleto m(true);
    // The multiple layout has number boxes 255 tall against 195 for refund boxes, and info rows
    // 120 twips apart.
    EXPECT_EQ(m.Numero(1).rect.height(), 255);
    EXPECT_EQ(m.Info(0).rect.top(), 3660);
    EXPECT_EQ(m.Info(1).rect.top(), 3780);
    EXPECT_EQ(m.Buscar(QStringLiteral("lblMultiple7"))->rect.height(), 255);
    EXPECT_EQ(m.Reintegro(0).rect.height(), 195);
    m.MarcarMultiple(1, ESTILO_CUADRO);
    EXPECT_TRUE(m.Buscar(QStringLiteral("lblMultiple7"))->visible);
    m.OcultarCasillasMultiple();
    // OcultarCasillasMultiple hides again what MarcarMultiple showed.
    EXPECT_FALSE(m.Buscar(QStringLiteral("lblMultiple7"))->visible);
}
