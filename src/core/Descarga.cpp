#include "core/Descarga.h"
#include "core/PruebaDescarga.h"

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
#include <string_view>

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

std::mutex& CerrojoPrueba()
{
    static std::mutex cerrojo;
    return cerrojo;
}

PruebaDescarga& PruebaFijada()
{
    static PruebaDescarga prueba;
    return prueba;
}

PruebaDescarga PruebaEnCurso()
{
    const std::lock_guard<std::mutex> cerrojo(CerrojoPrueba());
    return PruebaFijada();
}

bool TodoVisible(std::string_view texto)
{
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c > ' ' && c < 127; });
}

// A header line as it goes on the wire: visible ASCII, blanks and tabs,
// nothing that would end the line or the string early.
bool LineaDeCabecera(std::string_view linea)
{
    return !linea.empty() && std::all_of(linea.begin(), linea.end(), [](char c) { return (c >= ' ' && c < 127) || c == '\t'; });
}

std::string_view SinBlancos(std::string_view s)
{
    const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
    return s;
}

bool EmpiezaSinMayusculas(std::string_view s, std::string_view prefijo)
{
    if (s.size() < prefijo.size()) return false;
    for (size_t i = 0; i < prefijo.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefijo[i]) return false;
    }
    return true;
}

using Manejador = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// The extra header lines of a request, freed with it.
class ListaCabeceras {
public:
    ListaCabeceras() = default;
    ~ListaCabeceras() { curl_slist_free_all(lista_); }
    ListaCabeceras(const ListaCabeceras&) = delete;
    ListaCabeceras& operator=(const ListaCabeceras&) = delete;

    // False when libcurl could not take the line: the list stays as it was.
    bool Anadir(const std::string& linea)
    {
        curl_slist* mas = curl_slist_append(lista_, linea.c_str());
        if (!mas) return false;
        lista_ = mas;
        return true;
    }
    curl_slist* Lista() const { return lista_; }

private:
    curl_slist* lista_ = nullptr;
};

struct Transferencia {
    CURL* curl = nullptr;
    const LimitesDescarga* limites = nullptr;
    std::chrono::steady_clock::time_point limite;
    int64_t bytesCabecera = 0;
    // The head being read: its first line is its status line, and only the
    // empty line that ends it lets another head begin.
    bool lineaDeEstado = true;
    // The length the head being read announced, its digits without leading
    // zeros; empty while it announced none.
    std::string longitud;
    bool conCodificacion = false; // the head said Transfer-Encoding
    bool ultimoEncuadra = false;  // its last field frames the body: Content-Length or Transfer-Encoding
    long estado = 0;          // the final head's status, once it has ended
    FalloDescarga propio = FalloDescarga::Ninguno; // why a callback of ours ended it
    std::string cuerpo;
};

// The value of a Content-Length line compared with what the head said
// before: every length said, on one line or several, must be the same
// decimal number (RFC 9112, 6.3; libcurl keeps the last one said).
bool LongitudCoherente(std::string& anterior, std::string_view valor)
{
    while (true) {
        const size_t coma = valor.find(',');
        std::string_view uno = SinBlancos(valor.substr(0, coma));
        if (uno.empty() || !std::all_of(uno.begin(), uno.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        while (uno.size() > 1 && uno.front() == '0') uno.remove_prefix(1);
        if (anterior.empty()) anterior = uno;
        else if (anterior != uno) return false;
        if (coma == std::string_view::npos) return true;
        valor.remove_prefix(coma + 1);
    }
}

// A field line of a head; false when it leaves the body framed otherwise
// than HTTP/1.1 says, or otherwise than libcurl will read it.
bool CampoCoherente(Transferencia& t, std::string_view linea)
{
    // A line that begins with a blank carries on the field before it
    // (obs-fold), and libcurl reads that field without it: a length or a
    // coding carried on to a second line is not the one libcurl frames by.
    if (linea.front() == ' ' || linea.front() == '\t') return !t.ultimoEncuadra || SinBlancos(linea).empty();
    constexpr std::string_view LONGITUD = "content-length:";
    constexpr std::string_view CODIFICACION = "transfer-encoding:";
    t.ultimoEncuadra = false;
    if (EmpiezaSinMayusculas(linea, LONGITUD)) {
        t.ultimoEncuadra = true;
        if (!LongitudCoherente(t.longitud, linea.substr(LONGITUD.size()))) return false;
    } else if (EmpiezaSinMayusculas(linea, CODIFICACION)) {
        t.ultimoEncuadra = true;
        t.conCodificacion = true;
    }
    return true;
}

// Each line of every head, interim ones included, and of the trailer after
// a chunked body. The line that ends a head tells its status: an interim
// one (1xx) is followed by another head, a final one must say 200, or the
// body is not even read.
size_t LineaCabecera(Transferencia& t, const char* datos, size_t largo)
{
    t.bytesCabecera += static_cast<int64_t>(largo);
    if (t.bytesCabecera > BYTES_MAXIMOS_CABECERA) {
        t.propio = FalloDescarga::Demasiado;
        return 0;
    }
    if (t.estado != 0 || largo == 0) return largo; // the trailer: it frames nothing
    const std::string_view linea(datos, largo);
    if (t.lineaDeEstado) {
        t.lineaDeEstado = false;
        t.longitud.clear();
        t.conCodificacion = false;
        t.ultimoEncuadra = false;
        return largo;
    }
    if (linea.front() != '\r' && linea.front() != '\n') {
        if (CampoCoherente(t, linea)) return largo;
        t.propio = FalloDescarga::Cortada;
        return 0;
    }
    // libcurl ends the head at any line that begins with CR, and frames the
    // body by what the head said so far, so "\rX: y" would make the rest
    // of the head a body. A head ends only at its empty line; a bare CR in
    // it is invalid (RFC 9112, 2.2).
    if (linea != "\r\n" && linea != "\n") {
        t.propio = FalloDescarga::Cortada;
        return 0;
    }
    long codigo = 0;
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &codigo);
    if (codigo >= 100 && codigo < 200) {
        t.lineaDeEstado = true;
        return largo;
    }
    // Every status HTTP has is from 100 to 599 (RFC 9110, 15): a server
    // that says another speaks no HTTP, as libcurl itself finds of one
    // below 100, and its number is none a window may show as a status.
    if (codigo > 599) {
        t.propio = FalloDescarga::Conexion;
        return 0;
    }
    // The status first: a reply other than 200 is not read whatever its
    // framing, and its status is what the player is told.
    t.estado = codigo;
    if (codigo != 200) {
        t.propio = FalloDescarga::Estado;
        return 0;
    }
    // A length beside a coding is two framings at once, which RFC 9112
    // (6.3) has a client take as an error; libcurl takes the coding.
    if (!t.longitud.empty() && t.conCodificacion) {
        t.propio = FalloDescarga::Cortada;
        return 0;
    }
    return largo;
}

size_t ParteCuerpo(Transferencia& t, const char* datos, size_t largo)
{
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
int Avance(Transferencia& t)
{
    if (std::chrono::steady_clock::now() < t.limite) return 0;
    t.propio = FalloDescarga::Plazo;
    return 1;
}

// libcurl is C: an exception that left one of our callbacks would unwind
// through its frames and leave the transfer in pieces. Each callback runs
// its work here; an exception ends the transfer as a failure of ours.
template <class Valor, class Trabajo>
Valor SinExcepciones(Transferencia& t, Valor fin, Trabajo trabajo) noexcept
{
    try {
        return trabajo();
    } catch (...) {
        t.propio = FalloDescarga::Interno;
        return fin;
    }
}

size_t AlCabecera(char* datos, size_t, size_t largo, void* usuario)
{
    auto& t = *static_cast<Transferencia*>(usuario);
    return SinExcepciones(t, size_t{0}, [&] { return LineaCabecera(t, datos, largo); });
}

size_t AlCuerpo(char* datos, size_t, size_t largo, void* usuario)
{
    auto& t = *static_cast<Transferencia*>(usuario);
    return SinExcepciones(t, size_t{0}, [&] { return ParteCuerpo(t, datos, largo); });
}

int AlAvance(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transferencia*>(usuario);
    return SinExcepciones(t, 1, [&] { return Avance(t); });
}

FalloDescarga FalloDeLibcurl(CURLcode r, const Transferencia& t)
{
    switch (r) {
    case CURLE_OPERATION_TIMEDOUT: return FalloDescarga::Plazo;
    case CURLE_FILESIZE_EXCEEDED: return FalloDescarga::Demasiado;
    // libcurl's word for a head line past the longest it takes (100 KB):
    // with our caps, far likelier than its memory running out.
    case CURLE_OUT_OF_MEMORY: return FalloDescarga::Demasiado;
    case CURLE_URL_MALFORMAT:
    case CURLE_LOGIN_DENIED: return FalloDescarga::Direccion;
    case CURLE_PARTIAL_FILE: return FalloDescarga::Cortada;
    // A reset before a byte of reply broke the exchange; after, the reply.
    case CURLE_RECV_ERROR: return t.bytesCabecera == 0 ? FalloDescarga::Conexion : FalloDescarga::Cortada;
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

// Every setting of the transfer, each checked: one refused (an old
// libcurl, a protocol left out of its build, memory) ends the call before
// a byte leaves, rather than sending a request with a promise dropped.
class Ajustes {
public:
    Ajustes(CURL* curl, int fallido) : curl_(curl), fallido_(fallido) {}

    template <class Valor>
    void operator()(CURLoption opcion, Valor valor)
    {
        if (codigo_ != CURLE_OK) return;
        ++hechos_;
        codigo_ = hechos_ == fallido_ ? CURLE_UNKNOWN_OPTION : curl_easy_setopt(curl_, opcion, valor);
    }
    CURLcode Codigo() const { return codigo_; }

private:
    CURL* curl_;
    int fallido_;
    int hechos_ = 0;
    CURLcode codigo_ = CURLE_OK;
};

Descarga Fallida(FalloDescarga fallo, int codigoRed, std::string detalle, long estado = 0)
{
    Descarga d;
    d.fallo = fallo;
    d.codigoRed = codigoRed;
    d.detalle = std::move(detalle);
    d.estado = estado;
    return d;
}

Descarga FallidaPorLibcurl(FalloDescarga fallo, CURLcode r)
{
    return Fallida(fallo, static_cast<int>(r), curl_easy_strerror(r));
}

Descarga Transferir(const PedidoDescarga& pedido)
{
    if (!LeerDireccion(pedido.direccion)) return Fallida(FalloDescarga::Direccion, 0, "address refused");
    if (!std::all_of(pedido.cabeceras.begin(), pedido.cabeceras.end(), [](const std::string& l) { return LineaDeCabecera(l); }))
        return Fallida(FalloDescarga::Interno, 0, "a header line that is not visible text");
    const PruebaDescarga prueba = PruebaEnCurso();
    if (prueba.inicioFallido || !IniciarLibcurl()) return FallidaPorLibcurl(FalloDescarga::Interno, CURLE_FAILED_INIT);
    // Everything libcurl is handed (the signal held, its error buffer, the
    // header lines, the state its callbacks write) is made before the
    // handle, so it goes after it: the handle's cleanup may still use it.
    const SinSenalTuberia sinSenal;
    char error[CURL_ERROR_SIZE] = {};
    ListaCabeceras cabeceras;
    for (const std::string& linea : pedido.cabeceras)
        if (!cabeceras.Anadir(linea)) return FallidaPorLibcurl(FalloDescarga::Interno, CURLE_OUT_OF_MEMORY);
    Transferencia t;
    t.limites = &pedido.limites;

    const Manejador curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return FallidaPorLibcurl(FalloDescarga::Interno, CURLE_FAILED_INIT);
    CURL* c = curl.get();
    t.curl = c;
    const int plazoMs = std::max(pedido.limites.plazoMs, 1);
    t.limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(plazoMs);

    Ajustes ajustar(c, prueba.ajusteFallido);
    ajustar(CURLOPT_ERRORBUFFER, error);
    // The address as written: no dot segment squashed, no escape touched;
    // a user in it is refused rather than sent in clear.
    ajustar(CURLOPT_URL, pedido.direccion.c_str());
    ajustar(CURLOPT_PATH_AS_IS, 1L);
    ajustar(CURLOPT_DISALLOW_USERNAME_IN_URL, 1L);
    ajustar(CURLOPT_PROTOCOLS_STR, "http,https");
    ajustar(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    ajustar(CURLOPT_FOLLOWLOCATION, 0L);
    ajustar(CURLOPT_MAXREDIRS, 0L);
    // An empty proxy is no proxy, whatever the environment names; and no
    // host goes through one.
    ajustar(CURLOPT_PROXY, "");
    ajustar(CURLOPT_NOPROXY, "*");
    // One framing the servers and the tests both know.
    ajustar(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    ajustar(CURLOPT_HTTP09_ALLOWED, 0L);
    // The agent name the QR-picture services have always been asked with.
    ajustar(CURLOPT_USERAGENT, "IE");
    ajustar(CURLOPT_HTTPHEADER, cabeceras.Lista());
    // TLS as libcurl has it by default, said here so that nothing turns it off.
    ajustar(CURLOPT_SSL_VERIFYPEER, 1L);
    ajustar(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!prueba.autoridades.empty()) ajustar(CURLOPT_CAINFO, prueba.autoridades.c_str());
    // Worker threads take no signal: name lookups time out another way.
    ajustar(CURLOPT_NOSIGNAL, 1L);
    ajustar(CURLOPT_TIMEOUT_MS, static_cast<long>(plazoMs));
    ajustar(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(plazoMs));
    // The deadline holds from the name lookup on. libcurl looks a name up on
    // a thread of its own and, once the deadline has come, would still wait
    // for that thread, which a name server that never answers holds for as
    // long as the C library keeps asking (half a minute and more): told to
    // quit at once, it leaves the thread to end by itself.
    ajustar(CURLOPT_QUICK_EXIT, 1L);
    ajustar(CURLOPT_NOPROGRESS, 0L);
    ajustar(CURLOPT_XFERINFOFUNCTION, &AlAvance);
    ajustar(CURLOPT_XFERINFODATA, &t);
    // A length announced past the cap is refused before a byte of it is read.
    ajustar(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(pedido.limites.bytesMaximos));
    ajustar(CURLOPT_HEADERFUNCTION, &AlCabecera);
    ajustar(CURLOPT_HEADERDATA, &t);
    ajustar(CURLOPT_WRITEFUNCTION, &AlCuerpo);
    ajustar(CURLOPT_WRITEDATA, &t);
    if (ajustar.Codigo() != CURLE_OK) return FallidaPorLibcurl(FalloDescarga::Interno, ajustar.Codigo());

    const CURLcode r = curl_easy_perform(c);
    long estado = t.estado;
    if (estado == 0) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
    if (r != CURLE_OK) {
        const FalloDescarga fallo = t.propio != FalloDescarga::Ninguno ? t.propio : FalloDeLibcurl(r, t);
        return Fallida(fallo, static_cast<int>(r), error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(r)),
                       estado);
    }
    // A final head that brings no body (a 204, a 304) never reached the
    // body's check.
    if (t.estado != 200) return Fallida(FalloDescarga::Estado, 0, "no body", estado);
    Descarga d;
    d.fallo = FalloDescarga::Ninguno;
    d.estado = 200;
    d.cuerpo = std::move(t.cuerpo);
    return d;
}

} // namespace

std::optional<PartesDireccion> LeerDireccion(const std::string& texto)
{
    // libcurl reads a bare "#" as no fragment at all, yet cuts the address
    // there: the character itself refuses it. The address parser needs no
    // global set-up of the library.
    if (!TodoVisible(texto) || texto.find('#') != std::string::npos) return std::nullopt;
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
    return partes;
}

PruebaDescarga FijarPruebaDescargas(PruebaDescarga prueba)
{
    const std::lock_guard<std::mutex> cerrojo(CerrojoPrueba());
    std::swap(PruebaFijada(), prueba);
    return prueba;
}

Descarga Descargar(const PedidoDescarga& pedido)
{
    // Nothing below throws on purpose; what the standard library may throw
    // (memory) ends the call as the failure it is.
    try {
        return Transferir(pedido);
    } catch (...) {
        return Fallida(FalloDescarga::Interno, 0, "exception");
    }
}

} // namespace zephalin
