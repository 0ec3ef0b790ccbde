/*
 * Holds the fixed table of help topics and answers lookups on it: by number, by page URL and by
 * the words of a search. Pages are read from the resources compiled in under qrc:/help/. Each page
 * is turned into plain text once per topic and kept in a cache that lives for the whole run, so
 * repeated searches read each page only once. Every function that touches the resources first
 * calls InitHelpResources.
 */
#include "app/helptopics.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocumentFragment>

// Q_INIT_RESOURCE has to be used outside any namespace, so this wrapper sits at file scope and the
// namespaced functions call it.
static void InitHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace pn {

namespace {

// The order here is the order of the contents page. The first entry must stay Contents, because
// HelpTopic falls back to kTopics[0] for an unknown number.
constexpr THelpTopic kTopics[] = {
    {1, "contents.html", "Contents"},
    {101, "getting-started.html", "Getting started"},
    {5, "open.html", "Opening a payer file"},
    {6, "new.html", "Creating a payer file"},
    {7, "saveas.html", "Saving a payer file under another name"},
    {8, "backup.html", "Backing up a payer file"},
    {9, "restore.html", "Restoring a payer file from a backup"},
    {10, "payer.html", "Payer data"},
    {11, "payee.html", "Payee data"},
    {102, "form-screens.html", "Working on the form screens"},
    {26, "form1099nec.html", "Form 1099-NEC"},
    {16, "form1099misc.html", "Form 1099-MISC"},
    {15, "form1099int.html", "Form 1099-INT"},
    {14, "form1099div.html", "Form 1099-DIV"},
    {17, "form1099r.html", "Form 1099-R"},
    {18, "form1099s.html", "Form 1099-S"},
    {13, "form1098.html", "Form 1098"},
    {12, "form1096.html", "Form 1096"},
    {103, "printing.html", "Printing forms"},
    {19, "alignment.html", "Printing on red forms: offsets and alignment"},
    {23, "printer-setup.html", "Printer setup"},
    {24, "labels.html", "Mailing labels"},
    {20, "transfer.html", "Transferring last year's payer files"},
    {22, "password.html", "File passwords"},
    {105, "payees-csv.html", "Importing and exporting payees"},
    {104, "instructions-update.html", "IRS instructions and program updates"},
    {2, "support.html", "Technical Support"},
    {3, "license.html", "License Agreement"},
};

const QString kRoot = QStringLiteral("qrc:/help/");

} // namespace

std::span<const THelpTopic> HelpTopics() {
    return kTopics;
}

const THelpTopic& HelpTopic(int number) {
    for (const THelpTopic& topic : kTopics)
        if (topic.Number == number)
            return topic;
    return kTopics[0];
}

const THelpTopic* HelpTopicForUrl(const QUrl& url) {
    // Only the file name counts: qrc:/help/payer.html#top gives topic 10, and so does a page of
    // that name at any other path.
    const QString page = url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).fileName();
    for (const THelpTopic& topic : kTopics)
        if (page == QLatin1String(topic.Page))
            return &topic;
    return nullptr;
}

QUrl HelpTopicUrl(const THelpTopic& topic) {
    InitHelpResources();
    return QUrl(kRoot + QLatin1String(topic.Page));
}

QString HelpTopicText(const THelpTopic& topic) {
    // Keyed by topic number. A page that fails to open is cached as empty text too, so it is not
    // tried again.
    static QHash<int, QString> cache;
    if (const auto found = cache.constFind(topic.Number); found != cache.constEnd())
        return *found;
    InitHelpResources();
    QFile file(QStringLiteral(":/help/") + QLatin1String(topic.Page));
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll())).toPlainText();
    cache.insert(topic.Number, text);
    return text;
}

QList<int> SearchHelpTopics(const QString& query) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.split(blanks, Qt::SkipEmptyParts);
    QList<int> found;
    for (const THelpTopic& topic : kTopics) {
        // The title is searched along with the text, so a topic whose page could not be read is
        // still found by its title.
        const QString text = QLatin1String(topic.Title) + QLatin1Char('\n') + HelpTopicText(topic);
        bool all = true;
        // A blank query splits into no words, so all stays true and every topic is listed.
        for (const QString& word : words)
            all = all && text.contains(word, Qt::CaseInsensitive);
        if (all)
            found << topic.Number;
    }
    return found;
}

} // namespace pn
