#pragma once
// The guarantee table both guarantee windows hold: the engine's counts
// (evaluation/Garantias.h), the cumulative percentages, and the labels that
// show them (row counts lblApu6..0, row captions lblPor6..0, cells
// lblde<r>_<c>) with the summary box txtResumen. Row r stands for h = K-6+r
// hits; cell (r, c) for g = K-6+c hits, c <= r. A table standing in its
// window shows its cells in the window's own type, and when their columns
// do not all fit beside the captions it scrolls them sideways, a whole
// column at a time, with their headings (HScrollGarantias, under the rows).
#include "evaluation/Garantias.h"

#include <QLabel>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>

class QPlainTextEdit;
class QScrollBar;
class QWidget;

namespace zephalin {

// The text padded to `ancho`: "D" right-justified, "I" left-justified (lado
// in any case), any other lado "". An empty text, or one longer than ancho,
// gives ancho blanks.
QString AlinearTexto(const QString& texto, int ancho, const QString& lado);

// "000.000" with the locale's decimal separator: 100,000 / 003,571.
QString FormatoPorcentajeGarantia(double valor);

// The percentages column (its heading and its rows) starts two blanks to the
// right of its box, so it never runs into the bets column ending flush right
// just before it.
void SangrarColumnaPorcentajes(QLabel* etiqueta);

// The column headings over the cells (lblDe). Its text is the headings of
// every column in one line, each followed by three blanks (" de 06   de 05
// ..."), as the window writes it; each heading is drawn whole in the
// label's own type, centred over the column the table gives it, so a column
// that widens keeps its heading one word instead of spreading its letters.
class EncabezadoColumnas : public QLabel {
public:
    using QLabel::QLabel;

    // The headings, the leftmost column's first.
    QStringList Encabezados() const;
    // The x range (left, width), in the parent's coordinates, of the column
    // under each heading; a width of 0 leaves that heading undrawn. The
    // label then spans the columns.
    void ColocarEncabezados(const std::array<std::pair<int, int>, FILAS_GARANTIAS>& columnas);
    // Where heading i is drawn, in the parent's coordinates: as wide as its
    // text, centred over its column; empty when it is not drawn.
    QRect CajaEncabezado(int i) const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::array<std::pair<int, int>, FILAS_GARANTIAS> columnas_{};
};

class ResultadoGarantias {
public:
    enum class Ventana { Total, Sistema };

    // Creates the 7 + 7 + 49 labels as children of `padre` and places them
    // (twips / 15 = pixels) at `izquierda` (the current-system layout) with
    // the rows from `arriba`. `resumen` is the window's summary box; the
    // captions' words ("si", "de") are in the window's language `idioma`.
    // Labels placed at `izquierda` 0 stand in the window and keep inside its
    // width; placed further right they only hold texts and take any width.
    ResultadoGarantias(QWidget* padre, Ventana ventana, int K, QPlainTextEdit* resumen, const QString& idioma = QString(),
                       int izquierda = 0);

    // The headings over the counts ("Apuestas"), over the captions
    // ("Porcentajes") and over the cells (lblDe): they follow the columns
    // wherever the table lays them.
    void Encabezados(QLabel* apuestas, QLabel* porcentajes, EncabezadoColumnas* columnas);
    // The largest count a row can read (the window's largest reference
    // system): the counts' column holds it whole from the start.
    void ReservarCuentaFilas(int64_t maximo);
    // Where the room of the table ends in its window (pixels), its scroll
    // bar's included: what the window shows below starts there.
    int Fondo() const;

    // ---- the table ----
    std::array<double, FILAS_GARANTIAS> PorcentajeFila{};
    std::array<int64_t, FILAS_GARANTIAS> ApuestasFila{};
    std::array<std::array<int64_t, FILAS_GARANTIAS>, FILAS_GARANTIAS> MaximoCelda{};
    std::array<std::array<int64_t, FILAS_GARANTIAS>, FILAS_GARANTIAS> MinimoCelda{};

    // ---- the labels ----
    std::array<QLabel*, FILAS_GARANTIAS> lblApu{};
    std::array<QLabel*, FILAS_GARANTIAS> lblPor{};
    std::array<std::array<QLabel*, FILAS_GARANTIAS>, FILAS_GARANTIAS> lblde{}; // [r][c]
    QPlainTextEdit* txtResumen{};
    // The cells' sideways scroll (a table standing in its window only):
    // shown when their columns do not all fit, its room kept under the rows
    // from the start; its value is the first of the filled columns shown.
    QScrollBar* HScrollGarantias{};

    int K() const { return K_; }
    bool FilaExiste(int r) const { return AciertosFila(K_, r) >= 0; }
    bool CeldaExiste(int r, int c) const { return c <= r && AciertosFila(K_, c) >= 0; }
    bool FilaVisible(int r) const;

    // The number after " si " in the current-system captions: K, or the M of
    // the hits-of-M list.
    int CondicionCaption = 0;

    void IniciarResultadosGarantias();
    // The counts of a finished computation.
    void Cargar(const TablaGarantias& tabla);
    void CalcularPorcentajes(int64_t total);
    void MostrarResultadosGarantias(int64_t total);
    void LimpiarResultados();
    void MostrarFilasResultados();
    // K = 6 only: hides the rows whose h exceeds M (M 1..5; 0 and 6 hide none).
    void FiltrarAciertosM(int M);
    // The condition of a row caption: the text after "% " ("5 si 6").
    QString CondicionFila(int r) const;
    // Cell caption as shown ("6-12"), "" when the cell is empty.
    QString Celda(int r, int c) const;

private:
    void MostrarFila(int r, bool visible);
    // Lays the counts', the captions' and the cells' columns out for the
    // texts they hold, in the window's own type: the cells' columns that do
    // not fit beside the captions are reached with HScrollGarantias.
    void AjustarColumnas();
    // The widest caption this table can write, whatever its counts and in
    // either language: the captions' column is that wide from the start, so
    // it does not move when results appear or the language changes.
    QStringList LeyendasPosibles() const;
    // The caption of row r for its count and cumulative percentage, with
    // `si` between its hits and its M.
    QString Leyenda(int r, int64_t apuestas, double porcentaje, const QString& si) const;
    QString CondicionFila(int r, const QString& si) const;

    Ventana ventana_;
    int K_;
    int izquierda_;  // pixels: the table's offset in its window
    bool dentro_;    // the table stands inside the window and keeps to its width
    QLabel* encabezadoApuestas_{};
    QLabel* encabezadoPorcentajes_{};
    EncabezadoColumnas* encabezadoColumnas_{};
    int64_t cuentaMaxima_ = 0; // the largest count a row can read
    QString si_; // " si " between the hits and the M of a row caption
    QStringList sies_; // that word in the window's language, Spanish and English
    QString de_; // " de " between a cell and its hits in the summary
};

} // namespace zephalin
