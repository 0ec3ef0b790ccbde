/*
 * Builds a fixed-size About dialog out of labels and nested layouts. The program icon sits beside
 * the title, the version and the web-site link, with a divider below them, then two memory figures
 * formatted from the TMemoryStatus passed in, then an OK button. The figures are formatted once,
 * at construction, so the box shows memory as it was when it was made. Activating the link runs
 * LblWebSiteClick, which opens the site and then accepts the dialog, just as OK does.
 */
#include "app/aboutbox.h"

#include "app/icons.h"
#include "common/apptexts.h"
#include "common/interaction.h"
#include "controls/dialogparts.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace pn;

const QString TFrmAboutBox::kWebSite = QStringLiteral("https://www.pelliton.com/");

TFrmAboutBox::TFrmAboutBox(const TMemoryStatus& memory, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmAboutBox"));
    setWindowTitle(QStringLiteral("About Pelliton 1099"));
    setFixedSize(390, 299);

    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    LblProductName = new QLabel(kAppTitle);
    LblProductName->setObjectName(QStringLiteral("LblProductName"));
    QFont big = LblProductName->font();
    big.setBold(true);
    // The title font is the label's own font made bold and six points larger, e.g. 9 pt becomes 15
    // pt.
    big.setPointSize(big.pointSize() + 6);
    LblProductName->setFont(big);
    // The shadow is parented to the label and then installed with setGraphicsEffect, so it lives
    // and dies with the label.
    auto* shadow = new QGraphicsDropShadowEffect(LblProductName);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(128, 128, 128));
    LblProductName->setGraphicsEffect(shadow);
    LblVersion = new QLabel(QStringLiteral("Version ") + kVersionText);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    // This empty label keeps one line of space between the version and the link.
    auto* blank = new QLabel(QString());

    LblWebSite = new QLabel;
    LblWebSite->setObjectName(QStringLiteral("LblWebSite"));
    LblWebSite->setTextFormat(Qt::RichText);
    // %1 fills both the href and the visible text, so the link shows exactly the address it opens.
    LblWebSite->setText(
        QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(kWebSite));
    LblWebSite->setCursor(Qt::PointingHandCursor);
    LblWebSite->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The lambda ignores the activated link text and always acts on kWebSite.
    connect(LblWebSite, &QLabel::linkActivated, this, [this] { LblWebSiteClick(); });

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    PhysMem = new QLabel(FormatPhysMem(memory));
    PhysMem->setObjectName(QStringLiteral("PhysMem"));
    FreeRes = new QLabel(FormatMemoryLoad(memory));
    FreeRes->setObjectName(QStringLiteral("FreeRes"));
    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("Physical Memory Available to Windows:")), 0, 0);
    // Each value sits right-aligned in the second column, beside its caption in the first.
    figures->addWidget(PhysMem, 0, 1, Qt::AlignRight);
    figures->addWidget(new QLabel(QStringLiteral("Memory in Use:")), 1, 0);
    figures->addWidget(FreeRes, 1, 1, Qt::AlignRight);

    BtnOk = MakeButton("BtnOk", QStringLiteral("OK"));
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(LblProductName);
    texts->addWidget(LblVersion);
    texts->addWidget(blank);
    texts->addWidget(LblWebSite);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch pushes the divider, the figures and the button row to the bottom of the
    // fixed-height window.
    layout->addStretch();
    layout->addWidget(line);
    layout->addLayout(figures);
    layout->addLayout(ButtonRow({BtnOk}));
}

// Hands kWebSite to ShellOpen for the system's handler, then accepts the dialog.
void TFrmAboutBox::LblWebSiteClick() {
    ShellOpen(QUrl(kWebSite));
    accept();
}
