// Must not build: a phase by stretches whose answer (a stop, and the work
// left half done) is ignored. Checked by the test Anfitrion.PorTramosAnswerCannotBeIgnored.
#include "core/Anfitrion.h"

void Copiar(zephalin::Anfitrion* anfitrion, int* destino, const int* origen, int64_t n)
{
    zephalin::PorTramos(anfitrion, n, [&](int64_t desde, int64_t hasta) {
        for (int64_t i = desde; i < hasta; ++i) destino[i] = origen[i];
    });
}
