#pragma once

#include "app/frmmsgwin.h"
#include "controls/dialoginteraction.h"

#include <QPointer>

// The desktop program's answers to the core's questions: the dialogs of the controls library
// plus the password prompt and the please-wait window of the shell.
class TAppInteraction : public pn::TDialogInteraction {
public:
    std::optional<QString> AskPassword(const pn::TPasswordRequest& request) override;
    void ShowMessageWindow(const QString& title, const QString& text) override;
    void HideMessageWindow() override;

    // The please-wait window while one is shown.
    TFrmMsgWin* MessageWindow() const { return FMsgWin; }

private:
    QPointer<TFrmMsgWin> FMsgWin;
};
