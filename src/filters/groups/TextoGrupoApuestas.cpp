/*
 * Turns the bytes of a bets text file into reference bets: LeerTextoGrupoApuestas cuts the text
 * into lines and hands each one to LeerCamposApuesta, which reads its six two-digit fields.
 */
#include "filters/groups/TextoGrupoApuestas.h"

#include "core/AjustesFiltros.h"
#include "core/LeerEntero.h"

#include <algorithm>

namespace zephalin {

bool LeerCamposApuesta(std::string_view texto, ApuestaReferencia& apuesta)
{
    // Eleven characters are enough, because a missing twelfth is read as a blank. On false, the
    // fields before the bad one are already written into apuesta.
    if (texto.size() < 11)
        return false;
    for (std::size_t p = 0; p < 6; ++p) {
        char campo[2] = {' ', ' '};
        for (std::size_t c = 0; c < 2; ++c)
            if (2 * p + c < texto.size())
                campo[c] = texto[2 * p + c];
        // A sign is not a digit here: "-1" or "+5" is not a two-digit number.
        if (campo[0] == '+' || campo[0] == '-' || campo[1] == '+' || campo[1] == '-')
            return false;
        const auto valor = LeerEntero(std::string_view(campo, 2), 0, 99);
        if (!valor)
            return false;
        apuesta[p] = static_cast<uint8_t>(*valor);
    }
    return true;
}

ResultadoTextoGrupo LeerTextoGrupoApuestas(std::string_view bytes, Anfitrion* anfitrion)
{
    ResultadoTextoGrupo r;
    // Taken before the mark and trailing blanks are cut, so progress is measured against the whole
    // input.
    const std::size_t total = bytes.size();
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Blank lines (and blanks) at the end are no bets: an editor that leaves
    // an empty last line must not fail the file.
    while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n' || bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.remove_suffix(1);
    const auto fallo = [&r](int64_t linea) {
        r.tipo = ResultadoTextoGrupo::Tipo::Error;
        r.apuestas.clear();
        r.lineaErronea = linea;
        return r;
    };
    if (bytes.empty())
        return fallo(1);

    r.apuestas.reserve(MAX_APUESTAS_GRUPO);
    std::size_t pos = 0;
    while (pos <= bytes.size()) {
        if (static_cast<int>(r.apuestas.size()) == MAX_APUESTAS_GRUPO) {
            r.recortado = pos < bytes.size();
            break;
        }
        std::size_t fin = pos;
        while (fin < bytes.size() && bytes[fin] != '\r' && bytes[fin] != '\n')
            ++fin;
        ApuestaReferencia a{};
        // Every earlier line gave a bet, so bets+1 is the failing line's number; an empty line
        // between bets is under eleven characters and fails here.
        if (!LeerCamposApuesta(bytes.substr(pos, fin - pos), a))
            return fallo(static_cast<int64_t>(r.apuestas.size()) + 1);
        r.apuestas.push_back(a);
        // CR LF is one line end; LF CR is two and makes an empty line, which fails.
        if (fin < bytes.size() && bytes[fin] == '\r' && fin + 1 < bytes.size() && bytes[fin + 1] == '\n')
            ++fin;
        pos = fin + 1;
        if (r.apuestas.size() % LINEAS_ENTRE_CESIONES_GRUPO == 0 && anfitrion != nullptr) {
            // pos passes total by one when the last line ends the text (total 12, one line at
            // 0..11, pos 13); min reports 12 of 12.
            anfitrion->Avance(static_cast<long long>(std::min(pos, total)), static_cast<long long>(total));
            if (anfitrion->Ceder()) {
                r.tipo = ResultadoTextoGrupo::Tipo::Detenido;
                r.apuestas.clear();
                return r;
            }
        }
    }
    return r;
}

} // namespace zephalin
