#include "planner/dialogs/sensitivity_dialog.h"

#include <string>
#include <vector>

namespace qm {

namespace {

// The lines of sensitivity_text: the base line, the column labels, the rows.
std::vector<std::string> text_lines(const SensitivityTable& table) {
    std::vector<std::string> lines;
    const std::string text = sensitivity_text(table);
    for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

constexpr std::size_t BASE_LINE = 0, HEADER_LINE = 1, FIRST_ROW = 2;

}  // namespace

const DialogTemplate& sensitivity_template() {
    static const DialogTemplate templ = [] {
        ControlSpec table = column_list(SE_TABLE, 0, 330, 140, {text_lines(SensitivityTable{})[HEADER_LINE]});
        table.label = "Change of the chance, in points";
        DialogTemplate t;
        t.name = "sensitivity";
        t.caption = "Sensitivity";
        t.controls = {ControlSpec(SE_BASE, ControlKind::Static, "", 0, "Base"), table,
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
                    for (std::size_t k = FIRST_ROW; k < lines.size(); ++k) p.ListAddString(h, SE_TABLE, lines[k]);
                    return 1;
                }
                case WM_COMMAND:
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
