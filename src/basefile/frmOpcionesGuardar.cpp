#include "basefile/frmOpcionesGuardar.h"

#include "basefile/EscritorApuestas.h"
#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace zephalin {

namespace {

constexpr EntradaTraduccion TRADUCCIONES[] = {
    {"", "NombreForm.caption"},
    {"lblTitFormatoNumero", "TitFormatoNumero.caption"},
    {"lblEtqEstrellas", "EtqEstrellas.caption"},
    {"cmdContinuar", "Continuar.caption"},
};

// The entries stand in the order of the writer's styles and separators: the
// index chosen is the value stored.
constexpr const char* FORMATOS[] = {"01020304nn ...", "01 02 03 04 nn ...", "01,02,03,04,nn, ...",
                                    "01-02-03-04-nn- ...", "1 2 3 4 5 ..."};
constexpr const char* SEPARADORES[] = {"*", "+", "-", ","};
static_assert(std::size(FORMATOS) == NUMERO_FORMATOS);
static_assert(std::size(SEPARADORES) == NUMERO_SEPARADORES);

} // namespace

frmOpcionesGuardar::frmOpcionesGuardar(EstadoTrabajo& estado, const QString& idioma, const QString& tituloReintegros,
                                       QWidget* padre)
    : QDialog(padre), estado_(estado)
{
    setObjectName(QStringLiteral("frmOpcionesGuardar"));
    setWindowTitle(QStringLiteral("Opciones"));
    setModal(true);
    auto* g = new QGridLayout(this);
    g->setSizeConstraint(QLayout::SetFixedSize);
    lblTitFormatoNumero = Etiqueta(this, "lblTitFormatoNumero", QStringLiteral("Formato :"));
    cboFormatoNumero = Nuevo<QComboBox>(this, "cboFormatoNumero");
    lblEtqEstrellas = Etiqueta(this, "lblEtqEstrellas", QString::fromUtf8("Separación  :"));
    cboSeparacionEstrellas = Nuevo<QComboBox>(this, "cboSeparacionEstrellas");
    cmdContinuar = Nuevo<QPushButton>(this, "cmdContinuar");
    cmdContinuar->setText(QStringLiteral("&Continuar"));
    cmdContinuar->setDefault(true);
    g->addWidget(lblTitFormatoNumero, 0, 0);
    g->addWidget(cboFormatoNumero, 0, 1);
    g->addWidget(lblEtqEstrellas, 1, 0);
    g->addWidget(cboSeparacionEstrellas, 1, 1);
    g->addWidget(cmdContinuar, 2, 0, 1, 2);
    for (const char* f : FORMATOS) cboFormatoNumero->addItem(QString::fromLatin1(f));
    for (const char* s : SEPARADORES) cboSeparacionEstrellas->addItem(QString::fromLatin1(s));
    // A value out of the lists (the guarantee options share FormatoNumero)
    // shows the first entry rather than an empty box.
    const auto entrada = [](int valor, int cuantas) { return valor >= 0 && valor < cuantas ? valor : 0; };
    cboFormatoNumero->setCurrentIndex(entrada(estado.FormatoNumero, NUMERO_FORMATOS));
    cboSeparacionEstrellas->setCurrentIndex(entrada(estado.SeparacionEstrellas, NUMERO_SEPARADORES));
    TraducirFormulario(this, QStringLiteral("FOPCIONESGUARDAR"), idioma, TRADUCCIONES);
    // After the translation on purpose: "Separación " stays as it is while the
    // extras keep the name the main window shows.
    lblEtqEstrellas->setText(QString::fromUtf8("Separación ") + tituloReintegros + QStringLiteral(" :"));
    connect(cmdContinuar, &QPushButton::clicked, this, [this] { cmdContinuar_Click(); });
}

void frmOpcionesGuardar::cmdContinuar_Click()
{
    estado_.FormatoNumero = static_cast<int16_t>(std::max(0, cboFormatoNumero->currentIndex()));
    estado_.SeparacionEstrellas = static_cast<int16_t>(std::max(0, cboSeparacionEstrellas->currentIndex()));
    accept();
}

} // namespace zephalin
