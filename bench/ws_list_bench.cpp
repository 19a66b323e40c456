// Filling the schedule window's list through the Qt back end: 30,000 schedule-like rows
// of 126 characters, then the list scrolled to its end and laid out (goal: under 0.2 s).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"

namespace {

std::vector<std::string> schedule_rows(int n) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(n));
    char line[160];
    for (int i = 0; i < n; ++i) {
        // Amounts repeat every 997 rows and ages every 90. The largest amount, 1234.56 * 996 * 7 =
        // 8607352.32, has 10 characters and fits its 14-wide column, so all rows line up.
        const double v = 1234.56 * (i % 997);
        std::snprintf(line, sizeof line, "%5.1f  $%-14.2f $%-14.2f $%-14.2f $%-14.2f $%-14.2f $%-14.2f $%-14.2f  ",
                      30.0 + i % 90, v, v * 2, v * 3, v / 2, v * 5, -v, v * 7);
        std::string row(line);
        // The format yields 120 characters: 5 for the age, 2 spaces, seven 15-character amounts, 6
        // spaces between them and 2 at the end. Padding adds the last 6.
        row.resize(126, ' ');
        rows.push_back(row);
    }
    return rows;
}

void BM_FillScheduleList(benchmark::State& state) {
    qm::ensure_lasting_qt_app();
    qm::QtPlatform ws;
    qm::DialogTemplate t;
    t.name = "schedule";
    t.caption = " Financial Schedule";
    qm::ControlSpec list(101, qm::ControlKind::ListBox, "", qm::LBS_FIXEDFONT);
    list.header = {"Age     Investment        Tax-Free      Vazarument        Assets            Equity",
                   "         Accounts          Accounts      Accounts        Accounts          Accounts"};
    list.width = 366;
    list.height = 150;
    t.controls = {list, qm::ControlSpec(102, qm::ControlKind::DefButton, "&OK")};
    const qm::HWND h = ws.CreateDialog(t, 0, {});
    ws.ListSetHorizontalExtent(h, 101, 800);
    const std::vector<std::string> rows = schedule_rows(static_cast<int>(state.range(0)));
    // Handles the events from opening the window now, so that they do not count in the first timed
    // pass.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // Without this, each pass would add its rows to those of the pass before.
        ws.ListResetContent(h, 101);
        for (const auto& r : rows) ws.ListAddString(h, 101, r);
        const int last = ws.ListGetCount(h, 101) - 1;
        ws.ListSetTopIndex(h, 101, last);
        ws.ListSetCurSel(h, 101, last);
        // Qt leaves this work to the event loop, so without the call the pass would time little
        // more than the insertions.
        QCoreApplication::processEvents();  // layout and paint
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FillScheduleList)->Arg(30000)->Unit(benchmark::kMillisecond);
