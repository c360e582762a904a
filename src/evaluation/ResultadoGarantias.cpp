#include "evaluation/ResultadoGarantias.h"

#include "lang/Idioma.h"
#include "printing/TextoAjustado.h"
#include "ui/AnchoCaja.h"
#include "ui/ControlesNombrados.h"
#include "ui/SitioFijo.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

// The table's layout in pixels (twips / 15): the counts' column, the
// captions' column, the first cell column, the cells' pitch and width, the
// window's side margin, the least gap the layout leaves between two columns
// (captions to cells), and the top of the cells' scroll bar, just under the
// last row.
constexpr int CUENTAS_X = 120 / 15, CUENTAS_ANCHO = 1095 / 15;
constexpr int LEYENDAS_X = 1260 / 15, LEYENDAS_ANCHO = 1575 / 15;
constexpr int CELDAS_X = 2880 / 15, PASO_CELDAS = 1080 / 15, CELDA_ANCHO = 975 / 15;
constexpr int MARGEN = 120 / 15, HUECO_MINIMO = CELDAS_X - LEYENDAS_X - LEYENDAS_ANCHO;
constexpr int BARRA_Y = (1560 + 360 * 6 + 255 + 30) / 15;

int Redondear(double ancho) { return static_cast<int>(std::ceil(ancho - 0.01)); }

QLabel* EtiquetaTabla(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho)
{
    auto* l = Etiqueta(padre, nombre.toLatin1().constData(), QString());
    l->setGeometry(izquierda / 15, arriba / 15, ancho / 15, 255 / 15);
    return l;
}

} // namespace

QStringList EncabezadoColumnas::Encabezados() const
{
    QStringList encabezados = text().split(QStringLiteral("   "), Qt::SkipEmptyParts);
    for (QString& e : encabezados) e = e.trimmed();
    encabezados.removeAll(QString());
    return encabezados;
}

void EncabezadoColumnas::ColocarEncabezados(const std::array<std::pair<int, int>, FILAS_GARANTIAS>& columnas)
{
    columnas_ = columnas;
    // A cell is never narrower than its first 975 twips, which hold eight
    // characters of this type: spanning the columns, the label holds every
    // heading whole.
    QRect abarca;
    for (const auto& [x, ancho] : columnas_)
        if (ancho > 0) abarca |= QRect(x, y(), ancho, height());
    if (!abarca.isEmpty()) setGeometry(abarca);
    update();
}

QRect EncabezadoColumnas::CajaEncabezado(int i) const
{
    const QStringList encabezados = Encabezados();
    if (i < 0 || i >= encabezados.size() || i >= FILAS_GARANTIAS) return QRect();
    const auto [x, ancho] = columnas_[static_cast<std::size_t>(i)];
    if (ancho <= 0) return QRect();
    const int texto = static_cast<int>(std::ceil(QFontMetricsF(font(), this).horizontalAdvance(encabezados[i])));
    return QRect(x + (ancho - texto) / 2, y(), texto, height());
}

void EncabezadoColumnas::paintEvent(QPaintEvent* evento)
{
    // The frame as any label draws it; the text a heading at a time.
    QFrame::paintEvent(evento);
    QPainter pintor(this);
    const QStringList encabezados = Encabezados();
    for (int i = 0; i < encabezados.size(); ++i) {
        const QRect caja = CajaEncabezado(i);
        if (caja.isEmpty()) continue;
        style()->drawItemText(&pintor, caja.translated(-pos()), Qt::AlignCenter, palette(), isEnabled(), encabezados[i],
                              foregroundRole());
    }
}

void SangrarColumnaPorcentajes(QLabel* etiqueta)
{
    etiqueta->setIndent(etiqueta->fontMetrics().horizontalAdvance(QStringLiteral("  ")));
}

ResultadoGarantias::ResultadoGarantias(QWidget* padre, Ventana ventana, int K, QPlainTextEdit* resumen, const QString& idioma,
                                       int izquierda)
    : txtResumen(resumen), CondicionCaption(K), ventana_(ventana), K_(K), izquierda_(izquierda / 15),
      dentro_(izquierda == 0),
      si_(QLatin1Char(' ') + TraducirMensaje(QStringLiteral("si "), QStringLiteral("FGARANTIAS0011"), idioma)),
      de_(QLatin1Char(' ') + TraducirMensaje(QStringLiteral("de "), QStringLiteral("FGARANTIAS0013"), idioma))
{
    for (const QString& otro : {idioma, QStringLiteral("Spanish"), QStringLiteral("English")}) {
        const QString si =
            QLatin1Char(' ') + TraducirMensaje(QStringLiteral("si "), QStringLiteral("FGARANTIAS0011"), otro);
        if (!sies_.contains(si)) sies_ << si;
    }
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
    if (dentro_) {
        HScrollGarantias = Nuevo<QScrollBar>(padre, "HScrollGarantias");
        HScrollGarantias->setOrientation(Qt::Horizontal);
        HScrollGarantias->setSingleStep(1);
        ConservarSitio({HScrollGarantias});
        const int alto = HScrollGarantias->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, HScrollGarantias);
        HScrollGarantias->setGeometry(CELDAS_X, BARRA_Y, CELDA_ANCHO, alto);
        HScrollGarantias->hide();
        QObject::connect(HScrollGarantias, &QScrollBar::valueChanged, HScrollGarantias, [this] { AjustarColumnas(); });
    }
    IniciarResultadosGarantias();
    AjustarColumnas();
}

void ResultadoGarantias::Encabezados(QLabel* apuestas, QLabel* porcentajes, EncabezadoColumnas* columnas)
{
    encabezadoApuestas_ = apuestas;
    encabezadoPorcentajes_ = porcentajes;
    encabezadoColumnas_ = columnas;
    AjustarColumnas();
}

void ResultadoGarantias::ReservarCuentaFilas(int64_t maximo)
{
    cuentaMaxima_ = maximo;
    AjustarColumnas();
}

int ResultadoGarantias::Fondo() const
{
    const QWidget* ultimo = HScrollGarantias != nullptr ? static_cast<const QWidget*>(HScrollGarantias) : lblPor[0];
    return ultimo->geometry().bottom() + 1;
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

QString ResultadoGarantias::CondicionFila(int r) const { return CondicionFila(r, si_); }

QString ResultadoGarantias::CondicionFila(int r, const QString& si) const
{
    const int m = ventana_ == Ventana::Total ? CondicionCaption : K_;
    return QString::number(AciertosFila(K_, r)) + si + QString::number(m);
}

QString ResultadoGarantias::Leyenda(int r, int64_t apuestas, double porcentaje, const QString& si) const
{
    QString caption = FormatoPorcentajeGarantia(porcentaje) + QStringLiteral("% ") + CondicionFila(r, si);
    if (ventana_ == Ventana::Sistema) caption = QString::number(apuestas).leftJustified(9) + QStringLiteral(" - ") + caption;
    return caption;
}

QStringList ResultadoGarantias::LeyendasPosibles() const
{
    QStringList leyendas;
    for (const QString& si : sies_)
        for (int r = FILAS_GARANTIAS - 1; r >= 0 && FilaExiste(r); --r) leyendas << Leyenda(r, 999999999, 100.0, si);
    return leyendas;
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
        lblPor[r]->setText(Leyenda(r, ApuestasFila[r], PorcentajeFila[r], si_));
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
    AjustarColumnas();
}

void ResultadoGarantias::AjustarColumnas()
{
    // A count, a caption or a cell cut reads as another figure ("9 si 12"
    // as "9 si 1", 15015-15015 as 5015-1501), and one drawn in a smaller
    // type than the rest is hard to read. So every column is as wide as the
    // widest text it holds, in the window's own type: the counts' column as
    // its largest count, the captions' column as its widest caption, the
    // cells' columns as the widest cell. The cells take the room the window
    // has (the columns the table leaves empty, the gaps between columns);
    // the filled columns that still do not fit are reached by scrolling the
    // cells sideways, a whole column at a time, so none is ever shown in
    // part. Widths are measured as the fitted printed text is, on the
    // labels themselves.
    QWidget* ventana = lblPor[6]->parentWidget();
    const QFont fuente = ventana->font();

    int anchoCuentas = CUENTAS_ANCHO;
    if (cuentaMaxima_ > 0) {
        const QFontMetrics m(fuente, lblApu[6]);
        const QString mayor(QString::number(cuentaMaxima_).size(), CifraMasAncha(m));
        anchoCuentas = std::max(anchoCuentas, m.horizontalAdvance(mayor));
    }
    const int cuentasX = izquierda_ + CUENTAS_X;
    const int leyendasX = cuentasX + anchoCuentas + (LEYENDAS_X - CUENTAS_X - CUENTAS_ANCHO);

    QLabel* leyenda = lblPor[6];
    const int sangria = std::max(leyenda->indent(), 0);
    QStringList leyendas = LeyendasPosibles();
    for (int r = FILAS_GARANTIAS - 1; r >= 0; --r)
        if (FilaExiste(r)) leyendas << lblPor[r]->text();
    double medida = 0;
    for (const QString& t : leyendas)
        medida = std::max(medida, AnchoTexto(fuente, t, static_cast<int>(leyenda->alignment()), leyenda));
    const int anchoLeyendas = std::max(LEYENDAS_ANCHO, Redondear(medida) + sangria);

    // The columns the table fills: those of the cells of the rows it shows.
    // A small K leaves the right-hand columns empty; a hits-of-M table shows
    // the rows up to M only and leaves the left-hand ones empty.
    int primera = FILAS_GARANTIAS - 1;
    while (primera > 0 && !FilaVisible(primera)) --primera;
    const int ultima = std::max(0, 6 - K_);
    const int usadas = std::max(primera - ultima + 1, 1);

    const QLabel* celda = lblde[ultima][ultima];
    medida = 0;
    for (int r = 0; r < FILAS_GARANTIAS; ++r)
        for (int c = 0; c <= r; ++c)
            if (FilaVisible(r) && CeldaExiste(r, c))
                medida = std::max(medida, AnchoTexto(fuente, lblde[r][c]->text(), static_cast<int>(celda->alignment()), celda));
    const int anchoCelda = std::max(CELDA_ANCHO, Redondear(medida));

    // Within the window the gaps give their room first, down to the least;
    // the columns that then still do not fit are scrolled to, those shown
    // at their first gap from the captions on.
    const int celdasX = leyendasX + anchoLeyendas + HUECO_MINIMO;
    const auto ancho = [anchoCelda](int columnas, int hueco) { return columnas * anchoCelda + (columnas - 1) * hueco; };
    int hueco = PASO_CELDAS - CELDA_ANCHO;
    int caben = usadas; // filled columns shown at once
    int sitio = 0;
    if (dentro_) {
        sitio = ventana->width() - MARGEN - celdasX;
        if (ancho(usadas, hueco) > sitio) {
            hueco = std::max(HUECO_MINIMO, (sitio - usadas * anchoCelda) / std::max(usadas - 1, 1));
            if (ancho(usadas, hueco) > sitio) {
                hueco = PASO_CELDAS - CELDA_ANCHO;
                caben = std::clamp((sitio + hueco) / (anchoCelda + hueco), 1, usadas);
            }
        }
    }
    int desde = 0; // the first filled column shown
    if (HScrollGarantias != nullptr) {
        const QSignalBlocker bloqueo(HScrollGarantias);
        HScrollGarantias->setGeometry(celdasX, HScrollGarantias->y(), std::max(sitio, 1), HScrollGarantias->height());
        HScrollGarantias->setRange(0, usadas - caben);
        HScrollGarantias->setPageStep(caben);
        HScrollGarantias->setVisible(caben < usadas);
        desde = HScrollGarantias->value();
    }
    const bool desplaza = caben < usadas;
    const int paso = anchoCelda + hueco;

    // The filled columns stand where the table first lays them, or as near
    // to it as their width lets them inside the window: a hits-of-M table's
    // columns, the right-hand ones, widen to their left over the columns it
    // leaves empty, which then give up their room and their headings.
    const int enSuSitio = celdasX + PASO_CELDAS * (FILAS_GARANTIAS - 1 - primera);
    int inicio = enSuSitio;
    if (dentro_) inicio = std::max(celdasX, std::min(inicio, celdasX + sitio - ancho(caben, hueco)));
    const bool desplazadas = inicio != enSuSitio || paso != PASO_CELDAS;
    std::array<std::pair<int, int>, FILAS_GARANTIAS> columna{};
    std::array<bool, FILAS_GARANTIAS> mostrada{};
    for (int c = 0; c < FILAS_GARANTIAS; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int orden = primera - c - desde; // place among the columns shown
        mostrada[i] = !desplaza || (c >= ultima && orden >= 0 && orden < caben);
        columna[i] = c > primera && desplazadas ? std::pair(inicio, 0) : std::pair(inicio + paso * orden, anchoCelda);
    }

    for (int r = 0; r < FILAS_GARANTIAS; ++r) {
        lblApu[r]->setGeometry(cuentasX, lblApu[r]->y(), anchoCuentas, lblApu[r]->height());
        lblPor[r]->setGeometry(leyendasX, lblPor[r]->y(), anchoLeyendas, lblPor[r]->height());
        for (int c = FILAS_GARANTIAS - 1; c >= 0; --c) {
            QLabel* l = lblde[r][c];
            const auto [x, anchoColumna] = columna[static_cast<std::size_t>(c)];
            l->setGeometry(x, l->y(), anchoColumna, l->height());
            // A column scrolled away hides its cells whole.
            if (dentro_) l->setHidden(!FilaVisible(r) || !mostrada[static_cast<std::size_t>(c)]);
        }
    }
    if (encabezadoApuestas_ != nullptr) {
        QLabel* e = encabezadoApuestas_;
        e->setGeometry(cuentasX, e->y(), anchoCuentas, e->height());
    }
    if (encabezadoPorcentajes_ != nullptr) {
        QLabel* e = encabezadoPorcentajes_;
        e->setGeometry(leyendasX, e->y(), anchoLeyendas, e->height());
    }
    if (encabezadoColumnas_ != nullptr) {
        // Each heading over its column, from the left-hand one: the first
        // heading is that of column 6. A column scrolled away has none.
        std::array<std::pair<int, int>, FILAS_GARANTIAS> encabezados{};
        for (int i = 0; i < FILAS_GARANTIAS; ++i) {
            const auto c = static_cast<std::size_t>(6 - i);
            encabezados[static_cast<std::size_t>(i)] = mostrada[c] ? columna[c] : std::pair(columna[c].first, 0);
        }
        encabezadoColumnas_->ColocarEncabezados(encabezados);
    }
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
    // An empty table takes its first columns back, and needs no scroll.
    AjustarColumnas();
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
    AjustarColumnas();
}

void ResultadoGarantias::FiltrarAciertosM(int M)
{
    if (K_ != 6 || M <= 0 || M >= 6) return;
    for (int r = FILAS_GARANTIAS - 1; r >= 0; --r)
        if (AciertosFila(K_, r) > M) MostrarFila(r, false);
    // The columns the table fills follow the rows it shows.
    AjustarColumnas();
}

} // namespace zephalin
