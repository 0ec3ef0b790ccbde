// pn1099-cli print --copy generated end to end (open, index, selection, parameters, recording,
// PDF) on payer files of 1,000 and 10,000 payees with a 1099-NEC, side by side with the ReportLab
// peer drawing the same number of pages from our page 1 in the same run.
//
// Counters: our wall time, time per page and PDF kilobytes per page, our peak resident memory
// (the maximum resident set size that /usr/bin/time reports); the peer's own drawing time
// (it leaves out Python's start and reading our PDF) and kilobytes per page; and ours / peer.
// Each side runs three times, the fastest counts. The peer is skipped when its script or Python's
// ReportLab is missing (`make bench` installs them); PN1099_PEER names another script.
#include "payerfixture.h"
#include "storage/records.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct TRun {
    double Seconds = 0;
    double PeakMB = 0;
    int Status = -1;
    std::string Out;
};

// Runs a program with HOME (and the XDG folders) in `home`, collecting its standard output.
TRun Spawn(std::vector<std::string> argv, const QString& home) {
    // The peak memory as GNU time reports it: measured from a small process of its own, as a
    // child of this one would count the pages it shares with the benchmark until it executes.
    const std::string peakFile = QDir(home).filePath(QStringLiteral("peak.txt")).toStdString();
    const bool timed = access("/usr/bin/time", X_OK) == 0;
    if (timed)
        argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile});
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        if (var.rfind("HOME=", 0) != 0 && var.rfind("XDG_", 0) != 0)
            env.push_back(var);
    }
    env.push_back("HOME=" + home.toStdString());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_RUNTIME_DIR=" + home.toStdString());
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    TRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.Out.append(buffer, std::size_t(n));
    close(out[0]);
    rusage usage{};
    wait4(pid, &run.Status, 0, &usage);
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QFile peak(QString::fromStdString(peakFile));
    run.PeakMB = timed && peak.open(QIODevice::ReadOnly)
                     ? peak.readAll().trimmed().toDouble() / 1024.0
                     : double(usage.ru_maxrss) / 1024.0;
    return run;
}

// A payer and `count` payees, each with 1099-NEC box 1, a name, an address and an SSN; written
// in an order unlike the name order so the index has work to do.
QString WritePayerFile(const QString& folder, int count) {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme Widgets LLC"));
    payer.setText(PayerField::Address1, QStringLiteral("100 Main Street"));
    payer.setText(PayerField::Address2, QStringLiteral("Suite 4"));
    payer.setText(PayerField::CityStZip, QStringLiteral("Springfield, IL 62701"));
    payer.setText(PayerField::PhoneNum, QStringLiteral("217-555-0100"));
    payer.setText(PayerField::EmpIDNum, QStringLiteral("12-3456789"));
    payer.setText(PayerField::StateName1, QStringLiteral("IL"));
    payer.setText(PayerField::StateID1, QStringLiteral("1234-5678"));
    QList<TRecord> payees;
    for (int i = 0; i < count; ++i) {
        TRecord payee(PayeeLayout());
        payee.setText(
            PayeeField::PayeeName,
            QStringLiteral("Payee %1 Name").arg(i * 7919 % count, 5, 10, QLatin1Char('0')));
        payee.setText(PayeeField::Address1, QStringLiteral("%1 Elm Street").arg(i));
        payee.setText(PayeeField::CityStZip, QStringLiteral("Peoria, IL 61602"));
        payee.setText(PayeeField::SSN_IDNum,
                      QStringLiteral("123-45-%1").arg(i % 9000 + 1000, 4, 10, QLatin1Char('0')));
        payee.setText(PayeeField::AcctNum1099NEC, QStringLiteral("A%1").arg(i));
        payee.setMoney(PayeeField::F1099NEC1, 1000 + i * 1.25);
        payees << payee;
    }
    return fixture::WritePair(folder + QStringLiteral("/BENCH%1").arg(count), payer, payees);
}

void BM_CliPrintAgainstPeer(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString file = WritePayerFile(dir.path(), count);
    const std::string pdf = dir.filePath(QStringLiteral("X.pdf")).toStdString();
    const std::string peerPdf = dir.filePath(QStringLiteral("PEER.pdf")).toStdString();
    const QByteArray peerEnv = qgetenv("PN1099_PEER");
    const std::string peer = peerEnv.isEmpty() ? std::string("/work/shared/bench/peer_reportlab.py")
                                               : peerEnv.toStdString();
    const bool withPeer =
        access(peer.c_str(), R_OK) == 0 &&
        Spawn({"/usr/bin/python3", "-c", "import reportlab, pdfminer"}, dir.path()).Status == 0;
    static const QRegularExpression peerLine(
        QStringLiteral("peer: \\d+ pages in ([0-9.]+) s .*, ([0-9.]+) KB/page"));

    TRun ours, theirs;
    double peerSeconds = 0, peerKB = 0;
    for (auto _ : state) {
        ours.Seconds = peerSeconds = 1e9;
        for (int round = 0; round < 3; ++round) {
            const TRun run = Spawn({PN1099_CLI, "print", file.toStdString(), "--form", "1099-NEC",
                                    "--copy", "generated", "--out", pdf},
                                   dir.path());
            if (run.Status != 0) {
                state.SkipWithError("pn1099-cli print failed");
                return;
            }
            if (run.Seconds < ours.Seconds)
                ours = run;
        }
        for (int round = 0; withPeer && round < 3; ++round) {
            const TRun run =
                Spawn({"/usr/bin/python3", peer, pdf, std::to_string(count), peerPdf}, dir.path());
            const auto m = peerLine.match(QString::fromStdString(run.Out));
            if (run.Status != 0 || !m.hasMatch()) {
                state.SkipWithError("the peer failed");
                return;
            }
            theirs = run;
            peerSeconds = std::min(peerSeconds, m.captured(1).toDouble());
            peerKB = m.captured(2).toDouble();
        }
    }
    const double bytes = double(QFile(QString::fromStdString(pdf)).size());
    state.counters["pages"] = count;
    state.counters["ours_s"] = ours.Seconds;
    state.counters["ours_ms_per_page"] = ours.Seconds * 1000.0 / count;
    state.counters["ours_KB_per_page"] = bytes / 1024.0 / count;
    state.counters["ours_peak_MB"] = ours.PeakMB;
    if (withPeer) {
        state.counters["peer_s"] = peerSeconds;
        state.counters["peer_wall_s"] = theirs.Seconds;
        state.counters["peer_KB_per_page"] = peerKB;
        state.counters["ours_per_peer"] = ours.Seconds / peerSeconds;
    }
}
BENCHMARK(BM_CliPrintAgainstPeer)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
