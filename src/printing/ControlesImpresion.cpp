/*
 * Shared builders and readers of the printing windows' controls: margin boxes, ticket option
 * boxes, the printer list, the ticket type and the range of tickets to print. Builders create
 * named child widgets with Nuevo and install key filters. Readers turn control states into values,
 * either falling back to defaults or refusing with a message. Calibration moves both ways between
 * the boxes and EstadoTrabajo: MostrarCalibracion fills the boxes, and TomarCalibracion validates,
 * stores and optionally saves.
 */
#include "printing/ControlesImpresion.h"

#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "io/ConfigImpresion.h"
#include "printing/ImagenBoleto.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zephalin {

namespace {

// Keeps the trimmed text when it reads as an integer in int32 range, otherwise the default: "  12
// " gives "12", while "abc" or "" give the default.
QString MargenValido(const QString& texto, const char* defecto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !LeerEntero(t.toStdString(), INT32_MIN, INT32_MAX)) return QString::fromLatin1(defecto);
    return t;
}

// The trimmed text as an integer in int32 range; nullopt whenever LeerEntero refuses it.
std::optional<int64_t> Numero(const QLineEdit* caja)
{
    return LeerEntero(caja->text().trimmed().toStdString(), INT32_MIN, INT32_MAX);
}

void Enfocar(QLineEdit* caja)
{
    caja->setFocus();
    caja->selectAll();
}

} // namespace

// setCurrentIndex emits nothing when the index does not change, so the signal is sent by hand and
// the list's handlers run on every call.
void ElegirEntrada(QComboBox* lista, int indice)
{
    if (lista->currentIndex() == indice)
        emit lista->currentIndexChanged(indice);
    else
        lista->setCurrentIndex(indice);
}

void LlenarImpresoras(QComboBox* lista, const QString& entradaPDF)
{
    // Signals stay blocked while filling, so handlers never see the cleared list or any
    // intermediate index.
    lista->blockSignals(true);
    lista->clear();
    lista->addItems(ServicioImpresora::Impresoras());
    lista->addItem(entradaPDF);
    int actual = -1;
    const QString predeterminada = ServicioImpresora::ImpresoraPredeterminada();
    // The search stops short of the last entry, the PDF one; with no matching printer, the PDF
    // entry is chosen.
    for (int i = 0; i < lista->count() - 1; ++i)
        if (lista->itemText(i) == predeterminada) actual = i;
    lista->setCurrentIndex(actual >= 0 ? actual : lista->count() - 1);
    lista->blockSignals(false);
    lista->setToolTip(lista->currentText());
    // Called once per window, at load.
    QObject::connect(lista, &QComboBox::currentIndexChanged, lista, [lista] { lista->setToolTip(lista->currentText()); });
}

void ValidarMargenes(QLineEdit* izquierdo, QLineEdit* superior)
{
    izquierdo->setText(MargenValido(izquierdo->text(), "900"));
    superior->setText(MargenValido(superior->text(), "1000"));
}

// Gives 0 when the box does not hold a valid number; after ValidarMargenes it always holds one.
int32_t ValorMargen(const QLineEdit* caja)
{
    return static_cast<int32_t>(Numero(caja).value_or(0));
}

void CrearCajasMargenes(QWidget* padre, QLineEdit*& izquierdo, QLineEdit*& superior)
{
    izquierdo = Nuevo<QLineEdit>(padre, "txtAnchuraREVERSOBOLETOS");
    superior = Nuevo<QLineEdit>(padre, "txtAlturaREVERSOBOLETOS");
    for (QLineEdit* c : {izquierdo, superior}) {
        c->setMaxLength(7);
        InstalarFiltroTecla(c, TECLA_MARGEN);
    }
}

void CrearCasillasBoleto(QWidget* ventana, const char* textoReintegro, const CasillasBoleto& casillas)
{
    const auto casilla = [ventana](const char* nombre, const char* texto) {
        auto* c = Nuevo<QCheckBox>(ventana, nombre);
        c->setText(QString::fromUtf8(texto));
        return c;
    };
    // The new boxes reach the caller through the members of `casillas`.
    casillas.cabecera = casilla("chkCabeceraBoleto", "Imprimir Cabecera/Pie y Nº Boleto");
    casillas.codigoBarras = casilla("chkCodigoBarras", "Imprimir Códigos de Barras");
    casillas.info = casilla("chkInfoCombi", "Imprimir Información Numérica");
    casillas.joker = casilla("chkJOKER", "Imprimir y Marcar casilla de JOKER");
    casillas.reintegro = casilla("chkREINTEGRO", textoReintegro);
}

void MostrarCalibracion(const EstadoTrabajo& estado, QLineEdit* izquierdo, QLineEdit* superior, QComboBox* orientacion)
{
    izquierdo->setText(QString::number(estado.AnchuraReversoBoletos));
    superior->setText(QString::number(estado.AlturaReversoBoletos));
    // The stored orientation is clamped to the two list entries and chosen through ElegirEntrada,
    // so change handlers run even when that entry is already current.
    ElegirEntrada(orientacion, std::clamp<int>(estado.OrientacionImpresion, 0, 1));
}

void TomarCalibracion(QWidget* ventana, EstadoTrabajo& estado, QLineEdit* izquierdo, QLineEdit* superior,
                      const QComboBox* orientacion, bool guardar)
{
    // The margins are corrected in the boxes first, so ValorMargen never falls back to 0 here and
    // the boxes show what is stored.
    ValidarMargenes(izquierdo, superior);
    estado.AnchuraReversoBoletos = ValorMargen(izquierdo);
    estado.AlturaReversoBoletos = ValorMargen(superior);
    // An index of -1 (no entry chosen) is stored as 0.
    if (orientacion != nullptr) estado.OrientacionImpresion = std::max(orientacion->currentIndex(), 0);
    if (!guardar) return;
    // Both windows that save it are Spanish in every language, their boxes too.
    const QString fallo = GuardarConfigImpresion(estado, QStringLiteral("Spanish"));
    if (!fallo.isEmpty()) ServicioMensajes::Mostrar(ventana, fallo, QMessageBox::Critical);
}

void PruebaColocacion(QWidget* ventana, ImagenBoleto& imagen, QWidget* vista)
{
    // The view is shown, and repainted after the marks and rows are placed, before "terminado" is
    // reported.
    vista->show();
    imagen.MostrarMarcasPrueba();
    imagen.ColocarFilasBloques();
    vista->update();
    ServicioMensajes::Mostrar(ventana, QStringLiteral("terminado"), QMessageBox::NoIcon);
}

OpcionesBoleto LeerOpcionesBoleto(const QComboBox* tipo, int estilo, const QCheckBox* joker, const QComboBox* sorteo,
                                  const QCheckBox* marcas, const QCheckBox* info, const QCheckBox* cabecera,
                                  const QLineEdit* nombre)
{
    OpcionesBoleto o;
    // An index of -1 (no entry) reads as the first entry.
    o.tipoBoleto = std::max(tipo->currentIndex(), 0);
    o.estilo = estilo;
    o.joker = joker->isChecked();
    o.tipoSorteo = std::max(sorteo->currentIndex(), 0);
    o.marcasTiempo = marcas->isChecked();
    o.informacion = info->isChecked();
    o.cabecera = cabecera->isChecked();
    o.nombreBase = nombre->text();
    return o;
}

QPageLayout::Orientation OrientacionPapel(int indice)
{
    // Only index 1 is landscape; 0, -1 or any other value gives portrait.
    return indice == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void CambiarTipoBoleto(int tipo, QCheckBox* joker, QCheckBox* reintegro, QLabel* color)
{
    QString texto;
    QColor fondo, letra = Qt::white;
    // The ticket type decides which extras boxes can be used and whether they are checked. 117
    // allows JOKER and clears REINTEGRO; 342 clears and disables both; any other type enables both
    // and checks only REINTEGRO.
    switch (tipo) {
    case BOLETO_117:
        texto = QStringLiteral("Primitiva           117");
        fondo = QColor(0x80, 0x40, 0x00);
        joker->setEnabled(true);
        reintegro->setEnabled(false);
        reintegro->setChecked(false);
        break;
    case BOLETO_342:
        texto = QStringLiteral("Bonoloto            342");
        fondo = QColor(0xFF, 0x80, 0x80);
        joker->setEnabled(false);
        joker->setChecked(false);
        reintegro->setEnabled(false);
        reintegro->setChecked(false);
        break;
    default:
        texto = QStringLiteral("Primitiva REINTEGRO     118");
        fondo = QColor(0xC0, 0xFF, 0xC0);
        letra = Qt::black;
        joker->setEnabled(true);
        joker->setChecked(false);
        reintegro->setEnabled(true);
        reintegro->setChecked(true);
        break;
    }
    // Without a label, only the boxes change.
    if (color == nullptr) return;
    color->setText(texto);
    QPalette paleta = color->palette();
    paleta.setColor(QPalette::Window, fondo);
    paleta.setColor(QPalette::WindowText, letra);
    color->setPalette(paleta);
}

void CrearControlesRango(QWidget* ventana, const char* nombreUnBoleto, const ControlesRango& r,
                         std::function<void(int)> alElegir)
{
    const char* textos[3] = {"IMPRIMIR TODOS LOS BOLETOS", "IMPRIMIR UN INTERVALO DE BOLETOS", "IMPRIMIR UN SOLO BOLETO"};
    auto* grupo = new QButtonGroup(ventana);
    for (int i = 0; i < 3; ++i) {
        auto*& o = r.opciones[static_cast<size_t>(i)];
        // The buttons are named optImBoletos0..2 and carry ids 0..2 in the group, in the order of
        // `textos`.
        o = Nuevo<QRadioButton>(ventana, QStringLiteral("optImBoletos%1").arg(i).toLatin1().constData());
        o->setText(QString::fromLatin1(textos[i]));
        grupo->addButton(o, i);
    }
    // idToggled fires both for the button turned off and for the one turned on. Only the second
    // reaches alElegir, so it runs once per change with the chosen id.
    QObject::connect(grupo, &QButtonGroup::idToggled, ventana, [alElegir = std::move(alElegir)](int id, bool si) {
        if (si) alElegir(id);
    });
    r.intervalo = Nuevo<QFrame>(ventana, "picIntervalo");
    auto* li = new QHBoxLayout(r.intervalo);
    li->setContentsMargins(0, 0, 0, 0);
    r.primero = Nuevo<QLineEdit>(r.intervalo, "txtPriBoleto");
    r.ultimo = Nuevo<QLineEdit>(r.intervalo, "txtUltBoleto");
    li->addWidget(Etiqueta(r.intervalo, "lblTitIntervalo", QStringLiteral("INTERVALO :")));
    li->addWidget(r.primero);
    li->addWidget(r.ultimo);
    r.unBoleto = Nuevo<QFrame>(ventana, nombreUnBoleto);
    auto* lu = new QHBoxLayout(r.unBoleto);
    lu->setContentsMargins(0, 0, 0, 0);
    r.uno = Nuevo<QLineEdit>(r.unBoleto, "txtNBoleto");
    lu->addWidget(Etiqueta(r.unBoleto, "lblTitNBoleto", QStringLiteral("BOLETO :")));
    lu->addWidget(r.uno);
    for (QLineEdit* c : {r.primero, r.ultimo, r.uno}) {
        // Nine digits at most keep any typed value within int32, which Numero requires.
        c->setMaxLength(9);
        InstalarFiltroTecla(c, TECLA_SOLO_DIGITOS);
    }
}

std::optional<RangoBoletos> LeerRangoBoletos(QWidget* ventana, const std::array<QRadioButton*, 3>& opciones,
                                             QLineEdit* primero, QLineEdit* ultimo, QLineEdit* uno, int32_t total)
{
    const auto error = [ventana](const QString& texto) { ServicioMensajes::Mostrar(ventana, texto, QMessageBox::Critical); };
    // The options are checked in order; when neither of the first two is checked, the
    // single-ticket box is read.
    if (opciones[0]->isChecked()) {
        // No is the default button, so only an explicit Yes prints the whole range 1..total.
        if (ServicioMensajes::Mostrar(ventana, QStringLiteral("¿ IMPRIMIR TODOS LOS BOLETOS ?"), QMessageBox::Question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return std::nullopt;
        return RangoBoletos{1, total};
    }
    if (opciones[1]->isChecked()) {
        if (primero->text().trimmed().isEmpty() || ultimo->text().trimmed().isEmpty()) {
            error(QStringLiteral("ERROR: DEBE COMPLETAR LOS CAMPOS INTERVALO DE BOLETOS"));
            primero->setFocus();
            return std::nullopt;
        }
        const auto a = Numero(primero), b = Numero(ultimo);
        // Example with total 50: 10 to 5 fails on b < a, 0 to 5 fails on a < 1, and 10 to 60 fails
        // on b > total. Text that reads as no number fails too.
        if (!a || !b || *a < 1 || *b < *a || *b > total) {
            error(QStringLiteral("ERROR: EL INTERVALO DE BOLETOS DEBE ESTAR ENTRE 1 y ") + QString::number(total));
            Enfocar(primero);
            return std::nullopt;
        }
        return RangoBoletos{static_cast<int32_t>(*a), static_cast<int32_t>(*b)};
    }
    const auto n = Numero(uno);
    if (!n || *n < 1 || *n > total) {
        error(QStringLiteral("ERROR: EL NUMERO DE BOLETO DEBE ESTAR ENTRE 1 y ") + QString::number(total));
        Enfocar(uno);
        return std::nullopt;
    }
    // A single ticket is a range of one, from n to n.
    return RangoBoletos{static_cast<int32_t>(*n), static_cast<int32_t>(*n)};
}

} // namespace zephalin
