// The ASD(json) bet file: what the export writes reads back as the same bets
// and extras, every document that is not such a file is refused with a
// message and nothing changed, and damaged or hostile copies are answered at
// once.
#include "io/FicheroASD.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ApoyoPruebas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>

using namespace zephalin;

namespace {

// Everything one import hands back: its result and the three outputs it may fill. Holding them
// together lets a refusal be checked for leaving them alone and lets two readers' answers be
// compared field by field.
struct Lectura {
    ResultadoImportacion r;
    MatrizApuestas apuestas;
    // Counts indexed by number, so a correct answer has V + 1 entries with index 0 at zero.
    std::vector<int32_t> contador;
    // Extras indexed by bet from 1, so a loaded answer has M + 1 entries and index 0 is never
    // checked.
    std::vector<uint8_t> extras;
};

// Outputs start as a recognisable earlier import so a refusal that touched
// them shows; `leer` reads into them.
Lectura LeerSobre(int K, const std::function<ResultadoImportacion(Lectura&)>& leer)
{
    // A 2-by-K matrix with 77 at (1,1), three 55s and four 8s are the marker values SinTocar looks
    // for afterwards.
    Lectura l;
    l.apuestas = MatrizApuestas(2, K);
    l.apuestas(1, 1) = 77;
    l.contador.assign(3, 55);
    l.extras.assign(4, 8);
    l.r = leer(l);
    return l;
}

Lectura Leer(const QByteArray& bytes, int K, int V, int cargarReintegros)
{
    // The extras vector is always passed, so whether extras are loaded depends only on
    // cargarReintegros.
    return LeerSobre(K, [&](Lectura& l) {
        return ImportarBytesASD(bytes, l.apuestas, l.contador, &l.extras, K, V, cargarReintegros);
    });
}

bool SinTocar(const Lectura& l, int K)
{
    // True only when shape and every marker value are exactly as LeerSobre set them, meaning the
    // reader wrote nothing.
    return l.apuestas.Filas() == 2 && l.apuestas.Columnas() == K && l.apuestas(1, 1) == 77
           && l.contador == std::vector<int32_t>(3, 55) && l.extras == std::vector<uint8_t>(4, 8);
}

// What a correct answer must hold: every bet ascending in 1..V, the counts
// of each number, the extras 0..9.
void ComprobarEntregado(const Lectura& l, int K, int V, bool conExtras)
{
    // Every check after this one assumes a successful read; ASSERT stops at the first broken rule.
    ASSERT_TRUE(l.r.Correcto());
    const auto M = static_cast<std::size_t>(l.r.apuestas);
    ASSERT_GE(M, 1u);
    // A correct answer has between one bet and MAX_APUESTAS_ASD bets.
    ASSERT_LE(M, static_cast<std::size_t>(MAX_APUESTAS_ASD));
    // The matrix must be replaced by one of exactly M rows, not kept at the marker's two rows.
    ASSERT_EQ(l.apuestas.Filas(), M);
    ASSERT_EQ(l.apuestas.Columnas(), K);
    // The counts are rebuilt from the bets here; index 0 stays at zero because every number is
    // asserted to be at least 1.
    std::vector<int32_t> cuenta(static_cast<std::size_t>(V) + 1, 0);
    for (std::size_t b = 1; b <= M; ++b)
        for (int c = 1; c <= K; ++c) {
            const int x = l.apuestas(b, c);
            ASSERT_GE(x, 1);
            ASSERT_LE(x, V);
            // Comparing each number with the one before checks ascending order and also rules out
            // repeats.
            if (c > 1) {
                ASSERT_LT(l.apuestas(b, c - 1), x);
            }
            ++cuenta[static_cast<std::size_t>(x)];
        }
    EXPECT_EQ(l.contador, cuenta);
    if (conExtras) {
        // Each extra must fit 0..9; index 0 is left unchecked.
        ASSERT_EQ(l.extras.size(), M + 1);
        for (std::size_t b = 1; b <= M; ++b) ASSERT_LE(l.extras[b], 9);
    }
}

// Each row draws K distinct numbers from 1..V by shuffling 1..V, keeping the first K and sorting
// them. It needs K <= V, otherwise resize would pad with zeros. The same seed gives the same
// matrix on one standard library.
MatrizApuestas ApuestasAlAzar(std::size_t filas, int K, int V, uint32_t semilla)
{
    std::mt19937 azar(semilla);
    MatrizApuestas m(filas, K);
    for (std::size_t f = 1; f <= filas; ++f) {
        std::vector<int> todos(static_cast<std::size_t>(V));
        for (int i = 0; i < V; ++i) todos[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(todos.begin(), todos.end(), azar);
        todos.resize(static_cast<std::size_t>(K));
        std::sort(todos.begin(), todos.end());
        for (int c = 1; c <= K; ++c) m(f, c) = static_cast<uint8_t>(todos[static_cast<std::size_t>(c - 1)]);
    }
    return m;
}

// Two bets with extras 3 and 9; most cases below are made by replacing text inside this document.
const QByteArray kValido =
    R"({"formato":"ZEPHALIN-ASD","version":1,"K":6,"V":49,"apuestas":[[1,2,3,4,5,6],[10,20,30,40,45,49]],"reintegros":[3,9]})";


// The plain way of reading the format, kept to check the one-pass reader
// against: the whole document parsed by Qt's JSON reader, then each field
// looked up. It knows no limit of size or shape and ignores unknown keys.
ResultadoImportacion Fallo(FalloLectura f, int32_t apuesta, int32_t campos, int K, int V)
{
    // Packs a fault kind, its bet number and a field count, then lets RespuestaLectura turn them
    // into the import result for K and V.
    ResultadoLectura r;
    r.fallo = f;
    r.apuesta = apuesta;
    r.campos = campos;
    return RespuestaLectura(r, K, V);
}

int64_t Entero(const QJsonValue& v)
{
    // Anything that is not a JSON number gives -1, so text, lists and null all fail as "not a
    // whole number".
    if (!v.isDouble()) return -1;
    const double d = v.toDouble();
    // The negated test also catches NaN. Only whole values in 0..1e9 pass: 7.0 gives 7, 1.5 gives
    // -1, and -0 gives 0 because -0.0 >= 0 holds.
    if (!(d >= 0 && d <= 1e9) || std::floor(d) != d) return -1;
    return static_cast<int64_t>(d);
}

ResultadoImportacion LeerDocumentoEntero(const QByteArray& bytes, MatrizApuestas& apuestas,
                                         std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros,
                                         int K, int V, int cargarReintegros)
{
    // Wraps a fixed description into an import error.
    const auto error = [&](const char* descripcion) { return ErrorImportacion(QString::fromUtf8(descripcion)); };
    QJsonParseError analisis{};
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &analisis);
    // object() on a document that is not an object yields an empty object, so the lookup is
    // harmless even before the checks on the next line.
    const QJsonObject raiz = documento.object();
    // Bad JSON, a non-object root and a wrong or missing formato all get the same refusal.
    if (analisis.error != QJsonParseError::NoError || !documento.isObject()
        || raiz.value(QStringLiteral("formato")).toString() != QLatin1StringView(FORMATO_ASD))
        return error("El fichero no es un fichero ASD(json)");
    // The version must be exactly VERSION_ASD; a written 1.0 still passes because Entero accepts
    // whole fractions.
    if (Entero(raiz.value(QStringLiteral("version"))) != VERSION_ASD) return error("Versión del fichero ASD(json) no admitida");
    const int64_t kFichero = Entero(raiz.value(QStringLiteral("K")));
    // A missing, fractional or text K reads as -1 and is reported as invalid, apart from a
    // mismatch.
    if (kFichero < 0) return error("El número de números por apuesta (K) del fichero no es válido");
    // A valid K that differs from the chosen one is refused naming both values, for example "K=5 y
    // ha elegido K=6".
    if (kFichero != K)
        return ErrorImportacion(QStringLiteral("El fichero tiene apuestas de K=") + QString::number(kFichero)
                                + QStringLiteral(" y ha elegido K=") + QString::number(K));
    const int64_t vFichero = Entero(raiz.value(QStringLiteral("V")));
    // V must be at least K and at most 90.
    if (vFichero < K || vFichero > 90) return error("El número mayor (V) del fichero no es válido");
    // Numbers are checked against the smaller of the file's V and the caller's V. A file with V=90
    // read for V=49 accepts up to 49, and a file with V=49 read for V=90 also accepts up to 49.
    const int maximo = static_cast<int>(std::min<int64_t>(vFichero, V));
    const QJsonValue valorApuestas = raiz.value(QStringLiteral("apuestas"));
    if (!valorApuestas.isArray()) return error("El fichero no tiene la lista de apuestas");
    const QJsonArray lista = valorApuestas.toArray();
    // An empty list is refused before the limit check, and the limit check comes before any bet is
    // read.
    if (lista.isEmpty()) return error("El fichero no tiene apuestas");
    if (lista.size() > MAX_APUESTAS_ASD) return error("El fichero tiene más de 999999 apuestas");
    const auto M = static_cast<int32_t>(lista.size());
    const QJsonValue valorExtras = raiz.value(QStringLiteral("reintegros"));
    // The key counts as present even when its value is null or not a list; such a value is refused
    // on the next check.
    const bool hayExtras = !valorExtras.isUndefined();
    // toArray on a non-array gives an empty array, which the size check then rejects along with
    // the non-array case.
    const QJsonArray extras = valorExtras.toArray();
    if (hayExtras && (!valorExtras.isArray() || extras.size() != lista.size()))
        return error("La lista de reintegros no tiene un reintegro por apuesta");
    // Extras are kept only when asked with 1 and a vector is given; otherwise they are still
    // validated but discarded.
    const bool conReintegros = cargarReintegros == 1 && reintegros != nullptr;
    // Asking for extras from a file without them is reported against bet 1.
    if (conReintegros && !hayExtras) return Fallo(FalloLectura::SinReintegros, 1, 0, K, V);
    // The bets, counts and extras are built in locals, and the caller's outputs are assigned only
    // after every bet passes, so any refusal leaves them untouched.
    MatrizApuestas leidas(static_cast<std::size_t>(M), K);
    std::vector<int32_t> contador(static_cast<std::size_t>(V) + 1, 0);
    std::vector<uint8_t> leidosExtras;
    if (conReintegros) leidosExtras.assign(static_cast<std::size_t>(M) + 1, 0);
    for (int32_t b = 1; b <= M; ++b) {
        const QJsonValue valor = lista.at(b - 1);
        // A bet that is not a list is reported as "not a number" for that bet.
        if (!valor.isArray()) return Fallo(FalloLectura::NoEsNumero, b, 0, K, V);
        const QJsonArray apuesta = valor.toArray();
        // A wrong length reports the count found, for example 5 for a bet of five numbers.
        if (apuesta.size() != K) return Fallo(FalloLectura::MenosCampos, b, static_cast<int32_t>(apuesta.size()), K, V);
        int64_t anterior = 0;
        for (int c = 1; c <= K; ++c) {
            const QJsonValue campo = apuesta.at(c - 1);
            if (!campo.isDouble()) return Fallo(FalloLectura::NoEsNumero, b, 0, K, V);
            const int64_t x = Entero(campo);
            // Zero, numbers above maximo and fractions (Entero gives -1) are all out of range. The
            // message uses maximo as the top, so it reads 1-49 for the default document.
            if (x < 1 || x > maximo) return Fallo(FalloLectura::FueraIntervalo, b, 0, K, maximo);
            // Because anterior starts at 0, the first number is checked only for range; later ones
            // must beat their predecessor, which catches both reversed and repeated numbers.
            if (x <= anterior) return Fallo(FalloLectura::NoAscendente, b, 0, K, V);
            anterior = x;
            leidas(static_cast<std::size_t>(b), c) = static_cast<uint8_t>(x);
            ++contador[static_cast<std::size_t>(x)];
        }
        // Extras are checked even when they are not loaded, so a bad extra refuses the file with
        // cargarReintegros 0 too.
        if (hayExtras) {
            const int64_t e = Entero(extras.at(b - 1));
            if (e < 0 || e > 9) return Fallo(FalloLectura::ReintegroFuera, b, 0, K, V);
            if (conReintegros) leidosExtras[static_cast<std::size_t>(b)] = static_cast<uint8_t>(e);
        }
    }
    // The outputs are replaced only here, after the whole document passed.
    apuestas = std::move(leidas);
    contadorNumeros = std::move(contador);
    if (conReintegros) *reintegros = std::move(leidosExtras);
    // Success carries the number of bets read and an empty message.
    return {ResultadoImportacion::Tipo::Correcto, M, {}};
}

Lectura LeerComoDocumento(const QByteArray& bytes, int K, int V, int cargarReintegros)
{
    // Same marker setup as Leer, but read through the whole-document reader so the two answers can
    // be compared.
    return LeerSobre(K, [&](Lectura& l) {
        return LeerDocumentoEntero(bytes, l.apuestas, l.contador, &l.extras, K, V, cargarReintegros);
    });
}

// Whether the bytes are a JSON object with a key the format does not have.
bool ClaveAjena(const QByteArray& bytes)
{
    // The only keys the format defines; any other is foreign.
    static const std::set<QString> conocidas = {QStringLiteral("formato"), QStringLiteral("version"), QStringLiteral("K"),
                                                QStringLiteral("V"), QStringLiteral("apuestas"), QStringLiteral("reintegros")};
    // Bytes that are not a JSON object give an empty object, so this returns false for them.
    const QJsonObject raiz = QJsonDocument::fromJson(bytes).object();
    const QStringList claves = raiz.keys();
    return std::any_of(claves.begin(), claves.end(), [](const QString& c) { return !conocidas.count(c); });
}

// The key a refusal names as not of the format, or a null text.
QString ClaveNombrada(const QString& mensaje)
{
    // Takes the text between the opening marker and the last closing marker, or a null QString
    // when either marker is missing or out of order.
    const QString antes = QStringLiteral(": tiene la clave '"), despues = QStringLiteral("', que no es del formato");
    const qsizetype i = mensaje.indexOf(antes), j = mensaje.lastIndexOf(despues);
    if (i < 0 || j < i) return {};
    return mensaje.mid(i + antes.size(), j - i - antes.size());
}

void ComprobarIgual(const Lectura& a, const Lectura& b)
{
    // The message text is compared too, so both readers must word every refusal identically.
    EXPECT_EQ(a.r.tipo, b.r.tipo);
    EXPECT_EQ(a.r.apuestas, b.r.apuestas);
    EXPECT_EQ(a.r.mensaje, b.r.mensaje);
    EXPECT_EQ(a.apuestas, b.apuestas);
    EXPECT_EQ(a.contador, b.contador);
    EXPECT_EQ(a.extras, b.extras);
}

// A JSON writer's compact document of the same bets.
QByteArray DocumentoConQt(const MatrizApuestas& apuestas, int32_t filas, int V, const std::vector<uint8_t>* reintegros)
{
    // Builds the same document with Qt's writer. QJsonObject keeps its keys sorted, so the
    // expected order is K, V, apuestas, formato, reintegros, version.
    QJsonArray lista, extras;
    for (std::size_t r = 1; r <= static_cast<std::size_t>(filas); ++r) {
        QJsonArray apuesta;
        for (int c = 1; c <= apuestas.Columnas(); ++c) apuesta.append(static_cast<int>(apuestas(r, c)));
        lista.append(apuesta);
        // Rows beyond the given extras are written as 0. Index 0 is skipped because rows count
        // from 1.
        if (reintegros) extras.append(r < reintegros->size() ? static_cast<int>((*reintegros)[r]) : 0);
    }
    QJsonObject raiz{{QStringLiteral("formato"), QString::fromLatin1(FORMATO_ASD)},
                     {QStringLiteral("version"), VERSION_ASD},
                     {QStringLiteral("K"), apuestas.Columnas()},
                     {QStringLiteral("V"), V},
                     {QStringLiteral("apuestas"), lista}};
    if (reintegros) raiz.insert(QStringLiteral("reintegros"), extras);
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

// Writes `partes` pieces made by `trozo` to a file of exactly `bytes` bytes:
// `cabeza`, then the pieces, blanks, and `cola`.
void EscribirGrande(const QString& ruta, const QByteArray& cabeza, const QByteArray& trozo, const QByteArray& cola,
                    qint64 bytes)
{
    // The file ends up exactly `bytes` long. This needs `bytes` to be at least the sizes of head
    // and tail together.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(cabeza), cabeza.size());
    const qint64 cuerpo = bytes - cabeza.size() - cola.size();
    // About 1 MiB of whole pieces per write: with the two-byte piece "1," it holds 524288 copies.
    const QByteArray mega = trozo.repeated((1 << 20) / trozo.size());
    qint64 escritos = 0;
    while (escritos + mega.size() <= cuerpo) escritos += f.write(mega);
    const QByteArray resto = trozo.repeated(static_cast<qsizetype>((cuerpo - escritos) / trozo.size()));
    escritos += f.write(resto);
    escritos += f.write(QByteArray(cuerpo - escritos, ' '));
    ASSERT_EQ(escritos, cuerpo);
    ASSERT_EQ(f.write(cola), cola.size());
}

} // namespace

TEST(FicheroASD, WrittenBetsAndExtrasReadBackUnchanged)
{
    // A fixed seed keeps the 150 bets the same on each run; extras follow the bet number mod 10,
    // with index 0 left at 0.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("apuestas.json"));
    const MatrizApuestas apuestas = ApuestasAlAzar(150, 6, 49, 7);
    std::vector<uint8_t> extras(151);
    for (std::size_t b = 1; b <= 150; ++b) extras[b] = static_cast<uint8_t>(b % 10);
    ASSERT_TRUE(EscribirFicheroASD(ruta, apuestas, 150, 49, &extras).correcto);

    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    std::vector<uint8_t> leidosExtras;
    // cargarReintegros 1 asks for the extras back.
    const auto r = ImportarFicheroASD(ruta, leidas, contador, &leidosExtras, 6, 49, 1);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.apuestas, 150);
    EXPECT_EQ(leidas, apuestas);
    EXPECT_EQ(leidosExtras, extras);
    // The counts cover 0..49, one entry per possible number plus index 0.
    EXPECT_EQ(contador.size(), 50u);

    // Saved without extras: reading it without extras works, asking for them is refused.
    ASSERT_TRUE(EscribirFicheroASD(ruta, apuestas, 150, 49, nullptr).correcto);
    // Without extras the same file reads when none are asked for, and is refused when they are.
    EXPECT_TRUE(ImportarFicheroASD(ruta, leidas, contador, nullptr, 6, 49, 0).Correcto());
    EXPECT_FALSE(ImportarFicheroASD(ruta, leidas, contador, &leidosExtras, 6, 49, 1).Correcto());
}

TEST(FicheroASD, TheDocumentNamesItsFormatAndGame)
{
    MatrizApuestas m(1, 6);
    // One bet of 7, 14, ..., 42.
    for (int c = 1; c <= 6; ++c) m(1, c) = static_cast<uint8_t>(c * 7);
    const std::vector<uint8_t> extras{0, 4};
    // Keys come out in sorted order, and only extras from index 1 on are written, so the list
    // holds just 4.
    EXPECT_EQ(DocumentoASD(m, 1, 49, &extras),
              QByteArray(R"({"K":6,"V":49,"apuestas":[[7,14,21,28,35,42]],"formato":"ZEPHALIN-ASD","reintegros":[4],"version":1})"));
}

TEST(FicheroASD, AnythingElseIsRefusedAndChangesNothing)
{
    struct Caso {
        const char* que;
        QByteArray bytes;
        int cargar;
        const char* dice; // part of the message
    };
    // QByteArray::replace changes every occurrence, so a pattern must be unique in kValido to
    // alter a single place.
    const auto con = [](const char* de, const char* a) { return QByteArray(kValido).replace(de, a); };
    // Each case names the refusal it expects by a piece of its message. cargar is 1 where the case
    // needs extras to be loaded.
    const Caso casos[] = {
        {"empty file", "", 0, "no es un fichero ASD"},
        {"text bet file", "01 02 03 04 05 06\r\n", 0, "no es un fichero ASD"},
        {"an array", "[[1,2,3,4,5,6]]", 0, "no es un fichero ASD"},
        {"other format", con("ZEPHALIN-ASD", "OTRO"), 0, "no es un fichero ASD"},
        {"cut short", kValido.left(60), 0, "no es un fichero ASD"},
        {"newer version", con(R"("version":1)", R"("version":2)"), 0, "Versión"},
        {"wrong K", con(R"("K":6)", R"("K":5)"), 0, "K=5"},
        {"K as text", con(R"("K":6)", R"("K":"6")"), 0, "(K)"},
        {"bad V", con(R"("V":49)", R"("V":91)"), 0, "(V)"},
        {"no bets", con("[[1,2,3,4,5,6],[10,20,30,40,45,49]]", "[]"), 0, "no tiene apuestas"},
        {"bets not a list", con("[[1,2,3,4,5,6],[10,20,30,40,45,49]]", "7"), 0, "lista de apuestas"},
        {"number above V", con("45,49]", "45,50]"), 0, "intervalo 1-49 (Apuesta 2)"},
        {"number zero", con("[1,2,", "[0,2,"), 0, "intervalo 1-49 (Apuesta 1)"},
        {"fraction", con("[1,2,", "[1.5,2,"), 0, "intervalo"},
        {"not ascending", con("[1,2,3", "[2,1,3"), 0, "ascendente (Apuesta 1)"},
        {"repeated", con("[1,2,3", "[2,2,3"), 0, "ascendente (Apuesta 1)"},
        {"five numbers", con("[1,2,3,4,5,6]", "[1,2,3,4,5]"), 0, "5 números (Apuesta 1)"},
        {"text number", con("[1,2,", R"(["1",2,)"), 0, "no es un número (Apuesta 1)"},
        {"bet not a list", con("[1,2,3,4,5,6]", "123456"), 0, "no es un número (Apuesta 1)"},
        {"extra 10", con("[3,9]", "[3,10]"), 0, "0-9 (Apuesta 2)"},
        {"extra negative", con("[3,9]", "[-1,9]"), 1, "0-9 (Apuesta 1)"},
        {"extras short", con("[3,9]", "[3]"), 1, "un reintegro por apuesta"},
        {"extras asked, none", con(R"(,"reintegros":[3,9])", ""), 1, "Cargar Reintegros"},
        {"a key of no ASD file", con(R"("version":1)", R"("version":1,"nota":"")"), 0,
         "El fichero no es un fichero ASD(json): tiene la clave 'nota', que no es del formato)"},
        {"a long key of odd characters", con(R"("version":1)", R"("version":1,"una\nclave muy larga de otro":0)"), 0,
         "tiene la clave 'una?clave muy la…', que no es del formato"},
        {"a list 70 levels deep in a bet",
         con("[1,2,", QByteArray("[" + QByteArray(70, '[') + QByteArray(70, ']') + ",2,").constData()), 0,
         "no es un fichero ASD(json): tiene listas u objetos anidados a más de 64 niveles"},
        {"a number of 2,000 digits", con(R"("V":49)", QByteArray(R"("V":)" + QByteArray(2000, '4')).constData()), 0,
         "no es un fichero ASD(json): tiene un número de más de 1000 caracteres"},
    };
    // Every refusal must start with the common prefix, report zero bets and leave all outputs at
    // their markers.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const Lectura l = Leer(c.bytes, 6, 49, c.cargar);
        EXPECT_EQ(l.r.tipo, ResultadoImportacion::Tipo::Error);
        EXPECT_EQ(l.r.apuestas, 0);
        EXPECT_TRUE(l.r.mensaje.startsWith(QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (")))
            << l.r.mensaje.toStdString();
        EXPECT_TRUE(l.r.mensaje.contains(QString::fromUtf8(c.dice))) << l.r.mensaje.toStdString();
        EXPECT_TRUE(SinTocar(l, 6));
    }
    // The valid document itself is taken, with and without its extras.
    ComprobarEntregado(Leer(kValido, 6, 49, 1), 6, 49, true);
    // Index 0 of the extras is not part of the file and comes back as 0.
    EXPECT_EQ(Leer(kValido, 6, 49, 1).extras, (std::vector<uint8_t>{0, 3, 9}));
    ComprobarEntregado(Leer(kValido, 6, 49, 0), 6, 49, false);
}

TEST(FicheroASD, MoreThan999999BetsOrAnOversizedFileIsRefused)
{
    // MAX_APUESTAS_ASD + 1 two-number bets: one over the bet limit.
    QByteArray muchas = R"({"formato":"ZEPHALIN-ASD","version":1,"K":2,"V":49,"apuestas":[)";
    for (int i = 0; i < MAX_APUESTAS_ASD + 1; ++i) muchas += i ? ",[1,2]" : "[1,2]";
    muchas += "]}";
    Lectura l = Leer(muchas, 2, 49, 0);
    EXPECT_TRUE(l.r.mensaje.contains(QStringLiteral("más de 999999 apuestas"))) << l.r.mensaje.toStdString();
    EXPECT_TRUE(SinTocar(l, 2));

    // Padding alone makes the document longer than MAX_BYTES_ASD, so it is refused for its size
    // with nothing changed.
    const QByteArray enorme = kValido + QByteArray(MAX_BYTES_ASD, ' ');
    l = Leer(enorme, 6, 49, 0);
    EXPECT_TRUE(l.r.mensaje.contains(QStringLiteral("demasiado grande"))) << l.r.mensaje.toStdString();
    EXPECT_TRUE(SinTocar(l, 6));
}

TEST(FicheroASD, DamagedCopiesGiveAResultOrAMessage)
{
    std::vector<uint8_t> extras(31);
    for (std::size_t b = 1; b <= 30; ++b) extras[b] = static_cast<uint8_t>(b % 10);
    // Three shapes of a good file: with extras, without extras, and Qt's indented layout of
    // kValido.
    const std::string originales[] = {
        DocumentoASD(ApuestasAlAzar(30, 6, 49, 3), 30, 49, &extras).toStdString(),
        DocumentoASD(ApuestasAlAzar(30, 6, 49, 4), 30, 49, nullptr).toStdString(),
        QJsonDocument::fromJson(kValido).toJson(QJsonDocument::Indented).toStdString(),
    };
    for (uint32_t semilla = 1; semilla <= 2000; ++semilla) {
        SCOPED_TRACE(semilla);
        // The seed chooses both the original (seed mod 3) and the damage done to it.
        const std::string copia = pruebas::DanarCopia(originales[semilla % 3], semilla);
        const QByteArray bytes = QByteArray::fromStdString(copia);
        // Each copy is read both without and with extras.
        for (int cargar : {0, 1}) {
            const Lectura l = Leer(bytes, 6, 49, cargar);
            // A damaged copy may still be a valid file; then it must meet every rule of a correct
            // answer. Otherwise it is a non-empty refusal with zero bets and nothing changed.
            if (l.r.Correcto()) {
                ComprobarEntregado(l, 6, 49, cargar == 1);
            } else {
                EXPECT_FALSE(l.r.mensaje.isEmpty());
                EXPECT_EQ(l.r.apuestas, 0);
                EXPECT_TRUE(SinTocar(l, 6));
            }
        }
    }
}

TEST(FicheroASD, HostileCopiesGetACleanResultOrARefusalThatChangesNothing)
{
    // How soon each copy is answered: bench/LectoresHostiles_bench.cpp.
    for (const auto& copia : pruebas::CopiasHostiles(kValido.toStdString())) {
        SCOPED_TRACE(copia.nombre);
        // Extras are asked for, so the extras rules are checked on every accepted copy.
        const Lectura l = Leer(QByteArray::fromStdString(copia.bytes), 6, 49, 1);
        if (l.r.Correcto()) {
            ComprobarEntregado(l, 6, 49, true);
        } else {
            EXPECT_FALSE(l.r.mensaje.isEmpty());
            EXPECT_TRUE(SinTocar(l, 6));
        }
    }
}

TEST(FicheroASD, WhatAJsonReaderTakesReadsAsBefore)
{
    // Each document is read as the whole-document reader reads it: JSON's
    // liberties (blanks, a byte-order mark, escapes, a key given twice, any
    // way of writing a number) and every refusal with its message.
    const auto con = [](const char* de, const char* a) { return QByteArray(kValido).replace(de, a); };
    const QByteArray casos[] = {
        kValido,
        "\xEF\xBB\xBF" + kValido,
        " \t\r\n" + con(",", " ,\r\n ").replace(":", " : ") + "\n ",
        con(R"("apuestas")", R"("\u0061puestas")"),
        con(R"("ZEPHALIN-ASD")", R"("ZEPHALIN\u002DASD")"),
        con(R"("ZEPHALIN-ASD")", R"("ZEPHALIN\-ASD")"),
        con(R"("K":6)", R"("K":5,"K":6)"),
        con(R"("K":6)", R"("K":6,"K":5)"),
        con(R"("apuestas":)", R"("apuestas":[[1]],"apuestas":)"),
        con(R"("reintegros":[3,9])", R"("reintegros":[3],"reintegros":[3,9])"),
        con("[1,2,3,", "[1.0,2e0,0.3E1,"),
        con("[1,2,3,", "[1.,.2e1,3,"),
        con("[1,2,3,", "[-1,2,3,"),
        con("[1,2,3,", "[-0,2,3,"),
        con("[1,2,3,", "[01,2,3,"),
        con("[1,2,3,", "[1e400,2,3,"),
        con("[1,2,3,", "[1e-400,2,3,"),
        con("[1,2,3,", "[1e,2,3,"),
        con("[1,2,3,", "[+1,2,3,"),
        con("[1,2,3,", "[true,2,3,"),
        con("[1,2,3,", "[null,2,3,"),
        con("[1,2,3,", "[nul,2,3,"),
        con("[1,2,3,", R"([{"a":[1]},2,3,)"),
        con("[1,2,3,", R"(["\u00e9",2,3,)"),
        con("[1,2,3,", "[\"\xC3\xA9\",2,3,"),
        con("[1,2,3,", "[\"\xC3\",2,3,"),
        con("[1,2,3,", "[\"\xED\xA0\x80\",2,3,"),
        con("[1,2,3,", "[\"\\\xC3\xA9\",2,3,"),
        con("[1,2,3,", "[\"a\\u12\",2,3,"),
        con("[1,2,3,", "[[[[[[1]]]]],2,3,"),
        con("[1,2,3,", "[1,2,3,,"),
        con("[3,9]", "[3,9,]"),
        con("[3,9]", "[3.5,9]"),
        con("[3,9]", "null"),
        con(R"("version":1)", R"("version":1.0)"),
        con(R"("V":49)", R"("V":4.9e1)"),
        con(R"("V":49)", R"("V":"49")"),
        con(R"("V":49)", R"("V":[49])"),
        con(R"("formato":"ZEPHALIN-ASD")", R"("formato":["ZEPHALIN-ASD"])"),
        kValido + "x",
        kValido + QByteArray(1, '\0'),
        "[" + kValido + "]",
        "{}",
    };
    // Each case is read by both readers with and without extras, and result, message and all
    // outputs must match.
    for (const QByteArray& c : casos)
        for (int cargar : {0, 1}) {
            SCOPED_TRACE(c.toStdString() + " / " + std::to_string(cargar));
            ComprobarIgual(Leer(c, 6, 49, cargar), LeerComoDocumento(c, 6, 49, cargar));
        }
}

TEST(FicheroASD, DamagedCopiesGetTheWholeDocumentReadersAnswer)
{
    std::vector<uint8_t> extras(41);
    for (std::size_t b = 1; b <= 40; ++b) extras[b] = static_cast<uint8_t>(b % 10);
    struct Original { std::string bytes; int K; int V; };
    // A second shape with K=12, V=90 and no extras tests the largest numbers and longest bets.
    const Original originales[] = {
        {DocumentoASD(ApuestasAlAzar(30, 6, 49, 5), 30, 49, &extras).toStdString(), 6, 49},
        {DocumentoASD(ApuestasAlAzar(40, 12, 90, 6), 40, 90, nullptr).toStdString(), 12, 90},
        {QJsonDocument::fromJson(kValido).toJson(QJsonDocument::Indented).toStdString(), 6, 49},
    };
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        SCOPED_TRACE(semilla);
        // The seed chooses the original (seed mod 3) and its damage.
        const Original& o = originales[semilla % 3];
        const QByteArray bytes = QByteArray::fromStdString(pruebas::DanarCopia(o.bytes, semilla));
        for (int cargar : {0, 1}) {
            const Lectura l = Leer(bytes, o.K, o.V, cargar);
            // A key the format does not have is the one new refusal; the
            // reader meets it before any later damage and names it.
            const QString nombrada = ClaveNombrada(l.r.mensaje);
            // The whole-document reader ignores foreign keys, so for these copies the answers are
            // not compared. The refusal must name a key, and a key named or present forces this
            // branch.
            if (ClaveAjena(bytes) || !nombrada.isNull()) {
                EXPECT_TRUE(l.r.mensaje.contains(QStringLiteral("no es un fichero ASD(json): tiene la clave '")))
                    << l.r.mensaje.toStdString();
                // A name shortened with '…' or with characters shown as '?' need not appear in the
                // bytes, so only intact names are looked for.
                if (!nombrada.contains(u'?') && !nombrada.contains(u'…')) {
                    EXPECT_TRUE(bytes.contains(QByteArray("\"" + nombrada.toUtf8() + "\""))) << nombrada.toStdString();
                }
                EXPECT_TRUE(SinTocar(l, o.K));
                continue;
            }
            ComprobarIgual(l, LeerComoDocumento(bytes, o.K, o.V, cargar));
        }
    }
    // Most blind damage breaks the JSON; these copies keep it and change
    // what it says: numbers of the document replaced by other values.
    const char* otros[] = {"0", "91", "50", "1.5", "-3", "1e1", "7.0", "\"7\"", "[7]", "[]", "null", "{}", "{\"a\":1}",
                           "7,8", "1e400", "true", "12345678901", "-0", "4.9e1", "[[]]"};
    std::mt19937 azar(17);
    const std::string& base = originales[0].bytes;
    // Collects each run of digits in the first original with its start and length.
    std::vector<std::pair<std::size_t, std::size_t>> numeros; // where each number starts, and its length
    for (std::size_t i = 0; i < base.size();) {
        if (std::isdigit(static_cast<unsigned char>(base[i]))) {
            std::size_t j = i;
            while (j < base.size() && std::isdigit(static_cast<unsigned char>(base[j]))) ++j;
            numeros.emplace_back(i, j - i);
            i = j;
        } else {
            ++i;
        }
    }
    for (int copia = 0; copia < 3000; ++copia) {
        SCOPED_TRACE(copia);
        std::vector<std::pair<std::size_t, std::string>> cambios;
        // One to three runs are picked per copy, each replaced by a random value.
        for (int c = 0, n = 1 + static_cast<int>(azar() % 3); c < n; ++c)
            cambios.emplace_back(azar() % numeros.size(), otros[azar() % std::size(otros)]);
        // Replacing from the last start backwards keeps the earlier starts valid after lengths
        // change.
        std::sort(cambios.begin(), cambios.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::string texto = base;
        for (const auto& [cual, por] : cambios) texto.replace(numeros[cual].first, numeros[cual].second, por);
        const QByteArray bytes = QByteArray::fromStdString(texto);
        for (int cargar : {0, 1}) ComprobarIgual(Leer(bytes, 6, 49, cargar), LeerComoDocumento(bytes, 6, 49, cargar));
    }
}

TEST(FicheroASD, TheWriterWritesWhatAJsonWriterWrites)
{
    std::mt19937 azar(11);
    for (int caso = 0; caso < 200; ++caso) {
        // K ranges over 2..12 and V over K..90, and a row count of 0 is possible.
        const int K = 2 + static_cast<int>(azar() % 11);
        const int V = K + static_cast<int>(azar() % static_cast<uint32_t>(91 - K));
        const auto filas = static_cast<int32_t>(azar() % 20);
        const MatrizApuestas m = ApuestasAlAzar(static_cast<std::size_t>(filas), K, V, static_cast<uint32_t>(caso));
        // The extras list is 0..24 long, so it may be shorter than the bets, which Qt's version
        // fills with 0.
        std::vector<uint8_t> extras(static_cast<std::size_t>(azar() % 25));
        for (auto& e : extras) e = static_cast<uint8_t>(azar() % 10);
        const bool conExtras = caso % 2 == 0;
        EXPECT_EQ(DocumentoASD(m, filas, V, conExtras ? &extras : nullptr),
                  DocumentoConQt(m, filas, V, conExtras ? &extras : nullptr))
            << caso;
    }
}

TEST(FicheroASD, TheLargestExportReadsBack)
{
    // 999,999 bets of twelve numbers with their extras: the most the export
    // writes.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("mayor.json"));
    const auto n = static_cast<std::size_t>(MAX_APUESTAS_ASD);
    // Steps of 1 to 7 from 0 keep each bet strictly ascending and at most 84, within V=90.
    MatrizApuestas apuestas(n, 12);
    std::vector<uint8_t> extras(n + 1);
    std::mt19937 azar(3);
    for (std::size_t f = 1; f <= n; ++f) {
        int x = 0;
        for (int c = 1; c <= 12; ++c) {
            x += 1 + static_cast<int>(azar() % 7);
            apuestas(f, c) = static_cast<uint8_t>(x);
        }
        extras[f] = static_cast<uint8_t>(azar() % 10);
    }
    ASSERT_TRUE(EscribirFicheroASD(ruta, apuestas, MAX_APUESTAS_ASD, 90, &extras).correcto);
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    std::vector<uint8_t> leidosExtras;
    const auto r = ImportarFicheroASD(ruta, leidas, contador, &leidosExtras, 12, 90, 1);
    ASSERT_TRUE(r.Correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.apuestas, MAX_APUESTAS_ASD);
    // EXPECT_TRUE avoids printing both huge matrices if the check fails.
    EXPECT_TRUE(leidas == apuestas);
    EXPECT_TRUE(leidosExtras == extras);
    int64_t numeros = 0;
    for (const int32_t c : contador) numeros += c;
    // The counts must sum to twelve numbers for each of the 999,999 bets.
    EXPECT_EQ(numeros, 12 * static_cast<int64_t>(n));
}

TEST(FicheroASD, AFileJustUnderTheSizeLimitIsRefusedInOneReadHoldingNoCopy)
{
    // 127 MB documents that are not ours: each is refused after one read of
    // its bytes, with its reason, holding no copy of it.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("enorme.json"));
    // 127 MiB.
    const qint64 tamano = 127LL << 20;
    struct Caso {
        const char* que;
        QByteArray cabeza, trozo, cola;
        const char* dice;
    };
    // Each document is a JSON object with the right format and version, but fails on its body: one
    // far too long bet, too many empty bets, or a repeated foreign key.
    const Caso casos[] = {
        {"one bet of 66 million numbers", R"({"K":6,"V":49,"apuestas":[[)", "1,",
         R"(1]],"formato":"ZEPHALIN-ASD","version":1})", "y hay apuestas con 66584"},
        {"44 million empty bets", R"({"K":6,"V":49,"apuestas":[)", "[],",
         R"([]],"formato":"ZEPHALIN-ASD","version":1})", "más de 999999 apuestas"},
        {"keys of no ASD file", R"({"K":6,"V":49,"apuestas":[[1,2,3,4,5,6]],"formato":"ZEPHALIN-ASD","version":1)",
         R"(,"clave":0)", "}", "no es un fichero ASD(json): tiene la clave 'clave'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EscribirGrande(ruta, c.cabeza, c.trozo, c.cola, tamano);
        // Marker values that must survive each refusal.
        MatrizApuestas m(2, 6);
        m(1, 1) = 77;
        std::vector<int32_t> contador(3, 55);
        ResultadoImportacion r;
        const pruebas::Coste coste =
            pruebas::MedirCoste([&] { r = ImportarFicheroASD(ruta, m, contador, nullptr, 6, 49, 0); });
        QFile::remove(ruta);
        // One read of the bytes at most (how long it takes: bench/LectoresHostiles_bench.cpp).
        EXPECT_LT(coste.bytesLeidos, tamano + (1 << 20));
        // The peak stays below 100 MiB, less than the 127 MiB file, so no full copy of it was
        // held.
        EXPECT_LT(coste.picoKB, 100L * 1024);
        EXPECT_EQ(r.tipo, ResultadoImportacion::Tipo::Error);
        EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(c.dice))) << r.mensaje.toStdString();
        // The refused import left both outputs as they were.
        EXPECT_EQ(m(1, 1), 77);
        EXPECT_EQ(contador, std::vector<int32_t>(3, 55));
    }
}
