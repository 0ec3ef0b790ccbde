#include "transfer/transfer.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/textutils.h"
#include "storage/records.h"

#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace pn;

namespace {

// Closes a descriptor from OpenRegularFile when the conversion is done with it.
struct TReadFile {
    explicit TReadFile(const QString& name) : Name(name), Fd(OpenRegularFile(name)) {}
    ~TReadFile() { ::close(Fd); }
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;
    qint64 Size() const {
        struct stat info;
        return ::fstat(Fd, &info) == 0 ? qint64(info.st_size) : 0;
    }
    QString Name;
    int Fd;
};

TRecord ConvertPayer(const char* prior, int size) {
    TRecord old(PayerLayout());
    old.Assign(prior, size);
    TRecord payer(PayerLayout());
    for (const TFieldDef* field : PayerLayout().Fields()) {
        if (field->Kind == TFieldKind::Text)
            payer.copyText(*field, old);
        else if (field != &PayerField::ShowPayerOnOpen)
            payer.setByte(field->Offset, old.byte(field->Offset));
    }
    return payer;
}

void ConvertPayee(const char* prior, int index, TRecord& payee) {
    TRecord old(PayeeLayout());
    old.Assign(prior, kPriorPayeeRecSize);
    payee.Clear();
    payee.setWhole(PayeeField::RecNo, index + 1);
    payee.setByte(PayeeField::Individual.Offset, old.byte(PayeeField::Individual.Offset));
    for (const TFieldDef* field : PayeeLayout().Fields())
        if (field->Kind == TFieldKind::Text && field->Offset < PayeeField::AcctNum1099S.Offset + 26)
            payee.copyText(*field, old);
    // The second-TIN-notice flags, the FATCA flags and the reserved byte between them.
    for (int offset = PayeeField::SecTINnot1099DIV.Offset; offset <= PayeeField::FATCA1099R.Offset;
         ++offset)
        payee.setByte(offset, old.byte(offset));
}

} // namespace

TTransfer::TTransfer() : TargetFolder(DataFolder()) {}

QStringList TTransfer::CheckPath() {
    if (IsBlankText(Path))
        throw ETransferException(QStringLiteral("Path to 2020 data files is missing"));
    Path = WithTrailingBackslash(Path);
    const QStringList found =
        MatchingFiles(TrimBlanks(Path) + QLatin1Char('*') + kPriorPayerExtension);
    if (found.isEmpty())
        throw ETransferException(
            QStringLiteral("There are no 2020 data files in the specified folder"));
    return found;
}

int TTransfer::Run(const QStringList& priorPayerFiles) {
    Count = 0;
    ForceFolder(TargetFolder);
    for (const QString& name : priorPayerFiles)
        TransferData(name);
    return Count;
}

void TTransfer::TransferData(const QString& priorPayerFile) {
    const QString folder = TrimBlanks(Path);
    const QString base = ChangeFileExt(priorPayerFile, QString());
    const QString target = WithTrailingBackslash(TargetFolder);
    // "Do not overwrite files" keeps every existing file: a payee file standing alone in the
    // data folder is kept as well.
    if (NoOverwrite && (QFileInfo::exists(target + base + kPayerExtension) ||
                        QFileInfo::exists(target + base + kPayeeExtension)))
        return;

    const QString payerTarget = target + base + kPayerExtension;
    const QString payeeTarget = target + base + kPayeeExtension;

    // The prior payee file keeps the letter case of its payer file's extension where it can.
    QString priorPayee = folder + ChangeFileExt(priorPayerFile, kPriorPayeeExtension);
    if (!QFileInfo::exists(priorPayee)) {
        const QString lower =
            folder + ChangeFileExt(priorPayerFile, kPriorPayeeExtension.toLower());
        if (QFileInfo::exists(lower))
            priorPayee = lower;
    }
    // Both prior-year files are opened (and refused unless they are regular files) before
    // anything is written.
    TReadFile priorPayer(folder + priorPayerFile);
    TReadFile priorPayees(priorPayee);
    const qint64 records = priorPayees.Size() / kPriorPayeeRecSize;
    if (records > kMaxPayees)
        throw ETransferException(QStringLiteral("%1 holds %2 payee records; this version of the "
                                                "program can handle at most %3 payees.")
                                     .arg(priorPayee)
                                     .arg(records)
                                     .arg(kMaxPayees));

    // A pair that another program of ours has open is not replaced under it; the lock is held
    // until the new pair is in place.
    TFileLock inUse;
    if (!inUse.TryLock(payeeTarget))
        throw ETransferException(
            QStringLiteral("%1 is open in another program; close it there and run the transfer "
                           "again.")
                .arg(payeeTarget));

    // The new pair is written beside its targets and renamed into place only when both files
    // are complete, the payer file first: the data folder holds the whole new pair, or what it
    // held before.
    TReplaceFiles files;
    const int payerOut = files.Add(payerTarget);
    const int payeeOut = files.Add(payeeTarget);

    char payerBytes[kPayerRecSize];
    const qint64 payerSize = ReadFully(priorPayer.Fd, payerBytes, kPayerRecSize, priorPayer.Name);
    files.Write(payerOut, ConvertPayer(payerBytes, int(payerSize)).Bytes());

    // Record by record, a block at a time: memory stays small whatever the file's size.
    constexpr int kBlock = 64;
    std::vector<char> in(std::size_t(kBlock) * kPriorPayeeRecSize);
    QByteArray out;
    out.reserve(qsizetype(kBlock) * kPayeeRecSize);
    TRecord payee(PayeeLayout());
    for (qint64 first = 0; first < records; first += kBlock) {
        const int count = int(std::min<qint64>(kBlock, records - first));
        const qint64 wanted = qint64(count) * kPriorPayeeRecSize;
        if (ReadFully(priorPayees.Fd, in.data(), wanted, priorPayees.Name) != wanted)
            throw EFileError(QStringLiteral("Unable to read %1.\rThe file became shorter while "
                                            "it was read.")
                                 .arg(priorPayees.Name));
        out.clear();
        for (int i = 0; i < count; ++i) {
            ConvertPayee(in.data() + std::size_t(i) * kPriorPayeeRecSize, int(first) + i, payee);
            out.append(payee.Bytes());
        }
        files.Write(payeeOut, out);
    }
    files.Commit();
    ++Count;
}

QString TTransfer::ResultText() const {
    return QStringLiteral("Finished! (%1 files transferred)").arg(Count);
}
