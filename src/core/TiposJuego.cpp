// Built-in game types and the checks of catalogue entries.
#include "core/TiposJuego.h"

namespace zephalin {

// The table is built once, on the first call. Its position is the list index the TIPO_ constants
// name. An extras range of -1 means no extras cells.
const std::array<TipoJuegoIncorporado, NUMERO_TIPOS_INCORPORADOS>& TiposJuegoIncorporados()
{
    static const std::array<TipoJuegoIncorporado, NUMERO_TIPOS_INCORPORADOS> tipos{{
        {"01: Juego Libre/Free Game", 90, 6, 0, 19, "FPRINCIPAL0245", "Números Extras", false, 9, false},
        {"02: 5/50 + 2/12", 50, 5, 1, 12, "FPRINCIPAL0246", "Estrellas", false, 5, false},
        {"03: 5/54 + 1/10", 54, 5, 0, 9, "FPRINCIPAL0247", "Número Clave", false, 6, false},
        {"04: 6/49", 49, 6, -1, -1, "", "", false, 5, true},
        {"05: 7/39", 39, 7, -1, -1, "", "", false, 4, false},
        {"06: Bonoloto", 49, 6, -1, -1, "", "", true, 0, true},
        {"07: 6/31 + 1/12", 31, 6, 1, 12, "FPRINCIPAL0248", "Número de Caballo", false, 4, false},
        {"08: Primitiva con Reintegro", 49, 6, 0, 9, "FPRINCIPAL0990", "Reintegros", true, 0, true},
    }};
    return tipos;
}

TipoJuegoUsuario CorregirTipoJuego(std::string descripcion, int64_t v, int64_t k, int64_t estrellas)
{
    TipoJuegoUsuario tipo;
    tipo.Descripcion = std::move(descripcion);
    // V is checked against 1..MAX_V, not MIN_V, so V=1 passes here and is caught later by
    // DefectoDe. For example, 0 or 91 becomes 90.
    tipo.V = (v < 1 || v > MAX_V) ? 90 : static_cast<int>(v);
    tipo.K = (k < MIN_K || k > MAX_K) ? 6 : static_cast<int>(k);
    // Only 0..19 extras cells exist, so 20 or more, or a negative value, becomes 0.
    tipo.EstrellasVisibles = (estrellas < 0 || estrellas > MAX_ESTRELLAS - 1) ? 0 : static_cast<int>(estrellas);
    return tipo;
}

DefectoTipoJuego DefectoDe(const TipoJuegoUsuario& tipo)
{
    // V is checked first, so an entry with both faults reports VFueraDeLista.
    if (tipo.V < MIN_V || tipo.V > MAX_V)
        return DefectoTipoJuego::VFueraDeLista;
    if (tipo.K > tipo.V)
        return DefectoTipoJuego::KMayorQueV;
    return DefectoTipoJuego::Ninguno;
}

std::string TextoListaCatalogo(int i, std::string_view descripcion)
{
    // Numbering continues after the eight built-in types: i=1 gives "09" after padding, and i=12
    // gives "20".
    std::string numero = std::to_string(i + NUMERO_TIPOS_INCORPORADOS);
    if (numero.size() < 2)
        numero.insert(0, "0");
    std::string texto = numero + ": ";
    texto += descripcion;
    return texto;
}

std::vector<std::string> EntradasGarantia(int k)
{
    std::vector<std::string> entradas;
    // There are at most five entries, stopping before the leading number drops below 1. Example:
    // k=3 gives "3 (n)", "2 (n-1)", "1 (n-2)".
    for (int i = 0; i <= 4 && k - i >= 1; ++i)
        entradas.push_back(std::to_string(k - i) + (i == 0 ? " (n)" : " (n-" + std::to_string(i) + ")"));
    return entradas;
}

} // namespace zephalin
