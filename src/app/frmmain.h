#pragma once

#include "common/exceptions.h"
#include "storage/records.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class TFrmDataModule;
class THelpSystem;
namespace pn {
class TSettingsStore;
}

// The screens the main window opens. Until a screen exists its command opens nothing.
enum class TScreen { Payer, Payee, Form1096, Form, PrintSetup, PrintLabels };

// The main window: menus, tool bar, the panel shown while no payer file is open, the caption,
// and the payer-file commands (open, new, save as, recent files, backup, restore, transfer,
// password). Every command runs guarded: what it raises is shown by the error display.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    TFrmMain(TFrmDataModule& dm, pn::TSettingsStore& settings, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The start-up sequence once the window is shown: folders, splash, recent files and the file
    // named on the command line.
    void FormShow(const QStringList& arguments);
    void EnableMenuItems(bool enabled);
    void UpdateFormCaption();
    void RebuildRecentFilesMenu();

    void MnuOpenClick();
    void MnuNewClick();
    void MnuSaveAsClick();
    void OpenMRUFileClick(int index);
    void MnuPayerClick();
    void MnuPayeeClick();
    void MnuFormClick(TFormType type);
    void Mnu1096Click();
    void MnuBackupClick();
    void MnuRestoreClick();
    void MnuTransferClick();
    void MnuPasswordClick();
    void MnuExitClick();
    void MnuIRSInstructionsClick(const QAction* item);
    void MnuWebUpdateClick();
    void MnuAboutClick();
    THelpSystem* Help() const { return FHelp; }

    QAction* Action(const QString& name) const;
    QToolButton* Button(const QString& name) const;
    QFrame* MessagePanel() const { return FMessagePanel; }

    // Replaceable for tests and for the screens of later modules.
    std::function<QString()> OpenFileDialog;
    std::function<QString()> SaveFileDialog;
    std::function<void(TScreen)> ShowScreen;
    std::function<bool()> IsInternetConnected;
    int SplashMs = 2000;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateMessagePanel();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& caption,
                        const QKeySequence& shortcut, int helpContext,
                        std::function<void()> command);
    void OpenPair(const QString& payeeFileName);
    void ReopenWithoutPrompt();
    // Shows the please-wait window and the wait cursor, saves and closes the open pair and runs
    // the copies; a copy error is handed back for the caller to raise after its reopen.
    std::optional<ECopyFileException> CopyClosedPair(const QString& message,
                                                     const std::function<void()>& copies);
    bool ShowBackupDialog(bool backup, QString& folder);
    void ReturnToProgramFolder();

    TFrmDataModule& FDm;
    pn::TSettingsStore& FSettings;
    QFrame* FMessagePanel = nullptr;
    QMenu* FMnuForms = nullptr;
    QList<QAction*> FMRU;
    QAction* FMRULine = nullptr;
    QStringList FEnabledWithFile;
    THelpSystem* FHelp = nullptr;
};
