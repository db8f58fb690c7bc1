#include "bench/QtBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <utility>

namespace {

std::function<void()>& EndOfBenchmarks()
{
    static std::function<void()> end;
    return end;
}

} // namespace

void SetEndOfBenchmarks(std::function<void()> end)
{
    EndOfBenchmarks() = std::move(end);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes no arguments: the benchmark's own are Google Benchmark's.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (EndOfBenchmarks())
        EndOfBenchmarks()();
    benchmark::Shutdown();
    return 0;
}
