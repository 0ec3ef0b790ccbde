/*
 * Reads a payee CSV file, checks every value against the payee rules and appends the payees to the
 * open payer file. ReadPayeeCsvFile loads the bytes with a size limit. ReadPayeeCsv splits them
 * with ReadCsv, and TPayeeCsvReader maps header names to payee fields, turns each row into a
 * TRecord by field kind, derives the computed fields and collects rule failures as problems sorted
 * by line. CheckPayeeImport adds the check against the room left in the open payee file.
 * ImportPayeeCsv calls AppendPayees only when there is no problem and it is not a dry run, and
 * AppendPayees undoes a partial append when it fails.
 */
#include "storage/payeeimport.h"

#include "common/ansi.h"
#include "common/apptexts.h"
#include "common/dates.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/interaction.h"
#include "common/numbers.h"
#include "common/textutils.h"
#include "storage/boxrules.h"
#include "storage/datamodule.h"
#include "storage/payeerules.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pn {

namespace {

namespace P = PayeeField;

// How a text column is taken in, after the screen field that edits it.
enum class TInput { Plain, Account, DistCode, Digits, Date, State };

// Fields are matched by Offset rather than by address, and every text field not in the list is
// Plain.
TInput InputOf(const TFieldDef& field) {
    static const std::pair<const TFieldDef*, TInput> inputs[] = {
        {&P::AcctNum1098, TInput::Account},    {&P::AcctNum1099DIV, TInput::Account},
        {&P::AcctNum1099INT, TInput::Account}, {&P::AcctNum1099MISC, TInput::Account},
        {&P::AcctNum1099NEC, TInput::Account}, {&P::AcctNum1099R, TInput::Account},
        {&P::AcctNum1099S, TInput::Account},   {&P::F1099R7, TInput::DistCode},
        {&P::F1099R11, TInput::Digits},        {&P::F1098_3, TInput::Date},
        {&P::F1098_11, TInput::Date},          {&P::F1099RDOP, TInput::Date},
        {&P::F1099S1, TInput::Date},           {&P::State, TInput::State}};
    for (const auto& [f, input] : inputs)
        if (f->Offset == field.Offset)
            return input;
    return TInput::Plain;
}

// Fields whose columns are accepted but not read: the payee screen computes them.
bool IsComputed(const TFieldDef& field) {
    return field.Offset == P::RecNo.Offset || field.Offset == P::CityStZip.Offset;
}

// Tries the layout's own Find first, then a case-insensitive scan, so payeename finds PayeeName.
// In the scan the first match in layout order wins.
const TFieldDef* FindField(const QString& name) {
    if (const TFieldDef* field = PayeeLayout().Find(name))
        return field;
    for (const TFieldDef* field : PayeeLayout().Fields())
        if (name.compare(QLatin1String(field->Name), Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

// Wraps a value in double quotes so that messages show blanks and empty text plainly.
QString Quoted(QStringView value) {
    return QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

// Only ASCII digits count, because isDigit alone also accepts digits of other scripts that
// from_chars cannot read. An empty text is not all digits.
bool AllDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// Digits, optionally in groups of three after commas ("1,234,567"); the commas are dropped.
std::optional<QString> WholeDigits(QStringView text) {
    // Example: 1,234,567 splits into 1, 234 and 567 and gives 1234567. 12,34 fails because a later
    // group is not three digits long, and 1234,567 fails because the first group is longer than
    // three.
    if (!text.contains(QLatin1Char(',')))
        return AllDigits(text) ? std::optional<QString>(text.toString()) : std::nullopt;
    const QList<QStringView> groups = text.split(QLatin1Char(','));
    if (groups.first().size() > 3 || !AllDigits(groups.first()))
        return std::nullopt;
    QString digits = groups.first().toString();
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3 || !AllDigits(groups[i]))
            return std::nullopt;
        digits += groups[i];
    }
    return digits;
}

// Reads "1234.5", "1,234.50", "$1,234.50" with "." before the cents whatever the locale.
std::optional<double> ReadAmount(QStringView text, QString& error) {
    // Builds the format message only when one of the checks below fails.
    auto bad = [text] {
        return QStringLiteral("%1 is not an amount; write it like 1234.50, 1,234.50 or $1,234.50")
            .arg(Quoted(text));
    };
    QStringView t = text;
    // An amount in parentheses, the accounting way of writing a negative, gets the negative
    // message rather than the format one.
    if (t.startsWith(QLatin1Char('('))) {
        error = QStringLiteral("Amounts cannot be negative");
        return std::nullopt;
    }
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t = t.sliced(1);
    if (t.startsWith(QLatin1Char('$')))
        t = t.sliced(1);
    // Only the first point splits the whole part from the cents; a second point ends up in cents
    // and fails AllDigits.
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? t : t.first(point);
    const QStringView cents = point < 0 ? QStringView() : t.sliced(point + 1);
    // An empty whole part is allowed, so .5 reads as 0.5. A lone point, or $ alone, fails because
    // both parts are empty. 5. reads as 5, since empty cents are allowed after a point.
    std::optional<QString> digits = whole.isEmpty() ? QString() : WholeDigits(whole);
    if (!digits || (point >= 0 && !cents.isEmpty() && !AllDigits(cents)) ||
        (digits->isEmpty() && cents.isEmpty())) {
        error = bad();
        return std::nullopt;
    }
    // Example: $1,234.50 becomes the bytes 1234.50, which read as 1234.5.
    const QByteArray number = (digits->isEmpty() ? QStringLiteral("0") : *digits).toLatin1() +
                              (cents.isEmpty() ? QByteArray() : '.' + cents.toLatin1());
    double value = 0;
    const auto [end, ec] = std::from_chars(number.constData(), number.constData() + number.size(),
                                           value, std::chars_format::fixed);
    // A whole part with too many digits for a double makes from_chars report an error code, and
    // that gets the format message too.
    if (ec != std::errc() || end != number.constData() + number.size()) {
        error = bad();
        return std::nullopt;
    }
    // "-0" is the one amount with a minus that is no negative amount; it keeps its sign so that a
    // stored -0 comes back to the bit.
    if (minus && value != 0) {
        error = QStringLiteral("Amounts cannot be negative");
        return std::nullopt;
    }
    if (minus)
        value = -value;
    // The limit is tested on the value rounded to two decimals.
    if (RoundToDecimals(2, value) >= 1e9) {
        error = QStringLiteral("The amount is too large; the largest is 999,999,999.99");
        return std::nullopt;
    }
    // The screens store whole cents, and the 1096 adds up what is stored: a fraction of a cent
    // would print as cents on each form yet change the total. Every digit of an amount that is
    // whole cents up to binary rounding (0.30000000000000004, as a stored sum exports) is kept.
    const double hundredths = value * 100;
    // The tolerance is a ten-thousandth of a cent. 0.30000000000000004 gives 30.000000000000004
    // hundredths and passes, while 1.005 gives 100.49999999999999, which is about 0.5 away from
    // 100 and fails.
    if (std::abs(hundredths - std::round(hundredths)) > 1e-4) {
        error = QStringLiteral("%1 has a fraction of a cent; amounts are in dollars and cents")
                    .arg(Quoted(text));
        return std::nullopt;
    }
    return value;
}

// The comparison ignores case, and an empty text counts as unchecked. StoreValue trims blanks
// first, so " X " counts as checked.
std::optional<bool> ReadFlag(QStringView text) {
    static const char* const checked[] = {"1", "x", "true", "yes"};
    static const char* const unchecked[] = {"0", "", "false", "no"};
    for (const char* word : checked)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* word : unchecked)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

std::optional<std::int32_t> ReadWhole(QStringView text) {
    // Empty means 0, which matches the export writing 0 as an empty field. A minus sign is not a
    // digit, so negative numbers fail, and a value outside the int32 range makes from_chars report
    // out of range, which fails too.
    if (text.isEmpty())
        return 0;
    const std::optional<QString> digits = WholeDigits(text);
    if (!digits)
        return std::nullopt;
    const QByteArray latin = digits->toLatin1();
    std::int32_t value = 0;
    const auto [end, ec] =
        std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (ec != std::errc() || end != latin.constData() + latin.size())
        return std::nullopt;
    return value;
}

// m/d/yyyy or yyyy-mm-dd as the date field's mm/dd/yyyy; nothing when it is no date.
std::optional<QString> ReadDate(const QString& text) {
    const QString t = TrimBlanks(text);
    int month = 0, day = 0, year = 0;
    // Both splits are made up front, and only a text with three parts in the required digit counts
    // can pass one of them. A two-digit year fails in either form.
    const QStringList slash = t.split(QLatin1Char('/'));
    const QStringList dash = t.split(QLatin1Char('-'));
    auto number = [](const QString& part, qsizetype minLength, qsizetype maxLength, int& value) {
        if (part.size() < minLength || part.size() > maxLength || !AllDigits(part))
            return false;
        value = part.toInt();
        return true;
    };
    const bool read = (slash.size() == 3 && number(slash[0], 1, 2, month) &&
                       number(slash[1], 1, 2, day) && number(slash[2], 4, 4, year)) ||
                      (dash.size() == 3 && number(dash[0], 4, 4, year) &&
                       number(dash[1], 1, 2, month) && number(dash[2], 1, 2, day));
    if (!read)
        return std::nullopt;
    const QString date = JoinDateText(month, day, year);
    // The parts have only passed the digit-count checks; IsDateText decides whether they form a
    // date, and text it refuses is reported as no date.
    return IsDateText(date) ? std::optional<QString>(date) : std::nullopt;
}

// Blanks and slashes only: an empty date field, kept as it stands.
bool IsEmptyDate(const QString& text) {
    // Code points up to 32 include the space and the control characters, so a blank date template
    // such as "  /  /    " counts as empty.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char('/') || c.unicode() <= 32; });
}

// The text a text column stores, or the reason it cannot.
std::optional<QString> ReadText(const TFieldDef& field, const QString& value, QString& error) {
    QString text = value;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Any code point below 32 is refused, which covers tab, CR and LF.
        if (c.unicode() < 32) {
            error = QStringLiteral("Line breaks and tabs cannot be stored in this field");
            return std::nullopt;
        }
        // CharToAnsi gives '?' for a character it cannot map, and a real '?' is excluded first so
        // it is not taken for one. For a surrogate pair the message quotes both halves.
        if (c != QLatin1Char('?') && CharToAnsi(c) == '?') {
            const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            error = QStringLiteral("The character %1 cannot be stored in a payer file")
                        .arg(Quoted(QStringView(text).sliced(i, length)));
            return std::nullopt;
        }
    }
    auto only = [&text](auto allowed) { return std::all_of(text.begin(), text.end(), allowed); };
    switch (InputOf(field)) {
    case TInput::Plain:
        break;
    case TInput::State:
        // IndexOfTextIn is read as 1-based with 0 for no match. A match is replaced by the list's
        // own spelling, and any other text is kept as written and left to the rules.
        if (const int at = IndexOfTextIn(text, StateCodes()))
            text = StateCodes()[at - 1];
        break;
    case TInput::Account:
        // Upper-cased before the check, so lower-case letters are accepted and stored in upper
        // case.
        text = text.toUpper();
        if (!only([](QChar c) {
                return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit() ||
                       c == QLatin1Char('-');
            })) {
            error = QStringLiteral("An account number may hold only letters, digits and hyphens");
            return std::nullopt;
        }
        break;
    case TInput::DistCode:
        text = text.toUpper();
        if (!only([](QChar c) {
                return (c >= QLatin1Char('1') && c <= QLatin1Char('9')) ||
                       (c >= QLatin1Char('A') && c <= QLatin1Char('W') &&
                        QStringLiteral("IOVX").indexOf(c) < 0);
            })) {
            error = QStringLiteral(
                "Box 7 may hold only distribution code characters (1 to 9, A to H, J to N, "
                "P to U, W)");
            return std::nullopt;
        }
        break;
    case TInput::Digits:
        if (!only([](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
            error = QStringLiteral("This field may hold only digits");
            return std::nullopt;
        }
        break;
    case TInput::Date:
        // An empty date template is stored as it stands instead of being rejected as no date.
        if (IsEmptyDate(text))
            break;
        if (const auto date = ReadDate(text)) {
            text = *date;
            break;
        }
        error = QStringLiteral("%1 is not a date; write it as mm/dd/yyyy").arg(Quoted(value));
        return std::nullopt;
    }
    // The length is checked after normalising, so a date rewritten as mm/dd/yyyy or an upper-cased
    // code is measured in its stored form.
    if (text.size() > field.Capacity) {
        error = QStringLiteral("The text is %1 characters long; this field holds at most %2")
                    .arg(text.size())
                    .arg(field.Capacity);
        return std::nullopt;
    }
    return text;
}

// Stores one value into its field; false with the reason when it cannot.
bool StoreValue(TRecord& payee, const TFieldDef& field, const QString& value, QString& error) {
    switch (field.Kind) {
    case TFieldKind::Text:
        if (const auto text = ReadText(field, value, error)) {
            payee.setText(field, *text);
            return true;
        }
        return false;
    case TFieldKind::Money: {
        // A blank amount stores nothing and leaves the field as the new record holds it.
        const QString trimmed = TrimBlanks(value);
        if (trimmed.isEmpty())
            return true;
        if (const auto amount = ReadAmount(trimmed, error)) {
            payee.setMoney(field, *amount);
            return true;
        }
        return false;
    }
    case TFieldKind::Flag:
        if (const auto flag = ReadFlag(TrimBlanks(value))) {
            payee.setFlag(field, *flag);
            return true;
        }
        error = QStringLiteral("%1 is not a check mark; write 1 or 0, X or nothing, true or "
                               "false, yes or no")
                    .arg(Quoted(value));
        return false;
    case TFieldKind::Int32:
        if (const auto whole = ReadWhole(TrimBlanks(value))) {
            payee.setWhole(field, *whole);
            return true;
        }
        error = QStringLiteral("%1 is not a whole number of 0 or more").arg(Quoted(value));
        return false;
    }
    return false;
}

// A rule's message on one line, with the full stop the error display gives it.
QString OneLine(const QString& message) {
    return ErrorDisplayText(message).simplified();
}

// A row of zero fields also counts as blank, since all_of over nothing is true.
bool BlankRow(const QStringList& row) {
    return std::all_of(row.begin(), row.end(), [](const QString& v) { return IsBlankText(v); });
}

class TPayeeCsvReader {
public:
    TPayeeCsvReader(const TRecord& payer, TPayeeCsv& out) : FPayer(payer), FOut(out) {}

    // ReadCsv's problems come first in the list. "The file is empty" is added only when ReadCsv
    // reported nothing, so a binary file gets one problem, not two.
    void Run(QByteArrayView bytes) {
        TCsvRows csv = ReadCsv(bytes);
        FOut.Problems = csv.Problems;
        if (csv.Rows.isEmpty()) {
            if (FOut.Problems.isEmpty())
                Problem(1, QString(), QStringLiteral("The file is empty"));
            return;
        }
        FHeaderLine = csv.Lines.first();
        ReadHeader(csv.Rows.first());
        // Rows after the header that are all blank count as no rows. They are still passed to
        // ReadRow below, which skips them.
        if (std::all_of(csv.Rows.begin() + 1, csv.Rows.end(), BlankRow))
            Problem(csv.Lines.first(), QString(),
                    QStringLiteral("The file has a header line but no payee rows"));
        FOut.Payees.reserve(csv.Rows.size() - 1);
        FOut.Lines.reserve(csv.Rows.size() - 1);
        for (qsizetype i = 1; i < csv.Rows.size(); ++i)
            ReadRow(csv.Rows[i], csv.Lines[i]);
        // Missing columns are reported after all rows, so each needed field is named once, with
        // the message of the first rule failure seen for it.
        for (const TFieldDef* field : FMissing)
            Problem(FHeaderLine, QLatin1String(field->Name),
                    QStringLiteral("The file has no such column, and every payee needs it (%1)")
                        .arg(FMissingMessages.value(field)));
        // Sorting stably by line alone keeps the problems of one line in the order they were
        // found.
        std::stable_sort(
            FOut.Problems.begin(), FOut.Problems.end(),
            [](const TCsvProblem& a, const TCsvProblem& b) { return a.Line < b.Line; });
    }

private:
    void Problem(int line, const QString& column, const QString& message) {
        FOut.Problems.append({line, column, message});
    }

    void ReadHeader(const QStringList& header) {
        // Both lists are indexed by column position. ReadRow refuses rows with a different count
        // of fields, so the indexes never run past them.
        FColumns.fill(nullptr, header.size());
        FNameless.fill(false, header.size());
        QSet<int> seen;
        for (qsizetype i = 0; i < header.size(); ++i) {
            const QString name = TrimBlanks(header[i]);
            if (name.isEmpty()) {
                FNameless[i] = true; // ignored while its values are blank
                continue;
            }
            const TFieldDef* field = FindField(name);
            if (!field) {
                Problem(FHeaderLine, name,
                        QStringLiteral("Unknown column: the header line names payee fields "
                                       "such as PayeeName, SSN_IDNum or F1099NEC1"));
                continue;
            }
            // Duplicates are detected by field Offset, so PayeeName and payeename collide, and
            // only the first of the two is read.
            if (seen.contains(field->Offset)) {
                Problem(FHeaderLine, name, QStringLiteral("This column appears more than once"));
                continue;
            }
            seen.insert(field->Offset);
            // Computed fields count as present for the rule checks but get no FColumns entry, so
            // their values are never stored.
            FPresent.insert(field->Offset);
            if (!IsComputed(*field))
                FColumns[i] = field;
        }
    }

    void ReadRow(const QStringList& row, int line) {
        // A blank row of the wrong length is skipped without a problem. Any other row of the wrong
        // length is refused whole, and none of its values are checked.
        if (row.size() != FColumns.size()) {
            if (!BlankRow(row))
                Problem(line, QString(),
                        (row.size() == 1
                             ? QStringLiteral("The row has 1 value")
                             : QStringLiteral("The row has %1 values").arg(row.size())) +
                            QStringLiteral(", but the header line names %1 columns")
                                .arg(FColumns.size()));
            return;
        }
        if (BlankRow(row))
            return;
        TRecord payee(PayeeLayout());
        QVarLengthArray<int, 8> failed; // offsets of fields whose values could not be read
        QString error;
        QList<TCsvProblem> unread;
        for (qsizetype i = 0; i < row.size(); ++i) {
            // A value in a nameless column is reported for each row that holds one.
            if (FNameless[i] && !IsBlankText(row[i]))
                Problem(line, QString(),
                        QStringLiteral("Column %1 holds a value but has no name in the header line")
                            .arg(i + 1));
            const TFieldDef* field = FColumns[i];
            // error is shared by all columns. StoreValue sets it only when it fails, and it is
            // copied into unread straight away.
            if (field && !StoreValue(payee, *field, row[i], error)) {
                unread.append({line, QLatin1String(field->Name), error});
                failed.append(field->Offset);
            }
        }
        // An individual's name is derived, so what the PayeeName column holds does not matter.
        for (const TCsvProblem& problem : unread)
            if (!payee.flag(P::Individual) || problem.Column != QLatin1String(P::PayeeName.Name))
                FOut.Problems.append(problem);
        // The derived fields are filled before the rules run, so the rules check them as well.
        DerivePayeeFields(payee);
        // A value that could not be read is reported once, not again by the rule it then breaks.
        for (const TBoxRuleFailure& failure : PayeeRuleFailures(payee)) {
            if (failed.contains(failure.Focus->Offset))
                continue;
            // A failure on a field that has no column is not a row problem. The first such failure
            // for each field is kept and reported once, at the header line, after all rows.
            if (FPresent.contains(failure.Focus->Offset)) {
                Problem(line, QLatin1String(failure.Focus->Name), OneLine(failure.Message));
            } else if (!FMissingMessages.contains(failure.Focus)) {
                FMissing.append(failure.Focus);
                FMissingMessages.insert(failure.Focus, OneLine(failure.Message));
            }
        }
        // Form checks run only for forms the payee has data for, against the payer record given to
        // the reader. A failure without a Focus is reported under the form's name.
        for (int form = 0; form < kFormTypeCount; ++form) {
            if (!HasFormData(payee, TFormType(form)))
                continue;
            const auto failure = CheckFormBoxes(TFormType(form), payee, FPayer);
            if (!failure || (failure->Focus && failed.contains(failure->Focus->Offset)))
                continue;
            Problem(line,
                    failure->Focus ? QLatin1String(failure->Focus->Name)
                                   : FormTypeName(TFormType(form)),
                    OneLine(failure->Message));
        }
        // The payee is kept even when its row has problems; ImportPayeeCsv adds nothing while any
        // problem exists.
        FOut.Payees.append(payee);
        FOut.Lines.append(line);
    }

    const TRecord& FPayer;
    TPayeeCsv& FOut;
    int FHeaderLine = 1;
    QList<const TFieldDef*> FColumns; // per column: the field read, or nullptr
    QList<bool> FNameless;
    QSet<int> FPresent; // offsets of the fields that have a column
    QList<const TFieldDef*> FMissing;
    QHash<const TFieldDef*, QString> FMissingMessages;
};

bool AllZero(const TRecord& record) {
    const QByteArray& bytes = record.Bytes();
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
}

// EPn1099Exception supplies its own message. Any other exception falls back to what(), read as
// UTF-8.
QString ExceptionText(const std::exception& e) {
    if (const auto* own = dynamic_cast<const EPn1099Exception*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

TPayeeCsv ReadPayeeCsv(QByteArrayView bytes, const TRecord& payer) {
    TPayeeCsv out;
    TPayeeCsvReader(payer, out).Run(bytes);
    return out;
}

namespace {

// The sole record of a payee file that was created and never filled.
bool HasUnusedFirstRecord(TFrmDataModule& dm) {
    // Reading the record changes the current record, so each caller sets its former position again
    // afterwards.
    if (dm.RSPayee.LastRecord() != 1)
        return false;
    dm.RSPayee.SetCurrentRecord(1);
    dm.RSPayee.GetRec();
    return AllZero(dm.CurPayee);
}

} // namespace

void CheckPayeesCanBeAdded(TFrmDataModule& dm) {
    if (!dm.RSPayee.Active())
        throw EFileError(QStringLiteral("No payer file is open"));
    if (dm.RSPayee.BrowseOnly() || dm.ReadOnly())
        throw EFileError(dm.RSPayee.FileName() +
                         QStringLiteral(" is open in browse only mode; no payees can be added"));
}

void AppendPayees(TFrmDataModule& dm, const QList<TRecord>& payees) {
    CheckPayeesCanBeAdded(dm);
    TRecordSet& rs = dm.RSPayee;
    // Checked after CheckPayeesCanBeAdded, so an empty list still raises on a closed or
    // browse-only file.
    if (payees.isEmpty())
        return;
    TBusyCursor busy;
    const int formerCurrent = rs.CurrentRecord();
    const int formerLast = rs.LastRecord();
    // Decided before any write: the unused first record is overwritten by the first payee instead
    // of getting a new record after it.
    const bool fillFirst = HasUnusedFirstRecord(dm);
    try {
        for (qsizetype i = 0; i < payees.size(); ++i) {
            if (i == 0 && fillFirst) {
                rs.SetCurrentRecord(1);
            } else {
                const int last = rs.LastRecord();
                rs.NewRec();
                // NewRec must add exactly one record. Any other count is treated as a failure so
                // that the undo below runs.
                if (rs.LastRecord() != last + 1)
                    throw EFileError(QStringLiteral("Unable to add a payee to ") + rs.FileName());
            }
            dm.CurPayee = payees[i];
            rs.PostRec();
        }
    } catch (const std::exception& e) {
        const QString failure = ExceptionText(e);
        try {
            // The undo cuts the file back to its former record count, clears the first record
            // again if it was filled, and re-reads the former current record. PayeeIndexStale is
            // set on every way out, because records may have changed.
            rs.CutRecords(formerLast);
            if (fillFirst) {
                dm.CurPayee.Clear();
                rs.SetCurrentRecord(1);
                rs.PostRec();
            }
            rs.SetCurrentRecord(formerCurrent);
            rs.GetRec();
        } catch (const std::exception& undo) {
            dm.PayeeIndexStale = true;
            throw EFileError(failure +
                             QStringLiteral("\rThe payee file could not be put back as it was: ") +
                             ExceptionText(undo));
        }
        dm.PayeeIndexStale = true;
        // Rethrows the original exception, with its own type, once the undo has worked.
        throw;
    }
    rs.SetCurrentRecord(formerCurrent);
    rs.GetRec();
    dm.PayeeIndexStale = true;
}

QByteArray ReadPayeeCsvFile(const QString& fileName) {
    // Only a regular file is read (a pipe or a device is refused, never waited on or read without
    // end), and only up to the limit.
    const int fd = OpenRegularFile(fileName);
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    QByteArray bytes;
    // The size from fstat only sizes the buffer. The limit is enforced on the bytes that actually
    // arrive, so a file that grows while it is read is still stopped.
    if (struct stat info; ::fstat(fd, &info) == 0)
        bytes.reserve(qsizetype(std::min<qint64>(info.st_size, kMaxPayeeCsvBytes)) + 1);
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        // A count below the chunk size is treated as end of file. A file whose size is a multiple
        // of the chunk ends with one more read that returns nothing.
        const qint64 got = ReadFully(fd, chunk.data(), qint64(chunk.size()), fileName);
        bytes.append(chunk.data(), qsizetype(got));
        // Checked after each append, so the error comes once the total passes kMaxPayeeCsvBytes,
        // at most one chunk later.
        if (bytes.size() > kMaxPayeeCsvBytes)
            throw EFileError(
                QStringLiteral("%1 is too large for a list of payees (more than %2 MB)")
                    .arg(fileName)
                    .arg(kMaxPayeeCsvBytes / (1024 * 1024)));
        if (got < qint64(chunk.size()))
            return bytes;
    }
}

TPayeeCsv CheckPayeeImport(TFrmDataModule& dm, QByteArrayView bytes) {
    // The rows are checked even without an open payee file. Only the room check below needs one.
    TPayeeCsv csv = ReadPayeeCsv(bytes, dm.CurPayer);
    if (!dm.RSPayee.Active())
        return csv;
    const int current = dm.RSPayee.CurrentRecord();
    // A never-filled payee file counts as 0 existing payees, since its record will be reused.
    // HasUnusedFirstRecord moves the current record, so the former one is set and read back.
    const int existing = HasUnusedFirstRecord(dm) ? 0 : dm.RSPayee.LastRecord();
    dm.RSPayee.SetCurrentRecord(current);
    dm.RSPayee.GetRec();
    // room is how many more payees fit. Example: MaxRec 10 with 8 existing gives room 2, so the
    // problem goes on csv.Lines[2], the line of the third payee, the first that does not fit.
    const int room = std::max(0, dm.RSPayee.MaxRec() - existing);
    if (csv.Payees.size() > room) {
        const int line = csv.Lines[room];
        // Inserted before the first problem on a later line, which keeps the list sorted by line.
        const auto at = std::find_if(csv.Problems.begin(), csv.Problems.end(),
                                     [line](const TCsvProblem& p) { return p.Line > line; });
        csv.Problems.insert(
            at, {line, QString(),
                 QStringLiteral("A payer file holds at most %1 payees: it has %2, "
                                "and the file would add %3")
                     .arg(FormatAmount(dm.RSPayee.MaxRec(), 0), FormatAmount(existing, 0),
                          FormatAmount(double(csv.Payees.size()), 0))});
    }
    return csv;
}

TPayeeImport ImportPayeeCsv(TFrmDataModule& dm, QByteArrayView bytes, bool dryRun) {
    TPayeeImport result;
    TPayeeCsv csv = CheckPayeeImport(dm, bytes);
    result.Problems = std::move(csv.Problems);
    // Any problem, even a single rule failure, stops the import before anything is written, and
    // neither Checked nor Added is set.
    if (!result.Problems.isEmpty())
        return result;
    result.Checked = int(csv.Payees.size());
    // A dry run reports how many payees would be added without touching the file.
    if (dryRun)
        return result;
    AppendPayees(dm, csv.Payees);
    result.Added = result.Checked;
    return result;
}

} // namespace pn
