/*
 * Tests the payee mailing-label report. A TPayeeLabels built on a TFrmDataModule walks the payee
 * records and lays three lines per label on 30-label sheets. Under a ZIP+4 address it adds a
 * POSTNET bar code. Each test writes a fresh payer file into a temporary home and opens it in a
 * new data module. The labels then run with the preview replaced by a hook that reads the recorded
 * pages back from the stream file. Helpers find a label's corner, collect the text and bar ops
 * inside that label, and decode the bars to digits, so positions, cut lengths and the bar code can
 * be compared exactly.
 */
#include "common/exceptions.h"
#include "payerfixture.h"
#include "printing/labels/payeelabels.h"
#include "report/postnet.h"
#include "report/snapshot.h"
#include "storage/datamodule.h"
#include "temphome.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pn;

namespace {

// A fixture payee with its street line and its city-state-ZIP line set; an empty string leaves
// that line blank.
TRecord Addressed(const QString& name, const QString& address, const QString& cityStZip) {
    TRecord r = fixture::Payee(name);
    r.setText(PayeeField::Address1, address);
    r.setText(PayeeField::CityStZip, cityStZip);
    return r;
}

// The corner of label n (from 1) on its sheet.
QPointF Corner(int n) {
    // Labels run three across and ten down, 30 to a sheet. Label 5 is index 4, which is column 1
    // and row 1, at (2.938, 1.5). Label 31 starts the next sheet at (0.188, 0.5).
    const int onSheet = (n - 1) % 30;
    return {0.188 + (onSheet % 3) * 2.75, 0.5 + (onSheet / 3) * 1.0};
}

// Collects text ops whose start point lies inside a label 2.625 wide and 1.0 high from the corner.
// They stay in drawing order, so index 0 is the first line drawn.
QList<const TDrawOp*> TextsIn(const TRecordedPage& page, QPointF corner) {
    QList<const TDrawOp*> texts;
    for (const TDrawOp& op : page.List.Ops)
        if (op.Kind == TOpKind::Text && op.X >= corner.x() && op.X < corner.x() + 2.625 &&
            op.Y >= corner.y() && op.Y < corner.y() + 1.0)
            texts << &op;
    return texts;
}

// The bars of the label at corner, left to right.
QList<const TDrawOp*> BarsIn(const TRecordedPage& page, QPointF corner) {
    QList<const TDrawOp*> bars;
    // Takes Rect ops only, leaving out the preview-only outlines; sorting by X puts the bars in
    // reading order for DecodePostnet.
    for (const TDrawOp& op : page.List.Ops)
        if (op.Kind == TOpKind::Rect && !op.ScreenOnly && op.X >= corner.x() &&
            op.X < corner.x() + 2.625 && op.Y >= corner.y() && op.Y < corner.y() + 1.0)
            bars << &op;
    std::sort(bars.begin(), bars.end(),
              [](const TDrawOp* a, const TDrawOp* b) { return a->X < b->X; });
    return bars;
}

// Reads POSTNET bars back: frame bars at both ends, five bars a digit, two of them full, weights
// 7 4 2 1 0 (11 is 0). Empty when the bars are not well formed.
QString DecodePostnet(const QList<bool>& full) {
    // Requires at least one digit between the two frame bars, a whole number of five-bar groups,
    // and full frame bars at both ends. For 52 bars that gives 50 / 5 = 10 digits.
    if (full.size() < 7 || (full.size() - 2) % 5 || !full.front() || !full.back())
        return {};
    static const int weights[5] = {7, 4, 2, 1, 0};
    QString digits;
    // Starts after the left frame bar and stops before the right one; with 52 bars the groups
    // start at 1, 6, ..., 46.
    for (qsizetype at = 1; at + 5 < full.size(); at += 5) {
        int sum = 0, count = 0;
        for (int k = 0; k < 5; ++k)
            if (full[at + k]) {
                sum += weights[k];
                ++count;
            }
        // Each digit has exactly two full bars, so any other count makes the whole result empty.
        if (count != 2)
            return {};
        // The digit is the sum of the two weights: 7 and 4 give 11, which stands for 0, and full
        // bars in the last two places give 1 + 0 = 1.
        digits += QChar(u'0' + (sum == 11 ? 0 : sum));
    }
    return digits;
}

} // namespace

class TstPayeeLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Drops the data module after every test function, so each Open starts from a new one.
    void cleanup() { FDm.reset(); }
    void reportSystemTitlesAndOptions();
    void thirtyOnePayeesFillTwoSheetsInRecordOrder();
    void firstBaselineFollowsTheZip_data();
    void firstBaselineFollowsTheZip();
    void barCodeUnderTheThirdLine();
    void linesAreCutTo30Characters();
    void outlinesOnlyInThePreviewRecording();
    void currentPayeeIsRestored_data();
    void currentPayeeIsRestored();
    void fileWithoutPayeesIsRefused();

private:
    // Writes a payer named Payer with the given payees to a new file and opens it in a fresh data
    // module.
    void Open(const QList<TRecord>& payees);
    // Runs the labels into the preview; the pages it would show.
    std::vector<TRecordedPage> Run();
    // Height of one label line in the 9-point font the labels use, the same font the record-order
    // test checks.
    double LineHeight() const { return pn::LineHeight(TPrintFont{QStringLiteral("Arial"), 9}); }

    // Temporary folder that serves as both home and work folder, removed along with the test
    // object.
    QTemporaryDir FHome;
    std::unique_ptr<TFrmDataModule> FDm;
    // Counter that gives each opened file a new name: L1, L2 and so on.
    int FFiles = 0;
    // Stream file name of the last Run, checked against the work file name.
    QString FStream;
};

void TstPayeeLabels::initTestCase() {
    // Uses the same locale as the other printing tests, and a temporary home and work folder so
    // that payer files and the stream file land in FHome.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    PnTest::UseHome(FHome.path());
    TRvSystem::SetWorkFolder(FHome.filePath(QStringLiteral("work")));
}

void TstPayeeLabels::Open(const QList<TRecord>& payees) {
    FDm = std::make_unique<TFrmDataModule>();
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Payer"));
    const QString file =
        fixture::WritePair(FHome.filePath(QStringLiteral("L%1").arg(++FFiles)), payer, payees);
    QVERIFY(FDm->OpenPayerFile(file));
}

std::vector<TRecordedPage> TstPayeeLabels::Run() {
    TUnattendedUi ui;
    TPayeeLabels labels(*FDm);
    labels.Rpt1099Labels.Ui = &ui;
    std::vector<TRecordedPage> pages;
    // Replaces the preview with a hook that reads every page recorded in the system's stream file,
    // copying them out before Execute returns.
    labels.Rpt1099Labels.OverridePreview = [&](TRvSystem& system) {
        TSnapshotReader snapshot(system.StreamFileName());
        for (int n = 1; n <= snapshot.PageCount(); ++n)
            pages.push_back(snapshot.Page(n));
    };
    labels.Execute();
    // Read after Execute so the test can check where the work file was written.
    FStream = labels.Rpt1099Labels.StreamFileName();
    return pages;
}

void TstPayeeLabels::reportSystemTitlesAndOptions() {
    // A data module with no open file is enough here, because only the report system's fixed
    // settings are read.
    TFrmDataModule dm;
    TPayeeLabels labels(dm);
    const TRvSystem& s = labels.Rpt1099Labels;
    QCOMPARE(s.TitleSetup, QStringLiteral("Payee Labels Setup"));
    QCOMPARE(s.TitleStatus, QStringLiteral("Payee Labels Status"));
    QCOMPARE(s.TitlePreview, QStringLiteral("Payee Labels Preview (Avery 5160)"));
    QCOMPARE(s.SystemFiler.FileName, QStringLiteral("PN1099.RPT"));
    QCOMPARE(s.SystemFiler.StreamMode, TStreamMode::smFile);
    QCOMPARE(s.SystemFiler.StatusFormat, QStringLiteral("Generating page %p"));
    QVERIFY(s.SystemPreview.Maximized);
    QCOMPARE(s.SystemPreview.MarginPercent, 1.5);
    QCOMPARE(s.SystemPreview.ShadowDepth, 5);
    QCOMPARE(s.SystemPreview.ZoomFactor, 100.0);
    QCOMPARE(s.SystemPrinter.Title, QStringLiteral("Pelliton 1099 Labels"));
    QCOMPARE(s.SystemPrinter.StatusFormat, QStringLiteral("Printing page %p"));
    QCOMPARE(s.SystemPrinter.ScaleX, 100);
    QCOMPARE(s.SystemPrinter.ScaleY, 100);
    QCOMPARE(s.SystemPrinter.UnitsFactor, 1.0);
    // The platform's defaults otherwise: every choice offered, preview first and modal.
    QCOMPARE(s.SystemSetups, 511u);
    QCOMPARE(s.DefaultDest, TReportDest::Preview);
    QVERIFY(s.SystemOptions & TRvSystem::soPreviewModal);
    QVERIFY(s.OnBeforePrint && s.OnPrint && s.OnAfterPrint);
    // The label shell uses a 0.13 border, the same inset that the text and bars keep from each
    // label's edge in the tests below.
    const TLabelShell& shell = labels.LabelShell;
    QCOMPARE(shell.LabelBrand(), TLabelBrand::lbAV5160);
    QCOMPARE(shell.Border, 0.13);
    QVERIFY(shell.DrawExtents);
}

void TstPayeeLabels::thirtyOnePayeesFillTwoSheetsInRecordOrder() {
    // Names in reverse order on disk: labels follow the records, not the names. Only payee 5 has
    // a form; every payee gets its label.
    QList<TRecord> payees;
    // Padding 32 - n to two digits names record 1 Payee 31 and record 31 Payee 01, so name order
    // is the reverse of record order.
    for (int n = 1; n <= 31; ++n) {
        TRecord p =
            Addressed(QStringLiteral("Payee %1").arg(32 - n, 2, 10, QLatin1Char('0')),
                      QStringLiteral("%1 Main St").arg(n), QStringLiteral("Springfield, IL 62704"));
        // Payee 5 alone has a form amount, yet every payee still gets a label.
        if (n == 5)
            p.setMoney(PayeeField::F1099NEC1, 600);
        payees << p;
    }
    Open(payees);
    const std::vector<TRecordedPage> pages = Run();
    QVERIFY(FStream.endsWith(QLatin1String("/PN1099.RPT"))); // the work file
    QCOMPARE(int(pages.size()), 2);
    const double lh = LineHeight();
    for (int n = 1; n <= 31; ++n) {
        const QPointF corner = Corner(n);
        // (n - 1) / 30 picks the sheet: labels 1 to 30 are on page 0 and label 31 on page 1.
        const auto texts = TextsIn(pages[std::size_t((n - 1) / 30)], corner);
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0]->Text, QStringLiteral("Payee %1").arg(32 - n, 2, 10, QLatin1Char('0')));
        QCOMPARE(texts[1]->Text, QStringLiteral("%1 Main St").arg(n));
        QCOMPARE(texts[2]->Text, QStringLiteral("Springfield, IL 62704"));
        // A five-digit ZIP puts the first baseline 0.38 below the corner, with each later line one
        // line height lower, all inset 0.13 from the left.
        for (int line = 0; line < 3; ++line) {
            QCOMPARE(texts[line]->X, corner.x() + 0.13);
            QCOMPARE(texts[line]->Y, corner.y() + 0.38 + line * lh);
        }
    }
    // The second sheet holds one label, top left.
    int textsOnSecond = 0;
    for (const TDrawOp& op : pages[1].List.Ops)
        textsOnSecond += op.Kind == TOpKind::Text;
    QCOMPARE(textsOnSecond, 3);
    QCOMPARE(Corner(31), QPointF(0.188, 0.5));
    // The first recorded font is the 9-point label font.
    QCOMPARE(pages[0].List.Fonts.front(), (TPrintFont{QStringLiteral("Arial"), 9}));
}

// A ZIP+4 at the end of the city line raises the first baseline to 0.25 and adds bars for its nine
// digits. Any other ending keeps 0.38 and draws no bars, even a trailing blank.
void TstPayeeLabels::firstBaselineFollowsTheZip_data() {
    QTest::addColumn<QString>("cityStZip");
    QTest::addColumn<double>("baseline");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("ZIP+4") << "Springfield, IL 62704-1234" << 0.25 << "627041234";
    QTest::newRow("the ZIP+4 alone") << "12345-6789" << 0.25 << "123456789";
    QTest::newRow("five-digit ZIP") << "Springfield, IL 62704" << 0.38 << "";
    QTest::newRow("blank instead of the hyphen") << "Springfield, IL 62704 1234" << 0.38 << "";
    QTest::newRow("trailing blank") << "Springfield, IL 62704-1234 " << 0.38 << "";
    QTest::newRow("no city line") << "" << 0.38 << "";
}

void TstPayeeLabels::firstBaselineFollowsTheZip() {
    QFETCH(QString, cityStZip);
    QFETCH(double, baseline);
    QFETCH(QString, encoded);
    Open({Addressed(QStringLiteral("Ann Lee"), QStringLiteral("1 Elm St"), cityStZip)});
    const std::vector<TRecordedPage> pages = Run();
    QCOMPARE(int(pages.size()), 1);
    const auto texts = TextsIn(pages[0], Corner(1));
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts[0]->Text, QStringLiteral("Ann Lee"));
    QCOMPARE(texts[0]->Y, 0.5 + baseline);
    const auto bars = BarsIn(pages[0], Corner(1));
    // Bars appear exactly when a ZIP+4 is expected.
    QCOMPARE(bars.isEmpty(), encoded.isEmpty());
    QList<bool> full;
    // Bars taller than 0.1 count as full; 0.1 lies between the 0.052 half bar and the 0.13 full
    // bar.
    for (const TDrawOp* bar : bars)
        full << (bar->Y2 > 0.1);
    // chopped(1) removes the check digit, which barCodeUnderTheThirdLine checks on its own.
    if (!encoded.isEmpty())
        QCOMPARE(DecodePostnet(full).chopped(1), encoded); // and its check digit
}

void TstPayeeLabels::barCodeUnderTheThirdLine() {
    // The ZIP+4 payee is label 2: row 1, column 2.
    Open({Addressed(QStringLiteral("First"), QString(), QStringLiteral("Town, ST 12345")),
          Addressed(QStringLiteral("Bo Diaz"), QStringLiteral("77 Sunset Blvd Apt 4"),
                    QStringLiteral("Los Angeles, CA 90028-7204"))});
    const std::vector<TRecordedPage> pages = Run();
    const QPointF corner = Corner(2);
    const auto texts = TextsIn(pages[0], corner);
    QCOMPARE(texts.size(), 3);
    // The bar code sits where a fourth line would go: the third baseline plus one line height.
    // With the 0.25 first baseline, that is the corner plus 0.25 plus three line heights.
    const double fourthLine = texts[2]->Y + LineHeight();
    QCOMPARE(fourthLine, corner.y() + 0.25 + 3 * LineHeight());

    const auto bars = BarsIn(pages[0], corner);
    QCOMPARE(bars.size(), 52); // frame, 9 digits, check digit, frame
    // The first bar starts at the same 0.13 inset as the text.
    QCOMPARE(bars.front()->X, corner.x() + 0.13);
    QList<bool> full;
    for (const TDrawOp* bar : bars) {
        // X2 and Y2 hold each bar's width and height here, so Y + Y2 is its bottom, 0.13 below the
        // fourth baseline for every bar.
        QCOMPARE(bar->X2, 0.02);
        QCOMPARE(bar->Y + bar->Y2, fourthLine + 0.13); // the bottom of every bar
        // Only two heights are allowed; the message shows any other height.
        QVERIFY2(qFuzzyCompare(bar->Y2, 0.13) || qFuzzyCompare(bar->Y2, 0.052),
                 qPrintable(QString::number(bar->Y2)));
        full << qFuzzyCompare(bar->Y2, 0.13);
    }
    // Inside the label, clear of its bottom margin.
    QVERIFY(bars.back()->X + 0.02 <= corner.x() + 2.625 - 0.13);
    QVERIFY(fourthLine + 0.13 <= corner.y() + 1.0 - 0.13);
    // Read back: the ZIP+4 and a check digit that makes the sum a multiple of 10.
    const QString decoded = DecodePostnet(full);
    // The nine ZIP+4 digits are followed by check digit 8: 9+0+0+2+8+7+2+0+4 = 32, and 32 + 8 =
    // 40.
    QCOMPARE(decoded, QStringLiteral("9002872048"));
    int sum = 0;
    for (QChar c : decoded)
        sum += c.unicode() - '0';
    QCOMPARE(sum % 10, 0);
}

void TstPayeeLabels::linesAreCutTo30Characters() {
    const QString name = QStringLiteral("Northwestern Mutual Holdings of Ohio"); // 36, mixed case
    // The 36-character name is cut to its first 30 with case kept, the 30-digit address is kept
    // whole, and the city line is not upper-cased.
    Open({Addressed(name, QStringLiteral("123456789012345678901234567890"),
                    QStringLiteral("a city, st 12345"))});
    const std::vector<TRecordedPage> pages = Run();
    const auto texts = TextsIn(pages[0], Corner(1));
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0]->Text, name.left(30));
    QCOMPARE(texts[1]->Text, QStringLiteral("123456789012345678901234567890"));
    QCOMPARE(texts[2]->Text, QStringLiteral("a city, st 12345")); // as entered
}

void TstPayeeLabels::outlinesOnlyInThePreviewRecording() {
    QList<TRecord> payees;
    // Four payees, each with a ZIP+4 so bars are drawn as well, give four outlines.
    for (int n = 1; n <= 4; ++n)
        payees << Addressed(QStringLiteral("P%1").arg(n), QString(),
                            QStringLiteral("X 12345-6789"));
    Open(payees);
    const std::vector<TRecordedPage> pages = Run();
    int outlines = 0;
    // Only ScreenOnly ops are counted; the bars and texts are printed ops.
    for (const TDrawOp& op : pages[0].List.Ops) {
        if (!op.ScreenOnly)
            continue;
        ++outlines;
        QCOMPARE(op.Kind, TOpKind::Polygon); // the rounded rectangle
    }
    QCOMPARE(outlines, 4);
}

// Both a normal preview and a throwing one must leave the current payee where it was.
void TstPayeeLabels::currentPayeeIsRestored_data() {
    QTest::addColumn<bool>("previewFails");
    QTest::newRow("after the preview") << false;
    QTest::newRow("after a failing preview") << true;
}

void TstPayeeLabels::currentPayeeIsRestored() {
    QFETCH(bool, previewFails);
    QList<TRecord> payees;
    for (int n = 1; n <= 9; ++n)
        payees << Addressed(QStringLiteral("P%1").arg(n), QString(), QString());
    Open(payees);
    // Record 7 is made current and loaded into CurPayee before the labels run.
    FDm->RSPayee.SetCurrentRecord(7);
    FDm->RSPayee.GetRec();
    TUnattendedUi ui;
    TPayeeLabels labels(*FDm);
    labels.Rpt1099Labels.Ui = &ui;
    int currentInPreview = 0;
    labels.Rpt1099Labels.OverridePreview = [&](TRvSystem&) {
        // Seen from inside the preview, the record walk has reached the last payee, 9.
        currentInPreview = FDm->RSPayee.CurrentRecord();
        // Throwing from the preview checks that the restore also happens when Execute exits
        // through an exception.
        if (previewFails)
            throw EFileError(QStringLiteral("preview failed"));
    };
    if (previewFails)
        QVERIFY_THROWS_EXCEPTION(EFileError, labels.Execute());
    else
        labels.Execute();
    QCOMPARE(currentInPreview, 9); // the walk went through every record
    // Both the record position and the loaded fields are back on payee 7.
    QCOMPARE(FDm->RSPayee.CurrentRecord(), 7);
    QCOMPARE(FDm->CurPayee.text(PayeeField::PayeeName), QStringLiteral("P7"));
}

void TstPayeeLabels::fileWithoutPayeesIsRefused() {
    // A file with no payees: Execute must throw EPrintException carrying NoPayeesText.
    Open({});
    bool previewed = false;
    TPayeeLabels labels(*FDm);
    labels.Rpt1099Labels.OverridePreview = [&](TRvSystem&) { previewed = true; };
    try {
        labels.Execute();
        QFAIL("no refusal");
    } catch (const EPrintException& e) {
        QCOMPARE(e.Message(), TPayeeLabels::NoPayeesText());
    }
    // The preview hook never ran, so the refusal comes before any report is produced.
    QVERIFY(!previewed);
}

// Generates main; the moc include is needed for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TstPayeeLabels)
#include "tst_payeelabels.moc"
