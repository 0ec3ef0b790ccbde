/*
 * Implements the modal calculator dialog and the number formatting its display uses. The
 * constructor builds a label display and a grid of buttons, ties each one to a Click method and
 * keeps it in FButtons by caption; keyPressEvent maps keys onto the same methods. Those methods
 * share the display text and state: LastInput records the kind of the last input, NumOper counts
 * the operands gathered, Oper1 holds the running result, OperFlag the pending operator and DecFlag
 * whether the number being typed has a point. Results are rounded to LastCentDigits. Get and Put
 * exchange text with the caller through FieldText and PutKey.
 */
#include "controls/calculator.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/interaction.h"
#include "common/numbers.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace pn {

// Two decimals until something assigns another count.
int LastCentDigits = 2;

QString GeneralNumberText(double value) {
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    // "1e+15" -> "1E15", "2.5e-07" -> "2.5E-7"
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (exponent.startsWith(QLatin1Char('+')) || negative)
        exponent.remove(0, 1);
    // The size check keeps at least one digit, so an exponent of "00" becomes "0" and does not
    // vanish.
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
}

namespace {
struct TButtonSpec {
    const char* Caption;
    const char* Hint;
};

const QString kDigitHint = QStringLiteral("Puts this number in the calculator display");
} // namespace

TCalculator::TCalculator(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("CALCULATOR"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, QColor(0, 255, 0));
    panel->setPalette(dark);
    Display = new QLabel(QStringLiteral("0"), panel);
    Display->setObjectName(QStringLiteral("Display"));
    Display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = Display->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Display->setFont(bold);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    panelLayout->addWidget(Display);

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    // Each button is parented to the dialog, clicks through to its action and is registered by
    // caption for Button and UpdateRecall. A second button with the same caption would replace the
    // first one in FButtons.
    const auto add = [this, grid](const QString& caption, const QString& hint, int row, int col,
                                  int span, auto action) {
        auto* b = new QPushButton(caption, this);
        b->setToolTip(hint);
        // Buttons never take the focus, so typed keys keep reaching the dialog's keyPressEvent.
        // Without autoDefault, Enter does not press a button.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        // Single-cell buttons get a 36-pixel minimum width; the spanning ones (Backspace and =)
        // get their width from the columns they cover.
        b->setMinimumWidth(span == 1 ? 36 : 0);
        connect(b, &QPushButton::clicked, this, action);
        grid->addWidget(b, row, col, 1, span);
        FButtons.insert(caption, b);
    };
    const auto digit = [&](char d, int row, int col) {
        add(QString(QLatin1Char(d)), kDigitHint, row, col, 1, [this, d] { DigitClick(QChar(d)); });
    };
    const auto oper = [&](char op, const char* hint, int row, int col, int span = 1) {
        add(QString(QLatin1Char(op)), QString::fromLatin1(hint), row, col, span,
            [this, op] { OperatorClick(QChar(op)); });
    };
    digit('7', 0, 0);
    digit('8', 0, 1);
    digit('9', 0, 2);
    add(QStringLiteral("C"), QStringLiteral("Clears the displayed number"), 0, 3, 1,
        [this] { ClearEntryClick(); });
    add(QStringLiteral("AC"), QStringLiteral("Clears the current calculation"), 0, 4, 1,
        [this] { AllClearClick(); });
    digit('4', 1, 0);
    digit('5', 1, 1);
    digit('6', 1, 2);
    oper('*', "Multiplication", 1, 3);
    oper('/', "Division", 1, 4);
    digit('1', 2, 0);
    digit('2', 2, 1);
    digit('3', 2, 2);
    oper('+', "Addition", 2, 3);
    oper('-', "Subtraction", 2, 4);
    digit('0', 3, 0);
    add(QStringLiteral("."), QStringLiteral("Inserts a decimal point"), 3, 1, 1,
        [this] { DecimalClick(); });
    add(QStringLiteral("+/-"), QStringLiteral("Changes the sign of the displayed number"), 3, 2, 1,
        [this] { SignClick(); });
    oper('%', "Displays the result of multiplication as a percentage.", 3, 3);
    add(QStringLiteral("Rnd"), QStringLiteral("Rounds to whole number"), 3, 4, 1,
        [this] { RoundClick(); });
    add(QStringLiteral("Sto"), QStringLiteral("Adds the displayed number to memory"), 4, 0, 1,
        [this] { StoreClick(); });
    add(QStringLiteral("suM"),
        QStringLiteral("Adds the displayed number to any number already in memory"), 4, 1, 1,
        [this] { SumClick(); });
    add(QStringLiteral("rcL"),
        QStringLiteral("Recalls the number stored in memory. The number remains in memory"), 4, 2,
        1, [this] { RecallClick(); });
    add(QStringLiteral("Get"), QStringLiteral("Get number from field"), 4, 3, 1,
        [this] { GetClick(); });
    add(QStringLiteral("Put"), QStringLiteral("Put number into field"), 4, 4, 1,
        [this] { PutClick(); });
    add(QStringLiteral("Backspace"),
        QStringLiteral("Deletes the last digit of the displayed number"), 5, 0, 3,
        [this] { BackspaceClick(); });
    oper('=', "Performs any operation on the previous two numbers", 5, 3, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(grid);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // This must run after the buttons exist, because UpdateRecall looks up rcL to disable it while
    // memory is zero.
    ResetState();
}

// Unlike AllClearClick, this also empties memory and updates rcL; the display text is left as it
// is.
void TCalculator::ResetState() {
    Oper1 = Oper2 = Stored = 0;
    NumOper = 0;
    LastInput = 0;
    OperFlag = QLatin1Char(' ');
    DecFlag = false;
    UpdateRecall();
}

void TCalculator::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Keeps the focus on the dialog itself, so keys reach keyPressEvent from the first press on.
    setFocus();
}

QString TCalculator::DisplayText() const {
    return Display->text();
}

void TCalculator::SetDisplay(const QString& text) {
    Display->setText(text);
}

double TCalculator::DisplayValue() const {
    // The display holds what was typed ("0.", "-12") or a general number ("1E15").
    bool ok = false;
    // The C locale reads "." and the "E" forms whatever the user's locale is. TextToAmount is
    // tried only when that fails, and text that neither can read counts as 0.
    const double value = QLocale::c().toDouble(Display->text(), &ok);
    if (ok)
        return value;
    try {
        return TextToAmount(Display->text());
    } catch (const EConvertError&) {
        return 0;
    }
}

void TCalculator::UpdateRecall() {
    // Memory at exactly 0 disables recall, including after a sum that comes to 0.
    if (QPushButton* recall = Button(QStringLiteral("rcL")))
        recall->setEnabled(Stored != 0);
}

void TCalculator::DigitClick(QChar digit) {
    // A digit after any other kind of input starts a new number. After C the shown "0" is
    // replaced, so typing 5 shows "5", not "05".
    if (LastInput != iDigit) {
        SetDisplay(QString());
        DecFlag = false;
    }
    // At 17 characters, further digits are ignored.
    if (DisplayText().size() >= iMaxChars)
        return;
    SetDisplay(DisplayText() + digit);
    LastInput = iDigit;
}

void TCalculator::DecimalClick() {
    // After a non-digit, the point starts a new number "0.". Within a number, a second point is
    // ignored while DecFlag is set.
    if (LastInput != iDigit)
        SetDisplay(QStringLiteral("0."));
    else if (!DecFlag && DisplayText().size() < iMaxChars)
        SetDisplay(DisplayText() + QLatin1Char('.'));
    DecFlag = true;
    LastInput = iDigit;
}

void TCalculator::OperatorClick(QChar op) {
    // The operand count grows only when a number was typed, fetched or recalled since the last
    // operator, so two operators in a row just replace the pending one.
    if (LastInput == iDigit || LastInput == iGetRcl)
        ++NumOper;
    // The first operand is only stored. The second applies the pending OperFlag to both, shows the
    // rounded result as the new Oper1 and drops NumOper back to 1 for chaining: 8 + 2 * shows 10
    // with * pending.
    if (NumOper == 1) {
        Oper1 = DisplayValue();
    } else if (NumOper == 2) {
        Oper2 = DisplayValue();
        // After * or /, % turns the second number into a fraction (50 becomes 0.5). After + or -
        // it becomes that percent of the first: 200 + 10 % adds 20 and shows 220. Either way, %
        // then finishes like =.
        if (op == QLatin1Char('%')) {
            if (OperFlag == QLatin1Char('*') || OperFlag == QLatin1Char('/'))
                Oper2 = Oper2 / 100;
            else if (OperFlag == QLatin1Char('+') || OperFlag == QLatin1Char('-'))
                Oper2 = Oper1 * Oper2 / 100;
            op = QLatin1Char('=');
        }
        // The operator applied is the one pending from before, not the key just pressed.
        switch (OperFlag.unicode()) {
        case u'*':
            Oper1 *= Oper2;
            break;
        case u'+':
            Oper1 += Oper2;
            break;
        case u'-':
            Oper1 -= Oper2;
            break;
        case u'/':
            // On division by zero Oper1 is kept and shown again.
            if (Oper2 == 0)
                ShowMessageBox(QStringLiteral("You cannot divide by zero"), kAppTitle,
                               TMsgButtons::Ok, TMsgIcon::Error);
            else
                Oper1 /= Oper2;
            break;
        case u'=':
            // With = pending, the previous calculation is complete, so the new number simply
            // becomes the result.
            Oper1 = Oper2;
            break;
        default:
            break;
        }
        Oper1 = RoundToDecimals(LastCentDigits, Oper1);
        SetDisplay(GeneralNumberText(Oper1));
        NumOper = 1;
        // A result longer than 17 characters clears operands, operator and memory.
        if (DisplayText().size() > iMaxChars) {
            ShowMessageBox(QStringLiteral("The calculated result will not fit~into the calculator "
                                          "display!"),
                           kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
            ResetState();
        }
    }
    LastInput = iOper;
    // Stores op after the % branch may have turned it into '='.
    OperFlag = op;
}

// The operands and pending operator stay, so a wrongly typed number can be replaced before the
// next operator.
void TCalculator::ClearEntryClick() {
    SetDisplay(QStringLiteral("0"));
    LastInput = iClear;
    DecFlag = false;
}

// Memory and the rcL button are left as they are.
void TCalculator::AllClearClick() {
    SetDisplay(QStringLiteral("0"));
    Oper1 = Oper2 = 0;
    NumOper = 0;
    LastInput = 0;
    OperFlag = QLatin1Char(' ');
    DecFlag = false;
}

void TCalculator::GetClick() {
    SetDisplay(FieldText);
    // iGetRcl lets the next operator count the fetched text as an operand, while a following digit
    // starts a new number.
    LastInput = iGetRcl;
    DecFlag = FieldText.contains(QLatin1Char('.'));
}

void TCalculator::PutClick() {
    // PutKey is set before accept closes the modal dialog, so it is already true when exec
    // returns.
    PutKey = true;
    accept();
}

void TCalculator::SignClick() {
    // Only the text changes. LastInput stays as it was, so typing can go on after the sign change.
    QString text = DisplayText();
    if (text.contains(QLatin1Char('-')))
        text.remove(0, 1);
    else
        text.prepend(QLatin1Char('-'));
    SetDisplay(text);
}

void TCalculator::BackspaceClick() {
    QString text = DisplayText();
    // Removing the last character falls back to "0" with LastInput iClear, so the next digit
    // replaces it. Otherwise typing may go on, and DecFlag is dropped once the point is gone.
    if (text.size() <= 1) {
        SetDisplay(QStringLiteral("0"));
        LastInput = iClear;
        DecFlag = false;
    } else {
        text.chop(1);
        SetDisplay(text);
        LastInput = iDigit;
        if (!text.contains(QLatin1Char('.')))
            DecFlag = false;
    }
    // A lone minus left over, as when Backspace is pressed on "-5", is treated like an empty
    // display.
    if (DisplayText() == QLatin1String("-")) {
        SetDisplay(QStringLiteral("0"));
        LastInput = iClear;
        DecFlag = false;
    }
}

void TCalculator::RoundClick() {
    // LastInput is not changed here. After typing, a further digit is therefore appended to the
    // rounded text.
    SetDisplay(GeneralNumberText(RoundToDecimals(0, DisplayValue())));
    DecFlag = false;
}

void TCalculator::StoreClick() {
    Stored = DisplayValue();
    UpdateRecall();
}

void TCalculator::SumClick() {
    Stored += DisplayValue();
    UpdateRecall();
}

void TCalculator::RecallClick() {
    // Memory is shown in general form. iGetRcl makes it an operand for the next operator, as Get
    // does.
    SetDisplay(GeneralNumberText(Stored));
    LastInput = iGetRcl;
}

void TCalculator::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Keys held with Ctrl, Alt or Meta go to QDialog unchanged. Every other key is accepted here,
    // so keys without a meaning are swallowed.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter finishes the calculation like =, instead of closing the dialog.
        OperatorClick(QLatin1Char('='));
        return;
    case Qt::Key_Backspace:
        BackspaceClick();
        return;
    case Qt::Key_Home:
        if (QScreen* s = screen())
            move(s->availableGeometry().topLeft());
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return;
    // The character is upper-cased, so both c and C clear the entry.
    const QChar c = text[0].toUpper();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        DigitClick(c);
        return;
    }
    switch (c.unicode()) {
    case u'.':
        DecimalClick();
        break;
    case u'/':
    case u'*':
    case u'+':
    case u'-':
    case u'%':
    case u'=':
        OperatorClick(c);
        break;
    case u'_':
        SignClick();
        break;
    case u'C':
        ClearEntryClick();
        break;
    case u'A':
        AllClearClick();
        break;
    case u'R':
        RoundClick();
        break;
    case u'S':
        StoreClick();
        break;
    case u'M':
        SumClick();
        break;
    case u'L':
        // Follows the disabled state of rcL, so recalling by key is also refused while memory is
        // zero.
        if (Button(QStringLiteral("rcL"))->isEnabled())
            RecallClick();
        break;
    case u'G':
        GetClick();
        break;
    case u'P':
        PutClick();
        break;
    default:
        break;
    }
}

} // namespace pn
