/*
 * Runs two modal dialogs over a TSettingsStore. TFrmPrinterSetup shows a grid of horizontal and
 * vertical offset fields, one row per offset form. It loads stored values on its first show and
 * writes every offset back in done, however it closes; its Setup button opens TFrmPrinterSetupDlg
 * on the same store. TFrmPrinterSetupDlg lists printers, paper sizes and sources and preselects
 * the stored ones on its first show; only Ok validates, writes, syncs and rereads them.
 * ChoosePrinterSettings runs that dialog on a store of its own and reads the job settings into the
 * caller's struct only when it is accepted.
 */
#include "printing/frmprintersetup.h"

#include "controls/dialogparts.h"

#include "common/errordisplay.h"
#include "common/exceptions.h"
#include "common/settingsstore.h"
#include "controls/dollaredit.h"
#include "controls/enterastab.h"
#include "controls/filteredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pn {

namespace {

// The amount a field holds, also while it is being edited: a half-typed "-" or "." is 0, and a
// text that is no amount at all (only pasting gets one there) keeps `fallback`.
double FieldAmount(const TDollarEdit* field, double fallback) {
    // Trimmed first, so blanks around a half-typed sign or point still count as 0.
    const QString text = field->text().trimmed();
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String(".") ||
        text == QLatin1String("-."))
        return 0;
    // Value throws EConvertError for text it cannot parse. The fallback is the offset loaded at
    // show time, so such a field keeps its stored value instead of becoming 0.
    try {
        return field->Value();
    } catch (const EConvertError&) {
        return fallback;
    }
}

// Texts are collected in index order, so an index found among them by MatchStoredName can go
// straight to setCurrentIndex.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int k = 0; k < list->count(); ++k)
        items << list->itemText(k);
    return items;
}

} // namespace

// ---- TFrmPrinterSetup ---------------------------------------------------------------------

TFrmPrinterSetup::TFrmPrinterSetup(TSettingsStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      FStore(store) {
    setObjectName(QStringLiteral("FrmPrinterSetup"));
    setWindowTitle(QStringLiteral("Printer Offsets Setup"));
    // The Help button passes this same number to HelpRequested.
    setProperty("helpContext", 19);
    setModal(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Horizontal offset")), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Vertical offset")), 0, 2, Qt::AlignCenter);
    // One whole digit and four decimals, at most 1, with a minus sign allowed and no currency
    // symbol. Every field starts at 0 until FormShow loads stored values.
    const auto makeField = [this](const QString& name) {
        auto* field = new TDollarEdit(this);
        field->setObjectName(name);
        field->SetCentDigits(4);
        field->SetDollarDigits(1);
        field->SetMaxValue(1);
        field->SetMinusKey(true);
        field->SetCurrency(false);
        field->SetAlignment(TAlignment::Right);
        field->SetValue(0);
        return field;
    };
    // Row 0 holds the headings, so form k goes in row k + 1. Both arrays are indexed by the enum's
    // integer value, which Field relies on.
    for (int k = 0; k < kOffsetFormCount; ++k) {
        const auto form = static_cast<TOffsetForm>(k);
        grid->addWidget(new QLabel(OffsetFormCaption(form)), k + 1, 0);
        // Horizontal first: the tab order runs along each row.
        FHorizontal[k] = makeField(HorizontalOffsetName(form));
        FVertical[k] = makeField(VerticalOffsetName(form));
        grid->addWidget(FHorizontal[k], k + 1, 1);
        grid->addWidget(FVertical[k], k + 1, 2);
    }

    BtnOk = MakeButton("BtnOk", QStringLiteral("&Ok"), false);
    BtnSetup = MakeButton("BtnSetup", QStringLiteral("&Setup"), false);
    BtnHelp = MakeButton("BtnHelp", QStringLiteral("&Help"), false);
    // Ok only accepts; storing happens in done, which every way of closing reaches.
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnSetup, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BtnSetupClick(); }); });
    connect(BtnHelp, &QPushButton::clicked, this, [this] {
        // The callback may be unset, in which case Help does nothing.
        if (HelpRequested)
            HelpRequested(19);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnSetup);
    buttons->addWidget(BtnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Enter moves on; Escape closes through the normal close path, which stores the offsets.
    auto* enterAsTab = new TEnterAsTab(this);
    enterAsTab->SetEscapeAsClose(true);
    enterAsTab->SetParentForm(this);
}

// Precondition: form must be below kOffsetFormCount, since the arrays are indexed without a check.
TDollarEdit* TFrmPrinterSetup::Field(TOffsetForm form, bool vertical) const {
    const int k = static_cast<int>(form);
    return vertical ? FVertical[k] : FHorizontal[k];
}

TAlignmentOffsets TFrmPrinterSetup::Offsets() const {
    TAlignmentOffsets offsets;
    for (int k = 0; k < kOffsetFormCount; ++k) {
        const auto form = static_cast<TOffsetForm>(k);
        offsets[form].Vertical = FieldAmount(FVertical[k], FShown[form].Vertical);
        offsets[form].Horizontal = FieldAmount(FHorizontal[k], FShown[form].Horizontal);
    }
    return offsets;
}

// FormShow runs on the first show only, so showing the dialog again does not overwrite edits with
// stored values.
void TFrmPrinterSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FShownOnce) {
        FShownOnce = true;
        FormShow();
    }
}

void TFrmPrinterSetup::FormShow() {
    // Without stored offsets the fields stay at 0.
    if (!FShown.Read(FStore))
        return;
    // FShown keeps the loaded values; besides filling the fields, they are the fallbacks Offsets
    // uses for unreadable text.
    for (int k = 0; k < kOffsetFormCount; ++k) {
        const auto form = static_cast<TOffsetForm>(k);
        FVertical[k]->SetValue(FShown[form].Vertical);
        FHorizontal[k]->SetValue(FShown[form].Horizontal);
    }
}

// The nested dialog stores its choices itself; nothing is read back here.
void TFrmPrinterSetup::BtnSetupClick() {
    TFrmPrinterSetupDlg dialog(FStore, this);
    dialog.exec();
}

void TFrmPrinterSetup::done(int result) {
    // However the window closes, all sixteen offsets are stored (a first close creates them).
    Offsets().Write(FStore);
    // Synced before the base done returns control, so the offsets are in the store when exec
    // returns.
    FStore.Sync();
    QDialog::done(result);
}

// ---- TFrmPrinterSetupDlg ------------------------------------------------------------------

TFrmPrinterSetupDlg::TFrmPrinterSetupDlg(TSettingsStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      FStore(store) {
    setObjectName(QStringLiteral("FrmPrinterSetupDlg"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    setProperty("helpContext", 23);
    setModal(true);

    const auto makeList = [this](const char* name) {
        auto* list = new QComboBox(this);
        list->setObjectName(QLatin1String(name));
        list->setEditable(false);
        list->setMinimumWidth(260);
        return list;
    };
    PrinterName = makeList("PrinterName");
    PaperName = makeList("PaperName");
    BinName = makeList("BinName");
    // While FormShow fills the lists, index changes would refill paper and source too early;
    // FormShow calls FillPaperAndBin itself once the stored printer is chosen.
    connect(PrinterName, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            PrinterNameChange();
    });

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
    Portrait = new QRadioButton(QStringLiteral("Portrait"));
    Portrait->setObjectName(QStringLiteral("Portrait"));
    Landscape = new QRadioButton(QStringLiteral("Landscape"));
    Landscape->setObjectName(QStringLiteral("Landscape"));
    auto* orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(Portrait);
    orientationLayout->addWidget(Landscape);
    // Both default choices are replaced by the stored settings in FormShow.
    Portrait->setChecked(true);

    auto* twoSided = new QGroupBox(QStringLiteral("Two-sided Printing"));
    Simplex = new QRadioButton(QStringLiteral("None"));
    Simplex->setObjectName(QStringLiteral("Simplex"));
    Horizontal = new QRadioButton(QStringLiteral("Book"));
    Horizontal->setObjectName(QStringLiteral("Horizontal"));
    Vertical = new QRadioButton(QStringLiteral("Tablet"));
    Vertical->setObjectName(QStringLiteral("Vertical"));
    auto* twoSidedLayout = new QVBoxLayout(twoSided);
    twoSidedLayout->addWidget(Simplex);
    twoSidedLayout->addWidget(Horizontal);
    twoSidedLayout->addWidget(Vertical);
    Simplex->setChecked(true);

    Collate = new QCheckBox(QStringLiteral("Collate"));
    Collate->setObjectName(QStringLiteral("Collate"));
    Copies = new TFilterEdit(this);
    Copies->setObjectName(QStringLiteral("Copies"));
    Copies->SetValidChars(QStringLiteral("[0..9]"));
    // Two digits allow 1 to 99 copies once ValidateSettings has refused 0.
    Copies->setMaxLength(2);
    Copies->SetAlignment(TAlignment::Right);
    Copies->setMaximumWidth(60);

    auto* lists = new QFormLayout;
    lists->addRow(QStringLiteral("Printer name"), PrinterName);
    lists->addRow(QStringLiteral("Paper size"), PaperName);
    lists->addRow(QStringLiteral("Paper source"), BinName);

    auto* options = new QHBoxLayout;
    options->addWidget(orientation);
    options->addWidget(twoSided);
    auto* right = new QFormLayout;
    right->addRow(Collate);
    right->addRow(QStringLiteral("Copies"), Copies);
    options->addLayout(right);

    BtnOk = MakeButton("BtnOk", QStringLiteral("&Ok"), false);
    BtnCancel = MakeButton("BtnCancel", QStringLiteral("&Cancel"), false);
    connect(BtnOk, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(options);
    layout->addLayout(buttons);

    auto* enterAsTab = new TEnterAsTab(this);
    enterAsTab->SetParentForm(this);
}

void TFrmPrinterSetupDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FShownOnce) {
        FShownOnce = true;
        FormShow();
    }
}

void TFrmPrinterSetupDlg::keyPressEvent(QKeyEvent* event) {
    // Escape is no way out of this dialog; only Cancel leaves without storing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted and returned here, so QDialog::keyPressEvent, which rejects on Escape, never
        // sees the key.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Both lists end with nothing selected, so Ok is refused until a paper size and source are chosen.
// An empty printer name leaves them empty.
void TFrmPrinterSetupDlg::FillPaperAndBin(const QString& printer) {
    PaperName->clear();
    BinName->clear();
    if (!printer.isEmpty()) {
        PaperName->addItems(Papers(printer));
        BinName->addItems(Bins(printer));
    }
    PaperName->setCurrentIndex(-1);
    BinName->setCurrentIndex(-1);
}

// The order matters: the printers are listed and the settings read, the stored printer is matched,
// and then that printer's papers and bins are listed before their stored names can be matched. The
// capacities are passed because stored names may be cut to that length.
void TFrmPrinterSetupDlg::FormShow() {
    FFilling = true;
    PrinterSettings.Clear();
    PrinterName->clear();
    PrinterName->addItems(Printers());
    ReadPrinterSettings(FStore, PrinterSettings);
    PrinterName->setCurrentIndex(MatchStoredName(Items(PrinterName), PrinterSettings.PrinterName,
                                                 TPrinterSettings::kPrinterNameCapacity));
    FillPaperAndBin(PrinterName->currentIndex() >= 0 ? PrinterName->currentText() : QString());
    PaperName->setCurrentIndex(MatchStoredName(Items(PaperName), PrinterSettings.PaperName,
                                               TPrinterSettings::kPaperNameCapacity));
    BinName->setCurrentIndex(MatchStoredName(Items(BinName), PrinterSettings.BinName,
                                             TPrinterSettings::kBinNameCapacity));
    (PrinterSettings.Orientation == kOrientationLandscape ? Landscape : Portrait)->setChecked(true);
    Collate->setChecked(PrinterSettings.Collate);
    switch (PrinterSettings.Duplex) {
    case kDuplexVertical:
        Vertical->setChecked(true);
        break;
    case kDuplexHorizontal:
        Horizontal->setChecked(true);
        break;
    default:
        Simplex->setChecked(true);
        break;
    }
    // A stored copy count of 0 is shown as 1.
    Copies->setText(QString::number(PrinterSettings.Copies == 0 ? 1 : PrinterSettings.Copies));
    FFilling = false;
}

void TFrmPrinterSetupDlg::PrinterNameChange() {
    FillPaperAndBin(PrinterName->currentIndex() >= 0 ? PrinterName->currentText() : QString());
}

// The checks run in this order and the first failure focuses its control and throws
// EFieldException, so only one problem is reported at a time. BtnOkClick validates first, so
// nothing is written when a check fails.
void TFrmPrinterSetupDlg::ValidateSettings() {
    const auto refuse = [](QWidget* control, const char* message) {
        control->setFocus();
        throw EFieldException(QLatin1String(message));
    };
    if (PrinterName->currentIndex() < 0)
        refuse(PrinterName, "Printer has not been selected");
    if (PaperName->currentIndex() < 0)
        refuse(PaperName, "Paper size has not been selected");
    if (BinName->currentIndex() < 0)
        refuse(BinName, "Paper source has not been selected");
    // The field takes digits only, at most two of them; empty reads as 0.
    if (Copies->text().toInt() == 0)
        refuse(Copies, "Copies must not be 0");
}

void TFrmPrinterSetupDlg::BtnOkClick() {
    ValidateSettings();
    PrinterSettings.PrinterName = PrinterName->currentText();
    PrinterSettings.PaperName = PaperName->currentText();
    PrinterSettings.BinName = BinName->currentText();
    PrinterSettings.Orientation =
        Landscape->isChecked() ? kOrientationLandscape : kOrientationPortrait;
    PrinterSettings.Collate = Collate->isChecked();
    // Book maps to horizontal and Tablet to vertical two-sided printing; None gives no duplex.
    PrinterSettings.Duplex = Horizontal->isChecked() ? kDuplexHorizontal
                             : Vertical->isChecked() ? kDuplexVertical
                                                     : kDuplexNone;
    PrinterSettings.Copies = Copies->text().toInt();
    WritePrinterSettings(FStore, PrinterSettings);
    FStore.Sync();
    // What is stored is what the dialog now holds (names cut to their capacity).
    ReadPrinterSettings(FStore, PrinterSettings);
    accept();
}

// Cancel leaves `settings` as the caller passed it.
void ChoosePrinterSettings(QWidget* parent, TPrinterSettings& settings) {
    TSettingsStore store;
    TFrmPrinterSetupDlg setup(store, parent);
    if (setup.exec() == QDialog::Accepted)
        ReadJobPrinterSettings(store, settings);
}

} // namespace pn
