#include "VentanasQuietasEstados.h"

#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "core/TiposJuego.h"
#include "evaluation/CalculoPremios.h"
#include "evaluation/frmAnalisis.h"
#include "evaluation/frmCalculadoraPremios.h"
#include "evaluation/frmEscrutarSimple.h"
#include "evaluation/frmGarantiasSobreSISTEMA.h"
#include "evaluation/frmGarantiasTOTAL.h"
#include "evaluation/frmMultiEscrutinio.h"
#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "io/LectorApuestas.h"
#include "lang/Idioma.h"
#include "reduction/frmReductorTsiM.h"
#include "tools/EstadisticasSorteos.h"
#include "tools/frmFraccionador.h"
#include "tools/frmGeneradorApuestasNumeros.h"
#include "ui/main/frmPrincipal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedLayout>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace zephalin::pruebas {

namespace {

// ---------------------------------------------------------------- the largest figures

// Every K-combination of the 90 numbers with the largest K: the most bets a
// game can have, before and after the filters.
const qint64 C_90_12 = Combinaciones(90, 12);
// A count of bets held in memory (a reduced system, the bets of a run, the
// bets a filter removed): a 32-bit count, refused above it.
constexpr qint64 MAX_APUESTAS = std::numeric_limits<int32_t>::max();
// The lines a bet file may have (the importer's limit).
constexpr qint64 MAX_LINEAS = MAX_LINEAS_FICHERO_APUESTAS;
// A cycle counter is 64 bits wide and never stops growing while the player
// lets a reduction run.
constexpr qint64 MAX_CICLOS = std::numeric_limits<qint64>::max();

// ---------------------------------------------------------------- what a state undoes

// Writes into a window as the window itself would and keeps what puts the
// window back as it was, undone last first.
class Recuerdo {
public:
    // `deshacer` runs when the state is undone.
    void Luego(std::function<void()> deshacer) { pasos_.push_back(std::move(deshacer)); }
    // `paso` of the window, while it lives.
    template <class V>
    void Luego(V* ventana, void (V::*paso)())
    {
        Luego([p = QPointer<V>(ventana), paso] {
            if (p) (p.data()->*paso)();
        });
    }

    void Texto(QWidget* w, const QString& texto)
    {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            Luego([p = QPointer<QLabel>(l), antes = l->text()] {
                if (p) p->setText(antes);
            });
            l->setText(texto);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            Luego([p = QPointer<QLineEdit>(e), antes = e->text()] {
                if (p) p->setText(antes);
            });
            e->setText(texto);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            Luego([p = QPointer<QPlainTextEdit>(t), antes = t->toPlainText()] {
                if (p) p->setPlainText(antes);
            });
            t->setPlainText(texto);
        } else if (w != nullptr) {
            ADD_FAILURE() << w->objectName().toStdString() << " holds no text";
        }
    }

    void Visible(QWidget* w, bool visible)
    {
        if (w == nullptr) return;
        Luego([p = QPointer<QWidget>(w), oculto = w->isHidden()] {
            if (p) p->setHidden(oculto);
        });
        w->setVisible(visible);
    }

    // The bar at its end, as a run leaves it: across its background, with
    // the same margin on both sides.
    void BarraLlena(QWidget* barra)
    {
        if (barra == nullptr) return;
        if (auto* b = qobject_cast<QProgressBar*>(barra)) {
            Luego([p = QPointer<QProgressBar>(b), valor = b->value()] {
                if (p) p->setValue(valor);
            });
            b->setValue(b->maximum());
            return;
        }
        Luego([p = QPointer<QWidget>(barra), geometria = barra->geometry(), minimo = barra->minimumWidth(),
               maximo = barra->maximumWidth()] {
            if (!p) return;
            p->setMinimumWidth(minimo);
            p->setMaximumWidth(maximo);
            p->setGeometry(geometria);
        });
        const int ancho = barra->parentWidget()->width() - 2 * barra->x();
        if (barra->minimumWidth() == barra->maximumWidth()) barra->setFixedWidth(ancho);
        else barra->resize(ancho, barra->height());
    }

    void Deshacer()
    {
        while (!pasos_.empty()) {
            auto paso = std::move(pasos_.back());
            pasos_.pop_back();
            paso();
        }
    }

private:
    std::vector<std::function<void()>> pasos_;
};

using Poner = std::function<void(QWidget& ventana, Recuerdo& r)>;

EstadoPropio Estado(const char* nombre, Poner poner)
{
    auto r = std::make_shared<Recuerdo>();
    return {QString::fromLatin1(nombre), [r, poner](QWidget& v) { poner(v, *r); }, [r](QWidget&) { r->Deshacer(); }};
}

// ---------------------------------------------------------------- finding things

template <class T = QWidget>
T* Control(QWidget& v, const QString& nombre)
{
    T* c = v.findChild<T*>(nombre);
    if (c == nullptr) ADD_FAILURE() << v.objectName().toStdString() << " has no " << nombre.toStdString();
    return c;
}

template <class T = QWidget>
T* Control(QWidget& v, const char* nombre)
{
    return Control<T>(v, QString::fromLatin1(nombre));
}

template <class V>
V& Ventana(QWidget& v)
{
    auto* w = dynamic_cast<V*>(&v);
    if (w == nullptr) throw std::logic_error("the walk opened another window class");
    return *w;
}

// The language of the main window the window was opened from.
QString Idioma(const QWidget& v)
{
    for (const QWidget* w = &v; w != nullptr; w = w->parentWidget())
        if (const auto* p = qobject_cast<const frmPrincipal*>(w)) return p->Idioma();
    return QStringLiteral("Spanish");
}

QString Mensaje(const QWidget& v, const char* defecto, const char* clave)
{
    return TraducirMensaje(QString::fromUtf8(defecto), QString::fromLatin1(clave), Idioma(v));
}

// The text of `textos` the label draws widest: the one a caption that
// changes during a run must have room for.
QString MasAncho(const QLabel* l, const QStringList& textos)
{
    QString ancho;
    for (const QString& t : textos)
        if (l->fontMetrics().horizontalAdvance(t) > l->fontMetrics().horizontalAdvance(ancho)) ancho = t;
    return ancho;
}

// Selects entry `indice` of a list as the player does, and back when undone.
void Elegir(Recuerdo& r, QComboBox* lista, int indice)
{
    if (lista == nullptr) return;
    r.Luego([p = QPointer<QComboBox>(lista), antes = lista->currentIndex()] {
        if (p) p->setCurrentIndex(antes);
    });
    lista->setCurrentIndex(indice);
}

// Chooses a radio button, and the one chosen before when undone.
void Elegir(Recuerdo& r, QRadioButton* elegida, const std::vector<QRadioButton*>& grupo)
{
    for (QRadioButton* o : grupo)
        if (o != nullptr && o->isChecked() && o != elegida)
            r.Luego([p = QPointer<QRadioButton>(o)] {
                if (p) p->click();
            });
    if (elegida != nullptr && !elegida->isChecked()) elegida->click();
}

// "N (P%)", the green label of a run: the bets a cycle picked and the share
// of the targets they cover.
QString Verde(qint64 apuestas, int porcentaje)
{
    return QString::number(apuestas) + QStringLiteral(" (") + QString::number(porcentaje) + QStringLiteral("%)");
}

// The figure inside "... (N Apuestas)" replaced by `n`, the rest of the
// caption in the window's language as it stands.
QString ConCuenta(const QString& texto, qint64 n)
{
    const qsizetype abre = texto.lastIndexOf(QStringLiteral(" ("));
    if (abre < 0) return texto;
    qsizetype fin = abre + 2;
    while (fin < texto.size() && !texto[fin].isSpace()) ++fin;
    return texto.left(abre + 2) + AgruparDigitos(n) + texto.mid(fin);
}

// The three ticket-number boxes of both printing windows take nine digits.
void BoletosMasLargos(QWidget& v, Recuerdo& r)
{
    for (const char* caja : {"txtPriBoleto", "txtUltBoleto", "txtNBoleto"})
        r.Texto(Control(v, caja), QStringLiteral("999999999"));
}

// The boxes that count the lines of a bet file read, at the file's most
// lines: the importer reads up to 999.999.999.
EstadoPropio FicheroMasLargo(const char* nombre, std::vector<const char*> cajas)
{
    return Estado(nombre, [cajas](QWidget& v, Recuerdo& r) {
        for (const char* caja : cajas) r.Texto(Control(v, caja), AgruparDigitos(MAX_LINEAS));
    });
}

// ---------------------------------------------------------------- the windows

// The three counters. The initial bets and the conditioned ones (the same
// count until Calcular runs) reach C(90,12) = 273.897.571.557.780 in the
// free game with K 12 and all 90 numbers selected; the reduced ones are a
// system in memory, at most 2.147.483.647 bets. The busy panel is no state
// here: it covers the whole window by design and moves nothing.
std::vector<EstadoPropio> Principal()
{
    return {Estado("the largest counts (free game, V 90, K 12, every number)", [](QWidget& v, Recuerdo& r) {
        auto& p = Ventana<frmPrincipal>(v);
        const int tipo = p.TipoJuego();
        const bool desdeCero = p.BaseDesdeCero();
        r.Luego([q = QPointer<frmPrincipal>(&p), tipo, desdeCero] {
            if (!q) return;
            q->LimpiarNumeros();
            q->SeleccionarEntrada(q->cboTipoJuego, tipo);
            if (!desdeCero) q->optBase[1]->click();
        });
        if (!desdeCero) p.optBase[0]->click();
        p.SeleccionarEntrada(p.cboTipoJuego, TIPO_JUEGO_LIBRE);
        EXPECT_TRUE(p.SeleccionarEntradaTexto(p.cboV, QStringLiteral("90")));
        EXPECT_TRUE(p.SeleccionarEntradaTexto(p.cboK, QStringLiteral("12")));
        p.SeleccionarTodos();
        EXPECT_EQ(p.txtApuestasIniciales->text(), AgruparDigitos(C_90_12));
        r.Texto(p.txtApuestasReducidas, AgruparDigitos(MAX_APUESTAS));
    })};
}

// The initial bets of the grid reach every K-combination of the game's
// numbers (the window's K and V), a bet file's up to 999.999.999 lines; the
// best reduction is never more than its candidates, and shows the lines
// read while a file loads. The run panel: its three stages, a cycle of up to
// 2.147.483.647 bets at 100 %, a 64-bit cycle count.
std::vector<EstadoPropio> TsiM()
{
    return {
        Estado("every number selected",
               [](QWidget& v, Recuerdo& r) {
                   auto& t = Ventana<frmTsiM>(v);
                   r.Luego(&t, &frmTsiM::LimpiarNumeros);
                   t.imgALLNumeros_Click();
                   r.Texto(t.txtMejorReduccion, AgruparDigitos(LeerCuentaAgrupada(t.lblApuestasIniciales->text())));
               }),
        Estado("a bet file of the most lines",
               [](QWidget& v, Recuerdo& r) {
                   auto& t = Ventana<frmTsiM>(v);
                   Elegir(r, t.optTipo[1], {t.optTipo[0], t.optTipo[1]});
                   r.Texto(t.lblApuestasIniciales, AgruparDigitos(MAX_LINEAS));
                   r.Texto(t.lblTipoCombinacion, QStringLiteral("90"));
                   r.Texto(t.txtMejorReduccion, AgruparDigitos(MAX_LINEAS));
               }),
        Estado("run panel shown at its largest figures",
               [](QWidget& v, Recuerdo& r) {
                   auto& t = Ventana<frmTsiM>(v);
                   const QStringList etapas = {Mensaje(v, "Analizando ...", "FPRINCIPAL0028"),
                                               Mensaje(v, "Barajando ...", "FTSIM0005"),
                                               Mensaje(v, "Reduciendo ...", "FPRINCIPAL0087")};
                   r.Texto(t.lbltituloProgress, MasAncho(t.lbltituloProgress, etapas));
                   r.Texto(t.lblEtiquetaVerde, Verde(MAX_APUESTAS, 100));
                   r.Texto(t.lblCiclos, Mensaje(v, "Ciclo actual: ", "FPRINCIPAL0098") + QString::number(MAX_CICLOS));
                   r.BarraLlena(t.lblProgressBar);
                   r.Visible(t.picVentanaEspera, true);
               }),
    };
}

// The candidates reach C(90,12) with the largest K of its list and all 90
// numbers, a bet file's up to 999.999.999 lines; the best reduction is a
// system of up to 2.147.483.647 bets. The run panel: its stages, a cycle of
// up to 2.147.483.647 bets at 100 %, a 64-bit cycle count.
std::vector<EstadoPropio> ReductorIndependiente()
{
    return {
        Estado("the largest K, every number selected",
               [](QWidget& v, Recuerdo& r) {
                   auto* k = Control<QComboBox>(v, "cboK");
                   if (k == nullptr) return;
                   r.Luego([&v] {
                       if (auto* b = v.findChild<QAbstractButton*>(QStringLiteral("imgININumeros"))) b->click();
                   });
                   Elegir(r, k, k->count() - 1);
                   if (auto* todos = Control<QAbstractButton>(v, "imgALLNumeros")) todos->click();
                   r.Texto(Control(v, "txtMejorReduccion"), AgruparDigitos(MAX_APUESTAS));
               }),
        Estado("a bet file of the most lines",
               [](QWidget& v, Recuerdo& r) {
                   Elegir(r, Control<QRadioButton>(v, "optTipo1"),
                          {Control<QRadioButton>(v, "optTipo0"), Control<QRadioButton>(v, "optTipo1")});
                   r.Texto(Control(v, "lblApuestasIniciales"), AgruparDigitos(MAX_LINEAS));
                   r.Texto(Control(v, "lblNumerosCombinacion"), QStringLiteral("90"));
                   r.Texto(Control(v, "txtMejorReduccion"), AgruparDigitos(MAX_LINEAS));
               }),
        Estado("run panel shown at its largest figures",
               [](QWidget& v, Recuerdo& r) {
                   auto* titulo = Control<QLabel>(v, "lbltituloProgress");
                   if (titulo != nullptr)
                       r.Texto(titulo, MasAncho(titulo, {Mensaje(v, "Posicionando ...", "FPRINCIPAL0087"),
                                                         Mensaje(v, "Analizando ...", "FPRINCIPAL0028"),
                                                         Mensaje(v, "Reduciendo ...", "FPRINCIPAL0087")}));
                   r.Texto(Control(v, "lblEtiquetaVerde"), Verde(MAX_APUESTAS, 100));
                   r.Texto(Control(v, "lblCiclos"), Mensaje(v, "Ciclo actual: ", "FPRINCIPAL0098"));
                   r.Texto(Control(v, "lblNumeroCiclo"), QString::number(MAX_CICLOS));
                   r.BarraLlena(Control(v, "lblProgressBar"));
                   r.Visible(Control(v, "picVentanaEspera"), true);
               }),
    };
}

// The reduction's own window. It runs as it shows and closes when its run
// ends (at once on the walk's empty state): each state shows it again. The
// best system is up to 2.147.483.647 bets, a cycle picks as many, the cycle
// count is 64 bits; between cycles its labels name the stage.
std::vector<EstadoPropio> VentanaProceso()
{
    const auto mostrar = [](QWidget& v, Recuerdo& r) {
        if (!v.isVisible()) {
            r.Luego([p = QPointer<QWidget>(&v)] {
                if (p) p->hide();
            });
            v.show();
        }
    };
    return {
        Estado("a run at its largest figures",
               [mostrar](QWidget& v, Recuerdo& r) {
                   mostrar(v, r);
                   r.Texto(Control(v, "lblApuestasVP"), AgruparDigitos(MAX_APUESTAS));
                   r.Texto(Control(v, "lblCiclos"), QString::number(MAX_CICLOS));
                   r.Texto(Control(v, "lblEtiquetaVerde"), Verde(MAX_APUESTAS, 100));
                   r.BarraLlena(Control(v, "lblProgressBar"));
               }),
        Estado("a run between its cycles",
               [mostrar](QWidget& v, Recuerdo& r) {
                   mostrar(v, r);
                   r.Texto(Control(v, "lblCiclos"), Mensaje(v, "Analizando ...", "FPRINCIPAL0028"));
                   r.Texto(Control(v, "lblEtiquetaVerde"), Mensaje(v, "Preparando el ciclo ...", "FVENTANAPROCESO0001"));
               }),
    };
}

// The draws file and each bet file read are up to 999.999.999 lines; the
// run panel shows the file under way and the lines read.
std::vector<EstadoPropio> MultiEscrutinio()
{
    return {
        // Each file's pairs reach its bets (up to 999.999.999) times the
        // draws (up to 999.999), and TOTAL adds the files' up.
        Estado("the summary of two files at their largest figures",
               [](QWidget& v, Recuerdo& r) {
                   auto& m = Ventana<frmMultiEscrutinio>(v);
                   frmMultiEscrutinio::ResultadoFichero f;
                   f.apuestas = MAX_LINEAS;
                   f.porAciertos.fill(MAX_LINEAS * 999'999);
                   f.ruta = QStringLiteral("/tmp/ZEPHALIN_APUESTAS.txt");
                   r.Texto(m.txtInforme, m.TextoResumen({f, f}, QStringLiteral("sorteos.txt")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
               }),
        FicheroMasLargo("a draws file of the most lines", {"txtApuCargadasSORTEOS"}),
        Estado("run panel shown, a bet file of the most lines read",
               [](QWidget& v, Recuerdo& r) {
                   r.Texto(Control(v, "lblEstado"),
                           Mensaje(v, "Escrutando", "FPRINCIPAL0995") + QStringLiteral(" 1/1: ZEPHALIN_APUESTAS.txt"));
                   r.Texto(Control(v, "txtImportando"), AgruparDigitos(MAX_LINEAS));
                   r.BarraLlena(Control(v, "lblProgressBar"));
                   r.Visible(Control(v, "picVentanaEspera"), true);
               }),
    };
}

// The progress panel of both guarantee windows as a run shows it: the
// longer of its two captions, the bar at its end, and the reference
// combinations done of a total of up to C(90,12).
EstadoPropio PanelGarantias(PanelProgresoGarantias& (*panel)(QWidget&))
{
    return Estado("progress panel shown at its largest figures", [panel](QWidget& v, Recuerdo& r) {
        PanelProgresoGarantias& p = panel(v);
        r.Luego([&p] { p.Ocultar(); });
        r.Texto(p.lbltituloProgress,
                MasAncho(p.lbltituloProgress, {p.lbltituloProgress->text(),
                                               Mensaje(v, "Preparando las apuestas del sistema ...", "FGARANTIAS0016")}));
        p.Mostrar();
        p.Avanzar(1, 1);
        p.MostrarCombinaciones(C_90_12, C_90_12);
    });
}

// The captions count every combination of the selected numbers (up to
// C(90,12)), the imported bets (a bet file's 999.999.999 lines) and the
// conditioned ones (the main window's counter, up to C(90,12)); the system
// measured is up to 2.147.483.647 bets.
std::vector<EstadoPropio> GarantiasTOTAL()
{
    return {
        Estado("the largest counts",
               [](QWidget& v, Recuerdo& r) {
                   auto& g = Ventana<frmGarantiasTOTAL>(v);
                   const qint64 cuentas[] = {C_90_12, MAX_LINEAS, C_90_12};
                   for (std::size_t i = 0; i < g.lbltitulo.size(); ++i)
                       r.Texto(g.lbltitulo[i], ConCuenta(g.lbltitulo[i]->text(), cuentas[i]));
                   r.Texto(g.lblTituloApuestas, QStringLiteral(" ") + AgruparDigitos(MAX_APUESTAS));
               }),
        PanelGarantias([](QWidget& v) -> PanelProgresoGarantias& { return Ventana<frmGarantiasTOTAL>(v).Progreso; }),
    };
}

// The main window's conditioned bets (up to C(90,12)) and reduced ones (a
// system of up to 2.147.483.647 bets), and the base system read from a bet
// file of up to 999.999.999 lines.
std::vector<EstadoPropio> GarantiasSobreSISTEMA()
{
    return {
        Estado("the largest counts",
               [](QWidget& v, Recuerdo& r) {
                   auto& g = Ventana<frmGarantiasSobreSISTEMA>(v);
                   r.Texto(g.txtApuCondicionadas, QStringLiteral(" ") + AgruparDigitos(C_90_12));
                   r.Texto(g.txtApuReducidas, QStringLiteral(" ") + AgruparDigitos(MAX_APUESTAS));
                   r.Texto(g.txtApuCargadasSistemaBASE, AgruparDigitos(MAX_LINEAS));
               }),
        PanelGarantias([](QWidget& v) -> PanelProgresoGarantias& { return Ventana<frmGarantiasSobreSISTEMA>(v).Progreso; }),
    };
}

// Each filter's count of the bets it removed is a 32-bit count of the
// combinations one Calcular generates: up to 2.147.483.647. The window shows
// it when the box is ticked and the filter ran complete.
std::vector<EstadoPropio> Filtros()
{
    return {Estado("every filter's count at its largest", [](QWidget& v, Recuerdo& r) {
        auto& f = Ventana<frmFiltros>(v);
        EstadoTrabajo& e = f.Estado();
        r.Luego([q = QPointer<frmFiltros>(&f), &e, eliminadas = e.EliminadasPorFiltro, aplicados = e.FiltrosAplicados,
                 detenido = e.FiltradoDetenido] {
            e.EliminadasPorFiltro = eliminadas;
            e.FiltrosAplicados = aplicados;
            e.FiltradoDetenido = detenido;
            if (!q) return;
            // Every count read again from the state as it was.
            for (int i = 1; i <= NUMERO_FILTROS; ++i) {
                QCheckBox* c = q->chkFiltros(i - 1);
                const bool marcada = c->isChecked();
                c->setChecked(!marcada);
                c->setChecked(marcada);
            }
        });
        e.FiltradoDetenido = FALSO;
        for (int i = 1; i <= NUMERO_FILTROS; ++i) {
            e.EliminadasPorFiltro[static_cast<std::size_t>(i)] = static_cast<int32_t>(MAX_APUESTAS);
            e.FiltrosAplicados[static_cast<std::size_t>(i)] = 1;
        }
        for (int i = 1; i <= NUMERO_FILTROS; ++i) {
            QCheckBox* c = f.chkFiltros(i - 1);
            if (!c->isEnabled()) continue;
            const bool marcada = c->isChecked();
            r.Luego([q = QPointer<QCheckBox>(c), marcada] {
                if (q) q->setChecked(marcada);
            });
            if (marcada) c->setChecked(false);
            c->setChecked(true);
            if (auto* cuenta = Control<QLabel>(v, QStringLiteral("lblNumeroELiminadas%1").arg(i - 1))) {
                EXPECT_EQ(cuenta->text(), AgruparDigitos(MAX_APUESTAS));
            }
        }
    })};
}

// A group of the most bets a group holds (MAX_APUESTAS_GRUPO), shown as a
// page change shows a loaded group; and the loading bar with its stop.
std::vector<EstadoPropio> FiltroGRUPOSApuestas()
{
    return {
        Estado("a group of the most bets",
               [](QWidget& v, Recuerdo& r) {
                   auto& g = Ventana<frmFiltroGRUPOSApuestas>(v);
                   frmFiltros* lista = qobject_cast<frmFiltros*>(v.parentWidget());
                   ASSERT_NE(lista, nullptr);
                   auto& aj = lista->Estado().Filtros;
                   // The page beside the one shown: a page change stores
                   // the page it leaves.
                   const int paso = aj.GrupoActualApuestas < 10 ? 1 : -1;
                   const int grupo = aj.GrupoActualApuestas + paso;
                   r.Luego([q = QPointer<frmFiltroGRUPOSApuestas>(&g), &aj, grupo, paso] {
                       aj.NumApuestasGrupo[static_cast<std::size_t>(grupo)] = 0;
                       aj.FicheroGrupoApuestas[static_cast<std::size_t>(grupo)].clear();
                       aj.AciertosMinimoGrupo[static_cast<std::size_t>(grupo)] = 0;
                       aj.AciertosMaximoGrupo[static_cast<std::size_t>(grupo)] = 0;
                       if (q) q->CambiarPagina(-paso);
                   });
                   for (int b = 1; b <= MAX_APUESTAS_GRUPO; ++b)
                       for (int p = 1; p <= 6; ++p) {
                           aj.ApuestasGrupo(grupo, b, p) = static_cast<uint8_t>(p);
                           aj.AciertosMinimoApuesta(grupo, b) = 0;
                           aj.AciertosMaximoApuesta(grupo, b) = 6;
                       }
                   aj.NumApuestasGrupo[static_cast<std::size_t>(grupo)] = MAX_APUESTAS_GRUPO;
                   aj.FicheroGrupoApuestas[static_cast<std::size_t>(grupo)] = "GRUPO.TXT";
                   aj.AciertosMinimoGrupo[static_cast<std::size_t>(grupo)] = 0;
                   aj.AciertosMaximoGrupo[static_cast<std::size_t>(grupo)] = MAX_APUESTAS_GRUPO;
                   g.CambiarPagina(paso);
               }),
        Estado("loading bar shown",
               [](QWidget& v, Recuerdo& r) {
                   r.BarraLlena(Control(v, "prgCarga"));
                   r.Visible(Control(v, "prgCarga"), true);
                   r.Visible(Control(v, "cmdDetener"), true);
               }),
    };
}

// The counts shown again as the window shows them, as shares or as counts:
// its switch alternates the two and shows every count anew.
void MostrarCuentas(frmAnalisis& a, bool porcentajes)
{
    a.cmdSwitch_Click();
    a.cmdSwitch_Click();
    const bool enPorcentajes = a.cmdSwitch->text() != QStringLiteral("%");
    if (enPorcentajes != porcentajes) a.cmdSwitch_Click();
}

// Each number's (and extra's) count of bets reaches every bet analysed, a
// system of up to 2.147.483.647 bets; as a share it reads at most two whole
// digits and two decimals ("99,99 %"). The detail panel shows over the
// window.
std::vector<EstadoPropio> Analisis()
{
    const auto cuentas = [](frmAnalisis& a, Recuerdo& r, int32_t apuestas, int64_t cuenta) {
        r.Luego([q = QPointer<frmAnalisis>(&a), total = a.publicApuestasAnalizar, numeros = a.ApuestasPorNumero,
                 extras = a.ApuestasPorReintegro, porcentajes = a.cmdSwitch->text() != QStringLiteral("%")] {
            if (!q) return;
            q->publicApuestasAnalizar = total;
            q->ApuestasPorNumero = numeros;
            q->ApuestasPorReintegro = extras;
            MostrarCuentas(*q, porcentajes);
        });
        a.publicApuestasAnalizar = apuestas;
        a.ApuestasPorNumero.fill(cuenta);
        a.ApuestasPorReintegro.fill(cuenta);
    };
    return {
        Estado("counts at their largest",
               [cuentas](QWidget& v, Recuerdo& r) {
                   auto& a = Ventana<frmAnalisis>(v);
                   cuentas(a, r, static_cast<int32_t>(MAX_APUESTAS), MAX_APUESTAS);
                   MostrarCuentas(a, false);
               }),
        Estado("shares at their longest",
               [cuentas](QWidget& v, Recuerdo& r) {
                   auto& a = Ventana<frmAnalisis>(v);
                   cuentas(a, r, 10000, 9999);
                   MostrarCuentas(a, true);
               }),
        Estado("detail panel shown",
               [](QWidget& v, Recuerdo& r) {
                   auto& a = Ventana<frmAnalisis>(v);
                   r.Luego(&a, &frmAnalisis::cmdCerrar_Click);
                   a.cmdVerDetalle_Click();
               }),
    };
}

// The bets scrutinised are a system of up to 2.147.483.647 bets: the last
// ticket numbers its eight bets up to that, and each category's count of
// winning bets (the calculator's column) reaches it.
std::vector<EstadoPropio> EscrutarSimple()
{
    return {Estado("the last ticket of the largest system", [](QWidget& v, Recuerdo& r) {
        auto& e = Ventana<frmEscrutarSimple>(v);
        std::vector<QWidget*> textos(e.lblNuApuesta.begin(), e.lblNuApuesta.end());
        textos.push_back(e.lblNumeroBoleto);
        for (QWidget* w : textos)
            r.Texto(w, qobject_cast<QLabel*>(w)->text());
        e.MostrarNumerosBoleto(static_cast<int32_t>(MAX_APUESTAS - 7));
        r.Texto(e.txtIrApuesta, e.lblNuApuesta[0]->text());
        for (QLineEdit* c : e.txtCalculadoraPremios) r.Texto(c, QString::number(MAX_APUESTAS));
    })};
}

// The largest the calculator's boxes accept: 2.147.483.647 winners in each
// category and prizes of the box's 22 characters, summed exactly.
std::vector<EstadoPropio> CalculadoraPremios()
{
    return {Estado("the largest prizes the boxes accept", [](QWidget& v, Recuerdo& r) {
        auto& c = Ventana<frmCalculadoraPremios>(v);
        r.Luego(&c, &frmCalculadoraPremios::CalcularRentabilidad);
        for (std::size_t i = 0; i < c.txtCalculadoraAciertos.size(); ++i) {
            r.Texto(c.txtCalculadoraAciertos[i], QString::number(MAX_APUESTAS));
            r.Texto(c.txtCalculadoraPremios[i], QString(CIFRAS_IMPORTE, QLatin1Char('9')));
        }
        c.CalcularRentabilidad();
    })};
}

// A bet file of up to 999.999.999 lines, every coefficient selected; the
// wait panel of a computation or a save in place of the buttons.
std::vector<EstadoPropio> CoeficienteRentabilidad()
{
    return {
        FicheroMasLargo("a bet file of the most lines, all selected", {"txtApuCargadas", "lblApuestasSeleccionadasCR"}),
        Estado("wait panel shown",
               [](QWidget& v, Recuerdo& r) {
                   auto* panel = Control(v, "picVentanaEspera");
                   auto* titulo = Control<QLabel>(v, "lbltituloProgress");
                   if (panel == nullptr || titulo == nullptr) return;
                   r.Texto(titulo, MasAncho(titulo, {titulo->text(), Mensaje(v, "Calculando ...", "FPRINCIPAL0944")}));
                   r.BarraLlena(Control(v, "lblProgressBar"));
                   for (QStackedLayout* pila : v.findChildren<QStackedLayout*>())
                       if (pila->indexOf(panel) >= 0) {
                           r.Luego([p = QPointer<QStackedLayout>(pila), antes = pila->currentIndex()] {
                               if (p) p->setCurrentIndex(antes);
                           });
                           pila->setCurrentWidget(panel);
                       }
                   EXPECT_TRUE(panel->isVisibleTo(&v));
               }),
    };
}

// Each of the 49 percentage lists at its last entry: the count of numbers
// given one and the sum of the percentages at their largest.
void PorcentajesMayores(QWidget& v, Recuerdo& r)
{
    for (QComboBox* c : v.findChildren<QComboBox*>(QRegularExpression(QStringLiteral("^cboPorcentaje\\d+$"))))
        Elegir(r, c, c->count() - 1);
}

// Every percentage at its largest, the bets box with the eight digits it
// takes, and the bar at its end.
std::vector<EstadoPropio> GeneradorApuestasXPorcentaje()
{
    return {Estado("every percentage and the bets at their largest", [](QWidget& v, Recuerdo& r) {
        PorcentajesMayores(v, r);
        r.Texto(Control(v, "txtApuestas"), QStringLiteral("99999999"));
        r.BarraLlena(Control(v, "lblProgressBar"));
    })};
}

// Every one of the 49 numbers valued at its largest, as when all of them are
// selected in the main window (the lists of the others stay disabled).
std::vector<EstadoPropio> FiltroVALORACIONES()
{
    return {Estado("every valuation at its largest", [](QWidget& v, Recuerdo& r) { PorcentajesMayores(v, r); })};
}

// The largest K of its list with every number of the game: C(V,K) bets;
// the bets box with the eight digits it takes. (Its bar shows from the
// opening, empty, and grows by design: it is no state.)
std::vector<EstadoPropio> GeneradorApuestasNumeros()
{
    return {Estado("the largest K, every number and the most bets", [](QWidget& v, Recuerdo& r) {
        auto& g = Ventana<frmGeneradorApuestasNumeros>(v);
        r.Luego([q = QPointer<frmGeneradorApuestasNumeros>(&g), antes = g.cboK->currentIndex()] {
            if (!q) return;
            q->cboK->setCurrentIndex(antes);
            q->cboK_Click();
        });
        g.cboK->setCurrentIndex(g.cboK->count() - 1);
        g.cboK_Click();
        g.imgALLNumeros_Click();
        r.Texto(g.txtApuestas, QStringLiteral("99999999"));
    })};
}

// A bet file of up to 999.999.999 lines; thirty sizes (the most the list
// takes) of the seven digits the box takes, and their total; seven-digit
// parts.
std::vector<EstadoPropio> Fraccionador()
{
    return {
        FicheroMasLargo("a bet file of the most lines", {"txtApuCargadas"}),
        Estado("thirty sizes of the most bets",
               [](QWidget& v, Recuerdo& r) {
                   auto& f = Ventana<frmFraccionador>(v);
                   r.Luego(&f, &frmFraccionador::cmdBorrarTODAS_Click);
                   Elegir(r, f.optTipoFraccionado[1], {f.optTipoFraccionado[0], f.optTipoFraccionado[1]});
                   r.Texto(f.txtNumeroTramos, QStringLiteral("9999999"));
                   r.Texto(f.txtADD, QStringLiteral("9999999"));
                   for (int i = 0; i < 30; ++i) f.cmdADD_Click();
               }),
    };
}

// The origin system read from a bet file of up to 999.999.999 lines; the
// save panel over the window.
std::vector<EstadoPropio> SistemasPropios()
{
    return {
        FicheroMasLargo("a bet file of the most lines", {"txtApuCargadas"}),
        Estado("save panel shown",
               [](QWidget& v, Recuerdo& r) {
                   auto* panel = Control(v, "picVentanaEspera");
                   r.Visible(panel, true);
                   if (panel != nullptr) panel->raise();
               }),
    };
}

// Both systems read from bet files of up to 999.999.999 lines marking all
// 49 numbers; "Calculando ..." while the operation runs; the save panel.
std::vector<EstadoPropio> Algebra()
{
    return {
        Estado("both systems of the most lines",
               [](QWidget& v, Recuerdo& r) {
                   for (const char* n : {"txtApuCargadas0", "txtApuCargadas1"})
                       r.Texto(Control(v, n), AgruparDigitos(MAX_LINEAS));
                   for (const char* n : {"lblTitNumerosS1", "lblTitNumerosS2"}) r.Texto(Control(v, n), QStringLiteral("49"));
               }),
        Estado("calculating", [](QWidget& v, Recuerdo& r) { r.Visible(Control(v, "lblCalculando"), true); }),
        Estado("save panel shown",
               [](QWidget& v, Recuerdo& r) {
                   r.BarraLlena(Control(v, "lblProgressBar"));
                   r.Visible(Control(v, "picVentanaEspera"), true);
               }),
    };
}

// A draws file of the most draws it reads (999.999.999), every one of them
// matching the query. Its first and last draws at the widest a season (a
// 16-bit year) and a draw number (0 to 255) read.
std::vector<EstadoPropio> Estadisticas()
{
    return {
        Estado("a file of the most draws, all consulted",
               [](QWidget& v, Recuerdo& r) {
                   r.Texto(Control(v, "txtSorteosCargados"), AgruparDigitos(MAX_SORTEOS_HISTORICO));
                   r.Texto(Control(v, "lblSorteosConsultados"), AgruparDigitos(MAX_SORTEOS_HISTORICO));
               }),
        Estado("the first and last draws at their widest",
               [](QWidget& v, Recuerdo& r) {
                   for (const char* n : {"lblTemporadaDESDE", "lblTemporadaHASTA"})
                       r.Texto(Control(v, n), QString::number(std::numeric_limits<int16_t>::min()));
                   for (const char* n : {"lblSorteoDESDE", "lblSorteoHASTA"}) r.Texto(Control(v, n), QStringLiteral("255"));
               }),
    };
}

// A system of up to 2.147.483.647 bets, one a ticket; the ticket boxes with
// the nine digits they take.
std::vector<EstadoPropio> Imprimir()
{
    return {Estado("the largest system, one bet a ticket", [](QWidget& v, Recuerdo& r) {
        r.Texto(Control(v, "lblBoletos"), QString::number(MAX_APUESTAS) + QStringLiteral(" (") + AgruparDigitos(MAX_APUESTAS)
                                              + QStringLiteral(" Apuestas)"));
        BoletosMasLargos(v, r);
    })};
}

// The most bets the list loads (32.000) and the ticket boxes with the nine
// digits they take.
std::vector<EstadoPropio> ImprimirMultiple()
{
    return {Estado("the most bets loaded", [](QWidget& v, Recuerdo& r) {
        r.Texto(Control(v, "lblApuestasCargadas"), QString::number(32000) + QStringLiteral(" Apuestas cargadas"));
        BoletosMasLargos(v, r);
    })};
}

// The main window's reduced system, up to 2.147.483.647 bets, copied in as
// the bets and the price of the syndicate.
std::vector<EstadoPropio> Penas()
{
    return {Estado("the largest system copied", [](QWidget& v, Recuerdo& r) {
        for (const char* n : {"txtApuestas", "txtPrecio"}) r.Texto(Control(v, n), QString::number(MAX_APUESTAS));
    })};
}

} // namespace

std::vector<EstadoPropio> EstadosPropios(const QString& clase)
{
    static const QMap<QString, std::vector<EstadoPropio> (*)()> estados = {
        {QStringLiteral("frmPrincipal"), &Principal},
        {QStringLiteral("frmTsiM"), &TsiM},
        {QStringLiteral("frmReductorIndependiente"), &ReductorIndependiente},
        {QStringLiteral("frmVentanaProceso"), &VentanaProceso},
        {QStringLiteral("frmMultiEscrutinio"), &MultiEscrutinio},
        {QStringLiteral("frmGarantiasTOTAL"), &GarantiasTOTAL},
        {QStringLiteral("frmGarantiasSobreSISTEMA"), &GarantiasSobreSISTEMA},
        {QStringLiteral("frmFiltros"), &Filtros},
        {QStringLiteral("frmFiltroGRUPOSApuestas"), &FiltroGRUPOSApuestas},
        {QStringLiteral("frmFiltroVALORACIONES"), &FiltroVALORACIONES},
        {QStringLiteral("frmAnalisis"), &Analisis},
        {QStringLiteral("frmEscrutarSimple"), &EscrutarSimple},
        {QStringLiteral("frmCalculadoraPremios"), &CalculadoraPremios},
        {QStringLiteral("frmCoeficienteRentabilidad"), &CoeficienteRentabilidad},
        {QStringLiteral("frmGeneradorApuestasXPorcentaje"), &GeneradorApuestasXPorcentaje},
        {QStringLiteral("frmGeneradorApuestasNumeros"), &GeneradorApuestasNumeros},
        {QStringLiteral("frmFraccionador"), &Fraccionador},
        {QStringLiteral("frmSistemasPropios"), &SistemasPropios},
        {QStringLiteral("frmAlgebra"), &Algebra},
        {QStringLiteral("frmEstadisticas"), &Estadisticas},
        {QStringLiteral("frmImprimir"), &Imprimir},
        {QStringLiteral("frmImprimirMultiple"), &ImprimirMultiple},
        {QStringLiteral("frmPenas"), &Penas},
    };
    const auto fabrica = estados.value(clase);
    return fabrica != nullptr ? fabrica() : std::vector<EstadoPropio>{};
}

} // namespace zephalin::pruebas
