/*
 * Implements the update core. It has a tolerant INI reader for the update description, version and
 * address checks, one-file downloads (TDownload) and the check-and-fetch flow (TWebUpdate).
 * IsUpdateAvailable fetches the description, parses it into FOffered and compares versions.
 * DownloadUpdate must come after it, because it needs the 32-byte digest from FOffered. Each fetch
 * streams into a .part file through a TDownload, which enforces the size limit and digest and
 * signals Finished once from the event loop; TWebUpdate waits for that in a local loop that
 * ignores user input.
 */
#include "app/webupdate.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cctype>
#include <cmath>

namespace pn {

namespace {

const QByteArray kSection = QByteArrayLiteral("PN10992021");
const QString kDescriptionName = QStringLiteral("update.ini");
const QString kInstallerName = QStringLiteral("PN1099_21.EXE");
const QString kPartSuffix = QStringLiteral(".part");

bool IsBlank(char c) {
    // '\0' counts as blank, so NUL bytes at either end of a line or value are trimmed too.
    return c == ' ' || c == '\t' || c == '\r' || c == '\0';
}

QByteArray Trimmed(QByteArrayView text) {
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from).toByteArray();
}

bool SameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<double> ReadVersion(const QByteArray& text) {
    // A plain decimal number; thousands separators and words are not a version.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(QString::fromLatin1(text), &ok);
    // isfinite also turns away infinity and NaN texts. For example, "2021.02" reads as 2021.02,
    // while "2,021.02" reads as nothing.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QByteArray ReadDigest(const QByteArray& text) {
    // Only exactly 64 hex digits form a digest, which fromHex turns into 32 bytes. Anything else
    // yields empty, and DownloadUpdate then refuses to fetch.
    if (text.size() != 64)
        return {};
    for (char ch : text)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return {};
    return QByteArray::fromHex(text);
}

} // namespace

std::optional<QByteArray> IniValue(const QByteArray& bytes, const QByteArray& section,
                                   const QByteArray& key) {
    QByteArrayView text(bytes);
    // Without this skip, a UTF-8 byte order mark would stick to the first line and hide a section
    // header there.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    bool inSection = false;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArray line = Trimmed(text.sliced(at, end - at));
        // A last line without '\n' ends at text.size(), so at moves past the end and the loop
        // stops.
        at = end + 1;
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // Every header, matching or not, replaces the previous state. A line starting with '['
            // but lacking ']' leaves the section.
            inSection = close > 0 && SameName(Trimmed(line.mid(1, close - 1)), section);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf('=');
        // equals <= 0 skips lines with no '=' and lines that start with it, since they have no
        // key.
        if (equals <= 0 || !SameName(Trimmed(line.left(equals)), key))
            continue;
        QByteArray value = Trimmed(line.mid(equals + 1));
        // Strips one pair of matching quotes: Version = "2021.02" gives 2021.02. A lone quote or a
        // mismatched pair stays as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // Returns at the first match, so a later duplicate key in the section is ignored.
        return value;
    }
    return std::nullopt;
}

TUpdateDescription ParseUpdateDescription(const QByteArray& bytes) {
    TUpdateDescription description;
    // A missing key leaves its field empty, and so does an unreadable one, since ReadVersion and
    // ReadDigest return empty on bad text.
    if (const auto version = IniValue(bytes, kSection, QByteArrayLiteral("Version")))
        description.Version = ReadVersion(*version);
    if (const auto digest = IniValue(bytes, kSection, QByteArrayLiteral("SHA256")))
        description.Sha256 = ReadDigest(*digest);
    return description;
}

double CurrentVersion() {
    // Read by the same routine as the offered version, so equal texts compare equal.
    return ReadVersion(kVersionText.toLatin1()).value_or(0.0);
}

bool IsNewerVersion(double current, std::optional<double> offered) {
    // For example, current 2021.01 and offered 2021.02 is newer; an equal or missing offer is not.
    return offered && current < *offered;
}

bool IsAcceptedUpdateUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

void RemoveUpdateLeftovers(const QString& folder) {
    const QString base = WithTrailingBackslash(folder);
    // The results of remove are ignored, so all four names are tried every time, whether or not
    // the files exist.
    for (const QString& name : {kInstallerName, kDescriptionName}) {
        QFile::remove(base + name);
        QFile::remove(base + name + kPartSuffix);
    }
}

// --- TDownload ----------------------------------------------------------------------------

TDownload::TDownload(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), FNetwork(network) {}

TDownload::~TDownload() {
    // Only a running download still has a reply and a .part file to clean up. Finished is not
    // emitted from here.
    if (FState == TState::Running) {
        if (FReply) {
            // Disconnected first, so the abort cannot call back into this object while it is being
            // destroyed.
            FReply->disconnect(this);
            FReply->abort();
            FReply->deleteLater();
        }
        FPart.close();
        FPart.remove();
    }
}

void TDownload::Start(const QUrl& url, const QString& fileName, qint64 maxBytes, int timeoutMs,
                      const QByteArray& expectedSha256) {
    // A second Start while running is ignored. After any end state the object can be started
    // again.
    if (FState == TState::Running)
        return;
    FState = TState::Running;
    FDone = false;
    FError.clear();
    FFileName = fileName;
    FPart.setFileName(fileName + kPartSuffix);
    FExpected = expectedSha256;
    FMaxBytes = maxBytes;
    FReceived = 0;
    // All per-run state is reset before the checks below, so a failure there reports this attempt.
    FHash.reset();
    if (!IsAcceptedUpdateUrl(url)) {
        Fail(QStringLiteral("address not accepted: %1").arg(url.toDisplayString()));
        return;
    }
    if (!FPart.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail(FPart.errorString());
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // UserVerifiedRedirectPolicy holds each redirect until redirectAllowed is emitted, which lets
    // the lambda below check every hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Pelliton1099/") + kVersionText);
    FReply = FNetwork.get(request);
    connect(FReply, &QNetworkReply::readyRead, this, &TDownload::ReadAvailable);
    connect(FReply, &QNetworkReply::finished, this, &TDownload::ReplyFinished);
    connect(FReply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (IsAcceptedUpdateUrl(target))
            emit FReply->redirectAllowed();
        else
            Fail(QStringLiteral("redirect not accepted: %1").arg(target.toDisplayString()));
    });
    // When the server announces a size above the limit, the download stops before the body
    // arrives. total is -1 when the size is unknown, which never exceeds the limit.
    connect(FReply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        if (total > FMaxBytes)
            Fail(QStringLiteral("the file is larger than %1 bytes").arg(FMaxBytes));
        else if (FState == TState::Running)
            emit Progress(FReceived, total);
    });
}

void TDownload::Cancel() {
    if (FState != TState::Running)
        return;
    FError = QStringLiteral("cancelled");
    Finish(TState::Cancelled);
}

void TDownload::ReadAvailable() {
    if (FState != TState::Running || !FReply)
        return;
    const QByteArray chunk = FReply->readAll();
    // Counted before hashing and writing, so a chunk that crosses the limit is never written.
    FReceived += chunk.size();
    if (FReceived > FMaxBytes) {
        Fail(QStringLiteral("the file is larger than %1 bytes").arg(FMaxBytes));
        return;
    }
    FHash.addData(chunk);
    // A short write is a failure, and Fail then removes the .part file.
    if (FPart.write(chunk) != chunk.size())
        Fail(FPart.errorString());
}

void TDownload::ReplyFinished() {
    if (FState != TState::Running || !FReply)
        return;
    // Network errors, the transfer timeout and aborts end here before the status is looked at.
    if (FReply->error() != QNetworkReply::NoError) {
        Fail(FReply->errorString());
        return;
    }
    // Drains bytes that arrived together with the finished signal; they can still fail the size
    // check or the write.
    ReadAvailable();
    if (FState != TState::Running)
        return;
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only 200 counts. Redirects have already been followed, so any other code is an error.
    if (status != 200) {
        Fail(QStringLiteral("the server answered %1").arg(status));
        return;
    }
    // The digest covers every byte that was written; an empty FExpected skips the check.
    if (!FExpected.isEmpty() && FHash.result() != FExpected) {
        Fail(QStringLiteral("the file's SHA-256 digest does not match"));
        return;
    }
    if (!FPart.flush()) {
        Fail(FPart.errorString());
        return;
    }
    FPart.close();
    // QFile::rename does not overwrite, so an existing target is removed first.
    QFile::remove(FFileName);
    if (!FPart.rename(FFileName)) {
        Fail(FPart.errorString());
        return;
    }
    Finish(TState::Succeeded);
}

void TDownload::Fail(const QString& why) {
    // Only the first failure counts, so later calls, such as from signals still queued, keep the
    // first reason.
    if (FState != TState::Running)
        return;
    FError = why;
    Finish(TState::Failed);
}

void TDownload::Finish(TState state) {
    FState = state;
    if (FReply) {
        // Disconnecting before abort keeps the reply's own finished signal from reaching
        // ReplyFinished.
        FReply->disconnect(this);
        FReply->abort();
        FReply->deleteLater();
        FReply = nullptr;
    }
    // Any end other than success removes both the partial file and the final file, so a failed run
    // leaves neither.
    if (state != TState::Succeeded) {
        FPart.close();
        FPart.remove();
        QFile::remove(FFileName);
    }
    // Always from the event loop, so a caller that connects after Start still hears it.
    QTimer::singleShot(0, this, [this] {
        // FDone turns true only as Finished is emitted, matching IsDone. With this as the context
        // object, the call is dropped if the download is destroyed first.
        FDone = true;
        emit Finished();
    });
}

// --- TWebUpdate ---------------------------------------------------------------------------

TWebUpdate::TWebUpdate(const QString& server, const QString& folder)
    : FServer(QUrl(server.trimmed())), FFolder(WithTrailingBackslash(folder)) {}

TWebUpdate::~TWebUpdate() = default;

bool TWebUpdate::PlatformReportsConnection() {
    // When no backend can be loaded the state is unknown, and that counts as connected.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return true;
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Unknown reachability also counts as connected; only a reported disconnect returns false.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

QUrl TWebUpdate::ServerPath(const QString& path) const {
    QUrl url = FServer;
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    // The configured server's query and fragment are not carried into file addresses.
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl TWebUpdate::DescriptionUrl() const {
    return ServerPath(QStringLiteral("/public/update.txt"));
}

QUrl TWebUpdate::InstallerUrl() const {
    return ServerPath(QStringLiteral("/public/PN1099_21.EXE"));
}

QString TWebUpdate::DescriptionFile() const {
    return FFolder + kDescriptionName;
}

QString TWebUpdate::InstallerFile() const {
    return FFolder + kInstallerName;
}

QNetworkAccessManager& TWebUpdate::Network() {
    // Created on first use and reused by every later download of this object.
    if (!FNetwork)
        FNetwork = std::make_unique<QNetworkAccessManager>();
    return *FNetwork;
}

void TWebUpdate::WaitFor(TDownload& download) {
    if (download.IsDone())
        return;
    QEventLoop loop;
    QObject::connect(&download, &TDownload::Finished, &loop, &QEventLoop::quit);
    // A failure found in Start has already queued Finished; the loop still sees it.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool TWebUpdate::DownloadFile(const QUrl& url, const QString& fileName) {
    TDownload download(Network());
    // Every file fetched this way is limited to MaxDescriptionBytes and is not digest-checked.
    download.Start(url, fileName, MaxDescriptionBytes, TimeoutMs);
    WaitFor(download);
    return download.State() == TDownload::TState::Succeeded;
}

bool TWebUpdate::IsUpdateAvailable() {
    const double current = CurrentVersion();
    // Cleared first, so after a failed fetch Offered() holds nothing and DownloadUpdate refuses.
    FOffered = {};
    if (!DownloadFile(DescriptionUrl(), DescriptionFile()))
        throw EDownloadException(QStringLiteral("Unable to contact server."));
    QFile file(DescriptionFile());
    if (!file.open(QIODevice::ReadOnly))
        throw EDownloadException(QStringLiteral("Unable to contact server."));
    // At most MaxDescriptionBytes are read, matching the download limit.
    FOffered = ParseUpdateDescription(file.read(MaxDescriptionBytes));
    return IsNewerVersion(current, FOffered.Version);
}

bool TWebUpdate::DownloadUpdate(const std::function<void(TDownload&)>& wait) {
    const EDownloadException failed(QStringLiteral("Unable to download update."));
    // An installer from an earlier run is removed first, even when the digest check below then
    // throws.
    QFile::remove(InstallerFile());
    // An installer that cannot be checked is not fetched at all.
    if (FOffered.Sha256.size() != 32)
        throw failed;
    TDownload download(Network());
    download.Start(InstallerUrl(), InstallerFile(), MaxInstallerBytes, TimeoutMs, FOffered.Sha256);
    // wait may return before the end, for example when its window closes; the state check below
    // handles that.
    if (wait)
        wait(download);
    if (download.State() == TDownload::TState::Running) {
        // The window closed early: finish what it left.
        download.Cancel();
    }
    // Waits even when the state is already final, because Finish only queues Finished.
    WaitFor(download);
    switch (download.State()) {
    case TDownload::TState::Succeeded:
        return true;
    case TDownload::TState::Cancelled:
        // A cancel, whether by the user or by the early stop above, surfaces as EAbort.
        throw EAbort();
    default:
        throw failed;
    }
}

} // namespace pn
