#pragma once

#include "report/rvsystem.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pn {

// The output-options dialog of a report run: destination (printer, preview or file with its
// name), copies, collation, two-sided printing (none, "Book" or "Tablet", as the print setup
// stores it), the printer setup button and the preview setup (the preview's margin, shadow and
// window size, kept by the report system when the dialog closes with Ok). What it offers follows
// the report system's SystemSetups; its caption is the system's TitleSetup.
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
    QRadioButton* RBSimplex;
    QRadioButton* RBBook;   // two-sided, bound on the long edge
    QRadioButton* RBTablet; // two-sided, bound on the short edge
    QPushButton* BtnPrinterSetup;
    QPushButton* BtnPreviewSetup;
    // The preview settings as the dialog holds them (the report system's until Ok).
    TPreviewSettings PreviewSettings;
    // The preview setup window; the default asks with TFrmPreviewSetup. Tests replace it.
    std::function<bool(QWidget* parent, TPreviewSettings& settings)> RunPreviewSetup;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    void UpdateControls();
    void BtnBrowseClick();
    void BtnPrinterSetupClick();
    void BtnPreviewSetupClick();
    void ShowDuplex(int duplex);
    void BtnOkClick();

    TRvSystem& FSystem;
    TOutputOptions FOptions;
};

// The preview setup of the output-options dialog: the room around the page (per cent of its
// width), the depth of the page's shadow (pixels) and whether the preview window opens maximized.
class TFrmPreviewSetup : public QDialog {
    Q_OBJECT
public:
    TFrmPreviewSetup(const TPreviewSettings& settings, QWidget* parent = nullptr);
    TPreviewSettings Settings() const;

    QDoubleSpinBox* SpnMargin;
    QSpinBox* SpnShadow;
    QCheckBox* ChkMaximized;

private:
    TPreviewSettings FSettings;
};

} // namespace pn
