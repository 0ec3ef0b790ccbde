#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// CSV files as spreadsheets write them (RFC 4180): fields separated by a comma or a semicolon,
// rows ended by CRLF, LF or CR; a field in double quotes may hold separators, line breaks and
// quotes written twice. Reading takes raw bytes, so it can be fed anything.
namespace pn {

// One problem found in a CSV file: the line on which the row concerned begins (1 is the header
// line), the column it concerns (a payee field name, a form name, or empty for the row as a
// whole) and the message, on one line.
struct TCsvProblem {
    int Line = 0;
    QString Column;
    QString Message;
    friend bool operator==(const TCsvProblem&, const TCsvProblem&) = default;
};

// The text of a CSV file: a UTF-8 byte order mark is dropped; the bytes are read as UTF-8 when
// they are valid UTF-8, otherwise as Windows-1252.
QString DecodeCsvText(QByteArrayView bytes);

// A CSV file split into rows of fields.
struct TCsvRows {
    QChar Separator = QLatin1Char(',');
    QList<QStringList> Rows; // the header line first; empty lines are left out
    QList<int> Lines;        // for each row, the line on which it begins (from 1)
    QList<TCsvProblem> Problems;
};

// Reads a CSV file. The separator is the one of comma and semicolon that the header line (the
// first line) holds more often outside quotes; a comma when it holds neither. Problems: a file
// with NUL bytes (not a text file), a quoted value that is never closed (reported on the line
// where it opens; the row is left out), text between a closing quote and the next separator
// (kept as it stands). A quote inside an unquoted field is an ordinary character.
TCsvRows ReadCsv(QByteArrayView bytes);

// Writes CSV as UTF-8 with a byte order mark, rows ended by CRLF. A field is quoted when it holds
// the separator, a quote or a line break, or begins or ends with a blank, so spreadsheets keep it
// as it is.
class TCsvWriter {
public:
    explicit TCsvWriter(char separator = ',');
    // Appends a field of UTF-8 bytes to the current row.
    void Field(QByteArrayView utf8);
    void Field(const QString& text) { Field(QByteArrayView(text.toUtf8())); }
    void EndRow();
    const QByteArray& Bytes() const { return FBytes; }
    void Reserve(qsizetype bytes) { FBytes.reserve(bytes); }

private:
    char FSeparator;
    bool FRowStarted = false;
    QByteArray FBytes;
};

} // namespace pn
