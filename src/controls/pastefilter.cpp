/*
 * Routes every way text can be pasted or dropped into one line edit through the keep function. The
 * filter is parented to the edit, so it lives as long as the edit. Key, context-menu and
 * middle-button pastes all end in InsertFiltered, which filters first and then cuts the text to
 * the room left. A drop from outside is rewritten with filtered text and resent to the edit.
 * Read-only edits get every event untouched.
 */
#include "controls/pastefilter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace pn {

TPasteFilter::TPasteFilter(QLineEdit* edit, TKeep keep, bool takePasteKeys)
    : QObject(edit), FEdit(edit), FKeep(std::move(keep)), FTakePasteKeys(takePasteKeys) {
    edit->installEventFilter(this);
}

void TPasteFilter::InsertFiltered(const QString& text) const {
    if (FEdit->isReadOnly())
        return;
    // The line edit would cut the raw text to the room left and filter afterwards, losing allowed
    // characters behind refused ones; filtering first keeps them.
    const qsizetype room =
        FEdit->maxLength() - (FEdit->text().size() - FEdit->selectedText().size());
    FEdit->insert(FKeep(text).left(std::max<qsizetype>(room, 0)));
}

bool TPasteFilter::HandlePasteKey(const QKeyEvent* event) const {
    if (!event->matches(QKeySequence::Paste))
        return false;
    // The paste key is consumed even when nothing survives the filter, so the edit never pastes
    // the raw clipboard.
    InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    return true;
}

bool TPasteFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEdit || FEdit->isReadOnly())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (FTakePasteKeys && HandlePasteKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::ContextMenu: {
        // The edit's own menu, with Paste going through the filter.
        QMenu* menu = FEdit->createStandardContextMenu();
        // popup returns at once, so the menu deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The Paste action is found by the edit's own translated label. startsWith lets the match
        // hold when the label has more text after it.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(paste))
                continue;
            // Dropping the edit's connection stops the raw paste from running as well as the
            // filtered one.
            disconnect(action, &QAction::triggered, FEdit, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            });
        }
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Middle-button paste is only taken over where the platform has a selection clipboard;
        // elsewhere the release goes on as usual.
        if (mouse->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            break;
        // Deselecting first makes the selection text go in at the cursor instead of replacing the
        // selected text.
        FEdit->deselect();
        InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        // Text dragged within the field is already filtered; text from outside is filtered and
        // cut here and then dropped by the edit as usual.
        auto* drop = static_cast<QDropEvent*>(event);
        // Drags that start in this field, or that carry no text, pass through unchanged.
        if (drop->source() == FEdit || !drop->mimeData()->hasText())
            break;
        // Here the room does not count the selection, since a drop does not replace it.
        const QString kept =
            FKeep(drop->mimeData()->text())
                .left(std::max<qsizetype>(FEdit->maxLength() - FEdit->text().size(), 0));
        QMimeData filtered;
        filtered.setText(kept);
        QDropEvent copy(drop->position(), drop->possibleActions(), &filtered, drop->buttons(),
                        drop->modifiers(), drop->type());
        // The filter is removed while the copy is sent so the copy does not come back into this
        // handler.
        FEdit->removeEventFilter(this);
        QCoreApplication::sendEvent(FEdit, &copy);
        FEdit->installEventFilter(this);
        // The copy's outcome is passed back to the original event so the drag source sees whether
        // the drop happened and how.
        drop->setDropAction(copy.dropAction());
        drop->setAccepted(copy.isAccepted());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pn
