#include "bench/QtBenchMain.h"
#include "tests/support/qt/OffscreenScreen.h"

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
    // A trainee's screen, the smallest the workbench is made for.
    UseOffscreenScreen(1280, 860);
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
