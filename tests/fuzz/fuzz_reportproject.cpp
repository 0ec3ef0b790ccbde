// The report project TaxForms.RAV of any contents through its loader and the lookups the
// screens and print routes make.
#include "common/exceptions.h"
#include "fuzzinput.h"
#include "printing/reportprojectfile.h"

// Loads arbitrary bytes as a report project, then for each known report it holds, computes the
// face bounds, checks that every listed field is found by its own name, and looks up every item; a
// print exception from any step ends the input without failure.
PN_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const pn::TReportProjectFile project =
            pn::TReportProjectFile::FromJson(json, QStringLiteral("fuzz"));
        for (const QString& name : pn::TReportProjectFile::KnownReportNames()) {
            // Report is reached only for names the project says it has.
            if (!project.HasReport(name))
                continue;
            const pn::TReportDef& report = project.Report(name);
            (void)report.FaceBounds();
            for (const pn::TParamField& field : report.Fields)
                PN_FUZZ_CHECK(report.Field(field.Name) != nullptr);
            // Item lookups are run only to catch crashes; their results go unchecked.
            for (const pn::TFaceItem& item : report.Items)
                (void)report.Item(item.Id);
        }
    } catch (const EPrintException&) {
    }
    return 0;
}
