// "Guardar como PDF..." on a disk that refuses the document part way: the old
// PDF stays byte for byte, nothing is left beside it, and the player reads
// which file was not saved and why, in his language. The disk is made to
// refuse with a file-size limit, at the byte each case chooses.
#include "lang/Idioma.h"
#include "printing/frmImprimirInformePDF.h"

#include "ApoyoPruebas.h"
#include "GuardarComo.h"
#include "PruebaImpresion.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

using namespace zephalin;
using zephalin::pruebas::LeerBytes;
using zephalin::pruebas::LimiteTamanoFichero;
using zephalin::pruebas::NombresEnCarpeta;

namespace {

class GuardarPDF : public PruebaImpresion {
protected:
    void SetUp() override
    {
        PruebaImpresion::SetUp();
        ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("pdf")));
        destino = carpeta.filePath(QStringLiteral("pdf/informe.pdf"));
        idiomaAnterior = IdiomaActual();
    }
    void TearDown() override
    {
        FijarIdiomaActual(idiomaAnterior);
        PruebaImpresion::TearDown();
    }

    std::string Carpeta() const { return carpeta.filePath(QStringLiteral("pdf")).toStdString(); }

    // A document of `paginas` pages through the printer service, each with
    // a picture of noise that does not compress, so the file runs to
    // hundreds of KB. `antesDeTerminar` runs while the document is still open.
    bool Imprimir(const QString& ruta, int paginas, const std::function<void()>& antesDeTerminar = {})
    {
        pruebas::GuardarComo(ruta);
        auto doc = ServicioImpresora::Empezar(nullptr, EntradaPDF(), QPageLayout::Portrait, QStringLiteral("Prueba"));
        if (!doc) return false;
        QRandomGenerator azar(7);
        for (int p = 1; p <= paginas; ++p) {
            if (p > 1) doc->NuevaPagina();
            QImage ruido(200, 200, QImage::Format_RGB32);
            for (int y = 0; y < ruido.height(); ++y)
                for (int x = 0; x < ruido.width(); ++x) ruido.setPixel(x, y, azar.generate() | 0xff000000u);
            doc->Pintor().drawText(1440, 1440, QStringLiteral("Página %1").arg(p));
            doc->Pintor().drawImage(QRect(1440, 2880, 4320, 4320), ruido);
        }
        if (antesDeTerminar) antesDeTerminar();
        return doc->Terminar();
    }

    QString destino;
    QString idiomaAnterior;
};

} // namespace

// The save dialog adds no ".pdf" of its own (nor leaves one to the next
// dialog): the rule does, and asks before it replaces a PDF that the player
// did not name; "No" leaves it as it was and prints nothing.
TEST_F(GuardarPDF, ANameWithoutExtensionAsksBeforeReplacingThePdf)
{
    const std::string anterior = "%PDF-1.4\n% viejo\n%%EOF\n";
    Fichero("pdf/informe.pdf", QByteArray::fromStdString(anterior));
    const QString sinExtension = carpeta.filePath(QStringLiteral("pdf/informe"));
    for (const auto respuesta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(respuesta == QMessageBox::Yes ? "Yes" : "No");
        ServicioMensajes::Limpiar();
        ServicioMensajes::FijarSiguienteRespuesta(respuesta);
        EXPECT_EQ(Imprimir(sinExtension, 1), respuesta == QMessageBox::Yes);
        EXPECT_EQ(ServicioDialogos::UltimaPeticion().extension.toStdString(), "");
        ASSERT_FALSE(ServicioMensajes::Mensajes().isEmpty());
        EXPECT_EQ(ServicioMensajes::Mensajes()[0].icono, QMessageBox::Question);
        EXPECT_TRUE(ServicioMensajes::Mensajes()[0].texto.endsWith(destino));
        EXPECT_EQ(LeerBytes(destino.toStdString()) == anterior, respuesta == QMessageBox::No);
    }
    EXPECT_EQ(PaginasPdf(destino), 1);
}

// The disk refuses at the first byte, inside the first block, half way and at
// the very last byte: the save is refused and the old PDF is left whole.
TEST_F(GuardarPDF, ADiskThatRefusesKeepsTheOldPdfAndLeavesNothingBeside)
{
    const QString referencia = carpeta.filePath(QStringLiteral("referencia.pdf"));
    ASSERT_TRUE(Imprimir(referencia, 3));
    const auto completo = static_cast<uint64_t>(LeerBytes(referencia.toStdString()).size());
    ASSERT_GT(completo, 131'072u) << completo << " bytes: the document must run past the first blocks";

    const std::string anterior = "%PDF-1.4\n% el informe de la semana pasada\n%%EOF\n";
    for (const uint64_t limite : {uint64_t{0}, uint64_t{1'000}, completo / 2, completo - 1}) {
        SCOPED_TRACE(limite);
        Fichero("pdf/informe.pdf", QByteArray::fromStdString(anterior));
        bool terminado = true;
        {
            LimiteTamanoFichero disco(limite);
            terminado = Imprimir(destino, 3);
        }
        EXPECT_FALSE(terminado);
        EXPECT_TRUE(LeerBytes(destino.toStdString()) == anterior) << LeerBytes(destino.toStdString()).size() << " bytes";
        EXPECT_EQ(NombresEnCarpeta(Carpeta()), std::vector<std::string>{"informe.pdf"});
    }
}

// A save that goes through replaces the old PDF whole, only at its end, with
// the old file's permissions, and leaves nothing else; a new file appears
// only when it is whole.
TEST_F(GuardarPDF, AWholeSaveReplacesTheOldPdfOnlyAtItsEnd)
{
    const std::string anterior = "%PDF-1.4\n% viejo\n%%EOF\n";
    Fichero("pdf/informe.pdf", QByteArray::fromStdString(anterior));
    ASSERT_EQ(chmod(destino.toLocal8Bit().constData(), 0640), 0);
    std::string mientras;
    ASSERT_TRUE(Imprimir(destino, 2, [&] { mientras = LeerBytes(destino.toStdString()); }));
    EXPECT_TRUE(mientras == anterior) << mientras.size() << " bytes";
    EXPECT_EQ(PaginasPdf(destino), 2);
    EXPECT_TRUE(LeerBytes(destino.toStdString()).ends_with("%%EOF\n"));
    EXPECT_EQ(NombresEnCarpeta(Carpeta()), std::vector<std::string>{"informe.pdf"});
    struct stat st{};
    ASSERT_EQ(stat(destino.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const QString nuevo = carpeta.filePath(QStringLiteral("pdf/nuevo.pdf"));
    std::vector<std::string> nombresMientras;
    ASSERT_TRUE(Imprimir(nuevo, 1, [&] { nombresMientras = NombresEnCarpeta(Carpeta()); }));
    EXPECT_EQ(std::count(nombresMientras.begin(), nombresMientras.end(), "nuevo.pdf"), 0);
    EXPECT_EQ(NombresEnCarpeta(Carpeta()), (std::vector<std::string>{"informe.pdf", "nuevo.pdf"}));
    EXPECT_EQ(PaginasPdf(nuevo), 1);
}

// Through a printing window: the box names the file and the reason in the
// player's language, and says that the old file is as it was.
TEST_F(GuardarPDF, TheRefusalNamesTheFileAndTheReasonInThePlayersLanguage)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), Ruta("English.lng")));
    estado.TipoK = 6;
    estado.Apuestas.Redimensionar(40, 6);
    for (std::size_t i = 1; i <= 40; ++i)
        for (int c = 1; c <= 6; ++c) estado.Apuestas(i, c) = static_cast<uint8_t>((i + 6 * c) % 49 + 1);
    const struct {
        const char* idioma;
        QString mensaje;
        QString anteriorIntacto;
    } casos[] = {
        {"Spanish", QStringLiteral("ERROR: NO SE HA PODIDO GUARDAR EL DOCUMENTO PDF %1: "),
         QStringLiteral("\nEl fichero anterior no se ha modificado.")},
        {"English", QStringLiteral("ERROR: COULD NOT SAVE THE PDF DOCUMENT %1: "),
         QStringLiteral("\nThe previous file has not been changed.")},
    };
    const std::string anterior = "%PDF-1.4\n% viejo\n%%EOF\n";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        FijarIdiomaActual(QString::fromLatin1(c.idioma));
        Fichero("pdf/informe.pdf", QByteArray::fromStdString(anterior));
        frmImprimirInformePDF v(estado, QString::fromLatin1(c.idioma), [] { return false; }, 0, 40);
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(destino);
        {
            LimiteTamanoFichero disco(2'000);
            QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
        }
        ASSERT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
        // The reason is the system's ("File too large"), between the file and the last line.
        const QString texto = ServicioMensajes::UltimoTexto();
        EXPECT_TRUE(texto.startsWith(c.mensaje.arg(destino))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(c.anteriorIntacto)) << texto.toStdString();
        EXPECT_GT(texto.size(), c.mensaje.arg(destino).size() + c.anteriorIntacto.size()) << "and says why";
        EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Critical);
        EXPECT_TRUE(LeerBytes(destino.toStdString()) == anterior) << LeerBytes(destino.toStdString()).size() << " bytes";
        EXPECT_EQ(NombresEnCarpeta(Carpeta()), std::vector<std::string>{"informe.pdf"});
    }
}

// A folder where no file can be made is refused before anything is drawn,
// naming the file; a new PDF refused at its end leaves no file at all and
// does not speak of an old one.
TEST_F(GuardarPDF, ANewPdfRefusedLeavesNoFile)
{
    const QString nuevo = carpeta.filePath(QStringLiteral("pdf/nuevo.pdf"));
    bool terminado = true;
    {
        LimiteTamanoFichero disco(1'000);
        terminado = Imprimir(nuevo, 1);
    }
    EXPECT_FALSE(terminado);
    EXPECT_TRUE(NombresEnCarpeta(Carpeta()).empty());

    const QString sinCarpeta = carpeta.filePath(QStringLiteral("no/existe.pdf"));
    ServicioMensajes::Limpiar();
    EXPECT_FALSE(Imprimir(sinCarpeta, 1));
    ASSERT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(
        QStringLiteral("ERROR: NO SE HA PODIDO GUARDAR EL DOCUMENTO PDF ") + sinCarpeta + QStringLiteral(": ")))
        << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_FALSE(ServicioMensajes::UltimoTexto().contains(QStringLiteral("anterior")));
}
