#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

// The calendar a date field opens on its C key or a double-click: a month grid (weeks start on
// Sunday) under a month-and-year panel with arrows for the previous and next month. Page Up and
// Page Down step a month, Alt+Page Up / Alt+Page Down go to January 1 of the previous / next year.
// Paste Date (Enter, a double-click on a day) sets `Paste` and closes; Cancel or Escape closes
// without it.
namespace pn {

class TFrmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCalendar(QWidget* parent = nullptr);

    bool Paste = false;

    // Shows the month of `text` with its day chosen, when the text is a date.
    void PutDate(const QString& text);
    // The chosen day as "mm/dd/yyyy".
    QString GetDate() const;
    // "March, 2021".
    QString GetMonthYear() const;

    QToolButton* BtnPrior = nullptr;
    QLabel* Panel = nullptr;
    QToolButton* BtnNext = nullptr;
    QCalendarWidget* Calendar = nullptr;
    QPushButton* BtnPasteDate = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnNextClick();
    void BtnPriorClick();
    void BtnPasteDateClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FormKeyDown(QKeyEvent* event);
    void MoveMonths(int months);
    void SetGridDate(int month, int day, int year);
    void UpdatePanel();
};

} // namespace pn
