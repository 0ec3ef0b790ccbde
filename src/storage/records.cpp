/*
 * Builds the payer and payee layouts from the field-list macros and gives TRecord typed access to
 * a raw byte array. Each accessor checks the field's kind and that it fits inside the record
 * before it touches any bytes. On a mismatch a read returns an empty or zero value and a write
 * does nothing. A text is stored as a length byte followed by its characters. Money is stored as a
 * double's bit pattern and Int32 as four bytes, both in little-endian order.
 */
#include "storage/records.h"

#include "common/ansi.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Each macro entry expands to "&PayerField::name,", so the arrays list the fields in the order the
// PN_*_FIELDS macros give them.
#define PN_FIELD_POINTER_PAYER(name, offset, kind, capacity) &PayerField::name,
#define PN_FIELD_POINTER_PAYEE(name, offset, kind, capacity) &PayeeField::name,
constexpr const TFieldDef* kPayerFields[] = {PN_PAYER_FIELDS(PN_FIELD_POINTER_PAYER)};
constexpr const TFieldDef* kPayeeFields[] = {PN_PAYEE_FIELDS(PN_FIELD_POINTER_PAYEE)};
#undef PN_FIELD_POINTER_PAYER
#undef PN_FIELD_POINTER_PAYEE

constexpr TRecordLayout kPayerLayout(448, kPayerFields);
constexpr TRecordLayout kPayeeLayout(1528, kPayeeFields);

} // namespace

// A linear search with a case-sensitive name comparison; the first match wins.
const TFieldDef* TRecordLayout::Find(QAnyStringView name) const {
    for (const TFieldDef* field : FFields)
        if (QAnyStringView::compare(name, QLatin1String(field->Name)) == 0)
            return field;
    return nullptr;
}

const TRecordLayout& PayerLayout() {
    return kPayerLayout;
}
const TRecordLayout& PayeeLayout() {
    return kPayeeLayout;
}

// A new record is zero-filled to the layout's size.
TRecord::TRecord(const TRecordLayout& layout) : FLayout(&layout), FBytes(layout.Size(), '\0') {}

void TRecord::Assign(const char* bytes, int size) {
    // The size is clamped to the record: a negative size copies nothing, and copying 100 bytes
    // into a 448-byte record zeroes the other 348.
    const int n = std::clamp(size, 0, Size());
    std::memcpy(FBytes.data(), bytes, std::size_t(n));
    std::memset(FBytes.data() + n, 0, std::size_t(Size() - n));
}

void TRecord::Clear() {
    FBytes.fill('\0');
}

bool TRecord::Fits(const TFieldDef& field) const {
    // For example, a text of capacity 40 at offset 1500 needs 41 bytes, and 1541 is more than
    // 1528, so it does not fit.
    return field.Offset >= 0 && field.Offset + field.Width() <= Size();
}

int TRecord::TextLength(const TFieldDef& field) const {
    // The length byte is read unsigned (0 to 255) and capped at the capacity, so a corrupt byte of
    // 200 in a 40-character field reads only 40 characters.
    const int length = static_cast<unsigned char>(FBytes[field.Offset]);
    return std::min(length, field.Capacity);
}

QString TRecord::text(const TFieldDef& field) const {
    if (field.Kind != TFieldKind::Text || !Fits(field))
        return QString();
    return pn::AnsiToString(FBytes.constData() + field.Offset + 1, TextLength(field));
}

void TRecord::setText(const TFieldDef& field, const QString& value) {
    if (field.Kind != TFieldKind::Text || !Fits(field))
        return;
    // The text is cut after conversion to one byte per character, so the capacity counts bytes,
    // and the length byte stays at or below the capacity.
    const QByteArray bytes = pn::StringToAnsi(value).left(field.Capacity);
    char* at = FBytes.data() + field.Offset;
    at[0] = static_cast<char>(bytes.size());
    std::memcpy(at + 1, bytes.constData(), std::size_t(bytes.size()));
}

void TRecord::copyText(const TFieldDef& field, const TRecord& from) {
    if (field.Kind != TFieldKind::Text || !Fits(field) || !from.Fits(field))
        return;
    const int length = from.TextLength(field);
    char* at = FBytes.data() + field.Offset;
    at[0] = static_cast<char>(length);
    std::memcpy(at + 1, from.FBytes.constData() + field.Offset + 1, std::size_t(length));
}

double TRecord::money(const TFieldDef& field) const {
    if (field.Kind != TFieldKind::Money || !Fits(field))
        return 0.0;
    // The eight bytes are read as a little-endian integer and copied into a double, which keeps
    // the stored bit pattern exactly.
    const quint64 bits = qFromLittleEndian<quint64>(FBytes.constData() + field.Offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TRecord::setMoney(const TFieldDef& field, double value) {
    if (field.Kind != TFieldKind::Money || !Fits(field))
        return;
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, FBytes.data() + field.Offset);
}

bool TRecord::flag(const TFieldDef& field) const {
    // Any nonzero byte reads as checked, while setFlag writes only 0 or 1.
    return field.Kind == TFieldKind::Flag && Fits(field) && FBytes[field.Offset] != '\0';
}

void TRecord::setFlag(const TFieldDef& field, bool value) {
    if (field.Kind == TFieldKind::Flag && Fits(field))
        FBytes[field.Offset] = value ? '\1' : '\0';
}

std::int32_t TRecord::whole(const TFieldDef& field) const {
    if (field.Kind != TFieldKind::Int32 || !Fits(field))
        return 0;
    return qFromLittleEndian<qint32>(FBytes.constData() + field.Offset);
}

void TRecord::setWhole(const TFieldDef& field, std::int32_t value) {
    if (field.Kind == TFieldKind::Int32 && Fits(field))
        qToLittleEndian<qint32>(value, FBytes.data() + field.Offset);
}

std::uint8_t TRecord::byte(int offset) const {
    // An offset outside the record reads as 0 and is ignored on write.
    return offset >= 0 && offset < Size() ? static_cast<std::uint8_t>(FBytes[offset]) : 0;
}

void TRecord::setByte(int offset, std::uint8_t value) {
    if (offset >= 0 && offset < Size())
        FBytes[offset] = static_cast<char>(value);
}

QString FormTypeName(TFormType type) {
    static const char* const names[] = {"1098",     "1099-DIV", "1099-INT", "1099-MISC",
                                        "1099-NEC", "1099-R",   "1099-S"};
    const int index = int(type);
    // A type outside 0 to 6 gives an empty string.
    return index >= 0 && index < kFormTypeCount ? QString::fromLatin1(names[index]) : QString();
}
