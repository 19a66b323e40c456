#pragma once
// A clean planner in a fresh working directory with a fixed clock (on the default
// birthday, so ages stay whole) and a scripted window system whose dialog has the
// schedule list 101; scenarios are built with support/scenario_builder.h.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/base/money_text.h"
#include "common/winsys/headless_platform.h"
#include "planner/engine/run_state.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/utils.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"

namespace qm::test {

inline std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string dashes() { return std::string(156, '-'); }

// The output file of a saving or printing run in the tests: opened at the run's start-up
// with a first line of its own in place of the scenario description, closed at its end.
class TestOutputFile : public FileSink {
public:
    explicit TestOutputFile(std::string path, std::string first_line = "")
        : path_(std::move(path)), first_line_(std::move(first_line)) {}
    bool open(HWND, Plan&) override {
        ++opened;
        file_ = std::fopen(path_.c_str(), "w");
        if (file_ && !first_line_.empty()) std::fprintf(file_, "%s\n", first_line_.c_str());
        return file_ != nullptr;
    }
    void close(bool completed) override {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        written_ = completed;
    }
    int opened = 0;

private:
    std::string path_;
    std::string first_line_;
};

class EngineTest : public CleanState {
protected:
    HeadlessPlatform fake;
    TempWorkingDir dir;
    FixedClockInstall clock{LocalTime{2001, 11, 18, 13, 0, 0}};
    HWND dlg = 0;
    std::optional<ListSink> list_;
    RunOptions options_;
    std::optional<Projection> projection_;

    void SetUp() override { dlg = fake.make_dialog({SCHEDULE_LIST}); }

    // The dialog's list, as the sink of the engine's parts.
    LineSink& list() {
        if (!list_) list_.emplace(dlg);
        return *list_;
    }

    // The run at work for the engine's parts: the open plan, the window's run state and
    // its options as they stand now, the lines into the dialog's list.
    Projection& projection(RateSource rates = RateSource::accounts) {
        options_ = window_run_options(rates);
        options_.lines = &list();
        projection_.reset();
        projection_.emplace(Projection{scenario, run, options_, window_random, nullptr});
        projection_->accounts = AccountSlots::of(scenario);  // as a run finds its accounts once they are in order
        list().follow(&run);
        return *projection_;
    }

    void ages(float now, float end) {
        scenario.initial_values.age_now = now;
        scenario.initial_values.end_age = end;
    }

    account_info& account(int id) {
        for (int k = 0; k < scenario.AccountData.no_of_accounts; ++k)
            if (scenario.AccountData.accinfo[k].id == id) return scenario.AccountData.accinfo[k];
        ADD_FAILURE() << "no account " << id;
        return scenario.AccountData.accinfo[49];
    }

    DATA& event_named(const char* name) {
        for (int i = 0; i < scenario.current_event; ++i)
            if (std::strcmp(scenario.data[i].name, name) == 0) return scenario.data[i];
        ADD_FAILURE() << "no event " << name;
        return scenario.data[90];
    }

    // A run into the dialog's list; returns its rows.
    std::vector<std::string> run_list(RateSource rates = RateSource::accounts) {
        EXPECT_EQ(do_vazaru(dlg, rates), 1);
        return fake.rows(dlg, SCHEDULE_LIST);
    }

    // The rows of one projected year: from its row to the line before the next row block.
    static std::vector<std::string> year(const std::vector<std::string>& rows, float age) {
        const std::string head = cfmt("%-6.1f", age);
        for (std::size_t k = 1; k < rows.size(); ++k) {
            if (rows[k].compare(0, head.size(), head) != 0 || rows[k - 1] != dashes()) continue;
            std::size_t end = k + 2;
            while (end < rows.size() && rows[end] != dashes()) ++end;
            return std::vector<std::string>(rows.begin() + static_cast<long>(k), rows.begin() + static_cast<long>(end));
        }
        return {};
    }

    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }

    // The age texts of the rows of the list, in order.
    static std::vector<std::string> row_ages(const std::vector<std::string>& rows) {
        std::vector<std::string> ages;
        for (std::size_t k = 1; k + 1 < rows.size(); ++k)
            if (rows[k - 1] == dashes() && rows[k + 1] == dashes() && rows[k] != "Financial Events:")
                ages.push_back(rows[k].substr(0, 6));
        return ages;
    }

    static std::string row(float age, const std::vector<std::string>& columns) {
        std::string r = cfmt("%-6.1f", age);
        for (const auto& c : columns) r += cfmt("%15s", c.c_str());
        return r;
    }
};

}  // namespace qm::test
