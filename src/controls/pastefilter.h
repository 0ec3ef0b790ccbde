#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace pn {

// Makes text that the user pastes or drops into a line edit pass through `Keep` before it is cut
// to the field's maximum length, so a paste loses only characters the field refuses: a ZIP field
// holding "45402" takes "12-3" from a pasted "ab12-3x", not "12-". Installed on the edit, it takes
// over the context menu's Paste, the middle-button paste of the selection and drops from outside;
// the paste keys too when `takePasteKeys` is set, otherwise the edit's key handling calls
// HandlePasteKey for the paste keys it lets through.
class TPasteFilter : public QObject {
public:
    using TKeep = std::function<QString(const QString&)>;
    TPasteFilter(QLineEdit* edit, TKeep keep, bool takePasteKeys = false);

    // Replaces the selection by the kept part of `text`, as much of it as the field has room for.
    void InsertFiltered(const QString& text) const;
    // True (and the clipboard pasted through the filter) when the key is a paste key.
    bool HandlePasteKey(const QKeyEvent* event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* FEdit;
    TKeep FKeep;
    bool FTakePasteKeys;
};

} // namespace pn
