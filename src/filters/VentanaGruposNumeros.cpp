/*
 * Modal dialog that edits number groups one page at a time. Each page has a number grid and a
 * hit-count box with a modify button for every group shown. The Datos member pointers pick which
 * group table and page field of the filter settings this window works on, so one class serves
 * several group filters. Paging stores the page back into the working state. Leaving checks every
 * group, including those on pages not shown, before ValidarResto runs.
 */
#include "filters/VentanaGruposNumeros.h"

#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zephalin {

VentanaGruposNumeros::VentanaGruposNumeros(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno,
                                           const Datos& datos, QWidget* padre)
    : QDialog(padre), estado_(estado), entorno_(entorno), datos_(datos)
{
    setModal(true);
    auto* todo = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    // These names are indexed by i, so GRUPOS_POR_PAGINA must not exceed these three entries.
    static const char* const celdas[] = {"lblNumero", "lblNumero_G2", "lblNumero_G3"};
    for (int i = 0; i < GRUPOS_POR_PAGINA; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* columna = new QVBoxLayout;
        picNumeros[k] = new RejillaNumeros(RejillaNumeros::Forma::Noventa, i, QString::fromLatin1(celdas[i]), this);
        picNumeros[k]->setObjectName(QStringLiteral("picNumerosG%1").arg(i + 1));
        // Every grid change, whether a click or some other kind, is sent to CambioRejilla, which
        // decides whether the filter is marked.
        picNumeros[k]->AlCambiar([this](RejillaNumeros::Cambio c) { CambioRejilla(c); });
        const CajaAciertos caja = CrearCajaAciertos(this, i);
        txtAciertos[k] = caja.txtAciertos;
        cmdModificar[k] = caja.cmdModificar;
        connect(cmdModificar[k], &QPushButton::clicked, this, [this, i] { Modificar(i); });
        auto* fila = new QHBoxLayout;
        fila->addWidget(txtAciertos[k], 1);
        fila->addWidget(cmdModificar[k]);
        columna->addWidget(picNumeros[k]);
        columna->addLayout(fila);
        arriba->addLayout(columna);
    }
    cmdMENOSBloque = Nuevo<QPushButton>(this, "cmdMENOSBloque");
    cmdMENOSBloque->setText(QStringLiteral("-"));
    cmdMASBloque = Nuevo<QPushButton>(this, "cmdMASBloque");
    cmdMASBloque->setText(QStringLiteral("+"));
    auto* paginas = new QVBoxLayout;
    paginas->addStretch(1);
    for (QPushButton* b : {cmdMENOSBloque, cmdMASBloque}) {
        b->setAutoDefault(false);
        b->setFixedWidth(40);
        paginas->addWidget(b);
    }
    paginas->addStretch(1);
    arriba->addLayout(paginas);
    connect(cmdMENOSBloque, &QPushButton::clicked, this, [this] { Paginar(-1); });
    connect(cmdMASBloque, &QPushButton::clicked, this, [this] { Paginar(+1); });

    // The lower area is left empty here, between the pages row and "&Volver".
    zonaInferior_ = new QVBoxLayout;
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    cmdVolver->setAutoDefault(false);
    connect(cmdVolver, &QPushButton::clicked, this, &VentanaGruposNumeros::tryLeave);

    todo->addLayout(arriba);
    todo->addLayout(zonaInferior_);
    todo->addWidget(cmdVolver, 0, Qt::AlignHCenter);
    // The window takes the size of its layout and cannot be resized.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

QString VentanaGruposNumeros::Mensaje(const char* defecto, const char* clave) const
{
    return MensajeEnIdioma(defecto, clave, entorno_.idioma);
}

int VentanaGruposNumeros::Pagina() const
{
    // The page variable comes from the working state; a page outside 1..70
    // would address groups that do not exist.
    return std::clamp<int>(estado_.Filtros.*datos_.pagina, 1, PAGINAS);
}

void VentanaGruposNumeros::PrepararRejillas()
{
    for (RejillaNumeros* r : picNumeros) {
        r->ColocarNumerosBoleto(entorno_.DisposicionBoleto());
        // Each grid takes the ticket layout, the count of selectable numbers and the main window's
        // selection.
        r->Preparar(estado_.NumerosSeleccionables, entorno_.elegidos);
    }
}

void VentanaGruposNumeros::ActualizarBotonesPagina()
{
    const int p = Pagina();
    cmdMENOSBloque->setEnabled(p > 1);
    cmdMASBloque->setEnabled(p < PAGINAS);
}

void VentanaGruposNumeros::ActualizarTitulo()
{
    setWindowTitle(TituloConGruposUsados(TextoTitulo(), estado_, datos_.nombreGrupos));
}

void VentanaGruposNumeros::MostrarBloqueNumeros()
{
    // The member pointer selects which group table of the working filter settings is shown.
    auto& numeros = estado_.Filtros.*datos_.numeros;
    for (int i = 0; i < GRUPOS_POR_PAGINA; ++i)
        picNumeros[static_cast<std::size_t>(i)]->Mostrar(numeros[static_cast<std::size_t>(Desplazamiento() + i + 1)].data());
}

void VentanaGruposNumeros::MostrarBloqueAciertos()
{
    for (int i = 0; i < GRUPOS_POR_PAGINA; ++i)
        txtAciertos[static_cast<std::size_t>(i)]->setText(ListaAciertos(Aciertos(Desplazamiento() + i + 1), MaximoAciertos()));
}

void VentanaGruposNumeros::MostrarTitulosGrupos()
{
    const QString grupo = Mensaje("GRUPO", "FPRINCIPAL0188");
    for (int i = 0; i < GRUPOS_POR_PAGINA; ++i)
        picNumeros[static_cast<std::size_t>(i)]->Titulo()->setText(grupo + QLatin1Char(' ') +
                                                                  QString::number(Desplazamiento() + i + 1));
}

void VentanaGruposNumeros::Paginar(int paso)
{
    // The clamped page is written into the working state, so it stays after the window closes. The
    // grids, hit boxes, titles and buttons are then all refreshed.
    estado_.Filtros.*datos_.pagina = static_cast<int16_t>(std::clamp(Pagina() + paso, 1, PAGINAS));
    MostrarBloqueNumeros();
    MostrarBloqueAciertos();
    MostrarTitulosGrupos();
    ActualizarBotonesPagina();
    if (datos_.paginarActualizaTitulo) ActualizarTitulo();
}

void VentanaGruposNumeros::CambioRejilla(RejillaNumeros::Cambio cambio)
{
    if (cambio == RejillaNumeros::Cambio::Pulsacion || datos_.todosMarcanFiltro)
        MarcarFiltroActivo(entorno_, estado_, datos_.filtro);
    if (cambio != RejillaNumeros::Cambio::Pulsacion) ActualizarTitulo();
}

void VentanaGruposNumeros::Modificar(int i)
{
    const auto k = static_cast<std::size_t>(i);
    // The box takes the text that EditarAciertos returns. The filter is marked even when no count
    // was changed.
    txtAciertos[k]->setText(EditarAciertos(this, entorno_, estado_, Aciertos(Desplazamiento() + i + 1), MaximoAciertos()));
    MarcarFiltroActivo(entorno_, estado_, datos_.filtro);
}

// j counts the group's numbers, elegidos adds up their main-window selection flags, and k counts
// the accepted hit counts from 0 to MaximoAciertos(). For example, a group holding 3 and 7 with no
// count ticked gets the FPRINCIPAL0208 error.
int VentanaGruposNumeros::PrimerGrupoErroneo(QString& error)
{
    const auto& numeros = estado_.Filtros.*datos_.numeros;
    for (int g = 1; g <= GRUPOS; ++g) {
        int j = 0, elegidos = 0;
        for (int n = 1; n <= 90; ++n) {
            if (numeros[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)] == 0) continue;
            ++j;
            elegidos += entorno_.elegidos[static_cast<std::size_t>(n)];
        }
        const uint8_t* aciertos = Aciertos(g);
        int k = 0;
        for (int h = 0; h <= MaximoAciertos(); ++h) k += aciertos[h] == 1;
        if (j > 0 && k == 0)
            error = Mensaje(" : Debe rellenar al menos un acierto", "FPRINCIPAL0208");
        else if (j == 0 && k > 0)
            error = Mensaje(" : No ha marcado ningún número y hay aciertos seleccionados", "FPRINCIPAL0209");
        // A group kept on a page not shown since its numbers were deselected
        // in the main window: no bet holds any of them, so the group would
        // count 0 hits in every bet and keep or remove them all.
        else if (j > 0 && elegidos == 0)
            error = Mensaje(" : Ninguno de sus números está seleccionado en la pantalla principal", "FPRINCIPAL0561");
        else
            continue;
        // The first faulty group stops the scan and its number is returned; 0 means every group
        // passed.
        return g;
    }
    return 0;
}

bool VentanaGruposNumeros::tryLeave()
{
    QString error;
    if (const int g = PrimerGrupoErroneo(error)) {
        // The group number is placed between the heading and the error text, which starts with " :
        // ".
        MostrarErrorVentana(this, Mensaje("ERROR en GRUPO", "FPRINCIPAL0207") + QString::number(g) + error);
        return false;
    }
    // ValidarResto runs only once every group has passed.
    if (!ValidarResto()) return false;
    // This flag is handed to CerrarComprobando by closeEvent.
    saliendo_ = true;
    accept();
    return true;
}

// Esc leaves as "&Volver" does, through the check.
void VentanaGruposNumeros::reject() { tryLeave(); }

void VentanaGruposNumeros::closeEvent(QCloseEvent* e)
{
    // A title-bar close is decided by CerrarComprobando, with saliendo_ and tryLeave as its check.
    CerrarComprobando(this, e, saliendo_, [this] { return tryLeave(); });
}

} // namespace zephalin
