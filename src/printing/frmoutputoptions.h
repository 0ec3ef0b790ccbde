#pragma once

#include "printing/rvsystem.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pn {

// The output-options dialog of a report run: destination (printer, preview or file with its
// name), copies, collation, two-sided printing and the printer setup button. What it offers
// follows the report system's SystemSetups; its caption is the system's TitleSetup.
class TFrmOutputOptions : public QDialog {
    Q_OBJECT
public:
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
