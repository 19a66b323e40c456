#pragma once
// Work that a dialog runs on a thread of its own while the interface stays usable: the
// dialog's timer moves a progress bar with the items done, Cancel stops the work within an
// item's time, and the dialog takes the result once the thread has finished. The work is
// given everything it needs when it starts; it touches nothing of the interface thread.
#include <atomic>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "common/winsys/platform.h"

namespace qm {

template <class Result>
class BackgroundWork {
public:
    // Counts the items done into done, stops early once cancel is true.
    using Work = std::function<Result(std::atomic<int>& done, const std::atomic<bool>& cancel)>;

    BackgroundWork(int progress, int timer, unsigned tick_ms) : progress_(progress), timer_(timer), tick_ms_(tick_ms) {}
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    // A dialog stops its work when it goes (WM_DESTROY); this is the last guard.
    ~BackgroundWork() {
        if (!worker_.joinable()) return;
        cancel_ = true;
        worker_.join();
    }

    // Starts the work of `total` items with the bar at 0; false when the system gives no
    // thread (or no memory) for it: nothing runs then.
    bool start(HWND hDlg, int total, Work work) {
        total_ = total;
        done_ = 0;
        cancel_ = false;
        finished_ = false;
        try {
            worker_ = std::thread([this, work = std::move(work)] {
                result_ = work(done_, cancel_);
                finished_ = true;
            });
        } catch (const std::system_error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        platform().SetProgress(hDlg, progress_, 0, total_);
        platform().SetTimer(hDlg, timer_, tick_ms_);
        return true;
    }

    // The timer's tick: the bar follows the items done; once the work has finished, its
    // result (the thread joined, the timer stopped).
    std::optional<Result> tick(HWND hDlg) {
        platform().SetProgress(hDlg, progress_, done_, total_);
        if (!finished_) return std::nullopt;
        stop(hDlg);
        return std::move(result_);
    }

    // Cancel: the work stops, the bar goes back to 0 and no result comes.
    void cancel(HWND hDlg) {
        stop(hDlg);
        platform().SetProgress(hDlg, progress_, 0, total_);
    }

    // Ends the thread, cancelling what it has still to do, and the watching.
    void stop(HWND hDlg) {
        if (!worker_.joinable()) return;
        cancel_ = true;
        worker_.join();
        platform().KillTimer(hDlg, timer_);
    }

    bool running() const { return worker_.joinable(); }

private:
    int progress_, timer_;
    unsigned tick_ms_;
    std::thread worker_;
    std::atomic<int> done_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    Result result_{};  // the thread's, read once it is joined
    int total_ = 0;
};

}  // namespace qm
