// Every download gives up at its deadline, however the server sends: a
// server that drips a byte at a time never lets Qt's time-out for a silence
// fire, and must still be cut off.
#include "core/PlazoDescarga.h"

#include "evaluation/ConsultaSorteos.h"
#include "printing/PeticionQR.h"
#include "ui/main/ComprobacionVersion.h"

#include "../ui/main/ServidorPrueba.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace zephalin;

TEST(PlazoDescarga, UnServidorQueGoteaSeCortaAlPlazo)
{
    // Each request: true when it brought a reply.
    struct Caso {
        const char* que;
        std::function<bool(const QUrl&, int)> pedir;
    };
    const Caso casos[] = {
        {"la comprobación de versión",
         [](const QUrl& url, int plazo) {
             PeticionVersion p;
             QSignalSpy espia(&p, &PeticionVersion::Terminada);
             p.Enviar(url, plazo);
             // Still open long after its deadline: a failure of the deadline.
             if (!espia.wait(plazo + 5000)) return true;
             return espia.takeFirst().at(0).toBool();
         }},
        {"la consulta de sorteos", [](const QUrl& url, int plazo) { return ConsultarSorteo(url, plazo).Correcta; }},
        {"la petición de QR",
         [](const QUrl& url, int plazo) { return DescargarURL(url, "/x", {plazo, 2 * 1024 * 1024}).has_value(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ServidorPrueba s;
        s.Gotear(100); // far more often than the deadline: no silence ever reaches it
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(c.pedir(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(s.Puerto())), 1000));
        EXPECT_LT(reloj.elapsed(), 4000);
        EXPECT_GE(s.Enviados(), 3); // the reply was coming, byte after byte
    }
}
