/*
 * Every open request goes through Abrir, which records its URL in one process-wide log of at most
 * 200 entries and then refuses it (simulated missing application), counts it as done (test mode or
 * offscreen platform) or hands it to QDesktopServices. AbrirDocumento passes only existing regular
 * files, as absolute file URLs; AbrirUrl passes only valid http, https or mailto addresses. A
 * request refused by those checks is never logged.
 */
#include "ui/ServicioEscritorio.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

struct EstadoEscritorio {
    bool pruebaForzada = false;
    bool sinAplicacion = false;
    QList<QUrl> peticiones;
};

EstadoEscritorio& Estado()
{
    static EstadoEscritorio estado;
    return estado;
}

bool Abrir(const QUrl& url)
{
    EstadoEscritorio& e = Estado();
    // The oldest entry is dropped first, so the log never grows past 200.
    if (e.peticiones.size() >= 200) e.peticiones.removeFirst();
    e.peticiones.append(url);
    // A simulated refusal is still logged before it fails.
    if (e.sinAplicacion) return false;
    if (e.pruebaForzada || QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
    return QDesktopServices::openUrl(url);
}

} // namespace

bool ServicioEscritorio::AbrirDocumento(const QString& ruta)
{
    const QFileInfo info(ruta);
    // An empty path, a folder or a missing file returns false without being logged.
    if (ruta.isEmpty() || !info.isFile()) return false;
    return Abrir(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool ServicioEscritorio::AbrirEnEditorTexto(const QString& ruta)
{
    return AbrirDocumento(ruta);
}

bool ServicioEscritorio::AbrirUrl(const QUrl& url)
{
    // The scheme is lower-cased first, so "HTTPS:" passes as well.
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https") &&
                           esquema != QLatin1String("mailto")))
        return false;
    return Abrir(url);
}

void ServicioEscritorio::SimularSinAplicacion(bool activo)
{
    Estado().sinAplicacion = activo;
}

void ServicioEscritorio::ModoPrueba(bool activo)
{
    Estado().pruebaForzada = activo;
}

QUrl ServicioEscritorio::UltimaPeticion()
{
    return Estado().peticiones.isEmpty() ? QUrl() : Estado().peticiones.constLast();
}

const QList<QUrl>& ServicioEscritorio::Peticiones()
{
    return Estado().peticiones;
}

void ServicioEscritorio::Limpiar()
{
    Estado().peticiones.clear();
}
