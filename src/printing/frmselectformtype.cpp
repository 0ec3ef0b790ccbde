/*
 * Asks how a form print should be copied and whether SSNs are masked. The constructor builds two
 * radio buttons with "Program Generated" checked, a mask box preset from the caller's value, and
 * Ok and Cancel buttons wired to accept and reject. Every close path goes through done, which
 * copies both choices into public fields. SelectFormType can therefore read them after exec
 * returns, and AskCopyType runs that over the data module's MaskSSNOption and packs the answer.
 */
#include "printing/frmselectformtype.h"

#include "storage/datamodule.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pn {

// CustomizeWindowHint with only the title and close-button hints leaves the window without
// minimize, maximize or context-help buttons.
TFrmSelectFormType::TFrmSelectFormType(const QString& caption, bool maskSSNOption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      MaskSSNOption(maskSSNOption) {
    setObjectName(QStringLiteral("FrmSelectFormType"));
    setWindowTitle(caption);
    setModal(true);

    auto* group = new QGroupBox(QStringLiteral("Select type of Form"));
    RBProgGen = new QRadioButton(QStringLiteral("Program Generated"));
    RBProgGen->setObjectName(QStringLiteral("RBProgGen"));
    RBRedCopy = new QRadioButton(QStringLiteral("Pre-Printed IRS red copy"));
    RBRedCopy->setObjectName(QStringLiteral("RBRedCopy"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(RBProgGen);
    groupLayout->addWidget(RBRedCopy);
    RBProgGen->setChecked(true);

    ChkMaskSSN = new QCheckBox(QStringLiteral("&Mask SSN on Program Generated Copy"));
    ChkMaskSSN->setObjectName(QStringLiteral("ChkMaskSSN"));
    ChkMaskSSN->setChecked(maskSSNOption);

    BtnOk = new QPushButton(QStringLiteral("&Ok"));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // Enter triggers Ok; Cancel never takes the default role even when it has focus.
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(ChkMaskSSN);
    layout->addLayout(buttons);
    RBProgGen->setFocus();
}

// Ok, Cancel, Escape and the close button all end here through accept or reject, so both fields
// hold the on-screen state whichever way the dialog closed.
void TFrmSelectFormType::done(int result) {
    Selection = RBProgGen->isChecked() ? ctProgramGenerated : ctRedCopy;
    MaskSSNOption = ChkMaskSSN->isChecked();
    QDialog::done(result);
}

TCopyType SelectFormType(const QString& caption, bool& maskSSNOption, QWidget* parent) {
    TFrmSelectFormType dialog(caption, maskSSNOption, parent);
    const int result = dialog.exec();
    // The mask option is copied back before the result is checked, so a cancelled dialog still
    // changes the caller's value.
    maskSSNOption = dialog.MaskSSNOption;
    return result == QDialog::Accepted ? dialog.Selection : ctNone;
}

TCopyTypeChoice AskCopyType(TFrmDataModule& dm, const QString& caption, QWidget* parent) {
    const TCopyType type = SelectFormType(caption, dm.MaskSSNOption, parent);
    // The copy type travels as its integer value, e.g. Cancel gives {0, current mask option} and
    // Ok with the red copy gives {2, ...}.
    return {int(type), dm.MaskSSNOption};
}

} // namespace pn
