#pragma once
// What the printing window tests share: the message, dialog and printer
// services in test mode with nothing left from an earlier test, a temporary
// program folder, widgets by name and pages read back.
#include "core/EstadoTrabajo.h"
#include "io/CarpetaPrograma.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

// A control by its name, as written in the source (UTF-8: "lblNombrePeña").
template <class T>
T* Hijo(QWidget& v, const char* nombre)
{
    auto* w = v.findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

// Pages in a PDF file.
inline int PaginasPdf(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray d = f.readAll();
    return static_cast<int>(d.count("/Type /Page\n") + d.count("/Type /Page\r") + d.count("/Type /Page ") +
                            d.count("/Type /Page/") + d.count("/Type /Page>"));
}

// Dark share of a rectangle of a captured page (one pixel per 15 twips).
inline double Oscuridad(const QImage& pagina, QRect twips)
{
    const QRect r(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15);
    int n = 0, total = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++total)
            if (qGray(pagina.pixel(x, y)) < 100) ++n;
    return total == 0 ? 0.0 : static_cast<double>(n) / total;
}

class PruebaImpresion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioDialogos::ModoPrueba(true);
        ServicioEscritorio::ModoPrueba(true);
        ServicioImpresora::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        ServicioEscritorio::Limpiar();
        ServicioImpresora::Limpiar();
        ASSERT_TRUE(carpeta.isValid());
        FijarCarpetaPrograma(carpeta.path());
    }
    void TearDown() override { FijarCarpetaPrograma(QString()); }

    QString Ruta(const char* nombre) { return carpeta.filePath(QString::fromLatin1(nombre)); }
    QString Fichero(const char* nombre, const QByteArray& contenido)
    {
        QFile f(Ruta(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return Ruta(nombre);
    }

    QTemporaryDir carpeta;
    zephalin::EstadoTrabajo estado;
};
