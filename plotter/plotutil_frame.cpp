// The frame, the titles, the boxes and the legend of a graph.
#include <algorithm>

#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

// The hollow brush leaves the inside as it is. The pie's value list depends on this, since it
// writes its shares and total first and frames them afterwards. The pen is the one the caller
// selected.
void outline(PlotContext& ctx, const Rect& r) {
    ctx.dc.select_brush(Brush{{}, BrushStyle::Hollow});
    ctx.dc.rectangle(r);
}

// A title line is stored with its newline, which is not written.
void write_title_line(PlotContext& ctx, Point at, const std::string& line) {
    // A line holding only its newline writes nothing, and neither does an empty one, for which
    // size() - 1 would wrap round.
    if (line.size() > 1) ctx.dc.text_out(at, line.substr(0, line.size() - 1));
}

// Clears each legend line, then writes its label, text_chars characters of the legend's
// type right of its swatch; in the legend's own type, the graph font selected again after.
void legend_entries(PlotContext& ctx, const std::vector<std::string>& texts, const std::vector<Rgb>& colours,
                    int text_chars) {
    const LegendLayout& lg = plot.legend;
    const Rect& box = lg.box;
    // The box comes first, since it leaves its own pen and the hollow brush selected; each entry
    // below then selects its own.
    do_in_box(ctx, box.left, box.top, box.right - box.left, box.bottom - box.top);
    ctx.dc.select_font(lg.font);
    // No more entries are drawn than the layout was planned for. colours is indexed without a
    // check, so it needs an entry for each label drawn.
    const int count = std::min(static_cast<int>(texts.size()), lg.count);
    for (int i = 0; i < count; ++i) {
        const Rgb colour = colours[static_cast<std::size_t>(i)];
        const Point at = lg.entry(i);
        use_pen(ctx, colour, 1);
        use_brush(ctx, colour);
        ctx.dc.rectangle({at.x, at.y, at.x + lg.textw, at.y + lg.font_height});
        use_pen(ctx, lpColor[LP_BLACK], 1);
        // Blanks of a proportional face are narrower than the label they should clear, so on
        // the screen the line is cleared to the entry's inner edge; paper needs no clearing.
        if (!ctx.dev.printing)
            ctx.dc.fill_rect({at.x + lg.textw, at.y, at.x - 6 + lg.entry_width(), at.y + lg.texth}, lpColor[LP_TEXT_BACK]);
        ctx.dc.text_out({at.x + text_chars * lg.textw, at.y}, texts[i]);
    }
    ctx.dc.select_font(ctx.font);
}

}  // namespace

// Takes off one newline at most. The empty test comes first because back() may not be called on an
// empty string.
std::string name_without_newline(const std::string& line) {
    return !line.empty() && line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
}

// The current position ends at `to`, so a caller can carry on with line_to alone, as do_in_box
// does for its second side.
void draw_line(PlotContext& ctx, Point from, Point to) {
    ctx.dc.move_to(from);
    ctx.dc.line_to(to);
}

void use_pen(PlotContext& ctx, Rgb colour, int width) { ctx.dc.select_pen(Pen{colour, width, PenStyle::Solid}); }

void use_brush(PlotContext& ctx, Rgb colour) { ctx.dc.select_brush(Brush{colour, BrushStyle::Solid}); }

std::vector<int> lengths_of(const std::vector<std::string>& texts) {
    std::vector<int> lengths;
    for (const std::string& t : texts) lengths.push_back(static_cast<int>(t.size()));
    return lengths;
}

// With no texts the result is 0; max_element would then return end(), which must not be
// dereferenced.
int find_length(const std::vector<int>& lengths) {
    return lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
}

namespace {

// Swatch k takes series_colour(k), the same call that colours track k in do_compare, so that
// legend and lines agree.
std::vector<Rgb> series_colours(std::size_t count) {
    std::vector<Rgb> colours;
    for (std::size_t k = 0; k < count; ++k) colours.push_back(series_colour(static_cast<int>(k)));
    return colours;
}

// Fills in the text metrics and the legend layout in `plot`, which lay_out reads, so do_common has
// to run before do_axis. The font is selected before it is measured, and the later sizes are built
// on that measurement.
void frame_and_titles(PlotContext& ctx, const std::string& title, const std::vector<int>& lengths, bool pie_mode,
                      const std::string& title1, const std::string& title2, const std::string& title3) {
    const Rect& rect = ctx.dev.rect;
    const Size extent{rect.right - rect.left, rect.bottom - rect.top};
    ctx.dc.set_isotropic(extent, extent);
    ctx.dc.select_font(ctx.font);
    const FontMetrics m = ctx.dc.font_metrics();
    plot.font_height = m.height;
    plot.texth = m.height + m.external_leading;
    plot.textw = m.ave_char_width;
    // One character more than the longest text: with 12 characters and textw 8 this gives 13 × 8 =
    // 104.
    plot.legendw = (find_length(lengths) + 1) * plot.textw;
    // The pie gets an empty layout because do_pie draws its own list of labels and shares.
    plot.legend = pie_mode ? LegendLayout{}
                           : plan_legend(ctx.dc, ctx.font, ctx.W, static_cast<int>(lengths.size()), find_length(lengths));

    do_out_box(ctx, 4, 4, ctx.W - 8, ctx.H - 8);
    use_pen(ctx, lpColor[LP_BLACK], 1);
    const int texth = plot.texth;
    // The pie's title lines stand at the left edge. The title itself is not written here: do_pie
    // writes it after moving the origin to the centre of the pie.
    if (pie_mode) {
        const int x = rect.left + 8;
        write_title_line(ctx, {x, ctx.H - 3 * texth - 10}, title1);
        write_title_line(ctx, {x, ctx.H - 2 * texth - 10}, title2);
        write_title_line(ctx, {x, ctx.H - texth - 10}, title3);
        return;
    }
    // Centring goes by character count times average width, so it is approximate in a proportional
    // face. With W 800, textw 8 and a title1 of 40 characters, x is 400 - 160 = 240. The other two
    // lines start at the same x and are not centred themselves.
    const int x = ctx.W / 2 - (static_cast<int>(title1.size()) * plot.textw) / 2;
    write_title_line(ctx, {x, ctx.H - 3 * texth - 6}, title1);
    write_title_line(ctx, {x, ctx.H - 2 * texth - 6}, title2);
    write_title_line(ctx, {x, ctx.H - texth - 6}, title3);
    ctx.dc.text_out({ctx.W / 2 - (static_cast<int>(title.size()) * plot.textw) / 2, 8}, title);
}

}  // namespace

void do_common(PlotContext& ctx, const std::string& title, const std::vector<int>& lengths, bool pie_mode) {
    const PlotData& pd = plot.pd;
    frame_and_titles(ctx, title, lengths, pie_mode, pd.title1, pd.title2, pd.title3);
}

// Only the other overload can ask for the pie form; title lines passed in always go with the
// centred graph form.
void do_common(PlotContext& ctx, const std::string& title, const std::vector<int>& lengths,
               const std::array<std::string, 3>& title_lines) {
    frame_and_titles(ctx, title, lengths, false, title_lines[0], title_lines[1], title_lines[2]);
}

void do_in_box(PlotContext& ctx, int x, int y, int w, int h) {
    use_pen(ctx, lpColor[LP_BLACK], 1);
    outline(ctx, {x, y, x + w, y + h});
    // The sunken look's light edges would blank two of the box's sides on paper.
    if (ctx.dev.printing) return;
    use_pen(ctx, WHITE, 1);
    draw_line(ctx, {x + w - 1, y}, {x + w - 1, y + h - 1});
    // Goes on from the lower right corner where the line above ended, so nothing may move the
    // position between the two calls.
    ctx.dc.line_to({x + 1, y + h - 1});
    use_pen(ctx, LIGHT_GREY, 1);
    draw_line(ctx, {x + 1, y + h - 2}, {x + 1, y + 1});
    ctx.dc.line_to({x + w - 2, y + 1});
}

// White lines lie one unit outside the top and left edges, and the shadow lies to the right and
// below, shifted by 6 to look cast. With x 4 and w 100 the right strip runs from 106 to 112. The
// outline comes last, which leaves the black pen and the hollow brush selected.
void do_out_box(PlotContext& ctx, int x, int y, int w, int h) {
    use_pen(ctx, WHITE, 1);
    draw_line(ctx, {x - 1, y - 1}, {x + w + 1, y - 1});
    draw_line(ctx, {x - 1, y - 1}, {x - 1, y + h});
    use_pen(ctx, SHADOW_GREY, 3);
    use_brush(ctx, SHADOW_GREY);
    ctx.dc.rectangle({x + w + 2, y + 6, x + w + 8, y + h + 8});
    ctx.dc.rectangle({x + 6, y + h + 2, x + w + 8, y + h + 8});
    use_pen(ctx, lpColor[LP_BLACK], 1);
    outline(ctx, {x, y, x + w, y + h});
}

void do_legend(PlotContext& ctx, const std::vector<std::string>& texts) {
    do_legend(ctx, texts, series_colours(texts.size()));
}

void do_legend(PlotContext& ctx, const std::vector<std::string>& texts, const std::vector<Rgb>& colours) {
    // One character is enough here because labels such as those of compare_legend bring their own
    // leading blank.
    legend_entries(ctx, texts, colours, 1);
}

// Account names are stored with their newline: it counts in the width, it is not written.
void do_acc_legend(PlotContext& ctx, int first_account, int count) {
    std::vector<std::string> names;
    std::vector<int> lengths;
    // The accounts are read without a range check, so first_account and count must stay within the
    // stored names.
    for (int a = first_account; a < first_account + count; ++a) {
        const std::string& line = plot.pd.accountname[a];
        names.push_back(name_without_newline(line));
        lengths.push_back(static_cast<int>(line.size()));
    }
    // Names have no leading blank, so they start two characters from the swatch's left edge
    // instead of one. Colours count from the first account shown: if first_account is 5, account 5
    // gets series_colour(0).
    legend_entries(ctx, names, series_colours(names.size()), 2);
}

}  // namespace qm
