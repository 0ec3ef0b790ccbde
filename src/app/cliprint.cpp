// pn1099-cli print: argument parsing and output around the print runs of src/printing.
#include "app/clicommands.h"
#include "app/clisupport.h"
#include "common/exceptions.h"
#include "common/settingsstore.h"
#include "printing/generated/generatedfiles.h"
#include "printing/printsetup.h"
#include "printing/redcopy/redcopyroute.h"
#include "storage/datamodule.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <cmath>

using namespace pn;
using namespace pn::cli;

namespace {

// What the command line asked for (the payer file and its password are read by
// OpenPayerFileArgument).
struct TPrintRequest {
    TGeneratedFileJob Job; // the form, the 1096, the mask and where the output goes
    bool HasType = false;  // --type given (the 1096's form type)
    // Set by Parse when --copy is redcopy.
    bool RedCopy = false;
    // Unset means the stored offset for the form is kept.
    std::optional<double> VerticalOffset, HorizontalOffset;
};

// Route 2 into a file: the pages the printer would get, values only, at the red-copy layouts'
// positions with these offsets.
int PrintRedCopy(TFrmDataModule& dm, const TPrintRequest& request, const TOffsetPair& offsets) {
    const QString& out = request.Job.OutFile;
    // The page count returned here is what gets reported.
    const int pages = PrintRedCopiesToFile(dm, request.Job.Form, request.Job.Is1096, offsets, out);
    PrintLine(
        stdout,
        QStringLiteral("Wrote %1 to %2").arg(PagesText(pages), QDir::toNativeSeparators(out)));
    return ExitOk;
}

// A reason, when given, comes first. trimmed() drops the leading indent that PrintUsageText
// carries for lining up under the other commands' usage lines.
int Usage(const QString& why = QString()) {
    if (!why.isEmpty())
        PrintLine(stderr, QStringLiteral("pn1099-cli print: ") + why);
    PrintLine(stderr, QStringLiteral("usage: ") + PrintUsageText().trimmed());
    return ExitBadInput;
}

// Compares against FormTypeName without regard to case, so "1099-misc" finds the same type as
// "1099-MISC"; no match gives nullopt.
std::optional<TFormType> FormNamed(const QString& name) {
    for (int type = 0; type < kFormTypeCount; ++type)
        if (name.compare(FormTypeName(TFormType(type)), Qt::CaseInsensitive) == 0)
            return TFormType(type);
    return std::nullopt;
}

// An offset in inches as the offsets screen takes it: -1 to 1, "." as decimal point.
std::optional<double> ReadOffset(const QString& text) {
    bool ok = false;
    // The C locale makes "." the decimal point whatever the system locale is: "0.25" gives 0.25,
    // while "1.5", "0,25" and any non-finite value give nullopt.
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || value < -1.0 || value > 1.0)
        return std::nullopt;
    return value;
}

// Parses the arguments after the payer file; an empty text on success, else what is wrong.
QString Parse(const QStringList& args, TPrintRequest& r) {
    QString form, type, copy;
    // Starts at 1 because args[0] is the payer file, which is checked after the loop.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Copies the next argument into `into` and advances i. With nothing left it returns false,
        // so the option falls through the later branches and ends as unexpected, e.g. a trailing
        // "--form" gives unexpected "--form".
        const auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        // text takes the --password value and the offset values. The password is only skipped
        // here, since OpenPayerFileArgument reads it.
        QString text;
        if (a == QLatin1String("--form") && value(form)) {
        } else if (a == QLatin1String("--type") && value(type)) {
            r.HasType = true;
        } else if (a == QLatin1String("--copy") && value(copy)) {
        } else if (a == QLatin1String("--out") && value(r.Job.OutFile)) {
        } else if (a == QLatin1String("--split") && value(r.Job.SplitFolder)) {
        } else if (a == QLatin1String("--password") && value(text)) {
        } else if ((a == QLatin1String("--vertical-offset") ||
                    a == QLatin1String("--horizontal-offset")) &&
                   value(text)) {
            // An offset outside -1 to 1 stops parsing at once with the reason.
            const std::optional<double> offset = ReadOffset(text);
            if (!offset)
                return QStringLiteral("%1 takes inches from -1 to 1, not \"%2\"").arg(a, text);
            (a == QLatin1String("--vertical-offset") ? r.VerticalOffset : r.HorizontalOffset) =
                offset;
        } else if (a == QLatin1String("--mask-ssn")) {
            r.Job.MaskSSN = true;
        } else if (a == QLatin1String("--overwrite")) {
            r.Job.Overwrite = true;
        } else {
            return QStringLiteral("unexpected \"%1\"").arg(a);
        }
    }
    // Checked only after the loop, so an option error is reported before a missing payer file.
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--")))
        return QStringLiteral("the payer file PATH.PE21 comes first");
    // For --form 1096 the form type comes from --type; otherwise it comes from --form itself.
    r.Job.Is1096 = form == QLatin1String("1096");
    const std::optional<TFormType> named = FormNamed(r.Job.Is1096 ? type : form);
    if (form.isEmpty())
        return QStringLiteral("--form is missing");
    if (!r.Job.Is1096 && !named)
        return QStringLiteral("unknown form \"%1\"").arg(form);
    if (!r.Job.Is1096 && r.HasType)
        return QStringLiteral("--type goes with --form 1096");
    if (r.Job.Is1096 && r.HasType && !named)
        return QStringLiteral("unknown form type \"%1\"").arg(type);
    // A 1096 without --type leaves Form at its default; RunPrintCommand refuses that case after
    // the file is opened.
    if (named)
        r.Job.Form = *named;
    // --copy is required and takes exactly one of two words.
    if (copy != QLatin1String("generated") && copy != QLatin1String("redcopy"))
        return QStringLiteral("--copy takes generated or redcopy");
    // The 1096 rules hold for both copies; only the red copy changes the output route.
    r.RedCopy = copy == QLatin1String("redcopy");
    // Exactly one of --out and --split must be given: both, or neither, is an error.
    if (r.Job.OutFile.isEmpty() == r.Job.SplitFolder.isEmpty())
        return QStringLiteral("give either --out FILE or --split DIR");
    // --split is limited to program-generated copies of a form other than the 1096.
    if (!r.Job.SplitFolder.isEmpty() && (r.RedCopy || r.Job.Is1096))
        return QStringLiteral("--split writes the recipients' program-generated copies");
    if (r.Job.Overwrite && r.Job.SplitFolder.isEmpty())
        return QStringLiteral("--overwrite goes with --split");
    // Offsets are refused unless the copy is redcopy.
    if (!r.RedCopy && (r.VerticalOffset || r.HorizontalOffset))
        return QStringLiteral("the offsets go with --copy redcopy");
    if (r.RedCopy && r.Job.MaskSSN)
        return QStringLiteral("--mask-ssn applies to --copy generated");
    return {};
}

} // namespace

// Each line begins indented so that it continues the usage text printed by cli.cpp, which appends
// it.
QString PrintUsageText() {
    return QStringLiteral(
        "       pn1099-cli print PATH.PE21 --form FORM --copy generated|redcopy\n"
        "                  (--out FILE.pdf|.html|.ndr | --split DIR [--overwrite])\n"
        "                  [--mask-ssn] [--password TEXT]\n"
        "                  [--vertical-offset IN] [--horizontal-offset IN]\n"
        "         FORM: 1098, 1099-DIV, 1099-INT, 1099-MISC, 1099-NEC, 1099-R, 1099-S,\n"
        "               or 1096 --type FORM");
}

int RunPrintCommand(const QStringList& args) {
    TPrintRequest request;
    // Parsing comes before any application is made or file opened, so bad usage costs neither.
    if (const QString wrong = Parse(args, request); !wrong.isEmpty())
        return Usage(wrong);

    std::unique_ptr<QGuiApplication> ownApp;
    if (!EnsureGuiApplication(ownApp, "print"))
        return ExitFailed;
    TCliInteraction interaction;
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    if (const int code = OpenPayerFileArgument(
            dm, interaction, args, QStringLiteral("usage: ") + PrintUsageText().trimmed()))
        return code;
    try {
        // Thrown so that it goes through the same catch as core errors (message, exit 1), after
        // the file and its password have already been checked.
        if (request.Job.Is1096 && !request.HasType) // the 1096 screen without a form ticked
            throw EPrintException(QStringLiteral("No forms have been selected for printing"));
        if (request.RedCopy) {
            TOffsetPair offsets;
            // Reads the offsets stored for the form, or for the 1096, then lets each command-line
            // value replace its stored one. E.g. a stored vertical 0.1 with --vertical-offset
            // -0.05 gives -0.05, while the horizontal offset stays as stored.
            TAlignmentOffsets::ReadPair(TSettingsStore(),
                                        request.Job.Is1096 ? TOffsetForm::F1096
                                                           : OffsetFormOfType(request.Job.Form),
                                        offsets);
            offsets.Vertical = request.VerticalOffset.value_or(offsets.Vertical);
            offsets.Horizontal = request.HorizontalOffset.value_or(offsets.Horizontal);
            return PrintRedCopy(dm, request, offsets);
        }
        const TGeneratedFileJob& job = request.Job;
        // Writes the program-generated copies to one file or split over files, as the job says.
        const TGeneratedFileResult result = PrintGeneratedToFiles(dm, job);
        const QString pages = PagesText(result.Pages);
        // The message names the one output file, or the count of files written into the split
        // folder.
        if (job.SplitFolder.isEmpty())
            PrintLine(
                stdout,
                QStringLiteral("Wrote %1 to %2").arg(pages, QDir::toNativeSeparators(job.OutFile)));
        else
            PrintLine(stdout, QStringLiteral("Wrote %1 to %2 files in %3")
                                  .arg(pages)
                                  .arg(result.Files.size())
                                  .arg(QDir::toNativeSeparators(job.SplitFolder)));
        return ExitOk;
    } catch (const EPn1099Exception& e) {
        PrintLine(stderr, ErrorDisplayText(e.Message()));
        return ExitFailed;
    }
}
