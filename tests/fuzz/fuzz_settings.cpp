// A settings file of any contents read back as the program reads it: the recent-files list, the
// backup folder, the printer settings and the alignment offsets.
#include "common/settingsstore.h"
#include "fuzzinput.h"
#include "printing/printsetup.h"

#include <cmath>

PN_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A new name each time: QSettings keeps what it read of a file it has seen.
    static int run = 0;
    const QString name = PnFuzz::ScratchFolder() + QStringLiteral("settings-%1.conf").arg(++run);
    PnFuzz::WriteFile(name, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    {
        pn::TSettingsStore store(name);
        PN_FUZZ_CHECK(store.ReadRecentFiles().size() == pn::TSettingsStore::kRecentFileCount);
        (void)store.ReadBackupPath();
        pn::TPrinterSettings printer;
        if (pn::ReadPrinterSettings(store, printer)) {
            PN_FUZZ_CHECK(printer.Orientation >= 0 && printer.Orientation <= 2);
            PN_FUZZ_CHECK(printer.Duplex >= 0 && printer.Duplex <= 2);
            PN_FUZZ_CHECK(printer.Copies >= 0 &&
                          printer.Copies <= pn::TPrinterSettings::kMaxCopies);
            const QSizeF sheet = printer.SheetInches();
            PN_FUZZ_CHECK(sheet.width() > 0 && sheet.height() > 0);
        }
        pn::TAlignmentOffsets offsets;
        offsets.Read(store);
        for (int form = 0; form < pn::kOffsetFormCount; ++form) {
            const pn::TOffsetPair& pair = offsets[pn::TOffsetForm(form)];
            PN_FUZZ_CHECK(std::isfinite(pair.Vertical) && std::isfinite(pair.Horizontal));
        }
    }
    QFile::remove(name);
    return 0;
}
