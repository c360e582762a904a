// The shared XML layer on the worst documents its caps let through: a file
// at the size cap made of elements with as many attributes as a tag may
// hold, and the refusal of one element with 60,000 attributes.
#include "basefile/DocumentoXML.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray Elemento(int atributos)
{
    QByteArray e = "<E";
    for (int a = 1; a <= atributos; ++a) e += " a" + QByteArray::number(a) + "='1'";
    return e + "/>\n";
}

} // namespace

static void BM_XML_FicheroTopeConAtributosTope(benchmark::State& state)
{
    const QByteArray elemento = Elemento(static_cast<int>(state.range(0)));
    QByteArray texto = "<XML><BASE>\n";
    while (texto.size() + elemento.size() + 32 < zephalin::TAMANO_MAXIMO_XML) texto += elemento;
    texto += "</BASE></XML>\n";
    for (auto _ : state) {
        const auto r = zephalin::LeerTextoXML(texto);
        if (!r.Correcta()) state.SkipWithError("refused");
        benchmark::DoNotOptimize(r.Raiz);
    }
}
BENCHMARK(BM_XML_FicheroTopeConAtributosTope)->Arg(8)->Arg(zephalin::ATRIBUTOS_MAXIMOS_XML)->Unit(benchmark::kMillisecond);

static void BM_XML_Rechazar60000Atributos(benchmark::State& state)
{
    const QByteArray texto = "<XML><BASE>" + Elemento(60'000) + "</BASE></XML>";
    for (auto _ : state) {
        const auto r = zephalin::LeerTextoXML(texto);
        if (r.Correcta()) state.SkipWithError("read");
        benchmark::DoNotOptimize(r.Error);
    }
}
BENCHMARK(BM_XML_Rechazar60000Atributos)->Unit(benchmark::kMillisecond);
