/*
 * Carries out the Save and Graph actions of dialogs that show a result table: the caller supplies
 * a writer, and one shared helper runs it and reports a failure.
 */
#include "planner/dialogs/table_outputs.h"

#include "common/base/cfmt.h"
#include "common/base/file_checks.h"
#include "planner/model/scenario_files.h"
#include "planner/services/dir_listing.h"
#include "planner/services/file_dialogs.h"
#include "planner/services/plotter_start.h"

namespace qm {

namespace {

bool written(HWND hDlg, const std::string& path, const FileWriter& write) {
    std::string why;
    if (write(path, &why)) return true;
    stop_message(hDlg, "Cannot write " + path + ": " + why, "FILE ERROR");
    return false;
}

}  // namespace

// A final newline adds no empty line, but a blank line inside is kept: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

void save_csv_as(HWND hDlg, std::string& spec, const FileWriter& write) {
    std::string dir, name;
    if (!DoSaveOpenDlg(hDlg, spec, ".csv", DDL_ALL, dir, name)) return;
    spec = dir + "*.csv";  // the next Save starts where this one went
    const std::string path = dir + name;
    // The question comes before the writer runs, so declining it leaves the existing file
    // untouched, though spec already names the new directory.
    if (readable(path) && !overwrite_anyway(path, hDlg)) return;
    written(hDlg, path, write);
}

void graph_from_file(HWND hDlg, const std::string& path, int graph_type, const FileWriter& write) {
    if (written(hDlg, path, write)) start_plotter(hDlg, cfmt("quillgrf.exe %d ", graph_type), SW_SHOWNORMAL);
}

}  // namespace qm
