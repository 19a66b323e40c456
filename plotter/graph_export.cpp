/*
 * Saves the graph that the plot state shows, either as a picture or as a CSV table of its series.
 * export_shown_graph gets a name from the save dialog and passes it to export_graph, which refuses
 * the graph's own data files and then goes by the extension. Pictures go to the installed
 * PictureWriter. For CSV, shown_table picks the builder for the current graph, and
 * plotted_series_csv turns the resulting SeriesTable into text.
 */
#include "plotter/graph_export.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/base/atomic_file.h"
#include "common/base/cfmt.h"
#include "common/base/csv_text.h"
#include "common/base/file_checks.h"
#include "common/base/text.h"
#include "plotter/file_graphs.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

// A static inside a function is constructed on first use, so it can be set or read during start-up
// in any order. It stays empty until set_picture_writer is called.
PictureWriter& picture_writer() {
    static PictureWriter writer;
    return writer;
}

// The columns of the table, and its rows: the age (or the row's name) first, then one
// value a column, each as the CSV shows it ("" where a series has no value).
struct SeriesTable {
    // Each row needs as many cells as there are names here; the builders keep the two in step, and
    // nothing checks it later.
    std::vector<std::string> names{"Age"};
    std::vector<std::vector<std::string>> rows;

    // An age of 65 with the values 1234.5 and none becomes "65.0", "1234.50" and "". The empty
    // cell keeps later values under their own headings.
    void add(float age, const std::vector<std::optional<float>>& values) {
        std::vector<std::string> row{cfmt("%.1f", age)};
        for (const auto& v : values) row.push_back(v ? cfmt("%.2f", *v) : std::string());
        rows.push_back(std::move(row));
    }
};

std::string legend_name(const std::string& label) {
    // For a label that is empty or all blanks the search gives npos; min turns it into the size,
    // so substr returns "" instead of throwing.
    return label.substr(std::min(label.find_first_not_of(' '), label.size()));
}

// Graphs 1 to 5 as the drawing lays them out: its columns or its account group, over
// the points it draws (the flows leave out the closing point).
SeriesTable graph_table(int type) {
    SeriesTable t;
    std::vector<SeriesRef> series;
    int count = point_count();
    // A type with a GraphKind has fixed columns, whose labels share their index; without one, the
    // columns are the accounts of the group shown.
    if (const GraphKind* kind = graph_kind(type)) {
        for (std::size_t k = 0; k < kind->columns.size(); ++k) {
            t.names.push_back(legend_name((*kind->labels)[k]));
            series.push_back(column_series(kind->columns[k]));
        }
        // 40 points give 39 rows here; max keeps an empty file at 0.
        if (!kind->closing_point) count = std::max(count - 1, 0);
    } else {
        const int accounts = account_count();
        // Both bounds are held within the accounts present, so accountname is not read past them.
        // With 12 accounts, a start of 10 and an end of 20, last is at most 12. Clamping end from
        // first upward makes a reversed range empty.
        const int first = std::clamp<int>(plot.start, 0, accounts);
        const int last = std::min(std::clamp<int>(plot.end, first, accounts), first + ACCOUNT_GROUP_SIZE);
        for (int a = first; a < last; ++a) {
            t.names.push_back(name_without_newline(plot.pd.accountname[a]));
            series.push_back(account_series(a));
        }
    }
    for (int p = 0; p < count; ++p) {
        std::vector<std::optional<float>> values;
        for (SeriesRef s : series) values.push_back(s.at(p));
        t.add(column_series(COL_AGE).at(p), values);
    }
    return t;
}

// The range's bands by their edges, and the median.
SeriesTable range_table() {
    SeriesTable t;
    t.names.insert(t.names.end(), {"10%", "25%", "Median", "75%", "90%"});
    // The values must stand in the order of the headings added above.
    for (const RangeRow& r : plot.range.rows) t.add(r.age, {r.p10, r.p25, r.p50, r.p75, r.p90});
    return t;
}

// One column per plan, named by its file.
SeriesTable compare_table() {
    SeriesTable t;
    const CompareData& c = plot.compare;
    t.names.insert(t.names.end(), c.names.begin(), c.names.end());
    // r.worth has to follow the order of c.names, as its values are matched to the plans by
    // position alone.
    for (const CompareRow& r : c.rows) t.add(r.age, r.worth);
    return t;
}

// One column per start year, then the median path.
SeriesTable history_table() {
    SeriesTable t;
    const HistoryData& h = plot.history;
    for (const HistoryFileYear& y : h.years) t.names.push_back(std::to_string(y.year));
    t.names.push_back("Median");
    const std::vector<std::optional<float>> median = history_median(h);
    // The index runs over the ages but is also used on each year's worth and on median, so these
    // must be as long as h.ages.
    for (std::size_t i = 0; i < h.ages.size(); ++i) {
        std::vector<std::optional<float>> values;
        for (const HistoryFileYear& y : h.years) values.push_back(y.worth[i]);
        values.push_back(median[i]);
        t.add(h.ages[i], values);
    }
    return t;
}

// One row per assumption after the base chance, in per cent.
SeriesTable sensitivity_table() {
    SeriesTable t;
    const SensitivityData& s = plot.sensitivity;
    // Replaces the default "Age" heading. The rows are pushed directly, because add() would format
    // their first cell as an age.
    t.names = {"Assumption", "Moved down", "Moved up"};
    const std::string base = cfmt("%.2f", s.base * 100);
    // The base chance has no down or up case, so it fills both columns. Chances are held as
    // fractions: 0.875 is written as 87.50.
    t.rows.push_back({"Base chance of success", base, base});
    for (const SensitivityRow& r : s.rows)
        t.rows.push_back({r.label, cfmt("%.2f", r.minus * 100), cfmt("%.2f", r.plus * 100)});
    return t;
}

SeriesTable shown_table() {
    // While a pie is open plot_type says only that; zoomtmp holds the graph it was opened from.
    const int type = plot.plot_type == PLOT_PIE ? plot.zoomtmp : plot.plot_type;
    switch (type) {
        case PLOT_RANGE: return range_table();
        case PLOT_COMPARE: return compare_table();
        case PLOT_HISTORY: return history_table();
        case PLOT_SENSITIVITY: return sensitivity_table();
        default: break;
    }
    if (type >= PLOT_NET_WORTH && type <= PLOT_ACCOUNTS) return graph_table(type);
    // Any other type gives a table with the "Age" heading and no rows.
    return {};
}

// Returns false so that callers can fill error and fail in one expression.
bool cannot_write(const std::string& path, const std::string& why, std::string& error) {
    error = "cannot write " + path + ": " + why;
    return false;
}

}  // namespace

PictureWriter installed_picture_writer() { return picture_writer(); }

void set_picture_writer(PictureWriter writer) { picture_writer() = std::move(writer); }

std::string plotted_series_csv() {
    const SeriesTable t = shown_table();
    std::string text;
    for (std::size_t k = 0; k < t.names.size(); ++k) text += (k ? "," : "") + csv_field(t.names[k]);
    text += "\n";
    for (const auto& row : t.rows) {
        for (std::size_t k = 0; k < row.size(); ++k) text += (k ? "," : "") + csv_field(row[k]);
        text += "\n";
    }
    return text;
}

bool export_graph(const std::string& path, int width, int height, std::string& error) {
    std::vector<std::string> read_from{PLOT_FILE_NAME, plot.command_line};
    for (const FileGraph& g : file_graphs()) read_from.push_back(g.file_name);
    // Checked before the extension is looked at, so it covers CSV and pictures alike and runs
    // before anything is written.
    for (const std::string& data : read_from)
        if (!data.empty() && same_file(path, data)) return cannot_write(path, "the graph is read from it", error);
    // Has to come before picture_format_of, which does not know .csv and would refuse the name.
    if (ends_with_ignoring_case(path, ".csv")) {
        std::string why;
        return write_file_atomically(path, plotted_series_csv(), USER_FILE, nullptr, &why) ||
               cannot_write(path, why, error);
    }
    PictureFormat format = PictureFormat::Png;
    if (!picture_format_of(path, format)) return cannot_write(path, "name a .png, .svg, .pdf or .csv file", error);
    const PictureWriter write = installed_picture_writer();
    // Calling an empty std::function would throw, so a program without a writer gets a message
    // instead.
    if (!write) return cannot_write(path, "no pictures can be made here", error);
    return write(path, format, width, height, error);
}

void export_shown_graph(HWND h) {
    Platform& ws = platform();
    const SaveFileRequest request{
        "Export Graph",
        ".",
        "graph.png",
        {"PNG picture (*.png)", "SVG picture (*.svg)", "PDF document (*.pdf)", "CSV table (*.csv)"}};
    const std::string path = ws.GetSaveFileName(h, request);
    // No name means that there is nothing to save, so the command ends without a message.
    if (path.empty()) return;
    const Rect client = ws.GetClientRect(h);
    std::string error;
    // The window's client size sets the size of a picture; a CSV ignores it.
    if (!export_graph(path, client.right - client.left, client.bottom - client.top, error))
        stop_message(h, error, "FILE ERROR");
}

}  // namespace qm
