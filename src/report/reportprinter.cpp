/*
 * Records each page of a report as a TRecordedPage and hands it to a TPageSink: the one set with
 * SetOutput, or one built from Settings and owned for the run. Start resets job state, opens the
 * document and begins page 1. NewPage emits the current page and begins the next. Finish emits the
 * last page and ends the document, or aborts it, then frees the owned sink and calls OnAfterPrint.
 * Drawing calls append ops to the current page and do nothing outside Start..Finish. The font's
 * index in the page's font table is looked up on first use and cached in FFontIndex, which
 * SetFont, PopFont and each new page clear.
 */
#include "report/reportprinter.h"

#include "common/exceptions.h"
#include "common/interaction.h"
#include "report/painterrenderer.h"
#include "report/recordingdevice.h"

#include <QPainter>

namespace pn {

TReportPrinter::TReportPrinter() = default;
TReportPrinter::~TReportPrinter() = default;

void TReportPrinter::Execute() {
    // When Start fails, neither OnPrint nor OnAfterPrint runs.
    if (!Start())
        return;
    try {
        if (OnPrint)
            OnPrint(*this);
    } catch (const EAbort&) {
        // EAbort, raised by NewPage after Abort(), only marks the job. Finish then aborts the
        // document instead of ending it.
        FAborted = true;
    } catch (...) {
        // The job ends on the device also when drawing fails; the failure goes on to the caller,
        // not a second one from ending the job.
        FAborted = true;
        // Errors from Finish are swallowed here, so the rethrow passes on the original failure.
        try {
            Finish();
        } catch (...) {
        }
        throw;
    }
    Finish();
}

bool TReportPrinter::Start() {
    FSink = FOutput;
    // The no-printer check is skipped when an output sink is set or a PDF file is named.
    if (!FSink && Settings.OutputFileName.isEmpty() && NoPrinters()) {
        ShowMessageBox(NoPrintersText(), QString(), TMsgButtons::Ok, TMsgIcon::Error);
        return false;
    }
    FRunDate = QDateTime::currentDateTime();
    FAborted = false;
    FPage = 0;
    if (OnBeforePrint)
        OnBeforePrint(*this);
    // OnBeforePrint runs before the page size is read and the printer sink is made, so Settings
    // changed there take effect.
    FPageSize = Settings.SheetInches();
    if (!FSink) {
        FOwnedOutput = CreatePrinterSink(Settings);
        FSink = FOwnedOutput.get();
    }
    // Artwork ids restart at 1 in each run.
    FArtworkIds.clear();
    FSink->BeginDocument({Title, FRunDate});
    FFont = TPrintFont();
    FFontIndex = -1;
    FFontStack.clear();
    FX = FY = FLeftMargin = 0.0;
    FPrinting = true;
    // Page 1 begins here, so drawing can start right after Start.
    BeginPage();
    return true;
}

void TReportPrinter::BeginPage() {
    ++FPage;
    FCurrent = TRecordedPage();
    FCurrent.Number = FPage;
    // Each page has its own font table, so the cached index no longer applies.
    FFontIndex = -1;
    FCurrent.Size = FPageSize;
    FX = FLeftMargin;
    FY = 0.0;
    if (OnStatus)
        OnStatus(QString(StatusFormat).replace(QLatin1String("%p"), QString::number(FPage)));
    if (OnNewPage && !FAborted)
        OnNewPage(*this);
}

void TReportPrinter::EmitPage() {
    FSink->AddPage(FCurrent);
}

void TReportPrinter::NewPage() {
    if (!FPrinting)
        return;
    // The abort check comes before EmitPage, so the aborted page never reaches the sink.
    if (FAborted)
        throw EAbort();
    EmitPage();
    BeginPage();
}

void TReportPrinter::Finish() {
    if (!FPrinting)
        return;
    FPrinting = false;
    // The TAfter destructor runs on every exit path, including the abort return and an exception
    // from the sink. It frees the owned sink, clears FSink and calls OnAfterPrint.
    struct TAfter {
        TReportPrinter* P;
        ~TAfter() {
            P->FOwnedOutput.reset();
            P->FSink = nullptr;
            if (P->OnAfterPrint)
                P->OnAfterPrint(*P);
        }
    } after{this};
    if (FAborted) {
        FSink->AbortDocument();
        return;
    }
    EmitPage();
    FSink->EndDocument();
}

void TReportPrinter::SetFont(const QString& family, double points) {
    // A new family invalidates the cached index, and bold and italic are cleared.
    FFontIndex = -1;
    FFont.Family = family;
    FFont.Size = points;
    FFont.Bold = FFont.Italic = false;
}

void TReportPrinter::SetFontSize(double points) {
    FFont.Size = points;
}
void TReportPrinter::SetFontBold(bool bold) {
    FFont.Bold = bold;
}
void TReportPrinter::SetFontItalic(bool italic) {
    FFont.Italic = italic;
}
void TReportPrinter::PushFont() {
    FFontStack.push_back(FFont);
}

void TReportPrinter::PopFont() {
    // Popping an empty stack changes nothing.
    if (FFontStack.empty())
        return;
    FFont = FFontStack.back();
    FFontStack.pop_back();
    FFontIndex = -1;
}

void TReportPrinter::GotoXY(double x, double y) {
    FX = x;
    FY = y;
}

double TReportPrinter::LineHeight() const {
    return pn::LineHeight(FFont);
}
double TReportPrinter::TextWidth(const QString& text) const {
    return pn::TextWidth(FFont, text);
}

void TReportPrinter::AddText(double x, const QString& text) {
    if (!FPrinting || text.isEmpty())
        return;
    TDrawOp op;
    op.Kind = TOpKind::Text;
    // The font is interned in the current page's list on the first text after the cache was
    // cleared.
    if (FFontIndex < 0)
        FFontIndex = FCurrent.List.FontIndex(FFont);
    op.Font = std::uint16_t(FFontIndex);
    op.X = x;
    op.Y = FY;
    op.Text = text;
    FCurrent.List.Ops.push_back(std::move(op));
}

void TReportPrinter::PrintXY(double x, double y, const QString& text) {
    FY = y;
    AddText(x, text);
}

void TReportPrinter::PrintLeft(const QString& text, double x) {
    AddText(x, text);
}
void TReportPrinter::PrintRight(const QString& text, double x) {
    // Text 1.5 in wide ending at x = 6 starts at 4.5.
    AddText(x - TextWidth(text), text);
}

void TReportPrinter::PrintCenter(const QString& text, double x) {
    // Text 2 in wide centred at 4.25 starts at 3.25.
    AddText(x - TextWidth(text) / 2.0, text);
}

void TReportPrinter::Println(const QString& text) {
    // The text starts at FX, which GotoXY can move. The next line starts at the left margin, one
    // line height lower.
    AddText(FX, text);
    FY += LineHeight();
    FX = FLeftMargin;
}

void TReportPrinter::Line(double x1, double y1, double x2, double y2, double width) {
    if (!FPrinting)
        return;
    TDrawOp op;
    op.Kind = TOpKind::Line;
    op.X = x1;
    op.Y = y1;
    op.X2 = x2;
    op.Y2 = y2;
    op.PenWidth = width;
    FCurrent.List.Ops.push_back(std::move(op));
}

void TReportPrinter::Rectangle(double x, double y, double w, double h, double width, QRgb fill,
                               bool screenOnly) {
    if (!FPrinting)
        return;
    TDrawOp op;
    op.Kind = TOpKind::Rect;
    op.X = x;
    op.Y = y;
    op.X2 = w;
    op.Y2 = h;
    op.PenWidth = width;
    op.Fill = fill;
    op.ScreenOnly = screenOnly;
    FCurrent.List.Ops.push_back(std::move(op));
}

void TReportPrinter::FillRect(double x, double y, double w, double h, QRgb fill) {
    if (!FPrinting)
        return;
    TDrawOp op;
    op.Kind = TOpKind::Rect;
    // Pen 0 gives an outline-free fill.
    op.Pen = 0;
    op.Fill = fill;
    op.X = x;
    op.Y = y;
    op.X2 = w;
    op.Y2 = h;
    FCurrent.List.Ops.push_back(std::move(op));
}

void TReportPrinter::PaintWith(const std::function<void(QPainter&, const TInchFrame&)>& paint,
                               bool screenOnly) {
    if (!FPrinting)
        return;
    // The first new index is kept, so screenOnly marks only the ops this call adds.
    const std::size_t first = FCurrent.List.Ops.size();
    {
        // The scope ends the painter before its device and before the marking. The frame's 7200
        // units per inch match the device.
        TRecordingDevice device(FCurrent.List, FPageSize);
        QPainter painter(&device);
        paint(painter, TInchFrame{QPointF(0, 0), double(TRecordingDevice::DotsPerInch())});
    }
    if (screenOnly)
        for (std::size_t i = first; i < FCurrent.List.Ops.size(); ++i)
            FCurrent.List.Ops[i].ScreenOnly = true;
}

void TReportPrinter::DrawArtwork(const QString& key,
                                 const std::function<void(QPainter&, const TInchFrame&)>& paint,
                                 double x, double y) {
    if (!FPrinting)
        return;
    auto it = FArtworkIds.constFind(key);
    // A key already seen reuses its id without calling paint again.
    if (it == FArtworkIds.cend()) {
        TArtwork artwork;
        // Ids run from 1 in the order keys are first used.
        artwork.Id = int(FArtworkIds.size()) + 1;
        artwork.Key = key;
        {
            TRecordingDevice device(artwork.List, FPageSize);
            QPainter painter(&device);
            paint(painter, TInchFrame{QPointF(0, 0), double(TRecordingDevice::DotsPerInch())});
        }
        // The artwork reaches the sink before the page that refers to it, because that page is
        // emitted later.
        FSink->AddArtwork(artwork);
        it = FArtworkIds.insert(key, artwork.Id);
    }
    TDrawOp op;
    op.Kind = TOpKind::Artwork;
    op.Artwork = *it;
    op.X = x;
    op.Y = y;
    FCurrent.List.Ops.push_back(std::move(op));
}

} // namespace pn
