/*
 * Checks the printer settings and alignment offsets that printsetup keeps in an INI settings file
 * under a temporary home, and what applying stored settings does to a job's PDF QPrinter. Every
 * test starts from an empty configuration: init deletes the .config tree and builds a fresh
 * TSettingsStore, and cleanup drops it and resets the printer catalogue. WriteRawPrinter puts
 * hand-edited values into the Printer group with a separate QSettings, rebuilding the store around
 * the write so the store sees them. Tests that need printers create a TFakePrinters catalogue, and
 * ApplyStored mirrors how a job combines SetPrinterSetup and ApplyPrinterSettings.
 */
#include "common/settingsstore.h"
#include "fakeprinters.h"
#include "printing/printsetup.h"
#include "report/reportprinter.h"
#include "report/rvsystem.h"
#include "scriptedinteraction.h"
#include "temphome.h"

#include <QDir>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <memory>

using namespace pn;

// Registering TOffsetForm lets offsetNames_data use it as a QTest column type.
Q_DECLARE_METATYPE(pn::TOffsetForm)

// The printer settings and alignment offsets as stored in the settings file, and what applying
// the stored settings does to a job's QPrinter (PDF output; the printers are a test catalogue).
class TstPrintSetup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printerSettingsFileLayout();
    void namesAreCutToCapacity_data();
    void namesAreCutToCapacity();
    void readTakesOnlyKnownModes_data();
    void readTakesOnlyKnownModes();
    void readWithoutGroupChangesNothing();
    void readTakesOnlyCopiesTheSetupHolds_data();
    void readTakesOnlyCopiesTheSetupHolds();

    void offsetNames_data();
    void offsetNames();
    void offsetsAreLittleEndianDoubles();
    void offsetsWithoutGroupKeepEarlierValues();

    void matchStoredName_data();
    void matchStoredName();

    void nothingStoredKeepsTheJob_data();
    void nothingStoredKeepsTheJob();
    void storedSettingsConfigureTheJob();
    void unsupportedOptionsAreLeft();
    void unknownNamesLeaveTheirSetting();
    void duplexFollowsTheCaptionShown_data();
    void duplexFollowsTheCaptionShown();
    void cutPrinterNameStillSelects();
    void noPrintersMessage();
    void systemCatalogueDoesNotWait();

private:
    // The file TSettingsStore is expected to write under the temporary home. Tests open it with
    // QSettings to check the raw layout.
    QString ConfFile() const { return FHome.filePath(QStringLiteral(".config/PN1099/2021.conf")); }
    void WriteRawPrinter(const QMap<QString, QVariant>& values);
    // Letter, portrait, quarter-inch margins and output to job.pdf, so each test can see what
    // applying settings changes.
    std::unique_ptr<QPrinter> PdfPrinter();
    // What a job does with the stored settings: SetPrinterSetup on the job's settings (which
    // start with the job's PDF file), then its device applies them.
    bool ApplyStored(QPrinter& printer);

    // Home for the whole test object; init clears only its .config part.
    QTemporaryDir FHome;
    // Rebuilt in init and around every raw write.
    std::unique_ptr<TSettingsStore> FStore;
};

void TstPrintSetup::initTestCase() {
    QVERIFY(FHome.isValid());
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstPrintSetup::init() {
    // Removing .config before building the store leaves each test with no Printer or Offsets
    // group.
    QDir(FHome.filePath(QStringLiteral(".config"))).removeRecursively();
    FStore = std::make_unique<TSettingsStore>();
}

void TstPrintSetup::cleanup() {
    FStore.reset();
    // Passing nullptr returns lookups to the system's printers, as systemCatalogueDoesNotWait
    // relies on.
    SetPrinterCatalog(nullptr);
}

void TstPrintSetup::WriteRawPrinter(const QMap<QString, QVariant>& values) {
    // The store is dropped before the write and rebuilt after it, so the new store reads the file
    // as written here.
    FStore.reset();
    {
        // QSettings writes its changes back when it is destroyed at the end of this scope, before
        // the new store opens the file.
        QSettings ini(ConfFile(), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            ini.setValue(QStringLiteral("Printer/") + it.key(), it.value());
    }
    FStore = std::make_unique<TSettingsStore>();
}

std::unique_ptr<QPrinter> TstPrintSetup::PdfPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(FHome.filePath(QStringLiteral("job.pdf")));
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    return printer;
}

bool TstPrintSetup::ApplyStored(QPrinter& printer) {
    // The job's settings start with only its PDF file name. The return value says whether
    // SetPrinterSetup took stored settings.
    TPrinterSettings job;
    job.OutputFileName = printer.outputFileName();
    const bool applied = SetPrinterSetup(job, *FStore);
    ApplyPrinterSettings(printer, job);
    return applied;
}

// Expects exactly seven keys, with the modes stored as numbers: landscape as 1, collate true as 1,
// kDuplexHorizontal as 2.
void TstPrintSetup::printerSettingsFileLayout() {
    TPrinterSettings settings;
    settings.PrinterName = QStringLiteral("Office Laser");
    settings.PaperName = QStringLiteral("Legal");
    settings.BinName = QStringLiteral("Lower");
    settings.Orientation = kOrientationLandscape;
    settings.Collate = true;
    settings.Duplex = kDuplexHorizontal;
    settings.Copies = 12;
    WritePrinterSettings(*FStore, settings);
    FStore->Sync();

    QSettings ini(ConfFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Printer"));
    QCOMPARE(ini.childKeys().size(), 7);
    QCOMPARE(ini.value(QStringLiteral("Name")).toString(), QStringLiteral("Office Laser"));
    QCOMPARE(ini.value(QStringLiteral("Paper")).toString(), QStringLiteral("Legal"));
    QCOMPARE(ini.value(QStringLiteral("Bin")).toString(), QStringLiteral("Lower"));
    QCOMPARE(ini.value(QStringLiteral("Orientation")).toString(), QStringLiteral("1"));
    QCOMPARE(ini.value(QStringLiteral("Collate")).toString(), QStringLiteral("1"));
    QCOMPARE(ini.value(QStringLiteral("Duplex")).toString(), QStringLiteral("2"));
    QCOMPARE(ini.value(QStringLiteral("Copies")).toString(), QStringLiteral("12"));

    TPrinterSettings back;
    // Reading through a new store checks the round trip from the file rather than from the
    // writer's memory.
    QVERIFY(ReadPrinterSettings(TSettingsStore(), back));
    QCOMPARE(back, settings);
}

void TstPrintSetup::namesAreCutToCapacity_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("capacity");
    // Each row name shows the 10-character overrun the test writes: names are cut to 60, paper and
    // bin names to 40.
    QTest::newRow("printer 70 -> 60") << "Name" << 60;
    QTest::newRow("paper 45 -> 40") << "Paper" << 40;
    QTest::newRow("source 45 -> 40") << "Bin" << 40;
}

void TstPrintSetup::namesAreCutToCapacity() {
    QFETCH(QString, key);
    QFETCH(int, capacity);
    QString longName;
    // Builds a digit string capacity + 10 long: 0123456789 repeated to 70 characters for capacity
    // 60, so the cut point is visible.
    for (int k = 0; longName.size() < capacity + 10; ++k)
        longName += QString::number(k % 10);
    // Any key other than Name and Paper selects BinName.
    const auto field = [&key](TPrinterSettings& s) -> QString& {
        return key == QLatin1String("Name")    ? s.PrinterName
               : key == QLatin1String("Paper") ? s.PaperName
                                               : s.BinName;
    };

    // Written from memory: the cut text is what lands in the file.
    TPrinterSettings settings;
    // The first half writes through WritePrinterSettings, so any cut happens on the way out.
    field(settings) = longName;
    WritePrinterSettings(*FStore, settings);
    FStore->Sync();
    QCOMPARE(QSettings(ConfFile(), QSettings::IniFormat)
                 .value(QStringLiteral("Printer/") + key)
                 .toString(),
             longName.left(capacity));

    // A longer text put into the file by hand is cut when read.
    WriteRawPrinter({{key, longName}});
    TPrinterSettings read;
    QVERIFY(ReadPrinterSettings(*FStore, read));
    QCOMPARE(field(read), longName.left(capacity));
}

void TstPrintSetup::readTakesOnlyCopiesTheSetupHolds_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expect"); // the settings start with 3 copies
    // Counts from 0 to 99 are taken as stored. 100, the largest int and negatives leave the
    // starting 3 in place.
    QTest::newRow("none asked") << QVariant(0) << 0;
    QTest::newRow("the most the setup holds") << QVariant(99) << 99;
    QTest::newRow("one more keeps the field") << QVariant(100) << 3;
    QTest::newRow("largest number keeps the field") << QVariant(2147483647) << 3;
    QTest::newRow("negative keeps the field") << QVariant(-5) << 3;
}

// A hand-edited count the print setup cannot hold does not reach a job (a printer that makes no
// copies itself would get the report that many times).
void TstPrintSetup::readTakesOnlyCopiesTheSetupHolds() {
    QFETCH(QVariant, stored);
    QFETCH(int, expect);
    WriteRawPrinter(
        {{QStringLiteral("Name"), QStringLiteral("P")}, {QStringLiteral("Copies"), stored}});
    TPrinterSettings settings;
    settings.Copies = 3;
    // The read still returns true when the count is rejected; only the Copies field is left alone.
    QVERIFY(ReadPrinterSettings(TSettingsStore(), settings));
    QCOMPARE(settings.Copies, expect);
}

void TstPrintSetup::readTakesOnlyKnownModes_data() {
    QTest::addColumn<QVariant>("orientation");
    QTest::addColumn<QVariant>("duplex");
    QTest::addColumn<QVariant>("collate");
    QTest::addColumn<int>("expectOrientation");
    QTest::addColumn<int>("expectDuplex");
    QTest::addColumn<bool>("expectCollate");
    // The settings start as landscape, "Book", not collated.
    QTest::newRow("all in range") << QVariant(0) << QVariant(1) << QVariant(1) << 0 << 1 << true;
    QTest::newRow("printer's default orientation")
        << QVariant(2) << QVariant(0) << QVariant(0) << 2 << 0 << false;
    QTest::newRow("out of range keeps fields")
        << QVariant(3) << QVariant(7) << QVariant(0) << 1 << 2 << false;
    QTest::newRow("negative keeps fields")
        << QVariant(-1) << QVariant(-2) << QVariant(0) << 1 << 2 << false;
    QTest::newRow("collate non-zero is true")
        << QVariant(1) << QVariant(2) << QVariant(5) << 1 << 2 << true;
    QTest::newRow("text reads as 0")
        << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("x"))
        << QVariant(QStringLiteral("y")) << 0 << 0 << false;
}

void TstPrintSetup::readTakesOnlyKnownModes() {
    QFETCH(QVariant, orientation);
    QFETCH(QVariant, duplex);
    QFETCH(QVariant, collate);
    QFETCH(int, expectOrientation);
    QFETCH(int, expectDuplex);
    QFETCH(bool, expectCollate);
    WriteRawPrinter({{QStringLiteral("Orientation"), orientation},
                     {QStringLiteral("Duplex"), duplex},
                     {QStringLiteral("Collate"), collate}});
    TPrinterSettings settings;
    settings.Orientation = kOrientationLandscape;
    settings.Duplex = kDuplexHorizontal;
    QVERIFY(ReadPrinterSettings(*FStore, settings));
    QCOMPARE(settings.Orientation, expectOrientation);
    QCOMPARE(settings.Duplex, expectDuplex);
    QCOMPARE(settings.Collate, expectCollate);
}

void TstPrintSetup::readWithoutGroupChangesNothing() {
    // Writing an offset creates only the Offsets group. Reading the missing Printer group must
    // then report false and change no field.
    FStore->WriteOffset(QStringLiteral("F1096VO"), 0.5); // another group exists
    FStore->Sync();
    TPrinterSettings settings;
    settings.PrinterName = QStringLiteral("Kept");
    settings.Copies = 4;
    const TPrinterSettings before = settings;
    QVERIFY(!ReadPrinterSettings(*FStore, settings));
    QCOMPARE(settings, before);
}

void TstPrintSetup::offsetNames_data() {
    QTest::addColumn<TOffsetForm>("form");
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("horizontal");
    // formType is the number OffsetFormOfType takes. Form 1096 has -1, so its row skips that
    // check.
    QTest::newRow("1096") << TOffsetForm::F1096 << -1 << "Form 1096"
                          << "F1096VO"
                          << "F1096HO";
    QTest::newRow("1098") << TOffsetForm::F1098 << 0 << "Form 1098"
                          << "F1098VO"
                          << "F1098HO";
    QTest::newRow("DIV") << TOffsetForm::F1099DIV << 1 << "Form 1099-DIV"
                         << "F1099DIVVO"
                         << "F1099DIVHO";
    QTest::newRow("INT") << TOffsetForm::F1099INT << 2 << "Form 1099-INT"
                         << "F1099INTVO"
                         << "F1099INTHO";
    QTest::newRow("MISC") << TOffsetForm::F1099MISC << 3 << "Form 1099-MISC"
                          << "F1099MISCVO"
                          << "F1099MISCHO";
    QTest::newRow("NEC") << TOffsetForm::F1099NEC << 4 << "Form 1099-NEC"
                         << "F1099NECVO"
                         << "F1099NECHO";
    QTest::newRow("R") << TOffsetForm::F1099R << 5 << "Form 1099-R"
                       << "F1099RVO"
                       << "F1099RHO";
    QTest::newRow("S") << TOffsetForm::F1099S << 6 << "Form 1099-S"
                       << "F1099SVO"
                       << "F1099SHO";
}

void TstPrintSetup::offsetNames() {
    QFETCH(TOffsetForm, form);
    QFETCH(int, formType);
    QFETCH(QString, caption);
    QFETCH(QString, vertical);
    QFETCH(QString, horizontal);
    QCOMPARE(OffsetFormCaption(form), caption);
    QCOMPARE(VerticalOffsetName(form), vertical);
    QCOMPARE(HorizontalOffsetName(form), horizontal);
    if (formType >= 0)
        QCOMPARE(OffsetFormOfType(formType), form);
}

void TstPrintSetup::offsetsAreLittleEndianDoubles() {
    // Each form gets values that depend on k, so a swapped key or pair would show. Form 2, for
    // example, gets vertical -0.125 and horizontal 0.7499.
    TAlignmentOffsets offsets;
    for (int k = 0; k < kOffsetFormCount; ++k) {
        const auto form = static_cast<TOffsetForm>(k);
        offsets[form] = {-0.25 + k * 0.0625, 0.9999 - k * 0.125};
    }
    offsets.Write(*FStore);
    FStore->Sync();

    QSettings ini(ConfFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Offsets"));
    // Sixteen keys: a vertical and a horizontal one for each of the eight forms in offsetNames.
    QCOMPARE(ini.childKeys().size(), 16);
    for (int k = 0; k < kOffsetFormCount; ++k) {
        const auto form = static_cast<TOffsetForm>(k);
        for (const bool vertical : {true, false}) {
            const QString name = vertical ? VerticalOffsetName(form) : HorizontalOffsetName(form);
            const QByteArray bytes = ini.value(name).toByteArray();
            QCOMPARE(bytes.size(), 8);
            const double expected = vertical ? offsets[form].Vertical : offsets[form].Horizontal;
            quint64 bits;
            // The expected bytes are the double's bit pattern, taken with memcpy and written low
            // byte first.
            std::memcpy(&bits, &expected, 8);
            QByteArray wanted(8, '\0');
            qToLittleEndian(bits, wanted.data());
            QCOMPARE(bytes, wanted);
        }
    }
    // -0.25 is BF D0 00 ... little-endian: low bytes first.
    QCOMPARE(ini.value(QStringLiteral("F1096VO")).toByteArray().toHex(),
             QByteArray("000000000000d0bf"));

    TAlignmentOffsets back;
    // Doubles are compared exactly, since the stored bytes hold the full value.
    QVERIFY(back.Read(TSettingsStore()));
    for (int k = 0; k < kOffsetFormCount; ++k)
        QCOMPARE(back[static_cast<TOffsetForm>(k)], offsets[static_cast<TOffsetForm>(k)]);
}

void TstPrintSetup::offsetsWithoutGroupKeepEarlierValues() {
    TOffsetPair pair{0.125, -0.5};
    // Without an Offsets group, ReadPair and Read return false and keep the values the caller
    // passed in.
    QVERIFY(!TAlignmentOffsets::ReadPair(*FStore, TOffsetForm::F1099NEC, pair));
    QCOMPARE(pair, (TOffsetPair{0.125, -0.5}));
    TAlignmentOffsets all;
    all[TOffsetForm::F1098] = {0.25, 0.25};
    QVERIFY(!all.Read(*FStore));
    QCOMPARE(all[TOffsetForm::F1098], (TOffsetPair{0.25, 0.25}));

    // Once the group exists, a pair is read (a missing or malformed value reads as 0).
    FStore->WriteOffset(QStringLiteral("F1099NECVO"), -0.25);
    QVERIFY(TAlignmentOffsets::ReadPair(*FStore, TOffsetForm::F1099NEC, pair));
    // Only the vertical key exists, so horizontal reads as 0 and replaces the earlier -0.5.
    QCOMPARE(pair, (TOffsetPair{-0.25, 0}));
}

void TstPrintSetup::matchStoredName_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("index");
    // A stored name exactly capacity characters long matches an installed name that starts with
    // it. "Gamma Print" has 11 characters and picks index 2, while the shorter prefix "Bet"
    // matches nothing. Matching is case-sensitive.
    QTest::newRow("equal") << "Beta" << 60 << 1;
    QTest::newRow("empty matches nothing") << "" << 60 << -1;
    QTest::newRow("prefix below capacity is no match") << "Bet" << 60 << -1;
    QTest::newRow("cut at capacity matches the full name") << "Gamma Print" << 11 << 2;
    QTest::newRow("case differs") << "beta" << 60 << -1;
}

void TstPrintSetup::matchStoredName() {
    QFETCH(QString, stored);
    QFETCH(int, capacity);
    QFETCH(int, index);
    const QStringList list{QStringLiteral("Alpha"), QStringLiteral("Beta"),
                           QStringLiteral("Gamma Printer on the third floor")};
    QCOMPARE(MatchStoredName(list, stored, capacity), index);
}

void TstPrintSetup::nothingStoredKeepsTheJob_data() {
    QTest::addColumn<bool>("writeGroup");
    QTest::addColumn<QString>("name");
    // No group, an empty name and a name of spaces all count as nothing stored, even with paper,
    // orientation and copies in the file.
    QTest::newRow("no Printer group") << false << "";
    QTest::newRow("empty printer name") << true << "";
    QTest::newRow("blank printer name") << true << "   ";
}

void TstPrintSetup::nothingStoredKeepsTheJob() {
    QFETCH(bool, writeGroup);
    QFETCH(QString, name);
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    if (writeGroup)
        WriteRawPrinter({{QStringLiteral("Name"), name},
                         {QStringLiteral("Paper"), QStringLiteral("Legal")},
                         {QStringLiteral("Orientation"), 1},
                         {QStringLiteral("Copies"), 5}});
    TPrinterSettings job;
    job.OutputFileName = FHome.filePath(QStringLiteral("job.pdf"));
    const TPrinterSettings before = job;
    // The job's settings must equal the copy taken before the call.
    QVERIFY(!SetPrinterSetup(job, *FStore));
    QCOMPARE(job, before);
    // The job's device as the printer output prepares it: still measured from the sheet's corner.
    auto printer = PdfPrinter();
    ApplyPrinterSettings(*printer, job);
    // Even with nothing stored, applying turns the quarter-inch margins into a full page with zero
    // margins, while keeping Letter, portrait and one copy.
    QVERIFY(printer->fullPage());
    QCOMPARE(printer->pageLayout().margins(QPageLayout::Inch), QMarginsF(0, 0, 0, 0));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(printer->copyCount(), 1);
    QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
}

// Every stored choice is expected to reach the PDF printer: Legal, landscape, the lower bin,
// collation and 3 copies.
void TstPrintSetup::storedSettingsConfigureTheJob() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    TPrinterSettings settings;
    settings.PrinterName = QStringLiteral("Office Laser");
    settings.PaperName = QStringLiteral("Legal");
    settings.BinName = QStringLiteral("Lower");
    settings.Orientation = kOrientationLandscape;
    settings.Collate = true;
    settings.Duplex = kDuplexHorizontal;
    settings.Copies = 3;
    WritePrinterSettings(*FStore, settings);

    auto printer = PdfPrinter();
    // Collation starts off, so a true result can only come from the stored value.
    printer->setCollateCopies(false);
    QVERIFY(ApplyStored(*printer));
    QVERIFY(printer->fullPage());
    QCOMPARE(printer->pageLayout().margins(QPageLayout::Inch), QMarginsF(0, 0, 0, 0));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::Legal);
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer->paperSource(), QPrinter::Lower);
    QVERIFY(printer->collateCopies());
    QCOMPARE(printer->copyCount(), 3);
    // (A PDF job keeps no two-sided mode; the mode chosen is checked on its own below.)
    // The sheet's full width in landscape: 14 in of a Legal sheet, nothing lost to margins.
    QCOMPARE(printer->pageRect(QPrinter::Inch).width(), 14.0);
    // Equal paper and page rects confirm that no margin remains.
    QCOMPARE(printer->paperRect(QPrinter::Inch), printer->pageRect(QPrinter::Inch));
}

// With the label printer stored, none of the stored paper, orientation, collation, duplex or copy
// choices may change the printer.
void TstPrintSetup::unsupportedOptionsAreLeft() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    TPrinterSettings settings;
    settings.PrinterName = QStringLiteral("Label Writer");
    settings.PaperName = QStringLiteral("Legal"); // not one of the label printer's sizes
    settings.BinName = QStringLiteral("Lower");
    settings.Orientation = kOrientationDefault;
    settings.Collate = true;
    settings.Duplex = kDuplexVertical;
    settings.Copies = 0;
    WritePrinterSettings(*FStore, settings);

    auto printer = PdfPrinter();
    // Each starting value differs from what was stored, so each one staying shows that option was
    // left.
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setCollateCopies(false);
    printer->setDuplex(QPrinter::DuplexNone);
    printer->setCopyCount(2);
    QVERIFY(ApplyStored(*printer));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape); // printer's default
    QVERIFY(!printer->collateCopies());
    QCOMPARE(printer->duplex(), QPrinter::DuplexNone);
    QCOMPARE(printer->copyCount(), 2); // 0 copies is never asked for
    QVERIFY(printer->fullPage());
    QCOMPARE(printer->pageLayout().margins(QPageLayout::Inch), QMarginsF(0, 0, 0, 0));
}

void TstPrintSetup::unknownNamesLeaveTheirSetting() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    // The stored printer is not in the catalogue. The job stays on its PDF file, yet A4, landscape
    // and 4 copies still apply, while the unknown bin keeps the Manual source set before.
    WriteRawPrinter({{QStringLiteral("Name"), QStringLiteral("Printer That Was Removed")},
                     {QStringLiteral("Paper"), QStringLiteral("A4")},
                     {QStringLiteral("Bin"), QStringLiteral("Tray 9")},
                     {QStringLiteral("Orientation"), 1},
                     {QStringLiteral("Copies"), 4}});
    auto printer = PdfPrinter();
    printer->setPaperSource(QPrinter::Manual);
    QVERIFY(ApplyStored(*printer));
    // The job stays on its own output; the sizes of that output still select by name.
    QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer->outputFileName(), FHome.filePath(QStringLiteral("job.pdf")));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer->paperSource(), QPrinter::Manual);
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer->copyCount(), 4);
}

void TstPrintSetup::duplexFollowsTheCaptionShown_data() {
    QTest::addColumn<int>("duplex");
    QTest::addColumn<int>("mode");
    QTest::newRow("None") << int(kDuplexNone) << int(QPrinter::DuplexNone);
    QTest::newRow("Tablet flips on the short edge")
        << int(kDuplexVertical) << int(QPrinter::DuplexShortSide);
    QTest::newRow("Book flips on the long edge")
        << int(kDuplexHorizontal) << int(QPrinter::DuplexLongSide);
}

void TstPrintSetup::duplexFollowsTheCaptionShown() {
    QFETCH(int, duplex);
    QFETCH(int, mode);
    // Tablet maps to the short side and Book to the long side.
    QCOMPARE(int(DuplexModeFor(duplex)), mode);
}

void TstPrintSetup::cutPrinterNameStillSelects() {
    std::unique_ptr<TFakePrinters> fake(TFakePrinters::Standard());
    // 17 + 53 = 70 characters. Only the first 60 are stored, and applying must still find the
    // printer with the full name through the cut one.
    const QString longName = QStringLiteral("Envelope Printer ") + QString(53, QLatin1Char('x'));
    fake->Add(longName, {{QPageSize(QPageSize::A5)}, {}, false, false});
    TPrinterSettings settings;
    settings.PrinterName = longName;
    settings.PaperName = QStringLiteral("A5");
    WritePrinterSettings(*FStore, settings);
    FStore->Sync();
    QCOMPARE(QSettings(ConfFile(), QSettings::IniFormat).value(QStringLiteral("Printer/Name")),
             QVariant(longName.left(60)));
    auto printer = PdfPrinter();
    QVERIFY(ApplyStored(*printer));
    // A5 is only among the sizes of that printer: it was the one chosen.
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A5);
}

// Both kinds of job check for printers with the same message, captioned with the program's
// title, and print nothing: the page printer of the red copies and a report system sending its
// report to the printer.
void TstPrintSetup::noPrintersMessage() {
    TScriptedInteraction user;
    // An empty catalogue makes both jobs find no printers. user records the messages, which are
    // checked below.
    TFakePrinters none;
    TReportPrinter page;
    bool drawn = false;
    page.OnPrint = [&drawn](TReportPrinter&) { drawn = true; };
    // Executing the page printer must not call OnPrint.
    page.Execute();
    QVERIFY(!drawn);

    TRvSystem system;
    system.SetWorkFolder(FHome.path());
    system.DefaultDest = TReportDest::Printer;
    system.OnPrint = [](TReportPrinter& p) { p.PrintXY(1, 1, QStringLiteral("text")); };
    // The report system still builds its page, so PageCount is 1, but per the comment above
    // nothing is printed.
    system.Execute();
    QCOMPARE(system.PageCount(), 1);

    // Exactly two identical messages, one per job, each shown as an error under the program's
    // title.
    QCOMPARE(user.MessageTexts(),
             QStringList(2, QStringLiteral("No printers are defined, aborting print job.")));
    for (const auto& message : user.Messages) {
        QCOMPARE(message.Caption, QStringLiteral("Pelliton 1099 2021"));
        QCOMPARE(message.Icon, TMsgIcon::Error);
    }

    // Once the catalogue has a printer, both checks pass without adding a message, so the count
    // stays at two.
    none.Add(QStringLiteral("Office Laser"), {});
    QVERIFY(!NoPrinters());
    QVERIFY(CheckPrintersDefined());
    QCOMPARE(user.Messages.size(), 2);
}

void TstPrintSetup::systemCatalogueDoesNotWait() {
    // Whatever printers this machine has, asking and applying returns and keeps a PDF job on
    // its file when the stored printer is not installed.
    SetPrinterCatalog(nullptr);
    const QStringList installed = Printers();
    QCOMPARE(NoPrinters(), installed.isEmpty());
    WriteRawPrinter({{QStringLiteral("Name"), QStringLiteral("No Such Printer 4711")},
                     {QStringLiteral("Paper"), QStringLiteral("Legal")},
                     {QStringLiteral("Copies"), 2}});
    auto printer = PdfPrinter();
    // A stored printer that is not installed leaves the job as PDF, while Legal and 2 copies still
    // apply.
    QVERIFY(ApplyStored(*printer));
    QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::Legal);
    QCOMPARE(printer->copyCount(), 2);
}

QTEST_MAIN(TstPrintSetup)
#include "tst_printsetup.moc"
