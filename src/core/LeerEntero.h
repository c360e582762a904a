#pragma once
// The one checked integer parser of the code base: every number read from a
// file, a box or the network goes through it, so a stray character or an
// overflow is refused the same way everywhere.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zephalin {

// Optional blanks, an optional sign, then decimal digits only, then optional
// blanks; the value must lie in [minimo, maximo]. Anything else: nullopt.
std::optional<int64_t> LeerEntero(std::string_view texto,
                                  int64_t minimo = INT64_MIN, int64_t maximo = INT64_MAX);

} // namespace zephalin
