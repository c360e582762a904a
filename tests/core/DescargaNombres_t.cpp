// A name lookup that never answers (a name server down, or one that drops
// the question) ends with the call's deadline, as every other wait of a
// download does: the call never waits for the lookup to give up by itself,
// which takes the C library half a minute or more.
//
// This executable puts a lookup of its own in front of the C library's
// (getaddrinfo, which libcurl's resolver calls on a thread of its own): a
// name of the reserved ".invalid" domain is answered here, never asked of
// any name server; every other name goes to the C library's lookup. Whether
// the call waited for the lookup is read from what was held when it
// returned, never from a clock.
#include "core/Descarga.h"

#include "ServidorPrueba.h"
#include "TopeEspera.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netdb.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

using namespace zephalin;
using zephalin::pruebas::ServidorPrueba;

namespace {

// The name the lookup answers with 127.0.0.1, and the one it holds.
constexpr std::string_view NOMBRE_LOCAL = "local.invalid";
constexpr std::string_view NOMBRE_RETENIDO = "retenido.invalid";

// The held lookups: how many began and ended, whether the test let them go,
// and how many of the threads that made them are over.
struct Busquedas {
    std::mutex mutex;
    std::condition_variable cambio;
    int empezadas = 0;
    int terminadas = 0;
    int hilosAcabados = 0;
    bool sueltas = false;
    bool agotada = false; // one was let go at the tests' cap, never by the test
};

Busquedas& Retenidas()
{
    static Busquedas b;
    return b;
}

// Tells, as the thread that made a held lookup ends (after libcurl's own
// work on that thread), that it is over.
struct FinDeHilo {
    bool usado = false;
    ~FinDeHilo()
    {
        if (!usado) return;
        Busquedas& b = Retenidas();
        const std::lock_guard<std::mutex> cerrojo(b.mutex);
        ++b.hilosAcabados;
        b.cambio.notify_all();
    }
};

int Retener()
{
    thread_local FinDeHilo fin;
    fin.usado = true;
    Busquedas& b = Retenidas();
    std::unique_lock<std::mutex> cerrojo(b.mutex);
    ++b.empezadas;
    b.cambio.notify_all();
    if (!b.cambio.wait_for(cerrojo, pruebas::TOPE_ESPERA_PRUEBA, [&] { return b.sueltas; })) b.agotada = true;
    ++b.terminadas;
    b.cambio.notify_all();
    return EAI_AGAIN;
}

using FuncionBusqueda = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

FuncionBusqueda BusquedaDelSistema()
{
    static const auto sistema = reinterpret_cast<FuncionBusqueda>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return sistema;
}

} // namespace

extern "C" int getaddrinfo(const char* nombre, const char* servicio, const addrinfo* pistas, addrinfo** resultado)
{
    const FuncionBusqueda sistema = BusquedaDelSistema();
    if (!sistema) return EAI_SYSTEM;
    if (nombre && std::string_view(nombre) == NOMBRE_RETENIDO) return Retener();
    // An address written in digits is read, never looked up: the C
    // library's own answer, which its freeaddrinfo frees.
    if (nombre && std::string_view(nombre) == NOMBRE_LOCAL) return sistema("127.0.0.1", servicio, pistas, resultado);
    if (nombre && std::string_view(nombre).ends_with(".invalid")) return EAI_NONAME;
    return sistema(nombre, servicio, pistas, resultado);
}

namespace {

// Every lookup of the program goes through the one above, or no test here
// may ask a name.
bool BusquedaPropiaEnUso()
{
    return dlsym(RTLD_DEFAULT, "getaddrinfo") == reinterpret_cast<void*>(&getaddrinfo);
}

} // namespace

// The lookup above is the one libcurl calls: a name it answers reaches the
// loopback server, with the name in the request as written.
TEST(DescargaNombres, LaBusquedaDeLaPruebaEsLaQueSeUsa)
{
    ASSERT_TRUE(BusquedaPropiaEnUso());
    ServidorPrueba s;
    s.Responder(200, "ok");
    PedidoDescarga p;
    p.direccion = "http://" + std::string(NOMBRE_LOCAL) + ":" + std::to_string(s.Puerto()) + "/x";
    p.limites = {60'000, 1024};
    const Descarga d = Descargar(p);
    ASSERT_TRUE(d.Correcta()) << d.detalle;
    EXPECT_EQ(d.cuerpo, "ok");
    const QByteArray anfitrion = "\r\nHost: " + QByteArray(NOMBRE_LOCAL.data(), NOMBRE_LOCAL.size()) + ":";
    EXPECT_TRUE(s.Peticion().contains(anfitrion)) << s.Peticion().constData();
}

// A lookup that never answers: the call ends with the deadline while the
// lookup is still held, and the lookup's thread ends by itself once the
// lookup does, with nothing of the call left to touch.
TEST(DescargaNombres, UnaBusquedaSinRespuestaTerminaConElPlazo)
{
    ASSERT_TRUE(BusquedaPropiaEnUso());
    Busquedas& b = Retenidas();
    PedidoDescarga p;
    p.direccion = "http://" + std::string(NOMBRE_RETENIDO) + "/x";
    p.limites = {300, 1024};
    const Descarga d = Descargar(p);
    bool empezada = false, retenidaAlVolver = false;
    {
        const std::lock_guard<std::mutex> cerrojo(b.mutex);
        empezada = b.empezadas == 1;
        retenidaAlVolver = b.terminadas == 0;
        b.sueltas = true;
        b.cambio.notify_all();
    }
    EXPECT_TRUE(empezada) << "the name was never looked up";
    EXPECT_TRUE(retenidaAlVolver) << "the call waited for the lookup to end";
    EXPECT_EQ(d.fallo, FalloDescarga::Plazo) << d.detalle;
    EXPECT_TRUE(d.cuerpo.empty());

    std::unique_lock<std::mutex> cerrojo(b.mutex);
    EXPECT_TRUE(b.cambio.wait_for(cerrojo, pruebas::TOPE_ESPERA_PRUEBA, [&] { return b.hilosAcabados == b.empezadas; }))
        << "the lookup's thread never ended";
    EXPECT_FALSE(b.agotada);
}
