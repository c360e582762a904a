#pragma once
// The multi-file scrutiny window, "MultiEscrutinios": a list of bet files
// checked against every draw of a draws file, or against one combination the
// player types or draws at random, with a prize summary per file
// (evaluation/MultiEscrutinio.h does the counting). For the 6-from-49
// games; opened modally from the main window with nothing set.
#include "core/EstadoTrabajo.h"
#include "core/GeneradorAleatorio.h"
#include "core/MatrizApuestas.h"

#include "evaluation/VentanaEvaluacion.h"

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmMultiEscrutinio : public zephalin::DialogoSoloVolver {
public:
    frmMultiEscrutinio(zephalin::EstadoTrabajo& estado, const QString& idioma, const QString& textoTipoJuego,
                       QWidget* padre = nullptr);
    ~frmMultiEscrutinio() override;

    // Window state.
    zephalin::MatrizApuestas TablaSorteos;     // the draws read, rows 1..count
    int16_t EscrutinioDetenido = zephalin::FALSO;
    int16_t ImportandoSorteos = zephalin::FALSO;
    int hilos = 0;                             // threads of a run; 0 = every thread of the machine

    // Controls, by their names.
    QFrame* picOpciones{};
    std::array<QRadioButton*, 2> optTipo{};
    QLabel* lblTitContraFichero{};
    QLineEdit* txtFicheroASCIISORTEOS{};
    QToolButton* cmdDesdeFicheroSORTEOS{};
    QToolButton* imgINICombinacionSORTEOS{};
    QLabel* lblTitSorteosCargados{};
    QLineEdit* txtApuCargadasSORTEOS{};
    QLabel* lblTitContraApuesta{};
    QLineEdit* txtColumnaSencilla{};
    QPushButton* cmdGenerarAlAzar{};
    QLineEdit* txtTipoJuego{};
    QLabel* lblTitFicheros{};
    QListWidget* lstFicheros{};
    QToolButton* cmdADD{};
    QToolButton* cmdDEL{};
    QToolButton* cmdDELALL{};
    QLabel* lblTitResumenPremios{};
    QCheckBox* chkTipoListadoPremios{};
    QToolButton* imgVerInformeResumenPremios{};
    QPlainTextEdit* txtInforme{};
    QLabel* lblEtqEstado{};
    QLabel* lblEstado{};
    QLineEdit* txtImportando{};
    QPushButton* cmdEscrutar{};
    QPushButton* cmdVolver{};
    QFrame* picVentanaEspera{};
    QLabel* lbltituloProgress{};
    QFrame* picFondoProgressBar{};
    QLabel* lblProgressBar{};
    QToolButton* cmdStop{};

    void DeshabilitarControles();
    void HabilitarControles();

    // Handlers, also called by tests.
    void optTipo_Click(int indice);
    void cmdDesdeFicheroSORTEOS_Click();
    void imgINICombinacionSORTEOS_Click();
    void cmdGenerarAlAzar_Click();
    void cmdADD_Click();
    void cmdDEL_Click();
    void cmdDELALL_Click();
    void cmdEscrutar_Click();
    void cmdStop_Click() { EscrutinioDetenido = zephalin::VERDADERO; }
    void imgVerInformeResumenPremios_Click();
    void cmdVolver_Click();

    // Totals of the last run per file (in list order): bets read and bet-draw
    // pairs with 0..6 hits.
    struct ResultadoFichero {
        QString ruta;
        int64_t apuestas = 0;
        std::array<int64_t, 7> porAciertos{};
        QString error;
    };
    const std::vector<ResultadoFichero>& Resultados() const { return resultados_; }

    // The prize summary of `resultados` against `contra` (the draws file or
    // the single combination), as the summary box shows it: a table whose
    // columns of figures are as wide as their widest entry and a blank.
    QString TextoResumen(const std::vector<ResultadoFichero>& resultados, const QString& contra) const;

    static QString NombreFicheroResumen();
    static QString NombreFicheroDetalle();

private:
    void CrearControles();
    void Cargar();
    void MostrarEstado(const QString& accion, int fichero, int ficheros, const QString& ruta);
    void EscrutarFicheros(const zephalin::MatrizApuestas& sorteos, int64_t numeroSorteos, const QString& contra);
    QString Mensaje(const char* textoDefecto, const char* clave) const;

    zephalin::EstadoTrabajo& estado_;
    QString idioma_;
    QString textoTipoJuego_;
    std::vector<ResultadoFichero> resultados_;
    std::vector<QWidget*> deshabilitables_;
    zephalin::GeneradorAleatorio generador_;
};
