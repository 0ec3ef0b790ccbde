/*
 * Produces the payee CSV export. PayeeCsvBytes first copies every raw payee record into one buffer
 * in file order while moving through RSPayee, and puts the record position back on both the normal
 * and the exception path. It then writes a header of field names and one row per payee, taking the
 * records from that buffer in payee index order. TPayeeRowWriter turns each field of a record into
 * CSV text according to its kind, using a cached byte-to-UTF-8 table for text bytes.
 * ExportPayeeCsv refuses payer-file names and writes the bytes through TReplaceFiles.
 */
#include "storage/payeeexport.h"

#include "common/ansi.h"
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "storage/datamodule.h"
#include "storage/payeecsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace pn {

namespace {

// Windows-1252 byte to UTF-8, for the text bytes of the records.
const std::array<QByteArray, 256>& Utf8Table() {
    // Built on first use and shared afterwards: each of the 256 byte values is decoded once
    // through AnsiToString and kept as its UTF-8 bytes.
    static const std::array<QByteArray, 256> table = [] {
        std::array<QByteArray, 256> t;
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = AnsiToString(QByteArray(1, char(b))).toUtf8();
        return t;
    }();
    return table;
}

class TPayeeRowWriter {
public:
    explicit TPayeeRowWriter(TCsvWriter& csv) : FCsv(csv) {}

    void Row(const TRecord& payee) {
        for (const TFieldDef* field : payee.Layout().Fields())
            Field(payee, *field);
        FCsv.EndRow();
    }

private:
    void Field(const TRecord& payee, const TFieldDef& field) {
        const char* at = payee.Data() + field.Offset;
        switch (field.Kind) {
        case TFieldKind::Text: {
            // The first byte holds the stored length, and the characters start at offset 1. The
            // length is clamped to the field's Capacity, so a damaged length byte cannot read past
            // the field.
            const int length = std::min<int>(static_cast<unsigned char>(at[0]), field.Capacity);
            FText.clear();
            for (int i = 1; i <= length; ++i) {
                const auto b = static_cast<unsigned char>(at[i]);
                // ASCII bytes are the same in UTF-8 and skip the table lookup.
                if (b < 0x80)
                    FText.append(char(b));
                else
                    FText.append(Utf8Table()[b]);
            }
            FCsv.Field(QByteArrayView(FText));
            return;
        }
        case TFieldKind::Money: {
            const double value = payee.money(field);
            // 0 is left empty; -0 keeps its sign so that its bytes come back; a value that is no
            // number (a damaged record) has no amount to give.
            if (!std::isfinite(value) || (value == 0 && !std::signbit(value)))
                return FCsv.Field(QByteArrayView());
            // Fixed notation with no precision gives the shortest digits that read back as the
            // same double, such as 1234.5 rather than 1234.500000.
            const auto end = std::to_chars(FNumber.data(), FNumber.data() + FNumber.size(), value,
                                           std::chars_format::fixed)
                                 .ptr;
            return FCsv.Field(QByteArrayView(FNumber.data(), end - FNumber.data()));
        }
        case TFieldKind::Flag:
            return FCsv.Field(payee.flag(field) ? QByteArrayView("1") : QByteArrayView());
        case TFieldKind::Int32: {
            const std::int32_t value = payee.whole(field);
            // Zero is written as an empty field, and the import reads an empty whole number as 0,
            // so the value survives the round trip.
            if (value == 0)
                return FCsv.Field(QByteArrayView());
            const auto end =
                std::to_chars(FNumber.data(), FNumber.data() + FNumber.size(), value).ptr;
            return FCsv.Field(QByteArrayView(FNumber.data(), end - FNumber.data()));
        }
        }
    }

    TCsvWriter& FCsv;
    QByteArray FText;
    // Wide enough for any double in fixed notation.
    std::array<char, 1100> FNumber{};
};

bool AllZero(const char* bytes, int size) {
    return std::all_of(bytes, bytes + size, [](char b) { return b == 0; });
}

} // namespace

QByteArray PayeeCsvBytes(TFrmDataModule& dm, int& count) {
    count = 0;
    TRecordSet& rs = dm.RSPayee;
    if (!rs.Active())
        throw EFileError(QStringLiteral("No payer file is open"));
    // Called before the copy so that PayeeIndex and PayeeIndexCount are filled when the rows are
    // ordered by them below.
    dm.BuildPayeeIndex();

    // One pass in file order, then the rows in name order.
    const int records = rs.LastRecord();
    QByteArray all(qsizetype(records) * kPayeeRecSize, Qt::Uninitialized);
    // The walk visits records 1 to LastRecord through NextRec. PopRec is called on every exit,
    // including a rethrown exception, so the current payee is restored in either case.
    rs.RootRec();
    try {
        for (int i = 0; i < records; ++i) {
            rs.NextRec();
            std::memcpy(all.data() + qsizetype(i) * kPayeeRecSize, dm.CurPayee.Data(),
                        kPayeeRecSize);
        }
    } catch (...) {
        rs.PopRec();
        throw;
    }
    rs.PopRec();

    TCsvWriter csv;
    csv.Reserve(qsizetype(records) * 1024);
    for (const TFieldDef* field : PayeeLayout().Fields())
        csv.Field(QByteArrayView(field->Name));
    csv.EndRow();
    TPayeeRowWriter rows(csv);
    TRecord payee(PayeeLayout());
    // The loop stops at the smaller of PayeeIndexCount and the index size, and skips entries
    // outside the copied records, so an index entry that does not match the records copied cannot
    // read past the buffer.
    for (int i = 0; i < std::min<int>(dm.PayeeIndexCount, int(dm.PayeeIndex.size())); ++i) {
        const int index = dm.PayeeIndex[i].Index;
        if (index < 0 || index >= records)
            continue;
        const char* bytes = all.constData() + qsizetype(index) * kPayeeRecSize;
        if (AllZero(bytes, kPayeeRecSize))
            continue;
        payee.Assign(bytes, kPayeeRecSize);
        rows.Row(payee);
        ++count;
    }
    return csv.Bytes();
}

int ExportPayeeCsv(TFrmDataModule& dm, const QString& fileName) {
    const QString upper = fileName.toUpper();
    // Checked before anything is built, so a refused name costs no pass over the records.
    if (upper.endsWith(kPayeeExtension) || upper.endsWith(kPayerExtension))
        throw EFileError(QStringLiteral("Payees cannot be exported to %1: the name is that of a "
                                        "payer file, which the export would replace")
                             .arg(fileName));
    int count = 0;
    const QByteArray bytes = PayeeCsvBytes(dm, count);
    // Written beside the target and renamed over it once on the disk: a failed write (a full
    // disk) is reported with its reason and leaves an earlier file of that name as it was.
    TReplaceFiles file;
    file.Write(file.Add(fileName), bytes);
    // Commit is reached only after Write has returned, so a write that throws never replaces the
    // target.
    file.Commit();
    return count;
}

} // namespace pn
