#pragma once
// The picture printed on the back of one paper lottery ticket (picREVBoleto):
// eight blocks of 49 number boxes, the extra-number, Joker and draw-type
// boxes, the timing marks and a header line, each at its place in twips from
// the picture's top-left corner, so that every visible box falls on the box
// of the paper ticket in the printer.
//
// The picture is drawn by our own painter code (Dibujar) into whatever device
// the caller holds: the screen, a printer page, an image. The painter's
// coordinates must be twips; the picture never captures the screen.
#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class QPainter;

namespace zephalin {

// Box styles of cboTipoFondoCuadro.
enum EstiloCasilla : int { ESTILO_EQUIS = 0, ESTILO_CUADRO = 1 };
// Ticket types of cboTipoBoleto.
enum TipoBoleto : int { BOLETO_117 = 0, BOLETO_342 = 1, BOLETO_118 = 2 };

inline constexpr int ANCHO_BOLETO_TWIPS = 9090;
inline constexpr int ALTO_BOLETO_TWIPS = 4635;
inline constexpr int UNIDAD_BOLETO_TWIPS = 15; // the picture's coordinate unit
inline constexpr int NUMEROS_POR_BLOQUE = 49;
inline constexpr int BLOQUES_BOLETO = 8;
inline constexpr int CASILLAS_NUMERO = NUMEROS_POR_BLOQUE * BLOQUES_BOLETO; // 1..392; 0 is the spare box

// The maker's web address in the header and on the QR titles.
QString DireccionFabricante();

// What PrepararBoleto needs: the fixed marks of every ticket of a print run.
struct OpcionesBoleto {
    int tipoBoleto = BOLETO_118;
    int estilo = ESTILO_EQUIS;
    bool joker = false;
    int tipoSorteo = 0;          // 0 "Un sorteo", 1 "Semana en curso", 2 "Dos semanas"
    bool marcasTiempo = true;    // chkCodigoBarras
    bool informacion = true;     // chkInfoCombi
    bool cabecera = true;        // chkCabeceraBoleto
    QString nombreBase;
};

class ImagenBoleto {
public:
    struct Elemento {
        QString nombre;                // the element's given name, "lblNumero(12)" for an array
        QRect rect;                    // twips
        bool visible = false;
        QColor fondo = Qt::white;
        enum Clase { CASILLA, MARCA, TEXTO } clase = CASILLA;
        QString texto;                 // TEXTO: the text shown
        QString consejo;               // tooltip (number boxes after ColocarFilasBloques)
        QString fuente;                // TEXTO: family
        int altoFuente = 0;            // TEXTO: pixel size in twips
        bool centrado = true;          // TEXTO: centred, else left-aligned
    };

    // `multiple`: the multiple-bet window's picture (taller boxes, information
    // lines 30 twips lower).
    explicit ImagenBoleto(bool multiple = false);

    // ---- the operations of the picture ----
    void BlanquearCasillas();
    void OcultarCasillas();
    void OcultarCasillasMultiple();
    void ColocarFilasBloques();
    void PrepararBoleto(const OpcionesBoleto& opciones);
    // Marks the first `cuenta` numbers of `numeros` in block k (1..8) and
    // their information line; `extra` 0..9 marks that extra box, -1 none.
    // False, and nothing marked, when k, a number (1..49) or the extra is out
    // of the picture's range: such a bet has no box to go to.
    bool MarcarApuesta(int k, std::span<const uint8_t> numeros, int cuenta, int extra, int estilo);
    // Marks one multiple-size box (0..5: bets of 5, 7, 8, 9, 10, 11 numbers).
    void MarcarMultiple(int indice, int estilo);
    // After a ticket is printed: information lines emptied, extra boxes hidden.
    void LimpiarTrasImprimir();
    void FijarNumeroBoleto(const QString& texto);
    // The placement test: corner squares and all ten timing marks shown.
    void MostrarMarcasPrueba();

    // Draws the picture with its top-left corner at `origen`; the painter's
    // unit must be the twip.
    void Dibujar(QPainter& pintor, QPoint origen = {}) const;

    // ---- elements, for the window and the tests ----
    Elemento& Numero(int indice) { return elementos_[static_cast<size_t>(indice)]; } // 0..392
    const Elemento& Numero(int indice) const { return elementos_[static_cast<size_t>(indice)]; }
    Elemento& Reintegro(int extra) { return elementos_[static_cast<size_t>(iReintegro_ + extra)]; }
    const Elemento& Reintegro(int extra) const { return elementos_[static_cast<size_t>(iReintegro_ + extra)]; }
    Elemento& Info(int linea) { return elementos_[static_cast<size_t>(iInfo_ + linea)]; }   // 0..7
    const Elemento& Info(int linea) const { return elementos_[static_cast<size_t>(iInfo_ + linea)]; }
    Elemento& Linea(int i) { return elementos_[static_cast<size_t>(iLinea_ + i - 1)]; }    // 1..10
    const Elemento& Linea(int i) const { return elementos_[static_cast<size_t>(iLinea_ + i - 1)]; }
    // By given name ("lblJOKER_bloque7", "lblNombreQuiniela", ...); nullptr when unknown.
    Elemento* Buscar(const QString& nombre);
    const Elemento* Buscar(const QString& nombre) const;
    const std::vector<Elemento>& Elementos() const { return elementos_; }

    // Box index of number n (1..49) in block b (1..8).
    static int IndiceCasilla(int bloque, int numero) { return NUMEROS_POR_BLOQUE * (bloque - 1) + numero; }
    // The printed place of that box, in twips.
    static QRect RectCasillaImpresa(int bloque, int numero, bool multiple = false);

private:
    void Marcar(Elemento& e, int estilo);
    Elemento& Nombrado(const char* nombre);

    bool multiple_;
    std::vector<Elemento> elementos_;
    int iReintegro_ = 0, iInfo_ = 0, iLinea_ = 0;
};

} // namespace zephalin
