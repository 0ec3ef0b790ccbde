#pragma once

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace PnTest {

// A shown, active window with two fields of one kind: the one under test and a neighbour the
// focus can move to.
template <class TField> struct TTwoFieldForm {
    QWidget Window;
    TField* Edit;
    TField* Next;
    TTwoFieldForm() {
        auto* layout = new QVBoxLayout(&Window);
        Edit = new TField(&Window);
        Next = new TField(&Window);
        layout->addWidget(Edit);
        layout->addWidget(Next);
    }
    bool Open() {
        Window.show();
        Window.activateWindow();
        if (!QTest::qWaitForWindowActive(&Window))
            return false;
        Edit->setFocus();
        return QApplication::focusWidget() == Edit;
    }
    void Leave() { QTest::keyClick(Edit, Qt::Key_Tab); }
};

} // namespace PnTest
