/*
 * Builds a data-entry screen for one form type from a TFormScreenDef. Payer and payee labels, one
 * edit box per box row and a payee record navigator are laid over the form's face. FBoxes holds
 * the boxes in the order of FDef.Boxes, and loading, saving, validation and first focus all pair
 * the two index by index. On first show FormShow reads the current payee and fills the labels and
 * boxes. SaveAndPost runs before a navigator move, on closing and from the print run: it checks
 * the entries on a scratch record, then writes them into the current payee and posts it.
 */
#include "screens/formscreen.h"

#include "common/apptexts.h"
#include "common/errordisplay.h"
#include "common/idchecks.h"
#include "common/instructions.h"
#include "common/numbers.h"
#include "common/textutils.h"
#include "controls/checkboxedit.h"
#include "controls/dateedit.h"
#include "controls/dollaredit.h"
#include "controls/filteredit.h"
#include "controls/frmreclist.h"
#include "controls/rsnavigator.h"
#include "printing/formlayouts.h"
#include "printing/printrun.h"
#include "printing/printsetup.h"
#include "screens/screenutils.h"
#include "storage/boxrules.h"
#include "storage/datamodule.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace pn {

namespace {

namespace R = PayerField;

// "Form1099NEC" for the 1099-NEC.
QString ReportNameOf(TFormType form) {
    return QStringLiteral("Form") + FormTypeName(form).remove(QLatin1Char('-'));
}

QString Joined(const QString& a, const QString& b) {
    // The space is always inserted, so an empty second part leaves a trailing space: "12 Main St"
    // and "" give "12 Main St ".
    return a + QLatin1Char(' ') + b;
}

// The texts of the payer labels beyond the name lines, by label name.
QString PayerLabelText(const QString& name, const TRecord& payer) {
    // The table is built once, on the first call, and shared; each entry reads its text from the
    // payer record at call time.
    static const QHash<QString, std::function<QString(const TRecord&)>> texts = {
        {QStringLiteral("Address"),
         [](const TRecord& p) { return Joined(p.text(R::Address1), p.text(R::Address2)); }},
        {QStringLiteral("CityStZip"), [](const TRecord& p) { return p.text(R::CityStZip); }},
        {QStringLiteral("PhoneNum"), [](const TRecord& p) { return p.text(R::PhoneNum); }},
        {QStringLiteral("EmpIDNum"),
         [](const TRecord& p) {
             const QString ein = p.text(R::EmpIDNum);
             // The EIN is shown when IsValidEIN accepts it; otherwise the SocSecNum field is
             // shown.
             return IsValidEIN(ein) ? ein : p.text(R::SocSecNum);
         }},
        {QStringLiteral("PayerStateID1"),
         [](const TRecord& p) { return Joined(p.text(R::StateName1), p.text(R::StateID1)); }},
        {QStringLiteral("PayerStateID2"),
         [](const TRecord& p) { return Joined(p.text(R::StateName2), p.text(R::StateID2)); }},
        // The 1099-DIV and 1099-INT show state and number in separate boxes.
        {QStringLiteral("StateName1_1"), [](const TRecord& p) { return p.text(R::StateName1); }},
        {QStringLiteral("StateName1_2"), [](const TRecord& p) { return p.text(R::StateName2); }},
        {QStringLiteral("StateID1_1"), [](const TRecord& p) { return p.text(R::StateName1); }},
        {QStringLiteral("StateID1_2"), [](const TRecord& p) { return p.text(R::StateName2); }},
        {QStringLiteral("StateID2_1"), [](const TRecord& p) { return p.text(R::StateID1); }},
        {QStringLiteral("StateID2_2"), [](const TRecord& p) { return p.text(R::StateID2); }},
        {QStringLiteral("PayerRTN"), [](const TRecord& p) { return p.text(R::RTN); }},
        {QStringLiteral("PayerLocality1"), [](const TRecord& p) { return p.text(R::Locality1); }},
        {QStringLiteral("PayerLocality2"), [](const TRecord& p) { return p.text(R::Locality2); }},
    };
    const auto text = texts.constFind(name);
    // A name missing from the table gives an empty string, which clears its label.
    return text == texts.constEnd() ? QString() : (*text)(payer);
}

// Every form screen adds these payer labels; LoadPayerLabels fills them, and the definition's own
// PayerLabels, through PayerLabelText.
const char* const kCommonPayerLabels[] = {"Address", "CityStZip", "PhoneNum", "EmpIDNum"};
// The payee labels are filled by LoadBoxes, not PayerLabelText, so they change whenever the
// navigator moves.
const char* const kPayeeLabels[] = {"SSN_IDNum", "PayeeName", "PayeeCompName", "PayeeAddress1",
                                    "PayeeAddress2"};

// A money box: up to nine dollar digits and two cent digits, no currency sign, the minus key off,
// allowed to stay empty, right-aligned.
TDollarEdit* MoneyControl() {
    auto* edit = new TDollarEdit;
    edit->SetCentDigits(2);
    edit->SetDollarDigits(9);
    edit->SetCurrency(false);
    edit->SetMinusKey(false);
    edit->SetRequiredField(false);
    edit->SetAlignment(TAlignment::Right);
    return edit;
}

// validChars is the allowed-character pattern in TFilterEdit's bracket form, read as Latin-1.
TFilterEdit* FilterControl(const char* validChars, TCharCase charCase, int maxLength,
                           TAlignment alignment) {
    auto* edit = new TFilterEdit;
    edit->SetValidChars(QLatin1String(validChars));
    edit->SetCharCase(charCase);
    edit->setMaxLength(maxLength);
    edit->SetAlignment(alignment);
    return edit;
}

} // namespace

// The report is "Form" plus the form name without dashes, the print title is the run's caption,
// and a faceBottom of 0 shows the whole face.
TFrmFormScreen::TFrmFormScreen(TFrmDataModule& dm, const TFormScreenDef& def, QWidget* parent)
    : TFrmFaceScreen(dm, ReportNameOf(def.Form), QLatin1String(def.Caption),
                     TPrintRun::Caption(def.Form), 0, parent),
      FDef(def) {
    setObjectName(QStringLiteral("Frm") + FormTypeName(def.Form).remove(QLatin1Char('-')));
    // helpContext is set only when it is positive.
    if (def.HelpContext > 0)
        setProperty("helpContext", def.HelpContext);

    AddLabel(QStringLiteral("PayerName"));
    // TradeName exists only with TradeNameLine, and LoadPayerLabels reads it under the same flag,
    // so Label never returns null there.
    if (def.TradeNameLine)
        AddLabel(QStringLiteral("TradeName"));
    for (const char* name : kCommonPayerLabels)
        AddLabel(QLatin1String(name));
    for (const char* name : def.PayerLabels)
        AddLabel(QLatin1String(name));
    for (const char* name : kPayeeLabels)
        AddLabel(QLatin1String(name));

    QList<QWidget*> order;
    // Boxes are created in definition order, the index order the other methods rely on; only
    // TabStop rows join the tab chain, in that same order.
    for (const TBoxDef& row : def.Boxes) {
        TEditBase* box = CreateBox(row);
        FBoxes << box;
        if (row.TabStop)
            order << box;
    }

    RSNavigator = new TRSNavigator;
    RSNavigator->setObjectName(QStringLiteral("RSNavigator"));
    RSNavigator->SetVisibleButtons(NavBtn(nbFirst) | NavBtn(nbNext) | NavBtn(nbPrior) |
                                   NavBtn(nbLast) | NavBtn(nbList));
    RSNavigator->setFixedSize(110, 25);
    SetPayeeNavigatorHints(RSNavigator);
    // Before any move the boxes are validated, saved and posted; after it they are reloaded from
    // the new payee.
    RSNavigator->OnBeforeAction = [this](TRSNavigator* n) { RSNavigatorBeforeAction(n); };
    RSNavigator->OnAfterAction = [this](TRSNavigator* n) { RSNavigatorAfterAction(n); };
    RSNavigator->OnBtnListClick = [this](TRSNavigator* n) { RSNavigatorBtnListClick(n); };
    // Index 0 is before the stretch, which puts the navigator at the left end of the button row.
    FButtonRow->insertWidget(0, RSNavigator);

    connect(BtnPrint, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BtnPrintClick(); }); });
    connect(BtnHelp, &QPushButton::clicked, this, &TFrmFormScreen::BtnHelpClick);
    FKeyPreview = new TKeyPreview(this);
    // Key presses seen by the preview go to FormKeyDown first.
    FKeyPreview->OnKeyDown = [this](QKeyEvent* event) { return FormKeyDown(event); };
    SetTabOrder(order);
}

TFrmFormScreen::~TFrmFormScreen() = default;

TEditBase* TFrmFormScreen::CreateBox(const TBoxDef& row) {
    // Each TBoxKind gets its own control; name, hint, placement, focus policy and the double-click
    // filter then apply to all kinds alike.
    TEditBase* box = nullptr;
    switch (row.Kind) {
    case TBoxKind::Money:
        box = MoneyControl();
        break;
    case TBoxKind::Check:
        box = new TCheckBoxEdit;
        break;
    case TBoxKind::AcctNum:
        // Account numbers: upper case, at most 25 characters, left-aligned.
        box = FilterControl("[A..Z,0..9,-]", TCharCase::Upper, 25, TAlignment::Left);
        break;
    case TBoxKind::Plain:
        box = new TEditBase;
        box->setMaxLength(row.MaxLength);
        box->SetAlignment(row.Align);
        break;
    case TBoxKind::Filtered:
        box = FilterControl(row.ValidChars, row.Case, row.MaxLength, row.Align);
        break;
    case TBoxKind::Digits:
        box = FilterControl("[0..9]", TCharCase::Normal, row.MaxLength, row.Align);
        break;
    case TBoxKind::Date: {
        auto* date = new TDateEdit;
        date->SetAlignment(row.Align);
        box = date;
        break;
    }
    case TBoxKind::DistCode:
        // Distribution codes: up to two upper-case characters from the listed set, centred, with
        // kDistCodeTag stored in the "tag" property.
        box = FilterControl("[1..9,A..H,J,K,L,M,N,P,Q,R,S,T,U,W]", TCharCase::Upper, 2,
                            TAlignment::Center);
        box->setProperty("tag", kDistCodeTag);
        break;
    }
    box->setObjectName(QLatin1String(row.Name));
    box->setToolTip(QLatin1String(row.Hint));
    // The object name must be set first, because PlaceControl finds the rectangle by it.
    PlaceControl(box);
    if (!row.TabStop)
        box->setFocusPolicy(Qt::ClickFocus);
    // The filter routes double-clicks on the box to eventFilter.
    box->installEventFilter(this);
    return box;
}

TEditBase* TFrmFormScreen::Box(const QString& name) const {
    // A linear search by object name; null when no box has it.
    for (TEditBase* box : FBoxes)
        if (box->objectName() == name)
            return box;
    return nullptr;
}

void TFrmFormScreen::FirstShow() {
    // FLoaded is kept for done: only a screen whose FormShow got through may save on closing.
    FLoaded = RunGuarded([this] { FormShow(); });
    // The focus starts in the first box after the CORRECTED check box.
    for (int i = 0; i < FBoxes.size(); ++i)
        if (FDef.Boxes[i].TabStop) {
            FBoxes[i]->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void TFrmFormScreen::FormShow() {
    // The current payee is read first, because LoadBoxes fills everything from FDm.CurPayee.
    FDm.RSPayee.GetRec();
    LoadBoxes();
    LoadPayerLabels();
    RSNavigator->SetRecordSet(&FDm.RSPayee);
    RSNavigator->InitNavigator();
    ReadOffsets(OffsetFormOfType(FDef.Form));
}

void TFrmFormScreen::LoadPayerLabels() {
    const TRecord& payer = FDm.CurPayer;
    const QString name = payer.text(R::PayerName);
    const QString trade = payer.text(R::TradeName);
    // Three cases: with no trade-name line the name goes on the name line; with one and a blank
    // trade name, the name moves down to it and the name line is cleared; otherwise each gets its
    // own line.
    if (!FDef.TradeNameLine)
        Label(QStringLiteral("PayerName"))->setText(name);
    else if (IsBlankText(trade)) {
        Label(QStringLiteral("PayerName"))->clear();
        Label(QStringLiteral("TradeName"))->setText(name);
    } else {
        Label(QStringLiteral("PayerName"))->setText(name);
        Label(QStringLiteral("TradeName"))->setText(trade);
    }
    for (const char* label : kCommonPayerLabels)
        Label(QLatin1String(label))->setText(PayerLabelText(QLatin1String(label), payer));
    for (const char* label : FDef.PayerLabels)
        Label(QLatin1String(label))->setText(PayerLabelText(QLatin1String(label), payer));
}

void TFrmFormScreen::LoadBoxes() {
    namespace E = PayeeField;
    const TRecord& payee = FDm.CurPayee;
    // With a blank company name the person's name goes on the company-name line and the name line
    // stays empty; otherwise the person fills the name line and the company the next.
    Label(QStringLiteral("SSN_IDNum"))->setText(payee.text(E::SSN_IDNum));
    const QString comp = payee.text(E::CompName);
    const bool oneLine = IsBlankText(comp);
    Label(QStringLiteral("PayeeName"))->setText(oneLine ? QString() : payee.text(E::PayeeName));
    Label(QStringLiteral("PayeeCompName"))->setText(oneLine ? payee.text(E::PayeeName) : comp);
    Label(QStringLiteral("PayeeAddress1"))->setText(payee.text(E::Address1));
    Label(QStringLiteral("PayeeAddress2"))->setText(payee.text(E::CityStZip));

    for (int i = 0; i < FBoxes.size(); ++i) {
        const TBoxDef& row = FDef.Boxes[i];
        TEditBase* box = FBoxes[i];
        // The static casts rely on the definition pairing kinds: Money fields with money boxes,
        // Flag fields with check boxes, and Text fields read through TDateEdit only when the box
        // kind is Date.
        switch (row.Field->Kind) {
        case TFieldKind::Money:
            static_cast<TDollarEdit*>(box)->SetValue(payee.money(*row.Field));
            break;
        case TFieldKind::Flag:
            static_cast<TCheckBoxEdit*>(box)->SetChecked(payee.flag(*row.Field));
            break;
        case TFieldKind::Int32:
            // Whole numbers are shown as plain decimal text.
            box->setText(QString::number(payee.whole(*row.Field)));
            break;
        case TFieldKind::Text:
            if (row.Kind == TBoxKind::Date)
                static_cast<TDateEdit*>(box)->SetText(payee.text(*row.Field));
            else
                box->setText(payee.text(*row.Field));
            break;
        }
    }
}

// The mirror of LoadBoxes, with the same kind pairing; whole-number text is turned back by
// TextToWhole.
void TFrmFormScreen::SaveBoxes(TRecord& payee) const {
    for (int i = 0; i < FBoxes.size(); ++i) {
        const TBoxDef& row = FDef.Boxes[i];
        const TEditBase* box = FBoxes[i];
        switch (row.Field->Kind) {
        case TFieldKind::Money:
            payee.setMoney(*row.Field, static_cast<const TDollarEdit*>(box)->Value());
            break;
        case TFieldKind::Flag:
            payee.setFlag(*row.Field, static_cast<const TCheckBoxEdit*>(box)->Checked());
            break;
        case TFieldKind::Int32:
            payee.setWhole(*row.Field, TextToWhole(box->text()));
            break;
        case TFieldKind::Text:
            payee.setText(*row.Field, row.Kind == TBoxKind::Date
                                          ? static_cast<const TDateEdit*>(box)->Text()
                                          : box->text());
            break;
        }
    }
}

void TFrmFormScreen::ValidateBoxes() {
    // The rules read the boxes as they would be saved; a scratch copy keeps the current payee
    // record as it was until every rule holds.
    TRecord entered = FDm.CurPayee;
    SaveBoxes(entered);
    const auto broken = CheckFormBoxes(FDef.Form, entered, FDm.CurPayer);
    // No broken rule: nothing is reported and the current payee is still untouched.
    if (!broken)
        return;
    QWidget* focus = nullptr;
    // Looks for the box of the field the rule names; without a Focus field the loop never runs and
    // the focus stays null.
    for (int i = 0; i < FBoxes.size() && broken->Focus; ++i)
        if (FDef.Boxes[i].Field == broken->Focus)
            focus = FBoxes[i];
    RaiseFieldError(focus, broken->Message);
}

void TFrmFormScreen::SaveAndPost() {
    // Validation runs first, on a scratch copy, before the live payee is overwritten and posted.
    ValidateBoxes();
    SaveBoxes(FDm.CurPayee);
    FDm.RSPayee.PostRec();
}

void TFrmFormScreen::FormClose() {
    // Closing saves the same way a navigator move does.
    SaveAndPost();
}

void TFrmFormScreen::RSNavigatorBeforeAction(TRSNavigator*) {
    SaveAndPost();
}

void TFrmFormScreen::RSNavigatorAfterAction(TRSNavigator*) {
    // Only the boxes and payee labels reload here; the payer labels are not refreshed.
    LoadBoxes();
}

void TFrmFormScreen::RSNavigatorBtnListClick(TRSNavigator*) {
    ShowPayeeList(FDm, this);
}

bool TFrmFormScreen::FormKeyDown(QKeyEvent* event) {
    // True when the navigator took the key as one of its shortcuts or IsUnusedAltChord reports the
    // key as an unused Alt chord.
    return RSNavigator->KeyDownHandler(event->key(), event->modifiers()) || IsUnusedAltChord(event);
}

void TFrmFormScreen::BtnHelpClick() {
    OpenInstructionFile(QLatin1String(FDef.InstructionFile),
                        QLatin1String(FDef.MissingFileMessage));
}

void TFrmFormScreen::BtnPrintClick() {
    // Each click builds a fresh run from the form type, its caption, this screen's report system
    // and printer, and the form's print layout.
    TPrintRun run(FDm, FDef.Form, TPrintRun::Caption(FDef.Form), ReportSystem, ReportPrinter,
                  FormPrintLayout(FDef.Form));
    // The run gets SaveAndPost as its ValidateAndPost step, so printing checks and saves the
    // entries just as leaving the record does.
    run.ValidateAndPost = [this] { SaveAndPost(); };
    PrepareRun(run);
    run.BtnPrintClick();
}

void TFrmFormScreen::done(int result) {
    // A screen whose payee could not be read holds nothing of the user's; closing it must not
    // write its empty boxes over the payee.
    if (FLoaded && !SavedForClosing([this] { FormClose(); }))
        return;
    // Reached when nothing was loaded or SavedForClosing reported success; otherwise the dialog
    // stays open.
    QDialog::done(result);
}

bool TFrmFormScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on this screen's own boxes go to BoxDoubleClick; a true result consumes
    // the event, and anything else goes on to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* box = qobject_cast<TEditBase*>(watched); box && FBoxes.contains(box))
            if (BoxDoubleClick(box))
                return true;
    return TFrmFaceScreen::eventFilter(watched, event);
}

} // namespace pn
