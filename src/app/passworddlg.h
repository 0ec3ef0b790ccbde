#pragma once

#include "common/interaction.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrmDataModule;

// The password prompt shown while a protected payer file opens.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(const pn::TPasswordRequest& request, QWidget* parent = nullptr);
    QString Password() const;

private:
    QLabel* Label1;
    QLineEdit* FPassword;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
};

// Tools > Password: sets, changes or removes the open file's password.
class TFrmPassword : public QDialog {
    Q_OBJECT
public:
    TFrmPassword(TFrmDataModule& dm, QWidget* parent = nullptr);

    QLineEdit* PW1;
    QLineEdit* PW2;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

    void reject() override;

private:
    void FormShow();
    void BtnOkClick();
    TFrmDataModule& FDm;
};
