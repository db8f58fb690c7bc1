#pragma once

// The main of the benchmarks of windows: they run in an offscreen Qt
// application that main makes before the first benchmark and ends after the
// last, on its own stack, since a Qt application ended among the program's
// static objects outlives Qt's own statics and crashes the exit.

#include <functional>

// What a benchmark keeps from run to run (windows, documents, fonts) is
// ended by this, after the last benchmark and before the Qt application.
void SetEndOfBenchmarks(std::function<void()> end);
