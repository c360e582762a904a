// How soon each reader of a file answers the files a hostile or broken
// program could hand it: every hostile copy of the tests (tests/support,
// CopiasHostiles) of a real file of each reader, one case per copy, its name
// in the label; and the largest documents the readers of whole files take
// in one pass (a document of another kind just under the ASD reader's size
// cap, a multiple-bets file just under its cap). The tests check that each
// is answered cleanly, in one pass, in little memory; how long it takes only
// a clock can show, and it should stay well under a second a case.
#include "basefile/BaseXML.h"
#include "basefile/CatalogoTiposJuego.h"
#include "basefile/DocumentoXML.h"
#include "core/EstadoTrabajo.h"
#include "core/TiposJuego.h"
#include "io/FicheroASD.h"
#include "printing/ApuestasMultiples.h"
#include "ui/main/ComprobacionVersion.h"

#include "../tests/support/ApoyoPruebas.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zephalin;

namespace {

QByteArray BaseReal()
{
    auto estado = std::make_unique<EstadoTrabajo>();
    estado->Filtros.Restablecer();
    return GenerarBaseXML(DatosBase{}, *estado, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))).toUtf8();
}

QByteArray CatalogoReal()
{
    QFile f(QStringLiteral(ZEPHALIN_DATOS "/ZEPHALIN_TIPOJUEGO.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ContextoLecturaBase ContextoBase()
{
    ContextoLecturaBase c;
    for (const auto& t : TiposJuegoIncorporados()) c.TiposJuego.emplace_back(static_cast<int16_t>(t.V), static_cast<int16_t>(t.K));
    c.EntradasTipoReintegros = 3;
    return c;
}

// A reader: its real file, and one reading of a copy.
struct Lector {
    std::function<QByteArray()> original;
    std::function<void(const QByteArray&)> leer;
};

const Lector& LectorDe(int cual)
{
    static const Lector lectores[] = {
        {[] { return QByteArray("<?xml version='1.0'?>\r\n<XML>\r\n<BASE>\r\n<Tipo valor='1'/>\r\n</BASE>\r\n</XML>\r\n"); },
         [](const QByteArray& b) { benchmark::DoNotOptimize(LeerTextoXML(b).Error); }},
        {BaseReal,
         [](const QByteArray& b) {
             static const ContextoLecturaBase contexto = ContextoBase();
             static const auto estado = [] {
                 auto e = std::make_unique<EstadoTrabajo>();
                 e->Filtros.Restablecer();
                 return e;
             }();
             benchmark::DoNotOptimize(LeerBaseXML(b, contexto, DatosBase{}, *estado).Errores);
         }},
        {CatalogoReal, [](const QByteArray& b) { benchmark::DoNotOptimize(LeerCatalogoTiposJuegoDatos(b).Avisos); }},
        {[] {
             return QByteArray(R"({"formato":"ZEPHALIN-ASD","version":1,"K":6,"V":49,)"
                               R"("apuestas":[[1,2,3,4,5,6],[10,20,30,40,45,49]],"reintegros":[3,9]})");
         },
         [](const QByteArray& b) {
             MatrizApuestas m;
             std::vector<int32_t> contador;
             std::vector<uint8_t> extras;
             benchmark::DoNotOptimize(ImportarBytesASD(b, m, contador, &extras, 6, 49, 1).mensaje);
         }},
        {[] {
             std::string s;
             for (int i = 0; i < 40; ++i) s += "1,12,23,34,45,2,13\r\n7, 8 ,9,10,11\r\n\r\n1,2,3,4,5,6\r\n";
             s += std::string(200, ',') + "\r\n" + std::string(500, '\n');
             return QByteArray::fromStdString(s);
         },
         [](const QByteArray& b) { benchmark::DoNotOptimize(LeerFicheroApuestasMultiples(b).apuestas); }},
        {[] {
             return QByteArray("<?xml version='1.0'?><XML><BASE><PROGRAMA nombre='ZEPHALIN' version='2.1' revision='3' "
                               "fechaversion='x'/><NOVEDADES texto='uno&#10;dos'/></BASE></XML>");
         },
         [](const QByteArray& b) { benchmark::DoNotOptimize(LeerDocumentoVersion(b).error); }},
    };
    return lectores[cual];
}

// The reader `cual` on its hostile copy state.range(0).
void CopiaHostil(benchmark::State& state, int cual)
{
    const Lector& lector = LectorDe(cual);
    const auto copias = pruebas::CopiasHostiles(lector.original().toStdString());
    const auto& copia = copias.at(static_cast<std::size_t>(state.range(0)));
    const QByteArray bytes = QByteArray::fromStdString(copia.bytes);
    state.SetLabel(copia.nombre);
    for (auto _ : state) lector.leer(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

const int COPIAS = static_cast<int>(pruebas::CopiasHostiles("<a/>").size());

} // namespace

static void BM_Hostil_DocumentoXML(benchmark::State& state) { CopiaHostil(state, 0); }
static void BM_Hostil_BaseXML(benchmark::State& state) { CopiaHostil(state, 1); }
static void BM_Hostil_CatalogoTiposJuego(benchmark::State& state) { CopiaHostil(state, 2); }
static void BM_Hostil_FicheroASD(benchmark::State& state) { CopiaHostil(state, 3); }
static void BM_Hostil_ApuestasMultiples(benchmark::State& state) { CopiaHostil(state, 4); }
static void BM_Hostil_DocumentoVersion(benchmark::State& state) { CopiaHostil(state, 5); }
BENCHMARK(BM_Hostil_DocumentoXML)->DenseRange(0, COPIAS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hostil_BaseXML)->DenseRange(0, COPIAS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hostil_CatalogoTiposJuego)->DenseRange(0, COPIAS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hostil_FicheroASD)->DenseRange(0, COPIAS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hostil_ApuestasMultiples)->DenseRange(0, COPIAS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hostil_DocumentoVersion)->DenseRange(0, COPIAS - 1)->Unit(benchmark::kMillisecond);

// Documents of another kind of 127 MB, just under the ASD reader's size cap,
// read from a file: one bet of 66 million numbers, 44 million empty bets,
// and keys of no ASD file. Each is refused after one read of its bytes.
static void BM_ASD_DocumentoAjenoBajoElTope(benchmark::State& state)
{
    struct Forma {
        const char* que;
        QByteArray cabeza, trozo, cola;
    };
    const Forma formas[] = {
        {"one bet of 66 million numbers", R"({"K":6,"V":49,"apuestas":[[)", "1,", R"(1]],"formato":"ZEPHALIN-ASD","version":1})"},
        {"44 million empty bets", R"({"K":6,"V":49,"apuestas":[)", "[],", R"([]],"formato":"ZEPHALIN-ASD","version":1})"},
        {"keys of no ASD file", R"({"K":6,"V":49,"apuestas":[[1,2,3,4,5,6]],"formato":"ZEPHALIN-ASD","version":1)",
         R"(,"clave":0)", "}"},
    };
    const Forma& f = formas[state.range(0)];
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("enorme.json"));
    constexpr qint64 TAMANO = 127LL << 20;
    {
        QFile salida(ruta);
        if (!salida.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the document");
            return;
        }
        salida.write(f.cabeza);
        const qint64 cuerpo = TAMANO - f.cabeza.size() - f.cola.size();
        const QByteArray trozos = f.trozo.repeated(static_cast<qsizetype>(cuerpo / f.trozo.size()));
        salida.write(trozos);
        salida.write(QByteArray(cuerpo - trozos.size(), ' '));
        salida.write(f.cola);
    }
    state.SetLabel(f.que);
    for (auto _ : state) {
        MatrizApuestas m;
        std::vector<int32_t> contador;
        const auto r = ImportarFicheroASD(ruta, m, contador, nullptr, 6, 49, 0);
        if (r.Correcto()) state.SkipWithError("read as an ASD file");
        benchmark::DoNotOptimize(r.mensaje);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TAMANO);
}
BENCHMARK(BM_ASD_DocumentoAjenoBajoElTope)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A multiple-bets file just under its 32 MB cap: a bet, a line of 16 MB of
// digits, 15 million line feeds and a last bet, read from the file.
static void BM_ApuestasMultiples_FicheroBajoElTope(benchmark::State& state)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("casi.txt"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the file");
            return;
        }
        f.write("1,2,3,4,5\n");
        f.write(QByteArray(16 << 20, '7'));
        f.write(QByteArray(15 << 20, '\n'));
        f.write("6,7,8,9,10");
    }
    for (auto _ : state) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read the file");
        const LecturaMultiples r = LeerFicheroApuestasMultiples(f);
        if (r.apuestas.size() != 2) state.SkipWithError("bets lost");
        benchmark::DoNotOptimize(r.apuestas);
    }
}
BENCHMARK(BM_ApuestasMultiples_FicheroBajoElTope)->Unit(benchmark::kMillisecond);
