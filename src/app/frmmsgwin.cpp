/*
 * Builds the please-wait box: a modeless dialog whose title bar has no close or other buttons,
 * holding one bold, centred, wrapping label. SetMessage sets the title and label text, and Message
 * reads the text back.
 */
#include "app/frmmsgwin.h"

#include <QLabel>
#include <QVBoxLayout>

TFrmMsgWin::TFrmMsgWin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmMsgWin"));
    setModal(false);
    resize(312, 83);
    LblMsg = new QLabel(this);
    LblMsg->setObjectName(QStringLiteral("LblMsg"));
    LblMsg->setAlignment(Qt::AlignCenter);
    LblMsg->setWordWrap(true);
    QFont bold = LblMsg->font();
    bold.setBold(true);
    LblMsg->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblMsg);
}

void TFrmMsgWin::SetMessage(const QString& title, const QString& text) {
    setWindowTitle(title);
    LblMsg->setText(text);
}

QString TFrmMsgWin::Message() const {
    return LblMsg->text();
}
