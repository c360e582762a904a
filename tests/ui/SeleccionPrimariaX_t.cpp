// The X primary selection, pasted by a middle click into a box that takes
// digits, goes through the key filter like any other paste. The offscreen
// platform of the other window tests has no primary selection, so this test
// starts an Xvfb server of its own (on a display it picks itself) and runs the
// real windows on it; where Xvfb is missing it is skipped.
#include "filters/frmFiltroSUMAS.h"
#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "ui/ServicioMensajes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zephalin;

namespace {

// An Xvfb on the first free display, which it reports through a pipe.
class ServidorX {
public:
    ~ServidorX()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The display (":N"), or empty when no server could be started.
    std::string Iniciar()
    {
        int tubo[2];
        if (pipe(tubo) != 0) return {};
        pid_ = fork();
        if (pid_ == 0) {
            close(tubo[0]);
            const int nulo = open("/dev/null", O_WRONLY);
            if (nulo >= 0) {
                dup2(nulo, STDOUT_FILENO);
                dup2(nulo, STDERR_FILENO);
            }
            const std::string fd = std::to_string(tubo[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(tubo[1]);
        std::string numero;
        pollfd p{tubo[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 20000) > 0 && read(tubo[0], &c, 1) == 1 && c != '\n') numero.push_back(c);
        close(tubo[0]);
        if (numero.empty() || pid_ < 0) return {};
        return ":" + numero;
    }

private:
    pid_t pid_ = -1;
};

template <class T>
T* Hijo(QWidget& v, const char* nombre)
{
    auto* w = v.findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

struct Contexto {
    EstadoTrabajo estado;
    std::unique_ptr<frmFiltros> lista;
};

struct Caso {
    const char* ventana;
    const char* caja;
    std::function<std::unique_ptr<QWidget>(Contexto&)> abrir;
};

} // namespace

TEST(SeleccionPrimariaX, ElClicCentralPegaSoloLasCifras)
{
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
    ServicioMensajes::ModoPrueba(true);
    const Caso casos[] = {
        {"grupos de apuestas", "txtAciertosMINIMO",
         [](Contexto& c) -> std::unique_ptr<QWidget> {
             return std::make_unique<frmFiltroGRUPOSApuestas>(c.estado, QStringLiteral("Spanish"));
         }},
        {"sumas", "txtSumaMinima0",
         [](Contexto& c) -> std::unique_ptr<QWidget> {
             c.estado.TipoK = 6;
             c.lista = std::make_unique<frmFiltros>(c.estado, QStringLiteral("Spanish"));
             return std::make_unique<frmFiltroSUMAS>(*c.lista);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ventana);
        Contexto c;
        std::unique_ptr<QWidget> v = caso.abrir(c);
        v->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        QLineEdit* caja = Hijo<QLineEdit>(*v, caso.caja);
        ASSERT_NE(caja, nullptr);
        caja->clear();
        // Text selected in another program: this process owns the selection.
        QApplication::clipboard()->setText(QStringLiteral("1x5"), QClipboard::Selection);
        ASSERT_EQ(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("1x5"));
        QTest::mouseClick(caja, Qt::MiddleButton, Qt::NoModifier, caja->rect().center());
        EXPECT_EQ(caja->text(), QStringLiteral("15"));
        // A read-only box takes nothing.
        caja->setReadOnly(true);
        QTest::mouseClick(caja, Qt::MiddleButton, Qt::NoModifier, caja->rect().center());
        EXPECT_EQ(caja->text(), QStringLiteral("15"));
        caja->setReadOnly(false);
        ServicioMensajes::Limpiar();
        v.reset();
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ServidorX servidor;
    const std::string pantalla = servidor.Iniciar();
    if (pantalla.empty()) {
        std::puts("Xvfb could not be started: skipped");
        return 77;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(pantalla));
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    qunsetenv("XAUTHORITY");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
