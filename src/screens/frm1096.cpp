/*
 * Runs the 1096 transmittal screen: the 1096 face with the payer's details in labels, seven check
 * boxes standing for the form types, and three labels for the chosen type's figures. A change to
 * any box goes through CheckBoxEditChange, which keeps at most one box ticked, records the form
 * type in the data module and refreshes the figures through ShowFigures. FormShow fills the payer
 * labels on first show. Print hands the chosen type and the shown form count to a TPrintRun.
 */
#include "screens/frm1096.h"

#include "common/errordisplay.h"
#include "common/idchecks.h"
#include "common/numbers.h"
#include "common/textutils.h"
#include "controls/checkboxedit.h"
#include "printing/formlayouts.h"
#include "printing/printrun.h"
#include "printing/printsetup.h"
#include "screens/screenutils.h"
#include "storage/datamodule.h"

#include <QLabel>
#include <QPushButton>

namespace pn {

namespace {

// This topic serves both the screen's helpContext property and the Help button.
constexpr int kHelpContext = 12;
// The face below box 6 (signature, instructions) is not needed for the choice.
constexpr double kFaceBottom = 5.3;

// Indexed by form type code: box i stands for TFormType(i), which CheckBoxEditChange relies on.
const char* const kCheckBoxNames[7] = {"CB1098",    "CB1099DIV", "CB1099INT", "CB1099MISC",
                                       "CB1099NEC", "CB1099R",   "CB1099S"};

} // namespace

TFrm1096::TFrm1096(TFrmDataModule& dm, QWidget* parent)
    : TFrmFaceScreen(dm, QStringLiteral("Form1096"),
                     QStringLiteral("Form 1096 Annual Summary and Transmittal of U.S. Information "
                                    "Returns"),
                     QStringLiteral("Form 1096"), kFaceBottom, parent) {
    setObjectName(QStringLiteral("Frm1096"));
    setProperty("helpContext", kHelpContext);
    // The 1096 keeps the report layer's own stream.
    ReportSystem.SystemFiler.FileName.clear();
    // The stream mode is copied from a default-constructed TRvSystem.
    ReportSystem.SystemFiler.StreamMode = TRvSystem().SystemFiler.StreamMode;
    BtnPrint->setText(QStringLiteral("&Print"));

    // FormShow later finds each of these labels by the same name.
    for (const char* name : {"PayerName", "TradeName", "Address1", "Address2", "CityStZip",
                             "Contact", "PhoneNum", "Email", "FaxNum", "EmpIDNum", "SocSecNum"})
        AddLabel(QLatin1String(name));
    // The figure labels are kept as members for ShowFigures: the count is centred and the amounts
    // are right-aligned.
    TotalForms = AddLabel(QStringLiteral("TotalForms"), Qt::AlignHCenter);
    FITW = AddLabel(QStringLiteral("FITW"), Qt::AlignRight);
    Total = AddLabel(QStringLiteral("Total"), Qt::AlignRight);

    QList<QWidget*> order;
    // The boxes are created in form type order, and that order also becomes their Tab sequence. A
    // text change on a box calls CheckBoxEditChange with that box.
    for (int i = 0; i < 7; ++i) {
        auto* box = new TCheckBoxEdit;
        box->setObjectName(QLatin1String(kCheckBoxNames[i]));
        PlaceControl(box);
        box->SetColor(palette().color(QPalette::Base));
        connect(box, &QLineEdit::textChanged, this, [this, box] { CheckBoxEditChange(box); });
        CheckBoxes[i] = box;
        order << box;
    }
    connect(BtnPrint, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BtnPrintClick(); }); });
    connect(BtnHelp, &QPushButton::clicked, this, &TFrm1096::BtnHelpClick);
    SetTabOrder(order);
}

void TFrm1096::FirstShow() {
    RunGuarded([this] { FormShow(); });
    CheckBoxes[0]->setFocus(Qt::OtherFocusReason);
}

// Resetting NoFormTypeChosen makes ShowFigures show zeros until a box is ticked.
void TFrm1096::FormShow() {
    NoFormTypeChosen = true;
    namespace R = PayerField;
    const TRecord& payer = FDm.CurPayer;
    // Without a trade name, the PayerName label is emptied and the payer's name moves into the
    // TradeName label. A blank Address2 likewise moves Address1 down, so the lines shown close up
    // toward the city line.
    const bool noTrade = IsBlankText(payer.text(R::TradeName));
    Label(QStringLiteral("PayerName"))->setText(noTrade ? QString() : payer.text(R::PayerName));
    Label(QStringLiteral("TradeName"))->setText(payer.text(noTrade ? R::PayerName : R::TradeName));
    const bool oneLine = IsBlankText(payer.text(R::Address2));
    Label(QStringLiteral("Address1"))->setText(oneLine ? QString() : payer.text(R::Address1));
    Label(QStringLiteral("Address2"))->setText(payer.text(oneLine ? R::Address1 : R::Address2));
    const std::pair<const char*, const TFieldDef*> plain[] = {{"CityStZip", &R::CityStZip},
                                                              {"Contact", &R::Contact},
                                                              {"Email", &R::Email},
                                                              {"PhoneNum", &R::PhoneNum},
                                                              {"FaxNum", &R::FaxNum}};
    for (const auto& [label, field] : plain)
        Label(QLatin1String(label))->setText(payer.text(*field));
    // A valid EIN fills EmpIDNum and leaves SocSecNum empty. Otherwise the SSN is shown and the
    // EIN label is empty, so at most one TIN appears.
    const bool ein = IsValidEIN(payer.text(R::EmpIDNum));
    Label(QStringLiteral("EmpIDNum"))->setText(ein ? payer.text(R::EmpIDNum) : QString());
    Label(QStringLiteral("SocSecNum"))->setText(ein ? QString() : payer.text(R::SocSecNum));
    ShowFigures();
    ReadOffsets(TOffsetForm::F1096);
}

void TFrm1096::CheckBoxEditChange(TCheckBoxEdit* sender) {
    // The changes made here must not run this handler again.
    for (TCheckBoxEdit* box : CheckBoxes)
        box->blockSignals(true);
    // The sender's state is read before the boxes are cleared. Ticking CB1099R clears all seven
    // and ticks CB1099R again; unticking it leaves none ticked.
    const bool state = sender->Checked();
    for (TCheckBoxEdit* box : CheckBoxes)
        box->SetChecked(false);
    sender->SetChecked(state);
    for (TCheckBoxEdit* box : CheckBoxes)
        box->blockSignals(false);
    NoFormTypeChosen = true;
    // The first ticked box gives the form type. When none is ticked, CurrentFormType keeps its
    // last value and only NoFormTypeChosen marks the empty choice.
    for (int i = 0; i < 7; ++i)
        if (CheckBoxes[i]->Checked()) {
            NoFormTypeChosen = false;
            FDm.CurrentFormType = TFormType(i);
            break;
        }
    ShowFigures();
}

void TFrm1096::ShowFigures() {
    // FormTotals is called only when a type is chosen. A result at or below zero shows the same
    // zeros as no choice; otherwise FormCount, WithheldTotal and AmountTotal are read after it.
    if (NoFormTypeChosen || FDm.FormTotals() <= 0) {
        TotalForms->setText(QStringLiteral("0"));
        FITW->setText(QStringLiteral("0.00"));
        Total->setText(QStringLiteral("0.00"));
        return;
    }
    TotalForms->setText(QString::number(FDm.FormCount));
    FITW->setText(FormatAmount(FDm.WithheldTotal));
    Total->setText(FormatAmount(FDm.AmountTotal));
}

// Puts the box back to the Base colour, the same colour each check box gets at construction.
void TFrm1096::FieldExit(TEditBase* field) {
    field->SetColor(palette().color(QPalette::Base));
}

void TFrm1096::BtnHelpClick() {
    ShowHelpTopic(kHelpContext);
}

void TFrm1096::BtnPrintClick() {
    TPrintRun run(FDm, FDm.CurrentFormType, QStringLiteral("Form 1096"), ReportSystem,
                  ReportPrinter, Form1096PrintLayout());
    PrepareRun(run);
    // Btn1096PrintClick receives whether a type is chosen and the count parsed from TotalForms, so
    // a zeroed display reaches it as 0. The callback puts the focus back on the 1098 box.
    run.Btn1096PrintClick(!NoFormTypeChosen, TextToWhole(TotalForms->text()),
                          [this] { CheckBoxes[0]->setFocus(Qt::OtherFocusReason); });
}

} // namespace pn
