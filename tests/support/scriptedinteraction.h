#pragma once

#include "common/interaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A scripted user for core tests: records every message shown and answers questions from queues.
// Installs itself on construction and restores the console fallback on destruction.
class TScriptedInteraction : public pn::TInteraction {
public:
    struct TMessage {
        QString Text;
        QString Caption;
        pn::TMsgButtons Buttons;
        pn::TMsgIcon Icon;
    };

    TScriptedInteraction() { pn::SetInteraction(this); }
    ~TScriptedInteraction() override { pn::SetInteraction(nullptr); }

    pn::TMsgResult MessageBox(const QString& text, const QString& caption, pn::TMsgButtons buttons,
                              pn::TMsgIcon icon) override {
        Messages.append({text, caption, buttons, icon});
        if (!Answers.isEmpty())
            return Answers.takeFirst();
        if (buttons == pn::TMsgButtons::OkCancel)
            return pn::TMsgResult::Cancel;
        if (buttons == pn::TMsgButtons::YesNo)
            return pn::TMsgResult::No;
        return pn::TMsgResult::Ok;
    }
    bool PickFolder(const QString&, QString& folder) override {
        if (Folders.isEmpty())
            return false;
        folder = Folders.takeFirst();
        return true;
    }
    std::optional<QString> AskPassword(const pn::TPasswordRequest& request) override {
        PasswordRequests.append(request);
        if (Passwords.isEmpty())
            return std::nullopt;
        return Passwords.takeFirst();
    }
    void ShowMessageWindow(const QString&, const QString& text) override {
        MessageWindowTexts << text;
        ++MessageWindowDepth;
    }
    void HideMessageWindow() override { --MessageWindowDepth; }
    void SetBusy(bool busy) override { BusyDepth += busy ? 1 : -1; }
    // Records what the program asked the desktop to open; nothing is really opened.
    bool ShellOpen(const QUrl& url) override {
        Opened << url;
        return ShellOpenSucceeds;
    }

    QStringList MessageTexts() const {
        QStringList texts;
        for (const TMessage& m : Messages)
            texts << m.Text;
        return texts;
    }

    QList<TMessage> Messages;
    QList<pn::TMsgResult> Answers;           // answers to the next questions, in order
    QList<std::optional<QString>> Passwords; // typed passwords; nullopt = cancelled
    QList<pn::TPasswordRequest> PasswordRequests;
    QStringList Folders;
    QStringList MessageWindowTexts;
    int MessageWindowDepth = 0;
    int BusyDepth = 0;
    QList<QUrl> Opened;
    bool ShellOpenSucceeds = true;
};
