#pragma once

#include <QDialog>

class QPushButton;
class TFrmDataModule;

// The payee list window: all payees sorted by name (an individual's first name in a second
// column); Ok, Enter or a double-click on the chosen row sets `Selected` to that row, Cancel or
// Escape to -1. Its size follows the number of payees.
namespace pn {

class TTabbedListBox;

struct TRecListGeometry {
    int WindowHeight;
    int ButtonsTop;
    int ListHeight;
};
// The window's outer height, the buttons' top and the list's height for a file of `payees` payees,
// as designed for rows 13 pixels high under a title bar and borders 31 pixels high in all.
TRecListGeometry RecListGeometry(int payees);
inline constexpr int kRecListDesignRow = 13;
inline constexpr int kRecListFrameHeight = 31;
// The same for the client area, with rows `rowHeight` pixels high and a list whose frame takes
// `listFrame` pixels of its height: the list shows up to ten rows without scrolling.
TRecListGeometry RecListClientGeometry(int payees, int rowHeight, int listFrame);

class TFrmRecList : public QDialog {
    Q_OBJECT
public:
    // `names`: the rows in order; `payeeRecordCount` sizes the window.
    TFrmRecList(const QStringList& names, int payeeRecordCount, QWidget* parent = nullptr);

    int Selected = -1;

    TTabbedListBox* RecordListBox = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnOkClick();
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The List action of every screen: shows the payee list of the open file and makes the chosen
// payee current (read into the current payee record). With one payee or none it only says that
// the list is not available.
void ShowPayeeList(TFrmDataModule& dataModule, QWidget* parent = nullptr);

} // namespace pn
