#pragma once

#include <QDialog>

class QLabel;

// The please-wait window: a small modeless box whose whole client area is a bold, centred,
// word-wrapped message, shown during long operations.
class TFrmMsgWin : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgWin(QWidget* parent = nullptr);
    void SetMessage(const QString& title, const QString& text);
    QString Message() const;

private:
    QLabel* LblMsg;
};
