#pragma once
// "Comprobar versión": asks the maker's server for the latest version and
// shows the verdict and the news. The window waits for the reply as every
// download is waited for: it repaints, and drops what the player clicks or
// types meanwhile.
#include "ui/main/ComprobacionVersion.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zephalin {

class frmComprobarVersion : public QDialog {
    Q_OBJECT
public:
    frmComprobarVersion(const QString& idioma, const QString& carpetaPrograma, QWidget* padre = nullptr);

    static QString VersionPrograma();
    static QString FechaPrograma();
    static QString DireccionWeb();

    void cmdComprobar_Click();
    // The verdict on a reply, or on its failure, as the check shows it.
    void Respuesta(const RespuestaVersion& r);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString TextoFallo(FalloDescarga fallo) const;
    void Veredicto(bool verde, const QString& texto);
    QString Mensaje(const char* defecto, const char* clave) const;

    QString idioma_;
    QString carpeta_;
    QLabel* lblVersion;
    QLineEdit* txtVersion;
    QLabel* lblEstado;
    QPlainTextEdit* txtEstado;
    QLabel* lblNovedades;
    QPlainTextEdit* txtNovedades;
    QLabel* lblComprobando;
    QPushButton* cmdComprobar;
    QPushButton* cmdVolver;
};

} // namespace zephalin
