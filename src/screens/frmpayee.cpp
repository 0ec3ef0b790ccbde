/*
 * Edits the payees of the open payer file one record at a time, with FDm.CurPayee as the buffer
 * between the controls and the RSPayee record set. The constructor builds the fields, layout and
 * tab order and wires the navigator's before, after and list callbacks to this form. On first show
 * the current payee is re-read, loaded into the controls and the navigator is bound. Before any
 * navigator action except Delete, and in done, the controls are checked against a copy of the
 * record, written back with derived fields and posted; after an action the controls are reloaded
 * from CurPayee. FCountBeforeDelete carries the record count from the before step of a Delete to
 * its after step.
 */
#include "screens/frmpayee.h"

#include "common/errordisplay.h"
#include "controls/enterastab.h"
#include "controls/filteredit.h"
#include "controls/frmreclist.h"
#include "controls/rsnavigator.h"
#include "controls/stateedit.h"
#include "screens/screenutils.h"
#include "storage/datamodule.h"
#include "storage/payeerules.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pn;

namespace {

// The same value goes into the window's helpContext property and to ShowHelpTopic from the Help
// button, so both point at one topic.
constexpr int kHelpContext = 11;

} // namespace

TFrmPayee::TFrmPayee(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FDm(dm) {
    setObjectName(QStringLiteral("FrmPayee"));
    setWindowTitle(QStringLiteral("Payee Data"));
    setProperty("helpContext", kHelpContext);

    Individual = new QCheckBox(QStringLiteral("Indi&vidual*"));
    Individual->setObjectName(QStringLiteral("Individual"));
    LastName = TextField("LastName", 20);
    FirstName = TextField("FirstName", 20);
    PayeeName = TextField("PayeeName", 40);
    CompName = TextField("CompName", 40);
    Address1 = TextField("Address1", 30);
    City = TextField("City", 16);
    // City, State and ZipCode share one row; fixed policies keep each at its natural width, with
    // the stretch after them taking the rest.
    City->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    State = new TStateEdit;
    State->setObjectName(QStringLiteral("State"));
    State->SetOkToDel(false);
    State->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ZipCode = FilterField("ZipCode", 10, "[0..9,-]");
    ZipCode->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SSN_IDNum = FilterField("SSN_IDNum", 11, "[0..9,-]");
    SSN_IDNum->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    LblNote = new QLabel(
        QStringLiteral("* If the Payee is an Individual, then check the box and enter the Payee's "
                       "Last and First \n"
                       "   name. If the Payee is a Corporation,  Limited Liability Company,  or "
                       "Trust,  then leave \n"
                       "   the box un-checked and enter the Payee's complete name in the second "
                       "field."));
    LblNote->setObjectName(QStringLiteral("LblNote"));
    // Plain text keeps the embedded line breaks and leading blanks exactly as written, without
    // rich-text interpretation.
    LblNote->setTextFormat(Qt::PlainText);
    LblNote->setFrameShape(QFrame::StyledPanel);
    LblNote->setMargin(4);

    RSNavigator = new TRSNavigator;
    RSNavigator->setObjectName(QStringLiteral("RSNavigator"));
    RSNavigator->setFixedSize(154, 25);
    SetPayeeNavigatorHints(RSNavigator);
    // Before-action saves the payee that is being left; after-action reloads the controls from the
    // record the navigator moved to.
    RSNavigator->OnBeforeAction = [this](TRSNavigator* n) { RSNavigatorBeforeAction(n); };
    RSNavigator->OnAfterAction = [this](TRSNavigator* n) { RSNavigatorAfterAction(n); };
    RSNavigator->OnBtnListClick = [this](TRSNavigator* n) { RSNavigatorBtnListClick(n); };

    BtnOk = MakeButton("BtnOk", QStringLiteral("&Ok"));
    BtnHelp = MakeButton("BtnHelp", QStringLiteral("Help"));
    BtnHelp->setToolTip(QStringLiteral("Help with this form"));
    BtnHelp->setAutoDefault(false);
    // Ok only calls accept; the check and save happen in the done override.
    connect(BtnOk, &QPushButton::clicked, this, &TFrmPayee::accept);
    connect(BtnHelp, &QPushButton::clicked, this, &TFrmPayee::BtnHelpClick);
    connect(Individual, &QCheckBox::toggled, this, &TFrmPayee::IndividualClick);
    // textChanged fires on programmatic setText as well as on typing, so LoadControls marks the
    // index stale whenever it loads a different name.
    for (QLineEdit* name : {PayeeName, LastName, FirstName})
        connect(name, &QLineEdit::textChanged, this, &TFrmPayee::PayeeNameChange);

    EnterAsTab = new TEnterAsTab(this);
    EnterAsTab->SetParentForm(this);
    EnterAsTab->SetEscapeAsClose(true);
    // Keys reach FormKeyDown first; a true result stops them there.
    FKeyPreview = new TKeyPreview(this);
    FKeyPreview->OnKeyDown = [this](QKeyEvent* event) { return FormKeyDown(event); };

    // The check box heads the label column of the name line; the label column is shared by
    // every line below it.
    auto* names = new QHBoxLayout;
    names->setSpacing(6); // a row inside the grid gets no spacing of its own
    names->addWidget(MakeLabel(QStringLiteral("Last name"), LastName));
    names->addWidget(LastName, 1);
    names->addSpacing(8);
    names->addWidget(MakeLabel(QStringLiteral("First name"), FirstName));
    names->addWidget(FirstName, 1);

    auto* cityLine = new QHBoxLayout;
    cityLine->addWidget(City);
    cityLine->addWidget(State);
    cityLine->addWidget(ZipCode);
    cityLine->addStretch();

    auto* idLine = new QHBoxLayout;
    idLine->addWidget(SSN_IDNum);
    idLine->addStretch();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // The check box sits in column 0 of row 0, above the labels of the rows below; the name pair
    // fills column 1.
    grid->addWidget(Individual, 0, 0);
    grid->addLayout(names, 0, 1);
    // Each row puts a label in column 0 and either the field or its composite line in column 1,
    // starting at grid row 1.
    const struct {
        const char* Caption;
        QWidget* Field;
        QLayout* Line;
    } rows[] = {{"Payee's name:", PayeeName, nullptr},
                {"Trade name", CompName, nullptr},
                {"Street Address", Address1, nullptr},
                {"City, State, Zip", City, cityLine},
                {"Federal ID no.", SSN_IDNum, idLine}};
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(MakeLabel(QLatin1String(r.Caption), r.Field), row, 0);
        // City and SSN_IDNum were already placed inside their line layouts, so only the layout is
        // added; adding the field itself would take it out of the line.
        if (r.Line)
            grid->addLayout(r.Line, row, 1);
        else
            grid->addWidget(r.Field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RSNavigator);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(LblNote);
    layout->addLayout(buttons);

    // Each neighbouring pair is chained with setTabOrder: 12 widgets, 11 calls. The navigator is
    // not in the chain.
    const QList<QWidget*> order = {Individual, LastName, FirstName, PayeeName, CompName, Address1,
                                   City,       State,    ZipCode,   SSN_IDNum, BtnOk,    BtnHelp};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFrmPayee::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag keeps loading and centring to the first one.
    if (FShown)
        return;
    FShown = true;
    CentreOnScreen(this);
    // FLoaded keeps RunGuarded's result, and done saves only when it is true.
    FLoaded = RunGuarded([this] { FormShow(); });
}

void TFrmPayee::FormShow() {
    FDm.RSPayee.GetRec();
    LoadControls();
    RSNavigator->SetRecordSet(&FDm.RSPayee);
    RSNavigator->InitNavigator();
    // setChecked in LoadControls emits toggled only when the state changes, so the rule is applied
    // explicitly for the loaded state.
    IndividualClick();
}

void TFrmPayee::LoadControls() {
    // CurPayee is the same record that SaveControls writes and RSPayee posts.
    const TRecord& r = FDm.CurPayee;
    Individual->setChecked(r.flag(PayeeField::Individual));
    LastName->setText(r.text(PayeeField::LastName));
    FirstName->setText(r.text(PayeeField::FirstName));
    PayeeName->setText(r.text(PayeeField::PayeeName));
    CompName->setText(r.text(PayeeField::CompName));
    Address1->setText(r.text(PayeeField::Address1));
    City->setText(r.text(PayeeField::City));
    State->SetCode(r.text(PayeeField::State));
    ZipCode->setText(r.text(PayeeField::ZipCode));
    SSN_IDNum->setText(r.text(PayeeField::SSN_IDNum));
}

void TFrmPayee::IndividualClick() {
    const bool individual = Individual->isChecked();
    LastName->setEnabled(individual);
    FirstName->setEnabled(individual);
    PayeeName->setEnabled(!individual);
    (individual ? LastName : PayeeName)->setFocus(Qt::OtherFocusReason);
}

void TFrmPayee::PayeeNameChange() {
    FDm.PayeeIndexStale = true;
}

void TFrmPayee::ValidateControls() {
    // The rules run over the record as the save would write it.
    TRecord saved = FDm.CurPayee;
    SaveControls(saved);
    const auto failure = CheckPayeeFields(saved);
    if (!failure)
        return;
    // Failure focus is matched by address of the field definition; a field not listed here leaves
    // focus null.
    const std::pair<const TFieldDef*, QWidget*> fields[] = {
        {&PayeeField::LastName, LastName},   {&PayeeField::FirstName, FirstName},
        {&PayeeField::PayeeName, PayeeName}, {&PayeeField::Address1, Address1},
        {&PayeeField::City, City},           {&PayeeField::State, State},
        {&PayeeField::ZipCode, ZipCode},     {&PayeeField::SSN_IDNum, SSN_IDNum}};
    QWidget* focus = nullptr;
    for (const auto& [field, control] : fields)
        if (field == failure->Focus)
            focus = control;
    // This raises, so SaveAndPost stops before anything is written.
    RaiseFieldError(focus, failure->Message);
}

void TFrmPayee::SaveControls(TRecord& r) const {
    r.setFlag(PayeeField::Individual, Individual->isChecked());
    // The names are kept also while their fields are disabled, so unchecking Individual later
    // finds them again.
    r.setText(PayeeField::LastName, LastName->text());
    r.setText(PayeeField::FirstName, FirstName->text());
    r.setText(PayeeField::PayeeName, PayeeName->text());
    r.setText(PayeeField::CompName, CompName->text());
    r.setText(PayeeField::Address1, Address1->text());
    r.setText(PayeeField::City, City->text());
    r.setText(PayeeField::State, State->Code());
    r.setText(PayeeField::ZipCode, ZipCode->text());
    r.setText(PayeeField::SSN_IDNum, SSN_IDNum->text());
    // Runs after every control is copied, so the derived fields see the values just entered.
    DerivePayeeFields(r);
}

void TFrmPayee::SaveAndPost() {
    // The check comes first; if it raises, neither CurPayee nor the record set is touched.
    ValidateControls();
    SaveControls(FDm.CurPayee);
    FDm.RSPayee.PostRec();
}

void TFrmPayee::FormClose() {
    SaveAndPost();
}

void TFrmPayee::RSNavigatorBeforeAction(TRSNavigator* sender) {
    // A deleted payee is neither checked nor saved: deleting is the way out of a payee that
    // cannot pass the checks.
    if (sender->Action() == baDelete) {
        // Compared in RSNavigatorAfterAction to tell whether the delete removed a record.
        FCountBeforeDelete = FDm.RSPayee.RecordCount();
        return;
    }
    SaveAndPost();
}

void TFrmPayee::RSNavigatorAfterAction(TRSNavigator* sender) {
    // A delete that was declined (or refused for the last payee) removed nothing: the fields
    // keep what the user typed rather than falling back to the record as it was last saved.
    if (sender->Action() == baDelete && FDm.RSPayee.RecordCount() == FCountBeforeDelete)
        return;
    // Focus follows the check box as it stands before the new record's values are loaded.
    if (sender->Action() == baNew)
        (Individual->isChecked() ? LastName : PayeeName)->setFocus(Qt::OtherFocusReason);
    LoadControls();
}

void TFrmPayee::RSNavigatorBtnListClick(TRSNavigator*) {
    ShowPayeeList(FDm, this);
}

bool TFrmPayee::FormKeyDown(QKeyEvent* event) {
    // The navigator's shortcuts are tried first; either test returning true marks the key handled.
    return RSNavigator->KeyDownHandler(event->key(), event->modifiers()) || IsUnusedAltChord(event);
}

void TFrmPayee::done(int result) {
    // A window whose payee could not be read holds nothing of the user's; closing it must not
    // write its empty fields over the payee.
    if (FLoaded && !SavedForClosing([this] { FormClose(); }))
        return;
    QDialog::done(result);
}

void TFrmPayee::BtnHelpClick() {
    ShowHelpTopic(kHelpContext);
}
