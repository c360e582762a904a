#pragma once
// Giving a large block back to the system costs about as much as having
// touched it: the buffer of a two-gigabyte bet file, freed in one go when it
// went, held the window for seconds at the end of the import. So a large
// buffer about to go gives its pages back a stretch at a time, with the
// host's Ceder() between stretches, and its own free then finds nothing left
// to give.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"

#include <cstddef>
#include <cstdint>

namespace zephalin {

// Bytes given back between two yields. Each call to the system costs the
// same whatever its length (a megabyte at a time took four times as long as
// the whole block in one go), while a page given back costs far less than
// one read or filled: eight megabytes are still less work than a stretch of
// reading one.
inline constexpr std::size_t BYTES_ENTRE_CESIONES_LIBERAR = std::size_t{8} << 20;
// So a byte given back counts as an eighth of one read or filled.
inline constexpr int64_t LIBERADOS_POR_BYTE_LEIDO = 8;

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

// Gives back to the system the whole pages inside [datos, datos + bytes), a
// stretch at a time, counting each stretch's bytes (at the rate above) as
// its work; whatever
// they held reads as zeros afterwards, so it is called only on a buffer that
// is about to go. A stop does not cut it short (the buffer goes all the
// same; the caller takes the stop). Without a host, or for a block under a
// stretch, it leaves everything to the buffer's own free.
void LiberarPorTramos(void* datos, std::size_t bytes, Anfitrion* anfitrion);

// The same for a contiguous container (std::vector, QByteArray, ...), which is
// then left empty.
template <class Contenedor>
void VaciarPorTramos(Contenedor& c, Anfitrion* anfitrion)
{
    if (c.size() > 0) LiberarPorTramos(c.data(), static_cast<std::size_t>(c.size()) * sizeof(*c.data()), anfitrion);
    c = Contenedor{};
}

// The same for a bet matrix, which is then left empty.
inline void LiberarMatrizPorTramos(MatrizApuestas& m, Anfitrion* anfitrion)
{
    if (!m.Vacia()) LiberarPorTramos(m.DatosFilas(), m.Filas() * static_cast<std::size_t>(m.Columnas()), anfitrion);
    m.Borrar();
}

} // namespace zephalin
