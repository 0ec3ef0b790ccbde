/*
 * Holds the main window, whose menus, tool bar and message panel run every command against the
 * payer/payee pair held in the data module FDm. Every command goes through AddCommand, which runs
 * it in RunGuarded and, after a failure, resyncs the title and the enabled commands with
 * FDm.PayerFileOpen. Opening goes through OpenPair. Save As, Backup and Restore use CopyClosedPair
 * to close (and so save) the pair, copy the files and capture a copy error, then reopen with
 * ReopenWithoutPrompt before raising that error. Screens are created per command and shown
 * modally. FormShow does the start-up work, and closeEvent saves the pair and the recent-file
 * list.
 */
#include "app/frmmain.h"

#include "app/aboutbox.h"
#include "app/dialogs.h"
#include "app/frmupdate.h"
#include "app/helpsystem.h"
#include "app/icons.h"
#include "app/passworddlg.h"
#include "app/payeecsvcommands.h"
#include "app/webupdate.h"
#include "common/apptexts.h"
#include "common/errordisplay.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/instructions.h"
#include "common/interaction.h"
#include "common/settingsstore.h"
#include "common/textutils.h"
#include "printing/frmprintersetup.h"
#include "printing/labels/payeelabels.h"
#include "report/frmreportpreview.h"
#include "screens/formscreens.h"
#include "screens/frm1096.h"
#include "screens/frmpayee.h"
#include "screens/frmpayer.h"
#include "screens/screenutils.h"
#include "storage/datamodule.h"
#include "transfer/frmtransfer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace pn;

TFrmMain::TFrmMain(TFrmDataModule& dm, TSettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), FDm(dm), FSettings(settings) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowIcon(ProgramIcon());
    setProperty("helpContext", 1);
    FHelp = new THelpSystem(this);
    // Kept as a replaceable check that Web Update passes on to RunWebUpdate.
    IsInternetConnected = &TWebUpdate::PlatformReportsConnection;
    CreateMenus();
    // Must follow CreateMenus, since each tool button looks up its menu action by object name.
    CreateToolBar();
    CreateMessagePanel();
    // Single border: the client area under the menu bar, tool bar included, is 624 x 426 and
    // cannot be resized or maximised; the title bar offers minimise and the system menu only.
    setFixedSize(624, menuBar()->sizeHint().height() + 426);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    CentreOnScreen(this);
    setWindowTitle(QStringLiteral("Pelliton 1099 Version ") + kVersionText);
    // Cleared again in the destructor, so a later change to the list never calls into a destroyed
    // window.
    FDm.OnRecentFilesChanged = [this] { RebuildRecentFilesMenu(); };

    // The file pickers are kept as replaceable members; the commands call these rather than
    // QFileDialog.
    OpenFileDialog = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), DataFolder(),
                                            QStringLiteral("Payer files (*.PE21 *.pe21)"));
    };
    SaveFileDialog = [this] {
        QFileDialog dialog(this, QStringLiteral("Save As"), DataFolder(),
                           QStringLiteral("Payer files (*.PE21)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("PE21"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the command asks itself
        // An empty string means the dialog was cancelled, which MnuSaveAsClick treats as nothing
        // to do.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

TFrmMain::~TFrmMain() {
    FDm.OnRecentFilesChanged = nullptr;
}

QAction* TFrmMain::AddCommand(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& shortcut, int helpContext,
                              std::function<void()> command) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // A help context of 0 sets no property.
    if (helpContext)
        action->setProperty("helpContext", helpContext);
    // A command that failed half-way (a pair that could not be saved is closed all the same)
    // leaves the caption and the commands showing what is open now.
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        if (!RunGuarded(command)) {
            UpdateFormCaption();
            EnableMenuItems(FDm.PayerFileOpen);
        }
    });
    return action;
}

void TFrmMain::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MnuFile"));
    AddCommand(file, "MnuOpen", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), 5,
               [this] { MnuOpenClick(); });
    AddCommand(file, "MnuNew", QStringLiteral("&New..."), QKeySequence(Qt::CTRL | Qt::Key_N), 6,
               [this] { MnuNewClick(); });
    AddCommand(file, "MnuSaveAs", QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_A),
               7, [this] { MnuSaveAsClick(); });
    AddCommand(file, "MnuBackup", QStringLiteral("&Backup..."), QKeySequence(Qt::CTRL | Qt::Key_B),
               8, [this] { MnuBackupClick(); });
    AddCommand(file, "MnuRestore", QStringLiteral("&Restore..."),
               QKeySequence(Qt::CTRL | Qt::Key_R), 9, [this] { MnuRestoreClick(); });
    file->addSeparator();
    AddCommand(file, "MnuPayer", QStringLiteral("&Payer"), QKeySequence(Qt::CTRL | Qt::Key_P), 10,
               [this] { MnuPayerClick(); });
    AddCommand(file, "MnuPayee", QStringLiteral("Paye&e"), QKeySequence(Qt::CTRL | Qt::Key_E), 11,
               [this] { MnuPayeeClick(); });
    file->addSeparator();
    AddCommand(file, "MnuPrintSetup", QStringLiteral("Print &Setup"), {}, 19,
               [this] { ShowScreen(TScreen::PrintSetup); });
    AddCommand(file, "MnuPrintLabels", QStringLiteral("Print &Labels"), {}, 24,
               [this] { ShowScreen(TScreen::PrintLabels); });
    file->addSeparator();
    // One hidden slot per possible recent file, each bound to its index. RebuildRecentFilesMenu
    // later fills the text and shows the slots in use.
    for (int k = 0; k < TRecentFiles::kCount; ++k) {
        QAction* item = AddCommand(file, "", QString(), {}, 0, [this, k] { OpenMRUFileClick(k); });
        item->setObjectName(QStringLiteral("MnuMRU%1").arg(k));
        item->setData(k);
        item->setVisible(false);
        FMRU << item;
    }
    // The separator after the list is shown only when slot 0 is.
    FMRULine = file->addSeparator();
    FMRULine->setObjectName(QStringLiteral("MnuMRULine"));
    FMRULine->setVisible(false);
    AddCommand(file, "MnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X), 0,
               [this] { MnuExitClick(); });

    FMnuForms = menuBar()->addMenu(QStringLiteral("F&orms"));
    FMnuForms->setObjectName(QStringLiteral("MnuForms"));
    AddCommand(FMnuForms, "Mnu1096", QStringLiteral("109&6"), {}, 12, [this] { Mnu1096Click(); });
    const struct {
        const char* Name;
        const char* Caption;
        int Help;
        TFormType Type;
    } forms[] = {
        {"Mnu1098", "109&8", 13, ft1098},           {"Mnu1099DIV", "1099-&DIV", 14, ft1099DIV},
        {"Mnu1099INT", "1099-&INT", 15, ft1099INT}, {"Mnu1099MISC", "1099-&MISC", 16, ft1099MISC},
        {"Mnu1099NEC", "1099-&NEC", 26, ft1099NEC}, {"Mnu1099R", "1099-&R", 17, ft1099R},
        {"Mnu1099S", "1099-&S", 18, ft1099S}};
    // The same table supplies the object names the tool buttons and FEnabledWithFile refer to.
    for (const auto& form : forms)
        AddCommand(FMnuForms, form.Name, QLatin1String(form.Caption), {}, form.Help,
                   [this, type = form.Type] { MnuFormClick(type); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("MnuTools"));
    AddCommand(tools, "MnuTransfer", QStringLiteral("&Transfer"), {}, 20,
               [this] { MnuTransferClick(); });
    tools->addSeparator();
    AddCommand(tools, "MnuImportPayees", QStringLiteral("&Import Payees..."), {}, 105,
               [this] { MnuImportPayeesClick(FDm, this); });
    AddCommand(tools, "MnuExportPayees", QStringLiteral("&Export Payees..."), {}, 105,
               [this] { MnuExportPayeesClick(FDm, this); });
    tools->addSeparator();
    AddCommand(tools, "MnuPassword", QStringLiteral("&Password..."), {}, 22,
               [this] { MnuPasswordClick(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MnuHelp"));
    AddCommand(help, "MnuContents", QStringLiteral("&Contents"), {}, 0,
               [this] { FHelp->ShowTopic(1); });
    AddCommand(help, "MnuTechnicalSupport", QStringLiteral("&Technical Support"), {}, 0,
               [this] { FHelp->ShowTopic(2); });
    AddCommand(help, "MnuLicenseAgreement", QStringLiteral("&License Agreement"), {}, 0,
               [this] { FHelp->ShowTopic(3); });
    QMenu* instructions = help->addMenu(QStringLiteral("&IRS Instructions"));
    instructions->setObjectName(QStringLiteral("MnuIRSInstructions"));
    // F1 on these items and on Web Update explains both (a topic of its own, 104).
    for (const TInstructionDoc& doc : InstructionDocs())
        AddCommand(
            instructions, doc.Item, QLatin1String(doc.Caption), {}, 104,
            [this, name = QLatin1String(doc.Item)] { MnuIRSInstructionsClick(Action(name)); });
    help->addSeparator();
    AddCommand(help, "MnuWebUpdate", QStringLiteral("&Web Update"), {}, 104,
               [this] { MnuWebUpdateClick(); });
    help->addSeparator();
    AddCommand(help, "MnuAbout", QStringLiteral("&About..."), {}, 0, [this] { MnuAboutClick(); });

    // Each screen is created when its command runs, shown modally and released when it closes.
    ShowScreen = [this](TScreen screen) {
        // Each screen runs in its own RunGuarded, so a failure inside a screen is handled there
        // and not by the calling command's wrapper.
        switch (screen) {
        case TScreen::Payer:
            RunGuarded([this] {
                TFrmPayer dialog(FDm, this);
                dialog.exec();
            });
            break;
        case TScreen::Payee:
            RunGuarded([this] {
                TFrmPayee dialog(FDm, this);
                dialog.exec();
            });
            break;
        case TScreen::Form:
            RunGuarded([this] {
                // Uses the form type that MnuFormClick stored just before.
                const auto screen = CreateFormScreen(FDm.CurrentFormType, FDm, this);
                screen->exec();
            });
            break;
        case TScreen::Form1096:
            RunGuarded([this] {
                TFrm1096 screen(FDm, this);
                screen.exec();
            });
            break;
        case TScreen::PrintSetup:
            RunGuarded([this] {
                pn::TFrmPrinterSetup setup(FSettings, this);
                setup.HelpRequested = &ShowHelpTopic;
                setup.exec();
            });
            break;
        case TScreen::PrintLabels:
            RunGuarded([this] { MnuPrintLabelsClick(); });
            break;
        default:
            break;
        }
    };
    // Names of the actions and tool buttons usable only while a payer file is open. Open, New,
    // Transfer, Exit and the Help items are absent, so they stay enabled.
    FEnabledWithFile = {"MnuSaveAs",     "MnuBackup",      "MnuRestore",  "MnuPayer",   "MnuPayee",
                        "MnuPrintSetup", "MnuPrintLabels", "MnuPassword", "BtnPayer",   "BtnPayee",
                        "BtnBackup",     "BtnRestore",     "BtnSaveAs",   "Btn1096",    "Btn1098",
                        "Btn1099DIV",    "Btn1099INT",     "Btn1099MISC", "Btn1099NEC", "Btn1099R",
                        "Btn1099S"};
    FEnabledWithFile << QStringLiteral("MnuImportPayees") << QStringLiteral("MnuExportPayees");
}

void TFrmMain::CreateToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFixedHeight(37);
    bar->setIconSize(QSize(24, 24));
    const struct {
        const char* Name;
        const char* Hint;
        const char* Command;
        TIconKind Kind;
        const char* Caption;
    } buttons[] = {{"BtnOpen", "Open Payer File", "MnuOpen", TIconKind::Open, ""},
                   {"BtnNew", "New Payer File", "MnuNew", TIconKind::New, ""},
                   {"BtnPayer", "Edit Payer Data", "MnuPayer", TIconKind::Payer, ""},
                   {"BtnPayee", "Edit Payee Data", "MnuPayee", TIconKind::Payee, ""},
                   {"BtnBackup", "Backup Payer File", "MnuBackup", TIconKind::Backup, ""},
                   {"BtnRestore", "Restore Payer File", "MnuRestore", TIconKind::Restore, ""},
                   {"BtnSaveAs", "Save Payer File As", "MnuSaveAs", TIconKind::SaveAs, ""},
                   {"Btn1096", "Edit Form 1096", "Mnu1096", TIconKind::Form, "1096"},
                   {"Btn1098", "Edit Form 1098", "Mnu1098", TIconKind::Form, "1098"},
                   {"Btn1099DIV", "Edit Form 1099-DIV", "Mnu1099DIV", TIconKind::Form, "DIV"},
                   {"Btn1099INT", "Edit Form 1099-INT", "Mnu1099INT", TIconKind::Form, "INT"},
                   {"Btn1099MISC", "Edit Form 1099-MISC", "Mnu1099MISC", TIconKind::Form, "MISC"},
                   {"Btn1099NEC", "Edit Form 1099-NEC", "Mnu1099NEC", TIconKind::Form, "NEC"},
                   {"Btn1099R", "Edit Form 1099-R", "Mnu1099R", TIconKind::Form, "R"},
                   {"Btn1099S", "Edit Form 1099-S", "Mnu1099S", TIconKind::Form, "S"},
                   {"BtnHelp", "Help", "MnuContents", TIconKind::Help, ""}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(b.Name));
        button->setAutoRaise(true);
        button->setFixedSize(30, 30);
        button->setIcon(MakeToolIcon(b.Kind, QLatin1String(b.Caption)));
        button->setToolTip(QLatin1String(b.Hint));
        // Clicking a button triggers the menu action of the same command, so both paths run the
        // same guarded command.
        QAction* command = Action(QLatin1String(b.Command));
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        bar->addWidget(button);
    }
}

void TFrmMain::CreateMessagePanel() {
    auto* central = new QWidget;
    auto* centre = new QVBoxLayout(central);
    FMessagePanel = new QFrame;
    FMessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    // The panel is shown only while no file is open; EnableMenuItems switches it.
    FMessagePanel->setFixedSize(320, 117);
    FMessagePanel->setAutoFillBackground(true);
    QPalette palette = FMessagePanel->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    FMessagePanel->setPalette(palette);
    auto* heading = new QLabel(QStringLiteral("There is no Payer file open"));
    heading->setObjectName(QStringLiteral("LblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    auto* lines = new QLabel(
        QStringLiteral("\u2022 To create a new payer, select New from the File menu.\n"
                       "\u2022 To open an existing payer, select Open from the File menu."));
    lines->setWordWrap(true);
    auto* panel = new QVBoxLayout(FMessagePanel);
    panel->addWidget(heading);
    panel->addWidget(lines);
    centre->addWidget(FMessagePanel, 0, Qt::AlignCenter);
    setCentralWidget(central);
}

// Looks up by object name among all descendants and returns the first match, or null.
QAction* TFrmMain::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

QToolButton* TFrmMain::Button(const QString& name) const {
    return findChild<QToolButton*>(name);
}

// Each name is tried as an action first and then as a tool button. The whole Forms menu and its
// items follow the same switch, and the message panel shows exactly when the commands are
// disabled.
void TFrmMain::EnableMenuItems(bool enabled) {
    for (const QString& name : FEnabledWithFile) {
        if (QAction* action = Action(name))
            action->setEnabled(enabled);
        else if (QToolButton* button = Button(name))
            button->setEnabled(enabled);
    }
    FMnuForms->setEnabled(enabled);
    for (QAction* action : FMnuForms->actions())
        action->setEnabled(enabled);
    FMessagePanel->setVisible(!enabled);
}

void TFrmMain::UpdateFormCaption() {
    // Window titles show "&" as it is; only menu texts take it as an accelerator mark.
    if (FDm.PayerFileOpen)
        setWindowTitle(QStringLiteral("Pelliton 1099 Version %1 - %2")
                           .arg(kVersionText, FDm.CurPayer.text(PayerField::PayerName)));
    else
        setWindowTitle(QStringLiteral("Pelliton 1099 Version ") + kVersionText);
}

void TFrmMain::RebuildRecentFilesMenu() {
    const QStringList& files = FDm.RecentFiles.Files();
    for (int k = 0; k < FMRU.size(); ++k) {
        const QString entry = files.value(k);
        // Doubled ampersands keep a path such as "C:\A&B.PE21" from gaining an accelerator. Slot 0
        // then reads "&0 C:\A&&B.PE21" and shows "0 C:\A&B.PE21". value(k) gives an empty entry
        // past the end, which hides the slot.
        FMRU[k]->setText(QStringLiteral("&%1 ").arg(k) + DoubleAmpersands(entry));
        FMRU[k]->setVisible(!entry.isEmpty());
    }
    // Slot 0 is filled whenever any recent file exists.
    FMRULine->setVisible(FMRU[0]->isVisible());
}

void TFrmMain::FormShow(const QStringList& arguments) {
    // Missing folders are made silently; later file operations report their own failures.
    QDir().mkpath(DataFolder());
    // Relative paths resolve against the program folder from here on.
    QDir::setCurrent(ProgramFolder());
    if (SplashMs > 0) {
        TFrmWelcome splash(this);
        splash.show();
        // Paints the splash at once, before the pause.
        splash.repaint();
        Pause(SplashMs);
    }
    try {
        // Failing to remove update leftovers does not stop start-up.
        RemoveUpdateLeftovers(WorkFolder());
    } catch (const EFileError&) {
    }
    setWindowTitle(QStringLiteral("Pelliton 1099 Version ") + kVersionText);
    EnableMenuItems(false);
    // Loads the stored recent files before the menu is built from them.
    FDm.RecentFiles.Assign(FSettings.ReadRecentFiles());
    RebuildRecentFilesMenu();

    if (!arguments.isEmpty()) {
        QString name;
        // Arguments are rejoined with single spaces, so a path split at its blanks becomes whole
        // again. For example {"C:\My","Files\A.PE21"} becomes "C:\My Files\A.PE21".
        for (const QString& argument : arguments)
            name += argument + QLatin1Char(' ');
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        FDm.PayeeFileName = name;
        // Opened only when the rejoined name ends with the payee extension as given and names a
        // regular file.
        if (name.endsWith(kPayeeExtension) && QFileInfo(name).isFile()) {
            RunGuarded([&] { OpenPair(name); });
        }
    }
}

// Whether the open succeeds or throws, the title and the enabled commands follow
// FDm.PayerFileOpen. An exception is rethrown to the caller's guard.
void TFrmMain::OpenPair(const QString& payeeFileName) {
    FDm.PayeeFileName = payeeFileName;
    FDm.RSPayee.SetFileName(payeeFileName);
    try {
        FDm.RSPayee.OpenRecSet();
    } catch (...) {
        UpdateFormCaption();
        EnableMenuItems(FDm.PayerFileOpen);
        throw;
    }
    UpdateFormCaption();
    EnableMenuItems(FDm.PayerFileOpen);
}

// Reopens the pair just copied without asking for its password again. The flag is cleared on both
// paths, so later opens prompt as usual.
void TFrmMain::ReopenWithoutPrompt() {
    FDm.SkipPasswordPrompt = true;
    try {
        FDm.RSPayee.OpenRecSet();
    } catch (...) {
        FDm.SkipPasswordPrompt = false;
        UpdateFormCaption();
        EnableMenuItems(FDm.PayerFileOpen);
        throw;
    }
    FDm.SkipPasswordPrompt = false;
    UpdateFormCaption();
    EnableMenuItems(FDm.PayerFileOpen);
}

void TFrmMain::ReturnToProgramFolder() {
    // Compared without case, and changed only when it differs.
    if (QDir::currentPath().compare(QDir(ProgramFolder()).absolutePath(), Qt::CaseInsensitive) != 0)
        QDir::setCurrent(ProgramFolder());
}

void TFrmMain::MnuOpenClick() {
    const QString chosen = OpenFileDialog();
    if (!chosen.isEmpty()) {
        // Compared in upper case, so the case of the chosen extension does not matter.
        if (!chosen.toUpper().endsWith(kPayeeExtension)) {
            ShowMessageBox(QStringLiteral("The selected file is not valid"), kAppTitle,
                           TMsgButtons::Ok, TMsgIcon::Error);
        } else {
            // Closing the current pair saves it before the other pair is opened.
            FDm.RSPayee.CloseRecSet();
            OpenPair(QFileInfo(chosen).absoluteFilePath());
            // The payer screen is shown once on the first open after the flag is set, then the
            // flag is cleared.
            if (FDm.PayerFileOpen && FDm.CurPayer.flag(PayerField::ShowPayerOnOpen)) {
                MnuPayerClick();
                FDm.CurPayer.setFlag(PayerField::ShowPayerOnOpen, false);
            }
        }
    }
    ReturnToProgramFolder();
}

void TFrmMain::MnuNewClick() {
    TFrmNewFileDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Trailing blanks are no part of a file name (Windows drops them; here they would stay).
    QString name = dialog.FileName();
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    const QString payeeFile = DataFolder() + name + kPayeeExtension;
    // An existing pair is never overwritten by New.
    if (QFileInfo::exists(payeeFile)) {
        ShowMessageBox(QStringLiteral("File already exists!"), kAppTitle, TMsgButtons::Ok,
                       TMsgIcon::Error);
        return;
    }
    QDir().mkpath(DataFolder());
    FDm.RSPayee.CloseRecSet();
    FDm.PayeeFileName = payeeFile;
    FDm.RSPayee.SetFileName(payeeFile);
    // Opening a name that does not exist yet is how the new pair comes into being here.
    FDm.RSPayee.OpenRecSet();
    // A new pair takes the file name as its payer name; then the payer and payee screens follow in
    // turn.
    if (FDm.PayerFileOpen) {
        FDm.CurPayer.setText(PayerField::PayerName, name);
        MnuPayerClick();
        MnuPayeeClick();
    }
    UpdateFormCaption();
    EnableMenuItems(FDm.PayerFileOpen);
}

void TFrmMain::MnuSaveAsClick() {
    const QString chosen = SaveFileDialog();
    if (chosen.isEmpty()) {
        ReturnToProgramFolder();
        return;
    }
    const QFileInfo info(chosen);
    QString base = info.fileName();
    // The base name is cut at its first dot. "Acme.2021.PE21" gives "Acme", so the target becomes
    // Acme with the payee extension in the chosen folder, and the payer file takes the payer
    // extension.
    if (base.contains(QLatin1Char('.')))
        base = base.left(base.indexOf(QLatin1Char('.')));
    const QString target = WithTrailingBackslash(info.absolutePath()) + base + kPayeeExtension;
    // The question is asked only when the target exists; anything but Ok cancels.
    if (QFileInfo::exists(target) &&
        ShowMessageBox(QStringLiteral("This file already exists. Do you want to replace it?"),
                       kAppTitle, TMsgButtons::OkCancel, TMsgIcon::Question) != TMsgResult::Ok) {
        ReturnToProgramFolder();
        return;
    }
    const auto copyError = CopyClosedPair(
        QStringLiteral("Saving ") + FDm.PayeeFileName + QStringLiteral(" as ") + target, [&] {
            CopyPairOrRaise(FDm.PayeeFileName, FDm.PayerFileName, target,
                            ChangeFileExt(target, kPayerExtension));
        });
    if (!copyError) {
        ShowMessageBox(QStringLiteral("Files have been successfully saved"), kAppTitle,
                       TMsgButtons::Ok, TMsgIcon::Information);
        // Only a successful copy switches the open pair to the new name. After a failure, the old
        // pair is reopened.
        FDm.PayeeFileName = target;
        FDm.RSPayee.SetFileName(target);
    }
    // The reopen happens before a copy error is raised, so a pair stays open either way.
    ReopenWithoutPrompt();
    ReturnToProgramFolder();
    if (copyError)
        throw *copyError;
}

void TFrmMain::OpenMRUFileClick(int index) {
    const QString entry = FDm.RecentFiles.Files().value(index);
    if (!QFileInfo::exists(entry)) {
        ShowMessageBox(QStringLiteral("File not found"), kAppTitle, TMsgButtons::Ok,
                       TMsgIcon::Error);
        return;
    }
    // Blank entries are skipped.
    if (IsBlankText(entry))
        return;
    FDm.RSPayee.CloseRecSet();
    OpenPair(entry);
}

void TFrmMain::MnuPayerClick() {
    ShowScreen(TScreen::Payer);
    // The payer screen can rename the payer, which the title shows.
    UpdateFormCaption();
}

void TFrmMain::MnuPayeeClick() {
    ShowScreen(TScreen::Payee);
}

void TFrmMain::MnuFormClick(TFormType type) {
    // Stored for ShowScreen's Form case, which reads it.
    FDm.CurrentFormType = type;
    ShowScreen(TScreen::Form);
}

void TFrmMain::Mnu1096Click() {
    ShowScreen(TScreen::Form1096);
}

std::optional<ECopyFileException> TFrmMain::CopyClosedPair(const QString& message,
                                                           const std::function<void()>& copies) {
    // The message window stays up for the whole copy and is hidden on every path out.
    Interaction().ShowMessageWindow(kAppTitle, message);
    std::optional<ECopyFileException> copyError;
    try {
        TBusyCursor busy;
        // CloseRecSet saves the pair, so the copy includes the latest changes.
        FDm.RSPayee.CloseRecSet(); // saves the pair first
        copies();
    } catch (const ECopyFileException& e) {
        // A copy error is returned rather than thrown, so the caller can reopen the pair first.
        // Any other failure hides the window and propagates.
        copyError = e;
    } catch (...) {
        Interaction().HideMessageWindow();
        throw;
    }
    Interaction().HideMessageWindow();
    return copyError;
}

bool TFrmMain::ShowBackupDialog(bool backup, QString& folder) {
    TFrmBackup dialog(backup ? TFrmBackup::Backup : TFrmBackup::Restore,
                      QFileInfo(FDm.PayeeFileName).fileName(), DataFolder(),
                      FSettings.ReadBackupPath(), this);
    // A blank folder counts as Cancel.
    if (dialog.exec() != QDialog::Accepted || IsBlankText(dialog.Path()))
        return false;
    folder = dialog.Path();
    // The chosen folder becomes the default the next time either dialog opens.
    FSettings.WriteBackupPath(folder);
    FSettings.Sync();
    return true;
}

void TFrmMain::MnuBackupClick() {
    QString folder;
    if (!ShowBackupDialog(true, folder))
        return;
    const QString target = WithTrailingBackslash(folder);
    // Both files are copied under their current names into the chosen folder.
    const auto copyError = CopyClosedPair(QStringLiteral("Copying files to ") + folder, [&] {
        CopyPairOrRaise(FDm.PayeeFileName, FDm.PayerFileName,
                        target + QFileInfo(FDm.PayeeFileName).fileName(),
                        target + QFileInfo(FDm.PayerFileName).fileName());
    });
    ReopenWithoutPrompt();
    if (copyError)
        throw *copyError;
    // Reached only when no copy error occurred.
    ShowMessageBox(QStringLiteral("Backup completed successfully"), kAppTitle);
}

void TFrmMain::MnuRestoreClick() {
    QString folder;
    if (!ShowBackupDialog(false, folder))
        return;
    const QString source = WithTrailingBackslash(folder);
    // Restore looks for files with the open pair's names in the chosen folder and copies them over
    // the open pair.
    const QString payeeSource = source + QFileInfo(FDm.PayeeFileName).fileName();
    const QString payerSource = source + QFileInfo(FDm.PayerFileName).fileName();
    const auto copyError = CopyClosedPair(QStringLiteral("Copying files from ") + folder, [&] {
        // A backup lacking one of the two files is refused before anything is replaced, so the
        // open pair is never mixed with half of a backup.
        for (const QString& name : {payeeSource, payerSource})
            if (!QFileInfo(name).isFile())
                throw ECopyFileException(
                    QStringLiteral("The following error occured during the copy file "
                                   "process:\rThe system cannot find the file specified: ") +
                    name);
        CopyPairOrRaise(payeeSource, payerSource, FDm.PayeeFileName, FDm.PayerFileName);
    });
    ReopenWithoutPrompt();
    if (copyError)
        throw *copyError;
    ShowMessageBox(QStringLiteral("File restore completed successfully"), kAppTitle);
}

void TFrmMain::MnuTransferClick() {
    // Transfer runs with no file open: the pair is closed and forgotten first, and nothing is
    // reopened afterwards.
    FDm.RSPayee.CloseRecSet();
    FDm.PayeeFileName.clear();
    FDm.RSPayee.SetFileName(QString());
    FDm.PayerFileOpen = false;
    UpdateFormCaption();
    EnableMenuItems(false);
    TFrmTransfer transfer(this);
    transfer.exec();
}

void TFrmMain::MnuPasswordClick() {
    TFrmPassword dialog(FDm, this);
    dialog.exec();
}

void TFrmMain::MnuPrintLabelsClick() {
    TPayeeLabels labels(FDm);
    // Report previews open through the window's own preview instead of the report system's.
    labels.Rpt1099Labels.OverridePreview = [this](TRvSystem& system) {
        ReportSystemOverridePreview(system, this);
    };
    labels.Execute();
}

void TFrmMain::MnuExitClick() {
    close();
}

void TFrmMain::MnuIRSInstructionsClick(const QAction* item) {
    // Every document whose item name matches the clicked action is opened.
    for (const TInstructionDoc& doc : InstructionDocs())
        if (item->objectName() == QLatin1String(doc.Item))
            OpenInstructionFile(QLatin1String(doc.File));
}

void TFrmMain::MnuWebUpdateClick() {
    TWebUpdate update(FSettings.ReadUpdateServer(), WorkFolder());
    // The installer runs once this program has ended, which saves and closes the open file.
    if (RunWebUpdate(update, IsInternetConnected, this))
        close();
}

void TFrmMain::MnuAboutClick() {
    TFrmAboutBox box(ReadMemoryStatus(), this);
    box.exec();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    try {
        // If saving fails, the user may keep the window open; event->ignore() stops the exit.
        FDm.RSPayee.CloseRecSet();
    } catch (const std::exception& error) {
        ShowException(error);
        if (ShowMessageBox(QStringLiteral("Your changes could not be saved. Exit anyway?"),
                           kAppTitle, TMsgButtons::OkCancel, TMsgIcon::Warning) != TMsgResult::Ok) {
            event->ignore();
            return;
        }
    }
    // The pair counts as closed before the temporary report file is removed and the recent files
    // are saved.
    FDm.PayerFileOpen = false;
    try {
        QFile::remove(WorkFolder() + QStringLiteral("PN1099.RPT"));
    } catch (const EFileError&) {
    }
    FSettings.WriteRecentFiles(FDm.RecentFiles.Files());
    FSettings.Sync();
    event->accept();
}
