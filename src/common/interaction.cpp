/*
 * Keeps the process-wide pointer to the installed TInteraction and routes the free helper
 * functions through it. A console implementation is the default, and SetInteraction(nullptr)
 * restores it. It prints messages to standard error and answers each question with the button that
 * commits to nothing. ShellOpen adds a message to the user when the installed handler opens
 * nothing.
 */
#include "common/interaction.h"

#include "common/apptexts.h"
#include "common/textutils.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace pn {

TInteraction::~TInteraction() = default;
// The base versions do nothing, so an implementation overrides only what it can show. ShellOpen
// answers false, which sends callers on to the not-opened message.
void TInteraction::ShowMessageWindow(const QString&, const QString&) {}
void TInteraction::HideMessageWindow() {}
void TInteraction::SetBusy(bool) {}
bool TInteraction::ShellOpen(const QUrl&) {
    return false;
}

namespace {

class TConsoleInteraction final : public TInteraction {
public:
    TMsgResult MessageBox(const QString& text, const QString&, TMsgButtons buttons,
                          TMsgIcon) override {
        QString shown = text;
        // Message texts use carriage returns as line breaks, as the list bound errors do, so on a
        // terminal they become newlines.
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::fprintf(stderr, "%s\n", shown.toLocal8Bit().constData());
        switch (buttons) {
        case TMsgButtons::Ok:
            return TMsgResult::Ok;
        case TMsgButtons::OkCancel:
            return TMsgResult::Cancel;
        case TMsgButtons::YesNo:
            return TMsgResult::No;
        }
        // Reached only for a value outside the three enumerators.
        return TMsgResult::Cancel;
    }
    bool PickFolder(const QString&, QString&) override { return false; }
    std::optional<QString> AskPassword(const TPasswordRequest&) override { return std::nullopt; }
};

TConsoleInteraction gConsole;
TInteraction* gInteraction = &gConsole;

} // namespace

TInteraction& Interaction() {
    return *gInteraction;
}

void SetInteraction(TInteraction* interaction) {
    gInteraction = interaction ? interaction : &gConsole;
}

TMsgResult ShowMessageBox(const QString& text, const QString& caption, TMsgButtons buttons,
                          TMsgIcon icon) {
    const QString shown = text.contains(QLatin1Char('~')) ? TildesToLineBreaks(text) : text;
    return Interaction().MessageBox(shown, caption, buttons, icon);
}

void Pause(int ms) {
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // User input stays queued until the wait ends, so clicks cannot re-enter the caller in the
    // meantime.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool PickFolder(const QString& caption, QString& folder) {
    return Interaction().PickFolder(caption, folder);
}

bool ShellOpen(const QUrl& url) {
    if (Interaction().ShellOpen(url))
        return true;
    // Without a handler for the type the desktop opens nothing; the user is told rather than
    // left waiting for a window that never comes.
    const QString shown =
        url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
    ShowMessageBox(QStringLiteral("No program is set up to open %1.").arg(shown), kAppTitle,
                   TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

bool OpenDocument(const QString& path) {
    return ShellOpen(QUrl::fromLocalFile(path));
}

} // namespace pn
