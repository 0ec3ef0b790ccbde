/*
 * Drives TPrintRun through its button handlers against payee files written with the fixture, using
 * a layout whose callbacks draw only text so pages can be compared as lists of strings. Red-copy
 * runs send their pages to a TMemorySink set on the printer. Route-1 runs go through a TRvSystem
 * whose UI picks the preview and whose preview override reads the pages back from the snapshot
 * file. Open must come before any run helper, since every helper uses FDm, and cleanup drops FDm
 * after each test. Tests replace the run's SelectFormType, PrintDialog and ValidateAndPost members
 * to answer questions and to record whether, and in what order, they were reached.
 */
#include "common/exceptions.h"
#include "common/settingsstore.h"
#include "payerfixture.h"
#include "printing/printrun.h"
#include "printing/printsetup.h"
#include "report/snapshot.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace pn;

namespace {

// A stand-in layout: route 1 prints the payee's name on its page, route 2 prints
// "<slot>:<name>" at the slot's position.
TPrintLayout StandIn(QStringList* log = nullptr) {
    // Every callback draws text only, so Texts can read each page back. Begin and end append to
    // log when one is given, which lets generatedRoutePrintsOnePagePerForm check that they bracket
    // a route-1 run exactly once.
    TPrintLayout layout;
    layout.BeginGenerated = [log](TReportPrinter&, const TPrintRunState&) {
        if (log)
            *log << QStringLiteral("begin");
    };
    layout.EndGenerated = [log](TReportPrinter&, const TPrintRunState&) {
        if (log)
            *log << QStringLiteral("end");
    };
    layout.PrintGenerated = [](TReportPrinter& page, const TRecord& payee,
                               const TPrintRunState& state) {
        page.PrintXY(1, 1, payee.text(PayeeField::PayeeName));
        // maskChoiceReachesTheLayout expects this extra text when the run's copy-type choice
        // carries the mask flag.
        if (state.MaskSSN)
            page.PrintXY(1, 2, QStringLiteral("masked"));
    };
    layout.PrintRedCopy = [](TReportPrinter& printer, const TRecord& payee, int slot,
                             const TPrintRunState&) {
        // Slot n is drawn at y = n * 3.5: slot 1 at 3.5, slot 2 at 7.0, which is the Y that
        // twoOfThreeNecPayeesShareOneSheet checks.
        printer.PrintXY(1, slot * 3.5,
                        QString::number(slot) + QLatin1Char(':') +
                            payee.text(PayeeField::PayeeName));
    };
    layout.PrintSummary = [](TReportPrinter& page, const TPrintRunState& state) {
        // FormCount is whatever the run puts in the state; form1096Refusals passes 3 and expects
        // "1096 of 3".
        page.PrintXY(1, 1, QStringLiteral("1096 of %1").arg(state.FormCount));
    };
    return layout;
}

// Keeps the text operations of a recorded page in drawing order and drops every other op kind.
QStringList Texts(const TRecordedPage& page) {
    QStringList texts;
    for (const TDrawOp& op : page.List.Ops)
        if (op.Kind == TOpKind::Text)
            texts << op.Text;
    return texts;
}

// A payee with amount in the given box.
TRecord With(const QString& name, const TFieldDef& box, double amount) {
    TRecord r = fixture::Payee(name);
    r.setMoney(box, amount);
    return r;
}

// The report system answers its options dialog with the preview and keeps the pages.
class TPreviewUi : public TRvSystemUi {
public:
    // Answering the options dialog with the preview destination makes a route-1 run end in the
    // system's OverridePreview, where RunGenerated collects the pages. The status calls do
    // nothing, and cancellation is never reported.
    bool RunOutputOptions(TRvSystem&, TOutputOptions& options) override {
        options.Dest = TReportDest::Preview;
        return true;
    }
    void ShowStatus(const QString&) override {}
    void UpdateStatus(const QString&) override {}
    bool StatusCancelled() override { return false; }
    void HideStatus() override {}
};

} // namespace

class TstPrintRun : public QObject {
    Q_OBJECT
private slots:
    // One row per caption. Only Form 1096 is set up with the third argument false.
    void formScreensTitleTheirWindows_data() {
        QTest::addColumn<QString>("form");
        for (const char* form : {"Form 1096", "Form 1098", "Form 1099-DIV", "Form 1099-INT",
                                 "Form 1099-MISC", "Form 1099-NEC", "Form 1099-R", "Form 1099-S"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void formScreensTitleTheirWindows() {
        QFETCH(QString, form);
        TRvSystem system;
        // The Form 1096 row expects no filer file name, while every other row expects PN1099.RPT.
        SetupFormReportSystem(system, form, form != QLatin1String("Form 1096"));
        QCOMPARE(system.TitleSetup, form + " Setup");
        QCOMPARE(system.TitleStatus, form + " Status");
        QCOMPARE(system.TitlePreview, form + " Preview");
        QCOMPARE(system.SystemPrinter.Title, form);
        QCOMPARE(system.SystemFiler.StatusFormat, QStringLiteral("Generating page %p"));
        QCOMPARE(system.SystemPrinter.StatusFormat, QStringLiteral("Printing page %p"));
        QCOMPARE(system.SystemFiler.FileName,
                 form == QLatin1String("Form 1096") ? QString() : QStringLiteral("PN1099.RPT"));
        QVERIFY(system.SystemPreview.Maximized);
        QCOMPARE(system.SystemPreview.MarginPercent, 1.5);
    }

    // The work folder points into FDir, so files the report system writes stay in the temporary
    // directory, which QTemporaryDir removes when the test object is destroyed.
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FDir.isValid());
        TRvSystem::SetWorkFolder(FDir.path());
    }
    // Each test that calls Open gets a fresh module, and resetting here keeps one test's module
    // from reaching the next.
    void cleanup() { FDm.reset(); }

    void jobsStartFromTheStoredSetup() {
        QTemporaryDir config;
        // On Unix, QSettings looks for its files under XDG_CONFIG_HOME, so this gives the store an
        // empty configuration that holds only the values written here.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        TPrinterSettings stored;
        stored.PrinterName = QStringLiteral("Office Laser");
        stored.Copies = 3;
        {
            // The inner scope ends the writing store before the run builds its own view of the
            // settings.
            TSettingsStore store;
            WritePrinterSettings(store, stored);
        }
        TFrmDataModule dm;
        TRvSystem system;
        TReportPrinter printer;
        printer.Settings.OutputFileName = QStringLiteral("out.pdf");
        TPrintRun run(dm, ft1099NEC, QStringLiteral("Form 1099-NEC"), system, printer, {});
        // Both OnBeforePrint hooks are called by hand, as a job would before printing. The stored
        // name is expected on the system, the stored copy count on the printer, and the printer's
        // own output file name must survive.
        system.OnBeforePrint(system);
        printer.OnBeforePrint(printer);
        QCOMPARE(system.PrinterSettings.PrinterName, QStringLiteral("Office Laser"));
        QCOMPARE(printer.Settings.Copies, 3);
        QCOMPARE(printer.Settings.OutputFileName, QStringLiteral("out.pdf"));
        // Clearing the variable sends later tests back to the usual configuration location.
        qunsetenv("XDG_CONFIG_HOME");
    }

    // perSheet lists the slots filled on each sheet: seven NEC forms give 3, 3, 1 (three per
    // sheet), and four MISC forms give 2, 2 (two per sheet).
    void redCopyFillsSlotsInNameOrder_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("forms");
        QTest::addColumn<QList<int>>("perSheet");
        QTest::newRow("seven 1099-NEC: 3, 3, 1") << int(ft1099NEC) << 7 << QList<int>{3, 3, 1};
        QTest::newRow("four 1099-MISC: 2, 2") << int(ft1099MISC) << 4 << QList<int>{2, 2};
        QTest::newRow("three 1099-S: 3") << int(ft1099S) << 3 << QList<int>{3};
        QTest::newRow("one 1098: 1") << int(ft1098) << 1 << QList<int>{1};
    }
    void redCopyFillsSlotsInNameOrder() {
        QFETCH(int, form);
        QFETCH(int, forms);
        QFETCH(QList<int>, perSheet);
        // The 1098 row falls through to the last branch.
        const TFieldDef& box = form == ft1099NEC    ? PayeeField::F1099NEC1
                               : form == ft1099MISC ? PayeeField::F1099MISC1
                               : form == ft1099S    ? PayeeField::F1099S2
                                                    : PayeeField::F1098_1;
        QList<TRecord> payees;
        // Reverse name order on disk, with a payee without the form between each.
        for (int i = forms; i >= 1; --i) {
            payees << With(QStringLiteral("Payee %1").arg(i, 2, 10, QLatin1Char('0')), box,
                           10.0 * i);
            payees << fixture::Payee(QStringLiteral("Payee %1b").arg(i, 2, 10, QLatin1Char('0')));
        }
        Open(payees);
        // Record 2 is made current and loaded before the run, so the test can check afterwards
        // that the run leaves the screen on it.
        FDm->RSPayee.SetCurrentRecord(2);
        FDm->RSPayee.GetRec();
        const QString current = FDm->CurPayee.text(PayeeField::PayeeName);

        const TMemorySink sink = RunRedCopy(TFormType(form));
        QCOMPARE(int(sink.Pages.size()), perSheet.size());
        // n keeps counting across sheets: for 3, 3, 1 the third sheet is expected to hold only
        // "1:Payee 07".
        int n = 1;
        for (int s = 0; s < perSheet.size(); ++s) {
            QStringList expected;
            for (int slot = 1; slot <= perSheet[s]; ++slot, ++n)
                expected << QStringLiteral("%1:Payee %2").arg(slot).arg(n, 2, 10, QLatin1Char('0'));
            QCOMPARE(Texts(sink.Pages[std::size_t(s)]), expected);
        }
        // The screen's payee is the one it showed before.
        QCOMPARE(FDm->RSPayee.CurrentRecord(), 2);
        QCOMPARE(FDm->CurPayee.text(PayeeField::PayeeName), current);
    }

    void twoOfThreeNecPayeesShareOneSheet() {
        // Bob has no amount and is skipped. Alice and Carol are sorted by name into slots 1 and 2
        // of a single sheet.
        Open({With(QStringLiteral("Carol"), PayeeField::F1099NEC1, 5),
              fixture::Payee(QStringLiteral("Bob")),
              With(QStringLiteral("Alice"), PayeeField::F1099NEC1, 7)});
        const TMemorySink sink = RunRedCopy(ft1099NEC);
        QCOMPARE(int(sink.Pages.size()), 1);
        QCOMPARE(Texts(sink.Pages[0]), QStringList({"1:Alice", "2:Carol"}));
        // Ops[1] is the second text drawn, Carol's, at 2 * 3.5.
        QCOMPARE(sink.Pages[0].List.Ops[1].Y, 7.0); // slot 2
    }

    void generatedRoutePrintsOnePagePerForm() {
        QList<TRecord> payees;
        for (const char* name : {"Mike", "Alice", "Zed", "Bob", "Kim"})
            payees << With(QString::fromLatin1(name), PayeeField::F1099INT1, 12.5);
        payees << fixture::Payee(QStringLiteral("Nobody"));
        payees << With(QStringLiteral("Only Box 10"), PayeeField::F1099INT10, 3); // route 1 only
        Open(payees);
        QStringList log;
        // Route 1 gives one page per payee with an INT amount, in name order, leaving out Nobody.
        // Route 2 below drops Only Box 10 and fills two slots per sheet: five names over three
        // sheets.
        const QStringList pages = RunGenerated(ft1099INT, &log);
        QCOMPARE(pages, QStringList({"Alice", "Bob", "Kim", "Mike", "Only Box 10", "Zed"}));
        QCOMPARE(log, QStringList({"begin", "end"}));

        const TMemorySink sink = RunRedCopy(ft1099INT);
        QStringList red;
        for (const auto& page : sink.Pages)
            red << Texts(page);
        QCOMPARE(red, QStringList({"1:Alice", "2:Bob", "1:Kim", "2:Mike", "1:Zed"}));
    }

    void formsTheRouteSkipsLeaveNoEmptyTrailingPage() {
        // Box 11 counts for the MISC totals but not for the route-1 selection: the count says
        // three, two are printed, and the run ends after the second page.
        Open({With(QStringLiteral("A"), PayeeField::F1099MISC1, 5),
              With(QStringLiteral("B"), PayeeField::F1099MISC3, 5),
              With(QStringLiteral("C"), PayeeField::F1099MISC11, 5)});
        // FormTotals is read with the module itself set to MISC, outside any run.
        FDm->CurrentFormType = ft1099MISC;
        QCOMPARE(FDm->FormTotals(), 3);
        QCOMPARE(RunGenerated(ft1099MISC), QStringList({"A", "B"}));
    }

    void maskChoiceReachesTheLayout() {
        Open({With(QStringLiteral("A"), PayeeField::F1099NEC1, 5)});
        QCOMPARE(RunGenerated(ft1099NEC, nullptr, true).join(QLatin1Char('|')),
                 QStringLiteral("A|masked"));
    }

    void refusals_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("message");
        // The comparison is exact: the NEC message ends with a full stop, the other two do not.
        QTest::newRow("1099-NEC has a full stop")
            << int(ft1099NEC) << "There are no forms available for printing.";
        QTest::newRow("1099-MISC")
            << int(ft1099MISC) << "There are no forms available for printing";
        QTest::newRow("1098") << int(ft1098) << "There are no forms available for printing";
    }
    void refusals() {
        QFETCH(int, form);
        QFETCH(QString, message);
        // No payee counts for the tested form: one has no amount, one has 0.004, which
        // selectionTests shows rounds away, and one has only a 1099-R amount.
        Open({fixture::Payee(QStringLiteral("Nothing")),
              With(QStringLiteral("Rounded away"), PayeeField::F1099NEC1, 0.004),
              With(QStringLiteral("Other form"), PayeeField::F1099R1, 5)});
        TRvSystem system;
        TReportPrinter printer;
        TPrintRun run(*FDm, TFormType(form), TPrintRun::Caption(TFormType(form)), system, printer,
                      StandIn());
        bool asked = false;
        run.SelectFormType = [&](const QString&) {
            asked = true;
            return TCopyTypeChoice{1, false};
        };
        try {
            run.BtnPrintClick();
            QFAIL("no refusal");
        } catch (const EPrintException& e) {
            QCOMPARE(e.Message(), message);
        }
        // The refusal must come before the copy-type question is asked.
        QVERIFY(!asked);
    }

    void cancelledChoicesPrintNothing() {
        Open({With(QStringLiteral("A"), PayeeField::F1099NEC1, 5)});
        TRvSystem system;
        TReportPrinter printer;
        TMemorySink sink;
        printer.SetOutput(&sink);
        TPrintRun run(*FDm, ft1099NEC, QStringLiteral("Form 1099-NEC"), system, printer, StandIn());
        QStringList captions;
        int validated = 0;
        // ValidateAndPost is expected to run on both clicks, ahead of the copy-type choice and the
        // print dialog.
        run.ValidateAndPost = [&] { ++validated; };
        int copyType = 0;
        run.SelectFormType = [&](const QString& caption) {
            captions << caption;
            return TCopyTypeChoice{copyType, false};
        };
        bool dialogShown = false;
        run.PrintDialog = [&] {
            dialogShown = true;
            return false;
        };
        // Any preview fails the test, so neither cancelled click may produce output.
        system.OverridePreview = [](TRvSystem&) { QFAIL("previewed"); };
        // Copy type 0 ends the click before the print dialog opens.
        run.BtnPrintClick(); // copy type cancelled
        QVERIFY(!dialogShown);
        copyType = 2;
        run.BtnPrintClick(); // print dialog cancelled
        QVERIFY(dialogShown);
        QVERIFY(sink.Pages.empty());
        QCOMPARE(validated, 2);
        QCOMPARE(captions, QStringList({"Form 1099-NEC", "Form 1099-NEC"}));
    }

    void failedValidationStopsBeforeAnything() {
        Open({With(QStringLiteral("A"), PayeeField::F1099NEC1, 5)});
        TRvSystem system;
        TReportPrinter printer;
        TPrintRun run(*FDm, ft1099NEC, QStringLiteral("Form 1099-NEC"), system, printer, StandIn());
        // The exception must leave BtnPrintClick as an EFieldException, and the copy-type question
        // is never reached.
        run.ValidateAndPost = [] {
            throw EFieldException(QStringLiteral("Payee's name is missing"));
        };
        bool asked = false;
        run.SelectFormType = [&](const QString&) {
            asked = true;
            return TCopyTypeChoice{};
        };
        QVERIFY_THROWS_EXCEPTION(EFieldException, run.BtnPrintClick());
        QVERIFY(!asked);
    }

    // The three calls show the run's refusals by argument. With false first, it refuses with "No
    // forms have been selected for printing" and calls the callback. With true and 0, it refuses
    // with the selected-type message. With true and 3, it prints one summary page.
    void form1096Refusals() {
        Open({With(QStringLiteral("A"), PayeeField::F1099NEC1, 5)});
        TRvSystem system;
        TReportPrinter printer;
        TMemorySink sink;
        printer.SetOutput(&sink);
        TPrintRun run(*FDm, ft1099NEC, QStringLiteral("Form 1096"), system, printer, StandIn());
        // Only the Form 1096 caption gets copy type 2, and the run here carries that caption.
        run.SelectFormType = [](const QString& caption) {
            return TCopyTypeChoice{caption == QLatin1String("Form 1096") ? 2 : 0, false};
        };
        bool focused = false;
        try {
            run.Btn1096PrintClick(false, 3, [&] { focused = true; });
            QFAIL("no refusal");
        } catch (const EPrintException& e) {
            QCOMPARE(e.Message(), QStringLiteral("No forms have been selected for printing"));
        }
        QVERIFY(focused);
        try {
            run.Btn1096PrintClick(true, 0, {});
            QFAIL("no refusal");
        } catch (const EPrintException& e) {
            QCOMPARE(
                e.Message(),
                QStringLiteral("There are no forms of the selected type available for printing"));
        }
        QVERIFY(sink.Pages.empty());
        run.Btn1096PrintClick(true, 3, {});
        QCOMPARE(int(sink.Pages.size()), 1);
        QCOMPARE(Texts(sink.Pages[0]), QStringList{"1096 of 3"});
    }

    // route1 and route2 are the Selected results for route 1 and route 2. In NEC and MISC, 0.004
    // is not selected on either route while 0.005 is. For 1098 and 1099-R, 0.001 is selected only
    // on route 2.
    void selectionTests_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("route1");
        QTest::addColumn<bool>("route2");
        // A NaN amount is expected to select both routes for NEC and S.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("1098 box 6") << int(ft1098) << "F1098_6" << 1.0 << true << true;
        QTest::newRow("1098 a fraction of a cent")
            << int(ft1098) << "F1098_1" << 0.001 << false << true;
        QTest::newRow("1098 box 2 alone") << int(ft1098) << "F1098_2" << 9.0 << false << false;
        QTest::newRow("DIV box 11") << int(ft1099DIV) << "F1099DIV11" << 2.0 << true << true;
        QTest::newRow("DIV box 1b alone")
            << int(ft1099DIV) << "F1099DIV1b" << 2.0 << false << false;
        QTest::newRow("INT box 10 alone") << int(ft1099INT) << "F1099INT10" << 2.0 << true << false;
        QTest::newRow("INT box 8") << int(ft1099INT) << "F1099INT8" << 2.0 << true << true;
        QTest::newRow("MISC box 13") << int(ft1099MISC) << "F1099MISC13" << 2.0 << true << true;
        QTest::newRow("MISC a fraction of a cent")
            << int(ft1099MISC) << "F1099MISC1" << 0.004 << false << false;
        QTest::newRow("MISC box 4 alone")
            << int(ft1099MISC) << "F1099MISC4" << 2.0 << false << false;
        QTest::newRow("NEC a fraction of a cent")
            << int(ft1099NEC) << "F1099NEC1" << 0.004 << false << false;
        QTest::newRow("NEC half a cent rounds up")
            << int(ft1099NEC) << "F1099NEC1" << 0.005 << true << true;
        QTest::newRow("R a fraction of a cent")
            << int(ft1099R) << "F1099R1" << 0.001 << false << true;
        QTest::newRow("S box 2") << int(ft1099S) << "F1099S2" << 100.0 << true << true;
        QTest::newRow("S not a number") << int(ft1099S) << "F1099S2" << nan << true << true;
        QTest::newRow("NEC not a number") << int(ft1099NEC) << "F1099NEC1" << nan << true << true;
    }
    void selectionTests() {
        QFETCH(int, form);
        QFETCH(QString, box);
        QFETCH(double, amount);
        QFETCH(bool, route1);
        QFETCH(bool, route2);
        TRecord payee(PayeeLayout());
        // The row names its box by its layout name, so a misspelt name fails at QVERIFY(field)
        // rather than in a comparison.
        const TFieldDef* field = PayeeLayout().Find(box);
        QVERIFY(field);
        payee.setMoney(*field, amount);
        QCOMPARE(TPrintRun::Selected(payee, TFormType(form), 1), route1);
        QCOMPARE(TPrintRun::Selected(payee, TFormType(form), 2), route2);
    }

private:
    // Each call writes a new payer and payee file pair under FDir with a numbered name, then opens
    // it in a fresh data module.
    void Open(const QList<TRecord>& payees) {
        FDm = std::make_unique<TFrmDataModule>();
        TRecord payer(PayerLayout());
        payer.setText(PayerField::PayerName, QStringLiteral("Payer"));
        const QString file =
            fixture::WritePair(FDir.filePath(QStringLiteral("RUN%1").arg(++FFiles)), payer, payees);
        QVERIFY(FDm->OpenPayerFile(file));
    }

    // Answers the copy-type question with 2 and the mask flag set, and accepts the print dialog,
    // so the red copies go straight into the returned sink.
    TMemorySink RunRedCopy(TFormType form) {
        TRvSystem system;
        TReportPrinter printer;
        TMemorySink sink;
        printer.SetOutput(&sink);
        TPrintRun run(*FDm, form, TPrintRun::Caption(form), system, printer, StandIn());
        run.SelectFormType = [](const QString&) { return TCopyTypeChoice{2, true}; };
        run.PrintDialog = [] { return true; };
        run.BtnPrintClick();
        return sink;
    }

    // The texts of every page of a route-1 run, page by page joined with "|".
    QStringList RunGenerated(TFormType form, QStringList* log = nullptr, bool mask = false) {
        // Copy type 1 starts route 1 through the report system. TPreviewUi chooses the preview,
        // and the override reads the page texts back from the snapshot stream file instead of
        // showing a window.
        TPreviewUi ui;
        TRvSystem system;
        system.Ui = &ui;
        TReportPrinter printer;
        QStringList pages;
        system.OverridePreview = [&](TRvSystem& s) {
            TSnapshotReader snapshot(s.StreamFileName());
            for (int n = 1; n <= snapshot.PageCount(); ++n)
                pages << Texts(snapshot.Page(n)).join(QLatin1Char('|'));
        };
        TPrintRun run(*FDm, form, TPrintRun::Caption(form), system, printer, StandIn(log));
        run.SelectFormType = [mask](const QString&) { return TCopyTypeChoice{1, mask}; };
        run.BtnPrintClick();
        return pages;
    }

    TScriptedInteraction FUser;
    QTemporaryDir FDir;
    std::unique_ptr<TFrmDataModule> FDm;
    // Only grows, so no two Open calls in one test object share a file name.
    int FFiles = 0;
};

QTEST_MAIN(TstPrintRun)
#include "tst_printrun.moc"
