#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The web update's core: reading the update description, comparing versions, and downloading a
// file from the update server. No windows here; the dialogs live in frmupdate.h.
namespace pn {

// What the update description ("update.txt", INI text) offers: section "PN10992021", key
// "Version" (a decimal number such as 2021.02) and key "SHA256" (the installer's digest, 64 hex
// digits). A key that is missing or unreadable is left empty.
struct TUpdateDescription {
    std::optional<double> Version;
    QByteArray Sha256; // 32 bytes, or empty
};

// Reads an update description from raw bytes. Takes anything (binary junk, huge lines, no
// sections) and never raises: what cannot be read is simply absent.
TUpdateDescription ParseUpdateDescription(const QByteArray& bytes);

// The value of `key` in `section` of INI text, or nothing. Section and key names ignore case as
// on Windows; the first matching entry wins; surrounding blanks and one pair of quotes go.
std::optional<QByteArray> IniValue(const QByteArray& bytes, const QByteArray& section,
                                   const QByteArray& key);

// The program's own version as a number (2021.01).
double CurrentVersion();
// True exactly when `offered` is present and above `current`.
bool IsNewerVersion(double current, std::optional<double> offered);

// Addresses the update accepts: https anywhere; http only to this machine (127.0.0.0/8, ::1,
// localhost), which is what tests use.
bool IsAcceptedUpdateUrl(const QUrl& url);

// Removes what a web update leaves in `folder` (the description, the installer and unfinished
// downloads of both). Called at start-up.
void RemoveUpdateLeftovers(const QString& folder);

// One download of a URL into a file. The bytes go to "<file>.part" first and the file appears
// only when the download completed, passed the size limit and, when a digest is expected, matched
// it; anything else leaves neither file behind. Redirects are followed only to accepted addresses.
// Finished is always emitted once, from the event loop (never from inside Start).
class TDownload : public QObject {
    Q_OBJECT
public:
    enum class TState { Idle, Running, Succeeded, Failed, Cancelled };

    TDownload(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~TDownload() override;

    // maxBytes: largest accepted body; timeoutMs: longest silence of the server;
    // expectedSha256: 32-byte digest the body must have, or empty for none.
    void Start(const QUrl& url, const QString& fileName, qint64 maxBytes, int timeoutMs,
               const QByteArray& expectedSha256 = {});
    void Cancel();

    TState State() const { return FState; }
    // True once Finished has been emitted.
    bool IsDone() const { return FDone; }
    // Why it failed, for diagnostics (not shown to the user).
    const QString& ErrorText() const { return FError; }

signals:
    // Bytes received so far and the total, -1 while the server has not said.
    void Progress(qint64 received, qint64 total);
    void Finished();

private:
    void ReadAvailable();
    void ReplyFinished();
    void Fail(const QString& why);
    void Finish(TState state);

    QNetworkAccessManager& FNetwork;
    QPointer<QNetworkReply> FReply;
    QFile FPart;
    QString FFileName;
    QCryptographicHash FHash{QCryptographicHash::Sha256};
    QByteArray FExpected;
    qint64 FMaxBytes = 0;
    qint64 FReceived = 0;
    TState FState = TState::Idle;
    bool FDone = false;
    QString FError;
};

// The update check and download against one update server. The description is fetched from
// <server>/public/update.txt into <folder>/update.ini, the installer from
// <server>/public/PN1099_21.EXE into <folder>/PN1099_21.EXE.
class TWebUpdate {
public:
    TWebUpdate(const QString& server, const QString& folder);
    ~TWebUpdate();

    // Whether the platform reports a connection; true when it cannot tell.
    static bool PlatformReportsConnection();

    QUrl DescriptionUrl() const;
    QUrl InstallerUrl() const;
    QString DescriptionFile() const;
    QString InstallerFile() const;

    // Fetches `url` into `fileName`, waiting without taking user input. Never raises.
    bool DownloadFile(const QUrl& url, const QString& fileName);
    // Fetches the description and compares its version with the program's; remembers what was
    // offered. Raises EDownloadException "Unable to contact server." when the fetch fails.
    bool IsUpdateAvailable();
    const TUpdateDescription& Offered() const { return FOffered; }

    // Fetches the installer and checks it against the offered digest. `wait` runs until the
    // download has finished (a progress window, or a plain event loop when empty). Returns true
    // on success; raises EDownloadException "Unable to download update." on failure (a missing
    // digest included) and EAbort when the user cancelled.
    bool DownloadUpdate(const std::function<void(TDownload&)>& wait = {});

    int TimeoutMs = 30000;
    qint64 MaxDescriptionBytes = 64 * 1024;
    qint64 MaxInstallerBytes = qint64(1) << 30;

private:
    QNetworkAccessManager& Network();
    QUrl ServerPath(const QString& path) const;
    static void WaitFor(TDownload& download);

    QUrl FServer;
    QString FFolder;
    std::unique_ptr<QNetworkAccessManager> FNetwork;
    TUpdateDescription FOffered;
};

} // namespace pn
