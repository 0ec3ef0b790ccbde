#pragma once

#include "printing/printrun.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace pn {

// The kinds of copy a print run can make.
enum TCopyType : int { ctNone = 0, ctProgramGenerated = 1, ctRedCopy = 2 };

// The copy-type question asked before every form print: "Program Generated" (always selected
// when the dialog opens) or "Pre-Printed IRS red copy", and whether the program-generated copy
// masks SSNs. When it closes, by either button, `Selection` and `MaskSSNOption` take the choices.
class TFrmSelectFormType : public QDialog {
    Q_OBJECT
public:
    TFrmSelectFormType(const QString& caption, bool maskSSNOption, QWidget* parent = nullptr);

    TCopyType Selection = ctProgramGenerated;
    bool MaskSSNOption = false;

    QRadioButton* RBProgGen = nullptr;
    QRadioButton* RBRedCopy = nullptr;
    QCheckBox* ChkMaskSSN = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void done(int result) override;
};

// Asks for the copy type in a dialog captioned `caption` ("Form 1099-NEC" ...). The dialog shows
// `maskSSNOption` and writes the box's state back into it when it closes, also when cancelled
// (the caller keeps it for the rest of the program run). Returns the selection after Ok, ctNone
// after Cancel.
TCopyType SelectFormType(const QString& caption, bool& maskSSNOption, QWidget* parent = nullptr);

// The copy-type question of a print run: the dialog over the program's MaskSSNOption. Screens
// hand it to TPrintRun::SelectFormType.
TCopyTypeChoice AskCopyType(TFrmDataModule& dm, const QString& caption, QWidget* parent);

} // namespace pn
