#pragma once

#include "common/interaction.h"

#include "app/frmmsgwin.h"

#include <QPointer>

class QWidget;

// The desktop program's answers to the core's questions: Qt message boxes, the folder picker,
// the password prompt, the please-wait window and the wait cursor.
class TAppInteraction : public pn::TInteraction {
public:
    pn::TMsgResult MessageBox(const QString& text, const QString& caption, pn::TMsgButtons buttons,
                              pn::TMsgIcon icon) override;
    bool PickFolder(const QString& caption, QString& folder) override;
    std::optional<QString> AskPassword(const pn::TPasswordRequest& request) override;
    void ShowMessageWindow(const QString& title, const QString& text) override;
    void HideMessageWindow() override;
    void SetBusy(bool busy) override;

    // The please-wait window while one is shown (for tests and the main window).
    TFrmMsgWin* MessageWindow() const { return FMsgWin; }

private:
    QPointer<TFrmMsgWin> FMsgWin;
};
