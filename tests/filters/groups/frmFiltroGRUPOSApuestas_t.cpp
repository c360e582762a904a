/*
 * Drives the frmFiltroGRUPOSApuestas window through its widgets, found by object name. The message
 * and file-dialog services run in test mode, so texts and icons are recorded and chosen files or
 * answers are queued instead of shown. Each test gets a fresh EstadoTrabajo, a temporary folder
 * for input files and a QCheckBox that the window ticks when a change marks its filter. Tests load
 * bet files, edit hit ranges and page through ten groups, then save and reopen a group as XML and
 * check the validation done by tryLeave. One test runs the stored settings through AplicarFiltros
 * and compares each elimination with a count done by hand.
 */
#include "filters/groups/frmFiltroGRUPOSApuestas.h"

#include "core/Combinatoria.h"
#include "filters/MotorFiltros.h"
#include "filters/frmFiltros.h"
#include "io/CarpetaPrograma.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"

#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;

namespace {

// A missing widget records a failure but still returns null, so a caller that uses it at once
// crashes the test instead of going on.
template <class T>
T* Hijo(QWidget& v, const char* nombre)
{
    auto* w = v.findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

class VentanaGrupos : public ::testing::Test {
protected:
    // Both services are put in test mode and emptied before each test, so UltimoTexto never reads
    // a message left by an earlier test.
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
    // QIODevice::WriteOnly truncates, so writing the same name twice replaces the earlier content.
    // The file is closed when f goes out of scope, before the caller uses the returned full path.
    QString Escribir(const char* nombre, const QByteArray& bytes)
    {
        const QString ruta = dir_.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }
    // Same pattern as the parser tests: line i holds i % 44 + 1 to i % 44 + 6 in two digits each,
    // ending in CRLF.
    static QByteArray Lineas(int n)
    {
        QByteArray s;
        for (int i = 0; i < n; ++i) {
            for (int p = 1; p <= 6; ++p)
                s += QByteArray::number(i % 44 + p).rightJustified(2, '0');
            s += "\r\n";
        }
        return s;
    }
    // The path is queued first, because the click opens the file dialog, which takes the next
    // queued file.
    void Cargar(frmFiltroGRUPOSApuestas& v, const QString& ruta)
    {
        ServicioDialogos::FijarSiguienteFichero(ruta);
        QTest::mouseClick(Hijo<QToolButton>(v, "cmdCargarColumnas"), Qt::LeftButton);
    }

    QTemporaryDir dir_;
    std::unique_ptr<EstadoTrabajo> estado_;
    // Stands for the filter's check box in the filter list; the window receives it by pointer and
    // several tests uncheck it to see whether an action sets it again.
    QCheckBox chk_;
};

} // namespace

TEST_F(VentanaGrupos, AlAbrir)
{
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("GRUPOS DE APUESTAS (0/10)"));
    EXPECT_FALSE(Hijo<QPushButton>(v, "cmdMENOSBloque")->isEnabled());
    EXPECT_TRUE(Hijo<QPushButton>(v, "cmdMASBloque")->isEnabled());
    EXPECT_FALSE(Hijo<QComboBox>(v, "cboI1")->isEnabled());
    EXPECT_EQ(Hijo<QComboBox>(v, "cboAciertosMAX")->currentText(), QStringLiteral("6"));
    EXPECT_EQ(Hijo<QLineEdit>(v, "txtAciertosMINIMO")->text(), QStringLiteral("0"));
    // Nine steps from group 1 reach group 10, where the plus button turns itself off.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdMASBloque"), Qt::LeftButton);
    EXPECT_FALSE(Hijo<QPushButton>(v, "cmdMASBloque")->isEnabled());
    EXPECT_EQ(estado_->Filtros.GrupoActualApuestas, 10);
    EXPECT_FALSE(chk_.isChecked()); // page changes do not mark the filter
}

TEST_F(VentanaGrupos, CargaDeDoceMilCincoLineas)
{
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    // 12005 lines are cut to 12000, and the loader warns with the Warning icon.
    Cargar(v, Escribir("grupo.txt", Lineas(12005)));
    ASSERT_FALSE(ServicioMensajes::Mensajes().isEmpty());
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("Se han cargado 12000 Apuestas (máximo 12000)"));
    EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Warning);
    auto* lista = Hijo<QListWidget>(v, "lstColumnas");
    ASSERT_EQ(lista->count(), 12000);
    // The index is right-aligned in five characters and followed by the six fields and the hit
    // range; 0-6 is what a freshly loaded bet shows. The last item shows 32 to 37, since 11999 %
    // 44 = 31.
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("    1. 010203040506    0-6"));
    EXPECT_EQ(lista->item(11999)->text(), QStringLiteral("12000. 323334353637    0-6"));
    EXPECT_EQ(Hijo<QLineEdit>(v, "txtFichero")->text(), QStringLiteral("grupo.txt"));
    // After a load both the group's maximum hit count and cboI2 take the loaded count.
    EXPECT_EQ(Hijo<QLineEdit>(v, "txtAciertosMAXIMO")->text(), QStringLiteral("12000"));
    EXPECT_EQ(Hijo<QComboBox>(v, "cboI2")->currentText(), QStringLiteral("12000"));
    EXPECT_EQ(estado_->Filtros.NumApuestasGrupo[1], 12000);
    // The expected 2 agrees with the second line's first field, since line i = 1 starts with 1 %
    // 44 + 1 = 2.
    EXPECT_EQ(estado_->Filtros.ApuestasGrupo(1, 2, 1), 2);
    EXPECT_TRUE(chk_.isChecked());
    EXPECT_EQ(estado_->Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS], 1);
    EXPECT_TRUE(v.tryLeave()); // 0 and the count pass the checks
    // Only the bare file name, without its folder, is stored on leaving.
    EXPECT_EQ(estado_->Filtros.FicheroGrupoApuestas[1], "grupo.txt");
}

// The load message gives both counts as plain figures, in either language.
TEST_F(VentanaGrupos, ElMensajeDeCargaDaLasCuentasSinSeparador)
{
    // Both language files are copied to the temporary folder, which becomes the program folder so
    // the window reads its texts there. The scope guard resets that folder even when an assertion
    // returns early.
    for (const char* f : {"Spanish.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/") + QLatin1String(f), dir_.filePath(QLatin1String(f))));
    FijarCarpetaPrograma(dir_.path());
    const auto restaurar = qScopeGuard([] { FijarCarpetaPrograma(QString()); });
    struct Caso {
        const char* idioma;
        int lineas;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"Spanish", 12005, "Se han cargado 12000 Apuestas (máximo 12000)"},
        {"Spanish", 1234, "Se han cargado 1234 Apuestas (máximo 12000)"},
        {"Spanish", 7, "Se han cargado 7 Apuestas (máximo 12000)"},
        {"English", 12005, "Loaded 12000 bets (maximum 12000)"},
        {"English", 1234, "Loaded 1234 bets (maximum 12000)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.lineas));
        // A fresh state and an empty message queue for each case make every load start from an
        // empty group.
        estado_ = std::make_unique<EstadoTrabajo>();
        ServicioMensajes::Limpiar();
        frmFiltroGRUPOSApuestas v(*estado_, QString::fromLatin1(c.idioma), &chk_);
        Cargar(v, Escribir("cuentas.txt", Lineas(c.lineas)));
        ASSERT_FALSE(ServicioMensajes::Mensajes().isEmpty());
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), std::string(c.mensaje));
    }
}

TEST_F(VentanaGrupos, UnaCargaFallidaNoBorraElGrupo)
{
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    // After a good load the check box and the active flag are cleared, so the later checks prove a
    // failed load sets neither again.
    Cargar(v, Escribir("bueno.txt", Lineas(5)));
    chk_.setChecked(false);
    estado_->Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS] = 0;
    // Ten digits, an empty file, and a good line followed by a bad one: the whole file is rejected
    // each time, and the five bets and the old name stay.
    for (const QByteArray& malo : {QByteArray("0102030405\r\n"), QByteArray(""), QByteArray("010203040506\r\nxx\r\n")}) {
        ServicioMensajes::Limpiar();
        Cargar(v, Escribir("malo.txt", malo));
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("Error al cargar algunas Apuestas."));
        EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Critical);
        EXPECT_EQ(Hijo<QListWidget>(v, "lstColumnas")->count(), 5);
        EXPECT_EQ(Hijo<QLineEdit>(v, "txtFichero")->text(), QStringLiteral("bueno.txt"));
        EXPECT_EQ(estado_->Filtros.NumApuestasGrupo[1], 5);
        EXPECT_FALSE(chk_.isChecked());
    }
    // A byte-order mark and an empty last line are not faults.
    Cargar(v, Escribir("bom.txt", "\xEF\xBB\xBF" + Lineas(3) + "\r\n"));
    // The three new bets replace the five loaded before.
    EXPECT_EQ(estado_->Filtros.NumApuestasGrupo[1], 3);
}

TEST_F(VentanaGrupos, ModificarYSusErrores)
{
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    auto* modificar = Hijo<QPushButton>(v, "cmdModificar");
    // With nothing loaded, Modificar only reports that no file is there.
    QTest::mouseClick(modificar, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("No hay ningún fichero cargado"));
    Cargar(v, Escribir("g.txt", Lineas(10)));
    auto* i1 = Hijo<QComboBox>(v, "cboI1");
    auto* i2 = Hijo<QComboBox>(v, "cboI2");
    auto* amin = Hijo<QComboBox>(v, "cboAciertosMIN");
    auto* amax = Hijo<QComboBox>(v, "cboAciertosMAX");
    // A minimum of 4 over a maximum of 3 is refused; the later click shows that indexes 2 and 3
    // give the range 2-3, so these indexes read as hit counts.
    amin->setCurrentIndex(4);
    amax->setCurrentIndex(3);
    QTest::mouseClick(modificar, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: El número de aciertos mínimo de la Apuesta ha de ser menor que el máximo"));
    amin->setCurrentIndex(2);
    // A first bet above the last is refused. With both combos at index 6 only bet 7 changes, so
    // index 6 selects bet 7.
    i1->setCurrentIndex(5);
    i2->setCurrentIndex(3);
    QTest::mouseClick(modificar, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: El número mínimo de Apuestas a modificar no puede ser mayor que el máximo"));
    i1->setCurrentIndex(6);
    i2->setCurrentIndex(6);
    // Unchecking first shows that a successful change checks the box again.
    chk_.setChecked(false);
    QTest::mouseClick(modificar, Qt::LeftButton);
    auto* lista = Hijo<QListWidget>(v, "lstColumnas");
    EXPECT_EQ(lista->item(6)->text(), QStringLiteral("    7. 070809101112    2-3"));
    EXPECT_EQ(lista->item(5)->text(), QStringLiteral("    6. 060708091011    0-6"));
    EXPECT_EQ(estado_->Filtros.AciertosMinimoApuesta(1, 7), 2);
    EXPECT_EQ(estado_->Filtros.AciertosMaximoApuesta(1, 7), 3);
    EXPECT_TRUE(chk_.isChecked());
}

TEST_F(VentanaGrupos, VolverCompruebaCadaGrupo)
{
    estado_->Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS] = 1;
    chk_.setChecked(true);
    {
        frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
        // The values are changed after the window was built, so tryLeave checks the stored
        // settings at leaving time rather than what the widgets showed.
        estado_->Filtros.AciertosMinimoGrupo[4] = 5;
        estado_->Filtros.AciertosMaximoGrupo[4] = 3;
        EXPECT_FALSE(v.tryLeave());
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR en GRUPO 4: El número de aciertos mínimo ha de ser menor que el máximo"));
    }
    estado_->Filtros.AciertosMinimoGrupo[4] = 0;
    estado_->Filtros.AciertosMaximoGrupo[4] = 0;
    // As after opening a base: a name, no bets.
    estado_->Filtros.FicheroGrupoApuestas[2] = "viejo.txt";
    estado_->Filtros.AciertosMaximoGrupo[2] = 2;
    {
        frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
        EXPECT_FALSE(v.tryLeave());
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  QStringLiteral("ERROR en GRUPO 2: El número de aciertos máximo es mayor que el número Total de Apuestas cargadas (Hay 0 cargadas)"));
    }
    // With the maximum back at 0, leaving succeeds but warns about group 2, and switches the
    // filter and its check box off.
    estado_->Filtros.AciertosMaximoGrupo[2] = 0;
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    // Moving to group 2 shows the stored name even though no bets were read for it.
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdMASBloque"), Qt::LeftButton);
    EXPECT_EQ(Hijo<QLineEdit>(v, "txtFichero")->text(), QStringLiteral("viejo.txt")); // the name is kept
    EXPECT_TRUE(v.tryLeave());
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("AVISO GRUPO 2: Las Apuestas NO se han cargado, tiene que cargar manualmente el fichero.\n"
                             "El filtro será desactivado si no lo hace."));
    EXPECT_FALSE(chk_.isChecked());
    EXPECT_EQ(estado_->Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS], 0);
}

TEST_F(VentanaGrupos, GrupoEnXMLDeTresASiete)
{
    QString ruta;
    {
        frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdMASBloque"), Qt::LeftButton);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdMASBloque"), Qt::LeftButton);
        // Two steps put this load in group 3; the name holds & and ' and must come back exactly
        // when the XML is opened below.
        Cargar(v, Escribir("a&b's.txt", Lineas(2)));
        Hijo<QLineEdit>(v, "txtAciertosMINIMO")->setText(QStringLiteral("1"));
        // The save dialog is answered with salida.dat, but the test then expects the file at
        // salida.xml.
        pruebas::GuardarComo(dir_.filePath(QStringLiteral("salida.dat")));
        QTest::mouseClick(Hijo<QToolButton>(v, "cmdGuardarColumnasXML"), Qt::LeftButton);
        EXPECT_EQ(ServicioDialogos::UltimaPeticion().ficheroInicial, QStringLiteral("Grupo3.xml"));
        EXPECT_EQ(ServicioDialogos::UltimaPeticion().titulo, QStringLiteral("Guardar Grupo 3 en formato XML"));
        ruta = dir_.filePath(QStringLiteral("salida.xml"));
        ASSERT_TRUE(QFile::exists(ruta));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_TRUE(texto.contains("activado='1'"));
        EXPECT_TRUE(texto.contains("<grupo numero='3'>"));
        ASSERT_TRUE(v.tryLeave());
    }
    chk_.setChecked(false);
    estado_->Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS] = 0;
    // A new window with the filter off; six steps reach group 7, and the group saved from group 3
    // is loaded there. Its count, name, minimum 1 and maximum 2 (the loaded count) must all
    // arrive.
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdMASBloque"), Qt::LeftButton);
    ServicioDialogos::FijarSiguienteFichero(ruta);
    QTest::mouseClick(Hijo<QToolButton>(v, "cmdAbrirColumnasXML"), Qt::LeftButton);
    EXPECT_EQ(estado_->Filtros.NumApuestasGrupo[7], 2);
    EXPECT_EQ(estado_->Filtros.FicheroGrupoApuestas[7], "a&b's.txt");
    EXPECT_EQ(estado_->Filtros.AciertosMinimoGrupo[7], 1);
    EXPECT_EQ(estado_->Filtros.AciertosMaximoGrupo[7], 2);
    EXPECT_EQ(Hijo<QListWidget>(v, "lstColumnas")->count(), 2);
    EXPECT_EQ(Hijo<QLineEdit>(v, "txtFichero")->text(), QStringLiteral("a&b's.txt"));
    EXPECT_TRUE(chk_.isChecked());

    // Now the list has bets: No to the question keeps them, a broken file keeps them.
    chk_.setChecked(false);
    // Answering No to the question ends the action before any file dialog is shown, which the
    // unchanged dialog count proves.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    const int dialogos = ServicioDialogos::DialogosMostrados();
    QTest::mouseClick(Hijo<QToolButton>(v, "cmdAbrirColumnasXML"), Qt::LeftButton);
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), dialogos);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    // After Yes, a truncated XML file gives the open error, and the two bets, the count and the
    // unchecked box all stay as they were.
    ServicioDialogos::FijarSiguienteFichero(Escribir("roto.xml", "<XML><BASE><Filtros>"));
    QTest::mouseClick(Hijo<QToolButton>(v, "cmdAbrirColumnasXML"), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR AL ABRIR EL GRUPO EN XML (")));
    EXPECT_EQ(Hijo<QListWidget>(v, "lstColumnas")->count(), 2);
    EXPECT_EQ(estado_->Filtros.NumApuestasGrupo[7], 2);
    EXPECT_FALSE(chk_.isChecked()); // a parse error does not switch the filter on
}

// A disk that takes all but the last bytes of a group's file: the player is
// told, with the file's name, and his old file stays.
TEST_F(VentanaGrupos, UnGrupoCortadoEnSusUltimosBytesAvisaYConservaElFicheroViejo)
{
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    Cargar(v, Escribir("apuestas.txt", Lineas(40)));
    // Messages are cleared inside each save, so the returned text is the one that save produced.
    pruebas::ComprobarGuardadoCortado(QStringLiteral("grupo.xml"), QStringLiteral("ERROR AL GUARDAR EL GRUPO EN XML"), [&](const QString& c) {
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + QStringLiteral("/grupo.xml"));
        QTest::mouseClick(Hijo<QToolButton>(v, "cmdGuardarColumnasXML"), Qt::LeftButton);
        return ServicioMensajes::UltimoTexto();
    });
}

TEST_F(VentanaGrupos, ElGrupoCondicionaElCalculo)
{
    {
        frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
        // Three reference bets, each given the hit range 2-4 by Modificar, and a group range of 1
        // to 2 references hit.
        Cargar(v, Escribir("ref.txt", "010203040506\r\n030405060708\r\n071011121314\r\n"));
        Hijo<QComboBox>(v, "cboAciertosMIN")->setCurrentIndex(2);
        Hijo<QComboBox>(v, "cboAciertosMAX")->setCurrentIndex(4);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdModificar"), Qt::LeftButton);
        Hijo<QLineEdit>(v, "txtAciertosMINIMO")->setText(QStringLiteral("1"));
        Hijo<QLineEdit>(v, "txtAciertosMAXIMO")->setText(QStringLiteral("2"));
        ASSERT_TRUE(v.tryLeave());
    }
    // Every 6 of 1..14, filtered by the engine, against a literal count.
    const int n = 14;
    // Maps each number 1..14 to itself; entry 0 is left unused.
    std::vector<uint8_t> base(n + 1);
    for (int i = 1; i <= n; ++i)
        base[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    // All C(14, 6) = 3003 sorted six-number bets.
    std::vector<std::array<uint8_t, 6>> todas;
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            for (int c = b + 1; c <= n; ++c)
                for (int d = c + 1; d <= n; ++d)
                    for (int e = d + 1; e <= n; ++e)
                        for (int f = e + 1; f <= n; ++f)
                            todas.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
                                             static_cast<uint8_t>(d), static_cast<uint8_t>(e), static_cast<uint8_t>(f)});
    // Rows and columns are 1-based, so row r + 1 holds todas[r].
    MatrizApuestas candidatas(todas.size(), 6);
    for (std::size_t r = 0; r < todas.size(); ++r)
        for (int p = 1; p <= 6; ++p)
            candidatas(r + 1, p) = todas[r][static_cast<std::size_t>(p - 1)];
    // The elimination flags are 1-based as well; porFiltro holds 17 per-filter counters.
    std::vector<uint8_t> eliminadas(todas.size() + 1, 0);
    Tabla<int32_t, 17> porFiltro{};
    const int32_t quitadas = AplicarFiltros(candidatas, static_cast<int32_t>(todas.size()), 6, base, n, estado_->Filtros,
                                            eliminadas, porFiltro);
    const std::array<std::array<int, 6>, 3> refs{{{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}, {7, 10, 11, 12, 13, 14}}};
    int esperadas = 0;
    // A reference counts when the bet shares 2 to 4 numbers with it, and the bet is kept when 1 or
    // 2 references count. For {1, 2, 3, 4, 5, 6} the counts of shared numbers are 6, 4 and 0, so
    // only the second reference counts and the bet stays.
    for (std::size_t r = 0; r < todas.size(); ++r) {
        int aciertos = 0;
        for (const auto& ref : refs) {
            int comunes = 0;
            for (int x : ref)
                for (uint8_t y : todas[r])
                    comunes += x == y ? 1 : 0;
            aciertos += comunes >= 2 && comunes <= 4 ? 1 : 0;
        }
        const bool fuera = aciertos < 1 || aciertos > 2;
        esperadas += fuera ? 1 : 0;
        ASSERT_EQ(eliminadas[r + 1] != 0, fuera) << r;
    }
    // The engine's total must equal the hand count, which must be above zero so the check is not
    // empty.
    EXPECT_EQ(quitadas, esperadas);
    EXPECT_GT(esperadas, 0);
}

TEST_F(VentanaGrupos, DesdeLaListaDeFiltros)
{
    estado_->TipoK = 6;
    frmFiltros lista(*estado_, QStringLiteral("Spanish"));
    EXPECT_TRUE(lista.BotonFiltro(FILTRO_GRUPOSDEAPUESTAS)->isEnabled());
    EXPECT_TRUE(lista.BotonFiltro(FILTRO_VALORACIONES)->isEnabled());
    // Built from the list, the window works on the list's state and its check boxes.
    frmFiltroGRUPOSApuestas v(lista);
    QTest::mouseClick(Hijo<QToolButton>(v, "cmdBorrarColumnas"), Qt::LeftButton);
    // The list's check boxes are indexed one below the filter constant.
    EXPECT_TRUE(lista.chkFiltros(FILTRO_GRUPOSDEAPUESTAS - 1)->isChecked());
    EXPECT_EQ(estado_->Filtros.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS], 1);
}

TEST_F(VentanaGrupos, SoloVolverCierra)
{
    frmFiltroGRUPOSApuestas v(*estado_, QStringLiteral("Spanish"), &chk_);
    v.show();
    // Neither close() nor Escape hides the window; only cmdVolver does, and it accepts the dialog.
    v.close();
    EXPECT_TRUE(v.isVisible());
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdVolver"), Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Accepted);
}

// The player steps through the ten groups with "+" and "-", the mouse resting
// on them: "GRUPO 10" takes no more room than "GRUPO 1" did, so neither
// button nor anything else moves on the way, in either language.
TEST_F(VentanaGrupos, LosDiezGruposNoMuevenNada)
{
    for (const char* f : {"Spanish.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/") + QLatin1String(f), dir_.filePath(QLatin1String(f))));
    FijarCarpetaPrograma(dir_.path());
    const auto restaurar = qScopeGuard([] { FijarCarpetaPrograma(QString()); });
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        estado_ = std::make_unique<EstadoTrabajo>();
        frmFiltroGRUPOSApuestas v(*estado_, QString::fromLatin1(idioma), &chk_);
        v.show();
        QApplication::processEvents();
        // Records each visible named child's position relative to the window and its size, as text
        // keyed by object name.
        const auto sitios = [&v] {
            QMap<QString, QString> s;
            for (QWidget* w : v.findChildren<QWidget*>())
                if (w->isVisible() && !w->objectName().isEmpty()) {
                    const QPoint p = w->mapTo(&v, QPoint(0, 0));
                    s.insert(w->objectName(),
                             QStringLiteral("(%1,%2 %3x%4)").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height()));
                }
            return s;
        };
        const QSize tamano = v.size();
        const QMap<QString, QString> antes = sitios();
        // At every group from 2 to 10 the window size and each widget recorded at the start must
        // match. Widgets that only appear later are not compared.
        for (int g = 2; g <= 10; ++g) {
            QTest::mouseClick(Hijo<QPushButton>(v, "cmdMASBloque"), Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(estado_->Filtros.GrupoActualApuestas, g);
            EXPECT_EQ(v.size(), tamano) << "group " << g;
            const QMap<QString, QString> ahora = sitios();
            for (auto it = antes.cbegin(); it != antes.cend(); ++it)
                EXPECT_EQ(ahora.value(it.key()).toStdString(), it.value().toStdString())
                    << "group " << g << ": " << it.key().toStdString();
        }
        v.hide();
    }
}
