#pragma once
// Work on a thread of a dialog's own, watched by the dialog's timer: a progress bar
// follows the items done, Cancel ends the work within an item's time, and so does the
// dialog's going. The work's results are read once tick() says it has finished.
#include <atomic>
#include <functional>
#include <thread>

#include "common/winsys/platform.h"

namespace qm {

class BackgroundWork {
public:
    // done counts the items as they finish; the work ends early once cancel is true.
    using Work = std::function<void(std::atomic<int>& done, const std::atomic<bool>& cancel)>;

    BackgroundWork(int progress_id, int timer_id, unsigned tick_ms)
        : progress_id_(progress_id), timer_id_(timer_id), tick_ms_(tick_ms) {}
    ~BackgroundWork();  // a thread still at work is cancelled and joined
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Starts the work on its thread, with the bar at 0 of items and the timer running;
    // false, with nothing started, when the system gives no thread (or no memory for one).
    bool start(HWND hDlg, int items, Work work);
    // On each tick of the timer: the bar follows the items done; true once the work has
    // finished (its thread joined, the timer stopped).
    bool tick(HWND hDlg);
    // Cancel: ends the work and puts the bar back to 0.
    void cancel(HWND hDlg);
    // Ends the work, cancelling what it still has to do, and the watching.
    void stop(HWND hDlg);
    bool running() const { return worker_.joinable(); }

private:
    int progress_id_;
    int timer_id_;
    unsigned tick_ms_;
    int items_ = 0;
    std::thread worker_;
    std::atomic<int> done_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace qm
