#pragma once

#include <QDialog>
#include <QHash>

class QLabel;
class QPushButton;

// The pocket calculator a money field opens on its C key or a double-click. Modal, fresh on every
// opening (memory included). It takes the field's text with Get and hands its display back with
// Put; results are rounded to the decimals of the field that last had the focus (LastCentDigits).
//
// Keys: digits, ".", C (clear entry), A (all clear), / * + - % = and Enter, "_" (sign), R (round),
// S (store), M (add to memory), L (recall, while enabled), G (get), P (put), Backspace; Escape
// closes without putting; Home moves the window to the top left corner of the screen.
namespace pn {

// Decimals the calculator rounds its results to: the cent digits of the money field that last
// gained the focus.
extern int LastCentDigits;

// The shortest general form of a number with at most 15 significant digits, "." as decimal point,
// no separators ("1333.33", "0.5", "1E15").
QString GeneralNumberText(double value);

class TCalculator : public QDialog {
    Q_OBJECT
public:
    enum { iDigit = 1, iDecimal = 2, iClear = 3, iOper = 4, iGetRcl = 5 };
    static constexpr int iMaxChars = 17;

    explicit TCalculator(QWidget* parent = nullptr);

    QString FieldText;   // the money field's text when the calculator was opened
    bool PutKey = false; // the user pressed Put

    QString DisplayText() const;
    // The button with this caption ("7", "AC", "rcL", "Backspace" ...).
    QPushButton* Button(const QString& caption) const { return FButtons.value(caption); }

    // The calculator's own operations, one per button.
    void DigitClick(QChar digit);
    void DecimalClick();
    void OperatorClick(QChar op);
    void ClearEntryClick();
    void AllClearClick();
    void GetClick();
    void PutClick();
    void SignClick();
    void BackspaceClick();
    void RoundClick();
    void StoreClick();
    void SumClick();
    void RecallClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ResetState();
    void SetDisplay(const QString& text);
    double DisplayValue() const;
    void UpdateRecall();

    QLabel* Display = nullptr;
    QHash<QString, QPushButton*> FButtons;
    double Oper1 = 0;
    double Oper2 = 0;
    double Stored = 0;
    int NumOper = 0;
    int LastInput = 0;
    QChar OperFlag = QLatin1Char(' ');
    bool DecFlag = false;
};

} // namespace pn
