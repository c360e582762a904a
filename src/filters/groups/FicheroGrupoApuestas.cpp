/*
 * Reads and writes the bet-group file. TextoGrupoApuestasXML lays out one group through
 * EscritorXML. LeerFicheroGrupoApuestasXML opens and size-checks the file and passes its bytes to
 * LeerGrupoApuestasXML, which parses them, finds the first GRUPOSDEAPUESTAS filter that holds a
 * grupo, and builds it with LeerGrupo and LeerApuestas. Requerido and Entero throw every fault
 * found while building as FalloLectura. It is caught once, at the top, where it turns the whole
 * result into an error.
 */
#include "filters/groups/FicheroGrupoApuestas.h"

#include "core/AjustesFiltros.h"
#include "io/RazonSistema.h"
#include "lang/Idioma.h"

#include <QFile>
#include <QStringList>

#include <optional>

namespace zephalin {

namespace {

// Zero-pads to two digits, so 7 becomes "07" and six numbers make the twelve-digit valor that
// LeerCamposApuesta reads back.
QString Doble(uint8_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Thrown by the helpers below and caught only in LeerGrupoApuestasXML; detalle becomes the
// result's Detalle.
struct FalloLectura {
    QString detalle;
};

// A piece of a fault's detail in the current language, as the XML reader
// words its own faults.
QString Texto(const char* defecto, const char* clave)
{
    return TraducirMensaje(QString::fromUtf8(defecto), QString::fromLatin1(clave));
}

// Returns the attribute's text, or throws a message naming the element and the missing attribute.
QString Requerido(const ElementoXML& e, const char* atributo)
{
    const auto v = e.Atributo(QString::fromLatin1(atributo));
    if (!v)
        throw FalloLectura{e.Nombre + Texto(": falta el atributo ", "FPRINCIPAL1009") + QString::fromLatin1(atributo)};
    return *v;
}

// A required attribute parsed by EnteroXML within minimo..maximo; a bad value throws, quoting at
// most its first 40 characters.
int64_t Entero(const ElementoXML& e, const char* atributo, int64_t minimo, int64_t maximo)
{
    const QString texto = Requerido(e, atributo);
    const auto v = EnteroXML(texto, minimo, maximo);
    if (!v)
        throw FalloLectura{e.Nombre + QLatin1Char(' ') + QString::fromLatin1(atributo) + Texto(": valor no válido '", "FPRINCIPAL1010") +
                           texto.left(40) + QLatin1Char('\'')};
    return *v;
}

// Each child is read as one bet, whatever its element name. Its n places it in row n-1, so bets
// may come in any order, and rows not yet given stay empty until LeerGrupo checks them.
void LeerApuestas(const ElementoXML& apuestas, std::vector<std::optional<ApuestaReferencia>>& filas,
                  std::vector<std::pair<uint8_t, uint8_t>>& aciertos)
{
    for (const ElementoXML& a : apuestas.Hijos) {
        const auto n = static_cast<std::size_t>(Entero(a, "n", 1, MAX_APUESTAS_GRUPO));
        const QString valor = Requerido(a, "valor");
        const QString rango = Requerido(a, "aciertos");
        ApuestaReferencia numeros{};
        const QByteArray latin = valor.toLatin1();
        if (!LeerCamposApuesta(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), numeros))
            throw FalloLectura{Texto("apuesta ", "FPRINCIPAL1011") + QString::number(n) + Texto(": valor no válido '", "FPRINCIPAL1010") +
                               valor.left(40) + QLatin1Char('\'')};
        // A range that does not split into exactly two parts on '-' keeps 0-6 without error; two
        // parts must each be whole numbers 0..255, e.g. "3-5" gives {3,5} and "3-x" throws.
        std::pair<uint8_t, uint8_t> ab{0, 6};
        const QStringList partes = rango.split(QLatin1Char('-'));
        if (partes.size() == 2) {
            const auto a0 = EnteroXML(partes[0], 0, 255);
            const auto b0 = EnteroXML(partes[1], 0, 255);
            if (!a0 || !b0)
                throw FalloLectura{Texto("apuesta ", "FPRINCIPAL1011") + QString::number(n) +
                                   Texto(": aciertos no válidos '", "FPRINCIPAL1012") + rango.left(40) + QLatin1Char('\'')};
            ab = {static_cast<uint8_t>(*a0), static_cast<uint8_t>(*b0)};
        }
        // filas and aciertos grow together and keep the same length: bets n=3 then n=1 grow both
        // to 3 at the first and leave them at the second.
        if (filas.size() < n) {
            filas.resize(n);
            aciertos.resize(n, {0, 6});
        }
        // A second bet with the same n throws instead of replacing the first.
        if (filas[n - 1])
            throw FalloLectura{Texto("apuesta ", "FPRINCIPAL1011") + QString::number(n) + Texto(" repetida", "FPRINCIPAL1013")};
        filas[n - 1] = numeros;
        aciertos[n - 1] = ab;
    }
}

// A later element of the same name overwrites an earlier one; a missing name, MIN or MAX leaves ""
// or 0, and MIN is not compared with MAX.
GrupoApuestasXML LeerGrupo(const ElementoXML& grupo)
{
    GrupoApuestasXML g;
    std::optional<int64_t> cuenta;
    std::vector<std::optional<ApuestaReferencia>> filas;
    for (const ElementoXML& hijo : grupo.Hijos) {
        const QString n = hijo.NombreMayusculas();
        if (n == QLatin1String("NOMBREFICHEROGRUPOSDEAPUESTAS"))
            g.Nombre = Requerido(hijo, "valor");
        else if (n == QLatin1String("NUMEROCOLUMNASTOTALESGRUPOSDEAPUESTAS"))
            cuenta = Entero(hijo, "valor", 0, MAX_APUESTAS_GRUPO);
        else if (n == QLatin1String("ACIERTOSMINIMOGRUPOSDEAPUESTAS"))
            g.Minimo = static_cast<int32_t>(Entero(hijo, "valor", INT32_MIN, INT32_MAX));
        else if (n == QLatin1String("ACIERTOSMAXIMOGRUPOSDEAPUESTAS"))
            g.Maximo = static_cast<int32_t>(Entero(hijo, "valor", INT32_MIN, INT32_MAX));
        else if (n == QLatin1String("APUESTAS"))
            LeerApuestas(hijo, filas, g.Aciertos);
    }
    // The window lists bets 1..count from the stored rows, so the count and
    // the bets must agree: a row the file does not give would be junk.
    const std::size_t total = cuenta ? static_cast<std::size_t>(*cuenta) : filas.size();
    // With no count element this test always passes; count 2 with bets 1 and 3 gives three rows
    // and throws "2 … 3".
    if (filas.size() != total)
        throw FalloLectura{Texto("el número de apuestas (", "FPRINCIPAL1014") + QString::number(total) +
                           Texto(") no coincide con las apuestas del fichero (", "FPRINCIPAL1015") + QString::number(filas.size()) +
                           QLatin1Char(')')};
    // A row still empty is a gap: count 3 with bets 1 and 3 throws for bet 2.
    for (std::size_t i = 0; i < filas.size(); ++i) {
        if (!filas[i])
            throw FalloLectura{Texto("falta la apuesta ", "FPRINCIPAL1016") + QString::number(i + 1)};
        g.Apuestas.push_back(*filas[i]);
    }
    g.Aciertos.resize(g.Apuestas.size(), {0, 6});
    return g;
}

} // namespace

// The count is written from Apuestas.size() and the bets as n=1..size, so the two agree as
// LeerGrupo requires.
QString TextoGrupoApuestasXML(const GrupoApuestasXML& grupo, int numeroGrupo, bool activado, const QDateTime& momento)
{
    // The file's own layout: every element that holds others keeps its start
    // and end lines even when it is empty, and the group's four values close
    // after a blank, where each bet's line closes right after its last value.
    constexpr auto BLANCO = CierreVacioXML::ConBlanco;
    const QString VALOR = QStringLiteral("valor");
    EscritorXML w(momento);
    w.AbrirLista(QStringLiteral("Filtros"));
    w.AbrirLista(QStringLiteral("Filtro"),
                 {{QStringLiteral("nombre"), QStringLiteral("GRUPOSDEAPUESTAS")}, {QStringLiteral("activado"), activado ? QStringLiteral("1") : QStringLiteral("0")}});
    // A blank name leaves the Filtro element empty, which the reader takes as no group.
    if (!grupo.Nombre.trimmed().isEmpty()) {
        w.AbrirLista(QStringLiteral("grupo"), {{QStringLiteral("numero"), QString::number(numeroGrupo)}});
        w.Vacio(QStringLiteral("nombreFicheroGRUPOSdeAPUESTAS"), {{VALOR, grupo.Nombre}}, BLANCO);
        w.Vacio(QStringLiteral("numeroColumnasTotalesGRUPOSdeAPUESTAS"), {{VALOR, QString::number(grupo.Apuestas.size())}}, BLANCO);
        w.Vacio(QStringLiteral("aciertosMinimoGRUPOSdeAPUESTAS"), {{VALOR, QString::number(grupo.Minimo)}}, BLANCO);
        w.Vacio(QStringLiteral("aciertosMaximoGRUPOSdeAPUESTAS"), {{VALOR, QString::number(grupo.Maximo)}}, BLANCO);
        w.AbrirLista(QStringLiteral("apuestas"));
        for (std::size_t i = 0; i < grupo.Apuestas.size(); ++i) {
            const auto& a = grupo.Apuestas[i];
            QString valor;
            for (uint8_t n : a)
                valor += Doble(n);
            // A bet with no stored range is written as 0-6, the reader's default.
            const auto ab = i < grupo.Aciertos.size() ? grupo.Aciertos[i] : std::pair<uint8_t, uint8_t>{0, 6};
            w.Vacio(QStringLiteral("apuesta"), {{QStringLiteral("n"), QString::number(i + 1)},
                                                {QStringLiteral("valor"), valor},
                                                {QStringLiteral("aciertos"), QString::number(ab.first) + QLatin1Char('-') + QString::number(ab.second)}});
        }
        // Closes apuestas and then grupo, the two lists opened in this branch, so both paths reach
        // Terminar with the same lists open.
        w.Cerrar();
        w.Cerrar();
    }
    return w.Terminar();
}

LecturaGrupoApuestasXML LeerGrupoApuestasXML(const QByteArray& bytes)
{
    LecturaGrupoApuestasXML r;
    const LecturaXML doc = LeerTextoXML(bytes);
    // A document that does not parse is ErrorAnalisis with the parser's own message.
    if (!doc.Correcta()) {
        r.tipo = LecturaGrupoApuestasXML::Tipo::ErrorAnalisis;
        r.Detalle = doc.Error;
        return r;
    }
    try {
        bool leido = false;
        // leido keeps later FILTROS nodes from reading a second group once one is built.
        RecorrerNodosXML(*doc.Raiz, [&](const ElementoXML& e, const QString& nombre) {
            if (leido || nombre != QLatin1String("FILTROS"))
                return;
            // Filtro elements are tried in order, matching the name in any case; one whose first
            // child is not grupo is passed over, so a later one can still supply the group.
            for (const ElementoXML& filtro : e.Hijos) {
                const auto nombreFiltro = filtro.Atributo(u"nombre");
                if (!nombreFiltro || nombreFiltro->toUpper() != QLatin1String("GRUPOSDEAPUESTAS"))
                    continue;
                // Our writer leaves the group out when it has no name: an
                // empty group, as a file without the filter reads.
                if (filtro.Hijos.empty() || filtro.Hijos.front().NombreMayusculas() != QLatin1String("GRUPO"))
                    continue;
                r.Grupo = LeerGrupo(filtro.Hijos.front());
                leido = true;
                return;
            }
        });
    } catch (const FalloLectura& f) {
        // Resetting r drops anything set before the throw, so this Error result carries an empty
        // group.
        r = {};
        r.tipo = LecturaGrupoApuestasXML::Tipo::Error;
        r.Detalle = f.detalle;
    }
    return r;
}

LecturaGrupoApuestasXML LeerFicheroGrupoApuestasXML(const QString& ruta)
{
    QFile f(ruta);
    // A file that will not open is Error with the system's reason, not ErrorAnalisis.
    if (!f.open(QIODevice::ReadOnly)) {
        LecturaGrupoApuestasXML r;
        r.tipo = LecturaGrupoApuestasXML::Tipo::Error;
        r.Detalle = RazonDeFichero(f);
        return r;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (f.size() > TAMANO_MAXIMO_XML) {
        LecturaGrupoApuestasXML r;
        r.tipo = LecturaGrupoApuestasXML::Tipo::ErrorAnalisis;
        r.Detalle = QStringLiteral("fichero demasiado grande");
        return r;
    }
    return LeerGrupoApuestasXML(f.readAll());
}

} // namespace zephalin
