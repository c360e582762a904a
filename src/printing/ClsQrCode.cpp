/*
 * Produces QR code pictures, either drawn here with libqrencode or fetched from a web service and
 * decoded from its reply. GetPictureQrCode picks the path by whether the service address for
 * `tipo` is empty. The drawing path builds a byte-mode input, encodes it and paints the modules,
 * scaled, onto a white square. The service path downloads with the object's limits and hands the
 * body to DecodificarImagenQR.
 */
#include "printing/ClsQrCode.h"

#include "core/EsperarSinEntrada.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace zephalin {

namespace {

constexpr int ZONA_SILENCIO = 4; // modules of white around the code

// Any level other than M, Q or H, including an empty one, gives the lowest level, L.
QRecLevel Nivel(const QString& nivel)
{
    const QString n = nivel.trimmed().toUpper();
    if (n == QLatin1String("M")) return QR_ECLEVEL_M;
    if (n == QLatin1String("Q")) return QR_ECLEVEL_Q;
    if (n == QLatin1String("H")) return QR_ECLEVEL_H;
    return QR_ECLEVEL_L;
}

} // namespace

QImage DibujarCodigoQRLocal(const QString& texto, int ancho, int alto, const QString& nivelCorreccion)
{
    const QByteArray utf8 = texto.toUtf8();
    // Version 0 lets the library pick the smallest version that holds the data.
    std::unique_ptr<QRinput, decltype(&QRinput_free)> entrada(QRinput_new2(0, Nivel(nivelCorreccion)), &QRinput_free);
    if (!entrada) return {};
    // Text beyond ASCII says it is UTF-8, so readers do not guess another code page.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    if (!ascii && QRinput_appendECIheader(entrada.get(), 26) != 0) return {};
    if (QRinput_append(entrada.get(), QR_MODE_8, static_cast<int>(utf8.size()),
                       reinterpret_cast<const unsigned char*>(utf8.constData())) != 0)
        return {};
    std::unique_ptr<QRcode, decltype(&QRcode_free)> codigo(QRcode_encodeInput(entrada.get()), &QRcode_free);
    if (!codigo) return {};
    const int modulos = codigo->width + 2 * ZONA_SILENCIO;
    // Example: a 21-module code gives 29 modules with the quiet zone. Asked for 200 x 150, the
    // side is 150 and the scale is 5. The 5 spare pixels split with 2 before the code, so the
    // modules start at 2 + 20 = 22.
    const int lado = std::max(modulos, std::min(std::clamp(ancho, 1, LADO_MAXIMO_QR), std::clamp(alto, 1, LADO_MAXIMO_QR)));
    const int escala = lado / modulos;
    const int desplazamiento = (lado - escala * modulos) / 2 + ZONA_SILENCIO * escala;
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    for (int y = 0; y < codigo->width; ++y)
        for (int x = 0; x < codigo->width; ++x)
            if (codigo->data[y * codigo->width + x] & 1)
                p.fillRect(desplazamiento + x * escala, desplazamiento + y * escala, escala, escala, Qt::black);
    return imagen;
}

QImage DecodificarImagenQR(const QByteArray& cuerpo)
{
    if (cuerpo.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(cuerpo);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
    const QSize tamano = lector.size();
    // The size is read from the header before any pixels are decoded, so an oversized picture is
    // refused without being built.
    if (!tamano.isValid() || tamano.width() > LADO_MAXIMO_QR || tamano.height() > LADO_MAXIMO_QR) return {};
    QImage imagen = lector.read();
    if (imagen.isNull() || imagen.width() > LADO_MAXIMO_QR || imagen.height() > LADO_MAXIMO_QR) return {};
    return imagen;
}

QImage ClsQrCode::GetPictureQrCode(int tipo, const QString& sText, int width, int height, const QString& encoding,
                                   const QString& errCorrectionLevel, int32_t, int32_t, int32_t)
{
    const QString direccion = DireccionServicioQR(tipo);
    if (direccion.isEmpty()) return DibujarCodigoQRLocal(sText, width, height, errCorrectionLevel);
    PedidoDescarga pedido;
    pedido.direccion = DireccionPeticionQR(direccion, PeticionQR(tipo, sText, width, height, encoding, errCorrectionLevel))
                           .toStdString();
    // The services are asked afresh every time, never from a cache on the way.
    pedido.cabeceras = {"Cache-Control: no-cache", "Pragma: no-cache"};
    pedido.limites = limites;
    const Descarga respuesta = DescargarEsperando(pedido);
    if (!respuesta.Correcta()) return {};
    return DecodificarImagenQR(QByteArray::fromStdString(respuesta.cuerpo));
}

} // namespace zephalin
