#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

// The most memory the process has held so far, in megabytes.
inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// What the benchmark programs share.

// The main of a benchmark program that draws: a QGuiApplication (offscreen unless a platform is
// set) around the registered benchmarks.
inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
