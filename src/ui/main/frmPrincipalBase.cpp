// Opening and saving the XML base from the main window. The file is read and
// checked whole before anything on the screen changes, so a file that cannot
// be read leaves the player's set-up exactly as it was; a save replaces the
// old file only with a complete new one.
#include "ui/main/frmPrincipal.h"

#include "basefile/BaseXML.h"
#include "ui/DialogosFicheros.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace zephalin {
namespace {

// The part of a path after its last folder separator.
QString NombreSinCarpeta(const QString& ruta)
{
    // Takes the later of the last '/' and the last '\\'. When neither occurs, both are -1 and
    // mid(0) returns the whole path. For example, in "C:\a/b.xml" the '/' is at 4 and the '\\' at
    // 2, so the result is "b.xml".
    const qsizetype separador = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return ruta.mid(separador + 1);
}

// The box shows only the file name, while its tooltip keeps the full path. InstantaneaBase reads
// the bet-file path back from the tooltip, not from the text.
void MostrarRuta(QLineEdit* caja, const QString& ruta)
{
    caja->setText(NombreSinCarpeta(ruta));
    caja->setToolTip(ruta);
}

// Maps the three check states to 0, 1 and 2. FijarCasilla maps them back, so a save followed by an
// open restores the same state.
int ValorCasilla(const QCheckBox* casilla)
{
    switch (casilla->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// 2 shows the box greyed, which counts as not ticked.
void FijarCasilla(QCheckBox* casilla, int valor)
{
    // Any stored value other than 1 or 2 (0, or a stray 5) leaves the box unticked.
    casilla->setCheckState(valor == 1 ? Qt::Checked : valor == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// What the base keeps of the window's controls.
DatosBase InstantaneaBase(const frmPrincipal& v)
{
    DatosBase d;
    d.TipoJuegoIndice = v.cboTipoJuego->currentIndex();
    d.TipoJuegoDescripcion = v.cboTipoJuego->currentText();
    // V comes from the combo's text rather than its index, so the number saved is the one shown. A
    // text that is not a number gives 0 through toInt.
    d.V = static_cast<int16_t>(v.cboV->currentText().toInt());
    d.K = static_cast<int16_t>(v.ValorK());
    // Numbers are indexed 1 to MAX_NUMERO and extras 0 to MAX_ESTRELLAS-1, the same ranges
    // AbrirBaseXML uses to mark them again.
    for (int n = 1; n <= MAX_NUMERO; ++n) d.Numeros[static_cast<std::size_t>(n)] = v.NumeroSeleccionado(n) ? 1 : 0;
    for (int e = 0; e < MAX_ESTRELLAS; ++e) d.Estrellas[static_cast<std::size_t>(e)] = v.EstrellaSeleccionada(e) ? 1 : 0;
    d.TipoReintegrosIndice = v.cboTipoReintegros->currentIndex();
    d.TipoReintegrosDescripcion = v.cboTipoReintegros->currentText();
    d.GuardarEstrellas = ValorCasilla(v.chkGuardarREINTEGROS);
    // The tooltip holds the full path, set by MostrarRuta or by the bet-file import, so the base
    // stores the whole path rather than the shown name.
    d.FicheroASCII = v.txtFicheroASCII->toolTip();
    d.TipoReduccionDescripcion = v.cboT->currentText();
    d.GuardarAuto = ValorCasilla(v.chkGuardarAutomaticamente);
    return d;
}

ContextoLecturaBase Contexto(const frmPrincipal& v)
{
    // Lists the V and K of each game entry in combo order: built-in types first, then the player's
    // own from v.TiposJuego. Combo entries beyond the end of v.TiposJuego are skipped, so the list
    // can be shorter than the combo.
    ContextoLecturaBase c;
    c.DesdeCero = v.BaseDesdeCero();
    for (int i = 0; i < v.cboTipoJuego->count(); ++i) {
        if (i < NUMERO_TIPOS_INCORPORADOS) {
            const auto& t = TiposJuegoIncorporados()[static_cast<std::size_t>(i)];
            c.TiposJuego.emplace_back(static_cast<int16_t>(t.V), static_cast<int16_t>(t.K));
        } else if (static_cast<std::size_t>(i - NUMERO_TIPOS_INCORPORADOS) < v.TiposJuego.size()) {
            const auto& t = v.TiposJuego[static_cast<std::size_t>(i - NUMERO_TIPOS_INCORPORADOS)];
            c.TiposJuego.emplace_back(static_cast<int16_t>(t.V), static_cast<int16_t>(t.K));
        }
    }
    c.EntradasTipoReintegros = v.cboTipoReintegros->count();
    return c;
}

QString ParaMostrar(QString log)
{
    // Only "\r\n" pairs become "\n" for the message box; a lone "\r" is left as it is.
    return log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void frmPrincipal::AbrirBaseXML()
{
    // Only an unsaved combination asks first. The answer is kept in Respuesta, and anything but
    // Yes (the default is No) cancels before the dialog opens.
    if (estado_.CombinacionGuardada == FALSO) {
        const auto respuesta = ServicioMensajes::Mostrar(
            this,
            Mensaje(QStringLiteral("FPRINCIPAL0010"),
                    QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?")),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        Respuesta = respuesta;
        if (respuesta != QMessageBox::Yes)
            return;
    }

    RegistroDialogo& dialogo = PrepararDialogo(
        this, FiltroFicherosBase(Idioma()), Mensaje(QStringLiteral("FPRINCIPAL0015"), QStringLiteral("Abrir una BASE en XML")));
    dialogo.DialogoMultiple = 0;
    // NombreFichero takes the chosen path even when a cancel leaves it empty, before the early
    // return.
    const QString ruta = MostrarDialogoAbrir();
    estado_.NombreFichero = ruta.toStdString();
    if (ruta.isEmpty())
        return;

    // The reader gets a snapshot of the current controls plus estado_. The checks that follow
    // refuse a group file or a non-base file before any control changes.
    LecturaBase lectura = AbrirFicheroBaseXML(ruta, Contexto(*this), InstantaneaBase(*this), estado_);
    if (lectura.EsGrupoApuestas) {
        // Read as a base it would reset every filter and leave the group
        // without its bets, and the next save would offer to write the base
        // over the group file: refused before anything changes.
        ServicioMensajes::Mostrar(this,
                                  Mensaje(QStringLiteral("FPRINCIPAL1270"),
                                          QStringLiteral("ERROR: El fichero es un fichero de GRUPO DE APUESTAS, no una BASE: "
                                                         "ábralo con 'Abrir XML' en la ventana GRUPOS DE APUESTAS de los Filtros")) +
                                      QLatin1Char('\n') + ruta,
                                  QMessageBox::Critical);
        return;
    }
    if (lectura.NoEsBase) {
        // Another file of the system (the game catalogue, a prizes file):
        // refused before anything of the set-up changes.
        ServicioMensajes::Mostrar(this,
                                  Mensaje(QStringLiteral("FPRINCIPAL1018"),
                                          QStringLiteral("ERROR: El fichero no es un fichero BASE")) +
                                      QLatin1Char('\n') + ruta,
                                  QMessageBox::Critical);
        return;
    }
    // Past the type checks, the imported-from-ASCII flag is cleared and the error log stored, even
    // if the file then proves unreadable.
    BaseDesdeASCII = FALSO;
    estado_.ErroresXML = lectura.Errores.toStdString();
    const QString tituloErrores =
        Mensaje(QStringLiteral("FPRINCIPAL0016"), QStringLiteral("ERRORES detectados al abrir la BASE:")) + QStringLiteral("\n\n");
    if (!lectura.Legible) {
        // Nothing was applied: the set-up, its name and its saved mark stay.
        ServicioMensajes::Mostrar(this, tituloErrores + ParaMostrar(lectura.Errores) + lectura.DetalleError,
                                  QMessageBox::Critical);
        return;
    }

    // From here the file was readable and the window takes its contents. The base's name is shown
    // first.
    MostrarRuta(txtFicheroBASE, ruta);
    const DatosBase& d = lectura.Datos;
    if (lectura.CombinacionLeida) {
        // The numbers are cleared first, so any number the file does not mark ends up unmarked
        // rather than left from the previous set-up.
        LimpiarNumeros();
        chkGuardarREINTEGROS->setChecked(false);
        SeleccionarEntrada(cboTipoJuego, d.TipoJuegoIndice);
        SeleccionarEntradaTexto(cboV, QString::number(d.V));
        SeleccionarEntradaTexto(cboK, QString::number(d.K));
        for (int n = 1; n <= MAX_NUMERO; ++n)
            MarcarNumero(n, d.Numeros[static_cast<std::size_t>(n)] != 0);
        for (int e = 0; e < MAX_ESTRELLAS; ++e)
            MarcarEstrella(e, d.Estrellas[static_cast<std::size_t>(e)] != 0);
        cboTipoReintegros->setCurrentIndex(d.TipoReintegrosIndice);
        FijarCasilla(chkGuardarREINTEGROS, d.GuardarEstrellas);
        ActualizarApuestasIniciales();
        // The base keeps naming the bet file it was imported from, so a later
        // save writes it again.
        if (d.FicheroASCII.isEmpty()) {
            txtFicheroASCII->clear();
            txtFicheroASCII->setToolTip(QString());
        } else {
            MostrarRuta(txtFicheroASCII, d.FicheroASCII);
        }
    } else if (lectura.CombinacionOmitida) {
        // When the file skipped the combination, the selection stays but the reduced-bets counter
        // goes back to 0.
        txtApuestasReducidas->setText(QStringLiteral("0"));
    }

    estado_.CombinacionGanadora = lectura.CombinacionGanadora;
    estado_.Complementario = lectura.Complementario;
    // The filters are copied into the state and the reading's own copy is released. The filter
    // counts belong to the previous run, so they are cleared before the active filters are shown
    // again.
    estado_.Filtros = *lectura.Filtros;
    lectura.Filtros.reset();
    estado_.BorrarCuentasFiltros();
    MostrarFiltrosActivos();
    estado_.Reduccion = lectura.Reduccion;
    // The reduction type selects the cboT entry by index, and the label then repeats that entry's
    // text.
    SeleccionarEntrada(cboT, lectura.Reduccion.TipoReduccion);
    lblTipoReduccion->setText(cboT->currentText());
    FijarCasilla(chkGuardarAutomaticamente, d.GuardarAuto);

    // Errors that did not stop the reading are shown only after everything has been applied.
    if (!lectura.Errores.isEmpty())
        ServicioMensajes::Mostrar(this, tituloErrores + ParaMostrar(lectura.Errores), QMessageBox::Critical);
    if (lectura.BaseDesdeASCII) {
        BaseDesdeASCII = VERDADERO;
        ServicioMensajes::Mostrar(
            this,
            Mensaje(QStringLiteral("FPRINCIPAL0017"), QStringLiteral("AVISO : La Base fue importada desde el fichero en ASCII:")) +
                QLatin1Char(' ') + lectura.RutaASCII + QLatin1Char('\n') +
                QStringLiteral("Debe importarlo de nuevo con la opción 'Desde fichero' si quiere que su Combinación parta de dicho fichero."),
            QMessageBox::Warning);
    }
    // The set-up just read counts as saved, so the next open does not ask for confirmation.
    estado_.CombinacionGuardada = VERDADERO;
}

void frmPrincipal::GuardarBaseXML()
{
    RegistroDialogo& dialogo = Dialogo();
    dialogo.DialogoHwnd = this;
    dialogo.DialogoFiltro = FiltroFicherosBase(Idioma());
    // With no base shown, the dialog offers NOMBRE_BASE_NUEVA. Otherwise it offers the shown name,
    // which has no folder.
    dialogo.DialogoFichero = txtFicheroBASE->text().isEmpty() ? QString::fromLatin1(NOMBRE_BASE_NUEVA) : txtFicheroBASE->text();
    dialogo.DialogoTitulo = Mensaje(QStringLiteral("FPRINCIPAL0018"), QStringLiteral("Guardar una BASE en XML"));
    dialogo.DialogoMultiple = 0;
    dialogo.DialogoExtension.clear();
    // The dialog's own extension field is cleared; ".xml" is passed to the save call instead.
    const QString ruta = MostrarDialogoGuardar(QStringLiteral(".xml"), Idioma());
    if (ruta.isEmpty())
        return;
    // Unlike the open, a cancel leaves NombreFichero untouched, because the return comes first.
    estado_.NombreFichero = ruta.toStdString();

    // The XML is built from the same kind of snapshot the open receives. On failure the shown name
    // and the saved mark stay as they were.
    const ResultadoGuardarXML resultado = GuardarTextoXML(ruta, GenerarBaseXML(InstantaneaBase(*this), estado_));
    if (!resultado.Correcto) {
        ServicioMensajes::Mostrar(
            this,
            Mensaje(QStringLiteral("FPRINCIPAL0012"), QStringLiteral("ERROR AL GUARDAR EL FICHERO")) + QLatin1Char('\n') + resultado.Error,
            QMessageBox::Critical);
        return;
    }
    MostrarRuta(txtFicheroBASE, ruta);
    // The combination is marked saved only after the write reports success.
    estado_.CombinacionGuardada = VERDADERO;
}

} // namespace zephalin
