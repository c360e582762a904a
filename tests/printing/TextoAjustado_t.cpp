// The printed text blocks on a machine whose font has taller lines than the
// fonts the pages were drawn for. This executable gives the font system one
// font only, a copy of DejaVu Sans Mono (fonts-dejavu-core) with its lines made
// 35% taller, so every family the pages ask for ("Courier New", "Verdana",
// "Arial") resolves to it, whatever fonts the machine has. The report is
// printed to PDF and its text read back with pdftotext (poppler-utils): every
// line must lie inside its box, and the boxes shown on the screen must hold
// their lines too.
#include "printing/ImagenBoleto.h"
#include "printing/TextoAjustado.h"
#include "printing/frmImprimirInformePDF.h"
#include "tools/frmParticipacion.h"

#include "../tools/VentanaPenasPrueba.h"
#include "GuardarComo.h"
#include "PruebaImpresion.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace zephalin;

namespace {

constexpr double ALTURA_EXTRA = 1.35;

// The font file with its ascent and descent (hhea and OS/2, the tables the
// font engines and the PDF readers take them from) times `factor`.
QByteArray ConLineasAltas(QByteArray ttf, double factor)
{
    const auto leer16 = [&ttf](int i) {
        return static_cast<int16_t>((static_cast<uint8_t>(ttf[i]) << 8) | static_cast<uint8_t>(ttf[i + 1]));
    };
    const auto leer32 = [&ttf](int i) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(ttf[i])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(ttf[i + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(ttf[i + 2])) << 8) | static_cast<uint8_t>(ttf[i + 3]);
    };
    const auto escribir16 = [&ttf](int i, int valor) {
        ttf[i] = static_cast<char>((valor >> 8) & 0xFF);
        ttf[i + 1] = static_cast<char>(valor & 0xFF);
    };
    int hhea = -1, os2 = -1;
    for (int t = 0; t < leer16(4); ++t) {
        const int registro = 12 + 16 * t;
        const QByteArray etiqueta = ttf.mid(registro, 4);
        const int desde = static_cast<int>(leer32(registro + 8));
        if (etiqueta == "hhea") hhea = desde;
        if (etiqueta == "OS/2") os2 = desde;
    }
    if (hhea < 0 || os2 < 0) return {};
    const int ascenso = static_cast<int>(std::lround(leer16(hhea + 4) * factor));
    const int descenso = static_cast<int>(std::lround(leer16(hhea + 6) * factor)); // negative
    escribir16(hhea + 4, ascenso);
    escribir16(hhea + 6, descenso);
    escribir16(hhea + 8, 0);
    escribir16(os2 + 68, ascenso);
    escribir16(os2 + 70, descenso);
    escribir16(os2 + 72, 0);
    escribir16(os2 + 74, ascenso);
    escribir16(os2 + 76, -descenso);
    return ttf;
}

// The font system of this process holds the tall font alone. It is set up
// before the application object, since Qt reads the font configuration once.
class EntornoFuenteAlta : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        QDir(carpeta_.path()).mkdir(QStringLiteral("fuentes"));
        for (const char* nombre : {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"}) {
            QFile original(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QString::fromLatin1(nombre));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly))
                << original.fileName().toStdString() << " is missing: scripts/dependencias.sh installs fonts-dejavu-core";
            const QByteArray alta = ConLineasAltas(original.readAll(), ALTURA_EXTRA);
            ASSERT_FALSE(alta.isEmpty());
            QFile copia(carpeta_.filePath(QStringLiteral("fuentes/")) + QString::fromLatin1(nombre));
            ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
            copia.write(alta);
        }
        QFile configuracion(carpeta_.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(configuracion.open(QIODevice::WriteOnly));
        configuracion.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                                           "</fontconfig>\n")
                                .arg(carpeta_.filePath(QStringLiteral("fuentes")), carpeta_.filePath(QStringLiteral("cache")))
                                .toUtf8());
        configuracion.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(configuracion.fileName()));
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        static int argc = 1;
        static char nombrePrograma[] = "test_printing_texto_ajustado";
        static char* argv[] = {nombrePrograma, nullptr};
        aplicacion_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { aplicacion_.reset(); }

private:
    QTemporaryDir carpeta_;
    std::unique_ptr<QApplication> aplicacion_;
};

const auto* const entorno = ::testing::AddGlobalTestEnvironment(new EntornoFuenteAlta);

struct Palabra {
    QRectF caja; // points, from the page's top-left corner
    QString texto;
};

// The words of the first page of a PDF with their boxes, as pdftotext reads them.
std::vector<Palabra> PalabrasPdf(const QString& pdf)
{
    const QString salida = pdf + QStringLiteral(".html");
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1"), pdf, salida});
    if (!proceso.waitForStarted()) {
        ADD_FAILURE() << "pdftotext cannot be run: scripts/dependencias.sh installs it (poppler-utils)";
        return {};
    }
    proceso.waitForFinished();
    EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    QFile f(salida);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "pdftotext wrote nothing";
        return {};
    }
    std::vector<Palabra> palabras;
    static const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString texto = QString::fromUtf8(f.readAll());
    for (auto it = palabra.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        palabras.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                            m.captured(5)});
    }
    return palabras;
}

// A quarter of a point: rounding of the positions in the PDF, well under the
// height of a line.
constexpr double HOLGURA = 0.25;

bool Dentro(const QRectF& palabra, const QRectF& caja)
{
    return palabra.left() >= caja.left() - HOLGURA && palabra.right() <= caja.right() + HOLGURA &&
           palabra.top() >= caja.top() - HOLGURA && palabra.bottom() <= caja.bottom() + HOLGURA;
}

// Each shown text of a label fits the label, measured with the font it is drawn with.
void EsperarQueCabe(const QLabel* l)
{
    QString texto = l->text();
    texto.remove(QLatin1Char('\r'));
    while (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    const int banderas = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRectF caja(l->contentsRect());
    const QSizeF medida = QFontMetricsF(l->font(), l).boundingRect(caja, banderas, texto).size();
    EXPECT_LE(medida.height(), caja.height()) << l->objectName().toStdString() << ": " << texto.toStdString();
    EXPECT_LE(medida.width(), caja.width()) << l->objectName().toStdString() << ": " << texto.toStdString();
}

class TextoAjustado : public PruebaImpresion {
protected:
    void SetUp() override
    {
        PruebaImpresion::SetUp();
        // The tall font is the one in use: without it nothing here is tested.
        QFont courier(QStringLiteral("Courier New"));
        courier.setPixelSize(165);
        ASSERT_EQ(QFontInfo(courier).family(), QStringLiteral("DejaVu Sans Mono"));
        ASSERT_GT(QFontMetricsF(courier).height(), 1.5 * 165);
    }
};

} // namespace

TEST_F(TextoAjustado, InformeDeDieciseisApuestasCadaLineaEnSuPanel)
{
    constexpr int N = 16;
    estado.TipoK = 6;
    estado.Apuestas.Redimensionar(N, 6);
    estado.Reintegros.assign(N + 1, 0);
    for (int i = 1; i <= N; ++i) {
        for (int c = 1; c <= 6; ++c) estado.Apuestas(static_cast<size_t>(i), c) = static_cast<uint8_t>((5 * i + 7 * c) % 49 + 1);
        estado.Reintegros[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 10);
    }
    frmImprimirInformePDF v(estado, QStringLiteral("Spanish"), [] { return true; }, 0, N);
    v.show();

    // On the screen: the panels, the header and the page number hold their lines.
    for (QLabel* l : v.lblBoleto)
        if (!l->isHidden()) EsperarQueCabe(l);
    EsperarQueCabe(v.lblCabecera);
    EsperarQueCabe(v.lblNumeroPagina);

    // On paper.
    const QString pdf = Ruta("informe.pdf");
    pruebas::GuardarComo(pdf);
    v.cmdImprimir->click();
    const std::vector<Palabra> palabras = PalabrasPdf(pdf);
    ASSERT_FALSE(palabras.empty());

    // The page as the printer places it: at the printable area's corner,
    // shrunk only when the area is smaller than the page.
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setPageOrientation(QPageLayout::Portrait);
    impresora.setFullPage(false);
    const QRectF area = impresora.pageRect(QPrinter::Point);
    const double escala = std::min({1.0, area.width() * 20 / 9735, area.height() * 20 / 11625}) / 20; // points per twip
    const auto enPuntos = [&](QRect twips) {
        return QRectF(area.left() + twips.left() * escala, area.top() + twips.top() * escala, twips.width() * escala,
                      twips.height() * escala);
    };

    const auto linea = [this](int k) -> QString {
        QStringList n;
        for (int c = 1; c <= 6; ++c)
            n << QString::number(estado.Apuestas(static_cast<size_t>(k), c)).rightJustified(2, QLatin1Char('0'));
        return QString::number(k % 8 == 0 ? 8 : k % 8) + QLatin1Char('.') + n.join(QLatin1Char(' ')) + QLatin1Char('+') +
               QString::number(k % 10);
    };
    for (int j = 0; j < 2; ++j) {
        const QRectF panel = enPuntos(QRect(120 + 2400 * j, 1080, 2295, 1935));
        // Every word under the header and over the footer in this panel's
        // column, wherever it went down the page.
        const QRectF columna(panel.left() - 1, enPuntos(QRect(0, 1000, 1, 1)).top(), 2400 * escala,
                             enPuntos(QRect(0, 11235, 1, 1)).top() - enPuntos(QRect(0, 1000, 1, 1)).top());
        std::map<long, QStringList> lineas; // by the line's top, in hundredths of a point
        for (const Palabra& p : palabras) {
            if (!columna.contains(p.caja.topLeft())) continue;
            EXPECT_TRUE(Dentro(p.caja, panel)) << "panel " << j << ": \"" << p.texto.toStdString() << "\" at y "
                                               << p.caja.top() << ".." << p.caja.bottom() << ", panel " << panel.top()
                                               << ".." << panel.bottom();
            lineas[std::lround(p.caja.top() * 100)] << p.texto;
            // The page lies on the paper where the printer put it.
            if (p.texto == QStringLiteral("Bol.:")) {
                EXPECT_LT(std::abs(p.caja.left() - panel.left()), 1.0) << "panel " << j;
            }
        }
        QStringList esperadas{QStringLiteral("Bol.: %1/2").arg(j + 1)};
        for (int k = 8 * j + 1; k <= 8 * j + 8; ++k) esperadas << linea(k);
        QStringList leidas;
        for (const auto& [top, texto] : lineas) leidas << texto.join(QLatin1Char(' '));
        EXPECT_EQ(leidas.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString())
            << "panel " << j;
    }
}

TEST_F(TextoAjustado, LineasDeInformacionDelBoletoYDelMultiple)
{
    struct Caso {
        bool multiple;
        std::vector<uint8_t> numeros;
        const char* texto;
    };
    const Caso casos[] = {
        {false, {10, 20, 30, 40, 45, 49}, "10,20,30,40,45,49"},
        {true, {10, 20, 30, 40, 45, 49, 11}, "10,20,30,40,45,49,11"},
        {true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "1,2,3,4,5,6,7,8,9,10,11"},
    };
    for (const Caso& c : casos) {
        ImagenBoleto imagen(c.multiple);
        OpcionesBoleto opciones;
        opciones.nombreBase = QStringLiteral("PEÑA");
        imagen.PrepararBoleto(opciones);
        ASSERT_TRUE(imagen.MarcarApuesta(3, c.numeros, static_cast<int>(c.numeros.size()), -1, ESTILO_EQUIS));
        const QString pdf = Ruta("boleto.pdf");
        {
            QPdfWriter escritor(pdf);
            escritor.setResolution(1440); // a twip per unit
            escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&escritor);
            imagen.Dibujar(p);
        }
        // The words read under the information line's top, in its column,
        // down to two lines below it: all of the line, inside its box.
        const QRectF caja(QPointF(imagen.Info(2).rect.topLeft()) / 20, QSizeF(imagen.Info(2).rect.size()) / 20);
        const QRectF zona(caja.left() - HOLGURA, caja.top() - HOLGURA, caja.width(), 3 * caja.height());
        QString leido;
        for (const Palabra& p : PalabrasPdf(pdf)) {
            if (!zona.contains(p.caja.topLeft())) continue;
            leido += p.texto;
            EXPECT_TRUE(Dentro(p.caja, caja)) << c.texto << ": \"" << p.texto.toStdString() << "\" at " << p.caja.left()
                                              << "," << p.caja.top() << " .. " << p.caja.right() << "," << p.caja.bottom()
                                              << ", box " << caja.left() << "," << caja.top() << " .. " << caja.right()
                                              << "," << caja.bottom();
        }
        EXPECT_EQ(leido.toStdString(), c.texto);
    }
}

TEST_F(TextoAjustado, TarjetaDeParticipacionEnSusDosEstilos)
{
    VentanaPenas penas;
    penas.otros->setPlainText(QStringLiteral("Sorteo del sábado\nJugamos 8 números\nPremios en el bar"));
    for (int estilo : {0, 1}) {
        penas.fondo->setCurrentIndex(estilo);
        frmParticipacion v(penas.ventana, {3, 17});
        v.show();
        for (const char* nombre :
             {"lblNombrePeña", "lblNombreParticipante", "lblInformacionGeneral", "Label8", "lblQuinielaBase", "Label2",
              "lblNumeroParticipacion", "Label3", "lblJugadoParticipacion", "Label1", "lblComisionParticipacion",
              "Label5", "lblPrecioParticipacion", "Label4", "lblOtrosDatos", "lblPie", "lblNombrePeñaBOLETO",
              "lblNombreParticipanteBOLETO", "lblNumeroParticipacionBOLETO", "lblOtrosDatosBOLETO"})
            if (const QLabel* l = Hijo<QLabel>(v, nombre)) EsperarQueCabe(l);
    }
}

// The font taken is the largest that fits, not merely one that fits: a
// heading that wraps at its size fits on one line a step smaller, and takes
// that step, not half its size.
TEST_F(TextoAjustado, LaMayorLetraQueCabe)
{
    struct Caso {
        const char* texto;
        QSize caja;
        int pixeles;
        int banderas;
    };
    const Caso casos[] = {
        {"N\u00ba Participaci\u00f3n", {153, 25}, 16, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
        {"Bol.: 1/2\n1.01 02 04 05 07 09+1\n2.02 03 04 07 08 10+1\n3.05 06 07 08 09 10+1\n4.01 03 04 06 08 09+1\n"
         "5.01 02 03 05 06 10+1\n6.01 02 07 08 09 10+1\n7.02 03 05 06 07 09+1\n8.01 03 04 05 07 08+1\n\n",
         {2295, 1935}, 165, Qt::AlignLeft | Qt::AlignTop},
        {"10,20,30,40,45,49", {1125, 150}, 120, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
        {"T-118", {495, 255}, 100, Qt::AlignHCenter | Qt::AlignTop},
    };
    QImage lienzo(10, 10, QImage::Format_RGB32);
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const auto medida = [&](const QFont& f) {
            QString t = texto;
            while (t.endsWith(QLatin1Char('\n'))) t.chop(1);
            return QFontMetricsF(f, &lienzo).boundingRect(QRectF(QPointF(), QSizeF(c.caja)), c.banderas, t).size();
        };
        const auto cabe = [&](const QFont& f) {
            const QSizeF m = medida(f);
            return m.width() <= c.caja.width() + 0.01 && m.height() <= c.caja.height() + 0.01;
        };
        QFont base(QStringLiteral("Courier New"));
        base.setPixelSize(c.pixeles);
        const QFont f = FuenteQueCabe(base, texto, c.caja, c.banderas, &lienzo);
        EXPECT_TRUE(cabe(f)) << c.texto << ": " << f.pixelSize() << " px";
        if (f.pixelSize() < c.pixeles) {
            QFont mayor = f;
            mayor.setPixelSize(f.pixelSize() + 1);
            EXPECT_FALSE(cabe(mayor)) << c.texto << ": " << f.pixelSize() << " px taken, " << mayor.pixelSize()
                                      << " px fits too";
        }
    }
}
