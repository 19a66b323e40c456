/*
 * Plans a graph's legend in two steps. plan_legend settles the type, side, columns and horizontal
 * place by measuring fonts on the canvas; place_legend adds the vertical place once the caller
 * knows the plot area. Entries are then found through LegendLayout::entry.
 */
#include "plotter/legend_layout.h"

#include <algorithm>

namespace qm {

namespace {

void take_type(LegendLayout& l, const Font& f, const FontMetrics& m) {
    l.font = f;
    l.texth = m.height + m.external_leading;
    l.font_height = m.height;
    l.textw = m.ave_char_width;
}

// For W 600 the limit is 150: 20 characters 6 wide need 6 * 22 + 12 = 144 and fit, 7 wide need 166
// and do not.
bool fits_beside(int textw, int chars, int W) {
    return textw * (chars + 2) + LEGEND_RIGHT_GAP <= W / LEGEND_WIDTH_SHARE;
}

// The largest type, no smaller than the least allowed, whose realised width lets the
// legend fit beside the plot; false when there is none. Leaves that type selected.
bool smaller_type_beside(Canvas& dc, const Font& graph_font, int W, LegendLayout& l) {
    // Rounds up, so that the type never falls below the share: a height of 16 gives 11.
    const int smallest = (graph_font.height * LEGEND_SMALLEST_TYPE_NUM + LEGEND_SMALLEST_TYPE_DEN - 1) /
                         LEGEND_SMALLEST_TYPE_DEN;
    // A width of 0 names no width to scale from, so the height stands in.
    const int graph_width = graph_font.width > 0 ? graph_font.width : graph_font.height;
    // A face may realise a width a little above the one asked: a narrower one is tried then.
    constexpr int tries = 3;
    int width = (W / LEGEND_WIDTH_SHARE - LEGEND_RIGHT_GAP) / (l.chars + 2);
    for (int t = 0; t < tries && width > 0 && graph_width > 0; ++t, --width) {
        Font f = graph_font;
        f.width = std::min(width, graph_width);
        // Height shrinks in step with width: an 8 by 16 font at width 6 becomes 12 high.
        f.height = std::min(graph_font.height, f.width * graph_font.height / graph_width);
        // Further tries would only be smaller, so the search ends here.
        if (f.height < smallest || f.height <= 0) return false;
        dc.select_font(f);
        const FontMetrics m = dc.font_metrics();
        if (fits_beside(m.ave_char_width, l.chars, W)) {
            take_type(l, f, m);
            return true;
        }
    }
    return false;
}

}  // namespace

Point LegendLayout::entry(int i) const {
    // Entries fill row by row: with 3 columns, entry 4 is in column 1 of row 1.
    const int column = columns > 0 ? i % columns : 0;
    const int row = columns > 0 ? i / columns : i;
    return {box.left + 4 + column * entry_width(), box.top + LEGEND_BOX_MARGIN + row * texth};
}

LegendLayout plan_legend(Canvas& dc, const Font& graph_font, int W, int count, int chars) {
    LegendLayout l;
    l.count = std::max(count, 0);
    l.chars = std::max(chars, 0);
    const FontMetrics graph = dc.font_metrics();
    take_type(l, graph_font, graph);
    bool beside = fits_beside(graph.ave_char_width, l.chars, W);
    if (!beside) {
        beside = smaller_type_beside(dc, graph_font, W, l);
        if (!beside) take_type(l, graph_font, graph);
        // The trials leave another font selected on dc.
        dc.select_font(graph_font);
    }
    l.below = !beside;
    const int entry_w = l.entry_width();
    if (beside) {
        l.columns = 1;
        l.box.left = W - entry_w - LEGEND_RIGHT_GAP;
    } else {
        const int across = entry_w > 0 ? (W - 2 * LEGEND_RIGHT_GAP) / entry_w : l.count;
        // Keeps at least one column, however wide an entry is; the inner max keeps the bounds
        // valid with no entries.
        l.columns = std::clamp(across, 1, std::max(l.count, 1));
        l.box.left = std::max((W - l.columns * entry_w) / 2, 0);
    }
    // Rounds up: 7 entries in 3 columns take 3 rows.
    l.rows = (l.count + l.columns - 1) / l.columns;
    l.box.right = l.box.left + l.columns * entry_w;
    return l;
}

// Needs a layout from plan_legend, as height() uses its rows and line height.
void place_legend(LegendLayout& legend, int plot_top, int below_top) {
    legend.box.top = legend.below ? below_top : plot_top;
    legend.box.bottom = legend.box.top + legend.height();
}

}  // namespace qm
