// Payee mailing labels for a full payer file: 10,000 payees (every other one with a ZIP+4 and
// its bar code) walked in record order into the snapshot stream, then exported to PDF; 334
// Avery 5160 sheets. Counters: time per label and sheets, PDF bytes per sheet, peak memory.
#include "benchsupport.h"
#include "printing/labels/payeelabels.h"
#include "storage/datamodule.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPayees = 10000;

// Builds a .PR21 holding an empty payer record and a .PE21 of kPayees payee records written back
// to back, and returns the .PE21 path that OpenPayerFile takes.
QString WritePayerFile(const QTemporaryDir& dir) {
    const QString base = dir.filePath(QStringLiteral("BENCH"));
    QFile payer(base + QStringLiteral(".PR21"));
    payer.open(QIODevice::WriteOnly);
    payer.write(TRecord(PayerLayout()).Bytes());
    QFile payees(base + QStringLiteral(".PE21"));
    payees.open(QIODevice::WriteOnly);
    // Counting from 1 gives names Payee Number 1 to Payee Number 10000.
    for (int n = 1; n <= kPayees; ++n) {
        TRecord r(PayeeLayout());
        r.setText(PayeeField::PayeeName, QStringLiteral("Payee Number %1 Holdings LLC").arg(n));
        r.setText(PayeeField::Address1, QStringLiteral("%1 North Main Street").arg(n));
        // n % 2 is nonzero for odd n, so the 5,000 odd-numbered payees get the ZIP+4 (and so the
        // bar code) and the even-numbered ones get a plain ZIP.
        r.setText(PayeeField::CityStZip, n % 2 ? QStringLiteral("Springfield, IL 62704-1234")
                                               : QStringLiteral("Springfield, IL 62704"));
        payees.write(r.Bytes());
    }
    return base + QStringLiteral(".PE21");
}

void Run(benchmark::State& state, bool pdf) {
    QTemporaryDir dir;
    // Set before anything draws, so any files the report code writes land in the temporary folder.
    pn::TRvSystem::SetWorkFolder(dir.path());
    const QString file = WritePayerFile(dir);
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    if (!dm.OpenPayerFile(file)) {
        state.SkipWithError("cannot open the payer file");
        return;
    }
    // The PDF run writes to a file in the temporary folder; the snapshot run uses the preview
    // destination with no file name.
    pn::TUnattendedUi output(pdf ? pn::TReportDest::File : pn::TReportDest::Preview,
                             pdf ? dir.filePath(QStringLiteral("labels.pdf")) : QString());
    int pages = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        pn::TPayeeLabels labels(dm);
        labels.Rpt1099Labels.Ui = &output;
        // An empty override, so Execute never opens a preview and the run stays unattended.
        labels.Rpt1099Labels.OverridePreview = [](pn::TRvSystem&) {};
        labels.Execute();
        pages = labels.Rpt1099Labels.PageCount();
    }
    state.counters["sheets"] = pages;
    // With kIsRate the library divides the value by the elapsed seconds, and kInvert flips that.
    // For example, 10,000 labels in 2 s over one iteration give a value of 0.01 and a result of 2
    // / 0.01 = 200 µs per label.
    state.counters["us_per_label"] =
        benchmark::Counter(double(kPayees) * double(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Measured on the file of the last iteration. max(pages, 1) avoids dividing by zero when
    // nothing was printed.
    if (pdf)
        state.counters["pdf_bytes_per_sheet"] =
            double(QFileInfo(output.FileName).size()) / std::max(pages, 1);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_LabelsIntoSnapshot(benchmark::State& state) {
    Run(state, false);
}
// One iteration, timed by wall clock: the run is long enough on its own, and drawing time is not
// all CPU time.
BENCHMARK(BM_LabelsIntoSnapshot)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LabelsToPdf(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_LabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv);
}
