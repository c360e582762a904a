/*
 * Routes every way text can enter a QLineEdit through zephalin::FiltrarTecla one character at a
 * time: typed keys, the paste shortcut, the context menu's paste, X11 middle-click and
 * input-method commits. It beeps once whenever the validator asks. FiltroTeclado is the event
 * filter and is parented to its box; InstalarFiltroTecla adds at most one filter per box and
 * refuses drops. CajaNoNumerica and RechazarCajaNoNumerica later find a box in a window whose text
 * its mode does not admit and point the player at it.
 */
#include "ui/FiltroTeclado.h"

#include "core/FiltrarTecla.h"
#include "ui/MensajesVentana.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

using zephalin::CajaTecla;
using zephalin::EfectoTecla;

namespace {

enum class Paso { Pasa, Tratada };

// One character through the validator, applied to the box. `insertar`
// false lets the caller's own event insert an unchanged character.
Paso Aplicar(QLineEdit* caja, char32_t tecla, int modo, bool insertar, bool& pitido)
{
    CajaTecla estado;
    estado.texto = caja->text().toStdU16String();
    // The validator sees the selection as a start and a length, or as the caret with length 0.
    estado.selInicio = caja->hasSelectedText() ? static_cast<int32_t>(caja->selectionStart()) : caja->cursorPosition();
    estado.selLongitud = caja->hasSelectedText() ? static_cast<int32_t>(caja->selectedText().size()) : 0;
    char32_t codigo = tecla;
    const EfectoTecla efecto = zephalin::FiltrarTecla(estado, codigo, modo);
    pitido = pitido || efecto.pitido;
    if (efecto.cajaEditada) {
        caja->setText(QString::fromStdU16String(estado.texto));
        // After the validator rewrites the box, the caret goes to the end.
        caja->setCursorPosition(static_cast<int>(caja->text().size()));
    }
    if (codigo == 0) return Paso::Tratada;
    // An unchanged character is left to the box's own key handling when the caller allows it; a
    // changed one is inserted here instead.
    if (codigo == tecla && !insertar) return Paso::Pasa;
    if (codigo == zephalin::TECLA_RETROCESO) {
        caja->backspace();
    } else if (codigo >= 32) {
        caja->insert(QString::fromUcs4(&codigo, 1));
    }
    return Paso::Tratada;
}

// The character a key press types, or 0 for keys that type nothing
// (navigation, shortcuts).
char32_t CaracterDe(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: return zephalin::TECLA_RETROCESO;
    case Qt::Key_Return:
    case Qt::Key_Enter: return zephalin::TECLA_INTRO;
    case Qt::Key_Escape: return zephalin::TECLA_ESC;
    default: break;
    }
    // Ctrl and Meta chords type nothing here, so shortcuts reach the box untouched.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
    const QList<uint> ucs4 = e->text().toUcs4();
    // Only a single printable code point counts; DEL (127) and control characters give 0.
    if (ucs4.size() != 1 || ucs4.first() < 32 || ucs4.first() == 127) return 0;
    return static_cast<char32_t>(ucs4.first());
}

} // namespace

bool EsAccionPegar(const QAction* a)
{
    // Newer Qt names the entry; older ones only show its shortcut after a tab.
    if (a->objectName() == QLatin1String("edit-paste")) return true;
    const QString atajo = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    // Matches an entry whose text ends in a tab followed by the native paste shortcut, for example
    // "Ctrl+V".
    return !atajo.isEmpty() && a->text().endsWith(QLatin1Char('\t') + atajo);
}

bool PegarFiltrado(QLineEdit* caja, const QString& texto, int modo)
{
    // A read-only box takes nothing, and that counts as success.
    if (caja->isReadOnly()) return true;
    bool pitido = false;
    for (const uint c : texto.toUcs4()) {
        // A line break ends a one-line paste, as the box itself would.
        if (c == '\r' || c == '\n') break;
        if (c < 32) continue;
        Aplicar(caja, static_cast<char32_t>(c), modo, true, pitido);
    }
    if (pitido) QApplication::beep();
    // False when any character made the validator beep; the whole paste beeps only once.
    return !pitido;
}

FiltroTeclado::FiltroTeclado(QLineEdit* caja, int modo)
    : QObject(caja), caja_(caja), modo_(modo)
{
}

bool FiltroTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only events of its own box are handled; anything else passes.
    if (objeto != caja_) return false;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(evento);
        if (e->matches(QKeySequence::Paste)) {
            PegarFiltrado(caja_, QApplication::clipboard()->text(), modo_);
            return true;
        }
        const char32_t tecla = CaracterDe(e);
        // Keys that type nothing, and read-only boxes, get the box's normal handling.
        if (tecla == 0 || caja_->isReadOnly()) return false;
        bool pitido = false;
        const Paso paso = Aplicar(caja_, tecla, modo_, false, pitido);
        if (pitido) QApplication::beep();
        return paso == Paso::Tratada;
    }
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(evento);
        std::unique_ptr<QMenu> menu(caja_->createStandardContextMenu());
        for (QAction* a : menu->actions()) {
            if (!EsAccionPegar(a)) continue;
            // Cuts the box's own paste so only the filtered one runs; caja_ as the context object
            // ends the connection with the box.
            a->disconnect();
            QObject::connect(a, &QAction::triggered, caja_, [caja = caja_, modo = modo_] {
                PegarFiltrado(caja, QApplication::clipboard()->text(), modo);
            });
        }
        menu->exec(e->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // X11 pastes its primary selection where the middle button clicks
        // (the press has placed the caret); the box would insert it unseen.
        auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() != Qt::MiddleButton || caja_->isReadOnly()) return false;
        QClipboard* portapapeles = QApplication::clipboard();
        if (portapapeles->supportsSelection()) {
            caja_->deselect();
            PegarFiltrado(caja_, portapapeles->text(QClipboard::Selection), modo_);
        }
        // Consumed even without a selection clipboard, so the middle release never reaches the
        // box.
        return true;
    }
    case QEvent::InputMethod: {
        auto* e = static_cast<QInputMethodEvent*>(evento);
        // Pre-edit updates carry no commit string and pass through untouched.
        if (e->commitString().isEmpty()) return false;
        PegarFiltrado(caja_, e->commitString(), modo_);
        return true;
    }
    default:
        return false;
    }
}

void InstalarFiltroTecla(QLineEdit* caja, int modo)
{
    if (!caja) return;
    // Installing again only changes the mode of the existing filter.
    if (auto* existente = caja->findChild<FiltroTeclado*>(QString(), Qt::FindDirectChildrenOnly)) {
        existente->FijarModo(modo);
        return;
    }
    // Drops are refused because a drop would insert text without going through the validator.
    caja->setAcceptDrops(false);
    caja->installEventFilter(new FiltroTeclado(caja, modo));
}

QLineEdit* CajaNoNumerica(const QWidget* ventana)
{
    if (ventana == nullptr) return nullptr;
    for (const FiltroTeclado* filtro : ventana->findChildren<FiltroTeclado*>()) {
        QLineEdit* caja = filtro->Caja();
        // Boxes of a window opened over this one answer to that window.
        if (caja->window() != ventana->window() || caja->isReadOnly()) continue;
        // The first box whose whole text its mode rejects is returned, in the order findChildren
        // gives.
        if (!zephalin::TextoAdmitido(caja->text().toStdU16String(), filtro->Modo())) return caja;
    }
    return nullptr;
}

bool RechazarCajaNoNumerica(QWidget* ventana, const QString& idioma)
{
    QLineEdit* caja = CajaNoNumerica(ventana);
    if (caja == nullptr) return false;
    zephalin::MostrarErrorVentana(ventana, zephalin::MensajeEnIdioma("ERROR: LA CASILLA CONTIENE UN TEXTO QUE NO ES UN NUMERO:",
                                                                     "FPRINCIPAL0265", idioma) +
                                               QStringLiteral(" \"") + caja->text() + QLatin1Char('"'));
    // Focus and selection let the player retype the offending text at once.
    caja->setFocus();
    caja->selectAll();
    return true;
}
