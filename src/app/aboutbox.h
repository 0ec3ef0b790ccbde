#pragma once

#include "app/memorystatus.h"

#include <QDialog>

class QLabel;
class QPushButton;

// Help > About: product name, version, the vendor's web site and the machine's memory figures.
// Clicking the web-site link opens it in the browser and closes the box.
class TFrmAboutBox : public QDialog {
    Q_OBJECT
public:
    static const QString kWebSite;

    explicit TFrmAboutBox(const pn::TMemoryStatus& memory, QWidget* parent = nullptr);

    void LblWebSiteClick();

    QLabel* LblProductName;
    QLabel* LblVersion;
    QLabel* LblWebSite;
    QLabel* PhysMem;
    QLabel* FreeRes;
    QPushButton* BtnOk;
};
