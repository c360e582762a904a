/*
 * Shows six number grids, one for each ball position, drawn from the rows of PosicionesNumeros and
 * edited in place. The constructor builds the grids, translates the form, renames their titles in
 * the window's language, prepares them with the main window's chosen numbers and draws the stored
 * rows. Grid clicks tick the filter's box in the list through the environment. Closing accepts
 * with no check.
 */
#include "filters/groups/frmFiltroPOSICIONES.h"

#include "filters/frmFiltros.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephalin {

frmFiltroPOSICIONES::frmFiltroPOSICIONES(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno, QWidget* padre)
    : QDialog(padre), estado_(estado), entorno_(entorno)
{
    setObjectName(QStringLiteral("frmFiltroPOSICIONES"));
    setWindowTitle(QStringLiteral("POSICIONES"));
    setModal(true);

    auto* todo = new QVBoxLayout(this);
    auto* rejillas = new QGridLayout;
    rejillas->setHorizontalSpacing(16);
    rejillas->setVerticalSpacing(12);
    static const char* const celdas[] = {"lblNumero", "lblNumero_G2", "lblNumero_G3",
                                         "lblNumero_G4", "lblNumero_G5", "lblNumero_G6"};
    for (int p = 0; p < BOLAS; ++p) {
        // Each grid gets its position index and its own cell name, so the six grids stay apart.
        auto* r = new RejillaNumeros(RejillaNumeros::Forma::CuarentaYNueve, p, QString::fromLatin1(celdas[p]), this);
        // Object names run picBola0 to picBola5 while titles run from 1 to 6.
        r->setObjectName(QStringLiteral("picBola%1").arg(p));
        r->Titulo()->setText(QStringLiteral("BOLA %1").arg(p + 1));
        // A click ticks the filter's box in the list; select all and clear do not.
        r->AlCambiar([this](RejillaNumeros::Cambio c) {
            // marcarCasilla may be empty when no list is behind the window; it is then skipped.
            if (c == RejillaNumeros::Cambio::Pulsacion && entorno_.marcarCasilla) entorno_.marcarCasilla(FILTRO_POSICIONES);
        });
        // Three grids to a row: p = 4 lands in row 1, column 1.
        rejillas->addWidget(r, p / 3, p % 3);
        columnas_[static_cast<std::size_t>(p)] = r;
    }
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    cmdVolver->setAutoDefault(false);
    // Goes straight to accept: nothing here needs checking.
    connect(cmdVolver, &QPushButton::clicked, this, &QDialog::accept);
    todo->addLayout(rejillas);
    todo->addWidget(cmdVolver, 0, Qt::AlignHCenter);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"imgALLNumeros", "ALLNumeros.ToolTipText", true},
        {"imgININumeros", "ININumeros.ToolTipText", true},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROPOSICIONES"), entorno_.idioma, entradas);
    const QString bola = MensajeEnIdioma("BOLA", "FPRINCIPAL0192", entorno_.idioma);
    for (int p = 0; p < BOLAS; ++p) {
        RejillaNumeros* r = columnas_[static_cast<std::size_t>(p)];
        // Titles are set again after translation so they use the translated word for ball.
        r->Titulo()->setText(bola + QLatin1Char(' ') + QString::number(p + 1));
        // Numbers 1..49, with the main window's chosen numbers, before MostrarPosiciones draws.
        r->Preparar(49, entorno_.elegidos);
    }
    MostrarPosiciones();
}

void frmFiltroPOSICIONES::MostrarPosiciones()
{
    // Drawing drops from every column the numbers no longer selected in the
    // main window, also when the player changes nothing.
    for (int p = 1; p <= BOLAS; ++p)
        columnas_[static_cast<std::size_t>(p - 1)]->Mostrar(estado_.Filtros.PosicionesNumeros[static_cast<std::size_t>(p)].data());
}

// Takes the working state, the environment and the parent from the filter list, so the window
// opens modal over it.
frmFiltroPOSICIONES::frmFiltroPOSICIONES(frmFiltros& lista)
    : frmFiltroPOSICIONES(lista.Estado(), EntornoVentanaFiltro::DesdeLista(lista), &lista)
{
}

} // namespace zephalin
