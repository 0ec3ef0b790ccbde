/*
 * Implements the masked date field and the date arithmetic behind its shortcut keys. keyPressEvent
 * sorts keys: C opens the calendar and T sets today. The step keys split the current text, move it
 * through StepDate and write it back, and any other key but a digit or backspace is swallowed
 * before the mask sees it. TextChange reports a complete invalid date while typing, and DoExit
 * refuses to leave an invalid, non-empty date. FDefaultColor, saved on entry, is the color
 * restored after the calendar's yellow.
 */
#include "controls/dateedit.h"

#include "common/apptexts.h"
#include "common/dates.h"
#include "common/textutils.h"
#include "controls/frmcalendar.h"

#include <QDate>
#include <QKeyEvent>

namespace pn {

namespace {
QString DateText(const QDate& date) {
    return JoinDateText(date.month(), date.day(), date.year());
}
} // namespace

QDate StepDate(const QDate& date, QChar key) {
    const int dow = date.dayOfWeek(); // Monday 1 ... Sunday 7
    switch (key.unicode()) {
    case u'+':
        return date.addDays(1);
    case u'-':
        return date.addDays(-1);
    case u'M':
        return date.day() == 1 ? date.addMonths(-1) : QDate(date.year(), date.month(), 1);
    case u'H': {
        // On the month's last day H moves to the next month's last day. Going through day 1 keeps
        // addMonths from clipping: Jan 31 gives the last day of February.
        if (date.day() == date.daysInMonth()) {
            const QDate next = QDate(date.year(), date.month(), 1).addMonths(1);
            return QDate(next.year(), next.month(), next.daysInMonth());
        }
        return QDate(date.year(), date.month(), date.daysInMonth());
    }
    case u'Y':
        return date.month() == 1 && date.day() == 1 ? QDate(date.year() - 1, 1, 1)
                                                    : QDate(date.year(), 1, 1);
    case u'R':
        return date.month() == 12 && date.day() == 31 ? QDate(date.year() + 1, 12, 31)
                                                      : QDate(date.year(), 12, 31);
    case u'W':
        // Sunday goes back a whole week, any other day back dow days: Wednesday (3) goes back 3 to
        // Sunday.
        return date.addDays(-(dow == 7 ? 7 : dow));
    case u'K': {
        // From Wednesday (3) this is 3. On a Saturday it is 0, which becomes 7, the next Saturday.
        const int forward = (6 - dow + 7) % 7;
        return date.addDays(forward == 0 ? 7 : forward);
    }
    default:
        return {};
    }
}

TDateEdit::TDateEdit(QWidget* parent) : TEditBase(parent) {
    setInputMask(QStringLiteral("99/99/9999; "));
    setText(kEmptyText);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    resize(75, 21);
    connect(this, &QLineEdit::textChanged, this, &TDateEdit::TextChange);
}

void TDateEdit::SetText(const QString& text) {
    setText(text);
}

void TDateEdit::TextChange() {
    const QString text = Text();
    // Only text with something in both its first and last position is checked. Trimming removes
    // blanks only at the ends, so a date still being typed at its end raises no message.
    if (TrimBlanks(text).size() == 10 && !IsDateText(text))
        ShowMessageBox(text + QStringLiteral(" is not a valid date."), kAppTitle, TMsgButtons::Ok,
                       TMsgIcon::Error);
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    QChar key = KeyChar(event);
    // Keys for which KeyChar gives no character, and all keys in a read-only field, get the base
    // handling.
    if (key.isNull() || isReadOnly()) {
        TEditBase::keyPressEvent(event);
        return;
    }
    // Small letters are folded by hand, so the shortcuts work in either case.
    if (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
        key = QChar(key.unicode() - 32);
    if (key == QLatin1Char('C')) {
        event->accept();
        OpenCalendar();
        return;
    }
    if (key == QLatin1Char('T')) {
        event->accept();
        SetText(DateText(QDate::currentDate()));
        return;
    }
    static const QString stepKeys = QStringLiteral("+-HKMRWY");
    if (stepKeys.contains(key)) {
        // An empty field steps from today.
        if (Text() == kEmptyText)
            SetText(DateText(QDate::currentDate()));
        if (IsDateText(Text())) {
            const TDateParts parts = SplitDateText(Text());
            const QDate next = StepDate(QDate(parts.Year, parts.Month, parts.Day), key);
            if (next.isValid()) {
                event->accept();
                SetText(DateText(next));
                return;
            }
        }
    }
    // The mask takes digits only. Refuse anything else here: handed to the mask, a refused
    // character would still wipe a selected text.
    if (key.unicode() != 8 && !(key >= QLatin1Char('0') && key <= QLatin1Char('9'))) {
        event->accept();
        return;
    }
    PassKey(event, key);
}

void TDateEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    TEditBase::mouseDoubleClickEvent(event);
    OpenCalendar();
}

void TDateEdit::DoEnter() {
    // The color is saved before the base entry handling runs. OpenCalendar restores this color
    // after showing yellow.
    FDefaultColor = Color();
    selectAll();
    TEditBase::DoEnter();
}

void TDateEdit::DoExit() {
    TEditBase::DoExit();
    const QString text = Text();
    if (text != kEmptyText && !IsDateText(text))
        RefuseExit(text + QStringLiteral(" is not a valid date."), TMsgIcon::Error,
                   QStringLiteral("A non fatal error has occured in the program.~Click on OK to "
                                  "continue."));
}

void TDateEdit::OpenCalendar() {
    TFrmCalendar calendar(window());
    calendar.PutDate(Text());
    const QColor before = Color();
    SetColor(Qt::yellow);
    calendar.exec();
    // The chosen date replaces the text only when Paste is set; closing the calendar in any other
    // way leaves the field as it was.
    if (calendar.Paste) {
        SetText(calendar.GetDate());
        calendar.Paste = false;
    }
    SetColor(FDefaultColor.isValid() ? FDefaultColor : before);
}

} // namespace pn
