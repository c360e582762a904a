/*
 * Builds number cells and the filter windows' grids. A CeldaRejilla shows its selection through
 * its style sheet and runs its click callback. CrearRejillaNumeros lays ninety cells in a caller's
 * grid layout. RejillaNumeros places 90 or 49 cells at fixed twip positions and mirrors their
 * selection into a row owned by the caller and set by Mostrar. Every player change goes through
 * Pulsar, SeleccionarTodos or Limpiar, then writes the row, then reaches the callback through
 * Avisar. Preparar has to run before Mostrar, as Mostrar keeps only the entries of enabled cells.
 */
#include "ui/RejillaNumeros.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace zephalin {

namespace {

// Places are given in twips, as on the ticket; one pixel is ten twips.
constexpr int Tw(int twips) { return twips / 10; }

constexpr int ANCHO_CELDA = 315, ALTO_CELDA = 240;
// Tops of the ten rows of a 90-cell grid: steps of 315 and 330, as printed.
constexpr std::array<int, 10> FILAS_NOVENTA{360, 675, 1005, 1320, 1635, 1965, 2280, 2595, 2925, 3240};
constexpr int BAJADA_BOLETO = 315;
constexpr int ANCHO_NOVENTA = 3255, ALTO_NOVENTA = 3855;
// The 49-cell grid: a title row, then the frame with five columns of ten.
constexpr int ALTO_TITULO_49 = 300, MARGEN_IZQUIERDO_49 = 120, MARGEN_SUPERIOR_49 = 165, PASO_FILA_49 = 315;
// Two margins, four column steps and one cell: 240 + 1440 + 315 = 1995 twips.
constexpr int ANCHO_49 = MARGEN_IZQUIERDO_49 * 2 + 360 * 4 + ANCHO_CELDA;
// 165 + 315 * 9 + 240 + 120 = 3360 twips: the top margin, nine row steps, the last cell and a
// bottom margin.
constexpr int ALTO_MARCO_49 = MARGEN_SUPERIOR_49 + PASO_FILA_49 * 9 + ALTO_CELDA + 120;

QToolButton* BotonImagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& ayuda)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    // The icon is 6 pixels smaller than the 24-pixel button.
    b->setIconSize(QSize(Tw(240) - 6, Tw(240) - 6));
    b->setFixedSize(Tw(240), Tw(240));
    b->setAutoRaise(true);
    b->setToolTip(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

CeldaRejilla::CeldaRejilla(int numero, QWidget* padre, const QString& prefijo)
    : QLabel(QString::number(numero), padre), numero_(numero)
{
    // The name counts from 0, so number 1 is lblNumero0.
    setObjectName(prefijo + QString::number(numero - 1));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(false);
    Seleccionar(false);
}

void CeldaRejilla::Seleccionar(bool si)
{
    seleccionada_ = si;
    // A disabled cell (a number the player may not use here) is greyed.
    setStyleSheet(si ? QStringLiteral("QLabel { background-color: #404040; color: white; }")
                     : QStringLiteral("QLabel { background-color: transparent; color: #404040; }"
                                      " QLabel:disabled { color: #b4b4b4; }"));
}

void CeldaRejilla::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // The base handler runs first; the callback fires only for a left release still inside the
    // cell, so dragging off before letting go cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && alPulsar_) alPulsar_();
}

CeldasRejilla CrearRejillaNumeros(QWidget* padre, QGridLayout* rejilla, const FormaRejilla& forma,
                                  std::function<void(int)> alCambiar)
{
    CeldasRejilla celdas{};
    rejilla->setSpacing(forma.espacio);
    for (int i = 0; i < 90; ++i) {
        auto* celda = new CeldaRejilla(i + 1, padre);
        if (forma.tamanoFijo)
            celda->setFixedSize(forma.tamano);
        else
            celda->setMinimumSize(forma.tamano);
        // The cell toggles before alCambiar runs, so the callback sees the new state.
        celda->AlPulsar([celda, i, alCambiar] {
            celda->Seleccionar(!celda->Seleccionada());
            if (alCambiar) alCambiar(i);
        });
        celdas[static_cast<std::size_t>(i)] = celda;
        // Index 23 (number 24) goes to row 3, column 2 by columns, or to row 2, column 3 by rows.
        if (forma.porColumnas)
            rejilla->addWidget(celda, i % 10, i / 10);
        else
            rejilla->addWidget(celda, i / 10, i % 10);
    }
    return celdas;
}

int ContarSeleccionadas(const CeldasRejilla& celdas)
{
    int n = 0;
    // Each bool adds as 0 or 1.
    for (const CeldaRejilla* c : celdas) n += c->Seleccionada();
    return n;
}

void SeleccionarCeldas(const CeldasRejilla& celdas, bool si, int hasta)
{
    // The bound of 90 keeps a larger `hasta` inside the array.
    for (int i = 0; i < hasta && i < 90; ++i) celdas[static_cast<std::size_t>(i)]->Seleccionar(si);
}

// ---------------------------------------------------------------- the grid widget

RejillaNumeros::RejillaNumeros(Forma forma, int indice, const QString& prefijoCeldas, QWidget* padre)
    : QFrame(padre), forma_(forma)
{
    const QString i = QString::number(indice);
    QWidget* marcoCeldas = this;
    titulo_ = new QLabel(this);
    titulo_->setObjectName((forma == Forma::Noventa ? QStringLiteral("lblTitGrupo") : QStringLiteral("lblTitBola")) + i);
    titulo_->setTextFormat(Qt::PlainText);
    titulo_->setAlignment(Qt::AlignCenter);
    limpiar_ = BotonImagen(this, QStringLiteral("imgININumeros") + i, QStyle::SP_DialogResetButton,
                           forma == Forma::Noventa ? QStringLiteral("Inicializa este grupo") : QStringLiteral("Inicializa esta bola"));
    todos_ = BotonImagen(this, QStringLiteral("imgALLNumeros") + i, QStyle::SP_DialogYesButton,
                         QStringLiteral("Selecciona todos los números"));
    // With 49 cells, the cells are children of the inner frame, so their positions count from that
    // frame, below the title.
    int cuantas = 90;
    if (forma == Forma::Noventa) {
        setFrameShape(QFrame::Box);
        setFixedSize(Tw(ANCHO_NOVENTA), Tw(ALTO_NOVENTA));
        titulo_->setGeometry(Tw(480), 0, Tw(2295), Tw(240));
        limpiar_->move(Tw(120), 0);
        todos_->move(Tw(2880), 0);
    } else {
        cuantas = 49;
        setFixedSize(Tw(ANCHO_49), Tw(ALTO_TITULO_49 + ALTO_MARCO_49));
        titulo_->setGeometry(Tw(360), 0, Tw(ANCHO_49 - 720), Tw(240));
        limpiar_->move(0, 0);
        todos_->move(Tw(ANCHO_49 - 240), 0);
        auto* marco = new QFrame(this);
        marco->setObjectName(QStringLiteral("Shape1") + i);
        marco->setFrameShape(QFrame::Box);
        marco->setGeometry(0, Tw(ALTO_TITULO_49), Tw(ANCHO_49), Tw(ALTO_MARCO_49));
        marcoCeldas = marco;
    }
    for (int n = 1; n <= cuantas; ++n) {
        auto* celda = new CeldaRejilla(n, marcoCeldas, prefijoCeldas);
        celda->AlPulsar([this, celda] { Pulsar(celda); });
        celda->setEnabled(false); // until Preparar() knows what the main window selected
        celdas_.push_back(celda);
    }
    // Every cell starts at its design place.
    ColocarNumerosBoleto(false);
    connect(todos_, &QToolButton::clicked, this, [this] {
        SeleccionarTodos();
        Avisar(Cambio::Todos);
    });
    connect(limpiar_, &QToolButton::clicked, this, [this] {
        Limpiar();
        Avisar(Cambio::Limpieza);
    });
}

void RejillaNumeros::ColocarNumerosBoleto(bool boleto)
{
    // Numbers fill columns of ten: number 24 is column 2, row 3.
    for (int n = 1; n <= Numeros(); ++n) {
        const int columna = (n - 1) / 10;
        const int fila = (n - 1) % 10;
        int left = 0, top = 0;
        if (forma_ == Forma::Noventa) {
            left = 360 * columna;
            top = FILAS_NOVENTA[static_cast<std::size_t>(fila)];
            // Every cell drops by 315 twips, and 10, 20, 30 and 40 then move to top 360 in column
            // n / 10. 20 goes to left 720, top 360, just above 21, which sits at 360 + 315 = 675.
            if (boleto) {
                top += BAJADA_BOLETO;
                // 10, 20, 30 and 40 head the columns of 11, 21, 31 and 41.
                if (n % 10 == 0 && n <= 40) {
                    top = 360;
                    left = 360 * (n / 10);
                }
            }
        } else {
            left = MARGEN_IZQUIERDO_49 + 360 * columna;
            top = MARGEN_SUPERIOR_49 + PASO_FILA_49 * fila;
        }
        Celda(n)->setGeometry(Tw(left), Tw(top), Tw(ANCHO_CELDA), Tw(ALTO_CELDA));
    }
}

void RejillaNumeros::Preparar(int V, const NumerosElegidos& elegidos)
{
    for (int n = 1; n <= Numeros(); ++n) {
        CeldaRejilla* c = Celda(n);
        // Only the 90-cell grid hides numbers above V; the 49-cell grid shows every cell.
        const bool ofrecida = forma_ != Forma::Noventa || n <= V;
        c->setVisible(ofrecida);
        if (!ofrecida) c->Seleccionar(false);
        c->setText(QString::number(n));
        // `elegidos` is indexed by number, entry 0 unused.
        c->setEnabled(elegidos[static_cast<std::size_t>(n)]);
    }
}

void RejillaNumeros::Mostrar(uint8_t* fila)
{
    fila_ = fila;
    for (int n = 1; n <= Numeros(); ++n) {
        // isEnabledTo(this) judges the cell up to the grid only, so a disabled window doesn't wipe
        // the set. Stale 1s of cells that are now disabled are cleared in the row.
        const bool si = fila_[n] == 1 && Celda(n)->isEnabledTo(this);
        if (!si) fila_[n] = 0;
        Celda(n)->Seleccionar(si);
    }
}

void RejillaNumeros::Pulsar(CeldaRejilla* celda)
{
    // A disabled cell ignores the click.
    if (!celda->isEnabledTo(this)) return;
    celda->Seleccionar(!celda->Seleccionada());
    // The whole row is rewritten from the cells; this does nothing until Mostrar has given a row.
    Escribir();
    Avisar(Cambio::Pulsacion);
}

void RejillaNumeros::Escribir()
{
    if (!fila_) return;
    for (int n = 1; n <= Numeros(); ++n) fila_[n] = Celda(n)->Seleccionada() ? 1 : 0;
}

void RejillaNumeros::SeleccionarTodos()
{
    for (int n = 1; n <= Numeros(); ++n) {
        CeldaRejilla* c = Celda(n);
        // A disabled cell keeps its entry as it was.
        if (!c->isEnabledTo(this)) continue;
        c->Seleccionar(true);
        if (fila_) fila_[n] = 1;
    }
}

void RejillaNumeros::Limpiar()
{
    for (int n = 1; n <= Numeros(); ++n) {
        // Unlike select-all, clearing reaches disabled cells too.
        Celda(n)->Seleccionar(false);
        if (fila_) fila_[n] = 0;
    }
}

void RejillaNumeros::Avisar(Cambio c)
{
    // Nothing happens when no callback was set.
    if (alCambiar_) alCambiar_(c);
}

} // namespace zephalin
