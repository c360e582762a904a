#pragma once
// The Filtros section of a base file: all sixteen filter switches and
// settings, written from and read back into AjustesFiltros. Both directions
// run off one table of the filters and their elements, so a setting cannot be
// written without being read back, or the other way round.
#include "basefile/DocumentoXML.h"
#include "core/AjustesFiltros.h"

#include <QString>

namespace zephalin {

// Writes the Filtros element with its sixteen Filtro elements.
void EscribirFiltrosXML(EscritorXML& escritor, const AjustesFiltros& ajustes);

// Reads the children of a Filtros element into ajustes, which the caller has
// just reset. Only adds: a list sets entries, never clears one. Reads on past
// a failing step; each filter leaves at most one line, its latest failure,
// in errores under the filter's label. Every index taken from the file is
// checked against its table before it is used; one outside is a failure.
void LeerFiltrosXML(const ElementoXML& filtros, AjustesFiltros& ajustes, QString& errores);

// The label of filter i (1..16) in the load-error log.
QString EtiquetaFiltroXML(int filtro);

} // namespace zephalin
