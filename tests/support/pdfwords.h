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

inline const TWord* Find(const QList<TWord>& words, int page, const QString& text) {
    for (const TWord& w : words)
        if (w.Page == page && w.Text == text)
            return &w;
    return nullptr;
}

} // namespace PnTest
