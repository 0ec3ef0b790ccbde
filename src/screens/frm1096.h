#pragma once

#include "screens/facescreen.h"

#include <array>

class QLabel;

namespace pn {

class TCheckBoxEdit;

// The 1096 transmittal: the filer from the payer record, seven check boxes choosing the form type
// (at most one ticked; ticking one clears the others, unticking leaves none), and the chosen
// type's figures from the form totals: the number of forms, the federal income tax withheld and
// the total reported. Nothing is validated or saved; Escape and Close just close. Print refuses
// while no type is chosen or the type has no forms.
class TFrm1096 : public TFrmFaceScreen {
    Q_OBJECT
public:
    explicit TFrm1096(TFrmDataModule& dm, QWidget* parent = nullptr);

    // By form type code: CB1098, CB1099DIV, CB1099INT, CB1099MISC, CB1099NEC, CB1099R, CB1099S.
    std::array<TCheckBoxEdit*, 7> CheckBoxes{};
    QLabel* TotalForms = nullptr;
    QLabel* FITW = nullptr;
    QLabel* Total = nullptr;
    bool NoFormTypeChosen = true;

    void FormShow();
    void CheckBoxEditChange(TCheckBoxEdit* sender);
    void FieldExit(TEditBase* field) override;
    void BtnHelpClick();
    void BtnPrintClick();

protected:
    void FirstShow() override;

private:
    void ShowFigures();
};

} // namespace pn
