#include "app/appinteraction.h"

#include "app/frmmsgwin.h"
#include "app/passworddlg.h"
#include "common/apptexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

using namespace pn;

TMsgResult TAppInteraction::MessageBox(const QString& text, const QString& caption,
                                       TMsgButtons buttons, TMsgIcon icon) {
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(caption.isEmpty() ? kAppTitle : caption);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (icon) {
    case TMsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case TMsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case TMsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case TMsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case TMsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case TMsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    // A wait cursor left on by a long operation must not hide the arrow over the question.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Ok:
        return TMsgResult::Ok;
    case QMessageBox::Yes:
        return TMsgResult::Yes;
    case QMessageBox::No:
        return TMsgResult::No;
    default:
        return buttons == TMsgButtons::YesNo ? TMsgResult::No : TMsgResult::Cancel;
    }
}

bool TAppInteraction::PickFolder(const QString& caption, QString& folder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

std::optional<QString> TAppInteraction::AskPassword(const TPasswordRequest& request) {
    TPasswordDlg dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Password();
}

void TAppInteraction::ShowMessageWindow(const QString& title, const QString& text) {
    if (!FMsgWin) {
        FMsgWin = new TFrmMsgWin(QApplication::activeWindow());
        FMsgWin->setAttribute(Qt::WA_DeleteOnClose);
    }
    FMsgWin->SetMessage(title, text);
    FMsgWin->show();
    FMsgWin->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TAppInteraction::HideMessageWindow() {
    if (FMsgWin)
        FMsgWin->close();
    FMsgWin = nullptr;
}

void TAppInteraction::SetBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
