// The Calcular pipeline of the main window, the import of a bet file as the
// base and the writing of the bets to a file.
#include "ui/main/frmPrincipal.h"

namespace zephalin {

void frmPrincipal::Calcular()
{
}

void frmPrincipal::cmdDesdeFichero_Click()
{
}

void frmPrincipal::GuardarApuestas(int modo)
{
    (void)modo;
}

} // namespace zephalin
