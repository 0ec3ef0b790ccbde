#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

// Keeps a second copy of the program from running: the first instance listens on a local
// socket named from the application title and the user id; a later start connects, asks the
// first to bring its main window to the front, and ends. A name left behind by a crashed
// instance is taken over.
class TOnlyOne : public QObject {
    Q_OBJECT
public:
    explicit TOnlyOne(const QString& name, QObject* parent = nullptr);
    ~TOnlyOne() override;

    // True when another instance answered and has been asked to come to the front.
    bool ActivateRunningInstance();
    // Starts listening; raises EPn1099Exception "Error creating shared memory %s (%d)".
    void Listen();
    void SetWindow(QWidget* window) { FWindow = window; }

    static QString DefaultName();

private:
    void Activate();
    QString FName;
    QLocalServer* FServer = nullptr;
    QPointer<QWidget> FWindow;
};
