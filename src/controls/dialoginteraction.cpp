/*
 * Implements TInteraction with Qt's standard dialogs, parented to the active window. MessageBox
 * maps the program's icon and button kinds onto a QMessageBox and maps the pressed button back to
 * a result. PickFolder and ShellOpen wrap QFileDialog and QDesktopServices. SetBusy keeps a depth
 * count, so that nested busy calls each push and pop one wait cursor.
 */
#include "controls/dialoginteraction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace pn {

TMsgResult TDialogInteraction::MessageBox(const QString& text, const QString& caption,
                                          TMsgButtons buttons, TMsgIcon icon) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    // Message texts break lines with carriage returns (a "~" in the source text).
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setTextFormat(Qt::PlainText);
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
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case TMsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Ok-Cancel and Yes-No default to the cautious answer, so Enter alone and Escape both
        // choose Cancel or No.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case TMsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return TMsgResult::Ok;
    case QMessageBox::Yes:
        return TMsgResult::Yes;
    case QMessageBox::No:
        return TMsgResult::No;
    default:
        break;
    }
    // A box closed without a standard button counts as Cancel, or as No for Yes-No.
    return buttons == TMsgButtons::YesNo ? TMsgResult::No : TMsgResult::Cancel;
}

bool TDialogInteraction::PickFolder(const QString& caption, QString& folder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
    // A cancelled dialog gives an empty path, and folder then keeps its old value.
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

std::optional<QString> TDialogInteraction::AskPassword(const TPasswordRequest&) {
    return std::nullopt;
}

void TDialogInteraction::SetBusy(bool busy) {
    if (busy) {
        ++FBusyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (FBusyDepth > 0) {
        --FBusyDepth;
        QApplication::restoreOverrideCursor();
    }
}

bool TDialogInteraction::ShellOpen(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace pn
