/*
 * Builds seven tool buttons from kButtons, whose order matches TNavigationButtons and
 * TButtonAction, so one index serves as button, action and bit of the visible set. Clicks and Alt
 * shortcuts both go through Press. Press checks that a set is attached, active and
 * auto-performing, then runs OnBeforeAction, the record set call and OnAfterAction. Unless the
 * press was vetoed, it then refreshes the enabled states. LayoutButtons sizes the widget to 22
 * pixels per visible button.
 */
#include "controls/rsnavigator.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/interaction.h"
#include "controls/glyphs.h"
#include "storage/recordset.h"

#include <QToolButton>

namespace pn {

namespace {
struct TButtonSpec {
    const char* Name;
    const char* Glyph;
    const char* Hint;
    int Key;
};
// The order must match both enums, and Key is the letter pressed with Alt.
const TButtonSpec kButtons[7] = {
    {"NavBtnFirst", "NAV_FIRST", "First Record", Qt::Key_F},
    {"NavBtnNext", "NAV_NEXT", "Next Record", Qt::Key_N},
    {"NavBtnPrior", "NAV_PRIOR", "Prior Record", Qt::Key_P},
    {"NavBtnLast", "NAV_LAST", "Last Record", Qt::Key_L},
    {"NavBtnList", "NAV_LIST", "List Records", Qt::Key_I},
    {"NavBtnNew", "NAV_NEW", "New Record", Qt::Key_E},
    {"NavBtnDelete", "NAV_DELETE", "Delete Record", Qt::Key_D},
};
} // namespace

TRSNavigator::TRSNavigator(QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < 7; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kButtons[i].Name));
        b->setIcon(NavGlyph(QString::fromLatin1(kButtons[i].Glyph)));
        b->setToolTip(QString::fromLatin1(kButtons[i].Hint));
        b->setAutoRaise(true);
        // No focus, so a click leaves the keyboard focus in the screen's field.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this,
                [this, i] { Press(static_cast<TNavigationButtons>(i)); });
        FButtons[i] = b;
    }
    // 154 is 7 buttons of 22 pixels; LayoutButtons then fits the width to the visible count.
    resize(154, 22);
    LayoutButtons();
    UpdateButtons();
}

void TRSNavigator::SetRecordSet(TRecordSet* recordSet) {
    if (recordSet == FRecordSet)
        return;
    FRecordSet = recordSet;
    UpdateButtons();
}

void TRSNavigator::SetVisibleButtons(TNavBtns buttons) {
    // The comparison is made before masking, and bits above the seventh are dropped.
    if (buttons == FNavBtns)
        return;
    FNavBtns = buttons & kAllNavBtns;
    LayoutButtons();
}

void TRSNavigator::SetAutoPerform(bool value) {
    FPerform = value;
    UpdateButtons();
}

QString TRSNavigator::Hint(TNavigationButtons button) const {
    return FButtons[button]->toolTip();
}

void TRSNavigator::SetHint(TNavigationButtons button, const QString& hint) {
    FButtons[button]->setToolTip(hint);
}

void TRSNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void TRSNavigator::LayoutButtons() {
    int visible = 0;
    for (int i = 0; i < 7; ++i)
        if (FNavBtns & (1u << i))
            ++visible;
    // With no button visible, the widget keeps its last size and layout.
    if (visible == 0)
        return;
    const int width = 22 * visible;
    // The resize calls resizeEvent, which runs this again; the width then already matches, so it
    // does not recurse further.
    if (this->width() != width)
        resize(width, height());
    // `each` is always 22. For example, First, Next and Last visible give a width of 66 and x
    // positions 0, 22 and 44.
    const int each = width / visible;
    int x = 0;
    for (int i = 0; i < 7; ++i) {
        const bool shown = FNavBtns & (1u << i);
        FButtons[i]->setVisible(shown);
        if (shown) {
            FButtons[i]->setGeometry(x, 0, each, height());
            x += each;
        }
    }
}

void TRSNavigator::InitNavigator() {
    UpdateButtons();
}

void TRSNavigator::UpdateButtons() {
    // Every button is disabled when there is no set, the set is inactive or AutoPerform is off.
    const bool usable = FRecordSet && FRecordSet->Active() && FPerform;
    if (!usable) {
        for (QToolButton* b : FButtons)
            b->setEnabled(false);
        return;
    }
    const TRecordSet& rs = *FRecordSet;
    const bool notFirst = !rs.Bof();
    const bool notLast = !rs.Eof();
    // List and Delete need more than one record; New needs room under MaxRec and a set that is not
    // browse-only.
    const bool list = rs.RecordCount() > 1;
    FButtons[nbFirst]->setEnabled(notFirst);
    FButtons[nbPrior]->setEnabled(notFirst);
    FButtons[nbNext]->setEnabled(notLast);
    FButtons[nbLast]->setEnabled(notLast);
    FButtons[nbList]->setEnabled(list);
    FButtons[nbNew]->setEnabled(rs.RecordCount() < rs.MaxRec() && !rs.BrowseOnly());
    FButtons[nbDelete]->setEnabled(list && !rs.BrowseOnly());
}

void TRSNavigator::Press(TNavigationButtons button) {
    if (!FRecordSet || !FRecordSet->Active() || !FPerform)
        return;
    // The cast depends on the two enums sharing their order; the hooks read the action through
    // Action().
    FAction = static_cast<TButtonAction>(button);
    // A refusal (a screen's validation error) ends the press and is shown here: an exception
    // must not unwind through the event loop.
    try {
        if (OnBeforeAction)
            OnBeforeAction(this);
        // A veto returns before UpdateButtons, so the enabled states stay as they were.
        if (FCancel) {
            FCancel = false;
            return;
        }
        switch (FAction) {
        case baFirst:
            FRecordSet->FirstRec();
            break;
        case baNext:
            FRecordSet->NextRec();
            break;
        case baPrior:
            FRecordSet->PriorRec();
            break;
        case baLast:
            FRecordSet->LastRec();
            break;
        case baList:
            // List does not move the set itself; what happens is up to OnBtnListClick.
            if (OnBtnListClick)
                OnBtnListClick(this);
            break;
        case baNew:
            FRecordSet->NewRec();
            break;
        case baDelete:
            FRecordSet->DeleteRec();
            break;
        }
        if (OnAfterAction)
            OnAfterAction(this);
    } catch (const EAbort&) {
    } catch (const EPn1099Exception& error) {
        // EAbort ends the press silently, while other EPn1099Exception errors are shown. Either
        // way OnAfterAction is skipped, but the buttons are still refreshed.
        ShowMessageBox(ErrorDisplayText(error.Message()), kAppTitle, TMsgButtons::Ok,
                       TMsgIcon::Error);
    }
    // This reset also clears a Cancel() called from OnAfterAction, so it cannot veto the next
    // press.
    FCancel = false;
    UpdateButtons();
}

bool TRSNavigator::KeyDownHandler(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt are compared, and Alt must be alone, so Alt+Shift+F presses
    // nothing.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods != Qt::AltModifier)
        return false;
    for (int i = 0; i < 7; ++i) {
        if (kButtons[i].Key != key)
            continue;
        // A matching letter whose button is hidden or disabled returns false, so the key is left
        // for others.
        if (!(FNavBtns & (1u << i)) || !FButtons[i]->isEnabled())
            return false;
        Press(static_cast<TNavigationButtons>(i));
        return true;
    }
    return false;
}

} // namespace pn
