/*
 * Shows every problem a payee CSV import found, in a read-only table with Line, Column and Problem
 * columns. The dialog keeps its own copy of the problem list. A model reads that copy directly
 * instead of one item per cell, and Copy builds tab-separated text from the same list through
 * TableText. The summary line counts the problems, names the file without its folder, and states
 * that nothing was imported.
 */
#include "app/frmimportproblems.h"

#include "common/apptexts.h"
#include "controls/dialogparts.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace pn;

namespace {

// A read-only table over the problem list; a model rather than one item per cell keeps tens of
// thousands of problems quick to show.
class TProblemModel final : public QAbstractTableModel {
public:
    // Keeps a reference to the list, not a copy, so the list must outlive the model. The dialog
    // passes its own member.
    TProblemModel(const QList<TCsvProblem>& problems, QObject* parent)
        : QAbstractTableModel(parent), FProblems(problems) {}

    int rowCount(const QModelIndex& parent) const override {
        // A flat table: only the invisible root has rows, and a child index has none.
        return parent.isValid() ? 0 : int(FProblems.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override {
        // Indexes past the list give an empty value instead of reading out of range.
        if (!index.isValid() || index.row() >= FProblems.size())
            return {};
        const TCsvProblem& p = FProblems[index.row()];
        // The tooltip repeats the cell text, so a message cut off by the no-wrap column can be
        // read by hovering.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            switch (index.column()) {
            case 0:
                return p.Line;
            case 1:
                return p.Column;
            default:
                return p.Message;
            }
        }
        // Only the line number is right-aligned, as a number column.
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Vertical header titles and other roles fall back to the base class.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        // Same order and names as the header line of TableText.
        static const char* const titles[] = {"Line", "Column", "Problem"};
        return QLatin1String(titles[section]);
    }

private:
    const QList<TCsvProblem>& FProblems;
};

} // namespace

TFrmImportProblems::TFrmImportProblems(const QString& fileName, const QList<TCsvProblem>& problems,
                                       QWidget* parent)
    : QDialog(parent), FProblems(problems) {
    setObjectName(QStringLiteral("FrmImportProblems"));
    setWindowTitle(kAppTitle + QStringLiteral(" - Import Payees"));
    setProperty("helpContext", 105);
    // The first arg fills %1 with the file name and the second fills %2 with the count. For
    // example, 3 problems in a folder's payees.csv read "3 problems were found in payees.csv. No
    // payees were added." followed by a second line.
    LblSummary =
        new QLabel((problems.size() == 1 ? QStringLiteral("1 problem was found in %1.")
                                         : QStringLiteral("%2 problems were found in %1."))
                       .arg(QFileInfo(fileName).fileName())
                       .arg(problems.size()) +
                   QStringLiteral(" No payees were added.\nCorrect the file and import it again."));
    LblSummary->setObjectName(QStringLiteral("LblSummary"));
    // A file name containing "<" or "&" shows as it is.
    LblSummary->setTextFormat(Qt::PlainText);

    Problems = new QTableView;
    Problems->setObjectName(QStringLiteral("Problems"));
    // The model is parented to the view, so it is deleted with the view. It reads the dialog's
    // copy, not the caller's argument.
    Problems->setModel(new TProblemModel(FProblems, Problems));
    Problems->setSelectionBehavior(QAbstractItemView::SelectRows);
    Problems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Problems->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, since the vertical header that would size rows
    // is hidden.
    Problems->verticalHeader()->setDefaultSectionSize(Problems->fontMetrics().height() + 6);
    // Line and Column get fixed widths and the message column takes the rest.
    Problems->horizontalHeader()->setStretchLastSection(true);
    Problems->setColumnWidth(0, 60);
    Problems->setColumnWidth(1, 140);
    Problems->setWordWrap(false);

    BtnCopy = MakeButton("BtnCopy", QStringLiteral("&Copy"), false);
    BtnClose = MakeButton("BtnClose", QStringLiteral("C&lose"));
    BtnClose->setDefault(true);
    connect(BtnCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(TableText()); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblSummary);
    layout->addWidget(Problems, 1);
    layout->addLayout(ButtonRow({BtnCopy, BtnClose}));
    resize(720, 420);
}

// Line is a number and converted here; Column and Message are already text. A list of two problems
// gives three lines.
QString TFrmImportProblems::TableText() const {
    QString text = QStringLiteral("Line\tColumn\tProblem\n");
    for (const TCsvProblem& p : FProblems)
        text += QString::number(p.Line) + QLatin1Char('\t') + p.Column + QLatin1Char('\t') +
                p.Message + QLatin1Char('\n');
    return text;
}
