/*
 * Drives the valuations window through its widgets, with the message and file dialog services in
 * test mode so messages are recorded and file choices are fed in ahead. Each test builds a fresh
 * work state and opens the window with a predicate that reports which numbers count as selected,
 * plus a check box standing for the filter's box in the list. The tests cover which percentage
 * boxes are enabled, the checks run when paging, the usage count in the caption, and saving and
 * merging the percentages file, including a save cut short on disk.
 */
#include "filters/groups/frmFiltroVALORACIONES.h"

#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace zephalin;

namespace {

// Looks a child widget up by object name and records a test failure, naming the widget, when none
// is found; the null result is still returned.
template <class T>
T* Hijo(QWidget& v, const QString& nombre)
{
    auto* w = v.findChild<T*>(nombre);
    EXPECT_NE(w, nullptr) << nombre.toStdString();
    return w;
}

// Box of number n is named with n-1, so number 1 is cboPorcentaje0; interval editors i use their
// index as is.
QComboBox* Caja(QWidget& v, int n) { return Hijo<QComboBox>(v, QStringLiteral("cboPorcentaje%1").arg(n - 1)); }
QLineEdit* Minimo(QWidget& v, int i) { return Hijo<QLineEdit>(v, QStringLiteral("txtValoracionMinima%1").arg(i)); }
QLineEdit* Maximo(QWidget& v, int i) { return Hijo<QLineEdit>(v, QStringLiteral("txtValoracionMaxima%1").arg(i)); }

class VentanaValoraciones : public ::testing::Test {
protected:
    // Both services are put in test mode and emptied before each test and emptied again after, so
    // recorded messages and queued files never leak between tests.
    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ServicioDialogos::ModoPrueba(true);
        ServicioDialogos::Limpiar();
        estado_ = std::make_unique<EstadoTrabajo>();
    }
    void TearDown() override
    {
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
    }
    // The lambda holds its own copy of the selection, so the window's predicate stays valid after
    // the argument is gone.
    std::unique_ptr<frmFiltroVALORACIONES> Abrir(std::set<int> seleccion)
    {
        return std::make_unique<frmFiltroVALORACIONES>(*estado_, QStringLiteral("Spanish"),
                                                       [seleccion](int n) { return seleccion.count(n) > 0; }, &chk_);
    }
    // Writes the bytes to p.txt in the temporary folder, replacing any earlier content, and
    // returns the path for the next open dialog.
    QString Escribir(const QByteArray& bytes)
    {
        const QString ruta = dir_.filePath(QStringLiteral("p.txt"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return ruta;
    }

    QTemporaryDir dir_;
    std::unique_ptr<EstadoTrabajo> estado_;
    QCheckBox chk_;
};

} // namespace

// With 5, 7 and 49 selected, box 5 is enabled and box 6 is disabled and shows dashes; each box has
// 101 entries, and setting box 7 to index 50 gives one valuation and a sum of 50.
TEST_F(VentanaValoraciones, SoloLosNumerosSeleccionados)
{
    auto v = Abrir({5, 7, 49});
    v->show();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS VALORACIONES (0/10)"));
    EXPECT_TRUE(Caja(*v, 5)->isEnabled());
    EXPECT_FALSE(Caja(*v, 6)->isEnabled());
    EXPECT_EQ(Caja(*v, 6)->currentText(), QStringLiteral("------"));
    EXPECT_EQ(Caja(*v, 5)->count(), 101);
    EXPECT_FALSE(chk_.isChecked()); // opening does not switch the filter on
    EXPECT_EQ(estado_->Filtros.FiltroActivo[FILTRO_VALORACIONES], 0);
    Caja(*v, 7)->setCurrentIndex(50);
    EXPECT_EQ(Hijo<QLabel>(*v, QStringLiteral("lblValoracionesSeleccionadas"))->text(), QStringLiteral("1"));
    EXPECT_EQ(Hijo<QLabel>(*v, QStringLiteral("lblSumaPorcentajes"))->text(), QStringLiteral("50"));
    QTest::keyClicks(Minimo(*v, 0), QStringLiteral("1"));
    EXPECT_TRUE(chk_.isChecked()); // a change by the player marks it
    EXPECT_EQ(estado_->Filtros.FiltroActivo[FILTRO_VALORACIONES], 0); // the list copies it on closing
}

// Each case rebuilds the state, fills interval 0 and number 3, then pages forward, which runs the
// check; a failure keeps group 1, leaves the back button disabled and makes tryLeave fail.
TEST_F(VentanaValoraciones, Comprobaciones)
{
    struct Caso {
        const char* min0;
        const char* max0;
        int valoracion3;   // 0 = none
        const char* error; // nullptr: passes
    };
    // A blank minimum is refused; minimum above maximum is refused; an interval other than 0..0
    // needs some valuation and a valuation needs such an interval, while 0..0 with no valuation
    // passes.
    const Caso casos[] = {
        {"0", "0", 0, nullptr},
        {"", "5", 0, ": No se permiten valores nulos"},
        {"5", "0", 10, ": El valor mínimo de un intervalo no puede ser mayor que el valor máximo"},
        {"0", "5", 0, ": Hay intervalos activos y no ha seleccionado ninguna valoración en los números"},
        {"0", "0", 10, ": Hay seleccionadas valoraciones de números y no ha activado ningún intervalo"},
        {"0", "5", 10, nullptr},
    };
    for (const auto& c : casos) {
        ServicioMensajes::Limpiar();
        estado_ = std::make_unique<EstadoTrabajo>();
        auto v = Abrir({3, 7});
        Minimo(*v, 0)->setText(QString::fromLatin1(c.min0));
        Maximo(*v, 0)->setText(QString::fromLatin1(c.max0));
        Caja(*v, 3)->setCurrentIndex(c.valoracion3);
        QTest::mouseClick(Hijo<QPushButton>(*v, QStringLiteral("cmdMASBloque")), Qt::LeftButton);
        if (c.error == nullptr) {
            EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << c.min0 << c.max0;
            EXPECT_EQ(estado_->Filtros.GrupoActualValoraciones, 2);
        } else {
            EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR en GRUPO 1") + QString::fromUtf8(c.error));
            EXPECT_EQ(estado_->Filtros.GrupoActualValoraciones, 1);
            EXPECT_FALSE(Hijo<QPushButton>(*v, QStringLiteral("cmdMENOSBloque"))->isEnabled());
            EXPECT_FALSE(v->tryLeave());
        }
    }
}

// Paging stores group 1: number 3's 12 lands in Valoraciones[1][3], and interval editor 1's
// maximum of 40 in ValoracionMaxima[1][2], one slot above the editor's index.
TEST_F(VentanaValoraciones, GrupoEnUsoYPaginas)
{
    auto v = Abrir({3, 7});
    Minimo(*v, 0)->setText(QStringLiteral("10"));
    Maximo(*v, 0)->setText(QStringLiteral("20"));
    Minimo(*v, 1)->setText(QStringLiteral("30"));
    Maximo(*v, 1)->setText(QStringLiteral("40"));
    Caja(*v, 3)->setCurrentIndex(12);
    Caja(*v, 7)->setCurrentIndex(15);
    QTest::mouseClick(Hijo<QPushButton>(*v, QStringLiteral("cmdMASBloque")), Qt::LeftButton);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS VALORACIONES (1/10)"));
    EXPECT_EQ(estado_->Filtros.Valoraciones[1][3], 12);
    EXPECT_EQ(estado_->Filtros.ValoracionMaxima[1][2], 40);
    EXPECT_EQ(Caja(*v, 3)->currentIndex(), 0); // group 2 is empty
    QTest::mouseClick(Hijo<QPushButton>(*v, QStringLiteral("cmdMENOSBloque")), Qt::LeftButton);
    EXPECT_EQ(Caja(*v, 7)->currentText(), QStringLiteral("15"));
    // Nine more presses from group 1 reach group 10, where forward is disabled; clearing it and
    // leaving then succeeds.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(Hijo<QPushButton>(*v, QStringLiteral("cmdMASBloque")), Qt::LeftButton);
    EXPECT_EQ(estado_->Filtros.GrupoActualValoraciones, 10);
    EXPECT_FALSE(Hijo<QPushButton>(*v, QStringLiteral("cmdMASBloque"))->isEnabled());
    QTest::mouseClick(Hijo<QToolButton>(*v, QStringLiteral("imgININumeros")), Qt::LeftButton);
    EXPECT_TRUE(v->tryLeave());
}

TEST_F(VentanaValoraciones, FicheroDePorcentajes)
{
    auto v = Abrir({1, 3, 49});
    Caja(*v, 1)->setCurrentIndex(10);
    Caja(*v, 49)->setCurrentIndex(100);
    // The dialog returns mis.dat but the file is written as mis.txt, one line of 49
    // space-separated values ending in CRLF.
    pruebas::GuardarComo(dir_.filePath(QStringLiteral("mis.dat")));
    QTest::mouseClick(Hijo<QToolButton>(*v, QStringLiteral("cmdGuardarPorcentajes")), Qt::LeftButton);
    QFile f(dir_.filePath(QStringLiteral("mis.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray linea = f.readAll();
    EXPECT_TRUE(linea.startsWith("10 0 0"));
    EXPECT_TRUE(linea.endsWith(" 100\r\n"));

    // A merge: the 0 of number 1 leaves its 10; 25 goes to number 3, 30 over
    // the 100 of number 49.
    QByteArray nueva = "0 0 25";
    for (int i = 4; i <= 49; ++i)
        nueva += i == 49 ? " 30" : " 0";
    ServicioDialogos::FijarSiguienteFichero(Escribir(nueva + "\r\n"));
    QTest::mouseClick(Hijo<QToolButton>(*v, QStringLiteral("cmdAbrirPorcentajes")), Qt::LeftButton);
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty());
    EXPECT_EQ(Caja(*v, 1)->currentText(), QStringLiteral("10"));
    EXPECT_EQ(Caja(*v, 3)->currentText(), QStringLiteral("25"));
    EXPECT_EQ(Caja(*v, 49)->currentText(), QStringLiteral("30"));
    EXPECT_EQ(Hijo<QLabel>(*v, QStringLiteral("lblSumaPorcentajes"))->text(), QStringLiteral("65"));

    // 48 values, or a value for a number not selected: the error, nothing changes.
    QByteArray corta = "7";
    for (int i = 2; i <= 48; ++i)
        corta += " 0";
    QByteArray noSeleccionado = "7 30";
    for (int i = 3; i <= 49; ++i)
        noSeleccionado += " 0";
    for (const QByteArray& mala : {corta, noSeleccionado}) {
        ServicioMensajes::Limpiar();
        ServicioDialogos::FijarSiguienteFichero(Escribir(mala));
        QTest::mouseClick(Hijo<QToolButton>(*v, QStringLiteral("cmdAbrirPorcentajes")), Qt::LeftButton);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES DE LOS PORCENTAJES"));
        EXPECT_EQ(Caja(*v, 1)->currentText(), QStringLiteral("10"));
        EXPECT_EQ(Caja(*v, 3)->currentText(), QStringLiteral("25"));
    }
    EXPECT_FALSE(chk_.isChecked()); // reading marks nothing
}

// A disk that takes all but the last bytes of the percentages file: the
// player is told, with the file's name, and his old file stays.
TEST_F(VentanaValoraciones, UnFicheroCortadoEnSusUltimosBytesAvisaYConservaElViejo)
{
    auto v = Abrir({1, 3, 49});
    Caja(*v, 1)->setCurrentIndex(10);
    Caja(*v, 49)->setCurrentIndex(100);
    // Clears messages, points the save dialog at porcentajes.txt inside folder c, saves, and
    // returns the last message for the helper to check.
    const auto guardar = [&](const QString& c) {
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + QStringLiteral("/porcentajes.txt"));
        QTest::mouseClick(Hijo<QToolButton>(*v, QStringLiteral("cmdGuardarPorcentajes")), Qt::LeftButton);
        return ServicioMensajes::UltimoTexto();
    };
    pruebas::ComprobarGuardadoCortado(QStringLiteral("porcentajes.txt"), QStringLiteral("ERROR AL GUARDAR LOS PORCENTAJES"), guardar);
}

// close() and Escape both leave the window visible; only cmdVolver hides it, with an accepted
// result.
TEST_F(VentanaValoraciones, SoloVolverCierra)
{
    auto v = Abrir({5});
    v->show();
    v->close();
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible());
    QTest::mouseClick(Hijo<QPushButton>(*v, QStringLiteral("cmdVolver")), Qt::LeftButton);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->result(), QDialog::Accepted);
}
