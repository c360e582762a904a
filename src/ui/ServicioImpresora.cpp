#include "ui/ServicioImpresora.h"

#include "ui/FicheroPDF.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <cstring>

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

QString EnIdiomaActual(const char* defecto, const char* clave)
{
    return zephalin::MensajeEnIdioma(defecto, clave, IdiomaActual());
}

// Why a PDF file was not saved, as the player reads it.
QString MotivoPDF(int codigo)
{
    switch (codigo) {
    case 0: // the document itself failed, not the disk
        return EnIdiomaActual("el documento no se ha podido componer", "FPRINCIPAL1266");
    case ENOSPC:
    case EDQUOT:
        return EnIdiomaActual("el disco está lleno", "FPRINCIPAL1262");
    case EFBIG:
        return EnIdiomaActual("el fichero supera el tamaño que permite el sistema", "FPRINCIPAL1263");
    case EACCES:
    case EPERM:
        return EnIdiomaActual("permiso denegado", "FPRINCIPAL1264");
    case EROFS:
        return EnIdiomaActual("el disco es de solo lectura", "FPRINCIPAL1265");
    default:
        return QString::fromLocal8Bit(std::strerror(codigo));
    }
}

QString MensajePDF(const FicheroPDF& pdf)
{
    QString texto = EnIdiomaActual("ERROR: NO SE HA PODIDO GUARDAR EL DOCUMENTO PDF ", "FPRINCIPAL1260") + pdf.Destino()
                    + QStringLiteral(" (") + MotivoPDF(pdf.Error()) + QLatin1Char(')');
    if (pdf.HabiaAnterior())
        texto += QLatin1Char('\n') + EnIdiomaActual("El fichero anterior no se ha modificado.", "FPRINCIPAL1261");
    return texto;
}

} // namespace

QString EntradaPDF()
{
    return QStringLiteral("Guardar como PDF...");
}

// ---------------------------------------------------------------- Impresion

Impresion::Impresion(std::unique_ptr<FicheroPDF> pdf, std::unique_ptr<QPagedPaintDevice> impresora, bool capturar)
    : pdf_(std::move(pdf)), impresora_(std::move(impresora)), capturar_(capturar)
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
    const QRectF area = impresora_->pageLayout().paintRect(QPageLayout::Inch);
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
    if (pdf_) {
        if (fallo_) {
            pdf_->Descartar();
        } else if (!pdf_->Confirmar()) {
            fallo_ = true;
        }
    }
    return !fallo_;
}

QString Impresion::MensajeError(const QString& textoImpresora) const
{
    if (pdf_) return MensajePDF(*pdf_);
    if (!textoImpresora.isEmpty()) return textoImpresora;
    return QStringLiteral("ERROR: SE HA PRODUCIDO UN ERROR AL IMPRIMIR (la impresora no ha aceptado el documento)");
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
    std::unique_ptr<FicheroPDF> pdf;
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
        const QString destino = ForzarExtension(ruta, QStringLiteral(".pdf"));
        impresora->setOutputFormat(QPrinter::PdfFormat);
        pdf = std::make_unique<FicheroPDF>(destino);
        e.ultimo = destino;
    } else {
        if (prueba) return nullptr; // a test never reaches a real printer
        impresora->setPrinterName(nombre);
        e.ultimo = nombre;
    }
    impresora->setPageOrientation(orientacion);
    impresora->setFullPage(false);
    std::unique_ptr<QPagedPaintDevice> dispositivo;
    if (pdf) {
        // The PDF printer gives the page; the document goes to the new file
        // beside the destination.
        if (!pdf->Empezar()) {
            ServicioMensajes::Mostrar(padre, MensajePDF(*pdf), QMessageBox::Critical);
            return nullptr;
        }
        auto escritor = std::make_unique<QPdfWriter>(pdf.get());
        escritor->setResolution(impresora->resolution());
        escritor->setPageLayout(impresora->pageLayout());
        escritor->setTitle(titulo);
        dispositivo = std::move(escritor);
    } else {
        dispositivo = std::move(impresora);
    }
    ++e.empezados;
    e.paginas.clear();
    auto trabajo = std::unique_ptr<Impresion>(new Impresion(std::move(pdf), std::move(dispositivo), prueba));
    if (trabajo->fallo_) {
        // Only a PDF file is told of here: the refusal names it.
        if (trabajo->pdf_) ServicioMensajes::Mostrar(padre, trabajo->MensajeError(), QMessageBox::Critical);
        return nullptr;
    }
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
