#include "controls/stateedit.h"

#include "common/textutils.h"
#include "controls/editbase.h"

#include <QKeyEvent>

namespace pn {

const QStringList& TStateEdit::StateList() {
    static const QStringList list = {
        QStringLiteral("AK"), QStringLiteral("AL"), QStringLiteral("AR"), QStringLiteral("AZ"),
        QStringLiteral("CA"), QStringLiteral("CO"), QStringLiteral("CT"), QStringLiteral("DC"),
        QStringLiteral("DE"), QStringLiteral("FL"), QStringLiteral("GA"), QStringLiteral("GU"),
        QStringLiteral("HI"), QStringLiteral("IA"), QStringLiteral("ID"), QStringLiteral("IL"),
        QStringLiteral("IN"), QStringLiteral("KS"), QStringLiteral("KY"), QStringLiteral("LA"),
        QStringLiteral("MA"), QStringLiteral("MD"), QStringLiteral("ME"), QStringLiteral("MI"),
        QStringLiteral("MN"), QStringLiteral("MO"), QStringLiteral("MS"), QStringLiteral("MT"),
        QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("NE"), QStringLiteral("NH"),
        QStringLiteral("NJ"), QStringLiteral("NM"), QStringLiteral("NV"), QStringLiteral("NY"),
        QStringLiteral("OH"), QStringLiteral("OK"), QStringLiteral("OR"), QStringLiteral("PA"),
        QStringLiteral("PR"), QStringLiteral("RI"), QStringLiteral("SC"), QStringLiteral("SD"),
        QStringLiteral("TN"), QStringLiteral("TX"), QStringLiteral("UT"), QStringLiteral("VA"),
        QStringLiteral("VI"), QStringLiteral("VT"), QStringLiteral("WA"), QStringLiteral("WI"),
        QStringLiteral("WV"), QStringLiteral("WY")};
    return list;
}

TStateEdit::TStateEdit(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    addItems(StateList());
    setCurrentIndex(-1);
    resize(50, sizeHint().height());
    // A scrolling list of about ten codes: styles that pop the list up like a menu over the box
    // ignore the visible-items count and open a column the height of the screen.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(10);
}

QSize TStateEdit::sizeHint() const {
    return {50, QComboBox::sizeHint().height()};
}

void TStateEdit::SetCode(const QString& code) {
    setCurrentIndex(IndexOfTextIn(code, StateList()) - 1);
}

QString TStateEdit::Code() const {
    return currentIndex() < 0 ? QString() : currentText();
}

void TStateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::AltModifier)) {
        if (FOkToDel)
            setCurrentIndex(-1);
        event->accept();
        return;
    }
    QChar key = KeyChar(event);
    if (key.isNull()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
        key = QChar(key.unicode() - 32);
    if (key.unicode() == 8) {
        if (FOkToDel)
            setCurrentIndex(-1);
        return;
    }
    const QStringList& list = StateList();
    const int current = currentIndex();
    if (current >= 0 && list[current].front() == key) {
        // The next code with the same letter, wrapping to the first one.
        if (current + 1 < list.size() && list[current + 1].front() == key) {
            setCurrentIndex(current + 1);
            return;
        }
    }
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].front() == key) {
            setCurrentIndex(i);
            return;
        }
    }
}

} // namespace pn
