#pragma once
// The update check: fetch the maker's small version document, read it with a
// parser that expands no entities, and compare versions numerically.
#include "core/Descarga.h"

#include <QByteArray>
#include <QString>

namespace zephalin {

struct DocumentoVersion {
    bool valido = false;      // false: the reply is not a readable document
    QString error;            // why it could not be read
    QString version, revision, fechaVersion;
    QString novedades;        // line feeds already turned into CR LF
    bool hayNovedades = false;
};

// Reads the reply body. Only grandchildren of the root count; element names
// are compared in capitals, attribute names exactly; a DTD is refused.
DocumentoVersion LeerDocumentoVersion(const QByteArray& cuerpo);

enum class Veredicto { AlDia, NuevaVersion, NoSePuedeSaber };

// Compares dotted version texts part by part as numbers ("1.10" > "1.9").
// An empty or unreadable announced version cannot be judged.
Veredicto CompararVersiones(const QString& actual, const QString& anunciada);

// The longest first line an address setting is read to: a longer one is
// never cut to fit, which would ask an address nobody wrote, but refused.
inline constexpr qsizetype BYTES_MAXIMOS_LINEA_DIRECCION = 4096;

// The first line of an address setting at `ruta`, blanks around it
// dropped, as written; empty when the file cannot be read.
struct LineaDireccion {
    bool cabe = true;     // the line is no longer than BYTES_MAXIMOS_LINEA_DIRECCION
    QString texto;        // the line, when it fits
};
LineaDireccion LeerLineaDireccion(const QString& ruta);

// The address of the version document as written: a setting in the
// program's folder ("config_version.txt", first line), so the server can
// change without a new build, else the maker's. A setting is returned
// whether or not it is accepted; PedirDocumentoVersion() refuses one that is
// not. A first line too long to be read whole comes back empty, which is
// refused as well: never the part of it that fitted, nor the maker's. Only
// https is accepted, except on the loopback host.
QString DireccionDocumentoVersion(const QString& carpetaPrograma);
bool DireccionAceptable(const QString& direccion);

struct RespuestaVersion {
    bool exito = false;
    FalloDescarga fallo = FalloDescarga::Ninguno; // why there is no document
    int codigo = 0;     // the number the window shows for the failure: NumeroFalloVersion()
    QByteArray cuerpo;  // the document, on success
};

// The number the update check shows beside a failure, each meaning one
// thing (the README's table): the server's own status (100 to 599) when it
// answered other than 200, else the failure's own number, 1 to 8.
inline constexpr int NUMERO_DOCUMENTO_ILEGIBLE = 8; // a reply that is no version document
int NumeroFalloVersion(FalloDescarga fallo, long estado);

// The version document, fetched through the download module
// (core/Descarga.h) and waited for as every download is: the window
// repaints and drops input meanwhile. The request gives up once
// `milisegundosEspera` have passed since it was sent, however the bytes
// come; a reply announced or grown past the document's size cap is cut off
// at once and answered as a failure.
RespuestaVersion PedirDocumentoVersion(const QString& direccion, int milisegundosEspera = 15000);

} // namespace zephalin
