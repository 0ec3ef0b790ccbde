#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
namespace pn {
class TDownload;
class TWebUpdate;
} // namespace pn

// The window shown while the installer downloads: the please-wait text, a progress bar and
// Cancel. It closes itself when the download has finished; Cancel, Escape or closing the window
// cancel the download.
class TFrmUpdate : public QDialog {
    Q_OBJECT
public:
    TFrmUpdate(pn::TDownload& download, QWidget* parent = nullptr);
    void reject() override;

    QLabel* LblMsg;
    QProgressBar* Progress;
    QPushButton* BtnCancel;

private:
    pn::TDownload& FDownload;
};

// Help > Web Update: asks the update server for a newer version, offers it, downloads the
// installer with a progress window and hands it to the desktop. Messages go through the
// interaction; failures are raised ("Unable to contact server.", "Unable to download
// update."). Returns true when the installer was started and the program must close.
bool RunWebUpdate(pn::TWebUpdate& update, const std::function<bool()>& isInternetConnected,
                  QWidget* parent);
