/*
 * Checks ReadCsv and TCsvWriter on their own, with no payee rules involved. The data-driven
 * reading cases pass raw bytes to ReadCsv and compare each part of the TCsvRows it returns: the
 * rows, the line on which each row starts, the separator it detected and its list of problems. The
 * problem cases expect exactly one TCsvProblem, plus whatever rows survive it. The writing cases
 * compare TCsvWriter output byte for byte, then parse that output again with ReadCsv to show that
 * the reader gives back every field the writer wrote.
 */
#include "storage/payeecsv.h"

#include <QTest>

using namespace pn;
using TRows = QList<QStringList>;

// The CSV reader and writer on their own: quoting, separators, line ends and encodings.
class TstPayeeCsv : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void readingProblems_data();
    void readingProblems();
    void writing();
    void writtenFieldsReadBack();
};

void TstPayeeCsv::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TRows>("rows");
    // The lines column holds the input line on which each row starts. It differs from the row
    // number wherever blank lines are skipped or a quoted value spans line ends.
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QChar>("separator");

    QTest::newRow("comma, CRLF") << QByteArray("a,b,c\r\n1,2,3\r\n")
                                 << TRows{{"a", "b", "c"}, {"1", "2", "3"}} << QList<int>{1, 2}
                                 << QChar(',');
    QTest::newRow("LF, no final line end")
        << QByteArray("a,b\n1,2") << TRows{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2}
        << QChar(',');
    QTest::newRow("CR only") << QByteArray("a\r1\r2") << TRows{{"a"}, {"1"}, {"2"}}
                             << QList<int>{1, 2, 3} << QChar(',');
    // The comma inside 1,5 does not win over ';' as the separator, and it stays part of the value.
    QTest::newRow("semicolon, comma inside values")
        << QByteArray("a;b\n1,5;2\n") << TRows{{"a", "b"}, {"1,5", "2"}} << QList<int>{1, 2}
        << QChar(';');
    // The header holds two commas, but only inside quotes, and one semicolon outside them. ';' is
    // expected, so commas inside quotes must not count toward choosing the separator.
    QTest::newRow("quoted comma does not count for the separator")
        << QByteArray("\"x,y,z\";b\n1;2\n") << TRows{{"x,y,z", "b"}, {"1", "2"}} << QList<int>{1, 2}
        << QChar(';');
    QTest::newRow("embedded separator")
        << QByteArray("a,b\n\"x,y\",z\n") << TRows{{"a", "b"}, {"x,y", "z"}} << QList<int>{1, 2}
        << QChar(',');
    QTest::newRow("doubled quotes")
        << QByteArray("a,b\n\"say \"\"hi\"\"\",\"\"\"\"\n")
        << TRows{{"a", "b"}, {"say \"hi\"", "\""}} << QList<int>{1, 2} << QChar(',');
    QTest::newRow("line breaks inside quotes")
        << QByteArray("a,b\n\"one\r\ntwo\nthree\",x\nc,d\n")
        << TRows{{"a", "b"}, {"one\r\ntwo\nthree", "x"}, {"c", "d"}} << QList<int>{1, 2, 5}
        << QChar(',');
    QTest::newRow("empty fields and a trailing separator")
        << QByteArray("a,b,c\n,,\n1,,") << TRows{{"a", "b", "c"}, {"", "", ""}, {"1", "", ""}}
        << QList<int>{1, 2, 3} << QChar(',');
    QTest::newRow("empty lines are no rows")
        << QByteArray("\na\n\n1\r\n\r\n") << TRows{{"a"}, {"1"}} << QList<int>{2, 4} << QChar(',');
    // A quote that does not open a field is taken as an ordinary character, and no problem is
    // reported.
    QTest::newRow("quote inside an unquoted value")
        << QByteArray("a,b\n12\" pipe,x\n") << TRows{{"a", "b"}, {"12\" pipe", "x"}}
        << QList<int>{1, 2} << QChar(',');
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFName\nCaf\xC3\xA9 \xE2\x82\xAC\n")
                                    << TRows{{"Name"}, {QString::fromUtf8("Caf\u00E9 \u20AC")}}
                                    << QList<int>{1, 2} << QChar(',');
    QTest::newRow("UTF-8 without BOM")
        << QByteArray("Name\n\xC3\x9C\n") << TRows{{"Name"}, {QString::fromUtf8("\u00DC")}}
        << QList<int>{1, 2} << QChar(',');
    // A lone 0xE9 followed by a space is not valid UTF-8. The expected text shows that such input
    // is decoded as Windows-1252 instead.
    QTest::newRow("Windows-1252") << QByteArray("Name\nCaf\xE9 \x80\n")
                                  << TRows{{"Name"}, {QString::fromUtf8("Caf\u00E9 \u20AC")}}
                                  << QList<int>{1, 2} << QChar(',');
    QTest::newRow("header only") << QByteArray("a,b\r\n") << TRows{{"a", "b"}} << QList<int>{1}
                                 << QChar(',');
    // Empty input gives no rows and no problems, and ',' is reported as the separator.
    QTest::newRow("nothing") << QByteArray() << TRows{} << QList<int>{} << QChar(',');
}

void TstPayeeCsv::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(TRows, rows);
    QFETCH(QList<int>, lines);
    QFETCH(QChar, separator);
    // Every case in reading_data must parse with an empty problem list. Inputs that report a
    // problem belong in readingProblems.
    const TCsvRows csv = ReadCsv(bytes);
    QCOMPARE(csv.Problems, QList<TCsvProblem>());
    QCOMPARE(csv.Rows, rows);
    QCOMPARE(csv.Lines, lines);
    QCOMPARE(csv.Separator, separator);
}

void TstPayeeCsv::readingProblems_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TRows>("rows");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("quote never closed: the row is left out")
        << QByteArray("a,b\n1,2\n3,\"open\n4,5\n") << TRows{{"a", "b"}, {"1", "2"}} << 3 << "b"
        << "A quoted value that begins on this line is never closed";
    QTest::newRow("text after the closing quote is kept")
        << QByteArray("a,b\n\"x\"y,2\n") << TRows{{"a", "b"}, {"xy", "2"}} << 2 << "a"
        << "Text follows the closing quote of a value; quote the whole value";
    QTest::newRow("binary data") << QByteArray("PK\x03\x04\0\0", 6) << TRows{} << 1 << ""
                                 << "This is not a CSV text file (it holds binary data)";
}

void TstPayeeCsv::readingProblems() {
    QFETCH(QByteArray, bytes);
    QFETCH(TRows, rows);
    QFETCH(int, line);
    QFETCH(QString, column);
    QFETCH(QString, message);
    const TCsvRows csv = ReadCsv(bytes);
    QCOMPARE(csv.Problems, (QList<TCsvProblem>{{line, column, message}}));
    QCOMPARE(csv.Rows, rows);
}

void TstPayeeCsv::writing() {
    TCsvWriter csv;
    // Fields that hold the separator, a quote, a line break or a leading or trailing blank are
    // quoted, with inner quotes doubled. The empty field is written bare, so the row ends on a
    // comma.
    for (const char* field : {"plain", "x,y", "say \"hi\"", "two\r\nlines", " lead", "trail ", ""})
        csv.Field(QByteArrayView(field));
    csv.EndRow();
    // A QString field is written as UTF-8. A ';' needs no quotes while ',' is the separator.
    csv.Field(QStringLiteral("Caf\u00E9"));
    csv.Field(QStringLiteral("a;b"));
    csv.EndRow();
    // The output begins with a UTF-8 BOM, and every row ends in CRLF.
    QCOMPARE(csv.Bytes(), QByteArray("\xEF\xBB\xBF"
                                     "plain,\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\",\" lead\","
                                     "\"trail \",\r\n"
                                     "Caf\xC3\xA9,a;b\r\n"));

    // Quoting follows the chosen separator: with ';', a;b is quoted and 1,5 is not.
    TCsvWriter semicolons(';');
    semicolons.Field(QByteArrayView("a;b"));
    semicolons.Field(QByteArrayView("1,5"));
    semicolons.EndRow();
    QCOMPARE(semicolons.Bytes(), QByteArray("\xEF\xBB\xBF\"a;b\";1,5\r\n"));
}

void TstPayeeCsv::writtenFieldsReadBack() {
    // The fields stress quoting: lone and doubled quotes, both separators, CRLF, two LFs, a lone
    // CR, a blank and the empty string. Each must come back unchanged whichever separator wrote
    // it.
    const QStringList fields = {"\"", "\"\"", ",", ";", "\r\n", "\n\n", " ", "a\"b,c\rd", "", "x"};
    for (char separator : {',', ';'}) {
        TCsvWriter csv(separator);
        for (const QString& f : fields)
            csv.Field(f);
        csv.EndRow();
        csv.Field(QStringLiteral("end"));
        csv.EndRow();
        // The writer puts a BOM in front, so the first field compares equal only if ReadCsv strips
        // it.
        const TCsvRows read = ReadCsv(csv.Bytes());
        QCOMPARE(read.Problems, QList<TCsvProblem>());
        QCOMPARE(read.Rows, (TRows{fields, {"end"}}));
    }
}

QTEST_GUILESS_MAIN(TstPayeeCsv)
#include "tst_payeecsv.moc"
