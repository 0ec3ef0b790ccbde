// Storage operations on a payer file of 10,000 payees, against the time of reading the whole
// payee file into memory once (BM_ReadWholePayeeFile), measured in the same run.
#include "common/interaction.h"
#include "quietuser.h"
#include "storage/datamodule.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPayees = 10000;

// A 10,000-payee pair written once, plus the payee bytes kept in memory so that
// BM_DeleteFirstRecord can restore the file between passes.
struct TFixture {
    QTemporaryDir Dir;
    QString Payees;
    QByteArray PayeeBytes;
    TQuietYes Quiet;

    TFixture() {
        pn::SetInteraction(&Quiet);
        const QString base = Dir.filePath(QStringLiteral("BENCH"));
        Payees = base + QStringLiteral(".PE21");
        TRecord payer(PayerLayout());
        payer.setText(PayerField::PayerName, QStringLiteral("Benchmark Payer"));
        // One record is reused for every payee; each pass sets all five of its fields again, so
        // nothing carries over from the previous payee.
        TRecord payee(PayeeLayout());
        // Reserves 1528 bytes per payee up front, so the buffer does not keep regrowing across
        // 10,000 appends.
        PayeeBytes.reserve(qsizetype(kPayees) * 1528);
        for (int i = 0; i < kPayees; ++i) {
            const bool individual = i % 3 == 0;
            payee.setFlag(PayeeField::Individual, individual);
            // 7919 and 104729 share no factor with 10,000, so each formula maps i onto 0 to 9999
            // without repeats. Names are therefore unique but out of record order, which gives the
            // index real sorting to do.
            payee.setText(PayeeField::LastName, QStringLiteral("Last%1").arg((i * 7919) % kPayees));
            payee.setText(PayeeField::FirstName, QStringLiteral("First%1").arg(i));
            payee.setText(PayeeField::PayeeName,
                          QStringLiteral("Company %1 Inc").arg((i * 104729) % kPayees));
            payee.setMoney(PayeeField::F1099NEC1, 100.0 + i);
            // i % 10 includes zero amounts: i = 0, 10, 20 and so on get 0.
            payee.setMoney(PayeeField::F1099NEC4, i % 10);
            PayeeBytes += payee.Bytes();
        }
        Write(base + QStringLiteral(".PR21"), payer.Bytes());
        Write(Payees, PayeeBytes);
    }

    static void Write(const QString& name, const QByteArray& bytes) {
        QFile f(name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

// Baseline for the other figures: one raw read of the whole payee file, with no parsing.
void BM_ReadWholePayeeFile(benchmark::State& state) {
    const QString name = Fixture().Payees;
    for (auto _ : state) {
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadWholePayeeFile)->Unit(benchmark::kMillisecond);

void BM_OpenAndClosePair(benchmark::State& state) {
    // One data module serves every pass, so only opening and closing the pair is measured, not
    // constructing the module.
    TFrmDataModule dm;
    for (auto _ : state) {
        dm.OpenPayerFile(Fixture().Payees);
        dm.ClosePayerFile();
    }
}
BENCHMARK(BM_OpenAndClosePair)->Unit(benchmark::kMillisecond);

void BM_FormTotals(benchmark::State& state) {
    TFrmDataModule dm;
    dm.OpenPayerFile(Fixture().Payees);
    // Set before the loop, so every call totals the 1099-NEC amounts.
    dm.CurrentFormType = ft1099NEC;
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.FormTotals());
    dm.ClosePayerFile();
}
BENCHMARK(BM_FormTotals)->Unit(benchmark::kMillisecond);

void BM_WalkAllRecords(benchmark::State& state) {
    TFrmDataModule dm;
    dm.OpenPayerFile(Fixture().Payees);
    for (auto _ : state) {
        dm.RSPayee.RootRec();
        // LastRecord() is evaluated again at each step, so its cost is part of the walk's figure.
        for (int i = 0; i < dm.RSPayee.LastRecord(); ++i)
            dm.RSPayee.NextRec();
        dm.RSPayee.PopRec();
    }
    dm.ClosePayerFile();
}
BENCHMARK(BM_WalkAllRecords)->Unit(benchmark::kMillisecond);

void BM_BuildPayeeIndexFromStale(benchmark::State& state) {
    TFrmDataModule dm;
    dm.OpenPayerFile(Fixture().Payees);
    for (auto _ : state) {
        // Marking the index stale makes each call rebuild it fully instead of returning at once.
        dm.PayeeIndexStale = true;
        dm.BuildPayeeIndex();
    }
    dm.ClosePayerFile();
}
BENCHMARK(BM_BuildPayeeIndexFromStale)->Unit(benchmark::kMillisecond);

void BM_DeleteFirstRecord(benchmark::State& state) {
    TFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // The payee file is restored from PayeeBytes with the clock paused, so each pass deletes
        // from the same 10,000-record file. The destructor of dm runs after ResumeTiming and is
        // timed.
        TFixture::Write(fixture.Payees, fixture.PayeeBytes);
        TFrmDataModule dm;
        dm.OpenPayerFile(fixture.Payees);
        state.ResumeTiming();
        dm.RSPayee.DeleteRec();
        state.PauseTiming();
        dm.ClosePayerFile();
        state.ResumeTiming();
    }
}
// A fixed 30 passes, because each pass rewrites the whole payee file untimed.
BENCHMARK(BM_DeleteFirstRecord)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

// Plain library main with no QGuiApplication; storage operations do not draw.
BENCHMARK_MAIN();
