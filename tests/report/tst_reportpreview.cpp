/*
 * Tests the report preview window, TFrmReportPreview, by driving its keys, buttons and wheel and
 * reading back its page, zoom, status bar and output files. initTestCase writes two snapshot
 * files, one of five pages and one of one page, into a temporary folder. Each test then opens a
 * fresh preview on one of them through Open, which runs InitFromRPSystem before the window is
 * shown. File dialogs are replaced by assigning AskFileName, so save, export and open run without
 * user input, and the tests can check the titles and filters that were asked for. The last test
 * instead runs a whole report system and inspects, from a timer, the modal preview it opens.
 */
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "report/frmreportpreview.h"
#include "report/snapshot.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <limits>

using namespace pn;

namespace {

// Records a report with the given number of pages into a snapshot file at path and returns path.
// The printer starts on page 1, so NewPage is called only before pages 2 onward. For pages = 5
// that is four calls, and each page carries the text "page N" at (1, 1).
QString WriteReport(const QString& path, int pages) {
    TSnapshotWriter writer(path);
    TReportPrinter printer;
    printer.SetOutput(&writer);
    printer.OnPrint = [pages](TReportPrinter& p) {
        for (int i = 1; i <= pages; ++i) {
            if (i > 1)
                p.NewPage();
            p.PrintXY(1, 1, QStringLiteral("page %1").arg(i));
        }
    };
    printer.Execute();
    return path;
}

// Reads the whole file. A file that cannot be opened gives an empty array instead of failing the
// test here.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstReportPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Sets a fixed locale so the texts compared below do not vary with the machine's locale.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FDir.isValid());
        // Both files are written once and shared by every test. Tests that write files use other
        // names in the same folder.
        FFive = WriteReport(FDir.filePath(QStringLiteral("five.ndr")), 5);
        FOne = WriteReport(FDir.filePath(QStringLiteral("one.ndr")), 1);
    }

    // With one page, all four paging buttons are disabled while every zoom button stays enabled,
    // and the preview opens at 85 % zoom.
    void onePageReportDisablesPaging() {
        auto preview = Open(FOne);
        QCOMPARE(preview->StatusBar->currentMessage(), QStringLiteral(" Page 1 of 1"));
        for (QToolButton* b :
             {preview->BtnFirst, preview->BtnPrior, preview->BtnNext, preview->BtnLast})
            QVERIFY(!b->isEnabled());
        for (QToolButton* b : {preview->BtnZoomIn, preview->BtnZoomOut, preview->BtnZoomWidth,
                               preview->BtnZoomFit, preview->BtnZoomActual})
            QVERIFY(b->isEnabled());
        QCOMPARE(preview->ZoomFactor(), 85.0);
    }

    void pagingKeysAndButtons() {
        auto preview = Open(FFive);
        QCOMPARE(preview->StatusBar->currentMessage(), QStringLiteral(" Page 1 of 5"));
        QVERIFY(!preview->BtnFirst->isEnabled());
        QVERIFY(preview->BtnNext->isEnabled());
        // Alt+N moves to the next page: two presses from page 1 reach page 3, and the status bar
        // follows.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(preview->CurrentPage(), 3);
        QCOMPARE(preview->StatusBar->currentMessage(), QStringLiteral(" Page 3 of 5"));
        // Alt+L jumps to the last page, which disables Next and Last but leaves Prior enabled.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(preview->CurrentPage(), 5);
        QVERIFY(!preview->BtnNext->isEnabled());
        QVERIFY(!preview->BtnLast->isEnabled());
        QVERIFY(preview->BtnPrior->isEnabled());
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier); // no wrap-around
        QCOMPARE(preview->CurrentPage(), 5);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(preview->CurrentPage(), 4);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(preview->CurrentPage(), 4); // other modifiers held: not the shortcut
        // Alt+F returns to page 1; the tool buttons are then checked to do the same as the keys.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(preview->CurrentPage(), 1);
        QTest::mouseClick(preview->BtnLast, Qt::LeftButton);
        QCOMPARE(preview->CurrentPage(), 5);
        QTest::mouseClick(preview->BtnPrior, Qt::LeftButton);
        QCOMPARE(preview->CurrentPage(), 4);
    }

    void arrowsAndWheelCrossPageEdges() {
        auto preview = Open(FFive);
        QScrollBar* bar = preview->ScrollBox1->verticalScrollBar();
        // The page must be taller than the viewport, or there would be no scrolling within a page
        // to test.
        QVERIFY(bar->maximum() > 0);
        // Down is pressed until the page changes, capped at 1000 presses so that a preview which
        // never turns the page fails the comparison below instead of looping for ever. Scrolling
        // past the bottom of page 1 must show page 2 from its top (value 0). Up at the top of page
        // 2 goes back to the bottom of page 1 (the maximum).
        for (int i = 0; i < 1000 && preview->CurrentPage() == 1; ++i)
            QTest::keyClick(preview->ScrollBox1, Qt::Key_Down);
        QCOMPARE(preview->CurrentPage(), 2);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_Up);
        QCOMPARE(preview->CurrentPage(), 1);
        QCOMPARE(bar->value(), bar->maximum());
        // The wheel acts as the arrows.
        QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // An angle delta of (0, -120) is one wheel notch turned down. It is sent to the viewport,
        // where a scroll area receives its wheel events.
        QApplication::sendEvent(preview->ScrollBox1->viewport(), &down);
        QCOMPARE(preview->CurrentPage(), 2);
        QCOMPARE(bar->value(), 0);
        // PageUp and PageDown at the page edges turn the page the same way the arrows do.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_PageUp);
        QCOMPARE(preview->CurrentPage(), 1);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(preview->ScrollBox1, Qt::Key_PageDown);
        QCOMPARE(preview->CurrentPage(), 2);
        // End and Home only scroll within the current page: the bar goes to its ends and the page
        // stays 2.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(preview->ScrollBox1, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(preview->CurrentPage(), 2);
    }

    void zoomKeys() {
        auto preview = Open(FFive);
        // Each zoom key step is 10 points: 85 + 10 = 95, then two steps down give 95 - 20 = 75.
        // Ctrl+A then sets actual size, 100 %.
        QTest::keyClick(preview->ScrollBox1, '+');
        QCOMPARE(preview->ZoomFactor(), 95.0);
        QTest::keyClick(preview->ScrollBox1, '-');
        QTest::keyClick(preview->ScrollBox1, '-');
        QCOMPARE(preview->ZoomFactor(), 75.0);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(preview->ZoomFactor(), 100.0);
        // Ctrl+F fits the whole page in the 800 × 600 window set by Open, so the zoom drops below
        // 100 % and no vertical scrolling remains. Ctrl+W then fits the width, which gives a
        // larger zoom than the fit and leaves no horizontal scrolling.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_F, Qt::ControlModifier);
        const double fit = preview->ZoomFactor();
        QVERIFY(fit < 100.0);
        QVERIFY(preview->ScrollBox1->verticalScrollBar()->maximum() == 0);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(preview->ZoomFactor() > fit);
        QCOMPARE(preview->ScrollBox1->horizontalScrollBar()->maximum(), 0);
    }

    void printingNotAllowedLeavesExportsOff() {
        TRvSystem system;
        // Clears only the soAllowPrintFromPreview bit of SystemOptions, keeping the other default
        // options.
        system.SystemOptions &= ~unsigned(TRvSystem::soAllowPrintFromPreview);
        auto preview = Open(FFive, &system);
        // Printing and both exports follow that bit, while saving the snapshot stays allowed.
        QVERIFY(!preview->BtnPrint->isEnabled());
        QVERIFY(!preview->BtnExportPDF->isEnabled());
        QVERIFY(!preview->BtnExportHTML->isEnabled());
        QVERIFY(preview->BtnSave->isEnabled());
        int asked = 0;
        // Counts file-dialog requests. The shortcuts for print, PDF and HTML must not reach a
        // dialog at all, and the window must stay open.
        preview->AskFileName = [&](const QString&, const QString&, const QString&, bool) {
            ++asked;
            return QString();
        };
        QTest::keyClick(preview->ScrollBox1, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(asked, 0);
        QVERIFY(preview->isVisible());
    }

    void saveWritesTheStreamUnchanged() {
        auto preview = Open(FFive);
        // Moves to page 2 first, so the test can check that saving leaves the page and status as
        // they were.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier);
        const QString target = FDir.filePath(QStringLiteral("saved.ndr"));
        QStringList titles;
        // Records each dialog's title and filter, and answers only a save request with the target
        // path; any other request gets an empty string.
        preview->AskFileName = [&](const QString& title, const QString& filter, const QString&,
                                   bool save) {
            titles << title + QLatin1Char('|') + filter;
            return save ? target : QString();
        };
        QTest::keyClick(preview->ScrollBox1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(titles, QStringList{"Save to Snapshot Document|Snapshot Document (*.ndr)"});
        // The saved file must equal the opened snapshot byte for byte.
        QCOMPARE(Bytes(target), Bytes(FFive));
        QCOMPARE(preview->CurrentPage(), 2);
        QCOMPARE(preview->StatusBar->currentMessage(), QStringLiteral(" Page 2 of 5"));
    }

    void exportsWriteTheirFiles() {
        auto preview = Open(FFive);
        QString answer;
        QStringList titles;
        // answer is read when the dialog is asked, so setting it before each export picks that
        // export's file name.
        preview->AskFileName = [&](const QString& title, const QString& filter, const QString&,
                                   bool) {
            titles << title + QLatin1Char('|') + filter;
            return answer;
        };
        answer = FDir.filePath(QStringLiteral("export.pdf"));
        QTest::keyClick(preview->ScrollBox1, Qt::Key_D, Qt::ControlModifier);
        // The PDF is checked by its header and by one "/Type/Page/" entry per page, 5 in all; the
        // HTML is checked below by one page svg element per page.
        QVERIFY(Bytes(answer).startsWith("%PDF-1.4"));
        QCOMPARE(Bytes(answer).count("/Type/Page/"), 5);
        answer = FDir.filePath(QStringLiteral("export.html"));
        QTest::mouseClick(preview->BtnExportHTML, Qt::LeftButton);
        QCOMPARE(QString::fromUtf8(Bytes(answer)).count(QStringLiteral("<svg class=\"page\"")), 5);
        QCOMPARE(titles, QStringList({"Save to PDF Document|Adobe Portable Document (*.pdf)",
                                      "Save to HTML Document|Web Document (*.html)"}));
    }

    void openingAnotherSnapshotRenamesTheWindow() {
        auto preview = Open(FFive);
        // Answers only an open request with the exact title and filter of the snapshot dialog,
        // returning FOne; every other request gets an empty string.
        preview->AskFileName = [&](const QString& title, const QString& filter, const QString&,
                                   bool save) {
            return !save && filter == QLatin1String("Snapshot Files (*.ndr)") &&
                           title == QLatin1String("Open")
                       ? FOne
                       : QString();
        };
        QTest::keyClick(preview->ScrollBox1, Qt::Key_O, Qt::ControlModifier);
        // After the open, the title names the new file, the page count and status come from the
        // one-page report, and AlternateNDRLoaded must report true.
        QCOMPARE(preview->windowTitle(), kAppTitle + QStringLiteral(" - one.ndr"));
        QCOMPARE(preview->PageCount(), 1);
        QVERIFY(preview->AlternateNDRLoaded());
        QCOMPARE(preview->StatusBar->currentMessage(), QStringLiteral(" Page 1 of 1"));
    }

    void damagedSnapshotIsReportedNotShown() {
        const QString bad = FDir.filePath(QStringLiteral("bad.ndr"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file holds a few leading bytes followed by text that is not a valid snapshot;
        // InitFromRPSystem must throw EFileError for it.
        f.write("PNNDR\r\n\x1a garbage");
        f.close();
        TFrmReportPreview preview;
        preview.InputFileName = bad;
        QVERIFY_THROWS_EXCEPTION(EFileError, preview.InitFromRPSystem());
    }

    void damagedSnapshotOpenedKeepsTheReportShown_data() {
        QTest::addColumn<bool>("badArtwork"); // else a page of no usable size
        // With false, the page size gets a NaN width; with true, the page size is kept and the
        // artwork's font gets a size of 1e9 points.
        QTest::newRow("page 1 of NaN width") << false;
        QTest::newRow("artwork of page 1 damaged") << true;
    }
    // Open reads the new report's first page (and what it draws) before it lets the old report
    // go: a file that fails leaves the window showing, and painting, the report it had.
    void damagedSnapshotOpenedKeepsTheReportShown() {
        QFETCH(bool, badArtwork);
        const QString bad = FDir.filePath(QStringLiteral("nan.ndr"));
        {
            // The writer lives only in this block, so it is destroyed before the preview reads the
            // file. The one page draws artwork 1, whose font list holds Arial at 6 points, or at
            // 1e9 for the artwork row.
            TSnapshotWriter writer(bad);
            writer.BeginDocument({});
            TArtwork face;
            face.Id = 1;
            face.List.Fonts.push_back(TPrintFont{QStringLiteral("Arial"), badArtwork ? 1e9 : 6.0});
            writer.AddArtwork(face);
            TRecordedPage page;
            page.Number = 1;
            // Only the NaN row touches the page size; the artwork row leaves it at its default.
            if (!badArtwork)
                page.Size.setWidth(std::numeric_limits<double>::quiet_NaN());
            TDrawOp draw;
            draw.Kind = TOpKind::Artwork;
            draw.Artwork = 1;
            page.List.Ops.push_back(draw);
            writer.AddPage(page);
            writer.EndDocument();
        }
        auto preview = Open(FFive);
        const QString title = preview->windowTitle();
        // Moving to page 3 gives the old report a state to keep: the grabbed image, title, page
        // count, status and further paging must all be unchanged after the failed open.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier);
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier);
        const QImage before = preview->grab().toImage();
        // OpenFile must throw EFileError for either damaged file.
        QVERIFY_THROWS_EXCEPTION(EFileError, preview->OpenFile(bad));
        QCOMPARE(preview->grab().toImage(), before); // painted through the old report
        QCOMPARE(preview->windowTitle(), title);
        QCOMPARE(preview->PageCount(), 5);
        QCOMPARE(preview->StatusBar->currentMessage(), QStringLiteral(" Page 3 of 5"));
        // Paging still works on the old report: Alt+N from page 3 reaches page 4.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(preview->CurrentPage(), 4);
    }

    void escapeCloses() {
        auto preview = Open(FOne);
        // Escape on the scroll box must close the preview window.
        QTest::keyClick(preview->ScrollBox1, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
    }

    void overridePreviewShowsTheRunsReport() {
        TRvSystem system;
        // SystemSetups = 0 skips the output-options dialog, and soShowStatus is cleared, so the
        // window found by activeModalWidget below is expected to be the preview.
        system.SystemSetups = 0;
        system.SystemOptions &= ~unsigned(TRvSystem::soShowStatus);
        SetupTitledReportSystem(system, QStringLiteral("Sample Report"),
                                QStringLiteral("REPORT.RPT"));
        // Prints one text and then calls NewPage, so the report has two pages and the status reads
        // "Page 1 of 2".
        system.OnPrint = [](TReportPrinter& p) {
            p.PrintXY(1, 1, QStringLiteral("x"));
            p.NewPage();
        };
        QString caption, status;
        QImage page;
        double dpi = 0;
        // A zero-delay timer fires once the event loop runs again, which happens while Execute
        // shows the preview modally. The lambda reads the preview's state and closes it so that
        // Execute can return.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<TFrmReportPreview*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            caption = preview->windowTitle();
            status = preview->StatusBar->currentMessage();
            // Grabs only the scrolled widget, the sheet and its surroundings, and turns the zoom
            // into pixels per inch on screen: logical dpi × ZoomFactor / 100.
            page = preview->ScrollBox1->widget()->grab().toImage();
            dpi = preview->logicalDpiX() * preview->ZoomFactor() / 100.0;
            preview->close();
        });
        // Makes the run's stream file land in the temporary folder.
        TRvSystem::SetWorkFolder(FDir.path());
        system.OverridePreview = [](TRvSystem& s) { ReportSystemOverridePreview(s, nullptr); };
        system.Execute();
        QCOMPARE(caption, QStringLiteral("Sample Report Preview"));
        QCOMPARE(status, QStringLiteral(" Page 1 of 2"));

        // The report system's preview settings: a margin of 1.5 % of the sheet's width around
        // the sheet, and a shadow 5 pixels deep along its right and bottom edges.
        QVERIFY(!page.isNull());
        // Sheet edges in pixels for an 8.5 × 11 inch sheet. At 96 dpi, margin = round(8.5 × 96 ×
        // 0.015) = round(12.24) = 12, right = 12 + 816 = 828 and bottom = 12 + 1056 = 1068.
        const int margin = int(std::round(8.5 * dpi * 0.015));
        const int right = margin + int(std::round(8.5 * dpi));
        const int bottom = margin + int(std::round(11 * dpi));
        const int middle = page.height() / 2;
        const auto grey = [&](int x, int y) { return qGray(page.pixel(x, y)); };
        // The horizontal samples are taken at mid height, away from the sheet's top and bottom
        // edges.
        QCOMPARE(grey(margin - 2, middle), grey(0, middle)); // background up to the sheet
        QCOMPARE(grey(margin + 3, middle), 255);             // the sheet
        QVERIFY(grey(right + 3, middle) < 100);              // its shadow on the right
        QVERIFY(grey(right + 3, margin + 2) > 100);          // which starts 5 pixels down
        QVERIFY(grey(page.width() / 2, bottom + 3) < 100);   // and below it
        QCOMPARE(grey(right + 8, middle), grey(0, middle));  // 5 pixels deep
    }

private:
    // Builds a preview for the file, optionally tied to a report system, and sizes it to 800 × 600
    // so the fit and width zooms and scroll ranges are the same on every run. It then initialises
    // the preview from the file, shows it and waits for it to be exposed; a window that is not
    // exposed only logs a warning. The unique_ptr ties the window's lifetime to the test.
    std::unique_ptr<TFrmReportPreview> Open(const QString& file, TRvSystem* system = nullptr) {
        auto preview = std::make_unique<TFrmReportPreview>();
        preview->ReportSystem = system;
        preview->InputFileName = file;
        preview->resize(800, 600);
        preview->InitFromRPSystem();
        preview->show();
        if (!QTest::qWaitForWindowExposed(preview.get()))
            qWarning("preview not exposed");
        // ScrollBox1 receives every key and wheel event the tests send, so it is given focus.
        preview->ScrollBox1->setFocus();
        return preview;
    }

    // QTemporaryDir removes the folder and its files when the test object is destroyed, after all
    // tests have run.
    QTemporaryDir FDir;
    // Paths to the five-page and one-page snapshots written in initTestCase.
    QString FFive, FOne;
};

QTEST_MAIN(TstReportPreview)
#include "tst_reportpreview.moc"
