/*
 * Builds the ticket picture as one flat list of elements in a fixed order, after which every
 * operation only changes their visibility, fill, position or text. The constructor lays the
 * elements down so that the spare box and the 392 number boxes take indices 0..392, which Numero
 * relies on. It also records where the extra boxes, information lines and timing marks begin, for
 * Reintegro, Info and Linea. PrepararBoleto sets the marks shared by a run, MarcarApuesta and
 * MarcarMultiple add each ticket's bets, LimpiarTrasImprimir clears part of what a ticket added,
 * and Dibujar paints the current state.
 */
#include "printing/ImagenBoleto.h"

#include "printing/TextoAjustado.h"

#include <QFont>
#include <QPainter>

namespace zephalin {

namespace {

// Box size in twips; ALTO_CASILLA_MULTIPLE replaces ALTO_CASILLA for the taller boxes of the
// multiple-bet picture.
constexpr int ANCHO_CASILLA = 135;
constexpr int ALTO_CASILLA = 195;
constexpr int ALTO_CASILLA_MULTIPLE = 255;
// The fill the number boxes carry until BlanquearCasillas or Marcar replaces it.
constexpr QColor GRIS_INICIAL{0xE0, 0xE0, 0xE0};

// Rows of the printed ticket by the number's last digit, in picture units.
constexpr int FILAS_UNIDADES[10] = {14, 33, 52, 71, 90, 109, 128, 147, 166, 185};
// Tops the boxes of blocks 3..8 have before ColocarFilasBloques, twips.
constexpr int FILAS_INICIALES_3_8[10] = {240, 480, 720, 960, 1320, 1560, 1800, 2160, 2400, 2640};

// Left edges of the extra boxes 0..9, all on the row whose top is 3345.
constexpr int IZQ_REINTEGRO[10] = {4920, 5130, 5340, 5550, 5775, 5985, 6195, 6405, 6615, 6840};
// Left edges of the multiple-size boxes, in the order of NOMBRES_MULTIPLE and of MarcarMultiple's
// index.
constexpr int IZQ_MULTIPLE[6] = {660, 1080, 1515, 1935, 2355, 2790};
constexpr const char* NOMBRES_MULTIPLE[6] = {"lblMultiple44", "lblMultiple7", "lblMultiple28",
                                             "lblMultiple84", "lblMultiple210", "lblMultiple462"};
// Top-left corner of each block's information line, index k-1 for block k; the constructor lowers
// these by 30 twips in the multiple picture.
constexpr QPoint POS_INFO[8] = {{480, 3630}, {1440, 3750}, {2520, 3630}, {3600, 3750},
                                {4680, 3630}, {5760, 3750}, {6840, 3630}, {7680, 3750}};

// Joker, draw-type boxes and timing marks of each ticket type.
struct DatosTipo {
    // Given name of the type's Joker box.
    const char* joker;            // nullptr: none
    // Draw-type boxes, indexed by OpcionesBoleto::tipoSorteo.
    const char* sorteos[3];
    // Linea numbers 1..10 shown with marcasTiempo; types with three marks pad the list with 0.
    std::array<int, 4> marcas;    // 0 ends the list
    // Shown in lblTipoBoleto when the header is on.
    const char* codigo;
};
// Indexed by TipoBoleto; PrepararBoleto clamps the type to 0..2 before indexing.
constexpr DatosTipo TIPOS[3] = {
    {"lblJOKER_bloque7", {"lblUNSORTEO", "lblSEMANAENCURSO", "lblDOSSEMANAS"}, {3, 6, 10, 0}, "T-117"},
    {nullptr, {"lblUNSORTEO", "lblSEMANAENCURSO", "lblDOSSEMANAS"}, {3, 5, 9, 0}, "T-342"},
    {"lblJOKER_bloque4", {"lblUNSORTEO_REINTEGRO", "lblSEMANAENCURSO_REINTEGRO", "lblDOSSEMANAS_REINTEGRO"},
     {1, 6, 9, 10},
     "T-118"},
};

// The row is chosen by the last digit and scaled from picture units to twips: 12 gives
// FILAS_UNIDADES[2] = 52, times 15 = 780.
int TopImpreso(int numero)
{
    return FILAS_UNIDADES[numero % 10] * UNIDAD_BOLETO_TWIPS;
}

// Blocks are 1065 twips apart and columns 210 apart by tens digit, so 1..9 share column 0 and
// 40..49 column 4; with rows by last digit, 10 falls in column 1, row 0. Block 3, number 12: 450 +
// 2130 + 210 = 2790.
int IzquierdaCasilla(int bloque, int numero)
{
    return 450 + 1065 * (bloque - 1) + 210 * (numero / 10);
}

// The "name(i)" form Buscar is given for lblNumero, lblREINTEGRO, lblInfoCombi and lblLinea.
QString Indexado(const char* nombre, int i)
{
    return QString::fromLatin1(nombre) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

} // namespace

QString DireccionFabricante()
{
    return QStringLiteral("www.zephalin.es");
}

// Computed without a picture, this is the same rect the constructor gives blocks 1 and 2, and the
// one ColocarFilasBloques gives blocks 3..8.
QRect ImagenBoleto::RectCasillaImpresa(int bloque, int numero, bool multiple)
{
    return {IzquierdaCasilla(bloque, numero), TopImpreso(numero), ANCHO_CASILLA,
            multiple ? ALTO_CASILLA_MULTIPLE : ALTO_CASILLA};
}

ImagenBoleto::ImagenBoleto(bool multiple) : multiple_(multiple)
{
    // Number, Joker-7, plain draw-type and multiple boxes grow in the multiple picture; the extra,
    // Joker-4 and _REINTEGRO draw-type boxes keep the normal height.
    const int altoAlto = multiple ? ALTO_CASILLA_MULTIPLE : ALTO_CASILLA;
    const auto casilla = [](QString nombre, int x, int y, int alto) {
        Elemento e;
        e.nombre = std::move(nombre);
        e.rect = QRect(x, y, ANCHO_CASILLA, alto);
        return e;
    };
    // Number boxes: blocks 1 and 2 at their printed rows, 3..8 at their
    // starting rows until ColocarFilasBloques; all visible and grey.
    Elemento libre = casilla(Indexado("lblNumero", 0), 8040, 4320, altoAlto);
    // Index 0, the spare box, is grey but hidden, unlike the 392 others; BlanquearCasillas and
    // OcultarCasillas leave it alone.
    libre.fondo = GRIS_INICIAL;
    elementos_.push_back(libre);
    // Pushed block by block and number by number, so each box lands at index IndiceCasilla(b, n):
    // block 2, number 1 at 50.
    for (int b = 1; b <= BLOQUES_BOLETO; ++b)
        for (int n = 1; n <= NUMEROS_POR_BLOQUE; ++n) {
            // Blocks 3..8 start at their own rows, picked by last digit, until ColocarFilasBloques
            // moves them.
            const int top = b <= 2 ? TopImpreso(n) : FILAS_INICIALES_3_8[n % 10];
            Elemento e = casilla(Indexado("lblNumero", IndiceCasilla(b, n)), IzquierdaCasilla(b, n), top, altoAlto);
            e.visible = true;
            e.fondo = GRIS_INICIAL;
            elementos_.push_back(e);
        }
    // Taken before the group is pushed, so Reintegro(r) is elementos_[393 + r]; Numero has no
    // offset and needs the number boxes at the front.
    iReintegro_ = static_cast<int>(elementos_.size());
    for (int r = 0; r < 10; ++r)
        elementos_.push_back(casilla(Indexado("lblREINTEGRO", r), IZQ_REINTEGRO[r], 3345, ALTO_CASILLA));
    // Joker and draw-type boxes start hidden; PrepararBoleto shows those of the ticket type.
    elementos_.push_back(casilla(QStringLiteral("lblJOKER_bloque7"), 7680, 3345, altoAlto));
    elementos_.push_back(casilla(QStringLiteral("lblJOKER_bloque4"), 3855, 3915, ALTO_CASILLA));
    elementos_.push_back(casilla(QStringLiteral("lblUNSORTEO"), 4065, 3915, altoAlto));
    elementos_.push_back(casilla(QStringLiteral("lblSEMANAENCURSO"), 5985, 3915, altoAlto));
    elementos_.push_back(casilla(QStringLiteral("lblDOSSEMANAS"), 7680, 3915, altoAlto));
    elementos_.push_back(casilla(QStringLiteral("lblUNSORTEO_REINTEGRO"), 5340, 3915, ALTO_CASILLA));
    elementos_.push_back(casilla(QStringLiteral("lblSEMANAENCURSO_REINTEGRO"), 6615, 3915, ALTO_CASILLA));
    elementos_.push_back(casilla(QStringLiteral("lblDOSSEMANAS_REINTEGRO"), 7905, 3915, ALTO_CASILLA));
    for (int m = 0; m < 6; ++m)
        elementos_.push_back(casilla(QString::fromLatin1(NOMBRES_MULTIPLE[m]), IZQ_MULTIPLE[m], 3345, altoAlto));

    const auto texto = [](QString nombre, QRect r, const char* fuente, int alto, bool centrado) {
        Elemento e;
        e.nombre = std::move(nombre);
        e.rect = r;
        e.clase = Elemento::TEXTO;
        e.fuente = QString::fromLatin1(fuente);
        e.altoFuente = alto;
        e.centrado = centrado;
        return e;
    };
    iInfo_ = static_cast<int>(elementos_.size());
    for (int i = 0; i < 8; ++i) {
        const QPoint p = POS_INFO[i] + QPoint(0, multiple ? 30 : 0);
        elementos_.push_back(texto(Indexado("lblInfoCombi", i), QRect(p, QSize(1125, 150)), "Verdana", 120, false));
    }
    // Ten bars on the left edge, 345 twips apart; Dibujar paints them black whatever their fill.
    iLinea_ = static_cast<int>(elementos_.size());
    const auto marca = [](QString nombre, QRect r) {
        Elemento e;
        e.nombre = std::move(nombre);
        e.rect = r;
        e.clase = Elemento::MARCA;
        e.fondo = Qt::black;
        return e;
    };
    for (int i = 1; i <= 10; ++i)
        elementos_.push_back(marca(Indexado("lblLinea", i), QRect(240, 120 + 345 * (i - 1), 75, 240)));
    Elemento izq = marca(QStringLiteral("lblCuadradoIZQ"), QRect(300, 4305, 150, 180));
    Elemento der = marca(QStringLiteral("lblCuadradoDER"), QRect(8820, 4305, 150, 180));
    // The corner squares start visible; PrepararBoleto then ties them to marcasTiempo.
    izq.visible = der.visible = true;
    elementos_.push_back(izq);
    elementos_.push_back(der);
    // Header texts, 8.25 pt = 165 twips.
    for (Elemento e : {texto(QStringLiteral("lblNombreQuiniela"), QRect(840, 4095, 2895, 255), "Courier New", 165, false),
                       texto(QStringLiteral("lblNumeroBoleto"), QRect(3720, 4095, 2055, 255), "Courier New", 165, true),
                       texto(QStringLiteral("lblEuro"), QRect(6120, 4095, 2055, 255), "Courier New", 165, true),
                       texto(QStringLiteral("lblTipoBoleto"), QRect(8160, 4095, 495, 255), "Courier New", 165, true)}) {
        // Each header text is a copy taken out of the list so it can be made visible;
        // PrepararBoleto hides lblNumeroBoleto again when there is no header.
        e.visible = true;
        elementos_.push_back(e);
    }
}

ImagenBoleto::Elemento* ImagenBoleto::Buscar(const QString& nombre)
{
    // Returns the first element with that name; the names are unique as built.
    for (Elemento& e : elementos_)
        if (e.nombre == nombre) return &e;
    return nullptr;
}

const ImagenBoleto::Elemento* ImagenBoleto::Buscar(const QString& nombre) const
{
    // Reuses the non-const search, which only reads.
    return const_cast<ImagenBoleto*>(this)->Buscar(nombre);
}

ImagenBoleto::Elemento& ImagenBoleto::Nombrado(const char* nombre)
{
    Elemento* e = Buscar(QString::fromLatin1(nombre));
    // Callers must pass a name the constructor creates; the assertion catches any other in debug
    // builds.
    Q_ASSERT(e != nullptr);
    return *e;
}

void ImagenBoleto::Marcar(Elemento& e, int estilo)
{
    e.visible = true;
    // The box style paints the black X on a black fill, giving a solid square; any other style
    // leaves the X on white.
    e.fondo = estilo == ESTILO_CUADRO ? QColor(Qt::black) : QColor(Qt::white);
}

void ImagenBoleto::BlanquearCasillas()
{
    // Starts at 1, so the spare box 0 is skipped.
    for (int i = 1; i <= CASILLAS_NUMERO; ++i) Numero(i).fondo = Qt::white;
}

void ImagenBoleto::OcultarCasillas()
{
    for (int i = 1; i <= CASILLAS_NUMERO; ++i) Numero(i).visible = false;
}

void ImagenBoleto::OcultarCasillasMultiple()
{
    for (const char* nombre : NOMBRES_MULTIPLE) {
        Elemento& e = Nombrado(nombre);
        e.visible = false;
        e.fondo = Qt::white;
    }
}

void ImagenBoleto::ColocarFilasBloques()
{
    // Blocks 1 and 2 already sit at their printed rows. The move is absolute, so repeating it
    // changes nothing. The tooltip is the box index: block 3, number 12 shows "110".
    for (int b = 3; b <= BLOQUES_BOLETO; ++b)
        for (int n = 1; n <= NUMEROS_POR_BLOQUE; ++n) {
            Elemento& e = Numero(IndiceCasilla(b, n));
            e.rect.moveTop(TopImpreso(n));
            e.consejo = QString::number(IndiceCasilla(b, n));
        }
}

void ImagenBoleto::PrepararBoleto(const OpcionesBoleto& o)
{
    // An out-of-range type falls to the nearest one: -1 gives 0 and 5 gives 2.
    const int tipo = std::clamp(o.tipoBoleto, 0, 2);
    const DatosTipo& datos = TIPOS[tipo];
    Elemento& nombre = Nombrado("lblNombreQuiniela");
    Elemento& numero = Nombrado("lblNumeroBoleto");
    Elemento& euro = Nombrado("lblEuro");
    Elemento& codigo = Nombrado("lblTipoBoleto");
    // A 30-character name becomes its first 27 characters, a space and the last 3, giving
    // Dibujar's word wrap a place to break.
    if (o.cabecera) {
        euro.texto = DireccionFabricante();
        // A long name wraps in two lines after its 27th character.
        nombre.texto = o.nombreBase.size() > 27 ? o.nombreBase.left(27) + QLatin1Char(' ') + o.nombreBase.mid(27)
                                                : o.nombreBase;
        numero.visible = true;
        codigo.texto = QString::fromLatin1(datos.codigo);
    } else {
        euro.texto.clear();
        nombre.texto.clear();
        codigo.texto.clear();
        numero.visible = false;
    }

    // The Joker and draw-type boxes of every type are hidden first, so a change of type leaves
    // none of the previous type's boxes showing.
    for (const char* n : {"lblJOKER_bloque7", "lblJOKER_bloque4", "lblUNSORTEO", "lblSEMANAENCURSO", "lblDOSSEMANAS",
                          "lblUNSORTEO_REINTEGRO", "lblSEMANAENCURSO_REINTEGRO", "lblDOSSEMANAS_REINTEGRO"})
        Nombrado(n).visible = false;
    // Extra boxes are hidden and whitened here; MarcarApuesta shows the one each bet names.
    for (int r = 0; r < 10; ++r) {
        Reintegro(r).visible = false;
        Reintegro(r).fondo = Qt::white;
    }
    // Type 342 has no Joker box, so its Joker option marks nothing.
    if (o.joker && datos.joker != nullptr) Marcar(Nombrado(datos.joker), o.estilo);
    // The draw type is clamped like the ticket type, and exactly one draw box is marked.
    Marcar(Nombrado(datos.sorteos[std::clamp(o.tipoSorteo, 0, 2)]), o.estilo);

    Nombrado("lblCuadradoIZQ").visible = o.marcasTiempo;
    Nombrado("lblCuadradoDER").visible = o.marcasTiempo;
    // All ten marks are hidden before the type's own are shown, so no mark from
    // MostrarMarcasPrueba is left over; zeros are skipped, so three-mark types show three.
    for (int i = 1; i <= 10; ++i) Linea(i).visible = false;
    if (o.marcasTiempo)
        for (int m : datos.marcas)
            if (m != 0) Linea(m).visible = true;

    // Texts are emptied for MarcarApuesta to fill; Dibujar skips an empty text even when it is
    // visible.
    for (int i = 0; i < 8; ++i) {
        Info(i).texto.clear();
        Info(i).visible = o.informacion;
    }
}

bool ImagenBoleto::MarcarApuesta(int k, std::span<const uint8_t> numeros, int cuenta, int extra, int estilo)
{
    // Every check runs before any box is marked, so a false return leaves the picture as it was.
    // An extra below 0 means no extra, not an error.
    if (k < 1 || k > BLOQUES_BOLETO || cuenta < 0 || static_cast<size_t>(cuenta) > numeros.size() || extra > 9)
        return false;
    for (int i = 0; i < cuenta; ++i)
        if (numeros[static_cast<size_t>(i)] < 1 || numeros[static_cast<size_t>(i)] > NUMEROS_POR_BLOQUE) return false;
    QStringList info;
    for (int i = 0; i < cuenta; ++i) {
        const int x = numeros[static_cast<size_t>(i)];
        Marcar(Numero(IndiceCasilla(k, x)), estilo);
        info << QString::number(x);
    }
    // Numbers keep their given order, {3, 17, 42} giving "3,17,42", and a count of 0 empties the
    // line. Boxes marked here stay marked until BlanquearCasillas.
    Info(k - 1).texto = info.join(QLatin1Char(','));
    if (extra >= 0) Marcar(Reintegro(extra), estilo);
    return true;
}

void ImagenBoleto::MarcarMultiple(int indice, int estilo)
{
    // An index outside 0..5 marks nothing.
    if (indice >= 0 && indice < 6) Marcar(Nombrado(NOMBRES_MULTIPLE[indice]), estilo);
}

void ImagenBoleto::LimpiarTrasImprimir()
{
    for (int i = 0; i < 8; ++i) Info(i).texto.clear();
    // Extra boxes are hidden, not whitened; the next Marcar sets their fill again.
    for (int r = 0; r < 10; ++r) Reintegro(r).visible = false;
}

void ImagenBoleto::FijarNumeroBoleto(const QString& texto)
{
    Nombrado("lblNumeroBoleto").texto = texto;
}

void ImagenBoleto::MostrarMarcasPrueba()
{
    Nombrado("lblCuadradoIZQ").visible = true;
    Nombrado("lblCuadradoDER").visible = true;
    for (int i = 1; i <= 10; ++i) Linea(i).visible = true;
}

void ImagenBoleto::Dibujar(QPainter& p, QPoint origen) const
{
    p.save();
    p.translate(origen);
    // The whole ticket area is filled white first. save and restore give the caller back its
    // transform, pen and font.
    p.fillRect(QRect(0, 0, ANCHO_BOLETO_TWIPS, ALTO_BOLETO_TWIPS), Qt::white);
    QFont equis(QStringLiteral("Arial"));
    equis.setPixelSize(165); // 8.25 pt
    equis.setBold(true);
    // Elements are painted in list order, so later ones cover earlier ones where they overlap.
    for (const Elemento& e : elementos_) {
        if (!e.visible) continue;
        switch (e.clase) {
        case Elemento::MARCA:
            // Timing marks ignore their fill and are always black.
            p.fillRect(e.rect, Qt::black);
            break;
        case Elemento::CASILLA:
            // Every visible box carries an X; the styles differ only in the fill.
            p.fillRect(e.rect, e.fondo);
            p.setPen(Qt::black);
            p.setFont(equis);
            p.drawText(e.rect, Qt::AlignCenter, QStringLiteral("X"));
            break;
        case Elemento::TEXTO: {
            if (e.texto.isEmpty()) break;
            QFont f(e.fuente);
            f.setPixelSize(e.altoFuente);
            p.setPen(Qt::black);
            const int flags = (e.centrado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
            // A wrapped name may run below its box, as a label's second line does.
            QRect r = e.rect;
            if (e.nombre == QLatin1String("lblNombreQuiniela")) r.setHeight(r.height() * 2);
            DibujarTextoAjustado(p, r, flags, e.texto, f);
            break;
        }
        }
    }
    p.restore();
}

} // namespace zephalin
