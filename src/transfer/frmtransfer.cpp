/*
 * Builds the transfer dialog: explanatory labels, a folder field with a browse button, a "Do not
 * overwrite files" check and Ok/Cancel. Ok fills a TTransfer from the field and check, runs
 * CheckPath to find the prior payer files, then runs the conversion under a please-wait window and
 * busy cursor, with both steps wrapped in RunGuarded. A successful run shows its result in the
 * path field and leaves only Exit enabled, while a failure leaves the dialog ready for another
 * try.
 */
#include "transfer/frmtransfer.h"

#include "common/apptexts.h"
#include "common/errordisplay.h"
#include "common/fileutils.h"
#include "common/interaction.h"
#include "transfer/transfer.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pn;

TFrmTransfer::TFrmTransfer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmTransfer"));
    setWindowTitle(QStringLiteral("PN1099 Transfer Utility"));
    setProperty("helpContext", 20);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    for (const char* line :
         {"This routine will transfer your 2020 data files to the 2021 version format. in the ",
          "field below, enter the complete path to your 2020 data files and then click Ok",
          "to begin the transfer process.",
          "Note: Your 2020 data files will be unaffected by this process."})
        text->addWidget(new QLabel(QLatin1String(line)));

    // Last year's data folder as this platform places it, written in the platform's form.
    Path = new QLineEdit(QDir::toNativeSeparators(PriorYearDataFolder()));
    Path->setObjectName(QStringLiteral("Path"));
    BtnBrowse = new QPushButton(QStringLiteral("&Browse"));
    BtnBrowse->setObjectName(QStringLiteral("BtnBrowse"));
    BtnOk = new QPushButton(QStringLiteral("&Ok"));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // With no auto-default button, pressing Enter in the path field does not press Ok.
    for (QPushButton* button : {BtnBrowse, BtnOk, BtnCancel})
        button->setAutoDefault(false);
    ChkNoOverwrite = new QCheckBox(QStringLiteral("Do not overwrite files"));
    ChkNoOverwrite->setObjectName(QStringLiteral("ChkNoOverwrite"));
    ChkNoOverwrite->setChecked(true);

    connect(BtnBrowse, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ChkNoOverwrite, &QCheckBox::toggled, this,
            [this](bool checked) { ChkNoOverwriteClick(checked); });

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(Path, 1);
    pathRow->addWidget(BtnBrowse);
    auto* frame = new QGroupBox;
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(ChkNoOverwrite);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frame);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    setMinimumWidth(384);
}

void TFrmTransfer::BtnBrowseClick() {
    QString folder = Path->text();
    if (PickFolder(QStringLiteral("Select the location of your 2020 data files"), folder))
        Path->setText(QDir::toNativeSeparators(folder));
}

void TFrmTransfer::ChkNoOverwriteClick(bool checked) {
    // Only unchecking asks for confirmation. Any answer but Yes restores the check, and the
    // blocker keeps that restore from raising toggled again.
    if (checked)
        return;
    const TMsgResult answer = ShowMessageBox(
        QStringLiteral("                          WARNING!~~Unchecking this box will cause the "
                       "transfer process~to  overwrite  any  data file with the same name "
                       "as~the file being transferred.~~This may result in LOSS OF DATA, are you "
                       "sure?"),
        kAppTitle, TMsgButtons::YesNo, TMsgIcon::Warning);
    if (answer != TMsgResult::Yes) {
        const QSignalBlocker blocker(ChkNoOverwrite);
        ChkNoOverwrite->setChecked(true);
    }
}

void TFrmTransfer::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button : {BtnBrowse, BtnOk, BtnCancel})
        button->setEnabled(enabled);
}

void TFrmTransfer::BtnOkClick() {
    TTransfer transfer;
    transfer.Path = Path->text();
    transfer.NoOverwrite = ChkNoOverwrite->isChecked();
    QStringList found;
    // CheckPath may have added a trailing separator to the path, so the field shows its result
    // unless it is blank.
    if (!RunGuarded([&] { found = transfer.CheckPath(); })) {
        if (!transfer.Path.trimmed().isEmpty())
            Path->setText(transfer.Path);
        return; // still ready for another try
    }
    Path->setText(transfer.Path);
    SetButtonsEnabled(false);
    Interaction().ShowMessageWindow(kAppTitle, QStringLiteral("Transferring files... please wait"));
    bool finished = false;
    {
        TBusyCursor busy;
        Pause(PauseMs);
        finished = RunGuarded([&] {
            try {
                transfer.Run(found);
            } catch (...) {
                // The please-wait window is taken down before the exception reaches RunGuarded.
                // The call after the block hides it on the other path.
                Interaction().HideMessageWindow();
                throw;
            }
        });
        if (finished)
            Pause(PauseMs);
    }
    Interaction().HideMessageWindow();
    if (!finished) {
        // The pairs converted so far stay converted; the window is ready for another run.
        SetButtonsEnabled(true);
        return;
    }
    // Only Exit stays usable and the field turns read-only, allowing one run per opening.
    Path->setText(transfer.ResultText());
    Path->setReadOnly(true);
    BtnCancel->setEnabled(true);
    BtnCancel->setText(QStringLiteral("E&xit"));
}
