// One projection run of the largest scenario the planner accepts, against the cost of
// formatting and storing the same schedule lines without the engine, and the same run
// into a sink that nobody reads.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/largest_scenario.h"
#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "common/winsys/platform.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "support/open_plan_run.h"

namespace qm {
namespace {

using bench::build_largest_scenario;
using bench::enter_scratch_directory;
using test::run_open_plan;

// A window system with one list that keeps its rows in memory.
class ListPlatform : public Platform {
public:
    std::vector<std::string> rows;

    std::string GetDlgItemText(HWND, int, int) override { return ""; }
    void SetDlgItemText(HWND, int, const std::string&) override {}
    bool HasDlgItem(HWND, int id) override { return id == 101; }
    int ListAddString(HWND, int, const std::string& row) override {
        rows.push_back(row);
        return static_cast<int>(rows.size()) - 1;
    }
    int ListGetCount(HWND, int) override { return static_cast<int>(rows.size()); }
    void ListSetTopIndex(HWND, int, int) override {}
    void ListSetCurSel(HWND, int, int) override {}
    void ListResetContent(HWND, int) override { rows.clear(); }
    int MessageBox(HWND, const std::string&, const std::string&, unsigned) override { return IDOK; }
    int DialogBox(const DialogTemplate&, HWND, DlgProc) override { return -1; }
    void EndDialog(HWND, int) override {}
};

void BM_EngineRun(benchmark::State& state) {
    enter_scratch_directory();
    build_largest_scenario();
    ListPlatform list;
    const PlatformInstall install(&list);
    for (auto _ : state) {
        list.rows.clear();
        if (do_vazaru(1) != 1) state.SkipWithError("the run did not complete");
        benchmark::DoNotOptimize(list.rows.data());
    }
    state.counters["lines"] = static_cast<double>(list.rows.size());
}
BENCHMARK(BM_EngineRun)->Unit(benchmark::kMillisecond);

// The amounts of the money texts of a line, read back from the text.
std::vector<float> money_values(const std::string& line) {
    std::vector<float> values;
    for (std::size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at + 1)) {
        std::string digits;
        for (std::size_t k = at + 1; k < line.size() && (std::isdigit(static_cast<unsigned char>(line[k])) ||
                                                         line[k] == ',' || line[k] == '.' || line[k] == '-');
             ++k)
            if (line[k] != ',') digits += line[k];
        values.push_back(std::strtof(digits.c_str(), nullptr));
    }
    return values;
}

// The same lines, each made once more with cfmt and stored in the same list, with one
// money() call for every money text the line shows, of the amount it shows.
void BM_FormatAndStoreTheSameLines(benchmark::State& state) {
    enter_scratch_directory();
    build_largest_scenario();
    ListPlatform list;
    const PlatformInstall install(&list);
    do_vazaru(1);
    const std::vector<std::string> lines = list.rows;
    std::vector<std::vector<float>> amounts;
    std::size_t money_texts = 0;
    for (const auto& l : lines) {
        amounts.push_back(money_values(l));
        money_texts += amounts.back().size();
    }
    for (auto _ : state) {
        list.rows.clear();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            for (float v : amounts[k]) benchmark::DoNotOptimize(money(v, "%-13.2f"));
            list.ListAddString(1, 101, cfmt("%s", lines[k].c_str()));
        }
        benchmark::DoNotOptimize(list.rows.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["money_texts"] = static_cast<double>(money_texts);
}
BENCHMARK(BM_FormatAndStoreTheSameLines)->Unit(benchmark::kMillisecond);

// The same run with nobody reading its lines: every number and the plot data file as
// above, no line made.
void BM_SilentEngineRun(benchmark::State& state) {
    enter_scratch_directory();
    build_largest_scenario();
    ListPlatform list;
    const PlatformInstall install(&list);
    SilentSink silent;
    GivenStartAge no_age(std::nullopt);
    for (auto _ : state) {
        if (run_open_plan(1, silent, no_age) != 1) state.SkipWithError("the run did not complete");
        benchmark::DoNotOptimize(run.l_net);
    }
}
BENCHMARK(BM_SilentEngineRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
