/*
 * Writes a sample three-page report to a snapshot file and checks that the reader returns each
 * page, the shared artwork and the title exactly as a memory sink recorded them. The same drawing
 * routine feeds both the file writer and the memory sink, so the sink's lists serve as the
 * expected values. The fixture bytes are then damaged, cut or given out-of-range values. Each such
 * failure must surface as an EFileError with a readable reason, and missing or cancelled files
 * must not open.
 */
#include "common/exceptions.h"
#include "report/reportprinter.h"
#include "report/snapshot.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

using namespace pn;

// Registers the page type with Qt's meta-type system so outOfRangeValuesAreRefused_data can use it
// as a data column.
Q_DECLARE_METATYPE(pn::TRecordedPage)

namespace {

// A three-page report with artwork on every page and one of each kind of operation.
void Draw(TReportPrinter& p) {
    // NewPage is called only twice, yet three pages are expected, so the first page exists without
    // it.
    for (int i = 1; i <= 3; ++i) {
        if (i > 1)
            p.NewPage();
        // The same key is drawn on all three pages; artworkIsStoredOnce relies on its label text
        // appearing only once in the file, so the writer must keep one copy under one id.
        p.DrawArtwork(QStringLiteral("Face"), [](QPainter& painter, const TInchFrame& frame) {
            painter.drawRect(frame.Map(QRectF(0.5, 0.5, 7.5, 3.5)));
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(6);
            painter.setFont(font);
            painter.drawText(frame.Map(QPointF(0.6, 0.7)), QStringLiteral("PAYER'S name"));
        });
        p.SetFont(QStringLiteral("Courier New"), 12);
        // The accented characters take the text beyond ASCII, and %1 makes each page's text
        // differ, so page lists cannot be mistaken for one another when compared.
        p.PrintXY(0.6, 1.0, QStringLiteral("Page %1 é ü ¢").arg(i));
        p.SetFont(QStringLiteral("Arial"), 9);
        p.PrintRight(QStringLiteral("1,234.50"), 4.4);
        p.Line(0.5, 5, 8, 5, 0.01);
        p.Rectangle(0.188, 0.5, 2.625, 1, 0, 0, true);
        p.FillRect(1, 6, 0.02, 0.13);
        // Covers free-form painting; its output must also come back equal to the memory sink's
        // record.
        p.PaintWith([](QPainter& painter, const TInchFrame& frame) {
            painter.setBrush(Qt::gray);
            painter.drawPolygon(QPolygonF(
                {frame.Map(QPointF(1, 7)), frame.Map(QPointF(2, 7)), frame.Map(QPointF(1.5, 8))}));
        });
    }
}

// Runs the report into the snapshot file and, when copy is given, a second time into that memory
// sink; because Draw draws the same thing each run, the sink then holds what the file should give
// back.
QString WriteReport(const QString& path, TMemorySink* copy = nullptr) {
    TSnapshotWriter writer(path);
    TReportPrinter printer;
    printer.Title = QStringLiteral("Sample Report");
    printer.SetOutput(&writer);
    printer.OnPrint = Draw;
    printer.Execute();
    if (copy) {
        printer.SetOutput(copy);
        printer.Execute();
    }
    return path;
}

// Compares two drawing lists member by member, so a failure names the first differing field. A
// failing QCOMPARE returns only from this helper, and QTest still records the failure.
void CompareLists(const TDrawList& a, const TDrawList& b) {
    QCOMPARE(a.Fonts.size(), b.Fonts.size());
    for (std::size_t i = 0; i < a.Fonts.size(); ++i)
        QVERIFY(a.Fonts[i] == b.Fonts[i]);
    QCOMPARE(a.Ops.size(), b.Ops.size());
    for (std::size_t i = 0; i < a.Ops.size(); ++i) {
        const TDrawOp &x = a.Ops[i], &y = b.Ops[i];
        QCOMPARE(x.Kind, y.Kind);
        QCOMPARE(x.Text, y.Text);
        QCOMPARE(x.X, y.X);
        QCOMPARE(x.Y, y.Y);
        QCOMPARE(x.X2, y.X2);
        QCOMPARE(x.Y2, y.Y2);
        QCOMPARE(x.Font, y.Font);
        QCOMPARE(x.Pen, y.Pen);
        QCOMPARE(x.Fill, y.Fill);
        QCOMPARE(x.PenWidth, y.PenWidth);
        QCOMPARE(x.ScreenOnly, y.ScreenOnly);
        QCOMPARE(x.Closed, y.Closed);
        QCOMPARE(x.Artwork, y.Artwork);
        QCOMPARE(x.Points, y.Points);
    }
}

} // namespace

class TstSnapshot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The default locale is fixed before any report is written so locale-dependent formatting
        // does not vary with the machine running the tests.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FDir.isValid());
        // The reference file and the expected lists come from the same Draw; FGood keeps the
        // file's bytes for the tests that search or damage them.
        WriteReport(FDir.filePath(QStringLiteral("good.ndr")), &FExpected);
        FGood = fixtureBytes();
    }

    void pagesComeBackExactlyAndOneAtATime() {
        TSnapshotReader reader(FDir.filePath(QStringLiteral("good.ndr")));
        QCOMPARE(reader.Info().Title, QStringLiteral("Sample Report"));
        QCOMPARE(reader.PageCount(), 3);
        // The last page first: each page is read on its own through the index.
        for (int n : {3, 1, 2}) {
            const TRecordedPage page = reader.Page(n);
            QCOMPARE(page.Number, n);
            // Draw sets no sheet size, and each page must come back as 8.5 by 11 inches.
            QCOMPARE(page.Size, QSizeF(8.5, 11.0));
            CompareLists(page.List, FExpected.Pages[std::size_t(n - 1)].List);
        }
        // Three pages drew the Face artwork, yet only one id, 1, is listed; asking for id 2 must
        // give null rather than throw.
        QCOMPARE(reader.ArtworkIds(), std::vector<int>{1});
        const TArtwork* face = reader.Artwork(1);
        QVERIFY(face);
        QCOMPARE(face->Key, QStringLiteral("Face"));
        CompareLists(face->List, FExpected.Artworks[0].List);
        QVERIFY(!reader.Artwork(2));
    }

    void artworkIsStoredOnce() {
        // Searches the raw file bytes: the artwork's label appears once though it was drawn three
        // times, while each page's own text, Page 1 to Page 3, appears once per page.
        QCOMPARE(FGood.count("PAYER'S name"), 1);
        QCOMPARE(FGood.count("Page "), 3);
    }

    void damagedFilesGiveAClearError_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = fixtureBytes();
        // The reason strings are matched with contains, so a row may give just the start of a
        // message, as the last row does.
        QTest::newRow("empty file") << QByteArray() << "it is not a report snapshot";
        QTest::newRow("another format") << QByteArray("%PDF-1.4\n%garbage and more garbage here")
                                        << "it is not a report snapshot";
        QByteArray version = good;
        // Byte 8 is set to 9, which the reader must report as unknown version 9.
        version[8] = 9;
        QTest::newRow("unknown version") << version << "unknown version 9";
        QByteArray unfinished = good;
        // Zeroing bytes 16 to 23 must be read as a report whose generation never ended.
        std::fill(unfinished.begin() + 16, unfinished.begin() + 24, '\0');
        QTest::newRow("generation did not end") << unfinished << "the report was not finished";
        // A file cut to half its length must fail on a block lying past the new end.
        QTest::newRow("cut in the middle")
            << good.left(good.size() / 2) << "a block lies beyond the end of the file";
        QByteArray moreSaid = good;
        moreSaid[24] = 4;
        QTest::newRow("more pages in the header than in the index")
            << moreSaid << "the page index does not match the header";
        QByteArray farIndex = good;
        farIndex[22] = 0x7f;
        QTest::newRow("index beyond the end") << farIndex << "a block lies beyond the end";
    }
    // Pages are read one by one because some damage shows only when a page is read; if neither
    // opening nor any page read throws, the row fails.
    void damagedFilesGiveAClearError() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = FDir.filePath(QStringLiteral("bad.ndr"));
        writeFile(path, bytes);
        try {
            TSnapshotReader reader(path);
            for (int n = 1; n <= reader.PageCount(); ++n)
                reader.Page(n);
            QFAIL("no error raised");
        } catch (const EFileError& e) {
            // The message must begin with the fixed prefix naming the file; QVERIFY2 prints the
            // whole message when it does not.
            QVERIFY2(e.Message().startsWith(
                         QStringLiteral("The report file \"%1\" cannot be read: ").arg(path)),
                     qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(reason), qPrintable(e.Message()));
        }
    }

    // Every single damaged byte or cut either reads as some report or raises EFileError; nothing
    // reads outside the file or crashes.
    void noDamageCrashesTheReader() {
        const QString path = FDir.filePath(QStringLiteral("mutant.ndr"));
        int errors = 0;
        // Every third byte is damaged two ways: flipped by XOR with 0xA5, or the file cut just
        // before it. A 3,000-byte file gives 1,000 positions and 2,000 mutants, of which more than
        // 1,000 must raise EFileError.
        for (int i = 0; i < FGood.size(); i += 3) {
            for (int variant = 0; variant < 2; ++variant) {
                QByteArray bytes = FGood;
                if (variant == 0)
                    bytes[i] = char(bytes[i] ^ 0xA5);
                else
                    bytes.truncate(i);
                writeFile(path, bytes);
                // Reading every page and every artwork reaches all blocks, so damage that passes
                // the opening checks is still parsed.
                try {
                    TSnapshotReader reader(path);
                    for (int n = 1; n <= reader.PageCount(); ++n)
                        reader.Page(n);
                    for (int id : reader.ArtworkIds())
                        reader.Artwork(id);
                } catch (const EFileError&) {
                    ++errors;
                }
            }
        }
        QVERIFY(errors > FGood.size() / 3); // every cut at least
    }

    void outOfRangeValuesAreRefused_data() {
        QTest::addColumn<TRecordedPage>("page");
        QTest::addColumn<QString>("reason");
        // Builds page 1 with one default font and one rectangle from (1,1) to (2,1). Each row's
        // lambda changes the page or the operation before it is added, so each row has a single
        // bad value.
        const auto page = [](const std::function<void(TRecordedPage&, TDrawOp&)>& change) {
            TRecordedPage p;
            p.Number = 1;
            p.List.Fonts.push_back(TPrintFont{});
            TDrawOp op;
            op.Kind = TOpKind::Rect;
            op.X = 1;
            op.Y = 1;
            op.X2 = 2;
            op.Y2 = 1;
            change(p, op);
            p.List.Ops.push_back(op);
            return p;
        };
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // Every coordinate case shares this message, whatever kind of operation carries the bad
        // value.
        const QString outside = QStringLiteral("a drawing operation lies far outside its sheet");
        QTest::newRow("page width NaN")
            << page([&](TRecordedPage& p, TDrawOp&) { p.Size.setWidth(nan); })
            << "a page has no usable size";
        QTest::newRow("sheet of 1,000 inches")
            << page([](TRecordedPage& p, TDrawOp&) { p.Size.setHeight(1000); })
            << "a page has no usable size";
        QTest::newRow("rectangle 1e17 inches wide")
            << page([](TRecordedPage&, TDrawOp& op) { op.X2 = 1e17; }) << outside;
        QTest::newRow("line to infinity") << page([&](TRecordedPage&, TDrawOp& op) {
            op.Kind = TOpKind::Line;
            op.Y2 = inf;
        }) << outside;
        QTest::newRow("text at -1e301") << page([](TRecordedPage&, TDrawOp& op) {
            op.Kind = TOpKind::Text;
            op.X = -1e301;
        }) << outside;
        QTest::newRow("corner NaN") << page([&](TRecordedPage&, TDrawOp& op) {
            op.Kind = TOpKind::Polygon;
            op.Points = {{1, 1}, {2, nan}, {1, 2}};
        }) << outside;
        QTest::newRow("artwork placed 1e12 inches away") << page([](TRecordedPage&, TDrawOp& op) {
            op.Kind = TOpKind::Artwork;
            op.Artwork = 1;
            op.Y = 1e12;
        }) << outside;
        QTest::newRow("pen 1e6 inches thick")
            << page([](TRecordedPage&, TDrawOp& op) { op.PenWidth = 1e6; })
            << "a line is too thick";
        QTest::newRow("font of 1e9 points")
            << page([](TRecordedPage& p, TDrawOp&) { p.List.Fonts[0].Size = 1e9; })
            << "a font size is out of range";
        QTest::newRow("text of 5,000 characters") << page([](TRecordedPage&, TDrawOp& op) {
            op.Kind = TOpKind::Text;
            op.Text = QString(5000, QLatin1Char('x'));
        }) << "a text is too long";
    }
    // Values no report of this program draws are refused when the page is read, before they reach
    // the writers' arithmetic or a painter; what a report does draw near the sheet's edges reads.
    void outOfRangeValuesAreRefused() {
        QFETCH(TRecordedPage, page);
        QFETCH(QString, reason);
        const QString path = FDir.filePath(QStringLiteral("range.ndr"));
        TRecordedPage edge;
        edge.Number = 2;
        TDrawOp bleed; // a full-sheet rectangle, an inch beyond the corner
        bleed.Kind = TOpKind::Rect;
        bleed.X = -1;
        bleed.Y = -1;
        bleed.X2 = 10.5;
        bleed.Y2 = 13;
        bleed.PenWidth = 0.05;
        edge.List.Ops.push_back(bleed);
        // The writer is driven directly, without a printer, and accepts the bad page; the refusal
        // comes only from the reader.
        TSnapshotWriter writer(path);
        writer.BeginDocument({});
        writer.AddPage(page);
        writer.AddPage(edge);
        writer.EndDocument();
        // Opening succeeds and page 2 reads with its one operation, so the bad values on page 1
        // stop that page alone.
        TSnapshotReader reader(path);
        QCOMPARE(reader.Page(2).List.Ops.size(), std::size_t(1));
        try {
            reader.Page(1);
            QFAIL("an out-of-range value was read");
        } catch (const EFileError& e) {
            // The whole message is compared, prefix and reason together, not just a part of it.
            QCOMPARE(e.Message(),
                     QStringLiteral("The report file \"%1\" cannot be read: %2").arg(path, reason));
        }
    }

    void missingFileIsReported() {
        const QString path = FDir.filePath(QStringLiteral("none.ndr"));
        // Constructing a reader on a file that was never written must throw, not yield an empty
        // report.
        QVERIFY_THROWS_EXCEPTION(EFileError, TSnapshotReader{path});
    }

    void cancelledRunLeavesNoReadableReport() {
        const QString path = FDir.filePath(QStringLiteral("cancelled.ndr"));
        TSnapshotWriter writer(path);
        TReportPrinter printer;
        printer.SetOutput(&writer);
        // Abort falls between two drawing calls; whatever is left at the path must not open as a
        // report.
        printer.OnPrint = [](TReportPrinter& p) {
            p.PrintXY(1, 1, QStringLiteral("one"));
            p.Abort();
            p.NewPage();
        };
        printer.Execute();
        QVERIFY_THROWS_EXCEPTION(EFileError, TSnapshotReader{path});
    }

private:
    QByteArray fixtureBytes() const {
        QFile f(FDir.filePath(QStringLiteral("good.ndr")));
        // Gives an empty array if good.ndr cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // Truncate matters: a shorter mutant must not keep the tail of the longer file written
        // earlier at the same path.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // One temporary folder holds every file the tests write and lasts as long as the test object.
    QTemporaryDir FDir;
    // Filled once by initTestCase and used as the expected lists for each page and artwork.
    TMemorySink FExpected;
    QByteArray FGood;
};

QTEST_MAIN(TstSnapshot)
#include "tst_snapshot.moc"
