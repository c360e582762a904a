#include "filters/EvaluadorFiltros.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <string>

namespace zephalin {

namespace {

constexpr int32_t BASE = 13; // counts of a bet never pass 12
constexpr int32_t POTENCIA[6] = {1, 13, 169, 2197, 28561, 371293};

// Length of a count string and which of the digits 3, 4, 5, 6 it holds
// (bit 0 = "3" ... bit 3 = "6"): all that decides a figure.
struct Firma {
    int longitud = 0;
    int marcas = 0;
};

Firma FirmarCuentas(const int* cuentas, int n)
{
    Firma firma;
    for (int i = 0; i < n; ++i) {
        if (cuentas[i] <= 0)
            continue;
        const std::string texto = std::to_string(cuentas[i]);
        firma.longitud += static_cast<int>(texto.size());
        for (char c : texto)
            if (c >= '3' && c <= '6')
                firma.marcas |= 1 << (c - '3');
    }
    return firma;
}

constexpr int TRES = 1, CUATRO = 2, CINCO = 4, SEIS = 8;

// Decade and run figures; 0 = no figure.
int FiguraDecenasSeguidos(int longitud, int marcas, bool seguidos)
{
    switch (longitud) {
    case 1: return (marcas & SEIS) ? 1 : 0;
    case 2: return (marcas & CINCO) ? 2 : (marcas & CUATRO) ? 3 : 5;
    case 3: return (marcas & CUATRO) ? 4 : (marcas & TRES) ? 6 : 8;
    case 4: return (marcas & TRES) ? 7 : 9;
    case 5: return 10;
    case 6: return seguidos ? 11 : 0;
    default: return 0;
    }
}

int FiguraTerminaciones(int longitud, int marcas)
{
    switch (longitud) {
    case 2: return (marcas & CUATRO) ? 2 : (marcas & CINCO) ? 1 : 4;
    case 3: return (marcas & CUATRO) ? 3 : (marcas & TRES) ? 5 : 7;
    case 4: return (marcas & TRES) ? 6 : 8;
    case 5: return 9;
    case 6: return 10;
    default: return 0;
    }
}

// Calls f(cuentas) for every tuple of n counts whose total is at most maximo.
template <typename F> void RecorrerCuentas(int n, int maximo, F&& f)
{
    int cuentas[6] = {};
    auto paso = [&](auto& self, int i, int resto) -> void {
        if (i == n) {
            f(cuentas);
            return;
        }
        for (int c = 0; c <= resto; ++c) {
            cuentas[i] = c;
            self(self, i + 1, resto - c);
        }
        cuentas[i] = 0;
    };
    paso(paso, 0, maximo);
}

int32_t Clave(const int* cuentas, int n)
{
    int32_t clave = 0;
    for (int i = 0; i < n; ++i)
        clave += cuentas[i] * POTENCIA[i];
    return clave;
}

// A set of accepted counts is set when one of its elements 0..hasta is 1.
template <std::size_t N> bool Marcado(const std::array<uint8_t, N>& conjunto, int desde, int hasta)
{
    for (int i = desde; i <= hasta && i < static_cast<int>(N); ++i)
        if (conjunto[i] == 1)
            return true;
    return false;
}

bool Encendido(int32_t minimo, int32_t maximo) { return minimo != 0 || maximo != 0; }

// States of the matching of conditions to subgroups: subsets of 6 subgroups.
// SIN_SUBGRUPO[F] = the states (bit s) that do not use subgroup F.
struct TablaSin {
    uint64_t sin[6] = {};
    constexpr TablaSin()
    {
        for (int f = 0; f < 6; ++f)
            for (int s = 0; s < 64; ++s)
                if (!((s >> f) & 1))
                    sin[f] |= uint64_t{1} << s;
    }
};
constexpr TablaSin SIN_SUBGRUPO;

inline void Ordenar2(int32_t& a, int32_t& b)
{
    const int32_t menor = std::min(a, b);
    b = std::max(a, b);
    a = menor;
}

} // namespace

EvaluadorFiltros::EvaluadorFiltros(const AjustesFiltros& aj, int K, std::span<const uint8_t> numerosBase) : K_(K)
{
    for (std::size_t p = 1; p < numerosBase.size() && p < 256; ++p)
        numeroDePosicion_[p] = numerosBase[p];

    for (int n = 1; n < 256; ++n) {
        Incremento& inc = incremento_[n];
        inc.suma = n;
        inc.altos = n > 24 ? 1 : 0;
        inc.pares = n % 2 == 0 ? 1 : 0;
        if (n <= 49) {
            inc.decenas = POTENCIA[n < 10 ? 0 : n / 10];
            const int d = n % 10;
            (d <= 4 ? inc.digitosA : inc.digitosB) = POTENCIA[d % 5];
            inc.sumaDigitos = d;
            const int clase = (n - 1) % 9; // 0..8
            (clase <= 4 ? inc.homologosA : inc.homologosB) = POTENCIA[clase % 5];
        }
        if (n < 64)
            inc.mascara0 = uint64_t{1} << n;
        else if (n < 128)
            inc.mascara1 = uint64_t{1} << (n - 64);
    }

    const auto activo = [&](int i) { return aj.FiltroActivo[i] == 1; };
    const bool seisDe49 = K == 6;

    // 1 high and low
    {
        const bool altos = Marcado(aj.AciertosAltos, 0, K), bajos = Marcado(aj.AciertosBajos, 0, K);
        for (int a = 0; a <= K; ++a)
            rechazo1_[a] = (altos && aj.AciertosAltos[a] == 0) || (bajos && aj.AciertosBajos[K - a] == 0);
        if (activo(1) && (altos || bajos))
            activos_.push_back(1);
    }
    // 2 decades
    {
        const std::array<const Tabla<uint8_t, 13>*, 5> decenas = {&aj.Decena0109, &aj.Decena1019, &aj.Decena2029,
                                                                  &aj.Decena3039, &aj.Decena4049};
        bool marcada[5];
        bool alguna = false;
        for (int d = 0; d < 5; ++d)
            alguna |= marcada[d] = Marcado(*decenas[d], 0, K);
        bool figuras = false;
        for (int f = 1; f <= 10; ++f)
            figuras |= aj.FigurasDecenas[f] == 1;
        if (activo(2) && (alguna || figuras)) {
            activos_.push_back(2);
            rechazo2_.assign(POTENCIA[5], 0);
            RecorrerCuentas(5, K, [&](const int* c) {
                bool rechazo = false;
                if (figuras) {
                    const Firma firma = FirmarCuentas(c, 5);
                    const int figura = FiguraDecenasSeguidos(firma.longitud, firma.marcas, false);
                    rechazo = figura != 0 && aj.FigurasDecenas[figura] == 0;
                }
                for (int d = 0; d < 5 && !rechazo; ++d)
                    rechazo = marcada[d] && (*decenas[d])[c[d]] == 0;
                rechazo2_[Clave(c, 5)] = rechazo;
            });
        }
    }
    // 3 distances
    {
        const int16_t minimos[6] = {aj.Distancia12Minima, aj.Distancia23Minima, aj.Distancia34Minima,
                                    aj.Distancia45Minima, aj.Distancia56Minima, aj.Distancia16Minima};
        const int16_t maximos[6] = {aj.Distancia12Maxima, aj.Distancia23Maxima, aj.Distancia34Maxima,
                                    aj.Distancia45Maxima, aj.Distancia56Maxima, aj.Distancia16Maxima};
        for (int j = 0; j < 6; ++j) {
            const bool on = Encendido(minimos[j], maximos[j]);
            distanciaMin_[j] = on ? minimos[j] : INT_MIN;
            distanciaMax_[j] = on ? maximos[j] : INT_MAX;
        }
        sumaDistanciasMin_ = aj.SumaDistanciasMinima;
        sumaDistanciasMax_ = aj.SumaDistanciasMaxima;
        distanciasOrdenadas_ = aj.DistanciasOrdenadas == 1;
        if (activo(3) && seisDe49)
            activos_.push_back(3);
    }
    // 4 number groups
    {
        std::vector<int> enUso;
        for (int g = 1; g <= 210; ++g)
            for (int n = 1; n <= 90; ++n)
                if (aj.GruposNumeros[g][n] == 1) {
                    enUso.push_back(g);
                    break;
                }
        if (activo(4) && !enUso.empty()) {
            activos_.push_back(4);
            palabras4_ = static_cast<int>((enUso.size() + 63) / 64);
            gruposDeNumero4_.assign(256 * palabras4_, 0);
            rechazoBase4_.assign((K + 1) * palabras4_, 0);
            for (std::size_t b = 0; b < enUso.size(); ++b) {
                const int g = enUso[b];
                const uint64_t bit = uint64_t{1} << (b % 64);
                const std::size_t w = b / 64;
                for (int n = 1; n <= 90; ++n)
                    if (aj.GruposNumeros[g][n] == 1)
                        gruposDeNumero4_[n * palabras4_ + w] |= bit;
                for (int h = 0; h <= K; ++h)
                    if (aj.GruposAciertos[g][h] != 1)
                        rechazoBase4_[h * palabras4_ + w] |= bit;
            }
        }
    }
    // 5 related groups
    if (activo(5)) {
        for (int g = 1; g <= 60; ++g) {
            GrupoRelacionado grupo;
            for (int s = 1; s <= 6; ++s) {
                const auto& fila = aj.SubgruposNumeros[(g - 1) * 6 + s];
                if (std::any_of(fila.begin() + 1, fila.end(), [](uint8_t v) { return v != 0; }))
                    ++grupo.subgrupos;
            }
            if (grupo.subgrupos == 0)
                continue;
            for (int f = 0; f < grupo.subgrupos; ++f) {
                const auto& fila = aj.SubgruposNumeros[(g - 1) * 6 + f + 1];
                for (int n = 1; n <= 90; ++n)
                    if (fila[n] == 1)
                        (n < 64 ? grupo.miembros0[f] : grupo.miembros1[f]) |= uint64_t{1} << (n % 64);
            }
            for (int s = 1; s <= 6; ++s) {
                const auto& fila = aj.SubgruposAciertos[(g - 1) * 6 + s];
                bool condicion = false;
                uint16_t acepta = 0;
                for (int h = 0; h <= K; ++h) {
                    condicion |= fila[h] != 0;
                    if (fila[h] == 1)
                        acepta |= uint16_t(1u << h);
                }
                if (condicion)
                    grupo.condiciones.push_back(acepta);
            }
            relacionados_.push_back(grupo);
        }
        if (!relacionados_.empty())
            activos_.push_back(5);
    }
    // 6 even and odd
    {
        const bool marcado = Marcado(aj.ParesActivos, 0, K);
        for (int e = 0; e <= K; ++e)
            rechazo6_[e] = aj.ParesActivos[e] == 0;
        if (activo(6) && marcado)
            activos_.push_back(6);
    }
    // 7 runs
    {
        const bool numeros = Marcado(aj.NumerosSeguidos, 0, K);
        bool figuras = false;
        for (int f = 1; f <= 11; ++f)
            figuras |= aj.FigurasSeguidos[f] == 1;
        if (activo(7) && (numeros || figuras)) {
            activos_.push_back(7);
            for (int patron = 0; patron < (1 << (K - 1)); ++patron) {
                int rachas[12] = {};
                int cuantas = 0, larga = 0;
                rachas[0] = 1;
                for (int p = 0; p < K - 1; ++p) {
                    if ((patron >> p) & 1)
                        ++rachas[cuantas];
                    else
                        rachas[++cuantas] = 1;
                }
                ++cuantas;
                for (int r = 0; r < cuantas; ++r)
                    larga = std::max(larga, rachas[r]);
                bool rechazo = false;
                bool decidido = false;
                if (figuras) {
                    const Firma firma = FirmarCuentas(rachas, cuantas);
                    const int figura = FiguraDecenasSeguidos(firma.longitud, firma.marcas, true);
                    if (figura != 0 && aj.FigurasSeguidos[figura] == 0)
                        rechazo = decidido = true;
                }
                if (!decidido && numeros)
                    rechazo = aj.NumerosSeguidos[larga] != 1;
                rechazo7_[patron] = rechazo;
            }
        }
    }
    // 8 sums
    {
        bool alguno = false;
        for (int i = 1; i <= 10; ++i)
            alguno |= Encendido(aj.SumaMinima[i], aj.SumaMaxima[i]);
        for (int s = 0; s < static_cast<int>(rechazo8_.size()); ++s) {
            bool dentro = false;
            for (int i = 1; i <= 10; ++i)
                dentro |= Encendido(aj.SumaMinima[i], aj.SumaMaxima[i]) && aj.SumaMinima[i] <= s && s <= aj.SumaMaxima[i];
            rechazo8_[s] = !dentro;
        }
        if (activo(8) && alguno)
            activos_.push_back(8);
    }
    // 9 endings: each half of the digits gives ok (bit 0), string length
    // (bits 1..5) and digit marks (bits 6..9); the figure needs both halves.
    {
        bool marcado[10];
        for (int d = 0; d < 10; ++d)
            marcado[d] = Marcado(aj.TerminadosEn[d], 0, K);
        bool figuras = false;
        for (int f = 1; f <= 10; ++f)
            figuras |= aj.FigurasTerminaciones[f] == 1;
        if (activo(9)) {
            activos_.push_back(9);
            for (int mitad = 0; mitad < 2; ++mitad) {
                auto& firmas = mitad == 0 ? firmaDigitosA_ : firmaDigitosB_;
                firmas.assign(POTENCIA[5], 0);
                RecorrerCuentas(5, K, [&](const int* c) {
                    bool bien = true;
                    for (int i = 0; i < 5; ++i) {
                        const int d = mitad * 5 + i;
                        if (marcado[d] && aj.TerminadosEn[d][c[i]] == 0)
                            bien = false;
                    }
                    const Firma firma = FirmarCuentas(c, 5);
                    firmas[Clave(c, 5)] = static_cast<uint16_t>((bien ? 1 : 0) | (firma.longitud << 1) | (firma.marcas << 6));
                });
            }
            for (int longitud = 0; longitud < 32; ++longitud)
                for (int marcas = 0; marcas < 16; ++marcas) {
                    const int figura = FiguraTerminaciones(longitud, marcas);
                    rechazoFiguraTerminaciones_[longitud * 16 + marcas] =
                        figuras && figura != 0 && aj.FigurasTerminaciones[figura] == 0;
                }
            sumaTerminacionesMin_ = aj.SumaTerminacionesMinima;
            sumaTerminacionesMax_ = aj.SumaTerminacionesMaxima;
        }
    }
    // 10 positions
    if (seisDe49) {
        bool alguna = false;
        for (int p = 1; p <= 6; ++p) {
            bool probada = false;
            for (int n = 1; n <= 49; ++n)
                probada |= aj.PosicionesNumeros[p][n] == 1;
            alguna |= probada;
            for (int n = 0; n < 256; ++n)
                if (!probada || (n >= 1 && n <= 49 && aj.PosicionesNumeros[p][n] == 1))
                    plazasValidas_[n] |= uint8_t(1u << (p - 1));
        }
        if (activo(10) && alguna)
            activos_.push_back(10);
    }
    // 11 homologous numbers
    if (seisDe49 && activo(11) && Marcado(aj.HomologosAcertados, 0, K)) {
        activos_.push_back(11);
        aceptaHomologosA_.assign(POTENCIA[5], 0);
        aceptaHomologosB_.assign(POTENCIA[4], 0);
        RecorrerCuentas(5, K, [&](const int* c) {
            bool acepta = false;
            for (int j = 0; j < 5; ++j)
                acepta |= aj.HomologosAcertados[c[j]] == 1;
            aceptaHomologosA_[Clave(c, 5)] = acepta;
        });
        RecorrerCuentas(4, K, [&](const int* c) {
            bool acepta = false;
            for (int j = 0; j < 4; ++j)
                acepta |= aj.HomologosAcertados[c[j]] == 1;
            aceptaHomologosB_[Clave(c, 4)] = acepta;
        });
    }
    // 12 bet groups
    if (seisDe49 && activo(12)) {
        gruposApuestas_.Preparar(aj);
        if (gruposApuestas_.HayGrupos())
            activos_.push_back(12);
    }
    // 13 valuations
    if (seisDe49 && activo(13)) {
        for (int g = 1; g <= 10; ++g) {
            std::array<std::pair<int32_t, int32_t>, 4> intervalos;
            bool enUso = false;
            for (int j = 1; j <= 4; ++j) {
                const bool on = Encendido(aj.ValoracionMinima[g][j], aj.ValoracionMaxima[g][j]);
                enUso |= on;
                intervalos[j - 1] = on ? std::pair<int32_t, int32_t>{aj.ValoracionMinima[g][j], aj.ValoracionMaxima[g][j]}
                                       : std::pair<int32_t, int32_t>{1, 0};
            }
            if (!enUso)
                continue;
            std::array<int32_t, 256> valores{};
            for (int n = 1; n <= 49; ++n)
                valores[n] = aj.Valoraciones[g][n];
            valoraciones_.push_back(valores);
            intervalosValoracion_.push_back(intervalos);
        }
        if (!valoraciones_.empty())
            activos_.push_back(13);
    }
    // 14 sums by trios
    if (seisDe49) {
        bool lado[2] = {false, false};
        for (int l = 0; l < 2; ++l) {
            const auto& minimos = l == 0 ? aj.SumaTrio1Minima : aj.SumaTrio2Minima;
            const auto& maximos = l == 0 ? aj.SumaTrio1Maxima : aj.SumaTrio2Maxima;
            auto& rechazo = l == 0 ? rechazoTrio1_ : rechazoTrio2_;
            for (int i = 1; i <= 5; ++i)
                lado[l] |= Encendido(minimos[i], maximos[i]);
            for (int s = 0; s < static_cast<int>(rechazo.size()); ++s) {
                bool dentro = false;
                for (int i = 1; i <= 5; ++i)
                    dentro |= Encendido(minimos[i], maximos[i]) && minimos[i] <= s && s <= maximos[i];
                rechazo[s] = lado[l] && !dentro;
            }
        }
        if (activo(14) && (lado[0] || lado[1]))
            activos_.push_back(14);
    }
    // 15 neighbours on the ticket: five columns by tens digit, ten rows by last digit.
    if (seisDe49 && activo(15) && Marcado(aj.ColindantesAcertados, 0, K)) {
        activos_.push_back(15);
        for (int a = 1; a <= 49; ++a)
            for (int b = 1; b <= 49; ++b)
                if (a != b && std::abs(a / 10 - b / 10) <= 1 && std::abs(a % 10 - b % 10) <= 1)
                    vecinos_[a] |= uint64_t{1} << b;
        for (int c = 0; c <= 6; ++c)
            rechazo15_[c] = aj.ColindantesAcertados[c] == 0;
    }
    // 16 groups between limits. A group can be hit more than 6 times only with
    // K above 6; no such count can be accepted.
    if (activo(16)) {
        activos_.push_back(16);
        std::vector<int> enUso;
        for (int g = 1; g <= 210; ++g)
            for (int n = 1; n <= 90; ++n)
                if (aj.LimitesNumeros[g][n] == 1) {
                    enUso.push_back(g);
                    break;
                }
        palabras16_ = std::max<int>(1, static_cast<int>((enUso.size() + 63) / 64));
        gruposDeNumero16_.assign(256 * palabras16_, 0);
        aceptaBase16_.assign((K + 1) * palabras16_, 0);
        for (std::size_t b = 0; b < enUso.size(); ++b) {
            const int g = enUso[b];
            const uint64_t bit = uint64_t{1} << (b % 64);
            const std::size_t w = b / 64;
            for (int n = 1; n <= 90; ++n)
                if (aj.LimitesNumeros[g][n] == 1)
                    gruposDeNumero16_[n * palabras16_ + w] |= bit;
            for (int h = 0; h <= K && h <= 6; ++h)
                if (aj.LimitesAciertos[g][h] == 1)
                    aceptaBase16_[h * palabras16_ + w] |= bit;
        }
        limitesMin_ = aj.AciertosMinimoLimites;
        limitesMax_ = aj.AciertosMaximoLimites;
    }
    std::sort(activos_.begin(), activos_.end());
}

EvaluadorFiltros::Estado EvaluadorFiltros::NuevoEstado() const
{
    Estado estado;
    const int niveles = (K_ + 1) * (K_ + 1);
    if (palabras4_ > 0) {
        estado.rechazoGrupos.assign(niveles * palabras4_, 0);
        std::copy(rechazoBase4_.begin(), rechazoBase4_.end(), estado.rechazoGrupos.begin());
    }
    if (palabras16_ > 0) {
        estado.aceptaLimites.assign(niveles * palabras16_, 0);
        std::copy(aceptaBase16_.begin(), aceptaBase16_.end(), estado.aceptaLimites.begin());
    }
    return estado;
}

// Depth d -> d + 1 with `numero`. For the group sets, level i of depth d is
// "the groups that would reject (accept) the bet if i more of their numbers
// came": a group holding the new number moves down one level.
void EvaluadorFiltros::Extender(Estado& estado, int d, uint8_t numero) const
{
    const Incremento& inc = incremento_[numero];
    const Estado::Acumulado& a = estado.acumulado[d];
    Estado::Acumulado& b = estado.acumulado[d + 1];
    b.suma = a.suma + inc.suma;
    b.altos = a.altos + inc.altos;
    b.pares = a.pares + inc.pares;
    b.decenas = a.decenas + inc.decenas;
    b.digitosA = a.digitosA + inc.digitosA;
    b.digitosB = a.digitosB + inc.digitosB;
    b.sumaDigitos = a.sumaDigitos + inc.sumaDigitos;
    b.homologosA = a.homologosA + inc.homologosA;
    b.homologosB = a.homologosB + inc.homologosB;
    b.mascara0 = a.mascara0 | inc.mascara0;
    b.mascara1 = a.mascara1 | inc.mascara1;
    estado.numeros[d] = numero;

    const auto bajar = [&](std::vector<uint64_t>& niveles, const std::vector<uint64_t>& deNumero, int palabras) {
        const uint64_t* m = &deNumero[numero * palabras];
        const uint64_t* desde = &niveles[d * (K_ + 1) * palabras];
        uint64_t* hacia = &niveles[(d + 1) * (K_ + 1) * palabras];
        for (int i = 0; i < K_ - d; ++i)
            for (int w = 0; w < palabras; ++w)
                hacia[i * palabras + w] = (desde[i * palabras + w] & ~m[w]) | (desde[(i + 1) * palabras + w] & m[w]);
    };
    if (palabras4_ > 0)
        bajar(estado.rechazoGrupos, gruposDeNumero4_, palabras4_);
    if (palabras16_ > 0)
        bajar(estado.aceptaLimites, gruposDeNumero16_, palabras16_);
}

int EvaluadorFiltros::Veredicto(const uint8_t* posiciones, Estado& estado) const
{
    int comun = 0;
    if (estado.valido)
        while (comun < K_ && posiciones[comun] == estado.anterior[comun])
            ++comun;
    for (int d = comun; d < K_; ++d) {
        estado.anterior[d] = posiciones[d];
        Extender(estado, d, numeroDePosicion_[posiciones[d]]);
    }
    estado.valido = true;
    const Estado::Acumulado& a = estado.acumulado[K_];
    for (int filtro : activos_)
        if (Rechaza(filtro, a, estado.numeros.data(), estado))
            return filtro;
    return 0;
}

bool EvaluadorFiltros::Rechaza(int filtro, const Estado::Acumulado& a, const uint8_t* x, const Estado& estado) const
{
    switch (filtro) {
    case 1:
        return rechazo1_[a.altos];
    case 2:
        return rechazo2_[a.decenas];
    case 3: {
        int32_t hueco[5];
        for (int j = 0; j < 5; ++j)
            hueco[j] = x[j + 1] - x[j];
        const int32_t tramo = x[5] - x[0];
        if (distanciasOrdenadas_) {
            Ordenar2(hueco[0], hueco[1]);
            Ordenar2(hueco[3], hueco[4]);
            Ordenar2(hueco[2], hueco[4]);
            Ordenar2(hueco[2], hueco[3]);
            Ordenar2(hueco[1], hueco[4]);
            Ordenar2(hueco[0], hueco[3]);
            Ordenar2(hueco[0], hueco[2]);
            Ordenar2(hueco[1], hueco[3]);
            Ordenar2(hueco[1], hueco[2]);
        }
        bool fuera = false;
        for (int j = 0; j < 5; ++j)
            fuera |= hueco[j] < distanciaMin_[j] || hueco[j] > distanciaMax_[j];
        fuera |= tramo < distanciaMin_[5] || tramo > distanciaMax_[5];
        fuera |= tramo < sumaDistanciasMin_ || tramo > sumaDistanciasMax_;
        return fuera;
    }
    case 4: {
        const uint64_t* r = &estado.rechazoGrupos[K_ * (K_ + 1) * palabras4_];
        uint64_t alguno = 0;
        for (int w = 0; w < palabras4_; ++w)
            alguno |= r[w];
        return alguno != 0;
    }
    case 5:
        for (const GrupoRelacionado& grupo : relacionados_) {
            if (grupo.condiciones.empty())
                return true;
            int aciertos[6];
            for (int f = 0; f < grupo.subgrupos; ++f)
                aciertos[f] = std::popcount(a.mascara0 & grupo.miembros0[f]) + std::popcount(a.mascara1 & grupo.miembros1[f]);
            uint64_t alcanzados = 1; // state {} (no subgroup used yet)
            for (uint16_t acepta : grupo.condiciones) {
                uint64_t siguientes = 0;
                for (int f = 0; f < grupo.subgrupos; ++f)
                    if ((acepta >> aciertos[f]) & 1)
                        siguientes |= (alcanzados & SIN_SUBGRUPO.sin[f]) << (1u << f);
                alcanzados = siguientes;
                if (alcanzados == 0)
                    return true;
            }
        }
        return false;
    case 6:
        return rechazo6_[a.pares];
    case 7: {
        int patron = 0;
        for (int p = 0; p + 1 < K_; ++p)
            patron |= (x[p + 1] == x[p] + 1 ? 1 : 0) << p;
        return rechazo7_[patron];
    }
    case 8:
        return rechazo8_[a.suma];
    case 9: {
        const uint16_t fa = firmaDigitosA_[a.digitosA], fb = firmaDigitosB_[a.digitosB];
        if (!(fa & fb & 1))
            return true;
        const int longitud = ((fa >> 1) & 31) + ((fb >> 1) & 31);
        const int marcas = ((fa | fb) >> 6) & 15;
        return rechazoFiguraTerminaciones_[longitud * 16 + marcas] || a.sumaDigitos < sumaTerminacionesMin_ ||
               a.sumaDigitos > sumaTerminacionesMax_;
    }
    case 10: {
        const unsigned todas = plazasValidas_[x[0]] & (plazasValidas_[x[1]] >> 1) & (plazasValidas_[x[2]] >> 2) &
                               (plazasValidas_[x[3]] >> 3) & (plazasValidas_[x[4]] >> 4) & (plazasValidas_[x[5]] >> 5);
        return (todas & 1) == 0;
    }
    case 11:
        return !(aceptaHomologosA_[a.homologosA] | aceptaHomologosB_[a.homologosB]);
    case 12:
        return gruposApuestas_.Rechaza(a.mascara0, x);
    case 13:
        for (std::size_t g = 0; g < valoraciones_.size(); ++g) {
            const auto& v = valoraciones_[g];
            const int32_t valor = v[x[0]] + v[x[1]] + v[x[2]] + v[x[3]] + v[x[4]] + v[x[5]];
            bool dentro = false;
            for (const auto& [minimo, maximo] : intervalosValoracion_[g])
                dentro |= minimo <= valor && valor <= maximo;
            if (!dentro)
                return true;
        }
        return false;
    case 14:
        return rechazoTrio1_[x[0] + x[1] + x[2]] || rechazoTrio2_[x[3] + x[4] + x[5]];
    case 15: {
        int tocan = 0;
        for (int p = 0; p < 6; ++p)
            tocan += (vecinos_[x[p]] & a.mascara0) != 0 ? 1 : 0;
        return rechazo15_[tocan];
    }
    case 16: {
        const uint64_t* acc = &estado.aceptaLimites[K_ * (K_ + 1) * palabras16_];
        int32_t contados = 0;
        for (int w = 0; w < palabras16_; ++w)
            contados += std::popcount(acc[w]);
        return contados < limitesMin_ || contados > limitesMax_;
    }
    default:
        return false;
    }
}

} // namespace zephalin
