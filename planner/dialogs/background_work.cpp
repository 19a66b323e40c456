/*
 * Runs a job on one thread and lets the dialog poll it through a timer. The worker reports through
 * atomics that the dialog's thread reads, and a joinable worker_ means a job is running or still
 * to be collected. Each job has to be joined, by tick, cancel or stop, before the next start.
 */
#include "planner/dialogs/background_work.h"

#include <new>
#include <system_error>
#include <utility>

namespace qm {

BackgroundWork::~BackgroundWork() {
    if (!worker_.joinable()) return;
    cancel_ = true;
    worker_.join();
}

bool BackgroundWork::start(HWND hDlg, int items, Work work) {
    items_ = items;
    done_ = 0;
    cancel_ = false;
    finished_ = false;
    try {
        // The previous thread must be joined by now: assigning to a joinable std::thread calls
        // std::terminate.
        worker_ = std::thread([this, work = std::move(work)] {
            work(done_, cancel_);
            finished_ = true;
        });
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    platform().SetProgress(hDlg, progress_id_, 0, items_);
    platform().SetTimer(hDlg, timer_id_, tick_ms_);
    return true;
}

bool BackgroundWork::tick(HWND hDlg) {
    platform().SetProgress(hDlg, progress_id_, done_, items_);
    if (!finished_) return false;
    stop(hDlg);
    return true;
}

void BackgroundWork::cancel(HWND hDlg) {
    stop(hDlg);
    platform().SetProgress(hDlg, progress_id_, 0, items_);
}

void BackgroundWork::stop(HWND hDlg) {
    if (!worker_.joinable()) return;
    cancel_ = true;
    worker_.join();
    platform().KillTimer(hDlg, timer_id_);
}

}  // namespace qm
