#pragma once

#include "screens/formscreen.h"

#include <memory>

class QLabel;

// The seven payee form screens: each is the common form screen over its own description (the
// tables in formscreens.cpp). Only the 1099-R adds behaviour: the hint beside box 7 and the list
// of distribution codes on a double click into it.
namespace pn {

// The description of a form type's screen.
const TFormScreenDef& FormScreenDef(TFormType form);

class TFrm1098 : public TFrmFormScreen {
    Q_OBJECT
public:
    explicit TFrm1098(TFrmDataModule& dm, QWidget* parent = nullptr);
};

class TFrm1099DIV : public TFrmFormScreen {
    Q_OBJECT
public:
    explicit TFrm1099DIV(TFrmDataModule& dm, QWidget* parent = nullptr);
};

class TFrm1099INT : public TFrmFormScreen {
    Q_OBJECT
public:
    explicit TFrm1099INT(TFrmDataModule& dm, QWidget* parent = nullptr);
};

class TFrm1099MISC : public TFrmFormScreen {
    Q_OBJECT
public:
    explicit TFrm1099MISC(TFrmDataModule& dm, QWidget* parent = nullptr);
};

class TFrm1099NEC : public TFrmFormScreen {
    Q_OBJECT
public:
    explicit TFrm1099NEC(TFrmDataModule& dm, QWidget* parent = nullptr);
};

// Box 7 takes one or two distribution codes. While it has the focus the yellow hint panel
// LblBox7Hint beside the form says that a double click lists the valid codes; the code picked
// there is appended to a single code already in the box and otherwise replaces the box.
class TFrm1099R : public TFrmFormScreen {
    Q_OBJECT
public:
    explicit TFrm1099R(TFrmDataModule& dm, QWidget* parent = nullptr);

    QLabel* LblBox7Hint = nullptr;

    void FieldEnter(TEditBase* field) override;
    void FieldExit(TEditBase* field) override;
    void F1099R7DblClick();

protected:
    bool BoxDoubleClick(TEditBase* box) override;

private:
    static bool IsCodeField(const TEditBase* field);
};

class TFrm1099S : public TFrmFormScreen {
    Q_OBJECT
public:
    explicit TFrm1099S(TFrmDataModule& dm, QWidget* parent = nullptr);
};

// The screen of a form type, as the Forms menu opens it.
std::unique_ptr<TFrmFormScreen> CreateFormScreen(TFormType form, TFrmDataModule& dm,
                                                 QWidget* parent = nullptr);

} // namespace pn
