#pragma once
// Reads back the QR codes of a picture with libzbar, so the tests check what
// a phone would read, not how we drew it.
#include <QBuffer>
#include <QImage>
#include <QStringList>

#include <zbar.h>

inline QStringList LeerCodigosQR(const QImage& imagen)
{
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    QByteArray datos;
    datos.reserve(gris.width() * gris.height());
    for (int y = 0; y < gris.height(); ++y)
        datos.append(reinterpret_cast<const char*>(gris.constScanLine(y)), gris.width());
    zbar::zbar_image_scanner_t* lector = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(lector, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(lector, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* img = zbar::zbar_image_create();
    zbar::zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(img, static_cast<unsigned>(gris.width()), static_cast<unsigned>(gris.height()));
    zbar::zbar_image_set_data(img, datos.constData(), static_cast<unsigned long>(datos.size()), nullptr);
    zbar::zbar_scan_image(lector, img);
    QStringList textos;
    for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(img); s != nullptr; s = zbar::zbar_symbol_next(s))
        textos << QString::fromUtf8(zbar::zbar_symbol_get_data(s), static_cast<qsizetype>(zbar::zbar_symbol_get_data_length(s)));
    zbar::zbar_image_destroy(img);
    zbar::zbar_image_scanner_destroy(lector);
    return textos;
}

// The picture as the bytes of a PNG file, as a QR-picture service sends it.
inline QByteArray BytesPNG(const QImage& imagen)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return bytes;
}
