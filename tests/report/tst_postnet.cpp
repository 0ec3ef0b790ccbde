/*
 * Tests the POSTNET encoder in the Postnet namespace and the TPostnetBarCode item. Bar sequences
 * are written as F/h strings so they can be compared with a fixed digit table and with the output
 * of the zint command-line tool. Further checks cover the check digit and frame bars, and the
 * placement and size of the rectangles that TPostnetBarCode::Print records.
 */
#include "memoryrun.h"
#include "report/postnet.h"

#include <QProcess>
#include <QTest>

using namespace pn;

namespace {

// "F" full bar, "h" half bar.
QString Pattern(const std::vector<bool>& bars) {
    // One letter per bar in order, so two patterns compare equal only if their lengths and every
    // bar height agree.
    QString s;
    for (bool full : bars)
        s += full ? QLatin1Char('F') : QLatin1Char('h');
    return s;
}

// The bars zint draws for digits, from its dump of the two bar rows: the top row holds the full
// bars only, the bottom row every bar; columns alternate bar and space.
QString ZintPattern(const QString& digits) {
    // Asks zint for symbology 40 and a dump of its bar rows, waiting up to 30 seconds. Any failure
    // returns an explanatory text instead of a pattern, so the comparison fails and shows that
    // text.
    QProcess zint;
    zint.start(QStringLiteral("zint"), {QStringLiteral("-b"), QStringLiteral("40"),
                                        QStringLiteral("--dump"), QStringLiteral("-d"), digits});
    if (!zint.waitForFinished(30000) || zint.exitStatus() != QProcess::NormalExit ||
        zint.exitCode() != 0)
        return QStringLiteral("zint failed: ") +
               QString::fromLocal8Bit(zint.readAllStandardError());
    const QStringList rows = QString::fromLatin1(zint.readAllStandardOutput())
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The dump must have exactly two rows: the row with full bars only and the row with every bar.
    if (rows.size() != 2)
        return QStringLiteral("unexpected dump: ") + rows.join(QLatin1Char('|'));
    // Each space-separated hex byte becomes 8 binary digits, zero-padded and most significant
    // first; "A0", for instance, gives 10100000.
    auto bits = [](const QString& row) {
        QString out;
        for (const QString& byte : row.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out += QStringLiteral("%1").arg(byte.toUInt(nullptr, 16), 8, 2, QLatin1Char('0'));
        return out;
    };
    const QString top = bits(rows[0]), bottom = bits(rows[1]);
    QString pattern;
    // Columns that are 0 in the bottom row are spaces and are skipped; for each bar, the top row
    // decides between full and half.
    for (qsizetype column = 0; column < bottom.size(); ++column)
        if (bottom[column] == QLatin1Char('1'))
            pattern += top[column] == QLatin1Char('1') ? QLatin1Char('F') : QLatin1Char('h');
    return pattern;
}

} // namespace

class TstPostnet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // The published POSTNET table: weights 7 4 2 1 0, two full bars to a digit.
    void digitsHaveThePublishedBars_data() {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("bars");
        const char* table[10] = {"FFhhh", "hhhFF", "hhFhF", "hhFFh", "hFhhF",
                                 "hFhFh", "hFFhh", "FhhhF", "FhhFh", "FhFhh"};
        for (int d = 0; d < 10; ++d)
            QTest::newRow(QByteArray::number(d).constData()) << d << QString::fromLatin1(table[d]);
    }
    void digitsHaveThePublishedBars() {
        QFETCH(int, digit);
        QFETCH(QString, bars);
        QCOMPARE(Pattern(Postnet::DigitBars(digit)), bars);
    }

    void checkDigitCompletesATen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("check");
        // The check digit brings the digit sum up to a multiple of ten: 45 needs 5, 38 needs 2,
        // 1+9 = 10 needs 0, 9+2+1 = 12 needs 8, and 2+5 = 7 needs 3.
        QTest::newRow("ZIP+4, sum 45") << "12345-6789"
                                       << "123456789" << 5;
        QTest::newRow("ZIP+4, sum 38") << "55555-1237"
                                       << "555551237" << 2;
        QTest::newRow("sum already a multiple of 10") << "19000"
                                                      << "19000" << 0;
        QTest::newRow("five-digit ZIP") << "90210"
                                        << "90210" << 8;
        QTest::newRow("letters and blanks left out") << " 2 0 5x00"
                                                     << "20500" << 3;
    }
    void checkDigitCompletesATen() {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QFETCH(int, check);
        QCOMPARE(Postnet::Digits(text), digits);
        QCOMPARE(Postnet::CheckDigit(digits), check);
        // Frame, digits, check digit, frame.
        const std::vector<bool> bars = Postnet::Bars(text);
        // One frame bar, five bars for each digit including the check digit, then one frame bar: 9
        // digits give 5 × 10 + 2 = 52.
        QCOMPARE(int(bars.size()), 5 * (int(digits.size()) + 1) + 2);
        QVERIFY(bars.front() && bars.back());
        const std::vector<bool> last = Postnet::DigitBars(check);
        // The check digit's five bars sit immediately before the final frame bar.
        QVERIFY(std::equal(last.begin(), last.end(), bars.end() - 6));
    }

    // zint's POSTNET encoder (barcode type 40) draws the same bars.
    void barsMatchZint_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("12345-6789") << "12345-6789";
        QTest::newRow("55555-1237") << "55555-1237";
        QTest::newRow("00000-0000") << "00000-0000";
        QTest::newRow("99999-9999") << "99999-9999";
        QTest::newRow("20500-0003") << "20500-0003";
        QTest::newRow("five digits") << "60614";
        QTest::newRow("delivery point, eleven digits") << "94043-1351-01";
    }
    void barsMatchZint() {
        QFETCH(QString, text);
        // zint receives only the filtered digits, so dashes in the text cannot affect its output.
        QCOMPARE(Pattern(Postnet::Bars(text)), ZintPattern(Postnet::Digits(text)));
    }

    // Each bar is recorded as a filled rectangle standing on Bottom and drawn from Left at a fixed
    // pitch.
    void barsStandOnTheBottomLine() {
        TPostnetBarCode code;
        code.Text = QStringLiteral("12345-6789");
        code.Left = 1.25;
        code.Bottom = 2.5;
        const TMemorySink sink = PnTest::RunIntoMemory([&](TReportPrinter& p) { code.Print(p); });
        const auto& ops = sink.Pages.at(0).List.Ops;
        const std::vector<bool> bars = Postnet::Bars(code.Text);
        QCOMPARE(ops.size(), bars.size());
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const TDrawOp& op = ops[i];
            QCOMPARE(op.Kind, TOpKind::Rect);
            // Pen alpha 0 means no outline; the fill is opaque black.
            QCOMPARE(qAlpha(op.Pen), 0);
            QCOMPARE(op.Fill, 0xff000000u);
            // Bars are spaced 1/22 in apart; X2 and Y2 hold the width and height.
            QCOMPARE(op.X, 1.25 + double(i) / 22.0);
            QCOMPARE(op.X2, 0.02);
            // Y is the bar's top and Y2 its height, so every bar ends at the bottom line of 2.5
            // in.
            QCOMPARE(op.Y + op.Y2, 2.5);
            // Full bars are 0.13 in high and half bars 0.052 in.
            QCOMPARE(op.Y2, bars[i] ? 0.13 : 0.052);
        }
        // With 52 bars, the last one starts 51/22 in from Left, and the width adds that bar's own
        // 0.02 in.
        QCOMPARE(code.Width(), 51.0 / 22.0 + 0.02);
    }
};

QTEST_GUILESS_MAIN(TstPostnet)
#include "tst_postnet.moc"
