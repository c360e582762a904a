#include "ApoyoPruebas.h"

#include "core/GeneradorAleatorio.h"

namespace zephalin::pruebas {

std::string DanarCopia(const std::string& original, uint32_t semilla)
{
    GeneradorAleatorio g(semilla);
    std::string s = original;
    const int cambios = static_cast<int>(g.Entre1Y(4));
    for (int c = 0; c < cambios && !s.empty(); ++c) {
        const auto pos = static_cast<std::size_t>(g.Entre1Y(static_cast<int64_t>(s.size())) - 1);
        switch (g.Entre1Y(4)) {
        case 1: s[pos] = static_cast<char>(g.Entre1Y(256) - 1); break;
        case 2: s.resize(pos); break;
        case 3: {
            const auto largo = static_cast<std::size_t>(g.Entre1Y(64));
            s.insert(pos, s.substr(pos, largo));
            break;
        }
        default: s[pos] = static_cast<char>(s[pos] ^ (1 << (g.Entre1Y(8) - 1))); break;
        }
    }
    return s;
}

} // namespace zephalin::pruebas
