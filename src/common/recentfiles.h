#pragma once

#include <QStringList>

// The File menu's list of recently used payee files: always ten entries, empty ones unused.
namespace pn {

class TRecentFiles {
public:
    static constexpr int kCount = 10;
    TRecentFiles();
    // Takes ten entries (missing ones empty, extra ones dropped).
    void Assign(const QStringList& files);
    const QStringList& Files() const { return FFiles; }
    // Removes every entry equal to the name (exact comparison), keeps the first nine of the rest
    // and puts the name in front.
    void AddRecentFile(const QString& fileName);

private:
    QStringList FFiles;
};

} // namespace pn
