#include "plotter/graph_export.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/base/atomic_file.h"
#include "common/base/cfmt.h"
#include "common/base/csv_text.h"
#include "common/base/file_checks.h"
#include "common/base/text.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

PictureWriter& picture_writer() {
    static PictureWriter writer;
    return writer;
}

// The columns of the table, and its rows: the age first, then one value a column.
struct SeriesTable {
    std::vector<std::string> names{"Age"};
    std::vector<std::vector<float>> rows;
};

std::string legend_name(const std::string& label) {
    return label.substr(std::min(label.find_first_not_of(' '), label.size()));
}

// Graphs 1 to 5 as the drawing lays them out: its columns or its account group, over
// the points it draws (the flows leave out the closing point).
SeriesTable graph_table(int type) {
    SeriesTable t;
    std::vector<SeriesRef> series;
    int count = point_count();
    if (const GraphKind* kind = graph_kind(type)) {
        for (std::size_t k = 0; k < kind->columns.size(); ++k) {
            t.names.push_back(legend_name((*kind->labels)[k]));
            series.push_back(column_series(kind->columns[k]));
        }
        if (!kind->closing_point) count = std::max(count - 1, 0);
    } else {
        const int accounts = account_count();
        const int first = std::clamp<int>(plot.start, 0, accounts);
        const int last = std::min(std::clamp<int>(plot.end, first, accounts), first + ACCOUNT_GROUP_SIZE);
        for (int a = first; a < last; ++a) {
            t.names.push_back(name_without_newline(plot.pd.accountname[a]));
            series.push_back(account_series(a));
        }
    }
    for (int p = 0; p < count; ++p) {
        std::vector<float> row{column_series(COL_AGE).at(p)};
        for (SeriesRef s : series) row.push_back(s.at(p));
        t.rows.push_back(std::move(row));
    }
    return t;
}

// The range's bands by their edges, and the median.
SeriesTable range_table() {
    SeriesTable t;
    t.names.insert(t.names.end(), {"10%", "25%", "Median", "75%", "90%"});
    for (const RangeRow& r : plot.range.rows) t.rows.push_back({r.age, r.p10, r.p25, r.p50, r.p75, r.p90});
    return t;
}

SeriesTable shown_table() {
    const int type = plot.plot_type == PLOT_PIE ? plot.zoomtmp : plot.plot_type;
    if (type == PLOT_RANGE) return range_table();
    if (type >= PLOT_NET_WORTH && type <= PLOT_ACCOUNTS) return graph_table(type);
    return {};
}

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
        for (std::size_t k = 0; k < row.size(); ++k) text += cfmt(k ? ",%.2f" : "%.1f", row[k]);
        text += "\n";
    }
    return text;
}

bool export_graph(const std::string& path, int width, int height, std::string& error) {
    for (const std::string& data : {std::string(PLOT_FILE_NAME), std::string(RANGE_FILE_NAME), plot.command_line})
        if (!data.empty() && same_file(path, data)) return cannot_write(path, "the graph is read from it", error);
    if (ends_with_ignoring_case(path, ".csv")) {
        std::string why;
        return write_file_atomically(path, plotted_series_csv(), USER_FILE, nullptr, &why) ||
               cannot_write(path, why, error);
    }
    PictureFormat format = PictureFormat::Png;
    if (!picture_format_of(path, format)) return cannot_write(path, "name a .png, .svg, .pdf or .csv file", error);
    const PictureWriter write = installed_picture_writer();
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
    if (path.empty()) return;
    const Rect client = ws.GetClientRect(h);
    std::string error;
    if (!export_graph(path, client.right - client.left, client.bottom - client.top, error))
        stop_message(h, error, "FILE ERROR");
}

}  // namespace qm
