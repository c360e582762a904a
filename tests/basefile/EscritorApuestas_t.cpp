// Bet-file writer: every style and separator reads back through the importer
// into the same bets and extras; the line shapes a player sees; a failed,
// abandoned or stopped write leaves the old file as it was; a huge save, the
// end of a generate-to-disk run and a slow disk never hold the screen.
#include "basefile/EscritorApuestas.h"
#include "calculo/Calculo.h"
#include "core/Combinatoria.h"
#include "core/EstadoTrabajo.h"
#include "core/GeneradorAleatorio.h"
#include "io/ImportarFicheroApuestas.h"
#include "DiscoLento.h"
#include "TramosSilenciosos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using namespace zephalin;
using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// `filas` random ascending bets of K numbers out of 1..V, with extras 0..9.
MatrizApuestas BetsAlAzar(int filas, int K, int V, uint32_t semilla, std::vector<uint8_t>& reintegros)
{
    GeneradorAleatorio g(semilla);
    MatrizApuestas m(static_cast<std::size_t>(filas), K);
    reintegros.assign(static_cast<std::size_t>(filas) + 1, 0);
    for (int r = 1; r <= filas; ++r) {
        std::vector<bool> usado(static_cast<std::size_t>(V) + 1, false);
        for (int i = 0; i < K; ++i) {
            int x;
            do x = static_cast<int>(g.Entre1Y(V));
            while (usado[static_cast<std::size_t>(x)]);
            usado[static_cast<std::size_t>(x)] = true;
        }
        int c = 1;
        for (int x = 1; x <= V; ++x)
            if (usado[static_cast<std::size_t>(x)]) m(static_cast<std::size_t>(r), c++) = static_cast<uint8_t>(x);
        reintegros[static_cast<std::size_t>(r)] = static_cast<uint8_t>(g.Entre1Y(10) - 1);
    }
    return m;
}

std::string Linea(std::vector<uint8_t> numeros, int reintegro, int formato, int separador)
{
    std::string s;
    AnadirLineaApuesta(s, numeros.data(), static_cast<int>(numeros.size()), reintegro, formato, separador);
    return s;
}

} // namespace

TEST(EscritorApuestas, EveryStyleAndSeparatorReadsBack)
{
    QTemporaryDir dir;
    for (int K : {2, 5, 6, 7, 12}) {
        for (int formato = 0; formato < NUMERO_FORMATOS; ++formato) {
            for (int separador = 0; separador < NUMERO_SEPARADORES; ++separador) {
                for (bool extras : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "K=" << K << " formato=" << formato << " separador="
                                                    << separador << " extras=" << extras);
                    std::vector<uint8_t> reintegros;
                    const MatrizApuestas m = BetsAlAzar(40, K, 90, static_cast<uint32_t>(K * 100 + formato * 10 + separador), reintegros);
                    const QString ruta = dir.filePath(u"r.txt"_s);
                    const auto e = EscribirFicheroApuestas(ruta, m, 40, extras ? &reintegros : nullptr, formato, separador);
                    ASSERT_TRUE(e.correcto) << e.mensaje.toStdString();

                    // Extras are read after six numbers, so they come back for K = 6.
                    const bool leerExtras = extras && K == 6;
                    MatrizApuestas leidas;
                    std::vector<int32_t> contador;
                    std::vector<uint8_t> extrasLeidos;
                    const auto r = ImportarFicheroApuestas(ruta, leidas, contador, &extrasLeidos, K, 90, true,
                                                           leerExtras ? 1 : 0);
                    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
                    ASSERT_EQ(r.apuestas, 40);
                    for (std::size_t f = 1; f <= 40; ++f) {
                        for (int c = 1; c <= K; ++c) ASSERT_EQ(leidas(f, c), m(f, c));
                        if (leerExtras) {
                            ASSERT_EQ(extrasLeidos[f], reintegros[f]);
                        }
                    }
                }
            }
        }
    }
}

TEST(EscritorApuestas, LineShapes)
{
    const std::vector<uint8_t> b{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Linea(b, -1, FORMATO_FIJO, 0), "010203040506\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_FIJO, 0), "010203040506*07\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_FIJO, 2), "01020304050607\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_BLANCOS, 1), "01 02 03 04 05 06+7\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_BLANCOS, 3), "01 02 03 04 05 06 7\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_COMAS, 3), "01,02,03,04,05,06,7\r\n");
    EXPECT_EQ(Linea(b, 7, FORMATO_GUIONES, 2), "01-02-03-04-05-06-7\r\n");
    EXPECT_EQ(Linea({1, 22, 90}, 0, FORMATO_SIN_CEROS, 0), "1 22 90*0\r\n");
}

TEST(EscritorApuestas, FailedOrAbandonedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"viejo.txt"_s);
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01 02 03 04 05 06\r\n");
    }
    const std::vector<uint8_t> b{7, 8, 9, 10, 11, 12};
    {
        EscritorApuestas e(6, FORMATO_BLANCOS, 0);
        ASSERT_TRUE(e.Abrir(ruta));
        ASSERT_TRUE(e.Anadir(b.data()));
        e.Cancelar();
    }
    {
        EscritorApuestas e(6, FORMATO_BLANCOS, 0);
        ASSERT_TRUE(e.Abrir(ruta));
        ASSERT_TRUE(e.Anadir(b.data()));
        // Dropped without Terminar(): nothing replaces the file either.
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("01 02 03 04 05 06\r\n"));

    MatrizApuestas m(1, 6);
    const auto r = EscribirFicheroApuestas(dir.filePath(u"no/existe/x.txt"_s), m, 1, nullptr, 0, 0);
    EXPECT_FALSE(r.correcto);
    EXPECT_TRUE(r.mensaje.startsWith(u"ERROR: No se puede escribir el fichero"_s)) << r.mensaje.toStdString();
}

TEST(EscritorApuestas, StreamsManyBetsInBlocks)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"muchas.txt"_s);
    EscritorApuestas e(6, FORMATO_FIJO, 0);
    ASSERT_TRUE(e.Abrir(ruta));
    const std::vector<uint8_t> b{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 50000; ++i) ASSERT_TRUE(e.Anadir(b.data()));
    ASSERT_TRUE(e.Terminar());
    EXPECT_EQ(e.Lineas(), 50000);
    EXPECT_EQ(QFileInfo(ruta).size(), 50000 * 14);
}

namespace {

// The work of a write, in bytes: the lines formatted and the data pushed to
// the disk. The commit waits for whatever was not pushed yet, so a stretch
// that ends with the commit counts that rest too.
int64_t TrabajoEscritura(const EscritorApuestas& e) { return e.Bytes() + e.BytesEnDisco(); }

QByteArray Contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A huge save keeps the screen live to its very end: the lines are formatted
// and the data pushed to the disk a stretch at a time between two calls to
// the host, so the commit waits for one stretch at most, not the whole file.
TEST(EscritorApuestas, AHugeSaveNeverGoesSilent)
{
    MatrizApuestas m;
    GenerarCombinaciones(m, 30, 6); // 593,775 bets, 8.3 MB
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"grande.txt"_s);
    EscritorApuestas e(6, FORMATO_FIJO, 0);
    e.FijarBytesEntreAsentados(256 << 10);
    pruebas::TramosSilenciosos<> host;
    host.Empezar([&e] { return TrabajoEscritura(e); });
    ASSERT_TRUE(e.Abrir(ruta));
    ASSERT_TRUE(e.AnadirApuestas(m, static_cast<int32_t>(m.Filas()), nullptr, &host));
    ASSERT_TRUE(e.Terminar());
    host.Terminar();
    const int64_t bytes = static_cast<int64_t>(m.Filas()) * 14;
    EXPECT_EQ(QFileInfo(ruta).size(), bytes);
    EXPECT_EQ(e.BytesEnDisco(), bytes);
    // No stretch longer than a 25th of the file's bytes, formatted or pushed.
    EXPECT_LE(host.MayorTramo() * 25, host.Total()) << "longest stretch " << host.MayorTramo() << " bytes";
    EXPECT_EQ(host.Cesiones(), (static_cast<int64_t>(m.Filas()) - 1) / LINEAS_ENTRE_CESIONES_ESCRITURA);
}

// A stopped save writes nothing: no partial file beside the old one, and the
// old file byte for byte as it was; without an old file, no file at all.
TEST(EscritorApuestas, StoppedSaveLeavesNoFileAndTheOldOneAsItWas)
{
    struct PararEnLaTercera : Anfitrion {
        int cesiones = 0;
        bool Ceder() override { return ++cesiones >= 3; }
    };
    MatrizApuestas m;
    GenerarCombinaciones(m, 25, 6); // 177,100 bets
    QTemporaryDir dir;
    const QString viejo = dir.filePath(u"viejo.txt"_s);
    {
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01 02 03 04 05 06\r\n");
    }
    for (const QString& ruta : {viejo, dir.filePath(u"nuevo.txt"_s)}) {
        SCOPED_TRACE(ruta.toStdString());
        PararEnLaTercera host;
        const auto r = EscribirFicheroApuestas(ruta, m, static_cast<int32_t>(m.Filas()), nullptr, FORMATO_BLANCOS, 0,
                                               &host);
        EXPECT_FALSE(r.correcto);
        EXPECT_TRUE(r.detenido);
        EXPECT_TRUE(r.mensaje.isEmpty()) << r.mensaje.toStdString();
        EXPECT_EQ(host.cesiones, 3);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"viejo.txt"_s});
        EXPECT_EQ(Contenido(viejo), QByteArray("01 02 03 04 05 06\r\n"));
    }
}

// "Detener" pressed at 98-99 %, after the writer's last regular look at
// Stop: it is still taken up to the replace, and the old file stays. Pressed
// while the file replaces the old one, it comes too late, and the result says
// so for the window to tell the player the file is whole.
TEST(EscritorApuestas, AStopInTheLastStretchIsTakenUpToTheReplace)
{
    // The player's click lands right after the host's look number
    // `pulsarTras` (0: before the first).
    struct Clic : Anfitrion {
        int pulsarTras = 0;
        int cesiones = 0;
        bool Ceder() override { return cesiones++ >= pulsarTras; }
    };
    MatrizApuestas m;
    GenerarCombinaciones(m, 15, 6); // 5,005 bets: no regular look at Stop
    MatrizApuestas grande;
    GenerarCombinaciones(grande, 20, 6); // 38,760 bets: four regular looks on the way
    for (const MatrizApuestas* a : {&m, &grande}) {
        SCOPED_TRACE(a->Filas());
        const int regulares = static_cast<int>((a->Filas() - 1) / LINEAS_ENTRE_CESIONES_ESCRITURA);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"viejo.txt"_s);
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("01 02 03 04 05 06\r\n");
        }
        // After the last regular look: taken, the old file stays.
        Clic host;
        host.pulsarTras = regulares;
        const auto r = EscribirFicheroApuestas(ruta, *a, static_cast<int32_t>(a->Filas()), nullptr, FORMATO_BLANCOS, 0,
                                               &host);
        EXPECT_FALSE(r.correcto);
        EXPECT_TRUE(r.detenido);
        EXPECT_TRUE(r.mensaje.isEmpty()) << r.mensaje.toStdString();
        EXPECT_EQ(Contenido(ruta), QByteArray("01 02 03 04 05 06\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"viejo.txt"_s});

        // As the file replaces the old one: too late; the file is whole and
        // the result says the Stop was seen after it.
        Clic tarde;
        tarde.pulsarTras = regulares + 1;
        const auto t = EscribirFicheroApuestas(ruta, *a, static_cast<int32_t>(a->Filas()), nullptr, FORMATO_BLANCOS, 0,
                                               &tarde);
        EXPECT_TRUE(t.correcto);
        EXPECT_FALSE(t.detenido);
        EXPECT_TRUE(t.detenidoTarde);
        EXPECT_EQ(QFileInfo(ruta).size(), static_cast<qint64>(a->Filas()) * 19);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"viejo.txt"_s});

        // No click: whole, and nothing to say.
        Clic nunca;
        nunca.pulsarTras = 1000;
        const auto n = EscribirFicheroApuestas(ruta, *a, static_cast<int32_t>(a->Filas()), nullptr, FORMATO_BLANCOS, 0,
                                               &nunca);
        EXPECT_TRUE(n.correcto);
        EXPECT_FALSE(n.detenidoTarde);
    }
}

// The end of a generate-to-disk run (the last block, the commit) and the end
// after a late stop are short: the data went to the disk a stretch at a
// time while the bets were generated, so the commit has only the last one
// to wait for. Work in bytes, as above.
TEST(EscritorApuestas, GenerateToDiskEndsWithoutASilentCommit)
{
    struct Sumidero : SumideroApuestas {
        EscritorApuestas* e = nullptr;
        bool Escribir(const uint8_t* numeros, int) override { return e->Anadir(numeros); }
    };
    struct PararTarde : pruebas::TramosSilenciosos<> {
        int64_t pararEn = 0; // 0: never
        bool PararAhora() override { return pararEn > 0 && Cesiones() >= pararEn; }
    };
    const int64_t C = Combinaciones(40, 6); // 3,838,380 bets, 53.7 MB
    const int64_t bloques = (C + FILAS_BLOQUE_DISCO - 1) / FILAS_BLOQUE_DISCO;
    for (const int64_t pararEn : {int64_t{0}, bloques - 3}) {
        SCOPED_TRACE(pararEn);
        auto estado = std::make_unique<EstadoTrabajo>();
        estado->TipoK = 6;
        estado->TotalNumerosBase = 40;
        estado->NumerosBase.assign(1, 0);
        for (int x = 1; x <= 40; ++x) estado->NumerosBase.push_back(static_cast<uint8_t>(x));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"disco.txt"_s);
        EscritorApuestas e(6, FORMATO_FIJO, 0);
        e.FijarBytesEntreAsentados(1 << 20);
        ASSERT_TRUE(e.Abrir(ruta));
        Sumidero sumidero;
        sumidero.e = &e;
        PararTarde host;
        host.pararEn = pararEn;
        host.Empezar([&e] { return TrabajoEscritura(e); });
        ControlCalculo control;
        control.anfitrion = &host;
        const auto r = GenerarADisco(*estado, 40, sumidero, control);
        ASSERT_TRUE(e.Terminar());
        host.Terminar();
        EXPECT_EQ(r.detenido, pararEn > 0);
        EXPECT_EQ(QFileInfo(ruta).size(), r.escritas * 14);
        EXPECT_LE(host.MayorTramo() * 25, host.Total()) << "longest stretch " << host.MayorTramo() << " bytes";
        EXPECT_LE(host.TrasParada() * 25, host.Total()) << "after the stop " << host.TrasParada() << " bytes";
    }
}

// A disk slow to take a stretch of the file, its last sync or the replace
// (busy with another program's writing, a slow stick) holds the writer's
// wait, never its host: the disk takes the wait only once the host has been
// asked ten times meanwhile, which a wait made on the host's own thread never
// lets happen. A Stop pressed during a stretch or the last sync is taken at
// once, while the disk still holds it: the old file stays byte for byte with
// nothing beside it. The replace cannot be stopped: it is waited for to the
// end.
TEST(EscritorApuestas, AWaitForASlowDiskKeepsAskingTheHostAndTakesAStopAtOnce)
{
    struct Host : Anfitrion {
        pruebas::DiscoLento* disco = nullptr;
        bool parar = false;
        int durante = 0; // calls while the slow wait ran
        bool CederEsperando() override
        {
            if (!disco->Empezada() || disco->Terminada()) return false;
            if (++durante == 10) disco->Soltar();
            return parar;
        }
    };
    struct Caso {
        EsperaDisco espera;
        int vez; // the second stretch is the first the writer waits for
        bool parar;
    };
    const Caso casos[] = {
        {EsperaDisco::Tramo, 2, false},      {EsperaDisco::Asentar, 1, false}, {EsperaDisco::Reemplazar, 1, false},
        {EsperaDisco::Tramo, 2, true},       {EsperaDisco::Asentar, 1, true},  {EsperaDisco::Reemplazar, 1, true},
    };
    MatrizApuestas m;
    GenerarCombinaciones(m, 20, 6); // 38,760 bets, 736,440 bytes
    const QByteArray viejo("01 02 03 04 05 06\r\n");
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "wait " << static_cast<int>(c.espera) << ", stop " << c.parar);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"viejo.txt"_s);
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(viejo);
        }
        const bool detenible = c.parar && c.espera != EsperaDisco::Reemplazar;
        pruebas::DiscoLento disco(c.espera, c.vez); // a wait a Stop leaves behind is held until the case ends
        Host host;
        host.disco = &disco;
        host.parar = c.parar;
        EscritorApuestas e(6, FORMATO_BLANCOS, 0);
        e.FijarBytesEntreAsentados(1 << 16);
        ASSERT_TRUE(e.Abrir(ruta));
        const bool bien = e.AnadirApuestas(m, static_cast<int32_t>(m.Filas()), nullptr, &host) && e.Terminar(&host);
        ASSERT_TRUE(disco.Empezada());
        EXPECT_GE(host.durante, 1);
        if (detenible) {
            EXPECT_FALSE(bien);
            EXPECT_TRUE(e.Detenido());
            EXPECT_TRUE(e.Error().isEmpty()) << e.Error().toStdString();
            EXPECT_FALSE(disco.Terminada()) << "the Stop waited for the disk";
            EXPECT_EQ(Contenido(ruta), viejo);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"viejo.txt"_s});
        } else {
            EXPECT_TRUE(bien) << e.Error().toStdString();
            EXPECT_TRUE(disco.Terminada());
            EXPECT_FALSE(disco.Agotada()) << "the host was asked " << host.durante << " times during the wait";
            EXPECT_GE(host.durante, 10);
            EXPECT_EQ(QFileInfo(ruta).size(), static_cast<qint64>(m.Filas()) * 19);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"viejo.txt"_s});
        }
    }
}

// Every message about a save of several files lists them the same way:
// whole up to ten, else the first nine, "..." and the last with the count,
// ten names in all, the count grouped as every figure the player reads.
TEST(EscritorApuestas, NombresResumidos)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto rutas = [](int n) {
        QStringList r;
        for (int i = 1; i <= n; ++i) r << u"/carpeta/src_F%1.txt"_s.arg(i);
        return r;
    };
    const auto primeros = [](int n) {
        QStringList r;
        for (int i = 1; i <= n; ++i) r << u"src_F%1.txt"_s.arg(i);
        return r;
    };
    EXPECT_EQ(NombresResumidos({}), QStringList());
    EXPECT_EQ(NombresResumidos(rutas(1)), primeros(1));
    EXPECT_EQ(NombresResumidos(rutas(10)), primeros(10));
    EXPECT_EQ(NombresResumidos(rutas(11)), primeros(9) << u"..."_s << u"src_F11.txt (11)"_s);
    EXPECT_EQ(NombresResumidos(rutas(3000)), primeros(9) << u"..."_s << u"src_F3000.txt (3.000)"_s);
}
