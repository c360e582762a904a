// Peak-memory driver of Calcular's engine part: all 49 numbers, K = 6, no
// filter, no reduction. Run it under /usr/bin/time -v and read the maximum
// resident size; it prints its own reading of the same peak.
#include "calculo/Calculo.h"

#include <sys/resource.h>

#include <cstdio>
#include <memory>

int main()
{
    auto estado = std::make_unique<zephalin::EstadoTrabajo>();
    estado->TipoK = 6;
    estado->TotalNumerosBase = 49;
    estado->NumerosBase.assign(1, 0);
    for (int x = 1; x <= 49; ++x) estado->NumerosBase.push_back(static_cast<uint8_t>(x));
    const auto r = zephalin::CalcularCondicionadas(*estado, false, 49, false);
    zephalin::PrepararResultado(*estado, false);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("bets %d, peak %ld kB, %.2f bytes per bet\n", r.condicionadas, uso.ru_maxrss,
                uso.ru_maxrss * 1024.0 / 13983816.0);
    return r.condicionadas == 13983816 ? 0 : 1;
}
