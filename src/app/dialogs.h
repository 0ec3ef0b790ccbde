#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace pn {
class TFilterEdit;
}

// The splash window shown at start-up.
class TFrmWelcome : public QDialog {
    Q_OBJECT
public:
    explicit TFrmWelcome(QWidget* parent = nullptr);
};

// File > New: asks for the new payer file's name.
class TFrmNewFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNewFileDlg(QWidget* parent = nullptr);
    QString FileName() const;
    void done(int result) override;

    pn::TFilterEdit* NewFileName;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
};

// File > Backup and File > Restore: asks for the folder to copy the open pair to or from.
class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    enum TKind { Backup, Restore };
    TFrmBackup(TKind kind, const QString& fileName, const QString& location, const QString& path,
               QWidget* parent = nullptr);
    QString Path() const;

    QLabel* LblFileName;
    QLabel* LblLocation;
    QLineEdit* FPath;
    QPushButton* BtnBrowse;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    TKind FKind;
};
