// The schedule window of the largest scenario through the Qt back end (goal: under
// 0.2 s for the fill). "Run Again" empties the list and fills it with a new run, as the
// user sees it, laid out and painted; the second case adds the same rows to the list
// without the engine, which is the list's own share.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "bench/largest_scenario.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/results/schedule_window.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

constexpr int LIST = 101;
constexpr int RUN_AGAIN = 111;

// The schedule window open on the largest scenario; its opening made the first run.
HWND open_schedule(QtPlatform& ws) {
    bench::enter_scratch_directory();
    bench::build_largest_scenario();
    const HWND h = ws.CreateDialog(schedule_template(), 0, SCHEDLGPROC);
    QCoreApplication::processEvents();
    return h;
}

void BM_ScheduleRunAgain(benchmark::State& state) {
    ensure_lasting_qt_app();
    QtPlatform ws;
    const HWND h = open_schedule(ws);
    for (auto _ : state) {
        ws.press(h, RUN_AGAIN);
        QCoreApplication::processEvents();  // layout and paint
    }
    state.counters["rows"] = ws.ListGetCount(h, LIST);
    ws.DestroyWindow(h);
}
BENCHMARK(BM_ScheduleRunAgain)->Unit(benchmark::kMillisecond);

void BM_ScheduleRowsIntoTheList(benchmark::State& state) {
    ensure_lasting_qt_app();
    QtPlatform ws;
    const HWND h = open_schedule(ws);
    std::vector<std::string> rows;
    for (int r = 0; r < ws.ListGetCount(h, LIST); ++r) rows.push_back(ws.ListGetText(h, LIST, r));
    for (auto _ : state) {
        ws.ListResetContent(h, LIST);
        for (const auto& row : rows) ws.ListAddString(h, LIST, row);
        const int last = ws.ListGetCount(h, LIST) - 1;
        ws.ListSetTopIndex(h, LIST, last);
        ws.ListSetCurSel(h, LIST, last);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    ws.DestroyWindow(h);
}
BENCHMARK(BM_ScheduleRowsIntoTheList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
