#include "ApoyoPruebas.h"

#include "core/GeneradorAleatorio.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <fcntl.h>
#include <malloc.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace zephalin::pruebas {

LimiteTamanoFichero::LimiteTamanoFichero(uint64_t bytes)
{
    struct sigaction ignorar{};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    sigaction(SIGXFSZ, &ignorar, &senalAnterior_);
    getrlimit(RLIMIT_FSIZE, &anterior_);
    rlimit limite = anterior_;
    limite.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limite);
}

LimiteTamanoFichero::~LimiteTamanoFichero()
{
    setrlimit(RLIMIT_FSIZE, &anterior_);
    sigaction(SIGXFSZ, &senalAnterior_, nullptr);
}

SinPrivilegios::SinPrivilegios()
{
    if (::geteuid() != 0) {
        activo_ = true;
        return;
    }
    constexpr uid_t NADIE = 65534;
    if (::setresgid(NADIE, NADIE, static_cast<gid_t>(-1)) != 0) return;
    if (::setresuid(NADIE, NADIE, static_cast<uid_t>(-1)) != 0) {
        (void)::setresgid(0, 0, static_cast<gid_t>(-1));
        return;
    }
    cambiado_ = activo_ = true;
}

SinPrivilegios::~SinPrivilegios()
{
    if (!cambiado_) return;
    (void)::setresuid(0, 0, static_cast<uid_t>(-1));
    (void)::setresgid(0, 0, static_cast<gid_t>(-1));
}

std::vector<std::string> NombresEnCarpeta(const std::string& carpeta)
{
    std::vector<std::string> nombres;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

std::string LeerBytes(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

namespace {

// The bytes this process has read through the system so far ("rchar").
int64_t BytesLeidosProceso()
{
    std::ifstream io("/proc/self/io");
    std::string clave;
    int64_t valor = 0;
    while (io >> clave >> valor)
        if (clave == "rchar:") return valor;
    return 0;
}

// A figure of this process's /proc status, in kB ("VmRSS:" the resident set
// now, "VmHWM:" its peak).
long EstadoProcesoKB(const std::string& figura)
{
    std::ifstream estado("/proc/self/status");
    std::string clave;
    while (estado >> clave) {
        if (clave == figura) {
            long kb = 0;
            estado >> kb;
            return kb;
        }
        estado.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    throw std::runtime_error("no " + figura + " in /proc/self/status: the memory a work takes cannot be measured");
}

#if defined(__SANITIZE_ADDRESS__)
#define CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CON_ASAN 1
#endif
#endif

#if defined(CON_ASAN)
// The sanitizer's own call (its header ships with clang only): empties its
// quarantine and gives back its free memory.
extern "C" void __sanitizer_purge_allocator();
#endif

// Gives the system back the freed memory the allocator keeps (a sanitizer's
// allocator its quarantine too).
void DevolverMemoriaLibre()
{
#if defined(CON_ASAN)
    __sanitizer_purge_allocator();
#else
    ::malloc_trim(0);
#endif
}

// Sets the process's peak resident set back to what is resident now.
void ReiniciarPicoResidente()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    const bool hecho = fd >= 0 && ::write(fd, "5", 1) == 1;
    if (fd >= 0) ::close(fd);
    if (!hecho)
        throw std::runtime_error("the peak resident set cannot be reset (/proc/self/clear_refs): the memory a work "
                                 "takes cannot be measured");
}

} // namespace

Coste MedirCoste(const std::function<void()>& trabajo)
{
    // The peak is the process's: an earlier work that raised it would hide
    // this one's. It is set back to what is resident now, once the allocator
    // has given back what it kept of freed memory, where the work could
    // otherwise grow unseen.
    DevolverMemoriaLibre();
    ReiniciarPicoResidente();
    const long residente = EstadoProcesoKB("VmRSS:");
    const int64_t leidos = BytesLeidosProceso();
    trabajo();
    const int64_t leidosDespues = BytesLeidosProceso();
    const long pico = EstadoProcesoKB("VmHWM:");
    return {leidosDespues - leidos, std::max(0L, pico - residente)};
}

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

namespace zephalin::pruebas {

std::string ElementoMuchosAtributos(int atributos, const std::string& nombre)
{
    std::string s = "<" + nombre;
    s.reserve(static_cast<std::size_t>(atributos) * 12 + 8);
    for (int a = 1; a <= atributos; ++a) s += " a" + std::to_string(a) + "='" + std::to_string(a % 10) + "'";
    return s + "/>";
}

std::string LineasEnBlanco(std::size_t lineas, const std::string& fin)
{
    std::string s;
    s.reserve(lineas * fin.size());
    for (std::size_t i = 0; i < lineas; ++i) s += fin;
    return s;
}

namespace {

// Just after the end of the second start tag of an XML text (after the
// first when there is only one), skipping declarations and comments; the end
// of the text when it has none.
std::size_t TrasSegundaEtiqueta(const std::string& s)
{
    std::size_t pos = 0;
    int etiquetas = 0;
    std::size_t tras = s.size();
    while ((pos = s.find('<', pos)) != std::string::npos && pos + 1 < s.size()) {
        const char c = s[pos + 1];
        const std::size_t fin = s.find('>', pos);
        if (fin == std::string::npos) break;
        if (c != '?' && c != '!' && c != '/') {
            tras = fin + 1;
            if (++etiquetas == 2) break;
        }
        pos = fin + 1;
    }
    return tras;
}

// `veces` copies of `trozo`.
std::string Repetido(const std::string& trozo, std::size_t veces)
{
    std::string s;
    s.reserve(trozo.size() * veces);
    for (std::size_t i = 0; i < veces; ++i) s += trozo;
    return s;
}

// The original with `trozo` inserted at `pos`.
std::string Insertado(std::string original, std::size_t pos, const std::string& trozo)
{
    original.insert(pos, trozo);
    return original;
}

} // namespace

std::vector<CopiaHostil> CopiasHostiles(const std::string& original)
{
    const std::string elemento = ElementoMuchosAtributos(60'000);
    std::string conElemento = original;
    conElemento.insert(TrasSegundaEtiqueta(original), elemento);
    // Where a list of lists starts: before its first inner list and inside it.
    const std::size_t dobleCorchete = original.find("[[");
    const std::size_t antesDeLaLista = dobleCorchete == std::string::npos ? 0 : dobleCorchete + 1;
    const std::size_t dentroDeLaLista = dobleCorchete == std::string::npos ? 0 : dobleCorchete + 2;
    const std::size_t llave = original.find('{');
    std::string claves;
    for (int c = 1; c <= 100'000; ++c) claves += "\"c" + std::to_string(c) + "\":0,";
    return {
        {"original con un elemento de 60.000 atributos", std::move(conElemento)},
        {"un elemento de 60.000 atributos", elemento},
        {"un millón de líneas en blanco", LineasEnBlanco(1'000'000, "\n")},
        {"el original tras 200.000 líneas en blanco", LineasEnBlanco(200'000) + original},
        {"un millón de retornos de carro", LineasEnBlanco(1'000'000, "\r")},
        {"una línea de 2 MB", std::string(2u << 20, '7')},
        {"una línea de 2 MB de comas", std::string(2u << 20, ',')},
        {"un millón de números en la primera lista", Insertado(original, dentroDeLaLista, Repetido("1,", 1'000'000))},
        {"un millón de listas vacías antes de la primera", Insertado(original, antesDeLaLista, Repetido("[],", 1'000'000))},
        {"listas abiertas un millón de niveles", Insertado(original, dentroDeLaLista, std::string(1'000'000, '['))},
        {"100.000 claves distintas",
         Insertado(original, llave == std::string::npos ? 0 : llave + 1, claves)},
    };
}

} // namespace zephalin::pruebas
