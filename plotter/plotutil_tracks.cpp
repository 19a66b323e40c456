// Lines through values that some points lack: the plans compared, the start years.
#include <algorithm>
#include <cmath>

#include "plotter/plot_state.h"
#include "plotter/plotutil_parts.h"

namespace qm {

// Widens the range passed in and never resets it, so the caller sets miny and maxy first and can
// run several tracks through. Gaps, NaN and infinities are skipped.
void take_track_range(const Track& track, float& miny, float& maxy) {
    for (const auto& v : track) {
        if (!v || !std::isfinite(*v)) continue;
        miny = std::min(miny, *v);
        maxy = std::max(maxy, *v);
    }
}

void draw_track(PlotContext& ctx, const Track& track, Rgb colour, int width) {
    use_pen(ctx, colour, width);
    const int n = static_cast<int>(track.size());
    for (int p = 0; p < n; ++p) {
        if (!track[p]) continue;
        const Point at{plot.xo + p * plot.xtinc, plot_y(*track[p])};
        const bool joined = p > 0 && track[p - 1];
        if (joined) {
            ctx.dc.line_to(at);
            continue;
        }
        ctx.dc.move_to(at);
        // A value with gaps on both sides would get only a move and stay invisible, so it becomes
        // a stroke as long as the pen is wide.
        if (p + 1 >= n || !track[p + 1]) ctx.dc.line_to({at.x + width, at.y});
    }
}

}  // namespace qm
