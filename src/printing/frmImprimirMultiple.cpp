/*
 * Lets the player build a list of multiple bets, by typing them or loading a text file, then save
 * or view that list and print it onto tickets. While editing, the list widget is the only store.
 * Printing copies it into ApuestasMultiples and TotalMultiples through CargarApuestasDeLista, then
 * ImprimirBoletosMultiples walks the chosen ticket range with an offset into that table,
 * MultiplesPorBoleto bets per ticket (set to 1 on opening). The margin boxes are shown from
 * estado_ on opening and handed to TomarCalibracion on each print and on leaving.
 */
#include "printing/frmImprimirMultiple.h"

#include "core/FiltrarTecla.h"
#include "io/ConfigImpresion.h"
#include "io/GuardarFichero.h"
#include "io/InformeTexto.h"
#include "io/RazonSistema.h"
#include "lang/Windows1252.h"
#include "printing/ApuestasMultiples.h"
#include "printing/ControlesImpresion.h"
#include "printing/frmImprimir.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/ServicioDialogos.h"
#include "ui/AbrirEnEditor.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"
#include "ui/SitioFijo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zephalin {

// The controls must exist before Cargar gives them their starting values.
frmImprimirMultiple::frmImprimirMultiple(EstadoTrabajo& estado, QWidget* padre) : DialogoSoloVolver(padre), estado_(estado)
{
    setObjectName(QStringLiteral("frmImprimirMultiple"));
    setWindowTitle(QStringLiteral("PANEL DE IMPRESION MODO MULTIPLE"));
    setModal(true);
    CrearControles();
    Cargar();
}

frmImprimirMultiple::~frmImprimirMultiple() = default;

void frmImprimirMultiple::CrearControles()
{
    auto* raiz = new QVBoxLayout(this);
    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo);

    // The list of bets
    auto* izquierda = new QVBoxLayout;
    // Each button is made without auto-default, so Enter in the bet box presses none of them.
    const auto boton = [this](const char* nombre, const char* texto) {
        auto* b = Nuevo<QPushButton>(this, nombre);
        b->setText(QString::fromUtf8(texto));
        b->setAutoDefault(false);
        return b;
    };
    // The bet box shows the whole of the longest bet it takes, eleven numbers
    // and their commas, on a row of its own above its buttons.
    txtApuesta = Nuevo<QLineEdit>(this, "txtApuesta");
    // 32 characters fit eleven two-digit numbers and ten commas: 22 + 10.
    txtApuesta->setMaxLength(32);
    txtApuesta->setMinimumWidth(AnchoCajaParaCifras(txtApuesta, txtApuesta->maxLength()));
    InstalarFiltroTecla(txtApuesta, TECLA_APUESTA_MULTIPLE);
    izquierda->addWidget(txtApuesta);
    auto* entrada = new QHBoxLayout;
    cmdADDApuesta = boton("cmdADDApuesta", "Añadir");
    cmdAyudaFormatos = boton("cmdAyudaFormatos", "?");
    entrada->addWidget(cmdADDApuesta, 1);
    entrada->addWidget(cmdAyudaFormatos, 1);
    izquierda->addLayout(entrada);
    lstCombinacionesMultiples = Nuevo<QListWidget>(this, "lstCombinacionesMultiples");
    lstCombinacionesMultiples->setMinimumWidth(260);
    izquierda->addWidget(lstCombinacionesMultiples, 1);
    lblApuestasCargadas = Etiqueta(this, "lblApuestasCargadas", QString());
    izquierda->addWidget(lblApuestasCargadas);
    auto* listaBotones = new QGridLayout;
    cmdDelApuesta = boton("cmdDelApuesta", "Borrar");
    cmdDELALL = boton("cmdDELALL", "Borrar todas");
    cmdAbrirASCII = boton("cmdAbrirASCII", "Abrir fichero...");
    cmdGuardarASCII = boton("cmdGuardarASCII", "Guardar...");
    cmdVerBlocDeNotas = boton("cmdVerBlocDeNotas", "Ver en el editor");
    listaBotones->addWidget(cmdDelApuesta, 0, 0);
    listaBotones->addWidget(cmdDELALL, 0, 1);
    listaBotones->addWidget(cmdAbrirASCII, 1, 0);
    listaBotones->addWidget(cmdGuardarASCII, 1, 1);
    listaBotones->addWidget(cmdVerBlocDeNotas, 2, 0, 1, 2);
    izquierda->addLayout(listaBotones);
    cuerpo->addLayout(izquierda, 1);

    // Ticket options
    auto* opciones = new QGridLayout;
    int fila = 0;
    // Adds a titled combo box on the next grid row; fila is captured by reference, so the rows
    // placed later carry on from it. The label is named lblTit plus the combo name minus its first
    // three characters, so cboTipoPapel gives lblTitTipoPapel.
    const auto lista = [this, opciones, &fila](const char* titulo, const char* nombre, const QStringList& entradas) {
        auto* c = Nuevo<QComboBox>(this, nombre);
        c->addItems(entradas);
        opciones->addWidget(Etiqueta(this, QByteArray(QByteArray("lblTit") + (nombre + 3)).constData(), QString::fromUtf8(titulo)), fila, 0);
        opciones->addWidget(c, fila++, 1);
        return c;
    };
    // Left empty here; Cargar fills it with the printers.
    cboNombreImpresora = lista("Impresora :", "cboNombreImpresora", {});
    // Entry order matters: Cargar selects index 2, the third entry.
    cboTipoPapel = lista("Papel :", "cboTipoPapel",
                         {QStringLiteral("Boletos Oficiales"), QStringLiteral("Papel en Blanco"), QStringLiteral("Reverso Boletos")});
    cboTipoBoleto = lista("Tipo de boleto :", "cboTipoBoleto",
                          {QStringLiteral("117-Primitiva"), QStringLiteral("342-BonoLoto"), QStringLiteral("118-Primitiva REINTEGRO")});
    cboTipoSorteo = lista("Sorteo :", "cboTipoSorteo",
                          {QStringLiteral("Un sorteo"), QStringLiteral("Semana en curso"), QStringLiteral("Dos semanas")});
    cboOrientacion = lista("Orientación :", "cboOrientacion", {QStringLiteral("Horizontal"), QStringLiteral("Vertical")});
    txtNombreQuinielaBase = Nuevo<QLineEdit>(this, "txtNombreQuinielaBase");
    txtNombreQuinielaBase->setMaxLength(30);
    txtNombreQuinielaBase->setMinimumWidth(AnchoCajaParaCifras(txtNombreQuinielaBase, txtNombreQuinielaBase->maxLength()));
    opciones->addWidget(Etiqueta(this, "lblTitNombreQuiniela", QStringLiteral("Nombre :")), fila, 0);
    opciones->addWidget(txtNombreQuinielaBase, fila++, 1);
    CrearCasillasBoleto(this, "Imprimir y Marcar REINTEGRO",
                        {chkCabeceraBoleto, chkCodigoBarras, chkInfoCombi, chkJOKER, chkREINTEGRO});
    cboReintegro = Nuevo<QComboBox>(this, "cboReintegro");
    // The entry index equals the digit, and ImprimirBoletosMultiples uses the index directly as
    // the reintegro.
    for (int r = 0; r <= 9; ++r) cboReintegro->addItem(QString::number(r));
    for (QCheckBox* c : {chkCabeceraBoleto, chkCodigoBarras, chkInfoCombi, chkJOKER}) opciones->addWidget(c, fila++, 0, 1, 2);
    opciones->addWidget(chkREINTEGRO, fila, 0);
    opciones->addWidget(cboReintegro, fila++, 1);
    lblColorBoleto = Etiqueta(this, "lblColorBoleto", QString());
    lblColorBoleto->setAutoFillBackground(true);
    opciones->addWidget(lblColorBoleto, fila++, 0, 1, 2);

    CrearCajasMargenes(this, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS);
    cmdGraficoAyudaImpresionReverso = boton("cmdGraficoAyudaImpresionReverso", "?");
    opciones->addWidget(Etiqueta(this, "lblMargenIzquierdo", QStringLiteral("1. Margen Izquierdo :")), fila, 0);
    opciones->addWidget(txtAnchuraREVERSOBOLETOS, fila++, 1);
    opciones->addWidget(Etiqueta(this, "lblMargenSuperior", QStringLiteral("2. Margen Superior  :")), fila, 0);
    opciones->addWidget(txtAlturaREVERSOBOLETOS, fila++, 1);
    opciones->addWidget(Etiqueta(this, "lblNotaMargenes", QStringLiteral("Los márgenes permiten valores negativos")), fila, 0);
    opciones->addWidget(cmdGraficoAyudaImpresionReverso, fila++, 1);

    // Range
    CrearControlesRango(this, "picNBoleto", {optImBoletos, picIntervalo, picNBoleto, txtPriBoleto, txtUltBoleto, txtNBoleto},
                        [this](int id) { optImBoletos_Click(id); });
    // One row per range option; the interval and single-ticket boxes share one place below, and at
    // most one of them shows.
    for (QRadioButton* o : optImBoletos) opciones->addWidget(o, fila++, 0, 1, 2);
    opciones->addWidget(MismoSitio(this, {picIntervalo, picNBoleto}), fila++, 0, 1, 2);
    opciones->setRowStretch(fila, 1);
    cuerpo->addLayout(opciones);

    // Built on the same imagen_ that printing fills, and hidden at first.
    picREVBoleto = new VistaBoleto(imagen_, this);
    picREVBoleto->hide();
    raiz->addWidget(picREVBoleto, 0, Qt::AlignHCenter);

    auto* botones = new QHBoxLayout;
    cmdPrueba = boton("cmdPrueba", "Prueba colocación");
    cmdImprimir = boton("cmdImprimir", "&Imprimir");
    cmdVolver = boton("cmdVolver", "&Volver");
    botones->addWidget(cmdPrueba);
    botones->addStretch(1);
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdVolver);
    raiz->addLayout(botones);

    connect(cmdADDApuesta, &QPushButton::clicked, this, [this] { cmdADDApuesta_Click(); });
    connect(cmdDelApuesta, &QPushButton::clicked, this, [this] { cmdDelApuesta_Click(); });
    connect(cmdDELALL, &QPushButton::clicked, this, [this] { cmdDELALL_Click(); });
    connect(cmdAbrirASCII, &QPushButton::clicked, this, [this] { cmdAbrirASCII_Click(); });
    // Both buttons share one routine: mode 1 saves through a file dialog, mode 2 writes a report
    // and opens it in the editor.
    connect(cmdGuardarASCII, &QPushButton::clicked, this, [this] { GuardarApuestasMultiples(1); });
    connect(cmdVerBlocDeNotas, &QPushButton::clicked, this, [this] { GuardarApuestasMultiples(2); });
    connect(cmdAyudaFormatos, &QPushButton::clicked, this, [this] {
        ServicioMensajes::Mostrar(this, QStringLiteral("Múltiple de 5 Números (44 Apuestas)\r\n"
                                                       "Múltiple de 7 Números (7 Apuestas)\r\n"
                                                       "Múltiple de 8 Números (28 Apuestas)\r\n"
                                                       "Múltiple de 9 Números (84 Apuestas)\r\n"
                                                       "Múltiple de 10 Números (210 Apuestas)\r\n"
                                                       "Múltiple de 11 Números (462 Apuestas)\r\n"),
                                  QMessageBox::Information);
    });
    connect(cmdGraficoAyudaImpresionReverso, &QPushButton::clicked, this, [this] {
        frmGraficoAyudaReverso ayuda(this);
        ayuda.exec();
    });
    connect(cmdPrueba, &QPushButton::clicked, this, [this] { PruebaColocacion(this, imagen_, picREVBoleto); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
    // The ticket type decides whether JOKER and REINTEGRO are usable; the reintegro digit list
    // follows the REINTEGRO box's enabled state.
    connect(cboTipoBoleto, &QComboBox::currentIndexChanged, this, [this](int i) {
        CambiarTipoBoleto(i, chkJOKER, chkREINTEGRO, lblColorBoleto);
        cboReintegro->setEnabled(chkREINTEGRO->isEnabled());
    });
}

void frmImprimirMultiple::Cargar()
{
    // One bet per ticket: each printed ticket takes the next single bet of the list.
    MultiplesPorBoleto = 1;
    cboReintegro->setCurrentIndex(0);
    // Index 2 selects ticket backs as the paper.
    cboTipoPapel->setCurrentIndex(2);
    LlenarImpresoras(cboNombreImpresora);
    ElegirEntrada(cboOrientacion, 0);
    ElegirEntrada(cboTipoBoleto, 0);
    ElegirEntrada(cboTipoSorteo, 0);
    chkInfoCombi->setChecked(true);
    chkCodigoBarras->setChecked(true);
    chkCabeceraBoleto->setChecked(true);
    // The margin boxes start from the calibration held in estado_.
    MostrarCalibracion(estado_, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS, cboOrientacion);
    for (QLineEdit* c : {txtNBoleto, txtPriBoleto, txtUltBoleto}) c->setText(QStringLiteral("1"));
    optImBoletos[0]->setChecked(true);
    // Called directly so that both range boxes are hidden for option 0.
    optImBoletos_Click(0);
    ActualizarCuenta();
    BloquearBotonCerrar(this, true);
}

QStringList frmImprimirMultiple::Lista() const
{
    QStringList l;
    // Items in display order; this list is what gets saved, shown and printed.
    for (int i = 0; i < lstCombinacionesMultiples->count(); ++i) l << lstCombinacionesMultiples->item(i)->text();
    return l;
}

void frmImprimirMultiple::ActualizarCuenta()
{
    lblApuestasCargadas->setText(QString::number(lstCombinacionesMultiples->count()) + QStringLiteral(" Apuestas cargadas"));
}

void frmImprimirMultiple::optImBoletos_Click(int indice)
{
    picIntervalo->setVisible(indice == 1);
    picNBoleto->setVisible(indice == 2);
}

void frmImprimirMultiple::cmdADDApuesta_Click()
{
    const QString texto = txtApuesta->text();
    // Blank or whitespace-only input is ignored without a message.
    if (texto.trimmed().isEmpty()) return;
    // The result holds either a conversion failure or a specific error text.
    const ValidacionMultiple v = ValidarApuestaMultiple(texto);
    if (!v.Valida()) {
        // A pasted part that is no number gets the format text.
        ServicioMensajes::Mostrar(this, v.conversion ? QStringLiteral("ERROR: LA APUESTA TIENE UN FORMATO INCORRECTO") : v.error,
                                  QMessageBox::Critical);
        return;
    }
    // The limit is checked only after validation, so an invalid bet gets its own message first.
    if (lstCombinacionesMultiples->count() >= MAXIMO_APUESTAS_MULTIPLES) {
        ServicioMensajes::Mostrar(this, QStringLiteral("AVISO: El máximo permitido son 32.000 apuestas."), QMessageBox::Warning);
        return;
    }
    // Stored trimmed, so the list and saved files carry no leading or trailing spaces.
    lstCombinacionesMultiples->addItem(texto.trimmed());
    ActualizarCuenta();
}

void frmImprimirMultiple::cmdDelApuesta_Click()
{
    QListWidgetItem* elegida = lstCombinacionesMultiples->currentItem();
    // Needs an item that is both current and selected; an empty entry is left alone.
    if (elegida == nullptr || !elegida->isSelected() || elegida->text().isEmpty()) return;
    // takeItem hands the item back out of the list, so it is deleted here.
    delete lstCombinacionesMultiples->takeItem(lstCombinacionesMultiples->row(elegida));
    ActualizarCuenta();
}

void frmImprimirMultiple::cmdDELALL_Click()
{
    if (lstCombinacionesMultiples->count() == 0) return;
    if (ServicioMensajes::Mostrar(this, QStringLiteral("SE ELIMINARAN TODAS LAS APUESTAS DE LA LISTA, ¿ DESEA CONTINUAR ?"),
                                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    lstCombinacionesMultiples->clear();
    ActualizarCuenta();
}

void frmImprimirMultiple::cmdAbrirASCII_Click()
{
    PrepararDialogo(this,
                    QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|Ficheros de Apuestas (*.ASC)|*.ASC|"
                                   "Todos los archivos (*.*)|*.*|"),
                    QStringLiteral("Abrir Fichero"));
    const QString ruta = MostrarDialogoAbrir();
    // The path goes into estado_ before the cancel check, so cancelling stores an empty name.
    estado_.NombreFichero = ruta.toStdString();
    if (ruta.isEmpty()) return;
    // Replacing a non-empty list needs Yes; any other answer keeps the list and reads nothing.
    if (lstCombinacionesMultiples->count() > 0 &&
        ServicioMensajes::Mostrar(this,
                                  QStringLiteral("Ya hay una combinación cargada y esta se perderá, ¿ desea continuar de todas formas ?"),
                                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // A file that cannot be opened, or is refused unread, keeps the list.
    // The window is Spanish in every language, the system's reason too.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        ServicioMensajes::Mostrar(this,
                                  QStringLiteral("ERROR AL CARGAR EL FICHERO (") + RazonDeFichero(f, QStringLiteral("Spanish")) +
                                      QLatin1Char(')'),
                                  QMessageBox::Critical);
        return;
    }
    // apuestas holds the accepted bets and leidas how many were read, so their difference is
    // reported below as rejected.
    const LecturaMultiples lectura = LeerFicheroApuestasMultiples(f);
    if (lectura.sinLeer) {
        ServicioMensajes::Mostrar(this, lectura.error, QMessageBox::Critical);
        return;
    }
    // Hidden while the whole list is replaced and shown again afterwards.
    lstCombinacionesMultiples->hide();
    lstCombinacionesMultiples->clear();
    lstCombinacionesMultiples->addItems(lectura.apuestas);
    lstCombinacionesMultiples->show();
    ActualizarCuenta();
    // With an error, the bets in lectura.apuestas are still in the list; the error message takes
    // the place of the summary.
    if (!lectura.error.isEmpty()) {
        ServicioMensajes::Mostrar(this, lectura.error, QMessageBox::Critical);
        return;
    }
    const qint64 n = lectura.apuestas.size();
    // Example: 105 bets read and 100 kept give 5 rejected, and the second paragraph is added.
    const qint64 m = lectura.leidas - n;
    QString texto = QStringLiteral("AVISO: SE HAN CARGADO ") + QString::number(n) +
                    QStringLiteral(" APUESTAS (El máximo permitido son 32.000).");
    if (m != 0)
        texto += QStringLiteral("\r\n\r\nEL FICHERO CONTENIA ") + QString::number(m) +
                 QStringLiteral(" APUESTAS INCORRECTAS Y NO HAN SIDO CARGADAS.");
    ServicioMensajes::Mostrar(this, texto, QMessageBox::Warning);
}

void frmImprimirMultiple::GuardarApuestasMultiples(int modo)
{
    const QStringList lineas = Lista();
    // Both modes stop when the list is empty.
    if (lineas.isEmpty()) {
        ServicioMensajes::Mostrar(this, QStringLiteral("AVISO: NO HAY APUESTAS EN LA LISTA"), QMessageBox::Warning);
        return;
    }
    if (modo == 2) {
        // Fixed file name; r.ruta is where it was written, and that file is opened in the editor.
        const ResultadoInforme r = EscribirInforme(QStringLiteral("ZEPHALIN_MULTIPLES.txt"), lineas, QStringLiteral("Spanish"));
        if (!r.correcto()) {
            ServicioMensajes::Mostrar(this, QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (") + r.error + QLatin1Char(')'),
                                      QMessageBox::Critical);
            return;
        }
        AbrirEnEditorOAvisar(this, r.ruta, QStringLiteral("Spanish"));
        return;
    }
    // The save dialog is set up through the shared dialog record: one filter, its first entry, and
    // a default name.
    RegistroDialogo& d = Dialogo();
    d.DialogoHwnd = this;
    d.DialogoFiltro = QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|");
    d.DialogoIndiceFiltro = 1;
    d.DialogoFichero = QStringLiteral("ApuestasMultiples.txt");
    d.DialogoTitulo = QStringLiteral("Guardar Fichero");
    const QString elegido = MostrarDialogoGuardar(QStringLiteral(".txt"), QStringLiteral("Spanish"));
    if (elegido.isEmpty()) return;
    // Lines are joined with \r\n plus a final \r\n and encoded as Windows-1252; an empty return
    // means the write succeeded.
    const QString fallo = GuardarBytes(elegido, CodificarWindows1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
                                       QStringLiteral("Spanish"));
    if (fallo.isEmpty()) return;
    ServicioMensajes::Mostrar(this, QStringLiteral("ERROR AL GUARDAR EL FICHERO (") + fallo + QLatin1Char(')'), QMessageBox::Critical);
}

void frmImprimirMultiple::CargarApuestasDeLista()
{
    const QStringList lista = Lista();
    // Recounted on every print, so edits since the last print are included.
    TotalMultiples = static_cast<int32_t>(lista.size());
    // With no bets, the earlier table is left as it was.
    if (TotalMultiples < 1) return;
    // ImprimirBoletosMultiples reads this table with 1-based bet numbers.
    ApuestasMultiples = zephalin::CargarApuestasDeLista(lista);
}

// offset counts the bets used before the first ticket and grows by MultiplesPorBoleto per ticket,
// so the caller sees where printing stopped.
bool frmImprimirMultiple::ImprimirBoletosMultiples(int64_t& offset, int32_t primero, int32_t ultimo)
{
    // Printing follows the margin boxes; the orientation is kept until "&Volver".
    TomarCalibracion(this, estado_, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS, nullptr, false);
    // The ticket image is prepared once for the whole run: layout, options from the controls, and
    // cleared boxes.
    imagen_.ColocarFilasBloques();
    imagen_.PrepararBoleto(LeerOpcionesBoleto(cboTipoBoleto, ESTILO_EQUIS, chkJOKER, cboTipoSorteo, chkCodigoBarras,
                                              chkInfoCombi, chkCabeceraBoleto, txtNombreQuinielaBase));
    imagen_.BlanquearCasillas();
    // -1 means no reintegro is marked; otherwise it is the digit 0..9 from the list, and no
    // selection counts as 0.
    const int extra = chkREINTEGRO->isChecked() ? std::max(cboReintegro->currentIndex(), 0) : -1;

    auto doc = ServicioImpresora::Empezar(this, cboNombreImpresora->currentText(),
                                          OrientacionPapel(cboOrientacion->currentIndex()), QStringLiteral("ZEPHALIN"));
    // Nothing started: nothing is printed and false is returned.
    if (!doc) return false;
    for (int32_t i = primero; i <= ultimo; ++i) {
        // The ticket label counts against the total of bets; with one bet per ticket that is also
        // the ticket total.
        imagen_.FijarNumeroBoleto(QStringLiteral("Bol.: ") + QString::number(i) + QStringLiteral(" de ") +
                                  QString::number(TotalMultiples));
        // The previous ticket's marks are hidden before this ticket's marks are made.
        imagen_.OcultarCasillas();
        imagen_.OcultarCasillasMultiple();
        // Bets offset+1..offset+MultiplesPorBoleto go on this ticket: with offset 4 and one per
        // ticket, this ticket takes bet 5. Positions past TotalMultiples stay empty.
        for (int64_t b = offset + 1; b <= offset + MultiplesPorBoleto; ++b) {
            if (b > TotalMultiples) continue;
            const auto fila = ApuestasMultiples.Fila(static_cast<size_t>(b));
            // The bet's length is the count of numbers before the first 0, so a row of seven
            // numbers followed by 0 gives 7, and CasillaMultiple(7) picks the box to mark.
            int cuenta = 0;
            while (cuenta < static_cast<int>(fila.size()) && fila[static_cast<size_t>(cuenta)] != 0) ++cuenta;
            // b - offset is the bet's slot on the ticket, 1..MultiplesPorBoleto.
            imagen_.MarcarApuesta(static_cast<int>(b - offset), fila, cuenta, extra, ESTILO_EQUIS);
            imagen_.MarcarMultiple(CasillaMultiple(cuenta), ESTILO_EQUIS);
        }
        offset += MultiplesPorBoleto;
        // Drawn shifted by the margins held in estado_.
        imagen_.Dibujar(doc->Pintor(), QPoint(estado_.AnchuraReversoBoletos, estado_.AlturaReversoBoletos));
        // A new page is started only between tickets.
        if (i < ultimo) doc->NuevaPagina();
        imagen_.LimpiarTrasImprimir();
    }
    // A failure to finish shows the service's own message and returns false.
    if (!doc->Terminar()) {
        ServicioMensajes::Mostrar(this, doc->MensajeError(),
                                  QMessageBox::Critical);
        return false;
    }
    return true;
}

void frmImprimirMultiple::cmdImprimir_Click()
{
    // An empty list is refused before any conversion.
    if (lstCombinacionesMultiples->count() == 0) {
        ServicioMensajes::Mostrar(this, QStringLiteral("ERROR: NO HAY APUESTAS MULTIPLES QUE IMPRIMIR"), QMessageBox::Critical);
        return;
    }
    CargarApuestasDeLista();
    // The range is checked against the TotalMultiples just set, so CargarApuestasDeLista must run
    // first.
    const auto rango = LeerRangoBoletos(this, optImBoletos, txtPriBoleto, txtUltBoleto, txtNBoleto, TotalMultiples);
    if (!rango) return;
    // This starting offset makes ticket primero print bet primero.
    int64_t offset = rango->primero - 1;
    ImprimirBoletosMultiples(offset, rango->primero, rango->ultimo);
}

void frmImprimirMultiple::cmdVolver_Click()
{
    TomarCalibracion(this, estado_, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS, cboOrientacion, true);
    // The copied table is freed; the list widget keeps the bets.
    ApuestasMultiples.Borrar();
    SalirPorVolver();
}


} // namespace zephalin
