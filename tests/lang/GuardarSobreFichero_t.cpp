// Every save of the program, made from its window as the player makes it: the
// name typed without its extension, in a folder that holds the file it writes
// or not. The save asks once, naming the file with its extension in the
// window's language, before it creates the file or replaces it; No leaves
// the folder byte for byte and says nothing more; Yes writes.
#include "AbridoresVentanas.h"
#include "InformesYDialogos.h"

#include "core/EstadoTrabajo.h"
#include "core/MatrizApuestas.h"
#include "lang/Idioma.h"
#include "printing/frmImprimir.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/frmPrincipal.h"

#include "ApoyoPruebas.h"
#include "DialogoDeQt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zephalin;
using zephalin::pruebas::LeerBytes;
using zephalin::pruebas::NombresEnCarpeta;

namespace {

const QString DATOS = QStringLiteral(ZEPHALIN_DATOS);
const QByteArray VIEJO = "el fichero que el jugador ya tenia\r\n";

std::string S(const QString& s) { return s.toStdString(); }

// A save that is no case of CasosDialogos(): the windows that keep their
// Spanish, and the main window's menu. `guardar` opens the window from the
// main window, prepares it and runs AntesDelDialogo() just before the
// command that opens the save dialog.
using Guardar = std::function<void(frmPrincipal&, EstadoTrabajo&)>;

// The command that opens the save dialog, its answers queued first.
void PulsarGuardar(QWidget* boton)
{
    AntesDelDialogo()();
    Pulsar(boton);
}

// A window that keeps its Spanish, as the program opens it.
pruebas::Abierta AbrirEnEspanol(const char* clase, frmPrincipal& p, EstadoTrabajo& e)
{
    for (const auto& [nombre, abrir] : pruebas::AbridoresEnEspanol())
        if (nombre == QLatin1String(clase)) {
            pruebas::Abierta a = abrir(p, e);
            a.ventana->show();
            return a;
        }
    ADD_FAILURE() << "no opener for " << clase;
    return {};
}

// A print window over eight bets with the extras 3 and 7.
std::unique_ptr<frmImprimir> ImprimirConDosReintegros(EstadoTrabajo& e)
{
    e.TipoK = 6;
    e.Apuestas.Redimensionar(8, 6);
    e.Reintegros = {0};
    for (int i = 1; i <= 8; ++i) {
        for (int c = 1; c <= 6; ++c) e.Apuestas(static_cast<size_t>(i), c) = static_cast<uint8_t>((i + c * 7 - 8) % 49 + 1);
        e.Reintegros.push_back(i % 2 ? 3 : 7);
    }
    EntregaImpresion entrega;
    entrega.publicApuestasImprimir = 8;
    entrega.reintegrosGuardados = true;
    auto v = std::make_unique<frmImprimir>(e, entrega);
    v->show();
    return v;
}

struct Fila {
    const char* nombre;  // the case of CasosDialogos(), or the save's own
    const char* extension;
    bool espanol = false; // the window asks in Spanish whatever the language chosen
    Guardar guardar;      // empty: the case of CasosDialogos() of that name
    // The files the save writes, named after "guardado"; empty: "guardado" and the extension.
    std::vector<const char*> escritos;
    // Answers the window asks before its save dialog.
    std::vector<QMessageBox::StandardButton> antes;
};

std::vector<Fila> Filas()
{
    return {
        {"frmPrincipal: cmdGuardarBASE", ".xml"},
        {"frmPrincipal: imgGuardarReduccion", ".txt"},
        {"frmPrincipal: menuGuardarASCII", ".txt", false,
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // Three bets held and counted, saved without extras.
             e.Apuestas = MatrizApuestas(3, 6);
             for (std::size_t f = 1; f <= 3; ++f)
                 for (int c = 1; c <= 6; ++c) e.Apuestas(f, c) = static_cast<uint8_t>(c + static_cast<int>(f));
             p.txtApuestasReducidas->setText(QStringLiteral("3"));
             p.chkGuardarREINTEGROS->setChecked(false);
             AntesDelDialogo()();
             p.menuGuardarASCII->trigger();
         }},
        {"frmPrincipal: menuGuardarASD", ".json"},
        {"frmPrincipal: imgCalcular generating to disk", ".txt"},
        {"frmGarantiasTOTAL: cmdGuardar", ".txt"},
        {"frmGarantiasSobreSISTEMA: cmdGuardar", ".txt"},
        {"frmReductorIndependiente: cmdGuardarASCII", ".txt"},
        {"frmTsiM: cmdGuardarASCII", ".txt"},
        {"frmCoeficienteRentabilidad: cmdGuardarApuestasCR", ".txt"},
        {"frmCoeficienteRentabilidad: imgGuardarPorcentajesReales", ".txt"},
        {"frmGeneradorApuestasNumeros: cmdGenerar", ".txt"},
        {"frmGeneradorApuestasXPorcentaje: cmdGuardarPorcentajes", ".txt"},
        {"frmGeneradorApuestasXPorcentaje: cmdGenerar", ".txt"},
        {"frmSistemasPropios: cmdGuardar", ".txt"},
        {"frmAlgebra: cmdGuardar", ".txt"},
        {"frmFiltroGRUPOSApuestas: cmdGuardarColumnasXML", ".xml"},
        {"frmFiltroVALORACIONES: cmdGuardarPorcentajes", ".txt"},
        {"frmImprimirInformePDF: cmdImprimir", ".pdf"},
        {"frmCalculadoraPremios: cmdGuardarPremiosXML", ".xml", true,
         [](frmPrincipal& p, EstadoTrabajo& e) {
             const pruebas::Abierta a = AbrirEnEspanol("frmCalculadoraPremios", p, e);
             QWidget& v = *a.ventana;
             auto* juego = Control<QComboBox>(v, "cboTipoJuego");
             juego->setCurrentIndex(1);
             emit juego->activated(1);
             Control<QLineEdit>(v, "txtDia")->setText(QStringLiteral("7"));
             Control<QLineEdit>(v, "txtMes")->setText(QStringLiteral("3"));
             Control<QLineEdit>(v, "txtAnio")->setText(QStringLiteral("2020"));
             Control<QLineEdit>(v, "txtRecaudacion")->setText(QStringLiteral("3.456.789"));
             Control<QLineEdit>(v, "txtCombinacionGanadora")->setText(QStringLiteral("01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"));
             PulsarGuardar(Control(v, "cmdGuardarPremiosXML"));
         }},
        {"frmPenas: cmdGuardarXML", ".xml", true,
         [](frmPrincipal& p, EstadoTrabajo& e) {
             const pruebas::Abierta a = AbrirEnEspanol("frmPenas", p, e);
             QWidget& v = *a.ventana;
             Control<QLineEdit>(v, "txtNombrePeña")->setText(QStringLiteral("Peña"));
             QTest::keyClicks(Control<QLineEdit>(v, "txtNombreParticipante"), QStringLiteral("Socio"));
             Pulsar(Control(v, "cmdADD"));
             PulsarGuardar(Control(v, "cmdGuardarXML"));
         }},
        {"frmParticipacion: cmdGuardarImagen", ".bmp", true,
         [](frmPrincipal& p, EstadoTrabajo& e) {
             const pruebas::Abierta a = AbrirEnEspanol("frmParticipacion", p, e);
             PulsarGuardar(Control(*a.ventana, "cmdGuardarImagen"));
         }},
        {"frmImprimirMultiple: cmdGuardarASCII", ".txt", true,
         [](frmPrincipal& p, EstadoTrabajo& e) {
             const pruebas::Abierta a = AbrirEnEspanol("frmImprimirMultiple", p, e);
             QWidget& v = *a.ventana;
             Control<QLineEdit>(v, "txtApuesta")->setText(QStringLiteral("1,2,3,4,5,6,7"));
             Pulsar(Control(v, "cmdADDApuesta"));
             PulsarGuardar(Control(v, "cmdGuardarASCII"));
         }},
        {"frmImprimir: cmdImprimir to a PDF", ".pdf", true,
         [](frmPrincipal&, EstadoTrabajo& e) {
             auto v = ImprimirConDosReintegros(e);
             Control<QCheckBox>(*v, "chkREINTEGRO")->setChecked(false);
             PulsarGuardar(Control(*v, "cmdImprimir"));
         },
         {},
         {QMessageBox::Yes}}, // all tickets
        {"frmImprimir: cmdImprimir split by extra", ".txt", true,
         [](frmPrincipal&, EstadoTrabajo& e) {
             auto v = ImprimirConDosReintegros(e);
             PulsarGuardar(Control(*v, "cmdImprimir"));
         },
         {"guardado_R3.txt", "guardado_R7.txt"},
         {QMessageBox::Yes, QMessageBox::No}}, // all tickets; several extras: not together, split
    };
}

// The question a save asks before it writes `ficheros`, in `idioma`: before
// creating them when `hay` is false, else before replacing them.
QString Pregunta(const QStringList& ficheros, bool hay, const QString& idioma)
{
    const bool uno = ficheros.size() == 1;
    const QString texto =
        hay ? (uno ? TraducirMensaje(QStringLiteral("El fichero ya existe, ¿ desea reemplazarlo ?"), QStringLiteral("FPRINCIPAL0520"), idioma)
                   : TraducirMensaje(QStringLiteral("Ya existen ficheros con esos nombres, ¿ desea reemplazarlos ?"),
                                     QStringLiteral("FPRINCIPAL0805"), idioma))
            : (uno ? TraducirMensaje(QStringLiteral("El fichero no existe, ¿ desea crearlo ?"), QStringLiteral("FPRINCIPAL1347"), idioma)
                   : TraducirMensaje(QStringLiteral("Los ficheros no existen, ¿ desea crearlos ?"), QStringLiteral("FPRINCIPAL1348"),
                                     idioma));
    return texto + QLatin1Char('\n') + ficheros.join(QLatin1Char('\n'));
}

// The names of `ficheros`, sorted, as NombresEnCarpeta gives them.
std::vector<std::string> Nombres(const QStringList& ficheros)
{
    std::vector<std::string> nombres;
    for (const QString& f : ficheros) nombres.push_back(S(QFileInfo(f).fileName()));
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

// Runs the save of row `f` from a main window in `idioma`, as the player
// does, `antes` run just before the command that opens its save dialog.
void CorrerGuardado(const Fila& f, const QString& idioma, const std::function<void()>& antes)
{
    std::map<QString, const CasoSalida*> casos;
    for (const CasoSalida& c : CasosDialogos()) casos[c.nombre] = &c;
    const QString nombre = QString::fromLatin1(f.nombre);
    if (!f.guardar && !casos.contains(nombre)) {
        ADD_FAILURE() << f.nombre << " is no case of CasosDialogos()";
        return;
    }
    auto estado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*estado);
    principal.show();
    ASSERT_TRUE(principal.SeleccionarEntradaTexto(principal.cboIdioma, idioma));
    ServicioMensajes::Limpiar();
    ServicioDialogos::Limpiar();
    AntesDelDialogo() = [&f, &antes] {
        for (const auto r : f.antes) ServicioMensajes::FijarSiguienteRespuesta(r);
        antes();
    };
    if (f.guardar)
        f.guardar(principal, *estado);
    else
        casos[nombre]->correr(principal);
    AntesDelDialogo() = {};
    QApplication::processEvents();
}

class GuardarSobreFichero : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(entorno_.Listo()); }
    void TearDown() override { AntesDelDialogo() = {}; }

    pruebas::EntornoVentanas entorno_{DATOS};
};

} // namespace

TEST_F(GuardarSobreFichero, CadaGuardadoPreguntaUnaVezAntesDeCrearOReemplazar)
{
    for (const QString& idioma : {QStringLiteral("Spanish"), QStringLiteral("English")})
        for (const Fila& f : Filas())
            for (const bool hay : {true, false})
                for (const bool si : {false, true}) {
                    SCOPED_TRACE(S(idioma) + ", " + f.nombre + (hay ? ", over a file" : ", a new file") + (si ? ", Yes" : ", No"));
                    QTemporaryDir carpeta;
                    ASSERT_TRUE(carpeta.isValid());
                    QStringList escritos;
                    for (const char* e : f.escritos) escritos << carpeta.filePath(QString::fromLatin1(e));
                    if (escritos.isEmpty()) escritos << carpeta.filePath(QStringLiteral("guardado") + QString::fromLatin1(f.extension));
                    for (const QString& e : escritos) {
                        if (!hay) break;
                        QFile viejo(e);
                        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
                        viejo.write(VIEJO);
                    }
                    const std::vector<std::string> antes = NombresEnCarpeta(S(carpeta.path()));

                    // The name typed without its extension; No is the question's default.
                    CorrerGuardado(f, idioma, [&] {
                        ServicioDialogos::FijarSiguienteFichero(carpeta.filePath(QStringLiteral("guardado")));
                        if (si) ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
                    });

                    EXPECT_TRUE(ServicioDialogos::UltimaPeticion().guardar) << "no save dialog was shown";
                    // The questions that name the folder's files, and what was said after the first.
                    int preguntas = 0;
                    QStringList despues;
                    for (const ServicioMensajes::Mensaje& m : ServicioMensajes::Mensajes()) {
                        if (m.icono == QMessageBox::Question && m.texto.contains(carpeta.path())) {
                            ++preguntas;
                            EXPECT_EQ(S(m.texto), S(Pregunta(escritos, hay, f.espanol ? QStringLiteral("Spanish") : idioma)));
                            EXPECT_EQ(m.defecto, QMessageBox::No);
                        } else if (preguntas > 0) {
                            despues << m.texto;
                        }
                    }
                    EXPECT_EQ(preguntas, 1) << "the save asked " << preguntas << " times before writing";
                    EXPECT_EQ(NombresEnCarpeta(S(carpeta.path())), si ? Nombres(escritos) : antes)
                        << (si ? "the save wrote other files" : "something was written after No");
                    for (const QString& e : escritos) {
                        const std::string ahora = LeerBytes(S(e));
                        if (si) {
                            EXPECT_FALSE(ahora.empty() || ahora == VIEJO.toStdString()) << S(e) << " was not written";
                        } else if (hay) {
                            EXPECT_EQ(ahora, VIEJO.toStdString()) << S(e) << " was changed after No";
                        }
                    }
                    if (!si) {
                        EXPECT_EQ(S(despues.join(QLatin1Char('|'))), "") << "a No must say nothing more";
                    }
                }
}

// Through Qt's own dialog, the name typed without its extension and Return:
// the save asks, in the window's language and naming the file with its
// extension, before creating it or, when it is there, replacing it. No (the
// default, and what Escape or closing the question answers) leaves the
// player in the dialog with the name as typed; Return again and Yes saves.
TEST_F(GuardarSobreFichero, EnElDialogoUnNoDejaAlJugadorEnEl)
{
    const pruebas::ConDialogoDeQt dialogoDeQt;
    for (const QString& idioma : {QStringLiteral("Spanish"), QStringLiteral("English")})
        for (const Fila& f : Filas()) {
            const std::string nombre = f.nombre;
            if (nombre != "frmPrincipal: cmdGuardarBASE" && nombre != "frmPrincipal: menuGuardarASCII"
                && nombre != "frmImprimirInformePDF: cmdImprimir")
                continue;
            for (const bool hay : {false, true}) {
                SCOPED_TRACE(S(idioma) + ", " + nombre + (hay ? ", over a file" : ", a new file"));
                QTemporaryDir carpeta;
                ASSERT_TRUE(carpeta.isValid());
                const QString tecleado = carpeta.filePath(QStringLiteral("guardado"));
                const QString escrito = tecleado + QString::fromLatin1(f.extension);
                if (hay) {
                    QFile viejo(escrito);
                    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
                    viejo.write(VIEJO);
                }

                struct {
                    bool abierto = false, cerrado = false;
                    QString caja;
                    QStringList preguntas;
                } visto;
                const auto preguntas = [] {
                    QStringList p;
                    for (const auto& m : ServicioMensajes::Mensajes())
                        if (m.icono == QMessageBox::Question) p << m.texto;
                    return p;
                };
                CorrerGuardado(f, idioma, [&] {
                    pruebas::AlMostrarse([&](QFileDialog& q) {
                        if (!pruebas::Teclear(q, tecleado)) {
                            ADD_FAILURE() << "the dialog could not be driven";
                            q.reject();
                            return;
                        }
                        pruebas::Enter(q); // answered No
                        visto.preguntas = preguntas();
                        visto.abierto = q.isVisible();
                        visto.caja = pruebas::CajaNombre(q)->text();
                        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
                        pruebas::Enter(q);
                        visto.cerrado = QTest::qWaitFor([&q] { return !q.isVisible(); }, pruebas::ESPERA_DIALOGO_MS);
                        if (!visto.cerrado) q.reject();
                    });
                });

                EXPECT_EQ(visto.preguntas, QStringList{Pregunta({escrito}, hay, idioma)});
                EXPECT_TRUE(visto.abierto) << "No closed the dialog";
                EXPECT_EQ(visto.caja, tecleado) << "the name typed was not kept";
                EXPECT_TRUE(visto.cerrado) << "Yes did not save";
                EXPECT_EQ(preguntas().size(), 2);
                const std::string ahora = LeerBytes(S(escrito));
                EXPECT_FALSE(ahora.empty() || ahora == VIEJO.toStdString()) << S(escrito) << " was not written";
            }
        }
}

// A save that a window adds joins the table above: every save dialog of the
// translated windows' cases is a row there.
TEST_F(GuardarSobreFichero, CadaDialogoDeGuardarTieneSuFila)
{
    QSet<QString> filas;
    for (const Fila& f : Filas()) filas.insert(QString::fromLatin1(f.nombre));
    auto estado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*estado);
    principal.show();
    for (const CasoSalida& c : CasosDialogos()) {
        if (filas.contains(c.nombre)) continue;
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        c.correr(principal);
        EXPECT_FALSE(ServicioDialogos::UltimaPeticion().guardar) << S(c.nombre) << " saves: give it a row";
        QApplication::processEvents();
    }
}
