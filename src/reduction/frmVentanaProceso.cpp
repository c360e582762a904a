#include "reduction/frmVentanaProceso.h"

#include "core/AgruparDigitos.h"
#include "lang/Idioma.h"
#include "ui/AnchoCaja.h"
#include "ui/BloqueoCerrar.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/TraducirFormulario.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace zephalin;

namespace {
// The bar's frame is at least this wide; it spans the window as "Detener" does.
constexpr int kAnchoBarra = 220;
}

// Turns the reducer's reports into the window's labels; the event loop runs
// (throttled by time) through the shared window host. The figures of the
// cycle under way change far more often than the screen can show: they are
// kept here and written right before each repaint, so every counted cycle
// and every pick reaches the screen at the next one.
class frmVentanaProceso::Anfitrion : public AnfitrionReduccion {
public:
    explicit Anfitrion(frmVentanaProceso& v)
        : v_(v), ventana_(&v.detenida_),
          textoPreparando_(TraducirMensaje(QStringLiteral("Preparando el ciclo ..."), QStringLiteral("FVENTANAPROCESO0001"),
                                           v.enlace_.idioma))
    {
        ventana_.AntesDeRepintar([this] { Mostrar(); });
    }

    bool Ceder() override { return ventana_.Ceder(); }
    void Empezar() { ventana_.Empezar(); }
    void Avance(long long hecho, long long total) override
    {
        porcentaje_ = total > 0 ? static_cast<int>(hecho * 100 / total) : 0;
    }
    void Analizando() override
    {
        analizando_ = true;
        v_.lblCiclos->setText(TraducirMensaje(QStringLiteral("Analizando ..."), QStringLiteral("FPRINCIPAL0028"), v_.enlace_.idioma));
    }
    void Progreso(int32_t apuestas, int porcentaje) override
    {
        apuestas_ = apuestas;
        porcentaje_ = porcentaje;
        verde_ = true;
        preparando_ = false;
    }
    // The shuffle and the tables of the next cycle: the bar shows how far
    // they are, the green label says what runs.
    void PreparandoCiclo() override
    {
        analizando_ = false;
        preparando_ = true;
        porcentaje_ = 0;
    }
    void CiclosContados(int64_t ciclos) override
    {
        analizando_ = false;
        ciclos_ = ciclos;
        porcentaje_ = 0;
        v_.detalles_.ciclos = ciclos;
    }
    void NuevoMejorSistema(int32_t apuestas, int64_t ciclo) override
    {
        v_.lblApuestasVP->setText(AgruparDigitos(apuestas));
        v_.lblApuestasVP->setToolTip(TraducirMensaje(QStringLiteral("Obtenida en el ciclo: "), QStringLiteral("FPRINCIPAL0089"), v_.enlace_.idioma) + QString::number(ciclo));
        if (v_.enlace_.escribirApuestasReducidas) v_.enlace_.escribirApuestasReducidas(apuestas);
    }
    void Ajustando() override
    {
        v_.cmdDETENER->hide();
        porcentaje_ = 0;
        verde_ = false;
        v_.setWindowTitle(TraducirMensaje(QStringLiteral("Ajustando Apuestas ..."), QStringLiteral("FPRINCIPAL0039"), v_.enlace_.idioma));
        v_.lblEtiquetaVerde->clear();
        ventana_.Empezar();
    }
    int64_t LimiteCiclos() const override { return v_.limiteCiclos_; }
    int64_t MemoriaDisponible() const override
    {
        return v_.enlace_.memoriaDisponible ? v_.enlace_.memoriaDisponible() : 0;
    }

private:
    void Mostrar()
    {
        v_.FijarBarra(porcentaje_);
        if (!analizando_) v_.lblCiclos->setText(QString::number(ciclos_));
        if (preparando_)
            v_.lblEtiquetaVerde->setText(textoPreparando_);
        else if (verde_)
            v_.lblEtiquetaVerde->setText(QString::number(apuestas_) + QStringLiteral(" (") + QString::number(porcentaje_)
                                         + QStringLiteral("%)"));
    }

    frmVentanaProceso& v_;
    AnfitrionVentana ventana_;
    int64_t ciclos_ = 0;
    int32_t apuestas_ = 0;
    int porcentaje_ = 0;
    bool analizando_ = false, verde_ = false, preparando_ = false;
    const QString textoPreparando_;
};

frmVentanaProceso::frmVentanaProceso(EstadoTrabajo& estado, Enlace enlace, QWidget* padre)
    : QDialog(padre), estado_(estado), enlace_(std::move(enlace))
{
    setObjectName(QStringLiteral("frmVentanaProceso"));
    setWindowTitle(QStringLiteral("Reduciendo..."));
    setModal(true);

    auto* raiz = new QVBoxLayout(this);
    ShapeBorde = new QFrame(this);
    ShapeBorde->setObjectName(QStringLiteral("ShapeBorde"));
    ShapeBorde->setFrameShape(QFrame::Box);
    raiz->addWidget(ShapeBorde);
    auto* rejilla = new QGridLayout(ShapeBorde);

    const auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, ShapeBorde);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lblTitMetodo = etiqueta("lblTitMetodo", QStringLiteral("Método :"));
    lblMetodo = etiqueta("lblMetodo", QStringLiteral("xxxxxx"));
    lblTitTipo = etiqueta("lblTitTipo", QStringLiteral("Tipo :"));
    lblTipo = etiqueta("lblTipo", QStringLiteral("n-1"));
    lblTitCicloActual = etiqueta("lblTitCicloActual", QStringLiteral("Ciclo actual :"));
    lblCiclos = etiqueta("lblCiclos", QStringLiteral("0"));
    lblTitApuestas = etiqueta("lblTitApuestas", QStringLiteral("Apuestas :"));
    lblApuestasVP = etiqueta("lblApuestasVP", QStringLiteral("0"));
    rejilla->addWidget(lblTitMetodo, 0, 0);
    rejilla->addWidget(lblMetodo, 0, 1);
    rejilla->addWidget(lblTitTipo, 1, 0);
    rejilla->addWidget(lblTipo, 1, 1);
    rejilla->addWidget(lblTitCicloActual, 2, 0);
    rejilla->addWidget(lblCiclos, 2, 1);
    rejilla->addWidget(lblTitApuestas, 3, 0);
    rejilla->addWidget(lblApuestasVP, 3, 1);

    // The bar: its text fills the frame and the green grows under it. Both
    // follow the frame, which is as tall as its text and as wide as the window.
    picFondoProgressBar = new QFrame(ShapeBorde);
    picFondoProgressBar->setObjectName(QStringLiteral("picFondoProgressBar"));
    picFondoProgressBar->setFrameShape(QFrame::Panel);
    picFondoProgressBar->setMinimumWidth(kAnchoBarra);
    lblProgressBar = new QLabel(picFondoProgressBar);
    lblProgressBar->setObjectName(QStringLiteral("lblProgressBar"));
    lblProgressBar->setAutoFillBackground(true);
    lblProgressBar->setStyleSheet(QStringLiteral("background-color: #2e8b57;"));
    lblEtiquetaVerde = new QLabel(QStringLiteral("0 (0 %)"), picFondoProgressBar);
    lblEtiquetaVerde->setObjectName(QStringLiteral("lblEtiquetaVerde"));
    lblEtiquetaVerde->setTextFormat(Qt::PlainText);
    lblEtiquetaVerde->setAlignment(Qt::AlignCenter);
    auto* enBarra = new QVBoxLayout(picFondoProgressBar);
    const int marco = picFondoProgressBar->frameWidth();
    enBarra->setContentsMargins(marco, marco, marco, marco);
    enBarra->addWidget(lblEtiquetaVerde);
    picFondoProgressBar->installEventFilter(this);
    rejilla->addWidget(picFondoProgressBar, 4, 0, 1, 2);

    cmdDETENER = new QPushButton(QStringLiteral("Detener"), ShapeBorde);
    cmdDETENER->setObjectName(QStringLiteral("cmdDETENER"));
    cmdDETENER->setToolTip(QStringLiteral("Detener el proceso"));
    cmdDETENER->setAutoDefault(false);
    // Hidden while the bets are adjusted, its place stays: the window keeps its shape.
    QSizePolicy sitio = cmdDETENER->sizePolicy();
    sitio.setRetainSizeWhenHidden(true);
    cmdDETENER->setSizePolicy(sitio);
    rejilla->addWidget(cmdDETENER, 5, 0, 1, 2);
    connect(cmdDETENER, &QPushButton::clicked, this, [this] { detenida_ = VERDADERO; });

    // The run's captions and figures, and the room they grow into, are there
    // before the window shows: it never lays itself out again on the screen.
    Traducir();
    const int K = estado_.TipoK;
    const int t = estado_.Reduccion.TipoReduccion;
    lblTipo->setText(t <= 0 ? QString(QString::number(K) + QStringLiteral(" (n)"))
                            : QString(QString::number(K - t) + QStringLiteral(" (n-") + QString::number(t) + QStringLiteral(")")));
    lblMetodo->setText(estado_.Reduccion.Metodo == 0 ? QStringLiteral("Fast") : QStringLiteral("Optimus"));
    lblApuestasVP->setText(AgruparDigitos(static_cast<qint64>(estado_.ApuestasCondicionadas.Filas())));
    lblCiclos->setText(QStringLiteral("0"));
    lblEtiquetaVerde->setText(QStringLiteral("0 (0%)"));
    ReservarAnchos();

    // The window works from the moment it shows: its Close command goes now,
    // so its frame does not change while it is on the screen.
    BloquearBotonCerrar(this, true);
}

void frmVentanaProceso::ReservarAnchos()
{
    // The figures grow as the run goes on ("Ciclo actual" past a million):
    // their column is wide enough from the start, so the window keeps its shape.
    // The cycle count is a 64-bit count written without grouping.
    const QFontMetrics fm(lblCiclos->font());
    const QString analizando = TraducirMensaje(QStringLiteral("Analizando ..."), QStringLiteral("FPRINCIPAL0028"), enlace_.idioma);
    const QString ciclos(QString::number(std::numeric_limits<int64_t>::max()).size(), CifraMasAncha(fm));
    const int ancho = std::max({fm.horizontalAdvance(analizando), fm.horizontalAdvance(ciclos),
                                fm.horizontalAdvance(QStringLiteral("9.999.999.999")), lblMetodo->sizeHint().width(),
                                lblTipo->sizeHint().width()});
    for (QLabel* l : {lblMetodo, lblTipo, lblCiclos, lblApuestasVP})
        l->setMinimumWidth(ancho);
}

bool frmVentanaProceso::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == picFondoProgressBar && evento->type() == QEvent::Resize) FijarBarra(porcentajeBarra_);
    return QDialog::eventFilter(objeto, evento);
}

frmVentanaProceso::~frmVentanaProceso() = default;

void frmVentanaProceso::FijarBarra(int porcentaje)
{
    porcentajeBarra_ = std::clamp(porcentaje, 0, 100);
    const QRect dentro = picFondoProgressBar->contentsRect();
    lblProgressBar->setGeometry(dentro.x(), dentro.y(), dentro.width() * porcentajeBarra_ / 100, dentro.height());
}

void frmVentanaProceso::Traducir()
{
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"lblTitTipo", "TitTipo.caption"},
        {"lblTitApuestas", "TitApuestas.caption"},
        {"lblTitCicloActual", "TitCicloActual.caption"},
        {"cmdDETENER", "DETENER.caption"},
        {"cmdDETENER", "DETENER.ToolTipText"},
        {"lblTitMetodo", "TitMetodo.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FVENTANAPROCESO"), enlace_.idioma, entradas);
}

void frmVentanaProceso::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (empezada_) return;
    empezada_ = true;
    QTimer::singleShot(0, this, &frmVentanaProceso::Ejecutar);
}

void frmVentanaProceso::Ejecutar()
{
    TrabajoEnCurso bloqueo(this);
    FijarBarra(0);
    detenida_ = FALSO;
    enMarcha_ = true;
    {
        Anfitrion anfitrion(*this);
        anfitrion.Empezar();
        resultado_ = Reducir(estado_, anfitrion);
    }
    enMarcha_ = false;
    lblCiclos->setText(QString::number(resultado_.Ciclos));
    if (resultado_.Ajustada && enlace_.escribirApuestasReducidas)
        enlace_.escribirApuestasReducidas(static_cast<int32_t>(estado_.Apuestas.Filas()));
    FijarBarra(0);
    // The engine's work arrays go with the window.
    estado_.BorrarTrabajoReduccion();
    accept();
}

void frmVentanaProceso::closeEvent(QCloseEvent* e)
{
    // Never while the reducer runs (not even after Stop: it is still inside a
    // yield and returns at its next check point, then the window closes itself).
    if (enMarcha_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmVentanaProceso::reject()
{
    if (enMarcha_) return;
    QDialog::reject();
}
