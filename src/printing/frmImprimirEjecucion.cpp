// The print runs of the ticket printing window: tickets (plain and grouped by
// extra number), QR pages, the summary, the QR viewer and the split of the
// bets into one file per extra number.
#include "printing/frmImprimir.h"

#include "basefile/EscritorApuestas.h"
#include "core/AgruparDigitos.h"
#include "printing/ControlesImpresion.h"
#include "printing/TextoAjustado.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace zephalin {

namespace {

// QR page coordinates are in twips, drawn from the calibrated margins. The page is a white area of
// 9255 x 14540.
constexpr int ANCHO_PAGINA_QR = 9255;
constexpr int ALTO_PAGINA_QR = 14540;
// There are six slots: the first three run down a left column at x 120 and the last three down a
// right column at x 4920, with rows 4800 twips apart. Each slot's picture sits 600 twips below its
// title (720 - 120).
constexpr QPoint TITULOS_QR[6] = {{120, 120}, {120, 4920}, {120, 9720}, {4920, 120}, {4920, 4920}, {4920, 9720}};
constexpr QPoint IMAGENES_QR[6] = {{120, 720}, {120, 5520}, {120, 10320}, {4920, 720}, {4920, 5520}, {4920, 10320}};
// Titles are fitted into 4215 x 480 and pictures clipped to 4215 x 3975. A slot's picture ends at
// 720 + 3975 = 4695, before the next title at 4920.
constexpr QSize TAMANO_TITULO_QR{4215, 480};
constexpr QSize TAMANO_IMAGEN_QR{4215, 3975};
// At the requested 286 x 270 pixels, a code spans 4290 x 4050 twips. The clip in DibujarPaginaQR
// trims that to its 4215 x 3975 slot.
constexpr int TWIPS_POR_PIXEL = 15;

// DecidirReintegros asks this when the bets hold more than one extra value. Yes means the grouped
// run; No, the default button, means the split into one file per extra.
const QString AVISO_VARIOS_REINTEGROS = QStringLiteral(
    "AVISO: SE HA DETECTADO MAS DE 1 TIPO DE REINTEGRO, LA COMBINACION TIENE QUE SER IMPRESA CON LA OPCION DE TODOS LOS "
    "BOLETOS, ¿DESEA CONTINUAR?\r\n\r\nNota: Si elige NO, se dividirá la combinación y se guardará en tantos ficheros "
    "como reintegros distintos tenga.");

} // namespace

OpcionesBoleto frmImprimir::Opciones() const
{
    // The background combo's index is clamped to 0, so no selection (-1) reads as the first
    // background.
    return LeerOpcionesBoleto(cboTipoBoleto, std::max(cboTipoFondoCuadro->currentIndex(), 0), chkJOKER, cboTipoSorteo,
                              chkCodigoBarras, chkInfoCombi, chkCabeceraBoleto, txtNombreQuinielaBase);
}

std::unique_ptr<Impresion> frmImprimir::EmpezarDocumento()
{
    // A nullptr means no document was started, and every caller then returns nullptr without
    // printing.
    return ServicioImpresora::Empezar(this, cboNombreImpresora->currentText(),
                                      OrientacionPapel(cboOrientacion->currentIndex()), QStringLiteral("ZEPHALIN"));
}

bool frmImprimir::ContarReintegros()
{
    // The counters are members that persist between runs, so each count starts from zero.
    ContadorReintegros.fill(0);
    DistintosReintegros = 0;
    const size_t n = TablaApuestas.Filas();
    // When the extras were not saved in the main window, the loop does not run and the error
    // follows at once.
    bool faltan = !reintegrosGuardados_;
    for (size_t i = 1; i <= n && !faltan; ++i) {
        // ReintegrosTabla is indexed 1..n like the table's rows, so index 0 is never read.
        const int r = ReintegrosTabla[i];
        // Both -1 (no extra) and any value of 20 or more count as missing. The partial counts are
        // left as they are, but false is returned.
        if (r < 0 || r >= static_cast<int>(ContadorReintegros.size())) {
            faltan = true;
            break;
        }
        ++ContadorReintegros[static_cast<size_t>(r)];
    }
    if (faltan) {
        Error(QStringLiteral(
            "ERROR: Ha elegido imprimir boletos con REINTEGRO y la combinación actual no tiene REINTEGROS generados."));
        return false;
    }
    // For example, extras {3, 3, 7} give counts[3] = 2 and counts[7] = 1, so DistintosReintegros
    // is 2.
    for (int32_t c : ContadorReintegros)
        if (c > 0) ++DistintosReintegros;
    return true;
}

frmImprimir::ModoReintegros frmImprimir::DecidirReintegros()
{
    // ContarReintegros has already shown its message, so Nada only stops the run.
    if (!ContarReintegros()) return ModoReintegros::Nada;
    // Zero distinct values happen only with no bets; one value prints as a plain run.
    if (DistintosReintegros <= 1) return ModoReintegros::Simple;
    if (ServicioMensajes::Mostrar(this, AVISO_VARIOS_REINTEGROS, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) == QMessageBox::Yes)
        return ModoReintegros::Agrupado;
    // The split ends the run: nothing is printed, whether the files were saved or the dialog was
    // cancelled.
    DividirPorReintegros();
    return ModoReintegros::Nada;
}

std::vector<size_t> frmImprimir::FilasConReintegro(int v) const
{
    // Rows are collected in ascending bet order, and the list is empty when no bet carries v.
    std::vector<size_t> filas;
    for (size_t i = 1; i <= TablaApuestas.Filas(); ++i)
        if (ReintegrosTabla[i] == v) filas.push_back(i);
    return filas;
}

bool frmImprimir::ComprobarApuestasImprimibles(size_t desde, size_t hasta, bool conExtras)
{
    // Rows past the table's end are skipped. The first offending bet stops the check with its
    // message, so later ones are not reported.
    for (size_t b = desde; b <= hasta && b <= TablaApuestas.Filas(); ++b) {
        for (const uint8_t x : TablaApuestas.Fila(b))
            if (x < 1 || x > NUMEROS_POR_BLOQUE) {
                Error(QStringLiteral("ERROR: La apuesta ") + QString::number(b) + QStringLiteral(" tiene el número ") +
                      QString::number(x) + QStringLiteral(", fuera del intervalo 1-49 de las casillas del boleto."));
                return false;
            }
        // Extras 10 to 19 pass ContarReintegros but stop here, since the ticket has boxes 0 to 9
        // only.
        if (conExtras && (ReintegrosTabla[b] < 0 || ReintegrosTabla[b] > 9)) {
            Error(QStringLiteral("ERROR: El reintegro ") + QString::number(ReintegrosTabla[b]) +
                  QStringLiteral(" de la apuesta ") + QString::number(b) +
                  QStringLiteral(" no tiene casilla en el boleto (0-9)."));
            return false;
        }
    }
    return true;
}

void frmImprimir::ImprimirImagenBoleto(Impresion& doc, bool siguen)
{
    // The ticket is drawn at the calibrated margins as its offset.
    imagen_.Dibujar(doc.Pintor(), QPoint(estado_.AnchuraReversoBoletos, estado_.AlturaReversoBoletos));
    // The page break comes only when another ticket follows, so the document never ends on a blank
    // page.
    if (siguen) doc.NuevaPagina();
    // Marks are cleared after drawing so the next ticket starts from blank boxes.
    imagen_.LimpiarTrasImprimir();
}

std::unique_ptr<Impresion> frmImprimir::ImprimirBoletos(int64_t offset, int32_t primero, int32_t ultimo)
{
    // offset is the number of bets before ticket primero. Every refusal below happens before
    // EmpezarDocumento, so a refused run opens no document.
    ConfigurarImpresora();
    imagen_.ColocarFilasBloques();
    const OpcionesBoleto opciones = Opciones();
    imagen_.PrepararBoleto(opciones);
    // A headed ticket of type BOLETO_342 cannot hold a single bet, whether the last ticket or
    // every ticket would have one.
    if (opciones.cabecera && opciones.tipoBoleto == BOLETO_342) {
        if (UltimoBoletoUnaApuesta) {
            Error(QStringLiteral("ERROR: LA CONFIGURACION ACTUAL DE IMPRESION IMPLICA IMPRIMIR UN BOLETO DE 1 APUESTA Y EN EL "
                                 "JUEGO DE BONOLOTO NO ES POSIBLE, CAMBIE LA CONFIGURACION"));
            return nullptr;
        }
        if (cboApuestasPorBoleto->currentText() == QLatin1String("1")) {
            Error(QStringLiteral("ERROR: HA ELEGIDO IMPRIMIR BOLETOS DE 1 APUESTA Y EN EL JUEGO DE BONOLOTO NO ES POSIBLE, "
                                 "CAMBIE LA CONFIGURACION"));
            return nullptr;
        }
    }
    imagen_.BlanquearCasillas();

    // This member is also read by OpcionesQR, so it must be set before any QR text is composed.
    ImprimirReintegros = chkREINTEGRO->isChecked() ? 1 : 0;
    const bool extras = ImprimirReintegros == 1;
    const ModoReintegros modo = extras ? DecidirReintegros() : ModoReintegros::Simple;
    if (modo == ModoReintegros::Nada) return nullptr;
    const bool agrupado = modo == ModoReintegros::Agrupado;
    const size_t n = TablaApuestas.Filas();
    // For example, offset 16, tickets 3 to 5, 8 per ticket and n = 35 give desde 17 and hasta
    // min(35, 16 + 3*8 = 40) = 35. A grouped run checks every bet, because it prints them all.
    const size_t desde = agrupado ? 1 : static_cast<size_t>(offset) + 1;
    const size_t hasta = agrupado ? n : std::min(n, static_cast<size_t>(offset) + static_cast<size_t>(ultimo - primero + 1) * ApuestasPorBoleto);
    if (!ComprobarApuestasImprimibles(desde, hasta, extras)) return nullptr;

    auto doc = EmpezarDocumento();
    if (!doc) return nullptr;
    const int estilo = opciones.estilo;
    // k is the bet's position 1..ApuestasPorBoleto on the ticket. The extra is -1 when extras are
    // not printed.
    const auto marcar = [&](int k, size_t fila) {
        imagen_.MarcarApuesta(k, TablaApuestas.Fila(fila), K_, extras ? ReintegrosTabla[fila] : -1, estilo);
    };
    if (!agrupado) {
        for (int32_t i = primero; i <= ultimo; ++i) {
            imagen_.FijarNumeroBoleto(QStringLiteral("Bol.: ") + QString::number(i) + QStringLiteral(" de ") +
                                      QString::number(NumeroBoletos));
            imagen_.OcultarCasillas();
            // With offset 16 and 8 per ticket, bets 17 to 24 go to positions 1 to 8. Stopping at n
            // lets the last ticket carry fewer bets.
            for (int64_t b = offset + 1; b <= offset + ApuestasPorBoleto && b <= static_cast<int64_t>(n); ++b)
                marcar(static_cast<int>(b - offset), static_cast<size_t>(b));
            // offset is a by-value copy, so advancing it here leaves the caller's value unchanged.
            offset += ApuestasPorBoleto;
            ImprimirImagenBoleto(*doc, i < ultimo);
        }
        return doc;
    }

    // Grouped run: the bets of each extra value on tickets of their own,
    // each group from a new page, the ticket numbers running on.
    int32_t corrido = 0;
    bool primerGrupo = true;
    for (int v = 0; v < static_cast<int>(ContadorReintegros.size()); ++v) {
        if (ContadorReintegros[static_cast<size_t>(v)] == 0) continue;
        const std::vector<size_t> grupo = FilasConReintegro(v);
        // Each group after the first starts on a new page. Because ImprimirImagenBoleto adds no
        // break after a group's last ticket, exactly one break separates two groups.
        if (!primerGrupo) doc->NuevaPagina();
        primerGrupo = false;
        // This is a ceiling division: 19 bets at 8 per ticket give (19 + 7) / 8 = 3 tickets, the
        // last holding 3 bets.
        const size_t boletos = (grupo.size() + ApuestasPorBoleto - 1) / ApuestasPorBoleto;
        for (size_t t = 0; t < boletos; ++t) {
            imagen_.FijarNumeroBoleto(QStringLiteral("Bol.: ") + QString::number(++corrido));
            imagen_.OcultarCasillas();
            // j indexes the group's rows, and j - t*ApuestasPorBoleto + 1 restarts the positions
            // at 1 on each ticket.
            for (size_t j = t * ApuestasPorBoleto; j < (t + 1) * ApuestasPorBoleto && j < grupo.size(); ++j)
                marcar(static_cast<int>(j - t * ApuestasPorBoleto + 1), grupo[j]);
            ImprimirImagenBoleto(*doc, t + 1 < boletos);
        }
    }
    return doc;
}

void frmImprimir::DividirPorReintegros()
{
    // This fills the shared dialog record that MostrarDialogoGuardar reads. It relies on
    // ContadorReintegros having been counted by ContarReintegros.
    RegistroDialogo& d = Dialogo();
    d.DialogoHwnd = this;
    d.DialogoTitulo = QStringLiteral("Guardar apuestas por reintegro");
    d.DialogoFiltro = QStringLiteral("Ficheros de apuestas (*.TXT)|*.TXT|");
    d.DialogoIndiceFiltro = 1;
    // completeBaseName drops only the last suffix, so "Quiniela.v2.bas" proposes
    // "Quiniela.v2.txt". An empty or blank field proposes "Apuestas.txt".
    d.DialogoFichero = txtNombreQuinielaBase->text().trimmed().isEmpty()
                           ? QStringLiteral("Apuestas.txt")
                           : QFileInfo(txtNombreQuinielaBase->text().trimmed()).completeBaseName() + QStringLiteral(".txt");
    struct Pieza {
        int v;
        QString ruta;
    };
    // One file for each extra the bets hold, named after the name chosen:
    // "Apuestas_R3.txt" for the name "Apuestas.txt".
    const auto partir = [this](const QString& elegido) {
        std::vector<Pieza> piezas;
        // The last four characters are dropped: "Apuestas.txt" leaves the root "Apuestas".
        const QString raiz = elegido.chopped(4);
        for (int v = 0; v < static_cast<int>(ContadorReintegros.size()); ++v)
            if (ContadorReintegros[static_cast<size_t>(v)] != 0)
                piezas.push_back({v, raiz + QStringLiteral("_R") + QString::number(v) + QStringLiteral(".txt")});
        return piezas;
    };
    // The save rule receives, for any chosen name, every path the split would write, computed by
    // the same partir as the write itself.
    ReglaGuardado regla{{QStringLiteral(".txt")}, [&partir](const QString& elegido) {
                            QStringList rutas;
                            for (const Pieza& p : partir(elegido)) rutas << p.ruta;
                            return rutas;
                        }};
    // The window speaks Spanish whatever the language chosen.
    const QString elegido = MostrarDialogoGuardar(regla, QStringLiteral("Spanish"));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (elegido.isEmpty()) return;
    const std::vector<Pieza> piezas = partir(elegido);

    // Every piece is written before any replaces its old file, so a failed
    // split never leaves pieces of two splits side by side.
    std::vector<MatrizApuestas> grupos;
    std::vector<std::vector<uint8_t>> extras;
    grupos.reserve(piezas.size());
    extras.reserve(piezas.size());
    std::vector<PiezaApuestas> escritura;
    for (const Pieza& p : piezas) {
        const std::vector<size_t> filas = FilasConReintegro(p.v);
        // The group's matrix uses 1-based rows, like TablaApuestas.
        MatrizApuestas& grupo = grupos.emplace_back(filas.size(), K_);
        for (size_t j = 0; j < filas.size(); ++j)
            for (int c = 1; c <= K_; ++c) grupo(j + 1, c) = TablaApuestas(filas[j], c);
        // The extras vector has rows + 1 entries, all equal to v, matching the 1-based layout of
        // ReintegrosTabla.
        escritura.push_back({p.ruta, &grupo, &extras.emplace_back(filas.size() + 1, static_cast<uint8_t>(p.v))});
    }
    const ResultadoPiezas r =
        EscribirFicherosApuestas(escritura, estado_.FormatoNumero, estado_.SeparacionEstrellas, QStringLiteral("Spanish"));
    // On failure, MensajeFalloPiezas turns the result into the message, and no success message
    // follows.
    if (!r.correcto) {
        Error(MensajeFalloPiezas(r, QStringLiteral("Spanish")));
        return;
    }
    // The count shown is of the files actually saved, with their names shortened.
    ServicioMensajes::Mostrar(this, QStringLiteral("Se han guardado ") + QString::number(r.guardadas.size()) +
                                        QStringLiteral(" ficheros: ") + NombresResumidos(r.guardadas).join(QStringLiteral(", ")),
                              QMessageBox::Information);
}

void frmImprimir::DibujarResumen(Impresion& doc)
{
    // The summary is eight lines in Courier New, starting at the calibrated margins. The date and
    // time are read when the summary is drawn.
    QPainter& p = doc.Pintor();
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(180); // 9 pt
    p.setFont(f);
    p.setPen(Qt::black);
    const QStringList lineas{
        QStringLiteral("RESUMEN DE LA COMBINACION"),
        QStringLiteral("Nombre   : ") + txtNombreQuinielaBase->text(),
        QStringLiteral("Boletos  : ") + lblBoletos->text(),
        QStringLiteral("Papel    : ") + cboTipoPapel->currentText(),
        QStringLiteral("Boleto   : ") + cboTipoBoleto->currentText(),
        QStringLiteral("Sorteo   : ") + cboTipoSorteo->currentText(),
        QStringLiteral("Fecha    : ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
        DireccionFabricante(),
    };
    int y = estado_.AlturaReversoBoletos;
    for (const QString& l : lineas) {
        // Lines sit 300 twips apart, each drawn 180 twips below its line top, since drawText
        // places the baseline at the given point.
        p.drawText(QPoint(estado_.AnchuraReversoBoletos, y + 180), l);
        y += 300;
    }
}

// ---------------------------------------------------------------- QR pages

OpcionesTextoQR frmImprimir::OpcionesQR(const QString& juego, bool ultimoUnaApuesta) const
{
    OpcionesTextoQR o;
    o.juego = juego;
    // The draw-type index is clamped to 0 when the combo has no selection.
    o.tipoSorteo = std::max(cboTipoSorteo->currentIndex(), 0);
    // This reflects the ImprimirReintegros set by the last run or by the viewer.
    o.imprimirReintegros = ImprimirReintegros == 1;
    o.joker = chkJOKER->isChecked();
    o.ultimoUnaApuesta = ultimoUnaApuesta;
    o.numeroBoletos = NumeroBoletos;
    return o;
}

void frmImprimir::DibujarPaginaQR(Impresion& doc)
{
    QPainter& p = doc.Pintor();
    // The outer save/restore keeps the margin translation from leaking into later drawing on the
    // painter.
    p.save();
    p.translate(estado_.AnchuraReversoBoletos, estado_.AlturaReversoBoletos);
    p.fillRect(QRect(0, 0, ANCHO_PAGINA_QR, ALTO_PAGINA_QR), Qt::white);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(165);
    f.setBold(true);
    p.setPen(Qt::black);
    for (size_t s = 0; s < 6; ++s) {
        // Titles are skipped when the header box was unchecked or the slot is empty, so a short
        // last page leaves its free slots white.
        if (titulosQRVisibles_ && !titulosQR_[s].isEmpty())
            DibujarTextoAjustado(p, QRect(TITULOS_QR[s], TAMANO_TITULO_QR), Qt::AlignLeft | Qt::AlignTop, titulosQR_[s], f);
        if (!imagenesQR_[s].isNull()) {
            // The picture at its own size (a pixel is 15 twips), cut to its slot.
            const QRect destino(IMAGENES_QR[s], imagenesQR_[s].size() * TWIPS_POR_PIXEL);
            // The inner save/restore limits the clip to this one picture.
            p.save();
            p.setClipRect(QRect(IMAGENES_QR[s], TAMANO_IMAGEN_QR));
            p.drawImage(destino, imagenesQR_[s]);
            p.restore();
        }
    }
    p.restore();
    // Slots are emptied after every page so the next page starts blank.
    for (size_t s = 0; s < 6; ++s) {
        titulosQR_[s].clear();
        imagenesQR_[s] = QImage();
    }
}

std::unique_ptr<Impresion> frmImprimir::ImprimirCodigosQR(int32_t primero, int32_t ultimo, const QString& juego,
                                                          bool ultimoUnaApuesta)
{
    ConfigurarImpresora();
    // The slots are cleared so nothing from an earlier run reaches the first page.
    titulosQRVisibles_ = chkCabeceraBoleto->isChecked();
    for (auto& t : titulosQR_) t.clear();
    for (auto& i : imagenesQR_) i = QImage();
    // BONOLOTO never carries extras here, so neither counting nor the grouping choice happens.
    const bool bonoloto = juego.compare(QLatin1String("BONOLOTO"), Qt::CaseInsensitive) == 0;
    ImprimirReintegros = bonoloto ? 0 : (chkREINTEGRO->isChecked() ? 1 : 0);
    const ModoReintegros modo = ImprimirReintegros == 1 ? DecidirReintegros() : ModoReintegros::Simple;
    if (modo == ModoReintegros::Nada) return nullptr;
    const bool agrupado = modo == ModoReintegros::Agrupado;

    auto doc = EmpezarDocumento();
    if (!doc) return nullptr;
    const int tipo = std::max(cboTipoGeneradorQR->currentIndex(), 0);
    // s is the next free slot (0..5), and paginas counts the pages already drawn.
    size_t s = 0;
    int64_t paginas = 0;
    // A page goes to the document only once it is drawn, and the page
    // break before it only then: a run that stops leaves no page begun
    // after the last whole one.
    const auto imprimirPagina = [&] {
        // The break comes before every page but the first, so none trails the last one.
        if (paginas > 0) doc->NuevaPagina();
        DibujarPaginaQR(*doc);
        ++paginas;
    };
    // One code into the next slot; a full page is printed. False when the
    // code has no picture: the run ends.
    const auto poner = [&](const QString& titulo, const QString& texto) {
        titulosQR_[s] = titulo;
        const QImage imagen = ClienteQR.GetPictureQrCode(tipo, texto, ANCHO_QR, ALTO_QR, QStringLiteral("UTF-8"),
                                                         QStringLiteral("L"), 0xFFFFFF, 0, 0);
        if (imagen.isNull()) return false;
        imagenesQR_[s] = imagen;
        // The sixth code fills the page, which is drawn at once, and the slots start again from 0.
        if (++s == 6) {
            imprimirPagina();
            s = 0;
        }
        return true;
    };

    const OpcionesTextoQR opciones = OpcionesQR(juego, ultimoUnaApuesta);
    // The first ticket number of the run and how many it prints, as the
    // titles number them.
    int64_t primerNumero = primero, totalNumeros = NumeroBoletos;
    bool completa = true;
    if (!agrupado) {
        // The loop stops at the first code without a picture.
        for (int32_t t = primero; t <= ultimo && completa; ++t) {
            const QString titulo = DireccionFabricante() + QStringLiteral(" - Bol.: ") + QString::number(t) +
                                   QStringLiteral(" de ") + QString::number(NumeroBoletos);
            // The text for ticket t is composed from the whole table, using the window's bets per
            // ticket.
            completa = poner(titulo, ComponerTextoQR(TablaApuestas, ReintegrosTabla, t, ApuestasPorBoleto, opciones));
        }
    } else {
        // Every code of every group one after the other, six to a page.
        std::vector<std::pair<QString, QString>> codigos;
        int32_t corrido = 0;
        for (int v = 0; v < static_cast<int>(ContadorReintegros.size()); ++v) {
            if (ContadorReintegros[static_cast<size_t>(v)] == 0) continue;
            const std::vector<size_t> filas = FilasConReintegro(v);
            MatrizApuestas grupo(filas.size(), K_);
            for (size_t j = 0; j < filas.size(); ++j)
                for (int c = 1; c <= K_; ++c) grupo(j + 1, c) = TablaApuestas(filas[j], c);
            // As in the split, index 0 is unused and every bet of the group carries v.
            const std::vector<int> extras(filas.size() + 1, v);
            OpcionesTextoQR og = opciones;
            og.ultimoUnaApuesta = false;
            // Each group's texts count their own tickets, for example 3 for 19 bets at 8 per
            // ticket. No group ends on a one-bet ticket.
            const int64_t boletos = (static_cast<int64_t>(filas.size()) + ApuestasPorBoleto - 1) / ApuestasPorBoleto;
            og.numeroBoletos = boletos;
            for (int64_t t = 1; t <= boletos; ++t)
                codigos.emplace_back(DireccionFabricante() + QStringLiteral(" - Bol.: ") + QString::number(++corrido),
                                     ComponerTextoQR(grupo, extras, t, ApuestasPorBoleto, og));
        }
        // Grouped titles are numbered 1..corrido, across all groups.
        primerNumero = 1;
        totalNumeros = corrido;
        for (size_t i = 0; i < codigos.size() && completa; ++i) completa = poner(codigos[i].first, codigos[i].second);
    }
    if (completa) {
        // A short last page is printed only when the whole run succeeded.
        if (s > 0) imprimirPagina();
        return doc;
    }

    // Stopped: only the whole pages printed stay, without the page being
    // filled, and the run ends here, with no summary after them.
    const QString error = QStringLiteral("ERROR: NO SE PUEDE GENERAR EL CODIGO QR(code3)");
    // With no page drawn, the document is discarded and Descartar's text joins the message.
    if (paginas == 0) {
        // Nothing to keep: no file is written and an old one stays.
        Error(error + QLatin1Char('\n') + doc->Descartar());
        return nullptr;
    }
    // When the kept pages cannot be finished, the message from the document is shown instead of
    // the summary of what was kept.
    if (!doc->Terminar()) {
        Error(error + QLatin1Char('\n') + doc->MensajeError());
        return nullptr;
    }
    // Only whole pages count. For example, a stop at the 15th code leaves 2 pages, so impresos =
    // 12, and with primerNumero 5 the message reads "12 boletos (Bol.: 5 a 16 de N)".
    const int64_t impresos = paginas * 6;
    const QString boletos = AgruparDigitos(impresos) + QStringLiteral(" boletos (Bol.: ") + AgruparDigitos(primerNumero) +
                            QStringLiteral(" a ") + AgruparDigitos(primerNumero + impresos - 1) + QStringLiteral(" de ") +
                            AgruparDigitos(totalNumeros) + QStringLiteral(").");
    const QString donde =
        doc->EnFichero()
            ? QString(QStringLiteral("Se ha guardado el fichero ") + doc->Destino() + QStringLiteral(" sólo con las páginas completas: "))
            : QString(QStringLiteral("Se han enviado a la impresora ") + doc->Destino() + QStringLiteral(" sólo las páginas completas: "));
    // nullptr tells the caller that no summary follows, even though pages were kept.
    Error(error + QLatin1Char('\n') + donde + boletos);
    return nullptr;
}

// ---------------------------------------------------------------- QR viewer

void frmImprimir::DeshabilitarPanel()
{
    // While the viewer is open, these controls are switched off so no print or setting change runs
    // behind it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtNombreQuinielaBase, cmdImprimirResumen, cboApuestasPorBoleto, chkCabeceraBoleto, chkResumenBoleto,
             cboNombreImpresora, optImBoletos[0], optImBoletos[1], optImBoletos[2], txtNBoleto, txtPriBoleto, txtUltBoleto,
             cmdImprimir, cmdImprimirSiguiente, cmdVolver, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS,
             cmdAyudaMargenes, cboTipoPapel, cboOrientacion, cboTipoSorteo, cmdVisorQR, cboTipoFondoCuadro})
        w->setEnabled(false);
}

void frmImprimir::HabilitarPanel()
{
    // chkResumenBoleto is left out of this list because the next line sets it from the chosen
    // print option.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtNombreQuinielaBase, cmdImprimirResumen, cboApuestasPorBoleto, chkCabeceraBoleto, cboNombreImpresora,
             optImBoletos[0], optImBoletos[1], optImBoletos[2], txtNBoleto, txtPriBoleto, txtUltBoleto, cmdImprimir,
             cmdImprimirSiguiente, cmdVolver, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS, cmdAyudaMargenes,
             cboTipoPapel, cboOrientacion, cboTipoSorteo, cmdVisorQR, cboTipoFondoCuadro})
        w->setEnabled(true);
    // The summary stays for a print of all tickets only.
    chkResumenBoleto->setEnabled(optImBoletos[0]->isChecked());
}

void frmImprimir::AbrirVisor()
{
    // Paper type index 2 is taken as BONOLOTO; every other index is taken as PRIMITIVA.
    JuegoVisor = cboTipoPapel->currentIndex() == 2 ? QStringLiteral("BONOLOTO") : QStringLiteral("PRIMITIVA");
    // As in the QR run, BONOLOTO carries no extras. The extras are not counted here.
    ImprimirReintegros = JuegoVisor == QLatin1String("BONOLOTO") ? 0 : (chkREINTEGRO->isChecked() ? 1 : 0);
    BoletoVisor = 1;
    DeshabilitarPanel();
    // The size is recorded only when the viewer opens from hidden, so reopening never stores the
    // widened size.
    if (picVisorContenedor->isHidden()) tamanoSinVisor_ = size();
    picVisorContenedor->show();
    MostrarBoletoVisor();
}

void frmImprimir::CerrarVisor()
{
    picVisorContenedor->hide();
    HabilitarPanel();
    // The room the viewer took goes with it: the window shrinks back instead
    // of stretching the other controls over it.
    if (tamanoSinVisor_.isValid()) {
        // Activating the layout first makes its sizes stop counting the hidden viewer before the
        // resize.
        layout()->activate();
        resize(tamanoSinVisor_);
    }
}

void frmImprimir::MostrarBoletoVisor()
{
    // The text comes from the current window settings for ticket BoletoVisor.
    const QString texto =
        ComponerTextoQR(TablaApuestas, ReintegrosTabla, BoletoVisor, ApuestasPorBoleto, OpcionesQR(JuegoVisor, UltimoBoletoUnaApuesta));
    const QImage imagen = ClienteQR.GetPictureQrCode(std::max(cboTipoGeneradorQR->currentIndex(), 0), texto, ANCHO_QR,
                                                     ALTO_QR, QStringLiteral("UTF-8"), QStringLiteral("L"), 0xFFFFFF, 0, 0);
    // The label is updated before the picture, so the ticket number shows even when the code
    // fails.
    lblNumeroBoletoVisorQR->setText(QStringLiteral("Boleto ") + QString::number(BoletoVisor) + QStringLiteral(" de ") +
                                    QString::number(NumeroBoletos));
    if (imagen.isNull()) {
        // The old picture is cleared so a failed code never leaves the previous ticket's code on
        // view.
        picVisorQR->clear();
        Error(QStringLiteral("ERROR: NO SE PUEDE GENERAR EL CODIGO QR"));
        return;
    }
    picVisorQR->setPixmap(QPixmap::fromImage(imagen));
    // The tooltip shows the exact text encoded in the code.
    picVisorQR->setToolTip(texto);
}

} // namespace zephalin
