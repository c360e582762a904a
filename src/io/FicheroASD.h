#pragma once
// The ASD bet file: the current bets as one JSON document, so another program
// (or the player) can read them without knowing our text styles. Layout:
//   {"formato": "ZEPHALIN-ASD", "version": 1, "K": 6, "V": 49,
//    "apuestas": [[1,2,3,4,5,6], ...], "reintegros": [0, 7, ...]}
// "reintegros" is present only when the extras were saved, one per bet; no
// other key belongs to the format.
// The reader delivers what the plain-text bet importer delivers and refuses,
// with its message and every output untouched, anything else.
#include "basefile/EscritorApuestas.h"
#include "io/ImportarFicheroApuestas.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace zephalin {

inline constexpr char FORMATO_ASD[] = "ZEPHALIN-ASD";
inline constexpr int VERSION_ASD = 1;
// The export's limits: fewer bets are not worth a file, more are refused.
inline constexpr int32_t MIN_APUESTAS_ASD = 100;
inline constexpr int32_t MAX_APUESTAS_ASD = 999'999;
// Above this many bets the export asks before writing.
inline constexpr int32_t APUESTAS_ASD_PREGUNTA = 200'000;
// The largest file the reader opens: 999,999 bets of twelve numbers with
// extras written with generous spacing stay well below it. Below it too the
// reader holds no copy of the file: it checks the document as it reads it.
inline constexpr qint64 MAX_BYTES_ASD = 128LL << 20;

// The document for rows 1..filas of `apuestas` (K = its columns), V being the
// game's top number; with `reintegros`, entries 1..filas as the extras.
QByteArray DocumentoASD(const MatrizApuestas& apuestas, int32_t filas, int V,
                        const std::vector<uint8_t>* reintegros);

// Writes the document at `ruta` through QSaveFile: the old file stays whole
// until the new one is complete.
ResultadoEscritura EscribirFicheroASD(const QString& ruta, const MatrizApuestas& apuestas, int32_t filas, int V,
                                      const std::vector<uint8_t>* reintegros);

// Reads an ASD document with bets of K numbers in 1..V; with
// `cargarReintegros` = 1 the extras go to `*reintegros` (1..M). Outputs as
// ImportarBytesApuestas: replaced only on success.
ResultadoImportacion ImportarBytesASD(const QByteArray& bytes, MatrizApuestas& apuestas,
                                      std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros,
                                      int K, int V, int cargarReintegros, const TraductorMensajes& traducir = {});

ResultadoImportacion ImportarFicheroASD(const QString& fichero, MatrizApuestas& apuestas,
                                        std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros,
                                        int K, int V, int cargarReintegros, const TraductorMensajes& traducir = {});

} // namespace zephalin
