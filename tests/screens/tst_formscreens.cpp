/*
 * Checks the seven payee form screens against their box definitions. It covers the layout, the
 * Enter order and box placement; that each box loads from and saves to its own payee field only;
 * that typed values reach the payee file and come back; that a broken rule keeps the payee, the
 * file and the focus; and that leaving saves first. Helpers map a control's name to its field,
 * make one sample per box row by kind, and read or write that value through a record or a control,
 * as QVariants that can be compared. Each test builds a fresh fixture and opens one screen, by
 * default over payees Alpha and Beta.
 */
#include "common/fileutils.h"
#include "common/settingsstore.h"
#include "controls/checkboxedit.h"
#include "controls/dateedit.h"
#include "controls/dollaredit.h"
#include "controls/filteredit.h"
#include "controls/rsnavigator.h"
#include "controls/tabbedlistbox.h"
#include "formfixture.h"
#include "modalhelper.h"
#include "printing/printsetup.h"
#include "screens/formscreens.h"
#include "screentyping.h"
#include "temphome.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QVariant>

using namespace pn;
using namespace formfixture;

namespace {

// The payee field a control edits, found by the control's name alone: box controls carry their
// field's name; the CORRECTED, 2nd TIN and FATCA boxes add the form.
const TFieldDef* FieldOf(const QString& control, TFormType form) {
    // For example, on the 1099-NEC screen "SecTINnot" becomes "SecTINnot1099NEC" once the dash is
    // removed from the form's name. Callers dereference the result, so every box name must resolve
    // in the payee layout.
    QString name = control;
    if (name == QLatin1String("Corrected") || name == QLatin1String("SecTINnot") ||
        name == QLatin1String("FATCA"))
        name += FormTypeName(form).remove(QLatin1Char('-'));
    return PayeeLayout().Find(name);
}

// A value for row k of a form, as typed and as the field holds it. Amounts grow with the row;
// the boxes other boxes are compared with get large amounts so that every rule holds.
struct TSample {
    // Keys typed into the control; empty for a check box, which is clicked instead.
    QString Typed;
    // Value as the field holds it, in the same QVariant type that StoredValue and ControlValue
    // return, so the two compare with ==.
    QVariant Stored;
};

// The row's kind picks the sample. Row k's index is used so neighbouring boxes get different
// values, and typed and stored forms differ where the control changes input: uppercase or a
// reformatted date.
TSample SampleFor(const TBoxDef& row, int k) {
    const QString name = QLatin1String(row.Name);
    switch (row.Kind) {
    case TBoxKind::Money: {
        static const QHash<QString, double> large = {{QStringLiteral("F1099DIV1a"), 9500.0},
                                                     {QStringLiteral("F1099DIV2a"), 9000.0},
                                                     {QStringLiteral("F1099R1"), 9000.0},
                                                     {QStringLiteral("F1099R2"), 8000.0}};
        // Any other money box gets 10·(k+1) + 0.25; for k = 2 that is 30.25, typed "30.25". DIV 1a
        // sits above 2a, and R box 1 above box 2.
        const double amount = large.value(name, 10.0 * (k + 1) + 0.25);
        return {QString::number(amount, 'f', 2), amount};
    }
    case TBoxKind::Check:
        return {QString(), true};
    case TBoxKind::AcctNum:
        // The account number is typed in lowercase and held in uppercase: "ac-3" becomes "AC-3".
        return {QStringLiteral("ac-%1").arg(k), QStringLiteral("AC-%1").arg(k)};
    case TBoxKind::Plain:
        return {QStringLiteral("Text %1").arg(k), QStringLiteral("Text %1").arg(k)};
    case TBoxKind::Filtered:
        // A box whose ValidChars is "[]" keeps mixed case. Other filtered boxes are held in
        // uppercase, so "cusip3" becomes "CUSIP3".
        if (QLatin1String(row.ValidChars) == QLatin1String("[]"))
            return {QStringLiteral("Line %1").arg(k), QStringLiteral("Line %1").arg(k)};
        return {QStringLiteral("cusip%1").arg(k), QStringLiteral("CUSIP%1").arg(k)};
    case TBoxKind::Digits:
        // Int32 fields hold k+1; digit boxes on text fields get "2019".
        if (row.Field->Kind == TFieldKind::Int32)
            return {QString::number(k + 1), k + 1};
        return {QStringLiteral("2019"), QStringLiteral("2019")};
    case TBoxKind::Date: {
        // The day is zero padded: k = 4 types "03052021" and is held as "03/05/2021".
        const QString day = QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        return {QStringLiteral("03") + day + QStringLiteral("2021"),
                QStringLiteral("03/%1/2021").arg(day)};
    }
    case TBoxKind::DistCode:
        return {QStringLiteral("7d"), QStringLiteral("7D")};
    }
    // Reached only for a kind not listed above; it returns an invalid QVariant, which equals no
    // sample.
    return {};
}

// Reads the field through the accessor its kind requires, so a money field compares as a double
// and an Int32 field as an int.
QVariant StoredValue(const TRecord& r, const TFieldDef& field) {
    switch (field.Kind) {
    case TFieldKind::Money:
        return r.money(field);
    case TFieldKind::Flag:
        return r.flag(field);
    case TFieldKind::Int32:
        return r.whole(field);
    case TFieldKind::Text:
        return r.text(field);
    }
    return {};
}

// Writes through the accessor for the field's kind, converting the QVariant to that kind; an
// unlisted kind writes nothing.
void Store(TRecord& r, const TFieldDef& field, const QVariant& value) {
    switch (field.Kind) {
    case TFieldKind::Money:
        r.setMoney(field, value.toDouble());
        break;
    case TFieldKind::Flag:
        r.setFlag(field, value.toBool());
        break;
    case TFieldKind::Int32:
        r.setWhole(field, value.toInt());
        break;
    case TFieldKind::Text:
        r.setText(field, value.toString());
        break;
    }
}

// What a control shows, in the terms of its field.
QVariant ControlValue(TEditBase* box, const TFieldDef& field) {
    // Typed controls are tried first by cast. An Int32 field in a plain box is read as a number
    // from its text ("3" gives 3), and anything else compares as text.
    if (auto* money = qobject_cast<TDollarEdit*>(box))
        return money->Value();
    if (auto* check = qobject_cast<TCheckBoxEdit*>(box))
        return check->Checked();
    if (auto* date = qobject_cast<TDateEdit*>(box))
        return date->Text();
    if (field.Kind == TFieldKind::Int32)
        return box->text().toInt();
    return box->text();
}

// Sets the value through the control's own setter, with no key events, so typing rules play no
// part in the save tests.
void SetControl(TEditBase* box, const QVariant& value) {
    if (auto* money = qobject_cast<TDollarEdit*>(box))
        money->SetValue(value.toDouble());
    else if (auto* check = qobject_cast<TCheckBoxEdit*>(box))
        check->SetChecked(value.toBool());
    else if (auto* date = qobject_cast<TDateEdit*>(box))
        date->SetText(value.toString());
    else
        box->setText(value.toString());
}

// Types a sample as the user would: a click toggles a check box; other boxes are retyped.
void TypeSample(TEditBase* box, const TSample& sample) {
    // A click toggles the check box, so it reaches the sample's true only when the box starts
    // unchecked.
    if (qobject_cast<TCheckBoxEdit*>(box))
        QTest::mouseClick(box, Qt::LeftButton);
    else
        typing::Retype(box, sample.Typed);
}

// Shared data for the per-form tests: form type values 0 to kFormTypeCount-1, each row named after
// its form.
void AddFormRows() {
    QTest::addColumn<int>("form");
    for (int f = 0; f < kFormTypeCount; ++f)
        QTest::newRow(qPrintable(FormTypeName(TFormType(f)))) << f;
}

} // namespace

// The seven payee form screens, driven by keys and clicks.
class TstFormScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void screenLayout_data();
    void screenLayout();
    void boxesLoadFromTheirOwnFields_data() { AddFormRows(); }
    void boxesLoadFromTheirOwnFields();
    void boxesSaveToTheirOwnFields_data() { AddFormRows(); }
    void boxesSaveToTheirOwnFields();
    void typedBoxesReachTheFile_data() { AddFormRows(); }
    void typedBoxesReachTheFile();
    void brokenRuleKeepsThePayee_data();
    void brokenRuleKeepsThePayee();
    void leavingSavesFirst_data();
    void leavingSavesFirst();
    void payerLabels_data();
    void payerLabels();
    void labelsOfAPayerWithoutTradeNameOrEIN();
    void printRefusesWithoutForms();
    void instructionFile_data();
    void instructionFile();
    void offsetsReadWhenTheScreenOpens();

private:
    // Opens the payer file and shows the given form's screen; by default it uses the standard
    // payer and the payees Alpha and Beta.
    TFrmFormScreen* Open(TFormType form, const TRecord& payer = Payer(),
                         const QList<TRecord>& payees = {Payee(QStringLiteral("Alpha")),
                                                         Payee(QStringLiteral("Beta"))});

    // Home folder for the whole run; fixtures are rebuilt in it for each test.
    QTemporaryDir FHome;
    std::unique_ptr<TFormFixture> F;
};

void TstFormScreens::initTestCase() {
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstFormScreens::init() {
    F = std::make_unique<TFormFixture>(FHome.path());
}

void TstFormScreens::cleanup() {
    F.reset();
}

TFrmFormScreen* TstFormScreens::Open(TFormType form, const TRecord& payer,
                                     const QList<TRecord>& payees) {
    // qFatal ends the run, because no screen test can go on without the file.
    if (!F->Open(payer, payees))
        qFatal("cannot open the payer file");
    return F->Show<TFrmFormScreen>(
        [form](TFrmDataModule& dm) { return CreateFormScreen(form, dm); });
}

// Each row gives the form type value, the screen's class name, caption, help context and the boxes
// in Enter order; the walk is expected to end on BtnPrint.
void TstFormScreens::screenLayout_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("helpContext");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::newRow("1098") << 0 << "pn::TFrm1098"
                          << "Form 1098 Mortgage Interest Statement" << 13
                          << QStringList{"F1098_1",     "F1098_2",   "F1098_3",   "F1098_4",
                                         "F1098_5",     "F1098_6",   "F1098_7",   "F1098_8_1",
                                         "F1098_8_2",   "F1098_8_3", "F1098_8_4", "F1098_8_5",
                                         "F1098_8_6",   "F1098_8_7", "F1098_9",   "F1098_10",
                                         "AcctNum1098", "F1098_11"};
    QTest::newRow("1099-DIV") << 1 << "pn::TFrm1099DIV"
                              << "Form 1099-DIV Dividends and Distributions" << 14
                              << QStringList{
                                     "F1099DIV1a", "F1099DIV1b",   "F1099DIV2a",  "F1099DIV2b",
                                     "F1099DIV2c", "F1099DIV2d",   "F1099DIV2e",  "F1099DIV2f",
                                     "F1099DIV3",  "F1099DIV4",    "F1099DIV5",   "F1099DIV6",
                                     "F1099DIV7",  "F1099DIV8",    "F1099DIV9",   "F1099DIV10",
                                     "FATCA",      "F1099DIV11",   "F1099DIV12",  "AcctNum1099DIV",
                                     "SecTINnot",  "F1099DIV15_1", "F1099DIV15_2"};
    QTest::newRow("1099-INT") << 2 << "pn::TFrm1099INT"
                              << "Form 1099-INT Interest Income" << 15
                              << QStringList{
                                     "F1099INT1",  "F1099INT2",    "F1099INT3",      "F1099INT4",
                                     "F1099INT5",  "F1099INT6",    "F1099INT7",      "F1099INT8",
                                     "F1099INT9",  "F1099INT10",   "F1099INT11",     "FATCA",
                                     "F1099INT12", "F1099INT13",   "AcctNum1099INT", "SecTINnot",
                                     "F1099INT14", "F1099INT17_1", "F1099INT17_2"};
    QTest::newRow("1099-MISC") << 3 << "pn::TFrm1099MISC"
                               << "Form 1099-MISC Miscellaneous Information" << 16
                               << QStringList{"F1099MISC1",      "F1099MISC2",    "F1099MISC3",
                                              "F1099MISC4",      "F1099MISC5",    "F1099MISC6",
                                              "F1099MISC7",      "F1099MISC8",    "F1099MISC9",
                                              "F1099MISC10",     "F1099MISC11",   "F1099MISC12",
                                              "AcctNum1099MISC", "FATCA",         "SecTINnot",
                                              "F1099MISC13",     "F1099MISC14",   "F1099MISC15_1",
                                              "F1099MISC17_1",   "F1099MISC15_2", "F1099MISC17_2"};
    QTest::newRow("1099-NEC") << 4 << "pn::TFrm1099NEC"
                              << "Form 1099-NEC Nonemployee Compensation" << 0
                              << QStringList{"F1099NEC1",      "F1099NEC2",   "F1099NEC4",
                                             "AcctNum1099NEC", "SecTINnot",   "F1099NEC5_1",
                                             "F1099NEC7_1",    "F1099NEC5_2", "F1099NEC7_2"};
    QTest::newRow("1099-R") << 5 << "pn::TFrm1099R"
                            << "Form 1099-R Distributions From Pensions, Annuities, Retirement or "
                               "Profit Sharing Plans, IRAs. Insurance Contracts, etc."
                            << 17
                            << QStringList{"F1099R1",    "F1099R2",      "F1099R2b1",  "F1099R2b2",
                                           "F1099R3",    "F1099R4",      "F1099R5",    "F1099R6",
                                           "F1099R7",    "F1099R7a",     "F1099R8",    "F1099R8a",
                                           "F1099R9a",   "F1099R9b",     "F1099R10",   "F1099R11",
                                           "FATCA",      "F1099R14_1",   "F1099R16_1", "F1099R14_2",
                                           "F1099R16_2", "AcctNum1099R", "F1099RDOP",  "F1099R17_1",
                                           "F1099R19_1", "F1099R17_2",   "F1099R19_2"};
    QTest::newRow("1099-S") << 6 << "pn::TFrm1099S"
                            << "Form 1099-S Proceeds From Real Estate Transactions" << 18
                            << QStringList{"F1099S1",   "F1099S2",      "F1099S3_1",
                                           "F1099S3_2", "F1099S3_3",    "F1099S4",
                                           "F1099S5",   "AcctNum1099S", "F1099S6"};
}

void TstFormScreens::screenLayout() {
    QFETCH(int, form);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(int, helpContext);
    QFETCH(QStringList, tabOrder);
    TFrmFormScreen* screen = Open(TFormType(form));
    QCOMPARE(QString::fromLatin1(screen->metaObject()->className()), className);
    QCOMPARE(screen->windowTitle(), caption);
    QCOMPARE(screen->property("helpContext").toInt(), helpContext);
    QCOMPARE(screen->BtnPrint->text(), QStringLiteral("P&rint"));
    QCOMPARE(screen->BtnClose->text(), QStringLiteral("&Close"));
    QCOMPARE(screen->BtnHelp->toolTip(), QStringLiteral("Help with this form"));
    // CORRECTED takes the focus only by a click, so Enter never stops on it.
    QCOMPARE(screen->Box(QStringLiteral("Corrected"))->focusPolicy(), Qt::ClickFocus);

    // Enter walks the boxes in the form's order from the first box after CORRECTED.
    QStringList walked{F->FocusName()};
    // Starting on the first box, one Return per remaining box plus one more for Print. For the
    // 1099-NEC that is 9 presses, giving 10 names.
    for (int i = 1; i < tabOrder.size() + 1; ++i) {
        F->Press(Qt::Key_Return);
        walked << F->FocusName();
    }
    QCOMPARE(walked, tabOrder + QStringList{"BtnPrint"});

    const QStringList hints = {"First Payee (Alt + F)", "Next Payee (Alt + N)",
                               "Prior Payee (Alt + P)", "Last Payee (Alt + L)",
                               "List Payee (Alt + I)"};
    // Of the navigator's seven buttons only the first five are visible, each with its Alt hint.
    for (int b = 0; b < 7; ++b) {
        QCOMPARE(screen->RSNavigator->Button(TNavigationButtons(b))->isVisible(), b < 5);
        if (b < 5)
            QCOMPARE(screen->RSNavigator->Hint(TNavigationButtons(b)), hints[b]);
    }
    // New and Delete have no shortcut here.
    screen->Box(tabOrder.first())->setFocus();
    F->Press(Qt::Key_E, Qt::AltModifier);
    F->Press(Qt::Key_D, Qt::AltModifier);
    // Alt+E and Alt+D add or delete no payee and raise no message.
    QCOMPARE(F->Dm->RSPayee.RecordCount(), 2);
    QVERIFY(F->User->Messages.isEmpty());

    // Every box lies inside a box or check square of the face behind it.
    const TFaceCanvas* face = screen->Face;
    // Each box's pixel geometry is turned into inches (pixels divided by the face's pixels per
    // inch, plus the visible area's origin). It must then lie within a Box or Check item of the
    // face, allowing 0.02 inch on every side.
    for (TEditBase* box : screen->Boxes()) {
        QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
        const QRectF inches(QPointF(box->geometry().topLeft()) / face->PixelsPerInch() +
                                face->Visible().topLeft(),
                            QSizeF(box->size()) / face->PixelsPerInch());
        bool inside = false;
        for (const TFaceItem& item : screen->Report().Items)
            if ((item.FKind == TFaceItem::Box || item.FKind == TFaceItem::Check) &&
                item.Rect.adjusted(-0.02, -0.02, 0.02, 0.02).contains(inches))
                inside = true;
        QVERIFY2(inside, qPrintable(box->objectName()));
    }
}

// Records what every control shows for the unchanged payee. Then, for each box k, it restores the
// base payee, stores k's sample in k's field only and reloads. Box k must show the sample and
// every other box its first value. Boxes() and Def().Boxes must list rows in the same order.
void TstFormScreens::boxesLoadFromTheirOwnFields() {
    QFETCH(int, form);
    TFrmFormScreen* screen = Open(TFormType(form));
    const TRecord base = F->Dm->CurPayee;
    const auto& rows = screen->Def().Boxes;
    QList<QVariant> untouched;
    for (TEditBase* box : screen->Boxes())
        untouched << ControlValue(box, *FieldOf(box->objectName(), TFormType(form)));
    // One field at a time: only the control of that field shows it.
    for (int k = 0; k < screen->Boxes().size(); ++k) {
        const QString name = screen->Boxes()[k]->objectName();
        const TSample sample = SampleFor(rows[k], k);
        // Restoring the base first stops the previous box's sample from reaching this round.
        F->Dm->CurPayee = base;
        Store(F->Dm->CurPayee, *FieldOf(name, TFormType(form)), sample.Stored);
        screen->LoadBoxes();
        for (int j = 0; j < screen->Boxes().size(); ++j) {
            TEditBase* box = screen->Boxes()[j];
            const QVariant shown = ControlValue(box, *FieldOf(box->objectName(), TFormType(form)));
            QVERIFY2(shown == (j == k ? sample.Stored : untouched[j]),
                     qPrintable(name + QStringLiteral(" loaded into ") + box->objectName()));
        }
    }
}

// The reference record is the base saved once with no edits, so any byte a save writes by itself
// is part of it. Then each control gets its sample and a fresh save from the base.
void TstFormScreens::boxesSaveToTheirOwnFields() {
    QFETCH(int, form);
    TFrmFormScreen* screen = Open(TFormType(form));
    const TRecord base = F->Dm->CurPayee;
    TRecord untouched = base;
    screen->SaveBoxes(untouched);
    const auto& rows = screen->Def().Boxes;
    // One control at a time: its value lands in its own field and nowhere else.
    for (int k = 0; k < screen->Boxes().size(); ++k) {
        TEditBase* box = screen->Boxes()[k];
        const TFieldDef& field = *FieldOf(box->objectName(), TFormType(form));
        const TSample sample = SampleFor(rows[k], k);
        // Reloads every control from the unchanged payee, so only box k differs from the
        // reference.
        screen->LoadBoxes();
        SetControl(box, sample.Stored);
        TRecord saved = base;
        screen->SaveBoxes(saved);
        QCOMPARE(StoredValue(saved, field), sample.Stored);
        // Only the field's span [Offset, Offset + Width) may change: a field at offset 40 of width
        // 8 may touch bytes 40 to 47 and no other.
        for (int i = 0; i < saved.Size(); ++i)
            if (i < field.Offset || i >= field.Offset + field.Width())
                QVERIFY2(saved.byte(i) == untouched.byte(i),
                         qPrintable(box->objectName() + QStringLiteral(" wrote byte %1").arg(i)));
    }
}

// Types every box in row order, closes with Escape and reads payee 1 back from the file. That
// payee is the one the screen opened on.
void TstFormScreens::typedBoxesReachTheFile() {
    QFETCH(int, form);
    TFrmFormScreen* screen = Open(TFormType(form));
    const TRecord before = F->FilePayee(1);
    const auto& rows = screen->Def().Boxes;
    QList<TSample> samples;
    for (int k = 0; k < int(rows.size()); ++k) {
        samples << SampleFor(rows[k], k);
        TypeSample(screen->Boxes()[k], samples.last());
    }
    // Escape must save and close without a message, so every sample has to pass the screen's rules
    // together.
    F->Press(Qt::Key_Escape);
    QVERIFY(F->User->MessageTexts().isEmpty());
    QVERIFY(!screen->isVisible());
    const TRecord saved = F->FilePayee(1);
    for (int k = 0; k < int(rows.size()); ++k) {
        const QString name = screen->Boxes()[k]->objectName();
        QCOMPARE(StoredValue(saved, *FieldOf(name, TFormType(form))), samples[k].Stored);
    }
    // The payee's identity is as it was.
    QCOMPARE(saved.text(PayeeField::PayeeName), before.text(PayeeField::PayeeName));
    QCOMPARE(saved.text(PayeeField::SSN_IDNum), before.text(PayeeField::SSN_IDNum));

    // Opened again, the screen shows what was typed.
    TFrmFormScreen* again = F->Show<TFrmFormScreen>(
        [form](TFrmDataModule& dm) { return CreateFormScreen(TFormType(form), dm); });
    for (int k = 0; k < int(rows.size()); ++k) {
        TEditBase* box = again->Boxes()[k];
        QCOMPARE(ControlValue(box, *FieldOf(box->objectName(), TFormType(form))),
                 samples[k].Stored);
    }
}

// Each row gives the form; whether the payer has a second state line; "Control=keys" entries to
// type; an optional box to click before leaving; the way of leaving; and the single expected error
// message with the box that must hold the focus afterwards.
void TstFormScreens::brokenRuleKeepsThePayee_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("secondStateLine");
    QTest::addColumn<QStringList>("typed"); // "Control=keys"
    QTest::addColumn<QString>("clickBefore");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("1099-NEC box 5 without box 7, Escape")
        << 4 << true << QStringList{"F1099NEC5_1=100"} << ""
        << "escape"
        << "Boxes 6 and 7 must not be blank when there is data in box 5."
        << "F1099NEC7_1";
    // The second state line is missing and the focus was put on box 4 before Escape; the focus is
    // expected to stay there.
    QTest::newRow("1099-NEC box 7 without a second state line keeps the focus, Escape")
        << 4 << false << QStringList{"F1099NEC7_2=50"} << "F1099NEC4"
        << "escape"
        << "Box 6 must not be blank when there is data in box 7."
        << "F1099NEC4";
    QTest::newRow("1099-MISC second line wording, Next")
        << 3 << false << QStringList{"F1099MISC17_2=5"} << ""
        << "next"
        << "Box 16 must not be blank when there is data in box 17."
        << "F1099MISC17_2";
    QTest::newRow("1099-INT country without foreign tax, Close")
        << 2 << true << QStringList{"F1099INT7=Canada"} << ""
        << "close"
        << "If you complete box 7, you must enter an amount in box 6."
        << "F1099INT6";
    QTest::newRow("1099-DIV box 1b above box 1a, List")
        << 1 << true << QStringList{"F1099DIV1a=5", "F1099DIV1b=5.01"} << ""
        << "list"
        << "Value of Box 1b cannot be greater than the value of Box 1a."
        << "F1099DIV1b";
    QTest::newRow("1099-R two sevens, Print")
        << 5 << true << QStringList{"F1099R1=100", "F1099R7=77"} << ""
        << "print"
        << "Distribution Code is invalid.\r\rCheck the specific IRS instructions\rregarding the "
           "correct combinations\rof Distribution Codes for box 7."
        << "F1099R7";
    // The value after '=' is empty, so the closing date box is cleared.
    QTest::newRow("1099-S emptied closing date, Next") << 6 << true << QStringList{"F1099S1="} << ""
                                                       << "next"
                                                       << "Date of closing is invalid."
                                                       << "F1099S1";
    QTest::newRow("1098 nothing in box 8, Escape")
        << 0 << true << QStringList{"F1098_1=10", "F1098_3=01152020", "F1098_9=1"} << ""
        << "escape"
        << "When box 7 is not checked; you must complete\ratleast one line within box 8."
        << "F1098_8_1";
}

void TstFormScreens::brokenRuleKeepsThePayee() {
    QFETCH(int, form);
    QFETCH(bool, secondStateLine);
    QFETCH(QStringList, typed);
    QFETCH(QString, clickBefore);
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // The file bytes and the current payee's bytes are taken before any typing, so they describe
    // the payee as loaded.
    TFrmFormScreen* screen = Open(TFormType(form), Payer(secondStateLine));
    const QByteArray file = F->FileBytes();
    const QByteArray current = F->Dm->CurPayee.Bytes();
    // The text before the first '=' names the control; the rest, possibly empty, is typed.
    for (const QString& entry : typed)
        typing::Retype(screen->Box(entry.section(QLatin1Char('='), 0, 0)),
                       entry.section(QLatin1Char('='), 1));
    if (!clickBefore.isEmpty())
        QTest::mouseClick(screen->Box(clickBefore), Qt::LeftButton);

    if (action == QLatin1String("escape"))
        F->Press(Qt::Key_Escape);
    else if (action == QLatin1String("close"))
        QTest::mouseClick(screen->BtnClose, Qt::LeftButton);
    else if (action == QLatin1String("next"))
        F->Press(Qt::Key_N, Qt::AltModifier);
    else if (action == QLatin1String("list"))
        F->Press(Qt::Key_I, Qt::AltModifier);
    else
        QTest::mouseClick(screen->BtnPrint, Qt::LeftButton);

    // Exactly one error message is expected. Then the screen must still be shown, the expected box
    // must hold the focus, payee 1 must still be current, and neither the record in memory nor the
    // file may have changed.
    QCOMPARE(F->User->MessageTexts(), QStringList{message});
    QCOMPARE(F->User->Messages.first().Icon, TMsgIcon::Error);
    QVERIFY(screen->isVisible());
    QCOMPARE(F->FocusName(), focus);
    QCOMPARE(F->Dm->RSPayee.CurrentRecord(), 1);
    QCOMPARE(F->Dm->CurPayee.Bytes(), current);
    QCOMPARE(F->FileBytes(), file);
}

// Each row gives a way of leaving payee 1, whether the screen stays open and which payee name it
// then shows. With two payees, Next, Last and List all reach Beta; Print, cancelled at its dialog,
// stays on Alpha.
void TstFormScreens::leavingSavesFirst_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("shownPayee");
    QTest::newRow("Escape") << "escape" << false << "";
    QTest::newRow("Close") << "close" << false << "";
    QTest::newRow("Next") << "next" << true << "Beta LLC";
    QTest::newRow("Last button") << "last" << true << "Beta LLC";
    QTest::newRow("List") << "list" << true << "Beta LLC";
    QTest::newRow("Print") << "print" << true << "Alpha LLC";
}

// Types an amount and an account number, then leaves. The file must hold both afterwards, and for
// List and Print it must already hold the amount while their dialog is up.
void TstFormScreens::leavingSavesFirst() {
    QFETCH(QString, action);
    QFETCH(bool, staysOpen);
    QFETCH(QString, shownPayee);
    TFrmFormScreen* screen = Open(ft1099NEC);
    typing::Retype(screen->Box(QStringLiteral("F1099NEC1")), QStringLiteral("1234.5"));
    typing::Retype(screen->Box(QStringLiteral("AcctNum1099NEC")), QStringLiteral("a-1"));
    // Whatever comes up next must find the payee already in the file.
    double inFileWhenAsked = -1;
    // Reads the 1099-NEC box 1 of payee 1 straight from the file, not from the screen's record.
    auto fileAmount = [this] { return F->FilePayee(1).money(PayeeField::F1099NEC1); };
    if (action == QLatin1String("escape")) {
        F->Press(Qt::Key_Escape);
    } else if (action == QLatin1String("close")) {
        QTest::mouseClick(screen->BtnClose, Qt::LeftButton);
    } else if (action == QLatin1String("next")) {
        F->Press(Qt::Key_N, Qt::AltModifier);
    } else if (action == QLatin1String("last")) {
        QTest::mouseClick(screen->RSNavigator->Button(nbLast), Qt::LeftButton);
    } else if (action == QLatin1String("list")) {
        PnTest::OnNextModal([&](QWidget* list) {
            inFileWhenAsked = fileAmount();
            auto* names = list->findChild<TTabbedListBox*>();
            names->item(1)->setSelected(true);
            PnTest::FindButton(list, QStringLiteral("Ok"))->click();
        });
        F->Press(Qt::Key_I, Qt::AltModifier);
    } else {
        // Reads the file while the copy-type dialog is open, then cancels, so nothing is printed.
        PnTest::OnNextModal([&](QWidget* copyType) {
            inFileWhenAsked = fileAmount();
            PnTest::FindButton(copyType, QStringLiteral("Cancel"))->click();
        });
        QTest::mouseClick(screen->BtnPrint, Qt::LeftButton);
    }
    QVERIFY(F->User->MessageTexts().isEmpty());
    QCOMPARE(fileAmount(), 1234.5);
    // Typed as "a-1", the account number is held in uppercase.
    QCOMPARE(F->FilePayee(1).text(PayeeField::AcctNum1099NEC), QStringLiteral("A-1"));
    if (action == QLatin1String("list") || action == QLatin1String("print"))
        QCOMPARE(inFileWhenAsked, 1234.5);
    QCOMPARE(screen->isVisible(), staysOpen);
    if (staysOpen) {
        QCOMPARE(screen->Label(QStringLiteral("PayeeCompName"))->text(), shownPayee);
        auto* box1 = static_cast<TDollarEdit*>(screen->Box(QStringLiteral("F1099NEC1")));
        // Beta's box 1 is expected to show 0.0 and Alpha's the 1234.5 just saved.
        QCOMPARE(box1->Value(), shownPayee == QLatin1String("Alpha LLC") ? 1234.5 : 0.0);
    }
}

// Each row gives a form, a label's object name and the text it must show for the standard payer
// and the payee Alpha.
void TstFormScreens::payerLabels_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("name over trade name") << 4 << "PayerName"
                                          << "Acme Tools";
    QTest::newRow("trade name with an ampersand") << 4 << "TradeName"
                                                  << "Acme & Sons";
    QTest::newRow("address lines joined") << 4 << "Address"
                                          << "1 Main St Suite 4";
    QTest::newRow("city line") << 4 << "CityStZip"
                               << "Springfield IL 62701";
    QTest::newRow("telephone") << 4 << "PhoneNum"
                               << "217-555-1234";
    QTest::newRow("valid EIN") << 4 << "EmpIDNum"
                               << "12-3456789";
    QTest::newRow("1099-NEC first state line") << 4 << "PayerStateID1"
                                               << "IL 1234567";
    QTest::newRow("1099-MISC second state line") << 3 << "PayerStateID2"
                                                 << "WI 7654321";
    QTest::newRow("1099-INT state") << 2 << "StateID1_2"
                                    << "WI";
    QTest::newRow("1099-INT state number") << 2 << "StateID2_1"
                                           << "1234567";
    QTest::newRow("1099-INT routing number") << 2 << "PayerRTN"
                                             << "071000013";
    QTest::newRow("1099-DIV state") << 1 << "StateName1_1"
                                    << "IL";
    QTest::newRow("1099-DIV state number") << 1 << "StateID2_2"
                                           << "7654321";
    QTest::newRow("1099-R locality") << 5 << "PayerLocality2"
                                     << "Madison";
    QTest::newRow("1099-S always the name") << 6 << "PayerName"
                                            << "Acme Tools";
    QTest::newRow("1098 trade name") << 0 << "TradeName"
                                     << "Acme & Sons";
    QTest::newRow("payee number") << 0 << "SSN_IDNum"
                                  << "98-7654321";
    QTest::newRow("payee name") << 1 << "PayeeName"
                                << "Alpha";
    QTest::newRow("payee second name line") << 1 << "PayeeCompName"
                                            << "Alpha LLC";
    QTest::newRow("payee address") << 6 << "PayeeAddress1"
                                   << "9 Elm St";
    QTest::newRow("payee city line") << 6 << "PayeeAddress2"
                                     << "Peoria IL 61602";
}

void TstFormScreens::payerLabels() {
    QFETCH(int, form);
    QFETCH(QString, label);
    QFETCH(QString, text);
    TFrmFormScreen* screen = Open(TFormType(form));
    QLabel* shown = screen->Label(label);
    QVERIFY(shown);
    QCOMPARE(shown->text(), text);
    // Plain text, so the text appears as stored, ampersand included, and is never read as markup.
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    QVERIFY(shown->isVisible());
    // The 1099-S screen has no trade name label at all.
    if (form == ft1099S)
        QVERIFY(!screen->Label(QStringLiteral("TradeName")));
}

// The trade name holds only spaces, and the payer's name is shown on the trade name line with the
// name line left empty. An EIN of "12-34" is not what the label shows. A payee with no company
// name has its name shown on the second line.
void TstFormScreens::labelsOfAPayerWithoutTradeNameOrEIN() {
    TRecord payer = Payer();
    payer.setText(PayerField::PayerName, QStringLiteral("Smith & Sons"));
    payer.setText(PayerField::TradeName, QStringLiteral("   "));
    payer.setText(PayerField::EmpIDNum, QStringLiteral("12-34"));
    TRecord payee = Payee(QStringLiteral("Ann Lee"));
    payee.setText(PayeeField::CompName, QString());
    TFrmFormScreen* screen = Open(ft1099NEC, payer, {payee});
    QCOMPARE(screen->Label(QStringLiteral("PayerName"))->text(), QString());
    QCOMPARE(screen->Label(QStringLiteral("TradeName"))->text(), QStringLiteral("Smith & Sons"));
    QCOMPARE(screen->Label(QStringLiteral("EmpIDNum"))->text(), QStringLiteral("123-45-6789"));
    QCOMPARE(screen->Label(QStringLiteral("PayeeName"))->text(), QString());
    QCOMPARE(screen->Label(QStringLiteral("PayeeCompName"))->text(), QStringLiteral("Ann Lee"));
}

// A payee with only box 4 filled has no form to print. Print reports that, leaves the current form
// type as 1099-NEC and keeps the screen open.
void TstFormScreens::printRefusesWithoutForms() {
    TRecord withheldOnly = Payee(QStringLiteral("Alpha"));
    withheldOnly.setMoney(PayeeField::F1099NEC4, 5.0);
    TFrmFormScreen* screen = Open(ft1099NEC, Payer(), {withheldOnly});
    QTest::mouseClick(screen->BtnPrint, Qt::LeftButton);
    QCOMPARE(F->User->MessageTexts(),
             QStringList{QStringLiteral("There are no forms available for printing.")});
    QCOMPARE(F->Dm->CurrentFormType, ft1099NEC);
    QVERIFY(screen->isVisible());
}

// Each row gives the instruction file for a form and the message expected when it is missing; the
// 1099-NEC uses the 1099-MISC file.
void TstFormScreens::instructionFile_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    const QString no = QStringLiteral("The IRS Instructions cannot no be found");
    const QString found = QStringLiteral("The IRS Instructions cannot be found");
    QTest::newRow("1098") << 0 << "i1098_21.pdf" << no;
    QTest::newRow("1099-DIV") << 1 << "i1099div21.pdf" << no;
    QTest::newRow("1099-INT") << 2 << "i1099int21.pdf" << no;
    QTest::newRow("1099-MISC") << 3 << "i1099misc21.pdf" << found;
    QTest::newRow("1099-NEC") << 4 << "i1099misc21.pdf" << found;
    QTest::newRow("1099-R") << 5 << "i1099r21.pdf" << no;
    QTest::newRow("1099-S") << 6 << "i1099s21.pdf" << no;
}

// With the file missing, Help shows one error message under the program's caption and opens
// nothing. With a file that starts with a PDF header, Help opens its absolute path as a local URL
// and adds no further message.
void TstFormScreens::instructionFile() {
    QFETCH(int, form);
    QFETCH(QString, file);
    QFETCH(QString, message);
    TFrmFormScreen* screen = Open(TFormType(form));
    // The documents are looked for in the program folder, here the test's own folder.
    const QString path = ProgramFolder() + file;
    QFile::remove(path);
    QTest::mouseClick(screen->BtnHelp, Qt::LeftButton);
    QCOMPARE(F->User->MessageTexts(), QStringList{message});
    QCOMPARE(F->User->Messages.first().Icon, TMsgIcon::Error);
    QCOMPARE(F->User->Messages.first().Caption, QStringLiteral("Pelliton 1099 2021"));
    QVERIFY(F->User->Opened.isEmpty());

    fixture::WriteBytes(path, "%PDF-1.4");
    QTest::mouseClick(screen->BtnHelp, Qt::LeftButton);
    // The file is removed before the comparisons, so a failing QCOMPARE, which returns at once,
    // leaves no file behind.
    QFile::remove(path);
    QCOMPARE(F->User->Opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())});
    QCOMPARE(F->User->Messages.size(), 1);
}

void TstFormScreens::offsetsReadWhenTheScreenOpens() {
    // Without stored offsets a screen keeps the program's values.
    AlignmentOffsets()[TOffsetForm::F1099S] = {0.5, -0.5};
    Open(ft1099S);
    QCOMPARE(AlignmentOffsets()[TOffsetForm::F1099S], (TOffsetPair{0.5, -0.5}));
    // The fixture is dropped before the settings are written. The store is synced and closed at
    // the end of its block, before the next fixture opens.
    F.reset();
    {
        TSettingsStore store;
        store.WriteOffset(QStringLiteral("F1099RVO"), 0.25);
        store.WriteOffset(QStringLiteral("F1099RHO"), -0.125);
        store.Sync();
    }
    F = std::make_unique<TFormFixture>(FHome.path());
    Open(ft1099R);
    // The stored F1099RVO and F1099RHO values appear as the 1099-R pair {0.25, -0.125} once its
    // screen has opened.
    QCOMPARE(AlignmentOffsets()[TOffsetForm::F1099R], (TOffsetPair{0.25, -0.125}));
}

QTEST_MAIN(TstFormScreens)
#include "tst_formscreens.moc"
