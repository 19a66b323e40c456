// The compare table's rows, made once and rendered two ways: in fixed columns with money
// texts as the schedule shows them, and as CSV with plain numbers.
#include <algorithm>

#include "common/base/atomic_file.h"
#include "common/base/cfmt.h"
#include "common/base/csv_text.h"
#include "common/base/money_text.h"
#include "planner/simulation/compare.h"

namespace qm {

namespace {

// Stands for a missing value in both outputs, since csv_value also takes it from shown().
constexpr const char* NOT_REACHED = "-";
constexpr std::size_t COLUMN_GAP = 2;

// The kind picks the format in shown() and csv_value(): money, age and percent read Cell::value,
// text reads Cell::text, and missing reads neither. A new kind needs a case in both switches, or
// it comes out as an empty string.
enum class CellKind { missing, money, age, percent, text };

struct Cell {
    CellKind kind = CellKind::missing;
    double value = 0;
    std::string text;
};

struct Row {
    std::string label;
    std::vector<Cell> cells;  // one per plan
};

Cell money_cell(double v) { return {CellKind::money, v, ""}; }
// Converted to double before dividing, so that the cents survive: 123456 becomes 1234.56.
Cell cents_cell(Cents c) { return money_cell(static_cast<double>(c) / 100.0); }
Cell age_cell(float age) { return {CellKind::age, age, ""}; }
Cell text_cell(const std::string& text) { return {CellKind::text, 0, text}; }
// An age without a worth gives a missing cell rather than no cell, so the row keeps its place for
// the plan.
Cell worth_cell(const PlanFigures& f, float age) {
    const std::optional<float> worth = worth_at(f, age);
    return worth ? money_cell(*worth) : Cell{};
}
// A stopped plan's end age becomes a text cell such as "71.5 stopped", so the CSV field holds the
// word as well as the number.
Cell end_cell(const PlanFigures& f) {
    return f.stopped ? text_cell(cfmt("%.1f stopped", f.end_age)) : age_cell(f.end_age);
}

// Calls `of` once per plan in the order of t.plans, so cell k of every row belongs to plan k.
// compare_text relies on this when it indexes its column widths.
template <class Of>
Row row_of(const std::string& label, const CompareTable& t, Of of) {
    Row r{label, {}};
    for (const PlanFigures& f : t.plans) r.cells.push_back(of(f));
    return r;
}

// The order of the pushes is the order of the lines in both outputs. The plan names come first and
// so act as the column headings.
std::vector<Row> rows_of(const CompareTable& t) {
    std::vector<Row> rows;
    rows.push_back(row_of("Plan", t, [](const PlanFigures& f) { return text_cell(f.name); }));
    rows.push_back(row_of("Start age", t, [](const PlanFigures& f) { return age_cell(f.start_age); }));
    rows.push_back(row_of("End age", t, end_cell));
    rows.push_back(row_of("Net worth at start", t, [](const PlanFigures& f) { return worth_cell(f, f.start_age); }));
    for (float age : t.ages)
        rows.push_back(
            row_of(cfmt("Net worth at %.0f", age), t, [age](const PlanFigures& f) { return worth_cell(f, age); }));
    rows.push_back(row_of("Net worth at end", t, [](const PlanFigures& f) { return worth_cell(f, f.end_age); }));
    rows.push_back(
        row_of("Lowest liquid savings", t, [](const PlanFigures& f) { return cents_cell(f.lowest_liquid); }));
    rows.push_back(
        row_of("Lowest liquid savings at age", t, [](const PlanFigures& f) { return age_cell(f.lowest_liquid_age); }));
    rows.push_back(row_of("Savings depleted at age", t, [](const PlanFigures& f) {
        // No depletion age is an answer in itself, so it reads "never" and not as a missing value.
        return f.depleted_age ? age_cell(*f.depleted_age) : text_cell("never");
    }));
    rows.push_back(row_of("Withdrawals", t, [](const PlanFigures& f) { return cents_cell(f.withdrawals); }));
    rows.push_back(row_of("Deposits", t, [](const PlanFigures& f) { return cents_cell(f.deposits); }));
    rows.push_back(
        row_of("Taxes and penalties", t, [](const PlanFigures& f) { return cents_cell(f.taxes_and_penalties); }));
    rows.push_back(row_of("Property taxes", t, [](const PlanFigures& f) { return cents_cell(f.property_taxes); }));
    if (t.has_chances)
        rows.push_back(
            row_of(cfmt("Chance of success (%d paths, seed %u)", t.paths, t.seed), t, [](const PlanFigures& f) {
                // The chance is a fraction, scaled here for display: 0.873 is shown as 87.3%.
                return Cell{CellKind::percent, 100.0 * f.chance, ""};
            }));
    return rows;
}

std::string shown(const Cell& c) {
    switch (c.kind) {
        case CellKind::missing: return NOT_REACHED;
        case CellKind::money: {
            // dollarize changes the string in place, so the number is formatted first,
            // left-aligned in 13 characters: 1234.5 goes in as "1234.50" and six spaces.
            std::string s = cfmt("%-13.2f", c.value);
            dollarize(s);
            return s;
        }
        case CellKind::age: return cfmt("%.1f", c.value);
        case CellKind::percent: return cfmt("%.1f%%", c.value);
        case CellKind::text: return c.text;
    }
    return "";
}

// Only money differs from the table, as a bare number with two decimals. The other kinds keep
// their shown() text, percent sign included, and pass through csv_field.
std::string csv_value(const Cell& c) {
    switch (c.kind) {
        case CellKind::money: return cfmt("%.2f", c.value);
        case CellKind::missing:
        case CellKind::age:
        case CellKind::percent:
        case CellKind::text: return csv_field(shown(c));
    }
    return "";
}

}  // namespace

// Needs two passes over the rows: the first measures the widest label and the widest cell of each
// plan, the second pads to those widths.
std::string compare_text(const CompareTable& table) {
    const std::vector<Row> rows = rows_of(table);
    std::size_t label_width = 0;
    std::vector<std::size_t> widths(table.plans.size(), 0);
    for (const Row& r : rows) {
        label_width = std::max(label_width, r.label.size());
        for (std::size_t k = 0; k < r.cells.size(); ++k) widths[k] = std::max(widths[k], shown(r.cells[k]).size());
    }
    std::string text;
    for (const Row& r : rows) {
        text += r.label + std::string(label_width - r.label.size(), ' ');
        for (std::size_t k = 0; k < r.cells.size(); ++k) {
            const std::string cell = shown(r.cells[k]);
            // Right-aligns the cell. The subtraction cannot wrap below zero, because widths[k] was
            // measured on the same shown() texts: a 7-character cell in a 12-wide column gets 2 +
            // 12 - 7 = 7 spaces before it.
            text += std::string(COLUMN_GAP + widths[k] - cell.size(), ' ') + cell;
        }
        text += '\n';
    }
    return text;
}

std::string compare_csv(const CompareTable& table) {
    std::string text;
    for (const Row& r : rows_of(table)) {
        text += csv_field(r.label);
        for (const Cell& c : r.cells) text += "," + csv_value(c);
        text += '\n';
    }
    return text;
}

bool write_compare_csv(const std::string& path, const CompareTable& table, std::string* why) {
    return write_file_atomically(path, compare_csv(table), USER_FILE, nullptr, why);
}

}  // namespace qm
