/*
 * Implements the amount entry field. Key presses are screened one by one against the digit, point
 * and minus rules and the optional bounds, then passed to the line edit. While focused the field
 * shows a plain reduced text; on exit that text is read back into FieldValue and shown formatted
 * again. FieldValue is the stored amount that Redisplay formats, while Value reads the current
 * text. The calculator, opened by the C key or a double-click, may replace the text.
 */
#include "controls/dollaredit.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/numbers.h"
#include "common/textutils.h"
#include "controls/calculator.h"

#include <QKeyEvent>
#include <QValidator>

#include <cmath>

namespace pn {

namespace {
const TCharSet& AmountChars() {
    static const TCharSet set = MakeCharSet("-.0123456789");
    return set;
}

// Limits what the user types or pastes to the field's maximum length while texts written by the
// program (a formatted "123,456,789.45") are never cut.
class TLengthValidator : public QValidator {
public:
    TLengthValidator(const TDollarEdit* edit)
        : QValidator(const_cast<TDollarEdit*>(edit)), FEdit(edit) {}
    State validate(QString& input, int&) const override {
        // Invalid rather than Intermediate, so an edit that would pass MaxLength is rejected
        // outright; with the defaults 9 + 2 + 1 allows 12 characters.
        return input.size() > FEdit->MaxLength() ? Invalid : Acceptable;
    }

private:
    const TDollarEdit* FEdit;
};

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

// A zero or negative count gives plain "0"; 3 gives "0.000".
QString ZeroAmountText(int centDigits) {
    return centDigits <= 0 ? QStringLiteral("0")
                           : QStringLiteral("0.") + QString(centDigits, QLatin1Char('0'));
}

QString FormatDollarText(double value, int centDigits, bool currency) {
    QString text = FormatAmount(value, centDigits);
    if (currency && (centDigits == 0 || centDigits == 2))
        text.insert(text.startsWith(QLatin1Char('-')) ? 1 : 0, QLatin1Char('$'));
    return text;
}

TDollarEdit::TDollarEdit(QWidget* parent) : TEditBase(parent) {
    SetAlignment(TAlignment::Right);
    FontClr = TextColor();
    setValidator(new TLengthValidator(this));
    // Input methods are turned off so every character arrives through keyPressEvent and its rules.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    resize(121, 21);
    Redisplay();
}

void TDollarEdit::SetDollarDigits(int value) {
    // Only the upper end is capped; DollarDigits also feeds MaxLength and the typing limit in
    // keyPressEvent.
    FDollarDigits = std::min(value, 12);
    Redisplay();
}

void TDollarEdit::SetCentDigits(int value) {
    FCentDigits = std::clamp(value, 0, 6);
    Redisplay();
}

void TDollarEdit::SetCurrency(bool value) {
    FCurrency = value;
    Redisplay();
}

void TDollarEdit::SetFontColor(const QColor& color) {
    FontClr = color;
    Redisplay();
}

double TDollarEdit::Value() const {
    return TextToAmount(text());
}

void TDollarEdit::SetValue(double value) {
    // NaN and anything above kMaxAmount are stored as kMaxAmount; there is no lower cap.
    FieldValue = (std::isnan(value) || value > kMaxAmount) ? kMaxAmount : value;
    Redisplay();
}

void TDollarEdit::Redisplay() {
    setText(FormatDollarText(FieldValue, FCentDigits, FCurrency));
    // The red follows the stored FieldValue, not the text, so it reflects the last read-back or
    // SetValue.
    SetTextColor(FieldValue < 0 ? QColor(Qt::red) : FontClr);
}

void TDollarEdit::ReadTextBack() {
    // Drops separators and the dollar sign, so "$1,234.50" becomes "1234.50" for editing.
    QString reduced = KeepChars(text(), AmountChars());
    // Nothing left, or a lone minus, becomes the zero text, e.g. "0.00" with 2 cents digits.
    if (reduced.isEmpty() || reduced == QLatin1String("-"))
        reduced = ZeroAmountText(FCentDigits);
    setText(reduced);
    double value = 0;
    try {
        value = TextToAmount(reduced);
    } catch (const EConvertError& error) {
        // Only a pasted text can get here ("1.2.3"); say so and start over from zero.
        ShowMessageBox(ErrorDisplayText(error.Message()), kAppTitle, TMsgButtons::Ok,
                       TMsgIcon::Error);
        setText(ZeroAmountText(FCentDigits));
    }
    // After a failed conversion value is still 0, so the stored amount becomes zero.
    FieldValue = RoundToDecimals(FCentDigits, value);
}

void TDollarEdit::DoEnter() {
    ReadTextBack();
    LastCentDigits = FCentDigits;
    FDefaultColor = Color();
    // FirstTime makes the next digit, point or allowed minus replace the whole text instead of
    // adding to it.
    FirstTime = true;
    selectAll();
    TEditBase::DoEnter();
}

void TDollarEdit::DoExit() {
    ReadTextBack();
    // A required field whose amount is zero refuses the exit; Exited is still emitted afterwards
    // through the base DoExit.
    if (!FRequired || FieldValue != 0)
        Redisplay();
    else
        RefuseExit(QStringLiteral("This field is required!"), TMsgIcon::Warning,
                   QStringLiteral("A non fatal error has occured in the program.~Click on OK to "
                                  "continue."));
    TEditBase::DoExit();
}

void TDollarEdit::CheckBound(bool upper, QChar& key) {
    const double bound = upper ? FMaxValue : FMinValue;
    // An upper bound is checked only when positive and a lower one only when nonzero, so the zero
    // defaults turn both checks off.
    if (upper ? !(bound > 0) : bound == 0)
        return;
    // The text as it would read with the key typed at its end; a Backspace adds nothing.
    QString probe = text();
    if (!key.isNull() && key.unicode() != 8)
        probe += key;
    double amount = 0;
    try {
        amount = TextToAmount(probe);
    } catch (const EConvertError&) {
        // A probe that does not convert is let through unchecked.
        return;
    }
    // With MaxValue 500 and text "50", typing "0" probes "500" and passes, while "5" probes "505",
    // shows the message, drops the key and empties the field.
    if (upper ? amount > bound : amount < bound) {
        const QString message =
            upper ? QStringLiteral("This field does not accept amounts greater than ")
                  : QStringLiteral("This field does not accept amounts less than ");
        ShowMessageBox(TrimBlanks(message + GeneralNumberText(bound)), kAppTitle, TMsgButtons::Ok,
                       TMsgIcon::Error);
        key = QChar();
        clear();
    }
}

void TDollarEdit::keyPressEvent(QKeyEvent* event) {
    QChar key = KeyChar(event);
    if (key.isNull() || isReadOnly()) {
        TEditBase::keyPressEvent(event);
        return;
    }
    const auto is = [&key](char c) { return key == QLatin1Char(c); };
    const bool backspace = key.unicode() == 8;
    if (FirstTime && (is('.') || IsDigit(key) || (is('-') && FMinuskey)))
        clear();
    // Any other printable character is dropped; the event is still accepted below, so it is
    // swallowed.
    if (!(backspace || is('-') || is('.') || IsDigit(key) || is('C') || is('c')))
        key = QChar();
    if ((is('-') || is('.')) && text().contains(key))
        key = QChar();
    // After a FirstTime clear the text is empty, so a minus typed right on entry still counts.
    if (is('-') && (!FMinuskey || !text().isEmpty()))
        key = QChar();
    if (is('C') || is('c')) {
        key = QChar();
        OpenCalculator();
    }
    const QString current = text();
    // Once the text holds DollarDigits characters, the minus included, and no point, only
    // Backspace or a point may follow.
    if (current.size() == FDollarDigits && !current.contains(QLatin1Char('.')) && !backspace &&
        !is('.'))
        key = QChar();
    const qsizetype point = current.indexOf(QLatin1Char('.'));
    // Once CentDigits characters follow the point only Backspace is taken; with 2, "12.34" accepts
    // nothing more.
    if (point >= 0 && current.size() - point - 1 == FCentDigits && !backspace)
        key = QChar();
    CheckBound(true, key);
    CheckBound(false, key);
    // FirstTime ends only when a key survived that edits the amount.
    if (key.unicode() == 8 || is('-') || is('.') || IsDigit(key))
        FirstTime = false;
    event->accept();
    if (!key.isNull())
        PassKey(event, key);
}

void TDollarEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    TEditBase::mouseDoubleClickEvent(event);
    OpenCalculator();
}

void TDollarEdit::OpenCalculator() {
    TCalculator calculator(window());
    calculator.FieldText = text();
    const QColor before = Color();
    SetColor(Qt::yellow);
    calculator.exec();
    if (calculator.PutKey) {
        const QString display = calculator.DisplayText();
        // The length is compared before the leading blanks are removed.
        if (display.size() > MaxLength()) {
            ShowMessageBox(QStringLiteral("The calculator display will not~fit into the data entry "
                                          "field!"),
                           kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
        } else {
            QString put = display;
            while (!put.isEmpty() && put.front() == QLatin1Char(' '))
                put.remove(0, 1);
            setText(put);
        }
        if (!FMinuskey && text().contains(QLatin1Char('-'))) {
            setText(QStringLiteral("0.00"));
            ShowMessageBox(QStringLiteral("This field does not accept negative amounts!"),
                           kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
        }
        calculator.PutKey = false;
    }
    // FDefaultColor, taken on entry, wins over the colour read before the yellow; it is invalid
    // only before the first entry.
    SetColor(FDefaultColor.isValid() ? FDefaultColor : before);
}

} // namespace pn
