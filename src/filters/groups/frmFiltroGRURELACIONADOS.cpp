/*
 * Edits sixty groups of six related subgroups, one group per page. The page number is kept in the
 * working state, and each subgroup slot is row (group-1)*6+k of SubgruposNumeros and
 * SubgruposAciertos. Paginar moves the page and redraws grids, conditions, titles and buttons from
 * those rows. Grid clicks and condition edits write into the rows directly and mark the filter
 * active. Leaving goes only through tryLeave, which checks every group, packs the subgroups and
 * accepts; closeEvent and reject both route there.
 */
#include "filters/groups/frmFiltroGRURELACIONADOS.h"

#include "filters/frmFiltros.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace zephalin {

namespace {

// Integer division by ten; for example, Tw(10215) is 1021 and Tw(3975) is 397.
constexpr int Tw(int twips) { return twips / 10; }

// Entry 0 is skipped; a subgroup holds numbers only if some entry 1..90 is exactly 1.
bool TieneNumeros(const Tabla<uint8_t, 91>& fila)
{
    return std::any_of(fila.begin() + 1, fila.end(), [](uint8_t v) { return v == 1; });
}

} // namespace

frmFiltroGRURELACIONADOS::frmFiltroGRURELACIONADOS(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno,
                                                   QWidget* padre)
    : QDialog(padre), estado_(estado), entorno_(entorno)
{
    setObjectName(QStringLiteral("frmFiltroGRURELACIONADOS"));
    setWindowTitle(QStringLiteral("GRUPOS RELACIONADOS"));
    // Modal, so the filter list is blocked until tryLeave accepts.
    setModal(true);

    cmdMENOSBloque = Nuevo<QPushButton>(this, "cmdMENOSBloque");
    cmdMENOSBloque->setText(QStringLiteral("-"));
    lblNumeroGrupo = Etiqueta(this, "lblNumeroGrupo", QStringLiteral("GRUPO 1"));
    lblNumeroGrupo->setAlignment(Qt::AlignCenter);
    lblNumeroGrupo->setMinimumWidth(120);
    cmdMASBloque = Nuevo<QPushButton>(this, "cmdMASBloque");
    cmdMASBloque->setText(QStringLiteral("+"));
    lblSubgrupos = Etiqueta(this, "lblSubgrupos", QStringLiteral("Subgrupos :"));
    lblIntervaloSubgrupos = Etiqueta(this, "lblIntervaloSubgrupos", QStringLiteral("1 - 6"));
    for (QPushButton* b : {cmdMENOSBloque, cmdMASBloque}) {
        b->setAutoDefault(false);
        b->setFixedWidth(40);
    }
    connect(cmdMENOSBloque, &QPushButton::clicked, this, [this] { Paginar(-1); });
    connect(cmdMASBloque, &QPushButton::clicked, this, [this] { Paginar(+1); });

    // The panel of six grids is twice as high as its frame; the bar slides it.
    picContenedor = Nuevo<QFrame>(this, "picContenedor");
    picContenedor->setFrameShape(QFrame::Box);
    // The container is fixed at 1021 by 397 while the panel inside it is 1369 by 805, so the panel
    // overflows both ways and only the scroll offset shows a part of it.
    picContenedor->setFixedSize(Tw(10215), Tw(3975));
    picFondo = Nuevo<QFrame>(picContenedor, "picFondo");
    picFondo->setGeometry(0, 0, Tw(13695), Tw(8055));
    VScroll = Nuevo<QScrollBar>(this, "VScroll");
    VScroll->setOrientation(Qt::Vertical);
    VScroll->setFixedHeight(picContenedor->height());
    HScroll = Nuevo<QScrollBar>(this, "HScroll");
    HScroll->setOrientation(Qt::Horizontal);
    static const char* const celdas[] = {"lblNumero", "lblNumero_G2", "lblNumero_G3",
                                         "lblNumero_G4", "lblNumero_G5", "lblNumero_G6"};
    for (int k = 0; k < SUBGRUPOS; ++k) {
        // Each grid gets its index k and its own cell name, so the six grids stay apart even
        // though they share one panel.
        auto* r = new RejillaNumeros(RejillaNumeros::Forma::Noventa, k, QString::fromLatin1(celdas[k]), picFondo);
        r->setObjectName(QStringLiteral("picNumerosG%1").arg(k + 1));
        // Three grids to a row: k = 4 sits in column 1 of row 1, moved one grid width plus 8 right
        // and one grid height plus 16 down.
        r->move(8 + (k % 3) * (r->width() + 8), 8 + (k / 3) * (r->height() + 16));
        r->Titulo()->setText(QStringLiteral("SUBGRUPO %1").arg(k + 1));
        // The callback does not capture k; page changes redraw the same grid objects from other
        // rows.
        r->AlCambiar([this](RejillaNumeros::Cambio c) {
            // A click marks the filter; select all and clear show the new usage.
            if (c == RejillaNumeros::Cambio::Pulsacion)
                MarcarFiltroActivo(entorno_, estado_, FILTRO_GRUPOSRELACIONADOS);
            else
                ActualizarTitulo();
        });
        picNumeros[static_cast<std::size_t>(k)] = r;
    }
    // Both the panel and its frame send their wheel events to eventFilter, so the wheel scrolls
    // wherever the pointer is over the panel.
    picFondo->installEventFilter(this);
    picContenedor->installEventFilter(this);

    lblTitAciertos = Etiqueta(this, "lblTitAciertos", QStringLiteral("ACIERTOS EN CUALQUIERA DE LOS SUBGRUPOS"));
    Shape1 = Nuevo<QFrame>(this, "Shape14");
    Shape1->setFrameShape(QFrame::Box);
    // Two rows of three text-and-button pairs: for k = 4 the text goes to row 1, column 2 and the
    // button to column 3.
    auto* condiciones = new QGridLayout(Shape1);
    for (int k = 0; k < SUBGRUPOS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const CajaAciertos caja = CrearCajaAciertos(Shape1, k);
        txtAciertos[i] = caja.txtAciertos;
        cmdModificar[i] = caja.cmdModificar;
        // k is the slot on screen; Modificar adds the current page's offset when clicked, so the
        // same button edits another row after paging.
        connect(cmdModificar[i], &QPushButton::clicked, this, [this, k] { Modificar(k); });
        condiciones->addWidget(txtAciertos[i], k / 3, (k % 3) * 2);
        condiciones->addWidget(cmdModificar[i], k / 3, (k % 3) * 2 + 1);
    }
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    cmdVolver->setAutoDefault(false);
    connect(cmdVolver, &QPushButton::clicked, this, &frmFiltroGRURELACIONADOS::tryLeave);

    auto* todo = new QVBoxLayout(this);
    auto* paginas = new QHBoxLayout;
    paginas->addStretch(1);
    paginas->addWidget(cmdMENOSBloque);
    paginas->addWidget(lblNumeroGrupo);
    paginas->addWidget(cmdMASBloque);
    paginas->addStretch(1);
    auto* intervalo = new QHBoxLayout;
    intervalo->addStretch(1);
    intervalo->addWidget(lblSubgrupos);
    intervalo->addWidget(lblIntervaloSubgrupos);
    intervalo->addStretch(1);
    auto* panel = new QGridLayout;
    panel->setSpacing(0);
    panel->addWidget(picContenedor, 0, 0);
    panel->addWidget(VScroll, 0, 1);
    panel->addWidget(HScroll, 1, 0);
    todo->addLayout(paginas);
    todo->addLayout(intervalo);
    todo->addLayout(panel);
    todo->addWidget(lblTitAciertos, 0, Qt::AlignHCenter);
    todo->addWidget(Shape1);
    todo->addWidget(cmdVolver, 0, Qt::AlignHCenter);
    // The dialog takes the size of its contents and cannot be resized.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // Loading, in its order.
    for (RejillaNumeros* r : picNumeros) {
        // The grids get the ticket layout and the selectable numbers before the first
        // MostrarBloqueNumeros draws into them.
        r->ColocarNumerosBoleto(entorno_.DisposicionBoleto());
        r->Preparar(estado_.NumerosSeleccionables, entorno_.elegidos);
    }
    ActualizarBotonesPagina();
    // The caption is rebuilt with the groups in use right after.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"cmdModificar", "Modificar.Caption", true},
        {"imgALLNumeros", "ALLNumeros.ToolTipText", true},
        {"imgININumeros", "ININumeros.ToolTipText", true},
        {"lblSubgrupos", "Subgrupos.caption"},
        {"lblTitAciertos", "TitAciertos.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROGRUPOSRELACIONADOS"), entorno_.idioma, entradas);
    MostrarTitulos();
    MostrarBloqueNumeros();
    MostrarBloqueAciertos();
    // Runs once: each call would connect the scroll bars again.
    PrepararDesplazamiento();
    // Locks the title bar's close; the button's clicks then reach closeEvent.
    BloquearBotonCerrar(this, true);
    ActualizarTitulo();
}

QString frmFiltroGRURELACIONADOS::Mensaje(const char* defecto, const char* clave) const
{
    return MensajeEnIdioma(defecto, clave, entorno_.idioma);
}

int frmFiltroGRURELACIONADOS::Grupo() const
{
    // From the working state: a group outside 1..60 would address rows that
    // do not exist.
    return std::clamp<int>(estado_.Filtros.GrupoActualRelacionados, 1, GRUPOS);
}

// The vertical range is the panel's overflow past the frame's inside height, never below 0. One
// page is a visible height and one step a fifth of it. The horizontal bar gets the same setup but
// is hidden.
void frmFiltroGRURELACIONADOS::PrepararDesplazamiento()
{
    const int alto = picFondo->height() - picContenedor->contentsRect().height();
    VScroll->setRange(0, std::max(alto, 0));
    VScroll->setPageStep(picContenedor->contentsRect().height());
    VScroll->setSingleStep(picContenedor->contentsRect().height() / 5);
    VScroll->show();
    const int ancho = picFondo->width() - picContenedor->contentsRect().width();
    HScroll->setRange(0, std::max(ancho, 0));
    HScroll->setPageStep(picContenedor->contentsRect().width());
    HScroll->setSingleStep(picContenedor->contentsRect().width() / 5);
    HScroll->hide();
    // Moving the bar down slides the panel up.
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int v) { picFondo->move(picFondo->x(), -v); });
    connect(HScroll, &QScrollBar::valueChanged, this, [this](int v) { picFondo->move(-v, picFondo->y()); });
}

bool frmFiltroGRURELACIONADOS::eventFilter(QObject* objeto, QEvent* evento)
{
    // The wheel over the panel moves the bar.
    if (evento->type() == QEvent::Wheel && (objeto == picFondo || objeto == picContenedor)) {
        // One wheel notch has angleDelta 120 and gives one step; a delta under 120, as many
        // touchpads send, gives 0 and no move. A notch up raises pasos and lowers the value, and
        // setValue keeps it inside the range. Returning true stops the wheel going further.
        const int pasos = static_cast<QWheelEvent*>(evento)->angleDelta().y() / 120;
        VScroll->setValue(VScroll->value() - pasos * VScroll->singleStep());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Slot k of the page is row Desplazamiento()+k: on group 2 the grids show rows 7 to 12.
void frmFiltroGRURELACIONADOS::MostrarBloqueNumeros()
{
    auto& numeros = estado_.Filtros.SubgruposNumeros;
    for (int k = 1; k <= SUBGRUPOS; ++k)
        picNumeros[static_cast<std::size_t>(k - 1)]->Mostrar(numeros[static_cast<std::size_t>(Desplazamiento() + k)].data());
}

void frmFiltroGRURELACIONADOS::MostrarBloqueAciertos()
{
    // TipoK is clamped to 0..12, so every hit list covers indexes 0..K.
    const int K = std::clamp<int>(estado_.TipoK, 0, 12);
    for (int k = 1; k <= SUBGRUPOS; ++k)
        txtAciertos[static_cast<std::size_t>(k - 1)]->setText(
            ListaAciertos(estado_.Filtros.SubgruposAciertos[static_cast<std::size_t>(Desplazamiento() + k)].data(), K));
}

void frmFiltroGRURELACIONADOS::MostrarTitulos()
{
    // The group's first subgroup number comes from s0 + 1: group 3 shows subgroups 13 to 18 and
    // the range "13 - 18".
    const int s0 = Desplazamiento();
    lblNumeroGrupo->setText(Mensaje("GRUPO", "FPRINCIPAL0188") + QLatin1Char(' ') + QString::number(Grupo()));
    const QString subgrupo = Mensaje("SUBGRUPO", "FPRINCIPAL0190");
    for (int k = 1; k <= SUBGRUPOS; ++k)
        picNumeros[static_cast<std::size_t>(k - 1)]->Titulo()->setText(subgrupo + QLatin1Char(' ') + QString::number(s0 + k));
    lblIntervaloSubgrupos->setText(QString::number(s0 + 1) + QStringLiteral(" - ") + QString::number(s0 + SUBGRUPOS));
}

void frmFiltroGRURELACIONADOS::ActualizarBotonesPagina()
{
    // At group 1 the minus button is off, and at group 60 the plus button is off.
    cmdMENOSBloque->setEnabled(Grupo() > 1);
    cmdMASBloque->setEnabled(Grupo() < GRUPOS);
}

void frmFiltroGRURELACIONADOS::ActualizarTitulo()
{
    setWindowTitle(TituloConGruposUsados(Mensaje("GRUPOS RELACIONADOS", "FPRINCIPAL0189"), estado_, "GRUPOS RELACIONADOS"));
}

void frmFiltroGRURELACIONADOS::Paginar(int paso)
{
    // The page is stored in the working state, so the window reopens on it. The clamp keeps it
    // inside 1..60 even if a click reaches a disabled end.
    estado_.Filtros.GrupoActualRelacionados = static_cast<int16_t>(std::clamp(Grupo() + paso, 1, GRUPOS));
    MostrarBloqueNumeros();
    MostrarBloqueAciertos();
    MostrarTitulos();
    ActualizarBotonesPagina();
    ActualizarTitulo();
}

void frmFiltroGRURELACIONADOS::Modificar(int k)
{
    const int K = std::clamp<int>(estado_.TipoK, 0, 12);
    // k counts from 0 here, so one is added: on group 2, slot 0 is row 7.
    uint8_t* fila = estado_.Filtros.SubgruposAciertos[static_cast<std::size_t>(Desplazamiento() + k + 1)].data();
    // The text box shows what EditarAciertos returns, and the row itself is edited through the
    // pointer.
    txtAciertos[static_cast<std::size_t>(k)]->setText(EditarAciertos(this, entorno_, estado_, fila, K));
    // Marked after the edit, even when the edit changed nothing.
    MarcarFiltroActivo(entorno_, estado_, FILTRO_GRUPOSRELACIONADOS);
}

// Groups are checked 1 to 60, and only the first failing one is returned, with its message in
// error. Subgroups counts the slots with numbers. Conditions counts the slots whose hits 0..K have
// any nonzero entry, empty slots included. Example: two subgroups with numbers and three
// conditions fail the first test; one subgroup and no condition fail the second.
int frmFiltroGRURELACIONADOS::PrimerGrupoErroneo(QString& error) const
{
    const auto& f = estado_.Filtros;
    const int K = std::clamp<int>(estado_.TipoK, 0, 12);
    for (int g = 1; g <= GRUPOS; ++g) {
        int subgrupos = 0, condiciones = 0;
        bool subgrupoSinElegidos = false;
        for (int s = (g - 1) * SUBGRUPOS + 1; s <= g * SUBGRUPOS; ++s) {
            const auto& numeros = f.SubgruposNumeros[static_cast<std::size_t>(s)];
            if (TieneNumeros(numeros)) {
                ++subgrupos;
                bool alguno = false;
                // A subgroup is flagged when none of its marked numbers is among the numbers the
                // environment lists as chosen.
                for (int n = 1; n <= 90; ++n)
                    alguno = alguno || (numeros[static_cast<std::size_t>(n)] == 1 && entorno_.elegidos[static_cast<std::size_t>(n)]);
                subgrupoSinElegidos = subgrupoSinElegidos || !alguno;
            }
            const auto& aciertos = f.SubgruposAciertos[static_cast<std::size_t>(s)];
            // The bool counts as 0 or 1; with K = 6 entries 0..6 are looked at.
            condiciones += std::any_of(aciertos.begin(), aciertos.begin() + K + 1, [](uint8_t v) { return v != 0; });
        }
        if (condiciones > subgrupos)
            error = QStringLiteral(" : ") + Mensaje("No puede haber más condiciones que subgrupos activados", "FPRINCIPAL0210");
        else if (subgrupos >= 1 && condiciones == 0)
            error = QStringLiteral(" : ") +
                    Mensaje("Si activa un subgrupo, debe de haber al menos una condición marcada", "FPRINCIPAL0211");
        // A subgroup kept in a group not shown since its numbers were
        // deselected in the main window: it would count 0 hits in every bet.
        else if (subgrupoSinElegidos)
            error = Mensaje(" : Ninguno de sus números está seleccionado en la pantalla principal", "FPRINCIPAL0561");
        else
            continue;
        // Only the message of the first failing test is kept, so one group reports one fault at a
        // time.
        return g;
    }
    return 0;
}

// Example: slots 1 and 3 empty and slots 2 and 4 with numbers give 2 to 1 and 4 to 2, then slots 3
// to 6 are zeroed. destino never passes s, so no slot is overwritten before it is read.
void frmFiltroGRURELACIONADOS::CompactarSubgrupos()
{
    // Subgroups that hold numbers move to the front of their group in their
    // order; the conditions keep their slots.
    auto& numeros = estado_.Filtros.SubgruposNumeros;
    for (int g = 1; g <= GRUPOS; ++g) {
        const auto base = static_cast<std::size_t>((g - 1) * SUBGRUPOS);
        std::size_t destino = base + 1;
        for (std::size_t s = base + 1; s <= base + SUBGRUPOS; ++s)
            if (TieneNumeros(numeros[s])) numeros[destino++] = numeros[s];
        for (; destino <= base + SUBGRUPOS; ++destino) numeros[destino].fill(0);
    }
}

bool frmFiltroGRURELACIONADOS::tryLeave()
{
    QString error;
    // Packing runs only when all groups pass, and it runs after the check, which looks at the
    // slots as the player left them.
    if (const int g = PrimerGrupoErroneo(error)) {
        MostrarErrorVentana(this, Mensaje("ERROR en GRUPO", "FPRINCIPAL0207") + QString::number(g) + error);
        return false;
    }
    CompactarSubgrupos();
    // Set before accept so that closeEvent lets the close through instead of sending it to
    // tryLeave again.
    saliendo_ = true;
    accept();
    return true;
}

// saliendo_ decides whether CerrarComprobando lets the close through or calls tryLeave first.
void frmFiltroGRURELACIONADOS::closeEvent(QCloseEvent* e)
{
    // The title bar's close is refused without a message (the window is
    // locked); a close from code goes through "&Volver".
    CerrarComprobando(this, e, saliendo_, [this] { return tryLeave(); });
}

// Esc leaves as "&Volver" does, through the check.
void frmFiltroGRURELACIONADOS::reject() { tryLeave(); }

// Takes the working state, the environment and the parent from the filter list, so the window
// opens modal over it.
frmFiltroGRURELACIONADOS::frmFiltroGRURELACIONADOS(frmFiltros& lista)
    : frmFiltroGRURELACIONADOS(lista.Estado(), EntornoVentanaFiltro::DesdeLista(lista), &lista)
{
}

} // namespace zephalin
