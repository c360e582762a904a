#pragma once
// "AUTOR": the hidden author window. Its picture is drawn by the program
// itself, and its one image button lights up under the mouse.
#include <QDialog>
#include <QPixmap>

class QLabel;
class QWidget;

namespace zephalin {

class frmAutor : public QDialog {
    Q_OBJECT
public:
    explicit frmAutor(QWidget* padre = nullptr);
    bool BotonResaltado() const { return resaltado_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Resaltar(bool si);
    static QPixmap Retrato();
    static QPixmap Boton(bool resaltado);

    QLabel* Image1;
    QWidget* picICONOS;
    QLabel* cmdVolver0;
    QPixmap normal_, resaltadoImagen_;
    bool resaltado_ = false;
};

} // namespace zephalin
