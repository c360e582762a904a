// Every kind of file the program saves keeps its promise when the disk
// refuses the last bytes: the save says it failed and names the file, the
// old file stays byte for byte, and nothing is left beside it. The disk is
// made to refuse with a file-size limit (write() then fails with EFBIG at the
// byte chosen, as a full disk fails with ENOSPC), so each writer fails in its
// own last stretch: the bytes Qt still buffered when the file was committed.
#include "basefile/DocumentoXML.h"
#include "basefile/EscritorApuestas.h"
#include "core/MatrizApuestas.h"
#include "evaluation/InformeTexto.h"
#include "io/CarpetaPrograma.h"
#include "io/ConfigImpresion.h"
#include "io/FicheroASD.h"
#include "io/FicheroPorcentajes.h"
#include "io/GuardarFichero.h"
#include "io/InformeTexto.h"

#include "ApoyoPruebas.h"
#include "GuardadoCortado.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace zephalin;
using zephalin::pruebas::LeerBytes;
using zephalin::pruebas::LimiteTamanoFichero;
using zephalin::pruebas::NombresEnCarpeta;

namespace {

// A save of the file at `ruta`, in a folder that is also the program's
// folder (the files whose place is fixed go there); its refusal, or "".
using Guardar = std::function<QString(const QString& ruta)>;

MatrizApuestas Apuestas(std::size_t filas)
{
    MatrizApuestas m(filas, 6);
    for (std::size_t r = 1; r <= filas; ++r)
        for (int c = 1; c <= 6; ++c) m(r, c) = static_cast<uint8_t>(1 + (r * 7 + static_cast<std::size_t>(c) * 5) % 49);
    return m;
}

Guardar BetFile(std::size_t filas, int formato)
{
    return [filas, formato](const QString& ruta) {
        const auto r = EscribirFicheroApuestas(ruta, Apuestas(filas), static_cast<int32_t>(filas), nullptr, formato, 0);
        return r.correcto ? QString() : r.mensaje;
    };
}

Guardar BetFileLineByLine(std::size_t filas)
{
    return [filas](const QString& ruta) {
        EscritorApuestas e(6, FORMATO_FIJO, 0);
        const MatrizApuestas m = Apuestas(filas);
        bool bien = e.Abrir(ruta);
        for (std::size_t r = 1; bien && r <= m.Filas(); ++r) bien = e.Anadir(m.Fila(r).data());
        bien = bien && e.Terminar();
        return bien ? QString() : e.Error();
    };
}

struct Escritor {
    const char* nombre;
    QString fichero;
    Guardar guardar;
};

const std::vector<Escritor>& Escritores()
{
    static const std::vector<Escritor> escritores = {
        {"bytes", u"a.bin"_s, [](const QString& ruta) { return GuardarBytes(ruta, QByteArray(5000, 'x')); }},
        {"pieces whose writes nobody checks (as the PDF and picture writers)", u"documento.pdf"_s,
         [](const QString& ruta) {
             FicheroGuardado f(ruta);
             if (QString error = AbrirGuardado(f); !error.isEmpty()) return error;
             // Pieces larger than Qt's buffer go straight to the disk: the
             // last one cut short leaves no trace in QSaveFile.
             for (int i = 0; i < 5; ++i) f.write(QByteArray(20000, static_cast<char>('a' + i)));
             return ConfirmarGuardado(f);
         }},
        {"XML (base, prizes, bet groups, syndicates)", u"base.xml"_s,
         [](const QString& ruta) {
             QString texto = u"<XML><BASE>"_s;
             for (int i = 0; i < 200; ++i) texto += u"<Numero valor='%1'/>\r\n"_s.arg(i);
             texto += u"</BASE></XML>\r\n"_s;
             const ResultadoGuardarXML r = GuardarTextoXML(ruta, texto);
             return r.Correcto ? QString() : r.Error;
         }},
        {"bet file under one block", u"apuestas.txt"_s, BetFile(100, FORMATO_BLANCOS)},
        {"bet file line by line (generate-to-disk)", u"disco.txt"_s, BetFileLineByLine(210)},
        {"ASD(json)", u"sistema.json"_s,
         [](const QString& ruta) {
             const auto r = EscribirFicheroASD(ruta, Apuestas(150), 150, 49, nullptr);
             return r.correcto ? QString() : r.mensaje;
         }},
        {"percentages", u"porcentajes.txt"_s,
         [](const QString& ruta) {
             ValoresPorcentajes v;
             for (int n = 1; n <= NUMEROS_PORCENTAJES; ++n) v[n] = QString::number(n);
             const EscrituraPorcentajes r = EscribirFicheroPorcentajes(ruta, v);
             return r.Correcta ? QString() : r.Error;
         }},
        {"config_imp.txt", u"config_imp.txt"_s,
         [](const QString&) {
             EstadoTrabajo estado;
             estado.AlturaReversoBoletos = 1234;
             return GuardarConfigImpresion(estado, u"Spanish"_s);
         }},
        {"report by lines", u"ZEPHALIN_INFORME.txt"_s,
         [](const QString&) { return EscribirInforme(u"ZEPHALIN_INFORME.txt"_s, QStringList(300, u"línea"_s)).error; }},
        {"report as text", u"ZEPHALIN_PREMIOS.txt"_s,
         [](const QString&) { return EscribirInformeTexto(u"ZEPHALIN_PREMIOS.txt"_s, QString(3000, u'ñ')).error; }},
    };
    return escritores;
}

// Every writer's refusal names its file as "path: reason" (the shared check
// looks for the path; ": " tells a refusal from the silence of a save), and
// the reason is the system's: the one the disk gave (here a file too large,
// a full disk in the player's case), never Qt's "Unknown error" of a write
// taken in part.
void ComprobarFallo(const Escritor& e, const std::function<uint64_t(uint64_t)>& limite)
{
    SCOPED_TRACE(e.nombre);
    const pruebas::GuardadoCortado g = pruebas::ComprobarGuardadoCortado(
        e.fichero, u": "_s,
        [&e](const QString& carpeta) {
            FijarCarpetaPrograma(carpeta);
            const QString error = e.guardar(QDir(carpeta).filePath(e.fichero));
            FijarCarpetaPrograma(QString());
            return error;
        },
        limite);
    EXPECT_TRUE(g.textoMal.contains(u": "_s + qt_error_string(EFBIG))) << g.textoMal.toStdString();
}

} // namespace

TEST(GuardarFichero, EveryWriterRefusesASaveCutAtItsLastByte)
{
    for (const Escritor& e : Escritores()) ComprobarFallo(e, [](uint64_t tamano) { return tamano - 1; });
}

TEST(GuardarFichero, EveryWriterRefusesASaveCutHalfWay)
{
    for (const Escritor& e : Escritores()) ComprobarFallo(e, [](uint64_t tamano) { return tamano / 2; });
}

TEST(GuardarFichero, ALargeBetFileWhoseDiskFillsAfterItsFirstBlocks)
{
    // 10,364 bets of 14 bytes: two whole blocks of 64 KB reach the disk, the
    // last 14,024 bytes wait in Qt's buffer for the commit; the disk takes
    // 4 KB of them.
    const Escritor grande{"10,364 bets", u"apuestas.txt"_s, BetFile(10364, FORMATO_FIJO)};
    ComprobarFallo(grande, [](uint64_t tamano) {
        EXPECT_EQ(tamano, 10364U * 14U);
        return uint64_t{135168};
    });
}

// The disk fills inside one of the blocks a large bet file is written in, by
// the save of a whole table or line by line as generate-to-disk writes: the
// write is taken in part.
TEST(GuardarFichero, ALargeBetFileWhoseDiskFillsInsideABlock)
{
    for (const Escritor& e : {Escritor{"table", u"apuestas.txt"_s, BetFile(10364, FORMATO_FIJO)},
                              Escritor{"line by line", u"disco.txt"_s, BetFileLineByLine(10364)}})
        ComprobarFallo(e, [](uint64_t) { return uint64_t{100000}; });
}

TEST(GuardarFichero, ASaveThatFitsIsWhole)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"f.txt"_s);
    {
        LimiteTamanoFichero disco(5000);
        EXPECT_EQ(GuardarBytes(ruta, QByteArray(5000, 'z')), QString());
    }
    EXPECT_EQ(LeerBytes(ruta.toStdString()), std::string(5000, 'z'));
    EXPECT_EQ(NombresEnCarpeta(dir.path().toStdString()), std::vector<std::string>{"f.txt"});
}

TEST(GuardarFichero, RefusalsNameTheFileAndTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"carpeta.txt"_s));
    struct Caso {
        QString ruta;
    } casos[] = {{dir.filePath(u"carpeta.txt"_s)}, {dir.filePath(u"no/existe/f.txt"_s)}};
    for (const Caso& c : casos) {
        const QString error = GuardarBytes(c.ruta, "x");
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(c.ruta) + u": "_s)) << error.toStdString();
        EXPECT_GT(error.size(), QDir::toNativeSeparators(c.ruta).size() + 2) << "and says why";
    }
}
