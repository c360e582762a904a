/*
 * Makes the writable app-data location unreachable for the program under test: the program's
 * folder and a fresh temporary folder both lose write permission, HOME points at that folder, and
 * XDG_DATA_HOME is unset, so the location resolves under a home nobody may write. The destructor
 * gives owner write back to both folders and puts HOME and XDG_DATA_HOME back exactly as they
 * were, set or unset.
 */
#include "SinCarpetaEscribible.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zephalin::pruebas {

namespace {

// Reading and entering for owner, group and others, with no write bit for anyone.
constexpr QFileDevice::Permissions LEER = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

} // namespace

SinCarpetaEscribible::SinCarpetaEscribible(const QString& programa)
    : programa_(programa), habiaCasa_(qEnvironmentVariableIsSet("HOME")),
      habiaDatos_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), casaAnterior_(qgetenv("HOME")),
      datosAnteriores_(qgetenv("XDG_DATA_HOME"))
{
    qputenv("HOME", QFile::encodeName(casa_.path()));
    // With XDG_DATA_HOME unset, the data location is derived from HOME, which now points at the
    // locked folder.
    qunsetenv("XDG_DATA_HOME");
    datos_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Valid only if the folder exists, both permission changes succeeded, and the resolved data
    // path really lies under the new home; otherwise a test would not be checking an unwritable
    // place.
    valida_ = casa_.isValid() && QFile::setPermissions(programa_, LEER) && QFile::setPermissions(casa_.path(), LEER)
              && datos_.startsWith(casa_.path() + QLatin1Char('/'));
}

SinCarpetaEscribible::~SinCarpetaEscribible()
{
    QFile::setPermissions(programa_, LEER | QFileDevice::WriteOwner);
    QFile::setPermissions(casa_.path(), LEER | QFileDevice::WriteOwner);
    if (habiaCasa_) qputenv("HOME", casaAnterior_);
    else qunsetenv("HOME");
    if (habiaDatos_) qputenv("XDG_DATA_HOME", datosAnteriores_);
    else qunsetenv("XDG_DATA_HOME");
}

bool SinCarpetaEscribible::CasaVacia() const
{
    return QDir(casa_.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace zephalin::pruebas
