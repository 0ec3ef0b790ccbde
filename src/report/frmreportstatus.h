#pragma once

#include "report/rvsystem.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pn {

// The status window of a report run: one line of text ("Generating page 3") and Cancel. Shown
// without blocking; every status update lets pending window events run so Cancel can be pressed.
class TFrmReportStatus : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReportStatus(const QString& title, QWidget* parent = nullptr);
    void SetStatus(const QString& text);
    bool Cancelled() const { return FCancelled; }

    QLabel* LblStatus;
    QPushButton* BtnCancel;

protected:
    void reject() override; // Escape or the close box: cancel

private:
    bool FCancelled = false;
};

// The application's windows for TRvSystem: TFrmOutputOptions and TFrmReportStatus, parented to
// the active window. Installed once at start-up with TRvSystem::SetDefaultUi.
class TReportWindows : public TRvSystemUi {
public:
    ~TReportWindows() override;
    bool RunOutputOptions(TRvSystem& system, TOutputOptions& options) override;
    void ShowStatus(const QString& title) override;
    void UpdateStatus(const QString& text) override;
    bool StatusCancelled() override;
    void HideStatus() override;

private:
    TFrmReportStatus* FStatus = nullptr;
    int FDepth = 0;
};

} // namespace pn
