#pragma once
// The printer of every printing window. The windows list the installed
// printers by name and print to the chosen one; the last entry of the list,
// "Guardar como PDF...", prints to a PDF file chosen through the save dialog,
// so printing works on a machine without printers as well. A PDF is written
// beside its destination and replaces it only once whole, through the save
// path every file takes: a failure leaves the old file as it was and names
// the file and the reason.
//
// A print run draws in twips (1/1440 inch) from the top-left corner of the
// printable area: each page is recorded first and then played on the printer,
// which lets the test seam keep a picture of every page.
//
// Test seam: FijarImpresorasPrueba() replaces the installed printers (none by
// default in test mode, so every run goes to PDF through the dialog service);
// PaginasImpresas() holds each page of the last run drawn at one pixel per
// 15 twips; UltimoDocumento() tells where it went.
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

namespace zephalin {
class FicheroGuardado;
}
class QPagedPaintDevice;
class QPainter;
class QPicture;
class QWidget;

// The entry that prints to a PDF file.
QString EntradaPDF();

class Impresion {
public:
    ~Impresion();
    Impresion(const Impresion&) = delete;
    Impresion& operator=(const Impresion&) = delete;

    // The painter of the current page, in twips.
    QPainter& Pintor();
    void NuevaPagina();
    // Ends the document; false when the printer reported a failure or the
    // PDF file could not be saved whole.
    bool Terminar();
    // Ends a run that painted no page in place of Terminar(): nothing
    // reaches the printer, no file is written and an old file of the PDF's
    // name stays as it was. Returns what the window tells the player, in
    // the document's language, naming the file or the printer.
    QString Descartar();
    // What the window shows when the document failed: for a printer
    // `textoImpresora` (empty: that the printer did not accept the
    // document); for a PDF file, which file was not saved and why, in the
    // document's language.
    QString MensajeError(const QString& textoImpresora = {}) const;
    int Paginas() const { return paginas_; }
    // Where the document goes: the PDF file's path (native separators), or
    // the printer's name.
    QString Destino() const;
    bool EnFichero() const { return pdf_ != nullptr; }
    // The page's printable size in twips.
    QSize AreaTwips() const;

private:
    friend class ServicioImpresora;
    Impresion(std::unique_ptr<zephalin::FicheroGuardado> pdf, std::unique_ptr<QPagedPaintDevice> impresora, bool capturar);
    void CerrarPagina();
    void AbrirPagina();

    std::unique_ptr<zephalin::FicheroGuardado> pdf_; // the PDF file (outlives the writer on it)
    QString errorPdf_;                               // why it was not saved, naming it
    bool habiaAnterior_ = false;                     // a file stood where it goes
    QString idioma_;                                 // of the messages: the window's, given to Empezar
    std::unique_ptr<QPagedPaintDevice> impresora_;   // the printer, or the PDF writer
    std::unique_ptr<QPainter> dispositivo_;   // on the printer
    std::unique_ptr<QPicture> pagina_;        // the page being drawn
    std::unique_ptr<QPainter> pintor_;        // on pagina_
    bool capturar_;
    bool terminada_ = false;
    bool fallo_ = false;
    int paginas_ = 0;
};

class ServicioImpresora {
public:
    // The installed printers' device names in the system's order.
    static QStringList Impresoras();
    static QString ImpresoraPredeterminada();

    // Starts a document on the printer named `nombre` (EntradaPDF(), or no
    // printer installed: a PDF file asked through the save dialog, titled
    // `titulo`; ".pdf" is forced on the name, asking before it replaces a
    // file the player did not name). nullptr when the player cancels the
    // dialog or keeps that file, or the printer cannot start. The dialog's
    // filter and the document's messages, the system's reason a refusal
    // quotes included, are worded in the language `idioma`, the window's:
    // the windows kept in Spanish leave it Spanish, so a box of theirs does
    // not join a Spanish line to a translated one.
    static std::unique_ptr<Impresion> Empezar(QWidget* padre, const QString& nombre, QPageLayout::Orientation orientacion,
                                              const QString& titulo, const QString& idioma = QStringLiteral("Spanish"));

    // Test hooks.
    static void ModoPrueba(bool activo);
    static void FijarImpresorasPrueba(const QStringList& nombres, const QString& predeterminada);
    static const QList<QImage>& PaginasImpresas();
    static QString UltimoDocumento();   // the PDF path, or the printer's name
    static int DocumentosEmpezados();
    static void Limpiar();

private:
    friend class Impresion;
    static void CapturarPagina(const QPicture& pagina, QSize areaTwips);
};
