#pragma once
// The bet-group file: one group of the bet-groups filter with all its
// reference bets and their accepted ranges, kept apart from the base file
// (which keeps only each group's name and limits). It lives on the shared XML
// layer: the common wrapper, then
//   <Filtros><Filtro nombre='GRUPOSDEAPUESTAS' activado='0|1'>
//     <grupo numero='g'> name, count, MIN, MAX, <apuestas><apuesta n= valor= aciertos=/>...
// The count's element is numeroColumnasTotalesGRUPOSdeAPUESTAS here, where
// the base file says numeroApuestasTotales...: both names stay as written.
//
// The reader builds a whole group or refuses the file; it never hands back
// half a group, so the window replaces the group it shows only with a
// complete one.
#include "basefile/DocumentoXML.h"
#include "filters/groups/TextoGrupoApuestas.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace zephalin {

struct GrupoApuestasXML {
    QString Nombre;                                    // the group's file name; empty: no group element
    int32_t Minimo = 0, Maximo = 0;                    // MIN and MAX
    std::vector<ApuestaReferencia> Apuestas;           // rows 1..n as 0..n-1
    std::vector<std::pair<uint8_t, uint8_t>> Aciertos; // the range a-b of each bet
};

struct LecturaGrupoApuestasXML {
    enum class Tipo {
        Correcta,     // Grupo holds what the file holds (no matching Filtro: an empty group)
        ErrorAnalisis, // the document does not parse
        Error,        // it parses, but its group cannot be taken
    };
    Tipo tipo = Tipo::Correcta;
    GrupoApuestasXML Grupo;
    QString Detalle; // what went wrong, for the message's brackets
};

// `nombre` is the group's name as shown; the `grupo` element is written only
// when it is not blank. Values are escaped, so any name round-trips.
QString TextoGrupoApuestasXML(const GrupoApuestasXML& grupo, int numeroGrupo, bool activado,
                              const QDateTime& momento = QDateTime::currentDateTime());

LecturaGrupoApuestasXML LeerGrupoApuestasXML(const QByteArray& bytes);
LecturaGrupoApuestasXML LeerFicheroGrupoApuestasXML(const QString& ruta);

} // namespace zephalin
