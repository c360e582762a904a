#pragma once
// "FILTROS": the sixteen filters in their fixed order, each with its on/off
// box, the button of its settings window and what it removed in the last
// computation, plus clear-all and the eliminated-bets report. While the list
// is open its boxes are the working copy of FiltroActivo; they are written
// back on every way out (tryLeave) and before each report.
//
// How a filter settings window hooks in
// -------------------------------------
// Each settings window is built on the list, `frmFiltroX(frmFiltros& lista)`
// (estado: lista.Estado(), language: lista.Idioma(), parent: &lista), and
// marks its filter with lista.MarcaFiltroActivo(i) when the player changes
// a setting. To enable a row's button, put the window in that row of the
// table in filters/AbridoresFiltros.cpp (one line: `Abrir<frmFiltroX>,`)
// and include its header there; a row left at nullptr keeps its button
// disabled (its box still works). Group-type rows (4, 5, 12, 13, 16) get
// their page variable set to 1 before and their "(n/max)" caption after the
// window, here, whatever the window does.
#include "core/EstadoTrabajo.h"
#include "filters/InformeEliminadas.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zephalin {

class frmFiltros : public QDialog {
    Q_OBJECT
public:
    using Abridor = void (*)(frmFiltros& lista);
    // Row i (1..16) of the window table; nullptr: no window yet.
    static const std::array<Abridor, 17>& AbridoresFiltros();

    // Reads TipoK (the opener sets it from the main window's cboK first).
    frmFiltros(EstadoTrabajo& estado, const QString& idioma, QWidget* padre = nullptr);

    // The main window's conditioned and reduced counters, for the report.
    qint64 ApuestasCondicionadas = 0;
    qint64 ApuestasReducidas = 0;

    EstadoTrabajo& Estado() { return estado_; }
    const QString& Idioma() const { return idioma_; }

    // MarcaFiltroActivo: ticks the box of filter i (1..16), then FiltroActivo(i) = 1.
    void MarcaFiltroActivo(int filtro);
    QCheckBox* chkFiltros(int fila) const { return chkFiltros_[static_cast<std::size_t>(fila)]; }
    QPushButton* BotonFiltro(int filtro) const { return botones_[static_cast<std::size_t>(filtro)]; }

    // Replaces the window a row opens (tests); enables its button by the same rules.
    void FijarAbridor(int filtro, Abridor abridor);
    void AbrirFiltro(int filtro);

    // imgINIFiltros: unticks every box, nothing else.
    void imgINIFiltros_Click();
    // Copies the boxes into FiltroActivo, writes the report and opens it.
    void cmdVerInformeEliminadas_Click();

    // Writes the boxes into FiltroActivo and closes.
    bool tryLeave();

    // The report, written and opened in the text editor; a failure is shown
    // over `padre` with FPRINCIPAL0003 and its description. Shared with the
    // main window's command.
    static bool MostrarInformeEliminadas(QWidget* padre, const DatosInformeEliminadas& datos, const QString& idioma);
    // Any report `nombre` of `lineas`, written and opened the same way.
    static bool MostrarInforme(QWidget* padre, const QString& nombre, const QStringList& lineas, const QString& idioma);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Cargar();
    void CopiarCasillas();
    // lblNumeroELiminadas of filter i: its count when its box is ticked and
    // it ran in the last complete computation, else "-".
    void MostrarCuenta(int filtro);
    void HabilitarBoton(int filtro);
    void PonerTituloGrupos(int filtro);
    bool SoloSeisDeshabilitado(int filtro) const;

    EstadoTrabajo& estado_;
    QString idioma_;
    bool saliendo_ = false;
    std::array<Abridor, 17> abridores_{};
    std::array<QCheckBox*, 16> chkFiltros_{};
    std::array<QLabel*, 16> lblNumeroELiminadas_{};
    std::array<QPushButton*, 17> botones_{};
    QLabel *lblTitulo = nullptr, *lblAvisoK = nullptr, *lblCalculoDetenido = nullptr;
    QToolButton *imgINIFiltros = nullptr, *cmdVerInformeEliminadas = nullptr;
    QPushButton* cmdVolver = nullptr;
};

} // namespace zephalin
