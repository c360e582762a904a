// A download whose body cannot be kept (the memory ran out while it grew)
// fails and returns like any other failure: the C++ exception is caught in
// the callback where it was raised and never unwinds through libcurl's own
// frames, which hold its state and know nothing of exceptions.
//
// This executable runs with an allocator of its own that fails on demand,
// on the thread that asks and only for blocks past a size, so that only
// the body's growth meets it.
#include "core/Descarga.h"

#include "ServidorPrueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t bloqueMaximo = 0; // 0: any size

void* Reservar(std::size_t largo)
{
    if (bloqueMaximo != 0 && largo > bloqueMaximo) throw std::bad_alloc();
    if (void* p = std::malloc(largo != 0 ? largo : 1)) return p;
    throw std::bad_alloc();
}

void* ReservarSinLanzar(std::size_t largo) noexcept
{
    try {
        return Reservar(largo);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t largo) { return Reservar(largo); }
void* operator new[](std::size_t largo) { return Reservar(largo); }
void* operator new(std::size_t largo, const std::nothrow_t&) noexcept { return ReservarSinLanzar(largo); }
void* operator new[](std::size_t largo, const std::nothrow_t&) noexcept { return ReservarSinLanzar(largo); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace zephalin;
using zephalin::pruebas::ServidorPrueba;

TEST(Descarga, SinMemoriaParaElCuerpoFallaYVuelve)
{
    ServidorPrueba s;
    s.Responder(200, QByteArray(256 * 1024, 'x'), "Content-Type: image/png\r\n", ServidorPrueba::Forma::HastaCierre);
    PedidoDescarga p;
    p.direccion = s.Direccion().toStdString() + "/x";
    p.limites = {60'000, 1024 * 1024};
    Descarga d;
    bool lanzada = false;
    bloqueMaximo = 32 * 1024;
    try {
        d = Descargar(p);
    } catch (...) {
        lanzada = true;
    }
    bloqueMaximo = 0;
    EXPECT_FALSE(lanzada) << "an exception came out of the download";
    EXPECT_EQ(d.fallo, FalloDescarga::Interno);
    EXPECT_TRUE(d.cuerpo.empty());
    EXPECT_EQ(s.Peticiones(), 1);
}
