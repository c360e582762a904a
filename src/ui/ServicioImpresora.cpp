/*
 * Starts print jobs to an installed printer or to a PDF written through a save file, then drives
 * them page by page. Each page is recorded in twips into a QPicture through Pintor(). When
 * NuevaPagina or Terminar closes it, it is replayed scaled onto the real device and, in test mode,
 * captured as an image. Shared state keeps the test printers, the captured pages, the last
 * destination and the job count. Terminar confirms or cancels the PDF save; Descartar abandons the
 * job and words the message saying nothing was printed.
 */
#include "ui/ServicioImpresora.h"

#include "io/GuardarFichero.h"
#include "ui/DialogosFicheros.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>


namespace {

constexpr double TWIPS_POR_PULGADA = 1440.0;
// Each captured pixel covers 15 twips, so an area 8 inches wide (11520 twips) gives an image 768
// pixels wide.
constexpr int TWIPS_POR_PIXEL_CAPTURA = 15;

struct EstadoServicio {
    bool prueba = false;
    QStringList impresorasPrueba;
    QString predeterminadaPrueba;
    // The pages captured since the last job started; Empezar clears them.
    QList<QImage> paginas;
    QString ultimo;
    // Jobs that got past the dialog or printer choice, counted before knowing whether painting
    // began.
    int empezados = 0;
};

// Plays a recorded page on `pintor`, whose device shows `porTwip` device
// pixels per twip. A picture played on a device scales itself by the ratio
// of the device's resolution to its own, which is taken back out here.
void Reproducir(QPainter& pintor, const QPicture& pagina, double porTwipX, double porTwipY)
{
    const QPaintDevice* dispositivo = pintor.device();
    pintor.save();
    // For a 1200 dpi printer the call passes 1200/1440 ≈ 0.833 device pixels per twip, so a
    // 1440-twip line covers 1200 pixels, one inch.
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
    // The offscreen platform counts as test mode even without ModoPrueba(true).
    return Estado().prueba || QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Which PDF file was not saved and why, and that an old one is as it was.
QString MensajePDF(const QString& descripcion, bool habiaAnterior, const QString& idioma)
{
    // The reason follows the heading directly, on the same line.
    QString texto = zephalin::MensajeEnIdioma("ERROR: NO SE HA PODIDO GUARDAR EL DOCUMENTO PDF ", "FPRINCIPAL1260", idioma) +
                    descripcion;
    if (habiaAnterior)
        texto += QLatin1Char('\n') + zephalin::MensajeEnIdioma("El fichero anterior no se ha modificado.", "FPRINCIPAL1261", idioma);
    return texto;
}

} // namespace

QString EntradaPDF()
{
    // Empezar compares the chosen printer name with this entry to take the PDF route.
    return QStringLiteral("Guardar como PDF...");
}

// ---------------------------------------------------------------- Impresion

Impresion::Impresion(std::unique_ptr<zephalin::FicheroGuardado> pdf, std::unique_ptr<QPagedPaintDevice> impresora, bool capturar)
    : pdf_(std::move(pdf)), impresora_(std::move(impresora)), capturar_(capturar)
{
    // If the device cannot begin, the job is marked failed, but a page is still opened so Pintor()
    // always has a painter.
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
    // With setFullPage(false) the paint rectangle leaves out the margins; inches times 1440,
    // truncated.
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
    // Recording must end before the picture is replayed or captured.
    pintor_->end();
    // When the device never began, the page is not replayed but is still captured and counted.
    if (dispositivo_->isActive()) {
        Reproducir(*dispositivo_, *pagina_, impresora_->logicalDpiX() / TWIPS_POR_PULGADA,
                   impresora_->logicalDpiY() / TWIPS_POR_PULGADA);
    }
    if (capturar_) ServicioImpresora::CapturarPagina(*pagina_, AreaTwips());
    // Counts every closed page, including the last one that Terminar closes.
    ++paginas_;
}

QPainter& Impresion::Pintor()
{
    return *pintor_;
}

void Impresion::NuevaPagina()
{
    // After Terminar or Descartar no further page is opened.
    if (terminada_) return;
    CerrarPagina();
    // A refused new page marks the job failed, but recording continues so callers can go on
    // painting.
    if (dispositivo_->isActive() && !impresora_->newPage()) fallo_ = true;
    AbrirPagina();
}

bool Impresion::Terminar()
{
    // A second call only reports the outcome, as happens when the destructor calls it after the
    // caller did.
    if (terminada_) return !fallo_;
    terminada_ = true;
    CerrarPagina();
    // Ending the painter finishes the document; a failure there also fails the job.
    if (dispositivo_->isActive() && !dispositivo_->end()) fallo_ = true;
    if (pdf_ && pdf_->isOpen()) {
        // The PDF writer does not tell when its writes fail; the save file
        // does, when the document is confirmed.
        if (fallo_) {
            // The composition failed, so the save is cancelled rather than confirmed, and the
            // reason says the document could not be composed.
            zephalin::CancelarGuardado(*pdf_);
            errorPdf_ = zephalin::DescribirFalloGuardado(
                pdf_->fileName(), zephalin::MensajeEnIdioma("el documento no se ha podido componer", "FPRINCIPAL1266", idioma_));
        } else {
            errorPdf_ = zephalin::ConfirmarGuardado(*pdf_);
            fallo_ = !errorPdf_.isEmpty();
        }
    }
    return !fallo_;
}

QString Impresion::Destino() const
{
    // For a PDF, the destination path in native separators; otherwise the printer name, or empty
    // for a device that is not a QPrinter.
    if (pdf_) return QDir::toNativeSeparators(pdf_->fileName());
    const auto* impresora = dynamic_cast<const QPrinter*>(impresora_.get());
    return impresora ? impresora->printerName() : QString();
}

QString Impresion::Descartar()
{
    // Recording ends without a replay of the open page, and the printer job is aborted, so nothing
    // of it is sent.
    if (!terminada_) {
        terminada_ = true;
        pintor_->end();
        if (auto* impresora = dynamic_cast<QPrinter*>(impresora_.get())) impresora->abort();
        if (dispositivo_->isActive()) dispositivo_->end();
        if (pdf_ && pdf_->isOpen()) zephalin::CancelarGuardado(*pdf_);
    }
    if (!pdf_)
        return zephalin::MensajeEnIdioma("No se ha impreso ninguna página: no se ha enviado nada a la impresora %1.",
                                         "FPRINCIPAL1265", idioma_)
            .arg(Destino());
    QString texto =
        zephalin::MensajeEnIdioma("No se ha impreso ninguna página: no se ha escrito el fichero %1.", "FPRINCIPAL1264", idioma_)
            .arg(Destino());
    // Only a PDF route can have an earlier file to mention.
    if (habiaAnterior_)
        texto += QLatin1Char('\n') + zephalin::MensajeEnIdioma("El fichero anterior no se ha modificado.", "FPRINCIPAL1261", idioma_);
    return texto;
}

QString Impresion::MensajeError(const QString& textoImpresora) const
{
    // A PDF job always words its own save error; a printer job takes the caller's text, or a
    // generic one when it is empty.
    if (pdf_) return MensajePDF(errorPdf_, habiaAnterior_, idioma_);
    if (!textoImpresora.isEmpty()) return textoImpresora;
    return QStringLiteral("ERROR: SE HA PRODUCIDO UN ERROR AL IMPRIMIR (la impresora no ha aceptado el documento)");
}

// ---------------------------------------------------------------- service

QStringList ServicioImpresora::Impresoras()
{
    // Test mode lists only the printers set by FijarImpresorasPrueba.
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
    std::unique_ptr<zephalin::FicheroGuardado> pdf;
    // The PDF entry, an empty name or any name that is not an installed printer goes to the save
    // dialog.
    if (nombre == EntradaPDF() || !instaladas.contains(nombre)) {
        RegistroDialogo& d = Dialogo();
        d.DialogoHwnd = padre;
        d.DialogoTitulo = titulo;
        d.DialogoFiltro = zephalin::MensajeEnIdioma("Documento PDF", "FDIALOGOS0012", idioma) + QStringLiteral(" (*.PDF)|*.PDF|");
        d.DialogoIndiceFiltro = 1;
        // Filter 1 and the title plus ".pdf" are proposed; the save forces ".pdf" on whatever name
        // is confirmed.
        d.DialogoFichero = titulo + QStringLiteral(".pdf");
        const QString destino = MostrarDialogoGuardar(QStringLiteral(".pdf"), idioma);
        // A cancelled dialog ends the job silently: no message and no count.
        if (destino.isEmpty()) return nullptr;
        impresora->setOutputFormat(QPrinter::PdfFormat);
        // The save's reasons are worded in the window's language too.
        pdf = std::make_unique<zephalin::FicheroGuardado>(destino, idioma);
        e.ultimo = destino;
    } else {
        // A real printer in test mode returns null before counting a job or recording the
        // destination.
        if (prueba) return nullptr; // a test never reaches a real printer
        impresora->setPrinterName(nombre);
        e.ultimo = nombre;
    }
    impresora->setPageOrientation(orientacion);
    impresora->setFullPage(false);
    std::unique_ptr<QPagedPaintDevice> dispositivo;
    // Checked before the save opens, so a message can say whether an older file was left as it
    // was.
    const bool habiaAnterior = pdf && QFileInfo::exists(pdf->fileName());
    if (pdf) {
        // The PDF printer gives the page; the document goes to a save file
        // beside the destination, which replaces it only once whole.
        if (const QString error = zephalin::AbrirGuardado(*pdf); !error.isEmpty()) {
            ServicioMensajes::Mostrar(padre, MensajePDF(error, habiaAnterior, idioma), QMessageBox::Critical);
            return nullptr;
        }
        // The writer writes into the save file itself, not into the destination.
        auto escritor = std::make_unique<QPdfWriter>(pdf.get());
        // The writer takes the printer's resolution and page layout, so the twip scale and
        // AreaTwips match the printer's.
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
    trabajo->habiaAnterior_ = habiaAnterior;
    // Both are set before the failure check below, because Terminar and MensajeError word their
    // messages in idioma_.
    trabajo->idioma_ = idioma;
    if (trabajo->fallo_) {
        // Only a PDF file is told of here: the refusal names it.
        trabajo->Terminar();
        // A printer that cannot begin returns null without a message.
        if (trabajo->pdf_) ServicioMensajes::Mostrar(padre, trabajo->MensajeError(), QMessageBox::Critical);
        return nullptr;
    }
    return trabajo;
}

void ServicioImpresora::CapturarPagina(const QPicture& pagina, QSize areaTwips)
{
    // At least one pixel on each side, so an empty area still gives an image.
    QImage imagen(std::max(1, areaTwips.width() / TWIPS_POR_PIXEL_CAPTURA),
                  std::max(1, areaTwips.height() / TWIPS_POR_PIXEL_CAPTURA), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    // A resolution of its own, unlike the page's, so the capture plays the
    // page the way a printer does.
    imagen.setDotsPerMeterX(11811); // 300 dpi
    imagen.setDotsPerMeterY(11811);
    QPainter p(&imagen);
    // One pixel per 15 twips, matching the image size computed above.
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
    // Resets every recorded result and test printer but leaves the test-mode flag as set.
    EstadoServicio& e = Estado();
    e.impresorasPrueba.clear();
    e.predeterminadaPrueba.clear();
    e.paginas.clear();
    e.ultimo.clear();
    e.empezados = 0;
}
