#pragma once

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrmDataModule;
class TRecord;
namespace pn {
class TEnterAsTab;
class TFilterEdit;
class TKeyPreview;
class TRSNavigator;
class TStateEdit;
} // namespace pn

// The payees of the open payer file: an individual's last and first name or a business's
// complete name, trade name, address and taxpayer identification number. Works on the current
// payee record and moves through RSPayee with the full navigator (First, Next, Prior, Last, List,
// New, Delete; Alt+F, N, P, L, I, E, D). Leaving a payee by any way but Delete - a move, the
// list, New, Ok or Escape - first checks it and writes it back (with the derived PayeeName of an
// individual and CityStZip), so a payee that fails the checks can only be left by deleting it.
// There is no cancel.
class TFrmPayee : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPayee(TFrmDataModule& dm, QWidget* parent = nullptr);

    QCheckBox* Individual;
    QLineEdit* LastName;
    QLineEdit* FirstName;
    QLineEdit* PayeeName;
    QLineEdit* CompName;
    QLineEdit* Address1;
    QLineEdit* City;
    pn::TStateEdit* State;
    pn::TFilterEdit* ZipCode;
    pn::TFilterEdit* SSN_IDNum;
    QLabel* LblNote;
    pn::TRSNavigator* RSNavigator;
    QPushButton* BtnOk;
    QPushButton* BtnHelp;
    pn::TEnterAsTab* EnterAsTab;

    // Re-reads the current payee, loads the controls, binds the navigator, applies the
    // Individual rule.
    void FormShow();
    // Checks, saves and posts the current payee; raises EFieldException (focus on the field).
    void FormClose();
    void RSNavigatorBeforeAction(pn::TRSNavigator* sender);
    void RSNavigatorAfterAction(pn::TRSNavigator* sender);
    void RSNavigatorBtnListClick(pn::TRSNavigator* sender);
    // The navigator's shortcuts; true when the key pressed a button.
    bool FormKeyDown(QKeyEvent* event);
    void PayeeNameChange();
    // The Individual rule: the name fields that apply are enabled and the focus goes to the first.
    void IndividualClick();
    void BtnHelpClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadControls();
    void ValidateControls();
    // Writes the controls into a payee record with the derived fields.
    void SaveControls(TRecord& r) const;
    void SaveAndPost();

    TFrmDataModule& FDm;
    pn::TKeyPreview* FKeyPreview;
    bool FShown = false;
    bool FLoaded = false;
    int FCountBeforeDelete = 0;
};
