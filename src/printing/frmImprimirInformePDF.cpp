/*
 * Shows the current bets as a paged report, twenty ticket panels of eight bets each under a header
 * and logo and over a footer, and prints a chosen range of pages. The constructor clamps the bet
 * count, derives the ticket and page totals and composes page 1. MostrarPagina fills the on-screen
 * labels for one page, and DibujarPagina paints those same labels in twips. Printing therefore
 * calls the two in turn for each page and then restores the page that was on screen. Header and
 * footer are edited in place through one shared text box whose tooltip names the label being
 * edited.
 */
#include "printing/frmImprimirInformePDF.h"

#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "lang/Idioma.h"
#include "printing/ControlesImpresion.h"
#include "printing/TextoAjustado.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraducirFormulario.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace zephalin {

namespace {

// Positions below are in twips; dividing by this gives on-screen pixels, while printing paints the
// twip values directly.
constexpr int TWIPS_PIXEL = 15;
constexpr int ANCHO_PAGINA = 9735;
constexpr int ALTO_PAGINA = 11625;
// Page regions in twips: header and footer on the left, with the logo and the page number at the
// right end of the same bands.
constexpr QRect CABECERA{120, 0, 7095, 975};
constexpr QRect LOGO{7320, 0, 2295, 975};
constexpr QRect PIE{120, 11235, 7095, 360};
constexpr QRect NUMERO_PAGINA{7320, 11235, 2295, 360};

QRect Panel(int j)
{
    // Panels run four to a row, left to right, then down; j runs 0..19, so there are five rows.
    // Example: j = 5 is column 1, row 1, that is {2520, 3120, 2295, 1935}.
    return {120 + 2400 * (j % 4), 1080 + 2040 * (j / 4), 2295, 1935};
}

QRect EnPixeles(QRect twips)
{
    // Integer division drops remainders: a width of 7095 twips becomes 473 pixels.
    return {twips.left() / TWIPS_PIXEL, twips.top() / TWIPS_PIXEL, twips.width() / TWIPS_PIXEL, twips.height() / TWIPS_PIXEL};
}

QFont FuenteInforme(int pixeles, bool negrita)
{
    // One fixed-pitch face serves screen and print; the size is in units of the painting device,
    // so 165 means 165 twips when the painter works in twips.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

// The logo the window shows until the player chooses one.
QImage LogoInicial()
{
    // White image of fixed size with a dark frame and the program name centred; it is logo_ from
    // construction until the player loads or removes one.
    QImage img(169, 113, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
    p.drawRect(2, 2, 164, 108);
    p.setFont(FuenteInforme(22, true));
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("ZEPHALIN"));
    return img;
}

} // namespace

frmImprimirInformePDF::frmImprimirInformePDF(const EstadoTrabajo& estado, const QString& idioma,
                                             std::function<bool()> reintegrosGuardados, uint8_t publicFormOrigen,
                                             int32_t publicApuestasMostrar, QWidget* padre)
    : QDialog(padre), estado_(estado), idioma_(idioma), reintegrosGuardados_(std::move(reintegrosGuardados)),
      origen_(publicFormOrigen), logo_(LogoInicial())
{
    setObjectName(QStringLiteral("frmImprimirInformePDF"));
    setWindowTitle(QStringLiteral("Imprimir informe de apuestas"));
    setModal(true);
    // Never more bets than the table holds.
    N_ = std::clamp<int64_t>(publicApuestasMostrar, 0,
                             publicFormOrigen == 0 ? static_cast<int64_t>(estado.Apuestas.Filas()) : INT32_MAX);
    // CrearControles must run before anything below, which fills its combo boxes and labels.
    CrearControles();

    // Each pair maps a control's object name (empty for the window itself) to a key of the
    // FIMPRIMIRINFORMEPDF section; unlisted controls keep the Spanish text set in CrearControles.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"cmdImprimir", "Imprimir.caption"},
        {"cmdAbrirImagen", "AbrirImagen.ToolTipText"},
        {"cmdIniImagen", "IniImagen.ToolTipText"},
        {"lblTitImpresora", "TitImpresora.caption"},
        {"lblTitLogo", "TitLogo.caption"},
        {"lblTitPaginasAImprimir", "TitPaginasAImprimir.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FIMPRIMIRINFORMEPDF"), idioma_, entradas);
    // List entries are no captions: the page choices and the PDF entry are
    // looked up as messages. A name no printer has prints to PDF, so the
    // entry may read in the player's language.
    const auto texto = [this](const char* defecto, const char* clave) {
        return TraducirMensaje(QString::fromUtf8(defecto), QString::fromLatin1(clave), idioma_);
    };
    // Entry order fixes the modes read by cboNumeroPaginas_Click and cmdImprimir_Click: 0 all
    // pages, 1 one page, 2 a range.
    cboNumeroPaginas->addItems(
        {texto("Todas", "FPRINCIPAL1003"), texto("Una", "FPRINCIPAL1004"), texto("Varias", "FPRINCIPAL1005")});
    LlenarImpresoras(cboNombreImpresora, texto("Guardar como PDF...", "FPRINCIPAL1006"));
    // Ceiling divisions: 170 bets give (170 + 7) / 8 = 22 tickets and (22 + 19) / 20 = 2 pages;
    // with no bets both are zero.
    BoletosInforme = (N_ + ApuestasPorBoletoInforme - 1) / ApuestasPorBoletoInforme;
    PaginasInforme = (BoletosInforme + BoletosPorPaginaInforme - 1) / BoletosPorPaginaInforme;
    // Lines end in \r\n like the panel text; DibujarPagina strips the \r before painting, and the
    // editor removes and restores them.
    lblCabecera->setText(QStringLiteral("JUEGO DE LA PRIMITIVA\r\nTotal Boletos  : ") + QString::number(BoletosInforme) +
                         QStringLiteral("\r\nTotal Apuestas : ") + QString::number(N_) + QStringLiteral("\r\n"));
    ElegirEntrada(cboNumeroPaginas, 0);
    // Needs BoletosInforme and PaginasInforme, which are set just above.
    MostrarPagina(1);
}

void frmImprimirInformePDF::CrearControles()
{
    auto* raiz = new QVBoxLayout(this);
    picContenedor = Nuevo<QFrame>(this, "picContenedor");
    picContenedor->setFrameShape(QFrame::Box);
    // The container shows only the top of the page; the scroll bar built below moves the page
    // inside it.
    picContenedor->setFixedSize(10005 / TWIPS_PIXEL + 20, 5295 / TWIPS_PIXEL);
    picPagina = Nuevo<QWidget>(picContenedor, "picPagina");
    // Full page at screen scale is 649 by 775 pixels, taller than the container's 353, so the
    // scroll bar is used.
    picPagina->setGeometry(QRect(0, 0, ANCHO_PAGINA / TWIPS_PIXEL, ALTO_PAGINA / TWIPS_PIXEL));
    picPagina->setAutoFillBackground(true);
    QPalette blanco = picPagina->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    picPagina->setPalette(blanco);
    const auto etiqueta = [this](const char* nombre, QRect twips) {
        QLabel* l = Etiqueta(picPagina, nombre, QString());
        l->setGeometry(EnPixeles(twips));
        // 165 twips come to 11 pixels after the integer division.
        l->setFont(FuenteInforme(165 / TWIPS_PIXEL, true));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    lblCabecera = etiqueta("lblCabecera", CABECERA);
    imgLogo = etiqueta("imgLogo", LOGO);
    // Only the logo is centred; the text labels keep the top-left alignment.
    imgLogo->setAlignment(Qt::AlignCenter);
    lblPie = etiqueta("lblPie", PIE);
    lblNumeroPagina = etiqueta("lblNumeroPagina", NUMERO_PAGINA);
    // Twenty panels, the same count as BoletosPorPaginaInforme and the 20 used in MostrarPagina
    // and DibujarPagina.
    for (int j = 0; j < 20; ++j)
        lblBoleto[static_cast<size_t>(j)] =
            etiqueta(QStringLiteral("lblBoleto%1").arg(j).toLatin1().constData(), Panel(j));
    // Only the header and footer are editable: a click on either is caught by eventFilter.
    for (QLabel* l : {lblCabecera, lblPie}) {
        l->setCursor(Qt::IBeamCursor);
        l->installEventFilter(this);
    }
    // One editor serves both editable labels and stays hidden until Editar lays it over one; as a
    // child of picPagina it scrolls with the page.
    txtEdicion = Nuevo<QPlainTextEdit>(picPagina, "txtEdicion");
    txtEdicion->setFont(FuenteInforme(165 / TWIPS_PIXEL, false));
    QPalette verde = txtEdicion->palette();
    verde.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
    txtEdicion->setPalette(verde);
    txtEdicion->hide();
    // Its focus loss ends the edit through eventFilter.
    txtEdicion->installEventFilter(this);

    VScroll1 = Nuevo<QScrollBar>(picContenedor, "VScroll1");
    VScroll1->setOrientation(Qt::Vertical);
    const int alto = picContenedor->height();
    const int pagina = picPagina->height();
    VScroll1->setGeometry(picContenedor->width() - 18, 0, 18, alto);
    // Example: a 775-pixel page in a 353-pixel container gives the range 0..422, and a value v
    // moves the page up by v pixels.
    if (pagina > alto) {
        VScroll1->setRange(0, pagina - alto);
        VScroll1->setPageStep(alto);
        VScroll1->setSingleStep(alto / 5);
        connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { picPagina->move(0, -v); });
    } else {
        VScroll1->hide();
    }
    raiz->addWidget(picContenedor);

    auto* g = new QGridLayout;
    cboNumeroPaginas = Nuevo<QComboBox>(this, "cboNumeroPaginas");
    txtNPaginaINI = Nuevo<QLineEdit>(this, "txtNPaginaINI");
    txtNPaginaFIN = Nuevo<QLineEdit>(this, "txtNPaginaFIN");
    lineSeparacion = Nuevo<QFrame>(this, "lineSeparacion");
    lineSeparacion->setFrameShape(QFrame::HLine);
    lineSeparacion->setFixedWidth(12);
    // Page numbers take digits only, at most five; both boxes start at 1.
    for (QLineEdit* c : {txtNPaginaINI, txtNPaginaFIN}) {
        c->setText(QStringLiteral("1"));
        c->setMaxLength(5);
        c->setFixedWidth(60);
        InstalarFiltroTecla(c, TECLA_SOLO_DIGITOS);
    }
    txtImagen = Nuevo<QLineEdit>(this, "txtImagen");
    txtImagen->setReadOnly(true);
    cmdAbrirImagen = Nuevo<QPushButton>(this, "cmdAbrirImagen");
    cmdAbrirImagen->setText(QStringLiteral("..."));
    cmdAbrirImagen->setToolTip(QStringLiteral("Abrir Imagen"));
    cmdIniImagen = Nuevo<QPushButton>(this, "cmdIniImagen");
    cmdIniImagen->setText(QStringLiteral("X"));
    cmdIniImagen->setToolTip(QStringLiteral("Quitar el logo"));
    cboNombreImpresora = Nuevo<QComboBox>(this, "cboNombreImpresora");
    cmdImprimir = Nuevo<QPushButton>(this, "cmdImprimir");
    cmdImprimir->setText(QStringLiteral("&Imprimir"));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    // No button is auto-default, so Enter in a page box presses none of them.
    for (QPushButton* b : {cmdAbrirImagen, cmdIniImagen, cmdImprimir, cmdVolver}) b->setAutoDefault(false);
    auto* paginas = new QHBoxLayout;
    paginas->addWidget(cboNumeroPaginas);
    paginas->addWidget(txtNPaginaINI);
    paginas->addWidget(lineSeparacion);
    paginas->addWidget(txtNPaginaFIN);
    paginas->addStretch(1);
    g->addWidget(Etiqueta(this, "lblTitPaginasAImprimir", QStringLiteral("Páginas a Imprimir :")), 0, 0);
    g->addLayout(paginas, 0, 1, 1, 3);
    g->addWidget(Etiqueta(this, "lblTitLogo", QStringLiteral("Logo ....... :")), 1, 0);
    g->addWidget(txtImagen, 1, 1);
    g->addWidget(cmdAbrirImagen, 1, 2);
    g->addWidget(cmdIniImagen, 1, 3);
    g->addWidget(Etiqueta(this, "lblTitImpresora", QStringLiteral("Impresora :")), 2, 0);
    g->addWidget(cboNombreImpresora, 2, 1, 1, 3);
    raiz->addLayout(g);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdVolver);
    raiz->addLayout(botones);

    connect(cboNumeroPaginas, &QComboBox::currentIndexChanged, this, [this] { cboNumeroPaginas_Click(); });
    connect(cmdAbrirImagen, &QPushButton::clicked, this, [this] {
        // The filter is built as description|pattern| pairs, one per image type, each described
        // with the same translated word.
        const QString graficos = TraducirMensaje(QStringLiteral("Ficheros gráficos"), QStringLiteral("FDIALOGOS0016"), idioma_);
        QString filtro;
        for (const char* patron : {"*.bmp", "*.gif", "*.jpg"})
            filtro += graficos + QStringLiteral(" (") + QLatin1String(patron) + QStringLiteral(")|") + QLatin1String(patron) +
                      QLatin1Char('|');
        PrepararDialogo(this, filtro, TraducirMensaje(QStringLiteral("Abrir Imagen"), QStringLiteral("FPRINCIPAL0041"), idioma_));
        const QString ruta = MostrarDialogoAbrir();
        // A cancelled dialog leaves the current logo as it is.
        if (!ruta.isEmpty()) CargarLogo(ruta);
    });
    connect(cmdIniImagen, &QPushButton::clicked, this, [this] {
        txtImagen->clear();
        // A null image means no logo: MostrarLogo clears the label and DibujarPagina paints
        // nothing there.
        logo_ = QImage();
        MostrarLogo();
    });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, &QDialog::accept);
    MostrarLogo();
}

void frmImprimirInformePDF::MostrarLogo()
{
    if (logo_.isNull()) {
        imgLogo->clear();
        return;
    }
    // Scaled fresh from logo_ each time, so the stored image keeps its own size for printing.
    imgLogo->setPixmap(QPixmap::fromImage(logo_.scaled(imgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmImprimirInformePDF::CargarLogo(const QString& ruta)
{
    // The path is taken as the system gives it: no backslash rewriting.
    txtImagen->setText(ruta);
    // The path stays in txtImagen even when reading fails below; in that case logo_ keeps the
    // previous image.
    QImageReader lector(ruta);
    const QSize tamano = lector.size();
    QImage imagen;
    // The size is read before decoding: an unknown size or a side above 8000 pixels skips the
    // read, so imagen stays null and the same error as for a missing file is shown.
    if (tamano.isValid() && tamano.width() <= 8000 && tamano.height() <= 8000) imagen = lector.read();
    if (imagen.isNull()) {
        ServicioMensajes::Mostrar(this,
                                  TraducirMensaje(QStringLiteral("ERROR: NO SE HA ENCONTRADO LA IMAGEN EN LA RUTA ESPECIFICADA"),
                                                  QStringLiteral("FPRINCIPAL0166"), idioma_),
                                  QMessageBox::Critical);
        return;
    }
    logo_ = imagen;
    MostrarLogo();
}

bool frmImprimirInformePDF::MostrarPagina(int64_t p)
{
    // PaginaMostrada is the page cmdImprimir_Click returns to after printing.
    PaginaMostrada = p;
    // Every panel shown first: a page after a short last page has all twenty.
    for (QLabel* l : lblBoleto) l->show();
    // Only the last page can be short. Example: with 22 tickets, page 2 leaves 22 % 20 = 2, so
    // panels 2..19 are hidden and panels 0 and 1 show tickets 21 and 22.
    if (p == PaginasInforme && BoletosInforme % BoletosPorPaginaInforme != 0)
        for (int64_t j = 19; j >= BoletosInforme % BoletosPorPaginaInforme; --j) lblBoleto[static_cast<size_t>(j)]->hide();
    lblNumeroPagina->setText(QStringLiteral("Página ") + QString::number(p) + QLatin1Char('/') + QString::number(PaginasInforme));
    // Read on each call, so a change in the main window shows up the next time a page is composed.
    const bool extras = reintegrosGuardados_ && reintegrosGuardados_();
    const int K = estado_.Apuestas.Columnas();
    for (int j = 0; j < 20; ++j) {
        // Ticket number of panel j: page 2, panel 0 is ticket 21.
        const int64_t i = 20 * (p - 1) + 1 + j;
        QString texto = QStringLiteral("Bol.: ") + QString::number(i) + QLatin1Char('/') + QString::number(BoletosInforme) +
                        QStringLiteral("\r\n");
        // Ticket i holds the global bets 8(i-1)+1..8i; ticket 3 holds bets 17..24.
        for (int64_t k = 8 * (i - 1) + 1; k <= 8 * i; ++k) {
            // Positions past the last bet still add a line, so each panel keeps eight lines.
            if (k <= N_) {
                // Position within the ticket, 1..8: bet 17 is 1 and bet 24 is 8.
                texto += QString::number(k % 8 == 0 ? 8 : k % 8) + QLatin1Char('.');
                // With any other origin, only the position numbers are written and no bet numbers
                // follow them.
                if (origen_ == 0) {
                    // Every number of the bet: bets of more than six are shown whole.
                    QStringList numeros;
                    for (int c = 1; c <= K; ++c)
                        numeros << QString::number(estado_.Apuestas(static_cast<size_t>(k), c)).rightJustified(2, QLatin1Char('0'));
                    texto += numeros.join(QLatin1Char(' '));
                    // The reintegro is appended as +digit only when Reintegros has an entry for
                    // that bet.
                    if (extras && static_cast<size_t>(k) < estado_.Reintegros.size())
                        texto += QLatin1Char('+') + QString::number(estado_.Reintegros[static_cast<size_t>(k)]);
                }
            }
            texto += QStringLiteral("\r\n");
        }
        // The closing blank line is added only for tickets that exist.
        if (i <= BoletosInforme) texto += QStringLiteral("\r\n");
        lblBoleto[static_cast<size_t>(j)]->setText(texto);
    }
    AjustarPagina();
    // Always true here, though cmdImprimir_Click stops its loop on false.
    return true;
}

void frmImprimirInformePDF::AjustarPagina()
{
    const QFont fuente = FuenteInforme(165 / TWIPS_PIXEL, true);
    for (QLabel* l : {lblCabecera, lblPie, lblNumeroPagina}) AjustarEtiqueta(l, fuente);
    AjustarEtiquetas(lblBoleto, fuente);
}

void frmImprimirInformePDF::DibujarPagina(QPainter& p) const
{
    p.save();
    // The page is painted in twips from the origin; the caller scales it to fit the printable
    // area.
    p.fillRect(QRect(0, 0, ANCHO_PAGINA, ALTO_PAGINA), Qt::white);
    p.setPen(Qt::black);
    // 165 units in the painter's twips, matching the 11-pixel screen size.
    const QFont fuente = FuenteInforme(165, true);
    constexpr int banderas = Qt::AlignLeft | Qt::AlignTop;
    // Copies the label text without \r, so drawText sees single \n line breaks.
    const auto sinRetornos = [](const QLabel* l) { return QString(l->text()).remove(QLatin1Char('\r')); };
    // Header, footer and page number each shrink to fit their own box through
    // DibujarTextoAjustado; hidden labels are skipped.
    for (const auto& [l, r] : {std::pair{lblCabecera, CABECERA}, std::pair{lblPie, PIE}, std::pair{lblNumeroPagina, NUMERO_PAGINA}})
        if (!l->isHidden()) DibujarTextoAjustado(p, r, banderas, sinRetornos(l), fuente);
    // The panels side by side in one size of type: the one that fits them all.
    QStringList paneles;
    for (const QLabel* l : lblBoleto)
        if (!l->isHidden()) paneles << sinRetornos(l);
    // Only visible panels are measured, so the panels hidden on a short last page do not affect
    // the chosen size.
    p.setFont(FuenteQueCabe(fuente, paneles, Panel(0).size(), banderas, p.device()));
    for (int j = 0; j < 20; ++j) {
        const QLabel* l = lblBoleto[static_cast<size_t>(j)];
        if (!l->isHidden()) p.drawText(Panel(j), banderas, sinRetornos(l));
    }
    if (!logo_.isNull()) {
        // Aspect is kept: a 200x100 logo in the 2295x975 box scales to 1950x975 and is centred
        // with equal space on either side.
        const QSize tam = logo_.size().scaled(LOGO.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(LOGO.center() - QPoint(tam.width() / 2, tam.height() / 2), tam), logo_);
    }
    p.restore();
}

void frmImprimirInformePDF::cboNumeroPaginas_Click()
{
    const int i = cboNumeroPaginas->currentIndex();
    // Mode 0 hides both boxes, mode 1 shows only the first, and mode 2 shows both with the dash
    // between them.
    txtNPaginaINI->setVisible(i >= 1);
    txtNPaginaFIN->setVisible(i == 2);
    lineSeparacion->setVisible(i == 2);
}

void frmImprimirInformePDF::cmdImprimir_Click()
{
    // Any open header or footer edit is written back first so that it prints.
    TerminarEdicion();
    int64_t primera = 1, ultima = PaginasInforme;
    const int modo = cboNumeroPaginas->currentIndex();
    if (modo >= 1) {
        // Both values must be whole numbers in 0..INT32_MAX; in mode 1 the last page equals the
        // first.
        const auto a = LeerEntero(txtNPaginaINI->text().trimmed().toStdString(), 0, INT32_MAX);
        const auto b = modo == 2 ? LeerEntero(txtNPaginaFIN->text().trimmed().toStdString(), 0, INT32_MAX) : a;
        // Rejects unreadable text, a start below 1, an end before the start or one past the last
        // page. With 2 pages, 2-3 fails and 2-2 prints page 2.
        if (!a || !b || *a < 1 || *b < *a || *b > PaginasInforme) {
            ServicioMensajes::Mostrar(this,
                                      TraducirMensaje(QStringLiteral("ERROR: LAS PAGINAS A IMPRIMIR DEBEN ESTAR ENTRE 1 y %1"),
                                                      QStringLiteral("FPRINCIPAL1390"), idioma_)
                                          .arg(PaginasInforme),
                                      QMessageBox::Critical);
            return;
        }
        primera = *a;
        ultima = *b;
    }
    // With no bets PaginasInforme is 0, so printing all pages does nothing.
    if (ultima < primera) return;
    // The PDF file's dialog reads in the player's language.
    const QString titulo = TraducirMensaje(QStringLiteral("Informe de apuestas"), QStringLiteral("FDIALOGOS0011"), idioma_);
    // The chosen entry's text goes to Empezar as the printer name; a null result means nothing was
    // started.
    auto doc = ServicioImpresora::Empezar(this, cboNombreImpresora->currentText(), QPageLayout::Portrait, titulo, idioma_);
    if (!doc) return;
    const QSize area = doc->AreaTwips();
    // Never enlarges: the scale stays 1 unless the printable area in twips is smaller than the
    // page in one direction, and then the smaller ratio keeps the whole page.
    const double escala = std::min({1.0, static_cast<double>(area.width()) / ANCHO_PAGINA,
                                    static_cast<double>(area.height()) / ALTO_PAGINA});
    const int64_t mostrada = PaginaMostrada;
    for (int64_t pag = primera; pag <= ultima; ++pag) {
        // Composes the labels for pag, which DibujarPagina then reads, so the screen follows the
        // printed pages.
        if (!MostrarPagina(pag)) break;
        QPainter& pintor = doc->Pintor();
        pintor.save();
        pintor.scale(escala, escala);
        DibujarPagina(pintor);
        pintor.restore();
        // A new sheet is started only between pages, so no blank sheet follows the last one.
        if (pag < ultima) doc->NuevaPagina();
    }
    // Restores the page that was shown before printing, and does so before any error message.
    MostrarPagina(mostrada);
    if (!doc->Terminar())
        ServicioMensajes::Mostrar(this, doc->MensajeError(),
                                  QMessageBox::Critical);
}

void frmImprimirInformePDF::Editar(QLabel* etiqueta)
{
    TerminarEdicion();
    // The editor covers the label exactly, and its tooltip records which label the text goes back
    // to.
    txtEdicion->setGeometry(etiqueta->geometry());
    txtEdicion->setToolTip(etiqueta->objectName());
    // Edited without \r; TerminarEdicion restores \r\n.
    txtEdicion->setPlainText(QString(etiqueta->text()).remove(QLatin1Char('\r')));
    txtEdicion->show();
    txtEdicion->raise();
    txtEdicion->setFocus();
}

void frmImprimirInformePDF::TerminarEdicion()
{
    // An empty tooltip means no edit is open, so a call with nothing open does nothing.
    const QString nombre = txtEdicion->toolTip();
    if (nombre.isEmpty()) return;
    txtEdicion->hide();
    // The label is looked up by object name among picPagina's children; its text returns with \r\n
    // line ends, and the fonts are then refitted.
    if (auto* l = picPagina->findChild<QLabel*>(nombre)) l->setText(txtEdicion->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    AjustarPagina();
    txtEdicion->clear();
    // Cleared last, which marks that no edit is open.
    txtEdicion->setToolTip(QString());
}

bool frmImprimirInformePDF::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == lblCabecera || objeto == lblPie) && evento->type() == QEvent::MouseButtonRelease) {
        Editar(static_cast<QLabel*>(objeto));
        // The release is consumed once the editor is open.
        return true;
    }
    // Focus loss is not consumed, so the editor still receives it.
    if (objeto == txtEdicion && evento->type() == QEvent::FocusOut) TerminarEdicion();
    return QDialog::eventFilter(objeto, evento);
}

} // namespace zephalin
