#include "basefile/BaseXML.h"

#include "basefile/FiltrosXML.h"
#include "core/TiposJuego.h"
#include "lang/Idioma.h"

#include <QStringList>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace zephalin {

namespace {

// The latest failure of the section being read.
struct Seccion {
    QString fallo;
    void Falla(const QString& t) { fallo = t; }
    void Anotar(QString& errores, const QString& etiqueta)
    {
        AnotarErrorXML(errores, fallo, etiqueta);
        fallo.clear();
    }
};

// A whole number in [minimo, maximo] from an attribute, or a failure.
std::optional<int64_t> Numero(const ElementoXML& e, QStringView atributo, int64_t minimo, int64_t maximo, Seccion& s)
{
    const auto texto = e.Atributo(atributo);
    if (!texto) {
        s.Falla(FaltaAtributoXML(atributo, e));
        return std::nullopt;
    }
    const auto n = EnteroXML(*texto, minimo, maximo);
    if (!n) s.Falla(ValorNoValidoXML(*texto, e));
    return n;
}

// The open works on a copy of the set-up and follows what each control's
// change does, in file order, exactly as the window would.
class LectorBase {
public:
    LectorBase(const ContextoLecturaBase& c, const DatosBase& actual, const EstadoTrabajo& estado, LecturaBase& r)
        : c_(c), r_(r)
    {
        r_.Datos = actual;
        r_.CombinacionGanadora = estado.CombinacionGanadora;
        r_.CombinacionGanadora.resize(static_cast<std::size_t>(std::max<int>(actual.K, 0)) + 1, 0);
        r_.Complementario = estado.Complementario;
        r_.Filtros = std::make_unique<AjustesFiltros>(estado.Filtros);
        r_.Filtros->Restablecer();
        r_.Reduccion = OpcionesReduccion{};
    }

    void Leer(const ElementoXML& raiz)
    {
        RecorrerNodosXML(raiz, [this](const ElementoXML& e, const QString& nombre) {
            if (nombre == u"COMBINACION"_s) Combinacion(e);
            else if (nombre == u"COMBINACIONGANADORA"_s) Ganadora(e);
            else if (nombre == u"COMPLEMENTARIO"_s) Complementario(e);
            else if (nombre == u"BASEASCII"_s) BaseAscii(e);
            else if (nombre == u"REDUCCION"_s) Reduccion(e);
            else if (nombre == u"FILTROS"_s) LeerFiltrosXML(e, *r_.Filtros, r_.Errores);
        });
    }

private:
    // A K choice: the winning draw takes K empty positions and the guarantee
    // list starts again at its first entry.
    void ElegirK(int16_t k)
    {
        r_.Datos.K = k;
        r_.CombinacionGanadora.assign(static_cast<std::size_t>(k) + 1, 0);
        r_.Complementario = 0;
        r_.Reduccion.TipoReduccion = 0;
    }

    void Combinacion(const ElementoXML& e)
    {
        if (!c_.DesdeCero) {
            r_.CombinacionOmitida = true;
            return;
        }
        r_.CombinacionLeida = true;
        DatosBase& d = r_.Datos;
        d.Numeros.fill(0);
        d.Estrellas.fill(0);
        d.TipoReintegrosIndice = 0;
        d.GuardarEstrellas = 0;
        for (const auto& hijo : e.Hijos) {
            const QString n = hijo.NombreMayusculas();
            if (n == u"BASE_TIPO"_s) {
                const int tipos = static_cast<int>(c_.TiposJuego.size());
                bool tipoElegido = false;
                if (const auto t = Numero(hijo, u"tipoIndex", 0, tipos - 1, s_)) {
                    d.TipoJuegoIndice = static_cast<int>(*t);
                    const auto [v, k] = c_.TiposJuego[static_cast<std::size_t>(*t)];
                    d.V = v;
                    ElegirK(k);
                    tipoElegido = true;
                }
                // V and K belong to the file's game: when that game is not in
                // the list (a catalogue entry since removed), the game on the
                // screen stays and, unless it is the free game, keeps its own
                // V and K rather than becoming, say, a 7/39 game of 59 numbers.
                const bool tomarVK = tipoElegido || d.TipoJuegoIndice == TIPO_JUEGO_LIBRE;
                if (const auto v = Numero(hijo, u"V", 2, 90, s_); v && tomarVK) d.V = static_cast<int16_t>(*v);
                if (const auto k = Numero(hijo, u"K", 2, 12, s_); k && tomarVK) ElegirK(static_cast<int16_t>(*k));
                // The V choice hides and clears the cells above V.
                for (int x = d.V + 1; x <= 90; ++x) d.Numeros[x] = 0;
            } else if (n == u"BASE_NUMEROS"_s) {
                const auto texto = hijo.Atributo(u"numeros");
                if (!texto) {
                    s_.Falla(FaltaAtributoXML(u"numeros", hijo));
                    continue;
                }
                if (texto->isEmpty()) continue;
                for (const auto& trozo : QStringView(*texto).split(u',')) {
                    const auto x = EnteroXML(trozo, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
                    if (!x || *x < 1) {
                        s_.Falla(TraducirMensaje(u"Número no válido '%1'"_s, u"FPRINCIPAL1302"_s).arg(trozo.left(40).toString()));
                        continue;
                    }
                    if (*x <= d.V) d.Numeros[static_cast<std::size_t>(*x)] = 1; // above V: passed over
                }
            } else if (n == u"BASE_ESTRELLAS"_s) {
                const auto texto = hijo.Atributo(u"estrellas");
                if (!texto) {
                    s_.Falla(FaltaAtributoXML(u"estrellas", hijo));
                } else if (!texto->isEmpty()) {
                    for (const auto& trozo : QStringView(*texto).split(u',')) {
                        const auto x = EnteroXML(trozo, 0, 19);
                        if (!x) {
                            s_.Falla(TraducirMensaje(u"Estrella no válida '%1'"_s, u"FPRINCIPAL1303"_s).arg(trozo.left(40).toString()));
                            continue;
                        }
                        d.Estrellas[static_cast<std::size_t>(*x)] = 1;
                    }
                }
                if (hijo.Atributo(u"tipo"))
                    if (const auto t = Numero(hijo, u"tipo", 0, c_.EntradasTipoReintegros - 1, s_))
                        d.TipoReintegrosIndice = static_cast<int>(*t);
            } else if (n == u"GUARDARESTRELLAS"_s) {
                if (const auto v = Numero(hijo, u"valor", 0, 2, s_)) d.GuardarEstrellas = static_cast<int>(*v);
            }
        }
        s_.Anotar(r_.Errores, u"NUMEROS"_s);
    }

    void Ganadora(const ElementoXML& e)
    {
        const auto texto = e.Atributo(u"valor");
        if (!texto) {
            s_.Falla(FaltaAtributoXML(u"valor", e));
        } else {
            const auto trozos = QStringView(*texto).split(u',');
            const int k = r_.Datos.K;
            // Values beyond position K are left out: the draw has K positions.
            for (int i = 1; i <= k && i <= trozos.size(); ++i) {
                const auto x = EnteroXML(trozos[i - 1], 0, 90);
                if (!x) {
                    s_.Falla(TraducirMensaje(u"Número no válido '%1'"_s, u"FPRINCIPAL1302"_s).arg(trozos[i - 1].left(40).toString()));
                    continue;
                }
                r_.CombinacionGanadora[static_cast<std::size_t>(i)] = static_cast<uint8_t>(*x);
            }
        }
        s_.Anotar(r_.Errores, u"COMBINACION GANADORA"_s);
    }

    void Complementario(const ElementoXML& e)
    {
        if (const auto x = Numero(e, u"valor", 0, 90, s_)) r_.Complementario = static_cast<uint8_t>(*x);
        s_.Anotar(r_.Errores, u"COMPLEMENTARIO"_s);
    }

    void BaseAscii(const ElementoXML& e)
    {
        if (!c_.DesdeCero) return;
        if (const auto v = e.Atributo(u"valor")) {
            r_.BaseDesdeASCII = !v->isEmpty();
            r_.RutaASCII = *v;
            // The base keeps naming its bet file, so saving it again keeps it.
            r_.Datos.FicheroASCII = *v;
        } else {
            s_.Falla(FaltaAtributoXML(u"valor", e));
        }
        s_.Anotar(r_.Errores, u"BASE ASCII"_s);
    }

    void Reduccion(const ElementoXML& e)
    {
        OpcionesReduccion& o = r_.Reduccion;
        auto entero16 = [&](const ElementoXML& h, int16_t& destino) {
            if (const auto v = Numero(h, u"valor", INT16_MIN, INT16_MAX, s_)) destino = static_cast<int16_t>(*v);
        };
        for (const auto& hijo : e.Hijos) {
            const QString n = hijo.NombreMayusculas();
            if (n == u"TIPO"_s) {
                const int entradas = std::min<int>(r_.Datos.K, 5);
                if (const auto v = Numero(hijo, u"valor", 0, entradas - 1, s_)) o.TipoReduccion = static_cast<int16_t>(*v);
            } else if (n == u"METODO"_s) entero16(hijo, o.Metodo);
            else if (n == u"PORCENTAJE"_s) entero16(hijo, o.Porcentaje);
            else if (n == u"ACTIVARNUMEROAPUESTAS"_s) entero16(hijo, o.ActivarNumeroApuestas);
            else if (n == u"NUAPUESTAS"_s) {
                if (const auto v = Numero(hijo, u"valor", INT32_MIN, INT32_MAX, s_)) o.NuApuestas = static_cast<int32_t>(*v);
            } else if (n == u"APUESTASEXACTAS"_s) entero16(hijo, o.ApuestasExactas);
            else if (n == u"ACTIVARCICLOS"_s) entero16(hijo, o.ActivarCiclos);
            else if (n == u"ALEATORIO"_s) entero16(hijo, o.Aleatorio);
            else if (n == u"GUARDARAUTO"_s) {
                if (const auto v = Numero(hijo, u"valor", 0, 2, s_)) r_.Datos.GuardarAuto = static_cast<int>(*v);
            }
            s_.Anotar(r_.Errores, u"REDUCCION"_s);
        }
    }

    const ContextoLecturaBase& c_;
    LecturaBase& r_;
    Seccion s_;
};

} // namespace

QString GenerarBaseXML(const DatosBase& d, const EstadoTrabajo& estado, const QDateTime& momento)
{
    EscritorXML w(momento);
    auto n = [](auto x) { return QString::number(x); };

    w.Abrir(u"Combinacion"_s);
    w.Vacio(u"Base_Tipo"_s, {{u"descripcion"_s, d.TipoJuegoDescripcion}, {u"tipoIndex"_s, n(d.TipoJuegoIndice)},
                             {u"V"_s, n(d.V)}, {u"K"_s, n(d.K)}});
    w.Vacio(u"Base_Numeros"_s, {{u"numeros"_s, ListaIndicesXML(d.Numeros.data(), 1, 90)}});
    w.Vacio(u"Base_Estrellas"_s, {{u"estrellas"_s, ListaIndicesXML(d.Estrellas.data(), 0, 19)},
                                  {u"tipo"_s, n(d.TipoReintegrosIndice)},
                                  {u"tipoDescripcion"_s, d.TipoReintegrosDescripcion}});
    w.Vacio(u"GuardarEstrellas"_s, {{u"valor"_s, n(d.GuardarEstrellas)}});
    w.Cerrar();

    QStringList ganadora;
    for (int i = 1; i <= d.K; ++i) {
        const auto pos = static_cast<std::size_t>(i);
        ganadora.append(n(pos < estado.CombinacionGanadora.size() ? estado.CombinacionGanadora[pos] : 0));
    }
    w.Vacio(u"CombinacionGanadora"_s, {{u"valor"_s, ganadora.join(u',')}});
    w.Vacio(u"Complementario"_s, {{u"valor"_s, n(estado.Complementario)}});
    w.Vacio(u"BaseASCII"_s, {{u"valor"_s, d.FicheroASCII}});

    EscribirFiltrosXML(w, estado.Filtros);

    const OpcionesReduccion& o = estado.Reduccion;
    w.Abrir(u"Reduccion"_s);
    w.Vacio(u"Tipo"_s, {{u"valor"_s, n(o.TipoReduccion)}, {u"descripcion"_s, d.TipoReduccionDescripcion}});
    w.Vacio(u"Metodo"_s, {{u"valor"_s, n(o.Metodo)}, {u"descripcion"_s, o.Metodo == 0 ? u"Fast"_s : u"Optimus"_s}});
    w.Vacio(u"Porcentaje"_s, {{u"valor"_s, n(o.Porcentaje)}});
    w.Vacio(u"ActivarNumeroApuestas"_s, {{u"valor"_s, n(o.ActivarNumeroApuestas)}});
    w.Vacio(u"NuApuestas"_s, {{u"valor"_s, n(o.NuApuestas)}});
    w.Vacio(u"ApuestasExactas"_s, {{u"valor"_s, n(o.ApuestasExactas)}});
    w.Vacio(u"ActivarCiclos"_s, {{u"valor"_s, n(o.ActivarCiclos)}});
    w.Vacio(u"Aleatorio"_s, {{u"valor"_s, n(o.Aleatorio)}});
    w.Vacio(u"GuardarAuto"_s, {{u"valor"_s, n(d.GuardarAuto)}});
    w.Cerrar();
    return w.Terminar();
}

namespace {

// A base is told by its own sections: the wrapper (root, second level, date
// and program) is shared by every XML file of the system, so the game
// catalogue or a prizes file would pass any check on it. Any one section is
// enough, so a base with elements missing still opens.
bool TieneSeccionesDeBase(const ElementoXML& raiz)
{
    bool base = false;
    RecorrerNodosXML(raiz, [&base](const ElementoXML&, const QString& nombre) {
        for (const char16_t* seccion : {u"COMBINACION", u"COMBINACIONGANADORA", u"COMPLEMENTARIO", u"BASEASCII",
                                        u"REDUCCION", u"FILTROS"})
            if (nombre == QStringView(seccion)) base = true;
    });
    return base;
}

// A bet-group file has a Filtros section too, so it would pass for a base
// that keeps only its filters, and opening it would reset every filter and
// the reduction and leave the group without its bets. It is told by the
// shape its writer gives it: no other section of a base, one Filtros holding
// the one GRUPOSDEAPUESTAS filter, and inside it either no group (a group
// without a name) or a group with the group file's own elements: its bets,
// or its count under the name the base never writes. A base that keeps only
// that filter keeps the group's name and limits and no bets, and still opens.
bool EsFicheroGrupoApuestas(const ElementoXML& raiz)
{
    int secciones = 0;
    const ElementoXML* filtros = nullptr;
    RecorrerNodosXML(raiz, [&](const ElementoXML& e, const QString& nombre) {
        for (const char16_t* seccion : {u"COMBINACION", u"COMBINACIONGANADORA", u"COMPLEMENTARIO", u"BASEASCII",
                                        u"REDUCCION", u"FILTROS"})
            if (nombre == QStringView(seccion)) {
                ++secciones;
                filtros = &e;
            }
    });
    if (secciones != 1 || filtros->NombreMayusculas() != u"FILTROS"_s || filtros->Hijos.size() != 1)
        return false;
    const ElementoXML& filtro = filtros->Hijos.front();
    const auto clave = filtro.Atributo(u"nombre");
    if (!clave || clave->toUpper() != u"GRUPOSDEAPUESTAS"_s) return false;
    if (filtro.Hijos.empty()) return true;
    const ElementoXML& grupo = filtro.Hijos.front();
    if (filtro.Hijos.size() != 1 || grupo.NombreMayusculas() != u"GRUPO"_s) return false;
    for (const ElementoXML& hijo : grupo.Hijos) {
        const QString n = hijo.NombreMayusculas();
        if (n == u"APUESTAS"_s || n == u"NUMEROCOLUMNASTOTALESGRUPOSDEAPUESTAS"_s) return true;
    }
    return false;
}

LecturaBase Leer(const LecturaXML& documento, const ContextoLecturaBase& contexto, const DatosBase& actual,
                 const EstadoTrabajo& estado)
{
    LecturaBase r;
    if (!documento.Correcta()) {
        // The log's labels name the base's parts as they stand in the file,
        // in every language.
        const QString etiqueta = u"FICHERO"_s;
        AnotarErrorXML(r.Errores, TraducirMensaje(u"ERROR AL ABRIR EL FICHERO"_s, u"FPRINCIPAL1007"_s), etiqueta);
        r.DetalleError = documento.Error;
        return r;
    }
    if (!TieneSeccionesDeBase(*documento.Raiz)) {
        r.NoEsBase = true;
        return r;
    }
    if (EsFicheroGrupoApuestas(*documento.Raiz)) {
        r.EsGrupoApuestas = true;
        return r;
    }
    LectorBase lector(contexto, actual, estado, r);
    lector.Leer(*documento.Raiz);
    r.Legible = true;
    return r;
}

} // namespace

LecturaBase LeerBaseXML(const QByteArray& bytes, const ContextoLecturaBase& contexto, const DatosBase& actual,
                        const EstadoTrabajo& estado)
{
    return Leer(LeerTextoXML(bytes), contexto, actual, estado);
}

LecturaBase AbrirFicheroBaseXML(const QString& ruta, const ContextoLecturaBase& contexto, const DatosBase& actual,
                                const EstadoTrabajo& estado)
{
    return Leer(LeerFicheroXML(ruta), contexto, actual, estado);
}

} // namespace zephalin
