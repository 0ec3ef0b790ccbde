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
    // Asked for every text measured and written: compared in place, without a lower-case copy.
    const auto has = [&font](const char* part) {
        return font.Family.contains(QLatin1String(part), Qt::CaseInsensitive);
    };
    const int style = (font.Bold ? 1 : 0) + (font.Italic ? 2 : 0);
    if (has("courier") || has("mono"))
        return TBase14(int(TBase14::Courier) + style);
    if (has("coronet") || has("script") || has("chancery") || has("z003"))
        return TBase14::Script;
    const bool serif = has("times") || has("roman") || (has("serif") && !has("sans"));
    if (serif)
        return TBase14(int(TBase14::TimesRoman) + style);
    return TBase14(int(TBase14::Helvetica) + style);
}

const char* Base14Name(TBase14 face) {
    static const char* const names[kOutputFaceCount] = {
        "Helvetica",         "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Courier",           "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
        "Times-Roman",       "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
        "Z003-MediumItalic",
    };
    return names[int(face)];
}

namespace {

QFont FaceFont(TBase14 face) {
    const int index = int(face);
    QFont font;
    if (face == TBase14::Script) {
        // The URW chancery face under its current and its older name.
        font.setFamilies({QStringLiteral("Z003"), QStringLiteral("URW Chancery L"),
                          QStringLiteral("Nimbus Roman")});
        font.setStyleHint(QFont::Cursive);
        font.setItalic(true);
        font.setWeight(QFont::Medium);
    } else {
        const bool mono = face >= TBase14::Courier && face <= TBase14::CourierBoldOblique;
        const bool serif = face >= TBase14::TimesRoman;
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
        font.setBold(index % 4 == 1 || index % 4 == 3);
        font.setItalic(index % 4 >= 2);
    }
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

QFont DeviceFont(const TPrintFont& wanted) {
    return FaceFont(Base14For(wanted));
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

const TAdvances& AdvancesFor(TBase14 face) {
    static std::unique_ptr<TAdvances> cache[kOutputFaceCount];
    std::unique_ptr<TAdvances>& slot = cache[int(face)];
    if (!slot) {
        QFont measuring = FaceFont(face);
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

double AdvanceEm(TBase14 face, std::uint8_t code) {
    return AdvancesFor(face).Em[code];
}

double TextWidth(const TPrintFont& font, const QString& text) {
    if (text.isEmpty())
        return 0.0;
    const TAdvances& advances = AdvancesFor(Base14For(font));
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
