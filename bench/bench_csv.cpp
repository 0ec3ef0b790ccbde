// Payee import and export at the payer-file limit: 10,000 CSV rows of 20 columns read and checked
// (parsing), the same payees appended to a payee file (record writes), both together, and the
// export of 10,000 payees.
#include "common/interaction.h"
#include "quietuser.h"
#include "storage/datamodule.h"
#include "storage/payeeexport.h"
#include "storage/payeeimport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Row count of the generated CSV; both the check at 81 and the Added check at 112 expect exactly
// this many payees back.
constexpr int kRows = 10000;

// Test data built once and shared by all four benchmarks: a temporary folder, the base path for
// the payer pair, the CSV text and the payer record the import checks against.
struct TFixture {
    QTemporaryDir Dir;
    QString Base;
    QByteArray Csv;
    // Payer record that ReadPayeeCsv checks rows against and that FreshPair writes out as the
    // .PR21 file.
    TRecord Payer{PayerLayout()};
    TQuietYes Quiet;

    TFixture() {
        // Installed in the constructor, which the first benchmark runs outside its timed loop;
        // Quiet is a member of a static fixture, so the pointer stays valid until the program
        // exits.
        pn::SetInteraction(&Quiet);
        Base = Dir.filePath(QStringLiteral("BENCH"));
        Payer.setText(PayerField::PayerName, QStringLiteral("Benchmark Payer"));
        Payer.setText(PayerField::StateName1, QStringLiteral("IL"));
        Payer.setText(PayerField::StateID1, QStringLiteral("1234-5678"));
        // Header of 20 columns with CRLF line ends, preceded by the UTF-8 byte order mark, so the
        // reader must accept a BOM before the first column name.
        Csv = "\xEF\xBB\xBFPayeeName,Individual,LastName,FirstName,CompName,Address1,City,State,"
              "ZipCode,SSN_IDNum,AcctNum1099NEC,F1099NEC1,F1099NEC4,F1099NEC2,AcctNum1099MISC,"
              "F1099MISC1,F1099MISC3,F1099MISC4,Corrected1099NEC,F1099NEC7_1\r\n";
        // Every third row, starting at row 0, is an individual: 3,334 of the 10,000 rows. The
        // other rows carry a company payee name instead.
        for (int i = 0; i < kRows; ++i) {
            const bool individual = i % 3 == 0;
            // Placeholders %1 to %14 are filled in order by the chained arg calls; %9 appears
            // twice and both get i. Row 0 traces to ",X,Last0,First0,"Trade, Name 0",100 Main
            // Street,Springfield,IL,60000,12-1000000,AC-0,"$1,000.50",0,0,M0,0.25,,,yes," which is
            // 20 columns. Row 1 is "Company 1 Inc,,,,"Trade, Name 1",101 Main
            // Street,...,60001,12-1000001,AC-1,"$1,001.50",1,1,M1,1.25,,,no,". The quoted fields
            // make the parser handle commas inside quotes.
            const QString row =
                QStringLiteral("%1,%2,%3,%4,\"Trade, Name %5\",%6 Main Street,Springfield,IL,"
                               "%7,%8,AC-%9,\"$%10.50\",%11,%12,M%9,%13.25,,,%14,\r\n")
                    .arg(individual ? QString() : QStringLiteral("Company %1 Inc").arg(i))
                    .arg(individual ? QStringLiteral("X") : QString())
                    .arg(individual ? QStringLiteral("Last%1").arg((i * 7919) % kRows) : QString())
                    .arg(individual ? QStringLiteral("First%1").arg(i) : QString())
                    .arg(i)
                    .arg(100 + i % 900)
                    .arg(QStringLiteral("%1").arg(60000 + i % 9999, 5, 10, QLatin1Char('0')))
                    .arg(QStringLiteral("12-%1").arg(1000000 + i, 7, 10, QLatin1Char('0')))
                    .arg(i)
                    .arg(QStringLiteral("1,%1").arg(i % 1000, 3, 10, QLatin1Char('0')))
                    .arg(i % 100)
                    .arg(i % 2)
                    .arg(i % 5000)
                    .arg(i % 7 == 0 ? QStringLiteral("yes") : QStringLiteral("no"));
            // The text is appended as UTF-8 bytes, which is the form ReadPayeeCsv and
            // ImportPayeeCsv receive.
            Csv += row.toUtf8();
        }
    }

    // A new payer file: the payer record and the one unused payee record of a new file.
    QString FreshPair() const {
        // Both files are truncated and rewritten on every call, so each import starts from the
        // same new pair, whatever earlier iterations appended.
        Write(Base + QStringLiteral(".PR21"), Payer.Bytes());
        Write(Base + QStringLiteral(".PE21"), QByteArray(1528, '\0'));
        return Base + QStringLiteral(".PE21");
    }

    static void Write(const QString& name, const QByteArray& bytes) {
        QFile f(name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
};

// A function-local static, so the 10,000-row CSV is built on the first call, which every benchmark
// makes before its timed loop.
TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_ImportParseAndCheck(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        // Each iteration parses and checks the whole 10,000-row buffer from scratch.
        const pn::TPayeeCsv csv = pn::ReadPayeeCsv(f.Csv, f.Payer);
        if (!csv.Problems.isEmpty() || csv.Payees.size() != kRows)
            state.SkipWithError("the benchmark file does not pass the checks");
        // Keeps the parsed payees observable, so the compiler cannot discard the parse as unused.
        benchmark::DoNotOptimize(csv.Payees.data());
    }
}
BENCHMARK(BM_ImportParseAndCheck)->Unit(benchmark::kMillisecond);

void BM_ImportWriteRecords(benchmark::State& state) {
    TFixture& f = Fixture();
    // Parsing is done once, outside the loop, so only the record writes are timed.
    const pn::TPayeeCsv csv = pn::ReadPayeeCsv(f.Csv, f.Payer);
    for (auto _ : state) {
        state.PauseTiming();
        // A new data module and a fresh pair on each pass, with the clock paused. The destructor
        // of dm runs at the end of the body, after ResumeTiming, so it is inside the measured
        // time.
        TFrmDataModule dm;
        dm.OpenPayerFile(f.FreshPair());
        state.ResumeTiming();
        pn::AppendPayees(dm, csv.Payees);
        state.PauseTiming();
        dm.ClosePayerFile();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportWriteRecords)->Unit(benchmark::kMillisecond);

void BM_ImportWhole(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        TFrmDataModule dm;
        dm.OpenPayerFile(f.FreshPair());
        state.ResumeTiming();
        // Parsing, checking and appending together; Added must cover every row or the run is
        // flagged.
        const pn::TPayeeImport result = pn::ImportPayeeCsv(dm, f.Csv);
        if (result.Added != kRows)
            state.SkipWithError("the import did not add every row");
        state.PauseTiming();
        dm.ClosePayerFile();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportWhole)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    TFixture& f = Fixture();
    TFrmDataModule dm;
    // Setup: one full import fills the file. Only the export is repeated in the loop, always to
    // the same target path.
    dm.OpenPayerFile(f.FreshPair());
    pn::ImportPayeeCsv(dm, f.Csv);
    const QString target = f.Dir.filePath(QStringLiteral("export.csv"));
    for (auto _ : state) {
        dm.PayeeIndexStale = true; // the index is built as part of every export
        benchmark::DoNotOptimize(pn::ExportPayeeCsv(dm, target));
    }
    dm.ClosePayerFile();
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

} // namespace

// Plain library main: no QGuiApplication is created here, unlike the drawing benchmarks.
BENCHMARK_MAIN();
