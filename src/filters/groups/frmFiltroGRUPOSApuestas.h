#pragma once
// "GRUPOS DE APUESTAS": the settings of the bet-groups filter. Ten groups of
// up to 12,000 reference bets, each bet with its accepted range of common
// numbers and each group with the fewest (MIN) and most (MAX) reference bets
// a candidate must hit. Bets come from a bets text file or from the group's
// own XML file; the base file keeps only names and limits.
//
// A load replaces the group only once the file has been read whole: a file
// that fails, or a stop pressed while it loads, leaves the group as it was.
// The window is left only through Volver, which checks every group. A limit
// box holding text that is no number stops Volver, the page change and the
// XML save alike: it is never read as 0.
#include "core/EstadoTrabajo.h"
#include "filters/groups/TextoGrupoApuestas.h"
#include "filters/groups/VentanaDiezGrupos.h"

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace zephalin {
class frmFiltros;
}

class frmFiltroGRUPOSApuestas : public zephalin::VentanaDiezGrupos {
    Q_OBJECT
public:
    // `chkFiltro`: the filter list's check box of this filter (may be null);
    // the window ticks it where it marks the filter active.
    frmFiltroGRUPOSApuestas(zephalin::EstadoTrabajo& estado, const QString& idioma, QCheckBox* chkFiltro = nullptr,
                            QWidget* padre = nullptr);
    // Opened from the filter list: its state, language and box of filter 12.
    explicit frmFiltroGRUPOSApuestas(zephalin::frmFiltros& lista);

    // Volver: stores the group shown, checks every group; closes when they pass.
    bool tryLeave();

    // The commands, as their buttons run them.
    void CargarColumnas();
    void BorrarColumnas();
    void Modificar();
    void AbrirColumnasXML();
    void GuardarColumnasXML();

private:
    // The limits and the name shown are stored on every page change; a limit
    // that is no number keeps the page.
    bool GuardarGrupo() override;
    void MostrarGrupo() override { MostrarGrupoApuestas(); }
    void MostrarGrupoApuestas();
    void BorrarGrupoApuestas();
    void MarcaFiltroActivo();
    void GuardarCajas(bool recortarNombre);
    void LlenarLista(int n);
    void LlenarIndices(int n);
    void Ocupado(bool si);

    int16_t detenido_ = 0;

    QLabel *lblTitFicheroCargado = nullptr, *lblTitApuestasTratar = nullptr, *lblTitAciertos = nullptr;
    QLabel *lblNota1 = nullptr, *lblNota2 = nullptr, *lblTitAcertarPorLoMenos = nullptr, *lblTitAcertarComoMaximo = nullptr;
    QLabel *lblApuestasGrupo = nullptr, *lblAciertosGrupo = nullptr;
    std::array<QLabel*, 2> lblTitApuestas{}; // "APUESTAS" after each limit box
    QPushButton *cmdModificar = nullptr, *cmdVolver = nullptr;
    QPushButton* cmdDetener = nullptr;
    QLineEdit *txtFichero = nullptr, *txtAciertosMINIMO = nullptr, *txtAciertosMAXIMO = nullptr;
    QToolButton *cmdCargarColumnas = nullptr, *cmdBorrarColumnas = nullptr, *cmdAbrirColumnasXML = nullptr,
                *cmdGuardarColumnasXML = nullptr;
    QListWidget* lstColumnas = nullptr;
    QComboBox *cboI1 = nullptr, *cboI2 = nullptr, *cboAciertosMIN = nullptr, *cboAciertosMAX = nullptr;
    QProgressBar* prgCarga = nullptr;
};
