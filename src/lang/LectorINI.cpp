/*
 * Parses INI text into case-folded sections of key-value pairs and answers lookups with the
 * private-profile rules. Analizar decodes the bytes, walks them line by line and fills the section
 * maps. CargarFicheroINI keeps one parsed file per path in a static cache, checked against size
 * and modification time. ValorINI applies the length cut and the default rule to a lookup, and
 * LeerValorINI chains the two.
 */
#include "lang/LectorINI.h"

#include "lang/Windows1252.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringView>

namespace {

bool EsBlanco(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Only space and tab count as blanks; any other whitespace stays part of the text.
QStringView SinBlancos(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && EsBlanco(s[a])) ++a;
    while (b > a && EsBlanco(s[b - 1])) --b;
    return s.mid(a, b - a);
}

QString SinBlancosDerecha(const QString& s)
{
    qsizetype b = s.size();
    while (b > 0 && EsBlanco(s[b - 1])) --b;
    return s.left(b);
}

// Stored names and looked-up names both go through this, so "[ Errores ]" and "errores" name the
// same section.
QString Nombre(QStringView s)
{
    return SinBlancos(s).toString().toCaseFolded();
}

} // namespace

FicheroINI FicheroINI::Analizar(QByteArrayView bytes)
{
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        texto = QString::fromUtf8(bytes.sliced(3));
    else
        texto = DecodificarWindows1252(bytes);

    FicheroINI ini;
    // Keys that come before the first section header go into the section with the empty name.
    QHash<QString, QString>* seccion = &ini.secciones_[QString()];
    const QStringView todo(texto);
    qsizetype inicio = 0;
    // The test is <= so that the text after the last line end is still read as a line, even when
    // it is empty; an empty text gives one empty line.
    while (inicio <= todo.size()) {
        qsizetype fin = inicio;
        while (fin < todo.size() && todo[fin] != QLatin1Char('\r') && todo[fin] != QLatin1Char('\n')) ++fin;
        const QStringView linea = SinBlancos(todo.mid(inicio, fin - inicio));
        // Next line: CR LF counts as one end.
        inicio = fin + 1;
        if (fin + 1 < todo.size() && todo[fin] == QLatin1Char('\r') && todo[fin + 1] == QLatin1Char('\n')) ++inicio;

        if (linea.isEmpty() || linea[0] == QLatin1Char(';') || linea[0] == QLatin1Char('#')) continue;
        if (linea[0] == QLatin1Char('[')) {
            // A header without ']' takes the rest of the line as its name, so "[ERRORES" opens
            // "errores".
            qsizetype cierre = linea.indexOf(QLatin1Char(']'));
            if (cierre < 0) cierre = linea.size();
            seccion = &ini.secciones_[Nombre(linea.mid(1, cierre - 1))];
            continue;
        }
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        const QString clave = Nombre(igual < 0 ? linea : linea.left(igual));
        if (clave.isEmpty() || seccion->contains(clave)) continue;
        QStringView valor = igual < 0 ? QStringView() : SinBlancos(linea.mid(igual + 1));
        // Only a matching pair is removed: "'abc\"" keeps both marks. "' x '" gives " x ", keeping
        // its edge blanks.
        if (valor.size() >= 2 && (valor[0] == QLatin1Char('"') || valor[0] == QLatin1Char('\'')) &&
            valor.back() == valor[0])
            valor = valor.mid(1, valor.size() - 2);
        seccion->insert(clave, valor.toString());
    }
    return ini;
}

std::optional<QString> FicheroINI::Valor(const QString& seccion, const QString& clave) const
{
    const auto s = secciones_.constFind(Nombre(seccion));
    if (s == secciones_.cend()) return std::nullopt;
    const auto v = s->constFind(Nombre(clave));
    if (v == s->cend()) return std::nullopt;
    return *v;
}

std::shared_ptr<const FicheroINI> CargarFicheroINI(const QString& ruta)
{
    struct Entrada {
        qint64 tamano = -1;
        QDateTime modificado;
        std::shared_ptr<const FicheroINI> fichero;
    };
    // The cache is static, so entries live for the whole run; an entry is reused only while both
    // the size and the modification time match.
    static QHash<QString, Entrada> cache;

    if (ruta.isEmpty()) return nullptr;
    const QFileInfo info(ruta);
    if (!info.isFile()) {
        // A file that has gone drops its entry, so a file created later at the same path is always
        // read again.
        cache.remove(ruta);
        return nullptr;
    }
    const QDateTime modificado = info.lastModified();
    auto it = cache.find(ruta);
    if (it != cache.end() && it->tamano == info.size() && it->modificado == modificado) return it->fichero;

    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    // Language files are small; a huge file is not one of them.
    if (f.size() > 16 * 1024 * 1024) return nullptr;
    const QByteArray bytes = f.readAll();
    auto fichero = std::make_shared<const FicheroINI>(FicheroINI::Analizar(bytes));
    cache.insert(ruta, Entrada{info.size(), modificado, fichero});
    return fichero;
}

QString ValorINI(const FicheroINI* fichero, const QString& seccion, const QString& clave, const QString& defecto)
{
    std::optional<QString> valor;
    if (fichero) valor = fichero->Valor(seccion, clave);
    // Example: with no file, a default of "ABC  " gives "ABC"; a default of "   " trims to empty
    // and comes back as "   ". An empty stored value also falls back to the untrimmed default.
    const QString resultado = valor ? valor->left(MAX_CARACTERES_INI)
                                    : SinBlancosDerecha(defecto).left(MAX_CARACTERES_INI);
    return resultado.isEmpty() ? defecto : resultado;
}

QString LeerValorINI(const QString& fichero, const QString& seccion, const QString& clave, const QString& defecto)
{
    const auto ini = CargarFicheroINI(fichero);
    return ValorINI(ini.get(), seccion, clave, defecto);
}
