/*
 * Implements the report preview window: a toolbar, a scroll area holding one TPageView, and a
 * status bar showing "Page n of m". Pages come from a TSnapshotReader over a snapshot file.
 * ShowPageOf copies one recorded page, reads the artwork it draws, and hands both to the view,
 * which paints through TPainterRenderer at the zoom's pixels per inch. FReader, FPage and FZoom
 * are the shared state: buttons, zoom and keys all go through ShowPage and then UpdateToolButtons.
 * Key presses are caught by an event filter and handled once. The report system's options decide
 * whether saving, printing and export are offered. ReportSystemOverridePreview sets up, runs and
 * releases a window for one report.
 */
#include "report/frmreportpreview.h"

#include "common/apptexts.h"
#include "common/errordisplay.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/interaction.h"
#include "report/frmoutputoptions.h"
#include "report/htmlwriter.h"
#include "report/painterrenderer.h"
#include "report/pdfwriter.h"
#include "report/snapshot.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace pn {

namespace {} // namespace

// The page as the preview draws it: white sheet with its shadow on the grey scroll box, a margin
// around it of a per cent of the sheet's width.
class TPageView : public QWidget {
public:
    explicit TPageView(QWidget* parent) : QWidget(parent) {}
    // A negative margin or shadow is clamped to zero.
    void SetLook(double marginPercent, int shadowDepth) {
        FMarginPercent = std::max(marginPercent, 0.0);
        FShadowDepth = std::max(shadowDepth, 0);
    }
    void SetPage(std::shared_ptr<TRecordedPage> page, TArtworkLookup artworks, double dpi) {
        FPage = std::move(page);
        FArtworks = std::move(artworks);
        // FDpi is stored before Margin is called, because the margin scales with it.
        FDpi = dpi;
        const QSizeF inches = FPage ? FPage->Size : QSizeF(8.5, 11);
        const int margin = Margin();
        // Sheet pixels plus a margin on each side and the shadow on one side. For example, Letter
        // at 96 dpi with a 2.5 % margin gives a margin of round(20.4) = 20, so the view is 816 +
        // 40 = 856 by 1056 + 40 = 1096. With no page, a Letter sheet is assumed.
        resize(int(std::ceil(inches.width() * dpi)) + 2 * margin + FShadowDepth,
               int(std::ceil(inches.height() * dpi)) + 2 * margin + FShadowDepth);
        update();
    }
    int Margin() const {
        const double width = FPage ? FPage->Size.width() : 8.5;
        // The margin is a percentage of the sheet width in pixels at the current dpi, and the same
        // value is used on both axes.
        return int(std::round(width * FDpi * FMarginPercent / 100.0));
    }
    double MarginPercent() const { return FMarginPercent; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!FPage)
            return;
        QPainter painter(this);
        const int margin = Margin();
        const QRectF sheet(margin, margin, FPage->Size.width() * FDpi, FPage->Size.height() * FDpi);
        // Drawing order: the shadow offset down and right, the white sheet over it, a frame half a
        // pixel outside, then the page content with its origin at the sheet's top-left corner.
        if (FShadowDepth > 0)
            painter.fillRect(sheet.translated(FShadowDepth, FShadowDepth), QColor(32, 32, 32));
        painter.fillRect(sheet, Qt::white);
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(sheet.adjusted(-0.5, -0.5, 0.5, 0.5));
        TPainterRenderer::PaintPage(painter, *FPage, FArtworks, TInchFrame{sheet.topLeft(), FDpi},
                                    true);
    }

private:
    std::shared_ptr<TRecordedPage> FPage;
    // Lets the painter find an artwork by the id in an Artwork operation.
    TArtworkLookup FArtworks;
    double FDpi = 96.0;
    // The window's own look until its creator gives it the report system's preview settings.
    double FMarginPercent = 2.5;
    int FShadowDepth = 0;
};

TFrmReportPreview::TFrmReportPreview(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Report Preview"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setFocusPolicy(Qt::NoFocus);
    // Makes a toolbar button: SP_CustomBase means no icon, so the button shows text only;
    // otherwise it shows the icon only. Buttons take no focus, so keys stay with the scroll area.
    // The handler receives this window and runs inside RunGuarded.
    auto button = [this](const QString& text, const QString& hint, QStyle::StandardPixmap icon,
                         auto handler) {
        auto* b = new QToolButton(ToolBar1);
        b->setText(text);
        b->setToolTip(hint);
        if (icon != QStyle::SP_CustomBase)
            b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(icon != QStyle::SP_CustomBase ? Qt::ToolButtonIconOnly
                                                            : Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this,
                [this, handler] { RunGuarded([&] { handler(this); }); });
        return b;
    };
    const auto none = QStyle::SP_CustomBase;
    BtnOpen = button(tr("Open"), tr("Open Another Report (Ctrl+O)"), QStyle::SP_DialogOpenButton,
                     [](TFrmReportPreview* f) { f->BtnOpenClick(); });
    BtnSave = button(tr("Save"), tr("Save Report (Ctrl+S)"), QStyle::SP_DialogSaveButton,
                     [](TFrmReportPreview* f) { f->BtnSaveClick(); });
    BtnPrint = button(tr("Print"), tr("Print Report (Ctrl+P)"), none,
                      [](TFrmReportPreview* f) { f->BtnPrintClick(); });
    ToolBar1->addSeparator();
    BtnFirst = button(tr("First"), tr("Move to First Page (Alt+F)"), QStyle::SP_MediaSkipBackward,
                      [](TFrmReportPreview* f) { f->GotoPage(1); });
    // Prior and Next go through GotoPage, which ignores pages out of range, so they do nothing on
    // the first or last page.
    BtnPrior =
        button(tr("Prior"), tr("Move to Previous Page (Alt+P)"), QStyle::SP_MediaSeekBackward,
               [](TFrmReportPreview* f) { f->GotoPage(f->FPage - 1); });
    BtnNext = button(tr("Next"), tr("Move to Next Page (Alt+N)"), QStyle::SP_MediaSeekForward,
                     [](TFrmReportPreview* f) { f->GotoPage(f->FPage + 1); });
    BtnLast = button(tr("Last"), tr("Move to Last Page (Alt+L)"), QStyle::SP_MediaSkipForward,
                     [](TFrmReportPreview* f) { f->GotoPage(f->PageCount()); });
    ToolBar1->addSeparator();
    BtnExportPDF = button(tr("PDF"), tr("Export to PDF (Ctrl+D)"), none,
                          [](TFrmReportPreview* f) { f->BtnExportPDFClick(); });
    BtnExportHTML = button(tr("HTML"), tr("Export to HTML (Ctrl+H)"), none,
                           [](TFrmReportPreview* f) { f->BtnExportHTMLClick(); });
    ToolBar1->addSeparator();
    BtnZoomIn = button(tr("+"), tr("Zoom In (+)"), none, [](TFrmReportPreview* f) { f->ZoomIn(); });
    BtnZoomOut =
        button(tr("-"), tr("Zoom Out (-)"), none, [](TFrmReportPreview* f) { f->ZoomOut(); });
    BtnZoomWidth = button(tr("Width"), tr("Zoom to Fit Page Width (Ctrl+W)"), none,
                          [](TFrmReportPreview* f) { f->ZoomToWidth(); });
    BtnZoomFit = button(tr("Page"), tr("Zoom to Fit Page (Ctrl+F)"), none,
                        [](TFrmReportPreview* f) { f->ZoomToPage(); });
    BtnZoomActual = button(tr("100%"), tr("Zoom to Actual Size (Ctrl+A)"), none,
                           [](TFrmReportPreview* f) { f->SetZoomFactor(100); });
    ToolBar1->addSeparator();
    BtnExit = button(tr("Exit"), tr("Exit Preview Screen"), QStyle::SP_DialogCloseButton,
                     [](TFrmReportPreview* f) { f->close(); });

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background: #808080; }"));
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FView = new TPageView(ScrollBox1);
    ScrollBox1->setWidget(FView);
    // The view keeps the size SetPage gives it, so the scroll area scrolls over the sheet, centred
    // horizontally.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->verticalScrollBar()->setSingleStep(20);
    ScrollBox1->horizontalScrollBar()->setSingleStep(20);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(StatusBar);
    // Keys reach the window before its controls.
    for (QObject* o : {static_cast<QObject*>(ScrollBox1),
                       static_cast<QObject*>(ScrollBox1->viewport()), static_cast<QObject*>(FView)})
        o->installEventFilter(this);
    // Focus starts on the scroll area, so arrow and page keys work at once.
    ScrollBox1->setFocus();
}

TFrmReportPreview::~TFrmReportPreview() = default;

bool TFrmReportPreview::Allowed(unsigned option) const {
    // Without a report system, every option is allowed.
    return ReportSystem ? (ReportSystem->SystemOptions & option) != 0 : true;
}

int TFrmReportPreview::PageCount() const {
    return FReader ? FReader->PageCount() : 0;
}

double TFrmReportPreview::PixelsPerInchAt100() const {
    // Pixels per inch at 100 % zoom is the window's logical dpi, kept at least 1 so the zoom
    // arithmetic never divides by zero.
    return std::max(logicalDpiX(), 1);
}

void TFrmReportPreview::SetPreviewLook(double marginPercent, int shadowDepth) {
    FView->SetLook(marginPercent, shadowDepth);
    // Reshows the current page so the new margin and shadow resize the view.
    if (FReader && FPage > 0)
        ShowPage(FPage, false);
}

void TFrmReportPreview::ReleaseStream() {
    FReader.reset();
    // The view is cleared at the current zoom's dpi, and FPage 0 marks "no page".
    FView->SetPage(nullptr, {}, PixelsPerInchAt100() * FZoom / 100.0);
    FPage = 0;
}

void TFrmReportPreview::InitFromRPSystem() {
    // Without a given name, the report system's stream is read. FAlternateNDRLoaded is true when
    // there is no system or the file differs from the system's stream; QFileInfo comparison treats
    // two spellings of one path as the same.
    if (InputFileName.isEmpty() && ReportSystem)
        InputFileName = ReportSystem->StreamFileName();
    FReader = std::make_unique<TSnapshotReader>(InputFileName);
    FAlternateNDRLoaded = ReportSystem == nullptr ||
                          QFileInfo(InputFileName) != QFileInfo(ReportSystem->StreamFileName());
    ShowPage(1, false);
    UpdateToolButtons();
}

void TFrmReportPreview::OpenFile(const QString& fileName) {
    // The report shown so far stays (and stays painted) until the new one has shown its first
    // page: a file that cannot be read leaves the window as it was.
    auto reader = std::make_unique<TSnapshotReader>(fileName);
    // Page 1 is read through the new reader before FReader is replaced; if reading raises, the old
    // reader, page and title remain.
    ShowPageOf(reader.get(), 1, false);
    FReader = std::move(reader);
    InputFileName = fileName;
    FAlternateNDRLoaded = true;
    setWindowTitle(kAppTitle + QStringLiteral(" - ") + QFileInfo(fileName).fileName());
    UpdateStatus();
    UpdateToolButtons();
}

void TFrmReportPreview::ShowPage(int page, bool atBottom) {
    ShowPageOf(FReader.get(), page, atBottom);
}

void TFrmReportPreview::ShowPageOf(TSnapshotReader* reader, int page, bool atBottom) {
    const double dpi = PixelsPerInchAt100() * FZoom / 100.0;
    // With no reader or an empty report, the view is cleared and FPage becomes 0.
    if (!reader || reader->PageCount() == 0) {
        FView->SetPage(nullptr, {}, dpi);
        FPage = 0;
        UpdateStatus();
        return;
    }
    // Out-of-range pages are clamped: 0 gives 1, and 12 of a 10-page report gives 10.
    page = std::clamp(page, 1, reader->PageCount());
    auto recorded = std::make_shared<TRecordedPage>(reader->Page(page));
    // The artwork the page draws is read now, so that a damaged block is reported here and the
    // painting (which must not raise) finds it ready.
    for (const TDrawOp& op : recorded->List.Ops)
        if (op.Kind == TOpKind::Artwork)
            reader->Artwork(op.Artwork);
    FView->SetPage(
        recorded,
        [reader](int id) -> const TArtwork* {
            try {
                return reader->Artwork(id);
            } catch (const EFileError&) {
                return nullptr;
            }
        },
        dpi);
    FPage = page;
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    // atBottom is used when stepping back a page, so reading continues from that page's bottom.
    bar->setValue(atBottom ? bar->maximum() : 0);
    UpdateStatus();
}

void TFrmReportPreview::GotoPage(int page) {
    // No reader, a page out of range, or the current page does nothing; First on page 1 therefore
    // leaves the view alone.
    if (!FReader || page < 1 || page > PageCount() || page == FPage)
        return;
    ShowPage(page, false);
    UpdateToolButtons();
}

void TFrmReportPreview::UpdateStatus() {
    StatusBar->showMessage(QStringLiteral(" Page %1 of %2").arg(FPage).arg(PageCount()));
}

void TFrmReportPreview::UpdateToolButtons() {
    // With no pages, FPage and PageCount are both 0, so every navigation button is off. Print, PDF
    // and HTML share one option bit.
    BtnFirst->setEnabled(FPage > 1);
    BtnPrior->setEnabled(FPage > 1);
    BtnNext->setEnabled(FPage < PageCount());
    BtnLast->setEnabled(FPage < PageCount());
    BtnSave->setEnabled(Allowed(TRvSystem::soAllowSaveFromPreview) && FReader);
    const bool print = Allowed(TRvSystem::soAllowPrintFromPreview) && FReader;
    BtnPrint->setEnabled(print);
    BtnExportPDF->setEnabled(print);
    BtnExportHTML->setEnabled(print);
}

void TFrmReportPreview::SetZoomFactor(double zoom) {
    // Zoom stays within 10–800 %. The vertical position is kept as a fraction: 300 of a maximum of
    // 1200 is 0.25, which becomes 600 when the new maximum is 2400.
    FZoom = std::clamp(zoom, 10.0, 800.0);
    if (FReader && FPage > 0) {
        QScrollBar* bar = ScrollBox1->verticalScrollBar();
        const double at = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
        ShowPage(FPage, false);
        bar->setValue(int(std::round(at * bar->maximum())));
    }
    UpdateToolButtons();
}

void TFrmReportPreview::ZoomToWidth() {
    if (!FReader || FPage < 1)
        return;
    const QSizeF inches = FReader->Page(FPage).Size;
    // Fits the sheet plus both margins into the viewport width less a vertical scroll bar. For a
    // viewport of 900 px and a 16 px bar, the room is 884 px; Letter with 2.5 % margins is 8.925
    // in; at 96 dpi that gives 884 / 8.925 / 96 × 100 ≈ 103.2 %.
    const double room =
        ScrollBox1->viewport()->width() - ScrollBox1->verticalScrollBar()->sizeHint().width();
    SetZoomFactor(100.0 * room / (inches.width() * (1 + 2 * FView->MarginPercent() / 100.0)) /
                  PixelsPerInchAt100());
}

void TFrmReportPreview::ZoomToPage() {
    if (!FReader || FPage < 1)
        return;
    const QSizeF inches = FReader->Page(FPage).Size;
    // Both margins are taken from the width and added to each dimension; the smaller of the two
    // fits decides the zoom.
    const double margins = 2 * FView->MarginPercent() / 100.0 * inches.width();
    const QSize room = ScrollBox1->maximumViewportSize();
    const double zx = room.width() / (inches.width() + margins);
    const double zy = room.height() / (inches.height() + margins);
    SetZoomFactor(100.0 * std::min(zx, zy) / PixelsPerInchAt100());
}

void TFrmReportPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show sets the 85 % zoom; later shows keep the zoom the user chose.
    if (FShown)
        return;
    FShown = true;
    UpdateStatus();
    SetZoomFactor(85);
    UpdateToolButtons();
}

// The file dialog used when AskFileName is not set. Opening requires an existing file, and saving
// adds the default suffix. Cancelling returns an empty name; choosing an existing read-only file
// for saving raises EFileError.
static QString DefaultAskFileName(QWidget* parent, const QString& title, const QString& filter,
                                  const QString& suffix, bool save) {
    QFileDialog dialog(parent, title);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString name = dialog.selectedFiles().constFirst();
    const QFileInfo info(name);
    if (save && info.exists() && !info.isWritable())
        throw EFileError(QStringLiteral("The file \"%1\" is read-only").arg(name));
    return name;
}

void TFrmReportPreview::BtnOpenClick() {
    const QString title = tr("Open");
    const QString filter = QStringLiteral("Snapshot Files (*.ndr)");
    const QString name =
        AskFileName ? AskFileName(title, filter, QStringLiteral("ndr"), false)
                    : DefaultAskFileName(this, title, filter, QStringLiteral("ndr"), false);
    if (!name.isEmpty())
        OpenFile(name);
}

void TFrmReportPreview::BtnSaveClick() {
    if (!Allowed(TRvSystem::soAllowSaveFromPreview) || !FReader)
        return;
    const QString title = QStringLiteral("Save to Snapshot Document");
    const QString filter = QStringLiteral("Snapshot Document (*.ndr)");
    const QString name = AskFileName
                             ? AskFileName(title, filter, QStringLiteral("ndr"), true)
                             : DefaultAskFileName(this, title, filter, QStringLiteral("ndr"), true);
    if (name.isEmpty())
        return;
    // Saving onto the file being shown is skipped without a message.
    if (QFileInfo(name) == QFileInfo(InputFileName))
        return;
    TBusyCursor busy;
    // A copy of the stream as it is, block by block, put in place only once it is whole: a
    // failed save leaves an earlier file of that name as it was.
    TReplaceFiles copy;
    copy.AddCopyOf(InputFileName, name);
    copy.Commit();
}

void TFrmReportPreview::BtnPrintClick() {
    if (!Allowed(TRvSystem::soAllowPrintFromPreview) || !FReader)
        return;
    // Without a report system, a default TRvSystem supplies the printer settings and
    // PrintSnapshot.
    TRvSystem fallback;
    TRvSystem& system = ReportSystem ? *ReportSystem : fallback;
    TPrinterSettings settings = system.PrinterSettings;
    if (system.SystemSetups & TRvSystem::ssAllowSetup) {
        TOutputOptions options;
        options.Dest = TReportDest::Printer;
        options.Copies = std::max(1, settings.Copies);
        options.Collate = settings.Collate;
        options.Duplex = settings.Duplex;
        // SystemSetups is narrowed for the dialog and restored once it closes, whether it was
        // accepted or cancelled.
        const unsigned setups = system.SystemSetups;
        // Printing from the preview goes to the printer only.
        system.SystemSetups &=
            ~unsigned(TRvSystem::ssAllowDestPreview | TRvSystem::ssAllowDestFile);
        TFrmOutputOptions dialog(system, options, this);
        const bool ok = dialog.exec() == QDialog::Accepted;
        system.SystemSetups = setups;
        if (!ok)
            return;
        // The dialog's choices replace only copies, collation and duplex in the settings copy
        // taken before it opened.
        options = dialog.Options();
        settings.Copies = options.Copies;
        settings.Collate = options.Collate;
        settings.Duplex = options.Duplex;
    }
    system.PrintSnapshot(*FReader, settings);
}

void TFrmReportPreview::BtnExportPDFClick() {
    if (!Allowed(TRvSystem::soAllowPrintFromPreview) || !FReader)
        return;
    const QString title = QStringLiteral("Save to PDF Document");
    const QString filter = QStringLiteral("Adobe Portable Document (*.pdf)");
    const QString name = AskFileName
                             ? AskFileName(title, filter, QStringLiteral("pdf"), true)
                             : DefaultAskFileName(this, title, filter, QStringLiteral("pdf"), true);
    if (name.isEmpty())
        return;
    TBusyCursor busy;
    // Both exports write the whole snapshot under a busy cursor and are gated by the print option.
    TPdfWriter::Export(*FReader, name, TPdfInfo::Application());
}

void TFrmReportPreview::BtnExportHTMLClick() {
    if (!Allowed(TRvSystem::soAllowPrintFromPreview) || !FReader)
        return;
    const QString title = QStringLiteral("Save to HTML Document");
    const QString filter = QStringLiteral("Web Document (*.html)");
    const QString name =
        AskFileName ? AskFileName(title, filter, QStringLiteral("html"), true)
                    : DefaultAskFileName(this, title, filter, QStringLiteral("html"), true);
    if (name.isEmpty())
        return;
    TBusyCursor busy;
    THtmlWriter::Export(*FReader, name);
}

bool TFrmReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // Key presses on the scroll area, its viewport or the view are handled here first. The event
    // is remembered so that, if it then travels on to this window, keyPressEvent skips it rather
    // than handling it twice.
    if (event->type() == QEvent::KeyPress) {
        // A key the control does not take travels on to this window; it was handled here.
        FHandledKey = static_cast<QKeyEvent*>(event);
        bool consumed = false;
        RunGuarded([&] { consumed = HandleKey(FHandledKey); });
        return consumed;
    }
    // The wheel over the viewport becomes one Up or Down arrow press, so scrolling past a page's
    // top or bottom changes the page. The wheel event is consumed even when its delta is 0, so the
    // scroll area never scrolls by itself.
    if (event->type() == QEvent::Wheel && watched == ScrollBox1->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta != 0) {
            QKeyEvent arrow(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down,
                            Qt::NoModifier);
            RunGuarded([&] { HandleKey(&arrow); });
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmReportPreview::keyPressEvent(QKeyEvent* event) {
    // The filter has already handled this event; ignoring it passes it on to the parent. Keys from
    // elsewhere are handled here, and those HandleKey does not take go to QDialog.
    if (event == FHandledKey) {
        FHandledKey = nullptr;
        event->ignore();
        return;
    }
    bool consumed = false;
    RunGuarded([&] { consumed = HandleKey(event); });
    if (!consumed)
        QDialog::keyPressEvent(event);
}

bool TFrmReportPreview::HandleKey(QKeyEvent* event) {
    // The keypad modifier is dropped so keypad keys match too. Scroll keys accept no modifier or
    // Ctrl and return true. Letter shortcuts act but return false, so the event goes on.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier, ctrl = mods == Qt::ControlModifier,
               alt = mods == Qt::AltModifier,
               ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    const int vmax = v->maximum();
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (!(plain || ctrl))
            break;
        // Scrolls up while the view is not at the top. At the top, it moves to the previous page
        // shown at its bottom; on page 1 it stays at 0.
        if (v->value() > 0 || FPage <= 1)
            v->setValue(std::max(0, v->value() - v->pageStep()));
        else {
            ShowPage(FPage - 1, true);
            UpdateToolButtons();
        }
        return true;
    case Qt::Key_PageDown:
        if (!(plain || ctrl))
            break;
        // Moves to the next page when a full step would pass the end. With a page step of 400 and
        // a maximum of 1200, a value of 900 turns the page and 700 scrolls to 1100. On the last
        // page, 900 scrolls to 1200.
        if (v->value() + v->pageStep() > vmax && FPage < PageCount()) {
            ShowPage(FPage + 1, false);
            UpdateToolButtons();
        } else {
            v->setValue(std::min(vmax, v->value() + v->pageStep()));
        }
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!(plain || ctrl))
            break;
        v->setValue(event->key() == Qt::Key_Home ? 0 : vmax);
        return true;
    case Qt::Key_Up:
        if (!(plain || ctrl))
            break;
        // Up and Down move by the 20 px single step and change the page only at the very top or
        // bottom.
        if (v->value() == 0 && FPage > 1) {
            ShowPage(FPage - 1, true);
            UpdateToolButtons();
        } else {
            v->setValue(std::max(0, v->value() - v->singleStep()));
        }
        return true;
    case Qt::Key_Down:
        if (!(plain || ctrl))
            break;
        if (v->value() >= vmax && FPage < PageCount()) {
            ShowPage(FPage + 1, false);
            UpdateToolButtons();
        } else {
            v->setValue(std::min(vmax, v->value() + v->singleStep()));
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (!(ctrl || ctrlShift))
            break;
        // Ctrl moves by the single step and Ctrl+Shift by the page step, kept within the bar's
        // range.
        const int step = ctrl ? h->singleStep() : h->pageStep();
        const int sign = event->key() == Qt::Key_Left ? -1 : 1;
        h->setValue(std::clamp(h->value() + sign * step, 0, h->maximum()));
        return true;
    }
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_A:
        if (ctrl)
            SetZoomFactor(100);
        return false;
    case Qt::Key_D:
        if (ctrl && BtnExportPDF->isEnabled())
            BtnExportPDFClick();
        return false;
    case Qt::Key_F:
        // Alt+F goes to the first page, Ctrl+F fits the page.
        if (alt && BtnFirst->isEnabled())
            GotoPage(1);
        else if (ctrl)
            ZoomToPage();
        return false;
    case Qt::Key_H:
        if (ctrl && BtnExportHTML->isEnabled())
            BtnExportHTMLClick();
        return false;
    case Qt::Key_L:
        // Gated on BtnNext, since UpdateToolButtons enables Last exactly when it enables Next.
        if (alt && BtnNext->isEnabled())
            GotoPage(PageCount());
        return false;
    case Qt::Key_N:
        if (alt && BtnNext->isEnabled())
            GotoPage(FPage + 1);
        return false;
    case Qt::Key_O:
        if (ctrl)
            BtnOpenClick();
        return false;
    case Qt::Key_P:
        // Ctrl+P prints, Alt+P goes to the previous page.
        if (ctrl && BtnPrint->isEnabled())
            BtnPrintClick();
        else if (alt && BtnPrior->isEnabled())
            GotoPage(FPage - 1);
        return false;
    case Qt::Key_S:
        if (ctrl)
            BtnSaveClick();
        return false;
    case Qt::Key_W:
        if (ctrl)
            ZoomToWidth();
        return false;
    default:
        break;
    }
    // + and - are matched by the typed character, so any key that produces them zooms.
    if (event->text() == QLatin1String("+")) {
        ZoomIn();
        return true;
    }
    if (event->text() == QLatin1String("-")) {
        ZoomOut();
        return true;
    }
    return false;
}

void ReportSystemOverridePreview(TRvSystem& system, QWidget* owner) {
    // The unique_ptr deletes the window on return, even if setup raises. Title, size, maximized
    // state and look come from the system's preview settings.
    auto* preview = new TFrmReportPreview(owner);
    std::unique_ptr<TFrmReportPreview> free(preview);
    preview->setWindowTitle(system.TitlePreview);
    preview->resize(system.SystemPreview.Size);
    if (system.SystemPreview.Maximized)
        preview->setWindowState(Qt::WindowMaximized);
    preview->ReportSystem = &system;
    preview->SetPreviewLook(system.SystemPreview.MarginPercent, system.SystemPreview.ShadowDepth);
    preview->InputFileName = system.StreamFileName();
    preview->InitFromRPSystem();
    if (system.SystemOptions & TRvSystem::soPreviewModal) {
        preview->exec();
    } else {
        preview->show();
        // Without soPreviewModal, the window is shown and polled: events are processed for up to
        // 50 ms, then the loop sleeps 250 ms, until the window is hidden, so this call returns
        // only after it closes.
        while (preview->isVisible()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(250);
        }
    }
    // Drops the reader and clears the view before the window is deleted.
    preview->ReleaseStream();
}

} // namespace pn
