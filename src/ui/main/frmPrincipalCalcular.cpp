// The Calcular pipeline of the main window, the import of a bet file as the
// base and the writing of the bets to a file. The engine does the counting
// (calculo/Calculo.h); this file holds the busy state, the counters and every
// message the player reads.
#include "ui/main/frmPrincipal.h"

#include "basefile/EscritorApuestas.h"
#include "core/AgruparDigitos.h"
#include "calculo/Calculo.h"
#include "core/Combinatoria.h"
#include "core/LiberarMemoria.h"
#include "core/VaciarConAvance.h"
#include "io/CarpetaPrograma.h"
#include "io/InformeTexto.h"
#include "ui/AbrirEnEditor.h"
#include "ui/DialogosFicheros.h"
#include "io/FicheroASD.h"
#include "io/ImportarFicheroApuestas.h"
#include "reduction/frmVentanaProceso.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace zephalin {

namespace {

// The engine's captions and progress go to the busy overlay.
void ConectarOverlay(frmPrincipal& v, AnfitrionVentana& anfitrion)
{
    anfitrion.AlTitulo([&v](const std::string& texto) { v.lbltituloProgress->setText(QString::fromStdString(texto)); });
    anfitrion.AlAvance([&v](long long hecho, long long total) {
        if (v.picFondoProgressBar->isHidden() || total <= 0) return;
        const auto ancho = static_cast<long long>(v.picFondoProgressBar->width()) * std::min(hecho, total) / total;
        v.lblProgressBar->setFixedWidth(std::max(static_cast<int>(ancho), 1));
    });
}

// The generate-to-disk run hands each surviving bet to the bet-file writer.
class SumideroFichero : public SumideroApuestas {
public:
    explicit SumideroFichero(EscritorApuestas& escritor) : escritor_(escritor) {}
    bool Escribir(const uint8_t* numeros, int) override { return escritor_.Anadir(numeros); }

private:
    EscritorApuestas& escritor_;
};

QString Megabytes(int64_t bytes)
{
    return AgruparDigitos((bytes + (1 << 20) - 1) >> 20);
}

void MostrarError(frmPrincipal& v, const QString& texto)
{
    ServicioMensajes::Mostrar(&v, texto, QMessageBox::Critical);
}

// More combinations than a count of bets can hold.
QString DemasiadasApuestas(const frmPrincipal& v, int64_t apuestas)
{
    return v.Mensaje(QStringLiteral("FPRINCIPAL1273"), QStringLiteral("ERROR: NO SE PUEDEN CALCULAR %1 APUESTAS, EL MAXIMO ES %2"))
        .arg(AgruparDigitos(apuestas), AgruparDigitos(2147483647));
}

// The bet file to write, from the save dialog with the bet-file filters in
// the player's language; the extension follows the filter chosen. Empty
// after a cancel.
QString PedirFicheroApuestas(frmPrincipal& v, const QString& titulo)
{
    RegistroDialogo& dialogo = PrepararDialogo(
        &v, FiltroFicherosApuestas(v.Idioma()) + FiltroFicherosApuestas(v.Idioma(), QStringLiteral("*.ASC")), titulo);
    dialogo.DialogoIndiceFiltro = 1;
    const QString ruta = MostrarDialogoGuardar(ReglaGuardado{{QStringLiteral(".txt"), QStringLiteral(".asc")}, {}}, v.Idioma());
    if (ruta.isEmpty()) return {};
    v.Estado().NombreFichero = ruta.toStdString();
    return ruta;
}

// The generate-to-disk run: the surviving bets go straight to a bet file
// chosen in a save dialog, block by block, never all in memory. A stop keeps
// every whole block written so far, so the file ends with a complete line.
void GenerarADiscoVentana(frmPrincipal& v, const QString& ruta, int numeroMayor, const ControlCalculo& control)
{
    auto& e = v.Estado();

    EscritorApuestas escritor(e.TipoK, e.FormatoNumero, e.SeparacionEstrellas);
    if (!escritor.Abrir(ruta)) {
        v.OcultarEspera();
        MostrarError(v, QStringLiteral("ERROR: ") + escritor.Error());
        return;
    }
    // The window stays live while the disk works; a Stop is taken between
    // blocks, where the file ends with whole lines.
    escritor.CederAlEsperar(control.anfitrion);
    const auto detener = v.DetenerHastaReemplazar();
    v.picFondoProgressBar->show();
    v.lblProgressBar->setFixedWidth(1);
    SumideroFichero sumidero(escritor);
    const ResultadoDisco r = GenerarADisco(e, numeroMayor, sumidero, control);
    const auto ocultar = [&v] {
        v.picFondoProgressBar->hide();
        v.OcultarEspera();
    };
    if (r.fallo == FalloCalculo::DemasiadasApuestas) {
        ocultar();
        escritor.Cancelar();
        MostrarError(v, DemasiadasApuestas(v, Combinaciones(e.TotalNumerosBase, e.TipoK)));
        return;
    }
    // Every bet is written: a Stop has nothing left to stop, and the file
    // replaces the old one whatever comes.
    const bool completo = !r.detenido && !r.falloEscritura;
    if (completo) detener->NoOfrecer();
    if (r.falloEscritura || !escritor.Terminar()) {
        ocultar();
        MostrarError(v, QStringLiteral("ERROR: ") + escritor.Error());
        return;
    }
    // The finished panel stays a moment: a press aimed at its stop image
    // lands there, and is told, rather than on the control beneath.
    const bool tarde = completo && detener->Mantener();
    ocultar();
    v.txtApuestasCondicionadas->setText(AgruparDigitos(r.escritas));
    const QString generado =
        v.Mensaje(QStringLiteral("FPRINCIPAL1271"), QStringLiteral("FICHERO GENERADO: %1 (%2 APUESTAS)"))
            .arg(ruta, AgruparDigitos(r.escritas));
    if (tarde)
        ServicioMensajes::Mostrar(&v, TextoDetenerTardio(ruta, v.Idioma()) + QLatin1Char('\n') + generado,
                                  QMessageBox::Information);
    else if (r.detenido)
        ServicioMensajes::Mostrar(&v,
                                  v.Mensaje(QStringLiteral("FPRINCIPAL1272"),
                                            QStringLiteral("AVISO: GENERACION DETENIDA. EL FICHERO %1 CONTIENE LAS %2 "
                                                           "APUESTAS CONDICIONADAS HASTA ESE MOMENTO, TODAS COMPLETAS"))
                                      .arg(ruta, AgruparDigitos(r.escritas)),
                                  QMessageBox::Warning);
    else
        ServicioMensajes::Mostrar(&v, generado, QMessageBox::Information);
}

// The reduction runs in its modal progress window, which writes each smaller
// system to Apuestas and its size to the reduced-bets counter, and closes
// itself at the end. An exact number of bets that could not be reached is
// told once the window has closed: never a different count in silence.
void ReducirVentana(frmPrincipal& v)
{
    frmVentanaProceso::Enlace enlace;
    enlace.idioma = v.Idioma();
    enlace.escribirApuestasReducidas = [&v](int32_t apuestas) {
        v.txtApuestasReducidas->setText(AgruparDigitos(apuestas));
    };
    enlace.memoriaDisponible = [] { return MemoriaDisponibleSistema(); };
    frmVentanaProceso ventana(v.Estado(), std::move(enlace), &v);
    ventana.exec();

    const ResultadoAjuste& ajuste = ventana.Resultado().Ajuste;
    if (ajuste.Fin != FinAjuste::SinMemoria && ajuste.Fin != FinAjuste::FaltanCondicionadas) return;
    QString texto = v.Mensaje(QStringLiteral("FPRINCIPAL1341"),
                              QStringLiteral("AVISO: NO SE HA PODIDO GENERAR EL NUMERO EXACTO DE APUESTAS. EL SISTEMA QUEDA "
                                             "CON %1 APUESTAS DE LAS %2 PEDIDAS"))
                        .arg(AgruparDigitos(ajuste.Apuestas), AgruparDigitos(ajuste.Pedidas))
                    + QLatin1Char('\n');
    if (ajuste.Fin == FinAjuste::SinMemoria)
        texto += v.Mensaje(QStringLiteral("FPRINCIPAL1342"),
                           QStringLiteral("COMPLETARLO CON APUESTAS DE LOS NUMEROS DEL 1 AL %1 NECESITA %2 MB DE MEMORIA Y "
                                          "SOLO SE PUEDEN USAR %3 MB"))
                     .arg(QString::number(ajuste.Campo), Megabytes(ajuste.MemoriaNecesaria),
                          AgruparDigitos(ajuste.MemoriaDisponible >> 20));
    else
        texto += v.Mensaje(QStringLiteral("FPRINCIPAL1343"), QStringLiteral("NO HAY MAS APUESTAS CONDICIONADAS DISTINTAS"));
    ServicioMensajes::Mostrar(&v, texto, QMessageBox::Warning);
}

} // namespace

// ---------------------------------------------------------------- Calcular

void frmPrincipal::Calcular()
{
    if (Ocupado != FALSO) return;
    auto& e = estado_;
    e.TotalNumerosBase = static_cast<int16_t>(ContarNumerosSeleccionados());
    e.TipoK = static_cast<int16_t>(ValorK());

    if (e.TotalNumerosBase < e.TipoK || e.TipoK < 2) {
        ServicioMensajes::Mostrar(this,
                                  Mensaje(QStringLiteral("FPRINCIPAL0001"), QStringLiteral("AVISO : DEBE SELECCIONAR MINIMO"))
                                      + QLatin1Char(' ') + QString::number(e.TipoK)
                                      + Mensaje(QStringLiteral("FPRINCIPAL0027"), QStringLiteral(" NUMEROS")),
                                  QMessageBox::Warning);
        return;
    }

    // A named bet group whose bets were not loaded cannot take part.
    if (e.Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS] != 0) {
        for (int g = 1; g <= 10; ++g) {
            if (QString::fromStdString(e.Filtros.FicheroGrupoApuestas[static_cast<std::size_t>(g)]).trimmed().isEmpty()
                || e.Filtros.NumApuestasGrupo[static_cast<std::size_t>(g)] != 0)
                continue;
            ServicioMensajes::Mostrar(
                this,
                Mensaje(QStringLiteral("FPRINCIPAL0053"), QStringLiteral("AVISO: El grupo ")) + QString::number(g)
                    + Mensaje(QStringLiteral("FPRINCIPAL0054"),
                              QStringLiteral(" del filtro (GRUPOS de APUESTAS) no tiene cargadas las Apuestas, tiene que "
                                             "cargarlas manualmente entrando en la pantalla del filtro."))
                    + QLatin1Char('\n')
                    + Mensaje(QStringLiteral("FPRINCIPAL0055"),
                              QStringLiteral("El filtro no será tenido en cuenta al condicionar.")),
                QMessageBox::Warning);
            e.Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS] = 0;
            break;
        }
    }
    MostrarFiltrosActivos();

    // The generate-to-disk run asks for its file first: a cancel changes nothing.
    QString rutaDisco;
    if (BaseDesdeCero() && chkGenerarADISCO->isChecked()) {
        rutaDisco = PedirFicheroApuestas(
            *this, Mensaje(QStringLiteral("FDIALOGOS0004"), QStringLiteral("Generar y filtrar las apuestas a DISCO")));
        if (rutaDisco.isEmpty()) return;
    }

    // Busy state.
    Ocupado = VERDADERO;
    Timer1->setInterval(5);
    e.CalculoDetenido = FALSO;
    MostrarEspera(Mensaje(QStringLiteral("FPRINCIPAL0028"), QStringLiteral("Analizando ...")));
    e.CombinacionGuardada = FALSO;
    txtApuestasCondicionadas->setText(QStringLiteral("0"));
    txtApuestasReducidas->setText(QStringLiteral("0"));
    CargarNumerosBase();
    int numeroMayor = 0;
    for (int x = MAX_NUMERO; x >= 1 && numeroMayor == 0; --x)
        if (NumeroSeleccionado(x)) numeroMayor = x;
    BloquearPantalla();

    const auto terminarConError = [this](const QString& texto) {
        OcultarEspera();
        Ocupado = FALSO;
        txtApuestasReducidas->setText(QStringLiteral("0"));
        ServicioMensajes::Mostrar(this, texto, QMessageBox::Critical);
        DesbloquearPantalla();
    };

    try {
        AnfitrionVentana anfitrion([this] { return Detenido(); });
        ConectarOverlay(*this, anfitrion);
        anfitrion.Empezar(); // the overlay and its stop image show before any work
        ControlCalculo control;
        control.anfitrion = &anfitrion;
        control.titulo = [this](const std::string& clave, const std::string& defecto) {
            lbltituloProgress->setText(Mensaje(QString::fromStdString(clave), QString::fromStdString(defecto)));
        };
        const bool desdeFichero = !BaseDesdeCero();

        if (!desdeFichero && chkGenerarADISCO->isChecked()) {
            GenerarADiscoVentana(*this, rutaDisco, numeroMayor, control);
            MostrarFiltrosActivos();
            OcultarEspera();
            Ocupado = FALSO;
            DesbloquearPantalla();
            return;
        }

        const bool conReduccion = ReduccionPedida(e.Reduccion);
        const ResultadoCalculo r = CalcularCondicionadas(e, desdeFichero, numeroMayor, conReduccion, control);
        // The run switches off the filters that need six numbers up to 49.
        MostrarFiltrosActivos();
        switch (r.fallo) {
        case FalloCalculo::Ninguno: break;
        case FalloCalculo::DemasiadasApuestas:
            terminarConError(DemasiadasApuestas(*this, r.apuestasNecesarias));
            return;
        case FalloCalculo::SinMemoria:
            terminarConError(Mensaje(QStringLiteral("FPRINCIPAL1274"),
                                     QStringLiteral("ERROR: NO HAY MEMORIA SUFICIENTE PARA CALCULAR %1 APUESTAS (SE NECESITAN "
                                                    "%2 MB Y HAY %3 MB DISPONIBLES). SELECCIONE MENOS NUMEROS O UNA K MENOR"))
                                 .arg(AgruparDigitos(r.apuestasNecesarias), Megabytes(r.bytesNecesarios),
                                      Megabytes(r.bytesDisponibles)));
            return;
        case FalloCalculo::BaseNoCoincide:
            terminarConError(Mensaje(QStringLiteral("FPRINCIPAL1275"),
                                     QStringLiteral("ERROR: LAS APUESTAS IMPORTADAS NO CORRESPONDEN A LOS NUMEROS "
                                                    "SELECCIONADOS O A K (Apuesta %1). VUELVA A IMPORTAR EL FICHERO"))
                                 .arg(QString::number(r.apuestaNoCoincide)));
            return;
        }
        const int32_t N = r.condicionadas;
        txtApuestasCondicionadas->setText(AgruparDigitos(N));

        // The result (or the reducer's inputs) is prepared while the overlay
        // and its stop image still show: on a large run it takes a while.
        const bool preparado = e.CalculoDetenido == FALSO && N > 0
                               && !(e.Reduccion.ApuestasExactas == 1 && e.Reduccion.NuApuestas > N)
                               && PrepararResultado(e, conReduccion, &anfitrion);

        OcultarEspera();
        Ocupado = FALSO;
        QCoreApplication::processEvents();

        // A stop ends the run before any message about its (partial) result.
        if (e.CalculoDetenido != FALSO) {
            txtApuestasCondicionadas->setText(QStringLiteral("0"));
            DesbloquearPantalla();
            return;
        }
        if (N == 0) {
            ServicioMensajes::Mostrar(this,
                                      Mensaje(QStringLiteral("FPRINCIPAL0025"),
                                              QStringLiteral("ERROR: Se han generado 0 apuestas después de condicionar, "
                                                             "cambie las condiciones")),
                                      QMessageBox::Critical);
            DesbloquearPantalla();
            return;
        }
        if (e.Reduccion.ApuestasExactas == 1 && e.Reduccion.NuApuestas > N) {
            ServicioMensajes::Mostrar(
                this,
                Mensaje(QStringLiteral("FPRINCIPAL0038"),
                        QStringLiteral("ERROR: HA ELEGIDO REDUCIR CON NUMERO EXACTO DE APUESTAS Y DICHO NUMERO SUPERA EL "
                                       "SISTEMA CONDICIONADO GENERADO, CAMBIE EL NUMERO PEDIDO DE APUESTAS")),
                QMessageBox::Critical);
            DesbloquearPantalla();
            return;
        }

        if (!preparado) { // not reached: every other way to skip it returned above
            DesbloquearPantalla();
            return;
        }
        if (conReduccion) {
            ReducirVentana(*this);
        } else {
            txtApuestasReducidas->setText(AgruparDigitos(N));
        }

        Ocupado = FALSO;
        if (chkGuardarAutomaticamente->isChecked()) GuardarApuestas(1);
        DesbloquearPantalla();
    } catch (const std::exception& ex) {
        terminarConError(QStringLiteral("ERROR: ") + QString::fromLocal8Bit(ex.what()));
    }
}

// ---------------------------------------------------------------- bet file as the base

void frmPrincipal::cmdDesdeFichero_Click()
{
    auto& e = estado_;
    // The import's filters: bet files of both extensions, then the ASD files
    // (which carry no extension of their own), then every file.
    const QString idioma = Idioma();
    RegistroDialogo& dialogo = PrepararDialogo(
        this,
        FiltroFicherosApuestas(idioma) + FiltroFicherosApuestas(idioma, QStringLiteral("*.ASC")) +
            Mensaje(QStringLiteral("FDIALOGOS0006"), QStringLiteral("Ficheros ASD-json")) + QStringLiteral(" (ASD)|*.*|") +
            FiltroTodosLosArchivos(idioma),
        Mensaje(QStringLiteral("FDIALOGOS0019"), QStringLiteral("Abrir Fichero Tipo Loto:")) + QLatin1Char(' ') +
            cboTipoJuego->currentText());
    if (TipoJuego() == TIPO_JUEGO_LIBRE)
        dialogo.DialogoTitulo += QStringLiteral(" (K=") + cboK->currentText() + QLatin1Char(')');
    const QString fichero = MostrarDialogoAbrir();
    if (fichero.isEmpty()) return;
    const int indiceFiltro = dialogo.DialogoIndiceFiltro;

    const auto K = static_cast<int16_t>(ValorK());
    const bool kLibre = cboK->isEnabled();
    const QString iniciales = txtApuestasIniciales->text();
    Ocupado = VERDADERO;
    BloquearPantalla();
    QCoreApplication::processEvents();

    // The file is read whole before anything on screen changes: a file that
    // cannot be read leaves the player's work as it was (the bets, the
    // imported set, the numbers and extras, the counters, the file box), and
    // the message names the file.
    const auto fallo = [&](QString texto, QMessageBox::Icon icono) {
        txtApuestasIniciales->setText(iniciales); // it showed the reading's progress
        DesbloquearPantalla();
        cboK->setEnabled(kLibre);
        Ocupado = FALSO;
        if (texto.isEmpty()) return; // stopped: nothing to tell
        if (!texto.contains(fichero))
            texto += QLatin1Char('\n') + Mensaje(QStringLiteral("FPRINCIPAL1267"), QStringLiteral("Fichero: ")) + fichero;
        texto += QLatin1Char('\n')
                 + Mensaje(QStringLiteral("FPRINCIPAL1268"), QStringLiteral("La combinación actual no ha cambiado."));
        ServicioMensajes::Mostrar(this, texto, icono);
    };

    try {
        // The extras read are those the game's panel offers; a game without
        // extras reads none, even with the (hidden) box left ticked.
        const auto estrellas = EstrellasJuego(TipoJuego());
        const bool conReintegros = chkCargarReintegros->isChecked() && estrellas.has_value();
        const IntervaloReintegros intervalo =
            estrellas ? IntervaloReintegros{estrellas->first, estrellas->second} : IntervaloReintegros{};

        AnfitrionVentana progreso(static_cast<const int16_t*>(nullptr));
        progreso.AlAvance([this](long long hecho, long long) { txtApuestasIniciales->setText(QString::number(hecho)); });
        const TraductorMensajes traducir = [this](const QString& defecto, const QString& clave) {
            return Mensaje(clave, defecto);
        };
        MatrizApuestas importadas;
        std::vector<int32_t> contador;
        std::vector<uint8_t> reintegros;
        // The third filter is the ASD(json) bet file; every other one the text importer.
        const ResultadoImportacion r =
            indiceFiltro == 3
                ? ImportarFicheroASD(fichero, importadas, contador, &reintegros, K, e.NumerosSeleccionables,
                                     conReintegros ? 1 : 0, traducir)
                : ImportarFicheroApuestas(fichero, importadas, contador, &reintegros, K, e.NumerosSeleccionables, true,
                                          conReintegros ? 1 : 0, &progreso, traducir, intervalo);
        const int32_t M = r.apuestas;
        if (M <= 0) {
            fallo(r.mensaje, r.tipo == ResultadoImportacion::Tipo::Aviso ? QMessageBox::Warning : QMessageBox::Critical);
            return;
        }
        // What follows the reading walks arrays as large as the file's bets
        // (the copy, the extras' count, the release of the arrays replaced):
        // each goes a stretch at a time with the box counting what it has
        // done, so the window keeps moving to the end of a file of a hundred
        // million bets. The import offers no Stop (the window is locked and
        // shows no stop image), so every stretch runs.
        const int columnas = importadas.Columnas();
        MatrizApuestas apuestas;
        apuestas.RedimensionarSinIniciar(static_cast<std::size_t>(M), columnas);
        PorTramosEnteros(&progreso, static_cast<int64_t>(M) * columnas, [&](int64_t desde, int64_t hasta) {
            std::copy(importadas.DatosFilas() + desde, importadas.DatosFilas() + hasta, apuestas.DatosFilas() + desde);
            progreso.Avance(hasta / columnas, M);
        });
        std::array<int32_t, MAX_ESTRELLAS> cuenta{};
        if (conReintegros) {
            const int64_t extras = std::min<int64_t>(M, static_cast<int64_t>(reintegros.size()) - 1);
            PorTramosEnteros(&progreso, extras, [&](int64_t desde, int64_t hasta) {
                for (int64_t b = desde + 1; b <= hasta; ++b)
                    if (reintegros[static_cast<std::size_t>(b)] < MAX_ESTRELLAS) ++cuenta[reintegros[static_cast<std::size_t>(b)]];
                progreso.Avance(hasta, extras);
            });
        }

        // Read: from here on the import replaces the work. The arrays
        // replaced leave the working state whole, and go while the screen
        // still shows the work they were (the box counting their bets); then
        // the file's name, the numbers and every counter change at once, with
        // no turn of the event loop between, so no repaint shows a part of
        // one system beside a part of the other.
        MatrizApuestas importadasViejas = std::move(e.ApuestasImportadas);
        MatrizApuestas apuestasViejas = std::move(e.Apuestas);
        std::vector<uint8_t> reintegrosViejos;
        const auto apuestasReemplazadas = static_cast<int64_t>(std::max(importadasViejas.Filas(), apuestasViejas.Filas()));
        e.NombreFichero = fichero.toStdString();
        e.TipoK = K;
        e.ApuestasImportadas = std::move(importadas);
        e.Apuestas = std::move(apuestas);
        e.ContadorNumeros = std::move(contador);
        if (conReintegros) {
            reintegrosViejos = std::move(e.Reintegros);
            e.Reintegros = std::move(reintegros);
        }
        e.NumApuestasImportadas = M;
        e.BorrarCuentasFiltros();
        VaciarConAvance(&progreso, LIBERACION_IMPORTACION, apuestasReemplazadas, importadasViejas, apuestasViejas,
                        reintegrosViejos);

        LimpiarNumeros();
        chkGuardarREINTEGROS->setChecked(conReintegros);
        SeleccionarEntrada(cboT, 0);
        lblTipoReduccion->setText(cboT->currentText());
        const int barra = static_cast<int>(std::max(fichero.lastIndexOf(QLatin1Char('/')), fichero.lastIndexOf(QLatin1Char('\\'))));
        txtFicheroASCII->setText(fichero.mid(barra + 1));
        txtFicheroASCII->setToolTip(fichero);
        const int V = std::min<int>(e.NumerosSeleccionables, MAX_NUMERO);
        for (int x = 1; x <= V && x < static_cast<int>(e.ContadorNumeros.size()); ++x)
            if (e.ContadorNumeros[static_cast<std::size_t>(x)] > 0) MarcarNumero(x, true);
        e.TotalNumerosBase = static_cast<int16_t>(ContarNumerosSeleccionados());
        CargarNumerosBase();
        lblTipoCombinacion->setText(QString::number(e.TotalNumerosBase));
        int distintos = 0;
        if (conReintegros)
            for (int x = 0; x < MAX_ESTRELLAS; ++x) {
                MarcarEstrella(x, cuenta[static_cast<std::size_t>(x)] > 0);
                distintos += cuenta[static_cast<std::size_t>(x)] > 0;
            }
        txtApuestasIniciales->setText(AgruparDigitos(M));
        txtApuestasCondicionadas->setText(txtApuestasIniciales->text());

        if (distintos > 1)
            ServicioMensajes::Mostrar(
                this,
                Mensaje(QStringLiteral("FPRINCIPAL0052"),
                        QStringLiteral("AVISO: LA COMBINACION IMPORTADA TIENE MAS DE 1 REINTEGRO Y SE PERDERA EL "
                                       "ORDEN DE LOS REINTEGROS SI LA REDUCE O LA FILTRA")),
                QMessageBox::Warning);
        DesbloquearPantalla();
        cboK->setEnabled(false);
        Ocupado = FALSO;
    } catch (const std::exception& ex) {
        fallo(Mensaje(QStringLiteral("FPRINCIPAL0014"), QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO"))
                  + QStringLiteral(" (") + QString::fromLocal8Bit(ex.what()) + QLatin1Char(')'),
              QMessageBox::Critical);
    }
}

// ---------------------------------------------------------------- writing the bets

// Writes the current bets with the busy panel, its bar and stop image: a
// huge result takes seconds. The window stays locked meanwhile and its close
// refused; a stop leaves the file as it was.
ResultadoEscritura frmPrincipal::EscribirApuestasConEspera(const QString& ruta, int32_t A,
                                                           const std::vector<uint8_t>* reintegros)
{
    auto& e = estado_;
    Ocupado = VERDADERO;
    e.CalculoDetenido = FALSO;
    MostrarEspera(Mensaje(QStringLiteral("FPRINCIPAL0945"), QStringLiteral("Guardando por favor espere ...")));
    picFondoProgressBar->show();
    lblProgressBar->setFixedWidth(1);
    BloquearPantalla();
    AnfitrionVentana anfitrion([this] { return Detenido(); });
    ConectarOverlay(*this, anfitrion);
    const auto detener = DetenerHastaReemplazar();
    anfitrion.AlSinVueltaAtras([&detener] { detener->NoOfrecer(); });
    anfitrion.Empezar(); // the panel and its stop image show before the first line
    ResultadoEscritura r =
        EscribirFicheroApuestas(ruta, e.Apuestas, A, reintegros, e.FormatoNumero, e.SeparacionEstrellas, &anfitrion);
    // The finished panel stays a moment: a press aimed at its stop image
    // lands there, and is told, rather than on the control beneath.
    if (r.correcto && detener->Mantener()) r.detenidoTarde = true;
    picFondoProgressBar->hide();
    OcultarEspera();
    DesbloquearPantalla();
    Ocupado = FALSO;
    return r;
}

void frmPrincipal::GuardarApuestas(int modo)
{
    if (Ocupado != FALSO) return;
    auto& e = estado_;
    const qint64 A = std::min<qint64>(ApuestasReducidas(), static_cast<qint64>(e.Apuestas.Filas()));
    if (A <= 0) {
        ServicioMensajes::Mostrar(this,
                                  Mensaje(QStringLiteral("FPRINCIPAL0004"), QStringLiteral("ERROR: No hay apuestas generadas")),
                                  QMessageBox::Critical);
        return;
    }
    const bool conReintegros = chkGuardarREINTEGROS->isChecked();
    if (conReintegros && !ComprobarReintegros(this, static_cast<int32_t>(A), lblTitReintegros->text())) return;
    const std::vector<uint8_t>* reintegros = conReintegros ? &e.Reintegros : nullptr;

    if (modo == 2) {
        // The program's folder when it is writable, else the user's data folder.
        const DestinoInforme destino = BuscarDestinoInforme(QStringLiteral("ZEPHALIN_APUESTAS.txt"));
        const QString& ruta = destino.ruta;
        const QString rechazo = RechazoDestinoInforme(destino);
        const ResultadoEscritura r = rechazo.isEmpty() ? EscribirApuestasConEspera(ruta, static_cast<int32_t>(A), reintegros)
                                                       : ResultadoEscritura{false, rechazo};
        if (r.detenido) return;
        // Shown whole though the player asked to stop: he is told, and the
        // editor is not opened against his Stop.
        if (r.detenidoTarde) {
            ServicioMensajes::Mostrar(this, TextoDetenerTardio(ruta, Idioma()), QMessageBox::Information);
            return;
        }
        if (!r.correcto) {
            ServicioMensajes::Mostrar(this,
                                      Mensaje(QStringLiteral("FPRINCIPAL0003"),
                                              QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS"))
                                          + QLatin1Char('\n') + r.mensaje,
                                      QMessageBox::Critical);
            return;
        }
        AbrirEnEditorOAvisar(this, ruta, Idioma());
        return;
    }

    const QString titulo = Mensaje(QStringLiteral("FDIALOGOS0003"), QStringLiteral("Guardar las apuestas en Modo ASCII"));
    const QString ruta = PedirFicheroApuestas(*this, titulo);
    if (ruta.isEmpty()) return;
    const ResultadoEscritura r = EscribirApuestasConEspera(ruta, static_cast<int32_t>(A), reintegros);
    if (r.detenidoTarde)
        ServicioMensajes::Mostrar(this, TextoDetenerTardio(ruta, Idioma()), QMessageBox::Information);
    else if (!r.correcto && !r.detenido)
        ServicioMensajes::Mostrar(this, r.mensaje, QMessageBox::Critical);
}

// ---------------------------------------------------------------- the ASD(json) export

void frmPrincipal::GuardarASD()
{
    auto& e = estado_;
    const qint64 A = ApuestasReducidas();
    const auto refusar = [this](const char* clave, const char* defecto) {
        ServicioMensajes::Mostrar(this, Mensaje(QString::fromLatin1(clave), QString::fromUtf8(defecto)),
                                  QMessageBox::Critical);
    };
    if (A <= 0) return refusar("FPRINCIPAL0004", "ERROR: No hay apuestas generadas");
    if (A < MIN_APUESTAS_ASD)
        return refusar("FPRINCIPAL0042",
                       "ERROR: NO SE PUEDE GENERAR EL FICHERO ASD(json) CON COMBINACIONES DE MENOS DE 100 APUESTAS");
    if (A > MAX_APUESTAS_ASD)
        return refusar("FPRINCIPAL0043",
                       "ERROR: NO SE PUEDE GENERAR EL FICHERO ASD(json) CON COMBINACIONES DE MAS DE 999999 APUESTAS");
    if (A > APUESTAS_ASD_PREGUNTA
        && ServicioMensajes::Mostrar(this,
                                     Mensaje(QStringLiteral("FPRINCIPAL0023"),
                                             QStringLiteral("Se han generado más de 200.000 de apuestas, ¿ desea guardar ?")),
                                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // The counter can only show more bets than are held after a failed run;
    // never write rows that do not exist.
    if (A > static_cast<qint64>(e.Apuestas.Filas())) return refusar("FPRINCIPAL0004", "ERROR: No hay apuestas generadas");
    const bool conReintegros = chkGuardarREINTEGROS->isChecked();
    if (conReintegros && !ComprobarReintegros(this, static_cast<int32_t>(A), lblTitReintegros->text())) return;

    const QString ruta = ElegirRutaGuardar(
        this, Mensaje(QStringLiteral("FDIALOGOS0006"), QStringLiteral("Ficheros ASD-json")) + QStringLiteral(" (*.json)|*.json|"),
        Mensaje(QStringLiteral("FDIALOGOS0005"), QStringLiteral("Guardar modo ASD(json)")), QString(), QStringLiteral(".json"),
        Idioma());
    if (ruta.isEmpty()) return;
    const ResultadoEscritura r = EscribirFicheroASD(ruta, e.Apuestas, static_cast<int32_t>(A),
                                                    e.NumerosSeleccionables, conReintegros ? &e.Reintegros : nullptr);
    if (!r.correcto) ServicioMensajes::Mostrar(this, r.mensaje, QMessageBox::Critical);
}

} // namespace zephalin
