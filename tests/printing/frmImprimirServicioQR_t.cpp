// The printing window with a QR-picture service set in "servicios_qr.ini":
// a run the service leaves without a single picture writes nothing, and
// the window waits for each picture repainting and deaf to the player.
#include "printing/ClsQrCode.h"
#include "printing/frmImprimir.h"

#include "lang/Idioma.h"

#include "DescargaRetenida.h"
#include "GuardarComo.h"
#include "LeerQR.h"
#include "PruebaImpresion.h"
#include "ServidorPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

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
    // `n` bets with extras, one per ticket: QR paper "PRIMITIVA".
    std::unique_ptr<frmImprimir> Abrir(int n)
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
        Hijo<QComboBox>(*v, "cboApuestasPorBoleto")->setCurrentIndex(0);
        return v;
    }
    // "&Imprimir", "Sí" to the question, the PDF named `pdf`.
    void Imprimir(frmImprimir& v, const QString& pdf)
    {
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        pruebas::GuardarComo(pdf);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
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
    v->ClienteQR.prueba.inicioFallido = true;
    const QString pdf = Ruta("qr_sin_red.pdf");
    Imprimir(*v, pdf);
    EXPECT_TRUE(servidor.Peticion().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(CODE3)) << ServicioMensajes::UltimoTexto().toStdString();
}

TEST_F(ServicioQR, EnInglesElMensajeTambienNombraElFichero)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), Ruta("English.lng")));
    FijarIdiomaActual(QStringLiteral("English"));
    servidor.FallarDesde(1, 404);
    auto v = Abrir(3);
    const QString pdf = Ruta("qr404.pdf");
    Imprimir(*v, pdf);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), CODE3 + QStringLiteral("\nNo page has been printed: the file ") +
                                                   QDir::toNativeSeparators(pdf) + QStringLiteral(" has not been written."));
}

// A run the service stops after some pictures keeps the page already
// begun: seven pictures came, the eighth did not; two pages, the second
// holding the seventh code.
TEST_F(ServicioQR, UnaTiradaParadaConservaLoPintado)
{
    servidor.FallarDesde(8, 404);
    auto v = Abrir(13);
    const QString pdf = Ruta("qr_parada.pdf");
    Imprimir(*v, pdf);
    EXPECT_EQ(servidor.Peticiones(), 8);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), CODE3);
    EXPECT_EQ(PaginasPdf(pdf), 2);
    ASSERT_EQ(ServicioImpresora::PaginasImpresas().size(), 2);
    EXPECT_EQ(LeerCodigosQR(ServicioImpresora::PaginasImpresas()[1]).size(), 1);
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
