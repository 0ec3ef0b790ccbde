/*
 * Exercises the shared helpers with Qt Test: byte-to-text conversion, error text, bounded and
 * sorted integer lists, the recent-files list, file-name and copy helpers, and the settings store.
 * Slots ending in _data fill a table that the slot of the same name reads row by row with QFETCH.
 * Tests that touch the disk work inside a QTemporaryDir, which is removed when it leaves scope.
 */
#include "common/ansi.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/integerlist.h"
#include "common/recentfiles.h"
#include "common/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;

class TstHelpers : public QObject {
    Q_OBJECT
private slots:
    void ansiRoundTrip();
    void errorDisplayText();
    void integerListBounds();
    void integerListSorted();
    void tabStopListNotifies();
    void recentFilesOrder();
    void fileNames();
    void payerFileBeside_data();
    void payerFileBeside();
    void safeFileNames_data();
    void safeFileNames();
    void matchingFilesIgnoresCase();
    void copyFileOrRaise();
    void settingsStoreLayout();
};

// Every byte 0..255 must survive the trip to text and back, and a character the encoding cannot
// hold becomes one '?', even U+1F600, which takes two UTF-16 units.
void TstHelpers::ansiRoundTrip() {
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    QCOMPARE(StringToAnsi(AnsiToString(all)), all);
    QCOMPARE(AnsiToString(QByteArray("\x80\xe9")), QStringLiteral("\u20AC\u00E9"));
    QCOMPARE(StringToAnsi(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
}

// A period is expected to be added only when the text does not already end with '.' or '!'.
void TstHelpers::errorDisplayText() {
    QCOMPARE(ErrorDisplayText(QStringLiteral("Payee's name is missing")),
             QStringLiteral("Payee's name is missing."));
    QCOMPARE(ErrorDisplayText(QStringLiteral("Payer name is missing.")),
             QStringLiteral("Payer name is missing."));
    QCOMPARE(ErrorDisplayText(QStringLiteral("Done!")), QStringLiteral("Done!"));
}

// Bounds are inclusive, so 10 is kept and 11 raises with the range in its message.
void TstHelpers::integerListBounds() {
    TIntegerList list(1, 10);
    list.Add(5);
    list.Add(10);
    try {
        list.Add(11);
        QFAIL("out-of-range value accepted");
    } catch (const EListError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Value must be within 1..10"));
    }
    QVERIFY_THROWS_EXCEPTION(EListError, list.SetItems(0, 0));
    try {
        // A bound may not strand stored values: the stored 5 blocks a minimum of 6, and the stored
        // 10 blocks a maximum of 9.
        list.SetMin(6);
        QFAIL("minimum above a stored value accepted");
    } catch (const EListError& e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("Unable to set new minimum value.\rList contains values below 6"));
    }
    QVERIFY_THROWS_EXCEPTION(EListError, list.SetMax(9));
    list.Clear();
    list.SetMin(20); // lifts Max with it: bounds equal means unbounded
    QCOMPARE(list.Max(), 20);
    list.Add(-5);
    QCOMPARE(list.Count(), 1);
    // Lowering Max below Min drags Min down with it, so Min does not end up above Max.
    TIntegerList lowered;
    lowered.SetMax(-10); // lowers Min with it
    QCOMPARE(lowered.Min(), -10);
}

void TstHelpers::integerListSorted() {
    TIntegerList list;
    for (int v : {5, 3, 9, 1, 3})
        list.Add(v);
    QCOMPARE(list.IndexOf(9), 2);
    // From [5,3,9,1,3], Exchange(0,4) gives [3,3,9,1,5] and Move(3,0) then brings the 1 to the
    // front.
    list.Exchange(0, 4);
    list.Move(3, 0);
    QCOMPARE(list.Values(), (QList<int>{1, 3, 3, 9, 5}));
    // Sorting happens at once, and Add then returns the slot it chose: 4 lands at index 3, pushing
    // 5 to index 4.
    list.SetSorted(true);
    QCOMPARE(list.Values(), (QList<int>{1, 3, 3, 5, 9}));
    QCOMPARE(list.Add(4), 3);
    QCOMPARE(list.IndexOf(5), 4);
    QCOMPARE(list.IndexOf(7), -1);
    list.SetDuplicates(TDuplicates::Error);
    QVERIFY_THROWS_EXCEPTION(EListError, list.Add(9));
    QVERIFY_THROWS_EXCEPTION(EListError, list.Insert(0, 2));
    TIntegerList copy;
    copy.Assign(list);
    QVERIFY(copy.Equals(list));
    copy.Delete(0);
    QVERIFY(!copy.Equals(list));
}

// Four successful changes fire the callback four times; the rejected negative stop raises before
// any change is made, so there is no fifth call.
void TstHelpers::tabStopListNotifies() {
    int changes = 0;
    TTabStopList stops([&changes] { ++changes; });
    stops.Add(20);
    stops.SetItems(0, 30);
    stops.Insert(0, 10);
    stops.Delete(1);
    QCOMPARE(changes, 4);
    QVERIFY_THROWS_EXCEPTION(EListError, stops.Add(-1));
    QCOMPARE(changes, 4);
}

// Re-adding A moves it to the front instead of storing it twice, and unused slots of the 10 read
// as empty strings.
void TstHelpers::recentFilesOrder() {
    TRecentFiles recent;
    recent.AddRecentFile(QStringLiteral("A"));
    recent.AddRecentFile(QStringLiteral("B"));
    recent.AddRecentFile(QStringLiteral("A"));
    QCOMPARE(recent.Files().mid(0, 3), (QStringList{"A", "B", ""}));
    QCOMPARE(recent.Files().size(), 10);
    // Twelve more names leave 11 down to 2 in the 10 slots, pushing out 0, 1, A and B.
    for (int i = 0; i < 12; ++i)
        recent.AddRecentFile(QString::number(i));
    QCOMPARE(recent.Files().first(), QStringLiteral("11"));
    QCOMPARE(recent.Files().last(), QStringLiteral("2"));
}

// Only the final extension of the last path part is replaced; dots in a folder name or inside the
// base name stay.
void TstHelpers::fileNames() {
    QCOMPARE(ChangeFileExt(QStringLiteral("/d/ACME.PE21"), QStringLiteral(".PR21")),
             QStringLiteral("/d/ACME.PR21"));
    QCOMPARE(ChangeFileExt(QStringLiteral("/d.x/ACME"), QStringLiteral(".PR21")),
             QStringLiteral("/d.x/ACME.PR21"));
    QCOMPARE(ChangeFileExt(QStringLiteral("/d/Q1.REPORT.PE21"), QStringLiteral(".PR21")),
             QStringLiteral("/d/Q1.REPORT.PR21"));
    QCOMPARE(WithTrailingBackslash(QStringLiteral("/a")), QStringLiteral("/a/"));
    QCOMPARE(WithTrailingBackslash(QStringLiteral("/a/")), QStringLiteral("/a/"));
}

// With no payer file present, the payee's base name gets .PR21. An existing payer file is matched
// whatever the case of its extension; of two spellings, the one matching the payee's case wins,
// then .PR21. The base name must match exactly, so ACME.pr21 and acme2.pr21 are ignored.
void TstHelpers::payerFileBeside_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none: the standard name") << QStringList() << "acme.pe21"
                                             << "acme.PR21";
    QTest::newRow("lower-case pair") << QStringList{"acme.pr21"} << "acme.pe21"
                                     << "acme.pr21";
    QTest::newRow("upper-case payer beside lower-case payee")
        << QStringList{"acme.PR21"} << "acme.pe21"
        << "acme.PR21";
    QTest::newRow("mixed case") << QStringList{"acme.Pr21"} << "acme.PE21"
                                << "acme.Pr21";
    QTest::newRow("the payee's own spelling first")
        << QStringList{"acme.PR21", "acme.pr21"} << "acme.pe21"
        << "acme.pr21";
    QTest::newRow("then the standard spelling")
        << QStringList{"acme.pR21", "acme.PR21"} << "acme.pe21"
        << "acme.PR21";
    QTest::newRow("the base name keeps its case") << QStringList{"ACME.pr21"} << "acme.pe21"
                                                  << "acme.PR21";
    QTest::newRow("a longer name is another file") << QStringList{"acme2.pr21"} << "acme.pe21"
                                                   << "acme.PR21";
}

void TstHelpers::payerFileBeside() {
    QFETCH(QStringList, files);
    QFETCH(QString, payee);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString& name : files)
        QVERIFY(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
    QCOMPARE(PayerFileBeside(dir.filePath(payee)), dir.filePath(expected));
}

// Separators, wildcards, quotes, control characters and DEL each become '_'; blanks and dots at
// the ends go; reserved device names, alone or with an extension, get a leading '_', but CONSOLE
// does not. Cutting comes before trimming, so 'abc def' at 4 gives 'abc', and 'NUL1 x' at 3 gives
// '_NU', which shows the limit still holds after the prefix.
void TstHelpers::safeFileNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kept") << "Caf\u00e9 & Sons, Inc" << 60 << "Caf\u00e9 & Sons, Inc";
    QTest::newRow("separators and wildcards")
        << "a/b\\c:d*e?f\"g<h>i|j" << 60 << "a_b_c_d_e_f_g_h_i_j";
    QTest::newRow("control characters") << "a\tb\nc\x7f" << 60 << "a_b_c_";
    QTest::newRow("blanks and dots at the ends") << " .hidden. " << 60 << "hidden";
    QTest::newRow("reserved device name") << "con" << 60 << "_con";
    QTest::newRow("reserved name with extension") << "LPT1.pdf" << 60 << "_LPT1.pdf";
    QTest::newRow("not reserved") << "CONSOLE" << 60 << "CONSOLE";
    QTest::newRow("cut to length") << "abcdef" << 4 << "abcd";
    QTest::newRow("cut ending on a blank") << "abc def" << 4 << "abc";
    QTest::newRow("cut to a reserved name") << "NUL1 x" << 3 << "_NU";
    QTest::newRow("nothing usable") << " ... " << 60 << "";
}

void TstHelpers::safeFileNames() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(SafeFileName(text, length), expected);
}

// The pattern ignores case and includes hidden files, so A.PR20, b.pr20 and .hidden.PR20 give 3; a
// missing folder gives 0 instead of raising.
void TstHelpers::matchingFilesIgnoresCase() {
    QTemporaryDir dir;
    for (const char* name : {"A.PR20", "b.pr20", ".hidden.PR20", "c.PE20"})
        QFile(dir.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    QCOMPARE(CountMatchingFiles(dir.path() + QStringLiteral("/*.PR20")), 3);
    QCOMPARE(CountMatchingFiles(dir.path() + QStringLiteral("/missing/*.PR20")), 0);
}

// With the target already present, passing true must make the copy refuse and raise. CopyFailed
// reports the last call and is cleared by the next copy, which overwrites dst.
void TstHelpers::copyFileOrRaise() {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src"));
    const QString target = dir.filePath(QStringLiteral("dst"));
    QFile s(source);
    QVERIFY(s.open(QIODevice::WriteOnly));
    s.write("new contents");
    s.close();
    QFile t(target);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("old");
    t.close();

    QVERIFY_THROWS_EXCEPTION(ECopyFileException, CopyFileOrRaise(source, target, true));
    QVERIFY(CopyFailed());
    CopyFileOrRaise(source, target, false);
    QVERIFY(!CopyFailed());
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("new contents"));
    t.close();

    try {
        CopyFileOrRaise(source, dir.filePath(QStringLiteral("no/such/folder/x")), false);
        QFAIL("copy into a missing folder succeeded");
    } catch (const ECopyFileException& e) {
        QVERIFY(e.Message().startsWith(
            QStringLiteral("The following error occured during the copy file process:\r")));
    }
    QVERIFY(CopyFailed());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no partial file left
}

// XDG_CONFIG_HOME is pointed at a temporary folder so the settings file lands there, and the
// store's block ends before the file is read. An offset never written reads as 0.0, and a written
// offset is kept in the QSettings @ByteArray(...) form.
void TstHelpers::settingsStoreLayout() {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    {
        TSettingsStore store;
        store.WriteRecentFiles({QStringLiteral("/d/A.PE21")});
        store.WriteOffset(QStringLiteral("F1099NECVO"), -0.0625);
        store.Sync();
        QCOMPARE(store.ReadOffset(QStringLiteral("F1099NECVO")), -0.0625);
        QCOMPARE(store.ReadOffset(QStringLiteral("F1099NECHO")), 0.0);
        QCOMPARE(store.ReadRecentFiles().size(), 10);
    }
    QFile ini(config.path() + QStringLiteral("/PN1099/2021.conf"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    QVERIFY(text.contains("[RecentFiles]"));
    QVERIFY(text.contains("0=/d/A.PE21"));
    QVERIFY(text.contains("[Offsets]"));
    QVERIFY(text.contains("F1099NECVO=@ByteArray("));
}

QTEST_GUILESS_MAIN(TstHelpers)
#include "tst_helpers.moc"
