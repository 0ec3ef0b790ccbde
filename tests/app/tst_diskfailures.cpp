#include "app/dialogs.h"
#include "app/frmmain.h"
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/settingsstore.h"
#include "diskfaults.h"
#include "modalhelper.h"
#include "payerfixture.h"
#include "report/htmlwriter.h"
#include "report/pdfwriter.h"
#include "report/reportprinter.h"
#include "report/snapshot.h"
#include "screens/frmpayee.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "storage/payeeexport.h"
#include "temphome.h"
#include "transfer/transfer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

using namespace fixture;

namespace {

// How the disk under the target folder fails.
enum class TFault {
    FullDisk,  // a small file system with no room left (needs the right to mount)
    SizeLimit, // the process's file-size limit (works everywhere)
    ReadOnly,  // the file system turned read-only (needs the right to mount)
};

// Arranges one fault on a folder. A mounted fault is set up before the folder gets its files (a
// mount hides what lay there) and armed once they are in place.
class TFaultOn {
public:
    TFaultOn(TFault fault, const QString& folder) : FFault(fault) {
        if (fault != TFault::SizeLimit)
            FDisk = std::make_unique<PnTest::TSmallDisk>(folder, 64);
        else
            QDir().mkpath(folder);
    }
    bool Available() const { return !FDisk || FDisk->Mounted(); }
    // The fault takes effect; with room for `bytes` more (a full disk keeps a page free, the
    // size limit lets files grow to `bytes`).
    void Arm(qint64 bytes) {
        switch (FFault) {
        case TFault::FullDisk:
            FDisk->Fill(bytes);
            break;
        case TFault::SizeLimit:
            FLimit = std::make_unique<PnTest::TFileSizeLimit>(rlim_t(bytes));
            break;
        case TFault::ReadOnly:
            QVERIFY(FDisk->SetReadOnly(true));
            break;
        }
    }
    void Disarm() {
        FLimit.reset();
        if (FFault == TFault::ReadOnly)
            FDisk->SetReadOnly(false);
    }
    // What the system says about it.
    QString Reason() const {
        const int error = FFault == TFault::FullDisk    ? ENOSPC
                          : FFault == TFault::SizeLimit ? EFBIG
                                                        : EROFS;
        return pn::SystemErrorText(error);
    }

private:
    TFault FFault;
    std::unique_ptr<PnTest::TSmallDisk> FDisk;
    std::unique_ptr<PnTest::TFileSizeLimit> FLimit;
};

QList<TRecord> Payees(int count, const QString& prefix) {
    QList<TRecord> payees;
    for (int i = 1; i <= count; ++i)
        payees << Payee(prefix + QString::number(i));
    return payees;
}

TRecord PayerNamed(const QString& name) {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, name);
    return payer;
}

// The names and contents of the files in a folder, hidden ones included, the filler left out.
QMap<QString, QByteArray> Contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (name != QLatin1String("filler"))
            files.insert(name, ReadBytes(folder + QLatin1Char('/') + name));
    return files;
}

} // namespace

Q_DECLARE_METATYPE(TFault)

namespace {

// Rows "ITEM, full disk" and "ITEM, file size limit" of a table whose columns are the item's
// name and the fault.
void AddFaultRows(std::initializer_list<const char*> items) {
    for (const char* item : items) {
        QTest::addRow("%s, full disk", item) << QString::fromLatin1(item) << TFault::FullDisk;
        QTest::addRow("%s, file size limit", item)
            << QString::fromLatin1(item) << TFault::SizeLimit;
    }
}

} // namespace

// Writes that fail under the program: each failure is reported with the system's reason, never
// as success, and whatever the operation was to replace keeps its earlier contents.
class TstDiskFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addingAPayee_data();
    void addingAPayee();
    void editsAfterTheFolderIsRemoved();
    void pairCopies_data();
    void pairCopies();
    void transfer_data();
    void transfer();
    void reportOutputs_data();
    void reportOutputs();
    void payeeExport_data();
    void payeeExport();

private:
    void OpenInWindow(const QString& payeeFile);

    QTemporaryDir FHome;
    QString FDisk;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<pn::TSettingsStore> FSettings;
    std::unique_ptr<TFrmDataModule> FDm;
    std::unique_ptr<TFrmMain> FMain;
};

void TstDiskFailures::initTestCase() {
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstDiskFailures::init() {
    QDir(FHome.path()).removeRecursively();
    QDir().mkpath(FHome.path());
    FDisk = FHome.filePath(QStringLiteral("disk"));
    FUser = std::make_unique<TScriptedInteraction>();
    FSettings = std::make_unique<pn::TSettingsStore>();
    FDm = std::make_unique<TFrmDataModule>();
}

void TstDiskFailures::cleanup() {
    FMain.reset();
    FDm.reset();
    FSettings.reset();
    FUser.reset();
}

void TstDiskFailures::OpenInWindow(const QString& payeeFile) {
    FMain = std::make_unique<TFrmMain>(*FDm, *FSettings);
    FMain->SplashMs = 0;
    FMain->show();
    FMain->FormShow({});
    FMain->OpenFileDialog = [payeeFile] { return payeeFile; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QVERIFY(FDm->PayerFileOpen);
}

void TstDiskFailures::addingAPayee_data() {
    QTest::addColumn<TFault>("fault");
    QTest::newRow("full disk") << TFault::FullDisk;
    QTest::newRow("file size limit") << TFault::SizeLimit;
}

void TstDiskFailures::addingAPayee() {
    QFETCH(TFault, fault);
    TFaultOn disk(fault, FDisk);
    if (!disk.Available())
        QSKIP("this machine does not let the test mount a small file system");
    // Two payees fill 3,056 bytes of the first page; a third one would cross into the next.
    const QString file =
        WritePair(FDisk + QStringLiteral("/ACME"), PayerNamed(QStringLiteral("Acme")),
                  Payees(2, QStringLiteral("Payee ")));
    const QByteArray before = ReadBytes(file);
    QVERIFY(FDm->OpenPayerFile(file));
    disk.Arm(fault == TFault::SizeLimit ? before.size() + 700 : 0);
    try {
        FDm->RSPayee.NewRec();
        QFAIL("a payee that did not reach the disk was added");
    } catch (const EFileError& e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("Unable to write to %1.\r%2").arg(file, disk.Reason()));
    }
    disk.Disarm();
    QCOMPARE(ReadBytes(file), before); // no partial record at the end
    QCOMPARE(FDm->RSPayee.LastRecord(), 2);
    FDm->ClosePayerFile();
    QCOMPARE(ReadBytes(file), before);
}

void TstDiskFailures::editsAfterTheFolderIsRemoved() {
    const QString folder = FHome.filePath(QStringLiteral("gone"));
    QDir().mkpath(folder);
    const QString file =
        WritePair(folder + QStringLiteral("/ACME"), PayerNamed(QStringLiteral("Acme")),
                  {CheckedPayee(QStringLiteral("P1")), CheckedPayee(QStringLiteral("P2"))});
    OpenInWindow(file);
    QVERIFY(QDir(folder).removeRecursively());

    // A payee edit goes nowhere anybody could read it: refused, not reported as saved.
    FDm->CurPayee.setText(PayeeField::PayeeName, QStringLiteral("Edited"));
    try {
        FDm->RSPayee.PostRec();
        QFAIL("a payee was posted to a file that no longer exists");
    } catch (const EFileError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Unable to write to %1.\rThe file has been removed or "
                                             "replaced since it was opened.")
                                  .arg(file));
    }
    QVERIFY(!QFileInfo::exists(folder));

    // A data-entry screen cannot save either: it says so, and the user may close it without
    // saving instead of being held in it.
    {
        TFrmPayee screen(*FDm, FMain.get());
        screen.show();
        FUser->Messages.clear();
        FUser->Answers = {pn::TMsgResult::Ok, pn::TMsgResult::Cancel};
        screen.done(QDialog::Accepted);
        QVERIFY(screen.isVisible());
        QCOMPARE(FUser->Messages.size(), 2);
        QVERIFY(FUser->Messages[0].Text.startsWith(QStringLiteral("Unable to write to ") + file));
        QCOMPARE(FUser->Messages[1].Text,
                 QStringLiteral("Your changes could not be saved. Close anyway?"));
        FUser->Answers = {pn::TMsgResult::Ok, pn::TMsgResult::Ok};
        screen.done(QDialog::Accepted);
        QVERIFY(!screen.isVisible());
        FUser->Messages.clear();
    }

    // Opening another pair closes this one first; the close cannot save and says so, and the
    // pair stays open for another try (the window shows what is open).
    const QString other =
        WritePair(FHome.filePath(QStringLiteral("OTHER")), PayerNamed(QStringLiteral("Other")),
                  Payees(1, QStringLiteral("O")));
    FMain->OpenFileDialog = [other] { return other; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QCOMPARE(FUser->Messages.size(), 1);
    QCOMPARE(FUser->Messages[0].Icon, pn::TMsgIcon::Error);
    QVERIFY(FUser->Messages[0].Text.startsWith(QStringLiteral("Unable to write to ") + file));
    QCOMPARE(FDm->PayeeFileName, file);
    QVERIFY(FDm->RSPayee.Active() && FDm->PayerFileOpen);
    QVERIFY(FMain->Action(QStringLiteral("MnuSaveAs"))->isEnabled());
    QVERIFY(!QFileInfo::exists(folder)); // nothing was written back into a new folder
}

void TstDiskFailures::pairCopies_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<TFault>("fault");
    AddFaultRows({"MnuSaveAs", "MnuBackup", "MnuRestore"});
    // Restore writes into the folder of the open pair, which cannot be opened on a read-only
    // file system in the first place.
    QTest::newRow("MnuSaveAs, read-only") << QStringLiteral("MnuSaveAs") << TFault::ReadOnly;
    QTest::newRow("MnuBackup, read-only") << QStringLiteral("MnuBackup") << TFault::ReadOnly;
}

// Save As and Backup copy the open pair onto the failing disk over an earlier pair; Restore copies
// a larger backup over the open pair on the failing disk. The copy error names the system's
// reason, the earlier pair is left whole, no temporary file stays behind, no success is reported,
// and the pair that was open is open again.
void TstDiskFailures::pairCopies() {
    QFETCH(QString, command);
    QFETCH(TFault, fault);
    TFaultOn disk(fault, FDisk);
    if (!disk.Available())
        QSKIP("this machine does not let the test mount a small file system");
    const bool restore = command == QLatin1String("MnuRestore");
    const QString plain = FHome.filePath(QStringLiteral("plain"));
    QDir().mkpath(plain);
    // Five payees (7,640 bytes) are copied, the payer file (448 bytes) first; the fault lets the
    // payer file through and stops the payee file.
    const QString big =
        WritePair(plain + QStringLiteral("/ACME"), PayerNamed(QStringLiteral("New")),
                  Payees(5, QStringLiteral("N")));
    const QString target =
        FDisk +
        (command == QLatin1String("MnuSaveAs") ? QStringLiteral("/Q1") : QStringLiteral("/ACME"));
    WritePair(target, PayerNamed(QStringLiteral("Old")), Payees(1, QStringLiteral("Old")));
    const QString open = restore ? target + QStringLiteral(".PE21") : big;
    const QMap<QString, QByteArray> before = Contents(FDisk);
    OpenInWindow(open);
    disk.Arm(4096);

    if (command == QLatin1String("MnuSaveAs")) {
        FMain->SaveFileDialog = [target] { return target + QStringLiteral(".PE21"); };
        FUser->Answers = {pn::TMsgResult::Ok}; // replace the existing Q1
    } else {
        const QString folder = restore ? plain : FDisk;
        PnTest::OnNextModal([folder](QWidget* w) {
            auto* dialog = qobject_cast<TFrmBackup*>(w);
            QVERIFY(dialog);
            dialog->FPath->setText(folder);
            dialog->BtnOk->click();
        });
    }
    FMain->Action(command)->trigger();
    disk.Disarm();

    const TScriptedInteraction::TMessage error = FUser->Messages.last();
    QCOMPARE(error.Icon, pn::TMsgIcon::Error);
    QVERIFY2(error.Text.startsWith(
                 QStringLiteral("The following error occured during the copy file process:\r") +
                 disk.Reason() + QStringLiteral(": ")),
             qPrintable(error.Text));
    for (const auto& message : FUser->Messages)
        QVERIFY(!message.Text.contains(QLatin1String("successfully")));
    QCOMPARE(Contents(FDisk), before);
    QVERIFY(FDm->PayerFileOpen && FDm->RSPayee.Active() && FDm->RSPayer.Active());
    QCOMPARE(FDm->PayeeFileName, open);
    QCOMPARE(FUser->MessageWindowDepth, 0);
}

void TstDiskFailures::transfer_data() {
    QTest::addColumn<TFault>("fault");
    QTest::addColumn<bool>("existing"); // the data folder holds last run's pair
    QTest::newRow("full disk, new pair") << TFault::FullDisk << false;
    QTest::newRow("full disk, pair replaced") << TFault::FullDisk << true;
    QTest::newRow("file size limit, new pair") << TFault::SizeLimit << false;
    QTest::newRow("file size limit, pair replaced") << TFault::SizeLimit << true;
    QTest::newRow("read-only, pair replaced") << TFault::ReadOnly << true;
}

// The data folder on the failing disk, which is another file system than the prior-year folder
// and the work folder: the pair appears whole or not at all.
void TstDiskFailures::transfer() {
    QFETCH(TFault, fault);
    QFETCH(bool, existing);
    TFaultOn disk(fault, FDisk);
    if (!disk.Available())
        QSKIP("this machine does not let the test mount a small file system");
    const QString from = FHome.filePath(QStringLiteral("2020/"));
    QDir().mkpath(from);
    WriteBytes(from + QStringLiteral("ACME.PR20"), PayerNamed(QStringLiteral("Acme")).Bytes());
    QByteArray prior;
    for (const TRecord& payee : Payees(5, QStringLiteral("P")))
        prior += payee.Bytes().left(pn::kPriorPayeeRecSize);
    WriteBytes(from + QStringLiteral("ACME.PE20"), prior);
    if (existing)
        WritePair(FDisk + QStringLiteral("/ACME"), PayerNamed(QStringLiteral("Last run")),
                  Payees(1, QStringLiteral("Old")));
    const QMap<QString, QByteArray> before = Contents(FDisk);

    TTransfer transfer;
    transfer.Path = from;
    transfer.TargetFolder = FDisk;
    transfer.NoOverwrite = false;
    const QStringList found = transfer.CheckPath();
    disk.Arm(4096);
    try {
        transfer.Run(found);
        QFAIL("a transfer onto a failing disk was reported as done");
    } catch (const EFileError& e) {
        QVERIFY2(e.Message().endsWith(QLatin1Char('\r') + disk.Reason()), qPrintable(e.Message()));
    }
    disk.Disarm();
    QCOMPARE(transfer.Count, 0);
    QCOMPARE(Contents(FDisk), before);
}

void TstDiskFailures::reportOutputs_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<TFault>("fault");
    AddFaultRows({"snapshot", "PDF", "HTML"});
}

// A report written as a snapshot (the report run's stream) or exported as PDF or HTML onto the
// failing disk, over an earlier file of the same name: the error names the system's reason, and
// the earlier file stays whole.
void TstDiskFailures::reportOutputs() {
    QFETCH(QString, output);
    QFETCH(TFault, fault);
    TFaultOn disk(fault, FDisk);
    if (!disk.Available())
        QSKIP("this machine does not let the test mount a small file system");
    const auto draw = [](pn::TReportPrinter& p) {
        for (int i = 1; i <= 40; ++i) {
            if (i > 1)
                p.NewPage();
            p.PrintXY(1, 1,
                      QStringLiteral("Page %1 of a report long enough to fill a disk").arg(i));
        }
    };
    const QString source = FHome.filePath(QStringLiteral("source.ndr"));
    {
        pn::TSnapshotWriter writer(source);
        pn::TReportPrinter printer;
        printer.SetOutput(&writer);
        printer.OnPrint = draw;
        printer.Execute();
    }
    const QString target = FDisk + QStringLiteral("/report.") + output.toLower();
    WriteBytes(target, "an earlier file");
    const QMap<QString, QByteArray> before = Contents(FDisk);
    disk.Arm(1024);
    try {
        if (output == QLatin1String("snapshot")) {
            pn::TSnapshotWriter writer(target);
            pn::TReportPrinter printer;
            printer.SetOutput(&writer);
            printer.OnPrint = draw;
            printer.Execute();
        } else {
            pn::TSnapshotReader reader(source);
            if (output == QLatin1String("PDF"))
                pn::TPdfWriter::Export(reader, target, pn::TPdfInfo::Application());
            else
                pn::THtmlWriter::Export(reader, target);
        }
        QFAIL("a report that did not fit was reported as written");
    } catch (const EFileError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Unable to write %1.\r%2").arg(target, disk.Reason()));
    }
    disk.Disarm();
    QCOMPARE(Contents(FDisk), before);
}

QTEST_MAIN(TstDiskFailures)
void TstDiskFailures::payeeExport_data() {
    QTest::addColumn<TFault>("fault");
    QTest::newRow("full disk") << TFault::FullDisk;
    QTest::newRow("file size limit") << TFault::SizeLimit;
}

// An export small enough to sit in a write buffer until the very end over an earlier file: the
// failure comes out, and the earlier file stays whole.
void TstDiskFailures::payeeExport() {
    QFETCH(TFault, fault);
    TFaultOn disk(fault, FDisk);
    if (!disk.Available())
        QSKIP("this machine does not let the test mount a small file system");
    const QString file =
        WritePair(FHome.filePath(QStringLiteral("ACME")), PayerNamed(QStringLiteral("Acme")),
                  Payees(10, QStringLiteral("Payee ")));
    const QString target = FDisk + QStringLiteral("/payees.csv");
    WriteBytes(target, "an earlier file");
    const QMap<QString, QByteArray> before = Contents(FDisk);
    QVERIFY(FDm->OpenPayerFile(file));
    disk.Arm(100);
    try {
        pn::ExportPayeeCsv(*FDm, target);
        QFAIL("an export that did not reach the disk was reported as written");
    } catch (const EFileError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Unable to write %1.\r%2").arg(target, disk.Reason()));
    }
    disk.Disarm();
    QCOMPARE(Contents(FDisk), before);
}

#include "tst_diskfailures.moc"
