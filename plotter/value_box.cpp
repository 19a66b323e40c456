#include "plotter/value_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/base/cfmt.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

// The character height of the graph font as last drawn: one line of a value box.
int line_height() { return plot.font_height; }

float graph_value_at(int y) {
    // A window too low for an axis has none to read: its bottom value stands.
    if (plot.yaxisl == 0) return plot.miny;
    return static_cast<float>(plot.yo - y) / static_cast<float>(plot.yaxisl) * plot.span + plot.miny;
}

// The slice under p: its 1-based position i in the cumulative values, 0 for none.
int slice_at(Point p) {
    const int n = std::clamp<int>(plot.zoomno, 0, PIE_SLOTS - 1);
    if (n == 0) return 0;
    const double x = p.x - plot.txo, y = p.y - plot.tyo;
    const double distance = std::hypot(x, y);
    double theta = distance > 0 ? std::acos(x / distance) : 0;
    if (p.y < plot.tyo) theta = 2 * M_PI - theta;
    const float share = static_cast<float>(plot.TotVal[n] * theta / (2 * M_PI));
    int i = 1;
    while (i < n && plot.TotVal[i] < share) ++i;
    return i;
}

std::string slice_label(int slice) {
    if (plot.zoomtmp == PLOT_ACCOUNTS) {
        const int a = plot.start + slice;
        return a >= 0 && a < PLOT_MAX_ACCOUNTS ? name_without_newline(plot.pd.accountname[a]) : std::string();
    }
    return slice < static_cast<int>(plot.zoomptr.size()) ? plot.zoomptr[slice] : std::string();
}

std::string slice_value(int i) { return axis_money_text(plot.TotVal[i] - plot.TotVal[i - 1]); }

// Inside the axes, over the width the graph's points take.
bool over_points(Point p, int points) {
    const bool across = plot.xo <= p.x && p.x <= plot.xo + plot.xtinc * points;
    const bool up_down = plot.yo - plot.yaxisl <= p.y && p.y <= plot.yo;
    return across && up_down;
}

// The point of n nearest to device x.
int nearest_point(int x, int n) {
    return plot.xtinc > 0 ? std::clamp((x - plot.xo + plot.xtinc / 2) / plot.xtinc, 0, n - 1) : 0;
}

std::string age_line(float age) { return cfmt("Age %d", to_coord(std::trunc(age))); }

// The age nearest to device x, and its median and outer percentiles.
std::vector<std::string> range_lines_at(int x) {
    const RangeRow& row = plot.range.rows[static_cast<std::size_t>(nearest_point(x, range_count()))];
    return {age_line(row.age), "p90 " + axis_money_text(row.p90), "p50 " + axis_money_text(row.p50),
            "p10 " + axis_money_text(row.p10)};
}

// Of the lines with a value at point, the one drawn nearest to device y; -1 for none.
int nearest_track(const std::vector<Track>& tracks, int point, int y) {
    int nearest = -1, distance = 0;
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        const auto& v = tracks[k][static_cast<std::size_t>(point)];
        if (!v) continue;
        const int d = std::abs(plot_y(*v) - y);
        if (nearest < 0 || d < distance) {
            nearest = static_cast<int>(k);
            distance = d;
        }
    }
    return nearest;
}

// The plan whose line runs nearest to p at the age nearest to it: its name, the age, its net worth.
std::vector<std::string> compare_lines_at(Point p) {
    const CompareData& c = plot.compare;
    const int r = nearest_point(p.x, compare_count());
    std::vector<Track> tracks;
    for (std::size_t k = 0; k < c.names.size(); ++k) tracks.push_back(compare_plan_worth(c, k));
    const int k = nearest_track(tracks, r, p.y);
    if (k < 0) return {};
    const CompareRow& row = c.rows[static_cast<std::size_t>(r)];
    return {c.names[static_cast<std::size_t>(k)], age_line(row.age),
            axis_money_text(*row.worth[static_cast<std::size_t>(k)])};
}

// The start year (or the median path) whose line runs nearest to p at the age nearest to it.
std::vector<std::string> history_lines_at(Point p) {
    const HistoryData& h = plot.history;
    const int a = nearest_point(p.x, history_count());
    std::vector<Track> tracks;
    for (const HistoryFileYear& y : h.years) tracks.push_back(y.worth);
    tracks.push_back(history_median(h));
    const int k = nearest_track(tracks, a, p.y);
    if (k < 0) return {};
    const auto at = static_cast<std::size_t>(a);
    const std::string worth = axis_money_text(*tracks[static_cast<std::size_t>(k)][at]);
    if (k == static_cast<int>(h.years.size())) return {"Median", age_line(h.ages[at]), worth};
    const HistoryFileYear& y = h.years[static_cast<std::size_t>(k)];
    std::vector<std::string> lines{cfmt("Start year %d", y.year), age_line(h.ages[at]), worth};
    if (!y.succeeded) lines.push_back(cfmt("Failed at age %d", to_coord(std::trunc(*y.failure_age))));
    return lines;
}

// The assumption of the row under y: its label, and the three chances.
std::vector<std::string> sensitivity_lines_at(int y) {
    const SensitivityData& s = plot.sensitivity;
    const int row =
        plot.row_height > 0 ? std::clamp((y - row_top(0)) / plot.row_height, 0, sensitivity_count() - 1) : 0;
    const SensitivityRow& r = s.rows[static_cast<std::size_t>(row)];
    return {r.label, cfmt("Base %.2f%%", s.base * 100), cfmt("Moved down %.2f%%", r.minus * 100),
            cfmt("Moved up %.2f%%", r.plus * 100)};
}

bool over_rows(Point p) {
    return sensitivity_count() > 0 && plot.xo <= p.x && p.x <= plot.xo + plot.xaxisl && row_top(0) <= p.y &&
           p.y < row_top(sensitivity_count());
}

// A box of lines at the mouse; false when there is nothing there.
bool open_lines_box(Point p, std::vector<std::string> lines) {
    if (lines.empty()) return false;
    plot.dx = p.x;
    plot.dy = p.y;
    plot.box_lines = std::move(lines);
    return true;
}

Font box_font(int height) {
    Font f;
    f.face = "Tms Rmn";
    f.height = std::max(height - 4, 1);
    f.weight = 800;
    f.pitch_and_family = FIXED_PITCH;
    return f;
}

// The size of the box as drawn from its corner: its longest line in characters (a label
// and its value are padded to one length, with a blank more) and its height.
struct BoxExtent {
    std::size_t chars = 0;
    int height = 0;
};

BoxExtent box_extent() {
    const int h = line_height();
    BoxExtent e;
    if (!plot.box_lines.empty()) {
        for (const std::string& line : plot.box_lines) e.chars = std::max(e.chars, line.size());
        e.height = static_cast<int>(plot.box_lines.size()) * h + 1;
    } else if (plot.box_label.empty()) {
        e = {plot.box_value.size(), h + 1};
    } else {
        e = {std::max(plot.box_label.size() + 1, plot.box_value.size()) + 1, 2 * h + 3};
    }
    return e;
}

// The box's corner: at the mouse, moved left and up as far as the box needs to lie
// wholly inside the client area.
Point box_corner(Canvas& dc, const Rect& client) {
    dc.select_font(box_font(line_height()));
    const BoxExtent e = box_extent();
    // One character to spare: a face may draw a little wider than its average.
    const int width = static_cast<int>(e.chars + 1) * dc.font_metrics().ave_char_width;
    const int x = std::max(client.left, std::min(plot.dx, client.right - 1 - width));
    const int y = std::max(client.top, std::min(plot.dy, client.bottom - 1 - e.height));
    return {x, y};
}

}  // namespace

int16_t mouse_region(int16_t plot_type, Point p) {
    if (plot_type >= PLOT_NET_WORTH && plot_type <= PLOT_ACCOUNTS)
        return over_points(p, point_count()) ? MOUSE_ON_GRAPH : MOUSE_NOWHERE;
    if (plot_type == PLOT_RANGE) return range_count() > 0 && over_points(p, range_count()) ? MOUSE_ON_RANGE : MOUSE_NOWHERE;
    if (plot_type == PLOT_COMPARE)
        return compare_count() > 0 && over_points(p, compare_count()) ? MOUSE_ON_COMPARE : MOUSE_NOWHERE;
    if (plot_type == PLOT_HISTORY)
        return !plot.history.years.empty() && over_points(p, history_count()) ? MOUSE_ON_HISTORY : MOUSE_NOWHERE;
    if (plot_type == PLOT_SENSITIVITY) return over_rows(p) ? MOUSE_ON_SENSITIVITY : MOUSE_NOWHERE;
    if (plot_type == PLOT_PIE) {
        if (plot.tx1 + 4 < p.x && p.x < plot.tx2 + 4 && plot.ty1 < p.y && p.y < plot.ty2) return MOUSE_ON_VALUE_LIST;
        const double distance = std::hypot(p.x - plot.txo, p.y - plot.tyo);
        if (p.x > plot.txo - plot.tRadius && p.y > 0 && distance < plot.tRadius) return MOUSE_ON_PIE;
    }
    return MOUSE_NOWHERE;
}

bool inside_plot_area(Point p) {
    return plot.xo < p.x && p.x < plot.xo + plot.xtinc * point_count() && plot.yo - plot.yaxisl < p.y && p.y < plot.yo;
}

int16_t point_index_at(int x) {
    if (plot.xtinc <= 0) return 0;
    return static_cast<int16_t>((x + plot.xtinc - plot.xo) / plot.xtinc - 1);
}

bool open_value_box(int16_t region, Point p) {
    plot.box_label.clear();
    plot.box_lines.clear();
    switch (region) {
        case MOUSE_ON_GRAPH: {
            const BarHit bar = plot.line_on ? BarHit{} : bar_at(plot.plot_type, plot.start, plot.end, p);
            if (bar.series >= 0)
                open_series_value_box(p, bar.age, bar.name, bar.value);
            else
                open_height_value_box(p, graph_value_at(p.y));
            return true;
        }
        case MOUSE_ON_PIE: {
            const int i = slice_at(p);
            if (i == 0) return false;
            plot.dx = p.x;
            plot.dy = p.y - line_height();
            plot.box_label = slice_label(i - 1);
            plot.box_value = slice_value(i);
            return true;
        }
        case MOUSE_ON_VALUE_LIST: {
            const int r = plot.texth > 0 ? p.y / plot.texth : 0;
            if (r < 1 || r > std::min<int>(plot.zoomno, PIE_SLOTS - 1)) return false;
            plot.dx = p.x;
            plot.dy = p.y;
            plot.box_value = slice_value(r);
            return true;
        }
        case MOUSE_ON_RANGE: return range_count() > 0 && open_lines_box(p, range_lines_at(p.x));
        case MOUSE_ON_COMPARE: return compare_count() > 0 && open_lines_box(p, compare_lines_at(p));
        case MOUSE_ON_HISTORY: return !plot.history.years.empty() && open_lines_box(p, history_lines_at(p));
        case MOUSE_ON_SENSITIVITY: return over_rows(p) && open_lines_box(p, sensitivity_lines_at(p.y));
        default: return false;
    }
}

void open_series_value_box(Point at, float age, const std::string& name, float value) {
    plot.dx = at.x;
    plot.dy = at.y;
    plot.box_label.clear();
    plot.box_value.clear();
    plot.box_lines = {age_line(age), name, axis_money_text(value)};
}

void open_height_value_box(Point at, float value) {
    plot.dx = at.x;
    plot.dy = at.y;
    plot.box_label.clear();
    plot.box_lines.clear();
    plot.box_value = axis_money_text(value);
}

void do_text(Canvas& dc, int x, int y, int height, const std::string& text) {
    dc.select_font(box_font(height));
    dc.text_out({x, y}, text);
}

void do_the_text(Canvas& dc, int x, int y, int height, const std::string& label, const std::string& value) {
    std::string top = label + " ";
    std::string bottom = value;
    std::string& shorter = top.size() > bottom.size() ? bottom : top;
    const std::size_t longer = std::max(top.size(), bottom.size());
    shorter.insert(0, std::max<std::size_t>((longer - shorter.size()) / 2, 1), ' ');
    if (shorter.size() < longer) shorter.append(longer - shorter.size(), ' ');
    do_text(dc, x, y + 2, height, top);
    do_text(dc, x, y + height - 4, height, bottom);
}

void draw_value_box(Canvas& dc, const Rect& client) {
    if (!plot.am_on) return;
    // The drawing may have moved the origin (the pie's centre): the box is in client pixels.
    const Size extent{client.right - client.left, client.bottom - client.top};
    dc.set_isotropic(extent, extent);
    dc.set_text_colour(lpColor[LP_BLACK]);
    dc.set_bk_colour(WHITE);
    dc.set_bk_mode(BkMode::Opaque);
    const Point at = box_corner(dc, client);
    if (!plot.box_lines.empty()) {
        for (std::size_t i = 0; i < plot.box_lines.size(); ++i)
            do_text(dc, at.x + 1, at.y + 1 + static_cast<int>(i) * line_height(), line_height(), plot.box_lines[i]);
    } else if (plot.box_label.empty()) {
        do_text(dc, at.x + 1, at.y + 1, line_height(), plot.box_value);
    } else {
        do_the_text(dc, at.x + 1, at.y + 3, line_height(), plot.box_label, plot.box_value);
    }
}

}  // namespace qm
