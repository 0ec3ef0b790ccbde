/*
 * Splits CSV bytes into rows of fields and writes rows back out as CSV. ReadCsv refuses bytes that
 * hold a NUL, decodes the rest, picks the separator from the first line and then runs a
 * single-pass reader. The reader moves a pointer through the text, collects fields into the
 * current row and appends each finished row together with the line it starts on. Problems found on
 * the way go into the same TCsvRows result. TCsvWriter builds its output bytes directly, starting
 * with a byte order mark and quoting a field only when it has to.
 */
#include "storage/payeecsv.h"

#include "common/ansi.h"

#include <QStringDecoder>

namespace pn {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// The separator of the header line: the more frequent of comma and semicolon outside quotes.
QChar DetectSeparator(const QString& text) {
    int commas = 0;
    int semicolons = 0;
    // A quote flips the in-quotes state, so separators inside a quoted header name are not
    // counted, and the scan stops at the first line break outside quotes. Example: a;b,c;d has 2
    // semicolons and 1 comma, so the separator is a semicolon.
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
    }
    // Equal counts, for example one of each, also give a comma.
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

class TCsvReader {
public:
    TCsvReader(const QString& text, TCsvRows& out)
        : FAt(text.constData()), FEnd(text.constData() + text.size()), FOut(out),
          FSeparator(out.Separator) {}

    // Each pass reads exactly one row. FLine before the pass is the line where that row starts,
    // and a quoted field that spans lines can move FLine past it.
    void Run() {
        while (FAt < FEnd) {
            const int rowLine = FLine;
            if (ReadRow())
                Keep(rowLine);
            FRow.clear();
        }
    }

private:
    // The name of the column a field falls into, once the header is known.
    QString ColumnName() const {
        if (FOut.Rows.isEmpty())
            return QString();
        // Returns the header entry at the index of the field being read (FRow.size(), before that
        // field is appended). It is empty while no header row has been kept, or when the row is
        // longer than the header.
        return FOut.Rows.first().value(FRow.size()).trimmed();
    }

    void Keep(int rowLine) {
        // An empty line is no row.
        if (FRow.size() == 1 && FRow.first().isEmpty())
            return;
        // A line made only of separators is kept as a row of empty fields.
        FOut.Rows.append(FRow);
        FOut.Lines.append(rowLine);
    }

    // Consumes a line break at FAt when there is one.
    bool LineBreak() {
        // CRLF and a lone CR each count as one line break, and so does a lone LF below.
        if (*FAt == QLatin1Char('\r')) {
            ++FAt;
            if (FAt < FEnd && *FAt == QLatin1Char('\n'))
                ++FAt;
            ++FLine;
            return true;
        }
        if (*FAt == QLatin1Char('\n')) {
            ++FAt;
            ++FLine;
            return true;
        }
        return false;
    }

    // Reads one row; false when it has to be left out (a quote never closed).
    bool ReadRow() {
        for (;;) {
            if (FAt < FEnd && *FAt == QLatin1Char('"')) {
                if (!ReadQuoted())
                    return false;
            } else {
                const QChar* start = FAt;
                while (FAt < FEnd && *FAt != FSeparator && *FAt != QLatin1Char('\r') &&
                       *FAt != QLatin1Char('\n'))
                    ++FAt;
                FRow.append(QString(start, FAt - start));
            }
            if (FAt >= FEnd)
                return true;
            if (*FAt == FSeparator) {
                ++FAt;
                if (FAt >= FEnd) { // a separator at the very end still opens an empty field
                    FRow.append(QString());
                    return true;
                }
                continue;
            }
            // Neither the end of the text nor a separator, so FAt sits on a line break, which ends
            // the row.
            LineBreak();
            return true;
        }
    }

    bool ReadQuoted() {
        const int openLine = FLine;
        ++FAt; // the opening quote
        QString field;
        for (;;) {
            if (FAt >= FEnd) {
                FOut.Problems.append(
                    {openLine, ColumnName(),
                     QStringLiteral("A quoted value that begins on this line is never closed")});
                FAt = FEnd;
                return false;
            }
            const QChar c = *FAt;
            if (c == QLatin1Char('"')) {
                // Two quotes in a row stand for one quote in the value: "a""b" reads as a"b.
                if (FAt + 1 < FEnd && FAt[1] == QLatin1Char('"')) {
                    field.append(c);
                    FAt += 2;
                    continue;
                }
                ++FAt;
                break;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // A line break inside quotes is part of the value, as it stands.
                const QChar* before = FAt;
                // LineBreak also advances FLine. A later problem in this row is therefore reported
                // on the line of the closing quote, while the row itself keeps the line it started
                // on.
                LineBreak();
                field.append(QStringView(before, FAt - before));
                continue;
            }
            field.append(c);
            ++FAt;
        }
        // Anything between the closing quote and the end of the field is kept, but reported.
        const QChar* rest = FAt;
        while (FAt < FEnd && *FAt != FSeparator && *FAt != QLatin1Char('\r') &&
               *FAt != QLatin1Char('\n'))
            ++FAt;
        if (FAt > rest) {
            FOut.Problems.append({FLine, ColumnName(),
                                  QStringLiteral("Text follows the closing quote of a value; "
                                                 "quote the whole value")});
            field.append(QStringView(rest, FAt - rest));
        }
        FRow.append(field);
        return true;
    }

    const QChar* FAt;
    const QChar* FEnd;
    TCsvRows& FOut;
    QChar FSeparator;
    int FLine = 1;
    QStringList FRow;
};

} // namespace

// The byte order mark is removed first so that it does not become part of the first header name.
// The stateless decoder runs once over all the bytes, and any invalid sequence sends the whole
// text to AnsiToString instead, so the result is never a mix of the two.
QString DecodeCsvText(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3)))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return AnsiToString(bytes.data(), bytes.size());
}

TCsvRows ReadCsv(QByteArrayView bytes) {
    TCsvRows out;
    // With a NUL nothing is parsed and Rows stays empty. Because Problems is not empty, the payee
    // reader does not add its "file is empty" problem as well.
    if (bytes.contains('\0')) {
        out.Problems.append(
            {1, QString(), QStringLiteral("This is not a CSV text file (it holds binary data)")});
        return out;
    }
    const QString text = DecodeCsvText(bytes);
    out.Separator = DetectSeparator(text);
    TCsvReader(text, out).Run();
    return out;
}

// The buffer starts with the three BOM bytes, so Bytes() is never empty, even before the first
// row.
TCsvWriter::TCsvWriter(char separator) : FSeparator(separator), FBytes(kUtf8Bom) {}

void TCsvWriter::Field(QByteArrayView utf8) {
    if (FRowStarted)
        FBytes.append(FSeparator);
    FRowStarted = true;
    if (utf8.isEmpty()) // most fields of a payee are
        return;
    bool quote = !utf8.isEmpty() && (utf8.front() == ' ' || utf8.back() == ' ' ||
                                     utf8.front() == '\t' || utf8.back() == '\t');
    // The scan compares single bytes. UTF-8 lead and continuation bytes are all 0x80 or above, so
    // none of them can match an ASCII separator, quote or line break.
    for (char c : utf8)
        if (c == FSeparator || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    if (!quote) {
        FBytes.append(utf8);
        return;
    }
    FBytes.append('"');
    // Inside the quotes each quote is doubled: a"b is written as "a""b".
    for (char c : utf8) {
        if (c == '"')
            FBytes.append('"');
        FBytes.append(c);
    }
    FBytes.append('"');
}

void TCsvWriter::EndRow() {
    // Clearing FRowStarted makes the next Field begin without a separator.
    FBytes.append("\r\n", 2);
    FRowStarted = false;
}

} // namespace pn
