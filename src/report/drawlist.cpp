#include "report/drawlist.h"

#include "common/ansi.h"

#include <QFont>
#include <QFontMetricsF>
#include <memory>

namespace pn {

TPageSink::~TPageSink() = default;

std::uint16_t TDrawList::FontIndex(const TPrintFont& font) {
    for (std::size_t i = 0; i < Fonts.size(); ++i)
        if (Fonts[i] == font)
            return std::uint16_t(i);
    Fonts.push_back(font);
    return std::uint16_t(Fonts.size() - 1);
}

void TMemorySink::BeginDocument(const TDocumentInfo& info) {
    Info = info;
    Artworks.clear();
    Pages.clear();
    Ended = Aborted = false;
}

TBase14 Base14For(const TPrintFont& font) {
    const QString f = font.Family.toLower();
    const int style = (font.Bold ? 1 : 0) + (font.Italic ? 2 : 0);
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")))
        return TBase14(int(TBase14::Courier) + style);
    const bool serif = f.contains(QLatin1String("times")) || f.contains(QLatin1String("roman")) ||
                       f.contains(QLatin1String("coronet")) ||
                       f.contains(QLatin1String("script")) ||
                       (f.contains(QLatin1String("serif")) && !f.contains(QLatin1String("sans")));
    if (serif)
        return TBase14(int(TBase14::TimesRoman) + style);
    return TBase14(int(TBase14::Helvetica) + style);
}

const char* Base14Name(TBase14 face) {
    static const char* const names[] = {
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
        "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    };
    return names[int(face)];
}

QFont DeviceFont(const TPrintFont& wanted) {
    const TBase14 face = Base14For(wanted);
    const bool mono = face >= TBase14::Courier && face <= TBase14::CourierBoldOblique;
    const bool serif = face >= TBase14::TimesRoman;
    QFont font;
    // The URW faces carry the standard fonts' own widths; Liberation is the fallback.
    if (mono)
        font.setFamilies({QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono"),
                          QStringLiteral("Courier New")});
    else if (serif)
        font.setFamilies({QStringLiteral("Nimbus Roman"), QStringLiteral("Liberation Serif"),
                          QStringLiteral("Times New Roman")});
    else
        font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arial")});
    font.setStyleHint(mono ? QFont::TypeWriter : (serif ? QFont::Serif : QFont::SansSerif));
    font.setBold(wanted.Bold);
    font.setItalic(wanted.Italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

constexpr int kMeasureSize = 1000; // pixels per em of the measuring font

// Advance widths per em of the 256 Windows-1252 characters of one standard face. Outputs set
// text character by character without kerning (the PDF's Tj does exactly that), so a text's
// width is the sum of its characters' advances; a character outside Windows-1252 is output and
// measured as "?". Taken once per face from its metric twin at 1000 pixels per em.
struct TAdvances {
    double Em[256];
};

const TAdvances& AdvancesFor(const TPrintFont& font) {
    static std::unique_ptr<TAdvances> cache[12];
    std::unique_ptr<TAdvances>& slot = cache[int(Base14For(font))];
    if (!slot) {
        QFont measuring = DeviceFont(font);
        measuring.setPixelSize(kMeasureSize);
        const QFontMetricsF metrics(measuring);
        slot = std::make_unique<TAdvances>();
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString ch = AnsiToString(&c, 1);
            slot->Em[b] = b < 32 ? 0.0 : metrics.horizontalAdvance(ch) / kMeasureSize;
        }
    }
    return *slot;
}

} // namespace

double TextWidth(const TPrintFont& font, const QString& text) {
    if (text.isEmpty())
        return 0.0;
    const TAdvances& advances = AdvancesFor(font);
    double em = 0.0;
    for (QChar c : text)
        em += advances.Em[quint8(c.unicode() < 128 ? char(c.unicode()) : CharToAnsi(c))];
    return em * font.Size / 72.0;
}

double LineHeight(const TPrintFont& font) {
    // The line spacing of the Windows faces the layouts were made with (ascent + descent + line
    // gap per em: Arial and Times New Roman 2355/2048, Courier New 2320/2048), so lines step the
    // same on every system whatever font files are installed.
    const TBase14 face = Base14For(font);
    const bool mono = face >= TBase14::Courier && face <= TBase14::CourierBoldOblique;
    return (mono ? 2320.0 : 2355.0) / 2048.0 * font.Size / 72.0;
}

} // namespace pn
