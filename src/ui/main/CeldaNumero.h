#pragma once
// Clickable labels of the main window: the number and extras cells, whose
// selection is their look (opaque dark when selected) and which look faded
// while disabled (they ignore clicks then), and plain labels that act as
// buttons ("   Calcular").
#include <QLabel>
#include <QMouseEvent>

namespace zephalin {

class EtiquetaPulsable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pulsada();

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override
    {
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
            emit pulsada();
        QLabel::mouseReleaseEvent(evento);
    }
};

class CeldaNumero : public EtiquetaPulsable {
    Q_OBJECT
public:
    explicit CeldaNumero(const QString& texto, QWidget* padre = nullptr);

    bool Seleccionada() const { return seleccionada_; }
    void Seleccionar(bool si);
    void Alternar() { Seleccionar(!seleccionada_); }

protected:
    void changeEvent(QEvent* evento) override;

private:
    void Pintar();

    bool seleccionada_ = false;
};

// A cell's selection as every window reads it.
inline bool EsCeldaSeleccionada(const QWidget* celda)
{
    const auto* c = qobject_cast<const CeldaNumero*>(celda);
    return c != nullptr && c->Seleccionada();
}

} // namespace zephalin
