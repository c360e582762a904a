#include "ui/ServicioImpresora.h"

#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

constexpr double TWIPS_POR_PULGADA = 1440.0;
constexpr int TWIPS_POR_PIXEL_CAPTURA = 15;

struct EstadoServicio {
    bool prueba = false;
    QStringList impresorasPrueba;
    QString predeterminadaPrueba;
    QList<QImage> paginas;
    QString ultimo;
    int empezados = 0;
};

// Plays a recorded page on `pintor`, whose device shows `porTwip` device
// pixels per twip. A picture played on a device scales itself by the ratio
// of the device's resolution to its own, which is taken back out here.
void Reproducir(QPainter& pintor, const QPicture& pagina, double porTwipX, double porTwipY)
{
    const QPaintDevice* dispositivo = pintor.device();
    pintor.save();
    pintor.scale(porTwipX * pagina.logicalDpiX() / dispositivo->logicalDpiX(),
                 porTwipY * pagina.logicalDpiY() / dispositivo->logicalDpiY());
    pintor.drawPicture(0, 0, pagina);
    pintor.restore();
}

EstadoServicio& Estado()
{
    static EstadoServicio e;
    return e;
}

bool EnPrueba()
{
    return Estado().prueba || QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

QString EntradaPDF()
{
    return QStringLiteral("Guardar como PDF...");
}

// ---------------------------------------------------------------- Impresion

Impresion::Impresion(std::unique_ptr<QPrinter> impresora, bool capturar)
    : impresora_(std::move(impresora)), capturar_(capturar)
{
    dispositivo_ = std::make_unique<QPainter>();
    if (!dispositivo_->begin(impresora_.get())) fallo_ = true;
    AbrirPagina();
}

Impresion::~Impresion()
{
    Terminar();
}

QSize Impresion::AreaTwips() const
{
    const QRectF area = impresora_->pageRect(QPrinter::Inch);
    return {static_cast<int>(area.width() * TWIPS_POR_PULGADA), static_cast<int>(area.height() * TWIPS_POR_PULGADA)};
}

void Impresion::AbrirPagina()
{
    pagina_ = std::make_unique<QPicture>();
    pintor_ = std::make_unique<QPainter>(pagina_.get());
}

void Impresion::CerrarPagina()
{
    pintor_->end();
    if (dispositivo_->isActive()) {
        Reproducir(*dispositivo_, *pagina_, impresora_->logicalDpiX() / TWIPS_POR_PULGADA,
                   impresora_->logicalDpiY() / TWIPS_POR_PULGADA);
    }
    if (capturar_) ServicioImpresora::CapturarPagina(*pagina_, AreaTwips());
    ++paginas_;
}

QPainter& Impresion::Pintor()
{
    return *pintor_;
}

void Impresion::NuevaPagina()
{
    if (terminada_) return;
    CerrarPagina();
    if (dispositivo_->isActive() && !impresora_->newPage()) fallo_ = true;
    AbrirPagina();
}

bool Impresion::Terminar()
{
    if (terminada_) return !fallo_;
    terminada_ = true;
    CerrarPagina();
    if (dispositivo_->isActive() && !dispositivo_->end()) fallo_ = true;
    return !fallo_;
}

// ---------------------------------------------------------------- service

QStringList ServicioImpresora::Impresoras()
{
    if (EnPrueba()) return Estado().impresorasPrueba;
    return QPrinterInfo::availablePrinterNames();
}

QString ServicioImpresora::ImpresoraPredeterminada()
{
    if (EnPrueba()) return Estado().predeterminadaPrueba;
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<Impresion> ServicioImpresora::Empezar(QWidget* padre, const QString& nombre,
                                                      QPageLayout::Orientation orientacion, const QString& titulo,
                                                      const QString& idioma)
{
    EstadoServicio& e = Estado();
    const bool prueba = EnPrueba();
    const QStringList instaladas = Impresoras();
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setDocName(titulo);
    if (nombre == EntradaPDF() || !instaladas.contains(nombre)) {
        RegistroDialogo& d = Dialogo();
        d.DialogoHwnd = padre;
        d.DialogoTitulo = titulo;
        d.DialogoFiltro = zephalin::MensajeEnIdioma("Documento PDF", "FDIALOGOS0012", idioma) + QStringLiteral(" (*.PDF)|*.PDF|");
        d.DialogoIndiceFiltro = 1;
        d.DialogoFichero = titulo + QStringLiteral(".pdf");
        d.DialogoExtension = QStringLiteral(".pdf");
        const QString ruta = MostrarDialogoGuardar();
        d.DialogoExtension.clear();
        if (ruta.isEmpty()) return nullptr;
        const QString pdf = ForzarExtension(ruta, QStringLiteral(".pdf"));
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(pdf);
        e.ultimo = pdf;
    } else {
        if (prueba) return nullptr; // a test never reaches a real printer
        impresora->setPrinterName(nombre);
        e.ultimo = nombre;
    }
    impresora->setPageOrientation(orientacion);
    impresora->setFullPage(false);
    ++e.empezados;
    e.paginas.clear();
    auto trabajo = std::unique_ptr<Impresion>(new Impresion(std::move(impresora), prueba));
    if (trabajo->fallo_) return nullptr;
    return trabajo;
}

void ServicioImpresora::CapturarPagina(const QPicture& pagina, QSize areaTwips)
{
    QImage imagen(std::max(1, areaTwips.width() / TWIPS_POR_PIXEL_CAPTURA),
                  std::max(1, areaTwips.height() / TWIPS_POR_PIXEL_CAPTURA), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    // A resolution of its own, unlike the page's, so the capture plays the
    // page the way a printer does.
    imagen.setDotsPerMeterX(11811); // 300 dpi
    imagen.setDotsPerMeterY(11811);
    QPainter p(&imagen);
    Reproducir(p, pagina, 1.0 / TWIPS_POR_PIXEL_CAPTURA, 1.0 / TWIPS_POR_PIXEL_CAPTURA);
    p.end();
    Estado().paginas.append(imagen);
}

void ServicioImpresora::ModoPrueba(bool activo)
{
    Estado().prueba = activo;
}

void ServicioImpresora::FijarImpresorasPrueba(const QStringList& nombres, const QString& predeterminada)
{
    Estado().impresorasPrueba = nombres;
    Estado().predeterminadaPrueba = predeterminada;
}

const QList<QImage>& ServicioImpresora::PaginasImpresas()
{
    return Estado().paginas;
}

QString ServicioImpresora::UltimoDocumento()
{
    return Estado().ultimo;
}

int ServicioImpresora::DocumentosEmpezados()
{
    return Estado().empezados;
}

void ServicioImpresora::Limpiar()
{
    EstadoServicio& e = Estado();
    e.impresorasPrueba.clear();
    e.predeterminadaPrueba.clear();
    e.paginas.clear();
    e.ultimo.clear();
    e.empezados = 0;
}
