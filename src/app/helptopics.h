#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <span>

// The program's help: HTML pages compiled into the program (resources/help), each addressed by
// a topic number. Topics 1 to 26 are the help contexts of the windows and menu items (1
// Contents, 2 Technical Support, 3 License Agreement, 10 the payer screen, ...); numbers above
// 100 are pages no window asks for, reached from the contents, the index and the search.
namespace pn {

struct THelpTopic {
    int Number;
    const char* Page; // file name under resources/help
    const char* Title;
};

// Every topic, in the order of the contents page.
std::span<const THelpTopic> HelpTopics();
// The topic with that number; Contents (1) for a number no page carries.
const THelpTopic& HelpTopic(int number);
// The topic whose page is `url` (fragment ignored), or nullptr.
const THelpTopic* HelpTopicForUrl(const QUrl& url);
QUrl HelpTopicUrl(const THelpTopic& topic);
// The page's text without markup.
QString HelpTopicText(const THelpTopic& topic);
// Numbers of the topics whose title or text holds every word of `query` (letter case ignored),
// in the order of HelpTopics(). An empty query matches every topic.
QList<int> SearchHelpTopics(const QString& query);

} // namespace pn
