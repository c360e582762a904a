#pragma once
// The update check: fetch the maker's small version document, read it with a
// parser that expands no entities, and compare versions numerically.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace zephalin {

struct DocumentoVersion {
    bool valido = false;      // false: the reply is not a readable document
    QString error;            // why it could not be read
    QString version, revision, fechaVersion;
    QString novedades;        // line feeds already turned into CR LF
    bool hayNovedades = false;
};

// Reads the reply body. Only grandchildren of the root count; element names
// are compared in capitals, attribute names exactly; a DTD is refused.
DocumentoVersion LeerDocumentoVersion(const QByteArray& cuerpo);

enum class Veredicto { AlDia, NuevaVersion, NoSePuedeSaber };

// Compares dotted version texts part by part as numbers ("1.10" > "1.9").
// An empty or unreadable announced version cannot be judged.
Veredicto CompararVersiones(const QString& actual, const QString& anunciada);

// The address of the version document: a setting in the program's folder
// ("config_version.txt", first line), so the server can change without a
// new build. Only https is accepted, except on the loopback host.
QUrl DireccionDocumentoVersion(const QString& carpetaPrograma);
bool DireccionAceptable(const QUrl& url);

// One request at a time, asynchronous; TLS verification is Qt's default and
// is never relaxed. The request gives up after a silence of
// `milisegundosEspera` and, however the bytes come, once that long has passed
// since it was sent. A reply announced or grown past the document's size cap
// is cut off at once and answered as a failure.
class PeticionVersion : public QObject {
    Q_OBJECT
public:
    explicit PeticionVersion(QObject* padre = nullptr);
    void Enviar(const QUrl& url, int milisegundosEspera = 15000);
    bool EnCurso() const { return respuesta_ != nullptr; }

signals:
    // exito false: no reply (texto holds the cause and codigo the error number).
    void Terminada(bool exito, int codigo, const QString& texto, const QByteArray& cuerpo);

private:
    void Vigilar();
    void Fin();
    QNetworkAccessManager* red_;
    QNetworkReply* respuesta_ = nullptr;
    QByteArray cuerpo_;            // the body so far, never more than the cap plus one byte
    bool demasiadoGrande_ = false; // the reply passed the cap and was cut off
};

} // namespace zephalin
