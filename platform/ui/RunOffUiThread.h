#pragma once

// Runs work on a thread of its own and, until it has ended, an event loop on
// the calling (user-interface) thread: windows repaint, timers fire and the
// user's clicks reach the windows that accept them. Returns once the work
// has ended.

#include <functional>

void RunOffUiThread(const std::function<void()>& work);
