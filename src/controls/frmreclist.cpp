/*
 * Builds the payee list dialog and sizes it from a fixed table of designed heights, adjusted to
 * the real row height. ShowPayeeList refreshes the payee counts on the data module, builds the
 * payee index and fills a TFrmRecList with the indexed names in order. It runs the dialog modally
 * and reads `Selected` once it closes. `Selected` is reset on each show, set to the chosen row by
 * Ok, Enter or a double-click, and set to -1 by Cancel or Escape. A chosen row maps back through
 * the same index to the record that is made current and read.
 */
#include "controls/frmreclist.h"

#include "common/apptexts.h"
#include "common/interaction.h"
#include "controls/tabbedlistbox.h"
#include "storage/datamodule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace pn {

TRecListGeometry RecListGeometry(int payees) {
    static const TRecListGeometry table[] = {{121, 48, 33},   {129, 56, 43},   {141, 68, 57},
                                             {153, 80, 70},   {165, 92, 82},   {180, 108, 97},
                                             {193, 120, 110}, {205, 132, 121}, {217, 144, 134}};
    // Counts below 2 use the first entry and counts above 10 the last; for example 5 payees gives
    // row 3, {153, 80, 70}.
    const int row = std::clamp(payees, 2, 10) - 2;
    return table[row];
}

TRecListGeometry RecListClientGeometry(int payees, int rowHeight, int listFrame) {
    // The table's heights are those of the outer window with 13-pixel rows. The client area is
    // the title bar and borders smaller, and each row shown grows the list, and with it the
    // buttons and the window, by what a row is taller here.
    TRecListGeometry g = RecListGeometry(payees);
    const int rows = std::clamp(payees, 2, 10);
    // The second term makes every row fit with the frame. For example, 5 payees, 16-pixel rows and
    // a 4-pixel frame give g = {153, 80, 70}, 70 + 5*3 = 85 against 5*16 + 4 = 84, so the list is
    // 85 and grow is 15. The result is {137, 95, 85}.
    const int listHeight = std::max(g.ListHeight + rows * (rowHeight - kRecListDesignRow),
                                    rows * rowHeight + listFrame);
    const int grow = listHeight - g.ListHeight;
    return {g.WindowHeight - kRecListFrameHeight + grow, g.ButtonsTop + grow, listHeight};
}

TFrmRecList::TFrmRecList(const QStringList& names, int payeeRecordCount, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Payee List"));
    RecordListBox = new TTabbedListBox(this);
    RecordListBox->setObjectName(QStringLiteral("RecordListBox"));
    RecordListBox->TabStops().Add(20);
    // Rows are never shorter than the 13-pixel design, so `grow` in RecListClientGeometry never
    // shrinks the window below its table size; a taller font only adds height.
    RecordListBox->SetItemHeight(
        std::max(kRecListDesignRow, RecordListBox->fontMetrics().height()));
    RecordListBox->addItems(names);
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    // The frame width is doubled because the frame takes pixels at both the top and the bottom of
    // the list.
    const TRecListGeometry g = RecListClientGeometry(payeeRecordCount, RecordListBox->ItemHeight(),
                                                     2 * RecordListBox->frameWidth());
    const int width = 300;
    setFixedSize(width, g.WindowHeight);
    RecordListBox->setGeometry(8, 8, width - 16, g.ListHeight);
    // The two 80-pixel buttons sit on either side of the centre with an 8-pixel gap between them.
    BtnOk->setGeometry(width / 2 - 84, g.ButtonsTop, 80, 25);
    BtnCancel->setGeometry(width / 2 + 4, g.ButtonsTop, 80, 25);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmRecList::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmRecList::BtnCancelClick);
    // Only a double-click on a selected row accepts, and it goes through BtnOkClick so `Selected`
    // is set the same way as with Ok.
    connect(RecordListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item && item->isSelected())
            BtnOkClick();
    });
}

void TFrmRecList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Clearing both the selection and the current row on every show means Ok or Enter with nothing
    // chosen yields -1.
    Selected = -1;
    RecordListBox->clearSelection();
    RecordListBox->setCurrentRow(-1);
    RecordListBox->setFocus();
}

void TFrmRecList::BtnOkClick() {
    const QList<QListWidgetItem*> chosen = RecordListBox->selectedItems();
    // Ok with no selection still closes but leaves -1, so ShowPayeeList changes nothing.
    Selected = chosen.isEmpty() ? -1 : RecordListBox->row(chosen.first());
    accept();
}

void TFrmRecList::BtnCancelClick() {
    Selected = -1;
    reject();
}

// Escape and Enter go through the button methods so `Selected` is always set before the dialog
// closes.
void TFrmRecList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        BtnCancelClick();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnOkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowPayeeList(TFrmDataModule& dm, QWidget* parent) {
    // Both counts are refreshed from the record set before the test, so the dialog's size and the
    // guard reflect the file as it is now.
    dm.PayeeIndexCount = dm.RSPayee.LastRecord();
    dm.PayeeRecordCount = dm.RSPayee.RecordCount();
    if (dm.PayeeIndexCount <= 1) {
        ShowMessageBox(QStringLiteral("The list window is not available when~there is only 1 "
                                      "record in the database"),
                       kAppTitle, TMsgButtons::Ok, TMsgIcon::None);
        return;
    }
    dm.BuildPayeeIndex();
    QStringList names;
    // The loop is bounded by the index's own size as well, so an index shorter than the count is
    // not read past its end.
    for (int i = 0; i < dm.PayeeIndexCount && i < dm.PayeeIndex.size(); ++i)
        names << dm.PayeeIndex[i].Name;
    int selected = -1;
    {
        // The dialog sits in its own block so it is destroyed before the chosen record is loaded;
        // with no parent given it is parented to the active window.
        TFrmRecList list(names, dm.PayeeRecordCount,
                         parent ? parent : QApplication::activeWindow());
        list.exec();
        selected = list.Selected;
    }
    // The row must be a valid index entry; the +1 turns the entry's Index into the numbering
    // SetCurrentRecord uses.
    if (selected >= 0 && selected < dm.PayeeIndex.size()) {
        dm.RSPayee.SetCurrentRecord(dm.PayeeIndex[selected].Index + 1);
        dm.RSPayee.GetRec();
    }
}

} // namespace pn
