#pragma once
// The covering-design notation of the system Calcular would build,
// C(V,K,T,M L=1), and its inverse IC(V,V-K,(V-M)-(K-T),V-M L=1).
#include <optional>
#include <string>
#include <string_view>

namespace zephalin {

inline constexpr std::string_view PREFIJO_TIPOLOGIA = "C(V,K,T,M L=1)=>";
inline constexpr std::string_view PREFIJO_INVERSA = "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>";

// "C(V,K,T,M L=1)=>C(49,6,6,6 L=1)" for n numbers, K per bet, T hits if M drawn.
std::string TextoTipologia(int n, int k, int t, int m, std::string_view l);

// The inverse form, or nothing when it cannot be built (n - K, (n - M) - (K - T)
// or n - M not above 0).
std::optional<std::string> TextoInversa(int n, int k, int t, int m, std::string_view l);

} // namespace zephalin
