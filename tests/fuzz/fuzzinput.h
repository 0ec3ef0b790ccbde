#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Helpers shared by the fuzz targets: splitting one input into parts, writing files into a
// scratch folder, and a check that aborts (so libFuzzer keeps the input) when an invariant of
// the program breaks.
// The start of a target that needs a QCoreApplication and nothing more.
#define PN_FUZZ_CORE_APPLICATION                                                                   \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {                                 \
        static QCoreApplication app(*argc, *argv);                                                 \
        return 0;                                                                                  \
    }

namespace PnFuzz {

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size)
        : FData(reinterpret_cast<const char*>(data)), FSize(size) {}
    std::uint8_t Byte() {
        if (FAt >= FSize)
            return 0;
        return std::uint8_t(FData[FAt++]);
    }
    std::uint16_t Word() { return std::uint16_t(Byte() | (Byte() << 8)); }
    // The next `count` bytes (fewer at the end).
    QByteArray Take(std::size_t count) {
        const std::size_t n = std::min(count, FSize - FAt);
        QByteArray bytes(FData + FAt, qsizetype(n));
        FAt += n;
        return bytes;
    }
    QByteArray Rest() { return Take(FSize - FAt); }

private:
    const char* FData;
    std::size_t FSize;
    std::size_t FAt = 0;
};

// A folder of its own for the run, removed at exit.
inline QString ScratchFolder() {
    // Kept alive to the very end (a pointer, never destroyed), as the clean-up at exit needs it.
    static const QString* const folder = [] {
        auto* path =
            new QString(QDir::tempPath() + QStringLiteral("/pn1099-fuzz-%1/").arg(::getpid()));
        QDir().mkpath(*path);
        std::atexit([] { QDir(ScratchFolder()).removeRecursively(); });
        return path;
    }();
    return *folder;
}

inline void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

inline QByteArray ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#define PN_FUZZ_CHECK(condition) PnFuzz::Check((condition), #condition, __LINE__)

inline void Check(bool condition, const char* text, int line) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken at line %d: %s\n", line, text);
        std::abort();
    }
}

} // namespace PnFuzz
