#pragma once

#include "report/rvsystem.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pn {

// The output-options dialog of a report run: destination (printer, preview or file with its
// name), copies, collation, two-sided printing and the printer setup button. What it offers
// follows the report system's SystemSetups; its caption is the system's TitleSetup.
//
// The printer setup button runs the report system's OnPrinterSetup, or else the program's
// printer dialog installed with SetDefaultPrinterSetup; with neither it is disabled.
class TFrmOutputOptions : public QDialog {
    Q_OBJECT
public:
    // The program's printer dialog for one job: shown over parent, it updates settings with
    // what the user chose (and leaves them as they were when cancelled).
    using TPrinterSetupDialog = std::function<void(QWidget* parent, TPrinterSettings& settings)>;
    // Installed once by the program; an empty function removes it.
    static void SetDefaultPrinterSetup(TPrinterSetupDialog dialog);

    TFrmOutputOptions(TRvSystem& system, const TOutputOptions& options, QWidget* parent = nullptr);

    TOutputOptions Options() const;

    QRadioButton* RBPrinter;
    QRadioButton* RBPreview;
    QRadioButton* RBFile;
    QLineEdit* EdtFileName;
    QPushButton* BtnBrowse;
    QSpinBox* SpnCopies;
    QCheckBox* ChkCollate;
    QCheckBox* ChkDuplex;
    QPushButton* BtnPrinterSetup;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    void UpdateControls();
    void BtnBrowseClick();
    void BtnPrinterSetupClick();
    void BtnOkClick();

    TRvSystem& FSystem;
    TOutputOptions FOptions;
};

} // namespace pn
