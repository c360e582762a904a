#pragma once
// Test seam of every download (core/Descarga.h): what a test changes of the
// downloads made while it is set. The program never includes this header
// and never sets it; a test sets it for a scope through
// tests/support/DescargasDePrueba.h.
#include <string>

namespace zephalin {

struct PruebaDescarga {
    std::string autoridades;     // a PEM file of authorities trusted in place of the system's
    bool inicioFallido = false;  // libcurl's global set-up taken as failed
    int ajusteFallido = 0;       // the n-th setting given to the transfer (from 1) taken as refused; 0: none
};

// Every download that starts from now on, on any thread, is made with
// `prueba` (a default one: as the program makes them). Returns the one set
// before.
PruebaDescarga FijarPruebaDescargas(PruebaDescarga prueba);

} // namespace zephalin
