// Bet-file writer. Lines are formatted into a byte buffer by hand (two
// digits, no locale, no stream state) and written in blocks through QSaveFile,
// so a failed or abandoned write never leaves a half-written file in place.
#include "basefile/EscritorApuestas.h"

using namespace Qt::StringLiterals;

namespace zephalin {

namespace {

constexpr std::size_t BLOQUE_ESCRITURA = 1 << 16;
constexpr char SEPARADORES_ESTRELLAS[NUMERO_SEPARADORES] = {'*', '+', '-', ','};

void DosCifras(std::string& d, int x)
{
    d.push_back(static_cast<char>('0' + (x / 10) % 10));
    d.push_back(static_cast<char>('0' + x % 10));
}

void Numero(std::string& d, int x)
{
    if (x >= 100) d.push_back(static_cast<char>('0' + (x / 100) % 10));
    if (x >= 10) d.push_back(static_cast<char>('0' + (x / 10) % 10));
    d.push_back(static_cast<char>('0' + x % 10));
}

} // namespace

void AnadirLineaApuesta(std::string& d, const uint8_t* numeros, int K, int reintegro, int formatoNumero,
                        int separacionEstrellas)
{
    if (formatoNumero < 0 || formatoNumero >= NUMERO_FORMATOS) formatoNumero = FORMATO_FIJO;
    if (separacionEstrellas < 0 || separacionEstrellas >= NUMERO_SEPARADORES) separacionEstrellas = 0;
    char entre = 0;
    switch (formatoNumero) {
    case FORMATO_BLANCOS:
    case FORMATO_SIN_CEROS: entre = ' '; break;
    case FORMATO_COMAS: entre = ','; break;
    case FORMATO_GUIONES: entre = '-'; break;
    default: break;
    }
    for (int i = 0; i < K; ++i) {
        if (i > 0 && entre) d.push_back(entre);
        if (formatoNumero == FORMATO_SIN_CEROS) Numero(d, numeros[i]);
        else DosCifras(d, numeros[i]);
    }
    if (reintegro >= 0) {
        const char sep = SEPARADORES_ESTRELLAS[separacionEstrellas];
        if (formatoNumero == FORMATO_FIJO) {
            if (sep == '*' || sep == '+') d.push_back(sep);
            DosCifras(d, reintegro);
        } else {
            d.push_back(entre == ' ' && sep == ',' ? ' ' : sep);
            Numero(d, reintegro);
        }
    }
    d.append("\r\n");
}

EscritorApuestas::EscritorApuestas(int K, int formatoNumero, int separacionEstrellas)
    : K_(K), formato_(formatoNumero), separador_(separacionEstrellas)
{
}

EscritorApuestas::~EscritorApuestas() { Cancelar(); }

bool EscritorApuestas::Abrir(const QString& ruta)
{
    Cancelar();
    error_.clear();
    lineas_ = 0;
    fichero_ = std::make_unique<QSaveFile>(ruta);
    if (!fichero_->open(QIODevice::WriteOnly)) {
        error_ = u"No se puede escribir el fichero "_s + ruta + u" ("_s + fichero_->errorString() + u')';
        fichero_.reset();
        return false;
    }
    pendiente_.clear();
    pendiente_.reserve(BLOQUE_ESCRITURA + 64);
    return true;
}

bool EscritorApuestas::Vaciar()
{
    if (!fichero_) return false;
    if (pendiente_.empty()) return true;
    const auto escrito = fichero_->write(pendiente_.data(), static_cast<qint64>(pendiente_.size()));
    if (escrito != static_cast<qint64>(pendiente_.size())) {
        error_ = u"No se puede escribir el fichero "_s + fichero_->fileName() + u" ("_s + fichero_->errorString()
                 + u')';
        Cancelar();
        return false;
    }
    pendiente_.clear();
    return true;
}

bool EscritorApuestas::Anadir(const uint8_t* numeros, int reintegro)
{
    if (!fichero_) return false;
    AnadirLineaApuesta(pendiente_, numeros, K_, reintegro, formato_, separador_);
    ++lineas_;
    return pendiente_.size() < BLOQUE_ESCRITURA || Vaciar();
}

bool EscritorApuestas::Terminar()
{
    if (!fichero_ || !Vaciar()) return false;
    if (!fichero_->commit()) {
        error_ = u"No se puede escribir el fichero "_s + fichero_->fileName() + u" ("_s + fichero_->errorString()
                 + u')';
        fichero_.reset();
        return false;
    }
    fichero_.reset();
    return true;
}

void EscritorApuestas::Cancelar()
{
    if (fichero_) fichero_->cancelWriting();
    fichero_.reset();
    pendiente_.clear();
}

ResultadoEscritura EscribirFicheroApuestas(const QString& ruta, const MatrizApuestas& apuestas, int32_t filas,
                                           const std::vector<uint8_t>* reintegros, int formatoNumero,
                                           int separacionEstrellas)
{
    EscritorApuestas e(apuestas.Columnas(), formatoNumero, separacionEstrellas);
    const auto n = std::min<std::size_t>(filas < 0 ? 0 : static_cast<std::size_t>(filas), apuestas.Filas());
    bool bien = e.Abrir(ruta);
    for (std::size_t r = 1; bien && r <= n; ++r) {
        const int extra = reintegros && r < reintegros->size() ? (*reintegros)[r] : -1;
        bien = e.Anadir(apuestas.Fila(r).data(), extra);
    }
    if (bien) bien = e.Terminar();
    if (bien) return {true, {}};
    return {false, u"ERROR: "_s + e.Error()};
}

} // namespace zephalin
