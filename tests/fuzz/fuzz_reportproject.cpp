// The report project TaxForms.RAV of any contents through its loader and the lookups the
// screens and print routes make.
#include "common/exceptions.h"
#include "fuzzinput.h"
#include "printing/reportprojectfile.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const pn::TReportProjectFile project =
            pn::TReportProjectFile::FromJson(json, QStringLiteral("fuzz"));
        for (const QString& name : pn::TReportProjectFile::KnownReportNames()) {
            if (!project.HasReport(name))
                continue;
            const pn::TReportDef& report = project.Report(name);
            (void)report.FaceBounds();
            for (const pn::TParamField& field : report.Fields)
                PN_FUZZ_CHECK(report.Field(field.Name) != nullptr);
            for (const pn::TFaceItem& item : report.Items)
                (void)report.Item(item.Id);
        }
    } catch (const EPrintException&) {
    }
    return 0;
}
