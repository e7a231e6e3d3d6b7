// Cost of a main window's life as the window tests see it: built, loaded
// (with its layout passes) and closed, offscreen.
#include <benchmark/benchmark.h>

#include "mainwindow/MainWindowFixture.h"

#include <QApplication>
#include <memory>

using namespace zolt;
using namespace zolt::testing;

namespace {

// One window's life; a function of its own, so that a profiler can single
// it out.
[[gnu::noinline]] void OneWindow()
{
    auto w = LoadedWindow();
    w->close();
    w.reset();
    QApplication::processEvents();
}

void BM_MainWindowBuildLoadClose(benchmark::State& state)
{
    MainWindowEnv env;
    // The first window also loads the fonts and the style: the window tests
    // build hundreds, and it is the later ones that are measured.
    OneWindow();
    for (auto _ : state)
        OneWindow();
}
BENCHMARK(BM_MainWindowBuildLoadClose)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
