#pragma once
// How an engine talks to whoever runs it. Engines never call the user
// interface: at their fixed check points they call Ceder(), which lets the
// host repaint (throttled by time) and answers whether a stop was asked.
#include <string>

namespace zephalin {

class Anfitrion {
public:
    virtual ~Anfitrion() = default;
    // Returns true when the run must stop.
    virtual bool Ceder() { return false; }
    // A short caption of what the engine is doing now ("Filtrando ... Sumas").
    virtual void Titulo(const std::string& /*texto*/) {}
    // Progress of the current step, hecho out of total.
    virtual void Avance(long long /*hecho*/, long long /*total*/) {}
};

} // namespace zephalin
