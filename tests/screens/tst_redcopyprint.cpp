// Printing on the pre-printed red copies from every form screen and the 1096 screen: Print, the
// copy-type dialog answered "Pre-Printed IRS red copy", the print dialog printing to a PDF file.
// The sheets hold the values where the layouts put them, shifted by the screen's stored offsets.
#include "common/settingsstore.h"
#include "controls/checkboxedit.h"
#include "formfixture.h"
#include "modalhelper.h"
#include "pdfwords.h"
#include "printing/frmselectformtype.h"
#include "printing/printsetup.h"
#include "screens/formscreen.h"
#include "screens/formscreens.h"
#include "screens/frm1096.h"
#include "temphome.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace pn;
using namespace formfixture;

class TstRedCopyPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PnTest::UseHome(FHome.path());
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }
    void init() {
        F = std::make_unique<TFormFixture>(FHome.path());
        QFile::remove(Pdf());
    }
    void cleanup() { F.reset(); }

    void formScreens_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("box"); // makes a payee's form
        QTest::addColumn<double>("secondSlot");
        QTest::newRow("1098") << int(ft1098) << "F1098_1" << 6.03;
        QTest::newRow("1099-DIV") << int(ft1099DIV) << "F1099DIV1a" << 6.03;
        QTest::newRow("1099-INT") << int(ft1099INT) << "F1099INT1" << 6.05;
        QTest::newRow("1099-MISC") << int(ft1099MISC) << "F1099MISC1" << 6.03;
        QTest::newRow("1099-NEC") << int(ft1099NEC) << "F1099NEC1" << 4.2;
        QTest::newRow("1099-R") << int(ft1099R) << "F1099R1" << 6.03;
        QTest::newRow("1099-S") << int(ft1099S) << "F1099S2" << 4.2;
    }
    void formScreens() {
        QFETCH(int, form);
        QFETCH(QString, box);
        QFETCH(double, secondSlot);
        StoreOffsets(OffsetFormOfType(form), {0.1, -0.05});
        QList<TRecord> payees;
        for (const char* name : {"Beta", "Alpha"}) {
            TRecord p = Payee(QString::fromLatin1(name));
            p.setMoney(*PayeeLayout().Find(box), 100.0);
            // What the screens' checks ask of a printed payee: a 1099-R distribution code; the
            // 1098's origination date, a line of box 8 and the number of properties.
            p.setText(PayeeField::F1099R7, QStringLiteral("7"));
            p.setText(PayeeField::F1098_3, QStringLiteral("01/15/2021"));
            p.setText(PayeeField::F1098_8_1, QStringLiteral("12 Elm St"));
            p.setWhole(PayeeField::F1098_9, 1);
            payees << p;
        }
        QVERIFY(F->Open(Payer(), payees));
        auto* screen = F->Show<TFrmFormScreen>(
            [form](TFrmDataModule& dm) { return CreateFormScreen(TFormType(form), dm); });
        AnswerRedCopyAndPrintToFile();
        QTest::mouseClick(screen->BtnPrint, Qt::LeftButton);
        QVERIFY2(F->User->MessageTexts().isEmpty(), qPrintable(F->User->MessageTexts().join('|')));

        // The payer's name ("Acme Tools") opens each form's payer block: 0.5 in below its slot's
        // top.
        const QList<PnTest::TWord> words = Words();
        const PnTest::TFontMetrics font = PnTest::EmbeddedFontMetrics(Pdf());
        QList<QPointF> names;
        for (const PnTest::TWord& w : words)
            if (w.Text == QLatin1String("TOOLS"))
                // "ACME " before it: five characters of 0.1 in at 12 points.
                names << QPointF(w.XMin / 72.0 - 0.5, PnTest::Baseline(w, font) / 72.0);
        QCOMPARE(names.size(), 2);
        const double expectedY[] = {0.5 + 0.5 + 0.1, secondSlot + 0.5 + 0.1};
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(std::abs(names[i].x() - 0.55) < 0.01,
                     qPrintable(QString::number(names[i].x())));
            QVERIFY2(std::abs(names[i].y() - expectedY[i]) < 0.01,
                     qPrintable(QString::number(names[i].y())));
        }
        // Name order: Alpha in the first slot.
        const PnTest::TWord* alpha = PnTest::Find(words, 1, QStringLiteral("ALPHA"));
        const PnTest::TWord* beta = PnTest::Find(words, 1, QStringLiteral("BETA"));
        QVERIFY(alpha && beta);
        QVERIFY(alpha->YMin < beta->YMin);
    }

    void the1096Screen() {
        StoreOffsets(TOffsetForm::F1096, {0.2, 0.1});
        TRecord a = Payee(QStringLiteral("Alpha"));
        a.setMoney(PayeeField::F1099NEC1, 100.0);
        QVERIFY(F->Open(Payer(), {a}));
        auto* screen =
            F->Show<TFrm1096>([](TFrmDataModule& dm) { return std::make_unique<TFrm1096>(dm); });
        QTest::mouseClick(screen->CheckBoxes[ft1099NEC], Qt::LeftButton);
        AnswerRedCopyAndPrintToFile();
        QTest::mouseClick(screen->BtnPrint, Qt::LeftButton);
        QVERIFY2(F->User->MessageTexts().isEmpty(), qPrintable(F->User->MessageTexts().join('|')));

        const QList<PnTest::TWord> words = Words();
        const PnTest::TFontMetrics font = PnTest::EmbeddedFontMetrics(Pdf());
        const PnTest::TWord* mark = PnTest::Find(words, 1, QStringLiteral("X"));
        QVERIFY(mark);
        QVERIFY(std::abs(mark->XMin / 72.0 - 1.6) < 0.01);
        QVERIFY(std::abs(PnTest::Baseline(*mark, font) / 72.0 - 5.15) < 0.01);
        // Box 3, the number of forms, ends at 4.4 in.
        bool forms = false;
        for (const PnTest::TWord& w : words)
            forms |= w.Text == QLatin1String("1") && std::abs(w.XMax / 72.0 - 4.5) < 0.01 &&
                     std::abs(PnTest::Baseline(w, font) / 72.0 - 3.7) < 0.01;
        QVERIFY(forms);
    }

private:
    QString Pdf() const { return FHome.filePath(QStringLiteral("red.pdf")); }
    QList<PnTest::TWord> Words() const {
        return PnTest::Words(Pdf(), FHome.filePath(QStringLiteral("red.html")));
    }
    static void StoreOffsets(TOffsetForm form, TOffsetPair pair) {
        TSettingsStore store;
        TAlignmentOffsets offsets;
        offsets[form] = pair;
        offsets.Write(store);
    }
    // The copy-type dialog answered "Pre-Printed IRS red copy", then the print dialog printing
    // to Pdf() (without a printer on the system it prints to a file).
    void AnswerRedCopyAndPrintToFile() {
        const QString pdf = Pdf();
        PnTest::OnNextModal([pdf](QWidget* w) {
            auto* copyType = qobject_cast<TFrmSelectFormType*>(w);
            if (!copyType) {
                w->close();
                return;
            }
            copyType->RBRedCopy->setChecked(true);
            PnTest::OnNextModal([pdf](QWidget* dialog) {
                for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                    if (edit->objectName() == QLatin1String("filename"))
                        edit->setText(pdf);
                qobject_cast<QDialog*>(dialog)->accept();
            });
            PnTest::FindButton(copyType, QStringLiteral("&Ok"))->click();
        });
    }

    QTemporaryDir FHome;
    std::unique_ptr<TFormFixture> F;
};

QTEST_MAIN(TstRedCopyPrint)
#include "tst_redcopyprint.moc"
