// Every download gives up at its deadline, however the server sends: a
// server that drips a byte at a time never lets Qt's time-out for a silence
// fire, and must still be cut off. The server's body takes half a minute
// at least to drip, thirty times the deadline: the client gave up in time
// when it closed the reply while the server still had bytes to send.
#include "core/PlazoDescarga.h"

#include "evaluation/ConsultaSorteos.h"
#include "printing/PeticionQR.h"
#include "ui/main/ComprobacionVersion.h"

#include "../ui/main/ServidorPrueba.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace zephalin;

TEST(PlazoDescarga, UnServidorQueGoteaSeCortaAlPlazo)
{
    // A byte every 10 ms at most: 3,000 bytes take half a minute at least.
    constexpr int GOTA_MS = 10;
    constexpr qint64 CUERPO = 3000;
    // Waited for a reply that never ends: only a client that never gives up,
    // not even at the end of the body, reaches it.
    constexpr int TOPE_MS = 180'000;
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
             if (!espia.wait(TOPE_MS)) return true;
             return espia.takeFirst().at(0).toBool();
         }},
        {"la consulta de sorteos", [](const QUrl& url, int plazo) { return ConsultarSorteo(url, plazo).Correcta; }},
        {"la petición de QR",
         [](const QUrl& url, int plazo) { return DescargarURL(url, "/x", {plazo, 2 * 1024 * 1024}).has_value(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ServidorPrueba s;
        s.Gotear(GOTA_MS, CUERPO); // far more often than the deadline: no silence ever reaches it
        EXPECT_FALSE(c.pedir(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(s.Puerto())), 1000));
        const qint64 alRendirse = s.Enviados();
        EXPECT_LT(alRendirse, CUERPO) << "the client waited for the whole body";
        (void)QTest::qWaitFor([&] { return s.CortadaPorCliente() || s.Enviados() >= CUERPO; }, TOPE_MS);
        EXPECT_TRUE(s.CortadaPorCliente()) << "the client kept the reply open";
        EXPECT_GE(alRendirse, 3); // the reply was coming, byte after byte
    }
}
