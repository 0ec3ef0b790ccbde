#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Tools > Transfer: converts the 2020 payer files of a chosen folder into this year's files in
// the data folder. One run per opening of the window.
class TFrmTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTransfer(QWidget* parent = nullptr);

    QLineEdit* Path;
    QPushButton* BtnBrowse;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QCheckBox* ChkNoOverwrite;
    // Pause before and after the run, so the please-wait window can be read.
    int PauseMs = 500;

    void BtnOkClick();

private:
    void BtnBrowseClick();
    void ChkNoOverwriteClick(bool checked);
    void SetButtonsEnabled(bool enabled);
};
