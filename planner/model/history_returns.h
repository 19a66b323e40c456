#pragma once
// Annual US returns for every calendar year 1871 to 2022, in per cent as rates are (8 means
// 8 per cent): stocks and bonds with their income reinvested, and the inflation of consumer
// prices, each from January of the year to January of the next. The table is the text file
// data/history_returns.txt, built into the program; README's "Historical returns" tells
// where its figures come from. A figure is the float nearest to the table's decimal text,
// so every build and every reader of the file sees the same figures.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

constexpr int HISTORY_FIRST_YEAR = 1871;
constexpr int HISTORY_LAST_YEAR = 2022;
constexpr int HISTORY_YEARS = HISTORY_LAST_YEAR - HISTORY_FIRST_YEAR + 1;  // 152

// Shares of stocks, in per cent, that a portfolio may hold.
constexpr float STOCKS_SHARE_MIN = 0.0f;
constexpr float STOCKS_SHARE_MAX = 100.0f;

struct HistoryYear {
    int year = 0;
    float stocks = 0.0f;
    float bonds = 0.0f;
    float inflation = 0.0f;
};

// The return in per cent of a portfolio holding stocks_share per cent (0 to 100, fractions
// allowed) in stocks and the rest in bonds, all in float, each step rounded to float:
//   w = stocks_share / 100.0f;  return w * stocks + (1.0f - w) * bonds;
// 100 gives the stocks' figure exactly, 0 the bonds'.
float portfolio_return(float stocks, float bonds, float stocks_share);

class HistoryTable {
public:
    // Every year from HISTORY_FIRST_YEAR to HISTORY_LAST_YEAR, in order.
    explicit HistoryTable(const std::array<HistoryYear, HISTORY_YEARS>& years) : years_(years) {}

    static bool holds(int year) { return year >= HISTORY_FIRST_YEAR && year <= HISTORY_LAST_YEAR; }

    // The lookups take a year the table holds (holds(year)); asking for another is a fault
    // of the caller, caught by an assertion in debug builds.
    const HistoryYear& year(int year) const;
    float stocks(int year) const { return this->year(year).stocks; }
    float bonds(int year) const { return this->year(year).bonds; }
    float inflation(int year) const { return this->year(year).inflation; }
    float portfolio(int year, float stocks_share) const {
        return portfolio_return(stocks(year), bonds(year), stocks_share);
    }

    const std::array<HistoryYear, HISTORY_YEARS>& years() const { return years_; }

private:
    std::array<HistoryYear, HISTORY_YEARS> years_;
};

struct HistoryParse {
    std::optional<HistoryTable> table;  // empty when the text is refused
    std::string fault;                  // then why, as "line 7: ..." where a line is at fault
};

// Reads a table in the file's form, and nothing else:
// - every line ends with "\n" (the last one too), with no "\r" and no empty line;
// - lines starting with "#" are comments, allowed only before the first row;
// - a row is the year and the stocks, bonds and inflation figures, separated by single
//   spaces; a year is digits; a figure is an optional "-", digits, "." and digits (no "+",
//   no exponent), greater than -100 (nothing can lose more than all) and less than 1000;
// - the rows are the years HISTORY_FIRST_YEAR to HISTORY_LAST_YEAR, each once, in order.
// The first fault found is reported; nothing of a refused text is kept.
HistoryParse parse_history_table(std::string_view text);

// data/history_returns.txt as it was when the program was built.
std::string_view embedded_history_text();

// The table built into the program, read once. The build's tests hold the built-in text
// to the form above; should it ever be refused, the program stops with the fault.
const HistoryTable& embedded_history_table();

}  // namespace qm
