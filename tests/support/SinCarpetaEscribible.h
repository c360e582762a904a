#pragma once
// A player who may write neither the program's folder nor his home folder (a
// program installed for all users, a home he may not write to): the program's
// folder loses its write permission (entering and reading it stay allowed)
// and HOME points at a fresh home of the same kind, so the user's data folder
// under it cannot be made. Everything comes back on the way out. The step
// that writes runs as "nobody" (SinPrivilegios) when the tests run as root.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zephalin::pruebas {

class SinCarpetaEscribible {
public:
    explicit SinCarpetaEscribible(const QString& programa);
    ~SinCarpetaEscribible();
    SinCarpetaEscribible(const SinCarpetaEscribible&) = delete;
    SinCarpetaEscribible& operator=(const SinCarpetaEscribible&) = delete;

    bool Valida() const { return valida_; }
    // The user's data folder (~/.local/share/...), which cannot be made.
    const QString& Datos() const { return datos_; }
    // Nothing was made in the home folder.
    bool CasaVacia() const;

private:
    QString programa_;
    QTemporaryDir casa_;
    bool habiaCasa_ = false, habiaDatos_ = false;
    QByteArray casaAnterior_, datosAnteriores_;
    QString datos_;
    bool valida_ = false;
};

} // namespace zephalin::pruebas
