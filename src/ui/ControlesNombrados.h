#pragma once
// Controls created with their given name as objectName, which is how the
// tests and the language files find them.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace zephalin {

template <class W>
W* Nuevo(QWidget* padre, const char* nombre)
{
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// A label whose text is always shown as written, never as rich text.
inline QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = Nuevo<QLabel>(padre, nombre);
    l->setText(texto);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace zephalin
