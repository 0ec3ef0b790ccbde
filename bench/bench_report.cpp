// The report layer on a 10,000-page program-generated run: a full 1099-NEC face (TaxForms.RAV
// through the form-face renderer, recorded once) and 30 values per page, recorded into the
// snapshot stream and exported to PDF. Counters: time and PDF bytes per page, peak memory.
// The preview's first page after generation is timed too. Set BENCH_REPORT_PDF to keep the PDF
// (for the side-by-side peer).
#include "printing/facerenderer.h"
#include "printing/reportprojectfile.h"
#include "report/painterrenderer.h"
#include "report/pdfwriter.h"
#include "report/reportprinter.h"
#include "report/snapshot.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Pages recorded per run; each call to Generate produces exactly this many pages.
constexpr int kPages = 10000;
constexpr int kValues = 30;

// ru_maxrss is kept in kilobytes on Linux, so dividing by 1024 gives megabytes.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One value in its field the way the program-generated forms place them: vertically centred
// baseline, left or right aligned in the field.
void PrintField(pn::TReportPrinter& p, const pn::TParamField& field, double top,
                const QString& value) {
    p.SetFont(field.FontFamily, field.FontSize);
    // FontSize / 72 turns points into inches, and 0.3 of that moves the baseline below the field's
    // centre. For example, a 10 pt field centred 1.0 in below top gives 1.0 + 10 / 72 × 0.3 ≈
    // 1.042 in.
    const double baseline = top + field.Rect.center().y() + field.FontSize / 72.0 * 0.3;
    p.SetYPos(baseline);
    // Right-aligned text ends 0.02 in inside the field's right edge; left-aligned text starts 0.02
    // in inside the left edge.
    if (field.Align & Qt::AlignRight)
        p.PrintRight(value, field.Rect.right() - 0.02);
    else
        p.PrintLeft(value, field.Rect.left() + 0.02);
}

void Generate(pn::TReportPrinter& p, const pn::TReportDef& report) {
    // One label per copy and field, in the same copy-then-field order as the loop below, so
    // names[n - 1] matches the field being printed.
    QStringList names;
    for (qsizetype i = 0; i < report.Copies.size(); ++i)
        for (const pn::TParamField& field : report.Fields)
            names << field.Name.toUpper() + QLatin1Char(' ');
    for (int page = 1; page <= kPages; ++page) {
        // NewPage only goes between pages, so there is no blank page at the end.
        if (page > 1)
            p.NewPage();
        // The artwork callback paints every copy's face, each shifted down by that copy's Top,
        // inside the one drawing named report.Name.
        p.DrawArtwork(report.Name, [&](QPainter& painter, const pn::TInchFrame& frame) {
            for (const pn::TFaceCopy& copy : report.Copies)
                pn::TFaceRenderer::PaintFace(painter, report, copy, frame.Shifted(0, copy.Top));
        });
        int n = 0;
        for (const pn::TFaceCopy& copy : report.Copies)
            for (const pn::TParamField& field : report.Fields) {
                if (n++ == kValues)
                    break;
                // Right-aligned fields get an amount: page 7 gives "8,007.50", and page 1234 gives
                // 1234 % 90 + 1 = 65 with "1234".mid(1) = "234", making "65,234.50". Other fields
                // get their upper-cased name, a space and the page number.
                PrintField(p, field, copy.Top,
                           field.Align & Qt::AlignRight
                               ? QString::number(page % 90 + 1) + QLatin1Char(',') +
                                     QString::number(1000 + page % 1000).mid(1) +
                                     QLatin1String(".50")
                               : names[n - 1] + QString::number(page));
            }
    }
}

void BM_RecordAndExportPdf(benchmark::State& state) {
    const pn::TReportProjectFile project = pn::TReportProjectFile::BuiltIn();
    const pn::TReportDef& report = project.Report(QStringLiteral("Form1099NEC"));
    QTemporaryDir dir;
    const QString ndr = dir.filePath(QStringLiteral("PN1099.RPT"));
    // When BENCH_REPORT_PDF is set, the PDF goes to that path and outlives the temporary folder.
    const QByteArray keep = qgetenv("BENCH_REPORT_PDF");
    const QString pdf =
        keep.isEmpty() ? dir.filePath(QStringLiteral("report.pdf")) : QString::fromLocal8Bit(keep);
    QElapsedTimer timer;
    qint64 ns = 0;
    for (auto _ : state) {
        // The timed span covers recording, reopening the stream and exporting the PDF.
        timer.start();
        pn::TSnapshotWriter writer(ndr);
        pn::TReportPrinter printer;
        printer.SetOutput(&writer);
        printer.OnPrint = [&](pn::TReportPrinter& p) { Generate(p, report); };
        printer.Execute();
        pn::TSnapshotReader snapshot(ndr);
        pn::TPdfWriter::Export(snapshot, pdf, pn::TPdfInfo::Application());
        ns += timer.nsecsElapsed();
    }
    const double bytes = double(QFile(pdf).size());
    // For example, 25 s for one iteration gives 25,000 ms / 10,000 = 2.5 ms per page.
    state.counters["ms_per_page"] = double(ns) / 1e6 / double(kPages * state.iterations());
    state.counters["KB_per_page"] = bytes / 1024.0 / kPages;
    // Size of the recorded stream per page, to compare against the PDF's size per page.
    state.counters["snapshot_KB_per_page"] = double(QFile(ndr).size()) / 1024.0 / kPages;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RecordAndExportPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Recording alone (into the snapshot stream), to split the figure above.
void BM_RecordOnly(benchmark::State& state) {
    const pn::TReportProjectFile project = pn::TReportProjectFile::BuiltIn();
    const pn::TReportDef& report = project.Report(QStringLiteral("Form1099NEC"));
    QTemporaryDir dir;
    const QString ndr = dir.filePath(QStringLiteral("PN1099.RPT"));
    // The library times the loop itself; there is no timer here, so the figure is recording only.
    for (auto _ : state) {
        pn::TSnapshotWriter writer(ndr);
        pn::TReportPrinter printer;
        printer.SetOutput(&writer);
        printer.OnPrint = [&](pn::TReportPrinter& p) { Generate(p, report); };
        printer.Execute();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RecordOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// After generation: open the 10,000-page stream and draw page 1 as the preview does (screen
// resolution, zoom 85), face included.
void BM_PreviewFirstPage(benchmark::State& state) {
    const pn::TReportProjectFile project = pn::TReportProjectFile::BuiltIn();
    const pn::TReportDef& report = project.Report(QStringLiteral("Form1099NEC"));
    QTemporaryDir dir;
    const QString ndr = dir.filePath(QStringLiteral("PN1099.RPT"));
    {
        pn::TSnapshotWriter writer(ndr);
        pn::TReportPrinter printer;
        printer.SetOutput(&writer);
        printer.OnPrint = [&](pn::TReportPrinter& p) { Generate(p, report); };
        printer.Execute();
    }
    // 96 × 0.85 = 81.6 dots per inch, making the image 8.5 × 81.6 → 693 + 1 = 694 by 11 × 81.6 →
    // 897 + 1 = 898 pixels.
    const double dpi = 96.0 * 0.85;
    QImage image(int(8.5 * dpi) + 1, int(11 * dpi) + 1, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Reopened on every pass, so opening the 10,000-page stream is part of each measurement.
        pn::TSnapshotReader snapshot(ndr);
        const pn::TRecordedPage page = snapshot.Page(1);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Artwork is looked up by id in the same snapshot, so the face is redrawn along with the
        // values.
        pn::TPainterRenderer::PaintPage(
            painter, page, [&](int id) { return snapshot.Artwork(id); },
            pn::TInchFrame{QPointF(0, 0), dpi}, true);
    }
}
// No fixed count: the library repeats this quick measurement as often as it needs.
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Defaults to offscreen so the benchmark runs without a display; a platform that is already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
