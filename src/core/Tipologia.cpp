// Typology texts of the main window.
#include "core/Tipologia.h"

namespace zephalin {

std::string TextoTipologia(int n, int k, int t, int m, std::string_view l)
{
    // Example: n=49, k=6, t=3, m=6, l="1" gives "C(V,K,T,M L=1)=>C(49,6,3,6 L=1)".
    std::string texto(PREFIJO_TIPOLOGIA);
    texto += "C(" + std::to_string(n) + "," + std::to_string(k) + "," + std::to_string(t) + "," + std::to_string(m) + " L=";
    texto += l;
    texto += ")";
    return texto;
}

std::optional<std::string> TextoInversa(int n, int k, int t, int m, std::string_view l)
{
    // Example: 49, 6, 3, 6 gives IC(49,43,40,43 ...), since (49 - 6) - (6 - 3) = 40.
    if (!(n - k > 0 && (n - m) - (k - t) > 0 && n - m > 0))
        return std::nullopt;
    std::string texto(PREFIJO_INVERSA);
    texto += "IC(" + std::to_string(n) + "," + std::to_string(n - k) + "," + std::to_string((n - m) - (k - t)) + "," +
             std::to_string(n - m) + " L=";
    texto += l;
    texto += ")";
    return texto;
}

} // namespace zephalin
