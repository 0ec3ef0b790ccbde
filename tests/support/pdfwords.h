#pragma once

#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace PnTest {

struct TWord {
    int Page;
    double XMin, YMin, XMax, YMax;
    QString Text;
};

// What a command-line tool (pdfinfo, pdffonts) writes to its standard output.
inline QString ToolOutput(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF with their boxes in points, as poppler reads them (pdftotext writes them to
// `html`); nothing when pdftotext fails.
inline QList<TWord> Words(const QString& pdf, const QString& html) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    QList<TWord> words;
    int page = 0;
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// A font's ascent and descent per em as poppler sizes a word's box with them: the box runs from
// the baseline less ascent x size to the baseline less descent x size.
struct TFontMetrics {
    double Ascent, Descent;
};
// The standard fonts, not embedded: poppler's built-in values.
inline constexpr TFontMetrics kCourierMetrics{0.629, -0.157};
inline constexpr TFontMetrics kTimesMetrics{0.683, -0.217};

// The metrics of the font a PDF embeds (the printer output embeds one): those of its font
// descriptor; {0, 0} when there is none.
inline TFontMetrics EmbeddedFontMetrics(const QString& pdf) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return {0, 0};
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression ascent(QStringLiteral("/Ascent (-?[0-9.]+)"));
    static const QRegularExpression descent(QStringLiteral("/Descent (-?[0-9.]+)"));
    const auto a = ascent.match(text), d = descent.match(text);
    if (!a.hasMatch() || !d.hasMatch())
        return {0, 0};
    return {a.captured(1).toDouble() / 1000.0, d.captured(1).toDouble() / 1000.0};
}

// A word's baseline in points from the page's top, found from its box and its font's metrics.
inline double Baseline(const TWord& w, const TFontMetrics& m) {
    const double size = (w.YMax - w.YMin) / (m.Ascent - m.Descent);
    return w.YMax + m.Descent * size;
}

// The word points into `words`, which must outlive it: a temporary list is refused.
const TWord* Find(QList<TWord>&& words, int page, const QString& text) = delete;
inline const TWord* Find(const QList<TWord>& words, int page, const QString& text) {
    for (const TWord& w : words)
        if (w.Page == page && w.Text == text)
            return &w;
    return nullptr;
}

} // namespace PnTest
