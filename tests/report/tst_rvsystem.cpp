/*
 * Tests TRvSystem, which asks for output options, generates the report into a snapshot stream file
 * and then sends it to a preview, a file or a printer. Most tests replace the dialog and status
 * window with TScriptedUi. It answers the options request from a scripted choice, logs each status
 * call in order and can cancel when a given status text appears. initTestCase makes the temporary
 * folder the work folder for every test, so stream files land there. The last three tests use the
 * real options dialog and status window instead.
 */
#include "common/exceptions.h"
#include "report/frmoutputoptions.h"
#include "report/frmreportstatus.h"
#include "report/rvsystem.h"
#include "report/snapshot.h"
#include "scriptedinteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;

namespace {

// Answers the output-options dialog from a script and records the status window.
class TScriptedUi : public TRvSystemUi {
public:
    // Records the setup title and the options the system offered. It then either refuses, leaving
    // options as given, or replaces them with Choice.
    bool RunOutputOptions(TRvSystem& system, TOutputOptions& options) override {
        SetupTitles << system.TitleSetup;
        Offered = options;
        if (!Accept)
            return false;
        options = Choice;
        return true;
    }
    void ShowStatus(const QString& title) override { Events << QStringLiteral("show ") + title; }
    // Each status text is logged. When a text equals CancelAt, Cancelled is set and stays set, so
    // StatusCancelled reports it from then on.
    void UpdateStatus(const QString& text) override {
        Events << text;
        if (!CancelAt.isEmpty() && text == CancelAt)
            Cancelled = true;
    }
    bool StatusCancelled() override { return Cancelled; }
    void HideStatus() override { Events << QStringLiteral("hide"); }

    bool Accept = true;
    TOutputOptions Choice;
    TOutputOptions Offered;
    QString CancelAt;
    bool Cancelled = false;
    QStringList SetupTitles, Events;
};

// Three pages, each with "page N" at (1, 1). NewPage comes only before pages 2 and 3, because the
// job starts on page 1.
void ThreePages(TReportPrinter& p) {
    for (int i = 1; i <= 3; ++i) {
        if (i > 1)
            p.NewPage();
        p.PrintXY(1, 1, QStringLiteral("page %1").arg(i));
    }
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstRvSystem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FDir.isValid());
        TRvSystem::SetWorkFolder(FDir.path());
    }

    void previewGetsTheGeneratedStream() {
        TScriptedUi ui;
        TRvSystem system;
        system.Ui = &ui;
        SetupTitledReportSystem(system, QStringLiteral("Sample Report"),
                                QStringLiteral("REPORT.RPT"));
        QStringList order;
        // Copies 2 and collate, set here, must appear in ui.Offered, so OnBeforePrint has to run
        // before the options dialog opens.
        system.OnBeforePrint = [&](TRvSystem& s) {
            order << QStringLiteral("before");
            s.PrinterSettings.Copies = 2;
            s.PrinterSettings.Collate = true;
        };
        system.OnPrint = [&](TReportPrinter& p) {
            order << QStringLiteral("print");
            ThreePages(p);
        };
        system.OnAfterPrint = [&](TRvSystem&) { order << QStringLiteral("after"); };
        int previews = 0;
        // The preview hook opens the stream itself to check that it is complete when the hook is
        // called: 3 pages and the title.
        system.OverridePreview = [&](TRvSystem& s) {
            ++previews;
            order << QStringLiteral("preview");
            TSnapshotReader snapshot(s.StreamFileName());
            QCOMPARE(snapshot.PageCount(), 3);
            QCOMPARE(snapshot.Info().Title, QStringLiteral("Sample Report"));
        };
        ui.Choice.Dest = TReportDest::Preview;
        system.Execute();
        QCOMPARE(previews, 1);
        // Expected order: OnBeforePrint, OnPrint, the preview, then OnAfterPrint.
        QCOMPARE(order, QStringList({"before", "print", "preview", "after"}));
        // The dialog opened with the stored settings.
        QCOMPARE(ui.Offered.Copies, 2);
        QVERIFY(ui.Offered.Collate);
        // The setup and status window titles are the report title followed by " Setup" and "
        // Status". The status window logs one "Generating page N" per page, between show and hide.
        QCOMPARE(ui.SetupTitles, QStringList{"Sample Report Setup"});
        QCOMPARE(ui.Events, QStringList({"show Sample Report Status", "Generating page 1",
                                         "Generating page 2", "Generating page 3", "hide"}));
        // The filer's file stays in the work folder.
        QCOMPARE(system.StreamFileName(), FDir.filePath(QStringLiteral("REPORT.RPT")));
        QVERIFY(QFile::exists(system.StreamFileName()));
        QCOMPARE(system.PageCount(), 3);
    }

    // Without SetupTitledReportSystem no stream file name is set, so the run uses a stream file
    // that exists while the preview runs and is gone when Execute returns.
    void temporaryStreamIsRemoved() {
        TScriptedUi ui;
        TRvSystem system;
        system.Ui = &ui;
        system.OnPrint = ThreePages;
        QString seen;
        system.OverridePreview = [&](TRvSystem& s) {
            seen = s.StreamFileName();
            QVERIFY(QFile::exists(seen));
        };
        system.Execute();
        QVERIFY(!seen.isEmpty());
        QVERIFY(!QFile::exists(seen));
    }

    void cancelledDialogRunsNothing() {
        TScriptedUi ui;
        // Refusing the options dialog must stop the run before OnPrint and before the status
        // window is shown, so no event is logged.
        ui.Accept = false;
        TRvSystem system;
        system.Ui = &ui;
        bool printed = false, previewed = false;
        system.OnPrint = [&](TReportPrinter&) { printed = true; };
        system.OverridePreview = [&](TRvSystem&) { previewed = true; };
        system.Execute();
        QVERIFY(!printed);
        QVERIFY(!previewed);
        QVERIFY(ui.Events.isEmpty());
    }

    void cancelInTheStatusWindowStopsTheRun() {
        TScriptedUi ui;
        // The first NewPage starts page 2, whose "Generating page 2" sets Cancelled. drawn then
        // becomes 2, and the next NewPage ends the run. The system must report Aborted, skip the
        // preview and still hide the status window.
        ui.CancelAt = QStringLiteral("Generating page 2");
        TRvSystem system;
        system.Ui = &ui;
        int drawn = 0;
        system.OnPrint = [&](TReportPrinter& p) {
            for (int i = 0; i < 100; ++i) {
                if (i)
                    p.NewPage();
                ++drawn;
            }
        };
        bool previewed = false;
        system.OverridePreview = [&](TRvSystem&) { previewed = true; };
        system.Execute();
        QVERIFY(system.Aborted());
        QVERIFY(!previewed);
        QCOMPARE(drawn, 2);
        QCOMPARE(ui.Events.last(), QStringLiteral("hide"));
    }

    void fileDestinationWritesTheChosenFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        // The output file's extension chooses the format, and each row names the leading bytes
        // that format must begin with.
        QTest::newRow("PDF") << "out.pdf" << QByteArray("%PDF-1.4");
        QTest::newRow("HTML") << "out.html" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("snapshot") << "out.ndr" << QByteArray("PNNDR");
    }
    void fileDestinationWritesTheChosenFormat() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        TScriptedUi ui;
        ui.Choice.Dest = TReportDest::File;
        ui.Choice.FileName = FDir.filePath(name);
        TRvSystem system;
        system.Ui = &ui;
        SetupTitledReportSystem(system, QStringLiteral("Sample Report"),
                                QStringLiteral("REPORT.RPT"));
        system.OnPrint = ThreePages;
        system.Execute();
        const QByteArray bytes = Bytes(ui.Choice.FileName);
        QVERIFY(bytes.startsWith(start));
        // A snapshot destination must be a byte-for-byte copy of the generated stream.
        if (name.endsWith(QLatin1String(".ndr")))
            QCOMPARE(bytes, Bytes(system.StreamFileName()));
    }

    void withoutSetupTheDefaultDestinationIsUsed() {
        TRvSystem system;
        // With SystemSetups 0 no options dialog is asked for, and the default destination must
        // show the preview.
        system.SystemSetups = 0;
        TScriptedUi ui;
        system.Ui = &ui;
        system.OnPrint = ThreePages;
        int previews = 0;
        system.OverridePreview = [&](TRvSystem&) { ++previews; };
        system.Execute();
        QCOMPARE(previews, 1);
        QVERIFY(ui.SetupTitles.isEmpty());
    }

    void printerDestinationPrintsEveryCopy() {
        // Needs the pdfinfo tool to count pages. OnBeforePrint points the printer output at a PDF
        // file, so 2 copies of 3 pages must give 6 pages.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler's pdfinfo is not installed");
        TScriptedUi ui;
        ui.Choice.Dest = TReportDest::Printer;
        ui.Choice.Copies = 2;
        TRvSystem system;
        system.Ui = &ui;
        SetupTitledReportSystem(system, QStringLiteral("Sample Report"),
                                QStringLiteral("REPORT.RPT"));
        const QString pdf = FDir.filePath(QStringLiteral("printed.pdf"));
        system.OnBeforePrint = [&](TRvSystem& s) { s.PrinterSettings.OutputFileName = pdf; };
        system.OnPrint = ThreePages;
        system.Execute();
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages: +6\n"))),
                 qPrintable(text));
        // The test expects 7 status events for the two copies, counted from the first "Printing
        // page 1" to the end of the log.
        QCOMPARE(ui.Events.mid(ui.Events.indexOf(QStringLiteral("Printing page 1"))).size(), 7);
    }

    void printerDestinationWithoutPrinters() {
        // Runs only on a machine without printers, where choosing the printer destination must end
        // with one message through TScriptedInteraction.
        if (!TReportPrinter::NoPrinters())
            QSKIP("this machine has printers");
        TScriptedInteraction user;
        TScriptedUi ui;
        ui.Choice.Dest = TReportDest::Printer;
        TRvSystem system;
        system.Ui = &ui;
        system.OnPrint = ThreePages;
        system.Execute();
        QCOMPARE(user.MessageTexts(),
                 QStringList{QStringLiteral("No printers are defined, aborting print job.")});
    }

    // The real windows.
    void outputOptionsDialogOffersWhatTheSystemAllows() {
        TRvSystem system;
        SetupTitledReportSystem(system, QStringLiteral("Sample Report"),
                                QStringLiteral("REPORT.RPT"));
        int setups = 0;
        system.OnPrinterSetup = [&](TRvSystem& s) {
            ++setups;
            s.PrinterSettings.Copies = 4;
        };
        // Clearing ssAllowDestFile must disable the file option. Preview must be preselected, and
        // the copies box starts from the options passed in.
        system.SystemSetups &= ~unsigned(TRvSystem::ssAllowDestFile);
        TOutputOptions options;
        options.Copies = 2;
        TFrmOutputOptions dialog(system, options);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sample Report Setup"));
        QVERIFY(dialog.RBPreview->isChecked());
        QVERIFY(!dialog.RBFile->isEnabled());
        QCOMPARE(dialog.SpnCopies->value(), 2);
        // The printer setup button calls OnPrinterSetup, and the dialog must then reread copies
        // from PrinterSettings, so 2 becomes 4.
        QTest::mouseClick(dialog.BtnPrinterSetup, Qt::LeftButton);
        QCOMPARE(setups, 1);
        QCOMPARE(dialog.SpnCopies->value(), 4);
        dialog.RBPrinter->setChecked(true);
        // Options() collects the dialog's state, and the checked duplex box must give
        // kDuplexVertical.
        dialog.ChkDuplex->setChecked(true);
        const TOutputOptions chosen = dialog.Options();
        QCOMPARE(chosen.Dest, TReportDest::Printer);
        QCOMPARE(chosen.Copies, 4);
        QCOMPARE(chosen.Duplex, kDuplexVertical);
    }

    // Without the report system's own printer setup or the program's printer dialog installed,
    // the button has nothing to open.
    void printerSetupButtonNeedsASetupToOpen() {
        TRvSystem system;
        TFrmOutputOptions dialog(system, TOutputOptions());
        QVERIFY(!dialog.BtnPrinterSetup->isEnabled());
    }

    void statusWindowCancelStopsGeneration() {
        // TReportWindows supplies the real status window. SystemSetups 0 skips the options dialog,
        // and an empty stream name is passed.
        TReportWindows windows;
        TRvSystem system;
        system.Ui = &windows;
        system.SystemSetups = 0;
        SetupTitledReportSystem(system, QStringLiteral("Sample Report"), QString());
        QString title;
        int drawn = 0;
        // The status window is modal while OnPrint runs, so it is found through activeModalWidget.
        // On the third page its label must read "Generating page 3", and its Cancel button is
        // clicked.
        system.OnPrint = [&](TReportPrinter& p) {
            for (int i = 0; i < 50; ++i) {
                if (i)
                    p.NewPage();
                if (++drawn == 3) {
                    auto* status =
                        qobject_cast<TFrmReportStatus*>(QApplication::activeModalWidget());
                    QVERIFY(status);
                    title = status->windowTitle();
                    QCOMPARE(status->LblStatus->text(), QStringLiteral("Generating page 3"));
                    QTest::mouseClick(status->BtnCancel, Qt::LeftButton);
                }
            }
        };
        system.Execute();
        QCOMPARE(title, QStringLiteral("Sample Report Status"));
        QVERIFY(system.Aborted());
        QCOMPARE(drawn, 4); // the run stops at the next page break
        // No modal window may remain after the run, so the status window must have been closed.
        QVERIFY(!QApplication::activeModalWidget());
    }

private:
    // Work folder for every test, removed with its contents when the test object is destroyed.
    QTemporaryDir FDir;
};

QTEST_MAIN(TstRvSystem)
#include "tst_rvsystem.moc"
