#include "tools/CoeficienteRentabilidad.h"

#include <algorithm>
#include <numeric>

namespace zephalin {

namespace {

using u128 = unsigned __int128;

// 192 bits, least significant word first: room for 100 times six factors
// below 2^30 each.
struct Ancho {
    uint64_t w[3] = {0, 0, 0};

    void Multiplicar(uint64_t f)
    {
        u128 acarreo = 0;
        for (uint64_t& x : w) {
            acarreo += static_cast<u128>(x) * f;
            x = static_cast<uint64_t>(acarreo);
            acarreo >>= 64;
        }
    }
    bool MenorQue(const Ancho& o) const
    {
        for (int i = 2; i >= 0; --i)
            if (w[i] != o.w[i])
                return w[i] < o.w[i];
        return false;
    }
    void Restar(const Ancho& o)
    {
        uint64_t prestamo = 0;
        for (int i = 0; i < 3; ++i) {
            const uint64_t a = w[i], b = o.w[i];
            w[i] = a - b - prestamo;
            prestamo = (a < b || (a == b && prestamo)) ? 1 : 0;
        }
    }
    void Doblar(uint64_t bit)
    {
        w[2] = (w[2] << 1) | (w[1] >> 63);
        w[1] = (w[1] << 1) | (w[0] >> 63);
        w[0] = (w[0] << 1) | bit;
    }
};

// num / den rounded half up; only for products past 128 bits, which
// realistic shares never reach.
Centesimas DividirAncho(const Ancho& num, const Ancho& den)
{
    Ancho q, resto;
    if (den.w[1] == 0 && den.w[2] == 0) {
        // A divisor of one word: three steps of 128 by 64 bits, each
        // quotient a word as the remainder before it is below the divisor.
        const uint64_t d = den.w[0];
        u128 r = 0;
        for (int i = 2; i >= 0; --i) {
            const u128 x = (r << 64) | num.w[i];
            q.w[i] = static_cast<uint64_t>(x / d);
            r = x - static_cast<u128>(q.w[i]) * d;
        }
        resto.w[0] = static_cast<uint64_t>(r);
    } else {
        // Schoolbook binary division.
        for (int bit = 191; bit >= 0; --bit) {
            resto.Doblar(num.w[bit / 64] >> (bit % 64) & 1);
            q.Doblar(0);
            if (!resto.MenorQue(den)) {
                resto.Restar(den);
                q.w[0] |= 1;
            }
        }
    }
    // Half up: the remainder is at least half of the divisor.
    Ancho falta = den;
    falta.Restar(resto);
    if (!resto.MenorQue(falta)) // q + 1 stays within 192 bits: q is below 2^187
        for (int i = 0; i < 3 && ++q.w[i] == 0; ++i) {
        }
    Centesimas c;
    c.palabras = {q.w[2], q.w[1], q.w[0]};
    return c;
}

// Sorts the keys highest first, appends one entry per distinct key with its
// number of bets, and leaves in `claves` the distinct keys in the entries'
// order.
template <class Clave>
void Contar(std::vector<Clave>& claves, std::vector<EntradaCoeficiente>& entradas)
{
    std::sort(claves.begin(), claves.end(), std::greater<>());
    std::size_t distintas = 0;
    for (std::size_t i = 0; i < claves.size();) {
        std::size_t j = i;
        while (j < claves.size() && claves[j] == claves[i])
            ++j;
        entradas.push_back({Centesimas(claves[i]), static_cast<int32_t>(j - i)});
        claves[distintas++] = claves[i];
        i = j;
    }
    claves.resize(distintas);
    claves.shrink_to_fit();
}

template <class Clave>
uint32_t Entrada(const std::vector<Clave>& distintas, const Clave& clave)
{
    return static_cast<uint32_t>(std::lower_bound(distintas.begin(), distintas.end(), clave, std::greater<>()) - distintas.begin());
}

} // namespace

std::string CifrasCentesimas(const Centesimas& c)
{
    Ancho v;
    v.w[0] = c.palabras[2];
    v.w[1] = c.palabras[1];
    v.w[2] = c.palabras[0];
    std::string cifras;
    do {
        // Divide by 10 word by word, from the top.
        u128 resto = 0;
        for (int i = 2; i >= 0; --i) {
            const u128 x = (resto << 64) | v.w[i];
            v.w[i] = static_cast<uint64_t>(x / 10);
            resto = x % 10;
        }
        cifras.push_back(static_cast<char>('0' + static_cast<int>(resto)));
    } while (v.w[0] != 0 || v.w[1] != 0 || v.w[2] != 0);
    std::reverse(cifras.begin(), cifras.end());
    return cifras;
}

RazonesCoeficiente PrepararRazones(const Diezmilesimas* reales, const Diezmilesimas* apostados)
{
    RazonesCoeficiente r;
    for (int n = 1; n <= 49; ++n) {
        const auto a = static_cast<uint64_t>(reales[n]), b = static_cast<uint64_t>(apostados[n]);
        const uint64_t g = std::gcd(a, b); // b > 0, so g > 0
        r.real[static_cast<std::size_t>(n)] = a / g;
        r.apostado[static_cast<std::size_t>(n)] = b / g;
    }
    return r;
}

Centesimas CoeficienteApuesta(const uint8_t* numeros, const RazonesCoeficiente& razones)
{
    u128 num = 100, den = 1;
    bool cabe = true;
    for (int p = 0; p < 6; ++p) {
        cabe = cabe && !__builtin_mul_overflow(num, razones.real[numeros[p]], &num) &&
               !__builtin_mul_overflow(den, razones.apostado[numeros[p]], &den);
    }
    if (cabe) {
        const u128 q = num / den, resto = num - q * den;
        const u128 c = q + (resto >= den - resto ? 1 : 0);
        Centesimas r;
        r.palabras = {0, static_cast<uint64_t>(c >> 64), static_cast<uint64_t>(c)};
        return r;
    }
    Ancho n, d;
    n.w[0] = 100;
    d.w[0] = 1;
    for (int p = 0; p < 6; ++p) {
        n.Multiplicar(razones.real[numeros[p]]);
        d.Multiplicar(razones.apostado[numeros[p]]);
    }
    return DividirAncho(n, d);
}

ResultadoCoeficientes CalcularCoeficientes(const uint8_t* filas, std::size_t n, const Diezmilesimas* reales,
                                           const Diezmilesimas* apostados, Anfitrion* anfitrion)
{
    ResultadoCoeficientes r;
    const RazonesCoeficiente razones = PrepararRazones(reales, apostados);
    const auto total = static_cast<long long>(2 * n);
    const auto ceder = [&](std::size_t hecho) {
        if (anfitrion == nullptr)
            return false;
        anfitrion->Avance(static_cast<long long>(hecho), total);
        return anfitrion->Ceder();
    };
    const auto parar = [&r] {
        r = {};
        r.detenido = true;
        return r;
    };
    // Nearly always every coefficient fits one word: then they are counted
    // by sorting a copy, and each bet finds its entry by its own key. The
    // first that does not fit moves the keys to three words; sorted, those
    // are not kept twice, and a bet's entry is found by working its
    // coefficient out again.
    r.entradaDeApuesta.resize(n);
    std::vector<uint64_t> estrechas(n);
    std::size_t i = 0;
    for (; i < n; ++i) {
        const Centesimas c = CoeficienteApuesta(filas + 6 * i, razones);
        if (c.palabras[0] != 0 || c.palabras[1] != 0)
            break;
        estrechas[i] = c.palabras[2];
        if ((i + 1) % APUESTAS_ENTRE_CESIONES_CR == 0 && ceder(i + 1))
            return parar();
    }
    if (i == n) {
        std::vector<uint64_t> distintas(estrechas);
        Contar(distintas, r.entradas);
        for (std::size_t k = 0; k < n; ++k) {
            r.entradaDeApuesta[k] = Entrada(distintas, estrechas[k]);
            if ((k + 1) % APUESTAS_ENTRE_CESIONES_CR == 0 && ceder(n + k + 1))
                return parar();
        }
        return r;
    }
    std::vector<Centesimas> anchas(n);
    std::copy(estrechas.begin(), estrechas.begin() + static_cast<std::ptrdiff_t>(i), anchas.begin());
    estrechas = {};
    for (; i < n; ++i) {
        anchas[i] = CoeficienteApuesta(filas + 6 * i, razones);
        if ((i + 1) % APUESTAS_ENTRE_CESIONES_CR == 0 && ceder(i + 1))
            return parar();
    }
    Contar(anchas, r.entradas);
    for (std::size_t k = 0; k < n; ++k) {
        r.entradaDeApuesta[k] = Entrada(anchas, CoeficienteApuesta(filas + 6 * k, razones));
        if ((k + 1) % APUESTAS_ENTRE_CESIONES_CR == 0 && ceder(n + k + 1))
            return parar();
    }
    return r;
}

} // namespace zephalin
