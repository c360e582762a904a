#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request with the
// canned status and body, or holds the connection open without answering.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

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
    quint16 Puerto() const { return servidor_.serverPort(); }
    QByteArray Peticion() const { return peticion_; }

private:
    QTcpServer servidor_;
    int estado_ = 200;
    QByteArray cuerpo_;
    QByteArray peticion_;
    bool callar_ = false;
};
