#pragma once

#include "controls/editbase.h"

class QDate;

// The entry field of a date: ten characters "mm/dd/yyyy" typed into a fixed mask whose unfilled
// positions are blanks, so an empty field reads "  /  /    ". Single keys step the date: "+" and
// "-" a day, T today, M / H first / last day of the month, Y / R first / last day of the year,
// W the Sunday before, K the Saturday after (each stepping on when the date already is there);
// C or a double-click opens the calendar. A complete text that is no date is reported at once
// and the field cannot be left until it holds a date or is emptied.
namespace pn {

class TDateEdit : public TEditBase {
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral("  /  /    ");

    explicit TDateEdit(QWidget* parent = nullptr);

    // The date text with its literals and blanks ("12/  /2021").
    QString Text() const { return displayText(); }
    void SetText(const QString& text);

    // Opens the calendar with this field's date; Paste Date brings the chosen date back.
    void OpenCalendar();

    QSize sizeHint() const override { return {75, 21}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void TextChange();

    QColor FDefaultColor;
};

// The date reached from `date` by one of the shortcut keys ("+", "-", "M", "H", "Y", "R", "W",
// "K"); an invalid date for any other key.
QDate StepDate(const QDate& date, QChar key);

} // namespace pn
