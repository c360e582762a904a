/*
 * Sets valuations per group for numbers 1..49, with up to four min-max intervals, on top of the
 * ten-group window base. Each of the 49 lists is enabled only for a number selected in the main
 * window, and item i of a list holds value i. MostrarGrupoValoraciones loads the current group
 * from the working state into lists and boxes. ValidarGuardarGrupo writes them back after its
 * checks. The counts, sum and title are refreshed whenever a list changes, and percentage files
 * can be loaded into or saved from the lists. Leaving goes through tryLeave.
 */
#include "filters/groups/frmFiltroVALORACIONES.h"

#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "filters/MotorFiltros.h"
#include "filters/frmFiltros.h"
#include "ui/BloqueoCerrar.h"
#include "ui/ControlesHerramientas.h"
#include "ui/DialogosFicheros.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zephalin;

// seleccionado tells which numbers 1..49 are selected in the main window; chkFiltro is the
// filter's box in the list.
frmFiltroVALORACIONES::frmFiltroVALORACIONES(EstadoTrabajo& estado, const QString& idioma, std::function<bool(int)> seleccionado,
                                             QCheckBox* chkFiltro, QWidget* padre)
    : VentanaDiezGrupos(estado, idioma, chkFiltro,
                        {&AjustesFiltros::GrupoActualValoraciones, "VALORACIONES", "GRUPOS VALORACIONES", "FPRINCIPAL0194"},
                        padre)
{
    setObjectName(QStringLiteral("frmFiltroVALORACIONES"));
    setWindowTitle(QStringLiteral("GRUPOS VALORACIONES"));
    setModal(true);

    QHBoxLayout* cabecera = CrearCabeceraGrupos();
    cmdVolver = Boton("cmdVolver", QStringLiteral("&Volver"));

    fraPorcentajes = Nuevo<QGroupBox>(this, "fraPorcentajes");
    auto* rejilla = new QGridLayout;
    // Fills cboPorcentaje with the 49 lists and lblNumeroFINAL with their labels, laid out in the
    // frame's grid.
    CrearListasPorcentaje(fraPorcentajes, rejilla, cboPorcentaje, lblNumeroFINAL);
    lblTitValoracionesSeleccionadas = Etiqueta(fraPorcentajes, "lblTitValoracionesSeleccionadas", QStringLiteral("Valoraciones Seleccionadas"));
    lblValoracionesSeleccionadas = Etiqueta(fraPorcentajes, "lblValoracionesSeleccionadas", QStringLiteral("0"));
    lblTitSumaValoraciones = Etiqueta(fraPorcentajes, "lblTitSumaValoraciones", QStringLiteral("Suma de Valoraciones :"));
    lblSumaPorcentajes = Etiqueta(fraPorcentajes, "lblSumaPorcentajes", QStringLiteral("0"));
    imgININumeros = BotonImagen(fraPorcentajes, "imgININumeros", QStyle::SP_DialogResetButton, QStringLiteral("Inicializar"),
                                QStringLiteral("Inicializar todas las valoraciones"));
    cmdAbrirPorcentajes = BotonImagen(fraPorcentajes, "cmdAbrirPorcentajes", QStyle::SP_DialogOpenButton, QStringLiteral("Abrir"),
                                      QStringLiteral("Abrir Fichero de Porcentajes"));
    cmdGuardarPorcentajes = BotonImagen(fraPorcentajes, "cmdGuardarPorcentajes", QStyle::SP_DialogSaveButton,
                                        QStringLiteral("Guardar"), QStringLiteral("Guardar Fichero de Porcentajes"));
    auto* cuentas = new QGridLayout;
    cuentas->addWidget(lblTitValoracionesSeleccionadas, 0, 0);
    cuentas->addWidget(lblValoracionesSeleccionadas, 0, 1);
    cuentas->addWidget(lblTitSumaValoraciones, 1, 0);
    cuentas->addWidget(lblSumaPorcentajes, 1, 1);
    auto* imagenes = new QHBoxLayout;
    imagenes->addWidget(imgININumeros);
    imagenes->addWidget(cmdAbrirPorcentajes);
    imagenes->addWidget(cmdGuardarPorcentajes);
    auto* marco = new QVBoxLayout(fraPorcentajes);
    marco->addLayout(rejilla);
    marco->addLayout(cuentas);
    marco->addLayout(imagenes);

    auto* intervalos = new QGridLayout;
    lblTitMin = Etiqueta(this, "lblTitMin", QStringLiteral("Min."));
    lblTitMax = Etiqueta(this, "lblTitMax", QStringLiteral("Max."));
    intervalos->addWidget(lblTitMin, 1, 0);
    intervalos->addWidget(lblTitMax, 2, 0);
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Object names run from 0 to 3, and translation keys and shown text from 1 to 4.
        lblIntervalo[i] = Etiqueta(this, QByteArray(QByteArray("lblIntervalo") + n).constData(), QStringLiteral("Interval. ") + QString::number(i + 1));
        txtValoracionMinima[i] = Nuevo<QLineEdit>(this, QByteArray(QByteArray("txtValoracionMinima") + n).constData());
        txtValoracionMaxima[i] = Nuevo<QLineEdit>(this, QByteArray(QByteArray("txtValoracionMaxima") + n).constData());
        intervalos->addWidget(lblIntervalo[i], 0, i + 1, Qt::AlignCenter);
        intervalos->addWidget(txtValoracionMinima[i], 1, i + 1);
        intervalos->addWidget(txtValoracionMaxima[i], 2, i + 1);
        for (QLineEdit* c : {txtValoracionMinima[i], txtValoracionMaxima[i]}) {
            // Four digits match the 0..9999 that ValidarGuardarGrupo accepts, and the key filter
            // lets only digits in.
            c->setMaxLength(4);
            c->setMaximumWidth(70);
            c->setAlignment(Qt::AlignRight);
            InstalarFiltroTecla(c, TECLA_SOLO_DIGITOS);
            // textEdited fires only on typing, so filling the boxes from the state does not tick
            // the box.
            connect(c, &QLineEdit::textEdited, this, &frmFiltroVALORACIONES::MarcarCasilla);
        }
    }

    auto* g = new QVBoxLayout(this);
    g->addLayout(cabecera);
    g->addWidget(fraPorcentajes);
    g->addLayout(intervalos);
    g->addWidget(cmdVolver);

    // Only the numbers selected in the main window take a valuation.
    for (int i = 0; i < 49; ++i) {
        QComboBox* c = cboPorcentaje[i];
        // With no seleccionado every list is disabled.
        const bool si = seleccionado && seleccionado(i + 1);
        // Reset before the signals are connected, so it neither recounts nor ticks the box.
        c->setCurrentIndex(0);
        c->setEnabled(si);
        c->setStyleSheet(si ? QStringLiteral("QComboBox { background-color: #E0E0E0; }")
                            : QStringLiteral("QComboBox { background-color: #FFFFFF; }"));
        // currentIndexChanged also fires on changes made from code, so loading a group or a file
        // updates the counts. activated fires only on the player's choice, so only that ticks the
        // box.
        connect(c, &QComboBox::currentIndexChanged, this, &frmFiltroVALORACIONES::ActualizarCuentas);
        connect(c, &QComboBox::activated, this, &frmFiltroVALORACIONES::MarcarCasilla);
    }

    connect(imgININumeros, &QToolButton::clicked, this, &frmFiltroVALORACIONES::IniciarNumeros);
    connect(cmdAbrirPorcentajes, &QToolButton::clicked, this, &frmFiltroVALORACIONES::AbrirPorcentajes);
    connect(cmdGuardarPorcentajes, &QToolButton::clicked, this, &frmFiltroVALORACIONES::GuardarPorcentajes);
    connect(cmdVolver, &QPushButton::clicked, this, &frmFiltroVALORACIONES::tryLeave);

    // The caption is rebuilt with the groups in use right after.
    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTitValoracionesSeleccionadas", "TitValoracionesSeleccionadas.caption"},
        {"lblTitSumaValoraciones", "TitSumaValoraciones.caption"},
        {"imgININumeros", "ININumeros.ToolTipText"},
        {"cmdAbrirPorcentajes", "AbrirPorcentajes.ToolTipText"},
        {"cmdGuardarPorcentajes", "GuardarPorcentajes.ToolTipText"},
        {"lblTitMin", "TitMin.caption"},
        {"lblTitMax", "TitMax.caption"},
        {"lblIntervalo0", "Intervalo1.caption"},
        {"lblIntervalo1", "Intervalo2.caption"},
        {"lblIntervalo2", "Intervalo3.caption"},
        {"lblIntervalo3", "Intervalo4.caption"},
        {"imgININumeros", "ININumeros.caption"},
        {"cmdAbrirPorcentajes", "AbrirPorcentajes.caption"},
        {"cmdGuardarPorcentajes", "GuardarPorcentajes.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROVALORACIONES"), idioma_, entradas);

    // The window always opens on group 1, so the minus button starts disabled.
    estado_.Filtros.GrupoActualValoraciones = 1;
    MostrarGrupoValoraciones();
    ActualizarTitulo();
    cmdMENOSBloque->setEnabled(false);
    // Locks the title bar's close.
    BloquearBotonCerrar(this, true);
}

namespace {

// Numbers 1..49 selected in the main window that opened the filter list.
std::function<bool(int)> SeleccionDelPrincipal(frmFiltros& lista)
{
    // Only a main window as the list's parent gives a selection; otherwise no number counts as
    // selected and all 49 lists stay disabled.
    const auto* principal = qobject_cast<const frmPrincipal*>(lista.parentWidget());
    if (principal == nullptr)
        return [](int) { return false; };
    return [principal](int n) { return principal->NumeroSeleccionado(n); };
}

} // namespace

// The box list counts from 0 while filter ids count from 1, so the box index is
// FILTRO_VALORACIONES - 1.
frmFiltroVALORACIONES::frmFiltroVALORACIONES(frmFiltros& lista)
    : frmFiltroVALORACIONES(lista.Estado(), lista.Idioma(), SeleccionDelPrincipal(lista),
                            lista.chkFiltros(FILTRO_VALORACIONES - 1), &lista)
{
}

int frmFiltroVALORACIONES::ContarValoraciones() const
{
    int n = 0;
    // Counts the lists with a value above 0, disabled ones included.
    for (const QComboBox* c : cboPorcentaje)
        n += c->currentIndex() > 0 ? 1 : 0;
    return n;
}

void frmFiltroVALORACIONES::SumarValoraciones()
{
    // Example: two lists on items 10 and 25 give 35; an empty list (index -1) adds 0.
    int suma = 0;
    for (const QComboBox* c : cboPorcentaje)
        suma += std::max(c->currentIndex(), 0); // item i holds the value i
    lblSumaPorcentajes->setText(QString::number(suma));
}

void frmFiltroVALORACIONES::ActualizarCuentas()
{
    lblValoracionesSeleccionadas->setText(QString::number(ContarValoraciones()));
    SumarValoraciones();
    ActualizarTitulo();
}

void frmFiltroVALORACIONES::MostrarGrupoValoraciones()
{
    // Disabled lists are skipped and keep whatever index they have.
    const int g = Grupo();
    const auto& aj = estado_.Filtros;
    MostrarNumeroGrupo();
    for (int n = 1; n <= 49; ++n) {
        QComboBox* c = cboPorcentaje[n - 1];
        if (!c->isEnabled())
            continue;
        const int v = aj.Valoraciones[g][n];
        // A value no list offers (read from a damaged base) shows as none.
        c->setCurrentIndex(v >= 1 && v <= 100 ? v : 0);
    }
    for (int i = 0; i < 4; ++i) {
        // Interval values are shown as stored, with no range check.
        txtValoracionMinima[i]->setText(QString::number(aj.ValoracionMinima[g][i + 1]));
        txtValoracionMaxima[i]->setText(QString::number(aj.ValoracionMaxima[g][i + 1]));
    }
    ActualizarCuentas();
}

bool frmFiltroVALORACIONES::ValidarGuardarGrupo()
{
    // Text that is no number is told as such, not as a blank interval.
    if (RechazarCajaNoNumerica(this, idioma_))
        return false;
    const int g = estado_.Filtros.GrupoActualValoraciones;
    auto& aj = estado_.Filtros;
    const auto error = [&](const QString& texto) {
        MostrarErrorVentana(this, M("ERROR en GRUPO", "FPRINCIPAL0207") + QLatin1Char(' ') + QString::number(g) + texto);
        return false;
    };
    int16_t minimo[4] = {}, maximo[4] = {};
    bool algunIntervalo = false;
    for (int i = 0; i < 4; ++i) {
        // Empty or non-numeric text, or a value outside 0..9999, gives no value and the "null
        // values" message.
        const auto a = LeerEntero(txtValoracionMinima[i]->text().trimmed().toStdString(), 0, 9999);
        const auto b = LeerEntero(txtValoracionMaxima[i]->text().trimmed().toStdString(), 0, 9999);
        if (!a || !b)
            return error(M(": No se permiten valores nulos", "FPRINCIPAL0234"));
        // 0 and 0 mark an unused interval. Example: 50 and 30 are refused; 30 and 50 are kept.
        if (*a == 0 && *b == 0)
            continue;
        if (*b < *a)
            return error(M(": El valor mínimo de un intervalo no puede ser mayor que el valor máximo", "FPRINCIPAL0235"));
        minimo[i] = static_cast<int16_t>(*a);
        maximo[i] = static_cast<int16_t>(*b);
        algunIntervalo = true;
    }
    bool algunaValoracion = false;
    for (int n = 1; n <= 49; ++n) {
        const int v = std::max(cboPorcentaje[n - 1]->currentIndex(), 0);
        // Valuations are written to the state as they are read, before the two checks below.
        aj.Valoraciones[g][n] = static_cast<int16_t>(v);
        algunaValoracion |= v != 0;
    }
    // Active intervals need some valuation, and valuations need some interval; either mismatch
    // refuses the group.
    if (algunIntervalo && !algunaValoracion)
        return error(M(": Hay intervalos activos y no ha seleccionado ninguna valoración en los números", "FPRINCIPAL0236"));
    if (!algunIntervalo && algunaValoracion)
        return error(M(": Hay seleccionadas valoraciones de números y no ha activado ningún intervalo", "FPRINCIPAL0237"));
    for (int i = 0; i < 4; ++i) {
        // Intervals are stored only after every check passes, with unused ones stored as 0 and 0.
        aj.ValoracionMinima[g][i + 1] = minimo[i];
        aj.ValoracionMaxima[g][i + 1] = maximo[i];
    }
    return true;
}

void frmFiltroVALORACIONES::IniciarNumeros()
{
    // Disabled lists are reset too, and currentIndexChanged refreshes the counts already;
    // ActualizarCuentas runs again after.
    for (QComboBox* c : cboPorcentaje)
        c->setCurrentIndex(0);
    ActualizarCuentas();
}

void frmFiltroVALORACIONES::AbrirPorcentajes()
{
    // A value for a number not selected in the main window refuses that field; an empty value is
    // let through for any list.
    const auto aceptar = [this](int n, const QString& campo) -> std::optional<QString> {
        auto v = PorcentajeEntero(campo);
        // A value other than 0 is allowed only where the list offers it.
        if (v && !v->isEmpty() && !cboPorcentaje[n - 1]->isEnabled())
            return std::nullopt;
        return v;
    };
    // Item i of a list holds the value i.
    if (AbrirFicheroPorcentajes(this, aceptar, M("ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES DE LOS PORCENTAJES", "FPRINCIPAL0113"),
                                idioma_, [this](int n, const QString& valor) { cboPorcentaje[n - 1]->setCurrentIndex(valor.toInt()); }))
        ActualizarCuentas();
}

void frmFiltroVALORACIONES::GuardarPorcentajes()
{
    ValoresPorcentajes valores;
    // Only lists above item 0 are written, with their shown text as the value.
    for (int n = 1; n <= 49; ++n)
        if (cboPorcentaje[n - 1]->currentIndex() > 0)
            valores[n] = cboPorcentaje[n - 1]->currentText();
    GuardarFicheroPorcentajes(this, valores, idioma_);
}

bool frmFiltroVALORACIONES::tryLeave()
{
    // Only the current group is checked and stored; the window stays open on refusal.
    if (!ValidarGuardarGrupo())
        return false;
    SalirPorVolver();
    return true;
}
