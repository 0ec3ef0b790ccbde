// pn1099-cli print ... --copy redcopy: the red copies as the printer would get them, into a PDF.
#include "app/clicommands.h"
#include "app/clisupport.h"
#include "common/exceptions.h"
#include "common/settingsstore.h"
#include "printing/redcopy/redcopyroute.h"
#include "report/pdfwriter.h"
#include "storage/datamodule.h"

#include <QGuiApplication>
#include <QLocale>
#include <cmath>
#include <memory>
#include <optional>

using namespace pn;
using namespace pn::cli;

namespace {

// Printed after any usage problem, and passed to OpenPayerFileArgument, which prints it when no
// payer file is named. The second form prints Form 1096, and the payee form it covers is chosen by
// --type.
const char kPrintUsage[] =
    "usage: pn1099-cli print PATH.PE21 --form FORM --copy redcopy --out FILE.pdf\n"
    "                        [--vertical-offset IN] [--horizontal-offset IN] [--password TEXT]\n"
    "       pn1099-cli print PATH.PE21 --form 1096 --type FORM --copy redcopy --out FILE.pdf ...\n"
    "FORM: 1098, 1099-DIV, 1099-INT, 1099-MISC, 1099-NEC, 1099-R, 1099-S";

// Prints the problem line (when one is given) and then the usage, and returns ExitBadInput, so
// each caller can end with return Usage(...).
int Usage(const QString& problem = QString()) {
    if (!problem.isEmpty())
        PrintLine(stderr, problem);
    PrintLine(stderr, QString::fromLatin1(kPrintUsage));
    return ExitBadInput;
}

// Compares the name, ignoring case, with each form type's display name in order and returns the
// first match. So "1099-nec" finds the same type as "1099-NEC". No match gives nothing.
std::optional<TFormType> FormByName(const QString& name) {
    for (int type = 0; type < kFormTypeCount; ++type)
        if (name.compare(FormTypeName(TFormType(type)), Qt::CaseInsensitive) == 0)
            return TFormType(type);
    return std::nullopt;
}

// An offset in inches as the offsets screen takes it: above -1 and at most 1.
std::optional<double> OffsetValue(const QString& text) {
    bool ok = false;
    // The C locale always reads a point as the decimal mark, whatever the user's locale, so "0.25"
    // is accepted and "0,25" fails.
    const double value = QLocale::c().toDouble(text, &ok);
    // A parsed infinity or NaN is refused, as is anything out of range. For example "-1" and "1.5"
    // fail, while "-0.5" and "1" pass.
    if (!ok || !std::isfinite(value) || value <= -1.0 || value > 1.0)
        return std::nullopt;
    return value;
}

// Hands the pages on and counts them.
class TCountingSink final : public TPageSink {
public:
    explicit TCountingSink(TPageSink& target) : FTarget(target) {}
    void BeginDocument(const TDocumentInfo& info) override { FTarget.BeginDocument(info); }
    void AddArtwork(const TArtwork& artwork) override { FTarget.AddArtwork(artwork); }
    void AddPage(const TRecordedPage& page) override {
        // The count goes up only after the target has taken the page, so a page whose AddPage
        // throws is not counted.
        FTarget.AddPage(page);
        ++Pages;
    }
    void EndDocument() override { FTarget.EndDocument(); }
    void AbortDocument() override { FTarget.AbortDocument(); }
    // Read by PrintRedCopyFile once printing has returned.
    int Pages = 0;

private:
    TPageSink& FTarget;
};

} // namespace

int PrintRedCopyFile(TFrmDataModule& dm, TFormType form, bool form1096, const TOffsetPair& offsets,
                     const QString& out) {
    // The check ignores case, so "OUT.PDF" passes. Any other name is refused before the payer data
    // is printed or a writer is made.
    if (!out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        PrintLine(stderr,
                  QStringLiteral("The red copies are written as a PDF file: --out FILE.pdf"));
        return ExitBadInput;
    }
    int pages = 0;
    try {
        // Both the writer and the counter live only inside the try. An exception from creating the
        // writer is therefore reported the same way as one from printing.
        TPdfWriter writer(out, TPdfInfo::Application());
        TCountingSink counting(writer);
        PrintRedCopies(dm, form, form1096, offsets, counting);
        // Read while the counter still exists, before it and the writer go out of scope.
        pages = counting.Pages;
    } catch (const EPn1099Exception& e) {
        PrintLine(stderr, ErrorDisplayText(e.Message()));
        return ExitFailed;
    }
    PrintLine(stdout, QStringLiteral("Wrote %1 pages to %2").arg(pages).arg(out));
    return ExitOk;
}

int RunPrintCommand(const QStringList& args) {
    // The payer file must come first. A missing path, or an option in its place, prints the usage.
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--")))
        return Usage();
    static const QStringList kOptions = {QStringLiteral("--form"),
                                         QStringLiteral("--type"),
                                         QStringLiteral("--copy"),
                                         QStringLiteral("--out"),
                                         QStringLiteral("--password"),
                                         QStringLiteral("--vertical-offset"),
                                         QStringLiteral("--horizontal-offset")};
    // Options follow the path as name/value pairs, so every odd index must be a known name with a
    // value after it. For {"a.PE21","--form","1099-R","--out"}, index 3 has no value and the
    // command stops.
    for (qsizetype i = 1; i < args.size(); i += 2)
        if (!kOptions.contains(args[i]) || i + 1 >= args.size())
            return Usage(QStringLiteral("unknown or incomplete option %1").arg(args[i]));
    const auto option = [&](const char* name) {
        return OptionValue(args, QString::fromLatin1(name));
    };

    const QString formName = option("--form").value_or(QString());
    // Only the exact text "1096" selects the summary form. Its payee form type then comes from
    // --type instead of --form.
    const bool form1096 = formName == QLatin1String("1096");
    const std::optional<TFormType> form =
        FormByName(form1096 ? option("--type").value_or(QString()) : formName);
    if (!form)
        return Usage(form1096 ? QStringLiteral("--form 1096 needs --type FORM")
                              : QStringLiteral("unknown form \"%1\"").arg(formName));
    const QString copy = option("--copy").value_or(QString());
    if (copy != QLatin1String("redcopy"))
        return Usage(QStringLiteral("--copy must be redcopy"));
    const QString out = option("--out").value_or(QString());
    if (out.isEmpty())
        return Usage(QStringLiteral("--out FILE.pdf is missing"));
    std::optional<double> offset[2];
    const char* names[2] = {"--vertical-offset", "--horizontal-offset"};
    // Index 0 is the vertical offset and index 1 the horizontal, matching offset[]. An absent
    // option stays empty; a present one must parse.
    for (int i = 0; i < 2; ++i) {
        if (const auto text = option(names[i])) {
            offset[i] = OffsetValue(*text);
            if (!offset[i])
                return Usage(QStringLiteral("%1 must be a number of inches above -1 and at most 1")
                                 .arg(QString::fromLatin1(names[i])));
        }
    }

    std::unique_ptr<QGuiApplication> ownApp;
    // Created only after every argument check, so bad input exits without starting Qt. ownApp ends
    // the application when the command returns.
    if (!EnsureGuiApplication(ownApp, "print"))
        return ExitFailed;
    // The interaction and the data module must exist before the open, which answers its password
    // prompt through the installed interaction.
    TCliInteraction interaction;
    TFrmDataModule dm;
    // Set before the open so that the file is opened for reading only.
    dm.SetReadOnly(true);
    if (const int code =
            OpenPayerFileArgument(dm, interaction, args, QString::fromLatin1(kPrintUsage)))
        return code;
    // The offsets the form's screen would use, unless the command line gives its own.
    TOffsetPair offsets;
    // Starts from the stored offsets of the form's screen (Form 1096 has its own pair). Each
    // offset given on the command line then replaces its half.
    TAlignmentOffsets::ReadPair(TSettingsStore(),
                                form1096 ? TOffsetForm::F1096 : OffsetFormOfType(*form), offsets);
    offsets.Vertical = offset[0].value_or(offsets.Vertical);
    offsets.Horizontal = offset[1].value_or(offsets.Horizontal);
    const int code = PrintRedCopyFile(dm, *form, form1096, offsets, out);
    // The payer file is closed after printing, whatever the result code.
    dm.ClosePayerFile();
    return code;
}
