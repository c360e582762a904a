/*
 * Tests the version-check window, the about window and the author window. Each version-check
 * Ventana writes a config_version.txt into its own temporary folder, pointing at a local test
 * server, then builds the window on that folder and shows it, so the window asks only that server.
 * Tests press Comprobar and compare the Spanish status text, the green mark and what the server
 * received. Failures are driven either through a prepared server or by handing ready-made replies
 * to Respuesta in both languages. The last tests drive the star animation and the button highlight
 * directly.
 */
#include "ui/main/frmComprobarVersion.h"
#include "ui/main/frmAcercaDe.h"
#include "ui/main/frmAutor.h"

#include "CarpetaProgramaPrueba.h"
#include "DescargaRetenida.h"
#include "ServidorPrueba.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpontaneKeyEvent>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace zephalin;
using zephalin::pruebas::ServidorPrueba;

namespace {

// Member order matters: the folder and server exist before the window is built from them, and the
// window is destroyed first.
struct Ventana {
    QTemporaryDir carpeta;
    ServidorPrueba servidor;
    std::unique_ptr<frmComprobarVersion> w;
    // The document asked of `servidor`, or of the server at `raiz`.
    explicit Ventana(const QString& raiz = {})
    {
        QFile f(carpeta.filePath(QStringLiteral("config_version.txt")));
        f.open(QIODevice::WriteOnly);
        // An empty root means this Ventana's own server; either way the setting is one line ending
        // in a newline.
        f.write(((raiz.isEmpty() ? servidor.Direccion() : raiz) + QStringLiteral("/xml/norvestaversion.xml\n")).toUtf8());
        f.close();
        // The window is given the temporary folder, which is where the setting was just written.
        w = std::make_unique<frmComprobarVersion>(QStringLiteral("Spanish"), carpeta.path());
        w->show();
    }
    template <typename T> T* c(const char* nombre) { return w->findChild<T*>(QString::fromLatin1(nombre)); }
    // The window waits for the reply: the verdict is there once the press is over.
    QString Comprobar()
    {
        // The checks below run right after the click, so they rely on the press returning only
        // once the reply has been handled: the checking label hidden again and the button enabled.
        QTest::mouseClick(c<QPushButton>("cmdComprobar"), Qt::LeftButton);
        EXPECT_TRUE(c<QLabel>("lblComprobando")->isHidden());
        EXPECT_TRUE(c<QPushButton>("cmdComprobar")->isEnabled());
        return c<QPlainTextEdit>("txtEstado")->toPlainText();
    }
    // Read from a dynamic property the window sets on the status box, not from its colour.
    bool Verde() { return c<QPlainTextEdit>("txtEstado")->property("verde").toBool(); }
};

// The news text goes into an attribute as written, so callers pass line breaks as &#10;. Neither
// argument is escaped.
QByteArray Documento(const QString& version, const char* novedades = "")
{
    return (QStringLiteral("<?xml version='1.0'?><XML><BASE><PROGRAMA nombre='ZEPHALIN' version='%1' revision='1' "
                           "fechaversion='01/01/2027'/><NOVEDADES texto='%2'/></BASE></XML>")
                .arg(version, QString::fromUtf8(novedades)))
        .toUtf8();
}

} // namespace

TEST(frmComprobarVersion, AlAbrirMuestraLaVersionYNoPideNada)
{
    Ventana v;
    EXPECT_EQ(v.c<QLineEdit>("txtVersion")->text(), frmComprobarVersion::VersionPrograma());
    EXPECT_TRUE(v.c<QPlainTextEdit>("txtEstado")->toPlainText().isEmpty());
    // Opening the window alone sends nothing to the server.
    EXPECT_TRUE(v.servidor.Peticion().isEmpty());
}

// The window opens on Volver: Enter leaves it and sends nothing, then or
// once what it left for later has run (no reply was ever made, none reached
// the server); only "Comprobar" itself asks the server.
TEST(frmComprobarVersion, IntroVuelveSinPreguntar)
{
    Ventana v;
    auto* volver = v.c<QPushButton>("cmdVolver");
    // Volver is the default button and holds focus, so Return triggers it and not Comprobar.
    EXPECT_TRUE(volver->isDefault());
    EXPECT_FALSE(v.c<QPushButton>("cmdComprobar")->isDefault());
    EXPECT_EQ(v.w->focusWidget(), volver);
    QTest::keyClick(v.w.get(), Qt::Key_Return);
    EXPECT_FALSE(v.c<QLabel>("lblComprobando")->isVisible());
    EXPECT_FALSE(v.w->isVisible());
    // Lets pending events run, so any request left for later would have reached the server before
    // this check.
    pruebas::DarVueltas();
    EXPECT_TRUE(v.servidor.Peticion().isEmpty()) << "a request was made";
}

// While the server takes its time the window repaints, shows that it is
// checking, and drops what the player does meanwhile: "Volver" pressed, a
// key, a close from the title bar do nothing, then or once the reply has
// come; one request was sent.
TEST(frmComprobarVersion, DuranteLaEsperaRepintaYNoAtiendeNada)
{
    Ventana v;
    // The window must be on screen for its paints during the wait to be counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.w.get()));
    v.servidor.Responder(200, Documento(frmComprobarVersion::VersionPrograma()));
    bool comprobando = false, cierreAceptado = true;
    // The helper holds the server's reply while the first function presses Comprobar and the
    // second runs during the wait. The fields of its result say whether a request arrived, whether
    // events were handled meanwhile and whether the wait ran out with the window not repainting.
    const auto espera = pruebas::EsperarDescargaRetenida(
        v.w.get(), v.servidor, [&] { QTest::mouseClick(v.c<QPushButton>("cmdComprobar"), Qt::LeftButton); },
        [&] {
            // Taken before the presses below, while the reply is still held.
            comprobando = v.c<QLabel>("lblComprobando")->isVisible() && !v.c<QPushButton>("cmdComprobar")->isEnabled();
            QTest::mouseClick(v.c<QPushButton>("cmdVolver"), Qt::LeftButton);
            QTest::keyClick(v.w.get(), Qt::Key_Escape);
            QCloseEvent cierre;
            // Marked spontaneous and sent to the native window, the close arrives as one from the
            // title bar would, and the window must refuse it.
            QSpontaneKeyEvent::setSpontaneous(&cierre);
            QCoreApplication::instance()->notify(v.w->windowHandle(), &cierre);
            cierreAceptado = cierre.isAccepted();
        });
    ASSERT_TRUE(espera.empezada) << "no request reached the server";
    EXPECT_TRUE(espera.durante) << "the window took no events during the wait";
    EXPECT_FALSE(espera.agotada) << "the window stood still while the server held the reply: " << espera.pintadas << " paints";
    EXPECT_TRUE(comprobando) << "the window did not show that it was checking";
    EXPECT_FALSE(cierreAceptado) << "a close from the title bar was taken during the wait";
    EXPECT_TRUE(v.w->isVisible()) << "a press made during the wait closed the window";
    // Once the reply is released, the check finishes as if nothing had been pressed meanwhile.
    EXPECT_EQ(v.c<QPlainTextEdit>("txtEstado")->toPlainText(),
              QStringLiteral("Usted ya tiene la última versión.\nNo hay nueva versión disponible."));
    // Only the press of Comprobar sent a request; the presses made during the wait added none.
    EXPECT_EQ(v.servidor.Peticiones(), 1);
}

TEST(frmComprobarVersion, VersionIgualEnVerde)
{
    Ventana v;
    // The advertised version equals the program's own, so the verdict is the up-to-date message.
    v.servidor.Responder(200, Documento(frmComprobarVersion::VersionPrograma()));
    EXPECT_EQ(v.Comprobar(), QStringLiteral("Usted ya tiene la última versión.\nNo hay nueva versión disponible."));
    EXPECT_TRUE(v.Verde());
}

TEST(frmComprobarVersion, NuevaVersionConNovedades)
{
    Ventana v;
    // Version 99.0 is above the program's, and the &#10; shows as a line break in the news box.
    v.servidor.Responder(200, Documento(QStringLiteral("99.0"), "Mejoras&#10;Correcciones"));
    const QString estado = v.Comprobar();
    EXPECT_TRUE(estado.startsWith(QStringLiteral("Existe una nueva versión disponible\nNueva versión: 99.0\n")));
    EXPECT_TRUE(estado.contains(QStringLiteral("Consulte más información en ")));
    EXPECT_FALSE(v.Verde());
    EXPECT_EQ(v.c<QPlainTextEdit>("txtNovedades")->toPlainText(), QStringLiteral("Mejoras\nCorrecciones"));
}

TEST(frmComprobarVersion, RespuestaQueNoEsXmlEsErrorDeConexion)
{
    Ventana v;
    // A 200 reply whose body is not XML is reported as a connection error.
    v.servidor.Responder(200, "<html><body>Mantenimiento");
    EXPECT_TRUE(v.Comprobar().startsWith(QStringLiteral("No ha sido posible comprobar la versión.\nError de conexión (")));
}

TEST(frmComprobarVersion, ErrorDelServidor)
{
    Ventana v;
    // The status is reported even though the body is a valid, newer document.
    v.servidor.Responder(503, Documento(QStringLiteral("99.0")));
    EXPECT_EQ(v.Comprobar(),
              QStringLiteral("No ha sido posible comprobar la versión.\nEl servidor respondió con un error (503)."));
}

// Each way the check can fail is said in its own words, with a number that
// means one thing: the server's status, or the failure's own number.
// Never the network library's numbers or words.
TEST(frmComprobarVersion, CadaFalloSeDiceConSusPalabrasYSuNumero)
{
    using Forma = ServidorPrueba::Forma;
    const QString no = QStringLiteral("No ha sido posible comprobar la versión.\n");
    // A local port with nothing listening on it, so the connection is refused.
    const pruebas::PuertoSinServidor cerrado;
    struct Caso {
        const char* que;
        std::function<QString(ServidorPrueba&)> preparar; // the server's root, when not the plain one
        QString estado;
    };
    // Each case prepares its own server and returns the root to ask, or an empty string for that
    // server's plain address.
    const Caso casos[] = {
        {"no server", [&](ServidorPrueba&) { return cerrado.Direccion(); }, no + QStringLiteral("Error de conexión a internet (2).")},
        {"a reset before any reply",
         [](ServidorPrueba& s) {
             // The connection is dropped before any reply, which is told as a connection failure
             // (2), not as a malformed reply.
             s.Responder(200, "<r/>", {}, Forma::Colgar);
             return QString();
         },
         no + QStringLiteral("Error de conexión a internet (2).")},
        {"a certificate signed by itself",
         [](ServidorPrueba& s) {
             s.Responder(200, Documento(QStringLiteral("99.0")));
             // TLS with a self-signed certificate: the client refuses it, which is failure 3.
             s.Cifrar(&pruebas::Certificados().propio);
             return s.Direccion("https");
         },
         no + QStringLiteral("Conexión segura rechazada (3).")},
        {"a body without end",
         [](ServidorPrueba& s) {
             s.SinFin();
             return QString();
         },
         no + QStringLiteral("Respuesta demasiado grande (5).")},
        {"two lengths",
         [](ServidorPrueba& s) {
             const QByteArray doc = Documento(QStringLiteral("99.0"));
             // Raw bytes with two Content-Length fields that disagree by 7; the reply is refused
             // as malformed rather than read by either length.
             s.Responder(200,
                         "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(doc.size() - 7) + "\r\nContent-Length: "
                             + QByteArray::number(doc.size()) + "\r\nConnection: close\r\n\r\n" + doc,
                         {}, Forma::Cruda);
             return QString();
         },
         no + QStringLiteral("Respuesta incompleta o mal formada (6).")},
        {"a field named HTTP/ between two lengths",
         [](ServidorPrueba& s) {
             const QByteArray doc = Documento(QStringLiteral("99.0"));
             // The first length is 7 more than the document, and 7 extra bytes are sent, so a
             // reader that took the first length would find a whole body. A field named HTTP/x
             // sits between the two lengths, and the reply must still be refused as malformed.
             s.Responder(200,
                         "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(doc.size() + 7) + "\r\nHTTP/x: y\r\nContent-Length: "
                             + QByteArray::number(doc.size()) + "\r\nConnection: close\r\n\r\n" + doc + "1234567",
                         {}, Forma::Cruda);
             return QString();
         },
         no + QStringLiteral("Respuesta incompleta o mal formada (6).")},
        {"a body cut by a reset",
         [](ServidorPrueba& s) {
             // The body is ended by a reset partway, which counts as a malformed reply (6), not as
             // a connection error.
             s.Responder(200, Documento(QStringLiteral("99.0")), "Content-Type: text/xml\r\n", Forma::Reinicio);
             return QString();
         },
         no + QStringLiteral("Respuesta incompleta o mal formada (6).")},
        {"a 503",
         [](ServidorPrueba& s) {
             s.Responder(503, Documento(QStringLiteral("99.0")));
             return QString();
         },
         no + QStringLiteral("El servidor respondió con un error (503).")},
        {"no XML",
         [](ServidorPrueba& s) {
             s.Responder(200, "<html><body>Mantenimiento");
             return QString();
         },
         no + QStringLiteral("Error de conexión (8).")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ServidorPrueba s;
        // Whenever a root is given, the Ventana's own server stays unused; an empty root falls
        // back to this case's server.
        const QString raiz = c.preparar(s);
        Ventana v(raiz.isEmpty() ? s.Direccion() : raiz);
        EXPECT_EQ(v.Comprobar().toStdString(), c.estado.toStdString());
        EXPECT_FALSE(v.Verde());
    }
}

// Every failure the check can meet, in both languages the program ships:
// its own words from the language file, its own number.
TEST(frmComprobarVersion, CadaFalloEnCadaIdioma)
{
    CarpetaProgramaPrueba carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    const auto fallo = [](FalloDescarga f, long estado = 0) {
        RespuestaVersion r;
        r.fallo = f;
        // The number comes from NumeroFalloVersion, so the text shows whatever that function
        // assigns; for Estado the expected text carries the HTTP status passed in, here 404.
        r.codigo = NumeroFalloVersion(f, estado);
        return r;
    };
    // A successful download whose body is not XML, which the window reports with number 8.
    RespuestaVersion ilegible;
    ilegible.exito = true;
    ilegible.codigo = 200;
    ilegible.cuerpo = "<html><body>Mantenimiento";
    struct Caso {
        RespuestaVersion r;
        const char* espanol;
        const char* ingles;
    };
    const Caso casos[] = {
        {fallo(FalloDescarga::Direccion), "Dirección no admitida (1).", "Address not accepted (1)."},
        {fallo(FalloDescarga::Conexion), "Error de conexión a internet (2).", "Internet connection error (2)."},
        {fallo(FalloDescarga::Seguridad), "Conexión segura rechazada (3).", "Secure connection refused (3)."},
        {fallo(FalloDescarga::Plazo), "Tiempo de espera agotado (4).", "Timed out (4)."},
        {fallo(FalloDescarga::Demasiado), "Respuesta demasiado grande (5).", "Reply too large (5)."},
        {fallo(FalloDescarga::Cortada), "Respuesta incompleta o mal formada (6).", "Incomplete or malformed reply (6)."},
        {fallo(FalloDescarga::Interno), "Error interno de la descarga (7).", "Internal download error (7)."},
        {ilegible, "Error de conexión (8).", "Connection error (8)."},
        {fallo(FalloDescarga::Estado, 404), "El servidor respondió con un error (404).", "The server answered with an error (404)."},
    };
    for (const char* idioma : {"Spanish", "English"}) {
        // The program folder holds both language files copied from the data folder, so each
        // language's words come from its own file.
        frmComprobarVersion w(QString::fromLatin1(idioma), carpeta.path());
        const bool espanol = QLatin1String(idioma) == QLatin1String("Spanish");
        const QString primera = espanol ? QStringLiteral("No ha sido posible comprobar la versión.\n")
                                        : QStringLiteral("The version could not be checked.\n");
        QSet<QString> vistos;
        for (const Caso& c : casos) {
            // Respuesta is called directly with each prepared reply, so no request is made.
            w.Respuesta(c.r);
            const QString estado = w.findChild<QPlainTextEdit*>(QStringLiteral("txtEstado"))->toPlainText();
            EXPECT_EQ(estado.toStdString(), QString(primera + QString::fromUtf8(espanol ? c.espanol : c.ingles)).toStdString());
            vistos.insert(estado);
        }
        // Nine cases give nine different texts, so no two failures share both words and number.
        EXPECT_EQ(vistos.size(), static_cast<qsizetype>(std::size(casos))) << idioma;
    }
}

// A set address that is not accepted is told as such, and neither it nor
// any other address is asked.
TEST(frmComprobarVersion, UnaDireccionConfiguradaNoAdmitidaSeDiceConSuNumero)
{
    ServidorPrueba s;
    s.Responder(200, Documento(QStringLiteral("99.0")));
    // One root with a '#' and one with a user part; both are refused before any request is made.
    const QStringList raices = {s.Direccion() + QStringLiteral("/x#"), QStringLiteral("http://u@127.0.0.1:%1").arg(s.Puerto())};
    for (const QString& raiz : raices) {
        SCOPED_TRACE(raiz.toStdString());
        Ventana v(raiz);
        // Any other address would be the maker's, which no test may ask.
        ASSERT_EQ(DireccionDocumentoVersion(v.carpeta.path()).toStdString(), QString(raiz + QStringLiteral("/xml/norvestaversion.xml")).toStdString());
        EXPECT_EQ(v.Comprobar().toStdString(), "No ha sido posible comprobar la versión.\nDirección no admitida (1).");
        EXPECT_FALSE(v.Verde());
    }
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().constData();
}

// A first line longer than the setting is read to is refused whole: never
// the part that fitted asked, with or without a "#" past where it would be
// cut, nor the maker's address.
TEST(frmComprobarVersion, UnaDireccionDemasiadoLargaSeRechazaEnteraYNoSePide)
{
    ServidorPrueba s;
    s.Responder(200, Documento(QStringLiteral("99.0")));
    // The 4980 letters after the address make every line below longer than
    // BYTES_MAXIMOS_LINEA_DIRECCION, as asserted in the loop.
    const QByteArray raiz = s.Direccion().toUtf8() + '/' + QByteArray(4980, 'a');
    // The cases are a '#' past the cut, the bare line, the line with CRLF, and 5000 spaces before
    // a valid address on the second line, which must not be used either.
    const QByteArray lineas[] = {raiz + "#x", raiz, raiz + "\r\n", QByteArray(5000, ' ') + "\n" + s.Direccion().toUtf8()};
    for (const QByteArray& linea : lineas) {
        SCOPED_TRACE(linea.size());
        ASSERT_GT(linea.size(), BYTES_MAXIMOS_LINEA_DIRECCION);
        // Built with a valid address, then the setting is overwritten, so the refusal shows the
        // setting is read again when Comprobar is pressed.
        Ventana v(s.Direccion());
        QFile f(v.carpeta.filePath(QStringLiteral("config_version.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linea);
        f.close();
        EXPECT_EQ(v.Comprobar().toStdString(), "No ha sido posible comprobar la versión.\nDirección no admitida (1).");
        EXPECT_FALSE(v.Verde());
    }
    EXPECT_TRUE(s.Peticion().isEmpty()) << s.Peticion().left(200).constData();
}

TEST(frmComprobarVersion, DocumentoSinVersionNoAnunciaNada)
{
    Ventana v;
    // A well-formed document with no PROGRAMA element gives no version, so nothing is announced
    // and the status opens with the failure text.
    v.servidor.Responder(200, "<XML><BASE><OTRO/></BASE></XML>");
    const QString estado = v.Comprobar();
    EXPECT_FALSE(estado.contains(QStringLiteral("Existe una nueva versión")));
    EXPECT_TRUE(estado.startsWith(QStringLiteral("No ha sido posible comprobar la versión.")));
}

TEST(frmAcercaDe, EstrellasEntranPorLaIzquierdaYAvanzan)
{
    frmAcercaDe w(QStringLiteral("Spanish"));
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("lblPrograma"))->text().startsWith(QStringLiteral("ZEPHALIN ")));
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("lblFecha"))->text().startsWith(QStringLiteral("(")));
    // Every star starts at or left of x 0, with a radius from 0 up to but not including 3.
    for (int i = 0; i < frmAcercaDe::NUMERO_ESTRELLAS; ++i) {
        EXPECT_LE(w.EstrellaX(i), 0.0f);
        EXPECT_GE(w.EstrellaRadio(i), 0.0f);
        EXPECT_LT(w.EstrellaRadio(i), 3.0f);
    }
    const float antes = w.EstrellaX(0);
    w.Avanzar();
    EXPECT_GE(w.EstrellaX(0), antes);
    for (int f = 0; f < 5000; ++f) w.Avanzar();
    // After 5000 more steps, every star is still within AnchoEscala.
    for (int i = 0; i < frmAcercaDe::NUMERO_ESTRELLAS; ++i) EXPECT_LE(w.EstrellaX(i), w.AnchoEscala());
}

TEST(frmAcercaDe, CerrarDetieneLaAnimacion)
{
    frmAcercaDe w(QStringLiteral("Spanish"));
    w.show();
    w.close();
    // Closing marks the animation stopped, and a step taken afterwards moves nothing.
    EXPECT_TRUE(w.AnimacionDetenida());
    const float x = w.EstrellaX(3);
    w.Avanzar();
    EXPECT_EQ(w.EstrellaX(3), x);
}

TEST(frmAutor, BotonSeIluminaBajoElRaton)
{
    frmAutor w;
    w.show();
    auto* boton = w.findChild<QLabel*>(QStringLiteral("cmdVolver0"));
    auto* panel = w.findChild<QWidget*>(QStringLiteral("picICONOS"));
    QTest::mouseMove(boton);
    // The Enter event is also sent straight to the label after the mouse move.
    QEvent entrar(QEvent::Enter);
    QCoreApplication::sendEvent(boton, &entrar);
    EXPECT_TRUE(w.BotonResaltado());
    QTest::mouseMove(panel, QPoint(2, 2));
    EXPECT_FALSE(w.BotonResaltado());
    // A click on the label closes the window.
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The mouse as the player moves it, through the window: over "Volver" the
// button lights and stays lit while the pointer moves on it; over the panel
// beside it, and once it has left, the button looks as it did.
TEST(frmAutor, VolverSeIluminaMientrasElRatonEstaEncima)
{
    frmAutor w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* boton = w.findChild<QLabel*>(QStringLiteral("cmdVolver0"));
    auto* panel = w.findChild<QWidget*>(QStringLiteral("picICONOS"));
    ASSERT_NE(boton, nullptr);
    ASSERT_NE(panel, nullptr);
    // Kept for comparison: the highlight changes the label's picture, and leaving must restore it
    // exactly.
    const QPixmap normal = boton->pixmap();
    QTest::mouseMove(panel, QPoint(2, 2));
    EXPECT_FALSE(w.BotonResaltado());
    QTest::mouseMove(boton, QPoint(10, 10));
    EXPECT_TRUE(w.BotonResaltado());
    EXPECT_TRUE(boton->pixmap().toImage() != normal.toImage());
    QTest::mouseMove(boton, QPoint(20, 12));
    EXPECT_TRUE(w.BotonResaltado());
    QTest::mouseMove(panel, QPoint(2, 2));
    EXPECT_FALSE(w.BotonResaltado());
    EXPECT_TRUE(boton->pixmap().toImage() == normal.toImage());
    // Out over the picture, with no move over the panel on the way.
    QTest::mouseMove(boton, QPoint(10, 10));
    EXPECT_TRUE(w.BotonResaltado());
    // From the button straight onto Image1, so leaving is noticed without passing over the panel.
    QTest::mouseMove(w.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(5, 5));
    EXPECT_FALSE(w.BotonResaltado());
}
