/*
 * Renders every known report of a report project as one PDF page each, with every parameter field
 * showing its own name. The arguments are parsed first, then a GUI application is ensured, then
 * the project is located or loaded. Each report's page is then painted by TFaceRenderer through
 * one painter on one QPdfWriter. Usage errors give exit code 2, and both core exceptions and an
 * unwritable output file give 1.
 */
#include "app/clicommands.h"
#include "app/clisupport.h"

#include "common/exceptions.h"
#include "printing/facerenderer.h"
#include "printing/reportprojectfile.h"

#include <QGuiApplication>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>

using namespace pn;

namespace {

void PrintError(const QString& text) {
    std::fprintf(stderr, "pn1099-cli faces: %s\n", qPrintable(text));
}

int Usage() {
    std::fprintf(stderr, "usage: pn1099-cli faces --out FILE.pdf [--project TaxForms.RAV]\n");
    return 2;
}

} // namespace

int RunFacesCommand(const QStringList& args) {
    QString out;
    QString projectPath;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Only --out and --project are accepted, each with a following value. The ternary picks
        // which string receives the value, and ++i steps past it. Anything else, or an option with
        // nothing after it, ends with the usage text.
        if ((a == QLatin1String("--out") || a == QLatin1String("--project")) && i + 1 < args.size())
            (a == QLatin1String("--out") ? out : projectPath) = args[++i];
        else
            return Usage();
    }
    if (out.isEmpty())
        return Usage();

    std::unique_ptr<QGuiApplication> ownApp;
    // ownApp keeps an application made here alive until the function returns.
    if (!cli::EnsureGuiApplication(ownApp, "faces"))
        return 1;

    try {
        TReportProjectFile project;
        if (projectPath.isEmpty()) {
            QString warning;
            // Without --project the default folders are searched; a warning is printed but does
            // not stop the run.
            project =
                TReportProjectFile::Locate(TReportProjectFile::DefaultSearchFolders(), &warning);
            if (!warning.isEmpty())
                PrintError(warning);
        } else {
            project = TReportProjectFile::FromFile(projectPath);
        }

        QPdfWriter writer(out);
        writer.setTitle(QStringLiteral("Form faces of %1").arg(project.Source()));
        writer.setCreator(QStringLiteral("pn1099-cli"));
        // 1200 dots per inch; the same figure goes to TInchFrame, so one inch of the report is
        // 1200 device units.
        writer.setResolution(1200);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        bool first = true;
        int pages = 0;
        for (const QString& name : TReportProjectFile::KnownReportNames()) {
            const TReportDef& report = project.Report(name);
            // The page size must be set before its page starts: before painter.begin for the first
            // page and before newPage for each later one. The margins are zeroed again after every
            // size change.
            writer.setPageSize(QPageSize(report.PageSize, QPageSize::Inch));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            if (first) {
                if (!painter.begin(&writer)) {
                    PrintError(QStringLiteral("cannot write %1").arg(out));
                    return 1;
                }
                first = false;
            } else {
                writer.newPage();
            }
            QHash<QString, QString> values;
            // Each field's value is its own name.
            for (const auto& field : report.Fields)
                values.insert(field.Name, field.Name);
            TFaceRenderer::PaintPage(painter, report, values,
                                     TInchFrame{QPointF(0, 0), double(writer.resolution())});
            ++pages;
        }
        // Ending the painter finishes the PDF before success is reported.
        painter.end();
        pn::cli::PrintLine(stdout,
                           QStringLiteral("Wrote %1 to %2").arg(pn::cli::PagesText(pages), out));
        return 0;
    } catch (const EPn1099Exception& e) {
        PrintError(e.Message());
        return 1;
    }
}
