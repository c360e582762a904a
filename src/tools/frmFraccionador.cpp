/*
 * Loads a bet file of game type K into ApuestasFraccionar and writes it out as consecutive pieces
 * beside the source, named xxx_F1.txt, xxx_F2.txt and so on. The piece sizes come either from a
 * number of sections, through TamanosPorTramos, or from a list the user builds, which must add up
 * to the bets loaded. Before writing, it asks about any piece it would replace and any leftover
 * from an earlier, longer split. It writes every piece first and only then deletes the leftovers.
 * cargadas_, NombreFichero and ApuestasFraccionar are reset together by imgINICombinacion_Click,
 * which a change of K also calls.
 */
#include "tools/frmFraccionador.h"

#include "basefile/EscritorApuestas.h"
#include "core/AgruparDigitos.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/GuardarFichero.h"
#include "tools/Fraccionar.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/DialogosFicheros.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/PreguntaEscribir.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraducirFormulario.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

using namespace zephalin;

namespace {

// The list of piece sizes holds at most this many entries; the warning text gives the same 30.
constexpr int MAX_TAMANOS = 30;
const QString ACTIVO = QStringLiteral("color: #FF8080;");   // &H8080FF
const QString INACTIVO = QStringLiteral("color: #404040;"); // &H404040

// Pairs control names with language-file keys for TraducirFormulario; the entry with an empty name
// goes with the form caption key.
constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"lblTitTipoJuego", "TitTipoJuego.caption"},
    {"lblTitFicheroAfraccionar", "TitFicheroAfraccionar.caption"},
    {"lblTitNumeroApuestas", "TitNumeroApuestas.caption"},
    {"cmdDesdeFichero", "DesdeFichero.ToolTipText"},
    {"imgINICombinacion", "INICombinacion.ToolTipText"},
    {"lblPorTramos", "PorTramos.caption"},
    {"lblPorNumeros", "PorNumeros.caption"},
    {"lblNumero", "Numero.caption"},
    {"cmdADD", "ADD.ToolTipText"},
    {"cmdBorrarUNA", "BorrarUNA.caption"},
    {"cmdBorrarTODAS", "BorrarTODAS.caption"},
    {"lblEtqTotal", "EtqTotal.caption"},
    {"lblNota", "Nota.caption"},
    {"cmdFraccionar", "Fraccionar.caption"},
    {"cmdVolver", "Volver.caption"},
};

} // namespace

frmFraccionador::frmFraccionador(int kPrincipal, const QString& idioma, QWidget* padre)
    : DialogoSoloVolver(padre), idioma_(idioma)
{
    CrearControles();
    // K items run from 2 to 12, so an unlisted kPrincipal falls back to index 4, which is "6".
    const int i = cboK->findText(QString::number(kPrincipal));
    cboK->setCurrentIndex(i >= 0 ? i : 4);
    // Sets tipoK_ from the chosen item and clears anything loaded.
    cboK_Click();
    BloquearBotonCerrar(this, true);
    // Translation runs last, once every named control exists.
    TraducirFormulario(this, QStringLiteral("FFRACCIONADOR"), idioma_, TRADUCCIONES);
}

frmFraccionador::~frmFraccionador() = default;

QString frmFraccionador::Mensaje(const char* texto, const char* clave) const
{
    return MensajeEnIdioma(texto, clave, idioma_);
}

void frmFraccionador::CrearControles()
{
    setObjectName(QStringLiteral("frmFraccionador"));
    setWindowTitle(QStringLiteral("FRACCIONADOR"));
    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout();
    lblTitTipoJuego = Etiqueta(this, "lblTitTipoJuego", QStringLiteral("Tipo de Juego (K) :"));
    cboK = Nuevo<QComboBox>(this, "cboK");
    // Item index is k - 2.
    for (int k = 2; k <= 12; ++k) cboK->addItem(QString::number(k));
    rejilla->addWidget(lblTitTipoJuego, 0, 0);
    rejilla->addWidget(cboK, 0, 1);

    lblTitFicheroAfraccionar = Etiqueta(this, "lblTitFicheroAfraccionar", QStringLiteral("Fichero a fraccionar :"));
    txtFicheroASCII = Nuevo<QLineEdit>(this, "txtFicheroASCII");
    txtFicheroASCII->setReadOnly(true);
    cmdDesdeFichero = Nuevo<QToolButton>(this, "cmdDesdeFichero");
    cmdDesdeFichero->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    cmdDesdeFichero->setToolTip(QStringLiteral("Abrir una combinación en ASCII"));
    imgINICombinacion = Nuevo<QToolButton>(this, "imgINICombinacion");
    imgINICombinacion->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    imgINICombinacion->setToolTip(QStringLiteral("Inicializa toda la combinación"));
    auto* fila = new QHBoxLayout();
    fila->addWidget(txtFicheroASCII, 1);
    fila->addWidget(cmdDesdeFichero);
    fila->addWidget(imgINICombinacion);
    rejilla->addWidget(lblTitFicheroAfraccionar, 1, 0);
    rejilla->addLayout(fila, 1, 1);

    lblTitNumeroApuestas = Etiqueta(this, "lblTitNumeroApuestas", QStringLiteral("Nº Apuestas .......... :"));
    txtApuCargadas = Nuevo<QLineEdit>(this, "txtApuCargadas");
    txtApuCargadas->setReadOnly(true);
    txtApuCargadas->setText(QStringLiteral("0"));
    txtApuCargadas->setAlignment(Qt::AlignRight);
    rejilla->addWidget(lblTitNumeroApuestas, 2, 0);
    rejilla->addWidget(txtApuCargadas, 2, 1);

    // Option 0 splits by number of sections and option 1 by the list of sizes.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("optTipoFraccionado%1").arg(i));
        optTipoFraccionado[static_cast<std::size_t>(i)] = o;
        connect(o, &QRadioButton::clicked, this, [this, i] { optTipoFraccionado_Click(i); });
    }
    lblPorTramos = Etiqueta(this, "lblPorTramos", QStringLiteral("Por tramos :"));
    lblPorNumeros = Etiqueta(this, "lblPorNumeros", QStringLiteral("Por número de apuestas (Máx. 30 valores)"));
    txtNumeroTramos = Nuevo<QLineEdit>(this, "txtNumeroTramos");
    txtNumeroTramos->setText(QStringLiteral("2"));
    // At most seven digits, so one section count or size is at most 9999999.
    txtNumeroTramos->setMaxLength(7);
    InstalarFiltroTecla(txtNumeroTramos, 1);
    auto* tramos = new QHBoxLayout();
    tramos->addWidget(optTipoFraccionado[0]);
    tramos->addWidget(lblPorTramos);
    tramos->addWidget(txtNumeroTramos);
    tramos->addStretch(1);
    rejilla->addLayout(tramos, 3, 0, 1, 2);
    auto* numeros = new QHBoxLayout();
    numeros->addWidget(optTipoFraccionado[1]);
    numeros->addWidget(lblPorNumeros);
    numeros->addStretch(1);
    rejilla->addLayout(numeros, 4, 0, 1, 2);

    lblNumero = Etiqueta(this, "lblNumero", QStringLiteral("Número"));
    txtADD = Nuevo<QLineEdit>(this, "txtADD");
    txtADD->setMaxLength(7);
    InstalarFiltroTecla(txtADD, 1);
    cmdADD = Nuevo<QToolButton>(this, "cmdADD");
    cmdADD->setText(QStringLiteral("+"));
    cmdADD->setToolTip(QStringLiteral("Añade a la lista"));
    lstNumeroApuestas = Nuevo<QListWidget>(this, "lstNumeroApuestas");
    cmdBorrarUNA = Nuevo<QPushButton>(this, "cmdBorrarUNA");
    cmdBorrarUNA->setText(QStringLiteral("Borrar Una"));
    cmdBorrarTODAS = Nuevo<QPushButton>(this, "cmdBorrarTODAS");
    cmdBorrarTODAS->setText(QStringLiteral("Borrar Todas"));
    lblEtqTotal = Etiqueta(this, "lblEtqTotal", QStringLiteral("Total:"));
    lblTotal = Etiqueta(this, "lblTotal", QStringLiteral("0"));
    auto* lista = new QGridLayout();
    lista->addWidget(lblNumero, 0, 0);
    lista->addWidget(txtADD, 0, 1);
    lista->addWidget(cmdADD, 0, 2);
    lista->addWidget(lstNumeroApuestas, 1, 0, 3, 2);
    lista->addWidget(cmdBorrarUNA, 1, 2);
    lista->addWidget(cmdBorrarTODAS, 2, 2);
    lista->addWidget(lblEtqTotal, 4, 0);
    lista->addWidget(lblTotal, 4, 1);
    rejilla->addLayout(lista, 5, 0, 1, 2);
    raiz->addLayout(rejilla);

    lblNota = Etiqueta(this, "lblNota",
                       QStringLiteral("NOTA: Los ficheros resultantes se denominarán xxx_F1.txt, xxx_F2.txt, ..., xxx_Fn.txt"));
    lblNota->setWordWrap(true);
    raiz->addWidget(lblNota);
    auto* pie = new QHBoxLayout();
    cmdFraccionar = Nuevo<QPushButton>(this, "cmdFraccionar");
    cmdFraccionar->setText(QStringLiteral("&Fraccionar"));
    cmdVolver = Nuevo<QPushButton>(this, "cmdVolver");
    cmdVolver->setText(QStringLiteral("&Volver"));
    pie->addStretch(1);
    pie->addWidget(cmdFraccionar);
    pie->addWidget(cmdVolver);
    raiz->addLayout(pie);
    resize(520, 520);

    // setChecked emits no clicked, so the handler is called directly to set the enabled controls
    // for option 0.
    optTipoFraccionado[0]->setChecked(true);
    optTipoFraccionado_Click(0);

    // activated fires only on a user's choice; a new K drops the loaded bets, which were read for
    // the old K.
    connect(cboK, &QComboBox::activated, this, [this] { cboK_Click(); });
    connect(cmdDesdeFichero, &QToolButton::clicked, this, [this] { cmdDesdeFichero_Click(); });
    connect(imgINICombinacion, &QToolButton::clicked, this, [this] { imgINICombinacion_Click(); });
    connect(cmdADD, &QToolButton::clicked, this, [this] { cmdADD_Click(); });
    connect(cmdBorrarUNA, &QPushButton::clicked, this, [this] { cmdBorrarUNA_Click(); });
    connect(cmdBorrarTODAS, &QPushButton::clicked, this, [this] { cmdBorrarTODAS_Click(); });
    connect(cmdFraccionar, &QPushButton::clicked, this, [this] { cmdFraccionar_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
}

// Disables the file controls and the split and back buttons during a load.
void frmFraccionador::Habilitar(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDesdeFichero, imgINICombinacion, txtFicheroASCII, txtApuCargadas,
                                                      cmdFraccionar, cmdVolver})
        w->setEnabled(si);
}

void frmFraccionador::cboK_Click()
{
    // Clears first, so bets read under the old K are never split under the new one.
    imgINICombinacion_Click();
    tipoK_ = cboK->currentText().toInt();
}

void frmFraccionador::imgINICombinacion_Click()
{
    ApuestasFraccionar.Borrar();
    cargadas_ = 0;
    NombreFichero.clear();
    txtApuCargadas->setText(QStringLiteral("0"));
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
}

void frmFraccionador::cmdDesdeFichero_Click()
{
    const QString ruta = ElegirFicheroApuestas(this, Mensaje("Abrir Sistema", "FDIALOGOS0021"), idioma_);
    if (ruta.isEmpty()) return;
    Cargar(ruta);
}

// Clears everything, then imports the bets with the current tipoK_, showing the running count as
// progress.
void frmFraccionador::Cargar(const QString& ruta)
{
    Habilitar(false);
    imgINICombinacion_Click();
    NombreFichero = ruta;
    txtFicheroASCII->setText(QFileInfo(ruta).fileName());
    txtFicheroASCII->setToolTip(QDir::toNativeSeparators(ruta));
    std::vector<int32_t> contador;
    AnfitrionVentana progreso(static_cast<const int16_t*>(nullptr));
    progreso.AlAvance([this](long long hecho, long long) { txtApuCargadas->setText(QString::number(hecho)); });
    // The translation lambda captures a copy of the language.
    const QString idioma = idioma_;
    const ResultadoImportacion r =
        ImportarFicheroApuestas(ruta, ApuestasFraccionar, contador, nullptr, tipoK_, 90, true, 0, &progreso,
                                [idioma](const QString& t, const QString& c) { return TraducirMensaje(t, c, idioma); });
    if (!r.mensaje.isEmpty())
        ServicioMensajes::Mostrar(this, r.mensaje,
                                  r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning : QMessageBox::Critical);
    // A failed import leaves cargadas_ at zero, which cmdFraccionar_Click refuses.
    cargadas_ = r.Correcto() ? r.apuestas : 0;
    txtApuCargadas->setText(AgruparDigitos(cargadas_));
    Habilitar(true);
}

// Disables every section and list control, then enables only those of the chosen option and
// highlights its caption.
void frmFraccionador::optTipoFraccionado_Click(int i)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumeroTramos, cmdBorrarTODAS, cmdBorrarUNA, lstNumeroApuestas, txtADD,
                                                      cmdADD})
        w->setEnabled(false);
    if (i == 0) {
        txtNumeroTramos->setEnabled(true);
        lblPorTramos->setStyleSheet(ACTIVO);
        lblPorNumeros->setStyleSheet(INACTIVO);
    } else {
        lblPorTramos->setStyleSheet(INACTIVO);
        lblPorNumeros->setStyleSheet(ACTIVO);
        for (QWidget* w : std::initializer_list<QWidget*>{cmdBorrarTODAS, cmdBorrarUNA, lstNumeroApuestas, txtADD, cmdADD})
            w->setEnabled(true);
    }
}

void frmFraccionador::RecalcularTotal()
{
    int32_t total = 0;
    // Item text that is no number counts as 0. Thirty items of seven digits stay within int32_t:
    // 30 × 9999999 = 299999970.
    for (int i = 0; i < lstNumeroApuestas->count(); ++i) total += lstNumeroApuestas->item(i)->text().toInt();
    lblTotal->setText(QString::number(total));
}

void frmFraccionador::cmdADD_Click()
{
    // An empty box is ignored silently; a box that is no number is refused by
    // RechazarCajaNoNumerica.
    if (txtADD->text().trimmed().isEmpty() || RechazarCajaNoNumerica(this, idioma_)) return;
    if (lstNumeroApuestas->count() >= MAX_TAMANOS) {
        ServicioMensajes::Mostrar(this, Mensaje("SOLO SE PUEDEN AÑADIR 30 VALORES", "FPRINCIPAL0148"), QMessageBox::Warning);
        return;
    }
    // Stores the text as typed; RecalcularTotal and the split read it back with toInt.
    lstNumeroApuestas->addItem(txtADD->text());
    RecalcularTotal();
}

void frmFraccionador::cmdBorrarUNA_Click()
{
    QListWidgetItem* item = lstNumeroApuestas->currentItem();
    // There must be a current item that is also selected, or nothing is removed.
    if (item == nullptr || !item->isSelected()) {
        ServicioMensajes::Mostrar(this, Mensaje("DEBE SELECCIONAR UN VALOR PARA ELIMINARLO", "FPRINCIPAL0149"),
                                  QMessageBox::Warning);
        return;
    }
    // takeItem hands the item back to the caller, which deletes it.
    delete lstNumeroApuestas->takeItem(lstNumeroApuestas->row(item));
    RecalcularTotal();
}

void frmFraccionador::cmdBorrarTODAS_Click()
{
    lstNumeroApuestas->clear();
    lblTotal->setText(QStringLiteral("0"));
}

// Piece paths in the source's folder. completeBaseName drops only the last extension, so
// "ap.2010.txt" gives "ap.2010_F1.txt".
QStringList frmFraccionador::NombresTrozos(int n) const
{
    // Beside the source, its name without the extension, always ".txt".
    const QFileInfo fuente(NombreFichero);
    QStringList nombres;
    for (int i = 1; i <= n; ++i)
        nombres << fuente.dir().filePath(fuente.completeBaseName() + QStringLiteral("_F%1.txt").arg(i));
    return nombres;
}

// Earlier pieces whose number is above n, in numeric order. For n = 3 and files _F1 to _F5, it
// returns the _F4 and _F5 paths.
QStringList frmFraccionador::TrozosSobrantes(int n) const
{
    const QFileInfo fuente(NombreFichero);
    const QDir carpeta = fuente.dir();
    // Exactly the names NombresTrozos writes: "_F", a piece number without
    // leading zeros, ".txt".
    const QRegularExpression trozo(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fuente.completeBaseName()) + QStringLiteral("_F([1-9][0-9]*)\\.txt")));
    std::vector<std::pair<QString, QString>> sobrantes; // (number padded for sorting, path)
    // Hidden and system files are listed too, so such a piece still counts as a leftover.
    for (const QString& nombre : carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = trozo.match(nombre);
        if (!m.hasMatch()) continue;
        const QString numero = m.captured(1);
        // Nine digits or fewer always fit in an int, so toInt is exact; a longer number is always
        // above n.
        if (numero.size() <= 9 && numero.toInt() <= n) continue;
        // Zero-padding to 20 makes text order numeric, so _F10 sorts after _F9.
        sobrantes.emplace_back(numero.rightJustified(20, QLatin1Char('0')), carpeta.filePath(nombre));
    }
    std::sort(sobrantes.begin(), sobrantes.end());
    QStringList rutas;
    for (const auto& s : sobrantes) rutas << s.second;
    return rutas;
}

void frmFraccionador::cmdFraccionar_Click()
{
    // Nothing loaded, or a failed load, refuses the split.
    if (cargadas_ <= 0) {
        MostrarErrorVentana(this, Mensaje("ERROR: No hay ningún fichero de apuestas cargado", "FPRINCIPAL0800"));
        return;
    }
    std::vector<int32_t> tamanos;
    if (optTipoFraccionado[0]->isChecked()) {
        bool ok = false;
        const int32_t tramos = txtNumeroTramos->text().trimmed().toInt(&ok);
        // A box that is no number, like an empty result from TamanosPorTramos, is refused with the
        // same message.
        if (ok) tamanos = TamanosPorTramos(cargadas_, tramos);
        if (tamanos.empty()) {
            MostrarErrorVentana(this, Mensaje("ERROR: El número de tramos ha de estar entre 1 y el número de apuestas cargadas",
                                              "FPRINCIPAL0801"));
            return;
        }
    } else {
        if (lstNumeroApuestas->count() == 0) {
            MostrarErrorVentana(this, Mensaje("ERROR: La lista de número de apuestas está vacía", "FPRINCIPAL0802"));
            return;
        }
        // The total is 64-bit, so summing list entries cannot wrap before the comparison.
        int64_t total = 0;
        for (int i = 0; i < lstNumeroApuestas->count(); ++i) {
            const int32_t v = lstNumeroApuestas->item(i)->text().toInt();
            // List text that is no number reads as 0, so this check refuses it too.
            if (v <= 0) {
                MostrarErrorVentana(this, Mensaje("ERROR: Ningún tramo puede tener 0 apuestas", "FPRINCIPAL0803"));
                return;
            }
            tamanos.push_back(v);
            total += v;
        }
        // A total other than the bets loaded would drop bets or leave pieces short.
        if (total != cargadas_) {
            MostrarErrorVentana(this, Mensaje("ERROR: El total de la lista ha de ser igual al número de apuestas cargadas",
                                              "FPRINCIPAL0804"));
            return;
        }
    }

    const QStringList nombres = NombresTrozos(static_cast<int>(tamanos.size()));
    for (const QString& n : nombres) {
        // A folder in place of a piece name stops the split before any question or write.
        if (QFileInfo(n).isDir()) {
            MostrarErrorVentana(this, TextoCarpetaEnSuLugar(n, idioma_));
            return;
        }
    }
    QStringList reemplazados, creados;
    // Each piece name is either an existing file to replace or a new one to create.
    for (const QString& n : nombres) (QFileInfo::exists(n) ? reemplazados : creados) << n;
    const QStringList sobrantes = TrozosSobrantes(static_cast<int>(tamanos.size()));
    // The player is asked only when a file will be replaced or deleted; a split that only creates
    // files goes ahead directly.
    if (!reemplazados.isEmpty() || !sobrantes.isEmpty()) {
        // Every file the split replaces, creates or removes is named, by its
        // name: they all lie beside the loaded file.
        QString pregunta;
        if (!reemplazados.isEmpty())
            pregunta = PreguntaAntesDeEscribir(NombresResumidos(reemplazados), NombresResumidos(creados), idioma_);
        else
            pregunta = TituloFicherosNuevos(idioma_) + QLatin1Char('\n') + NombresResumidos(creados).join(QLatin1Char('\n'));
        if (!sobrantes.isEmpty()) {
            pregunta += QStringLiteral("\n\n") + Mensaje("Se borrarán las piezas de un fraccionado anterior que sobran:", "FFRACCIONADOR0001");
            pregunta += QLatin1Char('\n') + NombresResumidos(sobrantes).join(QLatin1Char('\n'));
            if (reemplazados.isEmpty()) pregunta += QStringLiteral("\n\n") + Mensaje("¿ desea continuar ?", "FFRACCIONADOR0002");
        }
        // The default button is No; any answer other than Yes cancels.
        if (ServicioMensajes::Mostrar(this, pregunta, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No) != QMessageBox::Yes)
            return;
    }

    // Every piece is written before any replaces its old file, so a failed
    // split never leaves pieces of two splits side by side.
    std::vector<PiezaApuestas> piezas;
    // Pieces take inclusive 1-based row ranges: sizes {3, 2} give rows 1 to 3 and 4 to 5.
    std::size_t fila = 1;
    for (std::size_t t = 0; t < tamanos.size(); ++t) {
        const std::size_t hasta = fila + static_cast<std::size_t>(tamanos[t]) - 1;
        // Every piece points into ApuestasFraccionar, which must stay loaded until the write
        // returns.
        piezas.push_back({nombres[static_cast<qsizetype>(t)], &ApuestasFraccionar, nullptr, fila, hasta});
        fila = hasta + 1;
    }
    Habilitar(false);
    const ResultadoPiezas r = EscribirFicherosApuestas(piezas, FORMATO_BLANCOS, 0, idioma_);
    // A failed write deletes no leftover, so the earlier split's extra pieces stay where they
    // were.
    if (!r.correcto) {
        Habilitar(true);
        MostrarErrorVentana(this, MensajeFalloPiezas(r, idioma_));
        return;
    }
    // Only once every new piece is in place, so a failed split never leaves
    // fewer pieces than before. Each leftover is tried, so one that cannot
    // go leaves no other of the old split behind.
    QStringList borrados, noBorrados;
    QString primerFallo;
    for (const QString& sobrante : sobrantes) {
        // An empty text from BorrarFichero means the file was removed; otherwise it holds the
        // reason.
        const QString fallo = BorrarFichero(sobrante, idioma_);
        if (fallo.isEmpty()) {
            borrados << sobrante;
            continue;
        }
        noBorrados << sobrante;
        if (primerFallo.isEmpty()) primerFallo = fallo;
    }
    Habilitar(true);
    // The count is the number of pieces written.
    const QString hechos = Mensaje("Ficheros creados: ", "FPRINCIPAL0807") + QString::number(tamanos.size());
    if (noBorrados.isEmpty()) {
        ServicioMensajes::Mostrar(this, hechos);
        return;
    }
    // The split is whole; what is left of the old one is named, so the
    // player knows which files beside it are not of this split.
    const auto lista = [](const QStringList& rutas) { return NombresResumidos(rutas).join(QStringLiteral(", ")); };
    // Only the first deletion error's reason is shown; every file that was not deleted is still
    // listed below.
    QString texto = Mensaje("ERROR AL BORRAR EL FICHERO", "FFRACCIONADOR0003") + QStringLiteral(" (") + primerFallo + QLatin1Char(')');
    texto += QLatin1Char('\n') + hechos + QStringLiteral(" (") + lista(nombres) + QLatin1Char(')');
    if (!borrados.isEmpty())
        texto += QLatin1Char('\n') + Mensaje("Piezas sobrantes borradas:", "FFRACCIONADOR0004") + QLatin1Char(' ') + lista(borrados);
    texto += QLatin1Char('\n') + Mensaje("Piezas sobrantes no borradas (no son de este fraccionado):", "FFRACCIONADOR0005")
             + QLatin1Char(' ') + lista(noBorrados);
    MostrarErrorVentana(this, texto);
}

void frmFraccionador::cmdVolver_Click()
{
    ApuestasFraccionar.Borrar();
    SalirPorVolver();
}
