#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request with the
// canned status and body, or holds the connection open without answering, or
// sends a 200 reply without a length that never ends, or one whose body comes
// a byte at a time for far longer than any client waits.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class ServidorPrueba : public QObject {
public:
    ServidorPrueba()
    {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    peticion_ += s->readAll();
                    if (!peticion_.contains("\r\n\r\n") || callar_) return;
                    if (sinFin_) {
                        EnviarSinFin(s);
                        return;
                    }
                    if (goteo_ > 0) {
                        EnviarGotas(s);
                        return;
                    }
                    QByteArray r = "HTTP/1.1 " + QByteArray::number(estado_) + " X\r\nContent-Type: text/xml\r\nContent-Length: "
                        + QByteArray::number(cuerpo_.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo_;
                    s->write(r);
                    s->disconnectFromHost();
                });
            }
        });
    }
    void Responder(int estado, const QByteArray& cuerpo) { estado_ = estado; cuerpo_ = cuerpo; callar_ = false; }
    void Callar() { callar_ = true; }
    void SinFin() { sinFin_ = true; }
    // A body of `bytes` bytes, one every `milisegundos`, for as long as the
    // client listens.
    void Gotear(int milisegundos, qint64 bytes)
    {
        goteo_ = milisegundos;
        largoGoteo_ = bytes;
    }
    // Bytes of body sent by the endless or dripping reply so far.
    qint64 Enviados() const { return enviados_; }
    // The client closed the dripping reply before its whole body was sent.
    bool CortadaPorCliente() const { return cortada_; }
    quint16 Puerto() const { return servidor_.serverPort(); }
    QByteArray Peticion() const { return peticion_; }

private:
    // Headers once, then 64 KB of body each time the last piece has gone out,
    // for as long as the client keeps the connection.
    void EnviarSinFin(QTcpSocket* s)
    {
        if (s->property("sinFin").toBool()) return;
        s->setProperty("sinFin", true);
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<r><a>");
        const QByteArray trozo(64 * 1024, ' ');
        auto seguir = [this, s, trozo] {
            if (s->state() != QAbstractSocket::ConnectedState || s->bytesToWrite() > 0) return;
            enviados_ += s->write(trozo);
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, seguir);
        seguir();
    }

    void EnviarGotas(QTcpSocket* s)
    {
        if (s->property("gotas").toBool()) return;
        s->setProperty("gotas", true);
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(largoGoteo_)
                 + "\r\n\r\n");
        QObject::connect(s, &QTcpSocket::disconnected, s, [this] {
            if (enviados_ < largoGoteo_) cortada_ = true;
        });
        auto* reloj = new QTimer(s);
        QObject::connect(reloj, &QTimer::timeout, s, [this, s, reloj] {
            if (s->state() != QAbstractSocket::ConnectedState) return;
            enviados_ += s->write(" ");
            if (enviados_ >= largoGoteo_) reloj->stop();
        });
        reloj->start(goteo_);
    }

    QTcpServer servidor_;
    int estado_ = 200;
    QByteArray cuerpo_;
    QByteArray peticion_;
    bool callar_ = false;
    bool sinFin_ = false;
    int goteo_ = 0;
    qint64 largoGoteo_ = 0;
    qint64 enviados_ = 0;
    bool cortada_ = false;
};
