// Bet-file reader. Two passes over bytes already in memory: the first counts
// the lines, and among them the lines long enough to hold a bet, so every
// output is allocated once at its final size (and a file that changes on disk
// meanwhile cannot overflow it, as both passes see the same bytes). Sizing by
// the lines that can hold a bet, not by every line, keeps a file of blank
// lines from costing K bytes of matrix per byte of file. The second pass
// prepares each line into one reused buffer and reads its fields as views, so
// a million-line file costs no allocation per line. The first pass yields a
// stretch at a time too, telling the lines counted so far, so a file of
// hundreds of MB keeps the screen moving before its first bet is read; an
// importer that reads the file makes that pass itself, a piece at a time as
// it reads (ContadorLineasApuestas), which finds its line ends eight bytes
// at a time. The rows are not cleared first: the second pass writes every
// one of them.
#include "io/LectorApuestas.h"

#include "core/LeerEntero.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

namespace zephalin {

namespace {

constexpr std::string_view BOM_UTF8 = "\xEF\xBB\xBF";
// Bytes read by the first pass, and bytes of the outputs cleared, between
// two yields: about a millisecond of work each.
constexpr int64_t BYTES_ENTRE_CESIONES_LECTURA = int64_t{1} << 20;

bool EsSeparadorQuitado(char c) { return c == '*' || c == '-' || c == ',' || c == '+' || c == ' '; }
bool EsSeparadorCambiado(char c) { return c == '*' || c == '+' || c == '-'; }

void PrepararFijo(std::string_view texto, std::string& salida)
{
    salida.clear();
    for (char c : texto)
        if (!EsSeparadorQuitado(c)) salida.push_back(c);
}

void PrepararSeparado(std::string_view texto, char separador, std::string& salida)
{
    salida.assign(texto);
    for (char& c : salida)
        if (EsSeparadorCambiado(c)) c = separador;
}

// The next line of `bytes` from `pos`, moving `pos` past its end.
std::string_view SiguienteLinea(std::string_view bytes, std::size_t& pos)
{
    const std::size_t inicio = pos;
    std::size_t i = pos;
    const std::size_t n = bytes.size();
    while (i < n && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    const std::string_view linea = bytes.substr(inicio, i - inicio);
    if (i < n) {
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        ++i;
    }
    pos = i;
    return linea;
}

// A whole number made of the field's characters; -1 when it is not one.
int64_t Numero(std::string_view campo)
{
    if (campo.empty()) return -1;
    const auto v = LeerEntero(campo, 0, INT64_MAX);
    return v ? *v : -1;
}

// An extra: -1 when the field is not a whole number; a field of digits too
// long to parse is a number too, larger than any extra.
int64_t Extra(std::string_view campo)
{
    while (!campo.empty() && (campo.front() == ' ' || campo.front() == '\t')) campo.remove_prefix(1);
    while (!campo.empty() && (campo.back() == ' ' || campo.back() == '\t')) campo.remove_suffix(1);
    if (campo.empty() || campo.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    while (campo.size() > 1 && campo.front() == '0') campo.remove_prefix(1);
    return campo.size() > 18 ? INT64_MAX : Numero(campo);
}

// Where the line that starts at `i` ends (its CR or LF), or the end of the
// text: eight bytes at a time, each word's bytes tested for CR and LF at
// once (a byte loop spent most of an import's first pass here).
std::size_t FinDeLinea(std::string_view t, std::size_t i)
{
    const std::size_t n = t.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t unos = 0x0101010101010101ull, altos = 0x8080808080808080ull;
        constexpr uint64_t lf = 0x0A0A0A0A0A0A0A0Aull, cr = 0x0D0D0D0D0D0D0D0Dull;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, t.data() + i, 8);
            const uint64_t a = w ^ lf, b = w ^ cr;
            // A byte's high bit is set where a or b holds a zero byte; a
            // borrow carries only upwards, so the lowest one is exact.
            const uint64_t ceros = (((a - unos) & ~a) | ((b - unos) & ~b)) & altos;
            if (ceros != 0) return i + static_cast<std::size_t>(std::countr_zero(ceros)) / 8;
        }
    }
    while (i < n && t[i] != '\r' && t[i] != '\n') ++i;
    return i;
}

} // namespace

void ContadorLineasApuestas::Contar(std::string_view trozo)
{
    if (!conInicio_) {
        // A byte-order mark opens the file, or its first bytes are text.
        while (inicio_.size() < BOM_UTF8.size() && !trozo.empty()) {
            inicio_ += trozo.front();
            trozo.remove_prefix(1);
        }
        if (inicio_.size() < BOM_UTF8.size()) return;
        conInicio_ = true;
        if (inicio_ != BOM_UTF8) ContarTexto(inicio_);
    }
    ContarTexto(trozo);
}

namespace {

// Past the line end at i (a CR or an LF), and past the LF of a CR LF; a CR
// that closes the piece leaves its LF, if any, to the next one.
std::size_t TrasFinDeLinea(std::string_view t, std::size_t i, bool& trasCR)
{
    if (t[i] != '\r') return i + 1;
    if (i + 1 == t.size()) {
        trasCR = true;
        return i + 1;
    }
    return t[i + 1] == '\n' ? i + 2 : i + 1;
}

// The lines of t from i on, once the layout is known; the state lives in
// locals while the piece is walked (members written at every line would go
// to memory each time), and `largo` counts what the layout keeps.
template <bool Fijo>
void ContarLineasDesde(std::string_view t, std::size_t i, int K, int64_t& largo, bool& enLinea, bool& trasCR,
                       RecuentoLineas& r)
{
    const std::size_t n = t.size();
    int64_t l = largo, lineas = r.lineas, conApuesta = r.conApuesta;
    bool en = enLinea;
    while (i < n) {
        if constexpr (Fijo) {
            for (; i < n && t[i] != '\r' && t[i] != '\n'; ++i) {
                en = true;
                l += !EsSeparadorQuitado(t[i]);
            }
        } else {
            // A separated layout keeps every character of a line.
            const std::size_t fin = FinDeLinea(t, i);
            en = en || fin > i;
            l += static_cast<int64_t>(fin - i);
            i = fin;
        }
        if (i == n) break;
        i = TrasFinDeLinea(t, i, trasCR);
        ++lineas;
        conApuesta += l >= K;
        l = 0;
        en = false;
    }
    largo = l;
    enLinea = en;
    r.lineas = lineas;
    r.conApuesta = conApuesta;
}

} // namespace

void ContadorLineasApuestas::ContarTexto(std::string_view t)
{
    const std::size_t n = t.size();
    std::size_t i = 0;
    if (trasCR_ && n > 0) {
        trasCR_ = false;
        if (t[0] == '\n') i = 1;
    }
    // The first line decides the layout (DetectarSeparador's rule): until
    // it ends, both lengths are kept.
    for (; primeraLinea_ && i < n; ++i) {
        const char c = t[i];
        if (c == '\r' || c == '\n') {
            fijo_ = !conBlanco_ && !conComa_;
            primeraLinea_ = false;
            if (fijo_) largo_ = largoFijo_;
            i = TrasFinDeLinea(t, i, trasCR_);
            ++r_.lineas;
            r_.conApuesta += largo_ >= K_;
            largo_ = 0;
            enLinea_ = false;
            break;
        }
        enLinea_ = true;
        ++largo_;
        largoFijo_ += !EsSeparadorQuitado(c);
        conBlanco_ = conBlanco_ || c == ' ';
        conComa_ = conComa_ || c == ',' || c == '-';
    }
    if (primeraLinea_) return;
    if (fijo_) ContarLineasDesde<true>(t, i, K_, largo_, enLinea_, trasCR_, r_);
    else ContarLineasDesde<false>(t, i, K_, largo_, enLinea_, trasCR_, r_);
}

void ContadorLineasApuestas::Terminar()
{
    if (!conInicio_) {
        conInicio_ = true;
        if (inicio_ != BOM_UTF8) ContarTexto(inicio_);
    }
    if (enLinea_) ContarTexto("\n"); // a last line without its end counts too
}

RecuentoLineas ContadorLineasApuestas::Recuento() const
{
    ContadorLineasApuestas c = *this;
    c.Terminar();
    return c.r_;
}

int DetectarSeparador(std::string_view texto, std::string& separador)
{
    if (texto.find(' ') != std::string_view::npos) {
        separador = " ";
        return 0;
    }
    if (texto.find_first_of(",-") != std::string_view::npos) {
        separador = ",";
        return 0;
    }
    separador.clear();
    return 1;
}

std::string QuitarSeparadores(std::string_view texto)
{
    std::string s;
    PrepararFijo(texto, s);
    return s;
}

std::string CambiarSeparadores(std::string_view texto, char separador)
{
    std::string s;
    PrepararSeparado(texto, separador, s);
    return s;
}

int64_t ContarLineas(std::string_view bytes)
{
    int64_t lineas = 0;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '\r') {
            ++lineas;
            if (i + 1 < n && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            ++lineas;
        }
        ++i;
    }
    if (n > 0 && bytes[n - 1] != '\r' && bytes[n - 1] != '\n') ++lineas;
    return lineas;
}

namespace {

// The first pass over bytes already in memory, a stretch at a time: the
// host hears the lines counted so far and may stop it (false).
bool ContarLineasConApuesta(std::string_view bytes, int K, Anfitrion* anfitrion, RecuentoLineas& recuento)
{
    ContadorLineasApuestas contador(K);
    for (std::size_t desde = 0; desde < bytes.size(); desde += BYTES_ENTRE_CESIONES_LECTURA) {
        const std::string_view trozo = bytes.substr(desde, BYTES_ENTRE_CESIONES_LECTURA);
        contador.Contar(trozo);
        SumarTrabajo(static_cast<int64_t>(trozo.size()));
        if (anfitrion && desde + trozo.size() < bytes.size()) {
            anfitrion->Avance(contador.LineasTerminadas(), 0);
            if (anfitrion->Ceder()) return false;
        }
    }
    recuento = contador.Recuento();
    return true;
}

// The second pass's calls to its host, kept out of the loop that reads a
// line (the loop is leaner without them, and they come once a stretch):
// what the box shows, the stop, and the bytes given back behind, so the
// buffer leaves as the bets are read and nothing of it waits for the end.
// The bytes go back as a stretch of their own: right after a yield by bytes
// (their work then fills the stretch, so the next line yields again), or
// right before a yield at a bet (which comes a stretch of bets after the
// one before).
class CesionesLectura {
public:
    CesionesLectura(Anfitrion* anfitrion, std::string_view todo, std::string_view bytes, int64_t lineas,
                    const DevolverLeidos& devolver)
        : anfitrion_(anfitrion), bom_(static_cast<std::size_t>(bytes.data() - todo.data())), lineas_(lineas),
          devolver_(devolver)
    {
    }
    struct Respuesta {
        bool parar;
        int64_t devueltos; // the work of the bytes given back
    };
    // At the end of a stretch of bytes: the bets read when some came since
    // the host last heard of one, else the lines walked, as in the first
    // pass (lines that give no bet, hundreds of MB of them in a file of
    // blank lines), those of a stretch with bets counted as its bets. Every
    // line of a stretch without a bet is one the reader skipped, so the
    // count of lines skipped, which the reader keeps as it goes, gives them:
    // no byte is walked again here. `leidas`: bets read; `saltadas`: lines
    // skipped; `pos`: where the next line starts.
    [[gnu::noinline]] Respuesta PorBytes(int32_t leidas, int64_t saltadas, std::size_t pos)
    {
        if (leidas != avisadas_) {
            avisadas_ = leidas;
            anfitrion_->Avance(leidas, lineas_);
        } else {
            sinApuesta_ += saltadas - saltadasAlCeder_;
            anfitrion_->Avance(leidas + sinApuesta_, 0);
        }
        return Ceder(saltadas, pos);
    }
    // At every 8,000th bet; true when the host asked to stop.
    [[gnu::noinline]] bool PorApuestas(int32_t leidas, int64_t saltadas, std::size_t pos)
    {
        SumarTrabajo(Devolver(pos));
        avisadas_ = leidas;
        anfitrion_->Avance(leidas, lineas_);
        saltadasAlCeder_ = saltadas;
        return anfitrion_->Ceder();
    }

private:
    Respuesta Ceder(int64_t saltadas, std::size_t pos)
    {
        if (anfitrion_->Ceder()) return {true, 0};
        saltadasAlCeder_ = saltadas;
        return {false, Devolver(pos)};
    }
    int64_t Devolver(std::size_t pos) const { return devolver_ ? devolver_(bom_ + pos) : 0; }

    Anfitrion* anfitrion_;
    std::size_t bom_;
    int64_t lineas_;
    const DevolverLeidos& devolver_;
    int32_t avisadas_ = 0;         // the bets the host last heard of
    int64_t sinApuesta_ = 0;       // lines of the stretches that gave no bet
    int64_t saltadasAlCeder_ = 0;  // lines skipped when the stretch began
};

} // namespace

ResultadoLectura LeerApuestas(std::string_view bytes, int K, int V, bool comprobarOrden,
                              bool cargarReintegros, ApuestasLeidas& salida, Anfitrion* anfitrion,
                              IntervaloReintegros extras, const RecuentoLineas* contadas,
                              const DevolverLeidos& devolver)
{
    ResultadoLectura r;
    if (K < 1 || K > 12 || V < K || V > 90) {
        r.fallo = FalloLectura::ArgumentosNoValidos;
        return r;
    }
    RecuentoLineas recuento;
    if (contadas) recuento = *contadas;
    else if (!ContarLineasConApuesta(bytes, K, anfitrion, recuento)) {
        r.fallo = FalloLectura::Detenido;
        return r;
    }
    const std::string_view todo = bytes;
    if (bytes.starts_with(BOM_UTF8)) bytes.remove_prefix(BOM_UTF8.size());

    std::size_t pos = 0;
    std::string separador;
    const bool fijo = DetectarSeparador(SiguienteLinea(bytes, pos), separador) == 1;
    const char sep = fijo ? '\0' : separador[0];
    pos = 0;

    r.lineas = recuento.lineas;
    if (r.lineas > MAX_LINEAS_FICHERO_APUESTAS) {
        r.fallo = FalloLectura::DemasiadasLineas;
        return r;
    }
    if (r.lineas == 0) {
        r.fallo = FalloLectura::SinLineas;
        return r;
    }
    if (recuento.conApuesta == 0) { // every line would be skipped
        r.fallo = FalloLectura::CeroApuestas;
        r.apuesta = 1;
        return r;
    }
    const auto L = static_cast<std::size_t>(recuento.conApuesta);
    try {
        salida.apuestas.RedimensionarSinIniciar(L, K);
        salida.contadorNumeros.assign(static_cast<std::size_t>(V) + 1, 0);
        salida.reintegros.clear();
        salida.reintegros.shrink_to_fit();
        if (cargarReintegros) salida.reintegros.reserve(L + 1);
    } catch (const std::bad_alloc&) {
        salida = ApuestasLeidas{};
        r.fallo = FalloLectura::SinMemoria;
        return r;
    }
    // Every row the second pass accepts is written whole (a line long
    // enough for a bet gives one, or the read fails), and so is its extra:
    // nothing is cleared first. The pages are touched once, as the bets fill
    // them, while the count of bets moves on screen.
    if (cargarReintegros) salida.reintegros.push_back(0); // entry 0 holds no extra

    std::string linea;
    linea.reserve(64);
    int32_t n = 1; // number of the next bet
    int64_t saltadas = 0; // lines too short for a bet, skipped
    // The bytes of the text read (and given back), a stretch between two
    // yields. The text read goes into the meter at each yield, as the way
    // from where it last went in: a line adds nothing of its own, and the
    // stretch ends at a place in the text, `finTramo`.
    TrabajoDesdeCesion<> leidos(BYTES_ENTRE_CESIONES_LECTURA);
    std::size_t anotado = 0; // the text before this place is in `leidos`
    std::size_t finTramo = static_cast<std::size_t>(BYTES_ENTRE_CESIONES_LECTURA);
    const auto anotar = [&] {
        leidos.Sumar(static_cast<int64_t>(pos - anotado));
        anotado = pos;
    };
    const auto empezarTramo = [&] {
        finTramo = pos + static_cast<std::size_t>(std::max<int64_t>(0, leidos.RestoDelTramo()));
    };
    auto fallar = [&](FalloLectura f) {
        r.fallo = f;
        r.apuesta = n;
        return r;
    };

    CesionesLectura cesiones(anfitrion, todo, bytes, r.lineas, devolver);

    while (pos < bytes.size()) {
        // Between two bets the host hears of (every 8,000th), a yield comes
        // every stretch of bytes, and the box moves at each.
        if (anfitrion && pos >= finTramo) {
            anotar();
            leidos.NuevoTramo();
            const auto c = cesiones.PorBytes(n - 1, saltadas, pos);
            if (c.parar) return fallar(FalloLectura::Detenido);
            leidos.Sumar(c.devueltos);
            empezarTramo();
        }
        const std::string_view cruda = SiguienteLinea(bytes, pos);
        if (fijo) PrepararFijo(cruda, linea);
        else PrepararSeparado(cruda, sep, linea);
        if (linea.size() < static_cast<std::size_t>(K)) {
            ++saltadas;
            continue;
        }
        if (static_cast<std::size_t>(n) > L) break; // cannot happen: both passes read the same bytes

        const std::string_view texto = linea;
        // Fields are taken one at a time and each is judged before the next
        // is looked for: a missing field, then a field that is not a number,
        // then its range, then its order.
        std::size_t cursor = 0;
        int32_t tomados = 0; // fields of a separated line taken so far
        auto siguienteCampo = [&](std::string_view& campo) {
            while (cursor < texto.size() && texto[cursor] == sep) ++cursor;
            if (cursor >= texto.size()) return false;
            const std::size_t inicio = cursor;
            while (cursor < texto.size() && texto[cursor] != sep) ++cursor;
            campo = texto.substr(inicio, cursor - inicio);
            ++tomados;
            return true;
        };

        uint8_t* fila = salida.apuestas.Fila(static_cast<std::size_t>(n)).data();
        int64_t anterior = 0;
        for (int i = 1; i <= K; ++i) {
            std::string_view campo;
            if (fijo) {
                const auto desde = static_cast<std::size_t>(2 * i - 2);
                if (desde < texto.size()) campo = texto.substr(desde, 2);
            } else if (!siguienteCampo(campo)) {
                r.campos = tomados;
                return fallar(FalloLectura::MenosCampos);
            }
            const int64_t x = Numero(campo);
            if (x < 0) return fallar(FalloLectura::NoEsNumero);
            if (x < 1 || x > V) return fallar(FalloLectura::FueraIntervalo);
            if (comprobarOrden && x <= anterior) return fallar(FalloLectura::NoAscendente);
            anterior = x;
            fila[i - 1] = static_cast<uint8_t>(x);
            ++salida.contadorNumeros[static_cast<std::size_t>(x)];
        }

        if (cargarReintegros) {
            // The field right after the K numbers: where the writer puts it.
            std::string_view campo;
            if (fijo) {
                const auto desde = static_cast<std::size_t>(2 * K);
                if (texto.size() > desde) campo = texto.substr(desde, 2);
            } else if (!siguienteCampo(campo)) {
                return fallar(FalloLectura::SinReintegros);
            }
            const int64_t e = Extra(campo);
            if (e < 0) return fallar(FalloLectura::NoEsNumero);
            if (e < extras.minimo || e > std::min(extras.maximo, 255)) return fallar(FalloLectura::ReintegroFuera);
            salida.reintegros.push_back(static_cast<uint8_t>(e)); // entry n
        }

        if (n % APUESTAS_ENTRE_CESIONES_IMPORTACION == 0 && anfitrion) {
            anotar();
            leidos.NuevoTramo();
            if (cesiones.PorApuestas(n, saltadas, pos)) return fallar(FalloLectura::Detenido);
            empezarTramo();
        }
        ++n;
    }

    anotar();
    leidos.Contar();
    if (n == 1) {
        r.fallo = FalloLectura::CeroApuestas;
        r.apuesta = 1;
        return r;
    }
    r.apuestas = n - 1;
    // Rows no bet reached (none, as both passes read the same bytes) read 0.
    const auto escritas = static_cast<std::size_t>(r.apuestas) * static_cast<std::size_t>(K);
    std::memset(salida.apuestas.DatosFilas() + escritas, 0, L * static_cast<std::size_t>(K) - escritas);
    if (cargarReintegros) salida.reintegros.resize(L + 1, 0);
    return r;
}

} // namespace zephalin
