#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace pn {

class TTabbedListBox;

// The list of the 29 single 1099-R distribution codes, each line the code, a tab and its meaning.
// Ok (default), or a double click on a selected line, sets `Selected` to the chosen line (-1
// when none is chosen); Cancel or Escape set it to -1.
class TFrmDistCodes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDistCodes(QWidget* parent = nullptr);

    int Selected = -1;

    TTabbedListBox* DistCodesList = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void FormShow();
    void BtnOkClick();
    void BtnCancelClick();
    void DistCodesListDblClick();

    // The lines of the list, and the code each line stands for (same order).
    static const QStringList& Lines();
    static const QStringList& Codes();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Box 7 after a code is picked from the list: a single code there gets the pick appended (two
// picks build a pair); an empty box or a pair is replaced by the pick.
QString PickDistributionCode(const QString& box, const QString& code);

} // namespace pn
