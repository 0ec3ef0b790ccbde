/*
 * Implements the status dialog of a report run and the windows that TRvSystem reaches through
 * TRvSystemUi. ShowStatus and HideStatus nest, and only the outermost pair creates and deletes the
 * single status dialog; inner calls just change its title. UpdateStatus passes text to the dialog,
 * which runs pending events so that a Cancel press gets handled. StatusCancelled then reports the
 * flag the dialog set.
 */
#include "report/frmreportstatus.h"

#include "report/frmoutputoptions.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pn {

TFrmReportStatus::TFrmReportStatus(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    LblStatus = new QLabel(this);
    LblStatus->setMinimumWidth(260);
    LblStatus->setAlignment(Qt::AlignCenter);
    BtnCancel = new QPushButton(tr("&Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblStatus);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnCancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmReportStatus::reject);
}

void TFrmReportStatus::SetStatus(const QString& text) {
    LblStatus->setText(text);
    // Running pending events here is what lets Cancel clicks and Escape be handled between status
    // updates while the report keeps generating.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// This does not call the base reject, so the dialog stays open; it only sets the flag that
// StatusCancelled reports, and the run itself must stop and call HideStatus.
void TFrmReportStatus::reject() {
    FCancelled = true;
    LblStatus->setText(tr("Cancelling..."));
}

TReportWindows::~TReportWindows() {
    delete FStatus;
}

bool TReportWindows::RunOutputOptions(TRvSystem& system, TOutputOptions& options) {
    TFrmOutputOptions dialog(system, options, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.Options();
    return true;
}

void TReportWindows::ShowStatus(const QString& title) {
    // The first call (depth 0 to 1) creates the dialog; a nested call raises the depth to 2 and
    // only retitles the same window.
    if (FDepth++ > 0) {
        FStatus->setWindowTitle(title);
        return;
    }
    FStatus = new TFrmReportStatus(title, QApplication::activeWindow());
    FStatus->show();
}

void TReportWindows::UpdateStatus(const QString& text) {
    if (FStatus)
        FStatus->SetStatus(text);
}

bool TReportWindows::StatusCancelled() {
    return FStatus && FStatus->Cancelled();
}

void TReportWindows::HideStatus() {
    // Extra calls at depth 0 are ignored, and only the call that brings the depth back to 0
    // deletes the dialog, so a cancel lasts until the outermost run ends.
    if (FDepth == 0 || --FDepth > 0)
        return;
    delete FStatus;
    FStatus = nullptr;
}

} // namespace pn
