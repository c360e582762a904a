// The game and the selection on the main window: game types and the
// catalogue, the V, K and guarantee lists, the number and extras grids with
// their quick commands, the counters and typology, the base source, the
// generate-to-disk mode and the extras check.
#include "ui/main/frmPrincipal.h"

#include "core/AgruparDigitos.h"
#include "basefile/CatalogoTiposJuego.h"
#include "core/Combinatoria.h"
#include "core/Reintegros.h"
#include "core/Tipologia.h"
#include "io/CarpetaPrograma.h"
#include "lang/Idioma.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace zephalin {
namespace {

// Returns the name shown in the base-file box while no base has been saved; both the game-type
// change and NuevaBase put it back.
QString SinGuardar()
{
    return QStringLiteral("Sin guardar.xml");
}

} // namespace

// ---------------------------------------------------------------- counters

int frmPrincipal::ContarNumerosSeleccionados() const
{
    // Every cell is counted, hidden ones included. This still gives the count of offered numbers
    // because OcultarNumerosPorEncimaDe deselects each cell it hides.
    int n = 0;
    for (const CeldaNumero* celda : lblNumero)
        n += celda->Seleccionada() ? 1 : 0;
    return n;
}

bool frmPrincipal::NumeroSeleccionado(int numero) const
{
    // Numbers are 1-based while the cell array is 0-based, so number 1 is lblNumero[0]. A number
    // out of range reads as not selected instead of indexing past the array.
    return numero >= 1 && numero <= MAX_NUMERO && lblNumero[numero - 1]->Seleccionada();
}

void frmPrincipal::MarcarNumero(int numero, bool seleccionado)
{
    // An out-of-range number is ignored without any message.
    if (numero >= 1 && numero <= MAX_NUMERO)
        lblNumero[numero - 1]->Seleccionar(seleccionado);
}

bool frmPrincipal::EstrellaSeleccionada(int extra) const
{
    // Extras are 0-based, unlike the numbers, so the valid range is 0 to MAX_ESTRELLAS - 1.
    return extra >= 0 && extra < MAX_ESTRELLAS && lblEstrella[extra]->Seleccionada();
}

void frmPrincipal::MarcarEstrella(int extra, bool seleccionada)
{
    if (extra >= 0 && extra < MAX_ESTRELLAS)
        lblEstrella[extra]->Seleccionar(seleccionada);
}

void frmPrincipal::CargarNumerosBase()
{
    // Slot 0 is left unused and set to 0, so the selected numbers start at index 1. A negative
    // TotalNumerosBase is clamped to 0, which leaves a one-slot vector and copies nothing.
    estado_.NumerosBase.assign(static_cast<std::size_t>(std::max<int16_t>(estado_.TotalNumerosBase, 0)) + 1, 0);
    std::size_t p = 1;
    // Selected numbers are copied in ascending order until the vector is full. With
    // TotalNumerosBase 3 and 5, 12, 40 and 41 selected, the result is {0, 5, 12, 40} and 41 is
    // dropped. Fewer selections than slots leave trailing zeros.
    for (int numero = 1; numero <= MAX_NUMERO && p < estado_.NumerosBase.size(); ++numero)
        if (NumeroSeleccionado(numero))
            estado_.NumerosBase[p++] = static_cast<uint8_t>(numero);
}

void frmPrincipal::ActualizarApuestasIniciales()
{
    const int n = ContarNumerosSeleccionados();
    // The initial count is the number of K-subsets of the n selected numbers, so 8 numbers with K
    // 6 give 28. The conditioned count is reset to the same value and the reduced count to 0.
    txtApuestasIniciales->setText(AgruparDigitos(Combinaciones(n, ValorK())));
    lblTipoCombinacion->setText(QString::number(n));
    txtApuestasCondicionadas->setText(txtApuestasIniciales->text());
    txtApuestasReducidas->setText(QStringLiteral("0"));
    ActualizarTipologia();
}

void frmPrincipal::ActualizarTipologia()
{
    // M is copied from the K list into lblM and then read back from that label as m, so m always
    // equals the shown K.
    lblM->setText(cboK->currentText());
    const int n = ContarNumerosSeleccionados();
    const int k = ValorK();
    // t is K minus the reduction type. For example, K 6 with reduction type 2 gives t 4.
    const int t = k - estado_.Reduccion.TipoReduccion;
    const int m = lblM->text().toInt();
    const std::string l = lblL->text().toStdString();
    const QString prefijoTipologia = QString::fromLatin1(PREFIJO_TIPOLOGIA.data(), PREFIJO_TIPOLOGIA.size());
    const QString prefijoInversa = QString::fromLatin1(PREFIJO_INVERSA.data(), PREFIJO_INVERSA.size());
    // The typology is only computed for a base built from scratch. An imported base shows the
    // fixed "imported" text behind both prefixes.
    if (BaseDesdeCero()) {
        txtTipologiaCombinacion->setText(QString::fromStdString(TextoTipologia(n, k, t, m, l)));
        const auto inversa = TextoInversa(n, k, t, m, l);
        // TextoInversa returns nothing when no inverse can be built; the box then shows the
        // inverse prefix followed by the "impossible" message.
        txtInversaCombinacion->setText(
            inversa ? QString::fromStdString(*inversa)
                    : prefijoInversa + Mensaje(QStringLiteral("FPRINCIPAL0251"), QStringLiteral("Imposible construcción")));
    } else {
        const QString importada = Mensaje(QStringLiteral("FPRINCIPAL0250"), QStringLiteral("Combinación Importada"));
        txtTipologiaCombinacion->setText(prefijoTipologia + importada);
        txtInversaCombinacion->setText(prefijoInversa + importada);
    }
    // Moving the cursor to 0 keeps the start of a long typology text in view.
    txtTipologiaCombinacion->setCursorPosition(0);
    txtInversaCombinacion->setCursorPosition(0);
}

// ---------------------------------------------------------------- game types

void frmPrincipal::CargarTiposJuego()
{
    // Built-in types go into the list first and catalogue entries after them. The rest of the file
    // relies on this order: an index below NUMERO_TIPOS_INCORPORADOS is a built-in type, and
    // anything above it, minus that count, is a row of TiposJuego.
    TiposJuego.clear();
    for (const TipoJuegoIncorporado& tipo : TiposJuegoIncorporados())
        cboTipoJuego->addItem(QString::fromUtf8(tipo.Texto.data(), static_cast<qsizetype>(tipo.Texto.size())));

    const ResultadoCatalogo catalogo = LeerCatalogoTiposJuego(RutaEnCarpetaPrograma(QString::fromLatin1(FICHERO_TIPOS_JUEGO)));
    TiposJuego = catalogo.Tipos;
    for (std::size_t i = 0; i < TiposJuego.size(); ++i)
        cboTipoJuego->addItem(QString::fromStdString(TextoListaCatalogo(static_cast<int>(i) + 1, TiposJuego[i].Descripcion)));
    // The usable entries stay loaded. The warnings are only shown, one per line, under a heading,
    // as a warning box.
    if (!catalogo.Avisos.isEmpty())
        ServicioMensajes::Mostrar(
            this,
            Mensaje(QStringLiteral("FPRINCIPAL0260"),
                    QStringLiteral("AVISO: El catálogo de tipos de juego ZEPHALIN_TIPOJUEGO.xml tiene entradas que no se pueden usar:")) +
                QLatin1Char('\n') + catalogo.Avisos.join(QLatin1Char('\n')),
            QMessageBox::Warning);
}

void frmPrincipal::HerramientasSeisCuarentaYNueve(bool ofrecer)
{
    // These six actions and the report print button are always switched together, on or off.
    for (QAction* a : {menuEscrutinio, menuAlgebra, menuUtilidadCR, menuEstadisticasSorteos, menuGuardarASD,
                       menuGeneradorApuestasPorcentajes})
        Habilitar(a, ofrecer);
    cmdImprimirInformeApuestas->setVisible(ofrecer);
}

void frmPrincipal::MostrarAccesosFilaColumna(bool visible)
{
    // Only the columns and rows that hold numbers of the game get an arrow.
    accesosFilaColumna_ = visible;
    // A column arrow c is shown only when 10 * c < V, that is, when the column holds number 10c +
    // 1. With V 49, columns 0 to 4 show; with V 40, only columns 0 to 3 show. A row f is shown
    // when its first number, f + 1, is at most V.
    const int v = estado_.NumerosSeleccionables;
    for (int c = 0; c < static_cast<int>(imgINIColumna.size()); ++c)
        imgINIColumna[c]->setVisible(visible && 10 * c < v);
    for (int f = 0; f < static_cast<int>(imgINIFila.size()); ++f)
        imgINIFila[f]->setVisible(visible && f < v);
}

void frmPrincipal::DisposicionBoleto(bool boleto)
{
    // Only the cells of 10, 20, 30 and 40 move: on the ticket they head the
    // columns of the next decade, so the grid reads 1-9, 10-19, ..., 40-49.
    for (int d = 1; d <= 4; ++d) {
        CeldaNumero* celda = lblNumero[10 * d - 1];
        // Positions are given in tenths and divided by 10. On the ticket, 10 goes to (84, 40) and
        // 40 to (192, 40). In the plain grid, 10 goes to (48, 360) and 40 to (156, 360).
        const int left = boleto ? 840 + 360 * (d - 1) : 480 + 360 * (d - 1);
        const int top = boleto ? 400 : 3600;
        celda->move(left / 10, top / 10);
    }
}

void frmPrincipal::OcultarNumerosPorEncimaDe(int v)
{
    // Cells above v are hidden and also deselected, so counts, base loading and group toggles
    // never see them.
    for (int i = 0; i < MAX_NUMERO; ++i) {
        const bool ofrecido = i + 1 <= v;
        lblNumero[i]->setVisible(ofrecido);
        if (!ofrecido)
            lblNumero[i]->Seleccionar(false);
    }
    // MostrarAccesosFilaColumna reads estado_.NumerosSeleccionables rather than v, so callers must
    // set that field to v before calling here.
    MostrarAccesosFilaColumna(accesosFilaColumna_);
}

QString frmPrincipal::TituloExtrasJuego(int tipo) const
{
    return TituloExtrasJuego(tipo, Idioma());
}

QString frmPrincipal::TituloExtrasJuego(int tipo, const QString& idioma) const
{
    // A built-in type with a default title uses that title, translated through its key when it has
    // one. Catalogue types, and built-in types without a title, get the generic "Números Extras"
    // text.
    if (tipo >= 0 && tipo < NUMERO_TIPOS_INCORPORADOS) {
        const TipoJuegoIncorporado& t = TiposJuegoIncorporados()[static_cast<std::size_t>(tipo)];
        if (!t.TituloDefecto.empty()) {
            const QString titulo = QString::fromUtf8(t.TituloDefecto.data(), static_cast<qsizetype>(t.TituloDefecto.size()));
            return t.ClaveTitulo.empty()
                       ? titulo
                       : TraducirMensaje(titulo, QString::fromLatin1(t.ClaveTitulo.data(), t.ClaveTitulo.size()), idioma);
        }
    }
    return TraducirMensaje(QStringLiteral("Números Extras"), QStringLiteral("FPRINCIPAL0245"), idioma);
}

std::optional<std::pair<int, int>> frmPrincipal::EstrellasJuego(int tipo) const
{
    if (tipo >= 0 && tipo < NUMERO_TIPOS_INCORPORADOS) {
        const TipoJuegoIncorporado& t = TiposJuegoIncorporados()[static_cast<std::size_t>(tipo)];
        // A negative PrimeraEstrella marks a built-in type with no extras.
        if (t.PrimeraEstrella < 0) return std::nullopt;
        return std::pair{t.PrimeraEstrella, t.UltimaEstrella};
    }
    // For a negative tipo the unsigned row wraps to a huge value, but the tipo < 0 test rejects it
    // anyway.
    const auto fila = static_cast<std::size_t>(tipo - NUMERO_TIPOS_INCORPORADOS);
    if (tipo < 0 || fila >= TiposJuego.size() || TiposJuego[fila].EstrellasVisibles <= 0) return std::nullopt;
    // Catalogue types show extras from 0 upward, capped at MAX_ESTRELLAS, and the pair is
    // inclusive: EstrellasVisibles 2 gives (0, 1).
    return std::pair{0, std::min(TiposJuego[fila].EstrellasVisibles, MAX_ESTRELLAS) - 1};
}

QString frmPrincipal::RotuloCargarReintegros(const QString& titulo, const QString& idioma)
{
    return TraducirMensaje(QStringLiteral("Cargar"), QStringLiteral("FPRINCIPAL0249"), idioma) + QLatin1Char(' ') + titulo +
           QStringLiteral(" :");
}

void frmPrincipal::RotularCargarReintegros()
{
    // The title is read from lblTitReintegros, so that label must already hold the current game's
    // extras title.
    lblTitCargarReintegros->setText(RotuloCargarReintegros(lblTitReintegros->text(), Idioma()));
}

void frmPrincipal::cboTipoJuego_Click()
{
    // When EventosActivos is FALSO, this call is skipped once and the flag is armed again. The
    // handler sets it FALSO just before putting the list back, so a click raised by that restore
    // does nothing.
    if (EventosActivos == FALSO) {
        EventosActivos = VERDADERO;
        return;
    }
    const int tipo = TipoJuego();
    // A negative type (no entry chosen) changes nothing.
    if (tipo < 0)
        return;
    const bool desdeFichero = !BaseDesdeCero();
    // The question is only asked for a base loaded from file that has conditioned bets. Refusing
    // puts back TipoJuegoAnterior.
    if (desdeFichero && LeerCuentaAgrupada(txtApuestasCondicionadas->text()) > 0) {
        if (!Preguntar(QStringLiteral("FPRINCIPAL0009"),
                       QStringLiteral("Hay apuestas importadas y estas se perderán si cambia el tipo de Juego, ¿ desea cambiar de todas formas ?"))) {
            EventosActivos = FALSO;
            SeleccionarEntrada(cboTipoJuego, TipoJuegoAnterior);
            return;
        }
    }

    // Every game-dependent control is first put into a neutral state: extras cleared and hidden,
    // the 6/49 tools off, the extras controls hidden, V and K locked. The chosen type then turns
    // back on only what it has.
    for (CeldaNumero* celda : lblEstrella) {                                       // 2
        celda->Seleccionar(false);
        celda->hide();
    }
    HerramientasSeisCuarentaYNueve(false);                                          // 3
    lblTitCargarReintegros->hide();                                                 // 5
    chkCargarReintegros->hide();
    cboTipoReintegros->hide();
    lblTitReintegros->hide();
    // The title is set while the label is hidden, so later labels such as the load-extras caption
    // can read it.
    lblTitReintegros->setText(TituloExtrasJuego(tipo));
    chkGuardarREINTEGROS->hide();
    chkGuardarREINTEGROS->setChecked(false);
    cboV->setEnabled(false);                                                        // 6
    cboK->setEnabled(false);
    // Row and column arrows are offered only for a base built from scratch; the plain grid layout
    // comes back first.
    MostrarAccesosFilaColumna(!desdeFichero);                                       // 7
    DisposicionBoleto(false);

    int v = 0;                                                                      // 8
    int k = 0;
    if (tipo < NUMERO_TIPOS_INCORPORADOS) {
        const TipoJuegoIncorporado& t = TiposJuegoIncorporados()[static_cast<std::size_t>(tipo)];
        v = t.V;
        k = t.K;
        // estado_.NumerosSeleccionables must hold V before step 9, because the arrows are
        // recomputed from it.
        SeleccionarEntradaTexto(cboV, QString::number(v));
        estado_.NumerosSeleccionables = static_cast<int16_t>(v);
        SeleccionarEntradaTexto(cboK, QString::number(k));
        // The ticket layout has no row or column arrows.
        if (t.Boleto) {
            MostrarAccesosFilaColumna(false);
            DisposicionBoleto(true);
        }
        // The loop does not run when PrimeraEstrella is negative.
        for (int e = t.PrimeraEstrella; e >= 0 && e <= t.UltimaEstrella; ++e)
            lblEstrella[e]->show();
        if (t.Herramientas649) {
            HerramientasSeisCuarentaYNueve(true);
        }
        // Only built-in types with an extras title show the extras controls.
        // TIPO_PRIMITIVA_REINTEGRO also starts with saving extras checked.
        if (!t.TituloDefecto.empty()) {
            if (tipo == TIPO_PRIMITIVA_REINTEGRO)
                chkGuardarREINTEGROS->setChecked(true);
            for (QWidget* w : std::initializer_list<QWidget*>{cboTipoReintegros, lblTitReintegros, chkGuardarREINTEGROS,
                                                              lblTitCargarReintegros, chkCargarReintegros})
                w->show();
        }
        // Only the free game lets the user change V and K by hand.
        if (tipo == TIPO_JUEGO_LIBRE) {
            cboV->setEnabled(true);
            cboK->setEnabled(true);
        }
    } else {
        const std::size_t fila = static_cast<std::size_t>(tipo - NUMERO_TIPOS_INCORPORADOS);
        if (fila >= TiposJuego.size())
            return; // no such entry: the list and the table are filled together
        const TipoJuegoUsuario& t = TiposJuego[fila];
        v = t.V;
        k = t.K;
        SeleccionarEntradaTexto(cboV, QString::number(v));
        estado_.NumerosSeleccionables = static_cast<int16_t>(v);
        SeleccionarEntradaTexto(cboK, QString::number(k));
        if (t.EstrellasVisibles > 0) {
            for (int e = 0; e < t.EstrellasVisibles && e < MAX_ESTRELLAS; ++e)
                lblEstrella[e]->show();
            // The extras it saves can be loaded back, as for the built-in games.
            for (QWidget* w : std::initializer_list<QWidget*>{cboTipoReintegros, lblTitReintegros, chkGuardarREINTEGROS,
                                                              lblTitCargarReintegros, chkCargarReintegros})
                w->show();
        }
    }

    OcultarNumerosPorEncimaDe(v);                                                   // 9

    cboNumeros->clear();                                                            // 10
    for (int n = 1; n <= v; ++n)
        cboNumeros->addItem(QString::number(n));
    // cboNumeros holds 1 to V and its index K - 1 preselects K. With V 49 and K 6 it holds 1 to 49
    // and shows "6". cmdAlazar reads it as the count to draw.
    cboNumeros->setCurrentIndex(k - 1);

    // The winning combination gets K + 1 zeroed slots, and the complementary number and the
    // winning extra are cleared for the new game.
    estado_.CombinacionGanadora.assign(static_cast<std::size_t>(k) + 1, 0);        // 11
    estado_.Complementario = 0;
    estado_.ReintegroGanador = 0;

    // Recounted after step 9, since hiding cells may have dropped selections.
    ActualizarApuestasIniciales();                                                  // 12

    // For a file base, the type change also drops the loaded numbers, the file names and the
    // filters, and resets the reduction type to the first entry. It marks the combination as
    // saved, so NuevaBase will not ask. A scratch base has no file to load extras from, so the
    // load controls stay hidden.
    if (desdeFichero) {                                                             // 13
        LimpiarNumeros();
        chkGuardarREINTEGROS->setChecked(false);
        cboTipoReintegros->hide();
        txtFicheroBASE->setText(SinGuardar());
        txtFicheroBASE->setToolTip(QString());
        txtFicheroASCII->clear();
        txtFicheroASCII->setToolTip(QString());
        estado_.CombinacionGuardada = VERDADERO;
        InicializarFiltros();
        SeleccionarEntrada(cboT, 0);
        lblTipoReduccion->setText(cboT->currentText());
        RotularCargarReintegros();
    } else {
        lblTitCargarReintegros->hide();
        chkCargarReintegros->hide();
    }
    EventosActivos = VERDADERO;                                                     // 14
    // The type is remembered so a later refusal can restore it.
    TipoJuegoAnterior = static_cast<int16_t>(tipo);
}

void frmPrincipal::cboV_Click()
{
    bool ok = false;
    const int v = cboV->currentText().toInt(&ok);
    // A non-numeric V text is ignored.
    if (!ok)
        return;
    estado_.NumerosSeleccionables = static_cast<int16_t>(v);
    OcultarNumerosPorEncimaDe(v);
    estado_.CombinacionGuardada = FALSO;
    // The bets are only recounted once a K has been chosen.
    if (!cboK->currentText().isEmpty())
        ActualizarApuestasIniciales();
}

void frmPrincipal::cboK_Click()
{
    const int k = ValorK();
    // A zero K returns without changing anything.
    if (k == 0)
        return;
    // The winning combination is resized to the new K and its extras are cleared before the bets
    // are recounted. TipoK is stored before the initial guarantee is chosen.
    estado_.CombinacionGanadora.assign(static_cast<std::size_t>(k) + 1, 0);
    estado_.Complementario = 0;
    estado_.ReintegroGanador = 0;
    ActualizarApuestasIniciales();
    estado_.TipoK = static_cast<int16_t>(k);
    ElegirGarantiaInicial();
    // Saving to ASD is only disabled here. This handler never enables it again; leaving
    // generate-to-disk mode does, and only when K is 6.
    if (k != 6)
        Habilitar(menuGuardarASD, false);
}

void frmPrincipal::cboT_Click()
{
    // An empty list gives index -1, which is clamped to reduction type 0.
    estado_.Reduccion.TipoReduccion = static_cast<int16_t>(std::max(cboT->currentIndex(), 0));
    lblTipoReduccion->setText(cboT->currentText());
    // An imported base shows fixed typology text, so nothing is recomputed for it.
    if (BaseDesdeCero())
        ActualizarTipologia();
}

// ---------------------------------------------------------------- the grids

void frmPrincipal::lblNumero_Click(int indice)
{
    // The cell index is the number minus 1. The bet counts follow each click.
    lblNumero[indice]->Alternar();
    estado_.CombinacionGuardada = FALSO;
    ActualizarApuestasIniciales();
}

void frmPrincipal::lblEstrella_Click(int indice)
{
    // Extras do not change the bet counts; they only mark the combination unsaved.
    lblEstrella[indice]->Alternar();
    estado_.CombinacionGuardada = FALSO;
}

void frmPrincipal::SeleccionarTodos()
{
    // The loop is bounded by both V and the grid size.
    for (int numero = 1; numero <= estado_.NumerosSeleccionables && numero <= MAX_NUMERO; ++numero)
        MarcarNumero(numero, true);
    estado_.CombinacionGuardada = FALSO;
    ActualizarApuestasIniciales();
}

void frmPrincipal::LimpiarNumeros()
{
    for (CeldaNumero* celda : lblNumero)
        celda->Seleccionar(false);
    for (CeldaNumero* celda : lblEstrella)
        celda->Seleccionar(false);
    // Both grids are cleared and the extras mode goes back to its first entry.
    cboTipoReintegros->setCurrentIndex(0);
    estado_.CombinacionGuardada = FALSO;
    ActualizarApuestasIniciales();
}

void frmPrincipal::AlternarGrupo(const std::vector<int>& numeros, int primero)
{
    // The direction comes from the group's first number, before any change.
    const bool seleccionar = !NumeroSeleccionado(primero);
    // Numbers above V are skipped, so hidden cells are never selected. If the first number was
    // selected, the whole group is deselected, including cells that were not selected.
    for (int numero : numeros)
        if (numero <= estado_.NumerosSeleccionables)
            MarcarNumero(numero, seleccionar);
    ActualizarApuestasIniciales();
    estado_.CombinacionGuardada = FALSO;
}

void frmPrincipal::imgINIFila_Click(int fila)
{
    std::vector<int> numeros;
    // Row f holds every tenth number from f + 1, so row 2 is 3, 13, 23 and so on, up to
    // MAX_NUMERO.
    for (int numero = fila + 1; numero <= MAX_NUMERO; numero += 10)
        numeros.push_back(numero);
    AlternarGrupo(numeros, fila + 1);
}

void frmPrincipal::imgINIColumna_Click(int columna)
{
    std::vector<int> numeros;
    // Column c holds 10c + 1 to 10c + 10, so column 1 is 11 to 20. MarcarNumero ignores any number
    // past MAX_NUMERO.
    for (int numero = 10 * columna + 1; numero <= 10 * columna + 10; ++numero)
        numeros.push_back(numero);
    AlternarGrupo(numeros, 10 * columna + 1);
}

void frmPrincipal::cmdAlazar_Click()
{
    LimpiarNumeros();
    // V is clamped to the grid range so the array below cannot be overrun.
    const int v = std::clamp<int>(estado_.NumerosSeleccionables, 0, MAX_NUMERO);
    std::array<int, MAX_NUMERO + 1> a{};
    for (int i = 1; i <= v; ++i)
        a[i] = i;
    // The count comes from cboNumeros (index + 1), capped at V. With no entry chosen, or V 0, the
    // count is 0 and nothing is marked.
    const int c = std::min(cboNumeros->currentIndex() + 1, v);
    GeneradorAleatorio generador(SemillaDelReloj());
    // The array starts as 1 to V and each of the first c slots is swapped with the slot drawn by
    // Entre1Y(v). Swapping only rearranges the entries, so slots 1 to c end up holding c different
    // numbers.
    for (int i = 1; i <= c; ++i) {
        const auto j = static_cast<int>(generador.Entre1Y(v));
        std::swap(a[i], a[j]);
    }
    for (int i = 1; i <= c; ++i)
        MarcarNumero(a[i], true);
    ActualizarApuestasIniciales();
}

// ---------------------------------------------------------------- new base and base source

void frmPrincipal::NuevaBase()
{
    // The question is only asked when the combination is unsaved; refusing leaves everything as it
    // was.
    if (estado_.CombinacionGuardada == FALSO) {
        if (!Preguntar(QStringLiteral("FPRINCIPAL0010"),
                       QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?")))
            return;
    }
    // The selection, file names, filters and their counts are cleared, and the combination is
    // marked saved because nothing remains to lose.
    LimpiarNumeros();
    chkGuardarREINTEGROS->setChecked(false);
    txtFicheroBASE->setText(SinGuardar());
    txtFicheroBASE->setToolTip(QString());
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
    txtApuestasCondicionadas->setText(QStringLiteral("0"));
    estado_.CombinacionGuardada = VERDADERO;
    InicializarFiltros();
    estado_.BorrarCuentasFiltros();
    SeleccionarEntrada(cboT, 0);
    lblTipoReduccion->setText(cboT->currentText());
    chkCargarReintegros->setChecked(false);
}

// Index 0 is the scratch base and 1 the file base. A refusal checks the other button back, with
// events disarmed so that re-entry does nothing.
void frmPrincipal::optBase_Click(int indice)
{
    if (EventosActivos == FALSO) {
        EventosActivos = VERDADERO;
        return;
    }
    // The question is only asked when there are conditioned bets to lose.
    if (LeerCuentaAgrupada(txtApuestasCondicionadas->text()) > 0) {
        if (!Preguntar(QStringLiteral("FPRINCIPAL0026"),
                       QStringLiteral("Ha habido cambios en su pronóstico y estos se perderán si cambia el tipo de Base, ¿ desea cambiar de todas formas ?"))) {
            EventosActivos = FALSO;
            optBase[1 - indice]->setChecked(true);
            return;
        }
    }

    // Both sources start empty, with no extras saving, no filter counts, no ASCII file and the
    // first reduction type.
    LimpiarNumeros();                                                                // 2
    chkGuardarREINTEGROS->setChecked(false);
    estado_.BorrarCuentasFiltros();
    txtFicheroASCII->clear();
    txtFicheroASCII->setToolTip(QString());
    estado_.CombinacionGuardada = VERDADERO;
    SeleccionarEntrada(cboT, 0);
    lblTipoReduccion->setText(cboT->currentText());

    const bool desdeCero = indice == 0;
    // A scratch base unlocks the extras panel, the grids, random picks and the bet generator. A
    // file base shows the file box instead, and hides and resets the extras mode.
    picREINTEGROS->setEnabled(desdeCero);                                            // 3, 4
    if (desdeCero) {
        // The extras mode is shown only when the current game shows an extras title.
        cboTipoReintegros->setVisible(!lblTitReintegros->isHidden());
    } else {
        cboTipoReintegros->hide();
        cboTipoReintegros->setCurrentIndex(0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtFicheroASCII, cmdDesdeFichero, lblTitFichero})
        w->setVisible(!desdeCero);
    for (QWidget* w : std::initializer_list<QWidget*>{picNumeros, picCombinacion, cmdAlazar, cboNumeros})
        w->setEnabled(desdeCero);
    Habilitar(cmdGeneradorApuestas, desdeCero);
    imgININumeros->setVisible(desdeCero);
    imgALLNumeros->setVisible(desdeCero);
    // Generate-to-disk is cleared on every base change and offered only for a scratch base.
    chkGenerarADISCO->setChecked(false);
    chkGenerarADISCO->setVisible(desdeCero);
    lblModoGenerarADISCO->setVisible(desdeCero);
    if (desdeCero) {
        lblTitCargarReintegros->hide();
        chkCargarReintegros->hide();
        // Bonoloto and Primitiva with reintegro use the ticket layout, which has no arrows.
        const bool boleto = TipoJuego() == TIPO_BONOLOTO || TipoJuego() == TIPO_PRIMITIVA_REINTEGRO;
        MostrarAccesosFilaColumna(!boleto);
        DisposicionBoleto(boleto);
    } else {
        // Every game with extras can load them from the file it saved.
        if (EstrellasJuego(TipoJuego())) {
            RotularCargarReintegros();
            lblTitCargarReintegros->show();
            chkCargarReintegros->show();
        }
        MostrarAccesosFilaColumna(false);
    }
    // The typology boxes now show either the computed text or the imported text for the new base.
    ActualizarTipologia();
    EventosActivos = VERDADERO;                                                      // 5
}

void frmPrincipal::chkGenerarADISCO_Click(bool marcado)
{
    if (EventosActivos == FALSO) {
        EventosActivos = VERDADERO;
        return;
    }
    // The same menus and images are turned off together when the mode is switched on and back on
    // together when it is switched off.
    const std::initializer_list<QAction*> menus{menuImprimirCombinacion, menuAnalisis, menuGarantiasYPremiosSistemaACTUAL,
                                                menuGarantiasYPremiosOTROSistema, menuGuardarASCII, menuEscrutadorSimple};
    const std::initializer_list<QWidget*> imagenes{imgImprimir, imgSistemasPropios, imgAnalisis, imgEscrutadorSimple,
                                                   imgGarantias};
    // Switching the mode on warns first, then hides saving, reduction, analysis and the extras
    // panel, and forces the reduction type to its first entry and locks it.
    if (marcado) {
        ServicioMensajes::Mostrar(
            this,
            Mensaje(QStringLiteral("FPRINCIPAL0002"),
                    QStringLiteral("AVISO : Algunas opciones serán deshabilitadas, con este modo SOLO se puede generar y filtrar directamente a DISCO, no se puede reducir la combinación.")),
            QMessageBox::Warning);
        picOpcionesGuardar->hide();
        Habilitar(cmdVerOpcionesReduccion, false);
        for (QAction* a : menus)
            Habilitar(a, false);
        Habilitar(menuGuardarASD, false);
        for (QWidget* w : imagenes)
            w->hide();
        picREINTEGROS->hide();
        SeleccionarEntrada(cboT, 0);
        cboT->setEnabled(false);
    } else {
        // Switching the mode off asks only when a reduced combination exists. Refusing checks the
        // box again with events disarmed; accepting sets the reduced count back to 0.
        if (txtApuestasReducidas->text() != QStringLiteral("0")) {
            if (!Preguntar(QStringLiteral("FPRINCIPAL0040"),
                       QStringLiteral("Hay una combinación generada y esta se perderá si desactiva esta opción, ¿ desea desactivarla de todas formas ?"))) {
                EventosActivos = FALSO;
                chkGenerarADISCO->setChecked(true);
                return;
            }
            txtApuestasReducidas->setText(QStringLiteral("0"));
        }
        picOpcionesGuardar->show();
        Habilitar(cmdVerOpcionesReduccion, true);
        for (QAction* a : menus)
            Habilitar(a, true);
        // Saving to ASD comes back only when the K text is "6".
        Habilitar(menuGuardarASD, cboK->currentText() == QStringLiteral("6"));
        for (QWidget* w : imagenes)
            w->show();
        picREINTEGROS->show();
        cboT->setEnabled(true);
    }
    EventosActivos = VERDADERO;
}

void frmPrincipal::chkGuardarREINTEGROS_Click()
{
    // With a scratch base, every click empties the held extras and frees their memory, whether the
    // box ends checked or not. With a file base, the loaded extras are kept.
    if (BaseDesdeCero()) {
        estado_.Reintegros.clear();
        estado_.Reintegros.shrink_to_fit();
    }
}

void frmPrincipal::chkCargarReintegros_Click(bool marcado)
{
    // Loading extras implies saving them, so the save box follows the load box.
    chkGuardarREINTEGROS->setChecked(marcado);
}

// ---------------------------------------------------------------- extras check

bool frmPrincipal::ComprobarReintegros(QWidget* ventana, int32_t numApuestas, const QString& tituloExtras)
{
    // The window may be the main one or another window with children of the same names. The extras
    // cells are found by the names lblEstrella0, lblEstrella1 and so on. A null window fails
    // without any message.
    if (ventana == nullptr)
        return false;
    std::vector<uint8_t> seleccion;
    for (int e = 0; e < MAX_ESTRELLAS; ++e)
        if (EsCeldaSeleccionada(ventana->findChild<QWidget*>(QStringLiteral("lblEstrella%1").arg(e))))
            seleccion.push_back(static_cast<uint8_t>(e));
    const auto* modoLista = ventana->findChild<QComboBox*>(QStringLiteral("cboTipoReintegros"));
    // A window with no extras-mode list is treated as direct mode.
    const int modo = modoLista != nullptr ? modoLista->currentIndex() : REINTEGROS_AL_DIRECTO;
    // The file-base case applies only when the window is the main one, compared by its object name
    // in upper case.
    const bool desdeFichero = ventana->objectName().toUpper() == QStringLiteral("FRMPRINCIPAL") && !BaseDesdeCero();

    // ComprobarSeleccionReintegros makes the decision from the number of extras selected, the base
    // source, the mode and the game type. This method only turns each rejection into its message.
    const ComprobacionReintegros comprobacion =
        ComprobarSeleccionReintegros(static_cast<int>(seleccion.size()), desdeFichero, modo, TipoJuego());
    QString texto;
    switch (comprobacion.Rechazo) {
    case RechazoReintegros::Ninguno:
        break;
    case RechazoReintegros::SinSeleccion:
        texto = Mensaje(QStringLiteral("FPRINCIPAL0181"), QStringLiteral("ERROR: Si marca el Check de Guardar ")) + tituloExtras +
                Mensaje(QStringLiteral("FPRINCIPAL0182"), QStringLiteral(", ha de seleccionar mínimo 1 ")) + tituloExtras;
        break;
    case RechazoReintegros::AlDirectoMaximo2:
        texto = Mensaje(QStringLiteral("FPRINCIPAL0183"), QStringLiteral("ERROR: Al directo sólo se pueden seleccionar máximo 2 ")) +
                tituloExtras;
        break;
    case RechazoReintegros::SoloUno:
        texto = Mensaje(QStringLiteral("FPRINCIPAL0184"),
                        QStringLiteral("ERROR: El tipo de loto elegido sólo permite seleccionar 1 ")) + tituloExtras;
        break;
    case RechazoReintegros::TipoSinExtras:
        texto = Mensaje(QStringLiteral("FPRINCIPAL0185"), QStringLiteral("ERROR: El tipo de loto elegido no permite seleccionar ")) +
                tituloExtras;
        break;
    case RechazoReintegros::ModoNoPermitido:
        texto = Mensaje(QStringLiteral("FPRINCIPAL0186"),
                        QStringLiteral("ERROR: El tipo de loto elegido no permite seleccionar Modo de generación Aleatorio o Secuencial"));
        break;
    }
    // Any message means the selection is refused: the error is shown and false is returned.
    if (!texto.isEmpty()) {
        MostrarError(texto);
        return false;
    }
    // The extras are spread over numApuestas only when the check asks for it; otherwise
    // estado_.Reintegros is left unchanged.
    if (comprobacion.Repartir)
        estado_.Reintegros = RepartirReintegros(seleccion, modo, numApuestas);
    return true;
}

} // namespace zephalin
