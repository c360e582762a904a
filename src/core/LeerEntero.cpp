/*
 * Parses a whole decimal integer: blanks trimmed, one optional sign, digits only, then checked
 * against the caller's range; any other text gives nullopt.
 */
#include "core/LeerEntero.h"

namespace zephalin {

std::optional<int64_t> LeerEnteroCompleto(std::string_view t, int64_t minimo, int64_t maximo)
{
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanco(t.back())) t.remove_suffix(1);
    bool negativo = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t.size() > 19) return std::nullopt;
    // Accumulate as a negative number so INT64_MIN parses too.
    int64_t valor = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        const int d = c - '0';
        // Refuses the digit before valor * 10 - d would pass INT64_MIN; the division truncates
        // toward zero, which for a negative bound gives the ceiling the test needs.
        if (valor < (INT64_MIN + d) / 10) return std::nullopt;
        valor = valor * 10 - d;
    }
    if (!negativo) {
        // An unsigned or '+' 9223372036854775808 reaches INT64_MIN, which has no positive
        // counterpart.
        if (valor == INT64_MIN) return std::nullopt;
        valor = -valor;
    }
    if (valor < minimo || valor > maximo) return std::nullopt;
    return valor;
}

} // namespace zephalin
