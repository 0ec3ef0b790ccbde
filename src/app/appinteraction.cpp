/*
 * Answers the core's password and please-wait requests with shell dialogs parented to the active
 * window. One please-wait window is created on first show and reused while it stays open; closing
 * it deletes it, and the QPointer then reads null.
 */
#include "app/appinteraction.h"

#include "app/frmmsgwin.h"
#include "app/passworddlg.h"
#include "common/apptexts.h"

#include <QApplication>

using namespace pn;

std::optional<QString> TAppInteraction::AskPassword(const TPasswordRequest& request) {
    TPasswordDlg dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Password();
}

void TAppInteraction::ShowMessageWindow(const QString& title, const QString& text) {
    if (!FMsgWin) {
        FMsgWin = new TFrmMsgWin(QApplication::activeWindow());
        FMsgWin->setAttribute(Qt::WA_DeleteOnClose);
    }
    FMsgWin->SetMessage(title, text);
    FMsgWin->show();
    FMsgWin->repaint();
    // Lets pending painting run while holding back user input, so the text appears before the
    // caller's work goes on.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TAppInteraction::HideMessageWindow() {
    if (FMsgWin)
        FMsgWin->close();
    FMsgWin = nullptr;
}
