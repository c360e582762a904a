#pragma once
// The one way every file the program saves reaches the disk. A save is a
// promise to the player: the new file whole, or the old one as it was and a
// reason that names the file. QSaveFile gives the second half only in part:
// on Qt 6.4 its commit() neither checks the flush of the bytes it still
// buffers nor the sync that follows, and a write the disk takes only in part
// (the last bytes before it fills) is not remembered as a failure, so a full
// disk turned into an empty or cut file reported as saved. Every file is
// written through FicheroGuardado and confirmed here instead of by a bare
// commit().
#include "core/Anfitrion.h"
#include "lang/Idioma.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <optional>

namespace zephalin {

// A QSaveFile that remembers every write the disk did not take whole, even
// when the caller (the PDF writer, an image writer) does not look at what
// write() returns; after the first one it takes nothing more, so the file
// can never go on past a hole. Every failure below is worded in the file's
// `idioma`: the player's, unless the window that saves is kept in a
// language of its own, whose box must not quote a reason in another one.
class FicheroGuardado : public QSaveFile {
public:
    explicit FicheroGuardado(const QString& ruta, const QString& idioma = IdiomaActual())
        : QSaveFile(ruta), idioma_(idioma)
    {
    }
    const QString& Idioma() const { return idioma_; }
    // The system's reason for the first write not taken whole ("" while none).
    const QString& FalloEscritura() const { return falloEscritura_; }
    // flush(), remembering the system's reason when the disk refuses the
    // bytes Qt still buffers: Qt hands them to the disk past writeData()
    // and records no reason for a write taken in part ("Unknown error").
    bool Volcar();

protected:
    qint64 writeData(const char* datos, qint64 largo) override;

private:
    // Remembers the reason of a write just refused (errno, else Qt's).
    void AnotarFallo();

    QString idioma_;
    QString falloEscritura_;
};

// "ruta: causa", the way every refusal of a save names the file.
QString DescribirFalloGuardado(const QString& ruta, const QString& causa);

// The failure of `fichero` described as above, with the system's reason: a
// write the disk took only in part leaves Qt's own error string empty
// ("Unknown error"), while the file remembers why.
QString DescribirFalloFichero(const FicheroGuardado& fichero);

// "No se puede escribir el fichero " (in `idioma`) followed by a failure
// described as above.
QString TextoNoSePuedeEscribir(const QString& descripcion, const QString& idioma = IdiomaActual());

// Opens `fichero` for writing; "" on success, else the failure described with
// the file's path (a folder of that name, no right to write there, ...).
QString AbrirGuardado(FicheroGuardado& fichero);

// The waits for the disk a save makes: a stretch pushed to the disk while
// the file is written, the last bytes and the sync before the replace, the
// replace itself, and the removal of a file the save no longer needs.
enum class EsperaDisco { Tramo, Asentar, Reemplazar, Borrar };

// Test seam: `antes` runs on the thread that waits, right before each wait
// for the disk of every save (empty: none); a test makes the disk slow with
// it. It returns 0 to let the wait go on, or an errno: the disk then refuses
// the wait with it, the call never made.
void FijarEsperaDiscoPrueba(std::function<int(EsperaDisco)> antes);

// Every wait for the disk below runs on a thread of its own
// (core/EsperarSinEntrada.h). With the caller's host the window stays live as
// that host keeps it. Without one, on the program's main thread with an
// application running, the save keeps the event loop turning itself: the
// windows repaint and their timers run, while every input the player makes
// meanwhile (a click, a key, a close from the title bar) is dropped, never
// to act. Elsewhere the wait runs on the calling thread.

// Runs esperar(fd), `fd` being a descriptor of its own of the open
// `fichero` that is closed after it, as said above: with a host and
// `detenible` a Stop returns std::nullopt at once, the file left for the
// caller to drop while the wait ends by itself. Returns what esperar
// returns (0, or the system's errno).
std::optional<int> EsperarDisco(FicheroGuardado& fichero, EsperaDisco espera, Anfitrion* anfitrion, bool detenible,
                                std::function<int(int fd)> esperar);

// Pushes out and checks every byte still buffered in the open `fichero` and
// waits until the disk holds them all, without replacing anything yet: a
// writer that lets the player stop asks once more between this and
// ReemplazarGuardado(). Returns "" on success; on a failure the new file is
// dropped and the failure comes back described with the file's path. With a
// host the waits keep the window live (EsperarDisco); with `detenido` as
// well, a Stop pressed meanwhile returns "" at once with *detenido set, the
// file still open for the caller to drop.
QString AsentarGuardado(FicheroGuardado& fichero, Anfitrion* anfitrion = nullptr, bool* detenido = nullptr);

// Replaces the old file with `fichero`, written and settled; "" or the
// failure described with the file's path. With a host the replace keeps
// the window live; it cannot be stopped.
QString ReemplazarGuardado(FicheroGuardado& fichero, Anfitrion* anfitrion = nullptr);

// Both steps: makes what was written to the open `fichero` the file on
// disk: pushes out and checks every buffered byte, waits until the disk
// holds them, then replaces the old file. Returns "" on success; on any
// failure the new file is dropped (its temporary goes when `fichero` is
// destroyed), the old one stays, and the failure comes back described with
// the file's path.
QString ConfirmarGuardado(FicheroGuardado& fichero);

// Drops what was written to `fichero`, keeping the old file; returns the
// failure that caused it, described with the file's path.
QString CancelarGuardado(FicheroGuardado& fichero);

// Removes the file at `ruta` (a piece of an earlier save that a new one
// leaves over), waiting for the disk as the replace does; "" or the failure
// described with the file's path, in `idioma`.
QString BorrarFichero(const QString& ruta, const QString& idioma = IdiomaActual());

// Writes `bytes` as the whole file at `ruta`, or nothing at all; returns ""
// or the failure described with the file's path, in `idioma`.
QString GuardarBytes(const QString& ruta, QByteArrayView bytes, const QString& idioma = IdiomaActual());

} // namespace zephalin
