/*
 * Checks TReplaceFiles, which gathers new contents for several files and writes them to disk only
 * on Commit. Add registers a path and returns a handle, and Write and WriteAt fill that handle's
 * pending contents. Commit raises EFileError when one file cannot be put in place. Read returns
 * "(none)" for a file it cannot open, so a file's absence can be compared just like its contents.
 */
#include "common/exceptions.h"
#include "common/fileutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace pn;

namespace {

QByteArray Read(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void Write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// A group of files replaced together: all new, or all as they were.
class TstReplaceFiles : public QObject {
    Q_OBJECT
private slots:
    void replacesTogether();
    void failedRenamePutsTheGroupBack_data();
    void failedRenamePutsTheGroupBack();
    void uncommittedLeavesNothing();
};

void TstReplaceFiles::replacesTogether() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A.PR21"));
    const QString b = dir.filePath(QStringLiteral("A.PE21"));
    Write(a, "old payer");
    TReplaceFiles files;
    const int first = files.Add(a);
    const int second = files.Add(b);
    files.Write(first, QByteArray("new payer"));
    files.Write(second, QByteArray("payees"));
    // WriteAt patches the pending bytes in place: one byte at offset 0 turns payees into Payees.
    files.WriteAt(second, 0, "P", 1);
    QCOMPARE(Read(a), QByteArray("old payer")); // nothing changes before Commit
    QVERIFY(!QFile::exists(b));
    files.Commit();
    QCOMPARE(Read(a), QByteArray("new payer"));
    QCOMPARE(Read(b), QByteArray("Payees"));
    // Hidden entries are counted too, so any leftover temporary file would push the count above 2.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TstReplaceFiles::failedRenamePutsTheGroupBack_data() {
    QTest::addColumn<bool>("earlier"); // the first target existed before
    QTest::newRow("earlier first file") << true;
    QTest::newRow("no earlier first file") << false;
}

// The second rename fails (its target is a folder that holds a file); the first target, already
// replaced, gets its earlier contents back or goes again.
void TstReplaceFiles::failedRenamePutsTheGroupBack() {
    QFETCH(bool, earlier);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A.PR21"));
    const QString b = dir.filePath(QStringLiteral("A.PE21"));
    if (earlier)
        Write(a, "old payer");
    // A is replaced first; B is made a folder holding a file, so putting B in place fails with
    // EISDIR.
    QVERIFY(QDir().mkpath(b));
    Write(b + QStringLiteral("/inside"), "x");
    TReplaceFiles files;
    files.Write(files.Add(a), QByteArray("new payer"));
    files.Write(files.Add(b), QByteArray("payees"));
    try {
        files.Commit();
        QFAIL("a group was reported as replaced when one file was not");
    } catch (const EFileError& e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("Unable to write %1.\r%2").arg(b, SystemErrorText(EISDIR)));
    }
    QCOMPARE(Read(a), earlier ? QByteArray("old payer") : QByteArray("(none)"));
    // QDir::Files leaves out the A.PE21 folder, so the list shows A.PR21 only when it existed
    // before, and nothing otherwise.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             earlier ? QStringList{QStringLiteral("A.PR21")} : QStringList());
}

// Destroying the group without calling Commit must leave the old contents and no extra files.
void TstReplaceFiles::uncommittedLeavesNothing() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A.PE21"));
    Write(a, "old");
    {
        TReplaceFiles files;
        files.Write(files.Add(a), QByteArray("new"));
    }
    QCOMPARE(Read(a), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"A.PE21"});
}

QTEST_GUILESS_MAIN(TstReplaceFiles)
#include "tst_replacefiles.moc"
