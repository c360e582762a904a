#pragma once
// What the two ten-group filter windows share (bet groups, filter 12;
// valuations, filter 13): one group a page under the header "-  GRUPO n  +",
// the page change that stores the group shown before it moves (a group that
// does not pass keeps the page), the caption with the groups in use, the
// filter list's box, and the rule that only "&Volver" leaves the window.
// Each window adds its own controls and what storing and showing a group is.
#include "core/EstadoTrabajo.h"
#include "ui/DialogoSoloVolver.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace zephalin {

class VentanaDiezGrupos : public DialogoSoloVolver {
public:
    static constexpr int GRUPOS = 10;

    // "-" (paso -1) and "+" (paso +1).
    void CambiarPagina(int paso);

protected:
    struct Datos {
        int16_t AjustesFiltros::*grupoActual; // 1..10
        const char* nombreGrupos;             // its name for ObtenerGruposUsados
        const char* titulo;                   // the caption and its message key
        const char* claveTitulo;
    };

    // `chkFiltro`: the filter list's box of this filter (may be null).
    VentanaDiezGrupos(EstadoTrabajo& estado, const QString& idioma, QCheckBox* chkFiltro, const Datos& datos,
                      QWidget* padre);

    // A push button that is never the default one.
    QPushButton* Boton(const char* nombre, const QString& texto);
    // Makes lblNumeroGrupo, cmdMENOSBloque and cmdMASBloque; returns their row.
    QHBoxLayout* CrearCabeceraGrupos();

    // Stores what the page shows into the group; false keeps the page.
    virtual bool GuardarGrupo() = 0;
    virtual void MostrarGrupo() = 0;

    int Grupo() const { return estado_.Filtros.*datos_.grupoActual; }
    // lblNumeroGrupo: "GRUPO n" in the window's language.
    void MostrarNumeroGrupo();
    void ActualizarTitulo();
    // Ticks the filter list's box; the list copies it into the filter's
    // switch when it closes.
    void MarcarCasilla();
    QString M(const char* defecto, const char* clave) const;

    EstadoTrabajo& estado_;
    QString idioma_;
    QCheckBox* chkFiltro_;

    QLabel* lblNumeroGrupo = nullptr;
    QPushButton *cmdMENOSBloque = nullptr, *cmdMASBloque = nullptr;

private:
    Datos datos_;
};

} // namespace zephalin
