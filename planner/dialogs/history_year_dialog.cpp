/*
 * Runs a small modal dialog whose procedure is a lambda over the caller's choice. Opening fills
 * the two fields from choice; OK has read_fields parse them into a copy, and the copy replaces
 * choice just before the dialog ends with 1. A refusal shows its message and leaves both the
 * dialog and choice as they were.
 */
#include "planner/dialogs/history_year_dialog.h"

#include "common/base/cfmt.h"
#include "common/base/text.h"

namespace qm {

namespace {

constexpr int FIELD_CHARS = 12;  // read into buffers longer than any year or share the fields take

void refuse(HWND hDlg, const std::string& text, const char* caption) {
    platform().MessageBox(hDlg, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// The fields in order into choice; false at the first refusal.
bool read_fields(HWND hDlg, HistoryRunChoice& choice, int last_start_year) {
    Platform& p = platform();
    unsigned long long year = 0;
    // parse_whole checks the bounds as well, so letters, fractions and years outside the range all
    // end in the one message, which names both bounds.
    if (!parse_whole(p.GetDlgItemText(hDlg, HY_START_YEAR, FIELD_CHARS), HISTORY_FIRST_YEAR, last_start_year, year)) {
        refuse(hDlg, cfmt("The start year must be a whole number from %d to %d.", HISTORY_FIRST_YEAR, last_start_year),
               "Start Year Error!");
        return false;
    }
    const std::optional<float> share = parse_stocks_share(p.GetDlgItemText(hDlg, HY_STOCKS, FIELD_CHARS));
    if (!share) {
        refuse(hDlg, "Stocks share must be a number from 0 to 100.", "Stocks Error!");
        return false;
    }
    // Stored once both fields have passed, so a good year with a bad share changes nothing. The
    // narrowing to int loses nothing, as the year lies between two int bounds.
    choice.start_year = static_cast<int>(year);
    choice.stocks_share = *share;
    return true;
}

}  // namespace

const DialogTemplate& history_year_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "history_year";
        t.caption = "Run with Historical Rates";
        t.controls = {ControlSpec(HY_START_YEAR, ControlKind::Edit, "", 0, "Start year"),
                      ControlSpec(HY_STOCKS, ControlKind::Edit, "", 0, "Stocks share (%)"),
                      ControlSpec(HY_OK, ControlKind::DefButton, "&OK"),
                      ControlSpec(HY_CANCEL, ControlKind::Button, "&Cancel")};
        return t;
    }();
    return templ;
}

int16_t DoHistoryYearDlg(HWND owner, HistoryRunChoice& choice, int last_start_year) {
    // Capturing by reference is sound because the modal call returns before choice and
    // last_start_year go out of scope.
    const intptr_t code = platform().DialogBox(
        history_year_template(), owner, [&](HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
            Platform& p = platform();
            switch (message) {
                case WM_INITDIALOG:
                    p.LimitDlgItemText(hDlg, HY_START_YEAR, FIELD_CHARS - 1);
                    p.LimitDlgItemText(hDlg, HY_STOCKS, FIELD_CHARS - 1);
                    p.SetDlgItemText(hDlg, HY_START_YEAR, cfmt("%d", choice.start_year));
                    p.SetDlgItemText(hDlg, HY_STOCKS, cfmt("%g", choice.stocks_share));
                    return 1;
                case WM_COMMAND:
                    if (wParam == HY_OK) {
                        // Starts as a copy of choice, so anything the fields do not cover keeps
                        // its value when the copy is handed back.
                        HistoryRunChoice read = choice;
                        if (read_fields(hDlg, read, last_start_year)) {
                            choice = read;
                            p.EndDialog(hDlg, 1);
                        }
                        return 1;
                    }
                    // IDCANCEL is what Escape and the close box send, so they leave as the Cancel
                    // button does.
                    if (wParam == HY_CANCEL || wParam == IDCANCEL) {
                        p.EndDialog(hDlg, 0);
                        return 1;
                    }
                    return 0;
                default: return 0;
            }
        });
    // Any end code other than 1 counts as Cancel, so the caller never takes a dialog that failed
    // to open for an OK.
    return code == 1 ? 1 : 0;
}

}  // namespace qm
