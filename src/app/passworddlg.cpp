/*
 * Provides two password dialogs. TPasswordDlg is a plain prompt whose field TCaseValidator forces
 * to the requested letter case. TFrmPassword sets or changes the current payer's stored password.
 * Its two fields accept only ASCII letters and digits, whether typed (through TPasswordKeyFilter)
 * or pasted (through PasswordChars). FormShow fills the first field from the record, and
 * BtnOkClick checks the entries, scrambles the password and posts the record. Escape cannot close
 * it; only Cancel or a successful Ok does.
 */
#include "app/passworddlg.h"

#include "common/apptexts.h"
#include "common/errordisplay.h"
#include "common/textutils.h"
#include "controls/dialogparts.h"
#include "controls/enterastab.h"
#include "controls/pastefilter.h"
#include "storage/datamodule.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Upper- or lower-cases what is typed, as the prompt's character case asks.
class TCaseValidator : public QValidator {
public:
    TCaseValidator(pn::TCharCase charCase, QObject* parent) : QValidator(parent), FCase(charCase) {}
    // Rewrites the text in place and always accepts, so the case changes as the user types instead
    // of keys being refused.
    State validate(QString& input, int&) const override {
        if (FCase == pn::TCharCase::Upper)
            input = input.toUpper();
        else if (FCase == pn::TCharCase::Lower)
            input = input.toLower();
        return Acceptable;
    }

private:
    pn::TCharCase FCase;
};

bool IsPasswordChar(QChar c) {
    // Checks ASCII ranges only, so accented letters and other scripts are refused.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Lets only letters, digits, Backspace and Enter through as typed characters; keys that type
// nothing (arrows, Delete, shortcuts) keep their usual meaning.
class TPasswordKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Ctrl combinations count as shortcuts even when they carry text, so they are never
            // swallowed here.
            if (!text.isEmpty() && !(key->modifiers() & Qt::ControlModifier)) {
                // Backspace and Enter produce control characters as text, so they are let through
                // by key code.
                const bool passes = IsPasswordChar(text.at(0)) || key->key() == Qt::Key_Backspace ||
                                    key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
                // Returning true consumes the key before the line edit sees it.
                if (!passes)
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Password fields show "*" for every character, whatever the style's own mask character.
void HideAsStars(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

// Pasted text keeps its letters and digits, as typed text does.
QString PasswordChars(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (IsPasswordChar(c))
            kept.append(c);
    return kept;
}

} // namespace

TPasswordDlg::TPasswordDlg(const pn::TPasswordRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordDlg"));
    // An empty caption falls back to the program title, and an empty prompt to the built-in text.
    setWindowTitle(request.Caption.isEmpty() ? pn::kAppTitle : request.Caption);
    Label1 =
        new QLabel(request.Prompt.isEmpty() ? QStringLiteral("Enter pasword") : request.Prompt);
    Label1->setObjectName(QStringLiteral("Label1"));
    FPassword = new QLineEdit;
    FPassword->setObjectName(QStringLiteral("Password"));
    HideAsStars(FPassword);
    FPassword->setValidator(new TCaseValidator(request.PasswordCase, FPassword));
    BtnOk = pn::MakeButton("BtnOk", QStringLiteral("&Ok"));
    BtnOk->setDefault(true);
    BtnCancel = pn::MakeButton("BtnCancel", QStringLiteral("&Cancel"));
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FPassword);
    layout->addLayout(pn::ButtonRow({BtnOk, BtnCancel}));
    setMinimumWidth(241);
}

QString TPasswordDlg::Password() const {
    return FPassword->text();
}

// Customized flags with only a title hint leave out the window's close button.
TFrmPassword::TFrmPassword(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FDm(dm) {
    setObjectName(QStringLiteral("FrmPassword"));
    setWindowTitle(QStringLiteral("Set/Change Password"));
    setProperty("helpContext", 22);
    // Only letters and digits can be typed; a 13th character cannot.
    auto* keyFilter = new TPasswordKeyFilter(this);
    auto makeField = [&](const char* name) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        HideAsStars(edit);
        // Typing stops at 12 characters, the upper limit of rule 2.
        edit->setMaxLength(12);
        edit->installEventFilter(keyFilter);
        new pn::TPasteFilter(edit, PasswordChars, true);
        return edit;
    };
    PW1 = makeField("PW1");
    PW2 = makeField("PW2");
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Enter Password"), PW1);
    fields->addRow(QStringLiteral("Confirm Pasword"), PW2);

    auto* rules = new QGroupBox(QStringLiteral("Password Rules"));
    auto* rulesLayout = new QVBoxLayout(rules);
    for (const char* line :
         {"1. The following characters are allowed: a to z, A to Z, and  0 to  9.",
          "2. The password must be between 5 and  12 characters.",
          "3. The Enter Password and Confirm Password fields must match.",
          "4. Use a combination of upper and lower case characters  and  numbers."})
        rulesLayout->addWidget(new QLabel(QLatin1String(line)));

    BtnOk = pn::MakeButton("BtnOk", QStringLiteral("&Ok"), false);
    BtnCancel = pn::MakeButton("BtnCancel", QStringLiteral("&Cancel"), false);
    connect(BtnOk, &QPushButton::clicked, this,
            [this] { pn::RunGuarded([this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmPassword::reject);
    // Enter moves to the next field; Escape does not close.
    auto* enterAsTab = new pn::TEnterAsTab(this);
    enterAsTab->SetParentForm(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(rules);
    layout->addLayout(pn::ButtonRow({BtnOk, BtnCancel}));
    setMinimumSize(370, 229);
    // The fields are filled in the constructor, so the window opens with the current payer's
    // password already in the first field.
    FormShow();
}

void TFrmPassword::reject() {
    // Only the Cancel button closes without saving; Escape is not a way out of this window.
    if (sender() == BtnCancel)
        QDialog::reject();
}

void TFrmPassword::FormShow() {
    const QString stored = FDm.CurPayer.text(PayerField::Password);
    // A blank stored value means no password; anything else is unscrambled for display. The
    // confirmation field starts empty, so pressing Ok on an existing password requires retyping
    // it.
    PW1->setText(pn::IsBlankText(stored) ? QString() : UnscramblePassword(stored));
    PW2->clear();
}

void TFrmPassword::BtnOkClick() {
    const QString password = PW1->text();
    // A blank first field removes the password: the field is emptied and the record posted without
    // looking at the confirmation.
    if (pn::IsBlankText(password)) {
        FDm.CurPayer.setText(PayerField::Password, QString());
        FDm.RSPayer.PostRec();
        accept();
        return;
    }
    if (password != PW2->text()) {
        pn::ShowMessageBox(QStringLiteral("The Password and Confirmation fields don't match"),
                           pn::kAppTitle, pn::TMsgButtons::Ok, pn::TMsgIcon::Error);
        return;
    }
    // The rule holds for what is stored: scrambling keeps only letters and digits.
    const QString stored = ScramblePassword(password).left(12);
    if (stored.size() < 5) {
        pn::ShowMessageBox(QStringLiteral("The Password cannot be less than 5 characters"),
                           pn::kAppTitle, pn::TMsgButtons::Ok, pn::TMsgIcon::Error);
        return;
    }
    // Only the scrambled form is written; FormShow reverses it with UnscramblePassword.
    FDm.CurPayer.setText(PayerField::Password, stored);
    FDm.RSPayer.PostRec();
    accept();
}
