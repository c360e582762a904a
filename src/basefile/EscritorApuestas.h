#pragma once
// The plain-text bet-file writer: one bet per line in the player's number
// style, optionally followed by the extra number, written so the bet-file
// importer reads every file back into the same bets and extras, whatever
// the number of numbers per bet. Files are replaced only once written
// completely.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"
#include "io/GuardarFichero.h"
#include "lang/Idioma.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zephalin {

// FormatoNumero: the number styles of the save options.
enum FormatoNumeroApuestas : int {
    FORMATO_FIJO = 0,       // "01020304nn ..."
    FORMATO_BLANCOS = 1,    // "01 02 03 04 nn ..."
    FORMATO_COMAS = 2,      // "01,02,03,04,nn, ..."
    FORMATO_GUIONES = 3,    // "01-02-03-04-nn- ..."
    FORMATO_SIN_CEROS = 4,  // "1 2 3 4 5 ..."
};
inline constexpr int NUMERO_FORMATOS = 5;
// SeparacionEstrellas: the separator written before the extra: "*", "+", "-", ",".
inline constexpr int NUMERO_SEPARADORES = 4;
// Lines written between two calls to the host while a table of bets is written.
inline constexpr int32_t LINEAS_ENTRE_CESIONES_ESCRITURA = 8000;
// Bytes written between two pushes of the file's data to the disk.
inline constexpr int64_t BYTES_ENTRE_ASENTADOS = int64_t{16} << 20;

// Appends one line (CR LF ended) with the K numbers of `numeros` and, when
// `reintegro` >= 0, its extra. Styles or separators out of range are taken
// as the first one.
// The importer decides its layout from the first line and would take a blank-
// separated file whose extra follows a "," (or a fixed one whose extra follows
// "-" or ",") for another layout, so in those cases the extra follows the
// style's own separator instead (a blank; nothing in the fixed style).
void AnadirLineaApuesta(std::string& destino, const uint8_t* numeros, int K, int reintegro, int formatoNumero,
                        int separacionEstrellas);

// Writes bets line by line to a file that appears (or replaces the old one)
// only when Terminar() succeeds; until then, and after Cancelar() or a
// failure, the old file is untouched. Lines are buffered, so a generate-to-
// disk run streams millions of bets without holding them. Its failures are
// worded in `idioma`.
class EscritorApuestas {
public:
    EscritorApuestas(int K, int formatoNumero, int separacionEstrellas, const QString& idioma = IdiomaActual());
    ~EscritorApuestas();
    EscritorApuestas(const EscritorApuestas&) = delete;
    EscritorApuestas& operator=(const EscritorApuestas&) = delete;

    bool Abrir(const QString& ruta);
    // The host the writer yields to while it waits for the disk (a stretch
    // pushed out as the file is written, the last sync, the replace; the
    // waits then run on a thread of their own) whenever Anadir() or
    // Terminar() is given no host of its own. With `detenible`, a Stop the
    // host answers during a wait drops the file at once (Detenido()); else
    // it is left for the caller to take at its own check points.
    void CederAlEsperar(Anfitrion* anfitrion, bool detenible = false);
    // One bet of K real numbers; reintegro < 0: no extra. False after a
    // failure, or after a Stop taken while it waited (Detenido()).
    bool Anadir(const uint8_t* numeros, int reintegro = -1);
    // Rows 1..filas of `apuestas`, each with its extra reintegros(r) when
    // given. With a host: Avance(rows written, filas) and Ceder() every
    // 8,000 lines, and the host is yielded to while the disk is waited for.
    // False after a failure, or when the host asked to stop (Detenido());
    // either way the file is dropped and the old one stays.
    bool AnadirApuestas(const MatrizApuestas& apuestas, int32_t filas, const std::vector<uint8_t>* reintegros,
                        Anfitrion* anfitrion);
    // Writes what is pending, checks that the disk holds every byte, and
    // replaces the file. With a host, the host is yielded to while the disk
    // is waited for, a Stop is taken up to the replace itself (Detenido(),
    // the old file stays), and the host hears SinVueltaAtras() right before
    // it. False after any failure.
    bool Terminar(Anfitrion* anfitrion = nullptr);
    // Terminar() in its two steps, for a save of several files that
    // replaces none until every one is written: DejarListo() writes what is
    // pending and checks that the disk holds every byte, replacing nothing
    // (a Stop taken during its waits: Detenido()); Reemplazar() then
    // replaces the file. Each is false after a failure, the file dropped
    // and the old one as it was.
    bool DejarListo(Anfitrion* anfitrion = nullptr);
    bool Reemplazar();
    void Cancelar();

    int64_t Lineas() const { return lineas_; }
    bool Detenido() const { return detenido_; }
    // Bytes of the lines added so far, and of them those already pushed to
    // the disk: the commit has only the rest to wait for.
    int64_t Bytes() const { return escritos_ + static_cast<int64_t>(pendiente_.size()); }
    int64_t BytesEnDisco() const { return enDisco_; }
    // How much is written between two pushes to the disk (tests use less).
    void FijarBytesEntreAsentados(int64_t bytes) { entreAsentados_ = bytes; }
    // The description of the first failure ("" while none).
    QString Error() const { return error_; }

private:
    // The host given to one call, yielded to (a Stop taken) while the disk
    // is waited for during that call.
    class Esperando {
    public:
        Esperando(EscritorApuestas& e, Anfitrion* anfitrion);
        ~Esperando();
        Esperando(const Esperando&) = delete;
        Esperando& operator=(const Esperando&) = delete;

    private:
        EscritorApuestas& e_;
        Anfitrion* antes_;
        bool detenibleAntes_;
    };

    bool Vaciar();
    // Pushes what is written to the disk, a stretch behind. False after a
    // failure or a Stop.
    bool Asentar();
    // Records the failure (described with the file's path) and drops the file.
    bool Fallar(const QString& descripcion);
    // The host asked to stop: the file is dropped. Returns false.
    bool Detener();

    int K_;
    int formato_;
    int separador_;
    std::unique_ptr<FicheroGuardado> fichero_;
    std::string pendiente_;
    int64_t lineas_ = 0;
    int64_t escritos_ = 0;
    int64_t enviados_ = 0; // sent to the disk, maybe not written yet
    int64_t enDisco_ = 0;
    int64_t entreAsentados_ = BYTES_ENTRE_ASENTADOS;
    Anfitrion* espera_ = nullptr;
    bool esperaDetenible_ = false;
    bool detenido_ = false;
    QString idioma_;
    QString error_;
};

struct ResultadoEscritura {
    bool correcto = false;
    QString mensaje;       // "ERROR: ..." to show when not correcto (empty after a stop)
    bool detenido = false; // the host asked to stop: nothing written, the old file as it was
    // The file was written whole and had replaced the old one when a Stop
    // pressed at its very end was seen: the player is told it was saved.
    bool detenidoTarde = false;
};

// One file of a save split into several: rows desde..hasta of `apuestas`
// (hasta beyond the last row: up to the last), each with its extra
// reintegros(r) when given.
struct PiezaApuestas {
    QString ruta;
    const MatrizApuestas* apuestas = nullptr;
    const std::vector<uint8_t>* reintegros = nullptr;
    std::size_t desde = 1;
    std::size_t hasta = SIZE_MAX;
};

struct ResultadoPiezas {
    bool correcto = false;
    QString mensaje;        // "ERROR: ..." naming the file that failed and why
    QStringList guardadas;  // pieces that replaced their old files before the failure
    QStringList noGuardadas; // pieces not saved: their old files as they were
};

// Writes every piece whole beside its destination before it replaces any,
// then replaces them in order. A piece that cannot be written leaves every
// old file as it was (guardadas empty); only a replace the disk refuses
// part way leaves the pieces before it saved, which the result lists. The
// failure is worded in `idioma`.
ResultadoPiezas EscribirFicherosApuestas(const std::vector<PiezaApuestas>& piezas, int formatoNumero,
                                         int separacionEstrellas, const QString& idioma = IdiomaActual());

// The files of a save of several, by name, as every message of one lists
// them: all when they are ten or fewer; else the first nine, "...", and the
// last with the count ("src_F3000.txt (3.000)"), ten names in all.
QStringList NombresResumidos(const QStringList& rutas);

// What the player is told, in `idioma`, after such a save failed: its
// failure, then the files saved and those not, by name (or that none was
// saved), each list as NombresResumidos() gives it.
QString MensajeFalloPiezas(const ResultadoPiezas& r, const QString& idioma);

// Writes rows 1..filas of `apuestas` as a bet file at `ruta` (QSaveFile),
// with the host's progress and stop as AnadirApuestas gives them, a Stop
// taken up to the replace, and one more look at Stop after it
// (detenidoTarde).
ResultadoEscritura EscribirFicheroApuestas(const QString& ruta, const MatrizApuestas& apuestas, int32_t filas,
                                           const std::vector<uint8_t>* reintegros, int formatoNumero,
                                           int separacionEstrellas, Anfitrion* anfitrion = nullptr);

} // namespace zephalin
