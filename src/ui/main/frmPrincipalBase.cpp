// Opening and saving the XML base from the main window.
#include "ui/main/frmPrincipal.h"

namespace zephalin {

void frmPrincipal::AbrirBaseXML()
{
}

void frmPrincipal::GuardarBaseXML()
{
}

} // namespace zephalin
