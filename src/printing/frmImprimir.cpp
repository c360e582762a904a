/*
 * Builds and runs the print panel. The constructor builds every control in CrearControles and then
 * fills them in Cargar, which copies the bets to print from the shared work state into the
 * window's own table. Changes to the paper, ticket type, bets per ticket or range choice turn the
 * dependent controls on or off and recount the tickets. The print buttons read the ticket range
 * and pass it to the reverse-ticket or QR printing routines, chosen by the paper type. VistaBoleto
 * shows the ticket picture scaled down from twips, and frmGraficoAyudaReverso explains the two
 * margins with a drawing.
 */
#include "printing/frmImprimir.h"

#include "core/AgruparDigitos.h"
#include "core/LeerEntero.h"
#include "io/ConfigImpresion.h"
#include "printing/ControlesImpresion.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesNombrados.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"
#include "ui/SitioFijo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace zephalin {


// Keeps what follows the last '/' or '\', so both separator styles work. With no separator,
// lastIndexOf gives -1 and the whole trimmed text is returned. For example, " C:\q\base.txt "
// gives "base.txt".
QString NombreBaseDeRuta(const QString& ruta)
{
    const QString t = ruta.trimmed();
    const qsizetype corte = std::max(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('\\')));
    return t.mid(corte + 1);
}

// ---------------------------------------------------------------- picture on the window

VistaBoleto::VistaBoleto(const ImagenBoleto& imagen, QWidget* padre) : QWidget(padre), imagen_(imagen)
{
    setObjectName(QStringLiteral("picREVBoleto"));
    // The widget's pixel size is the ticket's twip size divided by UNIDAD_BOLETO_TWIPS. That is
    // the same ratio paintEvent scales by, so the whole picture fills the widget exactly.
    setFixedSize(ANCHO_BOLETO_TWIPS / UNIDAD_BOLETO_TWIPS, ALTO_BOLETO_TWIPS / UNIDAD_BOLETO_TWIPS);
}

void VistaBoleto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The picture is drawn in twips; this scale maps it onto the widget's smaller pixel size.
    p.scale(1.0 / UNIDAD_BOLETO_TWIPS, 1.0 / UNIDAD_BOLETO_TWIPS);
    imagen_.Dibujar(p);
}

// ---------------------------------------------------------------- margins help

namespace {
class DibujoMargenes : public QWidget {
public:
    // Every constant in paintEvent assumes this fixed 420 by 300 size.
    explicit DibujoMargenes(QWidget* padre) : QWidget(padre) { setFixedSize(420, 300); }

protected:
    // The ticket stands to the right of the left margin's label, and the top
    // margin's label to the right of its line, each with a gap, so no label
    // runs over the ticket or out of the page in any font; a font too large
    // for the drawing's fixed size is made smaller until both fit.
    void paintEvent(QPaintEvent*) override
    {
        static const QString IZQUIERDO = QStringLiteral("1. Margen Izquierdo");
        static const QString SUPERIOR = QStringLiteral("2. Margen Superior");
        constexpr QRect PAGINA(20, 20, 380, 260);
        constexpr int HUECO = 6;                  // between a label and what it stands beside
        constexpr int ARRIBA = 90, ALTO = 130;    // the ticket's top and height
        constexpr int DERECHA = 380;              // the ticket's right edge
        constexpr int ANCHO_MINIMO = 160;         // the narrowest ticket still shown as one
        // The left margin's line runs across the ticket's vertical middle: 90 + 130 / 2 = 155.
        constexpr int LINEA_IZQUIERDA = ARRIBA + ALTO / 2;

        QFont letra = font();
        int izquierda = 0, lineaSuperior = 0;
        // Each pass tries a font half a point smaller. The loop stops at 5 points even if the
        // labels still do not fit, and it stops at once for a pixel-sized font, whose pointSizeF
        // is -1.
        for (;;) {
            const QFontMetrics fm(letra, this);
            // The ticket's left edge clears the left label with a gap on each side, and never sits
            // left of 120. A label 100 wide gives 20 + 6 + 100 + 6 = 132.
            izquierda = std::max(120, PAGINA.left() + HUECO + fm.horizontalAdvance(IZQUIERDO) + HUECO);
            // The top margin's line stands halfway across the ticket: (132 + 380) / 2 = 256 in
            // that example.
            lineaSuperior = (izquierda + DERECHA) / 2;
            // The ticket must stay at least ANCHO_MINIMO wide, the top label must end inside the
            // page, and a line of text must fit both in half the ticket's height and above the
            // ticket.
            const bool cabe = DERECHA - izquierda >= ANCHO_MINIMO
                              && lineaSuperior + HUECO + fm.horizontalAdvance(SUPERIOR) + HUECO <= PAGINA.right()
                              && fm.height() + 4 <= ALTO / 2 && fm.height() + 4 <= ARRIBA - PAGINA.top();
            if (cabe || letra.pointSizeF() <= 5) break;
            letra.setPointSizeF(letra.pointSizeF() - 0.5);
        }
        const QRect boleto(izquierda, ARRIBA, DERECHA - izquierda, ALTO);

        QPainter p(this);
        p.setFont(letra);
        const int alto = p.fontMetrics().height();
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(PAGINA);
        p.fillRect(boleto, QColor(0xE0, 0xE0, 0xE0));
        p.drawRect(boleto);
        p.drawText(boleto, Qt::AlignCenter, QStringLiteral("Boleto"));
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(PAGINA.left(), LINEA_IZQUIERDA, boleto.left(), LINEA_IZQUIERDA);
        p.drawLine(lineaSuperior, PAGINA.top(), lineaSuperior, boleto.top());
        p.setPen(Qt::black);
        // Above the left margin's line, clear of it; beside the top margin's
        // line, halfway down it.
        p.drawText(QRect(PAGINA.left() + HUECO, LINEA_IZQUIERDA - 3 - alto, boleto.left() - PAGINA.left() - 2 * HUECO, alto),
                   Qt::AlignLeft | Qt::AlignVCenter, IZQUIERDO);
        // Centred vertically between the page's top and the ticket's top.
        p.drawText(QRect(lineaSuperior + HUECO, (PAGINA.top() + boleto.top() - alto) / 2,
                         PAGINA.right() - lineaSuperior - 2 * HUECO, alto),
                   Qt::AlignLeft | Qt::AlignVCenter, SUPERIOR);
    }
};

// "tickets (bets Apuestas)", as lblBoletos reads.
QString TextoBoletos(const QString& boletos, const QString& apuestas)
{
    // For example, ("3", "13") gives "3 (13 Apuestas)".
    return boletos + QStringLiteral(" (") + apuestas + QStringLiteral(" Apuestas)");
}
} // namespace

// A modal drawing with a single button, which closes it by accepting.
frmGraficoAyudaReverso::frmGraficoAyudaReverso(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmGraficoAyudaReverso"));
    setWindowTitle(QStringLiteral("Gráfico de Ayuda Reverso de los boletos"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new DibujoMargenes(this));
    auto* cerrar = Nuevo<QPushButton>(this, "cmdCerrar");
    cerrar->setText(QStringLiteral("&Cerrar"));
    l->addWidget(cerrar);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// ---------------------------------------------------------------- window

frmImprimir::frmImprimir(EstadoTrabajo& estado, const EntregaImpresion& entrega, QWidget* padre)
    : DialogoSoloVolver(padre), estado_(estado)
{
    setObjectName(QStringLiteral("frmImprimir"));
    setWindowTitle(QStringLiteral("PANEL DE IMPRESION"));
    setModal(true);
    // Cargar fills the widgets made here, so it must come after CrearControles.
    CrearControles();
    Cargar(entrega);
}

frmImprimir::~frmImprimir() = default;

void frmImprimir::CrearControles()
{
    auto* raiz = new QVBoxLayout(this);
    auto* cuerpo = new QGridLayout;
    raiz->addLayout(cuerpo);

    // Printer, paper and options
    auto* opciones = new QGridLayout;
    int fila = 0;
    // Each call puts a title and a combo box on the next row of the options grid, then returns
    // both so the caller can keep either one.
    const auto lista = [this, opciones, &fila](const char* titulo, const char* nombreTitulo, const char* nombre,
                                                QStringList entradas) {
        QLabel* t = Etiqueta(this, nombreTitulo, QString::fromUtf8(titulo));
        auto* c = Nuevo<QComboBox>(this, nombre);
        c->addItems(entradas);
        opciones->addWidget(t, fila, 0);
        opciones->addWidget(c, fila, 1);
        ++fila;
        return std::pair{t, c};
    };
    cboNombreImpresora = lista("Impresora :", "lblTitImpresora", "cboNombreImpresora", {}).second;
    cboTipoPapel = lista("Papel :", "lblTitTipoPapel", "cboTipoPapel",
                         {QStringLiteral("En reverso Boletos"), QStringLiteral("En códigos QR PRIMITIVA"),
                          QStringLiteral("En códigos QR BONOLOTO")})
                       .second;
    std::tie(lblTitTipoBoleto, cboTipoBoleto) =
        lista("Tipo de boleto :", "lblTitTipoBoleto", "cboTipoBoleto",
              {QStringLiteral("117-Primitiva"), QStringLiteral("342-BonoLoto"), QStringLiteral("118-Primitiva REINTEGRO")});
    std::tie(lblTitTipoSorteo, cboTipoSorteo) =
        lista("Sorteo :", "lblTitTipoSorteo", "cboTipoSorteo",
              {QStringLiteral("Un sorteo"), QStringLiteral("Semana en curso"), QStringLiteral("Dos semanas")});
    QStringList porBoleto;
    // Entry i holds i bets, so ActualizarBoletos reads the bets per ticket as the current index
    // plus 1.
    for (int i = 1; i <= 8; ++i) porBoleto << QString::number(i);
    cboApuestasPorBoleto = lista("Apuestas por boleto :", "lblTitApuestasPorBoleto", "cboApuestasPorBoleto", porBoleto).second;
    cboOrientacion = lista("Orientación :", "lblTitOrientacion", "cboOrientacion",
                           {QStringLiteral("Horizontal"), QStringLiteral("Vertical")})
                         .second;
    auto* tNombre = Etiqueta(this, "lblTitNombreQuiniela", QStringLiteral("Nombre :"));
    txtNombreQuinielaBase = Nuevo<QLineEdit>(this, "txtNombreQuinielaBase");
    opciones->addWidget(tNombre, fila, 0);
    opciones->addWidget(txtNombreQuinielaBase, fila++, 1);
    lblBoletos = Etiqueta(this, "lblBoletos", QString());
    // Room for the most bets a system holds, one a ticket: the columns beside
    // it stay where they are whatever the system or the bets per ticket.
    const QFontMetrics fm(lblBoletos->font());
    const qint64 maximo = std::numeric_limits<int32_t>::max();
    // The ticket count is sized as one widest digit for each digit of INT32_MAX, so no count the
    // table can yield needs more room.
    ReservarAnchoEtiqueta(lblBoletos, {TextoBoletos(QString(QString::number(maximo).size(), CifraMasAncha(fm)),
                                                    CuentaMasAncha(fm, maximo))});
    opciones->addWidget(Etiqueta(this, "lblTitBoletos", QStringLiteral("BOLETOS :")), fila, 0);
    opciones->addWidget(lblBoletos, fila++, 1);

    CrearCasillasBoleto(this, "Imprimir y Marcar REINTEGROS",
                        {chkCabeceraBoleto, chkCodigoBarras, chkInfoCombi, chkJOKER, chkREINTEGRO});
    chkResumenBoleto = Nuevo<QCheckBox>(this, "chkResumenBoleto");
    chkResumenBoleto->setText(QStringLiteral("Imprimir resumen en último boleto"));
    for (QCheckBox* c : {chkCabeceraBoleto, chkCodigoBarras, chkInfoCombi, chkJOKER, chkREINTEGRO, chkResumenBoleto})
        opciones->addWidget(c, fila++, 0, 1, 2);
    // The QR papers hide the ticket type: the rows below stay where they were.
    ConservarSitio({lblTitTipoBoleto, cboTipoBoleto});
    cuerpo->addLayout(opciones, 0, 0);

    // Range of tickets
    CrearControlesRango(this, "picUnBoleto", {optImBoletos, picIntervalo, picUnBoleto, txtPriBoleto, txtUltBoleto, txtNBoleto},
                        [this](int id) { optImBoletos_Click(id); });
    auto* rango = new QVBoxLayout;
    for (QRadioButton* o : optImBoletos) rango->addWidget(o);
    // The interval and single-ticket boxes share one place. optImBoletos_Click shows at most one
    // of them.
    rango->addWidget(MismoSitio(this, {picIntervalo, picUnBoleto}));
    // Sets a fixed width on the three ticket-number boxes.
    for (QLineEdit* c : {txtPriBoleto, txtUltBoleto, txtNBoleto}) c->setFixedWidth(80);

    // Margins panel (reverse tickets) and the QR panel in the same place
    picMargenes = Nuevo<QFrame>(this, "picMargenes");
    picMargenes->setFrameShape(QFrame::StyledPanel);
    auto* lm = new QGridLayout(picMargenes);
    CrearCajasMargenes(picMargenes, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS);
    for (QLineEdit* c : {txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS}) c->setFixedWidth(80);
    cmdAyudaMargenes = Nuevo<QPushButton>(picMargenes, "cmdAyudaMargenes");
    cmdAyudaMargenes->setText(QStringLiteral("?"));
    cmdAyudaMargenes->setAutoDefault(false);
    cboTipoFondoCuadro = Nuevo<QComboBox>(picMargenes, "cboTipoFondoCuadro");
    cboTipoFondoCuadro->addItems({QStringLiteral("Equis"), QStringLiteral("Cuadro")});
    lblColorBoleto = Etiqueta(picMargenes, "lblColorBoleto", QString());
    lblColorBoleto->setAutoFillBackground(true);
    lblNotaMargenes = Etiqueta(picMargenes, "lblNotaMargenes", QStringLiteral("Los márgenes permiten valores negativos"));
    lm->addWidget(Etiqueta(picMargenes, "lblMargenIzquierdo", QStringLiteral("1. Margen Izquierdo :")), 0, 0);
    lm->addWidget(txtAnchuraREVERSOBOLETOS, 0, 1);
    lm->addWidget(cmdAyudaMargenes, 0, 2);
    lm->addWidget(Etiqueta(picMargenes, "lblMargenSuperior", QStringLiteral("2. Margen Superior  :")), 1, 0);
    lm->addWidget(txtAlturaREVERSOBOLETOS, 1, 1);
    lm->addWidget(Etiqueta(picMargenes, "lblTitFondoCuadro", QStringLiteral("Casilla :")), 2, 0);
    lm->addWidget(cboTipoFondoCuadro, 2, 1);
    lm->addWidget(lblNotaMargenes, 3, 0, 1, 3);
    lm->addWidget(lblColorBoleto, 4, 0, 1, 3);

    picBotonVisorQR = Nuevo<QFrame>(this, "picBotonVisorQR");
    picBotonVisorQR->setFrameShape(QFrame::StyledPanel);
    auto* lq = new QGridLayout(picBotonVisorQR);
    cboTipoGeneradorQR = Nuevo<QComboBox>(picBotonVisorQR, "cboTipoGeneradorQR");
    cboTipoGeneradorQR->addItems({QStringLiteral("Rápido"), QStringLiteral("Normal")});
    cmdVisorQR = Nuevo<QPushButton>(picBotonVisorQR, "cmdVisorQR");
    cmdVisorQR->setText(QStringLiteral("Ver códigos QR"));
    cmdVisorQR->setAutoDefault(false);
    lq->addWidget(Etiqueta(picBotonVisorQR, "lblTitGeneradorQR", QStringLiteral("Generador QR :")), 0, 0);
    lq->addWidget(cboTipoGeneradorQR, 0, 1);
    lq->addWidget(cmdVisorQR, 1, 0, 1, 2);

    auto* derecha = new QVBoxLayout;
    derecha->addLayout(rango);
    // The margins panel and the QR panel share one place, and cboTipoPapel_Click shows exactly one
    // of them.
    derecha->addWidget(MismoSitio(this, {picMargenes, picBotonVisorQR}));
    derecha->addStretch(1);
    cuerpo->addLayout(derecha, 0, 1);

    // QR viewer
    picVisorContenedor = Nuevo<QFrame>(this, "picVisorContenedor");
    picVisorContenedor->setFrameShape(QFrame::Box);
    auto* lv = new QGridLayout(picVisorContenedor);
    picVisorQR = Etiqueta(picVisorContenedor, "picVisorQR", QString());
    // Sets the QR viewer label to a fixed size of ANCHO_QR by ANCHO_QR.
    picVisorQR->setFixedSize(ANCHO_QR, ALTO_QR);
    picVisorQR->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNumeroBoletoVisorQR = Etiqueta(picVisorContenedor, "lblNumeroBoletoVisorQR", QString());
    const auto boton = [this](const char* nombre, const char* texto, const char* consejo) {
        auto* b = Nuevo<QToolButton>(picVisorContenedor, nombre);
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(consejo));
        return b;
    };
    cmdPRIMERBoleto = boton("cmdPRIMERBoleto", "|<", "Boleto Primero");
    boletoANT = boton("boletoANT", "<", "Boleto Anterior");
    boletoSIG = boton("boletoSIG", ">", "Boleto Siguiente");
    cmdULTIMOBoleto = boton("cmdULTIMOBoleto", ">|", "Boleto Ultimo");
    cmdCerrarpicContenedor = boton("cmdCerrarpicContenedor", "X", "Cerrar cuadro");
    lv->addWidget(cmdCerrarpicContenedor, 0, 4, Qt::AlignRight);
    lv->addWidget(picVisorQR, 1, 0, 1, 5, Qt::AlignCenter);
    lv->addWidget(lblNumeroBoletoVisorQR, 2, 0, 1, 5, Qt::AlignCenter);
    lv->addWidget(cmdPRIMERBoleto, 3, 0);
    lv->addWidget(boletoANT, 3, 1);
    lv->addWidget(boletoSIG, 3, 2);
    lv->addWidget(cmdULTIMOBoleto, 3, 3);
    // The viewer stays hidden until cmdVisorQR opens it.
    picVisorContenedor->hide();
    cuerpo->addWidget(picVisorContenedor, 0, 2);

    // The picture widget is hidden and uses the same imagen_ that cmdPrueba_Click passes to
    // PruebaColocacion.
    picREVBoleto = new VistaBoleto(imagen_, this);
    picREVBoleto->hide();
    raiz->addWidget(picREVBoleto, 0, Qt::AlignHCenter);

    // Buttons
    auto* botones = new QHBoxLayout;
    // With autoDefault off, a button that takes the focus does not become the dialog's default
    // button, so Enter does not print or leave by accident.
    const auto orden = [this, botones](const char* nombre, const char* texto) {
        auto* b = Nuevo<QPushButton>(this, nombre);
        b->setText(QString::fromUtf8(texto));
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    cmdImprimirResumen = Nuevo<QToolButton>(this, "cmdImprimirResumen");
    cmdImprimirResumen->setText(QStringLiteral("Resumen"));
    cmdImprimirResumen->setToolTip(QStringLiteral("Imprimir el resumen de la combinación"));
    botones->addWidget(cmdImprimirResumen);
    cmdPrueba = orden("cmdPrueba", "Prueba colocación");
    botones->addStretch(1);
    cmdImprimir = orden("cmdImprimir", "&Imprimir");
    cmdImprimirSiguiente = orden("cmdImprimirSiguiente", "Imp. &Sigu.");
    ConservarSitio({cmdImprimirSiguiente}); // shown with one ticket only; "Imprimir" stays put
    cmdVolver = orden("cmdVolver", "&Volver");
    raiz->addLayout(botones);

    connect(cboApuestasPorBoleto, &QComboBox::currentIndexChanged, this, [this] { cboApuestasPorBoleto_Click(); });
    connect(cboTipoPapel, &QComboBox::currentIndexChanged, this, [this] { cboTipoPapel_Click(); });
    connect(cboTipoBoleto, &QComboBox::currentIndexChanged, this, [this] { cboTipoBoleto_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdImprimirSiguiente, &QPushButton::clicked, this, [this] { cmdImprimirSiguiente_Click(); });
    connect(cmdVolver, &QPushButton::clicked, this, [this] { cmdVolver_Click(); });
    connect(cmdPrueba, &QPushButton::clicked, this, [this] { cmdPrueba_Click(); });
    connect(cmdImprimirResumen, &QToolButton::clicked, this, [this] { cmdImprimirResumen_Click(); });
    connect(cmdAyudaMargenes, &QPushButton::clicked, this, [this] {
        frmGraficoAyudaReverso ayuda(this);
        ayuda.exec();
    });
    connect(cmdVisorQR, &QPushButton::clicked, this, [this] { AbrirVisor(); });
    connect(cmdPRIMERBoleto, &QToolButton::clicked, this, [this] {
        // BoletoVisor counts tickets from 1. The previous and next buttons below do nothing at
        // either end of 1..NumeroBoletos.
        BoletoVisor = 1;
        MostrarBoletoVisor();
    });
    connect(boletoANT, &QToolButton::clicked, this, [this] {
        if (BoletoVisor < 2) return;
        --BoletoVisor;
        MostrarBoletoVisor();
    });
    connect(boletoSIG, &QToolButton::clicked, this, [this] {
        if (BoletoVisor >= NumeroBoletos) return;
        ++BoletoVisor;
        MostrarBoletoVisor();
    });
    connect(cmdULTIMOBoleto, &QToolButton::clicked, this, [this] {
        BoletoVisor = NumeroBoletos;
        MostrarBoletoVisor();
    });
    connect(cmdCerrarpicContenedor, &QToolButton::clicked, this, [this] { CerrarVisor(); });
}

void frmImprimir::Cargar(const EntregaImpresion& entrega)
{
    // Keeps K_ between 1 and 12 bets' numbers, whatever TipoK holds.
    K_ = std::clamp<int>(estado_.TipoK, 1, 12);
    reintegrosGuardados_ = entrega.reintegrosGuardados;
    cboTipoGeneradorQR->setCurrentIndex(0);

    // The table: bets from the opener's array, never more than it holds.
    const MatrizApuestas* origen = entrega.publicFormOrigen == 0   ? &estado_.Apuestas
                                   : entrega.publicFormOrigen == 1 ? nullptr
                                                                   : &estado_.ApuestasSistemaPropio;
    const int64_t pedidas = std::max<int64_t>(0, entrega.publicApuestasImprimir);
    // A negative request counts as zero bets, and the count never exceeds the source's rows. With
    // no source, the requested count is used as it stands.
    const int64_t n = origen == nullptr ? pedidas : std::min<int64_t>(pedidas, static_cast<int64_t>(origen->Filas()));
    // The copy below never reads past the source's columns.
    if (origen != nullptr && origen->Columnas() > 0) K_ = std::min(K_, origen->Columnas());
    TablaApuestas.Redimensionar(static_cast<size_t>(n), K_);
    // Index 0 is unused so that bet i's reintegro sits at index i. The value -1 means none, which
    // ComponerTextoQR leaves unwritten.
    ReintegrosTabla.assign(static_cast<size_t>(n) + 1, -1);
    if (origen != nullptr)
        for (int64_t i = 1; i <= n; ++i)
            for (int c = 1; c <= K_; ++c) TablaApuestas(static_cast<size_t>(i), c) = (*origen)(static_cast<size_t>(i), c);
    // Only bets whose index exists in estado_.Reintegros get a saved reintegro; the rest keep -1.
    if (entrega.reintegrosGuardados)
        for (int64_t i = 1; i <= n && static_cast<size_t>(i) < estado_.Reintegros.size(); ++i)
            ReintegrosTabla[static_cast<size_t>(i)] = estado_.Reintegros[static_cast<size_t>(i)];

    // Entry 0 puts 1 bet on each ticket when TipoK is above 6; otherwise entry 7 puts 8 bets on
    // each.
    ElegirEntrada(cboApuestasPorBoleto, estado_.TipoK > 6 ? 0 : 7);
    // The base name comes from the delivered path only when the bets come from Apuestas.
    if (entrega.publicFormOrigen == 0) txtNombreQuinielaBase->setText(NombreBaseDeRuta(entrega.nombreBase));

    LlenarImpresoras(cboNombreImpresora);

    ElegirEntrada(cboTipoPapel, 0);
    ElegirEntrada(cboOrientacion, 0);
    ElegirEntrada(cboTipoBoleto, BOLETO_118);
    ElegirEntrada(cboTipoSorteo, 0);
    MostrarCalibracion(estado_, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS, cboOrientacion);
    ElegirEntrada(cboTipoFondoCuadro, ESTILO_EQUIS);
    chkCabeceraBoleto->setChecked(true);
    txtNBoleto->setText(QStringLiteral("1"));
    txtPriBoleto->setText(QStringLiteral("1"));
    txtUltBoleto->setText(QStringLiteral("1"));
    optImBoletos[0]->setChecked(true);
    // Called directly so the range controls match the "all tickets" choice just checked.
    optImBoletos_Click(0);

    BloquearBotonCerrar(this, true);
}

void frmImprimir::ActualizarBoletos()
{
    const int64_t n = static_cast<int64_t>(TablaApuestas.Filas());
    // A combo box with no selection gives index -1, which counts as 1 bet per ticket.
    ApuestasPorBoleto = static_cast<int16_t>(std::max(cboApuestasPorBoleto->currentIndex(), 0) + 1);
    // This is true when the last ticket would hold a single bet. With 13 bets and 6 per ticket, 13
    // % 6 = 1. With 1 per ticket the remainder is always 0, and with p >= n there is a single
    // ticket.
    UltimoBoletoUnaApuesta = ApuestasPorBoleto < n && n % ApuestasPorBoleto == 1;
    // Rounds the ticket count up: 13 bets at 6 per ticket make 3 tickets.
    NumeroBoletos = static_cast<int32_t>((n + ApuestasPorBoleto - 1) / ApuestasPorBoleto);
    lblBoletos->setText(TextoBoletos(QString::number(NumeroBoletos), AgruparDigitos(n)));
}

void frmImprimir::cboApuestasPorBoleto_Click()
{
    ActualizarBoletos();
}

void frmImprimir::cboTipoPapel_Click()
{
    const int papel = cboTipoPapel->currentIndex();
    // Index 0, or -1 with nothing chosen, is reverse-of-ticket paper; 1 and 2 are the PRIMITIVA
    // and BONOLOTO QR papers.
    const bool reverso = papel <= 0;
    chkCodigoBarras->setEnabled(reverso);
    chkInfoCombi->setEnabled(reverso);
    // Switching paper resets these two boxes, checked for reverse paper and unchecked for QR
    // paper.
    chkCodigoBarras->setChecked(reverso);
    chkInfoCombi->setChecked(reverso);
    if (reverso) {
        chkREINTEGRO->setEnabled(true);
        chkJOKER->setEnabled(true);
    } else {
        const bool primitiva = papel == 1;
        // On QR paper, reintegro and joker are allowed only for PRIMITIVA. The joker always starts
        // unchecked there, while the reintegro starts checked.
        chkREINTEGRO->setEnabled(primitiva);
        chkREINTEGRO->setChecked(primitiva);
        chkJOKER->setEnabled(primitiva);
        chkJOKER->setChecked(false);
    }
    lblTitTipoBoleto->setVisible(reverso);
    cboTipoBoleto->setVisible(reverso);
    picMargenes->setVisible(reverso);
    picBotonVisorQR->setVisible(!reverso);
}

void frmImprimir::cboTipoBoleto_Click()
{
    lblTitTipoSorteo->hide();
    cboTipoSorteo->hide();
    CambiarTipoBoleto(cboTipoBoleto->currentIndex(), chkJOKER, chkREINTEGRO, lblColorBoleto);
    lblTitTipoSorteo->show();
    cboTipoSorteo->show();
}

void frmImprimir::optImBoletos_Click(int indice)
{
    // The single-ticket box and "Imp. Sigu." go with index 2 and the interval box with index 1.
    // The summary on the last ticket is allowed only when all tickets are printed, and it is
    // unchecked otherwise.
    picUnBoleto->setVisible(indice == 2);
    picIntervalo->setVisible(indice == 1);
    cmdImprimirSiguiente->setVisible(indice == 2);
    chkResumenBoleto->setEnabled(indice == 0);
    if (indice != 0) chkResumenBoleto->setChecked(false);
}

void frmImprimir::ValidarMargenes()
{
    zephalin::ValidarMargenes(txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS);
}

void frmImprimir::ConfigurarImpresora()
{
    TomarCalibracion(this, estado_, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS, cboOrientacion, false);
}

void frmImprimir::Error(const QString& texto)
{
    ServicioMensajes::Mostrar(this, texto, QMessageBox::Critical);
}

void frmImprimir::cmdImprimir_Click()
{
    // A range that fails to read returns nothing, and printing stops.
    const auto rango = LeerRangoBoletos(this, optImBoletos, txtPriBoleto, txtUltBoleto, txtNBoleto, NumeroBoletos);
    if (!rango) return;
    const int32_t primero = rango->primero, ultimo = rango->ultimo;
    // Stops here when the table yields no tickets at all.
    if (NumeroBoletos == 0) return;

    std::unique_ptr<Impresion> doc;
    switch (cboTipoPapel->currentIndex()) {
    case 1:
        // The run prints the last ticket with its one bet; the window's own
        // setting stays for the viewer and later runs.
        doc = ImprimirCodigosQR(primero, ultimo, QStringLiteral("PRIMITIVA"), false);
        break;
    case 2:
        // BONOLOTO refuses any ticket with one bet. That covers a last ticket left with one bet,
        // and also one bet chosen per ticket.
        if (UltimoBoletoUnaApuesta) {
            Error(QStringLiteral("ERROR: LA CONFIGURACION ACTUAL DE IMPRESION IMPLICA IMPRIMIR UN BOLETO DE 1 APUESTA Y EN EL "
                                 "JUEGO DE BONOLOTO NO ES POSIBLE, CAMBIE LA CONFIGURACION"));
            return;
        }
        if (cboApuestasPorBoleto->currentText() == QLatin1String("1")) {
            Error(QStringLiteral("ERROR: HA ELEGIDO IMPRIMIR BOLETOS DE 1 APUESTA Y EN EL JUEGO DE BONOLOTO NO ES POSIBLE, "
                                 "CAMBIE LA CONFIGURACION"));
            return;
        }
        doc = ImprimirCodigosQR(primero, ultimo, QStringLiteral("BONOLOTO"), UltimoBoletoUnaApuesta);
        break;
    default:
        // The first ticket's first bet is a count of bets before it: primero = 3 at 6 per ticket
        // starts after 12 bets.
        doc = ImprimirBoletos(static_cast<int64_t>(primero - 1) * ApuestasPorBoleto, primero, ultimo);
        break;
    }
    // A null document means printing did not start, and nothing more is done.
    if (!doc) return;
    // The summary goes on its own page after the tickets, and only when all tickets were chosen.
    if (optImBoletos[0]->isChecked() && chkResumenBoleto->isChecked()) {
        doc->NuevaPagina();
        DibujarResumen(*doc);
    }
    // Printing that fails to finish shows the document's own error message.
    if (!doc->Terminar())
        Error(doc->MensajeError());
}

void frmImprimir::cmdImprimirSiguiente_Click()
{
    // The current ticket must lie between 1 and NumeroBoletos - 1 so that a next ticket exists.
    // Text that does not read as a 32-bit integer is refused the same way.
    const auto n = LeerEntero(txtNBoleto->text().trimmed().toStdString(), INT32_MIN, INT32_MAX);
    if (!n || *n < 1 || *n >= NumeroBoletos) {
        Error(QStringLiteral("ERROR: NO HAY SIGUIENTE BOLETO"));
        txtNBoleto->setFocus();
        txtNBoleto->selectAll();
        return;
    }
    txtNBoleto->setText(QString::number(*n + 1));
    // This button shows only with the single-ticket choice, so the click prints just the new
    // ticket number through cmdImprimir_Click.
    cmdImprimir->click();
}

void frmImprimir::cmdPrueba_Click()
{
    PruebaColocacion(this, imagen_, picREVBoleto);
}

void frmImprimir::cmdImprimirResumen_Click()
{
    // Takes the calibration from the margin boxes before a document starts, with false as the
    // final argument where leaving passes true.
    ConfigurarImpresora();
    auto doc = EmpezarDocumento();
    if (!doc) return;
    DibujarResumen(*doc);
    if (!doc->Terminar())
        Error(doc->MensajeError());
}

void frmImprimir::cmdVolver_Click()
{
    // Keeps the calibration from the margin boxes, passing true, before the window closes.
    TomarCalibracion(this, estado_, txtAnchuraREVERSOBOLETOS, txtAlturaREVERSOBOLETOS, cboOrientacion, true);
    SalirPorVolver();
}

} // namespace zephalin
