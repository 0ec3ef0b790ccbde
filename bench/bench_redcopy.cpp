// Red copies at the payer-file limit: 10,000 payees with a 1099-NEC (3,334 sheets) and with a
// 1099-R (5,000 sheets, centred items measured), walked in name order and written to a PDF as
// pn1099-cli print --copy redcopy does. Counters: time per form, PDF bytes per sheet, peak memory.
#include "benchsupport.h"
#include "payerfixture.h"
#include "printing/redcopy/redcopyroute.h"
#include "quietuser.h"
#include "report/pdfwriter.h"
#include "storage/datamodule.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kPayees = 10000;

// A payer file of kPayees payees, each with every 1099-NEC and 1099-R value filled, written in
// reverse name order so the walk follows the index.
QString WritePayerFile(const QString& base) {
    // The payer record fills every payer field the red copies print, including the state pair.
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Benchmark Landscaping Supply Company"));
    payer.setText(PayerField::TradeName, QStringLiteral("Benchmark Gardens"));
    payer.setText(PayerField::Address1, QStringLiteral("1200 Commerce Drive"));
    payer.setText(PayerField::Address2, QStringLiteral("Suite 4"));
    payer.setText(PayerField::CityStZip, QStringLiteral("Dayton, OH 45402"));
    payer.setText(PayerField::PhoneNum, QStringLiteral("937-555-0142"));
    payer.setText(PayerField::EmpIDNum, QStringLiteral("31-1234567"));
    payer.setText(PayerField::StateName1, QStringLiteral("OH"));
    payer.setText(PayerField::StateID1, QStringLiteral("51234567"));
    QList<TRecord> payees;
    payees.reserve(kPayees);
    // Counting down writes Payee 09999 Tree Care first and Payee 00000 last, so the file order is
    // the reverse of the name order.
    for (int i = kPayees - 1; i >= 0; --i) {
        TRecord p(PayeeLayout());
        p.setText(PayeeField::PayeeName,
                  QStringLiteral("Payee %1 Tree Care").arg(i, 5, 10, QLatin1Char('0')));
        // Every fourth payee (i % 4 == 0) gets a second name line.
        p.setText(PayeeField::CompName, i % 4 ? QString() : QStringLiteral("Attn: Accounts"));
        p.setText(PayeeField::Address1, QStringLiteral("%1 Main Street").arg(100 + i % 900));
        p.setText(PayeeField::CityStZip, QStringLiteral("Springfield, OH 45501"));
        // 1000 + i % 9000 always has four digits, from 1000 to 9999, so every SSN has the same
        // shape.
        p.setText(PayeeField::SSN_IDNum, QStringLiteral("123-45-%1").arg(1000 + i % 9000));
        p.setText(PayeeField::AcctNum1099NEC, QStringLiteral("NEC-%1").arg(i));
        p.setMoney(PayeeField::F1099NEC1, 1500.25 + i);
        p.setMoney(PayeeField::F1099NEC4, 150.0);
        p.setMoney(PayeeField::F1099NEC5_1, 75.5);
        p.setMoney(PayeeField::F1099NEC7_1, 1500.25 + i);
        p.setMoney(PayeeField::F1099R1, 20000.0 + i);
        p.setMoney(PayeeField::F1099R2, 18000.0);
        p.setFlag(PayeeField::F1099R2b1, true);
        p.setText(PayeeField::F1099R7, QStringLiteral("7"));
        p.setText(PayeeField::F1099RDOP, QStringLiteral("12/31/2021"));
        payees << p;
    }
    return fixture::WritePair(base, payer, payees);
}

void RedCopiesToPdf(benchmark::State& state, TFormType form) {
    QTemporaryDir dir;
    // Local to this run, so it is uninstalled at 495 before it is destroyed; qFatal at 480 ends
    // the process before that point is reached.
    TQuietYes quiet;
    pn::SetInteraction(&quiet);
    const QString file = WritePayerFile(dir.filePath(QStringLiteral("BENCH")));
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    if (!dm.OpenPayerFile(file))
        qFatal("cannot open the benchmark payer file");
    const QString pdf = dir.filePath(QStringLiteral("redcopy.pdf"));
    QElapsedTimer timer;
    qint64 ns = 0;
    for (auto _ : state) {
        // Restarted each iteration and added into ns, so only writing the red copies is counted.
        // The writer's destructor runs after nsecsElapsed is read, so it falls outside that
        // figure.
        timer.start();
        pn::TPdfWriter writer(pdf, pn::TPdfInfo::Application());
        pn::PrintRedCopies(dm, form, false, {0.1, -0.05}, writer);
        ns += timer.nsecsElapsed();
    }
    // Ceiling division by forms per sheet: three 1099-NEC give (10000 + 2) / 3 = 3,334 sheets, and
    // two 1099-R give (10000 + 1) / 2 = 5,000 sheets.
    const int sheets = (kPayees + (form == ft1099NEC ? 2 : 1)) / (form == ft1099NEC ? 3 : 2);
    // Total nanoseconds to milliseconds, divided by forms written. For example, 20 s over one
    // iteration gives 20,000 ms / 10,000 = 2 ms per form.
    state.counters["ms_per_form"] = double(ns) / 1e6 / double(kPayees * state.iterations());
    // Size of the PDF the last iteration left behind.
    state.counters["KB_per_sheet"] = double(QFile(pdf).size()) / 1024.0 / sheets;
    state.counters["peak_MB"] = PeakMegabytes();
    dm.ClosePayerFile();
    pn::SetInteraction(nullptr);
}

void BM_RedCopies1099NEC(benchmark::State& state) {
    RedCopiesToPdf(state, ft1099NEC);
}
BENCHMARK(BM_RedCopies1099NEC)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RedCopies1099R(benchmark::State& state) {
    RedCopiesToPdf(state, ft1099R);
}
BENCHMARK(BM_RedCopies1099R)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv);
}
