#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The narrow interface through which core code talks to the user. The application installs an
// implementation with dialogs; tests install a scripted responder; without either, messages go to
// standard error and every question gets its safe default answer (Cancel, No, no folder, no
// password).
namespace pn {

enum class TMsgButtons { Ok, OkCancel, YesNo };
enum class TMsgIcon { None, Error, Warning, Information, Question };
enum class TMsgResult { Ok, Cancel, Yes, No };
enum class TCharCase { Normal, Upper, Lower };

struct TPasswordRequest {
    QString Caption;
    QString Prompt; // empty: the prompt window keeps its own label text
    TCharCase PasswordCase = TCharCase::Normal;
};

class TInteraction {
public:
    virtual ~TInteraction();
    // Default buttons: Cancel for OK/Cancel, No for Yes/No.
    virtual TMsgResult MessageBox(const QString& text, const QString& caption, TMsgButtons buttons,
                                  TMsgIcon icon) = 0;
    virtual bool PickFolder(const QString& caption, QString& folder) = 0;
    // The typed text, or nothing when the prompt was cancelled.
    virtual std::optional<QString> AskPassword(const TPasswordRequest& request) = 0;
    virtual void ShowMessageWindow(const QString& title, const QString& text);
    virtual void HideMessageWindow();
    // Wait cursor on (true) and off; calls nest.
    virtual void SetBusy(bool busy);
    // The desktop's "open" of a document, program or web address with its default handler.
    // False when nothing could open it. The console fallback opens nothing.
    virtual bool ShellOpen(const QUrl& url);
};

// The installed interaction (never null). Installing nullptr restores the console fallback.
TInteraction& Interaction();
void SetInteraction(TInteraction* interaction);

// Shows a message box; "~" in the text becomes a line break.
TMsgResult ShowMessageBox(const QString& text, const QString& caption,
                          TMsgButtons buttons = TMsgButtons::Ok, TMsgIcon icon = TMsgIcon::None);
bool PickFolder(const QString& caption, QString& folder);
// Opens a document, program or web address with the desktop's default handler. When nothing
// could open it the user is told so (error icon) and the answer is false.
bool ShellOpen(const QUrl& url);
// ShellOpen of a local file (the user's PDF viewer for an instruction document, an installer).
bool OpenDocument(const QString& path);

// Waits `ms` milliseconds while windows keep painting (user input waits until after).
void Pause(int ms);

// Wait cursor for the lifetime of the object, restored also when an exception unwinds.
class TBusyCursor {
public:
    TBusyCursor() { Interaction().SetBusy(true); }
    ~TBusyCursor() { Interaction().SetBusy(false); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace pn
