#pragma once
// Turns a text into the picture of its QR code: from the chosen QR-picture
// web service when its address is set (printing/PeticionQR.h), otherwise
// drawn on this machine with libqrencode, so QR tickets work offline. A
// service that is set but cannot be asked (the network library will not
// start) gives no picture, as one that does not answer: the callers say
// so, and the code is never drawn here in its place.
#include "core/Descarga.h"
#include "printing/PeticionQR.h"

#include <QImage>
#include <QString>

namespace zephalin {

// Pictures from a service larger than this on either side are refused.
inline constexpr int LADO_MAXIMO_QR = 4096;

class ClsQrCode {
public:
    // The picture, or a null image on any failure. `foreColor`, `backColor`
    // and `margin` are accepted and not used: a code is always dark modules
    // on white with a quiet zone, which is what readers need.
    QImage GetPictureQrCode(int tipo, const QString& sText, int width, int height, const QString& encoding,
                            const QString& errCorrectionLevel, int32_t foreColor, int32_t backColor, int32_t margin);

    // A service's reply: the request over within 10 s, a picture file of
    // 2 MB at most.
    LimitesDescarga limites{10000, 2 * 1024 * 1024};
};

// The code of `texto` drawn locally, scaled to fit `ancho` x `alto` pixels
// (never below one pixel per module); null when the text cannot be encoded.
QImage DibujarCodigoQRLocal(const QString& texto, int ancho, int alto, const QString& nivelCorreccion);

// A service's reply decoded as a picture file; null when it is no picture or
// its sides pass LADO_MAXIMO_QR.
QImage DecodificarImagenQR(const QByteArray& cuerpo);

} // namespace zephalin
