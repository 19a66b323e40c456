/*
 * Turns the scenario's accounts into fixed-width text lines and puts them in list controls. The
 * plain line is the base of both the editor's line and the combo box items, and the header repeats
 * its widths, so a width changed in one place must change in the other. Filling a list checks the
 * count first, then sorts the table itself, so that rows and table indexes agree.
 */
#include "planner/dialogs/account_lists.h"

#include "common/base/cfmt.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

std::string account_line(const account_info& a) {
    // The mark needs both a penalty type and penalty_applies at 1; otherwise a blank holds the
    // column.
    const char mark = penalty_type(a.accounttype) && a.penalty_applies == 1 ? 'x' : ' ';
    return cfmt("%-30s %c %-20s%8.3f%13.2f", account_name(a).c_str(), mark, acc_type_name(a.accounttype), a.accountrate,
                a.accountamt);
}

std::string account_line_with_order(const account_info& a) {
    return account_line(a) + cfmt("    %-3s", field_text(a.order).c_str());
}

std::vector<std::string> account_columns_header() {
    // Each label takes the width of its column and the blanks after it in the line.
    struct Column {
        const char* label;
        int width;
    };
    // Order starts at 31 + 2 + 20 + 8 + 17 = 78, as it does in the line.
    const Column columns[] = {{"Account", 30 + 1}, {"P", 1 + 1},       {"Account Type", 20},
                              {"Rate", 8},         {"Amount", 13 + 4}, {"Order", 3}};
    std::string line;
    for (const Column& c : columns) line += cfmt("%-*s", c.width, c.label);
    line.erase(line.find_last_not_of(' ') + 1);
    return {line};
}

int check_account_count() {
    ACCOUNTS& t = scenario.AccountData;
    if (t.no_of_accounts < 0 || t.no_of_accounts > MAX_ACCOUNTS) {
        t.no_of_accounts = 0;
        t.ID = 0;
    }
    return t.no_of_accounts;
}

void fill_accs_list(HWND hDlg, int list) {
    platform().ListResetContent(hDlg, list);
    const int n = check_account_count();
    if (n == 0) return;
    sortaccs(scenario);
    for (int i = 0; i < n; ++i) send_cb_item(hDlg, list, account_line(scenario.AccountData.accinfo[i]));
}

void send_cb_item(HWND hDlg, int value, const std::string& item) { platform().ListAddString(hDlg, value, item); }

}  // namespace qm
