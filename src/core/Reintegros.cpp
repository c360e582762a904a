// Extras check and dealing. The random mode re-seeds the generator with the
// bet's number before each draw, so a bet keeps its extra from run to run.
#include "core/Reintegros.h"

#include "core/GeneradorAleatorio.h"

namespace zephalin {

// The checks run in order, so an empty selection is refused even for an imported base. An imported
// base is accepted without dealing, since its extras came with it. Example: direct mode, game type
// 2, two cells selected gives SoloUno.
ComprobacionReintegros ComprobarSeleccionReintegros(int seleccionadas, bool desdeFichero, int modo, int tipoJuego)
{
    if (seleccionadas == 0)
        return {RechazoReintegros::SinSeleccion, false};
    if (desdeFichero)
        return {RechazoReintegros::Ninguno, false};
    if (modo == REINTEGROS_AL_DIRECTO) {
        if (seleccionadas > 2)
            return {RechazoReintegros::AlDirectoMaximo2, false};
        if (tipoJuego == 3 || tipoJuego == 4 || tipoJuego == 5)
            return {RechazoReintegros::TipoSinExtras, false};
        if ((tipoJuego == 2 || tipoJuego == 6 || tipoJuego == 7) && seleccionadas > 1)
            return {RechazoReintegros::SoloUno, false};
        return {RechazoReintegros::Ninguno, true};
    }
    // Sequential and random dealing are refused only for game-type index 1; every other mode and
    // type combination is accepted and dealt.
    if ((modo == REINTEGROS_SECUENCIALES || modo == REINTEGROS_ALEATORIOS) && tipoJuego == 1)
        return {RechazoReintegros::ModoNoPermitido, false};
    return {RechazoReintegros::Ninguno, true};
}

std::vector<uint8_t> RepartirReintegros(std::span<const uint8_t> seleccion, int modo, int32_t numApuestas)
{
    // There is one entry per bet plus the unused entry 0; a negative count leaves only entry 0.
    std::vector<uint8_t> reintegros(static_cast<std::size_t>(numApuestas < 0 ? 0 : numApuestas) + 1, 0);
    const auto s = static_cast<int64_t>(seleccion.size());
    if (s == 0)
        return reintegros;
    GeneradorAleatorio generador;
    for (int32_t j = 1; j <= numApuestas; ++j) {
        switch (modo) {
        case REINTEGROS_AL_DIRECTO:
            reintegros[j] = seleccion[0];
            break;
        case REINTEGROS_SECUENCIALES:
            // The selection repeats in turn. Example: three selected extras give bets 1 to 4 the
            // entries 0, 1, 2, 0.
            reintegros[j] = seleccion[static_cast<std::size_t>((j - 1) % s)];
            break;
        case REINTEGROS_ALEATORIOS: {
            // Re-seeding with the bet number makes each draw depend only on j and the selection
            // size, not on the bets before it.
            generador.Sembrar(static_cast<uint32_t>(j));
            const auto a = static_cast<int64_t>(generador.Siguiente() * static_cast<double>(s));
            // A result a of 0 picks the last selected extra, and any other a picks entry a - 1.
            reintegros[j] = seleccion[static_cast<std::size_t>(a > 0 ? a - 1 : s - 1)];
            break;
        }
        default:
            break;
        }
    }
    return reintegros;
}

} // namespace zephalin
