#pragma once
// Qt's own file dialog of the dialog service, shown under the offscreen
// platform and driven as the player drives it: a key at a time into the name
// box, Return.
#include "ui/ServicioDialogos.h"

#include "TopeEspera.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <source_location>

namespace zephalin::pruebas {

// The cap of every wait of the tests; what is judged is the state reached.
inline constexpr int ESPERA_DIALOGO_MS = static_cast<int>(TOPE_ESPERA_PRUEBA.count());

// Qt's file dialog answered as the player would, once it shows. A dialog
// that the answer leaves up fails the test at the cap and is closed, rather
// than hold the test until the suite's own timeout.
inline void AlMostrarse(const std::function<void(QFileDialog&)>& responder,
                        const std::source_location donde = std::source_location::current())
{
    auto* vigia = new QTimer;
    vigia->setInterval(10);
    QObject::connect(vigia, &QTimer::timeout, [vigia, responder, donde] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible()) return;
        vigia->stop();
        vigia->deleteLater();
        const QPointer<QFileDialog> respondido = dialogo;
        responder(*dialogo);
        QTimer::singleShot(TOPE_ESPERA_PRUEBA, dialogo, [respondido, donde] {
            if (!respondido || !respondido->isVisible()) return;
            ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line()))
                << "The file dialog stayed up for " << TOPE_ESPERA_PRUEBA.count() << " ms after its answer";
            respondido->reject();
        });
    });
    vigia->start();
}

// Qt's own dialog for the length of a test, with the user's settings
// folder (XDG_CONFIG_HOME) one of the test's own: what the dialogs remember
// is read from it at the test's first dialog, and written whole before the
// test ends.
class ConDialogoDeQt {
public:
    ConDialogoDeQt()
        : habia_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , configuracion_(qgetenv("XDG_CONFIG_HOME"))
    {
        ServicioDialogos::Terminar();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ajustes_.path()));
        ServicioDialogos::UsarDialogoDeQt(true);
    }
    ~ConDialogoDeQt()
    {
        ServicioDialogos::Terminar();
        ServicioDialogos::UsarDialogoDeQt(false);
        if (habia_)
            qputenv("XDG_CONFIG_HOME", configuracion_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    ConDialogoDeQt(const ConDialogoDeQt&) = delete;
    ConDialogoDeQt& operator=(const ConDialogoDeQt&) = delete;
    // The program's settings file, where the dialogs keep what they remember.
    QString Ajustes() const { return ajustes_.filePath(QStringLiteral("zephalin/zephalin.conf")); }
    // Qt's own settings file, which the program leaves alone.
    QString AjustesDeQt() const { return ajustes_.filePath(QStringLiteral("QtProject.conf")); }

private:
    QTemporaryDir ajustes_;
    bool habia_;
    QByteArray configuracion_;
};

inline QLineEdit* CajaNombre(QFileDialog& q)
{
    return q.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// The dialog active and its name box holding the keyboard, as the player
// finds it before typing; false when that never came.
inline bool ListoParaTeclear(QFileDialog& q)
{
    q.activateWindow();
    if (!QTest::qWaitFor([&q] { return QApplication::activeWindow() == &q; }, ESPERA_DIALOGO_MS)) return false;
    CajaNombre(q)->setFocus();
    return QTest::qWaitFor([&q] { return CajaNombre(q)->hasFocus(); }, ESPERA_DIALOGO_MS);
}

// Types `texto` into the name box as the player does, a key at a time
// through the dialog's window, the events of each key handled before the
// next; false when the dialog never took the keyboard.
inline bool Teclear(QFileDialog& q, const QString& texto)
{
    if (!ListoParaTeclear(q)) return false;
    for (const QChar c : texto) {
        QTest::keyClick(q.windowHandle(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    return true;
}

inline void Enter(QFileDialog& q)
{
    QTest::keyClick(q.windowHandle(), Qt::Key_Return);
}

} // namespace zephalin::pruebas
