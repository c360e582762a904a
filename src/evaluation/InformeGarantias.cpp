/*
 * Turns a guarantee table into fixed-column text, writes a report and opens it, formats one
 * combination as a bet line, and saves the combinations a row walk visits to a file. The save
 * streams the walk: each visited combination is appended to an in-memory buffer that goes to disk
 * in large blocks, and the file is only confirmed if every write succeeded and the walk completed.
 */
#include "evaluation/InformeGarantias.h"

#include "core/AgruparDigitos.h"
#include "evaluation/InformeTexto.h"
#include "io/GuardarFichero.h"
#include "ui/AbrirEnEditor.h"
#include "ui/DialogosFicheros.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioDialogos.h"

#include <QLabel>

namespace zephalin {

namespace {

// Column widths in characters; the condition column holds the percentage, a "% " and the row's
// condition together.
constexpr int ANCHO_CUENTA = 12;
constexpr int ANCHO_CONDICION = 22;
constexpr int ANCHO_CELDA = 12;

} // namespace

QString TablaTabulada(const ResultadoGarantias& t, const QString& idioma)
{
    const int K = t.K();
    // The headings in the player's language, as the window's own column
    // heading reads ("de 06" ...); a word too long for its column would be
    // blanked, so it is cut instead.
    const auto titulo = [](const QString& palabra, int ancho, const char* lado) -> QString {
        // AlinearTexto would blank a word wider than its column, so the word is first cut to
        // `ancho` characters.
        return AlinearTexto(palabra.left(ancho), ancho, QString::fromLatin1(lado));
    };
    const QString de = MensajeEnIdioma("de ", "FGARANTIAS0013", idioma);
    QString texto = titulo(MensajeEnIdioma("Apuestas", "FPRINCIPAL0998", idioma), ANCHO_CUENTA, "D") + QStringLiteral("  ") +
                    titulo(MensajeEnIdioma("Porcentajes", "FINFORMES0002", idioma), ANCHO_CONDICION, "I");
    // One heading per hit count from c = 6 down while h(c) >= 0; for K = 4, h(c) = c - 2, so c
    // runs 6..2 and gives five headings, "de 04" down to "de 00".
    for (int c = 6; c >= 0 && AciertosFila(K, c) >= 0; --c)
        texto += titulo(de + QStringLiteral("%1").arg(AciertosFila(K, c), 2, 10, QLatin1Char('0')), ANCHO_CELDA, "D");
    texto += QStringLiteral("\r\n");
    // Rows run in the same order as the headings and stop at the first row that does not exist;
    // hidden rows are skipped but do not end the loop.
    for (int r = 6; r >= 0 && t.FilaExiste(r); --r) {
        if (!t.FilaVisible(r)) continue;
        texto += AlinearTexto(QString::number(t.ApuestasFila[r]), ANCHO_CUENTA, QStringLiteral("D")) + QStringLiteral("  ") +
                 AlinearTexto(FormatoPorcentajeGarantia(t.PorcentajeFila[r]) + QStringLiteral("% ") + t.CondicionFila(r),
                              ANCHO_CONDICION, QStringLiteral("I"));
        for (int c = 6; c >= 0 && AciertosFila(K, c) >= 0; --c) {
            const QString celda = t.Celda(r, c);
            // An empty cell is padded to the full width so the later columns stay aligned.
            texto += celda.isEmpty() ? QString(ANCHO_CELDA, QLatin1Char(' ')) : AlinearTexto(celda, ANCHO_CELDA, QStringLiteral("D"));
        }
        texto += QStringLiteral("\r\n");
    }
    return texto;
}

bool EscribirYVerInforme(QWidget* ventana, const QString& idioma, const QString& nombre, const QString& texto)
{
    const ResultadoInforme r = EscribirInformeTexto(nombre, texto);
    if (!r.correcto()) {
        MostrarErrorVentana(ventana, MensajeEnIdioma("ERROR AL GUARDAR EL FICHERO", "FPRINCIPAL0012", idioma) +
                                         QStringLiteral(" (") + r.error + QStringLiteral(")"));
        return false;
    }
    // Once the file is written, the result is whatever the editor call answers.
    return AbrirEnEditorOAvisar(ventana, r.ruta, idioma);
}

QString LineaGarantias(std::span<const uint8_t> numeros, int formatoNumero)
{
    QString separador;
    // Format 0 or any unlisted value leaves the separator empty, so {3, 17} becomes "0317"; format
    // 2 gives "03,17".
    switch (formatoNumero) {
    case 1: separador = QStringLiteral(" "); break;
    case 2: separador = QStringLiteral(","); break;
    case 3: separador = QStringLiteral("-"); break;
    default: break;
    }
    QString linea;
    for (const uint8_t x : numeros) {
        if (!linea.isEmpty()) linea += separador;
        linea += QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'));
    }
    return linea;
}

void GuardarFilaGarantias(QWidget* ventana, const QString& idioma, int formatoNumero,
                          const std::function<FinGarantias(const VisitanteGarantias&)>& recorrer,
                          const std::function<bool(FinGarantias)>& informarFin)
{
    RegistroDialogo& d = PrepararDialogo(ventana, FiltroFicherosApuestas(idioma) + FiltroTodosLosArchivos(idioma),
                                         MensajeEnIdioma("Guardar Fichero", "FDIALOGOS0007", idioma));
    d.DialogoIndiceFiltro = 1;
    const QString ruta = MostrarDialogoGuardar(QStringLiteral(".txt"), idioma);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (ruta.isEmpty()) return;

    FicheroGuardado f(ruta);
    const auto fallo = [&](const QString& descripcion) {
        MostrarErrorVentana(ventana, MensajeEnIdioma("ERROR AL GUARDAR EL FICHERO", "FPRINCIPAL0012", idioma) +
                                         QStringLiteral(" (") + descripcion + QStringLiteral(")"));
    };
    if (const QString error = AbrirGuardado(f); !error.isEmpty()) {
        fallo(error);
        return;
    }
    int64_t lineas = 0;
    bool escrito = true;
    // Lines gather in `pendiente` and are written once it reaches 1 << 20 bytes, not once per
    // combination.
    QByteArray pendiente;
    const FinGarantias fin = recorrer([&](int64_t, std::span<const uint8_t> numeros) {
        pendiente += LineaGarantias(numeros, formatoNumero).toLatin1();
        pendiente += "\r\n";
        ++lineas;
        if (pendiente.size() >= (1 << 20)) {
            escrito = f.write(pendiente) == pendiente.size();
            pendiente.clear();
        }
        // Returning false after a short write ends the walk, so no more lines are built.
        return escrito;
    });
    // The last partial buffer is written only if every earlier write succeeded.
    if (escrito && !pendiente.isEmpty()) escrito = f.write(pendiente) == pendiente.size();
    // A write failure is checked before the walk's end, so it is reported even when the walk was
    // also stopped.
    if (!escrito) {
        fallo(CancelarGuardado(f));
        return;
    }
    // A stopped or failed walk abandons the file and lets `informarFin` report it; its answer is
    // not used here.
    if (fin != FinGarantias::Completa) {
        f.cancelWriting();
        informarFin(fin);
        return;
    }
    if (const QString error = ConfirmarGuardado(f); !error.isEmpty()) {
        fallo(error);
        return;
    }
    // `lineas` counts every visited combination, shown with its digits grouped.
    ServicioMensajes::Mostrar(ventana,
                              MensajeEnIdioma("APUESTAS GUARDADAS: ", "FGARANTIAS0008", idioma) + AgruparDigitos(lineas),
                              QMessageBox::Information);
}

} // namespace zephalin
