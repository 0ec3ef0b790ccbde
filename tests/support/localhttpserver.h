#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace PnTest {

// A small HTTP/1.1 server on 127.0.0.1 for tests of the program's downloads. Each path answers
// with a fixed status, body and extra header lines; unknown paths answer 404. A path marked
// `Silent` accepts the request and never answers. Every connection is closed after its answer.
class TLocalHttpServer : public QObject {
public:
    struct TResponse {
        int Status = 200;
        QByteArray Body;
        QByteArray Headers; // extra "Name: value\r\n" lines
        bool Silent = false;
    };

    TLocalHttpServer() {
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                Serve(socket);
        });
        FServer.listen(QHostAddress::LocalHost);
    }

    QString BaseUrl() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(FServer.serverPort());
    }
    void Set(const QByteArray& path, const TResponse& response) { FRoutes[path] = response; }
    void Set(const QByteArray& path, const QByteArray& body) { FRoutes[path] = {200, body, {}}; }

    QList<QByteArray> Requests; // request paths in order of arrival

private:
    void Serve(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = buffer->left(buffer->indexOf("\r\n")).split(' ');
            const QByteArray path = words.value(1);
            buffer->clear();
            Requests << path;
            const TResponse response = FRoutes.value(path, TResponse{404, "not found", {}});
            if (response.Silent)
                return;
            QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.Status) + " " +
                                (response.Status == 200 ? "OK" : "Status") + "\r\n";
            answer += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
            answer += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
            answer += response.Headers + "\r\n" + response.Body;
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }

    QTcpServer FServer;
    QHash<QByteArray, TResponse> FRoutes;
};

} // namespace PnTest
