#pragma once
// Every plotter test starts from the program-start plotter state with a small data set
// it fills in itself, and draws onto a recording canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/draw/recording_canvas.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil.h"

namespace qm::test {

class PlotFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset_plotter_state();
        plot.pd.title1 = "File: plan.ret\n";
        plot.pd.title2 = "Date: 3/5/26\n";
        plot.pd.title3 = "Time: 1:00:00 PM \n";
    }

    // n points at ages 30, 31, ... with every column and balance 0.
    static void points(int n) {
        plot.pd.no_of_points = static_cast<float>(n);
        for (int p = 0; p < n; ++p) plot.pd.data[p][COL_AGE] = static_cast<float>(30 + p);
    }
    static void column(int c, const std::vector<float>& values) {
        for (std::size_t p = 0; p < values.size(); ++p) plot.pd.data[p][c] = values[p];
    }
    static void accounts(const std::vector<std::string>& names) {
        plot.pd.no_of_accounts = static_cast<int16_t>(names.size());
        for (std::size_t a = 0; a < names.size(); ++a) plot.pd.accountname[a] = names[a] + "\n";
    }

    // Draws type `type` into a window whose client area is w x h, with metrics forced
    // when given (otherwise the recorder's: 450 high gives height 15, leading 1, width 11).
    RecordingCanvas draw(int type, int w = 600, int h = 450, int start = 0, int end = 0) {
        RecordingCanvas c;
        if (forced_.height > 0) c.use_metrics(forced_);
        last_result_ = doplot(c, PlotDevice{{0, 0, w, h}, printing_, aborted_}, static_cast<int16_t>(type),
                              static_cast<int16_t>(start), static_cast<int16_t>(end));
        return c;
    }

    FontMetrics forced_;
    bool printing_ = false;
    std::function<bool()> aborted_;
    int16_t last_result_ = -1;
};

// The drawing calls of one kind made with a pen (line) or brush (fill) of a colour.
inline std::vector<DrawCall> with_pen(const RecordingCanvas& c, DrawOp op, Rgb colour) {
    std::vector<DrawCall> out;
    for (const DrawCall& d : c.of(op)) {
        if (d.pen.colour == colour) out.push_back(d);
    }
    return out;
}
inline std::vector<DrawCall> with_brush(const RecordingCanvas& c, DrawOp op, Rgb colour) {
    std::vector<DrawCall> out;
    for (const DrawCall& d : c.of(op)) {
        if (d.brush.colour == colour && d.brush.style == BrushStyle::Solid) out.push_back(d);
    }
    return out;
}
inline std::vector<std::string> texts(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const DrawCall& d : c.of(DrawOp::TextOut)) out.push_back(d.text);
    return out;
}
inline const DrawCall* text_call(const RecordingCanvas& c, const std::string& text) {
    for (const DrawCall& d : c.calls) {
        if (d.op == DrawOp::TextOut && d.text == text) return &d;
    }
    return nullptr;
}

}  // namespace qm::test
