/*
 * Checks the fixed binary layouts of the payer and payee records and how TRecord reads and writes
 * their fields. A layout is a list of TFieldDef entries, each with an offset, a kind and a width.
 * TRecord holds the raw bytes, and its typed accessors (text, money, whole, flag, byte) locate
 * values through those definitions. The tests pin down alignment, known offsets, length-prefixed
 * one-byte-per-character text and little-endian numbers. They also cover reads of damaged bytes
 * and of fields lying outside the record.
 */
#include "storage/records.h"

#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

class TstRecords : public QObject {
    Q_OBJECT
private slots:
    void layoutsAreConsistent_data();
    void layoutsAreConsistent();
    void knownOffsets();
    void textRules();
    void damagedBytesReadSafely();
    void numbersAreLittleEndian();
};

void TstRecords::layoutsAreConsistent_data() {
    QTest::addColumn<const TRecordLayout*>("layout");
    QTest::newRow("payer") << &PayerLayout();
    QTest::newRow("payee") << &PayeeLayout();
}

// Fields lie inside the record, in offset order, without overlapping; money fields on multiples
// of 8 and int32 fields on multiples of 4.
void TstRecords::layoutsAreConsistent() {
    QFETCH(const TRecordLayout*, layout);
    // end is where the previous field stopped; gaps between fields are allowed, but overlaps are
    // not, and the last field must end exactly at Size.
    int end = 0;
    for (const TFieldDef* f : layout->Fields()) {
        QVERIFY2(f->Offset >= end, f->Name);
        end = f->Offset + f->Width();
        QVERIFY2(end <= layout->Size(), f->Name);
        if (f->Kind == TFieldKind::Money)
            QVERIFY2(f->Offset % 8 == 0, f->Name);
        if (f->Kind == TFieldKind::Int32)
            QVERIFY2(f->Offset % 4 == 0, f->Name);
        // Looking a field up by its own name must return this same definition object.
        QCOMPARE(layout->Find(QLatin1String(f->Name)), f);
    }
    QCOMPARE(end, layout->Size());
}

void TstRecords::knownOffsets() {
    QCOMPARE(PayerField::Password.Offset, 381);
    QCOMPARE(PayerField::ShowPayerOnOpen.Offset, 447);
    QCOMPARE(PayeeField::F1099NEC1.Offset, 1192);
    QCOMPARE(PayeeField::F1099S6.Offset, 1520);
    QCOMPARE(PayeeField::F1098_9.Kind, TFieldKind::Int32);
    QCOMPARE(PayeeField::F1099R7.Capacity, 2);
    QCOMPARE(PayeeLayout().Find(u"NoSuchField"), nullptr);
}

void TstRecords::textRules() {
    TRecord payee(PayeeLayout());
    payee.setText(PayeeField::City, QStringLiteral("Springfield Heights"));
    QCOMPARE(payee.text(PayeeField::City), QStringLiteral("Springfield Heig")); // 16
    payee.setText(PayeeField::City, QStringLiteral("Rome"));
    QCOMPARE(payee.text(PayeeField::City), QStringLiteral("Rome"));
    // The bytes behind a shorter text keep the older characters.
    const char* at = payee.Data() + PayeeField::City.Offset;
    // The field holds a length byte and then the characters: writing Rome sets the length to 4 and
    // overwrites only four characters, while text() stops at the length.
    QCOMPARE(QByteArray(at, 17), QByteArray("\x04Romengfield Heig", 17));
    payee.setText(PayeeField::City, QStringLiteral("Zo\u00EB \u4E2D"));
    // Each character takes one byte: ë has a Latin-1 code and survives, while 中 has none and is
    // written as ?.
    QCOMPARE(payee.text(PayeeField::City), QStringLiteral("Zo\u00EB ?"));
    // Offset 0 is the length byte, so offset 3 is the third character, ë, stored as its Latin-1
    // code 0xEB.
    QCOMPARE(payee.byte(PayeeField::City.Offset + 3), std::uint8_t(0xEB));
}

void TstRecords::damagedBytesReadSafely() {
    TRecord payee(PayeeLayout());
    std::memset(payee.Data(), 0xFF, std::size_t(payee.Size())); // every length byte 255
    // A length byte of 255 is clamped to the field's capacity: 2 for State and 40 for PayeeName.
    QCOMPARE(payee.text(PayeeField::State).size(), 2);
    QCOMPARE(payee.text(PayeeField::PayeeName).size(), 40);
    // Eight 0xFF bytes form a NaN double, and a flag byte of 0xFF reads as true.
    QVERIFY(std::isnan(payee.money(PayeeField::F1099NEC1)));
    QVERIFY(payee.flag(PayeeField::Individual));
    // Reserved bytes play no part in what the fields read.
    TRecord clean(PayeeLayout());
    clean.setText(PayeeField::PayeeName, QStringLiteral("Acme"));
    clean.setMoney(PayeeField::F1099NEC1, 12.5);
    TRecord noisy = clean;
    // These offsets lie outside every payee field; changing them must leave each field's bytes
    // exactly as in the clean copy.
    for (int offset : {423, 437, 439, 467, 679, 721, 845, 957, 1029, 1097, 1201, 1302, 1427})
        noisy.setByte(offset, 0x5A);
    for (const TFieldDef* f : PayeeLayout().Fields())
        QCOMPARE(QByteArray(noisy.Data() + f->Offset, f->Width()),
                 QByteArray(clean.Data() + f->Offset, f->Width()));
    // A field that belongs to a bigger record reads as empty instead of outside the bytes.
    TRecord payer(PayerLayout());
    // F1099S6 at offset 1520 lies past the 448-byte payer record, so reading it gives 0.0, and
    // writing another such field leaves every byte zero.
    QCOMPARE(payer.money(PayeeField::F1099S6), 0.0);
    payer.setText(PayeeField::F1099S3_3, QStringLiteral("x"));
    QCOMPARE(payer.Bytes(), QByteArray(448, '\0'));
}

void TstRecords::numbersAreLittleEndian() {
    TRecord payee(PayeeLayout());
    payee.setWhole(PayeeField::RecNo, 0x01020304);
    // RecNo sits at offset 0, and its 32-bit value is stored lowest byte first.
    QCOMPARE(QByteArray(payee.Data(), 4), QByteArray("\x04\x03\x02\x01", 4));
    payee.setMoney(PayeeField::F1099NEC1, 1.0);
    // As an IEEE 754 double, 1.0 is 0x3FF0000000000000; little-endian order stores six zero bytes
    // and then F0 3F at offset 1192 (F1099NEC1).
    QCOMPARE(QByteArray(payee.Data() + 1192, 8), QByteArray("\0\0\0\0\0\0\xF0\x3F", 8));
    payee.setFlag(PayeeField::F1099NEC2, true);
    // F1099NEC2 is a one-byte flag right after the 8-byte F1099NEC1 (1192 + 8 = 1200), and true is
    // stored as 1.
    QCOMPARE(payee.byte(1200), std::uint8_t(1));
}

QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"
