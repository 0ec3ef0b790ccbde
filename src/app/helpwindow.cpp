/*
 * Builds the help viewer and keeps its parts in step: the index list, the search box, the page
 * browser and the Contents, Back and Forward buttons. Every page change goes through the
 * QTextBrowser's source. Its sourceChanged signal drives the window title and the index selection,
 * and its history signals enable Back and Forward. Topic numbers travel in each index item's
 * Qt::UserRole data and are turned into page URLs by the helptopics functions. The browser does
 * not follow clicked links itself; they are routed through LinkClicked.
 */
#include "app/helpwindow.h"

#include "app/helptopics.h"
#include "common/apptexts.h"
#include "common/interaction.h"
#include "controls/dialogparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

using namespace pn;

namespace {
const QString kPageStyle = QStringLiteral("body { font-size: 10pt; }"
                                          "h1 { font-size: 15pt; color: #006060; }"
                                          "h2 { font-size: 12pt; color: #006060; }"
                                          "td, th { padding: 2px 6px; }"
                                          "th { text-align: left; background-color: #e0f0f0; }"
                                          ".note { background-color: #fff6d0; }");
} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(kAppTitle + QStringLiteral(" Help"));
    // Closing the help window never counts toward quitting the application, even when it is the
    // last window open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(880, 600);

    EdtSearch = new QLineEdit;
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setPlaceholderText(QStringLiteral("Search"));
    EdtSearch->setClearButtonEnabled(true);
    LstTopics = new QListWidget;
    LstTopics->setObjectName(QStringLiteral("LstTopics"));
    // The index lists the topics by title.
    std::vector<THelpTopic> sorted(HelpTopics().begin(), HelpTopics().end());
    // Sorts case-insensitively by title, so "File passwords" comes before "Form 1096" whatever the
    // order of the topic table.
    std::sort(sorted.begin(), sorted.end(), [](const THelpTopic& a, const THelpTopic& b) {
        return QLatin1String(a.Title).compare(QLatin1String(b.Title), Qt::CaseInsensitive) < 0;
    });
    for (const THelpTopic& topic : sorted) {
        auto* item = new QListWidgetItem(QLatin1String(topic.Title), LstTopics);
        item->setData(Qt::UserRole, topic.Number);
    }

    Viewer = new QTextBrowser;
    Viewer->setObjectName(QStringLiteral("Viewer"));
    // Links are not followed automatically. anchorClicked hands them to LinkClicked, which chooses
    // between the viewer and the desktop.
    Viewer->setOpenLinks(false);
    Viewer->document()->setDefaultStyleSheet(kPageStyle);

    BtnContents = MakeButton("BtnContents", QStringLiteral("&Contents"), false);
    BtnBack = MakeButton("BtnBack", QStringLiteral("&Back"), false);
    BtnForward = MakeButton("BtnForward", QStringLiteral("&Forward"), false);
    // Both buttons start disabled; backwardAvailable and forwardAvailable turn them on once the
    // viewer has history.
    BtnBack->setEnabled(false);
    BtnForward->setEnabled(false);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* indexLabel = new QLabel(QStringLiteral("&Index"));
    indexLabel->setBuddy(LstTopics);
    leftLayout->addWidget(EdtSearch);
    leftLayout->addWidget(indexLabel);
    leftLayout->addWidget(LstTopics, 1);
    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(Viewer);
    // Only the viewer grows when the window widens; the index keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({290, 590});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnContents);
    buttons->addWidget(BtnBack);
    buttons->addWidget(BtnForward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    connect(EdtSearch, &QLineEdit::textChanged, this, &THelpWindow::Search);
    connect(LstTopics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toInt()); });
    // itemClicked shows a topic on a single mouse click, while itemActivated covers activation
    // from the keyboard.
    connect(LstTopics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toInt()); });
    connect(Viewer, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
    connect(Viewer, &QTextBrowser::backwardAvailable, BtnBack, &QWidget::setEnabled);
    connect(Viewer, &QTextBrowser::forwardAvailable, BtnForward, &QWidget::setEnabled);
    connect(Viewer, &QTextBrowser::sourceChanged, this, &THelpWindow::SelectInIndex);
    connect(BtnContents, &QPushButton::clicked, this, [this] { ShowTopic(1); });
    connect(BtnBack, &QPushButton::clicked, Viewer, &QTextBrowser::backward);
    connect(BtnForward, &QPushButton::clicked, Viewer, &QTextBrowser::forward);
}

void THelpWindow::ShowTopic(int number) {
    // A click in the index also activates the item; the page is not put in the history twice.
    if (CurrentTopic() == HelpTopic(number).Number)
        return;
    // An unknown number resolves to Contents both in the check above and here, so asking for 999
    // while Contents is shown does nothing.
    Viewer->setSource(HelpTopicUrl(HelpTopic(number)));
}

int THelpWindow::CurrentTopic() const {
    // Gives 0 before any page is loaded, or when the viewer shows a URL that belongs to no topic
    // page.
    const THelpTopic* topic = HelpTopicForUrl(Viewer->source());
    return topic ? topic->Number : 0;
}

void THelpWindow::Search(const QString& query) {
    const QList<int> found = SearchHelpTopics(query);
    for (int row = 0; row < LstTopics->count(); ++row) {
        QListWidgetItem* item = LstTopics->item(row);
        // Rows are hidden rather than removed, so the sorted index and each row's topic number
        // stay intact for the next query.
        item->setHidden(!found.contains(item->data(Qt::UserRole).toInt()));
    }
}

void THelpWindow::LinkClicked(const QUrl& url) {
    // Relative links resolve against the current page: "payer.html" clicked on
    // qrc:/help/contents.html becomes qrc:/help/payer.html and stays in the viewer. Any other
    // scheme, such as https or mailto, goes to ShellOpen.
    const QUrl target = Viewer->source().resolved(url);
    if (target.scheme() == QLatin1String("qrc"))
        Viewer->setSource(target);
    else
        ShellOpen(target);
}

void THelpWindow::SelectInIndex(const QUrl& page) {
    // Called while the viewer changes pages, before source() tells the new one.
    const THelpTopic* topic = HelpTopicForUrl(page);
    // A page that no topic owns gives 0. HelpTopic then supplies the Contents title, and since no
    // index row carries 0 the selection is left as it was.
    const int current = topic ? topic->Number : 0;
    setWindowTitle(kAppTitle + QStringLiteral(" Help - ") +
                   QLatin1String(HelpTopic(current).Title));
    for (int row = 0; row < LstTopics->count(); ++row) {
        QListWidgetItem* item = LstTopics->item(row);
        if (item->data(Qt::UserRole).toInt() == current) {
            // Blocks the list's signals while its current item moves, so nothing connected to the
            // list reacts to this move made in code.
            const QSignalBlocker quiet(LstTopics);
            LstTopics->setCurrentItem(item);
            return;
        }
    }
}
