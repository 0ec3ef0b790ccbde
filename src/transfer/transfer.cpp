#include "transfer/transfer.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/textutils.h"
#include "storage/records.h"

#include <QFile>
#include <QFileInfo>

using namespace pn;

namespace {

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(
            QStringLiteral("Unable to read %1.\r%2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(
            QStringLiteral("Unable to read %1.\r%2").arg(fileName, file.errorString()));
    return bytes;
}

void WriteAll(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(fileName);
        throw EFileError(QStringLiteral("Unable to write %1.\r%2").arg(fileName, reason));
    }
}

TRecord ConvertPayer(const QByteArray& prior) {
    TRecord old(PayerLayout());
    old.Assign(prior.constData(), int(prior.size()));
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

    const QString work = WorkFolder();
    const QString workPayer = work + base + kPayerExtension;
    const QString workPayee = work + base + kPayeeExtension;

    const TRecord payer = ConvertPayer(ReadAll(folder + priorPayerFile).left(kPayerRecSize));
    // The prior payee file keeps the letter case of its payer file's extension where it can.
    QString priorPayee = folder + ChangeFileExt(priorPayerFile, kPriorPayeeExtension);
    if (!QFileInfo::exists(priorPayee)) {
        const QString lower =
            folder + ChangeFileExt(priorPayerFile, kPriorPayeeExtension.toLower());
        if (QFileInfo::exists(lower))
            priorPayee = lower;
    }
    const QByteArray priorPayees = ReadAll(priorPayee);
    const int records = int(priorPayees.size() / kPriorPayeeRecSize);
    QByteArray payees;
    payees.reserve(qsizetype(records) * kPayeeRecSize);
    TRecord payee(PayeeLayout());
    for (int i = 0; i < records; ++i) {
        ConvertPayee(priorPayees.constData() + qsizetype(i) * kPriorPayeeRecSize, i, payee);
        payees.append(payee.Bytes());
    }

    try {
        WriteAll(workPayer, payer.Bytes());
        WriteAll(workPayee, payees);
        MoveFileReplacing(workPayee, target + base + kPayeeExtension);
        MoveFileReplacing(workPayer, target + base + kPayerExtension);
    } catch (...) {
        QFile::remove(workPayer);
        QFile::remove(workPayee);
        throw;
    }
    ++Count;
}

QString TTransfer::ResultText() const {
    return QStringLiteral("Finished! (%1 files transferred)").arg(Count);
}
