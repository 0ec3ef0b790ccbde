/*
 * Edits the single payer of the open payer file, held in FDm.CurPayer and posted through RSPayer.
 * Small local helpers name, size and configure the fields, and three forms (address,
 * identification and signer) make up a two-column layout above the buttons. On first show the
 * controls are loaded once from CurPayer, and FLoaded records whether that worked. Every close
 * goes through done, which, once loaded, runs FormClose under SavedForClosing: the checks raise on
 * the first failing field, and only a full pass lets the entries be copied back with derived
 * fields and posted.
 */
#include "screens/frmpayer.h"

#include "common/errordisplay.h"
#include "common/idchecks.h"
#include "common/textutils.h"
#include "controls/enterastab.h"
#include "controls/filteredit.h"
#include "controls/stateedit.h"
#include "screens/maskedit.h"
#include "screens/screenutils.h"
#include "storage/datamodule.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pn;

namespace {

// Stored as the helpContext property and passed to ShowHelpTopic, so both name the same topic.
constexpr int kHelpContext = 10;

// Returns the pointer it was given so a widget can be created and named in one expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TMaskEdit* MaskField(const char* name, const char* mask) {
    auto* edit = Named(new TMaskEdit(QLatin1String(mask)), name);
    // The width fits the mask's length; for example, "999-999-9999" gives 12 characters.
    FitToChars(edit, int(qstrlen(mask)));
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return edit;
}

// State is built with okToDel false; the primary and secondary state fields with true.
TStateEdit* StateField(const char* name, bool okToDel) {
    auto* edit = Named(new TStateEdit, name);
    edit->SetOkToDel(okToDel);
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return edit;
}

// A field that keeps its natural width at the left of its form row.
QWidget* Left(QWidget* field) {
    // Only the horizontal policy is fixed; the vertical policy is kept as it was.
    field->setSizePolicy(QSizePolicy::Fixed, field->sizePolicy().verticalPolicy());
    return field;
}

// Shared by the address, identification and signer forms so their labels align left and rows never
// wrap.
QFormLayout* MakeForm() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

} // namespace

TFrmPayer::TFrmPayer(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FDm(dm) {
    setObjectName(QStringLiteral("FrmPayer"));
    setWindowTitle(QStringLiteral("Payer Data"));
    setProperty("helpContext", kHelpContext);

    PayerName = TextField("PayerName", 40);
    // Names are mostly typed in capitals, as the forms print them: 40 of them show whole.
    FitToText(PayerName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(2).left(40));
    TradeName = TextField("TradeName", 40);
    Address1 = TextField("Address1", 30);
    Address2 = TextField("Address2", 10);
    City = TextField("City", 16);
    State = StateField("State", false);
    ZipCode = FilterField("ZipCode", 10, "[0..9,-]");
    Contact = TextField("Contact", 30);
    PhoneNum = MaskField("PhoneNum", "999-999-9999");
    FaxNum = MaskField("FaxNum", "999-999-9999");
    Email = TextField("Email", 40);
    EmpIDNum = MaskField("EmpIDNum", "99-9999999");
    SocSecNum = MaskField("SocSecNum", "999-99-9999");
    StateName1 = StateField("StateName1", true);
    StateID1 = FilterField("StateID1", 12, "[0..9]", TCharCase::Upper);
    StateName2 = StateField("StateName2", true);
    StateID2 = FilterField("StateID2", 12, "[0..9]", TCharCase::Upper);
    Locality1 = TextField("Locality1", 15);
    Locality2 = TextField("Locality2", 15);
    RTN = FilterField("RTN", 9, "[0..9]");
    SignerName = FilterField("SignerName", 30, "[]");
    SignerTitle = FilterField("SignerTitle", 20, "[]");

    LblSigner = Named(
        new QLabel(QStringLiteral(
            "Person responsible for signing tax forms  (this data is optional, however if you "
            "enter a name, you must also complete the title field). If you complete these fields, "
            "the name will be printed on the signature line along with the current date:")),
        "LblSigner");
    LblSigner->setTextFormat(Qt::PlainText);
    // The text is one long line, so wrapping lets it follow the window's width.
    LblSigner->setWordWrap(true);

    BtnOk = MakeButton("BtnOk", QStringLiteral("&Ok"));
    BtnHelp = MakeButton("BtnHelp", QStringLiteral("Help"));
    BtnHelp->setToolTip(QStringLiteral("Help with this form"));
    BtnHelp->setAutoDefault(false);
    // Ok only calls accept; the check and save happen in the done override.
    connect(BtnOk, &QPushButton::clicked, this, &TFrmPayer::accept);
    connect(BtnHelp, &QPushButton::clicked, this, &TFrmPayer::BtnHelpClick);

    EnterAsTab = new TEnterAsTab(this);
    EnterAsTab->SetParentForm(this);
    EnterAsTab->SetEscapeAsClose(true);
    auto* keyPreview = new TKeyPreview(this);
    // This form has no navigator, so the only key filter is IsUnusedAltChord; true marks the key
    // handled.
    keyPreview->OnKeyDown = [](QKeyEvent* event) { return IsUnusedAltChord(event); };

    // Name and address on the left, identification on the right, the signer below both.
    auto* address = MakeForm();
    address->addRow(MakeLabel(QStringLiteral("Payer's name"), PayerName), PayerName);
    address->addRow(MakeLabel(QStringLiteral("Trade name"), TradeName), TradeName);
    address->addRow(MakeLabel(QStringLiteral("Address 1"), Address1), Address1);
    address->addRow(MakeLabel(QStringLiteral("Address 2"), Address2), Left(Address2));
    address->addRow(MakeLabel(QStringLiteral("City"), City), Left(City));
    address->addRow(MakeLabel(QStringLiteral("State"), State), State);
    address->addRow(MakeLabel(QStringLiteral("Zip Code"), ZipCode), Left(ZipCode));
    address->addRow(MakeLabel(QStringLiteral("Contact"), Contact), Contact);
    address->addRow(MakeLabel(QStringLiteral("Telephone no."), PhoneNum), PhoneNum);
    address->addRow(MakeLabel(QStringLiteral("Fax number"), FaxNum), FaxNum);
    address->addRow(MakeLabel(QStringLiteral("E-mail address"), Email), Email);

    // Builds a state choice, a label and its ID field on one line, with a stretch after them; used
    // for both state pairs.
    auto stateRow = [](QWidget* state, QWidget* id) {
        auto* row = new QHBoxLayout;
        row->addWidget(state);
        row->addSpacing(6);
        row->addWidget(MakeLabel(QStringLiteral("and I.D. no."), id));
        row->addWidget(Left(id));
        row->addStretch();
        return row;
    };
    auto* ids = MakeForm();
    ids->addRow(MakeLabel(QStringLiteral("Federal I.D. no."), EmpIDNum), EmpIDNum);
    ids->addRow(MakeLabel(QStringLiteral("or Soc. Sec. no."), SocSecNum), SocSecNum);
    ids->addRow(MakeLabel(QStringLiteral("Primary state"), StateName1),
                stateRow(StateName1, StateID1));
    ids->addRow(MakeLabel(QStringLiteral("Secondary state"), StateName2),
                stateRow(StateName2, StateID2));
    ids->addRow(MakeLabel(QStringLiteral("Primary locality"), Locality1), Left(Locality1));
    ids->addRow(MakeLabel(QStringLiteral("Secondary locality"), Locality2), Left(Locality2));
    ids->addRow(MakeLabel(QStringLiteral("Routing number"), RTN), Left(RTN));

    auto* columns = new QHBoxLayout;
    // The stretch factors split extra width 3 to 2, so the address column gets three fifths.
    columns->addLayout(address, 3);
    columns->addSpacing(18);
    columns->addLayout(ids, 2);

    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* signer = MakeForm();
    signer->addRow(MakeLabel(QStringLiteral("Name"), SignerName), Left(SignerName));
    signer->addRow(MakeLabel(QStringLiteral("Title"), SignerTitle), Left(SignerTitle));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(rule);
    layout->addWidget(LblSigner);
    layout->addLayout(signer);
    layout->addLayout(buttons);

    // Each neighbouring pair is chained with setTabOrder: 24 widgets, 23 calls.
    const QList<QWidget*> order = {
        PayerName, TradeName, Address1,  Address2, City,       State,       ZipCode,  Contact,
        PhoneNum,  FaxNum,    Email,     EmpIDNum, SocSecNum,  StateName1,  StateID1, StateName2,
        StateID2,  Locality1, Locality2, RTN,      SignerName, SignerTitle, BtnOk,    BtnHelp};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    PayerName->setFocus();
}

void TFrmPayer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag keeps loading and centring to the first one.
    if (FShown)
        return;
    FShown = true;
    CentreOnScreen(this);
    // FLoaded keeps RunGuarded's result, and done saves only when it is true.
    FLoaded = RunGuarded([this] { FormShow(); });
}

void TFrmPayer::FormShow() {
    // Unlike the payee form, nothing is re-read first; the controls show CurPayer as it already
    // stands in memory.
    const TRecord& r = FDm.CurPayer;
    PayerName->setText(r.text(PayerField::PayerName));
    TradeName->setText(r.text(PayerField::TradeName));
    Address1->setText(r.text(PayerField::Address1));
    Address2->setText(r.text(PayerField::Address2));
    City->setText(r.text(PayerField::City));
    State->SetCode(r.text(PayerField::State));
    ZipCode->setText(r.text(PayerField::ZipCode));
    Contact->setText(r.text(PayerField::Contact));
    // The mask edits are set and read through SetText and Text, not QLineEdit's setText and text.
    PhoneNum->SetText(r.text(PayerField::PhoneNum));
    FaxNum->SetText(r.text(PayerField::FaxNum));
    Email->setText(r.text(PayerField::Email));
    EmpIDNum->SetText(r.text(PayerField::EmpIDNum));
    SocSecNum->SetText(r.text(PayerField::SocSecNum));
    StateName1->SetCode(r.text(PayerField::StateName1));
    StateID1->setText(r.text(PayerField::StateID1));
    StateName2->SetCode(r.text(PayerField::StateName2));
    StateID2->setText(r.text(PayerField::StateID2));
    Locality1->setText(r.text(PayerField::Locality1));
    Locality2->setText(r.text(PayerField::Locality2));
    RTN->setText(r.text(PayerField::RTN));
    SignerName->setText(r.text(PayerField::SignerName));
    SignerTitle->setText(r.text(PayerField::SignerTitle));
}

// Each failing check raises, so only the first failure in this order is reported and focused; for
// example, with both name and city blank only the name is named.
void TFrmPayer::ValidateControls() {
    if (IsBlankText(PayerName->text()))
        RaiseFieldError(PayerName, QStringLiteral("Payer name is missing."));
    if (IsBlankText(Address1->text()))
        RaiseFieldError(Address1, QStringLiteral("Payer address 1 is missing."));
    if (IsBlankText(City->text()))
        RaiseFieldError(City, QStringLiteral("Payer's city name is missing."));
    // A negative currentIndex counts as no state chosen.
    if (State->currentIndex() < 0)
        RaiseFieldError(State, QStringLiteral("Payer's state name is missing."));
    if (!IsValidZip(ZipCode->text()))
        RaiseFieldError(ZipCode, QStringLiteral("Payer's Zip Code is invalid."));
    if (IsBlankText(Contact->text()))
        RaiseFieldError(Contact, QStringLiteral("Payer's contact person is missing."));
    if (!IsValidPhone(PhoneNum->Text()))
        RaiseFieldError(PhoneNum, QStringLiteral("Payer's telephone number is invalid."));
    // One valid number out of the two is enough; when both fail, the focus goes to EmpIDNum.
    if (!IsValidEIN(EmpIDNum->Text()) && !IsValidSSN(SocSecNum->Text()))
        RaiseFieldError(EmpIDNum, QStringLiteral("Payer's Employer I.D. or Social security "
                                                 "number is invalid."));
    // The routing number is optional: blank passes, and only a filled-in number is checked.
    if (!IsBlankText(RTN->text()) && !IsValidRoutingNumber(RTN->text()))
        RaiseFieldError(RTN, QStringLiteral("Routing number is invalid."));

    // The primary state pair is required: both blank, a blank code or a blank ID each fail with
    // its own message; both filled passes.
    const bool id1 = !IsBlankText(StateID1->text());
    const bool state1 = StateName1->currentIndex() >= 0;
    if (!id1 && !state1)
        RaiseFieldError(StateName1,
                        QStringLiteral("Primary State Code and ID number are missing."));
    if (id1 && !state1)
        RaiseFieldError(StateName1, QStringLiteral("Primary State Code is invalid."));
    if (!id1 && state1)
        RaiseFieldError(StateID1, QStringLiteral("Primary state ID number is missing."));

    // The secondary pair is optional: both blank or both filled pass; only a half-filled pair
    // fails.
    const bool id2 = !IsBlankText(StateID2->text());
    const bool state2 = StateName2->currentIndex() >= 0;
    if (id2 && !state2)
        RaiseFieldError(StateName2, QStringLiteral("Secondary State Code is missing."));
    if (!id2 && state2)
        RaiseFieldError(StateID2, QStringLiteral("Secondary state ID number is missing."));

    // A title without a name passes; only a name without a title fails.
    if (!IsBlankText(SignerName->text()) && IsBlankText(SignerTitle->text()))
        RaiseFieldError(SignerTitle, QStringLiteral("Signer title is missing."));
}

void TFrmPayer::SaveControls() {
    // Writes straight into CurPayer with no copy, so it runs only after ValidateControls has
    // passed.
    TRecord& r = FDm.CurPayer;
    r.setText(PayerField::PayerName, PayerName->text());
    r.setText(PayerField::TradeName, TradeName->text());
    r.setText(PayerField::Address1, Address1->text());
    r.setText(PayerField::Address2, Address2->text());
    r.setText(PayerField::City, City->text());
    r.setText(PayerField::State, State->Code());
    r.setText(PayerField::ZipCode, ZipCode->text());
    r.setText(PayerField::Contact, Contact->text());
    r.setText(PayerField::PhoneNum, PhoneNum->Text());
    r.setText(PayerField::FaxNum, FaxNum->Text());
    r.setText(PayerField::Email, Email->text());
    r.setText(PayerField::EmpIDNum, EmpIDNum->Text());
    r.setText(PayerField::SocSecNum, SocSecNum->Text());
    r.setText(PayerField::StateName1, StateName1->Code());
    r.setText(PayerField::StateID1, StateID1->text());
    r.setText(PayerField::StateName2, StateName2->Code());
    r.setText(PayerField::StateID2, StateID2->text());
    r.setText(PayerField::Locality1, Locality1->text());
    r.setText(PayerField::Locality2, Locality2->text());
    r.setText(PayerField::RTN, RTN->text());
    r.setText(PayerField::SignerName, SignerName->text());
    r.setText(PayerField::SignerTitle, SignerTitle->text());
    // Derived fields; the blanks are inserted also around empty parts.
    r.setText(PayerField::CityStZip,
              City->text() + QLatin1Char(' ') + State->Code() + QLatin1Char(' ') + ZipCode->text());
    // Follows the name alone; the title is not looked at.
    r.setFlag(PayerField::SignerPresent, !IsBlankText(SignerName->text()));
}

void TFrmPayer::FormClose() {
    // Validation before saving leaves CurPayer and RSPayer untouched when a check raises.
    ValidateControls();
    SaveControls();
    FDm.RSPayer.PostRec();
}

void TFrmPayer::done(int result) {
    // A window whose record could not be loaded holds nothing of the user's; closing it must not
    // write its empty fields over the payer.
    if (FLoaded && !SavedForClosing([this] { FormClose(); }))
        return;
    QDialog::done(result);
}

void TFrmPayer::BtnHelpClick() {
    ShowHelpTopic(kHelpContext);
}
