#include "ui/RejillaNumeros.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace zephalin {

CeldaRejilla::CeldaRejilla(int numero, QWidget* padre) : QLabel(QString::number(numero), padre), numero_(numero)
{
    setObjectName(QStringLiteral("lblNumero") + QString::number(numero - 1));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(false);
    Seleccionar(false);
}

void CeldaRejilla::Seleccionar(bool si)
{
    seleccionada_ = si;
    setStyleSheet(si ? QStringLiteral("background-color: #404040; color: white;")
                     : QStringLiteral("background-color: transparent; color: #404040;"));
}

void CeldaRejilla::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && alPulsar_) alPulsar_();
}

CeldasRejilla CrearRejillaNumeros(QWidget* padre, QGridLayout* rejilla, const FormaRejilla& forma,
                                  std::function<void(int)> alCambiar)
{
    CeldasRejilla celdas{};
    rejilla->setSpacing(forma.espacio);
    for (int i = 0; i < 90; ++i) {
        auto* celda = new CeldaRejilla(i + 1, padre);
        if (forma.tamanoFijo)
            celda->setFixedSize(forma.tamano);
        else
            celda->setMinimumSize(forma.tamano);
        celda->AlPulsar([celda, i, alCambiar] {
            celda->Seleccionar(!celda->Seleccionada());
            if (alCambiar) alCambiar(i);
        });
        celdas[static_cast<std::size_t>(i)] = celda;
        if (forma.porColumnas)
            rejilla->addWidget(celda, i % 10, i / 10);
        else
            rejilla->addWidget(celda, i / 10, i % 10);
    }
    return celdas;
}

int ContarSeleccionadas(const CeldasRejilla& celdas)
{
    int n = 0;
    for (const CeldaRejilla* c : celdas) n += c->Seleccionada();
    return n;
}

void SeleccionarCeldas(const CeldasRejilla& celdas, bool si, int hasta)
{
    for (int i = 0; i < hasta && i < 90; ++i) celdas[static_cast<std::size_t>(i)]->Seleccionar(si);
}

} // namespace zephalin
