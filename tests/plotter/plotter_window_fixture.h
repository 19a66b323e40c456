#pragma once
// The plotter window on the headless window system, in a working directory of its own,
// painting onto a recording canvas; its Graphs menu's first items as they stand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/draw/recording_canvas.h"
#include "common/winsys/headless_platform.h"
#include "plotter/plot.h"
#include "plotter/plot_state.h"
#include "support/temp_working_dir.h"

namespace qm::test {

class PlotterWindow : public ::testing::Test {
protected:
    void SetUp() override {
        reset_plotter_state();
        ws_.set_paint_canvas(&canvas_);
    }
    HWND start(const std::string& command_line) {
        h_ = plotter_start(command_line);
        ws_.pump();
        return h_;
    }
    // The Graphs menu's items up to its first separator.
    std::vector<std::pair<int, std::string>> graphs_head() const {
        std::vector<std::pair<int, std::string>> out;
        for (const MenuItem& item : ws_.window(h_)->menu->items().at(0).items) {
            if (item.separator) break;
            out.emplace_back(item.id, item.text);
        }
        return out;
    }
    bool checked(int id) { return (ws_.GetMenuState(ws_.GetMenu(h_), id) & MF_CHECKED) != 0; }

    TempWorkingDir dir_;
    HeadlessPlatform ws_;
    RecordingCanvas canvas_;
    HWND h_ = 0;
};

}  // namespace qm::test
