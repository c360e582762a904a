/*
 * Keeps at most one Qt translator installed, held in a function-local static together with its
 * language code, and swaps it when another language is asked for. Any name not matched in CodigoDe
 * maps to "es".
 */
#include "ui/TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct Instalada {
    std::unique_ptr<QTranslator> traductor;
    QString codigo;
};

Instalada& Actual()
{
    static Instalada instalada;
    return instalada;
}

QString CodigoDe(const QString& idioma)
{
    if (idioma.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0) return QStringLiteral("en");
    if (idioma.compare(QLatin1String("German"), Qt::CaseInsensitive) == 0) return QStringLiteral("de");
    if (idioma.compare(QLatin1String("Italian"), Qt::CaseInsensitive) == 0) return QStringLiteral("it");
    if (idioma.compare(QLatin1String("French"), Qt::CaseInsensitive) == 0) return QStringLiteral("fr");
    return QStringLiteral("es"); // Spanish, and the custom file built on it
}

} // namespace

bool InstalarTraduccionesQt(const QString& idioma)
{
    Instalada& actual = Actual();
    const QString codigo = CodigoDe(idioma);
    // Asking again for the installed code does nothing and succeeds.
    if (actual.traductor && actual.codigo == codigo) return true;
    // The old translator is removed before the new one loads, so a failed load leaves none
    // installed and TraduccionQtInstalada() empty.
    if (actual.traductor) QCoreApplication::removeTranslator(actual.traductor.get());
    actual.traductor.reset();
    actual.codigo.clear();
    auto nuevo = std::make_unique<QTranslator>();
    // Looks for qtbase_<code> in Qt's translations folder, e.g. qtbase_de for German.
    if (!nuevo->load(QStringLiteral("qtbase_") + codigo, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(nuevo.get());
    actual.traductor = std::move(nuevo);
    actual.codigo = codigo;
    return true;
}

QString TraduccionQtInstalada()
{
    return Actual().codigo;
}
