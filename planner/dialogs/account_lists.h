#pragma once
// The accounts as list lines: the editor's list, the combo boxes of the event dialogs
// (whose positions are then table indexes) and the column header above the editor's list.
#include <string>
#include <vector>

#include "common/winsys/platform.h"
#include "planner/model/records.h"

namespace qm {

// Horizontal extent of the account lists, in pixels.
constexpr int ACCOUNT_LIST_EXTENT = 800;
// Width of a field that shows a whole account name (29 characters), in dialog units.
constexpr int ACCOUNT_NAME_WIDTH = 4 * 31;

// "%-30s %c %-20s%8.3f%13.2f": name, penalty mark, type, rate and amount.
std::string account_line(const account_info& a);
// The editor's line: the same with the access order after it.
std::string account_line_with_order(const account_info& a);
// Column labels that start where the editor's line has their columns.
std::vector<std::string> account_columns_header();

// The count of accounts to list. A count outside 0 to 49 is damage: the count and ID are
// set to 0 first.
int check_account_count();

// Fills a combo box with the accounts, sorted by name.
void fill_accs_list(HWND hDlg, int list);
void send_cb_item(HWND hDlg, int value, const std::string& item);

}  // namespace qm
