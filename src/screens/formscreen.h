#pragma once

#include "common/interaction.h"
#include "controls/editbase.h"
#include "screens/facescreen.h"
#include "storage/records.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <span>

class QKeyEvent;

namespace pn {

class TKeyPreview;
class TRSNavigator;

// The kinds of box control a form screen lays over its face.
enum class TBoxKind {
    Money,    // amount: right-aligned, 2 cent digits, 9 dollar digits, no "$", no minus key
    Check,    // check box drawn as a one-character field
    AcctNum,  // account number: upper case, 25 characters of A-Z, 0-9 and "-"
    Plain,    // ordinary text field, any characters
    Filtered, // text field with a character filter (ValidChars) and letter case
    Digits,   // digits only; an Int32 field is shown as a decimal number and saved as one
    Date,     // date field "mm/dd/yyyy"
    DistCode, // the 1099-R distribution code: centred, upper case, two characters, tag 100
};

// One row of a form screen's description: the control, the payee field it edits, its tooltip
// and the options of its kind. The control's rectangle on the face comes from the report project
// under the control's name. Rows stand in tab order.
struct TBoxDef {
    const char* Name;
    TBoxKind Kind;
    const TFieldDef* Field;
    const char* Hint;
    int MaxLength = 0; // Plain, Filtered, Digits: characters the control takes
    TAlignment Align = TAlignment::Left;
    const char* ValidChars = "[]"; // Filtered
    TCharCase Case = TCharCase::Normal;
    bool TabStop = true;
};

// A whole form screen as data.
struct TFormScreenDef {
    TFormType Form;
    const char* Caption;
    int HelpContext; // help topic on F1; 0 for none
    const char* InstructionFile;
    const char* MissingFileMessage;
    bool TradeNameLine; // false: no trade-name label, the payer's name always on the first line
    std::span<const char* const> PayerLabels; // beyond the name, address, phone and TIN labels
    std::span<const TBoxDef> Boxes;
};

// The marker of the distribution-code field, by which the highlight recognises it.
inline constexpr int kDistCodeTag = 100;

// A payee form screen (1098, 1099-DIV ... 1099-S), built from its description: the face of its
// report as background, the payer's and the current payee's labels, one control per row over its
// box, the navigator (First, Next, Prior, Last, List), Print, Close and Help.
//
// Every way off a payee - a move, the list, Close, Escape, Print - first checks the boxes
// (ValidateBoxes), copies them into the current payee record and posts it; a broken rule puts the
// focus into its box, shows its message and leaves the payee current with nothing saved.
class TFrmFormScreen : public TFrmFaceScreen {
    Q_OBJECT
public:
    TFrmFormScreen(TFrmDataModule& dm, const TFormScreenDef& def, QWidget* parent = nullptr);
    ~TFrmFormScreen() override;

    TRSNavigator* RSNavigator = nullptr;

    const TFormScreenDef& Def() const { return FDef; }
    // The control of a row, by its name; nullptr when the screen has none.
    TEditBase* Box(const QString& name) const;
    // The controls in row order.
    const QList<TEditBase*>& Boxes() const { return FBoxes; }

    // Re-reads the current payee, loads the boxes and labels, binds the navigator and reloads the
    // form's alignment offsets.
    void FormShow();
    void LoadBoxes();
    // Copies the controls into their fields of `payee`, touching no other field.
    void SaveBoxes(TRecord& payee) const;
    // Raises EFieldException (focus moved where the rule says) on the first broken box rule.
    void ValidateBoxes();
    // ValidateBoxes, SaveBoxes into the current payee, post.
    void FormClose();
    void RSNavigatorBeforeAction(TRSNavigator* sender);
    void RSNavigatorAfterAction(TRSNavigator* sender);
    void RSNavigatorBtnListClick(TRSNavigator* sender);
    bool FormKeyDown(QKeyEvent* event);
    void BtnHelpClick();
    void BtnPrintClick();

    void done(int result) override;

protected:
    void FirstShow() override;
    // A double click into a box; true when the screen used it (the 1099-R opens its code list).
    virtual bool BoxDoubleClick(TEditBase* box) {
        Q_UNUSED(box);
        return false;
    }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEditBase* CreateBox(const TBoxDef& row);
    void LoadPayerLabels();
    void SaveAndPost();

    const TFormScreenDef& FDef;
    QList<TEditBase*> FBoxes;
    TKeyPreview* FKeyPreview = nullptr;
    bool FLoaded = false;
};

} // namespace pn
