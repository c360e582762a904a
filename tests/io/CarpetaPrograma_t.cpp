/*
 * Checks that the program folder is the executable's folder while none is fixed, follows a fixed
 * folder in cleaned form, builds file paths inside it, and reverts once cleared with an empty
 * text.
 */
#include "io/CarpetaPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CarpetaPrograma, EjecutableOFijada)
{
    FijarCarpetaPrograma(QString());
    EXPECT_EQ(CarpetaPrograma(), QCoreApplication::applicationDirPath());
    QTemporaryDir dir;
    FijarCarpetaPrograma(dir.path());
    EXPECT_EQ(CarpetaPrograma(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(RutaEnCarpetaPrograma(QStringLiteral("config_imp.txt")), dir.filePath(QStringLiteral("config_imp.txt")));
    FijarCarpetaPrograma(QString());
    EXPECT_EQ(CarpetaPrograma(), QCoreApplication::applicationDirPath());
}
