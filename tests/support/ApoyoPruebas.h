#pragma once
// Helpers shared by the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace zephalin::pruebas {

// A seeded, randomly damaged copy of a file's bytes: bytes flipped, the tail
// cut, or a stretch repeated. Readers must answer every such copy with a
// clean error or a clean result.
std::string DanarCopia(const std::string& original, uint32_t semilla);

} // namespace zephalin::pruebas
