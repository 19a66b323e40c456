// Drawing the largest graph the plotter holds (100 points, a group of 10 accounts, bar
// form) into a full-HD image: the window redraws it from scratch on every paint.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "common/draw/qt_painter_canvas.h"
#include "common/winsys/qt_app.h"
#include "plotter/plot_state.h"
#include "plotter/plotutil.h"

namespace {

void fill_largest_graph() {
    qm::reset_plot_state();
    qm::PlotData& pd = qm::plot.pd;
    pd.title1 = "File: retirement.ret\n";
    pd.title2 = "Date: 12/22/26\n";
    pd.title3 = "Time: 1:30:00 PM \n";
    pd.no_of_points = qm::PLOT_MAX_POINTS;
    pd.no_of_accounts = qm::PLOT_MAX_ACCOUNTS;
    for (int a = 0; a < qm::PLOT_MAX_ACCOUNTS; ++a)
        pd.accountname[a] = "Account number " + std::to_string(a + 1) + "\n";
    for (int p = 0; p < qm::PLOT_MAX_POINTS; ++p) {
        pd.data[p][qm::COL_AGE] = static_cast<float>(20 + p);
        // The multiplier a + 3 gives every account its own zigzag, and the remainder stays below
        // 97, so amounts run from 5,000 to 165,176 (a = 9, p = 8: 100,000 + 731 * 96 - 5,000).
        for (int a = 0; a < qm::PLOT_MAX_ACCOUNTS; ++a)
            pd.accountamt[p][a] = 10000.0f * (a + 1) + 731.0f * static_cast<float>((p * (a + 3)) % 97) - 5000.0f;
    }
    qm::choose_account_group(0);
    qm::plot.line_on = 0;
}

void BM_LargestBarGraphFullHd(benchmark::State& state) {
    qm::ensure_lasting_qt_app(qm::QtAppKind::Drawing);
    fill_largest_graph();
    // Made once outside the loop, so its allocation is not timed; every pass paints over the
    // picture of the pass before.
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        qm::QtPainterCanvas canvas(painter);
        qm::paint_plot_window(canvas, qm::Rect{0, 0, 1920, 1080});
        // Ends the painting within the pass, so that whatever the painter still has to finish is
        // timed and the image is complete when its bits are read.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LargestBarGraphFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
