#pragma once
// What every filter settings window shares: it is opened from the filter
// list and built on it, edits the working state in place, marks its filter
// active in the list (MarcaFiltroActivo), and is left through tryLeave() on
// every way out ("&Volver", the title bar, Esc). A box that takes digits and
// holds text that is no number stops every way out before the window's own
// checks. A window that checks its entries overrides Comprobar() (show the
// message, return false to stay open); Guardar() writes what is written only
// at leaving.
#include "core/EstadoTrabajo.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zephalin {

class frmFiltros;

class VentanaFiltro : public QDialog {
    Q_OBJECT
public:
    VentanaFiltro(frmFiltros& lista, int filtro, const char* nombre, const QString& titulo);

    // Runs the checks; on success writes and closes.
    bool tryLeave();
    // MarcaFiltroActivo for this window's filter.
    void ActivarFiltro();

    frmFiltros& Lista() { return lista_; }

protected:
    virtual bool Comprobar() { return true; }
    virtual void Guardar() {}
    // The "&Volver" button, created here so each window only places it.
    QPushButton* BotonVolver();
    // A heading: a bold label.
    QLabel* Cabecera(const char* nombre, const QString& texto);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    frmFiltros& lista_;
    EstadoTrabajo& estado_;
    AjustesFiltros& aj_;
    const int filtro_;
    const QString idioma_;

private:
    bool saliendo_ = false;
    QPushButton* cmdVolver_ = nullptr;
};

} // namespace zephalin
