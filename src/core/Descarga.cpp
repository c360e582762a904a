#include "core/Descarga.h"

#include "core/EsperarSinEntrada.h"

#include <curl/curl.h>

#if defined(__unix__)
#include <pthread.h>
#include <signal.h>
#include <time.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>

namespace zephalin {

namespace {

// libcurl's global set-up is not safe to run on two threads at once: the
// first download of the run makes it, whichever thread that is.
bool IniciarLibcurl()
{
    static std::once_flag una;
    static bool iniciada = false;
    std::call_once(una, [] { iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return iniciada;
}

std::mutex& CerrojoAutoridades()
{
    static std::mutex m;
    return m;
}

std::string& AutoridadesPrueba()
{
    static std::string fichero;
    return fichero;
}

bool TodoVisible(const std::string& texto)
{
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c > ' ' && c < 127; });
}

struct Transferencia {
    CURL* curl = nullptr;
    const LimitesDescarga* limites = nullptr;
    std::chrono::steady_clock::time_point limite;
    int64_t bytesCabecera = 0;
    long estado = 0;          // the final head's status, once it has ended
    FalloDescarga propio = FalloDescarga::Ninguno; // why a callback of ours ended it
    std::string cuerpo;
};

// Each line of every head, interim ones included. The blank line that ends
// a head tells its status: an interim one (1xx) is followed by another
// head, a final one must say 200, or the body is not even read.
size_t AlCabecera(char* datos, size_t, size_t largo, void* usuario)
{
    auto& t = *static_cast<Transferencia*>(usuario);
    t.bytesCabecera += static_cast<int64_t>(largo);
    if (t.bytesCabecera > BYTES_MAXIMOS_CABECERA) {
        t.propio = FalloDescarga::Demasiado;
        return 0;
    }
    const bool lineaVacia = largo == 0 || (largo <= 2 && (datos[0] == '\r' || datos[0] == '\n'));
    if (!lineaVacia) return largo;
    long codigo = 0;
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &codigo);
    if (codigo >= 100 && codigo < 200) return largo;
    t.estado = codigo;
    if (codigo != 200) {
        t.propio = FalloDescarga::Estado;
        return 0;
    }
    return largo;
}

size_t AlCuerpo(char* datos, size_t, size_t largo, void* usuario)
{
    auto& t = *static_cast<Transferencia*>(usuario);
    if (t.estado != 200) {
        t.propio = FalloDescarga::Estado;
        return 0;
    }
    if (static_cast<int64_t>(t.cuerpo.size() + largo) > t.limites->bytesMaximos) {
        t.propio = FalloDescarga::Demasiado;
        return 0;
    }
    t.cuerpo.append(datos, largo);
    return largo;
}

// libcurl's own time-out is the deadline; this is the backstop that holds
// it whatever a read loop inside libcurl does.
int AlAvance(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transferencia*>(usuario);
    if (std::chrono::steady_clock::now() < t.limite) return 0;
    t.propio = FalloDescarga::Plazo;
    return 1;
}

FalloDescarga FalloDeLibcurl(CURLcode r)
{
    switch (r) {
    case CURLE_OPERATION_TIMEDOUT: return FalloDescarga::Plazo;
    case CURLE_FILESIZE_EXCEEDED: return FalloDescarga::Demasiado;
    case CURLE_URL_MALFORMAT: return FalloDescarga::Direccion;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR: return FalloDescarga::Cortada;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED: return FalloDescarga::Seguridad;
    default: return FalloDescarga::Conexion;
    }
}

std::string MotivoPropio(FalloDescarga fallo, long estado)
{
    switch (fallo) {
    case FalloDescarga::Demasiado: return "respuesta demasiado grande";
    case FalloDescarga::Plazo: return "tiempo de espera agotado";
    case FalloDescarga::Estado: return "el servicio respondió " + std::to_string(estado);
    case FalloDescarga::Direccion: return "dirección no admitida";
    default: return {};
    }
}

// A write to a server that has gone raises SIGPIPE, which ends the program
// unless someone catches it, and a TLS library writes with no way to ask
// for an error instead; libcurl, told to use no signals (threads), leaves
// it to its caller. The signal is held on this thread for the transfer and
// one it raised is dropped: no other thread's signals are touched.
class SinSenalTuberia {
public:
    SinSenalTuberia()
    {
#if defined(__unix__)
        sigemptyset(&tuberia_);
        sigaddset(&tuberia_, SIGPIPE);
        sigset_t pendientes;
        sigpending(&pendientes);
        yaPendiente_ = sigismember(&pendientes, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &tuberia_, &antes_);
#endif
    }
    ~SinSenalTuberia()
    {
#if defined(__unix__)
        sigset_t pendientes;
        sigpending(&pendientes);
        if (!yaPendiente_ && sigismember(&pendientes, SIGPIPE) == 1) {
            const timespec ya{0, 0};
            while (sigtimedwait(&tuberia_, nullptr, &ya) < 0 && errno == EINTR) {}
        }
        pthread_sigmask(SIG_SETMASK, &antes_, nullptr);
#endif
    }
    SinSenalTuberia(const SinSenalTuberia&) = delete;
    SinSenalTuberia& operator=(const SinSenalTuberia&) = delete;

private:
#if defined(__unix__)
    sigset_t tuberia_{};
    sigset_t antes_{};
    bool yaPendiente_ = false;
#endif
};

struct CurlFuera {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

Descarga Fallida(FalloDescarga fallo, int codigoRed, std::string motivo, long estado = 0)
{
    Descarga d;
    d.fallo = fallo;
    d.codigoRed = codigoRed;
    d.motivo = std::move(motivo);
    d.estado = estado;
    return d;
}

} // namespace

std::optional<PartesDireccion> LeerDireccion(const std::string& texto)
{
    if (!TodoVisible(texto) || !IniciarLibcurl()) return std::nullopt;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, texto.c_str(), 0) != CURLUE_OK) return std::nullopt;
    const auto parte = [&](CURLUPart p) -> std::optional<std::string> {
        char* valor = nullptr;
        if (curl_url_get(url.get(), p, &valor, 0) != CURLUE_OK || !valor) return std::nullopt;
        std::string s(valor);
        curl_free(valor);
        return s;
    };
    PartesDireccion partes;
    partes.esquema = parte(CURLUPART_SCHEME).value_or(std::string());
    partes.anfitrion = parte(CURLUPART_HOST).value_or(std::string());
    if ((partes.esquema != "http" && partes.esquema != "https") || partes.anfitrion.empty()) return std::nullopt;
    partes.conUsuario = parte(CURLUPART_USER).has_value() || parte(CURLUPART_PASSWORD).has_value();
    partes.conConsulta = parte(CURLUPART_QUERY).has_value();
    partes.conFragmento = parte(CURLUPART_FRAGMENT).has_value();
    return partes;
}

void FijarAutoridadesPrueba(const std::string& fichero)
{
    std::lock_guard<std::mutex> cerrojo(CerrojoAutoridades());
    AutoridadesPrueba() = fichero;
}

Descarga Descargar(const PedidoDescarga& pedido)
{
    if (!LeerDireccion(pedido.direccion)) return Fallida(FalloDescarga::Direccion, 0, MotivoPropio(FalloDescarga::Direccion, 0));
    // Made first, so it goes last: the handle's cleanup may still write.
    const SinSenalTuberia sinSenal;
    std::unique_ptr<CURL, CurlFuera> curl(curl_easy_init());
    if (!curl) return Fallida(FalloDescarga::Conexion, CURLE_FAILED_INIT, curl_easy_strerror(CURLE_FAILED_INIT));
    CURL* c = curl.get();

    Transferencia t;
    t.curl = c;
    t.limites = &pedido.limites;
    const int plazoMs = std::max(pedido.limites.plazoMs, 1);
    t.limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(plazoMs);

    std::unique_ptr<curl_slist, CurlFuera> cabeceras;
    for (const std::string& linea : pedido.cabeceras) {
        curl_slist* mas = curl_slist_append(cabeceras.get(), linea.c_str());
        if (!mas) return Fallida(FalloDescarga::Conexion, CURLE_OUT_OF_MEMORY, curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        (void)cabeceras.release();
        cabeceras.reset(mas);
    }
    std::string autoridades;
    {
        std::lock_guard<std::mutex> cerrojo(CerrojoAutoridades());
        autoridades = AutoridadesPrueba();
    }
    char error[CURL_ERROR_SIZE] = {};

    // The address as written: no dot segment squashed, no escape touched.
    curl_easy_setopt(c, CURLOPT_URL, pedido.direccion.c_str());
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 0L);
    // An empty proxy is no proxy, whatever the environment names; and no
    // host goes through one.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    // One framing the servers and the tests both know.
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_HTTP09_ALLOWED, 0L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ZEPHALIN");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());
    // TLS as libcurl has it by default, said here so that nothing turns it off.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!autoridades.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, autoridades.c_str());
    // Worker threads take no signal: name lookups time out another way.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(plazoMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(plazoMs));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &AlAvance);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // A length announced past the cap is refused before a byte of it is read.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(pedido.limites.bytesMaximos));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &AlCabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AlCuerpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode r = curl_easy_perform(c);
    long estado = t.estado;
    if (estado == 0) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
    if (r != CURLE_OK) {
        const FalloDescarga fallo = t.propio != FalloDescarga::Ninguno ? t.propio : FalloDeLibcurl(r);
        std::string motivo = MotivoPropio(fallo, estado);
        if (motivo.empty()) motivo = error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(r));
        return Fallida(fallo, static_cast<int>(r), std::move(motivo), estado);
    }
    // A final head that brings no body (a 204, a 304) never reached the
    // body's check.
    if (t.estado != 200) return Fallida(FalloDescarga::Estado, 0, MotivoPropio(FalloDescarga::Estado, estado), estado);
    Descarga d;
    d.fallo = FalloDescarga::Ninguno;
    d.estado = 200;
    d.cuerpo = std::move(t.cuerpo);
    return d;
}

Descarga DescargarEsperando(const PedidoDescarga& pedido)
{
    // Shared with the thread the transfer runs on.
    auto resultado = std::make_shared<Descarga>();
    EsperarSinEntrada(nullptr, false, [pedido, resultado] {
        *resultado = Descargar(pedido);
        return 0;
    });
    return std::move(*resultado);
}

} // namespace zephalin
