/*
 * Builds a plain QWidget holding the line edits, text boxes, list and combo box that the
 * participation card code finds by object name. Each control is filled with sample text, and the
 * struct keeps a pointer to it so a test can read or change it. Every control is parented to
 * `ventana`, so destroying the struct deletes them all.
 */
#pragma once
// A stand-in for the syndicate window in the tests of the participation
// card: the controls the card reads and writes, under their names.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>

struct VentanaPenas {
    QWidget ventana;
    // Creates a QLineEdit owned by `ventana` and gives it the object name and text. The returned
    // raw pointer stays valid while the struct lives.
    QLineEdit* Caja(const char* nombre, const QString& texto = {})
    {
        auto* c = new QLineEdit(&ventana);
        c->setObjectName(QString::fromUtf8(nombre));
        c->setText(texto);
        return c;
    }
    // Same as Caja, but for a multi-line QPlainTextEdit.
    QPlainTextEdit* Texto(const char* nombre, const QString& texto = {})
    {
        auto* c = new QPlainTextEdit(&ventana);
        c->setObjectName(QString::fromUtf8(nombre));
        c->setPlainText(texto);
        return c;
    }
    VentanaPenas()
    {
        // Values are kept exactly as typed, with surrounding spaces, a leading zero and comma
        // decimals. txtCombinacion is created but stored in no field, so it can be reached only by
        // its name.
        nombre = Caja("txtNombrePeña", QStringLiteral("  Peña del Bar  "));
        participaciones = Caja("txtNParticipaciones", QStringLiteral("12"));
        total = Caja("txtTOTALJugado", QStringLiteral("036,00"));
        Caja("txtCombinacion", QStringLiteral("8 Números"));
        jugado = Caja("txtJugadoParticipacion", QStringLiteral("2,50"));
        comision = Caja("txtComision", QStringLiteral("0,50"));
        precio = Caja("txtPrecioParticipacion", QStringLiteral("3"));
        base = Texto("txtQuinielaBase", QStringLiteral("Números\n 1  -- "));
        otros = Texto("txtOtrosDatos", QStringLiteral("Sorteo del sábado"));
        pie = Texto("txtPie", QStringLiteral("Caducan a los 3 meses"));
        // The list starts with three participants, the combo box with two backgrounds and the
        // image label with no content.
        lista = new QListWidget(&ventana);
        lista->setObjectName(QStringLiteral("lstParticipantes"));
        lista->addItems({QStringLiteral("ANA"), QStringLiteral("LUIS"), QStringLiteral("EVA")});
        fondo = new QComboBox(&ventana);
        fondo->setObjectName(QStringLiteral("cboFondoParticipacion"));
        fondo->addItems({QStringLiteral("Color Blanco"), QStringLiteral("Boleto Oficial")});
        imagen = new QLabel(&ventana);
        imagen->setObjectName(QStringLiteral("imgImagen"));
    }
    QLineEdit *nombre, *participaciones, *total, *jugado, *comision, *precio;
    QPlainTextEdit *base, *otros, *pie;
    QListWidget* lista;
    QComboBox* fondo;
    QLabel* imagen;
};
