#pragma once
// What the two windows of 210 number groups share (number groups, filter 4;
// groups between limits, filter 16): three number grids side by side showing
// the three groups of a page, 70 pages, a box of accepted hit counts and a
// "Modificar" button under each grid, and the check of every group when the
// window is left. Each window adds what is its own: the counts it offers,
// which actions mark the filter active, its caption, its way out.
#include "core/EstadoTrabajo.h"
#include "filters/EntornoVentanaFiltro.h"
#include "ui/RejillaNumeros.h"

#include <QDialog>
#include <QString>

#include <array>

class QBoxLayout;
class QCloseEvent;
class QLineEdit;
class QPushButton;

namespace zephalin {

class VentanaGruposNumeros : public QDialog {
public:
    static constexpr int GRUPOS = 210;
    static constexpr int PAGINAS = 70;
    static constexpr int GRUPOS_POR_PAGINA = 3;

    // Checks every group and, when all pass, whatever the window adds; closes
    // the window or, after showing the first failure, keeps it open.
    bool tryLeave();

protected:
    struct Datos {
        int filtro;                                    // 4 or 16
        const char* nombreGrupos;                      // its name for ObtenerGruposUsados
        Tabla2<uint8_t, 211, 91> AjustesFiltros::*numeros;
        int16_t AjustesFiltros::*pagina;               // 1..70
        bool todosMarcanFiltro;                        // select all and clear mark the filter active
        bool paginarActualizaTitulo;                   // "+" and "-" recompute the caption
    };

    VentanaGruposNumeros(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno, const Datos& datos,
                         QWidget* padre);

    // The group's accepted-count flags 0..MaximoAciertos().
    virtual uint8_t* Aciertos(int grupo) = 0;
    virtual int MaximoAciertos() const = 0;
    virtual QString TextoTitulo() const = 0;          // the caption before " (n/210)"
    // Runs when every group passed; false keeps the window open.
    virtual bool ValidarResto() { return true; }

    // Load steps, in the order each window gives.
    void PrepararRejillas();                          // ticket layout, visibility, captions, enabling
    void ActualizarBotonesPagina();
    void ActualizarTitulo();
    void MostrarBloqueNumeros();
    void MostrarBloqueAciertos();
    void MostrarTitulosGrupos();

    QString Mensaje(const char* defecto, const char* clave) const;
    int Pagina() const;
    int Desplazamiento() const { return (Pagina() - 1) * GRUPOS_POR_PAGINA; }
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

    EstadoTrabajo& estado_;
    EntornoVentanaFiltro entorno_;
    Datos datos_;
    bool saliendo_ = false;

    std::array<RejillaNumeros*, GRUPOS_POR_PAGINA> picNumeros{};
    std::array<QLineEdit*, GRUPOS_POR_PAGINA> txtAciertos{};
    std::array<QPushButton*, GRUPOS_POR_PAGINA> cmdModificar{};
    QPushButton *cmdMENOSBloque = nullptr, *cmdMASBloque = nullptr, *cmdVolver = nullptr;
    QBoxLayout* zonaInferior_ = nullptr; // where a window adds its own controls, above "&Volver"

private:
    void Paginar(int paso);
    void Modificar(int i);
    void CambioRejilla(RejillaNumeros::Cambio cambio);
    // 0 when every group passes, else the first failing group and its message.
    int PrimerGrupoErroneo(QString& error);
};

} // namespace zephalin
