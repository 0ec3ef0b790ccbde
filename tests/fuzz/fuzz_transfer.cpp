// Last year's payer file pair of any contents through the transfer, and the new pair through the
// data module. Input: two bytes giving the .PR20 file's length, the .PR20 file, then the .PE20
// file.
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "fuzzinput.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "transfer/transfer.h"

using namespace pn;
#include <QDir>

PN_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PnFuzz::TInput input(data, size);
    const QByteArray payer = input.Take(input.Word() % (2 * kPayerRecSize + 1));
    const QByteArray payees = input.Rest();
    const QString from = PnFuzz::ScratchFolder() + QStringLiteral("2020/");
    const QString to = PnFuzz::ScratchFolder() + QStringLiteral("Data/");
    QDir(to).removeRecursively();
    QDir().mkpath(from);
    PnFuzz::WriteFile(from + QStringLiteral("FUZZ.PR20"), payer);
    PnFuzz::WriteFile(from + QStringLiteral("FUZZ.PE20"), payees);

    TScriptedInteraction user;
    TTransfer transfer;
    transfer.Path = from;
    transfer.TargetFolder = to;
    transfer.NoOverwrite = false;
    try {
        PN_FUZZ_CHECK(transfer.Run(transfer.CheckPath()) == 1);
    } catch (const EPn1099Exception&) {
        // Refused: the data folder holds neither file of the pair.
        PN_FUZZ_CHECK(!QFile::exists(to + QStringLiteral("FUZZ.PE21")) &&
                      !QFile::exists(to + QStringLiteral("FUZZ.PR21")));
        return 0;
    }
    const qsizetype records = payees.size() / kPriorPayeeRecSize;
    PN_FUZZ_CHECK(PnFuzz::ReadFile(to + QStringLiteral("FUZZ.PR21")).size() == kPayerRecSize);
    PN_FUZZ_CHECK(PnFuzz::ReadFile(to + QStringLiteral("FUZZ.PE21")).size() ==
                  records * kPayeeRecSize);
    // The new pair opens (without its password) and can be read through.
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    dm.SkipPasswordPrompt = true;
    PN_FUZZ_CHECK(dm.OpenPayerFile(to + QStringLiteral("FUZZ.PE21")));
    dm.BuildPayeeIndex();
    PN_FUZZ_CHECK(dm.PayeeIndex.size() == std::max<qsizetype>(records, 1));
    dm.ClosePayerFile();
    return 0;
}
