// Reading a bet file of a million six-number bets (the bytes already in
// memory, as the importer holds them after one read of the file); the whole
// import of a file of ten million, and of one of blank lines then bets; and
// what the main window does after an import.
#include "core/LiberarMemoria.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "reduction/Independiente.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

static void BM_Importar_1M(benchmark::State& state)
{
    std::string texto;
    texto.reserve(20'000'000);
    for (int b = 0; b < 1'000'000; ++b) {
        const int base = b % 40;
        for (int i = 1; i <= 6; ++i) {
            const int x = base + i + (i > 3 ? 3 : 0);
            texto += static_cast<char>('0' + x / 10);
            texto += static_cast<char>('0' + x % 10);
            texto += i < 6 ? ' ' : '\r';
        }
        texto += '\n';
    }
    for (auto _ : state) {
        zephalin::ApuestasLeidas salida;
        const auto r = zephalin::LeerApuestas(texto, 6, 49, true, false, salida);
        if (r.apuestas != 1'000'000) state.SkipWithError("bets lost");
        benchmark::DoNotOptimize(salida.apuestas.DatosFilas());
    }
}
BENCHMARK(BM_Importar_1M)->Unit(benchmark::kMillisecond);

namespace {

// A file of `apuestas` bets, written once per run of the benchmarks and
// removed at its end; linea(b, bloque) adds the line of bet b.
class FicheroApuestas {
public:
    template <class Linea>
    FicheroApuestas(int64_t apuestas, Linea&& linea) : ruta_(dir_.filePath(QStringLiteral("apuestas.txt")))
    {
        QFile f(ruta_);
        if (!f.open(QIODevice::WriteOnly)) return;
        QByteArray bloque;
        for (int64_t b = 0; b < apuestas; ++b) {
            linea(b, bloque);
            if (bloque.size() > (1 << 20)) {
                f.write(bloque);
                bloque.clear();
            }
        }
        f.write(bloque);
    }
    const QString& Ruta() const { return ruta_; }

private:
    QTemporaryDir dir_;
    QString ruta_;
};

// Six-number bets with their extra.
void ApuestaConExtra(int64_t b, QByteArray& bloque)
{
    const int64_t x = 1 + b % 40;
    bloque += QByteArray::number(x) + ' ' + QByteArray::number(x + 1) + " 44 45 46 47 " + QByteArray::number(b % 10) + "\r\n";
}

// The six-number bets of 1..49 in order, all different (b must follow b - 1).
class ApuestasDistintas {
public:
    void operator()(int64_t, QByteArray& bloque)
    {
        for (std::size_t i = 0; i < 6; ++i) {
            bloque += static_cast<char>('0' + c_[i] / 10);
            bloque += static_cast<char>('0' + c_[i] % 10);
            bloque += i < 5 ? ' ' : '\r';
        }
        bloque += '\n';
        std::size_t i = 6;
        while (i > 0 && c_[i - 1] == 43 + static_cast<int>(i)) --i;
        if (i == 0) return;
        ++c_[i - 1];
        for (std::size_t j = i; j < 6; ++j) c_[j] = c_[j - 1] + 1;
    }

private:
    std::array<int, 6> c_{1, 2, 3, 4, 5, 6};
};

// The host of a window that never stops: every phase yields to it.
struct AnfitrionQuieto : zephalin::Anfitrion {
    bool Ceder() override { return false; }
};

// The file's bets and their extras (6/49) imported at each iteration, with
// a host that never stops, as the windows run it.
void ImportarConExtras(benchmark::State& state, const FicheroApuestas& fichero, int32_t apuestas)
{
    zephalin::MatrizApuestas m;
    std::vector<int32_t> cuentas;
    std::vector<uint8_t> extras;
    AnfitrionQuieto host;
    for (auto _ : state) {
        const auto r = zephalin::ImportarFicheroApuestas(fichero.Ruta(), m, cuentas, &extras, 6, 49, true, 1, &host);
        if (r.apuestas != apuestas) state.SkipWithError("bets lost");
    }
}

} // namespace

// The whole import of a file of ten million bets with their extras, as the
// windows run it: the file read, its lines counted, the bets read, and the
// file's bytes and the outputs it replaces given back.
static void BM_ImportarFichero_10M(benchmark::State& state)
{
    static const FicheroApuestas fichero(10'000'000, ApuestaConExtra);
    ImportarConExtras(state, fichero, 10'000'000);
}
BENCHMARK(BM_ImportarFichero_10M)->Unit(benchmark::kMillisecond)->Iterations(3);

// A file of sixty megabytes of blank lines and then ten thousand bets with
// their extras, imported as the windows do: the reader walks sixty million
// lines that give no bet, and the box moves through them. The first line,
// blank, sets the fixed layout, which reads bets of two-digit numbers
// whatever their blanks. One iteration, so an instruction count of it is one
// import.
static void BM_ImportarBlancosYApuestas(benchmark::State& state)
{
    constexpr int64_t BLANCAS = int64_t{60} << 20, APUESTAS = 10'000;
    static const FicheroApuestas fichero(APUESTAS, [](int64_t b, QByteArray& bloque) {
        if (b == 0) bloque += QByteArray(BLANCAS, '\n');
        const int64_t x = 10 + b % 30;
        bloque += "01 " + QByteArray::number(x) + ' ' + QByteArray::number(x + 1) + " 44 45 46 "
                  + QByteArray::number(b % 10) + "\r\n";
    });
    ImportarConExtras(state, fichero, APUESTAS);
}
BENCHMARK(BM_ImportarBlancosYApuestas)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the main window does with ten million bets once read: copies them as
// the system's bets (fresh pages), counts their extras and gives back the
// arrays the import replaces; as it did, in one go (Arg 0), and as it does
// now, a stretch at a time with a host (Arg 1).
static void BM_ImportarFinal_10M(benchmark::State& state)
{
    constexpr int64_t N = 10'000'000;
    const bool porTramos = state.range(0) != 0;
    AnfitrionQuieto host;
    zephalin::Anfitrion* a = porTramos ? &host : nullptr;
    zephalin::MatrizApuestas importadas(N, 6);
    std::vector<uint8_t> reintegros(N + 1, 3);
    for (auto _ : state) {
        state.PauseTiming();
        zephalin::MatrizApuestas viejas(N, 6); // the arrays replaced, touched
        std::vector<uint8_t> reintegrosViejos(N + 1, 1);
        state.ResumeTiming();
        zephalin::MatrizApuestas apuestas;
        if (porTramos) {
            apuestas.RedimensionarSinIniciar(N, 6);
            zephalin::PorTramosEnteros(a, N * 6, [&](int64_t desde, int64_t hasta) {
                std::copy(importadas.DatosFilas() + desde, importadas.DatosFilas() + hasta, apuestas.DatosFilas() + desde);
            });
        } else {
            apuestas.Redimensionar(N, 6);
            std::copy_n(importadas.DatosFilas(), N * 6, apuestas.DatosFilas());
        }
        std::array<int32_t, 256> cuenta{};
        zephalin::PorTramosEnteros(a, N, [&](int64_t desde, int64_t hasta) {
            for (int64_t b = desde + 1; b <= hasta; ++b) ++cuenta[reintegros[static_cast<std::size_t>(b)]];
        });
        benchmark::DoNotOptimize(cuenta.data());
        zephalin::VaciarPorTramos(a, viejas, reintegrosViejos, apuestas);
    }
}
BENCHMARK(BM_ImportarFinal_10M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The independent reducer's "Desde Fichero" on ten million different bets,
// as its window runs it: the import (file read, lines counted, bets read,
// the file's bytes given back) and the look for repeated bets, with a host
// that never stops; the window's previous bets are replaced at the end.
static void BM_ImportarReductorIndependiente_10M(benchmark::State& state)
{
    static const FicheroApuestas fichero(10'000'000, ApuestasDistintas{});
    std::vector<uint8_t> numeros;
    for (int x = 1; x <= 49; ++x) numeros.push_back(static_cast<uint8_t>(x));
    AnfitrionQuieto host;
    zephalin::MatrizApuestas anteriores;
    for (auto _ : state) {
        zephalin::MatrizApuestas leidas;
        std::vector<int32_t> cuentas;
        const auto r = zephalin::ImportarFicheroApuestas(fichero.Ruta(), leidas, cuentas, nullptr, 6, 90, true, 0, &host);
        if (r.apuestas != 10'000'000) state.SkipWithError("bets lost");
        const auto repetidas = zephalin::QuitarApuestasRepetidas(leidas, static_cast<std::size_t>(r.apuestas), numeros, &host);
        if (repetidas != 0) state.SkipWithError("repeats found");
        anteriores = std::move(leidas);
    }
}
BENCHMARK(BM_ImportarReductorIndependiente_10M)->Unit(benchmark::kMillisecond)->Iterations(5);

// The hostile copies the importer's tests feed it (a line of 2 MB, a million
// blank lines, ...): each answered in about the time of its bytes.
static void BM_ImportarCopiasHostiles(benchmark::State& state)
{
    const std::string original = "01 02 03 04 05 06 7\r\n03 09 12 25 33 49 0\r\n";
    std::vector<std::string> copias{std::string(2u << 20, '7'), std::string(2u << 20, ','),
                                    std::string(1'000'000, '\n'), std::string(1'000'000, '\r'),
                                    std::string(200'000 * 2, ' ') + original};
    for (auto _ : state) {
        for (const std::string& c : copias) {
            zephalin::ApuestasLeidas salida;
            benchmark::DoNotOptimize(zephalin::LeerApuestas(c, 6, 49, true, true, salida).fallo);
        }
    }
}
BENCHMARK(BM_ImportarCopiasHostiles)->Unit(benchmark::kMillisecond);
