/*
 * Builds a modal calendar dialog for picking a date. The selected grid date drives the caption
 * panel, and the month buttons, Page Up and Page Down, and Alt with those keys move the selection
 * through SetGridDate. The owner loads a date with PutDate, runs the dialog, and reads GetDate
 * when Paste is true; Paste is reset on each show and set only by the paste button or an activated
 * day. Key presses of every child pass through eventFilter so FormKeyDown handles paging before
 * the grid sees them.
 */
#include "controls/frmcalendar.h"

#include "common/dates.h"
#include "controls/glyphs.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pn {

namespace {
// Indexed by month minus one; each name carries the ", " that GetMonthYear puts before the year.
const char* const kMonthNames[] = {"January, ",   "February, ", "March, ",    "April, ",
                                   "May, ",       "June, ",     "July, ",     "August, ",
                                   "September, ", "October, ",  "November, ", "December, "};
} // namespace

TFrmCalendar::TFrmCalendar(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("CALENDAR"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    BtnPrior = new QToolButton(this);
    BtnPrior->setObjectName(QStringLiteral("BtnPrior"));
    BtnPrior->setIcon(ArrowGlyph(false));
    BtnPrior->setToolTip(QStringLiteral("Prior Month (Alt+P)"));
    BtnPrior->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    BtnPrior->setAutoRaise(true);
    // The arrow buttons take no focus, so clicking them leaves the keyboard in the grid.
    BtnPrior->setFocusPolicy(Qt::NoFocus);
    BtnNext = new QToolButton(this);
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    BtnNext->setIcon(ArrowGlyph(true));
    BtnNext->setToolTip(QStringLiteral("Next Month (Alt+N)"));
    BtnNext->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    BtnNext->setAutoRaise(true);
    BtnNext->setFocusPolicy(Qt::NoFocus);

    Panel = new QLabel(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setAutoFillBackground(true);
    QPalette caption = Panel->palette();
    // The caption shows white bold text on the active highlight colour.
    caption.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    caption.setColor(QPalette::WindowText, Qt::white);
    Panel->setPalette(caption);
    QFont bold = Panel->font();
    bold.setBold(true);
    Panel->setFont(bold);

    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFirstDayOfWeek(Qt::Sunday);
    // Qt's own navigation bar is hidden; the arrow buttons and the panel take its place.
    Calendar->setNavigationBarVisible(false);
    Calendar->setGridVisible(true);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPalette white = Calendar->palette();
    white.setColor(QPalette::Base, Qt::white);
    Calendar->setPalette(white);

    BtnPasteDate = new QPushButton(QStringLiteral("Paste &Date"), this);
    // As the default button, Paste Date takes an Enter that reaches the dialog.
    BtnPasteDate->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(BtnPrior);
    top->addWidget(Panel, 1);
    top->addWidget(BtnNext);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnPasteDate);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Calendar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnPrior, &QToolButton::clicked, this, &TFrmCalendar::BtnPriorClick);
    connect(BtnNext, &QToolButton::clicked, this, &TFrmCalendar::BtnNextClick);
    connect(BtnPasteDate, &QPushButton::clicked, this, &TFrmCalendar::BtnPasteDateClick);
    // Cancel rejects and leaves Paste false.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a day, by double-click or Enter in the grid, pastes it like the button.
    connect(Calendar, &QCalendarWidget::activated, this, &TFrmCalendar::BtnPasteDateClick);
    connect(Calendar, &QCalendarWidget::selectionChanged, this, &TFrmCalendar::UpdatePanel);

    // The window sees the keys before the grid, which would otherwise take Page Up / Page Down.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Fills the caption for the grid's initial selection before any PutDate.
    UpdatePanel();
}

void TFrmCalendar::SetGridDate(int month, int day, int year) {
    const QDate date(year, month, day);
    Calendar->setSelectedDate(date);
    // The page is set after the selection so the grid shows the month of the new date.
    Calendar->setCurrentPage(year, month);
    UpdatePanel();
}

void TFrmCalendar::PutDate(const QString& text) {
    // A text that is not a date leaves the grid as it was.
    if (!IsDateText(text))
        return;
    const TDateParts parts = SplitDateText(text);
    SetGridDate(parts.Month, parts.Day, parts.Year);
}

QString TFrmCalendar::GetDate() const {
    const QDate date = Calendar->selectedDate();
    return JoinDateText(date.month(), date.day(), date.year());
}

QString TFrmCalendar::GetMonthYear() const {
    const QDate date = Calendar->selectedDate();
    // Month 3 gives "March, " followed by the year, e.g. "March, 1999".
    return QString::fromLatin1(kMonthNames[date.month() - 1]) + QString::number(date.year());
}

void TFrmCalendar::UpdatePanel() {
    Panel->setText(GetMonthYear());
}

void TFrmCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    UpdatePanel();
    // Cleared on every show, so a reused dialog reports only this run's choice.
    Paste = false;
    // The grid takes the focus on every show so the arrow and paging keys act on it at once.
    Calendar->setFocus();
}

void TFrmCalendar::MoveMonths(int months) {
    // The month arithmetic runs on the date text and is split back into parts for SetGridDate.
    const QString moved = AddMonthsToDateText(GetDate(), months);
    const TDateParts parts = SplitDateText(moved);
    SetGridDate(parts.Month, parts.Day, parts.Year);
}

void TFrmCalendar::BtnNextClick() {
    MoveMonths(1);
}

void TFrmCalendar::BtnPriorClick() {
    MoveMonths(-1);
}

void TFrmCalendar::BtnPasteDateClick() {
    Paste = true;
    accept();
}

bool TFrmCalendar::FormKeyDown(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Alt alone jumps a year and lands on January 1; any other combination, none included, moves
    // one month. Page Up goes back, Page Down forward.
    if (mods == Qt::AltModifier) {
        const int year = Calendar->selectedDate().year() + (key == Qt::Key_PageUp ? -1 : 1);
        SetGridDate(1, 1, year);
    } else {
        MoveMonths(key == Qt::Key_PageUp ? -1 : 1);
    }
    return true;
}

bool TFrmCalendar::eventFilter(QObject* watched, QEvent* event) {
    // Handled paging keys are consumed here, before the focused child gets them.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFrmCalendar::keyPressEvent(QKeyEvent* event) {
    // Keys sent to the dialog itself take the same path; the rest fall to QDialog, which handles
    // Escape and Enter.
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

} // namespace pn
