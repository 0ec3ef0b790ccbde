/*
 * Builds three small dialogs: the start-up splash, the prompt for a new payer file name, and the
 * shared Backup/Restore folder prompt. Each constructor lays out its widgets and exposes them as
 * public pointers. Ok and Cancel are wired to accept and reject. After exec returns Accepted, the
 * caller reads FileName() or Path(). The new-file dialog turns an Ok with a blank name into Cancel
 * in done(). The backup dialog takes its kind once and picks every title and text from it.
 */
#include "app/dialogs.h"

#include "app/icons.h"
#include "common/apptexts.h"
#include "common/interaction.h"
#include "common/textutils.h"
#include "controls/dialogparts.h"
#include "controls/filteredit.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmWelcome::TFrmWelcome(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmWelcome"));
    setFixedSize(406, 151);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    // Created without a parent; the layouts installed below make these labels children of the
    // panel.
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    auto* product = new QLabel(pn::kAppTitle);
    product->setObjectName(QStringLiteral("LblProductName"));
    auto* version = new QLabel(QStringLiteral("Version ") + pn::kVersionText);
    version->setObjectName(QStringLiteral("LblVersion"));
    // Both labels are bold and centred; the product name gets 16 points and the version 10.
    for (QLabel* label : {product, version}) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(label == product ? 16 : 10);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
    }
    auto* texts = new QVBoxLayout;
    // Equal stretches above and below keep the two lines vertically centred beside the icon.
    texts->addStretch();
    texts->addWidget(product);
    texts->addWidget(version);
    texts->addStretch();
    auto* inner = new QHBoxLayout(panel);
    inner->addWidget(icon);
    // Stretch factor 1 gives the text column all the width the icon does not take.
    inner->addLayout(texts, 1);
    auto* outer = new QVBoxLayout(this);
    // Zero margins let the panel fill the fixed-size window.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
}

TFrmNewFileDlg::TFrmNewFileDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmNewFileDlg"));
    setWindowTitle(QStringLiteral("New Payer"));
    setProperty("helpContext", 6);
    NewFileName = new pn::TFilterEdit;
    NewFileName->setObjectName(QStringLiteral("NewFileName"));
    // A name of at most 50 characters; the extension is added later by the caller.
    NewFileName->setMaxLength(50);
    NewFileName->SetBeepOnInvalid(true);
    NewFileName->SetValidChars(QStringLiteral("[A..Z,a..z,0..9,!,@,#,$,%,&,(,),-,_,{,}, ,',']"));
    BtnOk = pn::MakeButton("BtnOk", QStringLiteral("&Ok"));
    // Enter in the name field presses Ok.
    BtnOk->setDefault(true);
    BtnCancel = pn::MakeButton("BtnCancel", QStringLiteral("&Cancel"));
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter the name of the Payer file to be created")));
    layout->addWidget(NewFileName);
    layout->addLayout(pn::ButtonRow({BtnOk, BtnCancel}));
    setMinimumWidth(340);
    NewFileName->clear();
}

QString TFrmNewFileDlg::FileName() const {
    return NewFileName->text();
}

// Both accept() and reject() end here. An Ok with only blanks therefore returns Rejected from
// exec, and File > New creates nothing.
void TFrmNewFileDlg::done(int result) {
    // A blank name counts as Cancel.
    if (result == Accepted && pn::IsBlankText(NewFileName->text()))
        result = Rejected;
    QDialog::done(result);
}

TFrmBackup::TFrmBackup(TKind kind, const QString& fileName, const QString& location,
                       const QString& path, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FKind(kind) {
    // Chooses the object name, title, help context, texts and picker caption for one of the two
    // commands.
    const bool backup = kind == Backup;
    setObjectName(backup ? QStringLiteral("FrmBackup") : QStringLiteral("FrmRestore"));
    setWindowTitle(backup ? QStringLiteral("Pelliton 1099 File Backup")
                          : QStringLiteral("Pelliton 1099 Restore File Backup"));
    // F1 explains the command the dialog belongs to.
    setProperty("helpContext", backup ? 8 : 9);
    auto* current = new QGroupBox(QStringLiteral(" Current File: "));
    auto* text = new QLabel(
        backup ? QStringLiteral("You are about to make a backup of the current file. If you are "
                                "backing-up to a removable storerage device (such as a USB flash "
                                "drive), connnect it to your system before clicking Ok. Use the "
                                "Restore command to retrieve the backup.")
               : QStringLiteral("You are about to restore the current file from a previous backup. "
                                "If you are restoring from a removable storage device (such as a "
                                "USB flash drive), connect it to your system before clicking Ok."));
    text->setWordWrap(true);
    LblFileName = new QLabel(fileName); // plain text: an "&" shows as it is
    LblFileName->setObjectName(QStringLiteral("LblFileName"));
    // A file name such as "A&B" or one with "<" shows literally.
    LblFileName->setTextFormat(Qt::PlainText);
    LblLocation = new QLabel(location);
    LblLocation->setObjectName(QStringLiteral("LblLocation"));
    auto* grid = new QGridLayout(current);
    // The explanation spans both columns above the two label/value rows.
    grid->addWidget(text, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File name:")), 1, 0);
    grid->addWidget(LblFileName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Location:")), 2, 0);
    grid->addWidget(LblLocation, 2, 1);
    // The value column takes the spare width.
    grid->setColumnStretch(1, 1);

    auto* target = new QGroupBox(backup ? QStringLiteral(" Backup Current File To: ")
                                        : QStringLiteral(" Restore Current File Backup From: "));
    FPath = new QLineEdit(path);
    FPath->setObjectName(QStringLiteral("Path"));
    BtnBrowse = pn::MakeButton("BtnBrowse", QStringLiteral("&Browse"));
    // Keeps Enter in the path field pressing Ok, not Browse.
    BtnBrowse->setAutoDefault(false);
    auto* row = new QHBoxLayout(target);
    row->addWidget(FPath, 1);
    row->addWidget(BtnBrowse);
    connect(BtnBrowse, &QPushButton::clicked, this, [this] {
        // The picker starts from the path typed so far. A cancelled pick leaves the field
        // unchanged.
        QString folder = FPath->text();
        if (pn::PickFolder(FKind == Backup ? QStringLiteral("Select the backup to folder")
                                           : QStringLiteral("Select the folder to restore from"),
                           folder))
            FPath->setText(folder);
    });

    BtnOk = pn::MakeButton("BtnOk", QStringLiteral("&Ok"));
    BtnOk->setDefault(true);
    BtnCancel = pn::MakeButton("BtnCancel", QStringLiteral("&Cancel"));
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addWidget(target);
    layout->addLayout(pn::ButtonRow({BtnOk, BtnCancel}));
    setMinimumWidth(478);
}

// Returns the raw text; the caller treats a blank path as Cancel.
QString TFrmBackup::Path() const {
    return FPath->text();
}
