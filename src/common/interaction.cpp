#include "common/interaction.h"

#include "common/textutils.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace pn {

TInteraction::~TInteraction() = default;
void TInteraction::ShowMessageWindow(const QString&, const QString&) {}
void TInteraction::HideMessageWindow() {}
void TInteraction::SetBusy(bool) {}

namespace {

class TConsoleInteraction final : public TInteraction {
public:
    TMsgResult MessageBox(const QString& text, const QString&, TMsgButtons buttons,
                          TMsgIcon) override {
        QString shown = text;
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
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool PickFolder(const QString& caption, QString& folder) {
    return Interaction().PickFolder(caption, folder);
}

} // namespace pn
