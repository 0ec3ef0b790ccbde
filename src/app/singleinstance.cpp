/*
 * Enforces one running copy per user over a named local socket. A new start first calls
 * ActivateRunningInstance. When nobody answers it calls Listen, and from then on the server brings
 * the window given to SetWindow to the front whenever a later start sends the activate line.
 */
#include "app/singleinstance.h"

#include "common/apptexts.h"
#include "common/exceptions.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

TOnlyOne::TOnlyOne(const QString& name, QObject* parent) : QObject(parent), FName(name) {}

TOnlyOne::~TOnlyOne() {
    if (FServer)
        FServer->close();
}

QString TOnlyOne::DefaultName() {
    // Adding the user id keeps the instances of different users apart.
    return pn::kAppTitle + QStringLiteral("-") + QString::number(::getuid());
}

bool TOnlyOne::ActivateRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(FName);
    // No server within one second means no instance is running.
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(1000);
    socket.waitForReadyRead(1000); // the first instance acknowledges
    socket.disconnectFromServer();
    // True once connected, even if the acknowledgement did not arrive in time.
    return true;
}

void TOnlyOne::Listen() {
    FServer = new QLocalServer(this);
    // UserAccessOption limits the socket to the current user.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FName)) {
        // A socket file left by a crashed instance: nobody answered above, so take it over.
        QLocalServer::removeServer(FName);
        if (!FServer->listen(FName))
            throw EPn1099Exception(QStringLiteral("Error creating shared memory %1 (%2)")
                                       .arg(FName)
                                       .arg(int(FServer->serverError())));
    }
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Matches "activate" anywhere in what was read; the reply is sent whatever the
                // message was.
                if (socket->readAll().contains(kActivate.trimmed()))
                    Activate();
                socket->write("ok\n");
                socket->flush();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void TOnlyOne::Activate() {
    // FWindow is a QPointer, so a window that was never set or is already destroyed is skipped.
    if (!FWindow)
        return;
    if (FWindow->isMinimized())
        FWindow->showNormal();
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}
