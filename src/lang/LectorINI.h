#pragma once
// INI files read the way the system's language files have always been read
// (the semantics of the Windows private-profile reader):
// - section and key names match without regard to case;
// - a value loses its surrounding blanks, then one pair of enclosing matching
//   quotation marks (" or '), which is how a value keeps an edge blank;
// - at most 149 characters of a value come back;
// - a missing file, section or key yields the default trimmed on the right
//   and cut to 149 characters; a key with an empty value (or a default that
//   trims to nothing) yields the default unchanged.
// Bytes are Windows-1252; a file that starts with a UTF-8 byte-order mark is
// read as UTF-8 without it. Lines end in CR LF, LF or CR. Lines starting with
// ';' or '#' are comments; a line without '=' is a key with an empty value;
// the first occurrence of a key wins.
//
// Parsed files are kept per path and re-read whenever the file's size or
// modification time changes, so a lookup costs one file status query.
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

inline constexpr int MAX_CARACTERES_INI = 149;

class FicheroINI {
public:
    static FicheroINI Analizar(QByteArrayView bytes);

    // The value as written (blanks and enclosing quotes removed, not cut);
    // nullopt when the section or the key is missing.
    std::optional<QString> Valor(const QString& seccion, const QString& clave) const;

private:
    QHash<QString, QHash<QString, QString>> secciones_; // case-folded names
};

// The parsed file at `ruta`, nullptr when it does not exist or cannot be read.
std::shared_ptr<const FicheroINI> CargarFicheroINI(const QString& ruta);

// The reader's rule over an already parsed file (nullptr: missing file).
QString ValorINI(const FicheroINI* fichero, const QString& seccion, const QString& clave, const QString& defecto);

// One value of the INI file at `fichero`, with the rules above. Never fails.
QString LeerValorINI(const QString& fichero, const QString& seccion, const QString& clave, const QString& defecto);
