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

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace zephalin;
using zephalin::pruebas::LeerBytes;
using zephalin::pruebas::LimiteTamanoFichero;
using zephalin::pruebas::NombresEnCarpeta;

namespace {

// What a save gave: the file it wrote (or was to write) and its refusal.
struct Guardado {
    QString ruta;
    QString error; // empty: saved
};

// A save into the folder given (the program's folder for the files whose
// place is fixed, the dialog's folder for the others).
using Guardar = std::function<Guardado(const QString& carpeta)>;

MatrizApuestas Apuestas(std::size_t filas)
{
    MatrizApuestas m(filas, 6);
    for (std::size_t r = 1; r <= filas; ++r)
        for (int c = 1; c <= 6; ++c) m(r, c) = static_cast<uint8_t>(1 + (r * 7 + static_cast<std::size_t>(c) * 5) % 49);
    return m;
}

Guardado BetFile(const QString& carpeta, std::size_t filas, int formato)
{
    const QString ruta = carpeta + u"/apuestas.txt"_s;
    const auto r = EscribirFicheroApuestas(ruta, Apuestas(filas), static_cast<int32_t>(filas), nullptr, formato, 0);
    return {ruta, r.correcto ? QString() : r.mensaje};
}

struct Escritor {
    const char* nombre;
    Guardar guardar;
};

const std::vector<Escritor>& Escritores()
{
    static const std::vector<Escritor> escritores = {
        {"bytes", [](const QString& c) {
             const QString ruta = c + u"/a.bin"_s;
             return Guardado{ruta, GuardarBytes(ruta, QByteArray(5000, 'x'))};
         }},
        {"pieces whose writes nobody checks (as the PDF and picture writers)", [](const QString& c) {
             const QString ruta = c + u"/documento.pdf"_s;
             FicheroGuardado f(ruta);
             if (QString error = AbrirGuardado(f); !error.isEmpty()) return Guardado{ruta, error};
             // Pieces larger than Qt's buffer go straight to the disk: the
             // last one cut short leaves no trace in QSaveFile.
             for (int i = 0; i < 5; ++i) f.write(QByteArray(20000, static_cast<char>('a' + i)));
             return Guardado{ruta, ConfirmarGuardado(f)};
         }},
        {"XML (base, prizes, bet groups, syndicates)", [](const QString& c) {
             const QString ruta = c + u"/base.xml"_s;
             QString texto = u"<XML><BASE>"_s;
             for (int i = 0; i < 200; ++i) texto += u"<Numero valor='%1'/>\r\n"_s.arg(i);
             texto += u"</BASE></XML>\r\n"_s;
             const ResultadoGuardarXML r = GuardarTextoXML(ruta, texto);
             return Guardado{ruta, r.Correcto ? QString() : r.Error};
         }},
        {"bet file under one block", [](const QString& c) { return BetFile(c, 100, FORMATO_BLANCOS); }},
        {"bet file line by line (generate-to-disk)", [](const QString& c) {
             const QString ruta = c + u"/disco.txt"_s;
             EscritorApuestas e(6, FORMATO_FIJO, 0);
             const MatrizApuestas m = Apuestas(210);
             bool bien = e.Abrir(ruta);
             for (std::size_t r = 1; bien && r <= m.Filas(); ++r) bien = e.Anadir(m.Fila(r).data());
             bien = bien && e.Terminar();
             return Guardado{ruta, bien ? QString() : e.Error()};
         }},
        {"ASD(json)", [](const QString& c) {
             const QString ruta = c + u"/sistema.json"_s;
             const auto r = EscribirFicheroASD(ruta, Apuestas(150), 150, 49, nullptr);
             return Guardado{ruta, r.correcto ? QString() : r.mensaje};
         }},
        {"percentages", [](const QString& c) {
             const QString ruta = c + u"/porcentajes.txt"_s;
             ValoresPorcentajes v;
             for (int n = 1; n <= NUMEROS_PORCENTAJES; ++n) v[n] = QString::number(n);
             const EscrituraPorcentajes r = EscribirFicheroPorcentajes(ruta, v);
             return Guardado{ruta, r.Correcta ? QString() : r.Error};
         }},
        {"config_imp.txt", [](const QString&) {
             EstadoTrabajo estado;
             estado.AlturaReversoBoletos = 1234;
             return Guardado{RutaConfigImpresion(), GuardarConfigImpresion(estado)};
         }},
        {"report by lines", [](const QString&) {
             const ResultadoInforme r = EscribirInforme(u"ZEPHALIN_INFORME.txt"_s, QStringList(300, u"línea"_s));
             return Guardado{r.ruta, r.error};
         }},
        {"report as text", [](const QString&) {
             const ResultadoInforme r = EscribirInformeTexto(u"ZEPHALIN_PREMIOS.txt"_s, QString(3000, u'ñ'));
             return Guardado{r.ruta, r.error};
         }},
    };
    return escritores;
}

struct CarpetaDelPrograma {
    explicit CarpetaDelPrograma(const QString& carpeta) { FijarCarpetaPrograma(carpeta); }
    ~CarpetaDelPrograma() { FijarCarpetaPrograma(QString()); }
};

const std::string VIEJO = "el fichero de antes\r\n";

// Saves once for real to learn the file's size, then over an old file with
// the disk refusing from byte `limite(tamano)` on.
void ComprobarFallo(const Escritor& e, const std::function<uint64_t(uint64_t)>& limite)
{
    SCOPED_TRACE(e.nombre);
    QTemporaryDir bien;
    QTemporaryDir mal;
    ASSERT_TRUE(bien.isValid() && mal.isValid());
    uint64_t tamano = 0;
    QString nombre;
    {
        CarpetaDelPrograma programa(bien.path());
        const Guardado g = e.guardar(bien.path());
        ASSERT_TRUE(g.error.isEmpty()) << g.error.toStdString();
        tamano = static_cast<uint64_t>(QFileInfo(g.ruta).size());
        nombre = QFileInfo(g.ruta).fileName();
        ASSERT_GT(tamano, 2U);
    }
    CarpetaDelPrograma programa(mal.path());
    const QString ruta = mal.filePath(nombre);
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write(VIEJO.data(), static_cast<qint64>(VIEJO.size()));
    }
    Guardado g;
    {
        LimiteTamanoFichero disco(limite(tamano));
        g = e.guardar(mal.path());
    }
    EXPECT_FALSE(g.error.isEmpty()) << "a save cut at byte " << limite(tamano) << " of " << tamano << " said it was done";
    EXPECT_TRUE(g.error.contains(QDir::toNativeSeparators(ruta))) << g.error.toStdString();
    EXPECT_EQ(LeerBytes(ruta.toStdString()), VIEJO);
    EXPECT_EQ(NombresEnCarpeta(mal.path().toStdString()), std::vector<std::string>{nombre.toStdString()});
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
    const Escritor grande{"10,364 bets", [](const QString& c) { return BetFile(c, 10364, FORMATO_FIJO); }};
    ComprobarFallo(grande, [](uint64_t tamano) {
        EXPECT_EQ(tamano, 10364U * 14U);
        return uint64_t{135168};
    });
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
