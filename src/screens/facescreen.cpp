/*
 * Shows a report's form face on screen as a modal dialog. FaceScale picks pixels per inch from the
 * face size and the screen area. TFaceCanvas paints the face at that scale and turns face
 * rectangles in inches into child geometry through Map. TFrmFaceScreen puts the canvas in a scroll
 * box and lays labels and edit controls over it with AddLabel and PlaceControl. On the first
 * showEvent it sizes itself to the canvas, centres itself and calls FirstShow, while a
 * focus-change connection keeps the focused control scrolled into view until the destructor cuts
 * it.
 */
#include "screens/facescreen.h"

#include "common/settingsstore.h"
#include "controls/checkboxedit.h"
#include "controls/dialogparts.h"
#include "controls/editbase.h"
#include "controls/enterastab.h"
#include "controls/glyphs.h"
#include "printing/facerenderer.h"
#include "printing/frmselectformtype.h"
#include "printing/printdialog.h"
#include "printing/printrun.h"
#include "printing/printsetup.h"
#include "report/frmreportpreview.h"
#include "screens/screenutils.h"
#include "storage/datamodule.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace pn {

namespace {

// Added on all four sides of the face bounds in the constructor, so a face 8.5 inches wide shows
// 8.7 inches.
constexpr double kFaceMargin = 0.1; // inches of paper shown around the face
// Room the window needs beside the face: frames, margins, a scroll bar; and below it the button
// row and the title bar.
constexpr int kChromeWidth = 60;
constexpr int kChromeHeight = 110;
// Below this scale a face is hard to read: a tall face scrolls rather than shrinking under it.
constexpr double kReadableScale = 110.0;
// The bounds of FaceScale's result: a screen too small even for the minimum scrolls both ways, and
// a large screen never enlarges the face beyond the maximum.
constexpr double kMinScale = 96.0;
constexpr double kMaxScale = 144.0;

// A font whose letters fill most of a box `height` pixels high.
QFont FittingFont(const QFont& base, int height) {
    QFont font = base;
    // The pixel size is 72% of the box height, rounded and never below 9: a 20-pixel box gets
    // 14-pixel letters, a 10-pixel box gets 9.
    font.setPixelSize(std::max(9, int(std::lround(height * 0.72))));
    return font;
}

} // namespace

// Both fits subtract the chrome first. On 1024 by 768 with an 8.7 by 11.2 inch face, the width fit
// is 964/8.7 ≈ 110.8 and the height fit is 658/11.2 ≈ 58.8. The smaller, 58.8, is under the
// readable scale, so the width fit is taken; 110.8 lies inside the clamp and the face scrolls
// down.
double FaceScale(const QSizeF& inches, const QSize& available) {
    const double widthFit = (available.width() - kChromeWidth) / inches.width();
    const double heightFit = (available.height() - kChromeHeight) / inches.height();
    double scale = std::min(widthFit, heightFit);
    // Falling back to the width fit gives up only the vertical fit; the width still fits unless
    // even it drops below the minimum scale.
    if (scale < kReadableScale)
        scale = widthFit;
    return std::clamp(scale, kMinScale, kMaxScale);
}

// ---- TFaceCanvas ----------------------------------------------------------------------------

TFaceCanvas::TFaceCanvas(const TReportDef& report, const QRectF& visible, double pixelsPerInch,
                         QWidget* parent)
    : QWidget(parent), FReport(report), FCopy(report.Copies.value(0)), FVisible(visible),
      FPixelsPerInch(pixelsPerInch) {
    // FCopy is the report's first copy; value(0) gives a default-constructed copy when there is
    // none at 0.
    setObjectName(QStringLiteral("Face"));
    // The scroll box around it is dark; the face and what lies on it are paper.
    setBackgroundRole(QPalette::Base);
    // The fixed size makes the scroll area scroll rather than squeeze the canvas; ceil keeps the
    // last partial pixel, so 8.9 inches at 110.8 gives 986.12, that is 987 pixels.
    setFixedSize(int(std::ceil(visible.width() * pixelsPerInch)),
                 int(std::ceil(visible.height() * pixelsPerInch)));
}

// Shifts by the visible area's top-left, so face points in the margin still land inside the
// canvas, then scales; toAlignedRect rounds outward to whole pixels. At 120 pixels per inch with
// the view starting at (-0.1, -0.1), the face rectangle at (1.0, 0.5) sized 2.0 by 0.25 maps to
// (132, 72) sized 240 by 30.
QRect TFaceCanvas::Map(const QRectF& inches) const {
    const QPointF topLeft = (inches.topLeft() - FVisible.topLeft()) * FPixelsPerInch;
    return QRectF(topLeft, inches.size() * FPixelsPerInch).toAlignedRect();
}

void TFaceCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Only the exposed area is filled, and the clip keeps the renderer from drawing outside it.
    painter.fillRect(event->rect(), Qt::white);
    painter.setClipRect(event->rect());
    // The frame's origin is the same shift Map uses, so the painted face and the controls laid
    // over it agree on where each inch lands.
    const TInchFrame frame{-FVisible.topLeft() * FPixelsPerInch, FPixelsPerInch};
    TFaceRenderer::PaintFace(painter, FReport, FCopy, frame);
}

// ---- TFrmFaceScreen -------------------------------------------------------------------------

TFrmFaceScreen::TFrmFaceScreen(TFrmDataModule& dm, const QString& reportName,
                               const QString& caption, const QString& printTitle, double faceBottom,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FDm(dm),
      FReport(TReportProjectFile::Program().Report(reportName)) {
    setWindowTitle(caption);

    // faceBottom can only shorten the view: a value at or beyond the bounds' bottom changes
    // nothing, and 0 or less keeps the whole face.
    QRectF visible =
        FReport.FaceBounds().adjusted(-kFaceMargin, -kFaceMargin, kFaceMargin, kFaceMargin);
    if (faceBottom > 0)
        visible.setBottom(std::min(visible.bottom(), faceBottom));
    // The scale comes from the parent's screen, else the primary screen, else an assumed 1024 by
    // 768 area.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // The canvas is created without a parent; setWidget below hands it to the scroll area, which
    // then owns and deletes it.
    Face = new TFaceCanvas(FReport, visible, FaceScale(visible.size(), available));

    ScrollBox = new QScrollArea;
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidget(Face);
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setBackgroundRole(QPalette::Dark);

    BtnPrint = MakeButton("BtnPrint", QStringLiteral("P&rint"), false);
    BtnClose = MakeButton("BtnClose", QStringLiteral("&Close"), false);
    BtnHelp = MakeButton("BtnHelp", QStringLiteral("Help"), false);
    BtnHelp->setIcon(HelpGlyph());
    BtnHelp->setToolTip(QStringLiteral("Help with this form"));
    // Only Close is wired here; Print and Help get their handlers in the derived screen, as
    // TFrmFormScreen's constructor does.
    connect(BtnClose, &QPushButton::clicked, this, &TFrmFaceScreen::BtnCloseClick);

    FButtonRow = new QHBoxLayout;
    FButtonRow->addStretch();
    FButtonRow->addWidget(BtnPrint);
    FButtonRow->addWidget(BtnClose);
    FButtonRow->addWidget(BtnHelp);
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives any extra dialog height to the scroll box, not to the button row.
    layout->addWidget(ScrollBox, 1);
    layout->addLayout(FButtonRow);

    EnterAsTab = new TEnterAsTab(this);
    EnterAsTab->SetParentForm(this);
    EnterAsTab->SetEscapeAsClose(true);
    // The connection is kept so the destructor can cut it; it fires for focus changes anywhere in
    // the application, and EnsureVisible filters them.
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { EnsureVisible(now); });

    // The payee forms keep their generated report in the work file; the 1096 does not.
    SetupFormReportSystem(ReportSystem, printTitle, printTitle != QLatin1String("Form 1096"));
    // Previews of this screen's report go through ReportSystemOverridePreview with this dialog as
    // their parent.
    ReportSystem.OverridePreview = [this](TRvSystem& system) {
        ReportSystemOverridePreview(system, this);
    };
    ReportPrinter.Title = printTitle;
}

TFrmFaceScreen::~TFrmFaceScreen() {
    // QDialog hides itself on the way out, which moves the focus; by then this part of the
    // object is gone, so the focus must no longer reach it.
    disconnect(FFocusConnection);
}

QLabel* TFrmFaceScreen::Label(const QString& name) const {
    // Direct children are enough because AddLabel parents every label to Face itself; a name never
    // passed to AddLabel gives null.
    return Face->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
}

QLabel* TFrmFaceScreen::AddLabel(const QString& name, Qt::Alignment alignment) {
    auto* label = new QLabel(Face);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // an "&" in a name is shown as it is
    label->setAlignment(alignment | Qt::AlignVCenter);
    const auto rect = FReport.ScreenLabels.constFind(name);
    // A name without a rectangle still gets a hidden widget, so Label(name) finds it and setText
    // calls on it need no check.
    if (rect == FReport.ScreenLabels.constEnd()) {
        label->hide();
        return label;
    }
    label->setGeometry(Face->Map(*rect));
    // The font follows the mapped height, so it must come after setGeometry.
    label->setFont(FittingFont(label->font(), label->height()));
    // The text colour is set on WindowText, the role the label's foreground is tied to just above.
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    return label;
}

void TFrmFaceScreen::PlaceControl(TEditBase* control) {
    // As a child of Face the control scrolls with the face, and its mapped rectangle is relative
    // to the canvas.
    control->setParent(Face);
    const auto rect = FReport.ScreenControls.constFind(control->objectName());
    if (rect != FReport.ScreenControls.constEnd()) {
        QRect area = Face->Map(*rect);
        // A check box sits inside the square drawn on the face and leaves its frame visible.
        if (qobject_cast<TCheckBoxEdit*>(control))
            area.adjust(2, 2, -2, -2);
        // The 2-pixel inset turns a 20 by 20 pixel square into a 16 by 16 check box.
        control->setGeometry(area);
    } else
        control->hide(); // a report project without this box: nothing to lay it over
    control->setFrame(false);
    control->setTextMargins(1, 0, 1, 0);
    // Like the labels, the font is sized from the control's height after its geometry is set.
    control->setFont(FittingFont(control->font(), control->height()));
    control->SetColor(BoxColor());
    // Entered and Exited reach the virtual handlers, so a derived screen can change the highlight.
    connect(control, &TEditBase::Entered, this, [this, control] { FieldEnter(control); });
    connect(control, &TEditBase::Exited, this, [this, control] { FieldExit(control); });
}

void TFrmFaceScreen::SetTabOrder(const QList<QWidget*>& order) {
    // Each neighbouring pair is linked in turn; with an empty order the chain is just the three
    // buttons.
    QList<QWidget*> chain = order;
    chain << BtnPrint << BtnClose << BtnHelp;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TFrmFaceScreen::FieldEnter(TEditBase* field) {
    // OldColor is one slot shared by all fields: it holds the right colour only while each Exited
    // comes before the next Entered.
    OldColor = field->Color();
    field->SetColor(HighlightColor());
}

void TFrmFaceScreen::FieldExit(TEditBase* field) {
    field->SetColor(OldColor);
}

void TFrmFaceScreen::BtnCloseClick() {
    close();
}

void TFrmFaceScreen::ReadOffsets(TOffsetForm form) {
    // Static: the pair is read into the shared AlignmentOffsets entry for `form`, not into this
    // screen.
    TAlignmentOffsets::ReadPair(TSettingsStore(), form, AlignmentOffsets()[form]);
}

void TFrmFaceScreen::PrepareRun(TPrintRun& run) {
    // Both hooks capture this, so the run must not outlive the screen.
    run.SelectFormType = [this](const QString& caption) { return AskCopyType(FDm, caption, this); };
    run.PrintDialog = [this] { return ShowRedCopyPrintDialog(this, ReportPrinter); };
}

void TFrmFaceScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows, after a hide, skip sizing, centring and FirstShow.
    if (FShown)
        return;
    FShown = true;
    // Sizing comes first because centring uses the final size.
    FitToScreen();
    CentreOnScreen(this);
    FirstShow();
}

void TFrmFaceScreen::FitToScreen() {
    const QScreen* s = screen();
    const QSize available =
        s ? s->availableGeometry().size() - QSize(16, 40) : QSize(1024, 728); // window frame
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * ScrollBox->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The natural size is the canvas plus the scroll box frame and the layout margins; the height
    // also adds the spacing and the button row.
    int width = Face->width() + frame + margins.left() + margins.right();
    int height = Face->height() + frame + margins.top() + margins.bottom() + layout()->spacing() +
                 FButtonRow->sizeHint().height();
    // A vertical bar appears when the height won't fit and takes width; if the width then
    // overflows, a horizontal bar appears and takes height.
    const bool scrollsDown = height > available.height();
    if (scrollsDown)
        width += bar;
    if (width > available.width())
        height += bar;
    // Clamped to the available area; being fixed, the size also stops the user from resizing.
    setFixedSize(std::min(width, available.width()), std::min(height, available.height()));
}

void TFrmFaceScreen::EnsureVisible(QWidget* focus) {
    // Only controls on the face scroll it; focus on the buttons, outside the dialog or null is
    // ignored, and the 8-pixel margins keep the box edges in view.
    if (focus && Face->isAncestorOf(focus))
        ScrollBox->ensureWidgetVisible(focus, 8, 8);
}

} // namespace pn
