// Golden fixtures for the file formats: the byte places of every field of the payer record, the
// payee record and last year's records, written out by hand in the table below and encoded by
// this test's own few lines, never by the program's field table. The program must read these
// bytes into the right fields and write its fields onto exactly these bytes, so two neighbouring
// fields of one kind that change places (StateID1 and StateID2, say) fail here.
#include "payerfixture.h"
#include "storage/datamodule.h"
#include "transfer/transfer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

using namespace fixture;

namespace {

enum TKind { T, M, F, I }; // text (length byte + capacity), money (double), flag, int32

struct TGolden {
    const char* Name;
    int Offset;
    TKind Kind;
    int Capacity;
};

const TGolden kPayerFields[] = {
    {"PayerName", 0, T, 40},      {"TradeName", 41, T, 40},       {"Address1", 82, T, 30},
    {"Address2", 113, T, 10},     {"City", 124, T, 16},           {"State", 141, T, 2},
    {"ZipCode", 144, T, 10},      {"CityStZip", 155, T, 30},      {"Contact", 186, T, 30},
    {"PhoneNum", 217, T, 12},     {"FaxNum", 230, T, 12},         {"Email", 243, T, 40},
    {"EmpIDNum", 284, T, 10},     {"SocSecNum", 295, T, 11},      {"StateName1", 307, T, 2},
    {"StateName2", 310, T, 2},    {"StateID1", 313, T, 12},       {"StateID2", 326, T, 12},
    {"Locality1", 339, T, 15},    {"Locality2", 355, T, 15},      {"RTN", 371, T, 9},
    {"Password", 381, T, 12},     {"SignerName", 394, T, 30},     {"SignerTitle", 425, T, 20},
    {"SignerPresent", 446, F, 0}, {"ShowPayerOnOpen", 447, F, 0},
};

const TGolden kPayeeFields[] = {
    {"RecNo", 0, I, 0},
    {"Individual", 4, F, 0},
    {"PayeeName", 5, T, 40},
    {"LastName", 46, T, 20},
    {"FirstName", 67, T, 20},
    {"CompName", 88, T, 40},
    {"Address1", 129, T, 30},
    {"City", 160, T, 16},
    {"State", 177, T, 2},
    {"ZipCode", 180, T, 10},
    {"CityStZip", 191, T, 30},
    {"SSN_IDNum", 222, T, 11},
    {"AcctNum1098", 234, T, 25},
    {"AcctNum1099DIV", 260, T, 25},
    {"AcctNum1099INT", 286, T, 25},
    {"AcctNum1099MISC", 312, T, 25},
    {"AcctNum1099NEC", 338, T, 25},
    {"AcctNum1099R", 364, T, 25},
    {"AcctNum1099S", 390, T, 25},
    {"Corrected1098", 416, F, 0},
    {"Corrected1099DIV", 417, F, 0},
    {"Corrected1099INT", 418, F, 0},
    {"Corrected1099MISC", 419, F, 0},
    {"Corrected1099NEC", 420, F, 0},
    {"Corrected1099R", 421, F, 0},
    {"Corrected1099S", 422, F, 0},
    {"SecTINnot1099DIV", 430, F, 0},
    {"SecTINnot1099INT", 431, F, 0},
    {"SecTINnot1099MISC", 432, F, 0},
    {"SecTINnot1099NEC", 433, F, 0},
    {"FATCA1099DIV", 434, F, 0},
    {"FATCA1099INT", 435, F, 0},
    {"FATCA1099MISC", 436, F, 0},
    {"FATCA1099R", 438, F, 0},
    {"F1098_1", 440, M, 0},
    {"F1098_2", 448, M, 0},
    {"F1098_3", 456, T, 10},
    {"F1098_4", 472, M, 0},
    {"F1098_5", 480, M, 0},
    {"F1098_6", 488, M, 0},
    {"F1098_7", 496, F, 0},
    {"F1098_8_1", 497, T, 25},
    {"F1098_8_2", 523, T, 25},
    {"F1098_8_3", 549, T, 25},
    {"F1098_8_4", 575, T, 25},
    {"F1098_8_5", 601, T, 25},
    {"F1098_8_6", 627, T, 25},
    {"F1098_8_7", 653, T, 25},
    {"F1098_9", 680, I, 0},
    {"F1098_10", 684, T, 25},
    {"F1098_11", 710, T, 10},
    {"F1099DIV1a", 728, M, 0},
    {"F1099DIV1b", 736, M, 0},
    {"F1099DIV2a", 744, M, 0},
    {"F1099DIV2b", 752, M, 0},
    {"F1099DIV2c", 760, M, 0},
    {"F1099DIV2d", 768, M, 0},
    {"F1099DIV2e", 776, M, 0},
    {"F1099DIV2f", 784, M, 0},
    {"F1099DIV3", 792, M, 0},
    {"F1099DIV4", 800, M, 0},
    {"F1099DIV5", 808, M, 0},
    {"F1099DIV6", 816, M, 0},
    {"F1099DIV7", 824, M, 0},
    {"F1099DIV8", 832, T, 12},
    {"F1099DIV9", 848, M, 0},
    {"F1099DIV10", 856, M, 0},
    {"F1099DIV11", 864, M, 0},
    {"F1099DIV12", 872, M, 0},
    {"F1099DIV15_1", 880, M, 0},
    {"F1099DIV15_2", 888, M, 0},
    {"F1099INT1", 896, M, 0},
    {"F1099INT2", 904, M, 0},
    {"F1099INT3", 912, M, 0},
    {"F1099INT4", 920, M, 0},
    {"F1099INT5", 928, M, 0},
    {"F1099INT6", 936, M, 0},
    {"F1099INT7", 944, T, 12},
    {"F1099INT8", 960, M, 0},
    {"F1099INT9", 968, M, 0},
    {"F1099INT10", 976, M, 0},
    {"F1099INT11", 984, M, 0},
    {"F1099INT12", 992, M, 0},
    {"F1099INT13", 1000, M, 0},
    {"F1099INT14", 1008, T, 20},
    {"F1099INT17_1", 1032, M, 0},
    {"F1099INT17_2", 1040, M, 0},
    {"F1099MISC1", 1048, M, 0},
    {"F1099MISC2", 1056, M, 0},
    {"F1099MISC3", 1064, M, 0},
    {"F1099MISC4", 1072, M, 0},
    {"F1099MISC5", 1080, M, 0},
    {"F1099MISC6", 1088, M, 0},
    {"F1099MISC7", 1096, F, 0},
    {"F1099MISC8", 1104, M, 0},
    {"F1099MISC9", 1112, M, 0},
    {"F1099MISC10", 1120, M, 0},
    {"F1099MISC11", 1128, M, 0},
    {"F1099MISC12", 1136, M, 0},
    {"F1099MISC13", 1144, M, 0},
    {"F1099MISC14", 1152, M, 0},
    {"F1099MISC15_1", 1160, M, 0},
    {"F1099MISC15_2", 1168, M, 0},
    {"F1099MISC17_1", 1176, M, 0},
    {"F1099MISC17_2", 1184, M, 0},
    {"F1099NEC1", 1192, M, 0},
    {"F1099NEC2", 1200, F, 0},
    {"F1099NEC4", 1208, M, 0},
    {"F1099NEC5_1", 1216, M, 0},
    {"F1099NEC5_2", 1224, M, 0},
    {"F1099NEC7_1", 1232, M, 0},
    {"F1099NEC7_2", 1240, M, 0},
    {"F1099R1", 1248, M, 0},
    {"F1099R2", 1256, M, 0},
    {"F1099R3", 1264, M, 0},
    {"F1099R4", 1272, M, 0},
    {"F1099R5", 1280, M, 0},
    {"F1099R6", 1288, M, 0},
    {"F1099R2b1", 1296, F, 0},
    {"F1099R2b2", 1297, F, 0},
    {"F1099R7", 1298, T, 2},
    {"F1099R7a", 1301, F, 0},
    {"F1099R8", 1304, M, 0},
    {"F1099R8a", 1312, I, 0},
    {"F1099R9a", 1316, I, 0},
    {"F1099R9b", 1320, M, 0},
    {"F1099R10", 1328, M, 0},
    {"F1099R11", 1336, T, 4},
    {"F1099RDOP", 1341, T, 10},
    {"F1099R14_1", 1352, M, 0},
    {"F1099R14_2", 1360, M, 0},
    {"F1099R16_1", 1368, M, 0},
    {"F1099R16_2", 1376, M, 0},
    {"F1099R17_1", 1384, M, 0},
    {"F1099R17_2", 1392, M, 0},
    {"F1099R19_1", 1400, M, 0},
    {"F1099R19_2", 1408, M, 0},
    {"F1099S1", 1416, T, 10},
    {"F1099S2", 1432, M, 0},
    {"F1099S3_1", 1440, T, 25},
    {"F1099S3_2", 1466, T, 25},
    {"F1099S3_3", 1492, T, 25},
    {"F1099S4", 1518, F, 0},
    {"F1099S5", 1519, F, 0},
    {"F1099S6", 1520, M, 0},
};

struct TRecordTable {
    const TGolden* Fields;
    int Count;
    int Size;
    const TRecordLayout& Layout;
};

const TRecordTable& PayerTable() {
    static const TRecordTable table{kPayerFields, int(std::size(kPayerFields)), 448, PayerLayout()};
    return table;
}

const TRecordTable& PayeeTable() {
    static const TRecordTable table{kPayeeFields, int(std::size(kPayeeFields)), 1528,
                                    PayeeLayout()};
    return table;
}

// Distinct values per row: a two-letter code in front of every text, so that even two-character
// fields differ; amounts and whole numbers from the row number; flags alternate.
QString TextValue(const TGolden& f, int row) {
    const QString code = QString(QChar(u'A' + row / 26)) + QChar(u'a' + row % 26);
    return (code + QLatin1String(f.Name)).left(f.Capacity);
}
double MoneyValue(int row) {
    return 100.0 * (row + 1) + 0.25;
}
std::int32_t WholeValue(int row) {
    return 1000 * (row + 1) + 7;
}
bool FlagValue(int row) {
    return row % 2 == 0;
}

// Writes row `row`'s value into `bytes` at the table's offset; `behind` fills the rest of a text.
void Put(QByteArray& bytes, const TGolden& f, int row, char behind = 0) {
    char* at = bytes.data() + f.Offset;
    switch (f.Kind) {
    case T: {
        const QByteArray text = TextValue(f, row).toLatin1();
        at[0] = char(text.size());
        std::memset(at + 1, behind, size_t(f.Capacity));
        std::memcpy(at + 1, text.constData(), size_t(text.size()));
        break;
    }
    case M: {
        const double value = MoneyValue(row);
        quint64 bits;
        std::memcpy(&bits, &value, 8);
        qToLittleEndian(bits, at);
        break;
    }
    case I:
        qToLittleEndian(WholeValue(row), at);
        break;
    case F:
        at[0] = FlagValue(row) ? 1 : 0;
        break;
    }
}

QByteArray Golden(const TRecordTable& table) {
    QByteArray bytes(table.Size, '\0');
    for (int row = 0; row < table.Count; ++row)
        Put(bytes, table.Fields[row], row);
    return bytes;
}

// The program's own writers, given the row's value.
void Set(TRecord& record, const TFieldDef& field, const TGolden& f, int row) {
    switch (f.Kind) {
    case T:
        record.setText(field, TextValue(f, row));
        break;
    case M:
        record.setMoney(field, MoneyValue(row));
        break;
    case I:
        record.setWhole(field, WholeValue(row));
        break;
    case F:
        record.setFlag(field, FlagValue(row));
        break;
    }
}

// The value the program reads for a field, as text, to compare with the expected one.
QString Read(const TRecord& record, const TFieldDef& field) {
    switch (field.Kind) {
    case TFieldKind::Text:
        return record.text(field);
    case TFieldKind::Money:
        return QString::number(record.money(field), 'g', 17);
    case TFieldKind::Int32:
        return QString::number(record.whole(field));
    case TFieldKind::Flag:
        return record.flag(field) ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

QString Expected(const TGolden& f, int row) {
    switch (f.Kind) {
    case T:
        return TextValue(f, row);
    case M:
        return QString::number(MoneyValue(row), 'g', 17);
    case I:
        return QString::number(WholeValue(row));
    case F:
        return FlagValue(row) ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

QString Empty(const TGolden& f) {
    return f.Kind == T ? QString() : QStringLiteral("0");
}

const TFieldDef& Field(const TRecordTable& table, const TGolden& f) {
    const TFieldDef* field = table.Layout.Find(QLatin1String(f.Name));
    if (!field)
        qFatal("no field %s", f.Name);
    return *field;
}

// Every field of `record` read through the program against the table: `only` set, the others
// empty, or all set when `only` is -1.
void CompareFields(const TRecordTable& table, const TRecord& record, int only = -1) {
    for (int row = 0; row < table.Count; ++row) {
        const TGolden& f = table.Fields[row];
        const QString expected = only < 0 || only == row ? Expected(f, row) : Empty(f);
        QVERIFY2(
            Read(record, Field(table, f)) == expected,
            qPrintable(QStringLiteral("%1 reads \"%2\", expected \"%3\"")
                           .arg(QLatin1String(f.Name), Read(record, Field(table, f)), expected)));
    }
}

} // namespace

class TstGolden : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyFieldIsInTheTable();
    void eachFieldAlone_data();
    void eachFieldAlone();
    void wholeRecordsThroughTheDataModule();
    void priorYearRecordsConvert();

private:
    QTemporaryDir FDir;
};

void TstGolden::init() {
    QDir(FDir.path()).removeRecursively();
    QDir().mkpath(FDir.path());
    qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("share")).toLocal8Bit());
}

void TstGolden::everyFieldIsInTheTable() {
    for (const TRecordTable* table : {&PayerTable(), &PayeeTable()}) {
        QStringList program;
        for (const TFieldDef* field : table->Layout.Fields())
            program << QLatin1String(field->Name);
        QStringList golden;
        for (int row = 0; row < table->Count; ++row)
            golden << QLatin1String(table->Fields[row].Name);
        program.sort();
        golden.sort();
        QCOMPARE(program, golden);
        QCOMPARE(table->Layout.Size(), table->Size);
    }
}

void TstGolden::eachFieldAlone_data() {
    QTest::addColumn<bool>("payer");
    QTest::addColumn<int>("row");
    for (int row = 0; row < PayerTable().Count; ++row)
        QTest::addRow("payer %s", kPayerFields[row].Name) << true << row;
    for (int row = 0; row < PayeeTable().Count; ++row)
        QTest::addRow("payee %s", kPayeeFields[row].Name) << false << row;
}

// One field set on an empty record: read, it is that field and no other; written, it lands on
// its bytes and nowhere else.
void TstGolden::eachFieldAlone() {
    QFETCH(bool, payer);
    QFETCH(int, row);
    const TRecordTable& table = payer ? PayerTable() : PayeeTable();
    const TGolden& f = table.Fields[row];
    QByteArray golden(table.Size, '\0');
    Put(golden, f, row);
    if (f.Kind == F)
        golden[f.Offset] = 1; // a checked flag, whatever the row's alternating value

    TRecord read(table.Layout);
    read.Assign(golden.constData(), table.Size);
    QCOMPARE(Read(read, Field(table, f)), f.Kind == F ? QStringLiteral("1") : Expected(f, row));
    for (int other = 0; other < table.Count; ++other)
        if (other != row)
            QCOMPARE(Read(read, Field(table, table.Fields[other])), Empty(table.Fields[other]));

    TRecord written(table.Layout);
    if (f.Kind == F)
        written.setFlag(Field(table, f), true);
    else
        Set(written, Field(table, f), f, row);
    QCOMPARE(written.Bytes(), golden);
}

// The whole records through the record sets and the data module: a pair of golden files opens
// with every field in place and is saved back unchanged; a new pair filled field by field is
// saved as exactly the golden bytes.
void TstGolden::wholeRecordsThroughTheDataModule() {
    const QByteArray payer = Golden(PayerTable());
    const QByteArray payee = Golden(PayeeTable());
    const QString base = FDir.filePath(QStringLiteral("GOLD"));
    WriteBytes(base + QStringLiteral(".PR21"), payer);
    WriteBytes(base + QStringLiteral(".PE21"), payee + payee);
    {
        TFrmDataModule dm;
        dm.SkipPasswordPrompt = true; // the golden Password field holds a value
        QVERIFY(dm.OpenPayerFile(base + QStringLiteral(".PE21")));
        CompareFields(PayerTable(), dm.CurPayer);
        CompareFields(PayeeTable(), dm.CurPayee);
        dm.RSPayee.LastRec();
        CompareFields(PayeeTable(), dm.CurPayee);
        dm.ClosePayerFile();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(ReadBytes(base + QStringLiteral(".PR21")), payer);
    QCOMPARE(ReadBytes(base + QStringLiteral(".PE21")), payee + payee);

    const QString fresh = FDir.filePath(QStringLiteral("NEW"));
    {
        TFrmDataModule dm;
        QVERIFY(dm.OpenPayerFile(fresh + QStringLiteral(".PE21")));
        for (int row = 0; row < PayerTable().Count; ++row)
            Set(dm.CurPayer, Field(PayerTable(), kPayerFields[row]), kPayerFields[row], row);
        for (int row = 0; row < PayeeTable().Count; ++row)
            Set(dm.CurPayee, Field(PayeeTable(), kPayeeFields[row]), kPayeeFields[row], row);
        dm.ClosePayerFile();
    }
    QCOMPARE(ReadBytes(fresh + QStringLiteral(".PR21")), payer);
    QCOMPARE(ReadBytes(fresh + QStringLiteral(".PE21")), payee);
}

// Last year's payer record has this year's layout; its payee record of 1520 bytes shares bytes 0
// to 438. Texts are copied by content (nothing behind them), RecNo numbers the records, the
// CORRECTED flags and everything from byte 439 on start empty, bytes 430 to 438 are copied as
// they are, and the show-on-open flag is cleared.
void TstGolden::priorYearRecordsConvert() {
    QByteArray priorPayer(448, '\0');
    QByteArray payer(448, '\0');
    for (int row = 0; row < PayerTable().Count; ++row) {
        Put(priorPayer, kPayerFields[row], row, '#');
        Put(payer, kPayerFields[row], row);
    }
    priorPayer[446] = 1;
    priorPayer[447] = 1; // ShowPayerOnOpen
    payer[446] = 1;
    payer[447] = 0;

    QByteArray priorPayees;
    QByteArray payees;
    for (int record = 1; record <= 2; ++record) {
        QByteArray prior(1520, char(0xEE));
        QByteArray converted(1528, '\0');
        for (int row = 0; row < PayeeTable().Count; ++row) {
            const TGolden& f = kPayeeFields[row];
            if (f.Offset >= 439)
                continue;
            if (f.Kind == T) {
                Put(prior, f, row + record, '#');
                Put(converted, f, row + record);
            }
        }
        qToLittleEndian<std::int32_t>(99, prior.data() + 0); // RecNo of last year
        qToLittleEndian<std::int32_t>(record, converted.data() + 0);
        prior[4] = char(record); // Individual, copied as it is
        converted[4] = char(record);
        for (int at = 416; at <= 429; ++at)
            prior[at] = 1; // CORRECTED flags and reserved bytes: left empty
        for (int at = 430; at <= 438; ++at)
            prior[at] = converted[at] = char(at - 428 + record); // second TIN, FATCA, byte 437
        priorPayees += prior;
        payees += converted;
    }
    const QString from = FDir.filePath(QStringLiteral("2020/"));
    const QString data = FDir.filePath(QStringLiteral("Data/"));
    QDir().mkpath(from);
    WriteBytes(from + QStringLiteral("OLD.PR20"), priorPayer);
    WriteBytes(from + QStringLiteral("OLD.PE20"), priorPayees);

    TTransfer transfer;
    transfer.TargetFolder = data;
    transfer.Path = from;
    QCOMPARE(transfer.Run(transfer.CheckPath()), 1);
    QCOMPARE(ReadBytes(data + QStringLiteral("OLD.PR21")), payer);
    QCOMPARE(ReadBytes(data + QStringLiteral("OLD.PE21")), payees);
}

QTEST_GUILESS_MAIN(TstGolden)
#include "tst_golden.moc"
