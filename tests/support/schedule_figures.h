#pragma once
// Every figure of a text schedule as a plain number ("$-1,234.56" read as "-1234.56"):
// each row's age and seven amounts, and the balances of the "End Of Year Account
// Summary" in the year block the row begins.
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

struct TextScheduleRow {
    std::vector<std::string> figures;                           // the age, then the seven amounts
    std::vector<std::pair<std::string, std::string>> year_end;  // account name and balance
};

inline std::string plain_money(std::string text) {
    std::string plain;
    for (char c : text)
        if (c != '$' && c != ',' && c != ' ') plain += c;
    return plain;
}

inline std::vector<TextScheduleRow> text_schedule_rows(const std::string& schedule) {
    constexpr std::size_t AGE = 6, COLUMN = 15, COLUMNS = 7;
    const std::regex row("[0-9]+\\.[0-9] +\\$.*");
    const std::regex balance("  (.*)=(\\$-?[0-9,]+\\.[0-9][0-9]) *");
    std::vector<TextScheduleRow> rows;
    bool in_summary = false;
    std::istringstream in(schedule);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.size() == AGE + COLUMNS * COLUMN && std::regex_match(line, row)) {
            TextScheduleRow r;
            r.figures.push_back(plain_money(line.substr(0, AGE)));
            for (std::size_t k = 0; k < COLUMNS; ++k)
                r.figures.push_back(plain_money(line.substr(AGE + k * COLUMN, COLUMN)));
            rows.push_back(r);
        } else if (line == "End Of Year Account Summary:") {
            in_summary = !rows.empty();
            continue;
        } else if (in_summary && std::regex_match(line, m, balance)) {
            rows.back().year_end.emplace_back(m[1], plain_money(m[2]));
            continue;
        }
        in_summary = false;
    }
    return rows;
}

}  // namespace qm::test
