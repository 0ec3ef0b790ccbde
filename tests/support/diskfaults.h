#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// Ways to make the disk fail under the code being tested.
namespace PnTest {

// A small file system of its own (tmpfs of `kilobytes`) mounted on `folder`, unmounted on
// destruction. Mounting needs the right to mount (root on Linux); Mounted() says whether it
// worked, and a test that needs it skips otherwise.
class TSmallDisk {
public:
    TSmallDisk(const QString& folder, int kilobytes) : FFolder(folder) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        FMounted = ::mount("pn1099-test", QFile::encodeName(folder).constData(), "tmpfs", 0,
                           options.constData()) == 0;
    }
    ~TSmallDisk() {
        if (FMounted)
            ::umount2(QFile::encodeName(FFolder).constData(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;
    bool Mounted() const { return FMounted; }
    // Takes up all free space but `leaveBytes` with a filler file.
    void Fill(qint64 leaveBytes) {
        QFile filler(FFolder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        filler.close();
        filler.resize(std::max<qint64>(0, filler.size() - leaveBytes));
    }
    // Makes the whole file system read-only (or writable again).
    bool SetReadOnly(bool readOnly) {
        return ::mount(nullptr, QFile::encodeName(FFolder).constData(), nullptr,
                       MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

private:
    QString FFolder;
    bool FMounted = false;
};

// A limit on the size of the files this process writes (RLIMIT_FSIZE), with SIGXFSZ ignored so
// that a write past it fails with "File too large" instead of ending the process. Works for any
// user; the earlier limit and signal handling come back on destruction.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = SIG_DFL;
};

} // namespace PnTest
