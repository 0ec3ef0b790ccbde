#pragma once

#include "common/interaction.h"

// The program's user interaction with real windows: message boxes, the folder picker, the wait
// cursor and the desktop's "open". Installed by the application at start-up.
namespace pn {

class TDialogInteraction : public TInteraction {
public:
    TMsgResult MessageBox(const QString& text, const QString& caption, TMsgButtons buttons,
                          TMsgIcon icon) override;
    bool PickFolder(const QString& caption, QString& folder) override;
    // The password prompt belongs to the application's own window; until then none is asked.
    std::optional<QString> AskPassword(const TPasswordRequest& request) override;
    void SetBusy(bool busy) override;
    bool ShellOpen(const QUrl& url) override;

private:
    int FBusyDepth = 0;
};

} // namespace pn
