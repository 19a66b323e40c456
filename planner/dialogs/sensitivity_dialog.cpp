/*
 * Shows a finished sensitivity table as text and hands the same table to the plotter as a file.
 * text_lines cuts the formatted text into lines, which the dialog places by position: the base
 * line in a static control, the labels in the list's header, the rest as rows. Graph copies the
 * table into the file's own form and starts the plotter only after the file is written. The table
 * is borrowed by reference until the dialog ends.
 */
#include "planner/dialogs/sensitivity_dialog.h"

#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "planner/services/plotter_start.h"
#include "plotdata/plot_reader.h"
#include "plotdata/sensitivity_file.h"

namespace qm {

namespace {

// The lines of sensitivity_text: the base line, the column labels, the rows.
std::vector<std::string> text_lines(const SensitivityTable& table) {
    std::vector<std::string> lines;
    const std::string text = sensitivity_text(table);
    // Only text closed by a newline counts as a line: "a\nb\n" gives a and b, while "a\nb" would
    // give a alone.
    for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

// These positions follow the order of sensitivity_text, so a line added there ahead of the rows
// must move them.
constexpr std::size_t BASE_LINE = 0, HEADER_LINE = 1, FIRST_ROW = 2;
constexpr int SENSITIVITY_GRAPH_TYPE = 9;  // the plotter's "Sensitivity"

SensitivityData graph_data(const SensitivityTable& table) {
    SensitivityData d;
    d.base = table.base;
    d.paths = table.paths;
    d.seed = table.seed;
    // The braces fill a row by position: label, then minus, then plus.
    for (const SensitivityLine& line : table.lines) d.rows.push_back({line.label, line.minus, line.plus});
    return d;
}

// The plotter reads the sensitivity file beside its plot data file in the working directory.
void graph(HWND hDlg, const SensitivityTable& table) {
    const std::string path = sensitivity_file_beside(PLOT_FILE_NAME);
    std::string why;
    if (!write_sensitivity_file(path, graph_data(table), &why)) {
        stop_message(hDlg, "Cannot write " + path + ": " + why, "FILE ERROR");
        // Without this return the plotter would start with no newly written file to show.
        return;
    }
    start_plotter(hDlg, cfmt("quillgrf.exe %d ", SENSITIVITY_GRAPH_TYPE), SW_SHOWNORMAL);
}

}  // namespace

const DialogTemplate& sensitivity_template() {
    static const DialogTemplate templ = [] {
        // The template is made before a table is known, so the labels come from the text of an
        // empty one; that text must still hold its first two lines.
        ControlSpec table = column_list(SE_TABLE, 0, 330, 140, {text_lines(SensitivityTable{})[HEADER_LINE]});
        table.label = "Change of the chance, in points";
        DialogTemplate t;
        t.name = "sensitivity";
        t.caption = "Sensitivity";
        t.controls = {ControlSpec(SE_BASE, ControlKind::Static, "", 0, "Base"), table,
                      ControlSpec(SE_GRAPH, ControlKind::Button, "&Graph"),
                      ControlSpec(SE_OK, ControlKind::DefButton, "&OK")};
        return t;
    }();
    return templ;
}

int16_t DoSensitivityDlg(HWND owner, const SensitivityTable& table) {
    return static_cast<int16_t>(platform().DialogBox(
        sensitivity_template(), owner, [&table](HWND h, unsigned message, std::intptr_t wParam, std::intptr_t) {
            Platform& p = platform();
            switch (message) {
                case WM_INITDIALOG: {
                    const std::vector<std::string> lines = text_lines(table);
                    p.SetDlgItemText(h, SE_BASE, lines[BASE_LINE]);
                    // With three assumptions the text has five lines, and k runs from 2 to 4; with
                    // none, the list stays empty.
                    for (std::size_t k = FIRST_ROW; k < lines.size(); ++k) p.ListAddString(h, SE_TABLE, lines[k]);
                    return 1;
                }
                case WM_COMMAND:
                    if (wParam == SE_GRAPH) {
                        graph(h, table);
                        return 1;
                    }
                    if (wParam == SE_OK || wParam == IDCANCEL) {
                        p.EndDialog(h, 1);
                        return 1;
                    }
                    return 0;
                default: return 0;
            }
        }));
}

}  // namespace qm
