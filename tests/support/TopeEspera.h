#pragma once
// How long any wait of the tests lasts at most before it fails: a state of a
// run the test waits to see, a press, a disk's sync or a server's reply the
// test holds. Far above what any wait needs on a busy machine, as it judges
// no speed, only a wait that would never end; one cap for them all.
#include <chrono>

namespace zephalin::pruebas {

inline constexpr std::chrono::milliseconds TOPE_ESPERA_PRUEBA{60'000};

} // namespace zephalin::pruebas
