/*
 * Drives the profitability coefficient window through its named controls, on the fixture shared
 * with the bets-by-percentage window. The tests cover the default tables of staked and real
 * shares, the checks before Calcular and before saving, the box widths and the list's column
 * layout. They also cover 200 seeded bets counted by hand, the save of chosen entries with a
 * read-back, the loading and saving of share tables, huge coefficients, and Stop pressed as a save
 * ends. As rebuilt here, a bet's coefficient is the product over its six numbers of real share
 * divided by staked share. The list shows one line per coefficient rounded to hundredths, largest
 * first, together with the number of bets that give it.
 */
#include "tools/frmCoeficienteRentabilidad.h"

#include "PruebaVentanaHerramienta.h"

#include "core/GeneradorAleatorio.h"
#include "io/ImportarFicheroApuestas.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace zephalin;

namespace {

// Number n's box carries index n-1 in its name, so number 1 is "txtPorcentajesApostados0".
QLineEdit* Apostado(QWidget& v, int n) { return Hijo<QLineEdit>(v, QStringLiteral("txtPorcentajesApostados%1").arg(n - 1)); }
QLineEdit* Real(QWidget& v, int n) { return Hijo<QLineEdit>(v, QStringLiteral("txtPorcentajesReales%1").arg(n - 1)); }

class VentanaCR : public PruebaVentanaHerramienta<frmCoeficienteRentabilidad> {
protected:
    // Writes the bytes into the fixture's temporary folder and returns the full path. Truncate
    // makes a reused name replace the earlier content.
    QString Escribir(const char* nombre, const QByteArray& bytes)
    {
        const QString ruta = dir_.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return ruta;
    }
    // 200 seeded random bets of six ascending numbers.
    static std::vector<std::array<int, 6>> Apuestas200()
    {
        // The fixed seed gives the same 200 bets on every run, so the hand counts below are
        // repeatable.
        GeneradorAleatorio azar(2026);
        std::vector<std::array<int, 6>> a;
        for (int i = 0; i < 200; ++i) {
            std::array<int, 49> t{};
            for (int n = 0; n < 49; ++n)
                t[static_cast<std::size_t>(n)] = n + 1;
            // A partial shuffle: each of the first six slots swaps with a slot at or after it. The
            // six picks are therefore distinct values from the table 1..49.
            for (int k = 0; k < 6; ++k)
                std::swap(t[static_cast<std::size_t>(k)], t[static_cast<std::size_t>(k + azar.Entre1Y(49 - k) - 1)]);
            std::array<int, 6> x{};
            std::copy(t.begin(), t.begin() + 6, x.begin());
            std::sort(x.begin(), x.end());
            a.push_back(x);
        }
        return a;
    }
    // Each bet is written as six two-digit fields with no separator, followed by CRLF, so {1, 2,
    // 3, 4, 5, 6} becomes "010203040506". The file is queued for the next dialog and then the load
    // button is clicked.
    void CargarApuestas(const std::vector<std::array<int, 6>>& a)
    {
        QByteArray texto;
        for (const auto& x : a) {
            for (int n : x)
                texto += QByteArray::number(n).rightJustified(2, '0');
            texto += "\r\n";
        }
        ServicioDialogos::FijarSiguienteFichero(Escribir("apuestas.txt", texto));
        QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("cmdDesdeFichero")), Qt::LeftButton);
    }
};

} // namespace

TEST_F(VentanaCR, AlAbrirYComprobaciones)
{
    // Defaults: each number has its own staked share (12,60 for 1 and 11,05 for 49), and the real
    // share is 12,25.
    EXPECT_EQ(Apostado(*v_, 1)->text(), QStringLiteral("12,60"));
    EXPECT_EQ(Apostado(*v_, 49)->text(), QStringLiteral("11,05"));
    EXPECT_EQ(Real(*v_, 17)->text(), QStringLiteral("12,25"));
    auto* calcular = Hijo<QPushButton>(*v_, QStringLiteral("cmdCalcular"));
    // Box 7 is blanked first, yet the missing bets file is reported before it. The check for a
    // loaded file comes before the check of the tables.
    Apostado(*v_, 7)->clear();
    QTest::mouseClick(calcular, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("No hay ningún fichero de apuestas cargado"));
    CargarApuestas({{1, 2, 3, 4, 5, 6}});
    Apostado(*v_, 20)->clear();
    QTest::mouseClick(calcular, Qt::LeftButton);
    // With bets loaded, boxes 7 and 20 are both blank and number 7 is reported, the lowest number.
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR EN NUMERO 7: EL % ESTA EN BLANCO (% APOSTADOS)"));
    Apostado(*v_, 7)->setText(QStringLiteral("15,73"));
    Apostado(*v_, 20)->setText(QStringLiteral("10,60"));
    Real(*v_, 49)->clear();
    QTest::mouseClick(calcular, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR EN NUMERO 49: EL % ESTA EN BLANCO (% REALES)"));
    // A lone comma is not blank but is not a number either, so it gets its own message.
    Real(*v_, 49)->setText(QStringLiteral(","));
    QTest::mouseClick(calcular, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR EN NUMERO 49: EL % NO ES UN NUMERO (% REALES)"));
    Real(*v_, 49)->setText(QStringLiteral("12,25"));
    Apostado(*v_, 3)->setText(QStringLiteral("0"));
    QTest::mouseClick(calcular, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR EN NUMERO 3: EL % APOSTADO NO PUEDE SER 0"));
    auto* guardar = Hijo<QPushButton>(*v_, QStringLiteral("cmdGuardarApuestasCR"));
    // Saving is refused when Calcular has not succeeded yet.
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ANTES DE GUARDAR LAS APUESTAS HAY QUE CALCULAR LOS COEFICIENTES DE RENTABILIDAD"));
    Apostado(*v_, 3)->setText(QStringLiteral("14,59"));
    QTest::mouseClick(calcular, Qt::LeftButton);
    // One loaded bet gives one list line. Saving with nothing selected reports the zero count.
    ASSERT_EQ(Hijo<QListWidget>(*v_, QStringLiteral("lstCR"))->count(), 1);
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: TIENE QUE SELECCIONAR ALGUN COEFICIENTE DE RENTABILIDAD CON APUESTAS, HAY 0 SELECCIONADAS"));
}

// A share box cut to its last digits reads as another share ("12,25" as
// "2,25"): every box of both tables shows the widest share it takes whole.
TEST_F(VentanaCR, CadaCajaMuestraSuPorcentajeEntero)
{
    v_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v_.get()));
    for (int n = 1; n <= 49; ++n)
        for (QLineEdit* caja : {Apostado(*v_, n), Real(*v_, n)}) {
            // The usable width is the box width minus the frame on both sides, the text margins
            // and 4 more pixels.
            const int marco = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja);
            const int hueco = caja->width() - 2 * marco - caja->textMargins().left() - caja->textMargins().right() - 4;
            // Five characters the box takes: five digits are the widest.
            QStringList textos{QStringLiteral("99,99")};
            for (char d = '0'; d <= '9'; ++d)
                textos << QString(5, QLatin1Char(d));
            int maximo = 0;
            for (const QString& t : textos) {
                caja->setText(t);
                // The box must show each text unchanged, so that the width is measured on exactly
                // what it shows.
                ASSERT_EQ(caja->text(), t);
                maximo = std::max(maximo, caja->fontMetrics().horizontalAdvance(caja->text()));
            }
            EXPECT_GE(hueco, maximo) << caja->objectName().toStdString();
        }
}

// The list keeps two columns whatever the coefficients: each count right
// under the last word of the heading, no line wider than the list, and the
// window keeps its shape when the results appear.
TEST_F(VentanaCR, LaListaGuardaSusColumnasYLaVentanaSuForma)
{
    v_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v_.get()));
    const QSize antes = v_->size();
    auto* lista = Hijo<QListWidget>(*v_, QStringLiteral("lstCR"));
    auto* rotulo = Hijo<QLabel>(*v_, QStringLiteral("lblRotuloCR"));
    struct Caso {
        const char* apostado;
        const char* real;
    };
    // Ordinary, long (1225^6 = 3.379.220.508.056.640.625,00) and the longest the boxes give.
    const Caso casos[] = {{"12,60", "12,25"}, {"0,01", "12,25"}, {",0001", "99999"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.apostado);
        // The same four bets are reloaded in each case, and only numbers 1..6 get the case's
        // shares. Bet 7..12 keeps the defaults, so the list has at least two lines.
        CargarApuestas({{7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {2, 3, 4, 5, 6, 8}});
        for (int n = 1; n <= 6; ++n) {
            Apostado(*v_, n)->setText(QString::fromLatin1(c.apostado));
            Real(*v_, n)->setText(QString::fromLatin1(c.real));
        }
        QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdCalcular")), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_GE(lista->count(), 2);
        // Showing the results must not resize the window.
        EXPECT_EQ(v_->size(), antes);

        const QString cabecera = rotulo->text();
        // The last word of the heading titles the count column. Its starting position in the
        // heading is where every line's count column begins.
        const QString titulo = cabecera.section(QLatin1Char(' '), -1);
        EXPECT_EQ(titulo, QStringLiteral("NºApuestas"));
        const qsizetype columna = cabecera.size() - titulo.size();
        const QFontMetrics fm(lista->font());
        EXPECT_EQ(rotulo->font(), lista->font());
        for (int e = 0; e < lista->count(); ++e) {
            const QString linea = lista->item(e)->text();
            SCOPED_TRACE(linea.toStdString());
            // Same length as the heading, the count alone in its column.
            EXPECT_EQ(linea.size(), cabecera.size());
            // The character just before that column is a space, so a long coefficient never runs
            // into the count. The count's thousands dots are removed before it is read as an
            // integer.
            EXPECT_EQ(linea.left(columna).back(), QLatin1Char(' '));
            bool esNumero = false;
            linea.mid(columna).trimmed().remove(QLatin1Char('.')).toInt(&esNumero);
            EXPECT_TRUE(esNumero);
            // Whole in the list's width.
            const QRect r = lista->visualItemRect(lista->item(e));
            EXPECT_GE(r.left(), 0);
            EXPECT_LE(r.left() + fm.horizontalAdvance(linea), lista->viewport()->width());
        }
        EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);
        // The heading's text starts where the lines' text starts.
        const QRect r = lista->visualItemRect(lista->item(0));
        // The text of a line starts one pixel after the focus frame margin inside the item
        // rectangle. The heading's text must start within one pixel of that point, both measured
        // in window coordinates.
        const int margen = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
        const int xLinea = lista->viewport()->mapTo(v_.get(), r.topLeft()).x() + margen;
        const int xRotulo = rotulo->mapTo(v_.get(), rotulo->contentsRect().topLeft()).x() + std::max(rotulo->indent(), 0);
        EXPECT_NEAR(xRotulo, xLinea, 1);
    }
}

TEST_F(VentanaCR, DoscientasApuestasConLasTablasPorDefecto)
{
    const auto apuestas = Apuestas200();
    CargarApuestas(apuestas);
    EXPECT_EQ(Hijo<QLineEdit>(*v_, QStringLiteral("txtApuCargadas"))->text(), QStringLiteral("200"));
    QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdCalcular")), Qt::LeftButton);
    auto* lista = Hijo<QListWidget>(*v_, QStringLiteral("lstCR"));
    ASSERT_GT(lista->count(), 2);

    // By hand from the default tables: real 12.25 over the staked share.
    static const double apostado[50] = {0, 12.60, 11.87, 14.59, 12.66, 13.96, 12.27, 15.73, 12.90, 13.25, 11.89, 13.41, 13.36, 14.56,
                                        12.46, 13.59, 11.15, 12.36, 12.12, 11.84, 10.60, 12.58, 12.59, 14.28, 12.76, 14.10, 12.15,
                                        12.67, 11.87, 11.71, 10.63, 11.90, 12.02, 12.98, 11.65, 11.29, 12.25, 10.81, 11.04, 11.06,
                                        9.92, 11.07, 11.53, 11.00, 11.34, 11.93, 10.44, 12.51, 11.71, 11.05};
    // Keys are rounded hundredths in descending order, which matches the list's order from the
    // largest coefficient down.
    std::map<int64_t, int, std::greater<>> cuenta;
    for (const auto& a : apuestas) {
        double c = 1;
        for (int n : a)
            c *= 12.25 / apostado[n];
        // The coefficient is rounded to hundredths; for example, six numbers each staked at 12,25
        // give 1.00, which is 100.
        ++cuenta[std::llround(c * 100)];
    }
    // Three bets by hand, spelled out number by number.
    const auto aMano = [](double a, double b, double c, double d, double e, double f) {
        return std::llround(100 * (12.25 / a) * (12.25 / b) * (12.25 / c) * (12.25 / d) * (12.25 / e) * (12.25 / f));
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& x = apuestas[i];
        double c = 1;
        for (int n : x)
            c *= 12.25 / apostado[n];
        EXPECT_EQ(std::llround(c * 100), aMano(apostado[x[0]], apostado[x[1]], apostado[x[2]], apostado[x[3]], apostado[x[4]], apostado[x[5]]));
        EXPECT_GT(cuenta[std::llround(c * 100)], 0);
    }
    // The list has one line per distinct rounded coefficient, and the counts must add up to all
    // 200 bets.
    ASSERT_EQ(lista->count(), static_cast<int>(cuenta.size()));
    int fila = 0, total = 0;
    for (const auto& [centesimas, n] : cuenta) {
        const QString linea = lista->item(fila++)->text();
        // The line shows the coefficient with two decimals in the current locale and ends with its
        // bet count.
        EXPECT_TRUE(linea.contains(QLocale().toString(static_cast<double>(centesimas) / 100.0, 'f', 2))) << linea.toStdString();
        EXPECT_TRUE(linea.trimmed().endsWith(QLatin1Char(' ') + QString::number(n))) << linea.toStdString();
        total += n;
    }
    EXPECT_EQ(total, 200);

    // Two entries selected: exactly their bets are written, and import back.
    lista->item(0)->setSelected(true);
    lista->item(2)->setSelected(true);
    // Selecting entries 0 and 2 must select the sum of their two bet counts.
    const int elegidas = std::next(cuenta.begin(), 0)->second + std::next(cuenta.begin(), 2)->second;
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblApuestasSeleccionadasCR"))->text(), QString::number(elegidas));
    // The chosen name has no extension, and the file is written with ".txt" added.
    pruebas::GuardarComo(dir_.filePath(QStringLiteral("elegidas")));
    QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdGuardarApuestasCR")), Qt::LeftButton);
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    const auto r = ImportarFicheroApuestas(dir_.filePath(QStringLiteral("elegidas.txt")), leidas, contador, nullptr, 6, 49, true, 0);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    ASSERT_EQ(r.apuestas, elegidas);
    const int64_t c0 = std::next(cuenta.begin(), 0)->first, c2 = std::next(cuenta.begin(), 2)->first;
    // The saved bets follow the loading order, keeping only bets whose rounded coefficient is one
    // of the two chosen keys. fila2 is 1-based, like the matrix.
    int fila2 = 1;
    for (const auto& a : apuestas) {
        double c = 1;
        for (int n : a)
            c *= 12.25 / apostado[n];
        const int64_t k = std::llround(c * 100);
        if (k != c0 && k != c2)
            continue;
        for (int p = 0; p < 6; ++p)
            ASSERT_EQ(leidas(static_cast<std::size_t>(fila2), p + 1), a[static_cast<std::size_t>(p)]);
        ++fila2;
    }

    // A new file refreshes the list.
    CargarApuestas({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
    // Loading a new file rebuilds the list from its two bets and resets the selected count to 0.
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblApuestasSeleccionadasCR"))->text(), QStringLiteral("0"));
}

TEST_F(VentanaCR, TablasEnFicherosDePorcentajes)
{
    // The dialog is given "datos.dat", but the table is written as "datos.txt".
    pruebas::GuardarComo(dir_.filePath(QStringLiteral("datos.dat")));
    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("imgGuardarPorcentajesReales")), Qt::LeftButton);
    QFile f(dir_.filePath(QStringLiteral("datos.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList doce;
    for (int i = 0; i < 49; ++i)
        doce << QStringLiteral("12,25");
    // The real table is written as one line of 49 values separated by spaces and ended by CRLF.
    EXPECT_EQ(f.readAll(), doce.join(QLatin1Char(' ')).toLatin1() + "\r\n");
    f.close();

    // A blank box is refused before any file is touched.
    Real(*v_, 5)->clear();
    // Counts the dialogs shown so far; a refused save must show none.
    const int dialogos = ServicioDialogos::DialogosMostrados();
    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("imgGuardarPorcentajesReales")), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR AL GUARDAR LOS PORCENTAJES (ERROR EN NUMERO 5")));
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), dialogos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The size is still 49 values with 48 spaces plus 2 bytes for CRLF, so the earlier file was
    // not touched.
    EXPECT_EQ(f.readAll().size(), doce.join(QLatin1Char(' ')).size() + 2);
    f.close();

    // Read into the staked table; 48 values change nothing.
    QStringList campos = doce;
    // campos[4] is number 5, set to 0, and campos[0] is number 1, set to "9,5".
    campos[4] = QStringLiteral("0");
    campos[0] = QStringLiteral("9,5");
    ServicioDialogos::FijarSiguienteFichero(Escribir("a.txt", campos.join(QLatin1Char(' ')).toLatin1()));
    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("imgAbrirPorcentajesApostados")), Qt::LeftButton);
    EXPECT_EQ(Apostado(*v_, 1)->text(), QStringLiteral("9,5"));
    EXPECT_EQ(Apostado(*v_, 5)->text(), QStringLiteral("13,96")); // a 0 leaves the box as it was
    EXPECT_EQ(Apostado(*v_, 49)->text(), QStringLiteral("12,25"));
    // A file with only 48 values is refused whole: box 1 stays at 9,5 and does not become 1.
    campos.removeLast();
    campos[0] = QStringLiteral("1");
    ServicioDialogos::FijarSiguienteFichero(Escribir("b.txt", campos.join(QLatin1Char(' ')).toLatin1()));
    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("imgAbrirPorcentajesApostados")), Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR AL ABRIR LOS PORCENTAJES"));
    EXPECT_EQ(Apostado(*v_, 1)->text(), QStringLiteral("9,5"));
    // This button resets the staked table, so box 1 shows "0", while the real table is left
    // unchanged.
    QTest::mouseClick(Hijo<QToolButton>(*v_, QStringLiteral("imgINIPorcentajesApostados")), Qt::LeftButton);
    EXPECT_EQ(Apostado(*v_, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(Real(*v_, 1)->text(), QStringLiteral("12,25"));
}

TEST_F(VentanaCR, UnCeroDelFicheroDejaLaCajaComoEstaba)
{
    // "10" and 48 zeros: only box 1 changes, and Calcular still runs.
    QByteArray linea = "10";
    for (int i = 2; i <= 49; ++i)
        linea += " 0";
    for (const char* tabla : {"imgAbrirPorcentajesApostados", "imgAbrirPorcentajesReales"}) {
        ServicioDialogos::FijarSiguienteFichero(Escribir("diez.txt", linea + "\r\n"));
        QTest::mouseClick(Hijo<QToolButton>(*v_, QString::fromLatin1(tabla)), Qt::LeftButton);
    }
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
    EXPECT_EQ(Apostado(*v_, 1)->text(), QStringLiteral("10"));
    EXPECT_EQ(Real(*v_, 1)->text(), QStringLiteral("10"));
    EXPECT_EQ(Apostado(*v_, 2)->text(), QStringLiteral("11,87"));
    EXPECT_EQ(Apostado(*v_, 49)->text(), QStringLiteral("11,05"));
    EXPECT_EQ(Real(*v_, 49)->text(), QStringLiteral("12,25"));
    // Since the zeros left every other box as it was, Calcular meets no blank or zero box and runs
    // without a message.
    CargarApuestas({{1, 2, 3, 4, 5, 6}});
    QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdCalcular")), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Hijo<QListWidget>(*v_, QStringLiteral("lstCR"))->count(), 1);
}

TEST_F(VentanaCR, CoeficientesEnormesExactosYPrimeros)
{
    // Numbers 1..6 staked at the smallest share a box takes beside an
    // ordinary bet: the coefficient is exact, never wrapped, and heads the
    // list; too long for the list's column, the line shows it rounded as a
    // spreadsheet does and its tooltip shows it whole.
    struct Caso {
        const char* apostado;
        const char* real;
        const char* cr;
        const char* enLaLinea;
    };
    // In the first case each factor is 12,25/0,01 = 1225, and six equal factors give 1225^6
    // exactly. The second case uses 99999/0,0001 per number. The third swaps the shares, so the
    // product is far below one hundredth and shows as 0,00.
    const Caso casos[] = {
        {"0,01", "12,25", "3.379.220.508.056.640.625,00", "3,379220508057E+18"}, // 1225^6
        {",0001", "99999", "999.940.001.499.980.000.149.999.400.001.000.000.000.000.000.000.000.000,00",
         "9,999400015000E+53"},
        {"99999", ",0001", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        ServicioMensajes::Limpiar();
        // Bet 7..12 keeps its default shares and bet 1..6 takes the case's shares, so the list has
        // exactly two lines.
        CargarApuestas({{7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}});
        for (int n = 1; n <= 6; ++n) {
            Apostado(*v_, n)->setText(QString::fromLatin1(c.apostado));
            Real(*v_, n)->setText(QString::fromLatin1(c.real));
        }
        QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdCalcular")), Qt::LeftButton);
        EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << c.apostado;
        auto* lista = Hijo<QListWidget>(*v_, QStringLiteral("lstCR"));
        ASSERT_EQ(lista->count(), 2) << c.apostado;
        // The huge one first; the near-zero one last.
        const bool grande = QByteArray(c.cr) != "0,00";
        const QString linea = lista->item(grande ? 0 : 1)->text();
        // The line's first word is the coefficient in rounded scientific form, while the tooltip
        // holds it in full with thousands dots and two decimals.
        EXPECT_EQ(linea.trimmed().section(QLatin1Char(' '), 0, 0), QString::fromLatin1(c.enLaLinea)) << linea.toStdString();
        EXPECT_EQ(lista->item(grande ? 0 : 1)->toolTip(), QString::fromLatin1(c.cr));
        EXPECT_TRUE(linea.trimmed().endsWith(QStringLiteral(" 1"))) << linea.toStdString();

        // Its one bet is the one saved.
        lista->clearSelection();
        lista->item(grande ? 0 : 1)->setSelected(true);
        EXPECT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblApuestasSeleccionadasCR"))->text(), QStringLiteral("1"));
        // The file name is numbered by the case's position in the array, such as "enorme0".
        const QString nombre = QStringLiteral("enorme%1").arg(&c - casos);
        pruebas::GuardarComo(dir_.filePath(nombre));
        QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdGuardarApuestasCR")), Qt::LeftButton);
        QFile f(dir_.filePath(nombre + QStringLiteral(".txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // In every case the selected entry is bet 1..6, so the saved file starts with "01".
        EXPECT_TRUE(f.readAll().startsWith("01")) << c.apostado;
    }
}

// "Detener" pressed as the chosen bets' save ends (ComprobarDetenerAlTerminar):
// the old file stays, or the player is told it was saved whole; the press
// never falls on the buttons the panel stands in for once it goes.
TEST_F(VentanaCR, AStopAsTheSaveEndsIsToldAndNeverReachesTheButtonsBeneath)
{
    v_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v_.get()));
    CargarApuestas(Apuestas200());
    QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdCalcular")), Qt::LeftButton);
    auto* lista = Hijo<QListWidget>(*v_, QStringLiteral("lstCR"));
    ASSERT_GT(lista->count(), 0);
    // Selecting every list entry selects all 200 loaded bets.
    for (int e = 0; e < lista->count(); ++e) lista->item(e)->setSelected(true);
    ASSERT_EQ(Hijo<QLabel>(*v_, QStringLiteral("lblApuestasSeleccionadasCR"))->text(), QStringLiteral("200"));
    const QString ruta = dir_.filePath(QStringLiteral("cr.txt"));
    // Each saved bet is 12 digits plus CRLF, 14 bytes, so the complete file is 200 × 14 bytes. The
    // message expected after a late press names the path.
    ComprobarDetenerAlTerminar(Hijo<QPushButton>(*v_, QStringLiteral("cmdDetener")), ruta, 200 * 14,
                               QStringLiteral("AVISO: EL FICHERO YA ESTABA GUARDADO COMPLETO CUANDO SE PULSÓ DETENER: ") + ruta,
                               [this] { QTest::mouseClick(Hijo<QPushButton>(*v_, QStringLiteral("cmdGuardarApuestasCR")), Qt::LeftButton); });
    // After every press, the save button is visible again and Detener is enabled for the next run.
    EXPECT_TRUE(Hijo<QPushButton>(*v_, QStringLiteral("cmdGuardarApuestasCR"))->isVisible());
    EXPECT_TRUE(Hijo<QPushButton>(*v_, QStringLiteral("cmdDetener"))->isEnabled()) << "the next run could not be stopped";
}
