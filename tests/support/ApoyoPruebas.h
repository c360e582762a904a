#pragma once
// Helpers shared by the tests.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>

namespace zephalin::pruebas {

// While alive, no file this process writes may grow past `bytes`: the write
// that would is refused with EFBIG (the signal that would end the process is
// ignored meanwhile), as a disk that fills up refuses it with ENOSPC. A save
// can so be made to fail at the very byte a test chooses. The limit and the
// signal's handling are restored on the way out.
class LimiteTamanoFichero {
public:
    explicit LimiteTamanoFichero(uint64_t bytes);
    ~LimiteTamanoFichero();
    LimiteTamanoFichero(const LimiteTamanoFichero&) = delete;
    LimiteTamanoFichero& operator=(const LimiteTamanoFichero&) = delete;

private:
    rlimit anterior_{};
    struct sigaction senalAnterior_{};
};

// While alive, the process acts as an ordinary user ("nobody") when it runs
// as root, so the file permissions a player meets (a read-only old file, a
// folder he may not write to) refuse root's writes too. Root may take itself
// back because only its real and effective ids change. Activo() is false
// when the ids could not be changed (a user namespace without "nobody"); a
// process not run as root needs nothing and is always Activo().
class SinPrivilegios {
public:
    SinPrivilegios();
    ~SinPrivilegios();
    SinPrivilegios(const SinPrivilegios&) = delete;
    SinPrivilegios& operator=(const SinPrivilegios&) = delete;
    bool Activo() const { return activo_; }

private:
    bool cambiado_ = false;
    bool activo_ = false;
};

// The names of the entries of a folder, sorted: a failed save must leave
// nothing beside the file it was to replace.
std::vector<std::string> NombresEnCarpeta(const std::string& carpeta);
// A file's bytes ("" when it cannot be read).
std::string LeerBytes(const std::string& ruta);

// What a piece of work cost, in measures no other process changes: the
// bytes the process read through the system (every read() and pread(), from
// the disk or its cache: one pass over a file reads its size once), and the
// most the resident set grew above where it stood as the work began (the
// allocator first gives back the freed memory it kept, where the work could
// grow unseen): each work is measured whole, however high an earlier one
// raised the process's peak. How long it took is for the benchmarks.
struct Coste {
    int64_t bytesLeidos = 0;
    long picoKB = 0;
};
Coste MedirCoste(const std::function<void()>& trabajo);

// A seeded, randomly damaged copy of a file's bytes: bytes flipped, the tail
// cut, or a stretch repeated. Readers must answer every such copy with a
// clean error or a clean result.
std::string DanarCopia(const std::string& original, uint32_t semilla);

// One element with `atributos` attributes (a1='1' a2='2' ...), empty.
std::string ElementoMuchosAtributos(int atributos, const std::string& nombre = "E");
// `lineas` empty lines, each ended by `fin`.
std::string LineasEnBlanco(std::size_t lineas, const std::string& fin = "\r\n");

// Hostile copies of a file that every reader of the system must answer at
// once (a refusal or a clean result), never with a freeze or gigabytes:
struct CopiaHostil {
    std::string nombre; // what the copy is, for the test's trace
    std::string bytes;
};
// - the original with an element of 60,000 attributes inside its second
//   start tag's element (inside <XML><BASE> for the system's XML files);
// - that element alone;
// - a file of a million blank lines, and the original after 200,000 of them;
// - a million carriage returns alone;
// - one line of 2 MB with no line end, of digits and of commas;
// - shapes of JSON lists and objects, placed where a reader of lists of
//   lists reads its first list (just after the original's first "[[", at the
//   start when it has none): a million numbers "1," in that list, a million
//   empty lists "[]," before it, and lists opened a million levels deep;
// - 100,000 distinct keys "c1":0, just after the original's first "{" (at
//   the start when it has none).
// Each is a few MB at most, so every reader's test stays quick.
std::vector<CopiaHostil> CopiasHostiles(const std::string& original);

} // namespace zephalin::pruebas
