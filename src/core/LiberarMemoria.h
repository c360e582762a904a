#pragma once
// Giving a large block back to the system costs about as much as having
// touched it: the buffer of a two-gigabyte bet file, freed in one go when it
// went, held the window for seconds at the end of the import, and a
// reducer's gigabyte of tables held it for a good part of a second. So a
// large block about to go gives its pages back a stretch at a time, with
// the host's Ceder() between stretches, and its own free then finds nothing
// left to give. The host's answer is not asked: the block goes all the same
// (the caller takes a stop at its next check point).
//
// Only the normal way out of a piece of work releases like this. A block
// freed while an exception unwinds goes with its own free, in one go, with
// no call to the host: a host that threw may throw again, and an exception
// out of a destructor ends the program.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zephalin {

// How a release goes: `bytesPorUnidad` bytes given back count as one unit
// of the work meter, the host is called every `unidadesEntreCesiones` units,
// and a block up to `bytesDeUnaVez` goes with its own free (its work
// counted all the same: below a few tens of megabytes the allocator may keep
// a block's pages for the next one, and dropping them piece by piece would
// only make the next block touch them afresh).
struct RitmoLiberacion {
    int64_t bytesPorUnidad;
    int64_t unidadesEntreCesiones;
    std::size_t bytesDeUnaVez;
};

// The importer's release, whose work counts in bytes read. Each call to the
// system costs the same whatever its length (a megabyte at a time took four
// times as long as the whole block in one go), while a page given back costs
// far less than one read or filled: eight megabytes between two yields are
// still less work than a stretch of reading one, and a byte given back
// counts as an eighth of one read.
inline constexpr std::size_t BYTES_ENTRE_CESIONES_LIBERAR = std::size_t{8} << 20;
inline constexpr int64_t LIBERADOS_POR_BYTE_LEIDO = 8;
inline constexpr RitmoLiberacion LIBERACION_IMPORTACION{
    LIBERADOS_POR_BYTE_LEIDO, static_cast<int64_t>(BYTES_ENTRE_CESIONES_LIBERAR) / LIBERADOS_POR_BYTE_LEIDO,
    BYTES_ENTRE_CESIONES_LIBERAR};

// The whole pages inside [datos, datos + bytes): the allocator's own records
// just before and after a block stay out of them. Empty (inicio == fin) when
// the block holds no whole page.
struct PaginasInteriores {
    std::uintptr_t inicio = 0;
    std::uintptr_t fin = 0;
};
PaginasInteriores PaginasDentro(const void* datos, std::size_t bytes) noexcept;

// Gives the pages [inicio, fin) (page-aligned) back to the system; whatever
// they held reads as zeros afterwards. Where the system offers no such call
// it does nothing, and the block's own free gives them back.
void DevolverPaginas(std::uintptr_t inicio, std::uintptr_t fin) noexcept;

// The release of the blocks of one piece of work, one after another: the
// calls to the host are spread over them all, so many small blocks share a
// stretch. Without a host every block goes at once, its work counted.
class LiberacionPorTramos {
public:
    LiberacionPorTramos(Anfitrion* anfitrion, RitmoLiberacion ritmo)
        : anfitrion_(anfitrion), ritmo_(ritmo), trabajo_(ritmo.unidadesEntreCesiones)
    {
    }

    // The bytes [p, p + bytes) of a block the caller frees right after;
    // whatever they held reads as zeros afterwards.
    void Soltar(const void* p, std::size_t bytes);

    // Containers given back and left empty: a std::vector (its whole
    // room), a bet matrix, or any other contiguous container (QByteArray).
    template <class T, class A>
    void Vaciar(std::vector<T, A>& v)
    {
        Soltar(v.data(), v.capacity() * sizeof(T));
        std::vector<T, A>().swap(v);
    }
    void Vaciar(MatrizApuestas& m)
    {
        if (!m.Vacia()) Soltar(m.DatosFilas(), m.Filas() * static_cast<std::size_t>(m.Columnas()));
        m.Borrar();
    }
    template <class Contenedor>
    void Vaciar(Contenedor& c)
    {
        if (c.size() > 0) Soltar(c.data(), static_cast<std::size_t>(c.size()) * sizeof(*c.data()));
        c = Contenedor{};
    }
    template <class Primero, class Segundo, class... Resto>
    void Vaciar(Primero& primero, Segundo& segundo, Resto&... resto)
    {
        Vaciar(primero);
        Vaciar(segundo, resto...);
    }

private:
    // Counts `bytes` given back, calling the host first when they would
    // take the units since its last call past the stretch.
    void Anadir(std::size_t bytes);

    Anfitrion* anfitrion_;
    RitmoLiberacion ritmo_;
    TrabajoDesdeCesion<> trabajo_; // units given back
};

// The importer's containers, given back a stretch at a time and left empty.
template <class... Contenedores>
void VaciarPorTramos(Anfitrion* anfitrion, Contenedores&... c)
{
    LiberacionPorTramos(anfitrion, LIBERACION_IMPORTACION).Vaciar(c...);
}

} // namespace zephalin
