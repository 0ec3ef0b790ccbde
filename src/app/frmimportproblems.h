#pragma once

#include "storage/payeecsv.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableView;

// The problems an import found, all at once: one row per problem with the line of the CSV file,
// the column and the message, in line order. Copy puts the table on the clipboard as
// tab-separated text (with a header line) for a spreadsheet or an e-mail.
class TFrmImportProblems : public QDialog {
    Q_OBJECT
public:
    TFrmImportProblems(const QString& fileName, const QList<pn::TCsvProblem>& problems,
                       QWidget* parent = nullptr);

    QLabel* LblSummary;
    QTableView* Problems;
    QPushButton* BtnCopy;
    QPushButton* BtnClose;

    // The table as tab-separated lines, the header line first.
    QString TableText() const;

private:
    QList<pn::TCsvProblem> FProblems;
};
