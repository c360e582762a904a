#include "io/RazonSistema.h"

#include "lang/Idioma.h"

#include <QFileDevice>
#include <QFileInfo>

#include <array>
#include <cerrno>

namespace zephalin {

namespace {

struct Razon {
    int codigo;
    const char16_t* clave;
    const char16_t* texto; // as the Spanish system says it
};

// EPERM is what some file systems say where others say EACCES: for the
// player both mean he may not write there.
constexpr std::array<Razon, 9> RAZONES = {{
    {ENOSPC, u"FPRINCIPAL1321", u"No queda espacio en el dispositivo"},
    {EDQUOT, u"FPRINCIPAL1322", u"Cuota de disco excedida"},
    {EACCES, u"FPRINCIPAL1323", u"Permiso denegado"},
    {EPERM, u"FPRINCIPAL1323", u"Permiso denegado"},
    {EROFS, u"FPRINCIPAL1324", u"Sistema de ficheros de sólo lectura"},
    {ENOENT, u"FPRINCIPAL1325", u"No existe el fichero o el directorio"},
    {EISDIR, u"FPRINCIPAL1326", u"Es un directorio"},
    {ENAMETOOLONG, u"FPRINCIPAL1327", u"Nombre de fichero demasiado largo"},
    {EIO, u"FPRINCIPAL1328", u"Error de entrada/salida"},
}};

} // namespace

QString RazonDelSistema(int codigo, const QString& idioma)
{
    for (const Razon& r : RAZONES)
        if (r.codigo == codigo) return TraducirMensaje(QString::fromUtf16(r.texto), QString::fromUtf16(r.clave), idioma);
    return qt_error_string(codigo);
}

QString RazonDeFichero(const QFileDevice& fichero, const QString& idioma)
{
    // Qt keeps no error number, only its text, made by qt_error_string()
    // from the number a moment ago.
    const QString deQt = fichero.errorString();
    for (const Razon& r : RAZONES)
        if (deQt == qt_error_string(r.codigo)) return RazonDelSistema(r.codigo, idioma);
    // Qt refuses a folder with a sentence of its own, before asking the system.
    if (QFileInfo(fichero.fileName()).isDir()) return RazonDelSistema(EISDIR, idioma);
    return deQt;
}

} // namespace zephalin
