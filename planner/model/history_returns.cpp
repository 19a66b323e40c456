/*
 * Reads the table of yearly returns from text and works out a portfolio's return from a year's
 * figures. parse_history_table goes line by line, hands each row to read_row with the year it must
 * hold, and stops at the first fault, which it reports with its line number where it has one. The
 * built-in table takes the same path once, at its first use, and a fault in it ends the program.
 */
#include "planner/model/history_returns.h"

#include <cassert>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qm {

namespace {

// Figures outside these bounds are no returns of a year, whatever the text says.
constexpr float FIGURE_ABOVE = -100.0f;
constexpr float FIGURE_BELOW = 1000.0f;

const char* const FIGURE_NAMES[] = {"stocks", "bonds", "inflation"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) {
    // Empty text is no number, which makes is_decimal refuse ".5" and "5.".
    if (s.empty()) return false;
    for (char c : s)
        if (!is_digit(c)) return false;
    return true;
}

// An optional "-", digits, "." and digits.
bool is_decimal(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    const std::size_t point = s.find('.');
    return point != std::string_view::npos && all_digits(s.substr(0, point)) && all_digits(s.substr(point + 1));
}

// Each space ends a field, so two in a row give an empty field between them, and a space at the
// end of the line gives an empty last one. Either way read_row finds the wrong number of fields or
// an empty one and refuses the row.
std::vector<std::string_view> split_spaces(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t space = line.find(' ', at);
        fields.push_back(line.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
        if (space == std::string_view::npos) return fields;
        at = space + 1;
    }
}

// The fault of one row, or "" when it reads as the row of `expected_year`.
std::string read_row(std::string_view line, int expected_year, HistoryYear& row) {
    const std::vector<std::string_view> fields = split_spaces(line);
    if (fields.size() != 4)
        return "a row is the year, stocks, bonds and inflation separated by single spaces";
    // At most four digits, so the conversion below cannot overflow and its result needs no check.
    if (!all_digits(fields[0]) || fields[0].size() > 4) return "the year \"" + std::string(fields[0]) + "\" is no year";
    int year = 0;
    std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), year);
    if (year != expected_year)
        return "the year " + std::to_string(year) + " where " + std::to_string(expected_year) + " belongs";
    float figures[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string_view text = fields[static_cast<std::size_t>(i) + 1];
        const std::string quoted = "the " + std::string(FIGURE_NAMES[i]) + " figure \"" + std::string(text) + "\"";
        if (!is_decimal(text)) return quoted + " is not a number with decimals";
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), figures[i]);
        // The comparisons are written so that a NaN would fail them. Both bounds are exclusive:
        // -100.0 is refused, -99.9 is accepted.
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || !(figures[i] > FIGURE_ABOVE) ||
            !(figures[i] < FIGURE_BELOW))
            return quoted + " is not above -100 and below 1000 per cent";
    }
    // Stored only once every field has passed, so a refused row leaves the caller's entry
    // untouched.
    row = HistoryYear{year, figures[0], figures[1], figures[2]};
    return "";
}

HistoryParse refused(std::string fault) { return HistoryParse{std::nullopt, std::move(fault)}; }

std::string at_line(int line, const std::string& fault) { return "line " + std::to_string(line) + ": " + fault; }

}  // namespace

// The share is in per cent and the rest is held in bonds: with a share of 60, stocks at 10 and
// bonds at 5 give 6 + 2 = 8.
float portfolio_return(float stocks, float bonds, float stocks_share) {
    const float w = stocks_share / 100.0f;
    const float in_stocks = w * stocks;
    const float in_bonds = (1.0f - w) * bonds;
    return in_stocks + in_bonds;
}

const HistoryYear& HistoryTable::year(int year) const {
    // The caller must make sure that the table holds the year, since the index below is taken
    // straight from it.
    assert(holds(year));
    return years_[static_cast<std::size_t>(year - HISTORY_FIRST_YEAR)];
}

HistoryParse parse_history_table(std::string_view text) {
    if (text.empty()) return refused("the table is empty");
    // This also guarantees that the search for a line feed in the loop always finds one.
    if (text.back() != '\n') return refused("the last line does not end with a line feed");
    std::array<HistoryYear, HISTORY_YEARS> years{};
    int rows = 0;
    int line_number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        if (line.find('\r') != std::string_view::npos) return refused(at_line(line_number, "a carriage return"));
        if (line.empty()) return refused(at_line(line_number, "an empty line"));
        if (line.front() == '#') {
            if (rows > 0) return refused(at_line(line_number, "a comment after the first row"));
            continue;
        }
        // Must come before read_row, which is handed the array entry at index rows.
        if (rows == HISTORY_YEARS)
            return refused(at_line(line_number, "a row after " + std::to_string(HISTORY_LAST_YEAR)));
        // The expected year rises by one with each row, so a gap, a repeated year or a wrong order
        // is refused at the row where it occurs.
        const std::string fault = read_row(line, HISTORY_FIRST_YEAR + rows, years[static_cast<std::size_t>(rows)]);
        if (!fault.empty()) return refused(at_line(line_number, fault));
        ++rows;
    }
    if (rows < HISTORY_YEARS) {
        const std::string last = rows == 0 ? "no row" : "the year " + std::to_string(HISTORY_FIRST_YEAR + rows - 1);
        return refused("the table ends with " + last + ", before " + std::to_string(HISTORY_LAST_YEAR));
    }
    return HistoryParse{HistoryTable(years), ""};
}

const HistoryTable& embedded_history_table() {
    // Parsed at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const HistoryTable table = [] {
        HistoryParse parse = parse_history_table(embedded_history_text());
        if (!parse.table) {
            std::fprintf(stderr, "The built-in table of historical returns is damaged: %s\n", parse.fault.c_str());
            std::abort();
        }
        return *parse.table;
    }();
    return table;
}

}  // namespace qm
