#pragma once
// The XML layer every file of the system shares: a small element tree read
// from a streaming reader, the walk to the third level, the escape, the
// load-error log and a writer that lays files out the
// system's way (one element per line, attribute values in single quotes,
// CR LF line ends) and saves them whole or not at all.
//
// The reader refuses anything a hostile file could use against the player:
// a document type declaration (and with it every entity trick), a file over
// TAMANO_MAXIMO_XML, nesting deeper than PROFUNDIDAD_MAXIMA_XML, more than
// ELEMENTOS_MAXIMOS_XML elements, a start tag with more than
// ATRIBUTOS_MAXIMOS_XML attributes or longer than LARGO_MAXIMO_ETIQUETA_XML.
#include "lang/Idioma.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace zephalin {

inline constexpr qint64 TAMANO_MAXIMO_XML = 32 * 1024 * 1024;
inline constexpr int PROFUNDIDAD_MAXIMA_XML = 32;
inline constexpr int ELEMENTOS_MAXIMOS_XML = 1'000'000;
// No element of the system's files carries more than a handful of attributes
// or a tag longer than a long path and a list of 90 numbers. The stream
// reader checks each attribute against every earlier one of its element, so
// one start tag costs the square of its attributes: with these caps a file at
// TAMANO_MAXIMO_XML full of tags at the cap costs no more than one of tags
// with eight attributes, where one tag of 60,000 attributes alone took
// seconds.
inline constexpr int ATRIBUTOS_MAXIMOS_XML = 32;
inline constexpr qsizetype LARGO_MAXIMO_ETIQUETA_XML = 64 * 1024;

// One element: its name, its attributes in file order, its child elements.
// Text content, comments and processing instructions are not kept: no file
// of the system holds a value outside an attribute.
struct ElementoXML {
    QString Nombre;
    QList<std::pair<QString, QString>> Atributos;
    std::vector<ElementoXML> Hijos;

    // Attribute names match exactly (case matters).
    std::optional<QString> Atributo(QStringView nombre) const;
    // Element names are compared in capitals.
    QString NombreMayusculas() const { return Nombre.toUpper(); }
};

// A parsed document or the reason why there is none.
struct LecturaXML {
    std::optional<ElementoXML> Raiz;
    QString Error;
    bool Correcta() const { return Raiz.has_value(); }
};

// Parses bytes. Text that is not valid UTF-8 and declares no encoding is taken
// as Windows-1252, the code page older files of the system were kept in.
// Why a document is refused is told in `idioma`: the player's, unless the
// window that reads it is kept in a language of its own.
LecturaXML LeerTextoXML(const QByteArray& bytes, const QString& idioma = IdiomaActual());
// Reads a file (refused before reading when it is larger than the cap).
LecturaXML LeerFicheroXML(const QString& ruta, const QString& idioma = IdiomaActual());

// A start or end tag over the caps: what is wrong and on which line.
struct EtiquetaExcesivaXML {
    QString Motivo;
    qint64 Linea = 0;
};

// Looks at every tag of a document before any parser does, in one linear
// pass, and answers the first one over ATRIBUTOS_MAXIMOS_XML attributes or
// LARGO_MAXIMO_ETIQUETA_XML characters. Comments, CDATA sections and
// processing instructions are passed over; anything else malformed is left
// for the parser to report. Every reader of XML in the system calls this
// first, so a hostile tag is refused at once with the reader's own message.
// The bytes are looked at in the encoding the document has: UTF-16 and
// UTF-32 (by their mark or their pattern) and any declared encoding that is
// not ASCII-compatible are decoded first.
std::optional<EtiquetaExcesivaXML> RevisarEtiquetasXML(const QByteArray& bytes);
std::optional<EtiquetaExcesivaXML> RevisarEtiquetasXML(QStringView texto);

// Visits every level-3 element in document order: the root is level 1, its
// children that have children are level 2, and all their children level 3.
// Names at levels 1 and 2 are not compared; the callback gets the level-3
// element and its name in capitals.
void RecorrerNodosXML(const ElementoXML& raiz,
                      const std::function<void(const ElementoXML&, const QString&)>& visitar);

// The five special characters replaced by character references, ampersand
// first. The caller's variable receives the escaped text too.
QString EscaparXML(QString& texto);

// Appends "seccion : texto" and CR LF to the load-error log; an empty texto
// adds nothing.
void AnotarErrorXML(QString& errores, const QString& texto, const QString& seccion);

// What the load-error log says of an element whose attribute is missing,
// unreadable (its text cut to 40 characters) or out of range, naming the
// element ("<Base_Numeros>"), in the player's language.
QString FaltaAtributoXML(QStringView atributo, const ElementoXML& e);
QString ValorNoValidoXML(QStringView valor, const ElementoXML& e);
QString FueraDeRangoXML(int64_t numero, const ElementoXML& e);

// A whole number from an attribute's text, through the code base's one
// checked parser; nullopt when it is not one or lies outside [minimo, maximo].
std::optional<int64_t> EnteroXML(QStringView texto, int64_t minimo, int64_t maximo);

// The indexes desde..hasta whose entry is not 0, ascending, joined by ",".
QString ListaIndicesXML(const uint8_t* datos, int desde, int hasta);

struct AtributoXML {
    QString Nombre;
    QString Valor;
};

// How an empty element ends: right after its last value ("'/>"), or after a
// blank ("' />"), as some of the system's files write some of their lines.
enum class CierreVacioXML { Junto, ConBlanco };

// Builds the text of a file of the system inside the common wrapper. An
// element opened with Abrir becomes an empty element ("/>") when nothing is
// written inside it before Cerrar. Values are always escaped, so a path or a
// description holding &, <, ' or " survives the round trip.
class EscritorXML {
public:
    // Writes the wrapper's header with the given moment (date and time as the
    // program's locale writes them) and the program's name and version.
    explicit EscritorXML(const QDateTime& momento = QDateTime::currentDateTime());

    void Abrir(const QString& nombre, std::initializer_list<AtributoXML> atributos = {});
    // Opens an element that keeps its start and end tags on lines of their
    // own even when nothing goes inside (a list that may be empty).
    void AbrirLista(const QString& nombre, std::initializer_list<AtributoXML> atributos = {});
    void Vacio(const QString& nombre, std::initializer_list<AtributoXML> atributos = {},
               CierreVacioXML cierre = CierreVacioXML::Junto);
    void Cerrar();
    // Closes whatever is open, writes the wrapper's closing lines and returns
    // the whole text.
    QString Terminar();

    static QString VersionPrograma();

private:
    void EscribirPendiente();
    static QString Etiqueta(const QString& nombre, std::initializer_list<AtributoXML> atributos);

    QString texto_;
    std::vector<QString> abiertos_;
    QString pendiente_; // start tag waiting to learn whether it gets children
    bool hayPendiente_ = false;
};

struct ResultadoGuardarXML {
    bool Correcto = false;
    QString Error;
};

// Checks that the text parses, then writes it as UTF-8 through QSaveFile:
// the old file is replaced only by a complete new one. A failure is worded
// in `idioma`.
ResultadoGuardarXML GuardarTextoXML(const QString& ruta, const QString& texto, const QString& idioma = IdiomaActual());

} // namespace zephalin
