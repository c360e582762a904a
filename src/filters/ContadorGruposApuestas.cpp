/*
 * For a 6-number candidate, counts per group how many reference bets share a number of numbers
 * within that reference's hit range, without comparing against every reference. Each group with a
 * file gets its own lane, up to ten. Preparar turns each reference's range indicator f(c), where c
 * is the numbers in common, into weights on its subsets of up to three numbers. For c of 4 or more
 * it adds corrections filed per 4-subset, so a count is the sum of the weights of the candidate's
 * own subsets. Sumar caches in an Estado the part that depends on the first five numbers, and
 * Contar and Rechaza read its lane totals. All of it reads what Preparar built, so Preparar runs
 * first.
 */
#include "filters/ContadorGruposApuestas.h"

#include <algorithm>
#include <bit>

namespace zephalin {

namespace {

// colex[k][v] = C(v - 1, k): the colex rank of a1 < a2 < ... < ak (numbers
// from 1) is colex[1][a1] + colex[2][a2] + ... + colex[k][ak].
struct TablaColex {
    // c[k][v] for k 1..4 and v 1..63; row 0 and column 0 stay 0. Example: the pair 3 < 5 ranks
    // c[1][3] + c[2][5] = 2 + 6 = 8, the ninth pair in colex order.
    int32_t c[5][64] = {};
    constexpr TablaColex()
    {
        for (int v = 1; v < 64; ++v) {
            const int64_t n = v - 1;
            c[1][v] = static_cast<int32_t>(n);
            c[2][v] = static_cast<int32_t>(n * (n - 1) / 2);
            c[3][v] = static_cast<int32_t>(n * (n - 1) * (n - 2) / 6);
            c[4][v] = static_cast<int32_t>(n * (n - 1) * (n - 2) * (n - 3) / 24);
        }
    }
};
constexpr TablaColex COLEX;

constexpr int BINOMIAL[7][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1},
                                {1, 4, 6, 4}, {1, 5, 10, 10}, {1, 6, 15, 20}};

constexpr int RANGOS_PAR = 1176;       // C(49, 2)
constexpr int RANGOS_TRIO = 18424;     // C(49, 3)
// A 4-subset key is the trio rank of its three smallest numbers times 50, plus its largest, which
// is at most 49.
constexpr int RANGOS_CUARTETO = RANGOS_TRIO * 50; // (three smallest, largest)

// Lane sums are uint16_t and wrap modulo 65536. Negative weights stored as their wrapped value
// therefore give the exact total whenever a lane's true count is below 65536.
template <typename V> inline void Acumular(V& destino, const V& origen)
{
    for (std::size_t l = 0; l < destino.size(); ++l)
        destino[l] = static_cast<uint16_t>(destino[l] + origen[l]);
}

} // namespace

void ContadorGruposApuestas::Preparar(const AjustesFiltros& ajustes)
{
    grupos_ = 0;
    w0_ = {};
    w1_.assign(50, Vector{});
    w2_.assign(RANGOS_PAR, Vector{});
    w3_.assign(RANGOS_TRIO, Vector{});
    correcciones_.clear();
    irregulares_.clear();
    std::vector<std::pair<int32_t, Correccion>> porCuarteto;

    // Groups without a file are skipped, so lanes are numbered consecutively in the order of the
    // groups that have one.
    for (int i = 1; i <= 10; ++i) {
        if (ajustes.FicheroGrupoApuestas[i].empty())
            continue;
        const int carril = grupos_++;
        minimo_[carril] = ajustes.AciertosMinimoGrupo[i];
        maximo_[carril] = ajustes.AciertosMaximoGrupo[i];
        // Negative counts give no references, and larger ones are capped at MAX_APUESTAS_GRUPO.
        const int referencias = std::clamp<int32_t>(ajustes.NumApuestasGrupo[i], 0, MAX_APUESTAS_GRUPO);
        for (int k = 1; k <= referencias; ++k) {
            const int bajo = ajustes.AciertosMinimoApuesta(i, k);
            const int alto = ajustes.AciertosMaximoApuesta(i, k);
            std::array<uint8_t, 6> crudos{};
            uint8_t validos[6];
            int v = 0;
            // Numbers outside 1..49 are left out of the weights, so such a reference is counted on
            // fewer numbers.
            for (int p = 1; p <= 6; ++p) {
                crudos[p - 1] = ajustes.ApuestasGrupo(i, k, p);
                if (crudos[p - 1] >= 1 && crudos[p - 1] <= 49)
                    validos[v++] = crudos[p - 1];
            }
            std::sort(validos, validos + v);
            // A repeated number would break the subset counting. Such references are kept whole
            // and compared directly in Sumar.
            if (std::adjacent_find(validos, validos + v) != validos + v) {
                irregulares_.push_back({crudos, static_cast<uint8_t>(bajo), static_cast<uint8_t>(alto),
                                        static_cast<uint8_t>(carril)});
                continue;
            }
            int f[7];
            for (int c = 0; c <= 6; ++c)
                f[c] = (bajo <= c && c <= alto) ? 1 : 0;
            // Forward differences of f at 0: its coordinates in the binomial basis.
            int w[4];
            // Example with range 2..6: f = 0,0,1,1,1,1,1 gives w = 0, 0, 1, -2, and w2·C(3,2) +
            // w3·C(3,3) = 3 - 2 = 1 = f(3).
            for (int s = 0; s <= 3; ++s) {
                w[s] = 0;
                for (int j = 0; j <= s; ++j)
                    w[s] += (((s - j) & 1) ? -1 : 1) * BINOMIAL[s][j] * f[j];
            }
            const auto u = [](int valor) { return static_cast<uint16_t>(valor); };
            w0_[carril] = static_cast<uint16_t>(w0_[carril] + u(w[0]));
            // Each subset of one to three of the reference's numbers receives the weight of its
            // size. A candidate sharing c numbers thus collects w0 + w1·C(c,1) + w2·C(c,2) +
            // w3·C(c,3).
            for (int a = 0; a < v; ++a) {
                auto& celda1 = w1_[validos[a]][carril];
                celda1 = static_cast<uint16_t>(celda1 + u(w[1]));
                for (int b = a + 1; b < v; ++b) {
                    const int r2 = COLEX.c[1][validos[a]] + COLEX.c[2][validos[b]];
                    w2_[r2][carril] = static_cast<uint16_t>(w2_[r2][carril] + u(w[2]));
                    for (int c = b + 1; c < v; ++c) {
                        const int r3 = r2 + COLEX.c[3][validos[c]];
                        w3_[r3][carril] = static_cast<uint16_t>(w3_[r3][carril] + u(w[3]));
                    }
                }
            }
            // The cubic matches f exactly at 0..3, so a reference with fewer than four valid
            // numbers needs nothing more.
            if (v < 4)
                continue;
            Correccion correccion{};
            correccion.carril = static_cast<uint8_t>(carril);
            bool necesaria = false;
            for (int c = 4; c <= v; ++c) {
                int cubica = 0;
                for (int s = 0; s <= 3; ++s)
                    cubica += w[s] * BINOMIAL[c][s];
                // In the example above, c = 4 gives 1 - (6 - 8) = 3.
                correccion.valor[c] = static_cast<int16_t>(f[c] - cubica);
                necesaria = necesaria || correccion.valor[c] != 0;
            }
            // A range such as 0..6 has f constant at 1, so w = 1,0,0,0 and every correction is 0.
            if (!necesaria)
                continue;
            for (int a = 0; a < v; ++a)
                correccion.mascara |= uint64_t{1} << validos[a];
            // Each correction is filed under all C(v, 4) of the reference's 4-subsets, since a
            // candidate may meet it through any of them.
            for (int a = 0; a < v; ++a)
                for (int b = a + 1; b < v; ++b)
                    for (int c = b + 1; c < v; ++c)
                        for (int d = c + 1; d < v; ++d)
                            porCuarteto.push_back({(COLEX.c[1][validos[a]] + COLEX.c[2][validos[b]] +
                                                    COLEX.c[3][validos[c]]) * 50 + validos[d],
                                                   correccion});
        }
    }

    // Counting sort of the corrections by 4-subset.
    inicioCuarteto_.assign(RANGOS_CUARTETO + 1, 0);
    // inicioCuarteto_ becomes offsets: the corrections of key r occupy correcciones_ from
    // inicioCuarteto_[r] up to, not including, inicioCuarteto_[r + 1].
    for (const auto& [rango, correccion] : porCuarteto)
        ++inicioCuarteto_[rango + 1];
    for (int r = 0; r < RANGOS_CUARTETO; ++r)
        inicioCuarteto_[r + 1] += inicioCuarteto_[r];
    correcciones_.resize(porCuarteto.size());
    std::vector<int32_t> siguiente(inicioCuarteto_.begin(), inicioCuarteto_.end() - 1);
    for (const auto& [rango, correccion] : porCuarteto)
        correcciones_[siguiente[rango]++] = correccion;
    // Per 4-subset, the corrections for four in common of every reference
    // that holds it, summed per group.
    cuartetos_.assign(correcciones_.empty() ? 0 : RANGOS_CUARTETO, Vector{});
    // cuartetos_ holds only valor[4]; a reference sharing more than four numbers is repaired
    // through the prefix list.
    for (int32_t r = 0; r < RANGOS_CUARTETO && !correcciones_.empty(); ++r)
        for (int32_t e = inicioCuarteto_[r]; e < inicioCuarteto_[r + 1]; ++e) {
            uint16_t& celda = cuartetos_[r][correcciones_[e].carril];
            celda = static_cast<uint16_t>(celda + static_cast<uint16_t>(correcciones_[e].valor[4]));
        }
}

// What the first five numbers give alone: the weights of their subsets, and
// the references that share 4 or more numbers with them (each found once,
// under the first 4-subset of what it shares).
void ContadorGruposApuestas::PrepararPrefijo(uint64_t prefijo, const uint8_t* x, Estado& estado) const
{
    estado.prefijo = prefijo;
    Vector& base = estado.base;
    base = w0_;
    for (int c = 0; c < 5; ++c) {
        Acumular(base, w1_[x[c]]);
        for (int b = 0; b < c; ++b) {
            Acumular(base, w2_[COLEX.c[1][x[b]] + COLEX.c[2][x[c]]]);
            for (int a = 0; a < b; ++a)
                Acumular(base, w3_[COLEX.c[1][x[a]] + COLEX.c[2][x[b]] + COLEX.c[3][x[c]]]);
        }
    }
    estado.referencias.clear();
    if (correcciones_.empty())
        return;
    // Among the first five, only 4-subsets whose largest number is x[3] or x[4] exist.
    for (int d = 3; d < 5; ++d) {
        const uint64_t debajo = (uint64_t{2} << x[d]) - 1;
        for (int c = 2; c < d; ++c)
            for (int b = 1; b < c; ++b)
                for (int a = 0; a < b; ++a) {
                    const int32_t clave = (COLEX.c[1][x[a]] + COLEX.c[2][x[b]] + COLEX.c[3][x[c]]) * 50 + x[d];
                    const uint64_t cuarteto = (uint64_t{1} << x[a]) | (uint64_t{1} << x[b]) |
                                              (uint64_t{1} << x[c]) | (uint64_t{1} << x[d]);
                    for (int32_t e = inicioCuarteto_[clave]; e < inicioCuarteto_[clave + 1]; ++e) {
                        const Correccion& cor = correcciones_[e];
                        const uint64_t comunes = prefijo & cor.mascara;
                        // Skips a reference that shares a number up to x[d] outside this quartet.
                        // Each reference is therefore taken only under the four smallest numbers
                        // it shares with the prefix.
                        if ((comunes & ~cuarteto & debajo) != 0)
                            continue;
                        // With the last number it is also summed, for four in
                        // common, once per 3-subset of the shared prefix numbers
                        // (C(c5, 3) of them); that is taken back here.
                        const int c5 = std::popcount(comunes);
                        // With four shared prefix numbers, con = valor[5] - 4·valor[4]. The four
                        // quartets with the last number add 4·valor[4] back, for valor[5] in all.
                        const int con = (c5 < 6 ? cor.valor[c5 + 1] : 0) - BINOMIAL[c5][3] * cor.valor[4];
                        estado.referencias.push_back(
                            {cor.mascara, cor.valor[c5], static_cast<int16_t>(static_cast<uint16_t>(con)), cor.carril});
                    }
                }
    }
}

// Needs x to hold the candidate's six numbers in ascending order, matching mascara. The ranks come
// from sorted references and agree only with a sorted x.
ContadorGruposApuestas::Vector ContadorGruposApuestas::Sumar(uint64_t mascara, const uint8_t* x, Estado& estado) const
{
    const uint8_t ultimo = x[5];
    const uint64_t prefijo = mascara & ~(uint64_t{1} << ultimo);
    // The cached part is rebuilt only when the first five numbers change. Callers that vary only
    // x[5] with the same Estado reuse it.
    if (estado.prefijo != prefijo)
        PrepararPrefijo(prefijo, x, estado);
    Vector suma = estado.base;
    // Subsets of at most three numbers that hold the last one.
    Acumular(suma, w1_[ultimo]);
    const int32_t r2 = COLEX.c[2][ultimo], r3 = COLEX.c[3][ultimo];
    for (int b = 0; b < 5; ++b) {
        Acumular(suma, w2_[COLEX.c[1][x[b]] + r2]);
        for (int a = 0; a < b; ++a)
            Acumular(suma, w3_[COLEX.c[1][x[a]] + COLEX.c[2][x[b]] + r3]);
    }
    // References sharing four or five prefix numbers add sin when they lack the last number and
    // con when they hold it.
    for (const ReferenciaPrefijo& ref : estado.referencias)
        suma[ref.carril] = static_cast<uint16_t>(suma[ref.carril] + (((ref.mascara >> ultimo) & 1) ? ref.con : ref.sin));
    if (!correcciones_.empty()) {
        // References that hold the last number and three of the first five:
        // four in common when they share no other of the five, and the others
        // were taken back from their own entries above.
        for (int c = 2; c < 5; ++c)
            for (int b = 1; b < c; ++b)
                for (int a = 0; a < b; ++a)
                    Acumular(suma, cuartetos_[(COLEX.c[1][x[a]] + COLEX.c[2][x[b]] + COLEX.c[3][x[c]]) * 50 + ultimo]);
    }
    for (const Irregular& ref : irregulares_) {
        int comunes = 0;
        // All six stored numbers are tested, so a repeated number counts once for each time it
        // appears.
        for (uint8_t n : ref.numeros)
            comunes += (n <= 63 && ((mascara >> n) & 1)) ? 1 : 0;
        if (ref.minimo <= comunes && comunes <= ref.maximo)
            suma[ref.carril] = static_cast<uint16_t>(suma[ref.carril] + 1);
    }
    return suma;
}

void ContadorGruposApuestas::Contar(uint64_t mascara, const uint8_t* x, int32_t* aciertos) const
{
    // A fresh Estado on each call, so nothing is cached between calls.
    Estado estado;
    const Vector suma = Sumar(mascara, x, estado);
    for (int g = 0; g < grupos_; ++g)
        aciertos[g] = suma[g];
}

// Rejects as soon as one lane falls outside its group's minimum..maximum; with no lanes nothing is
// rejected.
bool ContadorGruposApuestas::Rechaza(uint64_t mascara, const uint8_t* x, Estado& estado) const
{
    const Vector suma = Sumar(mascara, x, estado);
    for (int g = 0; g < grupos_; ++g) {
        const int32_t aciertos = suma[g];
        if (aciertos < minimo_[g] || aciertos > maximo_[g])
            return true;
    }
    return false;
}

} // namespace zephalin
