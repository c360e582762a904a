#pragma once
// "Imprimir informe de apuestas": a report of the current bets, twenty ticket
// panels of eight bets per page under an editable header with a logo and
// over an editable footer, shown page by page and printed (or written to a
// PDF where no printer is installed).
#include "core/EstadoTrabajo.h"

#include <QDialog>
#include <QImage>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolButton;
class QWidget;

namespace zephalin {

class frmImprimirInformePDF : public QDialog {
    Q_OBJECT
public:
    // `reintegrosGuardados`: the main window's chkGuardarREINTEGROS, read
    // whenever a page is composed.
    frmImprimirInformePDF(const EstadoTrabajo& estado, const QString& idioma, std::function<bool()> reintegrosGuardados,
                          uint8_t publicFormOrigen, int32_t publicApuestasMostrar, QWidget* padre = nullptr);

    static constexpr int ApuestasPorBoletoInforme = 8;
    static constexpr int BoletosPorPaginaInforme = 20;
    int64_t BoletosInforme = 0;
    int64_t PaginasInforme = 0;
    int64_t PaginaMostrada = 1;

    bool MostrarPagina(int64_t p);
    // The composed page in twips, at the painter's origin.
    void DibujarPagina(QPainter& pintor) const;
    QImage Logo() const { return logo_; }
    void CargarLogo(const QString& ruta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void Editar(QLabel* etiqueta);
    void TerminarEdicion();
    void cboNumeroPaginas_Click();
    void cmdImprimir_Click();
    void MostrarLogo();
    // The page's labels in the font that fits their text on the screen.
    void AjustarPagina();

    const EstadoTrabajo& estado_;
    QString idioma_;
    std::function<bool()> reintegrosGuardados_;
    uint8_t origen_;
    int64_t N_;
    QImage logo_;

public:
    QFrame* picContenedor{};
    QWidget* picPagina{};
    QLabel *lblCabecera{}, *imgLogo{}, *lblPie{}, *lblNumeroPagina{};
    std::array<QLabel*, 20> lblBoleto{};
    QPlainTextEdit* txtEdicion{};
    QComboBox *cboNumeroPaginas{}, *cboNombreImpresora{};
    QLineEdit *txtNPaginaINI{}, *txtNPaginaFIN{}, *txtImagen{};
    QFrame* lineSeparacion{};
    QPushButton *cmdAbrirImagen{}, *cmdIniImagen{}, *cmdImprimir{}, *cmdVolver{};
    QScrollBar* VScroll1{};
};

} // namespace zephalin
