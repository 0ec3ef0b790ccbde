#pragma once

#include <QDateTime>
#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <vector>

class QFont;

// The page recording of the report layer: every page drawn through the canvas becomes a display
// list of a few primitive operations in inches (origin at the sheet's top-left corner, Y down,
// text Y = baseline). A repeated piece of artwork (a form face) is one TArtwork per document,
// drawn by pages through an Artwork operation, so every output can carry it once.
namespace pn {

// A font as the layouts name it ("Courier New", 12 pt). Every output draws it with the matching
// standard PDF face (Courier, Helvetica or Times), whose widths are those of the Windows faces the
// layouts were made for; see Base14Name.
struct TPrintFont {
    QString Family{QStringLiteral("Arial")};
    double Size = 10.0; // points
    bool Bold = false;
    bool Italic = false;
    bool operator==(const TPrintFont&) const = default;
};

enum class TOpKind : std::uint8_t {
    Text,    // Text at (X, Y) = left end of the baseline, font Fonts[Font]
    Line,    // from (X, Y) to (X2, Y2)
    Rect,    // X, Y, width X2, height Y2
    Polygon, // Points; closed when Closed
    Artwork, // artwork Artwork drawn with its origin at (X, Y)
};

enum class TDash : std::uint8_t { Solid, Dot, Dash };

struct TDrawOp {
    TOpKind Kind = TOpKind::Text;
    TDash Dash = TDash::Solid;
    bool Closed = false;
    bool ScreenOnly = false;   // guides shown by the preview only, never printed or exported
    std::uint16_t Font = 0;    // text: index into the list's Fonts
    std::int32_t Artwork = -1; // artwork id
    QRgb Pen = 0xff000000;     // alpha 0: no outline
    QRgb Fill = 0;             // alpha 0: no fill
    double PenWidth = 0.0;     // inches; 0 is the thinnest line the device draws
    double X = 0, Y = 0, X2 = 0, Y2 = 0;
    QString Text;
    std::vector<QPointF> Points;
};

struct TDrawList {
    std::vector<TPrintFont> Fonts;
    std::vector<TDrawOp> Ops;
    // Index of font in Fonts, added when new.
    std::uint16_t FontIndex(const TPrintFont& font);
    void Clear() {
        Fonts.clear();
        Ops.clear();
    }
};

struct TRecordedPage {
    int Number = 0;         // 1-based
    QSizeF Size{8.5, 11.0}; // inches
    TDrawList List;
};

struct TArtwork {
    int Id = 0;
    QString Key; // the name the report gave it ("Invoice")
    TDrawList List;
};

struct TDocumentInfo {
    QString Title;
    QDateTime Created;
};

// Receives a recorded report: artwork before the first page that draws it, pages in order.
// A sink may raise (full disk); the canvas then aborts the run.
class TPageSink {
public:
    virtual ~TPageSink();
    virtual void BeginDocument(const TDocumentInfo& info) = 0;
    virtual void AddArtwork(const TArtwork& artwork) = 0;
    virtual void AddPage(const TRecordedPage& page) = 0;
    virtual void EndDocument() = 0;
    // The run was cancelled: drop what was received.
    virtual void AbortDocument() {}
};

// Keeps a whole report in memory: tests and small reports.
class TMemorySink : public TPageSink {
public:
    void BeginDocument(const TDocumentInfo& info) override;
    void AddArtwork(const TArtwork& artwork) override { Artworks.push_back(artwork); }
    void AddPage(const TRecordedPage& page) override { Pages.push_back(page); }
    void EndDocument() override { Ended = true; }
    void AbortDocument() override { Aborted = true; }

    TDocumentInfo Info;
    std::vector<TArtwork> Artworks;
    std::vector<TRecordedPage> Pages;
    bool Ended = false;
    bool Aborted = false;
};

// Standard fonts ---------------------------------------------------------------------------------

enum class TBase14 : std::uint8_t {
    Helvetica,
    HelveticaBold,
    HelveticaOblique,
    HelveticaBoldOblique,
    Courier,
    CourierBold,
    CourierOblique,
    CourierBoldOblique,
    TimesRoman,
    TimesBold,
    TimesItalic,
    TimesBoldItalic,
};
// Courier New and other monospaced faces -> Courier; Times, serif and script faces (the 1096
// signature's "Coronet") -> Times; everything else (Arial) -> Helvetica.
TBase14 Base14For(const TPrintFont& font);
const char* Base14Name(TBase14 face);

// The font that screen and printer output draw for `font` (size left to the caller): a
// metric-compatible face of the standard font (Nimbus, Liberation), unhinted and unkerned so that
// widths match the PDF output exactly. Needs a QGuiApplication.
QFont DeviceFont(const TPrintFont& font);

// Width of text in inches in font, as every output lays it out. Needs a QGuiApplication.
double TextWidth(const TPrintFont& font, const QString& text);
// Distance from one baseline to the next in inches (ascent + descent + line gap).
double LineHeight(const TPrintFont& font);

} // namespace pn
