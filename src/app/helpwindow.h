#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

// The help viewer: an index of every topic with a search box on the left, the topic's page on
// the right. Links between pages stay in the window; web and mail links go to the desktop.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    void ShowTopic(int number);
    // The topic on display (0 when none).
    int CurrentTopic() const;
    // Narrows the index to the topics holding every word of `query`.
    void Search(const QString& query);

    QLineEdit* EdtSearch;
    QListWidget* LstTopics;
    QTextBrowser* Viewer;
    QPushButton* BtnContents;
    QPushButton* BtnBack;
    QPushButton* BtnForward;

private:
    void LinkClicked(const QUrl& url);
    void SelectInIndex(const QUrl& page);
};
