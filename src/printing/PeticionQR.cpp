/*
 * Builds the address of a request for a QR picture. The text is escaped byte by byte and placed in
 * the fixed path and query of the chosen service. The service address, read from servicios_qr.ini,
 * is joined in front.
 */
#include "printing/PeticionQR.h"

#include "core/Descarga.h"
#include "io/CarpetaPrograma.h"
#include "lang/LectorINI.h"

namespace zephalin {

QString CodificarURL(const QString& texto)
{
    static const char HEX[] = "0123456789ABCDEF";
    const QByteArray bytes = texto.toUtf8();
    QString salida;
    salida.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only ASCII letters and digits pass unchanged; '-', '.', '_' and '~' are escaped too, and
        // each byte of a multi-byte character is escaped separately, "é" giving "%C3%A9".
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            salida += QLatin1Char(static_cast<char>(b));
        } else {
            salida += QLatin1Char('%');
            salida += QLatin1Char(HEX[b >> 4]);
            salida += QLatin1Char(HEX[b & 15]);
        }
    }
    return salida;
}

QString PeticionQR(int tipo, const QString& texto, int ancho, int alto, const QString& codificacion,
                   const QString& nivelCorreccion)
{
    // Only the Rápido request carries size, encoding and correction level; the Normal one uses
    // fixed s and e values.
    if (tipo == 0)
        return QStringLiteral("/chart?cht=qr&chs=") + QString::number(ancho) + QLatin1Char('x') + QString::number(alto) +
               QStringLiteral("&chl=") + CodificarURL(texto) + QStringLiteral("&choe=") + codificacion +
               QStringLiteral("&chld=") + nivelCorreccion;
    return QStringLiteral("/qr/php/qr_img.php?d=") + CodificarURL(texto) + QStringLiteral("&s=4&e=m");
}

QString DireccionServicioQR(int tipo)
{
    // A missing file or key, an address that does not parse, or one with a user part or a query
    // all give an empty string.
    const auto ini = CargarFicheroINI(RutaEnCarpetaPrograma(QStringLiteral("servicios_qr.ini")));
    if (!ini) return {};
    const auto valor = ini->Valor(QStringLiteral("QR"), tipo == 0 ? QStringLiteral("Rapido") : QStringLiteral("Normal"));
    if (!valor) return {};
    const QString direccion = valor->trimmed();
    const auto partes = LeerDireccion(direccion.toStdString());
    if (!partes || partes->conUsuario || partes->conConsulta) return {};
    return direccion;
}

QByteArray DireccionPeticionQR(const QString& direccion, const QString& rutaYConsulta)
{
    QByteArray raiz = direccion.toLatin1();
    while (raiz.endsWith('/')) raiz.chop(1);
    return raiz + rutaYConsulta.toUtf8();
}

} // namespace zephalin
