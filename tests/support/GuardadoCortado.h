#pragma once
// A save through a window whose disk refuses its last bytes, as a disk that
// fills up just then: the window must say that the save failed and name the
// file, and the player's old file must stay byte for byte with nothing left
// beside it.
#include <QString>

#include <cstdint>
#include <functional>

namespace zephalin::pruebas {

// Saves through the window, in the folder given, the file the test names
// (queueing the file dialog's answer, or pointing the program's folder there
// for a file whose place is fixed), and returns what the window then told the
// player: its messages, or the summary it shows.
using GuardarEnCarpeta = std::function<QString(const QString& carpeta)>;

struct GuardadoCortado {
    QString rutaBien;  // the first save, whole
    QString textoBien; // what the window said about it
    QString rutaMal;   // the save over an old file, cut short
    QString textoMal;  // what the window said about that one
};

// Saves once into a fresh folder, to learn the file's size N; then writes an
// old `nombre` into another fresh folder and saves over it with the disk
// refusing every byte from limite(N) on (N - 1 when not given). Checks that the first save was whole
// and said nothing of `fallo`, that the second says `fallo` and names the
// file (QDir::toNativeSeparators), that the old file is as it was and that
// the folder holds nothing it did not hold before.
GuardadoCortado ComprobarGuardadoCortado(const QString& nombre, const QString& fallo, const GuardarEnCarpeta& guardar,
                                         const std::function<uint64_t(uint64_t)>& limite = {});

} // namespace zephalin::pruebas
