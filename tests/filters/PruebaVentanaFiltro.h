#pragma once
// What the tests of the group filter windows share: message service in test
// mode, a program folder without language files (built-in Spanish), a
// working state, an environment that records the ticks of the filter list,
// and the hit-count picker answered as the test scripts it.
#include "core/EstadoTrabajo.h"
#include "filters/EntornoVentanaFiltro.h"
#include "filters/IntercambioAciertos.h"
#include "filters/frmAciertos.h"
#include "io/CarpetaPrograma.h"
#include "ui/RejillaNumeros.h"
#include "ui/ServicioMensajes.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class PruebaVentanaFiltro : public ::testing::Test {
protected:
    struct Seleccion {
        int minimo = -1, maximo = -1;
        bool ocultarCero = true;
    };

    void SetUp() override
    {
        ServicioMensajes::ModoPrueba(true);
        ServicioMensajes::Limpiar();
        ASSERT_TRUE(carpeta.isValid());
        FijarCarpetaPrograma(carpeta.path());
        estado = std::make_unique<zephalin::EstadoTrabajo>();
        estado->TipoK = 6;
        estado->NumerosSeleccionables = 49;
        entorno.idioma = QStringLiteral("Spanish");
        entorno.tipoJuego = 0;
        Elegir({});
        entorno.marcarCasilla = [this](int filtro) { casillas.push_back(filtro); };
        respuesta.reset();
        selecciones.clear();
        zephalin::FijarPruebaAciertos([this](zephalin::frmAciertos& p) {
            selecciones.push_back({p.MinimoAcierto, p.MaximoAcierto,
                                   p.findChild<QWidget*>(QStringLiteral("lblAciertos0"))->isHidden()});
            if (!respuesta) return;
            p.ElegirTodos(false);
            for (int c : *respuesta) p.Alternar(c);
        });
    }
    void TearDown() override
    {
        zephalin::FijarPruebaAciertos({});
        FijarCarpetaPrograma(QString());
        ServicioMensajes::Limpiar();
    }

    // The window built on this test's state and environment, shown.
    template <class V> std::unique_ptr<V> AbrirVentana()
    {
        auto v = std::make_unique<V>(*estado, entorno);
        v->show();
        return v;
    }

    // The numbers selected in the main window.
    void Elegir(const std::set<int>& numeros)
    {
        entorno.elegidos.fill(false);
        for (int n : numeros) entorno.elegidos[static_cast<std::size_t>(n)] = true;
    }
    void ElegirHasta(int tope)
    {
        entorno.elegidos.fill(false);
        for (int n = 1; n <= tope; ++n) entorno.elegidos[static_cast<std::size_t>(n)] = true;
    }
    // The picker's answer: the offered counts chosen when it closes (unset:
    // the player changes nothing).
    void Responder(const std::set<int>& elegidos) { respuesta = elegidos; }

    template <class T> static T* Hijo(QWidget& v, const QString& nombre)
    {
        auto* w = v.findChild<T*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    template <class T> static T* Hijo(QWidget& v, const char* nombre) { return Hijo<T>(v, QString::fromLatin1(nombre)); }

    static zephalin::CeldaRejilla* Celda(QWidget& v, const char* prefijo, int numero)
    {
        return Hijo<zephalin::CeldaRejilla>(v, QString::fromLatin1(prefijo) + QString::number(numero - 1));
    }
    static void Pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void Pulsar(QWidget& v, const char* nombre) { Pulsar(Hijo<QWidget>(v, nombre)); }

    // The entries of a row of a settings table that are set (numbers from 1,
    // hit counts from 0).
    template <class Fila> static std::set<int> Conjunto(const Fila& fila)
    {
        std::set<int> s;
        for (std::size_t n = 0; n < fila.size(); ++n)
            if (fila[n] != 0) s.insert(static_cast<int>(n));
        return s;
    }
    // The numbers a grid shows selected.
    static std::set<int> Marcados(QWidget& v, const char* prefijo, int celdas = 90)
    {
        std::set<int> s;
        for (int n = 1; n <= celdas; ++n)
            if (Celda(v, prefijo, n)->Seleccionada()) s.insert(n);
        return s;
    }

    // A close asked for from the title bar; true when the window accepted it.
    static bool CerrarDesdeTitulo(QWidget& v)
    {
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        // Straight to the window: sendEvent() would clear the spontaneous mark.
        static_cast<QObject&>(v).event(&e);
        return e.isAccepted();
    }

    static QString UltimoMensaje() { return ServicioMensajes::UltimoTexto(); }
    static qsizetype NumeroMensajes() { return ServicioMensajes::Mensajes().size(); }

    QTemporaryDir carpeta;
    std::unique_ptr<zephalin::EstadoTrabajo> estado;
    zephalin::EntornoVentanaFiltro entorno;
    std::vector<int> casillas;
    std::vector<Seleccion> selecciones;
    std::optional<std::set<int>> respuesta;
};
