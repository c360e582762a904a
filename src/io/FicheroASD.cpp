// The ASD bet file: written whole through QSaveFile; read in one pass over
// its bytes that checks the JSON and the format's shape as they come, so a
// file that is not ours is refused without being parsed into memory.
#include "io/FicheroASD.h"

#include "io/GuardarFichero.h"
#include "lang/Idioma.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <string_view>

using namespace Qt::StringLiterals;

namespace zephalin {

namespace {

ResultadoImportacion Fallo(FalloLectura f, int32_t apuesta, int32_t campos, int K, int V,
                           const TraductorMensajes& traducir)
{
    ResultadoLectura r;
    r.fallo = f;
    r.apuesta = apuesta;
    r.campos = campos;
    return RespuestaLectura(r, K, V, traducir);
}

} // namespace

namespace {

void AnadirNumero(QByteArray& s, int x)
{
    char cifras[16];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, x);
    s.append(cifras, r.ptr - cifras);
}

} // namespace

QByteArray DocumentoASD(const MatrizApuestas& apuestas, int32_t filas, int V, const std::vector<uint8_t>* reintegros)
{
    // Written straight out as a JSON writer writes it compact, keys in order:
    // a tree of a million small lists first would cost seconds and hundreds
    // of MB for the largest export.
    const int K = apuestas.Columnas();
    const auto n = std::min<std::size_t>(filas < 0 ? 0 : static_cast<std::size_t>(filas), apuestas.Filas());
    QByteArray s;
    s.reserve(static_cast<qsizetype>(n * (static_cast<std::size_t>(K) * 3 + 4) + 128));
    s += "{\"K\":";
    AnadirNumero(s, K);
    s += ",\"V\":";
    AnadirNumero(s, V);
    s += ",\"apuestas\":[";
    for (std::size_t r = 1; r <= n; ++r) {
        if (r > 1) s += ',';
        s += '[';
        for (int c = 1; c <= K; ++c) {
            if (c > 1) s += ',';
            AnadirNumero(s, apuestas(r, c));
        }
        s += ']';
    }
    s += "],\"formato\":\"";
    s += FORMATO_ASD;
    s += '"';
    if (reintegros) {
        s += ",\"reintegros\":[";
        for (std::size_t r = 1; r <= n; ++r) {
            if (r > 1) s += ',';
            AnadirNumero(s, r < reintegros->size() ? (*reintegros)[r] : 0);
        }
        s += ']';
    }
    s += ",\"version\":";
    AnadirNumero(s, VERSION_ASD);
    s += '}';
    return s;
}

ResultadoEscritura EscribirFicheroASD(const QString& ruta, const MatrizApuestas& apuestas, int32_t filas, int V,
                                      const std::vector<uint8_t>* reintegros)
{
    QByteArray bytes;
    try {
        bytes = DocumentoASD(apuestas, filas, V, reintegros);
    } catch (const std::bad_alloc&) {
        return {false, TraducirMensaje(u"ERROR: No hay memoria suficiente para generar el fichero "_s, u"FPRINCIPAL1313"_s) + ruta};
    }
    if (const QString fallo = GuardarBytes(ruta, bytes); !fallo.isEmpty())
        return {false, u"ERROR: "_s + TextoNoSePuedeEscribir(fallo)};
    return {true, {}};
}

namespace {

// The bytes of the document as they come: all of them at once, or a file
// read a piece at a time. Past MAX_BYTES_ASD the source ends, as it does on a
// read error; both are told apart afterwards.
class FuenteASD {
public:
    explicit FuenteASD(QByteArrayView bytes)
        : p_(bytes.data())
        , fin_(bytes.data() + bytes.size())
    {
    }
    explicit FuenteASD(QIODevice& dispositivo)
        : dispositivo_(&dispositivo)
        , trozo_(1 << 20, Qt::Uninitialized)
    {
    }

    // The next byte, or -1 at the end.
    int Mirar()
    {
        if (p_ == fin_ && !Rellenar()) return -1;
        return static_cast<unsigned char>(*p_);
    }
    void Avanzar() { ++p_; }
    // Looks at the next byte and takes it when it is `c`.
    bool Tomar(char c)
    {
        if (Mirar() != static_cast<unsigned char>(c)) return false;
        ++p_;
        return true;
    }
    // The common number of a bet, read straight from the buffer: one to nine
    // digits, not starting with 0 and followed by no more of a number. False
    // (nothing taken) for anything else, which the full reading takes.
    bool EnteroCorto(int64_t& x)
    {
        const char* q = p_;
        if (fin_ - q < 10 || *q < '1' || *q > '9') return false;
        int64_t v = 0;
        for (int n = 0; n < 9 && *q >= '0' && *q <= '9'; ++n, ++q) v = v * 10 + (*q - '0');
        if ((*q >= '0' && *q <= '9') || *q == '.' || *q == 'e' || *q == 'E') return false;
        p_ = q;
        x = v;
        return true;
    }
    // Numbers not kept, counted straight from the buffer: as many pairs of a
    // short number (as EnteroCorto reads it) and a comma as lie there in a
    // row. Stops before anything else, which the full reading takes.
    int64_t NumerosConComa()
    {
        int64_t n = 0;
        for (;;) {
            const char* q = p_;
            if (fin_ - q < 11 || *q < '1' || *q > '9') return n;
            const char* tope = q + 9;
            while (q < tope && *q >= '0' && *q <= '9') ++q;
            if (*q != ',') return n;
            p_ = q + 1;
            ++n;
        }
    }
    bool ErrorLectura() const { return errorLectura_; }
    bool DemasiadoGrande() const { return demasiadoGrande_; }

private:
    bool Rellenar()
    {
        if (dispositivo_ == nullptr || errorLectura_ || demasiadoGrande_) return false;
        const qint64 n = dispositivo_->read(trozo_.data(), trozo_.size());
        if (n < 0) errorLectura_ = true;
        if (n <= 0) return false;
        leidos_ += n;
        if (leidos_ > MAX_BYTES_ASD) {
            demasiadoGrande_ = true;
            return false;
        }
        p_ = trozo_.constData();
        fin_ = p_ + n;
        return true;
    }

    const char* p_ = nullptr;
    const char* fin_ = nullptr;
    QIODevice* dispositivo_ = nullptr;
    QByteArray trozo_;
    qint64 leidos_ = 0;
    bool errorLectura_ = false;
    bool demasiadoGrande_ = false;
};

// The longest key or text the format has ("ZEPHALIN-ASD"), with room.
constexpr std::size_t LARGO_TEXTO = 16;

// A value the reader does not keep whole: a number as a whole number in
// 0..1e9 (else -1), a text as its first LARGO_TEXTO UTF-16 units.
struct Escalar {
    bool esNumero = false;
    int64_t entero = -1;
    bool esTexto = false;
    std::size_t largo = 0;       // units of the text, LARGO_TEXTO + 1 when longer
    std::array<char16_t, LARGO_TEXTO> texto;

    // Whether the text is `ascii`.
    bool Es(std::string_view ascii) const
    {
        return esTexto && largo == ascii.size()
               && std::equal(ascii.begin(), ascii.end(), texto.begin(),
                             [](char a, char16_t b) { return static_cast<char16_t>(a) == b; });
    }
};
// A number of more characters is no number of ours.
constexpr std::size_t LARGO_NUMERO = 1000;
// Containers inside containers, the document's own included. The format has
// three levels (the document, the list of bets, a bet); a bet's value that
// is a list or an object is looked through as far as this, deeper nesting is
// no ASD file.
constexpr int NIVEL_MAXIMO = 64;

// The cell code of a bet's field: its number in 1..90, or one of these.
constexpr uint8_t CELDA_FUERA = 0;    // a number, but no whole number in 1..90
constexpr uint8_t CELDA_NO_NUMERO = 255;

// One pass over the document, checking its JSON and its shape as the bytes
// come and keeping only what the file may hand out: each bet's K cells (while
// there can be no more than 999,999 bets, and up to the first that is not a
// list of K values), each extra, and the scalars. Nothing else is built, so a
// huge or hostile document costs one read of its bytes and a bounded memory.
// What the document says is judged afterwards, in the order of the checks of
// the format, so each file gets the reason it always got; only a key the
// format does not have, a number longer than LARGO_NUMERO characters or
// nesting deeper than NIVEL_MAXIMO end the reading at once as no ASD file.
class LectorASD {
public:
    LectorASD(FuenteASD& fuente, int K)
        : f_(fuente)
        , K_(K)
    {
    }

    // False when the bytes are no JSON object of the format's keys.
    bool Leer()
    {
        // A UTF-8 byte-order mark is allowed before the document.
        if (f_.Mirar() == 0xEF) {
            f_.Avanzar();
            if (!f_.Tomar('\xBB') || !f_.Tomar('\xBF')) return false;
        }
        Blancos();
        if (!f_.Tomar('{')) return false;
        Blancos();
        if (!f_.Tomar('}')) {
            for (;;) {
                if (!f_.Tomar('"') || !Miembro()) return false;
                Blancos();
                if (f_.Tomar('}')) break;
                if (!f_.Tomar(',')) return false;
                Blancos();
            }
        }
        Blancos();
        return f_.Mirar() == -1;
    }

    // Why the reading ended at once, when it did for one of the format's own
    // limits rather than for broken JSON.
    enum class Motivo { Ninguno, ClaveAjena, Anidamiento, NumeroLargo };
    Motivo motivo = Motivo::Ninguno;
    Escalar claveAjena; // the key, for ClaveAjena

    // What was read.
    Escalar formato, version, k, v;
    bool apuestasLista = false;
    int64_t apuestas = 0;                 // elements of the list of bets
    std::vector<uint8_t> celdas;          // K cells per kept bet
    int64_t guardadas = 0;                // bets kept, 1..guardadas
    FalloLectura falloApuesta = FalloLectura::Ninguno; // of bet guardadas + 1, which ended the keeping
    int64_t camposFallo = 0;
    bool hayExtras = false, extrasLista = false;
    int64_t extras = 0;
    std::vector<uint8_t> valoresExtras;   // 0..9, or CELDA_NO_NUMERO

private:
    void Blancos()
    {
        for (int c = f_.Mirar(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = f_.Mirar()) f_.Avanzar();
    }

    // After the opening quote of a key.
    bool Miembro()
    {
        Escalar clave;
        if (!Texto(clave)) return false;
        Blancos();
        if (!f_.Tomar(':')) return false;
        Blancos();
        // A key given twice counts with its last value, as JSON readers take it.
        if (clave.Es("formato")) return Valor(2, formato);
        if (clave.Es("version")) return Valor(2, version);
        if (clave.Es("K")) return Valor(2, k);
        if (clave.Es("V")) return Valor(2, v);
        if (clave.Es("apuestas")) return Apuestas();
        if (clave.Es("reintegros")) return Extras();
        motivo = Motivo::ClaveAjena;
        claveAjena = clave;
        return false;
    }

    bool Apuestas()
    {
        apuestas = 0;
        guardadas = 0;
        celdas.clear();
        falloApuesta = FalloLectura::Ninguno;
        camposFallo = 0;
        apuestasLista = f_.Tomar('[');
        if (!apuestasLista) {
            Escalar nada;
            return Valor(2, nada);
        }
        return Lista(2, [this] {
            ++apuestas;
            // A bet is kept while the file can still be taken: no more than
            // 999,999 bets and every one before it a list of K values.
            const bool guardar = falloApuesta == FalloLectura::Ninguno && guardadas < MAX_APUESTAS_ASD;
            if (!f_.Tomar('[')) {
                if (guardar) falloApuesta = FalloLectura::NoEsNumero;
                Escalar nada;
                return Valor(3, nada);
            }
            const std::size_t inicio = celdas.size();
            int64_t campos = 0;
            const bool bien = Lista(3, [&] {
                // Past what is kept only the count matters.
                if (!guardar || campos >= K_) {
                    const int64_t contados = f_.NumerosConComa();
                    campos += contados;
                    if (contados > 0) Blancos();
                }
                Escalar x;
                if (!Valor(4, x)) return false;
                if (guardar && campos < K_) celdas.push_back(Celda(x));
                ++campos;
                return true;
            });
            if (!bien) return false;
            if (guardar) {
                if (campos == K_) {
                    ++guardadas;
                } else {
                    celdas.resize(inicio);
                    falloApuesta = FalloLectura::MenosCampos;
                    camposFallo = campos;
                }
            }
            return true;
        });
    }

    bool Extras()
    {
        hayExtras = true;
        extras = 0;
        valoresExtras.clear();
        extrasLista = f_.Tomar('[');
        if (!extrasLista) {
            Escalar nada;
            return Valor(2, nada);
        }
        return Lista(2, [this] {
            Escalar x;
            if (!Valor(3, x)) return false;
            if (extras < MAX_APUESTAS_ASD) {
                const bool bien = x.esNumero && x.entero >= 0 && x.entero <= 9;
                valoresExtras.push_back(bien ? static_cast<uint8_t>(x.entero) : CELDA_NO_NUMERO);
            }
            ++extras;
            return true;
        });
    }

    static uint8_t Celda(const Escalar& x)
    {
        if (!x.esNumero) return CELDA_NO_NUMERO;
        return x.entero >= 1 && x.entero <= 90 ? static_cast<uint8_t>(x.entero) : CELDA_FUERA;
    }

    // The elements of a list at `nivel` whose '[' was taken, each read by
    // `elemento` (which starts at the element's first byte).
    template <class Elemento>
    bool Lista(int nivel, Elemento&& elemento)
    {
        if (nivel > NIVEL_MAXIMO) return Demasiado(Motivo::Anidamiento);
        Blancos();
        if (f_.Tomar(']')) return true;
        for (;;) {
            if (!elemento()) return false;
            Blancos();
            if (f_.Tomar(']')) return true;
            if (!f_.Tomar(',')) return false;
            Blancos();
        }
    }

    // Any value; a list or an object inside it would sit at `nivel`. Only
    // numbers and texts are kept, in `salida`.
    bool Valor(int nivel, Escalar& salida)
    {
        salida.esNumero = false;
        salida.entero = -1;
        salida.esTexto = false;
        salida.largo = 0;
        const int c = f_.Mirar();
        switch (c) {
        case '"': f_.Avanzar(); return Texto(salida);
        case '[': {
            f_.Avanzar();
            Escalar nada;
            return Lista(nivel, [&] { return Valor(nivel + 1, nada); });
        }
        case '{': f_.Avanzar(); return Objeto(nivel);
        case 't': f_.Avanzar(); return Palabra("rue");
        case 'f': f_.Avanzar(); return Palabra("alse");
        case 'n': f_.Avanzar(); return Palabra("ull");
        default: return Numero(salida);
        }
    }

    // An object inside a value: its keys are only checked as texts.
    bool Objeto(int nivel)
    {
        if (nivel > NIVEL_MAXIMO) return Demasiado(Motivo::Anidamiento);
        Blancos();
        if (f_.Tomar('}')) return true;
        Escalar nada;
        for (;;) {
            if (!f_.Tomar('"') || !Texto(nada)) return false;
            Blancos();
            if (!f_.Tomar(':')) return false;
            Blancos();
            if (!Valor(nivel + 1, nada)) return false;
            Blancos();
            if (f_.Tomar('}')) return true;
            if (!f_.Tomar(',')) return false;
            Blancos();
        }
    }

    bool Demasiado(Motivo m)
    {
        motivo = m;
        return false;
    }

    bool Palabra(const char* resto)
    {
        for (; *resto; ++resto)
            if (!f_.Tomar(*resto)) return false;
        return true;
    }

    // JSON's number: [-] (0 | digits) [. digits] [e [+|-] digits], the parts
    // after the sign allowed empty as JSON readers allow them, then read as
    // a double; a text no double reads is no number.
    bool Numero(Escalar& salida)
    {
        if (f_.EnteroCorto(salida.entero)) {
            salida.esNumero = true;
            return true;
        }
        char* texto = numero_.data();
        std::size_t n = 0;
        bool soloCifras = true;
        int c = f_.Mirar();
        const auto tomar = [&](bool cifra) {
            if (n == LARGO_NUMERO) return Demasiado(Motivo::NumeroLargo);
            texto[n++] = static_cast<char>(c);
            f_.Avanzar();
            c = f_.Mirar();
            soloCifras = soloCifras && cifra;
            return true;
        };
        const auto cifras = [&] {
            while (c >= '0' && c <= '9')
                if (!tomar(true)) return false;
            return true;
        };
        if (c == '-' && !tomar(false)) return false;
        if (c == '0') {
            if (!tomar(true)) return false;
        } else if (!cifras()) {
            return false;
        }
        if (c == '.' && (!tomar(false) || !cifras())) return false;
        if (c == 'e' || c == 'E') {
            if (!tomar(false)) return false;
            if ((c == '+' || c == '-') && !tomar(false)) return false;
            if (!cifras()) return false;
        }
        if (n == 0) return false;
        double d = 0;
        if (soloCifras && n <= 9) {
            int64_t x = 0;
            for (std::size_t i = 0; i < n; ++i) x = x * 10 + (texto[i] - '0');
            d = static_cast<double>(x);
        } else {
            const auto r = std::from_chars(texto, texto + n, d, std::chars_format::general);
            if (r.ec != std::errc() || r.ptr != texto + n) return false;
        }
        salida.esNumero = true;
        salida.entero = (d >= 0 && d <= 1e9 && std::floor(d) == d) ? static_cast<int64_t>(d) : -1;
        return true;
    }

    // A text after its opening quote: escapes and UTF-8 checked, its first
    // characters kept.
    bool Texto(Escalar& salida)
    {
        salida.esTexto = true;
        const auto guardar = [&](char32_t u) {
            if (u > 0xFFFF) {
                GuardarUnidad(salida, static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
                GuardarUnidad(salida, static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
            } else {
                GuardarUnidad(salida, static_cast<char16_t>(u));
            }
        };
        for (;;) {
            const int c = f_.Mirar();
            if (c < 0) return false;
            f_.Avanzar();
            if (c == '"') return true;
            if (c == '\\') {
                const int e = f_.Mirar();
                if (e < 0) return false;
                f_.Avanzar();
                switch (e) {
                case 'b': guardar(0x8); break;
                case 'f': guardar(0xC); break;
                case 'n': guardar(0xA); break;
                case 'r': guardar(0xD); break;
                case 't': guardar(0x9); break;
                case 'u': {
                    char32_t u = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int h = f_.Mirar();
                        int valor;
                        if (h >= '0' && h <= '9') valor = h - '0';
                        else if (h >= 'a' && h <= 'f') valor = h - 'a' + 10;
                        else if (h >= 'A' && h <= 'F') valor = h - 'A' + 10;
                        else return false;
                        f_.Avanzar();
                        u = (u << 4) | static_cast<char32_t>(valor);
                    }
                    guardar(u);
                    break;
                }
                // Any other escaped byte stands for itself, as JSON readers take it.
                default: guardar(static_cast<char32_t>(e)); break;
                }
                continue;
            }
            if (c < 0x80) {
                guardar(static_cast<char32_t>(c));
                continue;
            }
            // UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
            int siguen;
            char32_t u;
            int minimo = 0x80, maximo = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                siguen = 1;
                u = static_cast<char32_t>(c & 0x1F);
            } else if (c >= 0xE0 && c <= 0xEF) {
                siguen = 2;
                u = static_cast<char32_t>(c & 0x0F);
                if (c == 0xE0) minimo = 0xA0;
                if (c == 0xED) maximo = 0x9F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                siguen = 3;
                u = static_cast<char32_t>(c & 0x07);
                if (c == 0xF0) minimo = 0x90;
                if (c == 0xF4) maximo = 0x8F;
            } else {
                return false;
            }
            for (int i = 0; i < siguen; ++i) {
                const int b = f_.Mirar();
                if (b < minimo || b > maximo) return false;
                f_.Avanzar();
                u = (u << 6) | static_cast<char32_t>(b & 0x3F);
                minimo = 0x80;
                maximo = 0xBF;
            }
            guardar(u);
        }
    }

    static void GuardarUnidad(Escalar& salida, char16_t u)
    {
        if (salida.largo < LARGO_TEXTO) salida.texto[salida.largo] = u;
        salida.largo = std::min(salida.largo + 1, LARGO_TEXTO + 1);
    }

    FuenteASD& f_;
    const int K_;
    std::array<char, LARGO_NUMERO> numero_; // the number being read
};

QString DemasiadoGrandeASD(const TraductorMensajes& traducir)
{
    return TextoTraducido(traducir, "El fichero es demasiado grande para un fichero ASD(json)", "FPRINCIPAL1289");
}

// "El fichero no es un fichero ASD(json)", and why when the reader stopped
// at one of the format's limits: the key it does not have (as much of it as
// was kept, control characters as '?'), the nesting, the number's length.
QString NoEsFicheroASD(const LectorASD& d, const TraductorMensajes& traducir)
{
    const auto tx = [&](const char* defecto, const char* clave) { return TextoTraducido(traducir, defecto, clave); };
    QString m = tx("El fichero no es un fichero ASD(json)", "FPRINCIPAL1240");
    switch (d.motivo) {
    case LectorASD::Motivo::Ninguno: break;
    case LectorASD::Motivo::ClaveAjena: {
        const Escalar& c = d.claveAjena;
        QString clave = QString::fromUtf16(c.texto.data(), static_cast<qsizetype>(std::min(c.largo, LARGO_TEXTO)));
        if (!clave.isEmpty() && clave.back().isHighSurrogate()) clave.chop(1);
        for (QChar& q : clave)
            if (q.category() == QChar::Other_Control) q = u'?';
        if (c.largo > LARGO_TEXTO) clave += u'…';
        m += tx(": tiene la clave '", "FPRINCIPAL1241") + clave + tx("', que no es del formato", "FPRINCIPAL1242");
        break;
    }
    case LectorASD::Motivo::Anidamiento:
        m += tx(": tiene listas u objetos anidados a más de ", "FPRINCIPAL1243") + QString::number(NIVEL_MAXIMO)
             + tx(" niveles", "FPRINCIPAL1244");
        break;
    case LectorASD::Motivo::NumeroLargo:
        m += tx(": tiene un número de más de ", "FPRINCIPAL1245") + QString::number(LARGO_NUMERO)
             + tx(" caracteres", "FPRINCIPAL1246");
        break;
    }
    return m;
}

ResultadoImportacion LeerASD(FuenteASD& fuente, const QString& fichero, MatrizApuestas& apuestas,
                             std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros, int K, int V,
                             int cargarReintegros, const TraductorMensajes& traducir)
{
    const auto error = [&](const QString& descripcion) { return ErrorImportacion(descripcion, traducir); };
    const auto tx = [&](const char* defecto, const char* clave) { return TextoTraducido(traducir, defecto, clave); };
    try {
        LectorASD d(fuente, K);
        const bool json = d.Leer();
        if (fuente.ErrorLectura()) return error(TextoNoSeLee(traducir, fichero));
        if (fuente.DemasiadoGrande()) return error(DemasiadoGrandeASD(traducir));
        if (!json || !d.formato.Es(FORMATO_ASD)) return error(NoEsFicheroASD(d, traducir));
        const auto entero = [](const Escalar& e) { return e.esNumero ? e.entero : int64_t{-1}; };
        if (entero(d.version) != VERSION_ASD) return error(tx("Versión del fichero ASD(json) no admitida", "FPRINCIPAL1290"));
        const int64_t kFichero = entero(d.k);
        if (kFichero < 0) return error(tx("El número de números por apuesta (K) del fichero no es válido", "FPRINCIPAL1291"));
        if (kFichero != K)
            return error(tx("El fichero tiene apuestas de K=%1 y ha elegido K=%2", "FPRINCIPAL1292")
                             .arg(QString::number(kFichero), QString::number(K)));
        const int64_t vFichero = entero(d.v);
        if (vFichero < K || vFichero > 90) return error(tx("El número mayor (V) del fichero no es válido", "FPRINCIPAL1293"));
        const int maximo = static_cast<int>(std::min<int64_t>(vFichero, V));

        if (!d.apuestasLista) return error(tx("El fichero no tiene la lista de apuestas", "FPRINCIPAL1294"));
        if (d.apuestas == 0) return error(tx("El fichero no tiene apuestas", "FPRINCIPAL1295"));
        if (d.apuestas > MAX_APUESTAS_ASD)
            return error(tx("El fichero tiene más de %1 apuestas", "FPRINCIPAL1296").arg(QString::number(MAX_APUESTAS_ASD)));
        const auto M = static_cast<int32_t>(d.apuestas);
        if (d.hayExtras && (!d.extrasLista || d.extras != d.apuestas))
            return error(tx("La lista de reintegros no tiene un reintegro por apuesta", "FPRINCIPAL1297"));
        const bool conReintegros = cargarReintegros == 1 && reintegros != nullptr;
        if (conReintegros && !d.hayExtras) return Fallo(FalloLectura::SinReintegros, 1, 0, K, V, traducir);

        const auto kept = static_cast<int32_t>(d.guardadas);
        const auto bet = [&](int32_t b) {
            const uint8_t* celda = d.celdas.data() + static_cast<std::size_t>(b - 1) * static_cast<std::size_t>(K);
            int anterior = 0;
            for (int c = 0; c < K; ++c) {
                const int x = celda[c];
                if (x == CELDA_NO_NUMERO) return Fallo(FalloLectura::NoEsNumero, b, 0, K, V, traducir);
                if (x < 1 || x > maximo) return Fallo(FalloLectura::FueraIntervalo, b, 0, K, maximo, traducir);
                if (x <= anterior) return Fallo(FalloLectura::NoAscendente, b, 0, K, V, traducir);
                anterior = x;
            }
            if (d.hayExtras && d.valoresExtras[static_cast<std::size_t>(b - 1)] > 9)
                return Fallo(FalloLectura::ReintegroFuera, b, 0, K, V, traducir);
            return ResultadoImportacion{};
        };
        for (int32_t b = 1; b <= kept; ++b) {
            ResultadoImportacion r = bet(b);
            if (!r.Correcto()) return r;
        }
        if (kept < M) {
            const auto campos = static_cast<int32_t>(std::min<int64_t>(d.camposFallo, INT32_MAX));
            return Fallo(d.falloApuesta, kept + 1, d.falloApuesta == FalloLectura::MenosCampos ? campos : 0, K, V,
                         traducir);
        }

        MatrizApuestas leidas(static_cast<std::size_t>(M), K);
        std::copy(d.celdas.begin(), d.celdas.end(), leidas.DatosFilas());
        std::vector<int32_t> contador(static_cast<std::size_t>(V) + 1, 0);
        for (const uint8_t x : d.celdas) ++contador[x];
        std::vector<uint8_t> leidosExtras;
        if (conReintegros) {
            leidosExtras.assign(static_cast<std::size_t>(M) + 1, 0);
            std::copy(d.valoresExtras.begin(), d.valoresExtras.end(), leidosExtras.begin() + 1);
        }
        apuestas = std::move(leidas);
        contadorNumeros = std::move(contador);
        if (conReintegros) *reintegros = std::move(leidosExtras);
        return {ResultadoImportacion::Tipo::Correcto, M, {}};
    } catch (const std::bad_alloc&) {
        return Fallo(FalloLectura::SinMemoria, 0, 0, K, V, traducir);
    }
}

} // namespace

ResultadoImportacion ImportarBytesASD(const QByteArray& bytes, MatrizApuestas& apuestas,
                                      std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros,
                                      int K, int V, int cargarReintegros, const TraductorMensajes& traducir)
{
    if (K < 2 || K > 12 || V < K || V > 90)
        return Fallo(FalloLectura::ArgumentosNoValidos, 0, 0, K, V, traducir);
    if (bytes.size() > MAX_BYTES_ASD) return ErrorImportacion(DemasiadoGrandeASD(traducir), traducir);
    FuenteASD fuente{QByteArrayView(bytes)};
    return LeerASD(fuente, {}, apuestas, contadorNumeros, reintegros, K, V, cargarReintegros, traducir);
}

ResultadoImportacion ImportarFicheroASD(const QString& fichero, MatrizApuestas& apuestas,
                                        std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros,
                                        int K, int V, int cargarReintegros, const TraductorMensajes& traducir)
{
    QFile f(fichero);
    if (fichero.isEmpty() || !f.open(QIODevice::ReadOnly))
        return ErrorImportacion(TextoNoSeAbre(traducir, fichero), traducir);
    if (f.size() > MAX_BYTES_ASD) return ErrorImportacion(DemasiadoGrandeASD(traducir), traducir);
    if (K < 2 || K > 12 || V < K || V > 90)
        return Fallo(FalloLectura::ArgumentosNoValidos, 0, 0, K, V, traducir);
    FuenteASD fuente(f);
    return LeerASD(fuente, fichero, apuestas, contadorNumeros, reintegros, K, V, cargarReintegros, traducir);
}

} // namespace zephalin
