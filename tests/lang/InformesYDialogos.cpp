#include "InformesYDialogos.h"

#include "core/EstadoTrabajo.h"
#include "core/TiposJuego.h"
#include "evaluation/VistaPrincipal.h"
#include "evaluation/frmAnalisis.h"
#include "evaluation/frmEscrutarSimple.h"
#include "evaluation/frmGarantiasSobreSISTEMA.h"
#include "evaluation/frmGarantiasTOTAL.h"
#include "evaluation/frmMultiEscrutinio.h"
#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "filters/groups/frmFiltroVALORACIONES.h"
#include "io/CarpetaPrograma.h"
#include "printing/frmImprimirInformePDF.h"
#include "reduction/frmReductorIndependiente.h"
#include "reduction/frmReductorTsiM.h"
#include "tools/frmAlgebra.h"
#include "tools/frmCoeficienteRentabilidad.h"
#include "tools/frmFraccionador.h"
#include "tools/frmGeneradorApuestasNumeros.h"
#include "tools/frmGeneradorApuestasXPorcentaje.h"
#include "tools/frmSistemasPropios.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"
#include "ui/main/frmPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;

namespace {

// ---------------------------------------------------------------- helpers

void Pulsar(QWidget* w)
{
    if (w == nullptr) {
        ADD_FAILURE() << "no such control";
        return;
    }
    QTest::mouseClick(w, Qt::LeftButton);
}

// The control of `ventana` named `nombre`.
template <class T = QWidget>
T* Control(QWidget& ventana, const char* nombre)
{
    auto* c = ventana.findChild<T*>(QString::fromLatin1(nombre));
    if (c == nullptr) ADD_FAILURE() << ventana.objectName().toStdString() << " has no " << nombre;
    return c;
}

void Pulsar(QWidget& ventana, const char* nombre) { Pulsar(Control(ventana, nombre)); }

// `contenido` written to `nombre` in the program's folder; its path.
QString Fichero(const char* nombre, const QByteArray& contenido)
{
    const QString ruta = QDir(CarpetaPrograma()).filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "cannot write " << ruta.toStdString();
    f.write(contenido);
    return ruta;
}

// Six-number bets as the bet files hold them.
const QByteArray APUESTAS = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n01 02 03 04 07 08\r\n";

MatrizApuestas Matriz(const std::vector<std::vector<uint8_t>>& filas)
{
    MatrizApuestas m(filas.size(), static_cast<int>(filas.front().size()));
    for (std::size_t f = 0; f < filas.size(); ++f)
        for (std::size_t j = 0; j < filas[f].size(); ++j) m(f + 1, static_cast<int>(j) + 1) = filas[f][j];
    return m;
}

// A 6/49 working state on the numbers 1..8 holding `apuestas` bets (the
// first three of APUESTAS, then repeats of the first), with extras 1, 2, 3, ...
std::unique_ptr<EstadoTrabajo> Estado(std::size_t apuestas = 3)
{
    auto e = std::make_unique<EstadoTrabajo>();
    e->TipoK = 6;
    e->NumerosSeleccionables = 49;
    e->NumerosBase = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    e->TotalNumerosBase = 8;
    const std::vector<std::vector<uint8_t>> tres = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 7, 8}};
    std::vector<std::vector<uint8_t>> filas;
    for (std::size_t b = 0; b < apuestas; ++b) filas.push_back(tres[std::min<std::size_t>(b, 3) % 3]);
    e->Apuestas = Matriz(filas);
    e->Reintegros.assign(apuestas + 1, 0);
    for (std::size_t b = 1; b <= apuestas; ++b) e->Reintegros[b] = static_cast<uint8_t>(b % 10);
    e->CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    return e;
}

// What the main window hands the analysis and the scrutiny: its language
// and extras' title, with the bets carrying the ten extras of the Primitiva.
VistaPrincipal Vista(const frmPrincipal& principal)
{
    VistaPrincipal v = LeerVistaPrincipal(principal);
    v.GuardarReintegros = true;
    for (int e = 0; e < 10; ++e) v.EstrellaVisible[static_cast<std::size_t>(e)] = true;
    return v;
}

// The simple scrutiny of the three bets against the draw 1..6.
std::unique_ptr<frmEscrutarSimple> Escrutinio(EstadoTrabajo& e, const frmPrincipal& principal)
{
    auto v = std::make_unique<frmEscrutarSimple>(e, Vista(principal));
    v->ApuestasATRATAR = 3;
    v->show();
    return v;
}

// The lines of the report that `accion` writes and opens in the text editor.
QStringList InformeDe(const std::function<void()>& accion)
{
    ServicioEscritorio::Limpiar();
    accion();
    if (ServicioEscritorio::Peticiones().isEmpty()) return {};
    QFile f(ServicioEscritorio::UltimaPeticion().toLocalFile());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
}

// Loads a bet file through the open dialog that `boton` shows.
void CargarApuestas(QWidget* boton, const char* nombre = "apuestas.txt", const QByteArray& contenido = APUESTAS)
{
    ServicioDialogos::FijarSiguienteFichero(Fichero(nombre, contenido));
    Pulsar(boton);
}

template <class V, class... Args>
std::unique_ptr<V> Mostrar(Args&&... args)
{
    auto v = std::make_unique<V>(std::forward<Args>(args)...);
    v->show();
    return v;
}

// ---------------------------------------------------------------- reports

std::vector<CasoSalida> Informes()
{
    return {
        {QStringLiteral("frmAnalisis: cmdVerAnalisis"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Mostrar<frmAnalisis>(*e, Vista(p));
             v->publicApuestasAnalizar = 3;
             return InformeDe([&] { Pulsar(*v, "cmdVerAnalisis"); });
         }},
        {QStringLiteral("frmEscrutarSimple: txtPremios"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             return Escrutinio(*e, p)->TextoPremios().split(QStringLiteral("\r\n"));
         }},
        {QStringLiteral("frmEscrutarSimple: cmdVerBoletosPremiados"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Escrutinio(*e, p);
             return InformeDe([&] { Pulsar(*v, "cmdVerBoletosPremiados"); });
         }},
        {QStringLiteral("frmGarantiasTOTAL: cmdVerInformeTabulado"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado(1);
             auto v = Mostrar<frmGarantiasTOTAL>(*e, p.Idioma(), frmGarantiasTOTAL::DatosPrincipal{});
             Pulsar(v->cmdCalcularGarantias);
             return InformeDe([&] { Pulsar(v->cmdVerInformeTabulado); });
         }},
        {QStringLiteral("frmGarantiasSobreSISTEMA: cmdVerInformeTabulado"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado(1);
             auto v = Mostrar<frmGarantiasSobreSISTEMA>(*e, p.Idioma(), frmGarantiasSobreSISTEMA::DatosPrincipal{});
             CargarApuestas(v->cmdDesdeFichero);
             Pulsar(v->cmdCalcularGarantias);
             return InformeDe([&] { Pulsar(v->cmdVerInformeTabulado); });
         }},
        {QStringLiteral("frmMultiEscrutinio: imgVerInformeResumenPremios"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Mostrar<frmMultiEscrutinio>(*e, p.Idioma(), p.cboTipoJuego->currentText());
             CargarApuestas(v->cmdDesdeFicheroSORTEOS, "d.txt", "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n");
             ServicioDialogos::FijarSiguientesFicheros({Fichero("b.txt", APUESTAS)});
             Pulsar(v->cmdADD);
             Pulsar(v->cmdEscrutar);
             return InformeDe([&] { Pulsar(v->imgVerInformeResumenPremios); });
         }},
    };
}

} // namespace

const std::vector<CasoSalida>& CasosInformes()
{
    static const std::vector<CasoSalida> casos = Informes();
    return casos;
}
