#pragma once
// What a test changes of every download (core/PruebaDescarga.h) while the
// object lives; the downloads are made as the program makes them again once
// it goes.
#include "core/PruebaDescarga.h"

#include <utility>

namespace zephalin::pruebas {

class DescargasDePrueba {
public:
    explicit DescargasDePrueba(PruebaDescarga prueba) : antes_(FijarPruebaDescargas(std::move(prueba))) {}
    ~DescargasDePrueba() { FijarPruebaDescargas(std::move(antes_)); }
    DescargasDePrueba(const DescargasDePrueba&) = delete;
    DescargasDePrueba& operator=(const DescargasDePrueba&) = delete;

private:
    PruebaDescarga antes_;
};

} // namespace zephalin::pruebas
