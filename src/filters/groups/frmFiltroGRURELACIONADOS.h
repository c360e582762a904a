#pragma once
// "GRUPOS RELACIONADOS": the settings of filter 5. Sixty groups, one shown at
// a time; each has six subgroups of numbers (six number grids on a panel
// that scrolls) and six conditions, the hit counts 0..K each accepts. Every
// edit is written at once. "&Volver" checks all sixty groups, moves the
// subgroups that hold numbers to the front of every group (the filter and
// the base file rely on it) and closes; it is the only way out.
#include "core/EstadoTrabajo.h"
#include "filters/EntornoVentanaFiltro.h"
#include "ui/RejillaNumeros.h"

#include <QDialog>

#include <array>

class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zephalin {

class frmFiltros;

class frmFiltroGRURELACIONADOS : public QDialog {
public:
    static constexpr int GRUPOS = 60;
    static constexpr int SUBGRUPOS = 6;

    frmFiltroGRURELACIONADOS(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno, QWidget* padre = nullptr);
    // Opened from the filter list: its state, language and boxes, and the
    // main window behind it.
    explicit frmFiltroGRURELACIONADOS(frmFiltros& lista);

    // Check, pack and close; false (the window stays) after a message.
    bool tryLeave();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MostrarBloqueNumeros();
    void MostrarBloqueAciertos();
    void MostrarTitulos();
    void ActualizarBotonesPagina();
    void ActualizarTitulo();
    void PrepararDesplazamiento();
    void Paginar(int paso);
    void Modificar(int k);
    int Grupo() const;
    int Desplazamiento() const { return (Grupo() - 1) * SUBGRUPOS; } // s0
    // 0 when every group passes, else the first failing group and its message.
    int PrimerGrupoErroneo(QString& error) const;
    void CompactarSubgrupos();
    QString Mensaje(const char* defecto, const char* clave) const;

    EstadoTrabajo& estado_;
    EntornoVentanaFiltro entorno_;
    bool saliendo_ = false;

    QPushButton *cmdMENOSBloque = nullptr, *cmdMASBloque = nullptr, *cmdVolver = nullptr;
    QLabel *lblNumeroGrupo = nullptr, *lblSubgrupos = nullptr, *lblIntervaloSubgrupos = nullptr, *lblTitAciertos = nullptr;
    QFrame *picContenedor = nullptr, *picFondo = nullptr, *Shape1 = nullptr;
    QScrollBar *VScroll = nullptr, *HScroll = nullptr;
    std::array<RejillaNumeros*, SUBGRUPOS> picNumeros{};
    std::array<QLineEdit*, SUBGRUPOS> txtAciertos{};
    std::array<QPushButton*, SUBGRUPOS> cmdModificar{};
};

} // namespace zephalin
