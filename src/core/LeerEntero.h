#pragma once
// The one checked integer parser of the code base: every number read from a
// file, a box or the network goes through it, so a stray character or an
// overflow is refused the same way everywhere.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zephalin {

// Optional blanks, an optional sign, then decimal digits only, then optional
// blanks; the value must lie in [minimo, maximo]. Anything else: nullopt.
std::optional<int64_t> LeerEnteroCompleto(std::string_view texto, int64_t minimo, int64_t maximo);

// The same. One or two digits alone, the fields of every bet file (read
// tens of millions of times in a large import), are read right here.
inline std::optional<int64_t> LeerEntero(std::string_view texto, int64_t minimo = INT64_MIN,
                                         int64_t maximo = INT64_MAX)
{
    const auto digito = [](char c) { return c >= '0' && c <= '9'; };
    if (texto.size() - 1 < 2 && digito(texto.front()) && digito(texto.back())) {
        const int64_t valor = texto.size() == 1 ? texto[0] - '0' : (texto[0] - '0') * 10 + (texto[1] - '0');
        if (valor < minimo || valor > maximo) return std::nullopt;
        return valor;
    }
    return LeerEnteroCompleto(texto, minimo, maximo);
}

} // namespace zephalin
