#pragma once
// The base file: the player's whole set-up in one XML file. The writer takes
// a snapshot (DatosBase for what lives in the main window's controls, the
// working state for the rest); the reader works the other way and hands back
// the set-up the open leads to, without touching any window or state, so the
// caller applies it only once the whole file has been read and checked.
#include "basefile/DocumentoXML.h"
#include "core/EstadoTrabajo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zephalin {

inline constexpr char NOMBRE_BASE_NUEVA[] = "Sin guardar.xml";

// What the base file keeps of the main window's controls.
struct DatosBase {
    int TipoJuegoIndice = 7;                 // entry of cboTipoJuego
    QString TipoJuegoDescripcion;            // its text
    int16_t V = 49;                          // text of cboV
    int16_t K = 6;                           // text of cboK
    std::array<uint8_t, 91> Numeros{};       // 1..90: 1 = cell selected
    std::array<uint8_t, 20> Estrellas{};     // 0..19: 1 = extra selected
    int TipoReintegrosIndice = 0;            // entry of cboTipoReintegros
    QString TipoReintegrosDescripcion;       // its text
    int GuardarEstrellas = 0;                // chkGuardarREINTEGROS (0, 1; 2 greyed)
    QString FicheroASCII;                    // full path of the imported bet file, empty = none
    QString TipoReduccionDescripcion;        // text of cboT
    int GuardarAuto = 0;                     // chkGuardarAutomaticamente (0, 1; 2 greyed)

    bool operator==(const DatosBase&) const = default;
};

// The complete text of a base file, wrapper included.
QString GenerarBaseXML(const DatosBase& datos, const EstadoTrabajo& estado,
                       const QDateTime& momento = QDateTime::currentDateTime());

// What the reader needs to know of the main window to follow what the open
// does to it: choosing a game sets V and K; a K sets the size of the winning
// combination and the guarantee list.
struct ContextoLecturaBase {
    bool DesdeCero = true;                            // optBase(0): the Combinacion section is read
    std::vector<std::pair<int16_t, int16_t>> TiposJuego; // V and K of each entry of cboTipoJuego
    int EntradasTipoReintegros = 1;                   // entries of cboTipoReintegros
};

// The set-up an open leads to. When Legible is false nothing is to be applied
// and Errores holds the one "FICHERO" line, or NoEsBase says the document is
// well formed but not a base, or EsGrupoApuestas that it is a bet-group file.
struct LecturaBase {
    bool Legible = false;
    bool NoEsBase = false;                    // no section of a base at its third level
    bool EsGrupoApuestas = false;             // a bet-group file, for the bet-groups window
    QString Errores;                          // the load-error log
    QString DetalleError;                     // why the file could not be read (for the player)
    bool CombinacionLeida = false;            // the Combinacion section was read
    bool CombinacionOmitida = false;          // it was passed over (base from a bet file)
    DatosBase Datos;                          // the controls after the open
    std::vector<uint8_t> CombinacionGanadora; // 1..K
    uint8_t Complementario = 0;
    OpcionesReduccion Reduccion;
    std::unique_ptr<AjustesFiltros> Filtros;  // reset, then read
    bool BaseDesdeASCII = false;              // the base names its bet file of origin
    QString RutaASCII;
};

// Reads a base from its bytes. actual and estado are the set-up before the
// open: what the file does not give keeps their value (the filters and the
// reduction options start from their reset values).
LecturaBase LeerBaseXML(const QByteArray& bytes, const ContextoLecturaBase& contexto, const DatosBase& actual,
                        const EstadoTrabajo& estado);
LecturaBase AbrirFicheroBaseXML(const QString& ruta, const ContextoLecturaBase& contexto, const DatosBase& actual,
                                const EstadoTrabajo& estado);

} // namespace zephalin
