#pragma once
// "DISTANCIAS" (filter 3): lowest and highest gap between each two
// consecutive numbers of a bet and between the first and the sixth, whether
// the gaps are sorted before comparing, and the range of the gap sum.
#include "filters/VentanaRango.h"

#include <array>

class QCheckBox;
class QLabel;

namespace zephalin {

class frmFiltroDISTANCIAS : public VentanaRango {
    Q_OBJECT
public:
    explicit frmFiltroDISTANCIAS(frmFiltros& lista);

    // Pairs 1-2, 2-3, 3-4, 4-5, 5-6, 1-6.
    std::array<QLineEdit*, 6> txtMin{}, txtMax{};
    std::array<QLabel*, 5> lblDiferencia{};
    QLineEdit *txtSumaDistanciasMinimo = nullptr, *txtSumaDistanciasMaximo = nullptr;
    QCheckBox* chkOrdenadas = nullptr;

protected:
    bool Comprobar() override;
    void Guardar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ActualizarDiferencia(int par);
};

} // namespace zephalin
