/*
 * Shared helpers for the data-entry screens: a key filter that lets a window handle keys before
 * its fields, field-error and closing-save handling built on the exception and message-box
 * helpers, a process-wide help hook, navigator hints, and the creation and sizing of labels and
 * line edits. TKeyPreview registers itself with the application when constructed and removes
 * itself in its destructor; its QObject parent is the form, so it is destroyed with the form.
 * Every sizing helper ends in FitToWidth, which turns a pixel width of text into a minimum widget
 * width through the style.
 */
#include "screens/screenutils.h"

#include "controls/filteredit.h"
#include "controls/rsnavigator.h"

#include "common/apptexts.h"
#include "common/errordisplay.h"
#include "common/exceptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

namespace pn {

TKeyPreview::TKeyPreview(QWidget* form) : QObject(form), FForm(form) {
    // Qt hands a key to the focused widget first; filtering at the application and keeping only
    // the keys aimed into our window lets the window see them before its fields.
    qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview() {
    qApp->removeEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on widgets reach OnKeyDown; with no handler set, or once the form is gone
    // (the QPointer becomes null), every event passes on unchanged.
    if (event->type() != QEvent::KeyPress || !FForm || !OnKeyDown || !watched->isWidgetType())
        return false;
    // window() maps a field, however deeply nested, to its top-level window, so keys aimed at any
    // other window are left alone.
    if (static_cast<QWidget*>(watched)->window() != FForm)
        return false;
    // Returning true consumes the event, so a key the handler used never reaches the focused
    // field.
    return OnKeyDown(static_cast<QKeyEvent*>(event));
}

bool IsUnusedAltChord(const QKeyEvent* event) {
    // Shift is not in the mask, so Alt+Shift+X still yields mods equal to Alt alone and counts as
    // a chord; Ctrl+Alt combinations fail the equality.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return mods == Qt::AltModifier && !event->text().isEmpty() && event->text().front().isPrint();
}

void RaiseFieldError(QWidget* field, const QString& message) {
    // The focus moves before the throw, so whoever catches EFieldException finds the cursor
    // already in the offending field; a null field leaves the focus where it is.
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    throw EFieldException(message);
}

bool SavedForClosing(const std::function<void()>& save) {
    bool writeFailed = false;
    if (RunGuarded([&] {
            try {
                // The catch only records that the write failed and rethrows, so RunGuarded still
                // handles the error as it does any other.
                save();
            } catch (const EFileError&) {
                writeFailed = true;
                throw;
            }
        }))
        return true;
    // Only a failed write offers to close anyway; any other failure, such as a broken field rule,
    // returns false without a prompt.
    return writeFailed &&
           ShowMessageBox(QStringLiteral("Your changes could not be saved. Close anyway?"),
                          kAppTitle, TMsgButtons::OkCancel, TMsgIcon::Warning) == TMsgResult::Ok;
}

namespace {
std::function<void(int)>& HelpHandler() {
    // A function-local static is created on first use and stays empty until SetHelpHandler fills
    // it.
    static std::function<void(int)> handler;
    return handler;
}
} // namespace

void SetHelpHandler(std::function<void(int)> handler) {
    HelpHandler() = std::move(handler);
}

void ShowHelpTopic(int helpContext) {
    // An empty handler turns the request into a no-op instead of raising std::bad_function_call.
    if (HelpHandler())
        HelpHandler()(helpContext);
}

void SetPayeeNavigatorHints(TRSNavigator* navigator) {
    navigator->SetBtnFirstHint(QStringLiteral("First Payee (Alt + F)"));
    navigator->SetBtnNextHint(QStringLiteral("Next Payee (Alt + N)"));
    navigator->SetBtnPriorHint(QStringLiteral("Prior Payee (Alt + P)"));
    navigator->SetBtnLastHint(QStringLiteral("Last Payee (Alt + L)"));
    navigator->SetBtnListHint(QStringLiteral("List Payee (Alt + I)"));
    navigator->SetBtnNewHint(QStringLiteral("New Record (Alt + E)"));
    navigator->SetBtnDeleteHint(QStringLiteral("Delete Record (Alt + D)"));
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    // A window that has no screen yet is left where it is.
    if (!screen)
        return;
    // frameGeometry includes the title bar and borders, so the whole decorated window is centred
    // within the screen's available area.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {
void FitToWidth(QLineEdit* edit, int textPixels) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QSize size = edit->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(textPixels + 8, edit->sizeHint().height()), edit);
    edit->setMinimumWidth(size.width());
}
} // namespace

// Up to 12 characters the width of that many '8's is measured, so a 5-character ZIP field fits
// "88888"; a 30-character name field gets 30 times the average width.
void FitToChars(QLineEdit* edit, int chars) {
    const QFontMetrics metrics(edit->font());
    // Average character width keeps long fields from growing wider than the screen needs, while
    // short coded fields (ZIP, numbers) get room for all their digits.
    FitToWidth(edit, chars <= 12 ? metrics.horizontalAdvance(QString(chars, QLatin1Char('8')))
                                 : metrics.averageCharWidth() * chars);
}

void FitToText(QLineEdit* edit, const QString& sample) {
    FitToWidth(edit, QFontMetrics(edit->font()).horizontalAdvance(sample));
}

QLabel* MakeLabel(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption);
    // A null buddy is allowed and simply skipped.
    label->setTextFormat(Qt::PlainText);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// The new field has no parent; it belongs to whichever layout or widget it is added to.
QLineEdit* TextField(const char* name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    // maxLength both caps what can be typed and sets the field's width.
    FitToChars(edit, maxLength);
    return edit;
}

TFilterEdit* FilterField(const char* name, int maxLength, const char* validChars,
                         TCharCase charCase) {
    auto* edit = new TFilterEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    // validChars is read as Latin-1 text.
    edit->SetValidChars(QLatin1String(validChars));
    edit->SetCharCase(charCase);
    FitToChars(edit, maxLength);
    return edit;
}

} // namespace pn
