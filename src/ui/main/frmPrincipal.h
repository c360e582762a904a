#pragma once
// The main window: the game, the number and extras grids, the counters and
// the typology, the base source, the menus and tool images that open every
// other window, and the busy overlay of long work. Other windows read its
// controls directly (cboIdioma above all), so they are public members under
// their given names.
#include "core/EstadoTrabajo.h"
#include "core/GeneradorAleatorio.h"
#include "core/TiposJuego.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class DetenerSinVueltaAtras;

namespace zephalin {

class CeldaNumero;
class EtiquetaPulsable;
struct ResultadoEscritura;

class frmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its start-up on the given working state.
    explicit frmPrincipal(EstadoTrabajo& estado, QWidget* padre = nullptr);
    ~frmPrincipal() override;

    EstadoTrabajo& Estado() { return estado_; }
    const EstadoTrabajo& Estado() const { return estado_; }

    // The language every lookup uses: the text of cboIdioma.
    QString Idioma() const;
    // A message text of the current language (built-in Spanish as default).
    QString Mensaje(const QString& clave, const QString& defecto) const;

    // ---- form-level state ----
    int16_t Ocupado = FALSO;              // long work runs: every close is refused
    int16_t EventosActivos = FALSO;       // 0 while code restores a refused change
    int16_t TipoJuegoAnterior = 0;
    int32_t Respuesta = 0;
    int16_t BaseDesdeASCII = FALSO;
    int32_t ResultadoShell = 0;
    std::vector<TipoJuegoUsuario> TiposJuego; // element i - 1 is list entry 7 + i

    // ---- lists ----
    // Selects entry `indice` and runs the list's change handler, also when
    // the index does not change (code relies on the handler running).
    void SeleccionarEntrada(QComboBox* lista, int indice);
    // The same by the entry's text; false when no entry has it.
    bool SeleccionarEntradaTexto(QComboBox* lista, const QString& texto);

    // ---- selection, counters, typology ----
    void ActualizarApuestasIniciales();
    void ActualizarTipologia();
    void LimpiarNumeros();
    void SeleccionarTodos();
    int ContarNumerosSeleccionados() const;
    bool NumeroSeleccionado(int numero) const;      // 1..90
    void MarcarNumero(int numero, bool seleccionado); // no counter refresh
    bool EstrellaSeleccionada(int extra) const;     // 0..19
    void MarcarEstrella(int extra, bool seleccionada);
    // NumerosBase (1..n) from the grid; TotalNumerosBase must hold n.
    void CargarNumerosBase();
    void NuevaBase();
    void MostrarAccesosFilaColumna(bool visible);
    void DisposicionBoleto(bool boleto);
    bool BaseDesdeCero() const;
    int TipoJuego() const;                          // index of cboTipoJuego
    int ValorK() const;                             // cboK as a number, 0 when empty
    // Reduced count read from txtApuestasReducidas (grouping ignored).
    qint64 ApuestasReducidas() const;

    // The filter reset (reduction options included) and "(0)" shown.
    void InicializarFiltros();
    // "(n)" active filters in lblNumeroFiltrosActivados.
    void MostrarFiltrosActivos();

    // Checks the extras selected in `ventana` (which has lblEstrella0..19 and
    // cboTipoReintegros) and deals them to Reintegros(1..numApuestas); false
    // after showing the refusal.
    bool ComprobarReintegros(QWidget* ventana, int32_t numApuestas, const QString& tituloExtras);

    // ---- long work ----
    void MostrarEspera(const QString& titulo); // busy overlay with its stop image
    void OcultarEspera();
    // The stop image of the overlay from the step that cannot be undone on
    // (the file replacing the old one): no longer offered, the bar at its
    // end, and a press on it heard as a Stop come too late.
    std::unique_ptr<DetenerSinVueltaAtras> DetenerHastaReemplazar();
    // Whether the work must stop: the stop image was pressed while offered.
    bool Detenido() const { return estado_.CalculoDetenido != 0; }
    void BloquearPantalla();
    void DesbloquearPantalla();

    // ---- operations kept in their own files ----
    void Calcular();                      // frmPrincipalCalcular.cpp
    void cmdDesdeFichero_Click();         // frmPrincipalCalcular.cpp
    void GuardarApuestas(int modo);       // frmPrincipalCalcular.cpp
    // The bet-file writer under the busy panel, with its bar and stop.
    ResultadoEscritura EscribirApuestasConEspera(const QString& ruta, int32_t apuestas,
                                                 const std::vector<uint8_t>* reintegros);
    void GuardarASD();                    // frmPrincipalCalcular.cpp
    void menuOpcionesGuardar_Click();     // frmPrincipalMenus.cpp
    void AbrirBaseXML();                  // frmPrincipalBase.cpp
    void GuardarBaseXML();                // frmPrincipalBase.cpp

    // ---- menus and openers ----
    // Wires a menu item, tool image or button (by its name) to the window it
    // opens; until then the control stays disabled.
    void ConectarAbridor(const QString& nombreControl, std::function<void()> abrir);
    void Salir();                         // menuSalir: asks when unsaved, then closes
    void AbrirManual();
    // Refresh after the filters window and after the reduction options window.
    void DespuesDeFiltros();
    void DespuesDeOpcionesReduccion();

    // A Yes/No question (No the default) in the current language; true on Yes.
    bool Preguntar(const QString& clave, const QString& defecto);
    // An error box in the current language.
    void MostrarError(const QString& texto);

    // Translates the captions from the language file of cboIdioma.
    // False when the language has no file (the window then keeps its texts).
    bool TraducirVentana();

    // ---- controls ----
    std::array<QToolButton*, 8> herramientas{};   // the tool images in their row order
    QToolButton *imgCalcular{}, *imgGarantias{}, *imgEscrutadorSimple{}, *imgAnalisis{}, *imgSistemasPropios{},
        *imgImprimir{}, *imgReductorTsiM{}, *imgAyuda{};

    QFrame* picNumeros{};
    std::array<CeldaNumero*, MAX_NUMERO> lblNumero{};
    std::array<QToolButton*, 9> imgINIColumna{};
    bool accesosFilaColumna_ = true;     // row and column arrows offered (grid not laid out as the ticket)
    std::array<QToolButton*, 10> imgINIFila{};
    QToolButton *imgALLNumeros{}, *imgININumeros{};
    QLabel* lblNumeros{};
    QPushButton *cmdAlazar{}, *cmdGeneradorApuestas{};
    QComboBox* cboNumeros{};

    QFrame* picREINTEGROS{};
    std::array<CeldaNumero*, MAX_ESTRELLAS> lblEstrella{};
    QLabel* lblTitReintegros{};
    QComboBox* cboTipoReintegros{};
    QCheckBox* chkGuardarREINTEGROS{};

    QLabel *lblTipoJuego{}, *lblNumerosAcertar{}, *lblTipoGarantia{}, *lblNumeroPremios{};
    QComboBox *cboTipoJuego{}, *cboK{}, *cboT{};
    QFrame* picCombinacion{};
    QLabel *lblParametrosCombinacion{}, *lblNumerosSeleccionables{};
    QComboBox* cboV{};
    QLabel *lblTipoCombinacion{}, *lblTipoReduccion{}, *lblM{}, *lblL{};
    QLineEdit *txtTipologiaCombinacion{}, *txtInversaCombinacion{};
    QCheckBox* chkGenerarADISCO{};
    QLabel* lblModoGenerarADISCO{};

    QFrame* picBase{};
    std::array<QRadioButton*, 2> optBase{};
    QLabel *lblTitDesdeCero{}, *lblTitDesdeFichero{};
    QToolButton *cmdAbrirBASE{}, *cmdGuardarBASE{}, *cmdVerResumenFiltros{}, *imgINICombinacion{}, *cmdDesdeFichero{};
    QLineEdit *txtFicheroBASE{}, *txtFicheroASCII{};
    QLabel *lblTitFichero{}, *lblTitCargarReintegros{};
    QCheckBox* chkCargarReintegros{};
    QLabel* lblIdioma{};
    QComboBox* cboIdioma{};

    QFrame* picApuestas{};
    QLabel *lblApuestasDirecto{}, *lblApuestasCondicionadas{}, *lblTitApuestasReducidas{};
    QLineEdit *txtApuestasIniciales{}, *txtApuestasCondicionadas{}, *txtApuestasReducidas{};
    EtiquetaPulsable* lblCalcular{};
    QLabel* imgIcoCalcular{};
    QPushButton *cmdFiltros{}, *cmdVerOpcionesReduccion{};
    QLabel* lblNumeroFiltrosActivados{};
    QToolButton* cmdVerInformeEliminadas{};
    QFrame* picOpcionesGuardar{};
    QLabel* lblGuardarApuestas{};
    QToolButton *imgGuardarReduccion{}, *cmdImprimirInformeApuestas{}, *cmdVerenBlocdeNotas{};
    QCheckBox* chkGuardarAutomaticamente{};

    QFrame* picVentanaEspera{};
    QLabel* lbltituloProgress{};
    QFrame* picFondoProgressBar{};
    QFrame* lblProgressBar{};
    QFrame* picDetener{};
    QToolButton* cmdDETENER{};
    QTimer* Timer1{};

    QMenu *menuArchivo{}, *menuDesarrollos{}, *menuUtilidades{}, *menuAyuda{};
    QAction *menuNuevaBaseXML{}, *menuAbrirBaseXML{}, *menuGuardarBaseXML{}, *menuGuardarASCII{}, *menuGuardarASD{},
        *menuOpcionesGuardar{}, *menuSalir{};
    QAction *menuCalcularCombinacion{}, *menuImprimirCombinacion{}, *menuImpresionMultiple{}, *menuAnalisis{},
        *menuEstadisticasSorteos{}, *menuGarantiasYPremiosSistemaACTUAL{}, *menuGarantiasYPremiosOTROSistema{};
    QAction *menuEscrutadorSimple{}, *menuEscrutinio{}, *menuGeneradorApuestasNumeros{},
        *menuGeneradorApuestasPorcentajes{}, *menuSistemasPropios{}, *menuAlgebra{}, *menuFraccionador{}, *menuPenas{},
        *menuUtilidadCR{}, *menuTsiM{}, *menuReductorIndependiente{}, *menuVerFiltros{}, *menuVerInformeEliminadas{};
    QAction *menuManual{}, *menuWeb{}, *menuTwitter{}, *menuComprobarVersion{}, *menuAcercade{};

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Construction (frmPrincipal.cpp)
    void CrearHerramientas();
    void CrearPanelNumeros();
    void CrearPanelReintegros();
    void CrearPanelParametros();
    void CrearPanelBase();
    void CrearPanelApuestas();
    void CrearVentanaEspera();
    void CrearMenus();
    void Conectar();
    void Cargar();                        // the start-up sequence
    void Timer1_Timer();
    void Descargar();                     // frees the bet arrays
    bool ConfirmarSalida();               // saved, or the player says Yes
    void LeerCalibracion();               // print calibration file into the working state
    void CrearMenuItems();
    // Room kept from the start for every text a control of a layout can
    // show, in every language of cboIdioma, so no choice moves anything.
    void ReservarAnchos();                // frmPrincipalMenus.cpp

    // Handlers (frmPrincipalSeleccion.cpp)
    void cboTipoJuego_Click();
    void cboV_Click();
    void cboK_Click();
    void cboT_Click();
    void cboIdioma_Click();
    void lblNumero_Click(int indice);
    void lblEstrella_Click(int indice);
    void imgINIFila_Click(int fila);
    void imgINIColumna_Click(int columna);
    void AlternarGrupo(const std::vector<int>& numeros, int primero);
    void cmdAlazar_Click();
    void optBase_Click(int indice);
    void chkGenerarADISCO_Click(bool marcado);
    void chkGuardarREINTEGROS_Click();
    void chkCargarReintegros_Click(bool marcado);
    void CargarTiposJuego();
    // The extras' title of game `tipo` in the current language, or in `idioma`.
    QString TituloExtrasJuego(int tipo) const;
    QString TituloExtrasJuego(int tipo, const QString& idioma) const;
    // The first and last extra the panel offers for game `tipo`; none for a
    // game without extras.
    std::optional<std::pair<int, int>> EstrellasJuego(int tipo) const;
    // "Cargar <extras' title> :", from the title lblTitReintegros shows.
    void RotularCargarReintegros();
    static QString RotuloCargarReintegros(const QString& titulo, const QString& idioma);
    void HerramientasSeisCuarentaYNueve(bool ofrecer);
    void OcultarNumerosPorEncimaDe(int v);
    void ElegirGarantiaInicial();

    // Menus (frmPrincipalMenus.cpp)
    void cmdFiltros_Click();
    void cmdVerOpcionesReduccion_Click();
    void Abrir(QObject* control);
    // Enables a command only when a window is wired to it.
    void Habilitar(QObject* control, bool habilitado);
    bool Disponible(QObject* control) const;

    EstadoTrabajo& estado_;
    GeneradorAleatorio colores_;          // the overlay's title colours
    bool cierrePorCodigo_ = false;
    std::map<QObject*, std::function<void()>> abridores_;
    std::function<void()> abrirAutor_;
    std::map<QComboBox*, std::function<void()>> manejadores_;
    std::set<QObject*> pendientes_;              // commands whose window is not wired yet
    std::map<QObject*, bool> habilitadoPedido_;  // what the window's rules ask for each of them
    // The language of the texts the windows show: the last one chosen whose
    // file was found (a language without its file leaves every text as it was).
    QString idiomaTextos_ = QStringLiteral("Spanish");
};

} // namespace zephalin
