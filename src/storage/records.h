#pragma once

#include "storage/recordfields.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

enum class TFieldKind : std::uint8_t { Text, Money, Flag, Int32 };

struct TFieldDef {
    const char* Name;
    int Offset;
    TFieldKind Kind;
    int Capacity; // characters of a Text field; 0 for the other kinds

    constexpr int Width() const {
        switch (Kind) {
        case TFieldKind::Text:
            return Capacity + 1;
        case TFieldKind::Money:
            return 8;
        case TFieldKind::Flag:
            return 1;
        case TFieldKind::Int32:
            return 4;
        }
        return 0;
    }
};

// The fields of a payer record: PayerField::PayerName ...
namespace PayerField {
#define PN_FIELD_CONSTANT(name, offset, kind, capacity)                                            \
    inline constexpr TFieldDef name{#name, offset, TFieldKind::kind, capacity};
PN_PAYER_FIELDS(PN_FIELD_CONSTANT)
} // namespace PayerField

// The fields of a payee record: PayeeField::PayeeName, PayeeField::F1099NEC1 ...
namespace PayeeField {
PN_PAYEE_FIELDS(PN_FIELD_CONSTANT)
#undef PN_FIELD_CONSTANT
} // namespace PayeeField

// A record's size and its fields in offset order.
class TRecordLayout {
public:
    constexpr TRecordLayout(int size, std::span<const TFieldDef* const> fields)
        : FSize(size), FFields(fields) {}
    int Size() const { return FSize; }
    std::span<const TFieldDef* const> Fields() const { return FFields; }
    // The field of that name, or nullptr.
    const TFieldDef* Find(QAnyStringView name) const;

private:
    int FSize;
    std::span<const TFieldDef* const> FFields;
};

const TRecordLayout& PayerLayout();
const TRecordLayout& PayeeLayout();

// A record's bytes with typed access through the field definitions. Reading never goes outside
// the record: a text's length byte above the capacity is clamped, and a field that does not fit
// the record reads as empty and ignores writes.
class TRecord {
public:
    explicit TRecord(const TRecordLayout& layout);

    const TRecordLayout& Layout() const { return *FLayout; }
    int Size() const { return int(FBytes.size()); }
    char* Data() { return FBytes.data(); }
    const char* Data() const { return FBytes.constData(); }
    const QByteArray& Bytes() const { return FBytes; }
    // Copies `size` bytes in; the rest of a shorter source becomes zeros.
    void Assign(const char* bytes, int size);
    void Clear();

    QString text(const TFieldDef& field) const;
    // Cuts the text to the capacity and writes it with its length byte; the bytes behind a
    // shorter text keep what was there. Characters outside Windows-1252 become "?".
    void setText(const TFieldDef& field, const QString& value);
    // Copies a text field byte for byte from another record of the same field placement, the
    // length clamped to the capacity and nothing behind the text.
    void copyText(const TFieldDef& field, const TRecord& from);
    double money(const TFieldDef& field) const;
    void setMoney(const TFieldDef& field, double value);
    bool flag(const TFieldDef& field) const;
    void setFlag(const TFieldDef& field, bool value);
    std::int32_t whole(const TFieldDef& field) const;
    void setWhole(const TFieldDef& field, std::int32_t value);
    std::uint8_t byte(int offset) const;
    void setByte(int offset, std::uint8_t value);

private:
    bool Fits(const TFieldDef& field) const;
    int TextLength(const TFieldDef& field) const;

    const TRecordLayout* FLayout;
    QByteArray FBytes;
};

// The form type code shared by the whole program.
enum TFormType : int {
    ft1098 = 0,
    ft1099DIV = 1,
    ft1099INT = 2,
    ft1099MISC = 3,
    ft1099NEC = 4,
    ft1099R = 5,
    ft1099S = 6
};
inline constexpr int kFormTypeCount = 7;
// "1098", "1099-DIV", ... "1099-S".
QString FormTypeName(TFormType type);
