/*
 * Builds the payee index the data module keeps: it walks every payee record in file order through
 * RSPayee, gives each one a sort name and a byte key folded for case and accents, stable-sorts the
 * record positions by key and stores the entries in that order in PayeeIndex. The record counts
 * are refreshed on every call, but the index is rebuilt only while PayeeIndexStale is set. PopRec
 * follows RootRec on both the normal path and the exception path.
 */
#include "common/ansi.h"
#include "storage/datamodule.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

// Collation weight of a Windows-1252 byte for sorting names: letters compare without case and
// without accents, everything else by its code. Ties fall back to the record order.
const std::array<unsigned char, 256>& FoldTable() {
    // Built once, on the first call, as a function-local static.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QChar c = pn::AnsiToString(QByteArray(1, char(b))).at(0);
            // A character that decomposes keeps only its first code point as its base letter, so é
            // becomes e before it is lowered.
            QString base = c.decomposition().isEmpty() ? QString(c) : c.decomposition().left(1);
            const QChar folded = base.at(0).toLower();
            // A folded character beyond 255 cannot be a byte weight, so the byte keeps its own
            // code.
            t[b] = folded.unicode() < 256 ? static_cast<unsigned char>(folded.unicode())
                                          : static_cast<unsigned char>(b);
        }
        return t;
    }();
    return table;
}

// Each name byte maps through the fold table, so comparing two keys byte by byte orders names
// without regard to case or accents.
QByteArray SortKey(const QString& name) {
    const QByteArray bytes = pn::StringToAnsi(name);
    const auto& fold = FoldTable();
    QByteArray key(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        key[i] = static_cast<char>(fold[static_cast<unsigned char>(bytes[i])]);
    return key;
}

} // namespace

// The tab has code 9, which is below every printable character, so "Lee<tab>Ann" sorts before
// "Leeds<tab>...".
QString PayeeSortName(const TRecord& payee) {
    QString name = payee.flag(PayeeField::Individual)
                       ? payee.text(PayeeField::LastName) + QLatin1Char('\t') +
                             payee.text(PayeeField::FirstName)
                       : payee.text(PayeeField::PayeeName);
    name.truncate(40);
    return name;
}

void TFrmDataModule::BuildPayeeIndex() {
    PayeeIndexCount = RSPayee.LastRecord();
    PayeeRecordCount = RSPayee.RecordCount();
    if (!PayeeIndexStale)
        return;
    PayeeIndex.clear();
    // With fewer than two records a single placeholder entry pointing at position 0 is stored.
    if (PayeeRecordCount < 2) {
        PayeeIndex.append({QString(), 0});
        return; // stays stale: a single payee needs no sorting
    }

    RecIndexDatas entries(PayeeIndexCount);
    std::vector<QByteArray> keys(static_cast<std::size_t>(PayeeIndexCount));
    RSPayee.RootRec();
    try {
        for (int i = 0; i < PayeeIndexCount; ++i) {
            RSPayee.NextRec();
            entries[i].Name = PayeeSortName(CurPayee);
            entries[i].Index = i;
            keys[std::size_t(i)] = SortKey(entries[i].Name);
        }
    } catch (...) {
        RSPayee.PopRec();
        throw;
    }

    std::vector<int> order(static_cast<std::size_t>(PayeeIndexCount));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps the file order among equal keys, which is the tie rule the fold table
    // promises.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
    PayeeIndex.reserve(PayeeRecordCount);
    for (int i : order)
        PayeeIndex.append(std::move(entries[i]));

    PayeeIndexStale = false;
    RSPayee.PopRec();
}
