/*
 * Writes the payee labels of a payer file to a PDF, HTML or NDR file. The output name is checked
 * first, then a GUI application is ensured and the payer file opened read-only, and TPayeeLabels
 * runs against an unattended file destination. The payer file is closed both after the run and
 * when the core throws.
 */
#include "app/clicommands.h"
#include "app/clisupport.h"
#include "common/exceptions.h"
#include "printing/labels/payeelabels.h"
#include "storage/datamodule.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

using namespace pn;
using namespace pn::cli;

namespace {

const QString kUsage = QStringLiteral(
    "usage: pn1099-cli labels PATH.PE21 --out FILE.pdf|.html|.ndr [--password TEXT]");

} // namespace

int RunLabelsCommand(const QStringList& args) {
    const std::optional<QString> out = OptionValue(args, QStringLiteral("--out"));
    // The suffix is lower-cased, so FILE.PDF passes, and htm is accepted as well as html.
    const QString suffix = out ? QFileInfo(*out).suffix().toLower() : QString();
    static const QStringList kFormats = {QStringLiteral("pdf"), QStringLiteral("html"),
                                         QStringLiteral("htm"), QStringLiteral("ndr")};
    // A missing --out or an unknown suffix is bad usage, caught before any application is made or
    // any file is opened.
    if (!out || !kFormats.contains(suffix)) {
        PrintLine(stderr, kUsage);
        return ExitBadInput;
    }
    std::unique_ptr<QGuiApplication> ownApp;
    if (!EnsureGuiApplication(ownApp, "labels"))
        return ExitFailed;

    TCliInteraction interaction;
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    if (const int failed = OpenPayerFileArgument(dm, interaction, args, kUsage))
        return failed;
    try {
        const QString target = QFileInfo(*out).absoluteFilePath();
        TUnattendedUi output(TReportDest::File, target);
        TPayeeLabels labels(dm);
        // The report talks to the unattended file output, not to a dialog.
        labels.Rpt1099Labels.Ui = &output;
        // The desktop program may be showing its own labels from the work file; this run keeps
        // its report in a temporary file instead.
        labels.Rpt1099Labels.SystemFiler.StreamMode = TStreamMode::smTempFile;
        labels.Execute();
        dm.ClosePayerFile();
        if (labels.Rpt1099Labels.Aborted())
            return ExitFailed;
        PrintLine(stdout, QStringLiteral("Wrote %1 to %2")
                              .arg(PagesText(labels.Rpt1099Labels.PageCount()),
                                   QDir::toNativeSeparators(target)));
        return ExitOk;
    } catch (const EPn1099Exception& e) {
        dm.ClosePayerFile();
        PrintLine(stderr, ErrorDisplayText(e.Message()));
        return ExitFailed;
    }
}
