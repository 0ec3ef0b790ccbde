/*
 * Runs the update check and download from the help menu. RunWebUpdate checks the connection, asks
 * the server under a wait cursor and a message window, then confirms with the user. During the
 * download, a TFrmUpdate dialog follows the download's Progress and Finished signals. After the
 * download, the installer file is opened.
 */
#include "app/frmupdate.h"

#include "app/webupdate.h"
#include "common/apptexts.h"
#include "common/interaction.h"
#include "controls/dialogparts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pn;

TFrmUpdate::TFrmUpdate(TDownload& download, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FDownload(download) {
    setObjectName(QStringLiteral("FrmUpdate"));
    setWindowTitle(kAppTitle);
    setModal(true);
    LblMsg = new QLabel(QStringLiteral("Downloading Update... Please Wait"));
    LblMsg->setObjectName(QStringLiteral("LblMsg"));
    LblMsg->setAlignment(Qt::AlignCenter);
    QFont bold = LblMsg->font();
    bold.setBold(true);
    LblMsg->setFont(bold);
    Progress = new QProgressBar;
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 0); // moving until the server tells the size
    Progress->setMinimumWidth(300);
    BtnCancel = MakeButton("BtnCancel", QStringLiteral("&Cancel"), false);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmUpdate::reject);
    // A total of zero or less leaves the bar moving. With 5,000,000 bytes the range becomes
    // 0..4883. The +1 keeps a total under 1024 bytes from giving 0..0, which would turn the bar
    // back into a moving one.
    connect(&download, &TDownload::Progress, this, [this](qint64 received, qint64 total) {
        if (total <= 0)
            return;
        // Kilobytes keep large files inside the bar's int range.
        Progress->setRange(0, int(total / 1024) + 1);
        Progress->setValue(int(received / 1024));
    });
    // Finished closes the window after a normal end and after a cancel, since reject only asks the
    // download to stop.
    connect(&download, &TDownload::Finished, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblMsg);
    layout->addWidget(Progress);
    layout->addLayout(ButtonRow({BtnCancel}));
}

// Cancel and Escape both arrive here. The dialog closes directly only once the download is no
// longer running.
void TFrmUpdate::reject() {
    // The window closes when the cancelled download reports that it has finished.
    if (FDownload.State() == TDownload::TState::Running)
        FDownload.Cancel();
    else
        QDialog::reject();
}

// Returns false on every path where the user declines or no update exists. Otherwise it returns
// whether the installer could be opened.
bool RunWebUpdate(TWebUpdate& update, const std::function<bool()>& isInternetConnected,
                  QWidget* parent) {
    // A missing connection only warns: the user may still go on.
    if (!isInternetConnected() &&
        ShowMessageBox(QStringLiteral("An internet connection was not detected. Proceed anyway?"),
                       kAppTitle, TMsgButtons::OkCancel, TMsgIcon::Question) != TMsgResult::Ok)
        return false;

    bool available = false;
    {
        // The inner scope ends the wait cursor before any of the following message boxes.
        TBusyCursor busy;
        Interaction().ShowMessageWindow(kAppTitle,
                                        QStringLiteral("Contacting Server... Please Wait"));
        try {
            available = update.IsUpdateAvailable();
        } catch (...) {
            Interaction().HideMessageWindow();
            throw;
        }
        Interaction().HideMessageWindow();
    }
    if (!available) {
        ShowMessageBox(QStringLiteral("Your current version is up-to-date."), kAppTitle,
                       TMsgButtons::Ok, TMsgIcon::Information);
        return false;
    }
    if (ShowMessageBox(
            QStringLiteral(
                "There is an update available.~Would you like to download and install it?"),
            kAppTitle, TMsgButtons::OkCancel, TMsgIcon::Question) != TMsgResult::Ok)
        return false;

    // The progress window shows the work; a wait cursor over its Cancel button would say
    // otherwise.
    update.DownloadUpdate([parent](TDownload& download) {
        // The window closes only on Finished or Cancel, so it is not opened for a download that is
        // already done.
        if (download.IsDone())
            return;
        TFrmUpdate window(download, parent);
        window.exec();
    });
    ShowMessageBox(QStringLiteral("The program must shut down in order to install the update."),
                   kAppTitle, TMsgButtons::Ok, TMsgIcon::None);
    return OpenDocument(update.InstallerFile());
}
