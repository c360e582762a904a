// The cap of a test's wait holds whatever the code under test does: a call
// that turns the event loop is ended gently and the test fails saying what
// never came; a call that never yields, or that goes on once told to end,
// ends the test program with a word, rather than run to the suite's own
// timeout. A short cap here only: the others wait the tests' cap.
#include "EsperaConTope.h"

#include <QEventLoop>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

using namespace zephalin::pruebas;

namespace {

constexpr std::chrono::milliseconds TOPE_CORTO{1000};

// Never set: the loop that reads it never ends and never yields.
std::atomic<bool> nunca{false};

} // namespace

TEST(EsperaConTope, UnaLlamadaQueNuncaCedeTerminaLasPruebasDiciendoQueNoLlego)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CorrerHastaVerConTope(
                    TOPE_CORTO, "la ventana repintada", [] { return false; }, [] {},
                    [] {
                        while (!nunca.load()) {
                        }
                    }),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "EsperaConTope\\.UnaLlamadaQueNuncaCede[A-Za-z]*: never came within 1 s: la ventana repintada");
}

TEST(EsperaConTope, UnaLlamadaQueSigueTrasSalirTerminaLasPruebasDiciendolo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CorrerHastaVerConTope(
                    TOPE_CORTO, "el segundo ciclo", [] { return true; }, [] {},
                    [] {
                        QEventLoop bucle; // turns, but nothing ends it
                        bucle.exec();
                    }),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "the call awaiting \"el segundo ciclo\" went on 1 s more once told to end");
}

TEST(EsperaConTope, UnaLlamadaQueCedeSeTerminaYLaPruebaFallaDiciendoQueNoLlego)
{
    ::testing::TestPartResultArray fallos;
    bool terminada = false;
    bool aTiempo = true;
    {
        ::testing::ScopedFakeTestPartResultReporter espia(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
        QEventLoop bucle;
        aTiempo = CorrerHastaVerConTope(
            TOPE_CORTO, "la ventana repintada", [] { return false; }, [&] { bucle.quit(); },
            [&] {
                bucle.exec();
                terminada = true;
            });
    }
    EXPECT_FALSE(aTiempo);
    EXPECT_TRUE(terminada);
    ASSERT_EQ(fallos.size(), 1);
    EXPECT_NE(std::string(fallos.GetTestPartResult(0).message()).find("Never came within 1 s: la ventana repintada"),
              std::string::npos)
        << fallos.GetTestPartResult(0).message();
}
