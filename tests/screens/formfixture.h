#pragma once

#include "payerfixture.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <memory>

// A payer file written by the test into `folder`, opened in a data module, and one screen over
// it; what counts is what reaches the .PE21 file.
namespace formfixture {

// A payer with name, address, EIN and both state and locality lines.
inline TRecord Payer(bool secondStateLine = true) {
    namespace R = PayerField;
    TRecord r(PayerLayout());
    r.setText(R::PayerName, QStringLiteral("Acme Tools"));
    r.setText(R::TradeName, QStringLiteral("Acme & Sons"));
    r.setText(R::Address1, QStringLiteral("1 Main St"));
    r.setText(R::Address2, QStringLiteral("Suite 4"));
    r.setText(R::CityStZip, QStringLiteral("Springfield IL 62701"));
    r.setText(R::PhoneNum, QStringLiteral("217-555-1234"));
    r.setText(R::EmpIDNum, QStringLiteral("12-3456789"));
    r.setText(R::SocSecNum, QStringLiteral("123-45-6789"));
    r.setText(R::StateName1, QStringLiteral("IL"));
    r.setText(R::StateID1, QStringLiteral("1234567"));
    r.setText(R::Locality1, QStringLiteral("Springfield"));
    r.setText(R::RTN, QStringLiteral("071000013"));
    if (secondStateLine) {
        r.setText(R::StateName2, QStringLiteral("WI"));
        r.setText(R::StateID2, QStringLiteral("7654321"));
        r.setText(R::Locality2, QStringLiteral("Madison"));
    }
    return r;
}

// A business payee with a second name line; the 1099-S closing date is valid, so the 1099-S
// screen can leave it.
inline TRecord Payee(const QString& name) {
    namespace E = PayeeField;
    TRecord r = fixture::Payee(name);
    r.setText(E::CompName, name + QStringLiteral(" LLC"));
    r.setText(E::Address1, QStringLiteral("9 Elm St"));
    r.setText(E::CityStZip, QStringLiteral("Peoria IL 61602"));
    r.setText(E::SSN_IDNum, QStringLiteral("98-7654321"));
    r.setText(E::F1099S1, QStringLiteral("06/30/2021"));
    return r;
}

class TFormFixture {
public:
    explicit TFormFixture(const QString& folder) : FFolder(folder) {
        User = std::make_unique<TScriptedInteraction>();
        Dm = std::make_unique<TFrmDataModule>();
    }
    ~TFormFixture() {
        Screen.reset();
        if (Dm->RSPayee.Active())
            Dm->ClosePayerFile();
        Dm.reset();
        User.reset();
    }

    // Writes and opens a pair; the current payee is the first.
    bool Open(const TRecord& payer, const QList<TRecord>& payees) {
        Screen.reset();
        if (Dm->RSPayee.Active())
            Dm->ClosePayerFile();
        static int serial = 0;
        File = fixture::WritePair(FFolder + QStringLiteral("/F%1").arg(++serial), payer, payees);
        return Dm->OpenPayerFile(File);
    }
    // Shows a screen made by `make` and waits until it is active.
    template <class TScreen, class F> TScreen* Show(F&& make) {
        auto screen = make(*Dm);
        TScreen* raw = screen.get();
        Screen = std::move(screen);
        raw->show();
        if (!QTest::qWaitForWindowActive(raw))
            qWarning("screen not active");
        return raw;
    }

    TRecord FilePayee(int number) const {
        TRecord r(PayeeLayout());
        const QByteArray bytes = fixture::ReadBytes(File).mid((number - 1) * 1528, 1528);
        r.Assign(bytes.constData(), int(bytes.size()));
        return r;
    }
    QByteArray FileBytes() const { return fixture::ReadBytes(File); }
    static QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // The key as the user presses it in the focused widget.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    QString FFolder;
    QString File;
    std::unique_ptr<TScriptedInteraction> User;
    std::unique_ptr<TFrmDataModule> Dm;
    std::unique_ptr<QDialog> Screen;
};

} // namespace formfixture
