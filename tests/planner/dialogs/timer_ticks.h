#pragma once
// Waiting for a dialog's work on its own thread through the scripted window system: the
// clock is moved on, a tick at a time, until the dialog says the work is done.
#include <chrono>
#include <thread>

#include "common/winsys/headless_platform.h"

namespace qm::test {

// The timer's ticks of 100 ms until control id of h is usable again (the work is done);
// -1 when that takes longer than a minute.
inline int ticks_until_enabled(HeadlessPlatform& p, HWND h, int id) {
    using Clock = std::chrono::steady_clock;
    const auto give_up = Clock::now() + std::chrono::seconds(60);
    for (int ticks = 1; Clock::now() < give_up; ++ticks) {
        p.advance_clock(100);
        if (p.enabled(h, id)) return ticks;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

}  // namespace qm::test
