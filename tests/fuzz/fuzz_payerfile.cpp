// A payer file pair of any contents through the data module's open sequence (password prompt
// answered by script), the payee index, the form totals, a walk, an added and a deleted payee,
// and the close. Input: one byte of choices, two bytes giving the payer file's length, the payer
// file, then the payee file.
#include "common/apptexts.h"
#include "fuzzinput.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "storage/password.h"

using namespace pn;

PN_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PnFuzz::TInput input(data, size);
    const std::uint8_t choices = input.Byte();
    const QByteArray payer = input.Take(input.Word() % (2 * kPayerRecSize + 1));
    const QByteArray payees = input.Rest();
    const QString base = PnFuzz::ScratchFolder() + QStringLiteral("FUZZ");
    PnFuzz::WriteFile(base + kPayerExtension, payer);
    PnFuzz::WriteFile(base + kPayeeExtension, payees);

    TScriptedInteraction user;
    TFrmDataModule dm;
    const bool readOnly = choices & 1;
    dm.SetReadOnly(readOnly);
    dm.SkipPasswordPrompt = choices & 2;
    // The prompt is cancelled, answered wrongly or answered with the stored password.
    TRecord stored(PayerLayout());
    stored.Assign(payer.constData(), int(payer.size()));
    switch ((choices >> 2) & 3) {
    case 0:
        user.Passwords = {std::nullopt};
        break;
    case 1:
        user.Passwords = {QStringLiteral("wrong")};
        break;
    default:
        user.Passwords = {UnscramblePassword(stored.text(PayerField::Password))};
        break;
    }
    if (!dm.OpenPayerFile(base + kPayeeExtension))
        return 0;

    const int last = dm.RSPayee.LastRecord();
    PN_FUZZ_CHECK(last >= 0 && last <= kMaxPayees);
    PN_FUZZ_CHECK(last == int(payees.size() / kPayeeRecSize));
    dm.BuildPayeeIndex();
    PN_FUZZ_CHECK(dm.PayeeIndex.size() == std::max(last, 1)); // fewer than two: one entry
    for (int type = 0; type < kFormTypeCount; ++type) {
        dm.CurrentFormType = TFormType(type);
        const int count = dm.FormTotals();
        PN_FUZZ_CHECK(count >= 0 && count <= last);
    }
    dm.RSPayee.RootRec();
    for (int i = 0; i < last; ++i)
        dm.RSPayee.NextRec();
    dm.RSPayee.PopRec();
    if (!readOnly && (choices & 16)) {
        dm.RSPayee.NewRec();
        dm.RSPayee.PostRec();
        user.Answers = {pn::TMsgResult::Ok};
        dm.RSPayee.DeleteRec();
    }
    dm.ClosePayerFile();
    if (readOnly)
        PN_FUZZ_CHECK(PnFuzz::ReadFile(base + kPayeeExtension) == payees &&
                      PnFuzz::ReadFile(base + kPayerExtension) == payer);
    return 0;
}
