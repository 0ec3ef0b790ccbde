#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrmDataModule;
namespace pn {
class TEnterAsTab;
class TFilterEdit;
class TMaskEdit;
class TStateEdit;
} // namespace pn

// The payer of the open payer file: name, address, contact data, federal and state
// identification, routing number and the optional signer. Works on the current payer record
// only: the controls are loaded from it when the window is shown; every way out (Ok, Escape)
// checks the entries, copies them back with the derived fields CityStZip and SignerPresent and
// posts RSPayer. A failed check keeps the window open with the focus on the offending field, so
// the file always ends up with a payer that passes the checks. There is no cancel.
class TFrmPayer : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPayer(TFrmDataModule& dm, QWidget* parent = nullptr);

    QLineEdit* PayerName;
    QLineEdit* TradeName;
    QLineEdit* Address1;
    QLineEdit* Address2;
    QLineEdit* City;
    pn::TStateEdit* State;
    pn::TFilterEdit* ZipCode;
    QLineEdit* Contact;
    pn::TMaskEdit* PhoneNum;
    pn::TMaskEdit* FaxNum;
    QLineEdit* Email;
    pn::TMaskEdit* EmpIDNum;
    pn::TMaskEdit* SocSecNum;
    pn::TStateEdit* StateName1;
    pn::TFilterEdit* StateID1;
    pn::TStateEdit* StateName2;
    pn::TFilterEdit* StateID2;
    QLineEdit* Locality1;
    QLineEdit* Locality2;
    pn::TFilterEdit* RTN;
    pn::TFilterEdit* SignerName;
    pn::TFilterEdit* SignerTitle;
    QLabel* LblSigner;
    QPushButton* BtnOk;
    QPushButton* BtnHelp;
    pn::TEnterAsTab* EnterAsTab;

    // Loads the controls from the current payer record.
    void FormShow();
    // Checks, saves and posts; raises EFieldException (focus on the field) when a check fails.
    void FormClose();
    void BtnHelpClick();

    // Every close (Ok, Escape, accept or reject) goes through FormClose; a failure is shown and
    // the window stays open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ValidateControls();
    void SaveControls();

    TFrmDataModule& FDm;
    bool FShown = false;
    bool FLoaded = false;
};
