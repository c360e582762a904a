#pragma once
// A temporary program folder holding the shipped Spanish language file, set
// as the program's folder for as long as it lives, so messages come through
// the language file as they do in the program.
#include "io/CarpetaPrograma.h"

#include <QFile>
#include <QTemporaryDir>

class CarpetaProgramaPrueba {
public:
    CarpetaProgramaPrueba()
    {
        FijarCarpetaPrograma(carpeta_.path());
        idiomaCopiado_ = QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/Spanish.lng"), filePath(QStringLiteral("Spanish.lng")));
    }
    ~CarpetaProgramaPrueba() { FijarCarpetaPrograma(QString()); }
    CarpetaProgramaPrueba(const CarpetaProgramaPrueba&) = delete;
    CarpetaProgramaPrueba& operator=(const CarpetaProgramaPrueba&) = delete;

    bool isValid() const { return carpeta_.isValid() && idiomaCopiado_; }
    QString path() const { return carpeta_.path(); }
    QString filePath(const QString& nombre) const { return carpeta_.filePath(nombre); }

private:
    QTemporaryDir carpeta_;
    bool idiomaCopiado_ = false;
};
