#pragma once
// Where a graph's legend stands and in what type, the same for every graph and chart: the
// plot keeps at least three quarters of the width. Beside the plot area, at the right and
// from its top down, when the legend fits into a quarter of the width, in the graph's
// type or smaller (down to two thirds of its height); otherwise below the plot area,
// between the age labels and the title lines, its entries side by side in the graph's
// type across the width.
#include "common/draw/canvas.h"

namespace qm {

// The legend box starts this far above its first row and ends as far below its last, so
// that no descender meets its edge.
constexpr int LEGEND_BOX_MARGIN = 2;
// The legend beside the plot takes at most 1 / LEGEND_WIDTH_SHARE of the width, from its
// box's left edge to the drawing's right edge.
constexpr int LEGEND_WIDTH_SHARE = 4;
// Beside the plot the legend's type is at least 2/3 of the graph font's height.
constexpr int LEGEND_SMALLEST_TYPE_NUM = 2;
constexpr int LEGEND_SMALLEST_TYPE_DEN = 3;
// Gap between the legend box beside the plot and the drawing's right edge.
constexpr int LEGEND_RIGHT_GAP = 12;

struct LegendLayout {
    bool below = false;
    Font font;  // the legend's type
    int texth = 0;        // its line height
    int font_height = 0;  // its character height
    int textw = 0;        // its average character width
    int count = 0;        // entries
    int chars = 0;        // the longest label, in characters
    int columns = 1;      // entries side by side (below the plot)
    int rows = 0;
    Rect box;  // the sunken box; its top is set by place_legend

    int entry_width() const { return textw * (chars + 2); }
    int height() const { return rows * texth + 2 * LEGEND_BOX_MARGIN; }
    // Top-left corner of entry i's colour swatch.
    Point entry(int i) const;
    // The room the legend takes from the bottom of the drawing's plot space when below it.
    int room_below(int graph_texth) const { return below ? height() + graph_texth / 2 : 0; }
};

// Chooses the type and the side of a legend of `count` labels of at most `chars`
// characters in a drawing W wide, with the graph font selected on dc (as it is left).
LegendLayout plan_legend(Canvas& dc, const Font& graph_font, int W, int count, int chars);

// Puts the box at its height: beside the plot at the plot area's top, below it at
// below_top (under the age labels).
void place_legend(LegendLayout& legend, int plot_top, int below_top);

}  // namespace qm
