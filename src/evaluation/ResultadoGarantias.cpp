#include "evaluation/ResultadoGarantias.h"

#include "lang/Idioma.h"
#include "printing/TextoAjustado.h"
#include "ui/ControlesNombrados.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace zephalin {

QString AlinearTexto(const QString& texto, int ancho, const QString& lado)
{
    if (texto.isEmpty() || ancho < texto.size()) return QString(std::max(ancho, 0), QLatin1Char(' '));
    const QString relleno(ancho - texto.size(), QLatin1Char(' '));
    const QString l = lado.toUpper();
    if (l == QStringLiteral("D")) return relleno + texto;
    if (l == QStringLiteral("I")) return texto + relleno;
    return QString();
}

QString FormatoPorcentajeGarantia(double valor)
{
    // Rounded to thousandths in whole numbers, so 99.9996 reads 100,000.
    const auto milesimas = static_cast<int64_t>(valor * 1000.0 + 0.5);
    return QStringLiteral("%1").arg(milesimas / 1000, 3, 10, QLatin1Char('0')) + QLocale().decimalPoint() +
           QStringLiteral("%1").arg(milesimas % 1000, 3, 10, QLatin1Char('0'));
}

namespace {

QLabel* EtiquetaTabla(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho)
{
    auto* l = Etiqueta(padre, nombre.toLatin1().constData(), QString());
    l->setGeometry(izquierda / 15, arriba / 15, ancho / 15, 255 / 15);
    return l;
}

} // namespace

void SangrarColumnaPorcentajes(QLabel* etiqueta)
{
    etiqueta->setIndent(etiqueta->fontMetrics().horizontalAdvance(QStringLiteral("  ")));
}

ResultadoGarantias::ResultadoGarantias(QWidget* padre, Ventana ventana, int K, QPlainTextEdit* resumen, const QString& idioma,
                                       int izquierda)
    : txtResumen(resumen), CondicionCaption(K), ventana_(ventana), K_(K),
      si_(QLatin1Char(' ') + TraducirMensaje(QStringLiteral("si "), QStringLiteral("FGARANTIAS0011"), idioma)),
      de_(QLatin1Char(' ') + TraducirMensaje(QStringLiteral("de "), QStringLiteral("FGARANTIAS0013"), idioma))
{
    for (int r = FILAS_GARANTIAS - 1; r >= 0; --r) {
        const int arriba = 1560 + 360 * (6 - r);
        lblApu[r] = EtiquetaTabla(padre, QStringLiteral("lblApu%1").arg(r), izquierda + 120, arriba, 1095);
        lblApu[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblPor[r] = EtiquetaTabla(padre, QStringLiteral("lblPor%1").arg(r), izquierda + 1260, arriba, 1575);
        SangrarColumnaPorcentajes(lblPor[r]);
        for (int c = FILAS_GARANTIAS - 1; c >= 0; --c) {
            lblde[r][c] = EtiquetaTabla(padre, QStringLiteral("lblde%1_%2").arg(r).arg(c),
                                        izquierda + 2880 + 1080 * (6 - c), arriba, 975);
            lblde[r][c]->setAlignment(Qt::AlignCenter);
        }
    }
    IniciarResultadosGarantias();
}

bool ResultadoGarantias::FilaVisible(int r) const { return !lblPor[r]->isHidden(); }

void ResultadoGarantias::IniciarResultadosGarantias()
{
    ApuestasFila.fill(0);
    for (auto& f : MaximoCelda) f.fill(0);
    for (auto& f : MinimoCelda) f.fill(SIN_MINIMO);
}

void ResultadoGarantias::Cargar(const TablaGarantias& tabla)
{
    ApuestasFila = tabla.ApuestasFila;
    MaximoCelda = tabla.MaximoCelda;
    MinimoCelda = tabla.MinimoCelda;
}

QString ResultadoGarantias::CondicionFila(int r) const
{
    const int si = ventana_ == Ventana::Total ? CondicionCaption : K_;
    return QString::number(AciertosFila(K_, r)) + si_ + QString::number(si);
}

void ResultadoGarantias::CalcularPorcentajes(int64_t total)
{
    double suma = 0;
    for (int r = FILAS_GARANTIAS - 1; r >= 0; --r) {
        if (total > 0) suma += static_cast<double>(ApuestasFila[r]) * 100.0 / static_cast<double>(total);
        PorcentajeFila[r] = suma;
    }
    for (int r = FILAS_GARANTIAS - 1; r >= 0; --r) {
        if (!FilaExiste(r)) continue;
        lblApu[r]->setText(QString::number(ApuestasFila[r]));
        QString caption = FormatoPorcentajeGarantia(PorcentajeFila[r]) + QStringLiteral("% ") + CondicionFila(r);
        if (ventana_ == Ventana::Sistema)
            caption = QString::number(ApuestasFila[r]).leftJustified(9) + QStringLiteral(" - ") + caption;
        lblPor[r]->setText(caption);
    }
}

QString ResultadoGarantias::Celda(int r, int c) const
{
    if (!CeldaExiste(r, c) || ApuestasFila[r] == 0) return QString();
    return QString::number(MinimoCelda[r][c]) + QLatin1Char('-') + QString::number(MaximoCelda[r][c]);
}

void ResultadoGarantias::MostrarResultadosGarantias(int64_t total)
{
    CalcularPorcentajes(total);
    // The summary is written afresh from the top row, so a second
    // computation never appends to the lines of the first.
    QString resumen;
    for (int r = FILAS_GARANTIAS - 1; r >= 0; --r) {
        if (!FilaExiste(r)) break;
        const bool visible = FilaVisible(r);
        if (ApuestasFila[r] > 0) {
            for (int c = r; c >= 0; --c)
                if (CeldaExiste(r, c)) lblde[r][c]->setText(Celda(r, c));
            for (int c = r; c >= 0; --c) lblde[r][c]->setToolTip(lblde[r][c]->text());
            if (!visible) continue;
            resumen += lblPor[r]->text() + QStringLiteral("  ") + Celda(r, r) + de_ + QString::number(AciertosFila(K_, r));
            for (int c = r - 1; c >= std::max(0, 6 - K_); --c)
                resumen += QStringLiteral(", ") + Celda(r, c) + de_ + QString::number(AciertosFila(K_, c));
            resumen += QLatin1Char('\n');
        } else if (visible) {
            resumen += lblPor[r]->text() + QLatin1Char('\n');
        }
    }
    if (txtResumen != nullptr) txtResumen->setPlainText(resumen);
    AjustarCeldas();
}

void ResultadoGarantias::AjustarCeldas()
{
    // A cell of 975 twips holds about eight digits in the window's type; a
    // wider "minimum-maximum", drawn centred, would lose both its ends and
    // read as other numbers (15015-15015 as 5015-1501). So the cells take the
    // window's font, or the size of it that fits the widest cell: one size
    // for them all, so the table reads as one, measured as the printed
    // panels are; a number is never cut, however small it has to be drawn.
    QLabel* muestra = lblde[6][6];
    QStringList textos;
    for (const auto& fila : lblde)
        for (const QLabel* l : fila) textos << l->text();
    const QFont f = FuenteQueCabe(muestra->parentWidget()->font(), textos, muestra->contentsRect().size(),
                                  static_cast<int>(muestra->alignment()), muestra, 0.0);
    for (const auto& fila : lblde)
        for (QLabel* l : fila)
            if (l->font() != f) l->setFont(f);
}

void ResultadoGarantias::LimpiarResultados()
{
    if (txtResumen != nullptr) txtResumen->clear();
    for (int r = 0; r < FILAS_GARANTIAS; ++r) {
        for (QLabel* l : {lblApu[r], lblPor[r]}) {
            l->clear();
            l->setToolTip(QString());
        }
        for (QLabel* l : lblde[r]) {
            l->clear();
            l->setToolTip(QString());
        }
    }
}

void ResultadoGarantias::MostrarFila(int r, bool visible)
{
    lblApu[r]->setVisible(visible);
    lblPor[r]->setVisible(visible);
    for (QLabel* l : lblde[r]) l->setVisible(visible);
}

void ResultadoGarantias::MostrarFilasResultados()
{
    for (int r = 0; r < FILAS_GARANTIAS; ++r) MostrarFila(r, true);
}

void ResultadoGarantias::FiltrarAciertosM(int M)
{
    if (K_ != 6 || M <= 0 || M >= 6) return;
    for (int r = FILAS_GARANTIAS - 1; r >= 0; --r)
        if (AciertosFila(K_, r) > M) MostrarFila(r, false);
}

} // namespace zephalin
