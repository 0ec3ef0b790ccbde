// A payee CSV file of any contents through the import's reader and checks, and, when it passes,
// appended to a payer file through the data module and read back.
#include "common/apptexts.h"
#include "fuzzinput.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "storage/payeeimport.h"

#include <QFile>

using namespace pn;

PN_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TCsvRows rows = ReadCsv(bytes);
    PN_FUZZ_CHECK(rows.Rows.size() == rows.Lines.size());

    const QString base = PnFuzz::ScratchFolder() + QStringLiteral("CSV");
    QFile::remove(base + kPayerExtension);
    QFile::remove(base + kPayeeExtension);
    TScriptedInteraction user;
    TFrmDataModule dm;
    PN_FUZZ_CHECK(dm.OpenPayerFile(base + kPayeeExtension));
    const TPayeeImport result = ImportPayeeCsv(dm, bytes);
    PN_FUZZ_CHECK(result.Problems.isEmpty() || result.Added == 0);
    const int last = dm.RSPayee.LastRecord();
    PN_FUZZ_CHECK(last == std::max(result.Added, 1));
    dm.ClosePayerFile();
    PN_FUZZ_CHECK(PnFuzz::ReadFile(base + kPayeeExtension).size() ==
                  qsizetype(last) * kPayeeRecSize);
    return 0;
}
