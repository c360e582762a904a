// Bet-file reader. Two passes over bytes already in memory: the first counts
// the lines, and among them the lines long enough to hold a bet, so every
// output is allocated once at its final size (and a file that changes on disk
// meanwhile cannot overflow it, as both passes see the same bytes). Sizing by
// the lines that can hold a bet, not by every line, keeps a file of blank
// lines from costing K bytes of matrix per byte of file. The second pass
// prepares each line into one reused buffer and reads its fields as views, so
// a million-line file costs no allocation per line. The first pass and the
// clearing of the outputs yield a stretch at a time too, so a file of
// hundreds of MB keeps the screen live before its first bet is read.
#include "io/LectorApuestas.h"

#include "core/LeerEntero.h"

#include <algorithm>
#include <array>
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

// The lines of the text and, among them, those whose prepared form is at
// least K characters long (the only ones that can give a bet). Preparing a
// separated line keeps its length; preparing a fixed one drops separators.
struct RecuentoLineas {
    int64_t lineas = 0;
    int64_t conApuesta = 0;
    bool detenido = false; // the host asked to stop
};

RecuentoLineas ContarLineasConApuesta(std::string_view bytes, bool fijo, int K, Anfitrion* anfitrion)
{
    RecuentoLineas r;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    std::size_t cesion = BYTES_ENTRE_CESIONES_LECTURA;
    std::size_t contados = 0; // bytes already counted as work
    while (i < n) {
        if (anfitrion && i >= cesion) {
            SumarTrabajo(static_cast<int64_t>(i - contados));
            contados = i;
            if (anfitrion->Ceder()) {
                r.detenido = true;
                return r;
            }
            cesion = i + BYTES_ENTRE_CESIONES_LECTURA;
        }
        std::size_t largo = 0;
        for (; i < n && bytes[i] != '\r' && bytes[i] != '\n'; ++i)
            if (!fijo || !EsSeparadorQuitado(bytes[i])) ++largo;
        ++r.lineas;
        if (largo >= static_cast<std::size_t>(K)) ++r.conApuesta;
        if (i < n) {
            if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
            ++i;
        }
    }
    SumarTrabajo(static_cast<int64_t>(n - contados));
    return r;
}

} // namespace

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

ResultadoLectura LeerApuestas(std::string_view bytes, int K, int V, bool comprobarOrden,
                              bool cargarReintegros, ApuestasLeidas& salida, Anfitrion* anfitrion,
                              IntervaloReintegros extras)
{
    ResultadoLectura r;
    if (K < 1 || K > 12 || V < K || V > 90) {
        r.fallo = FalloLectura::ArgumentosNoValidos;
        return r;
    }
    if (bytes.starts_with(BOM_UTF8)) bytes.remove_prefix(BOM_UTF8.size());

    std::size_t pos = 0;
    std::string separador;
    const bool fijo = DetectarSeparador(SiguienteLinea(bytes, pos), separador) == 1;
    const char sep = fijo ? '\0' : separador[0];
    pos = 0;

    const RecuentoLineas recuento = ContarLineasConApuesta(bytes, fijo, K, anfitrion);
    if (recuento.detenido) {
        r.fallo = FalloLectura::Detenido;
        return r;
    }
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
    // Every row starts at 0 (those past the last bet stay so), cleared a
    // stretch at a time; the extras the same.
    uint8_t* celdas = salida.apuestas.DatosFilas();
    const bool preparadas =
        PorTramos(anfitrion, static_cast<int64_t>(L) * K,
                  [&](int64_t desde, int64_t hasta) { std::memset(celdas + desde, 0, static_cast<std::size_t>(hasta - desde)); },
                  BYTES_ENTRE_CESIONES_LECTURA)
        && (!cargarReintegros
            || PorTramos(anfitrion, static_cast<int64_t>(L) + 1,
                         [&](int64_t desde, int64_t hasta) {
                             salida.reintegros.insert(salida.reintegros.end(), static_cast<std::size_t>(hasta - desde), uint8_t{0});
                         },
                         BYTES_ENTRE_CESIONES_LECTURA));
    if (!preparadas) {
        r.fallo = FalloLectura::Detenido;
        return r;
    }

    std::string linea;
    linea.reserve(64);
    int32_t n = 1; // number of the next bet
    std::size_t contados = 0; // bytes of the text already counted as work
    auto fallar = [&](FalloLectura f) {
        r.fallo = f;
        r.apuesta = n;
        return r;
    };

    while (pos < bytes.size()) {
        // Lines that give no bet (blank, short) yield by their bytes, as
        // the first pass does.
        if (anfitrion && pos - contados >= static_cast<std::size_t>(BYTES_ENTRE_CESIONES_LECTURA)) {
            SumarTrabajo(static_cast<int64_t>(pos - contados));
            contados = pos;
            if (anfitrion->Ceder()) return fallar(FalloLectura::Detenido);
        }
        const std::string_view cruda = SiguienteLinea(bytes, pos);
        if (fijo) PrepararFijo(cruda, linea);
        else PrepararSeparado(cruda, sep, linea);
        if (linea.size() < static_cast<std::size_t>(K)) continue;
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
            salida.reintegros[static_cast<std::size_t>(n)] = static_cast<uint8_t>(e);
        }

        if (n % APUESTAS_ENTRE_CESIONES_IMPORTACION == 0 && anfitrion) {
            SumarTrabajo(static_cast<int64_t>(pos - contados));
            contados = pos;
            anfitrion->Avance(n, r.lineas);
            if (anfitrion->Ceder()) return fallar(FalloLectura::Detenido);
        }
        ++n;
    }

    SumarTrabajo(static_cast<int64_t>(pos - contados));
    if (n == 1) {
        r.fallo = FalloLectura::CeroApuestas;
        r.apuesta = 1;
        return r;
    }
    r.apuestas = n - 1;
    return r;
}

} // namespace zephalin
