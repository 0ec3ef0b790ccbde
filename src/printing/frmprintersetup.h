#pragma once

#include "printing/printsetup.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace pn {

class TDollarEdit;
class TFilterEdit;
class TSettingsStore;

// "Printer Offsets Setup": a horizontal and a vertical alignment offset (inches, -0.9999 to 1,
// four decimals) for each form. Shows the stored offsets (zeros when none are stored) and writes
// all sixteen back whenever it closes, by Ok, Escape or the window's close button. "&Setup" opens
// the printer settings dialog.
class TFrmPrinterSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrinterSetup(TSettingsStore& store, QWidget* parent = nullptr);

    // The field named like its stored value ("F1099NECVO", "F1099NECHO" ...).
    TDollarEdit* Field(TOffsetForm form, bool vertical) const;
    // The offsets as the fields show them.
    TAlignmentOffsets Offsets() const;

    void FormShow();
    void BtnSetupClick();

    // Shows a help topic; set by the application (help context 19).
    std::function<void(int)> HelpRequested;

    QPushButton* BtnOk = nullptr;
    QPushButton* BtnSetup = nullptr;
    QPushButton* BtnHelp = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSettingsStore& FStore;
    std::array<TDollarEdit*, kOffsetFormCount> FVertical{};
    std::array<TDollarEdit*, kOffsetFormCount> FHorizontal{};
    TAlignmentOffsets FShown; // what was read at show, kept for a field whose text is unreadable
    bool FShownOnce = false;
};

// "Printer Setup": the printer, paper size, paper source, orientation, collation, two-sided mode
// and copies applied to every print job. Ok checks and stores the choice; Cancel stores nothing.
// Escape does not close it.
class TFrmPrinterSetupDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrinterSetupDlg(TSettingsStore& store, QWidget* parent = nullptr);

    void FormShow();
    void PrinterNameChange();
    // Raises EFieldException (focus on the control) for the first missing choice.
    void ValidateSettings();
    void BtnOkClick();

    // The settings as last read or stored by this dialog.
    TPrinterSettings PrinterSettings;

    QComboBox* PrinterName = nullptr;
    QComboBox* PaperName = nullptr;
    QComboBox* BinName = nullptr;
    QRadioButton* Portrait = nullptr;
    QRadioButton* Landscape = nullptr;
    QCheckBox* Collate = nullptr;
    QRadioButton* Simplex = nullptr;
    QRadioButton* Horizontal = nullptr;
    QRadioButton* Vertical = nullptr;
    TFilterEdit* Copies = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillPaperAndBin(const QString& printer);

    TSettingsStore& FStore;
    bool FFilling = false;
    bool FShownOnce = false;
};

// The program's printer dialog for one print job (the output-options dialog's printer setup):
// shows TFrmPrinterSetupDlg over the user's settings store; when the user accepts, what was
// stored becomes the job's settings (its output file stays).
void ChoosePrinterSettings(QWidget* parent, TPrinterSettings& settings);

} // namespace pn
