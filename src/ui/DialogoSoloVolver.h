#pragma once
// A window left only through its "&Volver" button: Esc and the title bar's
// close do nothing. Shared by every window with that rule, so there is one
// definition of the class in the program.
#include <QDialog>

class QCloseEvent;

namespace zephalin {

class DialogoSoloVolver : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // "&Volver": restores the system menu and closes the window.
    void SalirPorVolver();
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    bool saliendo_ = false;
};

} // namespace zephalin
