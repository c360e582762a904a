#pragma once
// The prizes file: the data of one official draw (game, date, day, collection,
// jackpot, winning combination, official winners and prize of each category)
// in the system's XML wrapper. The same document is what the configured
// results service answers to a draw query, with the draw's identifier added.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace zephalin {

struct SorteoPremios {
    int IdTipoJuego = 0;                 // 0 Primitiva, 1 Bonoloto
    QString TipoJuego = QStringLiteral("Primitiva");
    QDate Fecha;
    QString Dia = QStringLiteral("--");  // "--", "L", "M", "X", "J", "V", "S" or "D"
    QString Recaudacion = QStringLiteral("0");
    QString Bote = QStringLiteral("0");
    QString CombinacionGanadora;         // "01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"
    QString Acertantes6R = QStringLiteral("0");
    QString Importe6R = QStringLiteral("0");
    std::array<QString, 5> Acertantes;   // categories 6, 5+C, 5, 4, 3
    std::array<QString, 5> Premios;
    QString IdSorteo;                    // only in a query's answer (attribute idSorteo)
    // Which rows (6, 5+C, 5, 4, 3) and whether the combination the document
    // read held; a draw made otherwise holds them all. The window keeps what
    // it showed where a file's element is absent.
    std::array<bool, 5> HayFila{true, true, true, true, true};
    bool HayCombinacion = true;
};

// The whole text of the file (values escaped), lines ended by CR LF.
QString TextoFicheroPremios(const SorteoPremios& sorteo, const QDateTime& momento = QDateTime::currentDateTime());

struct LecturaPremios {
    // The Sorteo elements of the file applied in order, as the window applies
    // them: each sets what it holds over what the ones before it set. None
    // when there is no Sorteo where it belongs.
    std::optional<SorteoPremios> Sorteo;
    QString Error;                       // not empty: the document or a value could not be read; nothing applies
    bool Correcta() const { return Error.isEmpty(); }
};

LecturaPremios LeerTextoPremios(const QByteArray& bytes);
LecturaPremios LeerFicheroPremios(const QString& ruta);

// "dd/mm/aaaa" (day and month of one or two digits) as a real date.
std::optional<QDate> LeerFechaSorteo(const QString& texto);

} // namespace zephalin
