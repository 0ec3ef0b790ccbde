/*
 * Shows the 1099-R box 7 distribution codes as a modal list and reports the chosen row in
 * Selected. Each line is one single code followed by its meaning after a tab. Codes and Lines are
 * each built once on first use and share row order, so a row picked in the dialog indexes Codes.
 * Selected is reset to -1 on every show, set to -1 on Cancel or Escape, and set from the selection
 * on OK or on a double click. PickDistributionCode then merges the picked code into the box text.
 */
#include "screens/frmdistcodes.h"

#include "controls/dialogparts.h"
#include "controls/tabbedlistbox.h"
#include "storage/boxrules.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace pn {

namespace {
constexpr int kSingleCodes = 29; // the single codes head the list of valid codes
} // namespace

const QStringList& TFrmDistCodes::Codes() {
    // The first kSingleCodes entries of the valid-code list, kept in a function-local static built
    // on first call.
    static const QStringList codes = ValidDistributionCodes().mid(0, kSingleCodes);
    return codes;
}

const QStringList& TFrmDistCodes::Lines() {
    // Built once on first call. Each text pairs with Codes()[i] at the same index, so the array
    // must keep the order of the valid-code list.
    static const QStringList lines = [] {
        const char* const texts[kSingleCodes] = {
            "Early distribution, no known exception.",
            "Early distribution, exeption applies.",
            "Disability.",
            "Death.",
            "Prohibited transaction.",
            "Section 1035 exchange.",
            "Normal distribution.",
            "Excess contributions plus earnings/excess deferrals (and/or earnings) taxable in "
            "2021.",
            "Cost of current life insurance protection.",
            "May be eligible for 10-year tax option.",
            "Designated Roth account distribution.",
            "Reportable death benefits under section 6050Y.",
            "Annuity payments from noqualified annuities and distributions from insurance "
            "contracts that may be subject to tax under section 1411.",
            "Distribution under Employee Plans Compliance Resolution System (EPCRS).",
            "Charitable gift annuity.",
            "Direct rollover and direct payment.",
            "Direct rollover of a designated Roth account distribution to a Roth IRA.",
            "Early distribution from a Roth IRA.",
            "Distribution of traditional IRA assets not having a readily available FMV.",
            "Loans treated as deemed distributions under section 72(p).",
            "Qualified plan loan offset.",
            "Recharacterized IRA contribution made for 2021.",
            "Excess contributions plus earnings/excess deferrals taxable in 2020.",
            "Qualified distribution from a Roth IRA.",
            "Recharacterized IRA contribution made for 2020.",
            "Early distribution from a SIMPLE IRA in the first 2 years, no known exception.",
            "Roth IRA distribution, exception applies. ",
            "Dividend Distribution from ESOP under section 404(k).",
            "Charges or payments for purchasing qualified long-term care insurance contracts "
            "under combined arrangements.",
        };
        QStringList list;
        for (int i = 0; i < kSingleCodes; ++i)
            list << Codes()[i] + QLatin1Char('\t') + QLatin1String(texts[i]);
        return list;
    }();
    return lines;
}

TFrmDistCodes::TFrmDistCodes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmDistCodes"));
    setWindowTitle(QStringLiteral("Form 1099-R Box 7 Distribution codes"));
    DistCodesList = new TTabbedListBox;
    DistCodesList->setObjectName(QStringLiteral("DistCodesList"));
    DistCodesList->TabStops().Add(4);
    // The row height is the font height plus 2, but never less than 13.
    DistCodesList->SetItemHeight(std::max(13, DistCodesList->fontMetrics().height() + 2));
    DistCodesList->addItems(Lines());
    // The longest meaning runs past the window: the list scrolls sideways to it.
    int widest = 0;
    // A line's width is the column position where its meaning starts plus the meaning's own width.
    // The widest line, plus an 8-pixel margin, sets the sideways scroll range.
    for (const QString& line : Lines())
        widest = std::max(widest, DistCodesList->ColumnPositions(line).last() +
                                      DistCodesList->fontMetrics().horizontalAdvance(
                                          line.section(QLatin1Char('\t'), 1)));
    DistCodesList->SetHorzExtent(widest + 8);
    DistCodesList->SetHorzScrollBar(true);

    BtnOk = MakeButton("BtnOk", QStringLiteral("&Ok"));
    BtnOk->setDefault(true);
    BtnCancel = MakeButton("BtnCancel", QStringLiteral("&Cancel"));
    connect(BtnOk, &QPushButton::clicked, this, &TFrmDistCodes::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmDistCodes::BtnCancelClick);
    connect(DistCodesList, &QListWidget::itemDoubleClicked, this,
            &TFrmDistCodes::DistCodesListDblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DistCodesList);
    layout->addLayout(ButtonRow({BtnOk, BtnCancel}));
    setFixedSize(560, 420);
}

// FormShow runs on every show, so a choice from an earlier opening never carries over.
void TFrmDistCodes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrmDistCodes::FormShow() {
    Selected = -1;
    DistCodesList->clearSelection();
    DistCodesList->setFocus();
}

void TFrmDistCodes::BtnOkClick() {
    const QList<QListWidgetItem*> chosen = DistCodesList->selectedItems();
    // OK with no row selected still accepts the dialog, but leaves Selected at -1, which the
    // caller treats as no choice.
    Selected = chosen.isEmpty() ? -1 : DistCodesList->row(chosen.first());
    accept();
}

void TFrmDistCodes::BtnCancelClick() {
    Selected = -1;
    reject();
}

void TFrmDistCodes::DistCodesListDblClick() {
    // Only a double click with a row selected acts as OK.
    if (!DistCodesList->selectedItems().isEmpty())
        BtnOkClick();
}

// Escape goes through BtnCancelClick so that Selected is -1 before the dialog is rejected. Every
// other key keeps the dialog's default handling.
void TFrmDistCodes::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        BtnCancelClick(); // the key goes no further
        return;
    }
    QDialog::keyPressEvent(event);
}

// A one-character box gets the code appended: "X" with "Y" gives "XY". An empty box, or a box of
// two or more characters, is replaced by the code.
QString PickDistributionCode(const QString& box, const QString& code) {
    return box.size() == 1 ? box + code : code;
}

} // namespace pn
