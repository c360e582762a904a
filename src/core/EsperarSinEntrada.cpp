#include "core/EsperarSinEntrada.h"

#include "core/EsperarAparte.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <memory>

namespace zephalin {

namespace {

// The host a call waits with when its caller gave none. Most saves are
// small and come from a click with no panel, no stop and no lock of the
// window, yet a slow disk holds their sync for seconds; a download holds
// its window up to its deadline. A close from the title bar is refused
// too; a close asked by the program's own code goes through.
class EsperaAplicacion final : public QObject, public Anfitrion {
public:
    EsperaAplicacion() = default;
    ~EsperaAplicacion() override
    {
        if (!filtrando_) return;
        // What came in since the last turn is dropped too, not left to act
        // once the call is over.
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(this);
    }
    EsperaAplicacion(const EsperaAplicacion&) = delete;
    EsperaAplicacion& operator=(const EsperaAplicacion&) = delete;

    // Only called once the wait has lasted a few milliseconds: a call that
    // ends at once never touches the event loop.
    bool CederEsperando() override
    {
        if (!filtrando_) {
            QCoreApplication::instance()->installEventFilter(this);
            filtrando_ = true;
        }
        QCoreApplication::processEvents();
        return false;
    }

    // A wait on the program's main thread, with an application to keep live.
    static bool Hace()
    {
        const QCoreApplication* aplicacion = QCoreApplication::instance();
        return aplicacion && !QCoreApplication::closingDown() && QThread::currentThread() == aplicacion->thread();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::ShortcutOverride:
            // Both are only ever made from a key. The first taken as the
            // focus widget's own, no shortcut runs; the key itself is
            // dropped below.
            evento->accept();
            return true;
        case QEvent::Shortcut:
            return true;
        case QEvent::Close:
            // A window's close reaches its widget marked spontaneous only
            // when it came from the window system.
            if (!evento->spontaneous() || !objeto->isWidgetType()) return false;
            evento->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return evento->spontaneous();
        default:
            return false;
        }
    }

private:
    bool filtrando_ = false;
};

} // namespace

std::optional<int> EsperarSinEntrada(Anfitrion* anfitrion, bool detenible, std::function<int()> llamada)
{
    if (anfitrion || !EsperaAplicacion::Hace()) return EsperarAparte(anfitrion, detenible, std::move(llamada));
    EsperaAplicacion propia;
    return EsperarAparte(&propia, false, std::move(llamada));
}

Descarga DescargarEsperando(const PedidoDescarga& pedido)
{
    // Shared with the thread the transfer runs on.
    auto resultado = std::make_shared<Descarga>();
    EsperarSinEntrada(nullptr, false, [pedido, resultado] {
        *resultado = Descargar(pedido);
        return 0;
    });
    return std::move(*resultado);
}

} // namespace zephalin
