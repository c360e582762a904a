/*
 * Runs a save twice: first into one temporary folder to learn the whole file's size, then over a
 * planted old file in a second folder while the disk refuses the last bytes. It checks that the
 * cut save reports `fallo` and names the file, and that the old file and the folder's listing are
 * left exactly as they were. The result holds both paths and both reports.
 */
#include "GuardadoCortado.h"

#include "ApoyoPruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zephalin::pruebas {

namespace {

const QByteArray VIEJO = QByteArrayLiteral("el fichero que el jugador ya tenia\r\n");

} // namespace

GuardadoCortado ComprobarGuardadoCortado(const QString& nombre, const QString& fallo, const GuardarEnCarpeta& guardar,
                                         const std::function<uint64_t(uint64_t)>& limite)
{
    GuardadoCortado g;
    // Two folders whose paths have the same length, so the file's bytes do
    // not change with the folder it names.
    QTemporaryDir bien;
    QTemporaryDir mal;
    EXPECT_TRUE(bien.isValid() && mal.isValid());
    EXPECT_EQ(bien.path().size(), mal.path().size());

    g.rutaBien = bien.filePath(nombre);
    g.textoBien = guardar(bien.path());
    const qint64 tamano = QFileInfo(g.rutaBien).size();
    EXPECT_GT(tamano, 1) << "the first save wrote nothing at " << g.rutaBien.toStdString() << "; it said: "
                         << g.textoBien.toStdString();
    EXPECT_FALSE(g.textoBien.contains(fallo)) << g.textoBien.toStdString();
    // A first save of one byte or none leaves no cut point, since N - 1 would be 0; the second
    // save is then skipped, and `rutaMal` and `textoMal` come back empty.
    if (tamano <= 1) return g;

    g.rutaMal = mal.filePath(nombre);
    {
        QFile viejo(g.rutaMal);
        EXPECT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write(VIEJO);
    }
    // The listing is taken after the old file exists, so the comparison at the end catches any
    // temporary or backup file the failed save leaves beside it.
    const std::vector<std::string> antes = NombresEnCarpeta(mal.path().toStdString());
    // By default only the last byte is refused: a first save of 1620 bytes gives a cut at 1619.
    const uint64_t corte = limite ? limite(static_cast<uint64_t>(tamano)) : static_cast<uint64_t>(tamano - 1);
    {
        // The block ends `disco` before the old file is read back.
        LimiteTamanoFichero disco(corte);
        g.textoMal = guardar(mal.path());
    }
    EXPECT_TRUE(g.textoMal.contains(fallo)) << "a save cut at byte " << corte << " of " << tamano
                                            << " did not say it failed; it said: " << g.textoMal.toStdString();
    EXPECT_TRUE(g.textoMal.contains(QDir::toNativeSeparators(g.rutaMal))) << g.textoMal.toStdString();
    const std::string ahora = LeerBytes(g.rutaMal.toStdString());
    EXPECT_TRUE(ahora == VIEJO.toStdString()) << "the old file now holds " << ahora.size() << " bytes";
    EXPECT_EQ(NombresEnCarpeta(mal.path().toStdString()), antes);
    return g;
}

} // namespace zephalin::pruebas
