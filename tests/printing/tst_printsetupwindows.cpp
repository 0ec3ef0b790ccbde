/*
 * Tests for the printer offsets screen, the printer settings dialog and the copy-type dialog. Each
 * test drives the windows through their own controls and checks what lands in an INI file under a
 * temporary home directory. Before each test, or each data row, init wipes that configuration and
 * builds a new settings store and scripted interaction, which records the messages shown. A modal
 * window is scripted by registering a PnTest::OnNextModal callback before the exec or click that
 * opens it, because the opening call blocks until the window closes. Data-driven cases pair a
 * _data table with QFETCH in the test body.
 */
#include "app/frmmain.h"
#include "common/settingsstore.h"
#include "controls/dollaredit.h"
#include "controls/filteredit.h"
#include "fakeprinters.h"
#include "modalhelper.h"
#include "printing/frmprintersetup.h"
#include "printing/frmselectformtype.h"
#include "report/frmoutputoptions.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "temphome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

using namespace pn;

// The print setup windows (offsets screen, printer settings dialog) and the copy-type dialog,
// driven through their controls; what they store is read back from the settings file.
class TstPrintSetupWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offsetFields();
    void offsetsShownFromStore();
    void closingStoresAllSixteen_data();
    void closingStoresAllSixteen();
    void typedOffsets_data();
    void typedOffsets();
    void setupButtonOpensPrinterDialog();
    void mainMenuOpensOffsets();
    void outputOptionsOpenThePrinterDialogByDefault();

    void dialogShowsStoredSettings();
    void dialogShowsDefaultsForOddValues();
    void choosingAnotherPrinterRefills();
    void dialogRefusals_data();
    void dialogRefusals();
    void dialogStoresAllSeven();
    void cancelAndEscapeStoreNothing();

    void copyType_data();
    void copyType();
    void copyTypeAlwaysOpensOnProgramGenerated();
    void copyTypeKeepsTheMaskForTheProgramRun();

private:
    // Path of the INI file the store writes under the temporary home; Stored opens a new QSettings
    // on each call and returns an invalid QVariant for an absent key, which tests use to prove
    // nothing was written.
    QString ConfFile() const { return FHome.filePath(QStringLiteral(".config/PN1099/2021.conf")); }
    QVariant Stored(const QString& key) const {
        return QSettings(ConfFile(), QSettings::IniFormat).value(key);
    }
    // Reads an offset back as a raw 8-byte double; any other size, including a missing key, gives
    // NaN, so it never compares equal to an expected number.
    double StoredOffset(const QString& name) const;
    // Writes the settings and syncs them to disk, so a dialog built afterwards starts from them.
    void StorePrinter(const TPrinterSettings& settings);

    // Lives for the whole run; FStore and FUser are rebuilt by init for every test function and
    // data row.
    QTemporaryDir FHome;
    std::unique_ptr<TSettingsStore> FStore;
    std::unique_ptr<TScriptedInteraction> FUser;
};

// Runs once: points the home directory at the temporary one and fixes the en_US locale, so
// formatted offsets such as "0.2500" use a period as the decimal separator.
void TstPrintSetupWindows::initTestCase() {
    QVERIFY(FHome.isValid());
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstPrintSetupWindows::init() {
    // Deleting .config before the store is created means every case starts with no offsets and no
    // printer group on disk.
    QDir(FHome.filePath(QStringLiteral(".config"))).removeRecursively();
    FStore = std::make_unique<TSettingsStore>();
    FUser = std::make_unique<TScriptedInteraction>();
}

// Releases the store and recorded messages and installs no printer catalog, so no catalog carries
// into the next test.
void TstPrintSetupWindows::cleanup() {
    FStore.reset();
    FUser.reset();
    SetPrinterCatalog(nullptr);
}

double TstPrintSetupWindows::StoredOffset(const QString& name) const {
    // Offsets live in the "Offsets" group, one key per field named after the field's object name.
    const QByteArray bytes = Stored(QStringLiteral("Offsets/") + name).toByteArray();
    if (bytes.size() != 8)
        return qQNaN();
    double value;
    std::memcpy(&value, bytes.constData(), 8); // the test machine is little-endian
    return value;
}

void TstPrintSetupWindows::StorePrinter(const TPrinterSettings& settings) {
    WritePrinterSettings(*FStore, settings);
    FStore->Sync();
}

// Checks the 16 offset edits: each takes four decimals, one digit before the point and a minus
// sign, with no currency sign and values up to 1.0. It also checks that Field(form, true) returns
// the vertical edit of each form.
void TstPrintSetupWindows::offsetFields() {
    TFrmPrinterSetup window(*FStore);
    QCOMPARE(window.windowTitle(), QStringLiteral("Printer Offsets Setup"));
    QCOMPARE(window.property("helpContext").toInt(), 19);
    const QList<TDollarEdit*> fields = window.findChildren<TDollarEdit*>();
    QCOMPARE(fields.size(), 16);
    QStringList names;
    for (TDollarEdit* field : fields) {
        names << field->objectName();
        QCOMPARE(field->CentDigits(), 4);
        QCOMPARE(field->DollarDigits(), 1);
        QCOMPARE(field->MaxValue(), 1.0);
        QVERIFY(field->MinusKey());
        QVERIFY(!field->Currency());
        QCOMPARE(field->Alignment(), TAlignment::Right);
    }
    // Each row runs horizontal, vertical; the tab order follows the rows.
    QCOMPARE(names.first(), QStringLiteral("F1096HO"));
    QCOMPARE(names.last(), QStringLiteral("F1099SVO"));
    // Every form must own both a vertical and a horizontal edit among the 16 found.
    for (int k = 0; k < kOffsetFormCount; ++k) {
        const auto form = static_cast<TOffsetForm>(k);
        QVERIFY(names.contains(VerticalOffsetName(form)));
        QVERIFY(names.contains(HorizontalOffsetName(form)));
        QCOMPARE(window.Field(form, true)->objectName(), VerticalOffsetName(form));
    }
    for (const char* caption : {"Ok", "Setup", "Help"})
        QVERIFY(PnTest::FindButton(&window, QLatin1String(caption)));
}

// The first window lives in its own block, so it is destroyed before the offsets are written; it
// shows 0.0000 when nothing is stored.
void TstPrintSetupWindows::offsetsShownFromStore() {
    {
        TFrmPrinterSetup window(*FStore);
        window.show();
        QCOMPARE(window.Field(TOffsetForm::F1099NEC, true)->text(), QStringLiteral("0.0000"));
        window.hide();
    }
    FStore->WriteOffset(QStringLiteral("F1099NECVO"), -0.25);
    FStore->WriteOffset(QStringLiteral("F1096HO"), 0.1234);
    // A new window picks up the written values formatted to four decimals, and a form left
    // unwritten still shows 0.0000.
    TFrmPrinterSetup window(*FStore);
    window.show();
    QCOMPARE(window.Field(TOffsetForm::F1099NEC, true)->text(), QStringLiteral("-0.2500"));
    QCOMPARE(window.Field(TOffsetForm::F1096, false)->text(), QStringLiteral("0.1234"));
    QCOMPARE(window.Field(TOffsetForm::F1099S, false)->text(), QStringLiteral("0.0000"));
}

// The three ways the offsets window can close; each must store the offsets.
void TstPrintSetupWindows::closingStoresAllSixteen_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Ok") << "ok";
    QTest::newRow("close button") << "close";
}

// With nothing stored beforehand, closing by any route must write all 16 keys, each as eight zero
// bytes, which StoredOffset would read as 0.0.
void TstPrintSetupWindows::closingStoresAllSixteen() {
    QFETCH(QString, how);
    QVERIFY(!FStore->HasOffsets());
    TFrmPrinterSetup window(*FStore);
    // The callback runs while exec's modal loop is active; how is captured by value.
    PnTest::OnNextModal([how](QWidget* w) {
        auto* setup = qobject_cast<TFrmPrinterSetup*>(w);
        if (how == QLatin1String("escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == QLatin1String("ok"))
            setup->BtnOk->click();
        else
            setup->close();
    });
    window.exec();
    QVERIFY(!window.isVisible());
    QSettings ini(ConfFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Offsets"));
    QCOMPARE(ini.childKeys().size(), 16);
    for (const QString& key : ini.childKeys())
        QCOMPARE(ini.value(key).toByteArray(), QByteArray(8, '\0'));
}

// Columns: the keystrokes typed, the double that must be stored, and the single expected message,
// where empty means none. "12" stores 1.0 because the field takes one digit before the point;
// "1.5" is refused with a message and stores 0.0, not the earlier 0.5.
void TstPrintSetupWindows::typedOffsets_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("-.25 moves up a quarter inch") << "-.25" << -0.25 << "";
    QTest::newRow("four decimals") << ".12345" << 0.1234 << "";
    QTest::newRow("exactly 1") << "1" << 1.0 << "";
    QTest::newRow("1.5 is refused")
        << "1.5" << 0.0 << "This field does not accept amounts greater than 1";
    QTest::newRow("two characters before the point") << "12" << 1.0 << "";
    QTest::newRow("a lone minus is 0") << "-" << 0.0 << "";
}

// Starts from a stored 0.5, types into the vertical 1099-NEC edit, and closes with Escape while
// that edit still has focus. The stored value must reflect the typing even though focus never left
// the field.
void TstPrintSetupWindows::typedOffsets() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, message);
    FStore->WriteOffset(QStringLiteral("F1099NECVO"), 0.5); // replaced by what is typed
    TFrmPrinterSetup window(*FStore);
    PnTest::OnNextModal([typed](QWidget* w) {
        auto* setup = qobject_cast<TFrmPrinterSetup*>(w);
        TDollarEdit* field = setup->Field(TOffsetForm::F1099NEC, true);
        field->setFocus();
        QTest::keyClicks(field, typed);
        // Closed straight from the field, without leaving it first.
        QTest::keyClick(field, Qt::Key_Escape);
    });
    window.exec();
    QCOMPARE(StoredOffset(QStringLiteral("F1099NECVO")), stored);
    // MessageTexts lists every message shown, so any extra message or a missing refusal fails
    // here.
    QCOMPARE(FUser->MessageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
}

// The inner OnNextModal is registered inside the outer callback, before BtnSetup is clicked, so
// that it catches the printer dialog opened by that click rather than the offsets window.
void TstPrintSetupWindows::setupButtonOpensPrinterDialog() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    TFrmPrinterSetup window(*FStore);
    QString seen;
    PnTest::OnNextModal([&seen](QWidget* w) {
        PnTest::OnNextModal([&seen](QWidget* dialog) {
            seen = dialog->metaObject()->className();
            PnTest::FindButton(dialog, QStringLiteral("Cancel"))->click();
        });
        // The dialog runs modally inside the click and is gone when it returns.
        qobject_cast<TFrmPrinterSetup*>(w)->BtnSetup->click();
        w->close();
    });
    window.exec();
    // The class name includes the pn namespace.
    QCOMPARE(seen, QStringLiteral("pn::TFrmPrinterSetupDlg"));
    // Cancelling the printer dialog stores no printer settings, but closing the offsets window
    // still stores the offsets.
    QVERIFY(FStore->HasOffsets());
    QVERIFY(!Stored(QStringLiteral("Printer/Name")).isValid());
}

// Opening the PrintSetup screen from the main window must show the offsets window modally; closing
// it writes the offsets as in the other close tests.
void TstPrintSetupWindows::mainMenuOpensOffsets() {
    TFrmDataModule dm;
    TFrmMain main(dm, *FStore);
    QString seen;
    PnTest::OnNextModal([&seen](QWidget* w) {
        seen = w->windowTitle();
        w->close();
    });
    main.ShowScreen(TScreen::PrintSetup);
    QCOMPARE(seen, QStringLiteral("Printer Offsets Setup"));
    QVERIFY(FStore->HasOffsets());
}

// The program's printer dialog is the report engine's printer setup when the report system
// brings none of its own.
void TstPrintSetupWindows::outputOptionsOpenThePrinterDialogByDefault() {
    // ChoosePrinterSettings is installed as the default printer setup and removed again before the
    // checks, so a failing QVERIFY cannot return early and leave it installed for later tests.
    TFrmOutputOptions::SetDefaultPrinterSetup(&ChoosePrinterSettings);
    TRvSystem system;
    SetupFormReportSystem(system, QStringLiteral("Form 1099-R"));
    // A known output file name shows that opening and closing the printer dialog leaves the
    // report's printer settings untouched.
    system.PrinterSettings.OutputFileName = QStringLiteral("keep.pdf");
    TFrmOutputOptions dialog(system, TOutputOptions());
    QVERIFY(dialog.BtnPrinterSetup->isEnabled());
    bool printerDialog = false;
    PnTest::OnNextModal([&printerDialog](QWidget* w) {
        printerDialog = qobject_cast<TFrmPrinterSetupDlg*>(w) != nullptr;
        w->close();
    });
    QTest::mouseClick(dialog.BtnPrinterSetup, Qt::LeftButton);
    TFrmOutputOptions::SetDefaultPrinterSetup({});
    QVERIFY(printerDialog);
    QCOMPARE(system.PrinterSettings.OutputFileName, QStringLiteral("keep.pdf"));
}

// Round-trips a full set of settings. With the standard fake printers the list holds two printers,
// and Office Laser offers three paper sizes. Copies is limited to two characters, so at most 99.
void TstPrintSetupWindows::dialogShowsStoredSettings() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    TPrinterSettings settings;
    settings.PrinterName = QStringLiteral("Office Laser");
    settings.PaperName = QPageSize(QPageSize::Legal).name();
    settings.BinName = QStringLiteral("Lower");
    settings.Orientation = kOrientationLandscape;
    settings.Collate = true;
    settings.Duplex = kDuplexHorizontal;
    settings.Copies = 12;
    StorePrinter(settings);

    TFrmPrinterSetupDlg dialog(*FStore);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Printer Setup"));
    QCOMPARE(dialog.property("helpContext").toInt(), 23);
    QCOMPARE(dialog.PrinterName->count(), 2);
    QCOMPARE(dialog.PrinterName->currentText(), QStringLiteral("Office Laser"));
    QCOMPARE(dialog.PaperName->count(), 3);
    QCOMPARE(dialog.PaperName->currentText(), QPageSize(QPageSize::Legal).name());
    QCOMPARE(dialog.BinName->currentText(), QStringLiteral("Lower"));
    QVERIFY(dialog.Landscape->isChecked());
    QVERIFY(dialog.Collate->isChecked());
    QVERIFY(dialog.Horizontal->isChecked());
    QCOMPARE(dialog.Horizontal->text(), QStringLiteral("Book"));
    QCOMPARE(dialog.Vertical->text(), QStringLiteral("Tablet"));
    QCOMPARE(dialog.Simplex->text(), QStringLiteral("None"));
    QCOMPARE(dialog.Copies->text(), QStringLiteral("12"));
    QCOMPARE(dialog.Copies->maxLength(), 2);
    QCOMPARE(dialog.Copies->Alignment(), TAlignment::Right);
    // The dialog's PrinterSettings must equal what was stored, field by field.
    QCOMPARE(dialog.PrinterSettings, settings);
}

// A printer missing from the catalog leaves nothing selected and empty paper and bin lists, so the
// stored "Legal" cannot be shown. Copies left at 0 is shown as 1.
void TstPrintSetupWindows::dialogShowsDefaultsForOddValues() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    // A printer that is gone, orientation "printer's default", copies 0.
    TPrinterSettings settings;
    settings.PrinterName = QStringLiteral("Gone");
    settings.PaperName = QStringLiteral("Legal");
    settings.Orientation = kOrientationDefault;
    settings.Duplex = kDuplexVertical;
    StorePrinter(settings);
    TFrmPrinterSetupDlg dialog(*FStore);
    dialog.show();
    QCOMPARE(dialog.PrinterName->currentIndex(), -1);
    QCOMPARE(dialog.PaperName->count(), 0);
    QCOMPARE(dialog.BinName->count(), 0);
    QVERIFY(dialog.Portrait->isChecked());
    QVERIFY(dialog.Vertical->isChecked());
    QCOMPARE(dialog.Copies->text(), QStringLiteral("1"));

    // Orientation 2 is shown as Portrait, and Ok then stores 0.
    dialog.PrinterName->setCurrentIndex(0);
    dialog.PaperName->setCurrentIndex(0);
    dialog.BinName->setCurrentIndex(0);
    // Once a printer, paper and bin are chosen, Ok is accepted without a message; the vertical
    // duplex choice is stored as 1.
    dialog.BtnOk->click();
    QVERIFY(FUser->Messages.isEmpty());
    QCOMPARE(Stored(QStringLiteral("Printer/Orientation")).toInt(), 0);
    QCOMPARE(Stored(QStringLiteral("Printer/Duplex")).toInt(), 1);
}

// Choosing another printer refills the paper and bin lists and clears both selections. Label
// Writer offers one paper and no bins; switching back to Office Laser gives three papers and two
// bins, but the stored A4 is not reselected.
void TstPrintSetupWindows::choosingAnotherPrinterRefills() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    TPrinterSettings settings;
    settings.PrinterName = QStringLiteral("Office Laser");
    settings.PaperName = QStringLiteral("A4");
    settings.BinName = QStringLiteral("Automatically Select");
    settings.Copies = 1;
    StorePrinter(settings);
    TFrmPrinterSetupDlg dialog(*FStore);
    dialog.show();
    QCOMPARE(dialog.PaperName->currentText(), QStringLiteral("A4"));
    dialog.PrinterName->setCurrentIndex(
        dialog.PrinterName->findText(QStringLiteral("Label Writer")));
    QCOMPARE(dialog.PaperName->count(), 1);
    QCOMPARE(dialog.PaperName->currentIndex(), -1);
    QCOMPARE(dialog.BinName->count(), 0);
    dialog.PrinterName->setCurrentIndex(
        dialog.PrinterName->findText(QStringLiteral("Office Laser")));
    QCOMPARE(dialog.PaperName->count(), 3);
    QCOMPARE(dialog.PaperName->currentIndex(), -1);
    QCOMPARE(dialog.BinName->count(), 2);
    QCOMPARE(dialog.BinName->currentIndex(), -1);
}

// Each row leaves one control invalid; the earlier controls are valid, so each row tests one
// check. Empty and "00" copies count as 0, and a printer with no bins cannot pass the bin check.
void TstPrintSetupWindows::dialogRefusals_data() {
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("bin");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    QTest::newRow("no printer") << "" << -1 << -1 << "1"
                                << "PrinterName"
                                << "Printer has not been selected.";
    QTest::newRow("no paper") << "Office Laser" << -1 << 0 << "1"
                              << "PaperName"
                              << "Paper size has not been selected.";
    QTest::newRow("no source") << "Office Laser" << 0 << -1 << "1"
                               << "BinName"
                               << "Paper source has not been selected.";
    QTest::newRow("printer without sources") << "Label Writer" << 0 << -1 << "1"
                                             << "BinName"
                                             << "Paper source has not been selected.";
    QTest::newRow("copies 0") << "Office Laser" << 0 << 0 << "0"
                              << "Copies"
                              << "Copies must not be 0.";
    QTest::newRow("copies empty") << "Office Laser" << 0 << 0 << ""
                                  << "Copies"
                                  << "Copies must not be 0.";
    QTest::newRow("copies 00") << "Office Laser" << 0 << 0 << "00"
                               << "Copies"
                               << "Copies must not be 0.";
}

// After a refused Ok the dialog stays open with an error message, focus moves to the offending
// control, and no printer settings are written.
void TstPrintSetupWindows::dialogRefusals() {
    QFETCH(QString, printer);
    QFETCH(int, paper);
    QFETCH(int, bin);
    QFETCH(QString, copies);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    TFrmPrinterSetupDlg dialog(*FStore);
    dialog.show();
    // Waiting for the window to become active lets QApplication::focusWidget report the control
    // that gets focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // For the "no printer" row, findText of an empty name gives -1 here, so no printer is
    // selected.
    dialog.PrinterName->setCurrentIndex(dialog.PrinterName->findText(printer));
    dialog.PaperName->setCurrentIndex(paper);
    dialog.BinName->setCurrentIndex(bin);
    dialog.Copies->setText(copies);
    dialog.BtnOk->click();
    QCOMPARE(FUser->MessageTexts(), QStringList{message});
    QCOMPARE(FUser->Messages[0].Icon, TMsgIcon::Error);
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!Stored(QStringLiteral("Printer/Name")).isValid());
}

// The added printer's name is 70 characters long ("Seventy " plus 62 letters), and the stored name
// is cut to its first 60.
void TstPrintSetupWindows::dialogStoresAllSeven() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    const QString longName = QStringLiteral("Seventy ") + QString(62, QLatin1Char('y'));
    fake->Add(longName, {{QPageSize(QPageSize::A4)}, {QStringLiteral("Cassette")}, true, true});
    TFrmPrinterSetupDlg dialog(*FStore);
    dialog.show();
    dialog.PrinterName->setCurrentIndex(dialog.PrinterName->findText(longName));
    dialog.PaperName->setCurrentIndex(0);
    dialog.BinName->setCurrentIndex(0);
    dialog.Landscape->setChecked(true);
    dialog.Collate->setChecked(true);
    dialog.Vertical->setChecked(true);
    dialog.Copies->setText(QStringLiteral("7"));
    dialog.BtnOk->click();
    QVERIFY(FUser->Messages.isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    QSettings ini(ConfFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Printer"));
    // Exactly seven keys are written: Landscape is stored as 1, Collate as 1, and the Vertical
    // duplex choice as 1.
    QCOMPARE(ini.childKeys().size(), 7);
    QCOMPARE(ini.value(QStringLiteral("Name")).toString(), longName.left(60));
    QCOMPARE(ini.value(QStringLiteral("Paper")).toString(), QStringLiteral("A4"));
    QCOMPARE(ini.value(QStringLiteral("Bin")).toString(), QStringLiteral("Cassette"));
    QCOMPARE(ini.value(QStringLiteral("Orientation")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("Collate")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("Duplex")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("Copies")).toInt(), 7);

    // The cut name still selects the printer the next time.
    TFrmPrinterSetupDlg again(*FStore);
    again.show();
    QCOMPARE(again.PrinterName->currentText(), longName);
    QCOMPARE(again.BinName->currentText(), QStringLiteral("Cassette"));
}

// Unlike the offsets window, Escape pressed in the Copies field leaves this dialog open. Only
// Cancel then closes it with Rejected, and no Printer group is created.
void TstPrintSetupWindows::cancelAndEscapeStoreNothing() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    TFrmPrinterSetupDlg dialog(*FStore);
    bool visibleAfterEscape = false;
    PnTest::OnNextModal([&visibleAfterEscape](QWidget* w) {
        auto* dlg = qobject_cast<TFrmPrinterSetupDlg*>(w);
        dlg->PrinterName->setCurrentIndex(0);
        dlg->PaperName->setCurrentIndex(0);
        dlg->BinName->setCurrentIndex(0);
        dlg->Copies->setFocus();
        QTest::keyClick(dlg->Copies, Qt::Key_Escape);
        visibleAfterEscape = dlg->isVisible();
        dlg->BtnCancel->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(visibleAfterEscape);
    QVERIFY(!Stored(QStringLiteral("Printer/Name")).isValid());
    QVERIFY(!QSettings(ConfFile(), QSettings::IniFormat)
                 .childGroups()
                 .contains(QStringLiteral("Printer")));
}

// result is the integer SelectFormType returns: 1 for program generated, 2 for red copy and 0 on
// cancel in these rows. The rows show that the mask follows the checkbox whichever button closes
// the dialog: unticking and then cancelling still leaves it off.
void TstPrintSetupWindows::copyType_data() {
    QTest::addColumn<bool>("maskBefore");
    QTest::addColumn<bool>("redCopy");
    QTest::addColumn<bool>("tickMask");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("maskAfter");
    QTest::newRow("Ok, program generated") << false << false << false << "Ok" << 1 << false;
    QTest::newRow("Ok, red copy") << false << true << false << "Ok" << 2 << false;
    QTest::newRow("Ok after ticking the mask") << false << false << true << "Ok" << 1 << true;
    QTest::newRow("Cancel after unticking keeps the mask off")
        << true << false << true << "Cancel" << 0 << false;
    QTest::newRow("Cancel keeps an untouched mask")
        << true << true << false << "Cancel" << 0 << true;
    QTest::newRow("Enter is Ok") << false << true << false << "Enter" << 2 << false;
    QTest::newRow("Escape is Cancel") << false << false << true << "Escape" << 0 << true;
}

void TstPrintSetupWindows::copyType() {
    QFETCH(bool, maskBefore);
    QFETCH(bool, redCopy);
    QFETCH(bool, tickMask);
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(bool, maskAfter);
    bool mask = maskBefore;
    QString caption;
    // Starts opposite to maskBefore, so the check below fails if the callback never ran.
    bool shownMask = !maskBefore;
    PnTest::OnNextModal([&, redCopy, tickMask, button](QWidget* w) {
        auto* dialog = qobject_cast<TFrmSelectFormType*>(w);
        caption = dialog->windowTitle();
        shownMask = dialog->ChkMaskSSN->isChecked();
        if (redCopy)
            dialog->RBRedCopy->setChecked(true);
        if (tickMask)
            dialog->ChkMaskSSN->click();
        // Focus goes to the checked option before Enter or Escape is sent, so the key reaches a
        // control inside the dialog.
        if (button == QLatin1String("Enter") || button == QLatin1String("Escape")) {
            dialog->RBProgGen->setFocus();
            if (redCopy)
                dialog->RBRedCopy->setFocus();
            QTest::keyClick(QApplication::focusWidget(),
                            button == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            PnTest::FindButton(dialog, button)->click();
        }
    });
    // mask is passed by reference and holds the checkbox state after the dialog closes; the
    // caption comes from the form name passed in.
    QCOMPARE(int(SelectFormType(QStringLiteral("Form 1099-NEC"), mask)), result);
    QCOMPARE(caption, QStringLiteral("Form 1099-NEC"));
    QCOMPARE(shownMask, maskBefore);
    QCOMPARE(mask, maskAfter);
}

// Red copy is chosen on the first run, yet the second run still opens with Program Generated
// checked and focused, so the choice is not remembered between calls. The button and checkbox
// labels carry & mnemonics.
void TstPrintSetupWindows::copyTypeAlwaysOpensOnProgramGenerated() {
    bool mask = false;
    for (int run = 0; run < 2; ++run) {
        bool progGen = false;
        bool focused = false;
        QStringList texts;
        PnTest::OnNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<TFrmSelectFormType*>(w);
            progGen = dialog->RBProgGen->isChecked();
            focused = QApplication::focusWidget() == dialog->RBProgGen;
            texts << dialog->RBProgGen->text() << dialog->RBRedCopy->text()
                  << dialog->ChkMaskSSN->text() << dialog->BtnOk->text()
                  << dialog->BtnCancel->text();
            dialog->RBRedCopy->setChecked(true);
            dialog->BtnOk->click();
        });
        QCOMPARE(SelectFormType(QStringLiteral("Form 1096"), mask), ctRedCopy);
        QVERIFY(progGen);
        QVERIFY(focused);
        QCOMPARE(texts, (QStringList{"Program Generated", "Pre-Printed IRS red copy",
                                     "&Mask SSN on Program Generated Copy", "&Ok", "&Cancel"}));
    }
}

// AskCopyType keeps the ticked mask in dm.MaskSSNOption. The next call shows the checkbox already
// ticked, and Cancel there returns ctNone.
void TstPrintSetupWindows::copyTypeKeepsTheMaskForTheProgramRun() {
    TFrmDataModule dm;
    PnTest::OnNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<TFrmSelectFormType*>(w);
        dialog->ChkMaskSSN->click();
        dialog->BtnOk->click();
    });
    const TCopyTypeChoice first = AskCopyType(dm, QStringLiteral("Form 1099-R"), nullptr);
    QCOMPARE(first.CopyType, int(ctProgramGenerated));
    QVERIFY(first.MaskSSN && dm.MaskSSNOption);
    bool shown = false;
    PnTest::OnNextModal([&shown](QWidget* w) {
        auto* dialog = qobject_cast<TFrmSelectFormType*>(w);
        shown = dialog->ChkMaskSSN->isChecked();
        dialog->BtnCancel->click();
    });
    QCOMPARE(AskCopyType(dm, QStringLiteral("Form 1099-R"), nullptr).CopyType, int(ctNone));
    QVERIFY(shown);
}

QTEST_MAIN(TstPrintSetupWindows)
#include "tst_printsetupwindows.moc"
