// The printing window with a QR-picture service set in "servicios_qr.ini":
// a run the service stops keeps only the whole pages printed (none: no file
// written), and the window waits for each picture repainting and deaf to
// the player.
#include "printing/ClsQrCode.h"
#include "printing/frmImprimir.h"

#include "lang/Idioma.h"

#include "ApoyoPruebas.h"
#include "DescargaRetenida.h"
#include "DescargasDePrueba.h"
#include "GuardarComo.h"
#include "LeerQR.h"
#include "PruebaImpresion.h"
#include "ServidorPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace zephalin;
using zephalin::pruebas::ServidorPrueba;

namespace {

const QString CODE3 = QStringLiteral("ERROR: NO SE PUEDE GENERAR EL CODIGO QR(code3)");

class ServicioQR : public PruebaImpresion {
protected:
    void SetUp() override
    {
        PruebaImpresion::SetUp();
        idiomaAnterior = IdiomaActual();
        Fichero("servicios_qr.ini", (QStringLiteral("[QR]\r\nRapido=") + servidor.Direccion() + QStringLiteral("\r\n")).toUtf8());
        servidor.Responder(200, BytesPNG(DibujarCodigoQRLocal(QStringLiteral("x"), 200, 200, QStringLiteral("L"))),
                           "Content-Type: image/png\r\n");
    }
    void TearDown() override
    {
        FijarIdiomaActual(idiomaAnterior);
        PruebaImpresion::TearDown();
    }
    // `n` bets with extras, `porBoleto` a ticket: QR paper "PRIMITIVA".
    std::unique_ptr<frmImprimir> Abrir(int n, int porBoleto = 1)
    {
        estado.TipoK = 6;
        estado.Apuestas.Redimensionar(static_cast<size_t>(n), 6);
        for (int i = 1; i <= n; ++i)
            for (int c = 1; c <= 6; ++c) estado.Apuestas(static_cast<size_t>(i), c) = static_cast<uint8_t>((i + c * 7 - 8) % 49 + 1);
        estado.Reintegros.assign(static_cast<size_t>(n) + 1, 4);
        entrega.publicFormOrigen = 0;
        entrega.publicApuestasImprimir = n;
        entrega.reintegrosGuardados = true;
        auto v = std::make_unique<frmImprimir>(estado, entrega);
        Hijo<QComboBox>(*v, "cboTipoPapel")->setCurrentIndex(1);
        Hijo<QComboBox>(*v, "cboApuestasPorBoleto")->setCurrentIndex(porBoleto - 1);
        return v;
    }
    // "&Imprimir", "Sí" to the question, the PDF named `pdf`.
    void Imprimir(frmImprimir& v, const QString& pdf)
    {
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        pruebas::GuardarComo(pdf);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    }
    // The text of a PDF as pdftotext reads it.
    static QString TextoPdf(const QString& pdf)
    {
        QProcess proceso;
        proceso.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!proceso.waitForStarted()) {
            ADD_FAILURE() << "pdftotext cannot be run: scripts/dependencias.sh installs it (poppler-utils)";
            return {};
        }
        proceso.waitForFinished();
        EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
        return QString::fromUtf8(proceso.readAllStandardOutput());
    }
    QStringList Carpeta() const { return QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    ServidorPrueba servidor;
    EntregaImpresion entrega;
    QString idiomaAnterior;
};

} // namespace

// The service answers 404 from the first picture: not a page was painted,
// so no file is written, an old file of that name stays byte for byte, and
// the message after "(code3)" names the file.
TEST_F(ServicioQR, UnaTiradaQueNoPintaNingunaPaginaNoEscribeNada)
{
    FijarIdiomaActual(QStringLiteral("Spanish"));
    servidor.FallarDesde(1, 404);
    auto v = Abrir(13);
    const QString pdf = Ruta("qr404.pdf");
    const QString nombrado = QDir::toNativeSeparators(pdf);

    const QStringList antes = Carpeta();
    Imprimir(*v, pdf);
    EXPECT_EQ(servidor.Peticiones(), 1);
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "an empty document was written";
    EXPECT_EQ(Carpeta(), antes) << "something was left in the folder";
    EXPECT_TRUE(ServicioImpresora::PaginasImpresas().isEmpty());
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              CODE3 + QStringLiteral("\nNo se ha impreso ninguna página: no se ha escrito el fichero ") + nombrado + QLatin1Char('.'));

    const QByteArray viejo("%PDF-1.4 el documento de antes\n");
    Fichero("qr404.pdf", viejo);
    const QStringList conViejo = Carpeta();
    servidor.Olvidar();
    Imprimir(*v, pdf);
    EXPECT_EQ(servidor.Peticiones(), 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), viejo);
    EXPECT_EQ(Carpeta(), conViejo);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), CODE3 + QStringLiteral("\nNo se ha impreso ninguna página: no se ha escrito el fichero ") +
                                                   nombrado + QStringLiteral(".\nEl fichero anterior no se ha modificado."));
}

// A service that is set but cannot even be asked (the network library will
// not start) stops the run as one that gives no picture, and says so: the
// codes are not drawn here without a word.
TEST_F(ServicioQR, UnServicioQueNoSePuedePedirSeDice)
{
    FijarIdiomaActual(QStringLiteral("Spanish"));
    auto v = Abrir(3);
    PruebaDescarga sinLibreria;
    sinLibreria.inicioFallido = true;
    const pruebas::DescargasDePrueba conPrueba(sinLibreria);
    const QString pdf = Ruta("qr_sin_red.pdf");
    Imprimir(*v, pdf);
    EXPECT_TRUE(servidor.Peticion().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(CODE3)) << ServicioMensajes::UltimoTexto().toStdString();
}

// The window is Spanish in every language, and so is its box, whole: in
// English too the sentence after "(code3)" names the file in Spanish.
TEST_F(ServicioQR, EnInglesElMensajeTambienNombraElFichero)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), Ruta("English.lng")));
    FijarIdiomaActual(QStringLiteral("English"));
    servidor.FallarDesde(1, 404);
    auto v = Abrir(3);
    const QString pdf = Ruta("qr404.pdf");
    Imprimir(*v, pdf);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), CODE3 + QStringLiteral("\nNo se ha impreso ninguna página: no se ha escrito el fichero ") +
                                                   QDir::toNativeSeparators(pdf) + QLatin1Char('.'));
}

// A run that stops before a page is whole (the service answers 500 to the
// third code of 27 tickets, or goes silent after three codes) writes no
// file: the old PDF stays byte for byte, nothing is left beside it, and the
// player is told after "(code3)".
TEST_F(ServicioQR, UnaTiradaParadaAntesDeUnaPaginaEnteraDejaElFicheroAnterior)
{
    struct Caso {
        const char* nombre;
        std::function<void(ServidorPrueba&)> fallar;
        int peticiones;
    };
    const Caso casos[] = {
        {"500 at the third code", [](ServidorPrueba& s) { s.FallarDesde(3, 500); }, 3},
        {"silent after three codes", [](ServidorPrueba& s) { s.CallarDesde(4); }, 4},
    };
    FijarIdiomaActual(QStringLiteral("Spanish"));
    const QByteArray viejo("%PDF-1.4 el documento de antes\n");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServicioMensajes::Limpiar();
        ServicioImpresora::Limpiar();
        servidor.Olvidar();
        c.fallar(servidor);
        auto v = Abrir(210, 8);
        ASSERT_EQ(v->NumeroBoletos, 27);
        // Short only so the silence ends soon; a picture comes in far less.
        v->ClienteQR.limites.plazoMs = 3000;
        const QString pdf = Fichero("third.pdf", viejo);
        const QStringList antes = Carpeta();
        Imprimir(*v, pdf);
        EXPECT_EQ(servidor.Peticiones(), c.peticiones);
        const std::string ahora = pruebas::LeerBytes(pdf.toStdString());
        EXPECT_TRUE(ahora == viejo.toStdString()) << ahora.size() << " bytes";
        EXPECT_EQ(Carpeta(), antes) << "something was left in the folder";
        EXPECT_TRUE(ServicioImpresora::PaginasImpresas().isEmpty());
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(),
                  QString(CODE3 + QStringLiteral("\nNo se ha impreso ninguna página: no se ha escrito el fichero ") +
                   QDir::toNativeSeparators(pdf) + QStringLiteral(".\nEl fichero anterior no se ha modificado."))
                      .toStdString());
        servidor.FallarDesde(0);
        servidor.CallarDesde(0);
    }
}

// A run that stops after whole pages writes those pages only, never the
// page it was filling nor the summary, and the player is told how many
// tickets the file holds. Read back from the PDF: its pages and the titles
// printed on them; and the codes of the pages as a phone reads them.
TEST_F(ServicioQR, UnaTiradaParadaTrasPaginasEnterasGuardaSoloEsas)
{
    struct Caso {
        int apuestas, porBoleto, fallaEn;
        bool resumen;
        int paginas, boletos, numeroBoletos;
    };
    const Caso casos[] = {
        {13, 1, 8, false, 1, 6, 13},
        {28, 2, 9, false, 1, 6, 14},
        {28, 2, 13, true, 2, 12, 14},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.apuestas << " bets, " << c.porBoleto << " a ticket, code " << c.fallaEn);
        ServicioMensajes::Limpiar();
        ServicioImpresora::Limpiar();
        servidor.Olvidar();
        servidor.FallarDesde(c.fallaEn, 500);
        auto v = Abrir(c.apuestas, c.porBoleto);
        ASSERT_EQ(v->NumeroBoletos, c.numeroBoletos);
        Hijo<QCheckBox>(*v, "chkResumenBoleto")->setChecked(c.resumen);
        const QString pdf = Fichero("parada.pdf", "%PDF-1.4 el documento de antes\n");
        Imprimir(*v, pdf);
        EXPECT_EQ(servidor.Peticiones(), c.fallaEn);
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(),
                  QString(CODE3 + QStringLiteral("\nSe ha guardado el fichero ") + QDir::toNativeSeparators(pdf) +
                   QStringLiteral(" sólo con las páginas completas: %1 boletos (Bol.: 1 a %1 de %2).")
                       .arg(c.boletos)
                       .arg(c.numeroBoletos))
                      .toStdString());
        EXPECT_EQ(PaginasPdf(pdf), c.paginas);
        const QString texto = TextoPdf(pdf).simplified();
        for (int t = 1; t <= c.numeroBoletos; ++t)
            EXPECT_EQ(texto.contains(QStringLiteral("Bol.: %1 de %2").arg(t).arg(c.numeroBoletos)), t <= c.boletos) << t;

        // Every page whole: six codes each, as a phone reads them.
        const auto& paginas = ServicioImpresora::PaginasImpresas();
        EXPECT_EQ(paginas.size(), c.paginas);
        for (const QImage& p : paginas) EXPECT_EQ(LeerCodigosQR(p).size(), 6);
    }
}

// While the viewer waits for its picture the window repaints, and what the
// player clicks meanwhile is dropped: a press on ">" and a tick on "JOKER"
// have no effect, then or once the picture has come, and one request went.
TEST_F(ServicioQR, ElVisorEsperaRepintandoYSinAtenderAlJugador)
{
    auto v = Abrir(5);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    auto* joker = Hijo<QCheckBox>(*v, "chkJOKER");
    const bool jokerAntes = joker->isChecked();
    const auto espera = pruebas::EsperarDescargaRetenida(
        v.get(), servidor, [&] { QTest::mouseClick(Hijo<QPushButton>(*v, "cmdVisorQR"), Qt::LeftButton); },
        [&] {
            QTest::mouseClick(Hijo<QToolButton>(*v, "boletoSIG"), Qt::LeftButton);
            QTest::mouseClick(joker, Qt::LeftButton);
        });
    ASSERT_TRUE(espera.empezada) << "no request reached the server";
    EXPECT_TRUE(espera.durante) << "the window took no events during the wait";
    EXPECT_FALSE(espera.agotada) << "the window stood still while the server held the reply: " << espera.pintadas << " paints";
    EXPECT_EQ(servidor.Peticiones(), 1) << "a press made during the wait asked for another picture";
    EXPECT_EQ(v->BoletoVisor, 1);
    EXPECT_EQ(Hijo<QLabel>(*v, "lblNumeroBoletoVisorQR")->text(), QStringLiteral("Boleto 1 de 5"));
    EXPECT_EQ(joker->isChecked(), jokerAntes) << "a tick made during the wait was applied";
    EXPECT_FALSE(Hijo<QLabel>(*v, "picVisorQR")->pixmap().isNull());
}
