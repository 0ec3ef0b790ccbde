/*
 * Builds the output-options dialog: destination radio buttons with a file name field and browse
 * button, a printer group with copies, collation and two-sided printing, and Ok/Cancel. The
 * constructor fills each control from the options it is given and enables it from the report
 * system's SystemSetups bits. Options reads the controls back over a copy of those options, so
 * fields the dialog does not show pass through unchanged. Printer setup writes into the system's
 * PrinterSettings, and the dialog then reloads copies, collation and two-sided from there. Ok
 * refuses a blank file name when File is chosen.
 */
#include "report/frmoutputoptions.h"

#include "common/errordisplay.h"
#include "common/interaction.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pn {

namespace {
// One printer-setup function shared by every dialog; empty until SetDefaultPrinterSetup installs
// one.
TFrmOutputOptions::TPrinterSetupDialog gDefaultPrinterSetup;
} // namespace

void TFrmOutputOptions::SetDefaultPrinterSetup(TPrinterSetupDialog dialog) {
    gDefaultPrinterSetup = std::move(dialog);
}

TFrmOutputOptions::TFrmOutputOptions(TRvSystem& system, const TOutputOptions& options,
                                     QWidget* parent)
    : QDialog(parent), FSystem(system), FOptions(options) {
    setWindowTitle(system.TitleSetup);
    const unsigned setups = system.SystemSetups;
    auto* destination = new QGroupBox(tr("Report Destination"), this);
    RBPrinter = new QRadioButton(tr("&Printer"), destination);
    RBPreview = new QRadioButton(tr("Pre&view"), destination);
    RBFile = new QRadioButton(tr("&File"), destination);
    EdtFileName = new QLineEdit(options.FileName, destination);
    BtnBrowse = new QPushButton(tr("..."), destination);
    BtnBrowse->setToolTip(tr("Choose the output file"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(RBFile);
    fileRow->addWidget(EdtFileName, 1);
    fileRow->addWidget(BtnBrowse);
    auto* destLayout = new QVBoxLayout(destination);
    destLayout->addWidget(RBPrinter);
    destLayout->addWidget(RBPreview);
    destLayout->addLayout(fileRow);
    RBPrinter->setEnabled(setups & TRvSystem::ssAllowDestPrinter);
    RBPreview->setEnabled(setups & TRvSystem::ssAllowDestPreview);
    // Each destination is enabled by its own SystemSetups bit. The checked one is the options'
    // Dest, and any value other than Printer or File falls to Preview. A disabled button can still
    // be the checked one.
    RBFile->setEnabled(setups & TRvSystem::ssAllowDestFile);
    (options.Dest == TReportDest::Printer ? RBPrinter
     : options.Dest == TReportDest::File  ? RBFile
                                          : RBPreview)
        ->setChecked(true);

    auto* printer = new QGroupBox(tr("Printer"), this);
    SpnCopies = new QSpinBox(printer);
    SpnCopies->setRange(1, 999);
    // Copies below 1 (0 from unset options, for example) show as 1, the bottom of the spin box
    // range.
    SpnCopies->setValue(std::max(1, options.Copies));
    SpnCopies->setEnabled(setups & TRvSystem::ssAllowCopies);
    ChkCollate = new QCheckBox(tr("C&ollate"), printer);
    ChkCollate->setChecked(options.Collate);
    ChkCollate->setEnabled(setups & TRvSystem::ssAllowCollate);
    ChkDuplex = new QCheckBox(tr("&Two-sided"), printer);
    // Two-sided is a single check box: any duplex mode other than kDuplexNone shows as checked,
    // and Options puts the mode back.
    ChkDuplex->setChecked(options.Duplex != kDuplexNone);
    ChkDuplex->setEnabled(setups & TRvSystem::ssAllowDuplex);
    BtnPrinterSetup = new QPushButton(tr("Printer &Setup..."), printer);
    // Enabled only when there is a printer setup to open.
    BtnPrinterSetup->setEnabled((setups & TRvSystem::ssAllowPrinterSetup) != 0 &&
                                (system.OnPrinterSetup || gDefaultPrinterSetup));
    auto* printerLayout = new QFormLayout(printer);
    printerLayout->addRow(tr("&Copies:"), SpnCopies);
    printerLayout->addRow(ChkCollate);
    printerLayout->addRow(ChkDuplex);
    printerLayout->addRow(BtnPrinterSetup);

    auto* buttons = new QDialogButtonBox(this);
    BtnOk = buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
    BtnCancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    BtnOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destination);
    layout->addWidget(printer);
    layout->addWidget(buttons);

    // The file name field follows the File choice through UpdateControls; the button handlers run
    // inside RunGuarded.
    for (QRadioButton* b : {RBPrinter, RBPreview, RBFile})
        connect(b, &QRadioButton::toggled, this, &TFrmOutputOptions::UpdateControls);
    connect(BtnBrowse, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BtnBrowseClick(); }); });
    connect(BtnPrinterSetup, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BtnPrinterSetupClick(); }); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Needed once here: the radio button was checked before these connections existed, so no
    // toggled signal has reached UpdateControls yet.
    UpdateControls();
}

void TFrmOutputOptions::UpdateControls() {
    const bool file = RBFile->isChecked();
    EdtFileName->setEnabled(file);
    BtnBrowse->setEnabled(file);
}

void TFrmOutputOptions::BtnBrowseClick() {
    const QString name = QFileDialog::getSaveFileName(
        this, tr("Output File"), EdtFileName->text(),
        QStringLiteral("Adobe Portable Document (*.pdf);;Web Document (*.html *.htm);;"
                       "Snapshot Document (*.ndr)"));
    // A cancelled save dialog returns an empty name, which leaves the field as it was.
    if (!name.isEmpty())
        EdtFileName->setText(name);
}

void TFrmOutputOptions::BtnPrinterSetupClick() {
    // The report system's own handler takes precedence over the program-wide dialog. The handler
    // gets the whole system, the default dialog only its PrinterSettings.
    if (FSystem.OnPrinterSetup)
        FSystem.OnPrinterSetup(FSystem);
    else if (gDefaultPrinterSetup)
        gDefaultPrinterSetup(this, FSystem.PrinterSettings);
    // The setup may have changed the stored copies, collation or two-sided printing.
    SpnCopies->setValue(std::max(1, FSystem.PrinterSettings.Copies));
    ChkCollate->setChecked(FSystem.PrinterSettings.Collate);
    ChkDuplex->setChecked(FSystem.PrinterSettings.Duplex != kDuplexNone);
}

void TFrmOutputOptions::BtnOkClick() {
    // A name of only spaces counts as empty. Focus moves to the field before the message, and the
    // dialog stays open.
    if (RBFile->isChecked() && EdtFileName->text().trimmed().isEmpty()) {
        EdtFileName->setFocus();
        ShowMessageBox(tr("Please enter the name of the output file."), windowTitle());
        return;
    }
    accept();
}

TOutputOptions TFrmOutputOptions::Options() const {
    // Starts from the constructor's options, so fields this dialog does not show are kept; the
    // file name is trimmed as in BtnOkClick.
    TOutputOptions o = FOptions;
    o.Dest = RBPrinter->isChecked() ? TReportDest::Printer
             : RBFile->isChecked()  ? TReportDest::File
                                    : TReportDest::Preview;
    o.FileName = EdtFileName->text().trimmed();
    o.Copies = SpnCopies->value();
    o.Collate = ChkCollate->isChecked();
    // A checked box keeps the caller's duplex mode if it had one and otherwise takes
    // kDuplexVertical: kDuplexNone with the box checked gives kDuplexVertical, any other incoming
    // mode stays. An unchecked box gives kDuplexNone.
    o.Duplex = ChkDuplex->isChecked()
                   ? (FOptions.Duplex == kDuplexNone ? kDuplexVertical : FOptions.Duplex)
                   : kDuplexNone;
    return o;
}

} // namespace pn
