/*
 * Builds the CSV text one line at a time, each returned complete with its "\n". The header and the
 * rows line up only when both are given the same flag and the same accounts in the same order.
 */
#include "planner/results/schedule_csv.h"

#include "common/base/cfmt.h"
#include "common/base/csv_text.h"
#include "common/base/text.h"

namespace qm {

const std::array<const char*, 7> SCHEDULE_COLUMNS = {
    "Investment Accounts", "Tax Free Accounts", "Vazarument Accounts", "Asset Accounts", "Equity",
    "Liabilities",         "Net Worth"};

std::string schedule_csv_header(const account_info* accounts, int account_count, bool show_accounts) {
    std::string line = "Age";
    for (const char* column : SCHEDULE_COLUMNS) line += std::string(",") + column;
    // The fixed titles hold no comma or quote, so only the account names go through csv_field.
    for (int k = 0; show_accounts && k < account_count; ++k) line += "," + csv_field(account_name(accounts[k]));
    return line + "\n";
}

std::string schedule_csv_row(const RowBalances& row, bool show_accounts) {
    // The schedule's own renderings: "%-6.1f" for the age, "%.2f" under its money texts.
    std::string line = cfmt("%.1f", row.age);
    for (float v : row.columns) line += cfmt(",%.2f", v);
    // With two accounts shown, a row has 1 + 7 + 2 = 10 fields.
    for (int k = 0; show_accounts && k < row.account_count; ++k) line += cfmt(",%.2f", row.accounts[k].currentamt);
    return line + "\n";
}

bool is_csv_name(const std::string& name) { return ends_with_ignoring_case(name, ".csv"); }

}  // namespace qm
